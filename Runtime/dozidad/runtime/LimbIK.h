// Two-bone limb IK on a local and global skeleton pose pair: StretchLimb lengthens a limb a little
// when its target is nearly out of reach; SolveLimbIK bends the middle joint to the target's
// distance and aims the top bone at it, blended by a weight. The global pose must be current for
// the three nodes and their ancestors on entry; the solver refreshes only the chain it needs and
// leaves the top's and the end's globals stale. Allocates nothing. Uses the muscle space
// conversions and the skeleton chains.
#pragma once

#include "Runtime/dozidad/runtime/Skeleton.h"

namespace dozidad
{
// stretch: four equal lanes h. Scales the local translations of middle and end by up to 1 + h as
// the target's distance goes from (1 - h) to (1 + h) of the limb's length.
void StretchLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                 const float4& stretch, SkeletonPose& local, SkeletonPose& global);
// Rewrites the local rotations of top and middle; weight 0 gives them back as they were. A limb
// with a zero-length segment is left as it was.
void SolveLimbIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                 SkeletonPose& local, SkeletonPose& global, float weight);
}
