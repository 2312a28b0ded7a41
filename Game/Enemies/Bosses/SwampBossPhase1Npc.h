// The swamp boss's first phase: an eye that takes three wounds and rides the waypoint paths its
// movement actions run (SwampBossMovementActions). Like every phase it ignores hits for
// `invulnerableTime` seconds of game time after each hit it accepts.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/Enemies/Bosses/SwampBossRoutine.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class Collider;
}

namespace Corvane::Speck
{
class WaypointManager;

class SwampBossPhase1Npc : public Npc
{
    SCRIPT_CLASS(SwampBossPhase1Npc, Npc, kGameAssemblyName, "Corvane.Speck", "SwampBossPhase1Npc")
public:
    using Npc::TakeDamage;
    // Ignored entirely while invulnerable; otherwise opens a new window and takes the hit.
    void TakeDamage(RevazErevav::Vector2 sourceWorldPosition, float damage) override;
    SwampBossRoutine InvulnerableTimer();
    // Every trigger contact is logged; the hero's marks `didHitTobbin` until an action resets it.
    void OnTriggerEnter(RevazErevav::Collider* other);

    int32_t get_eyeHealth() const { return m_eyeHealth; }
    // 0 starts the death.
    void set_eyeHealth(int32_t value);
    bool get_isInvulnerable() const { return m_isInvulnerable; }
    // True restarts the window; false only clears the flag.
    void set_isInvulnerable(bool value);

    WaypointManager* counterClockwisePath = nullptr;
    WaypointManager* clockwisePath = nullptr;
    WaypointManager* pathRightBeastMode = nullptr;
    WaypointManager* pathLeftBeastMode = nullptr;
    WaypointManager* pathRightNormalMode = nullptr;
    WaypointManager* pathLeftNormalMode = nullptr;
    int32_t m_eyeHealth = 3;
    // The spin path last started.
    WaypointManager* activePath = nullptr;
    bool didHitTobbin = false;
    bool m_isInvulnerable = false;
    float invulnerableTime = 2.0f;
};
}
