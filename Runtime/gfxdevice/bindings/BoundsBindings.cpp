/*
 * Connects the script-side Bounds calls to the runtime's box tests. Each handler converts the
 * script records to the runtime's vector and box types, then calls one geometry function. A table
 * binds the handlers to their call declarations, and GetBoundsBindingGroups hands that table out
 * under the script class's name.
 */
#include "Runtime/gfxdevice/bindings/BoundsBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/BoundsCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

namespace
{
Vector3f BoundsBindingVector(const ScriptRecords::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

AABB BoundsBindingBox(const ScriptRecords::Bounds& bounds)
{
    // The values are passed by position, so AABB must keep taking the centre before the extents.
    return AABB{BoundsBindingVector(bounds.m_Center), BoundsBindingVector(bounds.m_Extents)};
}

bool Bounds_INTERNAL_CALL_Internal_Contains(const ScriptRecords::Bounds& bounds, const ScriptRecords::Vector3& point)
{
    return IsInsideAABB(BoundsBindingBox(bounds), BoundsBindingVector(point));
}

float Bounds_INTERNAL_CALL_Internal_SqrDistance(const ScriptRecords::Bounds& bounds,
                                                const ScriptRecords::Vector3& point)
{
    // The geometry function takes the point first, the reverse of this call's order.
    return SqrDistancePointAABB(BoundsBindingVector(point), BoundsBindingBox(bounds));
}

// The distance is written only on a hit: the entry distance, negative from inside the box.
bool Bounds_INTERNAL_CALL_Internal_IntersectRay(const ScriptRecords::Ray& ray, const ScriptRecords::Bounds& bounds,
                                                float& distance)
{
    // Entry and exit go to locals, so a miss leaves the caller's distance alone; exit is then
    // dropped.
    float entry = 0.0f;
    float exit = 0.0f;
    if (!IntersectRayAABB(BoundsBindingVector(ray.m_Origin), BoundsBindingVector(ray.m_Direction),
                          BoundsBindingBox(bounds), entry, exit))
        return false;
    distance = entry;
    return true;
}

const InternalCallEntry kBoundsCalls[] = {
    BindInternalCall<InternalCalls::Bounds::INTERNAL_CALL_Internal_Contains>(&Bounds_INTERNAL_CALL_Internal_Contains),
    BindInternalCall<InternalCalls::Bounds::INTERNAL_CALL_Internal_SqrDistance>(&Bounds_INTERNAL_CALL_Internal_SqrDistance),
    BindInternalCall<InternalCalls::Bounds::INTERNAL_CALL_Internal_IntersectRay>(&Bounds_INTERNAL_CALL_Internal_IntersectRay),
};

const InternalCallGroup kBoundsBindingGroups[] = {
    {"RevazErevav.Bounds", kBoundsCalls},
};
}

std::span<const InternalCallGroup> GetBoundsBindingGroups()
{
    // The span views a static array, so callers may keep it.
    return kBoundsBindingGroups;
}
