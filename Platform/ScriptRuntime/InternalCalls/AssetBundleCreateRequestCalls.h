// The internal calls of RevazErevav.AssetBundleCreateRequest: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AssetBundleCreateRequest
{
DECLARE_INTERNAL_CALL(get_assetBundle,
                      "RevazErevav.AssetBundleCreateRequest::get_assetBundle()",
                      ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(DisableCompatibilityChecks,
                      "RevazErevav.AssetBundleCreateRequest::DisableCompatibilityChecks()",
                      void(ScriptObject*));
}
