// A window given another size, as a window manager gives it, shows the page stretched over it: the
// pointer acts on the control drawn under it, and a screenshot is the page's picture at its size.

#include "PixelScreenSDL2.h"
#include "wrappers/TempTree.h"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUITimer.h"
#include "wrappers/CGUIBitmapWriter.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"

namespace
{
std::string Point(float fX, float fY)
{
    return std::to_string(static_cast<int>(fX)) + "," + std::to_string(static_cast<int>(fY));
}

// A plain colour that says what the pointer did on it.
class CPad : public CGUIObject
{
public:
    CPad(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight, uint32_t uiColor,
         const std::string& kName, std::vector<std::string>& rkLog)
        : CGUIObject(pkParent, fX, fY, fWidth, fHeight, ObjectHandle_t(0)), m_uiColor(uiColor),
          m_kName(kName), m_rkLog(rkLog)
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(GetCurrentScreenRect());
        return true;
    }
    bool DoButtonDown(const float& fX, const float& fY) override { return Log("down " + Point(fX, fY)); }
    bool DoDoubleClick(const float& fX, const float& fY) override { return Log("double " + Point(fX, fY)); }
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override
    {
        return Log("drag " + Point(fDX, fDY) + " to " + Point(fX, fY));
    }
    bool DoDragEnd(const float& fX, const float& fY) override { return Log("drag end " + Point(fX, fY)); }
    bool DoScroll(const float& fX, const float& fY, const float&, const bool&) override
    {
        return Log("scroll " + Point(fX, fY));
    }

private:
    bool Log(const std::string& kWhat)
    {
        m_rkLog.push_back(m_kName + " " + kWhat);
        return true;
    }

    uint32_t m_uiColor;
    std::string m_kName;
    std::vector<std::string>& m_rkLog;
};

SDL_Event Mouse(Uint32 uiType, int iX, int iY, bool bLeftDown = false)
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = uiType;
    if (uiType == SDL_MOUSEMOTION)
    {
        kEvent.motion.state = bLeftDown ? SDL_BUTTON_LMASK : 0;
        kEvent.motion.x = iX;
        kEvent.motion.y = iY;
    }
    else
    {
        kEvent.button.button = SDL_BUTTON_LEFT;
        kEvent.button.state = uiType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        kEvent.button.x = iX;
        kEvent.button.y = iY;
    }
    return kEvent;
}

SDL_Event WheelNotch()
{
    SDL_Event kEvent;
    SDL_zero(kEvent);
    kEvent.type = SDL_MOUSEWHEEL;
    kEvent.wheel.y = 1;
    return kEvent;
}

// The page, 240 x 120, and its pads: A far down right, B up left, and C where B's place in a
// window 1.6 times as large would be if the page were not stretched.
class ResizedWindowSDL2Test : public PixelScreenSDL2Test
{
protected:
    static constexpr uint32_t cuiA = 0xFFD02020u;
    static constexpr uint32_t cuiB = 0xFF2040D0u;
    static constexpr uint32_t cuiC = 0xFF20B040u;
    static constexpr int ciWindowWidth = 384;
    static constexpr int ciWindowHeight = 192;

    void SetUp() override
    {
        PixelScreenSDL2Test::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_pkRoot->SetWidth(static_cast<float>(cuiWidth));
        m_pkRoot->SetHeight(static_cast<float>(cuiHeight));
        new CPad(m_pkRoot, 150, 70, 60, 30, cuiA, "A", m_kLog);
        new CPad(m_pkRoot, 20, 20, 60, 40, cuiB, "B", m_kLog);
        new CPad(m_pkRoot, 100, 60, 40, 30, cuiC, "C", m_kLog);
        CGUIInputSDL2::CreateInstance();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Stepped time: every wait looks once, as a loop does that has no time to sleep.
        Timer().SetStepMode(true);
    }
    void TearDown() override
    {
        Timer().SetStepMode(false);
        CGUIComponentManager::GetInstance().DeleteInputMedia();
        PixelScreenSDL2Test::TearDown();
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    // Passes of the loop until SDL's queue is empty and the input media's pending event taken.
    void Play(const std::vector<SDL_Event>& rkEvents)
    {
        for (SDL_Event kEvent : rkEvents)
        {
            ASSERT_EQ(1, SDL_PushEvent(&kEvent)) << SDL_GetError();
        }
        for (int iPass = 0; iPass < 200; ++iPass)
        {
            m_pkRoot->RunOnce();
            SDL_PumpEvents();
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0)
            {
                m_pkRoot->RunOnce();
                return;
            }
        }
        ADD_FAILURE() << "the loop did not take the events";
    }

