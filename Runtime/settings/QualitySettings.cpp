/*
 * Keeps the list of quality levels, selects one and pushes part of it into the texture and LOD
 * systems. Levels come from serialized data or from the built-in table through Reset;
 * CheckConsistency then brings each field into range. AwakeFromLoad lets the player's saved
 * preference override the serialized index and applies the result. Throughout, GetCurrent relies
 * on a non-empty list and an index inside it, which is why the list is filled before the index is
 * clamped.
 */
#include "Runtime/settings/QualitySettings.h"

#include <algorithm>
#include <iterator>

#include "Runtime/camera/culling/LODGroupManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/textures/Texture.h"

// The key under which the player's choice is stored; changing the text would make existing choices
// unreachable.
const char* const kGraphicsQualityPreference = "DarevGraphicsQuality";

namespace
{
constexpr uint32_t kQualityMetaFlags = 2048;
// The same flags as the other fields with the lowest bit added; only softVegetation uses it.
constexpr uint32_t kSoftVegetationMetaFlags = 2049;


// Repairs one level in place, so that code reading it can rely on the ranges below.
void ClampQualityLevel(QualitySetting& level)
{
    level.vaderLightCount = std::max(level.vaderLightCount, 0);
    level.shadows = std::clamp(level.shadows, 0, 2);
    level.shadowResolution = std::clamp(level.shadowResolution, 0, 3);
    level.shadowProjection = std::clamp(level.shadowProjection, 0, 1);
    level.shadowCascades = std::clamp(level.shadowCascades, 1, 4);
    // Only 1, 2 and 4 cascades remain possible: a stored 3 drops to 2, and a stored 7 has already
    // been clamped to 4.
    if (level.shadowCascades == 3)
        level.shadowCascades = 2;
    // Rounds down to 0, 2, 4 or 8 samples: 1 gives 0, 3 gives 2, 6 gives 4 and 16 gives 8.
    // Negative values also end as 0.
    if (level.antiAliasing <= 1)
        level.antiAliasing = 0;
    else if (level.antiAliasing < 4)
        level.antiAliasing = 2;
    else if (level.antiAliasing < 8)
        level.antiAliasing = 4;
    else
        level.antiAliasing = 8;
    level.shadowDistance = std::max(level.shadowDistance, 0.0f);
    level.blendWeights = std::clamp(level.blendWeights, 1, 4);
    // As with cascades, 3 is rounded down, which leaves 1, 2 or 4 bone weights.
    if (level.blendWeights == 3)
        level.blendWeights = 2;
    level.textureQuality = std::clamp(level.textureQuality, 0, 10);
    level.anisotropicTextures = std::clamp(level.anisotropicTextures, 0, 3);
    level.vSyncCount = std::clamp(level.vSyncCount, 0, 2);
    // Written so that NaN becomes 0 too.
    if (!(level.lodBias > 0.0f))
        level.lodBias = 0.0f;
    level.maximumLODLevel = std::clamp(level.maximumLODLevel, 0, 7);
}
}

// The transfer order is not the declaration order: vSyncCount is declared before the two soft
// flags but transferred after them. Keep this sequence when adding or moving members.
template <class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name", kQualityMetaFlags);
    transfer.Transfer(vaderLightCount, "vaderLightCount", kQualityMetaFlags);
    transfer.Transfer(shadows, "shadows", kQualityMetaFlags);
    transfer.Transfer(shadowResolution, "shadowResolution", kQualityMetaFlags);
    transfer.Transfer(shadowProjection, "shadowProjection", kQualityMetaFlags);
    transfer.Transfer(shadowCascades, "shadowCascades", kQualityMetaFlags);
    transfer.Transfer(shadowDistance, "shadowDistance", kQualityMetaFlags);
    transfer.Transfer(blendWeights, "blendWeights", kQualityMetaFlags);
    transfer.Transfer(textureQuality, "textureQuality", kQualityMetaFlags);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kQualityMetaFlags);
    transfer.Transfer(antiAliasing, "antiAliasing", kQualityMetaFlags);
    transfer.Transfer(softParticles, "softParticles", kQualityMetaFlags);
    transfer.Transfer(softVegetation, "softVegetation", kSoftVegetationMetaFlags);
    // Pads after the two bools so that vSyncCount starts aligned.
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kQualityMetaFlags);
    transfer.Transfer(lodBias, "lodBias", kQualityMetaFlags);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kQualityMetaFlags);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kQualityMetaFlags);
    transfer.Align();
}


void QualitySettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kQualityMetaFlags);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kQualityMetaFlags);
    TRANSFER(m_StrippedMaximumLODLevel);
}

IMPLEMENT_OBJECT_SERIALIZE(QualitySettings)

QualitySetting QualitySettings::GetBuiltinLevel(int index)
{
    // Columns in declaration order: name, pixel lights, shadows, shadow resolution, shadow projection,
    // cascades, shadow distance, blend weights, texture quality, anisotropic textures, anti-aliasing,
    // vSync, soft particles, soft vegetation, LOD bias, maximum LOD level, particle raycast budget.
    static const QualitySetting kBuiltinLevels[] = {
        {"Fastest", 0, 0, 0, 1, 1, 15.0f, 1, 1, 0, 0, 0, false, false, 0.3f, 0, 4},
        {"Fast", 0, 0, 0, 1, 1, 20.0f, 2, 0, 0, 0, 0, false, false, 0.4f, 0, 16},
        {"Simple", 1, 1, 0, 1, 1, 20.0f, 2, 0, 1, 0, 0, false, false, 0.7f, 0, 64},
        {"Good", 2, 2, 1, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, 1.0f, 0, 256},
        {"Beautiful", 3, 2, 2, 1, 2, 70.0f, 4, 0, 2, 2, 1, true, true, 1.5f, 0, 1024},
        {"Fantastic", 4, 2, 2, 1, 4, 150.0f, 4, 0, 2, 2, 1, true, true, 2.0f, 0, 4096},
    };
    // An index outside the table yields a default-constructed level, which is also named
    // "Fastest", rather than an error.
    if (index < 0 || index >= static_cast<int>(std::size(kBuiltinLevels)))
        return QualitySetting{};
    return kBuiltinLevels[index];
}

// Clearing first keeps a repeated reset at six levels instead of appending six more.
void QualitySettings::Reset()
{
    GlobalGameManager::Reset();
    m_QualitySettings.clear();
    // kBuiltinLevelCount must match the rows of the table in GetBuiltinLevel; a larger count would
    // append default levels, and a smaller one would drop the last rows.
    for (int index = 0; index < kBuiltinLevelCount; ++index)
        m_QualitySettings.push_back(GetBuiltinLevel(index));
    m_CurrentQuality = kGoodLevel;
}

void QualitySettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    // Must come before the index clamp: with no levels the upper limit would be -1, below the
    // lower limit of 0, which std::clamp does not allow.
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(GetBuiltinLevel(kGoodLevel));
    for (QualitySetting& level : m_QualitySettings)
        ClampQualityLevel(level);
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, GetLevelCount() - 1);
}

void QualitySettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    // An empty list (no consistency check ran) still needs a level to select.
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(GetBuiltinLevel(kGoodLevel));
    // The serialized index is only the fallback when no preference is stored. The result replaces
    // it in m_CurrentQuality, and a preference left over from a longer list is limited: 9 with six
    // levels selects 5.
    const int stored = PlayerPrefs::GetInt(kGraphicsQualityPreference, m_CurrentQuality);
    m_CurrentQuality = std::clamp(stored, 0, GetLevelCount() - 1);
    ApplySettings();
}

// Pushes only the options whose owners keep their own copy. Others, such as anti-aliasing and
// shadow distance, are read from the current level on request. After changing the index or these
// fields, call this again.
void QualitySettings::ApplySettings() const
{
    const QualitySetting& level = GetCurrent();
    Texture::SetAnisotropicMode(level.anisotropicTextures);
    Texture::SetGlobalTextureQuality(level.textureQuality, true);
    LODGroupManager& lodGroups = GetLODGroupManager();
    lodGroups.SetLODBias(level.lodBias);
    // The stripped level is a lower bound on the level's own value: 0 in the level with 2 stripped
    // gives 2.
    lodGroups.SetMaximumLODLevel(std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel));
}

// Needs loaded settings, since the slot's pointer is dereferenced untested; use the pointer form
// where they may be absent.
QualitySettings& GetQualitySettings()
{
    return *GetQualitySettingsPtr();
}

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerPointerFromContext(kQualitySettingsSlot));
}
