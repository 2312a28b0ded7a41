// The swamp boss, fought in three phases that are enemies of their own. Phase 1 has an eye that
// takes three wounds and rides the waypoint paths its movement actions run (SwampBossMovement.*);
// phase 2A waits for the id events that report the ends of 2A and 2B and then tells its machine;
// phase 3 only keeps the shared rule: every phase ignores hits for `invulnerableTime` seconds of
// game time after each hit it accepts (the routine "InvulnerableTimer", restarted by name). The
// killer volume removes every other enemy that touches it. The actions here test or change
// phase 1's state. Uses the enemy core (Npc, NpcAction), the event bus and the game clock.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"

namespace RevazErevav
{
class BoxCollider;
class Collider;
}

namespace StateWorks::StateKit
{
class FsmEvent;
}

namespace Corvane::Speck
{
class WaypointManager;

// What a routine started by name returns: the engine starts only methods that give an enumerator.
struct SwampBossRoutine
{
    using ScriptReferencedType = System::Collections::IEnumerator;
    ScriptObject* object = nullptr;
    ScriptObject* Get() const { return object; }
};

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

class SwampBossPhase2ANpc : public Npc
{
    SCRIPT_CLASS(SwampBossPhase2ANpc, Npc, kGameAssemblyName, "Corvane.Speck", "SwampBossPhase2ANpc")
public:
    using Npc::TakeDamage;
    // Every life begins invulnerable.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void TakeDamage(RevazErevav::Vector2 sourceWorldPosition, float damage) override;
    SwampBossRoutine InvulnerableTimer();
    void OnEnable();
    void OnDisable();
    // Once both ends have been reported, every id event tells the machine "swampBossPhase2IsDead".
    void HandleIdEvent(IdEvent* e);

    bool get_isInvulnerable() const { return m_isInvulnerable; }
    void set_isInvulnerable(bool value);

    bool m_isInvulnerable = false;
    float invulnerableTime = 2.0f;
    bool isSwampBossPhase2ADead = false;
    bool isSwampBossPhase2BDead = false;

private:
    bool m_listensForIdEvents = false;
};

class SwampBossPhase3Npc : public Npc
{
    SCRIPT_CLASS(SwampBossPhase3Npc, Npc, kGameAssemblyName, "Corvane.Speck", "SwampBossPhase3Npc")
public:
    using Npc::TakeDamage;
    // Every life begins invulnerable.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void TakeDamage(RevazErevav::Vector2 sourceWorldPosition, float damage) override;
    SwampBossRoutine InvulnerableTimer();

    bool get_isInvulnerable() const { return m_isInvulnerable; }
    void set_isInvulnerable(bool value);

    bool m_isInvulnerable = false;
    float invulnerableTime = 2.0f;
};

// A volume on the friendly attack layer, sized like its reference collider every frame, that
// kills (without rewards) every enemy but phase 1 whose hit box touches it.
class SwampBossNpcKiller : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwampBossNpcKiller, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossNpcKiller")
public:
    void Start();
    void Update();
    void OnTriggerEnter(RevazErevav::Collider* other) { KillNpc(other); }
    void OnTriggerStay(RevazErevav::Collider* other) { KillNpc(other); }

    RevazErevav::BoxCollider* referenceCollider = nullptr;

private:
    void KillNpc(RevazErevav::Collider* other);
};

// The phase-1 boss running the action, or null (the action then ends at once).
class SwampBossPhase1Action : public NpcAction
{
    SCRIPT_CLASS(SwampBossPhase1Action, NpcAction, kGameAssemblyName, "Corvane.Speck", "SwampBossPhase1Action")
public:
    SwampBossPhase1Npc* get_boss();
};

class DidSwampBossHitTobbinAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(DidSwampBossHitTobbinAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "DidSwampBossHitTobbinAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};

class ResetSwampBossHitTobbinAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(ResetSwampBossHitTobbinAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "ResetSwampBossHitTobbinAction")
public:
    void OnEnter() override;
};

class SpawmBossPhase1DidSpinClockwiseAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(SpawmBossPhase1DidSpinClockwiseAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "SpawmBossPhase1DidSpinClockwiseAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};

// Takes one wound off the eye; the death starts only when the eye had exactly one left.
class SwampBossEyeTakeDamageAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(SwampBossEyeTakeDamageAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossEyeTakeDamageAction")
public:
    void OnEnter() override;
};

// Sends the event of the eye's health (3 for anything but 1 and 2) and does not finish.
class SwampBossIsEyeHealthCompareAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(SwampBossIsEyeHealthCompareAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossIsEyeHealthCompareAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* health1Event = nullptr;
    StateWorks::StateKit::FsmEvent* health2Event = nullptr;
    StateWorks::StateKit::FsmEvent* health3Event = nullptr;
};

// Yes when exactly one phase-3 or phase-2A enemy (together) is present on an active object.
class IsLastSwampBossPhase3Action : public NpcAction
{
    SCRIPT_CLASS(IsLastSwampBossPhase3Action, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "IsLastSwampBossPhase3Action")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};
}
