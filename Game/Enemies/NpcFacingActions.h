// The enemies' facing actions: toward the hero or a transform, to a side, from the placement or
// the scale, against the direction of travel, around at walls and room edges, a timed turn of
// the art, and the hero's own facing as a branch. Some act on the movement controller's
// facingRight flag, others half-turn the enemy's root by negating its right axis.
//
// Holds NewNpcFaceTobbinAction, NpcFaceTobbinAction, NpcFaceTransform, NpcFacingAction,
// NpcInitFacing, NpcPlacementFacingAction, NpcUpdateFacingAction, NpcTurnOnCollideAction,
// IsTobbinFacingRightAction and NpcRotateArtAction.
#pragma once

#include <optional>

#include "Game/Characters/NpcAction.h"
#include "Kits/StateKit/FsmEvent.h"

namespace Corvane::Speck
{
// Half-turns the enemy's root when its right axis points away from the point.
void TurnRootToward(Npc* npc, RevazErevav::Vector3 point);

class NewNpcFaceTobbinAction : public NpcAction
{
    SCRIPT_CLASS(NewNpcFaceTobbinAction, NpcAction, kGameAssemblyName, "Corvane.Speck.Gameplay.Character.Npc.Ai",
                 "NewNpcFaceTobbinAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

    bool executeOnUpdate = false;

private:
    void TurnTowardTobbin();
};

// Flips only the flag, never the art, whenever the enemy does not face the hero.
class NpcFaceTobbinAction : public NpcAction
{
    SCRIPT_CLASS(NpcFaceTobbinAction, NpcAction, kGameAssemblyName, "Corvane.Speck.Gameplay.Character.Npc.Ai",
                 "NpcFaceTobbinAction")
public:
    void OnEnter() override;
    void DoUpdate() override;

private:
    void FaceIfNeeded();
};

class NpcFaceTransform : public NpcAction
{
    SCRIPT_CLASS(NpcFaceTransform, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcFaceTransform")
public:
    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    RevazErevav::Transform* lookAt = nullptr;
    bool executeOnEnter = true;
    bool executeOnUpdate = false;
    bool executeOnExit = false;

private:
    void TurnTowardTarget();
};

class NpcFacingAction : public NpcAction
{
    SCRIPT_CLASS(NpcFacingAction, NpcAction, kGameAssemblyName, "Corvane.Speck.Gameplay.Character.Npc.Ai",
                 "NpcFacingAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_faceRight = nullptr;
};

// Right when the root's lossy scale x is positive.
class NpcInitFacing : public NpcAction
{
    SCRIPT_CLASS(NpcInitFacing, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcInitFacing")
public:
    void OnEnter() override;
};

// Right unless the physics controller's right direction points left.
class NpcPlacementFacingAction : public NpcAction
{
    SCRIPT_CLASS(NpcPlacementFacingAction, NpcAction, kGameAssemblyName, "Corvane.Speck.Gameplay.Character.Npc.Ai",
                 "NpcPlacementFacingAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_description = nullptr;
};

// In the fixed step, paused or not: the root's right axis ends against the direction of travel.
class NpcUpdateFacingAction : public NpcAction
{
    SCRIPT_CLASS(NpcUpdateFacingAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcUpdateFacingAction")
public:
    void OnEnter() override;
    void OnFixedUpdate() override;

    std::optional<RevazErevav::Vector3> previousPosition;
};

// Turns root and velocity round at a wall or the active room's edge on the side it moves to.
class NpcTurnOnCollideAction : public NpcAction
{
    SCRIPT_CLASS(NpcTurnOnCollideAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NpcTurnOnCollideAction")
public:
    void DoUpdate() override;

private:
    void Turn();
};

// Branches on the sign of the hero's art scale x (0 counts as right).
class IsTobbinFacingRightAction : public NpcAction
{
    SCRIPT_CLASS(IsTobbinFacingRightAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "IsTobbinFacingRightAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmEvent* yesEvent = nullptr;
    StateWorks::StateKit::FsmEvent* noEvent = nullptr;
};
}

// Turns the art about the enemy's root along the z axis by an exponential ease in and out over a
// span of engine time that stops while the gameplay is paused; the last step makes the total
// exact.
class NpcRotateArtAction : public Corvane::Speck::NpcAction
{
    SCRIPT_CLASS(NpcRotateArtAction, Corvane::Speck::NpcAction, kGameAssemblyName, "", "NpcRotateArtAction")
public:
    void OnEnter() override;
    void DoUpdate() override;
    RevazErevav::Vector3 get_startEulerAngles() const { return m_startEulerAngles; }
    float get_elapsedTime() const { return m_elapsedTime; }
    float get_elapsedRotation() const { return m_elapsedRotation; }

    StateWorks::StateKit::FsmFloat* m_rotateTimeInSeconds = nullptr;
    StateWorks::StateKit::FsmFloat* m_rotateAmountInDegrees = nullptr;

private:
    void RotateArt(float degrees);
    void GiveUp(const std::string& warning);
    RevazErevav::Vector3 m_startEulerAngles;
    float m_elapsedTime = 0.0f;
    float m_elapsedRotation = 0.0f;
};
