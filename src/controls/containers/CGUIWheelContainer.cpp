/*
 * Keeps a strip of child controls of differing sizes, scrolls it along one direction and settles
 * it so that one child, the current one, rests at the snapping position. Two forms of the scroll
 * state work together: a strip position, one signed distance for the whole strip, and a place made
 * of child index, cycle and offset. The conversions between them carry dragging, animation and
 * layout. A press starts from the current child, drag steps move the strip position, and the
 * release picks a target that the timer then eases to through DoAnimate. Whatever moves the strip
 * ends in AdjustNodesPosition, which places the children outward from the current one. The current
 * index and the current iterator name the same child for the layout, so they have to change
 * together.
 */
#include "controls/containers/CGUIWheelContainer.h"

#include "controls/HeldResources.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <algorithm>
#include <cmath>

using GUIServices::Registry;

namespace
{
unsigned int Now()
{
    return Registry().GetTimer().GetTime();
}
} // namespace

CGUIWheelContainer::CGUIWheelContainer() : CGUICompositeObject()
{
    m_kCurrentNode.SetList(&m_kChildren);
    Init();
}

CGUIWheelContainer::CGUIWheelContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY,
                                       float const& fWidth, float const& fHeight, ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID)
{
    m_kCurrentNode.SetList(&m_kChildren);
    Init();
}

// Delegates to the default constructor, so the copy starts without the other's children and takes
// over the scroll state and settings only.
CGUIWheelContainer::CGUIWheelContainer(const CGUIWheelContainer& kOther) : CGUIWheelContainer()
{
    CopyContainer(kOther);
}

CGUIWheelContainer& CGUIWheelContainer::operator=(const CGUIWheelContainer& kOther)
{
    if (this != &kOther)
    {
        CopyContainer(kOther);
    }
    return *this;
}

void CGUIWheelContainer::CopyContainer(const CGUIWheelContainer& kOther)
{
    // Kept before the index is overwritten, because the iterator set at the end has to point into
    // this object's own child list, not into that of kOther.
    const unsigned int uiOwnIndex = m_uiCurrentIndex;
    // The reference held so far is released before its handle is overwritten; afterwards nothing
    // would know which image to free.
    if (m_eBackgroundImage != ImageResource_t(0))
    {
        Registry().GetResourceManager().FreeImageResource(m_eBackgroundImage);
    }
    m_uiCurrentIndex = kOther.m_uiCurrentIndex;
    m_fScrollOffsetX = kOther.m_fScrollOffsetX;
    m_fScrollOffsetY = kOther.m_fScrollOffsetY;
    m_kAnimStart = kOther.m_kAnimStart;
    m_kAnimTarget = kOther.m_kAnimTarget;
    m_bCyclic = kOther.m_bCyclic;
    m_uiLastMoveTime = kOther.m_uiLastMoveTime;
    m_uiPressTime = kOther.m_uiPressTime;
    m_kPressPoint = kOther.m_kPressPoint;
    m_fDragSum = kOther.m_fDragSum;
    m_eBackgroundImage = kOther.m_eBackgroundImage;
    m_eDirection = kOther.m_eDirection;
    m_eEasingType = kOther.m_eEasingType;
    m_fEasingDuration = kOther.m_fEasingDuration;
    m_kNinePatch = kOther.m_kNinePatch;
    m_fSnappingPosition = kOther.m_fSnappingPosition;
    m_fMinimumDragDistance = kOther.m_fMinimumDragDistance;
    m_fSwipeDistance = kOther.m_fSwipeDistance;
    m_fStripPosition = kOther.m_fStripPosition;
    m_bCenterChildren = kOther.m_bCenterChildren;
    // The copy frees its image when it dies, so it takes its own reference.
    if (m_eBackgroundImage != ImageResource_t(0))
    {
        Registry().GetResourceManager().RequestImageResource(m_eBackgroundImage);
    }
    m_kCurrentNode = ChildIterAt(uiOwnIndex);
}

CGUIWheelContainer::~CGUIWheelContainer()
{
    // The timer tracks animated objects by pointer, as IsAnimating shows, so the animation has to
    // end before the object does.
    StopScrollingAnimation();
    DeInit();
}

void CGUIWheelContainer::Init()
{
    m_kNinePatch = CGUINinePatch(0, 0, 0, 0);
    SetStreamName(Zt_String("GUIWheelContainer"));
    m_kCurrentNode = m_kChildren.GetBeginSafe();
}

