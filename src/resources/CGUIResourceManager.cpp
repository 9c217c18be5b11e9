#include "resources/CGUIResourceManager.h"

#include <memory>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "resources/CGUIBackgroundImageLoader.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIImageCache.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/CSndWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include "zt/Zt_PlatformFile.h"

namespace
{
// Dynamic registration grows a table by this many entries at a time.
const unsigned int cuiDynamicGrowth = 10;
// A list file may name at most this many user entries; anything larger is a broken
// file, not a table to allocate.
const long long cllMaxUserEntries = 65535;

CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

CGfxWrap& Gfx()
{
    return Registry().GetGfxWrap();
}

CSndWrap& Snd()
{
    return Registry().GetSndWrap();
}

CGUIGeneralResourceManager& GeneralResources()
{
    return Registry().GetGeneralResourceManager();
}

void LogError(const Zt_String& kMessage)
{
    Registry().GetTrace().Log(Zt_String("ERROR: "), kMessage);
}

Zt_String IDText(int iID)
{
    return Zt_String(iID);
}

// Unsigned on purpose: an ID below the lowest built-in one wraps to a huge index.
unsigned int IndexOf(int iID, unsigned int uiNOF)
{
    return static_cast<unsigned int>(iID) + (uiNOF - 1);
}

int IDOf(unsigned int uiIndex, unsigned int uiNOF)
{
    return static_cast<int>(uiIndex - (uiNOF - 1));
}

unsigned int Smaller(unsigned int uiA, unsigned int uiB)
{
    return uiA < uiB ? uiA : uiB;
}

void DeletePath(Zt_String*& rpkPath)
{
    delete rpkPath;
    rpkPath = nullptr;
}

bool HasPath(const Zt_String* pkPath)
{
    return pkPath != nullptr && !pkPath->IsEmpty();
}

Zt_String PathOf(const Zt_String* pkPath)
{
    return pkPath != nullptr ? *pkPath : Zt_String();
}

// Grows a table keeping its entries; new entries are zero: no path, no requests.
template <class T> void GrowTable(Zt_TArray<T>& rkTable, unsigned int uiCount)
{
    if (uiCount > rkTable.GetQuantity() && !rkTable.SetQuantity(uiCount, true))
    {
        throw CGUIException();
    }
}

template <class T>
T* FindQueryEntry(Zt_TArray<T>& rkTable, int iID, unsigned int uiNOF, const char* pcOperation,
                  const char* pcKind)
{
    const unsigned int uiIndex = IndexOf(iID, uiNOF);
    if (uiIndex < rkTable.GetQuantity())
    {
        return &rkTable[uiIndex];
    }
    LogError(Zt_String("CGUIResourceManager::") + pcOperation + ": " + pcKind + " ID " + IDText(iID) +
             " is out of range.\n");
    return nullptr;
}

// Services report their own failures before they throw; a release must never throw
// out of a control's destructor, so the manager stops such exceptions here.
template <class F> void CallService(F kCall)
{
    try
    {
        kCall();
    }
    catch (const CGUIException&)
    {
    }
}

struct ListFormat_t
{
    const char* pcReadOperation;
    const char* pcWriteOperation;
    const char* pcPrefix;
    const char* pcListTag;
    const char* pcListEndTag;
    const char* pcFirstIDTag;
    const char* pcCountTag;
    const char* pcRecordTag;
    const char* pcRecordEndTag;
    const char* pcCommentWord;
    const char* pcNotFoundEnd;
    const char* pcStreamingText;
    const char* pcReadError;
    const char* pcWrittenWhat;
    unsigned int uiNOF;
};

// Indexed by CGUIResourceManager::ListKind_t. The message quirks (a missing full
// stop, a trailing blank) are what existing logs and tools expect.
const ListFormat_t gakListFormats[] = {
    {"RegisterImageResourcesFromFile", "WriteImageResourcesToFile", "images_", "Images", "/Images",
     "IDofFirstImage", "ImageCount", "Image", "/Image", "ImageID ", "'.\n", "Caught a streaming exception.",
     "Error while reading images from file.\n", "image resources file", cuiNOFImageResources},
    {"RegisterFontResourcesFromFile", "WriteFontResourcesToFile", "fonts_", "Fonts", "/Fonts",
     "IDofFirstFont", "FontCount", "Font", "/Font", "FontID ", "'\n", "Caught a streaming exception.",
     "Could not read font resources.\n", "font resources file", cuiNOFFontResources},
    {"RegisterSoundResourcesFromFile", "WriteSoundResourcesToFile", "sounds_", "Sounds", "/Sounds",
     "IDofFirstSound", "SoundCount", "Sound", "/Sound", "SoundID ", "'.\n", "Caught a streaming exception.",
     "Could not read sound resources.\n", "sound resources file", cuiNOFSoundResources},
    {"RegisterGeneralResourcesFromFile", "WriteGeneralResourcesToFile", "other_resources_",
     "GeneralResources", "/GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", "/Resource",
     "ResourceID ", "'.\n", "Caught a streaming exception. ", "Could not read general resources.\n",
     "general resources file", cuiNOFGeneralResources},
    {"RegisterColorResourcesFromFile", "WriteColorResourcesToFile", nullptr, "Colors", "/Colors",
     "IDofFirstColor", "ColorCount", "Color", "/Color", "ColorID ", "'.\n", "Caught a streaming exception.",
     "Could not read color resources.\n", "color resources file", cuiNOFColorResources},
};
} // namespace

CGUIResourceManager::CGUIResourceManager()
    : m_pkBackgroundImageLoader(nullptr), m_bKeepDynamicImages(false), m_bOverwriteDynamicImages(false),
      m_bDynamicImagesMustExist(false), m_bKeepDynamicSounds(false), m_bOverwriteDynamicSounds(false),
      m_bDynamicSoundsMustExist(false), m_bKeepDynamicFonts(false), m_bOverwriteDynamicFonts(false),
      m_bDynamicFontsMustExist(false), m_bKeepDynamicGeneralResources(false),
      m_bOverwriteDynamicGeneralResources(false), m_bDynamicGeneralResourcesMustExist(false),
      m_bPredictResourceFileExtension(false), m_bAddResourceFilePrefix(false)
{
    Init();
}

CGUIResourceManager::~CGUIResourceManager()
{
    DeInit();
}

void CGUIResourceManager::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasResourceManager())
    {
        rkRegistry.SetResourceManager(new CGUIResourceManager());
    }
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}

void CGUIResourceManager::Init()
{
    delete m_pkBackgroundImageLoader;
    m_pkBackgroundImageLoader = nullptr;
    m_kImagesFilename.Empty();
    m_kFontsFilename.Empty();
    m_kSoundsFilename.Empty();
    m_kGeneralResourcesFilename.Empty();
    m_bKeepDynamicImages = m_bOverwriteDynamicImages = m_bDynamicImagesMustExist = false;
    m_bKeepDynamicSounds = m_bOverwriteDynamicSounds = m_bDynamicSoundsMustExist = false;
    m_bKeepDynamicFonts = m_bOverwriteDynamicFonts = m_bDynamicFontsMustExist = false;
    m_bKeepDynamicGeneralResources = m_bOverwriteDynamicGeneralResources = false;
    m_bDynamicGeneralResourcesMustExist = false;
    m_bPredictResourceFileExtension = false;
    m_bAddResourceFilePrefix = false;

    // Entries of an earlier life own their paths.
    for (unsigned int i = 0; i < m_kImageEntries.GetQuantity(); ++i)
    {
        DeletePath(m_kImageEntries[i].m_pkPath);
    }
    for (unsigned int i = 0; i < m_kFontEntries.GetQuantity(); ++i)
    {
        DeletePath(m_kFontEntries[i].m_pkPath);
    }
    for (unsigned int i = 0; i < m_kSoundEntries.GetQuantity(); ++i)
    {
        DeletePath(m_kSoundEntries[i].m_pkPath);
    }
    for (unsigned int i = 0; i < m_kGeneralResourceEntries.GetQuantity(); ++i)
    {
        DeletePath(m_kGeneralResourceEntries[i].m_pkPath);
    }
    m_kImageEntries.SetQuantity(0, false);
    m_kFontEntries.SetQuantity(0, false);
    m_kSoundEntries.SetQuantity(0, false);
    m_kGeneralResourceEntries.SetQuantity(0, false);
    m_kColorEntries.SetQuantity(0, false);

    if (!m_kImageEntries.SetQuantity(cuiNOFImageResources, false) ||
        !m_kFontEntries.SetQuantity(cuiNOFFontResources, false) ||
        !m_kSoundEntries.SetQuantity(cuiNOFSoundResources, false) ||
        !m_kGeneralResourceEntries.SetQuantity(cuiNOFGeneralResources, false) ||
        !m_kColorEntries.SetQuantity(cuiNOFColorResources, false))
    {
        LogError("CGUIResourceManager: Could not initialize image, sound, font and general resource entry "
                 "buffers.\n");
        throw CGUIException();
    }
    for (unsigned int i = 0; i < m_kFontEntries.GetQuantity(); ++i)
    {
        m_kFontEntries[i].m_bPermanent = true;
    }
}

