#pragma once

#include "core/CGUIAnimatable.h"
#include "core/CGUIBehaviour.h"
#include "core/CGUILayouter.h"
#include "core/CGUIRect.h"
#include "core/ResourceIDs.h"
#include "core/StreamTypes.h"
#include <memory>

class CGUIBehaviourDecorator;
class CGUIBitmapPlane;
class CGUICompositeObject;
class CGUIValue;
class CDataPoolConnector;
class CDataPoolEntry;

// The attributes an object copy takes over from its original, as one unit, with the
// defaults of a new object.
struct CGUIObjectAttributes
{
    float m_fXPos = 0.0f;
    float m_fYPos = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    ObjectHandle_t m_eObjectID = ObjectHandle_t(0);
    ObjectHandle_t m_eNeighborRight = ObjectHandle_t(0);
    ObjectHandle_t m_eNeighborLeft = ObjectHandle_t(0);
    ObjectHandle_t m_eNeighborBottom = ObjectHandle_t(0);
    ObjectHandle_t m_eNeighborTop = ObjectHandle_t(0);
    float m_fCurrentWidth = 0.0f;
    float m_fCurrentHeight = 0.0f;
    float m_fCurrentXPos = 0.0f;
    float m_fCurrentYPos = 0.0f;
    float m_fParentAbsXPos = 0.0f;
    float m_fParentAbsYPos = 0.0f;
    bool m_bFocusBoundary = false;
    bool m_bClickThrough = false;
    bool m_bFocussable = true;
    bool m_bGrayedOut = false;
    bool m_bInvisible = false;
    bool m_bDisabled = false;
    unsigned char m_ucAlpha = 255;
};

// Base of everything shown on the screen. The rectangle relative to the parent is
// kept twice: setters change the set rectangle at once, while drawing, hit testing
// and invalidation use the current rectangle, which the redraw pass copies from the
// set one (UpdateInvalidation). Code that changes an object's look or place calls
// InvalidateArea itself.
//
// Threads: objects belong to the GUI thread, and nothing here takes a lock. Another thread
// never calls an object (no setter, no InvalidateArea, no lookup): a worker that moves an
// object and invalidates it races the redraw, unseen. It hands a command to
// CGUICommandHandler::Execute or a value to CGUIDataPool::Set instead; the list of calls
// open to other threads is at CGUI.
class CGUIObject : public CGUIBehaviour, public CGUIAnimatable, protected CGUIObjectAttributes
{
    friend class CGUICompositeObject;

public:
    // Arrow-key directions.
    enum FourWayFocus_t : int
    {
        FOURWAY_LEFT = 0,
        FOURWAY_RIGHT = 1,
        FOURWAY_UP = 2,
        FOURWAY_DOWN = 3
    };

    static const char* const XMLTAG_CONTROLCLASSID;
    static constexpr int CONTROL_CLASS_ID = -22;
    static constexpr unsigned int CLASS_VERSION = 7;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    // The first object asked during one focus movement (a loop guard) and the focus
    // boundary that governs the current movement.
    static CGUIObject* ms_pkFirstRequestedObj;
    static CGUIObject* ms_pkFocusTerminatingObj;

    CGUIObject();
    CGUIObject(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
               const float& fHeight, const ObjectHandle_t& eID);
    CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // Behaviour, layouter and data-pool connector are not copied; neither is the UUID.
    CGUIObject(const CGUIObject& kOther);
    CGUIObject& operator=(const CGUIObject& kOther);
    ~CGUIObject() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool FocusPrevious(CGUIObject* pkRequester, const bool& bDescend) override;
    bool FocusNext(CGUIObject* pkRequester, const bool& bDescend) override;

