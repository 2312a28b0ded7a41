// The humanoid passes after the layer pass: the blended human pose completed onto the human
// skeleton (body at its centre of mass, goals in avatar space) with the feet held in place by the
// foot IK, the IK pass that consumes the pose's look-at and goal weights, and the pose carried
// onto the avatar's own skeleton. Each does nothing for an avatar that is not humanoid or lacks
// the human skeleton's workspace poses. Allocates nothing.
// Uses the evaluation records, the human skeleton conversion, the humanoid IK and the limb twists.
#pragma once

#include "Runtime/dozidad/runtime/ControllerEvaluation.h"

namespace dozidad
{
enum AvatarFoot : int
{
    kLeftAvatarFoot = 0,
    kRightAvatarFoot = 1,
};

// The output's base and blended poses completed on the workspace's human skeleton poses from
// m_AvatarX: with the input's pose-copy flag the base pose becomes the blended one; with two or
// more layers the bones take the blended pose's muscles while the body is placed from the base
// pose. Then, when a playing state asks for foot IK, both feet are stabilised.
void FinishHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                     AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller);

// The foot's goal gets full IK weights; with stabilize-feet (not on the first evaluation) it may
// move from where the foot was only as fast as the body and the clips' feet moved, and it is then
// kept as the foot's stored transform; last the feet are spread by the human's feet spacing.
void StabilizeFoot(AvatarFoot foot, const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                   AvatarMemory& memory, AvatarWorkspace& workspace);

// Look-at and goals solved on the human skeleton when the blended pose weights any; the feet's
// goals are stored for the next evaluation and every IK weight is consumed (set to 0).
void ApplyHumanIK(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                  AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller);

// The human skeleton's local pose (as the passes above left it, limb twists distributed) onto the
// output's avatar skeleton pose: the avatar's own nodes at their default pose under m_AvatarX, the
// human root where the avatar has its node, the hips kept where the pose put them in the world. The
// human local pose itself is left as it was, so the pass may run again after another IK round.
void RetargetHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace);
}
