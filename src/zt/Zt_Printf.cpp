/*
 * Formats text in the manner of printf and parses it in the manner of scanf. For output, FormatAll
 * walks the format, rebuilds each directive with its '*' values filled in, and lets snprintf
 * format one value at a time into an OutputSink, which writes to a buffer or to standard output
 * and counts the characters. FormatToSink then terminates the buffer and turns the count into the
 * result. For input, ScanAll walks format and text side by side, and the read functions return the
 * position where they stopped. The argument list goes down by pointer, so helpers and walkers
 * consume the same list in order.
 */
#include "zt/Zt_Printf.h"

#include "zt/Zt_Memory.h"
#include "zt/Zt_Output.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <sys/types.h>

// The per-conversion format strings are assembled at run time.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace
{
// ---------------------------------------------------------------------------
// Output: the C library formats one conversion at a time; the walk over the
// format, the argument fetching and our own rules ("%p", NaN) are done here.

struct OutputSink
{
    // With m_bToStdout set, the buffer and its size are not used.
    char* m_pBuffer;
    size_t m_uiSize;
    // Counts the characters produced, not those stored. It is both the next write offset and the
    // basis of the returned length.
    size_t m_uiTotal;
    bool m_bToStdout;

    void Put(char const* text, size_t n)
    {
        if (m_bToStdout)
        {
            for (size_t i = 0; i < n; ++i)
            {
                // Zero characters are left out of standard output but still counted below, so "%c"
                // with 0 adds 1 to the result.
                if (text[i] != '\0')
                {
                    Zt_PlatformCharOut(text[i]);
                }
            }
        }
        else if (m_pBuffer && m_uiSize > 0 && m_uiTotal < m_uiSize - 1)
        {
            // One byte stays reserved for the terminator: with size 8 and 5 characters already
            // counted, room is 2.
            size_t const room = m_uiSize - 1 - m_uiTotal;
            memcpy(m_pBuffer + m_uiTotal, text, n < room ? n : room);
        }
        // Grows even when nothing was stored, so the caller learns the full length the text needs.
        // It also keeps later pieces from being written after a cut.
        m_uiTotal += n;
    }
};

// The template hands the value to snprintf with the exact type that va_arg fetched, so V must be
// the type the directive names. Results of up to 127 characters use the stack buffer; longer ones
// are formatted a second time into an allocated block.
template <typename V> bool EmitConversion(OutputSink& sink, char const* directive, V value)
{
    char local[128];
    int const n = snprintf(local, sizeof(local), directive, value);
    if (n < 0)
    {
        return false;
    }
    // A length equal to the buffer size is already too long, because the terminator took the place
    // of the last character.
    if (static_cast<size_t>(n) < sizeof(local))
    {
        sink.Put(local, static_cast<size_t>(n));
        return true;
    }
    // The extra byte is for snprintf's terminator, which is not passed on to the sink.
    char* big = static_cast<char*>(Zt_Malloc(static_cast<size_t>(n) + 1));
    if (!big)
    {
        return false;
    }
    snprintf(big, static_cast<size_t>(n) + 1, directive, value);
    sink.Put(big, static_cast<size_t>(n));
    Zt_Free(big);
    return true;
}

// A directive rebuilt for the C formatter: flags, width and
// precision with '*' already resolved to numbers.
struct OutputDirective
{
    // The longest directive fits with space to spare: '%', five flags, ten digits of width, '.',
    // ten digits of precision, two length letters and the conversion make 30 characters.
    char m_acText[64];
    size_t m_uiLength;

    void Append(char c)
    {
        // Keeps the text terminated after each character; a character that would not fit is
        // dropped.
        if (m_uiLength + 1 < sizeof(m_acText))
        {
            m_acText[m_uiLength++] = c;
            m_acText[m_uiLength] = '\0';
        }
    }

    void AppendNumber(unsigned int value)
    {
        char digits[16];
        int const n = snprintf(digits, sizeof(digits), "%u", value);
        for (int i = 0; i < n; ++i)
        {
            Append(digits[i]);
        }
    }
};

enum LengthModifier_t
{
    LENGTH_NONE,
    LENGTH_HH,
    LENGTH_H,
    LENGTH_L,
    LENGTH_LL,
    LENGTH_BIG_L,
    LENGTH_J,
    LENGTH_Z,
    LENGTH_T
};

// In matching order: the two-letter modifiers before their one-letter prefixes.
struct LengthModifierEntry_t
{
    char const* m_pcPattern;
    LengthModifier_t m_eLength;
    char const* m_pcText; // as passed on to the C library
};

// "q" is the only entry whose text changes: it is passed on as "ll", and its argument is fetched
// as long long.
LengthModifierEntry_t const s_akLengthModifiers[] = {
    {"hh", LENGTH_HH, "hh"}, {"h", LENGTH_H, "h"}, {"ll", LENGTH_LL, "ll"},
    {"q", LENGTH_LL, "ll"},  {"l", LENGTH_L, "l"}, {"L", LENGTH_BIG_L, "L"},
    {"j", LENGTH_J, "j"},    {"z", LENGTH_Z, "z"}, {"t", LENGTH_T, "t"}};

// On a match, moves f past the modifier and sets lengthText. Without one, both stay as they were,
// so the caller has to preset lengthText.
LengthModifier_t ReadLengthModifier(char const*& f, char const*& lengthText)
{
    for (LengthModifierEntry_t const& kEntry : s_akLengthModifiers)
    {
        char const* const p = kEntry.m_pcPattern;
        // f[1] is read only after f[0] has matched a letter, so the test cannot run past the end
        // of the format.
        if (f[0] != p[0] || (p[1] != '\0' && f[1] != p[1]))
            continue;
        f += p[1] == '\0' ? 1 : 2;
        lengthText = kEntry.m_pcText;
        return kEntry.m_eLength;
    }
    return LENGTH_NONE;
}

// Moves f past the digits and returns their value, or 0 when there are none, which makes "%.f"
// mean precision 0.
unsigned int ReadDecimal(char const*& f)
{
    unsigned long long value = 0;
    while (*f >= '0' && *f <= '9')
    {
        // Once the value exceeds INT_MAX it stops growing, so 64 bits cannot overflow, while the
        // remaining digits are still skipped. "99999999999" yields 2147483647.
        if (value <= INT_MAX)
        {
            value = value * 10 + static_cast<unsigned int>(*f - '0');
        }
        ++f;
    }
    // Too large for the C formatter, which then reports the error.
    return value > INT_MAX ? static_cast<unsigned int>(INT_MAX) : static_cast<unsigned int>(value);
}

template <typename F> F CleanNan(F value)
{
    // A NaN is written as "nan" whatever its sign bit.
    return std::isnan(value) ? std::fabs(value) : value;
}

// Returns false when the C formatter fails or memory runs out.
bool FormatAll(OutputSink& sink, char const* format, va_list* args)
{
    char const* f = format;
    while (*f)
    {
        if (*f != '%')
        {
            char const* run = f;
            while (*f && *f != '%')
            {
                ++f;
            }
            sink.Put(run, static_cast<size_t>(f - run));
            continue;
        }
        // Kept so that an unfinished or unknown directive can be written out unchanged.
        char const* const directiveStart = f;
        ++f;
        // Only a '%' that follows directly is an escape. "%5%" goes on to the default case below
        // and comes out as "%5%".
        if (*f == '%')
        {
            sink.Put("%", 1);
            ++f;
            continue;
        }

        bool flagMinus = false, flagPlus = false, flagSpace = false, flagHash = false, flagZero = false;
        // Flags may come in any order and repeat; each is rebuilt once. A leading '0' is taken
        // here, so "%08d" gives the zero flag and width 8.
        for (;; ++f)
        {
            if (*f == '-')
                flagMinus = true;
            else if (*f == '+')
                flagPlus = true;
            else if (*f == ' ')
                flagSpace = true;
            else if (*f == '#')
                flagHash = true;
            else if (*f == '0')
                flagZero = true;
            else
                break;
        }

        bool hasWidth = false;
        unsigned int width = 0;
        if (*f == '*')
        {
            int const w = va_arg(*args, int);
            if (w < 0)
            {
                flagMinus = true;
                // Negating as unsigned also covers INT_MIN, whose magnitude 2147483648 does not
                // fit an int.
                width = 0u - static_cast<unsigned int>(w);
            }
            else
            {
                width = static_cast<unsigned int>(w);
            }
            hasWidth = true;
            ++f;
        }
        else if (*f >= '0' && *f <= '9')
        {
            width = ReadDecimal(f);
            hasWidth = true;
        }

        bool hasPrecision = false;
        unsigned int precision = 0;
        if (*f == '.')
        {
            ++f;
            if (*f == '*')
            {
                int const p = va_arg(*args, int);
                // A negative precision counts as none.
                if (p >= 0)
                {
                    precision = static_cast<unsigned int>(p);
                    hasPrecision = true;
                }
                ++f;
            }
            else
            {
                precision = ReadDecimal(f);
                hasPrecision = true;
            }
        }

        char const* lengthText = "";
        LengthModifier_t const length = ReadLengthModifier(f, lengthText);

        char const conversion = *f;
        if (conversion == '\0')
        {
            // An unfinished directive is written as it stands.
            sink.Put(directiveStart, static_cast<size_t>(f - directiveStart));
            break;
        }
        ++f;

        OutputDirective directive;
        directive.m_uiLength = 0;
        directive.m_acText[0] = '\0';
        directive.Append('%');
        bool const isPointer = conversion == 'p';
        if (flagMinus)
            directive.Append('-');
        // '#' would put a 0X prefix before the digits, and '+' and ' ' have meaning only for
        // signed conversions.
        if (flagPlus && !isPointer)
            directive.Append('+');
        if (flagSpace && !isPointer)
            directive.Append(' ');
        if (flagHash && !isPointer)
            directive.Append('#');
        if (flagZero)
            directive.Append('0');
        if (hasWidth)
            directive.AppendNumber(width);
        if (isPointer)
        {
            // Pointers are written as 16 upper-case hexadecimal digits without prefix.
            directive.Append('.');
            // The fixed precision supplies the leading zeros: address 0x1234 becomes
            // "0000000000001234", and "%20p" puts four spaces before it. A precision given in the
            // format is dropped, though its '*' argument has been taken by now.
            directive.AppendNumber(16);
            directive.Append('l');
            directive.Append('l');
            directive.Append('X');
            if (!EmitConversion(
                    sink, directive.m_acText,
                    static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(*args, void*)))))
            {
                return false;
            }
            continue;
        }
        if (hasPrecision)
        {
            directive.Append('.');
            directive.AppendNumber(precision);
        }
        for (char const* l = lengthText; *l; ++l)
        {
            directive.Append(*l);
        }
        directive.Append(conversion);

        bool ok = true;
        switch (conversion)
        {
        case 'd':
        case 'i':
            // The type given to va_arg must match what the caller passed, or this and the
            // following arguments are misread.
            switch (length)
            {
            case LENGTH_L:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, long));
                break;
            case LENGTH_LL:
            case LENGTH_BIG_L:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, long long));
                break;
            case LENGTH_J:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, intmax_t));
                break;
            case LENGTH_Z:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, ssize_t));
                break;
            case LENGTH_T:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, ptrdiff_t));
                break;
            // char and short arguments arrive promoted to int, so "hh" and "h" are fetched as int
            // and the C library narrows them: "%hhd" with 300 writes 44.
            default:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, int));
                break;
            }
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            switch (length)
            {
            case LENGTH_L:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, unsigned long));
                break;
            case LENGTH_LL:
            case LENGTH_BIG_L:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, unsigned long long));
                break;
            case LENGTH_J:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, uintmax_t));
                break;
            case LENGTH_Z:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, size_t));
                break;
            case LENGTH_T:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, ptrdiff_t));
                break;
            default:
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, unsigned int));
                break;
            }
            break;
        // With 'l' the C library converts wide characters to the locale's multibyte form. One it
        // cannot convert makes the formatter fail, and the whole call then returns -1.
        case 'c':
            if (length == LENGTH_L)
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, wint_t));
            else
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, int));
            break;
        case 's':
            if (length == LENGTH_L)
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, wchar_t const*));
            else
                ok = EmitConversion(sink, directive.m_acText, va_arg(*args, char const*));
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // float arguments arrive promoted to double, so only 'L' needs another type; "%lf" and
            // "%f" read the same.
            if (length == LENGTH_BIG_L)
                ok = EmitConversion(sink, directive.m_acText, CleanNan(va_arg(*args, long double)));
            else
                ok = EmitConversion(sink, directive.m_acText, CleanNan(va_arg(*args, double)));
            break;
        case 'n':
            // Writing the count through an argument is not supported; the
            // argument is taken so that the following ones stay in place.
            (void)va_arg(*args, void*);
            break;
        default:
            // An unknown conversion is written as it stands and takes no argument.
            sink.Put(directiveStart, static_cast<size_t>(f - directiveStart));
            break;
        }
        // Stops at the first failure; what was written before it stays in the sink.
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

