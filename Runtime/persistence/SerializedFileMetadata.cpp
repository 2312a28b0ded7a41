#include "Runtime/persistence/SerializedFileMetadata.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"

namespace
{
// A cursor over the metadata buffer: every read is checked against the end, and once one
// fails every later read fails too, so a parse can test once per record.
class MetadataReader
{
public:
    MetadataReader(const uint8_t* bytes, size_t length, bool swapped)
        : m_Cursor(bytes), m_End(bytes + length), m_Swapped(swapped)
    {
    }

    size_t Remaining() const { return static_cast<size_t>(m_End - m_Cursor); }
    bool Failed() const { return m_Failed; }

    bool ReadBytes(void* output, size_t size)
    {
        if (m_Failed || Remaining() < size)
        {
            m_Failed = true;
            return false;
        }
        std::memcpy(output, m_Cursor, size);
        m_Cursor += size;
        return true;
    }

    uint32_t Read32()
    {
        uint32_t value = 0;
        ReadBytes(&value, 4);
        return m_Swapped ? SwapBytes32(value) : value;
    }

    uint16_t Read16()
    {
        uint16_t value = 0;
        ReadBytes(&value, 2);
        return m_Swapped ? SwapBytes16(value) : value;
    }

    // An 8-byte id keeps only its low 32 bits, which lie first in a little-endian file.
    uint32_t ReadWideID()
    {
        uint8_t bytes[8] = {};
        ReadBytes(bytes, 8);
        uint32_t value;
        std::memcpy(&value, bytes + (m_Swapped ? 4 : 0), 4);
        return m_Swapped ? SwapBytes32(value) : value;
    }

    // A NUL-ended string; a string without its NUL inside the buffer fails.
    std::string ReadString()
    {
        if (m_Failed)
            return std::string();
        const uint8_t* terminator = std::find(m_Cursor, m_End, uint8_t(0));
        if (terminator == m_End)
        {
            m_Failed = true;
            return std::string();
        }
        std::string text(reinterpret_cast<const char*>(m_Cursor), terminator - m_Cursor);
        m_Cursor = terminator + 1;
        return text;
    }

private:
    const uint8_t* m_Cursor;
    const uint8_t* m_End;
    bool m_Swapped;
    bool m_Failed = false;
};

class MetadataWriter
{
public:
    MetadataWriter(std::vector<uint8_t>& output, bool swapped) : m_Output(output), m_Swapped(swapped) {}

