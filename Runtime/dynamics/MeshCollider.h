// MeshCollider (class 64): a collision shape made from a Mesh, its triangles or its convex
// hull. Unscaled colliders on a mesh whose collision cache is current share the mesh's cooked
// kit mesh; a scaled collider, or one on a mesh changed since cooking, cooks a private kit
// mesh with the scale baked in and releases it with its shape. The collider is one of the
// mesh's users, so a released mesh takes the collider's shape with it.
#pragma once

#include "Runtime/camera/mesh/MeshUsers.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/dynamics/Collider.h"

class Mesh;

class MeshCollider : public Collider
{
    DECLARE_OBJECT_CLASS(MeshCollider, Collider, 64, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    MeshCollider(MemLabel label, ObjectCreationMode mode);
    ~MeshCollider() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    void Create(Rigidbody* excluded) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void Recreate() override;
    void TransformChanged(uint32_t mask) override;
    KitSkeleton* BuildCCDSkeleton(float) override { return nullptr; }

    // Stores and builds only when the reference differs from the mesh the last build used.
    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetConvex(bool convex);
    bool GetConvex() const { return m_Convex; }
    void SetSmoothSphereCollisions(bool smooth);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    // Whether the current kit mesh is the mesh's shared one.
    bool UsesSharedMesh() const { return m_Shared; }

private:
    static void InitializeClass();
    // The shape over a kit mesh already cooked or shared.
    void BuildShape(void* kitMesh, Rigidbody* excluded);
    void* GetKitMesh() const;

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_Shared = false;
    PPtr<Mesh> m_Mesh;
    InstanceID m_MeshBuiltFrom = 0;
    ObjectUserNode m_MeshUser;
};
