// The set-up of a wide line (octant record, walker arguments, choices) and the walker's records, read
// through a rasteriser that records what it is handed.

#include "../lines/LineTestHelpers.h"

#include "graphics/lines/Vorb_LineEntry.h"
#include "graphics/widelines/Vorb_WideLineSetUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using linetest::Canvas;

namespace
{
int32_t Fx(double pixels)
{
    return static_cast<int32_t>(pixels * 65536.0);
}

// A value given to five decimals: within a third of a 16.16 unit of rounding, and a little truncation.
::testing::AssertionResult About(int32_t actual, double pixels)
{
    if (std::fabs(actual / 65536.0 - pixels) <= 2.0 / 65536.0)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual / 65536.0 << " is not about " << pixels;
}

typedef Vorb_VSpanRender<uint16_t, uint16_t*, uint16_t, Vorb_PixelRGB565_Access> VPlain565;
typedef Vorb_Linedraw_Octant<uint16_t, VPlain565> Octant565;

struct Recording
{
    int calls = 0;
    Vorb_Bitmap* bitmap = nullptr;
    const uint16_t* style = nullptr;
    unsigned flags = 0;
    const octantData* octant = nullptr;
    rasterData raster = {};
};
Recording g_recording;

void Record(Vorb_Bitmap* bitmap, const uint16_t& style, const rasterData& raster, const octantData& octant,
            const unsigned& flags)
{
    ++g_recording.calls;
    g_recording.bitmap = bitmap;
    g_recording.style = &style;
    // By value: the reference may name the walker's own copy, gone after the call.
    g_recording.flags = flags;
    g_recording.octant = &octant;
    g_recording.raster = raster;
}

Vorb_WideLineSetUp Prepare(float x1, float y1, float x2, float y2, float w1, float w2, bool onEdge = false,
                           const Vorb_Bitmap* bitmap = nullptr, unsigned flags = 0)
{
    Vorb_WideLineSetUp line;
    const Vorb_Vector2 a = {x1, y1};
    const Vorb_Vector2 b = {x2, y2};
    EXPECT_TRUE(Vorb_SetUpWideLine(onEdge, bitmap, a, b, w1, w2, flags, line));
    return line;
}

// Walks the line's record with the flags and returns the walked copy; the recording holds the raster.
octantData Walk(Vorb_WideLineSetUp line, unsigned flags, int32_t widthRatio = 0)
{
    g_recording = Recording();
    const uint16_t colour = 0x1234;
    Octant565::WideLineInner(nullptr, line.octant, line.slope, colour, line.width, widthRatio, flags,
                             &Record);
    EXPECT_EQ(g_recording.calls, 1);
    EXPECT_EQ(g_recording.style, &colour);
    EXPECT_EQ(g_recording.octant, &line.octant) << "the caller's record, not a copy";
    EXPECT_EQ(g_recording.flags, flags);
    return line.octant;
}

// Fields 1 to 7 of the record, in pixels.
void ExpectRecord(const octantData& o, std::initializer_list<double> pixels)
{
    const int32_t fields[] = {o.startMajor, o.startMinor, o.deltaMajor, o.deltaMinor,
                              o.dirMajor,   o.dirMinor,   o.length};
    unsigned i = 0;
    for (double v : pixels)
    {
        EXPECT_TRUE(About(fields[i], v)) << "field " << i + 1;
        ++i;
    }
}

void ExpectRaster(const rasterData& r, double begin, double zoneEnd, double zoneBegin, double end)
{
    EXPECT_EQ(r.majorBegin, Fx(begin));
    EXPECT_EQ(r.startZoneEnd, Fx(zoneEnd));
    EXPECT_EQ(r.endZoneBegin, Fx(zoneBegin));
    EXPECT_TRUE(About(r.majorEnd, end));
}
} // namespace

