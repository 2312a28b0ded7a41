// Internal calls of RevazErevav.SpriteRenderer: the sprite it draws and its tint. Uses the
// sprite renderer and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetSpriteRendererBindingGroups();
