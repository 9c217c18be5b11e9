#pragma once

#include <string>
#include <vector>

// Shaped right-to-left text of a single-line editable text, kept in logical order beside the
// letter forms that are measured and the text that is shown, so that an edit reshapes and
// resolves only the neighbourhood of the change. After every change the results equal the
// whole-text conversion: the shown text is ArabicUTFConverter::ConvertArabic(logical), the forms
// are the shaped letters in logical order with each lam-alef ligature split into its lam and its
// alef (one form per logical unit), and the levels are those GetEmbeddingLevels gives the forms.
// Uses the bidirectional working arrays: GUI thread only.
class CGUIBidiEditModel
{
public:
    typedef std::basic_string<unsigned short> Units_t;

    // Everything anew from the logical text, with the whole-text functions.
    void Assign(const Units_t& kLogical);
    // uiRemoved logical units at uiAt replaced by kInserted.
    void Replace(unsigned int uiAt, unsigned int uiRemoved, const Units_t& kInserted);

    const Units_t& GetLogical() const { return m_kLogical; }
    const Units_t& GetForms() const { return m_kForms; }
    const Units_t& GetShown() const { return m_kShown; }
    // Whether any letter takes a form: only then is the text shown converted.
    bool IsShaped() const { return m_uiShapedUnits > 0; }
    // A unit that ends the shaping (0) makes the text unfit for this model.
    bool HasNull() const { return m_uiNulls > 0; }
    // The array GetEmbeddingLevels would fill for the forms (1024 entries).
    void CopyLevels(int* piLevels) const;

    // What the last change altered, in logical units after the change: the forms from
    // GetChangedForms' start to its end, and perhaps every level from GetFirstChangedLevel on.
    unsigned int GetFirstChangedForm() const { return m_uiFormsFrom; }
    unsigned int GetChangedFormsEnd() const { return m_uiFormsTo; }
    unsigned int GetFirstChangedLevel() const { return m_uiLevelsFrom; }
    // The shown units the last change replaced: from GetShownChangeStart, GetShownRemoved of them
    // by the same number of units and as many more as the shown text grew.
    unsigned int GetShownChangeStart() const { return m_uiShownFrom; }
    unsigned int GetShownRemoved() const { return m_uiShownRemoved; }

private:
    // One resolution of the first paragraph of the first 1024 units: for the forms (the levels
    // the widths follow) or for the shaped units (the levels of the display order).
    struct Analysis_t
    {
        std::vector<int> m_kLevels; // of the paragraph's units
        unsigned int m_uiParagraph = 0;
        bool m_bSeparated = false; // ends with a paragraph separator
        bool m_bLines = false;     // holds a line separator
        int m_iBaseLevel = 0;
        unsigned int m_uiFirstStrong = 0; // the paragraph's length when there is none
    };

    void Resolve(const Units_t& kUnits, Analysis_t& rkAnalysis, bool bDisplay);
    // Resolves only the units around a change of uiOld units at uiAt into uiNew, values altered in
    // [uiFirst, uiEnd); false when the whole paragraph must be resolved. [ruiFrom, ruiTo): the
    // levels resolved anew.
    bool ResolveAround(const Units_t& kUnits, Analysis_t& rkAnalysis, bool bDisplay, unsigned int uiAt,
                       unsigned int uiOld, unsigned int uiNew, unsigned int uiFirst, unsigned int uiEnd,
                       unsigned int& ruiFrom, unsigned int& ruiTo);
    // Levels of kUnits[uiFrom, uiTo) as the paragraph's resolution gives them, into m_kScratchLevels.
    void ResolveSpan(const Units_t& kUnits, const Analysis_t& rkAnalysis, bool bDisplay, unsigned int uiFrom,
                     unsigned int uiTo);
    void ShowAll();
    // Forms and shaped units of kSource[uiFrom, uiTo), shaped with the units around them.
    void ShapeSpan(unsigned int uiFrom, unsigned int uiTo, Units_t& rkForms, Units_t& rkShaped);
    unsigned int CountPairs(unsigned int uiFrom, unsigned int uiTo) const;
    void CountUnits(const unsigned short* pusUnits, size_t uiCount, int iSign);

    Units_t m_kLogical;
    Units_t m_kForms;
    Units_t m_kShaped;
    Units_t m_kShown;
    Analysis_t m_kFormLevels;
    Analysis_t m_kShownLevels;
    unsigned int m_uiShapedUnits = 0;
    unsigned int m_uiNulls = 0;
    unsigned int m_uiFormsFrom = 0;
    unsigned int m_uiFormsTo = 0;
    unsigned int m_uiLevelsFrom = 0;
    unsigned int m_uiShownFrom = 0;
    unsigned int m_uiShownRemoved = 0;
    std::vector<int> m_kScratchClasses;
    std::vector<int> m_kScratchLevels;
    Units_t m_kScratchUnits;
};
