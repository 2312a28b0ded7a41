// The internal calls of RevazErevav.AnimationCurve: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites. Key arrays are script Keyframe arrays,
// whose elements have the engine float keyframe's layout.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AnimationCurve
{
DECLARE_INTERNAL_CALL(Init, "RevazErevav.AnimationCurve::Init(RevazErevav.Keyframe[])", void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(Cleanup, "RevazErevav.AnimationCurve::Cleanup()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Evaluate, "RevazErevav.AnimationCurve::Evaluate(System.Single)", float(ScriptObject*, float));
DECLARE_INTERNAL_CALL(GetKeys, "RevazErevav.AnimationCurve::GetKeys()", ScriptArray*(ScriptObject*));
DECLARE_INTERNAL_CALL(SetKeys, "RevazErevav.AnimationCurve::SetKeys(RevazErevav.Keyframe[])", void(ScriptObject*, ScriptArray*));
DECLARE_INTERNAL_CALL(get_length, "RevazErevav.AnimationCurve::get_length()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(get_postWrapMode, "RevazErevav.AnimationCurve::get_postWrapMode()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_postWrapMode, "RevazErevav.AnimationCurve::set_postWrapMode(RevazErevav.WrapMode)",
                      void(ScriptObject*, int32_t));
}
