// Golden bytes of a small serialized file, worked out by hand from the format's tables
// (not produced by the writer), and the hex helper the tests spell bytes with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SerializedFileTestData
{
// One object (local id 1, class 200, the int 5 and the float 1.5) and one external
// reference ("b.assets", type 2, GUID 01020304-05060708-090a0b0c-0d0e0f10).
inline const char* const kGoldenFileHex =
    // Header, big-endian: metadata size 79, file size 120, format 9, data offset 112,
    // little-endian data, three reserved bytes.
    "0000004f"
    "00000078"
    "00000009"
    "00000070"
    "00000000"
    // Metadata, little-endian: engine version, platform 9, no types, narrow ids.
    "342e362e35663100"
    "09000000"
    "00000000"
    "00000000"
    // One entry: local id 1, start 0, size 8, type id 200, class 200, not destroyed.
    "01000000"
    "01000000"
    "00000000"
    "08000000"
    "c8000000"
    "c800"
    "0000"
    // One external: dropped empty string, GUID words, type 2, path.
    "01000000"
    "00"
    "04030201"
    "08070605"
    "0c0b0a09"
    "100f0e0d"
    "02000000"
    "622e61737365747300"
    // Trailing empty string; the metadata ends at byte 99.
    "00"
    // Padding up to the data offset 112.
    "00000000000000000000000000"
    // The object: int 5, float 1.5.
    "05000000"
    "0000c03f";

// The description the writer turns into exactly those bytes.
inline const char* const kGoldenFileDescription = R"({
  "types": [{"class": "GoldenHolder", "classID": 200,
             "fields": [{"name": "m_Value", "type": "int"}, {"name": "m_Scale", "type": "float"}]}],
  "externals": [{"path": "b.assets", "guid": "0102030405060708090a0b0c0d0e0f10", "type": 2}],
  "objects": [{"localID": 1, "class": "GoldenHolder", "fields": {"m_Value": 5, "m_Scale": 1.5}}]
})";

inline std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t index = 0; index + 1 < hex.size(); index += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(index, 2), nullptr, 16)));
    return bytes;
}
}
