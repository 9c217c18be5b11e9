#include "graphics/scaled/Vorb_StretchBlitEntry.h"

#include "graphics/scaled/Vorb_StretchBlit.h"

#include <cstdint>

namespace
{
typedef void (*StretchFn)(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, int, int, unsigned, unsigned, int,
                          int, unsigned, unsigned char, unsigned);

// One cell of a destination's table: the unkeyed and the keyed instance.
struct Cell
{
    StretchFn unkeyed;
    StretchFn keyed;
};

template <class Access> struct Layout
{
    typedef typename Access::Pixel_t Pixel;
};

template <class S, class D>
using Blits = Vorb_StretchBlit<typename Layout<S>::Pixel, typename Layout<S>::Pixel*, S,
                               typename Layout<D>::Pixel, typename Layout<D>::Pixel*, D>;

template <class S, class D> constexpr Cell Converted()
{
    return {&Blits<S, D>::template StretchBlit_RGB<false>, &Blits<S, D>::template StretchBlit_RGB<true>};
}

template <class D> constexpr Cell Own()
{
    return {&Blits<D, D>::template StretchBlit_Int<false>, &Blits<D, D>::template StretchBlit_Int<true>};
}

typedef Vorb_PixelRGB32_Access RGB32;
typedef Vorb_PixelARGB32_Access ARGB32;
typedef Vorb_PixelA8_Access A8;
typedef Vorb_PixelRGB565_Access RGB565;
typedef Vorb_PixelRGB555_Access RGB555;
typedef Vorb_PixelA5_2_Access A5_2;
typedef Vorb_PixelARGB4444_Access ARGB4444;

const Cell kNone = {nullptr, nullptr};

// Rows: destination type; columns: source type code 0 to 10. An RGB32 destination shares the ARGB32
// instances for RGB565 and ARGB4444 sources, whose pixels have the same 32-bit layout. The run-length
// sources are drawn by the run-length blits, not from this table.
const Cell kTable[VORB_TYPE_COUNT][VORB_TYPE_COUNT] = {
    {}, // no type
    {   // RGB32
     kNone, Own<RGB32>(), kNone, kNone, Converted<ARGB32, RGB32>(), Converted<A8, RGB32>(),
     Converted<RGB565, ARGB32>(), kNone, Converted<A5_2, RGB32>(), kNone, Converted<ARGB4444, ARGB32>()},
    {}, // RLE8
    {}, // RLE16
    {   // ARGB32
     kNone, Converted<RGB32, ARGB32>(), kNone, kNone, Own<ARGB32>(), Converted<A8, ARGB32>(),
     Converted<RGB565, ARGB32>(), kNone, Converted<A5_2, ARGB32>(), kNone, kNone},
    {// A8
     kNone, Converted<RGB32, A8>(), kNone, kNone, Converted<ARGB32, A8>(), Own<A8>(), Converted<RGB565, A8>(),
     kNone, kNone, kNone, kNone},
    {// RGB565
     kNone, Converted<RGB32, RGB565>(), kNone, kNone, Converted<ARGB32, RGB565>(), Converted<A8, RGB565>(),
     Own<RGB565>(), kNone, Converted<A5_2, RGB565>(), kNone, Converted<ARGB4444, RGB565>()},
    {// RGB555
     kNone, Converted<RGB32, RGB555>(), kNone, kNone, Converted<ARGB32, RGB555>(), Converted<A8, RGB555>(),
     kNone, Own<RGB555>(), Converted<A5_2, RGB555>(), kNone, kNone},
    {}, // A5_2: never a destination
    {}, // A1: never a destination
    {   // ARGB4444
     kNone, Converted<RGB32, ARGB4444>(), kNone, kNone, Converted<ARGB32, ARGB4444>(),
     Converted<A8, ARGB4444>(), Converted<RGB565, ARGB4444>(), kNone, Converted<A5_2, ARGB4444>(), kNone,
     Own<ARGB4444>()},
};
} // namespace

void Vorb_StretchBlitTable::StretchBlit(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src,
                                        unsigned srcWidth, unsigned srcHeight, unsigned srcX, unsigned srcY,
                                        unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                                        unsigned flags, unsigned char alpha, unsigned key)
{
    if (dst == nullptr || src == nullptr || dstType >= VORB_TYPE_COUNT || src->GetType() >= VORB_TYPE_COUNT)
    {
        return;
    }
    const Cell& cell = kTable[dstType][src->GetType()];
    const StretchFn fn = (flags & VORB_FLAG_COLORKEY) != 0 ? cell.keyed : cell.unkeyed;
    if (fn != nullptr)
    {
        // Positions beyond the signed range are refused by the set-up.
        fn(src, dst, srcWidth, srcHeight, static_cast<int>(srcX), static_cast<int>(srcY), dstWidth, dstHeight,
           dstX, dstY, flags, alpha, key);
    }
}
