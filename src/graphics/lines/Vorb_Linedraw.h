/*
 * Draws lines and round dots into one destination format, steered by flag bits. DrawLine
 * normalises the widths, prepares a pattern if asked, cuts the line at the bitmap unless the
 * caller vouches for it, then takes the thin or the wide path and adds round caps through DrawDot.
 * Both paths pick a span renderer by direction and quality; ThinLineInner walks thin lines,
 * WideLineInner wide ones. Dots bypass the renderers and write through Vorb_LinePixel. Clip region
 * and overflow margin are held by Vorb_Clipper, so they are set before the clip call that uses
 * them.
 */
#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Clipper.h"
#include "graphics/core/Vorb_LookupTables.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/core/Vorb_Vector2.h"
#include "graphics/lines/Vorb_LinePixel.h"
#include "graphics/lines/Vorb_Pattern.h"
#include "graphics/lines/Vorb_SpanRender.h"
#include "graphics/widelines/Vorb_WideLineOctant.h"
#include "graphics/widelines/Vorb_WideLineSetUp.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>

// Flag bits of lines and dots.
enum Vorb_LineFlags : unsigned
{
    // NormaliseWidths clears both cap bits when the wider end is under 3 pixels.
    VORB_LINE_CAP_START = 0x1u,
    VORB_LINE_CAP_END = 0x2u,
    VORB_LINE_AA = 0x10000u,
    // When both quality bits are set, HQ wins over AA in the choice of renderer.
    VORB_LINE_HQ = 0x20000u,
    VORB_LINE_QUALITY_MASK = 0xF0000u,
    // DrawLine skips Vorb_Clipper for such a line; a thin one is then bounded by the bitmap, not
    // by the clip rectangle.
    VORB_LINE_CLIPPED = 0x100000u,
    VORB_LINE_NARROW = 0x1000000u,
    // Three bits, one of them VORB_LINE_NARROW, so that bit is set on every wide line DrawLine has
    // sent through the clipper.
    VORB_LINE_ENTRY_CLIPPED = 0x45000000u,
    VORB_LINE_PATTERN = 0x8000000u,
    // SetUpPattern acts on this bit and the next, and DrawLine calls it only when
    // VORB_LINE_PATTERN is set too.
    VORB_LINE_PATTERN_ADVANCE = 0x10000000u,
    VORB_LINE_PATTERN_STRETCH = 0x20000000u
};

