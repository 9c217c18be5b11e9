/*
 * Measures and draws text through FreeType's cache manager, which opens a face when it is first
 * needed. SetFont resolves a font to a face ID, and LookupFont turns that ID and the pixel size
 * into the static current-font state that all text calls read. ForEachGlyph is the one loop over a
 * text: WalkLine draws or measures with it, WalkText records pen positions for FittingNumChars.
 * Small tables of advances and kernings stand in front of FreeType's caches, so whoever removes a
 * face must also call ForgetGlyphs.
 */
#include "wrappers/freetype/CFntWrapFreeType.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include FT_MODULE_H

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/freetype/CFreeTypeEnv.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include "zt/Zt_String.h"

using GUIServices::LogError;
using GUIServices::Resources;

// The current font's scaler, size object and metrics, shared by all instances. The size object
// belongs to the cache manager and is never freed here; ClearCurrentFontState drops the pointer
// when the manager ends.
FTC_ScalerRec CFntWrapFreeType::ms_kCurFTFontAttributes = {};
FT_Size CFntWrapFreeType::ms_kCurFTFont = nullptr;
bool CFntWrapFreeType::ms_bCurFontLoaded = false;
int CFntWrapFreeType::ms_iAscender = 0;
int CFntWrapFreeType::ms_iDescender = 0;
int CFntWrapFreeType::ms_iInternalLeading = 0;
unsigned int CFntWrapFreeType::ms_uiIndexOfUnicodeCharmap = 0;
FTC_SBitCache CFntWrapFreeType::ms_kFTGlyphBitmapCache = nullptr;

namespace
{
// Compared with the codes FreeType returns: the first two choose the message in LookupFont, the
// third is the one error IsUnsizable looks into.
const FT_Error ciUnknownFileFormat = 2;
const FT_Error ciOutOfMemory = 64;
const FT_Error ciInvalidPixelSize = 23;

// The cache manager treats a face ID as an opaque key, so the font ID itself is stored in the
// pointer and nothing is allocated. Font 0 becomes the null pointer, which LookupFont takes as no
// face.
FTC_FaceID FaceID(FontResource_t eFont)
{
    return reinterpret_cast<FTC_FaceID>(static_cast<std::intptr_t>(eFont));
}

// Undoes FaceID. The signed integer type on both ways keeps negative IDs intact: -2 goes in and
// comes out as -2.
FontResource_t FontOf(FTC_FaceID pFaceID)
{
    return FontResource_t(static_cast<int>(reinterpret_cast<std::intptr_t>(pFaceID)));
}

Zt_String Number(int iValue)
{
    return Zt_String(iValue);
}

// Whether one of the units is 0. Looked for without an early exit, so that the compiler checks
// many units at a time: a unit at a time cost a sixth of measuring a line.
bool HoldsTerminator(const Zt_UTF16* pusUnits, unsigned int uiCount)
{
    unsigned int uiTerminators = 0;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        uiTerminators |= pusUnits[i] == 0 ? 1u : 0u;
    }
    return uiTerminators != 0;
}

// Row i of a glyph bitmap, whichever way its pitch runs.
const unsigned char* Row(const FTC_SBitRec& kBitmap, unsigned int uiRow)
{
    const int iPitch = kBitmap.pitch;
    if (iPitch >= 0)
    {
        return kBitmap.buffer + static_cast<std::ptrdiff_t>(uiRow) * iPitch;
    }
    // With a negative pitch the buffer starts at the bottom row. For a height of 10 and a pitch of
    // -8, row 0 lies at byte 9 * 8 = 72 and row 9 at byte 0. uiRow must be below the height, or
    // the unsigned difference wraps.
    return kBitmap.buffer + static_cast<std::ptrdiff_t>(kBitmap.height - 1 - uiRow) * -iPitch;
}
} // namespace

// Does not return: callers must release what they hold before the call, as nothing after it runs.
void CFntWrapFreeType::Fail(const char* pcMessage)
{
    LogError(Zt_String(pcMessage));
    throw CGUIException();
}

// Builds in the order of dependence: memory record, library, cache manager, then the two caches.
// The caches belong to the manager and end with it, so the failure branches release just manager,
// library and record, in reverse order.
CFntWrapFreeType::CFntWrapFreeType(const unsigned int& uiCacheSize, const unsigned int& uiMaxFaces,
                                   const unsigned int& uiMaxSizes)
    : m_uiCacheSize(uiCacheSize), m_uiMaxFaces(uiMaxFaces), m_uiMaxSizes(uiMaxSizes), m_pkLibrary(nullptr),
      m_pkCacheManager(nullptr), m_pkCharmapCache(nullptr), m_pkMemory(nullptr)
{
    m_pkMemory = new (std::nothrow) FT_MemoryRec_;
    if (m_pkMemory == nullptr)
    {
        Fail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization!\n");
    }
    // Sends FreeType's allocations through CFreeTypeEnv. The library keeps a pointer to this
    // record, so the record has to outlive it.
    m_pkMemory->user = nullptr;
    m_pkMemory->alloc = &CFreeTypeEnv::FreeType_AllocFunc;
    m_pkMemory->free = &CFreeTypeEnv::FreeType_FreeFunc;
    m_pkMemory->realloc = &CFreeTypeEnv::FreeType_ReAllocFunc;

    // What is built before a failure is torn down again: no destructor runs after a throw.
    const FT_Error iLibraryError = FT_New_Library(m_pkMemory, &m_pkLibrary);
    if (iLibraryError != 0)
    {
        delete m_pkMemory;
        Fail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization!\n");
    }
    // FT_New_Library, unlike FT_Init_FreeType, registers no modules; without this call there would
    // be no font driver to open a face with.
    FT_Add_Default_Modules(m_pkLibrary);
    // The callback is asked for a face when the cache does not hold its ID, and the ID it gets is
    // one made by FaceID.
    if (FTC_Manager_New(m_pkLibrary, m_uiMaxFaces, m_uiMaxSizes, m_uiCacheSize, &FTCM_RequestCallback,
                        nullptr, &m_pkCacheManager) != 0)
    {
        FT_Done_Library(m_pkLibrary);
        delete m_pkMemory;
        Fail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of cache manager!\n");
    }
    if (FTC_CMapCache_New(m_pkCacheManager, &m_pkCharmapCache) != 0)
    {
        FTC_Manager_Done(m_pkCacheManager);
        FT_Done_Library(m_pkLibrary);
        delete m_pkMemory;
        Fail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of charmap cache!\n");
    }
    if (FTC_SBitCache_New(m_pkCacheManager, &ms_kFTGlyphBitmapCache) != 0)
    {
        ms_kFTGlyphBitmapCache = nullptr;
        FTC_Manager_Done(m_pkCacheManager);
        FT_Done_Library(m_pkLibrary);
        delete m_pkMemory;
        Fail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of small bitmap cache!\n");
    }

    // The current-font state is the process's: a font wrapper made before this one
    // must leave no size object of its caches behind.
    ClearCurrentFontState();
    // Width and height of the scaler are whole pixels; with 0 here FreeType would read them as
    // 1/64 points. ClearCurrentFontState leaves this field alone, so setting it once is enough.
    ms_kCurFTFontAttributes.pixel = 1;
    if (!m_kFontTable.SetQuantity(m_uiNOFFonts, false))
    {
        FTC_Manager_Done(m_pkCacheManager);
        FT_Done_Library(m_pkLibrary);
        delete m_pkMemory;
        ms_kFTGlyphBitmapCache = nullptr;
        Fail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization!\n");
    }
}

