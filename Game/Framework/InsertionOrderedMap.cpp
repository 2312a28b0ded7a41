/*
 * Compares and hashes script strings by their UTF-16 units, so a table can find a key by its text
 * and not by its address. Strings that compare equal also hash alike.
 */
#include "Game/Framework/InsertionOrderedMap.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"

bool ScriptStringEqual::operator()(const ScriptString* a, const ScriptString* b) const
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    const int32_t length = ScriptRuntime::StringLength(a);
    if (length != ScriptRuntime::StringLength(b))
        return false;
    const char16_t* left = ScriptRuntime::StringChars(a);
    const char16_t* right = ScriptRuntime::StringChars(b);
    // Units are compared by value, so 'A' and 'a' are different keys.
    for (int32_t i = 0; i < length; ++i)
        if (left[i] != right[i])
            return false;
    return true;
}

namespace Framework
{
int32_t StringHash(const ScriptString* text)
{
    // Unsigned arithmetic lets the multiplication by 33 wrap on long texts; the result can be
    // negative once cast.
    uint32_t hash = 5381;
    const char16_t* chars = ScriptRuntime::StringChars(text);
    for (int32_t i = 0; i < ScriptRuntime::StringLength(text); ++i)
        hash = (hash << 5) + hash + chars[i];
    return static_cast<int32_t>(hash);
}
}
