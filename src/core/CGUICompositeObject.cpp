#include "core/CGUICompositeObject.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"

namespace
{
const char* const XMLTAG_CHILDREN = "Children";
const char* const XMLTAG_CHILDREN_END = "/Children";
const char* const XMLTAG_CHILDCOUNT = "ChildCount";

typedef Zt_TSafeIterator<CGUIObject*> ChildIterator_t;

ListNode<CGUIObject*>* FindNode(const Zt_TListDoubleLinked<CGUIObject*>& kList, const CGUIObject* pkObject)
{
    return kList.GetFind(const_cast<CGUIObject*>(pkObject)).GetNode();
}

// Calls kCall for every child of the list, also when children leave or die meanwhile.
template <class Call_t> void ForEachChild(Zt_TListDoubleLinked<CGUIObject*>& rkList, Call_t kCall)
{
    for (ChildIterator_t kIt = rkList.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode() != nullptr && *kIt != nullptr)
        {
            kCall(*kIt);
        }
    }
}

typedef void (CGUICompositeObject::*TreeFlagSetter_t)(const bool&, const bool&);
typedef void (CGUIObject::*FlagSetter_t)(const bool&);

// Gives every child the value; composite children pass it on to their own children too.
void SetOnChildren(Zt_TListDoubleLinked<CGUIObject*>& rkChildren, const bool& bValue,
                   TreeFlagSetter_t pfnComposite, FlagSetter_t pfnObject)
{
    ForEachChild(rkChildren,
                 [&](CGUIObject* pkChild)
                 {
                     if (pkChild->IsCompositeObject())
                     {
                         (static_cast<CGUICompositeObject*>(pkChild)->*pfnComposite)(bValue, bValue);
                     }
                     else
                     {
                         (pkChild->*pfnObject)(bValue);
                     }
                 });
}

CGUIObject* GetFocussed()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasEventHandler() ? rkRegistry.GetEventHandler().GetFocussedObject() : nullptr;
}
} // namespace

CGUICompositeObject::CGUICompositeObject() : CGUIObject()
{
    Init();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                         const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID)
{
    Init();
}

CGUICompositeObject::CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID)
{
    Init();
}

CGUICompositeObject::CGUICompositeObject(const CGUICompositeObject& kOther) : CGUIObject(kOther)
{
    CopyAttributes(kOther);
}

