#pragma once

#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIStreamableObject.h"
#include "core/ResourceIDs.h"
#include "resources/CGUICommonEnums.h"
#include "resources/FontGeneration.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

#include <memory>

class CGUIObject;

// The label of a control: a string of its own or a localised text ID, with font,
// four state colours, alignment, rotation and a box relative to its owner. It is
// laid out lazily (setters mark it dirty) and drawn by the owner from its DoDraw.
// The layout hooks are virtual so that the scrolling, rich and editable texts
// override them.
class CGUIText : public CGUIColorPropertyObserver, public CGUIStreamableObject, public CGUITextAlignment
{
public:
    enum ColorIndex_t : unsigned int
    {
        INDEX_COLOR_STANDARD = 0,
        INDEX_COLOR_HIGHLIGHTED = 1,
        INDEX_COLOR_GRAYEDOUT = 2,
        INDEX_COLOR_PRESSED = 3
    };

    // One laid-out line with its measured size.
    struct ExtendedString_t
    {
        ExtendedString_t() : m_kString(), m_fWidth(0.0f), m_fHeight(0.0f) {}
        ExtendedString_t(const Zt_String& kString, float fWidth, float fHeight)
            : m_kString(kString), m_fWidth(fWidth), m_fHeight(fHeight)
        {
        }
        bool operator==(const ExtendedString_t& kOther) const
        {
            return m_kString == kOther.m_kString && m_fWidth == kOther.m_fWidth &&
                   m_fHeight == kOther.m_fHeight;
        }

        Zt_String m_kString;
        float m_fWidth;
        float m_fHeight;
    };

    static const Zt_String ms_ckHyphenationMark;
    static const unsigned int ms_cuiHyphMarkLength;
    // Set by the root object at start-up.
    static Zt_String ms_kHyphen;
    static Zt_String ms_kEllipsis;
    static const Zt_String ms_ckSingleSpace;
    static const Zt_String ms_ckEmptyString;
    static const ExtendedString_t ms_ckEmptyExtendedString;

    static constexpr unsigned int cuiClassVersion = 7;
    static constexpr unsigned int cuiOldestClassVersion = 2;
    static constexpr int ciTextTypeID = -2;
    // The tag of the type ID in front of every streamed text.
    static const char* const XMLTAG_TEXTTYPEID;

