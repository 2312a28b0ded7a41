// The internal calls of RevazErevav.Vector3: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Vector3
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_RotateTowards,
                      "RevazErevav.Vector3::INTERNAL_CALL_RotateTowards(RevazErevav.Vector3&,RevazErevav.Vector3&,System.Single,System.Single)",
                      ScriptRecords::Vector3(const ScriptRecords::Vector3&, const ScriptRecords::Vector3&, float, float));
}
