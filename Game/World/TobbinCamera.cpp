/*
 * Keeps an unrounded camera position in cameraPosition and derives the rig's transform from it.
 * Init finds the hero, subscribes to room changes and seeds the view size; LateUpdate then works
 * in a fixed order: size the view, follow the hero, hold him in the vertical band, clamp to the
 * room, add the shake, snap to the grid. Following and clamping write cameraPosition, while shake
 * and snapping touch only the transform, so neither builds up from frame to frame. The room is
 * read from the live Universe, and m_halfWidth and m_halfHeight carry the view size between the
 * steps.
 */
#include "Game/World/TobbinCamera.h"

#include <cmath>

#include "Game/Characters/MovementController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/controllers/BaseController.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Math/VectorHelper.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Time/GameTime.h"
#include "Game/World/Universe.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Bounds;
using RevazErevav::Mathf;
using RevazErevav::Vector3;

void RoomChangeHandler(ScriptObject* target, ScriptObject* record)
{
    // The casts hold because Init registers this handler for RoomChangeEvent with the rig itself
    // as target; OnDestroy must build its handler from the same pair.
    static_cast<TobbinCamera*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

// The view's right limit keeps half a unit more from the room's edge than its left one, but never
// at the cost of the hero: one standing in that last half unit (walked or knocked there, the next
// room not yet his) would be drawn mostly off the screen's edge, so there the view goes as far as
// his body's right side, the room's edge at most.
float RightMargin(float roomRight, RevazErevav::Transform* heroTransform)
{
    float heroRight = heroTransform->get_position().x;
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    BaseController* body = movement != nullptr ? movement->get_controller() : nullptr;
    if (Framework::IsAlive(body))
        heroRight = body->get_bounds().get_max().x;
    // With the room's edge at 40, a hero whose right side is at 39 gives the full 0.5, one at 39.8
    // gives 0.2, and one already past the edge gives 0.
    return Mathf::Clamp(roomRight - heroRight, 0.0f, 0.5f);
}
}

ICameraView* FindCameraRig()
{
    return TobbinCamera::get_instance();
}

TobbinCamera* TobbinCamera::get_instance()
{
    // IsAlive also rejects a rig that was destroyed while the pointer stayed behind. If the scene
    // has no rig the result is null, and the next call searches again.
    if (!Framework::IsAlive(s_instance))
        s_instance = RevazErevav::Object::FindObjectOfType<TobbinCamera>();
    return s_instance;
}

Universe* TobbinCamera::TheUniverse()
{
    if (!Framework::IsAlive(m_universe))
        m_universe = Framework::IsAlive(Universe::get_instance()) ? Universe::get_instance() : nullptr;
    return m_universe;
}

SpeckRoom* TobbinCamera::ActiveRoom()
{
    Universe* universe = TheUniverse();
    SpeckRoom* room = universe != nullptr ? universe->get_activeRoom() : nullptr;
    // A destroyed room becomes null here, so callers need only a null test.
    return Framework::IsAlive(room) ? room : nullptr;
}

RevazErevav::Camera* TobbinCamera::ReferenceCamera()
{
    return Framework::Required((*Framework::Required(m_orthoGameplayCameras))[0]);
}

void TobbinCamera::ForceAspectRatio()
{
    if (m_orthoGameplayCameras == nullptr)
        return;
    for (RevazErevav::Camera* camera : *m_orthoGameplayCameras)
        if (Framework::IsAlive(camera))
            camera->set_aspect(kAspect);
}

