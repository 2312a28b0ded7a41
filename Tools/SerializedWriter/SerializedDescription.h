// The readable description of a serialized file and its two directions: building the
// file's bytes from a JSON description (types, externals, objects with field values), and
// describing an existing file's bytes as the same JSON (the dump). The layout of the file
// itself is the engine's SerializedFile; this side knows only the objects' fields.
//
//   {
//     "version": 9, "engineVersion": "4.6.5f1", "targetPlatform": 9,     (defaults shown)
//     "typeCount": 0, "wideIDs": false, "bigEndian": false,
//     "types": [{"class": "Holder", "classID": 200, "fields": [{"name": "m_Value", "type": "int"}]}],
//     "externals": [{"path": "b.assets", "guid": "<32 hex digits>", "type": 0}],
//     "objects": [{"localID": 1, "class": "Holder", "fields": {"m_Value": 5}},
//                 {"localID": 2, "classID": 201, "data": "<hex bytes>"}]
//   }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace SerializedTools
{
// The "types" list of a description (absent means none).
bool ParseClassTypes(const Json& description, std::vector<ClassType>& types, std::string& error);

bool BuildSerializedFile(const Json& description, std::vector<uint8_t>& bytes, std::string& error);
bool BuildSerializedFileFromText(const std::string& jsonText, std::vector<uint8_t>& bytes, std::string& error);
// Builds and writes atomically (a temporary file renamed over the path).
bool WriteSerializedFile(const Json& description, const std::string& path, std::string& error);

// Describes a file in the description's form: header settings, externals and objects.
// Objects of a class in types show their fields; with engine types, so do objects of the
// engine's registered classes (from their own type trees); others show their bytes as hex.
// The types are not repeated. The name appears in messages only.
bool DumpSerializedFile(const std::vector<uint8_t>& bytes, const std::string& name,
                        const std::vector<ClassType>& types, Json& description, std::string& error,
                        bool useEngineTypes = false);

// GUIDs print as 32 hex digits, the four words in order, each most significant digit first.
std::string GUIDToHex(const uint32_t words[4]);
bool HexToGUID(const std::string& hex, uint32_t words[4]);
}