void CGUIResourceManager::DeInit()
{
    delete m_pkBackgroundImageLoader;
    m_pkBackgroundImageLoader = nullptr;

    // Without a wrapper nothing can be loaded in it, and asking the registry for a
    // missing wrapper ends the program.
    CGUIComponentManager& rkRegistry = Registry();
    for (unsigned int i = 0; i < m_kImageEntries.GetQuantity(); ++i)
    {
        ImageEntry_t& rkEntry = m_kImageEntries[i];
        if ((rkEntry.m_bPermanent || rkEntry.m_iRequestCount > 0) && rkRegistry.HasGfxWrap())
        {
            rkRegistry.GetGfxWrap().UnloadImg(ImageResource_t(IDOf(i, cuiNOFImageResources)));
        }
        DeletePath(rkEntry.m_pkPath);
    }
    for (unsigned int i = 0; i < m_kFontEntries.GetQuantity(); ++i)
    {
        FontEntry_t& rkEntry = m_kFontEntries[i];
        if ((rkEntry.m_bPermanent || rkEntry.m_iRequestCount > 0) && rkRegistry.HasGfxWrap() &&
            rkRegistry.HasFntWrap())
        {
            rkRegistry.GetGfxWrap().UnloadFont(FontResource_t(IDOf(i, cuiNOFFontResources)));
        }
        DeletePath(rkEntry.m_pkPath);
    }
    for (unsigned int i = 0; i < m_kSoundEntries.GetQuantity(); ++i)
    {
        SoundEntry_t& rkEntry = m_kSoundEntries[i];
        if ((rkEntry.m_bPermanent || rkEntry.m_iRequestCount > 0) && rkRegistry.HasSndWrap())
        {
            rkRegistry.GetSndWrap().UnloadSnd(SoundResource_t(IDOf(i, cuiNOFSoundResources)));
        }
        DeletePath(rkEntry.m_pkPath);
    }
    for (unsigned int i = 0; i < m_kGeneralResourceEntries.GetQuantity(); ++i)
    {
        GeneralResourceEntry_t& rkEntry = m_kGeneralResourceEntries[i];
        if ((rkEntry.m_bPermanent || rkEntry.m_iRequestCount > 0) && rkRegistry.HasGeneralResourceManager())
        {
            const GeneralResource_t eID = GeneralResource_t(IDOf(i, cuiNOFGeneralResources));
            CallService([&] { rkRegistry.GetGeneralResourceManager().UnloadResource(eID); });
        }
        DeletePath(rkEntry.m_pkPath);
    }
    CGUIGeneralResourceManager::DeleteInstance();

    m_kImageEntries.SetQuantity(0, false);
    m_kFontEntries.SetQuantity(0, false);
    m_kSoundEntries.SetQuantity(0, false);
    m_kGeneralResourceEntries.SetQuantity(0, false);
    m_kColorEntries.SetQuantity(0, false);
}

// ---------------------------------------------------------------------------------
// Registration under a given ID

void CGUIResourceManager::RegisterImageResource(const Zt_String& kPath, ImageResource_t eID, bool bPermanent)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFImageResources);
    if (uiIndex >= Gfx().GetNOFImages() || uiIndex >= m_kImageEntries.GetQuantity())
    {
        return;
    }
    // The given path may be the entry's own.
    const Zt_String kNewPath(kPath);
    ImageEntry_t& rkEntry = m_kImageEntries[uiIndex];
    DeletePath(rkEntry.m_pkPath);
    rkEntry.m_pkPath = new Zt_String(kNewPath);
    rkEntry.m_bPermanent = bPermanent;

    CGUIImageCache* pkCache = CGUIImageCache::ms_pInstance;
    if (pkCache != nullptr)
    {
        CallService([&] { pkCache->UnloadSpecificImage(eID); });
    }
    else
    {
        Gfx().UnloadImg(eID);
    }
    if (kNewPath.IsEmpty())
    {
        return;
    }
    // Holders of the ID see the new file at once.
    if (m_kImageEntries[uiIndex].m_iRequestCount > 0)
    {
        if (pkCache != nullptr)
        {
            CallService([&] { pkCache->PreloadImg(kNewPath, eID); });
        }
        else
        {
            Gfx().LoadImg(kNewPath, eID);
        }
    }
}

void CGUIResourceManager::RegisterImageResource(void* pPixels, const unsigned int& uiWidth,
                                                const unsigned int& uiHeight, const unsigned int& uiImageType,
                                                ImageResource_t eID, bool bPermanent)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFImageResources);
    if (uiIndex >= Gfx().GetNOFImages() || uiIndex >= m_kImageEntries.GetQuantity())
    {
        return;
    }
    ImageEntry_t& rkEntry = m_kImageEntries[uiIndex];
    DeletePath(rkEntry.m_pkPath);
    rkEntry.m_pkPath = new Zt_String("MEMORY");
    rkEntry.m_bPermanent = bPermanent;

    CGUIImageCache* pkCache = CGUIImageCache::ms_pInstance;
    if (pkCache != nullptr)
    {
        CallService([&] { pkCache->UnloadSpecificImage(eID); });
    }
    else
    {
        Gfx().UnloadImg(eID);
    }
    Gfx().LoadImg(pPixels, uiWidth, uiHeight, uiImageType, eID);
}

void CGUIResourceManager::RegisterFontResource(const Zt_String& kPath, FontResource_t eID,
                                               unsigned int uiSize, const CFntWrap::GUIFont_t& eStyle,
                                               bool bPermanent)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFFontResources);
    if (uiIndex >= Gfx().GetNOFFonts() || uiIndex >= m_kFontEntries.GetQuantity())
    {
        return;
    }
    const Zt_String kNewPath(kPath);
    const CFntWrap::GUIFont_t eNewStyle = eStyle;
    if (m_kFontEntries[uiIndex].m_pkPath != nullptr)
    {
        Gfx().UnloadFont(eID);
        DeletePath(m_kFontEntries[uiIndex].m_pkPath);
    }
    FontEntry_t& rkEntry = m_kFontEntries[uiIndex];
    rkEntry.m_pkPath = new Zt_String(kNewPath);
    rkEntry.m_uiSize = uiSize;
    rkEntry.m_eStyle = eNewStyle;
    rkEntry.m_bPermanent = bPermanent;
    if (rkEntry.m_iRequestCount > 0)
    {
        Gfx().LoadFont(eID);
    }
}

void CGUIResourceManager::RegisterSoundResource(const Zt_String& kPath, SoundResource_t eID, bool bPermanent)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFSoundResources);
    if (uiIndex >= Snd().GetNOFSounds() || uiIndex >= m_kSoundEntries.GetQuantity())
    {
        return;
    }
    const Zt_String kNewPath(kPath);
    SoundEntry_t& rkEntry = m_kSoundEntries[uiIndex];
    DeletePath(rkEntry.m_pkPath);
    rkEntry.m_pkPath = new Zt_String(kNewPath);
    rkEntry.m_bPermanent = bPermanent;
    Snd().UnloadSnd(eID);
    if (m_kSoundEntries[uiIndex].m_iRequestCount > 0)
    {
        Snd().LoadSnd(kNewPath, eID, 0);
    }
}

void CGUIResourceManager::RegisterGeneralResource(const Zt_String& kPath, GeneralResource_t eID,
                                                  bool bPermanent)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFGeneralResources);
    if (uiIndex >= GeneralResources().GetNOFResources() || uiIndex >= m_kGeneralResourceEntries.GetQuantity())
    {
        return;
    }
    const Zt_String kNewPath(kPath);
    GeneralResourceEntry_t& rkEntry = m_kGeneralResourceEntries[uiIndex];
    DeletePath(rkEntry.m_pkPath);
    rkEntry.m_pkPath = new Zt_String(kNewPath);
    rkEntry.m_bPermanent = bPermanent;
    CallService([&] { GeneralResources().UnloadResource(eID); });
    if (m_kGeneralResourceEntries[uiIndex].m_iRequestCount > 0)
    {
        CallService([&] { GeneralResources().LoadResource(kNewPath, eID); });
    }
}

