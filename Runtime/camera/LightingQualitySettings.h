// The current quality level's lighting values the lights and render loops read. The quality
// settings live above the cameras, so the player installs these; without them there are no
// shadows (distance 0, projection 0, resolution 0), four per-pixel lights and no soft vegetation.
#pragma once

struct CameraLightingSettingsFunctions
{
    float (*shadowDistance)() = nullptr;
    int (*shadowProjection)() = nullptr;
    int (*shadowResolution)() = nullptr;
    int (*pixelLightCount)() = nullptr;
    bool (*softVegetation)() = nullptr;
};
void SetCameraLightingSettingsFunctions(const CameraLightingSettingsFunctions& functions);
const CameraLightingSettingsFunctions& GetCameraLightingSettingsFunctions();

float GetQualityShadowDistance();
int GetQualityShadowProjection();
int GetQualityPixelLightCount();
bool GetQualitySoftVegetation();
