#include "Game/World/RoomWater.h"

#include "Game/Characters/BruiserTobbinWater.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/Tobbin.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void RoomWater::Awake()
{
    auto* box = get_gameObject()->GetComponent<SE::BoxCollider>();
    if (box != nullptr)
    {
        box->set_enabled(false);
        box->set_isTrigger(true);
    }
    if (auto* body = get_gameObject()->GetComponent<SE::Rigidbody>())
        body->set_isKinematic(true);
    get_gameObject()->set_layer(_waterLayer);
    m_boxCollider = box;
    // The heavy form sinks through the water instead of swimming.
    get_gameObject()->AddComponent<BruiserTobbinWater>();
}

void RoomWater::Start()
{
    if (SE::BoxCollider* box = m_boxCollider.Get())
        box->set_enabled(true);
}

float RoomWater::get_waterLevel()
{
    SE::BoxCollider* box = m_boxCollider.Get();
    return box != nullptr ? box->get_bounds().get_max().y : 0.0f;
}

float RoomWater::get_depth()
{
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    BaseController* controller = movement != nullptr ? movement->get_controller() : nullptr;
    if (m_boxCollider.Get() == nullptr || controller == nullptr)
        return 0.0f;
    return get_waterLevel() - controller->get_position().y;
}
}

SCRIPT_MEMBERS(Corvane::Speck::RoomWater)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
}
