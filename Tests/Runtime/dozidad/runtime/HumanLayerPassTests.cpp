// The layer pass on the generated humanoid, 0.1 s at a time through both passes: clips give human
// poses (mirrored as clip and leaf ask together, the loop pose spread over the cycle), additive
// layers add what moved since the clip's start, override layers blend by weight under their body
// masks, and the feet's speeds steer the feet pivot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Tests/Runtime/dozidad/runtime/HumanoidTestSupport.h"
#include "Tests/Runtime/dozidad/runtime/LayerPassTestSupport.h"

namespace human_layer_pass_tests
{
using namespace dozidad;
using dozidad_test::ClipSpec;
using dozidad_test::LayerFixture;

// Runs whole controllers with one or two layers on a humanoid avatar and checks the poses that
// come out. The helpers write the controller and its clips as JSON, a fixture loads them and steps
// them, and each test then reads the output's blended pose, its base pose or the pivot memory.
// Clips are straight lines over one second and a step is 0.1 s, so the expected values follow from
// the number of steps. Most checks watch the forearm muscles, which differ between the sides and
// so also show mirroring.
constexpr int kLeftForearmStretch = 39;
constexpr int kRightForearmStretch = 48;

// A one-second clip of straight-line curves under their clip-muscle curve names, with settings.
ClipSpec HumanClip(const std::vector<std::pair<std::string, std::pair<float, float>>>& curves,
                   const std::string& settings = "")
{
    std::string streamed, names;
    for (size_t i = 0; i < curves.size(); ++i)
    {
        streamed += (i == 0 ? "" : ",") + dozidad_test::LineCurve(curves[i].second.first, curves[i].second.second);
        names += (i == 0 ? "\"" : ",\"") + curves[i].first + "\": " + std::to_string(i);
    }
    ClipSpec spec;
    // The settings follow the curve map directly, so they need their own leading comma; the same
    // goes for the state settings below.
    spec.json = R"({"clip": {"streamed": [)" + streamed + R"(]}, "curves": {)" + names + "}" + settings + "}";
    return spec;
}

std::string OneState(const std::string& stateSettings = "")
{
    return R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "Play", "states": [
        {"name": "Play", "loop": true, "motion": {"clip": "play"})" +
           stateSettings + "}]}]}";
}

// Base layer playing "base", a second layer playing "top" with the given blending, weight and mask.
std::string TwoLayers(const char* blending, float weight, const char* bodyMask, bool mirrorTop = false)
{
    // The mask goes in as raw JSON, an array of two 32-bit words, while the blending name is put
    // in quotes here.
    return std::string(R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0},
      {"name": "Top", "stateMachine": 1, "blending": ")") +
           blending + R"(", "weight": )" + std::to_string(weight) + R"(, "bodyMask": )" + bodyMask + R"(}],
      "stateMachines": [
        {"name": "Base", "defaultState": "A", "states": [{"name": "A", "loop": true, "motion": {"clip": "base"}}]},
        {"name": "Top", "defaultState": "B", "states": [{"name": "B", "loop": true, "mirror": )" +
           (mirrorTop ? "true" : "false") + R"(, "motion": {"clip": "top"}}]}]})";
}

// The rig belongs to the test object and outlives the layer fixtures, which are locals of the test
// bodies and use its avatar.
struct HumanLayerTest : ::testing::Test
{
    humanoid_test::Humanoid body;
    // Runs ahead of the test body, so the curve names are set up before any clip is built.
    void SetUp() override { animation::InitializeClipMuscleCurves(); }
    const AvatarConstant* Avatar() { return body.owner.GetConstant(); }
    static void Steps(LayerFixture& f, int count)
    {
        for (int i = 0; i < count; ++i)
            f.Step();
    }
};

TEST_F(HumanLayerTest, ClipAndLeafMirrorsCancel)
{
    // One mirror, from the clip or from the state, moves the left forearm's 0.5 to the right; two
    // put it back. Equal flags therefore mean left, unequal ones right.
    const struct
    {
        bool clipMirror;
        bool stateMirror;
        float left;
        float right;
    } cases[] = {
        {false, false, 0.5f, 0.0f},
        {true, false, 0.0f, 0.5f},
        {false, true, 0.0f, 0.5f},
        {true, true, 0.5f, 0.0f},
    };
    for (const auto& c : cases)
    {
        const std::string mirror = c.clipMirror ? R"(, "mirror": true)" : "";
        LayerFixture f(OneState(c.stateMirror ? R"(, "mirror": true)" : ""), {{"x"}},
                       {{"play", HumanClip({{"Left Forearm Stretch", {0.5f, 0.5f}}}, mirror)}}, nullptr, -1, Avatar());
        ASSERT_TRUE(f.Loaded());
        // The curve is flat, so the result does not depend on the time reached.
        Steps(f, 2);
        const human::HumanPose& pose = *f.m_Output->m_HumanPose;
        EXPECT_NEAR(pose.m_DoFArray[kLeftForearmStretch], c.left, 1e-6f) << c.clipMirror << c.stateMirror;
        EXPECT_NEAR(pose.m_DoFArray[kRightForearmStretch], c.right, 1e-6f) << c.clipMirror << c.stateMirror;
        EXPECT_EQ(pose.m_DoFArray[kLeftForearmStretch], f.m_Output->m_BaseHumanPose->m_DoFArray[kLeftForearmStretch])
            << "one layer: the base pose is the blended one";
    }
}

TEST_F(HumanLayerTest, TheLoopPoseAddsItsShareOfTheDeltaPose)
{
    LayerFixture f(OneState(), {{"x"}},
                   {{"play", HumanClip({{"Left Forearm Stretch", {0.1f, 0.1f}}}, R"(, "loopTime": true, "loopBlend": true)")}},
                   nullptr, -1, Avatar());
    ASSERT_TRUE(f.Loaded());
    ASSERT_EQ(f.m_Clips.size(), 1u);
    // Patched after loading and before the first step. The curve stays at 0.1, so the rest of the
    // result is the loop pose's share.
    f.m_Clips[0]->constant->m_DeltaPose.m_DoFArray[kLeftForearmStretch] = 0.4f;
    Steps(f, 5);
    const float time = f.ControllerWorkspace().m_StateMachineOutput[0]->m_Current.m_Time;
    // Five steps of 0.1 s reach half the cycle. Asserted first, so that wrong timing is not
    // mistaken for a wrong loop pose.
    ASSERT_NEAR(time, 0.5f, 1e-5f);
    // Half of the 0.4 delta is added: 0.1 + 0.2 = 0.3.
    EXPECT_NEAR(f.m_Output->m_HumanPose->m_DoFArray[kLeftForearmStretch], 0.1f + 0.5f * 0.4f, 1e-5f);
}

TEST_F(HumanLayerTest, UpperLayersBlendOrAddByWeightUnderTheirMasks)
{
    const char* const full = "[4294967295, 134217727]";
    // One less than the full word clears bit 0, the body transform, and leaves the muscles on.
    const char* const noRoot = "[4294967294, 134217727]";
    // 256 less than the full second word clears its bit 8, which is bit 32 + 8 = 40 overall.
    // Muscle n sits at bit n + 1 because the body transform takes bit 0.
    const char* const noLeftArm = "[4294967295, 134217471]"; // muscle 39 (bit 40) off
    const struct
    {
        const char* blending;
        float weight;
        const char* mask;
        float top0, top1; // the top clip's muscle from..to over the second
        // The two expectations can differ: the blended pose takes each layer in, while the base
        // pose follows an override layer only when the mask has the body transform. With a base of
        // 1 and a top of 0.2 at weight 0.25, the blend is 0.75 + 0.05 = 0.8.
        float blended;
        float base;
        const char* why;
    } cases[] = {
        {"override", 0.25f, full, 0.2f, 0.2f, 0.75f + 0.25f * 0.2f, 0.75f + 0.25f * 0.2f,
         "override by 0.25, the base pose too with the body transform in the mask"},
        {"override", 0.25f, noRoot, 0.2f, 0.2f, 0.75f + 0.25f * 0.2f, 1.0f, "without the body transform the base stays"},
        {"override", 0.25f, noLeftArm, 0.2f, 0.2f, 1.0f, 1.0f, "a muscle outside the mask is left alone"},
        {"additive", 1.0f, noRoot, 0.0f, 0.4f, 1.0f + 0.4f * 0.5f, 1.0f, "additive adds what moved since the start"},
        {"additive", 0.5f, noRoot, 0.3f, 0.3f, 1.0f, 1.0f, "a clip standing at its start adds nothing"},
    };
    for (const auto& c : cases)
    {
        LayerFixture f(TwoLayers(c.blending, c.weight, c.mask), {{"x"}},
                       {{"base", HumanClip({{"Left Forearm Stretch", {1.0f, 1.0f}}})},
                        {"top", HumanClip({{"Left Forearm Stretch", {c.top0, c.top1}}})}},
                       nullptr, -1, Avatar());
        ASSERT_TRUE(f.Loaded());
        // Half a second in, a top curve from 0 to 0.4 has moved by 0.2, so the additive case gives
        // 1.2.
        Steps(f, 5);
        EXPECT_NEAR(f.m_Output->m_HumanPose->m_DoFArray[kLeftForearmStretch], c.blended, 1e-5f) << c.why;
        EXPECT_NEAR(f.m_Output->m_BaseHumanPose->m_DoFArray[kLeftForearmStretch], c.base, 1e-5f) << c.why;
    }
}

TEST_F(HumanLayerTest, TheFasterFootDrawsTheFeetPivot)
{
    // The clip lasts one second, so the x value where the left foot ends is also its speed in
    // metres per second.
    const struct
    {
        float leftTo;
        float pivotWeight;
        const char* why;
    } cases[] = {
        {0.0f, 0.5f, "still feet: the midpoint"},
        // 1 m/s against a still right foot: (2 + 0.5) x 0.5 / 1.5.
        {1.0f, 2.5f * 0.5f / 1.5f, "a moving left foot pulls the pivot towards it"},
    };
    for (const auto& c : cases)
    {
        LayerFixture f(OneState(), {{"x"}},
                       {{"play", HumanClip({{"RootT.y", {1.0f, 1.0f}},
                                            {"LeftFootT.x", {0.0f, c.leftTo}},
                                            {"RightFootT.x", {0.3f, 0.3f}}})}},
                       nullptr, -1, Avatar());
        ASSERT_TRUE(f.Loaded());
        // Speed needs movement between frames, so the clip has to run for a few steps before it is
        // read.
        Steps(f, 3);
        EXPECT_NEAR(f.m_Workspace->m_LeftFootSpeedT, c.leftTo, 1e-3f) << c.why;
        EXPECT_NEAR(f.m_Workspace->m_RightFootSpeedT, 0.0f, 1e-4f) << c.why;
        // For 1 m/s the weight is 2.5 x 0.5 / 1.5, about 0.833; for still feet it is 0.5.
        EXPECT_NEAR(f.m_Memory->m_PivotWeight, c.pivotWeight, 1e-3f) << c.why;
        const human::HumanPose& pose = *f.m_Output->m_HumanPose;
        const float4& l = pose.m_GoalArray[0].m_X.t;
        const float4& r = pose.m_GoalArray[1].m_X.t;
        // The weight runs from goal 0 at 0 to goal 1 at 1, so 0.833 puts the pivot five sixths of
        // the way from the first to the second.
        EXPECT_NEAR(f.m_Memory->m_Pivot.x, l.x + (r.x - l.x) * f.m_Memory->m_PivotWeight, 1e-5f) << c.why;
    }
}

TEST_F(HumanLayerTest, AMirroredAdditiveClipIsMeasuredFromItsMirroredStart)
{
    // The top clip stands still at 0.3, so it has nothing to add, mirrored or not.
    LayerFixture f(TwoLayers("additive", 1.0f, "[4294967294, 134217727]", true), {{"x"}},
                   {{"base", HumanClip({{"Left Forearm Stretch", {0.1f, 0.1f}}})},
                    {"top", HumanClip({{"Left Forearm Stretch", {0.3f, 0.3f}}})}},
                   nullptr, -1, Avatar());
    ASSERT_TRUE(f.Loaded());
    Steps(f, 3);
    // Pose and start must be mirrored alike. An unmirrored start would take 0.3 from a left
    // forearm that is now 0, giving 0.1 - 0.3 = -0.2, and would leave 0.3 on the right.
    EXPECT_NEAR(f.m_Output->m_HumanPose->m_DoFArray[kLeftForearmStretch], 0.1f, 1e-6f);
    EXPECT_NEAR(f.m_Output->m_HumanPose->m_DoFArray[kRightForearmStretch], 0.0f, 1e-6f);
}
}

namespace human_layer_pass_tests
{
TEST_F(HumanLayerTest, ABaseLayerWithoutClipsResetsBothPoses)
{
    // The state names a clip but the clip list is empty, so the base layer has nothing to play.
    LayerFixture f(OneState(), {{"x"}}, {}, nullptr, -1, Avatar());
    ASSERT_TRUE(f.Loaded());
    // Both poses are filled with other values first, so that the zeros checked below must come
    // from the step and not from a new output.
    f.m_Output->m_HumanPose->m_DoFArray[kLeftForearmStretch] = 0.7f;
    f.m_Output->m_BaseHumanPose->m_RootX.t = float4{1, 2, 3, 0};
    f.Step();
    EXPECT_EQ(f.m_Output->m_HumanPose->m_DoFArray[kLeftForearmStretch], 0.0f);
    EXPECT_EQ(f.m_Output->m_BaseHumanPose->m_RootX.t.y, 0.0f);
}
}
