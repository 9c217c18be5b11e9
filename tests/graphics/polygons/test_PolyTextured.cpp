/*
 * Draws polygons filled from textures into small bitmaps and compares the resulting pixels, and
 * the texture frames behind them, with worked values. Most tests go through the render states: a
 * fixture owns the screen, a test sets the texture, mapping and write-back, and a fill turns the
 * mapping into a cached frame and then draws with it. Others hand a frame straight to the span
 * fill, so that stepping and rounding can be checked apart from the set-up. The last tests run the
 * perspective arithmetic and whole perspective fills at the available row levels and require the
 * same bits from all of them. Textures, render states and the row level are shared state, so the
 * texture has to be set before a fill and the level before anything that reads it.
 */
#include "PolygonTestHelpers.h"
#include "graphics/RowLevelRestorer.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapTypes.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/core/Vorb_Texture.h"
#include "graphics/polygons/Vorb_PolyTexFrame.h"
#include "graphics/polygons/Vorb_Polydraw.h"
#include "graphics/polygons/Vorb_Polydraw_Tex_NoAA.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

using namespace polytest;

namespace
{
// A screen whose bitmaps and texture levels come in any drawable format.
class AnyScreen : public Vorb_Screen
{
public:
    explicit AnyScreen(Vorb* library) : Vorb_Screen(library, 1, VORB_TYPE_ARGB32, 8, 8)
    {
        Init(1, nullptr, false);
    }

    Vorb_Bitmap* CreateBitmap(unsigned type, unsigned width, unsigned height, bool external,
                              void* memory) override
    {
        // A type with no creator gives null here instead of a call through a null pointer, so a
        // caller has to be ready for a null bitmap.
        const Vorb_BitmapCreator_t create = Vorb_GetBitmapCreator(type);
        return create != nullptr ? create(this, width, height, external, memory) : nullptr;
    }
};

const unsigned kStates = 0x1;
const unsigned kCallerClipped = 0x100000;
const int kWritebackAlpha = 100; // not a mode: the Alpha variant is mode 0 with alpha enabled

class VorbTexturedFill : public ::testing::Test
{
protected:
    // Starts from texturing on, the default write-back and alpha off, so a test has to set just
    // the states it is about. The bitmaps made later belong to this screen, which is how a fill on
    // them finds these states.
    VorbTexturedFill() : screen(new AnyScreen(library.library))
    {
        States().Set(Vorb_RenderState::RS_TEXTURE_ENABLE, true);
        States().Set(Vorb_RenderState::RS_TEXTURE_WRITEBACK, 0);
        States().Set(Vorb_RenderState::RS_ALPHA_ENABLE, false);
    }

    Vorb_RenderState& States() { return screen->GetRenderState(); }

    // Calls the creator for the type directly, without a null check, so the type must be one that
    // has a creator. The fill value is written pixel by pixel in the bitmap's own format, spare
    // bits included, which lets tests see whether a write-back keeps or drops those bits.
    BitmapPtr Dest(unsigned type, unsigned width, unsigned height, uint32_t fill)
    {
        BitmapPtr bitmap(Vorb_GetBitmapCreator(type)(screen.get(), width, height, false, nullptr));
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                SetPixel(*bitmap, x, y, fill);
            }
        }
        return bitmap;
    }

    // Texel (x, y) = value(x, y); the texture becomes the screen's.
    template <class Value>
    Vorb_Texture* MakeTexture(unsigned type, unsigned width, unsigned height, Value value)
    {
        // The render state holds a bare pointer, so the texture must outlive the fills that use
        // it. The vector keeps the earlier textures alive too, and as it holds pointers, growing
        // it does not move a texture that is still set.
        textures.emplace_back(new Vorb_Texture(screen.get(), type, width, height, 0));
        Vorb_Texture* texture = textures.back().get();
        EXPECT_TRUE(texture->IsSetUp());
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                // Texels go into level 0 alone.
                SetPixel(*texture->GetBitmap(0), x, y, value(x, y));
            }
        }
        States().Set(Vorb_RenderState::RS_TEXTURE, static_cast<void*>(texture));
        return texture;
    }

    // With a size of 1 by 1 the coordinates wrap to the same texel wherever they point, so the
    // expected pixel depends on the write-back and not on the mapping.
    Vorb_Texture* SolidTexture(unsigned type, uint32_t texel)
    {
        return MakeTexture(type, 1, 1, [texel](unsigned, unsigned) { return texel; });
    }

    // Parameters are numbered from 10, so Param(13, x) sets the state at RS_TEXTURE_PARAM + 3. The
    // offsets must stay consecutive, as the perspective test fills 10 to 18 in a loop.
    void Param(unsigned n, float value) { States().Set(Vorb_RenderState::RS_TEXTURE_PARAM + n - 10, value); }

    // The fixed mapping, in texels.
    void Fixed(float u0, float duDx, float duDy, float v0, float dvDx, float dvDy)
    {
        // Parameters 12, 15 and 18 are not touched here, so they keep what an earlier call left in
        // them. The arguments come in frame order, u with its steps and then v with its steps,
        // while the parameters pair u0 with v0 in 10 and 11.
        States().Set(Vorb_RenderState::RS_TEXTURE_MAPPING, static_cast<int>(TEXMAP_FIXED));
        Param(10, u0);
        Param(11, v0);
        Param(13, duDx);
        Param(14, duDy);
        Param(16, dvDx);
        Param(17, dvDy);
    }

    void Writeback(int mode, int alpha = 255)
    {
        // Alpha is enabled for the alpha variant even at 255, since there the enable flag is what
        // selects it. For other modes an alpha below 255 turns it on, so Writeback(TEXWB_COLOR)
        // leaves alpha off and Writeback(TEXWB_COLOR, 128) switches it on.
        States().Set(Vorb_RenderState::RS_ALPHA_ENABLE, mode == kWritebackAlpha || alpha != 255);
        States().Set(Vorb_RenderState::RS_ALPHA, alpha);
        States().Set(Vorb_RenderState::RS_TEXTURE_WRITEBACK, mode == kWritebackAlpha ? 0 : mode);
    }

    // The default flag makes the fill take its settings from the render states; the state must
    // therefore be complete before the call.
    static void Fill(Vorb_Bitmap& bitmap, std::vector<Vorb_Coord2D> outline, unsigned flags = kStates)
    {
        bitmap.RenderPrimitivePoly(outline.data(), static_cast<unsigned>(outline.size()),
                                   sizeof(Vorb_Coord2D), flags, 0);
    }

    // Refers to the frame stored in the render states, not to a copy, so a later fill can change
    // what it shows. Tests that compare before and after take the words out first with FixedWords.
    // The pointer is read without a check, so use it after a fill that has set up a frame.
    const Vorb_Polygon_TextureFrame& Frame()
    {
        return *static_cast<const Vorb_Polygon_TextureFrame*>(
            States().Get(Vorb_RenderState::RS_TEXTURE_MATRIX).m_p);
    }
    // True from the set-up of a frame until a change to the mapping or the view clears it. Reading
    // it right after such a change, before the next fill, shows whether the change was noticed.
    bool FrameValid() { return States().Get(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID).m_b; }

    // Members are destroyed in reverse order: first the textures, then the screen they were made
    // for, then the library the screen was made with. Reordering these three would break that.
    VorbFixture library;
    std::unique_ptr<AnyScreen> screen;
    std::vector<std::unique_ptr<Vorb_Texture>> textures;
};

