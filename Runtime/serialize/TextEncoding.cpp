#include "Runtime/serialize/TextEncoding.h"

namespace
{
constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kMaxBmp = 0xFFFF;
constexpr uint32_t kMaxUnicode = 0x10FFFF;
constexpr uint32_t kSurrogateHighStart = 0xD800;
constexpr uint32_t kSurrogateHighEnd = 0xDBFF;
constexpr uint32_t kSurrogateLowStart = 0xDC00;
constexpr uint32_t kSurrogateLowEnd = 0xDFFF;

// Trailing bytes announced by each lead byte; 4 and 5 mark forms that are never legal.
constexpr uint8_t TrailingBytes(uint8_t lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

// What the summed bytes of a sequence carry from their lead and continuation markers.
constexpr uint32_t kOffsetsFromUTF8[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                          0x03C82080u, 0xFA082080u, 0x82082080u};
constexpr uint8_t kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

bool IsLegalUTF8(const uint8_t* source, int length)
{
    const uint8_t* end = source + length;
    uint8_t byte = 0;
    switch (length)
    {
    case 4:
        byte = *--end;
        if (byte < 0x80 || byte > 0xBF)
            return false;
        [[fallthrough]];
    case 3:
        byte = *--end;
        if (byte < 0x80 || byte > 0xBF)
            return false;
        [[fallthrough]];
    case 2:
        byte = *--end;
        if (byte > 0xBF)
            return false;
        switch (*source)
        {
        case 0xE0:
            if (byte < 0xA0)
                return false;
            break;
        case 0xED:
            if (byte > 0x9F)
                return false;
            break;
        case 0xF0:
            if (byte < 0x90)
                return false;
            break;
        case 0xF4:
            if (byte > 0x8F)
                return false;
            break;
        default:
            if (byte < 0x80)
                return false;
        }
        [[fallthrough]];
    case 1:
        if (*source >= 0x80 && *source < 0xC2)
            return false;
        break;
    default:
        return false;
    }
    return *source <= 0xF4;
}
}

bool UTF16ToUTF8(const uint16_t* source, size_t unitCount, char* output, size_t* outByteLength)
{
    const uint16_t* end = source + unitCount;
    uint8_t* target = reinterpret_cast<uint8_t*>(output);
    while (source < end)
    {
        uint32_t character = *source++;
        // A high surrogate pairs only with a following low one; anything else stands alone.
        if (character >= kSurrogateHighStart && character <= kSurrogateHighEnd && source < end)
        {
            const uint32_t low = *source;
            if (low >= kSurrogateLowStart && low <= kSurrogateLowEnd)
            {
                character = ((character - kSurrogateHighStart) << 10) + (low - kSurrogateLowStart) + 0x10000;
                ++source;
            }
        }

        int length = 4;
        if (character < 0x80)
            length = 1;
        else if (character < 0x800)
            length = 2;
        else if (character < 0x10000)
            length = 3;

        target += length;
        switch (length)
        {
        case 4:
            *--target = static_cast<uint8_t>((character | 0x80) & 0xBF);
            character >>= 6;
            [[fallthrough]];
        case 3:
            *--target = static_cast<uint8_t>((character | 0x80) & 0xBF);
            character >>= 6;
            [[fallthrough]];
        case 2:
            *--target = static_cast<uint8_t>((character | 0x80) & 0xBF);
            character >>= 6;
            [[fallthrough]];
        case 1:
            *--target = static_cast<uint8_t>(character | kFirstByteMark[length]);
            break;
        }
        target += length;
    }
    *outByteLength = static_cast<size_t>(target - reinterpret_cast<uint8_t*>(output));
    return true;
}

bool UTF8ToUTF16(const char* sourceText, size_t byteCount, uint16_t* output, size_t* outUnitCount)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(sourceText);
    const uint8_t* end = source + byteCount;
    uint16_t* target = output;
    while (source < end)
    {
        const int trailing = TrailingBytes(*source);
        if (trailing > 3)
        {
            *outUnitCount = 0;
            return false;
        }
        if (trailing >= end - source)
            break; // cut off by the end of the input: keep what came before it
        if (!IsLegalUTF8(source, trailing + 1))
        {
            *outUnitCount = 0;
            return false;
        }

        uint32_t character = 0;
        for (int i = trailing; i >= 0; --i)
        {
            character += *source++;
            if (i != 0)
                character <<= 6;
        }
        character -= kOffsetsFromUTF8[trailing];

        if (character <= kMaxBmp)
        {
            if (character >= kSurrogateHighStart && character <= kSurrogateLowEnd)
                *target++ = static_cast<uint16_t>(kReplacementCharacter);
            else
                *target++ = static_cast<uint16_t>(character);
        }
        else if (character > kMaxUnicode)
        {
            *target++ = static_cast<uint16_t>(kReplacementCharacter);
        }
        else
        {
            character -= 0x10000;
            *target++ = static_cast<uint16_t>((character >> 10) + kSurrogateHighStart);
            *target++ = static_cast<uint16_t>((character & 0x3FF) + kSurrogateLowStart);
        }
    }
    *outUnitCount = static_cast<size_t>(target - output);
    return true;
}

bool UTF8ToUTF16String(const std::string& source, std::vector<uint16_t>& output)
{
    output.resize(source.size());
    size_t units = 0;
    const bool result = UTF8ToUTF16(source.data(), source.size(), output.data(), &units);
    output.resize(units);
    return result;
}

int GetRuntimePlatform()
{
    return kRuntimePlatformCode;
}
