// State machines: the records an animator keeps per state machine of its controller (memory,
// workspace with one blend-tree record set per motion set, output with the current and next
// state's leaf lists) and their evaluation: the current state's time advances, a transition is
// taken on its conditions or a go-to request, a running transition advances and completes,
// and both sides' weighted leaves are written. Evaluation allocates nothing.
// Uses the controller constant, the blend trees, the value arrays and the animator memory.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/BlendTree.h"
#include "Runtime/dozidad/runtime/ControllerConstant.h"

namespace dozidad
{
namespace animation
{
struct AnimationSet;
}

// A request, per layer, to jump to a state; the state machine also uses it to hand a starting
// transition's offset to the next state (state id 0).
struct GotoStateRequest
{
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    // Seconds: the exit-time overshoot a starting transition carries into the next state.
    float m_TimeOffset = 0.0f;
};
static_assert(sizeof(GotoStateRequest) == 20);

namespace statemachine
{
// Transition ids: below 20000 the state's own, from 20000 the any-state ones, 30000 a go-to.
constexpr uint32_t kAnyStateTransitionBase = 20000;
constexpr uint32_t kGotoStateTransitionId = 30000;

// Per motion set of a state machine, the records of its blend tree.
struct BlendTreeSet
{
    uint32_t m_Count = 0;
    BlendTreeMemory** m_BlendTreeMemory = nullptr;
    BlendTreeOutput** m_BlendTreeOutput = nullptr;
    BlendTreeWorkspace** m_BlendTreeWorkspace = nullptr;
};

struct StateMachineWorkspace
{
    BlendTreeSet* m_BlendTreeSet = nullptr;
    // Both set by the state-machine pass before each evaluation.
    const ValueArrayConstant* m_ValuesConstant = nullptr;
    // One flag per bool value: a trigger consumed by a completed transition.
    bool* m_TriggerConsumed = nullptr;
};

struct StateMachineLeafList
{
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
    uint32_t* m_ClipIndex = nullptr;
    float* m_Weight = nullptr;
    bool* m_Reverse = nullptr;
    bool* m_Mirror = nullptr;
    float* m_CycleOffset = nullptr;
};

struct StateMachineSide
{
    StateMachineLeafList* m_MotionSets = nullptr;
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput
{
    float m_BlendFactor = 0.0f;
    StateMachineSide m_Current;
    StateMachineSide m_Next;
    uint32_t m_MotionSetCount = 0;
};

struct StateMachineInput
{
    float m_DeltaTime = 0.0f;
    const ValueArray* m_Values = nullptr;
    // One per motion set.
    const float* m_MotionSetWeights = nullptr;
    GotoStateRequest* m_GotoStateRequest = nullptr;
};

// The parameter values and the current state's times that conditions test.
struct ConditionContext
{
    const ValueArray* m_Values = nullptr;
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
};

struct ConditionResult
{
    bool m_Satisfied = false;
    float m_ExitTimeOvershoot = 0.0f;
};

// Null when the allocator gives nothing.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t leafCapacity,
                                                   memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
BlendTreeSet* CreateBlendTreeSet(uint32_t count, uint32_t nodeCapacity, uint32_t leafCapacity,
                                 memory::Allocator& allocator);
void DestroyBlendTreeSet(BlendTreeSet* set, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t leafCapacity,
                                             memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);

// Null for go-to ids and ids past the arrays.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t transitionId);
ConditionResult EvaluateConditions(const TransitionConstant& transition, const ConditionContext& context,
                                   const ValueArrayConstant& values);

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const animation::AnimationSet* animationSet);
}
}
