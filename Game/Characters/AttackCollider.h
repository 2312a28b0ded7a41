// A fixed hurting collider on a placed object: no memory, every contact counts.
#pragma once

#include "Game/Characters/IAttackCollider.h"
#include "Game/DoodadBase/IDoodad.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class AttackCollider : public RevazErevav::ScriptBehaviour, public virtual IAttackCollider
{
    SCRIPT_CLASS(AttackCollider, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AttackCollider")
public:
    // The doodad it belongs to, its side's layer, and z 0.
    void Start();
    void OnTriggerEnter(RevazErevav::Collider* other);
    void OnTriggerStay(RevazErevav::Collider* other);
    IDoodad* get_attacker() override { return attacker; }

    bool m_friendly = false;
    int32_t m_damageAmount = 1;
    IDoodad* attacker = nullptr;
};
}
