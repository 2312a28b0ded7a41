// A generic avatar's root-motion bone re-based under the clip's motion: the bone keeps its place
// in the avatar's space while its parents take the motion transform, for the start, stop and
// sampled values. The avatar is built by the data builder and read back through its stored form.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/GenericRootMotion.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace generic_root_motion_tests
{
using namespace dozidad;
using namespace dozidad::animation;

const char* const kAvatar = R"({
  "nodes": [
    {"name": "Root"},
    {"name": "Body", "parent": 0},
    {"name": "Hips", "parent": 1, "position": [0, 1, 0]},
    {"name": "Tail", "parent": 2, "position": [0, 0, -1]}
  ],
  "rootMotionBone": "Hips"
})";

struct Fixture
{
    animator_data::AvatarOwner avatar;
    memory::ChainedAllocator allocator{4096};
    // Avatar nodes: Body at position 0 and rotation 0, Hips at 1 and 1; Root and Tail unbound.
    SkeletonValueIndex binding[4] = {{}, {0, 0, -1}, {1, 1, -1}, {}};
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;
    RootMotionBoneContext context;

    ValueArray* Values(const float4& hips)
    {
        ValueConstant entries[4] = {};
        entries[0].m_Type = kPositionType;
        entries[1].m_Type = kPositionType;
        entries[2].m_Type = kQuaternionType;
        entries[3].m_Type = kQuaternionType;
        ValueArray* values = CreateValueArray(entries, 4, allocator);
        values->m_PositionValues[1] = hips;
        return values;
    }
};

std::unique_ptr<Fixture> MakeFixture()
{
    auto fixture = std::make_unique<Fixture>();
    animator_data::AvatarOwner built;
    std::string error;
    EXPECT_TRUE(animator_data::BuildAvatarConstant(kAvatar, built, error)) << error;
    const std::vector<uint8_t> bytes = animator_data::WriteAvatarConstant(built);
    EXPECT_TRUE(animator_data::ReadAvatarConstant(bytes.data(), bytes.size(), fixture->avatar));
    const AvatarConstant* avatar = fixture->avatar.GetConstant();
    if (avatar == nullptr || avatar->m_RootMotionSkeleton.IsNull())
        return nullptr;
    fixture->local = CreateSkeletonPose(*avatar->m_RootMotionSkeleton, fixture->allocator);
    fixture->global = CreateSkeletonPose(*avatar->m_RootMotionSkeleton, fixture->allocator);
    fixture->context = RootMotionBoneContext{avatar, fixture->binding, 4, fixture->local, fixture->global};
    return fixture;
}

xform Motion(float x, float yawDegrees)
{
    const float half = yawDegrees * 3.14159265f / 360.0f;
    xform motion;
    motion.t = float4{x, 0.0f, 0.0f, 0.0f};
    motion.q = float4{0.0f, std::sin(half), 0.0f, std::cos(half)};
    return motion;
}

TEST(GenericRootMotion, TheBoneKeepsItsPlaceUnderTheMotion)
{
    auto fixture = MakeFixture();
    ASSERT_TRUE(fixture);
    ASSERT_EQ(fixture->avatar.GetConstant()->m_RootMotionSkeleton->m_Count, 3u);

    // The hips animated to (1, 1, 0); the motion moved 1 along x and turned a quarter about y:
    // under it the hips sit straight above, turned back by the quarter.
    ValueArray* values = fixture->Values(float4{1.0f, 1.0f, 0.0f, 0.0f});
    ComputeRootMotionBoneX(fixture->context, Motion(1.0f, 90.0f), *values);
    const float4 hips = values->m_PositionValues[1];
    EXPECT_NEAR(hips.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hips.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hips.z, 0.0f, 1e-5f);
    const float4 turn = values->m_QuaternionValues[1];
    EXPECT_NEAR(turn.y * (turn.w < 0 ? -1.0f : 1.0f), -std::sqrt(0.5f), 1e-5f);
    // The bone's parent keeps its values.
    EXPECT_EQ(values->m_PositionValues[0].x, 0.0f);
    EXPECT_EQ(values->m_QuaternionValues[0].w, 1.0f);

    // Start, stop and sampled values each under their own transform; a missing array is skipped.
    MotionOutput motion;
    motion.m_MotionStartX = Motion(0.0f, 0.0f);
    motion.m_MotionStopX = Motion(2.0f, 0.0f);
    motion.m_MotionX = Motion(0.5f, 0.0f);
    ValueArray* start = fixture->Values(float4{0.0f, 1.0f, 0.0f, 0.0f});
    ValueArray* stop = fixture->Values(float4{2.0f, 1.0f, 0.0f, 0.0f});
    ValueArray* sampled = fixture->Values(float4{0.5f, 1.0f, 0.25f, 0.0f});
    ComputeGenericRootMotion(fixture->context, motion, *sampled, start, stop);
    EXPECT_NEAR(start->m_PositionValues[1].x, 0.0f, 1e-6f);
    EXPECT_NEAR(stop->m_PositionValues[1].x, 0.0f, 1e-6f);
    EXPECT_NEAR(sampled->m_PositionValues[1].x, 0.0f, 1e-6f);
    EXPECT_NEAR(sampled->m_PositionValues[1].z, 0.25f, 1e-6f);
    ComputeGenericRootMotion(fixture->context, motion, *sampled, nullptr, nullptr);
    EXPECT_NEAR(sampled->m_PositionValues[1].x, -0.5f, 1e-6f);
}

TEST(GenericRootMotion, NothingChangesWithoutABindingOrPoses)
{
    auto fixture = MakeFixture();
    ASSERT_TRUE(fixture);
    ValueArray* values = fixture->Values(float4{1.0f, 1.0f, 0.0f, 0.0f});
    RootMotionBoneContext unbound = fixture->context;
    unbound.m_Binding = nullptr;
    ComputeRootMotionBoneX(unbound, Motion(1.0f, 90.0f), *values);
    RootMotionBoneContext noPose = fixture->context;
    noPose.m_LocalPose = nullptr;
    ComputeRootMotionBoneX(noPose, Motion(1.0f, 90.0f), *values);
    // A binding shorter than the avatar's skeleton leaves the hips unbound: they keep their values.
    RootMotionBoneContext shortBinding = fixture->context;
    shortBinding.m_BindingCount = 2;
    ComputeRootMotionBoneX(shortBinding, Motion(1.0f, 90.0f), *values);
    EXPECT_EQ(values->m_PositionValues[1].x, 1.0f);
    EXPECT_EQ(values->m_QuaternionValues[1].w, 1.0f);
}
}
