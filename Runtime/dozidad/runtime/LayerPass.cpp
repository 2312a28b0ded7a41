/*
 * Evaluates a controller's layers in order and mixes them into one set of values, root motion and
 * human poses. For each layer the clips of the current and next motion sets, or a saved snapshot
 * plus the next set, fill numbered blending slots, which are then blended into the layer's results
 * and added to the output by the layer's weight. Layer 0 may be sampled or blended straight into
 * the output, so it has to come first. A mask of unwritten values runs through the layers and
 * decides what receives defaults at the end. Last come the foot pivot correction and the
 * parameters driven by curves, both of which read the finished output.
 */
#include "Runtime/dozidad/runtime/LayerPass.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/dozidad/runtime/HumanMath.h"
#include "Runtime/dozidad/runtime/HumanPoseAlgebra.h"
#include "Runtime/dozidad/runtime/HumanPoseReset.h"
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
// Lets a weight that misses 1 by rounding still take the copy paths: 0.9999995 counts as full,
// 0.99999 does not.
constexpr float kFullWeightTolerance = 1e-6f;

bool IsFullWeight(float weight)
{
    return std::fabs(weight - 1.0f) < kFullWeightTolerance;
}

bool HasLeaves(const statemachine::StateMachineOutput& output, const statemachine::StateMachineSide& side,
               uint32_t motionSet)
{
    // An index out of range, a side without motion sets and a set with no clips are all treated
    // alike, as nothing to play.
    return motionSet < output.m_MotionSetCount && side.m_MotionSets != nullptr &&
           side.m_MotionSets[motionSet].m_Count != 0;
}

// The additive share of a transform: translation x w, rotation scaled from the identity by w,
// scale from 1 by w.
xform WeightedTransform(const xform& x, float w)
{
    using namespace math;
    xform result;
    result.t = Store(Load(x.t) * simd::Splat(w));
    // Scaling x, y and z but not w, then normalising, shrinks the angle without trigonometry,
    // though not linearly: 90 degrees at w = 0.5 halves the tangent of the half angle and gives
    // about 53 degrees, not 45. At w = 1 the rotation is unchanged.
    result.q = Store(Normalize4(Load(x.q) * simd::Set(w, w, w, 1.0f)));
    const simd::float4 one = simd::Splat(1.0f);
    // Scale is weighted by its distance from 1, so 1.2 at w = 0.5 gives 1.1 and weight 0 gives 1
    // rather than a collapsed 0.
    result.s = Store(one + (Load(x.s) - one) * simd::Splat(w));
    return result;
}

void AddWeighted(xform& output, const xform& layer, float w)
{
    // The share is the inner transform of the composition, so it acts in the space that output
    // already describes, turned and scaled by it.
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
    // A single clip at full weight needs no blending. Where possible its array is returned as it
    // lies, so the caller must not assume that the result is in layerValues.
    if (count == 1 && IsFullWeight(blending.m_Weights[0]))
    {
        valuesInTarget = sampledInto != nullptr || blendTarget != nullptr;
        if (sampledInto != nullptr)
            return sampledInto;
        if (blendTarget == nullptr)
            return blending.m_Values[0];
        // Copies only what the mask covers; the rest of the output is left for the default values
        // that EvaluateLayers fills in at the end.
        CopyMaskedValues(*blending.m_Values[0], *blendTarget, layerMask);
        return blendTarget;
    }
    if (sampledInto != nullptr)
    {
        // Slot 0 lies in the target: it stands in for the slot's own array meanwhile.
        ValueArray* slot0 = blending.m_Values[0];
        // The slot's own pointer is put back after the blend. Otherwise the next layer would
        // sample its first clip into the output values.
        blending.m_Values[0] = sampledInto;
        BlendValueArrays(additive ? nullptr : &defaults, layerValues, blending.m_Values, blending.m_Weights, count,
                         layerMask);
        blending.m_Values[0] = slot0;
        return &layerValues;
    }
    // The result goes to layerValues when there is no blend target. A caller learns which of the
    // two was used from valuesInTarget and the returned pointer.
    ValueArray& output = blendTarget != nullptr ? *blendTarget : layerValues;
    BlendValueArrays(additive ? nullptr : &defaults, output, blending.m_Values, blending.m_Weights, count, layerMask);
    valuesInTarget = blendTarget != nullptr;
    return &output;
}

