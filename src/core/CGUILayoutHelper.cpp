/*
 * Arranges GUI objects by arithmetic on their set positions and sizes, either the children of a
 * composite or an arbitrary list. Work among the children of one composite mostly uses positions
 * relative to it, while work between unrelated objects goes through absolute positions, which are
 * summed along the parent chain and turned back into relative ones when stored. Algorithms that
 * exist for both directions take an axis selector, so the same steps serve x with width and y with
 * height. The list arrangement measures, then equalises sizes, then flows the children, and each
 * step relies on the values set by the one before.
 */
#include "core/CGUILayoutHelper.h"

#include "core/CGUICompositeObject.h"
#include "zt/Zt_TArray.h"

#include <cfloat>

namespace
{
typedef Zt_TIterator<CGUIObject*> ObjectIterator_t;

// Reads and writes one axis of an object's set geometry, so that every algorithm
// that exists for both axes is written once.
struct Axis_t
{
    // True selects x and width, false selects y and height.
    bool m_bX;

    float Pos(const CGUIObject* pkObject) const
    {
        return m_bX ? pkObject->GetRelXPos() : pkObject->GetRelYPos();
    }
    float Size(const CGUIObject* pkObject) const
    {
        return m_bX ? pkObject->GetWidth() : pkObject->GetHeight();
    }
    // Positions summed up to the root, so that objects can be compared even when their parents
    // differ.
    float AbsPos(const CGUIObject* pkObject) const
    {
        return m_bX ? CGUILayoutHelper::GetCurrentAbsXPos(pkObject)
                    : CGUILayoutHelper::GetCurrentAbsYPos(pkObject);
    }
    void SetPos(CGUIObject* pkObject, const float& fValue) const
    {
        if (m_bX)
        {
            pkObject->SetRelXPos(fValue);
        }
        else
        {
            pkObject->SetRelYPos(fValue);
        }
    }
    void SetSize(CGUIObject* pkObject, const float& fValue) const
    {
        if (m_bX)
        {
            pkObject->SetWidth(fValue);
        }
        else
        {
            pkObject->SetHeight(fValue);
        }
    }
    void MoveToAbs(CGUIObject* pkObject, const float& fValue) const
    {
        if (m_bX)
        {
            CGUILayoutHelper::MoveToCurrentAbsXPos(pkObject, fValue);
        }
        else
        {
            CGUILayoutHelper::MoveToCurrentAbsYPos(pkObject, fValue);
        }
    }
};

// An arrangement sets positions only: the children it moved are drawn again where they
// were and where they go.
void InvalidateMovedChildren(const CGUICompositeObject* pkComposite)
{
    for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        CGUILayoutHelper::InvalidateIfMoved(pkComposite->GetChild(i));
    }
}

float RoundHalfUp(float fValue)
{
    return static_cast<float>(static_cast<int>(fValue + 0.5f));
}
} // namespace

// Walks from the object to the root and adds up the set relative positions, so a position set a
// moment ago already counts, for the object and for its ancestors. Null gives 0.
float CGUILayoutHelper::GetCurrentAbsXPos(const CGUIObject* pkObject)
{
    float fX = 0.0f;
    for (const CGUIObject* pkCurrent = pkObject; pkCurrent != nullptr; pkCurrent = pkCurrent->GetParent())
    {
        fX += pkCurrent->GetRelXPos();
    }
    return fX;
}

float CGUILayoutHelper::GetCurrentAbsYPos(const CGUIObject* pkObject)
{
    float fY = 0.0f;
    for (const CGUIObject* pkCurrent = pkObject; pkCurrent != nullptr; pkCurrent = pkCurrent->GetParent())
    {
        fY += pkCurrent->GetRelYPos();
    }
    return fY;
}

CGUIRect CGUILayoutHelper::GetCurrentAbsRect(const CGUIObject* pkObject)
{
    const float fX = GetCurrentAbsXPos(pkObject);
    const float fY = GetCurrentAbsYPos(pkObject);
    // Without an object both sums are 0, which leaves an empty rectangle at the origin.
    if (pkObject == nullptr)
    {
        return CGUIRect(fX, fY, fX, fY);
    }
    return CGUIRect(fX, fY, fX + pkObject->GetWidth(), fY + pkObject->GetHeight());
}

