// The swamp boss's movement actions: phase 1's waypoint paths (the spins, the beast-mode and
// normal-mode moves), phase 2B circling the arena along its walls, slides to a wall, the
// knock-back and sink to a surface height of a hit or a stun, easing to a height, growing, and
// the colliders of its larger form. Uses SwampBoss (the phase-1 boss and its paths), the enemy
// action base and WaypointManager.
//
// Holds SwampBossMoveDirection, SwampBossPathAction, SwampBossPhase1SpinClockwiseAction,
// SwampBossPhase1SpinCounterClockwiseAction, SwampBossBeastModeMoveRight,
// SwampBossNormalModeMoveLeft, SwampBossNormalModeMoveRight, SwampBossPhase2BMoveAction,
// SwampBossSideMoveAction, SwampBossMoveLeft, SwampBossMoveRight, SwampBossGetHitAction,
// SwampBossStunnedAction, SwampBossSetLocalYPositionAction, SwampBossGrowAction and
// SetSwampBossHitboxesAction.
#pragma once

#include "Game/Enemies/Bosses/SwampBossActions.h"
#include "Game/Enemies/Bosses/SwampBossPhase1Npc.h"

namespace Corvane::Speck
{
enum class SwampBossMoveDirection : int32_t
{
    up = 0,
    down = 1,
    left = 2,
    right = 3,
    none = 4,
};
}
SCRIPT_ENUM(Corvane::Speck::SwampBossMoveDirection, kGameAssemblyName, "Corvane.Speck", "SwampBossMoveDirection");

