/*
 * Copies text between the script runtime's UTF-16 strings and the engine's UTF-8 ones: reading
 * goes through a temporary buffer into a std::string, while creation is handed straight to the
 * runtime.
 */
#include "Runtime/scripting/ScriptingStrings.h"

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/serialize/TextEncoding.h"

std::string ScriptingStringToUTF8(const ScriptString* string)
{
    if (string == nullptr)
        return std::string();
    const int32_t unitCount = ScriptRuntime::StringLength(string);
    if (unitCount <= 0)
        return std::string();
    // Four bytes per unit is the most one unit can become.
    const std::size_t capacity = static_cast<std::size_t>(unitCount) * 4;
    char* buffer = static_cast<char*>(AllocateWithLabel(capacity, 16, kMemTempAlloc, 0, __FILE__, __LINE__));
    std::size_t byteLength = 0;
    if (!UTF16ToUTF8(reinterpret_cast<const uint16_t*>(ScriptRuntime::StringChars(string)),
                     static_cast<std::size_t>(unitCount), buffer, &byteLength))
        byteLength = 0;
    // Built from the explicit length, which a failed conversion has set to 0, so partial output is
    // never returned. The copy has to be made before the buffer is freed.
    std::string result(buffer, byteLength);
    FreeWithLabel(buffer, kMemTempAlloc);
    return result;
}

ScriptString* ScriptingStringNewUTF8(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

ScriptString* ScriptingStringNewWithLength(const char* text, std::size_t length)
{
    return ScriptRuntime::StringNewUTF8WithLength(text, length);
}
