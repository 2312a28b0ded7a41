// The internal calls of RevazErevav.GUIClip: the clip stack of the GUI state and its matrix.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUIClip
{
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Push, "RevazErevav.GUIClip::INTERNAL_CALL_Push(RevazErevav.Rect&,RevazErevav.Vector2&,RevazErevav.Vector2&,System.Boolean)", void(const ScriptRecords::Rect&, const ScriptRecords::Vector2&, const ScriptRecords::Vector2&, bool));
DECLARE_INTERNAL_CALL(Pop, "RevazErevav.GUIClip::Pop()", void());
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Unclip_Vector2, "RevazErevav.GUIClip::INTERNAL_CALL_Unclip_Vector2(RevazErevav.Vector2&)", void(ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(GetMatrix, "RevazErevav.GUIClip::GetMatrix()", ScriptRecords::Matrix4x4());
DECLARE_INTERNAL_CALL(INTERNAL_CALL_SetMatrix, "RevazErevav.GUIClip::INTERNAL_CALL_SetMatrix(RevazErevav.Matrix4x4&)", void(const ScriptRecords::Matrix4x4&));
}
