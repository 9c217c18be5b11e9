/*
 * Runs page-change commands through the command queue and checks where the objects end up in the
 * tree, what is logged and whether input is held. The fixture lays out objects by ID and registers
 * a dialog in memory; a test builds a command, Run queues it, makes one pass and hands back the
 * log, and RunTransitions ticks the timer until the shared list of objects in transitions is
 * empty. Later tests hand a command their own push to see who frees it, block a change with a
 * second transition, and stream the command as XML. Registry, resources and that list are shared
 * state, so tests undo what they add.
 */
#include "dynamics/TransitionTestSupport.h"

#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/transitions/CGUITransitionPush.h"
#include "resources/CGUIResourceFileHandler.h"
#include "support/ClassIDLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

using namespace transtest;
using dyntest::CmdPtr;
using dyntest::Lines_t;
using dyntest::OID;

namespace
{
// Start of both messages about a missing destination. NoDestinationLogsAndDoesNothing also
// searches for it, to prove that a failed file load does not report this error as well.
const std::string ckNoDestination = "ERROR: CGUITransitionCmd::Do: Destination object not found. Aborting";
// Made in code, the line says why, as for a page's.
const std::string ckNoneGiven =
    ckNoDestination + ": it has neither a destination object ID nor a DestDialogFileName.\n";
std::string NoObjectWithID(int iID)
{
    return ckNoDestination + ": no object that a page change can move has ID " + std::to_string(iID) + ".\n";
}

// Beside the source (1) and destination (2) of the transition fixture: a panel (5)
// holding a page (6) and a second object (7), and "page.xml" in the resource files:
// a composite 100 holding object 101.
class TransitionCmdTest : public TransitionTest
{
protected:
    void SetUp() override
    {
        TransitionTest::SetUp();
        m_pkPanel = new CGUICompositeObject(m_pkRoot, 0, 0, 400, 300, OID(5));
        m_pkPage = new CGUIObject(m_pkPanel, 10, 20, 100, 50, OID(6));
        new CGUIObject(m_pkPanel, 0, 0, 10, 10, OID(7));
        // The lookup mode belongs to the shared resource file handler, so the old value is kept
        // for TearDown to restore.
        m_uiSavedLookupMode = Files().m_uiLookupMode;
        Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        // This composite is only a model for the XML text. It goes away at the end of SetUp, so
        // object 100 is not in the tree until a command loads page.xml.
        CGUICompositeObject kPage(nullptr, 0, 0, 50, 50, OID(100));
        new CGUIObject(&kPage, 0, 0, 10, 10, OID(101));
        m_kPageFile = facttest::WriteDialogXML(kPage);
        ASSERT_TRUE(Files().AddMemoryResource(Zt_String("page.xml"),
                                              static_cast<unsigned int>(m_kPageFile.size()),
                                              reinterpret_cast<unsigned char*>(&m_kPageFile[0])));
        dyntest::Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        // Has to last through the test, because commands load their dialogs during Run.
        // StreamsVersionTwoAndReadsVersionOne drops it early, before it loads commands itself.
        m_pkReader.reset(new CGUIStreamReaderXML());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the reader goes first, then the resource and the lookup mode,
        // and the base fixture with the tree last.
        m_pkReader.reset();
        Files().RemoveMemoryResource(Zt_String("page.xml"));
        Files().m_uiLookupMode = m_uiSavedLookupMode;
        TransitionTest::TearDown();
    }

    static CGUIResourceFileHandler& Files() { return dyntest::Registry().GetResourceFileHandler(); }

    // Queues the command, runs the queue once and returns the lines logged meanwhile.
    static Lines_t Run(const CmdPtr& spCommand)
    {
        // The capture starts before the command is queued, so lines logged by Execute count as
        // well as those logged by the pass.
        streamtest::CLogCapture kLog;
        dyntest::Registry().GetCommandHandler().Execute(spCommand);
        Pass();
        return kLog.m_kLines;
    }
    // Runs the timer until no transition holds an object any more.
    static void RunTransitions()
    {
        // The bound turns a transition that never ends into failed checks instead of a hang. 1000
        // steps of 16 give 16000, well above 2000, the longest time set in this file.
        for (int i = 0; i < 1000 && CGUITransitionBase::ms_kUsedTransObjList.GetQuantity() != 0; ++i)
        {
            Tick(16);
        }
    }
    // The search includes the root itself, as the test that gives the root ID 50 asserts. An ID
    // that is not in the tree gives null, which is how the tests see that a source was deleted.
    CGUIObject* Find(int iID) const { return m_pkRoot->GetObjectByID(OID(iID), false); }

    CGUICompositeObject* m_pkPanel = nullptr;
    // Plain pointer that does not follow deletion: once a transition has removed page 6 it
    // dangles. Tests therefore ask Find(6) after such a change and use this pointer only while the
    // page lives.
    CGUIObject* m_pkPage = nullptr;
    unsigned int m_uiSavedLookupMode = 0;
    // Holds the bytes whose address is given to AddMemoryResource, so it must not be changed or
    // freed before TearDown removes the resource. Tests that need a damaged page edit a copy.
    std::string m_kPageFile;
    std::unique_ptr<CGUIStreamReaderXML> m_pkReader;
};
} // namespace

