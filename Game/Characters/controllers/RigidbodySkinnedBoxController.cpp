/*
 * Connects the engine's messages and the game's pause event to one SkinnedRigidBox. Awake builds
 * the box and installs it as both the base controller and the base box, so calls through either
 * face reach the same object. Collisions and fixed steps are then passed on to it, and a pause
 * switches the component's enabled state. Awake has to run before the box can do anything; until
 * then the step and collision methods return at once.
 */
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Characters/controllers/SkinnedRigidBox.h"
#include "Game/Framework/FrameworkObjects.h"

#include <cmath>

#include "Game/Characters/MovementController.h"
#include "Game/Characters/NoGrabOrSlide.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/controllers/BaseBoxController.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

// ---------------------------------------------------------------------------------------------

// The component

namespace
{
// The bus calls a plain function with untyped objects. Neither cast is checked, so this may only
// be registered for PauseEvent and with this component as target.
void CallBoxPauseEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<RigidbodySkinnedBoxController*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}
}

// Leaves an object that physics neither pulls nor pushes and whose collider blocks nothing, since
// the box does the moving. A missing collider or body is skipped.
void RigidbodySkinnedBoxController::Reset()
{
    if (auto* collider = ScriptCastTo<SE::Collider>(get_gameObject()->get_collider()))
        collider->set_isTrigger(true);
    if (auto* body = get_gameObject()->GetComponent<SE::Rigidbody>())
    {
        body->set_useGravity(false);
        body->set_isKinematic(true);
    }
}

void RigidbodySkinnedBoxController::Awake()
{
    auto* collider = get_gameObject()->GetComponent<SE::BoxCollider>();
    // The layers and the step flag are handed over here only; this class does not pass on later
    // changes to the two fields.
    rigidBox = ScriptNew<SkinnedRigidBox>(collider, m_collisionLayers.get_value(), m_allowSteps);
    set_baseController(rigidBox);
    set_baseBox(rigidBox);
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&CallBoxPauseEvent, this));
}

void RigidbodySkinnedBoxController::OnDestroy()
{
    // Built from the same function and target as in Awake, since the handler itself is not kept.
    // The two calls must change together, or the bus could go on calling a destroyed component.
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallBoxPauseEvent, this));
}

void RigidbodySkinnedBoxController::HandlePauseEvent(PauseEvent* e)
{
    Tobbin* hero = Tobbin::get_instance();
    // Stays null when there is no living hero or it has no movement component; the box then
    // follows the plain pause.
    const MovementController* heroMovement =
        Framework::IsAlive(hero) ? hero->get_gameObject()->GetComponent<MovementController>() : nullptr;
    // The hero's box is recognised by being the controller its movement uses. A pause that spares
    // the hero (paused true, pauseTobbin false) keeps that box enabled and disables the others.
    if (heroMovement != nullptr && heroMovement->get_controller() == this)
        set_enabled(!(e->get_paused() && e->get_pauseTobbin()));
    else
        set_enabled(!e->get_paused());
}

// Without its box collider the component's wake-up raised and built no box: it sits out the
// steps and collisions rather than reading through none.
void RigidbodySkinnedBoxController::OnCollisionEnter(SE::Collision* collision)
{
    if (rigidBox == nullptr)
        return;
    rigidBox->OnCollisionEnter(collision);
    // This override replaces the base class's handler, so the base has to be called by name to get
    // its share of the contact.
    BaseController::OnCollisionEnter(collision);
}

void RigidbodySkinnedBoxController::OnCollisionStay(SE::Collision* collision)
{
    if (rigidBox == nullptr)
        return;
    rigidBox->OnCollisionStay(collision);
}

void RigidbodySkinnedBoxController::OnCollisionExit()
{
    if (rigidBox == nullptr)
        return;
    rigidBox->OnCollisionExit();
}

void RigidbodySkinnedBoxController::FixedUpdate()
{
    if (rigidBox == nullptr)
        return;
    rigidBox->FixedUpdate();
    // Copied after the step so the fields show its outcome. They are display only: a value typed
    // into them is overwritten on the next step and does not reach the box.
    m_velocityDisplay = get_baseController()->get_velocity();
    m_lastThingBlockingName = rigidBox->lastHitName;
    m_lastThingBlocking = rigidBox->lastHitObject;
}
}

SCRIPT_MEMBERS(Corvane::Speck::RigidbodySkinnedBoxController)
{
    SCRIPT_FIELD(m_collisionLayers).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_velocityDisplay).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_lastThingBlockingName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_lastThingBlocking).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_allowSteps).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(rigidBox).Private().NotSerialized();
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(HandlePauseEvent);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnCollisionExit);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(get_rigidBox);
    SCRIPT_METHOD(set_rigidBox);
}
