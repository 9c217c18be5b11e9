/*
 * Carries the state of one node in the tree of GUI objects and decides when it is redrawn. Setters
 * change the set geometry and mark the path up to the root; the next update pass copies the set
 * values into the drawn ("current") ones, and invalidation, hit testing and drawing work on those.
 * A parent's absolute position is cached in each child and brought up to date on demand by
 * comparing stamps. The object also moves the focus step by step through its parent, owns its
 * layouter, is bound to a behaviour, can draw from a snapshot plane, and reads and writes itself
 * as a stream.
 */
#include "core/CGUIObject.h"

#include "core/CGUI.h"
#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUILayoutHelper.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CSafeGUIObjectPtr.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"
#include "core/UpperLayerCalls.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIDataPool.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "wrappers/CGfxWrap.h"
#include <cstring>
#include <new>

using GUIServices::Gfx;

const char* const CGUIObject::XMLTAG_CONTROLCLASSID = "ControlClassID";

// Both pointers are shared by all objects, because each step of a focus movement runs on a
// different one. StartFocusMovement clears the first, and ContinueFocusMovement sets the second
// anew before the focus leaves the starting object.
CGUIObject* CGUIObject::ms_pkFirstRequestedObj = nullptr;
CGUIObject* CGUIObject::ms_pkFocusTerminatingObj = nullptr;

namespace
{
// Queries about focus and highlight need no event handler: without one nothing is
// focussed, so asking must not create the service.
CGUIEventHandler* ExistingEventHandler()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasEventHandler() ? &rkRegistry.GetEventHandler() : nullptr;
}

CGUIObject* GetFocussed()
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    return pkHandler != nullptr ? pkHandler->GetFocussedObject() : nullptr;
}

const char* const XMLTAG_GUIOBJECT = "GUIObject";
const char* const XMLTAG_GUIOBJECT_END = "/GUIObject";
const char* const XMLTAG_UUID = "UUID";
const char* const XMLTAG_XPOS = "XPos";
const char* const XMLTAG_YPOS = "YPos";
const char* const XMLTAG_WIDTH = "Width";
const char* const XMLTAG_HEIGHT = "Height";
const char* const XMLTAG_OBJECTID = "ObjectID";
const char* const XMLTAG_FOCUSSABLE = "Focussable";
const char* const XMLTAG_INVISIBLE = "Invisible";
const char* const XMLTAG_GRAYEDOUT = "GrayedOut";
const char* const XMLTAG_DISABLED = "Disabled";
const char* const XMLTAG_CLICKTHROUGH = "ClickThrough";
const char* const XMLTAG_ALPHA = "Alpha";
const char* const XMLTAG_OVERRIDDENNEIGHBORS = "OverriddenNeighbors";
const char* const XMLTAG_NEIGHBORRIGHT = "NeighborRight";
const char* const XMLTAG_NEIGHBORLEFT = "NeighborLeft";
const char* const XMLTAG_NEIGHBORTOP = "NeighborTop";
const char* const XMLTAG_NEIGHBORBOTTOM = "NeighborBottom";

// Equal as stored: a NaN matches itself, 0 and -0 differ.
bool SameBits(float fA, float fB)
{
    // UpdateInvalidation uses this to find out whether an object moved. With a plain comparison a
    // NaN position would differ from itself and count as a move in every pass.
    return std::memcmp(&fA, &fB, sizeof(float)) == 0;
}
} // namespace

CGUIObject::CGUIObject()
{
    // Handle 0 stands for "no ID", so NotifyOfCreation does not report such an object to the data
    // pool.
    Init(nullptr, CGUIRect(), ObjectHandle_t(0));
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const ObjectHandle_t& eID)
{
    Init(pkParent, CGUIRect(fX, fY, fX + fWidth, fY + fHeight), eID);
    InvalidateArea();
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
{
    Init(pkParent, kRect, eID);
    InvalidateArea();
}

CGUIObject::CGUIObject(const CGUIObject& kOther)
    : CGUIBehaviour(kOther), CGUIAnimatable(kOther), CGUIObjectAttributes(), m_kUUID(), m_pkParent(nullptr),
      m_pkBehaviour(nullptr), m_pkLayouter(nullptr), m_pkDataPoolConnector()
{
    // With a null parent at this point, the call below finds a parent different from that of
    // kOther and adds the copy there, so the copy becomes a sibling of its source. Behaviour,
    // layouter and connector are not shared with it.
    CopyObjectAttributes(kOther);
}

CGUIObject& CGUIObject::operator=(const CGUIObject& kOther)
{
    if (this == &kOther)
    {
        // Going on would release the behaviour, the layouter and the connector of the very object
        // that is being copied.
        return *this;
    }
    // The target's own helpers are released, not just forgotten.
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->SetObject(nullptr);
        m_pkBehaviour = nullptr;
    }
    SetLayouter(nullptr);
    m_pkDataPoolConnector.reset();

    CGUIBehaviour::operator=(kOther);
    CGUIAnimatable::operator=(kOther);
    CopyObjectAttributes(kOther);
    return *this;
}

void CGUIObject::CopyObjectAttributes(const CGUIObject& kOther)
{
    // The cached parent position is copied along with the attributes, so the source has to refresh
    // it first. Resolving the target also brings the stamp of its own parent up to date, which is
    // read below.
    kOther.ResolveParentOrigin();
    ResolveParentOrigin();
    static_cast<CGUIObjectAttributes&>(*this) = static_cast<const CGUIObjectAttributes&>(kOther);
    if (m_pkParent != nullptr)
    {
        // The copied parent position stands until the parent's next pass.
        m_ullOriginStamp = m_pkParent->m_ullWalkStamp;
        // This child now holds a position that did not come from its parent's walk, so the parent
        // can no longer take all its children to have the same origin.
        m_pkParent->m_bChildOriginsUniform = false;
        m_pkParent->ChildGeometryChanged(true);
    }
    MarkForUpdate();
    m_kStreamName = kOther.m_kStreamName;
    m_uiBitmapPlaneID = 0;
    m_bInvalidationPending = false;
    m_bSnapshotDrawing = false;
    m_pkBehaviour = nullptr;
    m_pkLayouter = nullptr;
    m_pkDataPoolConnector.reset();

    // The target follows its source: it leaves its own parent and joins that of kOther. Under a
    // common parent it keeps its place.
    if (kOther.m_pkParent != m_pkParent)
    {
        if (m_pkParent != nullptr)
        {
            m_pkParent->RemoveObject(this);
        }
        if (kOther.m_pkParent != nullptr)
        {
            kOther.m_pkParent->AddObject(this);
        }
    }
    InvalidateArea();
}

