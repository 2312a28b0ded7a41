// The internal calls of RevazErevav.GUIStyle, over the engine style behind the script style's
// m_Ptr: its life, its states and offsets by index, its fields, drawing and measuring.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUIStyle
{
DECLARE_INTERNAL_CALL(Init, "RevazErevav.GUIStyle::Init()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Cleanup, "RevazErevav.GUIStyle::Cleanup()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_name, "RevazErevav.GUIStyle::get_name()", ScriptString*(ScriptObject*));
DECLARE_INTERNAL_CALL(set_name, "RevazErevav.GUIStyle::set_name(System.String)", void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(GetStyleStatePtr, "RevazErevav.GUIStyle::GetStyleStatePtr(System.Int32)", void*(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(GetRectOffsetPtr, "RevazErevav.GUIStyle::GetRectOffsetPtr(System.Int32)", void*(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(AssignRectOffset, "RevazErevav.GUIStyle::AssignRectOffset(System.Int32,System.IntPtr)", void(ScriptObject*, int32_t, void*));
DECLARE_INTERNAL_CALL(get_imagePosition, "RevazErevav.GUIStyle::get_imagePosition()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_alignment, "RevazErevav.GUIStyle::set_alignment(RevazErevav.TextAnchor)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(get_wordWrap, "RevazErevav.GUIStyle::get_wordWrap()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_wordWrap, "RevazErevav.GUIStyle::set_wordWrap(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(INTERNAL_set_contentOffset, "RevazErevav.GUIStyle::INTERNAL_set_contentOffset(RevazErevav.Vector2&)", void(ScriptObject*, const ScriptRecords::Vector2&));
DECLARE_INTERNAL_CALL(get_fixedWidth, "RevazErevav.GUIStyle::get_fixedWidth()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(get_fixedHeight, "RevazErevav.GUIStyle::get_fixedHeight()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_fixedHeight, "RevazErevav.GUIStyle::set_fixedHeight(System.Single)", void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_stretchWidth, "RevazErevav.GUIStyle::get_stretchWidth()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_stretchWidth, "RevazErevav.GUIStyle::set_stretchWidth(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(get_stretchHeight, "RevazErevav.GUIStyle::get_stretchHeight()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(set_stretchHeight, "RevazErevav.GUIStyle::set_stretchHeight(System.Boolean)", void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_fontSize, "RevazErevav.GUIStyle::set_fontSize(System.Int32)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(set_fontStyle, "RevazErevav.GUIStyle::set_fontStyle(RevazErevav.FontStyle)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(GetFontInternal, "RevazErevav.GUIStyle::GetFontInternal()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_GetLineHeight, "RevazErevav.GUIStyle::Internal_GetLineHeight()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_Draw, "RevazErevav.GUIStyle::Internal_Draw(RevazErevav.GUIContent,RevazErevav.Internal_DrawArguments&)", void(ScriptObject*, const ScriptRecords::Internal_DrawArguments&));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_Draw2, "RevazErevav.GUIStyle::INTERNAL_CALL_Internal_Draw2(RevazErevav.GUIStyle,RevazErevav.Rect&,RevazErevav.GUIContent,System.Int32,System.Boolean)", void(ScriptObject*, const ScriptRecords::Rect&, ScriptObject*, int32_t, bool));
DECLARE_INTERNAL_CALL(SetDefaultFont, "RevazErevav.GUIStyle::SetDefaultFont(RevazErevav.Font)", void(ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_Internal_GetCursorVaderPosition, "RevazErevav.GUIStyle::INTERNAL_CALL_Internal_GetCursorVaderPosition(RevazErevav.GUIStyle,RevazErevav.Rect&,RevazErevav.GUIContent,System.Int32,RevazErevav.Vector2&)", void(ScriptObject*, const ScriptRecords::Rect&, ScriptObject*, int32_t, ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(Internal_CalcSize, "RevazErevav.GUIStyle::Internal_CalcSize(RevazErevav.GUIContent,RevazErevav.Vector2&)", void(ScriptObject*, ScriptObject*, ScriptRecords::Vector2*));
DECLARE_INTERNAL_CALL(Internal_CalcHeight, "RevazErevav.GUIStyle::Internal_CalcHeight(RevazErevav.GUIContent,System.Single)", float(ScriptObject*, ScriptObject*, float));
DECLARE_INTERNAL_CALL(Internal_CalcMinMaxWidth, "RevazErevav.GUIStyle::Internal_CalcMinMaxWidth(RevazErevav.GUIContent,System.Single&,System.Single&)", void(ScriptObject*, ScriptObject*, float*, float*));
}
