// System.Text.Encoding: the two encodings the class library always has, UTF-8 (no byte order
// mark) and seven-bit ASCII, any other the C library's character-set converter knows by name,
// with the conversions between strings and bytes.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace System::Text
{
class Encoding : public ScriptObject
{
    SCRIPT_CLASS(Encoding, ScriptObject, kCoreLibraryName, "System.Text", "Encoding")
public:
    enum Kind : int32_t
    {
        kUTF8 = 0,
        kASCII = 1,
        kNamed = 2,
    };

    // One shared instance of each, made on first use.
    static Encoding* get_UTF8();
    static Encoding* get_ASCII();
    // The encoding of a name, compared without case: "utf-8" and "us-ascii" (or "ascii") give the
    // shared instances, any other name the converter knows a new one. A null name raises
    // ArgumentNullException, an unknown one ArgumentException.
    static Encoding* GetEncoding(ScriptString* name);

    // A null string raises ArgumentNullException. UTF-8 writes an unpaired surrogate as
    // U+FFFD; ASCII writes "?" for every character above 127.
    ScriptArrayOf<uint8_t>* GetBytes(ScriptString* s);
    // A null array raises ArgumentNullException. UTF-8 reads a malformed sequence as U+FFFD;
    // ASCII reads "?" for every byte above 127.
    ScriptString* GetString(ScriptArrayOf<uint8_t>* bytes);
    // "utf-8", "us-ascii" or the lower-cased name asked for, both as names and as mail-header
    // names. Bytes or characters a named encoding cannot convert become "?" and U+FFFD.
    ScriptString* get_WebName();
    ScriptString* get_HeaderName();

    int32_t _kind;
    ScriptString* _name;  // a named encoding's lower-cased name; null for the other two

private:
    static inline Encoding* s_UTF8 = nullptr;
    static inline Encoding* s_ASCII = nullptr;
};
}
