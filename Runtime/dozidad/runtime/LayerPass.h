// The layer pass, the second step of an animator evaluation: every layer samples the clips its
// state machine selected (current state, next state, an interrupted transition's snapshot),
// blends them into the layer's values and root motion, and composites them into the avatar
// output by the layer's weight, override or additive; then the values no layer wrote take
// their defaults and curve-driven parameters take their curves' values. A humanoid's layers
// also blend and composite human poses by their body masks, measure the feet's speeds and move
// the feet pivot that steadies the root motion. Allocates nothing.
// Uses the evaluation records, the binding constant, motion-set sampling, value blending, the
// motion output operations and the human pose algebra.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/ControllerBindingConstant.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"

namespace dozidad
{
// One layer's results, in the controller workspace.
struct LayerResults
{
    ValueArray* m_Values = nullptr;
    MotionOutput* m_Motion = nullptr;
    human::HumanPose* m_HumanPose = nullptr;
};

// Does nothing without the controller workspace and the output's values.
void EvaluateLayers(const ControllerBindingConstant& binding, const AvatarInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace, animation::ClipEvaluationSet& clipSet);

// Samples and blends layer l (its weight is the caller's) and returns the number of clips
// sampled. firstClipTarget: where layer 0's first clip is sampled (the output's values), or
// null; valuesInTarget is set when the layer's values were left there as sampled.
uint32_t EvaluateLayer(const ControllerBindingConstant& binding, const AvatarInput& input, uint32_t layerIndex,
                       const LayerResults& results, ControllerMemory& memory, AvatarWorkspace& workspace,
                       ValueArray* firstClipTarget, animation::ClipEvaluationSet& clipSet, bool& valuesInTarget);

// The layer's root motion composited into the output: layer 0 copied, later layers of weight
// above 0 interpolated over it (override) or added to it (additive).
void AddLayerMotion(MotionOutput& output, const MotionOutput& layer, uint32_t layerIndex, bool additive,
                    bool rootMotion, bool humanoid, const statemachine::HumanPoseMask& mask, float weight);

// A layer's clip poses into its pose: one full-weight slot copied, several blended by weight,
// none leaving the pose as it was.
void BlendLayerHumanPose(const ClipBlendingArray& blending, uint32_t count, human::HumanPose& layer);

// The layer's pose composited into the output's base and blended poses: layer 0 copied into both
// under the body mask; later layers of weight above 0 added to or blended over the blended pose,
// and the base pose too when the mask has the body transform. A hand the human lacks is left out.
void AddLayerHumanPose(const Human& human, human::HumanPose& base, human::HumanPose& blended,
                       const human::HumanPose& layer, uint32_t layerIndex, bool additive,
                       const statemachine::HumanPoseMask& bodyMask, float weight);

// After every layer: the feet pivot's drift since the last evaluation is taken off m_DX (not on
// the first evaluation), the pivot weight follows the faster foot, the pivot moves between the
// blended pose's feet, and the workspace's avatar transform takes this evaluation's delta.
void UpdateFeetPivot(const Human& human, const AvatarInput& input, MotionOutput& motion,
                     const human::HumanPose& pose, AvatarMemory& memory, AvatarWorkspace& workspace);
}
