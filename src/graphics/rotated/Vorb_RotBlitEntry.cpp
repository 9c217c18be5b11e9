/*
 * Picks and runs the rotated blit for a given pair of pixel formats. Constant tables tie
 * destination, source and, for masked draws, mask type codes to the address of one Vorb_RotBlit or
 * Vorb_RotBlitAlpha instance. An entry point takes the destination's code as an argument, reads
 * the other codes from the bitmaps, looks the function up and calls it with the source moved in
 * front of the destination. A failed lookup ends the call with nothing drawn and nothing reported.
 * No state is kept between calls, so serving another combination is mostly a matter of adding a
 * row.
 */
#include "graphics/rotated/Vorb_RotBlitEntry.h"

#include "graphics/core/Vorb_BlitTable.h"
#include "graphics/rotated/Vorb_RotBlit.h"

namespace
{
typedef Vorb_PixelRGB32_Access RGB32;
typedef Vorb_PixelARGB32_Access ARGB32;
typedef Vorb_PixelA8_Access A8;
typedef Vorb_PixelA5_2_Access A5_2;
typedef Vorb_PixelRGB565_Access RGB565;
typedef Vorb_PixelRGB555_Access RGB555;
typedef Vorb_PixelARGB4444_Access ARGB4444;
typedef Vorb_PixelA1_Access A1;

// Derives from a format's access class the pixel and pointer types the blit templates want, so
// that a table row names only the access class.
template <class Access> struct Layout
{
    typedef typename Access::Pixel_t Pixel;
    typedef Pixel* Pointer;
};
// A1 walks its pixels with Vorb_OffsetA1 instead of a plain Pixel*. This specialisation has to
// stand ahead of the tables, because their rows instantiate Layout<A1>, and C++ forbids
// specialising a template after its first instantiation.
template <> struct Layout<A1>
{
    typedef unsigned char Pixel;
    typedef Vorb_OffsetA1 Pointer;
};

// The parameter order is source, then destination, the reverse of the cells' dst, src order.
// Member functions of a class template are instantiated only when used, so it is taking an address
// in a table row that brings a blit into the program.
template <class S, class D>
using Blits = Vorb_RotBlit<typename Layout<S>::Pixel, typename Layout<S>::Pointer, S,
                           typename Layout<D>::Pixel, typename Layout<D>::Pointer, D>;
template <class S, class D, class M>
using Masked = Vorb_RotBlitAlpha<typename Layout<S>::Pixel, typename Layout<S>::Pointer, S,
                                 typename Layout<D>::Pixel, typename Layout<D>::Pointer, D,
                                 typename Layout<M>::Pixel, typename Layout<M>::Pointer, M>;

typedef Vorb_RotBlitTable::PlainFn PlainFn;
typedef Vorb_RotBlitTable::KeyedFn KeyedFn;
typedef Vorb_RotBlitTable::MaskedFn MaskedFn;
typedef Vorb_RotBlitTable::ColourFn ColourFn;
typedef Vorb_RotBlitTable::TwoColourFn TwoColourFn;

// A RotBlit cell: without a key the plain instance; with one the keyed instance, or the plain one drawn
// unkeyed when the pair has no keyed form.
struct PlainCell
{
    unsigned dst;
    unsigned src;
    PlainFn plain;
    // Null when the pair has no keyed form; RotBlit then falls back to plain.
    KeyedFn keyed;
};

// For pairs served by RotBlit_RGB. These have no keyed instance, so a key passed with them is
// dropped.
template <class S, class D> constexpr PlainCell Converted()
{
    return {D::kType, S::kType, &Blits<S, D>::RotBlit_RGB, nullptr};
}
// A source drawn through the instance of another destination layout sharing the destination's pixel size.
template <class S, class D> constexpr PlainCell ConvertedAs(unsigned dst)
{
    // The cell is filed under the code passed in, not D::kType: ConvertedAs<ARGB4444,
    // ARGB32>(VORB_TYPE_RGB32) is found for RGB32 destinations but runs the ARGB32 instance.
    return {dst, S::kType, &Blits<S, D>::RotBlit_RGB, nullptr};
}
// For pairs served by RotBlit_Int. Only with keyed set is the address of RotBlit_Int_CK taken, and
// A8 onto A8 passes false, so a key has no effect there.
template <class S, class D> constexpr PlainCell Own(bool keyed)
{
    return {D::kType, S::kType, &Blits<S, D>::RotBlit_Int, keyed ? &Blits<S, D>::RotBlit_Int_CK : nullptr};
}

// Each destination and source pair appears once, so the order of rows does not affect a lookup; a
// second row for the same pair would never be reached, since Find stops at the first match. Read a
// row as source, then destination: Converted<RGB32, A1>() draws an RGB32 source into an A1 bitmap.
const PlainCell kPlain[] = {Converted<RGB32, RGB565>(),
                            Converted<ARGB32, RGB565>(),
                            Converted<A8, RGB565>(),
                            Own<RGB565, RGB565>(true),
                            Converted<A5_2, RGB565>(),
                            Converted<ARGB4444, RGB565>(),
                            Converted<RGB32, RGB555>(),
                            Converted<ARGB32, RGB555>(),
                            Converted<A8, RGB555>(),
                            Own<RGB555, RGB555>(true),
                            Converted<A5_2, RGB555>(),
                            Own<RGB32, RGB32>(true),
                            Converted<ARGB32, RGB32>(),
                            Converted<A8, RGB32>(),
                            Converted<A5_2, RGB32>(),
                            ConvertedAs<ARGB4444, ARGB32>(VORB_TYPE_RGB32),
                            Own<RGB32, ARGB32>(true),
                            Converted<ARGB32, ARGB32>(),
                            Converted<A8, ARGB32>(),
                            Converted<A5_2, ARGB32>(),
                            Converted<ARGB4444, ARGB32>(),
                            Converted<RGB32, A8>(),
                            Own<A8, A8>(false),
                            Converted<RGB32, A1>()};

// A RotBlitAlpha cell: a source under a mask type and the instance that draws them.
struct MaskedCell
{
    unsigned dst;
    unsigned src;
    unsigned mask;
    MaskedFn fn;
};

// The default dst files the cell under the instance's own destination. Passing a code files it
// elsewhere, as for ARGB4444 onto RGB32, which runs the ARGB32 instance.
template <class S, class D, class M> constexpr MaskedCell ConvertedMask(unsigned dst = D::kType)
{
    return {dst, S::kType, M::kType, &Masked<S, D, M>::RotBlit_RGBAlpha};
}
// Here the source code is what can be overridden. OwnMask<RGB32, ARGB32, A8>(VORB_TYPE_ARGB32)
// matches ARGB32 sources but reads them through RGB32 access, leaving the coverage to the mask.
// The same instance therefore sits in two rows, one for each source type.
template <class S, class D, class M> constexpr MaskedCell OwnMask(unsigned src = S::kType)
{
    return {D::kType, src, M::kType, &Masked<S, D, M>::RotBlit_IntAlpha};
}

// Decoded pictures keep their alpha in an 8-bit mask beside the colours: every destination takes both word
// sources under it.
const MaskedCell kMasked[] = {ConvertedMask<RGB32, RGB565, A8>(),
                              ConvertedMask<ARGB32, RGB565, ARGB32>(),
                              ConvertedMask<ARGB32, RGB565, A8>(),
                              ConvertedMask<A8, RGB565, A8>(),
                              OwnMask<RGB565, RGB565, A8>(),
                              ConvertedMask<A5_2, RGB565, A8>(),
                              ConvertedMask<ARGB4444, RGB565, ARGB4444>(),
                              ConvertedMask<RGB32, RGB555, A8>(),
                              ConvertedMask<ARGB32, RGB555, A8>(),
                              ConvertedMask<A8, RGB555, A8>(),
                              OwnMask<RGB555, RGB555, A8>(),
                              ConvertedMask<A5_2, RGB555, A8>(),
                              ConvertedMask<RGB32, RGB32, A8>(),
                              ConvertedMask<RGB32, RGB32, A5_2>(),
                              ConvertedMask<RGB32, RGB32, ARGB32>(),
                              ConvertedMask<ARGB32, RGB32, A8>(),
                              ConvertedMask<ARGB32, RGB32, A5_2>(),
                              ConvertedMask<ARGB32, RGB32, ARGB32>(),
                              ConvertedMask<A8, RGB32, A8>(),
                              ConvertedMask<RGB565, RGB32, A8>(),
                              ConvertedMask<A5_2, RGB32, A8>(),
                              ConvertedMask<ARGB4444, ARGB32, ARGB4444>(VORB_TYPE_RGB32),
                              OwnMask<RGB32, ARGB32, A8>(),
                              OwnMask<RGB32, ARGB32, A5_2>(),
                              OwnMask<RGB32, ARGB32, ARGB32>(),
                              OwnMask<RGB32, ARGB32, A8>(VORB_TYPE_ARGB32),
                              OwnMask<RGB32, ARGB32, A5_2>(VORB_TYPE_ARGB32),
                              OwnMask<RGB32, ARGB32, ARGB32>(VORB_TYPE_ARGB32),
                              OwnMask<A8, ARGB32, A8>(),
                              OwnMask<A8, ARGB32, A5_2>(),
                              OwnMask<A8, ARGB32, ARGB32>(),
                              OwnMask<RGB565, ARGB32, A8>(),
                              OwnMask<RGB565, ARGB32, A5_2>(),
                              OwnMask<RGB565, ARGB32, ARGB32>(),
                              OwnMask<A5_2, ARGB32, A8>(),
                              OwnMask<A5_2, ARGB32, A5_2>(),
                              OwnMask<A5_2, ARGB32, ARGB32>(),
                              ConvertedMask<ARGB4444, ARGB32, ARGB4444>(),
                              ConvertedMask<RGB32, A8, RGB32>(),
                              ConvertedMask<ARGB32, A8, ARGB32>(),
                              ConvertedMask<RGB32, A8, A8>(),
                              ConvertedMask<ARGB32, A8, A8>(),
                              OwnMask<A8, A8, A8>(),
                              ConvertedMask<RGB565, A8, RGB565>()};

// Without a mask, the source masks itself: for every source in ARGB32 and A8 destinations, for sources
// with alpha in RGB565 and RGB32 ones; RGB555 destinations need a mask.
bool SourceMasksItself(unsigned dst, unsigned src)
{
    switch (dst)
    {
    // Answering true for a source does not promise a blit, since the triple still needs a row in
    // kMasked. An RGB32 source becomes its own mask on both destinations, but only A8 has a row
    // for RGB32 under RGB32; on ARGB32 the draw ends without output.
    case VORB_TYPE_ARGB32:
    case VORB_TYPE_A8:
        return true;
    case VORB_TYPE_RGB565:
    case VORB_TYPE_RGB32:
        // Both formats have a row here with themselves as the mask, so the default always leads to
        // an instance. Other sources get no default and need an explicit mask.
        return src == VORB_TYPE_ARGB32 || src == VORB_TYPE_ARGB4444;
    default:
        return false;
    }
}

struct ColourCell
{
    unsigned dst;
    unsigned src;
    ColourFn fn;
};

template <class S, class D> constexpr ColourCell Coloured()
{
    return {D::kType, S::kType, &Blits<S, D>::RotBlit_IntCol};
}

// As in kPlain, each pair occurs once and the source is named first. Sources here are A8, A5_2 and
// ARGB32; another source type finds no row and is not drawn.
const ColourCell kColour[] = {Coloured<A8, RGB565>(),   Coloured<A5_2, RGB565>(),   Coloured<A8, RGB555>(),
                              Coloured<A5_2, RGB555>(), Coloured<ARGB32, RGB555>(), Coloured<A8, RGB32>(),
                              Coloured<A5_2, RGB32>(),  Coloured<ARGB32, RGB32>(),  Coloured<A8, ARGB32>(),
                              Coloured<A5_2, ARGB32>(), Coloured<ARGB32, ARGB32>(), Coloured<A8, A8>()};

// The two-colour instances read every source byte by its class, so one instance serves A8 and A5_2 sources.
struct TwoColourCell
{
    unsigned dst;
    TwoColourFn fn;
};

// The cell leaves out S::kType, so the check on the source's type has to be made by FindTwoColour.
template <class S, class D> constexpr TwoColourCell TwoColoured()
{
    return {D::kType, &Blits<S, D>::RotBlit_Int2Col};
}

// One row per destination. An A8 source drawn onto RGB32 therefore runs the instance built for
// A5_2, and an A5_2 source onto RGB565 the one built for A8.
const TwoColourCell kTwoColour[] = {TwoColoured<A8, RGB565>(), TwoColoured<A8, RGB555>(),
                                    TwoColoured<A5_2, RGB32>(), TwoColoured<A5_2, ARGB32>(),
                                    TwoColoured<A8, A8>()};

// Linear search that returns the first match, or null. The array is taken by reference so that N
// is deduced and a table can grow without a separate count. The result points into a constant
// table, so it stays valid and nobody has to free it.
template <class Cell, size_t N> const Cell* Find(const Cell (&cells)[N], unsigned dst, unsigned src)
{
    for (const Cell& cell : cells)
    {
        if (cell.dst == dst && cell.src == src)
        {
            return &cell;
        }
    }
    return nullptr;
}
} // namespace

