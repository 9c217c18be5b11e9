/*
 * Implements the parts of the font service that need no glyph knowledge: choosing the current
 * font, replacing a font's resource, and finding how much of a text fits a width. Measuring and
 * loading are virtual calls into the back end, and scratch memory is borrowed from the graphics
 * wrapper. The fitting functions first try the whole text and only then search, either by
 * measuring substrings or from the positions a walk has stored.
 */
#include "wrappers/CFntWrap.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_String.h"

CFntWrap::CFntWrap()
    : m_eCurrentFont(FontResource_t(0)), m_fFontSpacing(0.0f), m_uiNOFFonts(cuiNOFFontResources),
      m_eRotation(0)
{
}

CFntWrap::~CFntWrap() {}

void CFntWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFntWrap();
}

void CFntWrap::ChangeFont(const FontResource_t& eFont, const Zt_String& kFile, unsigned int uiSize,
                          const GUIFont_t& eStyle)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Asked before the registration below replaces the entry, because the flag has to be handed on
    // to it.
    const bool bPermanent = rkResources.IsFontPermanent(eFont);
    // The old font is unloaded while the ID still stands for it; loading comes last, as it needs
    // the new file, size and style.
    UnloadFont(eFont);
    rkResources.RegisterFontResource(kFile, eFont, uiSize, eStyle, bPermanent);
    LoadFont(eFont);
}

unsigned char* CFntWrap::GetWorkingMemory(const unsigned int& uiSize)
{
    return CGUIComponentManager::GetInstance().GetGfxWrap().GetWorkingMemory(uiSize);
}

void CFntWrap::ReleaseWorkingMemory()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().ReleaseWorkingMemory();
}

bool CFntWrap::HasFailedFile(const FontResource_t& eFont)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The ID is checked first, so that no path is asked for an ID outside the slots.
    return IsValidFontID(eFont) &&
           rkRegistry.GetResourceFileHandler().HasFailed(rkRegistry.GetResourceManager().GetFontPath(eFont));
}

bool CFntWrap::IsValidFontID(const FontResource_t& eFont) const
{
    // Widened first: the largest ID read from a file must not overflow.
    return eFont >= -2 && static_cast<unsigned long long>(static_cast<long long>(eFont) + 2) < m_uiNOFFonts;
}

void CFntWrap::SetFont(const FontResource_t& eFont)
{
    if (IsValidFontID(eFont))
    {
        m_eCurrentFont = eFont;
        return;
    }
    // An invalid ID ends in one of two ways: one already reported as unlisted falls back to font
    // 0, any other is logged and throws.
    if (CGUIResourceManager::WasNamedUnlisted(CGUIResourceManager::LIST_FONTS, eFont))
    {
        // Named in its line already: its texts draw nothing, and the rest of the frame is drawn.
        m_eCurrentFont = FontResource_t(0);
        return;
    }
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ",
                                                       Zt_String("CFntWrap::SetFont: Invalid font ID ") +
                                                           Zt_String(static_cast<int>(eFont)) + ".\n");
    throw CGUIException();
}

bool CFntWrap::WalkText(const Zt_UTF16* /*pusUnits*/, unsigned int /*uiCount*/, std::vector<float>& rkPens,
                        std::vector<float>& rkKerning)
{
    // Emptied even though nothing is measured, so that a caller reusing its vectors finds no
    // positions from an earlier text.
    rkPens.clear();
    rkKerning.clear();
    return false;
}

// Positions in the result count from uiFrom, not from the start of the walk. With pens 0, 10, 20,
// 30, no kerning and a width of 25, the whole piece of 30 is too wide; the search gives 2 leading
// characters, or index 1 with bFromEnd, whose tail measures 20.
unsigned int CFntWrap::FittingInWalk(const std::vector<float>& rkPens, const std::vector<float>& rkKerning,
                                     unsigned int uiFrom, unsigned int uiTo, float fWidth, bool bFromEnd)
{
    const unsigned int uiLength = uiTo - uiFrom;
    if (PieceWidth(rkPens, rkKerning, uiFrom, uiTo) <= fWidth)
    {
        // With bFromEnd the result is a start index, so 0 means that everything fits.
        return bFromEnd ? 0 : uiLength;
    }
    return SearchFitting(uiLength, bFromEnd,
                         [&](unsigned int uiPos)
                         {
                             // With bFromEnd a piece from 0 is the whole text, as a count of 0 cuts it.
                             const float fPiece = bFromEnd
                                                      ? PieceWidth(rkPens, rkKerning, uiFrom + uiPos, uiTo)
                                                      : PieceWidth(rkPens, rkKerning, uiFrom, uiFrom + uiPos);
                             return fPiece <= fWidth;
                         });
}

void CFntWrap::FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount,
                               const bool& bFromEnd)
{
    // Set before the null check, so a missing text yields 0.
    ruiCount = 0;
    if (pkText == nullptr)
    {
        return;
    }
    const unsigned int uiLength = pkText->GetLength();
    float fTextWidth = 0.0f;
    float fTextHeight = 0.0f;
    RequiredSpace(pkText, fTextWidth, fTextHeight);
    if (fTextWidth <= fWidth)
    {
        ruiCount = bFromEnd ? 0 : uiLength;
        return;
    }

    // At 10 per character, "abcd" in a width of 25 is tried at 2, which fits, then at 3, which
    // does not, and the count is 2. Every try measures a new substring, which WalkText and
    // FittingInWalk avoid where the back end supports them.
    ruiCount = SearchFitting(uiLength, bFromEnd,
                             [&](unsigned int uiPos)
                             {
                                 // SubString reads a count of 0 as "to the end", so an empty head is made
                                 // here.
                                 Zt_String kPiece;
                                 if (bFromEnd)
                                 {
                                     kPiece = pkText->SubString(uiPos, 0);
                                 }
                                 else if (uiPos > 0)
                                 {
                                     kPiece = pkText->SubString(0, uiPos);
                                 }
                                 // Overwrites the width of the whole text, which is no longer
                                 // needed at this point.
                                 RequiredSpace(&kPiece, fTextWidth, fTextHeight);
                                 return fTextWidth <= fWidth;
                             });
}
