#pragma once

#include "core/CGUIObject.h"
#include "zt/Zt_TListDoubleLinked.h"

#include <vector>

class Zt_String;

// A GUI object that owns children. They are kept in two lists holding the same
// objects: the logical list (tab order, child index, streaming, lookup, layout) and
// the draw list (drawn first to last, hit-tested last to first). Like every object, GUI
// thread only: its lists are changed and walked without a lock (threads: see CGUI).
class CGUICompositeObject : public CGUIObject
{
    friend class CGUIObject;

public:
    static constexpr int CONTROL_CLASS_ID = -21;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUICompositeObject();
    CGUICompositeObject(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                        const float& fHeight, const ObjectHandle_t& eID);
    CGUICompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // Children are never copied.
    CGUICompositeObject(const CGUICompositeObject& kOther);
    CGUICompositeObject& operator=(const CGUICompositeObject& kOther);
    ~CGUICompositeObject() override;

    void Init();
    void CopyAttributes(const CGUICompositeObject& kOther);

    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    CGUIObject* FindObject(const float& fX, const float& fY) override;
    bool FocusAny() override;
    void RefreshLayout(CGUILayouter::eMovedEdges_t eEdges) const override;
    void SetGrayedOut(const bool& bGrayedOut) override;
    void SetInvisible(const bool& bInvisible) override;
    void SetDisabled(const bool& bDisabled) override;
    void SetFocussable(const bool& bFocussable) override;
    bool IsCompositeObject() const override { return true; }
    // A plain container draws only its children; the controls built on it may show their state.
    bool ShowsHighlightOrFocus() const override;
    bool FourWayNext(FourWayFocus_t eDirection) override;
    void HandleDraw(const CGUIRect& kRect) override;
    bool FocusNextDown() override;
    bool FocusPreviousDown() override;
    bool FocusNext(CGUIObject* pkRequester, const bool& bDescend) override;
    bool FocusPrevious(CGUIObject* pkRequester, const bool& bDescend) override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    virtual bool AddObject(CGUIObject* pkChild);
    // The child is unlinked, not deleted.
    virtual void RemoveObject(CGUIObject* pkChild);
    // Draws on top of the children; nothing by default.
    virtual void DoPostDraw() {}
    // The children get the second value (composites in both places), the
    // composite the first.
    virtual void SetDisabled(const bool& bOwn, const bool& bChildren);
    virtual void SetInvisible(const bool& bOwn, const bool& bChildren);
    virtual void SetGrayedOut(const bool& bOwn, const bool& bChildren);
    virtual void SetFocussable(const bool& bOwn, const bool& bChildren);
    virtual void SetClickThrough(const bool& bClickThrough);
    virtual void SetClickThrough(const bool& bOwn, const bool& bChildren);
    // A child that this control shows and hides itself (a page, a bar, a list, a face):
    // the two-value SetInvisible leaves it as it is and only passes on to its children.
    virtual bool KeepsVisibilityOf(const CGUIObject& rkChild) const;

