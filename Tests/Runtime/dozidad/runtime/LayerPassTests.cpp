// The layer pass over both passes of an evaluation, 0.1 s at a time, with clips "walk" (x = t)
// and "run" (x = 2t) of 1 s: blend trees sampled into one value, transitions and interrupted
// transitions blended, layers composited in override and additive modes, defaults for what no
// layer wrote, integer reference tables, loop correction, curve-driven parameters, event records
// and no allocation per evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/dozidad/memory/Allocator.h"
#include "Tests/Runtime/dozidad/runtime/LayerPassTestSupport.h"

namespace layer_pass_tests
{
using namespace dozidad;
using dozidad_test::AnimatedValue;
using dozidad_test::ClipSpec;
using dozidad_test::LayerFixture;

// A muscle clip of straight-line curves from (0, from) to (1, to), with extra settings.
std::string Lines(std::initializer_list<std::pair<float, float>> lines, const std::string& settings = "")
{
    std::string curves;
    for (const auto& [from, to] : lines)
        curves += (curves.empty() ? "" : ", ") + dozidad_test::LineCurve(from, to);
    return R"({"clip": {"streamed": [)" + curves + "]}" + (settings.empty() ? "" : ", " + settings) + "}";
}

ClipSpec Drives(const std::string& json, const char* value)
{
    ClipSpec spec;
    spec.json = json;
    spec.bindings = {{value, 0}};
    return spec;
}

const std::string kWalk = Lines({{0.0f, 1.0f}});
const std::string kRun = Lines({{0.0f, 2.0f}});
const std::string kSprint = Lines({{0.0f, 3.0f}});

void Steps(LayerFixture& f, int count)
{
    for (int i = 0; i < count; ++i)
        f.Step();
}

const char* const kSpeedTree = R"({
  "parameters": [{"name": "Speed", "type": "float", "default": 0.5}],
  "layers": [{"name": "Base", "stateMachine": 0}],
  "stateMachines": [{"name": "Base", "defaultState": "Move", "states": [
    {"name": "Move", "loop": true, "motion": {"blend1d": {"parameter": "Speed", "children": [
      {"threshold": 0, "motion": {"clip": "walk"}}, {"threshold": 1, "motion": {"clip": "run"}},
      {"threshold": 2, "motion": {"clip": "sprint"}}]}}}]}]})";

TEST(LayerPass, BlendTreeLeavesBlendIntoOneValue)
{
    const struct
    {
        float speed;
        float x;
        const char* why;
    } cases[] = {
        {0.5f, 0.75f, "half walk, half run"},
        {-1.0f, 0.5f, "below the first threshold: walk alone"},
        // Walk weighs 0 here; the leaves after it must still find their own clips.
        {1.5f, 1.25f, "half run, half sprint"},
    };
    for (const auto& c : cases)
    {
        LayerFixture f(kSpeedTree, {{"x"}},
                       {{"walk", Drives(kWalk, "x")}, {"run", Drives(kRun, "x")}, {"sprint", Drives(kSprint, "x")}});
        ASSERT_TRUE(f.Loaded());
        f.SetFloatParameter("Speed", c.speed);
        Steps(f, 5);
        EXPECT_NEAR(f.Float("x"), c.x, 1e-5f) << c.why;
    }

    // The event records name the sampled clips with their weights and the interval sampled.
    LayerFixture f(kSpeedTree, {{"x"}},
                   {{"walk", Drives(kWalk, "x")}, {"run", Drives(kRun, "x")}, {"sprint", Drives(kSprint, "x")}});
    ASSERT_TRUE(f.Loaded());
    f.SetFloatParameter("Speed", 1.5f);
    Steps(f, 5);
    const ControllerWorkspace& workspace = f.ControllerWorkspace();
    ASSERT_EQ(workspace.m_EventRecordCount, 2u);
    EXPECT_EQ(workspace.m_EventRecords[0].m_ClipID, f.ClipEntry("run"));
    EXPECT_EQ(workspace.m_EventRecords[1].m_ClipID, f.ClipEntry("sprint"));
    for (uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_FLOAT_EQ(workspace.m_EventRecords[i].m_Weight, 0.5f);
        EXPECT_NEAR(workspace.m_EventRecords[i].m_PreviousTime, 0.4f, 1e-5f);
        EXPECT_NEAR(workspace.m_EventRecords[i].m_Time, 0.5f, 1e-5f);
        EXPECT_EQ(workspace.m_EventRecords[i].m_LayerIndex, 0);
    }
}

