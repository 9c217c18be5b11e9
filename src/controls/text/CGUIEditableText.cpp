/*
 * Keeps a text that can be edited in place, with a list of cumulative widths that holds an entry
 * per cursor position. Cursor, selection, hit testing and line breaks are worked out from that
 * list. Insert and RemoveString store the changed text, bring m_kPrefixWidths up to date with
 * little measuring, and either patch m_kWidths in place or let Relayout rebuild it. In wrapped
 * text each line adds a start entry, so list indexes and character offsets differ by the line
 * number. Right-to-left widths come from WalkBidi, which reads embedding levels from a static
 * array shared by the instances, so it must be filled just before.
 */
#include "controls/text/CGUIEditableText.h"

#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/BiDi.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstring>

using GUIServices::Registry;

namespace
{
const char* const ccStreamName = "GUIEditableText";

// The lowest bit decides: odd embedding levels run right to left and even ones left to right, so
// level 1 gives true while 0 and 2 give false.
bool IsOddLevel(int iLevel)
{
    return (iLevel & 1) != 0;
}
} // namespace

// Scratch space for the analysis of whichever text is measured at the moment. Its content belongs
// to the last text analysed, so it must not be relied on after another instance has measured.
int CGUIEditableText::ms_aiEmbeddingLevels[CGUIEditableText::cuiMaxBidiLevels];
// While set, WriteToStream writes an empty text for controls in password mode and counts them in
// ms_uiWithheldPasswords.
bool CGUIEditableText::ms_bWithholdPasswords = false;
unsigned int CGUIEditableText::ms_uiWithheldPasswords = 0;

// ---------------------------------------------------------------------------------------------
// Construction

