/*
 * Reduces each event to its BehaviourType_t code and hands that to ExecuteCommand, which derived
 * classes implement to pick a command. The event's arguments are dropped, so the hook cannot see
 * coordinates, keys or amounts. Events that return a result go through Dispatch, those without one
 * call the hook directly. The static helpers at the end link derived classes to the command queue
 * and the streams.
 */
#include "dynamics/behaviours/CGUICmdBehaviour.h"

#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamWriter.h"

// The result is false even when a command ran. A composite stops at the first member that returns
// true, so the members after this one still get the event.
bool CGUICmdBehaviour::Dispatch(BehaviourType_t eType)
{
    ExecuteCommand(eType);
    return false;
}

bool CGUICmdBehaviour::DoClick(const float&, const float&)
{
    return Dispatch(BEHAVIOUR_CLICK);
}

bool CGUICmdBehaviour::DoLongClick(const float&, const float&)
{
    return Dispatch(BEHAVIOUR_LONGCLICK);
}

bool CGUICmdBehaviour::DoDoubleClick(const float&, const float&)
{
    return Dispatch(BEHAVIOUR_DOUBLECLICK);
}

bool CGUICmdBehaviour::DoButtonDown(const float&, const float&)
{
    return Dispatch(BEHAVIOUR_BUTTONDOWN);
}

bool CGUICmdBehaviour::DoButtonUp(const float&, const float&)
{
    return Dispatch(BEHAVIOUR_BUTTONUP);
}

// The hook runs on each drag call, without the distance moved.
bool CGUICmdBehaviour::DoDrag(const float&, const float&, const float&, const float&)
{
    return Dispatch(BEHAVIOUR_DRAG);
}

bool CGUICmdBehaviour::DoDragEnd(const float&, const float&)
{
    return Dispatch(BEHAVIOUR_DRAGEND);
}

bool CGUICmdBehaviour::DoMouseEnter(const float&, const float&)
{
    return Dispatch(BEHAVIOUR_MOUSEENTER);
}

bool CGUICmdBehaviour::DoMouseLeave(const float&, const float&)
{
    return Dispatch(BEHAVIOUR_MOUSELEAVE);
}

bool CGUICmdBehaviour::FocusPrevious(CGUIObject*, const bool&)
{
    return Dispatch(BEHAVIOUR_FOCUSPREVIOUS);
}

bool CGUICmdBehaviour::FocusNext(CGUIObject*, const bool&)
{
    return Dispatch(BEHAVIOUR_FOCUSNEXT);
}

void CGUICmdBehaviour::GetFocus()
{
    ExecuteCommand(BEHAVIOUR_GETFOCUS);
}

void CGUICmdBehaviour::LoseFocus()
{
    ExecuteCommand(BEHAVIOUR_LOSEFOCUS);
}

bool CGUICmdBehaviour::Decrease()
{
    return Dispatch(BEHAVIOUR_DECREASE);
}

bool CGUICmdBehaviour::Increase()
{
    return Dispatch(BEHAVIOUR_INCREASE);
}

bool CGUICmdBehaviour::DoKeyDown(const GUIKeyIdentifier_t&, const unsigned int&)
{
    return Dispatch(BEHAVIOUR_KEYDOWN);
}

bool CGUICmdBehaviour::DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&)
{
    return Dispatch(BEHAVIOUR_KEYUP);
}

bool CGUICmdBehaviour::DoChar(const unsigned int&, const GUIKeyIdentifier_t&, const unsigned int&)
{
    return Dispatch(BEHAVIOUR_CHAR);
}

// Only the sign of the delta survives: -3.0 and -0.5 both run the SCROLLNEGATIVE hook once, while
// 0.0 and 2.0 run the SCROLLPOSITIVE one.
bool CGUICmdBehaviour::DoScroll(const float&, const float&, const float& fDelta, const bool&)
{
    // -0.0 is not below 0: it counts as a forward scroll.
    return Dispatch(fDelta < 0.0f ? BEHAVIOUR_SCROLLNEGATIVE : BEHAVIOUR_SCROLLPOSITIVE);
}

bool CGUICmdBehaviour::DoScale(const float&)
{
    return Dispatch(BEHAVIOUR_SCALE);
}

void CGUICmdBehaviour::OnCreate()
{
    ExecuteCommand(BEHAVIOUR_ONCREATE);
}

void CGUICmdBehaviour::OnDelete()
{
    ExecuteCommand(BEHAVIOUR_ONDELETE);
}

void CGUICmdBehaviour::OnShow()
{
    ExecuteCommand(BEHAVIOUR_ONSHOW);
}

void CGUICmdBehaviour::OnHide()
{
    ExecuteCommand(BEHAVIOUR_ONHIDE);
}

// The resource ID is dropped, so the hook cannot tell which resource caused the notification.
void CGUICmdBehaviour::OnDataPool(const DataPoolResource_t&)
{
    ExecuteCommand(BEHAVIOUR_ONDATAPOOL);
}

void CGUICmdBehaviour::QueueCommand(const NSmartPtr::SharedPtr<CGUICommand>& spCommand)
{
    // Testing here lets callers pass an unset command without a check of their own.
    if (!spCommand.IsNull())
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(spCommand);
    }
}

// Reads at the stream's current position, so derived classes must call it at the same point in
// their block where they call WriteCommand.
NSmartPtr::SharedPtr<CGUICommand> CGUICmdBehaviour::ReadCommand()
{
    return CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
}

void CGUICmdBehaviour::WriteCommand(const NSmartPtr::SharedPtr<CGUICommand>& spCommand)
{
    CGUIStreamWriter::GetInstance().WriteCommandToFile(spCommand);
}
