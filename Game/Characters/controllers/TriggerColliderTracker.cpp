/*
 * Keeps a list of colliders that enter the trigger, filtered by a layer mask on entry. Awake makes
 * the list, and the callbacks and get_somethingInTrigger use it without a null test, so it must
 * run first.
 */
#include "Game/Characters/controllers/TriggerColliderTracker.h"

#include "Kits/StateKit/KitLists.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
void TriggerColliderTracker::Awake()
{
    thingsInTrigger = ScriptNew<ColliderList>();
}

void TriggerColliderTracker::OnTriggerEnter(RevazErevav::Collider* c)
{
    // Layer 8 tests bit 1 << 8 = 256. A mask of 0, the default, admits nothing.
    if ((m_collisionLayerMask & (1 << c->get_gameObject()->get_layer())) != 0)
        thingsInTrigger->Add(c);
}

void TriggerColliderTracker::OnTriggerExit(RevazErevav::Collider* c)
{
    // Exits are not filtered by layer, so a collider is still removed if its layer or the mask
    // changed meanwhile.
    StateWorks::StateKit::KitListRemove(thingsInTrigger, c);
}

RevazErevav::BoxCollider* TriggerColliderTracker::get_boxCollider()
{
    return ScriptCastTo<RevazErevav::BoxCollider>(get_gameObject()->get_collider());
}
}

SCRIPT_MEMBERS(Corvane::Speck::TriggerColliderTracker)
{
    SCRIPT_FIELD(m_collisionLayerMask).Private();
    SCRIPT_FIELD(thingsInTrigger).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(get_somethingInTrigger);
    SCRIPT_METHOD(get_boxCollider);
    SCRIPT_METHOD(get_thingsInTrigger);
    SCRIPT_METHOD(set_thingsInTrigger);
}
