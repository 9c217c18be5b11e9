/*
 * Implements a GUI object that owns other GUI objects and carries drawing, hit tests, layout,
 * focus steps, state flags and streaming down to them. The children stand in two lists: child
 * order, which focus, indexing and streaming follow, and draw order, which runs from the
 * bottommost child to the topmost. A change to either list must also update or drop the lazily
 * built child index, visible extent and draw index, and raise the draw order version by which a
 * running draw notices it. Invalidation visits the marked children, while drawing paints the
 * object itself, then its children, then the post-draw part. Loading reads the parts in the order
 * in which writing put them out and attaches each child through AddObject, so a refusal there also
 * holds for streamed children.
 */
#include "core/CGUICompositeObject.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

using GUIServices::LogError;

namespace
{
const char* const XMLTAG_CHILDREN = "Children";
const char* const XMLTAG_CHILDREN_END = "/Children";
const char* const XMLTAG_CHILDCOUNT = "ChildCount";

typedef Zt_TSafeIterator<CGUIObject*> ChildIterator_t;

// Searches by pointer value, so the object itself is not read and may even be gone already. The
// result is null when the list does not hold it, and callers test for that. The const_cast is
// needed because the list stores non-const pointers.
ListNode<CGUIObject*>* FindNode(const Zt_TListDoubleLinked<CGUIObject*>& kList, const CGUIObject* pkObject)
{
    return kList.GetFind(const_cast<CGUIObject*>(pkObject)).GetNode();
}

// Calls kCall for every child of the list, also when children leave or die meanwhile.
template <class Call_t> void ForEachChild(Zt_TListDoubleLinked<CGUIObject*>& rkList, Call_t kCall)
{
    for (ChildIterator_t kIt = rkList.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        // The node is tested before the iterator is dereferenced: a child removed by an earlier
        // call can leave the iterator without one.
        if (kIt.GetNode() != nullptr && *kIt != nullptr)
        {
            kCall(*kIt);
        }
    }
}

// The two signatures also pick the overload: each setter exists with one and with two parameters,
// and passing its address as this type selects the two-parameter form.
typedef void (CGUICompositeObject::*TreeFlagSetter_t)(const bool&, const bool&);
typedef void (CGUIObject::*FlagSetter_t)(const bool&);

// Gives every child the value; composite children pass it on to their own children too.
void SetOnChildren(Zt_TListDoubleLinked<CGUIObject*>& rkChildren, const bool& bValue,
                   TreeFlagSetter_t pfnComposite, FlagSetter_t pfnObject)
{
    // A composite child gets the value twice, for itself and for its own children, which is what
    // carries it down to the leaves.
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

// Below this many children walking them all costs less than keeping the draw index.
const unsigned int uiMinIndexedChildren = 32;

CGUIObject* GetFocussed()
{
    // The handler is only asked for once the manager says it has one; without it nothing counts as
    // focussed and the result is null.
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

// Children are not copied. The two lists start empty, and apart from what the base copies only the
// wrap flag is taken over.
CGUICompositeObject::CGUICompositeObject(const CGUICompositeObject& kOther) : CGUIObject(kOther)
{
    CopyAttributes(kOther);
}

CGUICompositeObject& CGUICompositeObject::operator=(const CGUICompositeObject& kOther)
{
    // Without this test a self-assignment would delete the object's own children. Otherwise the
    // old children are deleted first, and this class takes over none of the source's.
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
    // A plain composite starts without focus wrapping and cannot take the focus itself. The
    // two-parameter call finds no children yet, so it amounts to setting the object's own flag.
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
    // The refusals come before any list is touched. A null child leaves without a layout refresh,
    // while a child that is already here or is an ancestor still causes one below.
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
    // Numbers rise in child order, and UpdateMarkedChildren sorts by them. Gaps left by removed
    // children do no harm, since only the comparison counts.
    pkChild->m_ullChildOrder = ++m_ullNextChildOrder;
    // The new child stands at the end of the list, so appending it keeps a built index correct and
    // spares a rebuild.
    if (m_bChildIndexValid)
    {
        m_kChildIndex.push_back(pkChild);
    }
    // Adding can only push the extent outwards, so a valid one is widened in place. With a right
    // edge of 100, a visible child at x 90 with width 30 makes it 120. Removal cannot be handled
    // this way and drops the cache instead.
    if (m_bExtentValid && !pkChild->m_bInvisible)
    {
        m_fExtentRight = std::max(m_fExtentRight, pkChild->m_fXPos + pkChild->m_fWidth);
        m_fExtentBottom = std::max(m_fExtentBottom, pkChild->m_fYPos + pkChild->m_fHeight);
    }
    // The draw index is not extended because the new child may break its sorting. The version
    // tells a draw loop that is running now that the list has changed.
    m_kDrawIndex.m_bValid = false;
    ++m_uiDrawOrderVersion;
    // RefreshLayout skips its walk over the children while this count is 0, so it must match the
    // listed children that have a layouter. Code that gives a listed child a layouter, or takes it
    // away, has to adjust the count.
    if (pkChild->m_pkLayouter != nullptr)
    {
        ++m_iChildLayouters;
    }
    // The child is already in both lists when it learns of its parent, so code called back from
    // here finds it in place. Layout follows last because it needs the parent link.
    pkChild->SetParentInternal(this);
    pkChild->RefreshLayout(CGUILayouter::ALL);
    RefreshLayout(CGUILayouter::ALL);
    return true;
}

void CGUICompositeObject::RemoveObject(CGUIObject* pkChild)
{
    // The unlinking below can call back into this method for the same child. That inner call must
    // end here, as the outer one is already doing the work.
    if (pkChild == m_pkChildLeaving)
    {
        return;
    }
    ListNode<CGUIObject*>* pkNode = FindNode(m_kChildren, pkChild);
    if (pkNode == nullptr)
    {
        return;
    }
    // The child leaves both lists before its parent link is cleared, so a callback during the
    // unlinking no longer meets it among the children.
    m_kChildren.Remove(pkNode);
    m_kDrawOrder.Remove(FindNode(m_kDrawOrder, pkChild));
    if (pkChild->m_pkLayouter != nullptr)
    {
        --m_iChildLayouters;
    }
    // Before the unlinking too: an override called back from it finds the children as they are.
    ForgetChild(pkChild);
    // The previous value is kept because removals can nest: if unlinking one child removes
    // another, the outer child must still be recognised afterwards.
    const CGUIObject* pkOuter = m_pkChildLeaving;
    m_pkChildLeaving = pkChild;
    pkChild->SetParentInternal(nullptr);
    m_pkChildLeaving = pkOuter;
    // The unlinking invalidates the child's area while it still names this parent, which lists
    // it here again for the next pass; the caller may delete it at once.
    ForgetChild(pkChild);
}

void CGUICompositeObject::ForgetChild(const CGUIObject* pkChild)
{
    if (!m_kChildrenToUpdate.empty())
    {
        // Takes out every entry of the child, as the list can name it more than once.
        // UpdateMarkedChildren reads the objects it finds there, so a pointer left behind would be
        // followed after the child is deleted.
        m_kChildrenToUpdate.erase(
            std::remove(m_kChildrenToUpdate.begin(), m_kChildrenToUpdate.end(), pkChild),
            m_kChildrenToUpdate.end());
    }
    ChildOrderChanged();
}

// To be called after a child leaves or the child order is rearranged. The index is rebuilt by
// GetChild and the extent by GetVisibleChildrenExtent when they are next needed.
void CGUICompositeObject::ChildOrderChanged()
{
    m_bChildIndexValid = false;
    m_kChildIndex.clear();
    m_bExtentValid = false;
    DrawOrderChanged();
}

// Call this after each change to the draw list. Dropping the index alone is not enough: a draw
// loop already running compares the version to learn that its copied order is outdated.
void CGUICompositeObject::DrawOrderChanged()
{
    m_kDrawIndex.m_bValid = false;
    ++m_uiDrawOrderVersion;
}

// The extent is computed from the set positions and sizes, the draw index from the current ones,
// so the index is dropped only when the current values changed. The version stays, because the
// order of the list is the same.
void CGUICompositeObject::ChildGeometryChanged(bool bCurrent)
{
    m_bExtentValid = false;
    if (bCurrent)
    {
        m_kDrawIndex.m_bValid = false;
    }
}

// Gives the furthest right and bottom edges of the visible children, in this object's coordinates.
// Children at x 10 with width 50 and at x 40 with width 5 give max(60, 45) = 60. With no visible
// child both results are minus infinity, which callers must be ready for. The values are cached
// until a change of children or geometry drops them.
void CGUICompositeObject::GetVisibleChildrenExtent(float& rfRight, float& rfBottom) const
{
    if (!m_bExtentValid)
    {
        m_fExtentRight = -std::numeric_limits<float>::infinity();
        m_fExtentBottom = -std::numeric_limits<float>::infinity();
        for (Zt_TIterator<CGUIObject*> kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            const CGUIObject* pkChild = *kIt;
            if (pkChild != nullptr && !pkChild->m_bInvisible)
            {
                m_fExtentRight = std::max(m_fExtentRight, pkChild->m_fXPos + pkChild->m_fWidth);
                m_fExtentBottom = std::max(m_fExtentBottom, pkChild->m_fYPos + pkChild->m_fHeight);
            }
        }
        m_bExtentValid = true;
    }
    rfRight = m_fExtentRight;
    rfBottom = m_fExtentBottom;
}

void CGUICompositeObject::RemoveAllChildren()
{
    // Each child's destructor unlinks it through RemoveObject; none of them is to be
    // visited any more, and an empty list spares each a search.
    m_kChildrenToUpdate.clear();
    ForEachChild(m_kChildren, [](CGUIObject* pkChild) { delete pkChild; });
    m_kChildren.RemoveAll();
    m_kDrawOrder.RemoveAll();
    // Cleared a second time because unlinking a child invalidates its area, which can enter it in
    // this list again, and by now those objects are deleted.
    m_kChildrenToUpdate.clear();
    m_iChildLayouters = 0;
    ChildOrderChanged();
}

// Puts a child at a place in both lists, or moves one that is already here. Inserting X at 1 into
// A, B, C first appends it, then takes it out and sets it before B, giving A, X, B, C. An index
// equal to the number of children means the end; a larger one is refused before anything changes.
bool CGUICompositeObject::InsertChildAt(unsigned int uiIndex, CGUIObject* pkChild)
{
    if (pkChild == nullptr || uiIndex > m_kChildren.GetQuantity())
    {
        return false;
    }
    AddObject(pkChild);
    // The parent link decides, not the result of AddObject, which is also false for a child that
    // is already here. Such a child goes on to be moved; one that was really refused ends here.
    if (pkChild->m_pkParent != this)
    {
        return false;
    }
    Zt_TListDoubleLinked<CGUIObject*>* apkLists[2] = {&m_kChildren, &m_kDrawOrder};
    for (Zt_TListDoubleLinked<CGUIObject*>* pkList : apkLists)
    {
        pkList->Remove(FindNode(*pkList, pkChild));
        // Measured after the removal, so a child already listed is not counted. Moving one of
        // three children to index 3 finds two left and appends it.
        if (uiIndex >= pkList->GetQuantity())
        {
            pkList->AddAtEnd(pkChild);
        }
        else
        {
            pkList->AddBefore(pkChild, pkList->GetAt(uiIndex));
        }
    }
    // An insertion in the middle breaks the rising numbers, so all children are numbered afresh
    // from 1. Otherwise marked children would be updated in the wrong order.
    m_ullNextChildOrder = 0;
    for (Zt_TIterator<CGUIObject*> kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        (*kIt)->m_ullChildOrder = ++m_ullNextChildOrder;
    }
    ChildOrderChanged();
    return true;
}

CGUIObject* CGUICompositeObject::GetChild(unsigned int uiIndex) const
{
    if (uiIndex >= m_kChildren.GetQuantity())
    {
        return nullptr;
    }
    // The first few are as quickly found in the list; an index pays from loops over many.
    if (!m_bChildIndexValid && uiIndex >= 16)
    {
        m_kChildIndex.clear();
        m_kChildIndex.reserve(m_kChildren.GetQuantity());
        for (Zt_TIterator<CGUIObject*> kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            m_kChildIndex.push_back(*kIt);
        }
        m_bChildIndexValid = true;
    }
    // Once built, the index also serves the first few places. AddObject extends it, and
    // ChildOrderChanged drops it before an entry can go stale.
    if (m_bChildIndexValid)
    {
        return m_kChildIndex[uiIndex];
    }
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
    // The largest unsigned value says that the object is not a direct child; it must not be used
    // as an index.
    return 0xFFFFFFFFu;
}

// An object counts as its own ancestor here, and null has none. The walk reads the parent links of
// the object passed in, so that object must still exist.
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

// Searches downwards and only compares addresses, so unlike IsAncestorOf it never reads the object
// asked about. That makes it usable for a pointer whose object may have been deleted, at the cost
// of walking the whole subtree.
bool CGUICompositeObject::HoldsAddress(const CGUIObject* pkObject) const
{
    if (pkObject == this)
    {
        return true;
    }
    for (Zt_TIterator<CGUIObject*> kIt = m_kChildren.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const CGUIObject* pkChild = *kIt;
        if (pkChild == pkObject || (pkChild != nullptr && pkChild->IsCompositeObject() &&
                                    static_cast<const CGUICompositeObject*>(pkChild)->HoldsAddress(pkObject)))
        {
            return true;
        }
    }
    return false;
}

CGUIObject* CGUICompositeObject::GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible) const
{
    // 0 is not a searchable ID. Objects that carry it would otherwise match at random.
    if (eID == 0)
    {
        return nullptr;
    }
    // An invisible composite is not returned when only visible objects are wanted, but its
    // children are still searched from here. An invisible child, in contrast, is skipped below.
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

// For callers that cannot go on without the object: a miss is logged with the given name and
// raised as an exception, so the result is never null. Invisible objects are found too.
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
    // A child that already stands at the wanted end counts as not moved. That avoids dropping the
    // draw index and redrawing for nothing, and callers see it as false.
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
    DrawOrderChanged();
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
    // The neighbour is remembered before the removal, since the child's own node cannot be asked
    // afterwards. Raising A in A, B, C keeps B, removes A and adds it after B: B, A, C. The
    // topmost child has no next node and was turned away above.
    Zt_TIterator<CGUIObject*> kNext(pkNode->m_pNext);
    m_kDrawOrder.Remove(pkNode);
    m_kDrawOrder.AddAfter(pkChild, kNext);
    DrawOrderChanged();
    return true;
}

bool CGUICompositeObject::LowerOneLevel(CGUIObject* pkChild)
{
    ListNode<CGUIObject*>* pkNode = pkChild != nullptr ? FindNode(m_kDrawOrder, pkChild) : nullptr;
    if (pkNode == nullptr || pkNode->m_pPrev == nullptr)
    {
        return false;
    }
    // The mirror of RaiseOneLevel: lowering C in A, B, C keeps B and sets C before it, giving A,
    // C, B.
    Zt_TIterator<CGUIObject*> kPrevious(pkNode->m_pPrev);
    m_kDrawOrder.Remove(pkNode);
    m_kDrawOrder.AddBefore(pkChild, kPrevious);
    DrawOrderChanged();
    return true;
}

// Places a child directly above a sibling in draw order. Naming this composite as the other object
// puts the child at the very bottom, right above the composite's own picture. Any other
// combination changes nothing.
void CGUICompositeObject::DrawOnTopOf(CGUIObject* pkChild, CGUIObject* pkOther)
{
    if (pkChild == nullptr || pkChild->m_pkParent != this || pkOther == nullptr || pkOther == pkChild ||
        (pkOther != this && pkOther->m_pkParent != this))
    {
        return;
    }
    m_kDrawOrder.Remove(FindNode(m_kDrawOrder, pkChild));
    DrawOrderChanged();
    if (pkOther == this)
    {
        m_kDrawOrder.Add(pkChild);
        return;
    }
    // Looked up after the child has been taken out, so the place found is that of the sibling in
    // the remaining list.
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
    // Reaches this object's own flag through the base and starts no walk over the children. The
    // two-parameter overload declared in this class would hide the inherited one-parameter setter,
    // so this one keeps it callable.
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

// The children come first and this object last. With own false and children true, the whole
// subtree below is disabled while the composite itself stays usable.
void CGUICompositeObject::SetDisabled(const bool& bOwn, const bool& bChildren)
{
    SetOnChildren(m_kChildren, bChildren, &CGUICompositeObject::SetDisabled, &CGUIObject::SetDisabled);
    CGUIObject::SetDisabled(bOwn);
}

void CGUICompositeObject::SetInvisible(const bool& bOwn, const bool& bChildren)
{
    ForEachChild(m_kChildren,
                 [this, &bChildren](CGUIObject* pkChild)
                 {
                     // A kept child retains its own visibility, but if it is a composite its
                     // children still receive the new value. That is why its current state is
                     // passed back as the first argument.
                     const bool bKept = KeepsVisibilityOf(*pkChild);
                     if (pkChild->IsCompositeObject())
                     {
                         static_cast<CGUICompositeObject*>(pkChild)->SetInvisible(
                             bKept ? pkChild->IsInvisible() : bChildren, bChildren);
                     }
                     else if (!bKept)
                     {
                         pkChild->SetInvisible(bChildren);
                     }
                 });
    CGUIObject::SetInvisible(bOwn);
}

// A hook for derived classes that manage the visibility of certain children themselves. By default
// no child is exempt.
bool CGUICompositeObject::KeepsVisibilityOf(const CGUIObject& /*rkChild*/) const
{
    return false;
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
    // An unchanged width must not start a layout. This also ends the recursion when a layouter
    // sets the width that is already there.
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
    // A layouter that depends on the parent's size is left out here. It is run by the parent,
    // through the loop over child layouters below.
    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
    {
        m_pkLayouter->DoLayout(eEdges);
    }
    if (m_iChildLayouters == 0)
    {
        return;
    }
    // The const_cast is needed because the walk that tolerates removals works on a non-const list;
    // DoLayout may move or resize the children although this method is const.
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
    // The origin and stamp must be renewed before any child is updated, since they describe where
    // this object stands in the present pass.
    BeginChildPass();
    UpdateMarkedChildren();
    // Cleared after the children and before the check below, so that a new request can mark this
    // object again. A parent passes over a listed child whose mark is not set.
    m_bMarkedForUpdate = false;
    if (!m_kChildrenToUpdate.empty())
    {
        // Marked while the pass ran: left for the next one.
        MarkForUpdate();
    }
}

// One counter serves all composites, so no two passes share a stamp, not even passes of different
// objects. The first value handed out is 1.
unsigned long long CGUICompositeObject::NextStamp()
{
    static unsigned long long ullStamps = 0;
    return ++ullStamps;
}

// Fixes the absolute origin of the children for this pass: a current x of 20 in a parent at 100
// gives 120. Until something clears the flag, all children count as measured from this one origin,
// which DrawIndexedChildren relies on.
void CGUICompositeObject::BeginChildPass() const
{
    m_fWalkOriginX = m_fCurrentXPos + m_fParentAbsXPos;
    m_fWalkOriginY = m_fCurrentYPos + m_fParentAbsYPos;
    m_ullWalkStamp = NextStamp();
    m_bChildOriginsUniform = true;
}

void CGUICompositeObject::UpdateMarkedChildren()
{
    std::vector<CGUIObject*> kMarked;
    // The list is swapped out, so marks set while the children are updated collect in the now
    // empty member and are left for the next pass.
    kMarked.swap(m_kChildrenToUpdate);
    const auto Stale = [this](const CGUIObject* pkChild)
    { return pkChild->m_pkParent != this || !pkChild->m_bMarkedForUpdate; };
    // Entries can be outdated: a child may have moved to another parent or have been updated
    // already since it was listed.
    kMarked.erase(std::remove_if(kMarked.begin(), kMarked.end(), Stale), kMarked.end());
    if (kMarked.empty())
    {
        return;
    }
    // Of 40 children, 10 marked ones give 40 >= 40 and take the full walk, while 9 give 36 and are
    // sorted. Duplicate entries are still counted here, which affects only the choice of path, not
    // the outcome.
    if (kMarked.size() * 4 >= m_kChildren.GetQuantity())
    {
        // Many marked: one walk in order is cheaper than sorting them.
        ForEachChild(m_kChildren,
                     [](CGUIObject* pkChild)
                     {
                         if (pkChild->m_bMarkedForUpdate)
                         {
                             pkChild->UpdateInvalidationOfSubtree();
                         }
                     });
        return;
    }
    // In child order, as a walk of all would invalidate.
    std::sort(kMarked.begin(), kMarked.end(),
              [](const CGUIObject* pkA, const CGUIObject* pkB)
              { return pkA->m_ullChildOrder < pkB->m_ullChildOrder; });
    // A child listed twice has the same order number both times, so sorting has put the entries
    // side by side, as std::unique requires.
    kMarked.erase(std::unique(kMarked.begin(), kMarked.end()), kMarked.end());
    for (CGUIObject* pkChild : kMarked)
    {
        // Tested again because the update of an earlier child can clear this one's mark or give it
        // another parent.
        if (!Stale(pkChild))
        {
            pkChild->UpdateInvalidationOfSubtree();
        }
    }
}

// Mirrors this object inside its parent and everything below inside its own container. In a parent
// 200 wide, an object at x 30 with width 50 goes to 200 - (50 + 30) = 120. Sizes stay the same, so
// a second flip along the same axis restores the positions.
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
                         // A composite child mirrors its own position through its parent link, so
                         // it must not be moved here as well.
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
    // Half a turn equals mirroring along both axes and needs no change of size. Angles other than
    // 90, 180 and 270 are ignored without notice.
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
    // Copied before the size is set, because SetWidth overwrites the width that SetHeight and the
    // position still need, and a layout started by it can move the object.
    const float fX = m_fXPos;
    const float fY = m_fYPos;
    const float fWidth = m_fWidth;
    const float fHeight = m_fHeight;
    // The new size must stand before the children are turned: RotateChild and the nested Rotate
    // calls measure from the edges of the container as already rotated.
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
                         // Keeping the position applies only to the object on which the rotation
                         // was started; everything below has to move along with its container.
                         static_cast<CGUICompositeObject*>(pkChild)->Rotate(uiDegrees, false);
                     }
                     else
                     {
                         RotateChild(pkChild, uiDegrees);
                     }
                 });
}

