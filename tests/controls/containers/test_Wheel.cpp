/*
 * Checks a wheel of text entries: how the entries come about, how the wheel turns and how it is
 * stored. Entries are built from a number range, with the largest value at index 0, or added one
 * by one, and a change of the current one is reported to an observer. The motion tests treat the
 * entries as a strip of equal slots: a drag moves an offset, a release throws the strip and an
 * animation ends centred on an entry. The stream tests cut current XML down to older versions. The
 * last test compares two wheels step by step to show that placing entries late changes nothing.
 */
#include "WheelTestSupport.h"

#include "controls/containers/CGUIWheel.h"
#include "controls/text/CGUIText.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <sstream>

using namespace wheeltest;

namespace
{
typedef WheelTest WheelEntriesTest;

class WheelMotionTest : public WheelTest
{
protected:
    // The texts drawn since the last call.
    std::vector<std::string> Printed()
    {
        std::vector<std::string> kTexts;
        for (const std::string& rkCall : m_pkGfx->TakeJournal())
        {
            if (rkCall.compare(0, 5, "Text(") == 0)
            {
                kTexts.push_back(rkCall);
            }
        }
        return kTexts;
    }
};

std::vector<std::string> Values(const CGUIWheel& rkWheel)
{
    // The list runs from index 0 on, so a range reads from its largest value down. GetNodes also
    // makes a wheel place the entries it had put off, which the last test in the file relies on.
    std::vector<std::string> kValues;
    for (Zt_TIterator<CGUIWheel::NodeInfo> kIt = rkWheel.GetNodes().GetBegin(); kIt.GetNode() != nullptr;
         ++kIt)
    {
        kValues.push_back(streamtest::ToStd(kIt->m_kValue));
    }
    return kValues;
}

std::string Current(const CGUIWheel& rkWheel)
{
    return streamtest::ToStd(rkWheel.GetCurrentValue());
}

// A range wheel built as AdaptWheel builds it.
void Range(CGUIWheel& rkWheel, int iMin, int iMax, int iStep)
{
    rkWheel.SetMinValue(iMin);
    rkWheel.SetMaxValue(iMax);
    rkWheel.SetStepSize(iStep);
    rkWheel.CreateNodesFromRange();
}

const CGUIText& TextAt(const CGUIWheel& rkWheel, unsigned int uiIndex)
{
    return *rkWheel.GetNodes().GetAt(uiIndex)->m_pkText;
}
} // namespace

TEST_F(WheelEntriesTest, RangesRunFromLargestToSmallest)
{
    struct Case_t
    {
        int iMin, iMax, iStep;
        // A positive step counts up from the minimum, so 0 to 5 by 2 has 4 on top and leaves out
        // the 5. A negative one counts down from the maximum: 5, 3, 1.
        std::vector<std::string> kExpected;
        // A minimum above the maximum is pulled down to it: 7 to 3 leaves the single entry 3 and a
        // minimum of 3.
        int iMinAfter;
    };
    // In the last case the span of 4294967295 holds the step of 2147483647 twice, so three entries
    // result: -2147483648, -1 and 2147483646.
    const Case_t akCases[] = {
        {0, 5, 2, {"4", "2", "0"}, 0},
        {0, 5, -2, {"5", "3", "1"}, 0},
        {0, 5, 0, {"Empty Range"}, 0},
        {7, 3, 2, {"3"}, 3},
        {-10, 10, 2, {"10", "8", "6", "4", "2", "0", "-2", "-4", "-6", "-8", "-10"}, -10},
        // The count and the running value must not overflow 32 bits.
        {INT_MIN, INT_MAX, INT_MAX, {"2147483646", "-1", "-2147483648"}, INT_MIN},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUIWheel kWheel;
        Range(kWheel, rkCase.iMin, rkCase.iMax, rkCase.iStep);
        EXPECT_EQ(rkCase.kExpected, Values(kWheel))
            << rkCase.iMin << " " << rkCase.iMax << " " << rkCase.iStep;
        EXPECT_EQ(rkCase.iMinAfter, kWheel.GetMinValue());
        EXPECT_EQ(0u, kWheel.GetCurrentIndex());
        EXPECT_EQ(rkCase.kExpected.front(), Current(kWheel));
    }
}

// A range past the cap shows "Empty Range" and says so in one line naming the wheel, its range, the
// count and the cap, and the file and line it was read from while the range is the file's.
TEST_F(WheelEntriesTest, RangePastTheCapIsRefusedInOneLineNamingTheWheelAndItsFile)
{
    const std::string kHead = "ERROR: CGUIWheel::CreateNodesFromRange Too many entries! The range of object ";
    const std::string kCap = ", more than the 100000 a wheel takes; it shows \"Empty Range\".";
    {
        SCOPED_TRACE("built in code");
        TraceRecorder kTrace;
        CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(7));
        // The full range in steps of 1 holds 2^32 entries, one more than an unsigned 32-bit number
        // can express. A count kept in 32 bits would turn into 0 and slip under the cap.
        Range(kWheel, INT_MIN, INT_MAX, 1);
        EXPECT_EQ(std::vector<std::string>{"Empty Range"}, Values(kWheel));
        EXPECT_EQ(std::vector<std::string>{kHead +
                                           "7 from -2147483648 to 2147483647 in steps of 1 holds 4294967296 "
                                           "entries" +
                                           kCap + "\n"},
                  kTrace.m_kLines);
    }

    CGUIWheel kSource(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(404));
    kSource.SetMinValue(0);
    // 0 to 100000 in steps of 1 holds 100001 entries, one past the cap of 100000, so this is the
    // smallest count that is refused.
    kSource.SetMaxValue(100000);
    kSource.SetStepSize(1);
    const std::string kXML = WriteXML(kSource);
    const std::string kBlock = kXML.substr(kXML.find("<ClassVersion>"));
    const std::string kLine = std::to_string(
        1 + std::count(kBlock.begin(), kBlock.begin() + static_cast<long>(kBlock.find("<MaxValue>")), '\n'));
    CGUIWheel kRead;
    {
        SCOPED_TRACE("read from a file");
        TraceRecorder kTrace;
        streamtest::ReadXMLBlock(kRead, kXML, "PL.xml");
        EXPECT_EQ(std::vector<std::string>{"Empty Range"}, Values(kRead));
        EXPECT_EQ(std::vector<std::string>{kHead + "404 from 0 to 100000 in steps of 1 holds 100001 entries" +
                                           kCap + " (file 'PL.xml', line " + kLine + ")\n"},
                  kTrace.m_kLines);
    }
    {
        SCOPED_TRACE("range set in code after reading");
        TraceRecorder kTrace;
        // Once a limit is set in code, the file no longer says what the range is, so the file and
        // line must drop out of the message.
        kRead.SetMaxValue(200000);
        kRead.AdaptWheel();
        EXPECT_EQ(std::vector<std::string>{kHead + "404 from 0 to 200000 in steps of 1 holds 200001 entries" +
                                           kCap + "\n"},
                  kTrace.m_kLines);
    }
}

