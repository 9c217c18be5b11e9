#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelARGB4444_Access.h"
#include "graphics/core/Vorb_PixelRGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"
#include "graphics/rle/Vorb_RLEImage.h"
#include "graphics/rle/Vorb_RLEIndexPlane.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// Where a blit stands in the packet stream of a run-length image; U is the unit (8- or 16-bit index).
template <class U> struct Vorb_RLECursor
{
    typedef U Unit;
    enum State
    {
        eNextPacket = 0,
        eLiteralRun = 1,
        eRepeatRun = 2,
        eEndOfData = 3
    };

    const U* dataPtr;
    int32_t state;
    uint32_t packetPos;
    uint32_t packetLen;
    // Limits of an image whose size is known: the first unit past the stream and the colour entries that
    // exist. A null end trusts the stream and the table.
    const U* dataEnd;
    uint32_t colorCount;
};

typedef Vorb_RLECursor<uint8_t> RLE8CurDecompressInfo;
typedef Vorb_RLECursor<uint16_t> RLE16CurDecompressInfo;

// How a colour table entry becomes a destination pixel and how a partly transparent one is blended, per
// destination format. plain: the plain blit at full strength, whose weight is the blit's alpha.
template <class Access> struct Vorb_RLEPixelRule;

template <> struct Vorb_RLEPixelRule<Vorb_PixelRGB32_Access>
{
    static uint32_t Convert(uint32_t e) { return e & 0x00FFFFFFu; }
    static uint32_t Mix(uint32_t d, uint32_t c, unsigned s, bool)
    {
        return Vorb_PixelRGB32_Access::Blend(d, c, s);
    }
};

template <> struct Vorb_RLEPixelRule<Vorb_PixelRGB565_Access>
{
    static uint16_t Convert(uint32_t e) { return Vorb_PixelRGB565_Access::Narrow(e); }
    static uint16_t Mix(uint16_t d, uint16_t c, unsigned s, bool)
    {
        return Vorb_PixelRGB565_Access::MixLinear(d, c, s);
    }
};

// Translucent entries drawn by the plain blit count as opaque colours under the blit's alpha.
template <> struct Vorb_RLEPixelRule<Vorb_PixelARGB32_Access>
{
    static uint32_t Convert(uint32_t e) { return e | 0xFF000000u; }
    static uint32_t Mix(uint32_t d, uint32_t c, unsigned s, bool plain)
    {
        return plain ? Vorb_PixelARGB32_Access::MixLinearSrcAlpha(d, c, s)
                     : Vorb_PixelARGB32_Access::MixLinear(d, c, s);
    }
};

template <> struct Vorb_RLEPixelRule<Vorb_PixelARGB4444_Access>
{
    static uint16_t Convert(uint32_t e) { return Vorb_PixelARGB4444_Access::Narrow(e | 0xFF000000u); }
    static uint16_t Mix(uint16_t d, uint16_t c, unsigned s, bool plain)
    {
        return plain ? Vorb_PixelARGB4444_Access::MixLinearSrcAlpha(d, c, s)
                     : Vorb_PixelARGB4444_Access::MixLinear(d, c, s);
    }
};

// Every byte value 16 times: a step of a run of indices is one load.
struct Vorb_RLERepeatedBytes
{
    alignas(16) uint8_t bytes[256][16];
};

constexpr Vorb_RLERepeatedBytes Vorb_RLERepeated()
{
    Vorb_RLERepeatedBytes r = {};
    for (unsigned i = 0; i < 256; ++i)
    {
        for (unsigned k = 0; k < 16; ++k)
        {
            r.bytes[i][k] = static_cast<uint8_t>(i);
        }
    }
    return r;
}

inline constexpr Vorb_RLERepeatedBytes kVorbRLERepeatedBytes = Vorb_RLERepeated();

// Draws run-length images straight from their packet stream into RGB32, RGB565, ARGB32 and ARGB4444
// bitmaps, each source pixel as a block of zoomX x zoomY destination pixels.
struct Vorb_RLECompressedBlits
{
    // Wider blocks would overflow the signed 16-bit repeat.
    static const unsigned kMaxZoom = 32767;

