/*
 * Converts between UTF-8 and the platform's UTF-16 strings, strictly in both directions: one
 * malformed sequence or unpaired surrogate makes the whole result empty rather than shortened or
 * patched. An empty input also gives an empty result, so the answer alone does not tell the two
 * apart.
 */
#include "Platform/Host/PlatformStrings.h"

#include <cstdint>
#include <cstring>

#include "Platform/Text/UTF8Encoding.h"

namespace
{
void AppendUTF16(PlatformString& out, char32_t code)
{
    if (code < 0x10000)
    {
        out += static_cast<char16_t>(code);
        return;
    }
    // The 20 bits left are split in two: U+1F600 leaves 0xF600, giving 0xD83D from the upper ten
    // bits and 0xDE00 from the lower ten.
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (code >> 10));
    out += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
}

// Decodes the well-formed UTF-8 of the Unicode standard's table: false on anything else.
bool DecodeUTF8(const unsigned char* bytes, size_t length, PlatformString& out)
{
    size_t index = 0;
    while (index < length)
    {
        const unsigned char lead = bytes[index];
        int trailing = 0;
        char32_t code = 0;
        char32_t lowest = 0;
        if (lead < 0x80)
            code = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            trailing = 1, code = lead & 0x1F, lowest = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            trailing = 2, code = lead & 0x0F, lowest = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            trailing = 3, code = lead & 0x07, lowest = 0x10000;
        else
            return false;
        // The trailing bytes must lie inside the text, so a sequence cut off at the end fails
        // before anything past it is read.
        if (length - index <= static_cast<size_t>(trailing))
            return false;
        for (int i = 1; i <= trailing; ++i)
        {
            const unsigned char next = bytes[index + i];
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses codes written longer than needed (E0 80 80 gives 0, below 0x800), surrogates (ED
        // A0 80 gives 0xD800) and codes past the last one (F4 90 80 80 gives 0x110000).
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        AppendUTF16(out, code);
        index += 1 + trailing;
    }
    return true;
}
} // namespace

std::string PlatformStringToUTF8(const PlatformString* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    for (size_t index = 0; index < text->size(); ++index)
    {
        const char16_t unit = (*text)[index];
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return std::string();
        if (unit >= 0xD800 && unit <= 0xDBFF)
        {
            if (index + 1 == text->size() || (*text)[index + 1] < 0xDC00 || (*text)[index + 1] > 0xDFFF)
                return std::string();
            const char16_t low = (*text)[++index];
            AppendUTF8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
            continue;
        }
        AppendUTF8(out, unit);
    }
    return out;
}

PlatformString UTF8ToPlatformString(const char* text)
{
    if (text == nullptr)
        return PlatformString();
    PlatformString out;
    // On failure out may hold the part decoded so far, hence the fresh empty string.
    if (!DecodeUTF8(reinterpret_cast<const unsigned char*>(text), std::strlen(text), out))
        return PlatformString();
    return out;
}

PlatformString EngineStringToPlatformString(const std::string& text)
{
    PlatformString out;
    // The stored length is used, so a zero byte inside the text is converted instead of ending it.
    if (!DecodeUTF8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out))
        return PlatformString();
    return out;
}
