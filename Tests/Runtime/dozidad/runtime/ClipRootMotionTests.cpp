// Root motion of generic clips: the delta between two evaluations within a cycle and across the
// loop boundary in both directions, reverse playback, the import settings (height level, kept
// original orientation and position, baked rotation and height) and the shared rotation rules.
// Clips are built by the data builder and read back through the stored form.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/runtime/ClipRootMotion.h"
#include "Tests/Runtime/dozidad/runtime/MuscleClipTestSupport.h"

namespace clip_root_motion_tests
{
using namespace dozidad;
using namespace dozidad::animation;
using dozidad_test::LineCurve;
using dozidad_test::LoadMuscleClip;

// MotionT.x = 2t over a clip of 1 s, then the extra curves and settings given.
std::string WalkingClip(const std::string& settings = "", const std::string& extraCurves = "",
                        const std::string& extraNames = "")
{
    // The arguments are pasted straight into the JSON, so each one that is not empty must begin
    // with its own comma. Extra curves are numbered from 1, because curve 0 is MotionT.x.
    return R"({"clip": {"streamed": [)" + LineCurve(0.0f, 2.0f) + extraCurves + R"(]},
               "curves": {"MotionT.x": 0)" + extraNames + "}" + settings + "}";
}

MotionOutput Evaluate(const dozidad_test::LoadedMuscleClip& clip, float previous, float time, bool reverse = false)
{
    // The cycle offset is left at its default, so the times passed in are plain cycle positions
    // for a clip of 1 s.
    ClipMotionInput input;
    input.m_PreviousTime = previous;
    input.m_Time = time;
    input.m_Reverse = reverse;
    // Each evaluation starts from a fresh output, so nothing carries over from an earlier call.
    MotionOutput output;
    ComputeClipRootMotion(*clip.constant, input, output, *clip.memory);
    return output;
}

float4 YawRotation(float degrees)
{
    // A quaternion holds the half angle: degrees * pi / 360 is half the angle in radians. For 30
    // degrees that gives y = sin(15°) = 0.2588 and w = 0.9659.
    const float half = degrees * 3.14159265f / 360.0f;
    return float4{0.0f, std::sin(half), 0.0f, std::cos(half)};
}

void ExpectRotation(const float4& actual, const float4& expected, float tolerance = 1e-5f)
{
    // q and -q are one rotation.
    const float sign = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                                   actual.w * expected.w < 0.0f
                           ? -1.0f
                           : 1.0f;
    // A negative dot product means the two quaternions lie on opposite sides, so the actual one is
    // negated before the components are compared.
    EXPECT_NEAR(sign * actual.x, expected.x, tolerance);
    EXPECT_NEAR(sign * actual.y, expected.y, tolerance);
    EXPECT_NEAR(sign * actual.z, expected.z, tolerance);
    EXPECT_NEAR(sign * actual.w, expected.w, tolerance);
}

// A looping clip whose two cycle positions lie more than half a cycle apart is taken to have
// wrapped. From 0.9 to 0.1 the distance is 0.8, so the delta is 0.2 up to the stop plus 0.2 on
// from the start, 0.4 in all; plain subtraction would give -1.6. Reverse mirrors both positions
// first, so 0.9 and 1.1 become 0.1 and 0.9, and the wrap runs backward.
TEST(ClipRootMotion, DeltaWithinTheCycleAndAcrossTheLoop)
{
    // The two clips differ in the loop flag alone, so any difference in the deltas comes from the
    // wrap or the clamp.
    auto looping = LoadMuscleClip(WalkingClip(R"(, "loopTime": true)"));
    auto once = LoadMuscleClip(WalkingClip());
    ASSERT_TRUE(looping && once);
    const struct
    {
        bool loop, reverse;
        float previous, time, dx;
        const char* what;
    } cases[] = {
        {true, false, 0.2f, 0.4f, 0.4f, "within the cycle"},
        {true, false, 0.9f, 0.1f, 0.4f, "wrapped forward: to the stop, then on from the start"},
        {true, false, 0.1f, 0.9f, -0.4f, "wrapped backward: to the start, then on from the stop"},
        {true, false, 0.25f, 0.75f, 1.0f, "half a cycle apart is still the same cycle"},
        {true, false, 0.25f, 1.25f, 0.0f, "a whole cycle later: equal cycle positions"},
        {true, true, 0.1f, 0.2f, -0.2f, "reverse runs the motion backwards"},
        {true, true, 0.9f, 1.1f, -0.4f, "reverse across the loop wraps backward"},
        {false, false, 0.2f, 0.6f, 0.8f, "not looping"},
        {false, false, 0.5f, 0.5f, 0.0f, "not looping, equal times"},
        {false, false, 0.9f, 1.3f, 0.2f, "not looping, clamped at the stop"},
    };
    for (const auto& c : cases)
    {
        const MotionOutput output = Evaluate(c.loop ? *looping : *once, c.previous, c.time, c.reverse);
        EXPECT_NEAR(output.m_DX.t.x, c.dx, 1e-5f) << c.what;
        EXPECT_EQ(output.m_DX.t.y, 0.0f) << c.what;
        ExpectRotation(output.m_DX.q, float4{0.0f, 0.0f, 0.0f, 1.0f});
        EXPECT_EQ(output.m_DX.s.x, 1.0f) << c.what;
    }

    // Across the wrap the motion transform is still the pose at the current time, 2 * 0.1 = 0.2,
    // not a position carried on past the stop. The start and stop stay those of the whole clip.
    const MotionOutput output = Evaluate(*looping, 0.9f, 0.1f);
    EXPECT_NEAR(output.m_MotionX.t.x, 0.2f, 1e-5f);
    EXPECT_NEAR(output.m_MotionStartX.t.x, 0.0f, 1e-6f);
    EXPECT_NEAR(output.m_MotionStopX.t.x, 2.0f, 1e-5f);
}