TEST_F(TransitionCmdTest, DefaultsAndTheFactory)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUICommand> pkCommand(
        kFactory.CreateCommand(static_cast<CommandClassID_t>(CGUITransitionCmd::COMMAND_CLASS_ID)));
    ASSERT_NE(nullptr, pkCommand);
    // typeid applied to a dereferenced polymorphic object gives its dynamic type, so the
    // comparison demands exactly this class and would fail for a derived one.
    const auto& rkDynamic = *pkCommand;
    ASSERT_EQ(typeid(CGUITransitionCmd), typeid(rkDynamic));
    const CGUITransitionCmd& rkCommand = static_cast<const CGUITransitionCmd&>(*pkCommand);
    EXPECT_EQ(Zt_String("GUITransitionCmd"), rkCommand.GetStreamName());
    EXPECT_EQ(0, rkCommand.GetTransitionType());
    EXPECT_EQ(CGUIEasing::EASING_LINEAR, rkCommand.GetEasing());
    EXPECT_EQ(1000u, rkCommand.GetTransitionTime());
    EXPECT_EQ(OID(0), rkCommand.GetSourceObjectID());
    EXPECT_EQ(OID(0), rkCommand.GetDestinationObjectID());
    EXPECT_TRUE(rkCommand.GetDestinationFileName().IsEmpty());

    // The type of the third argument picks the constructor: a string fills the destination file
    // name, an object ID fills the destination ID, and the other one keeps its empty default.
    CGUITransitionCmd kTimed(7, OID(1), Zt_String("page.xml"), 300u);
    EXPECT_EQ(7, kTimed.GetTransitionType());
    EXPECT_EQ(300u, kTimed.GetTransitionTime());
    EXPECT_EQ(Zt_String("page.xml"), kTimed.GetDestinationFileName());
    CGUITransitionCmd kByID(3, OID(1), OID(2), 250u);
    EXPECT_EQ(OID(2), kByID.GetDestinationObjectID());
    EXPECT_EQ(250u, kByID.GetTransitionTime());
    EXPECT_TRUE(kByID.GetDestinationFileName().IsEmpty());
}

TEST_F(TransitionCmdTest, NoDestinationLogsAndDoesNothing)
{
    EXPECT_EQ(Lines_t{ckNoneGiven}, Run(CmdPtr(new CGUITransitionCmd())));
    EXPECT_EQ(Lines_t{NoObjectWithID(99)}, Run(CmdPtr(new CGUITransitionCmd(0, OID(1), OID(99)))));
    // The root cannot be the destination either.
    EXPECT_EQ(Lines_t{ckNoneGiven}, Run(CmdPtr(new CGUITransitionCmd(0, OID(1), OID(0)))));
    EXPECT_FALSE(InputDisabled());
    EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
    // A file that cannot be opened: the loader's own message, the ID is not tried.
    CmdPtr spMissing(new CGUITransitionCmd(0, OID(1), Zt_String("missing.xml")));
    static_cast<CGUITransitionCmd*>(spMissing.Get())->SetDestinationObjectID(OID(2));
    const Lines_t kLines = Run(spMissing);
    // Without this check an empty log would pass, since the loop below would then test nothing.
    EXPECT_FALSE(kLines.empty());
    for (const std::string& rkLine : kLines)
    {
        EXPECT_EQ(std::string::npos, rkLine.find(ckNoDestination)) << rkLine;
    }
    EXPECT_EQ(m_pkRoot, m_pkDestination->GetParent());
    EXPECT_FALSE(InputDisabled());
}

TEST_F(TransitionCmdTest, APageRefusedByItsLoaderIsOneLine)
{
    std::string kTypo = m_kPageFile;
    // Both tags are misspelt alike, so the XML stays well formed and only the element name is
    // unknown. The counts 7 and 8 are the lengths of the two tags, and only the first of each is
    // replaced.
    kTypo.replace(kTypo.find("<Width>"), 7, "<Widht>");
    kTypo.replace(kTypo.find("</Width>"), 8, "</Widht>");
    ASSERT_TRUE(Files().AddMemoryResource(Zt_String("typo.xml"), static_cast<unsigned int>(kTypo.size()),
                                          reinterpret_cast<unsigned char*>(&kTypo[0])));
    const Lines_t kLines = Run(CmdPtr(new CGUITransitionCmd(4, OID(1), Zt_String("typo.xml"))));
    // Removed before the first ASSERT, which could leave the test early while the handler still
    // knew the address of the local kTypo.
    Files().RemoveMemoryResource(Zt_String("typo.xml"));
    ASSERT_EQ(1u, kLines.size());
    EXPECT_NE(std::string::npos, kLines[0].find("typo.xml")) << kLines[0];
    EXPECT_EQ(m_pkSource, Find(1));
    EXPECT_FALSE(InputDisabled());
}

