#include "support/FactoryTestSupport.h"
#include "support/ObjectTestSupport.h"
#include "support/StreamTestSupport.h"
#include "support/ThrowKinds.h"
#include "support/WakeTestSupport.h"

#include "controls/CGUIStandardFactory.h"
#include "resources/CGUIResourceFileHandler.h"

#include "core/CGUIAnimatable.h"
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIConnectionHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUITimer.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIDataPool.h"
#include "zt/CGUIException.h"

#include <list>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace objtest;
using streamtest::CLogCapture;

namespace
{
typedef std::vector<std::string> Calls_t;

// Each stage of the loop records itself here and may throw once.
std::vector<std::string> g_kStages;
// An empty string means that no stage throws. The name stays armed until a test clears it, so a
// stage reached again would throw again.
std::string g_kThrowIn;

void Stage(const std::string& kName)
{
    // Recorded before the throw, so a failing stage still appears in the sequence and the order
    // can be checked in the failure cases too.
    g_kStages.push_back(kName);
    if (g_kThrowIn == kName)
    {
        throw std::runtime_error(kName + " failed");
    }
}

// The component manager is shared by the whole process: whatever a test registers here outlives
// the test unless it is removed.
CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// Events are queued by the test; in step mode GetEvent looks once.
class CScriptedInput : public CGUIInputMedia
{
public:
    // Registers itself on construction, so the tests only need to create it; the fixture removes
    // it again through DeleteInputMedia.
    CScriptedInput() : CGUIInputMedia(false, CGUIInputMedia::EVENT_DRIVEN) { Registry().SetInputMedia(this); }
};

class CLoopGfxWrap : public CPlaneRecordingGfxWrap
{
public:
    // The base class records the redraw first, since Stage may leave by an exception.
    void RedrawGUI() override
    {
        CPlaneRecordingGfxWrap::RedrawGUI();
        Stage("redraw");
    }
};

// Receives the queued characters as the focused object. The key 'q' serves as the request to quit
// from inside a handler.
class CStageObject : public CGUIObject
{
public:
    CStageObject(CGUICompositeObject* pkParent)
        : CGUIObject(pkParent, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(5))
    {
    }
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t&, const unsigned int&) override
    {
        // Comes before the test for 'q': when "event" is armed to throw, the quit is not reached.
        Stage("event");
        if (uiCharacter == 'q')
        {
            CGUI::Quit();
        }
        return true;
    }
};

class CStageCommand : public CGUICommand
{
public:
    explicit CStageCommand(std::function<void()> kAction = nullptr)
        : CGUICommand(0, 0, true), m_kAction(kAction)
    {
    }
    // The action runs before the stage is recorded. It is optional, and the check is needed
    // because calling an empty std::function throws.
    void Do() override
    {
        if (m_kAction)
        {
            m_kAction();
        }
        Stage("command");
    }
    std::function<void()> m_kAction;
};

class CStageAnimatable : public CGUIAnimatable
{
public:
    void DoAnimate(const float&) override { Stage("timer"); }
};

// The using declaration keeps the base class's other OnNotification overloads visible, which the
// override below would otherwise hide.
class CStageConnector : public CDataPoolConnector
{
public:
    using CDataPoolConnector::OnNotification;
    void OnNotification(CDataPoolEntry&) override { Stage("datapool"); }
};

// A connection whose Process can run an extra action, used to cause something late in a pass,
// after the data pool has had its turn.
class CStageDevice : public ComDevice
{
public:
    bool Process() override
    {
        if (m_kAction)
        {
            m_kAction();
        }
        Stage("connection");
        return true;
    }
    std::function<void()> m_kAction;
};

// Makes GetStoredIdleTime public, so a test can read what the last pass stored.
class CLoopRoot : public CGUI
{
public:
    CLoopRoot() : CGUI(0.0f, 0.0f, 800.0f, 600.0f, ObjectHandle_t(0)) {}
    using CGUI::GetStoredIdleTime;
};

