/*
 * Shapes Arabic letters for display and turns shown text back into logical order. Three constant
 * tables drive everything: letter rows with their presentation forms, lam-alef rows, and the marks
 * skipped when neighbours are sought. ConvertArabic first lets ShapeArabic pick each form from the
 * logical neighbours, then has BidiResolve put the result in display order, so shaping must come
 * before reordering. GetInternTextData goes the other way: GetTextContextualForm splits the
 * ligatures and BidiResolve then reorders. Both allocate a scratch buffer and hand back the input
 * text when that allocation fails.
 */
#include "controls/text/ArabicUTFConverter.h"

#include <algorithm>
#include <iterator>

#include "controls/text/BiDi.h"

#include <new>

namespace
{
const unsigned short cusLam = 0x0644;
const unsigned short cusTatweel = 0x0640;

// FindRow computes indexes into this table, so the order is fixed: 0x0621 to 0x063A fill rows 0 to
// 25, 0x0641 to 0x064A rows 26 to 35, and tatweel stays last. The isolated forms must ascend over
// the first 36 rows for the search by halves.
const ArabicUTFConverter::CharRep_t charsMap[] = {
    {0x0621, 0xFE80, 0x0000, 0x0000, 0x0000}, {0x0622, 0xFE81, 0x0000, 0x0000, 0xFE82},
    {0x0623, 0xFE83, 0x0000, 0x0000, 0xFE84}, {0x0624, 0xFE85, 0x0000, 0x0000, 0xFE86},
    {0x0625, 0xFE87, 0x0000, 0x0000, 0xFE88}, {0x0626, 0xFE89, 0xFE8B, 0xFE8C, 0xFE8A},
    {0x0627, 0xFE8D, 0x0000, 0x0000, 0xFE8E}, {0x0628, 0xFE8F, 0xFE91, 0xFE92, 0xFE90},
    {0x0629, 0xFE93, 0x0000, 0x0000, 0xFE94}, {0x062A, 0xFE95, 0xFE97, 0xFE98, 0xFE96},
    {0x062B, 0xFE99, 0xFE9B, 0xFE9C, 0xFE9A}, {0x062C, 0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E},
    {0x062D, 0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2}, {0x062E, 0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6},
    {0x062F, 0xFEA9, 0x0000, 0x0000, 0xFEAA}, {0x0630, 0xFEAB, 0x0000, 0x0000, 0xFEAC},
    {0x0631, 0xFEAD, 0x0000, 0x0000, 0xFEAE}, {0x0632, 0xFEAF, 0x0000, 0x0000, 0xFEB0},
    {0x0633, 0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2}, {0x0634, 0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6},
    {0x0635, 0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA}, {0x0636, 0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE},
    {0x0637, 0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2}, {0x0638, 0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6},
    {0x0639, 0xFEC9, 0xFECB, 0xFECC, 0xFECA}, {0x063A, 0xFECD, 0xFECF, 0xFED0, 0xFECE},
    {0x0641, 0xFED1, 0xFED3, 0xFED4, 0xFED2}, {0x0642, 0xFED5, 0xFED7, 0xFED8, 0xFED6},
    {0x0643, 0xFED9, 0xFEDB, 0xFEDC, 0xFEDA}, {0x0644, 0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE},
    {0x0645, 0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2}, {0x0646, 0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6},
    {0x0647, 0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA}, {0x0648, 0xFEED, 0x0000, 0x0000, 0xFEEE},
    {0x0649, 0xFEEF, 0x0000, 0x0000, 0xFEF0}, {0x064A, 0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2},
    {0x0640, 0x0640, 0x0000, 0x0000, 0x0000},
};

// The two ligatures of each row fill 0xFEF5 to 0xFEFC without a gap, the range FindLigature tests
// first.
const ArabicUTFConverter::CombCharRep_t combCharsMap[] = {
    {0x0644, 0x0622, 0xFEF5, 0, 0, 0xFEF6},
    {0x0644, 0x0623, 0xFEF7, 0, 0, 0xFEF8},
    {0x0644, 0x0625, 0xFEF9, 0, 0, 0xFEFA},
    {0x0644, 0x0627, 0xFEFB, 0, 0, 0xFEFC},
};

// Must stay in ascending order: IsTransparent takes its bounds from the first and last entries and
// searches between them.
const unsigned short transChars[] = {
    0x0610, 0x0612, 0x0613, 0x0614, 0x0615, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F, 0x0650, 0x0651, 0x0652,
    0x0653, 0x0654, 0x0655, 0x0656, 0x0657, 0x0658, 0x0670, 0x06D6, 0x06D7, 0x06D8, 0x06D9, 0x06DA, 0x06DB,
    0x06DC, 0x06DF, 0x06E0, 0x06E1, 0x06E2, 0x06E3, 0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06EB, 0x06EC, 0x06ED,
};

// A missing form is 0 and would match a 0 unit; FindRow picks no row for 0, so that comparison is
// not reached.
bool RowHolds(const ArabicUTFConverter::CharRep_t& kRow, unsigned short usChar)
{
    return kRow.usCode == usChar || kRow.usIsolated == usChar || kRow.usInitial == usChar ||
           kRow.usMedial == usChar || kRow.usFinal == usChar;
}

// Shaping looks up every unit and its neighbours, so most units must be turned away at once:
// base letters index the table directly, forms are found by their rows' ascending isolated
// forms.
const ArabicUTFConverter::CharRep_t* FindRow(unsigned short usChar)
{
    const unsigned int cuiLetters = sizeof(charsMap) / sizeof(charsMap[0]) - 1; // without tatweel
    // One past the tatweel row, meaning that no row was picked.
    unsigned int uiRow = cuiLetters + 1;
    if (usChar >= 0x0621 && usChar <= 0x063A)
    {
        uiRow = usChar - 0x0621u;
    }
    else if (usChar >= 0x0641 && usChar <= 0x064A)
    {
        // The gap between 0x063A and 0x0641 has no rows, so the second block goes on at row 26:
        // lam, 0x0644, lands on row 29.
        uiRow = 26 + (usChar - 0x0641u);
    }
    else if (usChar == cusTatweel)
    {
        uiRow = cuiLetters;
    }
    else if (usChar >= charsMap[0].usIsolated && usChar <= charsMap[cuiLetters - 1].usIsolated + 3u)
    {
        // Finds the last row whose isolated form is not above the unit. For 0xFE92 that is the row
        // of 0xFE8F, which holds it as its medial form. Tatweel is left out, as its 0x0640 would
        // break the ascending order.
        unsigned int uiLow = 0;
        unsigned int uiHigh = cuiLetters;
        while (uiHigh - uiLow > 1)
        {
            const unsigned int uiMiddle = (uiLow + uiHigh) / 2;
            if (charsMap[uiMiddle].usIsolated <= usChar)
            {
                uiLow = uiMiddle;
            }
            else
            {
                uiHigh = uiMiddle;
            }
        }
        uiRow = uiLow;
    }
    // The search gives only a candidate; the unit has to be in the row itself.
    if (uiRow <= cuiLetters && RowHolds(charsMap[uiRow], usChar))
    {
        return &charsMap[uiRow];
    }
    return nullptr;
}

const ArabicUTFConverter::CombCharRep_t* FindLigature(unsigned short usChar)
{
    if (usChar < 0xFEF5 || usChar > 0xFEFC)
    {
        return nullptr;
    }
    for (const ArabicUTFConverter::CombCharRep_t& kRow : combCharsMap)
    {
        if (kRow.usIsolated == usChar || kRow.usFinal == usChar)
        {
            return &kRow;
        }
    }
    return nullptr;
}
} // namespace

