/*
 * Runs the load dialog, delay, sound and call-API commands through the real command handler and
 * checks what they did, logged and streamed. The usual path is to queue a command with Execute,
 * run one Pass and then compare the records from TakeRuns or the captured log lines. TakeRuns also
 * empties the records, so each check sees only what happened since the last one. Dialogs come from
 * memory files that the load fixture registers, and loading them needs an active reader and a
 * factory. The sound tests put a recording sound service in place and follow the request count of
 * one sound through building, running, reading and releasing commands.
 */
#include "dynamics/DynamicsTestSupport.h"

#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CSndWrap.h"
#include "support/ClassIDLines.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace dyntest;
using objtest::Events;

namespace
{
CGUIResourceFileHandler& Files()
{
    return Registry().GetResourceFileHandler();
}

// root (ID 7)
//   container (composite, ID 10)
//     button (ID 11)
//   other (ID 12)
// and in the resource files "panel.xml": a composite 100 holding object 101.
class LoadDialogTest : public DynamicsTest
{
protected:
    void SetUp() override
    {
        DynamicsTest::SetUp();
        // The root gets a known ID so that ParentID can tell it from the -1 for no parent, and so
        // that a test can ask for its deletion.
        m_pkRoot->SetObjectID(OID(7));
        m_pkContainer = new objtest::CSpyComposite(m_pkRoot, 0, 0, 200, 200, 10, "container");
        new objtest::CSpyObject(m_pkContainer, 0, 0, 20, 20, 11, "button");
        new objtest::CSpyObject(m_pkRoot, 300, 0, 20, 20, 12, "other");
        // The file handler is shared with other tests, so its lookup mode is saved here and
        // restored in TearDown.
        m_uiSavedLookupMode = Files().m_uiLookupMode;
        // Only memory files are looked up, so a file on the disk cannot stand in for a page that a
        // test expects to be absent.
        Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        // This panel only serves as a source for the XML. It is destroyed with its child at the
        // end of SetUp; the tests see copies loaded from the text.
        CGUICompositeObject kPanel(nullptr, 0, 0, 50, 50, OID(100));
        new CGUIObject(&kPanel, 0, 0, 10, 10, OID(101));
        AddFile("panel.xml", facttest::WriteDialogXML(kPanel));
        // Has to follow WriteDialogXML, which takes the registered factories away. Without a
        // factory the load could not create the objects in the file.
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        // Becomes the active reader that the load command gets from the accessor. One test resets
        // it to see the command give up.
        m_pkReader.reset(new CGUIStreamReaderXML());
    }
    void TearDown() override
    {
        m_pkReader.reset();
        for (const std::string& kName : m_kFileNames)
        {
            // The files are taken out while their contents still exist: the strings are members
            // and are destroyed only after TearDown.
            Files().RemoveMemoryResource(Zt_String(kName.c_str()));
        }
        Files().m_uiLookupMode = m_uiSavedLookupMode;
        DynamicsTest::TearDown();
    }

    void AddFile(const std::string& kName, const std::string& kContent)
    {
        // The file handler gets a raw pointer to the text. Each string is held by its own
        // unique_ptr, so its address stays the same when the vector grows.
        m_kContents.push_back(std::make_unique<std::string>(kContent));
        std::string& rkStored = *m_kContents.back();
        ASSERT_TRUE(Files().AddMemoryResource(Zt_String(kName.c_str()),
                                              static_cast<unsigned int>(rkStored.size()),
                                              reinterpret_cast<unsigned char*>(&rkStored[0])));
        // Reached only when the file was added, so TearDown removes just the names that were
        // really registered.
        m_kFileNames.push_back(kName);
    }

    // Queues the command, runs one pass and returns the lines logged meanwhile.
    static Lines_t Run(const CmdPtr& spCommand)
    {
        // The capture starts before the command is queued, so messages from both queuing and
        // running are returned.
        streamtest::CLogCapture kLog;
        Registry().GetCommandHandler().Execute(spCommand);
        Pass();
        return kLog.m_kLines;
    }
    // The arguments are the file name, the ID of the parent and the ID of the object to delete. In
    // the tests a parent of 0 stands for the root and a delete ID of 0 for no deletion. File names
    // are given without the .xml under which they are stored.
    static CmdPtr LoadCmd(const char* pcFile, int iParent, int iDelete)
    {
        return CmdPtr(new CGUILoadDialogCmd(Zt_String(pcFile), OID(iParent), OID(iDelete)));
    }
    CGUIObject* Find(int iID) const { return m_pkRoot->GetObjectByID(OID(iID), false); }
    // Returns -1 both for an unknown ID and for an object without a parent, so a failed search
    // shows as a wrong number and not as a crash.
    int ParentID(int iID) const
    {
        CGUIObject* pkObject = Find(iID);
        return pkObject == nullptr || pkObject->GetParent() == nullptr
                   ? -1
                   : static_cast<int>(pkObject->GetParent()->GetObjectID());
    }