CGUIObject::~CGUIObject()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();

    // The behaviour hears of the deletion first, while parent, layouter and planes are still
    // there, and is unbound only further down. The services are told only if they exist, so that a
    // destruction does not bring one to life.
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->OnDelete();
    }
    if (rkRegistry.HasEventHandler())
    {
        rkRegistry.GetEventHandler().NotifyOfDestruction(this);
    }
    if (CGUI::ms_pkInstance != nullptr && static_cast<CGUIObject*>(CGUI::ms_pkInstance) != this)
    {
        CGUI::ms_pkInstance->NotifyOfDestruction(this);
    }
    CSafeGUIObjectPtr::NotifyOfDestruction(this);
    if (rkRegistry.HasTimer())
    {
        CGUITimer& rkTimer = rkRegistry.GetTimer();
        // One object can have several callbacks registered, so removal is repeated until the timer
        // knows none for it.
        while (rkTimer.IsAnimating(this))
        {
            rkTimer.RemoveAnimationCallback(this);
        }
    }
    if (rkRegistry.HasAnimationHandler())
    {
        NUpperLayer::NotifyOfDestruction(rkRegistry.GetAnimationHandler(), this);
    }
    if (m_pkParent != nullptr)
    {
        // The local copy keeps the parent reachable for ForgetChild even if m_pkParent is cleared
        // while the object is being removed.
        CGUICompositeObject* pkParent = m_pkParent;
        pkParent->RemoveObject(this);
        pkParent->ForgetChild(this);
    }
    InvalidateArea();
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->SetObject(nullptr);
    }
    // The layouter's destructor drops its binding first and then calls SetLayouter(nullptr) on
    // this object. There the layouter no longer names this object as its own, so it is not deleted
    // a second time.
    CGUILayouter* pkLayouter = m_pkLayouter;
    delete pkLayouter;
    m_pkLayouter = nullptr;
    if (rkRegistry.HasGfxWrap())
    {
        rkRegistry.GetGfxWrap().DeleteBitmapPlanes(this);
    }
    m_pkDataPoolConnector.reset();
}

void CGUIObject::Init(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
{
    static_cast<CGUIObjectAttributes&>(*this) = CGUIObjectAttributes();
    m_fXPos = kRect.m_fX1;
    m_fYPos = kRect.m_fY1;
    m_fWidth = kRect.m_fX2 - kRect.m_fX1;
    m_fHeight = kRect.m_fY2 - kRect.m_fY1;
    m_eObjectID = eID;
    // Drawn and set values start out equal, so the first pass does not take a new object for one
    // that moved.
    m_fCurrentWidth = m_fWidth;
    m_fCurrentHeight = m_fHeight;
    m_fCurrentXPos = m_fXPos;
    m_fCurrentYPos = m_fYPos;
    m_pkParent = nullptr;
    m_pkBehaviour = nullptr;
    m_pkLayouter = nullptr;
    m_bInvalidationPending = false;
    m_bSnapshotDrawing = false;
    m_uiBitmapPlaneID = 0;
    m_pkDataPoolConnector.reset();
    SetStreamName(Zt_String(XMLTAG_GUIOBJECT));
    m_kUUID = GenerateUUID();
    NotifyOfCreation();
    // Joining the parent comes last, because the parent then works with an object whose fields are
    // all set. Resetting them afterwards would wipe out the link again.
    if (pkParent != nullptr)
    {
        pkParent->AddObject(this);
    }
}

void CGUIObject::NotifyOfCreation()
{
    if (m_eObjectID != 0)
    {
        CGUIDataPool::NotifyOfCreation(this);
    }
}

// --- Geometry ---------------------------------------------------------------------------

void CGUIObject::SetGeometryField(float& rfField, float fValue, CGUILayouter::eMovedEdges_t eEdge)
{
    // A NaN never compares equal, so it is always stored.
    if (fValue != rfField)
    {
        // The value is stored before the layouter hears of it, so InitLayouter can read the new
        // geometry. Nothing is invalidated here, and the drawn values stay as they are until
        // UpdateInvalidation runs.
        rfField = fValue;
        SetGeometryChanged();
        if (m_pkLayouter != nullptr)
        {
            m_pkLayouter->InitLayouter(eEdge);
        }
    }
}

void CGUIObject::SetRelXPos(const float& fX)
{
    SetGeometryField(m_fXPos, fX, CGUILayouter::XPOS);
}

void CGUIObject::SetRelYPos(const float& fY)
{
    SetGeometryField(m_fYPos, fY, CGUILayouter::YPOS);
}

void CGUIObject::SetWidth(const float& fWidth)
{
    SetGeometryField(m_fWidth, fWidth, CGUILayouter::WIDTH);
}

void CGUIObject::SetHeight(const float& fHeight)
{
    SetGeometryField(m_fHeight, fHeight, CGUILayouter::HEIGHT);
}

float CGUIObject::GetDistanceRight() const
{
    if (m_pkParent == nullptr)
    {
        return 0.0f;
    }
    // An object at 10 that is 30 wide, in a parent whose width is 100, has 60 left on its right.
    // The result is negative when the object sticks out beyond the parent's edge.
    return m_pkParent->GetWidth() - (m_fXPos + m_fWidth);
}

float CGUIObject::GetDistanceBottom() const
{
    if (m_pkParent == nullptr)
    {
        return 0.0f;
    }
    return m_pkParent->GetHeight() - (m_fYPos + m_fHeight);
}

float CGUIObject::GetCurrentAbsXPos() const
{
    // "Current" here means the set positions summed up to the root, whereas the m_fCurrent fields
    // and GetCurrentScreenRect give the state of the last pass. After a move from 10 to 50 below a
    // root at 0, this returns 50 at once, while the screen rectangle starts at 10 until the pass
    // has run.
    return CGUILayoutHelper::GetCurrentAbsXPos(this);
}

float CGUIObject::GetCurrentAbsYPos() const
{
    return CGUILayoutHelper::GetCurrentAbsYPos(this);
}

CGUIRect CGUIObject::GetCurrentAbsRect() const
{
    return CGUILayoutHelper::GetCurrentAbsRect(this);
}

CGUIRect CGUIObject::GetCurrentScreenRect() const
{
    ResolveParentOrigin();
    return ResolvedScreenRect();
}

CGUIRect CGUIObject::ResolvedScreenRect() const
{
    // The caller must have resolved the parent origin, on this object or on a descendant;
    // otherwise the cached parent position may date from before the parent's last pass.
    const float fX = m_fCurrentXPos + m_fParentAbsXPos;
    const float fY = m_fCurrentYPos + m_fParentAbsYPos;
    return CGUIRect(fX, fY, fX + m_fCurrentWidth, fY + m_fCurrentHeight);
}

void CGUIObject::RefreshLayout(CGUILayouter::eMovedEdges_t eEdges) const
{
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->DoLayout(eEdges);
    }
}

void CGUIObject::SetParent(CGUICompositeObject* pkParent)
{
    if (pkParent == m_pkParent)
    {
        return;
    }
    if (pkParent == nullptr)
    {
        SetParentInternal(nullptr);
        return;
    }
    // Hanging an object below itself would make every walk of the tree endless.
    for (const CGUIObject* pkAncestor = pkParent; pkAncestor != nullptr; pkAncestor = pkAncestor->m_pkParent)
    {
        if (pkAncestor == this)
        {
            return;
        }
    }
    pkParent->AddObject(this);
}

