// Object cloning for Instantiate: a deep copy of a game object with all its components and
// descendants (or of one other object) made through serialization. Each source is written
// into a memory stream and read back into a fresh object of its class; references into the
// copied set are then redirected to the copies, and the copies are awoken together.
// Uses the transfers, the block writer, the awake queue, game objects and transforms.
#pragma once

#include <utility>
#include <vector>

#include "Runtime/core/memory/FixedLabelAllocator.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/Object.h"

class GameObject;
class Transform;

// (source id, clone id) pairs, sorted by source id with unique source ids, for one clone.
using TempRemapTable =
    std::vector<std::pair<InstanceID, InstanceID>, FixedLabelAllocator<std::pair<InstanceID, InstanceID>, kMemTempAlloc>>;

// The clone id paired with a source id, or the id itself when the table has no pair.
InstanceID FindClonedInstanceID(const TempRemapTable& table, InstanceID sourceID);

// The scripting bridge sets a cloned script component up from its source so that it carries
// the same script; installed by the bridge.
using CloneScriptSetupFunction = void (*)(Object& clone, Object& source);
void SetCloneScriptSetupFunction(CloneScriptSetupFunction function);
CloneScriptSetupFunction GetCloneScriptSetupFunction();

Object* CloneObject(Object& source);
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);
Object* InstantiateObjectImpl(Object& source, const Vector3f& position, const Quaternionf& rotation,
                              TempRemapTable& table);
Object* CloneObjectImpl(Object& source, TempRemapTable& table);
void AwakeAndActivateClonedObjects(const TempRemapTable& table);

// The first phase: empty copies of every object to clone, linked as the source hierarchy is.
void CollectAndProduceClonedObjects(Object& source, TempRemapTable& table);
Transform* CollectAndProduceGameObjectHierarchy(GameObject& gameObject, Transform* transform, TempRemapTable& table);
Object* ProduceClone(Object& object);
