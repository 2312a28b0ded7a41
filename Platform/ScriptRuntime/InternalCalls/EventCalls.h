// The internal calls of RevazErevav.Event: the life of the record behind m_Ptr, its fields, the
// type as scripts and controls see it through the GUI state, the state's current event bound to
// a script event's record, Use, and the input event queue popped into a script event.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Event
{
DECLARE_INTERNAL_CALL(Init, "RevazErevav.Event::Init()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Cleanup, "RevazErevav.Event::Cleanup()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_rawType, "RevazErevav.Event::get_rawType()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_GetMousePosition, "RevazErevav.Event::Internal_GetMousePosition(RevazErevav.Vector2&)", void(ScriptObject*, ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(Internal_GetMouseDelta, "RevazErevav.Event::Internal_GetMouseDelta(RevazErevav.Vector2&)", void(ScriptObject*, ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(get_modifiers, "RevazErevav.Event::get_modifiers()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_character, "RevazErevav.Event::get_character()", char16_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_keyCode, "RevazErevav.Event::get_keyCode()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_commandName, "RevazErevav.Event::get_commandName()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(PopEvent, "RevazErevav.Event::PopEvent(RevazErevav.Event)", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_type, "RevazErevav.Event::get_type()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(GetTypeForControl, "RevazErevav.Event::GetTypeForControl(System.Int32)", int32_t(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(Internal_SetNativeEvent, "RevazErevav.Event::Internal_SetNativeEvent(System.IntPtr)", void(void*));
DECLARE_INTERNAL_CALL(Use, "RevazErevav.Event::Use()", void(ScriptObject*));
}
