// Quaternion and Matrix4x4 on the script side over the engine's bindings: the script-side
// algebra to the bit, the constructions and conversions through their internal calls, the
// tolerances of != and == against exact Equals, indexers and texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "ScriptEngine/EngineAssembly.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace ScriptEngineTests
{
namespace ScriptQuaternionAndMatrixTests
{
namespace
{
using RevazErevav::Matrix4x4;
using RevazErevav::Quaternion;
using RevazErevav::Vector3;
using RevazErevav::Vector4;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Equals takes a script object, so operands are boxed under the class found for T. That class is
// what lets a Quaternion differ from a Vector4 holding the same numbers.
template <class T>
ScriptObject* Boxed(T value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<T>(), &value);
}

// With the default tolerance of 0 the components must compare equal. 0 and -0 still match, while a
// NaN fails at any tolerance.
void ExpectQuaternion(Quaternion actual, float x, float y, float z, float w, float tolerance = 0.0f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
    EXPECT_NEAR(actual.w, w, tolerance);
}

void ExpectQuaternion(Quaternion actual, Quaternion expected, float tolerance)
{
    ExpectQuaternion(actual, expected.x, expected.y, expected.z, expected.w, tolerance);
}

void ExpectVector(Vector3 actual, float x, float y, float z, float tolerance = 0.0f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// Item i holds start + i, and storage runs column by column: item (row, column) is at row + 4 *
// column. Filled(0) therefore has 0, 1, 2, 3 down its first column and 13 at row 1, column 3.
Matrix4x4 Filled(float start)
{
    Matrix4x4 m;
    for (int32_t i = 0; i < 16; ++i)
        m.set_Item(i, start + static_cast<float>(i));
    return m;
}
}

TEST(ScriptQuaternionTest, ProductsAndRotationsComputeOnTheScriptSide)
{
    const Quaternion q(0.1f, -0.2f, 0.3f, 0.9f);
    const Quaternion identity = Quaternion::get_identity();
    // Exact Equals shows that the product does not normalise: the squared length of q is 0.95, and
    // a rescaled result would differ.
    EXPECT_TRUE((identity * q).Equals(Boxed(q)));
    EXPECT_TRUE((q * identity).Equals(Boxed(q)));
    // rhs first: a quarter turn about y after a quarter turn about x.
    const Quaternion quarterY(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    ExpectVector(quarterY * Vector3(1, 0, 0), 0, 0, -1, 1e-6f);
    const Quaternion quarterX(0.70710677f, 0.0f, 0.0f, 0.70710677f);
    const Vector3 stepwise = quarterY * (quarterX * Vector3(0, 1, 0));
    // The turn about x takes (0, 1, 0) to (0, 0, 1), and the turn about y takes that to (1, 0, 0).
    // In the other order the result would be (0, 0, 1), so this pins the order of the product.
    ExpectVector((quarterY * quarterX) * Vector3(0, 1, 0), stepwise.x, stepwise.y, stepwise.z, 1e-6f);
    // A non-unit quaternion scales as well as turns.
    ExpectVector(Quaternion(0, 0, 0, 2) * Vector3(1, 0, 0), 1, 0, 0);
    // The zero quaternion leaves the vector as it is; dividing by its length first would give NaN.
    ExpectVector(Quaternion(0, 0, 0, 0) * Vector3(1, 2, 3), 1, 2, 3);
    // Compared without tolerance, so the sum has to run in the order x, y, z, w: another grouping
    // may round differently.
    EXPECT_EQ(Quaternion::Dot(q, q), 0.1f * 0.1f + -0.2f * -0.2f + 0.3f * 0.3f + 0.9f * 0.9f);
}

TEST(ScriptQuaternionTest, InequalityComparesTheDotProductAndEqualsIsExact)
{
    const Quaternion q(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FALSE(q != q);
    // q and -q are the same rotation, but their dot product is -1, not 1, so they count as
    // different.
    EXPECT_TRUE(q != negated);
    const Quaternion withNaN(kNaN, 0, 0, 1);
    // A NaN dot product fails every ordered comparison, so the value differs even from itself,
    // while Equals accepts NaN against NaN.
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_TRUE(withNaN.Equals(Boxed(withNaN)));
    // 0.7071068f rounds to the next float above 0.70710677f, and that single step is enough for
    // Equals to fail.
    EXPECT_FALSE(q.Equals(Boxed(Quaternion(q.x, q.y, q.z, 0.7071068f))));
    EXPECT_FALSE(q.Equals(Boxed(Vector4(q.x, q.y, q.z, q.w))));
    EXPECT_EQ(Quaternion(1, -2, 3, -4).GetHashCode(), Vector4(1, -2, 3, -4).GetHashCode());
    EXPECT_EQ(UTF8(Quaternion::get_identity().ToString()), "(0.0, 0.0, 0.0, 1.0)");
}

TEST(ScriptQuaternionTest, ConstructionsThroughTheEngine)
{
    // Half a turn about a long axis: the axis is normalised, the cosine is single precision.
    const Quaternion halfTurn = Quaternion::AngleAxis(180.0f, Vector3(0, 2, 0));
    ExpectQuaternion(halfTurn, 0.0f, 1.0f, 0.0f, -4.371139e-8f);
    // The half angle is 90 degrees, but the float nearest to pi/2 lies slightly above it, so its
    // cosine is a tiny negative number. Working in double would leave a different remainder.
    EXPECT_EQ(std::bit_cast<uint32_t>(halfTurn.w), std::bit_cast<uint32_t>(-4.371139e-8f));
    // A zero axis has no direction to normalise and yields the identity.
    ExpectQuaternion(Quaternion::AngleAxis(90.0f, Vector3(0, 0, 0)), 0, 0, 0, 1);

    ExpectQuaternion(Quaternion::FromToRotation(Vector3(1, 0, 0), Vector3(0, 0, 0)), 0, 0, 0, 1);
    // Only the directions count: the lengths 2 and 3 must not affect the turn.
    ExpectVector(Quaternion::FromToRotation(Vector3(2, 0, 0), Vector3(0, 3, 0)) * Vector3(1, 0, 0), 0, 1, 0, 1e-6f);

    ExpectQuaternion(Quaternion::LookRotation(Vector3(0, 0, 1), Vector3(0, 1, 0)), 0, 0, 0, 1, 1e-6f);
    // Upwards along forward: the minimal turn from +z onto forward.
    const Quaternion up = Quaternion::LookRotation(Vector3(0, 1, 0), Vector3(0, 1, 0));
    ExpectVector(up * Vector3(0, 0, 1), 0, 1, 0, 1e-6f);
    ExpectQuaternion(up, Quaternion::FromToRotation(Vector3(0, 0, 1), Vector3(0, 1, 0)), 1e-6f);

    // Inverse negates x, y and z without dividing by the squared length, here 30, so it undoes a
    // rotation only for unit quaternions.
    ExpectQuaternion(Quaternion::Inverse(Quaternion(1, 2, 3, 4)), -1, -2, -3, 4);
}

TEST(ScriptQuaternionTest, ZeroLookDirectionLogsAndGivesTheIdentity)
{
    // The capture has to exist before the call whose message it is to hold.
    ConsoleCapture console;
    ExpectQuaternion(Quaternion::LookRotation(Vector3(0, 0, 0), Vector3(0, 1, 0)), 0, 0, 0, 1);
    EXPECT_NE(console.Text().find("Look rotation viewing vector is zero"), std::string::npos) << console.Text();
}

TEST(ScriptQuaternionTest, Interpolation)
{
    const Quaternion from = Quaternion::get_identity();
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3(0, 1, 0));
    // t is clamped to 0..1.
    ExpectQuaternion(Quaternion::Slerp(from, to, 2.0f), to, 1e-6f);
    ExpectQuaternion(Quaternion::Slerp(from, to, -1.0f), 0, 0, 0, 1, 1e-6f);
    const Quaternion halfway = Quaternion::Slerp(from, to, 0.5f);
    ExpectQuaternion(halfway, Quaternion::AngleAxis(45.0f, Vector3(0, 1, 0)), 1e-6f);

    const Quaternion unnormalised(0, 0, 0, 2);
    // t = 2 is clamped to 1, which gives (0, 0, 0, 2), and normalising brings w to 1.
    ExpectQuaternion(Quaternion::Lerp(from, unnormalised, 2.0f), 0, 0, 0, 1);
    // Lerp takes the short way: towards -q it comes back to q, normalised.
    const Quaternion q(0, 0, 0, 3);
    // The dot product is -9, so one end is negated and 3 blends with 3. Without that the midpoint
    // of 3 and -3 would be zero, with no length to divide by.
    ExpectQuaternion(Quaternion::Lerp(q, Quaternion(0, 0, 0, -3), 0.5f), 0, 0, 0, 1);
    const Quaternion zero(0, 0, 0, 0);
    // Normalising a zero result is not guarded here: 0/0 reaches the caller as NaN.
    EXPECT_TRUE(std::isnan(Quaternion::Lerp(zero, zero, 0.5f).w));
}

TEST(ScriptQuaternionTest, EulerAnglesRoundTripInDegrees)
{
    const Quaternion turned = Quaternion::Euler(30.0f, 45.0f, 60.0f);
    ExpectVector(turned.get_eulerAngles(), 30.0f, 45.0f, 60.0f, 1e-3f);
    ExpectVector(Quaternion::Euler(Vector3(0, 90, 0)) * Vector3(1, 0, 0), 0, 0, -1, 1e-6f);
    // The angles come back in 0..360, whatever the length of the quaternion.
    const Quaternion negativeTurn = Quaternion::Euler(0.0f, -90.0f, 0.0f);
    const Quaternion longer(negativeTurn.x * 3, negativeTurn.y * 3, negativeTurn.z * 3, negativeTurn.w * 3);
    // -90 degrees comes back as 270, and tripling every component changes nothing.
    ExpectVector(longer.get_eulerAngles(), 0.0f, 270.0f, 0.0f, 1e-3f);
    ExpectVector(Quaternion(0, 0, 0, 0).get_eulerAngles(), 0, 0, 0);
}

TEST(ScriptMatrixTest, IndexersRowsAndColumns)
{
    Matrix4x4 m = Filled(0.0f);
    // Row 1, column 3 is item 1 + 3 * 4 = 13, the same element that the field m13 names.
    EXPECT_EQ(m.get_Item(1, 3), 13.0f);
    EXPECT_EQ(m.m13, 13.0f);
    // An out-of-range pair that still lands inside the storage is accepted.
    EXPECT_EQ(m.get_Item(5, 0), 5.0f);
    // 16 and -1 are the first indices outside the sixteen items on either side.
    EXPECT_EQ(RaisedBy([&] { m.get_Item(16); }), "System.IndexOutOfRangeException: Invalid matrix index!");
    EXPECT_EQ(RaisedBy([&] { m.set_Item(-1, 0.0f); }), "System.IndexOutOfRangeException: Invalid matrix index!");
    EXPECT_EQ(RaisedBy([&] { m.GetColumn(4); }), "System.IndexOutOfRangeException: Invalid matrix index!");
    EXPECT_TRUE(m.GetColumn(1).Equals(Boxed(Vector4(4, 5, 6, 7))));
    EXPECT_TRUE(m.GetRow(1).Equals(Boxed(Vector4(1, 5, 9, 13))));
    m.SetRow(0, Vector4(-1, -2, -3, -4));
    // Writing row 0 replaces the first element of each column, so column 3 goes from (12, 13, 14,
    // 15) to (-4, 13, 14, 15).
    EXPECT_TRUE(m.GetColumn(3).Equals(Boxed(Vector4(-4, 13, 14, 15))));
    m.SetColumn(2, Vector4(20, 21, 22, 23));
    EXPECT_EQ(m.m32, 23.0f);
}

TEST(ScriptMatrixTest, ProductsAndTransforms)
{
    const Matrix4x4 a = Filled(1.0f);
    const Matrix4x4 b = Filled(-3.0f);
    const Matrix4x4 product = a * b;
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 4; ++column)
        {
            // All entries are small whole numbers, so these sums are exact in float and can be
            // compared without tolerance.
            float expected = a.get_Item(row, 0) * b.get_Item(0, column) + a.get_Item(row, 1) * b.get_Item(1, column) +
                             a.get_Item(row, 2) * b.get_Item(2, column) + a.get_Item(row, 3) * b.get_Item(3, column);
            EXPECT_EQ(product.get_Item(row, column), expected);
        }
    EXPECT_TRUE((Matrix4x4::get_identity() * a).Equals(Boxed(a)));
    // Vectors are columns on the right of the matrix: (1, 0, 0, 0) picks out column 0.
    EXPECT_TRUE((a * Vector4(1, 0, 0, 0)).Equals(Boxed(a.GetColumn(0))));

    const Matrix4x4 moved = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::get_identity(), Vector3(2, 2, 2));
    // Scale comes before translation: 2 * 1 + 1 = 3, 2 * 1 + 2 = 4 and 2 * 1 + 3 = 5.
    // MultiplyVector below leaves the translation out and gives 2 throughout.
    ExpectVector(moved.MultiplyPoint(Vector3(1, 1, 1)), 3, 4, 5);
    ExpectVector(moved.MultiplyPoint3x4(Vector3(1, 1, 1)), 3, 4, 5);
    ExpectVector(moved.MultiplyVector(Vector3(1, 1, 1)), 2, 2, 2);
    // A w row giving 0 divides by zero in MultiplyPoint; MultiplyPoint3x4 ignores that row.
    Matrix4x4 flat = Matrix4x4::get_identity();
    flat.m33 = 0.0f;
    EXPECT_TRUE(std::isinf(flat.MultiplyPoint(Vector3(1, 0, 0)).x));
    ExpectVector(flat.MultiplyPoint3x4(Vector3(1, 0, 0)), 1, 0, 0);
    EXPECT_TRUE(Matrix4x4::Scale(Vector3(2, 3, 4)).Equals(Boxed(Matrix4x4::TRS(Vector3(0, 0, 0),
                                                                                 Quaternion::get_identity(),
                                                                                 Vector3(2, 3, 4)))));
    Matrix4x4 set;
    set.SetTRS(Vector3(1, 2, 3), Quaternion::get_identity(), Vector3(2, 2, 2));
    EXPECT_TRUE(set.Equals(Boxed(moved)));
}

TEST(ScriptMatrixTest, InversesTransposesAndProjectionsThroughTheEngine)
{
    const Matrix4x4 moved =
        Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::AngleAxis(30.0f, Vector3(0, 1, 0)), Vector3(2, 2, 2));
    // The product carries rounding errors, so it is compared with the tolerant == and not with
    // Equals.
    EXPECT_TRUE(moved * moved.get_inverse() == Matrix4x4::get_identity());
    EXPECT_TRUE((moved * Matrix4x4::Inverse(moved)).get_isIdentity());
    // A matrix without an inverse yields the zero matrix, not infinities or NaN.
    EXPECT_TRUE(Matrix4x4::Inverse(Matrix4x4::get_zero()).Equals(Boxed(Matrix4x4::get_zero())));
    EXPECT_EQ(Filled(0.0f).get_transpose().get_Item(1, 3), Filled(0.0f).get_Item(3, 1));

    Matrix4x4 nearIdentity = Matrix4x4::get_identity();
    // An element off by 0.000005 still passes as identity, and one off by 0.00001 does not.
    nearIdentity.m12 = 0.000005f;
    EXPECT_TRUE(nearIdentity.get_isIdentity());
    nearIdentity.m12 = 0.00001f;
    EXPECT_FALSE(nearIdentity.get_isIdentity());

    const Matrix4x4 ortho = Matrix4x4::Ortho(-1, 1, -1, 1, -1, 1);
    ExpectVector(ortho.MultiplyPoint(Vector3(0.5f, 0.25f, 0)), 0.5f, 0.25f, 0, 1e-6f);
    const Matrix4x4 perspective = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f);
    // With a 90 degree field of view the half height at distance 1 is tan 45 = 1, and the view
    // looks along -z. So (1, 1, -1) is a corner of the near plane and lands on the corner (1, 1,
    // -1) of the clip cube.
    ExpectVector(perspective.MultiplyPoint(Vector3(1, 1, -1)), 1, 1, -1, 1e-5f);
}

