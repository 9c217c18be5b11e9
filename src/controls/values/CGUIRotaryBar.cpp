/*
 * Turns pointer positions into angles and angles into values by handing the member state to the
 * RotaryAngles helpers. Changing either end of the sweep runs the subclass's UpdateValue, so the
 * value is worked out again from the last pointer angle.
 */
#include "controls/values/CGUIRotaryBar.h"

#include "controls/values/RotaryAngles.h"

CGUIRotaryBar::CGUIRotaryBar() : CGUIAbstractBar() {}

CGUIRotaryBar::CGUIRotaryBar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                             const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID)
{
}

void CGUIRotaryBar::SetStartAngle(const float& fAngle)
{
    m_fStartAngle = fAngle;
    UpdateValue();
}

void CGUIRotaryBar::SetEndAngle(const float& fAngle)
{
    m_fEndAngle = fAngle;
    UpdateValue();
}

float CGUIRotaryBar::GetAngle(const float& fX, const float& fY)
{
    // The offset is taken from the control's centre: for a 40 by 40 control at 100,100, the
    // pointer at 120,100 gives 0,-20, which is straight up.
    return RotaryAngles::UpClockwiseFromOffset(fX - GetCurrentAbsXPos() - GetCurrentWidth() / 2.0f,
                                               fY - GetCurrentAbsYPos() - GetCurrentHeight() / 2.0f);
}

int CGUIRotaryBar::GetSliderValue(const float& fAngle)
{
    return RotaryAngles::ValueOfAngle(m_kRange, m_fStartAngle, m_fEndAngle, fAngle);
}

float CGUIRotaryBar::AngleOfValue() const
{
    return RotaryAngles::AngleOfValue(m_kRange, m_fStartAngle, m_fEndAngle);
}

float CGUIRotaryBar::ClampToSweep(float fAngle) const
{
    return RotaryAngles::ClampToSweep(fAngle, m_fStartAngle, m_fEndAngle);
}