    // Geometry setters change the set rectangle only and tell the own layouter.
    virtual void SetRelXPos(const float& fX);
    virtual void SetRelYPos(const float& fY);
    virtual void SetWidth(const float& fWidth);
    virtual void SetHeight(const float& fHeight);
    virtual void SetParent(CGUICompositeObject* pkParent);
    virtual CGUIObject* FindObject(const float& fX, const float& fY);
    virtual bool FocusAny();
    virtual bool DoDraw() { return false; }
    virtual bool DoDrawSnapshot();
    virtual bool ClaimFocus();
    virtual void RefreshLayout(CGUILayouter::eMovedEdges_t eEdges) const;
    virtual void SetGrayedOut(const bool& bGrayedOut);
    virtual void SetInvisible(const bool& bInvisible);
    virtual void SetDisabled(const bool& bDisabled);
    virtual void SetFocussable(const bool& bFocussable);
    virtual bool IsHighlightable() const;
    // Whether the object looks different while it is under the pointer, pressed, dragged or has the
    // focus: only then does a change of these draw it again.
    virtual bool ShowsHighlightOrFocus() const { return true; }
    virtual bool IsCompositeObject() const { return false; }
    virtual void CreateSnapshot(unsigned int uiColor);
    virtual void EnableSnapshotDrawing();
    virtual void DisableSnapshotDrawing(bool bDeletePlane);
    virtual bool SetValue(const CGUIValue& kValue);
    virtual bool SetValue(CDataPoolEntry& rkEntry);
    // Offers this object as an arrow-key candidate; always false.
    virtual bool FourWayNext(FourWayFocus_t eDirection);
    virtual bool CreateBitmapPlane();
    virtual void HandleDraw(const CGUIRect& kRect);
    virtual bool FocusNextDown();
    virtual bool FocusPreviousDown();

    void Init(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // Binds the object to the data-pool entries that list its ID.
    void NotifyOfCreation();

    float GetRelXPos() const { return m_fXPos; }
    float GetRelYPos() const { return m_fYPos; }
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    float GetCurrentRelXPos() const { return m_fCurrentXPos; }
    float GetCurrentRelYPos() const { return m_fCurrentYPos; }
    float GetCurrentWidth() const { return m_fCurrentWidth; }
    float GetCurrentHeight() const { return m_fCurrentHeight; }
    float GetParentAbsXPos() const
    {
        ResolveParentOrigin();
        return m_fParentAbsXPos;
    }
    float GetParentAbsYPos() const
    {
        ResolveParentOrigin();
        return m_fParentAbsYPos;
    }
    float GetDistanceRight() const;
    float GetDistanceBottom() const;
    float GetCurrentAbsXPos() const;
    float GetCurrentAbsYPos() const;
    CGUIRect GetCurrentAbsRect() const;
    // The current rectangle on the screen (current position plus the parent's
    // absolute position): what drawing, hit testing and invalidation use.
    CGUIRect GetCurrentScreenRect() const;

    CGUICompositeObject* GetParent() const { return m_pkParent; }
    // Only AddObject, RemoveObject and SetParent call it.
    void SetParentInternal(CGUICompositeObject* pkParent);
    bool IsDescendantOf(const CGUIObject* pkObject) const;

    void InvalidateArea();
    // True when the area is hidden; clips kRect by the ancestors otherwise.
    bool CalculateInvalidatedRect(CGUIRect& kRect) const;
    void UpdateInvalidation();
    void SetAlpha(unsigned char ucAlpha);
    unsigned char GetAlpha() const { return m_ucAlpha; }

    CGUIObject* GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible) const;
    ObjectHandle_t GetObjectID() const { return m_eObjectID; }
    void SetObjectID(const ObjectHandle_t& eID) { m_eObjectID = eID; }
    const UUID_t& GetUUID() const { return m_kUUID; }

    ObjectHandle_t GetNeighborRight() const { return m_eNeighborRight; }
    ObjectHandle_t GetNeighborLeft() const { return m_eNeighborLeft; }
    ObjectHandle_t GetNeighborBottom() const { return m_eNeighborBottom; }
    ObjectHandle_t GetNeighborTop() const { return m_eNeighborTop; }
    void SetNeighborRight(const ObjectHandle_t& eID) { m_eNeighborRight = eID; }
    void SetNeighborLeft(const ObjectHandle_t& eID) { m_eNeighborLeft = eID; }
    void SetNeighborTop(const ObjectHandle_t& eID) { m_eNeighborTop = eID; }

    bool IsClickable() const;
    bool IsDragable() const { return IsClickable(); }
    bool IsFocussable() const;
    bool IsFocussed() const;
    bool IsHighlighted() const;
    bool IsPressed() const;
    bool IsDragged() const;
    bool IsGrayedOut() const { return m_bGrayedOut; }
    bool IsInvisible() const { return m_bInvisible; }
    bool IsDisabled() const { return m_bDisabled; }
    bool IsClickThrough() const { return m_bClickThrough; }
    bool IsFocusBoundary() const { return m_bFocusBoundary; }
    bool GetFocussableFlag() const { return m_bFocussable; }
    // Ends Tab and arrow movements that start below this object at this object.
    void SetFocusBoundary(const bool& bBoundary) { m_bFocusBoundary = bBoundary; }
    bool IsInvalidationPending() const { return m_bInvalidationPending; }
    bool IsSnapshotDrawing() const { return m_bSnapshotDrawing; }

