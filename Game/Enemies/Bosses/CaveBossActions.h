// The cave boss's decisions: its start, its moves to a corner drawn at random, the fans of
// projectiles it fires from a bone of its skeleton, the change of its pattern at half health and
// the count of its attacks. The order of its states, waits and clips is scene data.
//
// Holds CaveBossInitAction, CaveBossRepositionAction, CaveBossFanProjectileAction,
// CaveBossEnterExitAction, SetCurrentCornerAction, CurrentCornerAction, PopToCurrentCornerAction,
// PopPositionToBodyAction, CheckCavesBossPhaseAction, IsCaveBossHealthHalvedAction,
// IncrementCaveBossAttackCountAction, IsCaveBoss3rdAttackAction and AreCaveBossMinionsDeadAction.
#pragma once

#include "Game/Characters/Projectile.h"
#include "Game/Enemies/Bosses/BossPhaseAction.h"
#include "Game/Enemies/Bosses/CaveBossNpc.h"
#include "Game/Enemies/NpcShootingActions.h"

namespace Corvane::Speck
{
// Hangs the hit box and combat controller on the bulb bone and the second attack collider on the
// body bone, and makes the bulb a light in the dark.
class CaveBossInitAction : public NpcAction
{
    SCRIPT_CLASS(CaveBossInitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "CaveBossInitAction")
public:
    void OnEnter() override;

    ScriptString* bulbTransformName = nullptr;
    ScriptString* bodyTransformName = nullptr;

private:
    RevazErevav::Transform* bulbTransform = nullptr;
    RevazErevav::Transform* bodyTransform = nullptr;
    CaveBossNpc* caveBoss = nullptr;
};

// Draws a corner, turns toward it and moves there by its transform at `speed` units a second in
// the fixed step.
class CaveBossRepositionAction : public NpcAction
{
    SCRIPT_CLASS(CaveBossRepositionAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "CaveBossRepositionAction")
public:
    void OnEnter() override;
    void OnFixedUpdate() override;
    void FaceRandomCorner();

    float speed = 4.0f;
    RevazErevav::Transform* topLeft = nullptr;
    RevazErevav::Transform* topRight = nullptr;
    RevazErevav::Transform* bottomLeft = nullptr;
    RevazErevav::Transform* bottomRight = nullptr;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

private:
    RevazErevav::Transform* randomCorner = nullptr;
    CaveBossNpc* caveBoss = nullptr;
};

// One fan per entry, `delay` game seconds after it: `projectileCount` copies of the prefab spread
// evenly over `coneAngle` about the direction bone's right axis, leaving from the spawn bone.
class CaveBossFanProjectileAction : public TimedShotAction
{
    SCRIPT_CLASS(CaveBossFanProjectileAction, TimedShotAction, kGameAssemblyName, "Corvane.Speck",
                 "CaveBossFanProjectileAction")
public:
    void OnEnter() override;

    float projectileSpeed = 0.0f;
    Projectile* projectilePrefab = nullptr;
    int32_t projectileCount = 3;
    float coneAngle = 20.0f;
    ScriptString* spawnPointBone = nullptr;
    float delay = 0.0f;
    ScriptString* projectileDirectionBone = nullptr;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

protected:
    float Delay() override { return delay; }
    StateWorks::StateKit::FsmEvent* FinishedEvent() override { return finishedEvent; }
    // A fan without its prefab or spawn bone is reported and not fired; the action still ends.
    bool CanFire() override { return Ready(projectilePrefab, spawnPoint); }
    void Fire() override;

private:
    RevazErevav::Transform* spawnPoint = nullptr;
    RevazErevav::Transform* projectileDirectionTransform = nullptr;
};

// The shape of the corner and body actions: the operation on entry (then the end, unless it also
// runs on exit) and/or on exit.
class CaveBossEnterExitAction : public NpcAction
{
    SCRIPT_CLASS(CaveBossEnterExitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "CaveBossEnterExitAction")
public:
    void OnEnter() override;
    void OnExit() override;

protected:
    virtual void Execute() {}
    virtual bool ExecuteOnEnter() { return true; }
    virtual bool ExecuteOnExit() { return false; }
    virtual StateWorks::StateKit::FsmEvent* FinishedEvent() { return nullptr; }
    CaveBossNpc* get_caveBoss();
};

class SetCurrentCornerAction : public CaveBossEnterExitAction
{
    SCRIPT_CLASS(SetCurrentCornerAction, CaveBossEnterExitAction, kGameAssemblyName, "Corvane.Speck",
                 "SetCurrentCornerAction")
public:
    void SetCorner();

