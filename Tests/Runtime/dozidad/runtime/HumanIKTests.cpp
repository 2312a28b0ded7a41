// The humanoid IK on the generated humanoid: the look-at clamp's cone, the body, head and eye
// turns with their weights, and the limb goals by position and rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/runtime/HumanIK.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"

namespace dozidad_HumanIKTests
{
using namespace dozidad;
using namespace dozidad::human;
using namespace humanoid_test;

namespace
{
// Checks the IK solver on small generated rigs by comparing its result with turns applied by hand
// or with the targets it was given. A rig carries a local and a global pose: the solver and the
// helpers change rotations, and a refresh afterwards brings the globals back in line with the
// locals. Tests that predict the solver's turns apply them in the same order to a second rig,
// because each turn is computed from globals that an earlier one may have moved. Other tests check
// that zero weights and missing bones leave the stored pose exactly as it was.
constexpr float kDegrees = 57.2957795f;

// The look-at rotation takes its weight as a vector, so a single weight is repeated in all four
// lanes.
float4 Lanes(float w)
{
    return float4{w, w, w, w};
}

// The head looks along -y of its axes frame.
float4 LookDirection(Humanoid& body)
{
    const int32_t head = body.Node(kHead);
    return hmath::Rotate(ToAxesFrame(*body.human, head, body.global->m_X[head].q), float4{0, -1, 0, 0});
}

// Gives radians. Rounding can push the cosine of near-parallel vectors slightly past 1, where acos
// returns NaN, hence the clamp. Neither vector may have zero length.
float AngleOf(const float4& a, const float4& b)
{
    return std::acos(std::clamp(hmath::Dot3(a, b) / (hmath::Length3(a) * hmath::Length3(b)), -1.0f, 1.0f));
}

void Solve(Humanoid& body, const HumanPose& pose)
{
    SolveHumanIK(*body.human, pose, *body.local, *body.global, *body.scratch);
    // Without this, reads of global positions after a solve could still see values from before the
    // local pose was final.
    body.Refresh();
}

// A node turned by r in the world, its local rotation recomputed, as the solver applies turns.
void Turn(Humanoid& body, int bone, const float4& r)
{
    const int32_t node = body.Node(bone);
    // The turn multiplies from the left, so it acts in world space. The globals of the child bones
    // stay as they were until a refresh or a chain update.
    body.global->m_X[node].q = hmath::Normalize(hmath::Mul(r, body.global->m_X[node].q));
    GlobalToLocalChainRotation(*body.skeleton, *body.global, *body.local, node, node);
}
}

TEST(HumanIK, NoWeightsChangeNothing)
{
    Humanoid body;
    HumanPose pose = NeutralPose();
    pose.m_LookAtPosition = float4{3, 1, 2, 0};
    pose.m_GoalArray[kLeftHandGoal].m_X.t = float4{1, 1, 1, 0};
    Solve(body, pose);
    // The look-at and the hand goal have positions but no weight, so even a tiny change to a bone
    // would count as a failure.
    for (uint32_t i = 0; i < body.local->m_Count; ++i)
        ExpectSameRotation(body.local->m_X[i].q, body.human->m_SkeletonPose->m_X[i].q, 0.0f);
}

TEST(HumanIK, TheClampPullsTargetsIntoTheCone)
{
    struct Case
    {
        // The first angle is how far the target lies from the look direction, the second how far
        // it lies after the clamp. The ratio compares the distances from the eyes; a negative one
        // means that it is not checked.
        float degrees, expectedDegrees, distanceRatio;
    };
    // Within the cone the target is untouched, as at 60 degrees. Beyond it the result does not
    // stick to the edge: the farther behind the target is, the more it swings back to the front,
    // from 75.2 degrees at 120 to 1.4 at 179.
    const Case cases[] = {{60, 60, 1.0f}, {120, 75.2f, 1.005f}, {150, 46.7f, 0.867f}, {179, 1.4f, -1.0f}};
    Humanoid body;
    const float4 eye = HeadEyePoint(*body.human, *body.global);
    const float4 look = LookDirection(body);
    for (const Case& c : cases)
    {
        // Turned away from the look direction about an axis across it, two units from the eyes.
        const float4 away = hmath::Rotate(AxisAngle(1, 0, 0.3f, c.degrees / kDegrees), look);
        const float4 target = hmath::Add(eye, hmath::Scale(away, 2.0f));
        const float4 clamped = hmath::Sub(ClampLookAtTarget(*body.human, *body.global, target, 0.5f), eye);
        EXPECT_NEAR(AngleOf(clamped, look) * kDegrees, c.expectedDegrees, 0.1f) << c.degrees;
        if (c.distanceRatio > 0)
        {
            // Two units is the distance before the clamp, so a ratio of 0.867 means about 1.73
            // units after it.
            EXPECT_NEAR(hmath::Length3(clamped) / 2.0f, c.distanceRatio, 1e-3f) << c.degrees;
        }
    }
    // Straight behind: a half turn about the head's bone axis, then clamped like any other.
    const float4 behind = ClampLookAtTarget(*body.human, *body.global, hmath::Sub(eye, look), 0.5f);
    // A target exactly opposite the look direction gives no unique axis to turn about, and a
    // zero-length axis would show up here as NaN.
    EXPECT_TRUE(std::isfinite(behind.x) && std::isfinite(behind.y) && std::isfinite(behind.z));
}

TEST(HumanIK, BodyWeightTurnsTheSpineByHalfThenTheChest)
{
    Humanoid body;
    const float4 target{1.5f, 2.0f, 1.0f, 0};
    HumanPose pose = NeutralPose();
    pose.m_LookAtPosition = target;
    // The y lane is the weight of the body; the head and eye lanes stay 0 so that just spine and
    // chest turn.
    pose.m_LookAtWeight = float4{0, 0.6f, 0, 0};
    const int32_t head = body.Node(kHead);
    const float4 up{0, 1, 0, 0};

    // The expected turns, step by step from the same starting pose.
    Humanoid expected;
    // The globals are read at each call, not when the lambda is made, so the chest's turn sees the
    // spine already turned. Body turns are aimed from the head joint, not from the point between
    // the eyes.
    auto look = [&](int bone, float w) {
        const SkeletonPose& g = *expected.global;
        return LookAtRotation(g.m_X[expected.Node(bone)], g.m_X[head].t,
                              ToAxesFrame(*expected.human, head, g.m_X[head].q), up, target, Lanes(w));
    };
    // Half of 0.6 goes to the spine; the chest then gets the full 0.6 on what is left of the
    // angle.
    Turn(expected, kSpine, look(kSpine, 0.3f));
    // Carries the spine's turn on to the chest and head, whose globals the next turn is computed
    // from.
    expected.Refresh();
    Turn(expected, kChest, look(kChest, 0.6f));

    Solve(body, pose);
    ExpectSameRotation(body.local->m_X[body.Node(kSpine)].q, expected.local->m_X[expected.Node(kSpine)].q, 1e-6f,
                       "spine");
    ExpectSameRotation(body.local->m_X[body.Node(kChest)].q, expected.local->m_X[expected.Node(kChest)].q, 1e-6f,
                       "chest");
    // Makes sure the spine really turned; otherwise two untouched rigs would pass the comparisons
    // above.
    EXPECT_GT(AngleBetween(body.local->m_X[body.Node(kSpine)].q, float4{0, 0, 0, 1}), 0.01f);

    // Without a chest the spine takes the whole weight.
    animator_data::HumanoidOptions options;
    options.omittedBones = {kChest};
    Humanoid chestless(options);
    // Two rigs with the same bone left out: one is solved, the other gets the single expected turn
    // by hand from the same start.
    Humanoid alone(options);
    const SkeletonPose& g = *alone.global;
    const int32_t aloneHead = alone.Node(kHead);
    // No refresh is needed afterwards, because the turn itself rewrites the spine's local rotation
    // and that is all that gets compared.
    Turn(alone, kSpine,
         LookAtRotation(g.m_X[alone.Node(kSpine)], g.m_X[aloneHead].t,
                        ToAxesFrame(*alone.human, aloneHead, g.m_X[aloneHead].q), up, target, Lanes(0.6f)));
    Solve(chestless, pose);
    ExpectSameRotation(chestless.local->m_X[chestless.Node(kSpine)].q, alone.local->m_X[alone.Node(kSpine)].q, 1e-6f);
}

TEST(HumanIK, ATargetAlongTheLookLeavesTheBodyAlone)
{
    Humanoid body;
    HumanPose pose = NeutralPose();
    // Measured from the head joint because body turns aim from there. Full weight on a target
    // already looked at must still give no turn.
    pose.m_LookAtPosition = hmath::Add(body.global->m_X[body.Node(kHead)].t, hmath::Scale(LookDirection(body), 3.0f));
    pose.m_LookAtWeight = float4{0, 1, 0, 0};
    Solve(body, pose);
    ExpectSameRotation(body.local->m_X[body.Node(kSpine)].q, float4{0, 0, 0, 1}, 1e-6f, "spine");
    ExpectSameRotation(body.local->m_X[body.Node(kChest)].q, float4{0, 0, 0, 1}, 1e-6f, "chest");
}

TEST(HumanIK, HeadWeightTurnsTheNeckByHalfAndTheHeadThreeTimesBySquare)
{
    Humanoid body;
    const float4 target{-1.0f, 1.2f, 2.0f, 0};
    HumanPose pose = NeutralPose();
    pose.m_LookAtPosition = target;
    // The z lane is the head's weight: 0.7 gives the neck 0.7 / 2 = 0.35 and the head 0.7 x 0.7 =
    // 0.49 in each pass.
    pose.m_LookAtWeight = float4{0, 0, 0.7f, 0};
    const float4 up{0, 1, 0, 0};

    Humanoid expected;
    const int32_t head = expected.Node(kHead);
    // Unlike the body's turns these aim from the eye point, which moves with the head and so
    // changes from pass to pass.
    auto look = [&](int bone, float w) {
        const SkeletonPose& g = *expected.global;
        return LookAtRotation(g.m_X[expected.Node(bone)], HeadEyePoint(*expected.human, g),
                              ToAxesFrame(*expected.human, head, g.m_X[head].q), up, target, Lanes(w));
    };
    Turn(expected, kNeck, look(kNeck, 0.35f));
    // The first head pass still sees the head where it was before the neck turned.
    for (int pass = 0; pass < 3; ++pass)
    {
        Turn(expected, kHead, look(kHead, 0.49f));
        // Updates the head alone, so the next pass starts from its new place under the turned neck
        // and from a new eye point.
        LocalToGlobalChain(*expected.skeleton, *expected.local, *expected.global, head, head);
    }

    // Has to be measured before the solve, which changes the rig that it is read from.
    const float before = AngleOf(LookDirection(body), hmath::Sub(target, HeadEyePoint(*body.human, *body.global)));
    Solve(body, pose);
    ExpectSameRotation(body.local->m_X[body.Node(kNeck)].q, expected.local->m_X[expected.Node(kNeck)].q, 1e-6f, "neck");
    ExpectSameRotation(body.local->m_X[body.Node(kHead)].q, expected.local->m_X[head].q, 1e-6f, "head");
    // And the head now looks nearer the target than it did.
    EXPECT_LT(AngleOf(LookDirection(body), hmath::Sub(target, HeadEyePoint(*body.human, *body.global))), before);
}

TEST(HumanIK, OneEyeTurnsOnItsOwnAndTheEyePointIsTheHead)
{
    animator_data::HumanoidOptions options;
    options.omittedBones = {kRightEye};
    Humanoid body(options);
    const int32_t eye = body.Node(kLeftEye);
    // With one eye missing there is no midpoint between the two, so the head joint itself stands
    // in, exactly.
    ExpectNear3(HeadEyePoint(*body.human, *body.global), body.global->m_X[body.Node(kHead)].t, 0.0f);
    HumanPose pose = NeutralPose();
    pose.m_LookAtPosition = float4{2, 3, 4, 0};
    pose.m_LookAtWeight = float4{0, 0, 0, 1};
    Solve(body, pose);
    // With weight 1 the eye's look axis, +x of its axes frame, points at the target.
    const float4 axis = hmath::Rotate(ToAxesFrame(*body.human, eye, body.global->m_X[eye].q), float4{1, 0, 0, 0});
    // The bound is loose because acos is coarse near zero: a cosine one float step below 1 already
    // gives about 0.0003 radians.
    EXPECT_LT(AngleOf(axis, hmath::Sub(pose.m_LookAtPosition, body.global->m_X[eye].t)), 1e-3f);
    ExpectSameRotation(body.local->m_X[body.Node(kHead)].q, float4{0, 0, 0, 1}, 0.0f, "the head stays");
}

TEST(HumanIK, PositionGoalsReachTheirTargets)
{
    Humanoid body;
    // The arm and the leg start bent, so the solver works from a pose other than the stored one.
    // The refresh has to follow before the targets are placed from the globals.
    MusclesToRotation(*body.skeleton, *body.local, float4{0, 0, 0.6f, 0}, body.Node(kLeftLowerArm));
    MusclesToRotation(*body.skeleton, *body.local, float4{0, 0, 0.4f, 0}, body.Node(kRightLowerLeg));
    body.Refresh();
    HumanPose pose = NeutralPose();
    // Targets are set off from the root of the limb, about 0.41 from the upper arm and 0.68 from
    // the upper leg, so that the limb can reach them.
    const float4 hand = hmath::Add(body.global->m_X[body.Node(kLeftUpperArm)].t, float4{-0.3f, -0.2f, 0.2f, 0});
    const float4 foot = hmath::Add(body.global->m_X[body.Node(kRightUpperLeg)].t, float4{0.1f, -0.6f, 0.3f, 0});
    pose.m_GoalArray[kLeftHandGoal].m_X.t = hand;
    pose.m_GoalArray[kLeftHandGoal].m_WeightT = 1.0f;
    pose.m_GoalArray[kRightFootGoal].m_X.t = foot;
    pose.m_GoalArray[kRightFootGoal].m_WeightT = 2.0f;
    Humanoid twice;
    // Copied after the bends and before the first solve, so both rigs start from the same pose;
    // the solve overwrites the first one.
    CopySkeletonPose(*body.local, *twice.local);
    twice.Refresh();
    Solve(body, pose);
    ExpectNear3(body.global->m_X[body.Node(kLeftHand)].t, hand, 1e-4f, "hand");
    ExpectNear3(body.global->m_X[body.Node(kRightFoot)].t, foot, 1e-4f, "foot");

    // A position weight of 2 acts as 1.
    pose.m_GoalArray[kRightFootGoal].m_WeightT = 1.0f;
    Solve(twice, pose);
    for (uint32_t i = 0; i < body.local->m_Count; ++i)
        ExpectSameRotation(twice.local->m_X[i].q, body.local->m_X[i].q, 0.0f, std::to_string(i));
}

TEST(HumanIK, ARotationGoalOfWeightOneIsMet)
{
    Humanoid body;
    MusclesToRotation(*body.skeleton, *body.local, float4{0.2f, 0, 0.5f, 0}, body.Node(kLeftLowerArm));
    body.Refresh();
    // The x muscle is read as the forearm's twist, kept here to be compared after the solve.
    const float twistBefore = RotationToMuscles(*body.skeleton, *body.local, body.Node(kLeftLowerArm)).x;
    HumanPose pose = NeutralPose();
    const float4 wanted = AxisAngle(0.3f, 0.8f, -0.4f, 1.1f);
    pose.m_GoalArray[kLeftHandGoal].m_X.q = wanted;
    pose.m_GoalArray[kLeftHandGoal].m_WeightR = 1.0f;
    Solve(body, pose);
    const int32_t hand = body.Node(kLeftHand);
    // The rotation goal is met in the hand's axes frame and not by its raw global rotation, so the
    // conversion is part of the rule.
    ExpectSameRotation(ToAxesFrame(*body.human, hand, body.global->m_X[hand].q), wanted, 1e-5f, "hand");
    // The hand ends on the goal in any case; this shows that part of the turn went into the
    // forearm instead of all of it into the wrist.
    EXPECT_NE(RotationToMuscles(*body.skeleton, *body.local, body.Node(kLeftLowerArm)).x, twistBefore)
        << "the forearm took the hand's twist";
}
}

