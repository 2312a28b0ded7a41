// The internal calls of RevazErevav.TextAsset: its contents as text (up to the first zero
// byte) and as bytes (all of them). Uses TextAsset and the script strings and arrays.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetTextAssetBindingGroups();
