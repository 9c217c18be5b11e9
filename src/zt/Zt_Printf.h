#pragma once

#include <cstdarg>
#include <cstddef>

// Formatted output and input. Output follows the C printf conversions, with
// "%p" as 16 upper-case hexadecimal digits and NaN always as "nan". Input
// accepts the number syntax of the stream files: an optional '-', decimal
// digits or "0x" and hexadecimal digits (no octal, no '+'), and for floating
// point a fraction after '.' and an exponent after 'e'.
extern "C"
{
    int Zt_snprintf(char* buf, size_t size, char const* format, ...) __attribute__((format(printf, 3, 4)));
    int Zt_vsnprintf(char* buf, size_t size, char const* format, va_list args)
        __attribute__((format(printf, 3, 0)));
    int Zt_sprintf(char* buf, char const* format, ...) __attribute__((format(printf, 2, 3)));
    int Zt_vsprintf(char* buf, char const* format, va_list args) __attribute__((format(printf, 2, 0)));
    int Zt_printf(char const* format, ...) __attribute__((format(printf, 1, 2)));
    int Zt_vprintf(char const* format, va_list args) __attribute__((format(printf, 1, 0)));

    // Returns the number of conversions that moved the input, or -1 for a null
    // input or format or an empty input. '*' as width takes it from an int argument.
    int Zt_sscanf(char const* input, char const* format, ...);
    int Zt_vsscanf(char const* input, char const* format, va_list args);
}
