#pragma once

#include <string>
#include <vector>

#include "controls/text/CGUIBidiEditModel.h"
#include "controls/text/CGUIText.h"
#include "controls/text/CMeasureCache.h"
#include "core/CGUIRect.h"
#include "core/StreamTypes.h"

// The text of the edit control and the input fields: a text that keeps, for every
// position between characters, its distance from the start of its line, with a
// cursor and a selection on those positions, a password mode that shows masks and,
// for right-to-left text, the points where the direction turns.
class CGUIEditableText : public CGUIText
{
public:
    struct CursorPos_t
    {
        unsigned int m_uiColumn;
        unsigned int m_uiLine;
        bool operator==(const CursorPos_t& kOther) const
        {
            return m_uiColumn == kOther.m_uiColumn && m_uiLine == kOther.m_uiLine;
        }
        // Packed as one value: the line in the high half, the column in the low one.
        operator unsigned long long() const
        {
            return (static_cast<unsigned long long>(m_uiLine) << 32) | m_uiColumn;
        }
    };

    struct LeftEmbedding
    {
        unsigned int m_uiStart;
        unsigned int m_uiEnd;
        bool operator==(const LeftEmbedding& kOther) const
        {
            return m_uiStart == kOther.m_uiStart && m_uiEnd == kOther.m_uiEnd;
        }
    };
    struct RightEmbedding
    {
        unsigned int m_uiStart;
        unsigned int m_uiEnd;
        bool operator==(const RightEmbedding& kOther) const
        {
            return m_uiStart == kOther.m_uiStart && m_uiEnd == kOther.m_uiEnd;
        }
    };

    // Newest first, as they are found.
    struct BidiTurningPoint_t
    {
        ~BidiTurningPoint_t() { Reset(); }
        void Reset()
        {
            m_kRtlTurningPoints.RemoveAll();
            m_kLtrTurningPoints.RemoveAll();
            m_kLeftEmbeddings.RemoveAll();
            m_kRightEmbeddings.RemoveAll();
        }
        Zt_TListDoubleLinked<unsigned int> m_kRtlTurningPoints;
        Zt_TListDoubleLinked<unsigned int> m_kLtrTurningPoints;
        Zt_TListDoubleLinked<LeftEmbedding> m_kLeftEmbeddings;
        Zt_TListDoubleLinked<RightEmbedding> m_kRightEmbeddings;
    };

    static constexpr unsigned int cuiClassVersion = 5;
    static constexpr unsigned int cuiOldestClassVersion = 2;
    static constexpr int ciTextTypeID = -1;
    static constexpr unsigned int INDEX_COLOR_SELECTION = 4;
    static constexpr unsigned int cuiMaxBidiLevels = 1024;
    static int ms_aiEmbeddingLevels[cuiMaxBidiLevels];
    static bool ms_bWithholdPasswords;
    static unsigned int ms_uiWithheldPasswords;

