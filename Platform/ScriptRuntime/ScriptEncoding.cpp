// UTF-8 goes through the runtime's own string conversions; ASCII maps each character below
// 128 to its byte and everything else to "?"; named encodings convert from and to UTF-16
// through iconv.
#include "Platform/ScriptRuntime/ScriptEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace System::Text
{
namespace
{
// For kNamed the caller must still set `_name`, which both conversions and get_WebName read.
Encoding* MakeEncoding(Encoding::Kind kind)
{
    Encoding* encoding = ScriptNew<Encoding>();
    encoding->_kind = kind;
    return encoding;
}

// The byte order is spelled out because with plain "UTF-16" iconv may write or consume a byte
// order mark. The converted bytes are read directly as char16_t and the other way round.
constexpr const char* kUTF16 = "UTF-16LE";

// Owns one iconv handle for one direction. Opening may fail, so IsOpen must hold before Convert is
// called.
class Converter
{
public:
    Converter(const std::string& to, const std::string& from) : m_Handle(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_Handle);
    }
    // A copy would close the same handle a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool IsOpen() const { return m_Handle != reinterpret_cast<iconv_t>(-1); }

    // Converts input whole; an input unit the target cannot hold, or a malformed one, is
    // skipped (inputStep bytes) and replaced by the replacement bytes.
    std::vector<char> Convert(const char* input, size_t length, size_t inputStep, const std::string& replacement)
    {
        // A first guess at the size: 3 UTF-16 units are 6 bytes and get 6 * 4 + 16 = 40. The loop
        // grows the buffer when that is not enough.
        std::vector<char> output(length * 4 + 16);
        char* in = const_cast<char*>(input);
        size_t inLeft = length;
        size_t written = 0;
        while (true)
        {
            // Worked out anew on each pass, because a resize may move the buffer.
            char* out = output.data() + written;
            size_t outLeft = output.size() - written;
            // Once no input is left, iconv is called with a null input, which writes out any
            // pending shift sequence. Empty input goes straight here, writes nothing and ends the
            // loop.
            size_t result = inLeft > 0 ? iconv(m_Handle, &in, &inLeft, &out, &outLeft)
                                       : iconv(m_Handle, nullptr, nullptr, &out, &outLeft);
            // Updated even when iconv fails: it has already stored what it converted before the
            // stop and moved `in` past it, so the next pass carries on from there.
            written = output.size() - outLeft;
            if (result != static_cast<size_t>(-1))
            {
                if (inLeft == 0)
                    break;
                continue;
            }
            // The output was full. No input is lost, so the same position is tried again with
            // twice the room.
            if (errno == E2BIG)
            {
                output.resize(output.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL (a unit cut off at the end): replace it and go on.
            size_t skipped = std::min(inputStep, inLeft);
            in += skipped;
            // Taking the smaller of the two keeps a unit cut off at the end from wrapping inLeft
            // below zero.
            inLeft -= skipped;
            // The replacement is copied by hand, outside iconv's own E2BIG check, so its room has
            // to be secured here.
            if (output.size() - written < replacement.size())
                output.resize(output.size() * 2 + replacement.size());
            std::memcpy(output.data() + written, replacement.data(), replacement.size());
            written += replacement.size();
            // Puts the converter back in its initial state, so the input after the skipped unit is
            // read afresh.
            iconv(m_Handle, nullptr, nullptr, nullptr, nullptr);
        }
        output.resize(written);
        return output;
    }

private:
    iconv_t m_Handle;
};

// Works on A to Z alone and does not depend on the locale: 'U' is 85 and becomes 85 - 65 + 97 =
// 117, 'u'. Bytes of longer UTF-8 sequences pass unchanged.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
}

Encoding* Encoding::GetEncoding(ScriptString* name)
{
    if (name == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: name");
    const std::string lower = LowerAscii(ScriptRuntime::StringToUTF8(name));
    if (lower == "utf-8" || lower == "utf8")
        return get_UTF8();
    if (lower == "us-ascii" || lower == "ascii")
        return get_ASCII();
    // Only names made of the characters charset names use reach the converter, whose own
    // syntax ("//TRANSLIT" suffixes) stays out of reach.
    bool plain = !lower.empty();
    // A slash fails here, and so does an embedded NUL, which would otherwise cut the name short at
    // c_str().
    for (char c : lower)
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                          c == ':');
    // Both directions are tried because GetBytes and GetString each need one of them, and iconv
    // may know a charset in one direction only. A name that is not plain never gets as far as
    // iconv.
    if (!plain || !Converter(kUTF16, lower).IsOpen() || !Converter(lower, kUTF16).IsOpen())
    {
        const std::string message = "'" + ScriptRuntime::StringToUTF8(name) + "' is not a supported encoding name.";
        ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
    }
    // Each call makes a new object for a named encoding, while the UTF-8 and ASCII ones are
    // shared. The lower-case spelling is stored, so "ISO-8859-1" comes back from get_WebName as
    // "iso-8859-1".
    Encoding* encoding = MakeEncoding(kNamed);
    encoding->_name = ScriptRuntime::StringNewUTF8(lower.c_str());
    return encoding;
}

Encoding* Encoding::get_UTF8()
{
    // Created on first use and handed out again afterwards, so callers of get_UTF8 share one
    // object.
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
    if (_kind == kNamed)
    {
        // A converter is opened for each call, so no conversion state carries over from one string
        // to the next.
        Converter converter(ScriptRuntime::StringToUTF8(_name), kUTF16);
        // Lengths are in bytes here: 5 characters are passed as 10, and a character the target
        // lacks is skipped in steps of 2.
        std::vector<char> converted =
            converter.Convert(reinterpret_cast<const char*>(chars), sizeof(char16_t) * static_cast<size_t>(length),
                              sizeof(char16_t), "?");
        ScriptArrayOf<uint8_t>* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(converted.size()));
        if (!converted.empty())
            std::memcpy(bytes->begin(), converted.data(), converted.size());
        return bytes;
    }
    ScriptArrayOf<uint8_t>* bytes = ScriptNewArray<uint8_t>(length);
    // One byte per UTF-16 unit, so the array is exactly as long as the string. U+00E9 is 233 and
    // gives one "?", while a character stored as a surrogate pair gives two.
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
    if (_kind == kNamed)
    {
        Converter converter(kUTF16, ScriptRuntime::StringToUTF8(_name));
        // The replacement is added to output that is already UTF-16, so it is passed as the two
        // raw bytes of U+FFFD and not as text. With a step of 1, decoding tries again at the very
        // next byte after a bad one.
        const char16_t replacement = u'\uFFFD';
        std::vector<char> converted =
            converter.Convert(reinterpret_cast<const char*>(bytes->begin()), static_cast<size_t>(bytes->GetLength()), 1,
                              std::string(reinterpret_cast<const char*>(&replacement), sizeof(replacement)));
        // The size is in bytes and the string wants units: 12 bytes make 6. The buffer holds whole
        // units, since iconv writes complete ones and the replacement is 2 bytes.
        return ScriptRuntime::StringNewUTF16(reinterpret_cast<const char16_t*>(converted.data()),
                                             static_cast<int32_t>(converted.size() / sizeof(char16_t)));
    }
    std::vector<char16_t> chars(static_cast<std::size_t>(bytes->GetLength()));
    for (int32_t i = 0; i < bytes->GetLength(); ++i)
        chars[static_cast<std::size_t>(i)] = (*bytes)[i] < 128 ? char16_t((*bytes)[i]) : u'?';
    return ScriptRuntime::StringNewUTF16(chars.data(), bytes->GetLength());
}

ScriptString* Encoding::get_WebName()
{
    // A named encoding returns its stored string; the two built-in kinds make a new string on
    // every call.
    if (_kind == kNamed)
        return _name;
    return ScriptRuntime::StringNewUTF8(_kind == kUTF8 ? "utf-8" : "us-ascii");
}

ScriptString* Encoding::get_HeaderName()
{
    return get_WebName();
}

SCRIPT_MEMBERS(Encoding)
{
    SCRIPT_FIELD(_kind).Private();
    SCRIPT_FIELD(_name).Private();
    SCRIPT_STATIC_FIELD(s_UTF8).Private();
    SCRIPT_STATIC_FIELD(s_ASCII).Private();
    SCRIPT_METHOD(get_UTF8);
    SCRIPT_METHOD(get_ASCII);
    SCRIPT_METHOD(GetEncoding);
    SCRIPT_METHOD(GetBytes);
    SCRIPT_METHOD(GetString);
    SCRIPT_METHOD(get_WebName);
    SCRIPT_METHOD(get_HeaderName);
}
}
