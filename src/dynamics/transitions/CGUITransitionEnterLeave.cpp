/*
 * Slides one object in or out along one axis while the other stays put. The table kMotions turns
 * the mode into the object to move, the axis and the sign. InitTransition records the source's
 * position, places the destination and puts the moving object on top; UpdateTransition eases one
 * coordinate from that recorded start, so InitTransition has to run first.
 */
#include "dynamics/transitions/CGUITransitionEnterLeave.h"

#include "core/CGUI.h"

namespace
{
// Per mode: which object moves, along which axis, and the sign of its offset
// (entering: where it starts; leaving: where it goes).
struct EnterLeaveMotion_t
{
    bool m_bMovesDestination;
    bool m_bHorizontal;
    float m_fSign;
};

// Indexed by the mode value, so the rows must keep the order of EnterLeaveMode_t.
const EnterLeaveMotion_t kMotions[] = {
    {true, true, -1.0f},  {true, true, 1.0f},  {true, false, -1.0f},  {true, false, 1.0f},
    {false, true, -1.0f}, {false, true, 1.0f}, {false, false, -1.0f}, {false, false, 1.0f},
};

const EnterLeaveMotion_t* MotionOf(int iMode)
{
    // The 8 is the number of rows above and has to change with them; on null the callers move
    // nothing.
    return (iMode >= 0 && iMode < 8) ? &kMotions[iMode] : nullptr;
}
} // namespace

CGUITransitionEnterLeave::CGUITransitionEnterLeave(const unsigned int& uiTime, const EnterLeaveMode_t& eMode,
                                                   const CGUIEasing::EasingType_t& eEasing,
                                                   const bool& bDeleteSelf)
    : CGUITransitionBase(uiTime, bDeleteSelf), m_eMode(eMode), m_fSourceStartX(0.0f), m_fSourceStartY(0.0f),
      m_eEasing(eEasing)
{
}

CGUITransitionEnterLeave::~CGUITransitionEnterLeave() {}

void CGUITransitionEnterLeave::InitTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    float fW = 0.0f;
    float fH = 0.0f;
    if (pkSource != nullptr)
    {
        m_fSourceStartX = pkSource->GetRelXPos();
        m_fSourceStartY = pkSource->GetRelYPos();
        fW = pkSource->GetWidth();
        fH = pkSource->GetHeight();
    }
    const EnterLeaveMotion_t* pkMotion = MotionOf(m_eMode);
    if (pkMotion == nullptr)
    {
        return;
    }
    if (pkDestination != nullptr)
    {
        // When the source leaves, the destination lies on the source's place from the start; when
        // the destination enters, it begins one source size away along the axis.
        float fX = m_fSourceStartX;
        float fY = m_fSourceStartY;
        if (pkMotion->m_bMovesDestination)
        {
            (pkMotion->m_bHorizontal ? fX : fY) += pkMotion->m_fSign * (pkMotion->m_bHorizontal ? fW : fH);
        }
        pkDestination->SetRelXPos(fX);
        pkDestination->SetRelYPos(fY);
    }
    if (pkSource != nullptr && pkDestination != nullptr)
    {
        if (pkMotion->m_bMovesDestination)
        {
            CGUI::GetInstance().DrawOnTopOf(pkDestination, pkSource);
        }
        else
        {
            CGUI::GetInstance().DrawOnTopOf(pkSource, pkDestination);
        }
    }
}

void CGUITransitionEnterLeave::UpdateTransition(float fProgress)
{
    const EnterLeaveMotion_t* pkMotion = MotionOf(m_eMode);
    if (pkMotion == nullptr)
    {
        return;
    }
    CGUIObject* pkMoving = pkMotion->m_bMovesDestination ? GetDestination() : GetSource();
    const float fSize = pkMotion->m_bHorizontal ? SourceWidth() : SourceHeight();
    const float fStart = pkMotion->m_bHorizontal ? m_fSourceStartX : m_fSourceStartY;
    const float fT = ElapsedAt(fProgress);
    const float fD = static_cast<float>(GetTransitionTime());
    float fPos = 0.0f;
    // With a start of 100 and a width of 300, ENTER_FROM_LEFT runs the destination from 100 - 300
    // = -200 to 100 + 300 - 300 = 100; LEAVE_TO_LEFT runs the source from 100 to -200.
    if (pkMotion->m_bMovesDestination)
    {
        // Runs from one size away to the start: Ease(t, x, -sign*size) + sign*size.
        fPos = EaseOver(m_eEasing, fT, fStart, -pkMotion->m_fSign * fSize, fD) + pkMotion->m_fSign * fSize;
    }
    else
    {
        fPos = EaseOver(m_eEasing, fT, fStart, pkMotion->m_fSign * fSize, fD);
    }
    if (pkMoving == nullptr)
    {
        return;
    }
    // Invalidated before and after the move, so that the strip it uncovers is redrawn as well as
    // its new place.
    pkMoving->InvalidateArea();
    pkMotion->m_bHorizontal ? pkMoving->SetRelXPos(fPos) : pkMoving->SetRelYPos(fPos);
    pkMoving->InvalidateArea();
}

void CGUITransitionEnterLeave::EndTransition() {}
