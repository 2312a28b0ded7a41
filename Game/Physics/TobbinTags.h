// The game's object tags.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// Tag names as compile-time C strings, not ScriptString objects, so compare them by content and
// convert them where a script string is needed.
class TobbinTags : public ScriptObject
{
    SCRIPT_CLASS(TobbinTags, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TobbinTags")
public:
    static constexpr const char* Room = "Room";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* Npc = "Npc";
};
}
