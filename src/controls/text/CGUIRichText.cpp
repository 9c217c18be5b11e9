#include "controls/text/CGUIRichText.h"

#include "controls/text/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_Printf.h"

#include <climits>

using GUIServices::Registry;
using GUIServices::Gfx;

namespace
{
const unsigned int cuiNone = 0xFFFFFFFFu;
const unsigned int cuiNoLine = 2147483647u;

const char* const apcDefaultTags[CGUIRichText::TAG_COUNT] = {"b",  "i",  "u",  "color", "nobr", "br",
                                                             "ul", "ol", "li", "<",     ">",    "/"};

bool IsList(CGUIRichText::ListType_t eType)
{
    return eType == CGUIRichText::LIST_ORDERED || eType == CGUIRichText::LIST_UNORDERED;
}

bool Contains(const Zt_String& kText, const Zt_String& kWord)
{
    return kText.Find(kWord, 0, false) != cuiNone;
}

// The characters from uiStart to the end (empty when uiStart is past it).
Zt_String Tail(const Zt_String& kText, unsigned int uiStart)
{
    return uiStart >= kText.GetLength() ? Zt_String() : kText.SubString(uiStart, 0);
}

Zt_String Head(const Zt_String& kText, unsigned int uiCount)
{
    return uiCount == 0 ? Zt_String() : kText.SubString(0, uiCount);
}

// The hexadecimal number at the start of the text, if one is there.
bool ScanHex(const Zt_String& kText, unsigned int& ruiValue)
{
    char* pcText = kText.ToASCII_Alloc();
    const bool bRead = pcText != nullptr && Zt_sscanf(pcText, "%x", &ruiValue) == 1;
    delete[] pcText;
    return bRead;
}
} // namespace

bool CGUIRichText::CRichTextFragment::operator==(const CRichTextFragment& kOther) const
{
    return m_eFont == kOther.m_eFont && m_kText == kOther.m_kText &&
           m_auiColors[0] == kOther.m_auiColors[0] && m_auiColors[1] == kOther.m_auiColors[1] &&
           m_auiColors[2] == kOther.m_auiColors[2] && m_auiColors[3] == kOther.m_auiColors[3] &&
           m_fWidth == kOther.m_fWidth && m_fHeight == kOther.m_fHeight && m_uiLine == kOther.m_uiLine &&
           m_uiStyle == kOther.m_uiStyle && m_bBreakable == kOther.m_bBreakable &&
           m_uiLineBreaks == kOther.m_uiLineBreaks && m_uiListItem == kOther.m_uiListItem &&
           m_eListType == kOther.m_eListType;
}

#define RICH_DEFAULTS                                                                                        \
    m_kLayoutFragments(), m_kParsedFragments(), m_kLineWidths(), m_eBoldFont(FontResource_t(0)),             \
        m_eItalicFont(FontResource_t(0)), m_eBoldItalicFont(FontResource_t(0)), m_bNormalise(true),          \
        m_fSpaceWidth(0.0f), m_fUnorderedSignWidth(0.0f), m_fListIndent(5.0f), m_kUnorderedSign("* "),       \
        m_bRichFontsHeld(false), m_bSplitOnEmptyLine(false)

CGUIRichText::CGUIRichText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX,
                           const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, kText, fX, fY, bSingleLine), RICH_DEFAULTS
{
    Init();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX,
                           const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, pkText, fX, fY, bSingleLine), RICH_DEFAULTS
{
    Init();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkOwner, const TextResource_t& eTextID, const float& fX,
                           const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, eTextID, fX, fY, bSingleLine), RICH_DEFAULTS
{
    Init();
}

CGUIRichText::CGUIRichText(const CGUIRichText& kOther) : CGUIText(kOther), RICH_DEFAULTS
{
    operator=(kOther);
}

#undef RICH_DEFAULTS

CGUIRichText& CGUIRichText::operator=(const CGUIRichText& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    CGUIText::operator=(kOther);
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
    {
        m_akTags[i] = kOther.m_akTags[i];
    }
    m_bNormalise = kOther.m_bNormalise;
    m_fSpaceWidth = kOther.m_fSpaceWidth;
    m_fUnorderedSignWidth = kOther.m_fUnorderedSignWidth;
    m_fListIndent = kOther.m_fListIndent;
    m_kUnorderedSign = kOther.m_kUnorderedSign;
    // Parses with the copied tag words.
    SetRichFonts(kOther.GetFont(), kOther.m_eBoldFont, kOther.m_eItalicFont, kOther.m_eBoldItalicFont);
    MarkDirty();
    return *this;
}

CGUIRichText::~CGUIRichText()
{
    if (Registry().HasResourceManager())
    {
        ReleaseRichFonts();
    }
}

