/*
 * Draws one light's shadow map into a pooled render texture. RenderShadowMap sets up the splits,
 * picks a size and format that fit in memory, takes a map, culls and collects the casters, and
 * hands over to the routine for the light's type. The spot and point routines here set the light's
 * matrices and call DrawShadowCasters, which sorts the parts by state and batches them. A failure
 * after the map was taken returns it to the pool; on success the caller receives it still held.
 */
#include "Runtime/camera/RendererBatch.h"
#include "Runtime/camera/shadows/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/camera/shadows/ShadowCascades.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/camera/shadows/ShadowShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace shadow_map
{
constexpr int kDimension2D = 2;
constexpr int kDimensionCube = 4;
// Lets the device drop what the map held before (the render texture's device flags 1 and 2).
constexpr uint32_t kDiscardingActivation = RenderTexture::kActivationDeviceFlag1 | RenderTexture::kActivationDeviceFlag2;

// Refers to caster and part by index, so sorting moves small records and leaves both arrays in
// place.
struct ShadowCasterSortItem
{
    uint64_t key;
    uint32_t casterIndex;
    uint64_t partIndex;
};

// Rotation rows of the six cube faces, in face order.
const float kCubeFaceRows[6][9] = {
    {0, 0, -1, 0, -1, 0, -1, 0, 0}, {0, 0, 1, 0, -1, 0, 1, 0, 0},  {1, 0, 0, 0, 0, 1, 0, -1, 0},
    {1, 0, 0, 0, 0, -1, 0, 1, 0},   {1, 0, 0, 0, -1, 0, 0, 0, -1}, {-1, 0, 0, 0, -1, 0, 0, 0, 1},
};

// Maps clip coordinates from -1..1 to 0..1: -1 becomes -0.5 + 0.5 = 0 and 1 becomes 1. The offset
// sits in the last column and is scaled by w, so it can be applied before the perspective
// division.
Matrix4x4f BiasMatrix()
{
    Matrix4x4f bias;
    bias.SetIdentity();
    bias.Get(0, 0) = bias.Get(1, 1) = bias.Get(2, 2) = 0.5f;
    bias.Get(0, 3) = bias.Get(1, 3) = bias.Get(2, 3) = 0.5f;
    return bias;
}

void ClearShadowTarget(GfxDevice& device)
{
    const float white[4] = {1, 1, 1, 1};
    device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, white, 1.0f, 0);
}

void SetShadowProjectionParams(float nearPlane, float farPlane)
{
    ShaderLab::GetGlobalPropertySheet().SetVector(GetShadowKeywordIDs().shadowProjectionParams, 0.0f, nearPlane,
                                                  farPlane, 0.0f);
}

// Writes worldToShadow[0] alone; RenderShadowMap has already zeroed the other three, since a spot
// light has one split.
void RenderSpotShadowMap(const Light& light, GfxDevice& device, const ShadowPassContext& context,
                         const std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterPart>& parts,
                         RenderTexture& map, Matrix4x4f worldToShadow[4])
{
    RenderTexture::SetActive(&map, 0, -1, kDiscardingActivation);
    device.SetViewport(0, 0, map.GetDataWidth(), map.GetDataHeight());
    ClearShadowTarget(device);
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1, 1, -1));
    Matrix4x4f view;
    MultiplyMatrices4x4(flip, light.GetWorldToLightMatrix(), view);
    const float range = light.GetRange();
    Matrix4x4f projection;
    // The near plane is 4 percent of the range, so a light with range 25 starts drawing at 1.
    // SetShadowProjectionParams below must be given the same two distances.
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), range * 0.04f, range);
    device.SetViewMatrix(view.m_Data);
    device.SetProjectionMatrix(projection.m_Data);
    UpdateCameraClipPlaneParams(device);
    SetBuiltinShadowVector(device, "darev_LightShadowBias", light.GetShadows().m_Bias, 0, 0, 0);
    Matrix4x4f clip;
    MultiplyMatrices4x4(projection, view, clip);
    MultiplyMatrices4x4(BiasMatrix(), clip, worldToShadow[0]);
    SetShadowProjectionParams(range * 0.04f, range);
    DrawShadowCasters(0, casters, parts, context);
}