// However its file fails, a page that cannot be made changes nothing, also when the command names an
// object besides the file: no transition starts, what was to follow does not run, and the page shown
// stays and answers a click.
TEST_F(TransitionCmdTest, APageThatCannotBeMadeLeavesTheShownPageWorking)
{
    // The page shown has ID 20 and its corner at 100,100, so the click at 110,110 further down
    // lands inside it.
    dyntest::ClickablePage(m_pkRoot, 100, 100, 20, "old page");
    m_pkRoot->UpdateInvalidation();
    std::vector<dyntest::BrokenPage_t> kPages = dyntest::BrokenPages(m_kPageFile);
    // Empty content marks the case in which no resource is registered under broken.xml, so the
    // load fails for lack of a file rather than because of what is in it.
    kPages.push_back({"a missing file", std::string()});
    for (const dyntest::BrokenPage_t& rkPage : kPages)
    {
        // Guards the test data: a variant equal to the good page would load, and the case would no
        // longer be about a failure.
        ASSERT_TRUE(rkPage.m_kContent.empty() || rkPage.m_kContent != m_kPageFile);
        // The resource call wants a non-const pointer and rkPage is const, hence the copy. It
        // lives until the resource is removed at the end of this round.
        std::string kContent = rkPage.m_kContent;
        if (!kContent.empty())
        {
            ASSERT_TRUE(Files().AddMemoryResource(Zt_String("broken.xml"),
                                                  static_cast<unsigned int>(kContent.size()),
                                                  reinterpret_cast<unsigned char*>(&kContent[0])));
        }
        for (bool bWithObject : {false, true})
        {
            SCOPED_TRACE(std::string(rkPage.m_pcWhat) + (bWithObject ? ", with an object" : ""));
            CGUITransitionCmd* pkCommand = new CGUITransitionCmd(0, OID(20), Zt_String("broken.xml"));
            CmdPtr spCommand(pkCommand);
            if (bWithObject)
            {
                pkCommand->SetDestinationObjectID(OID(2));
            }
            spCommand->AddAdditionalCmd(dyntest::Cmd("after"), false);
            const unsigned int uiChildren = m_pkRoot->GetNumberOfChildren();
            // Throws away runs recorded earlier, so the check after Run sees only what this
            // command set off.
            TakeRuns();
            const Lines_t kLines = Run(spCommand);
            ASSERT_FALSE(kLines.empty());
            EXPECT_NE(std::string::npos, kLines.front().find("broken.xml")) << kLines.front();
            EXPECT_EQ(std::vector<std::string>(), TakeRuns());
            EXPECT_FALSE(InputDisabled());
            // Returns at once when nothing started. Had a transition started by mistake, it would
            // be played to its end here, and the child count or the search for page 20 would show
            // the damage.
            RunTransitions();
            EXPECT_EQ(uiChildren, m_pkRoot->GetNumberOfChildren());
            ASSERT_NE(nullptr, Find(20));
            dyntest::Click(110, 110);
            Pass();
            EXPECT_EQ(std::vector<std::string>{"old page clicked"}, TakeRuns());
        }
        Files().RemoveMemoryResource(Zt_String("broken.xml"));
    }
}

TEST_F(TransitionCmdTest, ReplacesTheSourceAndDeletesItAtTheEnd)
{
    // Becomes null when the object is deleted, so it can be asked after the transition, when
    // m_pkSource itself no longer may be used.
    CSafeGUIObjectPtr kSource(m_pkSource);
    EXPECT_EQ(Lines_t(), Run(CmdPtr(new CGUITransitionCmd(5, OID(1), OID(2), 160u))));
    EXPECT_TRUE(InputDisabled());
    RunTransitions();
    EXPECT_EQ(nullptr, kSource.Get());
    // Pushed in along x onto the source's place.
    EXPECT_EQ("50,400 200x100", objtest::Geometry(*m_pkDestination));
    EXPECT_FALSE(m_pkDestination->IsInvisible());
    EXPECT_FALSE(InputDisabled());
}

TEST_F(TransitionCmdTest, LoadedDialogBecomesTheSourcesSiblingJustAboveIt)
{
    EXPECT_EQ(Lines_t(), Run(CmdPtr(new CGUITransitionCmd(4, OID(6), Zt_String("page.xml"), 100u))));
    CGUIObject* pkLoaded = Find(100);
    ASSERT_NE(nullptr, pkLoaded);
    EXPECT_EQ(m_pkPanel, pkLoaded->GetParent());
    // The panel held 6 and 7 in this order. The loaded dialog goes in between, giving 6, 100, 7;
    // when the transition ends and 6 is deleted, 100 and 7 remain, hence the count of 2 below.
    EXPECT_EQ(m_pkPage, m_pkPanel->GetChildInDrawOrder(0));
    EXPECT_EQ(pkLoaded, m_pkPanel->GetChildInDrawOrder(1));
    RunTransitions();
    EXPECT_EQ(nullptr, Find(6));
    EXPECT_EQ(2u, m_pkPanel->GetNumberOfChildren());
}

TEST_F(TransitionCmdTest, WithoutSourceTheDestinationGoesOnTopOfTheRoot)
{
    // Unknown, 0 and the root itself all count as no source; nothing is deleted.
    m_pkRoot->SetObjectID(OID(50));
    ASSERT_EQ(m_pkRoot, Find(50));
    for (int iSource : {99, 0, 50})
    {
        // The previous round left the destination under the root. Starting from the panel again
        // makes the parent check below prove a real move each time.
        m_pkDestination->SetParent(m_pkPanel);
        m_pkDestination->SetInvisible(false);
        EXPECT_EQ(Lines_t(), Run(CmdPtr(new CGUITransitionCmd(15, OID(iSource), OID(2), 50u)))) << iSource;
        EXPECT_EQ(m_pkRoot, m_pkDestination->GetParent());
        // The last index in draw order is the topmost child.
        EXPECT_EQ(m_pkDestination, m_pkRoot->GetChildInDrawOrder(m_pkRoot->GetNumberOfChildren() - 1));
        RunTransitions();
        // Entered from the left onto (0, 0) by the root's width.
        EXPECT_EQ("0,0 200x100", objtest::Geometry(*m_pkDestination)) << iSource;
        EXPECT_EQ(m_pkSource, Find(1));
    }
}

TEST_F(TransitionCmdTest, TheTreeStaysATree)
{
    // The root cannot be moved under anything: as a destination it is not found.
    m_pkRoot->SetObjectID(OID(50));
    EXPECT_EQ(Lines_t{NoObjectWithID(50)}, Run(CmdPtr(new CGUITransitionCmd(4, OID(1), OID(50)))));
    // A destination holding the source is never hung below itself.
    EXPECT_EQ(Lines_t(), Run(CmdPtr(new CGUITransitionCmd(4, OID(6), OID(5), 50u))));
    // The panel keeps its parent although its own child 6 is the source. At the end only that
    // child is deleted, and the panel that held it survives.
    EXPECT_EQ(m_pkRoot, m_pkPanel->GetParent());
    RunTransitions();
    EXPECT_EQ(nullptr, Find(6));
    EXPECT_EQ(m_pkPanel, Find(5));
}

TEST_F(TransitionCmdTest, TypesPickTheirKind)
{
    // 13: a cross-fade with the objects' own alpha and no planes.
    Run(CmdPtr(new CGUITransitionCmd(13, OID(1), OID(2))));
    // Checked after a single pass: the fade begins with the destination fully transparent and has
    // brought it to 255 when it ends.
    EXPECT_EQ(0, m_pkDestination->GetAlpha());
    EXPECT_TRUE(HasNoPlane(*m_pkSource));
    RunTransitions();
    EXPECT_EQ(255, m_pkDestination->GetAlpha());
    EXPECT_EQ(nullptr, Find(1));

    // 12: the dissolve, whatever the easing.
    CmdPtr spDissolve(new CGUITransitionCmd(12, OID(7), OID(2)));
    static_cast<CGUITransitionCmd*>(spDissolve.Get())->SetEasing(CGUIEasing::EASING_NONE);
    Run(spDissolve);
    // While the dissolve runs, the destination is parked at a huge x position. After the run it
    // must have an ordinary position again, so a dissolve that ended without restoring it would
    // fail the check on 300.
    EXPECT_EQ(3.4028235e38f, m_pkDestination->GetRelXPos());
    RunTransitions();
    EXPECT_FLOAT_EQ(300.0f, m_pkDestination->GetRelXPos());
    EXPECT_EQ(nullptr, Find(7));

    // 0: planes for both.
    m_pkSource = new CGUIObject(m_pkRoot, 0, 0, 20, 20, OID(1));
    Run(CmdPtr(new CGUITransitionCmd(0, OID(1), OID(2))));
    EXPECT_TRUE(HasPlane(*m_pkSource));
    EXPECT_TRUE(HasPlane(*m_pkDestination));
    RunTransitions();
}

TEST_F(TransitionCmdTest, AboveTheTableOnlyAHandedInTransitionRuns)
{
    // Without one, 23 and -1 change the page at once: the destination takes the source's
    // place, the source goes, and input is never held.
    for (int iType : {23, -1})
    {
        // Each change deletes its source, so every round needs a new object 11. The destination is
        // moved back to the root for the same reason: the round before left it in the panel.
        new CGUIObject(m_pkPanel, 0, 0, 20, 20, OID(11));
        m_pkDestination->SetParent(m_pkRoot);
        EXPECT_EQ(Lines_t(), Run(CmdPtr(new CGUITransitionCmd(iType, OID(11), OID(2)))));
        EXPECT_EQ(m_pkPanel, m_pkDestination->GetParent()) << iType;
        EXPECT_EQ(nullptr, Find(11)) << iType;
        EXPECT_FALSE(InputDisabled());
        EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
    }

    // A local that must not delete itself, hence the false at the end. It is declared before the
    // command and so outlives spCommand in this scope.
    CGUITransitionPush kPush(100, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_LINEAR, false);
    CmdPtr spCommand(new CGUITransitionCmd(&kPush, OID(6), Zt_String("page.xml")));
    // Type 23 selects no built-in transition, so the push handed to the constructor stays in
    // force. A built-in type would replace it, as the cases with type 4 in the next test show.
    static_cast<CGUITransitionCmd*>(spCommand.Get())->SetTransitionType(23);
    Run(spCommand);
    EXPECT_TRUE(kPush.IsActive());
    EXPECT_EQ(m_pkPage, kPush.GetSource());
    RunTransitions();
    EXPECT_EQ(nullptr, Find(6));

    // A handed-in transition that its owner has deleted is never started.
    CGUITransitionPush* pkGone =
        new CGUITransitionPush(100, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_LINEAR, false);
    CmdPtr spStale(new CGUITransitionCmd(pkGone, OID(1), Zt_String()));
    CGUITransitionCmd* pkStale = static_cast<CGUITransitionCmd*>(spStale.Get());
    pkStale->SetTransitionType(30);
    pkStale->SetDestinationObjectID(OID(2));
    // Deleted after the command has taken the pointer and before it runs, so the command is left
    // with a stale address. No line is logged for this, unlike for a self-deleting transition that
    // has already run.
    delete pkGone;
    EXPECT_EQ(Lines_t(), Run(spStale));
    EXPECT_FALSE(InputDisabled());
    EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
}

