#pragma once

#include <cstdint>
#include <cstring>

// The head of an in-house run-length image as stored in its file; the colour table follows from byte 40 on.
// Multi-byte values are little-endian and the memory may sit at any address, so they are read bytewise.
struct Vorb_PrecompiledImageInfo
{
    unsigned char m_aucMagic[8];
    unsigned char m_ucIndexBits;
    unsigned char m_ucReserved9;
    unsigned char m_ucAlphaFlag;
    unsigned char m_ucReserved11;
    unsigned char m_aucChannelBits[4];
    unsigned char m_aucWidth[4];
    unsigned char m_aucHeight[4];
    unsigned char m_aucReserved24[12];
    unsigned char m_aucDataOffset[4];
    unsigned char m_aucColorTable[4];

    static const unsigned kColorTableOffset = 40;

    static uint32_t Le32(const unsigned char* b)
    {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        uint32_t v;
        std::memcpy(&v, b, 4);
        return v;
#else
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
               (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
#endif
    }
    uint32_t GetWidth() const
    {
        return Le32(m_aucWidth);
    }
    uint32_t GetHeight() const
    {
        return Le32(m_aucHeight);
    }
    uint32_t GetDataOffset() const
    {
        return Le32(m_aucDataOffset);
    }
    const unsigned char* Bytes() const
    {
        return reinterpret_cast<const unsigned char*>(this);
    }
    uint32_t GetColor(uint32_t index) const
    {
        return Le32(Bytes() + kColorTableOffset + 4ull * index);
    }
};

static_assert(sizeof(Vorb_PrecompiledImageInfo) == 44, "the header and the first colour entry");