int FormatToSink(OutputSink& sink, char const* format, va_list args)
{
    va_list copy;
    // va_list is an array type on some platforms, where the address of a parameter has the wrong
    // type. A local copy gives FormatAll a proper pointer and leaves the caller's list alone.
    va_copy(copy, args);
    bool const ok = FormatAll(sink, format, &copy);
    va_end(copy);
    // Done after a failure too, so a buffer with any space ends up terminated. With size 0 nothing
    // is written, and the call only measures.
    if (sink.m_pBuffer && sink.m_uiSize > 0)
    {
        // With size 8 and a text of 11 characters, the terminator goes to index 7 and the result
        // is 11.
        size_t const end = sink.m_uiTotal < sink.m_uiSize - 1 ? sink.m_uiTotal : sink.m_uiSize - 1;
        sink.m_pBuffer[end] = '\0';
    }
    // A length above INT_MAX cannot be returned as an int and counts as a failure.
    if (!ok || sink.m_uiTotal > INT_MAX)
    {
        return -1;
    }
    return static_cast<int>(sink.m_uiTotal);
}

// ---------------------------------------------------------------------------
// Input: the system's own scanner, which defines the number syntax of the
// stream files.

struct ScanDirective
{
    // 0 means no bound. Integers count digits against it and strings count characters;
    // floating-point and character conversions do not use it.
    unsigned int m_uiWidth;
    int m_iLengthBytes; // 1, 2, 4 or 8
    // For 'f' and 'F' this selects a double target instead of a float.
    bool m_bLong;
    char m_cConversion;
};

