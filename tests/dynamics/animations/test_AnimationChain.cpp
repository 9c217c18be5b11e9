/*
 * Plays chains of short test animations against a test clock and checks when each member starts,
 * stops, finishes and is deleted. The fixture observes its animations and writes their status
 * calls to one log, and most tests build a chain, step the clock and compare the log with the
 * expected times. Two kinds of chain are covered: one plays its entries one after another, the
 * other starts groups of entries at offsets from the start of a cycle. The later tests write
 * chains to a file, read them into a fresh handler and damage the file to see what is corrected or
 * refused. Objects made with new are owned by the handler once constructed, so a test keeps an ID
 * rather than a pointer when it needs to look past a deletion.
 */
#include "dynamics/AnimationTestSupport.h"

#include "support/BinaryTestWriter.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "runtime/RuntimeTestSupport.h"
#include "support/ReferencePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace animtest;
using runtimetest::CLogCapture;

namespace
{
typedef std::vector<std::string> Log_t;

// Names the animations of a test and logs "<name><status>@<ms>" for each status.
class ChainTest : public AnimationTest, public CGUIAnimationObserver
{
protected:
    // The fixture becomes an observer before the animation reaches any chain, so the log covers it
    // from its first start on. An animation made in another way and observed would be logged
    // without a name.
    CTestAnimation* Make(const std::string& kName, unsigned int uiDuration, unsigned int uiStep = 10)
    {
        CTestAnimation* pkAnimation = new CTestAnimation(nullptr, uiDuration, uiStep, false);
        pkAnimation->AddObserver(this);
        m_kNames[pkAnimation] = kName;
        return pkAnimation;
    }
    // The pointer serves as a key and is not followed, so the name is found even for status 4,
    // reported while the animation is being deleted. In the expected logs 0 is a start, 2 a stop,
    // 3 a run that reached its end and 4 a deletion; a run that ends by itself logs 2 and then 3.
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override
    {
        m_kLog.push_back(m_kNames[pkAnimation] + std::to_string(static_cast<int>(eStatus)) + "@" +
                         std::to_string(Now()));
    }
    // The log entries of one status, e.g. the starts (0).
    Log_t With(int iStatus) const
    {
        // Keeps the order of the log, so tests that expect starts in sequence need no sorting.
        Log_t kOut;
        for (const std::string& rkLine : m_kLog)
        {
            // The status is the one digit before the '@'. In "B0@600" the '@' stands at index 2,
            // so the character at index 1, "0", is compared. A status of two digits would not be
            // matched by this.
            const size_t uiAt = rkLine.find('@');
            if (rkLine.substr(uiAt - 1, 1) == std::to_string(iStatus))
            {
                kOut.push_back(rkLine);
            }
        }
        return kOut;
    }

    // Entries stay after their animation is deleted. If a later animation gets the same address,
    // Make overwrites the old name.
    std::map<CGUIAnimation*, std::string> m_kNames;
    Log_t m_kLog;
};
} // namespace

// An offset counts from the end of the entry before it: A ends at 100, B waits 500 and starts at
// 600, and C with offset 0 starts at 700 as B ends. C0 is logged between B2 and B3, so the next
// entry starts before the previous one has reported 3.
TEST_F(ChainTest, ChainedEntriesFollowEachOtherAfterTheirOffsets)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    pkChain->AddAnimation(Make("A", 100), 0);
    pkChain->AddAnimation(Make("B", 100), 500);
    pkChain->AddAnimation(Make("C", 100), 0);
    pkChain->StartAnimation();
    StepTo(1000);
    EXPECT_EQ(m_kLog, (Log_t{"A0@0", "A2@100", "A3@100", "B0@600", "B2@700", "C0@700", "B3@700", "C2@800",
                             "C3@800"}));
    // Run through: a second start does nothing until the chain is rewound.
    m_kLog.clear();
    pkChain->StartAnimation();
    StepTo(1200);
    EXPECT_TRUE(m_kLog.empty());
    EXPECT_FALSE(pkChain->IsAnimating());
}

// Unlike the step from one entry to the next, a new cycle needs status 3 of the last entry. B ends
// by itself at 200, which gives A its second start there.
TEST_F(ChainTest, CyclicChainedChainRestartsOnTheLastEntryFinishingOnly)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, true);
    pkChain->AddAnimation(Make("A", 100), 0);
    CTestAnimation* pkB = Make("B", 100);
    pkChain->AddAnimation(pkB, 0);
    pkChain->StartAnimation();
    StepTo(250);
    EXPECT_EQ(With(0), (Log_t{"A0@0", "B0@100", "A0@200"}));
    // At 350 B is 50 ms into its second run, begun at 300, so the stop below cuts the run short
    // instead of meeting a finished animation.
    StepTo(350);
    // B stopped from outside reports 2, not 3: no new cycle.
    pkB->StopAnimation();
    StepTo(1000);
    EXPECT_EQ(With(0), (Log_t{"A0@0", "B0@100", "A0@200", "B0@300"}));
}

// A chain answers only the runs it started: a cyclic chain that holds the animation
// another chain plays stays still when that run finishes or the animation goes.
TEST_F(ChainTest, ChainsSharingAnAnimationAnswerOnlyTheRunsTheyStarted)
{
    struct Case_t
    {
        const char* m_pcName;
        // With B in front, A is the last entry of the second chain, the one whose finish would
        // begin a new cycle if the chain answered a run it did not start.
        bool m_bSecondHoldsB;
        // A is removed at 50, halfway through its run, instead of finishing at 100.
        bool m_bDelete;
        // What the second chain starts first once it is started itself.
        const char* m_pcFirstStart;
    };
    const Case_t akCases[] = {
        {"shared alone", false, false, "A0@1000"},
        {"shared last", true, false, "B0@1000"},
        {"shared one deleted", true, true, "B0@1000"},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // The expected times count from 0 in each case, so the clock is set back and the log
        // emptied before anything is made.
        StartClock();
        m_kLog.clear();
        CTestAnimation* pkA = Make("A", 100);
        CTestAnimation* pkB = Make("B", 100);
        CGUIAnimationChain* pkFirst = new CGUIAnimationChain();
        pkFirst->AddAnimation(pkA, 0);
        // The second chain is cyclic because a plain one would hide a wrong answer: after its last
        // entry it would stay still anyway.
        CGUIAnimationChain* pkSecond = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, true);
        if (rkCase.m_bSecondHoldsB)
        {
            pkSecond->AddAnimation(pkB, 0);
        }
        pkSecond->AddAnimation(pkA, 0);
        pkFirst->StartAnimation();
        if (rkCase.m_bDelete)
        {
            StepTo(50);
            Handler().RemoveAnimation(pkA);
        }
        StepTo(1000);
        // A running animation that is removed reports 2 and then 4 but no 3, as it did not reach
        // its end. In the other cases A runs its full 100 ms.
        const Log_t kExpected =
            rkCase.m_bDelete ? Log_t{"A0@0", "A2@50", "A4@50"} : Log_t{"A0@0", "A2@100", "A3@100"};
        EXPECT_EQ(m_kLog, kExpected);
        EXPECT_FALSE(pkSecond->IsAnimating());
        EXPECT_FALSE(pkFirst->IsAnimating());
        // The chain left still starts from its first entry when it is started.
        m_kLog.clear();
        // Where A was deleted, B is the one entry left in the second chain, so B has to be its
        // first start just as when A is still there.
        pkSecond->StartAnimation();
        StepTo(1050);
        const Log_t kStarts = With(0);
        // An empty list gives "none", so a chain that did not start fails the comparison instead
        // of reading past the end of the list.
        EXPECT_EQ(kStarts.empty() ? "none" : kStarts[0], rkCase.m_pcFirstStart);
        pkSecond->StopAnimation();
        // Removing the first chain deletes A with it, which takes A's entries out of the second
        // chain. The second removal then meets the entries still left.
        Handler().RemoveAnimationChain(pkFirst);
        Handler().RemoveAnimationChain(pkSecond);
    }

    // Both started, both go on when the shared run ends.
    StartClock();
    m_kLog.clear();
    CTestAnimation* pkA = Make("A", 100);
    CGUIAnimationChain* pkFirst = new CGUIAnimationChain();
    pkFirst->AddAnimation(pkA, 0);
    pkFirst->AddAnimation(Make("C", 100), 0);
    CGUIAnimationChain* pkSecond = new CGUIAnimationChain();
    pkSecond->AddAnimation(pkA, 0);
    pkSecond->AddAnimation(Make("D", 100), 0);
    // The second start finds A already running and logs no second A0, yet it counts as a run of
    // the second chain too: C and D both start when A ends at 100.
    pkFirst->StartAnimation();
    pkSecond->StartAnimation();
    StepTo(300);
    EXPECT_EQ(With(0), (Log_t{"A0@0", "C0@100", "D0@100"}));
}