void CGUIResourceManager::RegisterColorResource(const unsigned int& uiValue, ColorResource_t eID)
{
    SetGlobalColor(eID, uiValue);
}

void CGUIResourceManager::SetGlobalColor(const ColorResource_t& eID, unsigned int uiValue)
{
    if (eID > 0 && static_cast<unsigned int>(eID) < m_kColorEntries.GetQuantity())
    {
        m_kColorEntries[static_cast<unsigned int>(eID)] = uiValue;
    }
}

// ---------------------------------------------------------------------------------
// Dynamic registration

bool CGUIResourceManager::IsFileAvailable(const Zt_String& kPath) const
{
    CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
    Zt_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT);
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bAvailable = pkFile->GetLastError() == 0;
    rkFiles.Close(pkFile);
    return bAvailable;
}

bool CGUIResourceManager::GrowImageTables(unsigned int& ruiFirstNewIndex)
{
    CGfxWrap& rkGfx = Gfx();
    const unsigned int uiOldCount = rkGfx.GetNOFImages();
    if (uiOldCount > 0xFFFFFFFFu - cuiDynamicGrowth)
    {
        return false;
    }
    // SetNOFImages holds "GfxWrapSemaphore" around the growth, once; the
    // semaphore is not recursive.
    if (!rkGfx.SetNOFImages(uiOldCount + cuiDynamicGrowth))
    {
        return false;
    }
    const unsigned int uiNewCount = rkGfx.GetNOFImages();
    if (uiNewCount > m_kImageEntries.GetQuantity() && !m_kImageEntries.SetQuantity(uiNewCount, true))
    {
        return false;
    }
    ruiFirstNewIndex = uiNewCount - cuiDynamicGrowth;
    return true;
}

ImageResource_t CGUIResourceManager::RegisterDynamicImage(const Zt_String& kPath, bool bPermanent)
{
    if (m_bDynamicImagesMustExist && !IsFileAvailable(kPath))
    {
        LogError("CGUIResourceManager::RegisterDynamicImage: file for dynamic image not found, but file must "
                 "exist.\n");
        return ImageResource_t(0);
    }
    const unsigned int uiCount = Gfx().GetNOFImages();
    const unsigned int uiEnd = Smaller(uiCount, m_kImageEntries.GetQuantity());
    if (uiCount > cuiNOFImageResources)
    {
        if (m_bOverwriteDynamicImages)
        {
            for (unsigned int i = cuiNOFImageResources; i < uiEnd; ++i)
            {
                const Zt_String* pkPath = m_kImageEntries[i].m_pkPath;
                if (pkPath != nullptr && *pkPath == kPath)
                {
                    const ImageResource_t eID = ImageResource_t(IDOf(i, cuiNOFImageResources));
                    RegisterImageResource(kPath, eID, bPermanent);
                    return eID;
                }
            }
        }
        for (unsigned int i = cuiNOFImageResources; i < uiEnd; ++i)
        {
            if (m_kImageEntries[i].m_pkPath == nullptr && m_kImageEntries[i].m_iRequestCount == 0)
            {
                const ImageResource_t eID = ImageResource_t(IDOf(i, cuiNOFImageResources));
                RegisterImageResource(kPath, eID, bPermanent);
                return eID;
            }
        }
    }
    unsigned int uiFirstNew = 0;
    if (!GrowImageTables(uiFirstNew))
    {
        return ImageResource_t(0);
    }
    const ImageResource_t eID = ImageResource_t(IDOf(uiFirstNew, cuiNOFImageResources));
    RegisterImageResource(kPath, eID, bPermanent);
    return eID;
}

ImageResource_t CGUIResourceManager::RegisterDynamicImage(void* pPixels, const unsigned int& uiWidth,
                                                          const unsigned int& uiHeight,
                                                          const unsigned int& uiImageType, bool bPermanent)
{
    const unsigned int uiCount = Gfx().GetNOFImages();
    const unsigned int uiEnd = Smaller(uiCount, m_kImageEntries.GetQuantity());
    if (uiCount > cuiNOFImageResources)
    {
        const Zt_String kMemory("MEMORY");
        for (unsigned int i = cuiNOFImageResources; i < uiEnd; ++i)
        {
            const ImageEntry_t& rkEntry = m_kImageEntries[i];
            if (rkEntry.m_iRequestCount == 0 && (rkEntry.m_pkPath == nullptr || *rkEntry.m_pkPath == kMemory))
            {
                const ImageResource_t eID = ImageResource_t(IDOf(i, cuiNOFImageResources));
                RegisterImageResource(pPixels, uiWidth, uiHeight, uiImageType, eID, bPermanent);
                return eID;
            }
        }
    }
    unsigned int uiFirstNew = 0;
    if (!GrowImageTables(uiFirstNew))
    {
        return ImageResource_t(0);
    }
    const ImageResource_t eID = ImageResource_t(IDOf(uiFirstNew, cuiNOFImageResources));
    RegisterImageResource(pPixels, uiWidth, uiHeight, uiImageType, eID, bPermanent);
    return eID;
}

FontResource_t CGUIResourceManager::RegisterDynamicFont(const Zt_String& kPath, unsigned int uiSize,
                                                        const CFntWrap::GUIFont_t& eStyle, bool bPermanent)
{
    if (m_bDynamicFontsMustExist && !IsFileAvailable(kPath))
    {
        LogError("CGUIResourceManager::RegisterDynamicFont: file for dynamic font not found, but file must "
                 "exist.\n");
        return FontResource_t(0);
    }
    CGfxWrap& rkGfx = Gfx();
    const unsigned int uiCount = rkGfx.GetNOFFonts();
    const unsigned int uiEnd = Smaller(uiCount, m_kFontEntries.GetQuantity());
    if (uiCount > cuiNOFFontResources)
    {
        if (m_bOverwriteDynamicFonts)
        {
            for (unsigned int i = cuiNOFFontResources; i < uiEnd; ++i)
            {
                const FontEntry_t& rkEntry = m_kFontEntries[i];
                if (rkEntry.m_pkPath != nullptr && *rkEntry.m_pkPath == kPath && rkEntry.m_uiSize == uiSize &&
                    rkEntry.m_eStyle == eStyle)
                {
                    const FontResource_t eID = FontResource_t(IDOf(i, cuiNOFFontResources));
                    RegisterFontResource(kPath, eID, uiSize, eStyle, bPermanent);
                    return eID;
                }
            }
        }
        for (unsigned int i = cuiNOFFontResources; i < uiEnd; ++i)
        {
            if (m_kFontEntries[i].m_pkPath == nullptr && m_kFontEntries[i].m_iRequestCount == 0)
            {
                const FontResource_t eID = FontResource_t(IDOf(i, cuiNOFFontResources));
                RegisterFontResource(kPath, eID, uiSize, eStyle, bPermanent);
                return eID;
            }
        }
    }
    if (uiCount > 0xFFFFFFFFu - cuiDynamicGrowth || !rkGfx.SetNOFFonts(uiCount + cuiDynamicGrowth))
    {
        return FontResource_t(0);
    }
    const unsigned int uiNewCount = rkGfx.GetNOFFonts();
    const unsigned int uiOldTable = m_kFontEntries.GetQuantity();
    if (uiNewCount > uiOldTable)
    {
        if (!m_kFontEntries.SetQuantity(uiNewCount, true))
        {
            return FontResource_t(0);
        }
        // Unregistered font slots count as permanent, like the built-in ones.
        for (unsigned int i = uiOldTable; i < uiNewCount; ++i)
        {
            m_kFontEntries[i].m_bPermanent = true;
        }
    }
    const FontResource_t eID = FontResource_t(IDOf(uiNewCount - cuiDynamicGrowth, cuiNOFFontResources));
    RegisterFontResource(kPath, eID, uiSize, eStyle, bPermanent);
    return eID;
}