namespace
{
// A push that counts the pushes alive.
class CCountedPush : public CGUITransitionPush
{
public:
    CCountedPush(unsigned int uiTime, bool bDeleteSelf)
        : CGUITransitionPush(uiTime, PUSH_LEFT, CGUIEasing::EASING_LINEAR, bDeleteSelf)
    {
        ++ms_iLive;
    }
    // The destructor is virtual, so the count also drops when the push is deleted through a base
    // class pointer, be it by itself or by the command.
    ~CCountedPush() override { --ms_iLive; }
    static int ms_iLive;
};
int CCountedPush::ms_iLive = 0;
} // namespace

// The transition a command is made with is what runs, with its own time; the command frees a
// self-deleting one that it does not start, and leaves any other to its owner.
TEST_F(TransitionCmdTest, AHandedTransitionIsWhatRunsAndOneThatFreesItselfIsNeverLeftBehind)
{
    const std::string kSourceBusy = "ERROR: Transition source is already part of a transition. Transition is "
                                    "aborted (dialog 'page.xml' not loaded)\n";
    struct Case_t
    {
        const char* m_pcWhat;
        // Decides who frees the push. True: the push after its run, or the command if it never
        // starts it. False: the test, at the end of the case.
        bool m_bDeleteSelf;
        // -1: no type set after the construction.
        int m_iTypeSet;
        // Another transition holds page 6 before the command runs, so the change is refused.
        bool m_bSourceBusy;
        // False leaves the command unqueued, so that its destruction alone has to free the push.
        bool m_bRun;
        // The handed push runs the change.
        bool m_bStarted;
    };
    // A type of 23 still starts the handed push, while 4 lets a built-in transition make the
    // change. That is why m_bRun and m_bStarted differ in the two cases with type 4: the page
    // changes, but not by the handed push.
    const Case_t akCases[] = {
        {"self-deleting, started", true, -1, false, true, true},
        {"owned, started", false, -1, false, true, true},
        {"self-deleting, a type above the table set", true, 23, false, true, true},
        {"self-deleting, a built-in type set", true, 4, false, true, false},
        {"owned, a built-in type set", false, 4, false, true, false},
        {"self-deleting, refused", true, -1, true, true, false},
        {"owned, refused", false, -1, true, true, false},
        {"self-deleting, never run", true, -1, false, false, false},
    };
    // Each case makes its own page 6.
    delete m_pkPage;
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcWhat);
        new CGUIObject(m_pkPanel, 10, 20, 100, 50, OID(6));
        // 2000 differs from the command's default of 1000, so the time check below can tell the
        // push's own time from the default.
        CCountedPush* pkPush = new CCountedPush(2000, rkCase.m_bDeleteSelf);
        {
            // The inner block ends the command's life before the live pushes are counted. In the
            // case that never runs, this is the moment at which the push is freed.
            CmdPtr spCommand(new CGUITransitionCmd(pkPush, OID(6), Zt_String("page.xml")));
            if (rkCase.m_iTypeSet >= 0)
            {
                static_cast<CGUITransitionCmd*>(spCommand.Get())->SetTransitionType(rkCase.m_iTypeSet);
            }
            CGUITransitionPush kBusy(100, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_LINEAR, false);
            if (rkCase.m_bSourceBusy)
            {
                // Holds page 6 as a source, with no destination. kBusy is a local of this block,
                // and RunTransitions below brings it to its end before it goes out of scope.
                ASSERT_TRUE(kBusy.StartTransition(Find(6), nullptr, false));
            }
            if (rkCase.m_bRun)
            {
                EXPECT_EQ(rkCase.m_bSourceBusy ? Lines_t{kSourceBusy} : Lines_t(), Run(spCommand));
            }
            // The push may already have been freed, so IsLive has to come first: only when it says
            // yes does the right side touch the object.
            EXPECT_EQ(rkCase.m_bStarted, CGUITransitionBase::IsLive(pkPush) && pkPush->IsActive());
            if (rkCase.m_bStarted)
            {
                EXPECT_EQ(2000u, pkPush->GetTransitionTime());
                EXPECT_EQ(Find(100), pkPush->GetDestination());
            }
            RunTransitions();
            // Read again from the tree: null when the change deleted page 6, the page itself when
            // the change was refused or never ran. Deleting null is harmless, so the two deletes
            // below serve both outcomes.
            m_pkPage = Find(6);
            // The change ran (by the handed push or the built-in one) unless it was refused.
            EXPECT_EQ(rkCase.m_bRun && !rkCase.m_bSourceBusy, m_pkPage == nullptr);
            delete m_pkPage;
            delete Find(100);
        }
        // The command is gone: a self-deleting push is gone with its run or with the command.
        EXPECT_EQ(rkCase.m_bDeleteSelf ? 0 : 1, CCountedPush::ms_iLive);
        if (!rkCase.m_bDeleteSelf)
        {
            delete pkPush;
        }
        EXPECT_EQ(0, CCountedPush::ms_iLive);
    }
    // The last page 6 is gone, so the member must not keep its address.
    m_pkPage = nullptr;
}

