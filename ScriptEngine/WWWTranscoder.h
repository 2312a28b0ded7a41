// Byte-level escaping for web requests: URL encoding ("+" for a space, "%" and lower-case hex),
// quoted-printable encoding ("_" for a space, "=" and upper-case hex) and the seven-bit test.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptEncoding.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
class WWWTranscoder : public ScriptObject
{
    SCRIPT_CLASS(WWWTranscoder, ScriptObject, kEngineAssemblyName, "RevazErevav", "WWWTranscoder")
public:
    using Bytes = ScriptArrayOf<uint8_t>;

    static Bytes* Byte2Hex(uint8_t b, Bytes* hexChars);
    // The escaped text, in ASCII; null string or encoding raises.
    static ScriptString* URLEncode(ScriptString* toEncode, System::Text::Encoding* e);
    static Bytes* URLEncode(Bytes* toEncode);
    static ScriptString* QPEncode(ScriptString* toEncode, System::Text::Encoding* e);
    // One run per input byte: a space becomes `space`; 32..126 outside `forbidden` stays;
    // anything else becomes `escapeChar` and two hex digits, high nibble first.
    static Bytes* Encode(Bytes* input, uint8_t escapeChar, uint8_t space, Bytes* forbidden, bool uppercase);
    static bool ByteArrayContains(Bytes* array, uint8_t b);
    static bool SevenBitClean(ScriptString* s, System::Text::Encoding* e);
    // Every byte in 32..126; true for an empty array.
    static bool SevenBitClean(Bytes* input);

    static inline Bytes* ucHexChars = nullptr;
    static inline Bytes* lcHexChars = nullptr;
    static inline uint8_t urlEscapeChar = 37;
    static inline uint8_t urlSpace = 43;
    static inline Bytes* urlForbidden = nullptr;
    static inline uint8_t qpEscapeChar = 61;
    static inline uint8_t qpSpace = 95;
    static inline Bytes* qpForbidden = nullptr;

    // The URL escape written straight into a buffer with room for three bytes per input unit,
    // for callers that build a body of many pieces; the end of what was written. The UTF-16
    // form reads text as its UTF-8 bytes while every unit is below 128, and answers null at the
    // first unit that is not (what it wrote so far is then to be discarded).
    static uint8_t* URLEncodeInto(const uint8_t* input, std::size_t length, uint8_t* out);
    static uint8_t* URLEncodeASCIIInto(const char16_t* input, std::size_t length, uint8_t* out);

    // Fills the static tables once; every member that reads them calls it first.
    static void EnsureTables();
};
}
