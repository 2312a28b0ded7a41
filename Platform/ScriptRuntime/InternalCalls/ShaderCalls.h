// The internal calls of RevazErevav.Shader: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Shader
{
DECLARE_INTERNAL_CALL(PropertyToID, "RevazErevav.Shader::PropertyToID", int32_t(const ScriptString*));
// Null for a name no shader has.
DECLARE_INTERNAL_CALL(Find, "RevazErevav.Shader::Find(System.String)", ScriptObject*(ScriptString*));
}
