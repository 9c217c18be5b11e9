/*
 * Probes an image file against a fixed list of decoders and turns the first match into bitmaps, or
 * attaches the pixels of an in-house file without decoding them. Init must fill the decoder table
 * before a probe can find anything, and Exit empties it. A load probes, creates the destinations,
 * lets the decoder write ARGB32 pixels at the image's own size, then dithers, splits off alpha and
 * converts or scales as needed. Probe results live inside the shared decoders, so the entry points
 * that use them take one recursive lock, and a file's queries and load must follow its probe
 * before another probe replaces them.
 */
#include "decoders/Ruzo.h"

#include "decoders/Ruzo_BLU.h"
#include "decoders/Ruzo_Bmp.h"
#include "decoders/Ruzo_Decoder.h"
#include "decoders/Ruzo_Jpeg.h"
#include "decoders/Ruzo_Png.h"
#include "decoders/Ruzo_RAW.h"
#include "decoders/Ruzo_RLE.h"
#include "decoders/Ruzo_Tga.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "graphics/core/Vorb_Screen.h"
#include "zt/Zt_File.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

// Slots stay null until Init runs, and a slot whose allocation failed stays null too; the probes
// test for that. The table owns the decoders, so callers may release a decoder they were handed
// but must not delete it.
Ruzo_Decoder* Ruzo::apkDecoders[Ruzo::SLOT_COUNT] = {};

namespace
{
typedef Vorb_PixelARGB32_Access Px;

// The decoders keep the probed file's header in records of their class and exist once each, so a
// probe, the queries, the load and the release of one file run under this lock. Recursive: the
// entry points call each other.
std::recursive_mutex& DecoderLock()
{
    // A function-local static is constructed on first use, and thread-safely, so the lock is ready
    // even for a caller that runs during static initialisation.
    static std::recursive_mutex s_kLock;
    return s_kLock;
}

// Number of guards this thread has open. Only the step from 0 to 1 clears the refusal, so when a
// load calls FindDecoder the depth goes from 1 to 2 and a reason recorded earlier in that load
// survives.
thread_local unsigned s_uiEntryDepth = 0;

// Holds the lock; the outermost entry point of a thread starts with no refusal recorded, so the
// reason a caller reads belongs to its own call.
class DecoderGuard
{
public:
    explicit DecoderGuard(std::recursive_mutex& rkLock) : m_rkLock(rkLock)
    {
        // The lock comes first: while another thread is inside an entry point, this one waits here
        // before it touches its own refusal.
        m_rkLock.lock();
        if (s_uiEntryDepth++ == 0)
        {
            Ruzo_ClearRefusal();
        }
    }
    ~DecoderGuard()
    {
        --s_uiEntryDepth;
        m_rkLock.unlock();
    }

private:
    DecoderGuard(const DecoderGuard&) = delete;
    DecoderGuard& operator=(const DecoderGuard&) = delete;
    std::recursive_mutex& m_rkLock;
};

// Ruzo_Refuse keeps the first reason it is given, so this general text shows only when no decoder
// recorded a more exact one during the probes.
const char* const kRefusedUnknown = "it is no JPEG, PNG, BMP, TGA, RLE, RAW or BLU image this program reads";

void ReleaseBitmap(Vorb_Bitmap* bitmap)
{
    if (bitmap != nullptr)
    {
        bitmap->Release();
    }
}

Vorb_Bitmap* CreateBitmap(Vorb_Screen* screen, unsigned type, unsigned width, unsigned height)
{
    // A null screen gives the same null result as a failed creation, so callers need only one
    // test.
    return screen != nullptr ? screen->CreateBitmap(type, width, height, false, nullptr) : nullptr;
}

// Copies the alpha byte of every pixel of the ARGB32 source into the A8 destination of the same size.
void CopyAlpha(Vorb_Bitmap* argb, Vorb_Bitmap* a8)
{
    const unsigned char* src = static_cast<const unsigned char*>(argb->Lock());
    unsigned char* dst = static_cast<unsigned char*>(a8->Lock());
    // Both bitmaps are locked before either pointer is tested, and both are unlocked below
    // whatever the test says, which keeps the lock calls paired.
    if (src != nullptr && dst != nullptr)
    {
        for (unsigned y = 0; y < argb->GetHeight(); ++y)
        {
            // Rows are found through each bitmap's own pitch, since a row may take more bytes than
            // its pixels and the two formats differ in pixel size: 4 bytes here against 1 in the
            // mask.
            const unsigned char* s = src + static_cast<size_t>(y) * argb->GetPitch();
            unsigned char* d = dst + static_cast<size_t>(y) * a8->GetPitch();
            for (unsigned x = 0; x < argb->GetWidth(); ++x, s += 4)
            {
                // Alpha is the top byte of the loaded value: 0x80112233 gives 0x80.
                d[x] = static_cast<unsigned char>(Px::Load(s) >> 24);
            }
        }
    }
    a8->Unlock(0, 0, 0, 0);
    argb->Unlock(0, 0, 0, 0);
}

// Zeroes the alpha byte of each pixel and keeps the colour: 0xFF102030 becomes 0x00102030.
void ClearAlpha(Vorb_Bitmap* argb)
{
    unsigned char* memory = static_cast<unsigned char*>(argb->Lock());
    if (memory != nullptr)
    {
        for (unsigned y = 0; y < argb->GetHeight(); ++y)
        {
            unsigned char* p = memory + static_cast<size_t>(y) * argb->GetPitch();
            for (unsigned x = 0; x < argb->GetWidth(); ++x, p += 4)
            {
                Px::Store(p, Px::Load(p) & 0x00FFFFFFu);
            }
        }
    }
    argb->Unlock(0, 0, 0, 0);
}

// One plain blit when the sizes agree, else one scaled blit of the whole source onto the whole target.
void Convert(Vorb_Bitmap* target, Vorb_Bitmap* source, unsigned width, unsigned height, unsigned blitFlags)
{
    if (source->GetWidth() == width && source->GetHeight() == height)
    {
        // The caller's blit flags matter only for scaling, so the plain copy leaves them out and
        // asks for clipping alone.
        target->Blit(source, width, height, 0, 0, 0, 0, VORB_FLAG_CLIPPED, 255, 0);
    }
    else
    {
        target->StretchBlit(source, source->GetWidth(), source->GetHeight(), 0, 0, width, height, 0, 0,
                            blitFlags, 255, 0);
    }
}

// An ARGB32 destination of the image's own size takes the decoded rows as they are; anything else gets
// them through a temporary of the image's own size, which is what the decoders write.
bool DecodesInPlace(Vorb_Bitmap* color, Ruzo_Decoder* decoder)
{
    return color != nullptr && color->GetType() == VORB_TYPE_ARGB32 &&
           color->GetWidth() == decoder->GetWidth() && color->GetHeight() == decoder->GetHeight();
}

// Ends the caller's lock of a loaded colour destination. One decoded in place was last written under the
// decoder's or the dither's own lock, whose unlock left its alpha flag exact: a rescan would find the same.
void UnlockLoaded(Vorb_Bitmap* color, bool inPlace)
{
    if (inPlace)
    {
        Vorb_UnlockUnchanged(color);
    }
    else
    {
        color->Unlock(0, 0, 0, 0);
    }
}

// Probes one in-house slot and attaches its pixels to the record. The guard spans both steps
// because the attach reads the header the probe stored, and a probe from another thread in between
// would replace it.
bool LoadInHouse(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned slot)
{
    const DecoderGuard guard(DecoderLock());
    Ruzo_Decoder* decoder = Ruzo::CheckDecoder(file, slot);
    return decoder != nullptr && decoder->AttachColorsAndAlphaMaskToBitmap(screen, bitmap);
}
} // namespace

Ruzo_Bitmap::Ruzo_Bitmap() : m_pkColor(nullptr), m_pkAlpha(nullptr), m_ubOwner(1) {}