Vorb_RotBlitTable::PlainFn Vorb_RotBlitTable::FindPlain(unsigned dstType, unsigned srcType)
{
    const PlainCell* cell = Find(kPlain, dstType, srcType);
    return cell != nullptr ? cell->plain : nullptr;
}

// Searches the same rows as FindPlain, so a keyed result implies a plain one. Null means either
// that the pair has no row or that its row has no keyed form; a caller that must tell these apart
// has to ask FindPlain as well.
Vorb_RotBlitTable::KeyedFn Vorb_RotBlitTable::FindKeyed(unsigned dstType, unsigned srcType)
{
    const PlainCell* cell = Find(kPlain, dstType, srcType);
    return cell != nullptr ? cell->keyed : nullptr;
}

Vorb_RotBlitTable::MaskedFn Vorb_RotBlitTable::FindMasked(unsigned dstType, unsigned srcType,
                                                          unsigned maskType)
{
    // Matches on three codes, so the two-code Find above cannot serve; the shared lookup of
    // Vorb_BlitTable is used instead.
    const MaskedCell* cell = Vorb_BlitTable::FindCell(kMasked, dstType, srcType, maskType);
    return cell != nullptr ? cell->fn : nullptr;
}

Vorb_RotBlitTable::ColourFn Vorb_RotBlitTable::FindColour(unsigned dstType, unsigned srcType)
{
    const ColourCell* cell = Find(kColour, dstType, srcType);
    return cell != nullptr ? cell->fn : nullptr;
}

