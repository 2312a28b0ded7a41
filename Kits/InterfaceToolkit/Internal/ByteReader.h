// ByteReader: a forward-only reader over UTF-8 text bytes (usually a text resource's): single
// lines, "key = value" tables and comma-separated records with quoting. Every record comes back
// in the one class-wide list, which the next ReadCSV of any reader overwrites.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

class ByteReader : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ByteReader, ScriptObject, kInterfaceToolkitAssemblyName, "", "ByteReader")
public:
    // The bytes are shared with the caller, not copied.
    explicit ByteReader(ScriptArrayOf<uint8_t>* bytes);
    // An absent asset raises the null-reference error.
    explicit ByteReader(RevazErevav::TextAsset* asset);
    // The whole file; a file that cannot be opened or read raises an error for the caller.
    static ByteReader* Open(ScriptString* path);

    bool get_canRead() const { return mBuffer != nullptr && mOffset < mBuffer->GetLength(); }
    ScriptString* ReadLine() { return ReadLine(true); }
    // skipEmptyLines also skips every control byte before the line.
    ScriptString* ReadLine(bool skipEmptyLines);
    // Keys exact; a later line replaces an earlier value; "//" lines are comments.
    System::Collections::Generic::Dictionary<ScriptString*, ScriptString*>* ReadDictionary();
    // The next record, absent at the end or inside an unterminated quoted value.
    BetterList<ScriptString*>* ReadCSV();

    static inline BetterList<ScriptString*>* mTemp = nullptr;

private:
    ScriptArrayOf<uint8_t>* mBuffer;
    int32_t mOffset;
};