// Expects this composite to have its swapped size already. Say 100 by 40 has become 40 by 100, and
// a child is at (10, 5) with size 20 by 15. It becomes 15 by 20; a turn of 90 puts it at (40 - (5
// + 15), 10) = (20, 10), one of 270 at (5, 100 - (10 + 20)) = (5, 70).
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
    // Supplies the clip rectangle for the children and the alpha to restore at the end. If it
    // reports false, neither this object nor its children are drawn.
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
        // False means that no child has been drawn yet and the plain walk must do it. True means
        // that the children are finished, so nothing is painted twice.
        if (!DrawIndexedChildren(kClip))
        {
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
        }
        // The children set clip rectangles of their own, so this object's clip is put back before
        // it paints over them.
        rkGfx.SetCliprect(kClip);
        DoPostDraw();
    }
    rkGfx.SetDrawingAlpha(ucSavedAlpha);
}

// Prepares a binary search over the children in draw order. For each child it stores the near edge
// and the furthest far edge reached so far, both relative to this object, so moving the container
// leaves the index usable. This works only if the near edges never fall along one axis; rows
// stacked downwards qualify on y.
void CGUICompositeObject::BuildDrawIndex()
{
    DrawIndex_t& rkIndex = m_kDrawIndex;
    rkIndex.m_kObjects.clear();
    rkIndex.m_kNear.clear();
    rkIndex.m_kReach.clear();
    rkIndex.m_dMagnitude = 0.0;
    // Axis -1 with a valid index records that the children cannot be indexed. Each early return
    // below leaves this state, so the attempt is not repeated at every draw but only after a
    // change.
    rkIndex.m_iAxis = -1;
    rkIndex.m_bValid = true;
    bool abSorted[2] = {true, true};
    float afPrevious[2] = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (Zt_TIterator<CGUIObject*> kIt = m_kDrawOrder.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const CGUIObject* pkChild = *kIt;
        if (pkChild == nullptr)
        {
            return;
        }
        const float afNear[2] = {pkChild->m_fCurrentXPos, pkChild->m_fCurrentYPos};
        const float afSize[2] = {pkChild->m_fCurrentWidth, pkChild->m_fCurrentHeight};
        for (int iAxis = 0; iAxis < 2; ++iAxis)
        {
            // An infinite or undefined coordinate cannot be ordered or searched, so one such child
            // rules out the index for all.
            if (!std::isfinite(afNear[iAxis]) || !std::isfinite(afSize[iAxis]))
            {
                return;
            }
            abSorted[iAxis] = abSorted[iAxis] && afPrevious[iAxis] <= afNear[iAxis];
            afPrevious[iAxis] = afNear[iAxis];
        }
        rkIndex.m_kObjects.push_back(*kIt);
    }
    // Vertical order is preferred when both axes are sorted, as for equal y values. With neither
    // sorted, the draw falls back to the full walk.
    const int iAxis = abSorted[1] ? 1 : (abSorted[0] ? 0 : -1);
    if (iAxis < 0)
    {
        return;
    }
    double dReach = -std::numeric_limits<double>::infinity();
    for (const CGUIObject* pkChild : rkIndex.m_kObjects)
    {
        const float fNear = iAxis == 1 ? pkChild->m_fCurrentYPos : pkChild->m_fCurrentXPos;
        const float fSize = iAxis == 1 ? pkChild->m_fCurrentHeight : pkChild->m_fCurrentWidth;
        // A running maximum, so the values never fall, even where an early child is longer than
        // later ones. Rows at 0, 20 and 40 with heights 100, 20 and 20 give 100, 100, 100, which
        // keeps the tall first row in any search up to 100.
        dReach = std::max(dReach, double(fNear) + double(fSize));
        rkIndex.m_kNear.push_back(fNear);
        rkIndex.m_kReach.push_back(dReach);
        rkIndex.m_dMagnitude =
            std::max(rkIndex.m_dMagnitude, std::fabs(double(fNear)) + std::fabs(double(fSize)));
    }
    rkIndex.m_iAxis = iAxis;
}

// Draws only the stretch of children that can touch the clip rectangle. Returns false before
// drawing any of them if the index does not apply, and the caller then walks them all.
bool CGUICompositeObject::DrawIndexedChildren(const CGUIRect& kClip)
{
    // The comparisons are written as negations so that undefined coordinates, for which every
    // comparison is false, lead to the plain walk as well.
    if (m_kDrawOrder.GetQuantity() < uiMinIndexedChildren || !kClip.m_bValid ||
        !(kClip.m_fX1 < kClip.m_fX2) || !(kClip.m_fY1 < kClip.m_fY2))
    {
        return false;
    }
    // The index holds positions relative to this object and shifts them by a single origin. If the
    // children do not share one, the search would give wrong places.
    ResolveParentOrigin();
    if (!m_bChildOriginsUniform)
    {
        return false;
    }
    if (!m_kDrawIndex.m_bValid)
    {
        BuildDrawIndex();
    }
    const DrawIndex_t& rkIndex = m_kDrawIndex;
    if (rkIndex.m_iAxis < 0)
    {
        return false;
    }
    const bool bY = rkIndex.m_iAxis == 1;
    const double dOrigin = bY ? m_fWalkOriginY : m_fWalkOriginX;
    const double dLow = bY ? kClip.m_fY1 : kClip.m_fX1;
    const double dHigh = bY ? kClip.m_fY2 : kClip.m_fX2;
    if (!std::isfinite(dOrigin) || !std::isfinite(dLow) || !std::isfinite(dHigh))
    {
        return false;
    }
    // Covers the float rounding of the children's own test with room to spare: a child
    // is passed over only where that test surely fails.
    const double dMargin =
        1e-6 * (rkIndex.m_dMagnitude + std::fabs(dOrigin) + std::fabs(dLow) + std::fabs(dHigh) + 1.0);
    // Finds the first child up to which something reaches beyond the low edge; all before it end
    // too early. For rows of height 20 from origin 0 and a clip from 50 to 90, the reaches 20, 40,
    // 60 give index 2.
    const size_t uiFirst = static_cast<size_t>(
        std::upper_bound(rkIndex.m_kReach.begin(), rkIndex.m_kReach.end(), dLow - dOrigin - dMargin) -
        rkIndex.m_kReach.begin());
    const double dNearLimit = dHigh - dOrigin + dMargin;
    // Finds the first child that begins at or beyond the high edge. In the same example the near
    // edges 0, 20, 40, 60, 80, 100 give 5, so rows 2, 3 and 4 are drawn.
    const size_t uiEnd = static_cast<size_t>(
        std::lower_bound(rkIndex.m_kNear.begin(), rkIndex.m_kNear.end(), dNearLimit,
                         [](float fNear, double dLimit) { return double(fNear) < dLimit; }) -
        rkIndex.m_kNear.begin());

    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiVersion = m_uiDrawOrderVersion;
    for (size_t i = uiFirst; i < uiEnd; ++i)
    {
        CGUIObject* pkChild = rkIndex.m_kObjects[i];
        CGUIRect kChildClip;
        // The search only narrows the choice. A child in the stretch can still miss the clip, on
        // the other axis or because a longer one before it carried the reach.
        if (pkChild->IsDrawnIn(kClip, rkGfx.GetInvalidatedRect(), kChildClip))
        {
            pkChild->HandleDraw(kClip);
        }
        // Once the list has changed, the indexed objects may be gone or the index rebuilt, so
        // neither may be read again. The child just drawn is only looked up by its address.
        if (uiVersion != m_uiDrawOrderVersion)
        {
            // The drawing changed the children: the rest in the list as it is now.
            ListNode<CGUIObject*>* pkNode = FindNode(m_kDrawOrder, pkChild);
            // With that child no longer listed there is no place to resume from, and this draw
            // ends. The result is still true, because a full walk would paint the earlier children
            // again.
            if (pkNode == nullptr)
            {
                return true;
            }
            for (ChildIterator_t kIt(&m_kDrawOrder, pkNode->m_pNext); kIt.IsInsideList(); ++kIt)
            {
                if (kIt.GetNode() != nullptr && *kIt != nullptr &&
                    (*kIt)->IsDrawnIn(kClip, rkGfx.GetInvalidatedRect(), kChildClip))
                {
                    (*kIt)->HandleDraw(kClip);
                }
            }
            return true;
        }
    }
    return true;
}

