/*
 * Opens a serialized file through a block cacher, keeps its object table sorted by local id, and
 * creates or refills single objects from their byte ranges on request. Both opening calls install
 * a reader and run ReadHeader, which checks the layout before the metadata fills the table and the
 * external references; lookups and ReadObject depend on that table. Writing keeps its own table
 * and byte buffer, started by InitializeWrite, filled by AddObjectData or WriteObject, and laid
 * out by FinishWriting. The external reference list is the one thing both sides share: reading
 * replaces it and writing emits it.
 */
#include "Runtime/persistence/SerializedFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>
#include <climits>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/CachedReader.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/FileCacherRead.h"
#include "Runtime/serialize/MemoryCacher.h"

namespace
{
// Object data starts on 8-byte boundaries, so a transfer's 4-byte alignment inside an
// object is the same counted from the object or from the file.
constexpr uint64_t kObjectDataAlignment = 8;
// Format 9 puts the object data on a 16-byte boundary after the metadata.
constexpr uint64_t kDataOffsetAlignment = 16;

// Rounds up by integer division, so a value already on the boundary stays put: with alignment 8,
// 13 gives 20 / 8 * 8 = 16, and 16 gives 23 / 8 * 8 = 16. The alignment must not be zero.
uint64_t AlignUp(uint64_t value, uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Compares an entry with a bare id, the form std::lower_bound needs, so a search does not have to
// build a dummy entry.
bool LessLocalID(const ObjectEntry& entry, LocalIdentifierInFile localID)
{
    return entry.localID < localID;
}

constexpr uint32_t kAllHideFlags = 15;

// The metadata's temporary copy, released on every way out of the header read.
class TemporaryBuffer
{
public:
    // A size of zero still allocates one byte. The memory label here must match the one the
    // destructor frees with.
    explicit TemporaryBuffer(size_t size)
        : m_Data(static_cast<uint8_t*>(
              AllocateWithLabel(std::max<size_t>(size, 1), 16, kMemTempAlloc, 0, __FILE__, __LINE__)))
    {
    }
    ~TemporaryBuffer() { FreeWithLabel(m_Data, kMemTempAlloc); }
    // A copy would hold the same pointer and free it a second time, so copying is ruled out.
    TemporaryBuffer(const TemporaryBuffer&) = delete;
    TemporaryBuffer& operator=(const TemporaryBuffer&) = delete;
    uint8_t* Data() const { return m_Data; }

private:
    uint8_t* m_Data;
};
}

SerializedFile::SerializedFile() = default;

// Only the reader is owned here; the resource images and any memory blocks belong to the caller.
SerializedFile::~SerializedFile()
{
    delete m_Reader;
}

// A null image array is accepted and leaves all the image slots null. The base offset is where the
// serialized file begins inside the stream, so later reads add it to the offsets found in the
// file. ReadHeader comes last because it uses the reader, the base offset, the options and the
// stream name.
bool SerializedFile::InitializeRead(const std::string& path,
                                    ResourceImage* const resourceImages[kSerializedFileResourceImageCount],
                                    int cacheBlockSize, int cacheBlockCount, uint32_t options, uint32_t baseOffset)
{
    m_BaseOffset = baseOffset;
    delete m_Reader;
    m_Reader = new FileCacherRead(path, static_cast<size_t>(cacheBlockSize), static_cast<size_t>(cacheBlockCount));
    for (int index = 0; index < kSerializedFileResourceImageCount; ++index)
        m_ResourceImages[index] = resourceImages != nullptr ? resourceImages[index] : nullptr;
    m_Options = options | kSerializedFileOptionOpened;
    m_StreamName = m_Reader->GetName();
    return ReadHeader();
}

// The path argument is ignored, and messages use the reader's own name instead. No resource images
// are set on this route. The const_cast only fits the reader's parameter type.
bool SerializedFile::InitializeMemoryBlocks(const std::string&, uint8_t* const* blocks, uint32_t totalLength,
                                            uint32_t baseOffset, uint32_t options)
{
    m_OpenedFromMemory = true;
    m_BaseOffset = baseOffset;
    delete m_Reader;
    m_Reader = new MemoryCacherReadBlocks(const_cast<uint8_t**>(blocks), totalLength, kSerializedFileMemoryBlockSize);
    m_Options = options | kSerializedFileOptionOpened;
    m_StreamName = m_Reader->GetName();
    return ReadHeader();
}

// Works inward from the fixed-size header to the layout, the byte order and then the metadata,
// each step relying on what the one before established. A stream that is too short, a rejected
// layout or an unknown byte order value fails without a log message; big-endian files and
// unreadable metadata are logged.
bool SerializedFile::ReadHeader()
{
    // The sum is taken in 64 bits so that a base offset near the 32-bit limit cannot wrap round
    // and pass the check. It must come before the header read, which takes the full header size.
    const uint64_t streamLength = m_Reader->GetLength();
    if (streamLength < uint64_t(m_BaseOffset) + kSerializedFileHeaderSize)
        return false;

    uint8_t headerBytes[kSerializedFileHeaderSize];
    ReadFromCacher(*m_Reader, headerBytes, m_BaseOffset, kSerializedFileHeaderSize);
    SerializedFileLayout layout;
    if (!ComputeSerializedFileLayout(ParseSerializedFileHeader(headerBytes), streamLength, m_BaseOffset, layout))
        return false;

    // The position of this byte comes from the layout because it varies with the version: older
    // files keep it as the first byte of the metadata, newer ones in the header.
    uint8_t endianness = 0;
    ReadFromCacher(*m_Reader, &endianness, size_t(m_BaseOffset) + layout.endiannessOffset, 1);
    if (endianness > kSerializedFileBigEndian)
        return false;
    // Object data of a big-endian file cannot be read here; opening it would only give
    // objects with their constructed state, so the file is refused as a whole.
    if (endianness == kSerializedFileBigEndian)
    {
        LogError(FormatString("Failed to read file '%s' because it is big-endian; only little-endian serialized "
                              "files can be loaded.",
                              m_StreamName.c_str()));
        return false;
    }
    m_Endianness = endianness;

    TemporaryBuffer metadata(layout.metadataSize);
    ReadFromCacher(*m_Reader, metadata.Data(), size_t(m_BaseOffset) + layout.metadataOffset, layout.metadataSize);
    if (!ReadMetadata(layout.version, layout.dataOffset, metadata.Data(), layout.metadataSize, layout.dataEnd))
    {
        LogError(FormatString("Failed to read file '%s' because it is corrupted.", m_StreamName.c_str()));
        return false;
    }
    return true;
}

// Returns the first entry whose id is not less than the given one, or the end. MarkDestroyed uses
// the mutable form both to change an entry and as the insertion point that keeps the table sorted.
std::vector<ObjectEntry>::iterator SerializedFile::LowerBound(LocalIdentifierInFile localID)
{
    return std::lower_bound(m_Objects.begin(), m_Objects.end(), localID, LessLocalID);
}

std::vector<ObjectEntry>::const_iterator SerializedFile::LowerBound(LocalIdentifierInFile localID) const
{
    return std::lower_bound(m_Objects.begin(), m_Objects.end(), localID, LessLocalID);
}

// The returned pointer leads into the table, so an insertion by MarkDestroyed or a new metadata
// read can leave it dangling. Destroyed entries are returned too, and callers must check the flag
// themselves.
const ObjectEntry* SerializedFile::FindEntry(LocalIdentifierInFile localID) const
{
    // The table is sorted without repeats, and a written file's ids usually run on without
    // gaps: the entry then sits at its id's distance from the first, found without a search.
    if (!m_Objects.empty())
    {
        // The subtraction is widened to 64 bits so that ids far apart cannot overflow. With ids 1,
        // 2, 3, a request for 3 gives offset 2 and hits at once. With ids 1, 2, 5, a request for 5
        // gives offset 4, past the three entries, and falls through to the binary search.
        const int64_t offset = static_cast<int64_t>(localID) - static_cast<int64_t>(m_Objects.front().localID);
        if (offset >= 0 && offset < static_cast<int64_t>(m_Objects.size()) &&
            m_Objects[static_cast<size_t>(offset)].localID == localID)
            return &m_Objects[static_cast<size_t>(offset)];
    }
    // The search may stop at a larger id: asking for 3 among 1, 2, 5 lands on 5, so the id is
    // compared again before the entry is returned.
    auto found = LowerBound(localID);
    return found != m_Objects.end() && found->localID == localID ? &*found : nullptr;
}

bool SerializedFile::ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* metadata, uint32_t length,
                                  uint32_t dataEnd)
{
    return ReadMetadataWithByteOrder(version, dataOffset, metadata, length, dataEnd, false);
}

