#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_BlitWalk.h"
#include "graphics/core/Vorb_SourceReaders.h"

#include <cstddef>

// The unscaled blits of a pixel format as data: rows of (source type, mask type) and the operation that
// draws them. A row with kAnyMask takes every mask, also none; one with kWeightMask every mask that
// Vorb_WithMaskReader reads; a call that no row matches draws nothing.
namespace Vorb_BlitTable
{
// One call after clipping.
struct Call
{
    Vorb_Bitmap* dst;
    Vorb_Bitmap* src;
    Vorb_Bitmap* mask;
    Vorb_BlitRect r;
    unsigned flags;
    unsigned char alpha;
    unsigned key;
};

typedef void (*Op)(const Call&);

struct Row
{
    unsigned src;
    unsigned mask;
    Op op;
};

const unsigned kAnyMask = 0xFFFFFFFFu;
const unsigned kWeightMask = 0xFFFFFFFEu;
// The mask type of a call without a mask.
const unsigned kNoMask = 0;

inline bool IsWeightMask(unsigned type)
{
    return Vorb_WithMaskReader(type, [](auto) {});
}

template <size_t N> Op Find(const Row (&rows)[N], unsigned src, unsigned mask)
{
    for (const Row& row : rows)
    {
        const bool masks =
            row.mask == kAnyMask || row.mask == mask || (row.mask == kWeightMask && IsWeightMask(mask));
        if (row.src == src && masks)
        {
            return row.op;
        }
    }
    return nullptr;
}

// The cell of (dst, src, mask) in a list of cells that carry those three type codes; null when none.
template <class Cell, size_t N>
const Cell* FindCell(const Cell (&cells)[N], unsigned dst, unsigned src, unsigned mask)
{
    for (const Cell& cell : cells)
    {
        if (cell.dst == dst && cell.src == src && cell.mask == mask)
        {
            return &cell;
        }
    }
    return nullptr;
}

// Draws the call by the row of its source and mask types.
template <size_t N> void Run(const Row (&rows)[N], const Call& call)
{
    const unsigned mask = call.mask != nullptr ? call.mask->GetType() : kNoMask;
    if (const Op op = Find(rows, call.src->GetType(), mask))
    {
        op(call);
    }
}

// Clips the rectangle, then draws the call by its row.
template <size_t N>
void ClipAndRun(const Row (&rows)[N], Vorb_Bitmap* dst, Vorb_Bitmap* src, Vorb_Bitmap* mask, Vorb_BlitRect r,
                unsigned flags, unsigned char alpha, unsigned key)
{
    if (Vorb_BlitWalk::Clip(dst, src, flags, r))
    {
        Run(rows, {dst, src, mask, r, flags, alpha, key});
    }
}
} // namespace Vorb_BlitTable
