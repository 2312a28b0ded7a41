// The script side of the 3D physics: the static queries of Physics (ray casts, the sphere cast,
// overlap and check tests, gravity) with their default layer masks, the hit record RaycastHit
// and what it derives, the components (rigid bodies, joints, colliders and their shapes, the
// character controller, constant forces, physic materials) and the records physics messages
// carry (Collision with its contact points, ControllerColliderHit). Almost every member is an
// internal call (Platform/ScriptRuntime/InternalCalls/PhysicsCalls.h, RigidbodyCalls.h,
// ColliderCalls.h); the engine normalises directions and converts hits.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace RevazErevav
{
enum class ForceMode : int32_t
{
    Force = 0,
    Impulse = 1,
    VelocityChange = 2,
    Acceleration = 5
};

// A bit set: one move may report several.
enum class CollisionFlags : int32_t
{
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4
};
}
SCRIPT_ENUM(RevazErevav::ForceMode, kEngineAssemblyName, "RevazErevav", "ForceMode");
SCRIPT_ENUM(RevazErevav::CollisionFlags, kEngineAssemblyName, "RevazErevav", "CollisionFlags");

namespace RevazErevav
{
class Collider;
class PhysicMaterial;

struct RaycastHit;

class Rigidbody : public Component
{
    SCRIPT_CLASS(Rigidbody, Component, kEngineAssemblyName, "RevazErevav", "Rigidbody")
public:
    Vector3 get_velocity();
    void set_velocity(Vector3 value);
    float get_mass();
    void set_mass(float value);
    void set_useGravity(bool value);
    bool get_isKinematic();
    void set_isKinematic(bool value);
    void set_freezeRotation(bool value);
    void set_centerOfMass(Vector3 value);
    Vector3 get_position();
    void set_position(Vector3 value);

    void AddForce(Vector3 force, ForceMode mode);
    void AddRelativeForce(Vector3 force, ForceMode mode);
    void AddTorque(Vector3 torque, ForceMode mode);
    void AddRelativeTorque(Vector3 torque, ForceMode mode);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode);
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier, ForceMode mode);
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rot);
    void Sleep();
    bool IsSleeping();
    void WakeUp();
    bool SweepTest(Vector3 direction, RaycastHit& hitInfo, float distance);
    ScriptArrayOf<RaycastHit>* SweepTestAll(Vector3 direction, float distance);
};

class Joint : public Component
{
    SCRIPT_CLASS(Joint, Component, kEngineAssemblyName, "RevazErevav", "Joint")
public:
    // Null connects the joint to the world.
    void set_connectedBody(Rigidbody* value);
};

class PhysicMaterial : public Object
{
    SCRIPT_CLASS(PhysicMaterial, Object, kEngineAssemblyName, "RevazErevav", "PhysicMaterial")
};

class Collider : public Component
{
    SCRIPT_CLASS(Collider, Component, kEngineAssemblyName, "RevazErevav", "Collider")
public:
    bool get_enabled();
    void set_enabled(bool value);
    // Null when the collider's shape sits on no body.
    Rigidbody* get_attachedRigidbody();
    bool get_isTrigger();
    void set_isTrigger(bool value);
    // The collider's own copy of its shared material, made and assigned on first access.
    PhysicMaterial* get_material();
    void set_sharedMaterial(PhysicMaterial* value);
    Bounds get_bounds();
    Vector3 ClosestPointOnBounds(Vector3 position);
    // Against this collider alone; the hit's collider is this one.
    bool Raycast(Ray ray, RaycastHit& hitInfo, float distance);
};

class BoxCollider : public Collider
{
    SCRIPT_CLASS(BoxCollider, Collider, kEngineAssemblyName, "RevazErevav", "BoxCollider")
public:
    Vector3 get_center();
    void set_center(Vector3 value);
    Vector3 get_size();
    void set_size(Vector3 value);
};

class SphereCollider : public Collider
{
    SCRIPT_CLASS(SphereCollider, Collider, kEngineAssemblyName, "RevazErevav", "SphereCollider")
public:
    Vector3 get_center();
    void set_center(Vector3 value);
    float get_radius();
    void set_radius(float value);
};

class CapsuleCollider : public Collider
{
    SCRIPT_CLASS(CapsuleCollider, Collider, kEngineAssemblyName, "RevazErevav", "CapsuleCollider")
public:
    void set_radius(float value);
};

class MeshCollider : public Collider
{
    SCRIPT_CLASS(MeshCollider, Collider, kEngineAssemblyName, "RevazErevav", "MeshCollider")
public:
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* value);
    void set_convex(bool value);
    void set_smoothSphereCollisions(bool value);
};

class TerrainData;

class TerrainCollider : public Collider
{
    SCRIPT_CLASS(TerrainCollider, Collider, kEngineAssemblyName, "RevazErevav", "TerrainCollider")
public:
    // A new terrain data rebuilds the collider's height field (members with the terrain's, in
    // Terrain.cpp).
    void set_terrainData(TerrainData* value);
};

class ConstantForce : public Behaviour
{
    SCRIPT_CLASS(ConstantForce, Behaviour, kEngineAssemblyName, "RevazErevav", "ConstantForce")
};