// 32-bit signed sums and products that wrap instead of overflowing; the dot's second differences rely on
// wrapping cancelling out.
inline int32_t Vorb_WrapAdd(int32_t a, int32_t b)
{
    // Unsigned arithmetic is modulo 2^32, so INT32_MAX + 1 gives INT32_MIN here, where a signed
    // sum would be undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Vorb_WrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The walks of one line octant: Style is the style value, Renderer a span renderer. The wide-line walker
// and rasterisers come from Vorb_WideLineOctant.
template <class Style, class Renderer> struct Vorb_Linedraw_Octant : Vorb_WideLineOctant<Style, Renderer>
{
    // One-pixel line from major a, minor b (16.16) over the major length d with slope s; bounds in the
    // renderers' order. A clip code with any of the bits 1 to 3 walks in clipped mode.
    static void ThinLineInner(Vorb_Bitmap* bitmap, int32_t a, int32_t b, int32_t s, int32_t d,
                              const Style& style, unsigned flags, int32_t maxMajor, int32_t maxMinor,
                              int32_t minMajor, int32_t minMinor, unsigned clipCode)
    {
        // The column or row whose centre is nearest to the start, a half rounding down.
        const int32_t j0 = static_cast<int32_t>((static_cast<int64_t>(a) + 32767) & ~int64_t(65535));
        // Moves the minor coordinate from the true start to the centre of column j0. Dropping 8
        // bits from each factor keeps the product in 32 bits: the distance is at most 32768, so
        // for slopes up to one it is at most 128 * 256. Start 2.6 and slope 0.5 give 102 * 128 =
        // 13056, about 0.2 pixels.
        int32_t m = Vorb_WrapAdd(b, ((j0 - a) >> 8) * (s >> 8));
        if ((flags & VORB_LINE_AA) == 0)
        {
            // Half a pixel turns a later truncation into rounding to the nearest: 7.6 becomes 8.1
            // and lands on 8.
            m = Vorb_WrapAdd(m, 32768);
        }
        if ((flags & VORB_LINE_HQ) != 0)
        {
            // 95027 is about 1.45 in 16.16, so the minor position starts that far before the
            // line's centre. If this falls below the lower bound, the bounds-checking walk is
            // forced even for a clip code of 0.
            m = Vorb_WrapAdd(m, -95027);
            if (m < minMinor)
            {
                clipCode |= 4;
            }
        }
        // Summed in 64 bits because start plus length can pass the 32-bit range; the loop counters
        // are 64-bit for the same reason.
        const int64_t e = static_cast<int64_t>(a) + d;
        if ((clipCode & 14) != 0)
        {
            // The clipped walk runs up to half a pixel past the end, the other stops at the end
            // itself. With the bound further out, an end at 5.6 lets this walk reach 6 (limit
            // 6.1), while the unclipped one stops at 5.
            const int64_t limit = e + 32768 < maxMajor ? e + 32768 : maxMajor;
            for (int64_t j = j0; j <= limit; j += 65536)
            {
                // Columns below minMajor are not skipped by the loop; the renderer receives the
                // bounds for that.
                Renderer::RenderCrossSection(bitmap, static_cast<int>(j >> 16), m, style, maxMajor, maxMinor,
                                             minMajor, minMinor);
                m = Vorb_WrapAdd(m, s);
            }
        }
        else
        {
            // maxMajor still caps this walk, but nothing here checks the minor axis, so the clip
            // code may lack bits 1 to 3 only when the whole footprint fits.
            const int64_t limit = e < maxMajor ? e : maxMajor;
            for (int64_t j = j0; j <= limit; j += 65536)
            {
                Renderer::RenderCrossSection(bitmap, static_cast<int>(j >> 16), m, style);
                m = Vorb_WrapAdd(m, s);
            }
        }
    }
};

// The line entry, thin lines and round dots of one destination format: pixel value type, pixel address
// type, pixel access type and whether the format has alpha.
template <class Pixel, class Addr, class Access, bool HasAlpha> class Vorb_Linedraw
{
public:
    typedef Vorb_LinePixel<Access> Px;
    // V renderers serve lines that run mainly along x, H renderers the rest. These typedefs are
    // for thin lines, whose style is the colour as uint32_t; wide lines name their renderers with
    // Pixel or a pattern record pointer as style.
    typedef Vorb_VSpanRender<Pixel, Addr, uint32_t, Access> VPlain;
    typedef Vorb_HSpanRender<Pixel, Addr, uint32_t, Access> HPlain;
    typedef Vorb_VSpanRender_AA<Pixel, Addr, uint32_t, Access> VAA;
    typedef Vorb_HSpanRender_AA<Pixel, Addr, uint32_t, Access> HAA;
    typedef Vorb_VSpanRender_HQAA<Pixel, Addr, uint32_t, Access> VHQ;
    typedef Vorb_HSpanRender_HQAA<Pixel, Addr, uint32_t, Access> HHQ;

    // A line from p1 to p2 of widths width1 and width2 (the second belongs to p2).
    static void DrawLine(Vorb_Bitmap* bitmap, const Vorb_Vector2& p1, const Vorb_Vector2& p2, uint32_t colour,
                         unsigned flags, float width1, float width2)
    {
        // The width comparisons below need finite numbers. The end points are not tested here; for
        // thin lines ThinLineClipped has its own range check.
        if (!std::isfinite(width1) || !std::isfinite(width2) || bitmap->GetMemory() == nullptr)
        {
            return;
        }
        float m = 0.0f;
        const bool thin = NormaliseWidths(flags, width1, width2, m);

        // Stays zeroed for a line without a pattern; its address is passed on all the same, but
        // WideLineSetUp uses it only for patterned lines.
        Vorb_Line_patternStyle record = {};
        // Runs before any clipping, so that length and start are those of the caller's line. It
        // may therefore advance the stored offset even if the clipper then finds the line
        // invisible. On failure neither the body nor the caps are drawn.
        if ((flags & VORB_LINE_PATTERN) != 0 && !SetUpPattern(bitmap, p1, p2, flags, record))
        {
            return;
        }

        if ((flags & VORB_LINE_CLIPPED) != 0)
        {
            if (thin)
            {
                // The caller vouches for the line, but a footprint reaching the border is still tested
                // pixel by pixel against the bitmap.
                const float maxX = static_cast<float>(bitmap->GetWidth()) - 1.0f;
                const float maxY = static_cast<float>(bitmap->GetHeight()) - 1.0f;
                // In a bitmap 100 pixels wide an anti-aliased line has a margin of 3, so ends
                // between x = 3 and x = 96 count as clear of the side borders.
                const float margin = OverflowMargin(flags);
                const bool nearBorder =
                    std::fmin(p1.x, p2.x) - margin < 0.0f || std::fmin(p1.y, p2.y) - margin < 0.0f ||
                    std::fmax(p1.x, p2.x) + margin > maxX || std::fmax(p1.y, p2.y) + margin > maxY;
                ThinLineClipped(bitmap, p1, p2, colour, flags, maxX, maxY, 0.0f, 0.0f,
                                nearBorder ? unsigned(Vorb_Clipper::CLIP_OVERFLOW) : 0u);
                // Returning before the caps loses nothing: a thin line is at most one pixel wide,
                // and NormaliseWidths has cleared its cap bits.
                return;
            }
            WideLineClipped(bitmap, p1, p2, colour, width1, width2, flags, &record);
        }
        else
        {
            // The line is cut at the bitmap and its pixels at the clip: a line cut at the clip would start
            // its walk elsewhere and weigh its soft pixels otherwise than a line drawn whole.
            const Vorb_Cliprect& clip = bitmap->GetCliprect();
            float x1 = 0.0f;
            float y1 = 0.0f;
            float x2 = static_cast<float>(bitmap->GetWidth()) - 1.0f;
            float y2 = static_cast<float>(bitmap->GetHeight()) - 1.0f;
            const bool wholeBitmap = clip.x1 == 0 && clip.y1 == 0 && static_cast<float>(clip.x2) == x2 &&
                                     static_cast<float>(clip.y2) == y2;
            if (!thin)
            {
                // 0.708 is just above half the square root of 2, so e covers the reach of a square
                // line end turned by 45 degrees. The region grows by it because a line whose
                // centre is outside can still show: with m = 10, e is 8, and a bitmap 100 wide
                // gets a region from -8 to 106.
                const float e = std::ceil(0.708f * m);
                x1 -= e;
                y1 -= e;
                x2 += e - 1.0f;
                y2 += e - 1.0f;
            }
            // The clip calls take no region as an argument, so it has to be set before either of
            // them.
            Vorb_Clipper::InitRegionV(x1, y1, x2, y2, 0.0001f);
            // Clipping works on copies, since the caps need the original p1 and p2.
            Vorb_Vector2 c1 = p1;
            Vorb_Vector2 c2 = p2;
            unsigned code;
            // A thin line's widths play no part, so it always clips with the overflow margin that keeps its
            // unclipped walk inside the bitmap.
            if (width1 != width2 && !thin)
            {
                // t0 and t1 give the kept part as fractions of the line, from which the widths at
                // the cut ends follow.
                float t0 = 0.0f;
                float t1 = 1.0f;
                code = Vorb_Clipper::ClipLinePara(c1, c2, t0, t1);
                if ((code & Vorb_Clipper::CLIP_CUT) != 0)
                {
                    // Both widths must be interpolated from the uncut pair, so width2 is saved
                    // before it changes. Widths 2 and 10 with t0 = 0.25 and t1 = 0.5 become 4 and
                    // 6.
                    const float oldWidth2 = width2;
                    if (t1 < 1.0f)
                    {
                        width2 = width1 + t1 * (width2 - width1);
                    }
                    if (t0 > 0.0f)
                    {
                        width1 = width1 + t0 * (oldWidth2 - width1);
                    }
                }
            }
            else
            {
                const float margin = OverflowMargin(flags);
                // The float comparisons are exact because margin is one of the literals from
                // OverflowMargin. Margin and grow pair up as 5 and 4 for high quality, 3 and 2 for
                // anti-aliased and 1 and 1 for plain lines.
                const float grow = margin == 5.0f ? 4.0f : (margin == 3.0f ? 2.0f : 1.0f);
                Vorb_Clipper::SetOverFlowMargin(margin);
                code = Vorb_Clipper::ClipLine(c1, c2, true, -grow, -grow, grow, grow);
            }
            if ((code & Vorb_Clipper::CLIP_VISIBLE) == 0)
            {
                return;
            }
            if (thin)
            {
                // The line was cut at the bitmap, but its pixels must stay inside the clip
                // rectangle. When that is not the whole bitmap, CLIP_CUT is added so that even a
                // line lying fully inside the bitmap is tested pixel by pixel.
                ThinLineClipped(bitmap, c1, c2, colour, flags, static_cast<float>(clip.x2),
                                static_cast<float>(clip.y2), static_cast<float>(clip.x1),
                                static_cast<float>(clip.y1),
                                wholeBitmap ? code : code | unsigned(Vorb_Clipper::CLIP_CUT));
                return;
            }
            WideLineOnEdge(bitmap, c1, c2, colour, width1, width2, flags | VORB_LINE_ENTRY_CLIPPED, &record);
        }

        // Round caps stand at the ends as the caller gave them.
        if ((flags & VORB_LINE_CAP_START) != 0)
        {
            // DrawDot reads nothing but the quality bits, so the line's other flags are masked
            // off.
            DrawDot(bitmap, p1.x, p1.y, 0.5f * width1, colour, flags & VORB_LINE_QUALITY_MASK);
        }
        if ((flags & VORB_LINE_CAP_END) != 0)
        {
            DrawDot(bitmap, p2.x, p2.y, 0.5f * width2, colour, flags & VORB_LINE_QUALITY_MASK);
        }
    }

    // Without anti-aliasing, widths become x.5; m is the larger. Lines whose wider end is under 3 pixels get
    // 0x1000000 and lose their caps. True when the line takes the thin path.
    static bool NormaliseWidths(unsigned& flags, float& width1, float& width2, float& m)
    {
        if ((flags & VORB_LINE_AA) == 0)
        {
            // Only the AA bit spares the widths from rounding. Without it a width up to 1.5
            // becomes 0.5 or less, which ends on the thin path if the other end is as narrow and
            // no pattern is set.
            width1 = RoundWidth(width1);
            width2 = RoundWidth(width2);
        }
        m = width2 > width1 ? width2 : width1;
        if (m < 1.0f)
        {
            // Both ends become one pixel, so a hairline neither tapers nor vanishes.
            width1 = width2 = m = 1.0f;
            flags = (flags & ~(VORB_LINE_CAP_START | VORB_LINE_CAP_END)) | VORB_LINE_NARROW;
        }
        else if (m < 3.0f)
        {
            // The limit applies to the rounded widths: without anti-aliasing 3.5 has become 2.5
            // and loses its caps, while 3.6 has become 3.5 and keeps them.
            flags = (flags & ~(VORB_LINE_CAP_START | VORB_LINE_CAP_END)) | VORB_LINE_NARROW;
        }
        // A one-pixel line with a pattern takes the wide path, because ThinLineClipped accepts
        // only a colour.
        return m <= 1.0f && (flags & VORB_LINE_PATTERN) == 0;
    }

    // The body of a wide line whose caller vouches that its whole footprint lies inside the clip
    // rectangle (0x100000). Should the promise be wrong, nothing is written outside the bitmap.
    static void WideLineClipped(Vorb_Bitmap* bitmap, const Vorb_Vector2& p1, const Vorb_Vector2& p2,
                                uint32_t colour, float width1, float width2, unsigned flags, void* style)
    {
        // The first argument, onEdge, makes WideWalk choose between the ordinary rasterisers
        // (false) and the clipping ones (true).
        WideLineSetUp(false, bitmap, p1, p2, colour, width1, width2, flags, style);
    }

    // The body of a wide line that the line entry clipped: every pixel is cut at the clip rectangle.
    static void WideLineOnEdge(Vorb_Bitmap* bitmap, const Vorb_Vector2& p1, const Vorb_Vector2& p2,
                               uint32_t colour, float width1, float width2, unsigned flags, void* style)
    {
        WideLineSetUp(true, bitmap, p1, p2, colour, width1, width2, flags, style);
    }

    // A one-pixel line between p1 and p2, plain, anti-aliased (0x10000) or high quality (0x20000). The
    // bounds are inclusive pixel indices; a clip code with any of the bits 1 to 3 tests every pixel.
    static void ThinLineClipped(Vorb_Bitmap* bitmap, const Vorb_Vector2& p1, const Vorb_Vector2& p2,
                                uint32_t colour, unsigned flags, float maxX, float maxY, float minX,
                                float minY, unsigned clipCode)
    {
        // One-bit pixels ignore weighted writes, so a soft line in that format is refused before
        // the walk.
        if (!Px::kWeighted && (flags & (VORB_LINE_AA | VORB_LINE_HQ)) != 0)
        {
            return;
        }
        // Ends beyond the 16.16 range cannot be walked.
        if (!InFixedRange(p1.x) || !InFixedRange(p1.y) || !InFixedRange(p2.x) || !InFixedRange(p2.y))
        {
            // NaN coordinates end here too, since the comparisons in InFixedRange fail for them.
            return;
        }
        float dx = p2.x - p1.x;
        float dy = p2.y - p1.y;
        // The test is strict, so an exact diagonal counts as y-major.
        const bool xMajor = std::fabs(dx) > std::fabs(dy);
        const Vorb_Vector2* start = &p1;
        float majorDelta = xMajor ? dx : dy;
        float minorDelta = xMajor ? dy : dx;
        if (majorDelta < 0.0f)
        {
            // The walk only runs towards growing major coordinates, so a line pointing the other
            // way starts at p2. Negating both deltas keeps the slope: (10, 2) to (2, 6) becomes
            // start (2, 6), length 8 and slope -4 / 8 = -0.5.
            start = &p2;
            majorDelta = -majorDelta;
            minorDelta = -minorDelta;
        }
        const int32_t a = Vorb_SaturateInt((xMajor ? start->x : start->y) * 65536.0f);
        const int32_t b = Vorb_SaturateInt((xMajor ? start->y : start->x) * 65536.0f);
        const int32_t d = Vorb_SaturateInt(majorDelta * 65536.0f);
        // The larger delta divides, so the slope stays between -1 and 1. A line of 0.001 pixels or
        // less is treated as a point with slope 0, which also avoids dividing by zero.
        const int32_t s = majorDelta > 0.001f ? Vorb_SaturateInt(minorDelta / majorDelta * 65536.0f) : 0;
        const int32_t bx2 = Vorb_SaturateInt(maxX * 65536.0f);
        const int32_t by2 = Vorb_SaturateInt(maxY * 65536.0f);
        const int32_t bx1 = Vorb_SaturateInt(minX * 65536.0f);
        const int32_t by1 = Vorb_SaturateInt(minY * 65536.0f);
        const uint32_t c = Px::DeviceColour(colour);
        if (xMajor)
        {
            Walk<VPlain, VAA, VHQ>(bitmap, a, b, s, d, c, flags, bx2, by2, bx1, by1, clipCode);
        }
        else
        {
            // The bounds are expected in major, minor order, so x and y change places here.
            Walk<HPlain, HAA, HHQ>(bitmap, a, b, s, d, c, flags, by2, bx2, by1, bx1, clipCode);
        }
    }

    // A filled round dot of radius r around (x, y), measured from the pixels' integer coordinates: plain,
    // anti-aliased (0x10000) or, from radius 6, high quality (0x20000).
    static void DrawDot(Vorb_Bitmap* bitmap, float x, float y, float r, uint32_t colour, unsigned flags)
    {
        // Dots also come in directly through Vorb_LineEntry, so the checks of DrawLine cannot be
        // relied on.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r) || bitmap->GetMemory() == nullptr)
        {
            return;
        }
        const Vorb_Cliprect& clip = bitmap->GetCliprect();
        // Signed copies, because the dot's left and top edges, compared with these, can be
        // negative.
        const int32_t x1 = static_cast<int32_t>(clip.x1);
        const int32_t y1 = static_cast<int32_t>(clip.y1);
        const int32_t x2 = static_cast<int32_t>(clip.x2);
        const int32_t y2 = static_cast<int32_t>(clip.y2);
        const uint32_t c = Px::DeviceColour(colour);
        // TinyDot is not given the radius, so all values up to 1, zero and negative ones included,
        // draw the same dot.
        if (r <= 1.0f)
        {
            TinyDot(bitmap, x, y, c, flags, x1, y1, x2, y2);
        }
        else
        {
            LargeDot(bitmap, x, y, r, c, flags, x1, y1, x2, y2);
        }
    }

private:
    // x.5 widths without anti-aliasing: the nearest whole number, a half rounding down, minus one half.
    static float RoundWidth(float w)
    {
        const float shifted = w - 0.5f;
        // From 2^23 = 8388608 on a float has no fraction left for ceil to remove. A width of 3.0
        // gives ceil(2.5) - 0.5 = 2.5, and 3.5 gives ceil(3.0) - 0.5 = 2.5 as well.
        return (std::fabs(shifted) < 8388608.0f ? std::ceil(shifted) : shifted) - 0.5f;
    }

    // Pixels that must lie between a line and the border before its walk may go untested; soft
    // lines need more.
    static float OverflowMargin(unsigned flags)
    {
        if ((flags & VORB_LINE_HQ) != 0)
        {
            return 5.0f;
        }
        return (flags & VORB_LINE_AA) != 0 ? 3.0f : 1.0f;
    }

    // 16.16 in 32 bits spans -32768 to just under 32768; the limits leave about a pixel at either
    // end for the half-pixel shifts of the walk.
    static bool InFixedRange(float v) { return v > -32767.0f && v < 32767.0f; }

    // Fills the pattern record; false when the line cannot be drawn in the pattern style.
    static bool SetUpPattern(Vorb_Bitmap* bitmap, const Vorb_Vector2& p1, const Vorb_Vector2& p2,
                             unsigned flags, Vorb_Line_patternStyle& record)
    {
        // StateOf reaches the render state through the screen, so it must exist.
        if (bitmap->GetScreen() == nullptr)
        {
            return false;
        }
        Vorb_Pattern* pattern =
            static_cast<Vorb_Pattern*>(bitmap->GetState(Vorb_RenderState::RS_LINE_PATTERN)->m_p);
        float s = bitmap->GetState(Vorb_RenderState::RS_PATTERN_STEP)->m_f;
        const float o = bitmap->GetState(Vorb_RenderState::RS_PATTERN_OFFSET)->m_f;
        // Tested before the render state is written, so a line refused here leaves the stored
        // offset alone.
        if (pattern == nullptr || !std::isfinite(s) || !std::isfinite(o))
        {
            return false;
        }
        Vorb_RenderState& state = StateOf(bitmap);
        if ((flags & (VORB_LINE_PATTERN_ADVANCE | VORB_LINE_PATTERN_STRETCH)) != 0)
        {
            const float dx = p2.x - p1.x;
            const float dy = p2.y - p1.y;
            const float length = std::sqrt(dy * dy + dx * dx);
            // A line of zero length keeps the plain step and offset, which also avoids dividing by
            // the length.
            if (length > 0.0f)
            {
                if ((flags & VORB_LINE_PATTERN_STRETCH) != 0)
                {
                    const float scale = bitmap->GetState(Vorb_RenderState::RS_PATTERN_SCALE_VALUE)->m_f;
                    if ((flags & VORB_LINE_PATTERN_ADVANCE) != 0)
                    {
                        // Uses the step before it is rescaled below, since a stretched line covers
                        // s * scale of the pattern whatever its length. The new offset is for
                        // later lines; o still holds the old one for this line.
                        const float advanced = s * scale + o;
                        state.Set(Vorb_RenderState::RS_PATTERN_OFFSET, advanced);
                    }
                    if (length != scale)
                    {
                        // With s = 0.5, a scale of 100 and a length of 200 the step becomes 0.25,
                        // so the line still covers 50 units of the pattern.
                        s = s * (scale / length);
                    }
                }
                else
                {
                    // Lets the next line go on where this one ends: offset 3, step 0.5 and length
                    // 20 store 13.
                    const float advanced = length * s + o;
                    state.Set(Vorb_RenderState::RS_PATTERN_OFFSET, advanced);
                }
            }
        }
        // Rescaling by a very small length can make the step infinite, so it is tested again
        // before the conversion.
        if (!std::isfinite(s))
        {
            return false;
        }
        record.pattern = pattern;
        record.colours = pattern->GetColours();
        record.currentTable = nullptr;
        record.position = 0;
        record.acrossStep = 0;
        record.step = Vorb_SaturateInt(s * 65536.0f);
        record.offset = Vorb_PatternPhase(o);
        record.reverse = 0;
        // A borrowed pointer to the caller's vector: the record must not outlive it.
        record.start = &p1;
        return true;
    }

    // Wide lines: the line in octant form, handed to the walker of the chosen style and renderer.
    static void WideLineSetUp(bool onEdge, Vorb_Bitmap* bitmap, const Vorb_Vector2& p1,
                              const Vorb_Vector2& p2, uint32_t colour, float width1, float width2,
                              unsigned flags, void* style)
    {
        // style is untyped and must point to a Vorb_Line_patternStyle whenever VORB_LINE_PATTERN
        // is set.
        const bool patterned = (flags & VORB_LINE_PATTERN) != 0;
        const bool soft = (flags & (VORB_LINE_AA | VORB_LINE_HQ)) != 0;
        if (bitmap == nullptr || bitmap->GetMemory() == nullptr || (patterned && style == nullptr) ||
            (onEdge && soft && !Px::kWeighted))
        {
            return;
        }
        Vorb_WideLineSetUp line;
        const bool drawn = Vorb_SetUpWideLine(onEdge, bitmap, p1, p2, width1, width2, flags, line);
        Vorb_Line_patternStyle* const pattern = static_cast<Vorb_Line_patternStyle*>(style);
        if (patterned && line.turned)
        {
            // This method sets the mark but does not clear it, so the record has to arrive with
            // reverse at 0, as SetUpPattern leaves it.
            pattern->reverse = 1;
        }
        if (!drawn)
        {
            return;
        }
        if (patterned)
        {
            // From here on the style type carries the choice: a record pointer stands for a
            // pattern, a Pixel value for a plain colour.
            WideByRenderer<Vorb_Line_patternStyle*>(line, flags, onEdge, bitmap, pattern);
        }
        else
        {
            WideByRenderer<Pixel>(line, flags, onEdge, bitmap, static_cast<Pixel>(Px::DeviceColour(colour)));
        }
    }

    // Bundles the arguments so that the six WideWalk calls differ only in their renderer type.
    struct WideArgs
    {
        Vorb_Bitmap* bitmap;
        Vorb_WideLineSetUp* line;
        unsigned flags;
        bool onEdge;
    };

    template <class Style>
    static void WideByRenderer(Vorb_WideLineSetUp& line, unsigned flags, bool onEdge, Vorb_Bitmap* bitmap,
                               const Style& style)
    {
        const WideArgs args = {bitmap, &line, flags, onEdge};
        const bool xMajor = line.xMajor;
        // HQ is tested first, so it decides when both quality bits are set.
        if ((flags & VORB_LINE_HQ) != 0)
        {
            xMajor ? WideWalk<Style, Vorb_VSpanRender_HQAA<Pixel, Addr, Style, Access>>(args, style)
                   : WideWalk<Style, Vorb_HSpanRender_HQAA<Pixel, Addr, Style, Access>>(args, style);
        }
        else if ((flags & VORB_LINE_AA) != 0)
        {
            xMajor ? WideWalk<Style, Vorb_VSpanRender_AA<Pixel, Addr, Style, Access>>(args, style)
                   : WideWalk<Style, Vorb_HSpanRender_AA<Pixel, Addr, Style, Access>>(args, style);
        }
        else
        {
            xMajor ? WideWalk<Style, Vorb_VSpanRender<Pixel, Addr, Style, Access>>(args, style)
                   : WideWalk<Style, Vorb_HSpanRender<Pixel, Addr, Style, Access>>(args, style);
        }
    }

    template <class Style, class Renderer> static void WideWalk(const WideArgs& args, const Style& style)
    {
        typedef Vorb_Linedraw_Octant<Style, Renderer> Octant;
        typename Octant::Rasteriser rasteriser;
        // Style is either Pixel or a pointer to a pattern record, so this tells pattern from
        // colour. It is an ordinary if, so all five rasterisers must compile for both kinds of
        // style.
        if (std::is_pointer<Style>::value)
        {
            rasteriser = args.onEdge ? &Octant::rasterPatternClip : &Octant::rasterPatternV;
        }
        else if (args.onEdge)
        {
            rasteriser = &Octant::rasterShortClip;
        }
        else
        {
            // The short and long variants are told apart only for colour lines that are not on the
            // edge.
            rasteriser = args.line->shortLine ? &Octant::rasterShort : &Octant::rasterLongV;
        }
        Octant::WideLineInner(args.bitmap, args.line->octant, args.line->slope, style, args.line->width,
                              args.line->widthRatio, args.flags, rasteriser);
    }

    static Vorb_RenderState& StateOf(Vorb_Bitmap* bitmap) { return bitmap->GetScreen()->GetRenderState(); }

    template <class Plain, class AA, class HQ>
    static void Walk(Vorb_Bitmap* bitmap, int32_t a, int32_t b, int32_t s, int32_t d, const uint32_t& colour,
                     unsigned flags, int32_t maxMajor, int32_t maxMinor, int32_t minMajor, int32_t minMinor,
                     unsigned clipCode)
    {
        // Keeps the same precedence as WideByRenderer, HQ before AA.
        if ((flags & VORB_LINE_HQ) != 0)
        {
            Vorb_Linedraw_Octant<uint32_t, HQ>::ThinLineInner(bitmap, a, b, s, d, colour, flags, maxMajor,
                                                              maxMinor, minMajor, minMinor, clipCode);
        }
        else if ((flags & VORB_LINE_AA) != 0)
        {
            Vorb_Linedraw_Octant<uint32_t, AA>::ThinLineInner(bitmap, a, b, s, d, colour, flags, maxMajor,
                                                              maxMinor, minMajor, minMinor, clipCode);
        }
        else
        {
            Vorb_Linedraw_Octant<uint32_t, Plain>::ThinLineInner(bitmap, a, b, s, d, colour, flags, maxMajor,
                                                                 maxMinor, minMajor, minMinor, clipCode);
        }
    }

    // Radius up to one pixel: the pixel under the truncated centre and, anti-aliased, up to three
    // neighbours weighted through the gamma ramp.
    static void TinyDot(Vorb_Bitmap* bitmap, float x, float y, uint32_t c, unsigned flags, int32_t x1,
                        int32_t y1, int32_t x2, int32_t y2)
    {
        const int32_t px = Vorb_SaturateInt(x);
        const int32_t py = Vorb_SaturateInt(y);
        // The neighbours lie only to the right and below, so once the centre is inside, x2 and y2
        // are the only bounds left to test.
        if (px < x1 || px > x2 || py < y1 || py > y2)
        {
            return;
        }
        // Only the AA bit softens a tiny dot; with HQ alone it stays one plain pixel.
        if ((flags & VORB_LINE_AA) == 0)
        {
            Px::Plain(Px::At(bitmap, px, py), c);
            return;
        }
        // The upper 8 bits of the fraction: x = 10.25 gives fx = 64.
        const unsigned fx = static_cast<unsigned>(Vorb_SaturateInt(x * 65536.0f) >> 8) & 255u;
        const unsigned fy = static_cast<unsigned>(Vorb_SaturateInt(y * 65536.0f) >> 8) & 255u;
        const unsigned char* gamma = g_Vorb_ubGammaRamp;
        if (fx == 0 && fy == 0)
        {
            Px::Opaque(Px::At(bitmap, px, py), c);
        }
        else if (fy == 0)
        {
            Px::Weighted(Px::At(bitmap, px, py), c, gamma[255 - fx]);
            if (px + 1 <= x2)
            {
                Px::Weighted(Px::At(bitmap, px + 1, py), c, gamma[fx]);
            }
        }
        else if (fx == 0)
        {
            Px::Weighted(Px::At(bitmap, px, py), c, gamma[255 - fy]);
            if (py + 1 <= y2)
            {
                Px::Weighted(Px::At(bitmap, px, py + 1), c, gamma[fy]);
            }
        }
        else
        {
            // Each weight is the product of the two axis shares. With fx = 64 and fy = 128 this
            // pixel gets 191 * 127 >> 8 = 94, the right one 31, the diagonal one 32 and the lower
            // one 95, each then looked up in the ramp.
            Px::Weighted(Px::At(bitmap, px, py), c, gamma[((255 - fx) * (255 - fy)) >> 8]);
            if (px + 1 > x2)
            {
                return;
            }
            Px::Weighted(Px::At(bitmap, px + 1, py), c, gamma[(fx * (255 - fy)) >> 8]);
            if (py + 1 > y2)
            {
                return;
            }
            Px::Weighted(Px::At(bitmap, px + 1, py + 1), c, gamma[(fx * fy) >> 8]);
            Px::Weighted(Px::At(bitmap, px, py + 1), c, gamma[((255 - fx) * fy) >> 8]);
        }
    }

    // Radius above one pixel: a disc over a bounding square, each pixel's coverage carried by second
    // differences of the quadratic V = (R² - dx² - dy²) / 2R in 16.16.
    static void LargeDot(Vorb_Bitmap* bitmap, float x, float y, float r, uint32_t c, unsigned flags,
                         int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        bool soft = (flags & VORB_LINE_AA) != 0;
        bool high = false;
        float R;
        // V reaches zero at distance R and near the rim is roughly R minus the distance, so R has
        // to exceed r. A plain dot writes where V passes one half, which is about at r. Below
        // radius 6 a high-quality dot uses the R of an anti-aliased one.
        if ((flags & VORB_LINE_HQ) != 0 && r >= 6.0f)
        {
            R = r + 0.5f;
            high = true;
        }
        else if ((flags & (VORB_LINE_HQ | VORB_LINE_AA)) != 0)
        {
            R = r + 0.25f;
        }
        else
        {
            R = r + 0.5f;
        }

        // Side of the bounding square. For x = 10 and r = 4 anti-aliased, R is 4.25, so n is 11
        // and the square covers columns 5 to 15.
        const int64_t n = 2 * static_cast<int64_t>(Vorb_SaturateInt(std::ceil(R))) + 1;
        const int32_t x0 = Vorb_SaturateInt(x - R);
        const int32_t y0 = Vorb_SaturateInt(y - R);
        // L and T count the columns and rows cut off by the clip. If the clip starts at column 8
        // in that example, L is 3 and xs is 8.
        const int64_t L = x0 < x1 ? static_cast<int64_t>(x1) - x0 : 0;
        const int64_t T = y0 < y1 ? static_cast<int64_t>(y1) - y0 : 0;
        const int32_t xs = x0 > x1 ? x0 : x1;
        const int32_t ys = y0 > y1 ? y0 : y1;
        const int64_t width = std::min<int64_t>(n - L, static_cast<int64_t>(x2) - xs + 1);
        const int64_t height = std::min<int64_t>(n - T, static_cast<int64_t>(y2) - ys + 1);
        // The square misses the clip rectangle, or the rectangle is empty.
        if (width <= 0 || height <= 0)
        {
            return;
        }

        const float X = x - R;
        const float Y = y - R;
        // gx is half the fraction f that truncation takes off X, so 2 * (2k * gx² - gx) below
        // equals k * f² - f.
        const float gx = 0.5f * (X - std::trunc(X));
        const float gy = 0.5f * (Y - std::trunc(Y));
        const float k = -1.0f / (2.0f * R);
        // A is the column part of V at the first column with the constant -R / 2 folded in, B the
        // row part; dA and dB are the first differences and D = 2k the constant second one. For r
        // = 3.75 anti-aliased, R is 4; without a fraction A = -2, dA = 0.875 and D = -0.25, so the
        // column part runs -2, -1.125, -0.5, -0.125, 0 up to the centre.
        int32_t A = Vorb_WrapAdd(Vorb_WrapMul(2, Vorb_SaturateInt(65536.0f * (2.0f * k * gx * gx - gx))),
                                 -(Vorb_SaturateInt(65536.0f * R) / 2));
        int32_t B = Vorb_WrapMul(2, Vorb_SaturateInt(65536.0f * (2.0f * k * gy * gy - gy)));
        int32_t dA = Vorb_SaturateInt(65536.0f * (1.0f + k * (1.0f - 4.0f * gx)));
        int32_t dB = Vorb_SaturateInt(65536.0f * (1.0f + k * (1.0f - 4.0f * gy)));
        int32_t D = Vorb_WrapMul(2, Vorb_SaturateInt(65536.0f * k));

        // Skipped columns and rows advance the quadratic exactly.
        const int32_t l = static_cast<int32_t>(L);
        const int32_t t = static_cast<int32_t>(T);
        // After l steps the quadratic has gained l * dA plus D times l(l - 1) / 2. Three skipped
        // columns in the example with R = 4 give -2 + 2.625 - 0.75 = -0.125. dA must be updated
        // afterwards, as its old value is needed here.
        A = Vorb_WrapAdd(A, Vorb_WrapAdd(Vorb_WrapMul(l, dA), Vorb_WrapMul(Triangle(L), D)));
        dA = Vorb_WrapAdd(dA, Vorb_WrapMul(l, D));
        B = Vorb_WrapAdd(B, Vorb_WrapAdd(Vorb_WrapMul(t, dB), Vorb_WrapMul(Triangle(T), D)));
        dB = Vorb_WrapAdd(dB, Vorb_WrapMul(t, D));

        if (high)
        {
            // Halving V spreads the fade over about two pixels. At the smallest radius, 6, the
            // centre still has about 6.5 / 4 = 1.625, above full coverage.
            A >>= 1;
            B >>= 1;
            dA >>= 1;
            dB >>= 1;
            D >>= 1;
        }

        const int32_t w = static_cast<int32_t>(width);
        const unsigned pitch = bitmap->GetPitch();
        typename Px::Addr_t row = Px::At(bitmap, xs, ys);
        for (int64_t j = 0; j < height; ++j, Px::Down(row, pitch))
        {
            // Each row starts afresh from A and dA; only B and dB change from row to row.
            int32_t v = Vorb_WrapAdd(A, B);
            int32_t step = dA;
            typename Px::Addr_t p = row;
            bool afterRun = false;
            for (int32_t col = 0; col < w;)
            {
                // The run stops three pixels short of the mirror image of this column in the square.
                const int64_t q = static_cast<int64_t>(w) - 2 * static_cast<int64_t>(col) - L - 3;
                // In an uncut square of 11 columns, column 2 has q = 4, so its run ends at column
                // 5, three short of the mirror column 8. The pixels after a run are tested one by
                // one again.
                if (!soft)
                {
                    if (v > 0x8000 && q >= 2)
                    {
                        Run(p, c, v, step, D, q, false);
                        // Run has already moved p, v and step, so only col is left to advance.
                        col += static_cast<int32_t>(q);
                        continue;
                    }
                    if (v > 0x8000)
                    {
                        Px::Plain(p, c);
                    }
                }
                else if (v <= 0)
                {
                    // Past the run an uncovered pixel lies beyond the right rim, where V only
                    // keeps falling, so the row is finished. Before a run it may belong to the
                    // left corner, and the scan goes on.
                    if (afterRun)
                    {
                        break;
                    }
                }
                else if (v <= 0xFFFF)
                {
                    // The upper 8 bits of the fraction are the weight: 0x8000, half covered, gives
                    // 128. One-bit pixels ignore this write, so their dots have no soft rim.
                    Px::Weighted(p, c, static_cast<unsigned>(v) >> 8);
                }
                else if (q >= 2)
                {
                    Run(p, c, v, step, D, q, true);
                    col += static_cast<int32_t>(q);
                    afterRun = true;
                    continue;
                }
                else
                {
                    Px::Opaque(p, c);
                }
                v = Vorb_WrapAdd(v, step);
                step = Vorb_WrapAdd(step, D);
                Px::Right(p);
                ++col;
            }
            // B takes the old dB before dB takes D, the same order as v and step; swapped, every
            // row would use the next row's difference.
            B = Vorb_WrapAdd(B, dB);
            dB = Vorb_WrapAdd(dB, D);
        }
    }

    static int32_t Triangle(int64_t n)
    {
        // Gives 0 for n = 0 or 1 and 3 for n = 3. The low 32 bits are enough, since the result
        // goes into wrapping sums.
        return static_cast<int32_t>(static_cast<uint32_t>((n * (n - 1)) >> 1));
    }

    // q pixels written without testing, the quadratic carried along.
    static void Run(typename Px::Addr_t& p, uint32_t c, int32_t& v, int32_t& step, int32_t D, int64_t q,
                    bool soft)
    {
        for (int64_t i = 0; i < q; ++i)
        {
            if (soft)
            {
                Px::Opaque(p, c);
            }
            else
            {
                Px::Plain(p, c);
            }
            // v and step are kept up although the run does not test them, because LargeDot resumes
            // with them behind it.
            v = Vorb_WrapAdd(v, step);
            step = Vorb_WrapAdd(step, D);
            Px::Right(p);
        }
    }
};
