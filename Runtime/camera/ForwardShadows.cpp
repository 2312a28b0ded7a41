/*
 * Renders the shadows of one light for the forward loop and prepares the shader state with which
 * receivers sample them. A shadow map is rendered first; for a directional light on devices with
 * screen-space shadows, the receivers then look themselves up in it and the map is replaced by
 * that screen texture. Whichever texture ends up in the light's record comes from the temporary
 * pool and is left for the caller to release. Shadow keywords and view matrix are changed on the
 * way, so the caller has to set its own again before drawing.
 */
#include "Runtime/camera/ForwardShadows.h"

#include <algorithm>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightCulling.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/RendererBatch.h"
#include "Runtime/camera/culling/CameraLights.h"
#include "Runtime/camera/renderers/BaseRenderer.h"
#include "Runtime/camera/shadows/ScreenSpaceShadows.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/camera/shadows/ShadowMap.h"
#include "Runtime/camera/shadows/ShadowShaderParams.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace forward_shadows
{
// The low 14 bits of a collector key order receivers by depth. Masked out, they leave the part
// that tells whether two receivers can share a pass setup.
constexpr uint64_t kCollectorDepthBits = 0x3FFF;

// Accepts null and does nothing without a pool, so callers need not check either.
void Release(RenderTexture* texture)
{
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool(); pool != nullptr && texture != nullptr)
        pool->Release(texture);
}

void RefreshIfDirty(BaseRenderer& renderer)
{
    if (renderer.IsTransformDirty() || renderer.IsBoundsDirty())
        renderer.RefreshTransformInfo();
}

// The receivers draw their collector passes into a screen-size texture that looks every point
// they cover up in the map; the map goes back to the pool and the (blurred when soft) texture
// comes back. Shares the camera target's depth where it can, so that only visible points are
// collected without drawing the depth again.
RenderTexture* CollectScreenSpaceShadows(const ForwardShadowRun& run, RenderTexture* shadowMap,
                                         const Light& light, const Matrix4x4f matrices[4],
                                         const ShadowPassContext& context)
{
    using namespace forward_shadows;
    Camera& camera = run.loop->GetCamera();
    GfxDevice& device = GetGfxDevice();
    std::vector<ShadowCollectorKey> keys;
    // Also refreshes the transforms of the receivers that get a key, as their depth goes into it.
    BuildCollectorKeys(*run.queue, *run.receivers, camera.GetWorldToClipMatrix(), keys);

    RenderTexture* target = camera.GetCurrentTargetTexture();
    // The texture is created with one sample, so a multisampled depth buffer cannot be bound
    // beside it. Without a target texture, or with one that has no depth, the collector gets a
    // 24-bit depth buffer of its own.
    const bool share = target != nullptr && target->GetDepthFormat() != kDepthFormatNone &&
                       target->GetAntiAliasing() <= 1 && RenderTexture::EnsureCreated(target) != nullptr;
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* texture =
        pool != nullptr ? pool->GetTemporary(-1, -1, share ? kDepthFormatNone : kDepthFormat24, kRTFormatARGB32, 0,
                                             TemporaryRenderTexturePool::kReadWriteDefault, 1)
                        : nullptr;
    if (texture == nullptr)
    {
        // The map is given back on this path too: once called, this function owns it, and the
        // caller must not use it again.
        Release(shadowMap);
        return nullptr;
    }
    if (share)
    {
        // Creation has to come first, since the surface handles are read directly afterwards.
        RenderTexture::EnsureCreated(texture);
        const RenderSurfaceHandle color = texture->GetColorSurfaceHandle();
        RenderTexture::SetActiveSurfaces(1, &color, target->GetDepthSurfaceHandle(), texture, 0, -1, 0);
    }
    else
        RenderTexture::SetActive(texture, 0, -1);
    // Pixels that no receiver covers keep this value, with 1 in the colour channels.
    const float clear[4] = {1, 1, 1, 0};
    // When the camera is still due to clear its target, the depth found there is stale; it is then
    // cleared with the colour even though it is shared.
    if (share && !run.clearFirst)
    {
        // The depth the camera drew so far stays: only what it saw collects shadows.
        device.Clear(kGfxClearColor, clear, 1.0f, 0);
        device.ResetActiveTargetsContentState();
    }
    else
        device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, clear, 1.0f, 0);

    camera.SetupRender(0);
    // The first matrix goes in as the plain world-to-shadow matrix; the cascade parameters after
    // it supply all four together with their splits.
    SetupShadowReceiverState(camera, light, *shadowMap, matrices[0], run.dual);
    SetCascadeShaderParams(matrices, context.splitDistances, context.splitSpheres);
    light.ApplyShaderProperties(1.0f);
    device.SetViewMatrix(run.loop->GetWorldToCamera().m_Data);
    device.SetInverseScale(1.0f);

    RendererBatch batch;
    const ChannelBindings* channels = nullptr;
    uint64_t previousState = 0;
    uint32_t previousHash = 0;
    // The first key's pass is set before the loop and its state noted, so that the loop does not
    // see a state change there.
    if (!keys.empty())
    {
        const RenderQueueEntry& first = (*run.queue)[static_cast<size_t>(keys[0].entry)];
        channels = first.material->SetShadowCollectorPassWithShader(first.shader, keys[0].subShader);
        previousState = keys[0].key & ~kCollectorDepthBits;
    }
    for (const ShadowCollectorKey& key : keys)
    {
        const RenderQueueEntry& entry = (*run.queue)[static_cast<size_t>(key.entry)];
        BaseRenderer& renderer = *entry.visibleRenderer->renderer;
        RefreshIfDirty(renderer);
        renderer.ApplyCustomProperties(*entry.material, entry.shader, key.subShader);
        const TransformInfo& info = renderer.GetTransformInfo();
        const uint32_t hash = renderer.GetCustomPropertiesHash();
        const uint64_t state = key.key & ~kCollectorDepthBits;
        // With shared depth each receiver is drawn on its own, unbatched. The same happens when
        // the custom properties differ from the last receiver's, because they only take effect
        // with a new pass setup.
        if (share || hash != previousHash)
        {
            batch.Flush();
            channels = entry.material->SetShadowCollectorPassWithShader(entry.shader, key.subShader);
            if (channels != nullptr)
            {
                SetWorldMatrixAndType(info.worldMatrix.m_Data, static_cast<int>(info.transformType));
                renderer.Render(entry.subsetIndex, *channels);
            }
        }
        else
        {
            // Keys are sorted, so equal states are neighbours and the pass is set once per group.
            // The batch goes out first, while its own pass is still active.
            if (state != previousState)
            {
                batch.Flush();
                channels = entry.material->SetShadowCollectorPassWithShader(entry.shader, key.subShader);
            }
            if (channels != nullptr)
                batch.Add(&renderer, entry.subsetIndex, channels, info.worldMatrix.m_Data,
                          static_cast<int>(info.transformType));
        }
        previousHash = hash;
        previousState = state;
    }
    // Pending draws still sample the map, so they must be issued before it returns to the pool.
    batch.Flush();

    Release(shadowMap);
    // Only soft shadows are blurred, and only while soft shadows are enabled; the blur's result
    // then takes the place of the collected texture.
    if (EffectiveShadowType(light) == 2 && run.soft)
        return BlurScreenSpaceShadows(texture, camera.GetProjectionFar(), light.GetShadows().m_Softness,
                                      light.GetShadows().m_SoftnessFade);
    return texture;
}
} // namespace forward_shadows

