// The escaping tables are ASCII texts turned into bytes once; escaping writes into a buffer
// reserved at twice the input.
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

Bytes* NewBytes(const std::vector<uint8_t>& data)
{
    Bytes* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(data.size()));
    if (!data.empty())
        std::memcpy(bytes->begin(), data.data(), data.size());
    return bytes;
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
    lcHexChars = AsciiBytes("0123456789abcdef");
    urlForbidden = AsciiBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
    qpForbidden = AsciiBytes("&;=?\"'%+_");
    ucHexChars = AsciiBytes("0123456789ABCDEF");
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
    EnsureTables();
    return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden, false);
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
    const Bytes& hex = uppercase ? *ucHexChars : *lcHexChars;
    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(input->GetLength()) * 2);
    for (uint8_t b : *input)
    {
        if (b == 32)
            out.push_back(space);
        else if (b > 32 && b < 127 && !isForbidden[b])
            out.push_back(b);
        else
        {
            out.push_back(escapeChar);
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 15]);
        }
    }
    return NewBytes(out);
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
