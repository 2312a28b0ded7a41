// Human pose records and algebra: clearing and masked copies, sum and difference, weighting,
// mirroring, the weighted blend and the masked override and additive layer operations.
#include <gtest/gtest.h>

#include "Runtime/dozidad/runtime/HumanPoseAlgebra.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"

namespace dozidad_HumanPoseAlgebraTests
{
using namespace dozidad;
using namespace dozidad::human;
using namespace humanoid_test;

namespace
{
// Every transform, muscle and finger muscle different, weights and look-at set.
HumanPose SamplePose(float seed)
{
    // The fields not set below keep their neutral values. The seed should not be zero, since
    // nearly everything is scaled by it and a zero seed would leave the muscles neutral.
    HumanPose pose = NeutralPose();
    pose.m_RootX = xform{float4{seed, 2 * seed, -seed, 0}, AxisAngle(1, seed, 0.5f, seed), float4{1, 1, 1, 1}};
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        const float k = seed + 0.1f * static_cast<float>(g);
        // The axis has a fixed y of 1, so AxisAngle does not divide by a zero length, whatever k
        // is. For seed 0.5, goal 1 has k = 0.6 and stands at (-0.6, 0.6, 0.3).
        pose.m_GoalArray[g].m_X =
            xform{float4{-k, k, 0.5f * k, 0}, AxisAngle(k, 1, -0.3f, 0.4f + k), float4{1, 1, 1, 1}};
        pose.m_GoalArray[g].m_WeightT = 0.25f;
        pose.m_GoalArray[g].m_WeightR = 0.75f;
    }
    // Counting from i + 1 keeps muscle 0 away from zero: with seed 0.5 it is 0.005 and muscle 51
    // is 0.26.
    for (int i = 0; i < kMuscleCount; ++i)
        pose.m_DoFArray[i] = seed * 0.01f * static_cast<float>(i + 1);
    for (int i = 0; i < kHandMuscleCount; ++i)
    {
        // The two hands differ in sign and in size, so a test sees it when one is taken for the
        // other.
        pose.m_LeftHandPose.m_DoFArray[i] = -seed * 0.02f * static_cast<float>(i + 1);
        pose.m_RightHandPose.m_DoFArray[i] = seed * 0.03f * static_cast<float>(i + 1);
    }
    pose.m_LookAtWeight = float4{0.1f, 0.2f, 0.3f, 0.4f};
    pose.m_LeftHandPose.m_Grab = 0.5f;
    return pose;
}

// Compares the root, the goal transforms and the body and finger muscles. Scales, goal weights,
// the look-at weight and the grab value are not compared, so tests check those separately. A
// tolerance of 0 asks for equal values, except that q and -q still count as one rotation.
void ExpectSamePose(const HumanPose& a, const HumanPose& b, float tolerance, const char* what)
{
    // Index 0 is the root and index i is goal i - 1, so "transform 3" in a failure message means
    // goal 2.
    for (uint32_t i = 0; i <= kGoalCount; ++i)
    {
        const xform& x = i == 0 ? a.m_RootX : a.m_GoalArray[i - 1].m_X;
        const xform& y = i == 0 ? b.m_RootX : b.m_GoalArray[i - 1].m_X;
        ExpectNear3(x.t, y.t, tolerance, std::string(what) + " transform " + std::to_string(i));
        ExpectSameRotation(x.q, y.q, tolerance, std::string(what) + " transform " + std::to_string(i));
    }
    for (int i = 0; i < kMuscleCount; ++i)
        EXPECT_NEAR(a.m_DoFArray[i], b.m_DoFArray[i], tolerance) << what << " muscle " << i;
    for (int i = 0; i < kHandMuscleCount; ++i)
    {
        EXPECT_NEAR(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i], tolerance) << what;
        EXPECT_NEAR(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i], tolerance) << what;
    }
}

// Builds a mask from bit numbers 0 to 63. Bits below 32 go to word0 and the others to word1, so
// bit 40 becomes bit 8 of word1. A number of 64 or more would fall on a bit of word1 that a
// smaller number already names.
HumanPoseMask MaskOf(std::initializer_list<int> bits)
{
    HumanPoseMask mask;
    for (int bit : bits)
        (bit < 32 ? mask.word0 : mask.word1) |= 1u << (bit % 32);
    return mask;
}
}

