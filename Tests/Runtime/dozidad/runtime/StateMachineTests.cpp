// State machines: transitions on triggers, conditions and exit times, interruptions, go-to
// requests and trigger consumption, over controllers built by the data builder and read back
// through the transfers, stepped 0.1 s at a time with clips 1 s long.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/StateMachine.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"

namespace state_machine_tests
{
using namespace dozidad;
using namespace dozidad::statemachine;

// Loads a controller from JSON and keeps the records EvaluateStateMachine needs to run its first
// state machine. A test checks Loaded, then writes parameters or m_Memory, calls Step and reads
// m_Output and m_Memory. The input and workspace point at members of this object (m_Request,
// m_MotionSetWeights, m_Consumed), so it has to stay at one address while steps run.
class MachineFixture
{
public:
    explicit MachineFixture(const std::string& json)
        : m_Allocator(8192), m_Controller(dozidad_test::LoadController(json))
    {
        // Leaves m_Machine null, which Loaded reports. The record pointers are null too then, so a
        // test must stop at its Loaded assertion before it calls Step.
        if (m_Controller == nullptr)
            return;
        const ControllerConstant& controller = m_Controller->Get();
        m_Machine = controller.m_StateMachineArray[0].Get();
        m_Values = CreateValueArray(*controller.m_Values, m_Allocator);
        CopyValueArray(*controller.m_DefaultValues, *m_Values);
        m_Set = animation::CreateAnimationSet(controller, static_cast<uint32_t>(m_Controller->clipNames.size()),
                                              m_Allocator);
        // Each clip slot gets a fresh constant in place of real clip data. Its length of 1 s is
        // what makes the state time grow by 0.1 per step, and a transition duration mean the same
        // in seconds as in fractions of a clip.
        for (uint32_t i = 0; i < m_Set->m_ClipCount; ++i)
            m_Set->m_ClipConstant[i].m_Clip = animation::NewClipMuscleConstant(m_Allocator);
        m_Memory = CreateStateMachineMemory(*m_Machine, m_Allocator);
        m_Workspace = CreateStateMachineWorkspace(*m_Machine, m_Set->m_MaxBlendedClipCount, m_Allocator);
        m_Output = CreateStateMachineOutput(*m_Machine, m_Set->m_MaxBlendedClipCount, m_Allocator);
        m_Workspace->m_ValuesConstant = controller.m_Values.Get();
        // The step reports a used trigger by raising its flag here. The fixture does not act on
        // it: the trigger stays set in m_Values and the flag stays up unless a test changes them.
        m_Workspace->m_TriggerConsumed = m_Consumed;
        m_Input.m_DeltaTime = 0.1f;
        m_Input.m_Values = m_Values;
        m_Input.m_MotionSetWeights = m_MotionSetWeights;
        m_Input.m_GotoStateRequest = &m_Request;
    }

    bool Loaded() const { return m_Machine != nullptr; }

    void Step() { EvaluateStateMachine(*m_Machine, m_Input, *m_Output, *m_Memory, *m_Workspace, m_Set); }

    // FindValueIndex gives -1 for an unknown id and the result goes straight into the array
    // access, so the name must be a parameter in the test's JSON.
    const ValueConstant& Parameter(const char* name) const
    {
        const ValueArrayConstant& values = *m_Controller->Get().m_Values;
        return values.m_ValueArray[FindValueIndex(&values, StringToHash(name))];
    }
    // Sets triggers as well as bools, since both kinds live in m_BoolValues and share one index
    // range.
    void SetBool(const char* name, bool value) { m_Values->m_BoolValues[Parameter(name).m_Index] = value; }
    uint32_t StateIndex(const char* name) const
    {
        return static_cast<uint32_t>(FindStateIndex(*m_Machine, StringToHash(name)));
    }

