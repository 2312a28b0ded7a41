/*
 * Gives state-machine actions a shared way to reach and move their character. Lookups run in a
 * chain from the machine's owner to its movement controller, and from there to the physics
 * controller or to the character and its art. A broken link gives null to the next step, and most
 * links log it. The velocity helpers read the controller's velocity, change it and write it back,
 * so their order within a step matters. The movement controller is kept per action, the
 * fixed-update service once for all actions.
 */
#include "Game/Characters/CharacterAction.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/FixedUpdateService.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// Projects value onto axis. The divisor is the squared length, so the axis need not be a unit
// vector: (3, 4) on (0, 2) gives 8 / 4 = 2 along it, hence (0, 4). A zero axis gives zero instead
// of a division by zero.
RevazErevav::Vector2 Project(RevazErevav::Vector2 value, RevazErevav::Vector2 axis)
{
    const float length = axis.x * axis.x + axis.y * axis.y;
    if (length == 0.0f)
        return RevazErevav::Vector2(0.0f, 0.0f);
    const float along = (value.x * axis.x + value.y * axis.y) / length;
    return RevazErevav::Vector2(axis.x * along, axis.y * along);
}

// An engine object as the log names it: its game object's name, "null" without one. Names stay
// the same from run to run, where addresses and instance ids would not.
std::string NameOf(RevazErevav::Component* component)
{
    return component != nullptr ? Framework::Utf8(component->get_gameObject()->get_name()) : std::string("null");
}

std::string NameOf(RevazErevav::GameObject* object)
{
    return object != nullptr ? Framework::Utf8(object->get_name()) : std::string("null");
}
}

RevazErevav::Vector2 CharacterAction::get_gravity()
{
    const RevazErevav::Vector3 gravity = RevazErevav::Physics::get_gravity();
    return RevazErevav::Vector2(gravity.x, gravity.y);
}

// Valid only while get_controller gives a controller; ApplyNormalGravity tests that before it
// comes here. Both accessors are virtual, so the helpers below work on whatever velocity a
// subclass defines.
RevazErevav::Vector2 CharacterAction::get_velocity()
{
    return get_controller()->get_velocity();
}

void CharacterAction::set_velocity(RevazErevav::Vector2 value)
{
    get_controller()->set_velocity(value);
}

void CharacterAction::Awake()
{
    FsmStateAction::Awake();
    Init();
}

void CharacterAction::Init()
{
    // ApplyNormalGravity scales by the fixed time step, so its callers belong in the fixed update
    // that this switches on.
    get_Fsm()->set_HandleFixedUpdate(true);
    RevazErevav::GameObject* owner = get_Owner();
    // A controller found earlier is kept, so a repeated Init costs no second lookup. Failure is
    // silent here; get_movementController searches again and logs.
    if (owner != nullptr && m_movementController == nullptr)
        m_movementController = owner->GetComponent<MovementController>();
}

MovementController* CharacterAction::get_movementController()
{
    if (m_movementController != nullptr)
        return m_movementController;
    RevazErevav::GameObject* owner = get_Owner();
    Framework::LogWarning(Framework::RealTimeAndBlank() + "Error getting movementController on " +
                          (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("null")) +
                          " during initialization. Attempting to get it again.");
    // A failed search leaves the field null, so the next call warns and searches again; a success
    // ends both.
    m_movementController = owner != nullptr ? owner->GetComponent<MovementController>() : nullptr;
    StateWorks::StateKit::FsmState* state = get_State();
    Framework::LogInfo(Framework::RealTimeAndBlank() + "MovementController " + NameOf(m_movementController) +
                       " was found for Fsm.Owner " + NameOf(owner) + " running script " +
                       (state != nullptr ? Framework::Utf8(state->get_Name()) : std::string("null")) + " " +
                       Framework::TypeNameOf(this));
    return m_movementController;
}

// Passes a missing movement controller on as null, after the getter has logged it.
BaseController* CharacterAction::get_controller()
{
    MovementController* movement = get_movementController();
    return movement != nullptr ? movement->get_controller() : nullptr;
}

ICharacter* CharacterAction::get_character()
{
    // When nothing is found the getter has already written its two messages, so the warning below
    // is the third for one call.
    MovementController* movement = get_movementController();
    if (movement == nullptr)
    {
        RevazErevav::GameObject* owner = get_Owner();
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Missing movementController on " +
                              (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("null")));
        return nullptr;
    }
    return movement->get_character();
}

Anim* CharacterAction::get_characterAnimation()
{
    ICharacter* character = get_character();
    if (character == nullptr)
    {
        RevazErevav::GameObject* owner = get_Owner();
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Cannot find the ICharacter associated with " +
                              (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("null")));
        return nullptr;
    }
    Anim* art = character->get_characterAnimation();
    if (art == nullptr)
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Cannot find a character animation on " +
                              Framework::Utf8(character->get_gameObject()->get_name()));
    return art;
}

