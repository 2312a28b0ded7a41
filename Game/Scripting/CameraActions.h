// Level-script actions on the game camera: room clamping and following switched, the camera put
// or tweened relative to the hero, a shake, and the active room's shake flag.
//
// Holds CameraClamp, CameraFollow, CameraRelativeToPlayer, CameraRelativeTween,
// CameraPlayerViewportTween, CameraTweenToPlayer, ShakeCamera and SetRoomShakeAction.
#pragma once

#include "Game/Characters/ScriptedAction.h"

namespace StateWorks::StateKit
{
class FsmBool;
class FsmFloat;
class FsmVector2;
}

class TweenPosition;

namespace Corvane::Speck
{
class CameraClamp : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(CameraClamp, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck", "CameraClamp")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_clampCamera = nullptr;
};

// Waits for the camera: the switch is made in the first frame one exists.
class CameraFollow : public ScriptedAction
{
    SCRIPT_CLASS(CameraFollow, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "CameraFollow")
public:
    void OnEnter() override { Apply(); }
    void OnUpdate() override { Apply(); }
    void Apply();

    StateWorks::StateKit::FsmBool* m_followPlayer = nullptr;
};

class CameraRelativeToPlayer : public ScriptedAction
{
    SCRIPT_CLASS(CameraRelativeToPlayer, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "CameraRelativeToPlayer")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmVector2* m_relativeOffset = nullptr;
};

// Finishes when its tween ends (at once for no time).
class CameraRelativeTween : public ScriptedAction
{
    SCRIPT_CLASS(CameraRelativeTween, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "CameraRelativeTween")
public:
    void OnEnter() override;
    void OnTweenFinished() { Finish(); }

    StateWorks::StateKit::FsmVector2* m_relativeOffset = nullptr;
    StateWorks::StateKit::FsmFloat* m_time = nullptr;
    StateWorks::StateKit::FsmBool* m_ignoreTimeScale = nullptr;
};

// With a time it never finishes by itself.
class CameraPlayerViewportTween : public ScriptedAction
{
    SCRIPT_CLASS(CameraPlayerViewportTween, ScriptedAction, kGameAssemblyName, "Corvane.Speck",
                 "CameraPlayerViewportTween")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmVector2* m_tobbinViewportPosition = nullptr;
    StateWorks::StateKit::FsmFloat* m_time = nullptr;
    StateWorks::StateKit::FsmBool* m_ignoreTimeScale = nullptr;
};

// Retargets its tween on the hero while it runs; with a time it never finishes by itself.
class CameraTweenToPlayer : public ScriptedAction
{
    SCRIPT_CLASS(CameraTweenToPlayer, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "CameraTweenToPlayer")
public:
    void OnEnter() override;
    void OnUpdate() override;

    StateWorks::StateKit::FsmFloat* m_time = nullptr;
    StateWorks::StateKit::FsmBool* m_ignoreTimeScale = nullptr;
    TweenPosition* m_cameraTween = nullptr;
};

class ShakeCamera : public ScriptedAction
{
    SCRIPT_CLASS(ShakeCamera, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "ShakeCamera")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmFloat* m_duration = nullptr;
};

class SetRoomShakeAction : public ScriptedAction
{
    SCRIPT_CLASS(SetRoomShakeAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "SetRoomShakeAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_shakeCamera = nullptr;
};
}
