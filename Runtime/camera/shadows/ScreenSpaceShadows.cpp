/*
 * Turns a directional light's shadow map into a screen-size texture of shadow values and, for soft
 * shadows, spreads them in a second pass. Textures change hands by one rule: a function that takes
 * one gives it back to the temporary pool after drawing from it, or returns that same texture, so
 * the caller holds only the result. Both passes draw a quad from 0 to 1 between saving and
 * restoring the device matrices. The collection leaves the shadow keywords set for later drawing,
 * or disabled when it returns null.
 */
#include "Runtime/camera/shadows/ScreenSpaceShadows.h"

#include <algorithm>
#include <string>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace screen_space_shadows
{
// Tap offsets before scaling; the blur multiplies them by its spread in texels, so at spread 2 the
// first tap lands about 1.91 texels left and 0.78 down the y axis.
const float kPoissonBlurOffsets[8][2] = {
    {-0.957152f, -0.387798f}, {-0.799006f, 0.953368f},  {0.940856f, 0.726248f},  {0.59923f, -0.8810998f},
    {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f}, {0.9541f, -0.130284f},   {-0.455428f, 0.317178f},
};

// Null without a pool, which both callers test for. There is no depth buffer, so the passes clear
// colour only.
RenderTexture* ScreenTexture()
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    return pool != nullptr ? pool->GetTemporary(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0,
                                                TemporaryRenderTexturePool::kReadWriteDefault, 1)
                           : nullptr;
}

// Accepts null, so the failure path below can release whatever it got without testing each
// texture.
void Release(RenderTexture* texture)
{
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool(); pool != nullptr && texture != nullptr)
        pool->Release(texture);
}
} // namespace screen_space_shadows

float ShadowBlurScreenFactor(float viewportWidth, float viewportHeight)
{
    // An 800 x 600 viewport gives 1.25 x 1.25 = 1.56; 1280 x 720 gives 3 and is held at 2, and
    // anything under 640 x 480 in area stays at 1.
    return std::clamp((viewportWidth / 640.0f) * (viewportHeight / 480.0f), 1.0f, 2.0f);
}

float ShadowBlurSoftness(float softness, bool rotatedBlur)
{
    return rotatedBlur ? softness * 0.8f : softness;
}