    CGUIText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX, const float& fY,
             const bool& bSingleLine);
    // A null string is no text: an empty plain string.
    CGUIText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX, const float& fY,
             const bool& bSingleLine);
    CGUIText(const CGUIObject* pkOwner, const TextResource_t& eTextID, const float& fX, const float& fY,
             const bool& bSingleLine);
    CGUIText(const CGUIText& kOther);
    ~CGUIText() override;

    // The copy has no owner; the assigning control sets itself afterwards.
    CGUIText& operator=(const CGUIText& kOther);

    void OnNotification() override;
    using CGUIColorPropertyObserver::OnNotification;

    virtual float GetTextHeight() const { return m_fTextHeight; }
    virtual float GetTextWidth() const { return m_fTextWidth; }
    virtual void GetRequiredTextSpace(float& rfWidth, float& rfHeight);
    virtual void GetRequiredOrgTextSpace(float& rfWidth, float& rfHeight);
    virtual float GetRequiredTextHeightForWidth(float fWidth);
    virtual void PrintText();
    virtual void SetFont(const FontResource_t& eFont);
    virtual void SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                              const unsigned int& uiGrayedOut, const unsigned int& uiPressed);
    virtual void SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                              const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed);
    virtual void SetTextID(const TextResource_t& eTextID);
    virtual void SetTextString(const Zt_String& kText);
    virtual void SetTextWidth(const float& fWidth);
    virtual void SetTextHeight(const float& fHeight);
    virtual void SetTextSingleLine(const bool& bSingleLine);
    virtual void SetRelXPos(const float& fX) { m_fRelXPos = fX; }
    virtual float GetRelXPos() const { return m_fRelXPos; }
    virtual void SetRelYPos(const float& fY) { m_fRelYPos = fY; }
    virtual float GetRelYPos() const { return m_fRelYPos; }
    virtual CGUIText* Clone() const;
    virtual void SetLineSpacing(float fSpacing);
    virtual float GetLineSpacing() const { return m_fLineSpacing; }
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    virtual void AdaptText();
    virtual float GetHorStartAbsXPos();
    virtual float GetVerStartAbsYPos();
    virtual float GetPrintLineAbsXPos(const float& fLineWidth, const float& fLineHeight);
    virtual float GetPrintLineAbsYPos(const float& fLineWidth, const float& fLineHeight);
    virtual float GetPrintLineAbsXPos(unsigned int uiLine);
    virtual float GetPrintLineAbsYPos(unsigned int uiLine);
    virtual float GetPrintLineAbsXPos();
    virtual float GetPrintLineAbsYPos();
    virtual void FitString(ExtendedString_t& rkLine, const Zt_String& kText, Zt_String& rkRest,
                           unsigned int& ruiConsumed);
    virtual void PreparePrint();
    virtual void CollectHyphenationMarks(Zt_String& rkText, unsigned int uiOffset);
    virtual void CreateStringList();
    virtual ExtendedString_t FitStringWithEllipsis(const Zt_String& kText, bool bForce);

    void Init(const CGUIObject* pkOwner, const float& fX, const float& fY, bool bSingleLine);
    void SetOwner(const CGUIObject* pkOwner) { m_pkOwner = pkOwner; }
    const CGUIObject* GetOwner() const { return m_pkOwner; }

    // The displayed string; valid until the text or the language changes.
    const Zt_String* GetText() const;
    bool IsTextID() const { return m_eTextID != TextResource_t(-1); }
    TextResource_t GetTextID() const { return m_eTextID; }
    bool IsBidi() const { return m_bBidi; }
    void SetTextString(const Zt_String* pkText);
    void CreateLocalTextCopy();
    void InvalidateArea();

    void SetAlignedHorizontal(const HorAligned_t& eAligned);
    void SetAlignedVertical(const VerAligned_t& eAligned) { m_eVerAligned = eAligned; }
    void SetAligned(const VerAligned_t& eVertical, const HorAligned_t& eHorizontal);
    HorAligned_t GetAlignedHorizontal() const { return m_eHorAligned; }
    VerAligned_t GetAlignedVertical() const { return m_eVerAligned; }
    void SetTextAlignmentProperty(const GlobalProperty_t& eProperty);
    GlobalProperty_t GetTextAlignmentProperty() const { return m_eAlignmentProperty; }

    FontResource_t GetFont() const { return m_eFont; }
    unsigned int GetFontSize() const;

    unsigned int GetTextColorStandard() const { return GetColorValue(INDEX_COLOR_STANDARD); }
    void SetTextColorStandard(const unsigned int& uiColor)
    {
        SetColorProperty(INDEX_COLOR_STANDARD, uiColor);
    }
    void SetTextColorStandard(const GlobalProperty_t& eProperty);
    unsigned int GetTextColorHighlighted() const { return GetColorValue(INDEX_COLOR_HIGHLIGHTED); }
    void SetTextColorHighlighted(const unsigned int& uiColor)
    {
        SetColorProperty(INDEX_COLOR_HIGHLIGHTED, uiColor);
    }
    void SetTextColorHighlighted(const GlobalProperty_t& eProperty);
    unsigned int GetTextColorGrayedOut() const { return GetColorValue(INDEX_COLOR_GRAYEDOUT); }
    void SetTextColorGrayedOut(const unsigned int& uiColor)
    {
        SetColorProperty(INDEX_COLOR_GRAYEDOUT, uiColor);
    }
    void SetTextColorGrayedOut(const GlobalProperty_t& eProperty);
    unsigned int GetTextColorPressed() const { return GetColorValue(INDEX_COLOR_PRESSED); }
    void SetTextColorPressed(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_PRESSED, uiColor); }
    void SetTextColorPressed(const GlobalProperty_t& eProperty);
    void GetTextColor(unsigned int& ruiStandard, unsigned int& ruiHighlighted, unsigned int& ruiGrayedOut,
                      unsigned int& ruiPressed) const;
    void GetTextColor(GlobalProperty_t& reStandard, GlobalProperty_t& reHighlighted,
                      GlobalProperty_t& reGrayedOut, GlobalProperty_t& rePressed) const;

    void SetFontSpacing(const float& fSpacing);
    float GetFontSpacing() const { return m_fFontSpacing; }
    void SetAutoSize(const bool& bAutoSize);
    bool GetAutoSize() const { return m_bAutoSize; }
    void SetRotation(CGUICommonEnums::Rotation_t eRotation);
    CGUICommonEnums::Rotation_t GetRotation() const { return m_eRotation; }
    bool IsSingleLine() const { return m_bSingleLine; }
    bool IsTextCut() const { return m_bTextCut; }
    bool IsLayoutDirty() const { return m_bDirty; }
    void SetEllipsisEnabled(const bool& bEnabled) { m_bEllipsisEnabled = bEnabled; }
    float GetLineHeight() const { return m_fLineHeight; }
    const Zt_TListDoubleLinked<ExtendedString_t>& GetLines() const { return m_kLines; }
    const Zt_TListDoubleLinked<unsigned int>& GetHyphenationMarks() const { return m_kHyphenationMarks; }
    unsigned int GetNumberOfLines();
    void FitHeightToContainedText();

    bool ContainsHyphenationMarks(const Zt_String& kText) const;
    void RestoreHyphenationMarks(Zt_String& rkOut) const;
    unsigned int FitStringWithHyphen(const Zt_String& kPrefix, Zt_String& rkWord, unsigned int uiConsumed,
                                     Zt_String& rkPiece) const;
    bool PrepareClipRect();

    void ReadFontColors(unsigned int uiVersion);
    void WriteFontColors();

