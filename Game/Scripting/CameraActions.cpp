/*
 * Switches camera settings, places or tweens the camera, and starts shakes for level scripts.
 * Actions reach the camera through GameCamera, which requires one to exist, except CameraFollow,
 * which waits for it, and SetRoomShakeAction, which works on the active room. The tweening actions
 * read their parameters on entry and pass a destination to TweenCamera. What happens next depends
 * on the time: zero or less finishes at once, while a positive time leaves the action running.
 */
#include "Game/Scripting/CameraActions.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/TobbinCamera.h"
#include "Game/World/Universe.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;

TobbinCamera* GameCamera()
{
    return Framework::Required(TobbinCamera::get_instance());
}

Vector3 HeroPosition()
{
    return Framework::Required(Tobbin::get_instance())->get_transform()->get_position();
}

// The camera's position tween toward `to`, eased in and out.
TweenPosition* TweenCamera(float time, Vector3 to, bool ignoreTimeScale)
{
    TweenPosition* tween = TweenPosition::Begin(GameCamera()->get_gameObject(), time, to);
    tween->method = UITweener::Method::EaseInOut;
    tween->ignoreTimeScale = ignoreTimeScale;
    return tween;
}
}

void CameraClamp::OnEnter()
{
    GameCamera()->set_clampCamera(FlagParameter(m_clampCamera));
    Finish();
}

void CameraFollow::Apply()
{
    // OnEnter and OnUpdate both come here, so the finished test keeps the switch from being made
    // twice. Without a camera the action stays unfinished and tries again on the next update.
    if (get_Finished() || TobbinCamera::get_instance() == nullptr)
        return;
    TobbinCamera::get_instance()->set_followTobbin(FlagParameter(m_followPlayer));
    Finish();
}

void CameraRelativeToPlayer::OnEnter()
{
    Framework::LogWarning(Framework::EngineTimePrefix() +
                          "Please use CameraPlayerViewportTween instead of CameraRelativeToPlayer!");
    RevazErevav::Transform* camera = GameCamera()->get_transform();
    const Vector3 hero = HeroPosition();
    const RevazErevav::Vector2 offset = VectorParameter(m_relativeOffset);
    // The camera keeps its own z so that its depth does not change. A hero at (10, 4) with an
    // offset of (2, -1) puts it at x 12, y 3.
    camera->set_position(Vector3(hero.x + offset.x, hero.y + offset.y, camera->get_position().z));
    Finish();
}

void CameraRelativeTween::OnEnter()
{
    const RevazErevav::Vector2 offset = VectorParameter(m_relativeOffset);
    // The offset is added to the camera's own local position, not to the hero's; the zero keeps
    // its depth.
    const Vector3 target = GameCamera()->get_transform()->get_localPosition() + Vector3(offset.x, offset.y, 0.0f);
    const float time = FloatParameter(m_time);
    TweenPosition* tween = TweenCamera(time, target, FlagParameter(m_ignoreTimeScale));
    Framework::LogInfo("Adding camera tween.");
    // With no time to wait for, the action finishes here and never subscribes to the tween's end.
    if (time <= 0.0f)
    {
        Finish();
        return;
    }
    // The callback is looked up by name, so OnTweenFinished must stay registered in the member
    // table below under that same name. The static keeps the result for later entries.
    static const ScriptMethod* const finished =
        ScriptRuntime::ClassFindMethodByParameters(ScriptClassOf<CameraRelativeTween>(), "OnTweenFinished", {}, true);
    tween->AddOnFinished(ScriptDelegateCreate<EventDelegate::Callback>(this, finished));
}

void CameraPlayerViewportTween::OnEnter()
{
    RevazErevav::Camera* main = RevazErevav::Camera::get_main();
    const Vector3 seen = main->WorldToViewportPoint(HeroPosition());
    const RevazErevav::Vector2 wanted = VectorParameter(m_tobbinViewportPosition);
    // Finds the viewport point that must become the middle of the view. If the hero is seen at x
    // 0.7 and wanted at 0.3, the middle moves to 0.9; the view slides right by 0.4 and the hero
    // appears at 0.3. This holds for an orthographic view.
    const Vector3 centre(0.5f + seen.x - wanted.x, 0.5f + seen.y - wanted.y, 0.0f);
    const Vector3 world = main->ViewportToWorldPoint(centre);
    const float time = FloatParameter(m_time);
    TweenCamera(time, Vector3(world.x, world.y, 0.0f), FlagParameter(m_ignoreTimeScale));
    if (time > 0.0f)
        Framework::LogWarning("CameraPlayerViewportTween probably doesn't work.");
    else
        Finish();
}

void CameraTweenToPlayer::OnEnter()
{
    const float time = FloatParameter(m_time);
    // The tween is kept because OnUpdate moves its end point along with the hero.
    m_cameraTween = TweenCamera(time, HeroPosition(), FlagParameter(m_ignoreTimeScale));
    if (time > 0.0f)
        Framework::LogWarning("CameraTweenToPlayer probably doesn't work.");
    else
        Finish();
}

void CameraTweenToPlayer::OnUpdate()
{
    // A destroyed or disabled tween is left alone, so following stops once the tween is no longer
    // running.
    if (Framework::IsAlive(m_cameraTween) && m_cameraTween->get_enabled())
        m_cameraTween->to = HeroPosition();
}

void ShakeCamera::OnEnter()
{
    GameCamera()->ShakeCameraForDuration(FloatParameter(m_duration));
    // Finishes straight after starting the shake, without waiting for the duration to pass.
    Finish();
}

void SetRoomShakeAction::OnEnter()
{
    Universe* universe = Universe::get_instance();
    // With no universe or no active room nothing is switched, yet the action still finishes.
    if (SpeckRoom* room = universe != nullptr ? universe->get_activeRoom() : nullptr)
        room->set_shakeCamera(FlagParameter(m_shakeCamera));
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::CameraClamp)
{
    SCRIPT_FIELD(m_clampCamera);
}

SCRIPT_MEMBERS(Corvane::Speck::CameraFollow)
{
    SCRIPT_FIELD(m_followPlayer);
}

SCRIPT_MEMBERS(Corvane::Speck::CameraRelativeToPlayer)
{
    SCRIPT_FIELD(m_relativeOffset);
}

SCRIPT_MEMBERS(Corvane::Speck::CameraRelativeTween)
{
    SCRIPT_FIELD(m_relativeOffset);
    SCRIPT_FIELD(m_time);
    SCRIPT_FIELD(m_ignoreTimeScale);
    SCRIPT_METHOD(OnTweenFinished);
}

SCRIPT_MEMBERS(Corvane::Speck::CameraPlayerViewportTween)
{
    SCRIPT_FIELD(m_tobbinViewportPosition);
    SCRIPT_FIELD(m_time);
    SCRIPT_FIELD(m_ignoreTimeScale);
}

SCRIPT_MEMBERS(Corvane::Speck::CameraTweenToPlayer)
{
    SCRIPT_FIELD(m_time);
    SCRIPT_FIELD(m_ignoreTimeScale);
    SCRIPT_FIELD(m_cameraTween).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::ShakeCamera)
{
    SCRIPT_FIELD(m_duration);
}

SCRIPT_MEMBERS(Corvane::Speck::SetRoomShakeAction)
{
    SCRIPT_FIELD(m_shakeCamera);
}
