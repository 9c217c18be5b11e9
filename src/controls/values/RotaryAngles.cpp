/*
 * Converts between angles, screen directions and range values for rotary controls. The functions
 * keep no state. AngleOfValue and ValueOfAngle are each other's inverse within a sweep, with
 * TruncateUnits absorbing the float error that a trip through both brings in.
 */
#include "controls/values/RotaryAngles.h"

#include <climits>
#include <cmath>

namespace RotaryAngles
{
namespace
{
// Truncation toward zero, forgiving a float error just short of a whole number.
long long TruncateUnits(double dUnits)
{
    const double dNearest = std::round(dUnits);
    // The tolerance grows with the number: 6.99995 counts as 7, while 6.9 is cut to 6.
    if (std::fabs(dUnits - dNearest) <= 1e-4 * (std::fabs(dNearest) > 1.0 ? std::fabs(dNearest) : 1.0))
    {
        dUnits = dNearest;
    }
    // Half the limit leaves the caller room to add or subtract a range end without overflow.
    if (dUnits >= 9.0e18)
    {
        return LLONG_MAX / 2;
    }
    if (dUnits <= -9.0e18)
    {
        return LLONG_MIN / 2;
    }
    return static_cast<long long>(dUnits);
}
} // namespace

Direction_t FromUpClockwise(float fAngle)
{
    const float fRadians = fAngle * cfDegree;
    // Screen y grows downwards, hence the minus: 0 gives (0, -1), which is up, and 90 gives (1,
    // 0).
    return Direction_t{std::sin(fRadians), -std::cos(fRadians)};
}

Direction_t FromLeftClockwise(float fAngle)
{
    const float fRadians = fAngle * cfDegree;
    return Direction_t{-std::cos(fRadians), -std::sin(fRadians)};
}

Direction_t FromRightCounterClockwise(float fAngle)
{
    const float fRadians = fAngle * cfDegree;
    return Direction_t{std::cos(fRadians), -std::sin(fRadians)};
}

float UpClockwiseFromOffset(float fDX, float fDY)
{
    // An offset to the right, (10, 0), gives 0 + 90 = 90. Straight down gives 180, which wraps to
    // -180.
    float fAngle = std::atan2(fDY, fDX) * 180.0f / 3.1415927f + 90.0f;
    if (fAngle >= 180.0f)
    {
        fAngle -= 360.0f;
    }
    return fAngle;
}

float ClampToSweep(float fAngle, float fStart, float fEnd)
{
    if (fStart > fAngle)
    {
        fAngle = fStart;
    }
    // Tested last, so fEnd wins when the sweep is reversed.
    if (fAngle > fEnd)
    {
        fAngle = fEnd;
    }
    return fAngle;
}

float AngleOfValue(const CGUIRange& kRange, float fStart, float fEnd)
{
    // Taken in 64 bits, as the span of a full int range does not fit an int.
    const long long llSpan = static_cast<long long>(kRange.GetMaxValue()) - kRange.GetMinValue();
    float fAngle = 0.0f;
    if (llSpan != 0)
    {
        const float fK =
            static_cast<float>(static_cast<long long>(kRange.GetValue()) - kRange.GetMinValue()) *
            ((fEnd - fStart) / static_cast<float>(llSpan));
        // For value 25 of 0 to 100 on a sweep from -120 to 120, fK is 60: the angle is -60, or 60
        // with BASE_MAX.
        fAngle = kRange.GetBase() == CGUIRange::BASE_MAX ? fEnd - fK : fStart + fK;
    }
    return ClampToSweep(fAngle, fStart, fEnd);
}

int ValueOfAngle(const CGUIRange& kRange, float fStart, float fEnd, float fAngle)
{
    const long long llMin = kRange.GetMinValue();
    const long long llMax = kRange.GetMaxValue();
    if (llMax == llMin)
    {
        return 0;
    }
    const double dSweep = static_cast<double>(fEnd) - fStart;
    const double dUnits =
        (static_cast<double>(fAngle) - fStart) / dSweep * static_cast<double>(llMax - llMin);
    if (dSweep == 0.0 || std::isnan(dUnits))
    {
        return kRange.GetValue();
    }
    long long llValue = kRange.GetBase() == CGUIRange::BASE_MAX ? llMax - TruncateUnits(dUnits)
                                                                : llMin + TruncateUnits(dUnits);
    // Limits to int only, not to the range: on that same sweep an angle of 180 gives 125.
    llValue = llValue > INT_MAX ? INT_MAX : (llValue < INT_MIN ? INT_MIN : llValue);
    return static_cast<int>(llValue);
}
} // namespace RotaryAngles