    // Deletes every child.
    void RemoveAllChildren();
    bool InsertChildAt(unsigned int uiIndex, CGUIObject* pkChild);
    CGUIObject* GetChild(unsigned int uiIndex) const;
    // 0xFFFFFFFF when not a child.
    unsigned int GetIndexOfChild(const CGUIObject* pkChild) const;
    unsigned int GetNumberOfChildren() const { return m_kChildren.GetQuantity(); }
    // The children in logical order: a walk through GetChild is quadratic.
    const Zt_TListDoubleLinked<CGUIObject*>& GetChildren() const { return m_kChildren; }
    // The index-th child in drawing order (0 is drawn first).
    CGUIObject* GetChildInDrawOrder(unsigned int uiIndex) const;
    // True for this composite and every object below it.
    bool IsAncestorOf(const CGUIObject* pkObject) const;
    // The same, found by its address alone, so pkObject may have been freed.
    bool HoldsAddress(const CGUIObject* pkObject) const;
    // GUI thread only: from another thread the walk races children being added and deleted,
    // and the object found may be gone before it is used.
    CGUIObject* GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible) const;
    // Logs and throws CGUIException when nothing is found.
    CGUIObject* GetAndCheckObjectByID(ObjectHandle_t eID, const Zt_String& kName) const;

    void DrawOnTop(CGUIObject* pkChild);
    bool BringToFront(CGUIObject* pkChild);
    bool SendToBack(CGUIObject* pkChild);
    bool RaiseOneLevel(CGUIObject* pkChild);
    bool LowerOneLevel(CGUIObject* pkChild);
    // Draws the child just above pkOther (a sibling, or this composite: below all
    // siblings).
    void DrawOnTopOf(CGUIObject* pkChild, CGUIObject* pkOther);

    void InvalidateChildren();
    // Parents before their children.
    void UpdateInvalidation();
    // Mirrors the subtree: true horizontally, false vertically.
    void Flip(const bool& bHorizontally);
    // 90, 180 or 270 degrees; bKeepPosition keeps this composite's own place.
    void Rotate(const unsigned int& uiDegrees, const bool& bKeepPosition);

    // The largest right and bottom edges (set rectangles) of the visible children, each
    // the first reaching it in child order; -infinity without visible children.
    void GetVisibleChildrenExtent(float& rfRight, float& rfBottom) const;

    void SetWrapFocus(const bool& bWrapFocus) { m_bWrapFocus = bWrapFocus; }
    bool GetWrapFocus() const { return m_bWrapFocus; }

protected:
    Zt_TListDoubleLinked<CGUIObject*> m_kChildren;
    Zt_TListDoubleLinked<CGUIObject*> m_kDrawOrder;
    bool m_bWrapFocus;

private:
    // The children in drawing order with their current rectangles, for finding the few
    // in sight when they lie in order along one axis.
    struct DrawIndex_t
    {
        std::vector<CGUIObject*> m_kObjects;
        // Near edges, in ascending order along the axis.
        std::vector<float> m_kNear;
        // The farthest far edge up to each child.
        std::vector<double> m_kReach;
        double m_dMagnitude = 0.0;
        // 0 x, 1 y, -1 in no order.
        int m_iAxis = -1;
        bool m_bValid = false;
    };

    static unsigned long long NextStamp();
    // Starts a pass for the children: they take the current position from here on.
    void BeginChildPass() const;
    void UpdateMarkedChildren();
    // Draws the children in sight when the index finds them; false to walk all instead.
    bool DrawIndexedChildren(const CGUIRect& kClip);
    void BuildDrawIndex();
    void ChildGeometryChanged(bool bCurrent);
    void ChildOrderChanged();
    void DrawOrderChanged();
    // Drops a leaving child from the bookkeeping (not from the lists).
    void ForgetChild(const CGUIObject* pkChild);

    mutable unsigned long long m_ullWalkStamp = NextStamp();
    mutable float m_fWalkOriginX = 0.0f;
    mutable float m_fWalkOriginY = 0.0f;
    // False while some child may hold another parent position than the last pass gave.
    mutable bool m_bChildOriginsUniform = true;
    std::vector<CGUIObject*> m_kChildrenToUpdate;
    unsigned long long m_ullNextChildOrder = 0;
    int m_iChildLayouters = 0;
    // The child RemoveObject is unlinking: its SetParentInternal calls back, and a second
    // search, which finds nothing, would walk all other children.
    const CGUIObject* m_pkChildLeaving = nullptr;
    unsigned int m_uiDrawOrderVersion = 0;
    DrawIndex_t m_kDrawIndex;
    mutable std::vector<CGUIObject*> m_kChildIndex;
    mutable bool m_bChildIndexValid = true;
    mutable bool m_bExtentValid = false;
    mutable float m_fExtentRight = 0.0f;
    mutable float m_fExtentBottom = 0.0f;

    bool FocusStepComposite(CGUIObject* pkRequester, const bool& bDescend, bool bForward);
    bool FocusStepDownComposite(bool bForward);
    bool FocusWrapStep(bool bForward);
    bool TryAndPassOn(bool bForward);
    // Moves a draw-list node holding pkChild; false when pkChild is not in it.
    bool MoveInDrawOrder(CGUIObject* pkChild, bool bToEnd);
    void RotateChild(CGUIObject* pkChild, const unsigned int& uiDegrees);
};
