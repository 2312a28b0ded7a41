#include "Runtime/dozidad/runtime/LayerPass.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dozidad/runtime/MotionOutput.h"
#include "Runtime/dozidad/runtime/MotionSetSampling.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/dozidad/runtime/ValueBlending.h"

namespace dozidad
{
using namespace animation;
using statemachine::HumanPoseMask;

namespace
{
constexpr float kFullWeightTolerance = 1e-6f;

bool IsFullWeight(float weight)
{
    return std::fabs(weight - 1.0f) < kFullWeightTolerance;
}

bool HasLeaves(const statemachine::StateMachineOutput& output, const statemachine::StateMachineSide& side,
               uint32_t motionSet)
{
    return motionSet < output.m_MotionSetCount && side.m_MotionSets != nullptr &&
           side.m_MotionSets[motionSet].m_Count != 0;
}

// The additive share of a transform: translation x w, rotation scaled from the identity by w,
// scale from 1 by w.
xform WeightedTransform(const xform& x, float w)
{
    using namespace math;
    xform result;
    result.t = Store(_mm_mul_ps(Load(x.t), _mm_set1_ps(w)));
    result.q = Store(Normalize4(_mm_mul_ps(Load(x.q), _mm_setr_ps(w, w, w, 1.0f))));
    const __m128 one = _mm_set1_ps(1.0f);
    result.s = Store(_mm_add_ps(one, _mm_mul_ps(_mm_sub_ps(Load(x.s), one), _mm_set1_ps(w))));
    return result;
}

void AddWeighted(xform& output, const xform& layer, float w)
{
    output = Compose(output, WeightedTransform(layer, w));
}

// The layer's clip slots into its values; returns where they are. sampledInto: layer 0's slot 0
// lies there (the output's values) instead of in the blending array. blendTarget: layer 0 of an
// override layer, whose blend may go straight into the output (weight 1 over unwritten values
// gives the same); valuesInTarget then tells the values were left there.
const ValueArray* BlendLayerValues(const ValueArray& defaults, ClipBlendingArray& blending, uint32_t count,
                                   bool additive, ValueArray* sampledInto, ValueArray* blendTarget,
                                   ValueArray& layerValues, const ValueArrayMask& layerMask, bool& valuesInTarget)
{
    valuesInTarget = false;
    if (count == 0)
    {
        CopyMaskedValues(defaults, layerValues, layerMask);
        return &layerValues;
    }
    if (count == 1 && IsFullWeight(blending.m_Weights[0]))
    {
        valuesInTarget = sampledInto != nullptr || blendTarget != nullptr;
        if (sampledInto != nullptr)
            return sampledInto;
        if (blendTarget == nullptr)
            return blending.m_Values[0];
        CopyMaskedValues(*blending.m_Values[0], *blendTarget, layerMask);
        return blendTarget;
    }
    if (sampledInto != nullptr)
    {
        // Slot 0 lies in the target: it stands in for the slot's own array meanwhile.
        ValueArray* slot0 = blending.m_Values[0];
        blending.m_Values[0] = sampledInto;
        BlendValueArrays(additive ? nullptr : &defaults, layerValues, blending.m_Values, blending.m_Weights, count,
                         layerMask);
        blending.m_Values[0] = slot0;
        return &layerValues;
    }
    ValueArray& output = blendTarget != nullptr ? *blendTarget : layerValues;
    BlendValueArrays(additive ? nullptr : &defaults, output, blending.m_Values, blending.m_Weights, count, layerMask);
    valuesInTarget = blendTarget != nullptr;
    return &output;
}

void BlendLayerMotion(ClipBlendingArray& blending, uint32_t count, const HumanPoseMask& mask, MotionOutput& layer)
{
    if (count == 1 && IsFullWeight(blending.m_Weights[0]))
        CopyMotionOutput(layer, *blending.m_Motions[0], true, false, mask);
    else if (count != 0)
        BlendMotionOutputs(layer, blending.m_Motions, blending.m_Weights, count, true, false, mask);
}

// A float curve drives a bool or trigger parameter as it drives a bool field: true beyond
// this distance from 0.
constexpr float kCurveBoolThreshold = 0.001f;

// An int, bool or trigger parameter from the float value of its curve; a value that fits no
// int (non-finite or out of range) leaves the int as it was, other types are left alone.
void ConvertCurveValue(uint32_t type, float value, uint32_t to, ValueArray& target)
{
    switch (type)
    {
    case kInt32Type:
        // Rounded: a curve keyed at whole numbers may interpolate a hair below one.
        if (to < target.m_IntCount && std::isfinite(value) && value >= -2147483648.0f && value < 2147483648.0f)
            target.m_IntValues[to] = static_cast<int32_t>(std::lround(value));
        break;
    case kBoolType:
    case kTriggerType:
        if (to < target.m_BoolCount)
            target.m_BoolValues[to] = value > kCurveBoolThreshold || value < -kCurveBoolThreshold;
        break;
    default:
        break;
    }
}

// Each curve-driven parameter takes the output value its entry names: copied when both are of
// one type, converted when the value is a curve's float (what every Animator curve gives) and
// the parameter an int, bool or trigger.
void CopyCurveDrivenParameters(const ValueArrayConstant& parameters, const AnimationSet& set,
                               const ValueArrayConstant& animated, const ValueArray& values, ValueArray& target)
{
    const uint32_t count = std::min(parameters.m_Count, set.m_ParameterCount);
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t curve = set.m_ParameterToCurve[i];
        if (curve < 0 || static_cast<uint32_t>(curve) >= animated.m_Count)
            continue;
        const ValueConstant& parameter = parameters.m_ValueArray[i];
        const ValueConstant& value = animated.m_ValueArray[curve];
        const uint32_t to = parameter.m_Index;
        const uint32_t from = value.m_Index;
        if (parameter.m_Type != value.m_Type)
        {
            if (value.m_Type == kFloatType && from < values.m_FloatCount)
                ConvertCurveValue(parameter.m_Type, values.m_FloatValues[from], to, target);
            continue;
        }
        switch (parameter.m_Type)
        {
        case kFloatType:
            if (to < target.m_FloatCount && from < values.m_FloatCount)
                target.m_FloatValues[to] = values.m_FloatValues[from];
            break;
        case kInt32Type:
            if (to < target.m_IntCount && from < values.m_IntCount)
                target.m_IntValues[to] = values.m_IntValues[from];
            break;
        case kBoolType:
        case kTriggerType:
            if (to < target.m_BoolCount && from < values.m_BoolCount)
                target.m_BoolValues[to] = values.m_BoolValues[from];
            break;
        case kPositionType:
            if (to < target.m_PositionCount && from < values.m_PositionCount)
                target.m_PositionValues[to] = values.m_PositionValues[from];
            break;
        case kQuaternionType:
            if (to < target.m_QuaternionCount && from < values.m_QuaternionCount)
                target.m_QuaternionValues[to] = values.m_QuaternionValues[from];
            break;
        case kScaleType:
            if (to < target.m_ScaleCount && from < values.m_ScaleCount)
                target.m_ScaleValues[to] = values.m_ScaleValues[from];
            break;
        default:
            break;
        }
    }
}
}

