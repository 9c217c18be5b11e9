/*
 * Computes eased values from a time, a start value, a change and a duration. Ease is the entry for
 * a curve chosen by number: it limits the time to the duration, handles the numbers without a
 * curve and calls the function found in cakCurves. The quad, cubic, quart and quint functions
 * share the power helpers above them, and the OutIn functions join an Out and an In curve through
 * one helper. No state is kept, so each result depends on its arguments alone.
 */
#include "dynamics/animations/CGUIEasing.h"

#include "core/CGUIStreamReader.h"

#include <cmath>

namespace
{
// The arguments are time, start, change and duration. The third is the change, not the target:
// going from 20 to 80 means 20 and 60.
typedef float (*Curve_t)(float, float, float, float);

// Indexed by type number; slot 0 (no curve) is handled before the lookup.
const Curve_t cakCurves[] = {
    nullptr,
    &CGUIEasing::EasingLinear,
    &CGUIEasing::EaseInSine,
    &CGUIEasing::EaseOutSine,
    &CGUIEasing::EaseInOutSine,
    &CGUIEasing::EaseOutInSine,
    &CGUIEasing::EaseInQuad,
    &CGUIEasing::EaseOutQuad,
    &CGUIEasing::EaseInOutQuad,
    &CGUIEasing::EaseOutInQuad,
    &CGUIEasing::EaseInCubic,
    &CGUIEasing::EaseOutCubic,
    &CGUIEasing::EaseInOutCubic,
    &CGUIEasing::EaseOutInCubic,
    &CGUIEasing::EaseInQuart,
    &CGUIEasing::EaseOutQuart,
    &CGUIEasing::EaseInOutQuart,
    &CGUIEasing::EaseOutInQuart,
    &CGUIEasing::EaseInExpo,
    &CGUIEasing::EaseOutExpo,
    &CGUIEasing::EaseInOutExpo,
    &CGUIEasing::EaseOutInExpo,
    &CGUIEasing::EaseInQuint,
    &CGUIEasing::EaseOutQuint,
    &CGUIEasing::EaseInOutQuint,
    &CGUIEasing::EaseOutInQuint,
    &CGUIEasing::EaseInCircular,
    &CGUIEasing::EaseOutCircular,
    &CGUIEasing::EaseInOutCircular,
    &CGUIEasing::EaseOutInCircular,
    &CGUIEasing::EaseInElastic,
    &CGUIEasing::EaseOutElastic,
    &CGUIEasing::EaseInOutElastic,
    &CGUIEasing::EaseOutInElastic,
    &CGUIEasing::EaseInBack,
    &CGUIEasing::EaseOutBack,
    &CGUIEasing::EaseInOutBack,
    &CGUIEasing::EaseOutInBack,
    &CGUIEasing::EaseInBounce,
    &CGUIEasing::EaseOutBounce,
    &CGUIEasing::EaseInOutBounce,
    &CGUIEasing::EaseOutInBounce,
};
// The count includes the empty slot 0, so the 42 slots serve type numbers 0 to 41. A new curve
// needs its place here to match its number in the enumeration, and the upper bound in ReadType has
// to cover it.
const int ciCurveCount = static_cast<int>(sizeof(cakCurves) / sizeof(cakCurves[0]));

const float cfHalfPi = 1.5707964f;
const float cfPi = 3.1415927f;
const float cfTwoPi = 6.2831855f;
// With this factor the back curves swing about a tenth of the change beyond their end. The
// companion constant is larger by exactly one so that the cubic and square terms differ by 1 at
// full time, which lands on the target.
const float cfOvershoot = 1.70158f;
const float cfOvershootPlusOne = 2.70158f;
// This is the overshoot above times 1.525, used where each half of the curve has only half the
// change to work with.
const float cfInOutOvershoot = 2.5949094f;
const float cfInOutOvershootPlusOne = 3.5949094f;

float Pow2(float fExponent)
{
    return std::pow(2.0f, fExponent);
}

// Multiplies one time fewer than the exponent, so it is meant for exponents from 1 up; 0 would
// return f itself.
float Power(float f, int iExponent)
{
    float fResult = f;
    for (int i = 1; i < iExponent; ++i)
    {
        fResult *= f;
    }
    return fResult;
}

// The power families (quad to quint) differ in the exponent only; an even power
// turns the mirrored half upside down.
float Mirrored(int iExponent)
{
    return iExponent % 2 == 0 ? -1.0f : 1.0f;
}

// The guard avoids dividing by zero, and a curve without duration stays at its start value. The
// other curves with this test behave the same way.
float EaseInPower(int iExponent, float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    return fC * Power(fT / fD, iExponent) + fB;
}

float EaseOutPower(int iExponent, float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    // The ratio minus 1 runs from -1 to 0. At a quarter of the time the square gives 0.5625, which
    // is negated and raised by 1 to 0.4375 of the change; the cube gives -0.421875 and so 0.578125
    // without negation.
    return (Mirrored(iExponent) * Power(fT / fD - 1.0f, iExponent) + 1.0f) * fC + fB;
}

float EaseInOutPower(int iExponent, float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    const float fH = fC * 0.5f;
    // fY runs from 0 to 2, and the halves meet at 1 with half the change done. For the square at
    // time 75 of 100, fY is 1.5, the bracket is 2 - 0.25 = 1.75, and 0.875 of the change is done.
    const float fY = fT / (fD * 0.5f);
    if (fY < 1.0f)
    {
        return fH * Power(fY, iExponent) + fB;
    }
    return (Mirrored(iExponent) * Power(fY - 2.0f, iExponent) + 2.0f) * fH + fB;
}

// The first half runs the Out curve up to half the change, the second the In curve
// from there; exactly half the duration already belongs to the second half.
float OutIn(Curve_t pfnOut, Curve_t pfnIn, float fT, float fB, float fC, float fD, bool bGuard = true)
{
    if (bGuard && fD <= 0.0f)
    {
        return fB;
    }
    const float fH = fC * 0.5f;
    // Doubling the time sends each half through a whole curve. With a duration of 100, time 25
    // runs the Out curve at 50, and time 75 runs the In curve at 50, starting from half the
    // change.
    if (fT < fD * 0.5f)
    {
        return pfnOut(2.0f * fT, fB, fH, fD);
    }
    return pfnIn(2.0f * fT - fD, fB + fH, fH, fD);
}
} // namespace

