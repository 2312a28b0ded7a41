// UTF-8 goes through the runtime's own string conversions; ASCII maps each character below
// 128 to its byte and everything else to "?".
#include "Platform/ScriptRuntime/ScriptEncoding.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace System::Text
{
namespace
{
Encoding* MakeEncoding(Encoding::Kind kind)
{
    Encoding* encoding = ScriptNew<Encoding>();
    encoding->_kind = kind;
    return encoding;
}
}

Encoding* Encoding::get_UTF8()
{
    if (s_UTF8 == nullptr)
        s_UTF8 = MakeEncoding(kUTF8);
    return s_UTF8;
}

Encoding* Encoding::get_ASCII()
{
    if (s_ASCII == nullptr)
        s_ASCII = MakeEncoding(kASCII);
    return s_ASCII;
}

ScriptArrayOf<uint8_t>* Encoding::GetBytes(ScriptString* s)
{
    if (s == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: s");
    if (_kind == kUTF8)
    {
        const std::string text = ScriptRuntime::StringToUTF8(s);
        ScriptArrayOf<uint8_t>* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(text.size()));
        if (!text.empty())
            std::memcpy(bytes->begin(), text.data(), text.size());
        return bytes;
    }
    const int32_t length = ScriptRuntime::StringLength(s);
    const char16_t* chars = ScriptRuntime::StringChars(s);
    ScriptArrayOf<uint8_t>* bytes = ScriptNewArray<uint8_t>(length);
    for (int32_t i = 0; i < length; ++i)
        (*bytes)[i] = chars[i] < 128 ? static_cast<uint8_t>(chars[i]) : static_cast<uint8_t>('?');
    return bytes;
}

ScriptString* Encoding::GetString(ScriptArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: bytes");
    if (_kind == kUTF8)
        return ScriptRuntime::StringNewUTF8WithLength(reinterpret_cast<const char*>(bytes->begin()),
                                                      static_cast<std::size_t>(bytes->GetLength()));
    std::vector<char16_t> chars(static_cast<std::size_t>(bytes->GetLength()));
    for (int32_t i = 0; i < bytes->GetLength(); ++i)
        chars[static_cast<std::size_t>(i)] = (*bytes)[i] < 128 ? char16_t((*bytes)[i]) : u'?';
    return ScriptRuntime::StringNewUTF16(chars.data(), bytes->GetLength());
}

ScriptString* Encoding::get_WebName()
{
    return ScriptRuntime::StringNewUTF8(_kind == kUTF8 ? "utf-8" : "us-ascii");
}

ScriptString* Encoding::get_HeaderName()
{
    return get_WebName();
}

SCRIPT_MEMBERS(Encoding)
{
    SCRIPT_FIELD(_kind).Private();
    SCRIPT_STATIC_FIELD(s_UTF8).Private();
    SCRIPT_STATIC_FIELD(s_ASCII).Private();
    SCRIPT_METHOD(get_UTF8);
    SCRIPT_METHOD(get_ASCII);
    SCRIPT_METHOD(GetBytes);
    SCRIPT_METHOD(GetString);
    SCRIPT_METHOD(get_WebName);
    SCRIPT_METHOD(get_HeaderName);
}
}
