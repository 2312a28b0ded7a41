// The internal calls of RevazErevav.Gizmos: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Gizmos
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DrawLine,
                      "RevazErevav.Gizmos::INTERNAL_CALL_DrawLine(RevazErevav.Vector3&,RevazErevav.Vector3&)",
                      void(const ScriptRecords::Vector3&, const ScriptRecords::Vector3&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DrawWireSphere,
                      "RevazErevav.Gizmos::INTERNAL_CALL_DrawWireSphere(RevazErevav.Vector3&,System.Single)",
                      void(const ScriptRecords::Vector3&, float));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DrawSphere,
                      "RevazErevav.Gizmos::INTERNAL_CALL_DrawSphere(RevazErevav.Vector3&,System.Single)",
                      void(const ScriptRecords::Vector3&, float));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DrawWireCube,
                      "RevazErevav.Gizmos::INTERNAL_CALL_DrawWireCube(RevazErevav.Vector3&,RevazErevav.Vector3&)",
                      void(const ScriptRecords::Vector3&, const ScriptRecords::Vector3&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DrawCube,
                      "RevazErevav.Gizmos::INTERNAL_CALL_DrawCube(RevazErevav.Vector3&,RevazErevav.Vector3&)",
                      void(const ScriptRecords::Vector3&, const ScriptRecords::Vector3&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DrawIcon,
                      "RevazErevav.Gizmos::INTERNAL_CALL_DrawIcon(RevazErevav.Vector3&,System.String,System.Boolean)",
                      void(const ScriptRecords::Vector3&, ScriptString*, bool));
DECLARE_INTERNAL_CALL(INTERNAL_set_color,
                      "RevazErevav.Gizmos::INTERNAL_set_color(RevazErevav.Color&)",
                      void(const ScriptRecords::Color&));
DECLARE_INTERNAL_CALL(INTERNAL_set_matrix,
                      "RevazErevav.Gizmos::INTERNAL_set_matrix(RevazErevav.Matrix4x4&)",
                      void(const ScriptRecords::Matrix4x4&));
}
