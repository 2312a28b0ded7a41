// Level loads as preload operations: the level operation (read on the loading thread,
// activated on the main thread), the unused-asset unload operation, the activation of a
// level that replaces the current one, and the load entry points.
// Uses the preload manager, the persistent manager and the scene activation steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/serialize/AsyncOperation.h"
#include "Runtime/serialize/AwakeQueue.h"

enum PreloadLevelMode : int32_t
{
    kLoadReplacingLevel = 0,
    kLoadAdditiveLevel = 1,
    kLoadFirstScene = 2,
};

class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    PreloadLevelOperation(const std::string& levelPath, const std::string& preloadDataPath, int32_t levelIndex,
                          PreloadLevelMode mode, bool mustCompleteNextFrame);

    bool GetAllowSceneActivation() override { return m_AllowSceneActivation.load(std::memory_order_acquire); }
    void SetAllowSceneActivation(bool allow) override
    {
        m_AllowSceneActivation.store(allow, std::memory_order_release);
    }

    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() override { return m_MustCompleteNextFrame; }

    const std::string& GetLevelPath() const { return m_LevelPath; }
    int32_t GetLevelIndex() const { return m_LevelIndex; }
    // The name a level loaded by name from a memory file (index -1) was resolved under; it
    // becomes the loaded level's name when this operation replaces the scene.
    void SetLevelName(const std::string& name) { m_LevelName = name; }

private:
    std::atomic<bool> m_AllowSceneActivation{true};
    std::vector<InstanceID> m_PreloadAssets;
    int32_t m_LevelIndex;
    std::string m_LevelPath;
    std::string m_PreloadDataPath;
    std::string m_LevelName;
    // Why the level file did not open as a serialized file; empty when it did.
    std::string m_LevelFileFault;
    PreloadLevelMode m_Mode;
    bool m_MustCompleteNextFrame;
    AwakeQueue m_AwakeQueue;
};

class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    void Perform() override {}
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }
};

// Queued at once; the caller owns the first reference.
PreloadLevelOperation* CreatePreloadLevelOperation(const std::string& levelPath, const std::string& preloadDataPath,
                                                   int32_t levelIndex, PreloadLevelMode mode,
                                                   bool mustCompleteNextFrame);
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation();

// Replaces the current scene by the queued objects: the DontDestroyOnLoad objects and what
// they reference survive; the old scene goes; scripts hear "OnLevelWasLoaded".
void ActivateLoadedScene(int32_t levelIndex, const std::string& levelPath, AwakeQueue& queue);

// A level by name (index -1) or by index (empty name); null (logged) when it cannot be
// resolved. A must-complete load finishes inside the next frame's preloading step.
PreloadLevelOperation* LoadLevelAsync(const std::string& name, int32_t index, bool additive,
                                      bool mustCompleteNextFrame);
// The synchronous load: queued as must-complete, finished by the next frame.
bool LoadLevel(const std::string& name, int32_t index, bool additive);
// The first scene: "mainData" with "sharedassets0.assets", loaded before returning.
void PlayerLoadFirstLevel();
// After the first level: logs an error for each file it refers to that cannot be opened, naming
// the file and why; false when scripts of the scene were lost to them (the start failed).
bool ReportFirstLevelMissingFiles();
