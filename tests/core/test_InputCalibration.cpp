/*
 * Drives the two-touch calibration screen the way a user would and checks what it draws, what it
 * stores and when it ends the main loop. The fixture pairs an 800 by 480 recording graphics
 * wrapper with a calibration root of the same size. Touches travel through the global component
 * manager's event handler to that root, while drawing is compared as the text of the recorded
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingGfxWrap.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIInputCalibration.h"

namespace
{
class InputCalibrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Released through CGfxWrap::DeleteInstance in TearDown, so this pointer must not be
        // deleted as well.
        m_pkGfx = new RecordingGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 480;
        m_pkRoot = new CGUIInputCalibration(800, 480);
    }
    void TearDown() override
    {
        // The root goes first, while the graphics wrapper still exists.
        delete m_pkRoot;
        CGfxWrap::DeleteInstance();
    }

    // A touch: press and release at one point, through the event handler.
    void Touch(int iX, int iY)
    {
        CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
        CGUIMouseEvent kDown(CGUIEvent::LBUTTONDOWN, 0, iX, iY, true, false);
        rkHandler.HandleEvent(&kDown);
        CGUIMouseEvent kUp(CGUIEvent::LBUTTONUP, 0, iX, iY, false, false);
        rkHandler.HandleEvent(&kUp);
    }

    std::vector<std::string> Draw()
    {
        // Dropping earlier calls leaves exactly one frame to compare.
        m_pkGfx->m_kCalls.clear();
        EXPECT_TRUE(m_pkRoot->DoDraw());
        return m_pkGfx->m_kCalls;
    }

    // The offset and size the calibration has taken.
    std::string Calibration() const
    {
        // Starting at -1 makes a getter that writes nothing visible in the text.
        int aiOffset[2] = {-1, -1};
        int aiSize[2] = {-1, -1};
        m_pkRoot->GetOffset(aiOffset[0], aiOffset[1]);
        m_pkRoot->GetSize(aiSize[0], aiSize[1]);
        return "offset " + std::to_string(aiOffset[0]) + ", " + std::to_string(aiOffset[1]) + ", size " +
               std::to_string(aiSize[0]) + ", " + std::to_string(aiSize[1]);
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    CGUIInputCalibration* m_pkRoot = nullptr;
};

TEST_F(InputCalibrationTest, MarkerMovesFromTopLeftToBottomRightThenOnlyBlackRemains)
{
    EXPECT_FLOAT_EQ(m_pkRoot->GetWidth(), 800.0f);
    EXPECT_FLOAT_EQ(m_pkRoot->GetHeight(), 480.0f);
    EXPECT_EQ(Draw(), (std::vector<std::string>{"Color(0, 0, 0, 255)", "FilledRect(0, 0, 800, 480)",
                                                "Color(255, 255, 255, 255)", "FilledEllipse(0, 0, 10, 10)"}));
    // The second marker ends at the screen corner: 800 - 10 = 790 and 480 - 10 = 470, wherever the
    // first touch landed.
    Touch(3, 4);
    EXPECT_EQ(Draw(),
              (std::vector<std::string>{"Color(0, 0, 0, 255)", "FilledRect(0, 0, 800, 480)",
                                        "Color(255, 255, 255, 255)", "FilledEllipse(790, 470, 800, 480)"}));
    Touch(797, 476);
    EXPECT_EQ(Draw(), (std::vector<std::string>{"Color(0, 0, 0, 255)", "FilledRect(0, 0, 800, 480)"}));
}

TEST_F(InputCalibrationTest, OffsetIsTheFirstTouchAndSizeTheSecond)
{
    Touch(3, 4);
    Touch(797, 476);
    EXPECT_EQ("offset 3, 4, size 797, 476", Calibration());
    // A third touch changes neither.
    Touch(400, 200);
    EXPECT_EQ("offset 3, 4, size 797, 476", Calibration());
}

TEST_F(InputCalibrationTest, PositionsAreTruncated)
{
    // Calls DoClick directly because the mouse events built here take whole pixels. Rounding would
    // turn 3.9 into 4 and 797.99 into 798.
    EXPECT_TRUE(m_pkRoot->DoClick(3.9f, 4.5f));
    EXPECT_TRUE(m_pkRoot->DoClick(797.99f, 476.5f));
    EXPECT_EQ("offset 3, 4, size 797, 476", Calibration());
}

TEST_F(InputCalibrationTest, MarkersUseTheDrawingAlpha)
{
    m_pkGfx->SetDrawingAlpha(51);
    std::vector<std::string> kCalls = Draw();
    // Stops here on a wrong count, since the indexing below needs all four calls.
    ASSERT_EQ(kCalls.size(), 4u);
    EXPECT_EQ(kCalls[0], "Color(0, 0, 0, 51)");
    EXPECT_EQ(kCalls[2], "Color(255, 255, 255, 51)");
}
} // namespace

TEST_F(InputCalibrationTest, SecondTouchQueuesTheQuitThatEndsTheLoop)
{
    CGUICommandHandler& rkCommands = CGUIComponentManager::GetInstance().GetCommandHandler();
    // Set by hand because no main loop runs here; the quit takes effect only once Process runs the
    // queued command.
    CGUI::ms_bRunning = true;
    Touch(3, 4);
    rkCommands.Process();
    EXPECT_TRUE(CGUI::ms_bRunning);
    Touch(797, 476);
    rkCommands.Process();
    EXPECT_FALSE(CGUI::ms_bRunning);
}
