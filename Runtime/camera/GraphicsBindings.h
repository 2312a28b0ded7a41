// Internal calls of RevazErevav.Graphics: DrawTexture, a texture drawn at once into a screen
// rectangle through DrawGUITexture. Uses the GUI texture drawing and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetGraphicsBindingGroups();
