// Random drawing at every row level against the per-pixel walk: the same operation on the same bytes must
// leave the same bytes, and nothing outside the bitmaps' memory may change.

#include "graphics/RowLevelRestorer.h"
#include "graphics/TestBitmap.h"

#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_BitmapTypes.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_PixelRGB555_Access.h"
#include "graphics/core/Vorb_PixelRGB565_Access.h"
#include "graphics/core/Vorb_RGB16Rows.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const size_t kGuard = 64;
const unsigned char kGuardByte = 0xA5;

// Pixel memory with guard bytes on both sides.
class GuardedMemory
{
public:
    GuardedMemory(unsigned type, unsigned width, unsigned height)
        : m_uiPitch(static_cast<size_t>(Vorb::GetPitch(type, width))),
          m_uiSize(static_cast<size_t>(Vorb::GetBufferSize(type, width, height))),
          m_kBytes(m_uiSize + 2 * kGuard, kGuardByte)
    {
    }

    unsigned char* Pixels() { return m_kBytes.data() + kGuard; }
    size_t Pitch() const { return m_uiPitch; }
    size_t Size() const { return m_uiSize; }
    const std::vector<unsigned char>& All() const { return m_kBytes; }

    bool GuardsIntact() const
    {
        for (size_t i = 0; i < kGuard; ++i)
        {
            if (m_kBytes[i] != kGuardByte || m_kBytes[kGuard + m_uiSize + i] != kGuardByte)
            {
                return false;
            }
        }
        return true;
    }

private:
    size_t m_uiPitch;
    size_t m_uiSize;
    std::vector<unsigned char> m_kBytes;
};

// A source or mask of any type code over memory it does not own.
class ExternalBitmap : public Vorb_Bitmap
{
public:
    ExternalBitmap(unsigned type, unsigned width, unsigned height, GuardedMemory& memory)
        : Vorb_Bitmap(width, height, true)
    {
        m_uiType = type;
        m_uiPitch = static_cast<unsigned>(memory.Pitch());
        m_pvMemory = memory.Pixels();
    }
    void* Lock() override { return m_pvMemory; }
    void Unlock(unsigned, unsigned, unsigned, unsigned) override {}
    void DrawLine(const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned, float, float) override {}
    void DrawPolygon(const Vorb_Coord2D*, unsigned, unsigned, unsigned) override {}
    void Clear(unsigned) override {}
    void FillRect(unsigned, unsigned, int, int, unsigned, unsigned) override {}
};

struct Released
{
    void operator()(Vorb_Bitmap* bitmap) const { bitmap->Release(); }
};
typedef std::unique_ptr<Vorb_Bitmap, Released> BitmapPtr;

// Random bytes in runs, so that whole vectors of transparent and of opaque pixels occur beside mixed ones:
// a run forces every pixel's alpha bits (or a one-byte pixel whole) to 0 or to all ones, or leaves them
// random.
void FillRuns(std::mt19937& random, unsigned type, GuardedMemory& memory)
{
    const unsigned bytesPerPixel = Vorb_WholeBytesPerPixel(type);
    unsigned char* p = memory.Pixels();
    const size_t size = memory.Size();
    for (size_t i = 0; i < size; ++i)
    {
        p[i] = static_cast<unsigned char>(random());
    }
    if (bytesPerPixel == 0)
    {
        return;
    }
    size_t pixel = 0;
    const size_t pixels = size / bytesPerPixel;
    while (pixel < pixels)
    {
        const size_t run = 1 + random() % 48;
        const unsigned mode = random() % 3;
        for (size_t n = 0; n < run && pixel < pixels; ++n, ++pixel)
        {
            unsigned char* px = p + pixel * bytesPerPixel;
            if (mode == 2)
            {
                continue;
            }
            const unsigned char ones = mode == 1 ? 0xFF : 0x00;
            switch (bytesPerPixel)
            {
            case 4:
                px[3] = ones;
                break;
            case 2:
                px[1] = static_cast<unsigned char>((px[1] & 0x0F) | (ones & 0xF0));
                break;
            default:
                px[0] = ones;
                break;
            }
        }
    }
}

enum Operation
{
    OP_BLIT,
    OP_BLIT_ALPHA,
    OP_BLIT_COLOR,
    OP_BLIT_2COLOR,
    OP_FILL,
    OP_STRETCH,
    OP_COUNT
};

// One random operation, drawn the same way at each level.
struct Case
{
    unsigned op;
    unsigned dstType;
    unsigned srcType;
    unsigned maskType; // VORB_TYPE_NONE: no mask
    unsigned dstWidth, dstHeight, srcWidth, srcHeight;
    unsigned width, height, srcX, srcY;
    unsigned scaledWidth, scaledHeight; // OP_STRETCH: the size drawn
    int dstX, dstY;
    unsigned clip[4];
    bool setClip;
    unsigned flags;
    unsigned char alpha;
    unsigned key;
    unsigned colour1, colour2;

    std::string Describe() const
    {
        std::ostringstream text;
        text << "op " << op << " dst " << dstType << " " << dstWidth << "x" << dstHeight << " src " << srcType
             << " " << srcWidth << "x" << srcHeight << " mask " << maskType << " rect " << width << "x"
             << height << " scaled " << scaledWidth << "x" << scaledHeight << " from " << srcX << "," << srcY
             << " to " << dstX << "," << dstY << " flags " << flags << " alpha " << unsigned(alpha) << " key "
             << key << " colours " << colour1 << "," << colour2;
        if (setClip)
        {
            text << " clip " << clip[0] << "," << clip[1] << "-" << clip[2] << "," << clip[3];
        }
        return text.str();
    }
};

const unsigned kDestinations[] = {VORB_TYPE_ARGB32, VORB_TYPE_RGB32,  VORB_TYPE_ARGB4444, VORB_TYPE_A8,
                                  VORB_TYPE_RGB565, VORB_TYPE_RGB555, VORB_TYPE_A1};
const unsigned kSources[] = {VORB_TYPE_ARGB32, VORB_TYPE_RGB32,  VORB_TYPE_ARGB4444, VORB_TYPE_A8,
                             VORB_TYPE_A5_2,   VORB_TYPE_RGB565, VORB_TYPE_RGB555,   VORB_TYPE_A1};
const unsigned kMasks[] = {VORB_TYPE_NONE, VORB_TYPE_A8, VORB_TYPE_ARGB32, VORB_TYPE_ARGB4444, VORB_TYPE_A1};

bool IsRGB16(unsigned type)
{
    return type == VORB_TYPE_RGB565 || type == VORB_TYPE_RGB555;
}

template <class T, size_t N> T Pick(std::mt19937& random, const T (&values)[N])
{
    return values[random() % N];
}

