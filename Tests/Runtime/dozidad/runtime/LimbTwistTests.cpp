// Twist along the generated humanoid's limbs: shares of a bone's twist handed to its child and a
// hand's twist moved into the forearm, each keeping the limb's directions and the child's rotation
// in the world.
#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/dozidad/runtime/LimbTwist.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"

namespace dozidad_LimbTwistTests
{
using namespace dozidad;
using namespace dozidad::human;
using namespace humanoid_test;

namespace
{
// Each test poses limb bones with muscle values, records world rotations or bone directions, runs
// a twist function on the local pose and measures again. The helpers are the two ends of that
// path: SetMuscles writes a bone's local rotation and Muscles reads it back, with x as the twist.
// The twist functions get the local pose and a scratch pose, so a world value recorded earlier
// must be copied before the call and read anew after it.
float4 Muscles(Humanoid& body, int bone)
{
    return RotationToMuscles(*body.skeleton, *body.local, body.Node(bone));
}

void SetMuscles(Humanoid& body, int bone, const float4& m)
{
    MusclesToRotation(*body.skeleton, *body.local, m, body.Node(bone));
}

// The tests change only the local pose, so Refresh has to run before the global pose is read. The
// rotation is returned by value and survives later refreshes.
float4 WorldRotation(Humanoid& body, int bone)
{
    body.Refresh();
    return body.global->m_X[body.Node(bone)].q;
}

// The direction is the x axis of the bone's frame after its post rotation. A twist turns about
// that same axis and leaves it where it was, so the value can be compared before and after twist
// is taken out.
float4 BoneDirection(Humanoid& body, int bone)
{
    body.Refresh();
    const Axes& axes = body.AxesOf(bone);
    return hmath::Rotate(hmath::Normalize(hmath::Mul(body.global->m_X[body.Node(bone)].q, axes.m_PostQ)),
                         float4{1, 0, 0, 0});
}
}

TEST(LimbTwist, ShareTwistKeepsTheLimbInTheWorld)
{
    for (uint32_t type : {0u, 1u, 2u})
    {
        animator_data::HumanoidOptions options;
        options.axesType = type;
        for (float share : {1.0f, 0.0f, 0.5f})
        {
            // ShareTwist edits the local pose in place, so every share starts from a new body.
            Humanoid body(options);
            // The forearm mixes twist (x 0.6) with stretch (z 0.4), so taking the twist out must
            // not disturb the swing. The hand gets y and z only.
            SetMuscles(body, kLeftLowerArm, float4{0.6f, 0, 0.4f, 0});
            SetMuscles(body, kLeftHand, float4{0, 0.3f, -0.2f, 0});
            const float4 forearm = body.local->m_X[body.Node(kLeftLowerArm)].q;
            const float4 handWorld = WorldRotation(body, kLeftHand);
            const float4 direction = BoneDirection(body, kLeftLowerArm);
            const std::string what = "type " + std::to_string(type) + " share " + std::to_string(share);

            // The share is the part the bone keeps: 1 leaves the whole twist in the forearm, 0
            // hands all of it to the hand and 0.5 splits it.
            ShareTwist(*body.human, *body.local, *body.scratch, kLeftLowerArm, kLeftHand,
                       float4{share, share, share, share});
            ExpectSameRotation(WorldRotation(body, kLeftHand), handWorld, 2e-5f, what + ": hand in the world");
            ExpectNear3(BoneDirection(body, kLeftLowerArm), direction, 2e-5f, what + ": forearm direction");
            // With everything kept, the local rotation itself must come back, not just the
            // direction.
            if (share == 1.0f)
            {
                ExpectSameRotation(body.local->m_X[body.Node(kLeftLowerArm)].q, forearm, 2e-5f, what);
            }
            // Untwisted, then straightened: the alignment's shortest arc adds no twist where the
            // swing is applied after the twist.
            if (share == 0.0f && type == kAxesSwingTwist)
            {
                EXPECT_NEAR(Muscles(body, kLeftLowerArm).x, 0.0f, 2e-5f) << what;
            }
        }
    }
}

// With x at 0 there is no twist to split, so even a share of 0.2 has to leave both local rotations
// as they were.
TEST(LimbTwist, AnUntwistedParentIsNotChanged)
{
    Humanoid body;
    SetMuscles(body, kLeftUpperLeg, float4{0, 0.3f, 0.5f, 0});
    const float4 before = body.local->m_X[body.Node(kLeftUpperLeg)].q;
    const float4 child = body.local->m_X[body.Node(kLeftLowerLeg)].q;
    ShareTwist(*body.human, *body.local, *body.scratch, kLeftUpperLeg, kLeftLowerLeg, float4{0.2f, 0.2f, 0.2f, 0.2f});
    ExpectSameRotation(body.local->m_X[body.Node(kLeftUpperLeg)].q, before, 1e-6f);
    ExpectSameRotation(body.local->m_X[body.Node(kLeftLowerLeg)].q, child, 1e-6f);
}

TEST(LimbTwist, DistributeSharesEveryLimbAndKeepsTheEnds)
{
    Humanoid body;
    const int limbs[][3] = {{kLeftUpperArm, kLeftLowerArm, kLeftHand},
                            {kRightUpperArm, kRightLowerArm, kRightHand},
                            {kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                            {kRightUpperLeg, kRightLowerLeg, kRightFoot}};
    // Only x is set, so the twists of a limb lie about one axis and their muscle values can be
    // added and halved as plain numbers.
    for (const auto& limb : limbs)
    {
        SetMuscles(body, limb[0], float4{0.4f, 0, 0, 0});
        SetMuscles(body, limb[1], float4{0.6f, 0, 0, 0});
    }
    // All four ends are recorded before the call because DistributeLimbTwists works on every limb
    // at once.
    float4 ends[4];
    for (int i = 0; i < 4; ++i)
        ends[i] = WorldRotation(body, limbs[i][2]);
    DistributeLimbTwists(*body.human, *body.local, *body.scratch);
    for (int i = 0; i < 4; ++i)
    {
        ExpectSameRotation(WorldRotation(body, limbs[i][2]), ends[i], 2e-5f, HumanBoneName(limbs[i][2]));
        // Pure twists about one axis: the upper bone keeps half of its 0.4, the middle keeps half
        // of its 0.6 and takes the other 0.2.
        EXPECT_NEAR(Muscles(body, limbs[i][0]).x, 0.2f, 2e-5f) << HumanBoneName(limbs[i][0]);
        // The value depends on the order. Halving the middle first gives 0.3, and the upper bone's
        // 0.2 then makes 0.5; starting with the upper bone would give 0.6 + 0.2 = 0.8, halved to
        // 0.4.
        EXPECT_NEAR(Muscles(body, limbs[i][1]).x, 0.5f, 2e-5f) << HumanBoneName(limbs[i][1]);
    }
}

// A rig without a limb's bone keeps that limb as it is; the other limbs still share their twist.
// An index past the skeleton is a bone the rig lacks as much as -1 is.
TEST(LimbTwist, ALimbWhoseBoneTheRigLacksKeepsItsTwist)
{
    // The temporary body lives to the end of this statement, long enough for its count to be
    // converted and stored.
    const int32_t count = static_cast<int32_t>(Humanoid().skeleton->m_Count);
    for (const int32_t index : {-1, count, count + 1, INT32_MAX})
    {
        Humanoid body;
        SetMuscles(body, kLeftUpperArm, float4{0.4f, 0, 0, 0});
        SetMuscles(body, kRightUpperArm, float4{0.4f, 0, 0, 0});
        SetMuscles(body, kRightLowerArm, float4{0.6f, 0, 0, 0});
        const int32_t lowerArm = body.Node(kLeftLowerArm);
        const float4 upperArm = body.local->m_X[body.Node(kLeftUpperArm)].q;
        const float4 hand = body.local->m_X[body.Node(kLeftHand)].q;
        body.human->m_HumanBoneIndex[kLeftLowerArm] = index;
        DistributeLimbTwists(*body.human, *body.local, *body.scratch);
        // The same index is also the middle bone here, so both functions have to skip the limb
        // without reading a node for it.
        MoveEndTwistToMid(*body.human, *body.local, *body.scratch, kLeftLowerArm, kLeftHand);
        ExpectSameRotation(body.local->m_X[body.Node(kLeftUpperArm)].q, upperArm, 1e-6f, "left upper arm");
        ExpectSameRotation(body.local->m_X[body.Node(kLeftHand)].q, hand, 1e-6f, "left hand");
        // The real index goes back in before the body is used again.
        body.human->m_HumanBoneIndex[kLeftLowerArm] = lowerArm;
        EXPECT_NEAR(Muscles(body, kRightUpperArm).x, 0.2f, 2e-5f) << "the right arm still shares, " << index;
    }
}

TEST(LimbTwist, MoveEndTwistToMidAddsTheHandsTwistToTheForearm)
{
    for (uint32_t type : {0u, 1u, 2u})
    {
        animator_data::HumanoidOptions options;
        options.axesType = type;
        Humanoid body(options);
        // Pure twists again: the hand's 0.2 joins the forearm's 0.3 to give 0.5 and leaves the
        // hand at 0, whichever decomposition is used.
        SetMuscles(body, kLeftLowerArm, float4{0.3f, 0, 0, 0});
        SetMuscles(body, kLeftHand, float4{0.2f, 0, 0, 0});
        const float4 handWorld = WorldRotation(body, kLeftHand);
        MoveEndTwistToMid(*body.human, *body.local, *body.scratch, kLeftLowerArm, kLeftHand);
        EXPECT_NEAR(Muscles(body, kLeftLowerArm).x, 0.5f, 2e-5f) << type;
        EXPECT_NEAR(Muscles(body, kLeftHand).x, 0.0f, 2e-5f) << type;
        ExpectSameRotation(WorldRotation(body, kLeftHand), handWorld, 2e-5f);
    }

    // A hand at its zero-muscle rotation has nothing to move.
    Humanoid body;
    SetMuscles(body, kLeftLowerArm, float4{0.3f, 0, 0.6f, 0});
    const float4 forearm = body.local->m_X[body.Node(kLeftLowerArm)].q;
    MoveEndTwistToMid(*body.human, *body.local, *body.scratch, kLeftLowerArm, kLeftHand);
    ExpectSameRotation(body.local->m_X[body.Node(kLeftLowerArm)].q, forearm, 2e-6f);
    // The hand was never posed in this body, so its local rotation starts as the identity and must
    // still be the identity after the call.
    ExpectSameRotation(body.local->m_X[body.Node(kLeftHand)].q, float4{0, 0, 0, 1}, 2e-6f);
}
}