void CGUIObject::SetParentInternal(CGUICompositeObject* pkParent)
{
    // Invalidated twice: here with the old ancestors, for the place the object leaves, and at the
    // end with the new ones, for the place it takes.
    InvalidateArea();
    if (m_pkParent != nullptr)
    {
        CGUICompositeObject* pkOldParent = m_pkParent;
        // Cleared before the old parent is called, so that a call coming back here finds no parent
        // and does not remove the object again.
        m_pkParent = nullptr;
        pkOldParent->RemoveObject(this);
    }
    m_pkParent = pkParent;
    if (pkParent != nullptr)
    {
        // The old parent's position stands until the new parent's next pass.
        pkParent->ResolveParentOrigin();
        m_ullOriginStamp = pkParent->m_ullWalkStamp;
        pkParent->m_bChildOriginsUniform = false;
        // MarkForUpdate stops at once at an object already marked, so it cannot list this one with
        // its new parent. Without the entry made here the next pass would not reach the object.
        if (m_bMarkedForUpdate)
        {
            // Marked while it had no parent to list it.
            pkParent->m_kChildrenToUpdate.push_back(this);
            pkParent->MarkForUpdate();
        }
    }
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->DoLayout(CGUILayouter::ALL);
    }
    InvalidateArea();
}

bool CGUIObject::IsDescendantOf(const CGUIObject* pkObject) const
{
    if (pkObject == nullptr || !pkObject->IsCompositeObject())
    {
        return false;
    }
    // The search begins at the parent, so an object does not count as its own descendant.
    // SetInvisible therefore compares the focussed object with itself separately.
    for (const CGUIObject* pkAncestor = m_pkParent; pkAncestor != nullptr;
         pkAncestor = pkAncestor->m_pkParent)
    {
        if (pkAncestor == pkObject)
        {
            return true;
        }
    }
    return false;
}

// --- Invalidation and drawing -----------------------------------------------------------

void CGUIObject::InvalidateArea()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Without a graphics wrapper nothing is on the screen that could be stale.
    if (m_bInvisible || !rkRegistry.HasGfxWrap())
    {
        return;
    }
    CGUIRect kRect = GetCurrentScreenRect();
    // A turned snapshot covers only the box around its projected corners: a flip's page shown or hidden
    // edge-on changes a strip, not its rectangle.
    const CGUIBitmapPlane* pkPlane = m_bSnapshotDrawing ? GetBitmapPlane() : nullptr;
    if (pkPlane != nullptr && (pkPlane->GetRotationX() != 0.0f || pkPlane->GetRotationY() != 0.0f))
    {
        if (!kRect.InterSect(pkPlane->GetScreenArea()).m_bValid)
        {
            return;
        }
    }
    // A result of true means there is nothing to redraw. Otherwise the place last drawn is
    // invalidated now, and the pending flag makes UpdateInvalidation call this method again once
    // the new geometry has been taken over. An object moved from 10 to 50 thus has both places
    // redrawn.
    if (!CalculateInvalidatedRect(kRect))
    {
        m_bInvalidationPending = true;
        MarkForUpdate();
        rkRegistry.GetGfxWrap().InvalidateRect(kRect);
    }
}

// Cuts kRect down to what the ancestors let through and returns true if the object cannot be on
// the screen. It cannot when it has an invisible ancestor or when its tree does not end at the
// root instance. If no root instance exists, a detached object or tree is treated as shown.
bool CGUIObject::CalculateInvalidatedRect(CGUIRect& kRect) const
{
    const CGUIObject* pkRoot = CGUI::ms_pkInstance;
    if (this == pkRoot)
    {
        return false;
    }
    if (m_pkParent == nullptr)
    {
        // Detached while a tree is shown: nothing of it is on the screen.
        return pkRoot != nullptr;
    }
    // This one call refreshes the whole chain of ancestors, as it climbs to the top first. That is
    // why the loop can use ResolvedScreenRect on each of them.
    ResolveParentOrigin();
    const CGUIObject* pkTop = nullptr;
    for (const CGUIObject* pkAncestor = m_pkParent; pkAncestor != nullptr;
         pkAncestor = pkAncestor->m_pkParent)
    {
        // An object reaching from 90 to 130 in a parent that ends at 100 leaves only 90 to 100 to
        // be redrawn.
        kRect.InterSect(pkAncestor->ResolvedScreenRect());
        if (pkAncestor->m_bInvisible)
        {
            return true;
        }
        pkTop = pkAncestor;
    }
    return pkRoot != nullptr && pkTop != pkRoot;
}

void CGUIObject::UpdateInvalidation()
{
    ResolveParentOrigin();
    CGUICompositeObject* pkParent = m_pkParent;
    if (pkParent != nullptr)
    {
        // The parent must have taken over its own new values before this runs, so a pass has to go
        // from parent to child. With the parent at 20 and its own origin at 100, the origin here
        // is 120, and an object at 5 is drawn at 125.
        m_fParentAbsXPos = pkParent->m_fCurrentXPos + pkParent->m_fParentAbsXPos;
        m_fParentAbsYPos = pkParent->m_fCurrentYPos + pkParent->m_fParentAbsYPos;
        m_ullOriginStamp = pkParent->m_ullWalkStamp;
        // ResolveParentOrigin hands the walk origin to children that a pass left out. A child
        // whose computed origin differs from it even in one bit makes the parent's uniform flag
        // untrue.
        if (!SameBits(m_fParentAbsXPos, pkParent->m_fWalkOriginX) ||
            !SameBits(m_fParentAbsYPos, pkParent->m_fWalkOriginY))
        {
            pkParent->m_bChildOriginsUniform = false;
        }
    }
    else
    {
        // Applies to the top of a tree and also to an object that RenderToBitmap has cut off from
        // its parent for the time of drawing.
        m_fParentAbsXPos = 0.0f;
        m_fParentAbsYPos = 0.0f;
    }
    // This has to be settled before the four assignments below, which make both sets of values
    // equal.
    const bool bMoved = !SameBits(m_fCurrentXPos, m_fXPos) || !SameBits(m_fCurrentYPos, m_fYPos) ||
                        !SameBits(m_fCurrentWidth, m_fWidth) || !SameBits(m_fCurrentHeight, m_fHeight);
    m_fCurrentXPos = m_fXPos;
    m_fCurrentYPos = m_fYPos;
    m_fCurrentWidth = m_fWidth;
    m_fCurrentHeight = m_fHeight;
    if (bMoved && pkParent != nullptr)
    {
        pkParent->ChildGeometryChanged(true);
    }
    if (m_bInvalidationPending)
    {
        // InvalidateArea sets the pending flag itself, so the flag is cleared after the call. In
        // the reverse order it would stay set, and the object would be invalidated again in later
        // passes.
        InvalidateArea();
        m_bInvalidationPending = false;
    }
}

void CGUIObject::SetAlpha(unsigned char ucAlpha)
{
    m_ucAlpha = ucAlpha;
    InvalidateArea();
}

