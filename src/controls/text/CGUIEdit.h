#pragma once

#include "controls/text/CGUIEditableText.h"
#include "core/CGUIEvent.h"
#include "core/CGUIObject.h"
#include "core/CGUISubject.h"

class CGUIObserver;

// One line of editable text: turns pointer, key and character events into cursor,
// selection and text changes of its label, filters typed characters, scrolls the
// label to keep the cursor in view and blinks the cursor while focussed.
class CGUIEdit : public CGUIObject
{
public:
    enum AcceptedChars_t : int
    {
        ACCEPT_ALL = 0,
        ACCEPT_ALPHA = 1,
        ACCEPT_NUMERIC = 2,
        ACCEPT_ALPHANUMERIC = 3
    };

    static constexpr int CONTROL_CLASS_ID = -28;
    static constexpr unsigned int CLASS_VERSION = 5;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;
    static constexpr int ciDefaultMaxLength = 0x7FFFFFFF;
    static constexpr unsigned int cuiBlinkInterval = 500;

    CGUIEdit();
    CGUIEdit(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
             const float& fHeight, const Zt_String& kText, AcceptedChars_t eAccepted,
             const ObjectHandle_t& eID);
    CGUIEdit(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
             AcceptedChars_t eAccepted, const ObjectHandle_t& eID);
    CGUIEdit(const CGUIEdit& kOther);
    CGUIEdit& operator=(const CGUIEdit& kOther);
    ~CGUIEdit() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDoubleClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    void GetFocus() override;
    void LoseFocus() override;
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                const unsigned int& uiModifiers) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    void SetFocussable(const bool& bFocussable) override;
    void DoAnimate(const float& fFactor) override;

    virtual void SetTextString(const Zt_String& kText);
    virtual void SetTextID(const TextResource_t& eID);

    void InsertTextString(const Zt_String& kText);
    Zt_String GetSelectedTextString() const;
    Zt_String DeleteSelectedTextString();
    void SetMaxLength(int iLength);
    int GetMaxLength() const { return m_iMaxLength; }
    void SetAcceptedChars(AcceptedChars_t eAccepted) { m_eAcceptedChars = eAccepted; }
    AcceptedChars_t GetAcceptedChars() const { return m_eAcceptedChars; }
    bool IsCharAllowed(unsigned int uiCharacter) const;
    void SetLabel(CGUIEditableText* pkLabel);
    CGUIEditableText* GetLabel() const { return m_pkLabel; }
    void AddTextChangedObserver(CGUIObserver* pkObserver) { m_kTextChangedSubject.AddObserver(pkObserver); }
    void RemoveTextChangedObserver(CGUIObserver* pkObserver)
    {
        m_kTextChangedSubject.RemoveObserver(pkObserver);
    }
    void SetResetCursorWhenFocusLost(bool bReset) { m_bResetCursorWhenFocusLost = bReset; }
    bool GetResetCursorWhenFocusLost() const { return m_bResetCursorWhenFocusLost; }
    bool IsProvisional() const { return m_bProvisional; }
    // The input field lets the pointer pass through its edit while it is not editing.
    void SetClickThrough(bool bClickThrough) { SetClickThroughFlag(bClickThrough); }

    void EnsureCursorVisible();
    void StartCursorBlinking();
    void StopCursorBlinking();

protected:
    void Init();
    void CopyAttributes(const CGUIEdit& kOther);
    void NotifyTextChanged();

private:
    // The room the maximum length leaves; a negative maximum leaves none.
    unsigned int RoomLeft() const;
    unsigned int TextLength() const;
    unsigned int CursorColumn() const;
    void MoveCursor(unsigned int uiColumn);
    void ExtendTo(unsigned int uiColumn);
    // Enter: the edit gives up its focus and its focussability.
    void EndEditingByEnter();

    CGUIEditableText* m_pkLabel;
    bool m_bProvisional;
    AcceptedChars_t m_eAcceptedChars;
    CGUISubject m_kTextChangedSubject;
    int m_iMaxLength;
    bool m_bResetCursorWhenFocusLost;
    // Counts every change of focussability asked from outside, so that Enter can tell
    // whether an input field around the edit took over its focussability meanwhile.
    unsigned int m_uiFocussableChanges = 0;
    // Unfocussable by its own Enter, with no one else deciding since: a press edits again.
    bool m_bPressRefocuses = false;
};