void AddLayerMotion(MotionOutput& output, const MotionOutput& layer, uint32_t layerIndex, bool additive,
                    bool rootMotion, bool humanoid, const HumanPoseMask& mask, float weight)
{
    if (layerIndex == 0)
    {
        output = layer;
        return;
    }
    if (!(weight > 0.0f))
        return;
    if (!additive)
    {
        LerpMotionOutput(output, layer, rootMotion, humanoid, mask, weight);
        return;
    }
    const bool root = humanoid && human::HumanMaskTest(mask, human::kMaskRootBit);
    if (rootMotion || root)
    {
        AddWeighted(output.m_DX, layer.m_DX, weight);
        output.m_GravityWeight += layer.m_GravityWeight * weight;
    }
    if (rootMotion)
    {
        AddWeighted(output.m_MotionX, layer.m_MotionX, weight);
        AddWeighted(output.m_MotionStartX, layer.m_MotionStartX, weight);
        AddWeighted(output.m_MotionStopX, layer.m_MotionStopX, weight);
    }
    if (humanoid && human::HumanMaskHasLegs(mask))
    {
        AddWeighted(output.m_PrevRootX, layer.m_PrevRootX, weight);
        AddWeighted(output.m_PrevLeftFootX, layer.m_PrevLeftFootX, weight);
        AddWeighted(output.m_PrevRightFootX, layer.m_PrevRightFootX, weight);
    }
    if (root)
        AddWeighted(output.m_TargetX, layer.m_TargetX, weight);
}

