// The internal calls of RevazErevav.Gizmos: the engine draws no gizmos, so every body returns
// at once without reading its arguments and keeps no colour or matrix.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetGizmosBindingGroups();