TEST(LayerPass, NegativeLeafDurationPlaysTheClipBackwards)
{
    LayerFixture f(R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "Back", "states": [
        {"name": "Back", "motion": {"clip": "walk", "duration": -1}}]}]})",
                   {{"x"}}, {{"walk", Drives(kWalk, "x")}});
    ASSERT_TRUE(f.Loaded());
    Steps(f, 3);
    EXPECT_NEAR(f.Float("x"), 0.7f, 1e-5f);
    ASSERT_EQ(f.ControllerWorkspace().m_EventRecordCount, 1u);
    EXPECT_TRUE(f.ControllerWorkspace().m_EventRecords[0].m_Reverse);
    EXPECT_NEAR(f.ControllerWorkspace().m_EventRecords[0].m_Time, 0.7f, 1e-5f);
    EXPECT_NEAR(f.ControllerWorkspace().m_EventRecords[0].m_PreviousTime, 0.8f, 1e-5f);
}

// Two layers over the animated floats "a" and "b" (defaults 0.25) and the int "i" (default 0,
// the clips' integer tables {10, 20, 30}). Layer 0 writes a = 0.5 and i = 10; layer 1 writes
// a = b = 0.75 (additive: their change from the clip's start, 0) and i = 20; at t = 0.5.
std::string TwoLayers(const char* blending, float weight)
{
    return std::string(R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0},
      {"name": "Top", "stateMachine": 1, "blending": ")") +
           blending + R"(", "weight": )" + std::to_string(weight) + R"(}],
      "stateMachines": [
        {"name": "Base", "defaultState": "Base", "states": [{"name": "Base", "motion": {"clip": "base"}}]},
        {"name": "Top", "defaultState": "Top", "states": [{"name": "Top", "motion": {"clip": "top"}}]}]})";
}

std::map<std::string, ClipSpec> TwoLayerClips()
{
    ClipSpec base;
    base.json = Lines({{0.0f, 1.0f}, {0.0f, 0.0f}});
    base.bindings = {{"a", 0}, {"i", 1}};
    base.intTable = {10, 20, 30};
    ClipSpec top;
    top.json = Lines({{0.0f, 1.5f}, {0.0f, 1.5f}, {1.0f, 1.0f}});
    top.bindings = {{"a", 0}, {"b", 1}, {"i", 2}};
    top.intTable = {10, 20, 30};
    return {{"base", base}, {"top", top}};
}

const std::vector<AnimatedValue> kTwoLayerValues = {
    {"a", kFloatType, 0.25f}, {"b", kFloatType, 0.25f}, {"i", kInt32Type, 0.0f}};

