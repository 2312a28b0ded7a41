/*
 * Connects script calls on physics classes to the engine's objects. A bound function turns its
 * script arguments into engine values, finds the target object or the PhysicsManager, forwards the
 * call and writes any answer back for the script. Casts through the manager and body sweeps share
 * a path: NormalisedDirection first, then the query, then WriteHit or NewHitArray to swap engine
 * collider pointers for script objects. The tables at the end list the functions by class, and
 * GetPhysicsBindingGroups hands them out; a function left off them cannot be reached through it.
 */
#include "Runtime/dynamics/PhysicsBindings.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/ColliderCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/PhysicsCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/RigidbodyCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Runtime/dynamics/CharacterController.h"
#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/Joint.h"
#include "Runtime/dynamics/MeshCollider.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/PhysicsQueries.h"
#include "Runtime/dynamics/RaycastTexCoord.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
using ScriptHit = ScriptRecords::RaycastHit;
using ScriptVector3 = ScriptRecords::Vector3;

// The engine's hit and the script record share one layout up to the collider, which the
// binding rewrites: arrays of hits are copied in one block.
static_assert(sizeof(Vector3f) == sizeof(ScriptVector3) && sizeof(Vector2f) == sizeof(ScriptRecords::Vector2));
// Both the order and the total size matter. Single hits copy the bytes in front of the collider,
// arrays copy whole records back to back, so a field added on one side alone would shift what
// scripts read. The equal sizes keep the stride of both arrays the same.
static_assert(offsetof(RaycastHit, point) == offsetof(ScriptHit, m_Point) &&
              offsetof(RaycastHit, normal) == offsetof(ScriptHit, m_Normal) &&
              offsetof(RaycastHit, faceID) == offsetof(ScriptHit, m_FaceID) &&
              offsetof(RaycastHit, distance) == offsetof(ScriptHit, m_Distance) &&
              offsetof(RaycastHit, uv) == offsetof(ScriptHit, m_UV) &&
              offsetof(RaycastHit, collider) == offsetof(ScriptHit, m_Collider) && sizeof(RaycastHit) == sizeof(ScriptHit),
              "the engine's hit and the script record keep one layout");

// The pointer is read without a test, so callers pass a valid vector.
Vector3f ToVector(const ScriptVector3* value)
{
    return Vector3f(value->x, value->y, value->z);
}

void WriteVector(ScriptVector3* out, const Vector3f& value)
{
    *out = ScriptVector3{value.x, value.y, value.z};
}

// Directions of length 1e-5 or less find nothing without a query, and so does one that is not
// finite. The length is taken in double: squared in float, a component from about 1.8e19 on
// overflows to an infinite length and the direction would shrink to nothing.
constexpr double kMinimumDirectionLength = 0.00001;

// Divides by the length in double and narrows only the results: (0, 3, 4) has length 5 and gives
// (0, 0.6, 0.8). On false, unit keeps what it held, so callers must test the result before using
// it.
bool NormalisedDirection(const ScriptVector3* direction, Vector3f& unit)
{
    const double x = direction->x;
    const double y = direction->y;
    const double z = direction->z;
    const double length = std::sqrt(x * x + y * y + z * z);
    // Written as a negated greater-than so that a NaN length, for which the comparison is false,
    // is refused too; isfinite then catches infinity.
    if (!(length > kMinimumDirectionLength) || !std::isfinite(length))
        return false;
    unit = Vector3f(static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length));
    return true;
}

// A hit into the caller's record, its collider as its script object.
void WriteHit(const RaycastHit& hit, ScriptHit* out)
{
    // Stops short of the collider, because the engine holds a pointer there and the script record
    // a script object.
    std::memcpy(out, &hit, offsetof(ScriptHit, m_Collider));
    out->m_Collider = GetScriptingWrapper(hit.collider);
}

ScriptingClassPtr RaycastHitClass()
{
    // Looked up on the first call and kept for the life of the process, whatever that first lookup
    // returned.
    static ScriptingClassPtr klass = ScriptingFindEngineClass("RaycastHit");
    return klass;
}