    CGUIEditableText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX, const float& fY,
                     const float& fWidth, bool bMultiLine);
    CGUIEditableText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX, const float& fY,
                     const float& fWidth, bool bMultiLine);
    CGUIEditableText(const CGUIObject* pkOwner, const TextResource_t& eTextID, const float& fX,
                     const float& fY, const float& fWidth, bool bMultiLine);
    CGUIEditableText(const CGUIEditableText& kOther);
    CGUIEditableText& operator=(const CGUIEditableText& kOther);
    ~CGUIEditableText() override;

    void PrintText() override;
    void SetFont(const FontResource_t& eFont) override;
    void SetTextString(const Zt_String& kText) override;
    using CGUIText::SetTextString;
    void SetTextSingleLine(const bool& bSingleLine) override;
    CGUIText* Clone() const override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    // "\-" is ordinary text here.
    void CollectHyphenationMarks(Zt_String& rkText, unsigned int uiOffset) override;
    virtual const Zt_String* GetPassword() const;

    // Positions and lines.
    CursorPos_t GetCursorPositionFromIndex(unsigned int uiIndex) const;
    CursorPos_t GetCursorPosition() const { return GetCursorPositionFromIndex(m_uiCursorIndex); }
    CursorPos_t GetLastCursorPos() const;
    CursorPos_t GetSelectionStart() const { return GetCursorPositionFromIndex(m_uiSelStartIndex); }
    CursorPos_t GetSelectionEnd() const { return GetCursorPositionFromIndex(m_uiSelEndIndex); }
    unsigned int LinePosToIndexOfWidthList(const CursorPos_t& kPos) const;
    CursorPos_t GetCursorPosByCharIndex(unsigned int uiCharIndex) const;
    Zt_String GetStrOfLine(unsigned int uiLine) const;

    // Cursor and selection.
    unsigned int GetIndexOfWidthList() const { return m_uiCursorIndex; }
    unsigned int GetSelectionStartIndex() const { return m_uiSelStartIndex; }
    unsigned int GetSelectionEndIndex() const { return m_uiSelEndIndex; }
    void SetIndexOfWidthList(unsigned int uiIndex);
    void SetCursorPosition(unsigned int uiColumn, unsigned int uiLine);
    void SetSelection(unsigned int uiStart, unsigned int uiEnd);
    void ResetSelection() { SetSelection(m_uiCursorIndex, m_uiCursorIndex); }
    void SelectAll();
    void ExtendSelection(unsigned int uiColumn, unsigned int uiLine);
    bool HasSelection() const;
    Zt_String GetSelectedText() const;
    void SetCursorVisible(bool bVisible);
    bool IsCursorVisible() const { return m_bCursorVisible; }
    void ToggleCursor() { SetCursorVisible(!IsCursorVisible()); }
    void SetCursorWidth(float fWidth) { m_fCursorWidth = fWidth; }
    float GetCursorWidth() const { return m_fCursorWidth; }
    void SetSelectionColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_SELECTION, uiColor); }
    void SetSelectionColor(const GlobalProperty_t& eProperty);
    unsigned int GetSelectionColor() const { return GetColorValue(INDEX_COLOR_SELECTION); }
    CGUIRect GetCursorAbsRect();
    CursorPos_t GetBestCursorPosition(const float& fX, const float& fY);
    void SetEmbeddingDirection(bool bLeftToRight) { m_bEmbeddingDirection = bLeftToRight; }
    bool IsLeftToRightEmbedding() const { return m_bEmbeddingDirection; }

    // Password.
    void SetPasswordCharacter(Zt_String& rkCharacter);
    const Zt_String& GetPasswordCharacter() const { return m_kPasswordCharacter; }
    void SetPasswordMode(bool bOn);
    bool IsPasswordMode() const { return m_bPasswordMode; }
    // While on, a text in password mode is written with an empty text, so that an
    // export of a running interface does not reveal what was typed; switching it on
    // restarts the count of texts so written.
    static void SetWithholdPasswords(bool bOn);
    static unsigned int GetWithheldPasswordCount() { return ms_uiWithheldPasswords; }

    // Editing.
    void Insert(const Zt_String& kText);
    void RemoveString(unsigned int uiFrom, unsigned int uiTo);
    void Delete(unsigned int uiStartColumn, unsigned int uiEndColumn, unsigned int uiStartLine,
                unsigned int uiEndLine);
    void DeleteSelection() { RemoveString(m_uiSelStartIndex, m_uiSelEndIndex); }
    float EnsureMinimumTextWidth();
    void SetWordWrap(bool bWrap, const float& fWidth);
    // Bring the widths and lines in step after kInserted went into the text at the
    // width index uiIndex; the cursor keeps its offset in the text.
    void ComputeWidths(const Zt_String& kInserted, unsigned int uiIndex);
    void ComputeBidiWidths(const Zt_String& kInserted, unsigned int uiIndex);
    // Word wrap from a line downwards; the three iterators end on the line, its
    // start entry and its last entry.
    void AdjustWidths(Zt_TIterator<ExtendedString_t>& rkLine, Zt_TIterator<float>& rkLineStart,
                      Zt_TIterator<float>& rkLastChanged);
    // Splits a line's text into what fits the text width and the rest, by the width
    // entries read from the line's start entry, which the iterator leaves at the cut.
    void AdjustStr(Zt_String* pkFitting, Zt_String* pkText, Zt_String* pkRest,
                   Zt_TIterator<float>& rkLineStart);
    // Puts the cursor at the start of the word that a change at the position may
    // rewrap and returns how many characters lie between the two.
    unsigned int MoveCurrentWidthIndexToSafePos(unsigned int uiIndex, unsigned int uiColumn,
                                                Zt_TIterator<ExtendedString_t>& rkLine);

    // Turning points of bidirectional text.
    int GetRtlTurnPnt(unsigned int uiIndex) const;
    int GetLtrTurnPnt(unsigned int uiIndex) const;
    bool IsInLtRField(unsigned int uiIndex) const;
    bool GetLTRpivotField(unsigned int uiIndex, LeftEmbedding& rkField) const;
    void ResetTurningPoints() { m_kTurningPoints.Reset(); }
    const BidiTurningPoint_t& GetTurningPoints() const { return m_kTurningPoints; }

    const Zt_TListDoubleLinked<float>& GetWidthList() const { return m_kWidths; }
    void DrawCursor();
    void DrawSelection();
    bool GetRectOfIndex(unsigned int uiIndex, CGUIRect& rkRect);