void BlendLayerMotion(ClipBlendingArray& blending, uint32_t count, bool rootMotion, bool humanoid,
                      const HumanPoseMask& mask, MotionOutput& layer)
{
    // With no clips neither branch writes the layer's record; for layer 0, EvaluateLayers resets
    // the output instead of reading it.
    if (count == 1 && IsFullWeight(blending.m_Weights[0]))
        CopyMotionOutput(layer, *blending.m_Motions[0], rootMotion, humanoid, mask);
    else if (count != 0)
        BlendMotionOutputs(layer, blending.m_Motions, blending.m_Weights, count, rootMotion, humanoid, mask);
}

// The angle vector of a rotation: 2 atan of each vector component over w (w = 0 read as 1e-6).
float AngleVectorLength(const float4& q)
{
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    const float x = 2.0f * std::atan(q.x / w);
    const float y = 2.0f * std::atan(q.y / w);
    const float z = 2.0f * std::atan(q.z / w);
    return std::sqrt(x * x + y * y + z * z);
}

// How fast a slot's foot moved since the previous frame: its goal now, carried into the previous
// frame's motion space by the slot's delta, against the foot the previous frame had.
void FootSpeed(const MotionOutput& motion, const xform& goal, const xform& previousFoot, float deltaTime,
               float& linear, float& angular)
{
    const xform relative = Decompose(previousFoot, Compose(motion.m_DX, goal));
    // Keeps the fastest value seen, so the speeds must be zeroed once a frame before the first
    // slot, as EvaluateLayers does. A foot 0.05 away after 0.02 seconds counts as 2.5. deltaTime
    // must not be 0.
    linear = std::max(linear, hmath::Length3(relative.t) / deltaTime);
    angular = std::max(angular, AngleVectorLength(relative.q) / deltaTime);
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
        if (to < target.m_IntCount && FitsInt32(value))
            target.m_IntValues[to] = static_cast<int32_t>(std::lround(value));
        break;
    case kBoolType:
    case kTriggerType:
        // The sign does not matter: -0.5 gives true and 0.0005 gives false.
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
    // The two tables may differ in length; parameters beyond the shorter one keep their values.
    const uint32_t count = std::min(parameters.m_Count, set.m_ParameterCount);
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t curve = set.m_ParameterToCurve[i];
        // A negative entry means that no curve drives the parameter, which then keeps the value it
        // had.
        if (curve < 0 || static_cast<uint32_t>(curve) >= animated.m_Count)
            continue;
        const ValueConstant& parameter = parameters.m_ValueArray[i];
        const ValueConstant& value = animated.m_ValueArray[curve];
        // Both indices count within the array of the value's own type, not within the list of all
        // values, so the two may differ even for values of one type.
        const uint32_t to = parameter.m_Index;
        const uint32_t from = value.m_Index;
        if (parameter.m_Type != value.m_Type)
        {
            // A float curve is the only source that is converted. With other mismatched types the
            // parameter stays as it was.
            if (value.m_Type == kFloatType && from < values.m_FloatCount)
                ConvertCurveValue(parameter.m_Type, values.m_FloatValues[from], to, target);
            continue;
        }
        switch (parameter.m_Type)
        {
        case kFloatType:
            // As in the cases below, both indices are checked against their own arrays, so an
            // entry that points outside either one is skipped.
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

void BlendLayerHumanPose(const ClipBlendingArray& blending, uint32_t count, human::HumanPose& layer)
{
    // A lone full-weight pose is copied, which spares it the normalising and weighting of a blend.
    // With no clips the layer's pose is not written.
    if (count == 1 && IsFullWeight(blending.m_Weights[0]))
        human::CopyHumanPose(layer, *blending.m_HumanPoses[0], false);
    else if (count != 0)
        human::BlendHumanPoses(layer, blending.m_HumanPoses, blending.m_Weights, count);
}

// Keeps two running poses. blended takes every weighted layer, while base takes a layer above 0
// only if its mask has the root, so a layer limited to, say, an arm shows in blended but not in
// base.
void AddLayerHumanPose(const Human& human, human::HumanPose& base, human::HumanPose& blended,
                       const human::HumanPose& layer, uint32_t layerIndex, bool additive, const HumanPoseMask& bodyMask,
                       float weight)
{
    if (layerIndex == 0)
    {
        // The first layer is copied into both poses through its mask; weight and the additive flag
        // play no part.
        human::CopyHumanPoseMasked(base, layer, bodyMask);
        human::CopyHumanPoseMasked(blended, layer, bodyMask);
        return;
    }
    // Written as a negated comparison so that NaN is turned away along with 0 and negative
    // weights.
    if (!(weight > 0.0f))
        return;
    // A hand the human lacks has no finger muscles to blend.
    HumanPoseMask mask = bodyMask;
    // Works on a local copy, so the layer's own mask stays intact. The hand bits lie in the mask's
    // second word, hence the minus 32: a bit numbered 40 would be bit 8 of word1.
    if (!human.m_HasLeftHand)
        mask.word1 &= ~(1u << (human::kMaskLeftHandBit - 32));
    if (!human.m_HasRightHand)
        mask.word1 &= ~(1u << (human::kMaskRightHandBit - 32));
    const bool root = human::HumanMaskTest(mask, human::kMaskRootBit);
    if (additive)
    {
        human::AdditiveHumanPose(blended, layer, mask, weight);
        if (root)
            human::AdditiveHumanPose(base, layer, mask, weight);
    }
    else
    {
        human::OverrideHumanPose(blended, layer, mask, weight);
        if (root)
            human::OverrideHumanPose(base, layer, mask, weight);
    }
}

void AddLayerMotion(MotionOutput& output, const MotionOutput& layer, uint32_t layerIndex, bool additive,
                    bool rootMotion, bool humanoid, const HumanPoseMask& mask, float weight)
{
    if (layerIndex == 0)
    {
        // The first layer replaces the whole record, without regard to mask, mode or weight, so
        // nothing of the previous content remains.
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
    // A humanoid layer moves the character if its mask has the root, even when the layer has no
    // root motion of its own.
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
    // The previous root and feet follow the legs in the mask, because UpdateFeetPivot compares
    // those feet with the stored pivot; a layer without legs must not shift them.
    if (humanoid && human::HumanMaskHasLegs(mask))
    {
        AddWeighted(output.m_PrevRootX, layer.m_PrevRootX, weight);
        AddWeighted(output.m_PrevLeftFootX, layer.m_PrevLeftFootX, weight);
        AddWeighted(output.m_PrevRightFootX, layer.m_PrevRightFootX, weight);
    }
    if (root)
        AddWeighted(output.m_TargetX, layer.m_TargetX, weight);
}

// Needs the finished motion and pose of all layers. It first corrects this frame's root motion
// with the pivot stored last time, then stores a new pivot and finally moves the avatar transform.
void UpdateFeetPivot(const Human& human, const AvatarInput& input, MotionOutput& motion,
                     const human::HumanPose& pose, AvatarMemory& memory, AvatarWorkspace& workspace)
{
    using hmath::Add;
    using hmath::Scale;
    using hmath::Sub;
    // Weight 0 gives the left foot and weight 1 the right in both uses below.
    auto lerp = [](const float4& a, const float4& b, float w) { return Add(a, Scale(Sub(b, a), w)); };
    xform& dx = motion.m_DX;
    // On the first evaluation there is no stored pivot to compare with, so the root motion is left
    // uncorrected.
    if (!memory.m_FirstEval)
    {
        // The feet's pivot should stay where it was; what it drifted is taken off the root motion.
        const float4 previous = lerp(motion.m_PrevLeftFootX.t, motion.m_PrevRightFootX.t, memory.m_PivotWeight);
        float4 drift = Sub(memory.m_Pivot, previous);
        // Height is left out of the correction, so the feet can still rise and fall with the
        // clips.
        drift.y = 0.0f;
        // Acts as a strength: 0 turns the correction off and 1 takes off the whole drift.
        drift = Scale(drift, input.m_FeetPivotActive);
        // The drift is measured inside the space of dx, so it is scaled and rotated by dx before
        // being added to its translation.
        const float4 scaled{dx.s.x * drift.x, dx.s.y * drift.y, dx.s.z * drift.z, 0.0f};
        dx.t = Add(dx.t, hmath::Rotate(dx.q, scaled));
        dx.t.w = 0.0f;
    }
    const float left = workspace.m_LeftFootSpeedT;
    const float right = workspace.m_RightFootSpeedT;
    // Equals (left + 0.25) / (left + right + 0.5), which leans towards the slower foot: left 0 and
    // right 1 give about 0.17, near the left foot, and equal speeds give 0.5. The constant keeps
    // the divisor above 0 when both feet rest.
    memory.m_PivotWeight = std::clamp((2.0f * left + 0.5f) * 0.5f / (left + 0.5f + right), 0.0f, 1.0f);
    // Has to follow the drift step, which still needs the old pivot and weight. The new pivot is
    // taken from this frame's goals and compared at the next evaluation.
    memory.m_Pivot = lerp(pose.m_GoalArray[human::kLeftFootGoal].m_X.t, pose.m_GoalArray[human::kRightFootGoal].m_X.t,
                          memory.m_PivotWeight);
    memory.m_Pivot.w = 0.0f;

    const xform& x = memory.m_AvatarX;
    // The root motion is in units of the human's scale; this turns it into the avatar's size
    // before the avatar's own scale and rotation apply.
    const float4 t = Scale(dx.t, human.m_Scale);
    const float4 scaledT{x.s.x * t.x, x.s.y * t.y, x.s.z * t.z, 0.0f};
    // The moved transform goes to the workspace, while the one in memory is only read here.
    xform& after = workspace.m_AvatarX;
    after.t = Add(x.t, hmath::Rotate(x.q, scaledT));
    after.t.w = 0.0f;
    after.q = hmath::Normalize(hmath::Mul(x.q, dx.q));
    after.s = float4{x.s.x * dx.s.x, x.s.y * dx.s.y, x.s.z * dx.s.z, x.s.w * dx.s.w};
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
    // Starts from an empty mask, so a layer that returns early or plays nothing claims no values
    // in the output.
    SetValueArrayMask(layerMask, false);
    if (machine >= memory.m_StateMachineCount || machine >= controllerWorkspace.m_StateMachineCount ||
        layerIndex >= memory.m_LayerCount)
        return 0;
    const StateMachineMemory& machineMemory = *memory.m_StateMachineMemory[machine];
    const statemachine::StateMachineOutput& output = *controllerWorkspace.m_StateMachineOutput[machine];
    BlendingState& snapshot = memory.m_InteruptedTransitionsBlendingStateArray[layerIndex];
    ClipBlendingArray& blending = *controllerWorkspace.m_ClipBlending;
    const bool additive = layer.m_LayerBlendingMode == 1;
    const bool rootMotionBone = HasRootMotionBone(*binding.m_Avatar);
    // Human poses are evaluated only when the avatar is human and both the result and the slots
    // have room for them; otherwise later steps skip them without touching a pointer.
    const bool humanoid = IsHumanAvatar(*binding.m_Avatar) && results.m_HumanPose != nullptr &&
                          blending.m_HumanPoses != nullptr;
    const bool motion = (rootMotionBone || humanoid) && results.m_Motion != nullptr && blending.m_Motions != nullptr;
    const float blend = output.m_BlendFactor;
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    uint32_t count = 0;

    // Layer 0's first clip goes straight into the output when it may be the only one; several
    // clips of an override layer 0 are blended into the output instead.
    ValueArray* target = firstClipTarget;
    // An additive layer 0 gets no blend target, so a blend of several additive clips ends in the
    // layer's results and goes through the additive mixing in EvaluateLayers.
    ValueArray* blendTarget = firstClipTarget != nullptr && !additive ? firstClipTarget : nullptr;
    if (machineMemory.m_InInterruptedTransition && !snapshot.m_DynamicValuesBlending.IsNull() && blending.m_Size != 0)
    {
        // The snapshot takes slot 0, so no clip is sampled into the first-clip target.
        target = nullptr;
        // The snapshot stands in for the current state: with a blend factor of 0.3 it weighs 0.7
        // and the clips of the next state share 0.3.
        blending.m_Weights[0] = 1.0f - blend;
        // Mind the argument order: value array copies take the source first, while the mask,
        // motion and human pose copies take the destination first.
        CopyValueArray(*snapshot.m_DynamicValuesBlending, *blending.m_Values[0]);
        CopyValueArrayMask(*controllerWorkspace.m_ClipMask, *snapshot.m_DynamicValuesBlendingMask);
        // The values that the snapshot covers count as bound by this layer, in addition to those
        // of the clips sampled next.
        OrValueArrayMask(layerMask, *controllerWorkspace.m_ClipMask);
        if (motion && !snapshot.m_MotionBlending.IsNull())
            CopyMotionOutput(*blending.m_Motions[0], *snapshot.m_MotionBlending, rootMotionBone, humanoid,
                             layer.m_BodyMask);
        if (humanoid && !snapshot.m_HumanPoseBlending.IsNull())
            human::CopyHumanPose(*blending.m_HumanPoses[0], *snapshot.m_HumanPoseBlending, false);
        // Slot 0 is taken, so the next state's clips have to start at slot 1.
        count = 1;
        SampleMotionSet(binding, input, layerIndex, additive, false, count, results, workspace, blend, target,
                        clipSet);
    }
    else
    {
        const uint32_t currentLeaves = LeafCount(output, output.m_Current, motionSet);
        const uint32_t nextLeaves = LeafCount(output, output.m_Next, motionSet);
        // With more than one clip expected, all of them are sampled into their own slots and the
        // blend itself writes to the output, instead of slot 0 lying in the array being written.
        if (blendTarget != nullptr && currentLeaves + nextLeaves > 1)
            target = nullptr;
        // A side without clips gives its weight to the other. With a blend factor of 0.25 the
        // current side gets 0.75, or 1 if the next side is empty, so the pose does not fade
        // towards the defaults.
        SampleMotionSet(binding, input, layerIndex, additive, true, count, results, workspace,
                        nextLeaves != 0 ? 1.0f - blend : 1.0f, target, clipSet);
        SampleMotionSet(binding, input, layerIndex, additive, false, count, results, workspace,
                        currentLeaves != 0 ? blend : 1.0f, target, clipSet);
    }

    // The target counts as holding slot 0 only if a clip was really sampled; with no clips its
    // content must not be taken for values.
    ValueArray* sampledInto = target != nullptr && count != 0 ? target : nullptr;
    layerValues = BlendLayerValues(*binding.m_DefaultValues, blending, count, additive, sampledInto,
                                   sampledInto != nullptr ? nullptr : blendTarget, *results.m_Values, layerMask,
                                   valuesInTarget);
    // Saves the blended result on each frame of a transition, so that an interruption can continue
    // from the pose last shown. It has to come after the branch above, which may still read the
    // older snapshot.
    if (machineMemory.m_InTransition && !snapshot.m_DynamicValuesBlending.IsNull())
    {
        CopyValueArray(*layerValues, *snapshot.m_DynamicValuesBlending);
        CopyValueArrayMask(*snapshot.m_DynamicValuesBlendingMask, layerMask);
    }
    if (motion)
    {
        BlendLayerMotion(blending, count, rootMotionBone, humanoid, layer.m_BodyMask, *results.m_Motion);
        // The motion snapshot is kept in step with the values, so that an interrupted transition
        // resumes with matching root motion.
        if (machineMemory.m_InTransition && !snapshot.m_MotionBlending.IsNull())
            *snapshot.m_MotionBlending = *results.m_Motion;
    }
    if (humanoid)
    {
        BlendLayerHumanPose(blending, count, *results.m_HumanPose);
        if (machineMemory.m_InTransition && !snapshot.m_HumanPoseBlending.IsNull())
            human::CopyHumanPose(*snapshot.m_HumanPoseBlending, *results.m_HumanPose, false);
        // With no time passed there is no speed to measure, and FootSpeed would divide by zero.
        if (motion && input.m_DeltaTime != 0.0f)
        {
            // Slots are measured one by one, not after blending, so opposite foot movements in two
            // clips do not cancel out. Their weights play no part.
            for (uint32_t i = 0; i < count; ++i)
            {
                const MotionOutput& slotMotion = *blending.m_Motions[i];
                const human::HumanPose& slotPose = *blending.m_HumanPoses[i];
                FootSpeed(slotMotion, slotPose.m_GoalArray[human::kLeftFootGoal].m_X, slotMotion.m_PrevLeftFootX,
                          input.m_DeltaTime, workspace.m_LeftFootSpeedT, workspace.m_LeftFootSpeedQ);
                FootSpeed(slotMotion, slotPose.m_GoalArray[human::kRightFootGoal].m_X, slotMotion.m_PrevRightFootX,
                          input.m_DeltaTime, workspace.m_RightFootSpeedT, workspace.m_RightFootSpeedQ);
            }
        }
    }
    return count;
}
}

// For callers that need the values in one place: they end up in results, or in the first-clip
// target if valuesInTarget is set. EvaluateLayers uses the inner function instead and spares
// itself this copy.
uint32_t EvaluateLayer(const ControllerBindingConstant& binding, const AvatarInput& input, uint32_t layerIndex,
                       const LayerResults& results, ControllerMemory& memory, AvatarWorkspace& workspace,
                       ValueArray* firstClipTarget, ClipEvaluationSet& clipSet, bool& valuesInTarget)
{
    const ValueArray* values = nullptr;
    const uint32_t count = EvaluateLayerValues(binding, input, layerIndex, results, memory, workspace,
                                               firstClipTarget, clipSet, valuesInTarget, values);
    // The values may still lie in a clip slot, which the next layer will overwrite, so they are
    // copied out here.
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
    // A set bit means that no layer has written the value yet, so every value begins as a
    // candidate for its default.
    SetValueArrayMask(unwritten, true);
    controllerWorkspace->m_EventRecordCount = 0;
    const bool rootMotionBone = HasRootMotionBone(*binding.m_Avatar);
    const bool humanoid = IsHumanAvatar(*binding.m_Avatar) && output.m_BaseHumanPose != nullptr &&
                          output.m_HumanPose != nullptr && controllerWorkspace->m_LayerHumanPose != nullptr;
    const bool motion = (rootMotionBone || humanoid) && output.m_MotionOutput != nullptr &&
                        controllerWorkspace->m_LayerMotion != nullptr;
    // Clears last frame's motion, so an avatar with no layer to evaluate reports none.
    if (motion)
        ResetMotionOutput(*output.m_MotionOutput);
    if (humanoid)
    {
        // FootSpeed only ever raises these, so they start from 0 once a frame and then collect the
        // maximum over all layers and clips.
        workspace.m_LeftFootSpeedT = 0.0f;
        workspace.m_LeftFootSpeedQ = 0.0f;
        workspace.m_RightFootSpeedT = 0.0f;
        workspace.m_RightFootSpeedQ = 0.0f;
    }

    const ControllerConstant* controller = binding.m_Controller;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    const AnimationSet& set = *binding.m_AnimationSet;
    if (controller != nullptr && controllerMemory != nullptr && !controllerMemory->m_StateMachineMemory.IsNull())
    {
        const LayerResults results{controllerWorkspace->m_LayerValues, controllerWorkspace->m_LayerMotion,
                                   controllerWorkspace->m_LayerHumanPose};
        // Counts are limited to what both the controller and its memory hold, so that the indices
        // below are valid in both.
        const uint32_t machines = std::min(controller->m_StateMachineCount, controllerMemory->m_StateMachineCount);
        const uint32_t layers = std::min(controller->m_LayerCount, controllerMemory->m_LayerCount);
        for (uint32_t l = 0; l < layers; ++l)
        {
            const statemachine::LayerConstant& layer = *controller->m_LayerArray[l];
            if (layer.m_StateMachineIndex >= machines)
                continue;
            const StateMachineMemory& machine = *controllerMemory->m_StateMachineMemory[layer.m_StateMachineIndex];
            // The first layer is the base and has full weight whatever its stored weight says.
            float weight = 1.0f;
            if (l > 0)
            {
                const uint32_t k = layer.m_StateMachineMotionSetIndex;
                // The state machine contributes a weight of its own per motion set: a layer weight
                // of 0.5 and an auto weight of 0.8 give 0.4. A motion set the machine does not
                // have gives 0.
                const float autoWeight = k < machine.m_MotionSetCount ? machine.m_MotionSetAutoWeightArray[k] : 0.0f;
                weight = controllerMemory->m_LayerWeights[l] * autoWeight;
                // A weight that is no number (a damaged stored layer weight) would blend NaN into
                // every value the layer binds: the layer counts as one of weight 0.
                if (std::isnan(weight))
                    weight = 0.0f;
            }
            bool valuesInTarget = false;
            const ValueArray* layerValues = nullptr;
            // Only layer 0 may write directly to the output; for a later layer that would destroy
            // what the layers below it produced.
            const uint32_t count = EvaluateLayerValues(binding, input, l, results, *controllerMemory, workspace,
                                                       l == 0 ? &values : nullptr, clipSet, valuesInTarget,
                                                       layerValues);
            ValueArrayMask& layerMask = *controllerWorkspace->m_LayerMask;
            // The layer's own mask is applied after sampling, so a value is mixed in only if a
            // clip binds it and the layer allows it.
            if (l < set.m_LayerCount && set.m_LayerMasks != nullptr && set.m_LayerMasks[l] != nullptr)
                AndValueArrayMask(layerMask, *set.m_LayerMasks[l]);
            const bool additive = layer.m_LayerBlendingMode == 1;
            if (valuesInTarget)
            {
                // The values are already in the output, so only the bookkeeping is left: unwritten
                // becomes everything outside the layer's mask. Values that a clip wrote but the
                // mask excludes are thereby replaced with defaults at the end.
                CopyValueArrayMask(unwritten, layerMask);
                InvertValueArrayMask(unwritten);
            }
            else
                BlendValueArrayIntoLayer(*binding.m_DefaultValues, *layerValues, layerMask, additive, values,
                                         unwritten, weight);
            if (motion)
            {
                // With no clips the layer's motion record was not filled on this pass, so the
                // output is reset rather than given an older layer's content.
                if (l == 0 && count == 0)
                    ResetMotionOutput(*output.m_MotionOutput);
                else
                {
                    const bool rootMotion = binding.m_LayerRootMotion != nullptr && binding.m_LayerRootMotion[l];
                    AddLayerMotion(*output.m_MotionOutput, *results.m_Motion, l, additive, rootMotion, humanoid,
                                   layer.m_BodyMask, weight);
                }
            }
            if (humanoid)
            {
                // As with the motion, an empty first layer gives the neutral pose, on which the
                // layers above can still build.
                if (l == 0 && count == 0)
                {
                    human::ResetHumanPose(*output.m_BaseHumanPose);
                    human::ResetHumanPose(*output.m_HumanPose);
                }
                else
                    AddLayerHumanPose(*binding.m_Avatar->m_Human, *output.m_BaseHumanPose, *output.m_HumanPose,
                                      *results.m_HumanPose, l, additive, layer.m_BodyMask, weight);
            }
        }
    }

    // Must follow the last layer, when the mask is final, and precede the parameter copy below,
    // which reads these values.
    CopyMaskedValues(*binding.m_DefaultValues, values, unwritten);
    // Runs once, after all layers, because the foot speeds, the previous feet and the goals are
    // complete only then.
    if (humanoid && motion)
        UpdateFeetPivot(*binding.m_Avatar->m_Human, input, *output.m_MotionOutput, *output.m_HumanPose, memory,
                        workspace);
    // Parameters are written last and so take the values after all layer mixing and defaults, not
    // those of a single layer.
    if (controller != nullptr && controllerMemory != nullptr && !controllerMemory->m_Values.IsNull() &&
        !controller->m_Values.IsNull() && set.m_ParameterToCurve != nullptr && binding.m_AnimatedValues != nullptr)
        CopyCurveDrivenParameters(*controller->m_Values, set, *binding.m_AnimatedValues, values,
                                  *controllerMemory->m_Values);
}
}
