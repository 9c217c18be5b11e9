/*
 * Turns input events into calls on GUI objects and keeps the state that links one event to the
 * next: focus, highlight, press, drag, modal dialogs and click timing. HandleEvent stores the
 * pointer position, offers the raw event to the focussed object, then passes it to a handler for
 * its type. That handler picks a target and sends the call up the parents through BubbleChain
 * until one consumes it. Called code may destroy objects, so NotifyOfDestruction clears the stored
 * pointers and walks in progress hold safe pointers. Button down prepares the press, drag start
 * and long click time that later moves, idle calls and the release depend on.
 */
#include "core/CGUIEventHandler.h"

#include "core/CGUI.h"
#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITimer.h"
#include "core/CSafeGUIObjectPtr.h"

#include <cstdlib>

namespace
{
// Tells the object and then each of its parents, the behaviour before the object. Each
// notified object may die; the walk then ends with it.
void NotifyUpwards(CGUIObject* pkObject, void (CGUIBehaviour::*pfnNotify)())
{
    // The parent is read after both calls, so an object that a handler moves to another parent is
    // followed to the new one.
    for (CSafeGUIObjectPtr kCurrent(pkObject); kCurrent.Get() != nullptr;)
    {
        if (kCurrent->GetBehaviour() != nullptr)
        {
            (kCurrent->GetBehaviour()->*pfnNotify)();
        }
        if (kCurrent.Get() == nullptr)
        {
            break;
        }
        (kCurrent.Get()->*pfnNotify)();
        if (kCurrent.Get() == nullptr)
        {
            break;
        }
        kCurrent = kCurrent->GetParent();
    }
}

// A change of the object's pointer, press or focus state shows only on an object that draws it.
void RedrawState(CGUIObject* pkObject)
{
    if (pkObject->ShowsHighlightOrFocus())
    {
        pkObject->InvalidateArea();
    }
}
} // namespace

// The last mouse position starts at 0xFFFFFFFF, which reads as -1 once cast back to int and so
// matches the other unset coordinates. The long click starts as done, so no time is measured until
// a button goes down.
CGUIEventHandler::CGUIEventHandler()
    : m_pkFocussedObject(nullptr), m_pkFormerlyFocussedObject(nullptr), m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr), m_pkLastPressedObject(nullptr), m_pkDraggedObject(nullptr),
      m_pkObjectUnderMouse(nullptr), m_pkFormerlyUnderMouse(nullptr), m_pkDispatchObject(nullptr),
      m_bHighlightingDisabled(false), m_pkLastClickedObject(nullptr), m_eReleasedObjectID(ObjectHandle_t(0)),
      m_bLeftButtonDown(false), m_bRightButtonDown(false), m_uiLastMouseX(0xFFFFFFFFu),
      m_uiLastMouseY(0xFFFFFFFFu), m_bMouseWasUsed(true), m_bEventHandlingDisabled(false),
      m_pkCurrentEvent(nullptr), m_uiScrollModifiers(CGUIEvent::MODIFIER_SHIFT), m_iDragStartX(-1),
      m_iDragStartY(-1), m_iDragThreshold(40), m_iMouseX(-1), m_iMouseY(-1), m_fMouseX(-1.0f),
      m_fMouseY(-1.0f), m_bMovedBeyondThreshold(false), m_uiLastClickTime(0), m_uiDoubleClickTime(300),
      m_uiLastButtonDownTime(0), m_uiLongClickTime(1000), m_bLongClickDone(true), m_bButtonUpToPressed(false),
      m_bClickWithoutHitTest(false), m_bClickAfterDrag(false)
{
}

CGUIEventHandler::~CGUIEventHandler() {}

TAMSEL_REGISTRY_SERVICE(CGUIEventHandler, EventHandler)

void CGUIEventHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    // One object can hold several roles at once, such as pressed, last pressed and under the
    // mouse, so each pointer gets its own test instead of an else chain.
    if (pkObject == m_pkHighlightedObject)
    {
        SetHighlightedObject(nullptr);
    }
    if (pkObject == m_pkFocussedObject)
    {
        // Cleared directly, so that no LoseFocus goes out for a dying object and no focus request
        // is queued. If nothing else takes the focus, the next HandleEvent asks the GUI for a new
        // one through HandleFocus.
        m_pkFocussedObject = nullptr;
    }
    if (pkObject == m_pkFormerlyUnderMouse)
    {
        m_pkFormerlyUnderMouse = nullptr;
    }
    if (pkObject == m_pkPressedObject)
    {
        // Passing true also drops the last pressed pointer; otherwise the next mouse move could
        // press the dead object again.
        SetPressedObject(nullptr, true);
    }
    if (pkObject == m_pkObjectUnderMouse)
    {
        m_pkObjectUnderMouse = nullptr;
    }
    // Compared by address: a dying object no longer answers IsCompositeObject.
    for (Zt_TIterator<CGUICompositeObject*> kIt = m_kModalDialogs.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (static_cast<CGUIObject*>(*kIt) == pkObject)
        {
            // Releasing makes the dialog below current, and that tests the pressed and focussed
            // objects with IsInside, so both have to be cleared before this point. The call also
            // removes the node the iterator stands on, so the loop must not advance afterwards.
            ReleaseModalDialog(*kIt);
            break;
        }
    }
    for (Zt_TIterator<const CGUICompositeObject*> kIt = m_kModalDialogExceptions.GetBegin();
         kIt.IsInsideList(); ++kIt)
    {
        if (static_cast<const CGUIObject*>(*kIt) == pkObject)
        {
            // AddModalDialogException keeps entries unique, so one removal is enough and the walk
            // can stop before it touches the removed node.
            RemoveModalDialogException(const_cast<CGUICompositeObject*>(*kIt));
            break;
        }
    }
    if (pkObject == m_pkDispatchObject)
    {
        m_pkDispatchObject = nullptr;
    }
    if (pkObject == m_pkFormerlyFocussedObject)
    {
        m_pkFormerlyFocussedObject = nullptr;
    }
    if (pkObject == m_pkDraggedObject)
    {
        SetDraggedObject(nullptr);
    }
    if (pkObject == m_pkLastPressedObject)
    {
        m_pkLastPressedObject = nullptr;
    }
    if (pkObject == m_pkLastClickedObject)
    {
        m_pkLastClickedObject = nullptr;
    }
    // A pending focus request for the dead object must not run; the head is the
    // request in progress, which its own walk finishes.
    if (m_kFocusRequests.GetQuantity() > 1)
    {
        // Starts at the second node. The search goes on after a hit, because the same object can
        // be queued more than once while a change is in progress.
        ListNode<CGUIObject*>* pkNode = m_kFocusRequests.GetBegin().GetNode()->m_pNext;
        while (pkNode != nullptr)
        {
            // Read before a possible Remove, after which pkNode can no longer be used to go on.
            ListNode<CGUIObject*>* pkNext = pkNode->m_pNext;
            if (pkNode->m_Value == pkObject)
            {
                m_kFocusRequests.Remove(pkNode);
            }
            pkNode = pkNext;
        }
    }
}

