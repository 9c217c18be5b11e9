#pragma once

#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICommand.h"
#include "core/NSmartPtr.h"

// The events a command behaviour binds commands to, by the code stored in the
// description files.
enum BehaviourType_t : int
{
    BEHAVIOUR_CLICK = 0,
    BEHAVIOUR_LONGCLICK = 1,
    BEHAVIOUR_DOUBLECLICK = 2,
    BEHAVIOUR_BUTTONDOWN = 3,
    BEHAVIOUR_BUTTONUP = 4,
    BEHAVIOUR_FOCUSPREVIOUS = 5,
    BEHAVIOUR_FOCUSNEXT = 6,
    BEHAVIOUR_DECREASE = 7,
    BEHAVIOUR_INCREASE = 8,
    BEHAVIOUR_DRAG = 9,
    BEHAVIOUR_MOUSEENTER = 10,
    BEHAVIOUR_MOUSELEAVE = 11,
    BEHAVIOUR_RESERVED_12 = 12,
    BEHAVIOUR_SCROLLNEGATIVE = 13,
    BEHAVIOUR_SCROLLPOSITIVE = 14,
    BEHAVIOUR_RESERVED_15 = 15,
    BEHAVIOUR_KEYDOWN = 16,
    BEHAVIOUR_KEYUP = 17,
    BEHAVIOUR_CHAR = 18,
    BEHAVIOUR_GETFOCUS = 19,
    BEHAVIOUR_LOSEFOCUS = 20,
    BEHAVIOUR_DRAGEND = 21,
    BEHAVIOUR_ONCREATE = 22,
    BEHAVIOUR_ONDELETE = 23,
    BEHAVIOUR_ONSHOW = 24,
    BEHAVIOUR_ONHIDE = 25,
    BEHAVIOUR_SCALE = 26,
    BEHAVIOUR_ONDATAPOOL = 27,
    // The number of codes; stands for no behaviour type.
    BEHAVIOUR_NONE = 28
};

// Turns the events of its object into commands on the command queue. It never
// consumes an event, so the object and its parents still see every one.
class CGUICmdBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUICmdBehaviour() {}
    CGUICmdBehaviour(const CGUICmdBehaviour& kOther) : CGUIBehaviourDecorator(kOther) {}

    bool DoClick(const float& fX, const float& fY) override;
    bool DoLongClick(const float& fX, const float& fY) override;
    bool DoDoubleClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoButtonUp(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    bool DoMouseEnter(const float& fX, const float& fY) override;
    bool DoMouseLeave(const float& fX, const float& fY) override;
    bool FocusPrevious(CGUIObject* pkRequester, const bool& bDescend) override;
    bool FocusNext(CGUIObject* pkRequester, const bool& bDescend) override;
    void GetFocus() override;
    void LoseFocus() override;
    bool Decrease() override;
    bool Increase() override;
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                const unsigned int& uiModifiers) override;
    bool DoScroll(const float& fX, const float& fY, const float& fDelta, const bool& bAlternate) override;
    bool DoScale(const float& fScale) override;
    void OnCreate() override;
    void OnDelete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDataPool(const DataPoolResource_t& eID) override;

    virtual void ExecuteCommand(const BehaviourType_t& eType) = 0;

protected:
    // Queues a new reference to the command; nothing for none.
    static void QueueCommand(const NSmartPtr::SharedPtr<CGUICommand>& spCommand);
    // The command record of a behaviour block.
    static NSmartPtr::SharedPtr<CGUICommand> ReadCommand();
    static void WriteCommand(const NSmartPtr::SharedPtr<CGUICommand>& spCommand);

private:
    CGUICmdBehaviour& operator=(const CGUICmdBehaviour&) = delete;

    // Runs the code's command hook and reports the event as not handled.
    bool Dispatch(BehaviourType_t eType);
};
