/*
 * Keeps a logical text together with its shaped forms, its bidirectional levels and its display
 * order, and updates them after an edit. Assign rebuilds everything. Replace reshapes only the
 * span around the change and patches the levels and the shown text, falling back to Resolve and
 * ShowAll where ResolveAround gives up. m_kForms has one unit per logical unit, while m_kShaped
 * has one per ligature and is the source of m_kShown. Other members record which range the last
 * update touched. The scratch buffers are shared by the helpers, so their content lasts only until
 * the next one runs.
 */
#include "controls/text/CGUIBidiEditModel.h"

#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/BiDi.h"
#include "controls/text/CGUIBiDiHelper.h"

#include <algorithm>

using namespace BiDi;

namespace
{
const unsigned int cuiAnalysed = static_cast<unsigned int>(ciMaxUnits);

bool IsStrong(int iClass)
{
    return iClass == L || iClass == R || iClass == AL;
}

bool IsSeparator(unsigned short usUnit)
{
    return ClassFromChN(usUnit) == B;
}

bool IsShapedUnit(unsigned short usUnit)
{
    return ArabicUTFConverter::CharacterMapContains(usUnit) ||
           ArabicUTFConverter::CombiCharacterMapContains(usUnit);
}
} // namespace

// Adds or takes away units from both counters, depending on iSign. For -1 the cast gives the
// largest unsigned value, and adding that wraps around to one less: 5 becomes 4.
void CGUIBidiEditModel::CountUnits(const unsigned short* pusUnits, size_t uiCount, int iSign)
{
    for (size_t i = 0; i < uiCount; ++i)
    {
        if (IsShapedUnit(pusUnits[i]))
        {
            m_uiShapedUnits += static_cast<unsigned int>(iSign);
        }
        if (pusUnits[i] == 0)
        {
            m_uiNulls += static_cast<unsigned int>(iSign);
        }
    }
}

// Counts ligature pairs from left to right without overlap. Five logical units with one pair take
// 5 - 1 = 4 shaped units. uiFrom must not be the second half of a pair, or that pair is missed.
unsigned int CGUIBidiEditModel::CountPairs(unsigned int uiFrom, unsigned int uiTo) const
{
    unsigned int uiPairs = 0;
    for (unsigned int i = uiFrom; i + 1 < uiTo; ++i)
    {
        if (ArabicUTFConverter::MakesLigature(m_kLogical[i], m_kLogical[i + 1]))
        {
            ++uiPairs;
            // Skips the second half, so that it cannot start another pair.
            ++i;
        }
    }
    return uiPairs;
}

// Shapes the logical units from uiFrom up to uiTo and returns them twice: rkForms with both halves
// of a ligature, rkShaped with the ligature as one unit. The span must not cut a pair, because the
// first half alone decides whether both are taken.
void CGUIBidiEditModel::ShapeSpan(unsigned int uiFrom, unsigned int uiTo, Units_t& rkForms, Units_t& rkShaped)
{
    // A letter's form depends on the nearest letters on both sides that are not marks: one of
    // them on each side goes along, and its own form is dropped.
    const unsigned int uiLength = static_cast<unsigned int>(m_kLogical.size());
    unsigned int uiStart = uiFrom;
    if (uiStart > 0)
    {
        --uiStart;
        while (uiStart > 0 && ArabicUTFConverter::IsTransparent(m_kLogical[uiStart]))
        {
            --uiStart;
        }
    }
    unsigned int uiEnd = uiTo;
    while (uiEnd < uiLength && ArabicUTFConverter::IsTransparent(m_kLogical[uiEnd]))
    {
        ++uiEnd;
    }
    // Takes in the letter that stopped the loop, unless the text ends before it.
    uiEnd = std::min(uiEnd + 1, uiLength);
    m_kScratchUnits.assign(m_kLogical, uiStart, uiEnd - uiStart);
    const unsigned int uiCount = uiEnd - uiStart;
    Units_t kOut(uiCount + 1, 0);
    bool bShaped = false;
    ArabicUTFConverter::ShapeArabic(&m_kScratchUnits[0], uiCount, &kOut[0], bShaped);
    rkForms.clear();
    rkShaped.clear();
    unsigned int j = 0;
    unsigned int k = 0;
    while (j < uiCount)
    {
        const bool bTaken = uiStart + j >= uiFrom && uiStart + j < uiTo;
        unsigned short usLam = 0;
        unsigned short usAlef = 0;
        // j walks the input and k the output, which drift apart by one at each ligature. With a
        // pair at indexes 1 and 2, four input units become three output units: rkForms receives
        // four, rkShaped three.
        if (j + 1 < uiCount &&
            ArabicUTFConverter::MakesLigature(m_kScratchUnits[j], m_kScratchUnits[j + 1]) &&
            ArabicUTFConverter::SplitLigature(kOut[k], usLam, usAlef))
        {
            if (bTaken)
            {
                rkForms += usLam;
                rkForms += usAlef;
                rkShaped += kOut[k];
            }
            j += 2;
        }
        else
        {
            if (bTaken)
            {
                rkForms += kOut[k];
                rkShaped += kOut[k];
            }
            ++j;
        }
        ++k;
    }
}

