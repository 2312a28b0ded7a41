// Reading and writing the header and the metadata block of a serialized file over plain
// bytes: where the parts of a file lie, the object table and the external references,
// with every count and range checked before use. Logs through LogMessage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/persistence/SerializedFileFormat.h"

// Where the parts of a file lie, in bytes from the start of the serialized file.
struct SerializedFileLayout
{
    uint32_t version;
    uint32_t metadataOffset;    // first byte of the metadata proper
    uint32_t metadataSize;      // without the endianness byte of the older layout
    uint32_t endiannessOffset;  // header byte 16, or the byte before the older layout's metadata
    uint32_t dataOffset;        // object byte starts count from here
    uint32_t dataEnd;           // no object's data may reach past this
};

// The metadata block as read; the object starts are already made absolute.
struct SerializedFileMetadata
{
    std::string engineVersion;
    int32_t targetPlatform = -2;
    int32_t typeCount = 0;
    bool wideIDs = false;
    std::vector<ObjectEntry> objects;
    ExternalReferenceList externals;
};

// What reading the metadata needs to know besides its bytes.
struct SerializedFileMetadataContext
{
    uint32_t version;
    uint32_t dataOffset;
    uint32_t dataEnd;
    uint32_t options;
    std::string pathName;  // for the version message
};

// What the writer puts into a file besides its objects and external references.
struct SerializedFileWriteSettings
{
    uint32_t version = kSerializedFileCurrentVersion;
    std::string engineVersion = kSerializedFileEngineVersion;
    int32_t targetPlatform = kSerializedFileTargetPlatform;
    int32_t typeCount = 0;  // written as is; no type records follow
    bool wideIDs = false;
    bool bigEndian = false;  // metadata values swapped; object data is written as given
};

SerializedFileHeader ParseSerializedFileHeader(const uint8_t bytes[kSerializedFileHeaderSize]);
void WriteSerializedFileHeader(const SerializedFileHeader& header, uint8_t bytes[kSerializedFileHeaderSize]);

// The header checks of opening a file (silent): false when the header cannot describe a
// file of the given stream.
bool ComputeSerializedFileLayout(const SerializedFileHeader& header, uint64_t streamLength, uint64_t baseOffset,
                                 SerializedFileLayout& layout);

// Reads a metadata block of the file's byte order; false when a field runs past the
// block, a count or an object range is impossible, or the platform or version is refused
// (those two log their messages).
bool ReadSerializedFileMetadata(const uint8_t* bytes, size_t length, bool swapped,
                                const SerializedFileMetadataContext& context, SerializedFileMetadata& metadata);

// Appends the metadata block; object byte starts are taken relative to the data offset.
void WriteSerializedFileMetadata(const SerializedFileWriteSettings& settings, const std::vector<ObjectEntry>& objects,
                                 const ExternalReferenceList& externals, std::vector<uint8_t>& output);

// Whether a file of these settings may be loaded by this player without a version message.
bool IsSupportedEngineVersion(const std::string& version);
