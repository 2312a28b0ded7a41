/*
 * Runs the shared life cycle of a character's movement: Awake finds the state machine and holds it
 * still, Init sets it going together with the physics controller, and Kill stops the controller
 * while the machine plays the death. Derived classes supply the character and the controller. Init
 * may follow Kill, so a character can be started again on the same components.
 */
#include "Game/Characters/MovementController.h"

#include "Game/Characters/ICharacter.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"

#include "Game/Framework/LogPrefixes.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using StateWorks::StateKit::StateKitFSM;

void MovementController::InitStatekitFsm()
{
    // A machine that was set beforehand is kept; the lookup runs just while the field is null.
    if (m_movementFsm == nullptr)
        m_movementFsm = get_gameObject()->GetComponent<StateKitFSM>();
    if (m_movementFsm == nullptr)
    {
        Framework::LogError(Framework::RealTimeInBraces() +
                            "The MovementController on " + Framework::Utf8(get_gameObject()->get_name()) +
                            " could not find the required StateKit FSM.");
        return;
    }
    if (m_movementFsm->get_Fsm()->showStateLabel)
        m_movementFsm->get_Fsm()->showStateLabel = false;
}

void MovementController::DeathComplete()
{
    Framework::Required(get_character())->DeathComplete();
}

void MovementController::Awake()
{
    m_isSpawning = m_startsSpawning;
    InitStatekitFsm();
    // A missing machine is tolerated here after the logged error, while Init and Kill demand one.
    if (m_movementFsm == nullptr)
        return;
    m_movementFsm->set_enabled(false);
    // Makes each later enable begin from the start state instead of resuming where the machine
    // stopped.
    m_movementFsm->get_Fsm()->RestartOnEnable = true;
}

void MovementController::Init()
{
    m_isSpawning = m_startsSpawning;
    InitStatekitFsm();
    get_transform()->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    // The machine is enabled before the event is sent, so "START" meets a freshly restarted
    // machine.
    Framework::Required(m_movementFsm)->set_enabled(true);
    m_movementFsm->SendEvent(Framework::Text("START"));
    // A null controller is allowed; the machine then runs without one.
    if (BaseController* controller = get_controller())
        controller->set_enabled(true);
}

void MovementController::Kill()
{
    if (BaseController* controller = get_controller())
        controller->set_enabled(false);
    // The machine stays enabled so that it can act on "death"; Npc::DeathComplete is what disables
    // it.
    Framework::Required(m_movementFsm)->SendEvent(Framework::Text("death"));
    // Puts the spawning flag back to its configured value, ready for the next Init.
    m_isSpawning = m_startsSpawning;
}
}

SCRIPT_MEMBERS(Corvane::Speck::MovementController)
{
    builder.Abstract();
    SCRIPT_FIELD(m_startsSpawning).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_facingRight).Private().NotSerialized();
    SCRIPT_FIELD(m_isSpawning).Private().NotSerialized();
    SCRIPT_FIELD(m_movementFsm).Private().NotSerialized();
    SCRIPT_METHOD(DeathComplete);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Kill);
    SCRIPT_METHOD(InitStatekitFsm);
    SCRIPT_METHOD(get_facingRight);
    SCRIPT_METHOD(set_facingRight);
    SCRIPT_METHOD(get_isSpawning);
    SCRIPT_METHOD(set_isSpawning);
    SCRIPT_METHOD(get_movementFsm);
    SCRIPT_METHOD(set_movementFsm);
}