// Made with a transition, the command reports the type and time of what runs. One that frees
// itself runs once: a second run changes the page at once and says so.
TEST_F(TransitionCmdTest, TheGettersAndASecondRunSayWhatAHandedTransitionDoes)
{
    CGUITransitionPush* pkPush =
        new CGUITransitionPush(300, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_LINEAR, true);
    CmdPtr spCommand(new CGUITransitionCmd(pkPush, OID(6), Zt_String("page.xml")));
    const CGUITransitionCmd& rkCommand = static_cast<const CGUITransitionCmd&>(*spCommand);
    // No type has been chosen while the handed transition decides, and the time is read from that
    // transition. Once it has run and freed itself, the reported time is 0, as checked after
    // RunTransitions.
    EXPECT_EQ(-1, rkCommand.GetTransitionType());
    EXPECT_EQ(300u, rkCommand.GetTransitionTime());
    EXPECT_EQ(Lines_t(), Run(spCommand));
    ASSERT_TRUE(pkPush->IsActive());
    EXPECT_EQ(300u, rkCommand.GetTransitionTime());
    RunTransitions();
    EXPECT_EQ(nullptr, Find(6));
    EXPECT_EQ(0u, rkCommand.GetTransitionTime());

    EXPECT_EQ(Lines_t{"ERROR: CGUITransitionCmd::Do: The transition the command was made with has run and is "
                      "gone (a transition that frees itself runs once): the page changes at once, without a "
                      "transition.\n"},
              Run(spCommand));
    // The first run deleted page 6, so the second one has no source and its page goes on top of
    // the root, at the last index.
    CGUIObject* pkSecond = m_pkRoot->GetChildInDrawOrder(m_pkRoot->GetNumberOfChildren() - 1);
    EXPECT_EQ(OID(100), pkSecond->GetObjectID());
    EXPECT_FALSE(InputDisabled());
    EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
    // A type set chooses again: the table's own, with the command's time.
    CGUITransitionCmd* pkCommand = static_cast<CGUITransitionCmd*>(spCommand.Get());
    pkCommand->SetTransitionType(4);
    EXPECT_EQ(4, pkCommand->GetTransitionType());
    // The constructor that takes a transition was given no time, so the default of 1000 shows
    // here, not the 300 of the push that is gone.
    EXPECT_EQ(1000u, pkCommand->GetTransitionTime());
    // Two runs loaded two pages with the same ID. Find returns one of them, and once that is
    // deleted the second call finds the other.
    delete Find(100);
    delete Find(100);
}