CFntWrapFreeType::~CFntWrapFreeType()
{
    // Ending the manager closes every face and so every font file stream.
    FTC_Manager_Done(m_pkCacheManager);
    // The library still frees its objects through m_pkMemory, so the record goes last.
    FT_Done_Library(m_pkLibrary);
    delete m_pkMemory;
    ms_kFTGlyphBitmapCache = nullptr;
    ClearCurrentFontState();
}

// Registers a new wrapper unless a font wrapper of any kind is already there, which gives false
// and changes nothing. When the constructor throws, the registry is not touched either.
bool CFntWrapFreeType::CreateInstance(const unsigned int& uiCacheSize, const unsigned int& uiMaxFaces,
                                      const unsigned int& uiMaxSizes)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasFntWrap())
    {
        return false;
    }
    rkRegistry.SetFntWrap(new CFntWrapFreeType(uiCacheSize, uiMaxFaces, uiMaxSizes));
    return true;
}

// Brings the shared state back to no font: IsCurrentFontReady then answers false, so texts draw
// nothing and measure 0. The glyph bitmap cache is not part of it and is reset by the constructor
// and destructor themselves.
void CFntWrapFreeType::ClearCurrentFontState()
{
    ms_kCurFTFontAttributes.face_id = nullptr;
    ms_kCurFTFontAttributes.width = 0;
    ms_kCurFTFontAttributes.height = 0;
    ms_kCurFTFont = nullptr;
    ms_bCurFontLoaded = false;
    ms_uiIndexOfUnicodeCharmap = 0;
    ms_iAscender = 0;
    ms_iDescender = 0;
    ms_iInternalLeading = 0;
}

// IDs start at -2, which has slot 0, so the dummy font 0 sits in slot 2. With 5 fonts the valid
// IDs are -2 to 2. Both the count and the real table length are checked, so Entry is not reached
// with an ID beyond the table.
bool CFntWrapFreeType::IsValidFontID(const FontResource_t& eFont) const
{
    // Widened first: the largest ID read from a file must not overflow.
    const long long llSlot = static_cast<long long>(eFont) + 2;
    return eFont >= -2 && llSlot < m_uiNOFFonts && llSlot < m_kFontTable.GetQuantity();
}

// FLT_MAX as the limit means the text is not cut by width; the measured size is dropped.
void CFntWrapFreeType::Text(const float& fX, const float& fY, const Zt_String* pkText)
{
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    unsigned int uiCount = 0;
    RenderTextInternal(pkText, TEXT_DRAW, fX, fY, fWidth, fHeight, FLT_MAX, uiCount);
}

// Gives 0 x 0 for a null or empty text, when no font is ready, and when a glyph of the text cannot
// be looked up.
void CFntWrapFreeType::RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight)
{
    unsigned int uiCount = 0;
    RenderTextInternal(pkText, TEXT_MEASURE, 0.0f, 0.0f, rfWidth, rfHeight, FLT_MAX, uiCount);
}

// The table can only grow. The count is raised after the table has grown, so a failed allocation
// leaves the old range of IDs valid.
bool CFntWrapFreeType::SetNOFFonts(unsigned int uiCount)
{
    if (m_uiNOFFonts >= uiCount)
    {
        return false;
    }
    if (!m_kFontTable.SetQuantity(uiCount, true))
    {
        return false;
    }
    m_uiNOFFonts = uiCount;
    return true;
}

// The font whose ID stands for the face in the cache: the font itself, another font of the same
// file, or 0 while the face is not resolved.
FontResource_t CFntWrapFreeType::GetReferencedFontID(const FontResource_t& eFont)
{
    if (IsValidFontID(eFont))
    {
        return Entry(eFont).m_eFaceID;
    }
    LogError(Zt_String("CFntWrapFreeType::GetReferencedFontID: The font id ") + Number(eFont) +
             " is invalid. Returning DUMMY_FONT. \n");
    return FontResource_t(0);
}

