/*
 * Listens for room changes while enabled and removes the projectiles still in flight that are
 * marked to go. The bus calls a plain function, which forwards to OnNewRoom on the manager stored
 * as the handler's target.
 */
#include "Game/Characters/ProjectileManager.h"

#include "Game/Characters/Projectile.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Presentation/PrefabPool.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void ProjectileManagerNewRoomFromBus(ScriptObject* target, ScriptObject* record)
{
    static_cast<ProjectileManager*>(target)->OnNewRoom(static_cast<RoomChangeEvent*>(record));
}
}

void ProjectileManager::OnEnable()
{
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&ProjectileManagerNewRoomFromBus, this));
}

// Pairs with OnEnable; the handler is built again from the same function and target, and these
// must stay identical for the removal to match.
void ProjectileManager::OnDisable()
{
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&ProjectileManagerNewRoomFromBus, this));
}

void ProjectileManager::OnDestroy()
{
    // Only the current instance clears the pointer, so destroying an older manager after a newer
    // one woke does not lose the newer.
    if (m_instance == this)
        m_instance = nullptr;
}

void ProjectileManager::OnNewRoom(RoomChangeEvent*)
{
    ScriptArrayOf<Projectile*>* flying = SE::Object::FindObjectsOfType<Projectile>();
    for (int32_t i = 0; flying != nullptr && i < flying->GetLength(); ++i)
        if (Projectile* projectile = (*flying)[i];
            projectile->get_destroyOnRoomChange() && !PrefabPool::IsInPool(projectile))
            projectile->SilentSelfDestruct();
}
}

SCRIPT_MEMBERS(Corvane::Speck::ProjectileManager)
{
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnNewRoom);
    SCRIPT_METHOD(get_instance);
}
