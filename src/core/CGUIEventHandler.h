#pragma once

#include "zt/Zt_TListDoubleLinked.h"

class CGUIObject;
class CGUICompositeObject;

// Turns input events into calls of the behaviour interface on the object tree and
// keeps track of the focussed, highlighted, pressed and dragged objects. It owns
// the nodes of its lists, never the objects.
class CGUIEventHandler
{
public:
    CGUIEventHandler();
    virtual ~CGUIEventHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    // Called by every dying object: forgets every reference to it.
    void NotifyOfDestruction(CGUIObject* pkObject);

    // Focus changes requested while one is being notified run after it, in order.
    void SetFocussedObject(CGUIObject* pkObject);
    // Only the loss is notified.
    void FocusLost() { SetFocussedObject(nullptr); }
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
};
