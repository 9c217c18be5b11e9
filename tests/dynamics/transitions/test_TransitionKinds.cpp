/*
 * Runs blend, dissolve and rotation transitions between a source and a destination object and
 * checks what each shows at the start, at chosen moments and after the end. A transition is
 * started on the fixture's two objects, then moved on by AnimateTo, which takes a fraction of the
 * duration, or by Tick and RunToEnd, which step in milliseconds. The checks read bitmap plane
 * alphas and angles, geometry, visibility and invalidated rectangles. Both objects are shared by
 * all cases of a test, and a finished transition normally leaves the source invisible, so loops
 * make it visible again before the next start.
 */
#include "dynamics/TransitionTestSupport.h"

#include "dynamics/transitions/CGUITransitionBlend.h"
#include "dynamics/transitions/CGUITransitionDissolve.h"
#include "dynamics/transitions/CGUITransitionRotation.h"

#include <gtest/gtest.h>

using namespace transtest;
using objtest::Geometry;

namespace
{
typedef CGUITransitionBlend Blend;
typedef CGUITransitionRotation Rotation;

// The largest finite float. The dissolve parks an object at this x position to take it off the
// screen without changing its visibility.
const float cfOutOfSight = 3.4028235e38f;
} // namespace

TEST_F(TransitionTest, BlendCrossFadesThePlanes)
{
    Blend kBlend(1000, Blend::BLEND_CROSS_FADE, CGUIEasing::EASING_LINEAR, false);
    // An alpha other than 255 tells the object's own value apart from the fade's: the plane starts
    // at 128, yet the first update below gives 250, so the curve runs from 255.
    m_pkSource->SetAlpha(128);
    kBlend.StartTransition(m_pkSource, m_pkDestination, false);
    EXPECT_TRUE(HasPlane(*m_pkSource));
    EXPECT_TRUE(HasPlane(*m_pkDestination));
    // The source's plane starts at its own alpha.
    EXPECT_EQ(128, PlaneAlpha(*m_pkSource));
    EXPECT_EQ(0, PlaneAlpha(*m_pkDestination));
    AnimateTo(kBlend, 0.016f);
    // 16 of 1000 ms leave 255 - 4.08 = 250.92, which is cut to 250, not rounded. The 127 at half
    // time is 127.5 cut in the same way.
    EXPECT_EQ(250, PlaneAlpha(*m_pkSource));
    AnimateTo(kBlend, 0.5f);
    EXPECT_EQ(127, PlaneAlpha(*m_pkSource));
    EXPECT_EQ(127, PlaneAlpha(*m_pkDestination));
    AnimateTo(kBlend, 1.0f);
    EXPECT_EQ(0, PlaneAlpha(*m_pkSource));
    EXPECT_EQ(255, PlaneAlpha(*m_pkDestination));
    EXPECT_TRUE(HasNoPlane(*m_pkSource));
    EXPECT_TRUE(HasNoPlane(*m_pkDestination));
    // The objects' own alpha is left alone.
    EXPECT_EQ(128, m_pkSource->GetAlpha());
    EXPECT_EQ(255, m_pkDestination->GetAlpha());
}

TEST_F(TransitionTest, BlendFadeOutThenInUsesHalfTheTimeRoundedDown)
{
    // An odd duration shows how the halves are split: 1001 / 2 gives 500 ms in whole numbers. At
    // 250 ms the source is halfway through its fade, 127.5 cut to 127.
    Blend kBlend(1001, Blend::BLEND_FADE_OUT_IN, CGUIEasing::EASING_LINEAR, false);
    kBlend.StartTransition(m_pkSource, m_pkDestination, false);
    AnimateTo(kBlend, 250.0f / 1001.0f);
    EXPECT_EQ(127, PlaneAlpha(*m_pkSource));
    EXPECT_EQ(0, PlaneAlpha(*m_pkDestination));
    AnimateTo(kBlend, 750.0f / 1001.0f);
    // The second half no longer touches the source, so its plane stays at the value of the last
    // first-half update while the destination, 250 ms into its own half, reaches 127.
    EXPECT_EQ(127, PlaneAlpha(*m_pkSource));
    EXPECT_EQ(127, PlaneAlpha(*m_pkDestination));
    // 499 of 500 ms into the second half (of 500.5 it would give 253).
    AnimateTo(kBlend, 999.0f / 1001.0f);
    EXPECT_EQ(254, PlaneAlpha(*m_pkDestination));
    AnimateTo(kBlend, 1.0f);
    // With h 500 the last update is one millisecond past the curve's end.
    EXPECT_EQ(255, PlaneAlpha(*m_pkDestination));
    EXPECT_TRUE(HasNoPlane(*m_pkDestination));
}