CGUICompositeObject& CGUICompositeObject::operator=(const CGUICompositeObject& kOther)
{
    if (this != &kOther)
    {
        RemoveAllChildren();
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUICompositeObject::~CGUICompositeObject()
{
    RemoveAllChildren();
}

void CGUICompositeObject::Init()
{
    m_bWrapFocus = false;
    SetFocussable(false, false);
    SetStreamName(Zt_String("GUICompositeObject"));
}

void CGUICompositeObject::CopyAttributes(const CGUICompositeObject& kOther)
{
    m_bWrapFocus = kOther.m_bWrapFocus;
}

// --- Tree -------------------------------------------------------------------------------

bool CGUICompositeObject::AddObject(CGUIObject* pkChild)
{
    if (pkChild == nullptr || pkChild == this)
    {
        return false;
    }
    bool bRefused = pkChild->m_pkParent == this;
    // Not only the own parent: any ancestor would make the tree a cycle.
    for (const CGUIObject* pkAncestor = m_pkParent; !bRefused && pkAncestor != nullptr;
         pkAncestor = pkAncestor->m_pkParent)
    {
        bRefused = pkAncestor == pkChild;
    }
    if (bRefused)
    {
        RefreshLayout(CGUILayouter::ALL);
        return false;
    }
    m_kChildren.AddAtEnd(pkChild);
    m_kDrawOrder.AddAtEnd(pkChild);
    pkChild->SetParentInternal(this);
    pkChild->RefreshLayout(CGUILayouter::ALL);
    RefreshLayout(CGUILayouter::ALL);
    return true;
}

void CGUICompositeObject::RemoveObject(CGUIObject* pkChild)
{
    ListNode<CGUIObject*>* pkNode = FindNode(m_kChildren, pkChild);
    if (pkNode == nullptr)
    {
        return;
    }
    m_kChildren.Remove(pkNode);
    m_kDrawOrder.Remove(FindNode(m_kDrawOrder, pkChild));
    pkChild->SetParentInternal(nullptr);
}

void CGUICompositeObject::RemoveAllChildren()
{
    // Each child's destructor unlinks it through RemoveObject.
    ForEachChild(m_kChildren, [](CGUIObject* pkChild) { delete pkChild; });
    m_kChildren.RemoveAll();
    m_kDrawOrder.RemoveAll();
}

bool CGUICompositeObject::InsertChildAt(unsigned int uiIndex, CGUIObject* pkChild)
{
    if (pkChild == nullptr || uiIndex > m_kChildren.GetQuantity())
    {
        return false;
    }
    AddObject(pkChild);
    if (pkChild->m_pkParent != this)
    {
        return false;
    }
    Zt_TListDoubleLinked<CGUIObject*>* apkLists[2] = {&m_kChildren, &m_kDrawOrder};
    for (Zt_TListDoubleLinked<CGUIObject*>* pkList : apkLists)
    {
        pkList->Remove(FindNode(*pkList, pkChild));
        if (uiIndex >= pkList->GetQuantity())
        {
            pkList->AddAtEnd(pkChild);
        }
        else
        {
            pkList->AddBefore(pkChild, pkList->GetAt(uiIndex));
        }
    }
    return true;
}

CGUIObject* CGUICompositeObject::GetChild(unsigned int uiIndex) const
{
    Zt_TIterator<CGUIObject*> kIt = m_kChildren.GetAt(uiIndex);
    return kIt.IsInsideList() ? *kIt : nullptr;
}

CGUIObject* CGUICompositeObject::GetChildInDrawOrder(unsigned int uiIndex) const
{
    Zt_TIterator<CGUIObject*> kIt = m_kDrawOrder.GetAt(uiIndex);
    return kIt.IsInsideList() ? *kIt : nullptr;
}

unsigned int CGUICompositeObject::GetIndexOfChild(const CGUIObject* pkChild) const
{
    unsigned int uiIndex = 0;
    for (Zt_TIterator<CGUIObject*> kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt, ++uiIndex)
    {
        if (*kIt == pkChild)
        {
            return uiIndex;
        }
    }
    return 0xFFFFFFFFu;
}

bool CGUICompositeObject::IsAncestorOf(const CGUIObject* pkObject) const
{
    for (const CGUIObject* pkCurrent = pkObject; pkCurrent != nullptr; pkCurrent = pkCurrent->m_pkParent)
    {
        if (pkCurrent == this)
        {
            return true;
        }
    }
    return false;
}

CGUIObject* CGUICompositeObject::GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible) const
{
    if (eID == 0)
    {
        return nullptr;
    }
    if (eID == m_eObjectID && (!bOnlyVisible || !m_bInvisible))
    {
        return const_cast<CGUICompositeObject*>(this);
    }
    for (Zt_TIterator<CGUIObject*> kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const CGUIObject* pkChild = *kIt;
        if (pkChild == nullptr || (bOnlyVisible && pkChild->IsInvisible()))
        {
            continue;
        }
        CGUIObject* pkFound = pkChild->CGUIObject::GetObjectByID(eID, bOnlyVisible);
        if (pkFound != nullptr)
        {
            return pkFound;
        }
    }
    return nullptr;
}

CGUIObject* CGUICompositeObject::GetAndCheckObjectByID(ObjectHandle_t eID, const Zt_String& kName) const
{
    CGUIObject* pkObject = GetObjectByID(eID, false);
    if (pkObject == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGUICompositeObject::GetAndCheckObjectByID: The pointer of the object with ID ") +
                Zt_String(static_cast<int>(eID)) + " (" + kName + ") is NULL.\n");
        throw CGUIException();
    }
    return pkObject;
}