bool isblank_(char c)
{
    // Tab, line feed, carriage return and space. Line ends therefore separate values just as
    // spaces do.
    return c == 9 || c == 10 || c == 13 || c == 32;
}

int char2int(char c, bool hex)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (hex)
    {
        if (c >= 'a' && c <= 'f')
        {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F')
        {
            return c - 'A' + 10;
        }
    }
    return -1;
}

// Expects f just behind the '%' and returns the position after the conversion character. The
// defaults describe a plain "%d": no width and a 4-byte target.
char const* read_format(char const* f, ScanDirective& directive, va_list* args)
{
    directive.m_uiWidth = 0;
    directive.m_iLengthBytes = 4;
    directive.m_bLong = false;
    directive.m_cConversion = '\0';

    while (*f == ' ' || *f == '#' || *f == '+' || *f == '-' || *f == '0')
    {
        ++f;
    }
    // '*' takes the width from an argument, as in printf; it does not suppress the assignment as
    // in the standard scanf.
    if (*f == '*')
    {
        int const w = va_arg(*args, int);
        directive.m_uiWidth = w < 0 ? 0u - static_cast<unsigned int>(w) : static_cast<unsigned int>(w);
        ++f;
    }
    else
    {
        unsigned long long width = 0;
        while (*f >= '0' && *f <= '9')
        {
            // Stops growing past 32 bits, which keeps the 64-bit value from overflowing; the
            // result is then capped at 0xFFFFFFFF.
            if (width <= 0xFFFFFFFFull)
            {
                width = width * 10 + static_cast<unsigned int>(*f - '0');
            }
            ++f;
        }
        directive.m_uiWidth = width > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(width);
    }
    if (*f == '.')
    {
        // The precision is parsed and not used.
        ++f;
        if (*f == '*')
        {
            (void)va_arg(*args, int);
            ++f;
        }
        else
        {
            while (*f >= '0' && *f <= '9')
            {
                ++f;
            }
        }
    }
    // Two-letter modifiers are tested first; otherwise "hh" would leave an 'h' to be taken as the
    // conversion.
    if (f[0] == 'h' && f[1] == 'h')
    {
        directive.m_iLengthBytes = 1;
        f += 2;
    }
    else if (f[0] == 'h')
    {
        directive.m_iLengthBytes = 2;
        ++f;
    }
    else if (f[0] == 'l' && f[1] == 'l')
    {
        directive.m_iLengthBytes = 8;
        directive.m_bLong = true;
        f += 2;
    }
    else if (f[0] == 'l')
    {
        directive.m_iLengthBytes = 8;
        directive.m_bLong = true;
        ++f;
    }
    directive.m_cConversion = *f;
    // The terminator is not stepped over, so the caller's loop cannot run past the format.
    if (*f)
    {
        ++f;
    }
    return f;
}

