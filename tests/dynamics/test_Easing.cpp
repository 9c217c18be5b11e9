/*
 * Pins down the value CGUIEasing gives for a type, a time fT, a start fB, a change fC and a
 * duration fD. Calls on an easing object hold the time between 0 and the duration, while the
 * static curve takes it as given. Two subclasses show that a caller holding the base reference
 * reaches their overrides.
 */
#include "dynamics/animations/CGUIEasing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Easing, LinearCurveClampsTimeAndGuardsTheDuration)
{
    CGUIEasing kEasing;
    const CGUIEasing::EasingType_t eLinear = CGUIEasing::EASING_LINEAR;
    // fC is the change, not the end value: 40 of 80 from 100 by -50 gives 100 - 25 = 75. A
    // duration of zero or less gives the start.
    struct Case_t
    {
        float fT;
        float fB;
        float fC;
        float fD;
        float fExpected;
    };
    for (const Case_t& c :
         {Case_t{0.0f, 10.0f, 90.0f, 100.0f, 10.0f}, Case_t{50.0f, 10.0f, 90.0f, 100.0f, 55.0f},
          Case_t{100.0f, 10.0f, 90.0f, 100.0f, 100.0f}, Case_t{250.0f, 10.0f, 90.0f, 100.0f, 100.0f},
          Case_t{-5.0f, 10.0f, 90.0f, 100.0f, 10.0f}, Case_t{40.0f, 100.0f, -50.0f, 80.0f, 75.0f},
          Case_t{10.0f, 3.0f, 9.0f, 0.0f, 3.0f}, Case_t{10.0f, 3.0f, 9.0f, -4.0f, 3.0f}})
    {
        EXPECT_FLOAT_EQ(c.fExpected, kEasing(eLinear, c.fT, c.fB, c.fC, c.fD))
            << c.fT << " " << c.fB << " " << c.fC << " " << c.fD;
    }
    // NaN fails every ordered comparison, so a simple range check would let it through.
    EXPECT_FLOAT_EQ(10.0f, kEasing(eLinear, std::numeric_limits<float>::quiet_NaN(), 10.0f, 90.0f, 100.0f));
    // The curve itself does not clamp.
    EXPECT_FLOAT_EQ(190.0f, CGUIEasing::EasingLinear(200.0f, 10.0f, 90.0f, 100.0f));
}

TEST(Easing, TypeNoneGivesTheStartAndUnknownTypesTheClampedTime)
{
    CGUIEasing kEasing;
    EXPECT_FLOAT_EQ(7.0f, kEasing(CGUIEasing::EASING_NONE, 50.0f, 7.0f, 100.0f, 100.0f));
    EXPECT_FLOAT_EQ(60.0f, kEasing(CGUIEasing::EasingType_t(42), 60.0f, 7.0f, 100.0f, 100.0f));
    // Start and change play no part here: 160 is cut to the duration, 100.
    EXPECT_FLOAT_EQ(100.0f, kEasing(CGUIEasing::EasingType_t(-1), 160.0f, 7.0f, 100.0f, 100.0f));
}

namespace
{
// Calls through operator() reach an overriding Ease.
class CDoubledEasing : public CGUIEasing
{
public:
    float Ease(EasingType_t eType, float fT, float fB, float fC, float fD) override
    {
        // The qualified name matters: a plain Ease would call itself without end.
        return 2.0f * CGUIEasing::Ease(eType, fT, fB, fC, fD);
    }
};
} // namespace

TEST(Easing, CallOperatorGoesThroughTheVirtualEase)
{
    CDoubledEasing kEasing;
    CGUIEasing& rkBase = kEasing;
    // The linear value is 10 + 90 * 0.5 = 55, doubled by the override.
    EXPECT_FLOAT_EQ(110.0f, rkBase(CGUIEasing::EASING_LINEAR, 50.0f, 10.0f, 90.0f, 100.0f));
}

namespace
{
// A subclass may replace the call itself; callers hold the base.
class CFixedEasing : public CGUIEasing
{
public:
    float operator()(EasingType_t /*eType*/, float /*fT*/, float /*fB*/, float /*fC*/, float /*fD*/) override
    {
        return -3.0f;
    }
};
} // namespace

TEST(Easing, CallOperatorCanBeReplaced)
{
    CFixedEasing kEasing;
    CGUIEasing& rkBase = kEasing;
    EXPECT_FLOAT_EQ(-3.0f, rkBase(CGUIEasing::EASING_LINEAR, 50.0f, 10.0f, 90.0f, 100.0f));
}
