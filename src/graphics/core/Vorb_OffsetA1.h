#pragma once

#include <cstddef>

// The position of one pixel of a one-bit layout: the byte that holds it and its bit, the most significant
// bit being the leftmost pixel. The one-bit format's walks and rasteriser instances step through pixels
// with it as the whole-byte formats do with a pointer.
struct Vorb_OffsetA1
{
    unsigned char* byte;
    unsigned mask;

    // Pixel (x, y) of memory whose rows are pitch bytes apart.
    static Vorb_OffsetA1 At(void* memory, size_t pitch, unsigned x, unsigned y)
    {
        Vorb_OffsetA1 offset;
        offset.byte = static_cast<unsigned char*>(memory) + y * pitch + (x >> 3);
        offset.mask = 0x80u >> (x & 7);
        return offset;
    }

    // One pixel to the right: after the last bit of a byte comes the first of the next.
    void Next()
    {
        mask >>= 1;
        if (mask == 0)
        {
            mask = 0x80;
            ++byte;
        }
    }

    // One pixel to the left.
    void Previous()
    {
        mask <<= 1;
        if (mask > 0x80)
        {
            mask = 0x01;
            --byte;
        }
    }

    bool IsSet() const { return (*byte & mask) != 0; }
    void Set() { *byte = static_cast<unsigned char>(*byte | mask); }
    void Clear() { *byte = static_cast<unsigned char>(*byte & ~mask); }
    void Put(bool on) { on ? Set() : Clear(); }
};
