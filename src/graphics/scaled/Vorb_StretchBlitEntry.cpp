/*
 * Picks and runs the stretching blit that fits the pixel layouts of a source, a destination and,
 * where one is used, a mask. Constant tables hold pointers to template instances, and the Find
 * methods read them, returning null for a combination that has no instance. The four drawing entry
 * points check the bitmaps, look up an instance by the caller's destination type and the source's
 * own type, and call it; without an instance they return and draw nothing. The plain and masked
 * entries first hand run-length sources to the run-length blits. The tables never change, so no
 * call has to come before another.
 */
#include "graphics/scaled/Vorb_StretchBlitEntry.h"

#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/rle/Vorb_RLEBlitTable.h"
#include "graphics/scaled/Vorb_StretchBlit.h"

#include <cstdint>

namespace
{
typedef Vorb_StretchBlitTable::PlainFn StretchFn;
typedef Vorb_StretchBlitTable::MaskedFn MaskedFn;
typedef Vorb_StretchBlitTable::ColourFn ColourFn;
typedef Vorb_StretchBlitTable::TwoColourFn TwoColourFn;

// One cell of a destination's table: the unkeyed and the keyed instance.
struct Cell
{
    // Both pointers of a cell are set or both are null, so a layout pair that can be drawn can be
    // drawn with or without a colour key.
    StretchFn unkeyed;
    StretchFn keyed;
};

// Derives the pixel type from the access class, so the aliases below need only the access class
// and the two cannot get out of step.
template <class Access> struct Layout
{
    typedef typename Access::Pixel_t Pixel;
};

// The underlying template wants pixel type, pixel pointer and access class for the source, then
// the same three for the destination.
template <class S, class D>
using Blits = Vorb_StretchBlit<typename Layout<S>::Pixel, typename Layout<S>::Pixel*, S,
                               typename Layout<D>::Pixel, typename Layout<D>::Pixel*, D>;

// For pairs whose layouts differ. The source comes first in the template arguments, while the
// tables are indexed destination first.
template <class S, class D> constexpr Cell Converted()
{
    // The inner template keyword is required because Blits depends on S and D; without it the <
    // would be parsed as a comparison.
    return {&Blits<S, D>::template StretchBlit_RGB<false>, &Blits<S, D>::template StretchBlit_RGB<true>};
}

// For a source and destination of one layout, which use the Int blit in place of the converting
// RGB one.
template <class D> constexpr Cell Own()
{
    return {&Blits<D, D>::template StretchBlit_Int<false>, &Blits<D, D>::template StretchBlit_Int<true>};
}

template <class S, class D, class M>
using Masked = Vorb_StretchBlitAlpha<typename Layout<S>::Pixel, typename Layout<S>::Pixel*, S,
                                     typename Layout<D>::Pixel, typename Layout<D>::Pixel*, D,
                                     typename Layout<M>::Pixel, typename Layout<M>::Pixel*, M>;

// One masked cell: a source type under a mask type, and the instance that draws them.
struct MaskedCell
{
    // The three type codes form the search key, and fn is the result. The order here is
    // destination, source, mask, unlike the S, D, M order of the template arguments that fill it.
    unsigned dst;
    unsigned src;
    unsigned mask;
    MaskedFn fn;
};

template <class S, class D, class M> constexpr MaskedCell ConvertedMask()
{
    // The codes come from the same access classes as the instance, so a cell cannot be filed under
    // a type its function does not handle. The positional tables lack this link: there the place
    // in the list decides the type.
    return {D::kType, S::kType, M::kType, &Masked<S, D, M>::StretchBlit_RGBAlpha};
}

// S and D stay separate parameters, unlike in Own, because the ARGB4444 destination also uses this
// blit for ARGB32 sources, as in OwnMask<ARGB32, ARGB4444, A8>.
template <class S, class D, class M> constexpr MaskedCell OwnMask()
{
    return {D::kType, S::kType, M::kType, &Masked<S, D, M>::StretchBlit_IntAlpha};
}

template <class S, class D> constexpr ColourFn OneColour()
{
    return &Blits<S, D>::StretchBlit_IntCol;
}

template <class S, class D> constexpr TwoColourFn TwoColours()
{
    return &Blits<S, D>::StretchBlit_Int2Col;
}

typedef Vorb_PixelRGB32_Access RGB32;
typedef Vorb_PixelARGB32_Access ARGB32;
typedef Vorb_PixelA8_Access A8;
typedef Vorb_PixelRGB565_Access RGB565;
typedef Vorb_PixelRGB555_Access RGB555;
typedef Vorb_PixelA5_2_Access A5_2;
typedef Vorb_PixelARGB4444_Access ARGB4444;

// Marks a pair without a plain instance. It also holds the column's place, since cells are found
// by position and a dropped entry would shift the later sources of that row onto wrong types.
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

// Every (source, mask) pair a destination draws under a mask. An RGB32 destination draws ARGB4444 and RGB565
// sources through instances of its own, their colour having no alpha to carry.
const MaskedCell kMasked[] = {
    ConvertedMask<RGB32, A8, RGB32>(),
    ConvertedMask<ARGB32, A8, ARGB32>(),
    // Decoded pictures keep their alpha in an 8-bit mask beside the colours.
    ConvertedMask<RGB32, A8, A8>(),
    ConvertedMask<ARGB32, A8, A8>(),
    OwnMask<A8, A8, A8>(),
    ConvertedMask<RGB565, A8, RGB565>(),

    ConvertedMask<RGB32, ARGB32, A8>(),
    ConvertedMask<RGB32, ARGB32, A5_2>(),
    ConvertedMask<RGB32, ARGB32, ARGB32>(),
    OwnMask<ARGB32, ARGB32, A8>(),
    OwnMask<ARGB32, ARGB32, A5_2>(),
    OwnMask<ARGB32, ARGB32, ARGB32>(),
    ConvertedMask<A8, ARGB32, A8>(),
    ConvertedMask<A8, ARGB32, A5_2>(),
    ConvertedMask<A8, ARGB32, ARGB32>(),
    ConvertedMask<A5_2, ARGB32, A8>(),
    ConvertedMask<A5_2, ARGB32, A5_2>(),

    OwnMask<RGB32, RGB32, A8>(),
    OwnMask<RGB32, RGB32, A5_2>(),
    OwnMask<RGB32, RGB32, ARGB32>(),
    ConvertedMask<ARGB32, RGB32, A8>(),
    ConvertedMask<ARGB32, RGB32, A5_2>(),
    ConvertedMask<ARGB32, RGB32, ARGB32>(),
    ConvertedMask<A8, RGB32, A8>(),
    ConvertedMask<RGB565, RGB32, A8>(),
    ConvertedMask<A5_2, RGB32, A8>(),
    ConvertedMask<ARGB4444, RGB32, ARGB4444>(),
    ConvertedMask<ARGB4444, RGB32, A8>(),

    ConvertedMask<RGB32, RGB565, A8>(),
    ConvertedMask<ARGB32, RGB565, ARGB32>(),
    ConvertedMask<ARGB32, RGB565, A8>(),
    ConvertedMask<A8, RGB565, A8>(),
    OwnMask<RGB565, RGB565, A8>(),
    ConvertedMask<A5_2, RGB565, A8>(),
    ConvertedMask<ARGB4444, RGB565, ARGB4444>(),
    ConvertedMask<ARGB4444, RGB565, A8>(),

    ConvertedMask<RGB32, RGB555, A8>(),
    ConvertedMask<ARGB32, RGB555, A8>(),
    ConvertedMask<A8, RGB555, A8>(),
    ConvertedMask<A5_2, RGB555, A8>(),
    OwnMask<RGB555, RGB555, A8>(),

    // ARGB4444 takes the ARGB32 destination's rows, an ARGB32 source converted into its 16-bit layout
    // with the same-layout blit's rounded weight.
    ConvertedMask<RGB32, ARGB4444, A8>(),
    ConvertedMask<RGB32, ARGB4444, A5_2>(),
    ConvertedMask<RGB32, ARGB4444, ARGB32>(),
    OwnMask<ARGB32, ARGB4444, A8>(),
    OwnMask<ARGB32, ARGB4444, A5_2>(),
    OwnMask<ARGB32, ARGB4444, ARGB32>(),
    ConvertedMask<A8, ARGB4444, A8>(),
    ConvertedMask<A8, ARGB4444, A5_2>(),
    ConvertedMask<A8, ARGB4444, ARGB32>(),
    ConvertedMask<A5_2, ARGB4444, A8>(),
    ConvertedMask<A5_2, ARGB4444, A5_2>(),
};

// Whether a destination reads a source as its own mask when the call gives none.
bool SourceIsMask(unsigned dst, unsigned src)
{
    switch (dst)
    {
    // For these destinations any source counts, even one without alpha. True therefore does not
    // promise an instance: RGB32 onto A8 finds the cell (A8, RGB32, RGB32), but RGB32 onto ARGB32
    // would need (ARGB32, RGB32, RGB32), which kMasked does not hold, so nothing is drawn.
    case VORB_TYPE_A8:
    case VORB_TYPE_ARGB32:
    case VORB_TYPE_ARGB4444:
        return true;
    case VORB_TYPE_RGB32:
    case VORB_TYPE_RGB565:
        // Here only the two colour layouts with alpha can mask themselves. An A8 source onto RGB32
        // has an instance, but the caller must pass the mask explicitly.
        return src == VORB_TYPE_ARGB32 || src == VORB_TYPE_ARGB4444;
    default:
        // RGB555 ends up here, so a masked draw onto it needs an explicit mask.
        return false;
    }
}

// One-colour instances by destination and source type. An RGB32 destination draws ARGB4444 coverage
// through the ARGB32 instance; an ARGB32 destination draws none.
const ColourFn kOneColour[VORB_TYPE_COUNT][VORB_TYPE_COUNT] = {
    {},
    {nullptr, nullptr, nullptr, nullptr, OneColour<ARGB32, RGB32>(), OneColour<A8, RGB32>(), nullptr, nullptr,
     OneColour<A5_2, RGB32>(), nullptr, OneColour<ARGB4444, ARGB32>()},
    {},
    {},
    {nullptr, nullptr, nullptr, nullptr, OneColour<ARGB32, ARGB32>(), OneColour<A8, ARGB32>(), nullptr,
     nullptr, OneColour<A5_2, ARGB32>(), nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, OneColour<A8, A8>()},
    {nullptr, nullptr, nullptr, nullptr, OneColour<ARGB32, RGB565>(), OneColour<A8, RGB565>(), nullptr,
     nullptr, OneColour<A5_2, RGB565>(), nullptr, OneColour<ARGB4444, RGB565>()},
    {nullptr, nullptr, nullptr, nullptr, OneColour<ARGB32, RGB555>(), OneColour<A8, RGB555>(), nullptr,
     nullptr, OneColour<A5_2, RGB555>(), nullptr, nullptr},
    {},
    {},
    {nullptr, nullptr, nullptr, nullptr, OneColour<ARGB32, ARGB4444>(), OneColour<A8, ARGB4444>(), nullptr,
     nullptr, OneColour<A5_2, ARGB4444>(), nullptr, nullptr},
};

// Two-colour instances: A8 and A5_2 sources only, both read by one rule, so each destination has one.
const TwoColourFn kTwoColours[VORB_TYPE_COUNT] = {
    nullptr,
    TwoColours<A5_2, RGB32>(),
    nullptr,
    nullptr,
    TwoColours<A5_2, ARGB32>(),
    TwoColours<A8, A8>(),
    TwoColours<A8, RGB565>(),
    TwoColours<A8, RGB555>(),
    nullptr,
    nullptr,
    TwoColours<A5_2, ARGB4444>(),
};

bool Known(unsigned dstType, unsigned srcType)
{
    // The codes index fixed arrays, so this must pass before a table is read. They are unsigned,
    // which makes the upper bound enough. Code 0 passes too, but its rows and columns hold only
    // nulls.
    return dstType < VORB_TYPE_COUNT && srcType < VORB_TYPE_COUNT;
}

bool Known(unsigned dstType, const Vorb_Bitmap* dst, const Vorb_Bitmap* src)
{
    // The null tests come first so that the short circuit keeps GetType from being called on a
    // null source. The destination is tested for null only; its own type is not compared with
    // dstType.
    return dst != nullptr && src != nullptr && Known(dstType, src->GetType());
}
} // namespace