void CGUILayoutHelper::MoveToCurrentAbsXPos(CGUIObject* pkObject, const float& fX)
{
    if (pkObject != nullptr)
    {
        // Relative minus absolute position is the negated offset of all parents, so adding the
        // target gives the new relative position. With parents at 100 and a relative position of
        // 5, moving to 130 gives 5 - 105 + 130 = 30.
        pkObject->SetRelXPos(pkObject->GetRelXPos() - GetCurrentAbsXPos(pkObject) + fX);
    }
}

void CGUILayoutHelper::MoveToCurrentAbsYPos(CGUIObject* pkObject, const float& fY)
{
    if (pkObject != nullptr)
    {
        pkObject->SetRelYPos(pkObject->GetRelYPos() - GetCurrentAbsYPos(pkObject) + fY);
    }
}

// Places each child, invisible ones included, against one edge or the middle of the composite.
// Positions are relative to the composite, so its own place does not matter, and the other axis is
// left alone. The distance has no effect on centring.
void CGUILayoutHelper::AlignChildren(const CGUICompositeObject* pkComposite, LayoutAlignment_t eAlignment,
                                     const float& fDistance)
{
    if (pkComposite == nullptr || pkComposite->GetNumberOfChildren() == 0 ||
        eAlignment > LAYOUT_ALIGN_VCENTER)
    {
        return;
    }
    for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = pkComposite->GetChild(i);
        switch (eAlignment)
        {
        case LAYOUT_ALIGN_LEFT:
            pkChild->SetRelXPos(fDistance);
            break;
        case LAYOUT_ALIGN_RIGHT:
            // A composite 200 wide with a distance of 10 puts a child 50 wide at 140, so that it
            // ends at 190.
            pkChild->SetRelXPos(pkComposite->GetWidth() - fDistance - pkChild->GetWidth());
            break;
        case LAYOUT_ALIGN_TOP:
            pkChild->SetRelYPos(fDistance);
            break;
        case LAYOUT_ALIGN_BOTTOM:
            pkChild->SetRelYPos(pkComposite->GetHeight() - fDistance - pkChild->GetHeight());
            break;
        case LAYOUT_ALIGN_HCENTER:
            pkChild->SetRelXPos((pkComposite->GetWidth() - pkChild->GetWidth()) * 0.5f);
            break;
        default:
            // Vertical centring lands here, since the check at the top refused the values beyond
            // it. A child 40 high in a composite 100 high goes to 30; a child taller than the
            // composite gets a negative position and sticks out equally at both ends.
            pkChild->SetRelYPos((pkComposite->GetHeight() - pkChild->GetHeight()) * 0.5f);
            break;
        }
    }
}

// Works in absolute coordinates, so the object and its reference may hang under different parents.
// Each alignment changes one of the two coordinates; the other is written back with the value it
// had.
void CGUILayoutHelper::AlignObject(CGUIObject* pkObject, LayoutAlignment_t eAlignment,
                                   const CGUIObject* pkReference)
{
    if (pkObject == nullptr || pkReference == nullptr)
    {
        return;
    }
    float fX = GetCurrentAbsXPos(pkObject);
    float fY = GetCurrentAbsYPos(pkObject);
    const float fRefX = GetCurrentAbsXPos(pkReference);
    const float fRefY = GetCurrentAbsYPos(pkReference);
    switch (eAlignment)
    {
    case LAYOUT_ALIGN_LEFT:
        fX = fRefX;
        break;
    case LAYOUT_ALIGN_RIGHT:
        fX = fRefX + pkReference->GetWidth() - pkObject->GetWidth();
        break;
    case LAYOUT_ALIGN_TOP:
        fY = fRefY;
        break;
    case LAYOUT_ALIGN_BOTTOM:
        fY = fRefY + pkReference->GetHeight() - pkObject->GetHeight();
        break;
    case LAYOUT_ALIGN_HCENTER:
    case LAYOUT_ALIGN_HCENTER_2:
        // A reference at 100 that is 80 wide centres an object 20 wide at 100 + 30 = 130.
        fX = fRefX + (pkReference->GetWidth() - pkObject->GetWidth()) * 0.5f;
        break;
    case LAYOUT_ALIGN_VCENTER:
    case LAYOUT_ALIGN_VCENTER_2:
        fY = fRefY + (pkReference->GetHeight() - pkObject->GetHeight()) * 0.5f;
        break;
    }
    MoveToCurrentAbsXPos(pkObject, fX);
    MoveToCurrentAbsYPos(pkObject, fY);
}

