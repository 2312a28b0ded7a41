// The built-in script field types: the handler table that ChooseScriptFieldHandler<T> selects
// from (numbers, strings, the value structs, enums, object references) and the lookups the
// handlers share with the sequence transfers. Uses ScriptFieldCommands, ScriptingWrapper.
#pragma once

#include <string>

#include "Runtime/core/objects/Object.h"
#include "Runtime/scripting/ScriptFieldCommands.h"

// Added to the field data's meta flags of a bool field.
constexpr int32_t kScriptBoolMetaFlag = 0x100;

// "PPtr<$ClassName>": the type name of an object-reference field of that class.
std::string GetScriptReferenceTypeName(ScriptClass* klass);

// The script object an instance id read from data names (null for 0, for a missing object
// and for an object whose script class is not `expectedClass` or derived from it).
ScriptObject* ScriptObjectForSerializedInstanceID(InstanceID instanceID, uint32_t transferFlags,
                                                  ScriptClass* expectedClass);
