/*
 * Finds a usable rigid body and builds vectors for the physics actions.
 */
#include "Kits/StateActions/Physics/PhysicsActionSupport.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
SE::Rigidbody* RigidbodyOf(SE::GameObject* gameObject)
{
    if (!SE::ObjectRef<SE::GameObject>(gameObject))
        return nullptr;
    // The wrapper makes a destroyed body test as none.
    SE::ObjectRef<SE::Rigidbody> body = ScriptViewAs<SE::Rigidbody>(gameObject->get_rigidbody());
    return body ? body.Get() : nullptr;
}

SE::Vector3 ComposedVector(FsmVector3* vector, FsmFloat* x, FsmFloat* y, FsmFloat* z)
{
    // With a None vector, x 2 and z 4 give (2, 0, 4); overlaying the axes again changes nothing.
    const SE::Vector3 base =
        IsNone(vector) ? SE::Vector3(ReadValue(x), ReadValue(y), ReadValue(z)) : ReadValue(vector);
    return WithAxes(base, x, y, z);
}
}
