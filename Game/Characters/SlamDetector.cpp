/*
 * Finds colliders in a sphere around the object, filtered by layer, and passes the blow on. One
 * path smashes blocks and, when m_damageEnemies is set, hurts hit boxes; the other looks for the
 * hero alone. Both use m_radius, so one setting sizes both blasts.
 */
#include "Game/Characters/SlamDetector.h"

#include "Game/Characters/DamageData.h"
#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
void SlamDetector::Attack(IDoodad* attacker)
{
    Tobbin* hero = Tobbin::get_instance();
    ScriptArrayOf<RevazErevav::Collider*>* found =
        RevazErevav::Physics::OverlapSphere(get_transform()->get_position(), m_radius, _blastLayerMask);
    for (RevazErevav::Collider* collider : *found)
    {
        // Tested at each turn, since a hit dealt earlier in the loop could destroy an object that
        // stands later in the array.
        if (!Framework::IsAlive(collider))
            continue;
        ISmashBlock* block = ISmashBlock::On(collider, !m_destroySmashBlocks);
        if (block != nullptr)
            block->StartSmash(attacker, 0, 0.0f);
        // Blocks have been handled by now, so a detector with this flag off still smashes them.
        if (!m_damageEnemies)
            continue;
        HitBox* box = collider->GetComponent<HitBox>();
        if (box != nullptr && box->takeDamageFromDevoBlast)
            box->TakeDamage(DamageData(hero, DamageData::Method::DevoBlast, 1.0f));
    }
}

void SlamDetector::AttackTobbin(IDoodad* attacker)
{
    ScriptArrayOf<RevazErevav::Collider*>* found =
        RevazErevav::Physics::OverlapSphere(get_transform()->get_position(), m_radius, _heroLayerMask);
    Framework::LogInfo(Framework::RealTimeAndBlank() + "Slam Attack found " + std::to_string(found->GetLength()) +
                       " colliders when attacking tobbin.");
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr)
        return;
    // The layer may hold other colliders, so only a match with the hero's own collider counts.
    // Without an attacker his own position is the source, which gives a zero knock-back direction.
    for (RevazErevav::Collider* collider : *found)
        if (collider != nullptr && collider == hero->get_gameObject()->GetComponent<RevazErevav::Collider>())
            hero->TakeDamage(attacker != nullptr ? attacker->get_position() : hero->get_position(), 1.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SlamDetector)
{
    SCRIPT_FIELD(m_radius);
    SCRIPT_FIELD(m_destroySmashBlocks);
    SCRIPT_FIELD(m_damageEnemies);
    SCRIPT_METHOD(Attack);
    SCRIPT_METHOD(AttackTobbin);
}