namespace Corvane::Speck
{
// Runs one of the boss's paths: resumed when it is started, else started from its first point
// (which warps the boss there); `finishedEvent` when it ends; stopped at exit, so a path left
// early starts afresh next time.
class SwampBossPathAction : public SwampBossPhase1Action
{
    SCRIPT_CLASS(SwampBossPathAction, SwampBossPhase1Action, kGameAssemblyName, "Corvane.Speck", "SwampBossPathAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void OnPathFinished();

    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

protected:
    virtual WaypointManager* PathOf(SwampBossPhase1Npc*) { return nullptr; }
    // The spins record their path as the boss's active one.
    virtual bool get_isSpin() { return false; }

private:
    WaypointManager* m_runningPath = nullptr;
};

class SwampBossPhase1SpinClockwiseAction : public SwampBossPathAction
{
    SCRIPT_CLASS(SwampBossPhase1SpinClockwiseAction, SwampBossPathAction, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossPhase1SpinClockwiseAction")
protected:
    WaypointManager* PathOf(SwampBossPhase1Npc* boss) override { return boss->clockwisePath; }
    bool get_isSpin() override { return true; }
};

class SwampBossPhase1SpinCounterClockwiseAction : public SwampBossPathAction
{
    SCRIPT_CLASS(SwampBossPhase1SpinCounterClockwiseAction, SwampBossPathAction, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossPhase1SpinCounterClockwiseAction")
protected:
    WaypointManager* PathOf(SwampBossPhase1Npc* boss) override { return boss->counterClockwisePath; }
    bool get_isSpin() override { return true; }
};

class SwampBossBeastModeMoveRight : public SwampBossPathAction
{
    SCRIPT_CLASS(SwampBossBeastModeMoveRight, SwampBossPathAction, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossBeastModeMoveRight")
protected:
    WaypointManager* PathOf(SwampBossPhase1Npc* boss) override { return boss->pathRightBeastMode; }
};

class SwampBossNormalModeMoveLeft : public SwampBossPathAction
{
    SCRIPT_CLASS(SwampBossNormalModeMoveLeft, SwampBossPathAction, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossNormalModeMoveLeft")
protected:
    WaypointManager* PathOf(SwampBossPhase1Npc* boss) override { return boss->pathLeftNormalMode; }
};

class SwampBossNormalModeMoveRight : public SwampBossPathAction
{
    SCRIPT_CLASS(SwampBossNormalModeMoveRight, SwampBossPathAction, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossNormalModeMoveRight")
protected:
    WaypointManager* PathOf(SwampBossPhase1Npc* boss) override { return boss->pathRightNormalMode; }
};

// Circles the arena along its walls at the sheet's speed, turning where it meets the wall ahead;
// the direction outlives the state.
class SwampBossPhase2BMoveAction : public NpcAction
{
    SCRIPT_CLASS(SwampBossPhase2BMoveAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SwampBossPhase2BMoveAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    // A first entry goes left when spinning clockwise, else right.
    void InitStartingDirection();
    void InverseDirection();

    ScriptString* clockwiseSpinAnimation = nullptr;
    ScriptString* counterClockwiseSpinAnimation = nullptr;
    bool isSpinningClockwise = false;
    SwampBossMoveDirection currentDirection = SwampBossMoveDirection::none;
};

// Slides sideways until the controller touches a wall on that side.
class SwampBossSideMoveAction : public NpcAction
{
    SCRIPT_CLASS(SwampBossSideMoveAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SwampBossSideMoveAction")
public:
    void OnEnter() override;
    void OnFixedUpdate() override;
    void OnExit() override;

    float speed = 10.0f;

protected:
    virtual bool get_movesLeft() { return false; }
};

class SwampBossMoveLeft : public SwampBossSideMoveAction
{
    SCRIPT_CLASS(SwampBossMoveLeft, SwampBossSideMoveAction, kGameAssemblyName, "Corvane.Speck", "SwampBossMoveLeft")
protected:
    bool get_movesLeft() override { return true; }
};

class SwampBossMoveRight : public SwampBossSideMoveAction
{
    SCRIPT_CLASS(SwampBossMoveRight, SwampBossSideMoveAction, kGameAssemblyName, "Corvane.Speck", "SwampBossMoveRight")
protected:
    bool get_movesLeft() override { return false; }
};

// Knocked back along its local x, away from the hit, while it falls to a local height; a wall on
// that side shortens the knock-back to stop half its beast-mode size short of it, for good.
class SwampBossGetHitAction : public NpcAction
{
    SCRIPT_CLASS(SwampBossGetHitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SwampBossGetHitAction")
public:
    void OnEnter() override;
    void OnFixedUpdate() override;
    void OnExit() override;

    float localYPosition = -6.0f;
    float localKnockBackDistance = 6.0f;
    float localKnockBackSpeed = 6.0f;
    float beastModeSize = 8.0f;
    bool left = false;
    float startingLocalX = 0.0f;
    bool reachedKnockbackDistance = false;
    bool reachedSurfaceDistance = false;
};

// The same knock-back and fall without the wall ray, its gravity scaled; sends `finishedEvent`.
class SwampBossStunnedAction : public NpcAction
{
    SCRIPT_CLASS(SwampBossStunnedAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SwampBossStunnedAction")
public:
    void OnEnter() override;
    void OnFixedUpdate() override;
    void OnExit() override;

    float localYPosition = -6.0f;
    float localKnockBackDistance = 6.0f;
    float localKnockBackSpeed = 6.0f;
    float gravityModifier = 1.0f;
    bool left = false;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
    float startingLocalX = 0.0f;
    bool reachedKnockbackDistance = false;
    bool reachedSurfaceDistance = false;
};

// Sets the boss's local y, or eases it there on the game clock and snaps within 0.1.
class SwampBossSetLocalYPositionAction : public NpcAction
{
    SCRIPT_CLASS(SwampBossSetLocalYPositionAction, NpcAction, kGameAssemblyName, "Corvane.Speck",
                 "SwampBossSetLocalYPositionAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    float localY = 0.0f;
    bool smoothen = false;
};

// Scales linearly to `newScale` over `duration` seconds of game time; a duration of 0 or less
// takes the scale at once.
class SwampBossGrowAction : public NpcAction
{
    SCRIPT_CLASS(SwampBossGrowAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SwampBossGrowAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    RevazErevav::Vector3 newScale;
    float duration = 0.0f;
    float incX = 0.0f;
    float incY = 0.0f;
    float incZ = 0.0f;
    float elapsedTime = 0.0f;
};

// The boss's own box, its hit box's and its unarmed attack's, each flat (depth 0).
class SetSwampBossHitboxesAction : public NpcAction
{
    SCRIPT_CLASS(SetSwampBossHitboxesAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "SetSwampBossHitboxesAction")
public:
    void OnEnter() override;

    RevazErevav::Vector2 characterControllerSize;
    RevazErevav::Vector2 hitboxSize;
    RevazErevav::Vector2 attackColliderSize;
};
}
