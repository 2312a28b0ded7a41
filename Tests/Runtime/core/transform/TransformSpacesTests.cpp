/*
 * Checks how a transform converts between local and world space, classifies its scale, caches its
 * matrices and rotates about an axis. The tests drive small hierarchies through the setters and
 * compare the results with values worked out by hand or with separately multiplied matrices. Roots
 * go to Keep, so the fixture's teardown destroys them with their children. Angles come in two
 * units: EulerToQuaternion and RotateAround get radians, the transform's Euler angle methods
 * degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tests/Runtime/core/transform/TransformTestSupport.h"

using namespace TransformTestSupport;

namespace
{
constexpr float kHalfPi = 1.5707963267948966f;

bool Near(const Vector3f& a, const Vector3f& b, float eps = 1e-4f)
{
    return CompareApproximately(a, b, eps);
}

class TransformSpaces : public HierarchyTest
{
protected:
    Transform& Root(const char* name = "root") { return Keep(MakeTransform(name)); }
    // Parent at (1, 0, 0), turned 90 degrees about y, scale 2; child at local (1, 0, 0).
    Transform& TurnedParentWithChild()
    {
        Transform& parent = Root("parent");
        parent.SetLocalPosition(Vector3f(1, 0, 0));
        parent.SetLocalRotation(EulerToQuaternion(Vector3f(0, kHalfPi, 0)));
        parent.SetLocalScale(Vector3f(2, 2, 2));
        // The child needs no Keep of its own, since destroying the parent takes it along;
        // registering it as well would leave a dangling pointer in m_Roots.
        Transform& child = MakeTransform("child", &parent);
        child.SetLocalPosition(Vector3f(1, 0, 0));
        return child;
    }
};
}

TEST_F(TransformSpaces, ChildWorldPositionGoesThroughParentScaleAndRotation)
{
    Transform& child = TurnedParentWithChild();
    // Scale acts first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), the quarter
    // turn about y makes it (0, 0, -2), and the parent's position gives (1, 0, -2).
    EXPECT_TRUE(Near(child.GetPosition(), Vector3f(1, 0, -2)));
    EXPECT_TRUE(Near(child.GetLocalToWorldMatrix().GetPosition(), Vector3f(1, 0, -2)));
    EXPECT_TRUE(Near(child.TransformPoint(Vector3f(0, 0, 0)), Vector3f(1, 0, -2)));
    // Directions are only rotated: the scale of 2 leaves the length at 1, and the parent's
    // position does not enter.
    EXPECT_TRUE(Near(child.TransformDirection(Vector3f(1, 0, 0)), Vector3f(0, 0, -1)));
}

TEST_F(TransformSpaces, ConversionsRoundTrip)
{
    Transform& child = TurnedParentWithChild();
    child.SetLocalScale(Vector3f(1, 3, 0.5f));
    child.SetLocalEulerAngles(Vector3f(10, 20, 30));
    const Vector3f point(0.3f, -2, 7);

    EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint(point)), point));
    EXPECT_TRUE(Near(child.InverseTransformDirection(child.TransformDirection(point)), point));
    EXPECT_TRUE(Near(child.GetWorldToLocalMatrix().MultiplyPoint3(child.GetLocalToWorldMatrix().MultiplyPoint3(point)),
                     point));
    EXPECT_TRUE(Near(child.GetLocalEulerAngles(), Vector3f(10, 20, 30), 1e-3f));

    child.SetPosition(Vector3f(4, 5, 6));
    EXPECT_TRUE(Near(child.GetPosition(), Vector3f(4, 5, 6)));
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.5f, 0.25f, 0));
    child.SetRotation(rotation);
    EXPECT_TRUE(CompareApproximately(child.GetRotation(), rotation, 1e-5f));

    // The first argument is the world position and the second the local point that has to land on
    // it, so the transform moves until its local (1, 1, 1) lies at the world origin.
    child.SetPositionOfLocalPoint(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(Near(child.TransformPoint(Vector3f(1, 1, 1)), Vector3f(0, 0, 0)));
}

TEST_F(TransformSpaces, RootValuesAreLocalValues)
{
    Transform& root = Root();
    root.SetPosition(Vector3f(1.5f, -2, 3));
    EXPECT_EQ(root.GetLocalPosition(), Vector3f(1.5f, -2, 3));
    EXPECT_EQ(root.GetPosition(), Vector3f(1.5f, -2, 3));
}

TEST_F(TransformSpaces, ZeroScaleAxisInvertsToZero)
{
    Transform& root = Root();
    root.SetLocalScale(Vector3f(0, 1, 1));
    // Dividing by a scale of 0 would give infinity; the expected inverse is 0 on that axis, so x =
    // 5 comes back as 0 while y and z pass unchanged.
    EXPECT_EQ(root.InverseTransformPoint(Vector3f(5, 2, 3)), Vector3f(0, 2, 3));
    EXPECT_EQ(root.GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(5, 2, 3)).x, 0.0f);
}

TEST_F(TransformSpaces, TransformTypes)
{
    struct Case
    {
        Vector3f scale;
        uint8_t type;
    };
    // The type depends on tolerance, equality and signs: 1.00005 still counts as no scale, three
    // equal negative factors count as non-uniform, and mirroring is flagged for an odd number of
    // negative factors, so (-1, -2, 3) does not carry that flag.
    const Case cases[] = {
        {Vector3f(1, 1, 1.00005f), kNoScaleTransform},
        {Vector3f(2, 2, 2), kUniformScaleTransform},
        {Vector3f(-1, -1, -1), kNonUniformScaleTransform | kOddNegativeScaleTransform},
        {Vector3f(1, 2, 3), kNonUniformScaleTransform},
        {Vector3f(-1, 2, 3), kNonUniformScaleTransform | kOddNegativeScaleTransform},
        {Vector3f(-1, -2, 3), kNonUniformScaleTransform},
    };
    Transform& root = Root();
    for (const Case& c : cases)
    {
        root.SetLocalScale(c.scale);
        EXPECT_EQ(root.GetTransformType(), c.type) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

TEST_F(TransformSpaces, CombinedTypesCancelMirroring)
{
    Transform& parent = Root();
    Transform& child = MakeTransform("child", &parent);
    Matrix4x4f matrix;

    parent.SetLocalScale(Vector3f(-1, 2, 3));
    child.SetLocalScale(Vector3f(-1, -1, -1));
    // Parent and child each mirror, with one and three negative factors; together the four cancel,
    // so the mirror flag drops out while the non-uniform one stays.
    EXPECT_EQ(child.CalculateTransformMatrix(matrix), kNonUniformScaleTransform);
    Vector3f position;
    Quaternionf rotation;
    EXPECT_EQ(child.CalculatePositionRotationAndType(position, rotation), kNonUniformScaleTransform);

    parent.SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(child.CalculateTransformMatrix(matrix), kNonUniformScaleTransform | kOddNegativeScaleTransform);
    child.SetLocalScale(Vector3f(3, 3, 3));
    EXPECT_EQ(child.CalculateTransformMatrix(matrix), kUniformScaleTransform);
}

TEST_F(TransformSpaces, MatrixCacheFollowsChanges)
{
    Transform& parent = Root();
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalPosition(Vector3f(0, 1, 0));
    Matrix4x4f matrix;
    child.CalculateTransformMatrix(matrix);
    EXPECT_TRUE(parent.IsCacheValid());
    EXPECT_TRUE(child.IsCacheValid());

    parent.SetLocalPosition(Vector3f(10, 0, 0));
    // Moving the parent has to drop the child's cache too, because the child's matrix contains the
    // parent's.
    EXPECT_FALSE(parent.IsCacheValid());
    EXPECT_FALSE(child.IsCacheValid());
    child.CalculateTransformMatrix(matrix);
    EXPECT_TRUE(Near(matrix.GetPosition(), Vector3f(10, 1, 0)));
    EXPECT_TRUE(parent.IsCacheValid()) << "the parent's matrix is filled on the way";

    // A setter that only records leaves the cache until the notification comes.
    parent.SetLocalPositionWithoutNotification(Vector3f(20, 0, 0));
    // The stale 10 is expected here: the new position is stored, but the cached matrices stay in
    // use until SendPendingTransformChanged.
    child.CalculateTransformMatrix(matrix);
    EXPECT_TRUE(Near(matrix.GetPosition(), Vector3f(10, 1, 0)));
    parent.SendPendingTransformChanged();
    child.CalculateTransformMatrix(matrix);
    EXPECT_TRUE(Near(matrix.GetPosition(), Vector3f(20, 1, 0)));
}

TEST_F(TransformSpaces, DeepChainFillsTheLowestCaches)
{
    constexpr int kDepth = 40;
    std::vector<Transform*> chain;
    chain.push_back(&Root("level0"));
    for (int i = 1; i < kDepth; ++i)
    {
        Transform& t = MakeTransform("level", chain.back());
        t.SetLocalPosition(Vector3f(0.5f, 0.25f * static_cast<float>(i % 3), 0));
        t.SetLocalEulerAngles(Vector3f(0, 5, 3));
        // Levels 7, 14, 21, 28 and 35 get a non-uniform scale, so the chain mixes levels with and
        // without scale.
        t.SetLocalScale(i % 7 == 0 ? Vector3f(1.1f, 0.9f, 1) : Vector3f(1, 1, 1));
        chain.push_back(&t);
    }
    Matrix4x4f expected;
    expected.SetIdentity();
    for (Transform* t : chain)
    {
        Matrix4x4f local;
        if (t->GetTransformType() != kNoScaleTransform)
            local.SetTRS(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
        else
            local.SetTR(t->GetLocalPosition(), t->GetLocalRotation());
        expected.MultiplyAssign(local);
    }

    Matrix4x4f matrix;
    chain.back()->CalculateTransformMatrix(matrix);
    EXPECT_TRUE(CompareApproximately(matrix, expected, 1e-3f));
    // One call fills only the lowest 32 caches: with 40 levels, levels 0 to 7 stay invalid and 8
    // to 39 become valid, while the matrix still covers all 40.
    for (int i = 0; i < kDepth; ++i)
        EXPECT_EQ(chain[i]->IsCacheValid(), i >= kDepth - 32) << "level " << i;
    EXPECT_TRUE(Near(chain.back()->GetPosition(), expected.GetPosition(), 1e-3f));
}

TEST_F(TransformSpaces, NonUniformScaleIsSplitOff)
{
    Transform& parent = Root();
    parent.SetLocalPosition(Vector3f(1, 2, 3));
    parent.SetLocalEulerAngles(Vector3f(0, 90, 0));
    parent.SetLocalScale(Vector3f(1, 2, 3));
    Transform& child = MakeTransform("child", &parent);
    child.SetLocalScale(Vector3f(2, 2, 2));

    Matrix4x4f world, scalePart;
    float uniformScale = 0;
    EXPECT_EQ(child.CalculateTransformMatrixWithScale(world, scalePart, uniformScale), kNonUniformScaleTransform);
    // With non-uniform scale the factor stays 1 and the whole scale sits in scalePart, so that
    // world times scalePart gives the full matrix again.
    EXPECT_EQ(uniformScale, 1.0f);
    Matrix4x4f recombined;
    MultiplyMatrices4x4(world, scalePart, recombined);
    EXPECT_TRUE(CompareApproximately(recombined, child.GetLocalToWorldMatrix(), 1e-4f));
    EXPECT_TRUE(CompareApproximately(world, child.GetLocalToWorldMatrixNoScale(), 1e-5f));

    Matrix4x4f scaleMatrix;
    EXPECT_EQ(child.GetWorldScaleMatrix(scaleMatrix), kNonUniformScaleTransform);
    EXPECT_TRUE(CompareApproximately(scaleMatrix, scalePart, 1e-4f));

    child.SetLocalScale(Vector3f(1, 1, 1));
    parent.SetLocalScale(Vector3f(3, 3, 3));
    EXPECT_EQ(child.CalculateTransformMatrixWithScale(world, scalePart, uniformScale), kUniformScaleTransform);
    // With uniform scale the roles swap: the factor carries the 3 and scalePart is the identity.
    EXPECT_EQ(uniformScale, 3.0f);
    EXPECT_TRUE(scalePart.IsIdentity());
}

TEST_F(TransformSpaces, RotateAround)
{
    Transform& root = Root();
    root.SetHasChanged(false);
    root.RotateAround(Vector3f(0, 0, 0), 1.0f);
    EXPECT_FALSE(root.GetHasChanged()) << "a zero axis does nothing";
    EXPECT_EQ(root.GetLocalRotation(), Quaternionf::Identity());

    // An axis of length 2 must still give a plain quarter turn, so its length does not count: x
    // ends at -z.
    root.RotateAround(Vector3f(0, 2, 0), kHalfPi);
    EXPECT_TRUE(root.GetHasChanged());
    EXPECT_TRUE(Near(root.TransformDirection(Vector3f(1, 0, 0)), Vector3f(0, 0, -1)));
}
