/*
 * Carries script calls into the 2D physics and the answers back. Each function unpacks the script
 * records, calls the physics manager or a collider, and turns colliders in the result into their
 * script objects. Queries treat a missing manager as finding nothing, while collider members first
 * resolve their receiver through ScriptingObjectToObjectOrThrow. The tables at the end pair the
 * functions with their script classes, and GetPhysics2DBindingGroups hands them out.
 */
#include "Runtime/physics2d/Physics2DBindings.h"

#include <cstddef>
#include <cstring>

#include "Platform/ScriptRuntime/InternalCalls/Physics2DCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/IRaycast.h"
#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/physics2d/EdgeCollider2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/PhysicsMaterial2D.h"
#include "Runtime/physics2d/PolygonCollider2D.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace physics2d_bindings
{
using ScriptHit2D = ScriptRecords::RaycastHit2D;
using ScriptVector2 = ScriptRecords::Vector2;

// The engine's hit and the script record share one layout up to the collider, which the
// binding rewrites: arrays of hits are copied in one block.
static_assert(sizeof(Vector2f) == sizeof(ScriptVector2));
// WriteHits depends on this: a field moved in just one of the two records stops the build here
// instead of scrambling the copied hits.
static_assert(offsetof(RaycastHit2D, m_Point) == offsetof(ScriptHit2D, m_Point) &&
                  offsetof(RaycastHit2D, m_Normal) == offsetof(ScriptHit2D, m_Normal) &&
                  offsetof(RaycastHit2D, m_Distance) == offsetof(ScriptHit2D, m_Distance) &&
                  offsetof(RaycastHit2D, m_Fraction) == offsetof(ScriptHit2D, m_Fraction) &&
                  offsetof(RaycastHit2D, m_Collider) == offsetof(ScriptHit2D, m_Collider) &&
                  sizeof(RaycastHit2D) == sizeof(ScriptHit2D),
              "the engine's 2D hit and the script record keep one layout");

// The pointer is read without a test, so it must not be null.
Vector2f ToVector(const ScriptVector2* value)
{
    return Vector2f{value->x, value->y};
}

// The caller provides room for count records. Zero returns early, so an empty list's data pointer
// is not used.
void WriteHits(const RaycastHit2D* hits, int32_t count, ScriptHit2D* out)
{
    if (count <= 0)
        return;
    std::memcpy(out, hits, static_cast<size_t>(count) * sizeof(ScriptHit2D));
    // After the block copy the collider slots still hold the engine's value, which means nothing
    // to a script; each is replaced here, reading from the source hits.
    for (int32_t i = 0; i < count; ++i)
        out[i].m_Collider = GetScriptingWrapper(hits[i].m_Collider);
}

// Looked up on the first call and kept for the rest of the run.
ScriptingClassPtr RaycastHit2DClass()
{
    static ScriptingClassPtr klass = ScriptingFindEngineClass("RaycastHit2D");
    return klass;
}

// The class registered for the class ID comes first; the lookup by name is used when there is
// none. Unlike the hit class, the answer is not kept between calls.
ScriptingClassPtr Collider2DClass()
{
    ScriptingClassPtr klass = GetScriptingManager().ClassIDToScriptingClass(Collider2D::kClassID);
    return klass != nullptr ? klass : ScriptingFindEngineClass("Collider2D");
}

// Goes by the instance ID, so the object itself is not fetched here.
template <class T>
PPtr<T> ScriptingObjectToPPtr(ScriptingObjectPtr object)
{
    return PPtr<T>(ScriptingObjectToInstanceID(object));
}

// ---- RevazErevav.Physics2D

void Physics2D_INTERNAL_CALL_Internal_Raycast(const ScriptVector2* origin, const ScriptVector2* direction, float distance,
                                              int32_t layerMask, float minDepth, float maxDepth, ScriptHit2D* hit)
{
    // Asks for one hit at most. On a miss, or without a manager, the caller's record is left as it
    // was, so it has to be initialised before the call.
    Physics2DManager* manager = GetPhysics2DManager();
    RaycastHit2D found;
    if (manager != nullptr &&
        manager->Raycast(ToVector(origin), ToVector(direction), layerMask, &found, 1, distance, minDepth, maxDepth) == 1)
        WriteHits(&found, 1, hit);
}

ScriptArray* Physics2D_INTERNAL_CALL_RaycastAll(const ScriptVector2* origin, const ScriptVector2* direction,
                                                float distance, int32_t layerMask, float minDepth, float maxDepth)
{
    RaycastHit2DList hits;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RaycastAll(ToVector(origin), ToVector(direction), layerMask, hits, distance, minDepth, maxDepth);
    const auto count = static_cast<int32_t>(hits.size());
    // Made even when nothing was hit: the script receives an array of length 0, not null.
    ScriptArray* array = ScriptingArrayNew(RaycastHit2DClass(), sizeof(ScriptHit2D), count);
    WriteHits(hits.data(), count, static_cast<ScriptHit2D*>(array->GetData()));
    return array;
}

int32_t Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc(const ScriptRecords::Ray* ray, ScriptArray* results,
                                                           float distance, int32_t layerMask)
{
    Physics2DManager* manager = GetPhysics2DManager();
    if (manager == nullptr || results == nullptr || results->GetLength() == 0)
        return 0;
    // Copied field by field, as no layout check ties the script's ray to the engine's.
    const Ray engineRay{Vector3f(ray->m_Origin.x, ray->m_Origin.y, ray->m_Origin.z),
                        Vector3f(ray->m_Direction.x, ray->m_Direction.y, ray->m_Direction.z)};
    RaycastHit2DList hits;
    manager->GetRayIntersectionAll(engineRay, layerMask, hits, distance);
    // The query gathers every hit, and the surplus is dropped here. With 5 hits and an array of 3,
    // the first 3 are written and 3 is returned. With 2 hits the third element keeps its old
    // content, so scripts must go by the returned count.
    const int32_t count = std::min(static_cast<int32_t>(hits.size()), results->GetLength());
    WriteHits(hits.data(), count, static_cast<ScriptHit2D*>(results->GetData()));
    return count;
}

ScriptingObjectPtr Physics2D_INTERNAL_CALL_OverlapPoint(const ScriptVector2* point, int32_t layerMask, float minDepth,
                                                        float maxDepth)
{
    Physics2DManager* manager = GetPhysics2DManager();
    return manager != nullptr ? GetScriptingWrapper(manager->OverlapPoint(ToVector(point), layerMask, minDepth, maxDepth))
                              : nullptr;
}

ScriptArray* Physics2D_INTERNAL_CALL_OverlapPointAll(const ScriptVector2* point, int32_t layerMask, float minDepth,
                                                     float maxDepth)
{
    Collider2DList colliders;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->OverlapPointAll(ToVector(point), layerMask, colliders, minDepth, maxDepth);
    // The elements are object references, hence the pointer size. As with RaycastAll, no result
    // means an empty array.
    ScriptArray* array =
        ScriptingArrayNew(Collider2DClass(), sizeof(ScriptingObjectPtr), static_cast<int32_t>(colliders.size()));
    auto* elements = static_cast<ScriptingObjectPtr*>(array->GetData());
    for (size_t i = 0; i < colliders.size(); ++i)
        elements[i] = GetScriptingWrapper(colliders[i]);
    return array;
}

// ---- The colliders

void Collider2D_set_isTrigger(ScriptingObjectPtr self, bool trigger)
{
    ScriptingObjectToObjectOrThrow<Collider2D>(self).SetIsTrigger(trigger);
}

ScriptingObjectPtr Collider2D_get_attachedRigidbody(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptingObjectToObjectOrThrow<Collider2D>(self).GetAttachedRigidbody());
}