CGUIEditableText::CGUIEditableText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX,
                                   const float& fY, const float& fWidth, bool bMultiLine)
    : CGUIText(pkOwner, kText, fX, fY, !bMultiLine)
{
    // The base constructor takes a single-line flag, hence the negated bMultiLine. Init reads the
    // resulting m_bSingleLine, so it has to run after the base is built.
    Init(fWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX,
                                   const float& fY, const float& fWidth, bool bMultiLine)
    : CGUIText(pkOwner, pkText, fX, fY, !bMultiLine)
{
    Init(fWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkOwner, const TextResource_t& eTextID, const float& fX,
                                   const float& fY, const float& fWidth, bool bMultiLine)
    : CGUIText(pkOwner, eTextID, fX, fY, !bMultiLine)
{
    Init(fWidth);
}

// Init is not used here: the widths and lines come from kOther instead of being measured. The
// password string must still be allocated in the initialisers, because CopyAttributes writes
// through that pointer.
CGUIEditableText::CGUIEditableText(const CGUIEditableText& kOther)
    : CGUIText(kOther), m_bEmbeddingDirection(false), m_uiCursorIndex(0), m_uiSelStartIndex(0),
      m_uiSelEndIndex(0), m_fCursorWidth(1.0f), m_bCursorVisible(false), m_bPasswordMode(false),
      m_pkPasswordText(new Zt_String()), m_kPasswordCharacter("*"), m_bEntriesArePrefixes(false),
      m_eMeasuredFont(FontResource_t(0)), m_fMeasuredSpacing(0.0f), m_bWidthsAdd(true)
{
    CopyAttributes(kOther);
}

CGUIEditableText& CGUIEditableText::operator=(const CGUIEditableText& kOther)
{
    if (this != &kOther)
    {
        // The base goes first so that CopyAttributes has the last word on line height, extents and
        // the dirty flag.
        CGUIText::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIEditableText::~CGUIEditableText()
{
    // Each object owns its own password string. Copies take over the content and not the pointer,
    // so this delete cannot free a string another control uses.
    delete m_pkPasswordText;
}

CGUIText* CGUIEditableText::Clone() const
{
    // The copy is created with new and passes to the caller, who has to delete it.
    return new CGUIEditableText(*this);
}

// Brings a new object to a laid-out state: extents, selection colour, password defaults, then
// measuring and layout. It allocates m_pkPasswordText without freeing an earlier one, so it may
// run just once per object, from a constructor.
void CGUIEditableText::Init(const float& fWidth)
{
    m_bEmbeddingDirection = false;
    m_eRotation = 0;
    m_eMeasuredFont = FontResource_t(0);
    m_fMeasuredSpacing = 0.0f;
    m_bWidthsAdd = true;
    m_bEntriesArePrefixes = false;
    if (m_bSingleLine)
    {
        // FLT_MAX stands for no limit. A single line has no bound on its width and wrapped text
        // none on its height until Relayout puts the measured extents in their place.
        m_fTextWidth = FLT_MAX;
        MarkDirty();
        AdaptText();
        m_fTextHeight = m_fLineHeight;
    }
    else
    {
        m_fTextWidth = fWidth;
        m_fTextHeight = FLT_MAX;
        MarkDirty();
        AdaptText();
    }
    AddColorProperty(INDEX_COLOR_SELECTION, false,
                     Registry().GetProperties().GetGlobalColorProperty(cePropHighlightedColor),
                     GlobalProperty_t(0));
    m_fCursorWidth = 1.0f;
    m_bCursorVisible = false;
    m_bPasswordMode = false;
    m_bEllipsisEnabled = false;
    m_pkPasswordText = new Zt_String();
    m_kPasswordCharacter = Zt_String("*");
    SetStreamName(Zt_String(ccStreamName));

    m_uiCursorIndex = 0;
    m_uiSelStartIndex = 0;
    m_uiSelEndIndex = 0;
    // Relayout takes its widths from m_kPrefixWidths, so these are filled first.
    MeasureAll();
    // A single line is measured as an insertion, which widens it; wrapped lines keep their width.
    Relayout(0, m_bSingleLine);
}

// Takes over the finished layout of kOther, so nothing is measured again. The bidirectional edit
// model is not copied; with m_bBidiModel off, later edits go through the converted text until
// AdoptBidiModel builds a new one.
void CGUIEditableText::CopyAttributes(const CGUIEditableText& kOther)
{
    if (this == &kOther)
    {
        return;
    }
    m_kWidths = kOther.m_kWidths;
    m_kLines = kOther.m_kLines;
    ResetLineCursor();
    m_kPrefixWidths = kOther.m_kPrefixWidths;
    m_bEntriesArePrefixes = kOther.m_bEntriesArePrefixes;
    m_kLaidOutFonts = kOther.m_kLaidOutFonts;
    // Nor are the turning points: the next edit measures the whole text.
    m_bBidiModel = false;
    // Markers are iterators into the object's own list. Those of kOther would point into the other
    // list, so they restart at the first entry here and are walked to the same indexes below.
    ResetMarkers();
    SetIndexOfWidthList(kOther.m_uiCursorIndex);
    // The selection has to follow the cursor, since SetIndexOfWidthList ends by resetting the
    // selection.
    SetSelection(kOther.m_uiSelStartIndex, kOther.m_uiSelEndIndex);
    m_kPasswordCharacter = kOther.m_kPasswordCharacter;
    if (kOther.m_pkPasswordText != nullptr)
    {
        *m_pkPasswordText = *kOther.m_pkPasswordText;
    }
    m_bCursorVisible = kOther.m_bCursorVisible;
    m_bPasswordMode = kOther.m_bPasswordMode;
    AddColorProperty(INDEX_COLOR_SELECTION, false, kOther.GetSelectionColor(), GlobalProperty_t(0));
    m_fCursorWidth = kOther.m_fCursorWidth;
    m_fLineHeight = kOther.m_fLineHeight;
    m_fTextWidth = kOther.m_fTextWidth;
    m_fTextHeight = kOther.m_fTextHeight;
    // Cleared at the end because widths, lines and extents were taken over as a whole and need no
    // new layout.
    m_bDirty = false;
}

// ---------------------------------------------------------------------------------------------
// Units and measuring

CGUIEditableText::Units_t CGUIEditableText::ToUnits(const Zt_String& kText)
{
    // A string without a buffer yields an empty sequence, so callers need not test for null
    // themselves.
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    return pusUnits != nullptr ? Units_t(pusUnits, pusUnits + uiLength) : Units_t();
}

Zt_String CGUIEditableText::FromUnits(const Units_t& kUnits)
{
    if (kUnits.empty())
    {
        return Zt_String();
    }
    return Zt_String(kUnits.data(), static_cast<unsigned int>(kUnits.size()));
}

// Gives the text in logical order with base letters, the form that character offsets count in.
// Plain text is already in that form. Right-to-left text is stored as shown, so it comes from the
// edit model while that still matches, and otherwise from converting the shown text back.
CGUIEditableText::Units_t CGUIEditableText::ModelUnits() const
{
    const Zt_String* pkText = GetText();
    if (pkText == nullptr)
    {
        return Units_t();
    }
    if (!m_bBidi)
    {
        return ToUnits(*pkText);
    }
    if (BidiModelHolds())
    {
        return m_kBidiModel.GetLogical();
    }
    return InternUnits(true);
}

// Tells whether m_kBidiModel still describes the stored text. The flag alone is not enough,
// because the base class can store a string without telling the model, so the shown units are
// compared as well.
bool CGUIEditableText::BidiModelHolds() const
{
    if (!m_bBidiModel || !m_bBidi || !m_bSingleLine || IsTextID() || m_pkLocalString == nullptr ||
        !CGUIBiDiHelper::IsActive())
    {
        return false;
    }
    // Whatever stored another text behind the model's back, the shown text tells.
    const CGUIBidiEditModel::Units_t& kShown = m_kBidiModel.GetShown();
    const unsigned int uiLength = m_pkLocalString->GetLength();
    // Lengths are compared first, which keeps memcmp inside both buffers, and empty text is
    // settled without touching either pointer.
    return uiLength == kShown.size() &&
           (uiLength == 0 || std::memcmp(kShown.data(), m_pkLocalString->GetInternalUTF16(),
                                         uiLength * sizeof(Zt_UTF16)) == 0);
}

// Must be called after the text has been stored, because the model is accepted only if its shown
// form equals m_pkLocalString. Wrapped text, passwords and inactive bidirectional support go
// without a model.
void CGUIEditableText::AdoptBidiModel(const Units_t& kLogical)
{
    m_bBidiModel = false;
    if (!m_bBidi || !m_bSingleLine || m_bPasswordMode || !CGUIBiDiHelper::IsActive())
    {
        return;
    }
    m_kBidiModel.Assign(kLogical);
    // Set provisionally before the comparison: BidiModelHolds returns false while the flag is off,
    // so asking it first would reject every model.
    m_bBidiModel = !m_kBidiModel.HasNull() && m_kBidiModel.IsShaped();
    m_bBidiModel = m_bBidiModel && BidiModelHolds();
}

// Converts the shown text back to logical order and keeps two results: index 0 with shaped
// letters, index 1 with base letters. The returned reference points into this cache, and a later
// call with another shown text overwrites it.
const CGUIEditableText::Units_t& CGUIEditableText::InternUnits(bool bToBase) const
{
    // An edit asks several times for the forms of one shown text: each is converted once.
    const Zt_String* pkText = GetText();
    const unsigned int uiLength = pkText != nullptr ? pkText->GetLength() : 0;
    const Zt_UTF16* pusShown = uiLength > 0 ? pkText->GetInternalUTF16() : nullptr;
    // The reordering also depends on whether bidirectional text is switched on.
    const bool bActive = CGUIBiDiHelper::IsActive();
    // The cache is keyed by the shown text and the active state. If either differs, both results
    // are marked as missing and are built again when asked for.
    if (m_bInternActive != bActive || m_kInternShown.size() != uiLength ||
        (uiLength > 0 && m_kInternShown.compare(0, uiLength, pusShown, uiLength) != 0))
    {
        m_kInternShown.assign(pusShown, pusShown + uiLength);
        m_bInternActive = bActive;
        m_abIntern[0] = false;
        m_abIntern[1] = false;
    }
    if (!m_abIntern[0])
    {
        m_akIntern[0] =
            pkText != nullptr ? ToUnits(ArabicUTFConverter::GetInternTextData(*pkText, false)) : Units_t();
        m_abIntern[0] = true;
    }
    if (bToBase && !m_abIntern[1])
    {
        // Base letters and their forms are of one bidirectional class, so the reordering of the
        // shaped form is that of the base form: each letter is taken back to its base in place.
        m_akIntern[1] = m_akIntern[0];
        for (unsigned short& rusUnit : m_akIntern[1])
        {
            // A code of 0 means there is no base letter to put in, so the unit stays as it is. The
            // replacement is one for one, which keeps the offsets of both forms equal.
            const unsigned short usBase = ArabicUTFConverter::GetCode(rusUnit);
            rusUnit = usBase != 0 ? usBase : rusUnit;
        }
        m_abIntern[1] = true;
    }
    return m_akIntern[bToBase ? 1 : 0];
}

// Has to run before GlyphWidth, PairAdvance or MeasureUnits: it sets the wrapper to this text's
// font and makes sure the cached widths belong to that font.
void CGUIEditableText::PrepareMeasuring()
{
    // Every key measures: the wrapper is set again only where something else changed it.
    const CFntWrap& rkFnt = Registry().GetFntWrap();
    if (rkFnt.GetFont() != m_eFont || rkFnt.GetFontSpacing() != m_fFontSpacing ||
        rkFnt.m_eRotation != m_eRotation)
    {
        SetupGfxForMeasuring();
    }
    // A font set switched keeps the font's ID, not its measures.
    const bool bFontsSwitched = m_kMeasuredFonts.Renew();
    // Glyph widths and pair advances hold for one combination of font set, font and spacing, so
    // they are dropped together. m_bWidthsAdd may have been cleared by a pair in the former font
    // and starts afresh with the new one.
    if (bFontsSwitched || m_eMeasuredFont != m_eFont || m_fMeasuredSpacing != m_fFontSpacing)
    {
        m_kGlyphWidths.Clear();
        m_kPairAdvances.Clear();
        m_bWidthsAdd = true;
        m_eMeasuredFont = m_eFont;
        m_fMeasuredSpacing = m_fFontSpacing;
    }
}

// Measures a whole string through the graphics wrapper and drops the height. The single glyph and
// pair caches exist to avoid this call while typing.
float CGUIEditableText::MeasureUnits(const Units_t& kUnits)
{
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    const Zt_String kText = FromUnits(kUnits);
    Registry().GetGfxWrap().RequiredSpace(&kText, fWidth, fHeight);
    return fWidth;
}

// The width of a unit with nothing before it, as at the start of a text or of a wrapped line.
// Elsewhere PairAdvance applies, which includes kerning.
float CGUIEditableText::GlyphWidth(unsigned short usUnit)
{
    const float* pfKept = m_kGlyphWidths.Find(usUnit);
    if (pfKept != nullptr)
    {
        return *pfKept;
    }
    const float fWidth = MeasureUnits(Units_t(1, usUnit));
    m_kGlyphWidths.Add(usUnit, fWidth);
    return fWidth;
}

// The pair's width less the first glyph alone: the second glyph's advance with the
// kerning of the pair.
float CGUIEditableText::MeasurePairAdvance(unsigned short usPrev, unsigned short usUnit)
{
    const unsigned int uiKey = PairKey(usPrev, usUnit);
    const unsigned short ausPair[2] = {usPrev, usUnit};
    float fAdvance = 0.0f;
    if (Registry().GetFntWrap().WalkText(ausPair, 2, m_kWalkPens, m_kWalkKerning))
    {
        // The pens hold the positions before, between and after the two glyphs: pens 0, 7 and 12
        // give the second glyph an advance of 5.
        fAdvance = m_kWalkPens[2] - m_kWalkPens[1];
    }
    else
    {
        // Without a walk the advance is a difference of two measured widths, for example 12 - 7 =
        // 5. Clearing the flag warns MeasurePrefixes and EditBidi that sums of such advances may
        // miss the width of the whole text.
        m_bWidthsAdd = false;
        fAdvance = MeasureUnits(Units_t(ausPair, ausPair + 2)) - GlyphWidth(usPrev);
    }
    m_kPairAdvances.Add(uiKey, fAdvance);
    return fAdvance;
}

void CGUIEditableText::MeasurePrefixes(const unsigned short* pusUnits, size_t uiCount,
                                       std::vector<float>& rkWidths, std::vector<float>* pkAdvances)
{
    // Entry i is the width of the first i units, so there is one entry more than units and entry 0
    // stays 0. A first glyph of 7 followed by advances of 5 and 6 gives 0, 7, 12, 18, and
    // pkAdvances receives 7, 5, 6.
    rkWidths.assign(uiCount + 1, 0.0f);
    if (pkAdvances != nullptr)
    {
        pkAdvances->assign(uiCount, 0.0f);
    }
    if (uiCount == 0)
    {
        return;
    }
    PrepareMeasuring();
    if (m_bWidthsAdd)
    {
        float fAdvance = GlyphWidth(pusUnits[0]);
        float fWidth = fAdvance;
        rkWidths[1] = fWidth;
        // The loop runs one pass past the last pair, because each pass first stores the advance
        // found in the pass before. It stops early once a pair clears m_bWidthsAdd, as the sums
        // are then discarded.
        for (size_t i = 1; i <= uiCount && m_bWidthsAdd; ++i)
        {
            if (pkAdvances != nullptr)
            {
                (*pkAdvances)[i - 1] = fAdvance;
            }
            if (i < uiCount)
            {
                fAdvance = PairAdvance(pusUnits[i - 1], pusUnits[i]);
                fWidth += fAdvance;
                rkWidths[i + 1] = fWidth;
            }
        }
        // Asked again because PairAdvance may have cleared the flag inside the loop.
        if (m_bWidthsAdd)
        {
            return;
        }
    }
    // Widths that need not add up are measured one prefix at a time.
    for (size_t i = 1; i <= uiCount; ++i)
    {
        // Each prefix is measured from the start, so the cost grows with the square of the length.
        // Advances left over from the summing loop are not corrected here, and EditBidi reuses
        // advances only while m_bWidthsAdd is set.
        rkWidths[i] = MeasureUnits(Units_t(pusUnits, pusUnits + i));
    }
}

void CGUIEditableText::MeasureAll()
{
    // Records the font set these widths are measured with, so that PrintText does not take them
    // for outdated and lay the text out a second time.
    m_kLaidOutFonts.Renew();
    m_bEntriesArePrefixes = false;
    const Units_t kUnits = ModelUnits();
    if (m_bBidi)
    {
        MeasureBidi();
        return;
    }
    // Even an empty text gets one entry of 0, the cursor position before the first character. Much
    // code here subtracts 1 from the number of entries and relies on it.
    m_kPrefixWidths.assign(kUnits.size() + 1, 0.0f);
    if (kUnits.empty())
    {
        return;
    }
    PrepareMeasuring();
    m_kPrefixWidths[1] = GlyphWidth(kUnits[0]);
    for (size_t i = 1; i < kUnits.size(); ++i)
    {
        m_kPrefixWidths[i + 1] = m_kPrefixWidths[i] + PairAdvance(kUnits[i - 1], kUnits[i]);
    }
}

// Updates the widths of plain text for kInserted placed at uiOffset in kOld. Entries up to the
// offset stay, the inserted units are measured, and the rest is moved by one common amount, as the
// kerning among the following characters has not changed.
void CGUIEditableText::MeasureInsertion(const Units_t& kOld, const Units_t& kInserted, unsigned int uiOffset)
{
    m_bEntriesArePrefixes = false;
    // Widths that do not match the old text cannot be patched, so the whole text is measured
    // instead.
    if (m_kPrefixWidths.size() != kOld.size() + 1 || uiOffset > kOld.size())
    {
        MeasureAll();
        return;
    }
    PrepareMeasuring();
    std::vector<float> kNew(m_kPrefixWidths.begin(), m_kPrefixWidths.begin() + uiOffset + 1);
    float fWidth = kNew.back();
    for (size_t i = 0; i < kInserted.size(); ++i)
    {
        const bool bHasPrev = i > 0 || uiOffset > 0;
        const unsigned short usPrev = i > 0 ? kInserted[i - 1] : (uiOffset > 0 ? kOld[uiOffset - 1] : 0);
        fWidth += bHasPrev ? PairAdvance(usPrev, kInserted[i]) : GlyphWidth(kInserted[i]);
        kNew.push_back(fWidth);
    }
    if (uiOffset < kOld.size())
    {
        // The character after the insertion now kerns with the last inserted one.
        const float fAdvance = PairAdvance(kInserted.back(), kOld[uiOffset]);
        // With old widths 0, 7, 12, 18 and one unit inserted at offset 1, an advance of 4 ends it
        // at 11. If the next character now advances by 6, it ends at 17 instead of 12, so the
        // shift is 5 and the result is 0, 7, 11, 17, 23.
        const float fShift = fWidth + fAdvance - m_kPrefixWidths[uiOffset + 1];
        for (size_t j = uiOffset + 1; j < m_kPrefixWidths.size(); ++j)
        {
            kNew.push_back(m_kPrefixWidths[j] + fShift);
        }
    }
    m_kPrefixWidths.swap(kNew);
}

// The counterpart of MeasureInsertion: drops the entries of the units from uiFrom up to but not
// including uiTo and moves those behind. Removing the tail of the text measures nothing.
void CGUIEditableText::MeasureRemoval(const Units_t& kOld, unsigned int uiFrom, unsigned int uiTo)
{
    m_bEntriesArePrefixes = false;
    if (m_kPrefixWidths.size() != kOld.size() + 1 || uiTo > kOld.size() || uiFrom > uiTo)
    {
        MeasureAll();
        return;
    }
    std::vector<float> kNew(m_kPrefixWidths.begin(), m_kPrefixWidths.begin() + uiFrom + 1);
    if (uiTo < kOld.size())
    {
        PrepareMeasuring();
        // The characters on both sides of the gap now kern with each other.
        const float fAdvance =
            uiFrom > 0 ? PairAdvance(kOld[uiFrom - 1], kOld[uiTo]) : GlyphWidth(kOld[uiTo]);
        // With widths 0, 7, 11, 17, 23 and unit 1 removed, a new advance of 5 gives 7 + 5 - 17 =
        // -5, so the result is 0, 7, 12, 18. If the removal starts at 0, the next character
        // becomes the first and counts with its plain glyph width.
        const float fShift = kNew.back() + fAdvance - m_kPrefixWidths[uiTo + 1];
        for (size_t j = uiTo + 1; j < m_kPrefixWidths.size(); ++j)
        {
            kNew.push_back(m_kPrefixWidths[j] + fShift);
        }
    }
    m_kPrefixWidths.swap(kNew);
}

// Measures right-to-left text from scratch: shaped forms, their levels and their prefix widths,
// then WalkBidi arranges these into the entries per logical position and notes the turning points.
void CGUIEditableText::MeasureBidi()
{
    m_bEntriesArePrefixes = false;
    // WalkBidi adds to the point lists, so the old points must go first or they would appear
    // twice.
    ResetTurningPoints();
    const Zt_String* pkText = GetText();
    const bool bModel = BidiModelHolds();
    const size_t uiLength = bModel ? m_kBidiModel.GetLogical().size() : ModelUnits().size();
    // The size set here matters beyond the zeros: WalkBidi takes the text length from it.
    m_kPrefixWidths.assign(uiLength + 1, 0.0f);
    // Left empty on the early return below, which makes the size checks in EditBidi fail and so
    // leads the next edit to a full measurement.
    m_kFormWidths.clear();
    m_kFormAdvances.clear();
    if (!m_bSingleLine || pkText == nullptr || uiLength == 0)
    {
        // Multi-line right-to-left text stays unmeasured.
        return;
    }
    PrepareMeasuring();
    const Units_t& kShaped = bModel ? m_kBidiModel.GetForms() : InternUnits(false);
    const size_t uiShaped = std::min(kShaped.size(), uiLength);
    // The model has its levels at hand. Without it the shaped text is analysed again.
    if (bModel)
    {
        m_kBidiModel.CopyLevels(ms_aiEmbeddingLevels);
    }
    else
    {
        GetEmbeddingLevels(FromUnits(kShaped), ms_aiEmbeddingLevels);
    }
    // The widths are taken from the shaped forms, since these are what is drawn, and must be ready
    // before the walk reads them.
    MeasurePrefixes(kShaped.data(), uiShaped, m_kFormWidths, &m_kFormAdvances);
    WalkBidi(0, uiShaped);
}

// Fills the entries behind uiFrom in logical order. Right-to-left units take their prefix width as
// it is, while a left-to-right run takes its widths from its end backwards. With form widths 0,
// 10, 20, 30, 40, 50 and levels 1, 1, 0, 0, 1 the entries become 0, 10, 20, 40, 30, 50, and the
// run is recorded as the field from 2 to 4.
void CGUIEditableText::WalkBidi(unsigned int uiFrom, size_t uiShaped)
{
    const size_t uiLength = m_kPrefixWidths.size() - 1;
    // Beyond the analysed units the last analysed level holds.
    const size_t uiAnalysed = std::min<size_t>(std::max<size_t>(uiShaped, 1), cuiMaxBidiLevels);
    auto Level = [&](size_t uiUnit) { return ms_aiEmbeddingLevels[std::min(uiUnit, uiAnalysed - 1)]; };
    auto Prefix = [&](size_t uiCount) { return m_kFormWidths[std::min(uiCount, uiShaped)]; };

    // Runs of one direction never share a start or an end, so no pair or point is found twice.
    long lH = -1;
    long lG = -1;
    size_t uiWrite = uiFrom + 1;
    size_t p = uiFrom + 1;
    while (p <= uiLength && uiWrite <= uiLength)
    {
        // p counts positions from 1, so the unit it belongs to is p - 1.
        if (IsOddLevel(Level(p - 1)))
        {
            m_kPrefixWidths[uiWrite++] = Prefix(p);
            if (p < uiLength && !IsOddLevel(Level(p)))
            {
                // The next unit begins a left-to-right run. Its start is held back until the
                // following pass has found the end, and both are then recorded together.
                lH = static_cast<long>(p);
            }
            ++p;
        }
        else
        {
            size_t uiEnd = p;
            while (uiEnd < uiLength && !IsOddLevel(Level(uiEnd)))
            {
                ++uiEnd;
            }
            lG = static_cast<long>(uiEnd);
            if (p == 1)
            {
                // The text opens with a left-to-right run, so no right-to-left unit before it
                // could have set the start.
                lH = 0;
            }
            if (lH < 0)
            {
                // The walk began in the middle of the text, at a run whose predecessor lies before
                // uiFrom. EditBidi enters like this.
                lH = static_cast<long>(p - 1);
            }
            // Counting down from the end gives the run's first position the largest width. This is
            // why the last entry of a text ending in such a run is not its full width.
            for (long g = lG; g > lH && uiWrite <= uiLength; --g)
            {
                m_kPrefixWidths[uiWrite++] = Prefix(static_cast<size_t>(g));
            }
            p = uiEnd + 1;
        }
        if (lH >= 0 && lG >= 0)
        {
            const unsigned int uiH = static_cast<unsigned int>(lH);
            const unsigned int uiG = static_cast<unsigned int>(lG);
            m_kTurningPoints.m_kLeftEmbeddings.Add({uiH, uiG});
            m_kTurningPoints.m_kRtlTurningPoints.Add(uiH);
            m_kTurningPoints.m_kLtrTurningPoints.Add(uiG);
            lH = -1;
            lG = -1;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Lines and the width list

float CGUIEditableText::LineEntry(const Units_t& kUnits, unsigned int uiStart, unsigned int uiCount)
{
    // Yields the width of the first uiCount characters of a line starting at uiStart. With prefix
    // widths 0, 7, 12, 18 and a second glyph 6 wide on its own, a line from character 1 has the
    // entries 6 and 12. Wrapped right-to-left text is unmeasured and counts as 0, so it is not
    // broken by width.
    if (uiCount == 0 || m_bBidi)
    {
        return 0.0f;
    }
    // A line begins with its first glyph alone, without the kerning to the line above.
    return m_kPrefixWidths[uiStart + uiCount] - m_kPrefixWidths[uiStart + 1] + GlyphWidth(kUnits[uiStart]);
}

namespace
{
// How many of uiCount characters stay on a line, with fnEntry(j) the width of its
// first j: words end at spaces (the space belongs to the word before it); a word
// wider than the line is broken before the first character that does not fit; a
// line keeps at least one character.
template <class Entry>
unsigned int FittingLength(const unsigned short* pusUnits, unsigned int uiCount, const Entry& fnEntry,
                           float fWidth)
{
    // With each character 10 wide, "ab cd" on a width of 35 first overflows at the fourth
    // character; the search back from the third finds the space and keeps "ab ". A word "abcd" on
    // a width of 25 has no space to go back to and is cut after "ab".
    if (uiCount == 0 || fnEntry(uiCount) <= fWidth)
    {
        return uiCount;
    }
    unsigned int uiFirstOver = uiCount;
    // The search starts at two characters because the first one stays on the line whatever its
    // width. Otherwise a narrow line would take nothing and the layout could not advance.
    for (unsigned int j = 2; j <= uiCount; ++j)
    {
        if (fnEntry(j) > fWidth)
        {
            uiFirstOver = j - 1;
            break;
        }
    }
    // Reached with a single character that is wider than the line.
    if (uiFirstOver >= uiCount)
    {
        return uiCount;
    }
    for (unsigned int q = uiFirstOver; q > 0; --q)
    {
        if (pusUnits[q - 1] == ' ')
        {
            return q;
        }
    }
    return std::max(uiFirstOver, 1u);
}
} // namespace

unsigned int CGUIEditableText::SplitLength(const Units_t& kUnits, unsigned int uiStart, float fWidth)
{
    // An empty remainder gives 0. Relayout meets this when the text is empty.
    const unsigned int uiRest = static_cast<unsigned int>(kUnits.size()) - uiStart;
    return FittingLength(
        kUnits.data() + uiStart, uiRest, [&](unsigned int j) { return LineEntry(kUnits, uiStart, j); },
        fWidth);
}

void CGUIEditableText::SetSingleLineExtent(float fEnd)
{
    // The height stays the owner's choice: an edit centres its line in its own height.
    m_fTextWidth = fEnd + m_fCursorWidth;
    MarkDirty();
}

// Rebuilds the width list, in wrapped mode the lines too, from m_kPrefixWidths. The cursor is
// passed as a character offset because list indexes shift when lines break at other places. The
// selection is lost on the way, so callers wanting to keep it must set it again afterwards.
void CGUIEditableText::Relayout(unsigned int uiCursorOffset, bool bWidenToOwner)
{
    const Units_t kUnits = ModelUnits();
    // A matching count is taken as proof that the widths are current. After a change of font the
    // count stays the same, so LayOutInFont has to measure on its own before coming here.
    if (m_kPrefixWidths.size() != kUnits.size() + 1)
    {
        MeasureAll();
    }
    if (m_bSingleLine)
    {
        ReplaceWidths(m_kPrefixWidths);
        // Set after ReplaceWidths, which clears the flag. It lets WidthAt read the vector instead
        // of walking the list.
        m_bEntriesArePrefixes = true;
        float fEnd = m_kPrefixWidths.back();
        LeftEmbedding kField;
        // If the text ends in a left-to-right run, the full width sits at the run's first
        // position. Entries 0, 10, 30, 20 with a run from 1 to 3 end at 30, not at the last value
        // 20.
        if (m_bBidi && GetLTRpivotField(static_cast<unsigned int>(kUnits.size()), kField) &&
            kField.m_uiStart + 1 < m_kPrefixWidths.size())
        {
            fEnd = m_kPrefixWidths[kField.m_uiStart + 1];
        }
        SetSingleLineExtent(fEnd);
    }
    else
    {
        PrepareMeasuring();
        // LayOutInFont and ReadFromStream set the line height to 0 to have it measured again here.
        if (m_fLineHeight <= 0.0f)
        {
            float fSpaceWidth = 0.0f;
            Measure(ms_ckSingleSpace, fSpaceWidth, m_fLineHeight);
            m_fLineHeight *= m_fLineSpacing;
        }
        std::vector<float> kWidths;
        kWidths.reserve(kUnits.size() + 8);
        m_kLines.RemoveAll();
        ResetLineCursor();
        unsigned int uiStart = 0;
        // Runs at least once, so an empty text still has one line and one entry. With characters
        // left, SplitLength returns at least 1, which makes the loop end.
        do
        {
            const unsigned int uiCount = SplitLength(kUnits, uiStart, m_fTextWidth);
            // The start entry of the line, at width 0. "ab cd" broken into "ab " and "cd" has 4 +
            // 3 = 7 entries for its 5 characters.
            kWidths.push_back(0.0f);
            for (unsigned int j = 1; j <= uiCount; ++j)
            {
                kWidths.push_back(LineEntry(kUnits, uiStart, j));
            }
            const Zt_String kLine = FromUnits(kUnits.substr(uiStart, uiCount));
            // Lines are kept in the form in which they are printed, so right-to-left ones are
            // converted here and LineLengths has to convert them back to count characters.
            m_kLines.AddAtEnd(
                ExtendedString_t(m_bBidi ? ArabicUTFConverter::ConvertArabic(kLine, m_bBidi) : kLine,
                                 LineEntry(kUnits, uiStart, uiCount), m_fLineHeight));
            uiStart += uiCount;
        } while (uiStart < kUnits.size());
        ReplaceWidths(kWidths);
        m_fTextHeight = static_cast<float>(m_kLines.GetQuantity()) * m_fLineHeight;
    }
    if (bWidenToOwner)
    {
        EnsureMinimumTextWidth();
    }
    if (!m_bSingleLine)
    {
        // The lines kept here are the printed ones.
        m_bDirty = false;
    }
    m_uiCursorIndex = std::min(m_uiCursorIndex, m_kWidths.GetQuantity() - 1);
    // The offset is turned into an index only now that the new lines exist. An offset past the end
    // is brought back to the last entry.
    SetIndexOfWidthList(IndexOfCharOffset(uiCursorOffset));
}

void CGUIEditableText::ReplaceWidths(const std::vector<float>& kWidths)
{
    m_bEntriesArePrefixes = false;
    // The entries there are take the new values, so that an edit allocates only what it adds.
    const size_t uiWanted = std::max<size_t>(kWidths.size(), 1);
    // Surplus nodes are taken from the end, leaving the front ones to be reused.
    while (m_kWidths.GetQuantity() > uiWanted)
    {
        m_kWidths.Remove(m_kWidths.GetEnd().GetNode());
    }
    size_t uiIndex = 0;
    for (Zt_TIterator<float> kIt = m_kWidths.GetBegin(); kIt.IsInsideList(); ++kIt, ++uiIndex)
    {
        *kIt = uiIndex < kWidths.size() ? kWidths[uiIndex] : 0.0f;
    }
    for (; uiIndex < uiWanted; ++uiIndex)
    {
        m_kWidths.AddAtEnd(uiIndex < kWidths.size() ? kWidths[uiIndex] : 0.0f);
    }
    // The entries are new: every marker starts again from the first one.
    ResetMarkers();
}

// Each marker is an iterator paired with its index. The two must change together, because
// MoveMarker counts its steps from the index.
void CGUIEditableText::ResetMarkers()
{
    m_kCursorMarker = m_kWidths.GetBegin();
    m_kSelStartMarker = m_kCursorMarker;
    m_kSelEndMarker = m_kCursorMarker;
    m_uiCursorIndex = 0;
    m_uiSelStartIndex = 0;
    m_uiSelEndIndex = 0;
}

// Widens the text to its owner but does not narrow it. Right-to-left positions are measured from
// RightEdge, so for short text this width places them at the owner's edge. Returns the owner's
// width, or 0 without an owner.
float CGUIEditableText::EnsureMinimumTextWidth()
{
    if (m_pkOwner == nullptr)
    {
        return 0.0f;
    }
    const float fOwnerWidth = m_pkOwner->GetWidth();
    if (m_fTextWidth < fOwnerWidth)
    {
        m_fTextWidth = fOwnerWidth;
    }
    return fOwnerWidth;
}

// Characters per line, without the start entries. A single line is counted from the width list, a
// wrapped one from the line strings, for right-to-left text in logical form.
std::vector<unsigned int> CGUIEditableText::LineLengths() const
{
    std::vector<unsigned int> kLengths;
    if (m_bSingleLine || m_kLines.GetQuantity() == 0)
    {
        kLengths.push_back(m_kWidths.GetQuantity() > 0 ? m_kWidths.GetQuantity() - 1 : 0);
        return kLengths;
    }
    for (Zt_TIterator<ExtendedString_t> kIt = m_kLines.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kLengths.push_back(m_bBidi ? ArabicUTFConverter::GetInternTextData(kIt->m_kString, true).GetLength()
                                   : kIt->m_kString.GetLength());
    }
    return kLengths;
}

unsigned int CGUIEditableText::CharOffsetOfIndex(unsigned int uiIndex) const
{
    if (m_bSingleLine || m_kLines.GetQuantity() == 0)
    {
        // One line: every index is its own offset, asked once per key.
        return uiIndex;
    }
    // In "ab " and "cd" index 4 is the start of the second line and gives 4 - 1 = 3. Index 3, the
    // end of the first line, gives 3 as well.
    const CursorPos_t kPos = GetCursorPositionFromIndex(uiIndex);
    return uiIndex - kPos.m_uiLine;
}

unsigned int CGUIEditableText::IndexOfCharOffset(unsigned int uiOffset) const
{
    if (m_bSingleLine || m_kLines.GetQuantity() == 0)
    {
        return uiOffset;
    }
    const std::vector<unsigned int> kLengths = LineLengths();
    unsigned int uiSum = 0;
    for (size_t l = 0; l < kLengths.size(); ++l)
    {
        // An offset on a line break goes to the end of the upper line. Offset 3 in "ab " and "cd"
        // becomes index 3, not 4, while offset 4 lies in the second line and becomes 5.
        if (uiSum + kLengths[l] >= uiOffset)
        {
            return uiOffset + static_cast<unsigned int>(l);
        }
        uiSum += kLengths[l];
    }
    return m_kWidths.GetQuantity() - 1;
}

// The entry at uiIndex, or 0 beyond the list, so callers can pass positions derived from a field
// without checking them.
float CGUIEditableText::WidthAt(unsigned int uiIndex) const
{
    if (uiIndex >= m_kWidths.GetQuantity())
    {
        return 0.0f;
    }
    if (EntriesArePrefixWidths())
    {
        // The same value without walking the list.
        return m_kPrefixWidths[uiIndex];
    }
    return *m_kWidths.GetAt(uiIndex);
}

bool CGUIEditableText::EntriesArePrefixWidths() const
{
    // The count is compared too, because m_kPrefixWidths can already be measured for a changed
    // text while the list still holds the old one.
    return m_bEntriesArePrefixes && m_kPrefixWidths.size() == m_kWidths.GetQuantity();
}

// ---------------------------------------------------------------------------------------------
// Positions

CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPositionFromIndex(unsigned int uiIndex) const
{
    // Turns a list index into column and line. An index outside the list yields the very first
    // position.
    if (uiIndex >= m_kWidths.GetQuantity())
    {
        return {0, 0};
    }
    if (m_bSingleLine || m_kLines.GetQuantity() == 0)
    {
        return {uiIndex, 0};
    }
    const std::vector<unsigned int> kLengths = LineLengths();
    unsigned int uiStart = 0;
    for (size_t l = 0; l < kLengths.size(); ++l)
    {
        // The end of a line counts as part of it, so a line of 3 characters covers 4 indexes.
        if (uiIndex <= uiStart + kLengths[l])
        {
            return {uiIndex - uiStart, static_cast<unsigned int>(l)};
        }
        // The extra 1 steps over the start entry of the line.
        uiStart += kLengths[l] + 1;
    }
    return {0, 0};
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetLastCursorPos() const
{
    return GetCursorPositionFromIndex(m_kWidths.GetQuantity() - 1);
}

// The reverse of GetCursorPositionFromIndex, with the column limited to its line and a line past
// the end giving the last index. Column 1 of the second line in "ab " and "cd" is 3 + 1 + 1 = 5.
unsigned int CGUIEditableText::LinePosToIndexOfWidthList(const CursorPos_t& kPos) const
{
    const unsigned int uiLast = m_kWidths.GetQuantity() - 1;
    if (m_bSingleLine || m_kLines.GetQuantity() == 0)
    {
        return std::min(kPos.m_uiColumn, uiLast);
    }
    const std::vector<unsigned int> kLengths = LineLengths();
    if (kPos.m_uiLine >= kLengths.size())
    {
        return uiLast;
    }
    unsigned int uiStart = 0;
    for (unsigned int l = 0; l < kPos.m_uiLine; ++l)
    {
        uiStart += kLengths[l] + 1;
    }
    return uiStart + std::min(kPos.m_uiColumn, kLengths[kPos.m_uiLine]);
}

// Takes a character offset, not a list index. On a line break it reports the end of the upper
// line, as IndexOfCharOffset does; past the end, a single line gives its last column and wrapped
// text the first position.
CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPosByCharIndex(unsigned int uiCharIndex) const
{
    const Units_t kUnits = ModelUnits();
    if (uiCharIndex == 0 || kUnits.empty())
    {
        return {0, 0};
    }
    if (m_bSingleLine || m_kLines.GetQuantity() == 0)
    {
        return {std::min<unsigned int>(uiCharIndex, static_cast<unsigned int>(kUnits.size())), 0};
    }
    const std::vector<unsigned int> kLengths = LineLengths();
    unsigned int uiSum = 0;
    for (size_t l = 0; l < kLengths.size(); ++l)
    {
        if (uiSum + kLengths[l] >= uiCharIndex)
        {
            return {uiCharIndex - uiSum, static_cast<unsigned int>(l)};
        }
        uiSum += kLengths[l];
    }
    return {0, 0};
}

// Returns the printed form, not the logical one. For a single line uiLine is ignored and the whole
// shown text comes back.
Zt_String CGUIEditableText::GetStrOfLine(unsigned int uiLine) const
{
    if (m_bSingleLine)
    {
        const Zt_String* pkText = GetText();
        return pkText != nullptr ? *pkText : Zt_String();
    }
    if (uiLine >= m_kLines.GetQuantity())
    {
        return Zt_String();
    }
    return m_kLines.GetAt(uiLine)->m_kString;
}

// ---------------------------------------------------------------------------------------------
// Cursor and selection

void CGUIEditableText::MoveMarker(Zt_TIterator<float>& rkMarker, unsigned int& ruiIndex,
                                  unsigned int uiTarget)
{
    // A marker that has run out of the list cannot be stepped from, so it starts over at the first
    // entry.
    if (!rkMarker.IsInsideList())
    {
        rkMarker = m_kWidths.GetBegin();
        ruiIndex = 0;
    }
    // The walk starts from whichever of the marker and the two ends lies nearest.
    const unsigned int uiQuantity = m_kWidths.GetQuantity();
    if (uiTarget < uiQuantity)
    {
        const unsigned int uiFromMarker = ruiIndex > uiTarget ? ruiIndex - uiTarget : uiTarget - ruiIndex;
        const unsigned int uiFromEnd = uiQuantity - 1 - uiTarget;
        // In a list of 100 entries with the marker at 50, target 97 is reached from the end in 2
        // steps and target 3 from the beginning in 3, instead of 47 either way.
        if (uiFromEnd < uiFromMarker && uiFromEnd <= uiTarget)
        {
            rkMarker = m_kWidths.GetEnd();
            ruiIndex = uiQuantity - 1;
        }
        else if (uiTarget < uiFromMarker)
        {
            rkMarker = m_kWidths.GetBegin();
            ruiIndex = 0;
        }
    }
    // The steps do not check for the end of the list. SetIndexOfWidthList limits the target and
    // SetSelection refuses one outside before calling.
    while (ruiIndex < uiTarget)
    {
        ++rkMarker;
        ++ruiIndex;
    }
    while (ruiIndex > uiTarget)
    {
        --rkMarker;
        --ruiIndex;
    }
}

// Moves the cursor, limited to the last entry, and drops the selection. Whoever needs both has to
// set the selection afterwards.
void CGUIEditableText::SetIndexOfWidthList(unsigned int uiIndex)
{
    if (m_kWidths.GetQuantity() == 0)
    {
        return;
    }
    uiIndex = std::min(uiIndex, m_kWidths.GetQuantity() - 1);
    MoveMarker(m_kCursorMarker, m_uiCursorIndex, uiIndex);
    ResetSelection();
}

void CGUIEditableText::SetCursorPosition(unsigned int uiColumn, unsigned int uiLine)
{
    SetIndexOfWidthList(LinePosToIndexOfWidthList({uiColumn, uiLine}));
}

void CGUIEditableText::SetSelection(unsigned int uiStart, unsigned int uiEnd)
{
    // An invalid range leaves the present selection as it was. Checking uiEnd against the list is
    // enough, as uiStart is not larger.
    if (uiEnd < uiStart || uiEnd >= m_kWidths.GetQuantity())
    {
        return;
    }
    MoveMarker(m_kSelStartMarker, m_uiSelStartIndex, uiStart);
    MoveMarker(m_kSelEndMarker, m_uiSelEndIndex, uiEnd);
}

void CGUIEditableText::SelectAll()
{
    const unsigned int uiLast = m_kWidths.GetQuantity() - 1;
    // The cursor goes to the end first, since moving it would clear a selection already made.
    SetIndexOfWidthList(uiLast);
    SetSelection(0, uiLast);
}

void CGUIEditableText::ExtendSelection(unsigned int uiColumn, unsigned int uiLine)
{
    // The old values are saved because SetIndexOfWidthList below resets the selection.
    const unsigned int uiOld = m_uiCursorIndex;
    const unsigned int uiStart = m_uiSelStartIndex;
    const unsigned int uiEnd = m_uiSelEndIndex;
    const unsigned int uiNew = LinePosToIndexOfWidthList({uiColumn, uiLine});
    if (uiNew == uiOld)
    {
        return;
    }
    SetIndexOfWidthList(uiNew);
    // The end of the selection where the cursor stood moves along, the other one is the anchor.
    // Selecting 2 to 5 with the cursor at 5 and going to 1 gives 1 to 2. Without a selection both
    // ends equal the old cursor, which becomes the anchor.
    if (uiOld == uiStart)
    {
        SetSelection(std::min(uiEnd, uiNew), std::max(uiEnd, uiNew));
    }
    else if (uiOld == uiEnd)
    {
        SetSelection(std::min(uiStart, uiNew), std::max(uiStart, uiNew));
    }
    else
    {
        // The cursor stood at neither end, so the selection is put back unchanged and just the
        // cursor has moved.
        SetSelection(uiStart, uiEnd);
    }
}

bool CGUIEditableText::HasSelection() const
{
    return m_uiSelStartIndex != m_uiSelEndIndex || m_kSelStartMarker != m_kSelEndMarker;
}

// Returns the selected part in logical order. It is cut from the shown text, so in password mode
// it consists of mask characters.
Zt_String CGUIEditableText::GetSelectedText() const
{
    const Zt_String* pkText = GetText();
    if (pkText == nullptr || pkText->IsEmpty())
    {
        return Zt_String();
    }
    const Units_t kUnits =
        m_bBidi ? ToUnits(ArabicUTFConverter::GetInternTextData(*pkText, true)) : ToUnits(*pkText);
    // Subtracting the line number removes the start entries. Indexes 1 to 5 in "ab " and "cd"
    // become offsets 1 to 4, which gives "b c".
    const unsigned int uiFrom = m_uiSelStartIndex - GetSelectionStart().m_uiLine;
    const unsigned int uiTo = m_uiSelEndIndex - GetSelectionEnd().m_uiLine;
    if (uiFrom >= uiTo || uiFrom >= kUnits.size())
    {
        return Zt_String();
    }
    return FromUnits(kUnits.substr(uiFrom, uiTo - uiFrom));
}

void CGUIEditableText::SetCursorVisible(bool bVisible)
{
    if (bVisible == m_bCursorVisible)
    {
        return;
    }
    m_bCursorVisible = bVisible;
    // Just the small rectangle of the cursor is redrawn, and a call that changes nothing is left
    // out above.
    Registry().GetGfxWrap().InvalidateRect(GetCursorAbsRect());
}

void CGUIEditableText::SetSelectionColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_SELECTION, eProperty);
}

float CGUIEditableText::RightEdge() const
{
    // Right-to-left text is placed leftwards from here, so the positions of its characters depend
    // on m_fTextWidth being up to date.
    return GetAbsX0() + m_fTextWidth;
}

// Computes where the cursor is drawn. Left-to-right text adds the entry to the line's left edge;
// text flagged as bidirectional subtracts from the right edge, with a correction inside
// left-to-right runs.
CGUIRect CGUIEditableText::GetCursorAbsRect()
{
    if (!m_kCursorMarker.IsInsideList())
    {
        return CGUIRect(0.0f, 0.0f, m_fCursorWidth, m_fLineHeight);
    }
    const CursorPos_t kPos = GetCursorPosition();
    const float fTop = static_cast<float>(kPos.m_uiLine) * m_fLineHeight + GetVerStartAbsYPos();
    float fX0 = 0.0f;
    if (m_bSingleLine)
    {
        fX0 = GetPrintLineAbsXPos();
    }
    else if (kPos.m_uiLine < m_kLines.GetQuantity())
    {
        fX0 = GetPrintLineAbsXPos(kPos.m_uiLine);
    }
    float fLeft = fX0 + *m_kCursorMarker;
    if (m_bBidi)
    {
        LeftEmbedding kField;
        if (GetLTRpivotField(kPos.m_uiColumn, kField) && !m_bEmbeddingDirection)
        {
            // With entries 0, 10, 20, 40, 30, 50 and the field from 2 to 4, column 3 gives right
            // edge - 40 + 30 - 20, so 30 from the right, and column 4 gives 20. The cursor thus
            // moves to the right while the column grows, as left-to-right text demands. The cursor
            // width is taken off as well.
            fLeft = RightEdge() - WidthAt(kField.m_uiStart + 1) +
                    WidthAt(kField.m_uiStart + kField.m_uiEnd + 1 - kPos.m_uiColumn) -
                    (WidthAt(kField.m_uiStart) + m_fCursorWidth);
        }
        else
        {
            fLeft = RightEdge() - (*m_kCursorMarker + m_fCursorWidth);
        }
    }
    return CGUIRect(fLeft, fTop, fLeft + m_fCursorWidth, fTop + m_fLineHeight);
}

// Finds the rectangle of the character between the entries uiIndex and uiIndex + 1 of a single
// line. The last entry has no character behind it and yields false.
bool CGUIEditableText::GetRectOfIndex(unsigned int uiIndex, CGUIRect& rkRect)
{
    if (uiIndex + 1 >= m_kWidths.GetQuantity())
    {
        return false;
    }
    unsigned int uiFirst = uiIndex;
    unsigned int uiSecond = uiIndex + 1;
    LeftEmbedding kFirstField;
    LeftEmbedding kSecondField;
    if (GetLTRpivotField(uiIndex, kFirstField))
    {
        // Mirrors the position inside its run. For the first character after the field from 2 to
        // 4, index 4 becomes 2 + 4 + 1 - 4 = 3, whose entry is the far edge of the run, where that
        // character has to begin.
        uiFirst = kFirstField.m_uiStart + kFirstField.m_uiEnd + 1 - uiIndex;
    }
    const bool bSecondInField = GetLTRpivotField(uiIndex + 1, kSecondField);
    if (bSecondInField)
    {
        uiSecond = kSecondField.m_uiStart + kSecondField.m_uiEnd - uiIndex;
    }
    const float fD = WidthAt(uiFirst);
    const float fE = WidthAt(uiSecond);
    const float fR = RightEdge();
    float fLeft = 0.0f;
    float fRight = 0.0f;
    if (bSecondInField)
    {
        // In the same example character 2 uses entries 20 and 30 and a base of 40 + 20 left of the
        // right edge, so it spans 40 to 30 from the right. Character 3 follows with 30 to 20.
        const float fBase =
            fR - WidthAt(kSecondField.m_uiStart + 1) - (WidthAt(kSecondField.m_uiStart) + m_fCursorWidth);
        fLeft = fBase + fD;
        fRight = fBase + fE;
    }
    else
    {
        fLeft = fR - (fE + m_fCursorWidth);
        fRight = fR - (fD + m_fCursorWidth);
    }
    const float fTop = GetVerStartAbsYPos();
    rkRect = CGUIRect(fLeft, fTop, fRight, fTop + m_fLineHeight);
    return true;
}

void CGUIEditableText::DrawCursor()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    rkGfx.SetForegroundColor(GetTextColorStandard());
    rkGfx.FilledRect(GetCursorAbsRect());
}

// Draws the marked area in one of three ways: one rectangle for a plain single line, one per
// character for a bidirectional single line, one per line for wrapped text.
void CGUIEditableText::DrawSelection()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    rkGfx.SetForegroundColor(GetSelectionColor());
    if (m_bSingleLine && !m_bBidi)
    {
        const float fX0 = GetPrintLineAbsXPos();
        const float fTop = GetVerStartAbsYPos();
        rkGfx.FilledRect(CGUIRect(fX0 + WidthAt(m_uiSelStartIndex), fTop, fX0 + WidthAt(m_uiSelEndIndex),
                                  fTop + m_fLineHeight));
        return;
    }
    if (m_bSingleLine)
    {
        // A range that is continuous in logical order can fall into separate pieces on screen
        // where the direction changes, so one rectangle from start to end would mark the wrong
        // characters.
        for (unsigned int i = m_uiSelStartIndex; i < m_uiSelEndIndex; ++i)
        {
            CGUIRect kRect;
            if (GetRectOfIndex(i, kRect))
            {
                rkGfx.FilledRect(kRect);
            }
        }
        return;
    }
    const CursorPos_t kStart = GetSelectionStart();
    const CursorPos_t kEnd = GetSelectionEnd();
    const std::vector<unsigned int> kLengths = LineLengths();
    const float fTop = GetVerStartAbsYPos();
    unsigned int uiIndex = m_uiSelStartIndex;
    for (unsigned int l = kStart.m_uiLine; l <= kEnd.m_uiLine && l < kLengths.size(); ++l)
    {
        const unsigned int uiColumn = l == kStart.m_uiLine ? kStart.m_uiColumn : 0;
        const unsigned int uiLast = l == kEnd.m_uiLine ? kEnd.m_uiColumn : kLengths[l];
        const float fX0 = GetPrintLineAbsXPos(l);
        const float fLineTop = fTop + static_cast<float>(l) * m_fLineHeight;
        rkGfx.FilledRect(CGUIRect(fX0 + WidthAt(uiIndex), fLineTop,
                                  fX0 + WidthAt(uiIndex + uiLast - uiColumn), fLineTop + m_fLineHeight));
        // Moves to the start entry of the next line. From index 1 in a line of 3 characters this
        // is 1 + 3 - 1 + 1 = 4.
        uiIndex += kLengths[l] - uiColumn + 1;
    }
}

void CGUIEditableText::PrintText()
{
    if (m_kLaidOutFonts.Renew())
    {
        // Laid out in fonts since switched: as it would be in the new ones, the selection kept.
        const unsigned int uiSelStart = CharOffsetOfIndex(m_uiSelStartIndex);
        const unsigned int uiSelEnd = CharOffsetOfIndex(m_uiSelEndIndex);
        // The cursor and selection travel as character offsets, since line breaks and with them
        // the list indexes may come out differently in the new fonts.
        LayOutInFont(CharOffsetOfIndex(m_uiCursorIndex));
        // Set after the layout, which has reset the selection.
        SetSelection(IndexOfCharOffset(uiSelStart), IndexOfCharOffset(uiSelEnd));
    }
    else if (!m_bSingleLine && IsLayoutStale())
    {
        Relayout(CharOffsetOfIndex(m_uiCursorIndex));
    }
    // The selection is a filled rectangle and must be drawn before the text or it would cover it.
    // The cursor comes last, on top of both.
    if (HasSelection())
    {
        DrawSelection();
    }
    CGUIText::PrintText();
    if (m_bCursorVisible)
    {
        DrawCursor();
    }
}

// Finds the cursor position nearest to a point given relative to the owner. The line follows from
// fY, the column from comparing fX with the middle of each character.
CGUIEditableText::CursorPos_t CGUIEditableText::GetBestCursorPosition(const float& fX, const float& fY)
{
    const Zt_String* pkText = GetText();
    if (m_pkOwner == nullptr || m_kWidths.GetQuantity() == 0 ||
        (!m_bSingleLine && m_kLines.GetQuantity() == 0) || pkText == nullptr || pkText->IsEmpty())
    {
        return {0, 0};
    }
    const float fTop = GetVerStartAbsYPos() - m_pkOwner->GetCurrentAbsYPos();
    unsigned int uiLine = 0;
    bool bAbove = false;
    if (!m_bSingleLine)
    {
        const unsigned int uiLines = m_kLines.GetQuantity();
        if (fY >= fTop + static_cast<float>(uiLines) * m_fLineHeight)
        {
            // Points below the text go to the last line, points above it to the first.
            uiLine = uiLines - 1;
        }
        else if (fY < fTop)
        {
            bAbove = true;
        }
        else
        {
            uiLine = static_cast<unsigned int>((fY - fTop) / m_fLineHeight);
        }
    }
    float fLeft = (m_bSingleLine ? GetPrintLineAbsXPos() : GetPrintLineAbsXPos(uiLine)) -
                  m_pkOwner->GetCurrentAbsXPos();
    if (bAbove)
    {
        fLeft = 0.0f;
    }
    // The distance from the right edge, which is how right-to-left entries are measured. For a
    // text 200 wide in an owner of 100, shifted to -30, a point at 50 gives 200 - (50 + 30) = 120.
    const float fMirrored =
        m_fTextWidth > m_pkOwner->GetWidth() ? m_fTextWidth - (fX - fLeft) : m_fTextWidth - fX;
    if (!m_bBidi && fX < fLeft)
    {
        return {0, uiLine};
    }
    const std::vector<unsigned int> kLengths = LineLengths();
    const unsigned int uiLength = uiLine < kLengths.size() ? kLengths[uiLine] : 0;
    const unsigned int uiFirst = LinePosToIndexOfWidthList({0, uiLine});
    std::vector<float> kCandidates;
    for (unsigned int i = 0; i <= uiLength; ++i)
    {
        kCandidates.push_back(WidthAt(uiFirst + i));
    }
    // Left-to-right runs are stored backwards, so bidirectional entries need not ascend. Sorting
    // lets the search move steadily across the line, but the column it finds is then a place on
    // screen and has to be mapped back below.
    std::sort(kCandidates.begin(), kCandidates.end());
    unsigned int uiColumn = 0;
    while (uiColumn < uiLength)
    {
        const float fCurrent = kCandidates[uiColumn];
        const float fHalf = 0.5f * (kCandidates[uiColumn + 1] - fCurrent);
        bool bFurther = false;
        if (!m_bBidi)
        {
            // A character is passed once the point reaches its middle. With entries 0, 10, 20 and
            // a left edge of 0, a point at 14 passes 5 but not 15, so the column is 1.
            bFurther = fLeft + fCurrent + fHalf <= fX;
        }
        else
        {
            bFurther = fMirrored > fCurrent + fHalf;
            LeftEmbedding kField;
            if (bFurther && GetLTRpivotField(uiColumn, kField) && WidthAt(kField.m_uiStart + 1) < fMirrored &&
                WidthAt(kField.m_uiEnd) > fMirrored)
            {
                bFurther = fMirrored > fCurrent - fHalf;
            }
        }
        if (!bFurther)
        {
            break;
        }
        ++uiColumn;
    }
    if (m_bBidi)
    {
        m_bEmbeddingDirection = false;
        int iRtl = GetRtlTurnPnt(uiColumn);
        const int iLtr = GetLtrTurnPnt(uiColumn);
        const float fCurrent = kCandidates[uiColumn];
        if (IsInLtRField(uiColumn))
        {
            // Reverses the place within the run, because it was counted from the right. In a run
            // from 0 to 4, place 1 becomes column 0 + 4 - 1 = 3, the position after three of its
            // four characters.
            iRtl += iLtr - static_cast<int>(uiColumn);
            if (static_cast<int>(uiColumn) == iLtr && fMirrored >= fCurrent)
            {
                m_bEmbeddingDirection = true;
            }
            else if (iRtl >= 0)
            {
                uiColumn = static_cast<unsigned int>(iRtl);
            }
        }
        else if (static_cast<int>(uiColumn) == iRtl && fMirrored > fCurrent && iLtr >= 0)
        {
            // The point lies just inside the right edge of a left-to-right run. On screen that is
            // behind the run's last character, so the column becomes the end of the run: 4 for a
            // run from 2 to 4.
            m_bEmbeddingDirection = iRtl == iLtr;
            uiColumn = static_cast<unsigned int>(iLtr);
        }
        uiColumn = std::min(uiColumn, uiLength);
    }
    return {uiColumn, uiLine};
}

// ---------------------------------------------------------------------------------------------
// Turning points

int CGUIEditableText::GetRtlTurnPnt(unsigned int uiIndex) const
{
    const Zt_TListDoubleLinked<unsigned int>& rkPoints = m_kTurningPoints.m_kRtlTurningPoints;
    // A single point is returned whatever uiIndex is. With several, the newest and so largest
    // comes first in the list, which makes the first one not above uiIndex the nearest. No match
    // gives -1.
    if (rkPoints.GetQuantity() == 1)
    {
        return static_cast<int>(*rkPoints.GetBegin());
    }
    for (Zt_TIterator<unsigned int> kIt = rkPoints.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (*kIt <= uiIndex)
        {
            return static_cast<int>(*kIt);
        }
    }
    return -1;
}

int CGUIEditableText::GetLtrTurnPnt(unsigned int uiIndex) const
{
    const Zt_TListDoubleLinked<unsigned int>& rkPoints = m_kTurningPoints.m_kLtrTurningPoints;
    if (rkPoints.GetQuantity() == 1)
    {
        return static_cast<int>(*rkPoints.GetBegin());
    }
    // Looks for the smallest run end at or behind uiIndex. The list runs from large to small, so
    // the search cannot stop at the first match.
    int iBest = -1;
    for (Zt_TIterator<unsigned int> kIt = rkPoints.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (*kIt >= uiIndex && (iBest < 0 || *kIt < static_cast<unsigned int>(iBest)))
        {
            iBest = static_cast<int>(*kIt);
        }
    }
    return iBest;
}

bool CGUIEditableText::IsInLtRField(unsigned int uiIndex) const
{
    LeftEmbedding kField;
    return GetLTRpivotField(uiIndex, kField);
}

// The start is excluded and the end included: the field from 2 to 4 contains columns 3 and 4,
// while 2 still belongs to the text before it. Without a match rkField keeps its former content.
bool CGUIEditableText::GetLTRpivotField(unsigned int uiIndex, LeftEmbedding& rkField) const
{
    for (Zt_TIterator<LeftEmbedding> kIt = m_kTurningPoints.m_kLeftEmbeddings.GetBegin(); kIt.IsInsideList();
         ++kIt)
    {
        if (kIt->m_uiStart < uiIndex && uiIndex <= kIt->m_uiEnd)
        {
            rkField = *kIt;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Password

void CGUIEditableText::SetWithholdPasswords(bool bOn)
{
    ms_bWithholdPasswords = bOn;
    // Switching on starts a new count. Switching off leaves the number standing so that it can be
    // read afterwards.
    if (bOn)
    {
        ms_uiWithheldPasswords = 0;
    }
}

// Gives the real text in either mode, since GetText holds masks in password mode. The password
// string remains owned by this object.
const Zt_String* CGUIEditableText::GetPassword() const
{
    return m_bPasswordMode ? m_pkPasswordText : GetText();
}

void CGUIEditableText::SetPasswordCharacter(Zt_String& rkCharacter)
{
    if (rkCharacter.GetLength() > 1)
    {
        // A longer string is cut in the caller's variable too, as it is passed by reference. One
        // mask per character keeps the offsets in the shown and the hidden text equal.
        rkCharacter = rkCharacter.SubString(0, 1);
    }
    // Masks already shown keep their old character; the new one takes effect with the next
    // insertion.
    m_kPasswordCharacter = rkCharacter;
}

// Switches by taking the text out and inserting it again, so Insert does the masking or unmasking.
// Afterwards the cursor stands behind the text and the selection is gone.
void CGUIEditableText::SetPasswordMode(bool bOn)
{
    if (bOn == m_bPasswordMode)
    {
        return;
    }
    // Changed before the text is inserted again, because Insert reads this flag to decide whether
    // to mask.
    m_bPasswordMode = bOn;
    const Zt_String* pkText = GetText();
    if (pkText == nullptr || (pkText->IsEmpty() && (bOn || m_pkPasswordText->IsEmpty())))
    {
        return;
    }
    if (bOn)
    {
        // A copy is needed: SetTextString empties the string that pkText points to.
        const Zt_String kCopy = *pkText;
        m_pkPasswordText->Empty();
        SetTextString(Zt_String());
        Insert(kCopy);
    }
    else
    {
        const Zt_String kPassword = *m_pkPasswordText;
        SetTextString(Zt_String());
        Insert(kPassword);
    }
}

// ---------------------------------------------------------------------------------------------
// Editing

void CGUIEditableText::StoreShown(const Units_t& kShown)
{
    // Calls the base version directly. The override in this class clears the text and calls
    // Insert, which would lead back here.
    CGUIText::SetTextString(FromUnits(kShown));
}

// Stores the shown text with uiCount units added at uiOffset. It does so in place if the string is
// the control's own and bidirectional support is off; otherwise it builds the new text and hands
// it to the base, after which callers must look at m_bBidi again.
void CGUIEditableText::StoreInsertion(const Zt_String* pkShown, unsigned int uiOffset,
                                      const Zt_UTF16* pusUnits, unsigned int uiCount)
{
    const unsigned int uiShown = pkShown != nullptr ? pkShown->GetLength() : 0;
    const unsigned int uiCut = std::min(uiOffset, uiShown);
    if (!IsTextID() && m_pkLocalString != nullptr && pkShown == m_pkLocalString &&
        !CGUIBiDiHelper::IsActive())
    {
        // What storing the longer text would do, moving only what follows the insertion.
        if (uiCut == uiShown)
        {
            for (unsigned int i = 0; i < uiCount; ++i)
            {
                *m_pkLocalString += pusUnits[i];
            }
        }
        else
        {
            m_pkLocalString->ReplaceUnits(uiCut, 0, pusUnits, uiCount);
        }
        // In place, the base does not get to reset these members, so it is done here. Without
        // bidirectional support the text counts as plain.
        m_bBidi = false;
        m_kHyphenationMarks.RemoveAll();
        MarkDirty();
        return;
    }
    Units_t kNew;
    kNew.reserve(uiShown + uiCount);
    if (uiShown > 0)
    {
        const Zt_UTF16* pusShown = pkShown->GetInternalUTF16();
        kNew.append(pusShown, pusShown + uiCut);
        kNew.append(pusUnits, pusUnits + uiCount);
        kNew.append(pusShown + uiCut, pusShown + uiShown);
    }
    else
    {
        kNew.assign(pusUnits, pusUnits + uiCount);
    }
    StoreShown(kNew);
}

// Adds the widths of an insertion straight into m_kPrefixWidths and m_kWidths, without Relayout.
// Both must hold the same values, the cursor marker must stand at uiOffset, and uiCount must be at
// least 1. The neighbours are passed in because the text has already been changed.
void CGUIEditableText::InsertEntries(unsigned int uiOffset, const Zt_UTF16* pusInserted, unsigned int uiCount,
                                     unsigned short usBefore, unsigned short usAfter)
{
    PrepareMeasuring();
    // True if characters follow the insertion. Three characters have four entries, so typing at
    // offset 3 gives 4 < 4, false, and nothing needs to be moved.
    const bool bShift = uiOffset + 1 < m_kPrefixWidths.size();
    // Typing at the end appends each entry as it is measured; elsewhere they go in together.
    std::vector<float>& kNew = m_kInsertedWidths;
    kNew.clear();
    float fWidth = m_kPrefixWidths[uiOffset];
    Zt_TIterator<float> kAt = m_kCursorMarker;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const bool bHasPrev = i > 0 || uiOffset > 0;
        const unsigned short usPrev = i > 0 ? pusInserted[i - 1] : usBefore;
        fWidth += bHasPrev ? PairAdvance(usPrev, pusInserted[i]) : GlyphWidth(pusInserted[i]);
        if (bShift)
        {
            kNew.push_back(fWidth);
        }
        else
        {
            m_kPrefixWidths.push_back(fWidth);
        }
        // Stepping onto the new node keeps the order, as the next width is added behind it.
        m_kWidths.AddAfter(fWidth, kAt);
        ++kAt;
    }
    float fShift = 0.0f;
    if (bShift)
    {
        // The character after the insertion now kerns with the last inserted one.
        const float fAdvance = PairAdvance(pusInserted[uiCount - 1], usAfter);
        fShift = fWidth + fAdvance - m_kPrefixWidths[uiOffset + 1];
        // Inserted as one block, so the tail of the vector is moved once and not for each
        // character.
        m_kPrefixWidths.insert(m_kPrefixWidths.begin() + uiOffset + 1, kNew.begin(), kNew.end());
    }
    m_kCursorMarker = kAt;
    m_uiCursorIndex = uiOffset + uiCount;
    if (bShift)
    {
        // The entries behind the insertion move by the same amount in the vector and in the list.
        // If one were left out, WidthAt and the cursor marker would disagree.
        for (size_t j = m_uiCursorIndex + 1; j < m_kPrefixWidths.size(); ++j)
        {
            m_kPrefixWidths[j] += fShift;
        }
        for (++kAt; kAt.IsInsideList(); ++kAt)
        {
            *kAt += fShift;
        }
    }
    // The selection collapses onto the cursor, as it would after a full layout.
    m_kSelStartMarker = m_kCursorMarker;
    m_kSelEndMarker = m_kCursorMarker;
    m_uiSelStartIndex = m_uiCursorIndex;
    m_uiSelEndIndex = m_uiCursorIndex;
    SetSingleLineExtent(m_kPrefixWidths.back());
    EnsureMinimumTextWidth();
}

// Replaces the whole text by emptying the control and inserting kText, so measuring, masking and
// conversion take the same path as typing. The cursor ends behind the new text.
void CGUIEditableText::SetTextString(const Zt_String& kText)
{
    if (IsTextID())
    {
        // The localised text becomes a string of its own.
        CreateLocalTextCopy();
        m_eTextID = TextResource_t(-1);
        m_bLocalCopy = false;
        UnregisterFromLocalisation();
    }
    const Zt_String* pkCurrent = GetText();
    // Setting the text already shown changes nothing, so cursor and selection stay where they are.
    if (pkCurrent != nullptr && *pkCurrent == kText)
    {
        return;
    }
    if (m_bPasswordMode)
    {
        // The new text replaces the hidden one as a whole.
        m_pkPasswordText->Empty();
    }
    CGUIText::SetTextString(Zt_String());
    m_bEntriesArePrefixes = false;
    // Brings widths, turning points and list to the state of an empty text by hand. Relayout then
    // puts the cursor at 0, where Insert expects to begin.
    m_kPrefixWidths.assign(1, 0.0f);
    ResetTurningPoints();
    Relayout(0, m_bSingleLine);
    Insert(kText);
}

void CGUIEditableText::SetTextSingleLine(const bool& bSingleLine)
{
    CGUIText::SetTextSingleLine(bSingleLine);
}

void CGUIEditableText::CollectHyphenationMarks(Zt_String& /*rkText*/, unsigned int /*uiOffset*/) {}

// Inserts at the cursor and leaves it behind the new text. It tries the cheapest way first:
// patching the widths of a plain single line, then EditBidi with a matching model, then storing
// and laying out the whole text. A selection is not removed, which is left to the caller.
void CGUIEditableText::Insert(const Zt_String& kText)
{
    if (kText.IsEmpty())
    {
        return;
    }
    const unsigned int uiOffset = CharOffsetOfIndex(m_uiCursorIndex);
    // Plain text goes in as given, unless it is the text itself, which the insertion changes.
    const bool bAsGiven = !m_bBidi && !m_bPasswordMode && &kText != m_pkLocalString;
    Units_t kInserted = bAsGiven ? Units_t() : ToUnits(kText);
    if (m_bBidi)
    {
        unsigned int uiCount = 0;
        ArabicUTFConverter::GetTextInUTF16(kText, uiCount);
        kInserted = ToUnits(ArabicUTFConverter::GetInternTextData(kText, true));
    }
    if (m_bPasswordMode)
    {
        if (uiOffset >= m_pkPasswordText->GetLength())
        {
            for (unsigned short usUnit : kInserted)
            {
                *m_pkPasswordText += usUnit;
            }
        }
        else
        {
            // The hidden text takes the real characters at the same offset at which the shown text
            // takes the masks.
            const Units_t kPassword = ToUnits(*m_pkPasswordText);
            *m_pkPasswordText =
                FromUnits(kPassword.substr(0, uiOffset) + kInserted + kPassword.substr(uiOffset));
        }
        Units_t kMasks;
        const Units_t kMask = ToUnits(m_kPasswordCharacter);
        for (size_t i = 0; i < kInserted.size(); ++i)
        {
            kMasks += kMask;
        }
        kInserted = kMasks;
        // With an empty password character there is nothing to show, though the hidden text has
        // already taken the insertion.
        if (kInserted.empty())
        {
            return;
        }
    }
    const Zt_UTF16* pusInserted = bAsGiven ? kText.GetInternalUTF16() : kInserted.data();
    const unsigned int uiInserted =
        bAsGiven ? kText.GetLength() : static_cast<unsigned int>(kInserted.size());
    const Zt_String* pkShown = GetText();
    const unsigned int uiShown = pkShown != nullptr ? pkShown->GetLength() : 0;
    if (m_bSingleLine && !m_bBidi && EntriesArePrefixWidths() && m_kPrefixWidths.size() == uiShown + 1 &&
        uiOffset <= uiShown && m_uiCursorIndex == uiOffset && m_kCursorMarker.IsInsideList())
    {
        const Zt_UTF16* pusShown = pkShown->GetInternalUTF16();
        // The neighbours are read before StoreInsertion changes the string. They are needed for
        // the kerning at both ends of the insertion.
        const unsigned short usBefore = uiOffset > 0 ? pusShown[uiOffset - 1] : 0;
        const unsigned short usAfter = uiOffset < uiShown ? pusShown[uiOffset] : 0;
        // Shown as it is, the text so far is its own logical form.
        Units_t kLogical;
        if (CGUIBiDiHelper::IsActive())
        {
            kLogical.assign(pusShown, pusShown + uiShown);
            kLogical.insert(std::min(uiOffset, uiShown), pusInserted, uiInserted);
        }
        StoreInsertion(pkShown, uiOffset, pusInserted, uiInserted);
        // Storing the text may have set m_bBidi, for example if the first right-to-left letter was
        // typed, and then the patched widths would be useless.
        if (!m_bBidi)
        {
            InsertEntries(uiOffset, pusInserted, uiInserted, usBefore, usAfter);
            return;
        }
        // The insertion turned the text right-to-left.
        AdoptBidiModel(kLogical);
        MeasureBidi();
        const unsigned int uiLength = static_cast<unsigned int>(ModelUnits().size());
        // The offset is limited because the length in logical form is taken from the converted
        // text and need not equal the sum of the parts.
        Relayout(std::min<unsigned int>(uiOffset + uiInserted, uiLength), true);
        return;
    }
    if (bAsGiven)
    {
        kInserted.assign(pusInserted, pusInserted + uiInserted);
    }
    if (BidiModelHolds() && m_uiCursorIndex == uiOffset)
    {
        const unsigned int uiCut =
            std::min<unsigned int>(uiOffset, static_cast<unsigned int>(m_kBidiModel.GetLogical().size()));
        EditBidi(uiCut, 0, kInserted, uiCut + static_cast<unsigned int>(kInserted.size()));
        return;
    }
    const Units_t kOld = ModelUnits();
    const size_t uiCut = std::min<size_t>(uiOffset, kOld.size());
    const Units_t kNew = kOld.substr(0, uiCut) + kInserted + kOld.substr(uiCut);
    // The text is stored in logical order and the base decides whether it is bidirectional, so
    // m_bBidi is asked afterwards.
    StoreShown(kNew);
    if (m_bBidi)
    {
        AdoptBidiModel(kNew);
        MeasureBidi();
        const unsigned int uiLength = static_cast<unsigned int>(ModelUnits().size());
        Relayout(std::min<unsigned int>(static_cast<unsigned int>(uiCut + kInserted.size()), uiLength), true);
        return;
    }
    MeasureInsertion(kOld, kInserted, static_cast<unsigned int>(uiCut));
    Relayout(static_cast<unsigned int>(uiCut + kInserted.size()), true);
}

// Both parameters are indexes of the width list, not character offsets. Invalid ranges are
// ignored, and the cursor ends where the removed part began.
void CGUIEditableText::RemoveString(unsigned int uiFrom, unsigned int uiTo)
{
    const Units_t kOld = ModelUnits();
    const unsigned int uiLines = LineCount();
    // The highest valid index: the characters plus one start entry for each line after the first.
    // "ab " and "cd" give 5 + 1 = 6.
    const unsigned int uiLimit = static_cast<unsigned int>(kOld.size()) + (uiLines >= 2 ? uiLines - 1 : 0);
    if (uiFrom == uiTo || kOld.empty() || uiTo < uiFrom || uiTo > uiLimit)
    {
        return;
    }
    const unsigned int uiCharFrom = CharOffsetOfIndex(uiFrom);
    const unsigned int uiCharTo =
        std::min<unsigned int>(CharOffsetOfIndex(uiTo), static_cast<unsigned int>(kOld.size()));
    // The range covers nothing but a line break, such as indexes 3 to 4 in "ab " and "cd". No
    // character goes, so only the cursor moves.
    if (uiCharTo <= uiCharFrom)
    {
        SetIndexOfWidthList(uiFrom);
        return;
    }
    // The same offsets apply to the hidden text; they are limited in case it is shorter than the
    // shown one.
    if (m_bPasswordMode)
    {
        const Units_t kPassword = ToUnits(*m_pkPasswordText);
        const size_t uiPwFrom = std::min<size_t>(uiCharFrom, kPassword.size());
        const size_t uiPwTo = std::min<size_t>(uiCharTo, kPassword.size());
        *m_pkPasswordText = FromUnits(kPassword.substr(0, uiPwFrom) + kPassword.substr(uiPwTo));
    }
    if (BidiModelHolds())
    {
        EditBidi(uiCharFrom, uiCharTo - uiCharFrom, Units_t(), uiCharFrom);
        return;
    }
    const Units_t kNew = kOld.substr(0, uiCharFrom) + kOld.substr(uiCharTo);
    StoreShown(kNew);
    if (m_bBidi)
    {
        AdoptBidiModel(kNew);
        MeasureBidi();
    }
    else
    {
        MeasureRemoval(kOld, uiCharFrom, uiCharTo);
    }
    Relayout(std::min<unsigned int>(uiCharFrom, static_cast<unsigned int>(ModelUnits().size())), true);
}

// Edits a single right-to-left line through m_kBidiModel, replacing uiRemoved units at uiAt. Text,
// advances, turning points and list entries are rewritten only from the place where they change.
// If the kept widths or the model do not allow that, the whole text is measured anew.
void CGUIEditableText::EditBidi(unsigned int uiAt, unsigned int uiRemoved, const Units_t& kInserted,
                                unsigned int uiCursor)
{
    // The old length and the check of the kept widths must come before Replace, which changes the
    // length they refer to.
    const unsigned int uiOldLength = static_cast<unsigned int>(m_kBidiModel.GetLogical().size());
    // The widths kept must be those of the current font and spacing.
    const bool bInStep = m_bEntriesArePrefixes && m_bWidthsAdd && m_eMeasuredFont == m_eFont &&
                         m_fMeasuredSpacing == m_fFontSpacing && m_kPrefixWidths.size() == uiOldLength + 1 &&
                         m_kWidths.GetQuantity() == uiOldLength + 1 &&
                         m_kFormWidths.size() == uiOldLength + 1 && m_kFormAdvances.size() == uiOldLength;
    m_kBidiModel.Replace(uiAt, uiRemoved, kInserted);
    const Units_t& kLogical = m_kBidiModel.GetLogical();
    if (!bInStep || !m_kBidiModel.IsShaped() || m_kBidiModel.HasNull())
    {
        // The whole text anew, as a change of another kind would do it.
        StoreShown(kLogical);
        // Asked after storing: removing the last right-to-left letter can turn the text into plain
        // text, which needs no model.
        if (m_bBidi)
        {
            AdoptBidiModel(kLogical);
            MeasureBidi();
        }
        else
        {
            m_bBidiModel = false;
            MeasureAll();
        }
        Relayout(std::min<unsigned int>(uiCursor, static_cast<unsigned int>(kLogical.size())), true);
        return;
    }
    // What storing the converted text would do, without converting it again: only the changed
    // piece of the shown text is written.
    const CGUIBidiEditModel::Units_t& kShown = m_kBidiModel.GetShown();
    const unsigned int uiShownFrom = m_kBidiModel.GetShownChangeStart();
    const unsigned int uiShownRemoved = m_kBidiModel.GetShownRemoved();
    // The number of units to write follows from the lengths. If 2 of 10 shown units go and the new
    // text has 11, the piece is 11 + 2 - 10 = 3 long. The string must still have its old length
    // here.
    const unsigned int uiShownCount =
        static_cast<unsigned int>(kShown.size()) + uiShownRemoved - m_pkLocalString->GetLength();
    m_pkLocalString->ReplaceUnits(uiShownFrom, uiShownRemoved, kShown.data() + uiShownFrom, uiShownCount);
    m_bBidi = true;
    m_kHyphenationMarks.RemoveAll();
    MarkDirty();

    // Only the forms the change touched and the one after them are measured; the prefix widths
    // from there on are summed again.
    const unsigned int uiLength = static_cast<unsigned int>(kLogical.size());
    const Units_t& kForms = m_kBidiModel.GetForms();
    const unsigned int uiFormsFrom = m_kBidiModel.GetFirstChangedForm();
    const unsigned int uiFormsTo = m_kBidiModel.GetChangedFormsEnd();
    // The same end in the old numbering. Forms 4 to 7 in a text grown from 10 to 11 units replace
    // the old 4 to 6, so two advances make room for three.
    const unsigned int uiOldFormsTo = uiFormsTo + uiOldLength - uiLength;
    m_kFormAdvances.erase(m_kFormAdvances.begin() + uiFormsFrom, m_kFormAdvances.begin() + uiOldFormsTo);
    m_kFormAdvances.insert(m_kFormAdvances.begin() + uiFormsFrom, uiFormsTo - uiFormsFrom, 0.0f);
    PrepareMeasuring();
    // Goes one form past the changed ones, because that form now follows another neighbour and its
    // kerning may differ.
    for (unsigned int i = uiFormsFrom; i < std::min(uiFormsTo + 1, uiLength); ++i)
    {
        m_kFormAdvances[i] = i == 0 ? GlyphWidth(kForms[0]) : PairAdvance(kForms[i - 1], kForms[i]);
    }
    // One of the pairs just measured could not be walked, so sums are no longer reliable and the
    // prefixes have to be measured whole.
    if (!m_bWidthsAdd)
    {
        MeasureBidi();
        Relayout(uiCursor, true);
        return;
    }
    m_kFormWidths.resize(uiLength + 1);
    for (unsigned int i = uiFormsFrom; i < uiLength; ++i)
    {
        m_kFormWidths[i + 1] = m_kFormWidths[i] + m_kFormAdvances[i];
    }
    m_kBidiModel.CopyLevels(ms_aiEmbeddingLevels);

    // Entries change from the first changed unit on, and, as a left-to-right run is filled from
    // its end, from the start of such a run reaching up to it.
    const size_t uiAnalysed = std::min<size_t>(std::max<size_t>(uiLength, 1), cuiMaxBidiLevels);
    unsigned int uiRun = std::min(std::min(uiFormsFrom, m_kBidiModel.GetFirstChangedLevel()), uiLength);
    // Goes back to the start of the left-to-right run. With levels 1, 1, 0, 0, 0 and a change at 4
    // it stops at 2, since a longer run alters the entries of its earlier positions too.
    while (uiRun > 0 && !IsOddLevel(ms_aiEmbeddingLevels[std::min<size_t>(uiRun - 1, uiAnalysed - 1)]))
    {
        --uiRun;
    }
    // Newest first: the points of the runs from there on lead the lists.
    while (m_kTurningPoints.m_kLeftEmbeddings.GetQuantity() > 0 &&
           m_kTurningPoints.m_kLeftEmbeddings.GetBegin()->m_uiStart >= uiRun)
    {
        m_kTurningPoints.m_kLeftEmbeddings.Remove(m_kTurningPoints.m_kLeftEmbeddings.GetBegin().GetNode());
    }
    while (m_kTurningPoints.m_kRtlTurningPoints.GetQuantity() > 0 &&
           *m_kTurningPoints.m_kRtlTurningPoints.GetBegin() >= uiRun)
    {
        m_kTurningPoints.m_kRtlTurningPoints.Remove(
            m_kTurningPoints.m_kRtlTurningPoints.GetBegin().GetNode());
    }
    // Compared with greater-than, unlike the starts: a run beginning at uiRun ends behind it,
    // while a run ending exactly there belongs to the part that is kept.
    while (m_kTurningPoints.m_kLtrTurningPoints.GetQuantity() > 0 &&
           *m_kTurningPoints.m_kLtrTurningPoints.GetBegin() > uiRun)
    {
        m_kTurningPoints.m_kLtrTurningPoints.Remove(
            m_kTurningPoints.m_kLtrTurningPoints.GetBegin().GetNode());
    }
    // Sets the length that WalkBidi reads, while the entries up to uiRun keep their values.
    m_kPrefixWidths.resize(uiLength + 1);
    WalkBidi(uiRun, uiLength);

    // The width list takes the new entries from there on; the markers wait at that entry.
    MoveMarker(m_kCursorMarker, m_uiCursorIndex, uiRun);
    // Nodes are taken off or added at the end. The marker waits at uiRun, which is within the new
    // length, so its node survives.
    while (m_kWidths.GetQuantity() > uiLength + 1)
    {
        m_kWidths.Remove(m_kWidths.GetEnd().GetNode());
    }
    while (m_kWidths.GetQuantity() < uiLength + 1)
    {
        m_kWidths.AddAtEnd(0.0f);
    }
    uiCursor = std::min(uiCursor, uiLength);
    Zt_TIterator<float> kAt = m_kCursorMarker;
    Zt_TIterator<float> kCursor = m_kCursorMarker;
    for (unsigned int q = uiRun + 1; q <= uiLength; ++q)
    {
        ++kAt;
        *kAt = m_kPrefixWidths[q];
        if (q == uiCursor)
        {
            kCursor = kAt;
        }
    }
    m_kCursorMarker = kCursor;
    // kCursor started at entry uiRun, so the index takes the larger value to stay in line with the
    // iterator.
    m_uiCursorIndex = std::max(uiCursor, uiRun);
    m_kSelStartMarker = m_kCursorMarker;
    m_kSelEndMarker = m_kCursorMarker;
    m_uiSelStartIndex = m_uiCursorIndex;
    m_uiSelEndIndex = m_uiCursorIndex;
    // The loop above has made list and vector equal again, so the next edit can take this short
    // way as well.
    m_bEntriesArePrefixes = true;
    // Only the last run can hold the end: the newest field.
    float fEnd = m_kPrefixWidths.back();
    if (m_kTurningPoints.m_kLeftEmbeddings.GetQuantity() > 0)
    {
        const LeftEmbedding& rkField = *m_kTurningPoints.m_kLeftEmbeddings.GetBegin();
        if (rkField.m_uiStart < uiLength && uiLength <= rkField.m_uiEnd &&
            rkField.m_uiStart + 1 < m_kPrefixWidths.size())
        {
            fEnd = m_kPrefixWidths[rkField.m_uiStart + 1];
        }
    }
    SetSingleLineExtent(fEnd);
    EnsureMinimumTextWidth();
}

void CGUIEditableText::Delete(unsigned int uiStartColumn, unsigned int uiEndColumn, unsigned int uiStartLine,
                              unsigned int uiEndLine)
{
    RemoveString(LinePosToIndexOfWidthList({uiStartColumn, uiStartLine}),
                 LinePosToIndexOfWidthList({uiEndColumn, uiEndLine}));
}

// Measures again after kInserted has been put into the text at uiIndex by other means. The cursor
// keeps its character offset and is not moved behind the insertion.
void CGUIEditableText::ComputeWidths(const Zt_String& kInserted, unsigned int uiIndex)
{
    if (uiIndex >= m_kWidths.GetQuantity())
    {
        return;
    }
    const Units_t kUnits = ModelUnits();
    const Units_t kInserted16 = ToUnits(kInserted);
    const size_t uiCount = kInserted16.size();
    const unsigned int uiOffset = CharOffsetOfIndex(uiIndex);
    const unsigned int uiCursor = CharOffsetOfIndex(m_uiCursorIndex);
    if (m_bBidi)
    {
        // The short way needs widths that are older than the text by exactly kInserted, and the
        // inserted units at the expected place. Otherwise everything is measured.
        MeasureBidi();
    }
    else if (m_kPrefixWidths.size() + uiCount == kUnits.size() + 1 && uiOffset + uiCount <= kUnits.size() &&
             kUnits.compare(uiOffset, uiCount, kInserted16) == 0)
    {
        // Only the inserted characters are measured.
        const Units_t kOld = kUnits.substr(0, uiOffset) + kUnits.substr(uiOffset + uiCount);
        MeasureInsertion(kOld, kInserted16, uiOffset);
    }
    else
    {
        MeasureAll();
    }
    Relayout(std::min<unsigned int>(uiCursor, static_cast<unsigned int>(kUnits.size())), true);
}

void CGUIEditableText::ComputeBidiWidths(const Zt_String& /*kInserted*/, unsigned int uiIndex)
{
    if (uiIndex >= m_kWidths.GetQuantity())
    {
        return;
    }
    // Every bidirectional computation refills all entries.
    const unsigned int uiCursor = CharOffsetOfIndex(m_uiCursorIndex);
    MeasureBidi();
    Relayout(std::min<unsigned int>(uiCursor, static_cast<unsigned int>(ModelUnits().size())), true);
}

// Breaks the lines again and points the three iterators at the same line number in the new layout:
// the line, its start entry and its last entry.
void CGUIEditableText::AdjustWidths(Zt_TIterator<ExtendedString_t>& rkLine, Zt_TIterator<float>& rkLineStart,
                                    Zt_TIterator<float>& rkLastChanged)
{
    unsigned int uiLine = 0;
    // The line is counted before Relayout, which removes all line nodes and so leaves rkLine
    // without a target.
    for (Zt_TIterator<ExtendedString_t> kIt = m_kLines.GetBegin(); kIt.IsInsideList() && kIt != rkLine; ++kIt)
    {
        ++uiLine;
    }
    const unsigned int uiCursor = CharOffsetOfIndex(m_uiCursorIndex);
    // The lines follow from the prefix widths of the whole text, so the lines above
    // come out as they were.
    Relayout(std::min<unsigned int>(uiCursor, static_cast<unsigned int>(ModelUnits().size())));
    const unsigned int uiLines = LineCount();
    // The new layout may have fewer lines than before.
    uiLine = std::min(uiLine, uiLines - 1);
    rkLine = m_bSingleLine ? Zt_TIterator<ExtendedString_t>() : m_kLines.GetAt(uiLine);
    const unsigned int uiStart = LinePosToIndexOfWidthList({0, uiLine});
    rkLineStart = m_kWidths.GetAt(uiStart);
    // UINT_MAX is larger than any column and is limited to the end of the line.
    rkLastChanged = m_kWidths.GetAt(LinePosToIndexOfWidthList({UINT_MAX, uiLine}));
}

void CGUIEditableText::AdjustStr(Zt_String* pkFitting, Zt_String* pkText, Zt_String* pkRest,
                                 Zt_TIterator<float>& rkLineStart)
{
    // Works on a copy of the units, so pkFitting or pkRest may be the same string as pkText.
    const Units_t kUnits = pkText != nullptr ? ToUnits(*pkText) : Units_t();
    const unsigned int uiCount = static_cast<unsigned int>(kUnits.size());
    // The entries of the line, its start entry first; a missing one throws.
    std::vector<float> kEntries;
    kEntries.reserve(uiCount + 1);
    Zt_TIterator<float> kIt = rkLineStart;
    for (unsigned int j = 0; j <= uiCount; ++j, ++kIt)
    {
        kEntries.push_back(*kIt);
    }
    const unsigned int uiCut = FittingLength(
        kUnits.data(), uiCount, [&](unsigned int j) { return kEntries[j]; }, m_fTextWidth);
    // Leaves rkLineStart at the entry where the fitting part ends.
    for (unsigned int j = 0; j < uiCut; ++j)
    {
        ++rkLineStart;
    }
    if (pkFitting != nullptr)
    {
        *pkFitting = FromUnits(kUnits.substr(0, uiCut));
    }
    if (pkRest != nullptr)
    {
        *pkRest = FromUnits(kUnits.substr(uiCut));
    }
}

// Moves the cursor back to the beginning of a word, just behind the nearest space before it, and
// returns how many characters lie between there and the old position. If rkLine has a line above,
// that one is searched; otherwise the line itself, up to uiColumn.
unsigned int CGUIEditableText::MoveCurrentWidthIndexToSafePos(unsigned int uiIndex, unsigned int uiColumn,
                                                              Zt_TIterator<ExtendedString_t>& rkLine)
{
    auto LineUnits = [&](const Zt_TIterator<ExtendedString_t>& kLine)
    {
        return m_bBidi ? ToUnits(ArabicUTFConverter::GetInternTextData(kLine->m_kString, true))
                       : ToUnits(kLine->m_kString);
    };
    Zt_TIterator<ExtendedString_t> kPrevious = rkLine;
    if (kPrevious.IsInsideList())
    {
        --kPrevious;
    }
    if (kPrevious.IsInsideList())
    {
        const Units_t kPrev = LineUnits(kPrevious);
        const long lLength = static_cast<long>(kPrev.size());
        const size_t uiSpace = kPrev.rfind(static_cast<unsigned short>(' '));
        const long lBase = static_cast<long>(uiIndex) - static_cast<long>(uiColumn);
        if (uiSpace != Units_t::npos)
        {
            const long lSpace = static_cast<long>(uiSpace);
            // With "ab cd" above, index 7 and column 1, the line starts at 6 and the cursor goes
            // to 6 + 2 - 5 = 3, behind the space. The result is 1 + 5 - 2 - 1 = 3, the two letters
            // above and the one here.
            SetIndexOfWidthList(static_cast<unsigned int>(std::max(0L, lBase + lSpace - lLength)));
            return uiColumn + static_cast<unsigned int>(lLength - lSpace - 1);
        }
        // The line above has no space, so the cursor goes to its end, one entry before the start
        // of this line.
        SetIndexOfWidthList(static_cast<unsigned int>(std::max(0L, lBase - 1)));
        return uiColumn;
    }
    const Units_t kLine = rkLine.IsInsideList() ? LineUnits(rkLine) : ModelUnits();
    const size_t uiLimit = std::min<size_t>(uiColumn, kLine.size());
    // The search starts one before the column, so a space right at the cursor does not count.
    // Column 0 is excluded because subtracting 1 would wrap around.
    const size_t uiSpace =
        uiLimit > 0 ? kLine.rfind(static_cast<unsigned short>(' '), uiLimit - 1) : Units_t::npos;
    if (uiSpace != Units_t::npos)
    {
        SetIndexOfWidthList(static_cast<unsigned int>(uiSpace + 1));
        return uiColumn - static_cast<unsigned int>(uiSpace) - 1;
    }
    SetIndexOfWidthList(uiIndex);
    return 0;
}

void CGUIEditableText::SetWordWrap(bool bWrap, const float& fWidth)
{
    // Already in the wanted mode: fWidth is then ignored, even if it differs from the current
    // width.
    if (bWrap == !m_bSingleLine)
    {
        return;
    }
    CGUIText::SetTextSingleLine(!bWrap);
    if (bWrap)
    {
        m_fTextWidth = fWidth;
        m_fTextHeight = FLT_MAX;
    }
    else
    {
        // A single line works without m_kLines, so the wrapped lines are dropped before the new
        // layout.
        m_kLines.RemoveAll();
        ResetLineCursor();
    }
    Relayout(0);
    if (!bWrap && m_fLineHeight > 0.0f)
    {
        m_fTextHeight = m_fLineHeight;
    }
}

void CGUIEditableText::SetFont(const FontResource_t& eFont)
{
    if (eFont == m_eFont)
    {
        return;
    }
    CGUIText::SetFont(eFont);
    // A new font puts the cursor back to the start, whereas PrintText passes the old offset when
    // the font set is switched.
    LayOutInFont(0);
}

void CGUIEditableText::LayOutInFont(unsigned int uiCursorOffset)
{
    MarkDirty();
    if (m_bSingleLine)
    {
        m_fTextWidth = FLT_MAX;
        AdaptText();
    }
    else
    {
        // The wrapping width is saved across AdaptText, so that the lines break at the same width
        // as before.
        const float fWidth = m_fTextWidth;
        m_fTextHeight = FLT_MAX;
        AdaptText();
        m_fTextWidth = fWidth;
        m_fLineHeight = 0.0f;
    }
    // Measured explicitly, because the number of widths has not changed and Relayout would keep
    // the old ones.
    MeasureAll();
    // A single line is remeasured as an insertion, which widens it.
    Relayout(uiCursorOffset, m_bSingleLine);
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUIEditableText::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    float fCursorWidth = 1.0f;
    bool bPasswordMode = false;
    Zt_String kPasswordCharacter;
    // Read with the mode off so that the text read is the real one.
    SetPasswordMode(false);
    // Version 2 has the fields of this class before those of the base, while the other versions
    // have them behind, between comment tags. The reads must follow the order of the stream.
    if (uiVersion == 2)
    {
        fCursorWidth = rkReader.ReadSize("CGUIEditableText::ReadFromStream:", "CursorWidth",
                                         "the cursor is drawn wrong or not at all");
        SetSelectionColor(rkReader.ReadHex("SelectionColor"));
        bPasswordMode = rkReader.ReadBool("PasswordMode");
        kPasswordCharacter = rkReader.ReadString("PasswordCharacter");
        CGUIText::ReadFromStream();
    }
    else
    {
        CGUIText::ReadFromStream();
        rkReader.DeleteCommentTag(ccStreamName);
        fCursorWidth = rkReader.ReadSize("CGUIEditableText::ReadFromStream:", "CursorWidth",
                                         "the cursor is drawn wrong or not at all");
        // Version 5 reads the selection colour with ReadColor, the other versions as a hexadecimal
        // property value.
        if (uiVersion == 5)
        {
            SetColorProperty(INDEX_COLOR_SELECTION, rkReader.ReadColor("SelectionColor"));
        }
        else
        {
            SetSelectionColor(rkReader.ReadHex("SelectionColor"));
        }
        bPasswordMode = rkReader.ReadBool("PasswordMode");
        kPasswordCharacter = rkReader.ReadString("PasswordCharacter");
        rkReader.DeleteCommentTag("/GUIEditableText");
    }
    m_eRotation = 0;
    m_fCursorWidth = fCursorWidth;
    m_bEllipsisEnabled = false;
    // The base read stored the text without widths: measure it afresh.
    if (m_bSingleLine)
    {
        m_fTextWidth = FLT_MAX;
    }
    else
    {
        // A height of 0 makes Relayout measure the line height for the font just read.
        m_fLineHeight = 0.0f;
    }
    m_fTextHeight = m_bSingleLine ? m_fTextHeight : FLT_MAX;
    MarkDirty();
    AdaptText();
    if (m_bSingleLine)
    {
        m_fTextHeight = m_fLineHeight;
    }
    MeasureAll();
    Relayout(0, m_bSingleLine);
    // The character comes before the mode, since switching the mode on inserts the masks with it.
    SetPasswordCharacter(kPasswordCharacter);
    SetPasswordMode(bPasswordMode);
}

void CGUIEditableText::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, "TextTypeID", ciTextTypeID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Remembered because the mode is off while the base writes, which is how the real text and not
    // the masks reaches the stream.
    const bool bPasswordMode = m_bPasswordMode;
    if (bPasswordMode && ms_bWithholdPasswords && !IsTextID())
    {
        // The hidden text is set aside, the base writes an empty text in its place, and the real
        // one is put back afterwards.
        const Zt_String kClear = *m_pkPasswordText;
        SetPasswordMode(false);
        SetTextString(Zt_String());
        CGUIText::WriteToStream(false);
        SetTextString(kClear);
        ++ms_uiWithheldPasswords;
    }
    else
    {
        SetPasswordMode(false);
        CGUIText::WriteToStream(false);
    }
    // Restored before the fields below are written, as PasswordMode is taken from the member. In
    // password mode this inserts the text again, so the cursor ends behind it.
    SetPasswordMode(bPasswordMode);
    rkWriter.WriteCommentTag(ccStreamName);
    rkWriter.WriteFloat(m_fCursorWidth, "CursorWidth");
    // The order and names from here on are those that ReadFromStream expects for the current
    // version.
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTION), "SelectionColor");
    rkWriter.WriteBool(m_bPasswordMode, "PasswordMode");
    rkWriter.WriteString(m_kPasswordCharacter, "PasswordCharacter");
    rkWriter.WriteCommentTag("/GUIEditableText");
    WriteStreamingFooter(bWriteClassID);
}
