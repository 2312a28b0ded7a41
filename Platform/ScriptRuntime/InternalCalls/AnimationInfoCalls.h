// The internal call of RevazErevav.AnimationInfo: the clip of an instance id as its script object.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::AnimationInfo
{
DECLARE_INTERNAL_CALL(ClipInstanceToScriptingObject,
                      "RevazErevav.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)",
                      ScriptObject*(int32_t));
}