// LoseFocus and GetFocus handlers may call this again. A nested call just appends its request and
// returns, and the outermost call works through the queue in order, so the notifications of one
// change finish before the next change starts. With A focussed, a request for B whose LoseFocus
// handler asks for C gives A to B, then B to C.
void CGUIEventHandler::SetFocussedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkFocussedObject)
    {
        return;
    }
    m_kFocusRequests.AddAtEnd(pkObject);
    if (m_kFocusRequests.GetQuantity() > 1)
    {
        // A change is in progress further up the stack; it processes this request.
        return;
    }
    while (m_kFocusRequests.GetQuantity() != 0)
    {
        // The request stays at the head while it runs. That keeps the quantity above one for
        // nested calls, which is how they notice the change in progress.
        ProcessFocusRequest(*m_kFocusRequests.GetBegin());
        // The head is still the request just processed: new ones are added at the end, and
        // NotifyOfDestruction leaves the first node alone.
        m_kFocusRequests.Remove(m_kFocusRequests.GetBegin().GetNode());
    }
}

// Both pointers are switched before anyone is told, so a LoseFocus handler that asks for the focus
// already sees the new object.
void CGUIEventHandler::ProcessFocusRequest(CGUIObject* pkObject)
{
    CGUIObject* pkOld = m_pkFocussedObject;
    m_pkFormerlyFocussedObject = pkOld;
    m_pkFocussedObject = pkObject;
    if (pkOld != nullptr)
    {
        // Redrawn first, because the notification may destroy the old object.
        RedrawState(pkOld);
        NotifyUpwards(pkOld, &CGUIBehaviour::LoseFocus);
    }
    // The member is tested instead of pkObject: a LoseFocus handler may have destroyed the new
    // object, and NotifyOfDestruction has then set the member to null.
    if (m_pkFocussedObject != nullptr)
    {
        RedrawState(m_pkFocussedObject);
        NotifyUpwards(m_pkFocussedObject, &CGUIBehaviour::GetFocus);
    }
}

// The last pressed object can outlive the press. With bClearLastPressed false, HandleMouseMove can
// lift the press while the pointer is off the object and restore it when the pointer comes back.
void CGUIEventHandler::SetPressedObject(CGUIObject* pkObject, bool bClearLastPressed)
{
    if (pkObject == m_pkPressedObject)
    {
        return;
    }
    if (m_pkPressedObject != nullptr)
    {
        RedrawState(m_pkPressedObject);
    }
    if (pkObject != nullptr)
    {
        RedrawState(pkObject);
        m_pkPressedObject = pkObject;
        m_pkLastPressedObject = pkObject;
    }
    else
    {
        m_pkPressedObject = nullptr;
        if (bClearLastPressed)
        {
            m_pkLastPressedObject = nullptr;
        }
    }
}

// Passing null ends the drag. The object stored may be a parent of the one passed in, since the
// nearest dragable object in the chain is taken.
void CGUIEventHandler::SetDraggedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkDraggedObject)
    {
        return;
    }
    if (m_pkDraggedObject != nullptr)
    {
        RedrawState(m_pkDraggedObject);
    }
    CGUIObject* pkDragable = pkObject;
    while (pkDragable != nullptr && !pkDragable->IsDragable())
    {
        pkDragable = pkDragable->GetParent();
    }
    // A dragable object shut out by a modal dialog is not replaced by one further up; the drag is
    // simply dropped.
    if (pkDragable != nullptr && IsWithinModalDialogIfAny(pkDragable))
    {
        m_pkDraggedObject = pkDragable;
        RedrawState(pkDragable);
    }
    else
    {
        m_pkDraggedObject = nullptr;
    }
}

// The object must itself be highlightable. Unlike the drag, the highlight does not climb to a
// parent, so pointing at a child that is not highlightable clears it.
void CGUIEventHandler::SetHighlightedObject(CGUIObject* pkObject)
{
    if (m_bHighlightingDisabled)
    {
        m_pkHighlightedObject = nullptr;
        return;
    }
    if (pkObject == m_pkHighlightedObject)
    {
        return;
    }
    if (m_pkHighlightedObject != nullptr)
    {
        RedrawState(m_pkHighlightedObject);
    }
    if (pkObject != nullptr && pkObject->IsHighlightable() && IsWithinModalDialogIfAny(pkObject))
    {
        m_pkHighlightedObject = pkObject;
        RedrawState(pkObject);
    }
    else
    {
        m_pkHighlightedObject = nullptr;
    }
}

// The composite counts as inside itself, so a press or focus on a dialog's own area belongs to the
// dialog. Unless it equals pkComposite, pkObject must not be null.
bool CGUIEventHandler::IsInside(const CGUIObject* pkObject, const CGUICompositeObject* pkComposite)
{
    return pkObject == pkComposite || pkObject->IsDescendantOf(pkComposite);
}