float CGUIEasing::operator()(EasingType_t eType, float fT, float fB, float fC, float fD)
{
    return Ease(eType, fT, fB, fC, fD);
}

float CGUIEasing::Ease(EasingType_t eType, float fT, float fB, float fC, float fD)
{
    // NaN needs its own test because every ordered comparison with it is false, so neither limit
    // would catch it. The curves rely on these limits: the circular ones take a square root that
    // needs a time within the duration, and the exponential ones compare with the exact end
    // points.
    if (std::isnan(fT) || fT < 0.0f)
    {
        fT = 0.0f;
    }
    if (fT > fD)
    {
        fT = fD;
    }
    const int iType = static_cast<int>(eType);
    if (iType == EASING_NONE)
    {
        return fB;
    }
    // The type may be a number cast to the enumeration, so it is checked before it serves as an
    // index.
    if (iType < 0 || iType >= ciCurveCount)
    {
        return fT;
    }
    return cakCurves[iType](fT, fB, fC, fD);
}

float CGUIEasing::EasingLinear(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    return (fT / fD) * fC + fB;
}

float CGUIEasing::EaseInSine(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    return (fC - fC * std::cos((fT / fD) * cfHalfPi)) + fB;
}

float CGUIEasing::EaseOutSine(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    return fC * std::sin((fT / fD) * cfHalfPi) + fB;
}

float CGUIEasing::EaseInOutSine(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    // The cosine falls from 1 to -1, so the bracket runs from 0 to -2, and the negative half
    // change turns that into 0 to the full change.
    return (std::cos((fT * cfPi) / fD) - 1.0f) * (-(fC * 0.5f)) + fB;
}

float CGUIEasing::EaseOutInSine(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutSine, &EaseInSine, fT, fB, fC, fD);
}

