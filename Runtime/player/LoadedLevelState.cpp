/*
 * Keeps the single record of the loaded level and the objects that outlive it, and turns a level
 * name or index into the files to read. An index of 0 or more means a level from the build
 * settings; -1 means one known only by name. Resolving a memory-file level also notes its name as
 * pending in that record.
 */
#include "Runtime/player/LoadedLevelState.h"

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/settings/BuildSettings.h"

namespace
{
LoadedLevelState g_LoadedLevelState;
}

LoadedLevelState& GetLoadedLevelState()
{
    return g_LoadedLevelState;
}

void ResetLoadedLevelState(int32_t index)
{
    LoadedLevelState& state = g_LoadedLevelState;
    // The list of kept objects goes too, so whoever needs it must read it before the reset.
    state.dontDestroyOnLoad.clear();
    state.loadedLevelIndex = index;
    state.hasLoadedLevelName = false;
    state.loadedLevelName.clear();
    state.pendingLevelName.clear();
}

void DontDestroyOnLoad(Object* object)
{
    // Stores the instance ID, not the pointer. Null is recorded as 0, and repeated calls add
    // repeated entries.
    g_LoadedLevelState.dontDestroyOnLoad.push_back(object != nullptr ? object->GetInstanceID() : 0);
}

int32_t GetLoadedLevel()
{
    return g_LoadedLevelState.loadedLevelIndex;
}

std::string GetLoadedLevelName()
{
    const LoadedLevelState& state = g_LoadedLevelState;
    // A valid index wins over any stored name; the stored name counts only for a level without an
    // index.
    if (state.loadedLevelIndex >= 0)
    {
        const BuildSettings* buildSettings = GetBuildSettingsPtr();
        return buildSettings != nullptr ? buildSettings->GetLevelName(state.loadedLevelIndex) : std::string();
    }
    return state.hasLoadedLevelName ? state.loadedLevelName : std::string();
}

bool GetLevelPathName(const std::string& name, int32_t index, std::string& levelPath, std::string& preloadDataPath,
                      int32_t& resolvedIndex)
{
    // Outputs are cleared first, so a failed call leaves empty paths and -1, not values from an
    // earlier level.
    levelPath.clear();
    preloadDataPath.clear();
    resolvedIndex = -1;
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    if (index == -1)
    {
        // For the name "Arena" the files are "BuildPlayer-Arena" and
        // "BuildPlayer-Arena.sharedAssets", and the resolved index stays -1. Memory files are
        // tried before the build settings, so they win when both know the name.
        const std::string bundledLevel = FormatString("BuildPlayer-%s", name.c_str());
        if (GetPersistentManager().IsMemoryFile(bundledLevel))
        {
            levelPath = bundledLevel;
            preloadDataPath = FormatString("BuildPlayer-%s.sharedAssets", name.c_str());
            g_LoadedLevelState.pendingLevelName = name;
            return true;
        }
        index = buildSettings != nullptr ? buildSettings->GetLevelIndex(name) : -1;
    }

    const std::string path = buildSettings != nullptr ? buildSettings->GetLevelPathName(index) : std::string();
    if (!path.empty() && IsFileCreated(path))
    {
        levelPath = path;
        resolvedIndex = index;
        // The shared assets follow the level's index: level 3 uses "sharedassets3.assets". Only
        // the level file itself is checked for existence here.
        preloadDataPath = FormatString("sharedassets%d.assets", index);
        return true;
    }
    LogMessage(FormatString("Level '%s' (%d) couldn't be loaded because it has not been added to the build "
                            "settings.\nTo add a level to the build settings use the menu File->Build Settings...",
                            name.c_str(), index),
               0, "", __LINE__, kLogModeError, 0, 0);
    return false;
}