void CGUIEventHandler::SetModalDialog(CGUICompositeObject* pkDialog)
{
    if (pkDialog == nullptr)
    {
        return;
    }
    // The list works as a stack with the current dialog at its end. Removing first moves a dialog
    // that is already listed to the top instead of listing it twice: with A, B in the list,
    // setting A gives B, A.
    m_kModalDialogs.Remove(pkDialog);
    m_kModalDialogs.AddAtEnd(pkDialog);
    ApplyModalDialog(pkDialog);
}

// Takes press and focus away from objects outside the dialog. The exceptions are not consulted
// here, so an excepted object also loses its press and focus when a dialog becomes current, though
// it can take input afterwards.
void CGUIEventHandler::ApplyModalDialog(CGUICompositeObject* pkDialog)
{
    if (m_pkPressedObject != nullptr && !IsInside(m_pkPressedObject, pkDialog))
    {
        SetPressedObject(nullptr, true);
    }
    if (m_pkFocussedObject != nullptr && !IsInside(m_pkFocussedObject, pkDialog))
    {
        // The focus moves into the dialog if something there accepts it; otherwise it is given up,
        // so keys do not go on reaching an object behind the dialog.
        if (!pkDialog->FocusAny())
        {
            FocusLost();
        }
    }
}

void CGUIEventHandler::ReleaseModalDialog(CGUICompositeObject* pkDialog)
{
    // A dialog that is not listed changes nothing, so releasing twice does no harm.
    if (!m_kModalDialogs.Remove(pkDialog))
    {
        return;
    }
    CGUICompositeObject* pkCurrent = GetCurrentModalDialog();
    if (pkCurrent != nullptr)
    {
        // Setting the top dialog again leaves the order as it is but applies its limits to press
        // and focus. This also happens when the released dialog was further down. With no dialog
        // left, press and focus stay as they are.
        SetModalDialog(pkCurrent);
    }
}

CGUICompositeObject* CGUIEventHandler::GetCurrentModalDialog() const
{
    return m_kModalDialogs.GetQuantity() != 0 ? *m_kModalDialogs.GetEnd() : nullptr;
}

bool CGUIEventHandler::IsObjModalDialog(CGUICompositeObject* pkDialog) const
{
    return m_kModalDialogs.GetFind(pkDialog).GetNode() != nullptr;
}

// Null counts as outside, so a hit test result can be passed in unchecked. Just the top dialog
// admits objects: with A below B, an object in A is refused unless it also lies within B or within
// an exception.
bool CGUIEventHandler::IsWithinModalDialogIfAny(const CGUIObject* pkObject) const
{
    if (pkObject == nullptr)
    {
        return false;
    }
    const CGUICompositeObject* pkDialog = GetCurrentModalDialog();
    if (pkDialog == nullptr || IsInside(pkObject, pkDialog))
    {
        return true;
    }
    for (Zt_TIterator<const CGUICompositeObject*> kIt = m_kModalDialogExceptions.GetBegin();
         kIt.IsInsideList(); ++kIt)
    {
        if (IsInside(pkObject, *kIt))
        {
            return true;
        }
    }
    return false;
}

void CGUIEventHandler::AddModalDialogException(CGUICompositeObject* pkComposite)
{
    m_kModalDialogExceptions.AddUniqueAtEnd(pkComposite);
}

void CGUIEventHandler::RemoveModalDialogException(CGUICompositeObject* pkComposite)
{
    m_kModalDialogExceptions.Remove(pkComposite);
}

// --- Dispatch ---------------------------------------------------------------

template <class Call_t> bool CGUIEventHandler::BubbleChain(CGUIObject* pkStart, Gate_t eGate, Call_t kCall)
{
    // A safe pointer per chain, so a nested chain started by a handler cannot
    // leave this one with a dead object; the dispatch object is kept for callers.
    CGUIObject* pkOuterDispatch = m_pkDispatchObject;
    // The outer chain's object may die during this chain. Its safe pointer then gives null, so
    // restoring at the end cannot put a dead address back.
    CSafeGUIObjectPtr kOuter(pkOuterDispatch);
    CSafeGUIObjectPtr kCurrent(pkStart);
    bool bConsumed = false;
    while (kCurrent.Get() != nullptr)
    {
        m_pkDispatchObject = kCurrent.Get();
        // An object that fails the gate is skipped, but the walk goes on, so a clickable parent
        // still gets a click made on a child that is not clickable.
        if (PassesGate(kCurrent.Get(), eGate))
        {
            CGUIBehaviour* pkBehaviour = kCurrent->GetBehaviour();
            if (pkBehaviour != nullptr)
            {
                // The attached behaviour is asked before the object and can keep the call from it
                // by consuming it.
                bConsumed = kCall(*pkBehaviour);
                if (kCurrent.Get() == nullptr || bConsumed)
                {
                    break;
                }
            }
            // The object is a CGUIBehaviour too, so the same call works on it directly. If either
            // call destroys the object, the chain ends and returns what that call answered.
            bConsumed = kCall(*static_cast<CGUIBehaviour*>(kCurrent.Get()));
            if (kCurrent.Get() == nullptr || bConsumed)
            {
                break;
            }
        }
        kCurrent = kCurrent->GetParent();
    }
    m_pkDispatchObject = kOuter.Get();
    return bConsumed;
}

bool CGUIEventHandler::PassesGate(const CGUIObject* pkObject, Gate_t eGate)
{
    switch (eGate)
    {
    case GATE_CLICKABLE:
        return pkObject->IsClickable();
    case GATE_DRAGABLE:
        return pkObject->IsDragable();
    case GATE_HIGHLIGHTABLE:
        return pkObject->IsHighlightable();
    case GATE_NONE:
        break;
    }
    return true;
}