// Draws the casters once per cube face and overwrites their cascade masks as it goes, which is why
// the caster list is not const. After the call the masks describe the last face.
void RenderPointShadowMap(const Light& light, GfxDevice& device, const ShadowPassContext& context,
                          std::vector<ShadowCaster>& casters, const std::vector<ShadowCasterPart>& parts,
                          RenderTexture& map)
{
    const Vector3f position = light.GetWorldPosition();
    const float range = light.GetRange();
    SetBuiltinShadowVector(device, "_LightPositionRange", position.x, position.y, position.z, 1.0f / range);
    // The near plane shrinks with small lights: range 0.5 gives 0.005, while ranges of 1 and more
    // give 0.01. The far plane lies 1 percent past the range, so 20 gives 20.2.
    const float nearPlane = std::min(range * 0.01f, 0.01f);
    const float farPlane = range * 1.01f;
    Matrix4x4f projection;
    // A 90 degree view with aspect 1 makes the six faces meet at their edges without gap or
    // overlap.
    projection.SetPerspective(90.0f, 1.0f, nearPlane, farPlane);
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(&map, 0, face, kDiscardingActivation);
        device.SetViewport(0, 0, map.GetDataWidth(), map.GetDataHeight());
        ClearShadowTarget(device);
        const float* rows = kCubeFaceRows[face];
        Matrix4x4f rotation;
        rotation.SetIdentity();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rotation.Get(r, c) = rows[r * 3 + c];
        Matrix4x4f translation;
        translation.SetTranslate(-position);
        Matrix4x4f view;
        // The translation applies first, so the face rotation turns about the light's position and
        // not the world origin.
        MultiplyMatrices4x4(rotation, translation, view);
        device.SetViewMatrix(view.m_Data);
        device.SetProjectionMatrix(projection.m_Data);
        UpdateCameraClipPlaneParams(device);
        SetShadowProjectionParams(nearPlane, farPlane);

        Matrix4x4f clip;
        MultiplyMatrices4x4(projection, view, clip);
        Plane planes[6];
        ExtractProjectionPlanes(clip, planes);
        // The mask 15 picks the first four planes, the sides of the face. Near and far are left
        // out, as CullShadowCasters has already tested the casters against the light's range. Bit
        // 0 then serves as this face's visible flag for DrawShadowCasters.
        for (ShadowCaster& caster : casters)
            caster.cascadeMask = IntersectAABBPlanesMasked(*caster.bounds, planes, 15u) ? 1 : 0;
        DrawShadowCasters(0, casters, parts, context);
    }
}
} // namespace shadow_map

// Subtracting 1 first keeps exact powers unchanged; the shifts then fill every bit below the
// highest one. 300 becomes 299, then 511, then 512, while 256 stays 256. Values of 1 or less give
// 1, and n must not exceed 2^30 for the result to fit an int.
int NextPowerOfTwo(int n)
{
    if (n <= 1)
        return 1;
    uint32_t v = static_cast<uint32_t>(n) - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

int CalculateShadowMapSize(int lightType, float viewportWidth, float viewportHeight, const Rectf& screenRect,
                           int sizeShift, const DeviceCapabilities& caps)
{
    const bool big = caps.videoMemoryMB >= 480.0f;
    switch (lightType)
    {
    case kDirectionalLight:
    {
        // A 1920 by 1080 viewport gives 1920 * 3.8 = 7296, rounded up to 8192; a sizeShift of 1
        // halves that to 4096.
        const int side = static_cast<int>(static_cast<float>(static_cast<int>(std::max(viewportWidth, viewportHeight))) * 3.8f);
        const int size = NextPowerOfTwo(side) >> sizeShift;
        if (size < 32)
            return 32;
        return std::min(size, std::min(big ? 4096 : 2048, caps.maxRenderTextureSize));
    }
    case kSpotLight:
    case kPointLight:
    {
        // The rectangle is a fraction of the viewport. A light covering 480 pixels on its longer
        // side gets 512 as a point light, but 1024 as a spot light because 480 is doubled first.
        float side = std::max(screenRect.width * viewportWidth, screenRect.height * viewportHeight);
        if (lightType == kSpotLight)
            side *= 2.0f;
        const int size = NextPowerOfTwo(static_cast<int>(side)) >> sizeShift;
        if (size < 16)
            return 16;
        if (lightType == kSpotLight)
            return std::min(size, std::min(big ? 2048 : 1024, caps.maxRenderTextureSize));
        // The cube limit is half the spot light's, since the size applies to each of six faces.
        return std::min(size, std::min(big ? 1024 : 512, caps.maxCubeMapSize));
    }
    default:
        return 128;
    }
}

// Halves both sides until the map takes less than 30 percent of the video memory still free. With
// 1024 MB and 256 MB used, 786432 KB are free and the budget is 235929 KB. Width and height are
// changed even when the result is false.
bool FitShadowMapToMemory(int& width, int& height, int format, int dimension, const DeviceCapabilities& caps,
                          uint64_t usedTextureBytes, uint64_t usedRenderTextureBytes)
{
    const int64_t usedKB = static_cast<int64_t>((usedTextureBytes + usedRenderTextureBytes) / 1024);
    const int64_t budget =
        static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(caps.videoMemoryMB * 1024.0f) - usedKB) * 0.3);
    while (GetRenderTextureMemorySize(width, height, 1, format, kDepthFormatNone, dimension, false) / 1024 >= budget)
    {
        // Judged before the halving, so that step is the last one and leaves a side of at most 4,
        // which the final test refuses. The loop therefore ends even if no size fits.
        const bool last = width < 10 || height <= 9;
        width /= 2;
        height /= 2;
        if (last)
            break;
    }
    return width >= 5 && height >= 5;
}

ShadowMapLayout ChooseShadowMapLayout(int lightType, int splitCount, int size, const DeviceCapabilities& caps)
{
    using namespace shadow_map;
    ShadowMapLayout layout;
    layout.width = size;
    layout.height = size;
    if (lightType == kPointLight)
    {
        layout.format = kRTFormatARGB32;
        layout.dimension = kDimensionCube;
        return layout;
    }
    // Every device of this player that samples shadow maps natively does so for spot lights too.
    layout.format = caps.hasNativeShadowMap ? kRTFormatShadowMap : kRTFormatDepth;
    layout.dimension = kDimension2D;
    // Two splits need half a square: 2048 becomes 2048 by 1024, room for two 1024 squares.
    if (splitCount == 2)
        layout.height = size / 2;
    return layout;
}

// Packs the sort order into one number: material in the top 32 bits, then 16 bits of mesh id, 2 of
// transform type and 14 of depth. Sorting thus groups equal state first and orders near to far
// within a group. Only the low bits of the mesh id and transform type are kept.
uint64_t MakeShadowCasterKey(float clipDepth, uint32_t transformType, uint32_t meshID, int32_t materialKey)
{
    // A caster whose bounds are not finite (a NaN position) sorts as the nearest, not through an
    // undefined float-to-integer conversion.
    const float depth = clipDepth > 0.0f ? clipDepth : 0.0f;
    // A depth of 0.5 becomes 8191; anything above 1 takes the largest value.
    const uint32_t depthBits = depth > 1.0f ? 0x3FFFu : static_cast<uint32_t>(depth * 16383.0f) & 0x3FFFu;
    const uint32_t low = depthBits | ((transformType * 16384u) & 0xC000u) | ((meshID & 0xFFFFu) << 16);
    return (static_cast<uint64_t>(static_cast<uint32_t>(materialKey)) << 32) | low;
}

