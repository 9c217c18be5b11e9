/*
 * Combines one edit with a frame, a validator, an action command and two event subjects, so
 * callers deal with a single control. Text, password mode, accepted characters, maximum length and
 * selection colour can be set on the field itself, and GetEdit hands out the inner edit for the
 * rest. Ownership differs by part: the validator belongs to the field alone, the command is shared
 * with whoever else holds it, and the edit is held by plain pointer.
 */
#pragma once

#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIValidator.h"
#include "core/CGUICommand.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUISubject.h"
#include <memory>

class CGUIObserver;
class CGUIValue;

// A framed field around one edit: it starts editing on a press inside the edit, a
// printable key or the focus, ends it when the focus leaves, validates the text,
// runs an action command on Enter and serves the clipboard keys.
class CGUIBaseInputField : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -8;
    static constexpr unsigned int CLASS_VERSION = 2;
    // Together with CLASS_VERSION this spans the stream versions 0 to 2. A change to the streamed
    // layout needs a new CLASS_VERSION, or old and new streams cannot be told apart.
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    static constexpr float cfDefaultBorder = 2.0f;

    CGUIBaseInputField();
    CGUIBaseInputField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const Zt_String& kText, CGUIEdit::AcceptedChars_t eAccepted,
                       const ObjectHandle_t& eID);
    CGUIBaseInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                       CGUIEdit::AcceptedChars_t eAccepted, const ObjectHandle_t& eID);
    // The unique_ptr member rules out compiler-made copies, so both copy operations are written by
    // hand. A member added to the class is copied only if that code does it.
    CGUIBaseInputField(const CGUIBaseInputField& kOther);
    CGUIBaseInputField& operator=(const CGUIBaseInputField& kOther);
    ~CGUIBaseInputField() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    void GetFocus() override;
    void LoseFocus() override;
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    // Declaring this overload hides the others inherited under the same name; the
    // using-declaration below makes them callable again.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUICompositeObject::SetValue;
    void RemoveObject(CGUIObject* pkChild) override;

    virtual void SetText(const Zt_String& kText);
    virtual void StartEditing();

    CGUIEdit* GetEdit() const { return m_pkEdit; }
    CGUIEditableText* GetLabel() const;
    void SetLabel(CGUIEditableText* pkLabel);
    Zt_String GetText() const;
    Zt_String GetPassword() const;
    // Takes a non-const reference, so the caller must pass a named string, not a literal or a
    // temporary.
    void SetPasswordMode(Zt_String& rkCharacter);
    void SetMaxLength(int iLength);
    int GetMaxLength() const;
    void SetAcceptedChars(CGUIEdit::AcceptedChars_t eAccepted);
    CGUIEdit::AcceptedChars_t GetAcceptedChars() const;
    void SetSelectedTextColor(unsigned int uiColor);
    unsigned int GetSelectedTextColor() const;
    void AddTextChangedObserver(CGUIObserver* pkObserver);
    void RemoveTextChangedObserver(CGUIObserver* pkObserver);

    void SetBorderWidths(float fLeft, float fRight, float fTop, float fBottom);
    // Gives the four sides the same width; the order for separate widths is left, right, top,
    // bottom.
    void SetBorderWidth(float fWidth) { SetBorderWidths(fWidth, fWidth, fWidth, fWidth); }
    float GetBorderWidthLeft() const;
    float GetBorderWidthRight() const;
    float GetBorderWidthTop() const;
    float GetBorderWidthBottom() const;
    void GetBorderWidths(float& rfLeft, float& rfRight, float& rfTop, float& rfBottom) const;

    void SetValidator(CGUIValidator* pkValidator);
    // The field keeps ownership. The result is null when no validator is held.
    CGUIValidator* GetValidator() const { return m_pkValidator.get(); }
    void Validate();
    // Replaces the held command and gives up the field's share in the old one, which lives on
    // while others hold it.
    void SetActionCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand) { m_spActionCommand = spCommand; }
    NSmartPtr::SharedPtr<CGUICommand> GetActionCommand() const { return m_spActionCommand; }
    void AddInputStartedObserver(CGUIObserver* pkObserver) { m_kInputStartedSubject.AddObserver(pkObserver); }
    void RemoveInputStartedObserver(CGUIObserver* pkObserver)
    {
        m_kInputStartedSubject.RemoveObserver(pkObserver);
    }
    void AddInputFinishedObserver(CGUIObserver* pkObserver)
    {
        m_kInputFinishedSubject.AddObserver(pkObserver);
    }
    void RemoveInputFinishedObserver(CGUIObserver* pkObserver)
    {
        m_kInputFinishedSubject.RemoveObserver(pkObserver);
    }

protected:
    void Init(const Zt_String& kText, CGUIEdit::AcceptedChars_t eAccepted);
    void CopyAttributes(const CGUIBaseInputField& kOther);

private:
    void NotifyText(CGUISubject& rkSubject);

    // Destroying this member does not delete the edit, because a plain pointer owns nothing.
    CGUIEdit* m_pkEdit;
    NSmartPtr::SharedPtr<CGUICommand> m_spActionCommand;
    CGUISubject m_kInputStartedSubject;
    CGUISubject m_kInputFinishedSubject;
    // Putting another validator in here deletes the old one, which ends pointers obtained earlier
    // from GetValidator.
    std::unique_ptr<CGUIValidator> m_pkValidator;
};