// A new array of the hits: one block copy, then each collider rewritten as its script object.
ScriptArray* NewHitArray(const std::vector<RaycastHit>& hits)
{
    const auto count = static_cast<int32_t>(hits.size());
    ScriptArray* array = ScriptingArrayNew(RaycastHitClass(), sizeof(ScriptHit), count);
    // Returns before the copy, since data() of an empty vector may be null and memcpy needs valid
    // pointers even for zero bytes.
    if (count == 0)
        return array;
    auto* records = static_cast<ScriptHit*>(array->GetData());
    std::memcpy(records, hits.data(), hits.size() * sizeof(ScriptHit));
    // The block copy has left engine pointers in the collider slots; each must be replaced before
    // a script sees the array.
    for (int32_t i = 0; i < count; ++i)
        records[i].m_Collider = GetScriptingWrapper(hits[static_cast<size_t>(i)].collider);
    return array;
}

// Queries that cannot run still answer with an array of the right type, so a script can loop over
// the result without a null test.
ScriptArray* EmptyHitArray()
{
    return ScriptingArrayNew(RaycastHitClass(), sizeof(ScriptHit), 0);
}

// Goes by instance ID and carries no check of T: the caller chooses the type the reference will be
// read as.
template <class T>
PPtr<T> ScriptingObjectToPPtr(ScriptingObjectPtr object)
{
    return PPtr<T>(ScriptingObjectToInstanceID(object));
}

// ---- RevazErevav.Physics

void Physics_INTERNAL_get_gravity(ScriptVector3* gravity)
{
    PhysicsManager* manager = GetPhysicsManagerPointer();
    // Without a manager the answer is zero gravity, so the record is filled either way.
    WriteVector(gravity, manager != nullptr ? manager->GetGravity() : Vector3f::Zero());
}

void Physics_INTERNAL_set_gravity(const ScriptVector3* gravity)
{
    if (PhysicsManager* manager = GetPhysicsManagerPointer())
        manager->SetGravity(ToVector(gravity));
}

bool Physics_INTERNAL_CALL_Internal_Raycast(const ScriptVector3* origin, const ScriptVector3* direction,
                                            ScriptHit* hit, float distance, int32_t layerMask)
{
    // Cleared before anything can fail, so a miss leaves the collider null. The other fields keep
    // what the caller had in them and mean something only on true.
    hit->m_Collider = nullptr;
    // The zero direction holds only until NormalisedDirection writes the unit vector below.
    Ray ray{ToVector(origin), Vector3f::Zero()};
    PhysicsManager* manager = GetPhysicsManagerPointer();
    if (manager == nullptr || !NormalisedDirection(direction, ray.direction))
        return false;
    RaycastHit found;
    // Script masks are signed: -1 converts to 0xFFFFFFFF, every layer bit set.
    if (!manager->Raycast(ray, found, distance, static_cast<uint32_t>(layerMask)))
        return false;
    WriteHit(found, hit);
    return true;
}

bool Physics_INTERNAL_CALL_Internal_CapsuleCast(const ScriptVector3* point1, const ScriptVector3* point2, float radius,
                                                const ScriptVector3* direction, ScriptHit* hit, float distance,
                                                int32_t layerMask)
{
    hit->m_Collider = nullptr;
    Vector3f unit;
    PhysicsManager* manager = GetPhysicsManagerPointer();
    if (manager == nullptr || !NormalisedDirection(direction, unit))
        return false;
    RaycastHit found;
    // The mask comes before the distance here, the reverse of Raycast. Both are numbers that
    // convert into each other, so a swap would compile.
    if (!manager->CapsuleCast(ToVector(point1), ToVector(point2), radius, unit, found,
                              static_cast<uint32_t>(layerMask), distance))
        return false;
    WriteHit(found, hit);
    return true;
}

bool Physics_INTERNAL_CALL_Internal_RaycastTest(const ScriptVector3* origin, const ScriptVector3* direction,
                                                float distance, int32_t layerMask)
{
    Ray ray{ToVector(origin), Vector3f::Zero()};
    PhysicsManager* manager = GetPhysicsManagerPointer();
    // The order of the tests matters: the direction is written by the second and read by the
    // third, and && stops at the first that fails.
    return manager != nullptr && NormalisedDirection(direction, ray.direction) &&
           manager->RaycastTest(ray, distance, static_cast<uint32_t>(layerMask));
}

ScriptArray* Physics_INTERNAL_CALL_RaycastAll(const ScriptVector3* origin, const ScriptVector3* direction,
                                              float distance, int32_t layerMask)
{
    Ray ray{ToVector(origin), Vector3f::Zero()};
    PhysicsManager* manager = GetPhysicsManagerPointer();
    if (manager == nullptr || !NormalisedDirection(direction, ray.direction))
        return EmptyHitArray();
    // Scripts get the hits in the order RaycastAll returned them; nothing is sorted here.
    return NewHitArray(manager->RaycastAll(ray, distance, static_cast<uint32_t>(layerMask)));
}

ScriptArray* Physics_INTERNAL_CALL_OverlapSphere(const ScriptVector3* position, float radius, int32_t layerMask)
{
    // The array needs an element class even when nothing is found, so the class is settled before
    // the manager is tested. The lookup by name covers a class ID that yields no script class.
    ScriptingClassPtr colliderClass = GetScriptingManager().ClassIDToScriptingClass(Collider::kClassID);
    if (colliderClass == nullptr)
        colliderClass = ScriptingFindEngineClass("Collider");
    PhysicsManager* manager = GetPhysicsManagerPointer();
    if (manager == nullptr)
        return ScriptingArrayNew(colliderClass, sizeof(ScriptingObjectPtr), 0);
    const std::vector<Collider*>& colliders =
        manager->OverlapSphere(ToVector(position), radius, static_cast<uint32_t>(layerMask));
    // Elements are script object references, one pointer each, unlike the full records of a hit
    // array. With no colliders the loop does not run and the empty array goes back.
    ScriptArray* array =
        ScriptingArrayNew(colliderClass, sizeof(ScriptingObjectPtr), static_cast<int32_t>(colliders.size()));
    auto* elements = static_cast<ScriptingObjectPtr*>(array->GetData());
    for (size_t i = 0; i < colliders.size(); ++i)
        elements[i] = GetScriptingWrapper(colliders[i]);
    return array;
}

bool Physics_INTERNAL_CALL_CheckSphere(const ScriptVector3* position, float radius, int32_t layerMask)
{
    PhysicsManager* manager = GetPhysicsManagerPointer();
    return manager != nullptr && manager->CheckSphere(ToVector(position), radius, static_cast<uint32_t>(layerMask));
}

// ---- RevazErevav.RaycastHit

void RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord(ScriptRecords::Vector2* output, ScriptingObjectPtr collider,
                                                       const ScriptRecords::Vector2* uv, const ScriptVector3* point,
                                                       int32_t face, int32_t textureCoordinateSet)
{
    // The collider is an argument rather than the call's target, so it is converted without
    // OrThrow and passed on as a pointer.
    const Vector2f coordinate = CalculateRaycastTexCoord(ScriptingObjectToObject<Collider>(collider),
                                                         Vector2f{uv->x, uv->y}, ToVector(point), face,
                                                         textureCoordinateSet);
    *output = ScriptRecords::Vector2{coordinate.x, coordinate.y};
}

// ---- RevazErevav.Rigidbody

Rigidbody& BodyOf(ScriptingObjectPtr self)
{
    // The Rigidbody bindings reach their body through here. Returning a reference relies on the
    // OrThrow conversion not coming back for a self that has no body behind it.
    return ScriptingObjectToObjectOrThrow<Rigidbody>(self);
}

ForceMode ToForceMode(int32_t mode)
{
    // A plain cast with no range check: the numbers of the script's force modes must match
    // ForceMode's.
    return static_cast<ForceMode>(mode);
}

void Rigidbody_INTERNAL_get_velocity(ScriptingObjectPtr self, ScriptVector3* velocity)
{
    WriteVector(velocity, BodyOf(self).GetVelocity());
}

void Rigidbody_INTERNAL_set_velocity(ScriptingObjectPtr self, const ScriptVector3* velocity)
{
    BodyOf(self).SetVelocity(ToVector(velocity));
}

// These forward the value as it comes; any limits on mass or side effects of going kinematic are
// left to Rigidbody.
float Rigidbody_get_mass(ScriptingObjectPtr self) { return BodyOf(self).GetMass(); }
void Rigidbody_set_mass(ScriptingObjectPtr self, float mass) { BodyOf(self).SetMass(mass); }
void Rigidbody_set_useGravity(ScriptingObjectPtr self, bool use) { BodyOf(self).SetUseGravity(use); }
bool Rigidbody_get_isKinematic(ScriptingObjectPtr self) { return BodyOf(self).GetIsKinematic(); }
void Rigidbody_set_isKinematic(ScriptingObjectPtr self, bool kinematic) { BodyOf(self).SetIsKinematic(kinematic); }
void Rigidbody_set_freezeRotation(ScriptingObjectPtr self, bool freeze) { BodyOf(self).SetFreezeRotation(freeze); }