    objtest::CSpyComposite* m_pkContainer = nullptr;
    unsigned int m_uiSavedLookupMode = 0;
    std::vector<std::unique_ptr<std::string>> m_kContents;
    std::vector<std::string> m_kFileNames;
    std::unique_ptr<CGUIStreamReaderXML> m_pkReader;
};
} // namespace

TEST_F(LoadDialogTest, AttachesTheLoadedDialogToTheDesignatedParent)
{
    // Parent 0: the root.
    CmdPtr spRoot = LoadCmd("panel", 0, 0);
    EXPECT_EQ(Lines_t(), Run(spRoot));
    EXPECT_EQ(7, ParentID(100));
    EXPECT_EQ(100, ParentID(101));
    // The command remembers the dialog it attached, here the only object with ID 100.
    EXPECT_EQ(Find(100), static_cast<CGUILoadDialogCmd*>(spRoot.Get())->GetLoadedDialog());

    // A button inside the container: the container, logged.
    CmdPtr spButton = LoadCmd("panel", 11, 0);
    EXPECT_EQ(
        Lines_t({"ERROR: CGUILoadDialogCmd::Do: Designated parent object with ID 11 is no composite object. "
                 "Using its parent instead.\n"}),
        Run(spButton));
    // The dialog is taken from the command and not from Find, since there are now two objects with
    // ID 100 and a search could return the first one.
    CGUIObject* pkSecond = static_cast<CGUILoadDialogCmd*>(spButton.Get())->GetLoadedDialog();
    ASSERT_NE(nullptr, pkSecond);
    EXPECT_EQ(m_pkContainer, pkSecond->GetParent());
    // The old button and the new panel: the panel was added beside the button, not under it or in
    // its place.
    EXPECT_EQ(2u, m_pkContainer->GetNumberOfChildren());

    // Unknown: the root, logged. Each run loads a new copy.
    CmdPtr spUnknown = LoadCmd("panel", 55, 0);
    EXPECT_EQ(
        Lines_t({"ERROR: CGUILoadDialogCmd::Do: Designated parent object with ID 55 not found. Using root "
                 "object.\n"}),
        Run(spUnknown));
    // The same command object is run a second time. It logs the same single line and loads again.
    EXPECT_EQ(1u, Run(spUnknown).size());
    // The container, the object 12, the panel of the first command and the two panels from the
    // runs with the unknown parent make 2 + 1 + 2 = 5.
    EXPECT_EQ(5u, m_pkRoot->GetNumberOfChildren());
}

namespace
{
// An application's root whose call fails.
class CFailingApiRoot : public CApiRoot
{
public:
    void DoCallAPI(const Zt_String& kAPI, const Zt_String& kParameter) override
    {
        // Records the call before throwing, so the test can see that it reached the root.
        CApiRoot::DoCallAPI(kAPI, kParameter);
        throw std::runtime_error("DoCallAPI failed");
    }
};

// The number of the line where kWhat begins in the text, -1 when it holds none.
int LineOf(const std::string& kText, const std::string& kWhat)
{
    const size_t uiAt = kText.find(kWhat);
    return uiAt == std::string::npos
               ? -1
               : 1 + static_cast<int>(std::count(kText.begin(), kText.begin() + uiAt, '\n'));
}
} // namespace

