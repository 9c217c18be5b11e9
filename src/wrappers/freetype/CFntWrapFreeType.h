#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <vector>

#include "core/ResourceIDs.h"
#include "wrappers/CFntWrap.h"
#include "zt/Zt_TArray.h"

class CGUIImageData;
class Zt_String;

// The font back end on FreeType 2: faces, character maps and glyph bitmaps come
// through FreeType's caches; fonts of the same file and style share one face, and
// glyph coverage is handed to the graphics wrapper as 8-bit alpha images.
class CFntWrapFreeType : public CFntWrap
{
public:
    // One per font slot.
    struct FreeTypeFontEntry_t
    {
        // The font ID whose face this font uses; 0 while none is assigned.
        FontResource_t m_eFaceID = FontResource_t(0);
        // In pixels; -1 while not known.
        int m_iSpaceAdvance = -1;
        // A font without a file is asked for at every frame: said once until it gets one.
        bool m_bUnregisteredReported = false;
    };

    // Logs and throws CGUIException when FreeType or one of its caches cannot be set up.
    CFntWrapFreeType(const unsigned int& uiCacheSize, const unsigned int& uiMaxFaces,
                     const unsigned int& uiMaxSizes);
    ~CFntWrapFreeType() override;

    // False when the component manager already holds a font wrapper.
    static bool CreateInstance(const unsigned int& uiCacheSize, const unsigned int& uiMaxFaces,
                               const unsigned int& uiMaxSizes);

    void Text(const float& fX, const float& fY, const Zt_String* pkText) override;
    void SetFont(const FontResource_t& eFont) override;
    bool IsValidFontID(const FontResource_t& eFont) const override;
    void GetGlyphMetrics(char cChar, GlyphMetrics_t& rkMetrics) override;
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override;
    // The search of the base, its pieces measured from one walk over the text.
    void FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount,
                         const bool& bFromEnd) override;
    // Exact while the spacing is whole pixels and every glyph can be had.
    bool WalkText(const Zt_UTF16* pusUnits, unsigned int uiCount, std::vector<float>& rkPens,
                  std::vector<float>& rkKerning) override;
    int GetAscender() override { return ms_iAscender; }
    int GetDescender() override { return ms_iDescender; }
    int GetInternalLeading() override { return ms_iInternalLeading; }
    void LoadFont(const FontResource_t& eFont) override;
    bool HasFailedFile(const FontResource_t& eFont) override;
    void UnloadFont(const FontResource_t& eFont) override;
    // The table never shrinks.
    bool SetNOFFonts(unsigned int uiCount) override;

    // Draws (x, y = top-left corner of the line) or only measures one line of text,
    // stopping after the character that takes the pen beyond fMaxWidth.
    virtual void RenderTextInternal(const Zt_String* pkText, const TextOperation_t& eOperation,
                                    const float& fX, const float& fY, float& rfWidth, float& rfHeight,
                                    float fMaxWidth, unsigned int& ruiCount);
    // Hands a glyph image to the graphics wrapper, top-left corner at (x, y).
    virtual void RenderGlyphToScreen(const float& fX, const float& fY, CGUIImageData& rkImage);

    // The face ID of a font; an ID beyond the table is logged and answered with 0.
    FontResource_t GetReferencedFontID(const FontResource_t& eFont);
    // Gives the font a face ID: that of the first other font of the same file when it
    // has one of the same style (true), else its own (false). eFont receives it.
    bool FindFontIDWithSameFont(FontResource_t& eFont, const FontResource_t& eExclude);
    // Looks the scaler's size up in the cache manager and derives the metrics.
    bool LookupFont(FTC_Scaler pkScaler, FT_Size& rpkSize, int& riDescender, int& riAscender,
                    int& riInternalLeading, unsigned int& ruiCharmapIndex);
    // Expands a 1-bit glyph bitmap to 0/255 coverage in working memory; null for an
    // empty bitmap or without working memory.
    unsigned char* UnpackMonoBitmap(FTC_SBit pkBitmap);

    static FTC_ScalerRec ms_kCurFTFontAttributes;
    static FT_Size ms_kCurFTFont;
    static bool ms_bCurFontLoaded;
    static int ms_iAscender;
    static int ms_iDescender;
    static int ms_iInternalLeading;
    static unsigned int ms_uiIndexOfUnicodeCharmap;
    static FTC_SBitCache ms_kFTGlyphBitmapCache;

protected:
    // Draws one glyph of a line whose pen stands at fPen, turned as the rotation asks;
    // rkImage is the borrowing descriptor it is handed over in. Glyphs of a bit or a byte a
    // pixel are drawn, those of other depths not.
    void DrawGlyph(const FTC_SBitRec& kGlyph, float fPen, const float& fX, const float& fY,
                   CGUIImageData& rkImage, bool bBold);

