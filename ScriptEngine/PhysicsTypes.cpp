/*
 * Connects the script-side 3D physics types to the engine: bodies, colliders, the character
 * controller and the static queries of Physics. Nearly every method is one CallEngine call, with
 * scalars passed by value and vectors, rays and hit records by address. The member tables state
 * which fields and methods are registered for scripts. The logic that does live here is small:
 * deriving values from a RaycastHit, choosing between the hit-filling and the yes-or-no form of a
 * query, and finding the game object behind a collision. No state is kept on this side, so getters
 * ask the engine each time.
 */
#include "ScriptEngine/PhysicsTypes.h"

#include "Platform/ScriptRuntime/InternalCalls/ColliderCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/PhysicsCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RigidbodyCalls.h"
#include "ScriptEngine/InternalCalls.h"

using namespace RevazErevav;

// Registers the enumerators by name. The Add... methods of Rigidbody hand a ForceMode to the
// engine unconverted, so its numeric values are part of the contract with the engine.
SCRIPT_ENUM_MEMBERS(ForceMode)
{
    SCRIPT_ENUM_MEMBER(Force);
    SCRIPT_ENUM_MEMBER(Impulse);
    SCRIPT_ENUM_MEMBER(VelocityChange);
    SCRIPT_ENUM_MEMBER(Acceleration);
}

SCRIPT_ENUM_MEMBERS(CollisionFlags)
{
    // The short and the Collided... names are separate enumerators, and each needs its own entry
    // to be known by name.
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Sides);
    SCRIPT_ENUM_MEMBER(Above);
    SCRIPT_ENUM_MEMBER(Below);
    SCRIPT_ENUM_MEMBER(CollidedSides);
    SCRIPT_ENUM_MEMBER(CollidedAbove);
    SCRIPT_ENUM_MEMBER(CollidedBelow);
}

namespace
{
namespace PhysicsCalls = InternalCalls::Physics;
namespace RigidbodyCalls = InternalCalls::Rigidbody;
namespace ColliderCalls = InternalCalls::Collider;
namespace ControllerCalls = InternalCalls::CharacterController;
}

// ---- Rigidbody

SCRIPT_MEMBERS(Rigidbody)
{
    // SweepTest, which fills a record through a reference, has no entry in this table, while
    // SweepTestAll, which returns an array, does.
    SCRIPT_METHOD(get_velocity);
    SCRIPT_METHOD(set_velocity);
    SCRIPT_METHOD(get_mass);
    SCRIPT_METHOD(set_mass);
    SCRIPT_METHOD(set_useGravity);
    SCRIPT_METHOD(get_isKinematic);
    SCRIPT_METHOD(set_isKinematic);
    SCRIPT_METHOD(set_freezeRotation);
    SCRIPT_METHOD(set_centerOfMass);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(set_position);
    SCRIPT_METHOD(AddForce);
    SCRIPT_METHOD(AddRelativeForce);
    SCRIPT_METHOD(AddTorque);
    SCRIPT_METHOD(AddRelativeTorque);
    SCRIPT_METHOD(AddForceAtPosition);
    SCRIPT_METHOD(AddExplosionForce);
    SCRIPT_METHOD(MovePosition);
    SCRIPT_METHOD(MoveRotation);
    SCRIPT_METHOD(Sleep);
    SCRIPT_METHOD(IsSleeping);
    SCRIPT_METHOD(WakeUp);
    SCRIPT_METHOD(SweepTestAll);
}

Vector3 Rigidbody::get_velocity()
{
    // The pattern for struct results in this file: a zeroed local, its address given to the
    // engine, then a copy returned. The zeroing keeps the result defined if the call writes
    // nothing.
    Vector3 value{};
    CallEngine<RigidbodyCalls::INTERNAL_get_velocity>(this, &value);
    return value;
}

// The pointer refers to the by-value parameter, so it is good for the length of the call only.
void Rigidbody::set_velocity(Vector3 value) { CallEngine<RigidbodyCalls::INTERNAL_set_velocity>(this, &value); }
float Rigidbody::get_mass() { return CallEngine<RigidbodyCalls::get_mass>(this); }
void Rigidbody::set_mass(float value) { CallEngine<RigidbodyCalls::set_mass>(this, value); }
void Rigidbody::set_useGravity(bool value) { CallEngine<RigidbodyCalls::set_useGravity>(this, value); }
bool Rigidbody::get_isKinematic() { return CallEngine<RigidbodyCalls::get_isKinematic>(this); }
void Rigidbody::set_isKinematic(bool value) { CallEngine<RigidbodyCalls::set_isKinematic>(this, value); }
void Rigidbody::set_freezeRotation(bool value) { CallEngine<RigidbodyCalls::set_freezeRotation>(this, value); }
// A centre of mass can be set here, but the Rigidbody table has no getter to read it back.
void Rigidbody::set_centerOfMass(Vector3 value) { CallEngine<RigidbodyCalls::INTERNAL_set_centerOfMass>(this, &value); }

