/*
 * Adds touch handling to the scroll view: dragging the content, gliding on after release, and
 * bringing an object's centre onto a target line. A press halts a running glide, drags move the
 * bars and build up a velocity, and the end of the drag starts either a kinetic glide or a seek to
 * the closest focussable object. DoAnimate then works tick by tick, steering towards
 * m_pkActiveObject or easing the start velocity to zero. Directions are 0 for none, 1 for
 * horizontal, 2 for vertical and 3 for both. Velocities have the sign of the bar's movement, which
 * is opposite to the finger's.
 */
#include "controls/containers/CGUITouchScrollView.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"

#include <cfloat>

using GUIServices::Registry;

namespace
{
// Clock for the animation ticks; presses and drags are timed with EventTime instead.
unsigned int Now()
{
    return Registry().GetTimer().GetTime();
}

// When the pointer did what is being handled: the loop may get to it much later, and a
// speed measured on the handling times would make a resting finger glide.
unsigned int EventTime()
{
    return Registry().GetEventHandler().GetEventTime();
}

bool IsHorizontal(unsigned int uiDirection)
{
    return uiDirection == 1 || uiDirection == 3;
}

bool IsVertical(unsigned int uiDirection)
{
    return uiDirection == 2 || uiDirection == 3;
}

// Motion that is not finite stands still.
float Finite(float fValue)
{
    // A NaN let through once would stay in the velocity, because each drag averages the new value
    // with the old one.
    return std::isfinite(fValue) ? fValue : 0.0f;
}

const char* const pcTouchName = "GUITouchScrollView";
} // namespace

CGUITouchScrollView::CGUITouchScrollView() : CGUIScrollView()
{
    SetTouchDefaults();
}

CGUITouchScrollView::CGUITouchScrollView(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                         const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, fX, fY, fWidth, fHeight, eID)
{
    SetTouchDefaults();
}

CGUITouchScrollView::~CGUITouchScrollView()
{
    // The timer is registered with this object's address, so the callback has to go before the
    // object does.
    Registry().GetTimer().RemoveAnimationCallback(this);
    m_pkActiveObject = nullptr;
}

// Common to both constructors. Target direction 0 and centre -1 mean that there is no target line,
// and with direction 0 a drag moves neither bar until a direction is set.
void CGUITouchScrollView::SetTouchDefaults()
{
    m_pkActiveObject = nullptr;
    m_uiLastMoveTime = 0;
    m_fVelocityX = 0.0f;
    m_fVelocityY = 0.0f;
    m_fBounceBackFactor = 0.0f;
    m_fTargetPositionCenter = -1.0f;
    m_uiTargetDirection = 0;
    m_bOnlyScrollToDirectChildren = true;
    m_bKineticScrollingVertical = false;
    m_bKineticScrollingHorizontal = false;
    m_uiAnimationDirection = 0;
    m_uiDragDirection = 0;
    m_uiDragTime = 0;
    m_fStartVelocityX = 0.0f;
    m_fStartVelocityY = 0.0f;
    m_eEasingType = CGUIEasing::EASING_LINEAR;
    m_fEasingDuration = 2000.0f;
    m_bDragging = false;
    m_bSeeking = false;
    SetStreamName(Zt_String(pcTouchName));
    SetDisabled(false);
    SetScrollingInertia(3.0f);
}

// A centre of exactly 0 counts as no target, just like the negative default.
bool CGUITouchScrollView::HasTargetPosition() const
{
    return m_uiTargetDirection != 0 && m_fTargetPositionCenter > 0.0f;
}

// Compares with the direction the animation was started in, so changing the target direction
// during a glide ends the steering towards the old line.
bool CGUITouchScrollView::HasTargetPositionInScrollDirection() const
{
    return m_fTargetPositionCenter > 0.0f && m_uiAnimationDirection == m_uiTargetDirection;
}

// DoDrag copies the target direction into the drag direction, so this asks whether the setting is
// still the one the drag began to work with.
bool CGUITouchScrollView::HasTargetPositionInDragDirection() const
{
    return m_fTargetPositionCenter > 0.0f && m_uiDragDirection == m_uiTargetDirection;
}

