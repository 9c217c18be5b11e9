#pragma once

class Ruzo_Decoder;
class Vorb_Bitmap;
class Vorb_Screen;
class Zt_File;

// The bitmaps of one loaded image. With the owner flag set the destructor releases both bitmaps.
struct Ruzo_Bitmap
{
    Ruzo_Bitmap();
    ~Ruzo_Bitmap();

    Vorb_Bitmap* m_pkColor;
    Vorb_Bitmap* m_pkAlpha;
    unsigned char m_ubOwner;

private:
    Ruzo_Bitmap(const Ruzo_Bitmap&) = delete;
    Ruzo_Bitmap& operator=(const Ruzo_Bitmap&) = delete;
};

// Flag bits of the loading entry points; bits 16 to 31 go unchanged to the scaled blits.
enum Ruzo_LoadFlags : unsigned
{
    RUZO_FLAG_DITHER = 0x1u,
    // Asks for a temporary of the destination's size; decoders always write the image at its own
    // size, so the temporary keeps that size and the bit changes nothing.
    RUZO_FLAG_DESTINATION_SIZE = 0x2u,
    RUZO_FLAG_BLIT_MASK = 0xFFFF0000u
};

// The registry of image decoders and the entry points that turn an image file into bitmaps. The
// decoders keep the probed header in records shared by their class, so each entry point holds one
// lock for the whole of its probe, load and release: loads on several threads run one after another.
// A caller driving a decoder got from FindDecoder or CheckDecoder is covered during the probe only.
class Ruzo
{
public:
    enum DecoderType
    {
        DECODER_JPEG = 0,
        DECODER_PNG = 1,
        DECODER_BMP = 2,
        DECODER_TGA = 3,
        DECODER_INHOUSE = 4
    };

    // Registry slots, in probing order.
    enum Slot
    {
        SLOT_JPEG = 0,
        SLOT_PNG = 1,
        SLOT_BMP = 2,
        SLOT_TGA = 3,
        SLOT_RLE = 4,
        SLOT_RAW = 5,
        SLOT_BLU = 6,
        SLOT_COUNT = 7
    };

    static Ruzo_Decoder* apkDecoders[SLOT_COUNT];

    // Creates the decoders unless slot 0 is already set.
    static void Init();
    static void Exit();

    // Rewinds the file before each probe; null when no decoder accepts it.
    static Ruzo_Decoder* FindDecoder(Zt_File* file);
    static Ruzo_Decoder* CheckDecoder(Zt_File* file, unsigned slot);
    // Outputs untouched when no decoder accepts the file.
    static bool GetImageInfo(Zt_File* file, unsigned& width, unsigned& height, unsigned& colorBits,
                             bool& hasAlpha);

    // Attach the in-house images without decoding; the three values are ignored.
    static bool Load_ImgRLE(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned, unsigned,
                            unsigned);
    static bool Load_ImgRAW(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned, unsigned,
                            unsigned);
    static bool Load_ImgBLU(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned, unsigned,
                            unsigned);

    // Fills the record with a colour bitmap of colorType and, when alphaType is 5 (A8) and the image
    // has transparency, an alpha bitmap. Width and height 0 mean the image's own size.
    static bool Load_Img(Zt_File* file, Vorb_Screen* screen, Ruzo_Bitmap* bitmap, unsigned colorType,
                         unsigned alphaType, unsigned width, unsigned height, unsigned flags);
    // One new bitmap of the type holding the image; null on failure.
    static Vorb_Bitmap* Load_Img(Zt_File* file, Vorb_Screen* screen, unsigned type, unsigned width,
                                 unsigned height, unsigned flags);
    // Creates the destination bitmaps and fills them. True with null outputs when the colour bitmap
    // cannot be made: callers judge success by the colour bitmap.
    static bool Load_ImgExt(Zt_File* file, Vorb_Screen* screen, Vorb_Bitmap** color, Vorb_Bitmap** alpha,
                            unsigned colorType, unsigned alphaType, unsigned width, unsigned height,
                            unsigned flags);
    // Decodes into existing bitmaps (both may be null: decode and discard). A null decoder means probe;
    // a decoder passed in is left to the caller to release.
    static bool Load_ImgExt(Zt_File* file, Vorb_Screen* screen, Vorb_Bitmap* color, Vorb_Bitmap* alpha,
                            unsigned flags, Ruzo_Decoder* decoder);

    // Why the last probe or load on this thread refused its file, or "" when none said why.
    static const char* GetRefusal();

    // Ordered 2x2 dither of an ARGB32 bitmap to 5 significant bits per channel; alpha becomes 0.
    static void Dither_Img(Vorb_Bitmap* bitmap, unsigned);
};
