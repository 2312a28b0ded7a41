// CapsuleCollider (class 136): a capsule of m_Radius and whole length m_Height (hemispheres
// included) along the local axis m_Direction (0 x, 1 y, 2 z), around m_Center. Its radius takes
// the x and z scale and its height the y scale, whatever the direction.
#pragma once

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/PrimitiveColliderDimensions.h"

class CapsuleCollider : public Collider
{
    DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    CapsuleCollider(MemLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset() override;

    ColliderBounds GetBounds() override;
    void Create(Rigidbody* excluded) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(Transform& colliderTransform, Transform& bodyTransform, KitPose& pose) override;
    void TransformChanged(uint32_t mask) override;
    void PlaceStaticShape() override;
    KitSkeleton* BuildCCDSkeleton(float scale) override;

    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetHeight(float height);
    float GetHeight() const { return m_Height; }
    int32_t GetDirection() const { return m_Direction; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    CapsuleKitDimensions GetScaledDimensions();
    // The capsule's world pose: the kit capsule's own y axis laid along the direction.
    void GetWorldPose(Vector3f& position, Quaternionf& rotation);

private:
    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int32_t m_Direction = 1;
    Vector3f m_Center = Vector3f::Zero();
};
