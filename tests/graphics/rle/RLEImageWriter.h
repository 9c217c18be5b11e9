#pragma once

// Writes in-house run-length images for tests and fuzz seeds: the 40-byte header, the ARGB32 colour table
// and the packet stream, all little-endian.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rletest
{
typedef std::vector<unsigned char> Bytes;

const unsigned kHeaderBytes = 40;

// A file over a given stream of units; dataOffset 0 places the stream right after the table.
inline Bytes RleFile(unsigned indexBits, unsigned width, unsigned height,
                     const std::vector<uint32_t>& palette, const std::vector<unsigned>& units,
                     unsigned char alphaFlag = 1, unsigned dataOffset = 0)
{
    Bytes out = {'V', 'o', 'r', 'b', '_', 'R', 'L', 'E'};
    out.push_back(static_cast<unsigned char>(indexBits));
    out.push_back(0);
    out.push_back(alphaFlag);
    out.push_back(0);
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(8); // bits per channel
    }
    auto put32 = [&out](size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            out[at + i] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    out.resize(kHeaderBytes + 4 * palette.size());
    put32(16, width);
    put32(20, height);
    for (size_t i = 0; i < palette.size(); ++i)
    {
        put32(kHeaderBytes + 4 * i, palette[i]);
    }
    put32(36, dataOffset != 0 ? dataOffset : static_cast<uint32_t>(out.size()));
    if (dataOffset > out.size())
    {
        out.resize(dataOffset);
    }
    for (unsigned u : units)
    {
        out.push_back(static_cast<unsigned char>(u));
        if (indexBits == 16)
        {
            out.push_back(static_cast<unsigned char>(u >> 8));
        }
    }
    return out;
}

// Packs colour indices into runs (two or more equal neighbours) and literals, closed by the end marker.
inline std::vector<unsigned> EncodeRuns(const std::vector<unsigned>& pixels, unsigned indexBits)
{
    const size_t maxLen = indexBits == 16 ? 65535 : 255;
    std::vector<unsigned> units;
    size_t i = 0;
    while (i < pixels.size())
    {
        size_t run = 1;
        while (i + run < pixels.size() && pixels[i + run] == pixels[i] && run < maxLen)
        {
            ++run;
        }
        if (run >= 2)
        {
            units.push_back(static_cast<unsigned>(run));
            units.push_back(pixels[i]);
            i += run;
            continue;
        }
        size_t end = i + 1;
        while (end < pixels.size() && end - i < maxLen &&
               (end + 1 >= pixels.size() || pixels[end + 1] != pixels[end]))
        {
            ++end;
        }
        units.push_back(0);
        units.push_back(static_cast<unsigned>(end - i));
        for (size_t k = i; k < end; ++k)
        {
            units.push_back(pixels[k]);
        }
        i = end;
    }
    units.push_back(0);
    units.push_back(0);
    return units;
}
} // namespace rletest
