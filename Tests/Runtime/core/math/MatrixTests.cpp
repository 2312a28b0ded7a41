/*
 * Checks the 3x3 and 4x4 float matrices by building transforms from known positions, angles and
 * scales, then comparing stored elements or transformed points with values worked out by hand.
 * MakeTRS supplies the general inputs, and ExpectVectorNear compares points one component at a
 * time, so a failure shows the axis that is off. Where two routes should give the same matrix,
 * such as full and affine products or inverses, they are compared with each other. Failed
 * inversions are checked for their output too, which must be all zeros.
 */
#include <gtest/gtest.h>

#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Matrix4x4.h"

namespace
{
// The angles are in radians. The resulting matrix scales a point first, then rotates it, then
// moves it.
Matrix4x4f MakeTRS(const Vector3f& position, const Vector3f& euler, const Vector3f& scale)
{
    Matrix4x4f m;
    m.SetTRS(position, EulerToQuaternion(euler), scale);
    return m;
}

void ExpectVectorNear(const Vector3f& v, const Vector3f& expected, float eps = 1e-5f)
{
    EXPECT_NEAR(v.x, expected.x, eps);
    EXPECT_NEAR(v.y, expected.y, eps);
    EXPECT_NEAR(v.z, expected.z, eps);
}
} // namespace

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationIn12To14)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    EXPECT_EQ(m.m_Data[12], 1.0f);
    EXPECT_EQ(m.m_Data[13], 2.0f);
    EXPECT_EQ(m.m_Data[14], 3.0f);
    // Get takes row, then column, so Get(1, 3) is element 1 + 4 * 3 = 13 of the storage.
    EXPECT_EQ(m.Get(1, 3), 2.0f);

    // Translate and Scale post-multiply: the point is scaled first, then moved.
    m.Scale(Vector3f(2, 2, 2));
    // (1, 1, 1) scales to (2, 2, 2) and moves to (3, 4, 5). Moving first would give (4, 6, 8).
    ExpectVectorNear(m.MultiplyPoint3(Vector3f(1, 1, 1)), Vector3f(3, 4, 5));
    // SetIdentity drops the earlier transform and returns the matrix, so the calls can be chained.
    // x goes 1, 3, 4; the other order would end at 6.
    m.SetIdentity().Translate(Vector3f(1, 0, 0)).Scale(Vector3f(3, 1, 1));
    ExpectVectorNear(m.MultiplyPoint3(Vector3f(1, 0, 0)), Vector3f(4, 0, 0));
}

TEST(Matrix4x4, ProductsAndTranspose)
{
    // Rotation together with uneven scale makes a * b differ from b * a, so a swapped operand
    // order can't pass.
    Matrix4x4f a = MakeTRS(Vector3f(1, 2, 3), Vector3f(0.1f, 0.7f, -0.3f), Vector3f(2, 1, 0.5f));
    Matrix4x4f b = MakeTRS(Vector3f(-4, 0, 1), Vector3f(1.2f, 0, 0.4f), Vector3f(1, 3, 1));
    Matrix4x4f identity;
    identity.SetIdentity();

    Matrix4x4f product;
    MultiplyMatrices4x4(identity, b, product);
    EXPECT_TRUE(CompareApproximately(product, b, 0.0f + 1e-7f));

    Matrix4x4f translation;
    translation.SetTranslate(Vector3f(5, 6, 7));
    MultiplyMatrices4x4(translation, identity, product);
    EXPECT_EQ(product.GetPosition(), Vector3f(5, 6, 7));
    EXPECT_EQ(product.Get(3, 3), 1.0f);

    // The affine product agrees with the full one and applies b first.
    Matrix4x4f full, affine;
    MultiplyMatrices4x4(a, b, full);
    // The 3x4 product can agree with the full one because both operands have 0, 0, 0, 1 as their
    // bottom row.
    MultiplyMatrices3x4(a, b, affine);
    EXPECT_TRUE(CompareApproximately(full, affine, 1e-5f));
    Vector3f p(0.5f, -1, 2);
    ExpectVectorNear(full.MultiplyPoint3(p), a.MultiplyPoint3(b.MultiplyPoint3(p)), 1e-4f);

    Matrix4x4f assigned = a;
    // MultiplyAssign puts its argument on the right: the result is a * b, written over a.
    assigned.MultiplyAssign(b);
    EXPECT_TRUE(CompareApproximately(assigned, full, 0.0f + 1e-7f));

    Matrix4x4f transposed = a;
    transposed.Transpose();
    // Elements (0, 3) and (3, 0) differ in a, 1 and 0, so this pair shows that the transpose
    // really swapped them.
    EXPECT_EQ(transposed.Get(0, 3), a.Get(3, 0));
    EXPECT_EQ(transposed.Get(3, 0), a.Get(0, 3));
}

