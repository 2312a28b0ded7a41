/*
 * Replaces the global lighting settings for the length of a scope and builds a cube mesh for the
 * shadow tests. The scope copies the current table of setting functions, installs five that read
 * one shared set of values, and writes the copy back at its end. Because the values are shared,
 * two scopes alive at once would both read the newer ones, so a test should hold one at a time.
 */
#include "Tests/Runtime/camera/shadows/ShadowTestSupport.h"

#include <vector>

#include "Runtime/core/objects/ObjectMap.h"

namespace shadow_test_support
{
namespace
{
QualityValues gValues;
}

ScopedShadowQuality::ScopedShadowQuality(const QualityValues& values) : m_Saved(GetCameraLightingSettingsFunctions())
{
    gValues = values;
    CameraLightingSettingsFunctions functions = m_Saved;
    // These lambdas capture nothing and read the shared values at each call, so they hold no
    // reference to the scope object.
    functions.shadows = [] { return gValues.shadows; };
    functions.shadowDistance = [] { return gValues.shadowDistance; };
    functions.shadowProjection = [] { return gValues.shadowProjection; };
    functions.shadowResolution = [] { return gValues.shadowResolution; };
    functions.shadowCascades = [] { return gValues.shadowCascades; };
    SetCameraLightingSettingsFunctions(functions);
}

ScopedShadowQuality::~ScopedShadowQuality()
{
    SetCameraLightingSettingsFunctions(m_Saved);
}

// The caller receives the mesh and has to destroy it.
Mesh* NewCube()
{
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->AwakeFromLoad(kAwakeDefault);
    // Per face: its normal and two axes whose cross product is the normal.
    const Vector3f faces[6][3] = {
        {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)},  {Vector3f(-1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, 1, 0)},
        {Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0)},  {Vector3f(0, -1, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)},
        {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(0, 1, 0)},  {Vector3f(0, 0, -1), Vector3f(0, 1, 0), Vector3f(1, 0, 0)},
    };
    std::vector<Vector3f> positions;
    std::vector<uint32_t> triangles;
    for (const auto& face : faces)
    {
        const Vector3f centre = face[0] * 0.5f;
        const Vector3f u = face[1] * 0.5f;
        const Vector3f v = face[2] * 0.5f;
        // Faces share no vertices, so each starts at the current count: the third face has base 8
        // and the indices 8, 9, 10, 8, 10, 11.
        const uint32_t base = static_cast<uint32_t>(positions.size());
        positions.push_back(centre - u - v);
        positions.push_back(centre + u - v);
        positions.push_back(centre + u + v);
        positions.push_back(centre - u + v);
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
            triangles.push_back(base + index);
    }
    mesh->SetVertices(positions.data(), static_cast<int>(positions.size()));
    mesh->SetTriangles(triangles.data(), static_cast<int>(triangles.size()), 0);
    return mesh;
}
}
