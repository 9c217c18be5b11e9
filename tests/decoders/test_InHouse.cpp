/*
 * Tests the formats whose planes become bitmaps without pixel decoding: RAW, BLU and run-length
 * images. ImageSources gives most cases two routes, since planes in a container are used where
 * they lie while those of a disk file are copied, and the two differ in ownership and in where a
 * BLU's alpha is looked for. Load passes settings that the files must not heed, and ExpectPlanes
 * compares types and stored bytes. The later tests cover claims larger than the file, copies that
 * can't be allocated, and run-length bitmaps drawn beside the same picture from a PNG.
 */
#include "ImageSourcesSupport.h"
#include "graphics/rle/RLEImageWriter.h"

#include "resources/CGUIResourceFileHandler.h"
#include "resources/ContainerWriter.h"
#include "graphics/core/Vorb_BitmapTypes.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_PlatformFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
// Bytes that count up from first and wrap after 255. Neighbours differ, so a plane taken one byte
// too early or too late is noticed.
Bytes Sequence(size_t count, unsigned char first)
{
    Bytes out(count);
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = static_cast<unsigned char>(first + i);
    }
    return out;
}

// The bytes of a bitmap, rows one after the other.
Bytes Memory(Vorb_Bitmap* bitmap)
{
    // This takes the whole pitch of each row, so the comparison with a packed plane holds only
    // where the rows have no padding.
    const unsigned char* memory = static_cast<const unsigned char*>(bitmap->GetMemory());
    return Bytes(memory, memory + static_cast<size_t>(bitmap->GetPitch()) * bitmap->GetHeight());
}

bool Load(DecoderEnvironment& env, Zt_File* file, Ruzo_Bitmap& record)
{
    // Sizes, flags and types that the in-house files must not heed.
    return Ruzo::Load_Img(file, env.screen, &record, VORB_TYPE_RGB565, VORB_TYPE_A8, 7, 9, 0x40001);
}

// The record holds a colour bitmap of colorType with the bytes color, and an alpha bitmap of alphaType with
// the bytes alpha, or none where alphaType is VORB_TYPE_NONE.
void ExpectPlanes(const Ruzo_Bitmap& record, unsigned colorType, const Bytes& color, unsigned alphaType,
                  const Bytes& alpha)
{
    // A fatal failure leaves this helper only. A caller that goes on to use the bitmaps has to
    // wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(record.m_pkColor, nullptr);
    EXPECT_EQ(record.m_pkColor->GetType(), colorType);
    EXPECT_EQ(Memory(record.m_pkColor), color);
    // With VORB_TYPE_NONE the alpha argument is not looked at, so callers may pass the same bytes
    // in both cases.
    if (alphaType == VORB_TYPE_NONE)
    {
        EXPECT_EQ(record.m_pkAlpha, nullptr);
        return;
    }
    ASSERT_NE(record.m_pkAlpha, nullptr);
    EXPECT_EQ(record.m_pkAlpha->GetType(), alphaType);
    EXPECT_EQ(Memory(record.m_pkAlpha), alpha);
}
} // namespace

