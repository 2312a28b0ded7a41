// The controller's evaluation records and the state-machine pass: state machines advanced
// together, triggers cleared once every machine has seen them, synchronized layers' timing
// weights, go-to requests kept to their own machine, and no allocation per evaluation.
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"

namespace controller_evaluation_tests
{
using namespace dozidad;

// Records built by a counting allocator, so the test sees whether a pass allocates.
class ControllerFixture
{
public:
    // Builds the records in the order they depend on each other: the animation set first, because
    // the workspace is sized from it, then the controller memory and the workspace. Tests must
    // check Loaded() before anything else, since Step() and the parameter helpers go straight
    // through these pointers.
    explicit ControllerFixture(const std::string& json)
        : m_ClipAllocator(4096), m_Controller(dozidad_test::LoadController(json))
    {
        // LoadController has already recorded the test failure, so the constructor only stops here
        // and leaves the record pointers null for Loaded() to report.
        if (m_Controller == nullptr)
            return;
        const ControllerConstant& controller = m_Controller->Get();
        m_Set = animation::CreateAnimationSet(controller, static_cast<uint32_t>(m_Controller->clipNames.size()),
                                              m_Allocator);
        // The clips come from the chained allocator, not the counting one, so the live count
        // covers only the set, the controller memory and the workspace.
        for (uint32_t i = 0; i < m_Set->m_ClipCount; ++i)
            m_Set->m_ClipConstant[i].m_Clip = animation::NewClipMuscleConstant(m_ClipAllocator);
        m_ControllerMemory = CreateControllerMemory(controller, m_Avatar, m_AnimatedValues, m_Allocator);
        // The same record is reachable two ways: the evaluation finds it through m_Memory, while
        // the tests and the destructor use the plain pointer.
        m_Memory.m_ControllerMemory.Set(m_ControllerMemory);
        m_Workspace.m_ControllerWorkspace =
            CreateControllerWorkspace(controller, m_Avatar, *m_Set, m_AnimatedValues, m_Allocator);
        // One request per layer, indexed by layer. The input keeps a raw pointer into this vector,
        // so tests may overwrite elements but must not resize it.
        m_Requests.assign(controller.m_LayerCount, GotoStateRequest{});
        m_Input.m_GotoStateRequestArray = m_Requests.data();
        m_Input.m_DeltaTime = 0.1f;
    }

    // Frees in the reverse order of creation, then checks the count, so each test using the
    // fixture is also a leak test.
    ~ControllerFixture()
    {
        DestroyControllerWorkspace(m_Workspace.m_ControllerWorkspace, m_Allocator);
        DestroyControllerMemory(m_ControllerMemory, m_Allocator);
        animation::DestroyAnimationSet(m_Set, m_Allocator);
        EXPECT_EQ(m_Allocator.GetLiveCount(), 0) << "every record freed";
    }

    bool Loaded() const { return m_ControllerMemory != nullptr && m_Workspace.m_ControllerWorkspace != nullptr; }
    void Step() { EvaluateStateMachines(m_Input, m_Memory, m_Workspace, &m_Controller->Get(), m_Set); }

    // The name's hash finds the parameter's entry, and the entry's m_Index is the slot in the bool
    // array. Triggers live in that array too, so this also reads "Go". The lookup result is used
    // unchecked, so the name must be a declared parameter.
    bool Bool(const char* name) const
    {
        const ValueArrayConstant& values = *m_Controller->Get().m_Values;
        return m_ControllerMemory->m_Values->m_BoolValues[values.m_ValueArray[FindValueIndex(&values, StringToHash(name))]
                                                              .m_Index];
    }
    void SetBool(const char* name, bool value)
    {
        const ValueArrayConstant& values = *m_Controller->Get().m_Values;
        m_ControllerMemory->m_Values->m_BoolValues[values.m_ValueArray[FindValueIndex(&values, StringToHash(name))]
                                                       .m_Index] = value;
    }
    // Indexed by state machine, not by layer; the two differ when layers share a machine or a
    // machine has no layer.
    StateMachineMemory& Machine(uint32_t index) { return *m_ControllerMemory->m_StateMachineMemory[index]; }