    CaveBossNpc::Corner corner = CaveBossNpc::Corner::none;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    bool executeOnEnter = true;
    bool executeOnExit = false;

protected:
    void Execute() override { SetCorner(); }
    bool ExecuteOnEnter() override { return executeOnEnter; }
    bool ExecuteOnExit() override { return executeOnExit; }
    StateWorks::StateKit::FsmEvent* FinishedEvent() override { return finishedEvent; }
};

// Sends the event of the boss's current corner; with none it sends nothing and stays unfinished.
class CurrentCornerAction : public NpcAction
{
    SCRIPT_CLASS(CurrentCornerAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "CurrentCornerAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* topLeftEvent = nullptr;
    StateWorks::StateKit::FsmEvent* topRightEvent = nullptr;
    StateWorks::StateKit::FsmEvent* bottomLeftEvent = nullptr;
    StateWorks::StateKit::FsmEvent* bottomRightEvent = nullptr;
};

class PopToCurrentCornerAction : public CaveBossEnterExitAction
{
    SCRIPT_CLASS(PopToCurrentCornerAction, CaveBossEnterExitAction, kGameAssemblyName, "Corvane.Speck",
                 "PopToCurrentCornerAction")
public:
    // The boss on its current corner's transform; with none nothing moves.
    void PopToCorner();

    RevazErevav::Transform* topLeft = nullptr;
    RevazErevav::Transform* topRight = nullptr;
    RevazErevav::Transform* bottomLeft = nullptr;
    RevazErevav::Transform* bottomRight = nullptr;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    bool executeOnEnter = true;
    bool executeOnExit = false;

protected:
    void Execute() override { PopToCorner(); }
    bool ExecuteOnEnter() override { return executeOnEnter; }
    bool ExecuteOnExit() override { return executeOnExit; }
    StateWorks::StateKit::FsmEvent* FinishedEvent() override { return finishedEvent; }
};

// Brings the boss's root to its body bone after a clip has moved the body away from the root.
class PopPositionToBodyAction : public CaveBossEnterExitAction
{
    SCRIPT_CLASS(PopPositionToBodyAction, CaveBossEnterExitAction, kGameAssemblyName, "Corvane.Speck",
                 "PopPositionToBodyAction")
public:
    void OnEnter() override;
    void PopToBody();

    ScriptString* transformName = nullptr;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    bool executeOnEnter = true;
    bool executeOnExit = false;

protected:
    void Execute() override { PopToBody(); }
    bool ExecuteOnEnter() override { return executeOnEnter; }
    bool ExecuteOnExit() override { return executeOnExit; }
    StateWorks::StateKit::FsmEvent* FinishedEvent() override { return finishedEvent; }

private:
    RevazErevav::Transform* body = nullptr;
};

class CheckCavesBossPhaseAction : public BossPhaseAction
{
    SCRIPT_CLASS(CheckCavesBossPhaseAction, BossPhaseAction, kGameAssemblyName, "Corvane.Speck",
                 "CheckCavesBossPhaseAction")
};

// Yes only while the health is exactly half the maximum.
class IsCaveBossHealthHalvedAction : public NpcAction
{
    SCRIPT_CLASS(IsCaveBossHealthHalvedAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "IsCaveBossHealthHalvedAction")
public:
    void OnEnter() override;
    void Phase1();
    void Phase2();

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};

// Counts one attack; never finishes.
class IncrementCaveBossAttackCountAction : public NpcAction
{
    SCRIPT_CLASS(IncrementCaveBossAttackCountAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "IncrementCaveBossAttackCountAction")
public:
    void OnEnter() override;
};

// Yes at every third count, 0 included.
class IsCaveBoss3rdAttackAction : public NpcAction
{
    SCRIPT_CLASS(IsCaveBoss3rdAttackAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "IsCaveBoss3rdAttackAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};

// Yes when every minion on an active object is dying, or there is none.
class AreCaveBossMinionsDeadAction : public NpcAction
{
    SCRIPT_CLASS(AreCaveBossMinionsDeadAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "AreCaveBossMinionsDeadAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};
}
