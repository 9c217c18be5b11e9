/*
 * Checks the float to integer conversions against tables of input and expected output: the
 * fraction is dropped toward zero, a value outside the target range stops at the nearer limit, and
 * NaN gives 0.
 */
#include "core/SaturatingCast.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

TEST(SaturatingCast, FloatToIntTruncatesAndClampsWithNaNAsZero)
{
    // 2147483520 is the largest float below 2^31 and converts exactly; the next float, 2147483648,
    // already clamps to INT_MAX.
    const struct
    {
        float fIn;
        int iOut;
    } akCases[] = {
        {0.0f, 0},
        {1.9f, 1},
        {-1.9f, -1},
        {2147483520.0f, 2147483520},
        {2147483648.0f, INT_MAX},
        {1e20f, INT_MAX},
        {std::numeric_limits<float>::infinity(), INT_MAX},
        {-2147483648.0f, INT_MIN},
        {-1e20f, INT_MIN},
        {-std::numeric_limits<float>::infinity(), INT_MIN},
        {std::nanf(""), 0},
    };
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(SaturateToInt(rkCase.fIn), rkCase.iOut) << rkCase.fIn;
    }
}

TEST(SaturatingCast, FloatToUnsignedTruncatesAndClampsWithNaNAsZero)
{
    // Floats just below 2^32 lie 256 apart, so 4294967040 is the last one that fits.
    const struct
    {
        float fIn;
        unsigned int uiOut;
    } akCases[] = {
        {0.0f, 0u},
        {0.99f, 0u},
        {7.5f, 7u},
        {-0.5f, 0u},
        {-1e20f, 0u},
        {4294967040.0f, 4294967040u},
        {4294967296.0f, UINT_MAX},
        {std::numeric_limits<float>::infinity(), UINT_MAX},
        {std::nanf(""), 0u},
    };
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(SaturateToUnsigned(rkCase.fIn), rkCase.uiOut) << rkCase.fIn;
    }
}
