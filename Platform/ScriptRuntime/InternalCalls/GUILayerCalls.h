// The internal calls of RevazErevav.GUILayer: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUILayer
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_HitTest,
                      "RevazErevav.GUILayer::INTERNAL_CALL_HitTest(RevazErevav.GUILayer,RevazErevav.Vector3&)",
                      ScriptObject*(ScriptObject*, const ScriptRecords::Vector3&));
}
