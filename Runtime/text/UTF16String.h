// UTF16String: the engine's UTF-16 text for fonts, text layout and GUI contents: the characters,
// their count, and whether the buffer is the string's own (a string may borrow a script string's
// characters instead). Converts through the engine's UTF-8 / UTF-16 routines.
#pragma once

#include <cstdint>

#include "Runtime/core/memory/MemLabel.h"

class ScriptString;

class UTF16String
{
public:
    UTF16String() = default;
    // An invalid UTF-8 sequence leaves the string empty; an empty text allocates nothing.
    explicit UTF16String(const char* utf8, MemLabel label = kMemUTF16String);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other) { Assign(other); return *this; }
    ~UTF16String();

    void InitFromUTF8(const char* utf8);
    // An owned copy of exactly the other's characters (the old owned buffer freed first).
    void Assign(const UTF16String& other);
    // Points at the script string's characters without owning them; valid while that string
    // lives. A null or empty script string gives the empty string.
    void BorrowScriptString(const ScriptString* string);
    // Null for the empty string.
    ScriptString* ToScriptString() const;
    // Equal lengths and characters; a string without a buffer equals any string of length 0.
    bool Equals(const UTF16String& other) const;

    const uint16_t* Chars() const { return m_Chars; }
    int32_t Length() const { return m_Length; }
    bool OwnsBuffer() const { return m_OwnsBuffer; }

private:
    void FreeOwnedBuffer();

    uint16_t* m_Chars = nullptr;
    int32_t m_Length = 0;
    bool m_OwnsBuffer = false;
    MemLabel m_Label = kMemUTF16String;
};
