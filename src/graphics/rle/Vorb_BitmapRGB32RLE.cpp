/*
 * Wraps a precompiled run-length image so that it can serve as a blit source, handing out the file
 * memory itself through Lock. For 8-bit images it can also build an expanded index plane on
 * demand, which is published atomically because several blits may ask at once. The plane depends
 * on the image size, so changing the size discards it.
 */
#include "graphics/rle/Vorb_BitmapRGB32RLE.h"

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/rle/Vorb_RLECompressedBlits.h"
#include "graphics/rle/Vorb_RLEImage.h"
#include "graphics/rle/Vorb_RLEIndexPlane.h"
#include "zt/Zt_Memory.h"

// The size in the image header overrides the width and height passed in, which count only when
// there is no image. The pitch is derived after that, at 4 bytes per pixel.
Vorb_BitmapRGB32RLE::Vorb_BitmapRGB32RLE(unsigned type, Vorb_Screen* screen, unsigned width, unsigned height,
                                         unsigned char externalBuffer, void* image)
    : Vorb_InertTarget<Vorb_Bitmap>(width, height, externalBuffer != 0), m_ullImageSize(0),
      m_pkIndexPlane(nullptr), m_bIndexPlaneTried(false)
{
    m_uiType = type;
    m_pkScreen = screen;
    m_pvMemory = image;
    if (image != nullptr)
    {
        const Vorb_PrecompiledImageInfo* header = static_cast<const Vorb_PrecompiledImageInfo*>(image);
        m_uiWidth = header->GetWidth();
        m_uiHeight = header->GetHeight();
    }
    m_uiPitch = m_uiWidth * 4;
}

// The image goes back through the library when the screen has one, which is told whether the
// buffer is external; otherwise it is freed here unless it is external.
Vorb_BitmapRGB32RLE::~Vorb_BitmapRGB32RLE()
{
    DropIndexPlane();
    if (m_pkScreen != nullptr && m_pkScreen->GetLibrary() != nullptr)
    {
        m_pkScreen->GetLibrary()->FreeBitmapBuffer(m_pvMemory, m_bExternalBuffer);
    }
    else if (!m_bExternalBuffer)
    {
        Zt_Free(m_pvMemory);
    }
    m_pvMemory = nullptr;
}

void* Vorb_BitmapRGB32RLE::Lock()
{
    m_bLocked = true;
    return m_pvMemory;
}

void Vorb_BitmapRGB32RLE::Unlock(unsigned, unsigned, unsigned, unsigned)
{
    m_bLocked = false;
}

unsigned Vorb_BitmapRGB32RLE::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    return (static_cast<unsigned>(r) << 16) | (static_cast<unsigned>(g) << 8) | b;
}

bool Vorb_BitmapRGB32RLE::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    r = static_cast<unsigned char>(colour >> 16);
    g = static_cast<unsigned char>(colour >> 8);
    b = static_cast<unsigned char>(colour);
    return true;
}

// The header flag is inverted: 0 means the image has alpha. Without memory the answer is false.
bool Vorb_BitmapRGB32RLE::HasAlpha()
{
    return m_pvMemory != nullptr &&
           static_cast<const Vorb_PrecompiledImageInfo*>(m_pvMemory)->m_ucAlphaFlag == 0;
}

void Vorb_BitmapRGB32RLE::SetImageSize(unsigned long long bytes)
{
    DropIndexPlane();
    m_ullImageSize = bytes;
}

// Clearing the tried flag lets the next GetIndexPlane build again. No blit may still be drawing
// from the old plane, since it is freed at once.
void Vorb_BitmapRGB32RLE::DropIndexPlane()
{
    Zt_Free(m_pkIndexPlane.exchange(nullptr));
    m_bIndexPlaneTried = false;
}

const Vorb_RLEIndexPlane* Vorb_BitmapRGB32RLE::GetIndexPlane()
{
    Vorb_RLEIndexPlane* plane = m_pkIndexPlane.load(std::memory_order_acquire);
    // A failed attempt is remembered too, so an unsuitable image or a failed allocation is not
    // retried on each blit, only after SetImageSize.
    if (plane != nullptr || m_bIndexPlaneTried.load(std::memory_order_acquire) ||
        m_uiType != VORB_TYPE_RGB32RLE8)
    {
        return plane;
    }
    const Vorb_PrecompiledImageInfo* header = static_cast<const Vorb_PrecompiledImageInfo*>(m_pvMemory);
    const unsigned long long total = Vorb_RLEIndexPlane::Pixels(header, m_ullImageSize);
    // The plane and its bytes in one block.
    const unsigned long long extra = sizeof(Vorb_RLEIndexPlane) + Vorb_RLEIndexPlane::kSlack;
    // Checked before adding, so that total + extra cannot wrap and allocate too little.
    if (total != 0 && total <= SIZE_MAX - extra)
    {
        plane = static_cast<Vorb_RLEIndexPlane*>(Zt_Malloc(static_cast<size_t>(total + extra)));
    }
    if (plane != nullptr)
    {
        // The indices start right behind the plane structure, so the single Zt_Free releases both.
        // The plane is filled before it is published, so other threads do not see it half made.
        Vorb_RLEIndexPlane::Expand(header, m_ullImageSize, reinterpret_cast<uint8_t*>(plane + 1), total,
                                   *plane);
        // Blits on other threads may have made it meanwhile: theirs is kept.
        Vorb_RLEIndexPlane* expected = nullptr;
        if (!m_pkIndexPlane.compare_exchange_strong(expected, plane, std::memory_order_acq_rel))
        {
            Zt_Free(plane);
            plane = expected;
        }
    }
    m_bIndexPlaneTried.store(true, std::memory_order_release);
    return plane;
}