TEST(LayerPass, LayersCompositeByWeightAndMode)
{
    const struct
    {
        const char* blending;
        float weight;
        float a, b;
        int32_t i;
        const char* why;
    } cases[] = {
        {"override", 0.3f, 0.575f, 0.4f, 10, "written a from 0.5, unwritten b from its default"},
        {"override", 0.5f, 0.625f, 0.5f, 10, "ints keep the base at weight 0.5"},
        {"override", 0.51f, 0.6275f, 0.505f, 20, "ints switch above 0.5"},
        {"override", 1.0f, 0.75f, 0.75f, 20, "full weight replaces"},
        {"additive", 1.0f, 1.25f, 1.0f, 20, "the layer's change added"},
        {"additive", 0.0f, 0.5f, 0.25f, 10, "a layer of weight 0 leaves the output and defaults as they were"},
    };
    for (const auto& c : cases)
    {
        LayerFixture f(TwoLayers(c.blending, c.weight), kTwoLayerValues, TwoLayerClips());
        ASSERT_TRUE(f.Loaded());
        Steps(f, 5);
        EXPECT_NEAR(f.Float("a"), c.a, 1e-5f) << c.blending << " " << c.weight << ": " << c.why;
        EXPECT_NEAR(f.Float("b"), c.b, 1e-5f) << c.blending << " " << c.weight << ": " << c.why;
        EXPECT_EQ(f.Int("i"), c.i) << c.blending << " " << c.weight << ": " << c.why;
        // Both layers' clips are recorded, the weightless one too.
        EXPECT_EQ(f.ControllerWorkspace().m_EventRecordCount, 2u);
    }
}

// A layer weight that is no number (a damaged stored weight) would blend NaN into every value
// the layer binds: the layer counts as one of weight 0.
TEST(LayerPass, ALayerWeightThatIsNoNumberCountsAsZero)
{
    for (const char* blending : {"override", "additive"})
    {
        LayerFixture f(TwoLayers(blending, 0.5f), kTwoLayerValues, TwoLayerClips());
        ASSERT_TRUE(f.Loaded());
        f.m_ControllerMemory->m_LayerWeights[1] = std::nanf("");
        Steps(f, 5);
        EXPECT_NEAR(f.Float("a"), 0.5f, 1e-5f) << blending;
        EXPECT_NEAR(f.Float("b"), 0.25f, 1e-5f) << blending;
        EXPECT_EQ(f.Int("i"), 10) << blending;
    }
}

TEST(LayerPass, LayerWithoutStateMachineContributesNothing)
{
    std::string json = TwoLayers("override", 1.0f);
    json.replace(json.find(R"("stateMachine": 1)"), 17, R"("stateMachine": 4294967295)");
    LayerFixture f(json, kTwoLayerValues, TwoLayerClips());
    ASSERT_TRUE(f.Loaded());
    Steps(f, 5);
    EXPECT_NEAR(f.Float("a"), 0.5f, 1e-5f);
    EXPECT_EQ(f.Float("b"), 0.25f) << "unwritten: its default";
    EXPECT_EQ(f.ControllerWorkspace().m_EventRecordCount, 1u);
}

TEST(LayerPass, WeightsShortOfOneTakeTheDefaultOnlyWhenOverriding)
{
    // Speed 0.4 weighs "clip" 0.6 and "missing" 0.4; "missing" has no clip and is skipped.
    const char* const json = R"({"parameters": [{"name": "Speed", "type": "float", "default": 0.4}],
      "layers": [{"name": "Base", "stateMachine": 0, "blending": "MODE"}],
      "stateMachines": [{"name": "Base", "defaultState": "Move", "states": [
        {"name": "Move", "motion": {"blend1d": {"parameter": "Speed", "children": [
          {"threshold": 0, "motion": {"clip": "clip"}}, {"threshold": 1, "motion": {"clip": "missing"}}]}}}]}]})";
    for (const bool additive : {false, true})
    {
        std::string text = json;
        text.replace(text.find("MODE"), 4, additive ? "additive" : "override");
        LayerFixture f(text, {{"x", kFloatType, 0.25f}}, {{"clip", Drives(Lines({{0.0f, 1.5f}}), "x")}});
        ASSERT_TRUE(f.Loaded());
        Steps(f, 5);
        ASSERT_EQ(f.ControllerWorkspace().m_EventRecordCount, 1u) << "no record for the skipped leaf";
        // The clip's value where it was sampled (the missing clip's zero length shortens the state).
        const float clip = 1.5f * f.ControllerWorkspace().m_EventRecords[0].m_Time;
        EXPECT_NEAR(f.Float("x"), additive ? 0.25f + 0.6f * clip : 0.6f * clip + 0.4f * 0.25f, 1e-5f) << additive;
    }
}

