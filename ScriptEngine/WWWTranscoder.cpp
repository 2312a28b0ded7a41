// The escaping tables are ASCII texts turned into bytes once; escaping counts the bytes to
// escape first and writes straight into a result of the exact length.
#include "ScriptEngine/WWWTranscoder.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace RevazErevav
{
namespace
{
using Bytes = WWWTranscoder::Bytes;
using System::Text::Encoding;

Bytes* AsciiBytes(const char* text)
{
    return Encoding::get_ASCII()->GetBytes(ScriptRuntime::StringNewUTF8(text));
}

constexpr const char* kURLForbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr const char* kQPForbidden = "&;=?\"'%+_";
constexpr const char* kLowerHex = "0123456789abcdef";
constexpr const char* kUpperHex = "0123456789ABCDEF";

// Encode's table as one lookup per byte: what becomes of each byte value.
enum ByteFate : uint8_t
{
    kKept = 0,
    kSpace = 1,
    kEscaped = 2,
};

struct EscapeRule
{
    uint8_t fate[256];
    // What each byte value becomes, for the loop without a branch per byte: its first output
    // byte (itself, the space byte or the escape) and how many output bytes it takes (1 or 3).
    uint8_t lead[256];
    uint8_t width[256];
    // 1 for the kept bytes below 128, for tests of several units at once. Every kept byte is
    // printable ASCII, so units from 128 up are never kept.
    uint8_t keptASCII[128];
    // Whether every letter and digit is kept, as for every rule but a script's own table.
    bool keepsAlphanumerics;
    uint8_t escape;
    uint8_t space;
    uint8_t hex[16];
};

EscapeRule MakeRule(const bool (&forbidden)[256], uint8_t escape, uint8_t space, const uint8_t* hex)
{
    EscapeRule rule{};
    for (int b = 0; b < 256; ++b)
    {
        rule.fate[b] = b == 32 ? kSpace : (b < 32 || b > 126 || forbidden[b]) ? kEscaped : kKept;
        rule.lead[b] = rule.fate[b] == kKept ? static_cast<uint8_t>(b) : rule.fate[b] == kSpace ? space : escape;
        rule.width[b] = rule.fate[b] == kEscaped ? 3 : 1;
        if (b < 128)
            rule.keptASCII[b] = rule.fate[b] == kKept;
    }
    rule.keepsAlphanumerics = true;
    for (int b = 0; b < 128; ++b)
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
            rule.keepsAlphanumerics = rule.keepsAlphanumerics && rule.fate[b] == kKept;
    rule.escape = escape;
    rule.space = space;
    std::memcpy(rule.hex, hex, sizeof(rule.hex));
    return rule;
}

// The URL rule the script tables describe, made once from the same texts.
const EscapeRule& URLRule()
{
    static const EscapeRule rule = [] {
        bool forbidden[256] = {};
        for (const char* c = kURLForbidden; *c != '\0'; ++c)
            forbidden[static_cast<uint8_t>(*c)] = true;
        return MakeRule(forbidden, 37, 43, reinterpret_cast<const uint8_t*>(kLowerHex));
    }();
    return rule;
}

std::size_t EscapedLength(const EscapeRule& rule, const uint8_t* input, std::size_t length)
{
    std::size_t escaped = 0;
    for (std::size_t i = 0; i < length; ++i)
        escaped += rule.fate[input[i]] == kEscaped;
    return length + 2 * escaped;
}

uint8_t* EscapeByte(const EscapeRule& rule, uint8_t b, uint8_t* out)
{
    switch (rule.fate[b])
    {
    case kKept: *out++ = b; break;
    case kSpace: *out++ = rule.space; break;
    default:
        *out++ = rule.escape;
        *out++ = rule.hex[b >> 4];
        *out++ = rule.hex[b & 15];
        break;
    }
    return out;
}

// Writes all three bytes an escape would and moves on by the width the byte really takes: no
// branch per byte, which a mix of kept and escaped bytes would mispredict. The writes reach
// at most two bytes past the byte's own output: only for a byte that two more units follow,
// whose output covers them.
uint8_t* EscapeWithoutBranches(const EscapeRule& rule, uint8_t b, uint8_t* out)
{
    out[0] = rule.lead[b];
    out[1] = rule.hex[b >> 4];
    out[2] = rule.hex[b & 15];
    return out + rule.width[b];
}

// Text units: bytes, or UTF-16 units that are taken as their byte while below 128.
bool IsByteUnit(uint8_t) { return true; }
bool IsByteUnit(char16_t unit) { return unit < 128; }

// Whether all of a few units are kept: one pass of loads and masks, no branch per unit.
template <class Unit> bool BlockIsKept(const EscapeRule& rule, const Unit* units, std::size_t count)
{
    unsigned all = 0;
    uint8_t kept = 1;
    for (std::size_t j = 0; j < count; ++j)
    {
        const unsigned unit = units[j];
        all |= unit;
        kept &= rule.keptASCII[unit & 127];
    }
    return all < 128 && kept != 0;
}

#if defined(__SSE2__)
// Form text is mostly letters and digits: with SSE2 eight units at a time are tested for that
// and narrowed to bytes in a few instructions.
bool AlphanumericBytes8(__m128i bytes)
{
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    // x - first below count, unsigned, as a signed comparison of both moved by 128.
    const auto inRange = [&](__m128i x, char first, int count) {
        return _mm_cmplt_epi8(_mm_xor_si128(_mm_sub_epi8(x, _mm_set1_epi8(first)), bias),
                              _mm_set1_epi8(static_cast<char>(count ^ 0x80)));
    };
    // Setting bit 5 turns exactly the upper-case letters into lower-case ones.
    const __m128i letter = inRange(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 26);
    const __m128i digit = inRange(bytes, '0', 10);
    return (_mm_movemask_epi8(_mm_or_si128(letter, digit)) & 0xFF) == 0xFF;
}

// Units from 256 up saturate to 0 or 255, neither of them a letter or a digit.
__m128i NarrowUnits8(const char16_t* units)
{
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)), _mm_setzero_si128());
}

