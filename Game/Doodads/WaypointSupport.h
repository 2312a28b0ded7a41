// Helpers the sources of WaypointManager and WaypointTypes share.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
inline bool IsEmpty(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}
}