TEST_F(TransitionCmdTest, AChangeRefusedWhileAnotherRunsTouchesNothingAndNamesItsDestination)
{
    const std::string kSourceBusy =
        "ERROR: Transition source is already part of a transition. Transition is aborted ";
    const std::string kDestinationBusy =
        "ERROR: Transition destination is already part of a transition. Transition is aborted ";
    // Expected in the message only where the command has additional commands; the first and third
    // cases have none and their line ends without it.
    const std::string kNotFollowed = "; its additional commands do not run";
    struct Case_t
    {
        const char* m_pcWhat;
        // This and the next field are what the blocking transition holds during the case. The side
        // that is null stays free.
        CGUIObject* m_pkBusySource;
        CGUIObject* m_pkBusyDestination;
        CmdPtr m_spCommand;
        bool m_bFollowed;
        std::string m_kLine;
    };
    const Case_t akCases[] = {
        {"a dialog for a moving source", m_pkSource, nullptr,
         CmdPtr(new CGUITransitionCmd(8, OID(1), Zt_String("page.xml"))), false,
         kSourceBusy + "(dialog 'page.xml' not loaded)\n"},
        {"a followed dialog for a moving source", m_pkSource, nullptr,
         CmdPtr(new CGUITransitionCmd(8, OID(1), Zt_String("page.xml"))), true,
         kSourceBusy + "(dialog 'page.xml' not loaded" + kNotFollowed + ")\n"},
        {"a moving object for a moving source", m_pkSource, nullptr,
         CmdPtr(new CGUITransitionCmd(8, OID(1), OID(2))), false, kSourceBusy + "(object ID 2 not moved)\n"},
        {"a moving destination", nullptr, m_pkDestination, CmdPtr(new CGUITransitionCmd(8, OID(6), OID(2))),
         true, kDestinationBusy + "(object ID 2 not moved" + kNotFollowed + ")\n"},
        {"a moving source without a transition", m_pkSource, nullptr,
         CmdPtr(new CGUITransitionCmd(23, OID(1), Zt_String("page.xml"))), true,
         kSourceBusy + "(dialog 'page.xml' not loaded" + kNotFollowed + ")\n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUITransitionPush kBusy(100, CGUITransitionPush::PUSH_LEFT, CGUIEasing::EASING_LINEAR, false);
        // Starts before the command and is still running during its pass, which is what makes the
        // command refuse.
        ASSERT_TRUE(kBusy.StartTransition(rkCase.m_pkBusySource, rkCase.m_pkBusyDestination, false));
        // The sum over both parents notices an object added or deleted, but not one moved from the
        // root to the panel, since that leaves the sum equal. The parent check on the destination
        // covers that.
        const unsigned int uiObjects = m_pkRoot->GetNumberOfChildren() + m_pkPanel->GetNumberOfChildren();
        if (rkCase.m_bFollowed)
        {
            rkCase.m_spCommand->AddAdditionalCmd(dyntest::Cmd("after"), false);
        }
        TakeRuns();
        EXPECT_EQ(Lines_t{rkCase.m_kLine}, Run(rkCase.m_spCommand)) << rkCase.m_pcWhat;
        // What was to follow the change does not run without it.
        EXPECT_EQ(std::vector<std::string>(), TakeRuns()) << rkCase.m_pcWhat;
        EXPECT_EQ(nullptr, Find(100)) << rkCase.m_pcWhat;
        EXPECT_EQ(uiObjects, m_pkRoot->GetNumberOfChildren() + m_pkPanel->GetNumberOfChildren())
            << rkCase.m_pcWhat;
        EXPECT_EQ(m_pkRoot, m_pkDestination->GetParent()) << rkCase.m_pcWhat;
        EXPECT_TRUE(HasNoPlane(*m_pkDestination)) << rkCase.m_pcWhat;
        EXPECT_EQ(m_pkPage, Find(6)) << rkCase.m_pcWhat;
        RunTransitions();
        // Shows both objects again, so that the next case does not inherit what the blocking push
        // did to their visibility.
        m_pkSource->SetInvisible(false);
        m_pkDestination->SetInvisible(false);
    }
    // Once the other has ended, the change runs.
    EXPECT_EQ(Lines_t(), Run(CmdPtr(new CGUITransitionCmd(8, OID(1), Zt_String("page.xml")))));
    EXPECT_NE(nullptr, Find(100));
    RunTransitions();
}

TEST_F(TransitionCmdTest, AdditionalCommandsRunAsTheTransitionBeginsAndOnlyThen)
{
    CmdPtr spCommand(new CGUITransitionCmd(5, OID(1), OID(2)));
    spCommand->AddAdditionalCmd(dyntest::Cmd("after"), false);
    Run(spCommand);
    // Only one pass has been made and input is still held, so the additional command ran at the
    // beginning of the transition and did not wait for its end.
    EXPECT_EQ((std::vector<std::string>{"after"}), TakeRuns());
    EXPECT_TRUE(InputDisabled());
    RunTransitions();

    // A change that finds no page to show is followed by nothing either.
    CmdPtr spMissing(new CGUITransitionCmd(0, OID(6), Zt_String("missing.xml")));
    CmdPtr spNoDestination(new CGUITransitionCmd(0, OID(6), OID(99)));
    for (const CmdPtr& rkFailing : {spMissing, spNoDestination})
    {
        rkFailing->AddAdditionalCmd(dyntest::Cmd("after"), false);
        // Exactly one line for either failure, whether the file or the object is missing, with
        // page 6 left in place.
        EXPECT_EQ(1u, Run(rkFailing).size());
        EXPECT_EQ(std::vector<std::string>(), TakeRuns());
        EXPECT_EQ(m_pkPage, Find(6));
    }
}

TEST_F(TransitionCmdTest, StreamsVersionTwoAndReadsVersionOne)
{
    CGUITransitionCmd kCommand(14, OID(6), Zt_String("page.xml"), 750u);
    kCommand.SetEasing(CGUIEasing::EASING_OUT_QUAD);
    const std::string kBlock = streamtest::WriteXMLBlock(kCommand);
    // Position 0 ties the expected text to the start of the block. What follows it is left open
    // except for the closing tag, which is checked next.
    EXPECT_EQ(0u, kBlock.find(classid::Head("GUITransitionCmd",
                                            classid::Command(CGUITransitionCmd::COMMAND_CLASS_ID), 2) +
                              "<DestDialogFileName>page.xml</DestDialogFileName>\n"
                              "<SourceObjectID>6</SourceObjectID>\n<TransitionType>14</TransitionType>\n"
                              "<EasingType>7</EasingType>\n<TransitionTime>750</TransitionTime>\n"
                              "<ClassVersion>1</ClassVersion>\n"))
        << kBlock;
    EXPECT_NE(std::string::npos, kBlock.find("</GUITransitionCmd>"));
    // The fixture's reader is dropped before LoadCommandXML reads the block.
    m_pkReader.reset();
    CmdPtr spRead = dyntest::LoadCommandXML(kBlock);
    CGUITransitionCmd* pkRead = dynamic_cast<CGUITransitionCmd*>(spRead.Get());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(14, pkRead->GetTransitionType());
    EXPECT_EQ(CGUIEasing::EASING_OUT_QUAD, pkRead->GetEasing());
    EXPECT_EQ(750u, pkRead->GetTransitionTime());
    EXPECT_EQ(OID(6), pkRead->GetSourceObjectID());
    // Writing the loaded command again must give the same text, which also covers fields not asked
    // for above, such as the destination file name.
    EXPECT_EQ(kBlock, streamtest::WriteXMLBlock(*pkRead));

    // Version 1 has no easing: it stays linear and is written back as version 2.
    CGUITransitionCmd kOld(14, OID(6), Zt_String("page.xml"), 750u);
    std::string kVersionOne = streamtest::WriteXMLBlock(kOld);
    // Finds the command's own version, as the later ClassVersion in the block is 1. The count 15
    // is the 14 characters of the tag plus the digit.
    kVersionOne.replace(kVersionOne.find("<ClassVersion>2"), 15, "<ClassVersion>1");
    // The string given here only supplies the length to erase: the element with a one-digit value
    // and its line break.
    kVersionOne.erase(kVersionOne.find("<EasingType>"), std::string("<EasingType>1</EasingType>\n").size());
    CmdPtr spOld = dyntest::LoadCommandXML(kVersionOne);
    ASSERT_NE(nullptr, spOld.Get());
    EXPECT_EQ(CGUIEasing::EASING_LINEAR, static_cast<CGUITransitionCmd*>(spOld.Get())->GetEasing());
    // kOld was written with linear easing, so equal text proves both the default for the missing
    // element and the step up to version 2.
    EXPECT_EQ(streamtest::WriteXMLBlock(kOld), streamtest::WriteXMLBlock(*spOld));

    // Another version is refused by the header.
    std::string kVersionThree = kBlock;
    kVersionThree.replace(kVersionThree.find("<ClassVersion>2"), 15, "<ClassVersion>3");
    // Takes in whatever the refused load logs.
    streamtest::CLogCapture kLog;
    EXPECT_ANY_THROW(dyntest::LoadCommandXML(kVersionThree));
}

// Every type ends the same whatever its curve, the overshooting ones too: the loaded page in the
// type's place for it, whole, drawn by itself and taking input, as the linear curve leaves it.
TEST_F(TransitionCmdTest, EveryTypeEndsAlikeWithEveryCurve)
{
    // The page changed, as the pass after the change shows it.
    const auto Change = [this](int iType, int iEasing)
    {
        // The change deletes its source, so each call makes a new object 60 at the same place.
        // Results of different calls can then be compared as text.
        new CGUIObject(m_pkPanel, 10, 20, 50, 50, OID(60));
        // A time of 48 is three ticks of 16, which keeps the more than a thousand changes of this
        // test short.
        CGUITransitionCmd* pkChange = new CGUITransitionCmd(iType, OID(60), Zt_String("page.xml"), 48u);
        pkChange->SetEasing(static_cast<CGUIEasing::EasingType_t>(iEasing));
        const Lines_t kLines = Run(CmdPtr(pkChange));
        RunTransitions();
        Pass();
        std::ostringstream kState;
        for (const std::string& rkLine : kLines)
        {
            // Log lines go in front, so an unexpected message breaks the comparison, and the
            // pattern below too, since that has to match the whole text.
            kState << rkLine;
        }
        CGUIObject* pkPage = Find(100);
        kState << "page " << objtest::Geometry(pkPage);
        // The page and its child 101 are both described, which is why a good result names alpha
        // twice. Either may be null if the load failed.
        for (const CGUIObject* pkObject : {pkPage, Find(101)})
        {
            if (pkObject != nullptr)
            {
                kState << (pkObject->IsInvisible() ? ", hidden" : "") << ", alpha "
                       << static_cast<int>(pkObject->GetAlpha())
                       << (HasNoPlane(*pkObject) ? "" : ", a plane");
            }
        }
        kState << (Find(60) != nullptr ? ", the page left is there" : "")
               << (InputDisabled() ? ", input held" : "")
               << (CGUITransitionBase::ms_kUsedTransObjList.GetQuantity() != 0 ? ", still changing" : "");
        // Takes child 101 with it, so the next call finds its own page 100 and not this one.
        delete pkPage;
        return kState.str();
    };
    // The page entered rests on its own place, 0,0, or where the type moves it to the page left's
    // at 10,20.
    EXPECT_EQ("page 0,0 50x50, alpha 255, alpha 255", Change(23, CGUIEasing::EASING_LINEAR));
    // Includes 23, which changes the page at once and so gives the end state without a transition.
    for (int iType = 0; iType <= 23; ++iType)
    {
        const std::string kLinear = Change(iType, CGUIEasing::EASING_LINEAR);
        // The position is left open because it depends on the type, 0,0 or 10,20. Size and both
        // alphas are fixed, and extra words such as hidden or a plane would not match.
        EXPECT_THAT(kLinear, ::testing::MatchesRegex("page [0-9]+,[0-9]+ 50x50, alpha 255, alpha 255"))
            << "type " << iType;
        for (int iEasing = 0; iEasing <= 41; ++iEasing)
        {
            // Compared with the linear result of the same type, position included. With 24 types
            // and 42 easing values this makes 1008 comparisons, so the message names both numbers.
            EXPECT_EQ(kLinear, Change(iType, iEasing)) << "type " << iType << ", easing " << iEasing;
        }
    }
}
