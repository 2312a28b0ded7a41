// Helpers the sources of AnimOnEventDoodad and RequireOnEventsDoodad share.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
inline bool IsEmptyId(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}
}