private:
    CFntWrapFreeType(const CFntWrapFreeType&) = delete;
    CFntWrapFreeType& operator=(const CFntWrapFreeType&) = delete;

    bool IsCurrentFontReady() const;
    // A size lookup failed for a face without scalable outlines that lacks the size: names its
    // file as failed and drops the face.
    bool IsUnsizable(FTC_FaceID pFaceID, FT_Error iError);
    // Steps the pen through the glyphs of the units as measuring and drawing do: fnGlyph(index,
    // kerning, advance, bitmap) per unit, the bitmap null for a space of known advance; fnGlyph
    // ends the walk by answering false. False when a glyph cannot be had.
    // Without bDraw the bitmap handed on may be null for any glyph.
    template <class Glyph>
    bool ForEachGlyph(const Zt_UTF16* pusUnits, unsigned int uiLength, bool bDraw, const Glyph& fnGlyph);
    // RenderTextInternal's walk: the pen after the units walked and how many were counted.
    template <bool bDraw>
    bool WalkLine(const Zt_UTF16* pusUnits, unsigned int uiLength, const float& fX, const float& fY,
                  float fMaxWidth, float& rfPen, unsigned int& ruiCount);
    FreeTypeFontEntry_t& Entry(const FontResource_t& eFont) { return m_kFontTable[eFont + 2]; }
    static void ClearCurrentFontState();
    static void Fail(const char* pcMessage);

    unsigned int m_uiCacheSize;
    unsigned int m_uiMaxFaces;
    unsigned int m_uiMaxSizes;
    FT_Library m_pkLibrary;
    FTC_Manager m_pkCacheManager;
    FTC_CMapCache m_pkCharmapCache;
    Zt_TArray<FreeTypeFontEntry_t> m_kFontTable;
    FT_Memory m_pkMemory;
    // The glyph index and advance of recently measured units of one font and size, so that
    // measuring skips the character map and the bitmap cache; slot = unit modulo the size.
    struct GlyphSlot_t
    {
        FT_UInt32 m_uiUnit = 0xFFFFFFFFu;
        FT_UInt m_uiGlyph = 0;
        int m_iAdvance = 0;
    };
    static const unsigned int cuiGlyphSlots = 512;
    // The kerning of recently measured glyph pairs, likewise; two slots a hash of the pair.
    struct KerningSlot_t
    {
        unsigned long long m_ullPair = 0;
        float m_fKerning = 0.0f;
    };
    static const unsigned int cuiKerningSlots = 1024;
    // Both kinds of slots of one font and size. A rich text measures its runs in up to four
    // fonts by turns: a table each keeps them from emptying one table at every change of font.
    struct GlyphTable_t
    {
        FTC_FaceID m_pkFace = nullptr;
        FT_UInt m_uiWidth = 0;
        FT_UInt m_uiHeight = 0;
        // When it was last chosen: the table chosen longest ago is the one taken for a new font.
        unsigned long long m_ullUsed = 0;
        GlyphSlot_t m_akGlyphs[cuiGlyphSlots];
        KerningSlot_t m_akKernings[cuiKerningSlots];
    };
    static const unsigned int cuiGlyphTables = 4;
    void ForgetGlyphs();
    // The table of the face and size, emptied and taken over when none has them.
    GlyphTable_t& GlyphTable(FTC_FaceID pkFace, FT_UInt uiWidth, FT_UInt uiHeight);
    // Puts the pair first in its two slots: kerning 0 where either glyph is 0.
    static float Kerning(KerningSlot_t* pkSet, FT_Face pkFace, FT_UInt uiPrevious, FT_UInt uiGlyph);
    // A glyph of a walk, its bitmap null for a space of known advance; not found when the glyph
    // cannot be had.
    struct LookedUp_t
    {
        FTC_SBit m_pkBitmap = nullptr;
        FT_UInt m_uiGlyph = 0;
        int m_iAdvance = 0;
        bool m_bFound = true;
    };
    // A unit whose slot does not hold it, or whose bitmap is drawn; the slot then holds it.
    LookedUp_t LookUpGlyph(GlyphSlot_t& rkSlot, FT_UInt32 uiUnit, FTC_ImageTypeRec& rkType);
    GlyphTable_t m_akGlyphTables[cuiGlyphTables];
    unsigned long long m_ullGlyphTableUses = 0;
    // Scratch of FittingNumChars.
    std::vector<float> m_kPens;
    std::vector<float> m_kKerning;
};