Vector3 Rigidbody::get_position()
{
    Vector3 value{};
    CallEngine<RigidbodyCalls::INTERNAL_get_position>(this, &value);
    return value;
}

void Rigidbody::set_position(Vector3 value) { CallEngine<RigidbodyCalls::INTERNAL_set_position>(this, &value); }

// The force goes to the engine as given; how the mode weighs mass and time is decided there, and
// nothing is scaled here.
void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    CallEngine<RigidbodyCalls::INTERNAL_CALL_AddForce>(this, &force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode)
{
    // Takes the same arguments as AddForce and differs only in the engine call it picks, so the
    // vector is not rotated on this side. AddTorque and AddRelativeTorque are paired in the same
    // way.
    CallEngine<RigidbodyCalls::INTERNAL_CALL_AddRelativeForce>(this, &force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    CallEngine<RigidbodyCalls::INTERNAL_CALL_AddTorque>(this, &torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode)
{
    CallEngine<RigidbodyCalls::INTERNAL_CALL_AddRelativeTorque>(this, &torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode)
{
    // Force and position have the same type, so the compiler would not notice them swapped; the
    // engine call expects the force first.
    CallEngine<RigidbodyCalls::INTERNAL_CALL_AddForceAtPosition>(this, &force, &position, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode)
{
    // Strength, radius and upwards modifier are all plain floats and would also convert silently
    // if reordered. Only the position goes by address.
    CallEngine<RigidbodyCalls::INTERNAL_CALL_AddExplosionForce>(this, explosionForce, &explosionPosition,
                                                                explosionRadius, upwardsModifier, mode);
}

// Goes through a different engine call from set_position, so the two are not interchangeable.
void Rigidbody::MovePosition(Vector3 position) { CallEngine<RigidbodyCalls::INTERNAL_CALL_MovePosition>(this, &position); }
void Rigidbody::MoveRotation(Quaternion rot) { CallEngine<RigidbodyCalls::INTERNAL_CALL_MoveRotation>(this, &rot); }
void Rigidbody::Sleep() { CallEngine<RigidbodyCalls::INTERNAL_CALL_Sleep>(this); }
bool Rigidbody::IsSleeping() { return CallEngine<RigidbodyCalls::INTERNAL_CALL_IsSleeping>(this); }
void Rigidbody::WakeUp() { CallEngine<RigidbodyCalls::INTERNAL_CALL_WakeUp>(this); }

// The return value says whether something was hit, and hitInfo should be read only after true,
// since nothing here clears it beforehand. Direction and distance are passed on unchanged.
bool Rigidbody::SweepTest(Vector3 direction, RaycastHit& hitInfo, float distance)
{
    return CallEngine<RigidbodyCalls::INTERNAL_CALL_SweepTest>(this, &direction, &hitInfo, distance);
}

ScriptArrayOf<RaycastHit>* Rigidbody::SweepTestAll(Vector3 direction, float distance)
{
    // The engine makes the result array, so the caller needs no buffer of its own.
    return CallEngine<RigidbodyCalls::INTERNAL_CALL_SweepTestAll, ScriptArrayOf<RaycastHit>*>(this, &direction,
                                                                                              distance);
}

// ---- Joint, PhysicMaterial

SCRIPT_MEMBERS(Joint)
{
    SCRIPT_METHOD(set_connectedBody);
}

// The body is handed over without a test, so null reaches the engine as it is.
void Joint::set_connectedBody(Rigidbody* value) { CallEngine<InternalCalls::Joint::set_connectedBody>(this, value); }

SCRIPT_MEMBERS(PhysicMaterial) {}

// ---- Collider and its shapes

SCRIPT_MEMBERS(Collider)
{
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(get_attachedRigidbody);
    SCRIPT_METHOD(get_isTrigger);
    SCRIPT_METHOD(set_isTrigger);
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(set_sharedMaterial);
    SCRIPT_METHOD(get_bounds);
    SCRIPT_METHOD(ClosestPointOnBounds);
}

bool Collider::get_enabled() { return CallEngine<ColliderCalls::get_enabled>(this); }
void Collider::set_enabled(bool value) { CallEngine<ColliderCalls::set_enabled>(this, value); }
Rigidbody* Collider::get_attachedRigidbody() { return CallEngine<ColliderCalls::get_attachedRigidbody, Rigidbody*>(this); }
bool Collider::get_isTrigger() { return CallEngine<ColliderCalls::get_isTrigger>(this); }
void Collider::set_isTrigger(bool value) { CallEngine<ColliderCalls::set_isTrigger>(this, value); }
// This getter and set_sharedMaterial below go to different engine calls, one for the material and
// one for the shared material, so they are not a read and write of the same property.
PhysicMaterial* Collider::get_material() { return CallEngine<ColliderCalls::get_material, PhysicMaterial*>(this); }
void Collider::set_sharedMaterial(PhysicMaterial* value) { CallEngine<ColliderCalls::set_sharedMaterial>(this, value); }

Bounds Collider::get_bounds()
{
    // Zeroed for the same reason as the vector getters: the call only fills what it is pointed at.
    Bounds value{};
    CallEngine<ColliderCalls::INTERNAL_get_bounds>(this, &value);
    return value;
}

Vector3 Collider::ClosestPointOnBounds(Vector3 position)
{
    // The result comes back as the call's return value, with Vector3 named as its type, so unlike
    // get_bounds no local is needed.
    return CallEngine<ColliderCalls::INTERNAL_CALL_ClosestPointOnBounds, Vector3>(this, &position);
}

// There is no layer mask because the only candidate is this collider. As with SweepTest, the
// record is meaningful only when the result is true.
bool Collider::Raycast(Ray ray, RaycastHit& hitInfo, float distance)
{
    return CallEngine<ColliderCalls::INTERNAL_CALL_Internal_Raycast>(this, &ray, &hitInfo, distance);
}

SCRIPT_MEMBERS(BoxCollider)
{
    SCRIPT_METHOD(get_center);
    SCRIPT_METHOD(set_center);
    SCRIPT_METHOD(get_size);
    SCRIPT_METHOD(set_size);
}

Vector3 BoxCollider::get_center()
{
    Vector3 value{};
    CallEngine<InternalCalls::BoxCollider::INTERNAL_get_center>(this, &value);
    return value;
}

// Size and centre are separate calls; changing both takes two trips to the engine, and no limits
// are applied to either here.
void BoxCollider::set_center(Vector3 value) { CallEngine<InternalCalls::BoxCollider::INTERNAL_set_center>(this, &value); }

Vector3 BoxCollider::get_size()
{
    Vector3 value{};
    CallEngine<InternalCalls::BoxCollider::INTERNAL_get_size>(this, &value);
    return value;
}

void BoxCollider::set_size(Vector3 value) { CallEngine<InternalCalls::BoxCollider::INTERNAL_set_size>(this, &value); }

SCRIPT_MEMBERS(SphereCollider)
{
    SCRIPT_METHOD(get_center);
    SCRIPT_METHOD(set_center);
    SCRIPT_METHOD(get_radius);
    SCRIPT_METHOD(set_radius);
}

Vector3 SphereCollider::get_center()
{
    Vector3 value{};
    CallEngine<InternalCalls::SphereCollider::INTERNAL_get_center>(this, &value);
    return value;
}

void SphereCollider::set_center(Vector3 value)
{
    // The centre goes by address but the radius below by value, following the file's split between
    // structs and scalars.
    CallEngine<InternalCalls::SphereCollider::INTERNAL_set_center>(this, &value);
}

float SphereCollider::get_radius() { return CallEngine<InternalCalls::SphereCollider::get_radius>(this); }
void SphereCollider::set_radius(float value) { CallEngine<InternalCalls::SphereCollider::set_radius>(this, value); }

SCRIPT_MEMBERS(CapsuleCollider)
{
    // The radius setter is the one member of the capsule registered here; the rest of what a
    // script sees on it comes from Collider.
    SCRIPT_METHOD(set_radius);
}

void CapsuleCollider::set_radius(float value) { CallEngine<InternalCalls::CapsuleCollider::set_radius>(this, value); }

SCRIPT_MEMBERS(MeshCollider)
{
    SCRIPT_METHOD(get_sharedMesh);
    SCRIPT_METHOD(set_sharedMesh);
    SCRIPT_METHOD(set_convex);
    SCRIPT_METHOD(set_smoothSphereCollisions);
}

Mesh* MeshCollider::get_sharedMesh() { return CallEngine<InternalCalls::MeshCollider::get_sharedMesh, Mesh*>(this); }
// The mesh is passed by its script object. The convex and smoothing flags are set through calls of
// their own and are not combined with it here.
void MeshCollider::set_sharedMesh(Mesh* value) { CallEngine<InternalCalls::MeshCollider::set_sharedMesh>(this, value); }
void MeshCollider::set_convex(bool value) { CallEngine<InternalCalls::MeshCollider::set_convex>(this, value); }

void MeshCollider::set_smoothSphereCollisions(bool value)
{
    CallEngine<InternalCalls::MeshCollider::set_smoothSphereCollisions>(this, value);
}

SCRIPT_MEMBERS(ConstantForce) {}

// ---- RaycastHit

SCRIPT_MEMBERS(RaycastHit)
{
    // Only the stored fields are registered, as private. Values such as the texture coordinates
    // are computed from them by the methods below on each call.
    SCRIPT_FIELD(m_Point).Private();
    SCRIPT_FIELD(m_Normal).Private();
    SCRIPT_FIELD(m_FaceID).Private();
    SCRIPT_FIELD(m_Distance).Private();
    SCRIPT_FIELD(m_UV).Private();
    SCRIPT_FIELD(m_Collider).Private();
}

// The hit stores two of the three weights; the first is what remains, so that they add up to 1. A
// UV of (0.25, 0.5) gives (0.25, 0.25, 0.5).
Vector3 RaycastHit::get_barycentricCoordinate() const
{
    return Vector3(1.0f - (m_UV.y + m_UV.x), m_UV.x, m_UV.y);
}

Rigidbody* RaycastHit::get_rigidbody() const
{
    // The collider has to be checked before it is asked for its body, because a record that
    // describes no hit may hold null.
    return Object::op_Inequality(m_Collider, nullptr) ? m_Collider->get_attachedRigidbody() : nullptr;
}

Transform* RaycastHit::get_transform() const
{
    // Prefers the rigid body, so a hit on one part of a compound object leads to the transform
    // that the physics moves. The collider's own transform is the fallback, and null means there
    // was neither.
    Rigidbody* body = get_rigidbody();
    if (Object::op_Inequality(body, nullptr))
        return body->get_transform();
    if (Object::op_Inequality(m_Collider, nullptr))
        return m_Collider->get_transform();
    return nullptr;
}

// Static, with everything it needs passed in: the engine works out the texture coordinate from the
// collider, the face and the position within it. The index chooses the UV set, 0 for the first and
// 1 for the second. The result goes to output and nothing is returned.
void RaycastHit::CalculateRaycastTexCoord(Vector2& output, Collider* col, Vector2 uv, Vector3 point, int32_t face,
                                          int32_t index)
{
    CallEngine<InternalCalls::RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord>(&output, col, &uv, &point, face,
                                                                                  index);
}

Vector2 RaycastHit::get_textureCoord() const
{
    // Stays (0, 0) if the engine writes no coordinate. The collider is not tested first, so a null
    // one is passed along.
    Vector2 coordinate{};
    CalculateRaycastTexCoord(coordinate, m_Collider, m_UV, m_Point, m_FaceID, 0);
    return coordinate;
}

Vector2 RaycastHit::get_textureCoord1() const
{
    Vector2 coordinate{};
    CalculateRaycastTexCoord(coordinate, m_Collider, m_UV, m_Point, m_FaceID, 1);
    return coordinate;
}

// Both names mean the second UV set, index 1; no third set is ever asked for.
Vector2 RaycastHit::get_textureCoord2() const { return get_textureCoord1(); }

// Maps the second UV set into the lightmap by the renderer's scale and offset. Without a renderer
// the plain second UV comes back, not zero.
Vector2 RaycastHit::get_lightmapCoord() const
{
    Vector2 coordinate = get_textureCoord1();
    // This guards the member call on the next line. The texture coordinate has already been
    // requested by then, so a null collider reaches that engine call before the error is raised
    // here.
    if (m_Collider == nullptr)
        ScriptRuntime::RaiseNullReference();
    // The cast is unchecked and relies on get_renderer yielding a Renderer or null.
    auto* renderer = static_cast<Renderer*>(m_Collider->get_renderer());
    if (Object::op_Inequality(renderer, nullptr))
    {
        const Vector4 tiling = static_cast<Renderer*>(m_Collider->get_renderer())->get_lightmapTilingOffset();
        // In the tiling vector x and y are the scale, z and w the offset. A coordinate of (0.5,
        // 0.5) with tiling (0.5, 0.25, 0.1, 0.2) becomes (0.1 + 0.25, 0.2 + 0.125) = (0.35,
        // 0.325).
        coordinate = Vector2(tiling.z + coordinate.x * tiling.x, tiling.w + tiling.y * coordinate.y);
    }
    return coordinate;
}

// ---- Physics

SCRIPT_MEMBERS(Physics)
{
    // The ray, capsule and sphere casts and OverlapSphere are not in this table; only gravity and
    // CheckSphere are.
    SCRIPT_METHOD(get_gravity);
    SCRIPT_METHOD(set_gravity);
    SCRIPT_METHOD(CheckSphere);
}

Vector3 Physics::get_gravity()
{
    Vector3 value{};
    // A static property, so no object is passed along; the value address is the only argument.
    CallEngine<PhysicsCalls::INTERNAL_get_gravity>(&value);
    return value;
}

void Physics::set_gravity(Vector3 value) { CallEngine<PhysicsCalls::INTERNAL_set_gravity>(&value); }

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                               int32_t layermask)
{
    // The form that fills a hit record; the overloads of Raycast with a hitInfo parameter end
    // here.
    return CallEngine<PhysicsCalls::INTERNAL_CALL_Internal_Raycast>(&origin, &direction, &hitInfo, distance,
                                                                    layermask);
}

bool Physics::Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int32_t layermask)
{
    // The yes-or-no form: it takes no record, so the overloads without hitInfo use it and need no
    // throwaway one.
    return CallEngine<PhysicsCalls::INTERNAL_CALL_Internal_RaycastTest>(&origin, &direction, distance, layermask);
}

// The two points are of one type and lie next to each other, with the radius between them and the
// direction. They mark the ends of the capsule's axis at the start of the sweep.
bool Physics::Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                   RaycastHit& hitInfo, float distance, int32_t layermask)
{
    return CallEngine<PhysicsCalls::INTERNAL_CALL_Internal_CapsuleCast>(&point1, &point2, radius, &direction,
                                                                        &hitInfo, distance, layermask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float distance, int32_t layerMask)
{
    return Internal_RaycastTest(origin, direction, distance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    return Internal_Raycast(origin, direction, hitInfo, distance, layerMask);
}

bool Physics::Raycast(Ray ray, float distance, int32_t layerMask)
{
    // The ray is split into origin and direction so that both kinds of overload share one engine
    // call and cannot drift apart.
    return Internal_RaycastTest(ray.get_origin(), ray.get_direction(), distance, layerMask);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    return Internal_Raycast(ray.get_origin(), ray.get_direction(), hitInfo, distance, layerMask);
}

ScriptArrayOf<RaycastHit>* Physics::RaycastAll(Ray ray, float distance, int32_t layerMask)
{
    // Only unpacks the ray; the overload below makes the engine call.
    return RaycastAll(ray.get_origin(), ray.get_direction(), distance, layerMask);
}

ScriptArrayOf<RaycastHit>* Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance, int32_t layermask)
{
    return CallEngine<PhysicsCalls::INTERNAL_CALL_RaycastAll, ScriptArrayOf<RaycastHit>*>(&origin, &direction,
                                                                                         distance, layermask);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float distance,
                         int32_t layerMask)
{
    // A sphere is a capsule whose two ends coincide. With origin (0, 1, 0) and radius 0.5 both
    // points are (0, 1, 0), which leaves a ball of radius 0.5 to sweep along the direction.
    return Internal_CapsuleCast(origin, origin, radius, direction, hitInfo, distance, layerMask);
}

ScriptArrayOf<Collider*>* Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask)
{
    // Returns the colliders themselves, not hit records, so there is no contact point or normal to
    // read. CheckSphere takes the same arguments and gives just a yes or no.
    return CallEngine<PhysicsCalls::INTERNAL_CALL_OverlapSphere, ScriptArrayOf<Collider*>*>(&position, radius,
                                                                                           layerMask);
}

bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask)
{
    return CallEngine<PhysicsCalls::INTERNAL_CALL_CheckSphere>(&position, radius, layerMask);
}

