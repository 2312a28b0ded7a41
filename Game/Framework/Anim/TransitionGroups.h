// The transitions of an object by name, names in the order first met.
#pragma once

#include "Game/Framework/InsertionOrderedMap.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Anim
{
class TransitionGroups : public ScriptObject
{
    SCRIPT_CLASS(TransitionGroups, ScriptObject, kGameAssemblyName, "Corvane.Anim", "TransitionGroups")
public:
    ScriptArrayOf<ScriptObject*>* Find(const char* name);
    InsertionOrderedMap<ScriptString*, ScriptArrayOf<ScriptObject*>*, ScriptStringEqual> groups;
};
}
