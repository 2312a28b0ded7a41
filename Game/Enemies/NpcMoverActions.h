// Enemy movers without a controller of their own: a figure eight, a sine wave, a move by a
// distance, glides to a point or a transform, runs along the enemy's right, gravity until ground,
// deceleration to a floor speed, and the small movers of the homing enemy and the bat. Frame work
// runs only while the enemy is not paused; the game clock drives the paths.
//
// Holds MoveInFigure8Action, MoveRightAction, NewMoveRightAction, MoveRightSineWaveAction,
// MoveRightWithSpeed, MoveByAction, NpcGoToPositionAction, NpcGoToTransformAction,
// NpcDecelerateAction, NpcGravityFallAction, HomeyMovementAction, MustyBatInitAction,
// MustyBatMovementAction, MustyBatDeathAction and AirVentEnemyBlowAction.
#pragma once

#include "Game/Enemies/NpcLifeActions.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
class BaseSteam;
class RotatableSteam;

// An ellipse about the entry position; with `figure8` every second lap runs mirrored on an
// ellipse raised by twice the y scale, so the two laps draw an eight.
class MoveInFigure8Action : public NpcAction
{
    SCRIPT_CLASS(MoveInFigure8Action, NpcAction, kGameAssemblyName, "Corvane.Speck", "MoveInFigure8Action")
public:
    void OnEnter() override;
    void DoUpdate() override;

    float m_Speed = 0.0f;
    float m_XScale = 0.0f;
    float m_YScale = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool linkOffsetScalePositiveX = false;
    bool linkOffsetScaleNegativeX = false;
    bool linkOffsetScalePositiveY = false;
    bool linkOffsetScaleNegativeY = false;
    bool figure8 = false;

    float m_Phase = 0.0f;
    RevazErevav::Vector3 m_Pivot;
    RevazErevav::Vector3 m_PivotOffset;
    bool m_Invert = false;
    float m_2PI = 6.2831855f;
    RevazErevav::Vector3 originalPosition;
    bool running = false;
};

// Along the controller's right at the sheet speed until a wall on the right.
class MoveRightAction : public NpcAction
{
    SCRIPT_CLASS(MoveRightAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "MoveRightAction")
public:
    void OnEnter() override;
    void OnFixedUpdate() override;
};

class NewMoveRightAction : public NpcAction
{
    SCRIPT_CLASS(NewMoveRightAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NewMoveRightAction")
public:
    void OnEnter() override;
    void OnFixedUpdate() override;
};

// A wave centred on the parent's y 0, drifting right in the parent's frame.
class MoveRightSineWaveAction : public NpcAction
{
    SCRIPT_CLASS(MoveRightSineWaveAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "MoveRightSineWaveAction")
public:
    void OnFixedUpdate() override;

    float amplitude = 2.0f;
    float waveLengthFactor = 1.0f;
    float horizontalSpeed = 1.0f;
    float sineSpeed = 1.0f;

    float currentSine = 0.0f;
};

class MoveRightWithSpeed : public NpcAction
{
    SCRIPT_CLASS(MoveRightWithSpeed, NpcAction, kGameAssemblyName, "Corvane.Speck", "MoveRightWithSpeed")
public:
    void OnEnter() override;
    void DoUpdate() override;

    float speed = 0.0f;
    bool doOnUpdate = false;

private:
    void Run();
};

// Any object, by `distance` along `velocity` at its speed in game time, ending exactly there.
class MoveByAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(MoveByAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck", "MoveByAction")
public:
    void OnEnter() override;
    void OnUpdate() override;

    StateWorks::StateKit::FsmGameObject* movingObject = nullptr;
    RevazErevav::Vector3 velocity;
    float distance = 0.0f;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;

    RevazErevav::Vector3 originalPos;
    RevazErevav::Vector3 targetPos;

private:
    RevazErevav::Transform* Moved();
};

// In the parent's frame to a local point; within 0.001 on entry it snaps at once.
class NpcGoToPositionAction : public NpcAction
{
    SCRIPT_CLASS(NpcGoToPositionAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcGoToPositionAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    RevazErevav::Vector2 localPosition;
    float speed = 10.0f;
};

class NpcGoToTransformAction : public NpcAction
{
    SCRIPT_CLASS(NpcGoToTransformAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcGoToTransformAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    RevazErevav::Transform* target = nullptr;
    float speed = 10.0f;
    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
};

// Slows by `decelaration` units a second to `minSpeed`, and raises slower speeds to it.
class NpcDecelerateAction : public NpcAction
{
    SCRIPT_CLASS(NpcDecelerateAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcDecelerateAction")
public:
    void OnFixedUpdate() override;

    float minSpeed = 1.0f;
    // Spelled so in the data.
    float decelaration = 1.0f;
};

class NpcGravityFallAction : public NpcAction
{
    SCRIPT_CLASS(NpcGravityFallAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcGravityFallAction")
public:
    void OnFixedUpdate() override;

    StateWorks::StateKit::FsmEvent* finishedEvent = nullptr;
};

// Follows the hero it sees once it has been on camera, until it is off camera and far away; its
// art faces along its left, so its right points away from the hero.
class HomeyMovementAction : public NpcAction
{
    SCRIPT_CLASS(HomeyMovementAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "HomeyMovementAction")
public:
    void DoUpdate() override;

    float stopFollowRange = 35.0f;

private:
    bool follow = false;
};

class MustyBatInitAction : public NpcAction
{
    SCRIPT_CLASS(MustyBatInitAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "MustyBatInitAction")
public:
    void OnEnter() override;
};

// Level flight with a gentle bob, turning at walls, random clips one after the other.
class MustyBatMovementAction : public NpcAction
{
    SCRIPT_CLASS(MustyBatMovementAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "MustyBatMovementAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_clipNames = nullptr;

private:
    void PlayRandomClip();

    float m_elapsedAnimationTime = 0.0f;
    float m_totalAnimationTime = 0.0f;
    float m_time = 0.0f;
};

class MustyBatDeathAction : public NpcDeathAction
{
    SCRIPT_CLASS(MustyBatDeathAction, NpcDeathAction, kGameAssemblyName, "Corvane.Speck", "MustyBatDeathAction")
};

// Blows steam along its right for 3 seconds: a hero the steam touches is pushed back (faster the
// smaller he is; not at all in his biggest form). Leaving the state stops the steam and the push.
class AirVentEnemyBlowAction : public NpcAction
{
    SCRIPT_CLASS(AirVentEnemyBlowAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "AirVentEnemyBlowAction")
public:
    static constexpr float _duration = 3.0f;
    static constexpr const char* _airVentAddVeloKey = "_airVentVeloForTobbin";
    // How far past the controller's half width the steam starts.
    static constexpr float kMouthOffset = 0.501f;

    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    // The push for the hero this frame, along world x.
    float Push();
    BaseSteam* get_steam() const { return m_steamInstance; }

    CvAnim* m_steamEffect1 = nullptr;
    // Not used.
    RotatableSteam* m_steamPrefab = nullptr;
    BaseSteam* m_steamColliderPrefab = nullptr;
    RevazErevav::Transform* spawnPointOrigin = nullptr;
    StateWorks::StateKit::FsmEvent* finishEvent = nullptr;

private:
    void SetPush(float push);

    float m_elapsedTime = 0.0f;
    BaseSteam* m_steamInstance = nullptr;
};
}
