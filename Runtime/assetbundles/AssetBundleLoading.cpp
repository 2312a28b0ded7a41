/*
 * Turns files held in memory into a live AssetBundle, finds its assets by name and script type,
 * and takes it down again. Creation goes from a stream to a file list, opens the files in the
 * PersistentManager, then finds or makes the bundle object and checks it. The opened paths are
 * kept in m_KeptPathNames, where null marks a bundle already unloaded. m_Source keeps the files'
 * memory alive, so unloading lets go of it only after the files are closed.
 */
#include "Runtime/assetbundles/AssetBundleLoading.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <set>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/strings/StringUtility.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/settings/BuildSettings.h"

namespace asset_bundle_loading
{
// Optional hooks around unloading, null until set. Each is tested on its own, so they must be set
// and cleared as a pair.
AssetBundlePreloadLockFunction gLockPreloading = nullptr;
AssetBundlePreloadLockFunction gUnlockPreloading = nullptr;

const char* const kNotABundle = "The darev3d file is not a valid asset bundle.";

std::string Format(const char* format, const std::string& text)
{
    // The format must hold a single %s, whose two characters the text replaces, so the buffer has
    // room to spare: "a%sb" with "xyz" gets 4 + 3 + 1 = 8 bytes and needs 6.
    std::vector<char> buffer(std::strlen(format) + text.size() + 1);
    std::snprintf(buffer.data(), buffer.size(), format, text.c_str());
    return buffer.data();
}

std::string FormatHashMismatch(const char* kind, const std::string& name, uint32_t supported, uint32_t loading)
{
    char buffer[512];
    // A message longer than the buffer is cut, and still ends with a null character.
    std::snprintf(buffer, sizeof(buffer),
                  "AssetBundle loading failed because the %s %s serialization hash does not match. Supported: %08x, "
                  "loading: %08x\n",
                  name.c_str(), kind, supported, loading);
    return buffer;
}

bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && !IsFileCreated(name);
}

// Every block the file's bytes lie in exists.
bool HasAllBlocks(const AssetBundleMemoryFile& file)
{
    // The end is exclusive. Testing it against 32 bits covers the offset too, which may not exceed
    // it; both are later cast to uint32_t for opening.
    if (file.blocks == nullptr || file.end > UINT32_MAX || file.end < file.offset)
        return false;
    // The last byte lies at end - 1, so a file from 0 to exactly kArchiveBlockSize needs block 0
    // only. An empty file is judged by the block of its offset, because end - 1 would wrap around
    // at 0.
    const uint64_t last = file.end == file.offset ? file.offset / kArchiveBlockSize : (file.end - 1) / kArchiveBlockSize;
    if (last >= file.blocks->size())
        return false;
    for (uint64_t block = file.offset / kArchiveBlockSize; block <= last; ++block)
    {
        if ((*file.blocks)[block] == nullptr)
            return false;
    }
    return true;
}

bool IsScriptClassOf(Object& object, ScriptingClassPtr type)
{
    // The type is a script class, so the test goes through the object's wrapper; an object without
    // one does not match.
    ScriptingObjectPtr wrapper = GetScriptingWrapper(&object);
    if (wrapper == nullptr)
        return false;
    ScriptingClassPtr klass = ScriptingObjectGetClass(wrapper);
    return klass != nullptr && (klass == type || ScriptingClassIsSubclassOf(klass, type));
}
}

void SetAssetBundlePreloadLock(AssetBundlePreloadLockFunction lock, AssetBundlePreloadLockFunction unlock)
{
    asset_bundle_loading::gLockPreloading = lock;
    asset_bundle_loading::gUnlockPreloading = unlock;
}