// Shadow quality 1 reduces every casting light to type 1: type 2 becomes 1, and 0 stays 0. Other
// quality values leave the light's type alone, so quality 0 has to be tested by the caller, as the
// forward loop does.
int EffectiveShadowType(const Light& light)
{
    const int type = light.GetShadows().m_Type;
    return type != 0 && GetQualityShadows() == 1 ? 1 : type;
}

// Publishes everything a receiver's shader reads about one light's shadows. The values are global,
// so this must run before the receiver's pass is set and again whenever the light changes.
void SetupShadowReceiverState(const Camera& camera, const Light& light, RenderTexture& texture,
                              const Matrix4x4f& worldToShadow, bool noFadeInLightShadowData)
{
    GfxDevice& device = GetGfxDevice();
    SetBuiltinShadowMatrix(device, "_World2Shadow", worldToShadow);
    static const int32_t shadowMapTexture = InternPropertyName("_ShadowMapTexture");
    texture.SetGlobalShaderProperty(shadowMapTexture);
    if (light.GetType() == kPointLight)
    {
        // Passes the reciprocal of the range, 0.05 for a range of 20, so that a shader can scale a
        // distance by multiplying. The range must not be zero.
        const Vector3f position = light.GetWorldPosition();
        SetBuiltinShadowVector(device, "_LightPositionRange", position.x, position.y, position.z,
                               1.0f / light.GetRange());
    }
    Vector4f fade;
    Vector4f centre;
    ComputeShadowFadeParams(camera, light.GetShadows().m_Strength, fade, centre);
    SetBuiltinShadowVector(device, "darev_LightmapFade", fade.x, fade.y, fade.z, fade.w);
    // With noFadeInLightShadowData the last two components are zeroed here, while
    // darev_LightmapFade above keeps the full fade.
    SetBuiltinShadowVector(device, "_LightShadowData", fade.x, fade.y, noFadeInLightShadowData ? 0.0f : fade.z,
                           noFadeInLightShadowData ? 0.0f : fade.w);
    SetBuiltinShadowVector(device, "darev_ShadowFadeCenterAndType", centre.x, centre.y, centre.z, centre.w);
    // Half a texel in texture coordinates: a width of 1024 gives about 0.00049. The four offsets
    // with both signs reach the corners of one texel around the sample point, and the lower limit
    // of 1 prevents a division by zero.
    const float w = 0.5f / static_cast<float>(std::max(texture.GetDataWidth(), 1));
    const float h = 0.5f / static_cast<float>(std::max(texture.GetDataHeight(), 1));
    SetBuiltinShadowVector(device, "_ShadowOffsets0", -w, -h, 0, 0);
    SetBuiltinShadowVector(device, "_ShadowOffsets1", w, -h, 0, 0);
    SetBuiltinShadowVector(device, "_ShadowOffsets2", -w, h, 0, 0);
    SetBuiltinShadowVector(device, "_ShadowOffsets3", w, h, 0, 0);
}

