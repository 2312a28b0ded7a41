// libFuzzer entry over what a web server sends a script's request: the input is the response's
// header text, a NUL byte, then its body. The headers are parsed as WWW does, the body's
// encoding is chosen from them and the body decoded in it. Any header text must parse, any
// charset name must either convert or fall back to UTF-8, and decoding must not read outside
// the body.
// Seeds: typical responses with and without a charset.
#include <cstdint>
#include <cstring>
#include <string>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/WWW.h"

namespace
{
void StartFuzzedScripting()
{
    // The unknown-charset message goes through the script side's Debug.
    StartEngineForFuzzing(EngineStartOptions());
    ScriptClassManager& scripting = GetScriptClassManager();
    scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName});
    scripting.AwakeFromLoad(kAwakeDefault);
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::string nul(1, '\0');
    seeds.Add("latin1.txt", "Content-Type: text/plain; charset='ISO-8859-1'\n" + nul + "caf\xE9");
    seeds.Add("utf8-flowed.txt", "HTTP/1.1 200 OK\r\nContent-Type: text/plain;charset=utf-8; format=flowed\r\n" + nul +
                                     "caf\xC3\xA9");
    seeds.Add("no-charset.txt", "Content-Length: 3\nX-Flag:on\n" + nul + "abc");
    seeds.Add("shift-jis.txt", "content-type: text/html; charset=\"Shift_JIS\"\n" + nul + "\x82\xA0");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartFuzzedScripting(), true);
    (void)started;
    const char* text = reinterpret_cast<const char*>(data);
    const void* separator = std::memchr(data, 0, size);
    const size_t headerLength = separator != nullptr ? static_cast<const uint8_t*>(separator) - data : size;
    const size_t bodyStart = separator != nullptr ? headerLength + 1 : size;
    auto* body = ScriptNewArray<uint8_t>(static_cast<int32_t>(size - bodyStart));
    if (size > bodyStart)
        std::memcpy(body->begin(), data + bodyStart, size - bodyStart);

    ScriptString* headerText = ScriptRuntime::StringNewUTF8WithLength(text, headerLength);
    RevazErevav::WWW::Headers* headers = RevazErevav::WWW::ParseHTTPHeaderString(headerText);
    System::Text::Encoding* encoding = RevazErevav::WWW::TextEncoderFor(headers);
    ScriptString* decoded = encoding->GetString(body);
    if (decoded == nullptr)
        __builtin_trap();
    return 0;
}
