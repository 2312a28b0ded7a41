/*
 * Moves the map camera for the map's state machine, one eased pan or zoom per action. On entry an
 * action captures the camera's position (and its size for a zoom) and fixes the target; each
 * update then advances the ease by the frame time, and the action finishes on the frame the target
 * is reached. Pans read their duration from a machine parameter, while zooms use a fixed one. The
 * actions also share the presenter's input switch: some restore it on exit, others leave it off
 * for the states that follow.
 */
#include "Game/FrontEnd/Map/MapCameraActions.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/Interpolate.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
constexpr float kZoomSeconds = 1.0f;

SE::Camera* MapCamera()
{
    return Framework::Required(SE::Camera::get_main());
}

// The parameter's seconds; a second when it is absent or not a finite number (NaN would put the
// camera at NaN for good, infinity would never arrive).
float Duration(StateWorks::StateKit::FsmFloat* tweenTime)
{
    // Zero and negative values pass through on purpose: they mean a move without time. The pans
    // call this again each update, so a parameter changed mid-move takes effect at once.
    if (tweenTime == nullptr || tweenTime->get_IsNone() || !std::isfinite(tweenTime->get_Value()))
        return 1.0f;
    return tweenTime->get_Value();
}

// The camera eased one more frame; true once it stands on the target.
bool StepCamera(MapCameraEase& ease, float duration)
{
    const float s = ease.Advance(duration);
    SE::Transform* camera = MapCamera()->get_transform();
    // At the end the target itself is assigned instead of a Lerp result, so no rounding error
    // remains.
    camera->set_position(s >= 1.0f ? ease.targetPosition : SE::Vector3::Lerp(ease.startPosition, ease.targetPosition, s));
    return s >= 1.0f;
}

// The same for a zoom: the orthographic size eases along with the position.
bool StepZoom(MapCameraEase& ease, float startSize, float targetSize)
{
    const float s = ease.Advance(kZoomSeconds);
    MapCamera()->set_orthographicSize(s >= 1.0f ? targetSize : SE::Mathf::Lerp(startSize, targetSize, s));
    MapCamera()->get_transform()->set_position(
        s >= 1.0f ? ease.targetPosition : SE::Vector3::Lerp(ease.startPosition, ease.targetPosition, s));
    return s >= 1.0f;
}

// A move without time (a duration of zero or less) lands on its target as it starts.
void FinishAtOnceWithoutTime(BaseMapAction& action, const MapCameraEase& ease, float duration)
{
    // Called from OnEnter after Begin, so a pan without time doesn't wait for its first update.
    if (duration > 0.0f)
        return;
    MapCamera()->get_transform()->set_position(ease.targetPosition);
    action.Finish();
}

// The camera's move to (x, y) of a point at its own depth.
void BeginOver(MapCameraEase& ease, SE::Vector3 point)
{
    const SE::Vector3 from = MapCamera()->get_transform()->get_position();
    // Keeping the camera's depth makes this a flat pan: from (0, 70, -100) to a point at (30, 12,
    // 0) the target is (30, 12, -100).
    ease.Begin(from, SE::Vector3(point.x, point.y, from.z));
}
}

void MapCameraEase::Begin(SE::Vector3 from, SE::Vector3 to)
{
    // The same ease is reused on every entry to the state; without this reset a second move would
    // start already finished.
    elapsedTime = 0.0f;
    startPosition = from;
    targetPosition = to;
}

// A duration of zero or less has no time to ease over: the move is done at once.
float MapCameraEase::Advance(float duration)
{
    elapsedTime += SE::Time::get_deltaTime();
    // Tested before easing, so Interpolate never gets a duration of zero. Halfway through a
    // one-second zoom the result is 0.5, which takes a size from 100 to 350 on the way to 600.
    if (duration <= 0.0f || elapsedTime >= duration)
        return 1.0f;
    return Interpolate::EaseInOutSine(0.0f, 1.0f, std::min(elapsedTime, duration), duration);
}

TobbinCameraAction::TobbinCameraAction()
    : m_description(Framework::Text("Move the map camera back to Tobbin. Meant for use in the WorldMap scene."))
{
}

