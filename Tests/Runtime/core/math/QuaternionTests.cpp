/*
 * Checks quaternion products, interpolation and conversions to and from Euler angles and matrices,
 * with angles in radians. Many results are judged by rotating a known axis, which tests the
 * rotation itself and not the sign of the quaternion. Inputs without a defined answer, such as
 * gimbal poles, parallel or zero directions and values that are not numbers, are checked for the
 * return value and for what happens to the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Quaternion.h"

namespace
{
constexpr float kPi = 3.14159265f;

void ExpectQuaternionNear(const Quaternionf& q, const Quaternionf& expected, float eps = 1e-6f)
{
    EXPECT_NEAR(q.x, expected.x, eps);
    EXPECT_NEAR(q.y, expected.y, eps);
    EXPECT_NEAR(q.z, expected.z, eps);
    EXPECT_NEAR(q.w, expected.w, eps);
}

void ExpectRotatedVectorNear(const Vector3f& v, const Vector3f& expected, float eps = 1e-5f)
{
    EXPECT_NEAR(v.x, expected.x, eps);
    EXPECT_NEAR(v.y, expected.y, eps);
    EXPECT_NEAR(v.z, expected.z, eps);
}
} // namespace

TEST(Quaternion, ProductRotatesByTheRightOperandFirst)
{
    Quaternionf aboutX = EulerToQuaternion(Vector3f(kPi / 2, 0, 0));
    Quaternionf aboutY = EulerToQuaternion(Vector3f(0, kPi / 2, 0));
    // y then x: (1, 0, 0) -> (0, 0, -1) -> (0, 1, 0).
    ExpectRotatedVectorNear(RotateVectorByQuat(aboutX * aboutY, Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    // Here the x rotation comes first and leaves (1, 0, 0) where it is; the y rotation then takes
    // it to (0, 0, -1).
    ExpectRotatedVectorNear(RotateVectorByQuat(aboutY * aboutX, Vector3f(1, 0, 0)), Vector3f(0, 0, -1));
}

TEST(Quaternion, EulerConversionsAndTheirRanges)
{
    // A quaternion holds the sine and cosine of half the angle, so a quarter turn gives 0.7071 in
    // both y and w.
    ExpectQuaternionNear(EulerToQuaternion(Vector3f(0, kPi / 2, 0)), Quaternionf(0, 0.70710677f, 0, 0.70710677f));
    ExpectRotatedVectorNear(QuaternionToEuler(Quaternionf(0, 0.70710677f, 0, 0.70710677f)), Vector3f(0, 1.5707964f, 0));
    ExpectRotatedVectorNear(QuaternionToEuler(Quaternionf::Identity()), Vector3f(0, 0, 0));
    // Negative angles come back as 2 pi minus the angle.
    EXPECT_NEAR(QuaternionToEuler(EulerToQuaternion(Vector3f(0, -10 * kPi / 180, 0))).y, 6.1086524f, 1e-5f);

    // Euler order: z first, then x, then y; a round trip keeps all three.
    Vector3f angles(0.3f, 1.1f, 2.0f);
    ExpectRotatedVectorNear(QuaternionToEuler(EulerToQuaternion(angles)), angles, 1e-4f);
    // The rightmost factor acts first, so this product spells out the order z, x, y.
    Quaternionf composed = EulerToQuaternion(Vector3f(0, 1.1f, 0)) * EulerToQuaternion(Vector3f(0.3f, 0, 0)) *
                           EulerToQuaternion(Vector3f(0, 0, 2.0f));
    ExpectQuaternionNear(EulerToQuaternion(angles), composed);
}

TEST(Quaternion, MatrixToEulerAtTheGimbalPoles)
{
    Matrix3x3f m;
    m.SetZero();
    // Element (1, 2) is minus the sine of the x angle, so 1 means -90 degrees, reported as 3 pi /
    // 2. At a pole y and z turn about the same axis and can't be told apart: the call returns
    // false but still fills the angles, with z set to 0.
    m.Get(1, 2) = 1.0f;
    m.Get(0, 0) = 1.0f;
    Vector3f angles;
    EXPECT_FALSE(MatrixToEuler(m, angles));
    EXPECT_FLOAT_EQ(angles.x, 4.712389f);
    EXPECT_EQ(angles.z, 0.0f);

    m.Get(1, 2) = -1.0f;
    EXPECT_FALSE(MatrixToEuler(m, angles));
    EXPECT_FLOAT_EQ(angles.x, 1.5707964f);
}

TEST(Quaternion, MatrixRoundTripsThroughEveryBranch)
{
    // Rotations whose matrices have a positive trace and each diagonal element largest.
    const Quaternionf cases[] = {
        Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)),
        Normalize(Quaternionf(0.9f, 0.1f, 0.2f, 0.1f)),
        Normalize(Quaternionf(0.1f, 0.9f, 0.2f, 0.1f)),
        Normalize(Quaternionf(0.2f, 0.1f, 0.9f, 0.1f)),
    };
    for (const Quaternionf& q : cases)
    {
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        // q and -q are the same rotation, and the conversion may return either. The sign is
        // matched to q before the components are compared.
        Quaternionf back = MatrixToQuaternion(m);
        if (back.w * q.w < 0)
            back = -back;
        ExpectQuaternionNear(back, q, 1e-5f);
    }

    Matrix4x4f m4;
    // The 4x4 form must also fill the rest of the matrix: no translation and a 1 in the corner.
    QuaternionToMatrix4x4(cases[0], m4);
    EXPECT_EQ(m4.Get(3, 3), 1.0f);
    EXPECT_EQ(m4.GetPosition(), Vector3f(0, 0, 0));
}

TEST(Quaternion, Slerp)
{
    Quaternionf a = EulerToQuaternion(Vector3f(0.2f, 0.4f, 0.1f));
    // a and -a are the same rotation, so there is no distance to cover. The result has to stay at
    // a for each t, even at t = 1, where a plain blend would return -a.
    for (float t : {0.0f, 0.3f, 1.0f})
        ExpectQuaternionNear(Slerp(a, -a, t), a);

    // 10 degrees apart: the normalised linear path, so a unit result.
    Quaternionf b = EulerToQuaternion(Vector3f(0, 10 * kPi / 180, 0));
    Quaternionf halfway = Slerp(Quaternionf::Identity(), b, 0.5f);
    EXPECT_NEAR(Magnitude(halfway), 1.0f, 1e-6f);
    ExpectQuaternionNear(halfway, EulerToQuaternion(Vector3f(0, 5 * kPi / 180, 0)), 1e-4f);

    // 90 degrees apart: the spherical path.
    Quaternionf c = EulerToQuaternion(Vector3f(0, kPi / 2, 0));
    ExpectQuaternionNear(Slerp(Quaternionf::Identity(), c, 0.5f), EulerToQuaternion(Vector3f(0, kPi / 4, 0)));
    // The distance is the angle of the rotation, twice the angle between the two quaternions as 4D
    // vectors.
    EXPECT_NEAR(AngularDistance(Quaternionf::Identity(), c), kPi / 2, 1e-5f);
}

TEST(Quaternion, LookRotation)
{
    Quaternionf q;
    // A forward direction parallel to up leaves no sideways axis to build from, and a zero one has
    // no direction at all.
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 1, 0), Vector3f(0, 1, 0), q));
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 0, 0), Vector3f(0, 1, 0), q));

    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 1, 0), q));
    // The rotation carries positive z to the forward direction and y to up.
    ExpectRotatedVectorNear(RotateVectorByQuat(q, Vector3f(0, 0, 1)), Vector3f(1, 0, 0));
    ExpectRotatedVectorNear(RotateVectorByQuat(q, Vector3f(0, 1, 0)), Vector3f(0, 1, 0));

    // A direction that is not a number passes the length tests but fails the last check: no
    // rotation is reported and the output stays as it was.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Vector3f& forward : {Vector3f(nan, 0, 1), Vector3f(0, 0, inf)})
    {
        Matrix3x3f m;
        // The 2 on the diagonal is a marker: it must still be there after the refused call. q is
        // reset to w = 1 in each pass for the same purpose.
        m.SetScale(Vector3f(2, 2, 2));
        EXPECT_FALSE(LookRotationToMatrix(forward, Vector3f(0, 1, 0), m));
        EXPECT_EQ(m.Get(0, 0), 2.0f);
        q = Quaternionf(0, 0, 0, 1);
        EXPECT_FALSE(LookRotationToQuaternion(forward, Vector3f(0, 1, 0), q));
        EXPECT_EQ(q.w, 1.0f);
    }
    // An up vector that is not a number is refused as well, even with a valid forward direction.
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, nan, 0), q));
}

TEST(Quaternion, FromToRotations)
{
    // Opposite vectors define no unique axis. A half turn has w = cos(90 degrees) = 0, and its
    // axis must be perpendicular to x.
    Quaternionf halfTurn = FromToQuaternionSafe(Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    EXPECT_NEAR(halfTurn.w, 0.0f, 1e-6f);
    EXPECT_NEAR(halfTurn.x, 0.0f, 1e-6f); // the axis is perpendicular to x
    ExpectRotatedVectorNear(RotateVectorByQuat(halfTurn, Vector3f(1, 0, 0)), Vector3f(-1, 0, 0));

    // The lengths 2 and 3 show that the safe form accepts vectors that are not normalised.
    Quaternionf q = FromToQuaternionSafe(Vector3f(2, 0, 0), Vector3f(0, 3, 0));
    ExpectRotatedVectorNear(RotateVectorByQuat(q, Vector3f(1, 0, 0)), Vector3f(0, 1, 0));
    // A zero vector has no direction to turn from, so the answer is exactly the identity.
    EXPECT_EQ(FromToQuaternionSafe(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), Quaternionf::Identity());
    ExpectQuaternionNear(FromToQuaternion(Vector3f(0, 0, 1), Vector3f(0, 0, 1)), Quaternionf::Identity());
}