// Resolves a font to the face it uses and records that in its entry, so that fonts of one file and
// style open the file once. Say fonts 5 and 6 name the same file and style and 5 is already its
// own face: asked for 6, the scan meets 5, entry 6 gets face 5, eFont becomes 5 and the answer is
// true. With no such font, 6 becomes its own face and the answer is false. eFont is overwritten,
// so callers pass a copy.
bool CFntWrapFreeType::FindFontIDWithSameFont(FontResource_t& eFont, const FontResource_t& eExclude)
{
    if (!IsValidFontID(eFont))
    {
        return false;
    }
    FreeTypeFontEntry_t& rkEntry = Entry(eFont);
    if (rkEntry.m_eFaceID != 0)
    {
        eFont = rkEntry.m_eFaceID;
        return true;
    }
    CGUIResourceManager& rkResources = Resources();
    const Zt_String kPath = rkResources.GetFontPath(eFont);
    if (kPath.IsEmpty())
    {
        // Logged once per font: the flag stays set until a path is found, or each SetFont of an
        // unregistered font would write the line again.
        if (!rkEntry.m_bUnregisteredReported && !rkResources.HasFontListFailed())
        {
            LogError(Zt_String("CFntWrapFreeType::FindFontIDWithSameFont: The font for ID ") + Number(eFont) +
                     " was not registered. " + rkResources.AboutListRead(CGUIResourceManager::LIST_FONTS) +
                     rkResources.AskerOf(CGUIResourceManager::LIST_FONTS, static_cast<int>(eFont)) + "\n");
        }
        rkEntry.m_bUnregisteredReported = true;
        return false;
    }
    rkEntry.m_bUnregisteredReported = false;

    // Unless the scan finds a partner, the font is its own face.
    FontResource_t eFace = eFont;
    bool bShared = false;
    for (unsigned int uiIndex = 0; uiIndex < m_kFontTable.GetQuantity(); ++uiIndex)
    {
        // Slot back to ID, the reverse of the + 2 in IsValidFontID.
        const FontResource_t eOther = FontResource_t(static_cast<int>(uiIndex) - 2);
        if (eOther == eFont || eOther == eExclude || rkResources.GetFontPath(eOther) != kPath)
        {
            continue;
        }
        // Only the first font of the same file is considered.
        const FontResource_t eOtherFace = m_kFontTable[uiIndex].m_eFaceID;
        if (eOtherFace != 0 && eOtherFace != eExclude &&
            rkResources.GetFontStyle(eOtherFace) == rkResources.GetFontStyle(eFont))
        {
            eFace = eOtherFace;
            bShared = true;
        }
        break;
    }
    // Recorded in both cases, so the next call answers from the entry without a scan.
    rkEntry.m_eFaceID = eFace;
    eFont = eFace;
    return bShared;
}

// Checks that the file can be opened and resolves the face, but reads no font data. When the file
// is missing the entry stays unresolved, and SetFont resolves it later.
void CFntWrapFreeType::LoadFont(const FontResource_t& eFont)
{
    if (!IsValidFontID(eFont))
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    const Zt_String kPath = rkRegistry.GetResourceManager().GetFontPath(eFont);
    if (kPath.IsEmpty())
    {
        return;
    }
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    // Quietly: the face's opening names a file that is not there, once for all its fonts.
    Zt_String kWhy;
    Zt_File* pkFile = rkFiles.OpenQuietly(kPath, CGUIResourceFileHandler::BUFFER_NONE, kWhy);
    if (pkFile == nullptr)
    {
        return;
    }
    rkFiles.Close(pkFile);
    // The face itself is opened by the cache manager when it is first needed.
    FontResource_t eFace = eFont;
    FindFontIDWithSameFont(eFace, FontResource_t(0));
}

// This is no plain query: it resolves the font and may open its file. The lookup has to come
// before the base's answer, since it is the attempt to open the face that brings a failure to
// light.
bool CFntWrapFreeType::HasFailedFile(const FontResource_t& eFont)
{
    if (!IsValidFontID(eFont) || eFont == 0)
    {
        return false;
    }
    if (Entry(eFont).m_eFaceID == 0)
    {
        // A font without a file is not one whose file failed; SetFont names it.
        if (Resources().GetFontPath(eFont).IsEmpty())
        {
            return false;
        }
        FontResource_t eFace = eFont;
        FindFontIDWithSameFont(eFace, FontResource_t(0));
    }
    // Opens the face unless the cache holds it: a file that fails is named there.
    FT_Face pkFace = nullptr;
    return FTC_Manager_LookupFace(m_pkCacheManager, FaceID(Entry(eFont).m_eFaceID), &pkFace) != 0 &&
           CFntWrap::HasFailedFile(eFont);
}

// Unlinks every font that uses this one as its face, and they resolve again at their next SetFont.
// Unloading a font that borrows another's face clears just its own entry: if 6 uses face 5,
// unloading 6 leaves 5 in the cache.
void CFntWrapFreeType::UnloadFont(const FontResource_t& eFont)
{
    if (eFont == 0 || !IsValidFontID(eFont))
    {
        return;
    }
    for (unsigned int uiIndex = 0; uiIndex < m_kFontTable.GetQuantity(); ++uiIndex)
    {
        if (m_kFontTable[uiIndex].m_eFaceID == eFont)
        {
            m_kFontTable[uiIndex].m_eFaceID = FontResource_t(0);
        }
    }
    Entry(eFont) = FreeTypeFontEntry_t();
    FTC_Manager_RemoveFaceID(m_pkCacheManager, FaceID(eFont));
    // The ID may come back with another file.
    ForgetGlyphs();
    // Either test alone would miss a case: the current font may be another one that borrows this
    // face, or it may be this font drawing with a borrowed face.
    if (FontOf(ms_kCurFTFontAttributes.face_id) == eFont || m_eCurrentFont == eFont)
    {
        m_eCurrentFont = FontResource_t(0);
        ClearCurrentFontState();
    }
}

// Resolves the face first, then lets the base make the font current, then looks up size and
// metrics. When m_eCurrentFont ends up 0 the statics keep the previous font's values, and
// IsCurrentFontReady keeps the text walks from using them.
void CFntWrapFreeType::SetFont(const FontResource_t& eFont)
{
    if (!IsValidFontID(eFont))
    {
        // The base logs and throws.
        CFntWrap::SetFont(eFont);
        return;
    }
    // Setting the current font again costs nothing, unless its face was unlinked by UnloadFont in
    // the meantime.
    if (eFont == m_eCurrentFont && Entry(eFont).m_eFaceID != 0)
    {
        return;
    }
    if (eFont != 0 && Entry(eFont).m_eFaceID == 0)
    {
        FontResource_t eFace = eFont;
        FindFontIDWithSameFont(eFace, FontResource_t(0));
    }
    CFntWrap::SetFont(eFont);
    if (m_eCurrentFont != 0)
    {
        const FT_UInt uiSize = Resources().GetFontSize(m_eCurrentFont);
        ms_kCurFTFontAttributes.face_id = FaceID(Entry(m_eCurrentFont).m_eFaceID);
        ms_kCurFTFontAttributes.width = uiSize;
        ms_kCurFTFontAttributes.height = uiSize;
        LookupFont(&ms_kCurFTFontAttributes, ms_kCurFTFont, ms_iDescender, ms_iAscender, ms_iInternalLeading,
                   ms_uiIndexOfUnicodeCharmap);
    }
}

