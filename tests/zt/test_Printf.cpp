/*
 * These tests pin down the text formatter and the scanner declared in Zt_Printf.h by comparing
 * returned counts, written text and stored values with fixed expectations. The formatting tests
 * mostly go through a local helper that turns a format call into a std::string, while those on
 * truncation and standard output call the functions directly. The scanning tests preset their
 * targets with marker values where it matters whether a store happened. Several expectations
 * differ from the C library's scanf, so its rules are no guide here. The last test joins both
 * halves by scanning text that the formatter has just written.
 */
#include "zt/Zt_Printf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// The attribute makes the compiler check each call's arguments against its format string. It sits
// on a separate declaration because GCC rejects it in this position on a definition.
std::string Format(char const* format, ...) __attribute__((format(printf, 1, 2)));

// Formats into a fixed buffer and checks that the returned count equals the length of the text.
// That holds only for output below 512 characters without an embedded zero character; the longest
// use, 1e300, needs 308.
std::string Format(char const* format, ...)
{
    char buf[512];
    va_list args;
    va_start(args, format);
    int const n = Zt_vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    EXPECT_EQ(n, static_cast<int>(strlen(buf))) << format;
    return buf;
}
} // namespace

TEST(ZtPrintf, ConversionsTheStreamsUse)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Format("%d|%i", -17, 42), "-17|42");
    EXPECT_EQ(Format("%u", 4294967295u), "4294967295");
    EXPECT_EQ(Format("%f", 1.5), "1.500000");
    // Rounding at the sixth decimal has to carry through all the nines into the integer part.
    EXPECT_EQ(Format("%f", 1.9999996), "2.000000");
    EXPECT_EQ(Format("%.*f", 2, 2.0), "2.00");
    // The # flag adds the 0x prefix to nonzero values only, so zero prints as a bare 0.
    EXPECT_EQ(Format("%#x|%#x", 0u, 255u), "0|0xff");
    EXPECT_EQ(Format("0x%08X", 0xABu), "0x000000AB");
    // The sign of a NaN is dropped, whereas an infinity keeps its sign.
    EXPECT_EQ(Format("%f|%f|%f", nan, -nan, inf), "nan|nan|inf");
    EXPECT_EQ(Format("%f", -inf), "-inf");
    EXPECT_EQ(Format("%lld %lu %hd", -5000000000LL, 7ul, static_cast<short>(-3)), "-5000000000 7 -3");
    EXPECT_EQ(Format("100%%"), "100%");
    EXPECT_EQ(Format("[%*d|%-*d]", 4, 7, -4, 7), "[   7|7   ]");
    EXPECT_EQ(Format("%s=%c", "key", 'v'), "key=v");
}

TEST(ZtPrintf, LargeMagnitudesAreWrittenInFull)
{
    EXPECT_EQ(Format("%f", 2e9), "2000000000.000000");
    EXPECT_EQ(Format("%f", -3e9), "-3000000000.000000");
    EXPECT_EQ(Format("%.0f", 1e15), "1000000000000000");
    std::string const huge = Format("%f", 1e300);
    // 1e300 has 301 integer digits; the point and six decimals add the other 7. Only the first two
    // digits are compared next, as the nearest double is not exactly a power of ten.
    EXPECT_EQ(huge.size(), 301u + 7u);
    EXPECT_EQ(huge.substr(0, 2), "10");
}

TEST(ZtPrintf, PointerIsSixteenUpperCaseDigits)
{
    int x = 0;
    char expected[32];
    snprintf(expected, sizeof(expected), "%016llX",
             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&x)));
    EXPECT_EQ(Format("%p", static_cast<void*>(&x)), expected);
    EXPECT_EQ(Format("%p", static_cast<void*>(nullptr)), "0000000000000000");
}

TEST(ZtPrintf, OutputIsCutAndTerminated)
{
    char buf[8];
    memset(buf, 'z', sizeof(buf));
    // The result is the full length, 5, even though size 4 leaves room for just three digits and
    // the terminator. The marker at index 4 shows that nothing is written past the given size.
    EXPECT_EQ(Zt_snprintf(buf, 4, "%d", 12345), 5);
    EXPECT_STREQ(buf, "123");
    EXPECT_EQ(buf[4], 'z');

    memset(buf, 'z', sizeof(buf));
    EXPECT_EQ(Zt_snprintf(buf, 1, "abc"), 3);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 'z');

    // With size 0 the call only measures, so a null buffer is accepted: "abc-10" has 6 characters.
    EXPECT_EQ(Zt_snprintf(nullptr, 0, "%s-%d", "abc", 10), 6);

    std::string const longText(300, 'q');
    char big[400];
    EXPECT_EQ(Zt_sprintf(big, "<%s>", longText.c_str()), 302);
    EXPECT_EQ(std::string(big), "<" + longText + ">");
}

TEST(ZtPrintf, PrintfWritesToStandardOutputWithoutZeroCharacters)
{
    testing::internal::CaptureStdout();
    // The zero character counts toward the result but is not written: a, zero, b and 5 make 4,
    // while the captured text holds 3.
    int const n = Zt_printf("a%cb%d", 0, 5);
    fflush(stdout);
    std::string const out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(n, 4);
    EXPECT_EQ(out, "ab5");
}

// Integer texts against "%d"-style conversions: count and stored value.
TEST(ZtSscanf, IntegerSyntax)
{
    struct Case
    {
        char const* input;
        char const* format;
        int count;
        long long value;
    } const cases[] = {
        {"  42", "%d", 1, 42},
        {"-17", "%d", 1, -17},
        {"0x1F", "%d", 1, 31},
        {"0X1f", "%i", 1, 31},
        {"-0x10", "%d", 1, -16},
        {"1F", "%x", 1, 31},
        {"017", "%d", 1, 17}, // no octal
        {"+5", "%d", 0, 0},   // no '+'
        {"abc", "%d", 0, 0},
        {" abc", "%d", 1, 0}, // the blank was passed
        {"-", "%d", 1, 0},
        {"0x", "%d", 1, 0},
        {"12345", "%3d", 1, 123},
        {"0x12345", "%3x", 1, 0x123},
        {"19", "%o", 1, 17}, // digits are not checked against the base
        {"101", "%b", 1, 5},
        {"12ab", "%u", 1, 12},
        {"4294967295", "%u", 1, 4294967295LL},
        {"99999999999", "%u", 1, 1215752191LL}, // cut to 32 bits
        {"-1", "%u", 1, 4294967295LL},
        {"300", "%hhd", 1, 44},
        {"70000", "%hd", 1, 4464},
        {"5000000000", "%ld", 1, 5000000000LL},
        {"-9223372036854775808", "%lld", 1, std::numeric_limits<long long>::min()},
        {"18446744073709551617", "%lld", 1, 1}, // wraps at 64 bits
        {"-9223372036854775809", "%lld", 1, std::numeric_limits<long long>::max()},
    };
    for (Case const& c : cases)
    {
        // The pattern makes a missing store visible. Rows with count 0 still expect the value 0,
        // so a failed integer conversion must overwrite its target.
        long long stored = 0x5555555555555555LL;
        int const count = Zt_sscanf(c.input, c.format, &stored);
        long long value = stored;
        // Only as many low bytes as the length modifier names are compared, which relies on a
        // little-endian target. "hh" must be tested before 'h', because strchr finds an 'h' in
        // both. For "%hhd", 300 becomes 300 - 256 = 44.
        if (strstr(c.format, "hh"))
            value = static_cast<unsigned char>(stored);
        else if (strchr(c.format, 'h'))
            value = static_cast<unsigned short>(stored);
        else if (!strchr(c.format, 'l'))
            value = static_cast<unsigned int>(stored);
        long long expected = c.value;
        if (strstr(c.format, "hh"))
            expected = static_cast<unsigned char>(expected);
        else if (strchr(c.format, 'h'))
            expected = static_cast<unsigned short>(expected);
        else if (!strchr(c.format, 'l'))
            expected = static_cast<unsigned int>(expected);
        EXPECT_EQ(count, c.count) << c.input << " " << c.format;
        EXPECT_EQ(value, expected) << c.input << " " << c.format;
    }
}

TEST(ZtSscanf, IntegerStoreTouchesOnlyItsWidth)
{
    long long target = -1;
    EXPECT_EQ(Zt_sscanf("7", "%d", &target), 1);
    // Only the low four bytes change; the upper half keeps the ones from the initial -1.
    EXPECT_EQ(static_cast<unsigned long long>(target), 0xFFFFFFFF00000007ull);
}

TEST(ZtSscanf, FloatingPointSyntax)
{
    double const inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        char const* input;
        int count;
        double value;
    } const cases[] = {
        {"3.25", 1, 3.25},
        {"-0.5", 1, -0.5},
        {"1.5e3", 1, 1500.0},
        {"2e-2", 1, 0.02},
        {"1E2", 1, 100.0},
        {".5", 1, 0.5},
        {"  7", 1, 7.0},
        {"1.5x", 1, 1.5},
        {"abc", 0, 0.0},
        {"+1.5", 0, 0.0},
        {"-", 1, 0.0},
        {"1.2.3", 1, 99.0}, // second point: counted, target untouched
        {"1e99999999999999", 1, inf},
        {"-1e99999999999999", 1, -inf},
        {"1e-99999999999999", 1, 0.0},
        {"0e400", 1, 0.0},
        {"2000000000.000000", 1, 2e9},
    };
    for (Case const& c : cases)
    {
        // 99.0 marks an untouched target. The "1.2.3" row expects it to survive, while "abc" with
        // count 0 expects a stored 0.0.
        double d = 99.0;
        EXPECT_EQ(Zt_sscanf(c.input, "%lf", &d), c.count) << c.input;
        EXPECT_EQ(d, c.value) << c.input;
        float f = 99.0f;
        EXPECT_EQ(Zt_sscanf(c.input, "%f", &f), c.count) << c.input;
        // Narrowing the expected value lets the comparison stay exact for numbers such as 0.02
        // that float cannot hold precisely.
        EXPECT_EQ(f, static_cast<float>(c.value)) << c.input;
    }
}

