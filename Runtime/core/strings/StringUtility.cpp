/*
 * Converts, compares, splits and joins small texts without keeping state. The comparisons share
 * one signed difference, and StrICmp folds both sides before taking it. The hex routines share one
 * digit table and use two characters per byte, with BytesToHexString only adding a string of the
 * right size around BytesToHex.
 */
#include "Runtime/core/strings/StringUtility.h"

#include <cstdio>
#include <cstdlib>

namespace
{
inline char ToLowerASCII(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline int SignedDifference(char a, char b)
{
    // Going through signed char gives the same result where plain char is unsigned: byte 0xE9
    // counts as -23 and so sorts before 'a'.
    return static_cast<int>(static_cast<signed char>(a)) - static_cast<int>(static_cast<signed char>(b));
}

inline uint8_t HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    return static_cast<uint8_t>(c - 'A' + 10);
}

const char kHexDigits[] = "0123456789abcdef";
}

std::vector<std::string> SplitString(const char* text, size_t length, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        // The extra pass at i == length closes the last piece, and testing it first keeps
        // text[length] from being read. Splitting "a,,b" at ',' gives "a" and "b".
        if (i == length || text[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

bool BeginsWith(std::string_view text, std::string_view prefix)
{
    // substr stops at the end of text, so a text shorter than the prefix simply compares unequal;
    // an empty prefix matches.
    return text.substr(0, prefix.size()) == prefix;
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const char ca = ToLowerASCII(*a);
        const char cb = ToLowerASCII(*b);
        // When the two are equal, testing one for the terminator covers both.
        if (ca != cb || ca == '\0')
            return SignedDifference(ca, cb);
    }
}

int StrCmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        if (*a != *b || *a == '\0')
            return SignedDifference(*a, *b);
    }
}

std::string ConcatCStrings(const char* a, const char* b)
{
    std::string result(a);
    result.append(b);
    return result;
}

std::string ConcatStringCString(const std::string& text, const char* b)
{
    std::string result(text);
    result.append(b);
    return result;
}

int StringToInt(const char* text)
{
    // Parsing stops at the first character that is no digit and gives 0 when there is no number,
    // so "0" and "x" look alike to the caller.
    return static_cast<int>(strtol(text, nullptr, 10));
}

std::string IntToString(int value)
{
    char buffer[255];
    snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

float StringToFloatSimple(const char* text, int* consumed)
{
    // Leading spaces are not skipped. "-1.5x" gives -1.5 with 4 characters consumed, and a lone
    // "-" gives zero with 1 consumed.
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    // Double accumulation keeps the fraction's rounding below single precision.
    double value = 0.0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10.0 + (*p - '0');
    if (*p == '.')
    {
        ++p;
        double weight = 0.1;
        for (; *p >= '0' && *p <= '9'; ++p)
        {
            value += (*p - '0') * weight;
            weight *= 0.1;
        }
    }
    if (consumed != nullptr)
        *consumed = static_cast<int>(p - text);
    return static_cast<float>(negative ? -value : value);
}

int FormatToBuffer(char* buffer, size_t size, const char* format, va_list arguments)
{
    // A result of size or more means that the text was cut to fit.
    return vsnprintf(buffer, size, format, arguments);
}

void HexToBytes(const char* text, size_t count, uint8_t* out)
{
    // "3F" gives 3 * 16 + 15 = 63.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>((HexDigitValue(text[2 * i]) << 4) | HexDigitValue(text[2 * i + 1]));
}

void BytesToHex(const uint8_t* bytes, size_t count, char* out)
{
    for (size_t i = 0; i < count; ++i)
    {
        out[2 * i] = kHexDigits[bytes[i] >> 4];
        out[2 * i + 1] = kHexDigits[bytes[i] & 0xF];
    }
}

std::string BytesToHexString(const uint8_t* bytes, size_t count)
{
    // Sized beforehand, because BytesToHex writes straight into the string's characters.
    std::string text(2 * count, '\0');
    BytesToHex(bytes, count, text.data());
    return text;
}