TEST_F(WheelEntriesTest, PaddingAndDecoration)
{
    CGUIWheel kWheel;
    kWheel.SetMinimalNumberOfDigits(2);
    kWheel.SetFillUpString(Zt_String("0"));
    Range(kWheel, -4, 12, 1);
    std::vector<std::string> kValues = Values(kWheel);
    ASSERT_EQ(17u, kValues.size());
    EXPECT_EQ("12", kValues[0]);
    EXPECT_EQ("05", kValues[7]);
    EXPECT_EQ("-4", kValues[16]);
    // The searched text is padded like the entries, so 5 and 05 find the same one; 0xFFFFFFFF is
    // the answer for no match.
    EXPECT_EQ(7u, kWheel.SearchEntry(Zt_String("5")));
    EXPECT_EQ(7u, kWheel.SearchEntry(Zt_String("05")));
    EXPECT_EQ(0xFFFFFFFFu, kWheel.SearchEntry(Zt_String("13")));

    // Only padded values are decorated; the fill-up goes in front once.
    kWheel.SetFillUpString(Zt_String("000"));
    kWheel.SetPrefixString(Zt_String("<"));
    kWheel.SetPostfixString(Zt_String(">"));
    struct Case_t
    {
        const char* pcIn;
        int iDigits;
        const char* pcOut;
    };
    // With two digits, 5 lacks one character, takes one zero out of the three and gets the
    // decoration. 12 is long enough and 0 digits ask for no padding, so both stay bare.
    const Case_t akCases[] = {{"5", 2, "<05>"}, {"12", 2, "12"}, {"5", 5, "<>"}, {"5", 0, "5"}};
    for (const Case_t& rkCase : akCases)
    {
        kWheel.SetMinimalNumberOfDigits(rkCase.iDigits);
        Zt_String kText(rkCase.pcIn);
        kWheel.NormalizeEntry(kText);
        EXPECT_EQ(rkCase.pcOut, streamtest::ToStd(kText)) << rkCase.pcIn << " " << rkCase.iDigits;
    }
}

TEST_F(WheelEntriesTest, ListModeOrderAndDeletion)
{
    CGUIWheel kWheel;
    kWheel.SetUseRange(false);
    for (const char* pcValue : {"a", "b", "c"})
    {
        // Without sorting, a new entry goes to the front, so the wheel reads in the reverse order
        // of adding and the index of the first entry added grows from 0 to 2.
        kWheel.AddEntry(Zt_String(pcValue), false);
    }
    EXPECT_EQ((std::vector<std::string>{"c", "b", "a"}), Values(kWheel));
    // The first entry added stays current while others come in front of it.
    EXPECT_EQ("a", Current(kWheel));
    EXPECT_EQ(2u, kWheel.GetCurrentIndex());

    CGUIWheel kSorted;
    kSorted.SetUseRange(false);
    for (const char* pcValue : {"5", "x", "12"})
    {
        kSorted.AddEntry(Zt_String(pcValue), true);
    }
    EXPECT_EQ((std::vector<std::string>{"x", "12", "5"}), Values(kSorted));
    EXPECT_EQ("5", Current(kSorted));
    // List mode keeps its entries through AdaptWheel.
    kSorted.AdaptWheel();
    EXPECT_EQ((std::vector<std::string>{"x", "12", "5"}), Values(kSorted));

    // Deleting the current entry makes the head current; an unknown value removes nothing.
    kWheel.DeleteEntry(Zt_String("a"));
    EXPECT_EQ((std::vector<std::string>{"c", "b"}), Values(kWheel));
    EXPECT_EQ("c", Current(kWheel));
    kWheel.DeleteEntry(Zt_String("zz"));
    EXPECT_EQ(2u, kWheel.GetNumberOfEntries());
    kWheel.DeleteEntry(Zt_String("c"));
    kWheel.DeleteEntry(Zt_String("b"));
    // Deleting the last entry by its value leaves the placeholder in its place, whereas
    // DeleteAllEntries below leaves the wheel without a current text.
    EXPECT_EQ(std::vector<std::string>{"Empty Range"}, Values(kWheel));
    EXPECT_EQ("Empty Range", Current(kWheel));

    // Deleting everything keeps the index; the value then reads empty.
    kSorted.ScrollTo(2u);
    kSorted.DeleteAllEntries();
    EXPECT_EQ(2u, kSorted.GetCurrentIndex());
    EXPECT_EQ("", Current(kSorted));
}

TEST_F(WheelEntriesTest, NodeInfoCopiesOwnTheirTexts)
{
    CGUIWheel kWheel;
    CGUIWheel::NodeInfo kA(&kWheel, Zt_String("7"), 0.0f, 0.0f, 50.0f, 10.0f);
    // The copy must have a text object of its own. Two nodes sharing one would both delete it, and
    // moving the text of one would move that of the other.
    CGUIWheel::NodeInfo kB(kA);
    ASSERT_NE(nullptr, kB.m_pkText);
    EXPECT_NE(kA.m_pkText, kB.m_pkText);
    EXPECT_EQ(&kWheel, kB.m_pkText->GetOwner());
    EXPECT_TRUE(kA == kB);
    CGUIWheel::NodeInfo kEmpty;
    kB = kEmpty;
    EXPECT_EQ(nullptr, kB.m_pkText);
    EXPECT_TRUE(kB.m_kValue == Zt_String());

    // Order: words first (descending), then numbers (descending).
    const CGUIWheel::NodeInfo kTwo(&kWheel, Zt_String("2"), 0, 0, 1, 1);
    const CGUIWheel::NodeInfo kTen(&kWheel, Zt_String("10"), 0, 0, 1, 1);
    const CGUIWheel::NodeInfo kWord(&kWheel, Zt_String("x"), 0, 0, 1, 1);
    EXPECT_TRUE(kTwo > kTen);
    EXPECT_FALSE(kTen > kTwo);
    EXPECT_TRUE(kTen > kWord);
    EXPECT_FALSE(kWord > kTen);
}

