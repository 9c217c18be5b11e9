/*
 * Checks textures, the debug font and the lookup tables through their public calls. The texture
 * tests build a screen on top of a library object, make textures with a chain of level bitmaps,
 * and follow locks, clip rectangles and view settings through that chain. The font and table tests
 * need no screen: they work on global state, so the calls that build and tear it down are part of
 * what is tested, and their order matters.
 */
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_LookupTables.h"
#include "graphics/core/Vorb_Texture.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
struct ScreenDeleter
{
    // Lets unique_ptr give the screen back through Release instead of delete.
    void operator()(Vorb_Screen* screen) const { screen->Release(); }
};

struct TextureFixture
{
    TextureFixture() : screen(new TestScreen(vorb.library, 8, 8)) { screen->Init(1, nullptr, false); }
    // Declared before screen because members are built in order and destroyed in reverse: the
    // screen's constructor takes vorb.library, and the screen must be released while the library
    // still exists.
    VorbFixture vorb;
    std::unique_ptr<TestScreen, ScreenDeleter> screen;
};

// Counts the mip-map requests that Unlock makes.
class CountingTexture : public Vorb_Texture
{
public:
    using Vorb_Texture::Vorb_Texture;
    // Records the request, then forwards it, so the real mip-map work still runs under the count.
    void CreateMipMaps(unsigned level) override
    {
        ++requests;
        lastLevel = level;
        Vorb_Texture::CreateMipMaps(level);
    }
    unsigned requests = 0;
    unsigned lastLevel = 0;
};
} // namespace

TEST(Vorb_Texture, SizesAndLevelCounts)
{
    TextureFixture f;
    // The last argument counts the levels below the top one, so 0 gives a single level. 256 is
    // 2^8, hence log2 8 and wrap mask 256 - 1 = 255.
    Vorb_Texture* texture = f.screen->CreateTexture(4, 256, 64, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelCount(), 1u);
    EXPECT_EQ(texture->GetLog2Width(), 8u);
    EXPECT_EQ(texture->GetLog2Height(), 6u);
    EXPECT_EQ(texture->GetWrapMaskX(), 255u);
    EXPECT_EQ(texture->GetWrapMaskY(), 63u);
    EXPECT_EQ(texture->GetBitmap(0)->GetWidth(), 256u);
    EXPECT_EQ(texture->GetBitmap(1), nullptr);
    delete texture;

    texture = f.screen->CreateTexture(4, 1, 1, 10);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelCount(), 11u);
    EXPECT_EQ(texture->GetLog2Width(), 0u);
    // Every level is made at the full size.
    EXPECT_EQ(texture->GetBitmap(10)->GetWidth(), 1u);
    delete texture;

    const unsigned created = f.screen->created;
    struct Refused
    {
        unsigned type, width, height, levels;
    };
    // Sides of 100 are not powers of two, zero sides are empty, and 11 is one past the 10 accepted
    // above. 0xFFFFFFFF would wrap to 0 if one were added to get the level count. The screen's
    // created counter must not move for these.
    for (const Refused& r : {Refused{4, 100, 64, 0}, Refused{4, 64, 100, 0}, Refused{4, 0, 64, 0},
                             Refused{4, 64, 0, 0}, Refused{4, 16, 16, 11}, Refused{4, 16, 16, 0xFFFFFFFFu}})
    {
        EXPECT_EQ(f.screen->CreateTexture(r.type, r.width, r.height, r.levels), nullptr)
            << r.width << "x" << r.height << " levels " << r.levels;
    }
    EXPECT_EQ(f.screen->created, created);

    // A level bitmap that cannot be made: the levels made so far are released (ASan checks the leak).
    EXPECT_EQ(f.screen->CreateTexture(5, 16, 16, 2), nullptr);
    // Both sides are powers of two, but 65536 x 65536 is 2^32 pixels, which no longer fits in 32
    // bits.
    EXPECT_EQ(f.screen->CreateTexture(4, 65536, 65536, 0), nullptr);
}

