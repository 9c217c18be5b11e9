#pragma once

#include "core/CGUIRect.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIObject;
class CGUICompositeObject;

// Static layout algorithms. They read the set geometry of objects (what the setters
// change at once) and change it only through the virtual setters, so that every
// change reaches the object's own layouter. Null objects, empty lists and codes
// outside the tables change nothing.
class CGUILayoutHelper
{
public:
    enum LayoutAlignment_t : int
    {
        LAYOUT_ALIGN_LEFT = 0,
        LAYOUT_ALIGN_RIGHT = 1,
        LAYOUT_ALIGN_TOP = 2,
        LAYOUT_ALIGN_BOTTOM = 3,
        LAYOUT_ALIGN_HCENTER = 4,
        LAYOUT_ALIGN_VCENTER = 5,
        // Taken as 4 and 5 by AlignObject with a reference object only.
        LAYOUT_ALIGN_HCENTER_2 = 6,
        LAYOUT_ALIGN_VCENTER_2 = 7
    };

    enum RepositionAlignment_t : int
    {
        REPOSITION_TOP = 0,
        REPOSITION_BOTTOM = 1,
        REPOSITION_LEFT = 2,
        REPOSITION_RIGHT = 3,
        // This and any other value arranges nothing: where a new stack starts.
        REPOSITION_NONE = 4
    };

    enum ListAlignment_t : int
    {
        // Left to right, wrapping downwards.
        LIST_ROWS = 0,
        // Top to bottom, wrapping to the right.
        LIST_COLUMNS = 1
    };

    enum LayoutFlip_t : int
    {
        // Any other code mirrors top to bottom.
        FLIP_HORIZONTAL = 1
    };

    enum LayoutRotate_t : int
    {
        ROTATE_90 = 0,
        ROTATE_270 = 1
    };

    // Set positions summed up to the root; 0 for null.
    static float GetCurrentAbsXPos(const CGUIObject* pkObject);
    static float GetCurrentAbsYPos(const CGUIObject* pkObject);
    static CGUIRect GetCurrentAbsRect(const CGUIObject* pkObject);
    static void MoveToCurrentAbsXPos(CGUIObject* pkObject, const float& fX);
    static void MoveToCurrentAbsYPos(CGUIObject* pkObject, const float& fY);

    static void AlignChildren(const CGUICompositeObject* pkComposite, LayoutAlignment_t eAlignment,
                              const float& fDistance);
    // In absolute coordinates.
    static void AlignObject(CGUIObject* pkObject, LayoutAlignment_t eAlignment,
                            const CGUIObject* pkReference);
    static void AlignObjects(Zt_TListDoubleLinked<CGUIObject*>& rkObjects, LayoutAlignment_t eAlignment,
                             const CGUIObject* pkReference);
    // With the parent as the reference; codes 0 to 5 only.
    static void AlignObject(CGUIObject* pkObject, LayoutAlignment_t eAlignment);
    // Spaces the centres evenly between the outermost objects, in list order.
    static void DistributeObjects(Zt_TListDoubleLinked<CGUIObject*>& rkObjects, bool bHorizontally,
                                  bool bVertically);
    static void ResizeObject(CGUIObject* pkObject, const CGUIObject* pkReference);
    static void ResizeObjects(Zt_TListDoubleLinked<CGUIObject*>& rkObjects, const CGUIObject* pkReference);
    static void AdaptWidth(CGUIObject* pkObject, const CGUIObject* pkReference);
    static void AdaptWidth(Zt_TListDoubleLinked<CGUIObject*>& rkObjects, const CGUIObject* pkReference);
    static void AdaptHeight(CGUIObject* pkObject, CGUIObject* pkReference);
    static void AdaptHeight(Zt_TListDoubleLinked<CGUIObject*>& rkObjects, CGUIObject* pkReference);
    // Children fill the cells row by row; those beyond the last cell go to (0, 0).
    static void AlignToGrid(const CGUICompositeObject* pkComposite, unsigned int uiRows,
                            unsigned int uiColumns, bool bResize);
    // Fits the composite to its children, which keep their place on the screen.
    static void UseBoundingRectangleOfChildren(CGUICompositeObject* pkComposite);
    // Stacks the visible children.
    static void RepositionChildren(CGUICompositeObject* pkComposite, const float& fBorder, const float& fGap,
                                   const RepositionAlignment_t& eAlignment, const bool& bResize,
                                   const bool& bBorderAtBothEnds);
    // Flows the children in rows or columns inside the area.
    static void AdjustListArrangement(CGUICompositeObject* pkComposite, const CGUIRect& kArea,
                                      const bool& bSameSize, const ListAlignment_t& eAlignment);
    static void FlipObject(CGUIObject* pkObject, const LayoutFlip_t& eFlip);
    static void RotateObject(CGUIObject* pkObject, const LayoutRotate_t& eRotate);
    // Scales the children without layouter; values round by +0.5 and truncation.
    static void ResizeChildren(CGUICompositeObject* pkComposite, const float& fFactorX,
                               const float& fFactorY);
    // Lines the children up side by side in order of their absolute position.
    static void SpreadHorizontally(const CGUICompositeObject* pkComposite, const float& fGap);
    static void SpreadVertically(const CGUICompositeObject* pkComposite, const float& fGap);
    // For whatever moves or sizes an object without drawing it: when its set geometry differs
    // from the one drawn, invalidates where it was and, at the next pass, where it goes.
    static void InvalidateIfMoved(CGUIObject* pkObject);

private:
    static void Spread(const CGUICompositeObject* pkComposite, const float& fGap, bool bHorizontally);
    static void FlowList(CGUICompositeObject* pkComposite, const CGUIRect& kArea, const bool& bSameSize,
                         bool bRows, float fLargestWidth, float fLargestHeight);
};