void CGUIRichText::Init()
{
    m_eBoldFont = m_eItalicFont = m_eBoldItalicFont = FontResource_t(0);
    m_bRichFontsHeld = false;
    for (unsigned int i = 0; i < TAG_COUNT; ++i)
    {
        m_akTags[i] = Zt_String(apcDefaultTags[i]);
    }
    m_bNormalise = true;
    m_fSpaceWidth = 0.0f;
    m_fUnorderedSignWidth = 0.0f;
    m_fListIndent = 5.0f;
    m_kUnorderedSign = Zt_String("* ");
    ParseTextToRich();
    SetStreamName(Zt_String("GUIRichText"));
}

void CGUIRichText::SetTagWord(TagIndex_t eIndex, const Zt_String& kWord)
{
    if (eIndex < TAG_COUNT)
    {
        m_akTags[eIndex] = kWord;
        ParseTextToRich();
        MarkDirty();
    }
}

void CGUIRichText::ReleaseRichFonts()
{
    if (m_bRichFontsHeld)
    {
        CGUIResourceManager& rkResources = Registry().GetResourceManager();
        rkResources.FreeFontResource(m_eBoldFont);
        rkResources.FreeFontResource(m_eItalicFont);
        rkResources.FreeFontResource(m_eBoldItalicFont);
        m_bRichFontsHeld = false;
    }
}

void CGUIRichText::RequestRichFonts()
{
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.RequestFontResource(m_eBoldFont);
    rkResources.RequestFontResource(m_eItalicFont);
    rkResources.RequestFontResource(m_eBoldItalicFont);
    m_bRichFontsHeld = true;
}

void CGUIRichText::SetRichFonts(const FontResource_t& ePlain, const FontResource_t& eBold,
                                const FontResource_t& eItalic, const FontResource_t& eBoldItalic)
{
    ReleaseRichFonts();
    CGUIText::SetFont(ePlain);
    m_eBoldFont = eBold != FontResource_t(0) ? eBold : ePlain;
    m_eItalicFont = eItalic != FontResource_t(0) ? eItalic : ePlain;
    m_eBoldItalicFont = eBoldItalic != FontResource_t(0) ? eBoldItalic : ePlain;
    RequestRichFonts();
    ParseTextToRich();
}

void CGUIRichText::SetFont(const FontResource_t& eFont)
{
    SetRichFonts(eFont, eFont, eFont, eFont);
}

void CGUIRichText::SetTextString(const Zt_String& kText)
{
    CGUIText::SetTextString(kText);
    m_bNormalise = true;
    ParseTextToRich();
}

void CGUIRichText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    m_bNormalise = true;
    ParseTextToRich();
}

void CGUIRichText::SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                                const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    CGUIText::SetTextColor(uiStandard, uiHighlighted, uiGrayedOut, uiPressed);
    ParseTextToRich();
    MarkDirty();
}

void CGUIRichText::OnNotification()
{
    unsigned int auiBefore[4];
    GetTextColor(auiBefore[0], auiBefore[1], auiBefore[2], auiBefore[3]);
    CGUIText::OnNotification();
    unsigned int auiAfter[4];
    GetTextColor(auiAfter[0], auiAfter[1], auiAfter[2], auiAfter[3]);
    for (unsigned int i = 0; i < 4; ++i)
    {
        if (auiBefore[i] != auiAfter[i])
        {
            ParseTextToRich();
            MarkDirty();
            return;
        }
    }
}

CGUIText* CGUIRichText::Clone() const
{
    return new CGUIRichText(*this);
}

void CGUIRichText::GetRequiredOrgTextSpace(float& rfWidth, float& rfHeight)
{
    const Zt_String* pkText = GetText();
    if (pkText != nullptr)
    {
        Zt_String kCopy(*pkText);
        // The copy's marks must not join the text's own list.
        Zt_TListDoubleLinked<unsigned int> kSaved = m_kHyphenationMarks;
        CollectHyphenationMarks(kCopy, 0);
        m_kHyphenationMarks = kSaved;
        Measure(kCopy, m_fOneLineWidth, m_fOneLineHeight);
    }
    rfWidth = m_fOneLineWidth;
    rfHeight = m_fOneLineHeight;
}

// ---------------------------------------------------------------------------------------------
// Parsing

void CGUIRichText::PreformatText()
{
    CreateLocalTextCopy();
    if (m_pkLocalString == nullptr)
    {
        return;
    }
    Zt_String& rkText = *m_pkLocalString;
    StringOperations::ReplaceAll(rkText, Zt_String("\n"), Zt_String(" "));
    const Zt_String kDouble("  ");
    const Zt_String kSingle(" ");
    while (rkText.Find(kDouble, 0, false) != cuiNone)
    {
        StringOperations::ReplaceAll(rkText, kDouble, kSingle);
    }
    if (rkText.GetLength() > 0 && rkText.GetCharacterUTF32At(0) == ' ')
    {
        rkText = Tail(rkText, 1);
    }
    const unsigned int uiLength = rkText.GetLength();
    if (uiLength > 0 && rkText.GetCharacterUTF32At(uiLength - 1) == ' ')
    {
        rkText = Head(rkText, uiLength - 1);
    }
}