// The centre is an offset from the view's own edge: a view at 100 with centre 160 has its line at
// 260. The axis not in use gives -1, which CalcDistanceToObject ignores for directions 1 and 2.
float CGUITouchScrollView::GetAbsDestinationPosX() const
{
    return IsHorizontal(m_uiTargetDirection) ? GetCurrentAbsXPos() + m_fTargetPositionCenter : -1.0f;
}

float CGUITouchScrollView::GetAbsDestinationPosY() const
{
    return IsVertical(m_uiTargetDirection) ? GetCurrentAbsYPos() + m_fTargetPositionCenter : -1.0f;
}

// Measures from the object's centre to the point, along the target direction only. An offset of 30
// across and 40 down gives 30 for direction 1, 40 for direction 2 and 50 for direction 3. No
// object or no direction gives FLT_MAX, which loses against a real distance.
float CGUITouchScrollView::CalcDistanceToObject(const CGUIObject* pkObject, const float& fX,
                                                const float& fY) const
{
    if (pkObject == nullptr)
    {
        return FLT_MAX;
    }
    const float fDX = pkObject->GetCurrentAbsXPos() + pkObject->GetWidth() / 2.0f - fX;
    const float fDY = pkObject->GetCurrentAbsYPos() + pkObject->GetHeight() / 2.0f - fY;
    switch (m_uiTargetDirection)
    {
    case 1:
        return std::fabs(fDX);
    case 2:
        return std::fabs(fDY);
    case 3:
        return std::sqrt(fDX * fDX + fDY * fDY);
    default:
        return FLT_MAX;
    }
}

// Walks the whole tree below the root, depth first. A composite can be a candidate itself and also
// offer its best descendant, which replaces it only when strictly nearer. On a tie the outer or
// earlier object therefore stays. Returns null when nothing below the root is focussable.
CGUIObject* CGUITouchScrollView::FindClosestObjectToPosition(const CGUICompositeObject* pkRoot,
                                                             const float& fX, const float& fY) const
{
    if (pkRoot == nullptr)
    {
        return nullptr;
    }
    CGUIObject* pkBest = nullptr;
    float fBest = 0.0f;
    for (Zt_TIterator<CGUIObject*> kIt = pkRoot->GetChildren().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        CGUIObject* pkChild = *kIt;
        if (pkChild == nullptr)
        {
            continue;
        }
        CGUIObject* pkCandidate = nullptr;
        float fCandidate = 0.0f;
        if (pkChild->IsFocussable())
        {
            pkCandidate = pkChild;
            fCandidate = CalcDistanceToObject(pkChild, fX, fY);
        }
        if (pkChild->IsCompositeObject())
        {
            CGUIObject* pkInner =
                FindClosestObjectToPosition(static_cast<const CGUICompositeObject*>(pkChild), fX, fY);
            const float fInner = CalcDistanceToObject(pkInner, fX, fY);
            if (pkInner != nullptr && (pkCandidate == nullptr || fInner < fCandidate))
            {
                pkCandidate = pkInner;
                fCandidate = fInner;
            }
        }
        // The first candidate is taken whatever its distance, even FLT_MAX; later ones must be
        // strictly nearer.
        if (pkCandidate != nullptr && (pkBest == nullptr || fCandidate < fBest))
        {
            pkBest = pkCandidate;
            fBest = fCandidate;
        }
    }
    return pkBest;
}

