#pragma once

class Vorb_Bitmap;
class Vorb_Screen;
class Zt_File;

// Where an in-house attach takes its bytes from: the file's constant memory in place (a view into a
// resource container, which outlives the bitmaps), or one heap copy of the file from a given byte on.
class Ruzo_InHouseSource
{
public:
    Ruzo_InHouseSource();
    // Frees the copy unless it was handed to a bitmap.
    ~Ruzo_InHouseSource();

    // False when the copy cannot be allocated. The file must hold more than `from` bytes.
    bool Open(Zt_File* file, unsigned from);
    const unsigned char* GetData() const { return m_pubData; }

    // A bitmap over the bytes at offset; the first one made at the start of a copy owns it, the others
    // refer to it.
    // Null when it cannot be made.
    Vorb_Bitmap* CreateBitmap(Vorb_Screen* screen, unsigned type, unsigned width, unsigned height,
                              unsigned long long offset);

    // A bitmap that owns a block of its own, freed here when the bitmap cannot be made.
    static Vorb_Bitmap* CreateOwning(Vorb_Screen* screen, unsigned type, unsigned width, unsigned height,
                                     void* block);

private:
    Ruzo_InHouseSource(const Ruzo_InHouseSource&) = delete;
    Ruzo_InHouseSource& operator=(const Ruzo_InHouseSource&) = delete;

    const unsigned char* m_pubData;
    unsigned char* m_pubCopy;
    bool m_bCopyOwned;
};