void CGUIRichText::ExtractTag(Zt_String& rkText, Zt_String& rkTag)
{
    const unsigned int uiOpen = rkText.Find(m_akTags[TAG_OPENING], 0, false);
    if (uiOpen != cuiNone)
    {
        rkText = Tail(rkText, uiOpen + m_akTags[TAG_OPENING].GetLength());
    }
    const unsigned int uiClose = rkText.Find(m_akTags[TAG_CLOSING], 0, false);
    if (uiClose == cuiNone)
    {
        rkTag = rkText;
        rkText = Zt_String();
        return;
    }
    rkTag = Head(rkText, uiClose);
    rkText = Tail(rkText, uiClose + m_akTags[TAG_CLOSING].GetLength());
}

void CGUIRichText::PreparePrintForFragment(const CRichTextFragment& kFragment)
{
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(kFragment.m_eFont);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    Registry().GetFntWrap().m_eRotation = m_eRotation;
    if (m_pkOwner == nullptr)
    {
        return;
    }
    unsigned int uiColor = kFragment.m_auiColors[INDEX_COLOR_STANDARD];
    if (m_pkOwner->IsPressed())
    {
        uiColor = kFragment.m_auiColors[INDEX_COLOR_PRESSED];
    }
    else if (m_pkOwner->IsHighlighted() || m_pkOwner->IsFocussed())
    {
        uiColor = kFragment.m_auiColors[INDEX_COLOR_HIGHLIGHTED];
    }
    else if (m_pkOwner->IsGrayedOut())
    {
        uiColor = kFragment.m_auiColors[INDEX_COLOR_GRAYEDOUT];
    }
    rkGfx.SetForegroundColor(uiColor);
}

float CGUIRichText::MeasureInFragmentFont(const CRichTextFragment& kFragment, const Zt_String& kText)
{
    PreparePrintForFragment(kFragment);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    Measure(kText, fWidth, fHeight);
    return fWidth;
}

void CGUIRichText::AddTextFragment(CRichTextFragment& rkTemplate, const Zt_String& kText)
{
    rkTemplate.m_kText = kText;
    PreparePrintForFragment(rkTemplate);
    Measure(kText, rkTemplate.m_fWidth, rkTemplate.m_fHeight);
    m_kParsedFragments.AddAtEnd(rkTemplate);
}

void CGUIRichText::AddParsedRun(CRichTextFragment& rkTemplate, Zt_String kText, bool bMarks,
                                unsigned int& ruiOffset)
{
    if (bMarks)
    {
        CollectHyphenationMarks(kText, ruiOffset);
    }
    rkTemplate.m_uiOffset = ruiOffset;
    ruiOffset += kText.GetLength();
    AddTextFragment(rkTemplate, kText);
}

float CGUIRichText::GetListSignSpace(ListType_t eType, unsigned int uiItem)
{
    if (eType == LIST_UNORDERED)
    {
        return m_fUnorderedSignWidth;
    }
    if (eType != LIST_ORDERED)
    {
        return 0.0f;
    }
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetFont(m_eFont);
    rkGfx.SetFontSpacing(m_fFontSpacing);
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    Measure(Zt_String(uiItem) + ". ", fWidth, fHeight);
    return fWidth;
}

