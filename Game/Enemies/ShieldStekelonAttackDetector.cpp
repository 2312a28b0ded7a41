/*
 * Turns a blow that enters the shield zone into an event on the enemy's movement machine. Only
 * colliders whose object has an AnimationHitDetector count. On a break the enemy's hit box is
 * switched on and the zone switches itself off, so the one replaces the other.
 */
#include "Game/Enemies/ShieldStekelonAttackDetector.h"

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void ShieldStekelonAttackDetector::OnTriggerEnter(SE::Collider* other)
{
    if (other == nullptr || other->get_gameObject()->GetComponent<AnimationHitDetector>() == nullptr ||
        !Framework::IsAlive(m_character))
        return;
    MovementController* movement = m_character->get_movementController();
    auto* machine = movement != nullptr ? movement->get_movementFsm() : nullptr;
    Tobbin* hero = Tobbin::get_instance();
    // A missing hero or missing stats count as no weapon, so the shield blocks.
    const bool breaks = hero != nullptr && hero->get_stats() != nullptr && hero->get_stats()->HasAbility("weapon");
    if (machine != nullptr)
        machine->SendEvent(Framework::Text(breaks ? "shieldBreak" : "shieldBlock"));
    if (!breaks)
        return;
    if (Framework::IsAlive(m_character->m_hitBox))
        m_character->m_hitBox->get_gameObject()->SetActive(true);
    // Comes last because it switches off the object this component sits on.
    get_gameObject()->SetActive(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ShieldStekelonAttackDetector)
{
    SCRIPT_FIELD(m_character);
    SCRIPT_METHOD(OnTriggerEnter);
}
