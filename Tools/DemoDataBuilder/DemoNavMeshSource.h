// Navigation meshes written from a readable description: an object {"localID": n, "navMesh": {...}}
// of a demo data file becomes a NavMesh asset whose m_MeshData is the set blob the navigation mesh
// builder makes of the description (its fields by name, see Tools/NavMeshBuilder), stored through
// the class's own type tree.
//
//   "navMesh": {"name": "Floor",
//               "origin": [-10, 0, -5], "tileWidth": 10, "tileHeight": 10,
//               "tiles": [{"x": 0, "y": 0, "walkableRadius": 0.5,
//                          "grids": [{"origin": [-10, 0, -5], "columns": 10, "rows": 10}]}, ...]}
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
// Replaces every navigation mesh source among the objects by the NavMesh asset's fields.
bool ExpandNavMeshSources(SerializedTools::Json& objects, std::string& error);
}
