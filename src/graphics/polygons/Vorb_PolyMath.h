#pragma once

#include <cmath>

// Float to 32-bit integer toward zero, saturating at the ends of the range; NaN gives 0. A plain cast of a
// float outside the range is undefined, and polygons may come from anywhere.
inline int Vorb_PolyTruncate(float v)
{
    if (!(v == v))
    {
        return 0;
    }
    if (v >= 2147483648.0f)
    {
        return 2147483647;
    }
    if (v <= -2147483648.0f)
    {
        return -2147483647 - 1;
    }
    return static_cast<int>(v);
}

// The float floor as an integer, saturating as above.
inline int Vorb_PolyFloor(float v)
{
    return Vorb_PolyTruncate(std::floor(v));
}

inline bool Vorb_PolyIsFinite(float v)
{
    return std::isfinite(v);
}
