// Internal calls of RevazErevav.Mesh: creation, the vertex channels, triangles, sub-mesh count,
// bounds, normals, bind poses and the dynamic hint. Calls that read or write geometry refuse,
// with a message naming the mesh, while the mesh is not readable. Uses the mesh and the
// scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetMeshBindingGroups();
