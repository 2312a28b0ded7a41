// The names of script classes and the methods a class registers itself, as the framework's
// messages and code-made delegates read them. Script code over Platform/ScriptRuntime.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Framework
{
// The name of a script class, of the object's run-time class for an object.
std::string TypeName(const ScriptClass* klass);
std::string TypeNameOf(const ScriptObject* object);
// The method of that name the class itself registers (its first), or null: what a delegate made in
// code binds to.
const ScriptMethod* OwnMethodNamed(const ScriptClass* klass, const char* name);
}
