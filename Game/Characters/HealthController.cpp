/*
 * Clamps damage and healing into permitted steps and tells listeners about the result. TakeDamage
 * and Heal pass the new value to set_currentHealth, which stores and announces it but does not
 * clamp, so direct callers answer for the range themselves. Both can raise a second event with the
 * same values, which listeners must tolerate.
 */
#include "Game/Characters/HealthController.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/CharacterVFX.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"


namespace Corvane::Speck
{
void HealthController::Init(float newMaxHealth)
{
    // The maximum is stored first because the setter announces both values; otherwise listeners
    // would get the new health beside the old maximum.
    maxHealth = newMaxHealth;
    set_currentHealth(newMaxHealth);
}

void HealthController::set_currentHealth(float value)
{
    if (value == m_currentHealth)
        return;
    m_currentHealth = value;
    DispatchHealthChangedEvent();
}

void HealthController::SetMaxHealth(float newMaxHealth)
{
    if (newMaxHealth == maxHealth)
        return;
    maxHealth = newMaxHealth;
    DispatchHealthChangedEvent();
}

namespace
{
// A damage or a heal that is not a number would leave the health not a number, neither alive nor
// dead and past every clamp: it is refused, and the health is kept.
bool RefusesAmount(HealthController& health, float amount, const char* what)
{
    if (!std::isnan(amount))
        return false;
    Framework::LogError(Framework::RealTimeAndBlank() + "HealthController on " +
                        Framework::Utf8(health.get_gameObject()->get_name()) + " was given a " + what +
                        " that is not a number; the health stays " +
                        ScriptRuntime::FormatFloat(health.get_currentHealth(), "") + ".");
    return true;
}
}

void HealthController::TakeDamage(float actualDamage)
{
    if (RefusesAmount(*this, actualDamage, "damage"))
        return;
    // The inner max keeps the upper bound from dropping below zero, which std::clamp does not
    // allow. With health 3, damage 5 counts as 3 and damage -2 as 0.
    const float actual = std::clamp(actualDamage, 0.0f, std::max(m_currentHealth, 0.0f));
    // The upper bound matters when SetMaxHealth has left the health above the maximum: health 10,
    // maximum 6 and damage 1 give 9, cut to 6.
    const float remaining = std::clamp(m_currentHealth - actual, 0.0f, std::max(maxHealth, 0.0f));
    set_currentHealth(remaining);
    DispatchHealthChangedEvent();
}

void HealthController::Heal(float healAmount)
{
    if (RefusesAmount(*this, healAmount, "heal"))
        return;
    // At 8 of 10, a heal of 5 counts as 2. Health above the maximum gives a negative difference,
    // raised to 0, so a heal does not lower it.
    const float amount = std::clamp(healAmount, 0.0f, std::max(maxHealth - m_currentHealth, 0.0f));
    set_currentHealth(m_currentHealth + amount);
    if (amount > 0.0f)
    {
        Tobbin* hero = Tobbin::get_instance();
        if (CharacterVFX* effects = hero != nullptr ? hero->get_characterVfx() : nullptr)
            effects->Healed();
        DispatchHealthChangedEvent();
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::HealthController)
{
    SCRIPT_FIELD(m_currentHealth).Private().NotSerialized();
    SCRIPT_FIELD(maxHealth).Private().NotSerialized();
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(get_currentHealth);
    SCRIPT_METHOD(set_currentHealth);
    SCRIPT_METHOD(get_maxHealth);
    SCRIPT_METHOD(set_maxHealth);
    SCRIPT_METHOD(SetMaxHealth);
    SCRIPT_METHOD(get_isAlive);
    SCRIPT_METHOD(get_proportionHealth);
    SCRIPT_METHOD(TakeDamage);
    SCRIPT_METHOD(Heal);
}
