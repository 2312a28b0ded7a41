// A request body under construction: text fields and files, written either URL-encoded or,
// once a file is added, as a multipart form with a random 40-character boundary.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "Platform/ScriptRuntime/ScriptEncoding.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
class WWWForm : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WWWForm, ScriptObject, kEngineAssemblyName, "RevazErevav", "WWWForm")
public:
    using Bytes = ScriptArrayOf<uint8_t>;

    // Draws the boundary from the script random generator: 40 of 0-9, A-Z, a-z.
    WWWForm();

    void AddField(ScriptString* fieldName, ScriptString* value);
    // The value and the encoding are checked before anything is appended, so the four lists
    // keep one entry per field even when this raises.
    void AddField(ScriptString* fieldName, ScriptString* value, System::Text::Encoding* e);
    void AddBinaryData(ScriptString* fieldName, Bytes* contents);
    // Missing names and types follow the contents: a PNG (its signature and more) gives
    // fieldName + ".png" and "image/png", anything else ".dat" and "application/octet-stream".
    // The array itself is kept, not a copy.
    void AddBinaryData(ScriptString* fieldName, Bytes* contents, ScriptString* fileName, ScriptString* mimeType);

    // A new table with the form's one header, "Content-Type".
    System::Collections::Hashtable* get_headers();
    // The body, built anew from the current fields on each read.
    Bytes* get_data();

    System::Collections::Generic::List<Bytes*>* formData;
    System::Collections::Generic::List<ScriptString*>* fieldNames;
    System::Collections::Generic::List<ScriptString*>* fileNames;
    System::Collections::Generic::List<ScriptString*>* types;
    Bytes* boundary;
    bool containsFiles;
};
}
