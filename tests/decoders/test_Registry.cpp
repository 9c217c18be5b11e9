/*
 * Tests the decoder registry: how its slot table is filled and emptied, how a file finds its
 * decoder, and what the load, dither and info calls do with the decoder's answers. Most tests
 * create a DecoderEnvironment and then a FakeRegistry, which swaps the real decoders for
 * FakeDecoders that share one ProbeLog. A test sets the public fields of a fake, calls a Ruzo
 * entry point and checks the log, the fake's counters and the bitmaps. RefusingScreen supplies
 * failed allocations and RecordingBitmap captures the final blit. The remaining tests run the real
 * decoders and the dither.
 */
#include "DecoderTestSupport.h"

#include "graphics/core/Vorb_BitmapARGB32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace
{
// Both vectors grow by one entry for each Init call on a fake, so the same index in each describes
// the same probe.
struct ProbeLog
{
    std::vector<unsigned> slots;
    std::vector<unsigned> positions;
};

// Accepts what it is told to, and decodes one colour or a function of the position.
class FakeDecoder : public Ruzo_Decoder
{
public:
    // The log is borrowed and must outlive the decoder.
    FakeDecoder(unsigned slot, ProbeLog* log) : m_uiSlot(slot), m_pkLog(log) {}

    // The position is logged before the header is read. The read then moves the file on, so the
    // next fake logs 0 only if the registry rewinds between probes.
    bool Init(Zt_File* file) override
    {
        m_pkLog->slots.push_back(m_uiSlot);
        m_pkLog->positions.push_back(file->GetPosition());
        unsigned char header[3];
        file->Read8(header, sizeof(header));
        // Until Load succeeds, HasAlpha gives this first answer, as a decoder would that has seen
        // only the header.
        m_bAlpha = alphaBeforeLoad;
        return accept;
    }
    void Release() override { ++releases; }
    unsigned GetWidth() override { return width; }
    unsigned GetHeight() override { return height; }
    unsigned GetColorBits() override { return 24; }
    bool HasAlpha() override { return m_bAlpha; }
    bool Load(Vorb_Bitmap* bitmap) override
    {
        // The size is noted before the refusal below, so a failing load also shows which bitmap it
        // was offered.
        loadedWidth = bitmap->GetWidth();
        loadedHeight = bitmap->GetHeight();
        if (!loads)
        {
            return false;
        }
        unsigned char* memory = static_cast<unsigned char*>(bitmap->Lock());
        for (unsigned y = 0; y < height; ++y)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                // Each pixel gets its own value, so swapped rows or columns show up: a 2 by 2
                // image holds pixel, pixel + 1, pixel + 16 and pixel + 17. The values used in
                // these tests do not carry out of the lowest byte, so the alpha stays as set.
                Vorb_PixelARGB32_Access::Store(memory + y * bitmap->GetPitch() + x * 4, pixel + x + 16 * y);
            }
        }
        bitmap->Unlock(0, 0, 0, 0);
        // Only a successful decode changes the alpha answer. With alphaBeforeLoad true and this
        // one false, the header promises alpha that the pixels do not bear out.
        m_bAlpha = alphaAfterLoad;
        return true;
    }
    // The answer is the same in every slot, so tests tell the fakes apart by pointer or by logged
    // slot number.
    Ruzo::DecoderType GetDecoderType() override { return Ruzo::DECODER_BMP; }

    bool accept = false;
    bool loads = true;
    bool alphaBeforeLoad = false;
    bool alphaAfterLoad = false;
    unsigned width = 2;
    unsigned height = 2;
    uint32_t pixel = 0xFF102030u;
    unsigned releases = 0;
    unsigned loadedWidth = 0;
    unsigned loadedHeight = 0;

private:
    unsigned m_uiSlot;
    ProbeLog* m_pkLog;
    bool m_bAlpha = false;
};