TEST_F(TransitionTest, BlendWithObjectAlphaNeedsNoPlanes)
{
    {
        Blend kBlend(1000, Blend::BLEND_CROSS_FADE_OBJECT_ALPHA, CGUIEasing::EASING_LINEAR, false);
        kBlend.StartTransition(m_pkSource, m_pkDestination, false);
        EXPECT_FALSE(kBlend.GetUseSnapshots());
        EXPECT_TRUE(HasNoPlane(*m_pkSource));
        EXPECT_EQ(255, m_pkSource->GetAlpha());
        EXPECT_EQ(0, m_pkDestination->GetAlpha());
        AnimateTo(kBlend, 0.5f);
        EXPECT_EQ(127, m_pkSource->GetAlpha());
        EXPECT_EQ(127, m_pkDestination->GetAlpha());
        AnimateTo(kBlend, 1.0f);
        EXPECT_EQ(0, m_pkSource->GetAlpha());
        EXPECT_EQ(255, m_pkDestination->GetAlpha());
    }
    // The first blend left the source invisible with alpha 0, and here the alpha is the object's
    // own, so both must be reset. The destination already ended at 255.
    m_pkSource->SetInvisible(false);
    m_pkSource->SetAlpha(255);
    {
        Blend kBlend(1001, Blend::BLEND_FADE_OUT_IN_OBJECT_ALPHA, CGUIEasing::EASING_LINEAR, false);
        kBlend.StartTransition(m_pkSource, m_pkDestination, false);
        EXPECT_EQ(0, m_pkDestination->GetAlpha());
        AnimateTo(kBlend, 250.0f / 1001.0f);
        AnimateTo(kBlend, 750.0f / 1001.0f);
        AnimateTo(kBlend, 1.0f);
        // The source keeps the alpha of its last first-half update.
        EXPECT_EQ(127, m_pkSource->GetAlpha());
        EXPECT_EQ(255, m_pkDestination->GetAlpha());
    }
    // The record covers both blocks, so its being empty shows that neither blend gave a plane an
    // alpha at any time.
    EXPECT_TRUE(PlaneAlphas().empty());
}

// The centres stay fixed at 150,110 for the source and 400,450 for the destination. At half time
// shrinking gives the source half its size, 100x50 at 100,85, while growing gives one and a half
// times, 300x150 at 0,35.
TEST_F(TransitionTest, BlendShrinkAndGrowAboutTheCentreAndRestore)
{
    // Both zooms show the destination growing, from nothing at the start.
    struct Case_t
    {
        Blend::BlendMode_t m_eMode;
        const char* m_pcHalfSource;
    };
    for (const Case_t& rkCase :
         {Case_t{Blend::BLEND_SHRINK, "100,85 100x50"}, Case_t{Blend::BLEND_GROW, "0,35 300x150"}})
    {
        m_pkSource->SetInvisible(false);
        Blend kBlend(1000, rkCase.m_eMode, CGUIEasing::EASING_LINEAR, false);
        kBlend.StartTransition(m_pkSource, m_pkDestination, false);
        // Sized for the start at once, not by the first update.
        EXPECT_EQ("50,60 200x100", Geometry(*m_pkSource)) << rkCase.m_eMode;
        EXPECT_EQ("400,450 0x0", Geometry(*m_pkDestination)) << rkCase.m_eMode;
        AnimateTo(kBlend, 0.5f);
        EXPECT_EQ(rkCase.m_pcHalfSource, Geometry(*m_pkSource)) << rkCase.m_eMode;
        EXPECT_EQ("350,425 100x50", Geometry(*m_pkDestination)) << rkCase.m_eMode;
        EXPECT_EQ(255, PlaneAlpha(*m_pkDestination)) << rkCase.m_eMode;
        AnimateTo(kBlend, 1.0f);
        // The destination's plane is given its alpha just once in the whole run: zooming changes
        // sizes, not opacity.
        EXPECT_EQ((std::vector<int>{255}), PlaneAlphas()[m_pkDestination]) << rkCase.m_eMode;
        EXPECT_EQ("50,60 200x100", Geometry(*m_pkSource)) << rkCase.m_eMode;
        EXPECT_EQ("300,400 200x100", Geometry(*m_pkDestination)) << rkCase.m_eMode;
        EXPECT_TRUE(HasNoPlane(*m_pkDestination));
        EXPECT_FALSE(m_pkDestination->IsInvisible());
        // The record outlives the blend. Without clearing it, the next case would find 255 twice
        // and fail the single-entry check.
        PlaneAlphas().clear();
    }
}

