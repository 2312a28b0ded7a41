// Internal calls of RevazErevav.PlayerPrefs over the host's preference store.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetPlayerPrefsBindingGroups();
