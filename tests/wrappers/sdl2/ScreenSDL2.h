#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"
#include "wrappers/PngFixture.h"
#include "wrappers/vorb/VorbTestSupport.h"

// Read-back after presenting is defined only for SDL's software renderer on a plain
// window surface: an OpenGL back buffer is undefined after the swap. (It also keeps
// Mesa, which leaks when SDL unloads it, out of these tests.) Live it around the window.
class SoftwareRenderer
{
public:
    SoftwareRenderer()
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    ~SoftwareRenderer()
    {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;
};

// What the renderer shows, as ARGB words, row by row.
inline std::vector<unsigned int> ReadScreen(CGfxEnvSDL2& rkEnv, int& riWidth, int& riHeight)
{
    SDL_GetRendererOutputSize(rkEnv.GetRenderer(), &riWidth, &riHeight);
    std::vector<unsigned int> kPixels(static_cast<size_t>(riWidth * riHeight));
    EXPECT_EQ(0, SDL_RenderReadPixels(rkEnv.GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, kPixels.data(),
                                      riWidth * 4))
        << SDL_GetError();
    return kPixels;
}

// The same, for a renderer that must show uiWidth x uiHeight.
inline std::vector<unsigned int> ReadScreen(CGfxEnvSDL2& rkEnv, unsigned int uiWidth, unsigned int uiHeight)
{
    int iWidth = 0;
    int iHeight = 0;
    std::vector<unsigned int> kPixels = ReadScreen(rkEnv, iWidth, iHeight);
    EXPECT_EQ(static_cast<int>(uiWidth), iWidth);
    EXPECT_EQ(static_cast<int>(uiHeight), iHeight);
    return kPixels;
}

// Whether the ARGB pixel has the colour up to uiTolerance in each channel.
inline bool ColorNear(uint32_t uiPixel, uint32_t uiColor, unsigned int uiTolerance)
{
    for (unsigned int uiShift = 0; uiShift < 32; uiShift += 8)
    {
        const int iHave = static_cast<int>((uiPixel >> uiShift) & 0xFFu);
        const int iWant = static_cast<int>((uiColor >> uiShift) & 0xFFu);
        if (std::abs(iHave - iWant) > static_cast<int>(uiTolerance))
        {
            return false;
        }
    }
    return true;
}

// How many pixels of two frames of one size differ by more than uiTolerance in a channel.
inline int Differing(const std::vector<unsigned int>& kOne, const std::vector<unsigned int>& kOther,
                     unsigned int uiTolerance = 0)
{
    int iCount = 0;
    for (size_t i = 0; i < kOne.size() && i < kOther.size(); ++i)
    {
        iCount += ColorNear(kOne[i], kOther[i], uiTolerance) ? 0 : 1;
    }
    return iCount;
}

// The window given another size, as a window manager gives it, once SDL reports that size (an X
// server answers a moment later); its window events wait in SDL's queue.
inline ::testing::AssertionResult ResizeWindow(const CGfxEnvSDL2& rkEnv, int iWidth, int iHeight)
{
    SDL_Window* pkWindow = static_cast<SDL_Window*>(rkEnv.GetWindowHandle());
    SDL_SetWindowResizable(pkWindow, SDL_TRUE);
    SDL_SetWindowSize(pkWindow, iWidth, iHeight);
    for (int i = 0; i < 2000 && (static_cast<int>(rkEnv.GetWidth()) != iWidth ||
                                 static_cast<int>(rkEnv.GetHeight()) != iHeight);
         ++i)
    {
        SDL_Delay(1);
        SDL_PumpEvents();
    }
    if (static_cast<int>(rkEnv.GetWidth()) != iWidth || static_cast<int>(rkEnv.GetHeight()) != iHeight)
    {
        return ::testing::AssertionFailure() << "the window is " << rkEnv.GetWidth() << " x "
                                             << rkEnv.GetHeight() << ", not " << iWidth << " x " << iHeight;
    }
    return ::testing::AssertionSuccess();
}

// A pixel of the frame buffer the back end draws into, before presenting.
inline uint32_t FramePixel(const CGfxEnvSDL2& rkEnv, unsigned int uiX, unsigned int uiY)
{
    SDL_Surface* pkSurface = rkEnv.GetSurface();
    const unsigned char* pucRow = static_cast<const unsigned char*>(rkEnv.GetFrameBuffers()[0]) +
                                  static_cast<size_t>(uiY) * static_cast<size_t>(pkSurface->pitch);
    return reinterpret_cast<const uint32_t*>(pucRow)[uiX];
}

// A display layer beside the screen: its ID, width, height and colour format.
struct PixelLayer_t
{
    unsigned int m_uiID;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    CGUICommonEnums::ImageType_t m_eFormat = CGUICommonEnums::IMAGETYPE_ARGB32;
};

// The SDL2 window uiWidth x uiHeight in ARGB32 with the pixel back end on it and the display
// layers, merged in this order. Null (with a failure noted) when any of it could not be made.
inline CGfxEnvSDL2* OpenPixelWindow(unsigned int uiWidth, unsigned int uiHeight,
                                    const std::vector<PixelLayer_t>& kLayers)
{
    const CGUICommonEnums::ImageType_t eARGB32 = CGUICommonEnums::IMAGETYPE_ARGB32;
    // A failure of the test before the window is opened is not the window's.
    const ::testing::TestResult* pkResult = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int iPartsBefore = pkResult->total_part_count();
    const auto Failed = [pkResult, iPartsBefore]
    {
        for (int i = iPartsBefore; i < pkResult->total_part_count(); ++i)
        {
            if (pkResult->GetTestPartResult(i).failed())
            {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(
        CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, eARGB32, uiWidth, uiHeight, 0, false));
    CGfxEnvSDL2* pkEnv = dynamic_cast<CGfxEnvSDL2*>(&CGUIComponentManager::GetInstance().GetGfxEnv());
    if (pkEnv == nullptr)
    {
        ADD_FAILURE() << "no SDL2 environment";
        return nullptr;
    }
    for (const PixelLayer_t& rkGiven : kLayers)
    {
        LayerConfiguration_t kLayer;
        kLayer.m_uiLayerID = rkGiven.m_uiID;
        kLayer.m_uiWidth = rkGiven.m_uiWidth;
        kLayer.m_uiBufferWidth = rkGiven.m_uiWidth;
        kLayer.m_uiHeight = rkGiven.m_uiHeight;
        kLayer.m_eColorFormat = rkGiven.m_eFormat;
        kLayer.m_uiBufferCount = 1;
        EXPECT_TRUE(pkEnv->AddLayer(kLayer));
    }
    pkEnv->InitLayers();
    EXPECT_TRUE(CGfxWrapVorb::CreateInstance(pkEnv));
    return Failed() ? nullptr : pkEnv;
}

// The same with display layer uiLayer of uiLayerWidth x uiLayerHeight, unless uiLayer is 0.
inline CGfxEnvSDL2* OpenPixelWindow(unsigned int uiWidth, unsigned int uiHeight, unsigned int uiLayer = 0,
                                    unsigned int uiLayerWidth = 0, unsigned int uiLayerHeight = 0)
{
    return OpenPixelWindow(uiWidth, uiHeight,
                           uiLayer != 0 ? std::vector<PixelLayer_t>{{uiLayer, uiLayerWidth, uiLayerHeight}}
                                        : std::vector<PixelLayer_t>{});
}

// One redraw pass of the whole window, read back.
inline std::vector<unsigned int> RedrawWindow(CGfxEnvSDL2& rkEnv, unsigned int uiWidth, unsigned int uiHeight)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.InvalidateRect(CGUIRect(0.0f, 0.0f, static_cast<float>(uiWidth), static_cast<float>(uiHeight)));
    rkGfx.RedrawGUI();
    return ReadScreen(rkEnv, uiWidth, uiHeight);
}

// One opaque colour over the whole object.
class CColourBox : public CGUIObject
{
public:
    CColourBox(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight,
               uint32_t uiColor)
        : CGUIObject(pkParent, fX, fY, fWidth, fHeight, ObjectHandle_t(0)), m_uiColor(uiColor)
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetCurrentScreenRect());
        return true;
    }
    uint32_t m_uiColor;
};

