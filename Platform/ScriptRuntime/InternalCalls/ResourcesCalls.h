// The internal calls of RevazErevav.Resources: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::Resources
{
DECLARE_INTERNAL_CALL(UnloadUnusedAssets, "RevazErevav.Resources::UnloadUnusedAssets()", ScriptObject*());
DECLARE_INTERNAL_CALL(Load,
                      "RevazErevav.Resources::Load(System.String,System.Type)",
                      ScriptObject*(ScriptString*, ScriptObject*));
DECLARE_INTERNAL_CALL(FindObjectsOfTypeAll,
                      "RevazErevav.Resources::FindObjectsOfTypeAll(System.Type)",
                      ScriptArray*(ScriptObject*));
DECLARE_INTERNAL_CALL(GetBuiltinResource,
                      "RevazErevav.Resources::GetBuiltinResource(System.Type,System.String)",
                      ScriptObject*(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(UnloadAsset, "RevazErevav.Resources::UnloadAsset(RevazErevav.Object)", void(ScriptObject*));
}
