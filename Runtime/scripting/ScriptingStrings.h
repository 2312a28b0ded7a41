// Script strings (UTF-16) to and from the engine's UTF-8 strings. Uses the runtime's
// strings and the engine's UTF-16 conversion.
#pragma once

#include <cstddef>
#include <string>

#include "Runtime/scripting/ScriptingGlue.h"

// Empty for null, and for text that does not convert.
std::string ScriptingStringToUTF8(const ScriptString* string);
// Zero-terminated UTF-8; null gives the empty script string.
ScriptString* ScriptingStringNewUTF8(const char* text);
ScriptString* ScriptingStringNewWithLength(const char* text, std::size_t length);

// A string argument of an internal call, converted once on demand.
class ScriptingStringArg
{
public:
    explicit ScriptingStringArg(const ScriptString* string) : m_String(string) {}
    bool IsNull() const { return m_String == nullptr; }
    std::string ToUTF8() const { return ScriptingStringToUTF8(m_String); }
    std::string AsString() const { return ToUTF8(); }

private:
    const ScriptString* m_String;
};