// Replaces the real decoders with fakes for one test; the registry deletes them on Exit.
class FakeRegistry
{
public:
    // Exit has to come first: it empties the slots of the real decoders, whose pointers the loop
    // would otherwise overwrite and lose.
    FakeRegistry()
    {
        Ruzo::Exit();
        for (unsigned i = 0; i < Ruzo::SLOT_COUNT; ++i)
        {
            fakes[i] = new FakeDecoder(i, &log);
            Ruzo::apkDecoders[i] = fakes[i];
        }
    }
    // The destructor body runs before the members go, so the log still exists while the fakes are
    // being deleted.
    ~FakeRegistry() { Ruzo::Exit(); }
    ProbeLog log;
    // Plain pointers to what the registry owns; they dangle once Exit has run or a test has
    // deleted a slot's decoder.
    FakeDecoder* fakes[Ruzo::SLOT_COUNT];
};

// A screen that refuses to make bitmaps of some types.
class RefusingScreen : public Vorb_Screen
{
public:
    RefusingScreen(Vorb* library, std::set<unsigned> refused)
        : Vorb_Screen(library, 0, VORB_TYPE_ARGB32, 32, 4, 4, 1), m_kRefused(refused)
    {
    }
    // A refused type gives the null that a failed creation gives, while other types are really
    // created. One load can therefore get its colour bitmap and still be denied its alpha bitmap.
    Vorb_Bitmap* CreateBitmap(unsigned type, unsigned width, unsigned height, bool external,
                              void* memory) override
    {
        return m_kRefused.count(type) != 0 ? nullptr
                                           : Vorb_Screen::CreateBitmap(type, width, height, external, memory);
    }

private:
    std::set<unsigned> m_kRefused;
};

// An ARGB32 bitmap that answers to another type code and records the conversion blits it receives.
class RecordingBitmap : public Vorb_BitmapARGB32
{
public:
    RecordingBitmap(unsigned type, unsigned width, unsigned height)
        : Vorb_BitmapARGB32(nullptr, width, height, false, nullptr)
    {
        // Set after the base constructor has run, so the memory is still laid out as ARGB32 and
        // Pixels can read it, whatever type the loader sees.
        m_uiType = type;
    }
    // Draws nothing. It notes the call and copies the source pixels at once, because the loader's
    // temporary need not outlive the load.
    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override
    {
        calls.push_back({"Blit", width, height, src->GetWidth(), src->GetHeight(), flags});
        // One sum stands for five checks: the offsets and the key are all expected to be zero.
        EXPECT_EQ(srcX + srcY + unsigned(dstX) + unsigned(dstY) + key, 0u);
        EXPECT_EQ(alpha, 255);
        source = Pixels(src);
    }
    void StretchBlit(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX, unsigned srcY,
                     unsigned dstWidth, unsigned dstHeight, int dstX, int dstY, unsigned flags,
                     unsigned char alpha, unsigned key) override
    {
        // The destination size is stored first, as in Blit, although the parameters arrive source
        // first. The test can then compare both kinds of call in the same way.
        calls.push_back({"StretchBlit", dstWidth, dstHeight, srcWidth, srcHeight, flags});
        EXPECT_EQ(srcX + srcY + unsigned(dstX) + unsigned(dstY) + key, 0u);
        EXPECT_EQ(alpha, 255);
        EXPECT_EQ(srcWidth, src->GetWidth());
        EXPECT_EQ(srcHeight, src->GetHeight());
        source = Pixels(src);
    }

    struct Call
    {
        std::string name;
        unsigned width, height, srcWidth, srcHeight, flags;
    };
    std::vector<Call> calls;
    std::vector<uint32_t> source;
};

// Sixteen bytes of plain text that the real decoders all refuse, yet long enough for the three
// bytes a fake reads.
Bytes SomeBytes()
{
    return Bytes{'s', 'o', 'm', 'e', ' ', 'f', 'i', 'l', 'e', ' ', 'b', 'y', 't', 'e', 's', '\n'};
}
} // namespace