// Fetches the size object from the cache, opening the face if need be, and derives the line
// metrics in whole pixels. With a null face the outputs stay untouched. False means no usable font
// or no charmap.
bool CFntWrapFreeType::LookupFont(FTC_Scaler pkScaler, FT_Size& rpkSize, int& riDescender, int& riAscender,
                                  int& riInternalLeading, unsigned int& ruiCharmapIndex)
{
    if (pkScaler->face_id == nullptr)
    {
        return false;
    }
    const FT_Error iError = FTC_Manager_LookupSize(m_pkCacheManager, pkScaler, &rpkSize);
    if (iError != 0)
    {
        // Cleared before the reason is sought, so every failure path leaves the text calls
        // disabled.
        ms_bCurFontLoaded = false;
        if (CFntWrap::HasFailedFile(m_eCurrentFont) || IsUnsizable(pkScaler->face_id, iError))
        {
            // Its file is named in a line of its own.
            return false;
        }
        if (iError == ciOutOfMemory)
        {
            LogError(Zt_String("CFntWrapFreeType::LookupFont: Out of memory.\n"));
        }
        else if (iError == ciUnknownFileFormat)
        {
            LogError(Zt_String(
                "CFntWrapFreeType::LookupFont: Unknown format for font-file. Maybe bitmap-font?\n"));
        }
        else
        {
            LogError(Zt_String("CFntWrapFreeType::LookupFont: Could not look up font with ID ") +
                     Number(m_eCurrentFont) + " in freetype cache. Freetype error " + Number(iError) + ".\n");
        }
        return false;
    }
    ms_bCurFontLoaded = true;
    FT_Face pkFace = rpkSize->face;
    const FT_Long lYScale = static_cast<FT_Int32>(rpkSize->metrics.y_scale);
    // FT_MulFix turns font units into 1/64 pixels, and + 63 with the shift rounds up. With 2048
    // units per EM at 16 pixels the scale is 0.5: an ascender of 1900 gives 950, so (950 + 63) >>
    // 6 = 15; a descender of -500 gives -250, so -187 >> 6 = -3. The EM itself gives 16, which
    // leaves an internal leading of 15 + 3 - 16 = 2.
    riDescender = static_cast<int>((FT_MulFix(pkFace->descender, lYScale) + 63) >> 6);
    riAscender = static_cast<int>((FT_MulFix(pkFace->ascender, lYScale) + 63) >> 6);
    riInternalLeading =
        riAscender - riDescender - static_cast<int>((FT_MulFix(pkFace->units_per_EM, lYScale) + 63) >> 6);
    // A font of bitmaps only has no font units to scale; its metrics come from the size object,
    // already in 1/64 pixels. The internal leading keeps the value computed above.
    if (riAscender == 0)
    {
        riAscender = static_cast<int>(rpkSize->metrics.ascender >> 6);
        riDescender = static_cast<int>(rpkSize->metrics.descender >> 6);
    }
    // Without a Unicode charmap, such as in a symbol font, the first charmap serves instead;
    // characters are then looked up by that map's codes.
    if (FT_Select_Charmap(pkFace, FT_ENCODING_UNICODE) != 0)
    {
        if (pkFace->num_charmaps == 0)
        {
            LogError(Zt_String(
                         "CFntWrapFreeType::LookupFont: Could not select Unicode Charmap for font with id ") +
                     Number(m_eCurrentFont) + "\n");
            return false;
        }
        FT_Set_Charmap(pkFace, pkFace->charmaps[0]);
    }
    // The charmap cache takes the map by its index at each lookup, not from the face's current
    // selection.
    ruiCharmapIndex = static_cast<unsigned int>(FT_Get_Charmap_Index(pkFace->charmap));
    return true;
}

// Tells whether the lookup failed because a font of fixed sizes lacks the one asked for, for
// example 14 pixels from a file that holds 12 and 16. Each test runs only if the one before it
// held, so any other error leaves the face cached and LookupFont logs it.
bool CFntWrapFreeType::IsUnsizable(FTC_FaceID pFaceID, FT_Error iError)
{
    // A face opened for fonts of sizes it holds, and shared by a later one of another size.
    FT_Face pkFace = nullptr;
    if (iError != ciInvalidPixelSize || FTC_Manager_LookupFace(m_pkCacheManager, pFaceID, &pkFace) != 0 ||
        !CFreeTypeEnv::ReportUnsizableFile(pkFace, Resources().GetFontPath(FontOf(pFaceID)),
                                           "CFntWrapFreeType::LookupFont"))
    {
        return false;
    }
    // Opened again, the face meets the record of failed files: every font of the file is one
    // whose file failed. No size of it is current: this lookup failed.
    FTC_Manager_RemoveFaceID(m_pkCacheManager, pFaceID);
    ForgetGlyphs();
    return true;
}

// Gives the size of the glyph's bitmap, not its advance. When the font is not ready or the glyph
// cannot be had, rkMetrics is left as it was, so the caller has to set it beforehand.
void CFntWrapFreeType::GetGlyphMetrics(char cChar, GlyphMetrics_t& rkMetrics)
{
    if (m_eCurrentFont == 0 || ms_kCurFTFontAttributes.face_id == nullptr || !ms_bCurFontLoaded ||
        ms_kCurFTFont == nullptr || ms_kCurFTFont->face == nullptr)
    {
        return;
    }
    // The character is widened with its sign, as a text unit would not be.
    const FT_UInt32 uiUnit = static_cast<unsigned short>(static_cast<short>(static_cast<signed char>(cChar)));
    const FT_UInt uiGlyph = FTC_CMapCache_Lookup(m_pkCharmapCache, ms_kCurFTFontAttributes.face_id,
                                                 static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap), uiUnit);
    FTC_ImageTypeRec kType;
    kType.face_id = ms_kCurFTFontAttributes.face_id;
    kType.width = ms_kCurFTFontAttributes.width;
    kType.height = ms_kCurFTFontAttributes.height;
    // Renders outlines even where the font also embeds bitmaps. ForEachGlyph uses the same flags,
    // so both share their entries in the bitmap cache.
    kType.flags = FT_LOAD_NO_BITMAP;
    FTC_SBit pkBitmap = nullptr;
    if (FTC_SBitCache_Lookup(ms_kFTGlyphBitmapCache, &kType, uiGlyph, &pkBitmap, nullptr) != 0 ||
        pkBitmap == nullptr)
    {
        return;
    }
    rkMetrics.m_fWidth = static_cast<float>(pkBitmap->width);
    rkMetrics.m_fHeight = static_cast<float>(pkBitmap->height);
}