void CGUILayoutHelper::AlignObjects(Zt_TListDoubleLinked<CGUIObject*>& rkObjects,
                                    LayoutAlignment_t eAlignment, const CGUIObject* pkReference)
{
    if (pkReference == nullptr)
    {
        return;
    }
    for (ObjectIterator_t kIt = rkObjects.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        // Null entries are skipped by the call. An entry that is the reference itself is aligned
        // to its own edges and so keeps its place.
        AlignObject(*kIt, eAlignment, pkReference);
    }
}

void CGUILayoutHelper::AlignObject(CGUIObject* pkObject, LayoutAlignment_t eAlignment)
{
    if (pkObject == nullptr || pkObject->GetParent() == nullptr || eAlignment > LAYOUT_ALIGN_VCENTER)
    {
        return;
    }
    // The parent's absolute position enters both the target and the conversion back to a relative
    // position, so it cancels out and the object ends up aligned inside its parent.
    AlignObject(pkObject, eAlignment, pkObject->GetParent());
}

// Spaces the centres of the objects evenly between the centres of the two outermost ones. The
// centres are handed out in list order, so the list, not the earlier position, decides which
// object comes first. The extremes are measured for all objects before the first one moves.
void CGUILayoutHelper::DistributeObjects(Zt_TListDoubleLinked<CGUIObject*>& rkObjects, bool bHorizontally,
                                         bool bVertically)
{
    const unsigned int uiCount = rkObjects.GetQuantity();
    // Two objects are already the two ends, with nothing between them to distribute.
    if (uiCount <= 2)
    {
        return;
    }
    const CGUIObject* pkLeftmost = nullptr;
    const CGUIObject* pkRightmost = nullptr;
    const CGUIObject* pkTopmost = nullptr;
    const CGUIObject* pkBottommost = nullptr;
    // Each start value lies at the far end of the float range, so the first object replaces all
    // four and later ones compete with it.
    float fLeft = FLT_MAX;
    float fRight = -FLT_MAX;
    float fTop = FLT_MAX;
    float fBottom = -FLT_MAX;
    for (ObjectIterator_t kIt = rkObjects.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const CGUIObject* pkObject = *kIt;
        const float fX = GetCurrentAbsXPos(pkObject);
        const float fY = GetCurrentAbsYPos(pkObject);
        // A later object equal to the extreme replaces the earlier one.
        if (fX <= fLeft)
        {
            fLeft = fX;
            pkLeftmost = pkObject;
        }
        if (fX + pkObject->GetWidth() >= fRight)
        {
            fRight = fX + pkObject->GetWidth();
            pkRightmost = pkObject;
        }
        if (fY <= fTop)
        {
            fTop = fY;
            pkTopmost = pkObject;
        }
        if (fY + pkObject->GetHeight() >= fBottom)
        {
            fBottom = fY + pkObject->GetHeight();
            pkBottommost = pkObject;
        }
    }
    // One object that reaches furthest on both sides leaves no pair of ends to distribute between.
    // If this holds for one requested axis, the other one is not distributed either.
    if ((bHorizontally && pkLeftmost == pkRightmost) || (bVertically && pkTopmost == pkBottommost))
    {
        return;
    }
    const float fTopmostHeight = pkTopmost->GetHeight();
    const float fBottommostHeight = pkBottommost->GetHeight();
    // At least three objects remain here, so this is 2 or more and can be divided by.
    const float fIntervals = static_cast<float>(uiCount - 1);
    if (bHorizontally)
    {
        // Three objects 20 wide between 0 and 200 have their outer centres at 10 and 190. The step
        // is 180 / 2 = 90, so the centres are 10, 100 and 190 and the left edges 0, 90 and 180.
        const float fStart = fLeft + pkLeftmost->GetWidth() * 0.5f;
        const float fEnd = fRight - pkRightmost->GetWidth() * 0.5f;
        const float fStep = (fEnd - fStart) / fIntervals;
        float fCentre = fStart;
        for (ObjectIterator_t kIt = rkObjects.GetBegin(); kIt.IsInsideList(); ++kIt, fCentre += fStep)
        {
            CGUIObject* pkObject = *kIt;
            const float fWantedLeft = fCentre - pkObject->GetWidth() * 0.5f;
            // The absolute position is summed anew for each object, because an ancestor of it may
            // have been moved earlier in this loop.
            pkObject->SetRelXPos(pkObject->GetRelXPos() + fWantedLeft - GetCurrentAbsXPos(pkObject));
        }
    }
    if (bVertically)
    {
        // The same calculation as for the horizontal case, with tops and heights.
        const float fStart = fTop + fTopmostHeight * 0.5f;
        const float fEnd = fBottom - fBottommostHeight * 0.5f;
        const float fStep = (fEnd - fStart) / fIntervals;
        float fCentre = fStart;
        for (ObjectIterator_t kIt = rkObjects.GetBegin(); kIt.IsInsideList(); ++kIt, fCentre += fStep)
        {
            CGUIObject* pkObject = *kIt;
            const float fWantedTop = fCentre - pkObject->GetHeight() * 0.5f;
            pkObject->SetRelYPos(pkObject->GetRelYPos() + fWantedTop - GetCurrentAbsYPos(pkObject));
        }
    }
}

