// What the tween actions share beyond their base: points in the target's parent's coordinates,
// the axis parameter's text, and the target choice of the per-frame actions.
#pragma once

#include "Kits/StateActions/Tweens/iTweenFsmAction.h"

namespace StateWorks::StateKit::Actions
{
// The world position as it is in Self space: in the coordinates of the target's parent (the world
// position when the target has none); any other space leaves it as it is.
RevazErevav::Vector3 PositionInParentSpace(RevazErevav::GameObject* target, RevazErevav::Vector3 worldPosition,
                                           int32_t space);

// The "axis" text of an AxisRestriction: its member's name, "" for none.
ScriptString* TweenAxisName(int32_t axis);

// What a per-frame tween action aims at, from its object and vector parameters (an object
// parameter that holds nothing counts as not given).
struct UpdateTarget
{
    // Given alone: the object's transform, followed as it changes.
    RevazErevav::ObjectRef<RevazErevav::GameObject> object;
    // Given with the vector: the object's value plus the vector.
    RevazErevav::ObjectRef<RevazErevav::GameObject> withObject;
    // The vector, zero when None; alone when there is no object.
    RevazErevav::Vector3 vector;
};
UpdateTarget ChooseUpdateTarget(FsmGameObject* objectParameter, FsmVector3* vectorParameter);
}