    void WriteBytes(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Output.insert(m_Output.end(), bytes, bytes + size);
    }
    void Write32(uint32_t value)
    {
        value = m_Swapped ? SwapBytes32(value) : value;
        WriteBytes(&value, 4);
    }
    void Write16(uint16_t value)
    {
        value = m_Swapped ? SwapBytes16(value) : value;
        WriteBytes(&value, 2);
    }
    // The low word carries the id; the high word is its sign extension.
    void WriteWideID(int32_t id)
    {
        const uint32_t low = static_cast<uint32_t>(id);
        const uint32_t high = id < 0 ? 0xFFFFFFFFu : 0u;
        if (m_Swapped)
        {
            Write32(high);
            Write32(low);
        }
        else
        {
            Write32(low);
            Write32(high);
        }
    }
    void WriteString(const std::string& text) { WriteBytes(text.c_str(), text.size() + 1); }

private:
    std::vector<uint8_t>& m_Output;
    bool m_Swapped;
};

int32_t RenameClassID(int32_t classID)
{
    return classID == kSerializedFileRenamedClassID ? kSerializedFileRenamedClassIDTarget : classID;
}

// The smallest number of metadata bytes one external reference takes in a format.
size_t MinimumExternalReferenceSize(uint32_t version)
{
    size_t size = 1;  // the path name's NUL
    if (version >= kSerializedFileFirstVersionWithExternalName)
        size += 1;
    if (version >= kSerializedFileFirstVersionWithGUID)
        size += sizeof(SerializedGUID) + 4;
    return size;
}

bool ReadObjectTable(MetadataReader& reader, const SerializedFileMetadataContext& context,
                     SerializedFileMetadata& metadata)
{
    const int32_t count = static_cast<int32_t>(reader.Read32());
    const size_t entrySize = metadata.wideIDs ? 24 : 20;
    if (reader.Failed() || count < 0 || static_cast<size_t>(count) > reader.Remaining() / entrySize)
        return false;

    metadata.objects.reserve(count);
    for (int32_t index = 0; index < count; ++index)
    {
        ObjectEntry entry;
        entry.localID = static_cast<int32_t>(metadata.wideIDs ? reader.ReadWideID() : reader.Read32());
        const int32_t storedStart = static_cast<int32_t>(reader.Read32());
        entry.byteSize = static_cast<int32_t>(reader.Read32());
        entry.typeID = RenameClassID(static_cast<int32_t>(reader.Read32()));
        entry.classID = static_cast<int16_t>(RenameClassID(static_cast<int16_t>(reader.Read16())));
        entry.destroyed = static_cast<int16_t>(reader.Read16());
        if (reader.Failed())
            return false;

        // Computed wide: a start near the top of the 32-bit range must not wrap into the file.
        const int64_t start = int64_t(context.dataOffset) + storedStart;
        if (start < 0 || entry.byteSize < 0 || start + entry.byteSize > int64_t(context.dataEnd))
            return false;
        entry.byteStart = static_cast<int32_t>(start);
        metadata.objects.push_back(entry);
    }
    return true;
}

bool ReadExternalReferences(MetadataReader& reader, uint32_t version, SerializedFileMetadata& metadata)
{
    const int32_t count = static_cast<int32_t>(reader.Read32());
    if (reader.Failed() || count < 0 || static_cast<size_t>(count) > reader.Remaining() / MinimumExternalReferenceSize(version))
        return false;

    metadata.externals.resize(count);
    for (int32_t index = 0; index < count; ++index)
    {
        ExternalReference& reference = metadata.externals[index];
        if (version >= kSerializedFileFirstVersionWithExternalName)
            reader.ReadString();
        if (version >= kSerializedFileFirstVersionWithGUID)
        {
            for (uint32_t& word : reference.guid.data)
                word = reader.Read32();
            reference.type = static_cast<int32_t>(reader.Read32());
        }
        reference.pathName = reader.ReadString();
        if (reader.Failed())
            return false;
    }
    return true;
}
}

SerializedFileHeader ParseSerializedFileHeader(const uint8_t bytes[kSerializedFileHeaderSize])
{
    SerializedFileHeader header;
    header.metadataSize = ReadBigEndian32(bytes);
    header.fileSize = ReadBigEndian32(bytes + 4);
    header.version = ReadBigEndian32(bytes + 8);
    header.dataOffset = ReadBigEndian32(bytes + 12);
    header.endianness = bytes[16];
    return header;
}

void WriteSerializedFileHeader(const SerializedFileHeader& header, uint8_t bytes[kSerializedFileHeaderSize])
{
    WriteBigEndian32(bytes, header.metadataSize);
    WriteBigEndian32(bytes + 4, header.fileSize);
    WriteBigEndian32(bytes + 8, header.version);
    WriteBigEndian32(bytes + 12, header.dataOffset);
    bytes[16] = header.endianness;
    bytes[17] = bytes[18] = bytes[19] = 0;
}

bool ComputeSerializedFileLayout(const SerializedFileHeader& header, uint64_t streamLength, uint64_t baseOffset,
                                 SerializedFileLayout& layout)
{
    if (header.metadataSize == 0xFFFFFFFFu || header.version == 1 || header.version > kSerializedFileCurrentVersion)
        return false;
    if (baseOffset + header.fileSize > streamLength)
        return false;

    layout.version = header.version;
    if (header.version >= kSerializedFileFirstVersionWithDataOffset)
    {
        // The metadata itself must lie inside the file before a byte of it is read.
        if (header.dataOffset > header.fileSize ||
            uint64_t(kSerializedFileHeaderSize) + header.metadataSize > header.fileSize)
            return false;
        layout.metadataOffset = kSerializedFileHeaderSize;
        layout.metadataSize = header.metadataSize;
        layout.endiannessOffset = 16;
        layout.dataOffset = header.dataOffset;
        layout.dataEnd = header.fileSize;
        return true;
    }

    if (header.metadataSize == 0 || header.metadataSize > header.fileSize)
        return false;
    layout.endiannessOffset = header.fileSize - header.metadataSize;
    layout.metadataOffset = layout.endiannessOffset + 1;
    layout.metadataSize = header.metadataSize - 1;
    layout.dataOffset = 0;
    layout.dataEnd = layout.endiannessOffset;
    return true;
}

