// A character's bare-handed attack: its detector, armed at Init and switched with the character.
#pragma once

#include "Game/Characters/ICharacter.h"

namespace Corvane::Speck
{
class AnimationHitDetector;

class CombatController : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CombatController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CombatController")
public:
    // Arms the detector with a normal hit of 1 by the character, then switches it on.
    void Init(ICharacter* character);
    void Disable(bool tf);
    void Disable() { Disable(true); }
    bool get_isEnabled() const { return isEnabled; }
    // The lowest and highest world y of the detector's collider; the float's far ends without one.
    float get_lowestPosition();
    float get_highestPosition();

    AnimationHitDetector* unarmedWeaponHitDetector = nullptr;
    bool isEnabled = false;
};
}