Case MakeCase(std::mt19937& random)
{
    Case c = {};
    c.op = random() % OP_COUNT;
    // The ARGB32 destination and its fast sources come up most.
    c.dstType = random() % 2 == 0 ? VORB_TYPE_ARGB32 : Pick(random, kDestinations);
    c.srcType = random() % 2 == 0 ? VORB_TYPE_ARGB32 : Pick(random, kSources);
    if (c.op == OP_BLIT_COLOR || c.op == OP_BLIT_2COLOR)
    {
        c.srcType = random() % 2 == 0 ? VORB_TYPE_A8 : Pick(random, kSources);
    }
    // Scaled blits between equal 32-bit layouts have rows of their own.
    if (c.op == OP_STRETCH && random() % 4 != 0)
    {
        c.dstType = random() % 4 == 0 ? VORB_TYPE_RGB32 : VORB_TYPE_ARGB32;
        c.srcType = c.dstType;
    }
    c.maskType = c.op == OP_BLIT_ALPHA ? Pick(random, kMasks) : VORB_TYPE_NONE;
    // Widths reach past several blocks of the widest level so that block loops, single vectors and
    // per-pixel tails all run.
    c.dstWidth = 1 + random() % 100;
    c.dstHeight = 1 + random() % 5;
    c.srcWidth = 1 + random() % 100;
    c.srcHeight = 1 + random() % 5;
    c.width = random() % 110;
    c.height = 1 + random() % 6;
    c.scaledWidth = random() % 130;
    c.scaledHeight = 1 + random() % 8;
    // Rectangles start inside mostly and overhang every edge now and then.
    c.srcX = random() % 8 == 0 ? random() % (c.srcWidth + 4) : random() % c.srcWidth;
    c.srcY = random() % 8 == 0 ? random() % (c.srcHeight + 1) : random() % c.srcHeight;
    c.dstX = static_cast<int>(random() % (c.dstWidth + 4)) - 2;
    c.dstY = static_cast<int>(random() % (c.dstHeight + 1)) - (random() % 8 == 0 ? 1 : 0);
    // A scaled source rectangle lies inside the source mostly, or the blit draws nothing.
    if (c.op == OP_STRETCH && random() % 8 != 0 && c.srcX < c.srcWidth && c.srcY < c.srcHeight)
    {
        c.width = 1 + random() % (c.srcWidth - c.srcX);
        c.height = 1 + random() % (c.srcHeight - c.srcY);
    }
    c.setClip = random() % 3 == 0;
    c.clip[0] = random() % c.dstWidth;
    c.clip[1] = random() % c.dstHeight;
    c.clip[2] = c.clip[0] + random() % 100;
    c.clip[3] = c.clip[1] + random() % 6;
    // Full strength, where the fast rows run, half the time.
    const unsigned alphas[] = {0, 128, 1, 254};
    c.alpha = static_cast<unsigned char>(random() % 2 == 0   ? 255
                                         : random() % 2 == 0 ? random()
                                                             : Pick(random, alphas));
    if ((c.op == OP_BLIT || c.op == OP_STRETCH) && random() % 2 == 0)
    {
        c.flags |= VORB_FLAG_COLORKEY;
    }
    if (c.op == OP_STRETCH && random() % 3 != 0)
    {
        c.flags |= VORB_FLAG_BILINEAR;
    }
    if (c.op == OP_FILL && random() % 4 == 0)
    {
        c.flags |= VORB_FLAG_REPLACE;
    }
    const unsigned colourAlphas[] = {0xFF000000u, 0xFF000000u, 0x00000000u, 0x80000000u};
    c.colour1 =
        (random() & 0x00FFFFFFu) | (random() % 4 == 0 ? random() & 0xFF000000u : Pick(random, colourAlphas));
    c.colour2 = static_cast<unsigned>(random());
    c.key = static_cast<unsigned>(random());
    return c;
}

// The destination's memory after drawing the case at the current level.
struct Outcome
{
    std::vector<unsigned char> dst;
    bool dstGuards;
    bool inputsKept;
};

Outcome Draw(const Case& c, const std::vector<unsigned char>& dstBytes, GuardedMemory& src,
             GuardedMemory* mask)
{
    GuardedMemory dstMemory(c.dstType, c.dstWidth, c.dstHeight);
    std::memcpy(dstMemory.Pixels(), dstBytes.data(), dstMemory.Size());
    const std::vector<unsigned char> srcBefore = src.All();
    const std::vector<unsigned char> maskBefore =
        mask != nullptr ? mask->All() : std::vector<unsigned char>();

    BitmapPtr dst(
        Vorb_GetBitmapCreator(c.dstType)(nullptr, c.dstWidth, c.dstHeight, true, dstMemory.Pixels()));
    BitmapPtr source(new ExternalBitmap(c.srcType, c.srcWidth, c.srcHeight, src));
    BitmapPtr maskBitmap(mask != nullptr ? new ExternalBitmap(c.maskType, c.srcWidth, c.srcHeight, *mask)
                                         : nullptr);
    if (c.setClip)
    {
        dst->SetCliprect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
    }
    switch (c.op)
    {
    case OP_BLIT:
        dst->Blit(source.get(), c.width, c.height, c.srcX, c.srcY, c.dstX, c.dstY, c.flags, c.alpha, c.key);
        break;
    case OP_BLIT_ALPHA:
        dst->BlitAlpha(source.get(), maskBitmap.get(), c.width, c.height, c.srcX, c.srcY, c.dstX, c.dstY,
                       c.flags, c.alpha);
        break;
    case OP_BLIT_COLOR:
        dst->BlitColor(source.get(), c.width, c.height, c.srcX, c.srcY, c.dstX, c.dstY, c.colour1, c.flags,
                       c.alpha);
        break;
    case OP_BLIT_2COLOR:
        dst->Blit2Color(source.get(), c.width, c.height, c.srcX, c.srcY, c.dstX, c.dstY, c.colour1, c.colour2,
                        c.flags, c.alpha);
        break;
    case OP_STRETCH:
        dst->StretchBlit(source.get(), c.width, c.height, c.srcX, c.srcY, c.scaledWidth, c.scaledHeight,
                         c.dstX, c.dstY, c.flags, c.alpha, c.key);
        break;
    default:
        dst->FillRect(c.width, c.height, c.dstX, c.dstY, c.colour1, c.flags);
        break;
    }
    Outcome outcome;
    outcome.dst.assign(dstMemory.Pixels(), dstMemory.Pixels() + dstMemory.Size());
    outcome.dstGuards = dstMemory.GuardsIntact();
    outcome.inputsKept = src.All() == srcBefore && (mask == nullptr || mask->All() == maskBefore);
    return outcome;
}

// The vector levels this processor runs.
std::vector<Vorb_ARGB32Rows::Level> VectorLevels()
{
    std::vector<Vorb_ARGB32Rows::Level> levels;
    for (Vorb_ARGB32Rows::Level level : {Vorb_ARGB32Rows::LEVEL_SSE2, Vorb_ARGB32Rows::LEVEL_AVX2})
    {
        if (level <= Vorb_ARGB32Rows::GetWidestLevel())
        {
            levels.push_back(level);
        }
    }
    return levels;
}
} // namespace

