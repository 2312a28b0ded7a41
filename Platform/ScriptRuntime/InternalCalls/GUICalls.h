// The internal calls of RevazErevav.GUI: the GUI state's colours, changed, enabled, depth and
// tooltips, the GUI materials, and the label, button, toggle and window the engine implements.
// Styles and contents travel as their script objects.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUI
{
DECLARE_INTERNAL_CALL(INTERNAL_get_color, "RevazErevav.GUI::INTERNAL_get_color(RevazErevav.Color&)", void(ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(INTERNAL_set_color, "RevazErevav.GUI::INTERNAL_set_color(RevazErevav.Color&)", void(const ScriptRecords::Color&));
DECLARE_INTERNAL_CALL(INTERNAL_get_backgroundColor, "RevazErevav.GUI::INTERNAL_get_backgroundColor(RevazErevav.Color&)", void(ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(INTERNAL_set_backgroundColor, "RevazErevav.GUI::INTERNAL_set_backgroundColor(RevazErevav.Color&)", void(const ScriptRecords::Color&));
DECLARE_INTERNAL_CALL(INTERNAL_get_contentColor, "RevazErevav.GUI::INTERNAL_get_contentColor(RevazErevav.Color&)", void(ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(INTERNAL_set_contentColor, "RevazErevav.GUI::INTERNAL_set_contentColor(RevazErevav.Color&)", void(const ScriptRecords::Color&));
DECLARE_INTERNAL_CALL(get_changed, "RevazErevav.GUI::get_changed()", bool());
DECLARE_INTERNAL_CALL(set_changed, "RevazErevav.GUI::set_changed(System.Boolean)", void(bool));
DECLARE_INTERNAL_CALL(get_enabled, "RevazErevav.GUI::get_enabled()", bool());
DECLARE_INTERNAL_CALL(set_depth, "RevazErevav.GUI::set_depth(System.Int32)", void(int32_t));
DECLARE_INTERNAL_CALL(Internal_GetTooltip, "RevazErevav.GUI::Internal_GetTooltip()", ScriptString*());
DECLARE_INTERNAL_CALL(Internal_SetTooltip, "RevazErevav.GUI::Internal_SetTooltip(System.String)", void(ScriptString*));
DECLARE_INTERNAL_CALL(get_usePageScrollbars, "RevazErevav.GUI::get_usePageScrollbars()", bool());
DECLARE_INTERNAL_CALL(InternalRepaintEditorWindow, "RevazErevav.GUI::InternalRepaintEditorWindow()", void());
DECLARE_INTERNAL_CALL(get_blitMaterial, "RevazErevav.GUI::get_blitMaterial()", ScriptObject*());
DECLARE_INTERNAL_CALL(get_blendMaterial, "RevazErevav.GUI::get_blendMaterial()", ScriptObject*());
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DoLabel, "RevazErevav.GUI::INTERNAL_CALL_DoLabel(RevazErevav.Rect&,RevazErevav.GUIContent,RevazErevav.GUIStyle)", void(const ScriptRecords::Rect&, ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DoButton, "RevazErevav.GUI::INTERNAL_CALL_DoButton(RevazErevav.Rect&,RevazErevav.GUIContent,RevazErevav.GUIStyle)", bool(const ScriptRecords::Rect&, ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DoToggle, "RevazErevav.GUI::INTERNAL_CALL_DoToggle(RevazErevav.Rect&,System.Int32,System.Boolean,RevazErevav.GUIContent,RevazErevav.GUIStyle)", bool(const ScriptRecords::Rect&, int32_t, bool, ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_CALL_DoWindow, "RevazErevav.GUI::INTERNAL_CALL_DoWindow(System.Int32,RevazErevav.Rect&,RevazErevav.GUI/WindowFunction,RevazErevav.GUIContent,RevazErevav.GUIStyle,RevazErevav.GUISkin,System.Boolean)", ScriptRecords::Rect(int32_t, const ScriptRecords::Rect&, ScriptObject*, ScriptObject*, ScriptObject*, ScriptObject*, bool));
}
