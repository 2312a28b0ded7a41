/*
 * Builds and frees a controller's lasting memory and its scratch workspace, then runs the
 * controller's state machines against both. The Create functions attach what they allocate before
 * testing for failure and gather failures in one flag, so a half-built tree can be handed to the
 * matching Destroy function. EvaluateStateMachines reads parameters and layer weights from the
 * memory, prepares motion-set weights and consumed flags in the workspace, and runs the machines
 * in index order. The machines share the parameter values and the flags, which is why consumed
 * triggers are cleared after the last machine has run.
 */
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/HumanPoseReset.h"
#include "Runtime/dozidad/runtime/RecordAllocation.h"

namespace dozidad
{
using namespace statemachine;

namespace
{
// A layer's interrupted-transition snapshot over the animated values.
bool FillBlendingState(BlendingState& state, const AvatarConstant& avatar, const ValueArrayConstant& animatedValues,
                       memory::Allocator& allocator)
{
    // Both records are attached before either is checked, and the motion and pose records below
    // follow the same pattern. When one allocation fails, the caller's release can still reach
    // those that succeeded, so nothing is freed here.
    ValueArray* values = CreateValueArray(animatedValues, allocator);
    state.m_DynamicValuesBlending.Set(values);
    ValueArrayMask* mask = CreateValueArrayMask(animatedValues, allocator);
    state.m_DynamicValuesBlendingMask.Set(mask);
    bool failed = values == nullptr || mask == nullptr;
    if (HasMotion(avatar))
    {
        MotionOutput* motion = NewRecord<MotionOutput>(allocator);
        state.m_MotionBlending.Set(motion);
        failed = failed || motion == nullptr;
    }
    if (IsHumanAvatar(avatar))
    {
        human::HumanPose* pose = NewRecord<human::HumanPose>(allocator);
        if (pose != nullptr)
            human::ResetHumanPose(*pose);
        state.m_HumanPoseBlending.Set(pose);
        failed = failed || pose == nullptr;
    }
    return !failed;
}

// Frees the snapshot records but not the BlendingState itself, which is an element of the layer
// array that DestroyControllerMemory frees afterwards. It also runs on states that
// FillBlendingState left partly filled, so some of these pointers may be null.
void ReleaseBlendingState(BlendingState& state, memory::Allocator& allocator)
{
    DestroyValueArray(state.m_DynamicValuesBlending.Get(), allocator);
    DestroyValueArrayMask(state.m_DynamicValuesBlendingMask.Get(), allocator);
    allocator.Deallocate(state.m_MotionBlending.Get());
    allocator.Deallocate(state.m_HumanPoseBlending.Get());
}
}

// Returns a complete memory or null, never a partial one. Counts are written before their arrays
// are allocated because DestroyControllerMemory uses them as loop limits, even when construction
// stopped halfway. A controller without state machines, layers or parameters is no failure: the
// matching members stay unset.
ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const ValueArrayConstant& animatedValues, memory::Allocator& allocator)
{
    ControllerMemory* memory = NewRecord<ControllerMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    bool failed = false;
    memory->m_StateMachineCount = controller.m_StateMachineCount;
    if (controller.m_StateMachineCount != 0)
    {
        auto* machines = NewRecordArray<OffsetPtr<StateMachineMemory>>(allocator, controller.m_StateMachineCount);
        failed = machines == nullptr;
        if (!failed)
            memory->m_StateMachineMemory.Set(machines);
        // The loop stops at the first machine that cannot be created. With three machines and a
        // failure on the second, slot 0 holds a memory and slots 1 and 2 were never set, so the
        // release tests each slot for null before following it.
        for (uint32_t i = 0; i < controller.m_StateMachineCount && !failed; ++i)
        {
            StateMachineMemory* machine = CreateStateMachineMemory(*controller.m_StateMachineArray[i], allocator);
            failed = machine == nullptr;
            if (!failed)
                machines[i].Set(machine);
        }
    }
    memory->m_LayerCount = controller.m_LayerCount;
    if (!failed && controller.m_LayerCount != 0)
    {
        BlendingState* blending = NewRecordArray<BlendingState>(allocator, controller.m_LayerCount);
        float* weights = NewRecordArray<float>(allocator, controller.m_LayerCount);
        failed = blending == nullptr || weights == nullptr;
        // The two arrays are tested separately and not through the joint flag: if just one of them
        // was allocated, it must still be attached, or the release at the end could not find it.
        if (blending != nullptr)
        {
            memory->m_InteruptedTransitionsBlendingStateArray.Set(blending);
            for (uint32_t l = 0; l < controller.m_LayerCount && !failed; ++l)
                failed = !FillBlendingState(blending[l], avatar, animatedValues, allocator);
        }
        if (weights != nullptr)
        {
            memory->m_LayerWeights.Set(weights);
            for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
                weights[l] = controller.m_LayerArray[l]->m_DefaultWeight;
        }
    }
    if (!failed && !controller.m_Values.IsNull())
    {
        ValueArray* values = CreateValueArray(*controller.m_Values, allocator);
        failed = values == nullptr;
        if (values != nullptr)
        {
            // Missing default values are no failure; the array then keeps whatever
            // CreateValueArray put in it.
            if (!controller.m_DefaultValues.IsNull())
                CopyValueArray(*controller.m_DefaultValues, *values);
            memory->m_Values.Set(values);
        }
    }
    if (failed)
    {
        DestroyControllerMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // Contents are freed before the array that points to them. Each array is tested for null
    // first, since construction may have failed before it was attached while its count was already
    // stored.
    if (!memory->m_StateMachineMemory.IsNull())
    {
        for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        {
            if (!memory->m_StateMachineMemory[i].IsNull())
                DestroyStateMachineMemory(memory->m_StateMachineMemory[i].Get(), allocator);
        }
        allocator.Deallocate(memory->m_StateMachineMemory.Get());
    }
    if (!memory->m_InteruptedTransitionsBlendingStateArray.IsNull())
    {
        for (uint32_t l = 0; l < memory->m_LayerCount; ++l)
            ReleaseBlendingState(memory->m_InteruptedTransitionsBlendingStateArray[l], allocator);
        allocator.Deallocate(memory->m_InteruptedTransitionsBlendingStateArray.Get());
    }
    if (!memory->m_LayerWeights.IsNull())
        allocator.Deallocate(memory->m_LayerWeights.Get());
    if (!memory->m_Values.IsNull())
        DestroyValueArray(memory->m_Values.Get(), allocator);
    allocator.Deallocate(memory);
}

// Returns null unless everything the avatar and controller need could be allocated. Each later
// stage runs only while nothing has failed, so inside the Destroy function a null member can mean
// that its stage never ran, that its count is zero, or that this avatar has no use for it.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar,
                                               const animation::AnimationSet& animationSet,
                                               const ValueArrayConstant& animatedValues,
                                               memory::Allocator& allocator)
{
    const uint32_t leafCapacity = animationSet.m_MaxBlendedClipCount;
    ControllerWorkspace* workspace = NewRecord<ControllerWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t machines = controller.m_StateMachineCount;
    workspace->m_StateMachineCount = machines;
    // Filled with nulls because a failure in the loop below leaves later slots untouched while the
    // release walks all of them. With no machines a null array is acceptable, hence the count in
    // the test that follows.
    workspace->m_StateMachineWorkspace = NewRecordArray<StateMachineWorkspace*>(allocator, machines, nullptr);
    workspace->m_StateMachineOutput = NewRecordArray<StateMachineOutput*>(allocator, machines, nullptr);
    bool failed =
        machines != 0 && (workspace->m_StateMachineWorkspace == nullptr || workspace->m_StateMachineOutput == nullptr);
    uint32_t motionSets = 0;
    for (uint32_t i = 0; i < machines && !failed; ++i)
    {
        const StateMachineConstant& machine = *controller.m_StateMachineArray[i];
        // One weight array serves all machines in turn, so it is sized for the largest: machines
        // with 1, 3 and 2 motion sets give 3 floats.
        motionSets = std::max(motionSets, machine.m_MotionSetCount);
        workspace->m_StateMachineWorkspace[i] = CreateStateMachineWorkspace(machine, leafCapacity, allocator);
        workspace->m_StateMachineOutput[i] = CreateStateMachineOutput(machine, leafCapacity, allocator);
        failed = workspace->m_StateMachineWorkspace[i] == nullptr || workspace->m_StateMachineOutput[i] == nullptr;
    }
    if (!failed)
    {
        workspace->m_MotionSetWeightCount = motionSets;
        workspace->m_MotionSetWeights = NewRecordArray<float>(allocator, motionSets, 0.0f);
        failed = motionSets != 0 && workspace->m_MotionSetWeights == nullptr;
    }
    if (!failed && !controller.m_Values.IsNull())
    {
        uint32_t bools = 0;
        // Triggers are counted together with bools because EvaluateStateMachines resets them
        // through the same m_BoolValues array, one flag per entry. Five parameters of which two
        // are bools and one is a trigger give 3 flags.
        for (uint32_t i = 0; i < controller.m_Values->m_Count; ++i)
        {
            const uint32_t type = controller.m_Values->m_ValueArray[i].m_Type;
            bools += type == kBoolType || type == kTriggerType ? 1u : 0u;
        }
        workspace->m_TriggerConsumedCount = bools;
        workspace->m_TriggerConsumed = NewRecordArray<bool>(allocator, bools, false);
        failed = bools != 0 && workspace->m_TriggerConsumed == nullptr;
    }
    if (!failed)
    {
        workspace->m_ClipBlending = CreateClipBlendingArray(leafCapacity, avatar, animatedValues, allocator);
        workspace->m_LayerValues = CreateValueArray(animatedValues, allocator);
        failed = workspace->m_ClipBlending == nullptr || workspace->m_LayerValues == nullptr;
        if (HasMotion(avatar))
        {
            workspace->m_LayerMotion = NewRecord<MotionOutput>(allocator);
            failed = failed || workspace->m_LayerMotion == nullptr;
        }
        if (IsHumanAvatar(avatar))
        {
            workspace->m_LayerHumanPose = NewRecord<human::HumanPose>(allocator);
            if (workspace->m_LayerHumanPose != nullptr)
                human::ResetHumanPose(*workspace->m_LayerHumanPose);
            failed = failed || workspace->m_LayerHumanPose == nullptr;
        }
    }
    if (!failed)
    {
        // Sized for each layer filling every clip slot: 3 layers with a leaf capacity of 4 need 12
        // records. If either factor is 0, so is the capacity, and a null record array is then no
        // failure.
        workspace->m_EventRecordCapacity = controller.m_LayerCount * leafCapacity;
        workspace->m_EventRecords =
            NewRecordArray<AnimatorEventRecord>(allocator, workspace->m_EventRecordCapacity);
        workspace->m_LoopStartValues = CreateValueArray(animatedValues, allocator);
        workspace->m_LoopStopValues = CreateValueArray(animatedValues, allocator);
        workspace->m_ClipMask = CreateValueArrayMask(animatedValues, allocator);
        workspace->m_LayerMask = CreateValueArrayMask(animatedValues, allocator);
        workspace->m_UnwrittenMask = CreateValueArrayMask(animatedValues, allocator);
        failed = (workspace->m_EventRecordCapacity != 0 && workspace->m_EventRecords == nullptr) ||
                 workspace->m_LoopStartValues == nullptr || workspace->m_LoopStopValues == nullptr ||
                 workspace->m_ClipMask == nullptr || workspace->m_LayerMask == nullptr ||
                 workspace->m_UnwrittenMask == nullptr;
    }
    if (failed)
    {
        DestroyControllerWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

// Accepts null and a partly built workspace. The two pointer arrays are tested inside the loop
// because the machine count is stored before they are allocated, so it can be non-zero while
// either is null.
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        if (workspace->m_StateMachineWorkspace != nullptr)
            DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspace[i], allocator);
        if (workspace->m_StateMachineOutput != nullptr)
            DestroyStateMachineOutput(workspace->m_StateMachineOutput[i], allocator);
    }
    allocator.Deallocate(workspace->m_StateMachineWorkspace);
    allocator.Deallocate(workspace->m_StateMachineOutput);
    allocator.Deallocate(workspace->m_MotionSetWeights);
    allocator.Deallocate(workspace->m_TriggerConsumed);
    DestroyClipBlendingArray(workspace->m_ClipBlending, allocator);
    DestroyValueArray(workspace->m_LayerValues, allocator);
    allocator.Deallocate(workspace->m_LayerMotion);
    allocator.Deallocate(workspace->m_LayerHumanPose);
    allocator.Deallocate(workspace->m_EventRecords);
    DestroyValueArray(workspace->m_LoopStartValues, allocator);
    DestroyValueArray(workspace->m_LoopStopValues, allocator);
    DestroyValueArrayMask(workspace->m_ClipMask, allocator);
    DestroyValueArrayMask(workspace->m_LayerMask, allocator);
    DestroyValueArrayMask(workspace->m_UnwrittenMask, allocator);
    allocator.Deallocate(workspace);
}

