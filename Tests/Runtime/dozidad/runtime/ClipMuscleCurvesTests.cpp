// The clip-muscle curves: their names and hash index, the clip-time rule, the motion transform
// read from a clip built by the data builder, and the human pose and previous frame read from a
// muscle clip's curves.
#include <gtest/gtest.h>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/HumanPoseReset.h"
#include "Tests/Runtime/dozidad/runtime/MuscleClipTestSupport.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace clip_muscle_curves_tests
{
using namespace dozidad;
using namespace dozidad::animation;

// The cases pin the edges of the index layout. Each transform takes seven curves, T.x to Q.w, so
// the motion fills 0 to 6, LeftFootT.x is 14 and RightHandT.x is 14 + 3 * 7 = 35. Muscles start at
// 42, and the two hands' fingers fill 94 to 133, twenty each. Inserting a name shifts every later
// index.
TEST(ClipMuscleCurves, NamesAndTheirHashIndex)
{
    InitializeClipMuscleCurves();
    const struct
    {
        int index;
        const char* name;
    } cases[] = {
        {0, "MotionT.x"},         {6, "MotionQ.w"},
        {7, "RootT.x"},           {14, "LeftFootT.x"},
        {35, "RightHandT.x"},     {41, "RightHandQ.w"},
        {42, "Spine Front-Back"}, {93, "Right Hand In-Out"},
        {94, "LeftHand.Thumb.1 Stretched"}, {95, "LeftHand.Thumb.Spread"},
        {113, "LeftHand.Little.3 Stretched"}, {133, "RightHand.Little.3 Stretched"},
    };
    for (const auto& c : cases)
    {
        // Both directions are checked for each row, so a name that is stored correctly but hashed
        // to another slot still fails.
        EXPECT_STREQ(GetClipMuscleCurveName(c.index), c.name);
        EXPECT_EQ(FindClipMuscleCurve(StringToHash(c.name)), c.index) << c.name;
    }
    // A missing name must give -1, because 0 is a real curve, MotionT.x.
    EXPECT_EQ(FindClipMuscleCurve(StringToHash("NoSuchCurve")), -1);
}

TEST(ClipMuscleCurves, ClipTimeRule)
{
    // The clip runs from 1 to 3 s, so seconds are 1 + 2 * normalized. With an offset, 0.5 + 0.75 =
    // 1.25 wraps to 0.25, which is 1.5 s. A looping time of 1 wraps to 0, while a clip that does
    // not loop clamps 1.3 to 1. Reverse turns 0.25 into 0.75. A negative looping time keeps its
    // sign, so -0.25 gives 0.5 s.
    const struct
    {
        bool loop, reverse;
        float time, cycleOffset, normalized;
    } cases[] = {
        {true, false, 1.0f, 0.0f, 0.0f},   {false, false, 1.3f, 0.0f, 1.0f}, {true, false, -0.25f, 0.0f, -0.25f},
        {false, true, 0.25f, 0.0f, 0.75f}, {true, false, 0.5f, 0.75f, 0.25f},
    };
    for (const auto& c : cases)
    {
        // No case expects -9, so a call that leaves the out parameter unwritten fails the check.
        float normalized = -9.0f;
        const float seconds = ComputeClipTime(c.loop, c.reverse, normalized, c.time, 1.0f, 3.0f, c.cycleOffset);
        EXPECT_NEAR(normalized, c.normalized, 1e-6f) << c.time;
        EXPECT_NEAR(seconds, 1.0f + 2.0f * c.normalized, 1e-6f) << c.time;
    }
}

TEST(ClipMuscleCurves, MotionTransformsFallBackToTheIdentity)
{
    memory::ChainedAllocator allocator(4096);
    std::string error;
    // Curve 0 holds the 2 that MotionT.x reads later, and curves 1 to 4 are the zeros for the
    // rotation.
    Clip* curves = animator_data::BuildClip(R"({"constants": [2, 0, 0, 0, 0]})", allocator, error);
    ASSERT_NE(curves, nullptr) << error;
    ClipMuscleConstant* constant = NewClipMuscleConstant(allocator);
    constant->m_Clip.Set(curves);
    // A slot of -1 means the clip has no such curve. A slot of 0 would name curve 0 and read its
    // 2.
    for (uint32_t i = 0; i < kClipIndexCount; ++i)
        constant->m_IndexArray[i] = -1;
    ClipMemory* memory = CreateClipMemory(*curves, GetClipCurveCount(*curves), allocator);
    EXPECT_FALSE(HasMotionCurves(*constant));
    xform x = GetMotionX(*constant, *memory, 0.5f);
    EXPECT_EQ(x.t.x, 0.0f);
    EXPECT_EQ(x.q.w, 1.0f);

    // MotionT.x from curve 0; a rotation whose four curves are all 0 reads as the identity.
    constant->m_IndexArray[0] = 0;
    // Slots 3 to 6 are MotionQ.x to MotionQ.w, and c - 2 maps them to curves 1 to 4.
    for (int c = 3; c < 7; ++c)
        constant->m_IndexArray[c] = c - 2;
    EXPECT_TRUE(HasMotionCurves(*constant));
    x = GetMotionX(*constant, *memory, 0.5f);
    EXPECT_EQ(x.t.x, 2.0f);
    EXPECT_EQ(x.q.x, 0.0f);
    EXPECT_EQ(x.q.w, 1.0f);
    EXPECT_EQ(x.s.y, 1.0f);
}

// Curves 0-5: RootT.x = 1 + t, RootQ.y = 0 (all-zero rotation), LeftFootT.y = t,
// RightHandQ.z = 1 and w = 1, "Left Foot Up-Down" (muscle 23) = 0.5, LeftHand.Index.Spread = -1.
std::string PoseClip()
{
    // Curve numbers count the streamed curves first and the constants after them. The two lines
    // are curves 0 and 1, so the five constants are curves 2 to 6, and "Left Foot Up-Down": 5
    // reads the fourth constant, 0.5.
    return R"({"clip": {"streamed": [)" + dozidad_test::LineCurve(1.0f, 2.0f) + "," +
           dozidad_test::LineCurve(0.0f, 1.0f) + R"(], "constants": [0, 1, 1, 0.5, -1]},
      "curves": {"RootT.x": 0, "RootQ.y": 2, "LeftFootT.y": 1, "RightHandQ.z": 3, "RightHandQ.w": 4,
                 "Left Foot Up-Down": 5, "LeftHand.Index.Spread": 6},
      "startTime": 0.2, "stopTime": 1, "loopTime": true})";
}