// A ends at 100 and the 500 ms wait would run out at 600. The pause at 300 leaves 300 ms, which
// count again from the continue at 1000, so B starts at 1300 and not at 1500.
TEST_F(ChainTest, PausedChainedWaitGoesOnWithWhatWasLeft)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    pkChain->AddAnimation(Make("A", 100), 0);
    pkChain->AddAnimation(Make("B", 100), 500);
    pkChain->StartAnimation();
    StepTo(300);
    pkChain->PauseAnimation();
    EXPECT_TRUE(pkChain->IsPaused());
    StepTo(1000);
    pkChain->ContinueAnimation();
    EXPECT_FALSE(pkChain->IsPaused());
    StepTo(2000);
    EXPECT_EQ(With(0), (Log_t{"A0@0", "B0@1300"}));
}

TEST_F(ChainTest, PauseAfterTheWaitRanOutStillFiresOnContinue)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    pkChain->AddAnimation(Make("A", 100), 0);
    pkChain->AddAnimation(Make("B", 100), 50);
    pkChain->StartAnimation();
    StepTo(100);
    // The 50 ms wait runs out at 150, but no timer pass comes before the pause.
    Timer().SetStepDuration(70);
    Timer().NextTick();
    pkChain->PauseAnimation();
    StepTo(500);
    pkChain->ContinueAnimation();
    StepTo(600);
    // The continue comes at 500 and B starts at 501. The overdue wait is neither lost nor begun
    // again, which would give 550.
    EXPECT_EQ(With(0), (Log_t{"A0@0", "B0@501"}));
}

// C is added first with the latest offset, which shows that the schedule goes by offset and not by
// the order of adding.
TEST_F(ChainTest, OffsetScheduledGroupsStartTogetherAndResetAtTheEnd)
{
    CGUIAnimationChain* pkChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, false);
    pkChain->AddAnimation(Make("C", 100), 300);
    pkChain->AddAnimation(Make("A", 100), 0);
    pkChain->AddAnimation(Make("B", 1000), 0);
    // The duration is the largest sum of offset and duration: 1000 for B against 300 + 100 for C
    // and 0 + 100 for A.
    EXPECT_EQ(pkChain->GetDuration(), 1000u);
    pkChain->StartAnimation();
    StepTo(1500);
    // The reset waits for B, which runs past the last group, so every entry finishes.
    EXPECT_EQ(With(0), (Log_t{"A0@0", "B0@0", "C0@300"}));
    // The log is in time order, where C's stop at 400 comes before B's at 1000. Sorting puts the
    // entries in name order, so the list below does not depend on the order of calls.
    Log_t kStops = With(2);
    std::sort(kStops.begin(), kStops.end());
    EXPECT_EQ(kStops, (Log_t{"A2@100", "B2@1000", "C2@400"}));
    Log_t kEnds = With(3);
    std::sort(kEnds.begin(), kEnds.end());
    EXPECT_EQ(kEnds, (Log_t{"A3@100", "B3@1000", "C3@400"}));
    EXPECT_FALSE(pkChain->IsAnimating());
}

