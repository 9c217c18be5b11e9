/*
 * Checks the value range and the abstract bar built on it. The range keeps an integer within its
 * bounds and on a step grid, and converts it to and from levels; changing it directly tells
 * nobody. The bar notices a difference in CheckForValueChange, then calls the hook, informs
 * observers and asks for a redraw unless the hook has claimed it. Further tests let the timer move
 * the value to a target and make sure that streaming and copying take over a value without
 * announcing it.
 */
#include "controls/ValueTestSupport.h"

#include "controls/values/CGUIRange.h"

#include <climits>

using namespace valuetest;

namespace
{
CGUIRange MakeRange(int iMin, int iMax, unsigned int uiStep, bool bExtreme = false)
{
    CGUIRange kRange;
    kRange.SetExtremeLevelsAreAlwaysValid(bExtreme);
    kRange.SetRange(iMin, iMax);
    kRange.SetStepSize(uiStep);
    return kRange;
}

// A bar whose hook can claim the redraw, counting its calls.
class CHookedBar : public CGUIAbstractBar
{
public:
    CHookedBar() : CGUIAbstractBar(nullptr, 10.0f, 10.0f, 100.0f, 20.0f, ObjectHandle_t(1)) {}
    // Returning true only keeps the bar from invalidating; observers are informed either way.
    bool OnValueChange() override
    {
        ++m_iHookCalls;
        return m_bClaimRedraw;
    }
    int m_iHookCalls = 0;
    bool m_bClaimRedraw = false;
};
} // namespace

TEST(Range, DefaultsAndReversedBounds)
{
    CGUIRange kRange;
    EXPECT_EQ(0, kRange.GetMinValue());
    EXPECT_EQ(1, kRange.GetMaxValue());
    EXPECT_EQ(1u, kRange.GetStepSize());
    EXPECT_EQ(CGUIRange::BASE_MIN, kRange.GetBase());

    // Reversed bounds are swapped, so this is the range 0 to 10.
    kRange.SetRange(10, 0);
    EXPECT_EQ(0, kRange.GetMinValue());
    EXPECT_EQ(10, kRange.GetMaxValue());
    kRange.SetValue(15);
    EXPECT_EQ(10, kRange.GetValue());
    EXPECT_FLOAT_EQ(1.0f, kRange.GetLevel());
    kRange.SetValue(-3);
    EXPECT_EQ(0, kRange.GetValue());
    kRange.SetValue(7);
    // Narrowing the range pulls the value along, from 7 to the new maximum 5.
    kRange.SetRange(0, 5);
    EXPECT_EQ(5, kRange.GetValue());
}

TEST(Range, StepGrid)
{
    struct Case_t
    {
        bool bExtreme;
        int iSet;
        int iExpected;
    };
    // Values go down to the grid point below and not to the nearest one: 5 becomes 3 although 6 is
    // closer, and 8 becomes 6. The maximum 10 is off the grid 0, 3, 6, 9 and is kept only when the
    // extreme levels count as valid.
    for (const Case_t& c : {Case_t{false, 10, 9}, Case_t{true, 10, 10}, Case_t{false, 5, 3},
                            Case_t{true, 5, 3}, Case_t{false, 0, 0}, Case_t{false, 8, 6}})
    {
        CGUIRange kRange = MakeRange(0, 10, 3, c.bExtreme);
        kRange.SetValue(c.iSet);
        EXPECT_EQ(c.iExpected, kRange.GetValue()) << c.iSet << " extreme " << c.bExtreme;
    }
    for (bool bExtreme : {false, true})
    {
        CGUIRange kRange = MakeRange(0, 10, 3, bExtreme);
        kRange.SetValue(9);
        // The next step would be 12, beyond the maximum. Increase then refuses and does not go to
        // 10, even when 10 itself would be a valid value.
        EXPECT_FALSE(kRange.Increase());
        EXPECT_EQ(9, kRange.GetValue());
        EXPECT_TRUE(kRange.Decrease());
        EXPECT_EQ(6, kRange.GetValue());
    }
    // The grid counts from the minimum.
    CGUIRange kOffset = MakeRange(2, 20, 5);
    kOffset.SetValue(13);
    // The grid points are 2, 7, 12 and 17, so 13 becomes 12; plain multiples of 5 would have given
    // 10.
    EXPECT_EQ(12, kOffset.GetValue());
}

