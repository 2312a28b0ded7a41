// A sphere body: its transform, bounds, radius and centre.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
// Implemented by RigidSphere, which passes itself to the SphereHelper ray queries.
struct ISphere
{
    SCRIPT_VIRTUAL_INTERFACE(ISphere, kGameAssemblyName, "Corvane.Speck", "ISphere")
public:
    virtual ~ISphere() = default;
    virtual RevazErevav::Transform* get_transform() = 0;
    virtual RevazErevav::Bounds get_bounds() = 0;
    virtual float get_radius() = 0;
    // In world space on the x-y plane. RigidSphere answers its body's position plus the collider's
    // offset, the same value as its get_position.
    virtual RevazErevav::Vector2 get_center() = 0;
};
}