// --- Draw order -------------------------------------------------------------------------

bool CGUICompositeObject::MoveInDrawOrder(CGUIObject* pkChild, bool bToEnd)
{
    if (pkChild == nullptr || m_kDrawOrder.GetQuantity() == 0)
    {
        return false;
    }
    ListNode<CGUIObject*>* pkNode = FindNode(m_kDrawOrder, pkChild);
    if (pkNode == nullptr || pkNode == (bToEnd ? m_kDrawOrder.GetEnd() : m_kDrawOrder.GetBegin()).GetNode())
    {
        return false;
    }
    m_kDrawOrder.Remove(pkNode);
    if (bToEnd)
    {
        m_kDrawOrder.AddAtEnd(pkChild);
    }
    else
    {
        m_kDrawOrder.Add(pkChild);
    }
    pkChild->InvalidateArea();
    return true;
}

void CGUICompositeObject::DrawOnTop(CGUIObject* pkChild)
{
    MoveInDrawOrder(pkChild, true);
}

bool CGUICompositeObject::BringToFront(CGUIObject* pkChild)
{
    return MoveInDrawOrder(pkChild, true);
}

bool CGUICompositeObject::SendToBack(CGUIObject* pkChild)
{
    return MoveInDrawOrder(pkChild, false);
}

bool CGUICompositeObject::RaiseOneLevel(CGUIObject* pkChild)
{
    ListNode<CGUIObject*>* pkNode = pkChild != nullptr ? FindNode(m_kDrawOrder, pkChild) : nullptr;
    if (pkNode == nullptr || pkNode->m_pNext == nullptr)
    {
        return false;
    }
    Zt_TIterator<CGUIObject*> kNext(pkNode->m_pNext);
    m_kDrawOrder.Remove(pkNode);
    m_kDrawOrder.AddAfter(pkChild, kNext);
    return true;
}

bool CGUICompositeObject::LowerOneLevel(CGUIObject* pkChild)
{
    ListNode<CGUIObject*>* pkNode = pkChild != nullptr ? FindNode(m_kDrawOrder, pkChild) : nullptr;
    if (pkNode == nullptr || pkNode->m_pPrev == nullptr)
    {
        return false;
    }
    Zt_TIterator<CGUIObject*> kPrevious(pkNode->m_pPrev);
    m_kDrawOrder.Remove(pkNode);
    m_kDrawOrder.AddBefore(pkChild, kPrevious);
    return true;
}

void CGUICompositeObject::DrawOnTopOf(CGUIObject* pkChild, CGUIObject* pkOther)
{
    if (pkChild == nullptr || pkChild->m_pkParent != this || pkOther == nullptr || pkOther == pkChild ||
        (pkOther != this && pkOther->m_pkParent != this))
    {
        return;
    }
    m_kDrawOrder.Remove(FindNode(m_kDrawOrder, pkChild));
    if (pkOther == this)
    {
        m_kDrawOrder.Add(pkChild);
        return;
    }
    ListNode<CGUIObject*>* pkOtherNode = FindNode(m_kDrawOrder, pkOther);
    if (pkOtherNode == nullptr)
    {
        m_kDrawOrder.AddAtEnd(pkChild);
    }
    else
    {
        m_kDrawOrder.AddAfter(pkChild, Zt_TIterator<CGUIObject*>(pkOtherNode));
    }
}

// --- State of the subtree ---------------------------------------------------------------

void CGUICompositeObject::SetGrayedOut(const bool& bGrayedOut)
{
    CGUIObject::SetGrayedOut(bGrayedOut);
}

void CGUICompositeObject::SetInvisible(const bool& bInvisible)
{
    CGUIObject::SetInvisible(bInvisible);
}

void CGUICompositeObject::SetDisabled(const bool& bDisabled)
{
    CGUIObject::SetDisabled(bDisabled);
}

