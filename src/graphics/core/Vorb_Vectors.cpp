/*
 * Holds the axis constants and the length, normalising and cross-product arithmetic of the 2D and
 * 3D vectors; UnitCross chains Cross, Unitize and Length.
 */
#include "graphics/core/Vorb_Vector2.h"
#include "graphics/core/Vorb_Vector3.h"

#include <cmath>

// The constexpr constructors make these constant-initialised, so static constructors elsewhere can
// already read them.
Vorb_Vector2 Vorb_Vector2::ZERO(0.0f, 0.0f);
Vorb_Vector2 Vorb_Vector2::UNIT_X(1.0f, 0.0f);
Vorb_Vector2 Vorb_Vector2::UNIT_Y(0.0f, 1.0f);

Vorb_Vector3 Vorb_Vector3::ZERO(0.0f, 0.0f, 0.0f);
Vorb_Vector3 Vorb_Vector3::UNIT_X(1.0f, 0.0f, 0.0f);
Vorb_Vector3 Vorb_Vector3::UNIT_Y(0.0f, 1.0f, 0.0f);
Vorb_Vector3 Vorb_Vector3::UNIT_Z(0.0f, 0.0f, 1.0f);

void Vorb_Vector2::InitGlobals()
{
    ZERO = Vorb_Vector2(0.0f, 0.0f);
    UNIT_X = Vorb_Vector2(1.0f, 0.0f);
    UNIT_Y = Vorb_Vector2(0.0f, 1.0f);
}

float Vorb_Vector2::Length() const
{
    return sqrtf(x * x + y * y);
}

Vorb_Vector2 Vorb_Vector2::Unitize(float epsilon) const
{
    const float length = Length();
    // An epsilon of zero or more keeps the division away from zero; a NaN length also fails the
    // test and yields the X axis.
    if (length > epsilon)
    {
        const float inverse = 1.0f / length;
        return Vorb_Vector2(x * inverse, y * inverse);
    }
    return Vorb_Vector2(1.0f, 0.0f);
}

void Vorb_Vector3::InitGlobals()
{
    ZERO = Vorb_Vector3(0.0f, 0.0f, 0.0f);
    UNIT_X = Vorb_Vector3(1.0f, 0.0f, 0.0f);
    UNIT_Y = Vorb_Vector3(0.0f, 1.0f, 0.0f);
    UNIT_Z = Vorb_Vector3(0.0f, 0.0f, 1.0f);
}

float Vorb_Vector3::Length() const
{
    return sqrtf(x * x + y * y + z * z);
}

Vorb_Vector3 Vorb_Vector3::Unitize(float epsilon) const
{
    const float length = Length();
    if (length > epsilon)
    {
        const float inverse = 1.0f / length;
        return Vorb_Vector3(x * inverse, y * inverse, z * inverse);
    }
    return Vorb_Vector3(1.0f, 0.0f, 0.0f);
}

Vorb_Vector3 Vorb_Vector3::Cross(const Vorb_Vector3& v) const
{
    return Vorb_Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

Vorb_Vector3 Vorb_Vector3::UnitCross(const Vorb_Vector3& v) const
{
    // Parallel or very short inputs leave a cross product no longer than 1e-6, and the result is
    // then the X axis.
    return Cross(v).Unitize(1e-6f);
}
