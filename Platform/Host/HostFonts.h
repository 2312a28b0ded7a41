// The system's font folders as the font configuration library lists them (the configured
// folders and the folders found below them), so the engine's font lookup finds the installed
// fonts. Includes nothing of the engine.
#pragma once

#include <string>
#include <vector>

// Read once and kept; empty when the configuration cannot be loaded.
const std::vector<std::string>& GetHostSystemFontFolders();
