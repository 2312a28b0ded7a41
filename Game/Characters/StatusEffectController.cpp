/*
 * Gathers named influences on the hero's movement. Setters go through Store, which keeps one entry
 * per key; speed and gravity factors are recomputed only when an entry changes, while the jump
 * factor is summed at each read. Extra velocities are summed in Update, which eases the current
 * velocity toward that sum, so Update must run every frame for them to take effect.
 */
#include "Game/Characters/StatusEffectController.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace
{
// Stores under the key; true when the stored value changed. A value that is not finite (damaged
// level data) is refused: summed into the hero's factors it would make his every move NaN.
template <class V>
bool Store(ScriptVector<StatusEffectController::Entry<V>>& entries, ScriptString* key, V value)
{
    // Keys are compared by their text, not by pointer, so two string objects with the same text
    // share one entry.
    const std::string name = Framework::Utf8(key);
    if (!RevazErevav::IsFinite(value))
    {
        Framework::LogError("The status effect '" + name + "' is not a finite number; its entry keeps its value");
        return false;
    }
    for (auto& entry : entries)
        if (Framework::Utf8(entry.key) == name)
        {
            if (entry.value == value)
                return false;
            entry.value = value;
            return true;
        }
    // A new key is added even with value 0 and reports a change. Entries are not removed, so a
    // source writing 0 keeps its place in the list.
    entries.push_back(StatusEffectController::Entry<V>{key, value});
    return true;
}

float Factor(const ScriptVector<StatusEffectController::Entry<float>>& entries)
{
    // For example, entries of 0.25 and -0.5 sum to -0.25 and give a factor of 0.75; an empty list
    // gives 1.
    float sum = 0.0f;
    for (const auto& entry : entries)
        sum += entry.value;
    return 1.0f + sum;
}

// The hero's movement speed: its form's speed under the speed modifier.
float HeroMovementSpeed(const StatusEffectController& effects)
{
    Tobbin* hero = Tobbin::get_instance();
    // Without a hero or his stats the speed is 0, so Update's step is 0 and the eased velocity
    // stays where it is.
    const float formSpeed = hero != nullptr && hero->get_stats() != nullptr ? hero->get_stats()->get_speed() : 0.0f;
    return formSpeed * effects.get_speedModifier();
}
}

void StatusEffectController::SetMovementSpeedModifier(ScriptString* key, float modifierValue)
{
    if (Store(m_movementSpeedModifiers, key, modifierValue))
        UpdateSpeedModifier();
}

void StatusEffectController::SetGravityModifier(ScriptString* key, float modifierValue)
{
    if (Store(m_gravityModifiers, key, modifierValue))
        UpdateGravityModifier();
}

void StatusEffectController::SetJumpSpeedModifier(ScriptString* key, float modifierValue)
{
    Store(m_jumpSpeedModifiers, key, modifierValue);
}

void StatusEffectController::SetAdditionalVelocity(ScriptString* key, RevazErevav::Vector2 additionalVelocity)
{
    Store(m_additionalVelocities, key, additionalVelocity);
}

void StatusEffectController::UpdateSpeedModifier()
{
    speedModifier = Factor(m_movementSpeedModifiers);
}

void StatusEffectController::UpdateGravityModifier()
{
    gravityModifier = Factor(m_gravityModifiers);
}

float StatusEffectController::get_jumpModifier() const
{
    return Factor(m_jumpSpeedModifiers);
}

RevazErevav::Vector2 StatusEffectController::get_additionalVelocity() const
{
    // Only the answer is zero during a pause; the eased value is kept, so the push resumes from it
    // afterwards.
    if (GameplayManager::IsGameplayPaused())
        return RevazErevav::Vector2(0.0f, 0.0f);
    return m_currentMovementSpeedModifier;
}

void StatusEffectController::Update()
{
    RevazErevav::Vector2 target(0.0f, 0.0f);
    for (const auto& entry : m_additionalVelocities)
        target = target + entry.value;
    // With a frame of 0.02 seconds and a hero speed of 5, the step is 0.02 x 8 x 5 = 0.8.
    // MoveTowards stops at the target, so a large step cannot overshoot it.
    const float step = GameTime::get_deltaTime() * 8.0f * HeroMovementSpeed(*this);
    m_currentMovementSpeedModifier = RevazErevav::Vector2::MoveTowards(m_currentMovementSpeedModifier, target, step);
}
}

SCRIPT_MEMBERS(Corvane::Speck::StatusEffectController)
{
    SCRIPT_FIELD(m_currentMovementSpeedModifier).Private();
    SCRIPT_METHOD(SetMovementSpeedModifier);
    SCRIPT_METHOD(SetGravityModifier);
    SCRIPT_METHOD(SetJumpSpeedModifier);
    SCRIPT_METHOD(SetAdditionalVelocity);
    SCRIPT_METHOD(get_speedModifier);
    SCRIPT_METHOD(get_gravityModifier);
    SCRIPT_METHOD(get_jumpModifier);
    SCRIPT_METHOD(get_additionalVelocity);
    SCRIPT_METHOD(Update);
}
