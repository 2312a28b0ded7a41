// The small one-shot moves of the hero's machines beside the walk: WalkToWarpAction walks him to
// the room's warp point with the player's input off, UpdateMovementSpeedAction gives him his
// form's speed, SetTobbinGravityModifier sets a keyed gravity modifier, and GoToGroundAction puts
// any character on the ground below it.
#pragma once

#include "Game/Characters/actions/TobbinMovementAction.h"

namespace Corvane::Speck
{
class WalkToWarpAction : public TobbinMovementAction
{
    SCRIPT_CLASS(WalkToWarpAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck", "WalkToWarpAction")
public:
    static constexpr const char* _warpInputKey = "__walkToWarpInputKey";

    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;

    StateWorks::StateKit::FsmFloat* m_walkDistance = nullptr;
    float m_warpXPosition = 0.0f;
    float m_tobbinStartXPosition = 0.0f;

private:
    bool m_inputTaken = false;
};

class UpdateMovementSpeedAction : public TobbinMovementAction
{
    SCRIPT_CLASS(UpdateMovementSpeedAction, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "UpdateMovementSpeedAction")
public:
    void Reset() override;
    void OnEnter() override;

    ScriptString* m_desription = nullptr;
};

class SetTobbinGravityModifier : public TobbinMovementAction
{
    SCRIPT_CLASS(SetTobbinGravityModifier, TobbinMovementAction, kGameAssemblyName, "Corvane.Speck",
                 "SetTobbinGravityModifier")
public:
    void Reset() override;
    void OnEnter() override;
    void OnExit() override;

    ScriptString* get_key() const { return key; }

    ScriptString* m_keyDescription = nullptr;
    StateWorks::StateKit::FsmString* m_key = nullptr;
    ScriptString* m_gravityDescription = nullptr;
    StateWorks::StateKit::FsmFloat* m_gravityModifier = nullptr;
    StateWorks::StateKit::FsmBool* m_restoreGravityOnExit = nullptr;
    ScriptString* key = nullptr;

private:
    void SetModifier(float value);
};

class GoToGroundAction : public CharacterAction
{
    SCRIPT_CLASS(GoToGroundAction, CharacterAction, kGameAssemblyName, "Corvane.Speck", "GoToGroundAction")
public:
    void OnUpdate() override;
};
}
