/*
 * Checks CGUIEasing, which maps a time, start value, change and duration to an eased value. The
 * first tests call the object with plain numbers for linear, none and unknown types, then through
 * base references to subclasses that override Ease or the call operator. Reference recomputes the
 * curves in double precision from a type number, and a sweep over types 0 to 41 compares the two
 * at 201 times per range. The last test covers times outside the duration, NaN and durations of
 * zero or less.
 */
#include "dynamics/animations/CGUIEasing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Easing, LinearCurveClampsTimeAndGuardsTheDuration)
{
    CGUIEasing kEasing;
    const CGUIEasing::EasingType_t eLinear = CGUIEasing::EASING_LINEAR;
    struct Case_t
    {
        float fT;
        float fB;
        float fC;
        float fD;
        float fExpected;
    };
    // Time is held to 0..duration before the curve runs: 250 of 100 ends at 10 + 90 = 100 and -5
    // starts at 10. A negative change counts down, so 40 of 80 gives 100 - 50 * 0.5 = 75. A
    // duration of 0 or -4 gives the start, 3.
    for (const Case_t& c :
         {Case_t{0.0f, 10.0f, 90.0f, 100.0f, 10.0f}, Case_t{50.0f, 10.0f, 90.0f, 100.0f, 55.0f},
          Case_t{100.0f, 10.0f, 90.0f, 100.0f, 100.0f}, Case_t{250.0f, 10.0f, 90.0f, 100.0f, 100.0f},
          Case_t{-5.0f, 10.0f, 90.0f, 100.0f, 10.0f}, Case_t{40.0f, 100.0f, -50.0f, 80.0f, 75.0f},
          Case_t{10.0f, 3.0f, 9.0f, 0.0f, 3.0f}, Case_t{10.0f, 3.0f, 9.0f, -4.0f, 3.0f}})
    {
        EXPECT_FLOAT_EQ(c.fExpected, kEasing(eLinear, c.fT, c.fB, c.fC, c.fD))
            << c.fT << " " << c.fB << " " << c.fC << " " << c.fD;
    }
    // NaN fails ordinary comparisons, so a plain range check could let it through; the expected
    // result is the start value.
    EXPECT_FLOAT_EQ(10.0f, kEasing(eLinear, std::numeric_limits<float>::quiet_NaN(), 10.0f, 90.0f, 100.0f));
    // The curve itself does not clamp.
    EXPECT_FLOAT_EQ(190.0f, CGUIEasing::EasingLinear(200.0f, 10.0f, 90.0f, 100.0f));
}

TEST(Easing, TypeNoneGivesTheStartAndUnknownTypesTheClampedTime)
{
    CGUIEasing kEasing;
    EXPECT_FLOAT_EQ(7.0f, kEasing(CGUIEasing::EASING_NONE, 50.0f, 7.0f, 100.0f, 100.0f));
    // An unknown type ignores start and change: time 60 comes back as 60, and 160 is cut to the
    // duration of 100.
    EXPECT_FLOAT_EQ(60.0f, kEasing(CGUIEasing::EasingType_t(42), 60.0f, 7.0f, 100.0f, 100.0f));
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
        return 2.0f * CGUIEasing::Ease(eType, fT, fB, fC, fD);
    }
};
} // namespace

