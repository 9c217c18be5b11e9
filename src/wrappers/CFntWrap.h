#pragma once

#include <vector>

#include "core/ResourceIDs.h"
#include "resources/CGUICommonEnums.h"
#include "zt/Zt_String.h"

class Zt_String;

// The abstract font service through which text is measured and drawn. It keeps the
// current font, the extra character spacing and the number of font slots; glyph work
// belongs to a back end.
class CFntWrap
{
public:
    // Style flags a font is registered with; both styles are synthetic.
    enum GUIFont_t : unsigned int
    {
        FONT_NORMAL = 0,
        FONT_ITALIC = 1,
        FONT_BOLD = 4
    };

    // What a back end's text routine does with a text.
    enum TextOperation_t : unsigned int
    {
        TEXT_DRAW = 0,
        TEXT_MEASURE = 1
    };

    struct GlyphMetrics_t
    {
        float m_fWidth = 0.0f;
        float m_fHeight = 0.0f;
    };

    CFntWrap();

    static void DeleteInstance();

    // Draws a text with its top-left corner at (x, y).
    virtual void Text(const float& fX, const float& fY, const Zt_String* pkText) = 0;
    // Logs and throws CGUIException for an ID outside the font slots.
    virtual void SetFont(const FontResource_t& eFont);
    // Whether SetFont takes the ID; asks without logging or throwing.
    virtual bool IsValidFontID(const FontResource_t& eFont) const;
    virtual void SetFontSpacing(const float& fSpacing) { m_fFontSpacing = fSpacing; }
    virtual void GetGlyphMetrics(char /*cChar*/, GlyphMetrics_t& /*rkMetrics*/) {}
    virtual void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) = 0;
    // Without bFromEnd: how many leading characters fit into the width; with it: the
    // index of the first character of the longest tail that fits.
    virtual void FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount,
                                 const bool& bFromEnd);
    // The search of FittingNumChars over a text of uiLength characters once its whole width did
    // not fit; fnFits(pos) says whether the piece before pos (with bFromEnd: from pos on) fits.
    template <class Fits>
    static unsigned int SearchFitting(unsigned int uiLength, bool bFromEnd, const Fits& fnFits)
    {
        unsigned int uiBest = bFromEnd ? uiLength : 0;
        unsigned int uiPos = uiLength / 2;
        unsigned int uiStep = uiLength - uiPos;
        while (uiStep != 0)
        {
            const bool bFits = fnFits(uiPos);
            if (!bFromEnd)
            {
                if (bFits)
                {
                    uiBest = uiPos;
                    uiStep = uiStep / 2;
                    uiPos = uiPos + uiStep;
                }
                else
                {
                    uiStep = (uiPos - uiBest) / 2;
                    uiPos = uiPos - uiStep;
                }
            }
            else if (bFits)
            {
                uiBest = uiPos;
                uiStep = uiPos / 2;
                uiPos = uiPos - uiStep;
            }
            else
            {
                uiStep = (uiBest - uiPos) / 2;
                uiPos = uiPos + uiStep;
            }
        }
        return uiBest;
    }
    // One walk over uiCount units for measuring many pieces of them: rkPens[k] is the pen after
    // the first k units and rkKerning[k] what unit k takes from the one before it, so that the
    // piece [s, e), s < e, measures exactly rkPens[e] - rkPens[s] - rkKerning[s], as RequiredSpace would.
    // False (the default) when a back end cannot promise that; callers then measure each piece.
    virtual bool WalkText(const Zt_UTF16* pusUnits, unsigned int uiCount, std::vector<float>& rkPens,
                          std::vector<float>& rkKerning);
    // The width of the piece [from, to) and FittingNumChars of it, from the results of WalkText.
    static float PieceWidth(const std::vector<float>& rkPens, const std::vector<float>& rkKerning,
                            unsigned int uiFrom, unsigned int uiTo)
    {
        return uiFrom < uiTo ? rkPens[uiTo] - rkPens[uiFrom] - rkKerning[uiFrom] : 0.0f;
    }
    static unsigned int FittingInWalk(const std::vector<float>& rkPens, const std::vector<float>& rkKerning,
                                      unsigned int uiFrom, unsigned int uiTo, float fWidth, bool bFromEnd);
    virtual int GetAscender() { return 0; }
    virtual int GetDescender() { return 0; }
    virtual int GetInternalLeading() { return 0; }
    virtual void LoadFont(const FontResource_t& /*eFont*/) {}
    virtual void UnloadFont(const FontResource_t& /*eFont*/) {}
    virtual bool SetNOFFonts(unsigned int /*uiCount*/) { return false; }
    virtual unsigned int GetNOFFonts() { return m_uiNOFFonts; }
    // Corrections a font may need on the computed text positions.
    virtual float GetTextXPosAdjustment(CGUITextAlignment::HorAligned_t /*eAligned*/) { return 0.0f; }
    virtual float GetTextYPosAdjustment(CGUITextAlignment::VerAligned_t /*eAligned*/) { return 0.0f; }
    // The font's file could not be read and has been named in a line of its own (the record of
    // failed files): its texts draw with another font, without a line each. A back end that
    // opens a font's file only when it is first drawn opens it here.
    virtual bool HasFailedFile(const FontResource_t& eFont);
    virtual ~CFntWrap();

    // Gives a font ID another file, size or style, keeping its permanent flag.
    void ChangeFont(const FontResource_t& eFont, const Zt_String& kFile, unsigned int uiSize,
                    const GUIFont_t& eStyle);
    // Scratch memory of the graphics wrapper, for glyph work while drawing.
    unsigned char* GetWorkingMemory(const unsigned int& uiSize);
    void ReleaseWorkingMemory();

    FontResource_t GetFont() const { return m_eCurrentFont; }
    float GetFontSpacing() const { return m_fFontSpacing; }

protected:
    FontResource_t m_eCurrentFont;
    float m_fFontSpacing;
    unsigned int m_uiNOFFonts;

public:
    // The text object sets it before drawing and back to 0 afterwards.
    CGUICommonEnums::Rotation_t m_eRotation;

private:
    CFntWrap(const CFntWrap&) = delete;
    CFntWrap& operator=(const CFntWrap&) = delete;
};