TEST_F(TransitionTest, EveryBlendModeDeletesItsPlanes)
{
    // The cast allows values without a named mode: seven are run, one more than the modes the
    // other tests name. Each must still remove its planes and hide the source.
    for (int iMode : {0, 1, 2, 3, 4, 5, 9})
    {
        m_pkSource->SetInvisible(false);
        Blend kBlend(100, static_cast<Blend::BlendMode_t>(iMode), CGUIEasing::EASING_LINEAR, false);
        kBlend.StartTransition(m_pkSource, m_pkDestination, false);
        RunToEnd(kBlend, 16);
        EXPECT_TRUE(HasNoPlane(*m_pkSource)) << iMode;
        EXPECT_TRUE(HasNoPlane(*m_pkDestination)) << iMode;
        EXPECT_TRUE(m_pkSource->IsInvisible()) << iMode;
    }
}

// The expected rates fit 21 updates over the duration, 21000 / time in whole numbers, kept within
// 1 to 1000. So 22 ms gives 954, 30000 ms would give 0 and is raised to 1, and 10 ms would give
// 2100 and is lowered to 1000. A time of 0 also gives 1000.
TEST_F(TransitionTest, DissolveFrameRateStaysRunnable)
{
    struct Case_t
    {
        unsigned int m_uiTime;
        unsigned int m_uiFrameRate;
    };
    for (const Case_t& rkCase : {Case_t{1000, 21}, Case_t{21, 1000}, Case_t{22, 954}, Case_t{21000, 1},
                                 Case_t{30000, 1}, Case_t{10, 1000}, Case_t{0, 1000}})
    {
        CGUITransitionDissolve kDissolve(rkCase.m_uiTime, false);
        EXPECT_EQ(rkCase.m_uiFrameRate, kDissolve.GetFrameRate()) << rkCase.m_uiTime;
        m_pkSource->SetInvisible(false);
        kDissolve.StartTransition(m_pkSource, m_pkDestination, false);
        // A rate of 0 would divide by zero here, and one above 1000 would give a period of 0 ms,
        // so that time never advances. At 21 the period is 47 ms.
        const unsigned int uiPeriod = 1000u / rkCase.m_uiFrameRate;
        // The longest case, 30000 ms at one update a second, needs about 30 steps, which fits the
        // bound.
        EXPECT_LE(RunToEnd(kDissolve, uiPeriod, 100), 32u) << rkCase.m_uiTime;
        EXPECT_FALSE(kDissolve.IsActive()) << rkCase.m_uiTime;
    }
}

TEST_F(TransitionTest, DissolveSwapsFirstThenSpreadsOverEveryCell)
{
    CGUITransitionDissolve kDissolve(1000, false);
    kDissolve.StartTransition(m_pkSource, m_pkDestination, false);
    // The destination is out of sight from the start until the first update swaps the two, when it
    // returns to x 300 and the source leaves.
    EXPECT_EQ(cfOutOfSight, m_pkDestination->GetRelXPos());
    unsigned int uiUpdates = 0;
    std::vector<size_t> kCounts;
    while (kDissolve.IsActive())
    {
        // Clearing before each tick makes every count belong to one update alone.
        m_pkGfx->ResetInvalidation();
        Tick(47);
        // The tick that ends the transition is not counted: 21 ticks reach 987 ms, and the 22nd
        // passes 1000.
        if (!kDissolve.IsActive())
        {
            break;
        }
        ++uiUpdates;
        kCounts.push_back(InvalidatedRects().size());
        if (uiUpdates == 1)
        {
            EXPECT_EQ(cfOutOfSight, m_pkSource->GetRelXPos());
            EXPECT_FLOAT_EQ(300.0f, m_pkDestination->GetRelXPos());
            EXPECT_FALSE(kDissolve.IsCellMarked(0, 0));
        }
    }
    EXPECT_EQ(21u, uiUpdates);
    for (unsigned int uiRow = 0; uiRow < 10; ++uiRow)
    {
        for (unsigned int uiColumn = 0; uiColumn < 10; ++uiColumn)
        {
            EXPECT_TRUE(kDissolve.IsCellMarked(uiRow, uiColumn)) << uiRow << "," << uiColumn;
        }
    }
    // The front grows one cell a step and never asks for more than the grid.
    ASSERT_EQ(21u, kCounts.size());
    EXPECT_EQ(0u, kCounts[0]);
    EXPECT_EQ(2u, kCounts[1]);
    EXPECT_EQ(6u, kCounts[2]);
    for (size_t uiCount : kCounts)
    {
        EXPECT_LE(uiCount, 100u);
    }
    // The last update asks for the whole grid although earlier ones had already asked for some of
    // it, so cells are invalidated again in later steps.
    EXPECT_EQ(100u, kCounts.back());
    // Both objects get their places back at the end, so the source must now be hidden by its
    // invisible flag instead of its position.
    EXPECT_EQ("50,60 200x100", Geometry(*m_pkSource));
    EXPECT_EQ("300,400 200x100", Geometry(*m_pkDestination));
    EXPECT_TRUE(m_pkSource->IsInvisible());
}

