/*
 * Checks the command queue: the order in which commands run, delays, repetition, additional
 * commands, failures, use from several threads and streaming. Each recording command appends its
 * name to one shared list when it runs, and a test compares that list after each pass. A pass
 * advances a stepped timer by 10 ms and then lets the handler process its queue, so delays can be
 * counted exactly in passes. The fixture rebuilds timer and handler for every test, because both
 * are global instances.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/StreamTestSupport.h"
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactory.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUITimer.h"
#include "zt/CGUIException.h"

using NSmartPtr::SharedPtr;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;

namespace
{
// The log shared by all recording commands. SetUp clears it and TakeRuns empties it; it has no
// lock, so only the thread that calls Process may touch it.
std::vector<std::string>& Runs()
{
    static std::vector<std::string> s_kRuns;
    return s_kRuns;
}

// Records each run; finishes after a set number of runs and may run a hook or throw.
class CRecordingCmd : public CGUICommand
{
public:
    // With uiRunsToFinish at 0 or 1 the command finishes on its first run, because the count is
    // raised before it is compared.
    CRecordingCmd(const std::string& kName, unsigned int uiPriority = 0, unsigned int uiRunsToFinish = 1)
        : CGUICommand(uiPriority, 0, true), m_kName(kName), m_uiRunsToFinish(uiRunsToFinish)
    {
        SetStreamName(Zt_String("RecordingCommand"));
    }

    // A class ID of the tests' own, which no built-in command has.
    static constexpr int COMMAND_CLASS_ID = -70;

    void Do() override
    {
        // The run is logged before the hook, refusal or throw, so a failing run still shows up in
        // Runs().
        ++m_uiRuns;
        Runs().push_back(m_kName);
        // Set before the hook and the throw. A command that needs 5 runs and throws on its first
        // is therefore still marked unfinished when the exception leaves Do.
        SetFinished(m_uiRuns >= m_uiRunsToFinish);
        if (m_kHook)
        {
            m_kHook();
        }
        if (m_bRefuse)
        {
            SetRefused();
        }
        if (m_bThrow)
        {
            // An int does not derive from std::exception, so this reaches the handler as an
            // exception of unknown type.
            throw 7;
        }
    }

    void ReadFromStream() override
    {
        // Reading has to follow the order of WriteToStream: the header, then Value, then the base
        // class part with the additional commands.
        ReadStreamingHeader(1, 1);
        m_iValue = CGUIStreamReader::GetInstance().ReadInt("Value");
        CGUICommand::ReadFromStream();
    }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, 1);
        CGUIStreamWriter::GetInstance().WriteInt(m_iValue, "Value");
        // The class ID has already been written by the header above, so the base class is told not
        // to write one again.
        CGUICommand::WriteToStream(false);
        WriteStreamingFooter(bWriteClassID);
    }

    std::string m_kName;
    unsigned int m_uiRunsToFinish;
    // Counts over the whole life of the object and is not reset when the command is queued again,
    // so a command that has reached its number finishes on every later run.
    unsigned int m_uiRuns = 0;
    bool m_bThrow = false;
    bool m_bRefuse = false;
    int m_iValue = 0;
    std::function<void()> m_kHook;
};

typedef SharedPtr<CRecordingCmd> CmdPtr;

CmdPtr Cmd(const std::string& kName, unsigned int uiPriority = 0, unsigned int uiRunsToFinish = 1)
{
    return CmdPtr(new CRecordingCmd(kName, uiPriority, uiRunsToFinish));
}

// "parent", whose first additional command, "bad", throws; "after bad" follows it.
CmdPtr ParentOfAThrowingCommand()
{
    CmdPtr spParent = Cmd("parent");
    CmdPtr spBad = Cmd("bad");
    spBad->m_bThrow = true;
    spParent->AddAdditionalCmd(spBad, false);
    spParent->AddAdditionalCmd(Cmd("after bad"), false);
    return spParent;
}

CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// A fresh handler over a timer in step mode; Pass advances the clock and processes.
class CommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runs().clear();
        // The handler goes before the timer and is created after it, and TearDown keeps the same
        // order, so no handler is ever left without its timer.
        CGUICommandHandler::DeleteInstance();
        CGUITimer::DeleteInstance();
        CGUITimer::CreateInstance();
        // In step mode every tick adds the fixed 10 ms, however long the test really takes, which
        // makes the pass numbers below repeatable.
        Registry().GetTimer().SetStepMode(true);
        Registry().GetTimer().SetStepDuration(10);
        CGUICommandHandler::CreateInstance();
    }
    void TearDown() override
    {
        CGUICommandHandler::DeleteInstance();
        // Also drops the factory that the streaming test registers, so that it does not reach
        // later tests.
        CGUIFactoryManager::DeleteInstance();
        CGUITimer::DeleteInstance();
    }

    static CGUICommandHandler& Handler() { return Registry().GetCommandHandler(); }
    static void Pass()
    {
        // The tick must come first, or Process would see no time gone by since the last pass.
        Registry().GetTimer().NextTick();
        Handler().Process();
    }
    static std::vector<std::string> TakeRuns()
    {
        std::vector<std::string> kRuns;
        // Swapping empties the shared log, so each check sees only what ran since the previous
        // TakeRuns.
        kRuns.swap(Runs());
        return kRuns;
    }
};

typedef std::vector<std::string> Names_t;

TEST(CommandComparison, EqualityIsEqualityOfPriority)
{
    // A null pointer equals another null and ranks below any command. Two different commands with
    // priority 3 count as equal, which is also the rule behind queue search and removal.
    const SharedPtr<CGUICommand> spNull;
    const SharedPtr<CGUICommand> spA(new CRecordingCmd("a", 3));
    const SharedPtr<CGUICommand> spB(new CRecordingCmd("b", 3));
    const SharedPtr<CGUICommand> spC(new CRecordingCmd("c", 1));
    struct Case_t
    {
        const SharedPtr<CGUICommand>* m_pLeft;
        const SharedPtr<CGUICommand>* m_pRight;
        bool m_bEqual;
        bool m_bGreater;
    };
    const Case_t akCases[] = {
        {&spNull, &spNull, true, false}, {&spA, &spNull, false, true}, {&spNull, &spA, false, false},
        {&spA, &spB, true, false},       {&spA, &spC, false, true},    {&spC, &spA, false, false},
    };
    for (const Case_t& kCase : akCases)
    {
        EXPECT_EQ(kCase.m_bEqual, *kCase.m_pLeft == *kCase.m_pRight);
        EXPECT_EQ(kCase.m_bGreater, *kCase.m_pLeft > *kCase.m_pRight);
    }
}

TEST_F(CommandTest, RunsByPriorityThenInQueueOrder)
{
    // Lower numbers run first. Queued as 5, 0, 5, the command with 0 overtakes, while the two with
    // 5 keep the order in which they were queued.
    EXPECT_TRUE(Handler().Execute(Cmd("first 5", 5)));
    EXPECT_TRUE(Handler().Execute(Cmd("0", 0)));
    EXPECT_TRUE(Handler().Execute(Cmd("second 5", 5)));
    // A null command is refused with false and leaves the queue unchanged.
    EXPECT_FALSE(Handler().Execute(SharedPtr<CGUICommand>()));
    Pass();
    EXPECT_EQ((Names_t{"0", "first 5", "second 5"}), TakeRuns());
    Pass();
    EXPECT_TRUE(TakeRuns().empty());
}

TEST_F(CommandTest, AtMostOneHundredCommandsPerPass)
{
    for (int i = 0; i < 150; ++i)
    {
        Handler().Execute(Cmd(std::to_string(i)));
    }
    Pass();
    Names_t kRuns = TakeRuns();
    ASSERT_EQ(100u, kRuns.size());
    EXPECT_EQ("0", kRuns.front());
    EXPECT_EQ("99", kRuns.back());
    // Idle time is 0 while 50 commands are still ready to run; once the queue is empty it is 1000.
    EXPECT_EQ(0u, Handler().GetIdleTime());
    Pass();
    kRuns = TakeRuns();
    ASSERT_EQ(50u, kRuns.size());
    EXPECT_EQ("100", kRuns.front());
    EXPECT_EQ("149", kRuns.back());
    EXPECT_EQ(1000u, Handler().GetIdleTime());
}

TEST_F(CommandTest, DelayIsCountedDownByTheTimeBetweenPasses)
{
    CmdPtr spDelayed = Cmd("delayed");
    // Passing once before queueing gives the handler a previous pass to measure from, so the
    // countdown starts with a plain 10 ms step.
    Pass();
    spDelayed->SetTimeUntilNextExecution(200);
    EXPECT_EQ(200u, spDelayed->GetTimeUntilNextExecution());
    Handler().Execute(spDelayed);
    EXPECT_EQ(200u, Handler().GetIdleTime());
    unsigned int uiPass = 0;
    // The limit of 100 keeps the test from looping for ever if the command never runs.
    while (Runs().empty() && uiPass < 100)
    {
        Pass();
        ++uiPass;
    }
    // 200 ms at 10 ms a pass takes 20 passes to count down, and the command runs in the pass after
    // that.
    EXPECT_EQ(21u, uiPass);
    EXPECT_EQ(1u, spDelayed->m_uiRuns);
}

TEST_F(CommandTest, UnfinishedCommandRunsEveryPassUntilItFinishes)
{
    CmdPtr spRepeating = Cmd("repeating", 0, 3);
    Handler().Execute(spRepeating);
    for (int i = 0; i < 3; ++i)
    {
        Pass();
        EXPECT_EQ((Names_t{"repeating"}), TakeRuns());
        // While the command is unfinished the idle time is 0, as it wants the very next pass.
        // After its third run, at i = 2, nothing is left.
        EXPECT_EQ(i < 2 ? 0u : 1000u, Handler().GetIdleTime());
    }
    Pass();
    EXPECT_TRUE(TakeRuns().empty());
    EXPECT_FALSE(Handler().IsCommandInQueue(spRepeating));
}

TEST_F(CommandTest, RepeatingCommandThatSetsItsTimeWaitsBetweenRuns)
{
    CmdPtr spRepeating = Cmd("tick", 0, 3);
    CRecordingCmd* pkRepeating = spRepeating.Get();
    // The hook captures a raw pointer because it is stored inside the command itself; a SharedPtr
    // would make the command hold itself alive.
    pkRepeating->m_kHook = [pkRepeating]() { pkRepeating->SetTimeUntilNextExecution(30); };
    Handler().Execute(spRepeating);
    std::vector<int> kRunPasses;
    for (int i = 1; i <= 12; ++i)
    {
        Pass();
        if (!TakeRuns().empty())
        {
            kRunPasses.push_back(i);
        }
    }
    // Runs, waits 30 ms down in the waiting list, moves back in the pass after.
    EXPECT_EQ((std::vector<int>{1, 5, 9}), kRunPasses);
}

TEST_F(CommandTest, AdditionalCommandsRunInTheSamePassInListOrder)
{
    CmdPtr spMain = Cmd("main");
    CmdPtr spFirst = Cmd("first");
    CmdPtr spNested = Cmd("nested");
    CmdPtr spSecond = Cmd("second");
    CmdPtr spUnfinished = Cmd("unfinished", 0, 2);
    spFirst->AddAdditionalCmd(spNested, false);
    // The flag true asks for the entry to be taken off the list once it has run, which the count
    // of 2 further down confirms.
    spMain->AddAdditionalCmd(spFirst, true);
    spMain->AddAdditionalCmd(spSecond, false);
    spMain->AddAdditionalCmd(spUnfinished, false);
    spMain->AddAdditionalCmd(SharedPtr<CGUICommand>(), false);
    // Four were added, but the null one is ignored.
    EXPECT_EQ(3u, spMain->GetNOFAdditionalCmds());

    Handler().Execute(spMain);
    Handler().Execute(Cmd("next"));
    Pass();
    // The order is depth first: "nested" runs right after "first" and before its sibling "second",
    // and "next" waits until the whole tree below "main" is done.
    EXPECT_EQ((Names_t{"main", "first", "nested", "second", "unfinished", "next"}), TakeRuns());
    // The first entry asked to be removed after its run.
    EXPECT_EQ(2u, spMain->GetNOFAdditionalCmds());
    // The removal moves the others up, so "second" is now entry 0. Index 2 lies past the end and
    // gives a null pointer instead of failing.
    EXPECT_EQ(spSecond.Get(), spMain->GetAdditionalCmd(0).Get());
    EXPECT_TRUE(spMain->GetAdditionalCmd(2).IsNull());
    // The unfinished one was queued and goes on in later passes.
    Pass();
    EXPECT_EQ((Names_t{"unfinished"}), TakeRuns());
    Pass();
    EXPECT_TRUE(TakeRuns().empty());
}

TEST_F(CommandTest, ThrowingCommandCountsAsFinishedAndLosesItsAdditionalCommands)
{
    // With 5 runs needed, Do has marked the command unfinished when it throws, so IsFinished can
    // be true below only because the exception made it so.
    CmdPtr spThrowing = Cmd("throwing", 0, 5);
    spThrowing->m_bThrow = true;
    spThrowing->AddAdditionalCmd(Cmd("never"), false);
    Handler().Execute(spThrowing);
    Handler().Execute(ParentOfAThrowingCommand());
    Handler().Execute(Cmd("next"));
    Pass();
    // The exception of "bad" ends its parent's list, so "after bad" is missing, but the queue
    // itself goes on to "next".
    EXPECT_EQ((Names_t{"throwing", "parent", "bad", "next"}), TakeRuns());
    EXPECT_TRUE(spThrowing->IsFinished());
    Pass();
    EXPECT_TRUE(TakeRuns().empty());
}

// An exception of the application's code is named with the command that threw it, once, and the
// queue goes on with the next command; what follows the command does not run.
TEST_F(CommandTest, AThrowingDoIsNamedInOneLineWithWhatItThrew)
{
    // The log line names the C++ class and not m_kName, so every case can share this beginning.
    const std::string kNamed =
        "ERROR: CGUICommandHandler::Process: The command (anonymous namespace)::CRecordingCmd threw ";
    // Each case pairs something to throw with the exact line expected. Text from an exception is
    // quoted, with a line break written as a backslash and n so that the report stays on one line;
    // the int carries no text and is reported as unknown.
    const struct
    {
        std::function<void()> m_kThrow;
        std::string m_kLine;
    } akCases[] = {
        {[] { throw std::runtime_error("DoCallAPI failed"); },
         kNamed + "'DoCallAPI failed'; it is finished. Its additional commands do not run.\n"},
        {[] { throw std::runtime_error("two\nlines"); },
         kNamed + "'two\\nlines'; it is finished. Its additional commands do not run.\n"},
        {[] { throw CGUIStreamingException(Zt_String("D.xml"), 3, Zt_String("Value"), Zt_String("Other")); },
         kNamed + "'Problem encountered while streaming file D.xml (Line 3) Expected tag: Value. Read tag: "
                  "Other.'; it is finished. Its additional commands do not run.\n"},
        {[] { throw CGUIException(); },
         kNamed + "'A CGUIException is thrown'; it is finished. Its additional commands do not run.\n"},
        {[] { throw 7; },
         kNamed + "an exception of unknown type; it is finished. Its additional commands do not run.\n"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_kLine);
        // A capture for each case, so that the lines of one do not count towards the next.
        CLogCapture kLog;
        CmdPtr spThrowing = Cmd("throwing", 0, 5);
        spThrowing->m_kHook = rkCase.m_kThrow;
        spThrowing->AddAdditionalCmd(Cmd("never"), false);
        Handler().Execute(spThrowing);
        Handler().Execute(Cmd("next"));
        Pass();
        EXPECT_EQ((Names_t{"throwing", "next"}), TakeRuns());
        EXPECT_EQ(std::vector<std::string>{rkCase.m_kLine}, kLog.With("ERROR: "));
        EXPECT_TRUE(spThrowing->IsFinished());
    }
    // Thrown by an additional command, the line names that one, without additional commands of its
    // own, and only once.
    CLogCapture kLog;
    Handler().Execute(ParentOfAThrowingCommand());
    Pass();
    EXPECT_EQ((Names_t{"parent", "bad"}), TakeRuns());
    // "bad" has no additional commands, so the closing sentence about them is left out. Its
    // parent, whose list was cut short, gets no line of its own.
    EXPECT_EQ(std::vector<std::string>{kNamed + "an exception of unknown type; it is finished.\n"},
              kLog.With("ERROR: "));
}

TEST_F(CommandTest, ARefusedRunLosesItsAdditionalCommandsOnlyForThatRun)
{
    CmdPtr spRefusing = Cmd("refusing");
    spRefusing->m_bRefuse = true;
    spRefusing->AddAdditionalCmd(Cmd("after refusing"), false);
    // Refused as an additional command: its own do not run, its siblings do.
    CmdPtr spParent = Cmd("parent");
    CmdPtr spInner = Cmd("inner");
    spInner->m_bRefuse = true;
    spInner->AddAdditionalCmd(Cmd("after inner"), false);
    spParent->AddAdditionalCmd(spInner, false);
    spParent->AddAdditionalCmd(Cmd("sibling"), false);
    Handler().Execute(spRefusing);
    Handler().Execute(spParent);
    Handler().Execute(Cmd("next"));
    Pass();
    // A refusal skips only the refusing command's own list. "after refusing" and "after inner" are
    // missing, but "sibling" runs, whereas a throw would have ended the parent's list too.
    EXPECT_EQ((Names_t{"refusing", "parent", "inner", "sibling", "next"}), TakeRuns());
    EXPECT_TRUE(spRefusing->IsFinished());
    // The skipped additional command stays on the list, ready for a later run.
    EXPECT_EQ(1u, spRefusing->GetNOFAdditionalCmds());

    // A later run that does its work is followed as ever.
    spRefusing->m_bRefuse = false;
    Handler().Execute(spRefusing);
    Pass();
    EXPECT_EQ((Names_t{"refusing", "after refusing"}), TakeRuns());
}

TEST_F(CommandTest, QueueSearchAndRemovalGoByPriority)
{
    CmdPtr spQueued = Cmd("queued", 4);
    Handler().Execute(spQueued);
    Handler().Execute(Cmd("other", 2));
    // The command asked about was never queued. It is found because "queued" has the same
    // priority, 4.
    EXPECT_TRUE(Handler().IsCommandInQueue(Cmd("same priority", 4)));
    EXPECT_FALSE(Handler().IsCommandInQueue(Cmd("free priority", 9)));
    // Removal matches by priority as well, so handing in a stranger takes out "queued". Commands
    // that must be removed singly need a priority of their own.
    Handler().RemoveCommand(Cmd("stranger", 4));
    EXPECT_FALSE(Handler().IsCommandInQueue(spQueued));
    Pass();
    EXPECT_EQ((Names_t{"other"}), TakeRuns());

    CmdPtr spMain = Cmd("main");
    spMain->AddAdditionalCmd(Cmd("a", 1), false);
    spMain->AddAdditionalCmd(Cmd("b", 2), false);
    spMain->AddAdditionalCmd(Cmd("c", 1), false);
    // Every entry of equal priority goes, not just the first: "a" and "c" both have 1, which
    // leaves only "b" with 2.
    spMain->RemoveAdditionalCmd(Cmd("d", 1));
    ASSERT_EQ(1u, spMain->GetNOFAdditionalCmds());
    EXPECT_EQ(2u, spMain->GetAdditionalCmd(0)->GetPriority());
    spMain->RemoveAllAdditionalCmds();
    EXPECT_EQ(0u, spMain->GetNOFAdditionalCmds());
}

TEST_F(CommandTest, PriorityChangeReordersAtTheNextPass)
{
    // Both need two runs, so both are still in the queue when the priority changes.
    CmdPtr spA = Cmd("a", 1, 2);
    CmdPtr spB = Cmd("b", 2, 2);
    Handler().Execute(spA);
    Handler().Execute(spB);
    Pass();
    EXPECT_EQ((Names_t{"a", "b"}), TakeRuns());
    // Raising "a" from 1 to 3 puts it behind "b" with 2. The queue is not told, so it has to sort
    // again on the next pass.
    spA->SetPriority(3);
    EXPECT_EQ(3u, spA->GetPriority());
    Pass();
    EXPECT_EQ((Names_t{"b", "a"}), TakeRuns());
}

TEST_F(CommandTest, CommandThatIsItsOwnAdditionalCommandIsSkipped)
{
    CLogCapture kLog;
    CmdPtr spSelf = Cmd("self");
    spSelf->AddAdditionalCmd(spSelf, false);
    CmdPtr spA = Cmd("a");
    CmdPtr spB = Cmd("b");
    spA->AddAdditionalCmd(spB, false);
    spB->AddAdditionalCmd(spA, false);
    Handler().Execute(spSelf);
    Handler().Execute(spA);
    Pass();
    // Each command runs once. "self" is skipped on meeting itself, and "a" is skipped when it
    // turns up again below "b", which makes two errors.
    EXPECT_EQ((Names_t{"self", "a", "b"}), TakeRuns());
    const std::string kError =
        "ERROR: CGUICommand::ExecuteAdditionalCmds: A command is its own additional command; skipped.\n";
    EXPECT_EQ((Names_t{kError, kError}), kLog.m_kLines);
    // The cycles are broken by hand so the commands can die.
    spSelf->RemoveAllAdditionalCmds();
    spA->RemoveAllAdditionalCmds();
}

TEST_F(CommandTest, CommandsMayQueueAndRemoveCommandsWhileRunning)
{
    CmdPtr spQueuer = Cmd("queuer");
    CmdPtr spVictim = Cmd("victim", 1);
    spQueuer->m_kHook = []() { Handler().Execute(Cmd("queued later")); };
    CmdPtr spRemover = Cmd("remover");
    // The victim has priority 1 and would run later in this same pass, but the remover, with
    // priority 0, takes it out before its turn.
    spRemover->m_kHook = []() { Handler().RemoveCommand(Cmd("any", 1)); };
    Handler().Execute(spQueuer);
    Handler().Execute(spRemover);
    Handler().Execute(spVictim);
    Pass();
    EXPECT_EQ((Names_t{"queuer", "remover"}), TakeRuns());
    Pass();
    // A command queued from within Do waits for the next pass, even though its priority is no
    // lower than that of those already running.
    EXPECT_EQ((Names_t{"queued later"}), TakeRuns());
}

TEST_F(CommandTest, DeInitDropsEveryQueuedCommand)
{
    CmdPtr spWaiting = Cmd("waiting");
    spWaiting->SetTimeUntilNextExecution(50);
    Handler().Execute(spWaiting);
    // One command is still waiting out its 50 ms and the other needs nine runs, so DeInit has to
    // drop both a delayed and a ready command.
    Handler().Execute(Cmd("ready", 0, 9));
    Pass();
    // One reference is the test's and the other the handler's; after DeInit only the test's may
    // remain.
    EXPECT_EQ(2, spWaiting->GetRefCount());
    Handler().DeInit();
    EXPECT_EQ(1, spWaiting->GetRefCount());
    TakeRuns();
    Pass();
    EXPECT_TRUE(TakeRuns().empty());
}

TEST_F(CommandTest, ExecuteFromAnotherThreadDuringDoRunsNextPass)
{
    std::atomic<bool> bQueued(false);
    CmdPtr spFromThread = Cmd("from thread");
    CmdPtr spRunning = Cmd("running");
    spRunning->m_kHook = [&]()
    {
        std::thread kThread([&]() { bQueued = Handler().Execute(spFromThread); });
        // Joining inside Do means that Execute must return while a command is running. If the
        // handler held a lock across Do that Execute also needs, this would hang.
        kThread.join();
    };
    Handler().Execute(spRunning);
    Pass();
    EXPECT_TRUE(bQueued);
    EXPECT_EQ((Names_t{"running"}), TakeRuns());
    Pass();
    EXPECT_EQ((Names_t{"from thread"}), TakeRuns());
}

TEST_F(CommandTest, ThreadsQueueWhileTheGuiThreadProcesses)
{
    const int iThreads = 4;
    const int iPerThread = 50;
    std::atomic<int> iRuns(0);
    std::vector<std::thread> kThreads;
    for (int t = 0; t < iThreads; ++t)
    {
        kThreads.emplace_back(
            [&, t]()
            {
                for (int i = 0; i < iPerThread; ++i)
                {
                    CmdPtr spCmd(new CRecordingCmd("t", static_cast<unsigned int>(t)));
                    CRecordingCmd* pkCmd = spCmd.Get();
                    pkCmd->m_kHook = [&iRuns]() { ++iRuns; };
                    // The priority is changed before queueing, so commands from all the threads
                    // mix on the three values 0, 1 and 2.
                    spCmd->SetPriority(static_cast<unsigned int>(i % 3));
                    Handler().Execute(spCmd);
                }
            });
    }
    // Ends only when all 4 * 50 = 200 commands have run, so a lost command would show as a test
    // that never returns.
    while (iRuns < iThreads * iPerThread)
    {
        Pass();
        std::this_thread::yield();
    }
    for (std::thread& kThread : kThreads)
    {
        kThread.join();
    }
    // One more pass after all threads are done: a command run twice would push the count past 200.
    Pass();
    EXPECT_EQ(iThreads * iPerThread, iRuns);
}

class CCommandFactory : public CGUIFactory
{
public:
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        // Null for any other class ID, since this factory knows only the one type. Every command
        // it makes is named "streamed", because the name is not part of the stream.
        return eID == CRecordingCmd::COMMAND_CLASS_ID ? new CRecordingCmd("streamed") : nullptr;
    }
};

TEST_F(CommandTest, AdditionalCommandsStreamAfterTheCommandsOwnAttributes)
{
    // Without this factory the reader could not create the recording command, as its class ID
    // belongs to no built-in one.
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CCommandFactory(), true);
    CmdPtr spMain = Cmd("main");
    spMain->m_iValue = 5;
    CmdPtr spChild = Cmd("child");
    spChild->m_iValue = 6;
    // The same child is added twice with different flags, so both values of the flag go through
    // the stream, in two separate entries.
    spMain->AddAdditionalCmd(spChild, true);
    spMain->AddAdditionalCmd(spChild, false);

    CMemoryStream kOut(1u << 14);
    {
        // Nothing hands the writer to WriteToStream; the command finds it through
        // CGUIStreamWriter::GetInstance(), so it must exist during the call.
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kOut.File());
        spMain->WriteToStream(true);
    }
    const std::string kText = kOut.Written();
    EXPECT_NE(std::string::npos, kText.find("<AdditionalCmdCount>2</AdditionalCmdCount>")) << kText;
    // The command's own value must stand before the list, because ReadFromStream reads it first.
    EXPECT_LT(kText.find("<Value>5</Value>"), kText.find("<AdditionalCmdCount>")) << kText;

    // A placeholder entry (class ID 0) is skipped on reading.
    std::string kWithPlaceholder = kText;
    const std::string kCount = "<AdditionalCmdCount>2</AdditionalCmdCount>";
    // The count is raised to 3 to match the entry put in front. If the two disagreed, the reader
    // would take the wrong number of entries.
    kWithPlaceholder.replace(kWithPlaceholder.find(kCount), kCount.size(),
                             "<AdditionalCmdCount>3</AdditionalCmdCount>\n<RemoveAfterExecution>false</"
                             "RemoveAfterExecution>\n<GUICommand>\n<CommandClassID>0</CommandClassID>\n</"
                             "GUICommand>");
    CMemoryStream kIn(kWithPlaceholder);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kIn.File());
    SharedPtr<CGUICommand> spRead =
        CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    ASSERT_FALSE(spRead.IsNull());
    CRecordingCmd* pkRead = static_cast<CRecordingCmd*>(spRead.Get());
    EXPECT_EQ(5, pkRead->m_iValue);
    // Three entries were announced, but the placeholder leaves no null behind in the list.
    ASSERT_EQ(2u, pkRead->GetNOFAdditionalCmds());
    EXPECT_EQ(6, static_cast<CRecordingCmd*>(pkRead->GetAdditionalCmd(1).Get())->m_iValue);
    Handler().Execute(spRead);
    Pass();
    // The command and its two additional ones, all carrying the name the factory gives them.
    EXPECT_EQ((Names_t{"streamed", "streamed", "streamed"}), TakeRuns());
    // Only the entry marked for removal went.
    EXPECT_EQ(1u, pkRead->GetNOFAdditionalCmds());
}
} // namespace