// Runs from the destructor and at the start of ReadFromStream. Clearing the handle after freeing
// it keeps a second call from giving back the same reference twice.
void CGUIWheelContainer::DeInit()
{
    m_kCurrentNode = m_kChildren.GetBeginSafe();
    if (m_eBackgroundImage != ImageResource_t(0))
    {
        Registry().GetResourceManager().FreeImageResource(m_eBackgroundImage);
        m_eBackgroundImage = ImageResource_t(0);
    }
}

// ---------------------------------------------------------------------------
// Settings

void CGUIWheelContainer::SetCyclic(bool bCyclic)
{
    if (bCyclic != m_bCyclic)
    {
        m_bCyclic = bCyclic;
        // Keeps the strip where it is and only works out its place again, whereas the setters that
        // call AdaptWheel bring the current child back to the snapping position.
        AdjustCurrentScrollPosAndNode();
    }
}

void CGUIWheelContainer::SetDirection(CGUICommonEnums::Orientation_t const& eDirection)
{
    if (eDirection != m_eDirection)
    {
        m_eDirection = eDirection;
        AdaptWheel();
    }
}

void CGUIWheelContainer::SetTargetSnappingPosition(float const& fPos)
{
    if (fPos != m_fSnappingPosition)
    {
        m_fSnappingPosition = fPos;
        AdaptWheel();
    }
}

void CGUIWheelContainer::SetCenterChildren(bool const& bCenter)
{
    if (bCenter != m_bCenterChildren)
    {
        m_bCenterChildren = bCenter;
        AdaptWheel();
    }
}

void CGUIWheelContainer::SetEasing(CGUIEasing::EasingType_t const& eType, float const& fDuration)
{
    m_eEasingType = eType;
    m_fEasingDuration = fDuration;
}

void CGUIWheelContainer::GetEasing(CGUIEasing::EasingType_t& reType, float& rfDuration) const
{
    reType = m_eEasingType;
    rfDuration = m_fEasingDuration;
}

void CGUIWheelContainer::SetBGImage(ImageResource_t const& eImage)
{
    // The member must go on holding a reference of its own, since DeInit and CopyContainer free
    // whatever non-zero handle they find here.
    if (ReplaceHeld(m_eBackgroundImage, eImage))
    {
        InvalidateArea();
    }
}

void CGUIWheelContainer::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    // Centred children depend on the container's size across the direction, so they are placed
    // again. This also drops a partial scroll, as AdaptWheel resets the offsets.
    AdaptWheel();
}

void CGUIWheelContainer::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    AdaptWheel();
}

// ---------------------------------------------------------------------------
// Children and the current child

float CGUIWheelContainer::ChildSize(const CGUIObject* pkChild) const
{
    if (pkChild == nullptr)
    {
        return 0.0f;
    }
    return IsHorizontal() ? pkChild->GetWidth() : pkChild->GetHeight();
}

// An index without a child counts as size 0, so the sums over the strip need no check of their
// own.
float CGUIWheelContainer::ChildSizeAt(unsigned int uiIndex) const
{
    ChildIter_t kIt = m_kChildren.GetAt(uiIndex);
    return kIt.GetNode() != nullptr ? ChildSize(*kIt) : 0.0f;
}

CGUIWheelContainer::SafeChildIter_t CGUIWheelContainer::ChildIterAt(unsigned int uiIndex)
{
    return SafeChildIter_t(&m_kChildren, m_kChildren.GetAt(uiIndex).GetNode());
}

CGUIWheelContainer::SafeChildIter_t CGUIWheelContainer::ChildIterOf(const CGUIObject* pkChild)
{
    for (ChildIter_t kIt = m_kChildren.GetBegin(); kIt.GetNode() != nullptr; ++kIt)
    {
        if (*kIt == pkChild)
        {
            return SafeChildIter_t(&m_kChildren, kIt.GetNode());
        }
    }
    return SafeChildIter_t(&m_kChildren, nullptr);
}

bool CGUIWheelContainer::IsAnimating() const
{
    // The timer may not be registered; the container then counts as standing still, and changes of
    // the current child are reported.
    return Registry().HasTimer() && Registry().GetTimer().IsAnimating(this);
}

float CGUIWheelContainer::GetTotalSize() const
{
    float fTotal = 0.0f;
    for (ChildIter_t kIt = m_kChildren.GetBegin(); kIt.GetNode() != nullptr; ++kIt)
    {
        fTotal += ChildSize(*kIt);
    }
    return fTotal;
}

