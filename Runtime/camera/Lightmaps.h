// Baked lighting and the environment around the per-light work of the render loops:
// SetupLightmaps binds a renderer's lightmaps and sets the lightmap keywords, RenderSkybox
// draws the skybox material around a camera, and the small helpers the loops share (world
// matrix, soft vegetation). Uses the lightmap settings, the device and the materials.
#pragma once

#include "Runtime/core/math/Vector4.h"

namespace Darev
{
class Material;
}
class Camera;
class LightmapSettings;

// True when the renderer was set up as lightmapped; otherwise the unlit keywords.
bool SetupLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& tilingOffset,
                    bool setMatrix);
// The scene's lightmap settings (slot 20), or null.
LightmapSettings* GetLightmapSettingsPointer();
// Whether the renderer's lightmap index names a lightmap whose texture exists.
bool HasLightmapTexture(const LightmapSettings* settings, int lightmapIndex);

void RenderSkybox(Darev::Material* material, Camera& camera);
// The camera's skybox: the render settings' skybox material (the camera render's step).
void RenderCameraSkybox(Camera& camera);

void SetWorldMatrixAndType(const float matrix[16], int transformType);
bool GetSoftVegetation();
bool IsPassAllowedBySoftVegetation(int passIndex, const Darev::Material& material);