    static uint32_t ReadUnit(const uint8_t* p) { return *p; }
    static uint32_t ReadUnit(const uint16_t* p)
    {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8);
    }

    // A fresh cursor at the start of the stream. imageSize 0: the size is unknown and the stream trusted;
    // otherwise a stream starting outside the image is at its end at once.
    template <class Cursor>
    static void Start(Cursor& cursor, const Vorb_PrecompiledImageInfo* header, unsigned long long imageSize)
    {
        typedef typename Cursor::Unit U;
        const unsigned long long offset = header->GetDataOffset();
        cursor.state = Cursor::eNextPacket;
        cursor.packetPos = 0;
        cursor.packetLen = 0;
        cursor.dataEnd = nullptr;
        cursor.colorCount = 0;
        if (imageSize != 0 && offset >= imageSize)
        {
            cursor.dataPtr = reinterpret_cast<const U*>(header->Bytes());
            cursor.state = Cursor::eEndOfData;
            return;
        }
        cursor.dataPtr = reinterpret_cast<const U*>(header->Bytes() + offset);
        if (imageSize != 0)
        {
            cursor.dataEnd = cursor.dataPtr + (imageSize - offset) / sizeof(U);
            // The table ends where the stream begins when the stream follows it.
            const unsigned long long tableEnd =
                offset > Vorb_PrecompiledImageInfo::kColorTableOffset ? offset : imageSize;
            const unsigned long long entries = (tableEnd - Vorb_PrecompiledImageInfo::kColorTableOffset) / 4;
            cursor.colorCount = entries > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(entries);
        }
    }

    // Units left before the end of a checked stream.
    template <class Cursor> static bool HasUnits(const Cursor& cursor, unsigned long long units)
    {
        return cursor.dataEnd == nullptr ||
               static_cast<unsigned long long>(cursor.dataEnd - cursor.dataPtr) >= units;
    }

    template <class Cursor> static bool HasColor(const Cursor& cursor, uint32_t index)
    {
        return cursor.dataEnd == nullptr || index < cursor.colorCount;
    }

    // A broken stream ends where it breaks: the cursor stays put and reads no further.
    template <class Cursor> static void Stop(Cursor& cursor)
    {
        cursor.state = Cursor::eEndOfData;
        cursor.packetPos = 0;
        cursor.packetLen = 0;
    }

    // Opens the packet at the cursor; false at the end of the data.
    template <class Cursor> static bool OpenPacket(Cursor& cursor)
    {
        if (!HasUnits(cursor, 2))
        {
            Stop(cursor);
            return false;
        }
        const uint32_t first = ReadUnit(cursor.dataPtr);
        cursor.packetPos = 0;
        if (first != 0)
        {
            cursor.state = Cursor::eRepeatRun;
            cursor.packetLen = first;
            cursor.dataPtr += 1;
            return true;
        }
        const uint32_t count = ReadUnit(cursor.dataPtr + 1);
        if (count == 0)
        {
            cursor.state = Cursor::eEndOfData;
            cursor.packetLen = 0;
            cursor.dataPtr += 1;
            return false;
        }
        if (!HasUnits(cursor, 2ull + count))
        {
            Stop(cursor);
            return false;
        }
        cursor.state = Cursor::eLiteralRun;
        cursor.packetLen = count;
        cursor.dataPtr += 2;
        return true;
    }

    template <class Cursor> static void FinishPacket(Cursor& cursor)
    {
        cursor.dataPtr += cursor.state == Cursor::eLiteralRun ? cursor.packetLen : 1;
        cursor.state = Cursor::eNextPacket;
        cursor.packetPos = 0;
        cursor.packetLen = 0;
    }

    // Moves the cursor over count pixels without reading their indices.
    template <class Cursor> static void SkipPixels(unsigned int count, Cursor& cursor)
    {
        if (cursor.state == Cursor::eEndOfData)
        {
            return;
        }
        while (count > 0)
        {
            if (cursor.state == Cursor::eNextPacket && !OpenPacket(cursor))
            {
                return;
            }
            const uint32_t remaining = cursor.packetLen - cursor.packetPos;
            if (count < remaining)
            {
                cursor.packetPos += count;
                return;
            }
            count -= remaining;
            FinishPacket(cursor);
        }
    }

    template <class Cursor> static void SkipMany(unsigned long long count, Cursor& cursor)
    {
        while (count > 0 && cursor.state != Cursor::eEndOfData)
        {
            const unsigned step = count > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned>(count);
            SkipPixels(step, cursor);
            count -= step;
        }
    }

    // One source pixel as a block at p; returns the next block's position.
    template <bool GlobalAlpha, bool PixelAlpha, class Pixel, class PixelPtr, class Access>
    static PixelPtr WritePixel(Vorb_Bitmap* dst, PixelPtr p, Pixel colour, unsigned char tableAlpha,
                               unsigned char alpha, uint16_t zoomX, uint16_t zoomY)
    {
        unsigned a = tableAlpha;
        if (GlobalAlpha)
        {
            const unsigned t = static_cast<unsigned>(tableAlpha) * alpha;
            a = (t + (t >> 8) + 1) >> 8;
        }
        if (a == 0 || zoomX == 0)
        {
            return p + zoomX;
        }
        const unsigned s = GlobalAlpha ? a : (PixelAlpha ? tableAlpha : alpha);
        const unsigned rows = zoomY == 0 ? 1u : zoomY;
        const size_t pitch = dst->GetPitch();
        unsigned char* row = reinterpret_cast<unsigned char*>(p);
        for (unsigned y = 0; y < rows; ++y, row += pitch)
        {
            unsigned char* q = row;
            for (unsigned x = 0; x < zoomX; ++x, q += Access::kBytesPerPixel)
            {
                if (a == 255)
                {
                    Access::Store(q, colour);
                }
                else
                {
                    Access::Store(q, Vorb_RLEPixelRule<Access>::Mix(Access::Load(q), colour, s,
                                                                    !GlobalAlpha && !PixelAlpha));
                }
            }
        }
        return p + zoomX;
    }

    // count blocks of one colour side by side: opaque ones are one rectangle of plain stores.
    template <bool GlobalAlpha, bool PixelAlpha, class Pixel, class PixelPtr, class Access>
    static PixelPtr WriteRun(Vorb_Bitmap* dst, PixelPtr p, uint32_t count, Pixel colour,
                             unsigned char tableAlpha, unsigned char alpha, uint16_t zoomX, uint16_t zoomY)
    {
        const unsigned t = static_cast<unsigned>(tableAlpha) * alpha;
        const unsigned a = GlobalAlpha ? (t + (t >> 8) + 1) >> 8 : tableAlpha;
        if (a != 255)
        {
            for (uint32_t i = 0; i < count; ++i)
            {
                p = WritePixel<GlobalAlpha, PixelAlpha, Pixel, PixelPtr, Access>(dst, p, colour, tableAlpha,
                                                                                 alpha, zoomX, zoomY);
            }
            return p;
        }
        const size_t width = static_cast<size_t>(count) * zoomX;
        const unsigned rows = zoomY == 0 ? 1u : zoomY;
        const size_t pitch = dst->GetPitch();
        unsigned char* row = reinterpret_cast<unsigned char*>(p);
        for (unsigned y = 0; y < rows; ++y, row += pitch)
        {
            if (sizeof(Pixel) == Access::kBytesPerPixel &&
                reinterpret_cast<uintptr_t>(row) % alignof(Pixel) == 0)
            {
                Pixel* q = reinterpret_cast<Pixel*>(row);
                for (size_t x = 0; x < width; ++x)
                {
                    q[x] = colour;
                }
            }
            else
            {
                for (size_t x = 0; x < width; ++x)
                {
                    Access::Store(row + x * Access::kBytesPerPixel, colour);
                }
            }
        }
        return p + width;
    }

    // Draws the next count pixels of the stream as a row of blocks from destination pixel (x, y).
    template <bool GlobalAlpha, bool PixelAlpha, class Cursor, class Pixel, class PixelPtr, class Access>
    static void WritePixels(unsigned count, Cursor& cursor, const Vorb_PrecompiledImageInfo* header,
                            Vorb_Bitmap* dst, unsigned x, unsigned y, unsigned char alpha, uint16_t zoomX,
                            uint16_t zoomY)
    {
        if (cursor.state == Cursor::eEndOfData)
        {
            return;
        }
        PixelPtr p = reinterpret_cast<PixelPtr>(static_cast<unsigned char*>(dst->GetMemory()) +
                                                static_cast<size_t>(y) * dst->GetPitch() +
                                                static_cast<size_t>(x) * Access::kBytesPerPixel);
        while (count > 0)
        {
            if (cursor.state == Cursor::eNextPacket && !OpenPacket(cursor))
            {
                return;
            }
            const uint32_t remaining = cursor.packetLen - cursor.packetPos;
            const uint32_t n = count < remaining ? count : remaining;
            if (cursor.state == Cursor::eRepeatRun)
            {
                const uint32_t index = ReadUnit(cursor.dataPtr);
                if (!HasColor(cursor, index))
                {
                    Stop(cursor);
                    return;
                }
                const uint32_t e = header->GetColor(index);
                p = WriteRun<GlobalAlpha, PixelAlpha, Pixel, PixelPtr, Access>(
                    dst, p, n, Vorb_RLEPixelRule<Access>::Convert(e), static_cast<unsigned char>(e >> 24),
                    alpha, zoomX, zoomY);
            }
            else
            {
                const typename Cursor::Unit* indices = cursor.dataPtr + cursor.packetPos;
                if (zoomX == 1 && zoomY <= 1)
                {
                    // Unmagnified literals: one pixel per index, straight along the row.
                    unsigned char* q = reinterpret_cast<unsigned char*>(p);
                    for (uint32_t i = 0; i < n; ++i, q += Access::kBytesPerPixel)
                    {
                        const uint32_t index = ReadUnit(indices + i);
                        if (!HasColor(cursor, index))
                        {
                            Stop(cursor);
                            return;
                        }
                        const uint32_t e = header->GetColor(index);
                        const Pixel colour = Vorb_RLEPixelRule<Access>::Convert(e);
                        if (!GlobalAlpha && (e >> 24) == 255)
                        {
                            Access::Store(q, colour);
                        }
                        else
                        {
                            WritePixel<GlobalAlpha, PixelAlpha, Pixel, PixelPtr, Access>(
                                dst, reinterpret_cast<PixelPtr>(q), colour,
                                static_cast<unsigned char>(e >> 24), alpha, 1, 1);
                        }
                    }
                    p = reinterpret_cast<PixelPtr>(q);
                }
                else
                    for (uint32_t i = 0; i < n; ++i)
                    {
                        const uint32_t index = ReadUnit(indices + i);
                        if (!HasColor(cursor, index))
                        {
                            Stop(cursor);
                            return;
                        }
                        const uint32_t e = header->GetColor(index);
                        p = WritePixel<GlobalAlpha, PixelAlpha, Pixel, PixelPtr, Access>(
                            dst, p, Vorb_RLEPixelRule<Access>::Convert(e),
                            static_cast<unsigned char>(e >> 24), alpha, zoomX, zoomY);
                    }
            }
            if (count < remaining)
            {
                cursor.packetPos += count;
                return;
            }
            count -= remaining;
            FinishPacket(cursor);
        }
    }

    // The converted colours of an 8-bit table whose entries are all opaque and whose size is known; false
    // otherwise, leaving colours unset.
    template <class Cursor, class Pixel, class Access>
    static bool OpaqueColours(const Cursor& cursor, const Vorb_PrecompiledImageInfo* header, Pixel* colours)
    {
        if (sizeof(typename Cursor::Unit) != 1 || cursor.dataEnd == nullptr ||
            cursor.state == Cursor::eEndOfData)
        {
            return false;
        }
        const uint32_t count = cursor.colorCount < 256 ? cursor.colorCount : 256;
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint32_t e = header->GetColor(i);
            if ((e >> 24) != 255)
            {
                return false;
            }
            colours[i] = Vorb_RLEPixelRule<Access>::Convert(e);
        }
        return true;
    }

    // Rows of short packets are drawn in two passes: the packets' indices are first spread into a row of
    // bytes, each packet in whole 16-byte steps that the next one writes over, and the row is then looked
    // up in one loop. A short packet takes one step, with no loop over its pixels and no call; long runs
    // are left out of the bytes and filled.
    struct ExpandedRow
    {
        // A run of at least kLongRun pixels: where it starts in the row, its length and index. The last
        // entry marks where the drawn pixels end.
        struct Run
        {
            uint32_t at;
            uint32_t count;
            uint32_t index;
        };
        static const unsigned kLongRun = 32;
        // Past the row: a cut packet's own length and its 16-byte steps.
        static const unsigned kSlack = 256 + 32;

        // Width 0: none, nothing allocated.
        explicit ExpandedRow(unsigned width)
            : indices(width != 0 ? width + kSlack : 0), runs(width != 0 ? width / kLongRun + 2 : 0)
        {
        }
        std::vector<uint8_t> indices;
        std::vector<Run> runs;
    };

    // n pixels of colour c.
    template <class Pixel> static void Fill(unsigned char* q, Pixel c, uint32_t n)
    {
        typedef Pixel Lanes __attribute__((vector_size(16)));
        const Lanes v = Lanes{} + c;
        unsigned char* const end = q + n * sizeof(Pixel);
        for (; end - q >= 32; q += 32)
        {
            std::memcpy(q, &v, 16);
            std::memcpy(q + 16, &v, 16);
        }
        for (; q < end; q += sizeof(Pixel))
        {
            std::memcpy(q, &c, sizeof(Pixel));
        }
    }

    // The packet after a literal of n indices at s. The usual short lengths are branches: once predicted,
    // the next packet is read without waiting for this one's length to load.
    static const uint8_t* NextLiteral(const uint8_t* s, uint32_t n)
    {
        // Each step kept from being folded back into s + 2 + n.
        switch (n)
        {
        case 1:
            s += 3;
            __asm__("" : "+r"(s));
            return s;
        case 2:
            s += 4;
            __asm__("" : "+r"(s));
            return s;
        case 3:
            s += 5;
            __asm__("" : "+r"(s));
            return s;
        case 4:
            s += 6;
            __asm__("" : "+r"(s));
            return s;
        default:
            return s + 2 + n;
        }
    }

    // Phase one of WriteExpandedRow: the packets at s spread into the bytes at o until o reaches end, the
    // end marker or (Checked) a packet the stream does not hold whole with its steps; last is left at the
    // last packet spread.
    template <bool Checked>
    static void Spread(const uint8_t*& sRef, const uint8_t* stream, uint8_t*& oRef, uint8_t* end,
                       typename ExpandedRow::Run*& run, const uint8_t*& lastRef)
    {
        const uint8_t* s = sRef;
        const uint8_t* last = lastRef;
        uint8_t* o = oRef;
        uint8_t* const begin = o;
        while (o < end && (!Checked || stream - s >= 2))
        {
            last = s;
            const uint32_t first = s[0];
            const uint32_t second = s[1];
            if (first != 0)
            {
                const uint8_t* const v = kVorbRLERepeatedBytes.bytes[second];
                std::memcpy(o, v, 16);
                if (first > 16)
                {
                    if (first >= ExpandedRow::kLongRun)
                    {
                        *run++ = {static_cast<uint32_t>(o - begin), first, second};
                    }
                    else
                    {
                        std::memcpy(o + 16, v, 16);
                    }
                }
                o += first;
                s += 2;
                continue;
            }
            if (second == 0 || (Checked && static_cast<unsigned long long>(stream - s) < 18ull + second))
            {
                break;
            }
            std::memcpy(o, s + 2, 16);
            if (second > 16)
            {
                for (uint32_t i = 16; i < second; i += 16)
                {
                    std::memcpy(o + i, s + 2 + i, 16);
                }
            }
            o += second;
            s = NextLiteral(s, second);
        }
        sRef = s;
        oRef = o;
        lastRef = last;
    }

    // The whole-packet part of WriteOpaqueRow through an ExpandedRow, for an 8-bit stream; a packet cut by
    // the stream's end, or a literal whose steps would read past it, is left to the checked walk.
    // Returns the pixels drawn with the cursor after them, or 0 with the cursor untouched where the row holds
    // an index past the table before its last pixel (the checked walk then draws it and stops there).
    template <class Cursor, class Pixel, class Access>
    static unsigned WriteExpandedRow(unsigned count, Cursor& cursor, const Pixel* colours, unsigned char* q,
                                     ExpandedRow& row)
    {
        typedef typename Cursor::Unit U;
        const U* s = cursor.dataPtr;
        const U* const stream = cursor.dataEnd;
        const U* last = s;
        uint8_t* const begin = row.indices.data();
        uint8_t* const end = begin + count;
        uint8_t* o = begin;
        typename ExpandedRow::Run* run = row.runs.data();
        // Rows whose packets the stream holds whole, at most 3 units a pixel and a cut literal, need no
        // check of its end on the way.
        if (static_cast<unsigned long long>(stream - s) >= 3ull * count + ExpandedRow::kSlack)
        {
            Spread<false>(s, stream, o, end, run, last);
        }
        else
        {
            Spread<true>(s, stream, o, end, run, last);
        }
        const uint32_t drawn = static_cast<uint32_t>((o < end ? o : end) - begin);
        run->at = drawn;
        // Every index before the row's end within the table, each stretch checked before it is drawn.
        const uint32_t colorCount = cursor.colorCount;
        uint32_t x = 0;
        for (const typename ExpandedRow::Run* r = row.runs.data();; ++r)
        {
            const uint32_t stop = r->at < drawn ? r->at : drawn;
            if (Vorb_RLEIndexPlane::ValidIndices(begin + x, stop - x, colorCount) < stop - x)
            {
                return 0;
            }
            unsigned char* d = Vorb_RLEIndexPlane::LookUp<Pixel, Access>(
                q + static_cast<size_t>(x) * Access::kBytesPerPixel, begin + x, stop - x, colours);
            if (r == run)
            {
                break;
            }
            if (r->index >= colorCount)
            {
                return 0;
            }
            const uint32_t n = r->at + r->count < drawn ? r->count : drawn - r->at;
            Fill(d, colours[r->index], n);
            x = r->at + n;
        }
        if (o > end)
        {
            // The last packet goes on in the next row.
            const uint32_t over = static_cast<uint32_t>(o - end);
            const bool repeat = last[0] != 0;
            cursor.state = repeat ? Cursor::eRepeatRun : Cursor::eLiteralRun;
            cursor.packetLen = repeat ? last[0] : last[1];
            cursor.packetPos = cursor.packetLen - over;
            cursor.dataPtr = last + (repeat ? 1 : 2);
        }
        else
        {
            cursor.dataPtr = s;
        }
        return drawn;
    }

    // Unmagnified pixels at full strength from OpaqueColours: the whole packets the row holds, read straight
    // from the stream, the per-packet bookkeeping of WritePixels left out. Returns the pixels drawn; the
    // rest, a cut packet or a broken one, is WritePixels' part.
    template <class Cursor, class Pixel, class Access>
    static unsigned WriteOpaqueRow(unsigned count, Cursor& cursor, const Pixel* colours, unsigned char* q,
                                   ExpandedRow& row)
    {
        typedef typename Cursor::Unit U;
        const unsigned total = count;
        if (count > 0 && (cursor.state == Cursor::eRepeatRun || cursor.state == Cursor::eLiteralRun))
        {
            // The rest of a packet the row before ended in.
            const uint32_t remaining = cursor.packetLen - cursor.packetPos;
            const uint32_t n = count < remaining ? count : remaining;
            const bool repeat = cursor.state == Cursor::eRepeatRun;
            for (uint32_t i = 0; i < n; ++i, q += Access::kBytesPerPixel)
            {
                const uint32_t index = ReadUnit(cursor.dataPtr + (repeat ? 0 : cursor.packetPos));
                if (index >= cursor.colorCount)
                {
                    return total - count;
                }
                Access::Store(q, colours[index]);
                cursor.packetPos += repeat ? 0 : 1;
                --count;
            }
            if (n < remaining)
            {
                cursor.packetPos += repeat ? n : 0;
                return total;
            }
            cursor.packetPos = 0;
            FinishPacket(cursor);
        }
        if (cursor.state != Cursor::eNextPacket)
        {
            return total - count;
        }
        if constexpr (sizeof(U) == 1)
        {
            // Room in the bytes for a cut packet.
            if (count > 0 && count + ExpandedRow::kSlack <= row.indices.size())
            {
                const unsigned drawn =
                    WriteExpandedRow<Cursor, Pixel, Access>(count, cursor, colours, q, row);
                if (drawn != 0)
                {
                    return total - count + drawn;
                }
            }
        }
        // The cursor held in locals: a pixel store could alias it for all the compiler knows.
        const U* p = cursor.dataPtr;
        const U* const end = cursor.dataEnd;
        const uint32_t colorCount = cursor.colorCount;
        while (count > 0 && end - p >= 2)
        {
            const uint32_t first = ReadUnit(p);
            const uint32_t second = ReadUnit(p + 1);
            if (first != 0)
            {
                if (first > count || second >= colorCount)
                {
                    break;
                }
                const Pixel c = colours[second];
                for (uint32_t i = 0; i < first; ++i, q += Access::kBytesPerPixel)
                {
                    Access::Store(q, c);
                }
                p += 2;
                count -= first;
                continue;
            }
            if (second == 0 || second > count || static_cast<unsigned long long>(end - p) < 2ull + second)
            {
                break;
            }
            uint32_t i = 0;
            for (; i < second; ++i, q += Access::kBytesPerPixel)
            {
                const uint32_t index = ReadUnit(p + 2 + i);
                if (index >= colorCount)
                {
                    break;
                }
                Access::Store(q, colours[index]);
            }
            count -= i;
            if (i < second)
            {
                // Left inside the literal at its bad index, where WritePixels stops.
                cursor.state = Cursor::eLiteralRun;
                cursor.packetLen = second;
                cursor.packetPos = i;
                cursor.dataPtr = p + 2;
                return total - count;
            }
            p += 2 + second;
        }
        cursor.dataPtr = p;
        return total - count;
    }

    // The visible part of the source along one axis, magnified by zoom: first destination position, first
    // source pixel, source pixels touched, widths of cut blocks at both ends and how many are cut.
    struct Axis
    {
        long long start;
        long long end;
        unsigned long long first;
        long long count;
        uint16_t head;
        uint16_t tail;
        int cut;
    };

    static bool ClipAxis(long long d, uint16_t zoom, unsigned src, unsigned size, long long lo, long long hi,
                         Axis& axis)
    {
        const long long z = zoom;
        axis.end = d + z * size - 1;
        if (lo > hi || axis.end < lo || d > hi)
        {
            return false;
        }
        axis.start = d;
        axis.first = src;
        axis.count = size;
        axis.head = 0;
        axis.tail = 0;
        axis.cut = 0;
        if (d < lo)
        {
            const long long hidden = lo - d;
            const long long q = hidden / z;
            if (hidden != z * q)
            {
                axis.head = static_cast<uint16_t>(z * (q + 1) - hidden);
                axis.cut = 1;
            }
            axis.first += static_cast<unsigned long long>(q);
            axis.count -= q;
            axis.start = lo;
        }
        if (axis.end > hi)
        {
            const long long over = axis.end - hi;
            const long long q = over / z;
            if (d < lo && lo + axis.head > hi)
            {
                // Everything visible lies in one cut source pixel.
                axis.head = static_cast<uint16_t>(hi + 1 - lo);
            }
            else if (over != z * q)
            {
                axis.tail = static_cast<uint16_t>(z * (q + 1) - over);
                ++axis.cut;
            }
            axis.count -= q;
            axis.end = hi;
        }
        return axis.end - axis.start >= 0;
    }

    // Draws the source rectangle at (dstX, dstY), each pixel a zoomX x zoomY block, clipped to the
    // destination's clip rectangle. imageSize: bytes of image memory behind header, 0 when unknown.
    template <bool GlobalAlpha, bool PixelAlpha, class Cursor, class Index, class Pixel, class PixelPtr,
              class Access>
    static void Blit_ARGB32RLE(const Vorb_PrecompiledImageInfo* header, Vorb_Bitmap* dst, unsigned srcWidth,
                               unsigned srcHeight, unsigned srcX, unsigned srcY, int dstX, int dstY,
                               unsigned char alpha, uint16_t zoomX, uint16_t zoomY,
                               unsigned long long imageSize = 0, const Vorb_RLEIndexPlane* plane = nullptr)
    {
        static_assert(std::is_same<typename Cursor::Unit, Index>::value, "cursor and index units agree");
        if (header == nullptr || dst == nullptr || dst->GetMemory() == nullptr ||
            (imageSize != 0 && imageSize < sizeof(Vorb_PrecompiledImageInfo)) || zoomX > kMaxZoom ||
            zoomY > kMaxZoom)
        {
            return;
        }
        const long long imageW = header->GetWidth();
        const long long imageH = header->GetHeight();
        // The rectangle has to lie inside the image; it is not trimmed.
        if (static_cast<long long>(srcX) + srcWidth > imageW || static_cast<int32_t>(srcX) < 0 ||
            static_cast<long long>(srcY) + srcHeight > imageH || static_cast<int32_t>(srcY) < 0)
        {
            return;
        }
        const Vorb_Cliprect& clip = dst->GetCliprect();
        Axis ax;
        Axis ay;
        if (!ClipAxis(dstX, zoomX, srcX, srcWidth, clip.x1, clip.x2, ax) ||
            !ClipAxis(dstY, zoomY, srcY, srcHeight, clip.y1, clip.y2, ay))
        {
            return;
        }
        Cursor cursor;
        Start(cursor, header, imageSize);
        Pixel colours[256];
        if constexpr (sizeof(Index) == 1)
        {
            if (plane != nullptr && !GlobalAlpha && zoomX == 1 && zoomY == 1 &&
                OpaqueColours<Cursor, Pixel, Access>(cursor, header, colours))
            {
                plane->Draw<Pixel, Access>(colours, cursor.colorCount, dst, ax, ay,
                                           static_cast<unsigned long long>(imageW));
                return;
            }
        }
        SkipMany(static_cast<unsigned long long>(imageW) * ay.first + ax.first, cursor);

        const long long whole = ax.count - ax.cut > 0 ? ax.count - ax.cut : 0;
        const unsigned long long rowSkip = static_cast<unsigned long long>(imageW - ax.count);
        const bool direct = !GlobalAlpha && zoomX == 1 && zoomY <= 1 &&
                            OpaqueColours<Cursor, Pixel, Access>(cursor, header, colours);
        ExpandedRow expanded(direct ? static_cast<unsigned>(whole) : 0);
        auto band = [&](long long y, uint16_t h)
        {
            const unsigned row = static_cast<unsigned>(y);
            unsigned x = static_cast<unsigned>(ax.start);
            if (ax.head != 0)
            {
                WritePixels<GlobalAlpha, PixelAlpha, Cursor, Pixel, PixelPtr, Access>(
                    1, cursor, header, dst, x, row, alpha, ax.head, h);
                x += ax.head;
            }
            unsigned drawn = 0;
            if (direct)
            {
                drawn =
                    WriteOpaqueRow<Cursor, Pixel, Access>(static_cast<unsigned>(whole), cursor, colours,
                                                          static_cast<unsigned char*>(dst->GetMemory()) +
                                                              static_cast<size_t>(row) * dst->GetPitch() +
                                                              static_cast<size_t>(x) * Access::kBytesPerPixel,
                                                          expanded);
            }
            WritePixels<GlobalAlpha, PixelAlpha, Cursor, Pixel, PixelPtr, Access>(
                static_cast<unsigned>(whole) - drawn, cursor, header, dst, x + drawn, row, alpha, zoomX, h);
            if (ax.tail != 0)
            {
                x += static_cast<unsigned>(whole) * zoomX;
                WritePixels<GlobalAlpha, PixelAlpha, Cursor, Pixel, PixelPtr, Access>(
                    1, cursor, header, dst, x, row, alpha, ax.tail, h);
            }
        };
        long long y = ay.start;
        if (ay.head != 0)
        {
            band(y, ay.head);
            SkipMany(rowSkip, cursor);
            y += ay.head;
        }
        const long long fullRows = ay.count - ay.cut;
        for (long long i = 0; i < fullRows && cursor.state != Cursor::eEndOfData; ++i, y += zoomY)
        {
            band(y, zoomY);
            SkipMany(rowSkip, cursor);
        }
        if (ay.tail != 0)
        {
            band(y, ay.tail);
        }
    }
};