// Reads the six words in the order u0, du/dx, du/dy, v0, dv/dx, dv/dy, the same order FixedFrame
// writes them, so a frame can be compared as one vector.
std::vector<int32_t> FixedWords(const Vorb_Polygon_TextureFrame& frame)
{
    std::vector<int32_t> v;
    for (unsigned i = 0; i < 6; ++i)
    {
        v.push_back(Vorb_TexFrameFixed(frame, i));
    }
    return v;
}

// A frame of 16.16 words, or of floats for the perspective reading.
Vorb_Polygon_TextureFrame FixedFrame(int32_t u0, int32_t duDx, int32_t duDy, int32_t v0, int32_t dvDx,
                                     int32_t dvDy)
{
    // Clearing the frame first matters because the six words do not cover all nine values.
    Vorb_Polygon_TextureFrame f = {};
    const int32_t words[6] = {u0, duDx, duDy, v0, dvDx, dvDy};
    for (unsigned i = 0; i < 6; ++i)
    {
        Vorb_SetTexFrameFixed(f, i, words[i]);
    }
    return f;
}
} // namespace

TEST_F(VorbTexturedFill, MappingsGiveTheirFrames)
{
    BitmapPtr dst = Dest(VORB_TYPE_A8, 4, 4, 0);
    MakeTexture(VORB_TYPE_A8, 64, 32, [](unsigned, unsigned) { return 1u; });

    Fixed(1.5f, 0.25f, 0, 0, 0, 0);
    Fill(*dst, Rect(0, 0, 1, 1));
    // In 16.16 one texel is 65536, so 1.5 becomes 98304 and a step of 0.25 becomes 16384. The
    // fixed mapping takes the start as given, with no half-pixel shift.
    EXPECT_EQ(FixedWords(Frame()), (std::vector<int32_t>{98304, 16384, 0, 0, 0, 0}));
    EXPECT_TRUE(FrameValid());

    // The texture's corner at the origin, its width along 128 pixels and its height along 64.
    States().Set(Vorb_RenderState::RS_TEXTURE_MAPPING, static_cast<int>(TEXMAP_AFFINE));
    Param(10, 0);
    Param(11, 0);
    Param(13, 128);
    Param(14, 0);
    Param(16, 0);
    Param(17, 64);
    Fill(*dst, Rect(0, 0, 1, 1));
    // 64 texels over 128 pixels and 32 over 64 both give half a texel per pixel, 32768. The start
    // of 16384 is a quarter texel, which is half a pixel at that step: the affine mapping samples
    // at pixel centres.
    EXPECT_EQ(FixedWords(Frame()), (std::vector<int32_t>{16384, 32768, 0, 16384, 0, 32768}));

    // A singular mapping keeps its unscaled adjugate.
    Param(13, 2);
    Param(14, 4);
    Param(16, 1);
    Param(17, 2);
    Fill(*dst, Rect(0, 0, 1, 1));
    // The determinant is 2 * 2 - 4 * 1 = 0, so there is nothing to divide by. The steps are then
    // parameter 17, minus 16, minus 14 and 13, that is 2, -1, -4 and 2 in 16.16, without the
    // texture's size of 64 by 32 multiplied in.
    const std::vector<int32_t> singular = FixedWords(Frame());
    EXPECT_EQ(singular[1], 131072);
    EXPECT_EQ(singular[2], -65536);
    EXPECT_EQ(singular[4], -262144);
    EXPECT_EQ(singular[5], 131072);
}

TEST_F(VorbTexturedFill, PerspectiveFrameMapsTheTexturePlane)
{
    BitmapPtr dst = Dest(VORB_TYPE_A8, 64, 48, 0);
    // The frame is derived from the view as well as from the plane, so the view is set before the
    // fill that builds the frame.
    dst->SetView(1.0f, Vorb_Vector2(1, 1), Vorb_Vector2(0, 0), 1.0f, 1000.0f, 60.0f);
    MakeTexture(VORB_TYPE_A8, 64, 32, [](unsigned, unsigned) { return 1u; });
    // The plane starts at o and its two edges are u and v, so the point at fractions (s, t) of the
    // texture is o + s * u + t * v.
    const Vorb_Vector3 o(-3, -2, 10);
    const Vorb_Vector3 u(6, 0, 4);
    const Vorb_Vector3 v(0, 5, 1);
    States().Set(Vorb_RenderState::RS_TEXTURE_MAPPING, static_cast<int>(TEXMAP_PERSPECTIVE));
    const float params[9] = {o.x, o.y, o.z, u.x, u.y, u.z, v.x, v.y, v.z};
    for (unsigned i = 0; i < 9; ++i)
    {
        Param(10 + i, params[i]);
    }
    Fill(*dst, Rect(0, 0, 2, 2));
    ASSERT_TRUE(FrameValid());
    // For the perspective mapping the frame is read as nine floats, three each for U, V and W: the
    // value at the origin, the step in x and the step in y.
    const float* f = Frame().m_afValues;
    const float st[][2] = {{0.25f, 0.5f}, {0.75f, 0.1f}, {0.5f, 0.9f}};
    for (const auto& p : st)
    {
        // For the first pair, 0.25 and 0.5, the point is (-1.5, 0.5, 11.5). Projecting it to the
        // bitmap and dividing U and V by W at that place must lead back to texel (16, 16), a
        // quarter of 64 and half of 32.
        const Vorb_Vector3 point(o.x + p[0] * u.x + p[1] * v.x, o.y + p[0] * u.y + p[1] * v.y,
                                 o.z + p[0] * u.z + p[1] * v.z);
        Vorb_Vector2 seen;
        ASSERT_TRUE(dst->ProjectPoint(point, seen, nullptr));
        const double w = f[6] + f[7] * seen.x + f[8] * seen.y;
        const double su = (f[0] + f[1] * seen.x + f[2] * seen.y) / w;
        const double tv = (f[3] + f[4] * seen.x + f[5] * seen.y) / w;
        EXPECT_NEAR(su, p[0] * 64, 0.01) << p[0] << "," << p[1];
        EXPECT_NEAR(tv, p[1] * 32, 0.01) << p[0] << "," << p[1];
    }
}

TEST_F(VorbTexturedFill, FrameIsCachedUntilTheMappingOrViewChanges)
{
    BitmapPtr dst = Dest(VORB_TYPE_A8, 4, 4, 0);
    MakeTexture(VORB_TYPE_A8, 4, 4, [](unsigned, unsigned) { return 1u; });
    Fixed(1, 0, 0, 0, 0, 0);
    Fill(*dst, Rect(0, 0, 1, 1));
    ASSERT_TRUE(FrameValid());

    Param(10, 1.0f);
    EXPECT_TRUE(FrameValid()) << "an equal value keeps the frame";
    Param(10, 2.0f);
    EXPECT_FALSE(FrameValid());
    Fill(*dst, Rect(0, 0, 1, 1));
    EXPECT_EQ(Vorb_TexFrameFixed(Frame(), TEXFRAME_U0), 131072);
    // Parameter 12 plays no part in the fixed mapping, yet setting it still clears the flag. NaN
    // is unequal even to itself, so a test for equality can't find it unchanged.
    Param(12, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(FrameValid()) << "NaN always counts as a change";
    Fill(*dst, Rect(0, 0, 1, 1));
    ASSERT_TRUE(FrameValid());
    // The view clears the flag under the fixed mapping too, although that mapping's numbers don't
    // depend on it.
    dst->SetView(1.0f, Vorb_Vector2(1, 1), Vorb_Vector2(0, 0), 1.0f, 100.0f, 45.0f);
    EXPECT_FALSE(FrameValid());

    // A new texture, even of another size, keeps the cached scaling.
    Fill(*dst, Rect(0, 0, 1, 1));
    States().Set(Vorb_RenderState::RS_TEXTURE_MAPPING, static_cast<int>(TEXMAP_AFFINE));
    Param(13, 4);
    Param(17, 4);
    Fill(*dst, Rect(0, 0, 1, 1));
    const std::vector<int32_t> before = FixedWords(Frame());
    // Had the frame been worked out again, the step would have gone from 4 / 4 = 1 texel per pixel
    // to 16 / 4 = 4. The equal words show that setting a texture does not clear the flag, so the
    // old scaling stays until a parameter, the mapping or the view changes.
    MakeTexture(VORB_TYPE_A8, 16, 16, [](unsigned, unsigned) { return 1u; });
    Fill(*dst, Rect(0, 0, 1, 1));
    EXPECT_EQ(FixedWords(Frame()), before);
}

TEST_F(VorbTexturedFill, RefusedSetUpsLeaveTheFlagAlone)
{
    BitmapPtr dst = Dest(VORB_TYPE_RGB32, 2, 2, 0x00123456);
    Fixed(0, 0, 0, 0, 0, 0);
    // The checks that follow rely on the flag being clear at this point; otherwise they could not
    // tell a refused set-up from a finished one.
    ASSERT_FALSE(FrameValid());

    States().Set(Vorb_RenderState::RS_TEXTURE, static_cast<void*>(nullptr));
    Fill(*dst, Rect(0, 0, 2, 2));
    EXPECT_FALSE(FrameValid()) << "no texture";

    // The destination is RGB32, and the default write-back needs a texture of the destination's
    // own format, so the fill stops before the frame is worked out.
    SolidTexture(VORB_TYPE_RGB565, 0xFFFF);
    Fill(*dst, Rect(0, 0, 2, 2));
    EXPECT_FALSE(FrameValid()) << "a texture of another format";
    EXPECT_EQ(Pixel(*dst, 1, 1), 0x00123456u);

    SolidTexture(VORB_TYPE_RGB32, 0x00ABCDEF);
    States().Set(Vorb_RenderState::RS_TEXTURE_MAPPING, 3);
    Fill(*dst, Rect(0, 0, 2, 2));
    EXPECT_FALSE(FrameValid()) << "an unknown mapping";
    EXPECT_EQ(Pixel(*dst, 1, 1), 0x00123456u);

    // An unknown write-back still brings the frame up to date.
    States().Set(Vorb_RenderState::RS_TEXTURE_MAPPING, static_cast<int>(TEXMAP_FIXED));
    // Mode 1 is refused after the frame has been set up, not before, so here the flag becomes true
    // while the pixel stays as it was.
    Writeback(1);
    Fill(*dst, Rect(0, 0, 2, 2));
    EXPECT_TRUE(FrameValid());
    EXPECT_EQ(Pixel(*dst, 1, 1), 0x00123456u);

    // The same texture and mapping now draw, which shows that it was the mode alone that held the
    // previous fill back.
    Writeback(TEXWB_DEFAULT);
    Fill(*dst, Rect(0, 0, 2, 2));
    EXPECT_EQ(Pixel(*dst, 1, 1), 0x00ABCDEFu);

    // Without a screen there are no render states to draw from.
    BitmapPtr loose = MakeFormat(VORB_TYPE_RGB32, 2, 2, 0x00123456);
    std::vector<Vorb_Coord2D> square = Rect(0, 0, 2, 2);
    // Calls the drawing routine directly, because the bitmap has no screen to supply states. The
    // call must return without drawing.
    Vorb_Polydraw<Vorb_PixelRGB32_Access>::renderTextured(loose.get(), square.data(), 4, sizeof(Vorb_Coord2D),
                                                          0);
    EXPECT_EQ(Pixel(*loose, 1, 1), 0x00123456u);

    // The same RGB565 texture is drawn into its own format.
    BitmapPtr dst565 = Dest(VORB_TYPE_RGB565, 2, 2, 0);
    SolidTexture(VORB_TYPE_RGB565, 0xBEEF);
    Fill(*dst565, Rect(0, 0, 2, 2));
    EXPECT_EQ(Pixel(*dst565, 1, 1), 0xBEEFu);
}

TEST_F(VorbTexturedFill, ColourWritebackReadsOnlyByteTextures)
{
    BitmapPtr dst = Dest(VORB_TYPE_RGB565, 2, 2, 0);
    Fixed(0, 0, 0, 0, 0, 0);
    States().Set(Vorb_RenderState::RS_COLOR, 0xFFFF);
    Writeback(TEXWB_COLOR);
    // For the colour write-back a texel is a weight for RS_COLOR and not a colour, so textures of
    // these formats are refused, including RGB565, which matches the destination. The texels are
    // all ones, so drawing by mistake would show.
    for (unsigned type : {VORB_TYPE_A1, VORB_TYPE_RGB565, VORB_TYPE_ARGB32})
    {
        SolidTexture(type, 0xFFFFFFFF);
        Fill(*dst, Rect(0, 0, 2, 2));
        EXPECT_EQ(Pixel(*dst, 0, 0), 0u) << type;
    }
    SolidTexture(VORB_TYPE_A8, 255);
    Fill(*dst, Rect(0, 0, 2, 2));
    EXPECT_EQ(Pixel(*dst, 0, 0), 0xFFFFu);
}

TEST_F(VorbTexturedFill, CoordinatesWrapWithTheTexturePeriod)
{
    struct Case
    {
        unsigned type;
        unsigned width;
        unsigned height;
        float u;
        float v;
        uint32_t column;
        uint32_t row;
    };
    // Wrapping rounds down before it reduces: -1 becomes 7 in a width of 8, and -9.5 becomes -10
    // and then 6. In v, 6 wraps to 2 in a height of 4. The two wide rows expect column 20000 for u
    // 20000 and column 0 for u 20001.
    const Case cases[] = {
        {VORB_TYPE_RGB565, 8, 4, -1, 0, 7, 0},       {VORB_TYPE_RGB565, 8, 4, 8, 0, 0, 0},
        {VORB_TYPE_RGB565, 8, 4, 0, -1, 0, 3},       {VORB_TYPE_RGB565, 8, 4, 3, 4, 3, 0},
        {VORB_TYPE_RGB565, 8, 4, -9.5f, 6, 6, 2},    {VORB_TYPE_RGB32, 32768, 1, 20000, 0, 20000, 0},
        {VORB_TYPE_RGB32, 32768, 1, 20001, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        BitmapPtr dst = Dest(c.type, 1, 1, 0);
        // A texel holds its own row and column, so the drawn pixel tells which texel was read. The
        // wide textures have a single row, which leaves the bits above the low byte free for
        // columns past 255.
        MakeTexture(c.type, c.width, c.height, [](unsigned x, unsigned y) { return (y << 8) | x; });
        Fixed(c.u, 0, 0, c.v, 0, 0);
        Fill(*dst, Rect(0, 0, 1, 1));
        EXPECT_EQ(Pixel(*dst, 0, 0), (c.row << 8) | c.column) << c.u << "," << c.v;
    }
}

// A8 texels that name their own column, drawn straight through the fill.
class VorbTexturedSpans : public VorbTexturedFill
{
protected:
    typedef Vorb_Polydraw_Tex_NoAA<Vorb_PixelA8_Access, Vorb_WritebackTex_Default<Vorb_PixelA8_Access>>
        Fill_t;

    // The texture has one row, so v plays no part in the pixel values. Texels run from 0 to 63, so
    // 0xEE in the destination can't come from the texture and marks a pixel that was not drawn.
    VorbTexturedSpans()
    {
        texture = MakeTexture(VORB_TYPE_A8, 64, 1, [](unsigned x, unsigned) { return x; });
        dst = Dest(VORB_TYPE_A8, 16, 4, 0xEE);
    }

    // Passes the frame to the fill directly, past the render states and the cached frame, so a
    // test can choose frames down to the last bit that no mapping need produce.
    void Draw(std::vector<Vorb_Coord2D> outline, const Vorb_Polygon_TextureFrame& frame, bool perspective)
    {
        const uintptr_t word = 0;
        Fill_t::Polygon(dst.get(), outline.data(), static_cast<unsigned>(outline.size()),
                        sizeof(Vorb_Coord2D), texture, frame, perspective, word);
    }

    std::vector<uint32_t> Row(unsigned y, unsigned n)
    {
        std::vector<uint32_t> v;
        for (unsigned x = 0; x < n; ++x)
        {
            v.push_back(Pixel(*dst, x, y));
        }
        return v;
    }

    // Not owned here: the base fixture's list of textures keeps it alive.
    Vorb_Texture* texture;
    BitmapPtr dst;
};

TEST_F(VorbTexturedSpans, PerspectiveRunsHeadForTheExactValuePastTheirEnd)
{
    // u = 8x / (1 + x/8): exact 320/13 one past a span of 5, exactly 32 past 8 pixels.
    Vorb_Polygon_TextureFrame f = {};
    f.m_afValues[TEXFRAME_DUDX] = 8.0f;
    f.m_afValues[TEXFRAME_W0] = 1.0f;
    f.m_afValues[TEXFRAME_DWDX] = 0.125f;
    Draw(Rect(0, 0, 5, 1), f, true);
    // Inside a run the coordinate goes in equal steps from one exact point to the next, so 320/13
    // over 5 pixels gives 4.92 a pixel and columns 0, 4, 9, 14, 19. Dividing at each pixel would
    // already give column 7 at x = 1.
    EXPECT_EQ(Row(0, 6), (std::vector<uint32_t>{0, 4, 9, 14, 19, 0xEE}));
    Draw(Rect(0, 1, 8, 2), f, true);
    EXPECT_EQ(Row(1, 9), (std::vector<uint32_t>{0, 4, 8, 12, 16, 20, 24, 28, 0xEE}));

    // Starting one unit above 0 the stepped value falls short of 32 after eight pixels; the ninth pixel
    // takes the exact one.
    f.m_afValues[TEXFRAME_U0] = 1.0f / 65536.0f;
    Draw(Rect(0, 2, 9, 3), f, true);
    // The run starts at word 1 and heads for 2097152, so the step is 2097151 / 8 = 262143 rounded
    // down. Pixel 2 gets 1 + 2 * 262143 = 524287, one below 8 texels, hence 7. Pixel 8 begins a
    // new run at the exact point and reads 32.
    EXPECT_EQ(Row(2, 10), (std::vector<uint32_t>{0, 4, 7, 11, 15, 19, 23, 27, 32, 0xEE}));
}

TEST_F(VorbTexturedSpans, FirstRowTakesTheFloatProductLaterRowsAddIntegers)
{
    // float(16777219) is 16777220. Column 0: row 1 lands on a whole -256 texels, where the integer product
    // would be one unit short. Column 1: row 2 adds the exact step and stays one unit short of 0, where a
    // fresh float product would reach it.
    Draw(Rect(0, 1, 1, 2), FixedFrame(-33554436, 0, 16777219, 0, 0, 0), false);
    // Row 1 starts at -33554440 + 16777220 = -16777220, and adding the integer 16777219 gives -1
    // in row 2, which wraps to column 63. The float product for two rows is 33554440, which would
    // give 0.
    Draw(Rect(1, 1, 2, 3), FixedFrame(-33554440, 0, 16777219, 0, 0, 0), false);
    EXPECT_EQ(Pixel(*dst, 0, 1), 0u);
    EXPECT_EQ(Pixel(*dst, 1, 2), 63u);
}

TEST_F(VorbTexturedSpans, UnusableCoordinatesDrawNothingInTheirRun)
{
    // W is 0 at column 0: the first run of eight is skipped, the next one drawn.
    Vorb_Polygon_TextureFrame f = {};
    f.m_afValues[TEXFRAME_U0] = 1.0f;
    f.m_afValues[TEXFRAME_DWDX] = 1.0f;
    Draw(Rect(0, 0, 16, 1), f, true);
    // W equals x, so it is usable at pixel 7 itself; the pixel stays untouched because the run it
    // belongs to begins at a point without a coordinate.
    EXPECT_EQ(Pixel(*dst, 7, 0), 0xEEu);
    EXPECT_NE(Pixel(*dst, 8, 0), 0xEEu);

    const float huge = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // No pixel is compared in this loop; the draws just have to finish. Dividing the largest float
    // by 1e-30 goes past the float range, and the fixed frame puts the starts and steps at the
    // ends of the 32-bit range.
    for (float bad : {huge, -huge, inf, nan})
    {
        Vorb_Polygon_TextureFrame g = {};
        g.m_afValues[TEXFRAME_U0] = bad;
        g.m_afValues[TEXFRAME_DUDX] = bad;
        g.m_afValues[TEXFRAME_W0] = 1e-30f;
        Draw(Rect(0, 1, 16, 2), g, true);
        Draw(Rect(0, 2, 16, 3),
             FixedFrame(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF - 1, 0x7FFFFFFF, 1), false);
    }
    // Huge fixed parameters saturate instead of overflowing.
    Fixed(1e30f, -1e30f, 1e30f, std::numeric_limits<float>::quiet_NaN(), 0, 0);
    Fill(*dst, Rect(0, 3, 16, 4));
    EXPECT_EQ(Vorb_TexFrameFixed(Frame(), TEXFRAME_U0), 0x7FFFFFFF);
    EXPECT_EQ(Vorb_TexFrameFixed(Frame(), TEXFRAME_DUDX), -0x7FFFFFFF - 1);
    EXPECT_EQ(Vorb_TexFrameFixed(Frame(), TEXFRAME_V0), 0);
}

TEST_F(VorbTexturedSpans, CallerClippedSpansStayInsideTheBitmap)
{
    Fixed(0, 1, 0, 0, 0, 0);
    // The flag says the outline has been clipped already, but this one reaches far past all four
    // sides of the 16 by 4 bitmap. The row read below also shows that cutting the left end off a
    // span moves u along with it.
    std::vector<Vorb_Coord2D> big = Rect(-40, -3, 60, 9);
    dst->RenderPrimitivePoly(big.data(), 4, sizeof(Vorb_Coord2D), kStates | kCallerClipped, 0);
    // Column x reads u = x.
    EXPECT_EQ(Row(3, 16), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

namespace
{
// One write-back trial: dest is the pixel before the fill, and expected the pixel after it.
struct WritebackCase
{
    const char* name;
    unsigned type;
    int mode;
    int alpha;
    uint32_t dest;
    uint32_t texel;
    uint32_t expected;
};
} // namespace

TEST_F(VorbTexturedFill, WritebacksPerFormat)
{
    // Alpha 255 does not reach the texel in most formats: in A8 the 254 is 255 * 255 / 256 rounded
    // down. In the ARGB32 alpha rows the texel's own alpha is not used, as 0x00FF0000 over opaque
    // gives the same red, 0x63, as 0xFFFF0000 over transparent. Additive sums are held at the
    // channel's maximum, so 100 + 200 gives 255 and 12 + 25 gives 31 in five bits. The default
    // copies the texel whole, spare bits included, while alpha and additive clear those of RGB32
    // and RGB555.
    const WritebackCase cases[] = {
        {"A8 alpha 255", VORB_TYPE_A8, kWritebackAlpha, 255, 0, 255, 254},
        {"ARGB32 alpha 255", VORB_TYPE_ARGB32, kWritebackAlpha, 255, 0, 0x00FFFFFF, 0xFFFDFDFD},
        {"RGB32 alpha 255", VORB_TYPE_RGB32, kWritebackAlpha, 255, 0xAA000000, 0x00FFFFFF, 0x00FDFDFD},
        {"RGB555 alpha 255", VORB_TYPE_RGB555, kWritebackAlpha, 255, 0x8000, 0x7FFF, 0x7BDE},
        {"RGB565 alpha 255", VORB_TYPE_RGB565, kWritebackAlpha, 255, 0, 0x1234, 0x1234},
        {"ARGB4444 alpha 255", VORB_TYPE_ARGB4444, kWritebackAlpha, 255, 0, 0x0ABC, 0xFABC},
        {"A8 alpha 0", VORB_TYPE_A8, kWritebackAlpha, 0, 77, 255, 77},
        {"ARGB32 alpha 0", VORB_TYPE_ARGB32, kWritebackAlpha, 0, 0x80123456, 0xFFFFFFFF, 0x80123456},
        {"RGB32 alpha 0", VORB_TYPE_RGB32, kWritebackAlpha, 0, 0xAA123456, 0xFFFFFFFF, 0x00123456},
        {"RGB555 alpha 0", VORB_TYPE_RGB555, kWritebackAlpha, 0, 0x8123, 0x7FFF, 0x0123},
        {"RGB565 alpha 0", VORB_TYPE_RGB565, kWritebackAlpha, 0, 0x1234, 0xFFFF, 0x1234},
        {"ARGB4444 alpha 0", VORB_TYPE_ARGB4444, kWritebackAlpha, 0, 0x8123, 0xFFFF, 0x8123},
        {"ARGB32 alpha over transparent", VORB_TYPE_ARGB32, kWritebackAlpha, 100, 0, 0xFFFF0000, 0x64630000},
        {"ARGB32 alpha over opaque", VORB_TYPE_ARGB32, kWritebackAlpha, 100, 0xFF000000, 0x00FF0000,
         0xFF630000},
        {"A8 additive", VORB_TYPE_A8, TEXWB_ADDITIVE, 255, 100, 200, 255},
        {"ARGB32 additive", VORB_TYPE_ARGB32, TEXWB_ADDITIVE, 255, 0x00641000, 0x00C82000, 0xFFFF3000},
        {"RGB32 additive", VORB_TYPE_RGB32, TEXWB_ADDITIVE, 255, 0xAA641000, 0x55C82000, 0x00FF3000},
        {"ARGB4444 additive", VORB_TYPE_ARGB4444, TEXWB_ADDITIVE, 255, 0x0610, 0x0C20, 0xFF30},
        {"RGB555 additive", VORB_TYPE_RGB555, TEXWB_ADDITIVE, 255, 0x8000 | (12 << 10) | (2 << 5),
         (25 << 10) | (4 << 5), 0x7CC0},
        {"RGB565 additive", VORB_TYPE_RGB565, TEXWB_ADDITIVE, 255, (12 << 11) | (10 << 5),
         (25 << 11) | (20 << 5), 0xFBC0},
        {"A8 default", VORB_TYPE_A8, TEXWB_DEFAULT, 255, 0, 0x5A, 0x5A},
        {"ARGB32 default", VORB_TYPE_ARGB32, TEXWB_DEFAULT, 255, 0, 0x12345678, 0x12345678},
        {"RGB32 default", VORB_TYPE_RGB32, TEXWB_DEFAULT, 255, 0, 0xAB123456, 0xAB123456},
        {"RGB555 default", VORB_TYPE_RGB555, TEXWB_DEFAULT, 255, 0, 0x8123, 0x8123},
        {"RGB565 default", VORB_TYPE_RGB565, TEXWB_DEFAULT, 255, 0, 0xBEEF, 0xBEEF},
        {"ARGB4444 default", VORB_TYPE_ARGB4444, TEXWB_DEFAULT, 255, 0, 0x1234, 0x1234},
    };
    Fixed(0, 0, 0, 0, 0, 0);
    for (const WritebackCase& c : cases)
    {
        BitmapPtr dst = Dest(c.type, 3, 1, c.dest);
        SolidTexture(c.type, c.texel);
        Writeback(c.mode, c.alpha);
        // Draws just the middle pixel of three, so the two neighbours show a write that strays
        // past either end of the span.
        Fill(*dst, Rect(1, 0, 2, 1));
        EXPECT_EQ(Pixel(*dst, 1, 0), c.expected) << c.name;
        EXPECT_EQ(Pixel(*dst, 0, 0), c.dest) << c.name;
        EXPECT_EQ(Pixel(*dst, 2, 0), c.dest) << c.name;
    }
}

TEST_F(VorbTexturedFill, ColourWritebacksPerFormat)
{
    struct Case
    {
        const char* name;
        unsigned type;
        bool withAlpha; // ColorAlpha
        int alpha;
        uint32_t colour;
        uint32_t dest;
        uint32_t texel;
        uint32_t expected;
    };
    // Without alpha the texel is the weight: 128 over black gives 31 * 128 / 256 = 15 and 63 * 128
    // / 256 = 31, rounded down. With alpha the weight k is the alpha times the texel over 256, so
    // alpha 255 with texel 1 gives 0 and leaves the destination alone. In A8, k = 127 gives 255 *
    // 127 / 256 = 126.
    const Case cases[] = {
        {"RGB565 texel 255", VORB_TYPE_RGB565, false, 255, 0x1234, 0xFFFF, 255, 0x1234},
        {"RGB565 texel 128", VORB_TYPE_RGB565, false, 255, 0xFFFF, 0, 128, (15u << 11) | (31u << 5) | 15u},
        {"RGB565 texel 0", VORB_TYPE_RGB565, false, 255, 0xFFFF, 0x0841, 0, 0x0841},
        {"RGB555 texel 255", VORB_TYPE_RGB555, false, 255, 0x7FFF, 0x8000, 255,
         (30u << 10) | (30u << 5) | 30u},
        {"A8 texel 255", VORB_TYPE_A8, false, 255, 255, 0, 255, 254},
        {"RGB32 texel 255", VORB_TYPE_RGB32, false, 255, 0x00FFFFFF, 0xAA000000, 255, 0x00FDFDFD},
        {"ARGB32 texel 255", VORB_TYPE_ARGB32, false, 255, 0x00FF0000, 0x00000000, 255, 0xFFFD0000},
        {"ARGB4444 texel 255", VORB_TYPE_ARGB4444, false, 255, 0x0F00, 0x0000, 255, 0xFF00},
        {"alpha 255 texel 1", VORB_TYPE_RGB565, true, 255, 0xFFFF, 0x0841, 1, 0x0841},
        {"alpha texel 0", VORB_TYPE_A8, true, 128, 255, 9, 0, 9},
        // k = 127: the word holds the colour and the alpha in its top byte.
        {"RGB565 alpha 128", VORB_TYPE_RGB565, true, 128, 0x1234, 0xFFFF, 255,
         Vorb_PixelRGB565_Access::MixLinear(0xFFFF, 0x1234, 127)},
        {"A8 alpha 128", VORB_TYPE_A8, true, 128, 255, 0, 255, 126},
        // The colour's own alpha 0x80 ORed with alpha 1 makes the factor 129, so k = 128.
        {"ARGB32 alpha joins the colour's alpha", VORB_TYPE_ARGB32, true, 1, 0x80FF0000, 0, 255, 0x807F0000},
        // k = 254, made even: still reaches the colour.
        {"RGB565 alpha 255 texel 255", VORB_TYPE_RGB565, true, 255, 0xFFFF, 0, 255, 0xFFFF},
    };
    Fixed(0, 0, 0, 0, 0, 0);
    for (const Case& c : cases)
    {
        BitmapPtr dst = Dest(c.type, 1, 1, c.dest);
        SolidTexture(VORB_TYPE_A8, c.texel);
        // The states are set one by one because Writeback would leave alpha off for alpha 255 in
        // the colour mode, and two of the rows need it on.
        States().Set(Vorb_RenderState::RS_TEXTURE_WRITEBACK, static_cast<int>(TEXWB_COLOR));
        States().Set(Vorb_RenderState::RS_ALPHA_ENABLE, c.withAlpha);
        States().Set(Vorb_RenderState::RS_ALPHA, c.alpha);
        States().Set(Vorb_RenderState::RS_COLOR, static_cast<int>(c.colour));
        Fill(*dst, Rect(0, 0, 1, 1));
        EXPECT_EQ(Pixel(*dst, 0, 0), c.expected) << c.name;
    }
}

TEST_F(VorbTexturedFill, OneBitDestinationsStayUnchanged)
{
    Fixed(0, 0, 0, 0, 0, 0);
    const int modes[] = {TEXWB_DEFAULT, kWritebackAlpha, TEXWB_ADDITIVE, TEXWB_COLOR};
    for (int mode : modes)
    {
        for (bool alphaEnable : {false, true})
        {
            BitmapPtr dst = Dest(VORB_TYPE_A1, 8, 2, 0);
            dst->Clear(0);
            // One set bit among clear ones lets the comparison catch a fill that clears bits as
            // well as one that sets them.
            Vorb_OffsetA1::At(dst->GetMemory(), dst->GetPitch(), 3, 1).Put(true);
            // The texture has the format that the mode accepts, so the fill is not turned away for
            // its texture and the unchanged pixels say something about the one-bit destination
            // itself.
            SolidTexture(mode == TEXWB_COLOR ? VORB_TYPE_A8 : VORB_TYPE_A1, 0xFF);
            Writeback(mode, alphaEnable ? 128 : 255);
            const std::vector<uint32_t> before = Pixels(*dst);
            Fill(*dst, Rect(0, 0, 8, 2));
            EXPECT_EQ(Pixels(*dst), before) << mode << " " << alphaEnable;
        }
    }
}

// Spans' perspective points worked side by side at every row level, against one point and one run at a
// time.
TEST(Vorb_TexLanes, LanesGiveTheBitsOfSinglePoints)
{
    // The row level is set for the whole program, so it has to be put back when the test ends,
    // even when an assertion leaves early.
    RowLevelRestorer restore;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    // Zero W, non-finite quotients, saturation at both ends, and coordinates across the sign.
    const float special[][3] = {{1, 1, 0},
                                {1, 1, -0.0f},
                                {inf, 1, 1},
                                {1, nan, 1},
                                {huge, 1, 1e-30f},
                                {-huge, 1, 1e-30f},
                                {40000, -40000, 1},
                                {32768, -32768, 1},
                                {-32768, 0, 1},
                                {0.5f, -0.5f, 3},
                                {32767.99f, -32767.99f, 1},
                                {1, 1, inf},
                                {nan, nan, nan},
                                {-7.3f, 9.1f, -2.5f}};
    const size_t kSpecial = sizeof special / sizeof special[0];
    // The upper end depends on the machine, so a run covers just the levels that the processor at
    // hand offers.
    for (int level = Vorb_ARGB32Rows::LEVEL_PORTABLE; level <= Vorb_ARGB32Rows::GetWidestLevel(); ++level)
    {
        ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(static_cast<Vorb_ARGB32Rows::Level>(level)));
        Vorb_TexLanes lanes;
        // The number of lanes comes from the level in force at this moment, so this must follow
        // SetLevel, and a new object is made for each level.
        lanes.TakeLevel();
        ASSERT_GE(lanes.lanes, 4u);
        ASSERT_LE(lanes.lanes, Vorb_ARGB32Rows::kTexturedLanes);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> any(-70000.0f, 70000.0f);
        for (unsigned round = 0; round < 300; ++round)
        {
            // Goes from 0 to 39; with 0 there is a starting point in each lane and no run after
            // it.
            const unsigned runs = round % 40;
            std::vector<float> start[3];
            for (unsigned j = 0; j < lanes.lanes; ++j)
            {
                const float* s = special[random() % kSpecial];
                const bool useSpecial = random() % 3 == 0;
                start[0].push_back(useSpecial ? s[0] : any(random));
                start[1].push_back(useSpecial ? s[1] : any(random));
                start[2].push_back(useSpecial ? s[2] : any(random) / 30000.0f);
            }
            // Steps that walk W through 0 now and then, or stay put.
            const float steps[3] = {any(random) / 50.0f, any(random) / 50.0f,
                                    round % 4 == 0 ? 0.0f : any(random) / 300000.0f};
            // The order is fixed: Start, then the starting values in U, V and W, then Compute,
            // which works from them.
            lanes.Start();
            std::copy(start[0].begin(), start[0].end(), lanes.U.begin());
            std::copy(start[1].begin(), start[1].end(), lanes.V.begin());
            std::copy(start[2].begin(), start[2].end(), lanes.W.begin());
            lanes.Compute(runs, steps[0], steps[1], steps[2]);
            for (unsigned j = 0; j < lanes.lanes; ++j)
            {
                float U = start[0][j];
                float V = start[1][j];
                float W = start[2][j];
                uint32_t lastU = 0;
                uint32_t lastV = 0;
                bool lastExact = false;
                for (unsigned k = 0; k <= runs; ++k)
                {
                    if (k != 0)
                    {
                        // The steps are added one after another rather than multiplied by k,
                        // because float rounding builds up along the way and the comparison is for
                        // equal bits.
                        U += steps[0];
                        V += steps[1];
                        W += steps[2];
                    }
                    // Results are interleaved: all lanes of point 0, then all lanes of point 1.
                    // With 4 lanes, point 2 of lane 1 is at 2 * 4 + 1 = 9.
                    const size_t at = k * lanes.lanes + j;
                    uint32_t u = 0;
                    uint32_t v = 0;
                    const bool exact = Vorb_TexLanes::One(U, V, W, u, v);
                    ASSERT_EQ(lanes.exact[at] != 0, exact)
                        << "level " << level << " round " << round << " lane " << j << " point " << k;
                    // A point without a usable coordinate must hold 0 in the lanes, whatever One
                    // leaves in its outputs.
                    ASSERT_EQ(lanes.u[at], exact ? u : 0u) << level << ": " << U << " / " << W;
                    ASSERT_EQ(lanes.v[at], exact ? v : 0u) << level << ": " << V << " / " << W;
                    if (k != 0)
                    {
                        // A run is stored at the index of its first point, one group of lanes
                        // back. It is whole when both ends are usable, but its steps are compared
                        // in any case, with 0 standing for an end that is not.
                        const size_t run = at - lanes.lanes;
                        ASSERT_EQ(lanes.whole[run] != 0, lastExact && exact) << level << " round " << round;
                        ASSERT_EQ(lanes.du[run], Vorb_TexStep(lastU, lanes.u[at], 8)) << level;
                        ASSERT_EQ(lanes.dv[run], Vorb_TexStep(lastV, lanes.v[at], 8)) << level;
                    }
                    lastU = lanes.u[at];
                    lastV = lanes.v[at];
                    lastExact = exact;
                }
            }
        }
    }
}

// The run steps at the ends of the signed range, rounded toward zero at every level.
TEST(Vorb_TexLanes, StepsRoundTowardZeroAtTheExtremes)
{
    RowLevelRestorer restore;
    struct Case
    {
        float first; // U at point 0 with W = 1: the coordinate over 65536
        float step;
        // The step is the difference over 8. From 0x80000000 to 0x7FFFFFFF the difference is
        // 4294967295, too large for a signed 32-bit value, and gives 0x1FFFFFFF. A difference of
        // -5 must give 0, where an arithmetic shift by 3 would give -1; -8 gives -1, which is
        // 0xFFFFFFFF.
        uint32_t expected;
    };
    // 32768 and up saturate to 0x7FFFFFFF; -32768 is 0x80000000 exactly.
    const Case cases[] = {
        {-32768.0f, 65536.0f, 0x1FFFFFFFu}, {32768.0f, -65536.0f, static_cast<uint32_t>(-0x1FFFFFFF)},
        {0.0f, -5.0f / 65536, 0u},          {5.0f / 65536, -5.0f / 65536, 0u},
        {-8.0f / 65536, 8.0f / 65536, 1u},  {0.0f, -8.0f / 65536, 0xFFFFFFFFu},
        {3.0f / 65536, -6.0f / 65536, 0u},  {-1.0f / 65536, 8.0f / 65536, 1u}};
    for (int level = Vorb_ARGB32Rows::LEVEL_PORTABLE; level <= Vorb_ARGB32Rows::GetWidestLevel(); ++level)
    {
        ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(static_cast<Vorb_ARGB32Rows::Level>(level)));
        Vorb_TexLanes lanes;
        lanes.TakeLevel();
        for (const Case& c : cases)
        {
            lanes.Start();
            std::fill(lanes.U.begin(), lanes.U.begin() + lanes.lanes, c.first);
            std::fill(lanes.V.begin(), lanes.V.begin() + lanes.lanes, 0.0f);
            std::fill(lanes.W.begin(), lanes.W.begin() + lanes.lanes, 1.0f);
            // One run needs two points. With W at 1 and not moving, the division changes nothing,
            // so the coordinates are U at its start and U plus the step.
            lanes.Compute(1, c.step, 0.0f, 0.0f);
            for (unsigned j = 0; j < lanes.lanes; ++j)
            {
                EXPECT_EQ(lanes.du[j], c.expected) << "level " << level << " from " << c.first;
                // Point 0 of lane j is at j and point 1 at lanes + j. The single-step function has
                // to agree with the expected number as well as the lanes do.
                EXPECT_EQ(lanes.du[j], Vorb_TexStep(lanes.u[j], lanes.u[lanes.lanes + j], 8));
            }
        }
    }
}

namespace
{

// The write-back is a template argument, so copying and mixing share one path; word is handed on
// to it, the alpha for mixing and 0 for copying.
template <class Writeback>
void DrawPerspective(Vorb_Bitmap* dst, Vorb_Texture* texture, const std::vector<Vorb_Coord2D>& outline,
                     const Vorb_Polygon_TextureFrame& frame, uintptr_t word)
{
    Vorb_Polydraw_Tex_NoAA<Vorb_PixelARGB32_Access, Writeback>::Polygon(
        dst, outline.data(), static_cast<unsigned>(outline.size()), sizeof(Vorb_Coord2D), texture, frame,
        true, word);
}
} // namespace

// ARGB32 perspective fills, copied and mixed, through every row level: the vector runs leave the bytes of the
// pixel-by-pixel runs, for random planes seen at random angles (wrapping, skipped runs and all), and for
// planes turned about a level axis, whose screen rows each read one texture row a texel or two a pixel apart
// (near the texture's last texels and across its wrap too).
TEST_F(VorbTexturedFill, PerspectiveArgb32RunsMatchAtEveryLevel)
{
    RowLevelRestorer restore;
    // A fixed seed repeats the same sequence on each run, so the round number in a failure message
    // is enough to find the case again.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const unsigned sizes[][2] = {{64, 32}, {256, 128}, {16, 16}, {1024, 4}};
    for (unsigned round = 0; round < 96; ++round)
    {
        const unsigned* size = sizes[round % 4];
        // The second half of the rounds has V and W constant along a screen row, so a row stays in
        // one texture row and u moves by the same amount at each pixel.
        const bool turned = round >= 48;
        Vorb_Texture* texture = MakeTexture(VORB_TYPE_ARGB32, size[0], size[1],
                                            [&random](unsigned, unsigned) { return uint32_t(random()); });
        // U, V and W linear in x and y: a plane at an angle, now and then edge-on somewhere in the bitmap.
        Vorb_Polygon_TextureFrame frame = {};
        // For the turned planes the start lies between half a width before the texture and half a
        // width past its end, so rows begin near the last texels and cross the wrap.
        frame.m_afValues[TEXFRAME_U0] =
            turned ? float(size[0]) * (0.5f + unit(random)) : unit(random) * 200.0f;
        frame.m_afValues[TEXFRAME_DUDX] = unit(random) * (turned ? 2.2f : 8.0f);
        frame.m_afValues[TEXFRAME_DUDY] = unit(random) * 8.0f;
        frame.m_afValues[TEXFRAME_V0] = unit(random) * 200.0f;
        frame.m_afValues[TEXFRAME_DVDX] = turned ? 0.0f : unit(random) * 8.0f;
        frame.m_afValues[TEXFRAME_DVDY] = unit(random) * 8.0f;
        // With the wider spread W can start anywhere from -0.5 to 2.5, and its steps over 160
        // columns can carry it through 0, which brings in runs that are skipped.
        frame.m_afValues[TEXFRAME_W0] = 1.0f + unit(random) * (round % 3 == 0 ? 1.5f : 0.5f);
        frame.m_afValues[TEXFRAME_DWDX] = turned ? 0.0f : unit(random) * 0.02f;
        frame.m_afValues[TEXFRAME_DWDY] = unit(random) * 0.02f;
        // The corners can fall outside the 160 by 64 bitmap on the left, right and bottom, and the
        // sloping edges give spans of many lengths and starting columns.
        const std::vector<Vorb_Coord2D> outline = {{unit(random) * 10.0f - 5.0f, 1.5f},
                                                   {150.0f + unit(random) * 30.0f, 3.0f},
                                                   {140.0f, 60.0f + unit(random) * 10.0f},
                                                   {2.0f + unit(random) * 4.0f, 50.0f}};
        const uint32_t fill = static_cast<uint32_t>(random());
        // Alpha is 255 in every fourth round and otherwise between 2 and 255.
        const uintptr_t alpha = round % 4 == 1 ? 255u : 2u + random() % 254u;
        for (bool mixed : {false, true})
        {
            std::vector<uint32_t> reference;
            // The portable level must come first, since its pixels are the reference for the
            // others.
            for (int level = Vorb_ARGB32Rows::LEVEL_PORTABLE; level <= Vorb_ARGB32Rows::GetWidestLevel();
                 ++level)
            {
                ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(static_cast<Vorb_ARGB32Rows::Level>(level)));
                // A new bitmap with the same fill for each level, because mixing reads the
                // destination and would otherwise start from the previous level's result.
                BitmapPtr dst = Dest(VORB_TYPE_ARGB32, 160, 64, fill);
                if (mixed)
                {
                    DrawPerspective<Vorb_WritebackTex_Alpha<Vorb_PixelARGB32_Access>>(dst.get(), texture,
                                                                                      outline, frame, alpha);
                }
                else
                {
                    DrawPerspective<Vorb_WritebackTex_Default<Vorb_PixelARGB32_Access>>(dst.get(), texture,
                                                                                        outline, frame, 0);
                }
                const std::vector<uint32_t> pixels = Pixels(*dst);
                if (level == Vorb_ARGB32Rows::LEVEL_PORTABLE)
                {
                    reference = pixels;
                    // Guards against an empty comparison: if no pixel differed from the fill,
                    // equal results at the other levels would prove nothing.
                    ASSERT_NE(std::count(pixels.begin(), pixels.end(), fill), std::ptrdiff_t(pixels.size()))
                        << "round " << round << " mixed " << mixed << " drew nothing";
                }
                else
                {
                    ASSERT_EQ(pixels, reference)
                        << "round " << round << " level " << level << " mixed " << mixed;
                }
            }
        }
    }
}
