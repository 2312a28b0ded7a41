// Operations on MotionOutput, the root motion of one clip, one layer or the whole animator:
// reset, copy, weighted blend and interpolation. Which parts of the record take part depends on
// the layer's root-motion flag, whether the avatar is humanoid and the layer's body mask:
//   delta (m_DX, m_GravityWeight): root motion, or humanoid with the mask's root bit;
//   motion (m_MotionX, m_MotionStartX, m_MotionStopX): root motion;
//   previous feet (m_PrevRootX, m_PrevLeftFootX, m_PrevRightFootX): humanoid with both legs;
//   target (m_TargetX): humanoid with the mask's root bit.
// Uses the animator memory records, the human mask and the transform arithmetic.
#pragma once

#include <cstdint>

#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/HumanMask.h"

namespace dozidad
{
namespace animation
{
// Every transform identity, gravity weight 0.
void ResetMotionOutput(MotionOutput& output);
// The selected parts, each transform whole; the gravity weight with the delta.
void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool humanoid,
                      const statemachine::HumanPoseMask& mask);
// Weighted sum of count sources into destination: translations summed, rotations summed with
// each source's sign aligned against the running sum, the weight missing from 1 added to the
// identity rotation, then normalised; the gravity weight divided by the weights' sum.
void BlendMotionOutputs(MotionOutput& destination, const MotionOutput* const* sources, const float* weights,
                        uint32_t count, bool rootMotion, bool humanoid, const statemachine::HumanPoseMask& mask);
// destination moves towards source by w; at w >= 1 it becomes a copy.
void LerpMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool humanoid,
                      const statemachine::HumanPoseMask& mask, float w);
}
}
