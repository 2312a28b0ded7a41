// The engine bodies of RevazErevav.Transform's internal calls: each converts its receiver and
// calls one operation of the engine Transform; records travel by address.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

class Transform;
struct Vector3f;

std::span<const InternalCallGroup> GetTransformBindingGroups();

// Points the transform's forward axis at the world point: the look rotation with `worldUp`,
// else (forward and up parallel) the turn from the forward axis to the direction; nothing
// changes when the point is the transform's own position.
void LookAtWorldPoint(Transform& transform, const Vector3f& worldPoint, const Vector3f& worldUp);
