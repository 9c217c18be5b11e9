#pragma once

#include "zt/Zt_String.h"

// Arabic letters into their contextual presentation forms with the lam-alef ligatures, and
// the way back from shown text to logical text. Stateless apart from constant tables; the
// conversions that reorder use the bidirectional working arrays, so GUI thread only.
class ArabicUTFConverter
{
public:
    // A letter row: {base letter, isolated, initial, medial, final}; 0 for a missing form.
    struct CharRep_t
    {
        unsigned short usCode;
        unsigned short usIsolated;
        unsigned short usInitial;
        unsigned short usMedial;
        unsigned short usFinal;
    };

    // A ligature row: {lam, alef, isolated ligature, 0, 0, final ligature}.
    struct CombCharRep_t
    {
        unsigned short usLam;
        unsigned short usAlef;
        unsigned short usIsolated;
        unsigned short usInitial;
        unsigned short usMedial;
        unsigned short usFinal;
    };

    // The base letter of a base letter or of one of its forms; 0 for any other unit.
    static unsigned short GetCode(unsigned short usChar);
    static bool CharacterMapContains(unsigned short usChar);
    static bool IsArabicChar(unsigned short usChar);
    // All zero when the unit is not in the letter table.
    static CharRep_t GetCharRep(unsigned short usChar);

    // The isolated ligature of the row holding usChar as either ligature; 0 when none.
    static unsigned short GetCombCode(unsigned short usChar);
    static bool CombiCharacterMapContains(unsigned short usChar);
    static CombCharRep_t GetcombCharRep(unsigned short usChar);
    // The ligature of a lam and an alef given as base letters or forms; all zero when none.
    static CombCharRep_t GetCombCharRep(unsigned short usLam, unsigned short usAlef);

    // Marks skipped when looking for a letter's neighbours.
    static bool IsTransparent(unsigned short usChar);

    // Whether the two units, one right after the other, are shaped into one ligature.
    static bool MakesLigature(unsigned short usLam, unsigned short usAlef);
    // The letter forms a ligature stands for: its lam (medial after a joining letter, else
    // initial) and its alef (final); false for a unit that is no ligature.
    static bool SplitLigature(unsigned short usLigature, unsigned short& rusLam, unsigned short& rusAlef);

    // Shapes the first count units of src (up to a 0 unit) into dst, which needs room for
    // count + 1 units, terminated by 0; returns the units written. shaped tells whether any
    // letter or ligature was given a form.
    static unsigned int ShapeArabic(unsigned short* pusSrc, const unsigned& uiCount, unsigned short* pusDst,
                                    bool& bShaped);

    // Shaped text in display order. Text without a letter of the table comes back unchanged,
    // in logical order, with shaped false.
    static Zt_String ConvertArabic(const Zt_String& kText, bool& bShaped);

    // Undoes the shaping unit by unit: toBase gives the base letters, else the letter forms
    // stay and a ligature becomes the alef's and lam's own forms. A ligature becomes two
    // units in display order (alef first), so dst needs room for count + ligatures + 1.
    static unsigned int GetTextContextualForm(unsigned short* pusSrc, const unsigned& uiCount,
                                              unsigned short* pusDst, const bool& bToBase);

    // Shown text back in logical order, as the editable text needs it.
    static Zt_String GetInternTextData(const Zt_String& kText, const bool& bToBase);

    // The length in logical characters: a ligature counts as two.
    static void GetTextInUTF16(const Zt_String& kText, unsigned& uiCount);

private:
    static unsigned int CountLigatures(const Zt_UTF16* pusText, unsigned int uiCount);
    static bool JoinsForward(unsigned short usChar);
    static bool JoinsBackward(unsigned short usChar);
};
