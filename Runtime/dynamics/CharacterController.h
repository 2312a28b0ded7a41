// CharacterController (class 143): a capsule collider moved by explicit displacements through
// a kit capsule controller instead of by the simulation. A move sweeps the capsule through
// the scene (sliding, stepping, refusing steep slopes), tells the game object's scripts of
// every surface hit ("OnControllerColliderHit"), then writes the position back without the
// transform change reaching any character controller. SimpleMove adds gravity and keeps
// the ground speed in the air; the animator's root motion moves it the same way.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/dynamics/Collider.h"

class KitController;
class KitControllerManager;
struct RootMotionData;

// The collision flags of a move: bit 1 sides, 2 above, 4 below (grounded).
enum CharacterCollisionFlag : uint32_t
{
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

// The kit radius and height (between the end spheres' centres) of a capsule under a scale.
struct CharacterKitDimensions
{
    float radius;
    float height;
};
CharacterKitDimensions ScaledCharacterDimensions(float radius, float height, const Vector3f& scale);
// The kit's slope limit: the cosine of the angle in degrees, 0 for 90 degrees and more.
float CharacterSlopeLimitCosine(float degrees);

class CharacterController : public Collider
{
    DECLARE_OBJECT_CLASS(CharacterController, Collider, 143, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    CharacterController(MemLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~CharacterController() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset() override;

    void SetIsTrigger(bool trigger) override;
    ColliderBounds GetBounds() override;
    void Create(Rigidbody* excluded) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(uint32_t mask) override;

    // One move by a world displacement; the collision flags (0 and nothing changed while not
    // created).
    uint32_t Move(const Vector3f& displacement);
    // Moves at speed (units per second) with gravity; whether it ended grounded.
    bool SimpleMove(const Vector3f& speed);
    void ApplyRootMotion(RootMotionData& motion);
    bool IsGrounded() const { return (m_LastCollisionFlags & kCollidedBelow) != 0; }
    uint32_t GetCollisionFlags() const { return m_LastCollisionFlags; }

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);
    float GetVerticalSpeed() const { return m_VerticalSpeed; }

    KitController* GetKitController() const { return m_Controller; }
    CharacterKitDimensions GetScaledDimensions();
    Vector3f GetWorldCenter();

private:
    static void InitializeClass();
    void ApplyScaledDimensions();

    KitController* m_Controller = nullptr;
    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center = Vector3f::Zero();
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0.0f;
    Vector3f m_LastSimpleVelocity = Vector3f::Zero();
    uint32_t m_LastCollisionFlags = 0;
};

// The program's one kit controller manager: made at the physics start-up (with the kit),
// released at its shut-down. None without the kit.
void InitializeControllerManager();
void CleanupControllerManager();
KitControllerManager* GetControllerManager();