Ruzo_Bitmap::~Ruzo_Bitmap()
{
    // Clearing m_ubOwner hands both bitmaps to whoever copied the pointers; the record then goes
    // away without releasing them.
    if (m_ubOwner != 0)
    {
        ReleaseBitmap(m_pkColor);
        ReleaseBitmap(m_pkAlpha);
    }
}

void Ruzo::Init()
{
    const DecoderGuard guard(DecoderLock());
    if (apkDecoders[SLOT_JPEG] != nullptr)
    {
        return;
    }
    // A failed allocation leaves its slot null instead of throwing, and the remaining formats
    // still work.
    apkDecoders[SLOT_JPEG] = new (std::nothrow) Ruzo_Jpeg;
    apkDecoders[SLOT_PNG] = new (std::nothrow) Ruzo_Png;
    apkDecoders[SLOT_BMP] = new (std::nothrow) Ruzo_Bmp;
    apkDecoders[SLOT_TGA] = new (std::nothrow) Ruzo_Tga;
    apkDecoders[SLOT_RLE] = new (std::nothrow) Ruzo_RLE;
    apkDecoders[SLOT_RAW] = new (std::nothrow) Ruzo_RAW;
    apkDecoders[SLOT_BLU] = new (std::nothrow) Ruzo_BLU;
}

void Ruzo::Exit()
{
    const DecoderGuard guard(DecoderLock());
    for (unsigned i = 0; i < SLOT_COUNT; ++i)
    {
        delete apkDecoders[i];
        // Clearing the slot keeps later probes off the deleted decoder and lets Init build the
        // table again.
        apkDecoders[i] = nullptr;
    }
}

// Tries the slots in index order and returns the first decoder that accepts the file. The result
// is ready for queries and a load, but its header data lasts only until the next probe of that
// decoder.
Ruzo_Decoder* Ruzo::FindDecoder(Zt_File* file)
{
    const DecoderGuard guard(DecoderLock());
    if (file == nullptr)
    {
        return nullptr;
    }
    for (unsigned i = 0; i < SLOT_COUNT; ++i)
    {
        Ruzo_Decoder* decoder = apkDecoders[i];
        if (decoder == nullptr)
        {
            continue;
        }
        // The previous decoder's probe has moved the read position, and each probe expects to
        // start at the beginning of the file.
        file->Reset();
        if (decoder->Init(file))
        {
            return decoder;
        }
    }
    return nullptr;
}

Ruzo_Decoder* Ruzo::CheckDecoder(Zt_File* file, unsigned slot)
{
    const DecoderGuard guard(DecoderLock());
    if (slot >= SLOT_COUNT || apkDecoders[slot] == nullptr || file == nullptr)
    {
        return nullptr;
    }
    // Same rewind and probe as in FindDecoder, but for one chosen slot, so a file that another
    // format would claim first can still be tested for this one.
    file->Reset();
    return apkDecoders[slot]->Init(file) ? apkDecoders[slot] : nullptr;
}

// Answers from the header alone, without decoding pixels. The alpha answer is therefore
// provisional: a load may still find the image opaque.
bool Ruzo::GetImageInfo(Zt_File* file, unsigned& width, unsigned& height, unsigned& colorBits, bool& hasAlpha)
{
    const DecoderGuard guard(DecoderLock());
    Ruzo_Decoder* decoder = FindDecoder(file);
    if (decoder == nullptr)
    {
        return false;
    }
    width = decoder->GetWidth();
    height = decoder->GetHeight();
    colorBits = decoder->GetColorBits();
    hasAlpha = decoder->HasAlpha();
    decoder->Release();
    return true;
}

bool Ruzo::Load_ImgRLE(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned, unsigned, unsigned)
{
    return LoadInHouse(file, screen, bitmap, SLOT_RLE);
}

bool Ruzo::Load_ImgRAW(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned, unsigned, unsigned)
{
    return bitmap != nullptr && LoadInHouse(file, screen, bitmap, SLOT_RAW);
}

bool Ruzo::Load_ImgBLU(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned, unsigned, unsigned)
{
    return bitmap != nullptr && LoadInHouse(file, screen, bitmap, SLOT_BLU);
}