    dozidad_test::CountingAllocator m_Allocator;
    memory::ChainedAllocator m_ClipAllocator;
    // A generic avatar animating no values: the state machines alone.
    AvatarConstant m_Avatar;
    ValueArrayConstant m_AnimatedValues;
    std::unique_ptr<dozidad_test::ReadController> m_Controller;
    animation::AnimationSet* m_Set = nullptr;
    ControllerMemory* m_ControllerMemory = nullptr;
    AvatarMemory m_Memory;
    AvatarWorkspace m_Workspace;
    AvatarInput m_Input;
    std::vector<GotoStateRequest> m_Requests;
};

// Both machines wait on the same trigger "Go", while "Other" and "Flag" appear in no condition, so
// one run shows a consumed trigger, an unconsumed one and a plain bool. Only "Point" has ikOnFeet
// set, so a true foot IK result can come only from the upper machine.
const char* const kTwoMachines = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Other", "type": "trigger"},
                 {"name": "Flag", "type": "bool", "default": true}],
  "layers": [{"name": "Base", "stateMachine": 0}, {"name": "Upper", "stateMachine": 1, "weight": 0.5}],
  "stateMachines": [
    {"name": "Base", "defaultState": "Walk", "states": [
      {"name": "Walk", "motion": {"clip": "walk"}, "ikOnFeet": false,
       "transitions": [{"to": "Run", "duration": 0.25, "conditions": [{"mode": "if", "parameter": "Go"}]}]},
      {"name": "Run", "motion": {"clip": "run"}, "ikOnFeet": false}]},
    {"name": "Upper", "defaultState": "Wave", "states": [
      {"name": "Wave", "motion": {"clip": "wave"}, "ikOnFeet": false,
       "transitions": [{"to": "Point", "duration": 0.25, "conditions": [{"mode": "if", "parameter": "Go"}]}]},
      {"name": "Point", "motion": {"clip": "point"}, "ikOnFeet": true}]}]})";

TEST(ControllerEvaluation, TwoMachinesConsumeOneTriggerInOneEvaluation)
{
    ControllerFixture f(kTwoMachines);
    ASSERT_TRUE(f.Loaded());
    EXPECT_EQ(f.m_ControllerMemory->m_LayerWeights[1], 0.5f) << "layers start at their default weights";
    EXPECT_TRUE(f.Bool("Flag")) << "parameters start at their defaults";
    EXPECT_EQ(f.m_Workspace.m_ControllerWorkspace->m_TriggerConsumedCount, 3u) << "one flag per bool and trigger";

    f.SetBool("Go", true);
    f.SetBool("Other", true);
    // Counted after the fixture is built but before the first step, so anything the first
    // evaluation allocated and kept would show as well.
    const int liveBefore = f.m_Allocator.GetLiveCount();
    // With a delta of 0.1 and a duration of 0.25, both transitions are still running after three
    // steps and complete in the fourth.
    for (int i = 0; i < 3; ++i)
    {
        f.Step();
        EXPECT_TRUE(f.Bool("Go")) << "set until the transitions complete, step " << i;
        EXPECT_TRUE(f.Machine(0).m_InTransition);
        EXPECT_TRUE(f.Machine(1).m_InTransition);
    }
    // "Wave" is still the current state here and has foot IK off, so the flag must come from
    // "Point", the state being entered.
    EXPECT_TRUE(f.m_Workspace.m_IKOnFeet) << "the next state asks for foot IK";
    f.Step();
    EXPECT_FALSE(f.Bool("Go")) << "both machines took it; cleared after both ran";
    EXPECT_TRUE(f.Bool("Other")) << "a trigger no transition consumed stays set";
    EXPECT_TRUE(f.Bool("Flag")) << "plain bools are never cleared";
    EXPECT_EQ(f.Machine(0).m_CurrentStateIndex, 1u);
    EXPECT_EQ(f.Machine(1).m_CurrentStateIndex, 1u);
    // The second states have no transitions, so these steps repeat a settled pass, and even one
    // block kept per step would raise the count by 1000.
    for (int i = 0; i < 1000; ++i)
        f.Step();
    EXPECT_EQ(f.m_Allocator.GetLiveCount(), liveBefore) << "evaluations allocate nothing";

    // Delta time 0 still runs the machines; no controller does nothing.
    f.m_Input.m_DeltaTime = 0.0f;
    const float time = f.Machine(0).m_CurrentStatePreviousTime;
    f.Step();
    EXPECT_EQ(f.Machine(0).m_CurrentStatePreviousTime, time);
    // Set by hand so that a pass which reset the flag before noticing the null controller would be
    // caught.
    f.m_Workspace.m_IKOnFeet = true;
    EvaluateStateMachines(f.m_Input, f.m_Memory, f.m_Workspace, nullptr, f.m_Set);
    EXPECT_TRUE(f.m_Workspace.m_IKOnFeet) << "untouched without a controller";
}

