// An entry of the icon list: an item id and its icon prefab.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class Icon : public ScriptObject
{
    SCRIPT_CLASS(Icon, ScriptObject, kGameAssemblyName, "Corvane.Speck", "Icon")
public:
    ScriptString* id = nullptr;
    RevazErevav::Transform* icon = nullptr;
};
}
