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
