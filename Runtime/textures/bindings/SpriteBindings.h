// Internal calls of RevazErevav.Sprite and RevazErevav.Sprites.DataUtility: a sprite's
// rectangles, border, scale and texture, and the texture coordinates, padding and smallest size
// that sliced drawing reads.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetSpriteBindingGroups();
