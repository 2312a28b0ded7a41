// Opening data files for the persistent manager: the serialized file reader behind the
// manager's file interface, from disk (with its side files as resource images) or from
// memory blocks. Uses SerializedFile and ResourceImage.
#include <memory>

#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/serialize/ResourceImage.h"

namespace
{
// Used for disk files only, together with the number of cache blocks; the memory open takes
// neither.
constexpr int kDiskCacheBlockSize = 7168;

// Copies path, type and all four guid words, so callers of the file interface need not know
// SerializedFile's own reference type. AddExternalReference does the reverse and must cover the
// same fields.
FileReference ToFileReference(const ExternalReference& external)
{
    FileReference reference;
    reference.pathName = external.pathName;
    reference.type = external.type;
    for (int i = 0; i < 4; ++i)
        reference.guid[i] = external.guid.data[i];
    return reference;
}

// One open serialized file with the resource images of its side files, which it owns.
class SerializedFileSource : public PersistentFileSource
{
public:
    void GetAllLocalIDs(std::vector<LocalIdentifierInFile>& output) const override { m_File.GetAllLocalIDs(output); }
    ClassID GetClassID(LocalIdentifierInFile localID) const override { return m_File.GetClassID(localID); }
    bool IsAvailable(LocalIdentifierInFile localID) const override { return m_File.IsAvailable(localID); }

    // Fills an object that already exists, passing its own instance id and persistent flag. The
    // result says whether the file holds the local id, not what the read did.
    bool ReadObject(LocalIdentifierInFile localID, Object& object) override
    {
        Object* target = &object;
        bool typeTreeChanged = false;
        m_File.ReadObject(localID, object.GetInstanceID(), kCreateObjectDefault, object.IsPersistent(), nullptr,
                          &typeTreeChanged, target);
        return m_File.IsAvailable(localID);
    }

    // With an existing object the data is read into it, as ReloadFromDisk does; with null the
    // reader is left to supply one, and whatever the variable holds afterwards is returned.
    // Callers must therefore be ready for null.
    Object* ProduceObject(LocalIdentifierInFile localID, InstanceID instanceID, ObjectCreationMode mode,
                          bool persistent, Object* existing) override
    {
        Object* object = existing;
        bool typeTreeChanged = false;
        m_File.ReadObject(localID, instanceID, mode, persistent, nullptr, &typeTreeChanged, object);
        return object;
    }

    int GetExternalReferenceCount() const override
    {
        return static_cast<int>(m_File.GetExternalReferences().size());
    }
    FileReference GetExternalReference(int index) const override
    {
        // The index counts from 0, while the manager's file tables number references from 1;
        // BuildFileIDTables subtracts the one.
        return ToFileReference(m_File.GetExternalReferences()[static_cast<size_t>(index)]);
    }
    void AddExternalReference(const FileReference& reference) override
    {
        ExternalReference external;
        external.pathName = reference.pathName;
        external.type = reference.type;
        for (int i = 0; i < 4; ++i)
            external.guid.data[i] = reference.guid[i];
        m_File.AddExternalReference(external);
    }
    bool MarkDestroyed(LocalIdentifierInFile localID) override { return m_File.MarkDestroyed(localID); }

    SerializedFile m_File;
    // SerializedFile is handed plain pointers to these images, so they have to live in the source
    // beside it and not in the function that opens it.
    std::unique_ptr<ResourceImage> m_ResourceImages[kSerializedFileResourceImageCount];
};
}

// Position in sideFiles decides the role of an image: GetFile fills 0 with "resG", 1 with "res"
// and 2 with "resS". The order of extensions there and the streaming test here must change
// together.
std::unique_ptr<PersistentFileSource> OpenPersistentFileFromDisk(const std::string& resolvedPath,
                                                                 const std::string sideFiles[3], int cacheBlockCount,
                                                                 uint32_t options)
{
    auto source = std::make_unique<SerializedFileSource>();
    // Positions without a side file stay null, so the reader still gets a full array.
    ResourceImage* images[kSerializedFileResourceImageCount] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < kSerializedFileResourceImageCount; ++i)
    {
        if (sideFiles[i].empty())
            continue;
        // Only the last side file ("resS") is streamed rather than loaded.
        source->m_ResourceImages[i] = std::make_unique<ResourceImage>(sideFiles[i], i == 2);
        images[i] = source->m_ResourceImages[i].get();
    }
    // On failure the source goes out of scope and takes its images with it; GetFile sees null and
    // leaves the slot empty.
    if (!source->m_File.InitializeRead(resolvedPath, images, kDiskCacheBlockSize, cacheBlockCount, options))
        return nullptr;
    return source;
}

// Opens from the caller's blocks with no resource images and no cache settings. The path serves as
// the name given to the reader; it is not resolved or looked up on disk here.
std::unique_ptr<PersistentFileSource> OpenPersistentFileFromMemory(const std::string& path,
                                                                   const std::vector<uint8_t*>& blocks,
                                                                   uint32_t offset, uint32_t endOffset,
                                                                   uint32_t options)
{
    auto source = std::make_unique<SerializedFileSource>();
    // The end offset is passed before the start offset, the reverse of this function's own
    // parameters. Both are plain numbers, so a swap would compile without complaint.
    if (!source->m_File.InitializeMemoryBlocks(path, blocks.data(), endOffset, offset, options))
        return nullptr;
    return source;
}