    // Declared first and so destroyed last: the value array, clip set, memory, workspace and
    // output come from it, and the fixture frees none of them itself.
    memory::ChainedAllocator m_Allocator;
    std::unique_ptr<dozidad_test::ReadController> m_Controller;
    const StateMachineConstant* m_Machine = nullptr;
    ValueArray* m_Values = nullptr;
    animation::AnimationSet* m_Set = nullptr;
    StateMachineMemory* m_Memory = nullptr;
    StateMachineWorkspace* m_Workspace = nullptr;
    StateMachineOutput* m_Output = nullptr;
    StateMachineInput m_Input;
    GotoStateRequest m_Request;
    // Indexed by a value's m_Index, like m_BoolValues, so a controller used here can have at most
    // eight bools and triggers together.
    bool m_Consumed[8] = {};
    float m_MotionSetWeights[1] = {1.0f};
};

// The duration is no multiple of the 0.1 s step, so the blend does not land on 1 but passes it,
// and the end has to be clamped.
const char* const kTrigger = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": 0}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk", "states": [
    {"name": "Walk", "motion": {"clip": "walk"},
     "transitions": [{"to": "Run", "duration": 0.25, "conditions": [{"mode": "if", "parameter": "Go"}]}]},
    {"name": "Run", "motion": {"clip": "run"}}]}]})";

// The first step shows the resting state. The step that first sees Go starts the transition at
// blend 0, and time counts toward the blend from the step after.
TEST(StateMachine, TriggerStartsATransitionThatBlendsAndCompletes)
{
    MachineFixture f(kTrigger);
    ASSERT_TRUE(f.Loaded());
    f.Step();
    EXPECT_EQ(f.m_Output->m_BlendFactor, 0.0f);
    EXPECT_FALSE(f.m_Memory->m_InTransition);
    EXPECT_NEAR(f.m_Output->m_Current.m_Time, 0.1f, 1e-6f);
    ASSERT_EQ(f.m_Output->m_Current.m_MotionSets[0].m_Count, 1u);
    EXPECT_EQ(f.m_Output->m_Current.m_MotionSets[0].m_ClipIndex[0], 0u);

    f.SetBool("Go", true);
    // These are 0, 0.1 and 0.2 s into a transition of 0.25 s.
    const float blends[] = {0.0f, 0.4f, 0.8f};
    for (float blend : blends)
    {
        f.Step();
        EXPECT_TRUE(f.m_Memory->m_InTransition);
        EXPECT_NEAR(f.m_Output->m_BlendFactor, blend, 1e-5f);
        EXPECT_EQ(f.m_Output->m_Next.m_MotionSets[0].m_ClipIndex[0], 1u);
        EXPECT_FALSE(f.m_Consumed[f.Parameter("Go").m_Index]) << "consumed only when the transition completes";
    }
    // Now 0.3 / 0.25 = 1.2, so the transition ends. Run is the current state already, yet this
    // step's output still reports blend 1 and not the 0 of a resting state.
    f.Step();
    EXPECT_FALSE(f.m_Memory->m_InTransition);
    EXPECT_EQ(f.m_Memory->m_CurrentStateIndex, f.StateIndex("Run"));
    EXPECT_EQ(f.m_Output->m_BlendFactor, 1.0f);
    EXPECT_TRUE(f.m_Consumed[f.Parameter("Go").m_Index]);
    // Run began at 0 and advanced on three steps. Restarting it on completion would make the
    // motion jump.
    EXPECT_NEAR(f.m_Memory->m_CurrentStatePreviousTime, 0.3f, 1e-5f) << "the next state's time carries over";
}

