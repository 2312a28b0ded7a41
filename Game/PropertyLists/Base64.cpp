/*
 * Converts bytes to Base64 text and back, three bytes to four digits at a time through a 24-bit
 * group. Decode first drops white space, then checks length, padding and digits, and throws
 * PlistError instead of returning partial data.
 */
#include "Game/PropertyLists/Base64.h"

#include "Game/PropertyLists/Plist.h"

namespace Corvane::Speck::Base64
{
namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}

std::string Encode(const std::vector<uint8_t>& bytes)
{
    std::string text;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        const size_t left = bytes.size() - i;
        // Bytes missing from the last group count as zero. The single byte 0x41 gives 0x410000,
        // whose first two digits are both 16, so the text is "QQ==".
        const uint32_t group = (uint32_t(bytes[i]) << 16) | (left > 1 ? uint32_t(bytes[i + 1]) << 8 : 0u) |
                               (left > 2 ? uint32_t(bytes[i + 2]) : 0u);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::vector<uint8_t> Decode(const std::string& text)
{
    std::string digits;
    for (char c : text)
    {
        if (!IsSpace(c))
            digits += c;
    }
    // Checked after the white space is gone, so wrapped text passes. It also keeps the reads up to
    // i + 3 below in range; empty text gives no bytes.
    if (digits.size() % 4 != 0)
        throw PlistError("Invalid length for a Base-64 char array or string.");
    std::vector<uint8_t> bytes;
    bytes.reserve(digits.size() / 4 * 3);
    for (size_t i = 0; i < digits.size(); i += 4)
    {
        const bool last = i + 4 == digits.size();
        const int padding = (digits[i + 3] == '=' ? 1 : 0) + (digits[i + 2] == '=' ? 1 : 0);
        // Padding may stand only in the last group, and a "=" in third place needs another after
        // it: "QQ=A" is refused.
        if ((padding > 0 && !last) || (padding == 1 && digits[i + 2] == '='))
            throw PlistError("The input is not a valid Base-64 string.");
        uint32_t group = 0;
        for (int k = 0; k < 4; ++k)
        {
            // Padding places count as zero. A "=" in the first two places is no digit, so it gives
            // -1 and throws.
            const int value = k >= 4 - padding ? 0 : DigitValue(digits[i + k]);
            if (value < 0)
                throw PlistError("The input is not a valid Base-64 string.");
            group = (group << 6) | uint32_t(value);
        }
        // "QQ==" rebuilds 0x410000; with two padding marks just the top byte, 0x41, is kept.
        bytes.push_back(uint8_t(group >> 16));
        if (padding < 2)
            bytes.push_back(uint8_t(group >> 8));
        if (padding < 1)
            bytes.push_back(uint8_t(group));
    }
    return bytes;
}
}
