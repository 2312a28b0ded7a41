// The generated humanoid for the human pose tests: its avatar constant in an owner, the human
// skeleton's local, global and scratch poses, and small quaternion helpers with float comparisons
// that take q and -q as the same rotation.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/HumanMath.h"
#include "Runtime/dozidad/runtime/HumanPose.h"
#include "Runtime/dozidad/runtime/HumanPoseReset.h"
#include "Tools/AnimatorDataBuilder/HumanoidAvatar.h"

namespace humanoid_test
{
using namespace dozidad;

inline float4 AxisAngle(float x, float y, float z, float angle)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    const float s = std::sin(angle / 2) / length;
    return float4{x * s, y * s, z * s, std::cos(angle / 2)};
}

// The angle of the rotation between two unit quaternions, in radians.
inline float AngleBetween(const float4& a, const float4& b)
{
    const float d = std::fabs(hmath::Dot4(a, b));
    return 2.0f * std::acos(std::fmin(d, 1.0f));
}

inline void ExpectSameRotation(const float4& a, const float4& b, float tolerance, const std::string& what = "")
{
    const float sign = hmath::Dot4(a, b) < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, sign * b.x, tolerance) << what;
    EXPECT_NEAR(a.y, sign * b.y, tolerance) << what;
    EXPECT_NEAR(a.z, sign * b.z, tolerance) << what;
    EXPECT_NEAR(a.w, sign * b.w, tolerance) << what;
}

inline void ExpectNear3(const float4& a, const float4& b, float tolerance, const std::string& what = "")
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The generated humanoid with its three human skeleton poses, the local one at the default pose and
// the global one computed from it.
struct Humanoid
{
    animator_data::AvatarOwner owner;
    memory::ChainedAllocator allocator{1 << 16};
    Human* human = nullptr;
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;
    SkeletonPose* scratch = nullptr;

    explicit Humanoid(const animator_data::HumanoidOptions& options = {})
    {
        std::string error;
        if (!animator_data::BuildHumanoidAvatar(owner, options, error))
        {
            ADD_FAILURE() << error;
            return;
        }
        human = owner.GetConstant()->m_Human.Get();
        skeleton = human->m_Skeleton.Get();
        local = CreateSkeletonPose(*skeleton, allocator);
        global = CreateSkeletonPose(*skeleton, allocator);
        scratch = CreateSkeletonPose(*skeleton, allocator);
        Reset();
    }

    void Reset()
    {
        CopySkeletonPose(*human->m_SkeletonPose, *local);
        LocalToGlobalPose(*skeleton, *local, *global);
    }

    int32_t Node(int bone) const { return human->m_HumanBoneIndex[bone]; }
    Axes& AxesOf(int bone) { return skeleton->m_AxesArray[skeleton->m_Node[Node(bone)].m_AxesId]; }
    // Fresh globals of the whole local pose.
    void Refresh() { LocalToGlobalPose(*skeleton, *local, *global); }
};

inline human::HumanPose NeutralPose()
{
    human::HumanPose pose;
    human::ResetHumanPose(pose);
    return pose;
}
}
