// The controller's evaluation records (its memory, its workspace, the avatar input and
// workspace parts the passes read) and the state-machine pass, which advances every state
// machine of the controller by one delta time and then clears the triggers they consumed.
// Everything is sized when the records are built, so a pass allocates nothing.
// Uses the controller constant, the state machines, the value arrays and the animator memory.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/ControllerConstant.h"
#include "Runtime/dozidad/runtime/StateMachine.h"

namespace dozidad
{
namespace animation
{
struct AnimationSet;
}

// The per-evaluation input of an animator.
struct AvatarInput
{
    // One per controller layer, attached once the controller is bound.
    GotoStateRequest* m_GotoStateRequestArray = nullptr;
    float m_DeltaTime = 0.0f;
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    float m_FeetPivotActive = 1.0f;
    bool m_StabilizeFeet = false;
};

// The controller's scratch: per state machine its workspace and output, the motion-set weights
// handed to each, and one consumed-trigger flag per bool value of the parameters.
struct ControllerWorkspace
{
    uint32_t m_StateMachineCount = 0;
    statemachine::StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    statemachine::StateMachineOutput** m_StateMachineOutput = nullptr;
    uint32_t m_MotionSetWeightCount = 0;
    float* m_MotionSetWeights = nullptr;
    uint32_t m_TriggerConsumedCount = 0;
    bool* m_TriggerConsumed = nullptr;
    bool m_HumanPass = false;
    bool m_PoseWritePending = false;
};

struct AvatarWorkspace
{
    ControllerWorkspace* m_ControllerWorkspace = nullptr;
    // Whether a playing state asks for foot IK.
    bool m_IKOnFeet = false;
};

// One memory per state machine, one blending state per layer, the layers' default weights and
// the parameters at their defaults. Null when the allocator gives nothing.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
// leafCapacity: the animation set's largest clip count one layer can sample.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, uint32_t leafCapacity,
                                               memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);

// Does nothing without a controller or without the controller's memory and workspace.
void EvaluateStateMachines(const AvatarInput& input, AvatarMemory& memory, AvatarWorkspace& workspace,
                           const ControllerConstant* controller, const animation::AnimationSet* animationSet);
}
