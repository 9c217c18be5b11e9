#pragma once

#include "core/CGUICommand.h"
#include "core/CGUICompositeObject.h"
#include "core/NSmartPtr.h"
#include "zt/Zt_String.h"
#include <memory>

class CGUIText;

// A push button whose looks are child objects: of up to five state objects, named
// by ID, the one of the current state is visible.
class CGUIPrimitiveButton : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -50;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    enum ButtonState_t : int
    {
        STATE_PRESSED = 0,
        STATE_HIGHLIGHTED = 1,
        STATE_STANDARD = 2,
        STATE_GRAYEDOUT = 3,
        STATE_FOCUSSED = 4
    };

    CGUIPrimitiveButton();
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                        const float& fHeight, const Zt_String& kLabel,
                        NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eObjectID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kLabel,
                        NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eObjectID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                        const float& fHeight, const TextResource_t& eLabelID,
                        NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eObjectID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eLabelID,
                        NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eObjectID);
    CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                        const TextResource_t& eLabelID, NSmartPtr::SharedPtr<CGUICommand> spCommand,
                        const ObjectHandle_t& eStandard, const ObjectHandle_t& ePressed,
                        const ObjectHandle_t& eHighlighted, const ObjectHandle_t& eGrayedOut,
                        const ObjectHandle_t& eFocused, const ObjectHandle_t& eObjectID);
    CGUIPrimitiveButton(const CGUIPrimitiveButton& kOther);
    CGUIPrimitiveButton& operator=(const CGUIPrimitiveButton& kOther);
    ~CGUIPrimitiveButton() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoButtonUp(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    bool DoMouseEnter(const float& fX, const float& fY) override;
    bool DoMouseLeave(const float& fX, const float& fY) override;
    bool DoMouseMove(const float& fX, const float& fY) override;
    void GetFocus() override;
    void LoseFocus() override;
    bool DoDraw() override;
    using CGUICompositeObject::SetGrayedOut;
    void SetGrayedOut(const bool& bGrayedOut) override;
    // Shows the object of the current state and hides the other four.
    virtual void SetButtonState();

    void Init(const Zt_String& kText);
    void Init(const TextResource_t& eTextID);
    void DeInit();

    void SetHandles(ObjectHandle_t eStandard, ObjectHandle_t ePressed, ObjectHandle_t eHighlighted,
                    ObjectHandle_t eGrayedOut, ObjectHandle_t eFocused);
    void GetHandles(ObjectHandle_t& reStandard, ObjectHandle_t& rePressed, ObjectHandle_t& reHighlighted,
                    ObjectHandle_t& reGrayedOut, ObjectHandle_t& reFocused) const;
    CGUIText* GetLabel() const { return m_pkLabel.get(); }
    ButtonState_t GetButtonState() const { return m_eState; }
    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_spCommand; }

    bool KeepsVisibilityOf(const CGUIObject& rkChild) const override;

private:
    void Defaults();
    void ChangeState(ButtonState_t eState);

    ButtonState_t m_eState;
    ObjectHandle_t m_eStandard;
    ObjectHandle_t m_ePressed;
    ObjectHandle_t m_eHighlighted;
    ObjectHandle_t m_eGrayedOut;
    ObjectHandle_t m_eFocused;
    NSmartPtr::SharedPtr<CGUICommand> m_spCommand;
    std::unique_ptr<CGUIText> m_pkLabel;
};
