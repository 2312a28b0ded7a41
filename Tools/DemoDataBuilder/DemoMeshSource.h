// Meshes written from a readable source: an object {"localID": n, "mesh": {...}} of a demo data
// file becomes a Mesh built with the mesh operations and stored by the mesh's own transfer.
//
//   "mesh": {"name": "Quad",
//            "vertices": [[x, y, z], ...],
//            "colors32": [[r, g, b, a], ...],     optional, one per vertex
//            "uv": [[u, v], ...],                 optional, one per vertex
//            "triangles": [i0, i1, i2, ...]}
//   or a shape made here: "mesh": {"name": "Cube", "generated": "cube"} (a unit cube), "icosahedron"
//   and "icosphere" (holding the unit sphere) or "pyramid" (apex at the origin, base (+-1, +-1, 1)).
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Replaces every mesh source among the objects by the mesh's stored bytes (class 43).
bool ExpandMeshSources(SerializedTools::Json& objects, std::string& error);
}