TEST(Vorb_Texture, LockOneLevelAtATime)
{
    TextureFixture f;
    // Built directly rather than by CreateTexture so that the override is in place. A constructor
    // cannot return null, so IsSetUp reports whether the levels were made.
    CountingTexture texture(f.screen.get(), 4, 16, 16, 2);
    ASSERT_TRUE(texture.IsSetUp());

    Vorb_Bitmap* level = texture.Lock(0, false);
    ASSERT_EQ(level, texture.GetBitmap(0));
    EXPECT_TRUE(level->IsLocked());
    // One lock is held per texture, not per level: level 1 is refused while level 0 is locked.
    EXPECT_EQ(texture.Lock(1, false), nullptr);
    texture.Unlock(0, 0, 0, 0);
    EXPECT_FALSE(level->IsLocked());
    EXPECT_EQ(texture.requests, 1u);
    // Unlocking level 0 asks for mip maps from the next level down, 1.
    EXPECT_EQ(texture.lastLevel, 1u);

    // No mip maps on request, and none below the last level.
    EXPECT_EQ(texture.Lock(1, true), texture.GetBitmap(1));
    texture.Unlock(0, 0, 0, 0);
    EXPECT_EQ(texture.Lock(2, false), texture.GetBitmap(2));
    texture.Unlock(0, 0, 0, 0);
    EXPECT_EQ(texture.requests, 1u);
    EXPECT_EQ(texture.Lock(3, false), nullptr);
    EXPECT_FALSE(texture.IsLocked());
}

TEST(Vorb_Texture, CliprectAndAspectReachEveryLevel)
{
    TextureFixture f;
    std::unique_ptr<Vorb_Texture> texture(f.screen->CreateTexture(4, 256, 256, 2));
    ASSERT_NE(texture, nullptr);
    texture->SetCliprect(0, 0, 255, 255);
    // Each level halves the coordinates: 255 becomes 127 on level 1 and 63 on level 2.
    const Vorb_Cliprect& clip = texture->GetBitmap(2)->GetCliprect();
    EXPECT_EQ(clip.x1, 0u);
    EXPECT_EQ(clip.x2, 63u);
    EXPECT_EQ(clip.y2, 63u);
    EXPECT_EQ(texture->GetBitmap(1)->GetCliprect().x2, 127u);

    // The view is set on level 0 alone. SetAspect must then carry level 0's scale, offset, near,
    // far and field of view to the other levels, and replace the aspect of 1.0 by 1.5 on all
    // three.
    texture->GetBitmap(0)->SetView(1.0f, Vorb_Vector2(2, 3), Vorb_Vector2(4, 5), 6.0f, 700.0f, 80.0f);
    texture->SetAspect(1.5f);
    for (unsigned i = 0; i < 3; ++i)
    {
        const Vorb_Bitmap* level = texture->GetBitmap(i);
        EXPECT_EQ(level->GetAspect(), 1.5f);
        EXPECT_EQ(level->GetScale(), Vorb_Vector2(2, 3));
        EXPECT_EQ(level->GetOffset(), Vorb_Vector2(4, 5));
        EXPECT_EQ(level->GetNear(), 6.0f);
        EXPECT_EQ(level->GetFar(), 700.0f);
        EXPECT_EQ(level->GetFieldOfView(), 80.0f);
    }
}

TEST(Vorb_DebugFont, Glyphs)
{
    void* bits = reinterpret_cast<void*>(1);
    long width = -1;
    long height = -1;
    EXPECT_FALSE(DebugFont_GetChar('A', &bits, width, height));
    EXPECT_EQ(DebugFont_GetHeight(), 8u);

    DebugFont_Init();
    EXPECT_FALSE(DebugFont_GetChar('A', nullptr, width, height));
    ASSERT_TRUE(DebugFont_GetChar('A', &bits, width, height));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 8);
    ASSERT_NE(bits, nullptr);

    // A character without a glyph also clears the outputs, so the width of 7 and the pointer left
    // by 'A' do not survive.
    EXPECT_FALSE(DebugFont_GetChar(' ', &bits, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(bits, nullptr);

    // Every glyph has the listed width, pixels of 0 or 0xFF, and some ink; glyphs follow each other.
    const char* listed =
        "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
        "\xE4\xF6\xFC\xC4\xD6\xDC";
    // Same order as listed: the 94 characters from '!' to '~', then the six umlaut bytes, 100 in
    // all.
    const long widths[] = {2, 5, 7, 7, 8,  7, 2, 4, 4, 8, 6, 3,  4, 2, 8, 7, 4, 7, 7, 7, 7, 7, 6, 7, 7,
                           2, 3, 4, 4, 4,  6, 7, 7, 7, 6, 7, 7,  7, 7, 7, 2, 4, 7, 5, 9, 7, 7, 7, 7, 7,
                           7, 6, 7, 7, 11, 8, 7, 7, 4, 8, 4, 6,  5, 2, 6, 6, 5, 6, 6, 5, 6, 6, 2, 3, 6,
                           2, 8, 6, 6, 6,  6, 5, 6, 5, 6, 7, 10, 7, 6, 6, 4, 2, 4, 6, 6, 6, 6, 7, 7, 7};
    unsigned glyphs = 0;
    const unsigned char* expected = nullptr;
    for (const char* c = listed; *c != '\0'; ++c, ++glyphs)
    {
        SCOPED_TRACE(*c);
        // The cast matters for the umlauts: where char is signed, 0xE4 is negative, and the cast
        // makes it 228.
        ASSERT_TRUE(DebugFont_GetChar(static_cast<unsigned char>(*c), &bits, width, height));
        EXPECT_EQ(width, widths[glyphs]);
        const unsigned char* pixels = static_cast<const unsigned char*>(bits);
        if (expected != nullptr)
        {
            EXPECT_EQ(pixels, expected);
        }
        unsigned ink = 0;
        for (long i = 0; i < width * 8; ++i)
        {
            EXPECT_TRUE(pixels[i] == 0 || pixels[i] == 0xFF);
            ink += pixels[i] != 0;
        }
        EXPECT_GT(ink, 0u);
        // A glyph takes one byte per pixel over 8 rows, so 'A' with width 7 fills 56 bytes and the
        // next listed glyph must start right there.
        expected = pixels + width * 8;
    }
    EXPECT_EQ(glyphs, 100u);
    unsigned withGlyph = 0;
    // Counting over all 256 codes shows that no character besides the 100 listed ones has a glyph.
    for (unsigned c = 0; c < 256; ++c)
    {
        withGlyph += DebugFont_GetChar(static_cast<unsigned char>(c), &bits, width, height) ? 1 : 0;
    }
    EXPECT_EQ(withGlyph, 100u);

    DebugFont_Shutdown();
    EXPECT_FALSE(DebugFont_GetChar('A', &bits, width, height));
}

TEST(Vorb_LookupTables, LineFilterAndGammaRamp)
{
    Vorb_InitLineFilter();
    EXPECT_EQ(g_Vorb_ubFilter[0], 255);
    EXPECT_EQ(g_Vorb_ubFilter[32], 93);
    EXPECT_EQ(g_Vorb_ubFilter[64], 4);
    for (unsigned i = 1; i < 65; ++i)
    {
        EXPECT_LE(g_Vorb_ubFilter[i], g_Vorb_ubFilter[i - 1]);
    }

    Vorb_InitGammaRamp(2.2f);
    EXPECT_EQ(g_Vorb_ubGammaRamp[0], 0);
    // Entry i is 255 x (i / 255)^(1 / 2.2), rounded: about 20.5 gives 21 for i = 1, and about
    // 186.4 gives 186 for i = 128.
    EXPECT_EQ(g_Vorb_ubGammaRamp[1], 21);
    EXPECT_EQ(g_Vorb_ubGammaRamp[128], 186);
    EXPECT_EQ(g_Vorb_ubGammaRamp[255], 255);
    // A second call rebuilds the same global table; with gamma 1 the exponent is 1, so each entry
    // equals its index.
    Vorb_InitGammaRamp(1.0f);
    for (unsigned i = 0; i < 256; ++i)
    {
        EXPECT_EQ(g_Vorb_ubGammaRamp[i], i);
    }
}