bool CGUIEventHandler::ContainsPointer(const CGUIObject* pkObject, float fX, float fY)
{
    const CGUIRect kRect = pkObject->GetCurrentScreenRect();
    // Left and top edges belong to the rectangle, right and bottom edges do not, so a point on the
    // shared edge of two neighbours lies in one of them. From 10 to 20, 10 is inside and 20 is
    // outside. An invalid rectangle contains nothing.
    return kRect.m_bValid && kRect.m_fX1 <= fX && fX < kRect.m_fX2 && kRect.m_fY1 <= fY && fY < kRect.m_fY2;
}

bool CGUIEventHandler::BeyondThreshold(int iX, int iY) const
{
    // Each axis is tested on its own, not the distance. With the default of 40, a move by 30 and
    // 30 stays within the threshold, while 40 and 0 goes beyond it.
    return std::abs(iX - m_iDragStartX) >= m_iDragThreshold ||
           std::abs(iY - m_iDragStartY) >= m_iDragThreshold;
}

CGUIObject* CGUIEventHandler::FindObjectAt(float fX, float fY)
{
    return CGUI::ms_pkInstance != nullptr ? CGUI::ms_pkInstance->FindObject(fX, fY) : nullptr;
}

unsigned int CGUIEventHandler::Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

unsigned int CGUIEventHandler::GetEventTime() const
{
    // The current event is set while HandleEvent dispatches, so handlers get the time the event
    // carries. At other times, or for an event without a time, the timer's present value is used.
    return m_pkCurrentEvent != nullptr && m_pkCurrentEvent->HasTime() ? m_pkCurrentEvent->GetTime() : Now();
}

void CGUIEventHandler::HandleFocus()
{
    // Runs before each event so that keys have a target where possible. The focus may still be
    // null afterwards, which is why the handlers test it again.
    if (m_pkFocussedObject == nullptr && CGUI::ms_pkInstance != nullptr)
    {
        CGUI::ms_pkInstance->FocusAny();
    }
}

void CGUIEventHandler::HandleEvent(CGUIEvent* pkEvent)
{
    HandleFocus();
    if (m_bEventHandlingDisabled)
    {
        return;
    }
    bool bConsumed = false;
    // This comes before the null test on purpose: a long click falls due while nothing happens, so
    // a call without an event must be able to trigger it.
    if (!m_bLongClickDone && IsButtonDown())
    {
        HandleLongClick(bConsumed);
    }
    if (pkEvent == nullptr)
    {
        return;
    }

    const int iType = pkEvent->GetType();
    const CGUIMouseEvent* pkMouseEvent = nullptr;
    switch (iType)
    {
    case CGUIEvent::MOUSEMOVE:
    case CGUIEvent::MOUSEWHEEL:
    case CGUIEvent::LBUTTONUP:
    case CGUIEvent::LBUTTONDOWN:
    case CGUIEvent::RBUTTONUP:
    case CGUIEvent::RBUTTONDOWN:
        pkMouseEvent = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
        break;
    default:
        break;
    }
    // Events without a pointer leave -1 here. The last pointer position is kept apart in
    // m_uiLastMouseX and m_uiLastMouseY, which HandleLongClick and the drag steps use.
    m_iMouseX = pkMouseEvent != nullptr ? pkMouseEvent->GetX() : -1;
    m_iMouseY = pkMouseEvent != nullptr ? pkMouseEvent->GetY() : -1;
    m_fMouseX = static_cast<float>(m_iMouseX);
    m_fMouseY = static_cast<float>(m_iMouseY);

    // Cleared on every way out: the event dies at the end of the loop pass.
    struct CurrentEventGuard_t
    {
        // A reference to the member, so the destructor clears the handler's own pointer and not a
        // copy.
        CGUIEvent*& m_rpkEvent;
        ~CurrentEventGuard_t() { m_rpkEvent = nullptr; }
    } kGuard{m_pkCurrentEvent};
    m_pkCurrentEvent = pkEvent;

    if (m_pkFocussedObject != nullptr)
    {
        // The focussed object and its parents see the raw event first, pointer events included. If
        // one consumes it, none of the handlers below run, and neither do their changes to press,
        // drag and focus.
        bConsumed = BubbleChain(m_pkFocussedObject, GATE_NONE,
                                [pkEvent](CGUIBehaviour& rk) { return rk.DoUserEvent(pkEvent); });
        if (bConsumed)
        {
            return;
        }
    }

    switch (iType)
    {
    case CGUIEvent::KEYDOWN:
        HandleKeyDown(pkEvent, bConsumed);
        break;
    case CGUIEvent::KEYUP:
        HandleKeyUp(pkEvent, bConsumed);
        break;
    case CGUIEvent::CHAR:
        HandleChar(pkEvent, bConsumed);
        break;
    case CGUIEvent::MOUSEMOVE:
        HandleMouseMove(pkEvent, bConsumed);
        break;
    case CGUIEvent::MOUSEWHEEL:
        HandleMouseWheel(pkEvent, bConsumed);
        break;
    case CGUIEvent::LBUTTONUP:
        HandleLButtonUp(pkEvent, bConsumed);
        break;
    case CGUIEvent::LBUTTONDOWN:
        HandleLButtonDown(pkEvent, bConsumed);
        break;
    case CGUIEvent::RBUTTONUP:
        HandleRButtonUp(pkEvent, bConsumed);
        // The right button goes through the left button's steps as well, so it also presses,
        // focuses, drags and clicks. The type tests in those handlers keep the left button's flag
        // out of it.
        HandleLButtonUp(pkEvent, bConsumed);
        break;
    case CGUIEvent::RBUTTONDOWN:
        HandleRButtonDown(pkEvent, bConsumed);
        HandleLButtonDown(pkEvent, bConsumed);
        break;
    case CGUIEvent::GESTURE:
        HandleGesture(pkEvent, bConsumed);
        break;
    default:
        break;
    }
}

// Tells a waiting caller how long it may sleep before a long click can fall due. With the default
// of 1000, a press 300 ago gives 700 and one 1200 ago gives 0. The comparison comes before the
// subtraction, because the unsigned result would otherwise wrap to a huge wait.
unsigned int CGUIEventHandler::GetIdleTime()
{
    if (m_bLongClickDone || !IsButtonDown())
    {
        return 1000;
    }
    const unsigned int uiElapsed = Now() - m_uiLastButtonDownTime;
    return uiElapsed >= m_uiLongClickTime ? 0 : m_uiLongClickTime - uiElapsed;
}

