// The internal calls of RevazErevav.Resources that load and unload: by path through the
// resource manager, every loaded object of a type, the built-in resources, and unloading one
// asset (the unused-asset pass is the level loading's). Uses ResourceScripting and the
// scripting bridge's searches and unloading.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetResourcesBindingGroups();
