/*
 * Passes one on/off switch from the character to its unarmed hit detector and reports how far the
 * detector's collider reaches vertically. Init hands the detector its damage first and only then
 * enables it through Disable(false). The detector is tested for being alive before use, so a
 * controller without one still keeps its own flag.
 */
#include "Game/Characters/CombatController.h"

#include <limits>

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/BaseAttackCollider.h"
#include "Game/Framework/FrameworkObjects.h"

namespace Corvane::Speck
{
void CombatController::Init(ICharacter* character)
{
    // The qualified call runs the BaseAttackCollider version of Init even if the detector's class
    // has its own.
    if (Framework::IsAlive(unarmedWeaponHitDetector))
        unarmedWeaponHitDetector->BaseAttackCollider::Init(DamageData(character, DamageData::Method::Normal, 1.0f));
    Disable(false);
}

void CombatController::Disable(bool tf)
{
    isEnabled = !tf;
    if (Framework::IsAlive(unarmedWeaponHitDetector))
        unarmedWeaponHitDetector->Disable(tf);
}

float CombatController::get_lowestPosition()
{
    RevazErevav::Collider* collider = Framework::IsAlive(unarmedWeaponHitDetector)
                                          ? unarmedWeaponHitDetector->get_gameObject()->GetComponent<RevazErevav::Collider>()
                                          : nullptr;
    // The largest float lets a caller that takes the minimum of several positions ignore a missing
    // collider.
    return Framework::IsAlive(collider) ? collider->get_bounds().get_min().y : std::numeric_limits<float>::max();
}

float CombatController::get_highestPosition()
{
    RevazErevav::Collider* collider = Framework::IsAlive(unarmedWeaponHitDetector)
                                          ? unarmedWeaponHitDetector->get_gameObject()->GetComponent<RevazErevav::Collider>()
                                          : nullptr;
    // The negated maximum is needed here because numeric_limits<float>::min() is the smallest
    // positive normal value, not the most negative one.
    return Framework::IsAlive(collider) ? collider->get_bounds().get_max().y : -std::numeric_limits<float>::max();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CombatController)
{
    SCRIPT_FIELD(unarmedWeaponHitDetector);
    SCRIPT_FIELD(isEnabled).Private().NotSerialized();
    builder.Method<static_cast<void (Corvane::Speck::CombatController::*)(bool)>(
        &Corvane::Speck::CombatController::Disable)>("Disable");
    SCRIPT_METHOD(get_isEnabled);
    SCRIPT_METHOD(get_lowestPosition);
    SCRIPT_METHOD(get_highestPosition);
}
