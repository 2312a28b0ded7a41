// An object's data in the engine's binary transfer layout, written from readable JSON
// values by walking a class's type tree, and read back into JSON the same way. Scalars
// are little-endian at their natural width; arrays and strings are a 32-bit count and the
// elements; align marks pad with zeros to the next multiple of 4 from the object's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace SerializedTools
{
// A byte builder for object data, for tools and tests that lay out objects by hand.
class ObjectDataWriter
{
public:
    void WriteBytes(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
    }
    template <class T>
    void Write(T value)
    {
        WriteBytes(&value, sizeof(value));
    }
    // A count, the characters, then padding to 4.
    void WriteString(const std::string& text)
    {
        Write<int32_t>(static_cast<int32_t>(text.size()));
        WriteBytes(text.data(), text.size());
        Align4();
    }
    void Align4() { m_Bytes.resize((m_Bytes.size() + 3) & ~size_t(3), 0); }

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// Values of a structure are a JSON object by field name (every field, no others); an
// array or string node takes a JSON array, a text ("char" elements) or hex digits
// ("UInt8" elements and TypelessData); a node whose only child is an array takes that
// array's value directly (strings and vectors). References are {"m_FileID", "m_PathID"}.
bool WriteObjectData(const TypeNode& root, const Json& values, ObjectDataWriter& writer, std::string& error);

// The reverse: every byte must be consumed; a count larger than the bytes left fails.
bool ReadObjectData(const TypeNode& root, const uint8_t* data, size_t size, Json& values, std::string& error);

std::string BytesToHex(const uint8_t* data, size_t size);
bool HexToBytes(const std::string& hex, std::vector<uint8_t>& bytes);
}