// Takes the same path as ReadMetadata, but for metadata stored in the opposite byte order.
// ReadHeader uses the unswapped form, as it has refused big-endian files by then.
bool SerializedFile::ReadMetadataSwapped(uint32_t version, uint32_t dataOffset, const uint8_t* metadata,
                                         uint32_t length, uint32_t dataEnd)
{
    return ReadMetadataWithByteOrder(version, dataOffset, metadata, length, dataEnd, true);
}

// Parses into a local result first, so failed metadata leaves the existing engine version, object
// table and external references as they were.
bool SerializedFile::ReadMetadataWithByteOrder(uint32_t version, uint32_t dataOffset, const uint8_t* metadata,
                                               uint32_t length, uint32_t dataEnd, bool swapped)
{
    const SerializedFileMetadataContext context = {version, dataOffset, dataEnd, m_Options, m_StreamName};
    SerializedFileMetadata read;
    const bool succeeded = ReadSerializedFileMetadata(metadata, length, swapped, context, read);
    // Taken over before the success check, so the target platform is updated even when the rest of
    // the metadata is rejected.
    m_TargetPlatform = read.targetPlatform;
    if (!succeeded)
        return false;
    m_EngineVersion = std::move(read.engineVersion);
    // Every entry stays, whatever its class id: one no class has (1011, the renamed 1012, among
    // them) reads as "Could not produce class with ID" when asked for, and GetAllLocalIDs lists
    // only classes with a factory.
    m_Objects = std::move(read.objects);
    NoteObjectsOutsideClassRegistry();
    m_Externals = std::move(read.externals);
    return true;
}

