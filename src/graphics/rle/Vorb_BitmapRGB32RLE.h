#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_InertTarget.h"

#include <atomic>

struct Vorb_RLEIndexPlane;

// A run-length palette image used as a blit source. It holds no pixels: its memory is the image file
// itself (header, colour table, packet stream), which the destinations decode while they draw. Drawing onto
// it does nothing.
class Vorb_BitmapRGB32RLE : public Vorb_InertTarget<Vorb_Bitmap>
{
public:
    void* Lock() override;
    void Unlock(unsigned, unsigned, unsigned, unsigned) override;

    void Blit(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, int, int, unsigned, unsigned char,
              unsigned) override
    {
    }
    void BlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, int, int, unsigned,
                   unsigned char) override
    {
    }
    void BlitColor(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, int, int, unsigned, unsigned,
                   unsigned char) override
    {
    }
    void Blit2Color(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, int, int, unsigned, unsigned,
                    unsigned, unsigned char) override
    {
    }
    void Clear(unsigned) override {}

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;
    bool HasAlpha() override;

    ~Vorb_BitmapRGB32RLE() override;

    unsigned DebugFontChar(unsigned char, int, int, unsigned) override { return false; }

    // Bytes of image memory, so that the blits keep their reads inside it; 0 when unknown (trusted).
    void SetImageSize(unsigned long long bytes);
    unsigned long long GetImageSize() const { return m_ullImageSize; }

    // The pixels as one index each, made at the first call for an 8-bit image of short packets: drawing
    // them then walks no packets. Null for other images or without memory for it.
    const Vorb_RLEIndexPlane* GetIndexPlane();

protected:
    Vorb_BitmapRGB32RLE(unsigned type, Vorb_Screen* screen, unsigned width, unsigned height,
                        unsigned char externalBuffer, void* image);

private:
    void DropIndexPlane();

    unsigned long long m_ullImageSize;
    std::atomic<Vorb_RLEIndexPlane*> m_pkIndexPlane;
    // Set once the plane was made or found not worth making.
    std::atomic<bool> m_bIndexPlaneTried;
};

// 8-bit colour indices (type code 2).
class Vorb_BitmapRGB32RLE8 : public Vorb_BitmapRGB32RLE
{
public:
    Vorb_BitmapRGB32RLE8(Vorb_Screen* screen, unsigned width, unsigned height, unsigned char externalBuffer,
                         void* image)
        : Vorb_BitmapRGB32RLE(VORB_TYPE_RGB32RLE8, screen, width, height, externalBuffer, image)
    {
    }
};

// 16-bit colour indices (type code 3).
class Vorb_BitmapRGB32RLE16 : public Vorb_BitmapRGB32RLE
{
public:
    Vorb_BitmapRGB32RLE16(Vorb_Screen* screen, unsigned width, unsigned height, unsigned char externalBuffer,
                          void* image)
        : Vorb_BitmapRGB32RLE(VORB_TYPE_RGB32RLE16, screen, width, height, externalBuffer, image)
    {
    }
};
