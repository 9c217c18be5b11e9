#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "../support/NullWrappers.h"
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
using ::NullFntWrap;
using ::NullGfxWrap;
using ::NullSndWrap;

// Glyphs 7 pixels wide and lines 12 high, so that texts are laid out, broken and printed.
class MeasuringFntWrap : public NullFntWrap
{
public:
    MeasuringFntWrap() : NullFntWrap(7.0f, 12.0f) {}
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
    Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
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
