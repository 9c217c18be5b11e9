/*
 * Draws polygons into small bitmaps and checks which pixels changed, covering render states,
 * clipping, extrusion, one-bit colours, a format that refuses drawing, and heap use. Most tests
 * make a bitmap, send an outline through the shared Draw helper, and compare the result with a
 * rectangle map or with pixels read before the drawing. ScreenBitmap pairs a bitmap with a screen
 * of its own, because the render states are reached through the screen. The fixture holds the
 * library, so it outlives the bitmaps made inside a test body.
 */
#include "PolygonTestHelpers.h"

#include "graphics/core/Vorb_BitmapA5_2.h"
#include "graphics/core/Vorb_BitmapA8.h"
#include "graphics/core/Vorb_RenderState.h"
#include "zt/Zt_Memory.h"

#include <memory>
#include <random>

using namespace polytest;

namespace
{
class VorbPolygonEntry : public ::testing::Test
{
protected:
    VorbFixture library;
};

const unsigned kStates = 0x1;
const unsigned kExtrude = 0x80;

const unsigned kDrawableTypes[] = {VORB_TYPE_A1,    VORB_TYPE_A8,     VORB_TYPE_ARGB32, VORB_TYPE_ARGB4444,
                                   VORB_TYPE_RGB32, VORB_TYPE_RGB555, VORB_TYPE_RGB565};

// An A8 bitmap that belongs to a screen, so that it has render states.
struct ScreenBitmap
{
    // The bitmap is given a raw pointer to the screen, so the screen must be built first; the
    // order in which the members are declared decides that, not the order of this list.
    explicit ScreenBitmap(Vorb* library)
        : screen(new TestScreen(library, 4, 4)),
          bitmap(new Vorb_BitmapA8(screen.get(), 10, 10, false, nullptr))
    {
        bitmap->Clear(0);
    }
    // This body runs before the unique_ptr member is destroyed, so the bitmap is released while
    // its screen still exists.
    ~ScreenBitmap() { bitmap->Release(); }

    Vorb_RenderState& States() { return screen->GetRenderState(); }

    std::unique_ptr<TestScreen> screen;
    Vorb_BitmapA8* bitmap;
};
} // namespace

TEST_F(VorbPolygonEntry, RenderStatesApplyOnlyWhenAskedFor)
{
    struct Case
    {
        const char* name;
        bool alphaEnable;
        bool texture;
        unsigned flags;
        uint32_t inside; // pixel (4, 4) after a white square
    };
    // White is 255 and RS_ALPHA is 128, so blending over the cleared 0 leaves 255 * 128 / 256 =
    // 127. Without kStates the same state is ignored and 255 is stored. A textured case expects 0,
    // the cleared value.
    const Case cases[] = {
        {"alpha enabled", true, false, kStates, 127},
        {"alpha enabled, states not asked for", true, false, 0, 255},
        {"alpha disabled", false, false, kStates, 255},
        {"textured", false, true, kStates, 0},
        {"textured wins over anti-aliasing", false, true, kStates | kAA, 0},
        {"texture switch not asked for", false, true, kAA, 255},
    };
    for (const Case& c : cases)
    {
        // A new screen for each case keeps the states set for one row from leaking into the next.
        ScreenBitmap target(library.library);
        target.States().Set(Vorb_RenderState::RS_ALPHA, 128);
        target.States().Set(Vorb_RenderState::RS_ALPHA_ENABLE, c.alphaEnable);
        target.States().Set(Vorb_RenderState::RS_TEXTURE_ENABLE, c.texture);
        Draw(*target.bitmap, Rect(1, 1, 8, 8), 0xFF, c.flags);
        EXPECT_EQ(Pixel(*target.bitmap, 4, 4), c.inside) << c.name;
    }
    // Without a screen the states are not there to read.
    BitmapPtr lone = MakeFormat(VORB_TYPE_A8, 10, 10, 0);
    Draw(*lone, Rect(1, 1, 8, 8), 0xFF, kStates);
    EXPECT_EQ(Pixel(*lone, 4, 4), 255u);
}

TEST_F(VorbPolygonEntry, OutlinesAreCutAtTheClipRectangle)
{
    for (unsigned flags : {0u, kAA})
    {
        BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 10, 10, 0);
        // Both corners of the clip rectangle belong to it: columns 2 to 6 and rows 3 to 7 may
        // change.
        bitmap->SetCliprect(2, 3, 6, 7);
        Draw(*bitmap, Rect(-10, -10, 20, 20), 0xFF, flags);
        EXPECT_EQ(Map(*bitmap, 0), RectMap(10, 10, 2, 3, 6, 7)) << flags;
        // This rectangle starts at x 7.5, right of the last clip column 6, and the next outline
        // has two points and no area. Their colour 0x11 differs from the 0xFF in place, so the
        // final pixel check would notice an overwrite.
        Draw(*bitmap, Rect(7.5f, 0, 9, 9), 0x11, flags);
        Draw(*bitmap, {{1, 1}, {9, 9}}, 0x11, flags);
        EXPECT_EQ(Map(*bitmap, 0), RectMap(10, 10, 2, 3, 6, 7)) << flags;
        EXPECT_EQ(Pixel(*bitmap, 4, 5), 0xFFu) << flags;
    }
}

TEST_F(VorbPolygonEntry, ExtrusionMovesTheCallersVerticesEvenWhenNothingIsDrawn)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A8, 10, 10, 0);
    std::vector<Vorb_Coord2D> outside = Rect(20, 20, 30, 30);
    // DrawPolygon is called directly because the test reads the array back: each corner moves by
    // 0.7071 on both axes, so 20 becomes 19.2929 and 30 becomes 30.7071.
    bitmap->DrawPolygon(outside.data(), 4, 0xFF, kExtrude);
    EXPECT_NEAR(outside[0].x, 19.2929f, 1e-3f);
    EXPECT_NEAR(outside[2].y, 30.7071f, 1e-3f);
    // A rectangle that ends at -1 is empty, so this expects an untouched bitmap.
    EXPECT_EQ(Map(*bitmap, 0), RectMap(10, 10, 0, 0, -1, -1));

    // Grown by 0.71 pixels, the square (2, 2)-(6, 6) reaches the centres of rows 1 and 6.
    std::vector<Vorb_Coord2D> square = Rect(2, 2, 6, 6);
    // The edges land at 1.29 and 6.71, past the pixel centres 1.5 and 6.5; without growth only 2
    // to 5 would be filled.
    bitmap->DrawPolygon(square.data(), 4, 0xFF, kExtrude);
    EXPECT_EQ(Map(*bitmap, 0), RectMap(10, 10, 1, 1, 6, 6));
}

TEST_F(VorbPolygonEntry, OneBitColoursAreZeroOrSet)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_A1, 8, 4, 0);
    bitmap->Clear(0);
    // The low byte of 0x100 is zero, so a bit gets set only if the whole colour is compared with
    // zero.
    Draw(*bitmap, Rect(0, 0, 8, 4), 0x100, 0);
    EXPECT_TRUE(A1Bit(*bitmap, 3, 2));
    Draw(*bitmap, Rect(2, 0, 6, 4), 0, 0);
    EXPECT_FALSE(A1Bit(*bitmap, 3, 2));
    EXPECT_TRUE(A1Bit(*bitmap, 1, 2));
}

TEST_F(VorbPolygonEntry, SourceOnlyFormatsAreNeverDrawn)
{
    Vorb_BitmapA5_2* bitmap = new Vorb_BitmapA5_2(nullptr, 8, 8, false, nullptr);
    unsigned char* memory = static_cast<unsigned char*>(bitmap->GetMemory());
    ASSERT_NE(memory, nullptr);
    // A known pattern in all rows, padding included, makes any stray write visible.
    std::memset(memory, 0x5A, bitmap->GetPitch() * 8);
    Draw(*bitmap, Rect(0, 0, 8, 8), 0xFF, 0);
    Draw(*bitmap, Rect(0, 0, 8, 8), 0xFF, kAA);
    for (unsigned i = 0; i < bitmap->GetPitch() * 8; ++i)
    {
        EXPECT_EQ(memory[i], 0x5A) << i;
    }
    bitmap->Release();
}

TEST_F(VorbPolygonEntry, StarsOverASmallClipAreaStayInside)
{
    for (unsigned type : kDrawableTypes)
    {
        for (unsigned flags : {0u, kAA, kAA | kStates})
        {
            BitmapPtr bitmap = MakeFormat(type, 41, 41, 0);
            bitmap->Clear(0);
            // Comparing with what was read before drawing avoids spelling out the cleared value
            // for each format.
            const std::vector<uint32_t> before = Pixels(*bitmap);
            bitmap->SetCliprect(15, 15, 25, 25);
            Draw(*bitmap, Star(7, 3, 20, 20, 20), 0xFFFFFFFF, flags);
            const std::vector<uint32_t> after = Pixels(*bitmap);
            bool changedInside = false;
            for (unsigned y = 0; y < 41; ++y)
            {
                for (unsigned x = 0; x < 41; ++x)
                {
                    const bool inside = x >= 15 && x <= 25 && y >= 15 && y <= 25;
                    const bool changed = after[y * 41 + x] != before[y * 41 + x];
                    changedInside |= inside && changed;
                    EXPECT_FALSE(!inside && changed) << type << " " << x << "," << y;
                }
            }
            // Without this check a format that drew nothing at all would pass.
            EXPECT_TRUE(changedInside) << type << " flags " << flags;
        }
    }
}

TEST_F(VorbPolygonEntry, RandomPolygonsStayInBoundsAndAllocateNothingOnceWarm)
{
    BitmapPtr bitmap = MakeFormat(VORB_TYPE_RGB565, 800, 480, 0);
    auto drawAll = [&bitmap]()
    {
        // The fixed seed gives both passes the same polygons, so the second pass can't need larger
        // buffers than the first. The coordinates reach 200 beyond the bitmap on every side.
        std::mt19937 random(35);
        std::uniform_real_distribution<float> x(-200.0f, 1000.0f);
        std::uniform_real_distribution<float> y(-200.0f, 680.0f);
        std::uniform_int_distribution<unsigned> count(3, 24);
        for (unsigned i = 0; i < 1000; ++i)
        {
            std::vector<Vorb_Coord2D> outline(count(random));
            for (Vorb_Coord2D& v : outline)
            {
                v = {x(random), y(random)};
            }
            Draw(*bitmap, outline, random() & 0xFFFF, (i & 1) != 0 ? kAA : 0);
        }
    };
    drawAll();
    // Counted after the first pass, which may still allocate working memory.
    const unsigned long long blocks = Zt_GetNumAllocs();
    drawAll();
    EXPECT_EQ(Zt_GetNumAllocs(), blocks);
    EXPECT_NE(Map(*bitmap, 0), RectMap(800, 480, 0, 0, -1, -1));
}
