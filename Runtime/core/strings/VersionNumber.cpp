/*
 * Packs a version text into 32 bits with the major number on top, then minor, patch, letter code
 * and build, so that plain integer comparison follows that order. Parsing walks the text once and
 * fills absent trailing parts with defaults.
 */
#include "Runtime/core/strings/VersionNumber.h"

namespace
{
inline uint32_t DigitOf(char c)
{
    return static_cast<uint32_t>(c - '0');
}

uint32_t ReleaseCode(char letter)
{
    // The codes rank the letters: d, a, b, then f and r alike, then p; an unknown letter ranks
    // lowest.
    switch (letter)
    {
    case 'a':
    case 'A':
        return 4;
    case 'b':
    case 'B':
        return 6;
    case 'd':
    case 'D':
        return 2;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 8;
    case 'p':
    case 'P':
        return 10;
    default:
        return 0;
    }
}

uint32_t Pack(uint32_t major, uint32_t minor, uint32_t patch, char letter, uint32_t build)
{
    // Each decimal digit takes 4 bits, so "5.3.4f1" gives 0x05348001.
    return ((major / 10) & 0xF) << 28 | (major % 10) << 24 | (minor % 10) << 20 | (patch % 10) << 16 |
           ReleaseCode(letter) << 12 | ((build / 100) % 10) << 8 | ((build / 10) % 10) << 4 | (build % 10);
}
}

uint32_t VersionStringToNumber(std::string_view text)
{
    if (text.empty())
        return 0;

    size_t i = 0;
    uint32_t major = DigitOf(text[i++]);
    // A second digit 0 to 8 makes a two-digit major; a 9 is never taken (19 reads as 1).
    if (i < text.size() && text[i] >= '0' && text[i] <= '8')
        major = major * 10 + DigitOf(text[i++]);

    uint32_t minor = 0;
    uint32_t patch = 0;
    uint32_t* const parts[] = {&minor, &patch};
    for (uint32_t* part : parts)
    {
        // A text that ends here, even after a dot, counts as letter r with build 0: "12.3" gives
        // 0x12308000. The test also ensures that text[i + 1] exists below.
        if (i == text.size() || (text[i] == '.' && i + 1 == text.size()))
            return Pack(major, minor, patch, 'r', 0);
        if (text[i] != '.')
            break;
        *part = DigitOf(text[i + 1]);
        i += 2;
    }
    if (i == text.size() || (text[i] == '.' && i + 1 == text.size()))
        return Pack(major, minor, patch, 'r', 0);

    const char letter = text[i++];
    uint32_t build = 0;
    // Reads at most three digits: "f1234" gives build 123.
    for (size_t end = i + 3; i < text.size() && i < end && text[i] >= '0' && text[i] <= '9'; ++i)
        build = build * 10 + DigitOf(text[i]);
    return Pack(major, minor, patch, letter, build);
}
