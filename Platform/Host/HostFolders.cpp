/*
 * Turns the environment and the password database into the folders the program writes to. The
 * data, documents, library and caches getters take a base folder, append the program's own part
 * and create the result; the pictures getter tries three sources in turn. An empty string means
 * there is no folder, and it passes through these steps unchanged, so a missing home cannot become
 * a path at the file system's root.
 */
#include "Platform/Host/HostFolders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

std::string GetHostHomeFolder()
{
    const char* home = std::getenv("HOME");
    // The slash test also turns down an empty HOME, which would make later joins start at the
    // root.
    if (home != nullptr && home[0] == '/')
        return home;
    // The entry is the C library's own storage, which a later lookup may overwrite; the returned
    // string is a copy.
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return std::string();
}

namespace
{
// The variable when it holds an absolute path (the base-directory rules ignore relative ones),
// else the fallback under the home folder; empty without either.
std::string XDGBaseFolder(const char* variable, const char* homeRelative)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    const std::string home = GetHostHomeFolder();
    if (home.empty())
    {
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "brambleton: no home folder (HOME is unset and the password database has none): "
                                 "preferences and caches are off\n");
        told = true;
        return std::string();
    }
    return home + "/" + homeRelative;
}

// The folder under the base, created; empty (the feature off) without a base.
std::string HostFolderUnder(const std::string& base, const char* relative)
{
    return base.empty() ? std::string() : base + relative;
}

std::string EnsureHostFolder(const std::string& path)
{
    if (path.empty())
        return path;
    // The error code overload keeps a failed creation from throwing; the path is returned either
    // way, so a caller meets the failure when it uses the folder.
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return path;
}
// The XDG_PICTURES_DIR line of user-dirs.dirs, resolved; empty when the file has none usable.
std::string PicturesFolderFromUserDirs()
{
    const std::string configuration = XDGBaseFolder("XDG_CONFIG_HOME", ".config");
    if (configuration.empty())
        return std::string();
    std::ifstream file(configuration + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    std::string line;
    while (std::getline(file, line))
    {
        // The key must start the line, so a commented-out or indented entry is passed over.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const std::string homePrefix = "$HOME";
        // $HOME counts only as a whole path part: with home /home/a, $HOME/Images becomes
        // /home/a/Images, while $HOMES/Images is refused below for lacking a leading slash.
        if (value.compare(0, homePrefix.size(), homePrefix) == 0 &&
            (value.size() == homePrefix.size() || value[homePrefix.size()] == '/'))
        {
            const std::string home = GetHostHomeFolder();
            return home.empty() ? std::string() : home + value.substr(homePrefix.size());
        }
        // The first matching entry decides; an unusable one ends the search empty, and the caller
        // goes on to Pictures under home.
        return !value.empty() && value[0] == '/' ? value : std::string();
    }
    return std::string();
}
} // namespace

std::string GetHostDataFolder()
{
    return EnsureHostFolder(HostFolderUnder(XDGBaseFolder("XDG_DATA_HOME", ".local/share"), "/brambleton"));
}

std::string GetHostDocumentsFolder()
{
    return EnsureHostFolder(HostFolderUnder(XDGBaseFolder("XDG_DATA_HOME", ".local/share"), "/brambleton/Documents"));
}

std::string GetHostLibraryFolder()
{
    return EnsureHostFolder(HostFolderUnder(XDGBaseFolder("XDG_DATA_HOME", ".local/share"), "/brambleton/Library"));
}

std::string GetHostCachesFolder()
{
    return EnsureHostFolder(HostFolderUnder(XDGBaseFolder("XDG_CACHE_HOME", ".cache"), "/brambleton"));
}

std::string GetHostPicturesFolder()
{
    const char* variable = std::getenv("XDG_PICTURES_DIR");
    if (variable != nullptr && variable[0] == '/')
        return EnsureHostFolder(variable);
    const std::string listed = PicturesFolderFromUserDirs();
    if (!listed.empty())
        return EnsureHostFolder(listed);
    const std::string home = GetHostHomeFolder();
    return home.empty() ? std::string() : EnsureHostFolder(home + "/Pictures");
}
