// The internal calls of RevazErevav.Quaternion: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Quaternion
{
// The result is returned by value and not through an out pointer, so both sides must agree on the
// record's layout as well as on the argument list. The float comes before the axis.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_AngleAxis,
                      "RevazErevav.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,RevazErevav.Vector3&)",
                      ScriptRecords::Quaternion(float, const ScriptRecords::Vector3&));
// Shares its signature with LookRotation. Both take two vectors of one type, so swapping the
// arguments, or binding one call to the other's function, compiles without complaint.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_FromToRotation,
                      "RevazErevav.Quaternion::INTERNAL_CALL_FromToRotation(RevazErevav.Vector3&,RevazErevav.Vector3&)",
                      ScriptRecords::Quaternion(const ScriptRecords::Vector3&, const ScriptRecords::Vector3&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_LookRotation,
                      "RevazErevav.Quaternion::INTERNAL_CALL_LookRotation(RevazErevav.Vector3&,RevazErevav.Vector3&)",
                      ScriptRecords::Quaternion(const ScriptRecords::Vector3&, const ScriptRecords::Vector3&));
// The float comes last, after the two quaternions. Lerp has the same signature, so the lookup name
// alone separates the two kinds of interpolation.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Slerp,
                      "RevazErevav.Quaternion::INTERNAL_CALL_Slerp(RevazErevav.Quaternion&,RevazErevav.Quaternion&,System.Single)",
                      ScriptRecords::Quaternion(const ScriptRecords::Quaternion&, const ScriptRecords::Quaternion&, float));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Lerp,
                      "RevazErevav.Quaternion::INTERNAL_CALL_Lerp(RevazErevav.Quaternion&,RevazErevav.Quaternion&,System.Single)",
                      ScriptRecords::Quaternion(const ScriptRecords::Quaternion&, const ScriptRecords::Quaternion&, float));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Inverse,
                      "RevazErevav.Quaternion::INTERNAL_CALL_Inverse(RevazErevav.Quaternion&)",
                      ScriptRecords::Quaternion(const ScriptRecords::Quaternion&));
// Turns a quaternion into a Vector3, and Internal_FromEulerRad goes the other way. The names give
// the angles in radians, so a caller holding degrees converts first: 180 degrees is passed as
// about 3.1416.
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_ToEulerRad,
                      "RevazErevav.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(RevazErevav.Quaternion&)",
                      ScriptRecords::Vector3(const ScriptRecords::Quaternion&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_FromEulerRad,
                      "RevazErevav.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(RevazErevav.Vector3&)",
                      ScriptRecords::Quaternion(const ScriptRecords::Vector3&));
}