TEST_F(WheelEntriesTest, ReportsEachChangeOnceWithoutMakingAConnector)
{
    CGUIWheel kSilent;
    kSilent.AdaptWheel();
    kSilent.ScrollTo(Zt_String("4"));
    EXPECT_FALSE(kSilent.HasDataPoolConnector());

    CGUIWheel kWheel;
    CReportLog kLog;
    Observe(kWheel, kLog);
    kWheel.AdaptWheel();
    // Building the entries makes the head, 10, current; then the focused value 0 is looked up and
    // becomes current. Both changes are reported.
    EXPECT_EQ((std::vector<std::string>{"10", "0"}), kLog.m_kSeen);
    kLog.m_kSeen.clear();
    // 0 is at index 5 of the eleven default entries, so these three calls name the entry that is
    // already current, once by value and twice by index.
    kWheel.ScrollTo(Zt_String("0"));
    kWheel.ScrollTo(5u);
    kWheel.SetCurrentNode(5u);
    EXPECT_TRUE(kLog.m_kSeen.empty());
    kWheel.ScrollTo(4u);
    kWheel.ScrollTo(4u);
    EXPECT_EQ(std::vector<std::string>{"2"}, kLog.m_kSeen);
    // An unknown value keeps the entry.
    kWheel.ScrollTo(Zt_String("3"));
    EXPECT_EQ("2", Current(kWheel));
    EXPECT_EQ(1u, kLog.m_kSeen.size());

    // Deleting the current head entry makes the next one current, and says so.
    CGUIWheel kList;
    kList.SetUseRange(false);
    kList.AddEntry(Zt_String("b"), false);
    kList.AddEntry(Zt_String("c"), false);
    kList.ScrollTo(Zt_String("c"));
    CReportLog kListLog;
    Observe(kList, kListLog);
    kList.DeleteEntry(Zt_String("c"));
    // The index stays 0 while the entry behind it changes from c to b. A check on the index alone
    // would miss this change.
    EXPECT_EQ(0u, kList.GetCurrentIndex());
    EXPECT_EQ(std::vector<std::string>{"b"}, kListLog.m_kSeen);
}

TEST_F(WheelEntriesTest, DataPoolValuesWaitForTheDragToEnd)
{
    CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(0));
    kWheel.AdaptWheel();
    CReportLog kLog;
    Observe(kWheel, kLog);
    Events().SetDraggedObject(&kWheel);
    // SetValue reports true although the entry stays at 0: while the wheel is the dragged object,
    // a value from outside must not move the strip under the pointer.
    EXPECT_TRUE(kWheel.SetValue(CGUIValue(6)));
    EXPECT_EQ("0", Current(kWheel));
    Events().SetDraggedObject(nullptr);
    EXPECT_TRUE(kWheel.SetValue(CGUIValue(6)));
    EXPECT_EQ("6", Current(kWheel));
    EXPECT_EQ(std::vector<std::string>{"6"}, kLog.m_kSeen);

    // Animated updates turn the wheel there, reporting the entries passed.
    kWheel.SetAnimatedUpdate(true);
    kLog.m_kSeen.clear();
    kWheel.SetValue(CGUIValue(Zt_String("2"), CGUIValue::TYPE_STRING));
    EXPECT_EQ("6", Current(kWheel));
    RunAnimation(&kWheel, 50);
    EXPECT_EQ("2", Current(kWheel));
    EXPECT_EQ((std::vector<std::string>{"4", "2"}), kLog.m_kSeen);
}

TEST_F(WheelMotionTest, StripCoordinate)
{
    CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(0));
    kWheel.SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
    int iIndex = -7;
    int iCycle = -7;
    float fOffset = -7.0f;
    // Without entries nothing is divided.
    kWheel.SetUseRange(false);
    kWheel.DeleteAllEntries();
    kWheel.PixelToIndexCycleOffset(35.0f, iIndex, iCycle, fOffset);
    EXPECT_EQ(0, iIndex);
    EXPECT_EQ(0, iCycle);

    // Five entries of 20 px make a cycle of 100 px, and the index runs against the position:
    // position = cycle * 100 + (4 - index) * 20 + offset. So 35 is index 3 with offset 15, and -1
    // is -100 + 80 + 19, index 0 of the cycle before.
    Range(kWheel, 1, 5, 1);
    struct Case_t
    {
        float fPos;
        int iIndex, iCycle;
        float fOffset;
    };
    const Case_t akCases[] = {
        {0.0f, 4, 0, 0.0f},     {-1.0f, 0, -1, 19.0f}, {100.0f, 4, 1, 0.0f},
        {-100.0f, 4, -1, 0.0f}, {35.0f, 3, 0, 15.0f},  {1e30f, 4, INT_MAX, 0.0f},
    };
    for (const Case_t& rkCase : akCases)
    {
        kWheel.PixelToIndexCycleOffset(rkCase.fPos, iIndex, iCycle, fOffset);
        EXPECT_EQ(rkCase.iIndex, iIndex) << rkCase.fPos;
        EXPECT_EQ(rkCase.iCycle, iCycle) << rkCase.fPos;
        // At 1e30 the cycle is held at INT_MAX, so the way back to pixels cannot give the position
        // again and is left out.
        if (rkCase.fPos < 1e29f)
        {
            EXPECT_FLOAT_EQ(rkCase.fOffset, fOffset) << rkCase.fPos;
            EXPECT_FLOAT_EQ(rkCase.fPos, kWheel.IndexCycleOffsetToPixel(iIndex, iCycle, fOffset));
        }
    }
}