    // The window resized by hand, its events taken by the loop and the page drawn over it.
    void Resize(int iWidth, int iHeight)
    {
        SDL_Window* pkWindow = static_cast<SDL_Window*>(m_pkEnv->GetWindowHandle());
        SDL_SetWindowResizable(pkWindow, SDL_TRUE);
        SDL_SetWindowSize(pkWindow, iWidth, iHeight);
        // An X server answers a moment later.
        for (int i = 0; i < 2000 && (static_cast<int>(m_pkEnv->GetWidth()) != iWidth ||
                                     static_cast<int>(m_pkEnv->GetHeight()) != iHeight);
             ++i)
        {
            SDL_Delay(1);
            SDL_PumpEvents();
        }
        ASSERT_EQ(static_cast<unsigned int>(iWidth), m_pkEnv->GetWidth());
        ASSERT_EQ(static_cast<unsigned int>(iHeight), m_pkEnv->GetHeight());
        Play({});
    }

    std::vector<std::string> m_kLog;
};

constexpr uint32_t ResizedWindowSDL2Test::cuiA;
constexpr uint32_t ResizedWindowSDL2Test::cuiB;
constexpr uint32_t ResizedWindowSDL2Test::cuiC;
} // namespace

TEST_F(ResizedWindowSDL2Test, ClicksDragsAndTheWheelActOnTheControlDrawnUnderThePointer)
{
    m_pkRoot->InvalidateArea();
    Play({});
    Resize(ciWindowWidth, ciWindowHeight);
    EXPECT_EQ(static_cast<float>(cuiWidth), m_pkRoot->GetWidth());
    EXPECT_EQ(static_cast<float>(cuiHeight), m_pkRoot->GetHeight());

    // What the window shows under the points the pointer goes to.
    const std::vector<unsigned int> kScreen = ReadScreen(*m_pkEnv, static_cast<unsigned int>(ciWindowWidth),
                                                         static_cast<unsigned int>(ciWindowHeight));
    ASSERT_EQ(static_cast<size_t>(ciWindowWidth * ciWindowHeight), kScreen.size());
    const auto Shown = [&](int iX, int iY)
    { return kScreen[static_cast<size_t>(iY * ciWindowWidth + iX)] & 0xFFFFFFu; };
    ASSERT_EQ(cuiB & 0xFFFFFFu, Shown(110, 80));
    ASSERT_EQ(cuiA & 0xFFFFFFu, Shown(300, 140));
    ASSERT_EQ(cuiA & 0xFFFFFFu, Shown(320, 150));

    Play({Mouse(SDL_MOUSEMOTION, 110, 80), Mouse(SDL_MOUSEBUTTONDOWN, 110, 80),
          Mouse(SDL_MOUSEBUTTONUP, 110, 80), Mouse(SDL_MOUSEBUTTONDOWN, 110, 80),
          Mouse(SDL_MOUSEBUTTONUP, 110, 80)});
    Play({Mouse(SDL_MOUSEMOTION, 300, 140), WheelNotch()});
    Play({Mouse(SDL_MOUSEBUTTONDOWN, 300, 140), Mouse(SDL_MOUSEMOTION, 320, 150, true),
          Mouse(SDL_MOUSEBUTTONUP, 320, 150)});
    EXPECT_EQ((std::vector<std::string>{"B down 69,50", "B drag end 69,50", "B down 69,50", "B double 69,50",
                                        "B drag end 69,50", "A scroll 187,87", "A down 187,87",
                                        "A drag 13,7 to 200,94", "A drag end 200,94"}),
              m_kLog);
}

TEST_F(ResizedWindowSDL2Test, AScreenshotIsThePagesPictureAtThePagesSize)
{
    Resize(ciWindowWidth, ciWindowHeight);
    TempTree kTree;
    const unsigned int uiNumber = CGUIBitmapWriter::GetCounter();
    CGUIBitmapWriter::CreateScreenshot(kTree.ZtPath("screenshot"));
    std::ifstream kFile(kTree.Path("screenshot_" + std::to_string(uiNumber) + ".bmp"), std::ios::binary);
    const std::vector<unsigned char> kBytes((std::istreambuf_iterator<char>(kFile)),
                                            std::istreambuf_iterator<char>());
    ASSERT_EQ(54u + cuiWidth * cuiHeight * 4u, kBytes.size());
    EXPECT_EQ(cuiWidth, kBytes[18] + 256u * kBytes[19]);
    EXPECT_EQ(cuiHeight, kBytes[22] + 256u * kBytes[23]);
    // Rows bottom up, each pixel blue, green, red, alpha: the pads where the page has them.
    const auto Picture = [&](unsigned int uiX, unsigned int uiY)
    {
        const unsigned char* pucPixel = &kBytes[54 + ((cuiHeight - 1 - uiY) * cuiWidth + uiX) * 4];
        return static_cast<uint32_t>(pucPixel[2]) << 16 | static_cast<uint32_t>(pucPixel[1]) << 8 |
               pucPixel[0];
    };
    EXPECT_EQ(cuiA & 0xFFFFFFu, Picture(209, 99));
    EXPECT_EQ(cuiB & 0xFFFFFFu, Picture(20, 20));
    EXPECT_EQ(cuiC & 0xFFFFFFu, Picture(100, 60));
}