// --- Keyboard ---------------------------------------------------------------

void CGUIEventHandler::HandleKeyDown(CGUIEvent* pkEvent, bool& rbConsumed)
{
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    if (pkKeyEvent == nullptr)
    {
        return;
    }
    // A press that stands while no button is down is ended by the next key, so a repeated Enter
    // releases and then presses again.
    if (m_pkPressedObject != nullptr && !IsButtonDown())
    {
        RedrawState(m_pkPressedObject);
        // Stored before the press is cleared, because HandleModalEvents reads this ID once the
        // event has been handled.
        m_eReleasedObjectID = m_pkPressedObject->GetObjectID();
        SetPressedObject(nullptr, true);
    }
    m_bMouseWasUsed = false;
    if (m_pkFocussedObject == nullptr)
    {
        return;
    }
    const GUIKeyIdentifier_t eKey = pkKeyEvent->GetKeyIdentifier();
    const unsigned int uiModifiers = pkKeyEvent->GetModifiers();
    // Kept just to compare addresses. The object may be dead after the chain, so it must not be
    // read through this pointer.
    const CGUIObject* pkKeyedObject = m_pkFocussedObject;
    rbConsumed =
        BubbleChain(m_pkFocussedObject, GATE_NONE,
                    [eKey, uiModifiers](CGUIBehaviour& rk) { return rk.DoKeyDown(eKey, uiModifiers); });
    // The chain may have taken the focus away or killed the focussed object; a key that moved
    // the focus (an edit's Enter) neither presses nor moves from where the focus went.
    if (rbConsumed || m_pkFocussedObject == nullptr || m_pkFocussedObject != pkKeyedObject)
    {
        return;
    }
    switch (eKey)
    {
    case GUIKEY_ENTER:
    case GUIKEY_SPACE:
    case GUIKEY_ESCAPE:
        // The press lasts until HandleKeyUp lifts it. Escape presses as well but sends no click;
        // HandleModalEvents gives it its meaning.
        SetPressedObject(m_pkFocussedObject, true);
        m_eReleasedObjectID =
            m_pkPressedObject != nullptr ? m_pkPressedObject->GetObjectID() : ObjectHandle_t(0);
        if (eKey != GUIKEY_ESCAPE)
        {
            // The click carries -1, -1, the same values that stand for a missing pointer position
            // elsewhere.
            rbConsumed = BubbleChain(m_pkFocussedObject, GATE_CLICKABLE,
                                     [](CGUIBehaviour& rk) { return rk.DoClick(-1.0f, -1.0f); });
        }
        break;
    case GUIKEY_PAGEUP:
        // Sent without a gate, so a parent can take the step if the focussed object does not
        // consume it.
        rbConsumed =
            BubbleChain(m_pkFocussedObject, GATE_NONE, [](CGUIBehaviour& rk) { return rk.Increase(); });
        break;
    case GUIKEY_PAGEDOWN:
        rbConsumed =
            BubbleChain(m_pkFocussedObject, GATE_NONE, [](CGUIBehaviour& rk) { return rk.Decrease(); });
        break;
    case GUIKEY_TAB:
        // Tab order forward, with Shift backward, from the focussed object.
        if ((uiModifiers & CGUIEvent::MODIFIER_SHIFT) != 0)
        {
            m_pkFocussedObject->FocusPrevious(nullptr, false);
        }
        else
        {
            m_pkFocussedObject->FocusNext(nullptr, false);
        }
        break;
    case GUIKEY_LEFT:
    case GUIKEY_RIGHT:
    case GUIKEY_UP:
    case GUIKEY_DOWN:
        if (CGUI::ms_pkInstance != nullptr)
        {
            const CGUIObject::FourWayFocus_t eDirection = eKey == GUIKEY_LEFT    ? CGUIObject::FOURWAY_LEFT
                                                          : eKey == GUIKEY_RIGHT ? CGUIObject::FOURWAY_RIGHT
                                                          : eKey == GUIKEY_UP    ? CGUIObject::FOURWAY_UP
                                                                                 : CGUIObject::FOURWAY_DOWN;
            CGUI::ms_pkInstance->FourWayFocusNext(eDirection);
        }
        break;
    default:
        break;
    }
}

void CGUIEventHandler::HandleKeyUp(CGUIEvent* pkEvent, bool& rbConsumed)
{
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    if (pkKeyEvent == nullptr)
    {
        return;
    }
    const GUIKeyIdentifier_t eKey = pkKeyEvent->GetKeyIdentifier();
    // The button test keeps a key release from ending a press that the mouse still holds.
    if (m_pkPressedObject != nullptr &&
        (eKey == GUIKEY_ENTER || eKey == GUIKEY_ESCAPE || eKey == GUIKEY_SPACE) && !IsButtonDown())
    {
        RedrawState(m_pkPressedObject);
        m_eReleasedObjectID = m_pkPressedObject->GetObjectID();
        SetPressedObject(nullptr, true);
    }
    if (m_pkFocussedObject != nullptr)
    {
        const unsigned int uiModifiers = pkKeyEvent->GetModifiers();
        // Goes to whatever has the focus now, which need not be the object that got the key down:
        // after Tab, the newly focussed object sees the release.
        rbConsumed =
            BubbleChain(m_pkFocussedObject, GATE_NONE,
                        [eKey, uiModifiers](CGUIBehaviour& rk) { return rk.DoKeyUp(eKey, uiModifiers); });
    }
}