TEST(LayerPass, ClipValueCorrections)
{
    const char* const json = R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "S", "states": [
        {"name": "S", "loop": true, "motion": {"clip": "clip"}}]}]})";
    const struct
    {
        std::string clip;
        float x;
        const char* why;
    } cases[] = {
        {Lines({{0.0f, 1.0f}}), 0.3f, "plain"},
        // Loop blend moves each value by (start - stop) x the cycle position: the end meets the start.
        {Lines({{0.0f, 1.0f}}, R"("loopTime": true, "loopBlend": true)"), 0.0f, "loop blend"},
        {Lines({{0.0f, 1.0f}}, R"("loopTime": true)"), 0.3f, "looping without loop blend"},
    };
    for (const auto& c : cases)
    {
        LayerFixture f(json, {{"x"}}, {{"clip", Drives(c.clip, "x")}});
        ASSERT_TRUE(f.Loaded());
        Steps(f, 3);
        EXPECT_NEAR(f.Float("x"), c.x, 1e-5f) << c.why;
    }
}

TEST(LayerPass, IntegerTableReadsStayInsideTheTable)
{
    const char* const json = R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "S", "states": [{"name": "S", "motion": {"clip": "clip"}}]}]})";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float curve;
        int32_t value;
    } cases[] = {{0.0f, 10}, {2.0f, 30}, {2.9f, 30}, {3.0f, 7}, {-1.0f, 7}, {1e20f, 7}, {nan, 7}, {inf, 7}};
    for (const auto& c : cases)
    {
        ClipSpec spec;
        spec.json = R"({"clip": {"constants": [0]}})";
        spec.bindings = {{"i", 0}};
        spec.intTable = {10, 20, 30};
        LayerFixture f(json, {{"i", kInt32Type, 7.0f}}, {{"clip", spec}});
        ASSERT_TRUE(f.Loaded());
        // The curve value as sampled (JSON has no NaN or infinity): the clip's constant itself.
        f.m_Set->m_ClipConstant[0].m_Clip->m_Clip->m_ConstantClip.data[0] = c.curve;
        f.Step();
        EXPECT_EQ(f.Int("i"), c.value) << c.curve;
    }
}

TEST(LayerPass, CurveDrivenParametersTakeTheirCurvesValuesInTheirOwnType)
{
    // Every Animator curve gives a float value; a trigger or int parameter takes it converted.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float go, level;
        bool goAfter;
        int32_t levelAfter;
        const char* why;
    } cases[] = {
        {0.0f, 2.0f, false, 2, "0 clears the trigger; a whole number"},
        {1.0f, 2.9999f, true, 3, "the curve sets the trigger; the int rounded to the nearest"},
        {0.0005f, -1.4f, false, -1, "within 0.001 of 0 is false"},
        {-1.0f, 1e20f, true, 3, "beyond it on either side is true; a float no int holds leaves the int"},
        {nan, nan, false, 3, "NaN is false and leaves the int"},
    };
    for (const auto& c : cases)
    {
        LayerFixture f(R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"},
            {"name": "Level", "type": "int", "default": 3}],
          "layers": [{"name": "Base", "stateMachine": 0}],
          "stateMachines": [{"name": "Base", "defaultState": "S", "states": [{"name": "S", "motion": {"clip": "clip"}}]}]})",
                       {{"Speed"}, {"Go"}, {"Level"}},
                       {{"clip", ClipSpec{R"({"clip": {"constants": [0.8, 0, 0]}})",
                                          {{"Speed", 0}, {"Go", 1}, {"Level", 2}}, {}}}});
        ASSERT_TRUE(f.Loaded());
        // The curve values as sampled (JSON has no NaN): the clip's constants themselves.
        auto& constants = f.m_Set->m_ClipConstant[0].m_Clip->m_Clip->m_ConstantClip.data;
        constants[1] = c.go;
        constants[2] = c.level;
        f.SetBoolParameter("Go", !c.goAfter);
        f.Step();
        EXPECT_FLOAT_EQ(f.FloatParameter("Speed"), 0.8f);
        EXPECT_EQ(f.BoolParameter("Go"), c.goAfter) << c.why;
        EXPECT_EQ(f.m_ControllerMemory->m_Values->m_IntValues[0], c.levelAfter) << c.why;
    }
}