void Rigidbody_INTERNAL_CALL_AddForce(ScriptingObjectPtr self, const ScriptVector3* force, int32_t mode)
{
    BodyOf(self).AddForce(ToVector(force), ToForceMode(mode));
}

void Rigidbody_INTERNAL_CALL_AddRelativeForce(ScriptingObjectPtr self, const ScriptVector3* force, int32_t mode)
{
    // The vector is passed on unrotated; taking it as relative to the body is left to
    // AddRelativeForce.
    BodyOf(self).AddRelativeForce(ToVector(force), ToForceMode(mode));
}

void Rigidbody_INTERNAL_CALL_AddTorque(ScriptingObjectPtr self, const ScriptVector3* torque, int32_t mode)
{
    BodyOf(self).AddTorque(ToVector(torque), ToForceMode(mode));
}

void Rigidbody_INTERNAL_CALL_AddRelativeTorque(ScriptingObjectPtr self, const ScriptVector3* torque, int32_t mode)
{
    BodyOf(self).AddRelativeTorque(ToVector(torque), ToForceMode(mode));
}

void Rigidbody_INTERNAL_CALL_AddForceAtPosition(ScriptingObjectPtr self, const ScriptVector3* force,
                                                const ScriptVector3* position, int32_t mode)
{
    // Force first, then position: both are vectors, so a swapped pair would compile and push from
    // the wrong place.
    BodyOf(self).AddForceAtPosition(ToVector(force), ToVector(position), ToForceMode(mode));
}

void Rigidbody_INTERNAL_CALL_AddExplosionForce(ScriptingObjectPtr self, float force, const ScriptVector3* position,
                                               float radius, float upwardsModifier, int32_t mode)
{
    // radius and upwardsModifier are neighbouring floats, so their order has to be kept by hand.
    BodyOf(self).AddExplosionForce(force, ToVector(position), radius, upwardsModifier, ToForceMode(mode));
}

void Rigidbody_INTERNAL_set_centerOfMass(ScriptingObjectPtr self, const ScriptVector3* center)
{
    BodyOf(self).SetCenterOfMass(ToVector(center));
}

void Rigidbody_INTERNAL_get_position(ScriptingObjectPtr self, ScriptVector3* position)
{
    WriteVector(position, BodyOf(self).GetPosition());
}

void Rigidbody_INTERNAL_set_position(ScriptingObjectPtr self, const ScriptVector3* position)
{
    BodyOf(self).SetPosition(ToVector(position));
}

void Rigidbody_INTERNAL_CALL_MovePosition(ScriptingObjectPtr self, const ScriptVector3* position)
{
    BodyOf(self).MovePosition(ToVector(position));
}

void Rigidbody_INTERNAL_CALL_MoveRotation(ScriptingObjectPtr self, const ScriptRecords::Quaternion* rotation)
{
    // Components go over in x, y, z, w order with w last, so no rotation is (0, 0, 0, 1). The
    // quaternion is not normalised here.
    BodyOf(self).MoveRotation(Quaternionf(rotation->x, rotation->y, rotation->z, rotation->w));
}

void Rigidbody_INTERNAL_CALL_Sleep(ScriptingObjectPtr self) { BodyOf(self).Sleep(); }
bool Rigidbody_INTERNAL_CALL_IsSleeping(ScriptingObjectPtr self) { return BodyOf(self).IsSleeping(); }
void Rigidbody_INTERNAL_CALL_WakeUp(ScriptingObjectPtr self) { BodyOf(self).WakeUp(); }

bool Rigidbody_INTERNAL_CALL_SweepTest(ScriptingObjectPtr self, const ScriptVector3* direction, ScriptHit* hit,
                                       float distance)
{
    // The body is fetched before the hit is touched, so a call that throws for a missing body
    // leaves the caller's record as it was.
    Rigidbody& body = BodyOf(self);
    hit->m_Collider = nullptr;
    Vector3f unit;
    if (!NormalisedDirection(direction, unit))
        return false;
    RaycastHit found;
    // The body runs the query itself, so this takes no PhysicsManager and no layer mask.
    if (!body.SweepTest(unit, found, distance))
        return false;
    WriteHit(found, hit);
    return true;
}

