// Opening an asset bundle from the contained files of a downloaded archive held in memory,
// the compatibility checks against the running build, loading assets by name and script type,
// and unloading. Uses the persistent manager, the scripting side (script assets, classes and
// component queries) and the build settings' class hashes. The preload manager's lock is
// reached through SetAssetBundlePreloadLock, which the player installs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/serialize/AssetBundle.h"
#include "Runtime/serialize/FileStream.h"

// One contained file of an archive body in memory: bytes [offset, end) of the body, whose
// 102400-byte blocks are shared by every file of the archive. Files of a disk-cache stream
// have no blocks.
struct AssetBundleMemoryFile
{
    std::string name;
    const std::vector<uint8_t*>* blocks = nullptr;
    uint64_t offset = 0;
    uint64_t end = 0;
};

// Whether the names may be opened as a bundle: the build-player or CAB naming, and no name
// that is a path or names a file in the data folder, which would shadow the game's own files.
bool IsValidAssetBundleFileList(const std::vector<AssetBundleMemoryFile>& files);

// Opens the files and finds or makes the bundle; null with the error logged. Files opened
// before a failure are closed again.
AssetBundle* CreateAssetBundleFromFiles(const std::vector<AssetBundleMemoryFile>& files,
                                        const std::string& bundleName, bool runChecks);
// The bundle of an archive stream held in memory (compressed or stored); a disk-cache stream,
// whose files have no blocks, is refused. source keeps the stream alive while the bundle's files
// are open; the bundle keeps it with the block table made here.
AssetBundle* CreateAssetBundleFromStream(const FileStream& stream, std::shared_ptr<void> source,
                                         const std::string& bundleName, bool runChecks);
// The bundle object at local id 1 or 2 of the first file, or a new unusable one; openedPaths
// become its kept path names. With checks a failing bundle is unloaded with its objects.
AssetBundle* FindOrCreateAssetBundle(const std::string& bundleName, const std::string& firstFilePath,
                                     std::vector<std::string> openedPaths, bool runChecks);
bool CheckAssetBundleCompatibility(const AssetBundle& bundle, const std::string& bundleName, std::string& error);

// The first container entry of the lower-cased name whose asset is of the script type, or a
// game object holding a component of it (the component is the result); its preload range is
// loaded. Null when none matches.
Object* LoadNamedAsset(const AssetBundle& bundle, const std::string& name, ScriptingClassPtr type);

// Closes the bundle's files and destroys it; with unloadLoadedObjects every object read from
// them is deleted too, else they stay alive without links to the files.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadLoadedObjects);
void DeleteLoadedObjectsOfFile(const std::string& path);

// The preload manager's lock, so no loading-thread read runs while files disappear. Null
// functions (no player yet) take no lock.
using AssetBundlePreloadLockFunction = void (*)();
void SetAssetBundlePreloadLock(AssetBundlePreloadLockFunction lock, AssetBundlePreloadLockFunction unlock);
