// The kit's capsule character controller and its manager. A controller is a kinematic
// capsule actor moved by explicit displacements: each move sweeps the capsule through the
// scene in three passes (up by the step offset, sideways with sliding, down by the step
// offset and the fall), so it climbs steps up to the step offset and treats surfaces
// steeper than the slope limit as walls. It reports the sides it touched as collision
// flags and every shape it touched, once per move, to its hit report.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/dynamics/kit/KitTypes.h"

class KitController;
class KitControllerManager;
class KitScene;

// A shape a controller's move may touch, with its world bounds (the kit's own).
struct KitSweepCandidate
{
    KitShape* shape;
    Vector3f min;
    Vector3f max;
};

// Positions are kept in double precision.
struct KitExtendedVector
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The collision flags of a move.
enum KitControllerFlag : uint32_t
{
    kKitControllerCollisionSides = 1,
    kKitControllerCollisionUp = 2,
    kKitControllerCollisionDown = 4,
};

// Whether a controller touches other controllers.
enum KitControllerInteraction : int
{
    kKitInteractionInclude = 0,     // always
    kKitInteractionExclude = 1,     // never
    kKitInteractionUseFilter = 2,   // when the other's group is among the move's groups
};

struct KitControllerShapeHit
{
    KitController* controller;
    KitShape* shape;
    KitExtendedVector worldPosition;
    Vector3f worldNormal;
    Vector3f direction;  // of the motion that touched
    float length;        // of that motion
};

struct KitControllersHit
{
    KitController* controller;
    KitController* other;
};

// What a controller tells of the shapes and controllers it touched during a move; the
// answers (0: nothing to do) are kept for future actions.
class KitControllerHitReport
{
public:
    virtual int OnShapeHit(const KitControllerShapeHit& hit) = 0;
    virtual int OnControllerHit(const KitControllersHit& hit) = 0;

protected:
    ~KitControllerHitReport() = default;
};

struct KitCapsuleControllerDesc
{
    KitExtendedVector position;     // the capsule's centre
    int upDirection = 1;            // the y axis; the only one supported
    float slopeLimit = 0.707f;      // cosine of the steepest walkable slope; 0 walks anything
    float skinWidth = 0.1f;         // the gap kept to every surface
    float stepOffset = 0.5f;
    KitControllerHitReport* callback = nullptr;
    KitControllerInteraction interactionFlag = kKitInteractionInclude;
    void* userData = nullptr;
    float radius = 0.0f;
    float height = 0.0f;            // between the centres of the end spheres
    int climbingMode = 1;           // climbing constrained by the step offset

    // Slope limit, skin width and step offset not negative, radius and height above 0, up
    // along y.
    bool IsValid() const;
};

class KitController
{
public:
    // One move by displacement: collision groups the shapes it touches must be in, the
    // smallest sideways move that is carried out, and the collision flags out. The
    // sharpness filters the reported position (1: none).
    void Move(const Vector3f& displacement, uint32_t activeGroups, float minDistance, uint32_t& collisionFlags,
              float sharpness = 1.0f);

    // Teleports the capsule's centre.
    void SetPosition(const KitExtendedVector& position);
    const KitExtendedVector& GetPosition() const { return m_Position; }
    const KitExtendedVector& GetFilteredPosition() const { return m_FilteredPosition; }

    KitActor* GetActor() const { return m_Actor; }
    void* GetUserData() const { return m_UserData; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    float GetStepOffset() const { return m_StepOffset; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    // Off: bodies and other controllers pass through the capsule.
    void SetCollision(bool enabled);
    bool GetCollision() const { return m_Collision; }
    // Forgets what the controller knows of its surroundings; the next move asks the scene.
    void ReportSceneChanged();
    bool SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    bool SetHeight(float height);
    float GetHeight() const { return m_Height; }

private:
    friend class KitControllerManager;
    KitController(KitControllerManager& manager, KitScene& scene, KitActor& actor,
                  const KitCapsuleControllerDesc& desc);

    struct PendingHit
    {
        KitSweepHit hit;
        Vector3f direction;
        float length;
    };
    // One try of a move with the given lift; the flags, and whether it ended on walkable
    // ground (or in the air).
    uint32_t TryMove(Vector3f& center, const Vector3f& side, float vertical, float lift, bool& walkable);
    // Moves the capsule along motion until it comes within the skin width of a shape; the
    // distance moved, the touch in hit.
    float Sweep(Vector3f& center, const Vector3f& motion, KitSweepHit& hit, bool& touched);
    // Whether the surface under a downward touch may be walked on: the normal of the surface
    // just inside the touch point, so the edge of a step counts as the step's top.
    bool IsWalkable(const KitSweepHit& hit, const Vector3f& center) const;
    void Note(const KitSweepHit& hit, const Vector3f& motion);
    KitController* ControllerOf(const KitShape& shape) const;

    KitControllerManager& m_Manager;
    KitScene& m_Scene;
    KitActor* m_Actor;
    KitControllerHitReport* m_Callback;
    void* m_UserData;
    KitExtendedVector m_Position;
    KitExtendedVector m_FilteredPosition;
    float m_SlopeLimit;
    float m_SkinWidth;
    float m_StepOffset;
    float m_Radius;
    float m_Height;
    KitControllerInteraction m_Interaction;
    bool m_Collision = true;
    std::vector<PendingHit> m_Pending;  // touches of the current try, one per shape
    std::vector<KitSweepCandidate> m_Candidates;  // what the current move may touch
    std::vector<PendingHit> m_Dispatch;           // the hits being told by the outermost move
    bool m_Dispatching = false;
};

// Makes and releases the controllers of every scene, from the allocator it was given.
class KitControllerManager
{
public:
    explicit KitControllerManager(KitAllocator& allocator) : m_Allocator(allocator) {}
    ~KitControllerManager();

    // None, reported through the scene's kit output stream, for an invalid description.
    KitController* CreateController(KitScene& scene, const KitCapsuleControllerDesc& desc);
    void ReleaseController(KitController& controller);
    void PurgeControllers();
    uint32_t GetControllerCount() const { return static_cast<uint32_t>(m_Controllers.size()); }
    KitController* GetController(uint32_t index) const { return m_Controllers[index]; }
    // The controller whose capsule actor this is; none for any other actor.
    KitController* FindController(const KitActor& actor) const;

private:
    KitAllocator& m_Allocator;
    std::vector<KitController*> m_Controllers;
};
