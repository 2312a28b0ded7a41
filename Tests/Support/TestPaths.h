#pragma once

#include <filesystem>
#include <string>

// Where tests read fixtures and the demo's source data from, and the build folder (the built demo
// data). Only this pair's source file sees the checkout's absolute paths, so a fresh clone
// elsewhere recompiles that file and nothing else.
std::filesystem::path TestsSourceDirectory();
std::filesystem::path ProjectSourceDirectory();
std::filesystem::path BuildDirectory();

// The whole text of a file of the demo's source data (Assets/Demos/EngineTour), empty when it cannot be read.
std::string DemoAssetText(const char* name);
