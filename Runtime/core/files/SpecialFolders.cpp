/*
 * Holds two host-supplied function pointers and, at each request, calls the matching one and
 * creates the folder it names; no path is cached, so a newly installed function takes effect at
 * the next request.
 */
#include "Runtime/core/files/SpecialFolders.h"

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/strings/PathNameUtility.h"

namespace
{
PlatformFolderFunction gDocumentsFolder = nullptr;
PlatformFolderFunction gCachesFolder = nullptr;

std::string EnsureFolder(PlatformFolderFunction platformFolder)
{
    // A null function pointer counts the same as a function that returned an empty string.
    const std::string folder = platformFolder != nullptr ? platformFolder() : std::string();
    if (folder.empty())
        return folder;
    const std::string path = AppendPathName(folder, "");
    return CreateDirectoryRecursive(path) ? path : std::string();
}
}

void SetPlatformFolderFunctions(PlatformFolderFunction documentsFolder, PlatformFolderFunction cachesFolder)
{
    gDocumentsFolder = documentsFolder;
    gCachesFolder = cachesFolder;
}

std::string GetPersistentDataPath()
{
    return EnsureFolder(gDocumentsFolder);
}

std::string GetCachesFolderPath()
{
    return EnsureFolder(gCachesFolder);
}