namespace
{
uint32_t LeafCount(const statemachine::StateMachineOutput& output, const statemachine::StateMachineSide& side,
                   uint32_t motionSet)
{
    return HasLeaves(output, side, motionSet) ? side.m_MotionSets[motionSet].m_Count : 0u;
}

// EvaluateLayer, telling where the layer's values are: the layer results, a clip slot (one
// full-weight clip), or the first-clip target (valuesInTarget).
uint32_t EvaluateLayerValues(const ControllerBindingConstant& binding, const AvatarInput& input, uint32_t layerIndex,
                             const LayerResults& results, ControllerMemory& memory, AvatarWorkspace& workspace,
                             ValueArray* firstClipTarget, ClipEvaluationSet& clipSet, bool& valuesInTarget,
                             const ValueArray*& layerValues)
{
    valuesInTarget = false;
    layerValues = results.m_Values;
    ControllerWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    const statemachine::LayerConstant& layer = *binding.m_Controller->m_LayerArray[layerIndex];
    const uint32_t machine = layer.m_StateMachineIndex;
    ValueArrayMask& layerMask = *controllerWorkspace.m_LayerMask;
    SetValueArrayMask(layerMask, false);
    if (machine >= memory.m_StateMachineCount || machine >= controllerWorkspace.m_StateMachineCount ||
        layerIndex >= memory.m_LayerCount)
        return 0;
    const StateMachineMemory& machineMemory = *memory.m_StateMachineMemory[machine];
    const statemachine::StateMachineOutput& output = *controllerWorkspace.m_StateMachineOutput[machine];
    BlendingState& snapshot = memory.m_InteruptedTransitionsBlendingStateArray[layerIndex];
    ClipBlendingArray& blending = *controllerWorkspace.m_ClipBlending;
    const bool additive = layer.m_LayerBlendingMode == 1;
    const bool motion = HasRootMotionBone(*binding.m_Avatar) && results.m_Motion != nullptr &&
                        blending.m_Motions != nullptr;
    const float blend = output.m_BlendFactor;
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    uint32_t count = 0;

    // Layer 0's first clip goes straight into the output when it may be the only one; several
    // clips of an override layer 0 are blended into the output instead.
    ValueArray* target = firstClipTarget;
    ValueArray* blendTarget = firstClipTarget != nullptr && !additive ? firstClipTarget : nullptr;
    if (machineMemory.m_InInterruptedTransition && !snapshot.m_DynamicValuesBlending.IsNull() && blending.m_Size != 0)
    {
        // The snapshot takes slot 0, so no clip is sampled into the first-clip target.
        target = nullptr;
        blending.m_Weights[0] = 1.0f - blend;
        CopyValueArray(*snapshot.m_DynamicValuesBlending, *blending.m_Values[0]);
        CopyValueArrayMask(*controllerWorkspace.m_ClipMask, *snapshot.m_DynamicValuesBlendingMask);
        OrValueArrayMask(layerMask, *controllerWorkspace.m_ClipMask);
        if (motion && !snapshot.m_MotionBlending.IsNull())
            CopyMotionOutput(*blending.m_Motions[0], *snapshot.m_MotionBlending, true, false, layer.m_BodyMask);
        count = 1;
        SampleMotionSet(binding, input, layerIndex, additive, false, count, results, workspace, blend, target,
                        clipSet);
    }
    else
    {
        const uint32_t currentLeaves = LeafCount(output, output.m_Current, motionSet);
        const uint32_t nextLeaves = LeafCount(output, output.m_Next, motionSet);
        if (blendTarget != nullptr && currentLeaves + nextLeaves > 1)
            target = nullptr;
        SampleMotionSet(binding, input, layerIndex, additive, true, count, results, workspace,
                        nextLeaves != 0 ? 1.0f - blend : 1.0f, target, clipSet);
        SampleMotionSet(binding, input, layerIndex, additive, false, count, results, workspace,
                        currentLeaves != 0 ? blend : 1.0f, target, clipSet);
    }

    ValueArray* sampledInto = target != nullptr && count != 0 ? target : nullptr;
    layerValues = BlendLayerValues(*binding.m_DefaultValues, blending, count, additive, sampledInto,
                                   sampledInto != nullptr ? nullptr : blendTarget, *results.m_Values, layerMask,
                                   valuesInTarget);
    if (machineMemory.m_InTransition && !snapshot.m_DynamicValuesBlending.IsNull())
    {
        CopyValueArray(*layerValues, *snapshot.m_DynamicValuesBlending);
        CopyValueArrayMask(*snapshot.m_DynamicValuesBlendingMask, layerMask);
    }
    if (motion)
    {
        BlendLayerMotion(blending, count, layer.m_BodyMask, *results.m_Motion);
        if (machineMemory.m_InTransition && !snapshot.m_MotionBlending.IsNull())
            *snapshot.m_MotionBlending = *results.m_Motion;
    }
    return count;
}
}