void Collider2D_set_sharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    // The material is passed on as a PPtr made from its instance ID; unlike the receiver, it is
    // not resolved or checked here.
    ScriptingObjectToObjectOrThrow<Collider2D>(self).SetMaterial(ScriptingObjectToPPtr<PhysicsMaterial2D>(material));
}

void BoxCollider2D_INTERNAL_set_center(ScriptingObjectPtr self, const ScriptVector2* center)
{
    BoxCollider2D& collider = ScriptingObjectToObjectOrThrow<BoxCollider2D>(self);
    // A refused value shows up as a log entry tied to the collider's instance ID; the script gets
    // no exception. The size setter below does the same.
    if (!collider.SetCenter(ToVector(center)))
        LogError("Invalid center assigned to 2D box collider.", collider.GetInstanceID());
}

void BoxCollider2D_INTERNAL_set_size(ScriptingObjectPtr self, const ScriptVector2* size)
{
    BoxCollider2D& collider = ScriptingObjectToObjectOrThrow<BoxCollider2D>(self);
    if (!collider.SetSize(ToVector(size)))
        LogError("Invalid size assigned to 2D box collider.", collider.GetInstanceID());
}

// A view of the array's own memory, not a copy, resting on the check above that both vector types
// have one size. A null array gives null here and 0 in CountOf, so the two always agree.
const Vector2f* PointsOf(ScriptArray* points)
{
    return points != nullptr ? static_cast<const Vector2f*>(points->GetData()) : nullptr;
}

