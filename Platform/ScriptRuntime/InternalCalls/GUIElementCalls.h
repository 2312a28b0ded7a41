// The internal calls of RevazErevav.GUIElement: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites. A null camera means the whole window.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUIElement
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_HitTest,
                      "RevazErevav.GUIElement::INTERNAL_CALL_HitTest(RevazErevav.GUIElement,RevazErevav.Vector3&,"
                      "RevazErevav.Camera)",
                      bool(ScriptObject*, const ScriptRecords::Vector3&, ScriptObject*));
DECLARE_INTERNAL_CALL(GetScreenRect, "RevazErevav.GUIElement::GetScreenRect(RevazErevav.Camera)",
                      ScriptRecords::Rect(ScriptObject*, ScriptObject*));
}
