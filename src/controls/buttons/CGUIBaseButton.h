/*
 * A clickable control that takes input through DoClick, DoButtonDown and DoButtonUp, paints itself
 * in DoDraw and is saved and restored through the two stream methods. Its label is a raw pointer
 * to a text object and may be null, while its command is a shared pointer that others may hold
 * too. CGUIBaseCheckBox builds on it, reusing the click, stream and label parts but drawing
 * itself.
 */
#pragma once

#include "core/CGUICommand.h"
#include "core/CGUIObject.h"
#include "core/NSmartPtr.h"
#include "zt/Zt_String.h"

class CGUIText;

// The push button: an optional label and an optional shared command run on click,
// drawn as a pill in the colours of the global colour properties.
class CGUIBaseButton : public CGUIObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -19;
    // CGUIBaseCheckBox and CGUIBaseRadioButton declare constants of the same names, so each class
    // versions its own part of the stream and one can be raised without the others.
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUIBaseButton();
    CGUIBaseButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const Zt_String& kLabel, NSmartPtr::SharedPtr<CGUICommand> spCommand,
                   const ObjectHandle_t& eID);
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kLabel,
                   NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIBaseButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const TextResource_t& eTextID,
                   NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                   NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIBaseButton(const CGUIBaseButton& kOther);
    CGUIBaseButton& operator=(const CGUIBaseButton& kOther);
    ~CGUIBaseButton() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoButtonUp(const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    using CGUIObject::SetValue;
    // Overriding one SetValue would hide the base's other overloads by name; the using-declaration
    // above keeps them callable.
    bool SetValue(const CGUIValue& kValue) override;

    // Null when the button has no label, so callers must test the result.
    CGUIText* GetLabel() const { return m_pkLabel; }
    void SetLabel(const Zt_String& kText);
    void SetLabel(const TextResource_t& eTextID);
    void SetText(CGUIText* pkText);
    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_spCommand; }
    void SetCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand) { m_spCommand = spCommand; }

protected:
    // Not virtual: an Init declared in a derived class hides both overloads, even with other
    // parameters.
    void Init(const Zt_String& kLabel);
    void Init(const TextResource_t& eTextID);
    void DeInit();
    void CopyAttributes(const CGUIBaseButton& kSource);
    // Draws the label when there is one.
    void PrintLabel() const;

    // Null means no command, which is what the check box constructors pass.
    NSmartPtr::SharedPtr<CGUICommand> m_spCommand;
    CGUIText* m_pkLabel;

private:
    void NewLabel(CGUIText* pkText, bool bCentred);
    void DrawPill(const CGUIRect& kSavedClip, float fX, float fY, float fW, float fH, float fR) const;
};
