// The internal calls of RevazErevav.Matrix4x4: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Matrix4x4
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Inverse,
                      "RevazErevav.Matrix4x4::INTERNAL_CALL_Inverse(RevazErevav.Matrix4x4&)",
                      ScriptRecords::Matrix4x4(const ScriptRecords::Matrix4x4&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Transpose,
                      "RevazErevav.Matrix4x4::INTERNAL_CALL_Transpose(RevazErevav.Matrix4x4&)",
                      ScriptRecords::Matrix4x4(const ScriptRecords::Matrix4x4&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Invert,
                      "RevazErevav.Matrix4x4::INTERNAL_CALL_Invert(RevazErevav.Matrix4x4&,RevazErevav.Matrix4x4&)",
                      bool(const ScriptRecords::Matrix4x4&, ScriptRecords::Matrix4x4&));
DECLARE_INTERNAL_CALL(get_isIdentity, "RevazErevav.Matrix4x4::get_isIdentity()", bool(const ScriptRecords::Matrix4x4&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_TRS,
                      "RevazErevav.Matrix4x4::INTERNAL_CALL_TRS(RevazErevav.Vector3&,RevazErevav.Quaternion&,RevazErevav.Vector3&)",
                      ScriptRecords::Matrix4x4(const ScriptRecords::Vector3&, const ScriptRecords::Quaternion&, const ScriptRecords::Vector3&));
DECLARE_INTERNAL_CALL(Ortho,
                      "RevazErevav.Matrix4x4::Ortho(System.Single,System.Single,System.Single,System.Single,System.Single,System.Single)",
                      ScriptRecords::Matrix4x4(float, float, float, float, float, float));
DECLARE_INTERNAL_CALL(Perspective,
                      "RevazErevav.Matrix4x4::Perspective(System.Single,System.Single,System.Single,System.Single)",
                      ScriptRecords::Matrix4x4(float, float, float, float));
}