// Both number readers start alike: blanks, then at most one '-'.
char const* SkipBlanksAndSign(char const* p, bool& negative)
{
    // negative is only ever set to true, so the caller must start it at false. A '+' is not
    // skipped.
    while (isblank_(*p))
    {
        ++p;
    }
    if (*p == '-')
    {
        negative = true;
        ++p;
    }
    return p;
}

// Reads an integer: blanks, one '-', an optional "0x" (which switches to base
// 16), then digits up to maxDigits (0: no limit). Digits are not checked
// against the base. The value wraps at 64 bits.
char const* _aton_long_long(char const* text, unsigned int maxDigits, long long* out, unsigned int base,
                            size_t* consumed)
{
    bool negative = false;
    char const* p = SkipBlanksAndSign(text, negative);
    // The prefix counts in every base, so "0x1F" read with "%d" gives 31. Its two characters do
    // not count against maxDigits.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    {
        base = 16;
        p += 2;
    }
    unsigned long long value = 0;
    unsigned int digits = 0;
    while (*p != '\0' && !isblank_(*p) && (maxDigits == 0 || digits < maxDigits))
    {
        int const digit = char2int(*p, base == 16);
        if (digit < 0)
        {
            break;
        }
        // Negative numbers are built by subtracting each digit: "-12" goes through -1 to -12,
        // modulo 2 to the 64th, and the cast below restores the sign.
        value = negative ? value * base - static_cast<unsigned int>(digit)
                         : value * base + static_cast<unsigned int>(digit);
        ++digits;
        ++p;
    }
    *out = static_cast<long long>(value);
    // The count includes skipped blanks, the sign and the prefix, not just the digits.
    if (consumed)
    {
        *consumed = static_cast<size_t>(p - text);
    }
    return p;
}

