// The camera's depth and depth-normals textures: drawn before the camera renders with the
// built-in replacement shaders and bound as global textures, given back after the render.
#include <algorithm>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace depth_textures
{
// Bits of m_DepthTextureMode. They combine, so a mode of 3 asks for both textures.
constexpr int kDepthBit = 1;
constexpr int kDepthNormalsBit = 2;
} // namespace depth_textures

// Decides which textures this camera needs and sets the soft-particle keyword to match. Requested
// bits are first adjusted for the rendering path, then checked against what the device can do.
void Camera::UpdateDepthTextures(CullResults& results)
{
    using namespace depth_textures;
    static const int softParticlesKeyword = GetOrCreateShaderKeyword("SOFTPARTICLES_ON");
    // The keyword is global and may still be on from another camera, so it is cleared before the
    // early returns below.
    g_ShaderKeywords.Disable(softParticlesKeyword);
    const bool soft = GetQualitySoftParticles();
    int mode = m_DepthTextureMode;
    const bool deferred = GetRenderingPath() == kRenderPathDeferred;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (soft && deferred)
        g_ShaderKeywords.Enable(softParticlesKeyword);
    if (deferred)
    {
        // The light pre-pass makes the depth texture itself where depth can be sampled.
        if (caps.hasNativeDepthTexture)
            mode &= ~kDepthBit;
        else
            mode |= kDepthBit;
        // With both bits requested (3), a deferred camera ends at 0 with a native depth texture
        // and leaves at the next test; without one it ends at 1 and draws just the depth texture
        // here.
        mode &= ~kDepthNormalsBit;
    }
    if (mode == 0 || caps.shaderCaps < 20 || !RenderTexture::IsEnabled() ||
        !caps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    if ((mode & kDepthBit) != 0 && soft)
        g_ShaderKeywords.Enable(softParticlesKeyword);
    if (!IsValidToRender())
        return;
    if ((mode & kDepthBit) != 0)
    {
        static const int depthProperty = InternPropertyName("_CameraDepthTexture");
        RenderDepthTexture(results, m_DepthTexture, kRTFormatDepth, FindSupportedShader("Hidden/Camera-DepthTexture"),
                           ColorRGBAf{1, 1, 1, 1}, depthProperty);
    }
    if ((mode & kDepthNormalsBit) != 0)
    {
        static const int depthNormalsProperty = InternPropertyName("_CameraDepthNormalsTexture");
        RenderDepthTexture(results, m_DepthNormalsTexture, kRTFormatARGB32,
                           FindSupportedShader("Hidden/Camera-DepthNormalTexture"), ColorRGBAf{0.5f, 0.5f, 1, 1},
                           depthNormalsProperty);
    }
}

// Draws the visible objects into a pooled texture with a replacement shader and binds it globally.
// The slot is one of the camera's members, which owns the texture until ReleaseDepthTextures or
// the next call for that slot.
void Camera::RenderDepthTexture(CullResults& results, RenderTexture*& slot, int format, Shader* shader,
                                const ColorRGBAf& clearColor, int propertyID)
{
    if (shader == nullptr)
        return;
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return;
    // A texture left from an earlier render goes back to the pool first, since overwriting the
    // slot would lose it. Clearing the slot also keeps it null if the new request fails.
    if (slot != nullptr)
    {
        pool->Release(slot);
        slot = nullptr;
    }
    RenderTexture* texture = pool->GetTemporary(-1, -1, kDepthFormat24, format, 0,
                                                TemporaryRenderTexturePool::kReadWriteDefault, 1);
    if (texture == nullptr)
        return;
    slot = texture;
    texture->SetFilterMode(kTexFilterPoint);
    RenderTexture::SetActive(texture, 0, -1);
    GfxDevice& device = GetGfxDevice();
    const float colour[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    // Pixels that no object covers keep this clear colour, so it has to be the texture's value for
    // empty background.
    device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, colour, 1.0f, 0);
    SetupRender(0);
    // The RenderType tag selects the subshader of the replacement shader that draws each object.
    RenderVisibleWithReplacement(results.nodes.data(), results.nodes.size(), *shader, "RenderType");
    device.SetNormalizationBackface(0, false);
    texture->SetGlobalShaderProperty(propertyID);
}

void Camera::ReleaseDepthTextures()
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // Slots are cleared even when the pool is gone, so no stale pointer remains and a second call
    // does nothing.
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*slot != nullptr && pool != nullptr)
            pool->Release(*slot);
        *slot = nullptr;
    }
}
