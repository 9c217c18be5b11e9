#pragma once

#include "graphics/core/Vorb_Vector3.h"

// Row-major 3x3 float matrix acting on column vectors (v' = M v); angles in radians.
class Vorb_Matrix3
{
public:
    float m[9];

    constexpr Vorb_Matrix3() : m{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f} {}
    constexpr Vorb_Matrix3(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                           float m21, float m22)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22}
    {
    }

    float& operator()(unsigned row, unsigned column) { return m[row * 3 + column]; }
    float operator()(unsigned row, unsigned column) const { return m[row * 3 + column]; }

    Vorb_Matrix3 operator*(const Vorb_Matrix3& b) const;
    Vorb_Vector3 operator*(const Vorb_Vector3& v) const;
    bool operator==(const Vorb_Matrix3& b) const;

    Vorb_Matrix3 Transpose() const;
    // out receives the adjugate first, so a singular matrix leaves the adjugate there and returns false.
    bool Inverse(Vorb_Matrix3& out, float epsilon) const;
    Vorb_Matrix3 Inverse(float epsilon) const;

    void FromAxisAngle(const Vorb_Vector3& axis, float angle);
    void ToAxisAngle(Vorb_Vector3& axis, float& angle) const;

    void FromEulerAnglesXYZ(float x, float y, float z);
    void FromEulerAnglesXZY(float x, float z, float y);
    void FromEulerAnglesYXZ(float y, float x, float z);
    void FromEulerAnglesYZX(float y, float z, float x);
    void FromEulerAnglesZXY(float z, float x, float y);
    void FromEulerAnglesZYX(float z, float y, float x);

    // False when the factorisation is not unique (middle angle at +-pi/2).
    bool ToEulerAnglesXYZ(float& x, float& y, float& z) const;
    bool ToEulerAnglesXZY(float& x, float& z, float& y) const;
    bool ToEulerAnglesYXZ(float& y, float& x, float& z) const;
    bool ToEulerAnglesYZX(float& y, float& z, float& x) const;
    bool ToEulerAnglesZXY(float& z, float& x, float& y) const;
    bool ToEulerAnglesZYX(float& z, float& y, float& x) const;

    static Vorb_Matrix3 RotationX(float angle);
    static Vorb_Matrix3 RotationY(float angle);
    static Vorb_Matrix3 RotationZ(float angle);

    static void InitGlobals();

    static Vorb_Matrix3 IDENTITY;
    static Vorb_Matrix3 ZERO;
    static float EPSILON;
};
