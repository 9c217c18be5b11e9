#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "decoders/Ruzo.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Screen.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/CSndWrap.h"
#include "zt/Zt_String.h"

// What every target shares: wrappers that draw and play nothing, and the input served as a
// file of the resource file handler, so that readers open it by name as they would a real one.
namespace fuzzsupport
{
class NullGfxWrap : public CGfxWrap
{
public:
    unsigned int GetVirtualScreenWidth() override { return 800; }
    unsigned int GetVirtualScreenHeight() override { return 480; }
    unsigned int GetPhysicalScreenWidth() override { return 800; }
    unsigned int GetPhysicalScreenHeight() override { return 480; }
    bool ImageExists(ImageResource_t) const override { return false; }
    void Line(const float&, const float&, const float&, const float&) override {}
    void Rect(const float&, const float&, const float&, const float&) override {}
    void FilledRect(const float&, const float&, const float&, const float&) override {}
    void Ellipse(const float&, const float&, const float&, const float&, const bool&) override {}
    void Arc(const float&, const float&, const float&, const float&, const float&, const float&, const float&,
             const bool&) override
    {
    }
    void Ring(const float&, const float&, const float&, const float&, const float&, const float&,
              const float&, const float&, const bool&) override
    {
    }
    void Polygon(float*, const unsigned int&, const bool&) override {}
    void Refresh(RefreshCall_t) override {}
    bool SetNOFImagesImpl(unsigned int uiCount) override
    {
        m_uiNOFImages = uiCount;
        return true;
    }
    void LoadImgImpl(const Zt_String&, const ImageResource_t&) override {}
    void LoadImgImpl(void*, const unsigned int&, const unsigned int&, const unsigned int&,
                     const ImageResource_t&) override
    {
    }
    void UnloadImg(const ImageResource_t&) override {}
    void RefreshImage(const ImageResource_t&, void*) override {}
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
};

class NullFntWrap : public CFntWrap
{
public:
    void Text(const float&, const float&, const Zt_String*) override {}
    void RequiredSpace(const Zt_String*, float& rfWidth, float& rfHeight) override
    {
        rfWidth = 0.0f;
        rfHeight = 0.0f;
    }
    void LoadFont(const FontResource_t&) override {}
    void UnloadFont(const FontResource_t&) override {}
    bool SetNOFFonts(unsigned int uiCount) override
    {
        m_uiNOFFonts = uiCount;
        return true;
    }
};

// Glyphs 7 pixels wide and lines 12 high, so that texts are laid out, broken and printed.
class MeasuringFntWrap : public NullFntWrap
{
public:
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override
    {
        rfWidth = pkText != nullptr ? 7.0f * static_cast<float>(pkText->GetLength()) : 0.0f;
        rfHeight = 12.0f;
    }
};

class NullSndWrap : public CSndWrap
{
public:
    unsigned char GetVolume() override { return 0; }
    bool PauseSnd(const SoundResource_t&) override { return true; }
    bool PlaySnd(const SoundResource_t&, unsigned int) override { return true; }
    bool ResumeSnd(const SoundResource_t&) override { return true; }
    bool SetVolume(unsigned char) override { return true; }
    bool StopSnd(const SoundResource_t&) override { return true; }
    bool SetNOFSounds(unsigned int uiCount) override
    {
        m_iNOFSounds = static_cast<int>(uiCount);
        return true;
    }
    void LoadSnd(const Zt_String&, const SoundResource_t&, unsigned int) override {}
    void UnloadSnd(const SoundResource_t&) override {}
};

inline CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

inline CGUIResourceFileHandler& Files()
{
    return Registry().GetResourceFileHandler();
}

// Installs the null wrappers once per process; disk and containers are never searched, so
// a name means the memory file and nothing else.
inline void InstallNullWrappers()
{
    static bool bInstalled = false;
    if (bInstalled)
    {
        return;
    }
    bInstalled = true;
    Registry().SetGfxWrap(new NullGfxWrap());
    Registry().SetFntWrap(new NullFntWrap());
    Registry().SetSndWrap(new NullSndWrap());
    Files().m_uiLookupMode = 2;
}

// Makes the font wrapper one that measures, for the targets that lay texts out.
inline void InstallMeasuringFont()
{
    static bool bInstalled = false;
    InstallNullWrappers();
    if (!bInstalled)
    {
        bInstalled = true;
        Registry().DeleteFntWrap();
        Registry().SetFntWrap(new MeasuringFntWrap());
    }
}

// The input as a memory resource of that name while the object lives.
class MemoryResource
{
public:
    MemoryResource(const char* pcName, const uint8_t* pucData, size_t uiSize)
        : m_kName(pcName), m_kBytes(pucData, pucData + uiSize)
    {
        // A resource needs a buffer even when the input is empty.
        m_kBytes.push_back(0);
        Files().AddMemoryResource(m_kName, static_cast<unsigned int>(uiSize), m_kBytes.data());
    }
    ~MemoryResource() { Files().RemoveMemoryResource(m_kName); }

private:
    MemoryResource(const MemoryResource&) = delete;
    MemoryResource& operator=(const MemoryResource&) = delete;

    Zt_String m_kName;
    std::vector<unsigned char> m_kBytes;
};

// The input less its first byte as the memory file of that name, read by read() with the
// reader that the first byte picks: binary when it is odd, XML when it is even.
template <class Read_t>
void ReadInEitherFormat(const char* pcName, const uint8_t* pucData, size_t uiSize, Read_t read)
{
    if (uiSize == 0)
    {
        return;
    }
    InstallNullWrappers();
    MemoryResource kFile(pcName, pucData + 1, uiSize - 1);
    if (pucData[0] % 2 == 1)
    {
        CGUIStreamReaderBinary kReader;
        read();
    }
    else
    {
        CGUIStreamReaderXML kReader;
        read();
    }
}

// Bytes as UTF-8 text.
inline Zt_String TextOf(const uint8_t* pucData, size_t uiSize)
{
    const std::string kBytes(reinterpret_cast<const char*>(pucData), uiSize);
    Zt_String kText;
    kText.FromUTF8(reinterpret_cast<const unsigned char*>(kBytes.c_str()));
    return kText;
}
// The library, a small ARGB32 screen and the decoder registry, made once for the image targets.
inline Vorb_Screen* ImageScreen()
{
    static Vorb_Screen* s_pkScreen = nullptr;
    if (s_pkScreen == nullptr)
    {
        Vorb* pkLibrary = Vorb::Init();
        s_pkScreen = pkLibrary->CreateScreen(0u, VORB_TYPE_ARGB32, 4u, 4u, 1u, 0u);
        Ruzo::Init();
    }
    return s_pkScreen;
}

} // namespace fuzzsupport
