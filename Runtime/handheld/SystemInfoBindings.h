// Internal calls of RevazErevav.SystemInfo: the host's system and device facts and the
// graphics capabilities' renderer texts and shader level.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetSystemInfoBindingGroups();
