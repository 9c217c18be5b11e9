#pragma once

#include "controls/text/CGUIText.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TListDoubleLinked.h"

#include <memory>

// A label with inline markup: bold, italic, underlined and coloured runs, runs that
// must not break, forced line breaks and lists. The markup is parsed into fragments
// (runs sharing font, colours and style) whenever text, fonts or colours change; the
// fragments are laid out into lines lazily and drawn one after the other.
class CGUIRichText : public CGUIText
{
public:
    enum ListType_t : int
    {
        LIST_ORDERED = 0,
        LIST_UNORDERED = 1,
        LIST_NONE = 2
    };

    enum Style_t : unsigned int
    {
        STYLE_ITALIC = 1,
        STYLE_UNDERLINED = 2,
        STYLE_BOLD = 4
    };

    enum TagIndex_t : unsigned int
    {
        TAG_BOLD = 0,
        TAG_ITALIC,
        TAG_UNDERLINED,
        TAG_COLOR,
        TAG_NOBREAK,
        TAG_LINEBREAK,
        TAG_UNORDEREDLIST,
        TAG_ORDEREDLIST,
        TAG_LISTITEM,
        TAG_OPENING,
        TAG_CLOSING,
        TAG_FINISHED,
        TAG_COUNT
    };

    // One run of text in one font, set of colours and style.
    struct CRichTextFragment
    {
        FontResource_t m_eFont = FontResource_t(0);
        Zt_String m_kText;
        unsigned int m_auiColors[4] = {0, 0, 0, 0};
        float m_fWidth = 0.0f;
        float m_fHeight = 0.0f;
        unsigned int m_uiLine = 0;
        unsigned int m_uiStyle = 0;
        bool m_bBreakable = true;
        unsigned int m_uiLineBreaks = 0;
        unsigned int m_uiListItem = 0;
        ListType_t m_eListType = LIST_NONE;
        // Position of the run's first character in the text without markup; hyphenation
        // marks are recorded at such positions.
        unsigned int m_uiOffset = 0;

        bool operator==(const CRichTextFragment& kOther) const;
    };

    static constexpr int ciTextTypeID = -4;
    static constexpr unsigned int cuiClassVersion = 3;
    static constexpr unsigned int cuiOldestClassVersion = 0;

    CGUIRichText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX, const float& fY,
                 const bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX, const float& fY,
                 const bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkOwner, const TextResource_t& eTextID, const float& fX, const float& fY,
                 const bool& bSingleLine);
    CGUIRichText(const CGUIRichText& kOther);
    CGUIRichText& operator=(const CGUIRichText& kOther);
    ~CGUIRichText() override;

    void OnNotification() override;
    using CGUIText::OnNotification;
    void GetRequiredOrgTextSpace(float& rfWidth, float& rfHeight) override;
    void PrintText() override;
    void SetFont(const FontResource_t& eFont) override;
    void SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                      const unsigned int& uiGrayedOut, const unsigned int& uiPressed) override;
    using CGUIText::SetTextColor;
    void SetTextID(const TextResource_t& eTextID) override;
    void SetTextString(const Zt_String& kText) override;
    using CGUIText::SetTextString;
    CGUIText* Clone() const override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void AdaptText() override;
    virtual void SetRichFonts(const FontResource_t& ePlain, const FontResource_t& eBold,
                              const FontResource_t& eItalic, const FontResource_t& eBoldItalic);

    using CGUIText::Init;
    void Init();

    FontResource_t GetBoldFont() const { return m_eBoldFont; }
    FontResource_t GetItalicFont() const { return m_eItalicFont; }
    FontResource_t GetBoldItalicFont() const { return m_eBoldItalicFont; }
    const Zt_String& GetTagWord(TagIndex_t eIndex) const { return m_akTags[eIndex]; }
    void SetTagWord(TagIndex_t eIndex, const Zt_String& kWord);
    const Zt_TListDoubleLinked<CRichTextFragment>& GetParsedFragments() const { return m_kParsedFragments; }
    const Zt_TListDoubleLinked<CRichTextFragment>& GetLayoutFragments() const { return m_kLayoutFragments; }
    const Zt_TArray<float>& GetLineWidths() const { return m_kLineWidths; }

    void ParseTextToRich();

protected:
    bool TakesLineEndsAsBlanks() const override { return true; }
    void PreformatText();
    // The tag whose opening delimiter stands at ruiPos; ruiPos moves past its closing one.
    void ExtractTag(const Zt_String& kText, unsigned int& ruiPos, Zt_String& rkTag) const;
    void AddTextFragment(CRichTextFragment& rkTemplate, const Zt_String& kText);
    void AddEmptyLine(float& rfBudget, bool& rbFull, unsigned int& ruiLine, float& rfLineRest);
    bool RemoveLeadingSpace(CRichTextFragment& rkFragment);
    void SplitFragment(CRichTextFragment& rkFragment, CRichTextFragment& rkRest, float fWidth,
                       unsigned int uiShift);
    void FitFragmentWithEllipsis(CRichTextFragment& rkFragment, float fWidth);
    void PreparePrintForFragment(const CRichTextFragment& kFragment);
    float GetListSignSpace(ListType_t eType, unsigned int uiItem);