// An object of a class id past the registry's is never listed, and references to it load
// nothing; said once at the open, naming the file and the path id, so damaged data is found.
void SerializedFile::NoteObjectsOutsideClassRegistry() const
{
    for (const ObjectEntry& entry : m_Objects)
        if (entry.destroyed == 0 && (entry.classID < 0 || entry.classID >= kClassIDCount))
            LogError(FormatString("%s: the object with path id %d has class id %d, outside the class registry",
                                  m_StreamName.c_str(), entry.localID, entry.classID));
}

// Creates an object only when the caller passes null; a given object is refilled in place and its
// class is not compared with the entry's. If the class cannot be produced, the object stays null.
// A size mismatch is logged but does not undo the read, so the caller still receives the object.
void SerializedFile::ReadObject(LocalIdentifierInFile localID, InstanceID instanceID, ObjectCreationMode mode,
                                bool persistent, TypeTree**, bool* typeTreeChanged, Object*& object)
{
    const ObjectEntry* entry = FindEntry(localID);
    if (entry == nullptr || entry->destroyed != 0)
        return;

    if (object == nullptr)
    {
        object = CreateObjectOfClass(entry->classID, instanceID, kMemBaseObject, mode);
        if (object == nullptr)
        {
            LogError("Could not produce class with ID " + std::to_string(entry->classID));
            return;
        }
    }
    object->SetIsPersistent(persistent);

    if (m_Endianness == kSerializedFileLittleEndian)
    {
        // The file's option bits go straight into the transfer flags, so option values and
        // transfer flag values share one bit space and must not clash.
        uint32_t transferFlags = m_Options | kTransferReadWriteFromSerializedFile;
        if (mode == kCreateObjectFromThread)
            transferFlags |= kTransferThreadedRead;

        BinaryReadTransfer transfer(transferFlags);
        CachedReader& reader = transfer.GetCachedReader();
        // Entry starts are relative to the serialized file, while the reader addresses the whole
        // stream, hence the added base offset.
        const size_t start = size_t(m_BaseOffset) + size_t(entry->byteStart);
        reader.InitRead(*m_Reader, start, static_cast<size_t>(entry->byteSize));
        reader.SetResourceImages(m_ResourceImages);
        object->VirtualTransferRead(transfer);
        // A read past the range is refused where it stands, so the position alone could match the
        // size; the transfer read as far as it asked to.
        const size_t reached = std::max(reader.End(), reader.GetRequestedEnd());
        // Suppose an entry holds 100 bytes and the transfer asks for 104: the requested end gives
        // 104, and the mismatch is reported although the last read was refused. The cap at
        // INT32_MAX keeps the later cast to int for the message from overflowing.
        const int64_t bytesRead = static_cast<int64_t>(std::min<uint64_t>(reached - start, INT32_MAX));

        if (bytesRead != entry->byteSize)
        {
            if (entry->classID == ClassIDs::kScriptBehaviour)
                LogError(FormatString("A script behaviour has a different serialization layout when loading. (Read "
                                      "%d bytes but expected %d bytes)\nDid you #ifdef DAREV_EDITOR a section of "
                                      "your serialized properties in any of your scripts?",
                                      static_cast<int>(bytesRead), entry->byteSize));
            else
                LogError(FormatString("Mismatched serialization in the builtin class '%s'. (Read %d bytes but "
                                      "expected %d bytes)",
                                      ClassIDToName(entry->classID), static_cast<int>(bytesRead), entry->byteSize));
        }
        if (typeTreeChanged != nullptr)
            *typeTreeChanged = false;
    }

    // Built-in resources are hidden; only the object's own flags change, not its components'.
    if (m_Options & kSerializedFileOptionBuiltinResources)
        object->Object::SetHideFlags(object->GetHideFlags() | kAllHideFlags);
}