void CGUIRichText::ParseTextToRich()
{
    if (m_eFont == FontResource_t(0) && m_eBoldFont == FontResource_t(0) &&
        m_eItalicFont == FontResource_t(0) && m_eBoldItalicFont == FontResource_t(0))
    {
        return;
    }
    if (m_bNormalise)
    {
        PreformatText();
    }
    m_fLineHeight = 0.0f;
    {
        CGfxWrap& rkGfx = Gfx();
        rkGfx.SetFont(m_eFont);
        rkGfx.SetFontSpacing(m_fFontSpacing);
        float fHeight = 0.0f;
        Measure(Zt_String(" "), m_fSpaceWidth, fHeight);
        Measure(m_kUnorderedSign, m_fUnorderedSignWidth, fHeight);
    }

    Zt_String kWork(*GetText());
    const bool bMarks = ContainsHyphenationMarks(kWork);
    unsigned int uiOffset = 0;
    if (bMarks)
    {
        m_kHyphenationMarks.RemoveAll();
    }
    m_kParsedFragments.RemoveAll();
    ListType_t eListType = LIST_NONE;
    unsigned int uiCounter = 0;
    Zt_TListDoubleLinked<Zt_String> kOpenTags;
    const Zt_String& kOpening = m_akTags[TAG_OPENING];

    while (!kWork.IsEmpty())
    {
        CRichTextFragment kTemplate;
        kTemplate.m_eFont = m_eFont;
        GetTextColor(kTemplate.m_auiColors[0], kTemplate.m_auiColors[1], kTemplate.m_auiColors[2],
                     kTemplate.m_auiColors[3]);
        kTemplate.m_uiListItem = uiCounter;
        kTemplate.m_eListType = eListType;

        const unsigned int uiOpen = kWork.Find(kOpening, 0, false);
        if (uiOpen == cuiNone)
        {
            AddParsedRun(kTemplate, kWork, bMarks, uiOffset);
            break;
        }
        if (uiOpen != 0)
        {
            AddParsedRun(kTemplate, Head(kWork, uiOpen), bMarks, uiOffset);
            kWork = Tail(kWork, uiOpen);
        }

        while (!kWork.IsEmpty() && kWork.Find(kOpening, 0, false) == 0)
        {
            Zt_String kTag;
            ExtractTag(kWork, kTag);
            if (Contains(kTag, m_akTags[TAG_FINISHED]))
            {
                const Zt_String kName = Tail(kTag, 1);
                if (!kOpenTags.Remove(kName))
                {
                    Registry().GetTrace().Log(Zt_String("ERROR: "),
                                              Zt_String("CGUIRichText::ParseTextToRich: Closing tag /") +
                                                  kName + " found. But it wasn't opened before!\n");
                }
                if (kName == m_akTags[TAG_ORDEREDLIST] || kName == m_akTags[TAG_UNORDEREDLIST])
                {
                    kOpenTags.Add(m_akTags[TAG_LINEBREAK]);
                    eListType = LIST_NONE;
                    uiCounter = 0;
                }
                continue;
            }
            kOpenTags.Add(kTag);
            if (kTag == m_akTags[TAG_ORDEREDLIST])
            {
                eListType = LIST_ORDERED;
            }
            else if (kTag == m_akTags[TAG_UNORDEREDLIST])
            {
                eListType = LIST_UNORDERED;
            }
            else if (kTag == m_akTags[TAG_LISTITEM])
            {
                if (m_kParsedFragments.GetQuantity() != 0)
                {
                    kOpenTags.Add(m_akTags[TAG_LINEBREAK]);
                }
                ++uiCounter;
            }
        }

        bool bStartsItem = false;
        if (kOpenTags.GetQuantity() != 0)
        {
            for (Zt_TIterator<Zt_String> kIt = kOpenTags.GetBegin(); kIt.IsInsideList(); ++kIt)
            {
                const Zt_String& kTag = *kIt;
                if (kTag == m_akTags[TAG_BOLD])
                {
                    const bool bItalic = (kTemplate.m_uiStyle & STYLE_ITALIC) != 0;
                    kTemplate.m_uiStyle |= STYLE_BOLD;
                    kTemplate.m_eFont = bItalic ? m_eBoldItalicFont : m_eBoldFont;
                }
                else if (kTag == m_akTags[TAG_ITALIC])
                {
                    const bool bBold = (kTemplate.m_uiStyle & STYLE_BOLD) != 0;
                    kTemplate.m_uiStyle |= STYLE_ITALIC;
                    kTemplate.m_eFont = bBold ? m_eBoldItalicFont : m_eItalicFont;
                }
                else if (Contains(kTag, m_akTags[TAG_COLOR]))
                {
                    const unsigned int uiAt = kTag.Find(m_akTags[TAG_COLOR], 0, false);
                    unsigned int uiColor = 0;
                    if (ScanHex(Tail(kTag, uiAt + m_akTags[TAG_COLOR].GetLength()), uiColor))
                    {
                        for (unsigned int i = 0; i < 4; ++i)
                        {
                            kTemplate.m_auiColors[i] = uiColor;
                        }
                    }
                }
                else if (kTag == m_akTags[TAG_UNDERLINED])
                {
                    kTemplate.m_uiStyle |= STYLE_UNDERLINED;
                }
                else if (kTag == m_akTags[TAG_NOBREAK])
                {
                    kTemplate.m_bBreakable = false;
                }
                else if (kTag == m_akTags[TAG_LINEBREAK])
                {
                    ++kTemplate.m_uiLineBreaks;
                }
            }
            if (kTemplate.m_uiListItem != uiCounter && eListType != LIST_NONE)
            {
                bStartsItem = true;
            }
            kTemplate.m_uiListItem = uiCounter;
            kTemplate.m_eListType = eListType;
        }

        const unsigned int uiNext = kWork.Find(kOpening, 0, false);
        Zt_String kRun = uiNext == cuiNone ? kWork : Head(kWork, uiNext);
        kWork = uiNext == cuiNone ? Zt_String() : Tail(kWork, uiNext);
        for (unsigned int i = 0; i < kTemplate.m_uiLineBreaks; ++i)
        {
            kOpenTags.Remove(m_akTags[TAG_LINEBREAK]);
        }
        if (bStartsItem)
        {
            if (eListType == LIST_UNORDERED)
            {
                kRun = m_kUnorderedSign + kRun;
            }
            else
            {
                kRun = Zt_String(uiCounter) + ". " + kRun;
            }
        }
        AddParsedRun(kTemplate, kRun, bMarks, uiOffset);
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

void CGUIRichText::AddEmptyLine(float& rfBudget, bool& rbFull, unsigned int& ruiLine, float& rfLineRest)
{
    if (m_fLineHeight > rfBudget)
    {
        rbFull = true;
        return;
    }
    ++ruiLine;
    m_kLineWidths.AddElement(0.0f, true);
    rfLineRest = GetLineLength();
    rfBudget -= m_fLineHeight;
}

bool CGUIRichText::RemoveLeadingSpace(CRichTextFragment& rkFragment)
{
    if (rkFragment.m_kText.GetLength() == 0 || rkFragment.m_kText.GetCharacterUTF32At(0) != ' ')
    {
        return false;
    }
    rkFragment.m_kText = Tail(rkFragment.m_kText, 1);
    rkFragment.m_fWidth -= m_fSpaceWidth;
    return true;
}

void CGUIRichText::SplitFragment(CRichTextFragment& rkFragment, CRichTextFragment& rkRest, float fWidth,
                                 unsigned int uiShift)
{
    rkRest.m_kText = Zt_String();
    const Zt_String kText = rkFragment.m_kText;
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0 || rkFragment.m_fWidth <= fWidth)
    {
        return;
    }
    PreparePrintForFragment(rkFragment);
    unsigned int uiFit = 0;
    Gfx().FittingNumChars(&kText, fWidth, uiFit, false);
    if (uiFit > uiLength)
    {
        uiFit = uiLength;
    }
    const Zt_String kSpace(" ");
    unsigned int uiCut = cuiNone;
    const unsigned int uiLastSpace = uiFit > 1 ? kText.Find(kSpace, uiFit - 1, true) : cuiNone;
    const unsigned int uiFirstSpace = kText.Find(kSpace, 0, false);
    if (uiLastSpace != cuiNone && uiLastSpace > 0)
    {
        uiCut = uiLastSpace + 1;
    }
    else if (uiFirstSpace != cuiNone && uiFirstSpace == uiFit)
    {
        uiCut = uiFit + 1;
    }
    else
    {
        // Marks are recorded over the whole text; this run starts at its offset.
        const unsigned int uiBase = rkFragment.m_uiOffset + uiShift;
        unsigned int uiMark = cuiNone;
        unsigned int uiMarkAfter = cuiNone;
        for (Zt_TIterator<unsigned int> kIt = m_kHyphenationMarks.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            const unsigned int uiPos = *kIt;
            if (uiPos > uiBase && uiPos <= uiBase + uiFit)
            {
                uiMark = uiPos;
            }
            if (uiPos > uiBase && uiPos - uiBase <= uiLength &&
                (uiMarkAfter == cuiNone || uiPos < uiMarkAfter))
            {
                uiMarkAfter = uiPos;
            }
        }
        if (uiMark != cuiNone)
        {
            uiCut = uiMark - uiBase;
        }
        else
        {
            float fAvailable = GetLineLength();
            if (IsList(rkFragment.m_eListType))
            {
                fAvailable -=
                    m_fListIndent + GetListSignSpace(rkFragment.m_eListType, rkFragment.m_uiListItem);
            }
            const Zt_String kFirstWord = uiFirstSpace == cuiNone ? kText : Head(kText, uiFirstSpace);
            if (rkFragment.m_fWidth < fAvailable ||
                MeasureInFragmentFont(rkFragment, kFirstWord) < fAvailable)
            {
                uiCut = 0;
            }
            else if (uiMarkAfter != cuiNone &&
                     MeasureInFragmentFont(rkFragment, Head(kText, uiMarkAfter - uiBase)) < fAvailable)
            {
                uiCut = 0;
            }
            else
            {
                uiCut = uiFit;
            }
        }
    }
    if (uiCut == 0 && m_bSplitOnEmptyLine)
    {
        uiCut = uiFit > 0 ? uiFit : 1;
    }
    if (uiCut > uiLength)
    {
        uiCut = uiLength;
    }
    const float fWidthBefore = rkFragment.m_fWidth;
    const float fHeightBefore = rkFragment.m_fHeight;
    rkRest = rkFragment;
    rkRest.m_kText = Tail(kText, uiCut);
    rkRest.m_uiOffset = rkFragment.m_uiOffset + uiShift + uiCut;
    rkRest.m_uiLineBreaks = 0;
    rkFragment.m_kText = Head(kText, uiCut);
    PreparePrintForFragment(rkFragment);
    float fHeight = 0.0f;
    Measure(rkFragment.m_kText, rkFragment.m_fWidth, fHeight);
    rkFragment.m_fHeight = rkFragment.m_kText.IsEmpty() ? fHeightBefore : fHeight;
    rkRest.m_fWidth = fWidthBefore - rkFragment.m_fWidth;
    rkRest.m_fHeight = fHeightBefore;
}

void CGUIRichText::FitFragmentWithEllipsis(CRichTextFragment& rkFragment, float fWidth)
{
    if (rkFragment.m_kText.IsEmpty() || rkFragment.m_fWidth <= fWidth)
    {
        return;
    }
    m_bTextCut = true;
    PreparePrintForFragment(rkFragment);
    float fEllipsis = 0.0f;
    float fHeight = 0.0f;
    Measure(ms_kEllipsis, fEllipsis, fHeight);
    unsigned int uiFit = 0;
    Gfx().FittingNumChars(&rkFragment.m_kText, fWidth - fEllipsis, uiFit, false);
    rkFragment.m_kText = Head(rkFragment.m_kText, uiFit) + ms_kEllipsis;
    Measure(rkFragment.m_kText, rkFragment.m_fWidth, rkFragment.m_fHeight);
}

void CGUIRichText::AdaptText()
{
    if (!m_bDirty)
    {
        return;
    }
    m_bDirty = false;
    m_bTextCut = false;
    if (m_bAutoSize && m_pkOwner != nullptr)
    {
        m_fTextWidth = m_pkOwner->GetWidth() - m_fRelXPos;
        m_fTextHeight = m_pkOwner->GetHeight() - m_fRelYPos;
    }
    m_kLayoutFragments = m_kParsedFragments;
    const float fL = GetLineLength();
    const float fB = GetLineBudget();

    float fMaxHeight = 0.0f;
    for (Zt_TIterator<CRichTextFragment> kIt = m_kLayoutFragments.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        fMaxHeight = kIt->m_fHeight > fMaxHeight ? kIt->m_fHeight : fMaxHeight;
    }
    const float fH = m_kLayoutFragments.GetQuantity() != 0 ? fMaxHeight * m_fLineSpacing : 0.0f;
    m_fLineHeight = fH;

    float fR = fB - fH;
    float fW = fL;
    unsigned int uiLine = 0;
    m_kLineWidths.SetQuantity(1, false);
    m_kLineWidths[0] = 0.0f;
    bool bFull = false;
    unsigned int uiLastLineStart = cuiNoLine;
    unsigned int uiCurrentItem = cuiNoLine;
    unsigned int uiLastPlacedLine = cuiNoLine;
    bool bTrailingSpace = false;

    ListNode<CRichTextFragment>* pkNode = m_kLayoutFragments.GetBegin().GetNode();
    while (pkNode != nullptr)
    {
        ListNode<CRichTextFragment>* pkNext = pkNode->m_pNext;
        CRichTextFragment& rkFragment = pkNode->m_Value;
        for (unsigned int i = 0; i < rkFragment.m_uiLineBreaks; ++i)
        {
            AddEmptyLine(fR, bFull, uiLine, fW);
        }
        if (bFull)
        {
            m_bTextCut = true;
            m_kLayoutFragments.Remove(pkNode);
            pkNode = pkNext;
            continue;
        }
        rkFragment.m_uiLine = uiLine;
        bool bRemoved = false;
        if (fW == fL || bTrailingSpace)
        {
            bRemoved = RemoveLeadingSpace(rkFragment);
        }
        if (rkFragment.m_kText.IsEmpty())
        {
            m_kLayoutFragments.Remove(pkNode);
            pkNode = pkNext;
            continue;
        }
        if (uiLine != uiLastLineStart)
        {
            if (IsList(rkFragment.m_eListType))
            {
                if (rkFragment.m_uiListItem != uiCurrentItem)
                {
                    uiCurrentItem = rkFragment.m_uiListItem;
                    fW -= m_fListIndent;
                }
                else
                {
                    fW -= m_fListIndent + GetListSignSpace(rkFragment.m_eListType, rkFragment.m_uiListItem);
                }
            }
            uiLastLineStart = uiLine;
        }
        m_kLineWidths[uiLine] = fL - fW;

        if (rkFragment.m_fWidth > fW)
        {
            if (m_bSingleLine || fH > fR)
            {
                FitFragmentWithEllipsis(rkFragment, fW);
                bFull = true;
            }
            else if (rkFragment.m_bBreakable)
            {
                CRichTextFragment kRest;
                m_bSplitOnEmptyLine = uiLastPlacedLine != uiLine;
                SplitFragment(rkFragment, kRest, fW, bRemoved ? 1 : 0);
                m_bSplitOnEmptyLine = false;
                AddEmptyLine(fR, bFull, uiLine, fW);
                kRest.m_uiLine = uiLine;
                kRest.m_uiLineBreaks = 0;
                m_kLayoutFragments.AddAfter(kRest, Zt_TIterator<CRichTextFragment>(pkNode));
                pkNext = pkNode->m_pNext;
            }
            else
            {
                uiLine = (uiLastLineStart == cuiNoLine ? 0 : uiLastLineStart) + 1;
                RemoveLeadingSpace(rkFragment);
                if (m_kLineWidths.GetQuantity() <= uiLine)
                {
                    m_kLineWidths.SetQuantity(uiLine + 1, true);
                }
                m_kLineWidths[uiLine] = 0.0f;
                fW = fL - rkFragment.m_fWidth;
                fR -= fH;
                rkFragment.m_uiLine = uiLine;
                if (rkFragment.m_fWidth > fL)
                {
                    FitFragmentWithEllipsis(rkFragment, fL);
                    AddEmptyLine(fR, bFull, uiLine, fW);
                }
            }
        }
        else
        {
            fW -= rkFragment.m_fWidth;
        }

        m_kLineWidths[rkFragment.m_uiLine] += rkFragment.m_fWidth;
        const unsigned int uiLength = rkFragment.m_kText.GetLength();
        bTrailingSpace = uiLength != 0 && rkFragment.m_kText.GetCharacterUTF32At(uiLength - 1) == ' ';
        if (rkFragment.m_kText.IsEmpty())
        {
            m_kLayoutFragments.Remove(pkNode);
        }
        else
        {
            uiLastPlacedLine = rkFragment.m_uiLine;
        }
        pkNode = pkNext;
    }

    m_fRequiredHeight = static_cast<float>(m_kLineWidths.GetQuantity()) * fH;
    float fWidest = 0.0f;
    if (m_kLayoutFragments.GetQuantity() != 0)
    {
        for (unsigned int i = 0; i < m_kLineWidths.GetQuantity(); ++i)
        {
            fWidest = m_kLineWidths[i] > fWidest ? m_kLineWidths[i] : fWidest;
        }
    }
    m_fRequiredWidth = fWidest;
}

// ---------------------------------------------------------------------------------------------
// Printing

void CGUIRichText::PrintText()
{
    if (m_pkOwner == nullptr || m_eTextID == TextResource_t(0))
    {
        return;
    }
    AdaptText();
    if (m_kLayoutFragments.GetQuantity() == 0)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    CFntWrap& rkFnt = Registry().GetFntWrap();
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    auto Restore = [&]()
    {
        rkFnt.m_eRotation = 0;
        if (kSaved.m_bValid)
        {
            rkGfx.SetCliprect(kSaved);
        }
        else
        {
            rkGfx.ResetCliprect();
        }
    };
    if (!PrepareClipRect())
    {
        Restore();
        return;
    }
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);

    rkGfx.SetFont(m_eFont);
    const float fLeading0 = static_cast<float>(rkGfx.GetInternalLeading());
    const float fH = m_fLineHeight;
    const bool bQuarter = m_eRotation == 1 || m_eRotation == 3;
    const float fFirstWidth = m_kLineWidths.GetQuantity() != 0 ? m_kLineWidths[0] : 0.0f;
    m_fPrintOffsetX = 0.0f;
    m_fPrintOffsetY = 0.0f;
    float fX = 0.0f;
    float fY = 0.0f;
    float fBase = 0.0f;
    if (bQuarter)
    {
        fBase = GetHorStartAbsXPos();
        fY = GetPrintLineAbsYPos(fFirstWidth, fH);
    }
    else
    {
        fX = GetPrintLineAbsXPos(fFirstWidth, fH);
        fBase = GetVerStartAbsYPos();
    }
    unsigned int uiLastLine = cuiNoLine;
    unsigned int uiCurrentItem = cuiNoLine;

    for (Zt_TIterator<CRichTextFragment> kIt = m_kLayoutFragments.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const CRichTextFragment& rkFragment = *kIt;
        PreparePrintForFragment(rkFragment);
        m_fPrintOffsetX = 0.0f;
        m_fPrintOffsetY = 0.0f;
        const float fD = static_cast<float>(rkFragment.m_uiLine + 1) * fH - rkFragment.m_fHeight +
                         (static_cast<float>(rkGfx.GetInternalLeading()) - fLeading0);
        bool bStop = false;
        bool bSkip = false;
        switch (m_eRotation)
        {
        case 1:
            fX = fBase - fD;
            bStop = fX < kClip.m_fX1;
            bSkip = fX - fH > kClip.m_fX2;
            break;
        case 2:
            fY = fBase - fD;
            bSkip = fY - fH > kClip.m_fY2;
            bStop = fY + fH < kClip.m_fY1;
            break;
        case 3:
            fX = fBase + fD;
            bStop = fX > kClip.m_fX2;
            bSkip = fX + fH < kClip.m_fX1;
            break;
        default:
            fY = fBase + fD;
            bStop = fY > kClip.m_fY2;
            bSkip = fY + fH < kClip.m_fY1;
            break;
        }
        if (bStop)
        {
            break;
        }
        if (bSkip)
        {
            continue;
        }
        if (rkFragment.m_uiLine != uiLastLine)
        {
            uiLastLine = rkFragment.m_uiLine;
            float fOffset = 0.0f;
            if (IsList(rkFragment.m_eListType))
            {
                if (rkFragment.m_uiListItem != uiCurrentItem)
                {
                    uiCurrentItem = rkFragment.m_uiListItem;
                    fOffset = m_fListIndent;
                }
                else
                {
                    fOffset =
                        m_fListIndent + GetListSignSpace(rkFragment.m_eListType, rkFragment.m_uiListItem);
                    // Measuring the sign took the plain font.
                    rkGfx.SetFont(rkFragment.m_eFont);
                }
            }
            const float fLineWidth =
                rkFragment.m_uiLine < m_kLineWidths.GetQuantity() ? m_kLineWidths[rkFragment.m_uiLine] : 0.0f;
            if (bQuarter)
            {
                m_fPrintOffsetY = fOffset;
                fY = GetPrintLineAbsYPos(fLineWidth, fH);
            }
            else
            {
                m_fPrintOffsetX = fOffset;
                fX = GetPrintLineAbsXPos(fLineWidth, fH);
            }
        }
        rkGfx.Text(fX, fY, &rkFragment.m_kText);
        if ((rkFragment.m_uiStyle & STYLE_UNDERLINED) != 0)
        {
            const float fWidth = rkFragment.m_fWidth;
            const float fHeight = rkFragment.m_fHeight;
            rkGfx.SetLineWidth(1.0f);
            switch (m_eRotation)
            {
            case 1:
                rkGfx.Line(fX - fHeight, fY, fX - fHeight, fY + fWidth);
                break;
            case 2:
                rkGfx.Line(fX - fWidth, fY - fHeight, fX, fY - fHeight);
                break;
            case 3:
                rkGfx.Line(fX + fHeight, fY - fWidth, fX + fHeight, fY);
                break;
            default:
                rkGfx.Line(fX, fY + fHeight, fX + fWidth, fY + fHeight);
                break;
            }
        }
        switch (m_eRotation)
        {
        case 1:
            fY += rkFragment.m_fWidth;
            break;
        case 2:
            fX -= rkFragment.m_fWidth;
            break;
        case 3:
            fY -= rkFragment.m_fWidth;
            break;
        default:
            fX += rkFragment.m_fWidth;
            break;
        }
    }
    m_fPrintOffsetX = 0.0f;
    m_fPrintOffsetY = 0.0f;
    Restore();
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUIRichText::ReadTags()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReleaseRichFonts();
    m_eBoldFont = rkReader.ReadFontID("BoldFontID");
    m_eItalicFont = rkReader.ReadFontID("ItalicFontID");
    m_eBoldItalicFont = rkReader.ReadFontID("Bold-ItalicFontID");
    RequestRichFonts();
    m_akTags[TAG_BOLD] = rkReader.ReadString("TagBold");
    m_akTags[TAG_ITALIC] = rkReader.ReadString("TagItalic");
    m_akTags[TAG_UNDERLINED] = rkReader.ReadString("TagUnderlined");
    m_akTags[TAG_COLOR] = rkReader.ReadString("TagColor");
    m_akTags[TAG_NOBREAK] = rkReader.ReadString("TagNoBreak");
    m_akTags[TAG_LINEBREAK] = rkReader.ReadString("TagLineBreak");
    m_akTags[TAG_ORDEREDLIST] = rkReader.ReadString("TagOrderedList");
    m_akTags[TAG_UNORDEREDLIST] = rkReader.ReadString("TagUnorderedList");
    m_akTags[TAG_LISTITEM] = rkReader.ReadString("TagListItem");
    m_akTags[TAG_OPENING] = rkReader.ReadString("TagOpening");
    m_akTags[TAG_CLOSING] = rkReader.ReadString("TagClosing");
    m_akTags[TAG_FINISHED] = rkReader.ReadString("TagFinished");
}