// Null means the pair has no plain instance or a code is out of range. Run-length source types
// also give null, because their columns are empty.
Vorb_StretchBlitTable::PlainFn Vorb_StretchBlitTable::FindPlain(unsigned dstType, unsigned srcType,
                                                                bool keyed)
{
    if (!Known(dstType, srcType))
    {
        return nullptr;
    }
    // The position decides, not the instance's own arguments: destination 1 (RGB32) with source 6
    // (RGB565) gives Converted<RGB565, ARGB32>, the instance that row 4 holds as well.
    const Cell& cell = kTable[dstType][srcType];
    return keyed ? cell.keyed : cell.unkeyed;
}

Vorb_StretchBlitTable::MaskedFn Vorb_StretchBlitTable::FindMasked(unsigned dstType, unsigned srcType,
                                                                  unsigned maskType)
{
    // kMasked is a flat list matched on the whole triple rather than an array indexed by type, so
    // no Known check comes before the lookup.
    const MaskedCell* cell = Vorb_BlitTable::FindCell(kMasked, dstType, srcType, maskType);
    return cell != nullptr ? cell->fn : nullptr;
}

Vorb_StretchBlitTable::ColourFn Vorb_StretchBlitTable::FindColour(unsigned dstType, unsigned srcType)
{
    return Known(dstType, srcType) ? kOneColour[dstType][srcType] : nullptr;
}

