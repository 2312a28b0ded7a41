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
#include "Tests/Runtime/dozidad/runtime/LayerPassTestSupport.h"

namespace layer_pass_tests
{
using namespace dozidad;
using dozidad_test::AnimatedValue;
using dozidad_test::ClipSpec;
using dozidad_test::LayerFixture;

const char* const kWalk = R"({"streamed": [{"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}]})";
const char* const kRun = R"({"streamed": [{"keys": [[0, 0, 2, 2], [1, 2, 2, 2]]}]})";
const char* const kSprint = R"({"streamed": [{"keys": [[0, 0, 3, 3], [1, 3, 3, 3]]}]})";

std::string Constant(float value)
{
    return std::string(R"({"constants": [)") + std::to_string(value) + "]}";
}

ClipSpec Drives(const char* json, const char* value)
{
    ClipSpec spec;
    spec.json = json;
    spec.bindings = {{value, 0}};
    return spec;
}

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
}