// Starts from nothing: the counters are recounted and the recorded ranges cover the whole text.
void CGUIBidiEditModel::Assign(const Units_t& kLogical)
{
    m_kLogical = kLogical;
    m_uiShapedUnits = 0;
    m_uiNulls = 0;
    CountUnits(m_kLogical.data(), m_kLogical.size(), 1);
    ShapeSpan(0, static_cast<unsigned int>(m_kLogical.size()), m_kForms, m_kShaped);
    Resolve(m_kForms, m_kFormLevels, false);
    Resolve(m_kShaped, m_kShownLevels, true);
    ShowAll();
    m_uiFormsFrom = 0;
    m_uiFormsTo = static_cast<unsigned int>(m_kForms.size());
    m_uiLevelsFrom = 0;
}

void CGUIBidiEditModel::ShowAll()
{
    // The display order of the whole text, as the text object's own conversion makes it.
    m_uiShownFrom = 0;
    // The old length has to be taken before m_kShown is overwritten, as it tells how many shown
    // units were replaced.
    m_uiShownRemoved = static_cast<unsigned int>(m_kShown.size());
    m_kShown = m_kShaped;
    if (!IsShaped() || m_kShown.empty())
    {
        return;
    }
    // The conversion works in place on the units before this extra zero, which is removed again
    // afterwards.
    m_kShown.push_back(0);
    BidiResolve(&m_kShown[0], static_cast<int>(m_kShown.size() - 1));
    m_kShown.pop_back();
}

