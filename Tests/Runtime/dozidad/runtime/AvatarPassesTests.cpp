// The humanoid passes after the layers on the generated humanoid: the completed pose retargeted
// onto the avatar skeleton with the body at the pose's centre of mass, the IK pass reaching its
// goals and consuming its weights, and the foot stabiliser's speed limits.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/runtime/AvatarPasses.h"
#include "Runtime/dozidad/runtime/HumanSkeleton.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"

using namespace dozidad;
using humanoid_test::AngleBetween;
using humanoid_test::AxisAngle;
using humanoid_test::ExpectNear3;
using humanoid_test::ExpectSameRotation;

namespace
{
// The generated humanoid with its evaluation records, as an animator bound to it builds them.
struct AvatarPassFixture
{
    // The raw pointers below are created from this object's allocator and the fixture frees none
    // of them itself, so they must not be used once the fixture is gone.
    humanoid_test::Humanoid body;
    AvatarConstant* avatar = nullptr;
    ControllerConstant controller;
    AvatarInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;

    explicit AvatarPassFixture(uint32_t layers = 1)
    {
        // Some tests write into this constant, for example its feet spacing and scale, so each
        // case builds a new fixture.
        avatar = body.owner.GetConstant();
        controller.m_LayerCount = layers;
        input = CreateAvatarInput(nullptr, body.allocator);
        memory = CreateAvatarMemory(body.allocator);
        workspace = CreateAvatarWorkspace(*avatar, body.allocator);
        output = CreateAvatarOutput(*avatar, false, body.allocator);
        input->m_DeltaTime = 0.1f;
    }
    // GoogleTest's fatal assertions cannot be used in a constructor, so tests assert this right
    // after construction. The order matters: each owner is checked before its members are read.
    bool Ready() const
    {
        return workspace != nullptr && workspace->m_HumanLocalPose != nullptr && output != nullptr &&
               output->m_HumanPose != nullptr && output->m_SkeletonPose != nullptr;
    }
    human::HumanPose& Pose() { return *output->m_HumanPose; }
    // The human skeleton's global pose from the workspace's local one.
    const SkeletonPose& HumanGlobal()
    {
        // The result is rebuilt in place, so a reference from an earlier call shows the new pose
        // after the next one. Copy out any value that has to survive.
        LocalToGlobalPose(*body.skeleton, *workspace->m_HumanLocalPose, *workspace->m_HumanGlobalPose);
        return *workspace->m_HumanGlobalPose;
    }
    void Finish() { FinishHumanPose(*avatar, *input, *output, *memory, *workspace, &controller); }
};

xform XformOf(const float4& t, const float4& q)
{
    return xform{t, q, float4{1, 1, 1, 1}};
}
}

TEST(AvatarPasses, ARetargetedZeroMusclePoseHasItsCentreOfMassAtTheRoot)
{
    struct Case
    {
        const char* what;
        xform avatarX;
    };
    // The second case turns the avatar as well as moving it, so a root offset that is added
    // without being rotated by the avatar would fail.
    const Case cases[] = {
        {"avatar at the origin", xform()},
        {"avatar moved and turned", XformOf(float4{1.0f, 0.0f, -2.0f, 0.0f}, AxisAngle(0, 1, 0, 0.7f))},
    };
    for (const Case& c : cases)
    {
        AvatarPassFixture f;
        ASSERT_TRUE(f.Ready());
        const Human& human = *f.avatar->m_Human;
        f.memory->m_AvatarX = c.avatarX;
        human::HumanPose& pose = *f.output->m_BaseHumanPose;
        pose = humanoid_test::NeutralPose();
        pose.m_RootX = XformOf(float4{0.1f, 0.9f, 0.2f, 0.0f}, AxisAngle(1, 0, 0, 0.3f));
        // The base pose and the output pose are made equal, so the result does not depend on which
        // of them drives the bones.
        f.Pose() = pose;
        f.Finish();
        ApplyHumanIK(*f.avatar, *f.input, *f.output, *f.memory, *f.workspace, &f.controller);
        RetargetHumanPose(*f.avatar, *f.input, *f.output, *f.memory, *f.workspace);

        // The avatar skeleton's globals, read back onto the human skeleton's nodes.
        const Skeleton& avatarSkeleton = *f.avatar->m_AvatarSkeleton;
        const SkeletonPose& out = *f.output->m_SkeletonPose;
        ExpectNear3(out.m_X[0].t, c.avatarX.t, 1e-6f, c.what);
        SkeletonPose* avatarGlobal = CreateSkeletonPose(avatarSkeleton, f.body.allocator);
        LocalToGlobalPose(avatarSkeleton, out, *avatarGlobal);
        SkeletonPose& humanGlobal = *f.body.scratch;
        // The index array gives the avatar node for each human node. Copying through it lets the
        // centre of mass and body rotation functions, which take human node order, measure the
        // retargeted avatar.
        for (uint32_t i = 0; i < f.body.skeleton->m_Count; ++i)
            humanGlobal.m_X[i] = avatarGlobal->m_X[f.avatar->m_HumanSkeletonIndexArray[i]];
        xform root = pose.m_RootX;
        // The pose's root translation is in units of the human scale, so a height of 0.9 stands
        // for 0.9 times m_Scale. It is scaled before composing, because the avatar transform is
        // not in those units.
        root.t = hmath::Scale(root.t, human.m_Scale);
        const xform expected = Compose(c.avatarX, root);
        ExpectNear3(human::ComputeCenterOfMass(human, humanGlobal), expected.t, 1e-4f, c.what);
        EXPECT_LT(AngleBetween(human::ComputeBodyRotation(human, humanGlobal), expected.q), 1e-3f) << c.what;
    }
}

