// IPhysics: what other engine modules ask of the 3D physics without depending on it (the
// audio's Doppler velocity, the particles' gravity, primitives' capsule height, the script
// message path's collision argument). The physics module registers one instance at its
// start-up (SetIPhysics); GetIPhysics() is null without the 3D physics.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

class Component;
class Matrix4x4f;
class Mesh;
class ScriptObject;
struct ContactEvent;

// The kinds of physics mesh an engine mesh is cooked into.
enum PhysicsMeshKind : int
{
    kPhysicsMeshTriangle = 0,
    kPhysicsMeshCloth = 1,
    kPhysicsMeshConvex = 2,
};

// A height field as a terrain gives it: rows x columns 16-bit heights, row by row (rows
// along x, columns along z).
struct HeightFieldSamples
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    const int16_t* heights = nullptr;
};

// The 13 floats of a rigid body's state, in this order.
struct RigidbodyState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f velocity;
    Vector3f angularVelocity;
};

class IPhysics
{
public:
    // rigidbody: a Rigidbody component; state set and read through its position,
    // rotation, velocity and angular velocity operations, in that order.
    virtual void SetRigidbodyState(Component& rigidbody, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Component& rigidbody, RigidbodyState& state) = 0;
    virtual Vector3f GetRigidbodyVelocity(Component& rigidbody) = 0;
    virtual Vector3f GetGravity() = 0;
    // capsuleCollider: a CapsuleCollider component.
    virtual void SetCapsuleColliderHeight(Component& capsuleCollider, float height) = 0;
    // The script-side Collision of a contact event for the side its side byte names.
    virtual ScriptObject* ConvertContactToScriptCollision(ContactEvent& contact) = 0;
    // The instance id of a collider's material reference (0 for none).
    virtual int GetColliderMaterial(Component& collider) = 0;

    // Physics meshes cooked from engine meshes, by kind (PhysicsMeshKind). Streams are the
    // module's own (made by CookMeshToStream, destroyed by DeleteStream); kit meshes are
    // opaque here. A module without cooking refuses every request as a failed cook (null)
    // and never has anything to release.
    virtual void* CreateMeshFromStream(int /*kind*/, void* /*stream*/) { return nullptr; }
    virtual void ReleaseTriangleMesh(void* /*mesh*/) {}
    virtual void ReleaseConvexMesh(void* /*mesh*/) {}
    virtual void ReleaseClothMesh(void* /*mesh*/) {}
    // The instance id of a mesh collider's mesh reference (0 for none).
    virtual int GetMeshColliderSharedMesh(Component& /*meshCollider*/) { return 0; }
    // Cooks into a stream from CookMeshToStream; false when the mesh cannot be cooked.
    virtual bool CookMesh(Mesh& /*mesh*/, int /*kind*/, const Matrix4x4f& /*matrix*/, int /*flags*/,
                          void* /*stream*/)
    {
        return false;
    }
    // flags: 0, or the transform's scale type bits (4: mirrored) with the matrix applied.
    virtual void* CreateSharedMesh(Mesh& /*mesh*/, int /*kind*/, const Matrix4x4f& /*matrix*/, int /*flags*/)
    {
        return nullptr;
    }
    // A new stream, cooked or not (a failed cook leaves it empty); null without cooking.
    virtual void* CookMeshToStream(Mesh& /*mesh*/, int /*kind*/) { return nullptr; }
    virtual void DeleteStream(void* /*stream*/) {}

    // Kit height fields for terrain colliders, opaque here. Creation answers null for
    // samples the kit refuses (fewer than 2 x 2, none given) and without the 3D physics;
    // a height field still used by a collider's shape is not released.
    virtual void ReleaseHeightField(void* /*heightField*/) {}
    virtual void* CreateHeightField(const HeightFieldSamples& /*samples*/) { return nullptr; }

    // The skinned vertices of a cloth's renderer after the cloth pass skinned it (normals and
    // tangents null when the vertices have none; stride in bytes). Ignored without cloth.
    virtual void SetUpSkinnedClothBuffers(void* /*cloth*/, const void* /*vertices*/, const void* /*normals*/,
                                          const void* /*tangents*/, int /*stride*/)
    {
    }

protected:
    ~IPhysics() = default;
};