TEST_F(WheelMotionTest, CurrentEntryIsCentredInBothLayouts)
{
    for (bool bCyclic : {true, false})
    {
        CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(0));
        kWheel.SetCyclic(bCyclic);
        kWheel.SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
        ASSERT_EQ("0", Current(kWheel));
        const unsigned int uiCurrent = kWheel.GetCurrentIndex();
        EXPECT_EQ(5u, uiCurrent);
        // The scroll position is the offset inside the current slot; 10 is half of 20 px and means
        // centred. The text then starts at (100 - 20) / 2 = 40, with its neighbours one slot of 20
        // px to either side.
        EXPECT_FLOAT_EQ(10.0f, kWheel.GetCurrentScrollPosForCurrentDirection());
        EXPECT_FLOAT_EQ(40.0f, TextAt(kWheel, uiCurrent).GetRelYPos()) << bCyclic;
        EXPECT_FLOAT_EQ(20.0f, TextAt(kWheel, uiCurrent - 1).GetRelYPos()) << bCyclic;
        EXPECT_FLOAT_EQ(60.0f, TextAt(kWheel, uiCurrent + 1).GetRelYPos()) << bCyclic;
        EXPECT_FLOAT_EQ(0.0f, TextAt(kWheel, uiCurrent).GetRelXPos());
        EXPECT_EQ(5u, kWheel.GetVisibleSlots());
    }

    // A cyclic wheel of three places every entry once, one or two before the current one.
    CGUIWheel kSmall(nullptr, 0.0f, 0.0f, 300.0f, 20.0f, ObjectHandle_t(0));
    Range(kSmall, 1, 3, 1);
    kSmall.AdjustSize();
    // Entry 1 sits in the middle of the three 100 px slots shown. Entry 2 is not placed at 200 but
    // before entry 0, at -100, where the cycle brings it round again.
    kSmall.ScrollTo(1u);
    EXPECT_FLOAT_EQ(100.0f, TextAt(kSmall, 1).GetRelXPos());
    EXPECT_FLOAT_EQ(0.0f, TextAt(kSmall, 0).GetRelXPos());
    EXPECT_FLOAT_EQ(-100.0f, TextAt(kSmall, 2).GetRelXPos());
}

TEST_F(WheelMotionTest, DragsMoveTheStripAndStopAtTheEndsOfABoundedWheel)
{
    for (bool bCyclic : {false, true})
    {
        CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(0));
        kWheel.SetCyclic(bCyclic);
        kWheel.SetFocussedValue(Zt_String("8"));
        kWheel.SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
        ASSERT_EQ(1u, kWheel.GetCurrentIndex());
        CReportLog kLog;
        Observe(kWheel, kLog);
        kWheel.DoButtonDown(50.0f, 50.0f);
        // The offset starts at 10, so 9 px more give 19 and stay inside the 20 px slot. The next 2
        // px make 21: the wheel moves on to index 0 with 1 px left over.
        kWheel.DoDrag(0.0f, 9.0f, 50.0f, 59.0f);
        EXPECT_EQ(1u, kWheel.GetCurrentIndex());
        EXPECT_FLOAT_EQ(19.0f, kWheel.GetCurrentScrollPosForCurrentDirection());
        kWheel.DoDrag(0.0f, 2.0f, 50.0f, 61.0f);
        EXPECT_EQ("10", Current(kWheel));
        EXPECT_FLOAT_EQ(1.0f, kWheel.GetCurrentScrollPosForCurrentDirection());
        // Past the head: dropped by a bounded wheel, wrapped by a cyclic one.
        kWheel.DoDrag(0.0f, 20.0f, 50.0f, 81.0f);
        // 20 px would take the offset from 1 to 21 and past index 0. The cyclic wheel goes on to
        // the last entry with offset 1; the bounded one refuses the whole step, so its offset is 1
        // as well.
        EXPECT_EQ(bCyclic ? "-10" : "10", Current(kWheel));
        EXPECT_FLOAT_EQ(1.0f, kWheel.GetCurrentScrollPosForCurrentDirection());
        // A horizontal step does not move a vertical wheel.
        kWheel.DoDrag(-40.0f, 0.0f, 10.0f, 81.0f);
        EXPECT_EQ(bCyclic ? "-10" : "10", Current(kWheel));
        // Every entry crossed is reported on the way.
        EXPECT_EQ(bCyclic ? (std::vector<std::string>{"10", "-10"}) : std::vector<std::string>{"10"},
                  kLog.m_kSeen);
    }
}

TEST_F(WheelMotionTest, ReleaseThrowsByTheDragSpeed)
{
    struct Case_t
    {
        unsigned int uiRest;
        // The throw goes by the mean speed of the drag with the rest counted in: 99 ms more turn
        // 300 px in 300 ms into 300 px in 399 ms and scale the throw by 300 / 399. After a rest of
        // 100 ms there is no throw.
        float fThrow;
    };
    const Case_t akCases[] = {{0, 281.25f}, {99, 281.25f * 300.0f / 399.0f}, {100, 0.0f}};
    for (const Case_t& rkCase : akCases)
    {
        CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 20.0f, ObjectHandle_t(0));
        Range(kWheel, 0, 999, 1);
        kWheel.AdjustSize();
        kWheel.ScrollTo(500u);
        kWheel.DoButtonDown(0.0f, 10.0f);
        Wait(300);
        kWheel.DoDrag(300.0f, 0.0f, 300.0f, 10.0f);
        Wait(rkCase.uiRest);
        // Where the strip stands at the release, as one number, so that the throw can be added and
        // turned back into the expected index. Cycle 0 is enough: from index 500 a drag of three
        // slots stays far from both ends.
        const float fStart = kWheel.IndexCycleOffsetToPixel(static_cast<int>(kWheel.GetCurrentIndex()), 0,
                                                            kWheel.GetCurrentScrollPosForCurrentDirection());
        kWheel.DoDragEnd(300.0f, 10.0f);
        int iIndex = 0;
        int iCycle = 0;
        float fOffset = 0.0f;
        kWheel.PixelToIndexCycleOffset(fStart + rkCase.fThrow, iIndex, iCycle, fOffset);
        EXPECT_EQ(iIndex, kWheel.GetAnimationTarget().m_iIndex) << rkCase.uiRest;
        // 50 is the middle of a 100 px slot: the target is not where the throw ends but the centre
        // of the entry found there.
        EXPECT_FLOAT_EQ(50.0f, kWheel.GetAnimationTarget().m_fOffset);
        EXPECT_FLOAT_EQ(1500.0f, kWheel.GetActiveEasingDuration());
        // The wheel comes to rest centred on the target.
        RunAnimation(&kWheel, 50);
        EXPECT_EQ(static_cast<unsigned int>(iIndex), kWheel.GetCurrentIndex());
        EXPECT_FLOAT_EQ(50.0f, kWheel.GetCurrentScrollPosForCurrentDirection());
    }
}

