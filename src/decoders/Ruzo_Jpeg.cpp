#include "decoders/Ruzo_Jpeg.h"

#include "decoders/Ruzo_FileBytes.h"
#include "decoders/Ruzo_PixelWriter.h"

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_PixelARGB32_Access.h"
#include "zt/Zt_File.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_Memory.h"

#include <cstdint>
#include <cstring>
#include <jerror.h>

jpeg_decompress_struct Ruzo_Jpeg::ms_kInfo;
RuzoJpeg_ErrorManager Ruzo_Jpeg::ms_kError;

namespace
{
const unsigned kInputBufferSize = 4096;

// The source's state: one JPEG is read at a time.
Zt_File* pFile = nullptr;
unsigned char* pubBuffer = nullptr;
bool bStartOfFile = false;

void RuzoJpeg_InitSource(j_decompress_ptr)
{
    bStartOfFile = true;
}

boolean RuzoJpeg_FillInputBuffer(j_decompress_ptr cinfo)
{
    // A file already in memory is handed over whole, in place: libjpeg takes its fast Huffman path only
    // with a few kilobytes of data ahead, which a 4096-byte buffer holds for a quarter of its bytes.
    const unsigned char* next = pubBuffer;
    size_t count = 0;
    unsigned unread = 0;
    Zt_MemoryFile* memory = Zt_MemoryFile::InPlace(pFile);
    const unsigned char* inPlace = memory != nullptr ? memory->GetUnread(unread) : nullptr;
    if (inPlace != nullptr && unread != 0)
    {
        next = inPlace;
        count = unread;
        memory->Skip(unread);
    }
    else if (pFile != nullptr)
    {
        count = pFile->Read8(pubBuffer, kInputBufferSize);
    }
    if (count == 0)
    {
        if (bStartOfFile)
        {
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        }
        // A file that ends early decodes to its last row: warn and end the image.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        pubBuffer[0] = 0xFF;
        pubBuffer[1] = JPEG_EOI;
        count = 2;
    }
    cinfo->src->next_input_byte = next;
    cinfo->src->bytes_in_buffer = count;
    bStartOfFile = false;
    return TRUE;
}

void RuzoJpeg_SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
    {
        return;
    }
    jpeg_source_mgr* src = cinfo->src;
    while (count > static_cast<long>(src->bytes_in_buffer))
    {
        count -= static_cast<long>(src->bytes_in_buffer);
        RuzoJpeg_FillInputBuffer(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

void RuzoJpeg_TermSource(j_decompress_ptr) {}

void my_error_exit(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    // A file that does not start like a JPEG is another format's to explain.
    if (cinfo->err->msg_code != JERR_NO_SOI)
    {
        Ruzo_Refuse(message);
    }
    longjmp(reinterpret_cast<RuzoJpeg_ErrorManager*>(cinfo->err)->m_kJump, 1);
}
} // namespace

void RuzoJpeg_CountBlocks(const jpeg_decompress_struct& info, unsigned long long& fewest,
                          unsigned long long& all)
{
    fewest = ~0ull;
    all = 0;
    for (int i = 0; i < info.num_components; ++i)
    {
        const jpeg_component_info& rkComponent = info.comp_info[i];
        const unsigned long long ullBlocks =
            static_cast<unsigned long long>(rkComponent.width_in_blocks) * rkComponent.height_in_blocks;
        fewest = ullBlocks < fewest ? ullBlocks : fewest;
        all += ullBlocks;
    }
}

Ruzo_Jpeg::Ruzo_Jpeg()
{
    std::memset(&m_kSource, 0, sizeof(m_kSource));
}

Ruzo_Jpeg::~Ruzo_Jpeg()
{
    Ruzo_Jpeg::Release();
}

void Ruzo_Jpeg::Release()
{
    // Safe on a record never created or already destroyed: it checks its memory manager.
    jpeg_destroy_decompress(&ms_kInfo);
    Zt_Free(pubBuffer);
    pubBuffer = nullptr;
    pFile = nullptr;
}

bool Ruzo_Jpeg::Init(Zt_File* file)
{
    Release();
    m_pkFile = file;
    if (file == nullptr)
    {
        return false;
    }
    // The error exit must be in place before the record exists: creating it can fail too.
    ms_kInfo.err = jpeg_std_error(&ms_kError.m_kManager);
    ms_kError.m_kManager.error_exit = my_error_exit;
    if (setjmp(ms_kError.m_kJump) != 0)
    {
        Release();
        return false;
    }
    jpeg_create_decompress(&ms_kInfo);
    if (!ReadHeader())
    {
        Release();
        return false;
    }
    return true;
}

bool Ruzo_Jpeg::ReadHeader()
{
    pubBuffer = static_cast<unsigned char*>(Zt_Malloc(kInputBufferSize));
    if (pubBuffer == nullptr)
    {
        return false;
    }
    pFile = m_pkFile;
    m_kSource.next_input_byte = nullptr;
    m_kSource.bytes_in_buffer = 0;
    m_kSource.init_source = RuzoJpeg_InitSource;
    m_kSource.fill_input_buffer = RuzoJpeg_FillInputBuffer;
    m_kSource.skip_input_data = RuzoJpeg_SkipInputData;
    m_kSource.resync_to_restart = jpeg_resync_to_restart;
    m_kSource.term_source = RuzoJpeg_TermSource;
    ms_kInfo.src = &m_kSource;
    jpeg_read_header(&ms_kInfo, TRUE);
    const unsigned long long width = ms_kInfo.image_width;
    const unsigned long long height = ms_kInfo.image_height;
    if (!Ruzo_SizeFitsMemory(width, height))
    {
        return Ruzo_Refuse(Ruzo_kRefusedMemorySize);
    }
    // Huffman coding spends at least one bit on every block it codes, and a file codes at least
    // one component: a header claiming more blocks than the file has bits would only have the
    // bitmaps allocated for a grey image. Arithmetic coding has no such floor.
    if (!ms_kInfo.arith_code)
    {
        unsigned long long ullFewestBlocks = 0;
        unsigned long long ullAllBlocks = 0;
        RuzoJpeg_CountBlocks(ms_kInfo, ullFewestBlocks, ullAllBlocks);
        if (ullFewestBlocks > 8ull * m_pkFile->GetFilesize())
        {
            return Ruzo_Refuse(Ruzo_kRefusedFileSize);
        }
    }
    else if (!Ruzo_SizeFitsFile(m_pkFile, width, height, Ruzo_kMaxJpegPixelsPerFileByte, ~0ull))
    {
        return Ruzo_Refuse(Ruzo_kRefusedFileSize);
    }
    return true;
}

unsigned Ruzo_Jpeg::GetWidth()
{
    return ms_kInfo.image_width;
}

unsigned Ruzo_Jpeg::GetHeight()
{
    return ms_kInfo.image_height;
}

unsigned Ruzo_Jpeg::GetColorBits()
{
    return static_cast<unsigned>(ms_kInfo.num_components);
}

Ruzo::DecoderType Ruzo_Jpeg::GetDecoderType()
{
    return Ruzo::DECODER_JPEG;
}

bool Ruzo_Jpeg::Load(Vorb_Bitmap* bitmap)
{
    if (ms_kInfo.mem == nullptr || pubBuffer == nullptr || bitmap == nullptr ||
        bitmap->GetType() != VORB_TYPE_ARGB32 || bitmap->GetWidth() < ms_kInfo.image_width ||
        bitmap->GetHeight() < ms_kInfo.image_height)
    {
        return false;
    }
    unsigned char* memory = static_cast<unsigned char*>(bitmap->Lock());
    if (memory == nullptr)
    {
        bitmap->Unlock(0, 0, 0, 0);
        Release();
        return false;
    }
    if (setjmp(ms_kError.m_kJump) != 0)
    {
        bitmap->Unlock(0, 0, 0, 0);
        Release();
        return false;
    }
    DecodeRows(bitmap, memory);
    Ruzo_UnlockOpaqueImage(bitmap, ms_kInfo.image_width, ms_kInfo.image_height);
    return true;
}

void Ruzo_Jpeg::DecodeRows(Vorb_Bitmap* bitmap, unsigned char* memory)
{
    const unsigned width = ms_kInfo.image_width;
    const unsigned height = ms_kInfo.image_height;
#if defined(JCS_EXTENSIONS) && defined(__BYTE_ORDER__)
    // Where the library can write 32-bit pixels itself, grey and colour rows go straight into the bitmap
    // in its word order, alpha 255: the same values as converting its RGB or grey rows here.
    if (ms_kInfo.out_color_space == JCS_GRAYSCALE || ms_kInfo.out_color_space == JCS_RGB)
    {
        ms_kInfo.out_color_space = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        jpeg_start_decompress(&ms_kInfo);
        for (unsigned i = 0; i < height && ms_kInfo.output_scanline < ms_kInfo.output_height; ++i)
        {
            JSAMPROW out = memory + static_cast<size_t>(i) * bitmap->GetPitch();
            if (jpeg_read_scanlines(&ms_kInfo, &out, 1) != 1)
            {
                for (unsigned x = 0; x < width; ++x)
                {
                    Vorb_PixelARGB32_Access::Store(out + 4 * x, 0xFF000000u);
                }
            }
        }
        jpeg_finish_decompress(&ms_kInfo);
        return;
    }
#endif
    jpeg_start_decompress(&ms_kInfo);
    const unsigned components = static_cast<unsigned>(ms_kInfo.output_components);
    JSAMPARRAY row = (*ms_kInfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&ms_kInfo), JPOOL_IMAGE,
                                                   ms_kInfo.output_width * components, 1);
    for (unsigned i = 0; i < height && ms_kInfo.output_scanline < ms_kInfo.output_height; ++i)
    {
        // The row buffer and the bitmap never overlap; saying so lets the loops below vectorise.
        unsigned char* __restrict out = memory + static_cast<size_t>(i) * bitmap->GetPitch();
        const JSAMPLE* __restrict in = row[0];
        // Only grey and RGB rows are understood; anything else (CMYK, say) becomes opaque black.
        const unsigned kind = jpeg_read_scanlines(&ms_kInfo, row, 1) == 1 ? components : 0;
        if (kind == 1)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                Vorb_PixelARGB32_Access::Store(out + 4 * x, 0xFF000000u | in[x] * 0x010101u);
            }
        }
        else if (kind == 3)
        {
            for (unsigned x = 0; x < width; ++x)
            {
                const JSAMPLE* p = in + 3 * x;
                Vorb_PixelARGB32_Access::Store(out + 4 * x, 0xFF000000u | uint32_t(p[0]) << 16 |
                                                                uint32_t(p[1]) << 8 | p[2]);
            }
        }
        else
        {
            for (unsigned x = 0; x < width; ++x)
            {
                Vorb_PixelARGB32_Access::Store(out + 4 * x, 0xFF000000u);
            }
        }
    }
    jpeg_finish_decompress(&ms_kInfo);
}
