// Internal calls of RevazErevav.LineRenderer (point count and points), RevazErevav.TrailRenderer
// (the points' lifetime) and RevazErevav.TextMesh (text and colour). Uses the effect renderers and
// the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetEffectBindingGroups();