TEST(ZtSscanf, SecondDecimalPointEndsTheWholeScan)
{
    float f = 0;
    int i = 77;
    // The broken number is counted although nothing is stored for it, and the 5 behind it is never
    // read.
    EXPECT_EQ(Zt_sscanf("1.2.3 5", "%f %d", &f, &i), 1);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(i, 77);
}

TEST(ZtSscanf, RejectsMissingInput)
{
    int i = 0;
    // Missing input or format gives -1, which keeps it apart from 0, the result for input that
    // does not match.
    EXPECT_EQ(Zt_sscanf(nullptr, "%d", &i), -1);
    EXPECT_EQ(Zt_sscanf("", "%d", &i), -1);
    EXPECT_EQ(Zt_sscanf("5", nullptr), -1);
}

TEST(ZtSscanf, FormatLiteralsAndBlanks)
{
    int a = 0, b = 0;
    EXPECT_EQ(Zt_sscanf("12 34", "%d %d", &a, &b), 2);
    EXPECT_EQ(a + b, 46);
    EXPECT_EQ(Zt_sscanf("1, 2", "%d,%d", &a, &b), 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(Zt_sscanf("800x480", "%dx%d", &a, &b), 2);
    EXPECT_EQ(a, 800);
    EXPECT_EQ(b, 480);
    EXPECT_EQ(Zt_sscanf("x=5", "y=%d", &a), 0);
    EXPECT_EQ(Zt_sscanf("x=5", "x=%d", &a), 1);
    EXPECT_EQ(a, 5);
    // A literal after the input has ended is a mismatch.
    b = -1;
    EXPECT_EQ(Zt_sscanf("9", "%d %d", &a, &b), 1);
    EXPECT_EQ(b, -1);
}

TEST(ZtSscanf, CharactersAndStrings)
{
    char c = 0;
    // %c takes the blank itself, unlike %s and the number conversions, which skip leading blanks.
    EXPECT_EQ(Zt_sscanf(" x", "%c", &c), 1);
    EXPECT_EQ(c, ' ');

    char first[8] = {}, second[8] = {};
    // The width stops the first string after "abc", and the second conversion carries on at 'd'.
    EXPECT_EQ(Zt_sscanf("  abcdef", "%3s%s", first, second), 2);
    EXPECT_STREQ(first, "abc");
    EXPECT_STREQ(second, "def");

    EXPECT_EQ(Zt_sscanf("one two", "%s %s", first, second), 2);
    EXPECT_STREQ(first, "one");
    EXPECT_STREQ(second, "two");
}

TEST(ZtSscanf, WidthFromArgumentAndIgnoredConversions)
{
    int i = 0;
    // Here * takes the width from the argument list, as in printf, instead of suppressing the
    // store as in standard scanf. A negative width counts by its magnitude, so -3 reads three
    // digits.
    EXPECT_EQ(Zt_sscanf("12345", "%*d", 2, &i), 1);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(Zt_sscanf("12345", "%*d", -3, &i), 1);
    EXPECT_EQ(i, 123);
    // Unsupported conversions take neither input nor an argument.
    EXPECT_EQ(Zt_sscanf("42", "%e%%%d", &i), 1);
    EXPECT_EQ(i, 42);
}

TEST(ZtSscanf, ReadsBackWhatSnprintfWrites)
{
    struct Case
    {
        char const* outFormat;
        double value;
    } const cases[] = {
        {"%f", 2e9},           {"%f", -123.5},           {"%f", 0.25},
        {"%d", -2147483648.0}, {"0x%08X", 3735928559.0}, {"%#x", 255.0},
    };
    for (Case const& c : cases)
    {
        char buf[64];
        // The second format character selects the argument type: 'f' and 'd' have their own
        // branches, and both hexadecimal formats, with 'x' or '#' there, fall through to unsigned
        // int.
        if (c.outFormat[1] == 'f')
        {
            Zt_snprintf(buf, sizeof(buf), c.outFormat, c.value);
            double back = 0;
            EXPECT_EQ(Zt_sscanf(buf, "%lf", &back), 1) << buf;
            // Exact equality works because the chosen values lose nothing when written with six
            // decimals.
            EXPECT_EQ(back, c.value) << buf;
        }
        else if (c.outFormat[1] == 'd')
        {
            Zt_snprintf(buf, sizeof(buf), c.outFormat, static_cast<int>(c.value));
            int back = 0;
            EXPECT_EQ(Zt_sscanf(buf, "%d", &back), 1) << buf;
            EXPECT_EQ(back, static_cast<int>(c.value)) << buf;
        }
        else
        {
            Zt_snprintf(buf, sizeof(buf), c.outFormat, static_cast<unsigned int>(c.value));
            unsigned int back = 0;
            // %u has to accept the 0x prefix that both hexadecimal formats write. 3735928559
            // exceeds the int range, hence the unsigned target.
            EXPECT_EQ(Zt_sscanf(buf, "%u", &back), 1) << buf;
            EXPECT_EQ(back, static_cast<unsigned int>(c.value)) << buf;
        }
    }
}