TEST(Easing, CallOperatorGoesThroughTheVirtualEase)
{
    CDoubledEasing kEasing;
    CGUIEasing& rkBase = kEasing;
    // The linear value is 10 + 90 * 0.5 = 55; getting 110 shows that the base call operator
    // reached the doubling override.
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

namespace
{
// The classic easing equations evaluated in double precision, written from their
// textbook forms, as the yardstick for the single-precision curves.
double Reference(int iType, double t, double b, double c, double d)
{
    const double dPi = 3.14159265358979323846;
    if (iType == 0)
    {
        return b;
    }
    if (d <= 0.0)
    {
        return iType == 33 ? b + c / 2.0 : b;
    }
    const double x = t / d;
    // Each family as a function of x over a unit change; In and Out given, the
    // other two built from them.
    auto In = [&](int iFamily, double u) -> double
    {
        switch (iFamily)
        {
        case 0:
            return 1.0 - std::cos(u * dPi / 2.0);
        case 1:
            return u * u;
        case 2:
            return u * u * u;
        case 3:
            return std::pow(u, 4.0);
        case 4:
            // The power alone would give 1/1024 at u = 0, so the start is set to exactly 0.
            return u == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (u - 1.0));
        case 5:
            return std::pow(u, 5.0);
        case 6:
            return 1.0 - std::sqrt(1.0 - u * u);
        case 7:
        {
            if (u <= 0.0)
            {
                return 0.0;
            }
            if (u >= 1.0)
            {
                return 1.0;
            }
            // With s a quarter of the period, the sine is -1 at u = 1, so the curve arrives at 1
            // without a jump.
            const double p = 0.3, s = p / 4.0;
            return -std::pow(2.0, 10.0 * (u - 1.0)) * std::sin((u - 1.0 - s) * 2.0 * dPi / p);
        }
        case 8:
            return u * u * ((1.70158 + 1.0) * u - 1.70158);
        default:
        {
            // Bounce: mirrored out-bounce.
            const double v = 1.0 - u;
            // The four parabolas meet at height 1: at v = 1 / 2.75 the first gives 7.5625 / 7.5625
            // = 1 and the second 0.25 + 0.75 = 1. Changing one offset breaks the joins.
            double dOut;
            if (v < 1.0 / 2.75)
            {
                dOut = 7.5625 * v * v;
            }
            else if (v < 2.0 / 2.75)
            {
                const double w = v - 1.5 / 2.75;
                dOut = 7.5625 * w * w + 0.75;
            }
            else if (v < 2.5 / 2.75)
            {
                const double w = v - 2.25 / 2.75;
                dOut = 7.5625 * w * w + 0.9375;
            }
            else
            {
                const double w = v - 2.625 / 2.75;
                dOut = 7.5625 * w * w + 0.984375;
            }
            return 1.0 - dOut;
        }
        }
    };
    // Out is In turned round in time and value; for the square, Out(0.5) = 1 - 0.5 * 0.5 = 0.75.
    auto Out = [&](int iFamily, double u) { return 1.0 - In(iFamily, 1.0 - u); };
    auto InOut = [&](int iFamily, double u) -> double
    {
        if (iFamily == 7)
        {
            // The in-out elastic has its own, wider period.
            if (u <= 0.0)
            {
                return 0.0;
            }
            if (u >= 1.0)
            {
                return 1.0;
            }
            // z runs from -1 to 1. At z = 0 the sine is -1, so both branches meet at 0.5.
            const double p = 0.3 * 1.5, s = p / 4.0, z = 2.0 * u - 1.0;
            const double a = std::sin((z - s) * 2.0 * dPi / p);
            return z < 0.0 ? -0.5 * std::pow(2.0, 10.0 * z) * a : 1.0 + 0.5 * std::pow(2.0, -10.0 * z) * a;
        }
        if (iFamily == 8)
        {
            // The larger overshoot factor applies to both halves, which meet at 0.5 when y = 1.
            const double s = 1.70158 * 1.525, y = 2.0 * u;
            if (y < 1.0)
            {
                return 0.5 * y * y * ((s + 1.0) * y - s);
            }
            const double z = y - 2.0;
            return 0.5 * (z * z * ((s + 1.0) * z + s) + 2.0);
        }
        // Each half runs at double speed over half the change: the square at u = 0.25 gives
        // In(0.5) / 2 = 0.125.
        return u < 0.5 ? In(iFamily, 2.0 * u) / 2.0 : 0.5 + Out(iFamily, 2.0 * u - 1.0) / 2.0;
    };
    auto OutIn = [&](int iFamily, double u)
    { return u < 0.5 ? Out(iFamily, 2.0 * u) / 2.0 : 0.5 + In(iFamily, 2.0 * u - 1.0) / 2.0; };

    if (iType == 1)
    {
        return b + c * x;
    }
    // From type 2 on, each family takes four numbers in the order in, out, in-out, out-in. Type 7
    // gives family 1, remainder 1: the square's Out. Type 33 gives family 7, remainder 3: the
    // out-in elastic.
    const int iFamily = (iType - 2) / 4;
    switch ((iType - 2) % 4)
    {
    case 0:
        return b + c * In(iFamily, x);
    case 1:
        return b + c * Out(iFamily, x);
    case 2:
        return b + c * InOut(iFamily, x);
    default:
        return b + c * OutIn(iFamily, x);
    }
}
} // namespace

