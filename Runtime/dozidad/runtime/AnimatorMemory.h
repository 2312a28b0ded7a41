// The per-animator records that persist from one evaluation to the next, rooted at the
// AvatarMemory: the controller memory with one state-machine memory per state machine, one
// blending state per layer, the layer weights and the parameter values; and the snapshot that
// copies such a tree into one self-contained block (its links all relative, so it works
// wherever it is copied). Uses OffsetPtr, ValueArray, the human pose records and BlobWriter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/dozidad/runtime/HumanPoseRecords.h"
#include "Runtime/dozidad/runtime/OffsetPtr.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/dozidad/runtime/Xform.h"

namespace dozidad
{
// Root motion of one evaluation and the transforms it is made from.
struct alignas(16) MotionOutput
{
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0.0f;
};

// A layer's interrupted transition.
struct BlendingState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionOutput> m_MotionBlending;
    OffsetPtr<human::HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0.0f;
};

struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;
};

// m_InteruptedTransitionsBlendingStateArray and m_LayerWeights share m_LayerCount.
struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
};

struct alignas(16) AvatarMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.0f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

struct AvatarMemorySnapshot
{
    void* block = nullptr;
    size_t size = 0;
};

// A new 16-aligned block from the allocator holding the memory and every record reachable from
// it, laid out depth first in field order; null block when the allocator gives none.
AvatarMemorySnapshot SnapshotAvatarMemory(const AvatarMemory& memory, memory::Allocator& allocator);

// The two memories hold the same records with the same counts, so that one can stand in for
// the other (a recorded snapshot played back in place of the live memory of the same binding).
bool HaveSameLayout(const AvatarMemory& a, const AvatarMemory& b);
}