bool IsValidAssetBundleFileList(const std::vector<AssetBundleMemoryFile>& files)
{
    if (files.empty())
        return false;
    for (const AssetBundleMemoryFile& file : files)
    {
        if (!asset_bundle_loading::IsPlainFileName(file.name))
            return false;
    }
    // The first name decides, except that BuildPlayer- may also stand second: the names "a",
    // "BuildPlayer-x" pass, while "a", "CAB-x" do not.
    const std::string& first = files[0].name;
    return BeginsWith(first, "BuildPlayer-") || (files.size() >= 2 && BeginsWith(files[1].name, "BuildPlayer-")) ||
           BeginsWith(first, "CustomAssetBundle") || BeginsWith(first, "CAB");
}

AssetBundle* CreateAssetBundleFromFiles(const std::vector<AssetBundleMemoryFile>& files,
                                        const std::string& bundleName, bool runChecks)
{
    // A disk-cache download's files have no memory to open a bundle from.
    for (const AssetBundleMemoryFile& file : files)
    {
        if (!asset_bundle_loading::HasAllBlocks(file))
        {
            LogError(asset_bundle_loading::kNotABundle);
            return nullptr;
        }
    }
    // An empty list passes the loop above and is refused here, which is what allows files[0] to be
    // read at the end.
    if (!IsValidAssetBundleFileList(files))
    {
        LogError(asset_bundle_loading::kNotABundle);
        return nullptr;
    }

    PersistentManager& manager = GetPersistentManager();
    // Held across both the name test and the opening, so that the two act as one step. Each way
    // out has to unlock.
    manager.Lock();
    for (const AssetBundleMemoryFile& file : files)
    {
        // All names are tested before the first file is opened, so a clash leaves nothing to undo.
        if (manager.IsFileOpen(file.name))
        {
            manager.Unlock();
            LogError(asset_bundle_loading::Format("The asset bundle '%s' can't be loaded because another asset bundle "
                                                  "with the same files are already loaded",
                                                  bundleName));
            return nullptr;
        }
    }
    std::vector<std::string> opened;
    for (const AssetBundleMemoryFile& file : files)
    {
        if (!manager.OpenFileFromMemory(file.name, *file.blocks, static_cast<uint32_t>(file.offset),
                                        static_cast<uint32_t>(file.end)))
        {
            // Left open, they would block every later bundle with the same names.
            for (const std::string& path : opened)
                manager.CloseFile(path);
            manager.Unlock();
            LogError(asset_bundle_loading::Format("The asset bundle '%s' can't be loaded because it was not built with "
                                                  "the right version or build target.",
                                                  bundleName));
            return nullptr;
        }
        opened.push_back(file.name);
    }
    manager.Unlock();
    return FindOrCreateAssetBundle(bundleName, files[0].name, std::move(opened), runChecks);
}

namespace asset_bundle_loading
{
// Keeps the block table together with the owner of the memory its pointers lead into, so both live
// equally long.
struct StreamSource
{
    std::shared_ptr<void> source;
    std::vector<uint8_t*> blockTable;
};
}

AssetBundle* CreateAssetBundleFromStream(const FileStream& stream, std::shared_ptr<void> source,
                                         const std::string& bundleName, bool runChecks)
{
    auto kept = std::make_shared<asset_bundle_loading::StreamSource>();
    kept->source = std::move(source);
    std::vector<AssetBundleMemoryFile> files;
    const ArchiveBlocks* blocks = nullptr;
    for (const ArchiveFileEntry& entry : stream.GetFileList())
    {
        files.push_back({entry.name, nullptr, entry.offset, entry.end});
        // One table serves all the files: the entries are taken to share the same blocks, and the
        // last entry's pointer is used.
        blocks = entry.blocks;
    }
    const int kind = stream.GetKind();
    // For other stream kinds the files keep null blocks, and HasAllBlocks then refuses them.
    if (blocks != nullptr && (kind == kCompressedMemoryStream || kind == kStoredMemoryStream))
    {
        for (size_t i = 0; i < blocks->BlockCount(); ++i)
            kept->blockTable.push_back(const_cast<uint8_t*>(blocks->Block(i)));
        for (AssetBundleMemoryFile& file : files)
            file.blocks = &kept->blockTable;
    }
    AssetBundle* bundle = CreateAssetBundleFromFiles(files, bundleName, runChecks);
    // On failure the source is let go when this function returns, which is after any files opened
    // inside the call were closed again.
    if (bundle != nullptr)
        bundle->m_Source = std::move(kept);
    return bundle;
}

