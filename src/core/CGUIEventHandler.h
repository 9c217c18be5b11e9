#pragma once

#include "core/CGUIEvent.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIBehaviour;
class CGUIObject;
class CGUICompositeObject;

// Turns input events into calls of the behaviour interface on the object tree and
// keeps track of the focussed, highlighted, pressed and dragged objects. Input is
// offered to an object's behaviour first, then to the object, then to its parents.
// It owns the nodes of its lists, never the objects. GUI thread only.
class CGUIEventHandler
{
public:
    CGUIEventHandler();
    virtual ~CGUIEventHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    // Dispatches one event (or none): focus handling, long-click detection, then
    // the event's handler chain.
    void HandleEvent(CGUIEvent* pkEvent);
    // ms until the handler needs the loop again (a pending long click), at most 1000
    // unless the long-click time is longer.
    unsigned int GetIdleTime();

    // Called by every dying object: forgets every reference to it.
    void NotifyOfDestruction(CGUIObject* pkObject);

    // Focus changes requested while one is being notified run after it, in order.
    void SetFocussedObject(CGUIObject* pkObject);
    // Only the loss is notified.
    void FocusLost() { SetFocussedObject(nullptr); }
    // Without a focussed object, the root's FocusAny.
    void HandleFocus();
    CGUIObject* GetFocussedObject() const { return m_pkFocussedObject; }
    CGUIObject* GetFormerlyFocussedObject() const { return m_pkFormerlyFocussedObject; }

    void SetPressedObject(CGUIObject* pkObject, bool bClearLastPressed);
    void SetDraggedObject(CGUIObject* pkObject);
    void SetHighlightedObject(CGUIObject* pkObject);
    void SetHighlightingDisabled(bool bDisabled) { m_bHighlightingDisabled = bDisabled; }
    CGUIObject* GetHighlightedObject() const { return m_pkHighlightedObject; }
    CGUIObject* GetPressedObject() const { return m_pkPressedObject; }
    CGUIObject* GetDraggedObject() const { return m_pkDraggedObject; }
    CGUIObject* GetObjectUnderMousePointer() const { return m_pkObjectUnderMouse; }
    CGUIObject* GetFormerlyUnderMouseObject() const { return m_pkFormerlyUnderMouse; }
    CGUIEvent* GetCurrentEvent() const { return m_pkCurrentEvent; }
    // When the event being dispatched happened; the timer's time outside a dispatch or
    // for an event without a time. Speeds of the pointer are measured on it.
    unsigned int GetEventTime() const;

    // While disabled, HandleEvent still assigns a focus but dispatches nothing.
    void SetDisableEventHandling(bool bDisable);
    bool GetDisableEventHandling() const { return m_bEventHandlingDisabled; }
    void SetMouseWasUsed(bool bUsed) { m_bMouseWasUsed = bUsed; }
    // True after pointer input, false after a key press.
    bool MouseWasUsed() const { return m_bMouseWasUsed; }
    void GetLastMousePos(unsigned int& ruiX, unsigned int& ruiY) const
    {
        ruiX = m_uiLastMouseX;
        ruiY = m_uiLastMouseY;
    }
    void GetDragStart(int& riX, int& riY) const
    {
        riX = m_iDragStartX;
        riY = m_iDragStartY;
    }
    unsigned int GetLastButtonDownTime() const { return m_uiLastButtonDownTime; }

    // Pixels per axis the pointer may move between press and release and still click.
    void SetDragThreshold(int iThreshold) { m_iDragThreshold = iThreshold; }
    int GetDragThreshold() const { return m_iDragThreshold; }
    void SetDoubleClickTime(unsigned int uiTime) { m_uiDoubleClickTime = uiTime; }
    unsigned int GetDoubleClickTime() const { return m_uiDoubleClickTime; }
    void SetLongClickTime(unsigned int uiTime) { m_uiLongClickTime = uiTime; }
    unsigned int GetLongClickTime() const { return m_uiLongClickTime; }
    // Modifier bits that mark a wheel event as the alternate scroll direction.
    void SetScrollModifiers(unsigned int uiModifiers) { m_uiScrollModifiers = uiModifiers; }
    // Switches all three at once: button up to the pressed object, click without
    // hit test, click after drag.
    void SetCompatibilityMode(bool bCompatible);
    // Whether a click still follows a press that moved beyond the drag threshold.
    bool ClicksAfterDrag() const { return m_bClickAfterDrag; }

