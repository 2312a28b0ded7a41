/*
 * Converts between native UTF-8 text and script strings, compares script strings unit by unit, and
 * passes messages on to the engine's debug log.
 */
#include "Kits/BoneAnimation/BoneKit.h"

#include <cwctype>

#include "ScriptEngine/Debug.h"

namespace ZiruvoZedez
{
namespace
{
ScriptString* s_BoneEmptyString = nullptr;

char16_t LowerUnit(char16_t unit)
{
    // Works on single UTF-16 units, so characters stored as surrogate pairs are not folded, and
    // the result depends on the current C locale.
    return static_cast<char16_t>(std::towlower(static_cast<wint_t>(unit)));
}
}

ScriptString* BoneString(const char* utf8)
{
    return ScriptRuntime::StringNewUTF8(utf8);
}

ScriptString* BoneString(const std::string& utf8)
{
    return ScriptRuntime::StringNewUTF8WithLength(utf8.data(), utf8.size());
}

ScriptString* BoneEmptyString()
{
    // Created on first use and then shared by all callers.
    if (s_BoneEmptyString == nullptr)
        s_BoneEmptyString = ScriptRuntime::StringNewUTF8("");
    return s_BoneEmptyString;
}

std::string BoneText(const ScriptString* text)
{
    // A null string gives empty text, so messages can be built from missing names.
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

bool BoneStringEquals(const ScriptString* a, const ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->GetLength() != b->GetLength())
        return false;
    for (int32_t i = 0; i < a->GetLength(); ++i)
        if (a->GetChars()[i] != b->GetChars()[i])
            return false;
    return true;
}

bool BoneStringEqualsIgnoreCase(const ScriptString* a, const ScriptString* b)
{
    // Null raises an error here, even when both sides are null, whereas BoneStringEquals accepts
    // it.
    if (a == nullptr || b == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (a->GetLength() != b->GetLength())
        return false;
    for (int32_t i = 0; i < a->GetLength(); ++i)
        if (LowerUnit(a->GetChars()[i]) != LowerUnit(b->GetChars()[i]))
            return false;
    return true;
}

void BoneLogWarning(const char* message)
{
    RevazErevav::Debug::LogWarning(BoneString(message));
}

void BoneLogError(const char* message)
{
    RevazErevav::Debug::LogError(BoneString(message));
}
}
