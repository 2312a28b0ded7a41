// Internal calls of RevazErevav.MeshFilter: the shared mesh and the filter's own copy. Uses
// the mesh filter and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetMeshFilterBindingGroups();
void RegisterMeshFilterBindings();