// The current child is remembered by pointer, not by index, because the new child may take a place
// before it. Looking it up afterwards gives its new index; if there was no current child, the
// first one becomes current.
bool CGUIWheelContainer::AddObject(CGUIObject* pkChild)
{
    CGUIObject* pkCurrent = m_kCurrentNode.GetNode() != nullptr ? *m_kCurrentNode : nullptr;
    const bool bAdded = CGUICompositeObject::AddObject(pkChild);
    SetCurrentNodeSafeIter(pkCurrent != nullptr ? ChildIterOf(pkCurrent) : m_kChildren.GetBeginSafe());
    AdjustNodesPosition();
    return bAdded;
}

void CGUIWheelContainer::RemoveObject(CGUIObject* pkChild)
{
    CGUICompositeObject::RemoveObject(pkChild);
    // With no children left there is nothing to make current or to place, and the code below would
    // dereference an empty iterator.
    if (m_kChildren.GetQuantity() == 0)
    {
        return;
    }
    if (m_kCurrentNode.GetNode() == nullptr)
    {
        m_kCurrentNode = m_kChildren.GetBeginSafe();
    }
    // Looks the child up again even if it stayed current: when a child before it went, its index
    // dropped by one.
    SetCurrentNodeSafeIter(ChildIterOf(*m_kCurrentNode));
    AdjustNodesPosition();
}

unsigned int CGUIWheelContainer::GetCurrentIndex() const
{
    return m_uiCurrentIndex;
}

unsigned int CGUIWheelContainer::GetCurrentNode() const
{
    return m_uiCurrentIndex;
}

CGUIWheelContainer::SafeChildIter_t CGUIWheelContainer::GetCurrentNodeSafeIter() const
{
    return m_kCurrentNode;
}

unsigned int CGUIWheelContainer::GetNodeIndexFromIter(const ChildIter_t& kIter) const
{
    const unsigned int uiIndex = wheelmotion::PositionOf(m_kChildren, kIter.GetNode());
    // PositionOf answers with the number of children for a node that is not in the list. That
    // becomes 0 here, so a caller cannot tell an unknown iterator from the first child.
    return uiIndex < m_kChildren.GetQuantity() ? uiIndex : 0;
}

CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetNextNodeCyclic(ChildIter_t kIter,
                                                                      bool& rbWrapped) const
{
    return wheelmotion::NextCyclic(m_kChildren, kIter, rbWrapped);
}

CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetPreviousNodeCyclic(ChildIter_t kIter) const
{
    return wheelmotion::PreviousCyclic(m_kChildren, kIter);
}

void CGUIWheelContainer::SetCurrentNode(unsigned int uiIndex)
{
    // An equal index is not enough to skip the work: without a node in the iterator, the child
    // still has to be looked up.
    if (m_kCurrentNode.GetNode() == nullptr || uiIndex != m_uiCurrentIndex)
    {
        SetCurrentNodeSafeIter(ChildIterAt(uiIndex));
    }
}

// The one place where index and iterator are set as a pair and the change is reported. An empty
// iterator leaves the state alone, a node from elsewhere resets to the first child without a
// report, and the child that is already current changes nothing.
void CGUIWheelContainer::SetCurrentNodeSafeIter(const SafeChildIter_t& kIter)
{
    ListNode<CGUIObject*>* pTarget = kIter.GetNode();
    if (pTarget == nullptr)
    {
        return;
    }
    const unsigned int uiIndex = wheelmotion::PositionOf(m_kChildren, pTarget);
    if (uiIndex == m_kChildren.GetQuantity())
    {
        m_uiCurrentIndex = 0;
        m_kCurrentNode = m_kChildren.GetBeginSafe();
        return;
    }
    if (uiIndex == m_uiCurrentIndex && m_kCurrentNode.GetNode() == pTarget)
    {
        return;
    }
    m_uiCurrentIndex = uiIndex;
    m_kCurrentNode = SafeChildIter_t(&m_kChildren, pTarget);
    // Animation steps pass many children on their way; only where the user or the
    // application puts the container is worth a report.
    if (!IsAnimating())
    {
        wheelmotion::ReportCurrent(*this, CGUIValue(m_uiCurrentIndex));
    }
}

float CGUIWheelContainer::GetCurrentScrollPosForCurrentDirection() const
{
    return IsHorizontal() ? m_fScrollOffsetX : m_fScrollOffsetY;
}

void CGUIWheelContainer::SetCurrentScrollPosForCurrentDirection(float fPos)
{
    (IsHorizontal() ? m_fScrollOffsetX : m_fScrollOffsetY) = fPos;
}

// ---------------------------------------------------------------------------
// Strip coordinate

