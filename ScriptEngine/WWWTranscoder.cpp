// The escaping tables are ASCII texts turned into bytes once; escaping counts the bytes to
// escape first and writes straight into a result of the exact length.
#include "ScriptEngine/WWWTranscoder.h"

#include <cstring>
#include <vector>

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
    uint8_t escape;
    uint8_t space;
    uint8_t hex[16];
};

EscapeRule MakeRule(const bool (&forbidden)[256], uint8_t escape, uint8_t space, const uint8_t* hex)
{
    EscapeRule rule{};
    for (int b = 0; b < 256; ++b)
        rule.fate[b] = b == 32 ? kSpace : (b < 32 || b > 126 || forbidden[b]) ? kEscaped : kKept;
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

// Text units: bytes, or UTF-16 units that are taken as their byte while below 128.
bool IsByteUnit(uint8_t) { return true; }
bool IsByteUnit(char16_t unit) { return unit < 128; }

// Writes exactly EscapedLength bytes; null at the first unit that is not a byte.
template <class Unit>
uint8_t* EscapeUnitsInto(const EscapeRule& rule, const Unit* input, std::size_t length, uint8_t* out)
{
    for (std::size_t i = 0; i < length; ++i)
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