// Tries the in-house formats first, since they need no decoding, and falls back to the general
// load. Type, size and flags affect only that fallback; an attached image keeps what its file
// holds.
bool Ruzo::Load_Img(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned colorType,
                    unsigned alphaType, unsigned width, unsigned height, unsigned flags)
{
    const DecoderGuard guard(DecoderLock());
    if (bitmap == nullptr || file == nullptr)
    {
        return false;
    }
    if (Load_ImgRLE(file, screen, bitmap, width, height, flags) ||
        Load_ImgRAW(file, screen, bitmap, width, height, flags) ||
        Load_ImgBLU(file, screen, bitmap, width, height, flags))
    {
        return true;
    }
    // Load_ImgExt leaves its outputs unwritten when no decoder accepts the file, so these must
    // start as null for the record to end up empty in that case.
    Vorb_Bitmap* color = nullptr;
    Vorb_Bitmap* alpha = nullptr;
    // An alpha bitmap is requested only for type A8. For other types the null output tells the
    // load to keep transparency in the colour bitmap, if its format is ARGB32.
    const bool loaded = Load_ImgExt(file, screen, &color, alphaType == VORB_TYPE_A8 ? &alpha : nullptr,
                                    colorType, alphaType, width, height, flags);
    // Both pointers are overwritten without a release, so the record should come in empty.
    bitmap->m_pkAlpha = alpha;
    bitmap->m_pkColor = color;
    return loaded;
}

// Creates the destinations, has the other overload fill them, and hands them over only once the
// load has succeeded. On success the caller owns the returned bitmaps and releases them; on
// failure they are released here and the outputs are null.
bool Ruzo::Load_ImgExt(Zt_File* file, Vorb_Screen* screen, Vorb_Bitmap** colorOut, Vorb_Bitmap** alphaOut,
                       unsigned colorType, unsigned alphaType, unsigned width, unsigned height,
                       unsigned flags)
{
    const DecoderGuard guard(DecoderLock());
    if (colorOut == nullptr && alphaOut == nullptr)
    {
        return false;
    }
    Ruzo_Decoder* decoder = FindDecoder(file);
    if (decoder == nullptr)
    {
        return Ruzo_Refuse(kRefusedUnknown);
    }
    // The in-house decoders only attach the pixels their files hold and never decode into a
    // bitmap: making the bitmaps first would allocate whatever size the header claims, for nothing.
    if (decoder->GetDecoderType() == DECODER_INHOUSE)
    {
        decoder->Release();
        if (colorOut != nullptr)
        {
            *colorOut = nullptr;
        }
        if (alphaOut != nullptr)
        {
            *alphaOut = nullptr;
        }
        return false;
    }
    // Each side defaults on its own and no aspect ratio is kept: a 640x480 image loaded with width
    // 320 and height 0 becomes 320x480.
    if (width == 0)
    {
        width = decoder->GetWidth();
    }
    if (height == 0)
    {
        height = decoder->GetHeight();
    }

    Vorb_Bitmap* color = nullptr;
    Vorb_Bitmap* alpha = nullptr;
    if (colorOut != nullptr)
    {
        color = CreateBitmap(screen, colorType, width, height);
        if (color == nullptr)
        {
            Ruzo_Refuse("there is no memory for its bitmap");
            decoder->Release();
            *colorOut = nullptr;
            if (alphaOut != nullptr)
            {
                *alphaOut = nullptr;
            }
            return true;
        }
        // Without an alpha bitmap the load goes on as if none had been asked for.
        if (alphaOut != nullptr && decoder->HasAlpha())
        {
            alpha = CreateBitmap(screen, alphaType, width, height);
        }
        color->Lock();
    }
    else
    {
        // Only alpha is wanted here, so an opaque image needs no bitmap at all.
        if (decoder->HasAlpha())
        {
            alpha = CreateBitmap(screen, alphaType, width, height);
        }
        if (alpha == nullptr)
        {
            // With nothing to fill, the image is still decoded and discarded, so the result tells
            // whether its pixel data is readable.
            const bool decoded = Load_ImgExt(file, screen, nullptr, nullptr, flags, decoder);
            decoder->Release();
            *alphaOut = nullptr;
            return decoded;
        }
    }

    if (alpha != nullptr)
    {
        alpha->Lock();
    }
    // The other overload makes the same test on the same bitmap and decoder, so both agree on
    // whether the pixels went straight into the destination. UnlockLoaded needs the answer later.
    const bool inPlace = DecodesInPlace(color, decoder);
    if (!Load_ImgExt(file, screen, color, alpha, flags, decoder))
    {
        ReleaseBitmap(color);
        ReleaseBitmap(alpha);
        if (colorOut != nullptr)
        {
            *colorOut = nullptr;
        }
        if (alphaOut != nullptr)
        {
            *alphaOut = nullptr;
        }
        decoder->Release();
        return false;
    }

    // HasAlpha is asked again because decoding may have changed the answer given after the probe.
    if (alpha != nullptr && !decoder->HasAlpha())
    {
        // The decoder found every pixel opaque after all.
        alpha->Unlock(0, 0, 0, 0);
        alpha->Release();
        alpha = nullptr;
    }
    decoder->Release();
    if (color != nullptr)
    {
        UnlockLoaded(color, inPlace);
    }
    if (alpha != nullptr)
    {
        alpha->Unlock(0, 0, 0, 0);
    }
    if (colorOut != nullptr)
    {
        *colorOut = color;
    }
    if (alphaOut != nullptr)
    {
        *alphaOut = alpha;
    }
    return true;
}