void CGUIWheelContainer::GetNodeIndexForPosition(float const& fPos, int& riIndex, int& riCycle,
                                                 float& rfOffset) const
{
    const int iCount = static_cast<int>(m_kChildren.GetQuantity());
    const float fTotal = GetTotalSize();
    float fP = fPos;
    riCycle = 0;
    riIndex = 0;
    // One strip length is taken off, once and not in a loop, so positions up to two lengths from 0
    // come into the range the walks below can cover. On a strip of 300, -350 becomes -50.
    if (fP < -fTotal)
    {
        fP += fTotal;
    }
    if (fP > fTotal)
    {
        fP -= fTotal;
    }
    // The strip was moved towards its end: child after child is passed until the remaining
    // distance is no longer negative. Passing the last one leads to index 0 of the next cycle.
    if (fP < 0.0f)
    {
        for (int k = 0; k < iCount; ++k)
        {
            if (++riIndex == iCount)
            {
                riIndex -= iCount;
                ++riCycle;
            }
            fP += ChildSizeAt(static_cast<unsigned int>(k));
            if (fP >= 0.0f)
            {
                break;
            }
        }
    }
    else
    {
        // The strip was moved towards its start, so the children that come into view are the last
        // ones. The walk goes backwards from the end while a whole child still fits, and the first
        // step already leaves cycle 0 for cycle -1.
        for (int k = iCount - 1; k >= 0; --k)
        {
            const float fSize = ChildSizeAt(static_cast<unsigned int>(k));
            if (fP - fSize < 0.0f)
            {
                break;
            }
            if (--riIndex < 0)
            {
                riIndex += iCount;
                --riCycle;
            }
            fP -= fSize;
        }
    }
    rfOffset = fP;
}

// Gives the strip position at which the named child has the given offset. With three children of
// 100, index 2 with offset 50 gives 50 - 200 = -150 in cycle 0 and 50 + 100 = 150 in cycle -1.
float CGUIWheelContainer::GetPositionForNodeIndex(int const& iIndex, int const& iCycle,
                                                  float const& fOffset) const
{
    const int iCount = static_cast<int>(m_kChildren.GetQuantity());
    float fPos = fOffset;
    // Before the first repetition the distance is counted from the child to the end of the strip.
    // Every negative cycle is treated alike, as the one just before.
    if (iCycle < 0)
    {
        for (int k = std::max(iIndex, 0); k < iCount; ++k)
        {
            fPos += ChildSizeAt(static_cast<unsigned int>(k));
        }
        return fPos;
    }
    int iNormal = iIndex;
    if (iNormal < 0)
    {
        iNormal += iCount;
    }
    else if (iNormal >= iCount)
    {
        iNormal -= iCount;
    }
    for (int k = 0; k < iNormal && k < iCount; ++k)
    {
        fPos -= ChildSizeAt(static_cast<unsigned int>(k));
    }
    // Each positive cycle moves the result up by a whole strip length: index 2, offset 50, cycle 1
    // on a strip of 300 gives 150.
    return fPos + static_cast<float>(iCycle) * GetTotalSize();
}

void CGUIWheelContainer::GetNodeIndexAtSnapping(float const& fPos, int& riIndex, int& riCycle,
                                                float& rfOffset) const
{
    // The lookup works from 0, so the snapping position is taken out before and put back after.
    // The offset is then at least the snapping position, and equal to it when the child rests
    // there. With snapping position 20 and children of 100, position -80 gives index 1, offset 20.
    GetNodeIndexForPosition(fPos - m_fSnappingPosition, riIndex, riCycle, rfOffset);
    rfOffset += m_fSnappingPosition;
}

// ---------------------------------------------------------------------------
// Layout

