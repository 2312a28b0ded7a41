// What level objects and enemies do to the hero's movement: named modifiers of its speed, jump and
// gravity (a factor is 1 + the sum of its entries; a source clears its entry by writing 0) and
// named extra velocities, summed and eased in at a rate tied to the hero's speed. StatusEffect is
// the base of timed effects on a character; the health potion heals on every enemy death.
#pragma once

#include "Game/Events/EventRecords.h"
#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
struct ICharacter;

class StatusEffectController : public ScriptObject
{
    SCRIPT_CLASS(StatusEffectController, ScriptObject, kGameAssemblyName, "Corvane.Speck", "StatusEffectController")
public:
    void SetMovementSpeedModifier(ScriptString* key, float modifierValue);
    void SetGravityModifier(ScriptString* key, float modifierValue);
    void SetJumpSpeedModifier(ScriptString* key, float modifierValue);
    void SetAdditionalVelocity(ScriptString* key, RevazErevav::Vector2 additionalVelocity);
    float get_speedModifier() const { return speedModifier; }
    float get_gravityModifier() const { return gravityModifier; }
    // 1 + the sum of the jump entries, worked out at each read.
    float get_jumpModifier() const;
    // Zero while the gameplay is paused, else the eased sum of the extra velocities.
    RevazErevav::Vector2 get_additionalVelocity() const;
    // Once a frame from the hero: the eased sum moves toward the stored sum by at most
    // game frame time x 8 x the hero's movement speed.
    void Update();
    void UpdateSpeedModifier();
    void UpdateGravityModifier();

    template <class V>
    struct Entry
    {
        ScriptString* key;
        V value;
    };

    ScriptVector<Entry<RevazErevav::Vector2>> m_additionalVelocities;
    RevazErevav::Vector2 m_currentMovementSpeedModifier = RevazErevav::Vector2(0.0f, 0.0f);
    ScriptVector<Entry<float>> m_movementSpeedModifiers;
    ScriptVector<Entry<float>> m_jumpSpeedModifiers;
    ScriptVector<Entry<float>> m_gravityModifiers;
    float speedModifier = 1.0f;
    float gravityModifier = 1.0f;
};

// Finished callbacks: void(const CvCallback&, StatusEffect*).
class StatusEffect : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(StatusEffect, ScriptObject, kGameAssemblyName, "Corvane.Speck", "StatusEffect")
public:
    StatusEffect() = default;
    explicit StatusEffect(ICharacter* parentCharacter) : m_character(parentCharacter) {}

    virtual ScriptString* get_buffIconId() = 0;
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    // Listens for the hero's death, then OnEnter.
    void Enter();
    void Update() { OnUpdate(); }
    void Exit();
    void Finish();
    // The hero's death finishes the effect.
    void HandlePlayerDied(TobbinDeathEvent* e);
    ICharacter* get_character() const { return m_character; }
    void add_Finished(CvCallback* callback) { Finished.push_back(callback); }
    void remove_Finished(CvCallback* callback) { RemoveLastSame(Finished, callback); }

    ICharacter* m_character = nullptr;
    CvCallbackList Finished;
};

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