// Major axis, turning, record fields 1 to 7, slope, bounded width, width ratio and the rasteriser choice.
TEST(Vorb_WideLineSetUp, OctantRecordAndChoices)
{
    Vorb_WideLineSetUp l = Prepare(10, 20, 30, 25, 4, 4);
    EXPECT_TRUE(l.xMajor);
    EXPECT_FALSE(l.turned);
    EXPECT_FALSE(l.shortLine);
    ExpectRecord(l.octant, {10, 20, 20, 5, 0.97014, 0.24254, 20.6155});
    EXPECT_EQ(l.slope, Fx(0.25));
    EXPECT_EQ(l.width, Fx(4));
    EXPECT_EQ(l.widthRatio, 0);

    // Turned: the start is the second point with its width.
    Vorb_WideLineSetUp t = Prepare(30, 25, 10, 20, 4, 6);
    EXPECT_TRUE(t.turned);
    ExpectRecord(t.octant, {10, 20, 20, 5, 0.97014, 0.24254, 20.6155});
    EXPECT_EQ(t.width, Fx(6));
    EXPECT_TRUE(About(t.widthRatio, -1.0 / 3.0));

    Vorb_WideLineSetUp y = Prepare(5, 5, 8, 9, 10, 10);
    EXPECT_FALSE(y.xMajor);
    EXPECT_TRUE(y.shortLine) << "10 > 5";
    ExpectRecord(y.octant, {5, 5, 4, 3, 0.8, 0.6, 5});
    EXPECT_EQ(y.slope, Fx(0.75));

    Vorb_WideLineSetUp diagonal = Prepare(3, 3, 6, 6, 2, 2);
    EXPECT_FALSE(diagonal.xMajor) << "an exact diagonal is y-major";
    EXPECT_EQ(diagonal.slope, 65536);
    EXPECT_TRUE(About(diagonal.octant.dirMajor, 0.70711));
    EXPECT_TRUE(About(diagonal.octant.length, 4.24264));
    EXPECT_FALSE(diagonal.shortLine);

    Vorb_WideLineSetUp tiny = Prepare(0, 0, 0.05f, 0.08f, 3, 3);
    EXPECT_FALSE(tiny.xMajor);
    EXPECT_EQ(tiny.slope, 0) << "the major delta is not above 0.1";
    EXPECT_TRUE(tiny.shortLine);

    Vorb_WideLineSetUp taper = Prepare(0, 0, 10, 0, 0.5f, 3);
    EXPECT_EQ(taper.width, Fx(1)) << "the start width is bounded";
    EXPECT_EQ(taper.widthRatio, Fx(2.5)) << "from the unbounded end width";

    // The rasteriser choice compares the bounded start width alone, strictly.
    EXPECT_FALSE(Prepare(0, 0, 4, 0, 4, 40).shortLine);
    EXPECT_TRUE(Prepare(0, 0, 4, 0, 4.01f, 1).shortLine);

    // (40,10) to (20,30): y-major at slope -1, turned.
    Vorb_WideLineSetUp falling = Prepare(40, 10, 20, 30, 3, 3);
    EXPECT_FALSE(falling.xMajor);
    EXPECT_FALSE(falling.turned);
    EXPECT_EQ(falling.slope, -65536);
}

// Nothing is drawn for lines of no length or values whose 16.16 form does not fit; the turn is still
// reported.
TEST(Vorb_WideLineSetUp, DegenerateAndOutOfRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float x1, y1, x2, y2, w1, w2;
        bool turned;
    };
    const Case cases[] = {
        {1, 1, 1.00005f, 1, 4, 4, false}, {2, 2, 2, 2, 4, 4, false},       {2, 2.00005f, 2, 2, 4, 4, true},
        {0, 0, 10, 0, nan, 4, false},     {0, 0, 10, 0, 4, inf, false},    {0, 0, 10, 0, 1e6f, 1e6f, false},
        {0, 0, 40000, 0, 4, 4, false},    {0, -32768, 10, 0, 4, 4, false}, {-30000, 0, 30000, 0, 4, 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x2);
        Vorb_WideLineSetUp line;
        const Vorb_Vector2 a = {c.x1, c.y1};
        const Vorb_Vector2 b = {c.x2, c.y2};
        EXPECT_FALSE(Vorb_SetUpWideLine(false, nullptr, a, b, c.w1, c.w2, 0, line));
        EXPECT_EQ(line.turned, c.turned);
    }
}

// On the entry-clipped path the widths lose half a pixel and the clip fields hold the clip rectangle, the
// minor maximum one pixel further for the anti-aliased renderers.
TEST(Vorb_WideLineSetUp, ClipFieldsOnTheEdgePath)
{
    Canvas small(VORB_TYPE_RGB565, 320, 240);
    Vorb_WideLineSetUp aa = Prepare(10, 20, 30, 25, 4, 4, true, small.Get(), 0x10000);
    EXPECT_EQ(aa.width, Fx(3.5));
    EXPECT_EQ(aa.octant.startMajor, Fx(10));
    EXPECT_EQ(aa.octant.clipMajorMin, 0);
    EXPECT_EQ(aa.octant.clipMajorMax, Fx(319));
    EXPECT_EQ(aa.octant.clipMinorMin, 0);
    EXPECT_EQ(aa.octant.clipMinorMax, Fx(240));
    EXPECT_EQ(Prepare(10, 20, 30, 25, 4, 4, true, small.Get(), 0).octant.clipMinorMax, Fx(239));

    Canvas large(VORB_TYPE_RGB565, 640, 480);
    Vorb_WideLineSetUp p = Prepare(12.5f, 40.25f, 10, 4, 3, 3, true, large.Get(), 0x8020000);
    EXPECT_FALSE(p.xMajor);
    EXPECT_TRUE(p.turned);
    ExpectRecord(p.octant, {4, 10, 36.25, 2.5, 0.99762, 0.06880, 36.3361});
    EXPECT_TRUE(About(p.slope, 2.5 / 36.25));
    EXPECT_EQ(p.width, Fx(2.5));
    EXPECT_EQ(p.octant.clipMajorMax, Fx(479));
    EXPECT_EQ(p.octant.clipMinorMax, Fx(640));
}

// The end extensions and the records of a horizontal line, for each combination of the extension flags.
TEST(Vorb_WideLineInner, HorizontalLineByExtensionFlags)
{
    const Vorb_WideLineSetUp line = Prepare(10.25f, 20.5f, 30.25f, 20.5f, 4, 4);
    EXPECT_EQ(line.octant.dirMajor, 65536);
    EXPECT_EQ(line.octant.dirMinor, 0);

    for (unsigned flags : {0u, 0x4000000u})
    {
        SCOPED_TRACE(flags);
        const octantData o = Walk(line, flags);
        EXPECT_EQ(o.startMajor, Fx(10.25));
        EXPECT_EQ(o.deltaMajor, Fx(21)) << "the end moves one pixel";
        EXPECT_EQ(o.length, Fx(20)) << "the length does not";
        const rasterData& r = g_recording.raster;
        ExpectRaster(r, 10, 11, 31, 31.25);
        EXPECT_EQ(r.centreMinor, Fx(21));
        EXPECT_EQ(r.slope, 0);
        EXPECT_EQ(r.halfSpan, Fx(2));
        EXPECT_EQ(r.halfSpanStep, 0);
    }

    octantData o = Walk(line, 0x1000000);
    EXPECT_EQ(o.startMajor, Fx(9.25));
    EXPECT_EQ(o.deltaMajor, Fx(22));
    EXPECT_EQ(o.length, Fx(22));
    ExpectRaster(g_recording.raster, 9, 10, 31, 31.25);

    o = Walk(line, 0x5000000);
    EXPECT_EQ(o.startMajor, Fx(9.75));
    EXPECT_EQ(o.deltaMajor, Fx(21));
    EXPECT_EQ(o.length, Fx(21));
    ExpectRaster(g_recording.raster, 10, 10, 30, 30.75);
}

// A slanted line: the shifted product of the half span, the half-pixel bias of the centre line, the taper
// and its mirror image, whose arithmetic shifts floor the other way.
TEST(Vorb_WideLineInner, SlantedTaperedAndMirroredLines)
{
    const Vorb_WideLineSetUp line = Prepare(0, 0, 4, 3, 2, 2);
    EXPECT_EQ(line.octant.dirMajor, 52428);
    EXPECT_EQ(line.octant.dirMinor, 39321);

    octantData o = Walk(line, 0);
    EXPECT_EQ(o.deltaMajor, Fx(4) + 52428);
    EXPECT_EQ(o.deltaMinor, Fx(3) + 39321);
    const rasterData& r = g_recording.raster;
    ExpectRaster(r, -1, 1, 4, 5.39998);
    EXPECT_TRUE(About(r.centreMinor, -0.24825));
    EXPECT_TRUE(About(r.halfSpan, 1.24823)) << "not 1.25: the product of shifted factors";
    EXPECT_EQ(r.slope, Fx(0.75));
    EXPECT_EQ(r.halfSpanStep, 0);

    Walk(line, 0x20000);
    EXPECT_TRUE(About(g_recording.raster.centreMinor, -0.74825)) << "no bias for high quality";
    Walk(line, 0x40020000);
    EXPECT_TRUE(About(g_recording.raster.centreMinor, -0.24825)) << "restored on the entry-clipped path";

    o = Walk(line, 0x1000000, Fx(1.0));
    EXPECT_TRUE(About(o.startMajor, -0.39999));
    EXPECT_TRUE(About(o.startMinor, -0.29999));
    EXPECT_TRUE(About(o.deltaMajor, 5.19843));
    EXPECT_TRUE(About(o.deltaMinor, 3.6)) << "no taper term across";
    EXPECT_EQ(o.length, Fx(6.5));
    ExpectRaster(r, -1, 1, 3, 5.99841);
    EXPECT_TRUE(About(r.centreMinor, -0.24823));
    EXPECT_TRUE(About(r.halfSpanStep, 0.24011));

    const Vorb_WideLineSetUp mirror = Prepare(0, 0, 4, -3, 2, 2);
    o = Walk(mirror, 0x1000000);
    EXPECT_TRUE(About(o.startMajor, -0.39999));
    EXPECT_GE(o.startMinor, Fx(0.3));
    EXPECT_TRUE(About(o.startMinor, 0.3));
    EXPECT_TRUE(About(o.deltaMinor, -3.59999));
    EXPECT_EQ(o.length, Fx(6));
    ExpectRaster(r, -1, 1, 3, 5.0);
    EXPECT_EQ(r.majorEnd, Fx(5) - 1);
    EXPECT_TRUE(About(r.centreMinor, 1.24825));
    EXPECT_TRUE(About(r.halfSpan, 1.25116));

    // A major delta of 0.1 pixel or less: slope 0, the zones overlap, and the rasteriser is still called.
    const Vorb_WideLineSetUp stub = Prepare(5, 5, 5.05f, 5.04f, 3, 3);
    EXPECT_EQ(stub.slope, 0);
    Walk(stub, 0x1000000);
    ExpectRaster(r, 3, 6, 4, 6.57265);
    EXPECT_TRUE(About(r.halfSpan, 1.1713));
    EXPECT_TRUE(About(r.centreMinor, 5.03149));
}
