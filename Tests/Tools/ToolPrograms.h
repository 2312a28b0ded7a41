#pragma once

#include <string>

// The built programs the command-line tests run. Only this pair's source file sees the build's
// absolute paths, so a fresh clone elsewhere recompiles that file and finds every other test
// object in the compiler cache.
std::string SerializedWriteTool();
std::string SerializedDumpTool();
std::string DemoDataBuilderTool();
std::string WebArchiveWriteTool();
std::string ImageCompareTool();
std::string BoneCharacterBuilderTool();
std::string BrambletonProgram();