void CGUICompositeObject::SetFocussable(const bool& bFocussable)
{
    CGUIObject::SetFocussable(bFocussable);
}

void CGUICompositeObject::SetDisabled(const bool& bOwn, const bool& bChildren)
{
    SetOnChildren(m_kChildren, bChildren, &CGUICompositeObject::SetDisabled, &CGUIObject::SetDisabled);
    CGUIObject::SetDisabled(bOwn);
}

void CGUICompositeObject::SetInvisible(const bool& bOwn, const bool& bChildren)
{
    SetOnChildren(m_kChildren, bChildren, &CGUICompositeObject::SetInvisible, &CGUIObject::SetInvisible);
    CGUIObject::SetInvisible(bOwn);
}

void CGUICompositeObject::SetGrayedOut(const bool& bOwn, const bool& bChildren)
{
    SetOnChildren(m_kChildren, bChildren, &CGUICompositeObject::SetGrayedOut, &CGUIObject::SetGrayedOut);
    CGUIObject::SetGrayedOut(bOwn);
}

void CGUICompositeObject::SetFocussable(const bool& bOwn, const bool& bChildren)
{
    SetOnChildren(m_kChildren, bChildren, &CGUICompositeObject::SetFocussable, &CGUIObject::SetFocussable);
    CGUIObject::SetFocussable(bOwn);
}

void CGUICompositeObject::SetClickThrough(const bool& bClickThrough)
{
    m_bClickThrough = bClickThrough;
}

void CGUICompositeObject::SetClickThrough(const bool& bOwn, const bool& bChildren)
{
    ForEachChild(m_kChildren,
                 [&bChildren](CGUIObject* pkChild)
                 {
                     if (pkChild->IsCompositeObject())
                     {
                         static_cast<CGUICompositeObject*>(pkChild)->SetClickThrough(bChildren, bChildren);
                     }
                     else
                     {
                         pkChild->m_bClickThrough = bChildren;
                     }
                 });
    m_bClickThrough = bOwn;
}

// --- Layout -----------------------------------------------------------------------------

void CGUICompositeObject::SetWidth(const float& fWidth)
{
    if (fWidth == m_fWidth)
    {
        return;
    }
    CGUIObject::SetWidth(fWidth);
    RefreshLayout(CGUILayouter::WIDTH);
}

void CGUICompositeObject::SetHeight(const float& fHeight)
{
    if (fHeight == m_fHeight)
    {
        return;
    }
    CGUIObject::SetHeight(fHeight);
    RefreshLayout(CGUILayouter::HEIGHT);
}

void CGUICompositeObject::RefreshLayout(CGUILayouter::eMovedEdges_t eEdges) const
{
    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
    {
        m_pkLayouter->DoLayout(eEdges);
    }
    ForEachChild(const_cast<CGUICompositeObject*>(this)->m_kChildren,
                 [eEdges](CGUIObject* pkChild)
                 {
                     if (pkChild->m_pkLayouter != nullptr)
                     {
                         pkChild->m_pkLayouter->DoLayout(eEdges);
                     }
                 });
}

void CGUICompositeObject::InvalidateChildren()
{
    ForEachChild(m_kChildren, [](CGUIObject* pkChild) { pkChild->InvalidateArea(); });
}

void CGUICompositeObject::UpdateInvalidation()
{
    CGUIObject::UpdateInvalidation();
    ForEachChild(m_kChildren, [](CGUIObject* pkChild) { pkChild->UpdateInvalidationOfSubtree(); });
}

