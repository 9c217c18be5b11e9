/*
 * Moves a container within its parent so that a chosen descendant comes to rest on a fixed point
 * of that parent. GetFocus or SetCenterObject picks the descendant and registers the animation
 * callback; DoAnimate then covers part of the remaining distance per call and unregisters itself
 * on arrival. Drags do not move the container directly: DoDrag adds them up and asks the GUI for
 * focus moves, and a newly focussed descendant becomes the next target. A drag lasts from the
 * first DoDrag to DoDragEnd, which restores the focus boundary.
 */
#include "controls/containers/CGUICenterFocusContainer.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/GUIServices.h"

#include <algorithm>
#include <cmath>

using GUIServices::Timer;

namespace
{
// A step that leaves at most this share of the inertia ends in an exact snap.
const float cfSnapShare = 0.025f;

// Moves the focus once per whole sensitivity the sum holds, against the drag.
void TurnDragIntoFocusMoves(float& rfSum, unsigned int uiSensitivity,
                            CGUIObject::FourWayFocus_t eAgainstPositive,
                            CGUIObject::FourWayFocus_t eAgainstNegative)
{
    // A sensitivity of 0 turns the axis off; without this exit the loop below would subtract 0 and
    // not end.
    if (uiSensitivity == 0)
    {
        return;
    }
    const float fStep = static_cast<float>(uiSensitivity);
    // The comparison is strict, so a remainder equal to the step waits for more drag. With a step
    // of 30, a sum of 65 gives two moves and leaves 5, while a sum of 60 gives one and leaves 30.
    while (std::fabs(rfSum) > fStep)
    {
        const bool bPositive = rfSum >= 0.0f;
        // The step is taken off even when no GUI instance can receive the move, so the loop ends
        // either way.
        rfSum += bPositive ? -fStep : fStep;
        if (CGUI::ms_pkInstance != nullptr)
        {
            CGUI::ms_pkInstance->FourWayFocusNext(bPositive ? eAgainstPositive : eAgainstNegative);
        }
    }
}
} // namespace

CGUICenterFocusContainer::CGUICenterFocusContainer()
    : CGUICompositeObject(), m_kCenterObject(), m_bCenterOnChildrenOnly(false), m_fInertiaX(15.0f),
      m_fInertiaY(15.0f), m_fFocusCenterX(0.0f), m_fFocusCenterY(0.0f), m_fDragSumX(0.0f), m_fDragSumY(0.0f),
      m_uiVerticalDragSensitivity(30), m_uiHorizontalDragSensitivity(30), m_bSavedFocusTerminating(false),
      m_bDragging(false)
{
    Init();
}