TEST_F(WheelMotionTest, BoundedWheelThrownPastItsHeadLandsOnItWithTheEdgeEasing)
{
    struct Case_t
    {
        float fDrag;
        unsigned int uiDuration;
        unsigned int uiLastIndex;
    };
    // 10 entries of 100 px: the far flick overshoots the head, the short one does not.
    const Case_t akCases[] = {{150.0f, 750u, 0u}, {15.0f, 1500u, 3u}};
    // 150 px in 50 ms are 3 px per ms; at the scale of the test before, 281.25 px for 1 px per ms,
    // the throw is 843 px, while the strip ends within 300 px. 15 px give a throw of 84 px, which
    // from offset 65 ends one slot on, at index 3.
    for (const Case_t& rkCase : akCases)
    {
        CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 20.0f, ObjectHandle_t(0));
        kWheel.SetCyclic(false);
        Range(kWheel, 0, 9, 1);
        kWheel.AdjustSize();
        kWheel.ScrollTo(4u);
        kWheel.DoButtonDown(0.0f, 0.0f);
        Wait(50);
        kWheel.DoDrag(rkCase.fDrag, 0.0f, rkCase.fDrag, 0.0f);
        kWheel.DoDragEnd(rkCase.fDrag, 0.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(rkCase.uiDuration), kWheel.GetActiveEasingDuration());
        EXPECT_EQ(0, kWheel.GetAnimationTarget().m_iCycle);
        const unsigned int uiRan = RunAnimation(&kWheel, 50);
        EXPECT_EQ(rkCase.uiLastIndex, kWheel.GetCurrentIndex()) << rkCase.fDrag;
        EXPECT_EQ(rkCase.uiDuration + 50u, uiRan) << rkCase.fDrag;
        EXPECT_FLOAT_EQ(0.0f, kWheel.GetOvershoot());
    }
}

TEST_F(WheelMotionTest, ScrollToAnimatedTurnsTheShortWayAndClicksPickEntries)
{
    CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(0));
    kWheel.SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
    Range(kWheel, 0, 9, 1);
    kWheel.ScrollTo(1u);
    CReportLog kLog;
    Observe(kWheel, kLog);
    kWheel.ScrollToAnimated(8u);
    RunAnimation(&kWheel, 50);
    EXPECT_EQ(8u, kWheel.GetCurrentIndex());
    // Index i holds 9 - i: through index 0 and 9, not the seven slots back.
    EXPECT_EQ((std::vector<std::string>{"9", "0", "1"}), kLog.m_kSeen);
    // Out of range: nothing starts.
    kWheel.ScrollToAnimated(10u);
    EXPECT_FALSE(Timer().IsAnimating(&kWheel));

    // A click one entry below the centre brings that entry up; the current geometry counts.
    kWheel.UpdateInvalidation();
    // The centre slot covers 40 to 60, so 72 is in the slot below it and index 8 gives way to 9.
    // The later click at 50 hits the centred entry, which stays where it is.
    kWheel.DoClick(50.0f, 72.0f);
    RunAnimation(&kWheel, 50);
    EXPECT_EQ(9u, kWheel.GetCurrentIndex());
    kWheel.DoClick(50.0f, 50.0f);
    RunAnimation(&kWheel, 50);
    EXPECT_EQ(9u, kWheel.GetCurrentIndex());
    EXPECT_FLOAT_EQ(10.0f, kWheel.GetCurrentScrollPosForCurrentDirection());
}

TEST_F(WheelMotionTest, PressStopsASpinningWheel)
{
    CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 20.0f, ObjectHandle_t(0));
    Range(kWheel, 0, 9, 1);
    kWheel.AdjustSize();
    kWheel.ScrollTo(1u);
    kWheel.ScrollToAnimated(5u);
    Timer().SetStepDuration(50);
    Tick();
    ASSERT_TRUE(Timer().IsAnimating(&kWheel));
    kWheel.DoButtonDown(10.0f, 10.0f);
    EXPECT_FALSE(Timer().IsAnimating(&kWheel));
}

TEST_F(WheelMotionTest, DrawPrintsEveryEntryInItsColours)
{
    CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 60.0f, ObjectHandle_t(0));
    kWheel.SetEntriesColor(0xFF111111u);
    kWheel.SetFocussedEntryColor(0xFF222222u);
    kWheel.SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
    ASSERT_EQ("0", Current(kWheel));
    EXPECT_EQ(0xFF222222u, TextAt(kWheel, 5).GetColorValue(0));
    EXPECT_EQ(0xFF111111u, TextAt(kWheel, 4).GetColorValue(0));
    kWheel.UpdateInvalidation();
    Printed();
    // A character takes 10 x 10 px here: 2 is centred at (100 - 10) / 2 = 45, the wider -2 at 40,
    // and 5 px of the 20 px slot are left above a text.
    EXPECT_FALSE(kWheel.DoDraw());
    // The entries inside the 100 x 60 control only, the current one centred.
    EXPECT_EQ((std::vector<std::string>{"Text(45, 5, 2)", "Text(45, 25, 0)", "Text(40, 45, -2)"}), Printed());

    // Half a slot on, four entries reach into the control.
    kWheel.DoButtonDown(50.0f, 30.0f);
    // The offset goes from 10 to 20, the edge between two slots. The texts move down by 10 px, and
    // the 4 comes in from above with its upper half still outside, at -5.
    kWheel.DoDrag(0.0f, 10.0f, 50.0f, 40.0f);
    kWheel.UpdateInvalidation();
    kWheel.DoDraw();
    EXPECT_EQ((std::vector<std::string>{"Text(45, -5, 4)", "Text(45, 15, 2)", "Text(45, 35, 0)",
                                        "Text(40, 55, -2)"}),
              Printed());
}

