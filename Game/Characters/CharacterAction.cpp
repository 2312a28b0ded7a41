#include "Game/Characters/CharacterAction.h"

#include "Game/Characters/MessageStamps.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Time/FixedUpdateService.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
RevazErevav::Vector2 Project(RevazErevav::Vector2 value, RevazErevav::Vector2 axis)
{
    const float length = axis.x * axis.x + axis.y * axis.y;
    if (length == 0.0f)
        return RevazErevav::Vector2(0.0f, 0.0f);
    const float along = (value.x * axis.x + value.y * axis.y) / length;
    return RevazErevav::Vector2(axis.x * along, axis.y * along);
}

// An engine object's hash is its instance id; another object's is taken from its address.
std::string HashOf(RevazErevav::Object* object)
{
    return std::to_string(object != nullptr ? object->GetHashCode() : 0);
}

std::string HashOf(const void* object)
{
    return std::to_string(static_cast<int32_t>(reinterpret_cast<uintptr_t>(object) >> 3));
}
}

RevazErevav::Vector2 CharacterAction::get_gravity()
{
    const RevazErevav::Vector3 gravity = RevazErevav::Physics::get_gravity();
    return RevazErevav::Vector2(gravity.x, gravity.y);
}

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
    get_Fsm()->set_HandleFixedUpdate(true);
    RevazErevav::GameObject* owner = get_Owner();
    if (owner != nullptr && m_movementController == nullptr)
        m_movementController = owner->GetComponent<MovementController>();
}

MovementController* CharacterAction::get_movementController()
{
    if (m_movementController != nullptr)
        return m_movementController;
    RevazErevav::GameObject* owner = get_Owner();
    Framework::LogWarning(MessageStamps::RealTimeAndBlank() + "Error getting movementController on " +
                          (owner != nullptr ? Framework::Utf8(owner->get_name()) : std::string("null")) +
                          " during initialization. Attempting to get it again.");
    m_movementController = owner != nullptr ? owner->GetComponent<MovementController>() : nullptr;
    Framework::LogInfo(MessageStamps::RealTimeAndBlank() + "MovementController " + HashOf(m_movementController) +
                       " was found for Fsm.Owner " + HashOf(owner) + " running script " + HashOf(static_cast<const void*>(this)) + " " +
                       Framework::TypeNameOf(this));
    return m_movementController;
}

BaseController* CharacterAction::get_controller()
{
    MovementController* movement = get_movementController();
    return movement != nullptr ? movement->get_controller() : nullptr;
}

void CharacterAction::ApplyNormalGravity(float gravityModifier)
{
    BaseController* controller = get_controller();
    if (controller == nullptr)
        return;
    const RevazErevav::Vector2 local = controller->get_localVelocity();
    if ((local.y < 0.0f && controller->get_hitBelow()) || (local.y > 0.0f && controller->get_hitAbove()))
        RemoveVerticalVelocity();
    const RevazErevav::Vector2 up = controller->get_up();
    const float step = gravityModifier * RevazErevav::Physics::get_gravity().y * GameTime::get_fixedDeltaTime();
    const RevazErevav::Vector2 now = get_velocity();
    set_velocity(RevazErevav::Vector2(now.x + up.x * step, now.y + up.y * step));
}

void CharacterAction::RemoveVerticalVelocity()
{
    set_velocity(Project(get_velocity(), get_controller()->get_right()));
}

void CharacterAction::RemoveHorizontalVelocity()
{
    set_velocity(Project(get_velocity(), get_controller()->get_up()));
}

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
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(get_movementController);
    SCRIPT_METHOD(get_controller);
    SCRIPT_METHOD(ApplyNormalGravity);
    SCRIPT_METHOD(RemoveVerticalVelocity);
    SCRIPT_METHOD(RemoveHorizontalVelocity);
    SCRIPT_METHOD(get_fixedUpdateService);
    SCRIPT_METHOD(get_tobbin);
}