TEST(Ruzo_Registry, InitCreatesTheDecodersOnceAndExitClearsEverySlot)
{
    DecoderEnvironment env;
    // The last three slots share one type, so the type check cannot tell them apart; the set of
    // pointers further down proves that each slot has an object of its own.
    const Ruzo::DecoderType types[Ruzo::SLOT_COUNT] = {
        Ruzo::DECODER_JPEG,    Ruzo::DECODER_PNG,     Ruzo::DECODER_BMP,    Ruzo::DECODER_TGA,
        Ruzo::DECODER_INHOUSE, Ruzo::DECODER_INHOUSE, Ruzo::DECODER_INHOUSE};
    Ruzo_Decoder* first[Ruzo::SLOT_COUNT] = {};
    for (unsigned slot = 0; slot < Ruzo::SLOT_COUNT; ++slot)
    {
        first[slot] = Ruzo::apkDecoders[slot];
        ASSERT_NE(first[slot], nullptr) << slot;
        EXPECT_EQ(first[slot]->GetDecoderType(), types[slot]) << slot;
    }
    EXPECT_EQ(std::set<Ruzo_Decoder*>(first, first + Ruzo::SLOT_COUNT).size(), size_t(Ruzo::SLOT_COUNT));

    // A second Init must keep the existing objects, since pointers to them may be in use.
    Ruzo::Init();
    for (unsigned slot = 0; slot < Ruzo::SLOT_COUNT; ++slot)
    {
        EXPECT_EQ(Ruzo::apkDecoders[slot], first[slot]) << slot;
    }

    Ruzo::Exit();
    for (Ruzo_Decoder* decoder : Ruzo::apkDecoders)
    {
        EXPECT_EQ(decoder, nullptr);
    }
    MemoryImage file(SomeBytes());
    EXPECT_EQ(Ruzo::FindDecoder(file.File()), nullptr) << "loading before Init finds no decoder";

    // After Exit the table can be filled again. Only the types are compared, because new objects
    // may or may not land at the old addresses.
    Ruzo::Init();
    for (unsigned slot = 0; slot < Ruzo::SLOT_COUNT; ++slot)
    {
        ASSERT_NE(Ruzo::apkDecoders[slot], nullptr) << slot;
        EXPECT_EQ(Ruzo::apkDecoders[slot]->GetDecoderType(), types[slot]) << slot;
    }
}

