// What the physics actions share: the target's rigid body and vectors put together from a vector
// parameter and three optional axes.
#pragma once

#include "Kits/StateActions/ActionLibrary.h"
#include "Kits/StateActions/Objects/ObjectActionSupport.h"
#include "Kits/StateKit/FsmOwnerDefault.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace StateWorks::StateKit::Actions
{
// The object's rigid body; null for no object, no body or a destroyed one.
RevazErevav::Rigidbody* RigidbodyOf(RevazErevav::GameObject* gameObject);

// The force and torque vectors: the three axes alone when the vector is None (each reading 0
// while None), else the vector with the axes given laid over it.
RevazErevav::Vector3 ComposedVector(FsmVector3* vector, FsmFloat* x, FsmFloat* y, FsmFloat* z);
}