// Says only that a live entry exists. Its class may still have no factory, in which case
// ReadObject produces nothing.
bool SerializedFile::IsAvailable(LocalIdentifierInFile localID) const
{
    const ObjectEntry* entry = FindEntry(localID);
    return entry != nullptr && entry->destroyed == 0;
}

// Destroyed entries still answer with their stored class id, unlike in IsAvailable. An entry that
// MarkDestroyed inserted answers 0, not kNoClassID.
ClassID SerializedFile::GetClassID(LocalIdentifierInFile localID) const
{
    const ObjectEntry* entry = FindEntry(localID);
    return entry != nullptr ? entry->classID : kNoClassID;
}

// Appends to the output without clearing it first.
void SerializedFile::GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const
{
    for (const ObjectEntry& entry : m_Objects)
    {
        // The range test comes before the registry lookup so that ids outside the registry are
        // never passed to it.
        if (entry.destroyed != 0 || entry.classID < 0 || entry.classID >= kClassIDCount)
            continue;
        const ClassRecord* record = GetRegisteredClass(entry.classID);
        if (record != nullptr && record->factory != nullptr)
            output.push_back(entry.localID);
    }
}

// The table is sorted, so the last entry has the highest id. Destroyed entries count as well, and
// an empty table gives 0.
LocalIdentifierInFile SerializedFile::GetHighestLocalID() const
{
    return m_Objects.empty() ? 0 : m_Objects.back().localID;
}

// The file is marked dirty in either case. For an unknown id a destroyed placeholder is inserted
// where the search stopped: marking 3 in a table of 1, 2, 5 puts it before 5, which keeps the
// order the lookups rely on.
bool SerializedFile::MarkDestroyed(LocalIdentifierInFile localID)
{
    m_Dirty = true;
    auto found = LowerBound(localID);
    if (found != m_Objects.end() && found->localID == localID)
    {
        found->destroyed = 1;
        return true;
    }
    ObjectEntry entry = {};
    entry.localID = localID;
    entry.destroyed = 1;
    m_Objects.insert(found, entry);
    return false;
}

// Appends without looking for duplicates, so the positions of earlier references do not change.
void SerializedFile::AddExternalReference(const ExternalReference& reference)
{
    m_Externals.push_back(reference);
}

// Drops objects collected for a previous file. The external references are not cleared, so those
// already in the list are written with the next file.
void SerializedFile::InitializeWrite(const SerializedFileWriteSettings& settings)
{
    m_WriteSettings = settings;
    m_WriteObjects.clear();
    m_WriteData.clear();
}

