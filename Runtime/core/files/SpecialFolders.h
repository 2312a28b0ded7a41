// The application's persistent-data (documents) and caches folders, made to exist on
// request. The folders themselves come from the host, which installs the functions
// that name them; until it does (or when it names none) the paths are empty.
#pragma once

#include <string>

using PlatformFolderFunction = std::string (*)();

void SetPlatformFolderFunctions(PlatformFolderFunction documentsFolder, PlatformFolderFunction cachesFolder);

// The folder path, created when missing; empty when the host names none or it cannot be made.
std::string GetPersistentDataPath();
std::string GetCachesFolderPath();
