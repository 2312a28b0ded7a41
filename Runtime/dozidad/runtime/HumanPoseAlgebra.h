// Algebra on whole human poses, as blend trees, layers, additive and mirrored clips combine them in
// muscle space: sum, difference, weighting, mirroring, the weighted blend of several poses, and the
// masked override and additive layer operations. They act on the root and goal transforms, the 52
// body muscles and the 40 finger muscles; the look-at, the goal weights and the hands' grab values
// of the destination stay unless stated. Destinations may alias sources. Uses the human pose
// records, HumanPose.h's mask and the pose math.
#pragma once

#include "Runtime/dozidad/runtime/HumanPose.h"

namespace dozidad
{
namespace human
{
// Transforms composed (a then b), muscles added.
void AddHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b);
// Transforms a relative to b (unit scale), muscles a - b.
void SubHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b);
// Transforms by WeightXform, muscles times w.
void WeightHumanPose(HumanPose& destination, const HumanPose& source, float w);
// Left for right, in place; twice gives the pose back.
void MirrorHumanPose(HumanPose& pose);
// The weighted sum of count poses; rotations sign-aligned to the running sum, the weight missing to
// 1 going to the identity rotation.
void BlendHumanPoses(HumanPose& destination, const HumanPose* const* poses, const float* weights, uint32_t count);
// source over destination by w where the mask has the part; w >= 1 copies, w <= 0 does nothing.
void OverrideHumanPose(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, float w);
// source times w added onto destination where the mask has the part.
void AdditiveHumanPose(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, float w);
}
}
