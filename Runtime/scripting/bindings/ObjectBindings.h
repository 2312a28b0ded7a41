// Internal calls of RevazErevav.Object, RevazErevav.GameObject and RevazErevav.Component:
// equality, cloning and instantiation, game-object creation, activation, layer and tag.
// Uses the script link, cloning, game objects and tags.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

// One group per script-side class, in the internal-call list's order.
std::span<const InternalCallGroup> GetObjectBindingGroups();
void RegisterObjectBindings();
