#include "Runtime/core/files/CurrentDirectory.h"

#include "Runtime/core/strings/PathNameUtility.h"

namespace
{
std::string gCurrentDirectory;
}

std::string ResolvePath(std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    return AppendPathName(gCurrentDirectory, path);
}

void SetCurrentDirectory(std::string_view path)
{
    gCurrentDirectory = path;
}

void ResetCurrentDirectory()
{
    gCurrentDirectory.clear();
}