TEST(ScriptMatrixTest, EqualityTextAndHash)
{
    const Matrix4x4 a = Filled(0.0f);
    Matrix4x4 nudged = a;
    // This element is 6, where neighbouring floats are about 0.0000005 apart, so the small
    // addition survives rounding and Equals can see it.
    nudged.m21 += 0.000001f;
    EXPECT_TRUE(a == nudged);
    EXPECT_FALSE(a.Equals(Boxed(nudged)));
    EXPECT_TRUE(a.Equals(Boxed(a)));
    Matrix4x4 withNaN = a;
    withNaN.m00 = kNaN;
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_TRUE(withNaN.Equals(Boxed(withNaN)));
    // Each column's hash is shifted differently before the XOR, so swapping columns generally
    // changes the result.
    EXPECT_EQ(a.GetHashCode(), a.GetColumn(0).GetHashCode() ^ (a.GetColumn(1).GetHashCode() << 2) ^
                                   (a.GetColumn(2).GetHashCode() >> 2) ^ (a.GetColumn(3).GetHashCode() >> 1));

    // Tabs stand between the elements and every row ends in a newline, the last one included.
    EXPECT_EQ(UTF8(Matrix4x4::get_identity().ToString()),
              "1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n");
    // Row by row.
    EXPECT_EQ(UTF8(a.ToString(Text("F0"))), "0\t4\t8\t12\n1\t5\t9\t13\n2\t6\t10\t14\n3\t7\t11\t15\n");
}
}
}