// Builds a complete loop with one focused object for each test. The animatable, connector and
// device are members whose addresses are handed to global handlers.
class MainLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_kStages.clear();
        g_kThrowIn.clear();
        m_pkGfx = new CLoopGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 600;
        m_pkInput = new CScriptedInput();
        m_pkRoot = new CLoopRoot();
        // In step mode time moves only when a test calls NextTick, here by 10 ms a call, so
        // results do not depend on how fast the test runs.
        Timer().SetStepMode(true);
        Timer().SetStepDuration(10);
        m_pkObject = new CStageObject(m_pkRoot);
        // Without the focus the queued characters would not reach DoChar, and the "event" stage
        // would be missing.
        m_pkObject->RequestFocus();
    }
    void TearDown() override
    {
        // The device and the animatable die with the fixture while the registry lives on, so both
        // are taken out before anything else is torn down.
        Registry().GetConnectionHandler().RemoveConnection(&m_kDevice);
        Timer().RemoveAnimationCallback(&m_kAnimatable);
        // A test that deletes the root itself must leave this pointer null or pointing to a new
        // root; deleting null does nothing.
        delete m_pkRoot;
        Registry().DeleteInputMedia();
        CGfxWrap::DeleteInstance();
    }

    static CGUITimer& Timer() { return Registry().GetTimer(); }
    void QueueChar(unsigned int uiCharacter)
    {
        m_pkInput->AddEvent(new CGUIKeyboardEvent(CGUIEvent::CHAR, 0, uiCharacter, GUIKEY_NONE));
    }
    // One of each kind of work for the next pass.
    void QueueWorkForEveryStage()
    {
        QueueChar('x');
        Registry().GetCommandHandler().Execute(NSmartPtr::SharedPtr<CGUICommand>(new CStageCommand()));
        Timer().AddAnimationCallback(10, &m_kAnimatable);
        CGUIDataPool::SetNOFDataPoolResources(2);
        CGUIDataPool::Register(DataPoolResource_t(1), &m_kConnector);
        Registry().GetConnectionHandler().AddConnection(&m_kDevice);
        // Moves the clock by one step of 10 ms, the interval just given to the animation callback,
        // so that the callback is due in the next pass.
        Timer().NextTick();
        // Forgets whatever the preparation recorded, so the list holds the next pass alone.
        g_kStages.clear();
        // A new value each time: an equal one would not be queued.
        CGUIDataPool::Set(DataPoolResource_t(1), CGUIValue(++m_iValue), 0, 0);
    }

    CLoopGfxWrap* m_pkGfx = nullptr;
    CScriptedInput* m_pkInput = nullptr;
    CLoopRoot* m_pkRoot = nullptr;
    CStageObject* m_pkObject = nullptr;
    CStageAnimatable m_kAnimatable;
    CStageConnector m_kConnector;
    CStageDevice m_kDevice;
    // Raised before each use, so that successive values differ.
    int m_iValue = 0;
};

TEST_F(MainLoopTest, PassRunsTheStagesInOrder)
{
    QueueWorkForEveryStage();
    // The pass reports true and leaves the running flag set, as nobody asked to quit.
    EXPECT_TRUE(m_pkRoot->RunOnce());
    EXPECT_EQ((Calls_t{"event", "command", "timer", "datapool", "connection", "redraw"}), g_kStages);
    EXPECT_TRUE(CGUI::ms_bRunning);
}

TEST_F(MainLoopTest, ExceptionsOfTheGuardedStagesAreLoggedAndThePassGoesOn)
{
    const struct
    {
        const char* m_pcStage;
        const char* m_pcMessage;
    } akCases[] = {
        {"event", "ERROR: CGUI::RunOnce: Caught an exception during event handling: 'event failed'.\n"},
        {"timer", "ERROR: CGUI::RunOnce: Caught an exception during timer processing: 'timer failed'.\n"},
        {"datapool",
         "ERROR: CGUI::RunOnce: Caught an exception during DataPool processing: 'datapool failed'. Entry 1 "
         "was delivered to a connector ((anonymous namespace)::CStageConnector).\n"},
        {"connection",
         "ERROR: CGUI::RunOnce: Caught an exception during Connection processing: 'connection failed'.\n"},
        {"redraw", "ERROR: CGUI::RunOnce: An error occurred while redrawing the GUI: 'redraw failed'.\n"},
        // The command handler contains its commands' exceptions itself, and names the command.
        {"command",
         "ERROR: CGUICommandHandler::Process: The command (anonymous namespace)::CStageCommand threw "
         "'command failed'; it is finished.\n"},
    };
    for (const auto& kCase : akCases)
    {
        QueueWorkForEveryStage();
        // Armed only after the work is queued, so that nothing can throw during the preparation.
        g_kThrowIn = kCase.m_pcStage;
        CLogCapture kLog;
        EXPECT_TRUE(m_pkRoot->RunOnce());
        // All six stages appear whichever one throws: the failure ends its own stage and not the
        // pass.
        EXPECT_EQ((Calls_t{"event", "command", "timer", "datapool", "connection", "redraw"}), g_kStages)
            << kCase.m_pcStage;
        // Comparing the full list also proves that a failure is reported once, with no second line
        // from another stage.
        EXPECT_EQ(Calls_t{kCase.m_pcMessage}, kLog.m_kLines) << kCase.m_pcStage;
        // Disarmed before the extra pass, or the repeated delivery would fail again.
        g_kThrowIn.clear();
        // The data pool delivers a failed queue again: let it finish.
        m_pkRoot->RunOnce();
        // QueueWorkForEveryStage adds both again for the next case; without the removal they would
        // be registered more than once.
        Timer().RemoveAnimationCallback(&m_kAnimatable);
        Registry().GetConnectionHandler().RemoveConnection(&m_kDevice);
    }
}

