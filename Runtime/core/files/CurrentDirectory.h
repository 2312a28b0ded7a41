// The process-wide current directory that every file function resolves relative
// paths against. Set once during start-up before other threads exist, emptied at
// shutdown, read without a lock in between. Uses the path-name helpers.
#pragma once

#include <string>
#include <string_view>

// An absolute path ("/" first) as is; anything else, the empty path included, joined
// to the current directory.
std::string ResolvePath(std::string_view path);

void SetCurrentDirectory(std::string_view path);
void ResetCurrentDirectory();