// ---- Messages' records

SCRIPT_MEMBERS(ContactPoint)
{
    // Unlike the fields of RaycastHit, these are registered without Private, as are those of
    // Collision and ControllerColliderHit.
    SCRIPT_FIELD(m_Point);
    SCRIPT_FIELD(m_Normal);
    SCRIPT_FIELD(m_ThisCollider);
    SCRIPT_FIELD(m_OtherCollider);
}

SCRIPT_MEMBERS(Collision)
{
    SCRIPT_FIELD(m_RelativeVelocity);
    SCRIPT_FIELD(m_Rigidbody);
    SCRIPT_FIELD(m_Collider);
    SCRIPT_FIELD(m_Contacts);
    SCRIPT_METHOD(get_gameObject);
}

GameObject* Collision::get_gameObject()
{
    // The body comes first: when a collider on a child object belongs to a body on its parent, the
    // parent is the game object reported.
    if (Object::op_Inequality(m_Rigidbody, nullptr))
        return m_Rigidbody->get_gameObject();
    // Only reached without a body. A collision with neither body nor collider raises the
    // null-reference error instead of calling through a null pointer.
    if (m_Collider == nullptr)
        ScriptRuntime::RaiseNullReference();
    return m_Collider->get_gameObject();
}

SCRIPT_MEMBERS(CharacterController)
{
    SCRIPT_METHOD(Move);
    SCRIPT_METHOD(SimpleMove);
    SCRIPT_METHOD(get_isGrounded);
    SCRIPT_METHOD(get_collisionFlags);
    SCRIPT_METHOD(get_radius);
    SCRIPT_METHOD(set_radius);
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(set_height);
    SCRIPT_METHOD(set_center);
    SCRIPT_METHOD(set_slopeLimit);
    SCRIPT_METHOD(set_stepOffset);
    SCRIPT_METHOD(set_detectCollisions);
}