TEST_F(WheelEntriesTest, CopiesKeepSettingsAndTakeTheirOwnReferences)
{
    m_pkGfx->LoadImg(nullptr, 10, 10, 0, ImageResource_t(-70));
    CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(0));
    kWheel.SetBackgroundImage(ImageResource_t(-70));
    kWheel.SetEntriesColor(GlobalProperty_t(-16));
    kWheel.SetMaxValue(4);
    kWheel.AdaptWheel();
    {
        CGUIWheel kCopy(kWheel);
        // The copy takes a reference to the image of its own; otherwise its destruction would
        // release the one kWheel still uses. The count falls back to 1 once the block ends.
        EXPECT_EQ(2u, ImageRequests(-70));
        EXPECT_EQ(4, kCopy.GetMaxValue());
        EXPECT_EQ(0xFF102030u, kCopy.GetEntriesColor());
        EXPECT_EQ(0u, kCopy.GetNumberOfEntries());
        kCopy.AdaptWheel();
        EXPECT_EQ("0", Current(kCopy));
    }
    EXPECT_EQ(1u, ImageRequests(-70));
}

namespace
{
typedef WheelTest WheelStreamTest;

// Cuts the element "<tag>...</tag>" with its line out of the text.
void CutElement(std::string& rkText, const std::string& kTag)
{
    // If the opening tag is missing, uiStart is npos, the search for the closing one fails too,
    // and the assertion catches both cases before erase runs. A failed ASSERT leaves this helper,
    // not the test that called it.
    const std::string::size_type uiStart = rkText.find("<" + kTag + ">");
    const std::string kClose = "</" + kTag + ">\n";
    const std::string::size_type uiEnd = rkText.find(kClose, uiStart);
    ASSERT_NE(std::string::npos, uiEnd) << kTag;
    rkText.erase(uiStart, uiEnd + kClose.size() - uiStart);
}

void SetVersion(std::string& rkText, unsigned int uiVersion)
{
    const std::string kTag = "<ClassVersion>7</ClassVersion>";
    // The first match is replaced, the one in front of the class data. The assertion fails once
    // the written version is no longer 7, so the older texts cannot go untested unnoticed.
    const std::string::size_type uiAt = rkText.find(kTag);
    ASSERT_NE(std::string::npos, uiAt);
    rkText.replace(uiAt, kTag.size(), "<ClassVersion>" + std::to_string(uiVersion) + "</ClassVersion>");
}
} // namespace

TEST_F(WheelStreamTest, RoundTripsInXMLAndBinary)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkMade(
        kFactory.CreateControl(static_cast<ControlClassID_t>(CGUIWheel::CONTROL_CLASS_ID)));
    ASSERT_NE(nullptr, dynamic_cast<CGUIWheel*>(pkMade.get()));
    EXPECT_EQ(0u, static_cast<CGUIWheel*>(pkMade.get())->GetNumberOfEntries());

    CGUIWheel kWheel(nullptr, 5.0f, 6.0f, 120.0f, 90.0f, ObjectHandle_t(12));
    kWheel.SetMinValue(0);
    kWheel.SetMaxValue(59);
    kWheel.SetStepSize(1);
    kWheel.SetMinimalNumberOfDigits(2);
    kWheel.SetFillUpString(Zt_String("0"));
    kWheel.SetPrefixString(Zt_String("["));
    kWheel.SetPostfixString(Zt_String("]"));
    // Values below 10 are padded and so get the brackets, the others stay bare. The focused value
    // has to be given as the entry reads after that.
    kWheel.SetFocussedValue(Zt_String("[07]"));
    kWheel.SetCyclic(false);
    kWheel.SetAnimatedUpdate(true);
    kWheel.SetEntriesColor(0xFF010203u);
    kWheel.SetFocussedEntryColor(GlobalProperty_t(-16));
    kWheel.SetEasing(CGUIEasing::EasingType_t(3), 640.7f);
    kWheel.SetDefaultNodeSize(60.0f, 30.0f);
    kWheel.SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
    const std::string kXML = WriteXML(kWheel);
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>7</ClassVersion>"));
    EXPECT_NE(std::string::npos, kXML.find("<EasingDuration>640</EasingDuration>"));
    EXPECT_LT(kXML.find("<BackgroundImageID>"), kXML.find("<Orientation>"));
    EXPECT_LT(kXML.find("<Orientation>"), kXML.find("<AnimatedUpdate>"));
    EXPECT_LT(kXML.find("<StepSize>"), kXML.find("<FillUpFromBeginOfText>"));

    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(kWheel, bBinary);
        CGUIWheel* pkRead = dynamic_cast<CGUIWheel*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(60u, pkRead->GetNumberOfEntries());
        EXPECT_EQ("[07]", Current(*pkRead));
        // Decorated values sort as words, before the bare numbers.
        EXPECT_EQ("[09]", streamtest::ToStd(pkRead->GetNodes().GetBegin()->m_kValue));
        EXPECT_EQ("59", streamtest::ToStd(pkRead->GetNodes().GetAt(10)->m_kValue));
        EXPECT_FALSE(pkRead->IsCyclic());
        EXPECT_TRUE(pkRead->GetAnimatedUpdate());
        EXPECT_EQ(1u, pkRead->GetDirection());
        EXPECT_EQ(0xFF010203u, pkRead->GetEntriesColor());
        EXPECT_EQ(0xFF102030u, pkRead->GetFocussedEntryColor());
        EXPECT_EQ(60.0f, pkRead->GetEntryWidth());
        EXPECT_EQ(30.0f, pkRead->GetEntryHeight());
        // Writing the loaded wheel again gives the same text, which also covers settings without a
        // check of their own above. The cut easing duration does no harm, as 640.7 and 640 are
        // both written as 640.
        EXPECT_EQ(WriteXML(kWheel), WriteXML(*pkRead)) << bBinary;
    }
}