// Draws the parts of casters whose mask has cascadeBit set. The light's view and projection must
// already be on the device; view and world matrices are put back at the end.
void DrawShadowCasters(int cascadeBit, const std::vector<ShadowCaster>& casters,
                       const std::vector<ShadowCasterPart>& parts, const ShadowPassContext& context)
{
    using namespace shadow_map;
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f savedView;
    savedView.SetFromFloats(device.GetViewMatrix());
    Matrix4x4f savedWorld;
    savedWorld.SetFromFloats(device.GetWorldMatrix());
    device.SetInverseScale(1.0f);

    std::vector<ShadowCasterSortItem> items;
    // Sort depth comes from the culling matrix in the context, not from the light's matrices, so
    // it affects the draw order and nothing else.
    const Matrix4x4f& worldToClip = context.culling.cullWorldToClip;
    for (size_t c = 0; c < casters.size(); ++c)
    {
        const ShadowCaster& caster = casters[c];
        if ((caster.cascadeMask & (1 << cascadeBit)) == 0)
            continue;
        BaseRenderer& renderer = *caster.node->renderer;
        if (renderer.IsTransformDirty() || renderer.IsBoundsDirty())
            renderer.RefreshTransformInfo();
        const Vector3f& centre = caster.bounds->center;
        const float z = worldToClip.Get(2, 0) * centre.x + worldToClip.Get(2, 1) * centre.y +
                        worldToClip.Get(2, 2) * centre.z + worldToClip.Get(2, 3);
        const float w = worldToClip.Get(3, 0) * centre.x + worldToClip.Get(3, 1) * centre.y +
                        worldToClip.Get(3, 2) * centre.z + worldToClip.Get(3, 3);
        const float depth = w != 0.0f ? z / w : 0.0f;
        for (size_t p = caster.firstPart; p < caster.endPart; ++p)
        {
            const uint64_t key = MakeShadowCasterKey(depth, renderer.GetTransformInfo().transformType,
                                                     renderer.GetMeshIDSmall(), parts[p].material->GetShadowCasterHash());
            items.push_back(ShadowCasterSortItem{key, static_cast<uint32_t>(c), p});
        }
    }
    std::sort(items.begin(), items.end(),
              [](const ShadowCasterSortItem& a, const ShadowCasterSortItem& b) { return a.key < b.key; });
    device.GetLiveFrameStats().shadowCasters += static_cast<int32_t>(items.size());

    RendererBatch batch;
    const ChannelBindings* channels = nullptr;
    bool first = true;
    uint64_t previousKey = 0;
    uint32_t previousHash = 0;
    for (const ShadowCasterSortItem& item : items)
    {
        const ShadowCaster& caster = casters[item.casterIndex];
        const ShadowCasterPart& part = parts[item.partIndex];
        BaseRenderer& renderer = *caster.node->renderer;
        // Dropping the 14 depth bits lets parts that differ only in distance share one state and
        // one batch.
        const uint64_t stateKey = item.key & ~uint64_t(0x3FFF);
        const uint32_t hash = renderer.GetCustomPropertiesHash();
        // The custom property hash is not part of the key, so renderers with equal keys can still
        // need different properties. Comparing both catches that.
        if (first || stateKey != previousKey || hash != previousHash)
        {
            // Parts gathered so far belong to the old state, so they have to be drawn before the
            // pass changes.
            batch.Flush();
            renderer.ApplyCustomProperties(*part.material, part.shader, part.subShader);
            channels = part.material->SetShadowCasterPassWithShader(part.shader, part.subShader);
            previousKey = stateKey;
            previousHash = hash;
            first = false;
        }
        // Null channels drop the parts of this state group until the next state change sets them
        // again.
        if (channels != nullptr)
        {
            const TransformInfo& info = renderer.GetTransformInfo();
            batch.Add(&renderer, part.subsetIndex, channels, info.worldMatrix.m_Data,
                      static_cast<int>(info.transformType));
        }
    }
    batch.Flush();
    device.SetViewMatrix(savedView.m_Data);
    device.SetWorldMatrix(savedWorld.m_Data);
}