void TobbinCamera::Init()
{
    ForceAspectRatio();
    Framework::Required(m_cameras)->get_gameObject()->SetActive(true);
    m_followTobbin = true;
    m_clampCamera = true;
    s_instance = this;
    RevazErevav::Camera* main = Framework::Required(get_main());
    // These values stand in until a room is active: UpdateCameraBounds below returns without
    // setting the half sizes when there is no room.
    m_halfWidth = main->get_aspect() * main->get_orthographicSize();
    m_halfHeight = main->get_orthographicSize();
    m_totalCameraShakeDuration = 0.0f;
    m_currentCameraShakeDuration = 0.0f;
    GetTargetTransform();
    // Init may run again on the same rig; the flag keeps the listener from being added twice and
    // tells OnDestroy whether there is one to remove.
    if (!m_initialized)
        EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&RoomChangeHandler, this));
    UpdateCameraBounds();
    if (m_targetTransform != nullptr)
        UpdateCameraPosition();
    m_initialized = true;
}

void TobbinCamera::GetTargetTransform()
{
    Tobbin* hero = Tobbin::get_instance();
    m_targetTransform = hero != nullptr ? hero->get_transform() : nullptr;
    if (m_targetTransform != nullptr)
        return;
    // Without a hero the behaviour is switched off, and Init skips placing the camera.
    set_enabled(false);
    Framework::LogWarning("[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") + " TobbinCamera" +
                          "] TobbinCamera could not find Tobbin!");
}

void TobbinCamera::OnDestroy()
{
    if (m_initialized)
        EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&RoomChangeHandler, this));
}

void TobbinCamera::OnLevelWasLoaded(int32_t level)
{
    // The rig itself stays awake so its view box keeps updating; only the cameras go dark.
    if ((level == SpeckPlaces::get_TITLE()->sceneIx || level == SpeckPlaces::get_MAP()->sceneIx) &&
        Framework::IsAlive(m_cameras))
        m_cameras->get_gameObject()->SetActive(false);
}

Bounds TobbinCamera::get_cameraBounds()
{
    const int32_t frame = RevazErevav::Time::get_frameCount();
    // The first caller in a frame fixes the box for that whole frame; a camera move made later in
    // the frame shows only in the next frame's box.
    if (frame == m_lastFrameCameraBoundsUpdated)
        return m_cameraBounds;
    RevazErevav::Camera* main = Framework::Required(get_main());
    m_cameraBounds = Bounds(
        ReferenceCamera()->get_transform()->get_position(),
        Vector3(2.0f * m_halfWidth, 2.0f * m_halfHeight, main->get_farClipPlane() - main->get_nearClipPlane()));
    m_lastFrameCameraBoundsUpdated = frame;
    return m_cameraBounds;
}

bool TobbinCamera::IsInsideCameraBounds(Bounds box, float extraPadding)
{
    const Bounds view = get_cameraBounds();
    const Vector3 c = view.get_center();
    const Vector3 e = view.get_extents();
    const Vector3 bc = box.get_center();
    const Vector3 be = box.get_extents();
    const float ex = e.x + extraPadding;
    const float ey = e.y + extraPadding;
    // Two boxes overlap when each one's near edge lies before the other's far edge. For a view
    // centred on 0 with half width 16, a box from 16 to 18 only touches and is outside; a padding
    // of 1 moves the limit to 17 and lets it in.
    return bc.x + be.x > c.x - ex && bc.x - be.x < c.x + ex && bc.y + be.y > c.y - ey && bc.y - be.y < c.y + ey;
}

bool TobbinCamera::IsInsideCameraBounds(Vector3 worldPosition, float extraPadding)
{
    const Bounds view = get_cameraBounds();
    const Vector3 c = view.get_center();
    const Vector3 e = view.get_extents();
    const float ex = e.x + extraPadding;
    const float ey = e.y + extraPadding;
    return c.x - ex < worldPosition.x && worldPosition.x < c.x + ex && c.y - ey < worldPosition.y &&
           worldPosition.y < c.y + ey;
}

void TobbinCamera::ShakeCameraForDuration(float duration)
{
    // Both values start equal, so the ratio starts at 1. With a duration of 0.5 and 0.3 left, it
    // is 0.6.
    m_totalCameraShakeDuration = duration;
    m_currentCameraShakeDuration = duration;
}