// The library started, the widest level restored after each test, and the vector levels to compare; a
// processor without any skips the tests.
class Vorb_RowLevelsRandom : public ::testing::Test
{
protected:
    void SetUp() override
    {
        levels = VectorLevels();
        if (levels.empty())
        {
            GTEST_SKIP() << "no vector level on this processor";
        }
    }

    VorbFixture vorb;
    RowLevelRestorer restorer;
    std::vector<Vorb_ARGB32Rows::Level> levels;
};

TEST_F(Vorb_RowLevelsRandom, EveryLevelDrawsWhatThePerPixelWalkDraws)
{
    std::mt19937 random(4801);
    unsigned fastCases = 0;
    unsigned fast16Cases = 0;
    unsigned scaledCases[2][2] = {}; // [filtered][full strength]
    for (unsigned round = 0; round < 6000; ++round)
    {
        const Case c = MakeCase(random);
        GuardedMemory src(c.srcType, c.srcWidth, c.srcHeight);
        FillRuns(random, c.srcType, src);
        GuardedMemory maskMemory(c.maskType == VORB_TYPE_NONE ? VORB_TYPE_A8 : c.maskType, c.srcWidth,
                                 c.srcHeight);
        FillRuns(random, c.maskType == VORB_TYPE_NONE ? VORB_TYPE_A8 : c.maskType, maskMemory);
        GuardedMemory* mask = c.maskType == VORB_TYPE_NONE ? nullptr : &maskMemory;
        GuardedMemory dstStart(c.dstType, c.dstWidth, c.dstHeight);
        FillRuns(random, c.dstType, dstStart);
        const std::vector<unsigned char> dstBytes(dstStart.Pixels(), dstStart.Pixels() + dstStart.Size());

        ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
        const Outcome reference = Draw(c, dstBytes, src, mask);
        ASSERT_TRUE(reference.dstGuards) << "per-pixel walk, round " << round << ": " << c.Describe();
        ASSERT_TRUE(reference.inputsKept) << "per-pixel walk, round " << round << ": " << c.Describe();
        if ((c.alpha == 255 || c.op == OP_FILL) && reference.dst != dstBytes)
        {
            fastCases += c.dstType == VORB_TYPE_ARGB32 ? 1 : 0;
            fast16Cases += IsRGB16(c.dstType) ? 1 : 0;
        }
        if (c.op == OP_STRETCH && c.srcType == c.dstType && c.dstType == VORB_TYPE_ARGB32 &&
            (c.flags & VORB_FLAG_COLORKEY) == 0 && reference.dst != dstBytes)
        {
            ++scaledCases[(c.flags & VORB_FLAG_BILINEAR) != 0 ? 1 : 0][c.alpha == 255 ? 1 : 0];
        }
        for (Vorb_ARGB32Rows::Level level : levels)
        {
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
            const Outcome outcome = Draw(c, dstBytes, src, mask);
            ASSERT_TRUE(outcome.dstGuards)
                << "level " << level << ", round " << round << ": " << c.Describe();
            ASSERT_TRUE(outcome.inputsKept)
                << "level " << level << ", round " << round << ": " << c.Describe();
            ASSERT_EQ(outcome.dst, reference.dst)
                << "level " << level << ", round " << round << ": " << c.Describe();
        }
    }
    // The cases must reach the fast rows at all: many draw at full strength onto an ARGB32 destination, and
    // some onto the 16-bit ones.
    EXPECT_GT(fastCases, 600u);
    EXPECT_GT(fast16Cases, 100u);
    // And every kind of scaled ARGB32 row, nearest and filtered, at full strength and below.
    for (const auto& filtered : scaledCases)
    {
        for (unsigned count : filtered)
        {
            EXPECT_GT(count, 10u) << scaledCases[0][0] << " " << scaledCases[0][1] << " " << scaledCases[1][0]
                                  << " " << scaledCases[1][1];
        }
    }
}

namespace
{
// Pixels of four bytes with alpha runs long enough to fill whole blocks of the widest level: transparent,
// opaque or random, 1 to 200 pixels each.
std::vector<unsigned char> LongRuns(std::mt19937& random, size_t pixels)
{
    std::vector<unsigned char> bytes(pixels * 4);
    for (unsigned char& b : bytes)
    {
        b = static_cast<unsigned char>(random());
    }
    for (size_t pixel = 0; pixel < pixels;)
    {
        const size_t run = 1 + random() % 200;
        const unsigned mode = random() % 3;
        for (size_t n = 0; n < run && pixel < pixels; ++n, ++pixel)
        {
            if (mode != 2)
            {
                bytes[pixel * 4 + 3] = mode == 1 ? 0xFF : 0x00;
            }
        }
    }
    return bytes;
}

// The bytes a 32-bit-per-pixel destination holds after draw(bitmap) at the current level.
template <class DrawFn>
std::vector<unsigned char> DrawnARGB32(const std::vector<unsigned char>& start, unsigned width,
                                       unsigned height, DrawFn draw)
{
    std::vector<unsigned char> bytes = start;
    BitmapPtr dst(Vorb_GetBitmapCreator(VORB_TYPE_ARGB32)(nullptr, width, height, true, bytes.data()));
    draw(dst.get());
    return bytes;
}
} // namespace

