/*
 * Interns the shadow keywords and one property name into a single shared record, then switches the
 * global keywords to match a light's shadows. The setters fetch the record through
 * GetShadowKeywordIDs, which interns on first use, so they need no earlier set-up call. The device
 * and quality tests at the end read settings alone and leave the keywords untouched.
 */
#include "Runtime/camera/shadows/ShadowKeywords.h"

#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderKeywords.h"

namespace shadow_keywords
{
ShadowKeywordIDs gIDs;
bool gInitialized = false;

// The depth render texture format's index in the supported-formats table.
constexpr int kDepthRenderTextureFormat = 1;
} // namespace shadow_keywords

void InitializeShadowKeywords()
{
    using namespace shadow_keywords;
    if (gInitialized)
        return;
    gIDs.off = GetOrCreateShaderKeyword("SHADOWS_OFF");
    gIDs.depth = GetOrCreateShaderKeyword("SHADOWS_DEPTH");
    gIDs.screen = GetOrCreateShaderKeyword("SHADOWS_SCREEN");
    gIDs.cube = GetOrCreateShaderKeyword("SHADOWS_CUBE");
    gIDs.soft = GetOrCreateShaderKeyword("SHADOWS_SOFT");
    gIDs.splitSpheres = GetOrCreateShaderKeyword("SHADOWS_SPLIT_SPHERES");
    gIDs.native = GetOrCreateShaderKeyword("SHADOWS_NATIVE");
    gIDs.shadowProjectionParams = InternPropertyName("_ShadowProjectionParams");
    // Set last, after the whole record has been filled.
    gInitialized = true;
}

const ShadowKeywordIDs& GetShadowKeywordIDs()
{
    InitializeShadowKeywords();
    return shadow_keywords::gIDs;
}

void DisableShadowKeywords()
{
    const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
    g_ShaderKeywords.Enable(ids.off);
    g_ShaderKeywords.Disable(ids.depth);
    g_ShaderKeywords.Disable(ids.screen);
    g_ShaderKeywords.Disable(ids.cube);
    g_ShaderKeywords.Disable(ids.soft);
    g_ShaderKeywords.Disable(ids.splitSpheres);
    g_ShaderKeywords.Disable(ids.native);
}

void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed)
{
    const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    ShaderKeywordSet& keywords = g_ShaderKeywords;
    // Native sampling is cleared up front and the branches below only ever turn it on, so a point
    // light without screen-space shadows leaves it off.
    keywords.Disable(ids.off);
    keywords.Disable(ids.native);
    if (shadowType == 2 && softAllowed)
        keywords.Enable(ids.soft);
    else
        keywords.Disable(ids.soft);
    // This is the same quality setting that makes ComputeCasterCascadeMasks test casters against
    // cascade spheres, so keyword and culling agree on the projection.
    if (lightType == kDirectionalLight && shadowType != 0 && GetQualityShadowProjection() == 1)
        keywords.Enable(ids.splitSpheres);
    else
        keywords.Disable(ids.splitSpheres);

    // Exactly one of the screen, cube and depth keywords ends up on. Screen space is tested first,
    // so the light type matters only when it is false.
    if (screenSpace)
    {
        keywords.Enable(ids.screen);
        keywords.Disable(ids.depth);
        keywords.Disable(ids.cube);
        if (caps.hasNativeShadowMap && !caps.hasScreenSpaceShadows)
            keywords.Enable(ids.native);
    }
    else if (lightType == kPointLight)
    {
        keywords.Enable(ids.cube);
        keywords.Disable(ids.depth);
        keywords.Disable(ids.screen);
    }
    else
    {
        keywords.Enable(ids.depth);
        keywords.Disable(ids.cube);
        keywords.Disable(ids.screen);
        // Every device of this player samples spot shadow maps natively when it samples any.
        if (caps.hasNativeShadowMap)
            keywords.Enable(ids.native);
    }
}

bool DeviceSupportsShadows()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    return caps.shaderCaps >= 20 && caps.hasRenderToTexture &&
           caps.supportsRenderTextureFormat[shadow_keywords::kDepthRenderTextureFormat] && caps.hasRenderToCubemap &&
           caps.npotRT != 0;
}

// A shadow distance of zero turns soft shadows off whatever the quality level says.
bool SoftShadowsEnabled()
{
    return !GetDeviceCapabilities().noScreenSpaceShadowBlur && GetQualityShadows() > 1 &&
           GetQualityShadowDistance() > 0.0f;
}