TEST(ClipMuscleCurves, HumanPoseFromSampledAndStartValues)
{
    auto clip = dozidad_test::LoadMuscleClip(PoseClip());
    ASSERT_TRUE(clip);
    const ClipMuscleConstant& constant = *clip->constant;
    ASSERT_EQ(GetClipCurveCount(constant), 7u);
    // The array has to hold one float for each curve of the clip, which is why the count is
    // asserted first.
    float values[7];
    SampleClip(*constant.m_Clip, 0.5f, *clip->memory, values);

    human::HumanPose pose;
    human::ResetHumanPose(pose);
    // These four fields have no curve in the clip. They get distinct values here so that the
    // checks after the call can tell a kept field from a reset one.
    pose.m_GoalArray[0].m_WeightT = 1.0f;
    pose.m_GoalArray[2].m_X.s = float4{2.0f, 2.0f, 2.0f, 1.0f};
    pose.m_LookAtWeight.x = 0.5f;
    pose.m_RightHandPose.m_Grab = 0.25f;
    HumanPoseFromValues(constant, values, 7, pose);
    EXPECT_NEAR(pose.m_RootX.t.x, 1.5f, 1e-5f);
    EXPECT_EQ(pose.m_RootX.q.w, 1.0f) << "an all-zero rotation reads as the identity";
    EXPECT_NEAR(pose.m_GoalArray[0].m_X.t.y, 0.5f, 1e-5f);
    // The curves give z = 1 and w = 1, a quaternion of length sqrt(2), so normalizing makes each
    // component sqrt(0.5).
    EXPECT_NEAR(pose.m_GoalArray[3].m_X.q.z, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(pose.m_GoalArray[3].m_X.q.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(pose.m_GoalArray[1].m_X.q.w, 1.0f);
    EXPECT_EQ(pose.m_DoFArray[23], 0.5f);
    // The neighbouring muscle has no curve, so an index shifted by one would show up here.
    EXPECT_EQ(pose.m_DoFArray[22], 0.0f);
    // LeftHand.Index.Spread is slot 5 of the hand: the thumb takes slots 0 to 3, and Spread comes
    // second within a finger.
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[5], -1.0f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[5], 0.0f);
    // What the curves do not describe stays.
    EXPECT_EQ(pose.m_GoalArray[0].m_WeightT, 1.0f);
    EXPECT_EQ(pose.m_GoalArray[2].m_X.s.x, 2.0f);
    EXPECT_EQ(pose.m_LookAtWeight.x, 0.5f);
    EXPECT_EQ(pose.m_RightHandPose.m_Grab, 0.25f);

    // A buffer shorter than the clip's indices reads the curves past it as missing.
    HumanPoseFromValues(constant, values, 5, pose);
    EXPECT_EQ(pose.m_DoFArray[23], 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[5], 0.0f);
    EXPECT_NEAR(pose.m_RootX.t.x, 1.5f, 1e-5f);

    // The start values: the clip at its start time.
    HumanPoseFromStartValues(constant, constant.m_ValueArrayDelta.Get(), constant.m_ValueArrayDeltaCount, pose);
    EXPECT_NEAR(pose.m_RootX.t.x, 1.2f, 1e-5f);
    EXPECT_NEAR(pose.m_GoalArray[0].m_X.t.y, 0.2f, 1e-5f);
    EXPECT_EQ(pose.m_DoFArray[23], 0.5f);
}

TEST(ClipMuscleCurves, PreviousFrameReadsTheRootAndFeetAtThePreviousTime)
{
    auto clip = dozidad_test::LoadMuscleClip(PoseClip());
    ASSERT_TRUE(clip);
    ClipMotionInput input;
    input.m_PreviousTime = 0.75f;
    // The current time differs from the previous one on purpose: read by mistake, it would give
    // cycle position 0.6 and a root x of 1.68.
    input.m_Time = 0.1f;
    input.m_CycleOffset = 0.5f;
    MotionOutput motion;
    // The delta is not a result of this call, so the value set here must survive it.
    motion.m_DX.t.x = 9.0f;
    ComputePreviousFrameX(*clip->constant, input, motion, *clip->memory);
    // Cycle position 0.25 of the 0.2-1 s range: 0.4 s.
    EXPECT_NEAR(motion.m_PrevRootX.t.x, 1.4f, 1e-5f);
    EXPECT_NEAR(motion.m_PrevLeftFootX.t.y, 0.4f, 1e-5f);
    EXPECT_EQ(motion.m_PrevRightFootX.t.y, 0.0f);
    EXPECT_EQ(motion.m_DX.t.x, 9.0f);

    // Reverse mirrors the cycle position after the offset is applied: 1 - 0.25 = 0.75, which is
    // 0.2 + 0.75 * 0.8 = 0.8 s and a root x of 1.8.
    input.m_Reverse = true;
    ComputePreviousFrameX(*clip->constant, input, motion, *clip->memory);
    EXPECT_NEAR(motion.m_PrevRootX.t.x, 1.8f, 1e-5f);
}
}
