// Rigidbody (class 54): makes its game object a dynamic body of the physics kit. Owns one kit
// actor, keeps the serialized body settings, places the actor at the transform, moves it with
// forces, velocities and kinematic targets, and lets the fixed step write the simulated pose
// back. While its game object is inactive the actor waits in the parking scene, so velocities
// survive. Colliders (Collider.h) put their shapes on its actor.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/serialize/SerializeMacros.h"

class Collider;
class KitActor;
class Transform;
struct RaycastHit;
struct RigidbodyInterpolationNode;
struct RootMotionData;

// The script-side ForceMode values; the kit takes them unchanged.
enum ForceMode : int32_t
{
    kForceModeForce = 0,
    kForceModeImpulse = 1,
    kForceModeVelocityChange = 2,
    kForceModeAcceleration = 5,
};

enum RigidbodyInterpolation : uint8_t
{
    kInterpolateNone = 0,
    kInterpolate = 1,
    kExtrapolate = 2,
};

// Freeze bits of m_Constraints (the kit's body flags).
constexpr int32_t kFreezePositionBits = 2 | 4 | 8;
constexpr int32_t kFreezeRotationBits = 16 | 32 | 64;
constexpr int32_t kFreezeAllBits = kFreezePositionBits | kFreezeRotationBits;

class Rigidbody : public Component
{
    DECLARE_OBJECT_CLASS(Rigidbody, Component, 54, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Rigidbody(MemLabel label, ObjectCreationMode mode);
    ~Rigidbody() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // Body settings.
    void SetMass(float mass);
    float GetMass() const;
    void SetDrag(float drag);
    float GetDrag() const { return m_Drag; }
    void SetAngularDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetUseGravity(bool useGravity);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const;
    void SetInterpolation(RigidbodyInterpolation mode);
    RigidbodyInterpolation GetInterpolation() const { return static_cast<RigidbodyInterpolation>(m_Interpolate); }
    void SetFreezeRotation(bool freeze);
    void SetConstraints(int32_t constraints);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int32_t mode);
    int32_t GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCenterOfMass(const Vector3f& center);
    Vector3f GetCenterOfMass() const;

    // Velocities.
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);

    // Forces: nothing on a kinematic body, otherwise the body wakes.
    void AddForce(const Vector3f& force, ForceMode mode);
    void AddRelativeForce(const Vector3f& force, ForceMode mode);
    void AddTorque(const Vector3f& torque, ForceMode mode);
    void AddRelativeTorque(const Vector3f& torque, ForceMode mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, ForceMode mode);
    void AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier,
                           ForceMode mode);
    // The closest point of the body's shapes' world boxes (or its centre of mass without
    // shapes) and its squared distance to the point.
    Vector3f ClosestPointOnBody(const Vector3f& point, float& sqrDistance) const;

    // Placing and moving.
    Vector3f GetPosition() const;
    void SetPosition(const Vector3f& position);
    Quaternionf GetRotation() const;
    void SetRotation(const Quaternionf& rotation);
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);

    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    // Makes sure the body exists in the scene that matches active (the active scene or the
    // parking scene).
    void Create(bool active);
    // Releases the body; with recreateColliders, its colliders rebuild their shapes without it.
    void ReleaseBody(bool recreateColliders);
    // Recomputes centre of mass and inertia from the solid shapes while the mass is automatic.
    void UpdateMassDistribution();

    // For the fixed step and the colliders.
    // Sweeps the body's shapes along direction x maxDistance: the closest hit (false without
    // a body), or every hit up to 128 in one list the next call empties.
    bool SweepTest(const Vector3f& direction, RaycastHit& hit, float maxDistance);
    const std::vector<RaycastHit>& SweepTestAll(const Vector3f& direction, float maxDistance);

    KitActor* GetActor() const { return m_Actor; }
    bool IsInActiveScene() const { return m_Actor != nullptr && m_InActiveScene; }
    bool IsKinematicMoved() const { return m_KinematicMoved; }
    ListNode<Rigidbody>& GetDepthNode() { return m_DepthNode; }
    RigidbodyInterpolationNode* GetInterpolationNode() const { return m_InterpolationNode; }
    // Adds or frees the interpolation node after a change of mode, kinematic state or scene.
    void UpdateInterpolationNode();
    // Marks a teleport: the interpolation leaves the transform alone until the next step.
    void MarkTeleported();

    void TransformChanged(uint32_t mask);
    void ApplyRootMotion(RootMotionData& motion);

private:
    static void InitializeClass();
    void ApplySettingsToBody();
    void PlaceAtTransform();
    void RegisterInDepthList();

    // Serialized, in file order.
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = kInterpolateNone;
    int32_t m_Constraints = 0;
    int32_t m_CollisionDetection = 0;

    ListNode<Rigidbody> m_DepthNode;
    KitActor* m_Actor = nullptr;
    bool m_InActiveScene = false;
    bool m_AutomaticMass = true;
    int32_t m_AppliedCollisionDetection = 0;
    bool m_KinematicMoved = false;
    RigidbodyInterpolationNode* m_InterpolationNode = nullptr;
};