// "walk" (x = 0) goes to "run" (x = 10) on "Go" over 1 s; from "walk" the earlier transition to
// "cut" (x = 100) on "Cut" interrupts it. A second layer puts x = 1000 over it at weight 0.5, so
// the output is never what layer 0 blended.
const char* const kInterruptible = R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Cut", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": 0}, {"name": "Top", "stateMachine": 1, "weight": 0.5}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk", "states": [
    {"name": "Walk", "loop": true, "motion": {"clip": "walk"}, "transitions": [
      {"to": "Cut", "duration": 1, "conditions": [{"mode": "if", "parameter": "Cut"}]},
      {"to": "Run", "duration": 1, "atomic": false, "conditions": [{"mode": "if", "parameter": "Go"}]}]},
    {"name": "Run", "loop": true, "motion": {"clip": "run"}},
    {"name": "Cut", "loop": true, "motion": {"clip": "cut"}}]},
    {"name": "Top", "defaultState": "Top", "states": [{"name": "Top", "motion": {"clip": "top"}}]}]})";

// Layer 0's value under the second layer.
float Base(float x)
{
    return 2.0f * (x - 500.0f);
}

TEST(LayerPass, TransitionsBlendTheirSidesAndInterruptionsResumeFromTheSnapshot)
{
    LayerFixture f(kInterruptible, {{"x"}},
                   {{"walk", Drives(Lines({{0.0f, 0.0f}}), "x")}, {"run", Drives(Lines({{10.0f, 10.0f}}), "x")},
                    {"cut", Drives(Lines({{100.0f, 100.0f}}), "x")}, {"top", Drives(Lines({{1000.0f, 1000.0f}}), "x")}});
    ASSERT_TRUE(f.Loaded());
    const ValueArray& snapshot = *f.m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray[0].m_DynamicValuesBlending;
    const statemachine::StateMachineOutput& output = *f.ControllerWorkspace().m_StateMachineOutput[0];
    f.Step();
    f.SetBoolParameter("Go", true);
    Steps(f, 4);
    ASSERT_TRUE(f.Machine(0).m_InTransition);
    ASSERT_GT(output.m_BlendFactor, 0.0f);
    EXPECT_NEAR(Base(f.Float("x")), 10.0f * output.m_BlendFactor, 1e-3f) << "the two sides blended by the transition";
    EXPECT_NEAR(snapshot.m_FloatValues[0], Base(f.Float("x")), 1e-3f) << "a running transition keeps its layer's values";
    EXPECT_EQ(f.ControllerWorkspace().m_EventRecordCount, 3u);

    const float before = snapshot.m_FloatValues[0];
    f.SetBoolParameter("Cut", true);
    f.Step();
    ASSERT_TRUE(f.Machine(0).m_InInterruptedTransition);
    const float blend = output.m_BlendFactor;
    EXPECT_NEAR(Base(f.Float("x")), (1.0f - blend) * before + blend * 100.0f, 1e-3f)
        << "the snapshot at 1 - blend, the new next state at blend";
    ASSERT_EQ(f.ControllerWorkspace().m_EventRecordCount, 2u) << "the snapshot is no clip";
    EXPECT_EQ(f.ControllerWorkspace().m_EventRecords[0].m_ClipID, f.ClipEntry("cut"));
}