// A cycle lasts until its latest end, here C at 300 + 100 = 400, although B is the longest
// animation. Offsets of the second cycle count from 400, which puts C at 700. At 750 C is still
// running, so the stop must also keep the cycle due at 800 from starting.
TEST_F(ChainTest, CyclicOffsetScheduledChainStartsTheNextCycleAfterTheLongestEntry)
{
    CGUIAnimationChain* pkChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, true);
    pkChain->AddAnimation(Make("A", 100), 0);
    pkChain->AddAnimation(Make("B", 200), 0);
    pkChain->AddAnimation(Make("C", 100), 300);
    pkChain->StartAnimation();
    StepTo(750);
    EXPECT_EQ(With(0), (Log_t{"A0@0", "B0@0", "C0@300", "A0@400", "B0@400", "C0@700"}));
    pkChain->StopAnimation();
    m_kLog.clear();
    StepTo(2000);
    EXPECT_TRUE(With(0).empty());
}

// The chain's wait comes first in the timer pass that ends both runs, and A's step
// time does not divide its duration: both still take their last step (and report
// 3) before the reset or the next cycle.
TEST_F(ChainTest, OffsetScheduledEntriesTakeTheirLastStepBeforeTheChainStopsOrRestartsThem)
{
    for (const bool bCyclic : {false, true})
    {
        SCOPED_TRACE(bCyclic);
        StartClock();
        m_kLog.clear();
        CGUIAnimationChain* pkChain =
            new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, bCyclic);
        // A steps at 30, 60 and 90 and has 10 ms left, so its last step is cut to 100. B starts at
        // 40 and steps at 60, 80 and 100, which are 20, 40 and 60 ms of its own run. Both
        // therefore end in the pass at 100, where the chain's cycle ends too.
        CTestAnimation* pkA = Make("A", 100, 30);
        CTestAnimation* pkB = Make("B", 60, 20);
        pkChain->AddAnimation(pkA, 0);
        pkChain->AddAnimation(pkB, 40);
        pkChain->StartAnimation();
        // 120 lies before the next step of a restarted A at 130 and the next start of B at 140, so
        // both lists hold the first run alone.
        StepTo(120);
        EXPECT_EQ(pkA->m_kApplied, (std::vector<unsigned int>{30, 60, 90, 100}));
        EXPECT_EQ(pkB->m_kApplied, (std::vector<unsigned int>{20, 40, 60}));
        // Cyclic: B, which the chain does not restart, ends in its own timer call.
        const Log_t kExpected = bCyclic
                                    ? Log_t{"A0@0", "B0@40", "A2@100", "A3@100", "A0@100", "B2@100", "B3@100"}
                                    : Log_t{"A0@0", "B0@40", "A2@100", "A3@100", "B2@100", "B3@100"};
        EXPECT_EQ(m_kLog, kExpected);
    }

    // A member restarted at a later offset of its own before its run is over
    // restarts from there without a last step.
    StartClock();
    m_kLog.clear();
    CGUIAnimationChain* pkChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, false);
    CTestAnimation* pkC = Make("C", 100);
    // The same animation is entered twice. Its second start at 50 cuts the first run, which logs
    // C2 without C3, and the new run takes the full 100 ms up to 150.
    pkChain->AddAnimation(pkC, 0);
    pkChain->AddAnimation(pkC, 50);
    pkChain->StartAnimation();
    StepTo(200);
    EXPECT_EQ(m_kLog, (Log_t{"C0@0", "C2@50", "C0@50", "C2@150", "C3@150"}));
    EXPECT_EQ(pkC->m_kApplied.back(), 100u);

    // Finished so, an animation that deletes itself after a run goes, entries and
    // all, at the reset and at the restart of its group alike.
    for (const bool bCyclic : {false, true})
    {
        SCOPED_TRACE(bCyclic);
        StartClock();
        m_kLog.clear();
        CGUIAnimationChain* pkDeleting =
            new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, bCyclic);
        CTestAnimation* pkD = Make("D", 100);
        pkD->SetDeleteAfterFinish(true);
        pkDeleting->AddAnimation(pkD, 0);
        pkDeleting->AddAnimation(Make("E", 60), 40);
        pkDeleting->StartAnimation();
        StepTo(120);
        EXPECT_EQ(m_kLog, (Log_t{"D0@0", "E0@40", "D2@100", "D3@100", "D4@100", "E2@100", "E3@100"}));
        // D took its entry with it when it was deleted, so E is what is left. The chain has to get
        // over this in the middle of its own reset or restart.
        EXPECT_EQ(pkDeleting->GetNumberOfAnimations(), 1u);
    }
}

