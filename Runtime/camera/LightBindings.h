// Internal calls of RevazErevav.Light: the script setters of a light (type, colour, intensity,
// shadow strength, range, spot angle, cookie, flare) and its colour getter. Uses the light
// and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetLightBindingGroups();