// An exit time below one comes round in each loop, so 0.9 fires from 1.85 to 1.95. A step over the
// loop end has to look at both sides: from 0.95 to 1.05, 0.97 is met before the wrap (overshoot
// 1.05 - 0.97 = 0.08) and 0.02 after it (1.05 - 1.02 = 0.03), while 0.1 would need 1.1. Above one,
// 1.5 fires from 1.4 to 1.6 but not from 1.6 to 1.8, which starts past it.
TEST(StateMachine, ExitTimesFireOncePerLoopOrOncePastOne)
{
    const struct
    {
        float previous, current, exitTime;
        bool fires;
        float overshoot;
    } cases[] = {
        {0.85f, 0.95f, 0.9f, true, 0.05f},  {1.85f, 1.95f, 0.9f, true, 0.05f},  {0.95f, 1.05f, 0.02f, true, 0.03f},
        {0.95f, 1.05f, 0.97f, true, 0.08f}, {0.95f, 1.05f, 0.1f, false, 0.0f}, {1.4f, 1.6f, 1.5f, true, 0.1f},
        {1.6f, 1.8f, 1.5f, false, 0.0f},    {0.5f, 0.6f, 0.9f, false, 0.0f},
    };
    ConditionConstant condition;
    // Mode 5 is the exit-time condition. It works from the two times alone, so the cases get by
    // with no value array and an empty parameter table.
    condition.m_ConditionMode = 5;
    OffsetPtr<ConditionConstant> conditions[1];
    conditions[0].Set(&condition);
    TransitionConstant transition;
    transition.m_ConditionConstantCount = 1;
    transition.m_ConditionConstantArray.Set(conditions);
    const ValueArrayConstant values;
    for (const auto& c : cases)
    {
        condition.m_ExitTime = c.exitTime;
        // The context takes the current time before the previous one, the reverse of the case
        // table.
        const ConditionResult result = EvaluateConditions(transition, ConditionContext{nullptr, c.current, c.previous},
                                                          values);
        EXPECT_EQ(result.m_Satisfied, c.fires) << c.previous << " -> " << c.current << " exit " << c.exitTime;
        if (c.fires)
        {
            EXPECT_NEAR(result.m_ExitTimeOvershoot, c.overshoot, 1e-5f) << c.exitTime;
        }
    }
    // The condition still holds exit time 0.9 and the times below cross it, so it is the count of
    // 0 that makes the result false.
    transition.m_ConditionConstantCount = 0;
    EXPECT_FALSE(EvaluateConditions(transition, ConditionContext{nullptr, 0.95f, 0.85f}, values).m_Satisfied)
        << "no conditions: never taken";
}

TEST(StateMachine, ConditionsTestTheirParameterByModeAndFailOnAnotherType)
{
    MachineFixture f(R"({
      "parameters": [{"name": "B", "type": "bool"}, {"name": "T", "type": "trigger"},
                     {"name": "I", "type": "int"}, {"name": "F", "type": "float"}],
      "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "A", "states": [{"name": "A", "motion": {"clip": "a"}}]}]})");
    ASSERT_TRUE(f.Loaded());
    f.SetBool("B", true);
    f.SetBool("T", true);
    f.m_Values->m_IntValues[f.Parameter("I").m_Index] = 2;
    f.m_Values->m_FloatValues[f.Parameter("F").m_Index] = 2.0f;
    const struct
    {
        uint32_t mode;
        const char* parameter;
        float threshold;
        bool holds;
    } cases[] = {
        {1, "B", 0.0f, true},  {2, "B", 0.0f, false}, {1, "T", 0.0f, true},   {1, "I", 0.0f, false},
        {2, "F", 0.0f, false}, {3, "I", 1.0f, true},  {3, "F", 2.5f, false},  {4, "F", 2.5f, true},
        {4, "I", 2.0f, false}, {3, "B", -1.0f, false}, {6, "I", 2.0f, true},  {7, "I", 2.0f, false},
        {7, "I", 3.0f, true},  {6, "F", 2.0f, false}, {7, "F", 3.0f, false}, {6, "B", 1.0f, false},
        {0, "B", 0.0f, false}, {8, "B", 0.0f, false}, {1, "Absent", 0.0f, false},
    };
    ConditionConstant condition;
    ConditionConstant second;
    OffsetPtr<ConditionConstant> conditions[2];
    conditions[0].Set(&condition);
    // The second slot is set up front but stays out of play while the count is 1.
    conditions[1].Set(&second);
    TransitionConstant transition;
    transition.m_ConditionConstantArray.Set(conditions);
    const ValueArrayConstant& values = *f.m_Controller->Get().m_Values;
    const ConditionContext context{f.m_Values, 0.5f, 0.4f};
    for (const auto& c : cases)
    {
        condition.m_ConditionMode = c.mode;
        condition.m_EventID = StringToHash(c.parameter);
        condition.m_EventThreshold = c.threshold;
        transition.m_ConditionConstantCount = 1;
        EXPECT_EQ(EvaluateConditions(transition, context, values).m_Satisfied, c.holds)
            << "mode " << c.mode << " on " << c.parameter;
    }
    // All conditions must hold.
    condition.m_ConditionMode = 1;
    // Both conditions first read B and ask for opposite values, so they cannot hold together. The
    // second then moves to T, which is true.
    condition.m_EventID = StringToHash("B");
    second.m_ConditionMode = 2;
    second.m_EventID = StringToHash("B");
    transition.m_ConditionConstantCount = 2;
    EXPECT_FALSE(EvaluateConditions(transition, context, values).m_Satisfied);
    second.m_ConditionMode = 1;
    second.m_EventID = StringToHash("T");
    EXPECT_TRUE(EvaluateConditions(transition, context, values).m_Satisfied);
}