    // A click by program on the object's centre; no button handlers are called.
    bool ExecuteClickHandler(CGUIObject* pkObject);
    // One dispatch step of a modal loop: the ID of the object released by the event
    // when it is one of the three, the second one for Escape, else 0.
    ObjectHandle_t HandleModalEvents(CGUIEvent* pkEvent, ObjectHandle_t eFirst, ObjectHandle_t eSecond,
                                     ObjectHandle_t eThird);

    void HandleKeyDown(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleKeyUp(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleChar(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleMouseMove(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleMouseWheel(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleLButtonDown(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleLButtonUp(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleRButtonDown(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleRButtonUp(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleGesture(CGUIEvent* pkEvent, bool& rbConsumed);
    void HandleLongClick(bool& rbConsumed);

    void SetModalDialog(CGUICompositeObject* pkDialog);
    void ReleaseModalDialog(CGUICompositeObject* pkDialog);
    CGUICompositeObject* GetCurrentModalDialog() const;
    bool IsObjModalDialog(CGUICompositeObject* pkDialog) const;
    // True without a modal dialog; otherwise only inside the current one or an
    // exception.
    bool IsWithinModalDialogIfAny(const CGUIObject* pkObject) const;
    void AddModalDialogException(CGUICompositeObject* pkComposite);
    void RemoveModalDialogException(CGUICompositeObject* pkComposite);

private:
    CGUIEventHandler(const CGUIEventHandler&) = delete;
    CGUIEventHandler& operator=(const CGUIEventHandler&) = delete;

    enum Gate_t
    {
        GATE_NONE,
        GATE_CLICKABLE,
        GATE_DRAGABLE,
        GATE_HIGHLIGHTABLE
    };

    // Offers input to the object's behaviour, then the object, then the same up
    // through the parents, until one consumes it; an object that dies ends the walk.
    template <class Call_t> bool BubbleChain(CGUIObject* pkStart, Gate_t eGate, Call_t kCall);
    static bool PassesGate(const CGUIObject* pkObject, Gate_t eGate);
    // Left and top edges inclusive; an invalid rectangle contains nothing.
    static bool ContainsPointer(const CGUIObject* pkObject, float fX, float fY);
    bool IsButtonDown() const { return m_bLeftButtonDown || m_bRightButtonDown; }
    bool BeyondThreshold(int iX, int iY) const;
    static CGUIObject* FindObjectAt(float fX, float fY);
    static unsigned int Now();

    // The released dialog changes the focus only when it is no longer shown.
    void ApplyModalDialog(CGUICompositeObject* pkDialog);
    void ProcessFocusRequest(CGUIObject* pkObject);
    static bool IsInside(const CGUIObject* pkObject, const CGUICompositeObject* pkComposite);

    CGUIObject* m_pkFocussedObject;
    CGUIObject* m_pkFormerlyFocussedObject;
    CGUIObject* m_pkHighlightedObject;
    CGUIObject* m_pkPressedObject;
    CGUIObject* m_pkLastPressedObject;
    CGUIObject* m_pkDraggedObject;
    CGUIObject* m_pkObjectUnderMouse;
    CGUIObject* m_pkFormerlyUnderMouse;
    Zt_TListDoubleLinked<CGUICompositeObject*> m_kModalDialogs;
    Zt_TListDoubleLinked<const CGUICompositeObject*> m_kModalDialogExceptions;
    // The object asked in a running bubbling chain; cleared when it dies.
    CGUIObject* m_pkDispatchObject;
    Zt_TListDoubleLinked<CGUIObject*> m_kFocusRequests;
    bool m_bHighlightingDisabled;
    CGUIObject* m_pkLastClickedObject;
    ObjectHandle_t m_eReleasedObjectID;
    bool m_bLeftButtonDown;
    bool m_bRightButtonDown;
    unsigned int m_uiLastMouseX;
    unsigned int m_uiLastMouseY;
    bool m_bMouseWasUsed;
    bool m_bEventHandlingDisabled;
    CGUIEvent* m_pkCurrentEvent;
    unsigned int m_uiScrollModifiers;
    int m_iDragStartX;
    int m_iDragStartY;
    int m_iDragThreshold;
    // The position of the event being dispatched, as integers and as floats.
    int m_iMouseX;
    int m_iMouseY;
    float m_fMouseX;
    float m_fMouseY;
    bool m_bMovedBeyondThreshold;
    unsigned int m_uiLastClickTime;
    unsigned int m_uiDoubleClickTime;
    unsigned int m_uiLastButtonDownTime;
    unsigned int m_uiLongClickTime;
    bool m_bLongClickDone;
    bool m_bButtonUpToPressed;
    bool m_bClickWithoutHitTest;
    bool m_bClickAfterDrag;
};
