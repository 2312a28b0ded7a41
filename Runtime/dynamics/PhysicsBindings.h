// Internal calls of the 3D physics for scripts: the queries of RevazErevav.Physics, the
// rigid body's, joint's, colliders' and character controller's members, and the texture
// coordinate of a hit. Each converts its target (null, destroyed or of another class raises
// the null-reference error and changes nothing), normalises query directions, and turns the
// engine's hits into script records and arrays. Uses the physics components, the manager's
// queries and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"

std::span<const InternalCallGroup> GetPhysicsBindingGroups();
