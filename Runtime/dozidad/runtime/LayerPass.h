// The layer pass, the second step of an animator evaluation: every layer samples the clips its
// state machine selected (current state, next state, an interrupted transition's snapshot),
// blends them into the layer's values and root motion, and composites them into the avatar
// output by the layer's weight, override or additive; then the values no layer wrote take
// their defaults and curve-driven parameters take their curves' values. Allocates nothing.
// Uses the evaluation records, the binding constant, motion-set sampling, value blending and
// the motion output operations.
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
}
