// Collider (class 56, abstract): gives a game object a collision shape in the physics kit. A
// concrete collider describes its shape (kind, scaled dimensions, centre); this base decides
// where the shape lives (on the nearest active rigidbody above, else on a static actor of its
// own), applies layer, material and trigger flag, and keeps the shape in step with enabling,
// activation and transform changes. The shape's user data is always the collider.
#pragma once

#include <cstdint>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/dynamics/kit/KitTypes.h"
#include "Runtime/serialize/SerializeMacros.h"

class KitSkeleton;
class PhysicMaterial;
class Rigidbody;
class Transform;
struct Ray;
struct RaycastHit;

// A world box as centre and half extents.
struct ColliderBounds
{
    Vector3f center = Vector3f::Zero();
    Vector3f extents = Vector3f::Zero();
};

// The closest point of the box to a point (the point itself inside) and its squared distance.
Vector3f ClosestPointOnBounds(const ColliderBounds& bounds, const Vector3f& point, float& sqrDistance);

// The change mask a primitive collider sends itself when its centre moves: position and rotation,
// and the bit that tells the change is the collider's own.
constexpr uint32_t kPrimitiveCentreChangeMask = 0x80000003u;

class Collider : public Component
{
    DECLARE_OBJECT_CLASS(Collider, Component, 56, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    Collider(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Collider() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // Added after Component's operations, in this order.
    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    virtual ColliderBounds GetBounds();
    // Releases any shape, describes the shape and hands it to CreateShapeFromDescription.
    virtual void Create(Rigidbody* excluded) = 0;
    // Passes the scaled dimensions to the existing shape.
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void Recreate();
    // The shape's pose relative to the rigidbody's transform; false when it is not finite.
    virtual bool ComputeLocalPose(Transform& colliderTransform, Transform& bodyTransform, KitPose& pose);
    virtual void TransformChanged(uint32_t mask);
    virtual void PlaceStaticShape();
    // A closed mesh inside the shape for continuous collision; none by default.
    virtual KitSkeleton* BuildCCDSkeleton(float scale);
    // The texture coordinate of a ray hit at a world point, for colliders that know it from the
    // point alone (a terrain's); false leaves it to the hit triangle.
    virtual bool CalculateRaycastTexCoord(const Vector3f& point, Vector2f& coordinate) const;

    bool GetEnabled() const { return m_Enabled; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    KitShape* GetShape() const { return m_Shape; }

    // The common half of every Create: trigger flags, owner, material, layer, validity, then
    // the shape on the owning rigidbody's actor or on a new static actor.
    void CreateShapeFromDescription(KitShapeDesc& description, bool applyMaterial, Rigidbody* excluded);
    // The nearest rigidbody on this game object or above whose game object is active, E excepted.
    Rigidbody* FindOwningRigidbody(Rigidbody* excluded);
    // The rigidbody of the shape's actor; none without a shape or on a static actor.
    Rigidbody* GetAttachedRigidbody() const;
    void SetMaterial(PPtr<PhysicMaterial> material);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    int GetMaterialIndex() const;
    void RefreshBodyMass();
    void RefreshCCDSkeleton();
    void CreateIfActive(Rigidbody* excluded);
    // The closest point of the shape's world box to the position (the transform's position
    // without a shape) and its squared distance.
    Vector3f ClosestPointOnBounds(const Vector3f& position, float& sqrDistance);
    // The ray against this collider's shape alone; false without a shape.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

protected:
    // The shape's pose relative to the rigidbody from the shape's world pose; false, with the
    // error logged, when it is not finite.
    bool ComputeLocalPoseFromWorld(const KitPose& world, Transform& bodyTransform, KitPose& pose);
    // Whether a static shape may go to this world pose: false, with the error logged, when it is
    // not finite; the shape then keeps its last pose (and is not made at creation).
    bool AcceptsStaticPose(const KitPose& world);
    // The collider transform's world rotation at the world image of a local point (the centre).
    KitPose WorldPoseAt(const Vector3f& localCenter);
    Transform* GetTransform() const;
    // Collider's own part of a transform change: a new owner after a parent change rebuilds.
    void RebuildIfOwnerChanged(uint32_t mask);
    // The primitive colliders' transform change: the rebuild above, then the shape re-posed (and the
    // body's mass refreshed where it changes) and rescaled.
    void RePoseShape(uint32_t mask);
    ColliderBounds GetKitBounds();
    bool HasActiveGameObject();

    KitShape* m_Shape = nullptr;

private:
    // Set when AcceptsStaticPose refused a pose, so that a new static shape is released again.
    bool m_StaticPoseRefused = false;

    // A wheel writes its own fields after the component's, then the enabled flag, and is never
    // a trigger.
    friend class WheelCollider;
    static void InitializeClass();

    // Serialized, in file order.
    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
};