bool CGUIObject::IsDrawnIn(const CGUIRect& kRect, const CGUIRect& kInvalidated, CGUIRect& rkClip) const
{
    if (m_bInvisible)
    {
        return false;
    }
    // Cheap exit for a rectangle wholly beside an ordered one: the intersection below
    // would come out empty. Edges are summed as GetCurrentScreenRect does.
    ResolveParentOrigin();
    const float fX1 = m_fCurrentXPos + m_fParentAbsXPos;
    const float fY1 = m_fCurrentYPos + m_fParentAbsYPos;
    const float fX2 = fX1 + m_fCurrentWidth;
    const float fY2 = fY1 + m_fCurrentHeight;
    if (kRect.m_bValid && kRect.m_fX1 < kRect.m_fX2 && kRect.m_fY1 < kRect.m_fY2 &&
        (fY2 <= kRect.m_fY1 || kRect.m_fY2 <= fY1 || fX2 <= kRect.m_fX1 || kRect.m_fX2 <= fX1))
    {
        return false;
    }
    // The clip is the part of the object inside kRect. The invalidated rectangle only decides
    // whether to draw and does not narrow the clip. Earlier returns leave rkClip as it was, so it
    // has a meaning only when the result is true.
    rkClip = ResolvedScreenRect();
    rkClip.InterSect(kRect);
    return rkClip.m_bValid && rkClip.Overlaps(kInvalidated);
}

bool CGUIObject::BeginDraw(const CGUIRect& kRect, CGUIRect& rkClip, unsigned char& rucSavedAlpha)
{
    if (m_bInvisible)
    {
        // Also without a graphics wrapper.
        return false;
    }
    CGfxWrap& rkGfx = Gfx();
    if (!IsDrawnIn(kRect, rkGfx.GetInvalidatedRect(), rkClip))
    {
        return false;
    }
    rkGfx.SetCliprect(rkClip);
    // A caller that gets true has to set this alpha again after drawing, as HandleDraw does; on
    // false nothing was changed. Alphas multiply on the way down: an object at 128 drawn while the
    // alpha is 200 gets 25600 / 255, which is 100.
    rucSavedAlpha = rkGfx.GetDrawingAlpha();
    // The factor is the saved alpha / 255, so this is alpha x factor truncated,
    // without the float error that could cost a whole step.
    rkGfx.SetDrawingAlpha(
        static_cast<unsigned char>((static_cast<unsigned int>(m_ucAlpha) * rucSavedAlpha) / 255u));
    return true;
}

void CGUIObject::HandleDraw(const CGUIRect& kRect)
{
    CGUIRect kClip;
    unsigned char ucSavedAlpha = 255;
    if (!BeginDraw(kRect, kClip, ucSavedAlpha))
    {
        return;
    }
    if (m_bSnapshotDrawing)
    {
        DoDrawSnapshot();
    }
    else
    {
        DoDraw();
    }
    Gfx().SetDrawingAlpha(ucSavedAlpha);
}

CGUIObject* CGUIObject::FindObject(const float& fX, const float& fY)
{
    if (m_bInvisible || m_bClickThrough)
    {
        return nullptr;
    }
    const CGUIRect kRect = GetCurrentScreenRect();
    if (!kRect.m_bValid)
    {
        return nullptr;
    }
    // Left and top edges belong to the object, right and bottom edges do not. An object at 10 that
    // is 30 wide is hit at 10 but not at 40, so of two objects side by side only one is hit on the
    // common edge.
    if (kRect.m_fX1 <= fX && fX < kRect.m_fX2 && kRect.m_fY1 <= fY && fY < kRect.m_fY2)
    {
        return this;
    }
    return nullptr;
}

// --- Lookup and state -------------------------------------------------------------------

CGUIObject* CGUIObject::GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible) const
{
    if (IsCompositeObject())
    {
        return static_cast<const CGUICompositeObject*>(this)->GetObjectByID(eID, bOnlyVisible);
    }
    // Handle 0 matches nothing, since it is what objects without an ID carry.
    if (eID != 0 && eID == m_eObjectID && (!m_bInvisible || !bOnlyVisible))
    {
        return const_cast<CGUIObject*>(this);
    }
    return nullptr;
}

bool CGUIObject::IsClickable() const
{
    if (m_bGrayedOut || m_bInvisible || m_bDisabled)
    {
        return false;
    }
    // Of the ancestors' states only invisibility counts here. Being grayed out or disabled is
    // checked on the object itself and is not inherited through this loop.
    for (const CGUIObject* pkAncestor = m_pkParent; pkAncestor != nullptr;
         pkAncestor = pkAncestor->m_pkParent)
    {
        if (pkAncestor->m_bInvisible)
        {
            return false;
        }
    }
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    // Without an event handler there is no modal dialog.
    return pkHandler == nullptr || pkHandler->IsWithinModalDialogIfAny(this);
}

bool CGUIObject::IsFocussable() const
{
    return IsClickable() && m_bFocussable;
}

bool CGUIObject::IsHighlightable() const
{
    return !m_bGrayedOut && !m_bInvisible && !m_bDisabled;
}

bool CGUIObject::IsFocussed() const
{
    return GetFocussed() == this;
}

bool CGUIObject::IsHighlighted() const
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    return pkHandler != nullptr && pkHandler->GetHighlightedObject() == this;
}

bool CGUIObject::IsPressed() const
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    return pkHandler != nullptr && pkHandler->GetPressedObject() == this;
}

bool CGUIObject::IsDragged() const
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    return pkHandler != nullptr && pkHandler->GetDraggedObject() == this;
}

void CGUIObject::SetInvisible(const bool& bInvisible)
{
    CGUIObject* pkFocussed = GetFocussed();
    // The focus is given up while the object is still visible, before anything below changes.
    // Hiding a composite also takes the focus from any object inside it, however deep.
    if (bInvisible && pkFocussed != nullptr)
    {
        if (m_bInvisible)
        {
            return;
        }
        if (pkFocussed == this || (IsCompositeObject() && pkFocussed->IsDescendantOf(this)))
        {
            CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        }
    }
    if (bInvisible == m_bInvisible)
    {
        return;
    }
    // InvalidateArea does nothing for an invisible object, so it is called on both sides of the
    // change: the call before takes effect when the object is hidden, the one after when it is
    // shown.
    InvalidateArea();
    m_bInvisible = bInvisible;
    SetGeometryChanged();
    InvalidateArea();
    if (m_pkParent != nullptr && m_pkParent->GetLayouter() != nullptr)
    {
        // The layouter is told after the flag has changed, so it can lay out by the new
        // visibility. The behaviour follows last, when the layouter has had its turn.
        m_pkParent->GetLayouter()->OnChildShownOrHidden();
    }
    if (m_pkBehaviour != nullptr)
    {
        if (bInvisible)
        {
            m_pkBehaviour->OnHide();
        }
        else
        {
            m_pkBehaviour->OnShow();
        }
    }
}

