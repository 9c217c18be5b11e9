/*
 * Reads uncompressed TGA images of 8, 24 or 32 bits into 32-bit pixels. Init parses the 18-byte
 * header into a static structure and turns away what Load cannot read. Load works out from that
 * structure where the colour map and the pixels start, seeks to them, and writes the rows through
 * a Ruzo_PixelWriter made for the bitmap. The structure is shared by all instances, so Load has to
 * follow the Init of the same file. A file that ends early still loads, with the missing pixels
 * black.
 */
#include "decoders/Ruzo_Tga.h"

#include "decoders/Ruzo_FileBytes.h"
#include "decoders/Ruzo_PixelWriter.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"

#include <cstddef>

Ruzo_Tga::Header Ruzo_Tga::ms_kHeader = {0, 0, 0, 0, 0, 0, 0, false};

namespace
{
const unsigned kHeaderSize = 18;
const unsigned kMaxColorMapLength = 256;
const unsigned kTypeColorMapped = 1;
} // namespace

bool Ruzo_Tga::Init(Zt_File* file)
{
    m_pkFile = file;
    // Cleared first, so a file whose start cannot be read does not leave the previous image's size
    // behind.
    ms_kHeader = Header();
    unsigned char bytes[kHeaderSize];
    unsigned got = 0;
    if (!Ruzo_ReadStart(file, bytes, sizeof(bytes), got))
    {
        return false;
    }
    ms_kHeader.m_uiIdLength = bytes[0];
    ms_kHeader.m_uiImageType = bytes[2];
    ms_kHeader.m_uiColorMapLength = Ruzo_Le16(bytes + 5);
    ms_kHeader.m_uiColorMapEntryBits = bytes[7];
    ms_kHeader.m_uiWidth = Ruzo_Le16(bytes + 12);
    ms_kHeader.m_uiHeight = Ruzo_Le16(bytes + 14);
    ms_kHeader.m_uiBitsPerPixel = bytes[16];

    const unsigned type = ms_kHeader.m_uiImageType;
    // Types 9 to 11 are the run-length forms of 1 to 3: colour-mapped, true-colour and grey.
    if (type >= 1 && type <= 3)
    {
        ms_kHeader.m_bCompressed = false;
    }
    else if (type >= 9 && type <= 11)
    {
        ms_kHeader.m_bCompressed = true;
    }
    else
    {
        return false;
    }
    const unsigned bits = ms_kHeader.m_uiBitsPerPixel;
    // A TGA file does not start with a signature, so these plausibility checks fail without giving
    // a reason: the file may be of another kind. The limit on the map length also keeps the map
    // within Load's fixed arrays.
    if (got < kHeaderSize || ms_kHeader.m_uiWidth == 0 || ms_kHeader.m_uiHeight == 0 || bits == 0 ||
        ms_kHeader.m_uiColorMapLength > kMaxColorMapLength)
    {
        return false;
    }
    // From here on the header reads as a TGA's, so a refusal says why.
    if (ms_kHeader.m_bCompressed)
    {
        return Ruzo_Refuse("it is a run-length compressed TGA image; only uncompressed TGA images are read");
    }
    if (bits != 8 && bits != 24 && bits != 32)
    {
        return Ruzo_Refuse("it is a TGA image whose pixels are not of 8, 24 or 32 bits");
    }
    if (!Ruzo_SizeFitsMemory(ms_kHeader.m_uiWidth, ms_kHeader.m_uiHeight))
    {
        return Ruzo_Refuse(Ruzo_kRefusedMemorySize);
    }
    if (!Ruzo_SizeFitsFile(file, ms_kHeader.m_uiWidth, ms_kHeader.m_uiHeight))
    {
        return Ruzo_Refuse(Ruzo_kRefusedFileSize);
    }
    if (ms_kHeader.m_uiIdLength != 0)
    {
        file->Seek(ms_kHeader.m_uiIdLength, 1);
    }
    return true;
}

unsigned Ruzo_Tga::GetWidth()
{
    return ms_kHeader.m_uiWidth;
}

unsigned Ruzo_Tga::GetHeight()
{
    return ms_kHeader.m_uiHeight;
}

unsigned Ruzo_Tga::GetColorBits()
{
    return ms_kHeader.m_uiBitsPerPixel;
}

Ruzo::DecoderType Ruzo_Tga::GetDecoderType()
{
    return Ruzo::DECODER_TGA;
}

bool Ruzo_Tga::Load(Vorb_Bitmap* bitmap)
{
    // The flag stays set after Init has refused a compressed image, so a Load attempted anyway
    // fails here.
    return !ms_kHeader.m_bCompressed && Load_Uncompressed(bitmap);
}

