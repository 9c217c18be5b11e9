#pragma once

// Plain 3D float vector; copied and returned by value.
class Vorb_Vector3
{
public:
    float x;
    float y;
    float z;

    constexpr Vorb_Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vorb_Vector3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    Vorb_Vector3 operator+(const Vorb_Vector3& v) const { return Vorb_Vector3(x + v.x, y + v.y, z + v.z); }
    Vorb_Vector3 operator-(const Vorb_Vector3& v) const { return Vorb_Vector3(x - v.x, y - v.y, z - v.z); }
    Vorb_Vector3 operator*(float s) const { return Vorb_Vector3(x * s, y * s, z * s); }
    bool operator==(const Vorb_Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vorb_Vector3& v) const { return !(*this == v); }

    float Length() const;

    // The unit vector, or UNIT_X when the length does not exceed epsilon.
    Vorb_Vector3 Unitize(float epsilon) const;
    Vorb_Vector3 Cross(const Vorb_Vector3& v) const;
    Vorb_Vector3 UnitCross(const Vorb_Vector3& v) const;

    static void InitGlobals();

    static Vorb_Vector3 ZERO;
    static Vorb_Vector3 UNIT_X;
    static Vorb_Vector3 UNIT_Y;
    static Vorb_Vector3 UNIT_Z;
};
