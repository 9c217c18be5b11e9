#pragma once

#include "decoders/Ruzo_Decoder.h"
#include "graphics/core/Vorb.h"
#include "zt/Zt_File.h"

#include <cstring>

// Byte helpers shared by the decoders. Header fields are little-endian at fixed offsets, read from a
// zeroed buffer so that whatever a short file lacks reads as 0.
inline unsigned Ruzo_Le16(const unsigned char* p)
{
    return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
}

inline unsigned Ruzo_Le32(const unsigned char* p)
{
    return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8 |
           static_cast<unsigned>(p[2]) << 16 | static_cast<unsigned>(p[3]) << 24;
}

// Reads up to length bytes; the part that did not come is zeroed. Returns the bytes read.
inline unsigned Ruzo_ReadZeroFilled(Zt_File* file, unsigned char* buffer, unsigned length)
{
    const unsigned got = length != 0 ? file->Read8(buffer, length) : 0;
    const unsigned kept = got < length ? got : length;
    if (kept < length)
    {
        std::memset(buffer + kept, 0, length - kept);
    }
    return kept;
}

// Reads up to length bytes from the start of the file, zero-filled like Ruzo_ReadZeroFilled;
// got is the bytes read. False, with buffer untouched, when there is no file to read.
inline bool Ruzo_ReadStart(Zt_File* file, unsigned char* buffer, unsigned length, unsigned& got)
{
    if (file == nullptr || !file->Seek(0, 0))
    {
        return false;
    }
    got = Ruzo_ReadZeroFilled(file, buffer, length);
    return true;
}

// Reads a whole header from the start of the file into buffer (zeroed first, so a refused
// file leaves no stale fields) and checks its first magicLength bytes.
inline bool Ruzo_ReadHeader(Zt_File* file, unsigned char* buffer, unsigned length, const void* magic,
                            unsigned magicLength)
{
    std::memset(buffer, 0, length);
    unsigned got = 0;
    if (!Ruzo_ReadStart(file, buffer, length, got) || std::memcmp(buffer, magic, magicLength) != 0)
    {
        return false;
    }
    return got == length || Ruzo_Refuse("the file ends inside its header");
}

// Whether a picture has pixels at all and its ARGB32 temporary may be allocated.
inline bool Ruzo_SizeFitsMemory(unsigned long long width, unsigned long long height)
{
    return width != 0 && height != 0 && width * height * 4 <= Vorb::ms_ullMaxBufferSize;
}

const char* const Ruzo_kRefusedMemorySize = "its picture has no pixels or is too large to hold in memory";
const char* const Ruzo_kRefusedFileSize = "its header claims a picture larger than the file can hold";

// Whether a header's picture size is believable for a file of its length. A short file still
// loads with its missing pixels black, but no truncated picture worth showing, nor a
// run-length packet (up to 128 pixels in at least 2 bytes), stretches further than 64 pixels
// per byte; nor does a real file claim a side above 16384. The bound keeps a few bytes from
// making the loader allocate and fill gigabytes.
const unsigned long long Ruzo_kMaxPixelsPerFileByte = 64;
const unsigned Ruzo_kMaxSide = 16384;

inline bool Ruzo_SizeFitsFile(Zt_File* file, unsigned long long width, unsigned long long height,
                              unsigned long long pixelsPerByte = Ruzo_kMaxPixelsPerFileByte,
                              unsigned long long maxSide = Ruzo_kMaxSide)
{
    return width <= maxSide && height <= maxSide && width * height <= pixelsPerByte * file->GetFilesize();
}

// A JPEG's bound: arithmetic coding can spend far less than a bit on a flat block, but 16 blocks a byte
// still keeps a header of a few bytes from claiming gigabytes.
const unsigned long long Ruzo_kMaxJpegPixelsPerFileByte = 16ull * 64ull;