bool Ruzo_Tga::Load_Uncompressed(Vorb_Bitmap* bitmap)
{
    unsigned char* memory = Ruzo_LockForLoad(bitmap, m_pkFile);
    // The bitmap is already unlocked in this case; every exit after this one has to unlock it.
    if (memory == nullptr)
    {
        return false;
    }
    const Ruzo_PixelWriter writer(bitmap);
    const uint32_t black = writer.Color(0, 0, 0);
    const unsigned width = GetWidth();
    const unsigned height = GetHeight();
    const unsigned bytesPerPixel = ms_kHeader.m_uiBitsPerPixel / 8;
    // Rounded up to whole bytes, so 15-bit entries take 2.
    const unsigned entryBytes = (ms_kHeader.m_uiColorMapEntryBits + 7) / 8;
    const unsigned mapStart = kHeaderSize + ms_kHeader.m_uiIdLength;
    // The map is skipped even when the pixels do not use it. With an ID of 10 bytes and 256
    // entries of 24 bits, the map starts at 28 and the pixels at 28 + 768 = 796.
    const unsigned dataStart = mapStart + ms_kHeader.m_uiColorMapLength * entryBytes;

    // 8-bit images: colour-mapped ones through the map, the others as grey.
    uint32_t map[kMaxColorMapLength];
    unsigned mapLength = 0;
    const unsigned entryBits = ms_kHeader.m_uiColorMapEntryBits;
    // Other entry sizes leave mapLength at 0, which draws every index black. The sizes let through
    // take 2 to 4 bytes, so the entries fit the buffer below.
    if (bytesPerPixel == 1 && ms_kHeader.m_uiImageType == kTypeColorMapped &&
        (entryBits == 15 || entryBits == 16 || entryBits == 24 || entryBits == 32))
    {
        mapLength = ms_kHeader.m_uiColorMapLength;
        // Zeroed so that the entries come out black when the seek fails.
        unsigned char entries[kMaxColorMapLength * 4] = {};
        if (m_pkFile->Seek(mapStart, 0))
        {
            Ruzo_ReadZeroFilled(m_pkFile, entries, mapLength * entryBytes);
        }
        for (unsigned i = 0; i < mapLength; ++i)
        {
            const unsigned char* e = entries + i * entryBytes;
            if (entryBytes == 2)
            {
                const unsigned v = Ruzo_Le16(e);
                map[i] = writer.Color555(v);
            }
            else
            {
                map[i] = writer.Color(e[2], e[1], e[0]);
            }
        }
    }

    const size_t stride = static_cast<size_t>(width) * bytesPerPixel;
    unsigned char* row = static_cast<unsigned char*>(Zt_Malloc(stride));
    if (row == nullptr)
    {
        bitmap->Unlock(0, 0, 0, 0);
        return false;
    }
    // Pixels that the file does not hold stay black.
    bool more = m_pkFile->Seek(dataStart, 0);
    const bool mapped = ms_kHeader.m_uiImageType == kTypeColorMapped;
    for (unsigned j = 0; j < height; ++j)
    {
        // The cast loses nothing: 65535 pixels of 4 bytes are 262140 bytes.
        const unsigned got = more ? Ruzo_ReadZeroFilled(m_pkFile, row, static_cast<unsigned>(stride)) : 0;
        // One short row ends the reading, and the rows after it are filled with black.
        more = got == stride;
        // A pixel cut off by the end of the file is dropped: 100 bytes of a 24-bit row give 33
        // pixels, and the rest of the row turns black.
        const unsigned complete = got / bytesPerPixel;
        // The descriptor's origin bit is not honoured: rows are always stored bottom-up.
        unsigned char* out = memory + static_cast<size_t>(height - 1 - j) * bitmap->GetPitch();
        const unsigned char* in = row;
        if (bytesPerPixel == 1)
        {
            for (unsigned x = 0; x < complete; ++x)
            {
                const unsigned char v = in[x];
                Ruzo_PixelWriter::Store(out + x * 4,
                                        mapped ? (v < mapLength ? map[v] : black) : writer.Color(v, v, v));
            }
        }
        else
        {
            writer.WriteBgr(out, in, complete, bytesPerPixel);
        }
        for (unsigned x = complete; x < width; ++x)
        {
            Ruzo_PixelWriter::Store(out + x * 4, black);
        }
    }
    Zt_Free(row);
    // This call requires that every pixel of the image was written, which the black fill ensures
    // for short files too.
    Ruzo_UnlockOpaqueImage(bitmap, width, height);
    return true;
}
