#pragma once

#include "graphics/core/Vorb_Vector2.h"

// Row-major 2x2 float matrix acting on column vectors (v' = M v).
class Vorb_Matrix2
{
public:
    float m[4];

    constexpr Vorb_Matrix2() : m{0.0f, 0.0f, 0.0f, 0.0f} {}
    constexpr Vorb_Matrix2(float m00, float m01, float m10, float m11) : m{m00, m01, m10, m11} {}

    float& operator()(unsigned row, unsigned column) { return m[row * 2 + column]; }
    float operator()(unsigned row, unsigned column) const { return m[row * 2 + column]; }

    Vorb_Matrix2 operator*(const Vorb_Matrix2& b) const;
    Vorb_Vector2 operator*(const Vorb_Vector2& v) const;
    bool operator==(const Vorb_Matrix2& b) const;

    Vorb_Matrix2 Transpose() const;
    // False for a singular matrix; out is then left as it was.
    bool Inverse(Vorb_Matrix2& out, float epsilon) const;
    // ZERO for a singular matrix.
    Vorb_Matrix2 Inverse(float epsilon) const;

    void FromAngle(float angle);
    void ToAngle(float& angle) const;

    static void InitGlobals();

    static Vorb_Matrix2 IDENTITY;
    static Vorb_Matrix2 ZERO;
    static float EPSILON;
};