Vorb_StretchBlitTable::TwoColourFn Vorb_StretchBlitTable::FindTwoColour(unsigned dstType, unsigned srcType)
{
    // This test does the work of a source column, because kTwoColours is indexed by destination
    // alone. An A5_2 source onto RGB565 gets TwoColours<A8, RGB565>, the same instance as an A8
    // source.
    const bool twoColourSource = srcType == VORB_TYPE_A8 || srcType == VORB_TYPE_A5_2;
    return twoColourSource && dstType < VORB_TYPE_COUNT ? kTwoColours[dstType] : nullptr;
}

// Returns the source itself or null and creates no bitmap, so the caller gets nothing extra to
// release. A null source gives null.
Vorb_Bitmap* Vorb_StretchBlitTable::DefaultMask(unsigned dstType, Vorb_Bitmap* src)
{
    return src != nullptr && SourceIsMask(dstType, src->GetType()) ? src : nullptr;
}
// The instance is chosen by dstType, so that code must describe the pixels dst really holds.
void Vorb_StretchBlitTable::StretchBlit(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src,
                                        unsigned srcWidth, unsigned srcHeight, unsigned srcX, unsigned srcY,
                                        unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                                        unsigned flags, unsigned char alpha, unsigned key)
{
    if (!Known(dstType, dst, src))
    {
        return;
    }
    // This has to come before the lookup: the plain table has no cells for run-length sources, so
    // they would otherwise not be drawn.
    if (Vorb_RLEBlitTable::IsRunLength(src->GetType()))
    {
        // Flags and key are not passed on, so a colour key request has no effect for these
        // sources. The closing false is the one difference from the call in StretchBlitAlpha.
        Vorb_RLEBlitTable::Stretch(dst, src, srcWidth, srcHeight, srcX, srcY, dstWidth, dstHeight, dstX, dstY,
                                   alpha, false);
        return;
    }
    // The flag only selects the keyed or unkeyed instance here; flags and key are handed over in
    // both cases.
    if (const PlainFn fn = FindPlain(dstType, src->GetType(), (flags & VORB_FLAG_COLORKEY) != 0))
    {
        // Positions beyond the signed range are refused by the set-up.
        fn(src, dst, srcWidth, srcHeight, static_cast<int>(srcX), static_cast<int>(srcY), dstWidth, dstHeight,
           dstX, dstY, flags, alpha, key);
    }
}