// The step meets the exit time partway, and the part after the crossing already belongs to the
// transition. That is why the blend does not start at 0 here, as it does for a trigger.
TEST(StateMachine, ExitTimeOvershootCarriesIntoTheNextStateAndTheBlend)
{
    MachineFixture f(R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "A", "states": [
        {"name": "A", "motion": {"clip": "walk"}, "transitions": [{"to": "B", "duration": 0.25, "offset": 0.2,
          "conditions": [{"mode": "exitTime", "exitTime": 0.9}]}]},
        {"name": "B", "motion": {"clip": "run"}}]}]})");
    ASSERT_TRUE(f.Loaded());
    // Puts the state just short of the exit time: 0.85 + 0.1 = 0.95 is 0.05 past 0.9.
    f.m_Memory->m_CurrentStatePreviousTime = 0.85f;
    f.Step();
    ASSERT_TRUE(f.m_Memory->m_InTransition);
    EXPECT_NEAR(f.m_Output->m_Current.m_Time, 0.95f, 1e-5f);
    EXPECT_NEAR(f.m_Output->m_Next.m_Time, 0.25f, 1e-5f) << "offset 0.2 plus the overshoot 0.05";
    EXPECT_NEAR(f.m_Output->m_BlendFactor, 0.2f, 1e-5f) << "0.05 of a 0.25 transition";
    EXPECT_EQ(f.m_Request.m_TimeOffset, 0.0f) << "the next state consumed the offset";
}

// Becomes valid JSON once Interruptions has replaced ATOMIC. The order of A's transitions matters,
// because m_TransitionId is the position in this list: 0 is the self transition, 1 goes to B, 2 to
// C and 3 to D. With a duration of 1 they are still running at each step the interruption test
// checks.
const char* const kInterruptions = R"({
  "parameters": [{"name": "B0", "type": "bool"}, {"name": "B1", "type": "bool"}, {"name": "B2", "type": "bool"},
                 {"name": "Self", "type": "bool"}],
  "layers": [{"name": "Base", "stateMachine": 0}],
  "stateMachines": [{"name": "Base", "defaultState": "A", "states": [
    {"name": "A", "motion": {"clip": "a"}, "transitions": [
      {"to": "A", "duration": 1, "conditions": [{"mode": "if", "parameter": "Self"}]},
      {"to": "B", "duration": 1, "atomic": false, "conditions": [{"mode": "if", "parameter": "B0"}]},
      {"to": "C", "duration": 1, "atomic": ATOMIC, "conditions": [{"mode": "if", "parameter": "B1"}]},
      {"to": "D", "duration": 1, "atomic": false, "conditions": [{"mode": "if", "parameter": "B2"}]}]},
    {"name": "B", "motion": {"clip": "b"}}, {"name": "C", "motion": {"clip": "c"}},
    {"name": "D", "motion": {"clip": "d"}}]}]})";

std::string Interruptions(bool atomic)
{
    std::string text = kInterruptions;
    // The search is case-sensitive and so passes the lower-case "atomic" keys; 6 is the length of
    // the placeholder.
    text.replace(text.find("ATOMIC"), 6, atomic ? "true" : "false");
    return text;
}