// A call-API command read from a page, whose root's call throws, is named with the object that
// holds it and its place; the page stays and the queue goes on.
TEST_F(LoadDialogTest, AThrowingCallIsNamedWithTheObjectThatHoldsItAndItsPlace)
{
    // The usual root is replaced by one whose call throws. Its children go with it, which is why
    // m_pkContainer is cleared below.
    delete m_pkRoot;
    m_pkRoot = new CFailingApiRoot();
    m_pkRoot->SetObjectID(OID(7));
    m_pkContainer = nullptr;
    std::string kPage;
    {
        CGUICompositeObject kComposite(nullptr, 0, 0, 50, 50, OID(30));
        CGUIObject* pkHolder = new CGUIObject(&kComposite, 0, 0, 10, 10, OID(31));
        CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
        // Bound to the creation of its object, the command is queued by loading the page, without
        // any click.
        pkBehaviour->SetCmdForBehaviour(CmdPtr(new CGUICallAPICmd(Zt_String("Greet"), Zt_String("hello"))),
                                        BEHAVIOUR_ONCREATE);
        pkHolder->SetBehaviour(pkBehaviour);
        kPage = facttest::WriteDialogXML(kComposite);
    }
    AddFile("page.xml", kPage);
    // Writing the page took the factories.
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    // This pass loads the page and logs nothing: the command queued by the new object does not run
    // before the next pass.
    EXPECT_EQ(Lines_t(), Run(LoadCmd("page", 0, 0)));
    // Queued behind the command that will throw. If the exception left the handler, this one would
    // not be recorded.
    Registry().GetCommandHandler().Execute(Cmd("next"));
    // Queues no command of its own; the empty pointer is used just to run a pass and catch its log
    // lines.
    const Lines_t kLines = Run(CmdPtr());
    EXPECT_EQ(Lines_t({"api Greet hello", "next"}), TakeRuns());
    // The expected line is searched for in the page text instead of being written as a number. The
    // page holds a single command, so the first version element followed by AdditionalCmdCount is
    // the one in its base block.
    EXPECT_EQ(
        Lines_t({"ERROR: CGUICommandHandler::Process: The command CGUICallAPICmd threw 'DoCallAPI failed'; "
                 "it is finished. Object ID 31 (control ID " +
                 std::to_string(CGUIObject::CONTROL_CLASS_ID) +
                 " on Element 'GUIObject') holds it. (file 'page.xml', line " +
                 std::to_string(LineOf(kPage, "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>")) +
                 ")\n"}),
        kLines)
        << kPage;
    // The page is still attached to the root after the failure of its command.
    EXPECT_EQ(7, ParentID(30));
}

TEST_F(LoadDialogTest, DeletesAfterAttachingAndReportsWhatItCannotFind)
{
    // Replace "other" by the panel in one run.
    EXPECT_EQ(Lines_t(), Run(LoadCmd("panel", 0, 12)));
    EXPECT_EQ(nullptr, Find(12));
    EXPECT_EQ(7, ParentID(100));

    // Nothing to load: only the deletion.
    EXPECT_EQ(Lines_t(), Run(LoadCmd("", 0, 11)));
    EXPECT_EQ(nullptr, Find(11));
    // The deletion finds its object at any depth: 11 lies inside the container, which itself
    // remains.
    EXPECT_EQ(0u, m_pkContainer->GetNumberOfChildren());

    // Unknown IDs and the root itself are not found.
    EXPECT_EQ(Lines_t({"ERROR: CGUILoadDialogCmd::Do: Object for deletion not found. ID 55.\n"}),
              Run(LoadCmd("", 0, 55)));
    // The root exists with ID 7, yet it is reported as not found, so a command cannot delete the
    // tree it works on.
    EXPECT_EQ(Lines_t({"ERROR: CGUILoadDialogCmd::Do: Object for deletion not found. ID 7.\n"}),
              Run(LoadCmd("", 0, 7)));
    EXPECT_EQ(m_pkContainer, Find(10));
}

