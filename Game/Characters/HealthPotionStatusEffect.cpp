/*
 * Listens for enemy deaths between OnEnter and OnExit and turns each one into a small heal through
 * the hero's HealthController.
 */
#include "Game/Characters/HealthPotionStatusEffect.h"

#include <cmath>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Speck
{
namespace
{
// Both casts are unchecked, so this function may only be registered for EnemyDiedEvent and with a
// HealthPotionStatusEffect as target.
void CallHandleEnemyDied(ScriptObject* target, ScriptObject* record)
{
    static_cast<HealthPotionStatusEffect*>(target)->HandleEnemyDied(static_cast<EnemyDiedEvent*>(record));
}
}

ScriptString* HealthPotionStatusEffect::get_buffIconId()
{
    return Framework::Text("healthPotion");
}

void HealthPotionStatusEffect::OnEnter()
{
    EventBus::get_instance()->AddListener<EnemyDiedEvent>(EventBusHandler::Make(&CallHandleEnemyDied, this));
}

void HealthPotionStatusEffect::OnExit()
{
    EventBus::get_instance()->RemoveListener<EnemyDiedEvent>(EventBusHandler::Make(&CallHandleEnemyDied, this));
}

void HealthPotionStatusEffect::HandleEnemyDied(EnemyDiedEvent*)
{
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr || !Framework::IsAlive(hero->get_healthController()))
        return;
    HealthController* health = hero->get_healthController();
    // A maximum of 250 gives 2.5, rounded up to 3; a maximum of 30 gives 0.3, rounded up to 1.
    // Heal then cuts the amount to what is missing.
    health->Heal(std::fmax(std::ceil(health->get_maxHealth() * _healMultiplier), 1.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::HealthPotionStatusEffect)
{
    SCRIPT_METHOD(HandleEnemyDied);
}