SoundResource_t CGUIResourceManager::RegisterDynamicSound(const Zt_String& kPath, bool bPermanent)
{
    if (m_bDynamicSoundsMustExist && !IsFileAvailable(kPath))
    {
        LogError("CGUIResourceManager::RegisterDynamicSound: file for dynamic sound not found, but file must "
                 "exist.\n");
        return SoundResource_t(0);
    }
    CSndWrap& rkSnd = Snd();
    const unsigned int uiCount = rkSnd.GetNOFSounds();
    const unsigned int uiEnd = Smaller(uiCount, m_kSoundEntries.GetQuantity());
    if (uiCount > cuiNOFSoundResources)
    {
        if (m_bOverwriteDynamicSounds)
        {
            for (unsigned int i = cuiNOFSoundResources; i < uiEnd; ++i)
            {
                const Zt_String* pkPath = m_kSoundEntries[i].m_pkPath;
                if (pkPath != nullptr && *pkPath == kPath)
                {
                    const SoundResource_t eID = SoundResource_t(IDOf(i, cuiNOFSoundResources));
                    RegisterSoundResource(kPath, eID, bPermanent);
                    return eID;
                }
            }
        }
        for (unsigned int i = cuiNOFSoundResources; i < uiEnd; ++i)
        {
            if (m_kSoundEntries[i].m_pkPath == nullptr && m_kSoundEntries[i].m_iRequestCount == 0)
            {
                const SoundResource_t eID = SoundResource_t(IDOf(i, cuiNOFSoundResources));
                RegisterSoundResource(kPath, eID, bPermanent);
                return eID;
            }
        }
    }
    if (uiCount > 0xFFFFFFFFu - cuiDynamicGrowth || !rkSnd.SetNOFSounds(uiCount + cuiDynamicGrowth))
    {
        return SoundResource_t(0);
    }
    const unsigned int uiNewCount = rkSnd.GetNOFSounds();
    if (uiNewCount > m_kSoundEntries.GetQuantity() && !m_kSoundEntries.SetQuantity(uiNewCount, true))
    {
        return SoundResource_t(0);
    }
    const SoundResource_t eID = SoundResource_t(IDOf(uiNewCount - cuiDynamicGrowth, cuiNOFSoundResources));
    RegisterSoundResource(kPath, eID, bPermanent);
    return eID;
}

GeneralResource_t CGUIResourceManager::RegisterDynamicGeneralResource(const Zt_String& kPath, bool bPermanent)
{
    if (m_bDynamicGeneralResourcesMustExist && !IsFileAvailable(kPath))
    {
        LogError("CGUIResourceManager::RegisterDynamicGeneralResource: file for dynamic general resource not "
                 "found, but file must exist.\n");
        return GeneralResource_t(0);
    }
    CGUIGeneralResourceManager& rkResources = GeneralResources();
    const unsigned int uiCount = rkResources.GetNOFResources();
    const unsigned int uiEnd = Smaller(uiCount, m_kGeneralResourceEntries.GetQuantity());
    if (uiCount > cuiNOFGeneralResources)
    {
        if (m_bOverwriteDynamicGeneralResources)
        {
            for (unsigned int i = cuiNOFGeneralResources; i < uiEnd; ++i)
            {
                const Zt_String* pkPath = m_kGeneralResourceEntries[i].m_pkPath;
                if (pkPath != nullptr && *pkPath == kPath)
                {
                    const GeneralResource_t eID = GeneralResource_t(IDOf(i, cuiNOFGeneralResources));
                    RegisterGeneralResource(kPath, eID, bPermanent);
                    return eID;
                }
            }
        }
        for (unsigned int i = cuiNOFGeneralResources; i < uiEnd; ++i)
        {
            if (m_kGeneralResourceEntries[i].m_pkPath == nullptr &&
                m_kGeneralResourceEntries[i].m_iRequestCount == 0)
            {
                const GeneralResource_t eID = GeneralResource_t(IDOf(i, cuiNOFGeneralResources));
                RegisterGeneralResource(kPath, eID, bPermanent);
                return eID;
            }
        }
    }
    if (uiCount > 0xFFFFFFFFu - cuiDynamicGrowth || !rkResources.SetNOFResources(uiCount + cuiDynamicGrowth))
    {
        return GeneralResource_t(0);
    }
    const unsigned int uiNewCount = rkResources.GetNOFResources();
    if (uiNewCount > m_kGeneralResourceEntries.GetQuantity() &&
        !m_kGeneralResourceEntries.SetQuantity(uiNewCount, true))
    {
        return GeneralResource_t(0);
    }
    const GeneralResource_t eID =
        GeneralResource_t(IDOf(uiNewCount - cuiDynamicGrowth, cuiNOFGeneralResources));
    RegisterGeneralResource(kPath, eID, bPermanent);
    return eID;
}

ColorResource_t CGUIResourceManager::RegisterDynamicColor(const unsigned int& uiValue)
{
    const unsigned int uiValueCopy = uiValue;
    const unsigned int uiCount = m_kColorEntries.GetQuantity();
    for (unsigned int i = cuiNOFColorResources; i < uiCount; ++i)
    {
        // A value of 0 marks a free slot.
        if (m_kColorEntries[i] == 0)
        {
            m_kColorEntries[i] = uiValueCopy;
            return ColorResource_t(static_cast<int>(i));
        }
    }
    if (uiCount > 0x7FFFFFFFu - cuiDynamicGrowth ||
        !m_kColorEntries.SetQuantity(uiCount + cuiDynamicGrowth, true))
    {
        return ColorResource_t(0);
    }
    m_kColorEntries[uiCount] = uiValueCopy;
    return ColorResource_t(static_cast<int>(uiCount));
}

void CGUIResourceManager::KeepDynamicImages(bool bKeep)
{
    if (bKeep == m_bKeepDynamicImages)
    {
        return;
    }
    m_bKeepDynamicImages = bKeep;
    if (bKeep)
    {
        return;
    }
    const unsigned int uiEnd = Smaller(Gfx().GetNOFImages(), m_kImageEntries.GetQuantity());
    for (unsigned int i = cuiNOFImageResources; i < uiEnd; ++i)
    {
        if (m_kImageEntries[i].m_iRequestCount == 0)
        {
            DeletePath(m_kImageEntries[i].m_pkPath);
            m_kImageEntries[i].m_bPermanent = false;
        }
    }
}

void CGUIResourceManager::KeepDynamicFonts(bool bKeep)
{
    if (bKeep == m_bKeepDynamicFonts)
    {
        return;
    }
    m_bKeepDynamicFonts = bKeep;
    if (bKeep)
    {
        return;
    }
    const unsigned int uiEnd = Smaller(Gfx().GetNOFFonts(), m_kFontEntries.GetQuantity());
    for (unsigned int i = cuiNOFFontResources; i < uiEnd; ++i)
    {
        if (m_kFontEntries[i].m_iRequestCount == 0)
        {
            DeletePath(m_kFontEntries[i].m_pkPath);
            m_kFontEntries[i].m_uiSize = 0;
            m_kFontEntries[i].m_eStyle = CFntWrap::GUIFont_t(0);
        }
    }
}

void CGUIResourceManager::KeepDynamicSounds(bool bKeep)
{
    if (bKeep == m_bKeepDynamicSounds)
    {
        return;
    }
    m_bKeepDynamicSounds = bKeep;
    if (bKeep)
    {
        return;
    }
    const unsigned int uiEnd = Smaller(Snd().GetNOFSounds(), m_kSoundEntries.GetQuantity());
    for (unsigned int i = cuiNOFSoundResources; i < uiEnd; ++i)
    {
        if (m_kSoundEntries[i].m_iRequestCount == 0)
        {
            DeletePath(m_kSoundEntries[i].m_pkPath);
        }
    }
}

void CGUIResourceManager::KeepDynamicGeneralResources(bool bKeep)
{
    if (bKeep == m_bKeepDynamicGeneralResources)
    {
        return;
    }
    m_bKeepDynamicGeneralResources = bKeep;
    if (bKeep)
    {
        return;
    }
    const unsigned int uiEnd =
        Smaller(GeneralResources().GetNOFResources(), m_kGeneralResourceEntries.GetQuantity());
    for (unsigned int i = cuiNOFGeneralResources; i < uiEnd; ++i)
    {
        if (m_kGeneralResourceEntries[i].m_iRequestCount == 0)
        {
            DeletePath(m_kGeneralResourceEntries[i].m_pkPath);
        }
    }
}

bool CGUIResourceManager::IsDynamicImage(ImageResource_t eID)
{
    const unsigned int uiIndex = IndexOf(eID, cuiNOFImageResources);
    return uiIndex >= cuiNOFImageResources && uiIndex < Gfx().GetNOFImages();
}