// Must hold a callable whenever a delivery can happen, since the observer and the callback call it
// unchecked.
std::function<void()> g_kObserverThrow;

// An object bound to an entry whose SetValue throws what it is told to.
class CThrowingObserver : public CGUIObject
{
public:
    explicit CThrowingObserver(CGUICompositeObject* pkParent)
        : CGUIObject(pkParent, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(20))
    {
    }
    using CGUIObject::SetValue;
    bool SetValue(CDataPoolEntry&) override
    {
        g_kObserverThrow();
        return true;
    }
};

void ThrowingCallback(CDataPoolEntry&)
{
    g_kObserverThrow();
}

// What a bound object or an entry's callback throws is named with the entry and whom it was
// delivered to, in the stage's one line.
TEST_F(MainLoopTest, ADeliveryThatThrowsNamesTheEntryAndItsReceiver)
{
    const std::string kStage = "ERROR: CGUI::RunOnce: Caught an exception during DataPool processing: ";
    const std::vector<ThrowKind_t> akKinds = ThrowKinds("observer failed");
    // Three resources give the indices 0 to 2; entry 1 goes to the object and entry 2 to the
    // callback.
    CGUIDataPool::SetNOFDataPoolResources(3);
    CThrowingObserver* pkObserver = new CThrowingObserver(m_pkRoot);
    for (const auto& rkKind : akKinds)
    {
        SCOPED_TRACE(rkKind.m_pcKind);
        // Harmless while registering and during the pass that follows, so a notification caused by
        // the registration itself is used up before the throwing starts.
        g_kObserverThrow = [] {};
        CGUIDataPool::Register(DataPoolResource_t(1), pkObserver);
        CGUIDataPool::Register(DataPoolResource_t(2), &ThrowingCallback);
        m_pkRoot->RunOnce();
        g_kObserverThrow = rkKind.m_kThrow;
        // The two entries are set in separate passes, so each log capture sees the report of one
        // receiver only.
        for (int iEntry : {1, 2})
        {
            CGUIDataPool::Set(DataPoolResource_t(iEntry), CGUIValue(++m_iValue), 0, 0);
            CLogCapture kLog;
            m_pkRoot->RunOnce();
            EXPECT_EQ(Calls_t{kStage + rkKind.m_kWhat + ". Entry " + std::to_string(iEntry) +
                              " was delivered to " +
                              (iEntry == 1 ? "object ID 20 ((anonymous namespace)::CThrowingObserver)"
                                           : "its callback") +
                              ".\n"},
                      kLog.m_kLines);
        }
        // Both registrations are undone so that the next kind of exception starts from the same
        // state, and so that g_kObserverThrow can be emptied after the loop.
        CGUIDataPool::Unregister(pkObserver);
        CGUIDataPool::UnregisterCallback(DataPoolResource_t(2));
    }
    g_kObserverThrow = nullptr;
}