// The order of the steps matters. Run-length sources leave before the mask is looked at, since for
// a destination such as RGB565 they have no default mask and would be dropped by the null test.
void Vorb_StretchBlitTable::StretchBlitAlpha(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src,
                                             Vorb_Bitmap* mask, unsigned srcWidth, unsigned srcHeight,
                                             unsigned srcX, unsigned srcY, unsigned dstWidth,
                                             unsigned dstHeight, int dstX, int dstY, unsigned flags,
                                             unsigned char alpha)
{
    if (!Known(dstType, dst, src))
    {
        return;
    }
    // A run-length source carries its own alpha; the mask plays no part.
    if (Vorb_RLEBlitTable::IsRunLength(src->GetType()))
    {
        Vorb_RLEBlitTable::Stretch(dst, src, srcWidth, srcHeight, srcX, srcY, dstWidth, dstHeight, dstX, dstY,
                                   alpha, true);
        return;
    }
    // A mask given by the caller always wins; the source stands in only when there is none.
    if (mask == nullptr)
    {
        mask = DefaultMask(dstType, src);
    }
    if (mask == nullptr)
    {
        return;
    }
    // With a defaulted mask the source type fills two places of the key: ARGB32 onto RGB565 looks
    // up (RGB565, ARGB32, ARGB32).
    if (const MaskedFn fn = FindMasked(dstType, src->GetType(), mask->GetType()))
    {
        // The instances take source, mask, destination, while this method takes the destination
        // first. With a defaulted mask, src and mask are the same bitmap, read through two access
        // classes.
        fn(src, mask, dst, srcWidth, srcHeight, static_cast<int>(srcX), static_cast<int>(srcY), dstWidth,
           dstHeight, dstX, dstY, flags, alpha);
    }
}

