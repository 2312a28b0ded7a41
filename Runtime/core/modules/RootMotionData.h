// The record of "OnAnimatorMoveBuiltin": what the animator evaluated as root motion in this step,
// for the component that moves the game object (a 3D or 2D rigidbody or a character controller).
#pragma once

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

struct RootMotionData
{
    Vector3f deltaPosition = Vector3f::Zero();
    Quaternionf targetRotation = Quaternionf::Identity();
    float gravityWeight = 0.0f;
    // Set by the component that applied the motion; later receivers leave it alone.
    bool didApply = false;
};