void TobbinCameraAction::OnEnter()
{
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    presenter->set_inputActive(false);
    // The target is the presenter's current location, not the avatar's own position.
    BeginOver(m_ease, Framework::Required(presenter->get_currentLocation())->get_transform()->get_position());
    FinishAtOnceWithoutTime(*this, m_ease, Duration(m_tweenTime));
}

void TobbinCameraAction::OnUpdate()
{
    if (StepCamera(m_ease, Duration(m_tweenTime)))
        Finish();
}

void TobbinCameraAction::OnExit()
{
    Framework::Required(get_mapPresenter())->set_inputActive(true);
}

void RoadCameraAction::OnEnter()
{
    m_start = FurthestReachedLevel(Framework::Required(get_currentIcon()));
    m_end = m_start->get_nextPlayableIcon();
    // With no further level there is no road to show. Leaving before input is switched off
    // matters, because this action has no OnExit to switch it on again.
    if (m_end == nullptr)
    {
        Finish();
        return;
    }
    get_mapPresenter()->set_inputActive(false);
    // The zero depth is irrelevant, since BeginOver replaces it with the camera's.
    BeginOver(m_ease, Midpoint(m_start, m_end, 0.0f));
    FinishAtOnceWithoutTime(*this, m_ease, Duration(m_tweenTime));
}

void RoadCameraAction::OnUpdate()
{
    if (StepCamera(m_ease, Duration(m_tweenTime)))
        Finish();
}

void TownCameraAction::OnEnter()
{
    // Input stays off after this action too, as it has no OnExit.
    Framework::Required(get_mapPresenter())->set_inputActive(false);
    BeginOver(m_ease, get_townPosition());
    FinishAtOnceWithoutTime(*this, m_ease, Duration(m_tweenTime));
}

void TownCameraAction::OnUpdate()
{
    if (StepCamera(m_ease, Duration(m_tweenTime)))
        Finish();
}

void ZoomOutMapAction::OnEnter()
{
    SE::Camera* camera = MapCamera();
    // Detached before the ease begins, otherwise the avatar's movement would still carry the
    // camera.
    camera->get_transform()->set_parent(nullptr);
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    presenter->set_inputActive(false);
    MapHud* hud = Framework::Required(presenter->get_hud());
    hud->set_bottomButtonsVisible(false);
    hud->Hide();
    m_startSize = camera->get_orthographicSize();
    m_ease.Begin(camera->get_transform()->get_position(), get_targetPosition());
}

void ZoomOutMapAction::OnUpdate()
{
    if (StepZoom(m_ease, m_startSize, kTargetSize))
        Finish();
}

void ZoomOutMapAction::OnExit()
{
    Framework::Required(get_mapPresenter())->set_inputActive(true);
}

void ZoomInMapAction::OnEnter()
{
    SE::Camera* camera = MapCamera();
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    presenter->set_inputActive(false);
    m_startSize = camera->get_orthographicSize();
    const SE::Vector3 avatar =
        Framework::Required(SE::Object::FindObjectOfType<TobbinAvatar>())->get_transform()->get_position();
    BeginOver(m_ease, avatar);
}

void ZoomInMapAction::OnUpdate()
{
    if (StepZoom(m_ease, m_startSize, kTargetSize))
        Finish();
}

void ZoomInMapAction::OnExit()
{
    MapPresenter* presenter = Framework::Required(get_mapPresenter());
    presenter->set_inputActive(true);
    // Undoes the hiding done by the zoom out, which leaves the buttons hidden on its own exit.
    Framework::Required(presenter->get_hud())->set_bottomButtonsVisible(true);
    // Reattached only once the zoom is over, so that the camera follows the avatar from its final
    // place.
    FollowWithMainCamera(Framework::Required(presenter->get_tobbinAvatar()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinCameraAction)
{
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_tweenTime);
}

SCRIPT_MEMBERS(Corvane::Speck::RoadCameraAction)
{
    SCRIPT_FIELD(m_tweenTime);
    SCRIPT_FIELD(m_start).Private().NotSerialized();
    SCRIPT_FIELD(m_end).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::TownCameraAction)
{
    SCRIPT_FIELD(m_tweenTime);
}

SCRIPT_MEMBERS(Corvane::Speck::ZoomInMapAction)
{
    SCRIPT_FIELD(m_startSize).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::ZoomOutMapAction)
{
    SCRIPT_FIELD(m_startSize).Private().NotSerialized();
}