CGUICenterFocusContainer::CGUICenterFocusContainer(CGUICompositeObject* pkParent, float const& fX,
                                                   float const& fY, float const& fWidth, float const& fHeight,
                                                   float const& fCenterX, float const& fCenterY,
                                                   ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_kCenterObject(),
      m_bCenterOnChildrenOnly(false), m_fInertiaX(15.0f), m_fInertiaY(15.0f), m_fFocusCenterX(fCenterX),
      m_fFocusCenterY(fCenterY), m_fDragSumX(0.0f), m_fDragSumY(0.0f), m_uiVerticalDragSensitivity(30),
      m_uiHorizontalDragSensitivity(30), m_bSavedFocusTerminating(false), m_bDragging(false)
{
    // Init leaves the focus centre and the drag sensitivities alone, so the values from the
    // initialiser list stay in force.
    Init();
}

CGUICenterFocusContainer::~CGUICenterFocusContainer()
{
    // The animatable's destructor removes the callback, without making a timer.
    m_kCenterObject = nullptr;
}

void CGUICenterFocusContainer::Init()
{
    m_bCenterOnChildrenOnly = false;
    // Registered although there is no centre object yet; a DoAnimate without one removes the
    // callback again.
    Timer().AddAnimationCallback(ANIMATION_INTERVAL, this);
    m_fInertiaX = 15.0f;
    m_fInertiaY = 15.0f;
    m_fDragSumX = 0.0f;
    m_fDragSumY = 0.0f;
    CGUIObject::SetFocussable(false);
    CGUIObject::SetDisabled(false);
    m_bDragging = false;
    m_bSavedFocusTerminating = IsFocusBoundary();
    SetStreamName(Zt_String("GUICenterFocusContainer"));
}

void CGUICenterFocusContainer::RestartAnimation()
{
    // Removal comes first, so that the object is registered afresh and not on top of an earlier
    // registration.
    Timer().RemoveAnimationCallback(this);
    Timer().AddAnimationCallback(ANIMATION_INTERVAL, this);
}

void CGUICenterFocusContainer::SetCenterObject(CGUIObject* pkObject)
{
    // An unchanged target does not restart the glide. An object outside this container is refused,
    // since moving the container would not move it.
    if (pkObject != m_kCenterObject.Get() && IsAncestorOf(pkObject))
    {
        RestartAnimation();
        m_kCenterObject = pkObject;
    }
}

void CGUICenterFocusContainer::SetFocusCenter(float fX, float fY)
{
    m_fFocusCenterX = fX;
    m_fFocusCenterY = fY;
    // A new focus centre shifts the resting point, so a glide that had ended must run again.
    RestartAnimation();
}

float CGUICenterFocusContainer::GetFocusCenterCurrentAbsX() const
{
    // The focus centre is relative to the parent, not to this container; measured from the
    // container it would travel along with the glide. Without a parent the stored value counts as
    // absolute.
    return GetParent() != nullptr ? GetParent()->GetCurrentAbsXPos() + m_fFocusCenterX : m_fFocusCenterX;
}

float CGUICenterFocusContainer::GetFocusCenterCurrentAbsY() const
{
    return GetParent() != nullptr ? GetParent()->GetCurrentAbsYPos() + m_fFocusCenterY : m_fFocusCenterY;
}

// Measures centre to centre in absolute coordinates. A parent at 100 with a focus centre of 200
// gives 300; an object at 250 that is 40 wide has its centre at 270, so 30 remain.
void CGUICenterFocusContainer::GetRemainingDistance(CGUIObject& rkCenter, float& rfDX, float& rfDY) const
{
    rfDX = GetFocusCenterCurrentAbsX() - (rkCenter.GetCurrentAbsXPos() + 0.5f * rkCenter.GetWidth());
    rfDY = GetFocusCenterCurrentAbsY() - (rkCenter.GetCurrentAbsYPos() + 0.5f * rkCenter.GetHeight());
}

void CGUICenterFocusContainer::JumpToCenterObject()
{
    CGUIObject* pkCenter = m_kCenterObject.Get();
    if (pkCenter == nullptr)
    {
        return;
    }
    float fDX = 0.0f;
    float fDY = 0.0f;
    GetRemainingDistance(*pkCenter, fDX, fDY);
    // An absolute distance can be added to a relative position because a shift of the container
    // carries the centre object along by the same amount.
    SetRelXPos(GetRelXPos() + fDX);
    SetRelYPos(GetRelYPos() + fDY);
    Timer().RemoveAnimationCallback(this);
}

void CGUICenterFocusContainer::DoAnimate(float const& fFactor)
{
    CGUIObject* pkCenter = m_kCenterObject.Get();
    if (pkCenter == nullptr)
    {
        Timer().RemoveAnimationCallback(this);
        return;
    }
    float fDX = 0.0f;
    float fDY = 0.0f;
    GetRemainingDistance(*pkCenter, fDX, fDY);
    // The start position is kept for the snap below, which adds the whole distance to it; added to
    // the position after the step, it would overshoot.
    const float fX0 = GetRelXPos();
    const float fY0 = GetRelYPos();
    const bool bMoveX = m_fInertiaX > 0.0f;
    const bool bMoveY = m_fInertiaY > 0.0f;
    // Stays true when neither inertia is above zero: the callback then ends and the container does
    // not move.
    bool bArrived = true;
    if (bMoveX)
    {
        // The divisor is at least 1, so a large factor covers the whole distance and no more. With
        // inertia 15 and factor 1, a distance of 30 moves by 2.
        SetRelXPos(fX0 + fDX / std::max(1.0f, m_fInertiaX / fFactor));
        // Judged by the distance before the step: with inertia 15 the axis has arrived at 0.375 or
        // less.
        bArrived = std::fabs(fDX / m_fInertiaX) <= cfSnapShare;
    }
    if (bMoveY)
    {
        SetRelYPos(fY0 + fDY / std::max(1.0f, m_fInertiaY / fFactor));
        // Both moving axes have to arrive before the animation stops.
        bArrived = bArrived && std::fabs(fDY / m_fInertiaY) <= cfSnapShare;
    }
    if (bArrived)
    {
        Timer().RemoveAnimationCallback(this);
        if (bMoveX)
        {
            SetRelXPos(fX0 + fDX);
        }
        if (bMoveY)
        {
            SetRelYPos(fY0 + fDY);
        }
    }
    InvalidateChildren();
}

void CGUICenterFocusContainer::GetFocus()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIObject* pkFocussed =
        rkRegistry.HasEventHandler() ? rkRegistry.GetEventHandler().GetFocussedObject() : nullptr;
    // When the focus lies outside, or deeper than a direct child while just those count, the old
    // centre object stays.
    if (pkFocussed != nullptr && IsAncestorOf(pkFocussed) &&
        (!m_bCenterOnChildrenOnly || pkFocussed->GetParent() == this))
    {
        RestartAnimation();
        m_kCenterObject = pkFocussed;
    }
    CGUICompositeObject::GetFocus();
}