// Turns a requested object into the one to be scrolled to, or null if there is none. Passing null
// while a target line exists also forgets the active object; the other refusals leave it alone.
CGUIObject* CGUITouchScrollView::GetValidScrollTarget(CGUIObject* pkObject)
{
    if (!HasTargetPosition())
    {
        return nullptr;
    }
    if (pkObject == nullptr)
    {
        m_pkActiveObject = nullptr;
        return nullptr;
    }
    const CGUICompositeObject* pkClipper = dynamic_cast<const CGUICompositeObject*>(GetClipper());
    // The clipper and the scrolled container are refused themselves; only something beneath the
    // clipper can be brought to the line.
    if (pkClipper == nullptr || pkObject == pkClipper || pkObject == GetContainer() ||
        !pkClipper->IsAncestorOf(pkObject))
    {
        return nullptr;
    }
    if (!m_bOnlyScrollToDirectChildren)
    {
        return pkObject;
    }
    // Up to the direct child of the scrolled container; the walk never leaves the clipper.
    CGUIObject* pkTarget = pkObject;
    // Climbs until the grandparent is the clipper. In clipper > container > row > button, a
    // request for the button moves up once and returns the row, whose parent is the container.
    while (pkTarget->GetParent() != nullptr && pkTarget->GetParent() != pkClipper &&
           pkTarget->GetParent()->GetParent() != pkClipper)
    {
        pkTarget = pkTarget->GetParent();
    }
    return pkTarget;
}

int CGUITouchScrollView::GetElementIndexOfActiveObject() const
{
    const CGUIObject* pkActive = m_pkActiveObject.Get();
    const CGUICompositeObject* pkContainer = GetContainer();
    if (pkActive == nullptr || pkContainer == nullptr)
    {
        return -1;
    }
    const unsigned int uiIndex = pkContainer->GetIndexOfChild(pkActive);
    // GetIndexOfChild answers in unsigned numbers, so its all-ones value is turned into the -1
    // that callers get for no index.
    return uiIndex == 0xFFFFFFFFu ? -1 : static_cast<int>(uiIndex);
}

bool CGUITouchScrollView::DoButtonDown(const float& /*fX*/, const float& /*fY*/)
{
    // Starts the interval that the first drag event is measured against.
    m_uiLastMoveTime = EventTime();
    CGUITimer& rkTimer = Registry().GetTimer();
    if (rkTimer.IsAnimating(this))
    {
        // The callback is removed directly because StopScrollingAnimation would also request focus
        // for the active object, which a mere press should not cause. Clearing the velocities lets
        // the next drag build up from rest.
        rkTimer.RemoveAnimationCallback(this);
        m_uiAnimationDirection = 0;
        m_fVelocityX = 0.0f;
        m_fVelocityY = 0.0f;
        m_bSeeking = false;
    }
    return true;
}

bool CGUITouchScrollView::DoDrag(const float& fDX, const float& fDY, const float& /*fX*/, const float& /*fY*/)
{
    const CGUIObject* pkDragged = Registry().GetEventHandler().GetDraggedObject();
    // A drag that began inside one of the scroll bars belongs to that bar; handling it here too
    // would move the content a second time.
    for (const CGUIScrollBar* pkBar : {m_pkVerticalScrollBar, m_pkHorizontalScrollBar})
    {
        if (pkDragged != nullptr && pkBar != nullptr && pkBar->IsAncestorOf(pkDragged))
        {
            return false;
        }
    }
    const unsigned int uiNow = EventTime();
    m_bDragging = true;
    m_uiDragTime = uiNow;
    m_uiDragDirection = m_uiTargetDirection;
    const float fMoveX = IsHorizontal(m_uiTargetDirection) ? Finite(fDX) : 0.0f;
    const float fMoveY = IsVertical(m_uiTargetDirection) ? Finite(fDY) : 0.0f;
    // Time in 20 ms units since the previous press or drag event.
    const unsigned int uiUnits = (uiNow - m_uiLastMoveTime) / 20;
    m_uiLastMoveTime = uiNow;
    // Guards the division below. Events in the same 20 ms unit leave the velocity as it was, but
    // the bars still follow the finger.
    if (uiUnits > 0)
    {
        const float fUnits = static_cast<float>(uiUnits);
        // Averages the new speed with the previous one to smooth out jitter. Moving by -30 in 60
        // ms is 3 units and a speed of 10, so from rest the velocity becomes 5, and after a second
        // such event 7.5.
        m_fVelocityX = Finite((m_fVelocityX - fMoveX / fUnits) * 0.5f);
        m_fVelocityY = Finite((m_fVelocityY - fMoveY / fUnits) * 0.5f);
    }
    for (CGUIScrollBar* pkBar : {m_pkVerticalScrollBar, m_pkHorizontalScrollBar})
    {
        // The bar runs against the finger: a move of -12 raises the bar's value by 12, and the
        // content follows the finger.
        if (MoveBar(pkBar, pkBar == m_pkVerticalScrollBar ? -fMoveY : -fMoveX))
        {
            pkBar->InvalidateArea();
        }
    }
    return true;
}

