// What the physics actions share: the target's rigid body, vectors put together from a vector
// parameter and three optional axes, and the stored values of the engine's Space.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace StateWorks::StateKit::Actions
{
inline constexpr int32_t kSpaceWorld = static_cast<int32_t>(RevazErevav::Space::World);
inline constexpr int32_t kSpaceSelf = static_cast<int32_t>(RevazErevav::Space::Self);

// The object's rigid body; null for no object, no body or a destroyed one.
RevazErevav::Rigidbody* RigidbodyOf(RevazErevav::GameObject* gameObject);

// The base with each axis that is not None put in its place.
RevazErevav::Vector3 WithAxes(RevazErevav::Vector3 base, FsmFloat* x, FsmFloat* y, FsmFloat* z);

// The force and torque vectors: the three axes alone when the vector is None (each reading 0
// while None), else the vector with the axes given laid over it.
RevazErevav::Vector3 ComposedVector(FsmVector3* vector, FsmFloat* x, FsmFloat* y, FsmFloat* z);
}