// Each fill row at each level gives the per-pixel rule for every width, colour, alpha and destination.
TEST_F(Vorb_RowLevelsRandom, FillRowsOfEveryLevelGiveThePixelRules)
{
    std::mt19937 random(5602);
    const unsigned alphas[] = {255, 128, 0, 1, 254, 127};
    const uint32_t colourAlphas[] = {0xFF000000u, 0x80000000u, 0x00000000u, 0x01000000u};
    for (unsigned round = 0; round < 3000; ++round)
    {
        const unsigned width = random() % 90;
        const unsigned a = random() % 2 == 0 ? Pick(random, alphas) : random() % 256;
        const uint32_t colour = (random() & 0x00FFFFFFu) |
                                (random() % 3 == 0 ? random() & 0xFF000000u : Pick(random, colourAlphas));
        const std::vector<unsigned char> start = LongRuns(random, width);
        std::vector<unsigned char> expected = start;
        for (unsigned i = 0; i < width; ++i)
        {
            unsigned char* p = expected.data() + 4 * i;
            Vorb_PixelARGB32_Access::Store(
                p, Vorb_PixelARGB32_Access::MixLinearSrcAlpha(Vorb_PixelARGB32_Access::Load(p), colour, a));
        }
        // 16-bit pixels of random bits, each mixed as the format's MixLinear mixes it.
        const uint16_t source = static_cast<uint16_t>(random());
        const unsigned w565 = Vorb_PixelRGB565_Access::EvenWeight(1 + random() % 253);
        std::vector<unsigned char> start16(2 * width);
        for (unsigned char& b : start16)
        {
            b = static_cast<unsigned char>(random());
        }
        std::vector<unsigned char> expected565 = start16;
        std::vector<unsigned char> expected555 = start16;
        for (unsigned i = 0; i < width; ++i)
        {
            unsigned char* p565 = expected565.data() + 2 * i;
            Vorb_PixelRGB565_Access::Store(
                p565, Vorb_PixelRGB565_Access::MixLinear(Vorb_PixelRGB565_Access::Load(p565), source, w565));
            unsigned char* p555 = expected555.data() + 2 * i;
            Vorb_PixelRGB555_Access::Store(
                p555, Vorb_PixelRGB555_Access::MixLinear(Vorb_PixelRGB555_Access::Load(p555), source, a));
        }
        std::vector<unsigned char> expectedFill(4 * width);
        for (unsigned i = 0; i < width; ++i)
        {
            Vorb_PixelARGB32_Access::Store(expectedFill.data() + 4 * i, colour);
        }
        for (Vorb_ARGB32Rows::Level level : levels)
        {
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
            std::vector<unsigned char> row = start;
            ASSERT_TRUE(Vorb_ARGB32Rows::MixSrcAlphaRow(row.data(), width, colour, a));
            ASSERT_EQ(expected, row) << "level " << level << ", round " << round << ", colour " << colour
                                     << ", alpha " << a;
            std::vector<unsigned char> row565 = start16;
            ASSERT_TRUE(Vorb_RGB16Rows::MixPlainRow(VORB_TYPE_RGB565, row565.data(), width,
                                                    Vorb_PixelRGB565_Access::Widen(source), w565));
            ASSERT_EQ(expected565, row565) << "level " << level << ", round " << round << ", weight " << w565;
            std::vector<unsigned char> row555 = start16;
            ASSERT_TRUE(Vorb_RGB16Rows::MixPlainRow(VORB_TYPE_RGB555, row555.data(), width,
                                                    Vorb_PixelRGB555_Access::Widen(source), a));
            ASSERT_EQ(expected555, row555) << "level " << level << ", round " << round << ", weight " << a;
            std::vector<unsigned char> filled = start;
            Vorb_ARGB32Rows::FillRow(filled.data(), width, colour);
            ASSERT_EQ(expectedFill, filled)
                << "level " << level << ", round " << round << ", width " << width;
        }
    }
    ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
    std::vector<unsigned char> untouched(16, 7);
    EXPECT_FALSE(Vorb_ARGB32Rows::MixSrcAlphaRow(untouched.data(), 4, 0xFF102030u, 128));
    EXPECT_FALSE(Vorb_RGB16Rows::MixPlainRow(VORB_TYPE_RGB565, untouched.data(), 8, 0x102030u, 128));
    EXPECT_EQ(std::vector<unsigned char>(16, 7), untouched);
}

// 32-bit pixels of random bytes narrowed to RGB565 at every width around the vector widths, each pixel as the
// pixel rule narrows it and nothing written past the row; only RGB565 has the row.
TEST_F(Vorb_RowLevelsRandom, NarrowRowsOfEveryLevelGiveThePixelRule)
{
    std::mt19937 random(4417);
    for (unsigned width = 0; width < 70; ++width)
    {
        std::vector<unsigned char> source(4 * width);
        for (unsigned char& b : source)
        {
            b = static_cast<unsigned char>(random());
        }
        std::vector<unsigned char> expected(2 * width + 2, 0xAB);
        for (unsigned i = 0; i < width; ++i)
        {
            const uint32_t c = Vorb_PixelARGB32_Access::Load(source.data() + 4 * i);
            Vorb_PixelRGB565_Access::Store(
                expected.data() + 2 * i,
                Vorb_PixelRGB565_Access::FromRGB(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF));
        }
        for (Vorb_ARGB32Rows::Level level : levels)
        {
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
            std::vector<unsigned char> row(2 * width + 2, 0xAB);
            ASSERT_TRUE(Vorb_RGB16Rows::NarrowRow(VORB_TYPE_RGB565, row.data(), source.data(), width));
            ASSERT_EQ(expected, row) << "level " << level << ", width " << width;
            EXPECT_FALSE(Vorb_RGB16Rows::NarrowRow(VORB_TYPE_RGB555, row.data(), source.data(), width));
        }
    }
    ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
    std::vector<unsigned char> untouched(16, 7);
    const std::vector<unsigned char> source(32, 0x5A);
    EXPECT_FALSE(Vorb_RGB16Rows::NarrowRow(VORB_TYPE_RGB565, untouched.data(), source.data(), 8));
    EXPECT_EQ(std::vector<unsigned char>(16, 7), untouched);
}

// An opaque colour moves every destination byte by the same rule whatever the pair of bytes: all 65,536
// pairs, in each colour channel, through the opaque path of every level.
TEST_F(Vorb_RowLevelsRandom, OpaqueRowsGiveThePixelRuleForEveryPairOfBytes)
{
    const unsigned width = 256 + 7; // whole blocks and a tail
    std::vector<unsigned char> start(4 * width);
    for (unsigned i = 0; i < width; ++i)
    {
        const unsigned d = i % 256;
        Vorb_PixelARGB32_Access::Store(start.data() + 4 * i,
                                       (d * 0x37u % 256) << 24 | d << 16 | (d ^ 0xAAu) << 8 | (255 - d));
    }
    for (unsigned c = 0; c < 256; ++c)
    {
        const uint32_t colour = 0xFF000000u | (255 - c) << 16 | c << 8 | (c ^ 0x55u);
        std::vector<unsigned char> expected = start;
        for (unsigned i = 0; i < width; ++i)
        {
            unsigned char* p = expected.data() + 4 * i;
            Vorb_PixelARGB32_Access::Store(
                p, Vorb_PixelARGB32_Access::MixLinearSrcAlpha(Vorb_PixelARGB32_Access::Load(p), colour, 255));
        }
        for (Vorb_ARGB32Rows::Level level : levels)
        {
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
            std::vector<unsigned char> row = start;
            ASSERT_TRUE(Vorb_ARGB32Rows::MixSrcAlphaRow(row.data(), width, colour, 255));
            ASSERT_EQ(expected, row) << "level " << level << ", colour " << colour;
        }
    }
}