// Has to hold before ForEachGlyph runs, which reads ms_kCurFTFont->face unchecked. The pointer is
// tested ahead of the face it leads to.
bool CFntWrapFreeType::IsCurrentFontReady() const
{
    return m_eCurrentFont != 0 && ms_kCurFTFontAttributes.face_id != nullptr && ms_bCurFontLoaded &&
           ms_kCurFTFont != nullptr && ms_kCurFTFont->face != nullptr;
}

// The tables are keyed by face ID and pixel size, not by file. If a face were removed without
// this, an ID that comes back with another file would match the old advances and kernings.
void CFntWrapFreeType::ForgetGlyphs()
{
    for (GlyphTable_t& rkTable : m_akGlyphTables)
    {
        rkTable = GlyphTable_t();
    }
}

// Finds the table of a face at one pixel size, or empties the one used longest ago for it: with
// last uses 7, 3 and 9, the one with 3 goes. The size is part of the key because advances and
// kernings are held in pixels. The reference is good until a later call reuses the table.
CFntWrapFreeType::GlyphTable_t& CFntWrapFreeType::GlyphTable(FTC_FaceID pkFace, FT_UInt uiWidth,
                                                             FT_UInt uiHeight)
{
    GlyphTable_t* pkOldest = &m_akGlyphTables[0];
    GlyphTable_t* pkFound = nullptr;
    for (GlyphTable_t& rkTable : m_akGlyphTables)
    {
        if (rkTable.m_pkFace == pkFace && rkTable.m_uiWidth == uiWidth && rkTable.m_uiHeight == uiHeight)
        {
            pkFound = &rkTable;
            break;
        }
        pkOldest = rkTable.m_ullUsed < pkOldest->m_ullUsed ? &rkTable : pkOldest;
    }
    if (pkFound == nullptr)
    {
        pkFound = pkOldest;
        *pkFound = GlyphTable_t();
        pkFound->m_pkFace = pkFace;
        pkFound->m_uiWidth = uiWidth;
        pkFound->m_uiHeight = uiHeight;
    }
    // A running count rather than a time: the highest stamp is the latest use.
    pkFound->m_ullUsed = ++m_ullGlyphTableUses;
    return *pkFound;
}

// Asks FreeType for the kerning of a pair and stores it in the two-slot set that the caller's hash
// chose. Failures and pairs with glyph 0 are stored as 0, so they are not asked for again.
float CFntWrapFreeType::Kerning(KerningSlot_t* pkSet, FT_Face pkFace, FT_UInt uiPrevious, FT_UInt uiGlyph)
{
    // The pair found last goes first, the other one second; the second one is forgotten.
    pkSet[1] = pkSet[0];
    // The previous glyph fills the upper 32 bits, which keeps the pair 5, 9 apart from 9, 5.
    pkSet[0].m_ullPair = (static_cast<unsigned long long>(uiPrevious) << 32) | uiGlyph;
    FT_Vector kDelta;
    // kDelta is read only when FT_Get_Kerning succeeded, as it is unset otherwise. Its unit is
    // 1/64 pixel: 64 gives 127 >> 6 = 1, and -64 gives -1 >> 6 = -1.
    pkSet[0].m_fKerning =
        uiPrevious != 0 && uiGlyph != 0 &&
                FT_Get_Kerning(pkFace, uiPrevious, uiGlyph, FT_KERNING_DEFAULT, &kDelta) == 0
            ? static_cast<float>((kDelta.x + 63) >> 6)
            : 0.0f;
    return pkSet[0].m_fKerning;
}

// The slow way for one unit: charmap cache, then bitmap cache, then the result goes into the slot
// for later measuring. The bitmap is not locked in the cache, so it must be used before the next
// lookup, which may discard it.
CFntWrapFreeType::LookedUp_t CFntWrapFreeType::LookUpGlyph(GlyphSlot_t& rkSlot, FT_UInt32 uiUnit,
                                                           FTC_ImageTypeRec& rkType)
{
    LookedUp_t kGlyph;
    // A unit the font has no glyph for gives index 0, the missing-glyph shape, and goes on like
    // any other.
    kGlyph.m_uiGlyph = rkSlot.m_uiUnit == uiUnit
                           ? rkSlot.m_uiGlyph
                           : FTC_CMapCache_Lookup(m_pkCharmapCache, rkType.face_id,
                                                  static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap), uiUnit);
    FreeTypeFontEntry_t& rkCurrent = Entry(m_eCurrentFont);
    // Once its advance is known, a space needs no bitmap. The answer then carries none, which
    // WalkLine takes as nothing to draw, and the slot is not written.
    if (uiUnit == 0x20 && rkCurrent.m_iSpaceAdvance != -1)
    {
        kGlyph.m_iAdvance = rkCurrent.m_iSpaceAdvance;
        return kGlyph;
    }
    if (FTC_SBitCache_Lookup(ms_kFTGlyphBitmapCache, &rkType, kGlyph.m_uiGlyph, &kGlyph.m_pkBitmap,
                             nullptr) != 0 ||
        kGlyph.m_pkBitmap == nullptr)
    {
        kGlyph.m_bFound = false;
        return kGlyph;
    }
    kGlyph.m_iAdvance = kGlyph.m_pkBitmap->xadvance;
    if (uiUnit == 0x20)
    {
        rkCurrent.m_iSpaceAdvance = kGlyph.m_iAdvance;
    }
    // Written only after both lookups succeeded, so a slot never describes a glyph that could not
    // be rendered.
    rkSlot.m_uiUnit = uiUnit;
    rkSlot.m_uiGlyph = kGlyph.m_uiGlyph;
    rkSlot.m_iAdvance = kGlyph.m_iAdvance;
    return kGlyph;
}