bool CGUITouchScrollView::DoDragEnd(const float& /*fX*/, const float& /*fY*/)
{
    // No drag was accepted since the last release, for instance because a scroll bar was being
    // dragged, so the event is passed on.
    if (!m_bDragging)
    {
        return false;
    }
    if (EventTime() - m_uiDragTime > 200)
    {
        // The finger rested before lifting.
        m_fVelocityX = 0.0f;
        m_fVelocityY = 0.0f;
    }
    // An axis glides only if the drag covered it and kinetic scrolling is switched on for it;
    // otherwise its speed is dropped here.
    if (!IsHorizontal(m_uiDragDirection) || !m_bKineticScrollingHorizontal)
    {
        m_fVelocityX = 0.0f;
    }
    if (!IsVertical(m_uiDragDirection) || !m_bKineticScrollingVertical)
    {
        m_fVelocityY = 0.0f;
    }
    // Easing computes each tick from these values, so they must be taken after the axes without a
    // glide were zeroed.
    m_fStartVelocityX = m_fVelocityX;
    m_fStartVelocityY = m_fVelocityY;
    if (m_fVelocityX != 0.0f || m_fVelocityY != 0.0f)
    {
        if (HasTargetPositionInDragDirection())
        {
            // Without this DoAnimate would steer back to the object of an earlier seek instead of
            // letting the content glide.
            m_pkActiveObject = nullptr;
        }
        m_bSeeking = false;
        StartScrollingAnimation();
        // Has to be non-zero for a glide, since DoAnimate takes 0 to mean that no animation is
        // wanted.
        m_uiAnimationDirection = m_uiDragDirection;
    }
    else if (HasTargetPosition())
    {
        // No speed is left, so the object nearest the target line is drawn onto it at once.
        ScrollToObjectAnimated(FindClosestObjectToPosition(dynamic_cast<CGUICompositeObject*>(GetClipper()),
                                                           GetAbsDestinationPosX(), GetAbsDestinationPosY()));
    }
    m_uiDragDirection = 0;
    m_bDragging = false;
    return true;
}

// Seeks the focussable object nearest to the click, which need not lie under it. Without a target
// line or mouse use the click is passed on.
bool CGUITouchScrollView::DoClick(const float& fX, const float& fY)
{
    if (!HasTargetPosition() || !Registry().GetEventHandler().MouseWasUsed())
    {
        return false;
    }
    ScrollToObjectAnimated(
        FindClosestObjectToPosition(dynamic_cast<CGUICompositeObject*>(GetClipper()), fX, fY));
    return true;
}

void CGUITouchScrollView::ScrollToFocussedObject()
{
    ScrollToObjectAnimated(Registry().GetEventHandler().GetFocussedObject());
}

// Starts a seek and returns at once; DoAnimate does the moving, and focus is requested when the
// seek stops. An object that GetValidScrollTarget refuses leaves a running animation untouched.
void CGUITouchScrollView::ScrollToObjectAnimated(CGUIObject* pkObject)
{
    CGUIObject* pkTarget = GetValidScrollTarget(pkObject);
    if (pkTarget == nullptr)
    {
        return;
    }
    const float fDistance =
        std::fabs(CalcDistanceToObject(pkTarget, GetAbsDestinationPosX(), GetAbsDestinationPosY()));
    // Set before the early exit because StopScrollingAnimation requests focus for this object.
    // Closer than one pixel counts as already there.
    m_pkActiveObject = pkTarget;
    if (fDistance < 1.0f)
    {
        StopScrollingAnimation();
        return;
    }
    m_uiAnimationDirection = m_uiTargetDirection;
    // Tells DoAnimate that the animation exists for one object's sake and has to end if that
    // object dies.
    m_bSeeking = true;
    StartScrollingAnimation();
}