uint32_t EvaluateLayer(const ControllerBindingConstant& binding, const AvatarInput& input, uint32_t layerIndex,
                       const LayerResults& results, ControllerMemory& memory, AvatarWorkspace& workspace,
                       ValueArray* firstClipTarget, ClipEvaluationSet& clipSet, bool& valuesInTarget)
{
    const ValueArray* values = nullptr;
    const uint32_t count = EvaluateLayerValues(binding, input, layerIndex, results, memory, workspace,
                                               firstClipTarget, clipSet, valuesInTarget, values);
    if (!valuesInTarget && values != results.m_Values)
        CopyMaskedValues(*values, *results.m_Values, *workspace.m_ControllerWorkspace->m_LayerMask);
    return count;
}

void EvaluateLayers(const ControllerBindingConstant& binding, const AvatarInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace, ClipEvaluationSet& clipSet)
{
    ControllerWorkspace* controllerWorkspace = workspace.m_ControllerWorkspace;
    if (controllerWorkspace == nullptr || output.m_Values == nullptr || binding.m_Avatar == nullptr ||
        binding.m_DefaultValues == nullptr || binding.m_AnimationSet == nullptr)
        return;
    ValueArray& values = *output.m_Values;
    ValueArrayMask& unwritten = *controllerWorkspace->m_UnwrittenMask;
    SetValueArrayMask(unwritten, true);
    controllerWorkspace->m_EventRecordCount = 0;
    // Humanoids animate as generic rigs until their passes exist: only a root-motion bone moves.
    const bool motion = HasRootMotionBone(*binding.m_Avatar) && output.m_MotionOutput != nullptr &&
                        controllerWorkspace->m_LayerMotion != nullptr;
    if (motion)
        ResetMotionOutput(*output.m_MotionOutput);

    const ControllerConstant* controller = binding.m_Controller;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    const AnimationSet& set = *binding.m_AnimationSet;
    if (controller != nullptr && controllerMemory != nullptr && !controllerMemory->m_StateMachineMemory.IsNull())
    {
        const LayerResults results{controllerWorkspace->m_LayerValues, controllerWorkspace->m_LayerMotion,
                                   controllerWorkspace->m_LayerHumanPose};
        const uint32_t machines = std::min(controller->m_StateMachineCount, controllerMemory->m_StateMachineCount);
        const uint32_t layers = std::min(controller->m_LayerCount, controllerMemory->m_LayerCount);
        for (uint32_t l = 0; l < layers; ++l)
        {
            const statemachine::LayerConstant& layer = *controller->m_LayerArray[l];
            if (layer.m_StateMachineIndex >= machines)
                continue;
            const StateMachineMemory& machine = *controllerMemory->m_StateMachineMemory[layer.m_StateMachineIndex];
            float weight = 1.0f;
            if (l > 0)
            {
                const uint32_t k = layer.m_StateMachineMotionSetIndex;
                const float autoWeight = k < machine.m_MotionSetCount ? machine.m_MotionSetAutoWeightArray[k] : 0.0f;
                weight = controllerMemory->m_LayerWeights[l] * autoWeight;
            }
            bool valuesInTarget = false;
            const ValueArray* layerValues = nullptr;
            const uint32_t count = EvaluateLayerValues(binding, input, l, results, *controllerMemory, workspace,
                                                       l == 0 ? &values : nullptr, clipSet, valuesInTarget,
                                                       layerValues);
            ValueArrayMask& layerMask = *controllerWorkspace->m_LayerMask;
            if (l < set.m_LayerCount && set.m_LayerMasks != nullptr && set.m_LayerMasks[l] != nullptr)
                AndValueArrayMask(layerMask, *set.m_LayerMasks[l]);
            const bool additive = layer.m_LayerBlendingMode == 1;
            if (valuesInTarget)
            {
                CopyValueArrayMask(unwritten, layerMask);
                InvertValueArrayMask(unwritten);
            }
            else
                BlendValueArrayIntoLayer(*binding.m_DefaultValues, *layerValues, layerMask, additive, values,
                                         unwritten, weight);
            if (motion)
            {
                if (l == 0 && count == 0)
                    ResetMotionOutput(*output.m_MotionOutput);
                else
                {
                    const bool rootMotion = binding.m_LayerRootMotion != nullptr && binding.m_LayerRootMotion[l];
                    AddLayerMotion(*output.m_MotionOutput, *results.m_Motion, l, additive, rootMotion, false,
                                   layer.m_BodyMask, weight);
                }
            }
        }
    }

    CopyMaskedValues(*binding.m_DefaultValues, values, unwritten);
    if (controller != nullptr && controllerMemory != nullptr && !controllerMemory->m_Values.IsNull() &&
        !controller->m_Values.IsNull() && set.m_ParameterToCurve != nullptr && binding.m_AnimatedValues != nullptr)
        CopyCurveDrivenParameters(*controller->m_Values, set, *binding.m_AnimatedValues, values,
                                  *controllerMemory->m_Values);
}
}