TEST(Range, StepsZeroAndOneNeverRound)
{
    for (unsigned int uiStep : {0u, 1u})
    {
        CGUIRange kRange = MakeRange(0, 100, uiStep);
        kRange.SetValue(37);
        EXPECT_EQ(37, kRange.GetValue());
    }
    CGUIRange kZero = MakeRange(0, 100, 0);
    kZero.SetValue(40);
    // With step 0 both calls report success although the value does not move.
    EXPECT_TRUE(kZero.Increase());
    EXPECT_TRUE(kZero.Decrease());
    EXPECT_EQ(40, kZero.GetValue());
}

TEST(Range, LevelsInWholePercent)
{
    CGUIRange kRange = MakeRange(0, 1000, 1);
    kRange.SetLevel(0.1234f);
    // The level is cut to whole percent first: 0.1234 becomes 12 percent, which is 120 of 1000 and
    // not 123.
    EXPECT_EQ(120, kRange.GetValue());
    EXPECT_FLOAT_EQ(0.12f, kRange.GetLevel());

    kRange.SetBase(CGUIRange::BASE_MAX);
    kRange.SetLevel(0.25f);
    // With BASE_MAX a level counts from the maximum, 1000 - 250 = 750. GetLevel keeps counting
    // from the minimum and returns 0.75, so it does not give back the number passed in.
    EXPECT_EQ(750, kRange.GetValue());
    EXPECT_FLOAT_EQ(0.75f, kRange.GetLevel());
    kRange.SetLevel(0.0f);
    EXPECT_EQ(1000, kRange.GetValue());
    EXPECT_FLOAT_EQ(1.0f, kRange.GetLevel());
    // Levels beyond 1 and percentages beyond 100 are limited to the full range, which with this
    // base ends at the minimum.
    kRange.SetLevel(7.0f);
    EXPECT_EQ(0, kRange.GetValue());
    kRange.SetLevelPercentage(250);
    EXPECT_EQ(0, kRange.GetValue());

    // NaN keeps the value.
    kRange.SetValue(333);
    kRange.SetLevel(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(333, kRange.GetValue());

    // A range without width has no share to compute, and its level is defined as 0.
    CGUIRange kFlat = MakeRange(5, 5, 1);
    kFlat.SetValue(5);
    EXPECT_FLOAT_EQ(0.0f, kFlat.GetLevel());
}

TEST(Range, BaseMirrorsWithoutRounding)
{
    CGUIRange kRange = MakeRange(0, 10, 1);
    kRange.SetValue(3);
    kRange.SetBase(CGUIRange::BASE_MAX);
    // Mirroring keeps the distance to the opposite end: 0 + 10 - 3 = 7. Setting the same base
    // again must not mirror a second time.
    EXPECT_EQ(7, kRange.GetValue());
    EXPECT_FLOAT_EQ(0.7f, kRange.GetLevel());
    kRange.SetBase(CGUIRange::BASE_MAX);
    EXPECT_EQ(7, kRange.GetValue());

    // Off the grid after mirroring, and an unchanged SetValue leaves it there.
    CGUIRange kGrid = MakeRange(0, 10, 3);
    kGrid.SetValue(3);
    kGrid.SetBase(CGUIRange::BASE_MAX);
    EXPECT_EQ(7, kGrid.GetValue());
    // A new value of 7 would be rounded to 6, but setting the value already held changes nothing.
    // The new range below still contains 7, so it leaves the value alone too.
    kGrid.SetValue(7);
    EXPECT_EQ(7, kGrid.GetValue());
    kGrid.SetRange(0, 8);
    EXPECT_EQ(7, kGrid.GetValue());
}

TEST(Range, StepSizeFromLevelsAndRounding)
{
    CGUIRange kRange = MakeRange(0, 200, 1);
    kRange.SetValue(75);
    kRange.SetStepSizeLevelPercentage(10);
    // The step is a share of the width, 10 percent of 200, and the value moves onto the new grid
    // at once: 75 becomes 60. Shares above the whole are limited to the full width.
    EXPECT_EQ(20u, kRange.GetStepSize());
    EXPECT_EQ(60, kRange.GetValue());
    kRange.SetStepSizeLevel(0.25f);
    EXPECT_EQ(50u, kRange.GetStepSize());
    EXPECT_EQ(50, kRange.GetValue());
    kRange.SetStepSizeLevel(3.0f);
    EXPECT_EQ(200u, kRange.GetStepSize());
    kRange.SetStepSizeLevelPercentage(1000);
    EXPECT_EQ(200u, kRange.GetStepSize());
}

TEST(Range, ExtremeBoundsDoNotOverflow)
{
    // The step equals the width of the full integer range, 4294967295, which does not fit into an
    // int. Differences between the bounds therefore need a wider type.
    CGUIRange kRange = MakeRange(INT_MIN, INT_MAX, 0xFFFFFFFFu);
    // The only grid points are the two ends.
    kRange.SetValue(INT_MAX - 1);
    EXPECT_EQ(INT_MIN, kRange.GetValue());
    EXPECT_TRUE(kRange.Increase());
    EXPECT_EQ(INT_MAX, kRange.GetValue());
    EXPECT_FALSE(kRange.Increase());
    kRange.SetStepSize(3);
    EXPECT_GE(kRange.GetValue(), INT_MIN);
    // The subtraction is done in long long because the distance to INT_MIN can exceed an int.
    EXPECT_EQ(0, (static_cast<long long>(kRange.GetValue()) - INT_MIN) % 3);
    EXPECT_TRUE(kRange.Decrease());
    kRange.SetBase(CGUIRange::BASE_MAX);
    EXPECT_GE(kRange.GetLevel(), 0.0f);
    EXPECT_LE(kRange.GetLevel(), 1.0f);
    kRange.SetLevel(1.0f);
    EXPECT_EQ(INT_MIN, kRange.GetValue());
}

class AbstractBarTest : public ValueControlTest
{
protected:
    // The object's attributes without envelope, as a base part.
    static std::string WritePart(CGUIStreamableObject& rkObject)
    {
        streamtest::CMemoryStream kStream(1u << 16);
        // The writer is not passed to WriteToStream, so it has to exist and have its file before
        // that call.
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kStream.File());
        rkObject.WriteToStream(false);
        return kStream.Written();
    }
};

