#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/rle/Vorb_RLEImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include "graphics/core/Vorb_SimdLanes.h"
#endif

// The pixels of an 8-bit image, one index each in stream order, as far as the stream holds whole packets. A
// picture of short packets is drawn from it without walking the packets again.
struct Vorb_RLEIndexPlane
{
    const uint8_t* indices;
    unsigned long long count;
    // The first pixel whose index lies past the colour table, count when none does: rows before it
    // need no check.
    unsigned long long firstPastTable;

    // Bytes past the end of an index plane that its making may write over.
    static const unsigned kSlack = 16;

    // Pixels of an image worth an index plane: 8-bit, of known size, an opaque table and no more pixels than
    // twice its stream bytes, so that the plane never outgrows the file; 0 for any other.
    static unsigned long long Pixels(const Vorb_PrecompiledImageInfo* header, unsigned long long imageSize);

    // The plane of an 8-bit image: its pixels in stream order into out, which holds total + kSlack bytes, as
    // many as the stream holds in whole packets before its end marker or the first packet it cuts.
    static void Expand(const Vorb_PrecompiledImageInfo* header, unsigned long long imageSize, uint8_t* out,
                       unsigned long long total, Vorb_RLEIndexPlane& plane);

    // How many of the n indices at p lie before the first one past a table of colorCount entries.
    static size_t ValidIndices(const uint8_t* p, size_t n, uint32_t colorCount)
    {
        if (colorCount >= 256)
        {
            return n;
        }
        size_t i = 0;
#if defined(__SSE2__)
        typedef Vorb_Sse2Lanes L;
        const L::V limit = L::Set8(static_cast<uint8_t>(colorCount));
        for (; n - i >= 16; i += 16)
        {
            const L::V v = L::Load(p + i);
            // Lanes at or past the limit are their own maximum with it.
            const unsigned bad = L::MoveMask8(L::CmpEq8(L::MaxU8(v, limit), v));
            if (bad != 0)
            {
                return i + static_cast<size_t>(__builtin_ctz(bad));
            }
        }
#endif
        for (; i < n && p[i] < colorCount; ++i)
        {
        }
        return i;
    }

    // n pixels at d from the indices at p; returns the position after them.
    template <class Pixel, class Access>
    static unsigned char* LookUp(unsigned char* d, const uint8_t* p, size_t n, const Pixel* colours)
    {
        size_t i = 0;
        // Eight indices a load.
        for (; n - i >= 8; i += 8, d += 8 * Access::kBytesPerPixel)
        {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
#if defined(__SSE2__)
            if constexpr (sizeof(Pixel) == 4 && Access::kBytesPerPixel == 4)
            {
                // Four pixels a store: single stores, not the lookups, bound the plain form.
                typedef Vorb_Sse2Lanes L;
                auto lane = [&](unsigned k) { return L::From32(colours[(w >> (8 * k)) & 0xFF]); };
                L::Store(d, L::Unpacklo64(L::Unpacklo32(lane(0), lane(1)), L::Unpacklo32(lane(2), lane(3))));
                L::Store(d + 16,
                         L::Unpacklo64(L::Unpacklo32(lane(4), lane(5)), L::Unpacklo32(lane(6), lane(7))));
                continue;
            }
#endif
            for (unsigned k = 0; k < 8; ++k)
            {
                Access::Store(d + k * Access::kBytesPerPixel, colours[(w >> (8 * k)) & 0xFF]);
            }
        }
        for (; i < n; ++i, d += Access::kBytesPerPixel)
        {
            Access::Store(d, colours[p[i]]);
        }
        return d;
    }

    // The unmagnified visible rectangle (ax, ay: the clipped axes of the blit) looked up row by row straight
    // from the plane, the drawing ending, as a walk would, at the plane's end or before the first index past
    // the table.
    template <class Pixel, class Access, class Axis>
    void Draw(const Pixel* colours, uint32_t colorCount, Vorb_Bitmap* dst, const Axis& ax, const Axis& ay,
              unsigned long long imageW) const
    {
        const size_t pitch = dst->GetPitch();
        unsigned char* row = static_cast<unsigned char*>(dst->GetMemory()) +
                             static_cast<size_t>(ay.start) * pitch +
                             static_cast<size_t>(ax.start) * Access::kBytesPerPixel;
        const unsigned long long want = static_cast<unsigned long long>(ax.count);
        for (long long i = 0; i < ay.count; ++i, row += pitch)
        {
            const unsigned long long at = (ay.first + static_cast<unsigned long long>(i)) * imageW + ax.first;
            const unsigned long long held = at < count ? count - at : 0;
            const uint8_t* from = indices + (at < count ? at : 0);
            size_t n = static_cast<size_t>(held < want ? held : want);
            if (at + n > firstPastTable)
            {
                n = ValidIndices(from, n, colorCount);
            }
            LookUp<Pixel, Access>(row, from, n, colours);
            if (n < want)
            {
                return;
            }
        }
    }
};
