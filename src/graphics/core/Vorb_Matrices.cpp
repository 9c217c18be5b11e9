/*
 * Implements 2x2 and 3x3 float matrices: products, inverses, and conversions between rotation
 * matrices and angles. The elementary rotations are the base of the Euler code: each
 * FromEulerAngles function multiplies three of them, and its ToEulerAngles counterpart reads the
 * angles back from the elements of that product. All six of those readers end in FinishEuler,
 * which deals with the case where the angles are not unique. The shared constants are writable
 * statics, and InitGlobals puts their values back.
 */
#include "graphics/core/Vorb_Matrix2.h"
#include "graphics/core/Vorb_Matrix3.h"

#include <cmath>
#include <cstddef>

namespace
{
// The float nearest to pi/2 and to pi; asinf and acosf return exactly these at the ends of their range.
const float kHalfPi = 1.5707964f;
const float kPi = 3.1415927f;

// Element by element as floats, so a NaN element makes two matrices unequal.
template <size_t N> bool SameElements(const float (&a)[N], const float (&b)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        if (a[i] != b[i])
        {
            return false;
        }
    }
    return true;
}
} // namespace

// The constexpr constructors let these objects be initialised before any dynamic initialisation
// runs, so constructors of other globals can already use them.
Vorb_Matrix2 Vorb_Matrix2::IDENTITY(1.0f, 0.0f, 0.0f, 1.0f);
Vorb_Matrix2 Vorb_Matrix2::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
float Vorb_Matrix2::EPSILON = 1e-6f;

Vorb_Matrix3 Vorb_Matrix3::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
Vorb_Matrix3 Vorb_Matrix3::ZERO;
float Vorb_Matrix3::EPSILON = 1e-6f;

void Vorb_Matrix2::InitGlobals()
{
    IDENTITY = Vorb_Matrix2(1.0f, 0.0f, 0.0f, 1.0f);
    ZERO = Vorb_Matrix2(0.0f, 0.0f, 0.0f, 0.0f);
    EPSILON = 1e-6f;
}

Vorb_Matrix2 Vorb_Matrix2::operator*(const Vorb_Matrix2& b) const
{
    return Vorb_Matrix2(m[0] * b.m[0] + m[1] * b.m[2], m[0] * b.m[1] + m[1] * b.m[3],
                        m[2] * b.m[0] + m[3] * b.m[2], m[2] * b.m[1] + m[3] * b.m[3]);
}

Vorb_Vector2 Vorb_Matrix2::operator*(const Vorb_Vector2& v) const
{
    return Vorb_Vector2(m[0] * v.x + m[1] * v.y, m[2] * v.x + m[3] * v.y);
}

bool Vorb_Matrix2::operator==(const Vorb_Matrix2& b) const
{
    return SameElements(m, b.m);
}

Vorb_Matrix2 Vorb_Matrix2::Transpose() const
{
    return Vorb_Matrix2(m[0], m[2], m[1], m[3]);
}

// The epsilon is an absolute bound on the determinant, so a regular matrix with very small
// elements can count as singular. For (4, 7, 2, 6) the determinant is 10 and the result (0.6,
// -0.7, -0.2, 0.4). The result is built before it is assigned, so out may be this matrix itself.
bool Vorb_Matrix2::Inverse(Vorb_Matrix2& out, float epsilon) const
{
    const float det = m[0] * m[3] - m[1] * m[2];
    if (fabsf(det) <= epsilon)
    {
        return false;
    }
    const float d = 1.0f / det;
    out = Vorb_Matrix2(m[3] * d, -m[1] * d, -m[2] * d, m[0] * d);
    return true;
}

Vorb_Matrix2 Vorb_Matrix2::Inverse(float epsilon) const
{
    Vorb_Matrix2 out;
    if (!Inverse(out, epsilon))
    {
        // This is the current value of the writable static, so code that changes ZERO changes this
        // result as well.
        return ZERO;
    }
    return out;
}

void Vorb_Matrix2::FromAngle(float angle)
{
    const float c = cosf(angle);
    const float s = sinf(angle);
    *this = Vorb_Matrix2(c, -s, s, c);
}

// Uses the first column, (cos, sin) for a matrix from FromAngle. A common positive scale cancels
// out, and the angle comes back between -pi and pi, whatever number of turns went in.
void Vorb_Matrix2::ToAngle(float& angle) const
{
    angle = atan2f(m[2], m[0]);
}

