// The engine side of the script call that asks for a built-in resource by script type and
// name: the type's engine class, the table's object of that exact name and class, and its
// script object when that is of the asked type.
#pragma once

#include <string>

#include "Runtime/scripting/ScriptingGlue.h"

class BuiltinResourceManager;

// Raises System.ArgumentException "Invalid path" for an empty name and
// System.NullReferenceException for a null type; null when nothing fits.
ScriptingObjectPtr GetBuiltinResource(BuiltinResourceManager& table, ScriptingObjectPtr systemType,
                                      const std::string& name);