bool CGUICompositeObject::ShowsHighlightOrFocus() const
{
    // Compares the dynamic type, so the answer is false for a plain composite and true for any
    // derived class, without an override there.
    return typeid(*this) != typeid(CGUICompositeObject);
}

CGUIObject* CGUICompositeObject::FindObject(const float& fX, const float& fY)
{
    const CGUIRect kRect = GetCurrentScreenRect();
    // The right and bottom edges are excluded, so a point on the border of two adjoining objects
    // belongs to one of them only. A point outside this rectangle finds no child either, even one
    // that sticks out.
    if (!kRect.m_bValid || !(kRect.m_fX1 <= fX && fX < kRect.m_fX2 && kRect.m_fY1 <= fY && fY < kRect.m_fY2))
    {
        return nullptr;
    }
    // Runs backwards through the draw order, so of overlapping children the one painted last is
    // found first.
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
    // Click-through affects only the composite's own surface: its children were already asked
    // above and can be hit all the same.
    return (m_bInvisible || m_bClickThrough) ? nullptr : this;
}

// --- Focus ------------------------------------------------------------------------------

bool CGUICompositeObject::FocusAny()
{
    // This object comes first; the children are tried in child order only after it was refused,
    // until one takes the focus.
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

// Offers the focus to this object after its children are used up, then hands the step to the
// parent. Only a refusal lets the step go on: any other result ends it, and the caller learns
// whether the focus was taken. If this object already has the focus, it is not tried again.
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

// Same trial as in TryAndPassOn, but after a refusal the step starts over inside this object
// instead of leaving it.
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

// Handles one focus step in either direction. A null requester starts a step at the focussed
// composite. Otherwise a child is concerned: with bDescend false the step goes into that child,
// with true it goes to the child's neighbour. For children A, B, C, a forward step from B finds C
// and calls FocusNext(C, false), which enters C; from C it leaves the row.
bool CGUICompositeObject::FocusStepComposite(CGUIObject* pkRequester, const bool& bDescend, bool bForward)
{
    CGUIObject* pkFocussed = GetFocussed();
    if (pkRequester == nullptr)
    {
        // A new step begins, so what the previous one remembered must not influence it.
        ms_pkFirstRequestedObj = nullptr;
        if (pkFocussed == nullptr)
        {
            return CGUI::ms_pkInstance != nullptr ? CGUI::ms_pkInstance->FocusAny() : false;
        }
        if (pkFocussed != this)
        {
            return false;
        }
        // Determined once at the start, while this object is the focussed one. The nested calls
        // compare themselves with it to know where the step must stop or wrap.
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
        // Without children and closed towards the outside, the step has nowhere to go and the
        // focus stays where it is.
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
    // An object that is not a direct child has no neighbours here, so the step fails rather than
    // starting at an arbitrary child.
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
        // Wrapping is tested before the boundary, so an object with both flags wraps. A boundary
        // alone leaves only this object itself as a candidate.
        if (m_bWrapFocus || m_pkParent == nullptr)
        {
            return FocusWrapStep(bForward);
        }
        if (m_bFocusBoundary)
        {
            return pkFocussed != this && TryFocus() == TRY_TAKEN;
        }
    }
    // A root has no parent to pass the step to, so it wraps even without being the terminating
    // object.
    if (m_pkParent == nullptr)
    {
        return FocusWrapStep(bForward);
    }
    return TryAndPassOn(bForward);
}

bool CGUICompositeObject::FocusStepDownComposite(bool bForward)
{
    // Checked first because the list ends are dereferenced below. An empty composite behaves like
    // a simple object.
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
    // This object is asked before its children, and the first one to return true ends the search.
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
    // The order of the parts is a contract with ReadFromStream: header, base attributes, opening
    // tag, count, children, closing tag. A part added or moved here must be added or moved there
    // as well.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_CHILDREN);
    rkWriter.WriteInt(static_cast<int>(m_kChildren.GetQuantity()), XMLTAG_CHILDCOUNT);
    // Each child is written with its class ID, unlike the base part above, because on loading the
    // factory has to find out from the stream which class to create.
    ForEachChild(m_kChildren, [](CGUIObject* pkChild) { pkChild->WriteToStream(true); });
    rkWriter.WriteCommentTag(XMLTAG_CHILDREN_END);
    WriteStreamingFooter(bWriteClassID);
}

void CGUICompositeObject::ReadFromStream()
{
    // Loading replaces the content: existing children are deleted before the first read, so they
    // are gone even if the reading fails later.
    RemoveAllChildren();
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_CHILDREN);
    const int iChildCount = rkReader.ReadInt(XMLTAG_CHILDCOUNT);
    // A count that misses is named at its own line, not where the children part from it.
    const unsigned int uiCountAt = rkReader.GetPlace();
    int iCount = iChildCount;
    // A negative count is read as no children, while the messages below still quote the number
    // from the file.
    if (iCount < 0)
    {
        iCount = 0;
    }

    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    bool bRefused = false;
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
            // The parent link shows whether the child was accepted, which also covers an AddObject
            // overridden in a derived class.
            if (pkChild->GetParent() == nullptr)
            {
                // A full container (a split container holds two) refuses the child: it is
                // left out, not leaked. A full one takes none of the children after it either:
                // one line names them all.
                if (!bRefused)
                {
                    // In a container that takes two, a count of 3 reports "child 3 of 3", and a
                    // count of 5 reports "children 3 to 5 of 5". The later ones are still read and
                    // deleted, so the reader moves past them to the closing tag.
                    const Zt_String kWhich = i + 1 == iCount
                                                 ? Zt_String("child ") + Zt_String(i + 1) + " of " +
                                                       Zt_String(iChildCount) + " is left out.\n"
                                                 : Zt_String("children ") + Zt_String(i + 1) + " to " +
                                                       Zt_String(iCount) + " of " + Zt_String(iChildCount) +
                                                       " are left out.\n";
                    LogError(rkReader.AboutObject(Zt_String("CGUICompositeObject::ReadFromStream:"),
                                                  Zt_String("takes no more children: ") + kWhich));
                    bRefused = true;
                }
                delete pkChild;
                continue;
            }
            pkChild->NotifyOfCreation();
        }
        catch (CGUIStreamingControlException& rkException)
        {
            // Meeting the closing tag where a child should begin means that the count is too high;
            // i children were read before it. Marking the exception as reported keeps the
            // enclosing loaders from logging the same mistake again.
            if (!rkException.IsReported() && rkException.GetReadTag() == Zt_String(XMLTAG_CHILDREN_END))
            {
                LogError(rkReader.LocatedAt(Zt_String("CGUICompositeObject::ReadFromStream: ChildCount ") +
                                                Zt_String(iChildCount) + ", but the file holds " +
                                                Zt_String(i) + " children.\n",
                                            uiCountAt));
                rkException.SetReported();
            }
            // The partly built child is adopted; the enclosing loader gets this
            // composite in its place.
            AddObject(rkException.GetObject());
            // The exception was caught by reference, so the plain throw below passes on the
            // changed object. Each level thus hangs its partial child into itself and hands itself
            // upwards, and the partly loaded tree stays connected.
            rkException.SetObject(this);
            throw;
        }
        catch (...)
        {
            // Other failures skip the child, but a reader that has run out of data
            // would fail the same way for every remaining count.
            const Zt_File* pkFile = rkReader.GetStreamingFile();
            // A missing file or one in an error state ends the loop with an exception; with a
            // large count it would otherwise fail once for each remaining child.
            if (pkFile == nullptr || pkFile->GetLastError() != 0)
            {
                throw CGUIStreamingException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), Zt_String());
            }
            continue;
        }
        // Done only once the child is attached, since a layouter may need the parent it is laid
        // out in.
        if (pkChild->GetLayouter() != nullptr)
        {
            pkChild->GetLayouter()->InitLayouter(CGUILayouter::ALL);
        }
    }

    if (m_pkLayouter != nullptr && !m_pkLayouter->IsDependentOnParentSize())
    {
        RefreshLayout(CGUILayouter::ALL);
    }
    try
    {
        // If another element stands here, the file holds more children than its count says. The
        // message names the place of the count as well as that of the element, and the exception
        // goes on to the caller.
        rkReader.DeleteCommentTag(XMLTAG_CHILDREN_END);
    }
    catch (CGUIStreamingException& rkException)
    {
        if (!rkException.IsReported())
        {
            LogError(rkReader.LocatedAt(
                Zt_String("CGUICompositeObject::ReadFromStream: The file holds more than ChildCount ") +
                    Zt_String(iChildCount) + " children: element '" + rkException.GetReadTag() +
                    "' stands where '" + XMLTAG_CHILDREN_END + "' should, at " +
                    rkReader.PlaceText(rkReader.GetPlace()) + ".\n",
                uiCountAt));
            rkException.SetReported();
        }
        throw;
    }
    // Reached only after the closing tag was read, so an object whose loading failed does not
    // announce itself from here.
    NotifyOfCreation();
}