// The engine allocators' live blocks: what every allocation of the engine counts in.
uint64_t HubBlockCount()
{
    AllocatorHub& hub = GetAllocatorHub();
    uint64_t blocks = 0;
    for (int i = 0; i < hub.GetAllocatorCount(); ++i)
        blocks += hub.GetRegisteredAllocator(i)->GetAllocationCount();
    return blocks;
}

TEST(LayerPass, EvaluationsAllocateNothing)
{
    // A tree, transitions back and forth, an additive second layer, integer tables: records on
    // the engine heap under the animation label.
    memory::DozidadAllocator heap;
    std::string json = TwoLayers("additive", 0.5f);
    json.replace(json.find(R"({"name": "Base", "motion": {"clip": "base"}})"), 44,
                 R"({"name": "Base", "loop": true, "motion": {"blend1d": {"parameter": "Speed", "children": [
                   {"threshold": 0, "motion": {"clip": "base"}}, {"threshold": 1, "motion": {"clip": "top"}}]}},
                   "transitions": [{"to": "Other", "duration": 0.3, "conditions": [{"mode": "if", "parameter": "Go"}]}]},
                   {"name": "Other", "motion": {"clip": "base"},
                   "transitions": [{"to": "Base", "duration": 0.3, "conditions": [{"mode": "if", "parameter": "Go"}]}]})");
    json.replace(json.find(R"("parameters": [])"), 16,
                 R"("parameters": [{"name": "Speed", "type": "float", "default": 0.4}, {"name": "Go", "type": "trigger"}])");
    LayerFixture f(json, kTwoLayerValues, TwoLayerClips(), &heap);
    ASSERT_TRUE(f.Loaded());
    f.Step();
    const uint64_t blocks = HubBlockCount();
    for (int i = 0; i < 1000; ++i)
    {
        if (i % 7 == 0)
            f.SetBoolParameter("Go", true);
        f.Step();
    }
    EXPECT_EQ(HubBlockCount(), blocks);
    EXPECT_EQ(f.ControllerWorkspace().m_EventRecordCount <= f.ControllerWorkspace().m_EventRecordCapacity, true);
}

// A root-motion avatar: layer 0's clip moves MotionT.x = 2t, layer 1's 6t (both 1 s, not looping).
TEST(LayerPass, RootMotionCompositesLayerByLayer)
{
    const struct
    {
        const char* blending;
        bool rootMotion;
        float dx;
        const char* why;
    } cases[] = {
        {"override", true, 0.2f + 0.5f * (0.6f - 0.2f), "interpolated towards the layer"},
        {"additive", true, 0.2f, "an additive layer's clips carry no root motion on a generic rig"},
        {"override", false, 0.2f, "a layer that does not move the root leaves it"},
    };
    for (const auto& c : cases)
    {
        const auto motion = [](float slope) {
            ClipSpec spec;
            spec.json = Lines({{0.0f, slope}}, R"("curves": {"MotionT.x": 0})");
            return spec;
        };
        LayerFixture f(TwoLayers(c.blending, 0.5f), kTwoLayerValues, {{"base", motion(2.0f)}, {"top", motion(6.0f)}},
                       nullptr, 0);
        ASSERT_TRUE(f.Loaded());
        ASSERT_NE(f.m_Output->m_MotionOutput, nullptr);
        f.m_LayerRootMotion[0] = true;
        f.m_LayerRootMotion[1] = c.rootMotion;
        Steps(f, 3);
        EXPECT_NEAR(f.m_Output->m_MotionOutput->m_DX.t.x, c.dx, 1e-4f) << c.blending << ": " << c.why;
        EXPECT_NEAR(f.m_Output->m_MotionOutput->m_DX.q.w, 1.0f, 1e-6f);
        EXPECT_EQ(f.m_Output->m_MotionOutput->m_GravityWeight, 0.0f) << "no gravity curve, no loop-blended height";
    }
}

