#include "dynamics/animations/CGUIEasing.h"

#include <cmath>

float CGUIEasing::operator()(EasingType_t eType, float fT, float fB, float fC, float fD)
{
    return Ease(eType, fT, fB, fC, fD);
}

float CGUIEasing::Ease(EasingType_t eType, float fT, float fB, float fC, float fD)
{
    if (std::isnan(fT) || fT < 0.0f)
    {
        fT = 0.0f;
    }
    if (fT > fD)
    {
        fT = fD;
    }
    switch (eType)
    {
    case EASING_NONE:
        return fB;
    case EASING_LINEAR:
        return EasingLinear(fT, fB, fC, fD);
    default:
        // Curves not provided: the clamped time itself, as for unknown numbers.
        return fT;
    }
}

float CGUIEasing::EasingLinear(float fT, float fB, float fC, float fD)
{
    if (fD <= 0.0f)
    {
        return fB;
    }
    return (fT / fD) * fC + fB;
}
