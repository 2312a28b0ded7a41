// Helpers the sources of CvAnimTransition, CvTimedTransition and CvTransitionBase share.
#pragma once

#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

inline bool IsEmpty(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}
