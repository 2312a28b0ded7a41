/*
 * Converts between UTF-8 texts and script strings, and lower-cases script strings without regard
 * to the user's language. A null script string becomes an empty text in Utf8 but stays null in
 * LowerInvariant.
 */
#include "Game/Framework/FrameworkText.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Framework
{
ScriptString* Text(const std::string& text)
{
    return ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size());
}

std::string Utf8(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

ScriptString* LowerInvariant(ScriptString* text)
{
    if (text == nullptr)
        return nullptr;
    const int32_t length = ScriptRuntime::StringLength(text);
    // The change is made in a copy, so the string passed in keeps its characters.
    std::u16string lower(ScriptRuntime::StringChars(text), ScriptRuntime::StringChars(text) + length);
    bool changed = false;
    for (char16_t& c : lower)
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        {
            // The offset of 32 holds for ASCII and Latin-1 alike, as 'Z' 90 to 'z' 122.
            c = static_cast<char16_t>(c + 32);
            changed = true;
        }
    return changed ? ScriptRuntime::StringNewUTF16(lower.data(), length) : text;
}
}
