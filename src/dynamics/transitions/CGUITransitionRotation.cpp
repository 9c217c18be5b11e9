/*
 * Turns a page over by rotating snapshot planes: the source for the first quarter turn, the
 * destination for the second. InitTransition takes the snapshots and EndTransition releases them.
 * Each update works out the angle, picks which object shows, and has InvalidateTurn mark the
 * screen area touched by the last frame and this one.
 */
#include "dynamics/transitions/CGUITransitionRotation.h"

#include "core/CGUIComponentManager.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "wrappers/CGfxWrap.h"

CGUITransitionRotation::CGUITransitionRotation(const unsigned int& uiTime, const RotationMode_t& eMode,
                                               const CGUIEasing::EasingType_t& eEasing,
                                               const bool& bDeleteSelf)
    : CGUITransitionBase(uiTime, bDeleteSelf), m_eMode(eMode), m_eEasing(eEasing), m_fBaseAngle(0.0f)
{
}

CGUITransitionRotation::~CGUITransitionRotation() {}

void CGUITransitionRotation::InitTransition()
{
    BeginSnapshot(GetSource());
    if (CGUIObject* pkDestination = GetDestination())
    {
        BeginSnapshot(pkDestination);
        pkDestination->SetInvisible(true);
    }
    m_kCurrentObject = GetSource();
    m_fBaseAngle = 0.0f;
    // Not yet turned, the page lies flat on its own rectangle.
    m_kLastArea = GetSource() != nullptr ? GetSource()->GetCurrentScreenRect() : CGUIRect();
}

// Dereferences m_kCurrentObject, so callers check it for null first. A mode other than the two X
// modes turns about the Y axis.
void CGUITransitionRotation::SetAngle(float fDegrees) const
{
    CGUIBitmapPlane* pkPlane = m_kCurrentObject->GetBitmapPlane();
    if (m_eMode == ROTATE_X_POSITIVE || m_eMode == ROTATE_X_NEGATIVE)
    {
        pkPlane->SetRotationX(fDegrees);
    }
    else
    {
        pkPlane->SetRotationY(fDegrees);
    }
}

void CGUITransitionRotation::UpdateTransition(float fProgress)
{
    if (m_kCurrentObject.Get() == nullptr)
    {
        return;
    }
    m_kCurrentObject->GetBitmapPlane()->ResetRotation();
    const float fT = ElapsedAt(fProgress);
    const float fD = static_cast<float>(GetTransitionTime());
    // Relies on the four modes being consecutive values; with a mode outside them the angle stays
    // 0 and the source stays shown.
    const bool bTurns = m_eMode >= ROTATE_X_POSITIVE && m_eMode <= ROTATE_Y_NEGATIVE;
    const bool bPositive = m_eMode == ROTATE_X_POSITIVE || m_eMode == ROTATE_Y_POSITIVE;
    float fAngle = 0.0f;
    bool bPassed = false;
    if (bTurns)
    {
        fAngle = EaseOver(m_eEasing, fT, 0.0f, bPositive ? 180.0f : -180.0f, fD);
        // Worked out anew each time, so an overshooting curve flips back.
        bPassed = bPositive ? fAngle >= 90.0f : fAngle <= -90.0f;
        SetAngle(m_fBaseAngle + fAngle);
    }
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    if (bPassed)
    {
        // With no destination this becomes null, and later updates return at their first check.
        m_kCurrentObject = pkDestination;
        // The extra half turn keeps the destination from showing mirrored: at 90 it stands edge-on
        // at 270, and at 180 it lies flat at 360. A negative turn goes from -90 + 180 = 90 to 0.
        m_fBaseAngle = 180.0f;
        if (pkDestination != nullptr)
        {
            // Turned before it shows, so that showing it invalidates only where it lies.
            SetAngle(fAngle + m_fBaseAngle);
            pkDestination->SetInvisible(false);
        }
        if (pkSource != nullptr)
        {
            pkSource->SetInvisible(true);
        }
    }
    else
    {
        m_fBaseAngle = 0.0f;
        m_kCurrentObject = pkSource;
        if (pkDestination != nullptr)
        {
            pkDestination->SetInvisible(true);
        }
        if (pkSource != nullptr)
        {
            pkSource->SetInvisible(false);
        }
    }
    if (m_kCurrentObject.Get() != nullptr)
    {
        SetAngle(fAngle + m_fBaseAngle);
        InvalidateTurn();
    }
}

void CGUITransitionRotation::InvalidateTurn()
{
    CGUIObject* pkObject = m_kCurrentObject.Get();
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Returning here leaves m_kLastArea alone, so it still holds the area of the last frame that
    // was invalidated.
    if (pkObject->IsInvisible() || !rkRegistry.HasGfxWrap())
    {
        return;
    }
    const CGUIRect kArea = pkObject->GetBitmapPlane()->GetScreenArea();
    // Both areas are needed: as the page narrows, the part it no longer covers must be redrawn
    // too. The area is remembered before the clipping below.
    CGUIRect kChanged = kArea;
    kChanged.Union(m_kLastArea);
    m_kLastArea = kArea;
    // The page draws nothing outside its own rectangle.
    kChanged.InterSect(pkObject->GetCurrentScreenRect());
    if (!pkObject->CalculateInvalidatedRect(kChanged))
    {
        rkRegistry.GetGfxWrap().InvalidateRect(kChanged);
    }
}

void CGUITransitionRotation::EndTransition()
{
    EndSnapshot(GetSource());
    EndSnapshot(GetDestination());
}
