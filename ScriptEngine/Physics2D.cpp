/*
 * Carries 2D physics requests from script objects to the engine and brings the answers back as
 * script types. Setters and queries hand vectors and rays over by address, and arrays in their
 * untyped form. Each public query of Physics2D reaches EnsureStaticInitialized before its engine
 * call, and those without depth arguments ask for an unlimited depth range. A hit comes back as a
 * RaycastHit2D, which stores only the collider and works out the rigid body and transform from it
 * when asked.
 */
#include "ScriptEngine/Physics2D.h"

#include "Platform/ScriptRuntime/InternalCalls/Physics2DCalls.h"
#include "ScriptEngine/InternalCalls.h"

using namespace RevazErevav;

namespace physics2d_script
{
// The open end of a depth range: every finite depth lies between its negation and itself, so a
// query given both filters nothing out by depth.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Calling a member on a null pointer is undefined in C++, so null is caught here and passed on as
// null for the engine call to deal with.
ScriptArray* AsArray(ScriptArrayOf<Vector2>* points)
{
    return points != nullptr ? points->AsArray() : nullptr;
}
}

SCRIPT_MEMBERS(PhysicsMaterial2D) {}
SCRIPT_MEMBERS(Rigidbody2D) {}

SCRIPT_MEMBERS(Collider2D)
{
    SCRIPT_METHOD(get_attachedRigidbody);
    SCRIPT_METHOD(set_isTrigger);
    SCRIPT_METHOD(set_sharedMaterial);
}

Rigidbody2D* Collider2D::get_attachedRigidbody()
{
    // The second template argument names the script type the result comes back as; calls that
    // return plain numbers or nothing leave it out.
    return CallEngine<InternalCalls::Collider2D::get_attachedRigidbody, Rigidbody2D*>(this);
}

void Collider2D::set_isTrigger(bool value)
{
    CallEngine<InternalCalls::Collider2D::set_isTrigger>(this, value);
}

void Collider2D::set_sharedMaterial(PhysicsMaterial2D* value)
{
    CallEngine<InternalCalls::Collider2D::set_sharedMaterial>(this, value);
}

SCRIPT_MEMBERS(BoxCollider2D)
{
    SCRIPT_METHOD(set_center);
    SCRIPT_METHOD(set_size);
}

void BoxCollider2D::set_center(Vector2 value)
{
    // The address is that of this method's own parameter and is valid only until the method
    // returns, so the call may read the vector but not hold on to the pointer.
    CallEngine<InternalCalls::BoxCollider2D::INTERNAL_set_center>(this, &value);
}

void BoxCollider2D::set_size(Vector2 value)
{
    CallEngine<InternalCalls::BoxCollider2D::INTERNAL_set_size>(this, &value);
}

SCRIPT_MEMBERS(CircleCollider2D) {}

SCRIPT_MEMBERS(EdgeCollider2D)
{
    SCRIPT_METHOD(set_points);
}

void EdgeCollider2D::set_points(ScriptArrayOf<Vector2>* value)
{
    // The point count is not looked at here; the refusal of too few points happens behind the
    // call.
    CallEngine<InternalCalls::EdgeCollider2D::set_points>(this, physics2d_script::AsArray(value));
}

SCRIPT_MEMBERS(PolygonCollider2D)
{
    SCRIPT_METHOD(set_points);
}

void PolygonCollider2D::set_points(ScriptArrayOf<Vector2>* value)
{
    CallEngine<InternalCalls::PolygonCollider2D::set_points>(this, physics2d_script::AsArray(value));
}

SCRIPT_MEMBERS(Joint2D) {}
SCRIPT_MEMBERS(AnchoredJoint2D) {}
SCRIPT_MEMBERS(SpringJoint2D) {}
SCRIPT_MEMBERS(DistanceJoint2D) {}
SCRIPT_MEMBERS(HingeJoint2D) {}
SCRIPT_MEMBERS(SliderJoint2D) {}
SCRIPT_MEMBERS(WheelJoint2D) {}

// ---- RaycastHit2D

SCRIPT_MEMBERS(RaycastHit2D)
{
    // Only the fields are registered, and as private; the struct's getters have no entry in this
    // table.
    SCRIPT_FIELD(m_Centroid).Private();
    SCRIPT_FIELD(m_Point).Private();
    SCRIPT_FIELD(m_Normal).Private();
    SCRIPT_FIELD(m_Distance).Private();
    SCRIPT_FIELD(m_Fraction).Private();
    SCRIPT_FIELD(m_Collider).Private();
}