// Jumps to the object in one step, without animation, and requests focus for it straight away.
void CGUITouchScrollView::ScrollToObject(CGUIObject* pkObject)
{
    CGUIObject* pkTarget = GetValidScrollTarget(pkObject);
    if (pkTarget == nullptr)
    {
        return;
    }
    if (IsVertical(m_uiTargetDirection) && Usable(m_pkVerticalScrollBar) != nullptr)
    {
        // A centre at 330 with the line at 300 gives +30, which raises the bar's value and moves
        // the content up. Fractions are rounded upwards: 10.2 becomes 11 and -10.2 becomes -10.
        const float fDY =
            std::ceil(pkTarget->GetCurrentAbsYPos() + pkTarget->GetHeight() / 2.0f - GetAbsDestinationPosY());
        MoveBar(m_pkVerticalScrollBar, fDY);
    }
    else if (IsHorizontal(m_uiTargetDirection) && Usable(m_pkHorizontalScrollBar) != nullptr)
    {
        const float fDX =
            std::ceil(pkTarget->GetCurrentAbsXPos() + pkTarget->GetWidth() / 2.0f - GetAbsDestinationPosX());
        MoveBar(m_pkHorizontalScrollBar, fDX);
    }
    // A glide still running would carry the content away from the new position on its next tick.
    Registry().GetTimer().RemoveAnimationCallback(this);
    m_bSeeking = false;
    m_pkActiveObject = pkTarget;
    pkTarget->RequestFocus();
}

// Ends a seek or glide and hands focus to the active object if it is still alive. Places that must
// stop without touching focus remove the timer callback themselves.
void CGUITouchScrollView::StopScrollingAnimation()
{
    CGUIScrollView::StopScrollingAnimation();
    m_uiAnimationDirection = 0;
    m_bSeeking = false;
    CGUIObject* pkActive = m_pkActiveObject.Get();
    if (pkActive != nullptr)
    {
        pkActive->RequestFocus();
    }
}

void CGUITouchScrollView::MoveBy(CGUIScrollBar* pkBar, float fVelocity)
{
    if (Usable(pkBar) == nullptr)
    {
        return;
    }
    const int iBefore = pkBar->GetRange().GetValue();
    MoveBar(pkBar, fVelocity);
    // With an active object, a bar whose value did not change is taken as being at its end. The
    // object cannot come closer, so the seek stops instead of running on without progress.
    if (m_pkActiveObject.Get() != nullptr && pkBar->GetRange().GetValue() == iBefore)
    {
        StopScrollingAnimation();
    }
}

