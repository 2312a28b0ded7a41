/*
 * Makes, converts and compares the runtime's strings for the kit. The comparisons work on UTF-16
 * code units, with no regard to language or case, and accept none on either side.
 */
#include "Kits/StateKit/KitAssembly.h"

#include <cstring>

namespace StateWorks::StateKit
{
namespace
{
ScriptString* s_KitEmptyString = nullptr;
}

ScriptString* KitString(const char* utf8)
{
    return ScriptRuntime::StringNewUTF8(utf8);
}

ScriptString* KitString(const std::string& utf8)
{
    // The length is passed on, so a zero byte inside the text does not end it.
    return ScriptRuntime::StringNewUTF8WithLength(utf8.data(), utf8.size());
}

ScriptString* KitEmptyString()
{
    if (s_KitEmptyString == nullptr)
        s_KitEmptyString = ScriptRuntime::StringNewUTF8("");
    return s_KitEmptyString;
}

std::string KitText(const ScriptString* text)
{
    return text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
}

bool KitIsNullOrEmpty(const ScriptString* text)
{
    return text == nullptr || text->GetLength() == 0;
}

bool KitStringEquals(const ScriptString* a, const ScriptString* b)
{
    if (a == b)
        return true;
    // Lengths must be found equal first, as memcmp reads that many units from both.
    if (a == nullptr || b == nullptr || a->GetLength() != b->GetLength())
        return false;
    return std::memcmp(a->GetChars(), b->GetChars(), sizeof(char16_t) * static_cast<size_t>(a->GetLength())) == 0;
}

int KitStringCompare(const ScriptString* a, const ScriptString* b)
{
    // None against text gives 0 - 1 = -1; two nones give 0.
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    int32_t length = a->GetLength() < b->GetLength() ? a->GetLength() : b->GetLength();
    for (int32_t i = 0; i < length; ++i)
        if (a->GetChars()[i] != b->GetChars()[i])
            return a->GetChars()[i] < b->GetChars()[i] ? -1 : 1;
    // "Speed" against "Speed2" matches over five units, then 0 - 1 gives -1: the shorter sorts
    // first.
    return (a->GetLength() > b->GetLength()) - (a->GetLength() < b->GetLength());
}
}