void CGUIWheelContainer::AdjustNodesPosition()
{
    const unsigned int uiCount = m_kChildren.GetQuantity();
    if (uiCount == 0)
    {
        return;
    }
    if (m_kCurrentNode.GetNode() == nullptr)
    {
        Registry().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGUIWheelContainer::AdjustNodesRelativePositions Iter OutOfRange!\n"));
        InvalidateArea();
        return;
    }
    const float fTotal = GetTotalSize();
    float fPos = 0.0f;
    ChildIter_t kIt(m_kCurrentNode.GetNode());
    // A positive offset leaves a gap before the current child that earlier children have to fill.
    // Without wrapping the first child has none before it, so its gap stays empty.
    if ((m_bCyclic || m_uiCurrentIndex != 0) && (m_fScrollOffsetX > 0.0f || m_fScrollOffsetY > 0.0f))
    {
        kIt = GetPreviousNodeCyclic(kIt);
        fPos = -ChildSize(*kIt);
        // The current child rests at the snapping position, which may lie several children
        // down: as many children as fill the container above it come before it.
        const float fOffset = GetCurrentScrollPosForCurrentDirection();
        const ListNode<CGUIObject*>* pFirst = m_kChildren.GetBegin().GetNode();
        unsigned int uiBefore = 1;
        // Walks back until the leading edge is covered. With five children of 100 and offset 250,
        // the starts are 150, 50 and -50, so three children go before the current one. The count
        // stops one short of the total, so that the current child keeps its turn in the loop
        // below.
        while (uiBefore + 1 < uiCount && fPos + fOffset > 0.0f && (m_bCyclic || kIt.GetNode() != pFirst))
        {
            kIt = GetPreviousNodeCyclic(kIt);
            fPos -= ChildSize(*kIt);
            ++uiBefore;
        }
    }
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        CGUIObject* pkChild = *kIt;
        if (IsHorizontal())
        {
            pkChild->SetRelXPos(fPos + m_fScrollOffsetX);
            // Across the direction a child is either centred or put at the other axis's scroll
            // offset, which AdaptWheel sets to 0.
            pkChild->SetRelYPos(m_bCenterChildren ? (GetHeight() - pkChild->GetHeight()) * 0.5f
                                                  : m_fScrollOffsetY);
        }
        else
        {
            pkChild->SetRelXPos(m_bCenterChildren ? (GetWidth() - pkChild->GetWidth()) * 0.5f
                                                  : m_fScrollOffsetX);
            pkChild->SetRelYPos(fPos + m_fScrollOffsetY);
        }
        fPos += ChildSize(pkChild);
        bool bWrapped = false;
        kIt = GetNextNodeCyclic(kIt, bWrapped);
        // Without wrapping, the children before the current one lie before it.
        if (bWrapped && !m_bCyclic)
        {
            // With three children of 100 and child 2 current at offset 0, child 0 would come next
            // at 100. Taking off 300 puts it at -200 and child 1 at -100.
            fPos -= fTotal;
        }
    }
    InvalidateArea();
}

// Puts the current child exactly at the snapping position and drops any scroll in progress. The
// return for an empty container also guards the remainder below against a division by zero.
void CGUIWheelContainer::AdaptWheel()
{
    const unsigned int uiCount = m_kChildren.GetQuantity();
    if (uiCount == 0)
    {
        return;
    }
    // A streamed index may lie anywhere; only a child's index can be current.
    m_uiCurrentIndex %= uiCount;
    m_kCurrentNode = ChildIterAt(m_uiCurrentIndex);
    // Both axes are cleared before the active one is set. After a change of direction the old axis
    // would otherwise keep its offset, and the layout looks at both.
    m_fScrollOffsetX = 0.0f;
    m_fScrollOffsetY = 0.0f;
    SetCurrentScrollPosForCurrentDirection(m_fSnappingPosition);
    m_fStripPosition = GetPositionForNodeIndex(static_cast<int>(m_uiCurrentIndex), 0, m_fSnappingPosition);
    AdjustNodesPosition();
}

void CGUIWheelContainer::SetScrollPosition(float const& fPos)
{
    m_fStripPosition = fPos;
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    GetNodeIndexAtSnapping(fPos, iIndex, iCycle, fOffset);
    if (m_bCyclic || iCycle == 0)
    {
        SetCurrentNode(static_cast<unsigned int>(iIndex));
    }
    SetCurrentScrollPosForCurrentDirection(fOffset);
    AdjustNodesPosition();
}

void CGUIWheelContainer::AdjustCurrentScrollPosAndNode()
{
    int iIndex = 0;
    int iCycle = 0;
    float fOffset = 0.0f;
    // Used where the strip position is already right, after a drag step or a change of wrapping;
    // index and offset are derived from it.
    GetNodeIndexAtSnapping(m_fStripPosition, iIndex, iCycle, fOffset);
    if (m_bCyclic || (iIndex >= 0 && iIndex < static_cast<int>(m_kChildren.GetQuantity())))
    {
        SetCurrentNode(static_cast<unsigned int>(iIndex));
        SetCurrentScrollPosForCurrentDirection(fOffset);
    }
    AdjustNodesPosition();
}

void CGUIWheelContainer::ScrollTo(unsigned int uiIndex)
{
    if (uiIndex == GetCurrentIndex() && m_kCurrentNode.GetNode() != nullptr)
    {
        return;
    }
    // Stopped before the child changes, because SetCurrentNodeSafeIter reports nothing while the
    // timer still animates this container.
    StopScrollingAnimation();
    if (uiIndex > m_kChildren.GetQuantity())
    {
        return;
    }
    SetCurrentNode(uiIndex);
    SetCurrentScrollPosForCurrentDirection(m_fSnappingPosition);
    AdjustNodesPosition();
}

