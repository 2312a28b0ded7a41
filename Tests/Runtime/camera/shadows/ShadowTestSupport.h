// Shared by the shadow tests: the quality level's lighting values set for one test and put
// back after it, and a unit cube mesh (24 vertices, outward faces wound counter-clockwise).
#pragma once

#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/mesh/Mesh.h"

namespace shadow_test_support
{
struct QualityValues
{
    int shadows = 1;
    float shadowDistance = 20.0f;
    int shadowProjection = 1;
    int shadowResolution = 0;
    int shadowCascades = 1;
};

class ScopedShadowQuality
{
public:
    explicit ScopedShadowQuality(const QualityValues& values);
    ~ScopedShadowQuality();
    ScopedShadowQuality(const ScopedShadowQuality&) = delete;
    ScopedShadowQuality& operator=(const ScopedShadowQuality&) = delete;

private:
    CameraLightingSettingsFunctions m_Saved;
};

Mesh* NewCube();
}
