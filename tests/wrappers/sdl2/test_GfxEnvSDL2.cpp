/*
 * Drives a real SDL2 window, made by CGfxEnvSDL2, through creation, drawing, resizing, moving and
 * failure, and checks each result against SDL itself or against pixels read back. A picture takes
 * one path: a test writes ARGB pixels into the frame buffer, which is the memory of the screen's
 * surface, EndOfRefresh() presents them, and ReadScreen() or SDL's window surface shows what
 * arrived. Most tests own their screen through MakeEnv(), while the last one goes through the
 * registry in CGUIComponentManager. Hints, environment variables and that registry belong to the
 * whole process, so the tests that change them also put them back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "support/TraceRecorder.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "zt/Zt_String.h"

namespace
{
// Asked for by every screen here; the first test expects 32 bits per pixel, an ARGB8888 texture
// and this same value back from GetColorFormat().
const CGUICommonEnums::ImageType_t ceARGB32 = 0x4000000;
// 64 is the widest frame whose red values in Pattern() do not repeat: column 63 gives 252, column
// 64 would need 256 and no longer fit its eight bits.
const unsigned int cuiWidth = 64;
const unsigned int cuiHeight = 48;

// Calls the constructor directly, so a set-up that fails still yields an object, and the caller
// has to ask IsCreated() or look at the handles. The unique_ptr destroys the screen when the test
// leaves its scope.
std::unique_ptr<CGfxEnvSDL2> MakeEnv(CGfxEnv::SurfaceMode_t eMode = CGfxEnv::SURFACEMODE_SOFTWARE,
                                     bool bResizable = false, unsigned int uiWidth = cuiWidth,
                                     unsigned int uiHeight = cuiHeight)
{
    return std::unique_ptr<CGfxEnvSDL2>(new CGfxEnvSDL2(eMode, ceARGB32, uiWidth, uiHeight, 0, bResizable));
}

// An opaque pattern that differs in every channel from pixel to pixel.
unsigned int Pattern(unsigned int uiX, unsigned int uiY)
{
    // Pixel (10, 2) has red 40, green 10 and blue 30 + 14 = 44, so 0xFF280A2C. A neighbour in the
    // row differs in red and blue, one in the column in green and blue, so a picture shifted by
    // one pixel does not match. Only blue exceeds 255 in a 64 x 48 frame and needs the mask.
    return 0xFF000000u | ((uiX * 4u) << 16) | ((uiY * 5u) << 8) | ((uiX * 3u + uiY * 7u) & 0xFFu);
}

// The pattern over the whole frame, presented.
void PresentPattern(CGfxEnvSDL2& rkEnv)
{
    // The loops take their size from the surface and not from the window, since the two differ
    // once the window has been resized.
    SDL_Surface* pkSurface = rkEnv.GetSurface();
    unsigned char* pucRows = static_cast<unsigned char*>(rkEnv.GetFrameBuffers()[0]);
    for (unsigned int uiY = 0; uiY < static_cast<unsigned int>(pkSurface->h); ++uiY)
    {
        // The pitch counts bytes and may include padding after the last pixel, so the row is found
        // on the byte pointer before the cast to pixels.
        unsigned int* puiRow = reinterpret_cast<unsigned int*>(pucRows + uiY * pkSurface->pitch);
        for (unsigned int uiX = 0; uiX < static_cast<unsigned int>(pkSurface->w); ++uiX)
        {
            puiRow[uiX] = Pattern(uiX, uiY);
        }
    }
    // No rectangle is named with RefreshScreen() first; the tests still expect the whole frame on
    // the screen.
    rkEnv.EndOfRefresh();
}
} // namespace

TEST(GfxEnvSDL2Test, SoftwareModeMakesWindowRendererSurfaceAndStreamingTexture)
{
    for (bool bResizable : {false, true})
    {
        SCOPED_TRACE(bResizable ? "resizable" : "fixed size");
        std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv(CGfxEnv::SURFACEMODE_SOFTWARE, bResizable);
        ASSERT_TRUE(pkEnv->IsCreated());
        SDL_Window* pkWindow = static_cast<SDL_Window*>(pkEnv->GetWindowHandle());
        ASSERT_NE(nullptr, pkWindow);
        EXPECT_EQ(bResizable, (SDL_GetWindowFlags(pkWindow) & SDL_WINDOW_RESIZABLE) != 0);
        // These are the flags asked for at creation, compared as a whole; SDL's own flags for the
        // window can hold further bits, so above only the resizable bit is tested.
        EXPECT_EQ(bResizable ? static_cast<unsigned int>(SDL_WINDOW_RESIZABLE) : 0u, pkEnv->GetWindowFlags());
        EXPECT_EQ(bResizable, pkEnv->IsResizable());
        EXPECT_EQ(Zt_String("SDL2"), pkEnv->GetName());
        EXPECT_EQ(32, pkEnv->GetBPP());
        EXPECT_EQ(1u, pkEnv->GetBufferCount());
        EXPECT_EQ(ceARGB32, pkEnv->GetColorFormat());
        EXPECT_EQ(0u, pkEnv->GetXPos());
        EXPECT_EQ(0u, pkEnv->GetYPos());
        EXPECT_EQ(cuiWidth, pkEnv->GetWidth());
        EXPECT_EQ(cuiHeight, pkEnv->GetHeight());
        EXPECT_STREQ("", SDL_GetWindowTitle(pkWindow));

        ASSERT_NE(nullptr, pkEnv->GetRenderer());
        EXPECT_EQ(pkEnv->GetRenderer(), SDL_GetRenderer(pkWindow));
        SDL_Surface* pkSurface = pkEnv->GetSurface();
        ASSERT_NE(nullptr, pkSurface);
        EXPECT_EQ(static_cast<int>(cuiWidth), pkSurface->w);
        EXPECT_EQ(static_cast<int>(cuiHeight), pkSurface->h);
        EXPECT_EQ(32, pkSurface->format->BitsPerPixel);
        ASSERT_NE(nullptr, pkEnv->GetFrameBuffers());
        // The frame buffer is the surface's pixel memory and no copy of it. The drawing tests rely
        // on this when they write through the buffer but step by the surface's pitch.
        EXPECT_EQ(pkSurface->pixels, pkEnv->GetFrameBuffers()[0]);

        ASSERT_NE(nullptr, pkEnv->GetTexture());
        Uint32 uiFormat = 0;
        // Starts at -1 because 0 is itself an access mode, SDL_TEXTUREACCESS_STATIC.
        int iAccess = -1;
        int iWidth = 0;
        int iHeight = 0;
        ASSERT_EQ(0, SDL_QueryTexture(pkEnv->GetTexture(), &uiFormat, &iAccess, &iWidth, &iHeight));
        EXPECT_EQ(static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888), uiFormat);
        EXPECT_EQ(SDL_TEXTUREACCESS_STREAMING, iAccess);
        EXPECT_EQ(static_cast<int>(cuiWidth), iWidth);
        EXPECT_EQ(static_cast<int>(cuiHeight), iHeight);
    }
}

TEST(GfxEnvSDL2Test, AnOpenGLDrawnOnTheProcessorGivesWayToTheSoftwareRendererUnlessADriverWasAsked)
{
    struct Case_t
    {
        const char* m_pcGLRenderer;
        const char* m_pcAskedDriver;
        bool m_bSoftware;
    };
    // Renderer name, driver asked for, expected answer. A null or empty driver counts as nothing
    // asked. Any named driver gives false, even "software", because the choice is then already
    // made; so does a missing OpenGL, given as a null name.
    const Case_t akCases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "", true},
        {"softpipe", nullptr, true},
        {"Mesa DRI swrast", nullptr, true},
        {"Software Rasterizer", nullptr, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "opengl", false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "software", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", nullptr, false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", nullptr, false},
        {nullptr, nullptr, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        // std::string cannot be built from a null pointer, so both null entries are replaced by
        // words.
        SCOPED_TRACE(std::string(rkCase.m_pcGLRenderer != nullptr ? rkCase.m_pcGLRenderer : "no OpenGL") +
                     " asked " + (rkCase.m_pcAskedDriver != nullptr ? rkCase.m_pcAskedDriver : "nothing"));
        EXPECT_EQ(rkCase.m_bSoftware,
                  CGfxEnvSDL2::PrefersSoftwareRenderer(rkCase.m_pcGLRenderer, rkCase.m_pcAskedDriver));
    }

    // Made before the driver is asked for, since SDL has no current video driver until its video
    // part is initialised.
    std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv();
    // Only X has an OpenGL here: Xvfb's, Mesa's on the processor.
    if (Zt_String(SDL_GetCurrentVideoDriver()) != Zt_String("x11"))
    {
        return;
    }
    SDL_RendererInfo kInfo;
    ASSERT_EQ(0, SDL_GetRendererInfo(pkEnv->GetRenderer(), &kInfo)) << SDL_GetError();
    EXPECT_STREQ("software", kInfo.name);
    ASSERT_NE(nullptr, pkEnv->GetTexture());
    // Destroyed before the next screen is made: the assignment alone would build the new one while
    // the old one still exists.
    pkEnv.reset();

    // A driver the user names is taken as it is.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    pkEnv = MakeEnv();
    ASSERT_EQ(0, SDL_GetRendererInfo(pkEnv->GetRenderer(), &kInfo)) << SDL_GetError();
    EXPECT_STREQ("opengl", kInfo.name);
    pkEnv.reset();

    // Software named draws into the window's own surface, not into SDL's texture of another renderer
    // (which SDL keeps under this name), unless the environment asks for that acceleration.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The cast gives both elements the type const char*; a bare nullptr beside a string literal
    // would leave the list without a common type.
    for (const char* pcAcceleration : {static_cast<const char*>(nullptr), "1"})
    {
        SCOPED_TRACE(pcAcceleration != nullptr ? pcAcceleration : "no acceleration asked");
        if (pcAcceleration != nullptr)
        {
            // Set before MakeEnv(), so that it is already in force when SDL sets up the window's
            // surface.
            setenv("SDL_FRAMEBUFFER_ACCELERATION", pcAcceleration, 1);
        }
        pkEnv = MakeEnv();
        ASSERT_EQ(0, SDL_GetRendererInfo(pkEnv->GetRenderer(), &kInfo)) << SDL_GetError();
        EXPECT_STREQ("software", kInfo.name);
        SDL_Window* pkWindow = static_cast<SDL_Window*>(pkEnv->GetWindowHandle());
        // SDL keeps window data under this name only when the window's surface is backed by a
        // texture, so it must be there in the round that asks for acceleration and absent in the
        // other.
        EXPECT_EQ(pcAcceleration != nullptr,
                  SDL_GetWindowData(pkWindow, "_SDL_WindowTextureData") != nullptr);
        pkEnv.reset();
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }
    // Back to the default, so that the tests that follow get their renderer without a driver
    // named.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

TEST(GfxEnvSDL2Test, FrameWrittenIntoTheFrameBufferIsPresentedUnchanged)
{
    // Declared before the screen because locals are destroyed in reverse order, which makes this
    // object outlive the window. The other tests that read pixels keep the same order.
    SoftwareRenderer kSoftware;
    std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv();
    ASSERT_NE(nullptr, pkEnv->GetTexture());
    PresentPattern(*pkEnv);

    int iWidth = 0;
    int iHeight = 0;
    const std::vector<unsigned int> kScreen = ReadScreen(*pkEnv, iWidth, iHeight);
    ASSERT_EQ(static_cast<int>(cuiWidth), iWidth);
    ASSERT_EQ(static_cast<int>(cuiHeight), iHeight);
    for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
    {
        for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
        {
            // ASSERT ends the test at the first wrong pixel, where EXPECT could report all 3072 of
            // them.
            ASSERT_EQ(Pattern(uiX, uiY), kScreen[uiY * cuiWidth + uiX]) << "at " << uiX << ", " << uiY;
        }
    }
}

// With blending, the square's alpha of 0x40, about a quarter, would let the ground through: over
// red it would come out near 0xBF4000. Replacement gives 0x00FF00 on both grounds, and that is
// what the test asks for.
TEST(GfxEnvSDL2Test, TranslucentFramePixelsReplaceThePreviousFrame)
{
    SoftwareRenderer kSoftware;
    std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv();
    ASSERT_NE(nullptr, pkEnv->GetTexture());
    // Some SDL versions give a new texture with alpha the blending mode.
    ASSERT_EQ(0, SDL_SetTextureBlendMode(pkEnv->GetTexture(), SDL_BLENDMODE_BLEND));
    SDL_Surface* pkSurface = pkEnv->GetSurface();
    unsigned char* pucRows = static_cast<unsigned char*>(pkEnv->GetFrameBuffers()[0]);
    // Two frames with the same translucent square on different opaque grounds.
    const unsigned int auiGround[] = {0xFFFF0000u, 0xFF0000FFu};
    std::vector<unsigned int> kScreens[2];
    for (unsigned int uiFrame = 0; uiFrame < 2; ++uiFrame)
    {
        for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
        {
            unsigned int* puiRow = reinterpret_cast<unsigned int*>(pucRows + uiY * pkSurface->pitch);
            for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
            {
                const bool bSquare = uiX >= 8 && uiX < 24 && uiY >= 8 && uiY < 24;
                puiRow[uiX] = bSquare ? 0x4000FF00u : auiGround[uiFrame];
            }
        }
        pkEnv->EndOfRefresh();
        int iWidth = 0;
        int iHeight = 0;
        kScreens[uiFrame] = ReadScreen(*pkEnv, iWidth, iHeight);
        // The read-back must have the full number of pixels before the fixed positions below are
        // used as indices.
        ASSERT_EQ(static_cast<int>(cuiWidth * cuiHeight), iWidth * iHeight);
    }
    // The square shows the frame's own pixel both times, whatever was shown before.
    for (unsigned int uiFrame = 0; uiFrame < 2; ++uiFrame)
    {
        // (10, 10) lies inside the square, which covers 8 to 23 both ways, and (2, 2) lies on the
        // ground. Alpha is masked off, as only the visible colour is compared.
        EXPECT_EQ(0x00FF00u, kScreens[uiFrame][10 * cuiWidth + 10] & 0xFFFFFFu) << "frame " << uiFrame;
        EXPECT_EQ(auiGround[uiFrame] & 0xFFFFFFu, kScreens[uiFrame][2 * cuiWidth + 2] & 0xFFFFFFu)
            << "frame " << uiFrame;
    }
}

// Presented through the window's surface, a frame's rectangle gets the bytes SDL's own conversion gives,
// alpha and all, and the rest of the surface keeps what it held.
TEST(GfxEnvSDL2Test, APresentGivesTheWindowSurfaceWhatSDLsConversionGives)
{
    SoftwareRenderer kSoftware;
    std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv();
    ASSERT_NE(nullptr, pkEnv->GetTexture());
    // Fills the window with a known picture, which the part outside the later rectangle must keep.
    PresentPattern(*pkEnv);
    // SDL owns this surface, so it is not freed here.
    SDL_Surface* pkWindow = SDL_GetWindowSurface(static_cast<SDL_Window*>(pkEnv->GetWindowHandle()));
    ASSERT_NE(nullptr, pkWindow);
    // Without a need to lock, the pixel memory may be read directly, as is done below.
    ASSERT_FALSE(SDL_MUSTLOCK(pkWindow));
    // A copy of all rows with their padding, because the second present writes into this same
    // memory.
    const std::vector<unsigned char> kBefore(static_cast<unsigned char*>(pkWindow->pixels),
                                             static_cast<unsigned char*>(pkWindow->pixels) +
                                                 static_cast<size_t>(pkWindow->pitch) * cuiHeight);
    // Every alpha, from clear to opaque, over the changed rectangle.
    SDL_Surface* pkFrame = pkEnv->GetSurface();
    unsigned char* pucRows = static_cast<unsigned char*>(pkEnv->GetFrameBuffers()[0]);
    for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
    {
        unsigned int* puiRow = reinterpret_cast<unsigned int*>(pucRows + uiY * pkFrame->pitch);
        for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
        {
            // Keeps the pattern's colours and changes only alpha. As 37 is odd, 256 indices in a
            // row, four full rows of the frame, meet each alpha once: index 0 gives 0, index 1
            // gives 37, index 7 gives 259 & 0xFF = 3.
            puiRow[uiX] = (Pattern(uiX, uiY) & 0xFFFFFFu) | (((uiY * cuiWidth + uiX) * 37u & 0xFFu) << 24);
        }
    }
    // Limits the coming present to columns 5 to 44 and rows 3 to 39; the right and lower edges are
    // exclusive, as the comparison below has them. EndOfRefresh() then carries it out.
    ASSERT_TRUE(pkEnv->RefreshScreen(CGUIRect(5.0f, 3.0f, 45.0f, 40.0f)));
    pkEnv->EndOfRefresh();
    // SDL replaces the surface when a window changes size, and the pointer taken earlier would
    // then be stale; the same pointer shows it is still valid.
    ASSERT_EQ(pkWindow, SDL_GetWindowSurface(static_cast<SDL_Window*>(pkEnv->GetWindowHandle())));

    // Wraps the frame buffer without copying it and names ARGB8888 outright, so the conversion
    // reads the alpha byte as alpha. Freeing the wrapper leaves the pixels alone.
    SDL_Surface* pkFrameCopy = SDL_CreateRGBSurfaceWithFormatFrom(pucRows, pkFrame->w, pkFrame->h, 32,
                                                                  pkFrame->pitch, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(nullptr, pkFrameCopy);
    // The result has pixels of its own, so the wrapper can go at once, before the assertion that
    // might leave the test.
    SDL_Surface* pkConverted = SDL_ConvertSurfaceFormat(pkFrameCopy, pkWindow->format->format, 0);
    SDL_FreeSurface(pkFrameCopy);
    ASSERT_NE(nullptr, pkConverted);
    // Differences are counted and not asserted one by one, so that the loop reaches its end and
    // the converted surface is freed before the verdict.
    int iDiffering = 0;
    for (unsigned int uiY = 0; uiY < cuiHeight; ++uiY)
    {
        for (unsigned int uiX = 0; uiX < cuiWidth; ++uiX)
        {
            const bool bChanged = uiX >= 5 && uiX < 45 && uiY >= 3 && uiY < 40;
            // Each side steps by its own pitch, since the converted surface and the window's may
            // pad their rows differently. The offset of 4 * uiX takes four bytes per pixel in
            // both.
            const unsigned char* pucWant =
                bChanged ? static_cast<const unsigned char*>(pkConverted->pixels) + uiY * pkConverted->pitch
                         : kBefore.data() + uiY * pkWindow->pitch;
            const unsigned char* pucHave =
                static_cast<const unsigned char*>(pkWindow->pixels) + uiY * pkWindow->pitch;
            iDiffering += std::memcmp(pucWant + 4u * uiX, pucHave + 4u * uiX, 4) != 0 ? 1 : 0;
        }
    }
    SDL_FreeSurface(pkConverted);
    EXPECT_EQ(0, iDiffering) << "window format " << SDL_GetPixelFormatName(pkWindow->format->format);
}

TEST(GfxEnvSDL2Test, ResizedWindowShowsTheOldSizeFrameStretched)
{
    SoftwareRenderer kSoftware;
    std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv(CGfxEnv::SURFACEMODE_SOFTWARE, true);
    ASSERT_NE(nullptr, pkEnv->GetTexture());
    // Kept to show that resizing does not reallocate the frame buffer, so a pointer held by
    // drawing code stays good.
    void* pOldBuffer = pkEnv->GetFrameBuffers()[0];

    pkEnv->SetScreenSize(2 * cuiWidth, 2 * cuiHeight);
    // Lets SDL take in what the window system reports about the new size before it is asked for.
    SDL_PumpEvents();
    int iWindowWidth = 0;
    int iWindowHeight = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(pkEnv->GetWindowHandle()), &iWindowWidth, &iWindowHeight);
    EXPECT_EQ(static_cast<unsigned int>(iWindowWidth), pkEnv->GetWidth());
    EXPECT_EQ(static_cast<unsigned int>(iWindowHeight), pkEnv->GetHeight());
    EXPECT_EQ(2 * cuiWidth, pkEnv->GetWidth());
    EXPECT_EQ(2 * cuiHeight, pkEnv->GetHeight());
    // The surface stays what the screen was made with.
    EXPECT_EQ(static_cast<int>(cuiWidth), pkEnv->GetSurface()->w);
    EXPECT_EQ(pOldBuffer, pkEnv->GetFrameBuffers()[0]);

    // Writes 64 x 48 pixels, the surface's size, although the window is now 128 x 96; the present
    // has to do the stretching.
    PresentPattern(*pkEnv);
    int iWidth = 0;
    int iHeight = 0;
    const std::vector<unsigned int> kScreen = ReadScreen(*pkEnv, iWidth, iHeight);
    ASSERT_EQ(iWindowWidth, iWidth);
    ASSERT_EQ(iWindowHeight, iHeight);
    // Twice the size: every frame pixel covers a 2 x 2 block.
    for (unsigned int uiY = 0; uiY < 2 * cuiHeight; ++uiY)
    {
        for (unsigned int uiX = 0; uiX < 2 * cuiWidth; ++uiX)
        {
            // Screen pixel (5, 3) is entry 3 * 128 + 5 = 389 and must show frame pixel (2, 1),
            // which is 0xFF08050D.
            ASSERT_EQ(Pattern(uiX / 2, uiY / 2), kScreen[uiY * 2 * cuiWidth + uiX])
                << "at " << uiX << ", " << uiY;
        }
    }
}

TEST(GfxEnvSDL2Test, WindowMovesAndTheCaptionShowsAsWritten)
{
    std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv();
    SDL_Window* pkWindow = static_cast<SDL_Window*>(pkEnv->GetWindowHandle());

    // Latin-1, a dash and a CJK character: "Größe — 表".
    const char* pcUTF8 = "Gr\xC3\xB6\xC3\x9F"
                         "e \xE2\x80\x94 \xE8\xA1\xA8";
    Zt_String kCaption;
    kCaption.FromUTF8(reinterpret_cast<const unsigned char*>(pcUTF8));
    // Nine characters from 15 bytes, so the length counts characters. The literal is split after
    // \x9F because the "e" that follows would otherwise be read as another hex digit of the
    // escape.
    ASSERT_EQ(9u, kCaption.GetLength());
    pkEnv->SetWindowCaption(kCaption);
    EXPECT_STREQ(pcUTF8, SDL_GetWindowTitle(pkWindow));
    pkEnv->SetWindowCaption(Zt_String("Tamsel"));
    EXPECT_STREQ("Tamsel", SDL_GetWindowTitle(pkWindow));

    pkEnv->SetScreenPosition(30, 20);
    SDL_PumpEvents();
    int iX = -1;
    int iY = -1;
    // SDL's own position is checked first, then the screen's getters against it, so a wrong move
    // can be told from a wrong report.
    SDL_GetWindowPosition(pkWindow, &iX, &iY);
    EXPECT_EQ(30, iX);
    EXPECT_EQ(20, iY);
    EXPECT_EQ(static_cast<unsigned int>(iX), pkEnv->GetXPos());
    EXPECT_EQ(static_cast<unsigned int>(iY), pkEnv->GetYPos());
}

TEST(GfxEnvSDL2Test, OtherSurfaceModesHaveNoFrameBufferAndPresentNothing)
{
    for (CGfxEnv::SurfaceMode_t eMode : {CGfxEnv::SURFACEMODE_OPENGL, CGfxEnv::SURFACEMODE_VULKAN})
    {
        SCOPED_TRACE(eMode);
        // Must exist before the screen is made, or a message from a failing constructor would be
        // missed.
        TraceRecorder kTrace;
        std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv(eMode);
        // The driver may not offer OpenGL or Vulkan; the window then fails and says so.
        EXPECT_EQ(pkEnv->IsCreated(), kTrace.m_kLines.empty());
        // Compares with 0 to pick the OpenGL flag. The flags are expected whether or not the
        // window could be made.
        EXPECT_EQ(eMode == 0 ? static_cast<unsigned int>(SDL_WINDOW_OPENGL)
                             : static_cast<unsigned int>(SDL_WINDOW_VULKAN),
                  pkEnv->GetWindowFlags());
        EXPECT_EQ(nullptr, pkEnv->GetFrameBuffers());
        EXPECT_EQ(nullptr, pkEnv->GetRenderer());
        EXPECT_EQ(nullptr, pkEnv->GetSurface());
        EXPECT_EQ(nullptr, pkEnv->GetTexture());
        // With no surface, renderer or texture there is nothing to present, yet both calls must
        // return normally, also after a failed creation.
        pkEnv->EndOfRefresh();
        EXPECT_TRUE(pkEnv->SwapBuffers());
    }
}

TEST(GfxEnvSDL2Test, FailedSetUpIsLoggedAndLeavesNoWindow)
{
    struct Case_t
    {
        const char* m_pcName;
        const char* m_pcVideoDriver;
        unsigned int m_uiWidth;
        const char* m_pcMessage;
    };
    // Each message is only the beginning of the line; SDL's error text and the full stop are added
    // when it is compared.
    const Case_t akCases[] = {
        {"no such video driver", "no_such_driver", cuiWidth,
         "ERROR: CGfxEnvSDL2::CreateScreen: SDL_Init() failed: "},
        {"window too large", nullptr, 100000,
         "ERROR: CGfxEnvSDL2::CreateScreen: SDL_CreateWindow() failed for a window of 100000 x 48 pixels: "},
    };
    const char* pcDriver = std::getenv("SDL_VIDEODRIVER");
    // Copied because a later setenv() may invalidate the pointer from getenv(); afterwards
    // pcDriver is only tested for null.
    const std::string kDriver = pcDriver != nullptr ? pcDriver : "";
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        if (rkCase.m_pcVideoDriver != nullptr)
        {
            setenv("SDL_VIDEODRIVER", rkCase.m_pcVideoDriver, 1);
        }
        TraceRecorder kTrace;
        std::unique_ptr<CGfxEnvSDL2> pkEnv = MakeEnv(CGfxEnv::SURFACEMODE_SOFTWARE, false, rkCase.m_uiWidth);
        // Taken straight after the failure, before another SDL call can change the error text.
        const std::string kError = SDL_GetError();
        if (pcDriver != nullptr)
        {
            // The environment is restored before the first assertion that can leave the test, so
            // the false driver name does not reach later tests.
            setenv("SDL_VIDEODRIVER", kDriver.c_str(), 1);
        }
        else
        {
            unsetenv("SDL_VIDEODRIVER");
        }

        // Exactly one message, which also makes the index 0 below valid.
        ASSERT_EQ(1u, kTrace.m_kLines.size());
        // One full stop, also after a text of SDL's that ends with one.
        const bool bEnded = !kError.empty() && kError.back() == '.';
        // An SDL text "no device" is expected as "no device." and a text "no device." stays as it
        // is, each followed by a line break.
        EXPECT_EQ(rkCase.m_pcMessage + kError + (bEnded ? "\n" : ".\n"), kTrace.m_kLines[0]);
        EXPECT_FALSE(kError.empty());
        EXPECT_FALSE(pkEnv->IsCreated());
        EXPECT_EQ(nullptr, pkEnv->GetWindowHandle());
        EXPECT_EQ(nullptr, pkEnv->GetFrameBuffers());
        EXPECT_EQ(0u, pkEnv->GetWidth());
        EXPECT_EQ(0u, pkEnv->GetHeight());
        EXPECT_EQ(0u, pkEnv->GetXPos());
        EXPECT_EQ(0u, pkEnv->GetYPos());
        // The window operations do nothing.
        pkEnv->SetScreenSize(10, 10);
        pkEnv->SetScreenPosition(5, 5);
        pkEnv->SetWindowCaption(Zt_String("x"));
        pkEnv->EndOfRefresh();
        EXPECT_EQ(0u, pkEnv->GetWidth());
        // Still the one message from the set-up: the calls above must neither fail nor log
        // anything without a window.
        EXPECT_EQ(1u, kTrace.m_kLines.size());
    }
}

TEST(GfxEnvSDL2Test, OnlyTheFirstInstanceIsRegistered)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The registry is shared by the whole process, so this holds only while no other test leaves a
    // screen registered.
    ASSERT_FALSE(rkRegistry.HasGfxEnv());
    EXPECT_TRUE(
        CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, ceARGB32, cuiWidth, cuiHeight, 0, false));
    ASSERT_TRUE(rkRegistry.HasGfxEnv());
    CGfxEnv* pkFirst = &rkRegistry.GetGfxEnv();
    EXPECT_EQ(Zt_String("SDL2"), pkFirst->GetName());
    EXPECT_TRUE(pkFirst->IsCreated());

    // Asks for twice the width, so that the check below can tell which screen survived: it must
    // still be 64 wide and not 128.
    EXPECT_FALSE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, ceARGB32, 2 * cuiWidth, cuiHeight,
                                             0, true));
    EXPECT_EQ(pkFirst, &rkRegistry.GetGfxEnv());
    EXPECT_EQ(cuiWidth, rkRegistry.GetGfxEnv().GetWidth());
    // Empties the registry for the tests that follow; pkFirst must not be used after this.
    CGfxEnv::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasGfxEnv());
}