float TobbinCamera::get_CameraShakeRatio()
{
    SpeckRoom* room = ActiveRoom();
    if (room == nullptr)
        return 0.0f;
    if (m_currentCameraShakeDuration > 0.0f)
        return m_currentCameraShakeDuration / m_totalCameraShakeDuration;
    return room->get_shakeCamera() ? 1.0f : 0.0f;
}

Bounds TobbinCamera::get_roomBounds()
{
    SpeckRoom* room = ActiveRoom();
    return room != nullptr ? room->get_bounds() : Bounds(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
}

void TobbinCamera::UpdateCameraBounds()
{
    SpeckRoom* room = ActiveRoom();
    RevazErevav::Camera* main = get_main();
    if (room == nullptr || main == nullptr)
        return;
    const Vector3 size = room->get_bounds().get_size();
    const Vector3 extents = room->get_bounds().get_extents();
    // px and py are the world size of one screen pixel when the room, capped at 32 x 18, fills the
    // screen. They are taken off below so that the view stays just inside the room.
    const float px = std::min(size.x, static_cast<float>(_minRoomWidth)) / RevazErevav::Screen::get_width();
    const float py = std::min(size.y, static_cast<float>(_minRoomHeight)) / RevazErevav::Screen::get_height();
    const float aspect = main->get_aspect();
    const float size9 = static_cast<float>(_minRoomHeight) * 0.5f;
    // The half height is the smallest of three limits: the room's height, the reference height,
    // and the room's width divided by the aspect. On a 1920 x 1080 screen at 16:9, a 40 x 18 room
    // gives about 8.98 from the first two; a 24 x 18 room is held by its width, (12 - 0.0125) /
    // 1.778, about 6.74.
    const float o = std::min({extents.y - py, size9 - py, (extents.x - px) / aspect});
    if (m_orthoGameplayCameras != nullptr)
        for (RevazErevav::Camera* camera : *m_orthoGameplayCameras)
            if (Framework::IsAlive(camera) && camera->get_orthographic())
                camera->set_orthographicSize(o);
    m_halfWidth = o * aspect;
    m_halfHeight = o;
}

bool TobbinCamera::TobbinInActiveRoom()
{
    SpeckRoom* room = ActiveRoom();
    if (room == nullptr || !Framework::IsAlive(m_targetTransform))
        return false;
    const Vector3 at = m_targetTransform->get_position();
    return room->Contains(RevazErevav::Vector2(at.x, at.y), 0.0f);
}

void TobbinCamera::LateUpdate()
{
    // This comes before the active check, so the view size keeps following the room while the
    // cameras are dark.
    UpdateCameraBounds();
    if (!Framework::Required(Framework::Required(m_cameras)->get_gameObject())->get_activeSelf())
        return;
    // When the hero is outside the active room, following pauses and the camera holds its last
    // position until he is back or another room becomes active.
    const bool inRoom = TobbinInActiveRoom();
    if (inRoom)
        UpdateCameraPosition();
    RevazErevav::Transform* transform = get_transform();
    if (m_followTobbin && inRoom)
    {
        // The rig has to move first, because ClampTobbin measures the hero through the reference
        // camera and not from cameraPosition.
        transform->set_position(cameraPosition);
        ClampTobbin();
    }
    // The room clamp follows the hero's band, so at a room's edge the room wins and the hero may
    // leave the band.
    if (m_clampCamera)
        ClampCameraToRoom();
    // The countdown runs after the offset was computed, so the first frame of a shake uses the
    // full ratio. It may end slightly below zero; the ratio ignores that, and the next frame
    // resets both values.
    if (m_currentCameraShakeDuration > 0.0f)
        m_currentCameraShakeDuration -= RevazErevav::Time::get_deltaTime();
    else
    {
        m_currentCameraShakeDuration = 0.0f;
        m_totalCameraShakeDuration = 0.0f;
    }
    const Bounds room = get_roomBounds();
    // This limit applies even with m_clampCamera off, but only to x, and it leaves out the right
    // margin.
    const float x = Mathf::Clamp(cameraPosition.x, room.get_min().x + m_halfWidth, room.get_max().x - m_halfWidth);
    // The offset goes into the transform alone; added to cameraPosition, it would pile up frame
    // after frame.
    transform->set_position(Vector3(x + m_shakeOffset, cameraPosition.y, cameraPosition.z));
    // Snapping rewrites the transform from cameraPosition and would wipe out the shake offset, so
    // it waits until no shake is active.
    if (get_CameraShakeRatio() == 0.0f)
        RoundToNearestVader();
}

void TobbinCamera::UpdateCameraPosition()
{
    if (!Framework::IsAlive(m_targetTransform))
        return;
    const Vector3 hero = m_targetTransform->get_position();
    if (m_followTobbin)
    {
        if (!m_foundTobbin)
        {
            // On first sight the camera starts on the hero, and his last position is set to the
            // current one, so his run counts as zero instead of the distance from the origin.
            m_targetTransformLastFrame = RevazErevav::Vector2(hero.x, hero.y);
            cameraPosition = hero;
            m_foundTobbin = true;
        }
        UpdateHorizontalPosition();
        UpdateVerticalPosition();
        cameraPosition.z = hero.z - m_followDistance;
    }
    // Stored even while following is off, so that resuming does not see the whole way walked
    // meanwhile as one frame's run.
    m_targetTransformLastFrame = RevazErevav::Vector2(hero.x, hero.y);
}

void TobbinCamera::UpdateHorizontalPosition()
{
    const int32_t fixedFrame = GameTime::get_fixedFrameCount();
    // The lead advances at most once per fixed frame, however many rendered frames share it. The
    // vertical step keeps its own counter, so the two do not block each other.
    if (fixedFrame <= m_lastHorizontalFixedUpdateFrameCount)
        return;
    const float heroX = m_targetTransform->get_position().x;
    // The lead moves toward the facing side by the smaller of the hero's run this frame and his
    // speed's share; a hero without a movement controller stands still.
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    BaseController* body = movement != nullptr ? movement->get_controller() : nullptr;
    const float speed = body != nullptr ? body->get_velocity().x : 0.0f;
    const float e = speed * m_horizontalSpeedProportion * GameTime::get_deltaTime();
    const float d = heroX - m_targetTransformLastFrame.x;
    // Only the size of the step counts; the direction comes from the facing side. A hero who
    // stands still has a step of 0, so turning on the spot does not swing the camera.
    const float step = std::fabs(d) < std::fabs(e) ? d : e;
    const bool facingRight = movement != nullptr && movement->get_facingRight();
    const float goal = facingRight ? m_horizontalLeadDistance : -m_horizontalLeadDistance;
    const float x = m_offsetFromTobbin.x;
    // The step is the share of the remaining distance to cover: with a lead of 3 and a step of
    // 0.1, the offset goes from 0 to 0.3, then to 0.57. A step above 1 would overshoot, which the
    // clamp stops.
    m_offsetFromTobbin.x =
        Mathf::Clamp(x + (goal - x) * std::fabs(step), -m_horizontalLeadDistance, m_horizontalLeadDistance);
    m_lastHorizontalFixedUpdateFrameCount = fixedFrame;
    cameraPosition.x = heroX + m_offsetFromTobbin.x;
}

void TobbinCamera::UpdateVerticalPosition()
{
    const int32_t fixedFrame = GameTime::get_fixedFrameCount();
    if (fixedFrame <= m_lastFixedUpdateFrameCount)
        return;
    const float heroY = m_targetTransform->get_position().y;
    // m_smoothTime acts as a rate per second, not a time: at 0.5 and a frame of 0.02 s, 1% of the
    // gap closes, so 10 units shrink by 0.1. A larger value follows faster.
    cameraPosition.y -= (cameraPosition.y - heroY) * m_smoothTime * RevazErevav::Time::get_deltaTime();
    m_lastFixedUpdateFrameCount = fixedFrame;
}

void TobbinCamera::ClampTobbin()
{
    RevazErevav::Camera* reference = ReferenceCamera();
    const Vector3 hero = m_targetTransform->get_position();
    // Viewport y runs from 0 to 1, so v is the hero's distance from the middle as a share of the
    // view's height; he may move freely between 0.35 and 0.65.
    const float v = reference->WorldToViewportPoint(hero).y - 0.5f;
    if (std::fabs(v) <= 0.15f)
        return;
    // The camera shifts just enough to put him back on the band's edge. In a view 18 units high, a
    // hero at 0.75 moves it up by 0.1 * 18 = 1.8 units.
    if (v > 0.0f)
        cameraPosition.y += hero.y - reference->ViewportToWorldPoint(Vector3(0.0f, 0.65f, 0.0f)).y;
    else
        cameraPosition.y -= reference->ViewportToWorldPoint(Vector3(0.0f, 0.35f, 0.0f)).y - hero.y;
    get_transform()->set_position(cameraPosition);
}

void TobbinCamera::ClampCameraToRoom()
{
    if (!m_followTobbin || !Framework::IsAlive(m_targetTransform))
        return;
    // The clamped copy is written back at the end, so the next vertical smoothing starts from the
    // position inside the room.
    Vector3 p = cameraPosition;
    p.z = m_targetTransform->get_position().z - m_followDistance;
    SpeckRoom* room = ActiveRoom();
    const Bounds bounds = get_roomBounds();
    const float shakeRatio = get_CameraShakeRatio();
    if (room != nullptr && (room->get_shakeCamera() || shakeRatio > 0.0f) && m_shakeAmount != 0.0f &&
        m_shakePeriod != 0.0f)
    {
        // PingPong climbs from 0 to 1 and returns once per m_shakePeriod, so the offset runs
        // between 0 and the ratio times m_shakeAmount, to one side only: at ratio 0.6 and amount
        // 0.4 it peaks at 0.24.
        m_shakeOffset = shakeRatio * m_shakeAmount * Mathf::PingPong(2.0f * GameTime::get_gameTime() / m_shakePeriod, 1.0f);
        if (p.x == bounds.get_max().x - m_halfWidth)
            m_shakeOffset = -m_shakeOffset;
    }
    const Vector3 size = bounds.get_size();
    const Vector3 centre = bounds.get_center();
    // The size is rounded first, so a room 32.4 wide still counts as one screen and is centred
    // without shake, while one 33 wide scrolls. Height is decided separately below.
    if (Mathf::RoundToInt(size.x) > _minRoomWidth)
    {
        // For a room from 0 to 40 and a half width of 16, x stays between 16 and 23.5; with the
        // hero's right side at 39.8 the upper limit becomes 23.8.
        const float upper = bounds.get_max().x - m_halfWidth - RightMargin(bounds.get_max().x, m_targetTransform);
        p.x = Mathf::Clamp(p.x, bounds.get_min().x + m_halfWidth, upper);
        // The offset would push the view to the right, past this limit, so it is dropped there.
        if (!(p.x < upper))
            m_shakeOffset = 0.0f;
    }
    else
    {
        p.x = centre.x;
        m_shakeOffset = 0.0f;
    }
    if (Mathf::RoundToInt(size.y) > _minRoomHeight)
        p.y = Mathf::Clamp(p.y, bounds.get_min().y + m_halfHeight, bounds.get_max().y - m_halfHeight);
    else
        p.y = centre.y;
    cameraPosition = p;
}

void TobbinCamera::RoundToNearestVader()
{
    RevazErevav::Camera* reference = ReferenceCamera();
    const RevazErevav::Rect viewport = reference->get_rect();
    // The grid step is the world size of one pixel of the reference camera's viewport: a half
    // width of 16 on a full viewport 1920 pixels wide gives 16 / 960, about 0.0167.
    const float pw = m_halfWidth / (RevazErevav::Screen::get_width() * 0.5f * viewport.get_width());
    const float ph = m_halfHeight / (RevazErevav::Screen::get_height() * 0.5f * viewport.get_height());
    Vector3 q = VectorHelper::SnapTo(cameraPosition, Vector3(pw, ph, 0.00001f), Vector3(0.0f, 0.0f, 0.0f));
    const Bounds bounds = get_roomBounds();
    const Vector3 size = bounds.get_size();
    const Vector3 centre = bounds.get_center();
    // Snapping can carry the view just over the room's edge; one step back inward keeps it on the
    // grid. A room that fits the screen takes its exact centre instead, on the grid or not.
    if (Mathf::RoundToInt(size.x) <= _minRoomWidth)
        q.x = centre.x;
    else if (q.x + m_halfWidth > bounds.get_max().x)
        q.x -= pw;
    else if (q.x - m_halfWidth < bounds.get_min().x)
        q.x += pw;
    if (Mathf::RoundToInt(size.y) <= _minRoomHeight)
        q.y = centre.y;
    else if (q.y + m_halfHeight > bounds.get_max().y)
        q.y -= ph;
    else if (q.y - m_halfHeight < bounds.get_min().y)
        q.y += ph;
    get_transform()->set_position(q);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinCamera)
{
    SCRIPT_FIELD(m_cameras);
    SCRIPT_FIELD(m_orthoGameplayCameras);
    SCRIPT_FIELD(m_horizontalLeadDistance);
    SCRIPT_FIELD(m_horizontalSpeedProportion);
    SCRIPT_FIELD(m_followDistance);
    SCRIPT_FIELD(m_shakeAmount);
    SCRIPT_FIELD(m_shakePeriod);
    SCRIPT_FIELD(m_smoothTime);
    // From here on the fields are run-time state and are not serialized; those above are the rig's
    // references and tuning values.
    SCRIPT_FIELD(cameraPosition).NotSerialized();
    SCRIPT_FIELD(m_offsetFromTobbin).Private().NotSerialized();
    SCRIPT_FIELD(m_followTobbin).Private().NotSerialized();
    SCRIPT_FIELD(m_clampCamera).Private().NotSerialized();
    SCRIPT_FIELD(m_shakeOffset).Private().NotSerialized();
    SCRIPT_FIELD(m_totalCameraShakeDuration).Private().NotSerialized();
    SCRIPT_FIELD(m_currentCameraShakeDuration).Private().NotSerialized();
    SCRIPT_FIELD(m_halfWidth).Private().NotSerialized();
    SCRIPT_FIELD(m_halfHeight).Private().NotSerialized();
    SCRIPT_FIELD(m_cameraBounds).Private().NotSerialized();
    SCRIPT_FIELD(m_lastFrameCameraBoundsUpdated).Private().NotSerialized();
    SCRIPT_FIELD(m_universe).Private().NotSerialized();
    SCRIPT_FIELD(m_targetTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_targetTransformLastFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_lastFixedUpdateFrameCount).Private().NotSerialized();
    SCRIPT_FIELD(m_lastHorizontalFixedUpdateFrameCount).Private().NotSerialized();
    SCRIPT_FIELD(m_foundTobbin).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(set_instance);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(OnLevelWasLoaded);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(HandleRoomChange);
    SCRIPT_METHOD(get_followTobbin);
    SCRIPT_METHOD(set_followTobbin);
    SCRIPT_METHOD(get_clampCamera);
    SCRIPT_METHOD(set_clampCamera);
    SCRIPT_METHOD(get_cameraBounds);
    SCRIPT_METHOD(ShakeCameraForDuration);
    SCRIPT_METHOD(get_CameraShakeRatio);
    SCRIPT_METHOD(get_roomBounds);
    SCRIPT_METHOD(EndGameFlash);
}