// Fills in the record's texture and matrix; the texture is null afterwards when rendering failed.
// The receiver bounds must be complete and run.culling must not be null, which holds because
// records are made only when there are culling results.
void RenderForwardLightShadows(const ForwardShadowRun& run, ForwardShadowLight& shadows)
{
    const Light& light = *shadows.light->light;
    const int shadowType = EffectiveShadowType(light);
    SetShadowKeywords(shadows.light->type, shadowType, false, run.soft);
    GetGfxDevice().SetViewMatrix(run.loop->GetWorldToCamera().m_Data);
    ShadowPassContext context;
    context.culling = *run.culling;
    Matrix4x4f matrices[4];
    shadows.texture = RenderShadowMap(context, *shadows.light, shadows.receiverBounds, matrices);
    if (shadows.texture != nullptr)
        shadows.worldToShadow = matrices[0];
    // Point and spot lights keep the map itself, which their additive passes sample directly, as
    // do directional lights on devices without screen-space shadows.
    if (GetDeviceCapabilities().hasScreenSpaceShadows && shadows.texture != nullptr &&
        shadows.light->type == kDirectionalLight)
    {
        SetShadowKeywords(kDirectionalLight, shadowType, false, run.soft);
        shadows.texture = forward_shadows::CollectScreenSpaceShadows(run, shadows.texture, light, matrices, context);
    }
    else
        DisableShadowKeywords();
}

// Makes one sorted key per receiver that can be collected. Receivers without a built shader, a
// sub-shader or a collector pass are left out, so there may be fewer keys than receivers.
void BuildCollectorKeys(const RenderQueue& queue, const std::vector<ForwardShadowReceiver>& receivers,
                        const Matrix4x4f& worldToClip, std::vector<ShadowCollectorKey>& keys)
{
    keys.clear();
    keys.reserve(receivers.size());
    for (const ForwardShadowReceiver& receiver : receivers)
    {
        const RenderQueueEntry& entry = queue[static_cast<size_t>(receiver.entry)];
        if (entry.shader == nullptr || entry.shader->GetRuntimeShader() == nullptr || receiver.subShader < 0 ||
            entry.shader->GetShadowCollectorPassToUse(receiver.subShader) == nullptr)
            continue;
        BaseRenderer& renderer = *entry.visibleRenderer->renderer;
        forward_shadows::RefreshIfDirty(renderer);
        const TransformInfo& info = renderer.GetTransformInfo();
        const Vector3f& centre = info.worldAABB.center;
        // Only the z and w rows of the transform are worked out, as x and y do not affect the
        // order. A centre with z 8 and w 10 gets depth 0.8; a w of zero gives depth 0 instead of a
        // division by zero.
        const float z = worldToClip.Get(2, 0) * centre.x + worldToClip.Get(2, 1) * centre.y +
                        worldToClip.Get(2, 2) * centre.z + worldToClip.Get(2, 3);
        const float w = worldToClip.Get(3, 0) * centre.x + worldToClip.Get(3, 1) * centre.y +
                        worldToClip.Get(3, 2) * centre.z + worldToClip.Get(3, 3);
        // The collector state key is made with the material's properties.
        entry.material->GetProperties();
        keys.push_back({MakeShadowCasterKey(w != 0.0f ? z / w : 0.0f, info.transformType, renderer.GetMeshIDSmall(),
                                            entry.material->GetShadowCollectorHash()),
                        receiver.entry, receiver.subShader});
    }
    // Ascending order brings equal states together and, within one state, orders the receivers by
    // the depth bits.
    std::sort(keys.begin(), keys.end(),
              [](const ShadowCollectorKey& a, const ShadowCollectorKey& b) { return a.key < b.key; });
}