TEST(ClipRootMotion, AClipWithoutMotionCurvesKeepsItsStartAndStop)
{
    // RootT.x is not a motion curve, so this clip takes the path for clips without root motion.
    auto clip = LoadMuscleClip(R"({"clip": {"constants": [1]}, "curves": {"RootT.x": 0}})");
    ASSERT_TRUE(clip);
    MotionOutput output;
    // Every field is set to something other than the identity first. The delta and the motion
    // transform are then overwritten with the identity, while the start and stop keep what the
    // caller had put there.
    output.m_DX.t.x = 5.0f;
    output.m_MotionX.t.x = 5.0f;
    output.m_MotionStartX.t.x = 3.0f;
    output.m_MotionStopX.t.x = 4.0f;
    ClipMotionInput input;
    input.m_PreviousTime = 0.1f;
    input.m_Time = 0.5f;
    ComputeClipRootMotion(*clip->constant, input, output, *clip->memory);
    EXPECT_EQ(output.m_DX.t.x, 0.0f);
    EXPECT_EQ(output.m_MotionX.t.x, 0.0f);
    EXPECT_EQ(output.m_MotionStartX.t.x, 3.0f);
    EXPECT_EQ(output.m_MotionStopX.t.x, 4.0f);
}

// Both settings shift the start, stop and current transforms by the same amount, so the shift
// cancels in the delta. That stays 2 * (0.5 - 0.2) = 0.6 along x for either clip.
TEST(ClipRootMotion, LevelAndKeptPositionMoveTheMotionButNotTheDelta)
{
    // MotionT = (1 + 2t, 0.5, 5).
    const std::string curves = "," + LineCurve(0.5f, 0.5f) + "," + LineCurve(5.0f, 5.0f);
    const std::string names = R"(, "MotionT.y": 1, "MotionT.z": 2)";
    // The level of 0.1 is added to the height of 0.5, so all three transforms sit at 0.6.
    auto raised = LoadMuscleClip(
        R"({"clip": {"streamed": [)" + LineCurve(1.0f, 3.0f) + curves + R"(]}, "curves": {"MotionT.x": 0)" + names +
        R"(}, "level": 0.1, "keepOriginalPositionY": false})");
    // Keeping the position subtracts the start, (1, 0.5, 5), from each transform. The start
    // becomes the origin, the stop is 3 - 1 = 2 along x, and the pose at 0.5 s is 2 - 1 = 1.
    auto kept = LoadMuscleClip(R"({"clip": {"streamed": [)" + LineCurve(1.0f, 3.0f) + curves +
                               R"(]}, "curves": {"MotionT.x": 0)" + names +
                               R"(}, "keepOriginalPositionY": true, "keepOriginalPositionXZ": true})");
    ASSERT_TRUE(raised && kept);

    const MotionOutput up = Evaluate(*raised, 0.2f, 0.5f);
    EXPECT_NEAR(up.m_MotionX.t.y, 0.6f, 1e-5f);
    EXPECT_NEAR(up.m_MotionStartX.t.y, 0.6f, 1e-5f);
    EXPECT_NEAR(up.m_MotionStopX.t.y, 0.6f, 1e-5f);
    EXPECT_NEAR(up.m_DX.t.y, 0.0f, 1e-6f);
    EXPECT_NEAR(up.m_DX.t.x, 0.6f, 1e-5f);

    const MotionOutput rebased = Evaluate(*kept, 0.2f, 0.5f);
    EXPECT_NEAR(rebased.m_MotionStartX.t.x, 0.0f, 1e-6f);
    EXPECT_NEAR(rebased.m_MotionStartX.t.y, 0.0f, 1e-6f);
    EXPECT_NEAR(rebased.m_MotionStartX.t.z, 0.0f, 1e-6f);
    EXPECT_NEAR(rebased.m_MotionStopX.t.x, 2.0f, 1e-5f);
    EXPECT_NEAR(rebased.m_MotionX.t.x, 1.0f, 1e-5f);
    EXPECT_NEAR(rebased.m_DX.t.x, 0.6f, 1e-5f);
}