TEST_F(MainLoopTest, QuitFromAHandlerEndsRunAfterThatPassesRedraw)
{
    QueueChar('q');
    // Quitting does not cut the pass short: the redraw follows the event, and only then does Run
    // return.
    EXPECT_FALSE(m_pkRoot->Run());
    EXPECT_EQ((Calls_t{"event", "redraw"}), g_kStages);
    EXPECT_FALSE(CGUI::ms_bRunning);

    // A quit asked for before Run (a SIGINT while the dialog loads) is not undone by it:
    // Run ends before any pass.
    g_kStages.clear();
    m_pkRoot->RequestQuit();
    EXPECT_FALSE(CGUI::ms_bRunning);
    EXPECT_FALSE(m_pkRoot->Run());
    EXPECT_TRUE(g_kStages.empty());

    // Requested from elsewhere during a pass (the SIGINT handler), it ends Run after that pass.
    Registry().GetCommandHandler().Execute(
        NSmartPtr::SharedPtr<CGUICommand>(new CStageCommand([this]() { m_pkRoot->RequestQuit(); })));
    // This Run does make a pass, which shows that the earlier request was used up by the Run that
    // ended at once.
    EXPECT_FALSE(m_pkRoot->Run());
    EXPECT_EQ((Calls_t{"command", "redraw"}), g_kStages);
}

TEST_F(MainLoopTest, QuitAskedBeforeTheRootIsBuiltEndsItsRunBeforeTheFirstPass)
{
    // A root whose handler quits on the queued key.
    const auto NewRoot = [this]()
    {
        // Overwrites the pointer, so the caller must have deleted the previous root. The input
        // media is separate from the root and stays, which is why a key can be queued for the new
        // one.
        m_pkRoot = new CLoopRoot();
        m_pkObject = new CStageObject(m_pkRoot);
        m_pkObject->RequestFocus();
        QueueChar('q');
    };
    // A quit asked of a root that is deleted without running is not the next root's.
    m_pkRoot->RequestQuit();
    delete m_pkRoot;
    NewRoot();
    EXPECT_FALSE(m_pkRoot->Run());
    // A hard stop: if the request had leaked into this root, the 'q' would still be queued and the
    // steps below would start from a wrong state.
    ASSERT_EQ((Calls_t{"event", "redraw"}), g_kStages);
    g_kStages.clear();

    delete m_pkRoot;
    // Called while there is no root. Unlike the request above, which went with its root, this one
    // is kept for the next root.
    CGUI::Quit();
    NewRoot();
    EXPECT_FALSE(m_pkRoot->Run());
    // Else the event is gone and the next Run would wait for a quit forever.
    ASSERT_TRUE(g_kStages.empty());

    // Seen once by Run, it is gone: the next Run runs until the handler quits.
    EXPECT_FALSE(m_pkRoot->Run());
    // The 'q' queued by NewRoot was still waiting, as the Run before it made no pass.
    EXPECT_EQ((Calls_t{"event", "redraw"}), g_kStages);
}

TEST_F(MainLoopTest, IdleTimeIsTheSmallestOfTheThreeOrZeroWithPendingNotifications)
{
    // With nothing scheduled the idle time is 1000 ms. Each source added below is shorter than the
    // ones before it, 300, 200 and then 150, so each check shows that the new one takes part in
    // the minimum.
    EXPECT_EQ(1000u, m_pkRoot->GetIdleTime());
    Timer().AddAnimationCallback(300, &m_kAnimatable);
    EXPECT_EQ(300u, m_pkRoot->GetIdleTime());
    NSmartPtr::SharedPtr<CGUICommand> spCommand(new CStageCommand());
    spCommand->SetTimeUntilNextExecution(200);
    Registry().GetCommandHandler().Execute(spCommand);
    EXPECT_EQ(200u, m_pkRoot->GetIdleTime());
    // A press arms the long click: 1000 ms from the press.
    m_pkObject->SetRelXPos(0.0f);
    // Set before the press, so that the long click is due after 150 ms and undercuts the command's
    // 200.
    EventHandler().SetLongClickTime(150);
    // The point (5, 5) lies inside the 10x10 object at the origin, which therefore receives the
    // press.
    CGUIMouseEvent kPress(CGUIEvent::LBUTTONDOWN, 0, 5, 5, true, false);
    EventHandler().HandleEvent(&kPress);
    EXPECT_EQ(150u, m_pkRoot->GetIdleTime());

    CGUIDataPool::SetNOFDataPoolResources(2);
    CGUIDataPool::Register(DataPoolResource_t(1), &m_kConnector);
    // An undelivered notification overrides all the waiting times, since the loop has work at
    // once.
    CGUIDataPool::Set(DataPoolResource_t(1), CGUIValue(3), 0, 0);
    EXPECT_EQ(0u, m_pkRoot->GetIdleTime());
}

