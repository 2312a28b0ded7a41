// Script field serialization: the walk of a script class into command lists (base classes
// first, the field rules, nested serializable classes, serialization callbacks, the depth
// limit), the per-class cache of those lists and their running. Uses ScriptFieldCommands,
// the built-in handlers (ScriptFieldHandlers) and the scripting manager's common classes.
#pragma once

#include "Runtime/scripting/ScriptFieldCommands.h"

// Nested classes, array elements and lists deeper than this are not serialized.
constexpr int32_t kScriptFieldDepthLimit = 8;
// Carried by every transferred script field.
constexpr int32_t kScriptFieldMetaFlag = 0x800;