void CGUILayoutHelper::ResizeObject(CGUIObject* pkObject, const CGUIObject* pkReference)
{
    if (pkObject == nullptr || pkReference == nullptr)
    {
        return;
    }
    pkObject->SetWidth(pkReference->GetWidth());
    pkObject->SetHeight(pkReference->GetHeight());
}

void CGUILayoutHelper::ResizeObjects(Zt_TListDoubleLinked<CGUIObject*>& rkObjects,
                                     const CGUIObject* pkReference)
{
    // A null reference is not checked here: each call then returns without a change.
    for (ObjectIterator_t kIt = rkObjects.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        ResizeObject(*kIt, pkReference);
    }
}

void CGUILayoutHelper::AdaptWidth(CGUIObject* pkObject, const CGUIObject* pkReference)
{
    if (pkObject != nullptr && pkReference != nullptr)
    {
        pkObject->SetWidth(pkReference->GetWidth());
    }
}

void CGUILayoutHelper::AdaptWidth(Zt_TListDoubleLinked<CGUIObject*>& rkObjects, const CGUIObject* pkReference)
{
    for (ObjectIterator_t kIt = rkObjects.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        AdaptWidth(*kIt, pkReference);
    }
}

void CGUILayoutHelper::AdaptHeight(CGUIObject* pkObject, CGUIObject* pkReference)
{
    if (pkObject != nullptr && pkReference != nullptr)
    {
        pkObject->SetHeight(pkReference->GetHeight());
    }
}

void CGUILayoutHelper::AdaptHeight(Zt_TListDoubleLinked<CGUIObject*>& rkObjects, CGUIObject* pkReference)
{
    for (ObjectIterator_t kIt = rkObjects.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        AdaptHeight(*kIt, pkReference);
    }
}

// Fills the cells row by row and centres each child in its cell. With three columns on a width of
// 300, child 4 falls in column 1 of row 1, so its cell starts at x = 100. A child's number alone
// decides its cell, so invisible children take one too.
void CGUILayoutHelper::AlignToGrid(const CGUICompositeObject* pkComposite, unsigned int uiRows,
                                   unsigned int uiColumns, bool bResize)
{
    if (pkComposite == nullptr || pkComposite->GetNumberOfChildren() == 0)
    {
        return;
    }
    // A count of 0 is taken as 1, since both are used as divisors below.
    uiRows = uiRows == 0 ? 1 : uiRows;
    uiColumns = uiColumns == 0 ? 1 : uiColumns;
    const float fCellWidth = pkComposite->GetWidth() / static_cast<float>(uiColumns);
    const float fCellHeight = pkComposite->GetHeight() / static_cast<float>(uiRows);
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits, and every child would then
    // count as surplus.
    const unsigned long long ullCells = static_cast<unsigned long long>(uiRows) * uiColumns;
    for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = pkComposite->GetChild(i);
        // The size has to be set before the position, because the centring below reads it back
        // from the child.
        if (bResize)
        {
            pkChild->SetWidth(fCellWidth);
            pkChild->SetHeight(fCellHeight);
        }
        if (i < ullCells)
        {
            const float fCellX = static_cast<float>(i % uiColumns) * fCellWidth;
            const float fCellY = static_cast<float>(i / uiColumns) * fCellHeight;
            pkChild->SetRelXPos(fCellX + (fCellWidth - pkChild->GetWidth()) * 0.5f);
            pkChild->SetRelYPos(fCellY + (fCellHeight - pkChild->GetHeight()) * 0.5f);
        }
        else
        {
            // Children beyond the last cell are gathered in the composite's top left corner,
            // without centring.
            pkChild->SetRelXPos(0.0f);
            pkChild->SetRelYPos(0.0f);
        }
    }
    InvalidateMovedChildren(pkComposite);
}

