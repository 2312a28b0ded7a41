// Humanoid clips: the pose in motion space and the root motion, from motion curves or from the
// body through the clip's motion processing, height from the feet, the match target at and
// before the clip's end, the loop pose and mirrored playback. Clips are built by the data
// builder and read back through their stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/dozidad/runtime/HumanClipMotion.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"
#include "Tests/Runtime/dozidad/runtime/MuscleClipTestSupport.h"
#include "Tools/AnimatorDataBuilder/HumanoidClip.h"

namespace human_clip_motion_tests
{
using namespace dozidad;
using namespace dozidad::animation;
using dozidad_test::LineCurve;
using dozidad_test::LoadMuscleClip;
using humanoid_test::ExpectNear3;
using humanoid_test::ExpectSameRotation;

namespace
{
// Exercises the evaluation of a humanoid clip by building one-second clips from straight-line
// curves, so expected numbers can be worked out by hand. JSON text goes to the loader, a helper
// runs one frame for a previous and a current time, and the checks read the resulting motion and
// pose. The frame helper keeps a fixed order: the previous frame's transform, then the clip time,
// then the sampled curves, then the evaluation that uses all three. Some tests patch the loaded
// constant between frames; a patch shows up in the next frame because nothing is kept from one
// frame to the next except the clip itself.
struct Evaluation
{
    MotionOutput motion;
    human::HumanPose pose = humanoid_test::NeutralPose();
};

// Clip of one second: streamed curves (each a line from..to) under their curve names.
std::string HumanClip(const std::vector<std::pair<std::string, std::pair<float, float>>>& curves,
                      const std::string& settings = "")
{
    // Position in the list ties the two strings together: the i-th line goes into the streamed
    // array and its name maps to index i. The settings text is pasted straight after the closing
    // brace of the curve map, so a non-empty one must begin with a comma.
    std::string streamed, names;
    for (size_t i = 0; i < curves.size(); ++i)
    {
        streamed += (i == 0 ? "" : ",") + LineCurve(curves[i].second.first, curves[i].second.second);
        names += (i == 0 ? "\"" : ",\"") + curves[i].first + "\": " + std::to_string(i);
    }
    return R"({"clip": {"streamed": [)" + streamed + R"(]}, "curves": {)" + names + "}" + settings + "}";
}

Evaluation Evaluate(const dozidad_test::LoadedMuscleClip& clip, ClipMotionInput input)
{
    Evaluation result;
    // Runs first because it puts the previous frame's transforms into the same motion output that
    // the evaluation below then reads and completes.
    ComputePreviousFrameX(*clip.constant, input, result.motion, *clip.memory);
    float normalized = 0.0f;
    const ClipMuscleConstant& c = *clip.constant;
    // The cycle offsets of the clip and of the input add up before the time is worked out, so
    // sampling and evaluation see one combined offset.
    const float time = ComputeClipTime(c.m_LoopTime, input.m_Reverse, normalized, input.m_Time, c.m_StartTime,
                                       c.m_StopTime, c.m_CycleOffset + input.m_CycleOffset);
    const uint32_t count = GetClipCurveCount(c);
    // Sampling writes one float per curve of the clip, so the buffer must have the full curve
    // count and not just the named human curves.
    std::vector<float> values(count);
    SampleClip(*c.m_Clip, time, *clip.memory, values.data());
    EvaluateHumanClipMotion(c, input, values.data(), count, result.motion, result.pose, *clip.memory);
    return result;
}

// The clips last one second, so these seconds are also fractions of the cycle: 0.25 to 0.5 is a
// quarter of the clip and moves a 0..2 line by 0.5.
ClipMotionInput At(float previous, float time)
{
    ClipMotionInput input;
    input.m_PreviousTime = previous;
    input.m_Time = time;
    return input;
}
}

TEST(HumanClipMotion, MotionCurvesGiveTheMotionWhateverTheSettings)
{
    // Comes before the clip is built, since the curve names in the JSON are clip-muscle names that
    // this call sets up.
    InitializeClipMuscleCurves();
    // Body and motion run along the same x line, so they differ just by the body's height of 1.
    // The settings would shift or turn a motion made from the body, and must have no effect here.
    auto clip = LoadMuscleClip(HumanClip({{"MotionT.x", {0, 2}}, {"RootT.x", {0, 2}}, {"RootT.y", {1, 1}}},
                                         R"(, "level": 0.1, "orientationOffsetY": 30, "keepOriginalOrientation": true,
                                            "keepOriginalPositionXZ": true, "loopBlendOrientation": true)"));
    ASSERT_NE(clip, nullptr);
    const Evaluation e = Evaluate(*clip, At(0.25f, 0.5f));
    const xform sampled = GetMotionX(*clip->constant, *clip->memory, 0.5f);
    // No tolerance: the evaluated motion has to be the very transform that the motion curves give
    // at 0.5 s, with no offset mixed in.
    ExpectNear3(e.motion.m_MotionX.t, sampled.t, 0.0f, "motion");
    ExpectSameRotation(e.motion.m_MotionX.q, sampled.q, 0.0f);
    EXPECT_NEAR(e.motion.m_DX.t.x, 0.5f, 1e-5f);
    // The body relative to the motion.
    ExpectNear3(e.pose.m_RootX.t, float4{0, 1, 0, 0}, 1e-5f, "body");
    // The previous root stays the clip-space one.
    EXPECT_NEAR(e.motion.m_PrevRootX.t.x, 0.5f, 1e-5f);
}

TEST(HumanClipMotion, WithoutMotionCurvesTheBodyMakesTheMotion)
{
    InitializeClipMuscleCurves();
    // A constant rotation about a slanted axis, so the body both leans and turns. The motion may
    // keep the turn about y, while the lean has to stay in the body.
    const float4 tilted = humanoid_test::AxisAngle(0.3f, 1, 0.2f, 0.7f);
    auto clip = LoadMuscleClip(HumanClip({{"RootT.x", {0, 2}},
                                          {"RootT.y", {1, 1}},
                                          {"RootQ.x", {tilted.x, tilted.x}},
                                          {"RootQ.y", {tilted.y, tilted.y}},
                                          {"RootQ.z", {tilted.z, tilted.z}},
                                          {"RootQ.w", {tilted.w, tilted.w}},
                                          {"Left Forearm Stretch", {0.5f, 0.5f}}},
                                         R"(, "level": 0.1, "keepOriginalPositionY": false)"));
    ASSERT_NE(clip, nullptr);
    const Evaluation e = Evaluate(*clip, At(0.25f, 0.5f));
    ExpectNear3(e.pose.m_RootX.t, float4{0, -0.1f, 0, 0}, 1e-5f, "body below the motion by the level");
    // With x and z both zero the quaternion is a pure turn about the y axis.
    EXPECT_NEAR(e.motion.m_MotionX.q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(e.motion.m_MotionX.q.z, 0.0f, 1e-6f);
    // Half a unit along the ground, seen from the motion's own turned frame.
    EXPECT_NEAR(std::hypot(e.motion.m_DX.t.x, e.motion.m_DX.t.z), 0.5f, 1e-5f);
    // Index 39 is the left forearm stretch; a muscle curve reaches the pose unchanged by the
    // motion processing.
    EXPECT_FLOAT_EQ(e.pose.m_DoFArray[39], 0.5f);
}

TEST(HumanClipMotion, HeightFromTheLowerFoot)
{
    InitializeClipMuscleCurves();
    auto clip = LoadMuscleClip(
        HumanClip({{"RootT.y", {1, 1}}, {"LeftFootT.y", {-0.9f, -0.9f}}, {"RightFootT.y", {-0.8f, -0.8f}}},
                  R"(, "level": 0.1, "keepOriginalPositionY": false, "heightFromFeet": true)"));
    ASSERT_NE(clip, nullptr);
    const Evaluation e = Evaluate(*clip, At(0.25f, 0.5f));
    // Foot curves are relative to the body: 1 - 0.9 = 0.1 for the left foot and 1 - 0.8 = 0.2 for
    // the right. The lower one counts, so the motion is at 0.1 + 0.1 = 0.2.
    EXPECT_NEAR(e.motion.m_MotionX.t.y, 0.1f + 0.1f, 1e-5f) << "the left foot's clip-space height plus the level";
    // Goals are relative to the motion as well: 0.1 - 0.2 = -0.1.
    EXPECT_NEAR(e.pose.m_GoalArray[human::kLeftFootGoal].m_X.t.y, -0.1f, 1e-5f);
}

TEST(HumanClipMotion, TargetTimeOneReadsTheStop)
{
    InitializeClipMuscleCurves();
    auto clip = LoadMuscleClip(HumanClip({{"MotionT.x", {0, 2}}, {"RootT.x", {0, 2}}}));
    ASSERT_NE(clip, nullptr);
    // The stop body is the start's less the delta pose's root.
    clip->constant->m_DeltaPose.m_RootX.t = float4{-5, 0, 0, 0};
    ClipMotionInput input = At(0.25f, 0.5f);
    input.m_TargetIndex = 1;
    input.m_TargetTime = 1.0f;
    // Targets are given relative to the motion at the current time, which is 1 at 0.5 s, hence 5 -
    // 1.
    EXPECT_NEAR(Evaluate(*clip, input).motion.m_TargetX.t.x, 5.0f - 1.0f, 1e-5f);
    // Just short of the end the target comes from the curves again: 2 x 0.999 = 1.998, and the
    // patched delta plays no part.
    input.m_TargetTime = 0.999f;
    EXPECT_NEAR(Evaluate(*clip, input).motion.m_TargetX.t.x, 1.998f - 1.0f, 1e-4f);
    // Root target: the motion's stop transform, against the sampled one.
    input.m_TargetIndex = 0;
    // Again a value the curve never reaches, so a result of 6 can come from the stored stop
    // transform alone.
    clip->constant->m_MotionStopX.t.x = 7.0f;
    input.m_TargetTime = 1.0f;
    EXPECT_NEAR(Evaluate(*clip, input).motion.m_TargetX.t.x, 7.0f - 1.0f, 1e-5f);
    input.m_TargetTime = 0.999f;
    EXPECT_NEAR(Evaluate(*clip, input).motion.m_TargetX.t.x, 1.998f - 1.0f, 1e-4f);
}

TEST(HumanClipMotion, LoopPoseSpreadsTheDeltaOverTheCycle)
{
    InitializeClipMuscleCurves();
    auto clip = LoadMuscleClip(HumanClip({{"MotionT.x", {0, 2}}, {"Left Forearm Stretch", {0.1f, 0.1f}}},
                                         R"(, "loopTime": true, "loopBlend": true)"));
    ASSERT_NE(clip, nullptr);
    // The curve is flat at 0.1, so whatever is above 0.1 in the next two checks is the share of
    // this delta: 0 x 0.4 at the start and 0.5 x 0.4 = 0.2 halfway.
    clip->constant->m_DeltaPose.m_DoFArray[39] = 0.4f;
    EXPECT_NEAR(Evaluate(*clip, At(0.0f, 0.0f)).pose.m_DoFArray[39], 0.1f, 1e-6f) << "nothing at the start";
    EXPECT_NEAR(Evaluate(*clip, At(0.25f, 0.5f)).pose.m_DoFArray[39], 0.1f + 0.2f, 1e-6f) << "half at the middle";

    // A clip from the humanoid builder, whose muscle goes from 0.1 to 0.5: near its end the loop
    // pose brings it back to where the next cycle starts.
    memory::ChainedAllocator allocator(4096);
    std::string error;
    ClipMuscleConstant* built =
        animator_data::BuildHumanoidClip(HumanClip({{"MotionT.x", {0, 2}}, {"Left Forearm Stretch", {0.1f, 0.5f}}},
                                                   R"(, "loopTime": true, "loopBlend": true)"),
                                         allocator, error);
    ASSERT_NE(built, nullptr) << error;
    dozidad_test::LoadedMuscleClip seamless;
    seamless.constant = built;
    // The clip is put together by hand here, so its sampling memory is too. It comes from the same
    // allocator as the constant, which has to outlive both.
    seamless.memory = CreateClipMemory(*built->m_Clip, GetClipCurveCount(*built), allocator);
    // The delta is start less stop, 0.1 - 0.5 = -0.4. At 0.999 the curve gives 0.4996 and the
    // share is -0.3996, which leaves 0.1.
    EXPECT_NEAR(Evaluate(seamless, At(0.5f, 0.999f)).pose.m_DoFArray[39], 0.1f, 1e-3f);
    // Halfway the curve is at 0.3 and half the delta is -0.2, so the pose is already back at 0.1.
    EXPECT_NEAR(Evaluate(seamless, At(0.25f, 0.5f)).pose.m_DoFArray[39], 0.3f - 0.2f, 1e-5f);
}

TEST(HumanClipMotion, MirroringTwiceIsNoMirroring)
{
    InitializeClipMuscleCurves();
    const auto curves =
        std::vector<std::pair<std::string, std::pair<float, float>>>{{"MotionT.x", {0, 2}},
                                                                     {"MotionT.z", {0, 1}},
                                                                     {"RootT.x", {0.3f, 0.3f}},
                                                                     {"Left Forearm Stretch", {0.5f, 0.5f}}};
    auto plain = LoadMuscleClip(HumanClip(curves));
    // Same curves with the mirror flag stored in the clip; the input's flag is set further down,
    // and the two together must cancel.
    auto mirroredClip = LoadMuscleClip(HumanClip(curves, R"(, "mirror": true)"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mirroredClip, nullptr);
    ClipMotionInput input = At(0.25f, 0.5f);
    const Evaluation straight = Evaluate(*plain, input);
    input.m_Mirror = true;
    const Evaluation twice = Evaluate(*mirroredClip, input);
    // Zero tolerance here and below: two mirrors must cancel to the same bits, not just come
    // close.
    ExpectNear3(twice.motion.m_DX.t, straight.motion.m_DX.t, 0.0f, "delta");
    ExpectNear3(twice.pose.m_RootX.t, straight.pose.m_RootX.t, 0.0f, "body");
    EXPECT_EQ(twice.pose.m_DoFArray[39], straight.pose.m_DoFArray[39]);

    // The input still asks for mirroring while this clip does not, so exactly one mirror is
    // applied.
    const Evaluation once = Evaluate(*plain, input);
    EXPECT_NEAR(once.motion.m_DX.t.x, -straight.motion.m_DX.t.x, 1e-6f);
    EXPECT_NEAR(once.motion.m_DX.t.z, straight.motion.m_DX.t.z, 1e-6f);
    // The body is at 0.3 - 1 = -0.7 from the motion, so its mirror image is at 0.7.
    EXPECT_NEAR(once.pose.m_RootX.t.x, -straight.pose.m_RootX.t.x, 1e-6f);
    EXPECT_EQ(once.pose.m_DoFArray[48], straight.pose.m_DoFArray[39]) << "the right forearm takes the left's";
    ExpectNear3(once.motion.m_MotionX.t, straight.motion.m_MotionX.t, 0.0f, "the motion is not mirrored");
}

TEST(HumanClipMotion, AMirroredFootTargetReadsTheOtherFoot)
{
    InitializeClipMuscleCurves();
    auto clip = LoadMuscleClip(HumanClip({{"LeftFootT.x", {0.2f, 0.2f}}, {"RightFootT.x", {0.7f, 0.7f}}}));
    ASSERT_NE(clip, nullptr);
    ClipMotionInput input = At(0.25f, 0.5f);
    // Target 2 is the left foot, as the unmirrored value 0.2 shows.
    input.m_TargetIndex = 2;
    input.m_TargetTime = 0.5f;
    EXPECT_NEAR(Evaluate(*clip, input).motion.m_TargetX.t.x, 0.2f, 1e-5f);
    input.m_Mirror = true;
    // Mirroring swaps the feet and negates x, so 0.7 from the right foot becomes -0.7. Negating
    // without the swap would give -0.2.
    EXPECT_NEAR(Evaluate(*clip, input).motion.m_TargetX.t.x, -0.7f, 1e-5f) << "the right foot, mirrored";
}
}