TEST(Matrix4x4, Inverses)
{
    Matrix4x4f m = MakeTRS(Vector3f(1, -2, 3), Vector3f(0.4f, 1.0f, 0.2f), Vector3f(2, 0.5f, 4));
    Matrix4x4f full, affine, check;
    ASSERT_TRUE(m.InvertFull(full));
    ASSERT_TRUE(m.InvertAffine(affine));
    EXPECT_TRUE(CompareApproximately(full, affine, 1e-5f));
    MultiplyMatrices4x4(m, full, check);
    EXPECT_TRUE(check.IsIdentity(1e-5f));
    // The determinant is the product of the scales, 2 * 0.5 * 4 = 4. Rotation contributes a factor
    // of 1 and translation nothing.
    EXPECT_NEAR(m.GetDeterminant(), 4.0, 1e-5);

    // In place.
    Matrix4x4f copy = m;
    // Source and destination are the same object here, so the inversion must not read elements it
    // has already overwritten.
    ASSERT_TRUE(copy.InvertFull(copy));
    EXPECT_TRUE(CompareApproximately(copy, full, 1e-6f));

    // SetTRInverse undoes SetTR.
    Matrix4x4f tr, trInverse;
    Quaternionf rotation = EulerToQuaternion(Vector3f(0.3f, 0.2f, 0.1f));
    tr.SetTR(Vector3f(1, 2, 3), rotation);
    // SetTRInverse takes the forward translation and rotation, the same arguments as SetTR, and
    // does the inverting itself.
    trInverse.SetTRInverse(Vector3f(1, 2, 3), rotation);
    MultiplyMatrices4x4(tr, trInverse, check);
    EXPECT_TRUE(check.IsIdentity(1e-5f));

    Matrix4x4f zeroColumn = m;
    // A zero column makes the determinant 0. Get returns a reference, which allows the chained
    // assignment. full still holds the inverse from above, so the zeros checked below must have
    // been written by the failing call.
    zeroColumn.Get(0, 1) = zeroColumn.Get(1, 1) = zeroColumn.Get(2, 1) = zeroColumn.Get(3, 1) = 0.0f;
    EXPECT_FALSE(zeroColumn.InvertFull(full));
    for (float element : full.m_Data)
        EXPECT_EQ(element, 0.0f);
}

TEST(Matrix4x4, AffineInversionLimit)
{
    struct Case
    {
        float scale;
        bool invertible;
    };
    // With the other two axes at 1, the determinant equals the x scale. The cases bracket the
    // limit: 1e-13 is refused, while 1e-9 still inverts, to an x element of about 1e9.
    for (const Case& c : {Case{1e-13f, false}, Case{1e-9f, true}, Case{1.0f, true}})
    {
        Matrix4x4f m, inverse;
        m.SetScale(Vector3f(c.scale, 1, 1));
        // Element 12 is the x translation, so the matrix is more than a bare scale. On refusal,
        // the inverse must be zero in all 16 elements, the last one included.
        m.m_Data[12] = 5.0f;
        EXPECT_EQ(m.InvertAffine(inverse), c.invertible) << c.scale;
        if (c.invertible)
            EXPECT_FLOAT_EQ(inverse.Get(0, 0), 1.0f / c.scale);
        else
            for (float element : inverse.m_Data)
                EXPECT_EQ(element, 0.0f);
    }
}

TEST(Matrix4x4, ClassifyScale)
{
    struct Case
    {
        Vector3f scale;
        int expected;
        float uniform;
    };
    // The result is 0 for no scale, 1 for uniform and 2 for uneven scale. The first case strays by
    // 0.00005, inside the tolerance of 1e-4, and counts as unscaled. Zero scale falls under 2
    // although its axes are equal.
    const Case cases[] = {
        {{1, 1, 1.00005f}, 0, 1.0f},
        {{2, 2, 2}, 1, 2.0f},
        {{-1, -1, -1}, 0, 1.0f}, // lengths only: mirroring is not scale
        {{1, 2, 3}, 2, 1.0f},
        {{0, 0, 0}, 2, 1.0f},
    };
    for (const Case& c : cases)
    {
        Matrix4x4f m = MakeTRS(Vector3f(3, 2, 1), Vector3f(0.5f, 0.1f, 0), c.scale);
        // The start value of -1 matches no case, so the call must write the factor each time. It
        // is 1 unless the scale is uniform.
        float uniform = -1.0f;
        EXPECT_EQ(m.ClassifyScale(1e-4f, uniform), c.expected);
        EXPECT_NEAR(uniform, c.uniform, 1e-5f);
    }
}