// The wait of 400 ms lies before the first cycle. Later cycles follow as soon as the 100 ms runs
// end, at 500 and 600; waiting each time would give 900 and 1400.
TEST_F(ChainTest, CyclicChainWithOneCommonOffsetWaitsForItOnlyOnce)
{
    CGUIAnimationChain* pkChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, true);
    pkChain->AddAnimation(Make("A", 100), 400);
    pkChain->AddAnimation(Make("B", 100), 400);
    pkChain->StartAnimation();
    StepTo(650);
    EXPECT_EQ(With(0), (Log_t{"A0@400", "B0@400", "A0@500", "B0@500", "A0@600", "B0@600"}));
    pkChain->StopAnimation();
}

// B is due at 300, so the pause at 200 leaves 100 ms and the continue at 900 gives a start at
// 1000. The time spent paused does not count against the schedule.
TEST_F(ChainTest, PausedOffsetScheduledWaitKeepsWhatWasLeft)
{
    CGUIAnimationChain* pkChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, false);
    pkChain->AddAnimation(Make("A", 100), 0);
    pkChain->AddAnimation(Make("B", 100), 300);
    pkChain->StartAnimation();
    StepTo(200);
    pkChain->PauseAnimation();
    StepTo(900);
    pkChain->ContinueAnimation();
    StepTo(1500);
    EXPECT_EQ(With(0), (Log_t{"A0@0", "B0@1000"}));
}

TEST_F(ChainTest, DeletingAnAnimationDropsItsEntriesAndMovesAnEmptiedGroupOn)
{
    CGUIAnimationChain* pkChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, false);
    pkChain->AddAnimation(Make("A", 100), 0);
    CTestAnimation* pkB = Make("B", 100);
    pkChain->AddAnimation(pkB, 300);
    pkChain->AddAnimation(Make("C", 100), 600);
    pkChain->StartAnimation();
    StepTo(100);
    // B is deleted at 100 while the chain waits for its group at 300. Without moving on, the chain
    // would be left waiting for a group with no entries and C would not start.
    Handler().RemoveAnimation(pkB);
    EXPECT_EQ(pkChain->GetNumberOfAnimations(), 2u);
    StepTo(1000);
    // The pending group at 300 is gone: the schedule went on to C.
    const Log_t kStarts = With(0);
    ASSERT_EQ(kStarts.size(), 2u);
    // The name and status are compared but not the time, so the test leaves open when C starts
    // within the 1000 ms.
    EXPECT_EQ(kStarts[1].substr(0, 3), "C0@");

    // In a chained chain the entries go too.
    CGUIAnimationChain* pkChained = new CGUIAnimationChain();
    CTestAnimation* pkD = Make("D", 100);
    // D is entered twice, so the deletion has to take out both entries: the count goes from 3 to
    // 1.
    pkChained->AddAnimation(pkD, 0);
    pkChained->AddAnimation(pkD, 0);
    pkChained->AddAnimation(Make("E", 100), 0);
    // The ID is read while D exists; after the removal the pointer must not be used.
    const unsigned int uiD = static_cast<unsigned int>(pkD->GetID());
    Handler().RemoveAnimation(pkD);
    EXPECT_EQ(pkChained->GetNumberOfAnimations(), 1u);
    EXPECT_EQ(pkChained->GetAnimation(uiD), nullptr);
}