// A disc uiSize across, of colours (or greys) fading out to its edge, transparent in the corners: a dial, a
// clock's face, an icon's dot. Read from a PNG file as the image eImage, its alpha lands in a mask beside its
// colours.
inline void LoadDiscPicture(ImageResource_t eImage, unsigned int uiSize, bool bGrey)
{
    std::vector<unsigned char> kPacked;
    for (unsigned int uiY = 0; uiY < uiSize; ++uiY)
    {
        for (unsigned int uiX = 0; uiX < uiSize; ++uiX)
        {
            const int iDX = static_cast<int>(uiX * 2) - static_cast<int>(uiSize) + 1;
            const int iDY = static_cast<int>(uiY * 2) - static_cast<int>(uiSize) + 1;
            const int iD2 = iDX * iDX + iDY * iDY;
            const int iR2 = static_cast<int>(uiSize * uiSize);
            const unsigned char ucRed = static_cast<unsigned char>(0xE0u - 4 * uiX);
            kPacked.push_back(ucRed);
            kPacked.push_back(bGrey ? ucRed : static_cast<unsigned char>(0x40u + 6 * uiY));
            kPacked.push_back(bGrey ? ucRed : static_cast<unsigned char>(0x20u + 3 * (uiX ^ uiY)));
            kPacked.push_back(iD2 >= iR2 ? 0 : iD2 >= iR2 * 3 / 4 ? 128 : 255);
        }
    }
    const std::vector<unsigned char> kFile = pngfixture::Encode(uiSize, uiSize, kPacked, true);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("disc.png"), static_cast<unsigned int>(kFile.size()),
                                          const_cast<unsigned char*>(kFile.data())));
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.LoadImg(Zt_String("disc.png"), eImage);
    rkFiles.RemoveMemoryResource(Zt_String("disc.png"));
    ASSERT_EQ(uiSize, rkGfx.GetImgWidth(eImage));
    CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(eImage);
}

// The pixels as a grey layer holds them: the weighted mean of the channels, in every channel.
inline std::vector<unsigned int> AsGrey(std::vector<unsigned int> kPixels)
{
    for (unsigned int& ruiPixel : kPixels)
    {
        const unsigned int uiGrey =
            (((ruiPixel >> 16) & 0xFFu) + 2u * ((ruiPixel >> 8) & 0xFFu) + (ruiPixel & 0xFFu)) >> 2;
        ruiPixel = 0xFF000000u | uiGrey * 0x010101u;
    }
    return kPixels;
}