TEST_F(AbstractBarTest, AnnouncementCallsHookThenObserversThenInvalidates)
{
    CHookedBar kBar;
    CValueRecorder kRecorder;
    Observe(kBar, kRecorder);
    kBar.GetRange().SetRange(0, 100);
    ForgetInvalidation();
    // Setting the range directly announces nothing. The difference stays pending until
    // CheckForValueChange finds it.
    kBar.GetRange().SetValue(40);
    kBar.CheckForValueChange();
    EXPECT_EQ(1, kBar.m_iHookCalls);
    EXPECT_EQ(std::vector<std::string>{"40@0,0"}, kRecorder.m_kSeen);
    EXPECT_TRUE(Invalidated());

    // Nothing new: nothing happens.
    ForgetInvalidation();
    kBar.CheckForValueChange();
    EXPECT_EQ(1, kBar.m_iHookCalls);
    EXPECT_FALSE(Invalidated());

    // A hook that redraws itself keeps the bar from invalidating.
    kBar.m_bClaimRedraw = true;
    // SetValue on the bar includes the announcement, so no separate check is needed.
    EXPECT_TRUE(kBar.SetValue(CGUIValue(55)));
    EXPECT_EQ(2, kBar.m_iHookCalls);
    EXPECT_EQ((std::vector<std::string>{"40@0,0", "55@0,0"}), kRecorder.m_kSeen);
    EXPECT_FALSE(Invalidated());
    // The recorder is declared after the bar and destroyed before it, so it has to be removed
    // while both still exist.
    kBar.GetDataPoolConnector()->RemoveObserver(&kRecorder);
}

TEST_F(AbstractBarTest, WithoutConnectorNoneIsCreated)
{
    CHookedBar kBar;
    kBar.GetRange().SetRange(0, 10);
    kBar.SetValue(CGUIValue(4));
    // The hook runs even without observers, and announcing a value must not create a connector as
    // a side effect.
    EXPECT_EQ(1, kBar.m_iHookCalls);
    EXPECT_FALSE(kBar.HasDataPoolConnector());
}

TEST_F(AbstractBarTest, KeyboardStepsReturnFalseEvenAfterAChange)
{
    CHookedBar kBar;
    kBar.GetRange().SetRange(0, 2);
    EXPECT_FALSE(kBar.Increase());
    EXPECT_EQ(1, kBar.GetRange().GetValue());
    EXPECT_EQ(1, kBar.m_iHookCalls);
    EXPECT_FALSE(kBar.Increase());
    EXPECT_FALSE(kBar.Increase());
    EXPECT_EQ(2, kBar.GetRange().GetValue());
    // The third Increase meets the maximum and changes nothing, so three calls lead to only two
    // hook calls.
    EXPECT_EQ(2, kBar.m_iHookCalls);
    EXPECT_FALSE(kBar.Decrease());
    EXPECT_EQ(1, kBar.GetRange().GetValue());
}