bool CGUIResourceManager::IsDynamicFont(FontResource_t eID)
{
    const unsigned int uiIndex = IndexOf(eID, cuiNOFFontResources);
    return uiIndex >= cuiNOFFontResources && uiIndex < Gfx().GetNOFFonts();
}

bool CGUIResourceManager::IsDynamicSound(SoundResource_t eID)
{
    const unsigned int uiIndex = IndexOf(eID, cuiNOFSoundResources);
    return uiIndex >= cuiNOFSoundResources && uiIndex < Snd().GetNOFSounds();
}

bool CGUIResourceManager::IsDynamicGeneralResource(GeneralResource_t eID)
{
    const unsigned int uiIndex = IndexOf(eID, cuiNOFGeneralResources);
    return uiIndex >= cuiNOFGeneralResources && uiIndex < GeneralResources().GetNOFResources();
}

// ---------------------------------------------------------------------------------
// Requests and releases

void CGUIResourceManager::RequestImageResource(ImageResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFImageResources);
    if (uiIndex >= Gfx().GetNOFImages() || uiIndex >= m_kImageEntries.GetQuantity())
    {
        LogError(Zt_String("CGUIResourceManager::RequestImageResource: Invalid image ID ") + IDText(eID) +
                 ".\n");
        return;
    }
    if (m_kImageEntries[uiIndex].m_iRequestCount == 0)
    {
        const Zt_String* pkPath = m_kImageEntries[uiIndex].m_pkPath;
        if (!HasPath(pkPath))
        {
            if (!IsDynamicImage(eID))
            {
                LogError(
                    Zt_String("CGUIResourceManager::RequestImageResource: No path is set for image ID ") +
                    IDText(eID) + ".\nCGUIResourceManager::RequestImageResource: Could not load image.\n");
            }
        }
        else
        {
            const Zt_String kPath(*pkPath);
            CGUIImageCache* pkCache = CGUIImageCache::ms_pInstance;
            if (pkCache != nullptr)
            {
                CallService([&] { pkCache->LoadImg(kPath, eID); });
            }
            else
            {
                Gfx().LoadImg(kPath, eID);
            }
        }
    }
    ++m_kImageEntries[uiIndex].m_iRequestCount;
}

void CGUIResourceManager::RequestFontResource(FontResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFFontResources);
    if (uiIndex >= Gfx().GetNOFFonts() || uiIndex >= m_kFontEntries.GetQuantity())
    {
        LogError(Zt_String("CGUIResourceManager::RequestFontResource: Invalid font ID ") + IDText(eID) +
                 ".\n");
        return;
    }
    if (m_kFontEntries[uiIndex].m_iRequestCount == 0)
    {
        Gfx().LoadFont(eID);
    }
    ++m_kFontEntries[uiIndex].m_iRequestCount;
}

void CGUIResourceManager::RequestSoundResource(SoundResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFSoundResources);
    if (uiIndex >= Snd().GetNOFSounds() || uiIndex >= m_kSoundEntries.GetQuantity())
    {
        LogError("CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n");
        return;
    }
    if (m_kSoundEntries[uiIndex].m_iRequestCount == 0 && HasPath(m_kSoundEntries[uiIndex].m_pkPath))
    {
        const Zt_String kPath(*m_kSoundEntries[uiIndex].m_pkPath);
        Snd().UnloadSnd(eID);
        Snd().LoadSnd(kPath, eID, 0);
    }
    ++m_kSoundEntries[uiIndex].m_iRequestCount;
}

void CGUIResourceManager::RequestGeneralResource(GeneralResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFGeneralResources);
    if (uiIndex >= GeneralResources().GetNOFResources() || uiIndex >= m_kGeneralResourceEntries.GetQuantity())
    {
        LogError("CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n");
        return;
    }
    if (m_kGeneralResourceEntries[uiIndex].m_iRequestCount == 0)
    {
        const Zt_String* pkPath = m_kGeneralResourceEntries[uiIndex].m_pkPath;
        if (HasPath(pkPath))
        {
            const Zt_String kPath(*pkPath);
            CallService(
                [&]
                {
                    GeneralResources().UnloadResource(eID);
                    GeneralResources().LoadResource(kPath, eID);
                });
        }
        else if (!IsDynamicGeneralResource(eID))
        {
            LogError(
                Zt_String("CGUIResourceManager::RequestGeneralResource: No path is set for resource ID ") +
                IDText(eID) + ". Could not load resource.\n");
        }
    }
    ++m_kGeneralResourceEntries[uiIndex].m_iRequestCount;
}

void CGUIResourceManager::ForgetImagePath(unsigned int uiIndex)
{
    if (uiIndex >= cuiNOFImageResources && uiIndex < m_kImageEntries.GetQuantity() && !m_bKeepDynamicImages)
    {
        DeletePath(m_kImageEntries[uiIndex].m_pkPath);
    }
}

void CGUIResourceManager::UnloadImage(ImageResource_t eID)
{
    const unsigned int uiIndex = IndexOf(eID, cuiNOFImageResources);
    if (uiIndex >= m_kImageEntries.GetQuantity())
    {
        return;
    }
    CGUIImageCache* pkCache = CGUIImageCache::ms_pInstance;
    if (m_kImageEntries[uiIndex].m_bPermanent)
    {
        if (pkCache != nullptr)
        {
            CallService([&] { pkCache->MarkAsFree(eID); });
        }
        return;
    }
    if (pkCache != nullptr)
    {
        CallService([&] { pkCache->UnloadSpecificImage(eID); });
    }
    else
    {
        Gfx().UnloadImg(eID);
    }
    ForgetImagePath(uiIndex);
}

void CGUIResourceManager::FreeImageResource(ImageResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFImageResources);
    if (uiIndex >= Gfx().GetNOFImages() || uiIndex >= m_kImageEntries.GetQuantity())
    {
        LogError(Zt_String("CGUIResourceManager::FreeImageResource: Invalid image ID ") + IDText(eID) +
                 ".\n");
        return;
    }
    if (m_kImageEntries[uiIndex].m_iRequestCount > 0)
    {
        --m_kImageEntries[uiIndex].m_iRequestCount;
    }
    if (m_kImageEntries[uiIndex].m_iRequestCount == 0)
    {
        UnloadImage(eID);
        // A user image forgets its path even when it stays loaded as permanent.
        ForgetImagePath(uiIndex);
    }
}

void CGUIResourceManager::FreeFontResource(FontResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFFontResources);
    if (uiIndex >= Gfx().GetNOFFonts() || uiIndex >= m_kFontEntries.GetQuantity())
    {
        LogError(Zt_String("CGUIResourceManager::FreeFontResource: Invalid font ID ") + IDText(eID) + ".\n");
        return;
    }
    if (m_kFontEntries[uiIndex].m_iRequestCount > 0)
    {
        --m_kFontEntries[uiIndex].m_iRequestCount;
    }
    if (m_kFontEntries[uiIndex].m_iRequestCount == 0 && !m_kFontEntries[uiIndex].m_bPermanent)
    {
        Gfx().UnloadFont(eID);
        if (uiIndex >= cuiNOFFontResources && !m_bKeepDynamicFonts)
        {
            DeletePath(m_kFontEntries[uiIndex].m_pkPath);
            m_kFontEntries[uiIndex].m_uiSize = 0;
            m_kFontEntries[uiIndex].m_eStyle = CFntWrap::GUIFont_t(0);
        }
    }
}

void CGUIResourceManager::FreeSoundResource(SoundResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFSoundResources);
    if (uiIndex >= Snd().GetNOFSounds() || uiIndex >= m_kSoundEntries.GetQuantity())
    {
        LogError(Zt_String("CGUIResourceManager::FreeSoundResource: Invalid sound ID ") + IDText(eID) +
                 ".\n");
        return;
    }
    if (m_kSoundEntries[uiIndex].m_iRequestCount > 0)
    {
        --m_kSoundEntries[uiIndex].m_iRequestCount;
    }
    if (m_kSoundEntries[uiIndex].m_iRequestCount == 0 && !m_kSoundEntries[uiIndex].m_bPermanent)
    {
        Snd().UnloadSnd(eID);
        if (uiIndex >= cuiNOFSoundResources && !m_bKeepDynamicSounds)
        {
            DeletePath(m_kSoundEntries[uiIndex].m_pkPath);
        }
    }
}