// Exchanges uiRemoved units at uiAt for kInserted. Both numbers are cut to the text, so a position
// past the end appends. The old spans and counts are measured first, while m_kLogical still has
// the old text, and the patches follow.
void CGUIBidiEditModel::Replace(unsigned int uiAt, unsigned int uiRemoved, const Units_t& kInserted)
{
    const unsigned int uiOldLength = static_cast<unsigned int>(m_kLogical.size());
    uiAt = std::min(uiAt, uiOldLength);
    uiRemoved = std::min(uiRemoved, uiOldLength - uiAt);
    // Must run before the text changes, since the removed units are read from it.
    CountUnits(m_kLogical.data() + uiAt, uiRemoved, -1);
    CountUnits(kInserted.data(), kInserted.size(), 1);
    if (m_uiNulls > 0 || !IsShaped())
    {
        m_kLogical.replace(uiAt, uiRemoved, kInserted);
        Assign(Units_t(m_kLogical));
        return;
    }

    // The units whose forms may change: back to the nearest letter before the change that is no
    // mark, on to the nearest one after it, never splitting a ligature.
    unsigned int uiFrom = uiAt;
    if (uiFrom > 0)
    {
        --uiFrom;
        while (uiFrom > 0 && ArabicUTFConverter::IsTransparent(m_kLogical[uiFrom]))
        {
            --uiFrom;
        }
        // The letter found may be the second half of a ligature; its first half then has to come
        // along.
        if (uiFrom > 0 && ArabicUTFConverter::MakesLigature(m_kLogical[uiFrom - 1], m_kLogical[uiFrom]))
        {
            --uiFrom;
        }
    }
    unsigned int uiOldTo = uiAt + uiRemoved;
    while (uiOldTo < uiOldLength && ArabicUTFConverter::IsTransparent(m_kLogical[uiOldTo]))
    {
        ++uiOldTo;
    }
    if (uiOldTo < uiOldLength)
    {
        ++uiOldTo;
        // The same on the far side: if the letter just taken in starts a ligature, its second half
        // joins the span.
        if (uiOldTo < uiOldLength &&
            ArabicUTFConverter::MakesLigature(m_kLogical[uiOldTo - 1], m_kLogical[uiOldTo]))
        {
            ++uiOldTo;
        }
    }
    // Shaped positions lag behind logical ones by one per ligature. If the span has six logical
    // units and one pair, five shaped units are replaced.
    const unsigned int uiOldShaped = (uiOldTo - uiFrom) - CountPairs(uiFrom, uiOldTo);
    // The shaped index of uiFrom, counted from the nearer end.
    const unsigned int uiShapedFrom = uiFrom <= uiOldLength - uiFrom
                                          ? uiFrom - CountPairs(0, uiFrom)
                                          : static_cast<unsigned int>(m_kShaped.size()) -
                                                ((uiOldLength - uiFrom) - CountPairs(uiFrom, uiOldLength));

    m_kLogical.replace(uiAt, uiRemoved, kInserted);
    // Moves the end of the span into the new text: an old end of 9 with two units removed and
    // three inserted becomes 10.
    const unsigned int uiTo = uiOldTo - uiRemoved + static_cast<unsigned int>(kInserted.size());
    Units_t kForms;
    Units_t kShaped;
    ShapeSpan(uiFrom, uiTo, kForms, kShaped);
    // Forms match logical units one to one, so logical indexes serve here. The shaped text needs
    // its own start and length.
    m_kForms.replace(uiFrom, uiOldTo - uiFrom, kForms);
    m_kShaped.replace(uiShapedFrom, uiOldShaped, kShaped);
    m_uiFormsFrom = uiFrom;
    m_uiFormsTo = uiTo;

    unsigned int uiLevelsFrom = 0;
    unsigned int uiLevelsTo = 0;
    if (ResolveAround(m_kForms, m_kFormLevels, false, uiFrom, uiOldTo - uiFrom, uiTo - uiFrom, uiFrom, uiTo,
                      uiLevelsFrom, uiLevelsTo))
    {
        // Nothing resolved: no level changed.
        m_uiLevelsFrom =
            uiLevelsFrom < uiLevelsTo ? uiLevelsFrom : static_cast<unsigned int>(m_kForms.size());
    }
    else
    {
        // A failed ResolveAround may have changed part of the analysis, so it is computed afresh.
        Resolve(m_kForms, m_kFormLevels, false);
        m_uiLevelsFrom = 0;
    }

    const unsigned int uiNewShaped = static_cast<unsigned int>(kShaped.size());
    // The patching below counts on a base level of 1; with another base the whole line is resolved
    // and reordered.
    if (!ResolveAround(m_kShaped, m_kShownLevels, true, uiShapedFrom, uiOldShaped, uiNewShaped, uiShapedFrom,
                       uiShapedFrom + uiNewShaped, uiLevelsFrom, uiLevelsTo) ||
        m_kShownLevels.m_iBaseLevel != 1)
    {
        Resolve(m_kShaped, m_kShownLevels, true);
        ShowAll();
        return;
    }
    if (uiLevelsFrom == uiLevelsTo)
    {
        // Beyond the reordered paragraph the shown units are the shaped ones.
        m_kShown.replace(uiShapedFrom, uiOldShaped, kShaped);
        m_uiShownFrom = uiShapedFrom;
        m_uiShownRemoved = uiOldShaped;
        return;
    }
    // With the base level 1 there are only levels 1 and 2: the line is shown reversed, each run
    // at level 2 in its own order, and mirrored where it is at level 1. Widened to whole runs, the
    // span's shown units are a piece of their own.
    const std::vector<int>& kLevels = m_kShownLevels.m_kLevels;
    const unsigned int uiParagraph = m_kShownLevels.m_uiParagraph;
    // A run at level 2 is reversed as a unit, so the span must hold all of it. With levels 1 2 2 2
    // 1 and a span of index 2 alone, the start moves to 1 and the end to 4.
    while (uiLevelsFrom > 0 && kLevels[uiLevelsFrom] == 2 && kLevels[uiLevelsFrom - 1] == 2)
    {
        --uiLevelsFrom;
    }
    while (uiLevelsTo < uiParagraph && kLevels[uiLevelsTo] == 2 && kLevels[uiLevelsTo - 1] == 2)
    {
        ++uiLevelsTo;
    }
    Units_t kPiece(m_kShaped, uiLevelsFrom, uiLevelsTo - uiLevelsFrom);
    for (unsigned int i = 0; i < kPiece.size(); ++i)
    {
        if (kLevels[uiLevelsFrom + i] == 2)
        {
            unsigned int uiRunEnd = i + 1;
            while (uiRunEnd < kPiece.size() && kLevels[uiLevelsFrom + uiRunEnd] == 2)
            {
                ++uiRunEnd;
            }
            // The whole piece is reversed once more below, which puts this run back in reading
            // order. Units a b c d at levels 1 2 2 1 become a c b d here and d b c a at the end.
            std::reverse(kPiece.begin() + i, kPiece.begin() + uiRunEnd);
            // The loop's own increment then steps past the run.
            i = uiRunEnd - 1;
        }
    }
    m_kScratchLevels.assign(kLevels.begin() + uiLevelsFrom, kLevels.begin() + uiLevelsTo);
    // Mirroring comes before the last reversal, while each level still stands at the index of its
    // unit. Reversing the runs did not disturb that, since a run has one level throughout.
    mirror(&kPiece[0], m_kScratchLevels.data(), static_cast<int>(kPiece.size()));
    std::reverse(kPiece.begin(), kPiece.end());
    // Converts the new length of the span to the old one. From 2 to 7 with three new shaped units
    // in place of two gives 7 - 3 + 2 - 2 = 4 shown units to replace by five.
    const unsigned int uiOldSpan = uiLevelsTo - uiNewShaped + uiOldShaped - uiLevelsFrom;
    // In the reversed line the units after the span are shown before it. With a paragraph of 10
    // and a span ending at 7, the piece starts at shown index 3.
    m_kShown.replace(uiParagraph - uiLevelsTo, uiOldSpan, kPiece);
    m_uiShownFrom = uiParagraph - uiLevelsTo;
    m_uiShownRemoved = uiOldSpan;
}

