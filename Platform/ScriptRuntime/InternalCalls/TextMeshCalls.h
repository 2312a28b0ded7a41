// The internal calls of RevazErevav.TextMesh (its text and colour): lookup names and signatures,
// shared by the engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::TextMesh
{
DECLARE_INTERNAL_CALL(get_text, "RevazErevav.TextMesh::get_text()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_text, "RevazErevav.TextMesh::set_text(System.String)", void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(INTERNAL_get_color, "RevazErevav.TextMesh::INTERNAL_get_color(RevazErevav.Color&)",
                      void(ScriptObject*, ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(INTERNAL_set_color, "RevazErevav.TextMesh::INTERNAL_set_color(RevazErevav.Color&)",
                      void(ScriptObject*, ScriptRecords::Color*));
}