char const* _aton_long(char const* text, unsigned int maxDigits, long long* out, unsigned int base,
                       size_t* consumed)
{
    long long value = 0;
    char const* end = _aton_long_long(text, maxDigits, &value, base, consumed);
    *out = value;
    return end;
}

// Sets invalid (and leaves out alone) on a second decimal point.
char const* read_double(char const* text, double* out, bool* invalid)
{
    // Collects all digits into one mantissa, counts those after the point, and applies the scale
    // once at the end. "12.5e2" gives mantissa 125, one fraction digit and exponent 2, so n is 1
    // and the result 1250.
    bool negative = false;
    char const* p = SkipBlanksAndSign(text, negative);
    double mantissa = 0.0;
    bool inFraction = false;
    long long fractionDigits = 0;
    long long exponent = 0;
    while (*p != '\0' && !isblank_(*p))
    {
        char const c = *p;
        if (c == '.')
        {
            if (inFraction)
            {
                *invalid = true;
                return p;
            }
            inFraction = true;
            ++p;
        }
        else if (c == 'e' || c == 'E')
        {
            p = _aton_long(p + 1, 0, &exponent, 10, nullptr);
        }
        else if (c >= '0' && c <= '9')
        {
            double const digit = static_cast<double>(c - '0');
            // The sign is carried by the digits, so the mantissa needs no negation afterwards.
            mantissa = negative ? mantissa * 10.0 - digit : mantissa * 10.0 + digit;
            if (inFraction)
            {
                ++fractionDigits;
            }
            ++p;
        }
        else
        {
            // Any other character ends the number and is left for the rest of the format.
            break;
        }
    }
    // Clamped so that the difference cannot overflow; anything beyond these
    // bounds is already 0 or infinite in double precision.
    long long const cLimit = 100000;
    if (exponent > cLimit)
        exponent = cLimit;
    if (exponent < -cLimit)
        exponent = -cLimit;
    if (fractionDigits > cLimit)
        fractionDigits = cLimit;
    long long const n = exponent - fractionDigits;
    // A zero mantissa stays zero (0 times an overflowed power would be NaN).
    if (mantissa != 0.0)
    {
        if (n > 0)
        {
            mantissa *= std::pow(10.0, static_cast<double>(n));
        }
        else if (n < 0)
        {
            // Dividing by a positive power rounds less than multiplying by a negative one: 10 is
            // exact in a double and 0.1 is not, so "0.5" becomes exactly 5 / 10.
            mantissa /= std::pow(10.0, static_cast<double>(-n));
        }
    }
    *out = mantissa;
    return p;
}

