// Rigidbody2D (class 50): puts its game object under 2D simulation. It owns one body of the 2D
// world while its game object is active; the 2D colliders of the game object and its
// descendants attach to it and 2D joints connect to it. The fixed step writes the body's pose
// back to the transform; the rigid body takes moves of its transform into the body, keeps the
// poses interpolation needs, and turns the animator's root motion into velocities. Its mass is
// its own (m_Mass), spread over the solid fixtures' shapes for the centre and inertia.
#pragma once

#include <cstdint>

#include "Runtime/core/behaviours/ListNode.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/physics2d/box2d/Box2DBody.h"
#include "Runtime/serialize/SerializeMacros.h"

class Transform;
struct RootMotionData;

struct Physics2DPose
{
    Vector3f position = Vector3f::Zero();
    Quaternionf rotation = Quaternionf::Identity();
};

enum RigidbodyInterpolation2D : uint8_t
{
    kInterpolation2DNone = 0,
    kInterpolation2DInterpolate = 1,
    kInterpolation2DExtrapolate = 2,
};

enum RigidbodySleepMode2D : uint8_t
{
    kSleepMode2DNeverSleep = 0,
    kSleepMode2DStartAwake = 1,
    kSleepMode2DStartAsleep = 2,
};

class Rigidbody2D : public Component
{
    DECLARE_OBJECT_CLASS(Rigidbody2D, Component, 50, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    Rigidbody2D(MemLabel label, ObjectCreationMode mode);
    ~Rigidbody2D() override;
    // Registers the class; its initialisation registers "OnTransformChanged" and
    // "OnAnimatorMoveBuiltin".
    static void RegisterClassCallbacks();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Removes the body (Cleanup).
    void Deactivate(DeactivateOperation operation) override;

    // Makes the body unless one exists.
    void Create();
    // The colliders on the body move to another body (or lose their fixtures when the game
    // object is inactive), the contacts and joints go, then the body.
    void Cleanup(DeactivateOperation operation);

    Box2DBody GetBody() const { return m_Body; }
    bool IsBodyActive() const { return m_Body && m_Body.IsEnabled(); }
    bool IsSleeping() const { return m_Body && !m_Body.IsAwake(); }
    Vector2f GetVelocity() const;
    // Degrees per second: the saved velocity while an angular override is pending.
    float GetAngularVelocity() const;

    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    void SetLinearDrag(float drag);
    void SetAngularDrag(float drag);
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    bool GetFixedAngle() const { return m_FixedAngle; }
    void SetFixedAngle(bool fixed);
    RigidbodyInterpolation2D GetInterpolation() const { return static_cast<RigidbodyInterpolation2D>(m_Interpolate); }
    void SetInterpolation(RigidbodyInterpolation2D interpolation);
    void SetSleepingMode(RigidbodySleepMode2D mode);
    void SetCollisionDetection(uint8_t mode);

    // The body's mass is always m_Mass, its centre that of the solid fixtures (sensors and
    // fixtures without density are left out), its inertia theirs scaled to m_Mass (0 with a
    // fixed angle, 1 without any). The library resets the mass from densities whenever fixtures,
    // the type or the fixed rotation change; every such change calls this afterwards.
    void ResetMassData();

    void TransformChanged(uint32_t mask);
    void AnimatorMove(RootMotionData& motion);
    // One fixed step of imposed angular velocity towards the angle (radians).
    void TurnTowardsAngle(float angle);
    // Undoes a pending angular override.
    void RestoreVelocityOverrides();
    // Every joint attached to the body is built again (keeping reference angles).
    void RecreateAttachedJoints();

    // The module's part of the fixed step and the frame, on an active body.
    void SavePreviousPose();
    // Writes the simulated pose to the transform; a pose that is not finite puts the body back
    // at the origin at rest first.
    void WriteBackPose();
    void InterpolatePose(float t, float elapsed);
    bool HasPreviousPose() const { return m_HasPreviousPose != 0; }
    const Physics2DPose& GetCurrentPose() const { return m_CurrentPose; }
    const Physics2DPose& GetLastPhysicsPose() const { return m_LastPhysicsPose; }

    ListNode<Rigidbody2D>& GetDepthNode() { return m_DepthNode; }
    ListNode<Rigidbody2D>& GetInterpolationNode() { return m_InterpolationNode; }

private:
    static void InitializeClass();
    Transform* GetTransform() const;
    void WritePose(const Physics2DPose& pose);

    // Serialized, in file order.
    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = kInterpolation2DNone;
    uint8_t m_SleepingMode = kSleepMode2DStartAwake;
    uint8_t m_CollisionDetection = 0;

    Box2DBody m_Body;
    ListNode<Rigidbody2D> m_DepthNode;
    ListNode<Rigidbody2D> m_InterpolationNode;
    Physics2DPose m_CurrentPose;
    Physics2DPose m_LastPhysicsPose;
    Physics2DPose m_PreviousPose;
    float m_SavedAngularVelocity = 0.0f;
    uint8_t m_WritingTransform = 0;
    uint8_t m_HasPreviousPose = 0;
    uint8_t m_AngularOverride = 0;
};

// The Rigidbody2D of exactly class 50 on the game object when it is not the excluded one and
// its game object is active, else the first such one up the parents; null when none.
Rigidbody2D* FindAttachedRigidbody2D(GameObject& gameObject, const Rigidbody2D* excluded);
// The Rigidbody2D that owns a body, null for the ground body.
inline Rigidbody2D* RigidbodyOfBody(Box2DBody body)
{
    return body ? static_cast<Rigidbody2D*>(body.GetUserData()) : nullptr;
}