void CGUIObject::SetGrayedOut(const bool& bGrayedOut)
{
    if (bGrayedOut && IsFocussed())
    {
        if (m_bGrayedOut)
        {
            return;
        }
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    }
    if (bGrayedOut == m_bGrayedOut)
    {
        return;
    }
    if (bGrayedOut && IsHighlighted())
    {
        CGUIComponentManager::GetInstance().GetEventHandler().SetHighlightedObject(nullptr);
    }
    m_bGrayedOut = bGrayedOut;
    InvalidateArea();
}

void CGUIObject::SetDisabled(const bool& bDisabled)
{
    if (bDisabled && !m_bDisabled && IsFocussed())
    {
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    }
    // Only the loss of the highlight is redrawn. Unlike SetGrayedOut, a change of the disabled
    // state by itself invalidates nothing.
    if (bDisabled && IsHighlighted())
    {
        CGUIComponentManager::GetInstance().GetEventHandler().SetHighlightedObject(nullptr);
        InvalidateArea();
    }
    m_bDisabled = bDisabled;
}

void CGUIObject::SetFocussable(const bool& bFocussable)
{
    if (!bFocussable && m_bFocussable && IsFocussed())
    {
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    }
    m_bFocussable = bFocussable;
}

// --- Focus ------------------------------------------------------------------------------

bool CGUIObject::RequestFocus()
{
    if (!IsFocussable())
    {
        return false;
    }
    CGUIObject* pkFocussed = GetFocussed();
    if (pkFocussed == this)
    {
        return true;
    }
    // The present holder is asked before it loses the focus, and true means that it keeps it. The
    // base version of ClaimFocus passes the question up the parents and ends with false, so
    // without an override along that path the focus is free to go.
    if (pkFocussed != nullptr && pkFocussed->ClaimFocus())
    {
        return false;
    }
    CGUIComponentManager::GetInstance().GetEventHandler().SetFocussedObject(this);
    return true;
}

bool CGUIObject::ClaimFocus()
{
    return m_pkParent != nullptr ? m_pkParent->ClaimFocus() : false;
}

bool CGUIObject::FocusAny()
{
    return RequestFocus();
}

CGUIObject::TryFocus_t CGUIObject::TryFocus()
{
    // The first object tried is remembered even if it refuses. If A and B both refuse and the
    // movement comes back to A, the answer is TRY_LOOPED, which ends a round that would otherwise
    // go on without end.
    if (ms_pkFirstRequestedObj == nullptr)
    {
        ms_pkFirstRequestedObj = this;
    }
    else if (ms_pkFirstRequestedObj == this)
    {
        // Back where the movement began.
        return TRY_LOOPED;
    }
    return RequestFocus() ? TRY_TAKEN : TRY_REFUSED;
}

CGUIObject* CGUIObject::FindFocusTerminatingObject()
{
    // Starts at the object itself and leaves out the top of the tree, which has no parent. Null
    // therefore means that nothing below the top holds the focus in.
    for (CGUIObject* pkObject = this; pkObject != nullptr && pkObject->m_pkParent != nullptr;
         pkObject = pkObject->m_pkParent)
    {
        if (pkObject->m_bFocusBoundary ||
            (pkObject->IsCompositeObject() && static_cast<CGUICompositeObject*>(pkObject)->GetWrapFocus()))
        {
            return pkObject;
        }
    }
    return nullptr;
}

bool CGUIObject::PassFocusToParent(bool bForward)
{
    // The callers have made sure that there is a parent. Passing itself as the requester tells the
    // parent where the movement comes from; a null requester would start a new one.
    return bForward ? m_pkParent->FocusNext(this, true) : m_pkParent->FocusPrevious(this, true);
}

bool CGUIObject::StartFocusMovement(bool bForward)
{
    // A new movement must forget the object tried first in the last one, or it could be reported
    // as looped right at its first step.
    ms_pkFirstRequestedObj = nullptr;
    CGUIObject* pkFocussed = GetFocussed();
    if (pkFocussed == nullptr)
    {
        return CGUI::ms_pkInstance != nullptr ? CGUI::ms_pkInstance->FocusAny() : false;
    }
    // A movement begins at the object that has the focus; started on any other object it does
    // nothing.
    return pkFocussed == this ? ContinueFocusMovement(bForward) : false;
}

bool CGUIObject::ContinueFocusMovement(bool bForward)
{
    if (m_pkParent == nullptr)
    {
        // With no parent there is nowhere to go. The focus stays where it is unless the object can
        // no longer hold it.
        if (!IsFocussable())
        {
            CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        }
        return false;
    }
    // Settled before the parent is called, because FocusStep compares against it further along the
    // way.
    ms_pkFocusTerminatingObj = FindFocusTerminatingObject();
    if (m_bFocusBoundary)
    {
        return false;
    }
    return PassFocusToParent(bForward);
}

bool CGUIObject::FocusStep(CGUIObject* pkRequester, bool bForward)
{
    if (pkRequester == nullptr)
    {
        return StartFocusMovement(bForward);
    }
    // The holder of the focus is passed over without being tried. For the others, both TRY_TAKEN
    // and TRY_LOOPED end the movement, but only the first counts as success; a refusal hands the
    // movement on to the parent.
    if (!IsFocussed())
    {
        const TryFocus_t eResult = TryFocus();
        if (eResult != TRY_REFUSED)
        {
            return eResult == TRY_TAKEN;
        }
    }
    if (m_pkParent == nullptr)
    {
        return false;
    }
    if (this == ms_pkFocusTerminatingObj && m_bFocusBoundary)
    {
        return false;
    }
    return PassFocusToParent(bForward);
}

bool CGUIObject::FocusStepDown(bool bForward)
{
    if (m_pkParent == nullptr)
    {
        return false;
    }
    // Differs from FocusStep in that it neither starts a movement nor stops at a focus boundary.
    // An object that refuses goes back to its parent as the requester.
    if (!IsFocussed())
    {
        const TryFocus_t eResult = TryFocus();
        if (eResult != TRY_REFUSED)
        {
            return eResult == TRY_TAKEN;
        }
    }
    return PassFocusToParent(bForward);
}

bool CGUIObject::FocusNext(CGUIObject* pkRequester, const bool& /*bDescend*/)
{
    return FocusStep(pkRequester, true);
}

bool CGUIObject::FocusPrevious(CGUIObject* pkRequester, const bool& /*bDescend*/)
{
    return FocusStep(pkRequester, false);
}

bool CGUIObject::FocusNextDown()
{
    return FocusStepDown(true);
}

bool CGUIObject::FocusPreviousDown()
{
    return FocusStepDown(false);
}

// --- Four-way candidates ----------------------------------------------------------------

float CGUIObject::GetCurrentCenterX() const
{
    ResolveParentOrigin();
    return m_fCurrentXPos + m_fParentAbsXPos + 0.5f * m_fCurrentWidth;
}

