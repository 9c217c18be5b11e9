#pragma once

#include <climits>

// Float to int without undefined behaviour: truncates towards zero, clamps values
// beyond the range to its ends and gives 0 for NaN.
inline int SaturateToInt(float fValue)
{
    if (!(fValue == fValue))
    {
        return 0;
    }
    if (fValue >= 2147483648.0f)
    {
        return INT_MAX;
    }
    if (fValue < -2147483648.0f)
    {
        return INT_MIN;
    }
    return static_cast<int>(fValue);
}

// Float to unsigned the same way: negative values and NaN give 0, values beyond 32 bits the
// largest value.
inline unsigned int SaturateToUnsigned(float fValue)
{
    if (!(fValue > 0.0f))
    {
        return 0;
    }
    if (fValue >= 4294967296.0f)
    {
        return UINT_MAX;
    }
    return static_cast<unsigned int>(fValue);
}

// Pixel snapping of the value controls: v + 0.5 truncated towards zero, so negative
// halves round up as well, saturated like SaturateToInt.
inline float RoundHalf(float fValue)
{
    return static_cast<float>(SaturateToInt(fValue + 0.5f));
}