// Sources wholly transparent or wholly opaque over whole blocks take shortcuts; their pixels must not
// change, with the source as its own mask and with a mask of its own.
TEST_F(Vorb_RowLevelsRandom, LongOpaqueAndTransparentRunsBlendAsThePerPixelWalk)
{
    std::mt19937 random(5603);
    const unsigned width = 333;
    const unsigned height = 3;
    for (unsigned round = 0; round < 40; ++round)
    {
        GuardedMemory src(VORB_TYPE_ARGB32, width, height);
        GuardedMemory mask(VORB_TYPE_ARGB32, width, height);
        const std::vector<unsigned char> srcBytes = LongRuns(random, size_t(width) * height);
        const std::vector<unsigned char> maskBytes = LongRuns(random, size_t(width) * height);
        std::memcpy(src.Pixels(), srcBytes.data(), srcBytes.size());
        std::memcpy(mask.Pixels(), maskBytes.data(), maskBytes.size());
        BitmapPtr source(new ExternalBitmap(VORB_TYPE_ARGB32, width, height, src));
        BitmapPtr maskBitmap(round % 2 == 0 ? nullptr
                                            : new ExternalBitmap(VORB_TYPE_ARGB32, width, height, mask));
        const std::vector<unsigned char> start = LongRuns(random, size_t(width) * height);
        const unsigned srcX = random() % 9;
        const int dstX = static_cast<int>(random() % 9);
        const auto draw = [&](Vorb_Bitmap* dst)
        { dst->BlitAlpha(source.get(), maskBitmap.get(), width - 9, height, srcX, 0, dstX, 0, 0, 255); };
        ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
        const std::vector<unsigned char> reference = DrawnARGB32(start, width, height, draw);
        ASSERT_NE(start, reference);
        for (Vorb_ARGB32Rows::Level level : levels)
        {
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
            ASSERT_EQ(reference, DrawnARGB32(start, width, height, draw))
                << "level " << level << ", round " << round;
        }
    }
}

// A plain ARGB32 blit at a global alpha (a fade of a snapshot) gives MixLinearSrcAlpha(d, s, alpha) for
// every pixel at every level, over opaque, transparent and mixed blocks of both source and destination,
// and leaves the pixels outside the rectangle alone. At full strength with a flag that the unscaled blit
// ignores, the source is written as it is.
TEST_F(Vorb_RowLevelsRandom, FadedBlitsOfEveryLevelGiveThePixelRule)
{
    std::mt19937 random(5604);
    const unsigned width = 141;
    const unsigned height = 3;
    const unsigned alphas[] = {0, 1, 127, 128, 254, 255};
    for (unsigned round = 0; round < 60; ++round)
    {
        GuardedMemory src(VORB_TYPE_ARGB32, width, height);
        const std::vector<unsigned char> srcBytes = LongRuns(random, size_t(width) * height);
        std::memcpy(src.Pixels(), srcBytes.data(), srcBytes.size());
        BitmapPtr source(new ExternalBitmap(VORB_TYPE_ARGB32, width, height, src));
        const std::vector<unsigned char> start = LongRuns(random, size_t(width) * height);
        // Even rounds take each listed alpha with and without the flag, odd ones random alphas below 255.
        const unsigned k = round / 2;
        const unsigned alpha = round % 2 == 0 ? alphas[k % 6] : random() % 255;
        const bool flagged = round % 2 == 0 ? (k / 6) % 2 == 1 : random() % 2 == 0;
        const unsigned flags = flagged ? unsigned(VORB_FLAG_BILINEAR) : 0u;
        const unsigned srcX = random() % 9;
        const unsigned dstX = random() % 9;
        const unsigned columns = width - 9 - random() % 30;
        std::vector<unsigned char> expected = start;
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < columns; ++x)
            {
                unsigned char* d = expected.data() + 4 * (size_t(y) * width + dstX + x);
                const uint32_t s =
                    Vorb_PixelARGB32_Access::Load(srcBytes.data() + 4 * (size_t(y) * width + srcX + x));
                Vorb_PixelARGB32_Access::Store(d, alpha == 255
                                                      ? s
                                                      : Vorb_PixelARGB32_Access::MixLinearSrcAlpha(
                                                            Vorb_PixelARGB32_Access::Load(d), s, alpha));
            }
        }
        const auto draw = [&](Vorb_Bitmap* dst)
        {
            dst->Blit(source.get(), columns, height, srcX, 0, static_cast<int>(dstX), 0, flags,
                      static_cast<unsigned char>(alpha), 0);
        };
        ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
        ASSERT_EQ(expected, DrawnARGB32(start, width, height, draw)) << "per-pixel walk, round " << round;
        for (Vorb_ARGB32Rows::Level level : levels)
        {
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
            ASSERT_EQ(expected, DrawnARGB32(start, width, height, draw))
                << "level " << level << ", round " << round << ", alpha " << alpha << ", flags " << flags;
        }
    }
    // Only the vector levels have the row; the portable one leaves the walk to the caller.
    GuardedMemory src(VORB_TYPE_ARGB32, 4, 1);
    BitmapPtr source(new ExternalBitmap(VORB_TYPE_ARGB32, 4, 1, src));
    std::vector<unsigned char> bytes(16, 7);
    BitmapPtr dst(Vorb_GetBitmapCreator(VORB_TYPE_ARGB32)(nullptr, 4, 1, true, bytes.data()));
    const Vorb_BlitRect r = {4, 1, 0, 0, 0, 0};
    EXPECT_TRUE(Vorb_ARGB32Rows::MixBySrcAlpha(dst.get(), source.get(), r, 128));
    ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
    bytes.assign(16, 7);
    EXPECT_FALSE(Vorb_ARGB32Rows::MixBySrcAlpha(dst.get(), source.get(), r, 128));
    EXPECT_EQ(std::vector<unsigned char>(16, 7), bytes);
}

namespace
{
// The alpha byte of pixel i of a faded snapshot or of the frame under it: opaque, translucent, transparent,
// or opaque but for one pixel in each block of eight, so that a block of a vector level falls back.
enum FadeKind
{
    FADE_OPAQUE,
    FADE_TRANSLUCENT,
    FADE_CLEAR,
    FADE_ONE_TRANSLUCENT
};

uint32_t FadeAlphaOf(FadeKind kind, unsigned i)
{
    switch (kind)
    {
    case FADE_TRANSLUCENT:
        return 0x80u + i % 3;
    case FADE_CLEAR:
        return 0;
    case FADE_ONE_TRANSLUCENT:
        return i % 8 == 5 ? 0xFEu : 0xFFu;
    default:
        return 0xFFu;
    }
}

struct FadeCase
{
    const char* name;
    FadeKind source;
    FadeKind destination;
};

const FadeCase kFadeCases[] = {
    {"opaque over opaque", FADE_OPAQUE, FADE_OPAQUE},
    {"translucent over opaque", FADE_TRANSLUCENT, FADE_OPAQUE},
    {"clear over opaque", FADE_CLEAR, FADE_OPAQUE},
    {"opaque over translucent", FADE_OPAQUE, FADE_TRANSLUCENT},
    {"one translucent source pixel a block", FADE_ONE_TRANSLUCENT, FADE_OPAQUE},
    {"one translucent destination pixel a block", FADE_OPAQUE, FADE_ONE_TRANSLUCENT}};

// The alphas around the weights' edges, and rows of widths around the vector widths; the widest rows hold
// all 65,536 pairs of a destination byte and a source byte in every colour channel, the narrow ones test
// the ends of the rows.
const unsigned kFadeAlphas[] = {0, 1, 2, 3, 127, 128, 129, 200, 254, 255};
const unsigned kFadeWidths[] = {1, 3, 4, 5, 7, 8, 9, 15, 17, 31, 33, 263};

unsigned FadeHeight(unsigned width)
{
    return width == 263 ? (256 * 256 + width - 1) / width : 11;
}

// Pixel i of the source (salt 0) or of a second source, and of the frame, of a case: channel bytes d and c
// run through every pair.
std::vector<unsigned char> FadePixels(FadeKind kind, unsigned pixels, bool frame, unsigned salt)
{
    std::vector<unsigned char> bytes(4 * size_t(pixels));
    for (unsigned i = 0; i < pixels; ++i)
    {
        const unsigned d = i % 256;
        const unsigned c = (i / 256 + salt) % 256;
        Vorb_PixelARGB32_Access::Store(bytes.data() + 4 * size_t(i),
                                       frame ? FadeAlphaOf(kind, i) << 24 | d << 16 | c << 8 | (d ^ 0x5Au)
                                             : FadeAlphaOf(kind, i) << 24 | c << 16 | d << 8 | (255 - c));
    }
    return bytes;
}
} // namespace