// A dialog that does not load refuses the run, as a page change that finds no page does: nothing is
// attached or deleted, and what was to follow does not run.
TEST_F(LoadDialogTest, AFailedLoadAttachesNothingAndIsFollowedByNothing)
{
    const unsigned int uiChildren = m_pkRoot->GetNumberOfChildren();
    // The command also asks for the deletion of 12, which does exist. That makes it visible if the
    // deletion were done in spite of the failed load.
    CmdPtr spMissing = LoadCmd("missing", 0, 12);
    spMissing->AddAdditionalCmd(dyntest::Cmd("after"), false);
    // Empties the record, so that the check after the run cannot be disturbed by earlier entries.
    TakeRuns();
    const Lines_t kMissingLog = Run(spMissing);
    ASSERT_EQ(1u, kMissingLog.size());
    EXPECT_NE(std::string::npos,
              kMissingLog[0].find("CGUIFactoryManager::LoadDialogFromFile: Could not open file 'missing'."));
    EXPECT_NE(std::string::npos, kMissingLog[0].find(" Its additional commands do not run.\n"));
    EXPECT_EQ(std::vector<std::string>(), TakeRuns());
    EXPECT_NE(nullptr, Find(12));
    EXPECT_EQ(uiChildren, m_pkRoot->GetNumberOfChildren());

    // One that loads is followed.
    CmdPtr spPanel = LoadCmd("panel", 0, 0);
    spPanel->AddAdditionalCmd(dyntest::Cmd("after"), false);
    EXPECT_EQ(Lines_t(), Run(spPanel));
    EXPECT_EQ(std::vector<std::string>{"after"}, TakeRuns());
    EXPECT_NE(nullptr, Find(100));

    // Without an active reader the command gives up; only the accessor logs.
    m_pkReader.reset();
    // The file exists and the factory was given in SetUp, so the missing reader is the only reason
    // to fail. Object 11 must survive, as after any other failed load.
    const Lines_t kNoReaderLog = Run(LoadCmd("panel", 0, 11));
    ASSERT_EQ(1u, kNoReaderLog.size());
    EXPECT_NE(std::string::npos,
              kNoReaderLog[0].find("CGUIStreamReader::GetInstance: No reader initialized"));
    EXPECT_NE(nullptr, Find(11));
}

// The page shown stays when the new one cannot be made, however the file fails: nothing is attached
// or deleted, what was to follow does not run, and the old page still answers a click.
TEST_F(LoadDialogTest, APageThatCannotBeMadeLeavesTheShownPageWorking)
{
    // The page shown, with ID 20 at 100,100. The load commands below name it for deletion, and the
    // clicks at 110,110 are meant for it.
    ClickablePage(m_pkRoot, 100, 100, 20, "old page");
    m_pkRoot->UpdateInvalidation();
    // The first stored content is panel.xml from SetUp, a page that loads. The broken pages are
    // made from it, so what fails is the damage and not the page.
    std::vector<BrokenPage_t> kPages = BrokenPages(*m_kContents.front());
    // Empty content marks the case in which no file is registered at all; see the check in the
    // loop.
    kPages.push_back({"a missing file", std::string()});
    for (const BrokenPage_t& rkPage : kPages)
    {
        SCOPED_TRACE(rkPage.m_pcWhat);
        // The number of registered files grows with each round that adds one, which keeps the
        // names apart. The name is also searched for in the log below.
        const std::string kName = "broken" + std::to_string(m_kFileNames.size());
        if (!rkPage.m_kContent.empty())
        {
            AddFile(kName + ".xml", rkPage.m_kContent);
        }
        const unsigned int uiChildren = m_pkRoot->GetNumberOfChildren();
        CmdPtr spLoad = LoadCmd(kName.c_str(), 0, 20);
        spLoad->AddAdditionalCmd(dyntest::Cmd("after"), false);
        TakeRuns();
        const Lines_t kLines = Run(spLoad);
        ASSERT_FALSE(kLines.empty());
        // Only the first line has to name the file. How many lines follow depends on the kind of
        // damage.
        EXPECT_NE(std::string::npos, kLines.front().find(kName)) << kLines.front();
        EXPECT_EQ(std::vector<std::string>(), TakeRuns());
        EXPECT_EQ(uiChildren, m_pkRoot->GetNumberOfChildren());
        // After a failed load the command must not keep a pointer to a dialog that was never
        // attached.
        EXPECT_EQ(nullptr, static_cast<CGUILoadDialogCmd*>(spLoad.Get())->GetLoadedDialog());
        // Stops here if the page is gone, since the click that follows would prove nothing.
        ASSERT_NE(nullptr, Find(20));
        Click(110, 110);
        Pass();
        const Lines_t kRuns = TakeRuns();
        // Exactly one click is expected: none would mean a dead page, and two a click handled
        // twice or left over from the round before.
        EXPECT_EQ(1, std::count(kRuns.begin(), kRuns.end(), "old page clicked"));
    }
}