TEST(Easing, EveryCurveFollowsTheClassicEquations)
{
    CGUIEasing kEasing;
    struct Range_t
    {
        float fB;
        float fC;
        float fD;
    };
    for (int iType = 0; iType <= 41; ++iType)
    {
        for (const Range_t& r :
             {Range_t{0.0f, 100.0f, 100.0f}, Range_t{50.0f, -30.0f, 730.0f}, Range_t{-5.0f, 1.0f, 1.0f}})
        {
            for (int i = 0; i <= 200; ++i)
            {
                // The same float time goes to both sides, so rounding here cannot count as a curve
                // error. At i = 200 it equals the duration, which tests the end point too.
                const float fT = r.fD * static_cast<float>(i) / 200.0f;
                const double dExpected = Reference(iType, fT, r.fB, r.fC, r.fD);
                // The tolerance grows with the change, 0.01 for a change of 100. ASSERT stops at
                // the first mismatch instead of reporting the rest of the sweep.
                ASSERT_NEAR(kEasing(CGUIEasing::EasingType_t(iType), fT, r.fB, r.fC, r.fD), dExpected,
                            1e-4 * std::fabs(r.fC))
                    << "type " << iType << " t " << fT << " d " << r.fD;
            }
        }
    }
}

TEST(Easing, ClampingTypesAndDurationsAtTheEdges)
{
    CGUIEasing kEasing;
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(75.0f, kEasing(CGUIEasing::EasingType_t(7), 50.0f, 0.0f, 100.0f, 100.0f));
    // -1 and 42 lie just outside the known types on either side.
    for (int iType = -1; iType <= 42; ++iType)
    {
        const CGUIEasing::EasingType_t eType = CGUIEasing::EasingType_t(iType);
        const bool bCurve = iType >= 1 && iType <= 41;
        SCOPED_TRACE(iType);
        // Unknown types give the clamped time; type 0 the start.
        const float fEnd = bCurve ? 30.0f : (iType == 0 ? 10.0f : 200.0f);
        // Curves end at 10 + 20 = 30, while an unknown type returns the clamped time: 200 for 500,
        // and 0 for -8 or NaN.
        const float fStart = bCurve || iType == 0 ? 10.0f : 0.0f;
        EXPECT_NEAR(kEasing(eType, 500.0f, 10.0f, 20.0f, 200.0f), fEnd, 1e-4f);
        EXPECT_NEAR(kEasing(eType, -8.0f, 10.0f, 20.0f, 200.0f), fStart, 1e-4f);
        EXPECT_NEAR(kEasing(eType, fNaN, 10.0f, 20.0f, 200.0f), fStart, 1e-4f);
        if (bCurve)
        {
            // No duration: the start, except the out-in elastic, which takes its
            // second half from the middle.
            const float fNoDuration = iType == 33 ? 20.0f : 10.0f;
            EXPECT_EQ(kEasing(eType, 5.0f, 10.0f, 20.0f, 0.0f), fNoDuration);
            // At time 0 even type 33 returns the start, unlike at time 5, where it gives 10 + 20 /
            // 2 = 20.
            EXPECT_EQ(kEasing(eType, 0.0f, 10.0f, 20.0f, -3.0f), 10.0f);
        }
    }
    // Called directly, without operator(), these curves must still hit their end points exactly,
    // hence EXPECT_EQ.
    EXPECT_EQ(CGUIEasing::EaseInExpo(0.0f, 3.0f, 7.0f, 9.0f), 3.0f);
    EXPECT_EQ(CGUIEasing::EaseOutExpo(9.0f, 3.0f, 7.0f, 9.0f), 10.0f);
    EXPECT_EQ(CGUIEasing::EaseInElastic(-1.0f, 3.0f, 7.0f, 9.0f), 3.0f);
    EXPECT_EQ(CGUIEasing::EaseOutElastic(9.0f, 3.0f, 7.0f, 9.0f), 10.0f);
}
