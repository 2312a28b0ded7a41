// TriggerColliderTracker: the colliders of chosen layers inside its object's trigger, in the order
// they entered (one entering twice without leaving is listed twice). The list changes only on enter
// and exit, so a collider destroyed or disabled inside stays listed until an exit is reported.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class TriggerColliderTracker : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TriggerColliderTracker, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TriggerColliderTracker")
public:
    using ColliderList = System::Collections::Generic::List<RevazErevav::Collider*>;

    void Awake();
    void Init(int32_t collisionLayerMask) { m_collisionLayerMask = collisionLayerMask; }
    void OnTriggerEnter(RevazErevav::Collider* c);
    void OnTriggerExit(RevazErevav::Collider* c);
    bool get_somethingInTrigger() const { return thingsInTrigger->Count() > 0; }
    RevazErevav::BoxCollider* get_boxCollider();
    ColliderList* get_thingsInTrigger() const { return thingsInTrigger; }
    void set_thingsInTrigger(ColliderList* value) { thingsInTrigger = value; }

    int32_t m_collisionLayerMask = 0;
    ColliderList* thingsInTrigger = nullptr;
};
}
