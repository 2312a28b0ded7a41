// The internal calls of RevazErevav.GUIUtility: hot and keyboard control, mouse used, the GUI
// depth, control ids, the default skin and the copy buffer.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUIUtility
{
DECLARE_INTERNAL_CALL(Internal_GetHotControl, "RevazErevav.GUIUtility::Internal_GetHotControl()", int32_t());
DECLARE_INTERNAL_CALL(Internal_SetHotControl, "RevazErevav.GUIUtility::Internal_SetHotControl(System.Int32)", void(int32_t));
DECLARE_INTERNAL_CALL(get_keyboardControl, "RevazErevav.GUIUtility::get_keyboardControl()", int32_t());
DECLARE_INTERNAL_CALL(set_keyboardControl, "RevazErevav.GUIUtility::set_keyboardControl(System.Int32)", void(int32_t));
DECLARE_INTERNAL_CALL(get_mouseUsed, "RevazErevav.GUIUtility::get_mouseUsed()", bool());
DECLARE_INTERNAL_CALL(set_mouseUsed, "RevazErevav.GUIUtility::set_mouseUsed(System.Boolean)", void(bool));
DECLARE_INTERNAL_CALL(Internal_GetGUIDepth, "RevazErevav.GUIUtility::Internal_GetGUIDepth()", int32_t());
DECLARE_INTERNAL_CALL(Internal_ExitGUI, "RevazErevav.GUIUtility::Internal_ExitGUI()", void());
DECLARE_INTERNAL_CALL(GetControlID, "RevazErevav.GUIUtility::GetControlID(System.Int32,RevazErevav.FocusType)", int32_t(int32_t, int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_GetNextControlID2, "RevazErevav.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,RevazErevav.FocusType,RevazErevav.Rect&)", int32_t(int32_t, int32_t, const ScriptRecords::Rect&));
DECLARE_INTERNAL_CALL(get_systemCopyBuffer, "RevazErevav.GUIUtility::get_systemCopyBuffer()", ScriptString*());
DECLARE_INTERNAL_CALL(set_systemCopyBuffer, "RevazErevav.GUIUtility::set_systemCopyBuffer(System.String)", void(ScriptString*));
DECLARE_INTERNAL_CALL(Internal_GetDefaultSkin, "RevazErevav.GUIUtility::Internal_GetDefaultSkin()", ScriptObject*());
}