TEST_F(ChainTest, DeletingAChainDeletesItsAnimations)
{
    CGUIAnimationChain* pkChain = new CGUIAnimationChain();
    CTestAnimation* pkA = Make("A", 100);
    pkChain->AddAnimation(pkA, 0);
    // IDs are kept because the pointers to A and the chain are dead after the removal. X belongs
    // to no chain and has to survive it.
    const AnimationHandle_t eA = pkA->GetID();
    CTestAnimation* pkOutside = Make("X", 100);
    const AnimationHandle_t eChain = pkChain->GetID();
    EXPECT_TRUE(Handler().RemoveAnimationChain(pkChain));
    EXPECT_EQ(Handler().GetAnimation(eA), nullptr);
    EXPECT_EQ(Handler().GetAnimationChain(eChain), nullptr);
    EXPECT_EQ(Handler().GetAnimation(pkOutside->GetID()), pkOutside);
    // A was not running, so its deletion logs 4 without a 2 before it.
    EXPECT_EQ(m_kLog, Log_t{"A4@0"});
}

TEST_F(ChainTest, ChainIdsAreTheirOwnAndStartStopByIdIgnoreUnknownOnes)
{
    // This animation takes animation ID 1, and the first chain still gets chain ID 1: the two
    // kinds are counted separately.
    Make("A", 100);
    CGUIAnimationChain* pkFirst = new CGUIAnimationChain();
    CGUIAnimationChain* pkSecond = new CGUIAnimationChain();
    EXPECT_EQ(pkFirst->GetID(), 1);
    EXPECT_EQ(pkSecond->GetID(), 2);
    CLogCapture kLog;
    Handler().SetID(pkSecond, 1);
    EXPECT_EQ(kLog.With("ERROR: "),
              Log_t{"ERROR: CGUIAnimationHandler::SetID: Can't change ID of AnimationChain: collision!\n"});
    pkFirst->AddAnimation(Make("B", 100), 0);
    Handler().StartAnimationChain(7);
    Handler().StopAnimationChain(7);
    EXPECT_TRUE(m_kLog.empty());
    Handler().StartAnimationChain(1);
    // The unknown 7 above started nothing, while ID 1 still finds the first chain because the
    // refused change left both IDs as they were.
    EXPECT_EQ(m_kLog, Log_t{"B0@0"});
    Handler().StopAllAnimationChains();
    EXPECT_EQ(m_kLog, (Log_t{"B0@0", "B2@0"}));
}

// A file may give two chains one ID: lookups take the one registered first, then the other once it
// is gone. One registered again under a taken ID is refused with a line.
TEST_F(ChainTest, SharedChainIdsFindTheFirstRegisteredAndATakenIdIsRefused)
{
    CGUIAnimationChain* pkFirst = new CGUIAnimationChain();
    CGUIAnimationChain* pkSecond = new CGUIAnimationChain();
    CGUIAnimationChain* pkThird = new CGUIAnimationChain();
    // The setter of the chain itself makes no check, unlike the handler's SetID, so both chains
    // can hold 7. The second gets it first, which shows that lookups go by the order of
    // registration and not by who had the ID earlier.
    pkSecond->SetID(7); // as a file read does
    pkFirst->SetID(7);
    EXPECT_EQ(Handler().GetAnimationChain(7), pkFirst);
    EXPECT_EQ(Handler().GetAnimationChain(1), nullptr);
    EXPECT_TRUE(Handler().RemoveAnimationChain(pkFirst));
    EXPECT_EQ(Handler().GetAnimationChain(7), pkSecond);

    // Takes the chain out of the handler without deleting it. From here on the test owns it, and
    // since the handler refuses it below, the test has to delete it at the end.
    Handler().NotifyOfDestruction(pkThird);
    EXPECT_EQ(Handler().GetAnimationChain(3), nullptr);
    pkThird->SetID(7);
    CLogCapture kLog;
    Handler().AddAnimationChainInternal(pkThird);
    EXPECT_EQ(
        kLog.With("ERROR: "),
        Log_t{"ERROR: CGUIAnimationHandler::AddAnimationChainInternal: The animation chain id 7 already "
              "exists. The animation chain will not be added.\n"});
    EXPECT_EQ(Handler().GetAnimationChain(7), pkSecond);
    EXPECT_EQ(Handler().GetAnimationChains().GetQuantity(), 1u);
    delete pkThird;
}

