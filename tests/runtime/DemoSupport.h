#pragma once

// What the end-to-end runs of the demo share: the child process that runs the
// program, and reading its screenshots.

#include "core/CGUIComponentManager.h"
#include "runtime/CTamselStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace demotest
{
// Opaque RGB of a screenshot, rows from the top.
struct Screenshot_t
{
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<uint32_t> m_kPixels;

    uint32_t At(int x, int y) const { return m_kPixels[static_cast<size_t>(y) * m_iWidth + x] & 0xFFFFFFu; }

    bool Load(const std::string& kPath)
    {
        // Read in one call: the tours load a shot of 1.5 MB many times a second, and a
        // byte at a time made the reading, not the program, most of their time.
        std::ifstream kFile(kPath, std::ios::binary | std::ios::ate);
        const std::streamoff iSize = kFile ? static_cast<std::streamoff>(kFile.tellg()) : 0;
        std::vector<unsigned char> kData(iSize > 0 ? static_cast<size_t>(iSize) : 0);
        if (kData.empty() || !kFile.seekg(0).read(reinterpret_cast<char*>(kData.data()), iSize))
        {
            return false;
        }
        if (kData.size() < 54 || kData[0] != 'B' || kData[1] != 'M')
        {
            return false;
        }
        auto Get32 = [&kData](size_t uiAt)
        {
            return static_cast<int32_t>(kData[uiAt] | (kData[uiAt + 1] << 8) | (kData[uiAt + 2] << 16) |
                                        (static_cast<uint32_t>(kData[uiAt + 3]) << 24));
        };
        const int32_t iOffset = Get32(10);
        m_iWidth = Get32(18);
        const int32_t iHeight = Get32(22);
        const bool bBottomUp = iHeight > 0;
        m_iHeight = bBottomUp ? iHeight : -iHeight;
        const int iBits = kData[28] | (kData[29] << 8);
        if (iBits != 32 || m_iWidth <= 0 ||
            kData.size() < static_cast<size_t>(iOffset) + static_cast<size_t>(m_iWidth) * m_iHeight * 4)
        {
            return false;
        }
        m_kPixels.resize(static_cast<size_t>(m_iWidth) * m_iHeight);
        for (int y = 0; y < m_iHeight; ++y)
        {
            const unsigned char* pucPixel =
                kData.data() + iOffset +
                static_cast<size_t>(bBottomUp ? m_iHeight - 1 - y : y) * m_iWidth * 4;
            uint32_t* puiOut = m_kPixels.data() + static_cast<size_t>(y) * m_iWidth;
            for (int x = 0; x < m_iWidth; ++x, pucPixel += 4)
            {
                puiOut[x] = static_cast<uint32_t>(pucPixel[2]) << 16 |
                            static_cast<uint32_t>(pucPixel[1]) << 8 | pucPixel[0];
            }
        }
        return true;
    }
};

inline bool Exists(const std::string& kPath)
{
    struct stat kInfo;
    return stat(kPath.c_str(), &kInfo) == 0;
}

// Polls until the condition holds; false after half a minute (sanitised builds on a
// loaded machine start slowly).
inline bool WaitFor(const std::function<bool()>& kCondition)
{
    for (int i = 0; i < 3000; ++i)
    {
        if (kCondition())
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Whether every channel of the pixel is within iTolerance of the colour's.
inline bool Near(uint32_t uiPixel, uint32_t uiColor, int iTolerance)
{
    for (int iShift : {0, 8, 16})
    {
        const int iDelta =
            static_cast<int>((uiPixel >> iShift) & 0xFFu) - static_cast<int>((uiColor >> iShift) & 0xFFu);
        if (iDelta < -iTolerance || iDelta > iTolerance)
        {
            return false;
        }
    }
    return true;
}

// How many pixels of the box are within iTolerance of the colour.
inline int CountNear(const Screenshot_t& kShot, int x0, int y0, int x1, int y1, uint32_t uiColor,
                     int iTolerance = 0)
{
    int iCount = 0;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            iCount += Near(kShot.At(x, y), uiColor, iTolerance) ? 1 : 0;
        }
    }
    return iCount;
}

// How many pixels of the box are not the colour.
inline int CountOtherThan(const Screenshot_t& kShot, int x0, int y0, int x1, int y1, uint32_t uiColor)
{
    return std::max(0, x1 - x0) * std::max(0, y1 - y0) - CountNear(kShot, x0, y0, x1, y1, uiColor);
}

// The leftmost column of the row in the colour, or -1.
inline int LeftmostOf(const Screenshot_t& kShot, int y, uint32_t uiColor)
{
    for (int x = 0; x < kShot.m_iWidth; ++x)
    {
        if (kShot.At(x, y) == uiColor)
        {
            return x;
        }
    }
    return -1;
}

// The leftmost column of the row that shows the knob, or -1.
// The slider knob's amber face.
const uint32_t cuiSliderKnob = 0xF0A030u;

inline int KnobColumn(const Screenshot_t& kShot, int y)
{
    return LeftmostOf(kShot, y, cuiSliderKnob);
}
// Runs the program in a scratch directory; SDL_VIDEODRIVER decides its window.
class CDemoRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char acTemplate[] = "/tmp/tamsel_demo_XXXXXX";
        const char* pcDir = mkdtemp(acTemplate);
        ASSERT_NE(pcDir, nullptr);
        m_kDir = pcDir;
    }
    void TearDown() override
    {
        const std::string kCommand = "rm -rf '" + m_kDir + "'";
        EXPECT_EQ(std::system(kCommand.c_str()), 0);
    }

    // Exit code of the program run with the arguments in the scratch directory; the
    // player runs on a thread of the child beside the program's loop.
    // With a parent player the child is started and the player runs in this process
    // while the program runs.
    int Run(std::vector<std::string> kArguments, const std::function<void()>& kPlayer,
            const std::function<void()>& kParentPlayer = nullptr)
    {
        std::fflush(nullptr);
        const pid_t iChild = fork();
        if (iChild == 0)
        {
            // A player that gave up must not leave the test waiting for ever; a loaded
            // machine may take minutes over a play of every page.
            alarm(420);
            if (chdir(m_kDir.c_str()) != 0)
            {
                _exit(100);
            }
            setenv("SDL_AUDIODRIVER", m_pcAudioDriver, 1);
            // Earlier tests of this process may have opened a log file elsewhere; the
            // program must start with its own, as a fresh process would.
            CGUIComponentManager::GetInstance().DeleteTrace();
            kArguments.insert(kArguments.begin(), "Tamsel");
            std::vector<char*> kArgv;
            for (std::string& rkArgument : kArguments)
            {
                kArgv.push_back(&rkArgument[0]);
            }
            kArgv.push_back(nullptr);
            if (kPlayer)
            {
                std::thread(kPlayer).detach();
            }
            const int iCode = NTamsel::TamselMain(static_cast<int>(kArguments.size()), kArgv.data());
            std::fflush(nullptr);
            _exit(iCode);
        }
        m_iChild = iChild;
        if (iChild > 0 && kParentPlayer)
        {
            kParentPlayer();
        }
        int iStatus = 0;
        if (iChild < 0 || waitpid(iChild, &iStatus, 0) != iChild)
        {
            return -1;
        }
        return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
    }

    std::string Path(const std::string& kName) const { return m_kDir + "/" + kName; }

    // How many screenshots the program has written so far.
    int Screenshots() const
    {
        int iCount = 0;
        while (Exists(Path("screenshot_" + std::to_string(iCount) + ".bmp")))
        {
            ++iCount;
        }
        return iCount;
    }

    std::string Log() const
    {
        std::ifstream kFile(Path("Tamsel.log"));
        std::stringstream kText;
        kText << kFile.rdbuf();
        return kText.str();
    }

    // Checks that the program ended with 0 and logged no error but those that name
    // kTolerated; the log, for the messages of later checks.
    std::string ExpectCleanEnd(int iCode, const std::string& kTolerated = "") const
    {
        const std::string kLog = Log();
        EXPECT_EQ(iCode, 0) << kLog;
        std::string kErrors;
        for (size_t uiAt = kLog.find("ERROR: "); uiAt != std::string::npos;
             uiAt = kLog.find("ERROR: ", uiAt + 1))
        {
            const std::string kLine = kLog.substr(uiAt, kLog.find('\n', uiAt) - uiAt);
            if (kTolerated.empty() || kLine.find(kTolerated) == std::string::npos)
            {
                kErrors += kLine + "\n";
            }
        }
        EXPECT_EQ("", kErrors) << kLog;
        return kLog;
    }

    std::string m_kDir;
    pid_t m_iChild = 0;
    // SDL's audio driver for the program: "disk" writes what it plays into the scratch
    // directory's sdlaudio.raw.
    const char* m_pcAudioDriver = "dummy";
};

// What the first screenshot of the demo shows; the knob's column on the slider's middle row.
inline int CheckFirstScreenshot(const Screenshot_t& kShot)
{
    EXPECT_EQ(kShot.m_iWidth, 800);
    EXPECT_EQ(kShot.m_iHeight, 480);
    if (kShot.m_iWidth != 800 || kShot.m_iHeight != 480)
    {
        return -1;
    }
    // The background in a free corner.
    EXPECT_EQ(kShot.At(470, 310), 0x336699u);
    EXPECT_EQ(kShot.At(5, 315), 0x336699u);
    // The example control: border, then inside.
    EXPECT_EQ(kShot.At(251, 141), 0xE0A000u);
    EXPECT_EQ(kShot.At(308, 178), 0xE0A000u);
    EXPECT_EQ(kShot.At(280, 160), 0x2060C0u);
    // The picture's four quadrants where the image control stands.
    EXPECT_EQ(kShot.At(255, 65), 0xE03020u);
    EXPECT_EQ(kShot.At(305, 65), 0x20B040u);
    EXPECT_EQ(kShot.At(255, 115), 0x2040E0u);
    EXPECT_EQ(kShot.At(305, 115), 0xF0E010u);
    // The text field: white, with glyphs in it; nothing of them below the box.
    EXPECT_EQ(kShot.At(228, 106), 0xFFFFFFu);
    EXPECT_GT(CountOtherThan(kShot, 10, 60, 230, 108, 0xFFFFFFu), 50);
    EXPECT_EQ(CountOtherThan(kShot, 10, 110, 230, 135, 0x336699u), 0);
    // The Quit button's picture.
    EXPECT_EQ(kShot.At(12, 12), 0xB0B0B0u);
    // The wide button below the slider: the picture's dark edge columns at both ends, its grey middle
    // stretched between them.
    EXPECT_EQ(kShot.At(10, 177), 0x202020u);
    EXPECT_EQ(kShot.At(30, 177), 0xB0B0B0u);
    EXPECT_EQ(kShot.At(200, 177), 0xB0B0B0u);
    EXPECT_EQ(kShot.At(239, 177), 0x202020u);
    // The base button: a pill in one of the demo's button colours, its round ends
    // filled like its body, the corners outside them left to the background.
    const uint32_t uiBody = kShot.At(170, 13);
    EXPECT_TRUE(uiBody == 0x4A7DB5u || uiBody == 0x2B4F7Au || uiBody == 0x7FB2E5u) << std::hex << uiBody;
    for (const int iX : {127, 213})
    {
        EXPECT_TRUE(Near(kShot.At(iX, 26), uiBody, 3))
            << std::hex << kShot.At(iX, 26) << " at " << std::dec << iX;
    }
    EXPECT_EQ(kShot.At(121, 11), 0x336699u);
    EXPECT_EQ(kShot.At(218, 40), 0x336699u);
    // The knob at the left end of the track.
    const int iKnob = KnobColumn(kShot, 152);
    EXPECT_GE(iKnob, 10);
    EXPECT_LT(iKnob, 30);
    return iKnob;
}

// The knob of the second screenshot has moved well to the right.
inline void CheckKnobMoved(const Screenshot_t& kAfter, int iKnobBefore)
{
    const int iKnobAfter = KnobColumn(kAfter, 152);
    EXPECT_GT(iKnobAfter, iKnobBefore + 60);
    EXPECT_NE(kAfter.At(iKnobBefore + 2, 152), cuiSliderKnob);
}

// The demo's first screenshot as it starts, and the second after the slider's drag.
inline void CheckSliderDrag(const std::string& kFirst, const std::string& kSecond, const std::string& kLog)
{
    Screenshot_t kShot;
    ASSERT_TRUE(kShot.Load(kFirst)) << kLog;
    const int iKnobBefore = CheckFirstScreenshot(kShot);
    Screenshot_t kAfter;
    ASSERT_TRUE(kAfter.Load(kSecond));
    CheckKnobMoved(kAfter, iKnobBefore);
}
} // namespace demotest