// Fits the composite around its children without moving them on screen: the composite moves by the
// near corner of their union and each child moves back by the same amount. With the composite at
// 10 and children from 5 to 45, the composite goes to 15 with a width of 40, and the child at 5
// goes to 0, still at 15 in the parent's coordinates.
void CGUILayoutHelper::UseBoundingRectangleOfChildren(CGUICompositeObject* pkComposite)
{
    if (pkComposite == nullptr)
    {
        return;
    }
    CGUIRect kUnion;
    for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        const CGUIObject* pkChild = pkComposite->GetChild(i);
        // A child without an area does not widen the union, but it is shifted with the others
        // below so that it keeps its place.
        if (pkChild->GetWidth() != 0.0f && pkChild->GetHeight() != 0.0f)
        {
            kUnion.Union(CGUIRect(pkChild->GetRelXPos(), pkChild->GetRelYPos(),
                                  pkChild->GetRelXPos() + pkChild->GetWidth(),
                                  pkChild->GetRelYPos() + pkChild->GetHeight()));
        }
    }
    const float fX = pkComposite->GetRelXPos() + kUnion.m_fX1;
    const float fY = pkComposite->GetRelYPos() + kUnion.m_fY1;
    pkComposite->SetRelXPos(fX);
    pkComposite->SetRelYPos(fY);
    pkComposite->SetWidth(kUnion.m_fX2 - kUnion.m_fX1);
    pkComposite->SetHeight(kUnion.m_fY2 - kUnion.m_fY1);
    for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = pkComposite->GetChild(i);
        // Read before the move and set again after it, so that the child leaves this step with the
        // size it entered with.
        const float fWidth = pkChild->GetWidth();
        const float fHeight = pkChild->GetHeight();
        pkChild->SetRelXPos(pkChild->GetRelXPos() - kUnion.m_fX1);
        pkChild->SetRelYPos(pkChild->GetRelYPos() - kUnion.m_fY1);
        pkChild->SetWidth(fWidth);
        pkChild->SetHeight(fHeight);
    }
}

// Stacks the visible children in one line, vertically for top and bottom and horizontally for left
// and right, and leaves their position on the other axis alone. With resizing, the composite's
// size along that line is fitted to the content.
void CGUILayoutHelper::RepositionChildren(CGUICompositeObject* pkComposite, const float& fBorder,
                                          const float& fGap, const RepositionAlignment_t& eAlignment,
                                          const bool& bResize, const bool& bBorderAtBothEnds)
{
    if (pkComposite == nullptr || pkComposite->GetNumberOfChildren() == 0)
    {
        return;
    }
    const unsigned int uiCount = pkComposite->GetNumberOfChildren();
    float fPosition = fBorder;
    float fTotal = bBorderAtBothEnds ? 2.0f * fBorder : fBorder;
    // Done up front so that it also holds for the paths that return early.
    pkComposite->InvalidateArea();

    // An alignment outside the range moves no child and changes no size.
    if (eAlignment < REPOSITION_TOP || eAlignment > REPOSITION_RIGHT)
    {
        if (bResize)
        {
            pkComposite->InvalidateArea();
        }
        return;
    }
    const Axis_t kAxis = {eAlignment == REPOSITION_LEFT || eAlignment == REPOSITION_RIGHT};
    const bool bFromEnd = eAlignment == REPOSITION_BOTTOM || eAlignment == REPOSITION_RIGHT;

    if (bFromEnd && !bResize)
    {
        // Stacked upwards (leftwards) from the far edge, in logical order.
        fPosition = kAxis.Size(pkComposite) - fBorder;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            CGUIObject* pkChild = pkComposite->GetChild(i);
            // An invisible child keeps its position and uses up neither space nor a gap.
            if (pkChild->IsInvisible())
            {
                continue;
            }
            // The child's own size comes off before it is placed and the gap after it. In a height
            // of 100 with border 5 and gap 2, children 20 and 30 high go to 75 and 43.
            fPosition -= kAxis.Size(pkChild);
            kAxis.SetPos(pkChild, fPosition);
            fPosition -= fGap;
        }
        return;
    }

    // From the near edge; from the far edge with resize, the children are taken
    // from the last to the first so that the first one ends farthest.
    bool bFirstCounted = true;
    for (unsigned int n = 0; n < uiCount; ++n)
    {
        CGUIObject* pkChild = pkComposite->GetChild(bFromEnd ? uiCount - 1 - n : n);
        if (pkChild->IsInvisible())
        {
            continue;
        }
        kAxis.SetPos(pkChild, fPosition);
        fPosition += kAxis.Size(pkChild) + fGap;
        // The gap is added only between visible children, hence a flag instead of a test for the
        // first index, which may be invisible. Three children of 10 with gap 2 and a border of 5
        // at both ends give 10 + 30 + 4 = 44.
        fTotal += kAxis.Size(pkChild) + (bFirstCounted ? 0.0f : fGap);
        bFirstCounted = false;
    }
    if (bResize)
    {
        // Has to come before the new size is set, because it reads the old one. A composite at 100
        // with size 50 and a total of 44 moves to 106 and still ends at 150.
        if (bFromEnd)
        {
            // The far edge stays where it was.
            kAxis.SetPos(pkComposite, kAxis.Pos(pkComposite) + kAxis.Size(pkComposite) - fTotal);
        }
        kAxis.SetSize(pkComposite, fTotal);
        pkComposite->InvalidateArea();
    }
}