// Inlined into each caller, so that the caller's pen and counts stay in registers: called, it
// left measuring a seventh slower.
template <class Glyph>
inline __attribute__((always_inline)) bool CFntWrapFreeType::ForEachGlyph(const Zt_UTF16* pusUnits,
                                                                          unsigned int uiLength, bool bDraw,
                                                                          const Glyph& fnGlyph)
{
    // Calls fnGlyph with the index, kerning, advance and bitmap of each unit in order; the bitmap
    // is null when the slots answered. A false from fnGlyph ends the walk, but the result is still
    // true. False is returned only when a glyph could not be looked up.
    FT_Face pkFace = ms_kCurFTFont->face;
    // Without kerning the pair slots are neither read nor filled, and each glyph gets 0.
    const bool bKerning = FT_HAS_KERNING(pkFace) && !CFreeTypeEnv::GetDisableKerning();
    FTC_ImageTypeRec kType;
    kType.face_id = ms_kCurFTFontAttributes.face_id;
    kType.width = ms_kCurFTFontAttributes.width;
    kType.height = ms_kCurFTFontAttributes.height;
    kType.flags = FT_LOAD_NO_BITMAP;
    GlyphTable_t& rkTable = GlyphTable(kType.face_id, kType.width, kType.height);
    GlyphSlot_t* const pkGlyphs = rkTable.m_akGlyphs;
    KerningSlot_t* const pkKernings = rkTable.m_akKernings;
    // A pair with glyph 0 has a slot too, its kerning 0, so that a slot answers every pair. Two
    // slots a hash: with one, the pairs of a line of a hundred glyphs met about four others' hash,
    // and each walk asked FreeType for their kerning again.
    const auto fnSet = [pkKernings](FT_UInt uiPrevious, FT_UInt uiGlyph)
    { return pkKernings + (uiPrevious * 31u + uiGlyph) % (cuiKerningSlots / 2) * 2; };
    // Takes the start of a set, which fnSet places at an even index, so pkSet[1] is still inside
    // the array. Null means the pair is in neither slot.
    const auto fnFound = [](const KerningSlot_t* pkSet, FT_UInt uiPrevious,
                            FT_UInt uiGlyph) -> const KerningSlot_t*
    {
        const unsigned long long ullPair = (static_cast<unsigned long long>(uiPrevious) << 32) | uiGlyph;
        return pkSet[0].m_ullPair == ullPair ? pkSet : pkSet[1].m_ullPair == ullPair ? pkSet + 1 : nullptr;
    };
    // Glyph 0 stands for no predecessor, so the first glyph of a text gets a kerning of 0.
    FT_UInt uiPrevious = 0;
    unsigned int uiIndex = 0;
    while (uiIndex < uiLength)
    {
        // Measuring alone can take this path: drawing needs the bitmap, and the slots hold none.
        if (!bDraw)
        {
            // Glyphs and pairs the slots hold, without a call: across calls the loop would keep
            // its values on the stack instead of in registers.
            for (; uiIndex < uiLength; ++uiIndex)
            {
                const FT_UInt32 uiUnit = pusUnits[uiIndex];
                const GlyphSlot_t& rkSlot = pkGlyphs[uiUnit % cuiGlyphSlots];
                if (rkSlot.m_uiUnit != uiUnit)
                {
                    // Nothing has been reported for this unit yet; the code below handles the same
                    // index and the loop then comes back here.
                    break;
                }
                float fKerning = 0.0f;
                if (bKerning)
                {
                    const KerningSlot_t* pkPair =
                        fnFound(fnSet(uiPrevious, rkSlot.m_uiGlyph), uiPrevious, rkSlot.m_uiGlyph);
                    if (pkPair == nullptr)
                    {
                        break;
                    }
                    fKerning = pkPair->m_fKerning;
                }
                if (!fnGlyph(uiIndex, fKerning, rkSlot.m_iAdvance, FTC_SBit(nullptr)))
                {
                    return true;
                }
                uiPrevious = rkSlot.m_uiGlyph;
            }
            // The inner loop also ends on a miss; only at the end of the text is there no unit
            // left to look up.
            if (uiIndex == uiLength)
            {
                break;
            }
        }
        // One glyph through FreeType's caches.
        const FT_UInt32 uiUnit = pusUnits[uiIndex];
        GlyphSlot_t& rkSlot = pkGlyphs[uiUnit % cuiGlyphSlots];
        LookedUp_t kGlyph;
        // While measuring, the glyph may be in its slot and only the pair missing; then the slot's
        // values are used and just the kerning is asked for.
        if (rkSlot.m_uiUnit != uiUnit || bDraw)
        {
            kGlyph = LookUpGlyph(rkSlot, uiUnit, kType);
            if (!kGlyph.m_bFound)
            {
                return false;
            }
        }
        else
        {
            kGlyph.m_uiGlyph = rkSlot.m_uiGlyph;
            kGlyph.m_iAdvance = rkSlot.m_iAdvance;
        }
        float fKerning = 0.0f;
        if (bKerning)
        {
            KerningSlot_t* pkSet = fnSet(uiPrevious, kGlyph.m_uiGlyph);
            const KerningSlot_t* pkPair = fnFound(pkSet, uiPrevious, kGlyph.m_uiGlyph);
            // Kerning also stores the pair, so the next walk over the same text can stay in the
            // fast loop.
            fKerning =
                pkPair != nullptr ? pkPair->m_fKerning : Kerning(pkSet, pkFace, uiPrevious, kGlyph.m_uiGlyph);
        }
        if (!fnGlyph(uiIndex, fKerning, kGlyph.m_iAdvance, kGlyph.m_pkBitmap))
        {
            break;
        }
        uiPrevious = kGlyph.m_uiGlyph;
        ++uiIndex;
    }
    return true;
}

template <bool bDraw>
bool CFntWrapFreeType::WalkLine(const Zt_UTF16* pusUnits, unsigned int uiLength, const float& fX,
                                const float& fY, float fMaxWidth, float& rfPen, unsigned int& ruiCount)
{
    // Drawing and measuring each walk in a copy of their own, without the other's branches.
    float fPen = 0.0f;
    // Counts UTF-16 units, not the characters they may form.
    unsigned int uiCount = 0;
    const float fSpacing = m_fFontSpacing;
    // Measuring skips this at compile time. The resource manager is asked only when the fake
    // styles are switched on.
    const bool bBold = bDraw && CFreeTypeEnv::GetFakeBoldAndItalic() &&
                       (Resources().GetFontStyle(m_eCurrentFont) & CFntWrap::FONT_BOLD) != 0;
    // One image serves all glyphs of the line. It is marked as borrowed because its pixels belong
    // to the glyph cache or the working memory.
    CGUIImageData kImage;
    if (bDraw)
    {
        kImage.SetMemoryType(CGUIImageData::cuiMemoryBorrowed);
        kImage.SetImageType(CGUICommonEnums::IMAGETYPE_A8);
    }
    const bool bComplete = ForEachGlyph(pusUnits, uiLength, bDraw,
                                        [&](unsigned int, float fKerning, int iAdvance, FTC_SBit pkBitmap)
                                        {
                                            // The order matters: kerning shifts this glyph, so it
                                            // comes before the drawing, and the advance after it.
                                            fPen += fKerning;
                                            if (bDraw && pkBitmap != nullptr && pkBitmap->buffer != nullptr &&
                                                pkBitmap->width != 0 && pkBitmap->height != 0)
                                            {
                                                DrawGlyph(*pkBitmap, fPen, fX, fY, kImage, bBold);
                                            }
                                            fPen += static_cast<float>(iAdvance);
                                            // The glyph that crosses the limit is not counted,
                                            // though its advance is in the pen and it was already
                                            // drawn. With advances of 8, spacing 1 and a limit of
                                            // 20 the pen goes 8, 9, 17, 18, 26: the count is 2 and
                                            // the pen 26. Without a limit three such glyphs
                                            // measure 27, as the spacing after the last one is
                                            // included.
                                            if (fPen > fMaxWidth)
                                            {
                                                return false;
                                            }
                                            fPen += fSpacing;
                                            ++uiCount;
                                            return true;
                                        });
    rfPen = fPen;
    ruiCount = uiCount;
    return bComplete;
}