protected:
    void Init(const float& fWidth);
    void CopyAttributes(const CGUIEditableText& kOther);

private:
    typedef std::basic_string<unsigned short> Units_t;

    static Units_t ToUnits(const Zt_String& kText);
    static Zt_String FromUnits(const Units_t& kUnits);
    // The characters the offsets of the width list count: the shown text, or its
    // logical base-letter form for shaped text.
    Units_t ModelUnits() const;
    const Units_t& InternUnits(bool bToBase) const;
    unsigned int LineCount() const { return m_bSingleLine ? 1 : m_kLines.GetQuantity(); }
    std::vector<unsigned int> LineLengths() const;
    unsigned int CharOffsetOfIndex(unsigned int uiIndex) const;
    unsigned int IndexOfCharOffset(unsigned int uiOffset) const;
    float WidthAt(unsigned int uiIndex) const;

    // Measuring with the single-glyph widths cached per font and spacing.
    void PrepareMeasuring();
    float MeasureUnits(const Units_t& kUnits);
    float GlyphWidth(unsigned short usUnit);
    // Every key asks for one pair: the kept ones inline, the others measured.
    static unsigned int PairKey(unsigned short usPrev, unsigned short usUnit)
    {
        return (static_cast<unsigned int>(usPrev) << 16) | usUnit;
    }
    float PairAdvance(unsigned short usPrev, unsigned short usUnit)
    {
        const float* pfKept = m_kPairAdvances.Find(PairKey(usPrev, usUnit));
        return pfKept != nullptr ? *pfKept : MeasurePairAdvance(usPrev, usUnit);
    }
    float MeasurePairAdvance(unsigned short usPrev, unsigned short usUnit);
    // The widths of the first 0..uiCount units in rkWidths: summed from the cached pair
    // advances while the font wrapper's widths add up exactly, else each measured on its own.
    // pkAdvances, when given, receives what each unit added while they add up.
    void MeasurePrefixes(const unsigned short* pusUnits, size_t uiCount, std::vector<float>& rkWidths,
                         std::vector<float>* pkAdvances = nullptr);

    // Rebuilds the prefix widths of the whole shown text.
    void MeasureAll();
    // Measures and lays out every glyph in the font in force, the cursor put at the offset given.
    void LayOutInFont(unsigned int uiCursorOffset);
    // Prefix widths after inserting kUnits at offset uiOffset of the old units.
    void MeasureInsertion(const Units_t& kOld, const Units_t& kInserted, unsigned int uiOffset);
    void MeasureRemoval(const Units_t& kOld, unsigned int uiFrom, unsigned int uiTo);
    void MeasureBidi();
    // Width entries and turning points of bidirectional text from the position uiFrom on, where a
    // run of one direction begins; the turning points of the runs before it stay.
    void WalkBidi(unsigned int uiFrom, size_t uiShaped);
    // Whether the kept logical text is the one shown, so that an edit can follow it piece by piece.
    bool BidiModelHolds() const;
    // The shown text was converted from kLogical as a whole: the model follows it when it can.
    void AdoptBidiModel(const Units_t& kLogical);
    // Single-line right-to-left text: uiRemoved characters at uiAt replaced by kInserted, only the
    // neighbourhood of the change shaped, resolved and measured; the cursor ends at uiCursor.
    void EditBidi(unsigned int uiAt, unsigned int uiRemoved, const Units_t& kInserted, unsigned int uiCursor);
    // Stores the shown text pkShown with the units inserted at uiOffset, in place where it can.
    void StoreInsertion(const Zt_String* pkShown, unsigned int uiOffset, const Zt_UTF16* pusUnits,
                        unsigned int uiCount);
    // Plain single-line text: entries for the inserted units go in after the cursor's
    // and the ones behind move by the same amount.
    void InsertEntries(unsigned int uiOffset, const Zt_UTF16* pusInserted, unsigned int uiCount,
                       unsigned short usBefore, unsigned short usAfter);
    bool EntriesArePrefixWidths() const;
    // Lines and the width list from the prefix widths; the cursor goes to the
    // character offset given. Only edits widen the text to its owner: a width given
    // on construction or with word wrap is kept.
    void Relayout(unsigned int uiCursorOffset, bool bWidenToOwner = false);
    // One line ending at fEnd: the box is as wide as the text and the cursor.
    void SetSingleLineExtent(float fEnd);
    unsigned int SplitLength(const Units_t& kUnits, unsigned int uiStart, float fWidth);
    float LineEntry(const Units_t& kUnits, unsigned int uiStart, unsigned int uiCount);
    void StoreShown(const Units_t& kShown);
    void ReplaceWidths(const std::vector<float>& kWidths);
    // Cursor and selection at the first width entry.
    void ResetMarkers();
    void MoveMarker(Zt_TIterator<float>& rkMarker, unsigned int& ruiIndex, unsigned int uiTarget);
    float RightEdge() const;

    BidiTurningPoint_t m_kTurningPoints;
    bool m_bEmbeddingDirection;
    Zt_TListDoubleLinked<float> m_kWidths;
    unsigned int m_uiCursorIndex;
    Zt_TIterator<float> m_kCursorMarker;
    unsigned int m_uiSelStartIndex;
    Zt_TIterator<float> m_kSelStartMarker;
    unsigned int m_uiSelEndIndex;
    Zt_TIterator<float> m_kSelEndMarker;
    float m_fCursorWidth;
    bool m_bCursorVisible;
    bool m_bPasswordMode;
    Zt_String* m_pkPasswordText;
    Zt_String m_kPasswordCharacter;

    // Prefix widths of the whole model text, kerning across every pair; the width
    // list is derived from them line by line.
    std::vector<float> m_kPrefixWidths;
    // Set while the width list holds exactly the prefix widths (a single line).
    bool m_bEntriesArePrefixes;
    CMeasureCache m_kGlyphWidths;
    // The fonts the glyph widths were measured in, and those the layout was made with.
    CFontGeneration m_kMeasuredFonts;
    CFontGeneration m_kLaidOutFonts;
    FontResource_t m_eMeasuredFont;
    float m_fMeasuredSpacing;
    // Keyed by the pair's first unit in the high half.
    CMeasureCache m_kPairAdvances;
    // Cleared while a pair measured by the font wrapper did not add up exactly.
    bool m_bWidthsAdd;
    std::vector<float> m_kWalkPens;
    std::vector<float> m_kWalkKerning;
    // Scratch of InsertEntries.
    std::vector<float> m_kInsertedWidths;
    // The shown text's logical forms, base letters [1] or shaped [0], while made from m_kInternShown.
    mutable Units_t m_kInternShown;
    mutable Units_t m_akIntern[2];
    mutable bool m_abIntern[2] = {false, false};
    mutable bool m_bInternActive = false;
    // Right-to-left single-line text in logical order, while it is what is shown (m_bBidiModel).
    CGUIBidiEditModel m_kBidiModel;
    bool m_bBidiModel = false;
    // Of the model's forms: the width each adds after the one before it, and the prefix widths.
    std::vector<float> m_kFormAdvances;
    std::vector<float> m_kFormWidths;
};