// Analyses the first paragraph from scratch, up to cuiAnalysed units. Besides the levels it stores
// what ResolveAround needs to judge a later change: whether a separator ends the paragraph, where
// the first strong unit is and whether there are line separators.
void CGUIBidiEditModel::Resolve(const Units_t& kUnits, Analysis_t& rkAnalysis, bool bDisplay)
{
    const int iUnits = static_cast<int>(std::min<size_t>(kUnits.size(), cuiAnalysed));
    m_kScratchClasses.assign(static_cast<size_t>(iUnits) + 1, 0);
    int* piClasses = m_kScratchClasses.data();
    classify(kUnits.data(), piClasses, iUnits, false);
    const int iParagraph = resolveParagraphs(piClasses, iUnits);
    rkAnalysis.m_uiParagraph = static_cast<unsigned int>(iParagraph);
    rkAnalysis.m_bSeparated = iParagraph > 0 && IsSeparator(kUnits[static_cast<size_t>(iParagraph - 1)]);
    // The paragraph length stands for no strong unit found.
    rkAnalysis.m_uiFirstStrong = static_cast<unsigned int>(iParagraph);
    rkAnalysis.m_bLines = false;
    for (int i = 0; i < iParagraph; ++i)
    {
        if (IsStrong(piClasses[i]) && rkAnalysis.m_uiFirstStrong == static_cast<unsigned int>(iParagraph))
        {
            rkAnalysis.m_uiFirstStrong = static_cast<unsigned int>(i);
        }
        rkAnalysis.m_bLines = rkAnalysis.m_bLines || kUnits[static_cast<size_t>(i)] == cusLineSeparator;
    }
    rkAnalysis.m_iBaseLevel = baseLevel(piClasses, iParagraph);
    // For display the active switch fixes the base level at 1, whatever the text starts with.
    if (bDisplay && CGUIBiDiHelper::IsActive())
    {
        rkAnalysis.m_iBaseLevel = 1;
    }
    rkAnalysis.m_kLevels.assign(static_cast<size_t>(iParagraph) + 1, 0);
    int* piLevels = rkAnalysis.m_kLevels.data();
    const int iBase = rkAnalysis.m_iBaseLevel;
    resolveExplicit(iBase, ON, piClasses, piLevels, iParagraph, 0);
    resolveWeak(iBase, piClasses, piLevels, iParagraph);
    resolveNeutrals(iBase, piClasses, piLevels, iParagraph);
    resolveImplicit(piClasses, piLevels, iParagraph);
    if (bDisplay)
    {
        // The passes above work in the class array, but the whitespace pass needs the units' own
        // classes, so they are classified again.
        classify(kUnits.data(), piClasses, iParagraph, true);
        for (int i = 0; i < iParagraph;)
        {
            // Whitespace at a line end depends on where the line ends, so each line is handled
            // separately.
            const int iLine = resolveLines(kUnits.data() + i, nullptr, iParagraph - i);
            resolveWhitespace(iBase, piClasses + i, piLevels + i, iLine);
            i += iLine;
        }
    }
    // Drops the spare entry that the array had during the passes.
    rkAnalysis.m_kLevels.resize(static_cast<size_t>(iParagraph));
}

