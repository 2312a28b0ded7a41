// What level objects and enemies do to the hero's movement: named modifiers of its speed, jump and
// gravity (a factor is 1 + the sum of its entries; a source clears its entry by writing 0) and
// named extra velocities, summed and eased in at a rate tied to the hero's speed.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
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
}
