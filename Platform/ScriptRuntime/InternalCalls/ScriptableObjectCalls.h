// The internal calls of RevazErevav.ScriptableObject: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::ScriptableObject
{
DECLARE_INTERNAL_CALL(Internal_CreateScriptableObject,
                      "RevazErevav.ScriptableObject::Internal_CreateScriptableObject(RevazErevav.ScriptableObject)",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(CreateInstance,
                      "RevazErevav.ScriptableObject::CreateInstance(System.String)",
                      ScriptObject*(ScriptString*));
DECLARE_INTERNAL_CALL(CreateInstanceFromType,
                      "RevazErevav.ScriptableObject::CreateInstanceFromType(System.Type)",
                      ScriptObject*(ScriptObject*));
}
