#pragma once

#include <filesystem>

// Where tests read fixtures and the demo's source data from. Only this pair's source file sees
// the checkout's absolute path, so a fresh clone elsewhere recompiles that file and nothing else.
std::filesystem::path TestsSourceDirectory();
std::filesystem::path ProjectSourceDirectory();
