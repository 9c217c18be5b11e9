#include "core/CGUIEventHandler.h"

#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIComponentManager.h"
#include "core/CSafeGUIObjectPtr.h"

CGUIEventHandler::CGUIEventHandler()
    : m_pkFocussedObject(nullptr), m_pkFormerlyFocussedObject(nullptr), m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr), m_pkLastPressedObject(nullptr), m_pkDraggedObject(nullptr),
      m_pkObjectUnderMouse(nullptr), m_pkFormerlyUnderMouse(nullptr), m_pkDispatchObject(nullptr),
      m_bHighlightingDisabled(false), m_pkLastClickedObject(nullptr)
{
}

CGUIEventHandler::~CGUIEventHandler() {}

void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasEventHandler())
    {
        rkRegistry.SetEventHandler(new CGUIEventHandler());
    }
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

void CGUIEventHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    if (pkObject == m_pkHighlightedObject)
    {
        SetHighlightedObject(nullptr);
    }
    if (pkObject == m_pkFocussedObject)
    {
        m_pkFocussedObject = nullptr;
    }
    if (pkObject == m_pkFormerlyUnderMouse)
    {
        m_pkFormerlyUnderMouse = nullptr;
    }
    if (pkObject == m_pkPressedObject)
    {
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
            ReleaseModalDialog(*kIt);
            break;
        }
    }
    for (Zt_TIterator<const CGUICompositeObject*> kIt = m_kModalDialogExceptions.GetBegin();
         kIt.IsInsideList(); ++kIt)
    {
        if (static_cast<const CGUIObject*>(*kIt) == pkObject)
        {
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
        ListNode<CGUIObject*>* pkNode = m_kFocusRequests.GetBegin().GetNode()->m_pNext;
        while (pkNode != nullptr)
        {
            ListNode<CGUIObject*>* pkNext = pkNode->m_pNext;
            if (pkNode->m_Value == pkObject)
            {
                m_kFocusRequests.Remove(pkNode);
            }
            pkNode = pkNext;
        }
    }
}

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
        ProcessFocusRequest(*m_kFocusRequests.GetBegin());
        m_kFocusRequests.Remove(m_kFocusRequests.GetBegin().GetNode());
    }
}

void CGUIEventHandler::ProcessFocusRequest(CGUIObject* pkObject)
{
    CGUIObject* pkOld = m_pkFocussedObject;
    m_pkFormerlyFocussedObject = pkOld;
    m_pkFocussedObject = pkObject;
    if (pkOld != nullptr)
    {
        pkOld->InvalidateArea();
        // Each notified object may die; the walk then ends with it.
        for (CSafeGUIObjectPtr kCurrent(pkOld); kCurrent.Get() != nullptr;)
        {
            if (kCurrent->GetBehaviour() != nullptr)
            {
                kCurrent->GetBehaviour()->LoseFocus();
            }
            if (kCurrent.Get() == nullptr)
            {
                break;
            }
            kCurrent->LoseFocus();
            if (kCurrent.Get() == nullptr)
            {
                break;
            }
            kCurrent = kCurrent->GetParent();
        }
    }
    if (m_pkFocussedObject != nullptr)
    {
        m_pkFocussedObject->InvalidateArea();
        for (CSafeGUIObjectPtr kCurrent(m_pkFocussedObject); kCurrent.Get() != nullptr;)
        {
            if (kCurrent->GetBehaviour() != nullptr)
            {
                kCurrent->GetBehaviour()->GetFocus();
            }
            if (kCurrent.Get() == nullptr)
            {
                break;
            }
            kCurrent->GetFocus();
            if (kCurrent.Get() == nullptr)
            {
                break;
            }
            kCurrent = kCurrent->GetParent();
        }
    }
}

void CGUIEventHandler::SetPressedObject(CGUIObject* pkObject, bool bClearLastPressed)
{
    if (pkObject == m_pkPressedObject)
    {
        return;
    }
    if (m_pkPressedObject != nullptr)
    {
        m_pkPressedObject->InvalidateArea();
    }
    if (pkObject != nullptr)
    {
        pkObject->InvalidateArea();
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

void CGUIEventHandler::SetDraggedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkDraggedObject)
    {
        return;
    }
    if (m_pkDraggedObject != nullptr)
    {
        m_pkDraggedObject->InvalidateArea();
    }
    CGUIObject* pkDragable = pkObject;
    while (pkDragable != nullptr && !pkDragable->IsDragable())
    {
        pkDragable = pkDragable->GetParent();
    }
    if (pkDragable != nullptr && IsWithinModalDialogIfAny(pkDragable))
    {
        m_pkDraggedObject = pkDragable;
        pkDragable->InvalidateArea();
    }
    else
    {
        m_pkDraggedObject = nullptr;
    }
}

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
        m_pkHighlightedObject->InvalidateArea();
    }
    if (pkObject != nullptr && pkObject->IsHighlightable() && IsWithinModalDialogIfAny(pkObject))
    {
        m_pkHighlightedObject = pkObject;
        pkObject->InvalidateArea();
    }
    else
    {
        m_pkHighlightedObject = nullptr;
    }
}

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
    m_kModalDialogs.Remove(pkDialog);
    m_kModalDialogs.AddAtEnd(pkDialog);
    ApplyModalDialog(pkDialog);
}

void CGUIEventHandler::ApplyModalDialog(CGUICompositeObject* pkDialog)
{
    if (m_pkPressedObject != nullptr && !IsInside(m_pkPressedObject, pkDialog))
    {
        SetPressedObject(nullptr, true);
    }
    if (m_pkFocussedObject != nullptr && !IsInside(m_pkFocussedObject, pkDialog))
    {
        if (!pkDialog->FocusAny())
        {
            FocusLost();
        }
    }
}

void CGUIEventHandler::ReleaseModalDialog(CGUICompositeObject* pkDialog)
{
    if (!m_kModalDialogs.Remove(pkDialog))
    {
        return;
    }
    CGUICompositeObject* pkCurrent = GetCurrentModalDialog();
    if (pkCurrent != nullptr)
    {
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