ScriptArray* Rigidbody_INTERNAL_CALL_SweepTestAll(ScriptingObjectPtr self, const ScriptVector3* direction,
                                                  float distance)
{
    Rigidbody& body = BodyOf(self);
    Vector3f unit;
    // A direction too short or not finite gives an empty array, as in RaycastAll.
    if (!NormalisedDirection(direction, unit))
        return EmptyHitArray();
    return NewHitArray(body.SweepTestAll(unit, distance));
}

// ---- RevazErevav.Joint

void Joint_set_connectedBody(ScriptingObjectPtr self, ScriptingObjectPtr body)
{
    // Only the joint goes through OrThrow. The body goes in as a reference by instance ID, so a
    // null one is not refused here.
    ScriptingObjectToObjectOrThrow<Joint>(self).SetConnectedBody(ScriptingObjectToPPtr<Rigidbody>(body));
}

// ---- RevazErevav.Collider

Collider& ColliderOf(ScriptingObjectPtr self)
{
    // Asks for the base class, so the calls using it work on what Collider itself declares,
    // whatever the shape.
    return ScriptingObjectToObjectOrThrow<Collider>(self);
}

bool Collider_get_enabled(ScriptingObjectPtr self) { return ColliderOf(self).GetEnabled(); }
void Collider_set_enabled(ScriptingObjectPtr self, bool enabled) { ColliderOf(self).SetEnabled(enabled); }

ScriptingObjectPtr Collider_get_attachedRigidbody(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ColliderOf(self).GetAttachedRigidbody());
}

bool Collider_get_isTrigger(ScriptingObjectPtr self) { return ColliderOf(self).GetIsTrigger(); }
void Collider_set_isTrigger(ScriptingObjectPtr self, bool trigger) { ColliderOf(self).SetIsTrigger(trigger); }

// The collider's own instance of its material, assigned to it when it was not yet its own.
ScriptingObjectPtr Collider_get_material(ScriptingObjectPtr self)
{
    // Reading this property can change the collider. With a shared material named Ice, the first
    // read makes "Ice (Instance)", assigns it and returns it; the second finds the collider as its
    // owner and returns the same one.
    Collider& collider = ColliderOf(self);
    PhysicMaterial* shared = collider.GetMaterial();
    PhysicMaterial* instance = PhysicMaterial::GetInstantiatedMaterial(shared, collider);
    // Without this assignment every read would make another copy, and changes to a copy would
    // never reach the collider.
    if (instance != shared)
        collider.SetMaterial(PPtr<PhysicMaterial>(instance));
    return GetScriptingWrapper(instance);
}

ScriptVector3 Collider_INTERNAL_CALL_ClosestPointOnBounds(ScriptingObjectPtr self, const ScriptVector3* position)
{
    // ClosestPointOnBounds also reports the squared distance; this call returns the point alone,
    // so the distance is dropped.
    float sqrDistance = 0.0f;
    const Vector3f point = ColliderOf(self).ClosestPointOnBounds(ToVector(position), sqrDistance);
    return ScriptVector3{point.x, point.y, point.z};
}

void Collider_set_sharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    // No copy is made, in contrast to get_material: colliders given the same material keep sharing
    // it.
    ColliderOf(self).SetMaterial(ScriptingObjectToPPtr<PhysicMaterial>(material));
}

void Collider_INTERNAL_get_bounds(ScriptingObjectPtr self, ScriptRecords::Bounds* bounds)
{
    // Taken once, so centre and extents come from the same box. Both sides hold centre and
    // extents, not corners, so nothing is converted.
    const ColliderBounds box = ColliderOf(self).GetBounds();
    WriteVector(&bounds->m_Center, box.center);
    WriteVector(&bounds->m_Extents, box.extents);
}

bool Collider_INTERNAL_CALL_Internal_Raycast(ScriptingObjectPtr self, const ScriptRecords::Ray* ray, ScriptHit* hit,
                                             float distance)
{
    Collider& collider = ColliderOf(self);
    hit->m_Collider = nullptr;
    RaycastHit found;
    if (!collider.Raycast(Ray{ToVector(&ray->m_Origin), ToVector(&ray->m_Direction)}, found, distance))
        return false;
    std::memcpy(hit, &found, offsetof(ScriptHit, m_Collider));
    // A hit can only be on this collider, so the script object that came in goes straight back
    // without a wrapper lookup.
    hit->m_Collider = self;
    return true;
}

// ---- The shapes

void BoxCollider_INTERNAL_get_center(ScriptingObjectPtr self, ScriptVector3* center)
{
    WriteVector(center, ScriptingObjectToObjectOrThrow<BoxCollider>(self).GetCenter());
}

