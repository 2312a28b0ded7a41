/*
 * Takes projectiles out of play quietly, one at a time or on a room change. While enabled, the
 * manager listens for RoomChangeEvent; the bus calls NewRoomHandler, which hands the event to
 * OnNewRoom. That scans the projectiles it finds and calls SilentSelfDestruct on those that ask
 * for it.
 */
#include "Game/Enemies/Projectile.h"

#include "Game/Pools/PrefabPool.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
void NewRoomHandler(ScriptObject* target, ScriptObject* record)
{
    // The casts are unchecked: they hold because the handler is registered only with a
    // ProjectileManager and only for RoomChangeEvent.
    static_cast<ProjectileManager*>(target)->OnNewRoom(static_cast<RoomChangeEvent*>(record));
}
}

void Projectile::SilentSelfDestruct()
{
    m_initialized = false;
    if (!Framework::IsAlive(get_gameObject()))
        return;
    if (get_canBeReturnedToPool())
        PrefabPool::Return(this);
    else
        Destroy(get_gameObject());
}

void ProjectileManager::OnEnable()
{
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&NewRoomHandler, this));
}

void ProjectileManager::OnDisable()
{
    // Built from the same function and target as in OnEnable, so the two must change together.
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&NewRoomHandler, this));
}

void ProjectileManager::OnNewRoom(RoomChangeEvent*)
{
    ScriptArrayOf<Projectile*>* projectiles = FindObjectsOfType<Projectile>();
    // Projectiles already in the pool are skipped, or they would be returned a second time.
    for (Projectile* projectile : *projectiles)
        if (projectile->get_destroyOnRoomChange() && !PrefabPool::IsInPool(projectile))
            projectile->SilentSelfDestruct();
}
}

SCRIPT_MEMBERS(Corvane::Speck::Projectile)
{
    SCRIPT_FIELD(m_destroyOnEnemy).Private().NotSerialized();
    SCRIPT_FIELD(m_destroyOnRoomChange).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_METHOD(get_supportsPooling);
    SCRIPT_METHOD(get_destroyOnEnemyHit);
    SCRIPT_METHOD(set_destroyOnEnemyHit);
    SCRIPT_METHOD(get_destroyOnRoomChange);
    SCRIPT_METHOD(set_destroyOnRoomChange);
    SCRIPT_METHOD(SilentSelfDestruct);
}

SCRIPT_MEMBERS(Corvane::Speck::ProjectileManager)
{
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnNewRoom);
    SCRIPT_METHOD(get_instance);
}