AssetBundle* FindOrCreateAssetBundle(const std::string& bundleName, const std::string& firstFilePath,
                                     std::vector<std::string> openedPaths, bool runChecks)
{
    PersistentManager& manager = GetPersistentManager();
    AssetBundle* bundle = nullptr;
    // The first of the two local ids whose stored class is AssetBundle is taken; the search ends
    // there even if no object comes of it.
    for (LocalIdentifierInFile localID : {1, 2})
    {
        if (manager.ClassIDForPathAndLocalID(firstFilePath, localID) != AssetBundle::kClassID)
            continue;
        bundle = DereferencePPtr<AssetBundle>(manager.InstanceIDForPathAndLocalID(firstFilePath, localID));
        break;
    }
    // Files without a bundle object get a fresh one. Its compatibility value of 0 fails the check
    // below, so it is returned only when runChecks is false.
    if (bundle == nullptr)
    {
        bundle = CreateObjectOfType<AssetBundle>();
        bundle->Reset();
        bundle->AwakeFromLoad(kAwakeInstantiated);
        bundle->m_RuntimeCompatibility = 0;
    }
    // Set before the check, because UnloadAssetBundle closes the files listed here and takes null
    // for a bundle already unloaded.
    bundle->m_KeptPathNames = std::make_unique<std::vector<std::string>>(std::move(openedPaths));

    std::string error;
    if (runChecks && !CheckAssetBundleCompatibility(*bundle, bundleName, error))
    {
        LogError(error);
        UnloadAssetBundle(*bundle, true);
        return nullptr;
    }
    return bundle;
}

// Compares scripts, then classes, then the runtime value, and stops after the first group that
// fails, so the error names one cause. Inside a group the loop goes on, so each mismatch is
// logged.
bool CheckAssetBundleCompatibility(const AssetBundle& bundle, const std::string& bundleName, std::string& error)
{
    error.clear();
    bool failed = false;
    if (ScriptingManager* scripting = GetScriptingManagerIfExists())
    {
        for (const AssetBundleScriptInfo& info : bundle.m_ScriptCompatibility)
        {
            ScriptAsset* script = scripting->FindScriptByFullName(info.className, info.nameSpace, info.assemblyName);
            // A script that cannot be found is not a mismatch; only one present with another hash
            // is.
            if (script == nullptr || script->GetPropertiesHash() == info.hash)
                continue;
            LogWarning(asset_bundle_loading::FormatHashMismatch("script", script->GetScriptFullClassName(),
                                                                script->GetPropertiesHash(), info.hash));
            failed = true;
        }
    }
    if (failed)
    {
        error = asset_bundle_loading::Format("The asset bundle '%s' could not be loaded because it references scripts "
                                             "that are not compatible with the currently loaded ones. Rebuild the "
                                             "AssetBundle to fix this error.",
                                             bundleName);
        return false;
    }
    const BuildSettings* settings = GetBuildSettingsPtr();
    for (const std::pair<int32_t, uint32_t>& entry : bundle.m_ClassCompatibility)
    {
        // Zero means there is nothing to compare with, so the entry passes: supported 0 with
        // stored 0x20 is accepted, 0x10 with 0x20 fails.
        const uint32_t supported = settings != nullptr ? settings->GetRuntimeClassHash(entry.first) : 0;
        if (supported == 0 || supported == entry.second)
            continue;
        LogWarning(asset_bundle_loading::FormatHashMismatch("class", ClassIDToName(entry.first), supported,
                                                            entry.second));
        failed = true;
    }
    if (failed)
    {
        error = asset_bundle_loading::Format("The asset bundle '%s' could not be loaded because it contains run-time "
                                             "classes of incompatible version. Rebuild the AssetBundle to fix this "
                                             "error.",
                                             bundleName);
        return false;
    }
    if (bundle.m_RuntimeCompatibility == 0)
    {
        error = asset_bundle_loading::Format("The asset bundle '%s' could not be loaded because it is not compatible "
                                             "with this newer version of the Darev runtime. Rebuild the AssetBundle "
                                             "to fix this error.",
                                             bundleName);
        return false;
    }
    return true;
}

