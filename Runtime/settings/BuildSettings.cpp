#include "Runtime/settings/BuildSettings.h"

#include <algorithm>
#include <map>

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/core/strings/StringUtility.h"
#include "Runtime/core/strings/VersionNumber.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
std::string LevelNameOfPath(const std::string& path)
{
    return DeletePathNameExtension(GetLastPathNameComponent(path));
}
}

BuildSettings::BuildSettings(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_VersionNumber(VersionStringToNumber(m_Version))
{
}

void BuildSettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// The fields older players still write but this one has no use for are read and dropped.
template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    bool unusedFlag = false;
    std::string unusedText;
    TRANSFER(levels);
    transfer.Transfer(unusedFlag, "isPublishingBuild");
    transfer.Transfer(unusedFlag, "hasPublishingRights");
    transfer.Transfer(unusedFlag, "hasRenderTexture");
    transfer.Transfer(unusedFlag, "hasPROVersion");
    transfer.Transfer(unusedFlag, "hasAdvancedVersion");
    TRANSFER(isEmbedded);
    transfer.Transfer(unusedFlag, "hasClusterRendering");
    TRANSFER(hasShadows);
    TRANSFER(hasSoftShadows);
    TRANSFER(hasLocalLightShadows);
    transfer.Transfer(unusedFlag, "isNoWatermarkBuild");
    TRANSFER(enableDynamicBatching);
    TRANSFER(isDebugBuild);
    TRANSFER(usesOnMouseEvents);
    TRANSFER(hasOculusPlugin);
    transfer.Align();
    TRANSFER(m_Version);
    transfer.Transfer(unusedText, "m_AuthToken");
    if constexpr (TransferFunction::IsReading())
    {
        std::map<int32_t, uint32_t> hashes;
        transfer.Transfer(hashes, "runtimeClassHashes");
        runtimeClassHashes.assign(hashes.begin(), hashes.end());
    }
    else
    {
        std::map<int32_t, uint32_t> hashes(runtimeClassHashes.begin(), runtimeClassHashes.end());
        transfer.Transfer(hashes, "runtimeClassHashes");
    }
}

IMPLEMENT_OBJECT_SERIALIZE(BuildSettings)

void BuildSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    if (levels.empty())
        levels.emplace_back();
    m_LevelFileNames.resize(levels.size());
    m_LevelFileNames[0] = "mainData";
    for (size_t index = 1; index < levels.size(); ++index)
        m_LevelFileNames[index] = "level" + std::to_string(index - 1);
    m_VersionNumber = VersionStringToNumber(m_Version);
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return std::string();
    return m_LevelFileNames[index];
}

int BuildSettings::GetLevelIndex(const std::string& name) const
{
    for (size_t index = 0; index < levels.size(); ++index)
    {
        if (StrICmp(LevelNameOfPath(levels[index]).c_str(), name.c_str()) == 0)
            return static_cast<int>(index);
    }
    return -1;
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || index >= static_cast<int>(levels.size()))
        return std::string();
    return LevelNameOfPath(levels[index]);
}

uint32_t BuildSettings::GetRuntimeClassHash(int32_t classID) const
{
    auto found = std::lower_bound(runtimeClassHashes.begin(), runtimeClassHashes.end(), classID,
                                  [](const ClassHash& entry, int32_t key) { return entry.first < key; });
    return found != runtimeClassHashes.end() && found->first == classID ? found->second : 0;
}

BuildSettings& GetBuildSettings()
{
    return *GetBuildSettingsPtr();
}

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerPointerFromContext(kBuildSettingsSlot));
}