TEST(HumanPoseRecords, ClearAndCopiesKeepTheLookAtAndWeights)
{
    HumanPose pose = SamplePose(0.7f);
    ClearHumanPose(pose);
    ExpectSamePose(pose, NeutralPose(), 0.0f, "cleared");
    // The sample weights are not zero, so these three checks show that clearing leaves them as
    // they were.
    EXPECT_EQ(pose.m_GoalArray[2].m_WeightT, 0.25f);
    EXPECT_EQ(pose.m_LookAtWeight.w, 0.4f);
    EXPECT_EQ(pose.m_LeftHandPose.m_Grab, 0.5f);

    const HumanPose source = SamplePose(0.3f);
    HumanPose musclesOnly = NeutralPose();
    // With true as the last argument the body and finger muscles are copied, while the root and
    // the goal weights of the destination stay neutral.
    CopyHumanPose(musclesOnly, source, true);
    EXPECT_EQ(musclesOnly.m_RootX.t.x, 0.0f);
    EXPECT_EQ(musclesOnly.m_DoFArray[51], source.m_DoFArray[51]);
    EXPECT_EQ(musclesOnly.m_RightHandPose.m_DoFArray[19], source.m_RightHandPose.m_DoFArray[19]);
    EXPECT_EQ(musclesOnly.m_GoalArray[0].m_WeightT, 0.0f);

    // The full mask is a full copy; none clears; the root bit alone copies the root only.
    HumanPose full = NeutralPose();
    CopyHumanPoseMasked(full, source, kFullHumanMask);
    ExpectSamePose(full, source, 0.0f, "full mask");
    // The source has 0.1 here: even the full mask does not carry the look-at weight over.
    EXPECT_EQ(full.m_LookAtWeight.x, 0.0f);
    HumanPose none = SamplePose(0.9f);
    CopyHumanPoseMasked(none, source, HumanPoseMask{});
    ExpectSamePose(none, NeutralPose(), 0.0f, "empty mask");
    HumanPose root = SamplePose(0.9f);
    // The destination starts from another sample pose, so the zeros below show that parts outside
    // the mask are cleared and not kept. Muscle 3 goes from 0.036 to 0.
    CopyHumanPoseMasked(root, source, MaskOf({kMaskRootBit}));
    EXPECT_EQ(root.m_RootX.t.y, source.m_RootX.t.y);
    EXPECT_EQ(root.m_DoFArray[3], 0.0f);
    EXPECT_EQ(root.m_GoalArray[1].m_X.t.x, 0.0f);
    HumanPose parts = NeutralPose();
    // One muscle, one goal and one hand are selected, and the neighbouring muscle 8 and the other
    // hand must stay at zero.
    CopyHumanPoseMasked(parts, source, MaskOf({kMaskFirstMuscleBit + 7, kMaskFirstGoalBit + 3, kMaskRightHandBit}));
    EXPECT_EQ(parts.m_DoFArray[7], source.m_DoFArray[7]);
    EXPECT_EQ(parts.m_DoFArray[8], 0.0f);
    EXPECT_EQ(parts.m_GoalArray[3].m_X.t.x, source.m_GoalArray[3].m_X.t.x);
    EXPECT_EQ(parts.m_RightHandPose.m_DoFArray[4], source.m_RightHandPose.m_DoFArray[4]);
    EXPECT_EQ(parts.m_LeftHandPose.m_DoFArray[4], 0.0f);
}

TEST(HumanPoseRecords, TablesOfBonesAndGoals)
{
    EXPECT_EQ(BoneMuscle(kLeftLowerArm, 2), 39) << "Left Forearm Stretch";
    // A component without a muscle gives -1, which must be filtered out before it is used as an
    // index, as the count below does.
    EXPECT_EQ(BoneMuscle(kLeftLowerArm, 1), -1);
    EXPECT_EQ(BoneMuscle(kJaw, 2), 16);
    EXPECT_EQ(GoalBones(kRightHandGoal).middle, kRightLowerArm);
    EXPECT_FLOAT_EQ(GoalReferenceRotation(kRightHandGoal).y, 0.707107f);
    // Every muscle drives exactly one bone component.
    int uses[kMuscleCount] = {};
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
    {
        for (int c = 0; c < 3; ++c)
        {
            if (BoneMuscle(bone, c) >= 0)
                ++uses[BoneMuscle(bone, c)];
        }
    }
    // A count of 0 would mean a muscle that moves nothing, and 2 a muscle shared by two
    // components.
    for (int m = 0; m < kMuscleCount; ++m)
        EXPECT_EQ(uses[m], 1) << HumanMuscleName(m);
}

