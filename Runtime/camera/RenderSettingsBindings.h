// Internal calls of RevazErevav.RenderSettings: the script setters of the scene's render
// settings, which store without clamping and re-apply fog or refresh the lights. Uses the
// render settings and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetRenderSettingsBindingGroups();
