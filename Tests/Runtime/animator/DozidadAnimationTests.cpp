/*
 * Checks that the engine's animation interface hands out the bone matrix job, and that the job's
 * output is base times bone times bind pose. The job test builds a two-bone skeleton and pose,
 * fills a job record and compares each output with a product multiplied out step by step. Skeleton
 * and pose come from one local allocator and go back to it at the end.
 */
#include <gtest/gtest.h>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/animator/DozidadAnimation.h"
#include "Runtime/dozidad/memory/Allocator.h"
#include "Runtime/dozidad/runtime/Skeleton.h"

namespace
{
void ExpectMatrixNear(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // The element index is streamed so a failure shows which of the sixteen values is off.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m_Data[i], b.m_Data[i], 1e-5f) << i;
}
}

TEST(DozidadAnimation, IsTheEngineAnimationInterfaceWhileTheAnimatorClassIsSetUp)
{
    ASSERT_NE(GetIAnimation(), nullptr);
    EXPECT_EQ(GetIAnimation()->GetBonesJobFunction(), &DozidadAnimation::BoneMatrixJob);
}

TEST(DozidadAnimation, BoneMatrixJobIsBaseTimesTheBonesTRSTimesItsBindPose)
{
    // Bone 1 is a child of bone 0, yet the expected matrices below leave the parent out: the job
    // takes each pose transform as it stands.
    const int32_t parents[2] = {-1, 0};
    const uint32_t ids[2] = {1, 2};
    dozidad::memory::DozidadAllocator allocator;
    dozidad::Skeleton* skeleton = dozidad::CreateSkeleton(2, parents, ids, allocator);
    dozidad::SkeletonPose* pose = dozidad::CreateSkeletonPose(*skeleton, allocator);
    dozidad::xform* x = pose->m_X.Get();
    x[0].t = dozidad::float4{1.0f, 2.0f, 3.0f, 0.0f};
    x[1].t = dozidad::float4{-1.0f, 0.5f, 0.0f, 0.0f};
    // Not normalized on purpose: the job normalizes.
    x[1].q = dozidad::float4{0.0f, 0.0f, 2.0f, 2.0f};
    x[1].s = dozidad::float4{2.0f, 2.0f, 2.0f, 1.0f};

    Matrix4x4f base;
    base.SetTRS(Vector3f(0.0f, 0.0f, 5.0f), Quaternionf::Identity(), Vector3f(1.0f, 1.0f, 1.0f));
    Matrix4x4f bindPoses[2];
    bindPoses[0].SetTRS(Vector3f(0.0f, -1.0f, 0.0f), Quaternionf::Identity(), Vector3f(1.0f, 1.0f, 1.0f));
    bindPoses[1].SetTRS(Vector3f(3.0f, 0.0f, 0.0f), Quaternionf::Identity(), Vector3f(0.5f, 0.5f, 0.5f));
    // Output 0 takes pose bone 1 and output 1 takes pose bone 0. Bind poses go by output index, so
    // bindPoses[0] pairs with x[1].
    const uint16_t mapping[2] = {1, 0};
    Matrix4x4f out[2];
    SkinningJobRecord record;
    record.skeletonPose = pose;
    record.boneMapping = mapping;
    record.rootMatrix = base;
    record.boneCount = 2;
    record.bindPoses = bindPoses;
    record.destination = out;
    EXPECT_EQ(DozidadAnimation::BoneMatrixJob(&record), nullptr);

    // The quaternion (0, 0, 2, 2) has length sqrt(8), about 2.828, and 2 / 2.828 gives this value.
    const float half = 0.70710678f;
    Matrix4x4f bones[2];
    bones[0].SetTRS(Vector3f(-1.0f, 0.5f, 0.0f), Quaternionf(0.0f, 0.0f, half, half), Vector3f(2.0f, 2.0f, 2.0f));
    bones[1].SetTRS(Vector3f(1.0f, 2.0f, 3.0f), Quaternionf::Identity(), Vector3f(1.0f, 1.0f, 1.0f));
    for (int i = 0; i < 2; ++i)
    {
        Matrix4x4f placed, expected;
        MultiplyMatrices4x4(base, bones[i], placed);
        MultiplyMatrices4x4(placed, bindPoses[i], expected);
        ExpectMatrixNear(out[i], expected);
    }
    dozidad::DestroySkeletonPose(pose, allocator);
    dozidad::DestroySkeleton(skeleton, allocator);
}