void Vorb_Matrix3::InitGlobals()
{
    IDENTITY = Vorb_Matrix3(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    ZERO = Vorb_Matrix3();
    EPSILON = 1e-6f;
}

Vorb_Matrix3 Vorb_Matrix3::operator*(const Vorb_Matrix3& b) const
{
    Vorb_Matrix3 r;
    for (unsigned row = 0; row < 3; ++row)
    {
        for (unsigned column = 0; column < 3; ++column)
        {
            r.m[row * 3 + column] = m[row * 3] * b.m[column] + m[row * 3 + 1] * b.m[3 + column] +
                                    m[row * 3 + 2] * b.m[6 + column];
        }
    }
    return r;
}

Vorb_Vector3 Vorb_Matrix3::operator*(const Vorb_Vector3& v) const
{
    return Vorb_Vector3(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                        m[6] * v.x + m[7] * v.y + m[8] * v.z);
}

bool Vorb_Matrix3::operator==(const Vorb_Matrix3& b) const
{
    return SameElements(m, b.m);
}

Vorb_Matrix3 Vorb_Matrix3::Transpose() const
{
    return Vorb_Matrix3(m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]);
}

// The elements of out are written while those of this matrix are still being read, so out must be
// a different object.
bool Vorb_Matrix3::Inverse(Vorb_Matrix3& out, float epsilon) const
{
    const float* a = m;
    out.m[0] = a[4] * a[8] - a[5] * a[7];
    out.m[1] = a[2] * a[7] - a[1] * a[8];
    out.m[2] = a[1] * a[5] - a[2] * a[4];
    out.m[3] = a[5] * a[6] - a[3] * a[8];
    out.m[4] = a[0] * a[8] - a[2] * a[6];
    out.m[5] = a[2] * a[3] - a[0] * a[5];
    out.m[6] = a[3] * a[7] - a[4] * a[6];
    out.m[7] = a[1] * a[6] - a[0] * a[7];
    out.m[8] = a[0] * a[4] - a[1] * a[3];

    // Expands along the first row, reusing the cofactors just stored in the first column of the
    // adjugate.
    const float det = a[0] * out.m[0] + a[1] * out.m[3] + a[2] * out.m[6];
    if (fabsf(det) <= epsilon)
    {
        return false;
    }
    const float d = 1.0f / det;
    for (unsigned i = 0; i < 9; ++i)
    {
        out.m[i] *= d;
    }
    return true;
}

Vorb_Matrix3 Vorb_Matrix3::Inverse(float epsilon) const
{
    Vorb_Matrix3 out = ZERO;
    Inverse(out, epsilon);
    return out;
}

Vorb_Matrix3 Vorb_Matrix3::RotationX(float angle)
{
    const float c = cosf(angle);
    const float s = sinf(angle);
    return Vorb_Matrix3(1.0f, 0.0f, 0.0f, 0.0f, c, -s, 0.0f, s, c);
}

Vorb_Matrix3 Vorb_Matrix3::RotationY(float angle)
{
    const float c = cosf(angle);
    const float s = sinf(angle);
    return Vorb_Matrix3(c, 0.0f, s, 0.0f, 1.0f, 0.0f, -s, 0.0f, c);
}

