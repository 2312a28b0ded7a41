/*
 * Puts a placed hurting collider on its side's layer and messages each collider that touches it.
 * Start finds the attacker that get_attacker hands out, which is null until then.
 */
#include "Game/Characters/AttackCollider.h"

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
void AttackCollider::Start()
{
    attacker = get_gameObject()->GetComponentInParent<Doodad>();
    get_gameObject()->set_layer(m_friendly ? TobbinLayers::_friendlyAttackColliders : TobbinLayers::_enemyAttackColliders);
    RevazErevav::Vector3 at = get_transform()->get_position();
    at.z = 0.0f;
    // The position was read into a local copy, so the change to z takes effect only through this
    // write.
    get_transform()->set_position(at);
}

void AttackCollider::OnTriggerEnter(RevazErevav::Collider* other)
{
    if (other != nullptr)
        other->SendMessage(DetectedHitFromMessage(), this, RevazErevav::SendMessageOptions::DontRequireReceiver);
}

void AttackCollider::OnTriggerStay(RevazErevav::Collider* other)
{
    // Staying repeats the entry message, so one long contact reports many times.
    OnTriggerEnter(other);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AttackCollider)
{
    builder.Interface<Corvane::Speck::IAttackCollider>();
    SCRIPT_FIELD(m_friendly);
    SCRIPT_FIELD(m_damageAmount);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
}