namespace
{
class ChainFileTest : public AnimationFileTest
{
protected:
    // Returns the first error line, an empty string when there is none, or a fixed text when the
    // read throws. The capture here does not keep lines from one the caller has open, so a caller
    // can still check what was logged before the exception.
    std::string ReadError(const std::string& kFile)
    {
        streamtest::CMemoryStream kStream(kFile);
        // The handler is not given the reader but uses the one that exists, so it has to live
        // until the read is over.
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        CLogCapture kLog;
        try
        {
            Handler().ReadFromStream();
        }
        catch (const CGUIStreamingException&)
        {
            return "streaming exception";
        }
        const Log_t kErrors = kLog.With("ERROR: ");
        return kErrors.empty() ? std::string() : kErrors[0];
    }
    std::string WriteXML()
    {
        streamtest::CMemoryStream kStream(1u << 16);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kStream.File());
        Handler().WriteToStream();
        return kStream.Written();
    }
    // Changes the first match alone, so the text searched for must be long enough to name one
    // place. A missing text fails the test and returns the input unchanged, where replace would
    // throw.
    static std::string Replaced(std::string kText, const std::string& kOld, const std::string& kNew)
    {
        const size_t uiAt = kText.find(kOld);
        EXPECT_NE(uiAt, std::string::npos) << kOld;
        return uiAt == std::string::npos ? kText : kText.replace(uiAt, kOld.size(), kNew);
    }
};

// Two animations and a chain of each type, with an offset and a cyclic flag.
void RegisterChains()
{
    CTestAnimation* pkA = new CTestAnimation(nullptr, 100, 10, false);
    CTestAnimation* pkB = new CTestAnimation(nullptr, 200, 10, false);
    CGUIAnimationChain* pkChained = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, true);
    pkChained->AddAnimation(pkA, 0);
    pkChained->AddAnimation(pkB, 250);
    CGUIAnimationChain* pkOffsets =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, false);
    pkOffsets->AddAnimation(pkB, 40);
    // The second chain would have ID 2 by counting. With 8 a round trip shows that the ID comes
    // from the file.
    Handler().SetID(pkOffsets, 8);
}

void ExpectChains()
{
    CGUIAnimationChain* pkChained = Handler().GetAnimationChain(1);
    CGUIAnimationChain* pkOffsets = Handler().GetAnimationChain(8);
    ASSERT_NE(pkChained, nullptr);
    ASSERT_NE(pkOffsets, nullptr);
    EXPECT_EQ(pkChained->GetChainType(), CGUIAnimationChain::CHAINED_ANIMATION);
    EXPECT_TRUE(pkChained->IsCyclic());
    EXPECT_EQ(pkChained->GetNumberOfAnimations(), 2u);
    EXPECT_EQ(pkChained->GetAnimation(1), Handler().GetAnimation(1));
    // The largest offset plus duration: 250 + 200 for B against 0 + 100 for A. The chain with the
    // single entry gives 40 + 200 = 240 in the same way.
    EXPECT_EQ(pkChained->GetDuration(), 450u);
    EXPECT_EQ(pkOffsets->GetChainType(), CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION);
    EXPECT_FALSE(pkOffsets->IsCyclic());
    EXPECT_EQ(pkOffsets->GetDuration(), 240u);
    EXPECT_EQ(Handler().GetAnimationChains().GetQuantity(), 2u);
}
} // namespace

TEST_F(ChainFileTest, AnimationsAndChainsRoundTripInBothFormats)
{
    RegisterChains();
    // Both files are written before the loop, because each pass begins by deleting the handler and
    // everything registered in it.
    const std::string kXML = WriteXML();
    std::string kBinary;
    {
        streamtest::CBinaryTestWriter kWriter(false, 0);
        Handler().WriteToStream();
        kBinary = kWriter.Text();
    }
    for (const bool bBinary : {false, true})
    {
        // The next Handler() call works on a new instance, so what ExpectChains finds can come
        // from the file alone.
        CGUIAnimationHandler::DeleteInstance();
        streamtest::CMemoryStream kStream(bBinary ? kBinary : kXML);
        if (bBinary)
        {
            CGUIStreamReaderBinary kReader;
            kReader.SetStreamingFile(kStream.File());
            Handler().ReadFromStream();
        }
        else
        {
            CGUIStreamReaderXML kReader;
            kReader.SetStreamingFile(kStream.File());
            Handler().ReadFromStream();
        }
        SCOPED_TRACE(bBinary);
        ExpectChains();
    }
}