// A collider's size or centre that is not finite would put NaN into its shape, the body's mass and
// every contact: the setters refuse it where it enters and keep what they held.
void BoxCollider_INTERNAL_set_center(ScriptingObjectPtr self, const ScriptVector3* center)
{
    BoxCollider& collider = ScriptingObjectToObjectOrThrow<BoxCollider>(self);
    // The three components are judged together: (1, NaN, 2) is refused whole and the old centre
    // stays.
    if (FiniteScriptValueOrRefuse(collider, "BoxCollider.center", {center->x, center->y, center->z}))
        collider.SetCenter(ToVector(center));
}

void BoxCollider_INTERNAL_get_size(ScriptingObjectPtr self, ScriptVector3* size)
{
    WriteVector(size, ScriptingObjectToObjectOrThrow<BoxCollider>(self).GetSize());
}

void BoxCollider_INTERNAL_set_size(ScriptingObjectPtr self, const ScriptVector3* size)
{
    BoxCollider& collider = ScriptingObjectToObjectOrThrow<BoxCollider>(self);
    // Checks for finite values only; a zero or negative size goes on to SetSize.
    if (FiniteScriptValueOrRefuse(collider, "BoxCollider.size", {size->x, size->y, size->z}))
        collider.SetSize(ToVector(size));
}

void SphereCollider_INTERNAL_get_center(ScriptingObjectPtr self, ScriptVector3* center)
{
    WriteVector(center, ScriptingObjectToObjectOrThrow<SphereCollider>(self).GetCenter());
}

void SphereCollider_INTERNAL_set_center(ScriptingObjectPtr self, const ScriptVector3* center)
{
    SphereCollider& collider = ScriptingObjectToObjectOrThrow<SphereCollider>(self);
    if (FiniteScriptValueOrRefuse(collider, "SphereCollider.center", {center->x, center->y, center->z}))
        collider.SetCenter(ToVector(center));
}

float SphereCollider_get_radius(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<SphereCollider>(self).GetRadius();
}

void SphereCollider_set_radius(ScriptingObjectPtr self, float radius)
{
    SphereCollider& collider = ScriptingObjectToObjectOrThrow<SphereCollider>(self);
    if (FiniteScriptValueOrRefuse(collider, "SphereCollider.radius", {radius}))
        collider.SetRadius(radius);
}

void CapsuleCollider_set_radius(ScriptingObjectPtr self, float radius)
{
    CapsuleCollider& collider = ScriptingObjectToObjectOrThrow<CapsuleCollider>(self);
    // A capsule radius of infinity stops here and the collider keeps its old radius.
    if (FiniteScriptValueOrRefuse(collider, "CapsuleCollider.radius", {radius}))
        collider.SetRadius(radius);
}

ScriptingObjectPtr MeshCollider_get_sharedMesh(ScriptingObjectPtr self)
{
    // The PPtr turns into a pointer here, which is null when the collider has no mesh.
    Mesh* mesh = ScriptingObjectToObjectOrThrow<MeshCollider>(self).GetSharedMesh();
    return GetScriptingWrapper(mesh);
}

void MeshCollider_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    // Assigning the mesh the last build used does nothing, even after its vertices changed. On an
    // active, enabled collider, assigning null first clears that memory and makes the next
    // assignment build again.
    ScriptingObjectToObjectOrThrow<MeshCollider>(self).SetSharedMesh(ScriptingObjectToPPtr<Mesh>(mesh));
}

void MeshCollider_set_convex(ScriptingObjectPtr self, bool convex)
{
    // With a shape in place each assignment rebuilds it, even one that repeats the current value.
    ScriptingObjectToObjectOrThrow<MeshCollider>(self).SetConvex(convex);
}

void MeshCollider_set_smoothSphereCollisions(ScriptingObjectPtr self, bool smooth)
{
    // Rebuilds like the convex setter, since the flag enters the shape through its description.
    ScriptingObjectToObjectOrThrow<MeshCollider>(self).SetSmoothSphereCollisions(smooth);
}

// ---- RevazErevav.CharacterController

CharacterController& ControllerOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrThrow<CharacterController>(self);
}

bool CharacterController_INTERNAL_CALL_SimpleMove(ScriptingObjectPtr self, const ScriptVector3* speed)
{
    return ControllerOf(self).SimpleMove(ToVector(speed));
}