Vorb_RotBlitTable::TwoColourFn Vorb_RotBlitTable::FindTwoColour(unsigned dstType, unsigned srcType)
{
    // The rows hold no source type, so without this test an RGB32 source would be handed to an
    // instance that reads it as A8 or A5_2.
    if (srcType != VORB_TYPE_A8 && srcType != VORB_TYPE_A5_2)
    {
        return nullptr;
    }
    for (const TwoColourCell& cell : kTwoColour)
    {
        if (cell.dst == dstType)
        {
            return cell.fn;
        }
    }
    return nullptr;
}

// Returns the source pointer itself, not a copy, so the blit may receive one bitmap as both source
// and mask. Ownership does not change.
Vorb_Bitmap* Vorb_RotBlitTable::DefaultMask(unsigned dstType, Vorb_Bitmap* src)
{
    return src != nullptr && SourceMasksItself(dstType, src->GetType()) ? src : nullptr;
}

void Vorb_RotBlitTable::RotBlit(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w, unsigned h,
                                unsigned sx, unsigned sy, float dx, float dy, float angle, unsigned flags,
                                float scx, float scy, float px, float py, unsigned char alpha, unsigned key)
{
    if (src == nullptr)
    {
        return;
    }
    // Looked up first because a pair without a plain instance is refused altogether, whatever the
    // flags say.
    const PlainFn plain = FindPlain(dstType, src->GetType());
    if (plain == nullptr)
    {
        return;
    }
    const KeyedFn keyed = FindKeyed(dstType, src->GetType());
    // Bit 0 of flags asks for the key. If it is set but the pair has no keyed form, control falls
    // through to the plain call, which has no key parameter, so pixels of the key colour are drawn
    // like the rest. The flags are passed on unchanged either way.
    if ((flags & 1u) != 0 && keyed != nullptr)
    {
        keyed(src, dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py, alpha, key);
        return;
    }
    plain(src, dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py, alpha);
}

