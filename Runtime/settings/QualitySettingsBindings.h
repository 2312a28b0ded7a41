// Internal calls of RevazErevav.QualitySettings: the colour space rendering works in.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetQualitySettingsBindingGroups();
