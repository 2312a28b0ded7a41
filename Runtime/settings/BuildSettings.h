// BuildSettings: the global manager describing the built player: its levels (and from them
// the data file of each level), the engine version that built the data, build-wide switches
// and the per-class serialization hashes asset bundles are checked against.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/serialize/SerializeMacros.h"

class BuildSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using ClassHash = std::pair<int32_t, uint32_t>;

    BuildSettings(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The data file of a level: "mainData" for 0, "level<i-1>" for i; "" out of range.
    std::string GetLevelPathName(int index) const;
    // The first level whose file name without folder and extension equals the name, ASCII case
    // ignored; -1 when none.
    int GetLevelIndex(const std::string& name) const;
    // The level's file name without folder and extension; "" out of range.
    std::string GetLevelName(int index) const;
    int GetLevelCount() const { return static_cast<int>(m_LevelFileNames.size()); }
    // 0 for a class the build did not list.
    uint32_t GetRuntimeClassHash(int32_t classID) const;
    uint32_t GetVersionNumber() const { return m_VersionNumber; }

    std::vector<std::string> levels;
    std::vector<ClassHash> runtimeClassHashes; // ascending by class id
    bool enableDynamicBatching = true;
    bool isEmbedded = false;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasOculusPlugin = false;
    std::string m_Version = "1.6.0";

private:
    std::vector<std::string> m_LevelFileNames;
    uint32_t m_VersionNumber = 0;
};

// Slot 10; the settings are loaded before anything asks.
BuildSettings& GetBuildSettings();
// Null before the global managers are loaded.
BuildSettings* GetBuildSettingsPtr();