int32_t CharacterController_INTERNAL_CALL_Move(ScriptingObjectPtr self, const ScriptVector3* motion)
{
    // The flags cross as a plain integer, so the script's flag values must match the engine's bit
    // for bit. SimpleMove above answers with a bool instead.
    return static_cast<int32_t>(ControllerOf(self).Move(ToVector(motion)));
}

bool CharacterController_get_isGrounded(ScriptingObjectPtr self) { return ControllerOf(self).IsGrounded(); }

int32_t CharacterController_get_collisionFlags(ScriptingObjectPtr self)
{
    // The same conversion as Move's result, so scripts can compare both with the same flags.
    return static_cast<int32_t>(ControllerOf(self).GetCollisionFlags());
}

float CharacterController_get_radius(ScriptingObjectPtr self) { return ControllerOf(self).GetRadius(); }
void CharacterController_set_radius(ScriptingObjectPtr self, float radius) { ControllerOf(self).SetRadius(radius); }
float CharacterController_get_height(ScriptingObjectPtr self) { return ControllerOf(self).GetHeight(); }
void CharacterController_set_height(ScriptingObjectPtr self, float height) { ControllerOf(self).SetHeight(height); }

void CharacterController_INTERNAL_set_center(ScriptingObjectPtr self, const ScriptVector3* center)
{
    ControllerOf(self).SetCenter(ToVector(center));
}

void CharacterController_set_slopeLimit(ScriptingObjectPtr self, float degrees)
{
    // The limit stays in degrees on the way through; no conversion to radians happens here.
    ControllerOf(self).SetSlopeLimit(degrees);
}

void CharacterController_set_stepOffset(ScriptingObjectPtr self, float offset)
{
    ControllerOf(self).SetStepOffset(offset);
}

void CharacterController_set_detectCollisions(ScriptingObjectPtr self, bool detect)
{
    ControllerOf(self).SetDetectCollisions(detect);
}

// Each entry's two arguments, joined by an underscore, spell the name of a function above, so
// renaming one means renaming both. The script side must use the same class and method names.
const InternalCallEntry kPhysicsCalls[] = {
    INTERNAL_CALL_ENTRY(Physics, INTERNAL_get_gravity),
    INTERNAL_CALL_ENTRY(Physics, INTERNAL_set_gravity),
    INTERNAL_CALL_ENTRY(Physics, INTERNAL_CALL_Internal_Raycast),
    INTERNAL_CALL_ENTRY(Physics, INTERNAL_CALL_Internal_CapsuleCast),
    INTERNAL_CALL_ENTRY(Physics, INTERNAL_CALL_Internal_RaycastTest),
    INTERNAL_CALL_ENTRY(Physics, INTERNAL_CALL_RaycastAll),
    INTERNAL_CALL_ENTRY(Physics, INTERNAL_CALL_OverlapSphere),
    INTERNAL_CALL_ENTRY(Physics, INTERNAL_CALL_CheckSphere),
};

const InternalCallEntry kRaycastHitCalls[] = {
    INTERNAL_CALL_ENTRY(RaycastHit, INTERNAL_CALL_CalculateRaycastTexCoord),
};

// Properties appear one accessor at a time: mass has both a getter and a setter here, useGravity
// only a setter.
const InternalCallEntry kRigidbodyCalls[] = {
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_get_velocity),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_set_velocity),
    INTERNAL_CALL_ENTRY(Rigidbody, get_mass),
    INTERNAL_CALL_ENTRY(Rigidbody, set_mass),
    INTERNAL_CALL_ENTRY(Rigidbody, set_useGravity),
    INTERNAL_CALL_ENTRY(Rigidbody, get_isKinematic),
    INTERNAL_CALL_ENTRY(Rigidbody, set_isKinematic),
    INTERNAL_CALL_ENTRY(Rigidbody, set_freezeRotation),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_AddForce),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_AddRelativeForce),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_AddTorque),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_AddRelativeTorque),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_AddForceAtPosition),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_AddExplosionForce),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_set_centerOfMass),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_get_position),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_set_position),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_MovePosition),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_MoveRotation),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_Sleep),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_IsSleeping),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_WakeUp),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_SweepTest),
    INTERNAL_CALL_ENTRY(Rigidbody, INTERNAL_CALL_SweepTestAll),
};

const InternalCallEntry kJointCalls[] = {
    INTERNAL_CALL_ENTRY(Joint, set_connectedBody),
};