// Shared body of drawing and measuring. The outputs are set to 0 first, so each early return
// reports an empty size. After a failed glyph the size stays 0, while ruiCount tells how many were
// walked and those already drawn remain.
void CFntWrapFreeType::RenderTextInternal(const Zt_String* pkText, const TextOperation_t& eOperation,
                                          const float& fX, const float& fY, float& rfWidth, float& rfHeight,
                                          float fMaxWidth, unsigned int& ruiCount)
{
    rfWidth = 0.0f;
    rfHeight = 0.0f;
    ruiCount = 0;
    if (pkText == nullptr || pkText->IsEmpty() || !IsCurrentFontReady())
    {
        return;
    }
    const Zt_UTF16* pusUnits = pkText->GetInternalUTF16();
    // The text ends at its first terminator.
    const unsigned int uiStored = pkText->GetLength();
    const unsigned int uiLength =
        HoldsTerminator(pusUnits, uiStored) ? pkText->GetLengthUTF16(pusUnits) : uiStored;
    float fPen = 0.0f;
    const bool bComplete = eOperation == TEXT_DRAW
                               ? WalkLine<true>(pusUnits, uiLength, fX, fY, fMaxWidth, fPen, ruiCount)
                               : WalkLine<false>(pusUnits, uiLength, fX, fY, fMaxWidth, fPen, ruiCount);
    if (!bComplete)
    {
        // The text ends here, unmeasured.
        return;
    }
    // The height is that of the font's line, whatever glyphs the text has: an ascender of 15 and a
    // descender of -3 give 18.
    rfHeight = static_cast<float>(ms_iAscender - ms_iDescender);
    rfWidth = fPen;
}

// Records the pen before each unit and the kerning applied to it, so that any piece can be
// measured by subtraction. Advances 8 and 6, spacing 1 and a kerning of -1 between them give pens
// 0, 9, 15 and kernings 0, -1, 0; the second unit alone is 15 - 9 + 1 = 7 wide, as measuring it
// alone gives. False means the arrays must not be used.
bool CFntWrapFreeType::WalkText(const Zt_UTF16* pusUnits, unsigned int uiCount, std::vector<float>& rkPens,
                                std::vector<float>& rkKerning)
{
    rkPens.assign(uiCount + 1, 0.0f);
    rkKerning.assign(uiCount + 1, 0.0f);
    // Differences of pens are exact only while every sum is a whole number below 2^24.
    const float fLimit = 16777216.0f;
    // A spacing of 0.5, for example, is refused, since the pens would no longer be whole numbers.
    if (m_fFontSpacing != std::floor(m_fFontSpacing) || std::fabs(m_fFontSpacing) >= fLimit / 2)
    {
        return false;
    }
    if (HoldsTerminator(pusUnits, uiCount))
    {
        // Measuring stops at a terminator, a piece beyond it would not.
        return false;
    }
    // True with pens of 0 agrees with RequiredSpace, which also gives 0 without a font.
    if (uiCount == 0 || !IsCurrentFontReady())
    {
        return true;
    }
    float fPen = 0.0f;
    bool bExact = true;
    // Copies the walk's calls cannot change: read once, not at every glyph.
    float* const pfPens = rkPens.data();
    float* const pfKerning = rkKerning.data();
    const float fSpacing = m_fFontSpacing;
    const bool bComplete = ForEachGlyph(pusUnits, uiCount, false,
                                        [&](unsigned int uiIndex, float fKerning, int iAdvance, FTC_SBit)
                                        {
                                            pfKerning[uiIndex] = fKerning;
                                            fPen += fKerning + static_cast<float>(iAdvance) + fSpacing;
                                            pfPens[uiIndex + 1] = fPen;
                                            // The walk ends at the first pen out of range, and the
                                            // result is then false.
                                            bExact = std::fabs(fPen) < fLimit;
                                            return bExact;
                                        });
    return bComplete && bExact;
}

// Walks the text once and takes the count from the pens instead of measuring piece after piece.
// When WalkText refuses, the base's own way gives the answer. The two arrays are members, so their
// memory is reused from call to call.
void CFntWrapFreeType::FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount,
                                       const bool& bFromEnd)
{
    ruiCount = 0;
    if (pkText == nullptr)
    {
        return;
    }
    const unsigned int uiLength = pkText->GetLength();
    if (!WalkText(pkText->GetInternalUTF16(), uiLength, m_kPens, m_kKerning))
    {
        CFntWrap::FittingNumChars(pkText, fWidth, ruiCount, bFromEnd);
        return;
    }
    ruiCount = FittingInWalk(m_kPens, m_kKerning, 0, uiLength, fWidth, bFromEnd);
}

