// The health potion's effect: it heals the hero on every enemy death.
#pragma once

#include "Game/Characters/StatusEffect.h"
#include "Game/Events/EventTypes.h"

namespace Corvane::Speck
{
struct ICharacter;

class HealthPotionStatusEffect : public StatusEffect
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(HealthPotionStatusEffect, StatusEffect, kGameAssemblyName, "Corvane.Speck",
                                   "HealthPotionStatusEffect")
public:
    static constexpr float _healMultiplier = 0.01f;

    HealthPotionStatusEffect() = default;
    explicit HealthPotionStatusEffect(ICharacter* parentCharacter) : StatusEffect(parentCharacter) {}
    ScriptString* get_buffIconId() override;
    void OnEnter() override;
    void OnExit() override;
    // Heals the hero by max(ceiling(maximum health x 0.01), 1).
    void HandleEnemyDied(EnemyDiedEvent* e);
};
}