TEST(AvatarPasses, FullIKWeightPutsTheHandOnItsTargetAndIsConsumed)
{
    AvatarPassFixture f;
    ASSERT_TRUE(f.Ready());
    f.Pose() = humanoid_test::NeutralPose();
    *f.output->m_BaseHumanPose = f.Pose();
    f.Finish();
    const int32_t hand = f.body.Node(human::kLeftHand);
    const int32_t upperArm = f.body.Node(human::kLeftUpperArm);
    const SkeletonPose& before = f.HumanGlobal();
    // Taken by value, since the later HumanGlobal call overwrites the pose that before refers to.
    const float4 handAt = before.m_X[hand].t;
    // The target lies a fifth of the way from the hand back to the upper arm, then 0.05 up and
    // 0.05 along z. Pulling it inwards keeps it within the arm's reach, so a full weight can meet
    // it exactly.
    const float4 target = hmath::Add(hmath::Add(handAt, hmath::Scale(hmath::Sub(before.m_X[upperArm].t, handAt), 0.2f)),
                                     float4{0.0f, 0.05f, 0.05f, 0.0f});
    human::HumanGoal& goal = f.Pose().m_GoalArray[human::kLeftHandGoal];
    goal.m_X.t = target;
    goal.m_WeightT = 1.0f;
    // Copied before the pass runs, so the check below compares against the goal as it went in. Its
    // tolerance of 0 demands an exact copy.
    const xform leftFoot = f.Pose().m_GoalArray[human::kLeftFootGoal].m_X;

    ApplyHumanIK(*f.avatar, *f.input, *f.output, *f.memory, *f.workspace, &f.controller);
    ExpectNear3(f.HumanGlobal().m_X[hand].t, target, 1e-4f, "the hand reaches its goal");
    EXPECT_EQ(goal.m_WeightT, 0.0f) << "the pass consumes the weights";
    ExpectNear3(f.memory->m_LeftFootX.t, leftFoot.t, 0.0f, "the foot goal is kept for the next evaluation");
}