TEST_F(AbstractBarTest, AnimationTicksTowardsTheTargetAndStops)
{
    CGUIAbstractBar kBar;
    kBar.GetRange().SetRange(0, 100);
    kBar.SetAnimationSpeed(5);
    CValueRecorder kRecorder;
    Observe(kBar, kRecorder);
    kBar.AnimateToValue(12);
    EXPECT_TRUE(Timer().IsAnimating(&kBar));
    // Three ticks are enough: 5, 10 and a last shorter step to 12. The two further ticks show that
    // nothing more is announced after arrival.
    for (int i = 0; i < 5; ++i)
    {
        Tick();
    }
    EXPECT_EQ((std::vector<std::string>{"5@0,0", "10@0,0", "12@0,0"}), kRecorder.m_kSeen);
    EXPECT_FALSE(Timer().IsAnimating(&kBar));

    // Beyond the maximum: to the maximum, on the grid.
    kBar.GetRange().SetStepSize(7);
    kBar.SetAnimationSpeed(50);
    kBar.AnimateToValue(1000);
    // The target is limited to 100 and then put on the grid of 7: 14 * 7 = 98. A target of 100
    // could never be reached, and the animation would not end.
    EXPECT_EQ(98, kBar.GetAnimationTarget());
    for (int i = 0; i < 5; ++i)
    {
        Tick();
    }
    EXPECT_EQ(98, kBar.GetRange().GetValue());
    EXPECT_FALSE(Timer().IsAnimating(&kBar));
    kBar.GetDataPoolConnector()->RemoveObserver(&kRecorder);
}

TEST_F(AbstractBarTest, AnimationWithStepAndSpeedZeroStillArrives)
{
    CGUIAbstractBar kBar;
    kBar.GetRange().SetRange(0, 10);
    kBar.GetRange().SetStepSize(0);
    kBar.SetAnimationSpeed(0);
    kBar.AnimateToValue(3);
    // Neither step nor speed gives a distance per tick here, yet the value must still advance; ten
    // ticks leave ample room for a distance of 3.
    for (int i = 0; i < 10; ++i)
    {
        Tick();
    }
    EXPECT_EQ(3, kBar.GetRange().GetValue());
    EXPECT_FALSE(Timer().IsAnimating(&kBar));
}

TEST_F(AbstractBarTest, AnimationOverTheWholeIntegerRangeDoesNotOverflow)
{
    CGUIAbstractBar kBar;
    kBar.GetRange().SetRange(INT_MIN, INT_MAX);
    kBar.SetValue(CGUIValue(INT_MIN));
    // This speed equals the whole distance from INT_MIN to INT_MAX, so one tick arrives. Adding it
    // to the value in plain int would overflow.
    kBar.SetAnimationSpeed(0xFFFFFFFFu);
    kBar.AnimateToValue(INT_MAX);
    Tick();
    EXPECT_EQ(INT_MAX, kBar.GetRange().GetValue());
    Tick();
    EXPECT_FALSE(Timer().IsAnimating(&kBar));
}

TEST_F(AbstractBarTest, StreamedValueIsNotAnnounced)
{
    CGUIAbstractBar kSource;
    kSource.GetRange().SetRange(-5, 50);
    kSource.GetRange().SetStepSize(5);
    // The base comes before the value so that the 20 set next is not mirrored. It lies on the grid
    // counted from -5.
    kSource.GetRange().SetBase(CGUIRange::BASE_MAX);
    kSource.SetValue(CGUIValue(20));
    kSource.SetAnimationSpeed(9);
    kSource.SetAnimationInterval(70);
    const std::string kText = WriteXML(kSource);
    EXPECT_NE(std::string::npos,
              kText.find("<ExtremeLevelsAreAlwaysValid>false</ExtremeLevelsAreAlwaysValid>"));

    CHookedBar kBar;
    CValueRecorder kRecorder;
    Observe(kBar, kRecorder);
    ForgetInvalidation();
    ReadXML(kBar, kText);
    EXPECT_EQ(20, kBar.GetRange().GetValue());
    EXPECT_EQ(-5, kBar.GetRange().GetMinValue());
    EXPECT_EQ(5u, kBar.GetRange().GetStepSize());
    EXPECT_EQ(CGUIRange::BASE_MAX, kBar.GetRange().GetBase());
    EXPECT_EQ(9u, kBar.GetAnimationSpeed());
    EXPECT_EQ(70u, kBar.GetAnimationInterval());
    EXPECT_EQ(0, kBar.m_iHookCalls);
    EXPECT_TRUE(kRecorder.m_kSeen.empty());

    // The first later change is announced.
    kBar.SetValue(CGUIValue(30));
    // The streamed 20 counts as already known, so the list holds 30 alone.
    EXPECT_EQ(std::vector<std::string>{"30@0,0"}, kRecorder.m_kSeen);
    kBar.GetDataPoolConnector()->RemoveObserver(&kRecorder);
}