// A clip the art lacks is skipped without a message, whereas missing art is logged by
// get_characterAnimation.
void CharacterAction::PlayAnimation(ScriptString* clipName)
{
    if (clipName == nullptr || Framework::Utf8(clipName).empty())
        return;
    Anim* art = get_characterAnimation();
    if (art != nullptr && art->HasClip(clipName))
        art->Play(clipName);
}

float CharacterAction::PlayAnimation(StateWorks::StateKit::FsmString* clipName)
{
    if (clipName == nullptr)
        return 0.0f;
    Anim* art = get_characterAnimation();
    if (art == nullptr)
        return 0.0f;
    // Calls the overload for plain strings, which skips an empty or unknown name; the length is
    // still asked for afterwards.
    PlayAnimation(clipName->get_Value());
    return art->GetLength(clipName->get_Value());
}

// Uses the physics' gravity directly, so a subclass's own get_gravity does not change this step.
void CharacterAction::ApplyNormalGravity(float gravityModifier)
{
    BaseController* controller = get_controller();
    if (controller == nullptr)
        return;
    const RevazErevav::Vector2 local = controller->get_localVelocity();
    // Speed into a surface is dropped before gravity is added; otherwise it would grow with every
    // step spent on the ground. Moving away from the surface, as in a jump's first step with
    // hitBelow still set, keeps its speed.
    if ((local.y < 0.0f && controller->get_hitBelow()) || (local.y > 0.0f && controller->get_hitAbove()))
        RemoveVerticalVelocity();
    const RevazErevav::Vector2 up = controller->get_up();
    // Gravity's y is normally negative, so the step points against up. With gravity -10, modifier
    // 1 and a step of 0.02 s it is -0.2.
    const float step = gravityModifier * RevazErevav::Physics::get_gravity().y * GameTime::get_fixedDeltaTime();
    // Read only now, because RemoveVerticalVelocity may just have changed it.
    const RevazErevav::Vector2 now = get_velocity();
    set_velocity(RevazErevav::Vector2(now.x + up.x * step, now.y + up.y * step));
}

// Works in the controller's own axes, so it also holds for a tilted controller. With right at (1,
// 0), a velocity of (3, -5) becomes (3, 0).
void CharacterAction::RemoveVerticalVelocity()
{
    set_velocity(Project(get_velocity(), get_controller()->get_right()));
}

void CharacterAction::RemoveHorizontalVelocity()
{
    set_velocity(Project(get_velocity(), get_controller()->get_up()));
}

// Until the service locator exists this gives null and keeps nothing, so a later call tries again.
FixedUpdateService* CharacterAction::get_fixedUpdateService()
{
    if (m_fixedUpdateService == nullptr && ServiceLocator::get_Get() != nullptr)
        m_fixedUpdateService = ServiceLocator::get_Get()->GetService<FixedUpdateService>();
    return m_fixedUpdateService;
}

Tobbin* CharacterAction::get_tobbin()
{
    return Tobbin::get_instance();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharacterAction)
{
    builder.Abstract();
    SCRIPT_STATIC_FIELD(m_fixedUpdateService).Private();
    SCRIPT_FIELD(m_movementController).Private().NotSerialized();
    SCRIPT_METHOD(get_gravity);
    SCRIPT_METHOD(get_velocity);
    SCRIPT_METHOD(set_velocity);
    SCRIPT_METHOD(Awake);
    // Init is overloaded, since the header also brings in the base class's version; the cast picks
    // the one without parameters.
    builder.Method<static_cast<void (Corvane::Speck::CharacterAction::*)()>(&Corvane::Speck::CharacterAction::Init)>(
        "Init");
    SCRIPT_METHOD(get_movementController);
    SCRIPT_METHOD(get_controller);
    SCRIPT_METHOD(get_character);
    SCRIPT_METHOD(get_characterAnimation);
    // Both PlayAnimation overloads are registered under one name and differ by parameter type, so
    // each needs its cast.
    builder.Method<static_cast<void (Corvane::Speck::CharacterAction::*)(ScriptString*)>(
        &Corvane::Speck::CharacterAction::PlayAnimation)>("PlayAnimation");
    builder.Method<static_cast<float (Corvane::Speck::CharacterAction::*)(StateWorks::StateKit::FsmString*)>(
        &Corvane::Speck::CharacterAction::PlayAnimation)>("PlayAnimation");
    SCRIPT_METHOD(ApplyNormalGravity);
    SCRIPT_METHOD(RemoveVerticalVelocity);
    SCRIPT_METHOD(RemoveHorizontalVelocity);
    SCRIPT_METHOD(get_fixedUpdateService);
    SCRIPT_METHOD(get_tobbin);
}