// Folds forms to their letter: 0xFE91 and 0x0628 both give 0x0628. 0 can mean "not found" because
// no row has it as a base letter.
unsigned short ArabicUTFConverter::GetCode(unsigned short usChar)
{
    const CharRep_t* pkRow = FindRow(usChar);
    return pkRow != nullptr ? pkRow->usCode : 0;
}

bool ArabicUTFConverter::CharacterMapContains(unsigned short usChar)
{
    return GetCode(usChar) != 0;
}

// Tatweel counts as a letter here, while the lam-alef ligatures and the marks do not, as they are
// in other tables.
bool ArabicUTFConverter::IsArabicChar(unsigned short usChar)
{
    return CharacterMapContains(usChar);
}

ArabicUTFConverter::CharRep_t ArabicUTFConverter::GetCharRep(unsigned short usChar)
{
    const CharRep_t* pkRow = FindRow(usChar);
    return pkRow != nullptr ? *pkRow : CharRep_t{0, 0, 0, 0, 0};
}

// Both ligatures of a row give the same value: 0xFEFC and 0xFEFB return 0xFEFB.
unsigned short ArabicUTFConverter::GetCombCode(unsigned short usChar)
{
    const CombCharRep_t* pkRow = FindLigature(usChar);
    return pkRow != nullptr ? pkRow->usIsolated : 0;
}