TEST(HumanPoseAlgebra, AddThenSubtractGivesThePoseBack)
{
    const HumanPose a = SamplePose(0.4f);
    const HumanPose b = SamplePose(-0.8f);
    // The difference takes b off the side the sum put it on: (b + a) - b = a.
    HumanPose sum;
    // Rotations do not commute, so the operand order matters: b is the left operand here and has
    // to be removed from the left again.
    AddHumanPose(sum, b, a);
    HumanPose back;
    SubHumanPose(back, sum, b);
    ExpectSamePose(back, a, 2e-5f, "b + a - b");
    EXPECT_EQ(back.m_RootX.s.x, 1.0f);
    // In place: the destination is one of the operands.
    HumanPose inPlace = a;
    AddHumanPose(inPlace, b, inPlace);
    // The operands are the same as for sum, so a tolerance of 0 holds only if the right operand is
    // read before the destination overwrites it.
    ExpectSamePose(inPlace, sum, 0.0f, "in place");
}

TEST(HumanPoseAlgebra, WeightScalesTowardsTheIdentity)
{
    const HumanPose source = SamplePose(0.6f);
    HumanPose zero;
    WeightHumanPose(zero, source, 0.0f);
    ExpectSamePose(zero, NeutralPose(), 1e-6f, "weight 0");
    HumanPose one;
    WeightHumanPose(one, source, 1.0f);
    ExpectSamePose(one, source, 1e-6f, "weight 1");
    EXPECT_EQ(one.m_GoalArray[2].m_X.s.z, 1.0f);
}

TEST(HumanPoseAlgebra, MirrorExchangesSidesAndTwiceRestores)
{
    const HumanPose source = SamplePose(0.5f);
    HumanPose mirrored = source;
    MirrorHumanPose(mirrored);
    EXPECT_EQ(mirrored.m_DoFArray[0], source.m_DoFArray[0]) << "Spine Front-Back keeps its sign";
    EXPECT_EQ(mirrored.m_DoFArray[1], -source.m_DoFArray[1]) << "Spine Left-Right flips";
    EXPECT_EQ(mirrored.m_DoFArray[16], source.m_DoFArray[16]) << "Jaw Close keeps its sign";
    EXPECT_EQ(mirrored.m_DoFArray[12], source.m_DoFArray[12]) << "the eyes are not exchanged";
    // A left muscle takes the value of its right counterpart without a sign change. In these two
    // checks the legs lie 8 apart (18 and 26) and the arms 9 apart (42 and 51).
    EXPECT_EQ(mirrored.m_DoFArray[18], source.m_DoFArray[26]);
    EXPECT_EQ(mirrored.m_DoFArray[51], source.m_DoFArray[42]);
    EXPECT_EQ(mirrored.m_LeftHandPose.m_DoFArray[3], source.m_RightHandPose.m_DoFArray[3]);
    // Goals 0 and 1 change places and x is negated: goal 1 has x = -0.6, so goal 0 ends at 0.6.
    EXPECT_EQ(mirrored.m_GoalArray[0].m_X.t.x, -source.m_GoalArray[1].m_X.t.x);
    EXPECT_EQ(mirrored.m_GoalArray[0].m_WeightT, source.m_GoalArray[0].m_WeightT) << "weights stay in their slots";
    EXPECT_EQ(mirrored.m_RootX.t.x, -source.m_RootX.t.x);
    EXPECT_EQ(mirrored.m_RootX.q.y, -source.m_RootX.q.y);
    // Exchanging sides and flipping signs both undo themselves, so a second pass must restore the
    // source.
    MirrorHumanPose(mirrored);
    ExpectSamePose(mirrored, source, 1e-6f, "mirrored twice");
}