TEST(LayerPass, AddLayerMotionCopiesInterpolatesOrAdds)
{
    MotionOutput layer;
    layer.m_DX.t = float4{2.0f, 0.0f, 0.0f, 0.0f};
    // A quarter turn about y.
    layer.m_DX.q = float4{0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)};
    layer.m_DX.s = float4{3.0f, 3.0f, 3.0f, 1.0f};
    layer.m_MotionX.t = float4{0.0f, 4.0f, 0.0f, 0.0f};
    layer.m_GravityWeight = 0.6f;
    const auto base = [] {
        MotionOutput output;
        output.m_DX.t = float4{1.0f, 0.0f, 0.0f, 0.0f};
        output.m_GravityWeight = 0.2f;
        return output;
    };
    const statemachine::HumanPoseMask mask{};

    MotionOutput first = base();
    AddLayerMotion(first, layer, 0, true, false, false, mask, 0.0f);
    EXPECT_EQ(first.m_MotionX.t.y, 4.0f) << "layer 0 is copied whole, whatever its weight and flags";

    MotionOutput none = base();
    AddLayerMotion(none, layer, 1, true, true, false, mask, 0.0f);
    EXPECT_EQ(none.m_DX.t.x, 1.0f) << "weight 0 adds nothing";

    MotionOutput added = base();
    AddLayerMotion(added, layer, 1, true, true, false, mask, 0.5f);
    // The weighted delta (half the translation, the rotation's vector part halved, scale 2) put
    // after the output's.
    EXPECT_NEAR(added.m_DX.t.x, 2.0f, 1e-6f);
    const float halfTurn = std::sqrt(0.5f) * 0.5f;
    const float length = std::sqrt(halfTurn * halfTurn + 0.5f);
    EXPECT_NEAR(added.m_DX.q.y, halfTurn / length, 1e-5f);
    EXPECT_NEAR(added.m_DX.q.w, std::sqrt(0.5f) / length, 1e-5f);
    EXPECT_NEAR(added.m_DX.s.x, 2.0f, 1e-6f);
    EXPECT_NEAR(added.m_MotionX.t.y, 2.0f, 1e-6f);
    EXPECT_NEAR(added.m_GravityWeight, 0.2f + 0.5f * 0.6f, 1e-6f);

    MotionOutput untouched = base();
    AddLayerMotion(untouched, layer, 1, true, false, false, mask, 0.5f);
    EXPECT_EQ(untouched.m_DX.t.x, 1.0f) << "without root motion a generic rig's layer adds nothing";
    EXPECT_EQ(untouched.m_GravityWeight, 0.2f);
}

TEST(LayerPass, BaseLayerWithoutClipsResetsMotionAndLeavesDefaults)
{
    // Layer 0's clip is missing; layer 1 moves the root and writes a, at weight 0.5.
    ClipSpec top;
    top.json = Lines({{0.0f, 6.0f}, {0.0f, 1.5f}}, R"("curves": {"MotionT.x": 0})");
    top.bindings = {{"a", 1}};
    LayerFixture f(TwoLayers("override", 0.5f), kTwoLayerValues, {{"top", top}}, nullptr, 0);
    ASSERT_TRUE(f.Loaded());
    f.m_LayerRootMotion[1] = true;
    f.m_Output->m_Values->m_FloatValues[0] = 9.0f;
    f.m_Output->m_Values->m_FloatValues[1] = 9.0f;
    Steps(f, 3);
    // The output motion was reset by layer 0, then interpolated halfway to layer 1's 0.6.
    EXPECT_NEAR(f.m_Output->m_MotionOutput->m_DX.t.x, 0.3f, 1e-4f);
    EXPECT_NEAR(f.Float("a"), 0.25f + 0.5f * (0.45f - 0.25f), 1e-5f) << "layer 1 over a's default";
    EXPECT_EQ(f.Float("b"), 0.25f) << "nothing wrote b: its default";
    EXPECT_EQ(f.Int("i"), 0);
}
}
