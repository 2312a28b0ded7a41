// Rigidbody interpolation: rigidbodies move only in fixed steps, frames come at their own rate.
// A rigidbody that interpolates (or extrapolates) has a node in one list; the fixed step
// records its pose, the frame's first fixed step starts from the simulated pose again, and
// after the frame's fixed steps its transform is placed between (or ahead of) its poses.
#pragma once

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

class Rigidbody;

struct RigidbodyInterpolationNode
{
    explicit RigidbodyInterpolationNode(Rigidbody* owner) : links(this), rigidbody(owner) {}

    ListNode<RigidbodyInterpolationNode> links;
    // The body's pose before the last fixed step (interpolation only).
    Vector3f previousPosition = Vector3f::Zero();
    Quaternionf previousRotation = Quaternionf::Identity();
    Rigidbody* rigidbody;
    // Set at creation and by every teleport, cleared by the next fixed step; while set the
    // interpolation leaves the transform alone.
    bool notYetStepped = true;
};

// A node made for the rigidbody, appended at the end of the list; destroying unlinks it.
RigidbodyInterpolationNode* CreateInterpolationNode(Rigidbody* rigidbody);
void DestroyInterpolationNode(RigidbodyInterpolationNode* node);
List<RigidbodyInterpolationNode>& GetRigidbodyInterpolationList();

// Inside the fixed step, before the simulation: clears the flags and records the poses.
void RecordInterpolatedPoses();
// Before the frame's first fixed step: awake bodies' transforms back at their simulated poses.
void ResetInterpolatedTransforms();
// After the frame's fixed steps.
void InterpolateRigidbodies();
