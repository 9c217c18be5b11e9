/*
 * Looks up 16.16 sines and cosines in two tables built at compile time, so lookups need no set-up
 * call first. One quarter of the sine wave comes from Taylor series; mirroring and negating it
 * gives the other three, and reading it a quarter turn ahead gives the cosine. A lookup only turns
 * its angle into a table index.
 */
#include "zt/Zt_Math.h"

#include <array>

namespace
{
constexpr unsigned int cuiTableSize = 8192;
constexpr unsigned int cuiQuarter = cuiTableSize / 4;

// Taylor series in long double on |x| <= pi/4, where they converge fast and
// land well clear of the truncation boundaries; the exact points (0 and 1)
// come out exact because sin is taken of 0 and cos of 0 there.
constexpr long double TaylorSin(long double x)
{
    long double term = x;
    long double sum = x;
    for (int n = 1; n < 30; ++n)
    {
        // Each term comes from the one before, so no power or factorial is formed: n = 1 gives
        // -x*x*x / (2 * 3).
        term = -term * x * x / static_cast<long double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr long double TaylorCos(long double x)
{
    long double term = 1.0L;
    long double sum = 1.0L;
    for (int n = 1; n < 30; ++n)
    {
        term = -term * x * x / static_cast<long double>((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// sin(2*pi*k/8192) * 65536 truncated toward zero, for 0 <= k <= 2048.
constexpr int QuarterEntry(unsigned int k)
{
    constexpr long double cPi = 3.14159265358979323846264338327950288L;
    long double const value =
        k <= cuiQuarter / 2 ? TaylorSin(cPi * static_cast<long double>(k) / (cuiTableSize / 2))
                            : TaylorCos(cPi * static_cast<long double>(cuiQuarter - k) / (cuiTableSize / 2));
    return static_cast<int>(value * 65536.0L);
}

struct Tables
{
    std::array<int, cuiTableSize> sine{};
    std::array<int, cuiTableSize> cosine{};
};

constexpr Tables MakeTables()
{
    Tables t{};
    // One entry more than a quarter, because the peak at 2048 is read too.
    std::array<int, cuiQuarter + 1> quarter{};
    for (unsigned int k = 0; k <= cuiQuarter; ++k)
    {
        quarter[k] = QuarterEntry(k);
    }
    auto sinAt = [&quarter](unsigned int i)
    {
        // The cosine asks for up to 10239, so wrap first: 9048 becomes 856.
        i &= cuiTableSize - 1;
        if (i <= cuiQuarter)
        {
            return quarter[i];
        }
        // Falling half of the positive wave: 3000 reads entry 1096.
        if (i <= 2 * cuiQuarter)
        {
            return quarter[2 * cuiQuarter - i];
        }
        if (i <= 3 * cuiQuarter)
        {
            return -quarter[i - 2 * cuiQuarter];
        }
        return -quarter[cuiTableSize - i];
    };
    for (unsigned int i = 0; i < cuiTableSize; ++i)
    {
        t.sine[i] = sinAt(i);
        t.cosine[i] = sinAt(i + cuiQuarter);
    }
    return t;
}

constexpr Tables s_kTables = MakeTables();

static_assert(s_kTables.sine[0] == 0 && s_kTables.cosine[0] == 65536, "table anchors");
static_assert(s_kTables.sine[2048] == 65536 && s_kTables.sine[6144] == -65536, "table anchors");

inline unsigned int TableIndex(int angle)
{
    // The cast truncates toward zero, so -50 to 50 all give step 0, while -51 gives -1, which the
    // mask turns into 8191. The mask works as a modulo only because the table size is a power of
    // two.
    return static_cast<unsigned int>(static_cast<int>(static_cast<float>(angle) / 50.2294921875f)) &
           (cuiTableSize - 1);
}
} // namespace

void Zt_MathInitTable() {}

int Zt_FixSin_Table(int angle)
{
    return s_kTables.sine[TableIndex(angle)];
}

int Zt_FixCos_Table(int angle)
{
    return s_kTables.cosine[TableIndex(angle)];
}