// Leaves matrices[0] out. The five distances are split boundaries: {0.3, 10, 30, 60, 100} gives
// nears 0.3, 10, 30, 60 and fars 10, 30, 60, 100.
void SetCascadeShaderParams(const Matrix4x4f matrices[4], const float splitDistances[5], const Vector4f splitSpheres[4])
{
    GfxDevice& device = GetGfxDevice();
    SetBuiltinShadowMatrix(device, "darev_World2Shadow1", matrices[1]);
    SetBuiltinShadowMatrix(device, "darev_World2Shadow2", matrices[2]);
    SetBuiltinShadowMatrix(device, "darev_World2Shadow3", matrices[3]);
    SetBuiltinShadowVector(device, "_LightSplitsNear", splitDistances[0], splitDistances[1], splitDistances[2],
                           splitDistances[3]);
    SetBuiltinShadowVector(device, "_LightSplitsFar", splitDistances[1], splitDistances[2], splitDistances[3],
                           splitDistances[4]);
    const char* const names[4] = {"darev_ShadowSplitSpheres0", "darev_ShadowSplitSpheres1",
                                  "darev_ShadowSplitSpheres2", "darev_ShadowSplitSpheres3"};
    for (int i = 0; i < 4; ++i)
        SetBuiltinShadowVector(device, names[i], splitSpheres[i].x, splitSpheres[i].y, splitSpheres[i].z,
                               splitSpheres[i].w);
    SetBuiltinShadowVector(device, "darev_ShadowSplitSqRadii", splitSpheres[0].w, splitSpheres[1].w,
                           splitSpheres[2].w, splitSpheres[3].w);
}