TEST_F(MainLoopTest, StoredIdleTimeIsTheIdleTimeLessThePassNeverBelowZero)
{
    struct Case_t
    {
        unsigned int m_uiPassTime;
        unsigned int m_uiStored;
    };
    // A pass of 300 ms leaves 1000 - 300 = 700. At 1500 the unsigned difference would wrap round
    // to a huge wait, so the result has to stop at 0.
    for (const Case_t& kCase : {Case_t{0, 1000}, Case_t{300, 700}, Case_t{1000, 0}, Case_t{1500, 0}})
    {
        // The pass takes its time in a command that moves the stepped clock on.
        const unsigned int uiPassTime = kCase.m_uiPassTime;
        Registry().GetCommandHandler().Execute(NSmartPtr::SharedPtr<CGUICommand>(new CStageCommand(
            [uiPassTime]()
            {
                // The step is set to the whole pass time and a single tick applies it, so the
                // clock moves by exactly that much in the middle of the pass.
                Timer().SetStepDuration(uiPassTime);
                Timer().NextTick();
            })));
        m_pkRoot->RunOnce();
        EXPECT_EQ(kCase.m_uiStored, CLoopRoot::GetStoredIdleTime()) << kCase.m_uiPassTime;
    }
    // A notification queued after the data-pool stage leaves nothing to wait.
    CGUIDataPool::SetNOFDataPoolResources(2);
    CGUIDataPool::Register(DataPoolResource_t(1), &m_kConnector);
    // Connections are processed after the data pool, so a value set here is still undelivered when
    // the pass stores its idle time.
    m_kDevice.m_kAction = []() { CGUIDataPool::Set(DataPoolResource_t(1), CGUIValue(9), 0, 0); };
    Registry().GetConnectionHandler().AddConnection(&m_kDevice);
    m_pkRoot->RunOnce();
    EXPECT_EQ(0u, CLoopRoot::GetStoredIdleTime());
    // Otherwise the next pass would queue another value and never come to rest.
    m_kDevice.m_kAction = nullptr;
    m_pkRoot->RunOnce();
    // Only the tail is compared because the passes above recorded their stages as well. The
    // "datapool" entry after the first redraw is the late value arriving one pass later.
    EXPECT_EQ((Calls_t{"connection", "redraw", "datapool", "connection", "redraw"}),
              Calls_t(g_kStages.end() - 5, g_kStages.end()));
}

TEST_F(MainLoopTest, PassDeletesItsEvent)
{
    // A leak of the event would fail the sanitised build; an event whose handling
    // throws goes as well.
    g_kThrowIn = "event";
    QueueChar('x');
    CLogCapture kLog;
    m_pkRoot->RunOnce();
    EXPECT_EQ(1u, kLog.m_kLines.size());
    // The handler must not keep pointing to the event once the pass has deleted it, even when the
    // handling failed.
    EXPECT_EQ(nullptr, EventHandler().GetCurrentEvent());
}

TEST_F(MainLoopTest, RootShutdownDropsQueuedCommandsAndConnections)
{
    NSmartPtr::SharedPtr<CGUICommand> spCommand(new CStageCommand());
    spCommand->SetTimeUntilNextExecution(500);
    Registry().GetCommandHandler().Execute(spCommand);
    Registry().GetConnectionHandler().AddConnection(&m_kDevice);
    // One reference is the test's own and the other belongs to the handler's queue. No pass runs
    // here, so the command is still waiting.
    EXPECT_EQ(2, spCommand->GetRefCount());
    delete m_pkRoot;
    // TearDown deletes m_pkRoot again, so it has to be null by then.
    m_pkRoot = nullptr;
    // The queue has let go of the command, and only the test's reference is left.
    EXPECT_EQ(1, spCommand->GetRefCount());
    EXPECT_FALSE(Registry().HasConnectionHandler());
    EXPECT_FALSE(Registry().HasCommandHandler());
    EXPECT_EQ(nullptr, CGUI::ms_pkInstance);
}

