// An animator's evaluation records (the avatar's input, workspace and output, the controller's
// memory and workspace, the clip blending slots and event records) with their construction and
// release, and the state-machine pass, which advances every state machine of the controller by
// one delta time and then clears the triggers they consumed. Everything is sized when the
// records are built, so a pass allocates nothing. Uses the avatar and controller constants, the
// state machines, the value arrays, the skeleton poses and the animator memory.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/AvatarConstant.h"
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
    // The match-target body part (0 root, 1 body, 2 to 5 the goals), -1 for none.
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    // Feet pivot factor: how much of the pivot's drift corrects the root motion.
    float m_FeetPivotActive = 1.0f;
    bool m_StabilizeFeet = false;
    // The base human pose becomes a copy of the blended one.
    bool m_CopyPose = false;
};

// The blend of one layer's sampled clips: per slot its values, its root motion (motion avatars)
// and its human pose (humanoids), and its weight.
struct ClipBlendingArray
{
    uint32_t m_Size = 0;
    ValueArray** m_Values = nullptr;
    MotionOutput** m_Motions = nullptr;
    human::HumanPose** m_HumanPoses = nullptr;
    float* m_Weights = nullptr;
};

// One sampled clip interval whose animation events fire after the evaluation (24 bytes).
struct AnimatorEventRecord
{
    int32_t m_ClipID = -1;
    int32_t m_LayerIndex = 0;
    float m_Weight = 0.0f;
    float m_PreviousTime = 0.0f;
    float m_Time = 0.0f;
    bool m_Reverse = false;
};
static_assert(sizeof(AnimatorEventRecord) == 24);

// The controller's scratch: per state machine its workspace and output, the motion-set weights
// handed to each, one consumed-trigger flag per bool value of the parameters, and what the
// layer pass blends in: the clip slots, one layer's results, the event records, a looping or
// additive clip's start and stop values and the clip, layer and unwritten masks.
struct ControllerWorkspace
{
    uint32_t m_StateMachineCount = 0;
    statemachine::StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    statemachine::StateMachineOutput** m_StateMachineOutput = nullptr;
    uint32_t m_MotionSetWeightCount = 0;
    float* m_MotionSetWeights = nullptr;
    uint32_t m_TriggerConsumedCount = 0;
    bool* m_TriggerConsumed = nullptr;

    ClipBlendingArray* m_ClipBlending = nullptr;
    ValueArray* m_LayerValues = nullptr;
    // Motion avatars only.
    MotionOutput* m_LayerMotion = nullptr;
    // Humanoids only.
    human::HumanPose* m_LayerHumanPose = nullptr;
    // Layer count x slot count records; m_EventRecordCount of them written this evaluation.
    uint32_t m_EventRecordCapacity = 0;
    uint32_t m_EventRecordCount = 0;
    AnimatorEventRecord* m_EventRecords = nullptr;
    ValueArray* m_LoopStartValues = nullptr;
    ValueArray* m_LoopStopValues = nullptr;
    // Values bound by the clip being sampled, by any clip of the layer, by no layer yet.
    ValueArrayMask* m_ClipMask = nullptr;
    ValueArrayMask* m_LayerMask = nullptr;
    ValueArrayMask* m_UnwrittenMask = nullptr;

    bool m_HumanPass = false;
    bool m_PoseWritePending = false;
};

// An animator's scratch beside the controller's: the human skeleton's poses (humanoids with an
// avatar skeleton), the root-motion skeleton's poses (root-motion avatars), the avatar transform
// after this evaluation's delta and the feet's largest speeds.
struct alignas(16) AvatarWorkspace
{
    SkeletonPose* m_HumanLocalPose = nullptr;
    SkeletonPose* m_HumanGlobalPose = nullptr;
    SkeletonPose* m_HumanScratchPose = nullptr;
    human::HumanPose* m_HumanPose = nullptr;
    SkeletonPose* m_RootMotionLocalPose = nullptr;
    SkeletonPose* m_RootMotionGlobalPose = nullptr;
    xform m_AvatarX;
    ControllerWorkspace* m_ControllerWorkspace = nullptr;
    float m_LeftFootSpeedT = 0.0f;
    float m_LeftFootSpeedQ = 0.0f;
    float m_RightFootSpeedT = 0.0f;
    float m_RightFootSpeedQ = 0.0f;
    // Whether a playing state asks for foot IK.
    bool m_IKOnFeet = false;
};

// What an evaluation produces: the animated values (attached when the controller is bound and
// freed with the output), the avatar skeleton's pose, the root motion (motion avatars) and the
// base and blended human poses (humanoids).
struct AvatarOutput
{
    ValueArray* m_Values = nullptr;
    SkeletonPose* m_SkeletonPose = nullptr;
    MotionOutput* m_MotionOutput = nullptr;
    human::HumanPose* m_BaseHumanPose = nullptr;
    human::HumanPose* m_HumanPose = nullptr;
};

// A root-motion avatar: a generic one with a root-motion bone.
bool HasRootMotionBone(const AvatarConstant& avatar);
// The parts of MotionOutput records an avatar needs: humanoids and root-motion avatars.
bool HasMotion(const AvatarConstant& avatar);

// An avatar constant over the given parts (null stays null) with the index arrays between its
// skeletons; null when the allocator gives nothing. The parts stay the caller's.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, memory::Allocator& allocator);
void DestroyAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator);
AvatarInput* CreateAvatarInput(const ControllerConstant* controller, memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
// Freed with the allocator's Deallocate.
AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator);
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
// hasTransformHierarchy: the animator's bones are scene transforms (a generic avatar then needs
// no skeleton pose of its own).
AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                 memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);

// n slots over the animated values; motions and poses as the avatar needs them.
ClipBlendingArray* CreateClipBlendingArray(uint32_t n, const AvatarConstant& avatar,
                                           const ValueArrayConstant& animatedValues, memory::Allocator& allocator);
void DestroyClipBlendingArray(ClipBlendingArray* array, memory::Allocator& allocator);

// One memory per state machine, one blending state per layer (its snapshot records over the
// animated values and as the avatar needs them), the layers' default weights and the
// parameters at their defaults. Null when the allocator gives nothing.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ValueArrayConstant& animatedValues, memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
// Sized by the animation set's largest clip blend of one layer.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar,
                                               const animation::AnimationSet& animationSet,
                                               const ValueArrayConstant& animatedValues,
                                               memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);

// Does nothing without a controller or without the controller's memory and workspace.
void EvaluateStateMachines(const AvatarInput& input, AvatarMemory& memory, AvatarWorkspace& workspace,
                           const ControllerConstant* controller, const animation::AnimationSet* animationSet);
}