namespace dozidad_HumanIKTests
{
// A rig may lack any human bone (the avatar drops a stored one outside its skeleton too): a look-at
// or goal that needs the missing bone leaves the pose alone, and the rest still solves.
TEST(HumanIK, AWeightOnAMissingBoneLeavesThePoseAlone)
{
    struct Case
    {
        int omitted;
        float4 lookAtWeight;
        int goal;
        bool position, rotation;
    };
    // Goal cases leave out the end bone or a bone higher up the limb; look-at cases leave out the
    // head or the spine and give weight to the turns that need it. A goal of -1 means that no limb
    // goal is set.
    const Case cases[] = {
        {kLeftHand, {0, 0, 0, 0}, kLeftHandGoal, true, true},
        {kLeftLowerArm, {0, 0, 0, 0}, kLeftHandGoal, true, false},
        {kLeftUpperArm, {0, 0, 0, 0}, kLeftHandGoal, true, false},
        {kRightFoot, {0, 0, 0, 0}, kRightFootGoal, true, true},
        {kLeftLowerLeg, {0, 0, 0, 0}, kLeftFootGoal, true, false},
        {kHead, {1, 1, 1, 0}, -1, false, false},
        {kSpine, {0, 1, 0, 0}, -1, false, false},
    };
    for (const Case& c : cases)
    {
        const std::string name = HumanBoneName(c.omitted);
        animator_data::HumanoidOptions options;
        options.omittedBones = {c.omitted};
        Humanoid body(options);
        HumanPose pose = NeutralPose();
        pose.m_LookAtPosition = float4{1.5f, 2.0f, 1.0f, 0};
        pose.m_LookAtWeight = c.lookAtWeight;
        if (c.goal >= 0)
        {
            HumanGoal& goal = pose.m_GoalArray[c.goal];
            goal.m_X.t = float4{0.4f, 0.3f, 0.5f, 0};
            goal.m_X.q = AxisAngle(0.3f, 0.8f, -0.4f, 1.1f);
            goal.m_WeightT = c.position ? 1.0f : 0.0f;
            goal.m_WeightR = c.rotation ? 1.0f : 0.0f;
        }
        // The look-at position and any goal are well away from the rest pose, so a solver that
        // went on with a partial chain would move something.
        Solve(body, pose);
        for (uint32_t i = 0; i < body.local->m_Count; ++i)
        {
            // A new rig starts from the stored pose, so an exact match on each node means that
            // nothing was turned or moved.
            ExpectSameRotation(body.local->m_X[i].q, body.human->m_SkeletonPose->m_X[i].q, 0.0f,
                               name + " " + std::to_string(i));
            ExpectNear3(body.local->m_X[i].t, body.human->m_SkeletonPose->m_X[i].t, 0.0f, name);
        }
    }

    // Without the left forearm, the right hand's goal still reaches its target.
    animator_data::HumanoidOptions options;
    options.omittedBones = {kLeftLowerArm};
    Humanoid body(options);
    MusclesToRotation(*body.skeleton, *body.local, float4{0, 0, 0.6f, 0}, body.Node(kRightLowerArm));
    body.Refresh();
    HumanPose pose = NeutralPose();
    const float4 hand = hmath::Add(body.global->m_X[body.Node(kRightUpperArm)].t, float4{0.3f, -0.2f, 0.2f, 0});
    // This goal cannot be solved without the forearm. It is set along with the right hand's to
    // show that giving up on one limb does not end the solve for the others.
    pose.m_GoalArray[kLeftHandGoal].m_X.t = float4{0.4f, 0.3f, 0.5f, 0};
    pose.m_GoalArray[kLeftHandGoal].m_WeightT = 1.0f;
    pose.m_GoalArray[kRightHandGoal].m_X.t = hand;
    pose.m_GoalArray[kRightHandGoal].m_WeightT = 1.0f;
    Solve(body, pose);
    ExpectNear3(body.global->m_X[body.Node(kRightHand)].t, hand, 1e-4f, "right hand");
}
}