// A query's hit, written in place by the engine: point, normal, face, distance, barycentric
// coordinates and the hit collider (null on a miss, which leaves the other fields as they were).
struct RaycastHit
{
    SCRIPT_STRUCT(RaycastHit, kEngineAssemblyName, "RevazErevav", "RaycastHit")
public:
    Vector3 get_point() const { return m_Point; }
    void set_point(Vector3 value) { m_Point = value; }
    Vector3 get_normal() const { return m_Normal; }
    void set_normal(Vector3 value) { m_Normal = value; }
    float get_distance() const { return m_Distance; }
    void set_distance(float value) { m_Distance = value; }
    int32_t get_triangleIndex() const { return m_FaceID; }
    // (1 - (u + v), u, v), in single precision.
    Vector3 get_barycentricCoordinate() const;
    Collider* get_collider() const { return m_Collider; }
    // The collider's attached body, or null (also for a missing collider).
    Rigidbody* get_rigidbody() const;
    // The body's transform before the collider's own; null without a collider.
    Transform* get_transform() const;
    Vector2 get_textureCoord() const;
    // Both read the second texture-coordinate set.
    Vector2 get_textureCoord1() const;
    Vector2 get_textureCoord2() const;
    // The second set, placed by the collider's renderer's lightmap tiling and offset.
    Vector2 get_lightmapCoord() const;

    static void CalculateRaycastTexCoord(Vector2& output, Collider* col, Vector2 uv, Vector3 point, int32_t face,
                                         int32_t index);

    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_FaceID;
    float m_Distance;
    Vector2 m_UV;
    Collider* m_Collider;
};
SCRIPT_VALUE_RECORD(RaycastHit, ScriptRecords::RaycastHit);

// The static queries. Ray casts default to every layer but "Ignore Raycast" (2); OverlapSphere
// to every layer. No overload supplies a distance.
class Physics : public ScriptObject
{
    SCRIPT_CLASS(Physics, ScriptObject, kEngineAssemblyName, "RevazErevav", "Physics")
public:
    static constexpr int32_t kDefaultRaycastLayers = -5;
    static constexpr int32_t kAllLayers = -1;

    static Vector3 get_gravity();
    static void set_gravity(Vector3 value);

    static bool Raycast(Vector3 origin, Vector3 direction, float distance, int32_t layerMask);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layerMask);
    static bool Raycast(Ray ray, float distance) { return Raycast(ray, distance, kDefaultRaycastLayers); }
    static bool Raycast(Ray ray, float distance, int32_t layerMask);
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance)
    {
        return Raycast(ray, hitInfo, distance, kDefaultRaycastLayers);
    }
    static bool Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask);
    static ScriptArrayOf<RaycastHit>* RaycastAll(Ray ray, float distance, int32_t layerMask);
    static ScriptArrayOf<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction, float distance, int32_t layermask);
    // A capsule whose two end points are both the origin.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float distance,
                           int32_t layerMask);
    static ScriptArrayOf<Collider*>* OverlapSphere(Vector3 position, float radius, int32_t layerMask);
    static ScriptArrayOf<Collider*>* OverlapSphere(Vector3 position, float radius)
    {
        return OverlapSphere(position, radius, kAllLayers);
    }
    static bool CheckSphere(Vector3 position, float radius, int32_t layerMask);

private:
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                                 int32_t layermask);
    static bool Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int32_t layermask);
    static bool Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                     RaycastHit& hitInfo, float distance, int32_t layermask);
};

// One point of a contact as the receiver sees it: its own collider first, the normal towards it.
struct ContactPoint
{
    SCRIPT_STRUCT(ContactPoint, kEngineAssemblyName, "RevazErevav", "ContactPoint")
public:
    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    Collider* get_otherCollider() const { return m_OtherCollider; }

    Vector3 m_Point;
    Vector3 m_Normal;
    Collider* m_ThisCollider;
    Collider* m_OtherCollider;
};

// The other object of a collision: its velocity relative to the receiver, its rigidbody (none
// for a static collider), its collider and the contact points.
class Collision : public ScriptObject
{
    SCRIPT_CLASS(Collision, ScriptObject, kEngineAssemblyName, "RevazErevav", "Collision")
public:
    Vector3 get_relativeVelocity() const { return m_RelativeVelocity; }
    Collider* get_collider() const { return m_Collider; }
    // The array itself, not a copy.
    ScriptArrayOf<ContactPoint>* get_contacts() const { return m_Contacts; }
    // The body's game object when there is a body, else the collider's.
    GameObject* get_gameObject();

    Vector3 m_RelativeVelocity;
    Rigidbody* m_Rigidbody;
    Collider* m_Collider;
    ScriptArrayOf<ContactPoint>* m_Contacts;
};

class CharacterController : public Collider
{
    SCRIPT_CLASS(CharacterController, Collider, kEngineAssemblyName, "RevazErevav", "CharacterController")
public:
    CollisionFlags Move(Vector3 motion);
    // Moves at speed (units per second) with gravity; whether it ended grounded.
    bool SimpleMove(Vector3 speed);
    bool get_isGrounded();
    CollisionFlags get_collisionFlags();
    float get_radius();
    void set_radius(float value);
    float get_height();
    void set_height(float value);
    void set_center(Vector3 value);
    void set_slopeLimit(float value);
    void set_stepOffset(float value);
    void set_detectCollisions(bool value);
};

// One surface a character controller hit while moving: the controller, the collider it hit, the
// contact point and normal, the move's direction and length; m_Push is always 0.
class ControllerColliderHit : public ScriptObject
{
    SCRIPT_CLASS(ControllerColliderHit, ScriptObject, kEngineAssemblyName, "RevazErevav", "ControllerColliderHit")
public:
    Collider* get_collider() const { return m_Collider; }
    GameObject* get_gameObject();
    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
    Vector3 get_moveDirection() const { return m_MoveDirection; }
    float get_moveLength() const { return m_MoveLength; }

    CharacterController* m_Controller;
    Collider* m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength;
    int32_t m_Push;
};
}