// Nesting the destination makes its relative and screen positions differ: 100 + 10 and 20 + 30 put
// it at 110,50. Column 1 of row 0 then starts at 110 + 20 = 130, and row 1 at 50 + 10 = 60.
TEST_F(TransitionTest, DissolveCellsLieOnTheDestinationOnScreen)
{
    CGUICompositeObject* pkPanel = new CGUICompositeObject(m_pkRoot, 100, 20, 400, 400, dyntest::OID(5));
    m_pkDestination->SetParent(pkPanel);
    m_pkDestination->SetRelXPos(10);
    m_pkDestination->SetRelYPos(30);
    CGUITransitionDissolve kDissolve(1000, false);
    kDissolve.StartTransition(m_pkSource, m_pkDestination, false);
    // The first update only swaps the objects; the spreading starts with the second, so what the
    // first invalidates is dropped.
    Tick(47);
    m_pkGfx->ResetInvalidation();
    Tick(47);
    // Cells (0,1) and (1,0) of 20 x 10 at the destination's place on screen.
    EXPECT_EQ((std::vector<std::string>{"(130, 50, 150, 60)", "(110, 60, 130, 70)"}), InvalidatedRects());
    RunToEnd(kDissolve, 47);
}

// With no destination there is no area to divide into cells, so nothing is invalidated after the
// swap, but the source must still leave and come back.
TEST_F(TransitionTest, DissolveWithoutDestinationOnlyHidesAndRestoresTheSource)
{
    CGUITransitionDissolve kDissolve(1000, false);
    kDissolve.StartTransition(m_pkSource, nullptr, false);
    Tick(47);
    EXPECT_EQ(cfOutOfSight, m_pkSource->GetRelXPos());
    m_pkGfx->ResetInvalidation();
    Tick(47);
    EXPECT_TRUE(InvalidatedRects().empty());
    RunToEnd(kDissolve, 47);
    EXPECT_EQ("50,60 200x100", Geometry(*m_pkSource));
}

// The turn covers 180 degrees and changes objects at 90. After the change the destination's plane
// is half a turn ahead, so that it isn't seen from behind: 135 + 180 = 315 for the positive modes
// and -135 + 180 = 45 for the negative ones.
TEST_F(TransitionTest, RotationTurnsThePlaneAndFlipsAtNinety)
{
    struct Case_t
    {
        Rotation::RotationMode_t m_eMode;
        bool m_bAboutX;
        float m_fQuarter;
        float m_fThreeQuarters;
    };
    for (const Case_t& rkCase : {Case_t{Rotation::ROTATE_X_POSITIVE, true, 45.0f, 315.0f},
                                 Case_t{Rotation::ROTATE_X_NEGATIVE, true, -45.0f, 45.0f},
                                 Case_t{Rotation::ROTATE_Y_POSITIVE, false, 45.0f, 315.0f},
                                 Case_t{Rotation::ROTATE_Y_NEGATIVE, false, -45.0f, 45.0f}})
    {
        m_pkSource->SetInvisible(false);
        Rotation kRotation(1000, rkCase.m_eMode, CGUIEasing::EASING_LINEAR, false);
        kRotation.StartTransition(m_pkSource, m_pkDestination, false);
        EXPECT_TRUE(HasPlane(*m_pkSource));
        EXPECT_TRUE(HasPlane(*m_pkDestination));
        EXPECT_TRUE(m_pkDestination->IsInvisible());
        // Returns the angle about the case's axis and checks that the other axis stays at 0. It
        // needs a living plane, so it can't be used once the transition has ended.
        auto Angle = [&](const CGUIObject& rkObject)
        {
            CGUIBitmapPlane* pkPlane = rkObject.GetBitmapPlane();
            EXPECT_EQ(0.0f, rkCase.m_bAboutX ? pkPlane->GetRotationY() : pkPlane->GetRotationX());
            return rkCase.m_bAboutX ? pkPlane->GetRotationX() : pkPlane->GetRotationY();
        };
        AnimateTo(kRotation, 0.25f);
        EXPECT_EQ(m_pkSource, kRotation.GetCurrentObject());
        EXPECT_FLOAT_EQ(rkCase.m_fQuarter, Angle(*m_pkSource)) << rkCase.m_eMode;
        AnimateTo(kRotation, 0.75f);
        EXPECT_EQ(m_pkDestination, kRotation.GetCurrentObject());
        EXPECT_FALSE(m_pkDestination->IsInvisible());
        EXPECT_TRUE(m_pkSource->IsInvisible());
        EXPECT_FLOAT_EQ(rkCase.m_fThreeQuarters, Angle(*m_pkDestination)) << rkCase.m_eMode;
        AnimateTo(kRotation, 1.0f);
        EXPECT_TRUE(HasNoPlane(*m_pkSource));
        EXPECT_TRUE(HasNoPlane(*m_pkDestination));
        EXPECT_FALSE(m_pkDestination->IsInvisible());
        EXPECT_TRUE(m_pkSource->IsInvisible());
    }
}