// get_material and set_sharedMaterial are not a pair: reading gives the collider's own copy,
// writing assigns the material as given.
const InternalCallEntry kColliderCalls[] = {
    INTERNAL_CALL_ENTRY(Collider, get_enabled),
    INTERNAL_CALL_ENTRY(Collider, set_enabled),
    INTERNAL_CALL_ENTRY(Collider, get_attachedRigidbody),
    INTERNAL_CALL_ENTRY(Collider, get_isTrigger),
    INTERNAL_CALL_ENTRY(Collider, set_isTrigger),
    INTERNAL_CALL_ENTRY(Collider, get_material),
    INTERNAL_CALL_ENTRY(Collider, INTERNAL_CALL_ClosestPointOnBounds),
    INTERNAL_CALL_ENTRY(Collider, set_sharedMaterial),
    INTERNAL_CALL_ENTRY(Collider, INTERNAL_get_bounds),
    INTERNAL_CALL_ENTRY(Collider, INTERNAL_CALL_Internal_Raycast),
};

const InternalCallEntry kBoxColliderCalls[] = {
    INTERNAL_CALL_ENTRY(BoxCollider, INTERNAL_get_center),
    INTERNAL_CALL_ENTRY(BoxCollider, INTERNAL_set_center),
    INTERNAL_CALL_ENTRY(BoxCollider, INTERNAL_get_size),
    INTERNAL_CALL_ENTRY(BoxCollider, INTERNAL_set_size),
};

const InternalCallEntry kSphereColliderCalls[] = {
    INTERNAL_CALL_ENTRY(SphereCollider, INTERNAL_get_center),
    INTERNAL_CALL_ENTRY(SphereCollider, INTERNAL_set_center),
    INTERNAL_CALL_ENTRY(SphereCollider, get_radius),
    INTERNAL_CALL_ENTRY(SphereCollider, set_radius),
};

const InternalCallEntry kCapsuleColliderCalls[] = {
    INTERNAL_CALL_ENTRY(CapsuleCollider, set_radius),
};

const InternalCallEntry kMeshColliderCalls[] = {
    INTERNAL_CALL_ENTRY(MeshCollider, get_sharedMesh),
    INTERNAL_CALL_ENTRY(MeshCollider, set_sharedMesh),
    INTERNAL_CALL_ENTRY(MeshCollider, set_convex),
    INTERNAL_CALL_ENTRY(MeshCollider, set_smoothSphereCollisions),
};

const InternalCallEntry kCharacterControllerCalls[] = {
    INTERNAL_CALL_ENTRY(CharacterController, INTERNAL_CALL_SimpleMove),
    INTERNAL_CALL_ENTRY(CharacterController, INTERNAL_CALL_Move),
    INTERNAL_CALL_ENTRY(CharacterController, get_isGrounded),
    INTERNAL_CALL_ENTRY(CharacterController, get_collisionFlags),
    INTERNAL_CALL_ENTRY(CharacterController, get_radius),
    INTERNAL_CALL_ENTRY(CharacterController, set_radius),
    INTERNAL_CALL_ENTRY(CharacterController, get_height),
    INTERNAL_CALL_ENTRY(CharacterController, set_height),
    INTERNAL_CALL_ENTRY(CharacterController, INTERNAL_set_center),
    INTERNAL_CALL_ENTRY(CharacterController, set_slopeLimit),
    INTERNAL_CALL_ENTRY(CharacterController, set_stepOffset),
    INTERNAL_CALL_ENTRY(CharacterController, set_detectCollisions),
};

// One row per script class, the name being the class the calls belong to. A new table has no
// effect until it gets a row here. The rows are in alphabetical order, though nothing in this code
// depends on it.
const InternalCallGroup kPhysicsBindingGroups[] = {
    {"BoxCollider", kBoxColliderCalls},
    {"CapsuleCollider", kCapsuleColliderCalls},
    {"CharacterController", kCharacterControllerCalls},
    {"Collider", kColliderCalls},
    {"Joint", kJointCalls},
    {"MeshCollider", kMeshColliderCalls},
    {"Physics", kPhysicsCalls},
    {"RaycastHit", kRaycastHitCalls},
    {"Rigidbody", kRigidbodyCalls},
    {"SphereCollider", kSphereColliderCalls},
};
}

std::span<const InternalCallGroup> GetPhysicsBindingGroups()
{
    // The span refers to the static table, so it stays valid for the whole run and the caller
    // frees nothing.
    return kPhysicsBindingGroups;
}
