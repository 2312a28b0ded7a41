// A character's current and maximum health, announcing each change to its listeners with the
// current and the maximum health (callbacks void(const CvCallback&, float current, float max)).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class HealthController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HealthController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "HealthController")
public:
    // The maximum, then the current health to it (announced when it changes).
    void Init(float maxHealth);
    float get_currentHealth() const { return m_currentHealth; }
    // Announces only a change.
    void set_currentHealth(float value);
    float get_maxHealth() const { return maxHealth; }
    // Stores without announcing.
    void set_maxHealth(float value) { maxHealth = value; }
    // Announces a new maximum; the current health stays.
    void SetMaxHealth(float newMaxHealth);
    bool get_isAlive() const { return m_currentHealth > 0.0f; }
    float get_proportionHealth() const { return m_currentHealth / maxHealth; }
    // Lowers the health by the amount clamped to what is left; announces the change, then once more
    // in every case.
    void TakeDamage(float actualDamage);
    // Raises it by at most what is missing; a real heal plays the hero's healed effect and
    // announces once more.
    void Heal(float healAmount);
    void DispatchHealthChangedEvent() { RaiseEvent(HealthChangedEvent, m_currentHealth, maxHealth); }
    void add_HealthChangedEvent(CvCallback* callback) { HealthChangedEvent.push_back(callback); }
    void remove_HealthChangedEvent(CvCallback* callback) { RemoveLastSame(HealthChangedEvent, callback); }

    float m_currentHealth = 0.0f;
    CvCallbackList HealthChangedEvent;
    float maxHealth = 0.0f;
};
}