// A snapshot faded over a frame: opaque source pixels over an opaque frame take a shortcut of their own,
// which must give the pixel rule bit for bit for every pair of channel bytes. Each case lays a source of
// one kind over a destination of one kind; every level must leave the bytes the rule gives.
TEST_F(Vorb_RowLevelsRandom, FadedSnapshotsGiveThePixelRuleOverEveryPairOfBytes)
{
    for (const unsigned width : kFadeWidths)
    {
        const unsigned height = FadeHeight(width);
        for (const FadeCase& kase : kFadeCases)
        {
            const std::vector<unsigned char> srcBytes = FadePixels(kase.source, width * height, false, 0);
            const std::vector<unsigned char> dstBytes = FadePixels(kase.destination, width * height, true, 0);
            GuardedMemory src(VORB_TYPE_ARGB32, width, height);
            std::memcpy(src.Pixels(), srcBytes.data(), srcBytes.size());
            BitmapPtr source(new ExternalBitmap(VORB_TYPE_ARGB32, width, height, src));
            const Vorb_BlitRect r = {width, height, 0, 0, 0, 0};
            for (const unsigned alpha : kFadeAlphas)
            {
                std::vector<unsigned char> expected = dstBytes;
                for (size_t i = 0; i < size_t(width) * height; ++i)
                {
                    unsigned char* p = expected.data() + 4 * i;
                    Vorb_PixelARGB32_Access::Store(
                        p, Vorb_PixelARGB32_Access::MixLinearSrcAlpha(
                               Vorb_PixelARGB32_Access::Load(p),
                               Vorb_PixelARGB32_Access::Load(srcBytes.data() + 4 * i), alpha));
                }
                for (Vorb_ARGB32Rows::Level level : levels)
                {
                    ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
                    const auto mix = [&](Vorb_Bitmap* dst)
                    { ASSERT_TRUE(Vorb_ARGB32Rows::MixBySrcAlpha(dst, source.get(), r, alpha)); };
                    ASSERT_EQ(expected, DrawnARGB32(dstBytes, width, height, mix))
                        << kase.name << ", width " << width << ", alpha " << alpha << ", level " << level;
                }
            }
            ASSERT_TRUE(src.GuardsIntact()) << kase.name;
        }
    }
}

// A cross-fade of two snapshots drawn in one pass leaves the bytes of the two fades one after the other,
// for every pair of alphas below full strength, at every level, clipped and placed as a blit is; at full
// strength, or for sources that differ in size, it draws nothing and leaves both to the caller.
TEST_F(Vorb_RowLevelsRandom, FadedPairsDrawWhatTwoFadesDraw)
{
    for (const unsigned width : kFadeWidths)
    {
        // The bytes pairs of one fade are the test above's; here it is how two are put together.
        const unsigned height = 11;
        for (const FadeCase& kase : kFadeCases)
        {
            // The second source is of the case's kind too, its channels shifted against the first's.
            const std::vector<unsigned char> firstBytes = FadePixels(kase.source, width * height, false, 0);
            const std::vector<unsigned char> secondBytes = FadePixels(kase.source, width * height, false, 77);
            const std::vector<unsigned char> dstBytes = FadePixels(kase.destination, width * height, true, 0);
            GuardedMemory firstMemory(VORB_TYPE_ARGB32, width, height);
            GuardedMemory secondMemory(VORB_TYPE_ARGB32, width, height);
            std::memcpy(firstMemory.Pixels(), firstBytes.data(), firstBytes.size());
            std::memcpy(secondMemory.Pixels(), secondBytes.data(), secondBytes.size());
            BitmapPtr first(new ExternalBitmap(VORB_TYPE_ARGB32, width, height, firstMemory));
            BitmapPtr second(new ExternalBitmap(VORB_TYPE_ARGB32, width, height, secondMemory));
            for (const unsigned firstAlpha : kFadeAlphas)
            {
                for (const unsigned secondAlpha : {0u, 1u, 128u, 254u, 255u})
                {
                    // Placed one pixel in and one down, the last column and row fall outside the frame.
                    const int place = width > 2 ? 1 : 0;
                    const auto twice = [&](Vorb_Bitmap* dst)
                    {
                        dst->Blit(first.get(), width, height, 0, 0, place, place, 0,
                                  static_cast<unsigned char>(firstAlpha), 0);
                        dst->Blit(second.get(), width, height, 0, 0, place, place, 0,
                                  static_cast<unsigned char>(secondAlpha), 0);
                    };
                    ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
                    const std::vector<unsigned char> expected = DrawnARGB32(dstBytes, width, height, twice);
                    const bool full = firstAlpha == 255 || secondAlpha == 255;
                    for (Vorb_ARGB32Rows::Level level : levels)
                    {
                        ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
                        const auto once = [&](Vorb_Bitmap* dst)
                        {
                            const bool drawn = static_cast<Vorb_BitmapARGB32*>(dst)->BlitFadedPair(
                                first.get(), static_cast<unsigned char>(firstAlpha), second.get(),
                                static_cast<unsigned char>(secondAlpha), width, height, 0, 0, place, place);
                            ASSERT_EQ(!full, drawn);
                            if (!drawn)
                            {
                                twice(dst);
                            }
                        };
                        ASSERT_EQ(expected, DrawnARGB32(dstBytes, width, height, once))
                            << kase.name << ", width " << width << ", alphas " << firstAlpha << " and "
                            << secondAlpha << ", level " << level;
                    }
                }
            }
            ASSERT_TRUE(firstMemory.GuardsIntact() && secondMemory.GuardsIntact()) << kase.name;
        }
    }
    // Sources of two sizes are not drawn together.
    GuardedMemory a(VORB_TYPE_ARGB32, 8, 2);
    GuardedMemory b(VORB_TYPE_ARGB32, 9, 2);
    BitmapPtr narrow(new ExternalBitmap(VORB_TYPE_ARGB32, 8, 2, a));
    BitmapPtr wide(new ExternalBitmap(VORB_TYPE_ARGB32, 9, 2, b));
    std::vector<unsigned char> bytes(4 * 8 * 2, 7);
    BitmapPtr dst(Vorb_GetBitmapCreator(VORB_TYPE_ARGB32)(nullptr, 8, 2, true, bytes.data()));
    EXPECT_FALSE(static_cast<Vorb_BitmapARGB32*>(dst.get())->BlitFadedPair(narrow.get(), 128, wide.get(), 128,
                                                                           8, 2, 0, 0, 0, 0));
    EXPECT_EQ(std::vector<unsigned char>(4 * 8 * 2, 7), bytes);
}

