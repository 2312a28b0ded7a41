// Axis-aligned bounding boxes held as centre and extents (half the size on each axis);
// negative extents are kept as they are.
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Ray.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct Bounds
{
    SCRIPT_STRUCT(Bounds, kEngineAssemblyName, "RevazErevav", "Bounds")
public:
    Bounds() = default;
    Bounds(Vector3 center, Vector3 size);

    Vector3 get_center() const { return m_Center; }
    void set_center(Vector3 value) { m_Center = value; }
    Vector3 get_extents() const { return m_Extents; }
    void set_extents(Vector3 value) { m_Extents = value; }
    Vector3 get_size() const;
    void set_size(Vector3 value);
    Vector3 get_min() const;
    void set_min(Vector3 value);
    Vector3 get_max() const;
    void set_max(Vector3 value);

    void SetMinMax(Vector3 min, Vector3 max);
    void Encapsulate(Vector3 point);
    void Encapsulate(Bounds bounds);
    void Expand(float amount);
    void Expand(Vector3 amount);
    // Inclusive: boxes that share a face intersect.
    bool Intersects(Bounds bounds) const;

    // Engine queries, the records passed by address: inside or on a face; the squared distance
    // (0 inside); whether the ray hits and its entry distance (negative from inside), written
    // only on a hit.
    bool Contains(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    bool IntersectRay(Ray ray) const;
    bool IntersectRay(Ray ray, float& distance) const;

    // Exact; false unless other is a boxed Bounds.
    bool Equals(ScriptObject* other) const;
    int32_t GetHashCode() const;
    ScriptString* ToString() const;
    ScriptString* ToString(ScriptString* format) const;

    Vector3 m_Center;
    Vector3 m_Extents;
};

// Centres and extents each equal within the Vector3 tolerance.
bool operator==(Bounds lhs, Bounds rhs);
bool operator!=(Bounds lhs, Bounds rhs);

inline bool IsFinite(const Bounds& b)
{
    return IsFinite(b.m_Center) && IsFinite(b.m_Extents);
}

SCRIPT_VALUE_RECORD(Bounds, ScriptRecords::Bounds);
}
