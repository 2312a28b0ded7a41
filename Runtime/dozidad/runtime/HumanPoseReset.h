// The neutral human and hand poses: identity transforms, zero weights, zero muscles.
// Uses the human pose records.
#pragma once

#include "Runtime/dozidad/runtime/HumanPoseRecords.h"

namespace dozidad
{
namespace hand
{
// Identity grab transform; the 20 finger muscles and the four trailing values 0.
void ResetHandPose(human::HandPose& pose);
}

namespace human
{
// Identity root; look-at position and weights 0; every goal identity with weights 0; both hands
// reset; all 52 muscles 0.
void ResetHumanPose(HumanPose& pose);
}
}