size_t CountOf(ScriptArray* points)
{
    return points != nullptr ? static_cast<size_t>(points->GetLength()) : 0;
}

void EdgeCollider2D_set_points(ScriptingObjectPtr self, ScriptArray* points)
{
    EdgeCollider2D& collider = ScriptingObjectToObjectOrThrow<EdgeCollider2D>(self);
    // A null array arrives as a null pointer with count 0, and SetPoints decides whether that is
    // valid.
    if (!collider.SetPoints(PointsOf(points), CountOf(points)))
        LogError("Invalid points assigned to 2D edge collider.", collider.GetInstanceID());
}

void PolygonCollider2D_set_points(ScriptingObjectPtr self, ScriptArray* points)
{
    PolygonCollider2D& collider = ScriptingObjectToObjectOrThrow<PolygonCollider2D>(self);
    // The points are stored first and the collider is recreated from the changed polygon
    // afterwards. No result is tested here, so nothing is logged, unlike for the edge collider.
    collider.GetPolygon().SetPoints(PointsOf(points), CountOf(points));
    collider.RecreateCollider();
}

// The macro takes the class and the member apart, matching the Class_Member names of the functions
// above. A new function needs an entry in its class's table, and a new table needs a line in the
// groups below.
const InternalCallEntry kPhysics2DCalls[] = {
    INTERNAL_CALL_ENTRY(Physics2D, INTERNAL_CALL_Internal_Raycast),
    INTERNAL_CALL_ENTRY(Physics2D, INTERNAL_CALL_RaycastAll),
    INTERNAL_CALL_ENTRY(Physics2D, INTERNAL_CALL_GetRayIntersectionNonAlloc),
    INTERNAL_CALL_ENTRY(Physics2D, INTERNAL_CALL_OverlapPoint),
    INTERNAL_CALL_ENTRY(Physics2D, INTERNAL_CALL_OverlapPointAll),
};

const InternalCallEntry kCollider2DCalls[] = {
    INTERNAL_CALL_ENTRY(Collider2D, set_isTrigger),
    INTERNAL_CALL_ENTRY(Collider2D, get_attachedRigidbody),
    INTERNAL_CALL_ENTRY(Collider2D, set_sharedMaterial),
};

const InternalCallEntry kBoxCollider2DCalls[] = {
    INTERNAL_CALL_ENTRY(BoxCollider2D, INTERNAL_set_center),
    INTERNAL_CALL_ENTRY(BoxCollider2D, INTERNAL_set_size),
};

const InternalCallEntry kEdgeCollider2DCalls[] = {
    INTERNAL_CALL_ENTRY(EdgeCollider2D, set_points),
};

const InternalCallEntry kPolygonCollider2DCalls[] = {
    INTERNAL_CALL_ENTRY(PolygonCollider2D, set_points),
};

// Kept in alphabetical order of the class names.
const InternalCallGroup kPhysics2DBindingGroups[] = {
    {"BoxCollider2D", kBoxCollider2DCalls},
    {"Collider2D", kCollider2DCalls},
    {"EdgeCollider2D", kEdgeCollider2DCalls},
    {"Physics2D", kPhysics2DCalls},
    {"PolygonCollider2D", kPolygonCollider2DCalls},
};
}

// The span views a constant array that lives as long as the program, so callers may keep it and
// free nothing.
std::span<const InternalCallGroup> GetPhysics2DBindingGroups()
{
    return physics2d_bindings::kPhysics2DBindingGroups;
}