TEST_F(ChainFileTest, BadChainBlocksAreCorrectedOrRefused)
{
    RegisterChains();
    const std::string kFile = WriteXML();
    CGUIAnimationHandler::DeleteInstance();
    // A type outside the list refuses the file with the reader's line, which names the value and the list.
    for (const char* pcType : {"7", "-1", "2"})
    {
        SCOPED_TRACE(pcType);
        const std::string kBad = Replaced(kFile, "<ChainType>0<", std::string("<ChainType>") + pcType + "<");
        CLogCapture kLog;
        EXPECT_EQ(ReadError(kBad), "streaming exception");
        EXPECT_EQ(kLog.With("ERROR: "),
                  Log_t{std::string("ERROR: CGUIStreamReaderXML::ReadInt: Could not convert input (") +
                        pcType + "). The number lies outside 0 to 1.\n"});
        // Clears what was read before the refusal, so the next read does not meet animations that
        // already hold its IDs.
        CGUIAnimationHandler::DeleteInstance();
    }

    // An unknown animation ID is named and its entry dropped.
    EXPECT_EQ(
        ReadError(Replaced(kFile, "<AnimationID>2</AnimationID>\n<AnimationOffset>40<",
                           "<AnimationID>9</AnimationID>\n<AnimationOffset>40<")),
        "ERROR: CGUIAnimationChain::ReadFromStream: Animation chain 8 names animation ID 9, which is not "
        "defined; the chain plays its other animations.\n");
    // The dropped entry was the chain's only one. The chain is still registered, with nothing to
    // play.
    EXPECT_EQ(Handler().GetAnimationChain(8)->GetNumberOfAnimations(), 0u);
    CGUIAnimationHandler::DeleteInstance();

    // A newer chain version aborts the read.
    const std::string kNewer =
        Replaced(kFile, "<AnimationChain>\n<ClassVersion>2<", "<AnimationChain>\n<ClassVersion>3<");
    CLogCapture kLog;
    EXPECT_EQ(ReadError(kNewer), "streaming exception");
    EXPECT_EQ(
        kLog.With("ERROR: "),
        Log_t{"ERROR: CGUIAnimationChain::ReadFromStream: Incompatible class version! Current version is 2, "
              "read version is 3.\n"});
}

// As the reference page says, a chain of animations one after another that is not cyclic plays once:
// started again after its last animation it does nothing, until its file is read again.
TEST_F(ChainFileTest, AChainedChainThatRanThroughPlaysAgainOnlyWhenReadAgain)
{
    // Ties the behaviour tested below to the sentence in the reference page: if either changes,
    // this test fails.
    referencepage::ExpectSays("has run through its last animation, starting it again does nothing, until the "
                              "file is read again");
    CTestAnimation* pkA = new CTestAnimation(nullptr, 100, 10, false);
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    pkChain->AddAnimation(pkA, 0);
    Handler().SetID(pkChain, 5);
    pkChain->StartAnimation();
    EXPECT_TRUE(pkA->IsAnimating());
    StepTo(200);
    EXPECT_FALSE(pkChain->IsAnimating());
    pkChain->StartAnimation();
    StepTo(250);
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_FALSE(pkChain->IsAnimating());

    // How far a chain has run is not carried over by the file, so the chain read from it starts
    // although the written one had run through.
    const std::string kFile = WriteXML();
    CGUIAnimationHandler::DeleteInstance();
    streamtest::CMemoryStream kStream(kFile);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File());
    Handler().ReadFromStream();
    CGUIAnimationChain* pkRead = Handler().GetAnimationChain(5);
    ASSERT_NE(pkRead, nullptr);
    pkRead->StartAnimation();
    EXPECT_TRUE(pkRead->IsAnimating());
}