TEST(HumanPoseAlgebra, BlendCompletesMissingWeightWithTheIdentity)
{
    HumanPose one = NeutralPose();
    const float4 R = AxisAngle(0, 1, 0, 1.2f);
    one.m_RootX = xform{float4{2, 4, -6, 0}, R, float4{1, 1, 1, 1}};
    one.m_DoFArray[5] = 0.8f;
    const HumanPose* poses[] = {&one};
    const float half[] = {0.5f};
    HumanPose blended;
    BlendHumanPoses(blended, poses, half, 1);
    // The weights add up to 0.5, so the identity quaternion fills the other 0.5, which is the
    // extra 0.5 on w. After normalizing, the turn of 1.2 radians about y becomes 0.6. The
    // translation and the muscle are halved, 0.8 to 0.4.
    ExpectSameRotation(blended.m_RootX.q,
                       hmath::Normalize(float4{0.5f * R.x, 0.5f * R.y, 0.5f * R.z, 0.5f * R.w + 0.5f}), 1e-6f);
    ExpectNear3(blended.m_RootX.t, float4{1, 2, -3, 0}, 1e-6f);
    EXPECT_FLOAT_EQ(blended.m_DoFArray[5], 0.4f);

    // q and -q are one rotation: they blend to it, not to a zero quaternion.
    HumanPose negated = one;
    // Added as they stand, 0.5 R and 0.5 (-R) cancel to zero, which cannot be normalized. The
    // blend has to bring both to the same sign first.
    negated.m_RootX.q = float4{-R.x, -R.y, -R.z, -R.w};
    const HumanPose* pair[] = {&one, &negated};
    const float halves[] = {0.5f, 0.5f};
    BlendHumanPoses(blended, pair, halves, 2);
    ExpectSameRotation(blended.m_RootX.q, R, 1e-6f);

    // The destination may be among the poses.
    HumanPose self = one;
    const HumanPose* selfPoses[] = {&self, &one};
    // If the destination were cleared before the poses are read, half of the sum would be lost and
    // muscle 5 would come out as 0.4 instead of 0.8.
    BlendHumanPoses(self, selfPoses, halves, 2);
    ExpectSamePose(self, one, 1e-6f, "destination among the poses");
}

TEST(HumanPoseAlgebra, OverrideAndAdditiveFollowTheMask)
{
    HumanPose destination = NeutralPose();
    // Muscles 10 and 11 start equal and the mask names just the first, so any difference
    // afterwards comes from the mask.
    destination.m_DoFArray[10] = 1.0f;
    destination.m_DoFArray[11] = 1.0f;
    HumanPose source = SamplePose(0.5f);
    source.m_DoFArray[10] = 0.2f;
    const HumanPoseMask mask = MaskOf({kMaskFirstMuscleBit + 10, kMaskRootBit});

    HumanPose over = destination;
    OverrideHumanPose(over, source, mask, 0.25f);
    // 0.75 * 1.0 + 0.25 * 0.2 = 0.8. Unlike the masked copy, the override keeps what lies outside
    // the mask.
    EXPECT_FLOAT_EQ(over.m_DoFArray[10], 0.75f * 1.0f + 0.25f * 0.2f);
    EXPECT_EQ(over.m_DoFArray[11], 1.0f) << "masked out";
    const xform lerped = LerpXform(destination.m_RootX, source.m_RootX, float4{0.25f, 0.25f, 0.25f, 0.25f});
    ExpectSameRotation(over.m_RootX.q, lerped.q, 1e-6f);
    EXPECT_EQ(over.m_GoalArray[0].m_X.t.x, 0.0f) << "goal bit clear";

    HumanPose copied = destination;
    // At weight 1 the result must equal the source exactly, yet the look-at and goal weights still
    // belong to the destination.
    OverrideHumanPose(copied, source, kFullHumanMask, 1.0f);
    ExpectSamePose(copied, source, 0.0f, "override 1, full mask");
    EXPECT_EQ(copied.m_LookAtWeight.x, 0.0f);
    EXPECT_EQ(copied.m_GoalArray[1].m_WeightR, 0.0f);

    HumanPose untouched = destination;
    OverrideHumanPose(untouched, source, kFullHumanMask, 0.0f);
    // A negative weight must leave the pose alone and not subtract the source.
    AdditiveHumanPose(untouched, source, kFullHumanMask, -1.0f);
    ExpectSamePose(untouched, destination, 0.0f, "weights <= 0");

    HumanPose added = destination;
    AdditiveHumanPose(added, source, mask, 0.5f);
    EXPECT_FLOAT_EQ(added.m_DoFArray[10], 1.0f + 0.1f);
    EXPECT_EQ(added.m_DoFArray[11], 1.0f);
    EXPECT_EQ(added.m_LookAtWeight.y, 0.0f);
    EXPECT_EQ(added.m_GoalArray[3].m_WeightT, 0.0f);
    // The source is weighted first and then composed on the right of the destination.
    const xform composed = Compose(destination.m_RootX, WeightXform(source.m_RootX, float4{0.5f, 0.5f, 0.5f, 0.5f}));
    ExpectNear3(added.m_RootX.t, composed.t, 1e-6f);
}
}
