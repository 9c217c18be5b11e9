#pragma once

// Plain 2D float vector; copied and returned by value.
class Vorb_Vector2
{
public:
    float x;
    float y;

    constexpr Vorb_Vector2() : x(0.0f), y(0.0f) {}
    constexpr Vorb_Vector2(float fX, float fY) : x(fX), y(fY) {}

    Vorb_Vector2 operator+(const Vorb_Vector2& v) const { return Vorb_Vector2(x + v.x, y + v.y); }
    Vorb_Vector2 operator-(const Vorb_Vector2& v) const { return Vorb_Vector2(x - v.x, y - v.y); }
    Vorb_Vector2 operator*(float s) const { return Vorb_Vector2(x * s, y * s); }
    bool operator==(const Vorb_Vector2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vorb_Vector2& v) const { return !(*this == v); }

    float Length() const;

    // The unit vector, or UNIT_X when the length does not exceed epsilon.
    Vorb_Vector2 Unitize(float epsilon) const;

    static void InitGlobals();

    static Vorb_Vector2 ZERO;
    static Vorb_Vector2 UNIT_X;
    static Vorb_Vector2 UNIT_Y;
};
