#pragma once

#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/CSndWrap.h"
#include "zt/Zt_String.h"

// Wrappers that draw and play nothing, for the fuzz targets, the benchmarks and a font of the SDL2 tests:
// the objects' own work runs, nothing reaches a screen, a font or a speaker.

// A graphics wrapper of a given screen size; image calls succeed and keep nothing.
class NullGfxWrap : public CGfxWrap
{
public:
    NullGfxWrap(unsigned int uiWidth = 800, unsigned int uiHeight = 480)
        : m_uiWidth(uiWidth), m_uiHeight(uiHeight)
    {
    }

    // Virtual and physical size are the same, so the ratio between them is 1 on both axes.
    unsigned int GetVirtualScreenWidth() override { return m_uiWidth; }
    unsigned int GetVirtualScreenHeight() override { return m_uiHeight; }
    unsigned int GetPhysicalScreenWidth() override { return m_uiWidth; }
    unsigned int GetPhysicalScreenHeight() override { return m_uiHeight; }
    // Stays false even after a load, since LoadImgImpl keeps no trace of the image.
    bool ImageExists(ImageResource_t) const override { return false; }
    void LineImpl(const float&, const float&, const float&, const float&) override {}
    void RectImpl(const float&, const float&, const float&, const float&) override {}
    void FilledRectImpl(const float&, const float&, const float&, const float&) override {}
    void EllipseImpl(const float&, const float&, const float&, const float&, const bool&) override {}
    void ArcImpl(const float&, const float&, const float&, const float&, const float&, const float&,
                 const float&, const bool&) override
    {
    }
    void RingImpl(const float&, const float&, const float&, const float&, const float&, const float&,
                  const float&, const float&, const bool&) override
    {
    }
    // The coordinates are neither read nor changed.
    void PolygonImpl(float*, const unsigned int&, const bool&) override {}
    void Refresh(RefreshCall_t) override {}
    // Takes over any count, a smaller one or zero included, and allocates nothing for it.
    bool SetNOFImagesImpl(unsigned int uiCount) override
    {
        m_uiNOFImages = uiCount;
        return true;
    }
    void LoadImgImpl(const Zt_String&, const ImageResource_t&) override {}
    // The pixel pointer is neither read, kept nor freed, so the buffer stays the caller's
    // business.
    void LoadImgImpl(void*, const unsigned int&, const unsigned int&, const unsigned int&,
                     const ImageResource_t&) override
    {
    }
    void UnloadImg(const ImageResource_t&) override {}
    void RefreshImage(const ImageResource_t&, void*) override {}
    // Size, width and height are 0 for every ID, loaded or not; code that divides by an image
    // dimension has to cope with that.
    unsigned int GetImageSize(const ImageResource_t&) const override { return 0; }
    unsigned int GetImgWidthImpl(const ImageResource_t&) const override { return 0; }
    unsigned int GetImgHeightImpl(const ImageResource_t&) const override { return 0; }
    void BlitImgExtImpl(const ImageResource_t&, const unsigned int&, const unsigned int&, const unsigned int&,
                        const unsigned int&, const float&, const float&, const float&, const float&,
                        const unsigned char&, const float&, const float&, const float&) override
    {
    }
    void BlitImgExtImpl(const CGUIImageData&, const float&, const float&) override {}
    void SetForegroundColorImpl(const unsigned char&, const unsigned char&, const unsigned char&,
                                const unsigned char&) override
    {
    }

private:
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
};

// A font wrapper whose characters are all one size (0 by 0 unless given): layouts get widths without a
// font.
class NullFntWrap : public CFntWrap
{
public:
    // With the defaults every text measures 0 by 0; a test of wrapping or alignment needs a
    // character width above zero.
    NullFntWrap(float fCharWidth = 0.0f, float fHeight = 0.0f) : m_fCharWidth(fCharWidth), m_fHeight(fHeight)
    {
    }

    void Text(const float&, const float&, const Zt_String*) override {}
    // The width grows with the length alone, whatever the characters or the current font: at 8 per
    // character, five characters give 40. A null text counts as length 0 but still gets the full
    // height, as does an empty one.
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override
    {
        rfWidth = m_fCharWidth * static_cast<float>(pkText != nullptr ? pkText->GetLength() : 0);
        rfHeight = m_fHeight;
    }
    void LoadFont(const FontResource_t&) override {}
    void UnloadFont(const FontResource_t&) override {}
    // Only the count is kept; LoadFont does nothing, so measuring works the same before and after
    // fonts are loaded.
    bool SetNOFFonts(unsigned int uiCount) override
    {
        m_uiNOFFonts = uiCount;
        return true;
    }

private:
    float m_fCharWidth;
    float m_fHeight;
};

// A sound wrapper that accepts every call and plays nothing.
class NullSndWrap : public CSndWrap
{
public:
    // Does not follow SetVolume: after SetVolume(50) has returned true, this still answers 0.
    unsigned char GetVolume() override { return 0; }
    // Pausing, resuming or stopping succeeds even for a sound that was never loaded or played, as
    // no playing state is tracked.
    bool PauseSnd(const SoundResource_t&) override { return true; }
    bool PlaySnd(const SoundResource_t&, unsigned int) override { return true; }
    bool ResumeSnd(const SoundResource_t&) override { return true; }
    bool SetVolume(unsigned char) override { return true; }
    bool StopSnd(const SoundResource_t&) override { return true; }
    bool SetNOFSounds(unsigned int uiCount) override
    {
        // The sound count is held as an int, unlike the image and font counts above, hence the
        // cast.
        m_iNOFSounds = static_cast<int>(uiCount);
        return true;
    }
    void LoadSnd(const Zt_String&, const SoundResource_t&, unsigned int) override {}
    void UnloadSnd(const SoundResource_t&) override {}
};
