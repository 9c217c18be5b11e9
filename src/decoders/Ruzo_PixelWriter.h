#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"

#include <cstdint>

class Zt_File;

// A 5-bit channel widened to 8 bits.
inline unsigned char Ruzo_Widen5(unsigned c)
{
    return static_cast<unsigned char>((c << 3) | (c >> 2));
}

// Locks the bitmap a load writes to. Null, with the bitmap left unlocked, when there is nothing
// to write to or no file to read from.
inline unsigned char* Ruzo_LockForLoad(Vorb_Bitmap* bitmap, const Zt_File* file)
{
    unsigned char* memory = bitmap != nullptr ? static_cast<unsigned char*>(bitmap->Lock()) : nullptr;
    if (memory == nullptr || file == nullptr)
    {
        if (bitmap != nullptr)
        {
            bitmap->Unlock(0, 0, 0, 0);
        }
        return nullptr;
    }
    return memory;
}

// Ends a load that wrote an opaque word to every pixel of a width x height image: an ARGB32 bitmap of
// exactly that size then needs no scan for alpha; pixels beyond the image, left as they were, might.
inline void Ruzo_UnlockOpaqueImage(Vorb_Bitmap* bitmap, unsigned width, unsigned height)
{
    Vorb_BitmapARGB32* argb = dynamic_cast<Vorb_BitmapARGB32*>(bitmap);
    if (argb != nullptr && bitmap->GetWidth() == width && bitmap->GetHeight() == height)
    {
        argb->UnlockOpaque();
    }
    else
    {
        bitmap->Unlock(0, 0, 0, 0);
    }
}

// Makes the 32-bit pixels that the BMP and TGA decoders write: the destination's ColorFromRGB, taken
// inline for the ARGB32 temporary that the loader hands in.
class Ruzo_PixelWriter
{
public:
    explicit Ruzo_PixelWriter(Vorb_Bitmap* bitmap)
        : m_pkBitmap(bitmap), m_bArgb32(bitmap->GetType() == VORB_TYPE_ARGB32)
    {
    }

    uint32_t Color(unsigned char r, unsigned char g, unsigned char b) const
    {
        if (m_bArgb32)
        {
            return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
        }
        return m_pkBitmap->ColorFromRGB(r, g, b);
    }

    // A 16-bit pixel or colour-map entry: x1r5g5b5, red highest.
    uint32_t Color555(unsigned v) const
    {
        return Color(Ruzo_Widen5((v >> 10) & 31), Ruzo_Widen5((v >> 5) & 31), Ruzo_Widen5(v & 31));
    }

    static void Store(unsigned char* pixel, uint32_t value) { Vorb_PixelARGB32_Access::Store(pixel, value); }

    // count pixels of bytesPerPixel bytes each, stored blue, green, red first.
    void WriteBgr(unsigned char* out, const unsigned char* in, unsigned count, unsigned bytesPerPixel) const
    {
        if (m_bArgb32)
        {
            // The ARGB32 temporary of every load: kept free of calls so that it runs at memory speed.
            for (unsigned x = 0; x < count; ++x, in += bytesPerPixel, out += 4)
            {
                Store(out, 0xFF000000u | static_cast<uint32_t>(in[2]) << 16 |
                               static_cast<uint32_t>(in[1]) << 8 | in[0]);
            }
            return;
        }
        for (unsigned x = 0; x < count; ++x, in += bytesPerPixel, out += 4)
        {
            Store(out, m_pkBitmap->ColorFromRGB(in[2], in[1], in[0]));
        }
    }

private:
    Vorb_Bitmap* m_pkBitmap;
    bool m_bArgb32;
};
