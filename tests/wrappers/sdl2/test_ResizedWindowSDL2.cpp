// A window given another size, as a window manager gives it, shows the page stretched over it: the
// pointer acts on the control drawn under it, and a screenshot is the page's picture at its size.

#include "GestureScreenSDL2.h"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "wrappers/CGUIBitmapWriter.h"
#include "wrappers/TempTree.h"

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
    bool DoDrag(const float&, const float&, const float& fX, const float& fY) override
    {
        m_kDraggedTo = Point(fX, fY);
        return true;
    }
    bool DoDragEnd(const float& fX, const float& fY) override
    {
        return Log("dragged to " + m_kDraggedTo + ", let go at " + Point(fX, fY));
    }
    bool DoScroll(const float& fX, const float& fY, const float&, const bool&) override
    {
        return Log("scroll " + Point(fX, fY));
    }

private:
    bool Log(const std::string& kWhat)
    {
        m_rkLog.push_back(m_kName + " " + kWhat);
        m_kDraggedTo = "nowhere";
        return true;
    }

    uint32_t m_uiColor;
    std::string m_kName;
    std::vector<std::string>& m_rkLog;
    std::string m_kDraggedTo = "nowhere";
};

// The page, 400 x 300, and its pads: A far down right, B up left, and C where B is shown in a
// window 1.6 times as large, were the page not stretched.
class ResizedWindowSDL2Test : public GestureScreenSDL2Test
{
protected:
    static constexpr uint32_t cuiA = 0xFFD02020u;
    static constexpr uint32_t cuiB = 0xFF2040D0u;
    static constexpr uint32_t cuiC = 0xFF20B040u;
    static constexpr int ciWindowWidth = 640;
    static constexpr int ciWindowHeight = 480;

    void SetUp() override
    {
        GestureScreenSDL2Test::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        new CPad(m_pkRoot, 250, 180, 100, 60, cuiA, "A", m_kLog);
        new CPad(m_pkRoot, 30, 30, 100, 60, cuiB, "B", m_kLog);
        new CPad(m_pkRoot, 160, 100, 60, 40, cuiC, "C", m_kLog);
        m_pkRoot->InvalidateArea();
        m_pkRoot->RunOnce();
        ASSERT_TRUE(ResizeWindow(*m_pkEnv, ciWindowWidth, ciWindowHeight));
        // The loop takes the window's events and draws the page over the window.
        for (int iPass = 0; iPass < 8; ++iPass)
        {
            m_pkRoot->RunOnce();
        }
    }

    std::vector<std::string> m_kLog;
};

constexpr uint32_t ResizedWindowSDL2Test::cuiA;
constexpr uint32_t ResizedWindowSDL2Test::cuiB;
constexpr uint32_t ResizedWindowSDL2Test::cuiC;
} // namespace

TEST_F(ResizedWindowSDL2Test, ClicksDragsAndTheWheelActOnTheControlDrawnUnderThePointer)
{
    EXPECT_EQ(static_cast<float>(cuiWidth), m_pkRoot->GetWidth());
    EXPECT_EQ(static_cast<float>(cuiHeight), m_pkRoot->GetHeight());
    // What the window shows under the points the pointer goes to.
    const std::vector<unsigned int> kScreen = ReadScreen(*m_pkEnv, ciWindowWidth, ciWindowHeight);
    ASSERT_EQ(static_cast<size_t>(ciWindowWidth * ciWindowHeight), kScreen.size());
    const auto Shown = [&](int iX, int iY)
    { return kScreen[static_cast<size_t>(iY * ciWindowWidth + iX)] & 0xFFFFFFu; };
    ASSERT_EQ(cuiB & 0xFFFFFFu, Shown(180, 120));
    ASSERT_EQ(cuiA & 0xFFFFFFu, Shown(500, 350));
    ASSERT_EQ(cuiA & 0xFFFFFFu, Shown(530, 370));

    Click(180, 120);
    Click(180, 120);
    Notch(500, 350, 1);
    Drag(500, 350, 530, 370);
    EXPECT_EQ((std::vector<std::string>{"B down 112,75", "B dragged to nowhere, let go at 112,75",
                                        "B down 112,75", "B double 112,75",
                                        "B dragged to nowhere, let go at 112,75", "A scroll 312,219",
                                        "A down 312,219", "A dragged to 331,231, let go at 331,231"}),
              m_kLog);
}

TEST_F(ResizedWindowSDL2Test, AScreenshotIsThePagesPictureAtThePagesSize)
{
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
    EXPECT_EQ(cuiA & 0xFFFFFFu, Picture(349, 239));
    EXPECT_EQ(cuiB & 0xFFFFFFu, Picture(30, 30));
    EXPECT_EQ(cuiC & 0xFFFFFFu, Picture(160, 100));
}