// Runs the passes of Resolve on a slice and leaves the levels in m_kScratchLevels for the caller
// to copy. The base level comes from the analysis, because the slice may not contain the unit that
// decides it. No split into lines is needed, as ResolveAround turns away texts with line
// separators for display.
void CGUIBidiEditModel::ResolveSpan(const Units_t& kUnits, const Analysis_t& rkAnalysis, bool bDisplay,
                                    unsigned int uiFrom, unsigned int uiTo)
{
    const int iCount = static_cast<int>(uiTo - uiFrom);
    const unsigned short* pusUnits = kUnits.data() + uiFrom;
    m_kScratchClasses.assign(static_cast<size_t>(iCount) + 1, 0);
    m_kScratchLevels.assign(static_cast<size_t>(iCount) + 1, 0);
    int* piClasses = m_kScratchClasses.data();
    int* piLevels = m_kScratchLevels.data();
    const int iBase = rkAnalysis.m_iBaseLevel;
    classify(pusUnits, piClasses, iCount, false);
    resolveParagraphs(piClasses, iCount);
    resolveExplicit(iBase, ON, piClasses, piLevels, iCount, 0);
    resolveWeak(iBase, piClasses, piLevels, iCount);
    resolveNeutrals(iBase, piClasses, piLevels, iCount);
    resolveImplicit(piClasses, piLevels, iCount);
    if (bDisplay)
    {
        classify(pusUnits, piClasses, iCount, true);
        resolveWhitespace(iBase, piClasses, piLevels, iCount);
    }
}

