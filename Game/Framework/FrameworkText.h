// Script strings to and from the framework's UTF-8 texts, and the invariant lower case. Script
// code over Platform/ScriptRuntime.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Framework
{
ScriptString* Text(const std::string& text);
std::string Utf8(const ScriptString* text);
// The text lower-cased (letters of ASCII and Latin-1); null stays null.
ScriptString* LowerInvariant(ScriptString* text);
}
