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

// The sample format of height fields: one 32-bit word per sample, the signed 16-bit height
// in bits 0-15, the 7-bit material of the cell's first triangle in bits 16-22, the
// tessellation bit 23 (the cell is split from (x, z) to (x + 1, z + 1); set alike in every
// cell), the 7-bit material of its second triangle in bits 24-30.
constexpr uint32_t kHeightFieldSamplesS16TM = 1;
constexpr uint32_t kHeightFieldTessellationBit = 0x800000u;

// A height field as a terrain describes it: rows x columns samples, row by row (rows along
// x, columns along z), sampleStride bytes apart; the physics copies them.
struct HeightFieldDescription
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t sampleFormat = kHeightFieldSamplesS16TM;
    uint32_t sampleStride = 4;
    const void* samples = nullptr;
    float convexEdgeThreshold = 0.0f;
    float thickness = 0.0f;
    float verticalExtent = 0.0f;
    uint32_t flags = 0;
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

    // Kit height fields for terrain colliders, opaque here. Creation answers null for a
    // description the kit refuses (fewer than 2 x 2 samples, none given, cells split on
    // different diagonals) and without the 3D physics; reloading replaces a field's samples
    // and settings in place (false, changing nothing, for a refused description); a height
    // field still used by a collider's shape is not released.
    virtual void ReleaseHeightField(void* /*heightField*/) {}
    virtual void* CreateHeightField(const HeightFieldDescription& /*description*/) { return nullptr; }
    virtual bool ReloadHeightField(void* /*heightField*/, const HeightFieldDescription& /*description*/)
    {
        return false;
    }

    // The skinned vertices of a cloth's renderer after the cloth pass skinned it (normals and
    // tangents null when the vertices have none; stride in bytes). Ignored without cloth.
    virtual void SetUpSkinnedClothBuffers(void* /*cloth*/, const void* /*vertices*/, const void* /*normals*/,
                                          const void* /*tangents*/, int /*stride*/)
    {
    }

protected:
    ~IPhysics() = default;
};