TEST(ClipRootMotion, OrientationOffsetAndTheKeptOriginalOrientation)
{
    // The offset is a turn about y, built from its half angle: 10 degrees gives sin(5°) = 0.0872
    // and cos(5°) = 0.9962.
    const float4 offset = OrientationOffsetRotation(10.0f);
    EXPECT_NEAR(offset.y, 0.0871557f, 1e-6f);
    EXPECT_NEAR(offset.w, 0.996195f, 1e-6f);
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(OrientationOffsetRotation(0.0f).w, 1.0f);
    EXPECT_NEAR(OrientationOffsetRotation(-10.0f).y, -0.0871557f, 1e-6f);
    // Half angles are held just inside a quarter turn.
    EXPECT_TRUE(std::isfinite(OrientationOffsetRotation(180.0f).y));
    EXPECT_NEAR(OrientationOffsetRotation(180.0f).w, 0.0f, 1e-5f);

    // The motion starts turned 30 degrees about y: the kept orientation starts it at the offset.
    const float4 yaw = YawRotation(30.0f);
    // The line is curve 0, so these two constants become curves 1 and 2. std::to_string writes six
    // decimals, which keeps the rounding inside the 1e-5 tolerance of ExpectRotation.
    const std::string rotation = R"(, "constants": [)" + std::to_string(yaw.y) + ", " + std::to_string(yaw.w) + "]";
    auto clip = LoadMuscleClip(R"({"clip": {"streamed": [)" + LineCurve(0.0f, 2.0f) + "]" + rotation +
                               R"(}, "curves": {"MotionT.x": 0, "MotionQ.y": 1, "MotionQ.w": 2},
                                  "orientationOffsetY": 10, "keepOriginalOrientation": true})");
    ASSERT_TRUE(clip);
    const MotionOutput output = Evaluate(*clip, 0.2f, 0.5f);
    // The 30 degrees at the start are replaced by the offset of 10 degrees, not added to it. The
    // rotation is constant over the clip, so the current pose has the same turn and the delta has
    // none.
    ExpectRotation(output.m_MotionStartX.q, float4{0.0f, 0.0871557f, 0.0f, 0.996195f});
    ExpectRotation(output.m_MotionX.q, float4{0.0f, 0.0871557f, 0.0f, 0.996195f});
    ExpectRotation(output.m_DX.q, float4{0.0f, 0.0f, 0.0f, 1.0f});
    // Translations are not turned by the offset.
    EXPECT_NEAR(output.m_MotionX.t.x, 1.0f, 1e-5f);
}

TEST(ClipRootMotion, OnlyTheTurnAboutTheVerticalReachesTheDelta)
{
    // A tilt about x growing over the clip.
    const std::string tilt = "," + LineCurve(0.0f, 0.3f) + "," + LineCurve(1.0f, 1.0f);
    auto tilted = LoadMuscleClip(WalkingClip("", tilt, R"(, "MotionQ.x": 1, "MotionQ.w": 2)"));
    ASSERT_TRUE(tilted);
    // At 0.2 and 0.6 s the rotation has x = 0.06 and 0.18 with y = 0 throughout, so there is no
    // turn about y and the projection leaves the identity both times.
    const MotionOutput output = Evaluate(*tilted, 0.2f, 0.6f);
    ExpectRotation(output.m_DX.q, float4{0.0f, 0.0f, 0.0f, 1.0f}, 1e-6f);
    ExpectRotation(output.m_MotionX.q, float4{0.0f, 0.0f, 0.0f, 1.0f}, 1e-6f);

    // A turn about y, tilted as well: the projection keeps the turn.
    const float4 yaw = YawRotation(40.0f);
    // The tilt is 0.4 rad, and the quaternion takes its half, 0.2.
    const float s = std::sin(0.2f), c = std::cos(0.2f);
    // yaw * tilt (about x by 0.4 rad)
    const float4 tiltQ{s, 0.0f, 0.0f, c};
    // This is the quaternion product written out for one factor with only y and w and another with
    // only x and w. Its y and w are those of yaw, both scaled by cos(0.2), so dropping x and z and
    // normalizing gives back exactly yaw.
    const float4 both{yaw.w * tiltQ.x, yaw.y * tiltQ.w, -yaw.y * tiltQ.x, yaw.w * tiltQ.w};
    ExpectRotation(ProjectRotationOnY(both), yaw);
    ExpectRotation(ProjectRotationOnY(tiltQ), float4{0.0f, 0.0f, 0.0f, 1.0f});
    // Upside down there is no turn to keep: the identity, never NaN.
    ExpectRotation(ProjectRotationOnY(float4{1.0f, 0.0f, 0.0f, 0.0f}), float4{0.0f, 0.0f, 0.0f, 1.0f});
}

