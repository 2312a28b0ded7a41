// SerializedFile: one serialized file, read from disk or memory blocks through a block
// cacher (header, metadata, object table, external references, single objects created
// and read on request), or built in memory and laid out as a file by the writing side.
// Uses the cachers and binary transfers, the class registry and the object map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/objects/Object.h"
#include "Runtime/persistence/SerializedFileFormat.h"
#include "Runtime/persistence/SerializedFileMetadata.h"

class CacheReaderBase;
class ResourceImage;
class TypeTree;

// The three side files of a serialized file, in the order "resG", "res", "resS".
constexpr int kSerializedFileResourceImageCount = 3;

// Block size of files opened over memory blocks (a downloaded archive's blocks).
constexpr int kSerializedFileMemoryBlockSize = 102400;

class SerializedFile
{
public:
    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Opening. Both set the options bit 0x100 and read the header and the metadata; on
    // failure the file is unusable and the owner destroys it.
    bool InitializeRead(const std::string& path, ResourceImage* const resourceImages[kSerializedFileResourceImageCount],
                        int cacheBlockSize, int cacheBlockCount, uint32_t options, uint32_t baseOffset = 0);
    // The blocks are not copied and must outlive the file; every block but the last holds
    // kSerializedFileMemoryBlockSize bytes.
    bool InitializeMemoryBlocks(const std::string& path, uint8_t* const* blocks, uint32_t totalLength,
                                uint32_t baseOffset, uint32_t options);

    bool ReadHeader();
    bool ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* metadata, uint32_t length,
                      uint32_t dataEnd);
    bool ReadMetadataSwapped(uint32_t version, uint32_t dataOffset, const uint8_t* metadata, uint32_t length,
                             uint32_t dataEnd);

    // Creates (object null) or re-reads (object given) the object with the local id. An
    // absent or destroyed id changes nothing. The type tree out is never written (these
    // files carry none); the changed flag is set to false whenever data is read.
    void ReadObject(LocalIdentifierInFile localID, InstanceID instanceID, ObjectCreationMode mode, bool persistent,
                    TypeTree** typeTree, bool* typeTreeChanged, Object*& object);

    bool IsAvailable(LocalIdentifierInFile localID) const;
    // The stored class id, or -1 for an id the file does not hold.
    ClassID GetClassID(LocalIdentifierInFile localID) const;
    // Live ids whose class is registered with a factory, in table order.
    void GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const;
    LocalIdentifierInFile GetHighestLocalID() const;
    // True when the entry existed; otherwise a destroyed entry is inserted in its place.
    bool MarkDestroyed(LocalIdentifierInFile localID);

    void AddExternalReference(const ExternalReference& reference);
    const ExternalReferenceList& GetExternalReferences() const { return m_Externals; }
    ExternalReferenceList& GetExternalReferences() { return m_Externals; }

    const std::vector<ObjectEntry>& GetObjectEntries() const { return m_Objects; }
    const ObjectEntry* FindEntry(LocalIdentifierInFile localID) const;
    uint32_t GetBaseOffset() const { return m_BaseOffset; }
    uint32_t GetOptions() const { return m_Options; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    const std::string& GetEngineVersion() const { return m_EngineVersion; }
    const std::string& GetStreamName() const { return m_StreamName; }
    bool IsDirty() const { return m_Dirty; }
    bool IsOpenedFromMemory() const { return m_OpenedFromMemory; }
    CacheReaderBase* GetStreamReader() const { return m_Reader; }

    // Writing: objects are collected in memory in any order and laid out by local id.
    void InitializeWrite(const SerializedFileWriteSettings& settings);
    // False (after logging) for a local id already in the file or data too large for the format.
    bool AddObjectData(LocalIdentifierInFile localID, ClassID classID, int32_t typeID, const void* data,
                       size_t size, bool destroyed = false);
    // The object's binary transfer; transfer flags as the writer's transfer gets them.
    bool WriteObject(Object& object, LocalIdentifierInFile localID, uint32_t transferFlags = 0);
    // The whole file: header, metadata and the objects' data in local id order.
    bool FinishWriting(std::vector<uint8_t>& output) const;
    // Writes to a temporary file beside the path and renames it over the path.
    bool WriteToFile(const std::string& path) const;

private:
    void NoteObjectsOutsideClassRegistry() const;
    bool ReadMetadataWithByteOrder(uint32_t version, uint32_t dataOffset, const uint8_t* metadata, uint32_t length,
                                   uint32_t dataEnd, bool swapped);
    std::vector<ObjectEntry>::iterator LowerBound(LocalIdentifierInFile localID);
    std::vector<ObjectEntry>::const_iterator LowerBound(LocalIdentifierInFile localID) const;

    uint32_t m_BaseOffset = 0;
    std::vector<ObjectEntry> m_Objects;
    uint8_t m_Endianness = kSerializedFileLittleEndian;
    bool m_Dirty = false;
    bool m_OpenedFromMemory = false;
    uint32_t m_Options = 0;
    int32_t m_TargetPlatform = -2;
    ExternalReferenceList m_Externals;
    CacheReaderBase* m_Reader = nullptr;
    ResourceImage* m_ResourceImages[kSerializedFileResourceImageCount] = {nullptr, nullptr, nullptr};
    std::string m_EngineVersion;
    std::string m_StreamName;  // the stream reader's name, for messages

    // Writing side.
    SerializedFileWriteSettings m_WriteSettings;
    std::vector<ObjectEntry> m_WriteObjects;  // byteStart: offset of the object's bytes in m_WriteData
    std::vector<uint8_t> m_WriteData;
};

// Why a serialized file on disk cannot be loaded, for start-up messages: "missing", "unreadable
// (reason)", "truncated at byte N", "wrong format version X" or "corrupt"; empty when its header
// is sound (its contents may still be damaged).
std::string DescribeSerializedFileFault(const std::string& path);
