// RoomWater: a room's body of water, a trigger box on the water layer spanning the room's width
// from its bottom edge up to the water object's height (the surface). It draws a translucent quad
// and a wavy surface, splashes where something crosses the surface, tells the hero's movement when
// he enters or leaves, and moves to named heights on level-scripting ids. The class-wide queries
// (surface height, the hero's depth, the box) read the water that woke up last.
#pragma once

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/PhysicsTypes.h"

class IdEvent;

namespace Corvane::Speck
{
struct IRoomWater;
class CvAnim;
class KeyedTransform;
class Liquid;
class SpeckRoom;

class RoomWater : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RoomWater, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "RoomWater")
public:
    static constexpr int32_t _waterLayer = 4;
    static constexpr float splashSfxPlayInterval = 1.0f;
    static constexpr const char* kQuadShader = "CVG/Mobile/Transparent/Vertex Color";
    // The hero entering faster than this keeps sinking at it.
    static constexpr float kEntrySpeed = -3.0f;

    using EventPositions = System::Collections::Generic::Dictionary<ScriptString*, RevazErevav::Vector2>;

    // The box off until Start, a trigger on the water layer over a kinematic body; it becomes the
    // class-wide water box, sized to the room; the quad, the heavy form's water and the event
    // heights are made.
    void Awake();
    // The box resized to the room, whose bounds may have come only after Awake, then on, and the
    // surface made.
    void Start();
    void OnEnable();
    void OnDisable();
    // Toward the target height while the gameplay runs, then the hero's entry or exit by the
    // boxes' overlap, which catches a change of form or the end of a jump inside the water.
    void FixedUpdate();
    // A collider across the surface splashes; the hero (not swimming, alive, not jumping up, in
    // the first two forms) enters, his fall slowed to 3 a second.
    void OnTriggerEnter(RevazErevav::Collider* col);
    void OnTriggerStay(RevazErevav::Collider* col);
    void OnTriggerExit(RevazErevav::Collider* col);

    void ResizeCollider();
    void CreateLiquidSurface();
    // The splash art for characters; the sound for anything, at most once a game second.
    void PlaySplash(RevazErevav::Collider* col);
    void HandleIdEvent(IdEvent* e);
    // Each entry with a key, a transform and a key not yet present, at the transform's world (x, y).
    static void FillEventPositionsDictionary(EventPositions* dict,
                                             System::Collections::Generic::List<KeyedTransform*>* list);

    // Without a room the object's own position; else the room's middle across, half way up the
    // water, far behind the play plane.
    RevazErevav::Vector3 get_targetWorldCenter();
    // The room's width by the water's height, 255 deep; without a room the box's own size.
    RevazErevav::Vector3 get_targetSize();

    // The top of the water box; 0 without one.
    static float get_waterLevel();
    static RevazErevav::BoxCollider* get_boxCollider() { return m_boxCollider.Get(); }
    // The surface's height above the hero's controller; 0 without water or hero.
    static float get_depth();
    // The water box and the hero's collider overlap.
    static bool get_tobbinInBounds();
    static bool get_tobbinUnderWater();

    SpeckRoom* m_parentRoom = nullptr;
    System::Collections::Generic::List<KeyedTransform*>* m_eventPositions = nullptr;
    float m_speed = 2.0f;
    Liquid* m_waterSurfacePrefab = nullptr;
    CvAnim* m_splashEffectPrefab = nullptr;
    float splashSfxLastPlayed = 0.0f;
    RevazErevav::GameObject* m_quadObject = nullptr;
    EventPositions* m_eventPositionsDictionary = nullptr;
    RevazErevav::Vector2 m_targetPosition{};

    static inline RevazErevav::ObjectRef<RevazErevav::BoxCollider> m_boxCollider;
};

// IRoomWater's finder: the class-wide water, the one that woke up last, whichever room it is in.
IRoomWater* FindRoomWater();
}