// Walks the entries stored under the name and returns the first object of the wanted type, or a
// component of that type on a game object. Entries may share a name, and the type then decides
// between them.
Object* LoadNamedAsset(const AssetBundle& bundle, const std::string& name, ScriptingClassPtr type)
{
    if (type == nullptr)
        return nullptr;
    const AssetBundle::Range range = bundle.GetNameRange(name);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* object = DereferencePPtr(entry->second.asset.GetInstanceID());
        if (object == nullptr)
            continue;
        if (asset_bundle_loading::IsScriptClassOf(*object, type))
        {
            // Preloading is left until an entry is chosen, so rejected entries do not trigger it.
            bundle.PreloadRange(entry->second);
            return object;
        }
        GameObject* gameObject = DynamicCastGameObject(object);
        Component* component = nullptr;
        if (gameObject != nullptr && FindComponentOfType(*gameObject, type, component) && component != nullptr)
        {
            // The id is taken before preloading and the component looked up again afterwards, so
            // the result does not rest on a pointer from before.
            const InstanceID componentID = component->GetInstanceID();
            bundle.PreloadRange(entry->second);
            return InstanceIDToObject(componentID);
        }
    }
    return nullptr;
}

void DeleteLoadedObjectsOfFile(const std::string& path)
{
    PersistentManager& manager = GetPersistentManager();
    std::set<InstanceID> loaded;
    manager.CollectLoadedObjectsOfFile(path, loaded);
    {
        // Lookup and deletion share one lock, so an object found cannot vanish before it is
        // deleted. Ids no longer in the map are passed over.
        ObjectMapAutoLock lock;
        for (InstanceID instanceID : loaded)
        {
            if (Object* object = FindObjectInMapLocked(instanceID))
                DeleteObjectLocked(object);
        }
    }
    manager.ForgetFileObjects(path);
}

// Moves what it needs out of the bundle, deals with the files' objects, destroys the bundle and
// closes the files last, between the preload hooks. With unloadLoadedObjects false, loaded objects
// are not deleted, only forgotten by the manager.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadLoadedObjects)
{
    if (asset_bundle_loading::gLockPreloading != nullptr)
        asset_bundle_loading::gLockPreloading();
    // An earlier unload has already taken the list; the lock must still be given back before
    // returning.
    if (bundle.m_KeptPathNames == nullptr)
    {
        LogError("Resource file has already been unloaded.");
        if (asset_bundle_loading::gUnlockPreloading != nullptr)
            asset_bundle_loading::gUnlockPreloading();
        return;
    }
    // The bundle itself may be one of the objects deleted below: nothing of it is read after.
    const std::vector<std::string> paths = std::move(*bundle.m_KeptPathNames);
    // The empty pointer marks the bundle as unloaded for a later call.
    bundle.m_KeptPathNames.reset();
    const InstanceID bundleID = bundle.GetInstanceID();
    // Held in a local, the source lasts until this function returns, so the memory outlives the
    // closing of the files even though the bundle is destroyed earlier.
    const std::shared_ptr<void> source = std::move(bundle.m_Source);

    PersistentManager& manager = GetPersistentManager();
    for (const std::string& path : paths)
    {
        if (unloadLoadedObjects)
            DeleteLoadedObjectsOfFile(path);
        else
            manager.ForgetFileObjects(path);
    }
    // Goes by id, since the loop above may already have deleted the bundle.
    DestroyObjectByInstanceID(bundleID);
    // A separate loop, so that no file is closed before the objects of all the files are dealt
    // with.
    for (const std::string& path : paths)
        manager.CloseFile(path);
    if (asset_bundle_loading::gUnlockPreloading != nullptr)
        asset_bundle_loading::gUnlockPreloading();
}