void Vorb_RotBlitTable::RotBlitAlpha(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_Bitmap* mask,
                                     unsigned w, unsigned h, unsigned sx, unsigned sy, float dx, float dy,
                                     float angle, unsigned flags, float scx, float scy, float px, float py,
                                     unsigned char alpha)
{
    if (src == nullptr)
    {
        return;
    }
    // An explicit mask always wins; the default is tried only when none was given. The source's
    // null test must come earlier, as its type is read again for the lookup below.
    if (mask == nullptr)
    {
        mask = DefaultMask(dstType, src);
    }
    // Reached when the source cannot mask itself, for example RGB32 onto RGB565. The draw is
    // dropped rather than turned into an unmasked one.
    if (mask == nullptr)
    {
        return;
    }
    // The mask's type takes part in the choice, so a supported pair can still be refused: ARGB4444
    // onto RGB565 is served only under an ARGB4444 mask.
    if (const MaskedFn fn = FindMasked(dstType, src->GetType(), mask->GetType()))
    {
        fn(src, mask, dst, w, h, sx, sy, dx, dy, angle, flags, scx, scy, px, py, alpha);
    }
}

void Vorb_RotBlitTable::RotBlitColor(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w,
                                     unsigned h, unsigned sx, unsigned sy, float dx, float dy,
                                     unsigned colour, float angle, unsigned flags, float scx, float scy,
                                     float px, float py, unsigned char alpha)
{
    // Folding the null source into a null function leaves a single test for both refusals and
    // keeps GetType from being called through a null pointer.
    const ColourFn fn = src != nullptr ? FindColour(dstType, src->GetType()) : nullptr;
    if (fn != nullptr)
    {
        fn(src, dst, w, h, sx, sy, dx, dy, colour, angle, flags, scx, scy, px, py, alpha);
    }
}

void Vorb_RotBlitTable::RotBlit2Color(unsigned dstType, Vorb_Bitmap* dst, Vorb_Bitmap* src, unsigned w,
                                      unsigned h, unsigned sx, unsigned sy, float dx, float dy,
                                      unsigned colour1, unsigned colour2, float angle, unsigned flags,
                                      float scx, float scy, float px, float py, unsigned char alpha)
{
    // Same pattern as RotBlitColor, with both colours handed on in the order given.
    const TwoColourFn fn = src != nullptr ? FindTwoColour(dstType, src->GetType()) : nullptr;
    if (fn != nullptr)
    {
        fn(src, dst, w, h, sx, sy, dx, dy, colour1, colour2, angle, flags, scx, scy, px, py, alpha);
    }
}