Vorb_Matrix3 Vorb_Matrix3::RotationZ(float angle)
{
    const float c = cosf(angle);
    const float s = sinf(angle);
    return Vorb_Matrix3(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

// The axis must have unit length, since it is not normalised here. With axis (0, 0, 1) the formula
// reduces to RotationZ.
void Vorb_Matrix3::FromAxisAngle(const Vorb_Vector3& axis, float angle)
{
    const float c = cosf(angle);
    const float s = sinf(angle);
    const float t = 1.0f - c;
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;
    *this =
        Vorb_Matrix3(x * x * t + c, x * y * t - z * s, x * z * t + y * s, x * y * t + z * s, y * y * t + c,
                     y * z * t - x * s, x * z * t - y * s, y * z * t + x * s, z * z * t + c);
}

void Vorb_Matrix3::ToAxisAngle(Vorb_Vector3& axis, float& angle) const
{
    // The diagonal of a rotation sums to 1 + 2 cos(angle), so the angle is always taken between 0
    // and pi, and the axis carries the direction of the turn.
    angle = acosf((m[0] + m[4] + m[8] - 1.0f) * 0.5f);
    // Written as a negation so that NaN, which acosf returns for an argument outside -1 to 1,
    // lands here as well. Without a turn any axis would do, and x is chosen.
    if (!(angle > 0.0f))
    {
        axis = Vorb_Vector3(1.0f, 0.0f, 0.0f);
    }
    else if (angle < kPi)
    {
        // These differences across the diagonal are 2 sin(angle) times the axis, so only their
        // direction is needed.
        axis = Vorb_Vector3(m[7] - m[5], m[2] - m[6], m[3] - m[1]).Unitize(1e-6f);
    }
    else if (m[0] >= m[4] && m[0] >= m[8])
    {
        // At a half turn the matrix is symmetric and those differences vanish, so the axis comes
        // from the diagonal. The root is twice the component, and an element such as m[1] is 2xy,
        // which h turns into y. Starting with the largest diagonal element keeps the divisor away
        // from 0. For a half turn about y, the diagonal (-1, 1, -1) gives axis.y = 0.5 * sqrt(4) =
        // 1. The sign is free, as both directions describe the same half turn.
        axis.x = 0.5f * sqrtf(m[0] - m[4] - m[8] + 1.0f);
        const float h = 0.5f / axis.x;
        axis.y = h * m[1];
        axis.z = h * m[2];
    }
    else if (m[4] >= m[8])
    {
        axis.y = 0.5f * sqrtf(m[4] - m[0] - m[8] + 1.0f);
        const float h = 0.5f / axis.y;
        axis.x = h * m[1];
        axis.z = h * m[5];
    }
    else
    {
        axis.z = 0.5f * sqrtf(m[8] - m[0] - m[4] + 1.0f);
        const float h = 0.5f / axis.z;
        axis.x = h * m[2];
        axis.y = h * m[5];
    }
}

// With column vectors the rightmost factor acts first: this turns about z, then y, then x. The
// other five follow the same rule, and their parameters are in the order of the name.
void Vorb_Matrix3::FromEulerAnglesXYZ(float x, float y, float z)
{
    *this = RotationX(x) * RotationY(y) * RotationZ(z);
}

void Vorb_Matrix3::FromEulerAnglesXZY(float x, float z, float y)
{
    *this = RotationX(x) * RotationZ(z) * RotationY(y);
}

void Vorb_Matrix3::FromEulerAnglesYXZ(float y, float x, float z)
{
    *this = RotationY(y) * RotationX(x) * RotationZ(z);
}

void Vorb_Matrix3::FromEulerAnglesYZX(float y, float z, float x)
{
    *this = RotationY(y) * RotationZ(z) * RotationX(x);
}

void Vorb_Matrix3::FromEulerAnglesZXY(float z, float x, float y)
{
    *this = RotationZ(z) * RotationX(x) * RotationY(y);
}

void Vorb_Matrix3::FromEulerAnglesZYX(float z, float y, float x)
{
    *this = RotationZ(z) * RotationY(y) * RotationX(x);
}

namespace
{
// Shared tail of the six factorisations: the middle angle decides whether the outer two are unique. When
// they are not, the third angle is 0 and the first takes the whole turn about the shared axis, so that the
// angles still rebuild the matrix.
bool FinishEuler(float middle, float& first, float& third, float firstY, float firstX, float thirdY,
                 float thirdX, float degenerateY, float degenerateX)
{
    if (middle < kHalfPi)
    {
        if (middle > -kHalfPi)
        {
            // The middle angle lies strictly between -pi/2 and pi/2 here, so its cosine is
            // positive; it scales both arguments of each atan2f and cancels.
            first = atan2f(firstY, firstX);
            third = atan2f(thirdY, thirdX);
            return true;
        }
        // For the XYZ order with x = 0.3 and z = 0.2, a middle angle of -pi/2 gives first = 0.3 -
        // 0.2 = 0.1, and +pi/2 gives 0.3 + 0.2 = 0.5.
        first = -atan2f(degenerateY, degenerateX);
        third = 0.0f;
        return false;
    }
    // +pi/2, and NaN, which fails both comparisons above.
    first = atan2f(degenerateY, degenerateX);
    third = 0.0f;
    return false;
}
} // namespace

// In the product for this order m[2] is sin(y), while m[5], m[8], m[1] and m[0] hold the sines and
// cosines of x and z times cos(y). When cos(y) is 0 those four vanish, and m[3] and m[4] still
// hold the combined turn.
bool Vorb_Matrix3::ToEulerAnglesXYZ(float& x, float& y, float& z) const
{
    y = asinf(m[2]);
    return FinishEuler(y, x, z, -m[5], m[8], -m[1], m[0], m[3], m[4]);
}

bool Vorb_Matrix3::ToEulerAnglesXZY(float& x, float& z, float& y) const
{
    z = asinf(-m[1]);
    return FinishEuler(z, x, y, m[7], m[4], m[2], m[0], m[6], m[8]);
}

bool Vorb_Matrix3::ToEulerAnglesYXZ(float& y, float& x, float& z) const
{
    x = asinf(-m[5]);
    return FinishEuler(x, y, z, m[2], m[8], m[3], m[4], m[1], m[0]);
}

bool Vorb_Matrix3::ToEulerAnglesYZX(float& y, float& z, float& x) const
{
    z = asinf(m[3]);
    return FinishEuler(z, y, x, -m[6], m[0], -m[5], m[4], m[7], m[8]);
}

bool Vorb_Matrix3::ToEulerAnglesZXY(float& z, float& x, float& y) const
{
    x = asinf(m[7]);
    return FinishEuler(x, z, y, -m[1], m[4], -m[6], m[8], m[2], m[0]);
}

// As in the other orders, the element that holds only the sine of the middle angle is read first,
// here with its sign reversed. The signs and indices passed on belong to this order's product, so
// they must change together with FromEulerAnglesZYX.
bool Vorb_Matrix3::ToEulerAnglesZYX(float& z, float& y, float& x) const
{
    y = asinf(-m[6]);
    return FinishEuler(y, z, x, m[3], m[0], m[7], m[8], m[5], m[4]);
}
