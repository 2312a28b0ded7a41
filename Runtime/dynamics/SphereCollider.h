// SphereCollider (class 135): a sphere of m_Radius around m_Center in the game object's local
// space; the kit radius takes the largest axis of the transform's lossy scale.
#pragma once

#include "Runtime/dynamics/Collider.h"

class SphereCollider : public Collider
{
    DECLARE_OBJECT_CLASS(SphereCollider, Collider, 135, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    SphereCollider(MemLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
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
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetScaledRadius();

private:
    float m_Radius = 0.5f;
    Vector3f m_Center = Vector3f::Zero();
};
