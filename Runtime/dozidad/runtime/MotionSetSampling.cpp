/*
 * Turns the weighted leaves of one layer side into filled blending slots. For each leaf,
 * SampleMotionSet samples the clip's curves into one shared buffer, spreads them over the target
 * values through the bindings, derives root motion or a human pose where the avatar has one, and
 * then applies the additive reference and the loop correction. The clip mask and the loop start
 * and stop arrays are workspace scratch that the next leaf reuses, so a leaf has to be finished
 * before another begins. The layer mask, in contrast, gathers what the leaves bound.
 */
#include "Runtime/dozidad/runtime/MotionSetSampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/ClipRootMotion.h"
#include "Runtime/dozidad/runtime/HumanClipMotion.h"
#include "Runtime/dozidad/runtime/HumanPoseAlgebra.h"
#include "Runtime/dozidad/runtime/LayerPass.h"
#include "Runtime/dozidad/runtime/MotionOutput.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/dozidad/runtime/ValueBlending.h"

namespace dozidad
{
using namespace animation;

namespace
{
// Binding b of a group, -1 when the clip has no array for it.
inline int32_t Binding(const int16_t* bindings, uint32_t v)
{
    // A missing array reads as unbound, so the whole group falls back to its defaults.
    return bindings != nullptr ? bindings[v] : -1;
}

// The integer a curve value selects in the clip's reference table. The value comes from clip
// data: a negative, non-finite or out-of-table offset takes the default.
int32_t ReferenceTableValue(const AnimationSetClip& clip, int32_t stride, float curve, int32_t fallback)
{
    // The range is checked before the cast because converting a negative, non-finite or too large
    // float to uint32_t is undefined; 4294967296 is 2^32, the first value that no longer fits.
    if (clip.m_IntTable == nullptr || stride <= 0 || !std::isfinite(curve) || curve < 0.0f ||
        curve >= 4294967296.0f)
        return fallback;
    // The offset is in bytes and computed in 64 bits so that it can't wrap. With stride 4, a curve
    // value of 2.7 is cut to 2 and gives offset 8, which needs a table of at least 12 bytes.
    const uint64_t offset = static_cast<uint64_t>(static_cast<uint32_t>(curve)) * static_cast<uint64_t>(stride);
    if (offset + sizeof(int32_t) > clip.m_IntTableSize)
        return fallback;
    int32_t value;
    // Copied bytewise, since the stride doesn't guarantee an offset aligned for an int32_t.
    std::memcpy(&value, clip.m_IntTable + offset, sizeof(value));
    return value;
}

// The start and stop values of count consecutive curves from b; beyond the clip's deltas the
// value stays neutral (no loop correction, no additive reference).
void DeltaValues(const ClipMuscleConstant& constant, int32_t b, int count, float4& start, float4& stop)
{
    // Treats the lanes x, y, z, w as four consecutive floats, so count must not exceed 4.
    float* s = &start.x;
    float* e = &stop.x;
    for (int c = 0; c < count; ++c)
    {
        // b must be a real binding. With b = -1 the first component is out of range, but the
        // second would land on curve 0, which is why LoopValuesFromClip tests the clip mask before
        // it calls this. The bound is checked per component: b = 5, count = 3 and 7 deltas fill x
        // and y and leave z neutral.
        const uint32_t curve = static_cast<uint32_t>(b + c);
        if (curve >= constant.m_ValueArrayDeltaCount)
            continue;
        s[c] = constant.m_ValueArrayDelta[curve].m_Start;
        e[c] = constant.m_ValueArrayDelta[curve].m_Stop;
    }
}

bool SideHasLeaves(const statemachine::StateMachineSide& side, uint32_t motionSets, uint32_t index)
{
    // The index is checked before the array is touched; a side without motion sets counts as
    // empty.
    return index < motionSets && side.m_MotionSets != nullptr && side.m_MotionSets[index].m_Count != 0;
}
}

namespace
{
// One group of float4 values: count components from the curves, the rest of the lanes as given.
// Addresses are taken once: the flag stores (bytes) may alias the arrays' offsets.
template <int Components>
void VectorGroupFromClip(const float4* defaults, const float* curves, const int16_t* bindings, uint32_t count,
                         float w, float4* target, bool* clipFlags, bool* layerFlags)
{
    // Each value is written, bound or not, so nothing from the clip that used this target before
    // survives. The clip flags are overwritten, while the layer flags are only ever switched on: a
    // value bound by one leaf stays flagged when the next leaf doesn't bind it.
    for (uint32_t v = 0; v < count; ++v)
    {
        const int32_t b = Binding(bindings, v);
        if (b < 0)
            target[v] = defaults[v];
        else
            target[v] = float4{curves[b], curves[b + 1], curves[b + 2], Components == 4 ? curves[b + 3] : w};
        clipFlags[v] = b >= 0;
        if (layerFlags != nullptr)
            layerFlags[v] = layerFlags[v] || b >= 0;
    }
}

// ValuesFromClip, and with a layer mask given, each bound value flagged in it too.
void FillValuesFromClip(const ValueArray& defaults, const float* curves, const AnimationSetClip& clip,
                        int32_t intTableStride, ValueArray& target, ValueArrayMask& clipMask, ValueArrayMask* layerMask)
{
    // Positions and scales have three curves each, so the fourth lane is supplied here: 0 for
    // positions, 1 for scales. Quaternions read all four lanes from curves, and their 0 goes
    // unused.
    VectorGroupFromClip<3>(defaults.m_PositionValues.Get(), curves, clip.m_PositionBindings, target.m_PositionCount,
                           0.0f, target.m_PositionValues.Get(), clipMask.m_PositionValues.Get(),
                           layerMask != nullptr ? layerMask->m_PositionValues.Get() : nullptr);
    VectorGroupFromClip<4>(defaults.m_QuaternionValues.Get(), curves, clip.m_QuaternionBindings,
                           target.m_QuaternionCount, 0.0f, target.m_QuaternionValues.Get(),
                           clipMask.m_QuaternionValues.Get(),
                           layerMask != nullptr ? layerMask->m_QuaternionValues.Get() : nullptr);
    VectorGroupFromClip<3>(defaults.m_ScaleValues.Get(), curves, clip.m_ScaleBindings, target.m_ScaleCount, 1.0f,
                           target.m_ScaleValues.Get(), clipMask.m_ScaleValues.Get(),
                           layerMask != nullptr ? layerMask->m_ScaleValues.Get() : nullptr);
    const float* floatDefaults = defaults.m_FloatValues.Get();
    float* floats = target.m_FloatValues.Get();
    bool* floatFlags = clipMask.m_FloatValues.Get();
    bool* floatLayer = layerMask != nullptr ? layerMask->m_FloatValues.Get() : nullptr;
    for (uint32_t v = 0; v < target.m_FloatCount; ++v)
    {
        const int32_t b = Binding(clip.m_FloatBindings, v);
        floats[v] = b < 0 ? floatDefaults[v] : curves[b];
        floatFlags[v] = b >= 0;
        if (floatLayer != nullptr)
            floatLayer[v] = floatLayer[v] || b >= 0;
    }
    const int32_t* intDefaults = defaults.m_IntValues.Get();
    int32_t* ints = target.m_IntValues.Get();
    bool* intFlags = clipMask.m_IntValues.Get();
    bool* intLayer = layerMask != nullptr ? layerMask->m_IntValues.Get() : nullptr;
    for (uint32_t v = 0; v < target.m_IntCount; ++v)
    {
        const int32_t b = Binding(clip.m_IntBindings, v);
        // The curve holds a position in the clip's table, not the integer itself. A failed lookup
        // yields the default, yet the value is still flagged as bound below.
        ints[v] = b < 0 ? intDefaults[v] : ReferenceTableValue(clip, intTableStride, curves[b], intDefaults[v]);
        intFlags[v] = b >= 0;
        if (intLayer != nullptr)
            intLayer[v] = intLayer[v] || b >= 0;
    }
}
}

void ValuesFromClip(const ValueArray& defaults, const float* curves, const AnimationSetClip& clip,
                    int32_t intTableStride, ValueArray& target, ValueArrayMask& clipMask)
{
    FillValuesFromClip(defaults, curves, clip, intTableStride, target, clipMask, nullptr);
}

// Writes only the entries flagged in the clip mask; the others keep what an earlier clip left
// there. Whoever reads start and stop must therefore go by the same mask, filled from the same
// clip. Integers get no start or stop values.
void LoopValuesFromClip(const ClipMuscleConstant& constant, const AnimationSetClip& clip,
                        const ValueArrayMask& clipMask, ValueArray& start, ValueArray& stop)
{
    for (uint32_t v = 0; v < start.m_PositionCount; ++v)
    {
        if (!clipMask.m_PositionValues[v])
            continue;
        float4 a{}, b{};
        DeltaValues(constant, Binding(clip.m_PositionBindings, v), 3, a, b);
        start.m_PositionValues[v] = a;
        stop.m_PositionValues[v] = b;
    }
    for (uint32_t v = 0; v < start.m_QuaternionCount; ++v)
    {
        if (!clipMask.m_QuaternionValues[v])
            continue;
        // The identity is the neutral rotation here, as 0 is for positions and floats and 1 for
        // scales, for curves without a delta.
        float4 a{0.0f, 0.0f, 0.0f, 1.0f}, b{0.0f, 0.0f, 0.0f, 1.0f};
        DeltaValues(constant, Binding(clip.m_QuaternionBindings, v), 4, a, b);
        start.m_QuaternionValues[v] = a;
        stop.m_QuaternionValues[v] = b;
    }
    for (uint32_t v = 0; v < start.m_ScaleCount; ++v)
    {
        if (!clipMask.m_ScaleValues[v])
            continue;
        // Only three components are read, so the fourth lane stays 1, matching what sampling
        // writes for scales.
        float4 a{1.0f, 1.0f, 1.0f, 1.0f}, b{1.0f, 1.0f, 1.0f, 1.0f};
        DeltaValues(constant, Binding(clip.m_ScaleBindings, v), 3, a, b);
        start.m_ScaleValues[v] = a;
        stop.m_ScaleValues[v] = b;
    }
    for (uint32_t v = 0; v < start.m_FloatCount; ++v)
    {
        if (!clipMask.m_FloatValues[v])
            continue;
        float4 a{}, b{};
        DeltaValues(constant, Binding(clip.m_FloatBindings, v), 1, a, b);
        start.m_FloatValues[v] = a.x;
        stop.m_FloatValues[v] = b.x;
    }
}

// Leaves are skipped without using up a slot, so slots stay contiguous and slot numbers needn't
// match leaf numbers. slotCount carries on from the caller's value, which lets successive calls
// append to the same blending array.
void SampleMotionSet(const ControllerBindingConstant& binding, const AvatarInput& input, uint32_t layerIndex,
                     bool additive, bool currentSide, uint32_t& slotCount, const LayerResults& results,
                     AvatarWorkspace& workspace, float sideWeight, ValueArray* firstClipTarget,
                     ClipEvaluationSet& clipSet)
{
    (void)results;
    ControllerWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    const ControllerConstant& controller = *binding.m_Controller;
    const AnimationSet& set = *binding.m_AnimationSet;
    const statemachine::LayerConstant& layer = *controller.m_LayerArray[layerIndex];
    if (layer.m_StateMachineIndex >= controllerWorkspace.m_StateMachineCount)
        return;
    const statemachine::StateMachineOutput& output = *controllerWorkspace.m_StateMachineOutput[layer.m_StateMachineIndex];
    const statemachine::StateMachineSide& side = currentSide ? output.m_Current : output.m_Next;
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    if (!SideHasLeaves(side, output.m_MotionSetCount, motionSet))
        return;
    const statemachine::StateMachineLeafList& leaves = side.m_MotionSets[motionSet];
    ClipBlendingArray& blending = *controllerWorkspace.m_ClipBlending;
    // Without the motion and pose arrays a human avatar is sampled for its values alone.
    const bool humanoid = IsHumanAvatar(*binding.m_Avatar) && blending.m_Motions != nullptr &&
                          blending.m_HumanPoses != nullptr;
    const bool rootMotionBone = !humanoid && HasRootMotionBone(*binding.m_Avatar) && blending.m_Motions != nullptr;
    const RootMotionBoneContext boneContext{binding.m_Avatar, binding.m_SkeletonValueBindings,
                                            binding.m_SkeletonValueBindingCount, workspace.m_RootMotionLocalPose,
                                            workspace.m_RootMotionGlobalPose};
    const ValueArray& defaults = *binding.m_DefaultValues;

    // Leaves that no longer fit into the blending array are dropped.
    for (uint32_t i = 0; i < leaves.m_Count && slotCount < blending.m_Size; ++i)
    {
        const uint32_t clipIndex = leaves.m_ClipIndex[i];
        // The same index addresses both the animation set and the per-clip memory, so it has to be
        // in range for both.
        if (clipIndex >= set.m_ClipCount || clipIndex >= clipSet.m_ClipCount)
            continue;
        const AnimationSetClip& entry = set.m_ClipConstant[clipIndex];
        ClipMemory* clipMemory = clipSet.m_ClipMemory[clipIndex];
        if (entry.m_Clip == nullptr || entry.m_Clip->m_Clip.IsNull() || clipMemory == nullptr)
            continue;
        const ClipMuscleConstant& constant = *entry.m_Clip;
        const uint32_t slot = slotCount;
        const bool reverse = leaves.m_Reverse[i];
        // This sum serves the clip time calls below. motionInput carries the leaf's offset alone,
        // and the functions taking it receive the clip constant as well.
        const float cycleOffset = constant.m_CycleOffset + leaves.m_CycleOffset[i];

        ClipMotionInput motionInput;
        motionInput.m_Time = side.m_Time;
        motionInput.m_PreviousTime = side.m_PreviousTime;
        motionInput.m_TargetIndex = std::clamp(input.m_TargetIndex, 0, 5);
        motionInput.m_TargetTime = input.m_TargetTime;
        motionInput.m_Reverse = reverse;
        motionInput.m_Mirror = leaves.m_Mirror[i];
        motionInput.m_CycleOffset = leaves.m_CycleOffset[i];
        // Null for an avatar that is neither humanoid nor has a root-motion bone; the steps below
        // test it before touching the motion.
        MotionOutput* motion = rootMotionBone || humanoid ? blending.m_Motions[slot] : nullptr;
        if (humanoid)
        {
            ResetMotionOutput(*motion);
            ComputePreviousFrameX(constant, motionInput, *motion, *clipMemory);
        }
        else if (motion != nullptr)
        {
            // A slot serves a different clip from one evaluation to the next: nothing of the last
            // clip's start and stop may stay behind for a clip without motion curves.
            ResetMotionOutput(*motion);
            ComputeClipRootMotion(constant, motionInput, *motion, *clipMemory);
        }

        // The redirect applies to slot 0 of the whole blending array, so it takes effect only if
        // slotCount was 0 on entry. The values of slot 0 must then be read from firstClipTarget,
        // as m_Values[0] is not written.
        ValueArray& target = firstClipTarget != nullptr && slot == 0 ? *firstClipTarget : *blending.m_Values[slot];
        float normalized = 0.0f;
        const float clipTime = ComputeClipTime(constant.m_LoopTime, reverse, normalized, side.m_Time,
                                               constant.m_StartTime, constant.m_StopTime, cycleOffset);
        float* curves = clipSet.m_ClipOutput->m_Values;
        // The curve buffer belongs to the clip set and is overwritten by each leaf, so everything
        // that needs raw curves runs before the next iteration.
        SampleClip(*constant.m_Clip, clipTime, *clipMemory, curves);
        FillValuesFromClip(defaults, curves, entry, set.m_IntTableStride, target, *controllerWorkspace.m_ClipMask,
                           controllerWorkspace.m_LayerMask);

        const bool loopBlend = constant.m_LoopTime && constant.m_LoopBlend;
        ValueArray& start = *controllerWorkspace.m_LoopStartValues;
        ValueArray& stop = *controllerWorkspace.m_LoopStopValues;
        // In the remaining case start and stop still hold another clip's values, so later steps
        // may use them only under these same conditions.
        if (additive || loopBlend)
            LoopValuesFromClip(constant, entry, *controllerWorkspace.m_ClipMask, start, stop);

        if (humanoid)
        {
            human::HumanPose& pose = *blending.m_HumanPoses[slot];
            EvaluateHumanClipMotion(constant, motionInput, curves, GetClipCurveCount(constant), *motion, pose,
                                    *clipMemory);
            if (additive)
            {
                // The pose relative to the clip's first pose, mirrored as the leaf plays it, so a
                // clip standing at its start adds nothing.
                human::HumanPose startPose;
                HumanPoseFromStartValues(constant, constant.m_ValueArrayDelta.Get(), constant.m_ValueArrayDeltaCount,
                                         startPose);
                // The start pose comes with the clip's own mirror setting applied or not; only a
                // difference from the leaf's setting calls for another mirroring, and when both
                // are set none is needed.
                if (constant.m_Mirror != motionInput.m_Mirror)
                    human::MirrorHumanPose(startPose);
                // The clip's motion is folded into the root before the subtraction, because the
                // motion output is cleared further down and the movement would otherwise be lost.
                pose.m_RootX = Compose(motion->m_MotionX, pose.m_RootX);
                human::SubHumanPose(pose, pose, startPose);
                // Goals are set to the identity after the subtraction, so an additive slot carries
                // no goal offsets.
                for (uint32_t g = 0; g < human::kGoalCount; ++g)
                    pose.m_GoalArray[g].m_X = xform();
                ResetMotionOutput(*motion);
            }
        }
        else if (motion != nullptr)
        {
            // An additive leaf contributes no root motion. Otherwise the call gets target before
            // the loop correction is added, with start and stop passed separately; they are null
            // without loop blending, since the arrays may then hold another clip's values.
            if (additive)
                ResetMotionOutput(*motion);
            else
                ComputeGenericRootMotion(boneContext, *motion, target, loopBlend ? &start : nullptr,
                                         loopBlend ? &stop : nullptr);
        }
        if (motion != nullptr)
        {
            // Has to follow the resets above, which set the gravity weight to 0, and to precede
            // the additive and loop steps, which would alter a bound curve's value. An additive
            // leaf therefore gets a gravity weight too. Without a bound curve the clip's loop
            // setting decides between 1 and 0.
            const int32_t gravity = set.m_GravityWeightIndex;
            const bool boundGravity = gravity >= 0 && static_cast<uint32_t>(gravity) < target.m_FloatCount &&
                                      Binding(entry.m_FloatBindings, static_cast<uint32_t>(gravity)) >= 0;
            motion->m_GravityWeight = boundGravity ? target.m_FloatValues[gravity]
                                                   : (constant.m_LoopBlendPositionY ? 1.0f : 0.0f);
        }

        // The subtraction needs only the start values, the loop correction both. Each is limited
        // to what this clip bound, so defaults taken for unbound values stay untouched.
        if (additive)
            SubtractReferenceValues(start, target, *controllerWorkspace.m_ClipMask);
        if (loopBlend)
            AddScaledValueDeltas(start, stop, target, *controllerWorkspace.m_ClipMask, normalized);

        // A leaf weight of 0.5 on a side weighted 0.4 gives the slot 0.2.
        const float weight = leaves.m_Weight[i] * sideWeight;
        blending.m_Weights[slot] = weight;
        // With the record array full the event record is dropped, but the slot still counts and is
        // blended.
        if (controllerWorkspace.m_EventRecordCount < controllerWorkspace.m_EventRecordCapacity)
        {
            float previousNormalized = 0.0f;
            AnimatorEventRecord& record = controllerWorkspace.m_EventRecords[controllerWorkspace.m_EventRecordCount++];
            record.m_ClipID = entry.m_ClipID;
            record.m_LayerIndex = static_cast<int32_t>(layerIndex);
            record.m_Weight = weight;
            // Uses the same range, direction and offset as the current time, so the two recorded
            // times can be compared. The normalised time of the previous frame is not needed.
            record.m_PreviousTime = ComputeClipTime(constant.m_LoopTime, reverse, previousNormalized,
                                                    side.m_PreviousTime, constant.m_StartTime, constant.m_StopTime,
                                                    cycleOffset);
            record.m_Time = clipTime;
            record.m_Reverse = reverse;
        }
        // Advanced last, once values, motion and weight are in place, so the count covers finished
        // slots only.
        ++slotCount;
    }
}
}