float CGUIEasing::EaseInQuad(float fT, float fB, float fC, float fD)
{
    return EaseInPower(2, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutQuad(float fT, float fB, float fC, float fD)
{
    return EaseOutPower(2, fT, fB, fC, fD);
}

float CGUIEasing::EaseInOutQuad(float fT, float fB, float fC, float fD)
{
    return EaseInOutPower(2, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutInQuad(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutQuad, &EaseInQuad, fT, fB, fC, fD);
}

float CGUIEasing::EaseInCubic(float fT, float fB, float fC, float fD)
{
    return EaseInPower(3, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutCubic(float fT, float fB, float fC, float fD)
{
    return EaseOutPower(3, fT, fB, fC, fD);
}

float CGUIEasing::EaseInOutCubic(float fT, float fB, float fC, float fD)
{
    return EaseInOutPower(3, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutInCubic(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutCubic, &EaseInCubic, fT, fB, fC, fD);
}

float CGUIEasing::EaseInQuart(float fT, float fB, float fC, float fD)
{
    return EaseInPower(4, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutQuart(float fT, float fB, float fC, float fD)
{
    return EaseOutPower(4, fT, fB, fC, fD);
}

float CGUIEasing::EaseInOutQuart(float fT, float fB, float fC, float fD)
{
    return EaseInOutPower(4, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutInQuart(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutQuart, &EaseInQuart, fT, fB, fC, fD);
}

float CGUIEasing::EaseInExpo(float fT, float fB, float fC, float fD)
{
    // At time 0 the formula would give 2 to the power of -10, about a thousandth of the change,
    // instead of 0. The exact comparison catches the start without a visible jump.
    if (fD <= 0.0f || fT == 0.0f)
    {
        return fB;
    }
    return fB + fC * Pow2(10.0f * (fT / fD - 1.0f));
}

float CGUIEasing::EaseOutExpo(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    // The formula ends at 1023/1024 of the change, so the last moment is set to the target
    // directly.
    if (fT == fD)
    {
        return fB + fC;
    }
    return (1.0f - Pow2(-10.0f * (fT / fD))) * fC + fB;
}

float CGUIEasing::EaseInOutExpo(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f || fT == 0.0f)
    {
        return fB;
    }
    if (fT == fD)
    {
        return fB + fC;
    }
    const float fH = fC * 0.5f;
    const float fY = fT / (fD * 0.5f);
    if (fY < 1.0f)
    {
        return fB + fH * Pow2(10.0f * (fY - 1.0f));
    }
    // At fY = 1 both powers are 1, so the two halves meet at exactly half the change.
    return fB + fH * (2.0f - Pow2(-10.0f * (fY - 1.0f)));
}

float CGUIEasing::EaseOutInExpo(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutExpo, &EaseInExpo, fT, fB, fC, fD);
}

float CGUIEasing::EaseInQuint(float fT, float fB, float fC, float fD)
{
    return EaseInPower(5, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutQuint(float fT, float fB, float fC, float fD)
{
    return EaseOutPower(5, fT, fB, fC, fD);
}

float CGUIEasing::EaseInOutQuint(float fT, float fB, float fC, float fD)
{
    return EaseInOutPower(5, fT, fB, fC, fD);
}

float CGUIEasing::EaseOutInQuint(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutQuint, &EaseInQuint, fT, fB, fC, fD);
}

float CGUIEasing::EaseInCircular(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    // Called directly, without the limits in Ease, a time beyond the duration makes the root
    // negative and the result NaN.
    const float fX = fT / fD;
    return fB - fC * (std::sqrt(1.0f - fX * fX) - 1.0f);
}

float CGUIEasing::EaseOutCircular(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    const float fZ = fT / fD - 1.0f;
    return fB + fC * std::sqrt(1.0f - fZ * fZ);
}

float CGUIEasing::EaseInOutCircular(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    const float fH = fC * 0.5f;
    const float fY = fT / (fD * 0.5f);
    if (fY < 1.0f)
    {
        return (-fH) * (std::sqrt(1.0f - fY * fY) - 1.0f) + fB;
    }
    const float fZ = fY - 2.0f;
    return fH * (std::sqrt(1.0f - fZ * fZ) + 1.0f) + fB;
}

float CGUIEasing::EaseOutInCircular(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutCircular, &EaseInCircular, fT, fB, fC, fD);
}

float CGUIEasing::EaseInElastic(float fT, float fB, float fC, float fD)
{
    if (fT <= 0.0f || fD <= 0.0f)
    {
        return fB;
    }
    const float fX = fT / fD;
    if (fX >= 1.0f)
    {
        return fB + fC;
    }
    // One swing lasts 0.3 of the duration, and fS is a quarter of a swing. That shift makes the
    // sine -1 at full time, so the formula itself arrives at start plus change.
    const float fP = fD * 0.3f;
    const float fS = 0.25f * fP;
    const float fZ = fX - 1.0f;
    return fB - (fC * Pow2(10.0f * fZ)) * std::sin((fD * fZ - fS) * (cfTwoPi / fP));
}

float CGUIEasing::EaseOutElastic(float fT, float fB, float fC, float fD)
{
    if (fT <= 0.0f || fD <= 0.0f)
    {
        return fB;
    }
    const float fX = fT / fD;
    if (fX >= 1.0f)
    {
        return fB + fC;
    }
    const float fP = fD * 0.3f;
    const float fS = 0.25f * fP;
    // Here the same shift makes the sine -1 at time 0, which cancels the full change and lets the
    // curve begin at the start value. The swings then die out around the target.
    return fB + (fC + fC * Pow2(-10.0f * fX) * std::sin((fD * fX - fS) * (cfTwoPi / fP)));
}

float CGUIEasing::EaseInOutElastic(float fT, float fB, float fC, float fD)
{
    if (fT <= 0.0f || fD <= 0.0f)
    {
        return fB;
    }
    const float fY = fT / (fD * 0.5f);
    if (fY >= 2.0f)
    {
        return fB + fC;
    }
    const float fP = fD * 0.45000002f;
    const float fS = 0.25f * fP;
    // fZ is negative in the first half and 0 in the middle. There the sine is -1 and both formulas
    // give half the change, so the curve has no jump.
    const float fZ = fY - 1.0f;
    const float fA = ((fD * fZ - fS) * cfTwoPi) / fP;
    if (fZ < 0.0f)
    {
        return fB + fC * Pow2(10.0f * fZ) * std::sin(fA) * (-0.5f);
    }
    return fB + (fC + fC * Pow2(-10.0f * fZ) * std::sin(fA) * 0.5f);
}

float CGUIEasing::EaseOutInElastic(float fT, float fB, float fC, float fD)
{
    // No guard of its own: with no duration the In half's guard gives b + c / 2.
    return OutIn(&EaseOutElastic, &EaseInElastic, fT, fB, fC, fD, false);
}

float CGUIEasing::EaseInBack(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    const float fX = fT / fD;
    // The bracket is negative until fX reaches about 0.63, so the value first moves away from the
    // target. It is furthest back near 0.42, at about a tenth of the change.
    return fC * fX * fX * (cfOvershootPlusOne * fX - cfOvershoot) + fB;
}

float CGUIEasing::EaseOutBack(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    const float fZ = fT / fD - 1.0f;
    // fZ runs from -1 to 0. At -1 the bracket is -1 + 1 = 0, the start; later the value passes the
    // target and comes back to it at the end.
    return ((cfOvershootPlusOne * fZ + cfOvershoot) * fZ * fZ + 1.0f) * fC + fB;
}

float CGUIEasing::EaseInOutBack(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    const float fH = fC * 0.5f;
    const float fY = fT / (fD * 0.5f);
    if (fY < 1.0f)
    {
        return (cfInOutOvershootPlusOne * fY - cfInOutOvershoot) * fY * fY * fH + fB;
    }
    const float fZ = fY - 2.0f;
    return ((cfInOutOvershootPlusOne * fZ + cfInOutOvershoot) * fZ * fZ + 2.0f) * fH + fB;
}

float CGUIEasing::EaseOutInBack(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutBack, &EaseInBack, fT, fB, fC, fD);
}

float CGUIEasing::EaseInBounce(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    // Plays EaseOutBounce backwards in time and upside down. The start passed on is 0 because fB
    // is added once at the end; at time 0 the inner call gives the full change, which leaves fB.
    return fC - EaseOutBounce(fD - fT, 0.0f, fC, fD) + fB;
}

float CGUIEasing::EaseOutBounce(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    // Four parabolas share the factor 7.5625, which is 2.75 squared. Their borders are at 4/11,
    // 8/11 and 10/11 of the time, where neighbours both reach the full change. The later three
    // have their low points at 6/11, 9/11 and 21/22, with heights 0.75, 0.9375 and 0.984375. At
    // half time fZ is about -0.045, which gives 0.765625 of the change.
    const float fX = fT / fD;
    if (fX < 0.36363637f)
    {
        return 7.5625f * fX * fX * fC + fB;
    }
    if (fX < 0.72727275f)
    {
        const float fZ = fX - 0.54545456f;
        return (7.5625f * fZ * fZ + 0.75f) * fC + fB;
    }
    if (fX < 0.90909094f)
    {
        const float fZ = fX - 0.8181818f;
        return (7.5625f * fZ * fZ + 0.9375f) * fC + fB;
    }
    const float fZ = fX - 0.95454544f;
    return (7.5625f * fZ * fZ + 0.984375f) * fC + fB;
}

float CGUIEasing::EaseInOutBounce(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    // Each half runs over the full change from 0 and is then halved, and the second adds the half
    // already covered. Time 75 of 100 runs EaseOutBounce at 50, so 0.765625 / 2 + 0.5, about 0.883
    // of the change, is done.
    if (fT < fD * 0.5f)
    {
        return EaseInBounce(2.0f * fT, 0.0f, fC, fD) * 0.5f + fB;
    }
    return EaseOutBounce(2.0f * fT - fD, 0.0f, fC, fD) * 0.5f + fC * 0.5f + fB;
}

float CGUIEasing::EaseOutInBounce(float fT, float fB, float fC, float fD)
{
    return OutIn(&EaseOutBounce, &EaseInBounce, fT, fB, fC, fD);
}

// The two bounds are the first and last type numbers, so a curve numbered after
// EASING_OUT_IN_BOUNCE needs a new upper bound here.
CGUIEasing::EasingType_t CGUIEasing::ReadType(CGUIStreamReader& rkReader, const char* pcTag)
{
    return rkReader.ReadChoice(pcTag, EASING_NONE, EASING_OUT_IN_BOUNCE);
}
