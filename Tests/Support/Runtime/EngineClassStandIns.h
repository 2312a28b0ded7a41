// Stand-ins, under their real class ids and names, for engine classes that the runtime tests
// need and that this player does not build yet; each is registered only where the real class
// is absent. Built into RuntimeTests alone (they lean on the runtime tests' own classes).
#pragma once

#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"

namespace EngineClassStandIns
{
class Font : public NamedObject
{
    DECLARE_OBJECT_CLASS(Font, NamedObject, 128, false)
public:
    using NamedObject::NamedObject;
};
}
