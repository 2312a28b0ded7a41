// The current quality level's lighting values the lights and render loops read. The quality
// settings live above the cameras, so the player installs these; without them there are no
// shadows (off, distance 0, projection 0, resolution 0, one cascade), four per-pixel lights and no
// soft vegetation.
#pragma once

struct CameraLightingSettingsFunctions
{
    float (*shadowDistance)() = nullptr;
    int (*shadowProjection)() = nullptr;
    int (*shadowResolution)() = nullptr;
    int (*pixelLightCount)() = nullptr;
    bool (*softVegetation)() = nullptr;
    int (*shadows)() = nullptr;        // 0 off, 1 hard only, 2 all
    int (*shadowCascades)() = nullptr; // 0, 1 (both one split), 2 or 4
    bool (*softParticles)() = nullptr;
};
void SetCameraLightingSettingsFunctions(const CameraLightingSettingsFunctions& functions);
const CameraLightingSettingsFunctions& GetCameraLightingSettingsFunctions();

float GetQualityShadowDistance();
int GetQualityShadowProjection();
int GetQualityPixelLightCount();
bool GetQualitySoftVegetation();
int GetQualityShadows();
int GetQualityShadowCascades();
bool GetQualitySoftParticles();
