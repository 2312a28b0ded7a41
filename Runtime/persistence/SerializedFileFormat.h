// The serialized file format as data: header layout, format numbers, option bits, the
// in-memory object table entry and external reference, and the block list that holds
// the external references. Pure data and byte helpers; no file or object access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using LocalIdentifierInFile = int32_t;

// The 20-byte header is big-endian in every file.
constexpr uint32_t kSerializedFileHeaderSize = 20;
// The format this engine writes; formats 2 to 8 are still read (metadata at the file's end).
constexpr uint32_t kSerializedFileCurrentVersion = 9;
constexpr uint32_t kSerializedFileFirstVersionWithDataOffset = 9;
constexpr uint32_t kSerializedFileFirstVersionWithPlatform = 8;
constexpr uint32_t kSerializedFileFirstVersionWithEngineVersion = 7;  // also the wide-id flag
constexpr uint32_t kSerializedFileFirstVersionWithExternalName = 6;
constexpr uint32_t kSerializedFileFirstVersionWithGUID = 5;  // also the type and the trailing string

// The only target platform this player loads.
constexpr int32_t kSerializedFileTargetPlatform = 9;
constexpr const char* kSerializedFileEngineVersion = "4.6.5f1";

// Option bits of a serialized file; they are also passed on as transfer flags of object reads,
// with the serialized-reference flag 0x1 added.
constexpr uint32_t kSerializedFileOptionOpened = 0x100;          // set by both open operations
constexpr uint32_t kSerializedFileOptionBuiltinResources = 0x1000000;  // no version check, objects hidden

// Stored class and type id 1012 are read as 1011.
constexpr int32_t kSerializedFileRenamedClassID = 1012;
constexpr int32_t kSerializedFileRenamedClassIDTarget = 1011;

enum SerializedFileEndianness : uint8_t
{
    kSerializedFileLittleEndian = 0,
    kSerializedFileBigEndian = 1,
};

// The header's five fields after the big-endian words are swapped.
struct SerializedFileHeader
{
    uint32_t metadataSize;
    uint32_t fileSize;
    uint32_t version;
    uint32_t dataOffset;
    uint8_t endianness;
};

// One object of the table. byteStart counts from the start of the serialized file (the
// stored start plus the data offset), not from the start of the stream.
struct ObjectEntry
{
    LocalIdentifierInFile localID;
    int32_t byteStart;
    int32_t byteSize;
    int32_t typeID;
    int16_t classID;
    int16_t destroyed;
};

// Four 32-bit words, each stored in the file's byte order.
struct SerializedGUID
{
    uint32_t data[4] = {0, 0, 0, 0};
    bool operator==(const SerializedGUID& other) const { return std::memcmp(data, other.data, sizeof(data)) == 0; }
};

struct ExternalReference
{
    std::string pathName;
    int32_t type = 0;
    SerializedGUID guid;
};

// External references in blocks of 1024: an entry never moves once appended, so the
// persistent manager may keep pointers to entries while the list grows.
class ExternalReferenceList
{
public:
    static constexpr size_t kBlockSize = 1024;

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    ExternalReference& operator[](size_t index) { return (*m_Blocks[index / kBlockSize])[index % kBlockSize]; }
    const ExternalReference& operator[](size_t index) const
    {
        return (*m_Blocks[index / kBlockSize])[index % kBlockSize];
    }

    void push_back(const ExternalReference& reference)
    {
        resize(m_Size + 1);
        (*this)[m_Size - 1] = reference;
    }

    // Growing adds empty entries; shrinking clears the entries past the new size.
    void resize(size_t size)
    {
        while (m_Blocks.size() * kBlockSize < size)
            m_Blocks.push_back(std::make_unique<std::vector<ExternalReference>>(kBlockSize));
        for (size_t index = size; index < m_Size; ++index)
            (*this)[index] = ExternalReference();
        m_Size = size;
    }

    void clear()
    {
        m_Blocks.clear();
        m_Size = 0;
    }

private:
    std::vector<std::unique_ptr<std::vector<ExternalReference>>> m_Blocks;
    size_t m_Size = 0;
};

inline uint16_t SwapBytes16(uint16_t value)
{
    return static_cast<uint16_t>((value >> 8) | (value << 8));
}

inline uint32_t SwapBytes32(uint32_t value)
{
    return __builtin_bswap32(value);
}

inline uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

inline void WriteBigEndian32(uint8_t* bytes, uint32_t value)
{
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}
