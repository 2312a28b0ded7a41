// The script side of the 2D physics: the static queries of Physics2D (ray casts in the plane, the
// intersections of a 3D ray with the 2D colliders, point tests), the hit record RaycastHit2D and
// what it derives, the components (rigid body, colliders, joints) and materials, and the records
// the 2D collision messages carry (Collision2D with its ContactPoint2D). The queries and the
// collider setters are internal calls (Platform/ScriptRuntime/InternalCalls/Physics2DCalls.h); the
// engine normalises directions, turns infinite depths into the largest floats and converts hits.
#pragma once

#include <limits>

#include "ScriptEngine/EngineAssembly.h"

namespace RevazErevav
{
class PhysicsMaterial2D : public Object
{
    SCRIPT_CLASS(PhysicsMaterial2D, Object, kEngineAssemblyName, "RevazErevav", "PhysicsMaterial2D")
};

class Rigidbody2D : public Component
{
    SCRIPT_CLASS(Rigidbody2D, Component, kEngineAssemblyName, "RevazErevav", "Rigidbody2D")
};

class Collider2D : public Behaviour
{
    SCRIPT_CLASS(Collider2D, Behaviour, kEngineAssemblyName, "RevazErevav", "Collider2D")
public:
    // Null when the collider's fixtures sit on no rigid body.
    Rigidbody2D* get_attachedRigidbody();
    void set_isTrigger(bool value);
    // Only stored: the collider takes it when it next builds its shapes.
    void set_sharedMaterial(PhysicsMaterial2D* value);
};

class BoxCollider2D : public Collider2D
{
    SCRIPT_CLASS(BoxCollider2D, Collider2D, kEngineAssemblyName, "RevazErevav", "BoxCollider2D")
public:
    void set_center(Vector2 value);
    void set_size(Vector2 value);
};

class CircleCollider2D : public Collider2D
{
    SCRIPT_CLASS(CircleCollider2D, Collider2D, kEngineAssemblyName, "RevazErevav", "CircleCollider2D")
};

class EdgeCollider2D : public Collider2D
{
    SCRIPT_CLASS(EdgeCollider2D, Collider2D, kEngineAssemblyName, "RevazErevav", "EdgeCollider2D")
public:
    // Fewer than 2 points are refused with a logged error; the old edge stays.
    void set_points(ScriptArrayOf<Vector2>* value);
};

class PolygonCollider2D : public Collider2D
{
    SCRIPT_CLASS(PolygonCollider2D, Collider2D, kEngineAssemblyName, "RevazErevav", "PolygonCollider2D")
public:
    // The collider becomes one closed path of the points.
    void set_points(ScriptArrayOf<Vector2>* value);
};

class Joint2D : public Behaviour
{
    SCRIPT_CLASS(Joint2D, Behaviour, kEngineAssemblyName, "RevazErevav", "Joint2D")
};

class AnchoredJoint2D : public Joint2D
{
    SCRIPT_CLASS(AnchoredJoint2D, Joint2D, kEngineAssemblyName, "RevazErevav", "AnchoredJoint2D")
};

class SpringJoint2D : public AnchoredJoint2D
{
    SCRIPT_CLASS(SpringJoint2D, AnchoredJoint2D, kEngineAssemblyName, "RevazErevav", "SpringJoint2D")
};

class DistanceJoint2D : public AnchoredJoint2D
{
    SCRIPT_CLASS(DistanceJoint2D, AnchoredJoint2D, kEngineAssemblyName, "RevazErevav", "DistanceJoint2D")
};

class HingeJoint2D : public AnchoredJoint2D
{
    SCRIPT_CLASS(HingeJoint2D, AnchoredJoint2D, kEngineAssemblyName, "RevazErevav", "HingeJoint2D")
};

class SliderJoint2D : public AnchoredJoint2D
{
    SCRIPT_CLASS(SliderJoint2D, AnchoredJoint2D, kEngineAssemblyName, "RevazErevav", "SliderJoint2D")
};

class WheelJoint2D : public AnchoredJoint2D
{
    SCRIPT_CLASS(WheelJoint2D, AnchoredJoint2D, kEngineAssemblyName, "RevazErevav", "WheelJoint2D")
};

// A 2D query's hit; an all-zero record (null collider) is a miss.
struct RaycastHit2D
{
    SCRIPT_STRUCT(RaycastHit2D, kEngineAssemblyName, "RevazErevav", "RaycastHit2D")
public:
    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    float get_fraction() const { return m_Fraction; }
    Collider2D* get_collider() const { return m_Collider; }
    // The collider's attached rigid body; null without a collider.
    Rigidbody2D* get_rigidbody() const;
    // The rigid body's transform before the collider's own; null without a collider.
    Transform* get_transform() const;

    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance;
    float m_Fraction;
    Collider2D* m_Collider;
};
SCRIPT_VALUE_RECORD(RaycastHit2D, ScriptRecords::RaycastHit2D);

// One point of a contact as the receiver sees it: the normal points towards its own collider.
struct ContactPoint2D
{
    SCRIPT_STRUCT(ContactPoint2D, kEngineAssemblyName, "RevazErevav", "ContactPoint2D")
public:
    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    // The other side's collider.
    Collider2D* get_collider() const { return m_Collider; }
    // The receiver's own collider.
    Collider2D* get_otherCollider() const { return m_OtherCollider; }

    Vector2 m_Point;
    Vector2 m_Normal;
    Collider2D* m_Collider;
    Collider2D* m_OtherCollider;
};
SCRIPT_VALUE_RECORD(ContactPoint2D, ScriptRecords::ContactPoint2D);

// The other side of a 2D collision: its rigid body (null for a collider without one), its
// collider, the contact points and the receiver's velocity relative to it.
class Collision2D : public ScriptObject
{
    SCRIPT_CLASS(Collision2D, ScriptObject, kEngineAssemblyName, "RevazErevav", "Collision2D")
public:
    Rigidbody2D* get_rigidbody() const { return m_Rigidbody; }
    Collider2D* get_collider() const { return m_Collider; }
    // The array itself, not a copy.
    ScriptArrayOf<ContactPoint2D>* get_contacts() const { return m_Contacts; }
    Vector2 get_relativeVelocity() const { return m_RelativeVelocity; }

    Rigidbody2D* m_Rigidbody;
    Collider2D* m_Collider;
    ScriptArrayOf<ContactPoint2D>* m_Contacts;
    Vector2 m_RelativeVelocity;
};

// The static queries. The overloads without depths pass negative and positive infinity, so every
// depth takes part; none fills in a layer mask.
class Physics2D : public ScriptObject
{
    SCRIPT_CLASS(Physics2D, ScriptObject, kEngineAssemblyName, "RevazErevav", "Physics2D")
public:
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth);
    static ScriptArrayOf<RaycastHit2D>* RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   int32_t layerMask);
    // Fills results from its first element; how many it filled (never more than it holds).
    static int32_t GetRayIntersectionNonAlloc(Ray ray, ScriptArrayOf<RaycastHit2D>* results, float distance,
                                              int32_t layerMask);
    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask);
    static ScriptArrayOf<Collider2D*>* OverlapPointAll(Vector2 point, int32_t layerMask);

    // Made by the class's static initialiser; nothing reads it afterwards.
    static inline System::Collections::Generic::List<Rigidbody2D*>* m_LastDisabledRigidbody2D = nullptr;

private:
    static void EnsureStaticInitialized();
    static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit);
};
}
