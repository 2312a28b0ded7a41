// A transform tagged with an id, as the room water lists its event heights.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class KeyedTransform : public ScriptObject
{
    SCRIPT_CLASS(KeyedTransform, ScriptObject, kGameAssemblyName, "Corvane.Speck", "KeyedTransform")
public:
    ScriptString* idKey = nullptr;
    RevazErevav::Transform* transformValue = nullptr;
};
}