// There is no run-length branch here: those columns of kOneColour are null, so such sources draw
// nothing. Sources without alpha, such as RGB32 and RGB565, have no entry either.
void Vorb_StretchBlitTable::StretchBlitColor(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src,
                                             unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                                             unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                                             int dstY, unsigned colour, unsigned flags, unsigned char alpha)
{
    if (!Known(dstType, dst, src))
    {
        return;
    }
    if (const ColourFn fn = FindColour(dstType, src->GetType()))
    {
        fn(src, dst, srcWidth, srcHeight, static_cast<int>(srcX), static_cast<int>(srcY), dstWidth, dstHeight,
           dstX, dstY, colour, flags, alpha);
    }
}

// Only A8 and A5_2 sources get past the lookup; run-length sources and full-colour ones are
// skipped without a report to the caller.
void Vorb_StretchBlitTable::StretchBlit2Color(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src,
                                              unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                                              unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                                              int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                                              unsigned char alpha)
{
    if (!Known(dstType, dst, src))
    {
        return;
    }
    // FindTwoColour repeats the range check on dstType, but Known is still needed above, because
    // src is dereferenced here to get its type.
    if (const TwoColourFn fn = FindTwoColour(dstType, src->GetType()))
    {
        fn(src, dst, srcWidth, srcHeight, static_cast<int>(srcX), static_cast<int>(srcY), dstWidth, dstHeight,
           dstX, dstY, colour1, colour2, flags, alpha);
    }
}