TEST_F(WheelStreamTest, OlderVersionsAreReadAndWrittenBackAsTheCurrentOne)
{
    CGUIWheel kWheel(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(0));
    kWheel.SetEntriesColor(0xFF0A0B0Cu);
    kWheel.SetMaxValue(6);
    kWheel.SetFocussedValue(Zt_String("4"));
    const std::string kXML = WriteXML(kWheel);

    // Version 5: hex colours, no data-pool animation flag.
    std::string kV5 = kXML;
    SetVersion(kV5, 5);
    CutElement(kV5, "AnimatedUpdate");
    CGUIWheel kRead5;
    ReadXML(kRead5, kV5);
    EXPECT_EQ(0xFF0A0B0Cu, kRead5.GetEntriesColor());
    EXPECT_EQ("4", Current(kRead5));
    // The flag that was cut out had its default value, so writing the old data back must give the
    // current text exactly.
    EXPECT_EQ(kXML, WriteXML(kRead5));

    // Version 3: the direction under its old name, no nine-patch block.
    std::string kV3 = kXML;
    SetVersion(kV3, 3);
    CutElement(kV3, "AnimatedUpdate");
    CutElement(kV3, "NinePatchBorders");
    // 1 is the vertical direction, unlike the one in kXML, so a reader that ignored the old name
    // would be noticed below.
    ReplaceElement(kV3, "Orientation", "<WheelDirection>1</WheelDirection>");
    CGUIWheel kRead3;
    ReadXML(kRead3, kV3);
    EXPECT_EQ(1u, kRead3.GetDirection());
    EXPECT_EQ(9u, kRead3.GetNumberOfEntries());
    EXPECT_EQ("4", Current(kRead3));

    // Version 0: nothing of its own; the defaults with "0" current.
    std::string kV0 = kXML;
    SetVersion(kV0, 0);
    // The envelope has the same tag as the own block, which is the inner one.
    const std::string::size_type uiOwn = kV0.rfind("<GUIWheel>");
    const std::string kClose = "</GUIWheel>\n";
    kV0.erase(uiOwn, kV0.find(kClose, uiOwn) + kClose.size() - uiOwn);
    CGUIWheel kRead0;
    ReadXML(kRead0, kV0);
    EXPECT_EQ(11u, kRead0.GetNumberOfEntries());
    EXPECT_EQ("0", Current(kRead0));
    EXPECT_EQ("10", streamtest::ToStd(kRead0.GetNodes().GetBegin()->m_kValue));
}