void CGUIResourceManager::FreeGeneralResource(GeneralResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFGeneralResources);
    if (uiIndex >= GeneralResources().GetNOFResources() || uiIndex >= m_kGeneralResourceEntries.GetQuantity())
    {
        LogError(Zt_String("CGUIResourceManager::FreeGeneralResource: Invalid general resource ID ") +
                 IDText(eID) + ".\n");
        return;
    }
    if (m_kGeneralResourceEntries[uiIndex].m_iRequestCount > 0)
    {
        --m_kGeneralResourceEntries[uiIndex].m_iRequestCount;
    }
    if (m_kGeneralResourceEntries[uiIndex].m_iRequestCount == 0 &&
        !m_kGeneralResourceEntries[uiIndex].m_bPermanent)
    {
        CallService([&] { GeneralResources().UnloadResource(eID); });
        if (uiIndex >= cuiNOFGeneralResources && !m_bKeepDynamicGeneralResources)
        {
            DeletePath(m_kGeneralResourceEntries[uiIndex].m_pkPath);
        }
    }
}

void CGUIResourceManager::RefreshImageResource(const ImageResource_t& eID, void* pPixels)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiNOFImageResources);
    if (uiIndex >= Gfx().GetNOFImages() || uiIndex >= m_kImageEntries.GetQuantity())
    {
        return;
    }
    Gfx().RefreshImage(eID, pPixels);
}

// ---------------------------------------------------------------------------------
// Background prefetching

CGUIResourceManager::CGUIBackgroundImageLoader* CGUIResourceManager::GetBackgroundImageLoader()
{
    if (m_pkBackgroundImageLoader == nullptr)
    {
        m_pkBackgroundImageLoader = new CGUIBackgroundImageLoader();
    }
    return m_pkBackgroundImageLoader;
}

bool CGUIResourceManager::IsLoadedAndUnrequested(ImageResource_t eID)
{
    return eID != 0 && IndexOf(eID, cuiNOFImageResources) < Gfx().GetNOFImages() && Gfx().ImageExists(eID) &&
           GetImageRequestCount(eID) == 0;
}

void CGUIResourceManager::AddToPrefetchQueue(ImageResource_t eID)
{
    CGUIBackgroundImageLoader* pkLoader = GetBackgroundImageLoader();
    const Zt_String kPath = GetImagePath(eID);
    if (pkLoader != nullptr)
    {
        pkLoader->AddImageToPrefetchList(eID, kPath);
    }
}

bool CGUIResourceManager::RemoveFromPrefetchQueue(ImageResource_t eID)
{
    CGUIBackgroundImageLoader* pkLoader = GetBackgroundImageLoader();
    const Zt_String kPath = GetImagePath(eID);
    if (pkLoader != nullptr && pkLoader->RemoveImageFromPrefetchList(eID, kPath))
    {
        return true;
    }
    // Never queued, or the thread has taken it already: once loaded and still not
    // requested, the next PrefetchNow unloads it.
    if (IsLoadedAndUnrequested(eID))
    {
        m_kUnloadQueue.Add(eID);
    }
    return false;
}

unsigned int CGUIResourceManager::GetNofImagesInPrefetchList()
{
    CGUIBackgroundImageLoader* pkLoader = GetBackgroundImageLoader();
    return pkLoader != nullptr ? pkLoader->GetNofImages() : 0;
}

void CGUIResourceManager::SetPrefetchDelay(unsigned int uiDelay)
{
    CGUIBackgroundImageLoader* pkLoader = GetBackgroundImageLoader();
    if (pkLoader != nullptr)
    {
        pkLoader->SetDelay(uiDelay);
    }
}

void CGUIResourceManager::PrefetchNow()
{
    if (m_pkBackgroundImageLoader == nullptr)
    {
        return;
    }
    if (m_pkBackgroundImageLoader->GetNofImages() != 0)
    {
        m_pkBackgroundImageLoader->OpenGate();
    }
    for (Zt_TSafeIterator<ImageResource_t> kIt = m_kUnloadQueue.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode() == nullptr)
        {
            continue;
        }
        const ImageResource_t eID = *kIt;
        if (eID == 0 || IndexOf(eID, cuiNOFImageResources) >= Gfx().GetNOFImages())
        {
            continue;
        }
        if (Gfx().ImageExists(eID) && GetImageRequestCount(eID) == 0)
        {
            // The thread may be loading it right now; a later pass unloads it.
            if (eID == m_pkBackgroundImageLoader->GetLoadingID())
            {
                continue;
            }
            UnloadImage(eID);
        }
        m_kUnloadQueue.Remove(kIt.GetNode());
    }
}

// ---------------------------------------------------------------------------------
// Queries

Zt_String CGUIResourceManager::GetImagePath(const ImageResource_t& eID)
{
    ImageEntry_t* pkEntry =
        FindQueryEntry(m_kImageEntries, eID, cuiNOFImageResources, "GetImagePath", "image");
    return pkEntry != nullptr ? PathOf(pkEntry->m_pkPath) : Zt_String();
}

Zt_String CGUIResourceManager::GetFontPath(const FontResource_t& eID)
{
    FontEntry_t* pkEntry = FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "GetFontPath", "font");
    return pkEntry != nullptr ? PathOf(pkEntry->m_pkPath) : Zt_String();
}

Zt_String CGUIResourceManager::GetSoundPath(const SoundResource_t& eID)
{
    SoundEntry_t* pkEntry =
        FindQueryEntry(m_kSoundEntries, eID, cuiNOFSoundResources, "GetSoundPath", "sound");
    return pkEntry != nullptr ? PathOf(pkEntry->m_pkPath) : Zt_String();
}

Zt_String CGUIResourceManager::GetGeneralResourcePath(const GeneralResource_t& eID)
{
    GeneralResourceEntry_t* pkEntry = FindQueryEntry(m_kGeneralResourceEntries, eID, cuiNOFGeneralResources,
                                                     "GetGeneralResourcePath", "resource");
    return pkEntry != nullptr ? PathOf(pkEntry->m_pkPath) : Zt_String();
}

unsigned int CGUIResourceManager::GetFontSize(const FontResource_t& eID)
{
    FontEntry_t* pkEntry = FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "GetFontSize", "font");
    return pkEntry != nullptr && pkEntry->m_pkPath != nullptr ? pkEntry->m_uiSize : 0;
}

CFntWrap::GUIFont_t CGUIResourceManager::GetFontStyle(const FontResource_t& eID)
{
    FontEntry_t* pkEntry = FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "GetFontStyle", "font");
    return pkEntry != nullptr && pkEntry->m_pkPath != nullptr ? pkEntry->m_eStyle : CFntWrap::GUIFont_t(0);
}

void CGUIResourceManager::SetFontStyle(const FontResource_t& eID, const CFntWrap::GUIFont_t& eStyle)
{
    FontEntry_t* pkEntry = FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "SetFontStyle", "font");
    if (pkEntry != nullptr)
    {
        pkEntry->m_eStyle = eStyle;
    }
}

bool CGUIResourceManager::IsImagePermanent(const ImageResource_t& eID)
{
    ImageEntry_t* pkEntry =
        FindQueryEntry(m_kImageEntries, eID, cuiNOFImageResources, "IsImagePermanent", "image");
    return pkEntry != nullptr && pkEntry->m_bPermanent;
}

bool CGUIResourceManager::IsFontPermanent(const FontResource_t& eID)
{
    FontEntry_t* pkEntry =
        FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "IsFontPermanent", "font");
    return pkEntry != nullptr && pkEntry->m_bPermanent;
}

bool CGUIResourceManager::IsSoundPermanent(const SoundResource_t& eID)
{
    SoundEntry_t* pkEntry =
        FindQueryEntry(m_kSoundEntries, eID, cuiNOFSoundResources, "IsSoundPermanent", "sound");
    return pkEntry != nullptr && pkEntry->m_bPermanent;
}

bool CGUIResourceManager::IsGeneralResourcePermanent(const GeneralResource_t& eID)
{
    GeneralResourceEntry_t* pkEntry = FindQueryEntry(m_kGeneralResourceEntries, eID, cuiNOFGeneralResources,
                                                     "IsGeneralResourcePermanent", "resource");
    return pkEntry != nullptr && pkEntry->m_bPermanent;
}

unsigned int CGUIResourceManager::GetImageRequestCount(const ImageResource_t& eID)
{
    ImageEntry_t* pkEntry =
        FindQueryEntry(m_kImageEntries, eID, cuiNOFImageResources, "GetImageRequestCount", "image");
    return pkEntry != nullptr ? static_cast<unsigned int>(pkEntry->m_iRequestCount) : 0xFFFFFFFFu;
}