void CGUICompositeObject::Flip(const bool& bHorizontally)
{
    if (m_pkParent != nullptr)
    {
        if (bHorizontally)
        {
            SetRelXPos(m_pkParent->GetWidth() - (m_fWidth + m_fXPos));
        }
        else
        {
            SetRelYPos(m_pkParent->GetHeight() - (m_fHeight + m_fYPos));
        }
        InvalidateArea();
    }
    ForEachChild(m_kChildren,
                 [this, &bHorizontally](CGUIObject* pkChild)
                 {
                     if (pkChild->IsCompositeObject())
                     {
                         static_cast<CGUICompositeObject*>(pkChild)->Flip(bHorizontally);
                         return;
                     }
                     if (bHorizontally)
                     {
                         pkChild->SetRelXPos(m_fWidth - (pkChild->GetWidth() + pkChild->GetRelXPos()));
                     }
                     else
                     {
                         pkChild->SetRelYPos(m_fHeight - (pkChild->GetHeight() + pkChild->GetRelYPos()));
                     }
                     pkChild->InvalidateArea();
                 });
}

void CGUICompositeObject::Rotate(const unsigned int& uiDegrees, const bool& bKeepPosition)
{
    if (uiDegrees == 180)
    {
        Flip(false);
        Flip(true);
        return;
    }
    if (uiDegrees != 90 && uiDegrees != 270)
    {
        return;
    }
    const float fX = m_fXPos;
    const float fY = m_fYPos;
    const float fWidth = m_fWidth;
    const float fHeight = m_fHeight;
    SetWidth(fHeight);
    SetHeight(fWidth);
    if (m_pkParent != nullptr && !bKeepPosition)
    {
        if (uiDegrees == 90)
        {
            SetRelXPos(m_pkParent->GetWidth() - (fY + fHeight));
            SetRelYPos(fX);
        }
        else
        {
            SetRelXPos(fY);
            SetRelYPos(m_pkParent->GetHeight() - (fX + fWidth));
        }
    }
    InvalidateArea();
    ForEachChild(m_kChildren,
                 [this, &uiDegrees](CGUIObject* pkChild)
                 {
                     if (pkChild->IsCompositeObject())
                     {
                         static_cast<CGUICompositeObject*>(pkChild)->Rotate(uiDegrees, false);
                     }
                     else
                     {
                         RotateChild(pkChild, uiDegrees);
                     }
                 });
}

void CGUICompositeObject::RotateChild(CGUIObject* pkChild, const unsigned int& uiDegrees)
{
    const float fX = pkChild->GetRelXPos();
    const float fY = pkChild->GetRelYPos();
    const float fWidth = pkChild->GetWidth();
    const float fHeight = pkChild->GetHeight();
    pkChild->SetWidth(fHeight);
    pkChild->SetHeight(fWidth);
    if (uiDegrees == 90)
    {
        pkChild->SetRelXPos(m_fWidth - (fY + fHeight));
        pkChild->SetRelYPos(fX);
    }
    else
    {
        pkChild->SetRelXPos(fY);
        pkChild->SetRelYPos(m_fHeight - (fX + fWidth));
    }
    pkChild->InvalidateArea();
}

// --- Drawing and hit test ---------------------------------------------------------------

void CGUICompositeObject::HandleDraw(const CGUIRect& kRect)
{
    CGUIRect kClip;
    unsigned char ucSavedAlpha = 255;
    if (!BeginDraw(kRect, kClip, ucSavedAlpha))
    {
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_bSnapshotDrawing)
    {
        // The children are in the snapshot.
        DoDrawSnapshot();
    }
    else
    {
        DoDraw();
        ForEachChild(m_kDrawOrder,
                     [&kClip, &rkGfx](CGUIObject* pkChild)
                     {
                         // Every HandleDraw starts with this test; most rows of a long
                         // scrolled list fail it.
                         CGUIRect kChildClip;
                         if (pkChild->IsDrawnIn(kClip, rkGfx.GetInvalidatedRect(), kChildClip))
                         {
                             pkChild->HandleDraw(kClip);
                         }
                     });
        rkGfx.SetCliprect(kClip);
        DoPostDraw();
    }
    rkGfx.SetDrawingAlpha(ucSavedAlpha);
}