// Copies one character unless the input has ended.
char const* read_char(char const* input, char* target)
{
    // An unchanged position tells ScanAll that nothing was read. Blanks are not skipped, so a
    // blank can be the character taken.
    if (*input == '\0')
    {
        return input;
    }
    *target = *input;
    return input + 1;
}

// Skips blanks, then copies up to the next blank, the end or width characters
// (width 0: no bound) and terminates the copy.
char const* read_string(char const* input, char* target, unsigned int width)
{
    char const* p = input;
    while (isblank_(*p))
    {
        ++p;
    }
    unsigned int copied = 0;
    // With width 3, "  abcde" yields "abc" and leaves "de" in the input. The target must hold
    // width + 1 characters; with width 0 it must hold the longest word the input can contain.
    while (*p != '\0' && !isblank_(*p) && (width == 0 || copied < width))
    {
        target[copied++] = *p++;
    }
    // Written even when no character was copied, so the target then becomes an empty string.
    target[copied] = '\0';
    return p;
}

// Keeps the low bytes of the value: 300 stored in one byte becomes 44. Copying with memcpy means
// the target needs no particular alignment.
void StoreInteger(void* target, int bytes, long long value)
{
    switch (bytes)
    {
    case 1:
    {
        unsigned char const v = static_cast<unsigned char>(value);
        memcpy(target, &v, sizeof(v));
        break;
    }
    case 2:
    {
        unsigned short const v = static_cast<unsigned short>(value);
        memcpy(target, &v, sizeof(v));
        break;
    }
    case 8:
        memcpy(target, &value, sizeof(value));
        break;
    default:
    {
        unsigned int const v = static_cast<unsigned int>(value);
        memcpy(target, &v, sizeof(v));
        break;
    }
    }
}

unsigned int IntegerBase(char conversion)
{
    // 'i' falls under the default, so a leading zero does not mean octal: "010" gives 10.
    switch (conversion)
    {
    case 'x':
    case 'X':
        return 16;
    case 'o':
        return 8;
    case 'b':
        return 2;
    default:
        return 10;
    }
}