unsigned int CGUIResourceManager::GetFontRequestCount(const FontResource_t& eID)
{
    FontEntry_t* pkEntry =
        FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "GetFontRequestCount", "font");
    return pkEntry != nullptr ? static_cast<unsigned int>(pkEntry->m_iRequestCount) : 0xFFFFFFFFu;
}

unsigned int CGUIResourceManager::GetSoundRequestCount(const SoundResource_t& eID)
{
    SoundEntry_t* pkEntry =
        FindQueryEntry(m_kSoundEntries, eID, cuiNOFSoundResources, "GetSoundRequestCount", "sound");
    return pkEntry != nullptr ? static_cast<unsigned int>(pkEntry->m_iRequestCount) : 0xFFFFFFFFu;
}

unsigned int CGUIResourceManager::GetGeneralResourceRequestCount(const GeneralResource_t& eID)
{
    GeneralResourceEntry_t* pkEntry = FindQueryEntry(m_kGeneralResourceEntries, eID, cuiNOFGeneralResources,
                                                     "GetGeneralResourceRequestCount", "resource");
    return pkEntry != nullptr ? static_cast<unsigned int>(pkEntry->m_iRequestCount) : 0xFFFFFFFFu;
}

unsigned int CGUIResourceManager::GetColorValue(const ColorResource_t& eID)
{
    unsigned int* puiEntry =
        FindQueryEntry(m_kColorEntries, eID, cuiNOFColorResources, "GetColorValue", "resource");
    return puiEntry != nullptr ? *puiEntry : 0;
}

// ---------------------------------------------------------------------------------
// List files

bool CGUIResourceManager::RegisterImageResourcesFromFile(const Zt_String& kName)
{
    return ReadListFile(LIST_IMAGES, kName);
}

bool CGUIResourceManager::RegisterFontResourcesFromFile(const Zt_String& kName)
{
    return ReadListFile(LIST_FONTS, kName);
}

bool CGUIResourceManager::RegisterSoundResourcesFromFile(const Zt_String& kName)
{
    return ReadListFile(LIST_SOUNDS, kName);
}

bool CGUIResourceManager::RegisterGeneralResourcesFromFile(const Zt_String& kName)
{
    return ReadListFile(LIST_GENERAL_RESOURCES, kName);
}

bool CGUIResourceManager::RegisterColorResourcesFromFile(const Zt_String& kName)
{
    return ReadListFile(LIST_COLORS, kName);
}

bool CGUIResourceManager::ReadListFile(ListKind_t eKind, const Zt_String& kName)
{
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const Zt_String kOperation = Zt_String("CGUIResourceManager::") + rkFormat.pcReadOperation + ": ";

    CGUIStreamReader* pkReader = nullptr;
    try
    {
        pkReader = &CGUIStreamReader::GetInstance();
    }
    catch (...)
    {
        LogError(kOperation + rkFormat.pcReadError);
        return false;
    }

    Zt_String kOpenName(kName);
    if (m_bPredictResourceFileExtension)
    {
        kOpenName += pkReader->GetFileSuffix();
    }
    if (m_bAddResourceFilePrefix && rkFormat.pcPrefix != nullptr)
    {
        kOpenName = Zt_String(rkFormat.pcPrefix) + kOpenName;
    }

    CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
    Zt_File* pkFile = rkFiles.Open(kOpenName, CGUIResourceFileHandler::BUFFER_DEFAULT);
    if (pkFile == nullptr)
    {
        LogError(kOperation + "Could not load file '" + kOpenName + rkFormat.pcNotFoundEnd);
        return false;
    }

    bool bRead = false;
    pkReader->SetStreamingFile(pkFile);
    try
    {
        pkReader->DeleteCommentTag(rkFormat.pcListTag);
        const unsigned int uiVersion = pkReader->ReadStreamingFileHeader();
        if (eKind == LIST_COLORS && uiVersion != 1)
        {
            LogError(kOperation + "Invalid file version " + Zt_String(uiVersion) + ".\n");
            throw CGUIException();
        }
        const int iFirstID = pkReader->ReadInt(rkFormat.pcFirstIDTag);
        const int iCount = pkReader->ReadInt(rkFormat.pcCountTag);
        unsigned int uiBegin = 0;
        unsigned int uiEnd = 0;
        PrepareListRange(eKind, iFirstID, iCount, uiBegin, uiEnd);
        for (unsigned int uiIndex = uiBegin; uiIndex < uiEnd; ++uiIndex)
        {
            ReadListRecord(eKind, *pkReader, IDOf(uiIndex, rkFormat.uiNOF));
        }
        pkReader->DeleteCommentTag(rkFormat.pcListEndTag);

        switch (eKind)
        {
        case LIST_IMAGES:
            m_kImagesFilename = kName;
            break;
        case LIST_FONTS:
            m_kFontsFilename = kName;
            break;
        case LIST_SOUNDS:
            m_kSoundsFilename = kName;
            break;
        case LIST_GENERAL_RESOURCES:
            m_kGeneralResourcesFilename = kName;
            break;
        case LIST_COLORS:
            break;
        }
        bRead = true;
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetFileName(kOpenName);
        LogError(kOperation + rkFormat.pcStreamingText + rkException.Report() + "\n");
    }
    catch (...)
    {
        LogError(kOperation + rkFormat.pcReadError);
    }
    pkReader->ResetStreamingFile();
    rkFiles.Close(pkFile);
    return bRead;
}

void CGUIResourceManager::PrepareListRange(ListKind_t eKind, int iFirstID, int iCount, unsigned int& ruiBegin,
                                           unsigned int& ruiEnd)
{
    const unsigned int uiNOF = gakListFormats[eKind].uiNOF;
    // Checked before anything grows: the numbers come from the file.
    const long long llLowestID = -static_cast<long long>(uiNOF - 1);
    const long long llBegin = static_cast<long long>(iFirstID) + (uiNOF - 1);
    const long long llEnd = llBegin + iCount;
    if (iCount < 0 || iFirstID < llLowestID || llEnd > static_cast<long long>(uiNOF) + cllMaxUserEntries)
    {
        throw CGUIException();
    }
    ruiBegin = static_cast<unsigned int>(llBegin);
    ruiEnd = static_cast<unsigned int>(llEnd);

    // Each table grows on its own, so that a manager made after the wrappers grew
    // (a second manager in one process) holds the whole range as well.
    switch (eKind)
    {
    case LIST_IMAGES:
        GrowTable(m_kImageEntries, ruiEnd);
        if (Gfx().GetNOFImages() < ruiEnd)
        {
            Gfx().SetNOFImages(ruiEnd);
        }
        break;
    case LIST_FONTS:
    {
        const unsigned int uiOld = m_kFontEntries.GetQuantity();
        GrowTable(m_kFontEntries, ruiEnd);
        for (unsigned int i = uiOld; i < m_kFontEntries.GetQuantity(); ++i)
        {
            m_kFontEntries[i].m_bPermanent = true;
        }
        if (Gfx().GetNOFFonts() < ruiEnd)
        {
            Gfx().SetNOFFonts(ruiEnd);
        }
        break;
    }
    case LIST_SOUNDS:
        GrowTable(m_kSoundEntries, ruiEnd);
        if (Snd().GetNOFSounds() < ruiEnd)
        {
            Snd().SetNOFSounds(ruiEnd);
        }
        break;
    case LIST_GENERAL_RESOURCES:
        GrowTable(m_kGeneralResourceEntries, ruiEnd);
        if (GeneralResources().GetNOFResources() < ruiEnd)
        {
            GeneralResources().SetNOFResources(ruiEnd);
        }
        break;
    case LIST_COLORS:
        GrowTable(m_kColorEntries, ruiEnd);
        break;
    }
}

