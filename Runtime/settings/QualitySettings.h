// QualitySettings: the global manager of the project's quality levels (named sets of
// rendering options) and the level in use, picked from the "DarevGraphicsQuality" preference
// at load. Applying a level sets the LOD group manager's bias and maximum level, the textures'
// anisotropic mode and their global quality (reloading them when it changes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

struct QualitySetting
{
    std::string name = "Fastest";
    int32_t vaderLightCount = 0;
    int32_t shadows = 0;
    int32_t shadowResolution = 0;
    int32_t shadowProjection = 1;
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    int32_t blendWeights = 1;
    int32_t textureQuality = 1;
    int32_t anisotropicTextures = 0;
    int32_t antiAliasing = 0;
    int32_t vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0;
    int32_t particleRaycastBudget = 4;

    DECLARE_SERIALIZE(QualitySetting)
};

class QualitySettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kBuiltinLevelCount = 6;
    static constexpr int kGoodLevel = 3;

    QualitySettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The built-in level `index` (0 "Fastest" ... 5 "Fantastic").
    static QualitySetting GetBuiltinLevel(int index);

    void ApplySettings() const;
    const QualitySetting& GetCurrent() const { return m_QualitySettings[m_CurrentQuality]; }
    float GetCurrentShadowDistance() const { return GetCurrent().shadowDistance; }
    int GetCurrentIndex() const { return m_CurrentQuality; }
    int GetLevelCount() const { return static_cast<int>(m_QualitySettings.size()); }

    std::vector<QualitySetting> m_QualitySettings{QualitySetting()};
    int32_t m_StrippedMaximumLODLevel = 0;
    int32_t m_CurrentQuality = 0;
};

// Slot 11.
QualitySettings& GetQualitySettings();
// Null before the settings are loaded.
QualitySettings* GetQualitySettingsPtr();

// The preference that selects the level at start.
extern const char* const kGraphicsQualityPreference;