TEST(ControllerEvaluation, GotoRequestsAndTimingWeightsStayWithTheirMachine)
{
    // Run with synced timing off and on, because neither the routing of requests nor the refilled
    // weights may depend on it.
    for (bool syncedTiming : {false, true})
    {
        std::string json = R"({"parameters": [], "layers": [
          {"name": "Base", "stateMachine": 0}, {"name": "Synced", "stateMachine": 0, "motionSet": 1, "weight": 0.7,
           "syncedTiming": SYNCED}],
          "stateMachines": [
            {"name": "Base", "defaultState": "A", "motionSetCount": 2, "states": [
              {"name": "A", "motion": {"clip": "a"}}, {"name": "B", "motion": {"clip": "b"}}]},
            {"name": "Orphan", "defaultState": "A", "states": [
              {"name": "A", "motion": {"clip": "c"}}, {"name": "B", "motion": {"clip": "d"}}]}]})";
        // The search is case sensitive, so it skips "Synced" and "syncedTiming" and finds the
        // placeholder. It must be replaced before parsing, as a bare word is not JSON.
        json.replace(json.find("SYNCED"), 6, syncedTiming ? "true" : "false");
        ControllerFixture f(json);
        ASSERT_TRUE(f.Loaded());
        // Layer 0's request names a state both machines have; the machine no layer owns must
        // not take it.
        f.m_Requests[0] = GotoStateRequest{StringToHash("B"), 0.0f, 0.5f, 0.0f, 0.0f};
        // Both machines are told a request is active, so the only thing that can hold the second
        // one back is that no layer refers to it.
        f.Machine(0).m_ActiveGotoState = true;
        f.Machine(1).m_ActiveGotoState = true;
        f.Step();
        // The JSON defines no transitions at all, so the running one can only have come from the
        // request.
        EXPECT_EQ(f.Machine(0).m_TransitionId, statemachine::kGotoStateTransitionId);
        EXPECT_FALSE(f.Machine(1).m_InTransition) << "the orphan machine has no request";
        // The weights array is refilled per machine: the orphan machine ran with zeros.
        EXPECT_EQ(f.m_Workspace.m_ControllerWorkspace->m_MotionSetWeights[1], 0.0f);
        // Slot 0 is the telling one: a machine with a base layer leaves 1 there, as the next test
        // shows, so leftovers from the first machine would be visible.
        EXPECT_EQ(f.m_Workspace.m_ControllerWorkspace->m_MotionSetWeights[0], 0.0f);
    }
}

// With a single machine, the weights left after a step are that machine's own. Slot 0 belongs to
// the base layer's motion set and slot 1 to the synced layer's.
TEST(ControllerEvaluation, SyncedLayerWeighsTimingOnlyWhenAskedTo)
{
    for (bool syncedTiming : {false, true})
    {
        std::string json = R"({"parameters": [], "layers": [
          {"name": "Base", "stateMachine": 0}, {"name": "Synced", "stateMachine": 0, "motionSet": 1, "weight": 0.7,
           "syncedTiming": SYNCED}],
          "stateMachines": [{"name": "Base", "defaultState": "A", "motionSetCount": 2, "states": [
              {"name": "A", "motion": {"clip": "a"}}]}]})";
        json.replace(json.find("SYNCED"), 6, syncedTiming ? "true" : "false");
        ControllerFixture f(json);
        ASSERT_TRUE(f.Loaded());
        f.Step();
        // The pointer is read again after the second step, which relies on evaluations refilling
        // the array in place.
        const float* weights = f.m_Workspace.m_ControllerWorkspace->m_MotionSetWeights;
        EXPECT_EQ(weights[0], 1.0f);
        // The layer's weight of 0.7 reaches the timing only when the layer asks for it; otherwise
        // its motion set counts as 0.
        EXPECT_FLOAT_EQ(weights[1], syncedTiming ? 0.7f : 0.0f);

        // A synced layer whose weight is no number weighs the timing as one of weight 0.
        f.m_ControllerMemory->m_LayerWeights[1] = std::numeric_limits<float>::quiet_NaN();
        // With synced timing on, the slot must drop from 0.7 to 0. A weight that was passed
        // through would fail the check, since NaN equals nothing.
        f.Step();
        EXPECT_EQ(weights[1], 0.0f);
    }
}
}
