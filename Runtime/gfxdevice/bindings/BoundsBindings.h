// The internal calls of RevazErevav.Bounds over the device's box and ray tests: point inside
// (faces included), squared distance to the box, and the ray's entry distance. Pure
// computation on the caller's records, usable from any thread.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetBoundsBindingGroups();
