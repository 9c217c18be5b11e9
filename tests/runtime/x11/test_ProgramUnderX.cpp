// The program as a user starts it by hand under X, in a process of its own: SDL finds the
// display itself, and what a sanitised build reports at its end is seen, which must mean
// the program.

#include "../ProgramProcess.h"
#include "../RuntimeTestSupport.h"
#include "X11Play.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>

using namespace runtimetest;

// Whether SDL's OpenGL renderer draws the window, which loads the GL libraries and driver,
// or its software renderer, which a processor-drawn OpenGL gives way to.
TEST(ProgramUnderX, TheGalleryShownInAWindowEndsOnSigintWithoutAReportWhicheverRendererDraws)
{
    for (const char* pcRenderer : {"", "opengl"})
    {
        SCOPED_TRACE(std::string("renderer '") + pcRenderer + "'");
        setenv("SDL_RENDER_DRIVER", pcRenderer, 1);
        Display* pkDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(pkDisplay, nullptr) << "no X server";
        XSetErrorHandler(demotest::IgnoreXError);
        CScratchDir kDir;
        kDir.Adopt("Tamsel.log");
        int iOutput = -1;
        const pid_t iChild =
            StartProgram(TAMSEL_PROGRAM, kDir.Path(""), {"--resourcefile", TAMSEL_GALLERY_RES}, std::string(),
                         &iOutput, true);
        unsetenv("SDL_RENDER_DRIVER");
        ASSERT_GT(iChild, 0);
        int iX = 0;
        int iY = 0;
        const bool bShown = demotest::WaitFor([&] { return demotest::FindWindow(pkDisplay, iX, iY); });
        XCloseDisplay(pkDisplay);
        kill(iChild, SIGINT);
        const std::string kOutput = ReadUntilLine(iOutput, std::string());
        close(iOutput);
        int iStatus = 0;
        if (waitpid(iChild, &iStatus, WNOHANG) == 0)
        {
            kill(iChild, SIGKILL);
            waitpid(iChild, &iStatus, 0);
        }
        EXPECT_TRUE(bShown) << "the gallery's window did not show";
        EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) << kOutput;
        EXPECT_EQ(kOutput.find("Sanitizer"), std::string::npos) << kOutput;
        EXPECT_EQ(kOutput.find("ERROR: "), std::string::npos) << kOutput;
    }
}
