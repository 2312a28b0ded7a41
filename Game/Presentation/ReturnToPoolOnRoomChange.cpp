/*
 * Subscribes to room changes for as long as the component exists and returns the object to its
 * pool on each one that finds it active. The poolable is looked up once in Awake, before the
 * subscription that uses it.
 */
#include "Game/Presentation/ReturnToPoolOnRoomChange.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Presentation/PrefabPool.h"

namespace Corvane::Speck
{
namespace
{
void HandleRoomChangeEvent(ScriptObject* target, ScriptObject* record)
{
    // The casts hold because this function is registered only for RoomChangeEvent and with this
    // component as target.
    static_cast<ReturnToPoolOnRoomChange*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}
}

void ReturnToPoolOnRoomChange::Awake()
{
    m_instance = get_gameObject()->GetComponent<PrefabPoolable>();
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandleRoomChangeEvent, this));
}

void ReturnToPoolOnRoomChange::OnDestroy()
{
    // Names the same function and target as Awake, so the two must change together.
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&HandleRoomChangeEvent, this));
}

void ReturnToPoolOnRoomChange::HandleRoomChange(RoomChangeEvent*)
{
    // Parked objects are inactive, so this keeps them from being returned twice.
    if (get_gameObject()->get_activeInHierarchy())
        PrefabPool::Return(m_instance);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ReturnToPoolOnRoomChange)
{
    SCRIPT_FIELD(m_instance).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
}