// The transition to C, id 2, is the one running. Each later step turns on one more bool, so a
// change of id can be traced to that bool.
TEST(StateMachine, OnlyEarlierTransitionsInterruptANonAtomicOne)
{
    for (bool atomic : {false, true})
    {
        MachineFixture f(Interruptions(atomic));
        ASSERT_TRUE(f.Loaded());
        // The self transition holds but is passed over; the search goes on to the next one.
        f.SetBool("Self", true);
        f.SetBool("B1", true);
        f.Step();
        ASSERT_TRUE(f.m_Memory->m_InTransition);
        EXPECT_EQ(f.m_Memory->m_TransitionId, 2u);
        EXPECT_FALSE(f.m_Memory->m_InInterruptedTransition);
        f.SetBool("B2", true);
        f.Step();
        EXPECT_EQ(f.m_Memory->m_TransitionId, 2u) << "a later transition cannot interrupt";
        // B0 belongs to id 1, ahead of the running id 2. The self transition at id 0 is ahead as
        // well and has held all along without interrupting.
        f.SetBool("B0", true);
        f.Step();
        if (atomic)
            EXPECT_EQ(f.m_Memory->m_TransitionId, 2u) << "an atomic transition is never interrupted";
        else
        {
            EXPECT_EQ(f.m_Memory->m_TransitionId, 1u) << "an earlier one interrupts";
            EXPECT_EQ(f.m_Memory->m_NextStateIndex, f.StateIndex("B"));
            EXPECT_TRUE(f.m_Memory->m_InInterruptedTransition);
        }
    }
    MachineFixture self(Interruptions(false));
    ASSERT_TRUE(self.Loaded());
    // With the flag the transition into the same state is taken.
    const_cast<TransitionConstant&>(*self.m_Machine->m_StateConstantArray[0]->m_TransitionConstantArray[0])
        .m_CanTransitionToSelf = true;
    self.SetBool("Self", true);
    self.Step();
    EXPECT_EQ(self.m_Memory->m_TransitionId, 0u);
    EXPECT_EQ(self.m_Memory->m_NextStateIndex, self.StateIndex("A"));
}

// A request is armed by hand: m_ActiveGotoState says that m_Request is waiting, and the step that
// finds the state clears it.
TEST(StateMachine, GotoRequestRunsUninterruptibleAndUnknownIdsWait)
{
    MachineFixture f(Interruptions(false));
    ASSERT_TRUE(f.Loaded());
    f.m_Request = GotoStateRequest{StringToHash("Nowhere"), 0.0f, 0.5f, 0.0f, 0.0f};
    f.m_Memory->m_ActiveGotoState = true;
    f.Step();
    EXPECT_FALSE(f.m_Memory->m_InTransition);
    EXPECT_TRUE(f.m_Memory->m_ActiveGotoState) << "an unknown id keeps its request";

    // Just the request is replaced; the flag left up by the failed attempt makes this step act on
    // it. The go-to advances in the step that takes it: time 0.5 + 0.1 = 0.6 and blend 0.1 / 0.5 =
    // 0.2, where a triggered transition would report 0.
    f.m_Request = GotoStateRequest{StringToHash("Base.C"), 0.5f, 0.5f, 0.0f, 0.0f};
    f.Step();
    ASSERT_TRUE(f.m_Memory->m_InTransition);
    EXPECT_FALSE(f.m_Memory->m_ActiveGotoState);
    EXPECT_EQ(f.m_Memory->m_TransitionId, kGotoStateTransitionId);
    EXPECT_EQ(f.m_Memory->m_NextStateIndex, f.StateIndex("C"));
    EXPECT_NEAR(f.m_Output->m_Next.m_Time, 0.6f, 1e-5f) << "the requested time, advanced by the step";
    EXPECT_NEAR(f.m_Output->m_BlendFactor, 0.2f, 1e-5f);
    // B0 satisfies A's transition to B, the one that interrupts the transition to C in the test
    // above.
    f.SetBool("B0", true);
    f.Step();
    EXPECT_EQ(f.m_Memory->m_TransitionId, kGotoStateTransitionId) << "a go-to is never interrupted";
    // The blend stands at 0.4, and three more steps take it through 0.6 and 0.8 to 1, where it
    // completes.
    for (int i = 0; i < 3; ++i)
        f.Step();
    EXPECT_FALSE(f.m_Memory->m_InTransition);
    EXPECT_EQ(f.m_Memory->m_CurrentStateIndex, f.StateIndex("C"));
}

