// The internal calls of RevazErevav.LayerMask: layer names and numbers from the tag manager's
// registries.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetLayerMaskBindingGroups();
