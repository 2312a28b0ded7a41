// RaycastCollider (class 140): a probe from m_Center down the game object's -y axis over
// m_Length, as a thin swept capsule of the kit (the segment it sweeps collides). Only the y
// scale stretches it. It never adds mass to its rigidbody, and a transform change re-poses it
// without the base's rebuild on a new owner.
#pragma once

#include "Runtime/dynamics/Collider.h"

class RaycastCollider : public Collider
{
    DECLARE_OBJECT_CLASS(RaycastCollider, Collider, 140, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    RaycastCollider(MemLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset() override;

    void Create(Rigidbody* excluded) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(Transform& colliderTransform, Transform& bodyTransform, KitPose& pose) override;
    void TransformChanged(uint32_t mask) override;
    void PlaceStaticShape() override;

    void SetLength(float length);
    float GetLength() const { return m_Length; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    // The kit length: |m_Length x y scale|, at least 1e-5.
    float GetScaledLength();
    // The middle of the probe, the kit capsule's axis along the game object's -y.
    KitPose GetWorldPose();

private:
    Vector3f m_Center = Vector3f::Zero();
    float m_Length = 1.0f;
};
