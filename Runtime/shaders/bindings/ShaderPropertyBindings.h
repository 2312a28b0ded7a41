// Shader property ids for scripts: a script string interned as a property name, and the
// RevazErevav.Shader::PropertyToID internal call that answers it.
#pragma once

#include <cstdint>
#include <span>

#include "Runtime/scripting/InternalCallGroups.h"
#include "Runtime/scripting/ScriptingGlue.h"

// -1 for a null string; otherwise the id of the text as a property name.
int32_t ScriptingStringToPropertyID(const ScriptString* name);

std::span<const InternalCallGroup> GetShaderPropertyBindingGroups();