// This curve goes past the middle, falls back below 90 degrees and rises again, so the visible
// object must follow the current angle rather than change once for good.
TEST_F(TransitionTest, RotationWithAnOvershootingCurveFlipsBack)
{
    const CGUIEasing::EasingType_t eEasing = CGUIEasing::EASING_OUT_IN_BACK;
    Rotation kRotation(1000, Rotation::ROTATE_Y_POSITIVE, eEasing, false);
    kRotation.StartTransition(m_pkSource, m_pkDestination, false);
    bool bPassed = false;
    bool bFlippedBack = false;
    while (kRotation.IsActive())
    {
        Tick(16);
        if (!kRotation.IsActive())
        {
            break;
        }
        CGUIEasing kCurve;
        // The same easing, elapsed time, range and duration give the angle the transition should
        // be using. Exactly 90 already counts as the destination's side.
        const float fAngle = kCurve(eEasing, kRotation.GetElapsedTime(), 0.0f, 180.0f, 1000.0f);
        const bool bShowsDestination = fAngle >= 90.0f;
        bFlippedBack = bFlippedBack || (bPassed && !bShowsDestination);
        bPassed = bPassed || bShowsDestination;
        EXPECT_EQ(bShowsDestination ? m_pkDestination : m_pkSource, kRotation.GetCurrentObject()) << fAngle;
        EXPECT_EQ(bShowsDestination, m_pkSource->IsInvisible()) << fAngle;
        EXPECT_EQ(!bShowsDestination, m_pkDestination->IsInvisible()) << fAngle;
    }
    // Makes sure the ticks really caught a return below 90; otherwise the checks in the loop would
    // say nothing about flipping back.
    EXPECT_TRUE(bFlippedBack);
}

TEST_F(TransitionTest, RotationOddCasesKeepTheSource)
{
    // With this mode value no angle is applied and no change of objects happens, so even the end
    // leaves the source visible and the destination hidden.
    Rotation kOther(1000, static_cast<Rotation::RotationMode_t>(4), CGUIEasing::EASING_LINEAR, false);
    kOther.StartTransition(m_pkSource, m_pkDestination, false);
    AnimateTo(kOther, 0.75f);
    EXPECT_FALSE(m_pkSource->IsInvisible());
    EXPECT_TRUE(m_pkDestination->IsInvisible());
    EXPECT_EQ(0.0f, m_pkSource->GetBitmapPlane()->GetRotationY());
    AnimateTo(kOther, 1.0f);
    EXPECT_TRUE(m_pkDestination->IsInvisible());

    // Without a source nothing turns and the destination stays hidden.
    Rotation kNoSource(1000, Rotation::ROTATE_X_POSITIVE, CGUIEasing::EASING_LINEAR, false);
    // The first rotation left the destination invisible. Showing it again means that its being
    // hidden at the end comes from the second one.
    m_pkDestination->SetInvisible(false);
    kNoSource.StartTransition(nullptr, m_pkDestination, false);
    AnimateTo(kNoSource, 0.75f);
    EXPECT_EQ(0.0f, m_pkDestination->GetBitmapPlane()->GetRotationX());
    AnimateTo(kNoSource, 1.0f);
    EXPECT_TRUE(m_pkDestination->IsInvisible());
    EXPECT_TRUE(HasNoPlane(*m_pkDestination));
}
