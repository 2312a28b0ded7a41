// The internal calls of RevazErevav.Bounds: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Bounds
{
// Bounds is a value record, so there is no receiver object: the box itself is passed by reference.
// Both references are const, so the call cannot change the caller's box or point through them.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_Contains,
                      "RevazErevav.Bounds::INTERNAL_CALL_Internal_Contains(RevazErevav.Bounds&,RevazErevav.Vector3&)",
                      bool(const ScriptRecords::Bounds&, const ScriptRecords::Vector3&));
// Going by the name, the result is a squared distance, so a range of 5 is compared as 25.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_SqrDistance,
                      "RevazErevav.Bounds::INTERNAL_CALL_Internal_SqrDistance(RevazErevav.Bounds&,RevazErevav.Vector3&)",
                      float(const ScriptRecords::Bounds&, const ScriptRecords::Vector3&));
// The ray comes first here and the box second, unlike the two calls above. The float reference is
// the only writable argument and carries a second result out beside the bool.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_IntersectRay,
                      "RevazErevav.Bounds::INTERNAL_CALL_Internal_IntersectRay(RevazErevav.Ray&,RevazErevav.Bounds&,System.Single&)",
                      bool(const ScriptRecords::Ray&, const ScriptRecords::Bounds&, float&));
}
