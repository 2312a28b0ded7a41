// Shadow maps: RenderShadowMap renders one light's shadow map as one camera sees it into a
// temporary render texture (directional lights: one, two or four cascades side by side in one
// orthographic depth map; spot lights: one perspective depth map; point lights: a six-face
// colour cube map) and computes the matrices from world space into it. The map's size follows
// the screen, the device limits and the free video memory; casters come from the caster
// culling and draw with their shadow-caster passes, batched. Uses the caster culling, the
// cascade fit, the temporary render texture pool, the device and the materials.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/camera/culling/CameraLights.h"
#include "Runtime/camera/shadows/ShadowCasterCulling.h"
#include "Runtime/core/math/Vector4.h"

class RenderTexture;
struct DeviceCapabilities;

struct ShadowPassContext
{
    LightCullingContext culling;
    int32_t splitCount = 1;
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    Vector4f splitSpheres[4]; // centre and squared radius
    int32_t shadowSizeShift = 0;
};

// The requested side of a light's map before the memory fit; the cube side for point lights.
int CalculateShadowMapSize(int lightType, float viewportWidth, float viewportHeight, const Rectf& screenRect,
                           int sizeShift, const DeviceCapabilities& caps);
// Halves width and height until the map fits in 30% of the video memory still free; false when
// it ends narrower or lower than 5.
bool FitShadowMapToMemory(int& width, int& height, int format, int dimension, const DeviceCapabilities& caps,
                          uint64_t usedTextureBytes, uint64_t usedRenderTextureBytes);
struct ShadowMapLayout
{
    int width = 0;
    int height = 0;
    int format = 0;    // render texture format: 0 colour (cube maps), 1 depth, 3 shadow map
    int dimension = 2; // 2 or 4 (cube)
};
// The map's format and sides for its size: half as high for two cascades side by side.
ShadowMapLayout ChooseShadowMapLayout(int lightType, int splitCount, int size, const DeviceCapabilities& caps);
// The smallest power of two not below n.
int NextPowerOfTwo(int n);

// The caller gives the texture back to the temporary pool; null when nothing is shadowed.
RenderTexture* RenderShadowMap(ShadowPassContext& context, const CameraLight& cameraLight,
                               const MinMaxAABB& receiverBounds, Matrix4x4f worldToShadow[4]);

// Draws, sorted and batched, the parts of the casters whose cascade mask has the bit.
void DrawShadowCasters(int cascadeBit, const std::vector<ShadowCaster>& casters,
                       const std::vector<ShadowCasterPart>& parts, const ShadowPassContext& context);

// Matrices 1-3, split distances, spheres and their squared radii into the device's built-in
// parameters ("darev_World2Shadow0" is the caller's).
void SetCascadeShaderParams(const Matrix4x4f matrices[4], const float splitDistances[5],
                            const Vector4f splitSpheres[4]);

// The 64-bit sort key of one caster part.
uint64_t MakeShadowCasterKey(float clipDepth, uint32_t transformType, uint32_t meshID, int32_t materialKey);
