#pragma once

#include "core/CGUIObject.h"
#include "zt/Zt_TListDoubleLinked.h"

class Zt_String;

// A GUI object that owns children. They are kept in two lists holding the same
// objects: the logical list (tab order, child index, streaming, lookup, layout) and
// the draw list (drawn first to last, hit-tested last to first).
class CGUICompositeObject : public CGUIObject
{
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

    void SetWrapFocus(const bool& bWrapFocus) { m_bWrapFocus = bWrapFocus; }
    bool GetWrapFocus() const { return m_bWrapFocus; }

protected:
    Zt_TListDoubleLinked<CGUIObject*> m_kChildren;
    Zt_TListDoubleLinked<CGUIObject*> m_kDrawOrder;
    bool m_bWrapFocus;

private:
    bool FocusStepComposite(CGUIObject* pkRequester, const bool& bDescend, bool bForward);
    bool FocusStepDownComposite(bool bForward);
    bool FocusWrapStep(bool bForward);
    bool TryAndPassOn(bool bForward);
    // Moves a draw-list node holding pkChild; false when pkChild is not in it.
    bool MoveInDrawOrder(CGUIObject* pkChild, bool bToEnd);
    void RotateChild(CGUIObject* pkChild, const unsigned int& uiDegrees);
};