void CGUIRichText::WriteTags()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteFontID(m_eBoldFont, "BoldFontID");
    rkWriter.WriteFontID(m_eItalicFont, "ItalicFontID");
    rkWriter.WriteFontID(m_eBoldItalicFont, "Bold-ItalicFontID");
    rkWriter.WriteString(m_akTags[TAG_BOLD], "TagBold");
    rkWriter.WriteString(m_akTags[TAG_ITALIC], "TagItalic");
    rkWriter.WriteString(m_akTags[TAG_UNDERLINED], "TagUnderlined");
    rkWriter.WriteString(m_akTags[TAG_COLOR], "TagColor");
    rkWriter.WriteString(m_akTags[TAG_NOBREAK], "TagNoBreak");
    rkWriter.WriteString(m_akTags[TAG_LINEBREAK], "TagLineBreak");
    rkWriter.WriteString(m_akTags[TAG_ORDEREDLIST], "TagOrderedList");
    rkWriter.WriteString(m_akTags[TAG_UNORDEREDLIST], "TagUnorderedList");
    rkWriter.WriteString(m_akTags[TAG_LISTITEM], "TagListItem");
    rkWriter.WriteString(m_akTags[TAG_OPENING], "TagOpening");
    rkWriter.WriteString(m_akTags[TAG_CLOSING], "TagClosing");
    rkWriter.WriteString(m_akTags[TAG_FINISHED], "TagFinished");
}

void CGUIRichText::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion < 2)
    {
        ReadTags();
        CGUIText::ReadFromStream();
    }
    else
    {
        CGUIText::ReadFromStream();
        if (uiVersion >= 3)
        {
            rkReader.DeleteCommentTag("GUIRichText");
        }
        ReadTags();
        if (uiVersion >= 3)
        {
            rkReader.DeleteCommentTag("/GUIRichText");
        }
    }
    ParseTextToRich();
    MarkDirty();
}

void CGUIRichText::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, "TextTypeID", ciTextTypeID, cuiClassVersion);
    CGUIText::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIRichText");
    WriteTags();
    rkWriter.WriteCommentTag("/GUIRichText");
    WriteStreamingFooter(bWriteClassID);
}
