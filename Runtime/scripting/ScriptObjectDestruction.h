// Destroying and unloading engine objects for scripts: destruction after a delay (switched
// off at once when the delay is over already), immediate destruction, and unloading an asset
// from memory. Uses the delayed destruction, the checked destruction and the object map.
#pragma once

#include "Runtime/core/objects/Object.h"

// Nothing for an id no object has. With a delay of 0 or less the object is switched off now:
// a behaviour is disabled; a game object has the behaviours among its components and its
// direct children's components disabled. The destruction itself always waits for the
// delayed-call pass.
void DestroyFromScript(InstanceID instanceID, float delaySeconds);
// The checked immediate destruction, never forced; null does nothing.
void DestroyImmediateFromScript(Object* object);
// Deletes an asset from memory at once, with no destruction message; a persistent one stays
// known to its file and is read again when next referenced. Game objects, components and
// asset bundles are refused with a logged error naming the object: deleting them so would
// leave their links to each other dangling. Null does nothing.
void UnloadObjectImmediately(Object* object);
