// The internal calls of RevazErevav.GUIStyleState, over the engine state behind its m_Ptr.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::GUIStyleState
{
DECLARE_INTERNAL_CALL(Init, "RevazErevav.GUIStyleState::Init()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Cleanup, "RevazErevav.GUIStyleState::Cleanup()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(SetBackgroundInternal, "RevazErevav.GUIStyleState::SetBackgroundInternal(RevazErevav.Texture2D)", void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(GetBackgroundInternal, "RevazErevav.GUIStyleState::GetBackgroundInternal()", ScriptObject*(ScriptObject*));
DECLARE_INTERNAL_CALL(INTERNAL_set_textColor, "RevazErevav.GUIStyleState::INTERNAL_set_textColor(RevazErevav.Color&)", void(ScriptObject*, const ScriptRecords::Color&));
}