float CGUIObject::GetCurrentCenterY() const
{
    ResolveParentOrigin();
    return m_fCurrentYPos + m_fParentAbsYPos + 0.5f * m_fCurrentHeight;
}

bool CGUIObject::IsInSector(FourWayFocus_t eDirection) const
{
    const CGUIObject* pkFocussed = GetFocussed();
    if (pkFocussed == nullptr)
    {
        if (CGUI::ms_pkInstance != nullptr)
        {
            // Without a focussed object there is nothing to measure from, so the candidate is
            // reset to none while the best distance is kept.
            CGUI::ms_pkInstance->SetBestCandidate(nullptr, CGUI::ms_pkInstance->GetBestDistance());
        }
        return false;
    }
    // Wide enough to negate the lowest int.
    const long long llDX = SaturateToInt(GetCurrentCenterX() - pkFocussed->GetCurrentCenterX());
    // Screen positions grow downwards, so the operands are swapped compared with the line above: a
    // positive value means that this object lies above the focussed one.
    const long long llDY = SaturateToInt(pkFocussed->GetCurrentCenterY() - GetCurrentCenterY());
    // The diagonals separate the sectors, and each diagonal belongs to exactly one of them. An
    // offset of (-10, 10) is left, (10, 10) is up, (10, -10) is right and (-10, -10) is down.
    // Equal centres, (0, 0), lie in no sector.
    switch (eDirection)
    {
    case FOURWAY_LEFT:
        return llDX < 0 && (llDY > 0 ? -llDX >= llDY : llDX < llDY);
    case FOURWAY_RIGHT:
        return llDX > 0 && (llDY < 0 ? -llDY <= llDX : llDX > llDY);
    case FOURWAY_UP:
        return llDY > 0 && (llDX > 0 ? llDX <= llDY : -llDX < llDY);
    case FOURWAY_DOWN:
        return llDY < 0 && (llDX < 0 ? llDX >= llDY : llDX < -llDY);
    }
    return false;
}

bool CGUIObject::FourWayNext(FourWayFocus_t eDirection)
{
    CGUI* pkRoot = CGUI::ms_pkInstance;
    const CGUIObject* pkFocussed = GetFocussed();
    // The root covers the screen: its centre is no neighbour of anything.
    if (pkRoot == nullptr || pkFocussed == nullptr || pkFocussed == this || this == pkRoot ||
        !IsFocussable() || !IsInSector(eDirection))
    {
        return false;
    }
    const int iDX = SaturateToInt(GetCurrentCenterX() - pkFocussed->GetCurrentCenterX());
    const int iDY = SaturateToInt(pkFocussed->GetCurrentCenterY() - GetCurrentCenterY());
    // The squared distance: offsets of 30 and -40 give 900 + 1600 = 2500. Unsigned arithmetic
    // squares negative offsets correctly too and avoids signed overflow, which is undefined.
    const unsigned int uiDistance = static_cast<unsigned int>(iDX) * static_cast<unsigned int>(iDX) +
                                    static_cast<unsigned int>(iDY) * static_cast<unsigned int>(iDY);
    if (uiDistance > pkRoot->GetBestDistance() || uiDistance < pkRoot->GetMinDistance() ||
        pkRoot->IsRefusedCandidate(this))
    {
        return false;
    }
    // Equal distances let the later object win.
    pkRoot->SetBestCandidate(this, uiDistance);
    // The result is false even for an object that was taken as candidate; the choice is found in
    // the root.
    return false;
}

// --- Behaviour, layouter, data pool -----------------------------------------------------

void CGUIObject::SetBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour == m_pkBehaviour)
    {
        return;
    }
    CGUIBehaviourDecorator* pkPrevious = m_pkBehaviour;
    // The new pointer is in place before either behaviour is called, so a call that comes back
    // here with the same pointer ends at the check above.
    m_pkBehaviour = pkBehaviour;
    if (pkPrevious != nullptr && pkPrevious->GetAssociatedObject() == this)
    {
        pkPrevious->SetObject(nullptr);
    }
    if (pkBehaviour != nullptr)
    {
        pkBehaviour->SetObject(this);
    }
}

void CGUIObject::SetLayouter(CGUILayouter* pkLayouter)
{
    if (pkLayouter == m_pkLayouter)
    {
        return;
    }
    CGUILayouter* pkPrevious = m_pkLayouter;
    m_pkLayouter = pkLayouter;
    // The parent counts its children that have a layouter. The count changes when an object gains
    // or loses one, not when one layouter replaces another.
    if (m_pkParent != nullptr && (pkPrevious == nullptr) != (pkLayouter == nullptr))
    {
        m_pkParent->m_iChildLayouters += pkLayouter != nullptr ? 1 : -1;
    }
    if (pkLayouter != nullptr)
    {
        // When a layouter moves over from another object, it is bound here first. The former owner
        // then drops its pointer but does not delete the layouter, because the layouter already
        // names this object as its own.
        CGUIObject* pkFormerOwner = pkLayouter->GetAssociatedObject();
        pkLayouter->SetAssociatedObject(this);
        if (pkFormerOwner != nullptr && pkFormerOwner != this)
        {
            pkFormerOwner->SetLayouter(nullptr);
        }
    }
    // The object owns its layouter and deletes the one it replaces, provided that it is still
    // bound here. One that was bound elsewhere or is being destroyed is left alone.
    if (pkPrevious != nullptr && pkPrevious->GetAssociatedObject() == this)
    {
        delete pkPrevious;
    }
}

CDataPoolConnector* CGUIObject::GetDataPoolConnector()
{
    if (m_pkDataPoolConnector == nullptr)
    {
        // Created on first use. The result is null if memory runs out, so callers have to check
        // it.
        m_pkDataPoolConnector.reset(new (std::nothrow) CDataPoolConnector(this));
    }
    return m_pkDataPoolConnector.get();
}

bool CGUIObject::SetValue(const CGUIValue& kValue)
{
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(kValue, this, 0, 0);
    }
    return false;
}

bool CGUIObject::SetValue(CDataPoolEntry& rkEntry)
{
    // The behaviour hears of the entry before the value itself is set.
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->OnDataPool(rkEntry.GetDataPoolID());
    }
    return SetValue(rkEntry.Get(0, 0));
}

// --- Snapshots --------------------------------------------------------------------------

bool CGUIObject::CreateBitmapPlane()
{
    if (m_uiBitmapPlaneID != 0)
    {
        // False means that there is a plane already, not that creating one failed.
        return false;
    }
    m_uiBitmapPlaneID = Gfx().CreateBitmapPlane(*this, m_fWidth, m_fHeight);
    return true;
}

CGUIBitmapPlane* CGUIObject::GetBitmapPlane() const
{
    return Gfx().GetBitmapPlane(m_uiBitmapPlaneID);
}

void CGUIObject::DeleteSnapshot()
{
    Gfx().DeleteBitmapPlane(m_uiBitmapPlaneID);
    m_uiBitmapPlaneID = 0;
}