bool ArabicUTFConverter::CombiCharacterMapContains(unsigned short usChar)
{
    return FindLigature(usChar) != nullptr;
}

ArabicUTFConverter::CombCharRep_t ArabicUTFConverter::GetcombCharRep(unsigned short usChar)
{
    const CombCharRep_t* pkRow = FindLigature(usChar);
    return pkRow != nullptr ? *pkRow : CombCharRep_t{0, 0, 0, 0, 0, 0};
}

// Both units are folded to base letters first, so 0xFEDF with 0xFE8E finds the same row as 0x0644
// with 0x0627.
ArabicUTFConverter::CombCharRep_t ArabicUTFConverter::GetCombCharRep(unsigned short usLam,
                                                                     unsigned short usAlef)
{
    const unsigned short usLamCode = GetCode(usLam);
    const unsigned short usAlefCode = GetCode(usAlef);
    for (const CombCharRep_t& kRow : combCharsMap)
    {
        if (usLamCode != 0 && kRow.usLam == usLamCode && kRow.usAlef == usAlefCode)
        {
            return kRow;
        }
    }
    return CombCharRep_t{0, 0, 0, 0, 0, 0};
}

bool ArabicUTFConverter::IsTransparent(unsigned short usChar)
{
    if (usChar < transChars[0] || usChar > transChars[sizeof(transChars) / sizeof(transChars[0]) - 1])
    {
        return false;
    }
    // Shaping asks for both neighbours of every letter: the sorted table is searched by halves.
    return std::binary_search(std::begin(transChars), std::end(transChars), usChar);
}

// Stricter than GetCombCharRep: only base letters combine, so a lam and alef that already carry
// forms stay two units.
bool ArabicUTFConverter::MakesLigature(unsigned short usLam, unsigned short usAlef)
{
    if (usLam != cusLam)
    {
        return false;
    }
    const CombCharRep_t kPair = GetCombCharRep(usLam, usAlef);
    // The test for a filled row comes first, as an alef of 0 would equal the alef of the all-zero
    // row.
    return kPair.usLam != 0 && usAlef == kPair.usAlef;
}

// The final ligature follows a joining letter, so 0xFEFC gives the medial lam 0xFEE0 and 0xFEFB
// the initial lam 0xFEDF; the alef is 0xFE8E both times. The outputs are left untouched when false
// is returned.
bool ArabicUTFConverter::SplitLigature(unsigned short usLigature, unsigned short& rusLam,
                                       unsigned short& rusAlef)
{
    const CombCharRep_t* pkLigature = FindLigature(usLigature);
    if (pkLigature == nullptr)
    {
        return false;
    }
    const CharRep_t kLam = GetCharRep(pkLigature->usLam);
    rusLam = usLigature == pkLigature->usFinal ? kLam.usMedial : kLam.usInitial;
    rusAlef = GetCharRep(pkLigature->usAlef).usFinal;
    return true;
}

// A letter joins the one after it when it has an initial or medial form. Alef has neither, and a
// ligature, which ends in an alef, is not in the letter table, so both end the joined stretch.
bool ArabicUTFConverter::JoinsForward(unsigned short usChar)
{
    const CharRep_t* pkRow = FindRow(usChar);
    return pkRow != nullptr && (pkRow->usInitial != 0 || pkRow->usMedial != 0 || pkRow->usCode == cusTatweel);
}

