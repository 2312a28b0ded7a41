// The internal calls of RevazErevav.GUILayoutUtility the windows answer: a window's rectangle
// and a move request.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUILayoutUtility
{
DECLARE_INTERNAL_CALL(Internal_GetWindowRect, "RevazErevav.GUILayoutUtility::Internal_GetWindowRect(System.Int32)", ScriptRecords::Rect(int32_t));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_MoveWindow, "RevazErevav.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,RevazErevav.Rect&)", void(int32_t, const ScriptRecords::Rect&));
}
