#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_BlitWalk.h"

#include <cstddef>

// The unscaled blits of a pixel format as data: rows of (source type, mask type) and the operation that
// draws them. A row with kAnyMask takes every mask, also none; a call that no row matches draws nothing.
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
// The mask type of a call without a mask.
const unsigned kNoMask = 0;

template <size_t N> Op Find(const Row (&rows)[N], unsigned src, unsigned mask)
{
    for (const Row& row : rows)
    {
        if (row.src == src && (row.mask == kAnyMask || row.mask == mask))
        {
            return row.op;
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
} // namespace Vorb_BlitTable