// Both checks run before anything is changed, so a refused object leaves the table and the buffer
// untouched. The table stays sorted by id while the bytes are appended in call order, which is why
// each entry records where its bytes begin.
bool SerializedFile::AddObjectData(LocalIdentifierInFile localID, ClassID classID, int32_t typeID, const void* data,
                                   size_t size, bool destroyed)
{
    auto found = std::lower_bound(m_WriteObjects.begin(), m_WriteObjects.end(), localID, LessLocalID);
    if (found != m_WriteObjects.end() && found->localID == localID)
    {
        LogError(FormatString("The serialized file already holds an object with local id %d", localID));
        return false;
    }
    // After a first object of 5 bytes, the next one starts at 8, and the resize below fills bytes
    // 5 to 7 with zeros.
    const uint64_t start = AlignUp(m_WriteData.size(), kObjectDataAlignment);
    if (start + size > uint64_t(INT32_MAX))
    {
        LogError(FormatString("The object with local id %d does not fit into a serialized file", localID));
        return false;
    }

    ObjectEntry entry = {};
    entry.localID = localID;
    entry.byteStart = static_cast<int32_t>(start);
    entry.byteSize = static_cast<int32_t>(size);
    entry.typeID = typeID;
    entry.classID = static_cast<int16_t>(classID);
    entry.destroyed = destroyed ? 1 : 0;
    m_WriteObjects.insert(found, entry);

    m_WriteData.resize(start + size, 0);
    // An object without data may come with a null pointer, which memcpy must not be given even for
    // zero bytes.
    if (size != 0)
        std::memcpy(m_WriteData.data() + start, data, size);
    return true;
}

// Serializes into a temporary array and hands the bytes to AddObjectData, which copies them. If
// the writer cannot finish, nothing is added. The class id also serves as the type id.
bool SerializedFile::WriteObject(Object& object, LocalIdentifierInFile localID, uint32_t transferFlags)
{
    DynamicArray<uint8_t> data(kMemTempAlloc);
    MemoryCacheWriter cacher(data);
    BinaryWriteTransfer transfer(transferFlags, m_WriteSettings.targetPlatform);
    transfer.GetCachedWriter().InitWrite(cacher);
    object.VirtualTransferWrite(transfer);
    if (!transfer.GetCachedWriter().Finish())
        return false;
    const ClassID classID = object.GetClassID();
    return AddObjectData(localID, classID, classID, data.data(), data.size());
}

// Leaves the collected objects unchanged, so it can be called again after more have been added.
bool SerializedFile::FinishWriting(std::vector<uint8_t>& output) const
{
    const SerializedFileWriteSettings& settings = m_WriteSettings;
    const bool metadataFirst = settings.version >= kSerializedFileFirstVersionWithDataOffset;

    // The older layout has no data offset: its object starts count from the file's start,
    // and the data follows the header. Objects are laid out in local id order, whatever
    // the order they were added in, so equal contents give equal files.
    const uint64_t dataStart = metadataFirst ? 0 : AlignUp(kSerializedFileHeaderSize, kObjectDataAlignment);
    // Works on a copy because the starts are rewritten from buffer offsets to file offsets. Say id
    // 7 (5 bytes) was added first at 0 and id 3 (10 bytes) second at 8: in the newer layout id 3
    // now starts at 0 and id 7 at 16, while sourceStarts keeps 8 and 0 for the final copy.
    std::vector<ObjectEntry> table = m_WriteObjects;
    std::vector<uint64_t> sourceStarts;
    sourceStarts.reserve(table.size());
    uint64_t dataSize = 0;
    for (ObjectEntry& entry : table)
    {
        sourceStarts.push_back(static_cast<uint64_t>(entry.byteStart));
        dataSize = AlignUp(dataSize, kObjectDataAlignment);
        if (dataStart + dataSize > uint64_t(INT32_MAX))
        {
            LogError("The serialized file is too large for its format");
            return false;
        }
        entry.byteStart = static_cast<int32_t>(dataStart + dataSize);
        dataSize += static_cast<uint64_t>(entry.byteSize);
    }

    // In the older layout the byte order marker leads the metadata and counts towards its size;
    // the newer one stores it in the header. The metadata can be written only now, because it
    // records the starts assigned above.
    std::vector<uint8_t> metadata;
    if (!metadataFirst)
        metadata.push_back(settings.bigEndian ? kSerializedFileBigEndian : kSerializedFileLittleEndian);
    WriteSerializedFileMetadata(settings, table, m_Externals, metadata);

    SerializedFileHeader header = {};
    header.version = settings.version;
    header.metadataSize = static_cast<uint32_t>(metadata.size());
    uint64_t dataOffset;
    uint64_t fileSize;
    if (metadataFirst)
    {
        // If header and metadata end at byte 1001, the data begins at 1008.
        dataOffset = AlignUp(kSerializedFileHeaderSize + metadata.size(), kDataOffsetAlignment);
        fileSize = dataOffset + dataSize;
        header.endianness = settings.bigEndian ? kSerializedFileBigEndian : kSerializedFileLittleEndian;
    }
    else
    {
        // The older order is header, data, metadata, so the metadata's size has no effect on where
        // objects start.
        dataOffset = dataStart;
        fileSize = dataStart + dataSize + metadata.size();
    }
    // Checks the total including metadata, which the loop above could not know. The narrowing
    // casts that follow, and the int size passed on by WriteToFile, depend on this limit.
    if (fileSize > uint64_t(INT32_MAX))
    {
        LogError("The serialized file is too large for its format");
        return false;
    }
    header.fileSize = static_cast<uint32_t>(fileSize);
    header.dataOffset = metadataFirst ? static_cast<uint32_t>(dataOffset) : 0;

    // Zero filling also supplies the padding between objects and before the data, so those gaps
    // have fixed contents.
    output.assign(fileSize, 0);
    WriteSerializedFileHeader(header, output.data());
    const uint64_t metadataOffset = metadataFirst ? kSerializedFileHeaderSize : fileSize - metadata.size();
    std::copy(metadata.begin(), metadata.end(), output.begin() + metadataOffset);
    for (size_t index = 0; index < table.size(); ++index)
    {
        const uint8_t* source = m_WriteData.data() + sourceStarts[index];
        // Starts in the table count from the data offset in the newer layout but from the
        // beginning of the file in the older one.
        const uint64_t start = metadataFirst ? dataOffset + table[index].byteStart : table[index].byteStart;
        std::copy(source, source + table[index].byteSize, output.begin() + start);
    }
    return true;
}