TEST_F(LoadDialogTest, WithoutAFileNameTheLastDialogIsAttachedAgainWhileItLives)
{
    // The plain pointer gives access to the load command's own methods. The smart pointer below
    // owns the command, so this one is valid only as long as that lives.
    CGUILoadDialogCmd* pkCommand = new CGUILoadDialogCmd(Zt_String("panel"), OID(0), OID(0));
    CmdPtr spCommand(pkCommand);
    Run(spCommand);
    CGUIObject* pkDialog = Find(100);
    ASSERT_NE(nullptr, pkDialog);

    // The same command, read again without a file name and with the container as parent.
    auto kReadAs = [&](int iParent)
    {
        // Serves only to write a block with an empty file name and the wanted parent. Reading it
        // into the existing command changes its settings but keeps the dialog it remembers.
        CGUILoadDialogCmd kTemplate(Zt_String(), OID(iParent), OID(0));
        dyntest::ReadBlockInto(*pkCommand, streamtest::WriteXMLBlock(kTemplate), "CommandClassID");
        // Writing the block took the factories away again, so a new one is registered before the
        // next run.
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    };
    kReadAs(10);
    EXPECT_EQ(Lines_t(), Run(spCommand));
    EXPECT_EQ(m_pkContainer, pkDialog->GetParent());
    // Still the very same object: it was moved from the root to the container, not loaded a second
    // time.
    EXPECT_EQ(pkDialog, Find(100));

    // A parent that is the dialog or inside it is refused.
    for (int iParent : {100, 101})
    {
        kReadAs(iParent);
        const Lines_t kLog = Run(spCommand);
        // Object 101 is no composite, so the command first logs that it uses the parent instead,
        // which is the dialog 100 itself, and then refuses that. With 100 given directly only the
        // refusal is logged.
        ASSERT_EQ(iParent == 101 ? 2u : 1u, kLog.size()) << iParent;
        EXPECT_NE(std::string::npos, kLog.back().find("lies inside the dialog")) << iParent;
        // The refusal leaves the dialog where it was. Attaching it below itself would cut it off
        // from the root and close a ring of parents.
        EXPECT_EQ(m_pkContainer, pkDialog->GetParent()) << iParent;
    }

    // Deleted by other code: nothing is attached any more.
    delete pkDialog;
    // The command notices that the dialog was destroyed elsewhere and returns null, so the next
    // run does not touch freed memory.
    EXPECT_EQ(nullptr, pkCommand->GetLoadedDialog());
    kReadAs(0);
    EXPECT_EQ(Lines_t(), Run(spCommand));
    EXPECT_EQ(nullptr, Find(100));
}

TEST_F(LoadDialogTest, StreamsItsFileAndIDsBeforeTheBaseBlock)
{
    CGUILoadDialogCmd kCommand(Zt_String("panel"), OID(10), OID(12));
    // Adds one command, so that the base block has a count other than 0 and the nested command
    // goes through the round trip as well.
    kCommand.AddAdditionalCmd(CmdPtr(new CGUIQuitCmd()), false);
    const std::string kBlock = streamtest::WriteXMLBlock(kCommand);
    // The version element appears twice: the command's own fields come first, then the block of
    // the base class starts with its own version and the count of additional commands.
    EXPECT_EQ(0u, kBlock.find(classid::Head("GUILoadDialogCommand",
                                            classid::Command(CGUILoadDialogCmd::COMMAND_CLASS_ID), 1) +
                              "<DialogFileName>panel</DialogFileName>\n"
                              "<ParentObjectID>10</ParentObjectID>\n<DeleteObjectID>12</DeleteObjectID>\n"
                              "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>1</AdditionalCmdCount>"))
        << kBlock;
    m_pkReader.reset();
    CmdPtr spRead = LoadCommandXML(kBlock);
    CGUILoadDialogCmd* pkRead = dynamic_cast<CGUILoadDialogCmd*>(spRead.Get());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(Zt_String("panel"), pkRead->GetDialogFileName());
    EXPECT_EQ(OID(10), pkRead->GetParentObjectID());
    EXPECT_EQ(OID(12), pkRead->GetDeleteObjectID());
    EXPECT_EQ(1u, pkRead->GetNOFAdditionalCmds());
    // Writing the command again compares everything at once, including the additional command that
    // the single checks above only count.
    EXPECT_EQ(kBlock, streamtest::WriteXMLBlock(*pkRead));
}

namespace
{
class DelayTest : public DynamicsTest
{
};
} // namespace