// A drag step places and styles only the entries that can show, and walks to the new current entry
// from the old one. A wheel whose entries are read after every step (which makes each layout place
// all of them and the next walk start at an end) and one left alone must draw the same at every
// step and end with every entry in the same place and style.
TEST_F(WheelMotionTest, EntriesLeftOutOfViewCatchUpExactly)
{
    enum Kind_t
    {
        DRAG,
        SCROLL_TO,
        ANIMATE_TO,
        ENTRIES_COLOR,
        FOCUS_COLOR,
        GROW,
        ADD,
        REMOVE
    };
    struct Step_t
    {
        Kind_t eKind;
        // Pixels for DRAG, an index for the two scrolls, the value of an entry for REMOVE and the
        // added size for GROW; the remaining kinds ignore it.
        float fArg;
        int iRepeat;
    };
    struct Case_t
    {
        const char* pcName;
        CGUICommonEnums::Orientation_t eDirection;
        float fWidth, fHeight, fEntryWidth, fEntryHeight;
        int iCount;
        std::vector<Step_t> kSteps;
    };
    // One tour serves the four wheels. The long drags, 40 steps of 7 px and 70 of -13, carry
    // entries in and out of view; the single steps between them change the list, the style or the
    // size while places are still waiting to be caught up.
    const std::vector<Step_t> kTour = {
        {DRAG, 7.0f, 40},       {DRAG, -13.0f, 70},     {SCROLL_TO, 3.0f, 1},     {DRAG, 9.0f, 12},
        {ADD, 0.0f, 1},         {DRAG, -5.0f, 15},      {REMOVE, 2.0f, 1},        {DRAG, 8.0f, 15},
        {REMOVE, -1.0f, 1},     {DRAG, 3.0f, 4},        {ENTRIES_COLOR, 1.0f, 1}, {DRAG, -4.0f, 25},
        {ANIMATE_TO, 41.0f, 1}, {FOCUS_COLOR, 2.0f, 1}, {DRAG, 11.0f, 30},        {SCROLL_TO, 1000.0f, 1},
        {GROW, 90.0f, 1},       {DRAG, -6.0f, 20},
    };
    // The sizes vary what counts as visible: 5 slots of 20 px, slots of 33.3 px that do not fit
    // evenly into 250, a control lower than one slot, and room for 10 slots with just 7 entries.
    const Case_t akCases[] = {
        {"vertical", CGUICommonEnums::ORIENTATION_VERTICAL, 100.0f, 100.0f, 100.0f, 20.0f, 60, kTour},
        {"horizontal, uneven slots", CGUICommonEnums::ORIENTATION_HORIZONTAL, 250.0f, 30.0f, 33.3f, 30.0f, 80,
         kTour},
        {"lower than a slot", CGUICommonEnums::ORIENTATION_VERTICAL, 100.0f, 10.0f, 100.0f, 20.0f, 50, kTour},
        {"fewer entries than slots", CGUICommonEnums::ORIENTATION_VERTICAL, 100.0f, 200.0f, 100.0f, 20.0f, 7,
         kTour},
    };
    const auto Make = [](const Case_t& rkCase)
    {
        std::unique_ptr<CGUIWheel> pkWheel(
            new CGUIWheel(nullptr, 0.0f, 0.0f, rkCase.fWidth, rkCase.fHeight, ObjectHandle_t(0)));
        pkWheel->SetDefaultNodeSize(rkCase.fEntryWidth, rkCase.fEntryHeight);
        pkWheel->SetMinValue(1);
        pkWheel->SetMaxValue(rkCase.iCount);
        pkWheel->SetStepSize(1);
        pkWheel->SetFocussedValue(Zt_String(rkCase.iCount / 2));
        pkWheel->SetEntriesColor(0xFF101010u);
        pkWheel->SetFocussedEntryColor(0xFF202020u);
        pkWheel->SetDirection(rkCase.eDirection);
        return pkWheel;
    };
    const auto Apply = [](CGUIWheel& rkWheel, const Step_t& kStep)
    {
        switch (kStep.eKind)
        {
        case DRAG:
            // Both axes get the same step; the wheel uses the one of its own direction, so the
            // tour fits vertical and horizontal wheels alike.
            rkWheel.DoDrag(kStep.fArg, kStep.fArg, 0.0f, 0.0f);
            break;
        case SCROLL_TO:
            // The remainder keeps the index inside the list, also for the 1000 of the tour. The
            // tour must not empty the wheel, or this would divide by zero; with one entry added
            // and two removed, at least six of the seven remain.
            rkWheel.ScrollTo(static_cast<unsigned int>(kStep.fArg) % rkWheel.GetNumberOfEntries());
            break;
        case ANIMATE_TO:
            rkWheel.ScrollToAnimated(static_cast<unsigned int>(kStep.fArg) % rkWheel.GetNumberOfEntries());
            RunAnimation(&rkWheel, 50);
            break;
        case ENTRIES_COLOR:
            rkWheel.SetEntriesColor(GlobalProperty_t(-16));
            // A step of 1 px after the colour change sends the new style through the path of a
            // drag, which touches just the entries that can show.
            rkWheel.DoDrag(1.0f, 1.0f, 0.0f, 0.0f);
            break;
        case FOCUS_COLOR:
            rkWheel.SetFocussedEntryColor(0xFF303030u);
            rkWheel.DoDrag(1.0f, 1.0f, 0.0f, 0.0f);
            break;
        case ADD:
            rkWheel.AddEntry(Zt_String("new"), true);
            break;
        case REMOVE:
            // Below 0: the current entry.
            rkWheel.DeleteEntry(kStep.fArg < 0.0f ? Zt_String(rkWheel.GetCurrentValue())
                                                  : Zt_String(static_cast<int>(kStep.fArg)));
            break;
        case GROW:
            // The control grows without a layout, as a geometry animation makes it.
            rkWheel.CGUIObject::SetWidth(rkWheel.GetWidth() + kStep.fArg);
            rkWheel.CGUIObject::SetHeight(rkWheel.GetHeight() + kStep.fArg);
            break;
        }
        rkWheel.UpdateInvalidation();
    };
    const auto Entries = [](const CGUIWheel& rkWheel)
    {
        std::vector<std::string> kEntries;
        for (Zt_TIterator<CGUIWheel::NodeInfo> kIt = rkWheel.GetNodes().GetBegin(); kIt.GetNode() != nullptr;
             ++kIt)
        {
            const CGUIText& rkText = *kIt->m_pkText;
            std::ostringstream kOut;
            kOut << streamtest::ToStd(kIt->m_kValue) << " at " << rkText.GetRelXPos() << ", "
                 << rkText.GetRelYPos() << " font " << static_cast<int>(rkText.GetFont()) << " colours";
            for (unsigned int i = 0; i < 4; ++i)
            {
                // The kind is compared along with the value, so a colour taken from a global
                // property differs from a plain one that looks the same.
                const ColorValue_t kColor = rkText.GetColorProperty(i);
                kOut << ' ' << kColor.m_iKind << ':' << kColor.m_uiValue;
            }
            kEntries.push_back(kOut.str());
        }
        return kEntries;
    };
    Timer().SetStepDuration(50);
    for (const Case_t& rkCase : akCases)
    {
        std::unique_ptr<CGUIWheel> pkLeft = Make(rkCase);
        std::unique_ptr<CGUIWheel> pkRead = Make(rkCase);
        // A font of its own for the current entry makes the font part of the comparison: an entry
        // that is no longer current must get the ordinary font back, even if it is out of view by
        // then.
        pkRead->SetFocussedEntryFont(FontResource_t(-1));
        pkLeft->SetFocussedEntryFont(FontResource_t(-1));
        int iStep = 0;
        for (const Step_t& rkStep : rkCase.kSteps)
        {
            for (int i = 0; i < rkStep.iRepeat; ++i, ++iStep)
            {
                Apply(*pkLeft, rkStep);
                Apply(*pkRead, rkStep);
                // Called for its side effect: reading the entries makes this wheel place all of
                // them, while pkLeft goes on with places still waiting.
                pkRead->GetNodes();
                m_pkGfx->TakeJournal();
                pkLeft->DoDraw();
                const std::vector<std::string> kLeftDrawn = m_pkGfx->TakeJournal();
                pkRead->DoDraw();
                ASSERT_EQ(m_pkGfx->TakeJournal(), kLeftDrawn) << rkCase.pcName << ", step " << iStep;
                // Two wheels that draw nothing would agree as well; this keeps the comparison from
                // passing that way.
                ASSERT_FALSE(kLeftDrawn.empty()) << rkCase.pcName << ", step " << iStep;
            }
        }
        EXPECT_EQ(pkRead->GetCurrentIndex(), pkLeft->GetCurrentIndex()) << rkCase.pcName;
        // The drawing shows the visible entries alone. This compares the others too, as Entries
        // reads the nodes of pkLeft and so makes it catch up.
        EXPECT_EQ(Entries(*pkRead), Entries(*pkLeft)) << rkCase.pcName;

        // Entries that go take their waiting places with them (the first step after a read places
        // all entries, the second only those that show).
        Apply(*pkLeft, {DRAG, 3.0f, 1});
        Apply(*pkLeft, {DRAG, 3.0f, 1});
        pkLeft->DeleteAllEntries();
        // The second drag left places waiting for entries out of view. Deleting has to forget
        // them, or the read here would place texts that no longer exist.
        EXPECT_EQ(0u, pkLeft->GetNodes().GetQuantity()) << rkCase.pcName;
    }
}