void CGUIResourceManager::ReadListRecord(ListKind_t eKind, CGUIStreamReader& rkReader, int iID)
{
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const CGUIFileSysWrap& rkFileSystem = CGUIFileSysWrap::GetInstance();
    rkReader.DeleteCommentTag(rkFormat.pcRecordTag);
    switch (eKind)
    {
    case LIST_IMAGES:
    {
        const Zt_String kPath = rkFileSystem.MakePlatformPath(rkReader.ReadString("ImagePath"));
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterImageResource(kPath, ImageResource_t(iID), bPermanent);
        break;
    }
    case LIST_FONTS:
    {
        const Zt_String kPath = rkFileSystem.MakePlatformPath(rkReader.ReadString("FontPath"));
        const int iSize = rkReader.ReadInt("FontSize");
        const CFntWrap::GUIFont_t eStyle = CFntWrap::GUIFont_t(rkReader.ReadInt("FontStyle"));
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterFontResource(kPath, FontResource_t(iID), static_cast<unsigned int>(iSize), eStyle,
                             bPermanent);
        break;
    }
    case LIST_SOUNDS:
    {
        const Zt_String kPath = rkFileSystem.MakePlatformPath(rkReader.ReadString("SoundPath"));
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterSoundResource(kPath, SoundResource_t(iID), bPermanent);
        break;
    }
    case LIST_GENERAL_RESOURCES:
    {
        const Zt_String kPath = rkFileSystem.MakePlatformPath(rkReader.ReadString("ResourcePath"));
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterGeneralResource(kPath, GeneralResource_t(iID), bPermanent);
        break;
    }
    case LIST_COLORS:
    {
        const unsigned int uiValue = rkReader.ReadHex("Value");
        RegisterColorResource(uiValue, ColorResource_t(iID));
        break;
    }
    }
    rkReader.ReadString("Comment");
    rkReader.DeleteCommentTag(rkFormat.pcRecordEndTag);
}

bool CGUIResourceManager::WriteImageResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_IMAGES, kName);
}

bool CGUIResourceManager::WriteFontResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_FONTS, kName);
}

bool CGUIResourceManager::WriteSoundResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_SOUNDS, kName);
}

bool CGUIResourceManager::WriteGeneralResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_GENERAL_RESOURCES, kName);
}

bool CGUIResourceManager::WriteColorResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_COLORS, kName);
}

unsigned int CGUIResourceManager::GetListCount(ListKind_t eKind)
{
    switch (eKind)
    {
    case LIST_IMAGES:
        return Gfx().GetNOFImages();
    case LIST_FONTS:
        return Gfx().GetNOFFonts();
    case LIST_SOUNDS:
        return Snd().GetNOFSounds();
    case LIST_GENERAL_RESOURCES:
        return GeneralResources().GetNOFResources();
    case LIST_COLORS:
        return m_kColorEntries.GetQuantity();
    }
    return 0;
}

bool CGUIResourceManager::WriteListFile(ListKind_t eKind, const Zt_String& kName)
{
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const Zt_String kOperation = Zt_String("CGUIResourceManager::") + rkFormat.pcWriteOperation + ": ";
    try
    {
        const unsigned int uiCount = GetListCount(eKind);
        std::unique_ptr<Zt_PlatformFile> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kName, 2));
        if (!pkFile || (pkFile->GetMode() & Zt_File::cuiModeWrite) == 0)
        {
            LogError(kOperation + "Could not open file '" + kName + "'.\n");
            throw CGUIException();
        }
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.SetStreamingFile(pkFile.get());
        try
        {
            rkWriter.WriteCommentTag(rkFormat.pcListTag);
            rkWriter.WriteStreamingFileHeader(1);
            rkWriter.WriteInt(-static_cast<int>(rkFormat.uiNOF - 1), rkFormat.pcFirstIDTag);
            rkWriter.WriteInt(static_cast<int>(uiCount), rkFormat.pcCountTag);
            for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
            {
                WriteListRecord(eKind, rkWriter, uiIndex);
            }
            rkWriter.WriteCommentTag(rkFormat.pcListEndTag);
            // A short write must not pass for a complete list; bytes still buffered
            // are pushed out first, so that a full disk shows before the file closes.
            if (rkWriter.HasWriteFailed() || !pkFile->Seek(0, 1))
            {
                throw CGUIException();
            }
        }
        catch (...)
        {
            rkWriter.SetStreamingFile(nullptr);
            throw;
        }
        rkWriter.SetStreamingFile(nullptr);
        return true;
    }
    catch (...)
    {
        LogError(kOperation + "Could not write " + rkFormat.pcWrittenWhat + " '" + kName + "'.\n");
        throw CGUIException();
    }
}

void CGUIResourceManager::WriteListRecord(ListKind_t eKind, CGUIStreamWriter& rkWriter, unsigned int uiIndex)
{
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const int iID = IDOf(uiIndex, rkFormat.uiNOF);
    rkWriter.WriteCommentTag(rkFormat.pcRecordTag);
    // Entries beyond a table (a service that grew alone) are written as empty ones.
    switch (eKind)
    {
    case LIST_IMAGES:
    {
        const bool bInTable = uiIndex < m_kImageEntries.GetQuantity();
        rkWriter.WriteString(bInTable ? PathOf(m_kImageEntries[uiIndex].m_pkPath) : Zt_String(), "ImagePath");
        rkWriter.WriteBool(bInTable && m_kImageEntries[uiIndex].m_bPermanent, "Permanent");
        break;
    }
    case LIST_FONTS:
    {
        const bool bInTable = uiIndex < m_kFontEntries.GetQuantity();
        const Zt_String* pkPath = bInTable ? m_kFontEntries[uiIndex].m_pkPath : nullptr;
        rkWriter.WriteString(PathOf(pkPath), "FontPath");
        rkWriter.WriteInt(pkPath != nullptr ? static_cast<int>(m_kFontEntries[uiIndex].m_uiSize) : 0,
                          "FontSize");
        rkWriter.WriteInt(pkPath != nullptr ? static_cast<int>(m_kFontEntries[uiIndex].m_eStyle) : 0,
                          "FontStyle");
        rkWriter.WriteBool(bInTable && m_kFontEntries[uiIndex].m_bPermanent, "Permanent");
        break;
    }
    case LIST_SOUNDS:
    {
        const bool bInTable = uiIndex < m_kSoundEntries.GetQuantity();
        rkWriter.WriteString(bInTable ? PathOf(m_kSoundEntries[uiIndex].m_pkPath) : Zt_String(), "SoundPath");
        rkWriter.WriteBool(bInTable && m_kSoundEntries[uiIndex].m_bPermanent, "Permanent");
        break;
    }
    case LIST_GENERAL_RESOURCES:
    {
        const bool bInTable = uiIndex < m_kGeneralResourceEntries.GetQuantity();
        rkWriter.WriteString(bInTable ? PathOf(m_kGeneralResourceEntries[uiIndex].m_pkPath) : Zt_String(),
                             "ResourcePath");
        rkWriter.WriteBool(bInTable && m_kGeneralResourceEntries[uiIndex].m_bPermanent, "Permanent");
        break;
    }
    case LIST_COLORS:
        rkWriter.WriteHex(m_kColorEntries[uiIndex], "Value");
        break;
    }
    rkWriter.WriteString(Zt_String(rkFormat.pcCommentWord) + IDText(iID), "Comment");
    rkWriter.WriteCommentTag(rkFormat.pcRecordEndTag);
}

void CGUIResourceManager::WriteDialogToFile(const Zt_String& kName, CGUIObject* pkRoot)
{
    if (pkRoot == nullptr)
    {
        LogError("CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog pointer is "
                 "NULL.\n");
        return;
    }
    std::unique_ptr<Zt_PlatformFile> pkFile(CGUIFileSysWrap::GetInstance().OpenPlatformFile(kName, 2));
    if (!pkFile || (pkFile->GetMode() & Zt_File::cuiModeWrite) == 0)
    {
        LogError(Zt_String("CGUIResourceManager::WriteDialogToFile: Could not open file '") + kName + "'.\n");
        throw CGUIException();
    }
    try
    {
        WriteDialogToFile(pkFile.get(), pkRoot);
    }
    catch (...)
    {
        LogError(Zt_String("CGUIResourceManager::WriteDialogToFile: Could not write file '") + kName +
                 "'.\n");
        throw CGUIException();
    }
}

void CGUIResourceManager::WriteDialogToFile(Zt_File* pkFile, CGUIObject* pkRoot)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.SetStreamingFile(pkFile);
    try
    {
        rkWriter.WriteCommentTag("Dialog");
        rkWriter.WriteStreamingFileHeader(1);
        if (pkRoot != nullptr)
        {
            pkRoot->WriteToStream(true);
        }
        rkWriter.WriteCommentTag("/Dialog");
        // A dialog that did not reach the file must not pass for a written one; the
        // rewind also pushes out buffered bytes, so a full disk shows here.
        if (rkWriter.HasWriteFailed() || pkFile == nullptr || !pkFile->Reset())
        {
            throw CGUIException();
        }
    }
    catch (...)
    {
        rkWriter.SetStreamingFile(nullptr);
        throw CGUIException();
    }
    rkWriter.SetStreamingFile(nullptr);
}
