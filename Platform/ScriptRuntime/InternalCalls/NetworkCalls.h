// The internal calls of RevazErevav.Network: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Network
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Instantiate,
                      "RevazErevav.Network::INTERNAL_CALL_Instantiate(RevazErevav.Object,RevazErevav.Vector3&,RevazErevav.Quaternion&,System.Int32)",
                      ScriptObject*(ScriptObject*, const ScriptRecords::Vector3&, const ScriptRecords::Quaternion&, int32_t));
}
