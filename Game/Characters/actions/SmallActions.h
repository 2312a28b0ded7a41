// Small hero actions for level designers and cut scenes: turn the hero left or right, towards or
// away from the room's centre or a target, to the facing its level starts with; move it by an
// offset or to a place in the room; hold its velocity; wait on the game clock. Most do their work
// on entry and finish at once. TobbinDetectTreasureAction is a component without behaviour.
//
// Holds FaceTobbinLeftOrRightAction, FaceTobbinRoomCenterAction, FaceTobbinTargetTransformAction,
// LevelStartFacingAction, MoveTobbinAction, MoveTobbinRelativeToRoom, PauseTobbinVelocity,
// TobbinDetectVillagerAction and TobbinDetectTreasureAction.
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"

namespace Corvane::Speck
{
class FaceTobbinLeftOrRightAction : public TobbinMovementAction
{
    SCRIPT_CLASS(FaceTobbinLeftOrRightAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "FaceTobbinLeftOrRightAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_desription = nullptr;
    StateWorks::StateKit::FsmBool* m_faceRight = nullptr;
};

class FaceTobbinRoomCenterAction : public TobbinMovementAction
{
    SCRIPT_CLASS(FaceTobbinRoomCenterAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "FaceTobbinRoomCenterAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_desription = nullptr;
    StateWorks::StateKit::FsmBool* m_faceAwayFromCenter = nullptr;
};

class FaceTobbinTargetTransformAction : public TobbinMovementAction
{
    SCRIPT_CLASS(FaceTobbinTargetTransformAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "FaceTobbinTargetTransformAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_targetDesription = nullptr;
    RevazErevav::Transform* m_target = nullptr;
    ScriptString* m_faceDescription = nullptr;
    StateWorks::StateKit::FsmBool* m_faceAwayFromTarget = nullptr;
};

class LevelStartFacingAction : public TobbinMovementAction
{
    SCRIPT_CLASS(LevelStartFacingAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "LevelStartFacingAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
};

class MoveTobbinAction : public TobbinMovementAction
{
    SCRIPT_CLASS(MoveTobbinAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "MoveTobbinAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmVector2* m_moveAmount = nullptr;
};

class MoveTobbinRelativeToRoom : public TobbinMovementAction
{
    SCRIPT_CLASS(MoveTobbinRelativeToRoom, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "MoveTobbinRelativeToRoom")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmVector2* m_offsetFromRoom = nullptr;
};

// Holds the hero still for as long as its state lasts, then puts it back where it stood with its
// old velocity (or none).
class PauseTobbinVelocity : public TobbinMovementAction
{
    SCRIPT_CLASS(PauseTobbinVelocity, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "PauseTobbinVelocity")
public:
    void OnEnter() override;
    void OnExit() override;
    void DoUpdate() override;
    void DoFixedUpdate() override;

    RevazErevav::Vector2 get_savedVelocity() const { return savedVelocity; }

    StateWorks::StateKit::FsmBool* m_removeVelocity = nullptr;
    BaseController* m_tobbinsController = nullptr;
    RevazErevav::Vector2 m_startPosition{};
    RevazErevav::Vector2 savedVelocity{};

private:
    void HoldStill();
};

// A timer on the game clock, so it waits only while the hero is not paused.
class TobbinDetectVillagerAction : public TobbinMovementAction
{
    SCRIPT_CLASS(TobbinDetectVillagerAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "TobbinDetectVillagerAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    float m_waitTime = 0.0f;
    float m_currentWaitTime = 0.0f;
};

class TobbinDetectTreasureAction : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TobbinDetectTreasureAction, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TobbinDetectTreasureAction")
public:
    void Start() {}
    void Update() {}
};
}
