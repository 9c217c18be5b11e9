#pragma once

class CGUIStreamReader;

// Maps an elapsed time onto a value between a start value and start + change along
// a numbered curve. The numbers are stored in description files, so they never
// change. All curves take (t elapsed, b start, c change, d duration).
class CGUIEasing
{
public:
    enum EasingType_t : int
    {
        EASING_NONE = 0,
        EASING_LINEAR = 1,
        EASING_IN_SINE = 2,
        EASING_OUT_SINE = 3,
        EASING_IN_OUT_SINE = 4,
        EASING_OUT_IN_SINE = 5,
        EASING_IN_QUAD = 6,
        EASING_OUT_QUAD = 7,
        EASING_IN_OUT_QUAD = 8,
        EASING_OUT_IN_QUAD = 9,
        EASING_IN_CUBIC = 10,
        EASING_OUT_CUBIC = 11,
        EASING_IN_OUT_CUBIC = 12,
        EASING_OUT_IN_CUBIC = 13,
        EASING_IN_QUART = 14,
        EASING_OUT_QUART = 15,
        EASING_IN_OUT_QUART = 16,
        EASING_OUT_IN_QUART = 17,
        EASING_IN_EXPO = 18,
        EASING_OUT_EXPO = 19,
        EASING_IN_OUT_EXPO = 20,
        EASING_OUT_IN_EXPO = 21,
        EASING_IN_QUINT = 22,
        EASING_OUT_QUINT = 23,
        EASING_IN_OUT_QUINT = 24,
        EASING_OUT_IN_QUINT = 25,
        EASING_IN_CIRCULAR = 26,
        EASING_OUT_CIRCULAR = 27,
        EASING_IN_OUT_CIRCULAR = 28,
        EASING_OUT_IN_CIRCULAR = 29,
        EASING_IN_ELASTIC = 30,
        EASING_OUT_ELASTIC = 31,
        EASING_IN_OUT_ELASTIC = 32,
        EASING_OUT_IN_ELASTIC = 33,
        EASING_IN_BACK = 34,
        EASING_OUT_BACK = 35,
        EASING_IN_OUT_BACK = 36,
        EASING_OUT_IN_BACK = 37,
        EASING_IN_BOUNCE = 38,
        EASING_OUT_BOUNCE = 39,
        EASING_IN_OUT_BOUNCE = 40,
        EASING_OUT_IN_BOUNCE = 41
    };

    CGUIEasing() {}
    // The easing type read under pcTag; a number no curve has refuses the file.
    static EasingType_t ReadType(CGUIStreamReader& rkReader, const char* pcTag);
    virtual ~CGUIEasing() {}

    virtual float operator()(EasingType_t eType, float fT, float fB, float fC, float fD);
    // Clamps the time to 0..duration and applies the curve; type 0 gives the start,
    // an unknown type the clamped time.
    virtual float Ease(EasingType_t eType, float fT, float fB, float fC, float fD);

    // The curves do not clamp the time; a duration of 0 or less gives the start
    // (EaseOutInElastic relies on the guards of the two curves it calls).
    static float EasingLinear(float fT, float fB, float fC, float fD);
    static float EaseInSine(float fT, float fB, float fC, float fD);
    static float EaseOutSine(float fT, float fB, float fC, float fD);
    static float EaseInOutSine(float fT, float fB, float fC, float fD);
    static float EaseOutInSine(float fT, float fB, float fC, float fD);
    static float EaseInQuad(float fT, float fB, float fC, float fD);
    static float EaseOutQuad(float fT, float fB, float fC, float fD);
    static float EaseInOutQuad(float fT, float fB, float fC, float fD);
    static float EaseOutInQuad(float fT, float fB, float fC, float fD);
    static float EaseInCubic(float fT, float fB, float fC, float fD);
    static float EaseOutCubic(float fT, float fB, float fC, float fD);
    static float EaseInOutCubic(float fT, float fB, float fC, float fD);
    static float EaseOutInCubic(float fT, float fB, float fC, float fD);
    static float EaseInQuart(float fT, float fB, float fC, float fD);
    static float EaseOutQuart(float fT, float fB, float fC, float fD);
    static float EaseInOutQuart(float fT, float fB, float fC, float fD);
    static float EaseOutInQuart(float fT, float fB, float fC, float fD);
    static float EaseInExpo(float fT, float fB, float fC, float fD);
    static float EaseOutExpo(float fT, float fB, float fC, float fD);
    static float EaseInOutExpo(float fT, float fB, float fC, float fD);
    static float EaseOutInExpo(float fT, float fB, float fC, float fD);
    static float EaseInQuint(float fT, float fB, float fC, float fD);
    static float EaseOutQuint(float fT, float fB, float fC, float fD);
    static float EaseInOutQuint(float fT, float fB, float fC, float fD);
    static float EaseOutInQuint(float fT, float fB, float fC, float fD);
    static float EaseInCircular(float fT, float fB, float fC, float fD);
    static float EaseOutCircular(float fT, float fB, float fC, float fD);
    static float EaseInOutCircular(float fT, float fB, float fC, float fD);
    static float EaseOutInCircular(float fT, float fB, float fC, float fD);
    static float EaseInElastic(float fT, float fB, float fC, float fD);
    static float EaseOutElastic(float fT, float fB, float fC, float fD);
    static float EaseInOutElastic(float fT, float fB, float fC, float fD);
    static float EaseOutInElastic(float fT, float fB, float fC, float fD);
    static float EaseInBack(float fT, float fB, float fC, float fD);
    static float EaseOutBack(float fT, float fB, float fC, float fD);
    static float EaseInOutBack(float fT, float fB, float fC, float fD);
    static float EaseOutInBack(float fT, float fB, float fC, float fD);
    static float EaseInBounce(float fT, float fB, float fC, float fD);
    static float EaseOutBounce(float fT, float fB, float fC, float fD);
    static float EaseInOutBounce(float fT, float fB, float fC, float fD);
    static float EaseOutInBounce(float fT, float fB, float fC, float fD);
};
