/*
 * Ties a movement controller to its enemy: get_character finds the Npc from this transform,
 * GetController takes the box controller from that Npc's object, and Init stores it in
 * m_controller, which get_controller hands out. Before Init, get_controller gives whatever the
 * field already holds, possibly null. Hits are passed on to the movement machine as an event.
 */
#include "Game/Characters/NpcCharacterControllerMovementController.h"

#include "Game/Characters/MovementController.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcMovementControllerSupport.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

Npc* NpcCharacterControllerMovementController::get_character()
{
    // Tests for life, not just null, so a destroyed enemy is searched for again.
    if (!Framework::IsAlive(m_character))
        m_character = FindNpcCharacter(get_transform());
    return m_character;
}

BaseController* NpcCharacterControllerMovementController::GetController()
{
    Npc* npc = get_character();
    if (npc == nullptr)
        return nullptr;
    if (auto* box = npc->get_gameObject()->GetComponent<RigidbodySkinnedBoxController>())
        return box;
    // Reached only when the box controller is absent, so an enemy carrying both logs nothing.
    if (npc->get_gameObject()->GetComponent<SE::CharacterController>() != nullptr)
        Framework::LogError("CharacterControllerCapsule has been deleted. Please replace the CharacterController on "
                            "this enemy with a RigidbodySkinnedBoxController.");
    return nullptr;
}

void NpcCharacterControllerMovementController::Init()
{
    MovementController::Init();
    get_transform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    // A controller already in the field is kept; the search only fills a gap.
    if (m_controller == nullptr)
        m_controller = GetController();
}

void NpcCharacterControllerMovementController::HitTaken(SE::Vector2)
{
    // A missing machine costs a warning and the hit is dropped here.
    if (!NpcHasMachine(m_movementFsm, get_character()))
        return;
    m_movementFsm->SendEvent(Framework::Text("getHit"));
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcCharacterControllerMovementController)
{
    SCRIPT_FIELD(m_sleepWhenOffScreen);
    SCRIPT_FIELD(m_controller).Private();
    SCRIPT_FIELD(m_lastChangeTime).Private();
    SCRIPT_FIELD(m_character).Private().NotSerialized();
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(HitTaken);
    SCRIPT_METHOD(GetController);
}