void CGUIEventHandler::HandleChar(CGUIEvent* pkEvent, bool& rbConsumed)
{
    const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    if (pkKeyEvent == nullptr || m_pkFocussedObject == nullptr)
    {
        return;
    }
    const unsigned int uiCharacter = pkKeyEvent->GetCharacter();
    const GUIKeyIdentifier_t eKey = pkKeyEvent->GetKeyIdentifier();
    const unsigned int uiModifiers = pkKeyEvent->GetModifiers();
    // There is no default action for characters; what no object in the chain consumes is dropped.
    rbConsumed = BubbleChain(m_pkFocussedObject, GATE_NONE,
                             [uiCharacter, eKey, uiModifiers](CGUIBehaviour& rk)
                             { return rk.DoChar(uiCharacter, eKey, uiModifiers); });
}

// --- Pointer ----------------------------------------------------------------

void CGUIEventHandler::HandleMouseMove(CGUIEvent* /*pkEvent*/, bool& rbConsumed)
{
    // The lambdas capture these copies, so a handler that runs a nested HandleEvent cannot change
    // the position passed further up the chain.
    const float fX = m_fMouseX;
    const float fY = m_fMouseY;
    m_bMouseWasUsed = true;
    m_pkObjectUnderMouse = FindObjectAt(fX, fY);
    SetHighlightedObject(IsWithinModalDialogIfAny(m_pkObjectUnderMouse) ? m_pkObjectUnderMouse : nullptr);

    // Sliding off the pressed object lifts the press but remembers the object, and sliding back on
    // presses it again. When clicks need no hit test, the press holds wherever the pointer goes.
    if (m_pkLastPressedObject != nullptr)
    {
        if (ContainsPointer(m_pkLastPressedObject, fX, fY))
        {
            SetPressedObject(m_pkLastPressedObject, false);
        }
        else if (!m_bClickWithoutHitTest)
        {
            SetPressedObject(nullptr, false);
        }
    }

    // Leave is sent before enter, and just when the object under the pointer changes. Both calls
    // bubble, so a common parent can get a leave followed by an enter.
    if (m_pkObjectUnderMouse != m_pkFormerlyUnderMouse)
    {
        if (m_pkFormerlyUnderMouse != nullptr)
        {
            rbConsumed = BubbleChain(m_pkFormerlyUnderMouse, GATE_HIGHLIGHTABLE,
                                     [fX, fY](CGUIBehaviour& rk) { return rk.DoMouseLeave(fX, fY); });
        }
        // Read again: the leave handlers may have killed it.
        if (m_pkObjectUnderMouse != nullptr)
        {
            rbConsumed = BubbleChain(m_pkObjectUnderMouse, GATE_HIGHLIGHTABLE,
                                     [fX, fY](CGUIBehaviour& rk) { return rk.DoMouseEnter(fX, fY); });
        }
        // Taken from the member, which is null if an enter handler destroyed the object.
        m_pkFormerlyUnderMouse = m_pkObjectUnderMouse;
    }

    if (IsButtonDown())
    {
        if (BeyondThreshold(m_iMouseX, m_iMouseY))
        {
            // Once set, this holds until the button is released, so moving back to the start does
            // not make the gesture a click again.
            m_bMovedBeyondThreshold = true;
        }
        if (m_pkDraggedObject != nullptr && IsWithinModalDialogIfAny(m_pkDraggedObject))
        {
            // The cast back to int makes steps to the left or up negative: from 100 to 90 gives
            // -10, where unsigned arithmetic would give a huge value. The threshold plays no part
            // here, so DoDrag follows the first move.
            const float fDX = static_cast<float>(m_iMouseX - static_cast<int>(m_uiLastMouseX));
            const float fDY = static_cast<float>(m_iMouseY - static_cast<int>(m_uiLastMouseY));
            rbConsumed =
                BubbleChain(m_pkDraggedObject, GATE_DRAGABLE,
                            [fDX, fDY, fX, fY](CGUIBehaviour& rk) { return rk.DoDrag(fDX, fDY, fX, fY); });
        }
    }
    else if (m_pkObjectUnderMouse != nullptr && IsWithinModalDialogIfAny(m_pkObjectUnderMouse))
    {
        // Plain moves are sent just while no button is down; with a button held, the dragged
        // object gets DoDrag instead.
        rbConsumed = BubbleChain(m_pkObjectUnderMouse, GATE_NONE,
                                 [fX, fY](CGUIBehaviour& rk) { return rk.DoMouseMove(fX, fY); });
    }
    // Updated last, because the drag distance above needs the previous position.
    m_uiLastMouseX = static_cast<unsigned int>(m_iMouseX);
    m_uiLastMouseY = static_cast<unsigned int>(m_iMouseY);
}

void CGUIEventHandler::HandleMouseWheel(CGUIEvent* pkEvent, bool& rbConsumed)
{
    const CGUIMouseEvent* pkMouseEvent = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    if (pkMouseEvent == nullptr)
    {
        return;
    }
    m_bMouseWasUsed = true;
    m_pkObjectUnderMouse = FindObjectAt(m_fMouseX, m_fMouseY);
    if (m_pkObjectUnderMouse != nullptr && IsWithinModalDialogIfAny(m_pkObjectUnderMouse))
    {
        const float fX = m_fMouseX;
        const float fY = m_fMouseY;
        // A wheel turned away from the user and fingers moving down count positive, and both
        // show earlier content: for DoScroll that is a step back.
        const float fDelta = -pkMouseEvent->GetWheelDelta();
        // The modifiers must match exactly. With the default of Shift, Shift together with Control
        // does not count as alternate.
        const bool bAlternate = pkMouseEvent->GetModifiers() == m_uiScrollModifiers;
        rbConsumed = BubbleChain(m_pkObjectUnderMouse, GATE_CLICKABLE,
                                 [fX, fY, fDelta, bAlternate](CGUIBehaviour& rk)
                                 { return rk.DoScroll(fX, fY, fDelta, bAlternate); });
    }
}