RenderTexture* CollectScreenSpaceShadows(RenderLoop& loop, const Light& light, int shadowType, RenderTexture* shadowMap)
{
    using namespace screen_space_shadows;
    Darev::Material* material = GetBuiltinShadowMaterial("Hidden/Internal-PrePassCollectShadows");
    RenderTexture* texture = ScreenTexture();
    if (material == nullptr || texture == nullptr || shadowMap == nullptr)
    {
        // Nothing to collect with: the map is given back and the light drawn unshadowed.
        Release(texture);
        Release(shadowMap);
        DisableShadowKeywords();
        return nullptr;
    }
    // Set before SetPass, so that the collection pass is chosen under this light's keywords.
    SetShadowKeywords(kDirectionalLight, shadowType, false, false);
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(texture, 0, -1);
    const float clear[4] = {1, 0, 1, 0};
    // If SetPass gives no channels the quad is skipped and the texture is returned holding just
    // this colour.
    device.Clear(kGfxClearColor, clear, 1.0f, 0);
    SavedViewProjMatrices saved(device);
    LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
    static const int shadowMapProperty = InternPropertyName("_ShadowMapTexture");
    material->SetTexture(shadowMapProperty, shadowMap);
    const ChannelBindings* channels = material->SetPass(0, 0);

    const Camera& camera = loop.GetCamera();
    const float farPlane = camera.GetProjectionFar();
    const Matrix4x4f toLocal = camera.GetWorldToCameraMatrix();
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (channels != nullptr)
    {
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& corner : corners)
        {
            // The corner's point on the far plane. Interpolated over the quad, these coordinates
            // give each pixel the far-plane point that lies behind it.
            const Vector3f world = camera.ViewportToWorldPoint(Vector3f(corner[0], corner[1], farPlane));
            // In the camera transform's space (no scale): the view matrix with z turned back.
            Vector3f local = toLocal.MultiplyPoint3(world);
            // View space has negative z ahead of the camera: a far plane at 1000 comes out as
            // -1000 and is stored as 1000.
            local.z = -local.z;
            device.ImmediateTexCoordAll(local.x, local.y, local.z);
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
    saved.Restore();
    // Only now, after the quad has sampled it: once released, the pool may hand the map out again.
    Release(shadowMap);
    SetShadowKeywords(kDirectionalLight, shadowType, true, true);
    // Type 2 is the soft one. The texture passes to the blur, which either releases it or returns
    // it unchanged.
    if (shadowType == 2 && SoftShadowsEnabled())
        return BlurScreenSpaceShadows(texture, farPlane, light.GetShadows().m_Softness,
                                      light.GetShadows().m_SoftnessFade);
    return texture;
}

RenderTexture* BlurScreenSpaceShadows(RenderTexture* input, float farPlane, float softness, float softnessFade)
{
    using namespace screen_space_shadows;
    Darev::Material* rotatedMaterial = GetBuiltinShadowMaterial("Hidden/Shadow-ScreenBlurRotated");
    // Which of the two shaders was found also decides the softness below, so the rotated material
    // is kept apart from the one drawn with.
    Darev::Material* material =
        rotatedMaterial != nullptr ? rotatedMaterial : GetBuiltinShadowMaterial("Hidden/Shadow-ScreenBlur");
    if (material == nullptr || input == nullptr)
        return input;
    RenderTexture* output = ScreenTexture();
    if (output == nullptr)
        return input;
    static const int blurParams = InternPropertyName("darev_ShadowBlurParams");
    // Lengths as shares of the far distance, which must not be zero: with a far plane at 1000 and
    // a fade of 1 this sends 0.0002 and 0.004.
    ShaderLab::GetGlobalPropertySheet().SetVector(blurParams, 0.2f / farPlane, (4.0f / farPlane) * softnessFade, 0, 0);
    // Each tap then reads one collected texel as stored, not a mix of its neighbours.
    input->SetFilterMode(kTexFilterPoint);
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(output, 0, -1, RenderTexture::kActivationDeviceFlag1 | RenderTexture::kActivationDeviceFlag2);
    const bool savedWireframe = device.GetWireframe();
    // In wireframe the full-screen quad would be drawn as lines and leave most pixels at the clear
    // colour.
    device.SetWireframe(false);
    // Without a current camera this 1 x 1 rectangle stays, and the screen factor clamps to 1.
    Rectf viewport{0, 0, 1, 1};
    if (const Camera* camera = GetRenderManager().GetCurrentCamera())
        viewport = camera->GetVaderRect();
    const float factor = ShadowBlurScreenFactor(viewport.width, viewport.height);
    // In texels of the input: softness 4 with the rotated blur at 1280 x 720 gives 4 x 0.8 x 2 =
    // 6.4.
    const float spread = ShadowBlurSoftness(softness, rotatedMaterial != nullptr) * factor;

    SavedViewProjMatrices saved(device);
    const float clear[4] = {1, 0, 1, 0};
    device.Clear(kGfxClearColor, clear, 1.0f, 0);
    LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
    // Converts texels to texture coordinates; the lower bound of 1 keeps a zero size from dividing
    // by zero.
    const float texelWidth = 1.0f / static_cast<float>(std::max(input->GetDataWidth(), 1));
    const float texelHeight = 1.0f / static_cast<float>(std::max(input->GetDataHeight(), 1));
    static int offsets[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    for (int n = 0; n < 8; ++n)
    {
        // -1 marks a name not yet interned, so the strings are built on the first blur and the ids
        // kept for later ones.
        if (offsets[n] == -1)
            offsets[n] = InternPropertyName(("_BlurOffsets" + std::to_string(n)).c_str());
        // Global: the blur shaders read them without declaring them.
        ShaderLab::GetGlobalPropertySheet().SetVector(offsets[n], spread * texelWidth * kPoissonBlurOffsets[n][0],
                            spread * texelHeight * kPoissonBlurOffsets[n][1], 0, 0);
    }
    static const int mainTexture = InternPropertyName("_MainTex");
    material->SetTexture(mainTexture, input);
    if (const ChannelBindings* channels = material->SetPass(0, 0))
    {
        (void)channels;
        const float quad[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& corner : quad)
        {
            device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
            device.ImmediateVertex(corner[0], corner[1], 0.0f);
        }
        device.ImmediateEnd();
    }
    Release(input);
    saved.Restore();
    device.SetWireframe(savedWireframe);
    return output;
}
