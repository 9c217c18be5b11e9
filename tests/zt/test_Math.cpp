#include "zt/Zt_Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The smallest angle whose table index is i.
int AngleOfIndex(int i)
{
    return static_cast<int>(std::ceil(i * 50.2294921875));
}
} // namespace

TEST(ZtMath, TablesEqualTruncatedLibmValues)
{
    Zt_MathInitTable();
    for (int i = 0; i < 8192; ++i)
    {
        double const x = 2.0 * M_PI * i / 8192.0;
        int const angle = AngleOfIndex(i);
        ASSERT_EQ(Zt_FixSin_Table(angle), static_cast<int>(std::sin(x) * 65536.0)) << i;
        ASSERT_EQ(Zt_FixCos_Table(angle), static_cast<int>(std::cos(x) * 65536.0)) << i;
    }
}

TEST(ZtMath, AnchorsAndWrapping)
{
    EXPECT_EQ(Zt_FixSin_Table(0), 0);
    EXPECT_EQ(Zt_FixCos_Table(0), 65536);
    EXPECT_EQ(Zt_FixSin_Table(AngleOfIndex(2048)), 65536);
    EXPECT_EQ(Zt_FixCos_Table(AngleOfIndex(4096)), -65536);
    // One full turn lands on index 0 again; a small negative angle on the last index.
    EXPECT_EQ(Zt_FixCos_Table(AngleOfIndex(8192)), 65536);
    EXPECT_EQ(Zt_FixSin_Table(-51), static_cast<int>(std::sin(2.0 * M_PI * 8191 / 8192.0) * 65536.0));
    // Just below a step boundary still maps to the lower index.
    EXPECT_EQ(Zt_FixSin_Table(50), 0);
}