// The base input media, multithreaded as an application's own device media is.
TEST(MainLoopWakeTest, EveryCallFromAnotherThreadEndsTheIdleWait)
{
    // This test has no fixture and does the same set-up and clean-up itself, taking things down in
    // the fixture's order: root, input media, graphics wrapper.
    CLoopGfxWrap* pkGfx = new CLoopGfxWrap();
    pkGfx->m_uiWidth = 800;
    pkGfx->m_uiHeight = 600;
    typedef waketest::CWatchedMedia<CGUIInputMedia> Media_t;
    Media_t* pkInput = new Media_t(true, CGUIInputMedia::EVENT_DRIVEN);
    Registry().SetInputMedia(pkInput);
    CLoopRoot* pkRoot = new CLoopRoot();
    // The watch inside the media observes the waiting, so the helper gets both the root it calls
    // and the watch it checks.
    waketest::ExpectEveryCallWakesTheLoop(*pkRoot, pkInput->m_kWatch);
    delete pkRoot;
    Registry().DeleteInputMedia();
    CGfxWrap::DeleteInstance();
}

// A program of one's own that asks for the root before start-up has given the trace an output
// (or only a log file that could not be opened) still says why it stops, on standard error.
TEST(RootDeathTest, AskingForTheRootWhenThereIsNoneSaysSoBeforeTheProgramStops)
{
    // In this style the child process starts the test program afresh instead of continuing from a
    // plain fork, which is the sounder choice when threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A root left behind by an earlier test would make the calls below succeed instead of ending
    // the program.
    ASSERT_EQ(nullptr, CGUI::ms_pkInstance);
    // The leading ^ demands that the error is the first thing on standard error.
    EXPECT_DEATH(CGUI::GetInstance(), "^ERROR: CGUI::GetInstance: There is no root object");
    // The file trace is created inside the child process, so the trace of the test program itself
    // is not changed.
    EXPECT_DEATH(
        {
            Registry().GetTrace().CreateFileTrace(Zt_String("/nonexistent-folder/trace.log"));
            CGUI::GetInstance();
        },
        "^ERROR: CGUI::GetInstance: There is no root object");
}

TEST(RootVersion, VersionAndPlatformStrings)
{
    EXPECT_EQ(33954933u, CGUI::GetVersion());
    // The same number in hexadecimal shows how it is packed: 2 in the top byte, 6 in the next and
    // 0x1C75 = 7285 in the lower 16 bits, matching the string "2.6.7285".
    EXPECT_EQ(0x2061C75u, CGUI::GetVersion());
    EXPECT_EQ("2.6.7285", streamtest::ToStd(CGUI::GetVersionString()));
    // Equal addresses show that the call returns a reference to one lasting string and not a new
    // one each time.
    EXPECT_EQ(&CGUI::GetVersionString(), &CGUI::GetVersionString());
    EXPECT_EQ("X64, Linux, GCC", streamtest::ToStd(CGUI::GetPlatformString()));

    CLogCapture kLog;
    CGUI::PrintLibraryInformation();
    const Calls_t kExpected = {"INFO: Running Orvane rev.2.6.7285\n",
                               "INFO: Platform: X64, Linux, GCC\n",
                               "INFO: This library was built with the following configuration:\n",
                               "INFO: ReadFromStream enabled   (ORVANE_STREAM_GUI)\n",
                               "INFO: WriteToStream enabled    (ORVANE_WRITE_GUI)\n",
                               "INFO: RTTI enabled             (ORVANE_USE_RTTI)\n",
                               "INFO: Animations enabled       (ORVANE_ANIMATION_ACTIVE)\n",
                               "INFO: MJPEG enabled            (ORVANE_MJPEG_ACTIVE)\n",
                               "INFO: Zt String format UTF16  (ZT_STRING_FORMAT_UTF16)\n",
                               "INFO: \n"};
    EXPECT_EQ(kExpected, kLog.m_kLines);
}