TEST(Ruzo_RAW, PlaneFormatsBecomeBitmapsOfTheirTypeWithoutDecoding)
{
    DecoderEnvironment env;
    // ARGB32 pixels, one of them not opaque.
    Bytes translucent = {0x33, 0x22, 0x11, 0x80, 0x66, 0x55, 0x44, 0xFF};
    Bytes opaque = {0x33, 0x22, 0x11, 0xFF, 0x66, 0x55, 0x44, 0xFF};
    // Each plane is for an image of 2 x 1 pixels. In the ARGB4444 case the words are 0x1234 and
    // 0xF678; the first has alpha 1 of 15, so that bitmap must report alpha.
    const struct
    {
        const char* name;
        unsigned colorFormat;
        unsigned alphaFormat;
        Bytes colorPlane;
        Bytes alphaPlane;
        unsigned colorType;
        unsigned alphaType; // VORB_TYPE_NONE: no alpha bitmap
        bool colorHasAlpha;
        unsigned colorBits;
    } cases[] = {
        {"ARGB32 with A8",
         0x4000003u,
         0x1000000u,
         translucent,
         {0x10, 0xF0},
         VORB_TYPE_ARGB32,
         VORB_TYPE_A8,
         true,
         32},
        {"opaque ARGB32 alone", 0x4000003u, 0, opaque, {}, VORB_TYPE_ARGB32, VORB_TYPE_NONE, false, 32},
        {"RGB32, unknown alpha format",
         0x4000004u,
         0x1234u,
         opaque,
         {},
         VORB_TYPE_RGB32,
         VORB_TYPE_NONE,
         false,
         32},
        {"RGB565 with A8",
         0x2000000u,
         0x1000000u,
         Sequence(4, 1),
         {0x20, 0x30},
         VORB_TYPE_RGB565,
         VORB_TYPE_A8,
         false,
         16},
        {"ARGB4444",
         0x2000003u,
         0,
         {0x34, 0x12, 0x78, 0xF6},
         {},
         VORB_TYPE_ARGB4444,
         VORB_TYPE_NONE,
         true,
         16},
        {"A8 colour with an ARGB4444 alpha plane",
         0x1000000u,
         0x2000003u,
         {1, 2},
         Sequence(4, 9),
         VORB_TYPE_A8,
         VORB_TYPE_ARGB4444,
         false,
         8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes planes = c.colorPlane;
        // The alpha plane follows the colour plane with nothing between them.
        planes.insert(planes.end(), c.alphaPlane.begin(), c.alphaPlane.end());
        ImageSources sources(MakeRaw(2, 1, c.colorFormat, c.alphaFormat, planes));
        for (Zt_File* file : {sources.Disk(), sources.Packed()})
        {
            unsigned width = 0, height = 0, bits = 0;
            // Starts as true so that the check below shows it was written. The image information
            // says no alpha even for the translucent case; it is the loaded bitmap that knows.
            bool alpha = true;
            ASSERT_TRUE(Ruzo::GetImageInfo(file, width, height, bits, alpha));
            EXPECT_EQ(bits, c.colorBits);
            EXPECT_FALSE(alpha);
            // The file must be found by the RAW slot itself, because the decoder type checked next
            // is shared with the run-length slot.
            ASSERT_EQ(Ruzo::FindDecoder(file), Ruzo::apkDecoders[Ruzo::SLOT_RAW]);
            EXPECT_EQ(Ruzo::apkDecoders[Ruzo::SLOT_RAW]->GetDecoderType(), Ruzo::DECODER_INHOUSE);

            Ruzo_Bitmap record;
            ASSERT_TRUE(Load(env, file, record));
            // The lines below use m_pkColor, so the test has to stop here if there is none.
            ASSERT_NO_FATAL_FAILURE(
                ExpectPlanes(record, c.colorType, c.colorPlane, c.alphaType, c.alphaPlane));
            EXPECT_EQ(record.m_pkColor->GetWidth(), 2u);
            EXPECT_EQ(record.m_pkColor->GetHeight(), 1u);
            // Only these two colour types have alpha bits. For ARGB32 the answer depends on the
            // pixels: the translucent plane gives true and the opaque one false.
            if (c.colorType == VORB_TYPE_ARGB32 || c.colorType == VORB_TYPE_ARGB4444)
            {
                EXPECT_EQ(record.m_pkColor->HasAlpha(), c.colorHasAlpha);
            }
        }
    }
}

TEST(Ruzo_RAW, GreyPlaneIsConvertedToRgb565)
{
    DecoderEnvironment env;
    // 0xFF is white; 0x80 is red 16, green 32, blue 16.
    const Bytes grey = {0xFF, 0x80, 0x00, 0x08};
    // The words are stored low byte first. 0x80 gives 16 << 11 | 32 << 5 | 16 = 0x8410, stored as
    // 0x10, 0x84. 0x08 gives red 1, green 2, blue 1, which is 0x0841.
    const Bytes expected = {0xFF, 0xFF, 0x10, 0x84, 0x00, 0x00, 0x41, 0x08};
    // Once without and once with an A8 plane behind the grey one, since converting the colour must
    // not lose or move the alpha.
    for (const unsigned alphaFormat : {0u, 0x1000000u})
    {
        SCOPED_TRACE(alphaFormat);
        Bytes planes = grey;
        if (alphaFormat != 0)
        {
            planes.insert(planes.end(), {1, 2, 3, 4});
        }
        ImageSources sources(MakeRaw(2, 2, 0x1000002u, alphaFormat, planes));
        for (Zt_File* file : {sources.Disk(), sources.Packed()})
        {
            Ruzo_Bitmap record;
            ASSERT_TRUE(Load(env, file, record));
            ExpectPlanes(record, VORB_TYPE_RGB565, expected, alphaFormat == 0 ? VORB_TYPE_NONE : VORB_TYPE_A8,
                         {1, 2, 3, 4});
        }
        // Even from the container the converted pixels and the alpha live in blocks of their own.
        Ruzo_Bitmap record;
        ASSERT_TRUE(Load(env, sources.Packed(), record));
        const unsigned char* packed = sources.PackedData();
        const unsigned char* color = static_cast<const unsigned char*>(record.m_pkColor->GetMemory());
        // The file in the container is a header of 20 bytes and the planes, so the colour memory
        // has to lie before or behind that range.
        EXPECT_TRUE(color < packed || color >= packed + 20 + planes.size());
    }
}

TEST(Ruzo_InHouse, ContainerFilesAreUsedInPlaceAndDiskFilesCopiedOnce)
{
    DecoderEnvironment env;
    // Eight bytes of colour, 1 to 8, and then the alpha bytes 9 and 10.
    const Bytes raw = MakeRaw(2, 1, 0x4000003u, 0x1000000u, Sequence(10, 1));
    // The offset field points 3 bytes past the colour plane; a disk file ignores it.
    Bytes bluPlanes = Sequence(4 * 2, 1);
    bluPlanes.insert(bluPlanes.end(), {0xEE, 0xEE, 0xEE, 0xA1, 0xA2, 0xA3, 0xA4});
    // The offset counts from the end of the 20-byte header: 8 bytes of RGB565 for 2 x 2 pixels,
    // then 3 bytes of junk.
    const Bytes blu = MakeBlu(2, 2, 8 + 3, 1, bluPlanes);

    // The BLU gives different alpha on the two routes. From disk it is the four bytes right behind
    // the colour, three of junk and 0xA1; from the container it starts at offset 11 and is 0xA1 to
    // 0xA4.
    const struct
    {
        const char* name;
        Bytes file;
        unsigned colorBytes;
        Bytes diskAlpha;
        Bytes packedAlpha;
        unsigned packedAlphaOffset; // from byte 20
    } cases[] = {
        {"RAW", raw, 8, {9, 10}, {9, 10}, 8},
        {"BLU", blu, 8, {0xEE, 0xEE, 0xEE, 0xA1}, {0xA1, 0xA2, 0xA3, 0xA4}, 11},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageSources sources(c.file);
        {
            // The record is declared after sources and in a block of its own, so it is destroyed
            // while the container's bytes still exist.
            Ruzo_Bitmap record;
            ASSERT_TRUE(Load(env, sources.Packed(), record));
            ASSERT_NE(record.m_pkColor, nullptr);
            ASSERT_NE(record.m_pkAlpha, nullptr);
            // Equal addresses, and not just equal bytes, show that nothing was copied.
            EXPECT_EQ(record.m_pkColor->GetMemory(), sources.PackedData() + 20);
            EXPECT_EQ(record.m_pkAlpha->GetMemory(), sources.PackedData() + 20 + c.packedAlphaOffset);
            EXPECT_EQ(Memory(record.m_pkAlpha), c.packedAlpha);
        }
        {
            // One block holds both planes; the colour bitmap owns it (ASan checks the release).
            Ruzo_Bitmap record;
            ASSERT_TRUE(Load(env, sources.Disk(), record));
            ASSERT_NE(record.m_pkColor, nullptr);
            ASSERT_NE(record.m_pkAlpha, nullptr);
            EXPECT_EQ(Memory(record.m_pkColor),
                      Bytes(c.file.begin() + 20, c.file.begin() + 20 + c.colorBytes));
            EXPECT_EQ(record.m_pkAlpha->GetMemory(),
                      static_cast<unsigned char*>(record.m_pkColor->GetMemory()) + c.colorBytes);
            EXPECT_EQ(Memory(record.m_pkAlpha), c.diskAlpha);
        }
    }
}

TEST(Ruzo_BLU, AnyFourthMagicByteAndAnOptionalAlphaPlane)
{
    DecoderEnvironment env;
    // Two RGB565 words, low byte first: 0x001F, blue, and 0x07E0, green.
    const Bytes colors = {0x1F, 0x00, 0xE0, 0x07};
    // The list holds plain chars, which may be signed. The conversion to unsigned char makes
    // '\xFF' 255 either way.
    for (const unsigned char fourth : {'\0', 'X', '\xFF'})
    {
        for (const unsigned flag : {0u, 1u})
        {
            SCOPED_TRACE(std::to_string(fourth) + " flag " + std::to_string(flag));
            Bytes planes = colors;
            // The alpha bytes are in the file whatever the flag says, so the flag alone decides
            // whether an alpha bitmap is made.
            planes.insert(planes.end(), {0x40, 0x80});
            // Offset 4 is just the end of the colour plane, so looking at the offset and reading
            // straight on find the same alpha.
            MemoryImage image(MakeBlu(2, 1, 4, flag, planes, fourth));
            unsigned width = 0, height = 0, bits = 0;
            bool alpha = true;
            ASSERT_TRUE(Ruzo::GetImageInfo(image.File(), width, height, bits, alpha));
            EXPECT_EQ(width, 2u);
            EXPECT_EQ(height, 1u);
            EXPECT_EQ(bits, 16u);
            EXPECT_FALSE(alpha);

            Ruzo_Bitmap record;
            ASSERT_TRUE(Load(env, image.File(), record));
            ExpectPlanes(record, VORB_TYPE_RGB565, colors, flag == 0 ? VORB_TYPE_NONE : VORB_TYPE_A8,
                         {0x40, 0x80});
        }
    }
}

TEST(Ruzo_InHouse, AttachRefusesSizesAndPlanesTheFileDoesNotHold)
{
    DecoderEnvironment env;
    // The short planes lack exactly one byte. 2 x 2 pixels of ARGB32 need 16 and get 15; 2 x 1
    // pixels of RGB565 with A8 need 4 + 2 and get 5. The RAW of 0x10000 x 0x10000 needs 2^34
    // bytes, which a 32-bit product would turn into 0.
    const struct
    {
        const char* name;
        Bytes file;
    } cases[] = {
        {"RAW width 0", MakeRaw(0, 1, 0x2000000u, 0, Sequence(2, 0))},
        {"RAW height 0", MakeRaw(1, 0, 0x2000000u, 0, Sequence(2, 0))},
        {"RAW 24-bit colour", MakeRaw(1, 1, 0x3000000u, 0, Sequence(3, 0))},
        {"RAW colour plane one byte short", MakeRaw(2, 2, 0x4000003u, 0, Sequence(15, 0))},
        {"RAW alpha plane one byte short", MakeRaw(2, 1, 0x2000000u, 0x1000000u, Sequence(5, 0))},
        {"RAW grey with a short alpha plane", MakeRaw(2, 1, 0x1000002u, 0x1000000u, Sequence(3, 0))},
        {"RAW 2^34 bytes, 0 in 32 bits", MakeRaw(0x10000, 0x10000, 0x4000003u, 0, Sequence(4, 0))},
        {"BLU width 0", MakeBlu(0, 1, 0, 0, Sequence(2, 0))},
        {"BLU height 0", MakeBlu(1, 0, 0, 0, Sequence(2, 0))},
        {"BLU colour plane one byte short", MakeBlu(2, 1, 0, 0, Sequence(3, 0))},
        {"BLU alpha plane one byte short", MakeBlu(2, 1, 4, 1, Sequence(5, 0))},
        {"BLU 2^33 bytes, 0 in 32 bits", MakeBlu(0x10000, 0x8000, 0, 0, Sequence(2, 0))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageSources sources(c.file);
        for (Zt_File* file : {sources.Disk(), sources.Packed()})
        {
            Ruzo_Bitmap record;
            EXPECT_FALSE(Load(env, file, record));
            // A refused file must leave no half-filled record, even where the colour plane was
            // whole and only the alpha was short.
            EXPECT_EQ(record.m_pkColor, nullptr);
            EXPECT_EQ(record.m_pkAlpha, nullptr);
        }
    }

    // In a container the alpha plane is where the offset field says, which may lie outside the file.
    for (const unsigned offset : {5u, 0xFFFFFFF0u})
    {
        SCOPED_TRACE(offset);
        // The six bytes are four of colour and two of alpha, which is all that the disk route
        // needs. At offset 5 the second alpha byte lies one past the end. 0xFFFFFFF0 plus the
        // header's 20 wraps to 4 in 32 bits and would seem to lie inside the file.
        ImageSources sources(MakeBlu(2, 1, offset, 1, Sequence(6, 0)));
        Ruzo_Bitmap fromDisk;
        EXPECT_TRUE(Load(env, sources.Disk(), fromDisk));
        Ruzo_Bitmap packed;
        EXPECT_FALSE(Load(env, sources.Packed(), packed));
        EXPECT_EQ(packed.m_pkColor, nullptr);
    }
}

TEST(Ruzo_RLE, ProbeReadsTheHeaderAndTheAttachChecksIt)
{
    DecoderEnvironment env;
    MemoryImage image(MakeRle(8, 5, 3, 60, 64));
    unsigned width = 0, height = 0, bits = 0;
    bool alpha = true;
    ASSERT_TRUE(Ruzo::GetImageInfo(image.File(), width, height, bits, alpha));
    EXPECT_EQ(Ruzo::FindDecoder(image.File()), Ruzo::apkDecoders[Ruzo::SLOT_RLE]);
    EXPECT_EQ(Ruzo::apkDecoders[Ruzo::SLOT_RLE]->GetDecoderType(), Ruzo::DECODER_INHOUSE);
    EXPECT_EQ(width, 5u);
    EXPECT_EQ(height, 3u);
    // 30 is 8 + 8 + 8 + 6, the four bytes that MakeRle puts before the width, and not the index
    // size of 8.
    EXPECT_EQ(bits, 30u);
    EXPECT_FALSE(alpha);

    Bytes cut = MakeRle(8, 5, 3, 60, 64);
    // The data offset ends at byte 40, but 43 bytes are still too few for the probe.
    cut.resize(43);
    MemoryImage shortHeader(cut);
    EXPECT_FALSE(Ruzo::apkDecoders[Ruzo::SLOT_RLE]->Init(shortHeader.File()));
    Bytes wrongMagic = MakeRle(8, 5, 3, 60, 64);
    // The last letter of the magic in lower case: the comparison minds case and covers all eight
    // bytes.
    wrongMagic[7] = 'e';
    MemoryImage notRle(wrongMagic);
    EXPECT_FALSE(Ruzo::apkDecoders[Ruzo::SLOT_RLE]->Init(notRle.File()));

    // Index size 12 passes the probe, fails the attach, and no decoder can load the file.
    ImageSources twelve(MakeRle(12, 5, 3, 60, 64));
    for (Zt_File* file : {twelve.Disk(), twelve.Packed()})
    {
        // The probe accepts the index size, so it is the load that has to refuse it and leave the
        // record empty.
        EXPECT_NE(Ruzo::CheckDecoder(file, Ruzo::SLOT_RLE), nullptr);
        Ruzo_Bitmap record;
        EXPECT_FALSE(Load(env, file, record));
        EXPECT_EQ(record.m_pkColor, nullptr);
        EXPECT_EQ(record.m_pkAlpha, nullptr);
    }

    // Attached when the screen makes run-length bitmaps, whose data offset lies inside the file.
    const bool canAttach = Vorb_GetBitmapCreator(VORB_TYPE_RGB32RLE8) != nullptr;
    // An offset of 64 in a file of 64 bytes points just past the last byte and leaves no run data,
    // so it is refused like an empty side.
    const struct
    {
        const char* name;
        Bytes file;
        bool attaches;
    } cases[] = {
        {"valid", MakeRle(8, 5, 3, 60, 64), canAttach},
        {"16-bit indices", MakeRle(16, 5, 3, 60, 64), canAttach},
        {"data offset at the end", MakeRle(8, 5, 3, 64, 64), false},
        {"width 0", MakeRle(8, 0, 3, 60, 64), false},
        {"height 0", MakeRle(8, 5, 0, 60, 64), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageSources sources(c.file);
        for (Zt_File* file : {sources.Disk(), sources.Packed()})
        {
            Ruzo_Bitmap record;
            // This calls the run-length attach directly, without Load_Img's choice of a decoder.
            EXPECT_EQ(Ruzo::Load_ImgRLE(file, env.screen, &record, 0, 0, 0), c.attaches);
            EXPECT_EQ(record.m_pkColor != nullptr, c.attaches);
        }
    }
}

namespace
{
#if defined(__SANITIZE_ADDRESS__)
// True in a build with AddressSanitizer, where the default options cap an allocation at 1024 MB
// and let it return null. One compiler family announces it by a macro, the other through
// __has_feature. That test is nested because a preprocessor without __has_feature could not parse
// it in the same condition.
const bool kAllocationsAreCapped = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool kAllocationsAreCapped = true;
#else
const bool kAllocationsAreCapped = false;
#endif
#else
const bool kAllocationsAreCapped = false;
#endif

// A file that claims 4 GiB: its header, then zeros.
class HugeFile : public Zt_File
{
public:
    // m_uiMode belongs to the base class, so it is set in the body and not in the initializer
    // list.
    explicit HugeFile(const Bytes& header) : m_kHeader(header) { m_uiMode = cuiModeRead; }
    unsigned int Read8(unsigned char* buffer, unsigned int length) override
    {
        // The length is compared with what is left, not added to the position: near a size of
        // 0xFFFFFFFF such a sum could wrap. The position can't exceed the size, which is the
        // largest unsigned value.
        const unsigned count = length < GetFilesize() - m_uiPosition ? length : GetFilesize() - m_uiPosition;
        for (unsigned i = 0; i < count; ++i)
        {
            const unsigned at = m_uiPosition + i;
            // Bytes behind the header are made up as zeros, so gigabytes can be claimed without
            // being held.
            buffer[i] = at < m_kHeader.size() ? m_kHeader[at] : 0;
        }
        m_uiPosition += count;
        return count;
    }
    unsigned int Read16(unsigned short*, unsigned int) override { return 0; }
    unsigned int Read32(unsigned int*, unsigned int) override { return 0; }
    unsigned int Write8(unsigned char*, unsigned int) override { return 0; }
    unsigned int Write16(unsigned short*, unsigned int) override { return 0; }
    unsigned int Write32(unsigned int*, unsigned int) override { return 0; }
    // Origin 0 sets the position from the start of the file; other origins are refused and leave
    // it as it was.
    bool Seek(unsigned int offset, unsigned int origin) override
    {
        if (origin != 0)
        {
            return false;
        }
        m_uiPosition = offset;
        return true;
    }
    unsigned int GetFilesize() override { return 0xFFFFFFFFu; }
    unsigned int GetPosition() override { return m_uiPosition; }

private:
    Bytes m_kHeader;
    unsigned m_uiPosition = 0;
};
} // namespace

// A file whose pixels the attach refuses is not decoded either, at its own size: no bitmap of
// the size its header claims is ever made for it.
TEST(Ruzo_InHouse, AFileTheAttachRefusesMakesNoBitmapOfItsClaimedSize)
{
    DecoderEnvironment env;
    // The claims come to about 1 GB for the RAW and 512 MB for the BLU, while each file has eight
    // bytes of pixels.
    const struct
    {
        const char* name;
        Bytes file;
    } cases[] = {
        {"RAW claiming 16000 x 16000 ARGB32", MakeRaw(16000, 16000, 0x4000003u, 0, Sequence(8, 0))},
        {"BLU claiming 16000 x 16000", MakeBlu(16000, 16000, 0, 0, Sequence(8, 0))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryImage image(c.file);
        // The peak is cleared before the starting level is read, so an earlier test's peak does
        // not count.
        Zt_ClearUsedMemoryMax();
        const unsigned long long before = Zt_GetUsedMemory();
        Ruzo_Bitmap record;
        EXPECT_FALSE(
            Ruzo::Load_Img(image.File(), env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
        EXPECT_EQ(record.m_pkColor, nullptr);
        EXPECT_EQ(record.m_pkAlpha, nullptr);
        // The bitmap form gets the same file within the same measurement, so neither way of
        // loading may take the memory.
        EXPECT_EQ(Ruzo::Load_Img(image.File(), env.screen, VORB_TYPE_ARGB32, 0, 0, 0), nullptr);
        // Both loads together may raise the peak by less than 1 MiB.
        EXPECT_LT(Zt_GetUsedMemoryMax() - before, 1u << 20);
    }
}

TEST(Ruzo_InHouse, AttachFailsWhenTheCopyCannotBeAllocated)
{
    // Without the cap the copies might succeed, and the test would then reserve and fill
    // gigabytes.
    if (!kAllocationsAreCapped)
    {
        GTEST_SKIP() << "only the sanitizer build refuses gigabyte allocations";
    }
    DecoderEnvironment env;
    // The claims fit into HugeFile's length, so it isn't the size check that refuses them. 0x8000
    // x 0x8000 is 2^30 pixels: 2 GiB of RGB565, with 1 GiB of A8 behind it where alpha is asked
    // for. The grey plane is 1 GiB, and its converted pixels would be 2 GiB.
    const struct
    {
        const char* name;
        Bytes header;
    } cases[] = {
        {"BLU", MakeBlu(0x8000, 0x8000, 0, 1, {})},
        {"RAW RGB565", MakeRaw(0x8000, 0x8000, 0x2000000u, 0x1000000u, {})},
        {"RAW grey", MakeRaw(0x8000, 0x8000, 0x1000002u, 0, {})},
        {"RLE", MakeRle(8, 0x8000, 0x8000, 64, 64)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HugeFile file(c.header);
        Ruzo_Bitmap record;
        EXPECT_FALSE(Load(env, &file, record));
        EXPECT_EQ(record.m_pkColor, nullptr);
        EXPECT_EQ(record.m_pkAlpha, nullptr);
    }
}

// Draws one picture from a run-length file and from a PNG and compares the results, for both index
// sizes, both routes and two target types.
TEST(Ruzo_RLE, LoadedImagesDrawLikeTheSamePictureAsPng)
{
    DecoderEnvironment env;
    const unsigned w = 9;
    const unsigned h = 7;
    const std::vector<uint32_t> colours = {0xFF000000u, 0xFFFFFFFFu, 0xFF336699u, 0xFFC08020u, 0xFF10E0F0u};
    // Long runs, runs across row ends and literal stretches.
    std::vector<unsigned> indices(w * h);
    for (unsigned i = 0; i < w * h; ++i)
    {
        // The first 13 pixels are one run, which crosses the row end at 9. Up to 29 the index
        // moves by 2 modulo 5, so neighbours differ and there is nothing to run. After that come
        // runs of up to 11, which cross row ends again.
        indices[i] = i < 13 ? 1 : (i < 30 ? (i * 7) % 5 : (i / 11) % 5);
    }
    PngImage png;
    png.width = w;
    png.height = h;
    for (unsigned index : indices)
    {
        // PngImage's defaults are 8-bit RGB, so the rows are red, green, blue with no alpha byte.
        png.rows.push_back(static_cast<unsigned char>(colours[index] >> 16));
        png.rows.push_back(static_cast<unsigned char>(colours[index] >> 8));
        png.rows.push_back(static_cast<unsigned char>(colours[index]));
    }
    MemoryImage pngFile(EncodePng(png));
    Ruzo_Bitmap pngRecord;
    ASSERT_TRUE(Ruzo::Load_Img(pngFile.File(), env.screen, &pngRecord, VORB_TYPE_ARGB32, 0, 0, 0, 0));
    for (unsigned bits : {8u, 16u})
    {
        // 16-bit indices reach past the first 256 table entries.
        std::vector<uint32_t> palette = colours;
        std::vector<unsigned> stored = indices;
        if (bits == 16)
        {
            // The unused entries are magenta, so a wrong index shows. Cut to eight bits, 517 would
            // become 5, the first of them.
            palette.resize(600, 0xFFFF00FFu);
            palette[517] = colours[4];
            for (unsigned& index : stored)
            {
                // Only index 4 is moved; the others stay below 256, so the picture uses both parts
                // of the table.
                index = index == 4 ? 517 : index;
            }
        }
        ImageSources sources(rletest::RleFile(bits, w, h, palette, rletest::EncodeRuns(stored, bits)));
        for (Zt_File* file : {sources.Disk(), sources.Packed()})
        {
            SCOPED_TRACE(testing::Message()
                         << bits << "-bit, " << (file == sources.Disk() ? "copied" : "in place"));
            Ruzo_Bitmap record;
            ASSERT_TRUE(Ruzo::Load_Img(file, env.screen, &record, VORB_TYPE_ARGB32, VORB_TYPE_A8, 0, 0, 0));
            ASSERT_NE(record.m_pkColor, nullptr);
            // The load asked for ARGB32, but the bitmap keeps its run-length type, which follows
            // the file's index size.
            EXPECT_EQ(record.m_pkColor->GetType(), bits == 16 ? VORB_TYPE_RGB32RLE16 : VORB_TYPE_RGB32RLE8);
            for (unsigned type : {VORB_TYPE_ARGB32, VORB_TYPE_RGB565})
            {
                BitmapPtr fromRle(env.screen->CreateBitmap(type, w, h, false, nullptr));
                BitmapPtr fromPng(env.screen->CreateBitmap(type, w, h, false, nullptr));
                // Both targets start from the same zeros, so a pixel that a blit leaves out does
                // not depend on old memory.
                fromRle->Clear(0);
                fromPng->Clear(0);
                // The two blits have the same arguments, so a difference can only come from their
                // sources.
                fromRle->Blit(record.m_pkColor, w, h, 0, 0, 0, 0, 0, 255, 0);
                fromPng->Blit(pngRecord.m_pkColor, w, h, 0, 0, 0, 0, 0, 255, 0);
                const size_t bytes = static_cast<size_t>(fromRle->GetPitch()) * h;
                EXPECT_EQ(std::memcmp(fromRle->GetMemory(), fromPng->GetMemory(), bytes), 0)
                    << "type " << type;
                // Equal bitmaps could still be wrong in the same way, so the drawn pixels are also
                // held against the colour table. RGB565 drops low bits and could not match it. The
                // lookup uses indices, not stored, where 4 may have become 517.
                if (type == VORB_TYPE_ARGB32)
                {
                    const std::vector<uint32_t> drawn = Pixels(fromRle.get());
                    for (unsigned i = 0; i < w * h; ++i)
                    {
                        ASSERT_EQ(drawn[i], colours[indices[i]]) << i;
                    }
                }
            }
        }
    }
}
