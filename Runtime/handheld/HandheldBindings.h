// Internal calls of RevazErevav.Handheld answered through the host (the full-screen movie,
// vibration), of RevazErevav.iPhone (the device generation) and of RevazErevav.TouchScreenKeyboard
// (the engine's keyboard record behind each script keyboard).
#pragma once

#include <cstdint>
#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

// A script colour (r, g, b, a in 0..1) as bytes, each clamped and rounded; NaN gives 0.
void ScriptColorToBytes(const float color[4], uint8_t bytes[4]);

std::span<const InternalCallGroup> GetHandheldBindingGroups();
