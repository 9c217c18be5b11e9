/*
 * Recognises uncompressed BMP files and decodes them row by row into a locked bitmap as opaque
 * pixels. Init checks the file and stores its header in a record shared by the class; the size
 * queries and Load read that record, so they are valid only after a successful Init and before the
 * next one. Load also goes back to the file given to Init, which must stay open until then.
 * Damaged or short pixel data does not fail the load but shows as black.
 */
#include "decoders/Ruzo_Bmp.h"

#include "decoders/Ruzo_FileBytes.h"
#include "decoders/Ruzo_PixelWriter.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_MemoryFile.h"

#include <climits>
#include <cstddef>

Ruzo_Bmp::Header Ruzo_Bmp::ms_kHeader = {0, 0, 0, 0, 0, 0, 0};

namespace
{
const unsigned kFileHeaderSize = 14;
const unsigned kInfoHeaderSize = 40;
const unsigned kPaletteEntries = 256;
} // namespace

bool Ruzo_Bmp::Init(Zt_File* file)
{
    m_pkFile = file;
    // Clears the previous file's values, so a failed read does not leave them behind for the
    // queries.
    ms_kHeader = Header();
    unsigned char bytes[kFileHeaderSize + kInfoHeaderSize];
    unsigned got = 0;
    if (!Ruzo_ReadStart(file, bytes, sizeof(bytes), got))
    {
        return false;
    }
    ms_kHeader.m_uiDataOffset = Ruzo_Le32(bytes + 10);
    ms_kHeader.m_uiHeaderSize = Ruzo_Le32(bytes + 14);
    ms_kHeader.m_uiWidth = Ruzo_Le32(bytes + 18);
    ms_kHeader.m_iHeight = static_cast<int>(Ruzo_Le32(bytes + 22));
    ms_kHeader.m_uiPlanes = Ruzo_Le16(bytes + 26);
    ms_kHeader.m_uiBitsPerPixel = Ruzo_Le16(bytes + 28);
    ms_kHeader.m_uiCompression = Ruzo_Le32(bytes + 30);

    const unsigned bits = ms_kHeader.m_uiBitsPerPixel;
    // A file without the BM mark is simply another format, so no reason is recorded and the next
    // decoder may try. The later checks do record one, because from here on the file claims to be
    // a BMP.
    if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M')
    {
        return false;
    }
    if (got < kFileHeaderSize)
    {
        return Ruzo_Refuse("the file ends inside its header");
    }
    if (ms_kHeader.m_uiCompression != 0)
    {
        return Ruzo_Refuse("it is a compressed BMP image; only uncompressed BMP images are read");
    }
    // These depths give 1 to 4 whole bytes per pixel. A depth below 8 would make bytesPerPixel 0
    // in Load, which divides by it.
    if (ms_kHeader.m_uiPlanes != 1 || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    {
        return Ruzo_Refuse("it is a BMP image whose pixels are not of 8, 16, 24 or 32 bits in one plane");
    }
    // INT_MIN has no absolute value.
    if (ms_kHeader.m_iHeight == INT_MIN)
    {
        return Ruzo_Refuse(Ruzo_kRefusedMemorySize);
    }
    const unsigned long long width = GetWidth();
    const unsigned long long height = GetHeight();
    if (!Ruzo_SizeFitsMemory(width, height))
    {
        return Ruzo_Refuse(Ruzo_kRefusedMemorySize);
    }
    // Ruzo_Refuse returns false, so the right side both records the reason and makes the probe
    // fail.
    return Ruzo_SizeFitsFile(file, width, height) || Ruzo_Refuse(Ruzo_kRefusedFileSize);
}

unsigned Ruzo_Bmp::GetWidth()
{
    return ms_kHeader.m_uiWidth;
}

unsigned Ruzo_Bmp::GetHeight()
{
    const int height = ms_kHeader.m_iHeight;
    // Negating as unsigned avoids signed overflow: -480 is 0xFFFFFE20, and 0 minus that wraps to
    // 480.
    return height < 0 ? 0u - static_cast<unsigned>(height) : static_cast<unsigned>(height);
}

unsigned Ruzo_Bmp::GetColorBits()
{
    return ms_kHeader.m_uiBitsPerPixel;
}

Ruzo::DecoderType Ruzo_Bmp::GetDecoderType()
{
    return Ruzo::DECODER_BMP;
}

bool Ruzo_Bmp::Load(Vorb_Bitmap* bitmap)
{
    unsigned char* memory = Ruzo_LockForLoad(bitmap, m_pkFile);
    if (memory == nullptr)
    {
        return false;
    }
    const Ruzo_PixelWriter writer(bitmap);
    const unsigned width = GetWidth();
    const unsigned height = GetHeight();
    const unsigned bytesPerPixel = ms_kHeader.m_uiBitsPerPixel / 8;
    // Rows are padded to 4 bytes.
    const size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) & ~static_cast<size_t>(3);

    uint32_t* palette = nullptr;
    // Holds one padded row: 5 pixels of 3 bytes are 15 bytes, rounded up to a stride of 16.
    unsigned char* row = static_cast<unsigned char*>(Zt_Malloc(stride));
    if (bytesPerPixel == 1)
    {
        // The palette is converted to the writer's pixel values once, so each 8-bit pixel costs
        // one lookup. It has 256 entries whatever the file uses, which keeps any index byte within
        // the table.
        palette = static_cast<uint32_t*>(Zt_Malloc(kPaletteEntries * sizeof(uint32_t)));
        unsigned char entries[kPaletteEntries * 4] = {};
        if (palette != nullptr && m_pkFile->Seek(kFileHeaderSize + ms_kHeader.m_uiHeaderSize, 0))
        {
            Ruzo_ReadZeroFilled(m_pkFile, entries, sizeof(entries));
        }
        for (unsigned i = 0; palette != nullptr && i < kPaletteEntries; ++i)
        {
            // Entries are stored blue, green, red and an unused byte, hence the reversed indices.
            // Entries that could not be read are zero and come out black.
            palette[i] = writer.Color(entries[i * 4 + 2], entries[i * 4 + 1], entries[i * 4]);
        }
    }
    if (row == nullptr || (bytesPerPixel == 1 && palette == nullptr))
    {
        Zt_Free(row);
        Zt_Free(palette);
        bitmap->Unlock(0, 0, 0, 0);
        return false;
    }

    // A file that ends early, or whose data offset lies beyond it, leaves the missing pixels black.
    bool more = m_pkFile->Seek(ms_kHeader.m_uiDataOffset, 0);
    const uint32_t black = writer.Color(0, 0, 0);
    // Whole rows of a file already in memory are read in place, without a copy.
    Zt_MemoryFile* inPlace = Zt_MemoryFile::InPlace(m_pkFile);
    // j counts rows in file order; the row they land on is worked out below.
    for (unsigned j = 0; j < height; ++j)
    {
        const unsigned char* in = row;
        unsigned unread = 0;
        const unsigned char* bytes = more && inPlace != nullptr ? inPlace->GetUnread(unread) : nullptr;
        unsigned got = 0;
        // A remainder shorter than a full row takes the copying path, so the loops below never
        // read past the end of the file's memory.
        if (bytes != nullptr && unread >= stride)
        {
            in = bytes;
            got = static_cast<unsigned>(stride);
            inPlace->Skip(got);
        }
        else if (more)
        {
            got = Ruzo_ReadZeroFilled(m_pkFile, row, static_cast<unsigned>(stride));
        }
        // After the first short row nothing more is read; got stays 0 and the remaining rows turn
        // black.
        more = got == stride;
        // Counts whole pixels only: 10 bytes of a 24-bit row give 3. The limit to width keeps
        // padding from being taken for pixels: a row of one 8-bit pixel has a stride of 4.
        const unsigned complete = got / bytesPerPixel < width ? got / bytesPerPixel : width;
        // A positive height means the bottom row is stored first: with 4 rows, file row 0 goes to
        // y 3. A negative height stores them top down.
        const unsigned y = ms_kHeader.m_iHeight > 0 ? height - 1 - j : j;
        unsigned char* out = memory + static_cast<size_t>(y) * bitmap->GetPitch();
        switch (bytesPerPixel)
        {
        case 1:
            for (unsigned x = 0; x < complete; ++x)
            {
                Ruzo_PixelWriter::Store(out + x * 4, palette[in[x]]);
            }
            break;
        case 2:
            for (unsigned x = 0; x < complete; ++x, in += 2)
            {
                const unsigned v = Ruzo_Le16(in);
                Ruzo_PixelWriter::Store(out + x * 4, writer.Color555(v));
            }
            break;
        // Handles 3 and 4 bytes per pixel; the byte count passed on tells the writer which.
        default:
            writer.WriteBgr(out, in, complete, bytesPerPixel);
            break;
        }
        // Fills what the file did not supply, so no pixel keeps the bitmap's earlier content and
        // the opaque unlock below holds true.
        for (unsigned x = complete; x < width; ++x)
        {
            Ruzo_PixelWriter::Store(out + x * 4, black);
        }
    }
    Zt_Free(row);
    Zt_Free(palette);
    // Every pixel written, an opaque colour of the ARGB32 writer.
    Ruzo_UnlockOpaqueImage(bitmap, width, height);
    return true;
}
