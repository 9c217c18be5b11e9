/*
 * Maps a destination type, a source index width and two alpha switches to one compiled instance of
 * the run-length blit, then calls it. Stretch reduces its sizes to whole zoom factors and hands
 * over to Blit, which looks up the instance, locks the source, fetches the index plane where it
 * can be used, and draws. Combinations without an instance are null entries, and Blit returns on
 * them before locking anything.
 */
#include "graphics/rle/Vorb_RLEBlitTable.h"

#include "graphics/rle/Vorb_BitmapRGB32RLE.h"
#include "graphics/rle/Vorb_RLECompressedBlits.h"

namespace
{
typedef Vorb_RLEBlitTable::Fn RLEFn;

// One destination's instances: [16-bit indices][GlobalAlpha][PixelAlpha].
struct Row
{
    RLEFn fn[2][2][2];
};

// G and P stand for the GlobalAlpha and PixelAlpha switches; the cursor type fixes the index width
// and the access rules fix the pixel type.
template <bool G, bool P, class Cursor, class Access> constexpr RLEFn Instance()
{
    typedef typename Access::Pixel_t Pixel;
    return &Vorb_RLECompressedBlits::Blit_ARGB32RLE<G, P, Cursor, typename Cursor::Unit, Pixel, Pixel*,
                                                    Access>;
}

// The nesting must match the index order in Find: index width outermost, then global alpha, then
// pixel alpha.
template <class Access> constexpr Row Instances()
{
    return {{{{Instance<false, false, RLE8CurDecompressInfo, Access>(),
               Instance<false, true, RLE8CurDecompressInfo, Access>()},
              {Instance<true, false, RLE8CurDecompressInfo, Access>(),
               Instance<true, true, RLE8CurDecompressInfo, Access>()}},
             {{Instance<false, false, RLE16CurDecompressInfo, Access>(),
               Instance<false, true, RLE16CurDecompressInfo, Access>()},
              {Instance<true, false, RLE16CurDecompressInfo, Access>(),
               Instance<true, true, RLE16CurDecompressInfo, Access>()}}}};
}

// Empty initialisation leaves all eight pointers null, which Find returns as it is.
const Row kNone = {};

// Rows: destination type code 0 to 10.
const Row kTable[VORB_TYPE_COUNT] = {
    kNone,                                  // none
    Instances<Vorb_PixelRGB32_Access>(),    // RGB32
    kNone,                                  // RLE8: never a destination
    kNone,                                  // RLE16
    Instances<Vorb_PixelARGB32_Access>(),   // ARGB32
    kNone,                                  // A8
    Instances<Vorb_PixelRGB565_Access>(),   // RGB565
    kNone,                                  // RGB555
    kNone,                                  // A5_2
    kNone,                                  // A1
    Instances<Vorb_PixelARGB4444_Access>(), // ARGB4444
};
} // namespace

bool Vorb_RLEBlitTable::IsRunLength(unsigned type)
{
    return type == VORB_TYPE_RGB32RLE8 || type == VORB_TYPE_RGB32RLE16;
}

Vorb_RLEBlitTable::Fn Vorb_RLEBlitTable::Find(unsigned dstType, unsigned srcType, unsigned char alpha,
                                              bool perPixelAlpha)
{
    if (dstType >= VORB_TYPE_COUNT || !IsRunLength(srcType))
    {
        return nullptr;
    }
    // The comparisons serve as indices 0 or 1. An RGB565 destination (6) with a 16-bit source,
    // alpha 128 and no pixel alpha picks kTable[6].fn[1][1][0]. Alpha 255 selects the instance
    // without global alpha.
    return kTable[dstType].fn[srcType == VORB_TYPE_RGB32RLE16][alpha != 255][perPixelAlpha];
}

void Vorb_RLEBlitTable::Blit(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned width, unsigned height,
                             unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned char alpha,
                             bool perPixelAlpha, unsigned zoomX, unsigned zoomY)
{
    if (dst == nullptr || src == nullptr)
    {
        return;
    }
    const RLEFn fn = Find(dst->GetType(), src->GetType(), alpha, perPixelAlpha);
    if (fn == nullptr)
    {
        return;
    }
    Vorb_BitmapRGB32RLE* image = dynamic_cast<Vorb_BitmapRGB32RLE*>(src);
    // 0 tells the instance that the size is unknown.
    const unsigned long long size = image != nullptr ? image->GetImageSize() : 0;
    const Vorb_PrecompiledImageInfo* header = static_cast<const Vorb_PrecompiledImageInfo*>(src->Lock());
    // Only the plain unmagnified blit draws from the plane.
    const Vorb_RLEIndexPlane* plane =
        image != nullptr && alpha == 255 && zoomX == 1 && zoomY == 1 ? image->GetIndexPlane() : nullptr;
    // The zoom factors are narrowed to 16 bits here, so a direct caller must keep them below
    // 65536.
    fn(header, dst, width, height, srcX, srcY, dstX, dstY, alpha, static_cast<uint16_t>(zoomX),
       static_cast<uint16_t>(zoomY), size, plane);
    src->Unlock(0, 0, 0, 0);
}

// Division rounds down: a source 32 wide and a destination 100 wide give zoom 3, so 96 pixels are
// covered. A destination smaller than the source gives factor 0.
void Vorb_RLEBlitTable::Stretch(Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight,
                                unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                                int dstY, unsigned char alpha, bool perPixelAlpha)
{
    // Guards the divisions below against a zero divisor.
    if (srcWidth == 0 || srcHeight == 0)
    {
        return;
    }
    // Only the low 16 bits of the factors count.
    Blit(dst, src, srcWidth, srcHeight, srcX, srcY, dstX, dstY, alpha, perPixelAlpha,
         (dstWidth / srcWidth) & 0xFFFFu, (dstHeight / srcHeight) & 0xFFFFu);
}