// Dividing the clip length by a speed of 0 would give an infinite duration, so the held state has
// to report the clip's own 1 s. The times are compared exactly, because a held time must not drift
// even by rounding.
TEST(StateMachine, ZeroSpeedHoldsTheStateTime)
{
    MachineFixture f(R"({"parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "A", "states": [
        {"name": "A", "speed": 0, "motion": {"clip": "a"}, "transitions": [{"to": "B", "duration": 0.25,
          "conditions": [{"mode": "if", "parameter": "Go"}]}]},
        {"name": "B", "motion": {"clip": "b"}}]}]})");
    ASSERT_TRUE(f.Loaded());
    f.m_Memory->m_CurrentStatePreviousTime = 0.3f;
    for (int i = 0; i < 3; ++i)
        f.Step();
    EXPECT_EQ(f.m_Output->m_Current.m_Time, 0.3f);
    EXPECT_EQ(f.m_Output->m_Current.m_PreviousTime, 0.3f);
    EXPECT_EQ(f.m_Memory->m_CurrentStateDuration, 1.0f) << "the unscaled duration, never inf";
    // A transition out of the held state still runs its course.
    f.SetBool("Go", true);
    // The starting step gives blend 0 and the next three 0.4, 0.8 and 1.2, so the fourth completes
    // the transition.
    for (int i = 0; i < 4; ++i)
        f.Step();
    EXPECT_EQ(f.m_Memory->m_CurrentStateIndex, f.StateIndex("B"));
}

TEST(StateMachine, RecordsAreSizedFromTheConstantAndFreedWhole)
{
    MachineFixture f(R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0}],
      "stateMachines": [{"name": "Base", "defaultState": "B", "states": [
        {"name": "A"}, {"name": "B"}]}]})");
    ASSERT_TRUE(f.Loaded());
    // Separate from the fixture's allocator, so the live count covers just the records made below.
    // Each has to be destroyed through the allocator that made it.
    dozidad_test::CountingAllocator counting;
    StateMachineMemory* memory = CreateStateMachineMemory(*f.m_Machine, counting);
    EXPECT_EQ(memory->m_CurrentStateIndex, 1u) << "starts in the default state";
    EXPECT_EQ(memory->m_MotionSetCount, 1u);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*f.m_Machine, 4, counting);
    EXPECT_EQ(workspace->m_BlendTreeSet->m_Count, 1u);
    EXPECT_EQ(workspace->m_BlendTreeSet->m_BlendTreeWorkspace[0]->m_NodeCount, 0u) << "no blend trees: no nodes";
    StateMachineOutput* empty = CreateStateMachineOutput(*f.m_Machine, 0, counting);
    EXPECT_EQ(empty->m_Current.m_MotionSets[0].m_Count, 0u);
    EXPECT_EQ(empty->m_Current.m_MotionSets[0].m_Weight, nullptr) << "capacity 0: no arrays";
    StateMachineOutput* output = CreateStateMachineOutput(*f.m_Machine, 4, counting);
    EXPECT_NE(output->m_Next.m_MotionSets[0].m_CycleOffset, nullptr);
    DestroyStateMachineOutput(output, counting);
    DestroyStateMachineOutput(empty, counting);
    DestroyStateMachineWorkspace(workspace, counting);
    DestroyStateMachineMemory(memory, counting);
    // Zero means that the destroy calls also freed what hangs off the records, such as the motion
    // set arrays and blend tree workspaces.
    EXPECT_EQ(counting.GetLiveCount(), 0);
    // States without motion leave both sides empty.
    f.Step();
    EXPECT_EQ(f.m_Output->m_Current.m_MotionSets[0].m_Count, 0u);
    EXPECT_EQ(f.m_Memory->m_MotionSetAutoWeightArray[0], 0.0f);
}
}
