// TobbinCamera: the gameplay camera rig. It sizes the orthographic gameplay cameras so the view
// never shows more than the active room (at most 32 x 18 units at 16:9), follows the hero (tied
// horizontally, smoothed vertically, kept in the middle band of the view), clamps the view to the
// room, shakes on request or in rooms flagged for it and snaps to the screen's vader grid. It also
// answers whether a point or a box is on screen, from a view box computed at most once a frame.
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Presentation/CameraView.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
class SpeckRoom;
class Universe;

class TobbinCamera : public RevazErevav::ScriptBehaviour, public ICameraView
{
    SCRIPT_CLASS(TobbinCamera, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TobbinCamera")
public:
    static constexpr int32_t _minRoomWidth = 32;
    static constexpr int32_t _minRoomHeight = 18;
    static constexpr float kAspect = 16.0f / 9.0f;

    // The stored rig; when none is stored (or it was destroyed), the scene's first, stored.
    static TobbinCamera* get_instance();
    static void set_instance(TobbinCamera* value) { s_instance = value; }
    static RevazErevav::Camera* get_main() { return RevazErevav::Camera::get_main(); }

    // Called by the gameplay scene once the hero exists: 16:9 cameras, the rig on, following and
    // clamping, the view sized to the active room and placed on the hero.
    void Init();
    void LateUpdate();
    void OnLevelWasLoaded(int32_t level);
    void OnDestroy();
    void HandleRoomChange(RoomChangeEvent*) { UpdateCameraBounds(); }

    bool get_followTobbin() const { return m_followTobbin; }
    void set_followTobbin(bool value) override { m_followTobbin = value; }
    bool get_clampCamera() const { return m_clampCamera; }
    void set_clampCamera(bool value) { m_clampCamera = value; }
    RevazErevav::Vector3 get_offsetFromTobbin() const { return m_offsetFromTobbin; }
    void set_offsetFromTobbin(RevazErevav::Vector3 value) { m_offsetFromTobbin = value; }

    RevazErevav::Bounds get_cameraBounds() override;
    RevazErevav::Object* get_viewObject() override { return this; }
    // Strict tests on x and y against the view box, optionally grown on every side.
    bool IsInsideCameraBounds(RevazErevav::Bounds box) { return IsInsideCameraBounds(box, 0.0f); }
    bool IsInsideCameraBounds(RevazErevav::Bounds box, float extraPadding) override;
    bool IsInsideCameraBounds(RevazErevav::Vector3 worldPosition) { return IsInsideCameraBounds(worldPosition, 0.0f); }
    bool IsInsideCameraBounds(RevazErevav::Vector3 worldPosition, float extraPadding) override;
    // The same for a point of the play plane.
    bool IsInsideCameraBounds(RevazErevav::Vector2 position, float margin)
    {
        return IsInsideCameraBounds(RevazErevav::Vector3(position.x, position.y, 0.0f), margin);
    }

    // A timed shake that fades linearly to nothing; replaces a running one.
    void ShakeCameraForDuration(float duration);
    // 0 without an active room; the timed shake's share left while it runs, else 1 in a room
    // flagged to shake.
    float get_CameraShakeRatio();
    // The active room's bounds, or the zero box.
    RevazErevav::Bounds get_roomBounds();
    void EndGameFlash() {}

    // The view's size from the active room: at most the reference view, within the room less one
    // vader.
    void UpdateCameraBounds();
    void UpdateCameraPosition();

    RevazErevav::Transform* m_cameras = nullptr;
    // Element 0 is the reference camera for the view box, viewport conversions and vader size.
    ScriptArrayOf<RevazErevav::Camera*>* m_orthoGameplayCameras = nullptr;
    float m_horizontalLeadDistance = 0.0f;
    float m_horizontalSpeedProportion = 0.0f;
    float m_followDistance = 100.0f;
    float m_shakeAmount = 0.4f;
    float m_shakePeriod = 0.075f;
    float m_smoothTime = 0.5f;

    RevazErevav::Vector3 cameraPosition;
    RevazErevav::Vector3 m_offsetFromTobbin;
    bool m_followTobbin = false;
    bool m_clampCamera = false;
    float m_shakeOffset = 0.0f;
    float m_totalCameraShakeDuration = 0.0f;
    float m_currentCameraShakeDuration = 0.0f;
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    RevazErevav::Bounds m_cameraBounds{};
    int32_t m_lastFrameCameraBoundsUpdated = -1;
    Universe* m_universe = nullptr;
    RevazErevav::Transform* m_targetTransform = nullptr;
    RevazErevav::Vector2 m_targetTransformLastFrame;
    int32_t m_lastFixedUpdateFrameCount = -1;
    int32_t m_lastHorizontalFixedUpdateFrameCount = -1;
    bool m_foundTobbin = false;
    bool m_initialized = false;

private:
    Universe* TheUniverse();
    // The universe's active room, or null.
    SpeckRoom* ActiveRoom();
    bool TobbinInActiveRoom();
    void ForceAspectRatio();
    void GetTargetTransform();
    void UpdateHorizontalPosition();
    void UpdateVerticalPosition();
    void ClampTobbin();
    void ClampCameraToRoom();
    void RoundToNearestVader();
    RevazErevav::Camera* ReferenceCamera();

    static inline TobbinCamera* s_instance = nullptr;
};

// ICameraView's finder: the art, the bodies, placed objects and enemies below ask for the rig in
// play through the view they know.
ICameraView* FindCameraRig();
}