// One tick of the animation: work out the velocity, move the bars, then decide whether to stop.
// The velocity comes from the remaining distance when there is an active object to steer to, and
// from the easing curve otherwise.
void CGUITouchScrollView::DoAnimate(const float& /*fFactor*/)
{
    if (m_uiAnimationDirection == 0)
    {
        CGUIScrollView::StopScrollingAnimation();
    }
    CGUIObject* pkActive = m_pkActiveObject.Get();
    if (m_bSeeking && pkActive == nullptr)
    {
        // The object being glided onto the line died.
        StopScrollingAnimation();
        return;
    }
    // Counts from the last drag event, not from the release: lifting the finger 150 ms after the
    // last movement starts the curve at 150.
    const unsigned int uiElapsed = Now() - m_uiDragTime;
    const float fElapsed = static_cast<float>(uiElapsed);
    // This is the speed left by the previous tick or drag, taken before the velocities are
    // computed anew; both stop decisions below rely on it.
    const float fStartSpeed = std::sqrt(m_fVelocityX * m_fVelocityX + m_fVelocityY * m_fVelocityY);
    float fDistanceX = 0.0f;
    float fDistanceY = 0.0f;

    // An inertia of 0 would divide by zero below, so such a view takes the easing branch.
    if (pkActive != nullptr && HasTargetPositionInScrollDirection() && m_fScrollingInertia > 0.0f)
    {
        const float fErrorX =
            IsHorizontal(m_uiTargetDirection)
                ? GetAbsDestinationPosX() - (pkActive->GetCurrentAbsXPos() + pkActive->GetWidth() / 2.0f)
                : 0.0f;
        const float fErrorY =
            IsVertical(m_uiTargetDirection)
                ? GetAbsDestinationPosY() - (pkActive->GetCurrentAbsYPos() + pkActive->GetHeight() / 2.0f)
                : 0.0f;
        fDistanceX = std::fabs(fErrorX);
        fDistanceY = std::fabs(fErrorY);
        // Covers a fixed share of the remaining way per tick, so the seek slows down as it nears
        // the line. With inertia 3 and a centre 90 beyond the line, the velocity is 30, then 20
        // for the remaining 60.
        m_fVelocityX = Finite(-fErrorX / m_fScrollingInertia);
        m_fVelocityY = Finite(-fErrorY / m_fScrollingInertia);
    }
    else
    {
        // Start value and change cancel out at the end of the duration. With linear easing, a
        // start velocity of 12 is down to 9 after 500 of 2000 ms.
        m_fVelocityX = Finite(
            m_kEasing(m_eEasingType, fElapsed, m_fStartVelocityX, -m_fStartVelocityX, m_fEasingDuration));
        m_fVelocityY = Finite(
            m_kEasing(m_eEasingType, fElapsed, m_fStartVelocityY, -m_fStartVelocityY, m_fEasingDuration));
        const auto Leaves = [](CGUIScrollBar* pkBar, float fVelocity)
        {
            if (Usable(pkBar) == nullptr)
            {
                return false;
            }
            const CGUIRange& rkRange = pkBar->GetRange();
            // Added in long long, so that a value near the limits of int cannot overflow before it
            // is compared with the range.
            const long long llNext = static_cast<long long>(rkRange.GetValue()) + SaturateToInt(fVelocity);
            return llNext < rkRange.GetMinValue() || llNext > rkRange.GetMaxValue();
        };
        if ((IsHorizontal(m_uiTargetDirection) && Leaves(m_pkHorizontalScrollBar, m_fVelocityX)) ||
            (IsVertical(m_uiTargetDirection) && Leaves(m_pkVerticalScrollBar, m_fVelocityY)))
        {
            // Reverses and scales the movement when the next step would leave the range. With a
            // factor of 0.5 a velocity of 8 becomes -4; the default factor 0 halts it. The start
            // velocities change too, as the next tick eases from them and would otherwise head for
            // the edge again. Both axes are treated alike even if only one hits its end.
            const float fBounce = -m_fBounceBackFactor;
            m_fVelocityX = Finite(m_fVelocityX * fBounce);
            m_fVelocityY = Finite(m_fVelocityY * fBounce);
            m_fStartVelocityX = Finite(m_fStartVelocityX * fBounce);
            m_fStartVelocityY = Finite(m_fStartVelocityY * fBounce);
        }
        // A glide that has become slow turns into a seek for the object nearest the line, so that
        // it does not come to rest between two objects.
        if (fStartSpeed < 3.0f && HasTargetPositionInScrollDirection())
        {
            CGUIObject* pkClosest =
                FindClosestObjectToPosition(dynamic_cast<CGUICompositeObject*>(GetClipper()),
                                            GetAbsDestinationPosX(), GetAbsDestinationPosY());
            if (pkClosest != nullptr)
            {
                ScrollToObjectAnimated(pkClosest);
            }
            else
            {
                StopScrollingAnimation();
            }
            // The seek or the stop has taken over, so this tick's easing velocity must not be
            // applied any more.
            return;
        }
    }

    if (pkActive != nullptr && m_fTargetPositionCenter >= 0.0f && (fDistanceX > 0.0f || fDistanceY > 0.0f))
    {
        // At least a pixel per tick, so that the last fraction is covered too.
        for (float* pfVelocity : {&m_fVelocityX, &m_fVelocityY})
        {
            if (std::fabs(*pfVelocity) < 1.0f)
            {
                *pfVelocity = *pfVelocity >= 0.0f ? 1.0f : -1.0f;
            }
        }
    }

    if (IsHorizontal(m_uiTargetDirection))
    {
        MoveBy(m_pkHorizontalScrollBar, m_fVelocityX);
    }
    if (IsVertical(m_uiTargetDirection))
    {
        MoveBy(m_pkVerticalScrollBar, m_fVelocityY);
    }
    InvalidateArea();

    const float fDistance = std::sqrt(fDistanceX * fDistanceX + fDistanceY * fDistanceY);
    if (m_pkActiveObject.Get() != nullptr)
    {
        // Compares the previous tick's speed with the distance measured before this move. At the
        // minimum speed of 1, a last remaining pixel has just been covered, so the seek ends and
        // focus is requested.
        if (HasTargetPositionInScrollDirection() && fStartSpeed >= fDistance)
        {
            StopScrollingAnimation();
        }
        return;
    }
    // Without an active object time alone ends the glide; by then the curve has brought the
    // velocity down to zero.
    if (fElapsed > m_fEasingDuration)
    {
        StopScrollingAnimation();
    }
}