void CGUIEventHandler::HandleLButtonDown(CGUIEvent* pkEvent, bool& rbConsumed)
{
    // A right press arrives here too and must leave the left flag alone, yet it takes all the
    // steps that follow.
    if (pkEvent->GetType() == CGUIEvent::LBUTTONDOWN)
    {
        if (m_bLeftButtonDown)
        {
            // A repeated press without a release in between.
            return;
        }
        m_bLeftButtonDown = true;
    }
    m_bMouseWasUsed = true;
    // Taken from the timer and not from the event, because HandleLongClick and GetIdleTime compare
    // it with Now().
    m_uiLastButtonDownTime = Now();
    m_bLongClickDone = false;
    m_iDragStartX = m_iMouseX;
    m_iDragStartY = m_iMouseY;
    if (m_pkPressedObject != nullptr)
    {
        RedrawState(m_pkPressedObject);
    }
    m_pkObjectUnderMouse = FindObjectAt(m_fMouseX, m_fMouseY);
    // Makes both pointers equal, so the next move over the same object sends neither leave nor
    // enter.
    m_pkFormerlyUnderMouse = m_pkObjectUnderMouse;

    // Focus notifications may kill the object.
    CSafeGUIObjectPtr kObject(m_pkObjectUnderMouse);
    // Null fails this test as well, so a press on empty space ends up here and drops any earlier
    // press.
    if (!IsWithinModalDialogIfAny(kObject.Get()))
    {
        SetPressedObject(nullptr, true);
    }
    else
    {
        SetDraggedObject(kObject.Get());
        if (kObject->IsClickable())
        {
            // Pressed before the focus is requested: if a focus handler destroys the object,
            // NotifyOfDestruction also clears the press.
            SetPressedObject(kObject.Get(), false);
            kObject->RequestFocus();
        }
        if (kObject.Get() != nullptr)
        {
            const float fX = m_fMouseX;
            const float fY = m_fMouseY;
            rbConsumed = BubbleChain(kObject.Get(), GATE_CLICKABLE,
                                     [fX, fY](CGUIBehaviour& rk) { return rk.DoButtonDown(fX, fY); });
        }
    }
    // The first drag step is measured from the point of the press.
    m_uiLastMouseX = static_cast<unsigned int>(m_iMouseX);
    m_uiLastMouseY = static_cast<unsigned int>(m_iMouseY);
}

void CGUIEventHandler::HandleLButtonUp(CGUIEvent* pkEvent, bool& rbConsumed)
{
    if (pkEvent->GetType() == CGUIEvent::LBUTTONUP)
    {
        m_bLeftButtonDown = false;
    }
    m_bMouseWasUsed = true;
    if (m_pkPressedObject != nullptr)
    {
        RedrawState(m_pkPressedObject);
    }
    const float fX = m_fMouseX;
    const float fY = m_fMouseY;

    m_pkObjectUnderMouse = FindObjectAt(fX, fY);
    if (IsWithinModalDialogIfAny(m_pkObjectUnderMouse))
    {
        // Normally the object under the pointer gets the release, even if another one was pressed.
        // With the flag set, it goes to the pressed object wherever the pointer is.
        CGUIObject* pkTarget = m_bButtonUpToPressed ? m_pkPressedObject : m_pkObjectUnderMouse;
        if (pkTarget != nullptr)
        {
            rbConsumed = BubbleChain(pkTarget, GATE_CLICKABLE,
                                     [fX, fY](CGUIBehaviour& rk) { return rk.DoButtonUp(fX, fY); });
        }
    }

    // The pressed object is read again because DoButtonUp handlers may have destroyed it. A press
    // at 100, 100 that moved to 145, 100 passed the threshold of 40 and gives no click, unless
    // clicks after a drag are allowed.
    if ((!m_bMovedBeyondThreshold || m_bClickAfterDrag) && m_pkPressedObject != nullptr &&
        IsWithinModalDialogIfAny(m_pkPressedObject) && m_pkPressedObject->IsClickable() &&
        (m_bClickWithoutHitTest || ContainsPointer(m_pkPressedObject, fX, fY)))
    {
        const unsigned int uiNow = Now();
        // The second click sends DoDoubleClick and then DoClick as well. Each click restarts the
        // time, so with 300, clicks on one object at 1000, 1250 and 1500 give a double click at
        // both 1250 and 1500.
        if (uiNow - m_uiLastClickTime < m_uiDoubleClickTime && m_pkLastClickedObject == m_pkPressedObject)
        {
            rbConsumed = BubbleChain(m_pkPressedObject, GATE_CLICKABLE,
                                     [fX, fY](CGUIBehaviour& rk) { return rk.DoDoubleClick(fX, fY); });
        }
        if (m_pkPressedObject != nullptr)
        {
            // Stored before DoClick, so that NotifyOfDestruction can clear it if the click
            // destroys the object.
            m_pkLastClickedObject = m_pkPressedObject;
            m_uiLastClickTime = uiNow;
            rbConsumed = BubbleChain(m_pkPressedObject, GATE_CLICKABLE,
                                     [fX, fY](CGUIBehaviour& rk) { return rk.DoClick(fX, fY); });
        }
    }

    if (m_pkDraggedObject != nullptr)
    {
        // No gate here: an object that stopped being dragable during the drag must still learn
        // that it ended.
        rbConsumed = BubbleChain(m_pkDraggedObject, GATE_NONE,
                                 [fX, fY](CGUIBehaviour& rk) { return rk.DoDragEnd(fX, fY); });
        SetDraggedObject(nullptr);
    }

    // Reset after the click test above, which needs the result of this gesture, and before the
    // next press begins.
    m_bMovedBeyondThreshold = false;
    m_iDragStartX = -1;
    m_iDragStartY = -1;
    // The ID is taken before the press is cleared, whether or not a click was sent. It is 0 if the
    // press was lifted or the object destroyed on the way.
    m_eReleasedObjectID = m_pkPressedObject != nullptr ? m_pkPressedObject->GetObjectID() : ObjectHandle_t(0);
    SetPressedObject(nullptr, true);
}

void CGUIEventHandler::HandleRButtonDown(CGUIEvent* /*pkEvent*/, bool& /*rbConsumed*/)
{
    m_bRightButtonDown = true;
}

