#include "Runtime/dozidad/runtime/AnimationSet.h"

#include <algorithm>

#include "Runtime/dozidad/runtime/BlendTree.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"

namespace dozidad
{
namespace animation
{
namespace
{
uint32_t MaxBlendedLeafCount(const ControllerConstant& controller)
{
    uint32_t most = 0;
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const uint32_t machineIndex = controller.m_LayerArray[l]->m_StateMachineIndex;
        if (machineIndex >= controller.m_StateMachineCount)
            continue;
        const statemachine::StateMachineConstant& machine = *controller.m_StateMachineArray[machineIndex];
        for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        {
            const statemachine::StateConstant& state = *machine.m_StateConstantArray[s];
            for (uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
                most = std::max(most, statemachine::GetMaxBlendedLeafCount(*state.m_BlendTreeConstantArray[t]));
        }
    }
    return most;
}
}

float GetClipLength(const AnimationSetClip& clip)
{
    return clip.m_Clip != nullptr ? clip.m_Clip->m_StopTime - clip.m_Clip->m_StartTime : 0.0f;
}

AnimationSet* CreateAnimationSet(const ControllerConstant& controller, uint32_t clipCount,
                                 memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(AnimationSet), 8);
    if (memory == nullptr)
        return nullptr;
    AnimationSet* set = new (memory) AnimationSet();
    // Both sides of a transition can blend their leaves at once.
    const uint32_t most = MaxBlendedLeafCount(controller);
    set->m_MaxBlendedClipCount = most == 0 ? 2u : 2u * most;
    set->m_LayerCount = controller.m_LayerCount;
    set->m_ClipCount = clipCount;
    set->m_ClipConstant = NewRecordArray(allocator, clipCount, AnimationSetClip{});
    set->m_ParameterCount = controller.m_Values.IsNull() ? 0u : controller.m_Values->m_Count;
    set->m_ParameterToCurve = NewRecordArray(allocator, set->m_ParameterCount, int32_t{-1});
    set->m_LayerMasks = NewRecordArray<ValueArrayMask*>(allocator, set->m_LayerCount, nullptr);
    if ((clipCount != 0 && set->m_ClipConstant == nullptr) ||
        (set->m_ParameterCount != 0 && set->m_ParameterToCurve == nullptr) ||
        (set->m_LayerCount != 0 && set->m_LayerMasks == nullptr))
    {
        DestroyAnimationSet(set, allocator);
        return nullptr;
    }
    return set;
}

void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    if (set->m_LayerMasks != nullptr)
    {
        for (uint32_t i = 0; i < set->m_LayerCount; ++i)
            DestroyValueArrayMask(set->m_LayerMasks[i], allocator);
    }
    if (set->m_ClipConstant != nullptr)
    {
        for (uint32_t i = 0; i < set->m_ClipCount; ++i)
        {
            AnimationSetClip& clip = set->m_ClipConstant[i];
            allocator.Deallocate(clip.m_PositionBindings);
            allocator.Deallocate(clip.m_QuaternionBindings);
            allocator.Deallocate(clip.m_ScaleBindings);
            allocator.Deallocate(clip.m_FloatBindings);
            allocator.Deallocate(clip.m_IntBindings);
        }
    }
    allocator.Deallocate(set->m_ClipConstant);
    allocator.Deallocate(set->m_ParameterToCurve);
    allocator.Deallocate(set->m_LayerMasks);
    DestroyValueArrayConstant(set->m_AnimatedValues, allocator);
    allocator.Deallocate(set);
}

ClipEvaluationSet* CreateClipEvaluationSet(const AnimationSet& set, bool useRecordedCurveCounts,
                                           memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ClipEvaluationSet), alignof(ClipEvaluationSet));
    if (memory == nullptr)
        return nullptr;
    ClipEvaluationSet* evaluation = new (memory) ClipEvaluationSet();
    evaluation->m_ClipCount = set.m_ClipCount;
    evaluation->m_ClipMemory = NewRecordArray<ClipMemory*>(allocator, set.m_ClipCount, nullptr);
    bool failed = set.m_ClipCount != 0 && evaluation->m_ClipMemory == nullptr;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < set.m_ClipCount && !failed; ++i)
    {
        const AnimationSetClip& clip = set.m_ClipConstant[i];
        if (clip.m_Clip == nullptr || clip.m_Clip->m_Clip.IsNull())
            continue;
        const Clip& curves = *clip.m_Clip->m_Clip;
        const uint32_t count = useRecordedCurveCounts ? clip.m_TotalCurveCount : GetClipCurveCount(curves);
        evaluation->m_ClipMemory[i] = CreateClipMemory(curves, count, allocator);
        failed = evaluation->m_ClipMemory[i] == nullptr;
        largest = std::max(largest, count);
    }
    if (!failed)
    {
        evaluation->m_ClipOutput = CreateClipOutput(largest, allocator);
        failed = evaluation->m_ClipOutput == nullptr;
    }
    if (failed)
    {
        DestroyClipEvaluationSet(evaluation, allocator);
        return nullptr;
    }
    return evaluation;
}

void DestroyClipEvaluationSet(ClipEvaluationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    if (set->m_ClipMemory != nullptr)
    {
        for (uint32_t i = 0; i < set->m_ClipCount; ++i)
            DestroyClipMemory(set->m_ClipMemory[i], allocator);
    }
    allocator.Deallocate(set->m_ClipMemory);
    DestroyClipOutput(set->m_ClipOutput, allocator);
    allocator.Deallocate(set);
}
}
}
