// Internal calls of RevazErevav.Shader (Find: shaders by name through the script mapper) and
// RevazErevav.Material (creation and copies, shader, property values by id, texture offsets
// and scales by name, render queue, keywords).
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetMaterialBindingGroups();