void CGUICenterFocusContainer::StartDrag(float /*fX*/, float /*fY*/)
{
    m_bSavedFocusTerminating = IsFocusBoundary();
    m_bDragging = true;
    m_fDragSumX = 0.0f;
    m_fDragSumY = 0.0f;
    // Holds for the length of the drag; DoDragEnd puts the saved value back.
    SetFocusBoundary(true);
}

bool CGUICenterFocusContainer::DoDrag(float const& fDX, float const& fDY, float const& fX, float const& fY)
{
    // Starts the drag once, on its first movement: a second StartDrag would save the boundary that
    // the first one had set.
    if (!m_bDragging)
    {
        StartDrag(fX, fY);
    }
    m_fDragSumX += fDX;
    m_fDragSumY += fDY;
    // Dragging the content one way brings the neighbour on the other side.
    TurnDragIntoFocusMoves(m_fDragSumX, m_uiHorizontalDragSensitivity, FOURWAY_LEFT, FOURWAY_RIGHT);
    TurnDragIntoFocusMoves(m_fDragSumY, m_uiVerticalDragSensitivity, FOURWAY_UP, FOURWAY_DOWN);
    // With both sensitivities at 0 the drag is reported as not handled.
    return m_uiHorizontalDragSensitivity != 0 || m_uiVerticalDragSensitivity != 0;
}

bool CGUICenterFocusContainer::DoDragEnd(float const& /*fX*/, float const& /*fY*/)
{
    if (!m_bDragging)
    {
        return false;
    }
    m_bDragging = false;
    SetFocusBoundary(m_bSavedFocusTerminating);
    return true;
}

void CGUICenterFocusContainer::ReadAttributes()
{
    // Reads in the order in which WriteAttributes writes, vertical sensitivity before horizontal;
    // a change in one has to be made in both.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_bCenterOnChildrenOnly = rkReader.ReadBool("CenterOnChildrenOnly");
    m_fInertiaX = rkReader.ReadFloat("InertiaX");
    m_fInertiaY = rkReader.ReadFloat("InertiaY");
    m_fFocusCenterX = rkReader.ReadFloat("CenterX");
    m_fFocusCenterY = rkReader.ReadFloat("CenterY");
    m_uiVerticalDragSensitivity = rkReader.ReadIntAs<unsigned int>("VerticalDragSensitivity");
    m_uiHorizontalDragSensitivity = rkReader.ReadIntAs<unsigned int>("HorizontalDragSensitivity");
}

void CGUICenterFocusContainer::WriteAttributes()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bCenterOnChildrenOnly, "CenterOnChildrenOnly");
    rkWriter.WriteFloat(m_fInertiaX, "InertiaX");
    rkWriter.WriteFloat(m_fInertiaY, "InertiaY");
    rkWriter.WriteFloat(m_fFocusCenterX, "CenterX");
    rkWriter.WriteFloat(m_fFocusCenterY, "CenterY");
    rkWriter.WriteInt(static_cast<int>(m_uiVerticalDragSensitivity), "VerticalDragSensitivity");
    rkWriter.WriteInt(static_cast<int>(m_uiHorizontalDragSensitivity), "HorizontalDragSensitivity");
}

void CGUICenterFocusContainer::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    // Version 2 streams hold these attributes ahead of the composite part, later ones behind it
    // and between comment tags.
    if (uiVersion < 3)
    {
        ReadAttributes();
        CGUICompositeObject::ReadFromStream();
        return;
    }
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUICenterFocusContainer");
    ReadAttributes();
    rkReader.DeleteCommentTag("/GUICenterFocusContainer");
}

void CGUICenterFocusContainer::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUICenterFocusContainer");
    WriteAttributes();
    rkWriter.WriteCommentTag("/GUICenterFocusContainer");
    WriteStreamingFooter(bWriteClassID);
}