// Updates an analysis after uiOld units at uiAt became uiNew; kUnits already has the new text, and
// uiFirst to uiEnd is the range whose units may differ. True returns the resolved range, empty if
// the change lies behind the paragraph. After false the caller must run Resolve, as the analysis
// may be half updated.
bool CGUIBidiEditModel::ResolveAround(const Units_t& kUnits, Analysis_t& rkAnalysis, bool bDisplay,
                                      unsigned int uiAt, unsigned int uiOld, unsigned int uiNew,
                                      unsigned int uiFirst, unsigned int uiEnd, unsigned int& ruiFrom,
                                      unsigned int& ruiTo)
{
    const unsigned int uiCount = static_cast<unsigned int>(kUnits.size());
    const unsigned int uiOldParagraph = rkAnalysis.m_uiParagraph;
    // The paragraph was cut by the limit, not ended by a separator, so units beyond it could move
    // into the analysed part.
    const bool bCapped = !rkAnalysis.m_bSeparated && uiOldParagraph >= cuiAnalysed;
    if ((rkAnalysis.m_bSeparated || bCapped) && uiFirst >= uiOldParagraph)
    {
        // The change lies after the analysed paragraph.
        ruiFrom = ruiTo = uiOldParagraph;
        return true;
    }
    if (bCapped || uiCount == 0 || (bDisplay && rkAnalysis.m_bLines))
    {
        return false;
    }
    unsigned int uiParagraph = uiCount;
    if (rkAnalysis.m_bSeparated)
    {
        // The same separator still ends the paragraph, and no other comes before it.
        uiParagraph = uiOldParagraph + uiNew - uiOld;
        // A paragraph of 12 with two units replaced by five must now be 15 long, with its
        // separator at index 14.
        if (uiParagraph == 0 || uiParagraph > uiCount || uiParagraph > cuiAnalysed ||
            !IsSeparator(kUnits[uiParagraph - 1]))
        {
            return false;
        }
    }
    else if (uiCount > cuiAnalysed)
    {
        return false;
    }
    // Leaves out the separator that ends the paragraph, since only a new one inside it matters.
    const unsigned int uiCheckEnd = std::min(uiEnd, uiParagraph - (rkAnalysis.m_bSeparated ? 1 : 0));
    for (unsigned int i = uiFirst; i < uiCheckEnd; ++i)
    {
        if (IsSeparator(kUnits[i]) || (bDisplay && kUnits[i] == cusLineSeparator))
        {
            return false;
        }
    }
    // A change behind the first strong unit cannot alter the base level. Otherwise the unit is
    // searched again: R or AL gives 1, L or none gives 0, and a different base would affect every
    // level.
    if (uiFirst <= rkAnalysis.m_uiFirstStrong)
    {
        unsigned int uiStrong = 0;
        while (uiStrong < uiParagraph && !IsStrong(ClassFromChN(kUnits[uiStrong])))
        {
            ++uiStrong;
        }
        const int iClass = uiStrong < uiParagraph ? ClassFromChN(kUnits[uiStrong]) : ON;
        const int iBase = iClass == R || iClass == AL ? 1 : 0;
        if (!(bDisplay && CGUIBiDiHelper::IsActive()) && iBase != rkAnalysis.m_iBaseLevel)
        {
            return false;
        }
        rkAnalysis.m_uiFirstStrong = uiStrong;
    }

    // Every pass starts over at a strong unit: from the one before the change to the one after
    // it the levels are those of the whole paragraph, and beyond them they only move.
    unsigned int uiFrom = std::min(uiFirst, uiParagraph);
    // Stops just behind a strong unit, which the next step takes in. With a strong unit at 0,
    // neutral units at 1 and 2 and a change at 3, uiFrom goes to 1 and then to 0.
    while (uiFrom > 0 && !IsStrong(ClassFromChN(kUnits[uiFrom - 1])))
    {
        --uiFrom;
    }
    if (uiFrom > 0)
    {
        --uiFrom;
    }
    unsigned int uiTo = std::max(uiEnd, uiFrom);
    while (uiTo < uiParagraph && !IsStrong(ClassFromChN(kUnits[uiTo])))
    {
        ++uiTo;
    }
    // Includes the strong unit found, or stops at the paragraph end when there is none.
    uiTo = std::min(uiTo + 1, uiParagraph);
    if (uiFrom >= uiTo)
    {
        return false;
    }
    std::vector<int>& rkLevels = rkAnalysis.m_kLevels;
    // Both values are cut to the stored levels: with ten levels, a change of two units at index 9
    // erases only one.
    const unsigned int uiKept = std::min<unsigned int>(uiAt, static_cast<unsigned int>(rkLevels.size()));
    const unsigned int uiDropped =
        std::min<unsigned int>(uiOld, static_cast<unsigned int>(rkLevels.size()) - uiKept);
    rkLevels.erase(rkLevels.begin() + uiKept, rkLevels.begin() + uiKept + uiDropped);
    // The zeros only make room and shift the later levels into place; the copy below overwrites
    // those in the resolved range.
    rkLevels.insert(rkLevels.begin() + uiKept, uiNew, 0);
    rkLevels.resize(uiParagraph, 0);
    ResolveSpan(kUnits, rkAnalysis, bDisplay, uiFrom, uiTo);
    std::copy(m_kScratchLevels.begin(), m_kScratchLevels.begin() + (uiTo - uiFrom),
              rkLevels.begin() + uiFrom);
    rkAnalysis.m_uiParagraph = uiParagraph;
    ruiFrom = uiFrom;
    ruiTo = uiTo;
    return true;
}

// Writes one level per logical unit. The target must have room for cuiAnalysed entries, because
// those behind the paragraph are set to 0.
void CGUIBidiEditModel::CopyLevels(int* piLevels) const
{
    const size_t uiParagraph = m_kFormLevels.m_uiParagraph;
    std::copy(m_kFormLevels.m_kLevels.begin(), m_kFormLevels.m_kLevels.begin() + uiParagraph, piLevels);
    std::fill(piLevels + uiParagraph, piLevels + cuiAnalysed, 0);
}