CGUIObject* CGUICompositeObject::FindObject(const float& fX, const float& fY)
{
    const CGUIRect kRect = GetCurrentScreenRect();
    if (!kRect.m_bValid || !(kRect.m_fX1 <= fX && fX < kRect.m_fX2 && kRect.m_fY1 <= fY && fY < kRect.m_fY2))
    {
        return nullptr;
    }
    for (Zt_TIterator<CGUIObject*> kIt = m_kDrawOrder.GetEnd(); kIt.IsInsideList(); --kIt)
    {
        CGUIObject* pkChild = *kIt;
        if (pkChild == nullptr || pkChild->IsInvisible())
        {
            continue;
        }
        CGUIObject* pkFound = pkChild->FindObject(fX, fY);
        if (pkFound != nullptr)
        {
            return pkFound;
        }
    }
    return (m_bInvisible || m_bClickThrough) ? nullptr : this;
}

// --- Focus ------------------------------------------------------------------------------

bool CGUICompositeObject::FocusAny()
{
    if (RequestFocus())
    {
        return true;
    }
    bool bTaken = false;
    for (ChildIterator_t kIt = m_kChildren.GetBeginSafe(); !bTaken && kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode() != nullptr && *kIt != nullptr)
        {
            bTaken = (*kIt)->FocusAny();
        }
    }
    return bTaken;
}

bool CGUICompositeObject::TryAndPassOn(bool bForward)
{
    if (this != GetFocussed())
    {
        const TryFocus_t eResult = TryFocus();
        if (eResult != TRY_REFUSED)
        {
            return eResult == TRY_TAKEN;
        }
    }
    return PassFocusToParent(bForward);
}

bool CGUICompositeObject::FocusWrapStep(bool bForward)
{
    if (this != GetFocussed())
    {
        const TryFocus_t eResult = TryFocus();
        if (eResult != TRY_REFUSED)
        {
            return eResult == TRY_TAKEN;
        }
    }
    // Starts again at the first (or last) child.
    return bForward ? FocusNextDown() : FocusPreviousDown();
}

bool CGUICompositeObject::FocusStepComposite(CGUIObject* pkRequester, const bool& bDescend, bool bForward)
{
    CGUIObject* pkFocussed = GetFocussed();
    if (pkRequester == nullptr)
    {
        ms_pkFirstRequestedObj = nullptr;
        if (pkFocussed == nullptr)
        {
            return CGUI::ms_pkInstance != nullptr ? CGUI::ms_pkInstance->FocusAny() : false;
        }
        if (pkFocussed != this)
        {
            return false;
        }
        ms_pkFocusTerminatingObj = FindFocusTerminatingObject();
        if (m_kChildren.GetQuantity() != 0)
        {
            return bForward ? FocusNextDown() : FocusPreviousDown();
        }
        if (m_pkParent == nullptr)
        {
            if (!IsFocussable())
            {
                CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
            }
            return false;
        }
        if (m_bFocusBoundary || m_bWrapFocus)
        {
            return false;
        }
        return PassFocusToParent(bForward);
    }

    const bool bTerminating = this == ms_pkFocusTerminatingObj;
    if (m_kChildren.GetQuantity() == 0)
    {
        if (bTerminating && (m_bFocusBoundary || m_bWrapFocus))
        {
            return pkFocussed != this && TryFocus() == TRY_TAKEN;
        }
        if (m_pkParent == nullptr)
        {
            return false;
        }
        return TryAndPassOn(bForward);
    }

    ListNode<CGUIObject*>* pkNode = FindNode(m_kChildren, pkRequester);
    if (pkNode == nullptr)
    {
        return false;
    }
    if (!bDescend)
    {
        return bForward ? pkRequester->FocusNextDown() : pkRequester->FocusPreviousDown();
    }
    ListNode<CGUIObject*>* pkNeighbour = bForward ? pkNode->m_pNext : pkNode->m_pPrev;
    if (pkNeighbour != nullptr)
    {
        // Descends into the neighbouring child.
        return bForward ? FocusNext(pkNeighbour->m_Value, false) : FocusPrevious(pkNeighbour->m_Value, false);
    }
    if (bTerminating)
    {
        if (m_bWrapFocus || m_pkParent == nullptr)
        {
            return FocusWrapStep(bForward);
        }
        if (m_bFocusBoundary)
        {
            return pkFocussed != this && TryFocus() == TRY_TAKEN;
        }
    }
    if (m_pkParent == nullptr)
    {
        return FocusWrapStep(bForward);
    }
    return TryAndPassOn(bForward);
}