CollisionFlags CharacterController::Move(Vector3 motion)
{
    // The engine returns a plain value and the cast does not check it, so the CollisionFlags
    // values have to stay in step with the engine's.
    return static_cast<CollisionFlags>(CallEngine<ControllerCalls::INTERNAL_CALL_Move>(this, &motion));
}

bool CharacterController::SimpleMove(Vector3 speed)
{
    // Answers with a bool, where Move returns flags; after this call the flags have to be asked
    // for through get_collisionFlags.
    return CallEngine<ControllerCalls::INTERNAL_CALL_SimpleMove>(this, &speed);
}

bool CharacterController::get_isGrounded() { return CallEngine<ControllerCalls::get_isGrounded>(this); }

CollisionFlags CharacterController::get_collisionFlags()
{
    // Asks the engine for its current flags instead of remembering what Move returned, and relies
    // on the same matching values.
    return static_cast<CollisionFlags>(CallEngine<ControllerCalls::get_collisionFlags>(this));
}

float CharacterController::get_radius() { return CallEngine<ControllerCalls::get_radius>(this); }
// Radius, height, slope limit and step offset are sent one at a time and not checked against each
// other here.
void CharacterController::set_radius(float value) { CallEngine<ControllerCalls::set_radius>(this, value); }
float CharacterController::get_height() { return CallEngine<ControllerCalls::get_height>(this); }
void CharacterController::set_height(float value) { CallEngine<ControllerCalls::set_height>(this, value); }
void CharacterController::set_center(Vector3 value) { CallEngine<ControllerCalls::INTERNAL_set_center>(this, &value); }
void CharacterController::set_slopeLimit(float value) { CallEngine<ControllerCalls::set_slopeLimit>(this, value); }
void CharacterController::set_stepOffset(float value) { CallEngine<ControllerCalls::set_stepOffset>(this, value); }

void CharacterController::set_detectCollisions(bool value)
{
    CallEngine<ControllerCalls::set_detectCollisions>(this, value);
}

SCRIPT_MEMBERS(ControllerColliderHit)
{
    SCRIPT_FIELD(m_Controller);
    SCRIPT_FIELD(m_Collider);
    SCRIPT_FIELD(m_Point);
    SCRIPT_FIELD(m_Normal);
    SCRIPT_FIELD(m_MoveDirection);
    SCRIPT_FIELD(m_MoveLength);
    SCRIPT_FIELD(m_Push);
    SCRIPT_METHOD(get_gameObject);
}

// The collider is the only way to the game object here, with no rigid body tried first as in
// Collision::get_gameObject, so a null collider raises at once.
GameObject* ControllerColliderHit::get_gameObject()
{
    if (m_Collider == nullptr)
        ScriptRuntime::RaiseNullReference();
    return m_Collider->get_gameObject();
}
