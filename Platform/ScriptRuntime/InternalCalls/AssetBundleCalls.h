// The internal calls of RevazErevav.AssetBundle: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AssetBundle
{
DECLARE_INTERNAL_CALL(Load,
                      "RevazErevav.AssetBundle::Load(System.String,System.Type)",
                      ScriptObject*(ScriptObject*, ScriptString*, ScriptObject*));
}