// Places one glyph relative to the text's origin fX, fY, turns it if needed and passes it on as
// 8-bit coverage. The origin is the top of the line, not the baseline: with an ascender of 15 and
// a bitmap top of 12, fD is 3 and the glyph starts 3 pixels below it.
void CFntWrapFreeType::DrawGlyph(const FTC_SBitRec& kGlyph, float fPen, const float& fX, const float& fY,
                                 CGUIImageData& rkImage, bool bBold)
{
    // Works on a copy of the record, as the original belongs to the cache and must keep its buffer
    // and pitch.
    FTC_SBitRec kBitmap = kGlyph;
    if (kGlyph.format == FT_PIXEL_MODE_MONO)
    {
        // A font of bitmaps only: one bit a pixel.
        kBitmap.buffer = UnpackMonoBitmap(&kBitmap);
        kBitmap.pitch = static_cast<FT_Short>(kBitmap.width);
        if (kBitmap.buffer == nullptr)
        {
            return;
        }
    }
    else if (kGlyph.format != FT_PIXEL_MODE_GRAY)
    {
        // Rows of another depth are not a byte a pixel: not drawn.
        return;
    }
    const unsigned int uiW = kBitmap.width;
    const unsigned int uiH = kBitmap.height;
    const float fLeft = static_cast<float>(kBitmap.left);
    const float fD = static_cast<float>(ms_iAscender - kBitmap.top);
    // A rotation value out of range is drawn as unrotated.
    const unsigned int uiRotation = m_eRotation <= 3 ? m_eRotation : 0;

    unsigned char* pucPixels = nullptr;
    if (uiRotation == 0 && kBitmap.pitch == static_cast<int>(uiW))
    {
        // Rows already lie back to back: the cache's bytes are drawn as they are.
        pucPixels = kBitmap.buffer;
    }
    else
    {
        // Needed for a turned glyph, or for rows with padding, such as a width of 7 with a pitch
        // of 8. A turned one-bit glyph then holds two blocks, its unpacked form and this one.
        pucPixels = GetWorkingMemory(uiW * uiH);
        if (pucPixels == nullptr)
        {
            ReleaseWorkingMemory();
            return;
        }
    }

    float fGX = 0.0f;
    float fGY = 0.0f;
    switch (uiRotation)
    {
    // A quarter turn clockwise, with the text running down. In a glyph 3 wide and 2 high, the
    // top-left pixel goes to index 0 * 2 + 1 = 1, the right end of the first row of an image 2
    // wide and 3 high.
    case 1:
        fGX = fX - fD - static_cast<float>(uiH);
        fGY = fY + fPen;
        for (unsigned int i = 0; i < uiH; ++i)
        {
            const unsigned char* pucRow = Row(kBitmap, i);
            for (unsigned int j = 0; j < uiW; ++j)
            {
                pucPixels[j * uiH + (uiH - 1 - i)] = pucRow[j];
            }
        }
        break;
    // A half turn, with the text running left. For the same 3 x 2 glyph the top-left pixel goes to
    // index 1 * 3 + 2 = 5, the last one.
    case 2:
        fGX = fX - fPen - (fLeft + static_cast<float>(uiW));
        fGY = fY - static_cast<float>(uiH) - fD;
        for (unsigned int i = 0; i < uiH; ++i)
        {
            const unsigned char* pucRow = Row(kBitmap, i);
            for (unsigned int j = 0; j < uiW; ++j)
            {
                pucPixels[(uiH - 1 - i) * uiW + (uiW - 1 - j)] = pucRow[j];
            }
        }
        break;
    // A quarter turn counter-clockwise, with the text running up. The top-left pixel of the 3 x 2
    // glyph goes to index 2 * 2 + 0 = 4, the start of the bottom row.
    case 3:
        fGX = fX + fD;
        fGY = fY - fPen - static_cast<float>(uiW);
        for (unsigned int i = 0; i < uiH; ++i)
        {
            const unsigned char* pucRow = Row(kBitmap, i);
            for (unsigned int j = 0; j < uiW; ++j)
            {
                pucPixels[(uiW - 1 - j) * uiH + i] = pucRow[j];
            }
        }
        break;
    default:
        fGX = fX + fPen + fLeft;
        fGY = fY + fD;
        // Copies row by row to drop padding or to turn a bottom-up bitmap over; bytes used in
        // place are already in order.
        if (pucPixels != kBitmap.buffer)
        {
            for (unsigned int i = 0; i < uiH; ++i)
            {
                std::memcpy(pucPixels + i * uiW, Row(kBitmap, i), uiW);
            }
        }
        break;
    }
    // Quarter turns swap width and height; a half turn keeps them.
    const bool bTurned = uiRotation == 1 || uiRotation == 3;
    rkImage.SetWidth(bTurned ? uiH : uiW);
    rkImage.SetHeight(bTurned ? uiW : uiH);
    rkImage.SetData(pucPixels);
    // Imitates bold by drawing the glyph twice, one pixel apart on the screen's x axis whatever
    // the rotation. The advance is not widened, so measuring and drawing still agree.
    if (bBold)
    {
        RenderGlyphToScreen(fGX + 1.0f, fGY, rkImage);
    }
    RenderGlyphToScreen(fGX, fGY, rkImage);
    // The image outlives this glyph, so it must not keep a pointer to bytes that are released or
    // discarded next.
    rkImage.SetData(nullptr);
    // Most glyphs are drawn from the cache's bytes: releasing nothing is a tenth of their cost.
    if (pucPixels != kGlyph.buffer)
    {
        ReleaseWorkingMemory();
    }
}

// Goes straight to the back end's primitive, which adds no rendering offset; CGfxWrap::Text has
// already put it into the position.
void CFntWrapFreeType::RenderGlyphToScreen(const float& fX, const float& fY, CGUIImageData& rkImage)
{
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExtImpl(rkImage, fX, fY);
}

// Expands one bit a pixel to one byte, 0xFF or 0x00, with rows back to back, so that the result
// can pass as coverage. It lies in working memory and is given back by DrawGlyph. Null for an
// empty bitmap or when no memory can be had.
unsigned char* CFntWrapFreeType::UnpackMonoBitmap(FTC_SBit pkBitmap)
{
    if (pkBitmap == nullptr || pkBitmap->buffer == nullptr || pkBitmap->width == 0 || pkBitmap->height == 0)
    {
        return nullptr;
    }
    const unsigned int uiW = pkBitmap->width;
    const unsigned int uiH = pkBitmap->height;
    unsigned char* pucPixels = GetWorkingMemory(uiW * uiH);
    if (pucPixels == nullptr)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < uiH; ++i)
    {
        const unsigned char* pucRow = Row(*pkBitmap, i);
        for (unsigned int j = 0; j < uiW; ++j)
        {
            // The highest bit is the leftmost pixel: column 10 is in byte 10 >> 3 = 1 under the
            // mask 0x80 >> 2 = 0x20.
            pucPixels[i * uiW + j] = (pucRow[j >> 3] & (0x80 >> (j & 7))) != 0 ? 0xFF : 0x00;
        }
    }
    return pucPixels;
}