TEST(ClipRootMotion, BakedRotationAndHeight)
{
    // The motion turns from 90 to 120 degrees about y and rises by t.
    const float4 from = YawRotation(90.0f), to = YawRotation(120.0f);
    // The order of these curves must match the numbers in the names below: 1 and 2 are the
    // rotation's y and w, 3 is the height.
    const std::string curves = "," + LineCurve(from.y, to.y) + "," + LineCurve(from.w, to.w) + "," +
                               LineCurve(0.0f, 1.0f);
    const std::string names = R"(, "MotionQ.y": 1, "MotionQ.w": 2, "MotionT.y": 3)";
    auto baked = LoadMuscleClip(WalkingClip(R"(, "loopBlendOrientation": true, "loopBlendPositionY": true)",
                                            curves, names));
    // The same curves without the baking flags serve as the control, showing that the turn is
    // really there to be removed.
    auto free = LoadMuscleClip(WalkingClip("", curves, names));
    ASSERT_TRUE(baked && free);

    const MotionOutput output = Evaluate(*baked, 0.2f, 0.4f);
    // Baked rotation holds the motion at its starting turn, so even the stop reads 90 degrees and
    // not 120.
    ExpectRotation(output.m_MotionX.q, from);
    ExpectRotation(output.m_MotionStopX.q, from);
    ExpectRotation(output.m_MotionStartX.q, from);
    // A tolerance of 0 asks for the exact identity. The delta must carry no rounding, as it could
    // otherwise build up into a turn over many frames.
    ExpectRotation(output.m_DX.q, float4{0.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    EXPECT_EQ(output.m_DX.t.y, 0.0f);
    // The step of 0.4 along x, seen from the start's orientation (turned a quarter about y).
    EXPECT_NEAR(output.m_DX.t.x, 0.0f, 1e-5f);
    // A turn of +90 degrees about y takes z onto x, so a step along x in the clip's space is a
    // step along z as seen from the start.
    EXPECT_NEAR(output.m_DX.t.z, 0.4f, 1e-5f);

    const MotionOutput turning = Evaluate(*free, 0.2f, 0.4f);
    // The unbaked motion turns further about +y between the two times. Both signs are checked
    // because y alone could be positive for a rotation of more than half a turn.
    EXPECT_GT(turning.m_DX.q.y, 0.0f);
    EXPECT_GT(turning.m_DX.q.w, 0.0f);
}

// A rotation and its negation are the same turn, so the delta is kept in the form with w above 0.
// A half turn has w = 0, where the sign decides nothing, so w is raised to 1e-6.
TEST(ClipRootMotion, CanonicalDeltaRotation)
{
    const float4 quarter = YawRotation(90.0f);
    const struct
    {
        float4 q, expected;
        const char* what;
    } cases[] = {
        {quarter, quarter, "already canonical"},
        {float4{-quarter.x, -quarter.y, -quarter.z, -quarter.w}, quarter, "the negated rotation is the same turn"},
        {float4{0.0f, 0.0f, 0.0f, 1.0f}, float4{0.0f, 0.0f, 0.0f, 1.0f}, "identity"},
        {float4{0.0f, 1.0f, 0.0f, 0.0f}, float4{0.0f, 1.0f, 0.0f, 1e-6f}, "a half turn stops just short"},
    };
    for (const auto& c : cases)
    {
        const float4 result = CanonicalDeltaRotation(c.q);
        // The strict check is needed next to the comparison of w: within a tolerance of 1e-6, a w
        // of exactly 0 would pass for the half turn.
        EXPECT_GT(result.w, 0.0f) << c.what;
        EXPECT_NEAR(result.x, c.expected.x, 1e-6f) << c.what;
        EXPECT_NEAR(result.y, c.expected.y, 1e-6f) << c.what;
        EXPECT_NEAR(result.z, c.expected.z, 1e-6f) << c.what;
        EXPECT_NEAR(result.w, c.expected.w, 1e-6f) << c.what;
    }
}
}