TEST(Matrix4x4, Projections)
{
    Matrix4x4f m;
    // Half of 90 degrees has a cotangent of 1, the y element; dividing by the aspect of 2 gives
    // 0.5 for x. With near 1 and far 3, the depth elements are -(3 + 1) / (3 - 1) = -2 and -2 * 3
    // * 1 / (3 - 1) = -3.
    m.SetPerspective(90.0f, 2.0f, 1.0f, 3.0f);
    EXPECT_NEAR(m.Get(0, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(m.Get(1, 1), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m.Get(2, 2), -2.0f);
    EXPECT_FLOAT_EQ(m.Get(2, 3), -3.0f);
    EXPECT_EQ(m.Get(3, 2), -1.0f);
    EXPECT_EQ(m.Get(3, 3), 0.0f);

    Matrix4x4f frustum;
    // A symmetric window of -1 to 1 at near distance 1 has a cotangent of 1 / 1, so both setters
    // must build the same matrix.
    frustum.SetFrustum(-1, 1, -1, 1, 1, 3);
    EXPECT_TRUE(CompareApproximately(frustum, m.SetPerspectiveCotan(1.0f, 1.0f, 3.0f), 1e-6f));

    m.SetOrtho(0, 4, 0, 2, -1, 1);
    // The view looks along negative z: with near -1 and far 1, the far plane lies at z = -1 and
    // maps to depth 1, the near plane at z = 1 to -1.
    ExpectVectorNear(m.MultiplyPoint3(Vector3f(4, 2, -1)), Vector3f(1, 1, 1));
    ExpectVectorNear(m.MultiplyPoint3(Vector3f(0, 0, 1)), Vector3f(-1, -1, -1));
}

TEST(Matrix4x4, PointArrays)
{
    Matrix4x4f m = MakeTRS(Vector3f(1, 2, 3), Vector3f(0, 1.5707964f, 0), Vector3f(2, 2, 2));
    const Vector3f in[2] = {{1, 0, 0}, {0, 1, 0}};
    Vector3f out[2];
    TransformPoints3x4(m, in, out, 2);
    // (1, 0, 0) scales to (2, 0, 0), turns about y to (0, 0, -2) and moves to (1, 2, 1).
    ExpectVectorNear(out[0], Vector3f(1, 2, 1));
    ExpectVectorNear(out[1], Vector3f(1, 4, 3));
    // The 3x3 form leaves out the translation, so the same point stops at (0, 0, -2).
    TransformPoints3x3(m, in, out, 2);
    ExpectVectorNear(out[0], Vector3f(0, 0, -2));

    // Strided: every other float slot of a 16-byte record.
    float records[8] = {1, 0, 0, 99, 0, 1, 0, 99};
    // Strides are in bytes: 16 is four floats, so the second point starts at records[4]. Input and
    // output are the same array, and the fourth float of a record must survive.
    Matrix4x4f::TransformPointsStrided(m, records, 16, records, 16, 2);
    ExpectVectorNear(Vector3f(records[4], records[5], records[6]), Vector3f(1, 4, 3));
    EXPECT_EQ(records[3], 99.0f);
}

TEST(Matrix3x3, InvertAxisAngleAndFromTo)
{
    Matrix3x3f m;
    m.SetAxisAngle(Vector3f(0, 0, 1), 1.5707964f);
    ExpectVectorNear(m.MultiplyVector3(Vector3f(1, 0, 0)), Vector3f(0, 1, 0));

    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    ExpectVectorNear(inverse.MultiplyVector3(Vector3f(0, 1, 0)), Vector3f(1, 0, 0));

    Matrix3x3f singular;
    // Flattening y makes the determinant 0. Invert works in place, so a failure replaces the
    // matrix with zeros and a caller who still needs it must keep a copy.
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());
    for (float element : singular.m_Data)
        EXPECT_EQ(element, 0.0f);

    Matrix3x3f scale;
    scale.SetScale(Vector3f(2, 4, 8));
    // For a diagonal matrix the transpose changes nothing, which leaves the reciprocals 1/2, 1/4
    // and 1/8.
    ASSERT_TRUE(scale.InvertTranspose());
    ExpectVectorNear(scale.MultiplyVector3(Vector3f(1, 1, 1)), Vector3f(0.5f, 0.25f, 0.125f));

    Matrix3x3f fromTo;
    fromTo.SetFromToRotation(Vector3f(0, 1, 0), Normalize(Vector3f(1, 1, 0)));
    ExpectVectorNear(fromTo.MultiplyVector3(Vector3f(0, 1, 0)), Normalize(Vector3f(1, 1, 0)));
    // Opposite vectors have a zero cross product, so the rotation axis can't come from it and
    // another perpendicular one is needed.
    fromTo.SetFromToRotation(Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    ExpectVectorNear(fromTo.MultiplyVector3(Vector3f(1, 0, 0)), Vector3f(-1, 0, 0));

    Matrix3x3f rows;
    // The three vectors become rows. As columns they would give 7 at (0, 2) and 3 at (2, 0).
    rows.SetBasisTransposed(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    EXPECT_EQ(rows.Get(0, 2), 3.0f);
    EXPECT_EQ(rows.Get(2, 0), 7.0f);
}