// Reads in the same order in which WriteToStream writes; the two must be changed together.
void CGUITouchScrollView::ReadOwnAttributes()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_uiTargetDirection = rkReader.ReadChoice("TargetDirection", 0u, 3u);
    SetTargetPositionCenter(rkReader.ReadFloat("TargetPositionCenter"));
    m_bOnlyScrollToDirectChildren = rkReader.ReadBool("OnlyScrollToDirectChildren");
    m_bKineticScrollingVertical = rkReader.ReadBool("KineticScrollingVertical");
    m_bKineticScrollingHorizontal = rkReader.ReadBool("KineticScrollingHorizontal");
    SetBounceBackFactor(rkReader.ReadFloat("BounceBackFactor"));
    m_eEasingType = CGUIEasing::ReadType(rkReader, "EasingType");
    m_fEasingDuration = static_cast<float>(rkReader.ReadInt("EasingDuration"));
}

void CGUITouchScrollView::ReadFromStream()
{
    // Stops a running glide before its settings are replaced, without requesting focus for an
    // object from the old state.
    Registry().GetTimer().RemoveAnimationCallback(this);
    m_pkActiveObject = nullptr;
    m_uiAnimationDirection = 0;
    m_bSeeking = false;
    m_bDragging = false;
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Up to version 4 this class's attributes stand before the base part; later files have them
    // after it, between comment tags.
    if (uiVersion <= 4)
    {
        ReadOwnAttributes();
        CGUIScrollView::ReadFromStream();
    }
    else
    {
        CGUIScrollView::ReadFromStream();
        rkReader.DeleteCommentTag(pcTouchName);
        ReadOwnAttributes();
        rkReader.DeleteCommentTag("/GUITouchScrollView");
    }
    SetStreamName(Zt_String(pcTouchName));
}

void CGUITouchScrollView::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIScrollView::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(pcTouchName);
    rkWriter.WriteInt(static_cast<int>(m_uiTargetDirection), "TargetDirection");
    rkWriter.WriteFloat(m_fTargetPositionCenter, "TargetPositionCenter");
    rkWriter.WriteBool(m_bOnlyScrollToDirectChildren, "OnlyScrollToDirectChildren");
    rkWriter.WriteBool(m_bKineticScrollingVertical, "KineticScrollingVertical");
    rkWriter.WriteBool(m_bKineticScrollingHorizontal, "KineticScrollingHorizontal");
    rkWriter.WriteFloat(m_fBounceBackFactor, "BounceBackFactor");
    rkWriter.WriteInt(static_cast<int>(m_eEasingType), "EasingType");
    // Stored as a whole number, so a fraction is lost, and a duration beyond the range of int is
    // limited to it.
    rkWriter.WriteInt(SaturateToInt(m_fEasingDuration), "EasingDuration");
    rkWriter.WriteCommentTag("/GUITouchScrollView");
    WriteStreamingFooter(bWriteClassID);
}