TEST_F(DelayTest, DelaysItsAdditionalCommandsEachTimeItIsQueued)
{
    CGUIDelayCmd* pkDelay = new CGUIDelayCmd(500);
    CmdPtr spDelay(pkDelay);
    EXPECT_EQ(Zt_String("GUIDelayCmd"), pkDelay->GetStreamName());
    // The wait is set by the constructor, before the command is ever queued.
    EXPECT_EQ(500u, pkDelay->GetTimeUntilNextExecution());
    spDelay->AddAdditionalCmd(Cmd("after"), false);
    // The second round shows that the wait is not used up by the first: the same command delays
    // again when it is queued again.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        Registry().GetCommandHandler().Execute(spDelay);
        unsigned int uiWaited = 0;
        // TakeRuns is called before each step and takes out the entry that ends the loop. The
        // limit of 1000 ms keeps a command that never runs from hanging the test.
        while (TakeRuns().empty() && uiWaited < 1000)
        {
            Pass(50);
            uiWaited += 50;
            // Until 450 ms have passed nothing may have run. At 500 the command may run, so this
            // check leaves that step out.
            if (uiWaited < 500)
            {
                EXPECT_EQ(Lines_t(), Events()) << uiWaited;
            }
        }
        // With steps of 50 ms the command can be seen at 500 or one step later, but not before its
        // duration is over.
        EXPECT_GE(uiWaited, 500u) << iRound;
        EXPECT_LE(uiWaited, 550u) << iRound;
        EXPECT_EQ(500u, pkDelay->GetTimeUntilNextExecution());
        // One more pass shows that the additional command ran once and was not left in the queue.
        Pass(50);
        EXPECT_EQ(Lines_t(), TakeRuns());
    }
}

TEST_F(DelayTest, AsAnAdditionalCommandOrWithZeroItDelaysNothing)
{
    CmdPtr spFirst = Cmd("first");
    CmdPtr spDelay(new CGUIDelayCmd(500));
    spDelay->AddAdditionalCmd(Cmd("after"), false);
    // The delay hangs below another command instead of standing in the queue itself. Its 500 ms
    // are then not waited for: a single pass runs both "first" and "after".
    spFirst->AddAdditionalCmd(spDelay, false);
    Registry().GetCommandHandler().Execute(spFirst);
    Pass();
    EXPECT_EQ(Lines_t({"first", "after"}), TakeRuns());

    // With a duration of 0 the additional command runs in the very pass that takes the delay from
    // the queue.
    CmdPtr spZero(new CGUIDelayCmd(0));
    spZero->AddAdditionalCmd(Cmd("now"), false);
    Registry().GetCommandHandler().Execute(spZero);
    Pass();
    EXPECT_EQ(Lines_t({"now"}), TakeRuns());
}

TEST_F(DelayTest, ReadingSetsTheDurationAndTheWait)
{
    CGUIDelayCmd kWritten(300);
    const std::string kBlock = streamtest::WriteXMLBlock(kWritten);
    EXPECT_EQ(0u,
              kBlock.find(classid::Head("GUIDelayCmd", classid::Command(CGUIDelayCmd::COMMAND_CLASS_ID), 1) +
                          "<Duration>300</Duration>\n<ClassVersion>1</ClassVersion>"))
        << kBlock;
    CmdPtr spRead = LoadCommandXML(kBlock);
    CGUIDelayCmd* pkRead = dynamic_cast<CGUIDelayCmd*>(spRead.Get());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(300u, pkRead->GetDuration());
    // Reading must set the wait as well as the duration. If only the duration were read, a loaded
    // command would run its additional commands at once.
    EXPECT_EQ(300u, pkRead->GetTimeUntilNextExecution());
    EXPECT_TRUE(pkRead->IsFinished());
    EXPECT_EQ(0u, pkRead->GetPriority());
}

