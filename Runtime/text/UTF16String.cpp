/*
 * Holds UTF-16 text in a buffer that is either owned and freed here or borrowed from a script
 * string. The methods that set the text first drop the old buffer through FreeOwnedBuffer, where
 * m_OwnsBuffer alone decides whether memory is freed. Equals and ToScriptString only read, so both
 * kinds of buffer work alike.
 */
#include "Runtime/text/UTF16String.h"

#include <cstring>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/serialize/TextEncoding.h"

UTF16String::UTF16String(const char* utf8, MemLabel label) : m_Label(label)
{
    InitFromUTF8(utf8);
}

UTF16String::UTF16String(const UTF16String& other) : m_Label(other.m_Label)
{
    Assign(other);
}

UTF16String::~UTF16String()
{
    FreeOwnedBuffer();
}

void UTF16String::FreeOwnedBuffer()
{
    if (m_OwnsBuffer)
        FreeWithLabel(m_Chars, m_Label);
    m_Chars = nullptr;
    m_Length = 0;
    m_OwnsBuffer = false;
}

void UTF16String::InitFromUTF8(const char* utf8)
{
    FreeOwnedBuffer();
    const size_t byteCount = utf8 != nullptr ? std::strlen(utf8) : 0;
    if (byteCount == 0)
        return;
    // UTF-8 never takes fewer bytes than UTF-16 units.
    m_Chars = static_cast<uint16_t*>(AllocateWithLabel(byteCount * sizeof(uint16_t), 16, m_Label, 0, __FILE__,
                                                       __LINE__));
    m_OwnsBuffer = true;
    size_t unitCount = 0;
    // A failed conversion leaves the buffer owned, so it is still freed later although the length
    // is 0.
    if (!UTF8ToUTF16(utf8, byteCount, m_Chars, &unitCount))
        unitCount = 0;
    m_Length = static_cast<int32_t>(unitCount);
}

void UTF16String::Assign(const UTF16String& other)
{
    // Without this test the characters would be freed before they are copied.
    if (&other == this)
        return;
    FreeOwnedBuffer();
    if (other.m_Length == 0)
        return;
    // Allocated under this string's own label, the one FreeOwnedBuffer will pass back.
    m_Chars = static_cast<uint16_t*>(AllocateWithLabel(other.m_Length * sizeof(uint16_t), 16, m_Label, 0, __FILE__,
                                                       __LINE__));
    std::memcpy(m_Chars, other.m_Chars, other.m_Length * sizeof(uint16_t));
    m_Length = other.m_Length;
    m_OwnsBuffer = true;
}

void UTF16String::BorrowScriptString(const ScriptString* string)
{
    FreeOwnedBuffer();
    const int32_t length = string != nullptr ? ScriptRuntime::StringLength(string) : 0;
    if (length == 0)
        return;
    // m_OwnsBuffer stays false after FreeOwnedBuffer, so these characters are never freed here.
    m_Chars = const_cast<uint16_t*>(reinterpret_cast<const uint16_t*>(ScriptRuntime::StringChars(string)));
    m_Length = length;
}

ScriptString* UTF16String::ToScriptString() const
{
    if (m_Length == 0 || m_Chars == nullptr)
        return nullptr;
    // A single UTF-16 unit needs at most 3 UTF-8 bytes and a surrogate pair 4, so 4 per unit plus
    // the terminator is enough.
    std::vector<char> utf8(static_cast<size_t>(m_Length) * 4 + 1);
    size_t byteLength = 0;
    UTF16ToUTF8(m_Chars, m_Length, utf8.data(), &byteLength);
    utf8[byteLength] = '\0';
    return ScriptingStringNewUTF8(utf8.data());
}

bool UTF16String::Equals(const UTF16String& other) const
{
    if (m_Length != other.m_Length)
        return false;
    if (other.m_Chars == nullptr)
        return true;
    return std::memcmp(m_Chars, other.m_Chars, m_Length * sizeof(uint16_t)) == 0;
}
