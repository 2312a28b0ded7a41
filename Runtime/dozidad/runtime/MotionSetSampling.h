// Motion-set sampling: for one layer and one side of its state machine, every weighted leaf is
// sampled at its clip time into one clip blending slot (values from the clip's curves through
// its bindings, the loop correction or additive reference, root motion on a root-motion
// avatar) with its weight, and recorded for animation events. Allocates nothing.
// Uses the evaluation records, the animation set, clip sampling and clip time, value blending
// and the clip root motion.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/ControllerBindingConstant.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"

namespace dozidad
{
struct LayerResults;

// Appends one slot per sampled leaf at slotCount (advanced) and one event record per slot.
// firstClipTarget, when given, takes the layer's first slot's values in place of the slot.
void SampleMotionSet(const ControllerBindingConstant& binding, const AvatarInput& input, uint32_t layerIndex,
                     bool additive, bool currentSide, uint32_t& slotCount, const LayerResults& results,
                     AvatarWorkspace& workspace, float sideWeight, ValueArray* firstClipTarget,
                     animation::ClipEvaluationSet& clipSet);

// The target's values from the sampled curves through the clip's bindings, the defaults where
// the clip binds nothing; the clip mask flags what the clip bound.
void ValuesFromClip(const ValueArray& defaults, const float* curves, const animation::AnimationSetClip& clip,
                    int32_t intTableStride, ValueArray& target, ValueArrayMask& clipMask);
// The clip's first and last values of every value the clip mask flags.
void LoopValuesFromClip(const animation::ClipMuscleConstant& constant, const animation::AnimationSetClip& clip,
                        const ValueArrayMask& clipMask, ValueArray& start, ValueArray& stop);
}
