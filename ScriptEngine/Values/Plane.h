// Planes: a unit normal and a signed distance; p lies on the plane when
// Dot(normal, p) + distance = 0.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Values/Ray.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct Plane
{
    SCRIPT_STRUCT(Plane, kEngineAssemblyName, "RevazErevav", "Plane")
public:
    Plane() = default;
    // Through inPoint when inNormal is a unit vector: the distance uses the normal as passed.
    Plane(Vector3 inNormal, Vector3 inPoint);
    Plane(Vector3 inNormal, float d);
    // Through three points, wound a, b, c; collinear points give the zero normal.
    Plane(Vector3 a, Vector3 b, Vector3 c);

    Vector3 get_normal() const { return m_Normal; }
    float get_distance() const { return m_Distance; }
    // Whether the ray meets the plane in front of its origin; enter is the distance along the
    // ray (negative behind, 0 when the ray runs parallel).
    bool Raycast(Ray ray, float& enter) const;

    Vector3 m_Normal;
    float m_Distance;
};
}
