#pragma once

// Maps an elapsed time onto a value between a start value and start + change along
// a numbered curve. The numbers are stored in description files.
class CGUIEasing
{
public:
    enum EasingType_t : int
    {
        EASING_NONE = 0,
        EASING_LINEAR = 1
    };

    CGUIEasing() {}
    virtual ~CGUIEasing() {}

    virtual float operator()(EasingType_t eType, float fT, float fB, float fC, float fD);
    // Clamps the time to 0..duration and applies the curve.
    virtual float Ease(EasingType_t eType, float fT, float fB, float fC, float fD);

    static float EasingLinear(float fT, float fB, float fC, float fD);
};
