// The light pre-pass render loop (rendering path 2) over a camera's opaque queue: a base pass
// writes normals and a stencil byte per sample (covered, real-time lit only, beyond the shadow
// distance, the layer bit), a lighting pass draws each light into a light buffer (its shadows
// included), and a final pass draws the objects again reading that buffer. Objects without a
// pre-pass come back for the forward loop. Also the depth texture, the depth-normals texture
// and the main light's screen-space shadows of the path. Uses the render loop, the replacement
// rendering, the shadow maps and the device's stencil states.
#pragma once

#include <cstdint>

#include "Runtime/camera/RenderLoop.h"
#include "Runtime/core/math/Vector4.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

class ChannelBindings;
struct CameraLights;
class RenderTexture;

// Stencil bits of the base pass.
enum PrePassStencilBits : uint32_t
{
    kPrePassStencilCovered = 0x80,
    kPrePassStencilRealtimeOnly = 0x40,
    kPrePassStencilBeyondShadows = 0x20,
    kPrePassStencilScratch = 0x10,
    kPrePassStencilLayers = 0x0F,
};

// The first four layers some light excludes get stencil bits 3, 2, 1 and 0.
struct LayerStencilMap
{
    uint32_t excludedLayers = 0;
    int32_t stencilBit[32];
    int32_t assigned = 0;
};
// From the culling masks of all lights (0 masks are left out).
LayerStencilMap BuildLayerStencilMap(const uint32_t* cullingMasks, int count);
// The stencil bits of the layers a light's culling mask leaves out.
uint32_t LightExcludedStencilBits(uint32_t cullingMask, const LayerStencilMap& map);

bool ComparePrePassObjects(const RenderQueueEntry& a, const RenderQueueEntry& b);

struct PrePassOutputs
{
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    RenderTexture* mainLightShadows = nullptr;
    bool separateDepthTexture = false;
};

// Sorts queue; what has no pre-pass goes to leftover. Temporary textures stay with the loop.
void RenderPrePassLoop(RenderLoop& loop, RenderQueue& queue, RenderQueue& leftover, PrePassOutputs& outputs,
                       const CameraLights& lights, bool linear);

// The lighting pass (PrePassLighting.cpp): every light into the light buffer, which comes back
// non-null; the main light's shadow texture is returned through mainLightShadows.
RenderTexture* RenderPrePassLighting(RenderLoop& loop, const CameraLights& lights, RenderTexture* cameraTarget,
                                     RenderTexture* depthTexture, RenderTexture* normalsTexture,
                                     const Vector4f& lightmapFade, const LayerStencilMap& layers,
                                     MinMaxAABB receiverBounds, RenderTexture*& mainLightShadows);

// A light's "_LightMatrix0" in the lighting pass (lightType as LightType): world to light space
// for point lights, to cookie space for directional lights, to the cookie's projection for spots.
Matrix4x4f PrePassLightMatrix(int lightType, const Matrix4x4f& worldToLight, float cookieSize,
                              float cotanHalfSpotAngle, float range);

// The vertex inputs the light volume meshes feed on a device (renderer type): positions, and
// normals as well on the Metal device.
const ChannelBindings& LightVolumeChannelBindings(int renderer);