bool IsSupportedEngineVersion(const std::string& version)
{
    const size_t lineFeed = version.find('\n');
    if (lineFeed != std::string::npos)
        return version.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return version == kSerializedFileEngineVersion;
}

bool ReadSerializedFileMetadata(const uint8_t* bytes, size_t length, bool swapped,
                                const SerializedFileMetadataContext& context, SerializedFileMetadata& metadata)
{
    MetadataReader reader(bytes, length, swapped);
    const uint32_t version = context.version;

    if (version >= kSerializedFileFirstVersionWithEngineVersion)
        metadata.engineVersion = reader.ReadString();

    if (version >= kSerializedFileFirstVersionWithPlatform)
    {
        metadata.targetPlatform = static_cast<int32_t>(reader.Read32());
        if (reader.Failed())
            return false;
        if (metadata.targetPlatform != kSerializedFileTargetPlatform)
        {
            LogError(FormatString("The file can not be loaded because it was created for another build target that "
                                  "is not compatible with this platform.\nPlease make sure to build asset bundles "
                                  "using the build target platform that it is used by.\nFile's Build target is: %d\n",
                                  metadata.targetPlatform));
            return false;
        }
    }

    metadata.typeCount = static_cast<int32_t>(reader.Read32());
    if (reader.Failed())
        return false;
    if (metadata.typeCount != 0)
        LogError("Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");

    if (version >= kSerializedFileFirstVersionWithEngineVersion)
        metadata.wideIDs = reader.Read32() != 0;

    if (!ReadObjectTable(reader, context, metadata))
        return false;

    if (metadata.typeCount == 0 && !metadata.objects.empty() &&
        (context.options & kSerializedFileOptionBuiltinResources) == 0 &&
        !IsSupportedEngineVersion(metadata.engineVersion))
    {
        LogError(FormatString("Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
                              context.pathName.c_str(), kSerializedFileEngineVersion, metadata.engineVersion.c_str()));
        return false;
    }

    if (!ReadExternalReferences(reader, version, metadata))
        return false;

    if (version >= kSerializedFileFirstVersionWithGUID)
        reader.ReadString();
    return !reader.Failed();
}

void WriteSerializedFileMetadata(const SerializedFileWriteSettings& settings, const std::vector<ObjectEntry>& objects,
                                 const ExternalReferenceList& externals, std::vector<uint8_t>& output)
{
    MetadataWriter writer(output, settings.bigEndian);
    const uint32_t version = settings.version;

    if (version >= kSerializedFileFirstVersionWithEngineVersion)
        writer.WriteString(settings.engineVersion);
    if (version >= kSerializedFileFirstVersionWithPlatform)
        writer.Write32(static_cast<uint32_t>(settings.targetPlatform));
    writer.Write32(static_cast<uint32_t>(settings.typeCount));
    if (version >= kSerializedFileFirstVersionWithEngineVersion)
        writer.Write32(settings.wideIDs ? 1 : 0);

    writer.Write32(static_cast<uint32_t>(objects.size()));
    for (const ObjectEntry& entry : objects)
    {
        if (settings.wideIDs && version >= kSerializedFileFirstVersionWithEngineVersion)
            writer.WriteWideID(entry.localID);
        else
            writer.Write32(static_cast<uint32_t>(entry.localID));
        writer.Write32(static_cast<uint32_t>(entry.byteStart));
        writer.Write32(static_cast<uint32_t>(entry.byteSize));
        writer.Write32(static_cast<uint32_t>(entry.typeID));
        writer.Write16(static_cast<uint16_t>(entry.classID));
        writer.Write16(static_cast<uint16_t>(entry.destroyed));
    }

    writer.Write32(static_cast<uint32_t>(externals.size()));
    for (size_t index = 0; index < externals.size(); ++index)
    {
        const ExternalReference& reference = externals[index];
        if (version >= kSerializedFileFirstVersionWithExternalName)
            writer.WriteString(std::string());
        if (version >= kSerializedFileFirstVersionWithGUID)
        {
            for (uint32_t word : reference.guid.data)
                writer.Write32(word);
            writer.Write32(static_cast<uint32_t>(reference.type));
        }
        writer.WriteString(reference.pathName);
    }

    if (version >= kSerializedFileFirstVersionWithGUID)
        writer.WriteString(std::string());
}