// Ligatures count here, because their lam can be tied to the letter before.
bool ArabicUTFConverter::JoinsBackward(unsigned short usChar)
{
    const CharRep_t* pkRow = FindRow(usChar);
    if (pkRow != nullptr)
    {
        return pkRow->usMedial != 0 || pkRow->usFinal != 0 || pkRow->usCode == cusTatweel;
    }
    return FindLigature(usChar) != nullptr;
}

// Neighbours are read from the source, not from the shaped output. 0x0628 0x0644 0x0627 becomes
// 0xFE91 0xFEFC: the first letter sees a joining lam after it, and the pair takes its final
// ligature. The output can be shorter than the source but not longer.
unsigned int ArabicUTFConverter::ShapeArabic(unsigned short* pusSrc, const unsigned& uiCount,
                                             unsigned short* pusDst, bool& bShaped)
{
    bShaped = false;
    unsigned int uiLength = 0;
    while (uiLength < uiCount && pusSrc[uiLength] != 0)
    {
        ++uiLength;
    }

    unsigned int uiWritten = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usChar = pusSrc[i];
        const CharRep_t* pkRow = FindRow(usChar);
        const CombCharRep_t* pkLigature = pkRow == nullptr ? FindLigature(usChar) : nullptr;
        if (pkRow == nullptr && pkLigature == nullptr)
        {
            pusDst[uiWritten++] = usChar;
            continue;
        }

        // Steps back over marks, so that a vowel sign between two letters does not break their
        // joining.
        unsigned int uiPrevious = i;
        while (uiPrevious > 0 && IsTransparent(pusSrc[uiPrevious - 1]))
        {
            --uiPrevious;
        }
        const bool bPreviousJoins = uiPrevious > 0 && JoinsForward(pusSrc[uiPrevious - 1]);

        unsigned int uiNext = i + 1;
        while (uiNext < uiLength && IsTransparent(pusSrc[uiNext]))
        {
            ++uiNext;
        }
        const bool bNextJoins = uiNext < uiLength && JoinsBackward(pusSrc[uiNext]);

        // Set for a letter that ends up isolated too, and for tatweel: it tells that the table was
        // used, not that a unit changed.
        bShaped = true;
        // Only a directly adjacent alef makes the ligature: with marks in between, lam and alef
        // are shaped as two letters and every mark stays where it was.
        if (i + 1 < uiLength && MakesLigature(usChar, pusSrc[i + 1]))
        {
            const CombCharRep_t kPair = GetCombCharRep(usChar, pusSrc[i + 1]);
            pusDst[uiWritten++] = bPreviousJoins ? kPair.usFinal : kPair.usIsolated;
            // The alef went into the ligature and must not be shaped again.
            ++i;
            continue;
        }
        if (pkLigature != nullptr)
        {
            pusDst[uiWritten++] = bPreviousJoins ? pkLigature->usFinal : pkLigature->usIsolated;
            continue;
        }

        unsigned short usForm = 0;
        if (bPreviousJoins && bNextJoins)
        {
            // A letter without a medial form, such as alef, still ties to the one before it
            // through its final form.
            usForm = pkRow->usMedial != 0 ? pkRow->usMedial : pkRow->usFinal;
        }
        else if (bPreviousJoins)
        {
            usForm = pkRow->usFinal;
        }
        else if (bNextJoins)
        {
            usForm = pkRow->usInitial;
        }
        // Catches the forms a row lacks: an alef before a joining letter has no initial form and
        // comes out isolated, as does hamza.
        pusDst[uiWritten++] = usForm != 0 ? usForm : pkRow->usIsolated;
    }
    pusDst[uiWritten] = 0;
    return uiWritten;
}

