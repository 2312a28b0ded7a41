// The shapes a mesh source may ask for by name ("generated"), made here rather than listed
// vertex by vertex: the primitives' built-in meshes with normals and uvs, and the light volumes.
//   "cube"         unit cube about the origin, four vertices per face
//   "sphere"       radius 0.5 about the origin
//   "capsule"      radius 0.5, 2 high along y (half spheres on a cylinder of height 1)
//   "cylinder"     radius 0.5, 2 high along y, capped
//   "plane"        10 x 10 in x and z, facing +y, 11 x 11 vertices
//   "quad"         1 x 1 in x and y, facing -z (a camera looking along +z sees it)
//   "icosahedron", "icosphere" (each holding the unit sphere), "pyramid" (apex at the origin,
//                  base (+-1, +-1, 1)): positions only
// Every triangle (a, b, c) has Cross(b - a, c - a) pointing out of the solid, the engine's front
// side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/math/Vector3.h"

namespace DemoData
{
struct GeneratedShape
{
    std::vector<Vector3f> vertices;
    // Empty for the shapes made of positions only, else one per vertex.
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
};

bool GenerateShape(const std::string& name, GeneratedShape& shape, std::string& error);
}
