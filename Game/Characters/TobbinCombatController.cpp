/*
 * Starts the hero's blast and his thrown sword. The blast goes straight to its detector, while the
 * sword first passes a chain of conditions that end the call quietly. The projectile is then
 * copied at its start point, given its end and sent off in the hero's facing.
 */
#include "Game/Characters/TobbinCombatController.h"

#include "Game/Characters/HealthController.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/SlamDetector.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Progress/InventoryService.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
// The detector has to be set on the component; the hero is handed over as the one who attacks.
void TobbinCombatController::DevoBlast()
{
    Framework::Required(m_devoBlastDetector)->Attack(Tobbin::get_instance());
}

void TobbinCombatController::CerebusSwordAttack()
{
    Tobbin* hero = Tobbin::get_instance();
    if (!ServiceLocator::get_isEnabled() || hero == nullptr)
        return;
    InventoryService* inventory = InventoryService::Find();
    // The item is looked up by this exact text, which is spelled differently from the method and
    // the fields. One piece is enough, and it is not used up here.
    if (inventory == nullptr || inventory->GetQuantity(Framework::Text("Cerberus")) < 1)
        return;
    TobbinStats* stats = hero->get_stats();
    HealthController* health = hero->get_healthController();
    // Full health means equal values: 5 of 6 throws nothing.
    if (stats == nullptr || !stats->HasAbility("weapon") || !Framework::IsAlive(health) ||
        health->get_currentHealth() != health->get_maxHealth())
        return;
    // Tested after the conditions above, so the warning appears only when a sword would really
    // have been thrown.
    if (!Framework::IsAlive(m_cerebusProjectile))
    {
        Framework::LogWarning("Tobbin cannot perform CerebusSwordAttack() because the m_cerebusProjectile prefab is missing.");
        return;
    }
    // Fetched before the copy is made, so a missing start point leaves no stray object behind.
    RevazErevav::Transform* start = Framework::Required(m_cerebusStart);
    auto* copy = dynamic_cast<RevazErevav::GameObject*>(RevazErevav::Object::Instantiate(
        m_cerebusProjectile->get_gameObject(), start->get_position(), start->get_rotation()));
    if (copy == nullptr)
        return;
    // Its end is set before it starts, so a sword that fails to start (a prefab without its hit
    // detector raises) still goes after its ten seconds.
    RevazErevav::Object::Destroy(copy, 10.0f);
    Projectile* sword = copy->GetComponent<Projectile>();
    // A copy without a Projectile cannot fly, but its removal is already scheduled.
    if (sword == nullptr)
        return;
    MovementController* movement = hero->get_movementController();
    // Without a living movement controller the sword flies right. The velocity is (10, 0) or (-10,
    // 0), so an unhindered flight covers about 100 units in its ten seconds.
    const bool facingRight = !Framework::IsAlive(movement) || movement->get_facingRight();
    sword->Init(hero, RevazErevav::Vector2(facingRight ? 10.0f : -10.0f, 0.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinCombatController)
{
    SCRIPT_FIELD(m_devoBlastDetector);
    SCRIPT_FIELD(m_enemyHitEffectPrefab);
    SCRIPT_FIELD(m_cerebusProjectile);
    SCRIPT_FIELD(m_cerebusStart);
    SCRIPT_METHOD(get_enemyHitEffectPrefab);
    SCRIPT_METHOD(DevoBlast);
    SCRIPT_METHOD(CerebusSwordAttack);
}