// Decodes at the image's own size, either straight into the colour bitmap or into an ARGB32
// temporary, then derives the alpha and colour results from those pixels. Only a decoder probed
// here is released here.
bool Ruzo::Load_ImgExt(Zt_File* file, Vorb_Screen* screen, Vorb_Bitmap* color, Vorb_Bitmap* alpha,
                       unsigned flags, Ruzo_Decoder* decoder)
{
    const DecoderGuard guard(DecoderLock());
    Ruzo_Decoder* probed = nullptr;
    if (decoder == nullptr)
    {
        probed = decoder = FindDecoder(file);
        if (decoder == nullptr)
        {
            return Ruzo_Refuse(kRefusedUnknown);
        }
    }
    const unsigned imageWidth = decoder->GetWidth();
    const unsigned imageHeight = decoder->GetHeight();
    const bool direct = DecodesInPlace(color, decoder);
    Vorb_Bitmap* temporary =
        direct ? nullptr : CreateBitmap(screen, VORB_TYPE_ARGB32, imageWidth, imageHeight);
    Vorb_Bitmap* decoded = direct ? color : temporary;
    const bool loaded = decoded != nullptr && decoder->Load(decoded);
    if (!loaded)
    {
        Ruzo_Refuse(decoded != nullptr ? "its pixel data could not be decoded"
                                       : "there is no memory for its bitmap");
    }
    if (loaded)
    {
        // Dithering comes before any conversion, so scaled and converted results are built from
        // the dithered pixels.
        if ((flags & RUZO_FLAG_DITHER) != 0)
        {
            Dither_Img(decoded, 0);
        }
        // When both bitmaps are given, the colour bitmap's size is used for the alpha conversion
        // too, so the two must be equally large.
        Vorb_Bitmap* target = color != nullptr ? color : alpha;
        if (target != nullptr)
        {
            const unsigned width = target->GetWidth();
            const unsigned height = target->GetHeight();
            const unsigned blitFlags = (flags & RUZO_FLAG_BLIT_MASK) | VORB_FLAG_CLIPPED;
            const bool imageAlpha = decoder->HasAlpha();
            if (imageAlpha && alpha != nullptr)
            {
                // The mask is made at the image's own size and format A8, so that Convert scales
                // plain alpha values, just as it scales the colours.
                Vorb_Bitmap* mask = CreateBitmap(screen, VORB_TYPE_A8, imageWidth, imageHeight);
                if (mask != nullptr)
                {
                    CopyAlpha(decoded, mask);
                    Convert(alpha, mask, width, height, blitFlags);
                    mask->Release();
                }
            }
            // With no alpha bitmap the target is the colour bitmap, so color is not null here. As
            // its type is not ARGB32, the pixels lie in the temporary, and its alpha is cleared
            // before the blit into a format without that channel.
            if (imageAlpha && alpha == nullptr && color->GetType() != VORB_TYPE_ARGB32)
            {
                ClearAlpha(decoded);
            }
            // Without a temporary the decoder has already written into the colour bitmap and there
            // is nothing left to copy.
            if (temporary != nullptr && color != nullptr)
            {
                Convert(color, temporary, width, height, blitFlags);
            }
        }
    }
    ReleaseBitmap(temporary);
    if (probed != nullptr)
    {
        probed->Release();
    }
    return loaded;
}