// A null result means the light has no shadow map to use. The split and size fields of the context
// are rewritten on the way, even if a later step fails.
RenderTexture* RenderShadowMap(ShadowPassContext& context, const CameraLight& cameraLight,
                               const MinMaxAABB& receiverBounds, Matrix4x4f worldToShadow[4])
{
    using namespace shadow_map;
    const float inf = std::numeric_limits<float>::infinity();
    // Empty bounds are inverted infinities, so without receivers the work stops before any map is
    // taken.
    const bool emptyMin = receiverBounds.min.x == inf && receiverBounds.min.y == inf && receiverBounds.min.z == inf;
    const bool emptyMax = receiverBounds.max.x == -inf && receiverBounds.max.y == -inf && receiverBounds.max.z == -inf;
    if (emptyMin || emptyMax || cameraLight.light == nullptr || context.culling.camera == nullptr)
        return nullptr;
    const Light& light = *cameraLight.light;
    const LightType type = light.GetType();
    Camera& camera = *context.culling.camera;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    GfxDevice& device = GetGfxDevice();

    // Splits.
    if (type == kDirectionalLight && !camera.GetOrthographic())
        DirectionalShadowSplits(context);
    else
    {
        context.splitCount = 1;
        context.splitDistances[0] = camera.GetNear();
        context.splitDistances[1] = context.culling.shadowDistance;
        context.splitFractions[0] = 0.0f;
        context.splitFractions[1] = 1.0f;
    }
    // Resolution 3 gives a shift of 0 and full size, resolution 0 a shift of 3 and an eighth per
    // side. A higher resolution goes negative, and the size call clamps it to 0.
    context.shadowSizeShift = 3 - light.GetEffectiveShadowResolution();
    // No squared distance lies below minus infinity, so a sphere that stays unfilled contains no
    // point.
    for (Vector4f& sphere : context.splitSpheres)
        sphere = Vector4f(0.0f, 0.0f, 0.0f, -inf);
    for (int i = context.splitCount; i < 4; ++i)
        worldToShadow[i].SetZero();

    // Size and format.
    const int size = CalculateShadowMapSize(type, context.culling.viewportWidth, context.culling.viewportHeight,
                                            cameraLight.screenRect, std::max(context.shadowSizeShift, 0), caps);
    if (type == kPointLight && !caps.hasRenderToCubemap)
        return nullptr;
    const ShadowMapLayout layout = ChooseShadowMapLayout(type, context.splitCount, size, caps);
    int width = layout.width;
    int height = layout.height;
    const int format = layout.format;
    const int dimension = layout.dimension;
    if (!FitShadowMapToMemory(width, height, format, dimension, caps, 0, device.GetLiveFrameStats().renderTextureBytes))
        return nullptr;

    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* map = pool->GetTemporary(width, height, kDepthFormat16, format,
                                            dimension == kDimensionCube ? TemporaryRenderTexturePool::kFlagCubemap : 0,
                                            TemporaryRenderTexturePool::kReadWriteDefault, 1);
    if (map == nullptr)
        return nullptr;
    const bool filtered = format == kRTFormatShadowMap && (caps.hasScreenSpaceShadows || light.GetShadows().m_Type == 2);
    map->SetFilterMode(filtered ? kTexFilterBilinear : kTexFilterPoint);
    map->ApplySettings();
    if (!map->IsCreated() && !map->Create())
    {
        pool->Release(map);
        return nullptr;
    }

    // Casters.
    MinMaxAABB casterBounds = MinMaxAABB::Empty();
    std::vector<ShadowCaster> casters;
    std::vector<ShadowCasterPart> parts;
    casters.reserve(64);
    parts.reserve(64);
    {
        // The index lists are needed only inside this block. The collected casters point into the
        // scene's arrays and not into these lists, so they outlive them.
        CullResults found;
        const SceneCullingParameters* scene = context.culling.sceneCulling;
        if (scene != nullptr)
            for (int source = 0; source < kCullingSourceCount; ++source)
            {
                // Room for every renderer of the source, left uninitialised; entries are valid
                // only up to count.
                found.visible[source].indices.resize_uninitialized(static_cast<size_t>(scene->renderers[source].count));
                found.visible[source].count = 0;
            }
        const bool skipLightmapped = scene != nullptr && scene->skipLightmappedShadowCasters;
        CullShadowCasters(light, context.culling, skipLightmapped, found.visible);
        GetRendererScene().NotifyBecameVisible(found);
        if (scene != nullptr)
            CollectShadowCasterParts(light, context.culling, found.visible, scene->renderers, casterBounds, parts,
                                     casters);
    }
    if (casters.empty())
    {
        pool->Release(map);
        return nullptr;
    }
    // Spot and point lights always take this fallback, because CollectShadowCasterParts grows the
    // bounds for directional lights alone. A directional light takes it when none of its casters
    // is in the camera's view.
    if (casterBounds.IsEmpty())
        casterBounds = receiverBounds;

    const bool savedWireframe = device.GetWireframe();
    device.SetWireframe(false);
    const Matrix4x4f& toLight = light.GetWorldToLightMatrix();
    // The rows of the world-to-light rotation are the light's own axes expressed in world space.
    const Vector3f axes[3] = {Vector3f(toLight.Get(0, 0), toLight.Get(0, 1), toLight.Get(0, 2)),
                              Vector3f(toLight.Get(1, 0), toLight.Get(1, 1), toLight.Get(1, 2)),
                              Vector3f(toLight.Get(2, 0), toLight.Get(2, 1), toLight.Get(2, 2))};
    if (type == kDirectionalLight)
        RenderDirectionalShadowCascades(context, cameraLight, axes, receiverBounds, casterBounds, casters, parts, *map,
                                        worldToShadow);
    else if (type == kSpotLight)
        RenderSpotShadowMap(light, device, context, casters, parts, *map, worldToShadow);
    else if (type == kPointLight)
        RenderPointShadowMap(light, device, context, casters, parts, *map);
    device.SetWireframe(savedWireframe);
    return map;
}
