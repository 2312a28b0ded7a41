// Internal calls of RevazErevav.Renderer: enabled, shared materials, bounds, lightmap tiling,
// visibility and sorting. The instancing getters ("material", "materials") come with
// materials. Uses the renderer and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetRendererBindingGroups();
void RegisterRendererBindings();
