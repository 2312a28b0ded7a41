// IPhysics: what other engine modules ask of the 3D physics without depending on it (the
// audio's Doppler velocity, the particles' gravity, primitives' capsule height, the script
// message path's collision argument). The physics module registers one instance at its
// start-up (SetIPhysics); GetIPhysics() is null without the 3D physics.
#pragma once

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"

class Component;
class Matrix4x4f;
class Mesh;
class ScriptObject;
struct ContactEvent;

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

    // Shared physics meshes: kind 0 a triangle mesh, 1 a cloth mesh. Cooking is not built yet,
    // so every request is refused as a failed cook (null) and nothing is ever released.
    virtual void* CreateMeshFromStream(int /*kind*/, void* /*stream*/) { return nullptr; }
    virtual void ReleaseTriangleMesh(void* /*mesh*/) {}
    virtual void ReleaseClothMesh(void* /*mesh*/) {}
    virtual void* CreateSharedMesh(Mesh& /*mesh*/, int /*kind*/, const Matrix4x4f& /*matrix*/, int /*flags*/)
    {
        return nullptr;
    }
    virtual void* CookMeshToStream(Mesh& /*mesh*/, int /*kind*/) { return nullptr; }
    virtual void DeleteStream(void* /*stream*/) {}

protected:
    ~IPhysics() = default;
};
