/*
 * Passes contact with a collider that carries an AnimationHitDetector on to the state machine of
 * `m_character` as a "shieldBlock" event, logging an error each time.
 */
#include "Game/Enemies/Bosses/SlimeBossAttackDetector.h"

#include "Game/Characters/AnimationHitDetector.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/Npc.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void SlimeBossAttackDetector::OnTriggerStay(SE::Collider* other)
{
    // The detector is looked for on the collider's own game object, not on its parents.
    if (other == nullptr || other->get_gameObject()->GetComponent<AnimationHitDetector>() == nullptr)
        return;
    Framework::LogError("SlimeBossAttackDetector is broken. We have changed the way Tobbin attacks.");
    // Each link from character to movement controller to machine may be absent; the event is then
    // not sent.
    MovementController* movement = Framework::IsAlive(m_character) ? m_character->get_movementController() : nullptr;
    StateWorks::StateKit::StateKitFSM* machine = Framework::IsAlive(movement) ? movement->get_movementFsm() : nullptr;
    // Stay callbacks repeat while the colliders overlap, so the event is sent repeatedly too.
    if (machine != nullptr)
        machine->SendEvent(Framework::Text("shieldBlock"));
}
}

SCRIPT_MEMBERS(Corvane::Speck::SlimeBossAttackDetector)
{
    SCRIPT_FIELD(m_character);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(get_character);
    SCRIPT_METHOD(set_character);
}