// Parameters and machine states live in the memory and carry over between calls, while the flags
// and motion-set weights in the workspace are rebuilt on each call. The consumed flags are cleared
// once, before the first machine; the weights are cleared for every machine.
void EvaluateStateMachines(const AvatarInput& input, AvatarMemory& memory, AvatarWorkspace& workspace,
                           const ControllerConstant* controller, const animation::AnimationSet* animationSet)
{
    if (controller == nullptr || memory.m_ControllerMemory.IsNull() || workspace.m_ControllerWorkspace == nullptr)
        return;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    ControllerWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    ValueArray* values = controllerMemory.m_Values.IsNull() ? nullptr : controllerMemory.m_Values.Get();
    workspace.m_IKOnFeet = false;
    // The smaller of the two counts keeps the reset loop at the end inside both arrays. Without
    // parameters it is 0, which also keeps that loop from following the null values pointer.
    const uint32_t boolCount = values != nullptr ? std::min(controllerWorkspace.m_TriggerConsumedCount,
                                                            values->m_BoolCount)
                                                 : 0u;
    std::fill(controllerWorkspace.m_TriggerConsumed,
              controllerWorkspace.m_TriggerConsumed + controllerWorkspace.m_TriggerConsumedCount, false);
    const uint32_t machines = std::min({controller->m_StateMachineCount, controllerMemory.m_StateMachineCount,
                                        controllerWorkspace.m_StateMachineCount});
    float* weights = controllerWorkspace.m_MotionSetWeights;
    for (uint32_t s = 0; s < machines; ++s)
    {
        // Each machine gets only its own layers' weights and request: one without an owning
        // layer must not take another machine's.
        std::fill(weights, weights + controllerWorkspace.m_MotionSetWeightCount, 0.0f);
        GotoStateRequest* request = nullptr;
        for (uint32_t l = 0; l < controller->m_LayerCount; ++l)
        {
            const LayerConstant& layer = *controller->m_LayerArray[l];
            if (layer.m_StateMachineIndex != s)
                continue;
            const uint32_t k = layer.m_StateMachineMotionSetIndex;
            // A layer whose motion set has no weight slot is ignored, and so is its goto request.
            // This also prevents a write to weights[0] when the count is 0.
            if (k >= controllerWorkspace.m_MotionSetWeightCount)
                continue;
            // Motion set 0 gets full weight and supplies the machine's goto request; requests on
            // layers with other sets are not passed on. If layer 0 uses set 0 and layer 1 uses set
            // 1 at weight 0.5, the weights are 1 and 0.5 when layer 1 affects timing, and 1 and 0
            // when it does not. Should several layers name set 0, the last one's request is used.
            if (k == 0)
            {
                weights[0] = 1.0f;
                request = input.m_GotoStateRequestArray != nullptr ? &input.m_GotoStateRequestArray[l] : nullptr;
            }
            else
            {
                // A weight that is no number (a damaged stored layer weight) would make every
                // duration of the owning machine none: the layer counts as one of weight 0, as
                // the layer pass counts it.
                const float layerWeight = controllerMemory.m_LayerWeights[l];
                weights[k] = layer.m_SyncedLayerAffectsTiming && !std::isnan(layerWeight) ? layerWeight : 0.0f;
            }
        }
        StateMachineWorkspace& machineWorkspace = *controllerWorkspace.m_StateMachineWorkspace[s];
        machineWorkspace.m_ValuesConstant = controller->m_Values.IsNull() ? nullptr : controller->m_Values.Get();
        // Every machine gets the same flag array, so a trigger consumed by more than one of them
        // is still reset just once, after the loop.
        machineWorkspace.m_TriggerConsumed = controllerWorkspace.m_TriggerConsumed;
        StateMachineInput machineInput;
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Values = values;
        machineInput.m_MotionSetWeights = weights;
        machineInput.m_GotoStateRequest = request;
        StateMachineOutput& output = *controllerWorkspace.m_StateMachineOutput[s];
        EvaluateStateMachine(*controller->m_StateMachineArray[s], machineInput, output,
                             *controllerMemory.m_StateMachineMemory[s], machineWorkspace, animationSet);
        // One machine asking is enough, through either the current or the next part of its output.
        // The flag was set to false before the loop so that a request from an earlier evaluation
        // does not linger.
        workspace.m_IKOnFeet = workspace.m_IKOnFeet || output.m_Current.m_IKOnFeet || output.m_Next.m_IKOnFeet;
    }
    // Triggers reset only now, so every machine saw them in this evaluation.
    for (uint32_t i = 0; i < boolCount; ++i)
    {
        if (controllerWorkspace.m_TriggerConsumed[i])
            values->m_BoolValues[i] = false;
    }
}
}
