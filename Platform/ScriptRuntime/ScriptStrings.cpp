// System.String: creation from UTF-8 or UTF-16 text and conversion back to UTF-8.
// Malformed UTF-8 bytes and unpaired surrogates become U+FFFD.
#include <cstdint>
#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptRuntimeInternal.h"
#include "Platform/Text/UTF8Encoding.h"

namespace
{
// Sets the length but leaves the characters and the closing zero to the caller. The length must
// not be negative.
ScriptString* AllocateString(int32_t length)
{
    // One unit more than the length is reserved for the closing zero: three characters take the
    // header offset plus 8 bytes.
    std::size_t size = kScriptStringCharsOffset + (static_cast<std::size_t>(length) + 1) * sizeof(char16_t);
    // Strings hold no references: the collector need not scan them.
    void* memory = ScriptRuntimeInternal::AllocateCollected(size, false);
    if (memory == nullptr)
        ScriptRuntimeInternal::FatalOutOfMemory(size);
    ScriptClass* klass = ScriptClassOf<ScriptString>();
    ScriptRuntimeDetail::ConstructionScope scope(klass);
    ScriptRuntimeDetail::CreateZeroed<ScriptString>(memory);
    auto* string = static_cast<ScriptString*>(memory);
    ScriptObjectAccess::SetLength(string, length);
    return string;
}

// Decodes one code point; advances `at`. Malformed input gives U+FFFD and skips one byte.
char32_t DecodeUTF8(const unsigned char*& at, const unsigned char* end)
{
    // The lead byte is consumed before any check, so loops over this function always move on. The
    // caller must make sure that `at` is before `end`.
    unsigned char lead = *at++;
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t code;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        code = lead & 0x1F;
        // `minimum` is the smallest code point that needs this many bytes. It rejects overlong
        // forms: C0 80 would decode to 0, which is below 0x80.
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        code = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return 0xFFFD;
    // A sequence cut off by the end of the text is caught here, before its missing bytes would be
    // read.
    if (end - at < extra)
        return 0xFFFD;
    // Continuation bytes are checked without moving `at`, so a bad one is decoded again as a lead
    // byte: E2 41 gives U+FFFD and then 'A'.
    for (int i = 0; i < extra; ++i)
        if ((at[i] & 0xC0) != 0x80)
            return 0xFFFD;
    // Each byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82 and ends as 0x20AC.
    for (int i = 0; i < extra; ++i)
        code = (code << 6) | (at[i] & 0x3F);
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    at += extra;
    return code;
}

}

namespace ScriptRuntime
{
ScriptString* StringNewUTF8(const char* text)
{
    // A null pointer can't go to strlen, so it is passed on with length 0 and gives an empty
    // string.
    return StringNewUTF8WithLength(text, text != nullptr ? std::strlen(text) : 0);
}

ScriptString* StringNewUTF8WithLength(const char* text, std::size_t length)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    // Null text makes the range empty whatever length was passed.
    const unsigned char* end = begin + (text != nullptr ? length : 0);
    // The UTF-16 units are counted first, so the string is written in place without a
    // temporary copy.
    std::size_t units = 0;
    // Both passes use the same decoder, so the units counted here match the units written below,
    // replacement characters included.
    for (const unsigned char* at = begin; at < end;)
        units += DecodeUTF8(at, end) >= 0x10000 ? 2 : 1;
    // A count that doesn't fit the int32_t length gives an empty string, not a truncated one.
    if (units > static_cast<std::size_t>(INT32_MAX))
        return StringNewUTF16(nullptr, 0);
    ScriptString* string = AllocateString(static_cast<int32_t>(units));
    char16_t* out = string->GetChars();
    for (const unsigned char* at = begin; at < end;)
    {
        char32_t code = DecodeUTF8(at, end);
        if (code >= 0x10000)
        {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give D83D and
            // whose lower ten bits give DE00.
            code -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        else
            *out++ = static_cast<char16_t>(code);
    }
    *out = 0;
    return string;
}

// A negative length counts as 0. `chars` may be null when the length is 0, since nothing is copied
// then.
ScriptString* StringNewUTF16(const char16_t* chars, int32_t length)
{
    if (length < 0)
        length = 0;
    ScriptString* string = AllocateString(length);
    if (length > 0)
        std::memcpy(string->GetChars(), chars, static_cast<std::size_t>(length) * sizeof(char16_t));
    string->GetChars()[length] = 0;
    return string;
}

// Makes a new string whose ASCII and Latin-1 lowercase letters are raised, so two keys can be
// compared ordinally. The source is left unchanged, and null stays null.
ScriptString* StringToOrdinalIgnoreCaseKey(const ScriptString* string)
{
    if (string == nullptr)
        return nullptr;
    const int32_t length = StringLength(string);
    std::u16string units(StringChars(string), static_cast<size_t>(length));
    for (char16_t& unit : units)
    {
        // Lowercase letters in both ranges lie 32 above their capitals, so E9 becomes C9. F7 is
        // the division sign and stays; FF has its capital outside Latin-1, at U+0178. Other units
        // pass through.
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - 32);
        else if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7)
            unit = static_cast<char16_t>(unit - 32);
        else if (unit == 0xFF)
            unit = 0x178;
    }
    return StringNewUTF16(units.data(), length);
}

int32_t StringLength(const ScriptString* string)
{
    return string != nullptr ? string->GetLength() : 0;
}

const char16_t* StringChars(const ScriptString* string)
{
    return string != nullptr ? string->GetChars() : nullptr;
}

bool StringIsNullOrEmpty(const ScriptString* string)
{
    return string == nullptr || string->GetLength() == 0;
}

bool StringEqualsOrdinal(const ScriptString* a, const ScriptString* b)
{
    // Null equals only null, so it differs from an empty string.
    if (a == nullptr || b == nullptr)
        return a == b;
    // Lengths are compared first, which keeps memcmp inside both strings. Zero units within the
    // text count like any others.
    return a->GetLength() == b->GetLength() &&
           std::memcmp(a->GetChars(), b->GetChars(), sizeof(char16_t) * static_cast<std::size_t>(a->GetLength())) == 0;
}

std::string StringToUTF8(const ScriptString* string)
{
    std::string out;
    if (string == nullptr)
        return out;
    const char16_t* chars = string->GetChars();
    int32_t length = string->GetLength();
    // Only a first estimate: a unit outside ASCII takes two or three bytes, and the string grows
    // as needed.
    out.reserve(static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length; ++i)
    {
        char32_t unit = chars[i];
        // The index is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the replacement case.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF)
        {
            // Reverses the split made in StringNewUTF8WithLength: D83D DE00 gives 0x10000 + 0xF400
            // + 0x200, which is 0x1F600.
            AppendUTF8(out, 0x10000 + ((unit - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
            ++i;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            AppendUTF8(out, 0xFFFD);
        else
            AppendUTF8(out, unit);
    }
    return out;
}
}
