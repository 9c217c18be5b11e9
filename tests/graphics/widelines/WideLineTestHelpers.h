#pragma once

// Direct calls into the wide-line set-ups of every drawable format, for the wide-line tests.

#include "../lines/LineTestHelpers.h"

#include "graphics/lines/Vorb_LineEntry.h"

#include <cstdint>

namespace widetest
{
using linetest::Canvas;
using linetest::SameIn;

typedef void (*WideFn)(Vorb_Bitmap*, const Vorb_Vector2&, const Vorb_Vector2&, uint32_t, float, float,
                       unsigned, void*);

template <class Access> using Draw = typename Vorb_LineEntryOf<Access>::Draw;

// A drawable format with its two set-ups, a line colour and a background that no line write produces.
struct Format
{
    const char* name;
    unsigned type;
    WideFn clipped;
    WideFn onEdge;
    uint32_t colour;
    uint32_t background;
};

template <class Access> Format Make(const char* name, unsigned type, uint32_t colour, uint32_t background)
{
    return Format{name,   type,      &Draw<Access>::WideLineClipped, &Draw<Access>::WideLineOnEdge,
                  colour, background};
}

inline const Format* Formats()
{
    static const Format formats[] = {
        Make<Vorb_PixelA1_Access>("A1", VORB_TYPE_A1, 1, 0),
        Make<Vorb_PixelA8_Access>("A8", VORB_TYPE_A8, 0xC8, 0x11),
        Make<Vorb_PixelARGB32_Access>("ARGB32", VORB_TYPE_ARGB32, 0xFF30C060, 0x7F112233),
        Make<Vorb_PixelARGB4444_Access>("ARGB4444", VORB_TYPE_ARGB4444, 0xF3C6, 0x7123),
        Make<Vorb_PixelRGB32_Access>("RGB32", VORB_TYPE_RGB32, 0x0030C060, 0xAA112233),
        Make<Vorb_PixelRGB555_Access>("RGB555", VORB_TYPE_RGB555, 0x1F3C, 0x8C63),
        Make<Vorb_PixelRGB565_Access>("RGB565", VORB_TYPE_RGB565, 0x3C6F, 0x18C3),
    };
    return formats;
}
const unsigned kFormatCount = 7;

inline void Wide(WideFn fn, Canvas& canvas, float x1, float y1, float x2, float y2, uint32_t colour, float w1,
                 float w2, unsigned flags, void* style = nullptr)
{
    const Vorb_Vector2 a = {x1, y1};
    const Vorb_Vector2 b = {x2, y2};
    fn(canvas.Get(), a, b, colour, w1, w2, flags, style);
}

// For every format and quality, draw(format, canvas, flags) on a whole 40x40 canvas and on one clipped to
// (11, 9)-(27, 29): inside the clip the pixels are the same, outside the clipped canvas is untouched.
template <class DrawFn> void ExpectClipRestricts(unsigned minChanged, DrawFn draw)
{
    const unsigned x1 = 11, y1 = 9, x2 = 27, y2 = 29;
    for (unsigned f = 0; f < kFormatCount; ++f)
    {
        const Format& format = Formats()[f];
        SCOPED_TRACE(format.name);
        for (unsigned quality : {0u, 0x10000u, 0x20000u})
        {
            SCOPED_TRACE(quality);
            Canvas whole(format.type, 40, 40, format.background);
            draw(format, whole, quality | 0x45000000u);
            Canvas cut(format.type, 40, 40, format.background);
            cut->SetCliprect(x1, y1, x2, y2);
            draw(format, cut, quality | 0x45000000u);
            if (format.type != VORB_TYPE_A1 || quality == 0)
            {
                EXPECT_GT(whole.CountChanged(format.background), minChanged);
            }
            EXPECT_TRUE(SameIn(whole, cut, x1, y1, x2, y2));
            EXPECT_TRUE(cut.UnchangedOutside(format.background, x1, y1, x2, y2));
            EXPECT_TRUE(cut.GuardsIntact());
        }
    }
}
} // namespace widetest