// Polygons, plain and anti-aliased, at full strength and below, onto the formats whose runs have vector
// rows: every level leaves the bytes the per-pixel walk leaves.
TEST_F(Vorb_RowLevelsRandom, PolygonsOfEveryLevelMatchThePerPixelWalk)
{
    unsigned changed = 0;
    const unsigned width = 150;
    const unsigned height = 110;
    std::mt19937 random(5604);
    for (unsigned type : {VORB_TYPE_ARGB32, VORB_TYPE_RGB565, VORB_TYPE_RGB555})
    {
        Vorb_Screen screen(vorb.library, 1, type, width, height);
        BitmapPtr target(screen.CreateBitmap(type, width, height, false, nullptr));
        ASSERT_NE(nullptr, target);
        const size_t bytes = size_t(target->GetPitch()) * height;
        unsigned char* memory = static_cast<unsigned char*>(target->GetMemory());
        for (unsigned round = 0; round < 150; ++round)
        {
            // Convex or not, up to the whole frame across.
            std::vector<Vorb_Coord2D> outline;
            const float cx = float(random() % width);
            const float cy = float(random() % height);
            const float radius = 2.0f + float(random() % 90);
            const unsigned count = 3 + random() % 10;
            for (unsigned i = 0; i < count; ++i)
            {
                const float angle =
                    6.2831853f * (float(i) + 0.8f * float(random() % 100) / 100.0f) / float(count);
                const float r = radius * (random() % 3 == 0 ? 0.4f : 1.0f);
                outline.push_back({cx + r * std::cos(angle), cy + r * 0.9f * std::sin(angle)});
            }
            const unsigned alpha = random() % 2 == 0 ? 255 : (random() % 2 == 0 ? 128 : random() % 256);
            const bool aa = random() % 2 == 0;
            const unsigned colourAlpha = random() % 2 == 0 ? 255 : random() % 256;
            const unsigned colour = target->ColorFromARGB(
                static_cast<unsigned char>(colourAlpha), static_cast<unsigned char>(random()),
                static_cast<unsigned char>(random()), static_cast<unsigned char>(random()));
            std::vector<unsigned char> start(bytes);
            if (type == VORB_TYPE_ARGB32)
            {
                start = LongRuns(random, bytes / 4);
            }
            else
            {
                for (unsigned char& b : start)
                {
                    b = static_cast<unsigned char>(random());
                }
            }
            Vorb_RenderState& states = screen.GetRenderState();
            states.Set(Vorb_RenderState::RS_ALPHA, static_cast<int>(alpha));
            states.Set(Vorb_RenderState::RS_ALPHA_ENABLE, alpha != 255);
            const auto draw = [&]()
            {
                std::memcpy(memory, start.data(), bytes);
                target->DrawPolygon(outline.data(), count, colour, 0x1u | (aa ? 0x10000u : 0u));
                return std::vector<unsigned char>(memory, memory + bytes);
            };
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
            const std::vector<unsigned char> reference = draw();
            changed += reference != start ? 1 : 0;
            for (Vorb_ARGB32Rows::Level level : levels)
            {
                ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
                ASSERT_EQ(reference, draw()) << "type " << type << ", level " << level << ", round " << round
                                             << ", alpha " << alpha << ", aa " << aa;
            }
        }
    }
    // Weights of 0 may leave a frame as it was, but not most of them.
    EXPECT_GT(changed, 300u);
}

// A8 coverage zoomed in one colour onto ARGB32 (the glyph zoom): nearest at full strength, and filtered at it
// in an opaque colour, run the unscaled coverage row over each row's samples; every level draws what the
// per-pixel walk draws. Each round draws its colour and the colour made opaque.
TEST_F(Vorb_RowLevelsRandom, ZoomedCoverageDrawsWhatThePerPixelWalkDraws)
{
    std::mt19937 random(8601);
    unsigned rowCases = 0;
    unsigned filteredRowCases = 0;
    for (unsigned round = 0; round < 1500; ++round)
    {
        const unsigned srcWidth = 1 + random() % 40;
        const unsigned srcHeight = 1 + random() % 6;
        const unsigned dstWidth = 1 + random() % 100;
        const unsigned dstHeight = 1 + random() % 8;
        const unsigned srcX = random() % srcWidth;
        const unsigned srcY = random() % srcHeight;
        const unsigned width = 1 + random() % (srcWidth - srcX);
        const unsigned height = 1 + random() % (srcHeight - srcY);
        const unsigned scaledWidth = random() % 130;
        const unsigned scaledHeight = 1 + random() % 10;
        const int dstX = static_cast<int>(random() % (dstWidth + 4)) - 2;
        const int dstY = static_cast<int>(random() % (dstHeight + 1)) - 1;
        const unsigned flags = random() % 3 == 0 ? unsigned(VORB_FLAG_BILINEAR) : 0u;
        const unsigned char alpha = static_cast<unsigned char>(random() % 2 == 0 ? 255 : random());
        const unsigned randomColour = static_cast<unsigned>(random());
        GuardedMemory src(VORB_TYPE_A8, srcWidth, srcHeight);
        FillRuns(random, VORB_TYPE_A8, src);
        GuardedMemory start(VORB_TYPE_ARGB32, dstWidth, dstHeight);
        FillRuns(random, VORB_TYPE_ARGB32, start);
        const std::vector<unsigned char> dstBytes(start.Pixels(), start.Pixels() + start.Size());
        const auto draw = [&](unsigned colour)
        {
            GuardedMemory dstMemory(VORB_TYPE_ARGB32, dstWidth, dstHeight);
            std::memcpy(dstMemory.Pixels(), dstBytes.data(), dstMemory.Size());
            BitmapPtr dst(Vorb_GetBitmapCreator(VORB_TYPE_ARGB32)(nullptr, dstWidth, dstHeight, true,
                                                                  dstMemory.Pixels()));
            BitmapPtr source(new ExternalBitmap(VORB_TYPE_A8, srcWidth, srcHeight, src));
            dst->StretchBlitColor(source.get(), width, height, srcX, srcY, scaledWidth, scaledHeight, dstX,
                                  dstY, colour, flags, alpha);
            EXPECT_TRUE(dstMemory.GuardsIntact());
            return std::vector<unsigned char>(dstMemory.Pixels(), dstMemory.Pixels() + dstMemory.Size());
        };
        for (const unsigned colour : {randomColour, randomColour | 0xFF000000u})
        {
            const std::string trace = "round " + std::to_string(round) + ", colour " + std::to_string(colour);
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
            const std::vector<unsigned char> reference = draw(colour);
            const bool changed = alpha == 255 && reference != dstBytes;
            rowCases += flags == 0 && changed && colour == randomColour ? 1 : 0;
            filteredRowCases += flags != 0 && changed && colour != randomColour ? 1 : 0;
            for (Vorb_ARGB32Rows::Level level : levels)
            {
                ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
                ASSERT_EQ(draw(colour), reference) << trace << ", level " << level;
            }
        }
    }
    EXPECT_GT(rowCases, 200u);
    EXPECT_GT(filteredRowCases, 100u);
}