protected:
    // A text read from a file whose line ends a single line draws as boxes: named in one line.
    void NameLineEnds(const Zt_String& kText) const;
    // Whether a line end in the text is a blank, as in a rich text, rather than a glyph of its own.
    virtual bool TakesLineEndsAsBlanks() const { return false; }
    // Font, spacing and rotation handed to the wrappers before measuring.
    void SetupGfxForMeasuring();
    // m_eFont, or the default font while the font wrapper does not know m_eFont or its file
    // failed (font 0 when the default font cannot draw either).
    FontResource_t UsableFont();
    // eFont when registered with a file that did not fail, else what UsableFont() gives.
    FontResource_t UsableFont(const FontResource_t& eFont);
    // The one line naming a font ID the font wrapper does not know, the runs it was meant for
    // ("text", "bold text"), the font drawn instead, and where the ID was read (null: unknown).
    // Needs the owner.
    void LogUnknownFont(const FontResource_t& eFont, const char* pcRuns, const FontResource_t& eInstead,
                        const char* pcInstead, const Zt_String* pkReadAt) const;
    // A font ID as a plain number: a text names a font it does not know in a line of its own,
    // which says the font it draws with instead.
    static FontResource_t ReadFont(const char* pcTag);
    float GetLineLength() const;
    float GetLineBudget() const;
    void MarkDirty() { m_bDirty = true; }
    // Whether the layout is to be made again: marked dirty, or made before fonts were registered anew.
    bool IsLayoutStale();
    void Measure(const Zt_String& kText, float& rfWidth, float& rfHeight);
    void ReleaseFont();
    void RequestFont();
    void UnregisterFromLocalisation();
    void SetAlignmentObserved(bool bObserve);
    // Effective horizontal case (0 left, 1 centred, 2 right, other: none) and the
    // value handed to the font wrapper's correction.
    void GetEffectiveHorAlignment(int& riCase, int& riAdjustment) const;
    float FinishPosition(float fValue, bool bHorizontal, int iAdjustment);
    float GetAbsX0() const;
    float GetAbsY0() const;
    const ExtendedString_t* GetLineAt(unsigned int uiLine);
    // Called whenever the line list is rebuilt.
    void ResetLineCursor();

    float m_fLineHeight;
    Zt_TListDoubleLinked<ExtendedString_t> m_kLines;
    float m_fTextHeight;
    float m_fTextWidth;
    bool m_bSingleLine;
    bool m_bDirty;
    Zt_String* m_pkLocalString;
    float m_fLineSpacing;
    bool m_bLocalCopy;
    Zt_TListDoubleLinked<unsigned int> m_kHyphenationMarks;
    float m_fOneLineWidth;
    float m_fOneLineHeight;
    bool m_bBidi;
    const CGUIObject* m_pkOwner;
    float m_fRelXPos;
    float m_fRelYPos;
    GlobalProperty_t m_eAlignmentProperty;
    HorAligned_t m_eHorAligned;
    VerAligned_t m_eVerAligned;
    float m_fPrintOffsetX;
    float m_fPrintOffsetY;
    bool m_bEllipsisEnabled;
    FontResource_t m_eFont;
    float m_fFontSpacing;
    bool m_bTextCut;
    TextResource_t m_eTextID;
    CGUICommonEnums::Rotation_t m_eRotation;
    float m_fRequiredWidth;
    float m_fRequiredHeight;
    bool m_bAutoSize;

private:
    // The required text space where an empty text still takes one line, but not
    // when turned a quarter and centred vertically.
    void GetStartTextSpace(float& rfWidth, float& rfHeight);
    class LineSource;
    // FitString on the part [from, to) of a source's text: from and to come back as the rest.
    void FitLine(const LineSource& kSource, unsigned int& ruiFrom, unsigned int& ruiTo,
                 ExtendedString_t& rkLine, unsigned int& ruiConsumed);

    // While CreateStringList asks FitString for the first line of a piece: the piece, and
    // whether the base FitString placed the line, leaving the rest [from, to) of it.
    const LineSource* m_pkActiveSource = nullptr;
    bool m_bBaseFitted = false;
    unsigned int m_uiActiveFrom = 0;
    unsigned int m_uiActiveTo = 0;

    // Whether this text holds a request on m_eFont; only a held request is released.
    bool m_bFontHeld;
    // Whether m_eFont, unknown to the font wrapper, has been reported.
    bool m_bFontRefused = false;
    // Where an unknown m_eFont was read: " (file '...', line n)"; null otherwise.
    std::unique_ptr<Zt_String> m_pkRefusedAt;
    // The font generation at the last look at the layout.
    CFontGeneration m_kFontGeneration;
    // Whether this text observes its alignment property.
    bool m_bAlignmentObserved;
    // Sequential access to the lines while printing.
    Zt_TIterator<ExtendedString_t> m_kLineCursor;
    unsigned int m_uiLineCursorIndex;
};
