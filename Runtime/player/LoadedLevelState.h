// The loaded-level state (index or name of the last replacing load, the objects kept across
// level changes) and the resolution of a level name or index to its data files.
// Uses the persistent manager (memory files) and the build settings' level list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/objects/Object.h"

struct LoadedLevelState
{
    int32_t loadedLevelIndex = -1;
    std::vector<InstanceID> dontDestroyOnLoad;
    bool hasLoadedLevelName = false;
    std::string loadedLevelName;
    std::string pendingLevelName;
};
LoadedLevelState& GetLoadedLevelState();

void ResetLoadedLevelState(int32_t index);
// Keeps the object (and what it references) through the next replacing load.
void DontDestroyOnLoad(Object* object);
int32_t GetLoadedLevel();
std::string GetLoadedLevelName();

// A name with index -1, or an index. A scene delivered as a memory file "BuildPlayer-<name>"
// resolves to that file (index -1); otherwise the level must be in the build settings and
// its file must exist. False (logged) when it cannot be loaded; nothing resolves before the
// build settings are loaded.
bool GetLevelPathName(const std::string& name, int32_t index, std::string& levelPath, std::string& preloadDataPath,
                      int32_t& resolvedIndex);