private:
    void ReleaseRichFonts();
    void RequestRichFonts();
    // Each bold, italic or bold-italic font ID the font wrapper does not know in a line of its own,
    // once for the fonts stored, when the text has its owner.
    void NameUnknownRichFonts();
    void ReadTags();
    void WriteTags();
    // Keeps where the text just set was read, when it was.
    void NoteTextReadAt();
    // The object the text's lines name: the one it was read for, else its owner.
    Zt_String TextOwnerName() const;
    float MeasureInFragmentFont(const CRichTextFragment& kFragment, const Zt_String& kText);
    void AddParsedRun(CRichTextFragment& rkTemplate, Zt_String kText, bool bMarks, unsigned int& ruiOffset);
    // Where a run that overflows by uiFit characters is cut; 0 moves it on whole.
    unsigned int ChooseSplit(const CRichTextFragment& kFragment, unsigned int uiFit, unsigned int uiShift);

    // Markup: tags open and close runs; the open tags shape the next run.
    struct MarkupState_t;
    void MeasureSigns();
    class COpenTags;
    void ReadLeadingTags(const Zt_String& kText, unsigned int& ruiPos, MarkupState_t& rkState);
    bool ApplyOpenTags(CRichTextFragment& rkTemplate, const MarkupState_t& kState) const;
    // The faults of the markup just parsed, in one line for the text.
    void NameMarkupFaults(const MarkupState_t& kState) const;
    // Whether the tag, as written between its marks, does what a tag word says.
    bool IsTagWord(const Zt_String& kTag) const;
    Zt_String ListSign(ListType_t eType, unsigned int uiItem) const;

    // Layout: the fragments in order, each placed on the current line or broken onto the next.
    struct LayoutState_t;
    LayoutState_t StartLayout();
    // Adds the lines the run breaks before it; false when none is left for it (the text is cut).
    bool BreakLinesBefore(const CRichTextFragment& kFragment, LayoutState_t& rkState);
    ListNode<CRichTextFragment>* PlaceFragment(ListNode<CRichTextFragment>* pkNode, LayoutState_t& rkState);
    void PlaceOverflowingFragment(ListNode<CRichTextFragment>* pkNode, bool bLeadingSpaceRemoved,
                                  LayoutState_t& rkState);
    void MoveUnbreakableToNextLine(CRichTextFragment& rkFragment, LayoutState_t& rkState);
    void MeasureLayout(float fLineHeight);
    // The indent of a line that starts with the fragment; continuing an item also leaves room for its sign.
    float LineIndent(const CRichTextFragment& kFragment, unsigned int& ruiCurrentItem, bool& rbContinued);

    // Drawing: the fragments line by line along the text's rotation.
    struct PrintPen_t;
    void PrintFragments();
    void StartPrintLine(const CRichTextFragment& kFragment, unsigned int& ruiCurrentItem, PrintPen_t& rkPen);

    Zt_TListDoubleLinked<CRichTextFragment> m_kLayoutFragments;
    Zt_TListDoubleLinked<CRichTextFragment> m_kParsedFragments;
    Zt_TArray<float> m_kLineWidths;
    // The fonts the parsed runs were measured with.
    CFontGeneration m_kParsedFonts;
    FontResource_t m_eBoldFont;
    FontResource_t m_eItalicFont;
    FontResource_t m_eBoldItalicFont;
    Zt_String m_akTags[TAG_COUNT];
    bool m_bNormalise;
    float m_fSpaceWidth;
    float m_fUnorderedSignWidth;
    float m_fListIndent;
    Zt_String m_kUnorderedSign;
    // Which of the three rich fonts this text requested, a bit each: an ID no font has is not
    // requested, and not freed even when a font gets it later.
    unsigned int m_uiRichFontsHeld;
    // Whether the three rich fonts were looked at for lines naming unknown IDs.
    bool m_bRichFontsChecked;
    // Where each rich font's unknown ID was read: " (file '...', line n)"; null otherwise.
    std::unique_ptr<Zt_String> m_apkRichFontReadAt[3];
    // While the stream is read: the text is parsed once, with the tag words read after it.
    bool m_bParseDeferred;
    // Where the text was read: " (file '...', line n)"; empty for a text set otherwise.
    Zt_String m_kTextReadAt;
    // The object being read then, as its lines name it; empty for a text set otherwise.
    Zt_String m_kTextReadFor;
    // The text last parsed: its colour tags that cannot be taken were named then.
    Zt_String m_kColoursNamedFor;
    // Set by the layout while the line being split holds nothing yet: the split then keeps
    // at least one character, as moving the run on would meet the same empty line again.
    bool m_bSplitOnEmptyLine;
};