// Measures the visible children, gives them a common size if asked to, and then lets FlowList
// place them in the area. An alignment other than rows or columns skips the placing, though the
// common size is still applied.
void CGUILayoutHelper::AdjustListArrangement(CGUICompositeObject* pkComposite, const CGUIRect& kArea,
                                             const bool& bSameSize, const ListAlignment_t& eAlignment)
{
    if (pkComposite == nullptr || pkComposite->GetNumberOfChildren() == 0)
    {
        return;
    }
    bool bAnyVisible = false;
    // The largest width and the largest height are found separately and may come from different
    // children.
    float fLargestWidth = 0.0f;
    float fLargestHeight = 0.0f;
    for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        const CGUIObject* pkChild = pkComposite->GetChild(i);
        if (!pkChild->IsInvisible())
        {
            bAnyVisible = true;
            fLargestWidth = pkChild->GetWidth() > fLargestWidth ? pkChild->GetWidth() : fLargestWidth;
            fLargestHeight = pkChild->GetHeight() > fLargestHeight ? pkChild->GetHeight() : fLargestHeight;
        }
    }
    // With all children hidden there is no size to go by, and positions stay as they are.
    if (!bAnyVisible)
    {
        return;
    }
    if (bSameSize)
    {
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
        {
            CGUIObject* pkChild = pkComposite->GetChild(i);
            if (!pkChild->IsInvisible())
            {
                pkChild->SetWidth(fLargestWidth);
                pkChild->SetHeight(fLargestHeight);
            }
        }
    }
    if (eAlignment == LIST_ROWS || eAlignment == LIST_COLUMNS)
    {
        FlowList(pkComposite, kArea, bSameSize, eAlignment == LIST_ROWS, fLargestWidth, fLargestHeight);
    }
    InvalidateMovedChildren(pkComposite);
}

