// BoxCollider (class 65): a box of m_Size around m_Center, both in the game object's local
// space; the kit box's half extents take the transform's lossy scale.
#pragma once

#include "Runtime/dynamics/Collider.h"

class BoxCollider : public Collider
{
    DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    BoxCollider(MemLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset() override;

    void Create(Rigidbody* excluded) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(Transform& colliderTransform, Transform& bodyTransform, KitPose& pose) override;
    void TransformChanged(uint32_t mask) override;
    void PlaceStaticShape() override;
    KitSkeleton* BuildCCDSkeleton(float scale) override;

    void SetSize(const Vector3f& size);
    const Vector3f& GetSize() const { return m_Size; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    Vector3f GetScaledExtents();

private:
    Vector3f m_Center = Vector3f::Zero();
    Vector3f m_Size = Vector3f::One();
};
