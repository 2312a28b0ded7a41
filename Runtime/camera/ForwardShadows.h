// The forward loop's shadows: the maps of the main light and of the additional lights whose
// shadows fall on the queue's receivers, the state a receiver samples them with, and, on a
// device that collects directional shadows in screen space, the collection of a directional
// light's map through the receivers' own shadow-collector passes (then blurred when soft).
// Uses the shadow maps, the screen-space blur, the materials, the temporary pool and the device.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/RenderLoop.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

class Camera;
class Light;
class RenderTexture;
struct CameraLight;
struct LightCullingContext;

// A queue entry within shadow range, with the sub-shader the loop draws it with.
struct ForwardShadowReceiver
{
    int32_t entry;
    int32_t subShader;
};

// One light's shadows in a run: the map (or its screen-space collection) and its matrix.
struct ForwardShadowLight
{
    const CameraLight* light = nullptr;
    RenderTexture* texture = nullptr; // null until rendered
    Matrix4x4f worldToShadow;
    MinMaxAABB receiverBounds = MinMaxAABB::Empty();
};

// What a run's shadow maps need beyond the light: the receivers a screen-space collection
// draws, and the run's blur and lightmap settings.
struct ForwardShadowRun
{
    const RenderLoop* loop = nullptr;
    const RenderQueue* queue = nullptr;
    const std::vector<ForwardShadowReceiver>* receivers = nullptr;
    const LightCullingContext* culling = nullptr;
    bool soft = false;
    bool dual = false;
    bool clearFirst = false;
};

// The shadow type a light draws with under the quality level (1: hard shadows only).
int EffectiveShadowType(const Light& light);

// What a receiver of one light's shadows samples: the map, its matrix, the fade and the offsets
// of the map's texel corners; noFadeInLightShadowData zeroes the fade's last two values.
void SetupShadowReceiverState(const Camera& camera, const Light& light, RenderTexture& texture,
                              const Matrix4x4f& worldToShadow, bool noFadeInLightShadowData);

// Renders the light's map for the receivers' bounds into shadows.texture (null when nothing is
// shadowed), collected in screen space for a directional light where the device does so.
void RenderForwardLightShadows(const ForwardShadowRun& run, ForwardShadowLight& shadows);

// One collector key per receiver whose shader has a shadow-collector pass: the caster key's
// layout (depth in the camera's clip space, transform type, mesh id) under the material's
// collector state, sorted ascending.
struct ShadowCollectorKey
{
    uint64_t key;
    int32_t entry;
    int32_t subShader;
};
void BuildCollectorKeys(const RenderQueue& queue, const std::vector<ForwardShadowReceiver>& receivers,
                        const Matrix4x4f& worldToClip, std::vector<ShadowCollectorKey>& keys);
