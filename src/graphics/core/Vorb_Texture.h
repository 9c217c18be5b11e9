#pragma once

class Vorb_Bitmap;
class Vorb_Screen;

// Level bitmaps of one type with power-of-two sizes, for textured polygon fills.
class Vorb_Texture
{
public:
    static const unsigned ms_uiMaxLevels = 11;

    // levels extra levels below the first; IsSetUp tells whether the texture could be made.
    Vorb_Texture(Vorb_Screen* screen, unsigned type, unsigned width, unsigned height, unsigned levels);

    // The level bitmap, locked; null while another level is locked or for a level out of range.
    virtual Vorb_Bitmap* Lock(unsigned level, bool noMip);
    virtual void Unlock(unsigned a, unsigned b, unsigned c, unsigned d);
    // Null for a level out of range.
    virtual Vorb_Bitmap* GetBitmap(unsigned level);
    virtual void CreateMipMaps(unsigned level);
    virtual ~Vorb_Texture();

    void SetCliprect(unsigned x1, unsigned y1, unsigned x2, unsigned y2);
    void SetAspect(float aspect);

    bool IsSetUp() const { return m_bSetUp; }
    bool IsLocked() const { return m_bLocked; }
    unsigned GetLevelCount() const { return m_uiLevelCount; }
    unsigned GetLog2Width() const { return m_uiLog2Width; }
    unsigned GetLog2Height() const { return m_uiLog2Height; }
    unsigned GetWrapMaskX() const { return m_uiWrapMaskX; }
    unsigned GetWrapMaskY() const { return m_uiWrapMaskY; }
    Vorb_Screen* GetScreen() const { return m_pkScreen; }

private:
    Vorb_Texture(const Vorb_Texture&) = delete;
    Vorb_Texture& operator=(const Vorb_Texture&) = delete;

    bool m_bLocked;
    unsigned m_uiLockedLevel;
    bool m_bNoMip;
    bool m_bSetUp;
    unsigned m_uiLog2Width;
    unsigned m_uiLog2Height;
    unsigned m_uiWrapMaskX;
    unsigned m_uiWrapMaskY;
    Vorb_Screen* m_pkScreen;
    Vorb_Bitmap* m_apkLevels[ms_uiMaxLevels];
    unsigned m_uiLevelCount;
};