// The rename comes last, so a failure while building or writing the bytes leaves any existing file
// at the path as it was.
bool SerializedFile::WriteToFile(const std::string& path) const
{
    std::vector<uint8_t> bytes;
    if (!FinishWriting(bytes))
        return false;
    // A reader never sees half a file: the bytes reach a temporary file first.
    const std::string temporaryPath = path + ".writing";
    if (!WriteBytesToFile(bytes.data(), static_cast<int>(bytes.size()), temporaryPath))
        return false;
    return RenameFile(temporaryPath, path);
}

// Checks run from the outside in, and the first fault found is the one reported. Only the header
// is read, at offset 0, so this suits a file that stands alone and not one embedded in a larger
// stream.
std::string DescribeSerializedFileFault(const std::string& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? std::string("missing")
                                                   : std::string("unreadable (") + std::strerror(errno) + ")";
    // Tested before opening, since on some platforms fopen succeeds on a folder and only the read
    // fails, which would look like a truncated file.
    if (S_ISDIR(status.st_mode))
        return "unreadable (a folder)";
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::string("unreadable (") + std::strerror(errno) + ")";
    uint8_t headerBytes[kSerializedFileHeaderSize];
    const size_t headerRead = std::fread(headerBytes, 1, sizeof(headerBytes), file);
    std::fclose(file);
    const uint64_t length = static_cast<uint64_t>(status.st_size);
    if (headerRead < kSerializedFileHeaderSize)
        return FormatString("truncated at byte %llu", static_cast<unsigned long long>(length));
    const SerializedFileHeader header = ParseSerializedFileHeader(headerBytes);
    // The version is judged before the size, because the header's other fields mean little in an
    // unknown format.
    if (header.version < 2 || header.version > kSerializedFileCurrentVersion)
        return FormatString("wrong format version %u", header.version);
    // A header that claims 5000 bytes in a file of 3000 gives "truncated at byte 3000". Extra
    // bytes after the claimed size are not reported by this test.
    if (header.fileSize > length)
        return FormatString("truncated at byte %llu", static_cast<unsigned long long>(length));
    SerializedFileLayout layout;
    if (!ComputeSerializedFileLayout(header, length, 0, layout))
        return "corrupt";
    return std::string();
}