bool CGUICompositeObject::FocusStepDownComposite(bool bForward)
{
    if (m_kChildren.GetQuantity() == 0)
    {
        return bForward ? CGUIObject::FocusNextDown() : CGUIObject::FocusPreviousDown();
    }
    // The composite itself is not tried on the way down.
    CGUIObject* pkChild = bForward ? *m_kChildren.GetBegin() : *m_kChildren.GetEnd();
    return bForward ? pkChild->FocusNextDown() : pkChild->FocusPreviousDown();
}

bool CGUICompositeObject::FocusNext(CGUIObject* pkRequester, const bool& bDescend)
{
    return FocusStepComposite(pkRequester, bDescend, true);
}

bool CGUICompositeObject::FocusPrevious(CGUIObject* pkRequester, const bool& bDescend)
{
    return FocusStepComposite(pkRequester, bDescend, false);
}

bool CGUICompositeObject::FocusNextDown()
{
    return FocusStepDownComposite(true);
}

bool CGUICompositeObject::FocusPreviousDown()
{
    return FocusStepDownComposite(false);
}

bool CGUICompositeObject::FourWayNext(FourWayFocus_t eDirection)
{
    if (CGUIObject::FourWayNext(eDirection))
    {
        return true;
    }
    bool bStop = false;
    for (ChildIterator_t kIt = m_kChildren.GetBeginSafe(); !bStop && kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode() != nullptr && *kIt != nullptr)
        {
            bStop = (*kIt)->FourWayNext(eDirection);
        }
    }
    return bStop;
}

// --- Streaming --------------------------------------------------------------------------

void CGUICompositeObject::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_CHILDREN);
    rkWriter.WriteInt(static_cast<int>(m_kChildren.GetQuantity()), XMLTAG_CHILDCOUNT);
    ForEachChild(m_kChildren, [](CGUIObject* pkChild) { pkChild->WriteToStream(true); });
    rkWriter.WriteCommentTag(XMLTAG_CHILDREN_END);
    WriteStreamingFooter(bWriteClassID);
}

void CGUICompositeObject::ReadFromStream()
{
    RemoveAllChildren();
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_CHILDREN);
    int iCount = rkReader.ReadInt(XMLTAG_CHILDCOUNT);
    if (iCount < 0)
    {
        iCount = 0;
    }

    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (int i = 0; i < iCount; ++i)
    {
        CGUIObject* pkChild = nullptr;
        try
        {
            pkChild = rkFactoryManager.LoadDialogFromStream();
            if (pkChild == nullptr)
            {
                continue;
            }
            AddObject(pkChild);
            pkChild->NotifyOfCreation();
        }
        catch (CGUIStreamingControlException& rkException)
        {
            // The partly built child is adopted; the enclosing loader gets this
            // composite in its place.
            AddObject(rkException.GetObject());
            rkException.SetObject(this);
            throw;
        }
        catch (...)
        {
            // Other failures skip the child, but a reader that has run out of data
            // would fail the same way for every remaining count.
            const Zt_File* pkFile = rkReader.GetStreamingFile();
            if (pkFile == nullptr || pkFile->GetLastError() != 0)
            {
                throw CGUIStreamingException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), Zt_String());
            }
            continue;
        }
        if (pkChild->GetLayouter() != nullptr)
        {
            pkChild->GetLayouter()->InitLayouter(CGUILayouter::ALL);
        }
    }

    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
    {
        RefreshLayout(CGUILayouter::ALL);
    }
    rkReader.DeleteCommentTag(XMLTAG_CHILDREN_END);
    NotifyOfCreation();
}
