/*
 * Tests the command that ends the GUI loop, both by running it through the command handler and by
 * writing it to XML and loading it again. The loop is represented by the static flag
 * CGUI::ms_bRunning: a test sets it, queues the command, and looks at it before and after Process.
 * The streaming test needs a factory registered before the load, because the loader creates the
 * command from the class ID in the text.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "support/ObjectTestSupport.h"
#include "support/StreamTestSupport.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "support/ClassIDLines.h"

using NSmartPtr::SharedPtr;
using streamtest::CMemoryStream;

namespace
{
// A root, so that the command has a loop to end.
class QuitCmdTest : public objtest::ObjectTreeTest
{
protected:
    void TearDown() override
    {
        // Goes before the base class teardown; the second test registers a user factory, which
        // must not carry over into another test.
        CGUIFactoryManager::DeleteInstance();
        objtest::ObjectTreeTest::TearDown();
    }
};
} // namespace

TEST_F(QuitCmdTest, EndsTheLoopOnceAndIsDoneAfterOneRun)
{
    CGUI::ms_bRunning = true;
    CGUICommandHandler& rkHandler = CGUIComponentManager::GetInstance().GetCommandHandler();
    SharedPtr<CGUICommand> spQuit(new CGUIQuitCmd());
    // Execute only queues here: the flag is still true afterwards and changes in Process.
    rkHandler.Execute(spQuit);
    EXPECT_TRUE(CGUI::ms_bRunning);

    rkHandler.Process();
    EXPECT_FALSE(CGUI::ms_bRunning);
    // Finished after one run, it left the queue: a new start of the loop stays.
    EXPECT_FALSE(rkHandler.IsCommandInQueue(spQuit));
    CGUI::ms_bRunning = true;
    rkHandler.Process();
    EXPECT_TRUE(CGUI::ms_bRunning);
    // The flag is static and outlives the fixture, so it is put back.
    CGUI::ms_bRunning = false;
}

TEST_F(QuitCmdTest, StreamsAsClassMinusOneAndReadsBack)
{
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    SharedPtr<CGUICommand> spQuit(new CGUIQuitCmd());
    spQuit->AddAdditionalCmd(SharedPtr<CGUICommand>(new CGUIQuitCmd()), true);
    CMemoryStream kOut(1u << 14);
    {
        // WriteToStream takes no writer as an argument, so kWriter must exist and have its file
        // before the call. The block ends its life before the text is read.
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kOut.File());
        spQuit->WriteToStream(true);
    }
    const std::string kText = kOut.Written();
    EXPECT_EQ(0u, kText.find("<GUIQuitCommand>")) << kText;
    EXPECT_NE(std::string::npos, kText.find(classid::Command(CGUIQuitCmd::COMMAND_CLASS_ID))) << kText;

    CMemoryStream kIn(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kIn.File());
    SharedPtr<CGUICommand> spRead =
        CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    ASSERT_FALSE(spRead.IsNull());
    EXPECT_NE(nullptr, dynamic_cast<CGUIQuitCmd*>(spRead.Get()));
    EXPECT_TRUE(spRead->IsFinished());
    EXPECT_EQ(0u, spRead->GetPriority());
    ASSERT_EQ(1u, spRead->GetNOFAdditionalCmds());
    EXPECT_NE(nullptr, dynamic_cast<CGUIQuitCmd*>(spRead->GetAdditionalCmd(0).Get()));
}