void CGUILayoutHelper::FlowList(CGUICompositeObject* pkComposite, const CGUIRect& kArea,
                                const bool& bSameSize, bool bRows, float fLargestWidth, float fLargestHeight)
{
    // Along the flow (x for rows) and across it (y for rows).
    const Axis_t kAlong = {bRows};
    // The opposite selector: rows advance in x and break in y, columns advance in y and break in
    // x.
    const Axis_t kAcross = {!bRows};
    const float fStartAlong = bRows ? kArea.m_fX1 : kArea.m_fY1;
    const float fEndAlong = bRows ? kArea.m_fX2 : kArea.m_fY2;
    const float fStartAcross = bRows ? kArea.m_fY1 : kArea.m_fX1;
    const float fLargestAcross = bRows ? fLargestHeight : fLargestWidth;

    const unsigned int uiCount = pkComposite->GetNumberOfChildren();
    Zt_TArray<CGUIObject*> kPlaced;
    unsigned int uiPlaced = 0;
    unsigned int uiReference = 0;
    bool bBroken = false;
    float fPreviousAcross = 0.0f;
    float fPreviousEnd = 0.0f;
    // Gives the far edge, across the flow, of the child that the next one has to clear. Once the
    // flow has broken, the reference trails by as many children as the first line held: after a
    // first line of three, the fourth child goes below the first, the fifth below the second and
    // the seventh below the fourth.
    auto ReferenceEnd = [&](float fFallback)
    {
        if (uiReference >= uiPlaced)
        {
            // Nothing placed above yet (only invisible children came first).
            return fFallback;
        }
        const CGUIObject* pkReference = kPlaced[uiReference];
        return kAcross.Pos(pkReference) + kAcross.Size(pkReference);
    };

    for (unsigned int i = 0; i < uiCount; ++i)
    {
        CGUIObject* pkChild = pkComposite->GetChild(i);
        const bool bVisible = !pkChild->IsInvisible();
        // The very first child and all invisible ones go to the start corner. The invisible ones
        // leave the running end untouched, so the next visible child closes up.
        if (i == 0 || !bVisible)
        {
            kAlong.SetPos(pkChild, fStartAlong);
            kAcross.SetPos(pkChild, fStartAcross);
        }
        else if (fPreviousEnd + kAlong.Size(pkChild) > fEndAlong)
        {
            // The break comes only when the child would pass the edge: with the edge at 100 and
            // the previous end at 60, a child of 40 still fits and one of 41 starts a new line.
            // With a common size the new line lies one largest extent further on; otherwise it
            // starts at the end of the reference child.
            kAlong.SetPos(pkChild, fStartAlong);
            kAcross.SetPos(pkChild,
                           bSameSize ? fPreviousAcross + fLargestAcross : ReferenceEnd(fPreviousAcross));
            bBroken = true;
        }
        else
        {
            kAlong.SetPos(pkChild, fPreviousEnd);
            // Children in the first line, or of a common size, share the position of their
            // neighbour. Later lines of mixed sizes take it from the reference child, so
            // neighbours can differ.
            kAcross.SetPos(pkChild,
                           (!bBroken || bSameSize) ? fPreviousAcross : ReferenceEnd(fPreviousAcross));
        }
        if (!bVisible)
        {
            continue;
        }
        // The array gets its full size at the first visible child, so later ones find room. If
        // that fails, the flow ends with this child placed and the following ones where they were.
        if (kPlaced.GetQuantity() <= uiPlaced && !kPlaced.SetQuantity(uiCount, true))
        {
            return;
        }
        kPlaced[uiPlaced++] = pkChild;
        // Also counts the child that caused the break, so the reference moves on by one with each
        // child placed from there on.
        if (bBroken)
        {
            ++uiReference;
        }
        fPreviousAcross = kAcross.Pos(pkChild);
        fPreviousEnd = kAlong.Pos(pkChild) + kAlong.Size(pkChild);
    }
}

void CGUILayoutHelper::FlipObject(CGUIObject* pkObject, const LayoutFlip_t& eFlip)
{
    // The cast below is valid only for composites, so other objects are left as they are.
    if (pkObject != nullptr && pkObject->IsCompositeObject())
    {
        static_cast<CGUICompositeObject*>(pkObject)->Flip(eFlip == FLIP_HORIZONTAL);
    }
}

void CGUILayoutHelper::RotateObject(CGUIObject* pkObject, const LayoutRotate_t& eRotate)
{
    if (pkObject != nullptr && pkObject->IsCompositeObject())
    {
        const unsigned int uiDegrees = eRotate == ROTATE_90 ? 90u : (eRotate == ROTATE_270 ? 270u : 0u);
        static_cast<CGUICompositeObject*>(pkObject)->Rotate(uiDegrees, true);
    }
}

