#include "Runtime/core/files/FileUtility.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/core/files/CurrentDirectory.h"
#include "Runtime/core/files/File.h"
#include "Runtime/core/strings/PathNameUtility.h"

namespace
{
// The size of an open regular file; -1 for anything else (a directory opens too).
int64_t GetStreamLength(FILE* stream)
{
    struct stat status;
    if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

bool HasMode(const std::string& resolvedPath, mode_t type)
{
    struct stat status;
    return stat(resolvedPath.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}
}

FILE* OpenFileWithMode(const std::string& path, int mode)
{
    const char* modeText = GetFileOpenModeText(mode);
    if (modeText == nullptr)
        return nullptr;
    return fopen(ResolvePath(path).c_str(), modeText);
}

bool ReadFileIntoBuffer(const std::string& path, void* buffer, int length)
{
    FILE* stream = OpenFileWithMode(path, kFileRead);
    if (stream == nullptr)
        return false;
    const bool read = GetStreamLength(stream) >= length && fread(buffer, 1, length, stream) == size_t(length);
    fclose(stream);
    return read;
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    text.clear();
    FILE* stream = OpenFileWithMode(path, kFileRead);
    if (stream == nullptr)
        return false;
    const int64_t length = GetStreamLength(stream);
    bool read = false;
    if (length >= 0 && length <= INT32_MAX)
    {
        text.resize(static_cast<size_t>(length));
        read = fread(text.data(), 1, text.size(), stream) == text.size();
        if (!read)
            text.clear();
    }
    fclose(stream);
    return read;
}

bool WriteBytesToFile(const void* data, int length, const std::string& path)
{
    File file;
    if (!file.Open(path, kFileWrite, 0))
        return false;
    const bool written = file.Write(data, length);
    // Buffered data is only written out at close: a failure there loses it.
    const bool closed = file.Close();
    return written && closed;
}

uint64_t GetFileLength(const std::string& path)
{
    FILE* stream = OpenFileWithMode(path, kFileRead);
    if (stream == nullptr)
        return 0;
    const int64_t length = GetStreamLength(stream);
    fclose(stream);
    return length < 0 ? 0 : static_cast<uint64_t>(length);
}

bool RenameFile(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0;
}

bool MoveFileOrDirectory(const std::string& from, const std::string& to)
{
    return rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

bool IsFileCreated(const std::string& path)
{
    return HasMode(ResolvePath(path), S_IFREG);
}

bool IsDirectoryCreated(const std::string& path)
{
    return HasMode(ResolvePath(path), S_IFDIR);
}

bool GetFolderContents(const std::string& path, std::set<std::string>& contents)
{
    DIR* directory = opendir(ResolvePath(path).c_str());
    if (directory == nullptr)
        return false;
    while (const dirent* entry = readdir(directory))
    {
        const char* name = entry->d_name;
        if (IsDotOrDotDot(name) || IsIgnoredFileName(name, strlen(name)))
            continue;
        contents.insert(AppendPathName(path, name));
    }
    closedir(directory);
    return true;
}

bool CreateDirectory(const std::string& path)
{
    const std::string resolved = ResolvePath(path);
    struct stat status;
    if (stat(resolved.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    if (mkdir(resolved.c_str(), 0755) == 0)
        return true;
    // Another thread or process may have made it in between.
    return errno == EEXIST && HasMode(resolved, S_IFDIR);
}

bool CreateDirectoryRecursive(const std::string& path)
{
    if (IsDirectoryCreated(DeleteLastPathNameComponent(path)))
        return CreateDirectory(path);

    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    if (!CreateDirectoryRecursive(path.substr(0, slash)))
        return false;
    return IsDirectoryCreated(DeleteLastPathNameComponent(path)) && CreateDirectory(path);
}

bool DeleteFileOrDirectory(const std::string& path)
{
    return DeleteRecursive(ResolvePath(path)) == 0;
}

int DeleteRecursive(const std::string& path)
{
    // lstat: a link to a directory is removed as a link, never walked into.
    struct stat status;
    const int statResult = lstat(path.c_str(), &status);
    if (statResult != 0)
        return statResult;
    if (!S_ISDIR(status.st_mode))
        return unlink(path.c_str());

    DIR* directory = opendir(path.c_str());
    if (directory == nullptr)
        return -1;
    while (const dirent* entry = readdir(directory))
    {
        if (IsDotOrDotDot(entry->d_name))
            continue;
        const int result = DeleteRecursive(AppendPathName(path, entry->d_name));
        if (result != 0)
        {
            closedir(directory);
            return result;
        }
    }
    closedir(directory);
    return rmdir(path.c_str());
}

bool IsFileOrDirectoryInUse(const std::string& path)
{
    struct stat status;
    if (lstat(ResolvePath(path).c_str(), &status) != 0)
        return false;

    if (S_ISDIR(status.st_mode))
    {
        std::set<std::string> contents;
        GetFolderContents(path, contents);
        for (const std::string& entry : contents)
        {
            if (IsFileOrDirectoryInUse(entry))
                return true;
        }
        return false;
    }
    if (!S_ISREG(status.st_mode))
        return false;

    File file;
    if (!file.Open(path, kFileRead, 0))
        return true;
    const int descriptor = fileno(file.GetHandle());
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (locked)
        flock(descriptor, LOCK_UN);
    file.Close();
    return !locked;
}