// Like the record version but for a single bitmap: no alpha bitmap is made, so transparency
// survives only if type is ARGB32. The caller owns the result.
Vorb_Bitmap* Ruzo::Load_Img(Zt_File* file, Vorb_Screen* screen, unsigned type, unsigned width,
                            unsigned height, unsigned flags)
{
    const DecoderGuard guard(DecoderLock());
    Ruzo_Decoder* decoder = FindDecoder(file);
    if (decoder == nullptr)
    {
        return nullptr;
    }
    // As above: an in-house file is never decoded, so no bitmap is made for it.
    if (decoder->GetDecoderType() == DECODER_INHOUSE)
    {
        decoder->Release();
        return nullptr;
    }
    Vorb_Bitmap* bitmap = CreateBitmap(screen, type, width != 0 ? width : decoder->GetWidth(),
                                       height != 0 ? height : decoder->GetHeight());
    if (bitmap != nullptr)
    {
        // Decided before the load, while the bitmap and the decoder's size are at hand, to choose
        // the matching unlock afterwards.
        const bool inPlace = DecodesInPlace(bitmap, decoder);
        bitmap->Lock();
        if (Load_ImgExt(file, screen, bitmap, nullptr, flags, decoder))
        {
            UnlockLoaded(bitmap, inPlace);
        }
        else
        {
            bitmap->Release();
            bitmap = nullptr;
        }
    }
    decoder->Release();
    return bitmap;
}

void Ruzo::Dither_Img(Vorb_Bitmap* bitmap, unsigned)
{
    // Indexed by the low bits of y, then x, so the pattern repeats every two pixels. A channel
    // value of 100 becomes 104, 96, 96 and 96 at the four positions: the offsets push it over the
    // next multiple of 8 at some pixels only.
    static const int s_aiOffsets[2][2] = {{4, -1}, {-4, 1}};
    if (bitmap == nullptr || bitmap->GetType() != VORB_TYPE_ARGB32)
    {
        return;
    }
    unsigned char* memory = static_cast<unsigned char*>(bitmap->Lock());
    if (memory != nullptr)
    {
        for (unsigned y = 0; y < bitmap->GetHeight(); ++y)
        {
            unsigned char* p = memory + static_cast<size_t>(y) * bitmap->GetPitch();
            for (unsigned x = 0; x < bitmap->GetWidth(); ++x, p += 4)
            {
                const int offset = s_aiOffsets[y & 1][x & 1];
                const uint32_t pixel = Px::Load(p);
                uint32_t out = 0;
                // Visits the three colour bytes at shifts 0, 8 and 16. The byte at 24 is left out,
                // which is why alpha ends as 0.
                for (unsigned shift = 0; shift <= 16; shift += 8)
                {
                    int v = (static_cast<int>((pixel >> shift) & 0xFF) + offset) & ~7;
                    // Both ends can leave the byte range after rounding: 255 + 4 rounds down to
                    // 256 and is cut to 255, while 0 - 4 rounds down to -8 and is raised to 0.
                    v = v > 255 ? 255 : (v < 0 ? 0 : v);
                    out |= static_cast<uint32_t>(v) << shift;
                }
                Px::Store(p, out);
            }
        }
    }
    bitmap->Unlock(0, 0, 0, 0);
}
