/*
 * Unpacks an 8-bit run-length image into a flat array of one index byte per pixel. Pixels decides
 * whether an image qualifies and returns the count that sizes the buffer. Expand then walks the
 * packets into that buffer without repeating those checks, and records how far the plane can be
 * drawn with no index check.
 */
#include "graphics/rle/Vorb_RLEIndexPlane.h"

#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/rle/Vorb_RLECompressedBlits.h"

unsigned long long Vorb_RLEIndexPlane::Pixels(const Vorb_PrecompiledImageInfo* header,
                                              unsigned long long imageSize)
{
    if (header == nullptr || imageSize < sizeof(Vorb_PrecompiledImageInfo) || header->m_ucIndexBits != 8)
    {
        return 0;
    }
    typedef Vorb_RLECompressedBlits Walk;
    RLE8CurDecompressInfo cursor;
    Walk::Start(cursor, header, imageSize);
    uint32_t colours[256];
    const unsigned long long total =
        static_cast<unsigned long long>(header->GetWidth()) * header->GetHeight();
    const unsigned long long stream = static_cast<unsigned long long>(cursor.dataEnd - cursor.dataPtr);
    // The integer halving lets a 100-byte stream pass with up to 201 pixels, while 202 fails. The
    // colours are scratch here; only the verdict is used.
    if (total == 0 || cursor.dataEnd == nullptr || total / 2 > stream ||
        !Walk::OpaqueColours<RLE8CurDecompressInfo, uint32_t, Vorb_PixelARGB32_Access>(cursor, header,
                                                                                       colours))
    {
        return 0;
    }
    return total;
}

void Vorb_RLEIndexPlane::Expand(const Vorb_PrecompiledImageInfo* header, unsigned long long imageSize,
                                uint8_t* out, unsigned long long total, Vorb_RLEIndexPlane& plane)
{
    typedef Vorb_RLECompressedBlits Walk;
    RLE8CurDecompressInfo cursor;
    Walk::Start(cursor, header, imageSize);
    unsigned long long n = 0;
    while (n < total && cursor.state != RLE8CurDecompressInfo::eEndOfData && Walk::OpenPacket(cursor))
    {
        const uint32_t len = cursor.packetLen;
        const bool repeat = cursor.state == RLE8CurDecompressInfo::eRepeatRun;
        // A short packet is one 16-byte step that the next one writes over.
        if (len <= 16 && total - n >= len && (repeat || Walk::HasUnits(cursor, 16)))
        {
            // With 5 pixels left and a packet of 5, this still writes 16 bytes, 11 of them past
            // total, hence kSlack.
            std::memcpy(out + n, repeat ? kVorbRLERepeatedBytes.bytes[cursor.dataPtr[0]] : cursor.dataPtr,
                        16);
            n += len;
        }
        else
        {
            // A packet longer than the room left is cut to it, so n never exceeds total.
            const size_t step = static_cast<size_t>(len < total - n ? len : total - n);
            if (repeat)
            {
                std::memset(out + n, cursor.dataPtr[0], step);
            }
            else
            {
                std::memcpy(out + n, cursor.dataPtr, step);
            }
            n += step;
        }
        Walk::FinishPacket(cursor);
    }
    plane.indices = out;
    plane.count = n;
    // Scans n bytes, not total: when the stream ends early, the rest of out was never filled.
    plane.firstPastTable = ValidIndices(out, static_cast<size_t>(n), cursor.colorCount);
}