namespace
{
// Records what the sound command asks of the sound service.
class CRecordingSndWrap : public CSndWrap
{
public:
    unsigned char GetVolume() override { return 0; }
    bool PauseSnd(const SoundResource_t&) override { return true; }
    bool PlaySnd(const SoundResource_t& eSound, unsigned int uiFlags) override
    {
        // The entry holds the sound ID and the flags, for example "play 5 2" for sound 5 with
        // flags 2.
        objtest::Record("play " + std::to_string(eSound) + " " + std::to_string(uiFlags));
        return true;
    }
    bool ResumeSnd(const SoundResource_t&) override { return true; }
    bool SetVolume(unsigned char) override { return true; }
    bool StopSnd(const SoundResource_t&) override { return true; }
    // The number of sounds only grows: after 8, a call with 3 leaves 8.
    bool SetNOFSounds(unsigned int uiCount) override
    {
        if (uiCount > static_cast<unsigned int>(m_iNOFSounds))
        {
            m_iNOFSounds = static_cast<int>(uiCount);
        }
        return true;
    }
    // Nothing is really loaded. Only the ID is recorded, so the tests can count loads and see
    // their order relative to playing.
    void LoadSnd(const Zt_String&, const SoundResource_t& eSound, unsigned int) override
    {
        objtest::Record("load " + std::to_string(eSound));
    }
    void UnloadSnd(const SoundResource_t& eSound) override
    {
        objtest::Record("unload " + std::to_string(eSound));
    }
};

class SoundCmdTest : public DynamicsTest
{
protected:
    void SetUp() override
    {
        DynamicsTest::SetUp();
        // Has to be in place before the first sound command runs, so that its calls end up in the
        // record.
        Registry().SetSndWrap(new CRecordingSndWrap());
        Resources().DynamicSoundsMustExist(false);
    }
    // The resource manager is deleted before the sound service, which it may still need to unload
    // its sounds.
    void TearDown() override
    {
        DynamicsTest::TearDown();
        Registry().DeleteResourceManager();
        Registry().DeleteSndWrap();
    }
    static CGUIResourceManager& Resources() { return Registry().GetResourceManager(); }
};
} // namespace

// Built on any thread, a command touches no resource until its first run on the GUI thread.
TEST_F(SoundCmdTest, HoldsOneRequestOfItsSoundFromItsFirstRunAndPlaysItWithoutWaiting)
{
    // Declared outside the block, so that the request count can still be asked for after the
    // commands in it are gone.
    SoundResource_t eID = static_cast<SoundResource_t>(0);
    {
        CGUIPlaybackSoundCmd* pkByPath = new CGUIPlaybackSoundCmd(Zt_String("beep.wav"));
        CmdPtr spByPath(pkByPath);
        EXPECT_EQ(Zt_String("GUIPlaybackSoundCommand"), pkByPath->GetStreamName());
        // The path alone gives no ID yet. It stays 0, and nothing is recorded, until the command
        // has run.
        EXPECT_EQ(0, static_cast<int>(pkByPath->GetSoundID()));
        EXPECT_EQ(Lines_t(), TakeRuns());

        Registry().GetCommandHandler().Execute(spByPath);
        Pass();
        eID = pkByPath->GetSoundID();
        ASSERT_NE(0, static_cast<int>(eID));
        EXPECT_EQ(1u, Resources().GetSoundRequestCount(eID));
        const Lines_t kFirst = TakeRuns();
        // Loaded, then played.
        ASSERT_LE(2u, kFirst.size());
        // Counts from the end because other entries may come before these two. The size check
        // above keeps the subtraction from going below 0.
        EXPECT_EQ("load " + std::to_string(eID), kFirst[kFirst.size() - 2]);
        EXPECT_EQ("play " + std::to_string(eID) + " 2", kFirst.back());
        Registry().GetCommandHandler().Execute(spByPath);
        Pass();
        // The second run plays without loading, and the count stays at 1: the request made in the
        // first run is kept and used again.
        EXPECT_EQ(Lines_t({"play " + std::to_string(eID) + " 2"}), TakeRuns());
        EXPECT_EQ(1u, Resources().GetSoundRequestCount(eID));

        CmdPtr spByID(new CGUIPlaybackSoundCmd(eID));
        // Building a command from an existing ID requests nothing either. Its own request is added
        // by the run below, which takes the count from 1 to 2.
        EXPECT_EQ(1u, Resources().GetSoundRequestCount(eID));
        Registry().GetCommandHandler().Execute(spByID);
        Pass();
        EXPECT_EQ(2u, Resources().GetSoundRequestCount(eID));

        // Read from a stream: the old request goes back, the new ID is requested once.
        const std::string kBlock = streamtest::WriteXMLBlock(*spByID);
        EXPECT_EQ(0u, kBlock.find("<GUIPlaybackSoundCommand>\n" +
                                  classid::Command(CGUIPlaybackSoundCmd::COMMAND_CLASS_ID) +
                                  "<ClassVersion>1</ClassVersion>\n<SoundID>" + std::to_string(eID) +
                                  "</SoundID>\n<ClassVersion>1</ClassVersion>"))
            << kBlock;
        CmdPtr spRead = LoadCommandXML(kBlock);
        ASSERT_NE(nullptr, dynamic_cast<CGUIPlaybackSoundCmd*>(spRead.Get()));
        // Reading requests the sound at once, without waiting for a run, so the third command
        // already counts here.
        EXPECT_EQ(3u, Resources().GetSoundRequestCount(eID));
        dyntest::ReadBlockInto(*spRead, kBlock, "CommandClassID");
        // Reading the same ID into the same command gives one request back and takes one, so the
        // count stays at 3. Without giving back it would be 4.
        EXPECT_EQ(3u, Resources().GetSoundRequestCount(eID));
        // Run after reading, it holds still one request.
        Registry().GetCommandHandler().Execute(spRead);
        Pass();
        EXPECT_EQ(3u, Resources().GetSoundRequestCount(eID));

        // Let go last on another thread, a command gives its request back on the GUI thread.
        std::thread([&spByID] { spByID = CmdPtr(); }).join();
        // Still 3, since the other thread may not touch the resources itself. The pass below does
        // the work and brings the count to 2, for spByPath and spRead.
        EXPECT_EQ(3u, Resources().GetSoundRequestCount(eID));
        Pass();
        EXPECT_EQ(2u, Resources().GetSoundRequestCount(eID));
    }
    // Every command gave its request back.
    EXPECT_EQ(0u, Resources().GetSoundRequestCount(eID));

    // A default command holds nothing and gives nothing back.
    streamtest::CLogCapture kLog;
    {
        // With ID 0 there is no request to return, and trying to return one would show up as a
        // line in the log.
        CGUIPlaybackSoundCmd kDefault;
        EXPECT_EQ(0, static_cast<int>(kDefault.GetSoundID()));
    }
    EXPECT_EQ(Lines_t(), kLog.m_kLines);
}

