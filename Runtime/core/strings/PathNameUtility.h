// Path names as texts with "/" as the only separator: joining, splitting off the
// extension or the last component, and the names that directory listings skip.
// Pure text operations; nothing here touches the file system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Joins with exactly the one "/" at the junction that either side may already carry.
std::string AppendPathName(std::string_view path, std::string_view name);
std::string AppendPathNameExtension(std::string_view path, std::string_view extension);

// The text after the last "." of the last component; empty when that component has none.
std::string GetPathNameExtension(std::string_view path);
std::string DeletePathNameExtension(std::string_view path);

// The text before the last "/" (empty without one) and the text after it (the whole path without one).
std::string DeleteLastPathNameComponent(std::string_view path);
std::string GetLastPathNameComponent(std::string_view path);

// Hidden files, "cvs" folders, editor backups ("~") and temporary files (".tmp"), in any letter case.
bool IsIgnoredFileName(const char* name, size_t length);
