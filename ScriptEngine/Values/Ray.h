// Rays: an origin and a unit direction (camera picking, physics queries).
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct Ray
{
    SCRIPT_STRUCT(Ray, kEngineAssemblyName, "RevazErevav", "Ray")
public:
    Ray() = default;
    // The direction is normalised; one of magnitude 0.00001 or less becomes zero.
    Ray(Vector3 origin, Vector3 direction);

    Vector3 get_origin() const { return m_Origin; }
    void set_origin(Vector3 value) { m_Origin = value; }
    Vector3 get_direction() const { return m_Direction; }
    Vector3 GetPoint(float distance) const;
    // "Origin: .., Dir: .." with the vectors' own strings.
    ScriptString* ToString() const;

    Vector3 m_Origin;
    Vector3 m_Direction;
};

SCRIPT_VALUE_RECORD(Ray, ScriptRecords::Ray);
}