    bool RequestFocus();
    bool IsInSector(FourWayFocus_t eDirection) const;

    void SetBehaviour(CGUIBehaviourDecorator* pkBehaviour);
    CGUIBehaviourDecorator* GetBehaviour() const { return m_pkBehaviour; }
    void SetLayouter(CGUILayouter* pkLayouter);
    CGUILayouter* GetLayouter() const { return m_pkLayouter; }
    CDataPoolConnector* GetDataPoolConnector();
    bool HasDataPoolConnector() const { return m_pkDataPoolConnector != nullptr; }

    unsigned int GetBitmapID() const { return m_uiBitmapPlaneID; }
    CGUIBitmapPlane* GetBitmapPlane() const;
    void DeleteSnapshot();
    // Draws this object and its subtree into a plane at (x, y).
    void RenderToBitmap(unsigned int uiPlaneID, float fX, float fY);

protected:
    enum TryFocus_t
    {
        TRY_REFUSED,
        TRY_TAKEN,
        // The movement came back to the first object it asked: it ends.
        TRY_LOOPED
    };

    void SetClickThroughFlag(const bool& bClickThrough) { m_bClickThrough = bClickThrough; }
    // The loop guard of a focus movement, then RequestFocus.
    TryFocus_t TryFocus();
    bool PassFocusToParent(bool bForward);
    // A Tab movement without requester, called on the focussed object.
    bool StartFocusMovement(bool bForward);
    // Starts the movement from the focussed object once it is known to be this one.
    bool ContinueFocusMovement(bool bForward);
    // The first steps of HandleDraw: false when nothing is to be drawn; otherwise the
    // clip rectangle is set and the alpha multiplied in (give the saved one back).
    bool BeginDraw(const CGUIRect& kRect, CGUIRect& rkClip, unsigned char& rucSavedAlpha);
    // BeginDraw's test alone, without side effects: lets a composite pass over the many
    // children of a long list that are out of sight without calling into each of them.
    bool IsDrawnIn(const CGUIRect& kRect, const CGUIRect& kInvalidated, CGUIRect& rkClip) const;
    // The composite's recursive version for composites.
    void UpdateInvalidationOfSubtree();
    // The first of this object and its ancestors, the root excluded, that ends
    // focus movement (a wrapping composite or a focus boundary).
    CGUIObject* FindFocusTerminatingObject();
    void CopyObjectAttributes(const CGUIObject& kOther);
    // A redraw pass visits only the objects marked here and their ancestors; the other
    // children of a visited composite take its new position when they are next asked
    // (ResolveParentOrigin), with the values the visit would have given them.
    void ResolveParentOrigin() const;
    // Marks this object and its ancestors for the next redraw pass.
    void MarkForUpdate();
    // The set rectangle or the visibility changed.
    void SetGeometryChanged();

    // Geometry, IDs, flags and alpha live in CGUIObjectAttributes.
    UUID_t m_kUUID;
    CGUICompositeObject* m_pkParent = nullptr;
    CGUIBehaviourDecorator* m_pkBehaviour;
    CGUILayouter* m_pkLayouter;
    bool m_bInvalidationPending;
    bool m_bSnapshotDrawing;
    unsigned int m_uiBitmapPlaneID;
    std::unique_ptr<CDataPoolConnector> m_pkDataPoolConnector;

private:
    // GetCurrentScreenRect once ResolveParentOrigin has run.
    CGUIRect ResolvedScreenRect() const;

    // The parent's pass (its stamp) whose position m_fParentAbs*Pos holds.
    mutable unsigned long long m_ullOriginStamp = 0;
    // Grows along the parent's logical child order.
    unsigned long long m_ullChildOrder = 0;
    bool m_bMarkedForUpdate = false;

    // Stores one side of the set rectangle; a change is marked and told to the layouter.
    void SetGeometryField(float& rfField, float fValue, CGUILayouter::eMovedEdges_t eEdge);
    bool FocusStep(CGUIObject* pkRequester, bool bForward);
    bool FocusStepDown(bool bForward);
    void ReadNeighbors();
    // The centre of the current rectangle in absolute coordinates.
    float GetCurrentCenterX() const;
    float GetCurrentCenterY() const;
};
