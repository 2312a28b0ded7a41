/*
 * Fetches the colliders in one lookup and switches each to a trigger, so that it reports overlaps
 * instead of blocking.
 */
#include "Game/Presentation/PhysicsHelper.h"

#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void PhysicsHelper::SetAllChildrenToTrigger(RevazErevav::Transform* t)
{
    // A null t raises an error here; an object without colliders gives an empty array.
    ScriptArrayOf<RevazErevav::Collider*>* colliders =
        Framework::Required(t)->get_gameObject()->GetComponentsInChildren<RevazErevav::Collider>();
    for (int32_t i = 0; i < colliders->GetLength(); ++i)
        (*colliders)[i]->set_isTrigger(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::PhysicsHelper)
{
    SCRIPT_METHOD(SetAllChildrenToTrigger);
}