void CGUIEventHandler::HandleRButtonUp(CGUIEvent* /*pkEvent*/, bool& /*rbConsumed*/)
{
    m_bRightButtonDown = false;
}

void CGUIEventHandler::HandleGesture(CGUIEvent* pkEvent, bool& rbConsumed)
{
    const CGUIGestureEvent* pkGesture = dynamic_cast<const CGUIGestureEvent*>(pkEvent);
    if (pkGesture == nullptr)
    {
        return;
    }
    // Where the pinch began; not confined to a modal dialog.
    CGUIObject* pkTarget =
        FindObjectAt(static_cast<float>(pkGesture->GetX()), static_cast<float>(pkGesture->GetY()));
    if (pkTarget != nullptr)
    {
        const float fScale = pkGesture->GetScale();
        rbConsumed =
            BubbleChain(pkTarget, GATE_NONE, [fScale](CGUIBehaviour& rk) { return rk.DoScale(fScale); });
    }
}

void CGUIEventHandler::HandleLongClick(bool& rbConsumed)
{
    if (Now() - m_uiLastButtonDownTime < m_uiLongClickTime)
    {
        return;
    }
    // Decided once per press, whatever follows.
    m_bLongClickDone = true;
    // HandleEvent calls this before it reads the new event's position, so the last known pointer
    // position is used.
    const int iX = static_cast<int>(m_uiLastMouseX);
    const int iY = static_cast<int>(m_uiLastMouseY);
    // A pointer that has strayed too far loses the long click for this press, because the done
    // flag is already set.
    if (BeyondThreshold(iX, iY))
    {
        return;
    }
    const float fX = static_cast<float>(iX);
    const float fY = static_cast<float>(iY);
    CGUIObject* pkObject = FindObjectAt(fX, fY);
    if (pkObject == nullptr)
    {
        return;
    }
    RedrawState(pkObject);
    // The object under the pointer must be the pressed one itself; a child lying over it does not
    // count. The press is kept, so the later release can still send its click.
    if (pkObject != m_pkPressedObject || !IsWithinModalDialogIfAny(m_pkPressedObject))
    {
        return;
    }
    rbConsumed = BubbleChain(m_pkPressedObject, GATE_CLICKABLE,
                             [fX, fY](CGUIBehaviour& rk) { return rk.DoLongClick(fX, fY); });
}

// --- State changes and helpers for behaviours ---------------------------------

void CGUIEventHandler::SetDisableEventHandling(bool bDisable)
{
    if (!bDisable)
    {
        // Events skipped while handling was disabled may include the release that would have ended
        // this press, so it is dropped before handling resumes.
        SetPressedObject(nullptr, false);
    }
    m_bEventHandlingDisabled = bDisable;
}

// Switches three rules together: the release goes to the pressed object, a click needs no pointer
// over it, and a drag beyond the threshold no longer prevents the click.
void CGUIEventHandler::SetCompatibilityMode(bool bCompatible)
{
    m_bButtonUpToPressed = bCompatible;
    m_bClickWithoutHitTest = bCompatible;
    m_bClickAfterDrag = bCompatible;
}

bool CGUIEventHandler::ExecuteClickHandler(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return false;
    }
    // Held safely: the saved object may die while the click runs.
    CSafeGUIObjectPtr kSavedPressed(m_pkPressedObject);
    // Set directly and not through SetPressedObject, so nothing is redrawn and the last pressed
    // object stays. Handlers that ask for the pressed object during the click see this one, and
    // the earlier press returns afterwards.
    m_pkPressedObject = pkObject;
    if (!pkObject->IsClickable())
    {
        m_pkPressedObject = kSavedPressed.Get();
        return false;
    }
    const CGUIRect kRect = pkObject->GetCurrentScreenRect();
    // The click is placed at the centre: from 10 to 30 gives 20. The rectangle is read beforehand,
    // as the click may destroy the object.
    const float fX = kRect.m_fX1 + (kRect.m_fX2 - kRect.m_fX1) / 2.0f;
    const float fY = kRect.m_fY1 + (kRect.m_fY2 - kRect.m_fY1) / 2.0f;
    const bool bConsumed =
        BubbleChain(pkObject, GATE_CLICKABLE, [fX, fY](CGUIBehaviour& rk) { return rk.DoClick(fX, fY); });
    m_pkPressedObject = kSavedPressed.Get();
    return bConsumed;
}

ObjectHandle_t CGUIEventHandler::HandleModalEvents(CGUIEvent* pkEvent, ObjectHandle_t eFirst,
                                                   ObjectHandle_t eSecond, ObjectHandle_t eThird)
{
    // Cleared first, so that an ID found afterwards comes from this event and not from an earlier
    // one.
    m_eReleasedObjectID = ObjectHandle_t(0);
    HandleEvent(pkEvent);
    const ObjectHandle_t eID = m_eReleasedObjectID;
    if (pkEvent == nullptr || eID == ObjectHandle_t(0) || (eID != eFirst && eID != eSecond && eID != eThird))
    {
        return ObjectHandle_t(0);
    }
    const int iType = pkEvent->GetType();
    const bool bKeyboard = iType == CGUIEvent::KEYDOWN || iType == CGUIEvent::KEYUP ||
                           iType == CGUIEvent::CHAR || iType == CGUIEvent::RESERVED_KEYBOARD_12 ||
                           iType == CGUIEvent::RESERVED_KEYBOARD_13;
    // On an Escape key down the focussed object is still pressed here and its ID was recorded. If
    // it is one of the three, the answer becomes eSecond: with the focus on eFirst, Escape returns
    // eSecond, while Enter returns eFirst.
    if (bKeyboard && m_pkPressedObject != nullptr)
    {
        const CGUIKeyboardEvent* pkKeyEvent = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
        if (pkKeyEvent != nullptr && pkKeyEvent->GetKeyIdentifier() == GUIKEY_ESCAPE)
        {
            return eSecond;
        }
    }
    return eID;
}