TEST(AvatarPasses, StabilizedFeetMoveOnlyAsFastAsTheirLimits)
{
    struct Case
    {
        const char* what;
        bool firstEval;
        float deltaTime;
        float footSpeedQ;
        float turn;       // the goal's turn about y from the stored foot
        float expectTurn; // the turn kept
        bool keepsGoalPosition;
    };
    // A turn of 0.015 in 0.1 s is 0.15 rad/s, below 10 degrees a second (about 0.175 rad/s), so it
    // is dropped. A turn of 0.2 is 2 rad/s, above the limit of 0.5, so only 0.5 * 0.1 = 0.05 rad
    // is kept.
    const Case cases[] = {
        {"a turn under 10 degrees a second keeps the stored rotation", false, 0.1f, 0.0f, 0.015f, 0.0f, true},
        {"a faster turn is held to the angular limit", false, 0.1f, 0.5f, 0.2f, 0.05f, true},
        {"the first evaluation takes the goal whole", true, 0.1f, 0.0f, 0.2f, 0.2f, true},
        {"no time passing keeps the stored foot", false, 0.0f, 0.5f, 0.2f, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        AvatarPassFixture f;
        ASSERT_TRUE(f.Ready());
        // Without spacing no z offset is added, so the goal positions below can be compared
        // directly.
        f.avatar->m_Human->m_FeetSpacing = 0.0f;
        f.input->m_StabilizeFeet = true;
        f.input->m_DeltaTime = c.deltaTime;
        f.memory->m_FirstEval = c.firstEval;
        f.workspace->m_LeftFootSpeedT = 0.5f;
        f.workspace->m_LeftFootSpeedQ = c.footSpeedQ;
        // The stored rotation is the identity, so the goal's angle from the identity is exactly
        // the turn that was kept.
        f.memory->m_LeftFootX = XformOf(float4{0.1f, 0.0f, 0.0f, 0.0f}, float4{0, 0, 0, 1});
        human::HumanGoal& goal = f.Pose().m_GoalArray[human::kLeftFootGoal];
        // 0.01 in 0.1 s: slower than the linear limit of 0.5 m/s.
        const float4 goalAt{0.11f, 0.0f, 0.0f, 0.0f};
        goal.m_X = XformOf(goalAt, AxisAngle(0, 1, 0, c.turn));
        StabilizeFoot(kLeftAvatarFoot, *f.avatar, *f.input, *f.output, *f.memory, *f.workspace);
        // Both weights end at 1 in every case, even when the foot is held, so that the IK pass
        // pulls the foot to the stabilised goal.
        EXPECT_EQ(goal.m_WeightT, 1.0f) << c.what;
        EXPECT_EQ(goal.m_WeightR, 1.0f) << c.what;
        EXPECT_NEAR(AngleBetween(goal.m_X.q, float4{0, 0, 0, 1}), c.expectTurn, 2e-4f) << c.what;
        ExpectNear3(goal.m_X.t, c.keepsGoalPosition ? goalAt : float4{0.1f, 0.0f, 0.0f, 0.0f}, 1e-6f, c.what);
        // The limited rotation must also be the stored one, exactly, because the next evaluation
        // measures its turn from there.
        if (!c.firstEval)
            ExpectSameRotation(f.memory->m_LeftFootX.q, goal.m_X.q, 0.0f, c.what);
    }
}

TEST(AvatarPasses, FeetSpacingSpreadsTheFeetAlongTheirZ)
{
    AvatarPassFixture f;
    ASSERT_TRUE(f.Ready());
    f.avatar->m_Human->m_FeetSpacing = 0.1f;
    f.avatar->m_Human->m_Scale = 2.0f;
    // With every goal at the default transform, whatever z remains afterwards is the spacing
    // alone: 0.1 * 2 = 0.2, negative for the left foot and positive for the right.
    for (uint32_t g = 0; g < human::kGoalCount; ++g)
        f.Pose().m_GoalArray[g].m_X = xform();
    StabilizeFoot(kLeftAvatarFoot, *f.avatar, *f.input, *f.output, *f.memory, *f.workspace);
    StabilizeFoot(kRightAvatarFoot, *f.avatar, *f.input, *f.output, *f.memory, *f.workspace);
    EXPECT_NEAR(f.Pose().m_GoalArray[human::kLeftFootGoal].m_X.t.z, -0.2f, 1e-6f);
    EXPECT_NEAR(f.Pose().m_GoalArray[human::kRightFootGoal].m_X.t.z, 0.2f, 1e-6f);
}

TEST(AvatarPasses, UpperLayersReachTheSkeletonThroughTheBlendedMuscles)
{
    // "Left Forearm Stretch" 0.5 on the generated humanoid turns the forearm by this.
    const float4 stretched{0.0f, 0.0f, 0.247404f, 0.968912f};
    // The expected forearm rotation is 0.5 rad about z: sin 0.25 = 0.247404 and cos 0.25 =
    // 0.968912.
    const struct
    {
        const char* what;
        uint32_t layers;
        bool copyPose;
        float4 forearm;
    } cases[] = {
        {"two layers: the bones take the blended pose's muscles", 2, false, stretched},
        {"the pose copy makes the base pose the blended one", 1, true, stretched},
        {"one layer: the base pose drives the bones", 1, false, float4{0, 0, 0, 1}},
    };
    for (const auto& c : cases)
    {
        AvatarPassFixture f(c.layers);
        ASSERT_TRUE(f.Ready());
        f.input->m_CopyPose = c.copyPose;
        *f.output->m_BaseHumanPose = humanoid_test::NeutralPose();
        f.Pose() = humanoid_test::NeutralPose();
        // Only the blended pose gets the stretch while the base pose stays neutral, so the
        // forearm's rotation tells which of the two drove the bones.
        f.Pose().m_DoFArray[39] = 0.5f;
        f.Finish();
        ExpectSameRotation(f.workspace->m_HumanLocalPose->m_X[f.body.Node(human::kLeftLowerArm)].q, c.forearm, 1e-5f,
                           c.what);
    }
}
