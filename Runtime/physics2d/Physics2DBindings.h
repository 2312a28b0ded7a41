// Internal calls of the 2D physics for scripts: the queries of RevazErevav.Physics2D and the
// collider members scripts set. A null or destroyed collider receiver raises the null-reference
// error and changes nothing; hits go out as script records with their colliders' script objects.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetPhysics2DBindingGroups();