__m128i NarrowUnits8(const uint8_t* units)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units));
}

template <class Unit> bool CopyAlphanumeric8(const Unit* units, uint8_t* out)
{
    const __m128i bytes = NarrowUnits8(units);
    if (!AlphanumericBytes8(bytes))
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
    return true;
}

// The whole text when it is letters and digits only: the last eight units again when the text
// is longer (what overlaps is written twice alike), a padded copy when it is shorter.
template <class Unit> bool CopyAlphanumericText(const Unit* units, std::size_t length, uint8_t* out)
{
    if (length >= 8)
    {
        for (std::size_t i = 0; i + 8 <= length; i += 8)
            if (!CopyAlphanumeric8(units + i, out + i))
                return false;
        return length % 8 == 0 || CopyAlphanumeric8(units + length - 8, out + length - 8);
    }
    Unit padded[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
    std::memcpy(padded, units, length * sizeof(Unit));
    uint8_t narrowed[8];
    if (!CopyAlphanumeric8(padded, narrowed))
        return false;
    std::memcpy(out, narrowed, length);
    return true;
}
#endif

// Writes exactly EscapedLength bytes; null at the first unit that is not a byte. Form text is
// mostly kept as it is: eight units are tested together and, all kept, copied as a block.
template <class Unit>
uint8_t* EscapeUnitsInto(const EscapeRule& rule, const Unit* input, std::size_t length, uint8_t* out)
{
#if defined(__SSE2__)
    // What the first attempt wrote is overwritten alike by the general loop when it fails.
    if (rule.keepsAlphanumerics && CopyAlphanumericText(input, length, out))
        return out + length;
#endif
    constexpr std::size_t kBlock = 8;
    std::size_t i = 0;
    for (; i + kBlock <= length; i += kBlock)
    {
        if (BlockIsKept(rule, input + i, kBlock))
        {
            for (std::size_t j = 0; j < kBlock; ++j)
                out[j] = static_cast<uint8_t>(input[i + j]);
            out += kBlock;
            continue;
        }
        for (std::size_t j = 0; j < kBlock; ++j)
        {
            const Unit unit = input[i + j];
            if (!IsByteUnit(unit))
                return nullptr;
            out = i + j + 2 < length ? EscapeWithoutBranches(rule, static_cast<uint8_t>(unit), out)
                                     : EscapeByte(rule, static_cast<uint8_t>(unit), out);
        }
    }
    if (i < length && BlockIsKept(rule, input + i, length - i))
    {
        for (; i < length; ++i)
            *out++ = static_cast<uint8_t>(input[i]);
        return out;
    }
    for (; i < length; ++i)
    {
        if (!IsByteUnit(input[i]))
            return nullptr;
        out = EscapeByte(rule, static_cast<uint8_t>(input[i]), out);
    }
    return out;
}

uint8_t* EscapeInto(const EscapeRule& rule, const uint8_t* input, std::size_t length, uint8_t* out)
{
    return EscapeUnitsInto(rule, input, length, out);
}

Bytes* EscapeToArray(const EscapeRule& rule, const uint8_t* input, std::size_t length)
{
    Bytes* result = ScriptNewArray<uint8_t>(static_cast<int32_t>(EscapedLength(rule, input, length)));
    EscapeInto(rule, input, length, result->begin());
    return result;
}

void RequireArgument(const void* argument, const char* name)
{
    if (argument == nullptr)
    {
        const std::string message = std::string("Value cannot be null.\nParameter name: ") + name;
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", message.c_str());
    }
}
}

void WWWTranscoder::EnsureTables()
{
    if (ucHexChars != nullptr)
        return;
    lcHexChars = AsciiBytes(kLowerHex);
    urlForbidden = AsciiBytes(kURLForbidden);
    qpForbidden = AsciiBytes(kQPForbidden);
    ucHexChars = AsciiBytes(kUpperHex);
}

Bytes* WWWTranscoder::Byte2Hex(uint8_t b, Bytes* hexChars)
{
    RequireArgument(hexChars, "hexChars");
    Bytes* result = ScriptNewArray<uint8_t>(2);
    (*result)[0] = (*hexChars)[b >> 4];
    (*result)[1] = (*hexChars)[b & 15];
    return result;
}

ScriptString* WWWTranscoder::URLEncode(ScriptString* toEncode, Encoding* e)
{
    EnsureTables();
    RequireArgument(e, "e");
    return Encoding::get_ASCII()->GetString(Encode(e->GetBytes(toEncode), urlEscapeChar, urlSpace, urlForbidden, false));
}

Bytes* WWWTranscoder::URLEncode(Bytes* toEncode)
{
    RequireArgument(toEncode, "input");
    return EscapeToArray(URLRule(), toEncode->begin(), static_cast<std::size_t>(toEncode->GetLength()));
}

ScriptString* WWWTranscoder::QPEncode(ScriptString* toEncode, Encoding* e)
{
    EnsureTables();
    RequireArgument(e, "e");
    return Encoding::get_ASCII()->GetString(Encode(e->GetBytes(toEncode), qpEscapeChar, qpSpace, qpForbidden, true));
}

Bytes* WWWTranscoder::Encode(Bytes* input, uint8_t escapeChar, uint8_t space, Bytes* forbidden, bool uppercase)
{
    EnsureTables();
    RequireArgument(input, "input");
    RequireArgument(forbidden, "forbidden");
    bool isForbidden[256] = {};
    for (uint8_t b : *forbidden)
        isForbidden[b] = true;
    const EscapeRule rule = MakeRule(isForbidden, escapeChar, space, (uppercase ? ucHexChars : lcHexChars)->begin());
    return EscapeToArray(rule, input->begin(), static_cast<std::size_t>(input->GetLength()));
}

uint8_t* WWWTranscoder::URLEncodeInto(const uint8_t* input, std::size_t length, uint8_t* out)
{
    return EscapeInto(URLRule(), input, length, out);
}

uint8_t* WWWTranscoder::URLEncodeASCIIInto(const char16_t* input, std::size_t length, uint8_t* out)
{
    return EscapeUnitsInto(URLRule(), input, length, out);
}

bool WWWTranscoder::ByteArrayContains(Bytes* array, uint8_t b)
{
    RequireArgument(array, "array");
    for (uint8_t element : *array)
        if (element == b)
            return true;
    return false;
}

bool WWWTranscoder::SevenBitClean(ScriptString* s, Encoding* e)
{
    RequireArgument(e, "e");
    return SevenBitClean(e->GetBytes(s));
}

bool WWWTranscoder::SevenBitClean(Bytes* input)
{
    RequireArgument(input, "input");
    for (uint8_t b : *input)
        if (b < 32 || b > 126)
            return false;
    return true;
}

SCRIPT_MEMBERS(WWWTranscoder)
{
    SCRIPT_STATIC_FIELD(ucHexChars).Private();
    SCRIPT_STATIC_FIELD(lcHexChars).Private();
    SCRIPT_STATIC_FIELD(urlEscapeChar).Private();
    SCRIPT_STATIC_FIELD(urlSpace).Private();
    SCRIPT_STATIC_FIELD(urlForbidden).Private();
    SCRIPT_STATIC_FIELD(qpEscapeChar).Private();
    SCRIPT_STATIC_FIELD(qpSpace).Private();
    SCRIPT_STATIC_FIELD(qpForbidden).Private();
    SCRIPT_METHOD(Byte2Hex);
    builder.Method<static_cast<ScriptString* (*)(ScriptString*, Encoding*)>(&WWWTranscoder::URLEncode)>("URLEncode");
    builder.Method<static_cast<Bytes* (*)(Bytes*)>(&WWWTranscoder::URLEncode)>("URLEncode");
    SCRIPT_METHOD(QPEncode);
    SCRIPT_METHOD(Encode);
    SCRIPT_METHOD(ByteArrayContains);
    builder.Method<static_cast<bool (*)(ScriptString*, Encoding*)>(&WWWTranscoder::SevenBitClean)>("SevenBitClean");
    builder.Method<static_cast<bool (*)(Bytes*)>(&WWWTranscoder::SevenBitClean)>("SevenBitClean");
}
}
