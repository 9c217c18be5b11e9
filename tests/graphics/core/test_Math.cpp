/*
 * Checks the vector and matrix arithmetic against values that can be worked out by hand. Matrices
 * are written row by row and act on column vectors, with angles in radians. Conversions are tested
 * as round trips: a matrix is built from angles or an axis, taken apart again and, where the
 * angles are not unique, rebuilt. Outputs often start as 9, to tell a call that writes them from
 * one that leaves them alone. Constants such as IDENTITY are writable statics shared by the tests;
 * one test overwrites two of them and calls InitGlobals to restore them.
 */
#include "graphics/core/Vorb_Matrix2.h"
#include "graphics/core/Vorb_Matrix3.h"
#include "graphics/core/Vorb_Vector2.h"
#include "graphics/core/Vorb_Vector3.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
const float kHalfPi = 1.5707964f;
const float kPi = 3.1415927f;

// A tolerance of 0 asks for equal values, yet still lets -0 match 0.
void ExpectMatrixNear(const Vorb_Matrix3& a, const Vorb_Matrix3& b, float tolerance)
{
    for (unsigned i = 0; i < 9; ++i)
    {
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
    }
}
} // namespace

// Unitize returns a new vector and leaves its own object as it was. A vector that is too short has
// no usable direction, so the result is then the x axis instead of a division by almost zero.
TEST(Vorb_Vector, UnitizeAndCross)
{
    EXPECT_EQ(Vorb_Vector2(0, 0).Unitize(1e-6f), Vorb_Vector2(1, 0));
    const Vorb_Vector2 v2 = Vorb_Vector2(3, -4).Unitize(1e-6f);
    EXPECT_FLOAT_EQ(v2.x, 0.6f);
    EXPECT_FLOAT_EQ(v2.y, -0.8f);
    // A length exactly at epsilon counts as too short.
    EXPECT_EQ(Vorb_Vector2(0, 0.5f).Unitize(0.5f), Vorb_Vector2(1, 0));
    EXPECT_EQ(Vorb_Vector3(0, 0, 0.5f).Unitize(0.5f), Vorb_Vector3(1, 0, 0));

    const Vorb_Vector3 v3 = Vorb_Vector3(3, 0, 4).Unitize(1e-6f);
    EXPECT_FLOAT_EQ(v3.x, 0.6f);
    EXPECT_EQ(v3.y, 0.0f);
    EXPECT_FLOAT_EQ(v3.z, 0.8f);
    const Vorb_Vector3 unchanged(3, 0, 4);
    unchanged.Unitize(1e-6f);
    EXPECT_EQ(unchanged, Vorb_Vector3(3, 0, 4));

    EXPECT_EQ(Vorb_Vector3::UNIT_X.Cross(Vorb_Vector3::UNIT_Y), Vorb_Vector3::UNIT_Z);
    // Worked out: (2 * 6 - 3 * 5, 3 * 4 - 1 * 6, 1 * 5 - 2 * 4) = (-3, 6, -3).
    EXPECT_EQ(Vorb_Vector3(1, 2, 3).Cross(Vorb_Vector3(4, 5, 6)), Vorb_Vector3(-3, 6, -3));
    const Vorb_Vector3 unit = Vorb_Vector3(2, 0, 0).UnitCross(Vorb_Vector3(0, 3, 0));
    EXPECT_EQ(unit, Vorb_Vector3(0, 0, 1));
    // Parallel vectors have a zero cross product, so UnitCross ends in the same x axis fallback.
    EXPECT_EQ(Vorb_Vector3(1, 1, 1).UnitCross(Vorb_Vector3(2, 2, 2)), Vorb_Vector3(1, 0, 0));
}

TEST(Vorb_Matrix2, InverseTransposeAndAngles)
{
    Vorb_Matrix2 out(9, 9, 9, 9);
    EXPECT_TRUE(Vorb_Matrix2(2, 0, 0, 2).Inverse(out, 1e-6f));
    EXPECT_EQ(out, Vorb_Matrix2(0.5f, 0, 0, 0.5f));
    // The determinant is 1 * 4 - 2 * 3 = -2, so the inverse is (4, -2, -3, 1) / -2.
    EXPECT_TRUE(Vorb_Matrix2(1, 2, 3, 4).Inverse(out, 1e-6f));
    EXPECT_EQ(out, Vorb_Matrix2(-2.0f, 1.0f, 1.5f, -0.5f));

    Vorb_Matrix2 untouched(9, 9, 9, 9);
    // The determinant is 1 * 4 - 2 * 2 = 0. The form with an output returns false and leaves it
    // untouched, while the value form answers ZERO. Vorb_Matrix3 behaves differently in both
    // forms.
    EXPECT_FALSE(Vorb_Matrix2(1, 2, 2, 4).Inverse(untouched, 1e-6f));
    EXPECT_EQ(untouched, Vorb_Matrix2(9, 9, 9, 9));
    EXPECT_EQ(Vorb_Matrix2(1, 2, 2, 4).Inverse(1e-6f), Vorb_Matrix2::ZERO);
    EXPECT_EQ(Vorb_Matrix2(1, 2, 3, 4).Transpose(), Vorb_Matrix2(1, 3, 2, 4));

    Vorb_Matrix2 rotation;
    // Gives (cos, -sin, sin, cos). The cosine of a float close to pi/2 is not exactly 0, so the
    // diagonal is compared with a tolerance.
    rotation.FromAngle(kHalfPi);
    EXPECT_NEAR(rotation(0, 0), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(rotation(0, 1), -1.0f);
    EXPECT_FLOAT_EQ(rotation(1, 0), 1.0f);
    EXPECT_NEAR(rotation(1, 1), 0.0f, 1e-6f);
    float angle = 0.0f;
    rotation.ToAngle(angle);
    EXPECT_FLOAT_EQ(angle, kHalfPi);
    // Counter-clockwise on column vectors.
    const Vorb_Vector2 turned = rotation * Vorb_Vector2(1, 0);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(turned.y, 1.0f);
}

// Only the return value tells a failure: the output is overwritten either way, and the value form
// gives no sign at all. A caller that wants to keep its old matrix must invert into another one.
TEST(Vorb_Matrix3, InverseKeepsTheAdjugateOfASingularMatrix)
{
    // The determinant is 2 * 12 + 1 * 1 = 25, well away from the epsilon.
    const Vorb_Matrix3 a(2, 0, 1, 1, 3, 0, 0, 1, 4);
    Vorb_Matrix3 inverse;
    ASSERT_TRUE(a.Inverse(inverse, 1e-6f));
    ExpectMatrixNear(a * inverse, Vorb_Matrix3::IDENTITY, 1e-6f);
    ExpectMatrixNear(a.Inverse(1e-6f), inverse, 0.0f);

    Vorb_Matrix3 out(9, 9, 9, 9, 9, 9, 9, 9, 9);
    const Vorb_Matrix3 ones(1, 1, 1, 1, 1, 1, 1, 1, 1);
    // Every 2 x 2 minor of this matrix is 0, so its adjugate is the zero matrix; the nines show
    // that it was written.
    EXPECT_FALSE(ones.Inverse(out, 1e-6f));
    ExpectMatrixNear(out, Vorb_Matrix3::ZERO, 0.0f);

    // Rank 2: the adjugate is not zero, and the value form returns it.
    const Vorb_Matrix3 singular(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // The determinant is -3 + 12 - 9 = 0, but minors remain: element (0, 1) is 3 * 8 - 2 * 9 = 6.
    // Small whole numbers are exact in float, so a tolerance of 0 holds.
    const Vorb_Matrix3 adjugate(-3, 6, -3, 6, -12, 6, -3, 6, -3);
    EXPECT_FALSE(singular.Inverse(out, 1e-6f));
    ExpectMatrixNear(out, adjugate, 0.0f);
    ExpectMatrixNear(singular.Inverse(1e-6f), adjugate, 0.0f);

    EXPECT_EQ(singular.Transpose(), Vorb_Matrix3(1, 4, 7, 2, 5, 8, 3, 6, 9));
}

TEST(Vorb_Matrix3, EulerAnglesRoundTripInAllSixOrders)
{
    typedef void (Vorb_Matrix3::*From)(float, float, float);
    typedef bool (Vorb_Matrix3::*To)(float&, float&, float&) const;
    // Pairs each conversion with its inverse and with the three single-axis rotations in the order
    // of the name. The angles follow that order too: for ZYX the first angle turns about z, not x.
    struct Order
    {
        const char* name;
        From from;
        To to;
        Vorb_Matrix3 (*first)(float);
        Vorb_Matrix3 (*second)(float);
        Vorb_Matrix3 (*third)(float);
    };
    const Order orders[] = {
        {"XYZ", &Vorb_Matrix3::FromEulerAnglesXYZ, &Vorb_Matrix3::ToEulerAnglesXYZ, &Vorb_Matrix3::RotationX,
         &Vorb_Matrix3::RotationY, &Vorb_Matrix3::RotationZ},
        {"XZY", &Vorb_Matrix3::FromEulerAnglesXZY, &Vorb_Matrix3::ToEulerAnglesXZY, &Vorb_Matrix3::RotationX,
         &Vorb_Matrix3::RotationZ, &Vorb_Matrix3::RotationY},
        {"YXZ", &Vorb_Matrix3::FromEulerAnglesYXZ, &Vorb_Matrix3::ToEulerAnglesYXZ, &Vorb_Matrix3::RotationY,
         &Vorb_Matrix3::RotationX, &Vorb_Matrix3::RotationZ},
        {"YZX", &Vorb_Matrix3::FromEulerAnglesYZX, &Vorb_Matrix3::ToEulerAnglesYZX, &Vorb_Matrix3::RotationY,
         &Vorb_Matrix3::RotationZ, &Vorb_Matrix3::RotationX},
        {"ZXY", &Vorb_Matrix3::FromEulerAnglesZXY, &Vorb_Matrix3::ToEulerAnglesZXY, &Vorb_Matrix3::RotationZ,
         &Vorb_Matrix3::RotationX, &Vorb_Matrix3::RotationY},
        {"ZYX", &Vorb_Matrix3::FromEulerAnglesZYX, &Vorb_Matrix3::ToEulerAnglesZYX, &Vorb_Matrix3::RotationZ,
         &Vorb_Matrix3::RotationY, &Vorb_Matrix3::RotationX},
    };
    for (const Order& order : orders)
    {
        SCOPED_TRACE(order.name);
        Vorb_Matrix3 m;
        (m.*order.from)(0.1f, 0.2f, 0.3f);
        // The first rotation stands leftmost, so on a column vector the third one acts first.
        ExpectMatrixNear(m, order.first(0.1f) * order.second(0.2f) * order.third(0.3f), 1e-6f);
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        EXPECT_TRUE((m.*order.to)(a, b, c));
        EXPECT_NEAR(a, 0.1f, 1e-5f);
        EXPECT_NEAR(b, 0.2f, 1e-5f);
        EXPECT_NEAR(c, 0.3f, 1e-5f);

        (m.*order.from)(-0.7f, -0.4f, 1.1f);
        // Negative angles bring out a lost sign. The middle angle stays between -pi/2 and pi/2,
        // where the three angles can be recovered uniquely.
        EXPECT_TRUE((m.*order.to)(a, b, c));
        EXPECT_NEAR(a, -0.7f, 1e-5f);
        EXPECT_NEAR(b, -0.4f, 1e-5f);
        EXPECT_NEAR(c, 1.1f, 1e-5f);

        // A middle angle at +-pi/2 does not factorise uniquely: third angle 0, result false, and the
        // matrix is rebuilt by the angles returned.
        for (float middle : {kHalfPi, -kHalfPi})
        {
            (m.*order.from)(0.1f, middle, 0.3f);
            // Make the middle term exact so that the arcsine reaches the end of its range.
            for (float& e : m.m)
            {
                // Only the middle term is caught here: the other large elements are sines and
                // cosines of 0.2 or 0.4, and cos 0.2 = 0.98 is far outside the 1e-6 window.
                if (fabsf(fabsf(e) - 1.0f) < 1e-6f)
                {
                    e = e > 0.0f ? 1.0f : -1.0f;
                }
            }
            // The first and third angles now turn about the same line, so only their sum or
            // difference is left. In XYZ order the first angle comes back as 0.1 + 0.3 = 0.4 for
            // +pi/2 and as 0.1 - 0.3 = -0.2 for -pi/2.
            EXPECT_FALSE((m.*order.to)(a, b, c));
            EXPECT_EQ(c, 0.0f);
            EXPECT_FLOAT_EQ(fabsf(b), kHalfPi);
            Vorb_Matrix3 rebuilt;
            (rebuilt.*order.from)(a, b, c);
            // Comparing matrices is the real check here, as the angles differ from those put in.
            ExpectMatrixNear(rebuilt, m, 1e-5f);
        }
    }
}

TEST(Vorb_Matrix3, AxisAngle)
{
    Vorb_Matrix3 m;
    m.FromAxisAngle(Vorb_Vector3(0, 0, 1), kHalfPi);
    ExpectMatrixNear(m, Vorb_Matrix3::RotationZ(kHalfPi), 1e-6f);

    Vorb_Vector3 axis(9, 9, 9);
    float angle = 9.0f;
    // Without a turn no axis is defined, so the x axis is returned; the nines show that both
    // outputs are written.
    Vorb_Matrix3::IDENTITY.ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vorb_Vector3(1, 0, 0));

    // A half turn: the axis comes from the largest diagonal element.
    const Vorb_Matrix3 halfTurns[3] = {Vorb_Matrix3::RotationX(kPi), Vorb_Matrix3::RotationY(kPi),
                                       Vorb_Matrix3::RotationZ(kPi)};
    const Vorb_Vector3 axes[3] = {Vorb_Vector3(1, 0, 0), Vorb_Vector3(0, 1, 0), Vorb_Vector3(0, 0, 1)};
    for (unsigned i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        Vorb_Matrix3 exact = halfTurns[i];
        // The sine of the float kPi is about -1e-7. Rounding removes that rest and leaves an exact
        // half turn, with 1 for the axis and -1 for the other two diagonal elements.
        for (float& e : exact.m)
        {
            e = roundf(e);
        }
        // A half-turn matrix is symmetric, so the differences of opposite elements, which
        // otherwise give the axis, are all 0. An axis and its negative describe the same half
        // turn; the positive one is expected.
        exact.ToAxisAngle(axis, angle);
        EXPECT_FLOAT_EQ(angle, kPi);
        EXPECT_NEAR(axis.x, axes[i].x, 1e-6f);
        EXPECT_NEAR(axis.y, axes[i].y, 1e-6f);
        EXPECT_NEAR(axis.z, axes[i].z, 1e-6f);
    }

    Vorb_Matrix3::RotationZ(1.0f).ToAxisAngle(axis, angle);
    EXPECT_FLOAT_EQ(angle, 1.0f);
    EXPECT_NEAR(axis.x, 0.0f, 1e-6f);
    EXPECT_NEAR(axis.y, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(axis.z, 1.0f);

    // The length is 3, so the axis is (1/3, 2/3, 2/3). With no zero component, each off-diagonal
    // element takes part in the round trip.
    const Vorb_Vector3 tilted = Vorb_Vector3(1, 2, 2).Unitize(1e-6f);
    m.FromAxisAngle(tilted, 0.8f);
    m.ToAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 0.8f, 1e-5f);
    EXPECT_NEAR(axis.x, tilted.x, 1e-5f);
    EXPECT_NEAR(axis.y, tilted.y, 1e-5f);
    EXPECT_NEAR(axis.z, tilted.z, 1e-5f);
}

TEST(Vorb_Matrix3, ConstantsAfterInitGlobals)
{
    // Spoiling the constants first proves that InitGlobals writes them again and does not rely on
    // their starting values.
    Vorb_Matrix3::IDENTITY = Vorb_Matrix3::ZERO;
    Vorb_Vector3::UNIT_Z = Vorb_Vector3::ZERO;
    Vorb_Matrix3::InitGlobals();
    Vorb_Vector3::InitGlobals();
    EXPECT_EQ(Vorb_Matrix3::IDENTITY, Vorb_Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    EXPECT_EQ(Vorb_Vector3::UNIT_Z, Vorb_Vector3(0, 0, 1));
    EXPECT_EQ(Vorb_Matrix3::EPSILON, 1e-6f);
    EXPECT_EQ(Vorb_Matrix2::EPSILON, 1e-6f);
    EXPECT_EQ(Vorb_Vector2::UNIT_Y, Vorb_Vector2(0, 1));
}

TEST(Vorb_Matrix3, EulerAnglesOfANonRotationCountAsTheUpperEnd)
{
    // m02 = 2 has no arcsine: the NaN middle angle is handled like +pi/2.
    const Vorb_Matrix3 m(0, 0, 2, 0.6f, 0.8f, 0, 0, 0, 1);
    // The nines make sure that each angle is written although the result is false.
    float x = 9.0f;
    float y = 9.0f;
    float z = 9.0f;
    EXPECT_FALSE(m.ToEulerAnglesXYZ(x, y, z));
    // NaN compares unequal even to itself, so it needs isnan. The first angle still comes from the
    // second row, atan2(0.6, 0.8), about 0.64, and the third is set to 0.
    EXPECT_TRUE(std::isnan(y));
    EXPECT_FLOAT_EQ(x, atan2f(0.6f, 0.8f));
    EXPECT_EQ(z, 0.0f);
}
