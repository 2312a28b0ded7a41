#include "Game/Characters/HealthController.h"

#include <algorithm>

#include "Game/Characters/CharacterVFX.h"
#include "Game/Characters/Tobbin.h"


namespace Corvane::Speck
{
void HealthController::Init(float newMaxHealth)
{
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

void HealthController::TakeDamage(float actualDamage)
{
    const float actual = std::clamp(actualDamage, 0.0f, std::max(m_currentHealth, 0.0f));
    const float remaining = std::clamp(m_currentHealth - actual, 0.0f, std::max(maxHealth, 0.0f));
    set_currentHealth(remaining);
    DispatchHealthChangedEvent();
}

void HealthController::Heal(float healAmount)
{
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
