// The internal calls of RevazErevav.AnimationClip: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites. SetCurve's type is a System.Type object,
// its curve a script AnimationCurve (null removes the curve).
#pragma once

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AnimationClip
{
DECLARE_INTERNAL_CALL(Internal_CreateAnimationClip,
                      "RevazErevav.AnimationClip::Internal_CreateAnimationClip(RevazErevav.AnimationClip)",
                      void(ScriptObject*));
DECLARE_INTERNAL_CALL(get_length, "RevazErevav.AnimationClip::get_length()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(SetCurve,
                      "RevazErevav.AnimationClip::SetCurve(System.String,System.Type,System.String,"
                      "RevazErevav.AnimationCurve)",
                      void(ScriptObject*, ScriptString*, ScriptObject*, ScriptString*, ScriptObject*));
}