namespace
{
class CallAPITest : public DynamicsTest
{
};
} // namespace

TEST_F(CallAPITest, HandsBothStringsToTheRootAndStreamsThem)
{
    CmdPtr spCall(new CGUICallAPICmd(Zt_String("Open"), Zt_String("file 1")));
    Registry().GetCommandHandler().Execute(spCall);
    Pass();
    // The spy root records the word api, then the name and the parameter, separated by spaces.
    EXPECT_EQ(Lines_t({"api Open file 1"}), TakeRuns());

    const std::string kBlock = streamtest::WriteXMLBlock(*spCall);
    EXPECT_EQ(0u, kBlock.find(
                      classid::Head("GUICallAPICmd", classid::Command(CGUICallAPICmd::COMMAND_CLASS_ID), 1) +
                      "<ApplicationAPI>Open</ApplicationAPI>\n<Parameter>file 1</Parameter>\n"))
        << kBlock;
    CmdPtr spRead = LoadCommandXML(kBlock);
    ASSERT_NE(nullptr, dynamic_cast<CGUICallAPICmd*>(spRead.Get()));
    EXPECT_EQ(kBlock, streamtest::WriteXMLBlock(*spRead));
    // The stored ID 10002 is the same command.
    std::string kOldID = kBlock;
    // Replaces the first "-11" in the block, the number under which the class ID is written now.
    // The rest of the text stays the same, so the older ID alone decides which command is created.
    kOldID.replace(kOldID.find("-11"), 3, "10002");
    CmdPtr spOld = LoadCommandXML(kOldID);
    ASSERT_NE(nullptr, dynamic_cast<CGUICallAPICmd*>(spOld.Get()));
    Registry().GetCommandHandler().Execute(spOld);
    Pass();
    EXPECT_EQ(Lines_t({"api Open file 1"}), TakeRuns());

    // The framework's own root does nothing with it.
    delete m_pkRoot;
    // This root, unlike the one before, does not record API calls. The command must run through
    // without an effect and without failing.
    m_pkRoot = new objtest::CSpyRoot();
    Registry().GetCommandHandler().Execute(spRead);
    Pass();
    EXPECT_EQ(Lines_t(), TakeRuns());
}