Rigidbody2D* RaycastHit2D::get_rigidbody() const
{
    // The collider is tested first because a miss leaves it null, and asking it for its body would
    // then go through a null pointer.
    return Object::op_Inequality(m_Collider, nullptr) ? m_Collider->get_attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::get_transform() const
{
    // The body wins over the collider: for a collider on a child object whose body sits on the
    // parent, this gives the parent's transform.
    Rigidbody2D* body = get_rigidbody();
    if (Object::op_Inequality(body, nullptr))
        return body->get_transform();
    // Having no body does not prove there is a collider, since get_rigidbody also gives null on a
    // miss; hence the second test.
    if (Object::op_Inequality(m_Collider, nullptr))
        return m_Collider->get_transform();
    return nullptr;
}

// ---- The contact records

SCRIPT_MEMBERS(ContactPoint2D)
{
    SCRIPT_FIELD(m_Point).Private();
    SCRIPT_FIELD(m_Normal).Private();
    SCRIPT_FIELD(m_Collider).Private();
    SCRIPT_FIELD(m_OtherCollider).Private();
}

SCRIPT_MEMBERS(Collision2D)
{
    SCRIPT_FIELD(m_Rigidbody).Private();
    SCRIPT_FIELD(m_Collider).Private();
    SCRIPT_FIELD(m_Contacts).Private();
    SCRIPT_FIELD(m_RelativeVelocity).Private();
}

// ---- Physics2D

SCRIPT_MEMBERS(Physics2D)
{
    SCRIPT_STATIC_FIELD(m_LastDisabledRigidbody2D).Private();
}

void Physics2D::EnsureStaticInitialized()
{
    // Runs its body on the first query only; later calls find the list and leave it in place.
    if (m_LastDisabledRigidbody2D == nullptr)
        m_LastDisabledRigidbody2D = ScriptNew<System::Collections::Generic::List<Rigidbody2D*>>();
}

void Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit)
{
    // The call returns nothing, so the record is the only sign of a hit. That is why the caller
    // has to zero it beforehand and then look at its collider.
    CallEngine<InternalCalls::Physics2D::INTERNAL_CALL_Internal_Raycast>(&origin, &direction, distance, layerMask,
                                                                         minDepth, maxDepth, &raycastHit);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    using physics2d_script::kInfinity;
    // Needs no initialisation of its own, as the longer overload does it.
    return Raycast(origin, direction, distance, layerMask, -kInfinity, kInfinity);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
{
    EnsureStaticInitialized();
    // A miss writes nothing: the all-zero record comes back.
    RaycastHit2D hit{};
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
    return hit;
}

ScriptArrayOf<RaycastHit2D>* Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    using physics2d_script::kInfinity;
    EnsureStaticInitialized();
    return CallEngine<InternalCalls::Physics2D::INTERNAL_CALL_RaycastAll, ScriptArrayOf<RaycastHit2D>*>(
        &origin, &direction, distance, layerMask, -kInfinity, kInfinity);
}

int32_t Physics2D::GetRayIntersectionNonAlloc(Ray ray, ScriptArrayOf<RaycastHit2D>* results, float distance,
                                              int32_t layerMask)
{
    EnsureStaticInitialized();
    // The returned count bounds what may be read: with an array of 8 and a result of 3, only
    // elements 0 to 2 belong to this query. A null array is passed on as null.
    return CallEngine<InternalCalls::Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc>(
        &ray, results != nullptr ? results->AsArray() : nullptr, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask)
{
    using physics2d_script::kInfinity;
    EnsureStaticInitialized();
    // Returns one collider at most; OverlapPointAll takes the same arguments and returns an array.
    return CallEngine<InternalCalls::Physics2D::INTERNAL_CALL_OverlapPoint, Collider2D*>(&point, layerMask, -kInfinity,
                                                                                         kInfinity);
}

ScriptArrayOf<Collider2D*>* Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask)
{
    using physics2d_script::kInfinity;
    EnsureStaticInitialized();
    return CallEngine<InternalCalls::Physics2D::INTERNAL_CALL_OverlapPointAll, ScriptArrayOf<Collider2D*>*>(
        &point, layerMask, -kInfinity, kInfinity);
}