// A 0 unit inside the text ends the result there, as ShapeArabic stops at it.
Zt_String ArabicUTFConverter::ConvertArabic(const Zt_String& kText, bool& bShaped)
{
    bShaped = false;
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0)
    {
        return Zt_String();
    }
    unsigned short* pusShaped = new (std::nothrow) unsigned short[uiLength + 1];
    if (pusShaped == nullptr)
    {
        return kText;
    }
    // Shaping only reads its source.
    unsigned short* pusSource = const_cast<unsigned short*>(kText.GetInternalUTF16());
    const unsigned int uiWritten = ShapeArabic(pusSource, uiLength, pusShaped, bShaped);
    // Reordering only after shaping keeps text without table letters in logical order. BidiResolve
    // writes a terminator at uiWritten, which the extra unit of the buffer leaves room for.
    if (bShaped)
    {
        BidiResolve(pusShaped, static_cast<int>(uiWritten));
    }
    Zt_String kResult(pusShaped, uiWritten);
    delete[] pusShaped;
    return kResult;
}

// For 0xFEFC it writes 0x0627 0x0644 with bToBase and 0xFE8E 0xFEE0 without. Letters are copied
// with their form in the second case, even though their neighbours may differ later.
unsigned int ArabicUTFConverter::GetTextContextualForm(unsigned short* pusSrc, const unsigned& uiCount,
                                                       unsigned short* pusDst, const bool& bToBase)
{
    unsigned int uiWritten = 0;
    for (unsigned int i = 0; i < uiCount && pusSrc[i] != 0; ++i)
    {
        const unsigned short usChar = pusSrc[i];
        const CharRep_t* pkRow = FindRow(usChar);
        if (pkRow != nullptr)
        {
            pusDst[uiWritten++] = bToBase ? pkRow->usCode : usChar;
            continue;
        }
        const CombCharRep_t* pkLigature = FindLigature(usChar);
        if (pkLigature == nullptr)
        {
            pusDst[uiWritten++] = usChar;
            continue;
        }
        // Display order: the alef stands left of the lam.
        if (bToBase)
        {
            pusDst[uiWritten++] = pkLigature->usAlef;
            pusDst[uiWritten++] = pkLigature->usLam;
        }
        else
        {
            unsigned short usLam = 0;
            unsigned short usAlef = 0;
            SplitLigature(usChar, usLam, usAlef);
            pusDst[uiWritten++] = usAlef;
            pusDst[uiWritten++] = usLam;
        }
    }
    pusDst[uiWritten] = 0;
    return uiWritten;
}

// Counts past a 0 unit too, so a buffer sized by it has room for whatever GetTextContextualForm
// writes.
unsigned int ArabicUTFConverter::CountLigatures(const Zt_UTF16* pusText, unsigned int uiCount)
{
    unsigned int uiLigatures = 0;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        if (FindLigature(pusText[i]) != nullptr)
        {
            ++uiLigatures;
        }
    }
    return uiLigatures;
}

// Ligatures are split before the reordering: the pair goes in as alef, lam and comes out as lam,
// alef when its run is reversed. Base letters and forms fall in the same bidirectional class, so
// bToBase does not change the order.
Zt_String ArabicUTFConverter::GetInternTextData(const Zt_String& kText, const bool& bToBase)
{
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0)
    {
        return Zt_String();
    }
    const unsigned int uiUnits = uiLength + CountLigatures(kText.GetInternalUTF16(), uiLength);
    unsigned short* pusBuffer = new (std::nothrow) unsigned short[uiUnits + 1];
    if (pusBuffer == nullptr)
    {
        return kText;
    }
    // Unshaping only reads its source.
    unsigned short* pusSource = const_cast<unsigned short*>(kText.GetInternalUTF16());
    const unsigned int uiWritten = GetTextContextualForm(pusSource, uiLength, pusBuffer, bToBase);
    // A paragraph laid out right to left is turned back by the same reordering.
    BidiResolve(pusBuffer, static_cast<int>(uiWritten));
    Zt_String kResult(pusBuffer, uiWritten);
    delete[] pusBuffer;
    return kResult;
}

// Three units with one ligature among them give 4, the same sum that GetInternTextData sizes its
// buffer with.
void ArabicUTFConverter::GetTextInUTF16(const Zt_String& kText, unsigned& uiCount)
{
    const unsigned int uiLength = kText.GetLength();
    uiCount = uiLength + CountLigatures(kText.GetInternalUTF16(), uiLength);
}
