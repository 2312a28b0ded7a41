// The internal calls of the script-side RevazErevav.Font: its material, names, size and kind,
// whether it has a character, the request of characters into its texture and a glyph's placement.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetFontBindingGroups();