// Rotated 32-bit pictures onto ARGB32: every level draws what the per-pixel walk draws, nearest and filtered,
// at full strength and below, turned and scaled any way, clipped or not, spans running off the rectangle.
TEST_F(Vorb_RowLevelsRandom, RotatedBlitsDrawWhatThePerPixelWalkDraws)
{
    std::mt19937 random(9702);
    unsigned spanCases[2][2] = {}; // [filtered][full strength]
    for (unsigned round = 0; round < 2000; ++round)
    {
        const unsigned srcType = random() % 3 == 0 ? VORB_TYPE_RGB32 : VORB_TYPE_ARGB32;
        const unsigned srcWidth = 1 + random() % 40;
        const unsigned srcHeight = 1 + random() % 40;
        const unsigned dstWidth = 1 + random() % 100;
        const unsigned dstHeight = 1 + random() % 40;
        const unsigned srcX = random() % srcWidth;
        const unsigned srcY = random() % srcHeight;
        const unsigned width = 1 + random() % (srcWidth - srcX);
        const unsigned height = 1 + random() % (srcHeight - srcY);
        const float dx = static_cast<float>(random() % (dstWidth + 20)) - 10.0f + (random() % 64) / 64.0f;
        const float dy = static_cast<float>(random() % (dstHeight + 20)) - 10.0f + (random() % 64) / 64.0f;
        const float angles[] = {0.0f, float(M_PI / 2), float(M_PI), -0.3f};
        const float angle =
            random() % 4 == 0 ? Pick(random, angles) : static_cast<float>(random() % 7000) / 1000.0f - 3.5f;
        const float scaleX = 0.3f + static_cast<float>(random() % 300) / 100.0f;
        const float scaleY = random() % 2 == 0 ? scaleX : 0.3f + static_cast<float>(random() % 300) / 100.0f;
        const float pivotX = static_cast<float>(random() % 5) / 4.0f;
        const float pivotY = static_cast<float>(random() % 5) / 4.0f;
        const unsigned flags = (random() % 2 == 0 ? unsigned(VORB_FLAG_BILINEAR) : 0u) |
                               (random() % 8 == 0 ? unsigned(VORB_FLAG_COLORKEY) : 0u);
        const unsigned char alphas[] = {128, 0, 1, 254};
        const unsigned char alpha = static_cast<unsigned char>(random() % 3 == 0   ? 255
                                                               : random() % 2 == 0 ? Pick(random, alphas)
                                                                                   : random());
        const bool setClip = random() % 3 == 0;
        const unsigned clipX = random() % dstWidth;
        const unsigned clipY = random() % dstHeight;
        const unsigned clipWidth = random() % 100;
        const unsigned clipHeight = random() % 40;
        const unsigned key = static_cast<unsigned>(random());
        GuardedMemory src(srcType, srcWidth, srcHeight);
        FillRuns(random, srcType, src);
        GuardedMemory start(VORB_TYPE_ARGB32, dstWidth, dstHeight);
        FillRuns(random, VORB_TYPE_ARGB32, start);
        const std::vector<unsigned char> dstBytes(start.Pixels(), start.Pixels() + start.Size());
        const std::vector<unsigned char> srcBefore = src.All();
        const auto draw = [&]()
        {
            GuardedMemory dstMemory(VORB_TYPE_ARGB32, dstWidth, dstHeight);
            std::memcpy(dstMemory.Pixels(), dstBytes.data(), dstMemory.Size());
            BitmapPtr dst(Vorb_GetBitmapCreator(VORB_TYPE_ARGB32)(nullptr, dstWidth, dstHeight, true,
                                                                  dstMemory.Pixels()));
            BitmapPtr source(new ExternalBitmap(srcType, srcWidth, srcHeight, src));
            if (setClip)
            {
                dst->SetCliprect(clipX, clipY, clipX + clipWidth, clipY + clipHeight);
            }
            dst->RotBlit(source.get(), width, height, srcX, srcY, dx, dy, angle, flags, scaleX, scaleY,
                         pivotX, pivotY, alpha, key);
            EXPECT_TRUE(dstMemory.GuardsIntact());
            EXPECT_EQ(src.All(), srcBefore);
            return std::vector<unsigned char>(dstMemory.Pixels(), dstMemory.Pixels() + dstMemory.Size());
        };
        std::ostringstream trace;
        trace << "round " << round << ": src " << srcType << " " << srcWidth << "x" << srcHeight << " rect "
              << width << "x" << height << " from " << srcX << "," << srcY << " dst " << dstWidth << "x"
              << dstHeight << " at " << dx << "," << dy << " angle " << angle << " scale " << scaleX << ","
              << scaleY << " pivot " << pivotX << "," << pivotY << " flags " << flags << " alpha "
              << unsigned(alpha);
        ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::LEVEL_PORTABLE));
        const std::vector<unsigned char> reference = draw();
        if ((flags & VORB_FLAG_COLORKEY) == 0 && reference != dstBytes)
        {
            ++spanCases[(flags & VORB_FLAG_BILINEAR) != 0 ? 1 : 0][alpha == 255 ? 1 : 0];
        }
        for (Vorb_ARGB32Rows::Level level : levels)
        {
            ASSERT_TRUE(Vorb_ARGB32Rows::SetLevel(level));
            ASSERT_EQ(draw(), reference) << trace.str() << ", level " << level;
        }
    }
    for (const auto& filtered : spanCases)
    {
        for (unsigned count : filtered)
        {
            EXPECT_GT(count, 60u) << spanCases[0][0] << " " << spanCases[0][1] << " " << spanCases[1][0]
                                  << " " << spanCases[1][1];
        }
    }
}