TEST(Ruzo_Registry, ProbesTheSlotsInOrderEachFromTheFilesStart)
{
    DecoderEnvironment env;
    FakeRegistry registry;
    MemoryImage image(SomeBytes());
    Zt_File* file = image.File();
    // Starts away from zero, so the first logged position shows that the registry rewinds before
    // slot 0 as well.
    file->Seek(5, 0);

    EXPECT_EQ(Ruzo::FindDecoder(file), nullptr);
    EXPECT_EQ(registry.log.slots, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(registry.log.positions, std::vector<unsigned>(7, 0u));

    registry.log = ProbeLog();
    // With two willing decoders the lower slot wins and the search ends there, so slot 5 must not
    // appear in the log.
    registry.fakes[4]->accept = true;
    registry.fakes[5]->accept = true;
    // The slot is cleared by hand after the delete, or Exit would delete the same object again.
    // The search has to step over the gap, which gives 0, 1, 3, 4.
    delete registry.fakes[2];
    Ruzo::apkDecoders[2] = nullptr;
    EXPECT_EQ(Ruzo::FindDecoder(file), registry.fakes[4]);
    EXPECT_EQ(registry.log.slots, (std::vector<unsigned>{0, 1, 3, 4}));
    EXPECT_EQ(registry.log.positions, std::vector<unsigned>(4, 0u));

    registry.log = ProbeLog();
    // CheckDecoder probes just the slot it is given, and it too rewinds the file first.
    EXPECT_EQ(Ruzo::CheckDecoder(file, 5), registry.fakes[5]);
    EXPECT_EQ(Ruzo::CheckDecoder(file, 3), nullptr);
    EXPECT_EQ(registry.log.slots, (std::vector<unsigned>{5, 3}));
    EXPECT_EQ(registry.log.positions, (std::vector<unsigned>{0, 0}));
    EXPECT_EQ(Ruzo::CheckDecoder(file, 2), nullptr) << "empty slot";
    EXPECT_EQ(Ruzo::CheckDecoder(file, 7), nullptr) << "slot out of range";
    EXPECT_EQ(Ruzo::FindDecoder(nullptr), nullptr);
    // The empty slot, the slot past the end and the null file were turned away without a probe, so
    // the log still holds the two entries from before.
    EXPECT_EQ(registry.log.slots.size(), 2u);
}

TEST(Ruzo_Registry, AFileNoDecoderTakesLoadsNothing)
{
    DecoderEnvironment env;
    MemoryImage image(SomeBytes());

    Ruzo_Bitmap record;
    EXPECT_FALSE(Ruzo::Load_Img(image.File(), env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
    EXPECT_EQ(record.m_pkColor, nullptr);
    EXPECT_EQ(record.m_pkAlpha, nullptr);
    EXPECT_EQ(Ruzo::Load_Img(image.File(), env.screen, VORB_TYPE_ARGB32, 0, 0, 0), nullptr);

    // A non-null address that serves only as a marker and is never dereferenced; a load that wrote
    // null or a bitmap to its outputs would replace it.
    Vorb_Bitmap* sentinel = reinterpret_cast<Vorb_Bitmap*>(&record);
    Vorb_Bitmap* color = sentinel;
    Vorb_Bitmap* alpha = sentinel;
    EXPECT_FALSE(
        Ruzo::Load_ImgExt(image.File(), env.screen, &color, &alpha, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
    EXPECT_EQ(color, sentinel) << "outputs untouched";
    EXPECT_EQ(alpha, sentinel);
    EXPECT_FALSE(Ruzo::Load_ImgExt(image.File(), env.screen, nullptr, nullptr, 0, nullptr));

    unsigned width = 7, height = 7, bits = 7;
    bool hasAlpha = true;
    EXPECT_FALSE(Ruzo::GetImageInfo(image.File(), width, height, bits, hasAlpha));
    // Three untouched sevens add up to 21.
    EXPECT_EQ(width + height + bits, 21u);
    EXPECT_TRUE(hasAlpha);

    EXPECT_FALSE(Ruzo::Load_Img(image.File(), env.screen, nullptr, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
    EXPECT_FALSE(Ruzo::Load_Img(nullptr, env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
}

// The creating load through the record, with a decoder whose alpha answers and outcome are set per case.
TEST(Ruzo_Registry, RecordLoadKeepsAnAlphaBitmapOnlyForRealTransparency)
{
    // The two alpha flags are the fake's answers before and after decoding, refused lists the
    // types the screen will not create, and the last three fields say what the load should return
    // and which bitmaps the record should hold.
    struct Case
    {
        const char* name;
        bool alphaBefore, alphaAfter, loads;
        unsigned alphaType;
        std::set<unsigned> refused;
        unsigned colorType;
        bool result, color, alpha;
    };
    // A true result does not promise a colour bitmap: when the screen refuses ARGB32 for an ARGB32
    // request, the load succeeds with both record fields null. The same refusal makes the load
    // fail when another colour type is asked for, because then the temporary to decode into is
    // missing.
    const Case cases[] = {
        {"opaque image", false, false, true, VORB_TYPE_A8, {}, VORB_TYPE_ARGB32, true, true, false},
        {"alpha found while decoding",
         true,
         true,
         true,
         VORB_TYPE_A8,
         {},
         VORB_TYPE_ARGB32,
         true,
         true,
         true},
        {"alpha not confirmed", true, false, true, VORB_TYPE_A8, {}, VORB_TYPE_ARGB32, true, true, false},
        {"alpha type not A8", true, true, true, VORB_TYPE_ARGB32, {}, VORB_TYPE_ARGB32, true, true, false},
        {"decoding fails", true, true, false, VORB_TYPE_A8, {}, VORB_TYPE_ARGB32, false, false, false},
        {"no colour bitmap",
         true,
         true,
         true,
         VORB_TYPE_A8,
         {VORB_TYPE_ARGB32},
         VORB_TYPE_ARGB32,
         true,
         false,
         false},
        {"no alpha bitmap",
         true,
         true,
         true,
         VORB_TYPE_A8,
         {VORB_TYPE_A8},
         VORB_TYPE_ARGB32,
         true,
         true,
         false},
        {"no temporary",
         false,
         false,
         true,
         VORB_TYPE_A8,
         {VORB_TYPE_ARGB32},
         VORB_TYPE_A8,
         false,
         false,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DecoderEnvironment env;
        RefusingScreen screen(env.library, c.refused);
        FakeRegistry registry;
        // Slots 0 to 2 refuse the file first, so the load has to use the decoder the search
        // returned and not simply the first one.
        FakeDecoder* fake = registry.fakes[3];
        fake->accept = true;
        fake->alphaBeforeLoad = c.alphaBefore;
        fake->alphaAfterLoad = c.alphaAfter;
        fake->loads = c.loads;
        // The pixels agree with the answer after decoding: top byte 0x40 when alpha is confirmed,
        // 0xFF when it is not.
        fake->pixel = c.alphaAfter ? 0x40A0B0C0u : 0xFFA0B0C0u;
        MemoryImage image(SomeBytes());

        Ruzo_Bitmap record;
        EXPECT_EQ(Ruzo::Load_Img(image.File(), &screen, &record, c.colorType, c.alphaType, 0, 0, 0),
                  c.result);
        EXPECT_EQ(record.m_pkColor != nullptr, c.color);
        EXPECT_EQ(record.m_pkAlpha != nullptr, c.alpha);
        EXPECT_GE(fake->releases, 1u) << "the decoder is released";
        if (record.m_pkColor != nullptr)
        {
            EXPECT_FALSE(record.m_pkColor->IsLocked());
            const uint32_t p = fake->pixel;
            // For 0x40A0B0C0 the low bytes run C0, C1, D0, D1, row by row.
            EXPECT_EQ(Pixels(record.m_pkColor), (std::vector<uint32_t>{p, p + 1, p + 16, p + 17}));
            EXPECT_EQ(record.m_pkColor->HasAlpha(), c.alphaAfter);
        }
        if (record.m_pkAlpha != nullptr)
        {
            EXPECT_FALSE(record.m_pkAlpha->IsLocked());
            EXPECT_EQ(record.m_pkAlpha->GetType(), unsigned(VORB_TYPE_A8));
            // The per-pixel offsets touch only the lowest byte, so all four alpha levels are the
            // same 0x40.
            EXPECT_EQ(Levels(record.m_pkAlpha), Bytes(4, 0x40));
        }
    }
}

TEST(Ruzo_Registry, CreatingLoadWithoutColourDecodesForTheAlphaAlone)
{
    DecoderEnvironment env;
    FakeRegistry registry;
    FakeDecoder* fake = registry.fakes[0];
    fake->accept = true;
    MemoryImage image(SomeBytes());

    // Opaque: decoded and discarded, no alpha bitmap.
    Vorb_Bitmap* alpha = reinterpret_cast<Vorb_Bitmap*>(&registry);
    // The pointer starts out non-null, so the null checked next must have been written by the
    // load. Success with a null alpha is how an opaque image is reported.
    EXPECT_TRUE(Ruzo::Load_ImgExt(image.File(), env.screen, nullptr, &alpha, 0, VORB_TYPE_A8, 0, 0, 0));
    EXPECT_EQ(alpha, nullptr);
    // The decoder was given a bitmap of the image's size although the caller asked for no colour,
    // so a temporary was used.
    EXPECT_EQ(fake->loadedWidth, 2u);

    fake->loads = false;
    EXPECT_FALSE(Ruzo::Load_ImgExt(image.File(), env.screen, nullptr, &alpha, 0, VORB_TYPE_A8, 0, 0, 0));

    fake->loads = true;
    fake->alphaBeforeLoad = fake->alphaAfterLoad = true;
    fake->pixel = 0x20000000u;
    EXPECT_TRUE(Ruzo::Load_ImgExt(image.File(), env.screen, nullptr, &alpha, 0, VORB_TYPE_A8, 0, 0, 0));
    // Takes over the bitmap before the assertion, so that leaving the test early does not leak it.
    BitmapPtr kept(alpha);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(Levels(alpha), Bytes(4, 0x20));
    // With neither output wanted the call fails, even though the decoder would accept and decode
    // the file.
    EXPECT_FALSE(Ruzo::Load_ImgExt(image.File(), env.screen, nullptr, nullptr, 0, VORB_TYPE_A8, 0, 0, 0));
}

TEST(Ruzo_Registry, ConversionBlitsTheWholeImageOnce)
{
    // The first flags field goes into the load and blitFlags is what the blit should receive.
    // firstPixel is read from the target after a direct decode, otherwise from the source handed
    // to the blit.
    struct Case
    {
        const char* name;
        unsigned type, width, height, flags;
        bool alpha;
        std::string blit;
        unsigned blitFlags;
        uint32_t firstPixel;
    };
    // In the second case 0x40000 passes through, the bits of 0xFFFC are dropped and 0x100000 is
    // added, which gives 0x140000. A translucent image bound for RGB565 has its alpha byte
    // cleared, so 0x40A0B0C0 becomes 0x00A0B0C0, while an opaque one keeps 0xFF. Dithering clears
    // the byte in either case and leaves A0, B0 and C0 alone, as they are already multiples of 8.
    const Case cases[] = {
        {"ARGB32 of the same size takes the rows directly", VORB_TYPE_ARGB32, 2, 2, 0, true, "", 0,
         0x40A0B0C0u},
        {"other size", VORB_TYPE_ARGB32, 4, 3, 0x40000u | 0xFFFCu, true, "StretchBlit", 0x140000u,
         0x40A0B0C0u},
        {"destination size flag", VORB_TYPE_ARGB32, 5, 1, 0x2u, false, "StretchBlit", 0x100000u, 0xFFA0B0C0u},
        {"alpha cleared for other formats", VORB_TYPE_RGB565, 2, 2, 0, true, "Blit", 0x100000u, 0x00A0B0C0u},
        {"opaque into other formats", VORB_TYPE_RGB565, 2, 2, 0, false, "Blit", 0x100000u, 0xFFA0B0C0u},
        {"dither", VORB_TYPE_ARGB32, 2, 2, 0x1u, true, "", 0, 0x00A0B0C0u},
        {"dither before a plain blit", VORB_TYPE_RGB565, 2, 2, 0x1u, false, "Blit", 0x100000u, 0x00A0B0C0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DecoderEnvironment env;
        FakeRegistry registry;
        FakeDecoder* fake = registry.fakes[1];
        fake->accept = true;
        fake->alphaBeforeLoad = fake->alphaAfterLoad = c.alpha;
        fake->pixel = c.alpha ? 0x40A0B0C0u : 0xFFA0B0C0u;
        MemoryImage image(SomeBytes());
        RecordingBitmap target(c.type, c.width, c.height);

        EXPECT_TRUE(Ruzo::Load_ImgExt(image.File(), env.screen, &target, nullptr, c.flags, nullptr));
        EXPECT_EQ(fake->loadedWidth, 2u) << "the temporary keeps the image's size";
        EXPECT_EQ(fake->loadedHeight, 2u);
        // Exactly one release: none would leave the decoder holding the image, and a second would
        // show up here too.
        EXPECT_EQ(fake->releases, 1u);
        if (c.blit.empty())
        {
            // The decoder wrote straight into the target, so no blit may follow and the pixels are
            // read from the target itself.
            EXPECT_TRUE(target.calls.empty());
            EXPECT_EQ(Pixels(&target)[0], c.firstPixel);
            continue;
        }
        // Stops here if the count is wrong, since the lines below index the first call.
        ASSERT_EQ(target.calls.size(), 1u);
        EXPECT_EQ(target.calls[0].name, c.blit);
        EXPECT_EQ(target.calls[0].width, c.width);
        EXPECT_EQ(target.calls[0].height, c.height);
        EXPECT_EQ(target.calls[0].srcWidth, 2u);
        EXPECT_EQ(target.calls[0].srcHeight, 2u);
        EXPECT_EQ(target.calls[0].flags, c.blitFlags);
        ASSERT_EQ(target.source.size(), 4u);
        EXPECT_EQ(target.source[0], c.firstPixel);
    }
}

// An ARGB32 bitmap of the image's size, decoded in place, reports alpha exactly when a pixel has it, through
// both creating entry points, with and without the dither that clears the alpha byte.
TEST(Ruzo_Registry, ABitmapDecodedInPlaceReportsAlphaAsItsPixelsHaveIt)
{
    struct Case
    {
        const char* name;
        uint32_t pixel;
        unsigned flags;
        bool alpha;
    };
    // The dithered case starts opaque and still ends with alpha, because dithering sets the top
    // byte to 0.
    const Case cases[] = {
        {"opaque", 0xFFA0B0C0u, 0, false},
        {"translucent", 0x40A0B0C0u, 0, true},
        {"opaque, dithered", 0xFFA0B0C0u, RUZO_FLAG_DITHER, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DecoderEnvironment env;
        FakeRegistry registry;
        FakeDecoder* fake = registry.fakes[1];
        fake->accept = true;
        // The decoder answers for its own pixels, before any dithering. In the third case it says
        // opaque, so the expected true can only come from what the bitmap holds afterwards.
        fake->alphaBeforeLoad = fake->alphaAfterLoad = (c.pixel >> 24) != 255;
        fake->pixel = c.pixel;
        MemoryImage image(SomeBytes());

        BitmapPtr bitmap(Ruzo::Load_Img(image.File(), env.screen, VORB_TYPE_ARGB32, 0, 0, c.flags));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_FALSE(bitmap->IsLocked());
        EXPECT_EQ(bitmap->HasAlpha(), c.alpha);

        Ruzo_Bitmap record;
        ASSERT_TRUE(Ruzo::Load_Img(image.File(), env.screen, &record, VORB_TYPE_ARGB32, 0, 0, 0, c.flags));
        ASSERT_NE(record.m_pkColor, nullptr);
        EXPECT_FALSE(record.m_pkColor->IsLocked());
        EXPECT_EQ(record.m_pkColor->HasAlpha(), c.alpha);
    }
}

// The result depends on the pixel's place as well as its value. A channel of 0xFC becomes 0xFF at
// 0,0 but 0xF8 at the other places tried, and 0x04 becomes 0x08 at 0,0 but 0 at 0,1. At 1,1 the
// channels 34, 56, 78 drop to 30, 50, 78, the multiples of 8 at or below them.
TEST(Ruzo_Registry, DitherKeepsFiveBitsPerChannelAndClearsAlpha)
{
    struct Case
    {
        uint32_t pixel;
        unsigned x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {0xFF030201u, 0, 0, 0x00000000u}, {0xFF030201u, 1, 0, 0x00000000u}, {0xFF030201u, 0, 1, 0x00000000u},
        {0xFFFCFCFCu, 0, 0, 0x00FFFFFFu}, {0xFFFCFCFCu, 0, 1, 0x00F8F8F8u}, {0xFFFCFCFCu, 1, 0, 0x00F8F8F8u},
        {0xFFFCFCFCu, 1, 1, 0x00F8F8F8u}, {0x80FF0804u, 0, 0, 0x00FF0808u}, {0x80FF0804u, 0, 1, 0x00F80000u},
        {0x12345678u, 1, 1, 0x00305078u},
    };
    DecoderEnvironment env;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.pixel << " at " << c.x << "," << c.y);
        BitmapPtr bitmap(env.screen->CreateBitmap(VORB_TYPE_ARGB32, 3, 2, false, nullptr));
        ASSERT_NE(bitmap, nullptr);
        // One colour everywhere, so differences between pixels can come only from their position.
        bitmap->Clear(c.pixel);
        Ruzo::Dither_Img(bitmap.get(), 0);
        // The bitmap is 3 wide, so the pixel at 1,1 is found at index 4.
        EXPECT_EQ(Pixels(bitmap.get())[c.y * 3 + c.x], c.expected);
        EXPECT_FALSE(bitmap->IsLocked());
    }
}

TEST(Ruzo_Registry, ImageInfoComesFromTheProbeAndReleasesTheDecoder)
{
    PngImage png;
    png.width = 5;
    png.height = 3;
    png.colorType = PNG_COLOR_TYPE_GRAY;
    png.bitDepth = 16;
    // Two bytes for each 16-bit grey sample: 5 * 3 * 2 = 30.
    png.rows.assign(5 * 3 * 2, 0x80);
    struct Case
    {
        const char* name;
        Bytes file;
        unsigned width, height, bits;
        bool alpha;
        unsigned slot;
    };
    // The bits are whatever the decoder reports and do not mean the same for each format: 8 for
    // the 16-bit PNG, but the number of components, 3 or 1, for a JPEG. The grey PNG is expected
    // to report alpha although its colour type carries none, so this flag alone does not prove
    // transparency.
    const Case cases[] = {
        {"16-bit grey PNG", EncodePng(png), 5, 3, 8, true, Ruzo::SLOT_PNG},
        {"colour JPEG", EncodeJpeg(6, 2, 3, JCS_RGB, Bytes(36, 0x40)), 6, 2, 3, false, Ruzo::SLOT_JPEG},
        {"grey JPEG", EncodeJpeg(1, 9, 1, JCS_GRAYSCALE, Bytes(9, 0x40)), 1, 9, 1, false, Ruzo::SLOT_JPEG},
    };
    DecoderEnvironment env;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryImage image(c.file);
        unsigned width = 0, height = 0, bits = 0;
        // Starts as the opposite of the expected answer, so an output that was never written fails
        // the check.
        bool alpha = !c.alpha;
        ASSERT_TRUE(Ruzo::GetImageInfo(image.File(), width, height, bits, alpha));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(alpha, c.alpha);
        BitmapPtr bitmap(env.screen->CreateBitmap(VORB_TYPE_ARGB32, width, height, false, nullptr));
        // The info call has already released the decoder, so loading from it directly must fail
        // instead of decoding a leftover image.
        EXPECT_FALSE(Ruzo::apkDecoders[c.slot]->Load(bitmap.get())) << "the decoder holds nothing any more";
    }
}

// The inputs that once made the image loader allocate gigabytes for a few bytes: each is
// refused before any bitmap is made.
TEST(Ruzo_Registry, SavedOversizedClaimsAreRefused)
{
    DecoderEnvironment env;
    // parent_path drops the last component, so the fuzz directory is looked up beside the test
    // data directory. If the macro ended in a slash, only that slash would be dropped.
    const std::filesystem::path directory =
        std::filesystem::path(TAMSEL_TEST_DATA_DIR).parent_path() / "fuzz" / "regressions" / "image";
    unsigned count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
    {
        SCOPED_TRACE(entry.path().filename().string());
        MemoryImage image(ReadWholeFile(entry.path().string()));
        Ruzo_Bitmap record;
        // The result is not checked, because a load can return true without a colour bitmap; the
        // record shows whether anything was made.
        Ruzo::Load_Img(image.File(), env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0);
        EXPECT_EQ(record.m_pkColor, nullptr);
        EXPECT_EQ(record.m_pkAlpha, nullptr);
        ++count;
    }
    // Keeps the test from passing on an empty or thinned-out directory, where the loop would check
    // little or nothing.
    EXPECT_GE(count, 12u);
}
