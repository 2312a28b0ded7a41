// Destroying objects with every check: a component leaves its game object in order, a game
// object takes its whole hierarchy with it, and the collected objects are deleted in one batch
// under the object-map lock. Uses GameObject, Transform, the requirement table and the object map.
#pragma once

#include <cstddef>
#include <string>

#include "Runtime/core/objects/Object.h"

class Component;
class GameObject;

// None does nothing. Force skips the removal check for components (dependents and the Transform
// refusal); a RectTransform is refused even then.
void DestroyObjectImmediate(Object* object, bool force);
// On refusal the error text holds the reason (untouched when the component is not on a game
// object); on success it is emptied.
bool CanRemoveComponent(Component& component, std::string* error);
// Tears down the game object and all its descendants; the checks are the caller's.
void DestroyGameObjectHierarchy(GameObject& gameObject);
// Under the object-map lock: prepares and deletes each non-empty entry in order.
void DeleteObjectBatch(Object* const* objects, size_t count);
// Deletes whichever of the ids are loaded; persistent objects stay known to the persistent
// manager, so a later reference loads them again.
void DeleteObjectsByInstanceID(const InstanceID* instanceIDs, int count);
// The class name, or for a script component its script's class name and " (Script)".
std::string GetComponentDisplayName(Component& component);
