// Members of WWW. Everything reaching the engine request goes through the internal calls; the
// header text, the charset and escaping are worked out here.
#include "ScriptEngine/WWW.h"

#include <optional>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/WWWCalls.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/WWWTranscoder.h"

namespace RevazErevav
{
namespace
{
using System::Text::Encoding;

[[noreturn]] void RaiseNotDone(const char* message)
{
    ScriptRuntime::Raise(ScriptNew<DarevException>(ScriptRuntime::StringNewUTF8(message)));
}

std::u16string Chars(ScriptString* text)
{
    return std::u16string(ScriptRuntime::StringChars(text), static_cast<size_t>(ScriptRuntime::StringLength(text)));
}

ScriptString* NewString(const std::u16string& text)
{
    return ScriptRuntime::StringNewUTF16(text.data(), static_cast<int32_t>(text.size()));
}

std::u16string UpperInvariant(std::u16string text)
{
    for (char16_t& c : text)
    {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0;
}

std::u16string Trim(const std::u16string& text, bool (*trimmed)(char16_t))
{
    size_t begin = 0, end = text.size();
    while (begin < end && trimmed(text[begin]))
        ++begin;
    while (end > begin && trimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The charset a Content-Type value names (maybe empty), none without "charset" and an "=" after it.
std::optional<std::u16string> CharsetOf(const std::u16string& contentType)
{
    const std::u16string lower = [&] {
        std::u16string copy = contentType;
        for (char16_t& c : copy)
        {
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
        }
        return copy;
    }();
    const size_t charset = lower.find(u"charset");
    if (charset == std::u16string::npos)
        return std::nullopt;
    const size_t equals = contentType.find(u'=', charset);
    if (equals == std::u16string::npos)
        return std::nullopt;
    std::u16string name = Trim(contentType.substr(equals + 1), &IsWhiteSpace);
    name = Trim(name, [](char16_t c) { return c == u'\'' || c == u'"'; });
    name = Trim(name, &IsWhiteSpace);
    const size_t semicolon = name.find(u';');
    if (semicolon != std::u16string::npos)
        name = name.substr(0, semicolon);
    return name;
}
}

WWW::WWW(ScriptString* url)
{
    ScriptRuntime::RegisterFinalizer(this, &WWW::Finalize);
    InitWWW(url, nullptr, nullptr);
}

WWW::WWW(ScriptString* url, WWWForm* form)
{
    ScriptRuntime::RegisterFinalizer(this, &WWW::Finalize);
    if (form == nullptr)
        ScriptRuntime::RaiseNullReference();
    ScriptArrayOf<ScriptString*>* headers = FlattenedHeadersFrom(form->get_headers());
    Bytes* body = form->get_data();
    InitWWW(url, body, headers);
}

void WWW::Dispose()
{
    DestroyWWW(true);
}

void WWW::Finalize(ScriptObject* object)
{
    try
    {
        static_cast<WWW*>(object)->DestroyWWW(false);
    }
    catch (const ScriptThrownException&)
    {
        // A finalizer has no caller to raise into.
    }
}

void WWW::InitWWW(ScriptString* url, Bytes* postData, ScriptArrayOf<ScriptString*>* iHeaders)
{
    CallEngine<InternalCalls::WWW::InitWWW>(this, url, postData, iHeaders);
}

void WWW::DestroyWWW(bool cancel)
{
    CallEngine<InternalCalls::WWW::DestroyWWW>(this, cancel);
}

bool WWW::get_isDone()
{
    return CallEngine<InternalCalls::WWW::get_isDone>(this);
}

WWW::Bytes* WWW::get_bytes()
{
    return Bytes::View(CallEngine<InternalCalls::WWW::get_bytes>(this));
}

ScriptString* WWW::get_error()
{
    return CallEngine<InternalCalls::WWW::get_error>(this);
}

ScriptString* WWW::get_url()
{
    return CallEngine<InternalCalls::WWW::get_url>(this);
}

ScriptString* WWW::get_responseHeadersString()
{
    return CallEngine<InternalCalls::WWW::get_responseHeadersString>(this);
}

WWW::Headers* WWW::get_responseHeaders()
{
    if (!get_isDone())
        RaiseNotDone("WWW is not finished downloading yet");
    return ParseHTTPHeaderString(get_responseHeadersString());
}

ScriptString* WWW::get_text()
{
    if (!get_isDone())
        RaiseNotDone("WWW is not ready downloading yet");
    return GetTextEncoder()->GetString(get_bytes());
}

Encoding* WWW::GetTextEncoder()
{
    return TextEncoderFor(get_responseHeaders());
}

Encoding* WWW::TextEncoderFor(Headers* headers)
{
    ScriptString* contentType = nullptr;
    if (!headers->TryGetValue(ScriptRuntime::StringNewUTF8("CONTENT-TYPE"), &contentType))
        return Encoding::get_UTF8();
    const std::optional<std::u16string> charset = CharsetOf(Chars(contentType));
    if (!charset)
        return Encoding::get_UTF8();
    const std::u16string& name = *charset;
    try
    {
        return Encoding::GetEncoding(NewString(name));
    }
    catch (const ScriptThrownException&)
    {
        Debug::Log(NewString(u"Unsupported encoding: '" + name + u"'"));
        return Encoding::get_UTF8();
    }
}

Texture2D* WWW::GetTexture(bool markNonReadable)
{
    return static_cast<Texture2D*>(CallEngine<InternalCalls::WWW::GetTexture>(this, markNonReadable));
}

Texture2D* WWW::get_texture()
{
    return GetTexture(false);
}

AudioClip* WWW::GetAudioClipInternal(bool threeD, bool stream, bool compressed, AudioType audioType)
{
    return static_cast<AudioClip*>(CallEngine<InternalCalls::WWW::GetAudioClipInternal>(
        this, threeD, stream, compressed, static_cast<int32_t>(audioType)));
}

AudioClip* WWW::get_audioClip()
{
    return GetAudioClipInternal(true, false, false, AudioType::UNKNOWN);
}

AudioClip* WWW::GetAudioClip(bool threeD)
{
    return GetAudioClipInternal(threeD, false, false, AudioType::UNKNOWN);
}

AudioClip* WWW::GetAudioClip(bool threeD, bool stream)
{
    return GetAudioClipInternal(threeD, stream, false, AudioType::UNKNOWN);
}

AudioClip* WWW::GetAudioClip(bool threeD, bool stream, AudioType audioType)
{
    return GetAudioClipInternal(threeD, stream, false, audioType);
}

AssetBundle* WWW::get_assetBundle()
{
    return static_cast<AssetBundle*>(CallEngine<InternalCalls::WWW::get_assetBundle>(this));
}

ScriptString* WWW::EscapeURL(ScriptString* s, Encoding* e)
{
    if (s == nullptr)
        return nullptr;
    if (ScriptRuntime::StringLength(s) == 0)
        return ScriptRuntime::StringNewUTF8("");
    if (e == nullptr)
        return nullptr;
    return WWWTranscoder::URLEncode(s, e);
}

ScriptString* WWW::EscapeURL(ScriptString* s)
{
    return EscapeURL(s, Encoding::get_UTF8());
}

ScriptArrayOf<ScriptString*>* WWW::FlattenedHeadersFrom(System::Collections::Hashtable* headers)
{
    if (headers == nullptr)
        return nullptr;
    auto* flattened = ScriptNewArray<ScriptString*>(headers->get_Count() * 2);
    for (int32_t i = 0; i < headers->get_Count(); ++i)
    {
        (*flattened)[2 * i] = ScriptRuntime::StringNewUTF8(ScriptRuntime::ObjectToStringUTF8(headers->KeyAt(i), "").c_str());
        (*flattened)[2 * i + 1] =
            ScriptRuntime::StringNewUTF8(ScriptRuntime::ObjectToStringUTF8(headers->ValueAt(i), "").c_str());
    }
    return flattened;
}

WWW::Headers* WWW::ParseHTTPHeaderString(ScriptString* input)
{
    if (input == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentException", "input was null to ParseHTTPHeaderString");
    auto* headers = ScriptNew<Headers>();
    const std::u16string text = Chars(input);
    size_t start = 0;
    bool first = true;
    while (start < text.size())
    {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string line = text.substr(start, end - start);
        start = end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2
                                                                                                           : end + 1;
        if (first && line.rfind(u"HTTP", 0) == 0)
        {
            first = false;
            headers->set_Item(ScriptRuntime::StringNewUTF8("STATUS"), NewString(line));
            continue;
        }
        first = false;
        const size_t separator = line.find(u": ");
        if (separator == std::u16string::npos)
            continue;
        headers->set_Item(NewString(UpperInvariant(line.substr(0, separator))), NewString(line.substr(separator + 2)));
    }
    return headers;
}

SCRIPT_MEMBERS(WWW)
{
    builder.Interface<System::IDisposable>();
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_METHOD(Dispose);
    SCRIPT_METHOD(InitWWW).Private();
    SCRIPT_METHOD(DestroyWWW).Private();
    SCRIPT_METHOD(get_isDone);
    SCRIPT_METHOD(get_bytes);
    SCRIPT_METHOD(get_error);
    SCRIPT_METHOD(get_url);
    SCRIPT_METHOD(get_responseHeadersString).Private();
    SCRIPT_METHOD(get_responseHeaders);
    SCRIPT_METHOD(get_text);
    SCRIPT_METHOD(GetTextEncoder).Private();
    SCRIPT_METHOD(TextEncoderFor);
    SCRIPT_METHOD(GetTexture).Private();
    SCRIPT_METHOD(get_texture);
    SCRIPT_METHOD(GetAudioClipInternal).Private();
    SCRIPT_METHOD(get_audioClip);
    builder.Method<static_cast<AudioClip* (WWW::*)(bool)>(&WWW::GetAudioClip)>("GetAudioClip");
    builder.Method<static_cast<AudioClip* (WWW::*)(bool, bool)>(&WWW::GetAudioClip)>("GetAudioClip");
    builder.Method<static_cast<AudioClip* (WWW::*)(bool, bool, AudioType)>(&WWW::GetAudioClip)>("GetAudioClip");
    SCRIPT_METHOD(get_assetBundle);
    SCRIPT_METHOD(get_DefaultEncoding);
    builder.Method<static_cast<ScriptString* (*)(ScriptString*)>(&WWW::EscapeURL)>("EscapeURL");
    builder.Method<static_cast<ScriptString* (*)(ScriptString*, Encoding*)>(&WWW::EscapeURL)>("EscapeURL");
    SCRIPT_METHOD(FlattenedHeadersFrom);
    SCRIPT_METHOD(ParseHTTPHeaderString);
}
}