// Scales position and size of the children and, through recursion, of everything below them. The
// composite itself keeps its geometry; scaling it is up to the caller.
void CGUILayoutHelper::ResizeChildren(CGUICompositeObject* pkComposite, const float& fFactorX,
                                      const float& fFactorY)
{
    if (pkComposite == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = pkComposite->GetChild(i);
        // A child with a layouter is left out together with its whole subtree.
        if (pkChild->GetLayouter() != nullptr)
        {
            continue;
        }
        // All four values are worked out before the recursion and the setters, so they rest on the
        // geometry from before this child's part of the tree changes. Each is rounded by itself:
        // with factor 1.5, position 10 and width 5 become 15 and 8.
        const float fX = RoundHalfUp(pkChild->GetRelXPos() * fFactorX);
        const float fY = RoundHalfUp(pkChild->GetRelYPos() * fFactorY);
        const float fWidth = RoundHalfUp(pkChild->GetWidth() * fFactorX);
        const float fHeight = RoundHalfUp(pkChild->GetHeight() * fFactorY);
        if (pkChild->IsCompositeObject())
        {
            ResizeChildren(static_cast<CGUICompositeObject*>(pkChild), fFactorX, fFactorY);
        }
        pkChild->SetRelXPos(fX);
        pkChild->SetRelYPos(fY);
        pkChild->SetWidth(fWidth);
        pkChild->SetHeight(fHeight);
    }
}

// Lines the children up by their present position along the axis, each one gap after the end of
// the one before. Overlaps are pulled apart and larger distances closed. Invisible children take
// part as well.
void CGUILayoutHelper::Spread(const CGUICompositeObject* pkComposite, const float& fGap, bool bHorizontally)
{
    if (pkComposite == nullptr || pkComposite->GetNumberOfChildren() < 2)
    {
        return;
    }
    const Axis_t kAxis = {bHorizontally};
    const int iCount = static_cast<int>(pkComposite->GetNumberOfChildren());
    Zt_TArray<CGUIObject*> kSorted(static_cast<unsigned int>(iCount));
    // A shorter array means the memory was not available; nothing has been moved yet.
    if (kSorted.GetQuantity() != static_cast<unsigned int>(iCount))
    {
        return;
    }
    for (int i = 0; i < iCount; ++i)
    {
        kSorted[static_cast<unsigned int>(i)] = pkComposite->GetChild(static_cast<unsigned int>(i));
    }
    // A Shell sort with halved distances, for eight children 4, 2 and 1. The last pass compares
    // neighbours and completes the order.
    for (int iH = iCount / 2; iH >= 1; iH /= 2)
    {
        for (int i = 0; i <= iCount - iH - 1; ++i)
        {
            // The index is signed because it has to fall below 0 to end the loop.
            for (int j = i; j >= 0; j -= iH)
            {
                CGUIObject*& rpkA = kSorted[static_cast<unsigned int>(j)];
                CGUIObject*& rpkB = kSorted[static_cast<unsigned int>(j + iH)];
                if (kAxis.AbsPos(rpkA) > kAxis.AbsPos(rpkB))
                {
                    // Swaps entries of the local array; the order of the children in the composite
                    // stays as it is.
                    CGUIObject* pkSwap = rpkA;
                    rpkA = rpkB;
                    rpkB = pkSwap;
                }
            }
        }
    }
    // The foremost child keeps its place and anchors the rest.
    float fPosition = kAxis.AbsPos(kSorted[0]);
    for (int i = 0; i < iCount; ++i)
    {
        CGUIObject* pkChild = kSorted[static_cast<unsigned int>(i)];
        kAxis.MoveToAbs(pkChild, fPosition);
        // Read back from the child after its move. A child at 0 that is 30 wide, with a gap of 5,
        // sends the next one to 35 wherever it stood before.
        fPosition = kAxis.AbsPos(pkChild) + kAxis.Size(pkChild) + fGap;
    }
}

void CGUILayoutHelper::SpreadHorizontally(const CGUICompositeObject* pkComposite, const float& fGap)
{
    Spread(pkComposite, fGap, true);
}

void CGUILayoutHelper::SpreadVertically(const CGUICompositeObject* pkComposite, const float& fGap)
{
    Spread(pkComposite, fGap, false);
}

// Compares the current geometry with the set one and asks for a redraw on a difference in position
// or size. The comparison is exact, so even a tiny change counts. The object must not be null.
void CGUILayoutHelper::InvalidateIfMoved(CGUIObject* pkObject)
{
    // A NaN differs from itself, so such a geometry counts as moved.
    if (pkObject->GetCurrentRelXPos() != pkObject->GetRelXPos() ||
        pkObject->GetCurrentRelYPos() != pkObject->GetRelYPos() ||
        pkObject->GetCurrentWidth() != pkObject->GetWidth() ||
        pkObject->GetCurrentHeight() != pkObject->GetHeight())
    {
        pkObject->InvalidateArea();
    }
}
