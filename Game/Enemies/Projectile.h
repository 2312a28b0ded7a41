// Projectiles: pooled placed objects that fly from their shooter and go when they hit, leave the
// screen or the room changes. What the level's frame asks of them so far: the flags for hits and
// room changes, the silent removal, and the per-level manager that removes on every room change
// the live projectiles that ask for it.
#pragma once

#include "Game/Doodads/Doodad.h"
#include "Game/Events/EventRecords.h"

namespace Corvane::Speck
{
class Projectile : public Doodad
{
    SCRIPT_CLASS(Projectile, Doodad, kGameAssemblyName, "Corvane.Speck", "Projectile")
public:
    bool get_supportsPooling() override { return true; }
    bool get_destroyOnEnemyHit() const { return m_destroyOnEnemy; }
    void set_destroyOnEnemyHit(bool value) { m_destroyOnEnemy = value; }
    bool get_destroyOnRoomChange() const { return m_destroyOnRoomChange; }
    void set_destroyOnRoomChange(bool value) { m_destroyOnRoomChange = value; }

    // Gone without an effect or a callback: back to the pool when it came from there, else
    // destroyed.
    void SilentSelfDestruct();

    bool m_destroyOnEnemy = true;
    bool m_destroyOnRoomChange = true;
    bool m_initialized = false;
};

class ProjectileManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ProjectileManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileManager")
public:
    void Awake() { m_instance = this; }
    void OnEnable();
    void OnDisable();
    // Every active projectile out of the pool that dies on a room change goes silently.
    void OnNewRoom(RoomChangeEvent* e);

    // None once the manager was destroyed.
    static ProjectileManager* get_instance() { return Framework::IsAlive(m_instance) ? m_instance : nullptr; }

    static inline ProjectileManager* m_instance = nullptr;
};
}
