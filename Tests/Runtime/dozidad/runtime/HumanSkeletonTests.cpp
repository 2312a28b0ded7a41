// A human pose on the generated humanoid's skeleton: bone rotations from muscles, muscles of
// missing bones folded onto their neighbours, the hips placed under the centre of mass and the body
// rotation, and the root and goals carried into the avatar's space.
#include <gtest/gtest.h>

#include "Runtime/dozidad/runtime/HumanSkeleton.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"

namespace dozidad_HumanSkeletonTests
{
using namespace dozidad;
using namespace dozidad::human;
using namespace humanoid_test;

namespace
{
struct Converted
{
    HumanPose out = NeutralPose();
};

void ToSkeleton(Humanoid& body, const HumanPose& pose, Converted& result, const HumanPose* musclePose = nullptr,
                const xform& avatarX = xform())
{
    HumanPoseToSkeleton(*body.human, pose, musclePose, avatarX, result.out, *body.local, *body.global);
    body.Refresh();
}
}

TEST(HumanSkeleton, ZeroMusclesPutTheCentreOfMassAtTheRoot)
{
    Humanoid body;
    // A bone whose pre- and post-rotations differ shows the zero-muscle rotation PreQ PostQ*.
    Axes& arm = body.AxesOf(kLeftUpperArm);
    arm.m_PreQ = AxisAngle(0, 0, 1, 0.6f);
    arm.m_PostQ = AxisAngle(0, 1, 0, 0.3f);
    HumanPose pose = NeutralPose();
    pose.m_RootX = xform{float4{0.3f, 0.9f, -0.2f, 0}, AxisAngle(0, 1, 0, 0.8f), float4{1, 1, 1, 1}};
    Converted result;
    ToSkeleton(body, pose, result);

    for (int bone = 1; bone < kHumanBoneCount; ++bone)
    {
        const Axes* axes = NodeAxes(*body.skeleton, body.Node(bone));
        const float4 expected = hmath::Normalize(hmath::Mul(axes->m_PreQ, hmath::Conjugate(axes->m_PostQ)));
        ExpectSameRotation(body.local->m_X[body.Node(bone)].q, expected, 1e-6f, HumanBoneName(bone));
    }
    ExpectNear3(ComputeCenterOfMass(*body.human, *body.global), pose.m_RootX.t, 1e-5f, "centre of mass");
    ExpectSameRotation(ComputeBodyRotation(*body.human, *body.global), pose.m_RootX.q, 1e-5f, "body rotation");
    // Node 0, the hips' parent, carries the body transform.
    ExpectNear3(body.local->m_X[0].t, pose.m_RootX.t, 0.0f);
}

TEST(HumanSkeleton, BentPosesKeepTheCentreOfMassAtTheRoot)
{
    Humanoid body;
    HumanPose pose = NeutralPose();
    for (int i = 0; i < kMuscleCount; ++i)
        pose.m_DoFArray[i] = 0.3f * std::sin(static_cast<float>(i));
    pose.m_RootX.t = float4{-1, 0.8f, 2, 0};
    const xform avatarX{float4{5, 0, 1, 0}, AxisAngle(0, 1, 0, -0.4f), float4{1, 1, 1, 1}};
    Converted result;
    ToSkeleton(body, pose, result, nullptr, avatarX);
    const xform expectedRoot = Compose(avatarX, pose.m_RootX);
    ExpectNear3(result.out.m_RootX.t, expectedRoot.t, 1e-5f, "root in avatar space");
    ExpectNear3(ComputeCenterOfMass(*body.human, *body.global), expectedRoot.t, 1e-4f, "centre of mass");
    // "Left Forearm Stretch" alone on the forearm: half a radian about z.
    pose = NeutralPose();
    pose.m_DoFArray[39] = 0.5f;
    ToSkeleton(body, pose, result);
    ExpectSameRotation(body.local->m_X[body.Node(kLeftLowerArm)].q, float4{0, 0, 0.247404f, 0.968912f}, 1e-5f);
}

TEST(HumanSkeleton, MissingBonesFoldTheirMusclesOntoNeighbours)
{
    animator_data::HumanoidOptions options;
    options.omittedBones = {kChest, kLeftShoulder, kNeck};
    Humanoid body(options);
    ASSERT_EQ(body.Node(kChest), -1);
    HumanPose pose = NeutralPose();
    pose.m_DoFArray[0] = 0.2f;  // Spine Front-Back
    pose.m_DoFArray[3] = 0.3f;  // Chest Front-Back
    pose.m_DoFArray[34] = 1.0f; // Left Shoulder Down-Up
    pose.m_DoFArray[36] = 0.1f; // Left Arm Down-Up
    pose.m_DoFArray[6] = 0.25f; // Neck Nod Down-Up
    Converted result;
    ToSkeleton(body, pose, result);
    EXPECT_FLOAT_EQ(result.out.m_DoFArray[0], 0.5f);
    EXPECT_EQ(result.out.m_DoFArray[3], 0.0f);
    EXPECT_FLOAT_EQ(result.out.m_DoFArray[36], 0.25f);
    EXPECT_EQ(result.out.m_DoFArray[34], 0.0f);
    EXPECT_FLOAT_EQ(result.out.m_DoFArray[9], 0.25f);
    ExpectSameRotation(body.local->m_X[body.Node(kSpine)].q, AxisAngle(0, 0, 1, 0.5f), 1e-5f, "spine bends by both");

    // Without a chest the spine's point reaches up to the arms.
    const float4 expected = hmath::Add(hmath::Scale(body.global->m_X[body.Node(kSpine)].t, 0.1f),
                                       hmath::Scale(hmath::Add(body.global->m_X[body.Node(kLeftUpperArm)].t,
                                                               body.global->m_X[body.Node(kRightUpperArm)].t),
                                                    0.45f));
    ExpectNear3(BodyPartPoint(*body.human, *body.global, kSpine), expected, 1e-6f);
    ExpectNear3(ComputeCenterOfMass(*body.human, *body.global), pose.m_RootX.t, 1e-5f, "centre of mass");
}

TEST(HumanSkeleton, ScaleAndFootLengthPlaceTheGoals)
{
    Humanoid body;
    body.human->m_Scale = 2.0f;
    ASSERT_FLOAT_EQ(body.AxesOf(kLeftFoot).m_Length, 0.1f);
    HumanPose pose = NeutralPose();
    pose.m_RootX.t = float4{0.5f, 1, 0, 0};
    pose.m_DoFArray[21] = 0.5f;
    const float4 footRotation = AxisAngle(0, 1, 0, 0.7f);
    pose.m_GoalArray[kLeftFootGoal].m_X = xform{float4{1, 0, 2, 0}, footRotation, float4{1, 1, 1, 1}};
    pose.m_GoalArray[kLeftHandGoal].m_X.t = float4{-0.5f, 1.5f, 0.25f, 0};
    const xform avatarX{float4{0, 0, 3, 0}, float4{0, 0, 0, 1}, float4{1, 1, 1, 1}};
    Converted result;
    ToSkeleton(body, pose, result, nullptr, avatarX);
    ExpectNear3(result.out.m_RootX.t, float4{1, 2, 3, 0}, 1e-6f, "root doubled, then moved");
    ExpectNear3(result.out.m_GoalArray[kLeftHandGoal].m_X.t, float4{-1, 3, 3.5f, 0}, 1e-6f, "hand goal");
    // The foot goal lies one foot length behind along its own x axis.
    const float4 back = hmath::Rotate(footRotation, float4{-0.1f, 0, 0, 0});
    ExpectNear3(result.out.m_GoalArray[kLeftFootGoal].m_X.t, hmath::Add(float4{2, 0, 7, 0}, back), 1e-6f, "foot goal");
    EXPECT_FLOAT_EQ(result.out.m_DoFArray[21], 0.5f) << "muscles are not scaled";
}

TEST(HumanSkeleton, AMusclePoseDrivesTheBonesButNotTheHips)
{
    Humanoid body;
    HumanPose pose = NeutralPose();
    pose.m_DoFArray[18] = 0.6f; // Left Upper Leg Front-Back: moves the centre of mass
    HumanPose muscles = NeutralPose();
    muscles.m_DoFArray[45] = -0.4f;
    muscles.m_GoalArray[kRightHandGoal].m_X.t = float4{0.5f, 0.5f, 0.5f, 0};

    Converted first;
    ToSkeleton(body, pose, first);
    const xform hipsFromPose = body.local->m_X[body.Node(kHips)];
    Converted both;
    ToSkeleton(body, pose, both, &muscles);
    ExpectNear3(body.local->m_X[body.Node(kHips)].t, hipsFromPose.t, 0.0f, "hips placed by the first pose");
    ExpectSameRotation(body.local->m_X[body.Node(kLeftUpperLeg)].q, float4{0, 0, 0, 1}, 1e-6f, "leg from the muscles");
    EXPECT_FLOAT_EQ(RotationToMuscles(*body.skeleton, *body.local, body.Node(kRightUpperArm)).z, -0.4f);
    ExpectNear3(both.out.m_GoalArray[kRightHandGoal].m_X.t, float4{0.5f, 0.5f, 0.5f, 0}, 1e-6f,
                "goals from the muscles");
    EXPECT_EQ(both.out.m_DoFArray[45], -0.4f);
}

TEST(HumanSkeleton, AWeightlessHumanKeepsTheHipsOfTheDefaultPose)
{
    Humanoid body;
    for (float& mass : body.human->m_HumanBoneMass.data)
        mass = 0.0f;
    HumanPose pose = NeutralPose();
    pose.m_RootX.t = float4{1, 2, 3, 0};
    Converted result;
    ToSkeleton(body, pose, result);
    const xform& hips = body.local->m_X[body.Node(kHips)];
    const xform& defaults = body.human->m_SkeletonPose->m_X[body.Node(kHips)];
    EXPECT_EQ(hips.t.y, defaults.t.y);
    EXPECT_TRUE(std::isfinite(body.global->m_X[body.Node(kHead)].t.x));
}

// A rig whose stored data lacks a bone the body part points or the body frame are measured from
// (a bone dropped for naming a node outside the skeleton) reads no pose entry of node -1.
TEST(HumanSkeleton, ARigLackingALimbOrSpineBoneStillPlacesTheCentreOfMassAtTheRoot)
{
    const int lacking[] = {kSpine, kLeftUpperLeg, kRightLowerLeg, kLeftFoot, kHead, kLeftUpperArm, kRightUpperArm,
                           kLeftHand, kRightHand};
    for (int bone : lacking)
    {
        Humanoid body;
        body.human->m_HumanBoneIndex[bone] = -1;
        HumanPose pose = NeutralPose();
        for (int i = 0; i < kMuscleCount; ++i)
            pose.m_DoFArray[i] = 0.2f * std::cos(static_cast<float>(i));
        pose.m_RootX = xform{float4{0.4f, 1.1f, -0.6f, 0}, AxisAngle(0, 1, 0, 0.5f), float4{1, 1, 1, 1}};
        Converted result;
        ToSkeleton(body, pose, result);
        ExpectNear3(ComputeCenterOfMass(*body.human, *body.global), pose.m_RootX.t, 1e-4f, HumanBoneName(bone));
        const float4 rotation = ComputeBodyRotation(*body.human, *body.global);
        EXPECT_TRUE(std::isfinite(rotation.x) && std::isfinite(rotation.w)) << HumanBoneName(bone);
        EXPECT_TRUE(std::isfinite(body.global->m_X[body.Node(kHips)].t.x)) << HumanBoneName(bone);
    }
}
}
