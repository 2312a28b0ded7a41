// The internal calls of RevazErevav.GUIText: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::GUIText
{
DECLARE_INTERNAL_CALL(get_material, "RevazErevav.GUIText::get_material()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_text, "RevazErevav.GUIText::set_text(System.String)", void(ScriptObject*, ScriptString*));
}