bool CGUIWheelContainer::SetValue(const CGUIValue& kValue)
{
    // While the user drags this container, a value from outside is dropped, so that it cannot pull
    // the strip from under the pointer. The answer is true either way.
    if (Registry().GetEventHandler().GetDraggedObject() != this)
    {
        ScrollToAnimated(static_cast<unsigned int>(kValue.ToInt()));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Input and animation

bool CGUIWheelContainer::DoButtonDown(const float& fX, const float& fY)
{
    if (m_kChildren.GetQuantity() == 0)
    {
        return false;
    }
    if (IsAnimating())
    {
        // Grabbing a snapping strip puts it where it was going.
        StopScrollingAnimation();
        SetCurrentNode(static_cast<unsigned int>(std::max(m_kAnimTarget.m_iIndex, 0)));
        SetCurrentScrollPosForCurrentDirection(m_fSnappingPosition);
        AdjustNodesPosition();
    }
    m_kPressPoint = CGUIPoint(fX, fY);
    m_uiPressTime = Now();
    m_fDragSum = 0.0f;
    // Drag steps add to the strip position, so it is computed afresh from the current child.
    // ScrollTo, for one, changes the child without updating it.
    m_fStripPosition = GetPositionForNodeIndex(static_cast<int>(m_uiCurrentIndex), 0, m_fSnappingPosition);
    return true;
}

bool CGUIWheelContainer::DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY)
{
    float fDelta = 0.0f;
    if (m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        // Measured from the press point, not from the last step, so a slow drag gets through once
        // its small steps add up. Movement before that is not made up for: the strip moves only by
        // the steps that pass.
        if (std::fabs(m_kPressPoint.m_fX - fX) < m_fMinimumDragDistance)
        {
            return false;
        }
        fDelta = fDX;
    }
    else if (m_eDirection == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        if (std::fabs(m_kPressPoint.m_fY - fY) < m_fMinimumDragDistance)
        {
            return false;
        }
        fDelta = fDY;
    }
    else
    {
        return false;
    }
    m_uiLastMoveTime = Now();
    m_fStripPosition += fDelta;
    m_fDragSum += fDelta;
    // The strip moved under the pointer: the press is a drag, and the child it began on is not
    // clicked at the release, however short the drag was for the event handler.
    CGUIEventHandler& rkEvents = Registry().GetEventHandler();
    if (fDelta != 0.0f && !rkEvents.ClicksAfterDrag() && rkEvents.GetPressedObject() != nullptr &&
        rkEvents.GetPressedObject() != this)
    {
        rkEvents.SetPressedObject(nullptr, false);
    }
    const float fTotal = GetTotalSize();
    if (m_bCyclic)
    {
        // The picture repeats after one strip length, so folding shows no jump: 310 on a strip of
        // 300 becomes 10. It also keeps the value in the range that GetNodeIndexForPosition
        // handles.
        if (m_fStripPosition < -fTotal)
        {
            m_fStripPosition += fTotal;
        }
        if (m_fStripPosition > fTotal)
        {
            m_fStripPosition -= fTotal;
        }
    }
    else
    {
        // Without wrapping the strip stops with the first or the last child at the snapping
        // position. Three children of 100 and snapping position 20 allow -180 to 20.
        const float fLast = m_kChildren.GetQuantity() != 0 ? ChildSize(*m_kChildren.GetEnd()) : 0.0f;
        m_fStripPosition = std::max(m_fStripPosition, fLast - fTotal + m_fSnappingPosition);
        m_fStripPosition = std::min(m_fStripPosition, m_fSnappingPosition);
    }
    AdjustCurrentScrollPosAndNode();
    return true;
}

bool CGUIWheelContainer::DoDragEnd(const float& /*fX*/, const float& /*fY*/)
{
    const unsigned int uiCount = m_kChildren.GetQuantity();
    if (uiCount == 0)
    {
        return false;
    }
    const float fStartOffset = GetCurrentScrollPosForCurrentDirection();
    m_kAnimStart.m_iIndex = static_cast<int>(m_uiCurrentIndex);
    m_kAnimStart.m_iCycle = 0;
    m_kAnimStart.m_fOffset = fStartOffset;
    // Converting to a strip position and back gives the target a proper place, with its offset at
    // or after the snapping position. What exceeds it is how far the child still has to go.
    GetNodeIndexAtSnapping(GetPositionForNodeIndex(m_kAnimStart.m_iIndex, 0, fStartOffset),
                           m_kAnimTarget.m_iIndex, m_kAnimTarget.m_iCycle, m_kAnimTarget.m_fOffset);
    const float fPast = m_kAnimTarget.m_fOffset - m_fSnappingPosition;
    m_kAnimTarget.m_fOffset = m_fSnappingPosition;
    const float fSize = ChildSizeAt(m_uiCurrentIndex);
    // Chooses between the current child and the one before it. Take children of 100 and a swipe
    // distance of 30. Dragged by +40, the child is 40 past the snapping position, and 40 > 30
    // brings in the previous one. Dragged by -40, the next child is current at 60, and 100 - 60 =
    // 40 > 30 keeps it. At -20 it stands at 80, and the 20 covered are too few, so the strip goes
    // back.
    const bool bStepBack = m_fDragSum > 0.0f ? fPast > m_fSwipeDistance : !(fSize - fPast > m_fSwipeDistance);
    if (bStepBack)
    {
        if (--m_kAnimTarget.m_iIndex < 0)
        {
            // Before the first child comes the last one of the previous repetition. Cycle -1 makes
            // the strip run on in the direction of the drag instead of back across all children.
            m_kAnimTarget.m_iIndex = static_cast<int>(uiCount) - 1;
            --m_kAnimTarget.m_iCycle;
        }
    }
    if (!m_bCyclic)
    {
        m_kAnimTarget.m_iCycle = 0;
    }
    StartScrollingAnimation();
    return true;
}

void CGUIWheelContainer::ScrollToAnimated(unsigned int uiIndex)
{
    const unsigned int uiCount = m_kChildren.GetQuantity();
    if (uiCount == 0 || uiIndex >= uiCount)
    {
        return;
    }
    StopScrollingAnimation();
    if (uiIndex == m_uiCurrentIndex)
    {
        return;
    }
    const float fTotal = GetTotalSize();
    const float fHalf = fTotal * 0.5f;
    m_kAnimStart.m_iIndex = static_cast<int>(m_uiCurrentIndex);
    m_kAnimStart.m_iCycle = 0;
    m_kAnimStart.m_fOffset = GetCurrentScrollPosForCurrentDirection();
    float fStart =
        GetPositionForNodeIndex(m_kAnimStart.m_iIndex, m_kAnimStart.m_iCycle, m_kAnimStart.m_fOffset);
    // A start in the far half is named one repetition on, which brings it near the first children.
    // With ten children of 100 and snapping position 0, child 9 at -900 becomes 100, and the way
    // to child 1 at -100 is then only -200.
    if (fStart < -fHalf)
    {
        ++m_kAnimStart.m_iCycle;
        fStart += fTotal;
    }
    float fDiff = GetPositionForNodeIndex(static_cast<int>(uiIndex), 0, m_fSnappingPosition) - fStart;
    // More than half the strip means that the way round the end is shorter. From child 1 at -100
    // to child 9 at -900, with ten children of 100, the difference -800 becomes +200. The strip
    // ends at 100, which is child 9 in cycle -1.
    if (m_bCyclic && std::fabs(fDiff) > fHalf)
    {
        if (fDiff > 0.0f)
        {
            // Back round, the target lies a repetition before the first that a place can
            // name: start and target are named a repetition on, the same picture.
            ++m_kAnimStart.m_iCycle;
            fStart += fTotal;
            fDiff -= fTotal;
        }
        else
        {
            fDiff += fTotal;
        }
    }
    GetNodeIndexAtSnapping(fStart + fDiff, m_kAnimTarget.m_iIndex, m_kAnimTarget.m_iCycle,
                           m_kAnimTarget.m_fOffset);
    if (!m_bCyclic)
    {
        // Without wrapping there is a single repetition, so a start renamed above goes back to its
        // plain position and the strip takes the direct way.
        m_kAnimStart.m_iCycle = 0;
        m_kAnimTarget.m_iCycle = 0;
    }
    StartScrollingAnimation();
}

void CGUIWheelContainer::StartScrollingAnimation()
{
    wheelmotion::StartScroll(*this, m_uiLastMoveTime, ANIMATION_INTERVAL);
}

void CGUIWheelContainer::StopScrollingAnimation()
{
    wheelmotion::StopScroll(*this);
}

void CGUIWheelContainer::DoAnimate(const float& /*fFactor*/)
{
    // The step works on places, and only the container knows its children's sizes, so the
    // conversion to a strip position is passed in.
    const wheelmotion::ScrollStep_t kStep = wheelmotion::StepScroll(
        m_uiLastMoveTime, m_kAnimStart, m_kAnimTarget, m_eEasingType, m_fEasingDuration,
        [this](const WheelStripPos_t& kPos)
        { return GetPositionForNodeIndex(kPos.m_iIndex, kPos.m_iCycle, kPos.m_fOffset); });
    SetScrollPosition(kStep.m_fPos);
    if (kStep.m_bOver)
    {
        StopScrollingAnimation();
    }
}

bool CGUIWheelContainer::DoDraw()
{
    // The background goes first, so that what the base class draws lies over it.
    Registry().GetGfxWrap().BlitImgNinePatch(m_eBackgroundImage, GetCurrentScreenRect(), m_kNinePatch,
                                             GetAlpha());
    return CGUIObject::DoDraw();
}

// ---------------------------------------------------------------------------
// Streaming

void CGUIWheelContainer::ReadFromStream()
{
    // Gives back the image held so far before the stream overwrites its handle. The reads that
    // follow have to keep the order in which WriteToStream writes.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIWheelContainer");
    m_eDirection = rkReader.ReadChoice("Orientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                       CGUICommonEnums::ORIENTATION_VERTICAL);
    m_bCyclic = rkReader.ReadBool("Cyclic");
    m_fSnappingPosition = rkReader.ReadFloat("SnappingPosition");
    // Older streams do not hold these two distances; the object then keeps the values it has.
    if (uiVersion >= 2)
    {
        m_fMinimumDragDistance = rkReader.ReadFloat("MinimumDragDistance");
        m_fSwipeDistance = rkReader.ReadFloat("SwipeDistance");
    }
    m_uiCurrentIndex = rkReader.ReadIntAs<unsigned int>("CurrentIndex");
    // The place is noted right after the index is read, so that the message below, written once
    // all fields are in, still points at the index.
    const unsigned int uiIndexAt = rkReader.GetPlace();
    m_bCenterChildren = rkReader.ReadBool("CenterChildren");
    m_eBackgroundImage = rkReader.ReadImageID("BackgroundImageID");
    m_kNinePatch.ReadFromStream();
    m_eEasingType = CGUIEasing::ReadType(rkReader, "EasingType");
    m_fEasingDuration = static_cast<float>(rkReader.ReadInt("EasingDuration"));
    rkReader.DeleteCommentTag("/GUIWheelContainer");
    if (m_eBackgroundImage != ImageResource_t(0))
    {
        Registry().GetResourceManager().RequestImageResource(m_eBackgroundImage);
    }
    const unsigned int uiCount = m_kChildren.GetQuantity();
    // The index can be checked only now that the children are known. It is reported here, and
    // AdaptWheel brings it into range with the same remainder: index 7 with three children starts
    // at child 1.
    if (uiCount != 0 && m_uiCurrentIndex >= uiCount)
    {
        Registry().GetTrace().Log(
            Zt_String("ERROR: "),
            rkReader.LocatedAt(Zt_String("CGUIWheelContainer::ReadFromStream: ") + rkReader.ObjectName() +
                                   " gives CurrentIndex " + Zt_String(m_uiCurrentIndex) + ", past its " +
                                   Zt_String(uiCount) + (uiCount == 1 ? " child" : " children") +
                                   " (counted from 0): it starts at child " +
                                   Zt_String(m_uiCurrentIndex % uiCount) + ", counting round them.",
                               uiIndexAt) +
                "\n");
    }
    AdaptWheel();
}

void CGUIWheelContainer::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The class ID has already been dealt with in this class's own header, so the base class is
    // told not to write one.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIWheelContainer");
    rkWriter.WriteUInt(m_eDirection, "Orientation");
    rkWriter.WriteBool(m_bCyclic, "Cyclic");
    rkWriter.WriteFloat(m_fSnappingPosition, "SnappingPosition");
    rkWriter.WriteFloat(m_fMinimumDragDistance, "MinimumDragDistance");
    rkWriter.WriteFloat(m_fSwipeDistance, "SwipeDistance");
    rkWriter.WriteUInt(m_uiCurrentIndex, "CurrentIndex");
    rkWriter.WriteBool(m_bCenterChildren, "CenterChildren");
    rkWriter.WriteImageID(m_eBackgroundImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteInt(static_cast<int>(m_eEasingType), "EasingType");
    // The duration is stored as a whole number and loses its fraction; ReadFromStream reads it
    // back as an integer.
    rkWriter.WriteInt(SaturateToInt(m_fEasingDuration), "EasingDuration");
    rkWriter.WriteCommentTag("/GUIWheelContainer");
    WriteStreamingFooter(bWriteClassID);
}