void CGUIObject::EnableSnapshotDrawing()
{
    // This provides the plane but draws nothing into it; the picture comes from CreateSnapshot.
    m_bSnapshotDrawing = true;
    CreateBitmapPlane();
}

void CGUIObject::DisableSnapshotDrawing(bool bDeletePlane)
{
    m_bSnapshotDrawing = false;
    // Without bDeletePlane the plane stays, and CreateBitmapPlane finds it again when snapshot
    // drawing is turned back on.
    if (bDeletePlane && m_uiBitmapPlaneID != 0)
    {
        Gfx().DeleteBitmapPlane(m_uiBitmapPlaneID);
        m_uiBitmapPlaneID = 0;
    }
}

bool CGUIObject::DoDrawSnapshot()
{
    CGfxWrap& rkGfx = Gfx();
    // White at 255 x the alpha factor: exactly the drawing alpha.
    rkGfx.SetForegroundColorImpl(255, 255, 255, rkGfx.GetDrawingAlpha());
    rkGfx.GetBitmapPlane(m_uiBitmapPlaneID)->DoDraw();
    return true;
}

void CGUIObject::CreateSnapshot(unsigned int uiColor)
{
    // A plane from an earlier snapshot is used again. The colour holds alpha in its top byte,
    // followed by red, green and blue: 0x80FF0000 reaches Clear as 255, 0, 0 and 128.
    CreateBitmapPlane();
    CGfxWrap& rkGfx = Gfx();
    const unsigned int uiPreviousTarget = rkGfx.GetTargetBitmapID();
    // Cleared before it becomes the target: a texture that held another plane's picture is then drawn into
    // as it is, in place of cleared twice.
    rkGfx.GetBitmapPlane(m_uiBitmapPlaneID)
        ->Clear(static_cast<unsigned char>(uiColor >> 16), static_cast<unsigned char>(uiColor >> 8),
                static_cast<unsigned char>(uiColor), static_cast<unsigned char>(uiColor >> 24));
    rkGfx.DrawToBitmap(m_uiBitmapPlaneID);
    RenderToBitmap(m_uiBitmapPlaneID, 0.0f, 0.0f);
    rkGfx.DrawToBitmap(uiPreviousTarget);
}

void CGUIObject::UpdateInvalidationOfSubtree()
{
    if (IsCompositeObject())
    {
        static_cast<CGUICompositeObject*>(this)->UpdateInvalidation();
    }
    else
    {
        // The mark is cleared afterwards because UpdateInvalidation may call MarkForUpdate through
        // InvalidateArea. That call stops at an object still marked and so does not list it with
        // the parent once more.
        UpdateInvalidation();
        m_bMarkedForUpdate = false;
    }
}

void CGUIObject::ResolveParentOrigin() const
{
    const CGUICompositeObject* pkParent = m_pkParent;
    if (pkParent == nullptr)
    {
        return;
    }
    // The parent goes first, since resolving it may give it a new stamp and a new walk origin, and
    // both are used below. The calls climb to the top of the tree and take effect on the way back
    // down.
    pkParent->ResolveParentOrigin();
    if (m_ullOriginStamp == pkParent->m_ullWalkStamp)
    {
        return;
    }
    // The parent had a pass since: this object was unchanged then, so the pass would
    // only have given it the parent's position.
    m_ullOriginStamp = pkParent->m_ullWalkStamp;
    CGUIObject* pkThis = const_cast<CGUIObject*>(this);
    pkThis->m_fParentAbsXPos = pkParent->m_fWalkOriginX;
    pkThis->m_fParentAbsYPos = pkParent->m_fWalkOriginY;
    if (IsCompositeObject())
    {
        // Starting a new child pass is how the change travels on: the children find a stamp
        // different from their own the next time they are resolved.
        static_cast<const CGUICompositeObject*>(this)->BeginChildPass();
    }
}

void CGUIObject::MarkForUpdate()
{
    // Within a tree, a marked object has marked ancestors and is listed with its parent. The climb
    // can therefore end at the first mark, and repeated changes do not add the object twice.
    for (CGUIObject* pkObject = this; pkObject != nullptr && !pkObject->m_bMarkedForUpdate;
         pkObject = pkObject->m_pkParent)
    {
        pkObject->m_bMarkedForUpdate = true;
        if (pkObject->m_pkParent != nullptr)
        {
            pkObject->m_pkParent->m_kChildrenToUpdate.push_back(pkObject);
        }
    }
}

void CGUIObject::SetGeometryChanged()
{
    MarkForUpdate();
    if (m_pkParent != nullptr)
    {
        // False reports a change of set values or visibility. True is passed where the drawn
        // values are affected as well, as in UpdateInvalidation.
        m_pkParent->ChildGeometryChanged(false);
    }
}

void CGUIObject::RenderToBitmap(unsigned int uiPlaneID, float fX, float fY)
{
    const bool bInvisible = m_bInvisible;
    // An invisible object would draw nothing. This goes through the normal setter, so the
    // behaviour and the parent's layouter hear of the change here and again when it is undone at
    // the end.
    SetInvisible(false);
    const float fSavedX = m_fXPos;
    const float fSavedY = m_fYPos;
    const bool bSnapshotDrawing = m_bSnapshotDrawing;
    const bool bInvalidationPending = m_bInvalidationPending;
    CGUICompositeObject* pkParent = m_pkParent;

    // With snapshot drawing on, HandleDraw would draw the plane instead of the object. With no
    // parent, the subtree is placed relative to the bitmap and no ancestor's position enters into
    // it.
    m_bSnapshotDrawing = false;
    m_bInvalidationPending = false;
    m_pkParent = nullptr;
    m_fXPos = fX;
    m_fYPos = fY;
    // Drawing uses the drawn values, so the temporary position has to be taken over by the whole
    // subtree first.
    UpdateInvalidationOfSubtree();

    CGfxWrap& rkGfx = Gfx();
    const unsigned int uiPreviousTarget = rkGfx.GetTargetBitmapID();
    rkGfx.DrawToBitmap(uiPlaneID);
    CGUIBitmapPlane* pkPlane = rkGfx.GetBitmapPlane(uiPlaneID);
    HandleDraw(CGUIRect(0.0f, 0.0f, pkPlane->GetWidth(), pkPlane->GetHeight()));
    m_bSnapshotDrawing = bSnapshotDrawing;
    rkGfx.DrawToBitmap(uiPreviousTarget);

    // Parent and position are back in place before the second update, which returns the drawn
    // values of the subtree to their place in the tree.
    m_pkParent = pkParent;
    m_fXPos = fSavedX;
    m_fYPos = fSavedY;
    UpdateInvalidationOfSubtree();
    m_bInvalidationPending = bInvalidationPending;
    // The update above has cleared the mark. Without setting it again the next pass would leave
    // this object out, and the pending invalidation would not be carried out.
    if (bInvalidationPending)
    {
        MarkForUpdate();
    }
    if (pkParent != nullptr)
    {
        pkParent->ChildGeometryChanged(true);
    }
    SetInvisible(bInvisible);
}

// --- Streaming --------------------------------------------------------------------------