TEST_F(AbstractBarTest, OlderVersionsReadInTheirOrder)
{
    CGUIObject kPlain(nullptr, 1.0f, 2.0f, 30.0f, 40.0f, ObjectHandle_t(12));
    CGUIRange kSourceRange;
    // The maximum 10 is off the grid of 3 and survives only with this flag, so a reader that lost
    // it would return 9.
    kSourceRange.SetExtremeLevelsAreAlwaysValid(true);
    kSourceRange.SetRange(0, 10);
    kSourceRange.SetStepSize(3);
    kSourceRange.SetValue(10);
    const std::string kObject = WritePart(kPlain);
    const std::string kRange = WritePart(kSourceRange);
    const std::string kAnimation =
        "<AnimationSpeed>4</AnimationSpeed>\n<AnimationInterval>60</AnimationInterval>\n";
    struct Case_t
    {
        unsigned int uiVersion;
        std::string kBody;
        unsigned int uiSpeed;
    };
    // Version 1 has no animation fields and keeps the default speed 1. Versions 1 and 2 store the
    // object part last, version 3 stores it first. Reading in the wrong order would miss the width
    // 30 or the handle 12.
    for (const Case_t& c : {Case_t{1, kRange + kObject, 1}, Case_t{2, kRange + kAnimation + kObject, 4},
                            Case_t{3, kObject + kRange + kAnimation, 4}})
    {
        CGUIAbstractBar kBar;
        ReadXML(kBar, "<ClassVersion>" + std::to_string(c.uiVersion) + "</ClassVersion>\n" + c.kBody);
        EXPECT_EQ(10, kBar.GetRange().GetValue()) << c.uiVersion;
        EXPECT_EQ(c.uiSpeed, kBar.GetAnimationSpeed()) << c.uiVersion;
        EXPECT_FLOAT_EQ(30.0f, kBar.GetWidth()) << c.uiVersion;
        EXPECT_EQ(ObjectHandle_t(12), kBar.GetObjectID());
    }
}

TEST_F(AbstractBarTest, CopyTakesRangeAndAnimationWithoutAnnouncing)
{
    CGUIAbstractBar kSource;
    kSource.GetRange().SetRange(0, 50);
    kSource.SetValue(CGUIValue(25));
    kSource.SetAnimationSpeed(3);
    CGUIAbstractBar kCopy(kSource);
    EXPECT_EQ(25, kCopy.GetRange().GetValue());
    EXPECT_EQ(50, kCopy.GetRange().GetMaxValue());
    EXPECT_EQ(3u, kCopy.GetAnimationSpeed());
    CHookedBar kAssigned;
    // The cast selects the assignment of the base class, as a CGUIAbstractBar cannot be assigned
    // to a CHookedBar directly.
    static_cast<CGUIAbstractBar&>(kAssigned) = kSource;
    EXPECT_EQ(0, kAssigned.m_iHookCalls);
    // Assignment has also taken over 25 as the value already announced, so setting it again is no
    // change.
    kAssigned.SetValue(CGUIValue(25));
    EXPECT_EQ(0, kAssigned.m_iHookCalls);

    // Straight through the attribute copy: the bar's own fields, not its name, and no announcement.
    kSource.SetAnimationInterval(70);
    // The value 25 is the middle of 0 to 50, so mirroring leaves it as it is.
    kSource.GetRange().SetBase(CGUIRange::BASE_MAX);
    CHookedBar kTaken;
    kTaken.SetStreamName(Zt_String("Taken"));
    ForgetInvalidation();
    kTaken.CopyAttributes(kSource);
    EXPECT_EQ(25, kTaken.GetRange().GetValue());
    EXPECT_EQ(CGUIRange::BASE_MAX, kTaken.GetRange().GetBase());
    EXPECT_EQ(70u, kTaken.GetAnimationInterval());
    EXPECT_EQ(3u, kTaken.GetAnimationSpeed());
    EXPECT_TRUE(kTaken.GetStreamName() == Zt_String("Taken"));
    EXPECT_FALSE(Invalidated());
    kTaken.CheckForValueChange();
    EXPECT_EQ(0, kTaken.m_iHookCalls);
    // Init returns the animation settings and the stream name to their defaults, here speed 1 and
    // interval 30.
    kTaken.Init();
    EXPECT_EQ(1u, kTaken.GetAnimationSpeed());
    EXPECT_EQ(30u, kTaken.GetAnimationInterval());
    EXPECT_TRUE(kTaken.GetStreamName() == Zt_String("GUIAbstractBar"));
}
