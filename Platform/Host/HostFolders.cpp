#include "Platform/Host/HostFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace
{
// The variable when it holds an absolute path (the base-directory rules ignore relative ones),
// else the fallback under the home folder.
std::string XDGBaseFolder(const char* variable, const char* homeRelative)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/" + homeRelative;
}

std::string EnsureHostFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return path;
}
} // namespace

std::string GetHostDataFolder()
{
    return EnsureHostFolder(XDGBaseFolder("XDG_DATA_HOME", ".local/share") + "/brambleton");
}

std::string GetHostDocumentsFolder()
{
    return EnsureHostFolder(XDGBaseFolder("XDG_DATA_HOME", ".local/share") + "/brambleton/Documents");
}

std::string GetHostLibraryFolder()
{
    return EnsureHostFolder(XDGBaseFolder("XDG_DATA_HOME", ".local/share") + "/brambleton/Library");
}

std::string GetHostCachesFolder()
{
    return EnsureHostFolder(XDGBaseFolder("XDG_CACHE_HOME", ".cache") + "/brambleton");
}