void CGUIObject::WriteToStream(bool bWriteClassID)
{
    // The order of the values is the format: ReadFromStream takes them in the same sequence, so a
    // change here needs a new class version and a matching branch there.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(XMLTAG_GUIOBJECT);
    rkWriter.WriteUUID(m_kUUID, XMLTAG_UUID);
    // The set geometry is written, so a move that has not been drawn yet is kept.
    rkWriter.WriteFloat(m_fXPos, XMLTAG_XPOS);
    rkWriter.WriteFloat(m_fYPos, XMLTAG_YPOS);
    rkWriter.WriteFloat(m_fWidth, XMLTAG_WIDTH);
    rkWriter.WriteFloat(m_fHeight, XMLTAG_HEIGHT);
    rkWriter.WriteObjectID(m_eObjectID, XMLTAG_OBJECTID);
    rkWriter.WriteBool(m_bFocussable, XMLTAG_FOCUSSABLE);
    rkWriter.WriteBool(m_bInvisible, XMLTAG_INVISIBLE);
    rkWriter.WriteBool(m_bGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteBool(m_bDisabled, XMLTAG_DISABLED);
    rkWriter.WriteBool(m_bClickThrough, XMLTAG_CLICKTHROUGH);
    rkWriter.WriteUByte(m_ucAlpha, XMLTAG_ALPHA);
    const bool bOverridden =
        m_eNeighborRight != 0 || m_eNeighborLeft != 0 || m_eNeighborTop != 0 || m_eNeighborBottom != 0;
    // The flag tells the reader whether four handles follow; they are left out when all of them
    // are 0.
    rkWriter.WriteBool(bOverridden, XMLTAG_OVERRIDDENNEIGHBORS);
    if (bOverridden)
    {
        rkWriter.WriteObjectID(m_eNeighborRight, XMLTAG_NEIGHBORRIGHT);
        rkWriter.WriteObjectID(m_eNeighborLeft, XMLTAG_NEIGHBORLEFT);
        rkWriter.WriteObjectID(m_eNeighborTop, XMLTAG_NEIGHBORTOP);
        rkWriter.WriteObjectID(m_eNeighborBottom, XMLTAG_NEIGHBORBOTTOM);
    }
    rkWriter.WriteBehaviourToFile(m_pkBehaviour);
    rkWriter.WriteLayouterToFile(m_pkLayouter);
    rkWriter.WriteCommentTag(XMLTAG_GUIOBJECT_END);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIObject::ReadNeighbors()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (rkReader.ReadBool(XMLTAG_OVERRIDDENNEIGHBORS))
    {
        m_eNeighborRight = rkReader.ReadObjectID(XMLTAG_NEIGHBORRIGHT);
        m_eNeighborLeft = rkReader.ReadObjectID(XMLTAG_NEIGHBORLEFT);
        m_eNeighborTop = rkReader.ReadObjectID(XMLTAG_NEIGHBORTOP);
        m_eNeighborBottom = rkReader.ReadObjectID(XMLTAG_NEIGHBORBOTTOM);
    }
}

void CGUIObject::ReadFromStream()
{
    // The old behaviour and layouter are let go first, as the stream brings its own or none.
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->SetObject(nullptr);
    }
    SetLayouter(nullptr);

    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag(XMLTAG_GUIOBJECT);
    }
    if (uiVersion >= 7)
    {
        // Reads nothing: an object keeps the UUID its construction generated.
        rkReader.ReadUUID(XMLTAG_UUID);
    }
    ResolveParentOrigin();
    // Set and drawn values are filled together, so the next pass sees no move. The setters are
    // bypassed, which is why the change is reported by hand further down.
    m_fXPos = m_fCurrentXPos = rkReader.ReadFloat(XMLTAG_XPOS);
    m_fYPos = m_fCurrentYPos = rkReader.ReadFloat(XMLTAG_YPOS);
    m_fWidth = m_fCurrentWidth = rkReader.ReadFloat(XMLTAG_WIDTH);
    // Taken right after its value, before the next read moves on to another place.
    const unsigned int uiWidthAt = rkReader.GetValuePlace();
    m_fHeight = m_fCurrentHeight = rkReader.ReadFloat(XMLTAG_HEIGHT);
    const unsigned int uiHeightAt = rkReader.GetValuePlace();
    m_eObjectID = rkReader.ReadObjectID(XMLTAG_OBJECTID);
    // Named once the line can name the object. The parts a control makes itself carry no ID, and
    // stand at a negative size where their control is smaller than they need: no designer wrote it.
    if (m_eObjectID != ObjectHandle_t(0))
    {
        rkReader.NameNegativeSize("CGUIObject::ReadFromStream:", m_fWidth, XMLTAG_WIDTH,
                                  "nothing of the object is drawn", uiWidthAt);
        rkReader.NameNegativeSize("CGUIObject::ReadFromStream:", m_fHeight, XMLTAG_HEIGHT,
                                  "nothing of the object is drawn", uiHeightAt);
    }
    m_bFocussable = rkReader.ReadBool(XMLTAG_FOCUSSABLE);
    m_bInvisible = rkReader.ReadBool(XMLTAG_INVISIBLE);
    SetGeometryChanged();
    if (m_pkParent != nullptr)
    {
        m_pkParent->ChildGeometryChanged(true);
    }
    m_bGrayedOut = rkReader.ReadBool(XMLTAG_GRAYEDOUT);
    m_bDisabled = rkReader.ReadBool(XMLTAG_DISABLED);
    if (uiVersion >= 3)
    {
        m_bClickThrough = rkReader.ReadBool(XMLTAG_CLICKTHROUGH);
    }
    // Since version 6 alpha stands before the neighbours. In version 5 it follows them as a byte,
    // in versions 2 to 4 as an integer, and version 1 has none, so the object keeps the alpha it
    // had.
    if (uiVersion >= 6)
    {
        m_ucAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
        ReadNeighbors();
    }
    else
    {
        ReadNeighbors();
        if (uiVersion == 5)
        {
            m_ucAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
        }
        else if (uiVersion >= 2)
        {
            m_ucAlpha = rkReader.ReadIntAs<unsigned char>(XMLTAG_ALPHA);
        }
    }

    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    CGUIBehaviourDecorator* pkBehaviour = rkFactoryManager.LoadBehaviourFromStream();
    if (pkBehaviour != nullptr)
    {
        pkBehaviour->SetObject(this);
    }
    CGUILayouter* pkLayouter = rkFactoryManager.LoadLayouterFromStream();
    if (pkLayouter != nullptr)
    {
        // Bound before it lays out, because DoLayout works on the associated object, whose
        // geometry has been read by now.
        pkLayouter->SetAssociatedObject(this);
        pkLayouter->DoLayout(CGUILayouter::ALL);
    }
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag(XMLTAG_GUIOBJECT_END);
    }
    // OnCreate comes after everything has been read, so the behaviour meets an object with its
    // final values and its layout done.
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->OnCreate();
    }
    InvalidateArea();
}
