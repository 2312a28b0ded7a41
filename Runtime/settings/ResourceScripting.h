// The engine side of the script calls that load resources: by path through the resource
// manager (the first listed object of the asked type, or such a component of a listed game
// object, with its dependencies loaded), and built-in ones by script type and name.
#pragma once

#include <string>

#include "Runtime/scripting/ScriptingGlue.h"

class BuiltinResourceManager;
class ResourceManager;

// Raises System.NullReferenceException for a null type; null when no entry gives one.
ScriptingObjectPtr LoadResourceOfType(const ResourceManager& resources, ScriptingObjectPtr systemType,
                                      const std::string& path);

// Raises System.ArgumentException "Invalid path" for an empty name and
// System.NullReferenceException for a null type; null when nothing fits.
ScriptingObjectPtr GetBuiltinResource(BuiltinResourceManager& table, ScriptingObjectPtr systemType,
                                      const std::string& name);
