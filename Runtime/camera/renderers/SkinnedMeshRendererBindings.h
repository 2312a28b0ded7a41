// Internal calls of RevazErevav.SkinnedMeshRenderer: the mesh it deforms. Uses the skinned
// mesh renderer and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetSkinnedMeshRendererBindingGroups();
void RegisterSkinnedMeshRendererBindings();