int ScanAll(char const* input, char const* format, va_list* args)
{
    char const* in = input;
    char const* f = format;
    int count = 0;
    while (*f)
    {
        if (*f != '%')
        {
            // Only the format moves on here. A blank in the format where the input has none is a
            // mismatch and ends the scan, unlike in the standard scanf.
            if (isblank_(*f) && isblank_(*in))
            {
                // The next conversion skips the input's blanks itself.
                ++f;
                continue;
            }
            // The end of the input also differs from any format character, so this test keeps in
            // from passing the terminator.
            if (*f != *in)
            {
                return count;
            }
            ++f;
            ++in;
            continue;
        }
        ScanDirective directive;
        f = read_format(f + 1, directive, args);
        switch (directive.m_cConversion)
        {
        case '\0':
            return count;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'b':
        {
            long long value = 0;
            char const* end =
                _aton_long(in, directive.m_uiWidth, &value, IntegerBase(directive.m_cConversion), nullptr);
            // Stored even when no digit was found, in which case the target gets 0. The argument
            // is taken either way, so the following ones stay in place.
            StoreInteger(va_arg(*args, void*), directive.m_iLengthBytes, value);
            // Without progress the conversion is not counted, but the scan goes on with the next
            // part of the format.
            if (end != in)
            {
                ++count;
            }
            in = end;
            break;
        }
        case 'f':
        case 'F':
        {
            double value = 0.0;
            bool invalid = false;
            char const* end = read_double(in, &value, &invalid);
            void* target = va_arg(*args, void*);
            if (invalid)
            {
                return count + 1;
            }
            // The target's type must follow the directive: "%lf" stores 8 bytes and "%f" stores 4.
            if (directive.m_bLong)
            {
                memcpy(target, &value, sizeof(value));
            }
            else
            {
                float const single = static_cast<float>(value);
                memcpy(target, &single, sizeof(single));
            }
            if (end != in)
            {
                ++count;
            }
            in = end;
            break;
        }
        case 'c':
        {
            char const* end = read_char(in, va_arg(*args, char*));
            if (end != in)
            {
                ++count;
            }
            in = end;
            break;
        }
        case 's':
        {
            char const* end = read_string(in, va_arg(*args, char*), directive.m_uiWidth);
            if (end != in)
            {
                ++count;
            }
            in = end;
            break;
        }
        default:
            // Not supported: consumes neither input nor argument.
            break;
        }
    }
    return count;
}
} // namespace

extern "C"
{
    // Returns the length of the full text without the terminator, or -1 on failure. A result of
    // size or more means that the text was cut.
    int Zt_vsnprintf(char* buf, size_t size, char const* format, va_list args)
    {
        OutputSink sink{buf, size, 0, false};
        return FormatToSink(sink, format, args);
    }

    int Zt_snprintf(char* buf, size_t size, char const* format, ...)
    {
        va_list args;
        va_start(args, format);
        int const n = Zt_vsnprintf(buf, size, format, args);
        va_end(args);
        return n;
    }

    int Zt_vsprintf(char* buf, char const* format, va_list args)
    {
        // The size passed is merely the largest int and does not bound the real buffer. The caller
        // must provide space for the whole text and its terminator.
        return Zt_vsnprintf(buf, 0x7FFFFFFF, format, args);
    }

    int Zt_sprintf(char* buf, char const* format, ...)
    {
        va_list args;
        va_start(args, format);
        int const n = Zt_vsprintf(buf, format, args);
        va_end(args);
        return n;
    }

    int Zt_vprintf(char const* format, va_list args)
    {
        // Without a buffer, FormatToSink skips the termination and only the count remains.
        OutputSink sink{nullptr, 0, 0, true};
        return FormatToSink(sink, format, args);
    }

    int Zt_printf(char const* format, ...)
    {
        va_list args;
        va_start(args, format);
        int const n = Zt_vprintf(format, args);
        va_end(args);
        return n;
    }

    int Zt_vsscanf(char const* input, char const* format, va_list args)
    {
        // -1 stands for missing or empty input, while 0 means that there was input but no
        // conversion counted.
        if (!input || !format || *input == '\0')
        {
            return -1;
        }
        va_list copy;
        va_copy(copy, args);
        int const count = ScanAll(input, format, &copy);
        va_end(copy);
        return count;
    }

    // Each target must have the size its directive names: for integers 1 byte with "hh", 2 with
    // "h", 4 with none, and 8 with "l" or "ll".
    int Zt_sscanf(char const* input, char const* format, ...)
    {
        va_list args;
        va_start(args, format);
        int const n = Zt_vsscanf(input, format, args);
        va_end(args);
        return n;
    }
}
