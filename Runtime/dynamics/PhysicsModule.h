// The 3D physics as an engine module: its class registration and its module interface
// (PhysicsModule implements IPhysics, registered from the physics start-up to its
// shut-down).
#pragma once

#include "Runtime/core/modules/IPhysics.h"

class PhysicsModule final : public IPhysics
{
public:
    void SetRigidbodyState(Component& rigidbody, const RigidbodyState& state) override;
    void GetRigidbodyState(Component& rigidbody, RigidbodyState& state) override;
    Vector3f GetRigidbodyVelocity(Component& rigidbody) override;
    Vector3f GetGravity() override;
    void SetCapsuleColliderHeight(Component& capsuleCollider, float height) override;
    ScriptObject* ConvertContactToScriptCollision(ContactEvent& contact) override;
    int GetColliderMaterial(Component& collider) override;

    // Every kind cooks: triangle, convex and cloth meshes.
    void* CreateMeshFromStream(int kind, void* stream) override;
    void ReleaseTriangleMesh(void* mesh) override;
    void ReleaseConvexMesh(void* mesh) override;
    void ReleaseClothMesh(void* mesh) override;
    int GetMeshColliderSharedMesh(Component& meshCollider) override;
    bool CookMesh(Mesh& mesh, int kind, const Matrix4x4f& matrix, int flags, void* stream) override;
    void* CreateSharedMesh(Mesh& mesh, int kind, const Matrix4x4f& matrix, int flags) override;
    void* CookMeshToStream(Mesh& mesh, int kind) override;
    void DeleteStream(void* stream) override;
    void ReleaseHeightField(void* heightField) override;
    void* CreateHeightField(const HeightFieldDescription& description) override;
    bool ReloadHeightField(void* heightField, const HeightFieldDescription& description) override;
    // cloth: a SkinnedCloth.
    void SetUpSkinnedClothBuffers(void* cloth, const void* vertices, const void* normals, const void* tangents,
                                  int stride) override;
};

void CreatePhysicsModule();
void DestroyPhysicsModule();

// Registers the classes of the 3D physics with the class registry, in class id order, each
// after its base.
void RegisterPhysicsClasses();