// Dialog files served from memory, through the standard factory.
class LoadDialogTest : public ObjectTreeTest
{
protected:
    void SetUp() override
    {
        ObjectTreeTest::SetUp();
        // The file handler is shared by all tests, so its lookup mode is saved here and put back
        // in TearDown.
        m_uiSavedLookupMode = FileHandler().m_uiLookupMode;
        FileHandler().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        // The resources point into m_kContents, which dies with the fixture, so they are withdrawn
        // first.
        for (const std::string& kName : m_kNames)
        {
            FileHandler().RemoveMemoryResource(Zt_String(kName.c_str()));
        }
        FileHandler().m_uiLookupMode = m_uiSavedLookupMode;
        ObjectTreeTest::TearDown();
    }
    static CGUIResourceFileHandler& FileHandler() { return Registry().GetResourceFileHandler(); }
    void AddFile(const std::string& kName, const std::string& kContent)
    {
        // The content is kept in the fixture because the handler is given a raw pointer to it.
        m_kContents.push_back(kContent);
        std::string& rkStored = m_kContents.back();
        ASSERT_TRUE(FileHandler().AddMemoryResource(Zt_String(kName.c_str()),
                                                    static_cast<unsigned int>(rkStored.size()),
                                                    reinterpret_cast<unsigned char*>(&rkStored[0])));
        // Reached only if the resource was accepted, so TearDown removes just what was really
        // added.
        m_kNames.push_back(kName);
    }

    unsigned int m_uiSavedLookupMode = 0;
    std::vector<std::string> m_kNames;
    // A list and not a vector: adding another file must not move the strings whose addresses were
    // already handed out.
    std::list<std::string> m_kContents;
};

TEST_F(LoadDialogTest, ReaderFollowsTheStreamingModeAndIsGoneAfterwards)
{
    CGUIObject kDialog(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, ObjectHandle_t(31));
    AddFile("dlg.xml", facttest::WriteDialogXML(kDialog));
    // The ID changes between the two writes, so the ID of the loaded object tells which of the two
    // files was read: 31 for XML and 32 for binary.
    kDialog.SetObjectID(ObjectHandle_t(32));
    AddFile("dlg.bin", facttest::WriteDialogBinary(kDialog, true, 2));
    const struct
    {
        FileType_t m_eMode;
        int m_iID;
    } akCases[] = {{FILETYPE_XML, 31}, {FILETYPE_BINARY, 32}};
    for (const auto& kCase : akCases)
    {
        Registry().GetFactoryManager().SetStreamingMode(kCase.m_eMode);
        // Starts as true so that the false expected below must have been written by LoadDialog;
        // the number is expected to come back as it was.
        bool bFlag = true;
        unsigned int uiValue = 5;
        // The name has no extension; the streaming mode decides between dlg.xml and dlg.bin.
        CGUIObject* pkLoaded = m_pkRoot->LoadDialog(Zt_String("dlg"), bFlag, uiValue);
        ASSERT_NE(nullptr, pkLoaded);
        EXPECT_EQ(ObjectHandle_t(kCase.m_iID), pkLoaded->GetObjectID());
        // Added to no parent.
        EXPECT_EQ(nullptr, pkLoaded->GetParent());
        EXPECT_FALSE(bFlag);
        EXPECT_EQ(5u, uiValue);
        // Without a parent nobody else deletes the dialog, so the test has to.
        delete pkLoaded;
        CGUIComponentManager::StreamReaderStack_t* pkStack = Registry().GetStreamReaderStack();
        // Either no stack was ever created or it is empty again; both mean that no reader was left
        // behind.
        EXPECT_TRUE(pkStack == nullptr || pkStack->GetQuantity() == 0);
    }
}

TEST_F(LoadDialogTest, MissingFileIsLoggedAndTheReaderIsGone)
{
    CLogCapture kLog;
    bool bFlag = true;
    unsigned int uiValue = 77;
    CGUIObject* pkDialog = m_pkRoot->LoadDialog(Zt_String("no_such_dialog_file"), bFlag, uiValue);
    EXPECT_EQ(nullptr, pkDialog);
    // The flag is cleared on failure too, so it does not tell success from failure; the returned
    // pointer does.
    EXPECT_FALSE(bFlag);
    EXPECT_EQ(77u, uiValue);
    // A hard stop, because back() on an empty vector is undefined.
    ASSERT_FALSE(kLog.m_kLines.empty());
    // Only the last line is compared, which leaves room for messages logged earlier during the
    // search.
    EXPECT_EQ("ERROR: could not load dialog 'no_such_dialog_file'.\n", kLog.m_kLines.back());
    CGUIComponentManager::StreamReaderStack_t* pkStack = Registry().GetStreamReaderStack();
    EXPECT_TRUE(pkStack == nullptr || pkStack->GetQuantity() == 0);
}
} // namespace
