// The internal calls of RevazErevav.Event that go through the GUI state: the type as scripts and
// controls see it, the state's current event bound to a script event's record, and Use.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Event
{
DECLARE_INTERNAL_CALL(get_type, "RevazErevav.Event::get_type()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(GetTypeForControl, "RevazErevav.Event::GetTypeForControl(System.Int32)", int32_t(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(Internal_SetNativeEvent, "RevazErevav.Event::Internal_SetNativeEvent(System.IntPtr)", void(void*));
DECLARE_INTERNAL_CALL(Use, "RevazErevav.Event::Use()", void(ScriptObject*));
}
