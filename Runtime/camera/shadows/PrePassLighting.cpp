// The lighting pass of the light pre-pass loop: every light the camera sees drawn into the
// light buffer as a screen quad or a light volume, confined by stencil tests to the samples it
// may light, with its shadow map (screen-space shadows for directional lights).
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/ImmediateMeshDrawing.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/Lightmaps.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/shadows/PrePassLighting.h"
#include "Runtime/camera/shadows/PrePassRenderLoop.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/camera/shadows/ScreenSpaceShadows.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/camera/shadows/ShadowMap.h"
#include "Runtime/camera/shadows/ShadowShaderParams.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"

namespace prepass_lighting
{
// Supplied through SetBuiltinMeshLookup. While it is null, BuiltinMesh can return just those
// meshes whose kept reference still resolves.
BuiltinMeshLookup gMeshLookup = nullptr;

struct PropertyIDs
{
    int lightPos = InternPropertyName("_LightPos");
    int lightDir = InternPropertyName("_LightDir");
    int lightColor = InternPropertyName("_LightColor");
    int lightTexture = InternPropertyName("_LightTexture0");
    int lightAsQuad = InternPropertyName("_LightAsQuad");
    int shadowMap = InternPropertyName("_ShadowMapTexture");
    int attenuation = InternPropertyName("_LightTextureB0");
    int cameraDepth = InternPropertyName("_CameraDepthTexture");
    int cameraNormals = InternPropertyName("_CameraNormalsTexture");
};
// The names are interned on the first call, not during static initialisation, and later calls
// share the same object.
const PropertyIDs& IDs()
{
    static const PropertyIDs ids;
    return ids;
}

// A built-in mesh, looked up again whenever the kept reference no longer resolves.
Mesh* BuiltinMesh(PPtr<Mesh>& kept, const char* name)
{
    Mesh* mesh = kept.Get();
    if (mesh == nullptr && gMeshLookup != nullptr)
    {
        mesh = gMeshLookup(name);
        // A failed lookup stores ID 0, so the next call tries again.
        kept = PPtr<Mesh>(mesh != nullptr ? mesh->GetInstanceID() : 0);
    }
    return mesh;
}

// What the lights of one RenderPrePassLighting call share. The pointers are borrowed, several of
// them from that function's locals, so the state must not outlive the call. lightBuffer points to
// the caller's pointer because the first light drawn creates the buffer.
struct PassState
{
    RenderLoop* loop;
    ShadowPassContext* context;
    int qualityShadows;
    int lightmapMode;
    RenderTexture** lightBuffer;
    RenderTexture* cameraTarget;
    const StencilStateObject* noStencil;
    const MinMaxAABB* receivers;
    const Matrix4x4f* savedView;
    const Matrix4x4f* savedProjection;
    Vector4f lightmapFade;
    const LayerStencilMap* layers;
    Darev::Material* material;
    bool hdr;
};

// A null target means the camera draws to the back buffer, so its depth surface is used.
RenderSurfaceHandle DepthSurfaceOf(RenderTexture* target)
{
    return target != nullptr ? target->GetDepthSurfaceHandle() : GetGfxDevice().GetBackBufferDepthSurface();
}

// The light buffer is created without depth of its own. It is paired with the camera target's
// depth surface, because the depth and stencil tests of the light passes work on the scene already
// drawn there.
void MakeLightBufferCurrent(const PassState& state, uint32_t flags)
{
    const RenderSurfaceHandle color = (*state.lightBuffer)->GetColorSurfaceHandle();
    RenderTexture::SetActiveSurfaces(1, &color, DepthSurfaceOf(state.cameraTarget), *state.lightBuffer, 0, -1, flags);
}

// The colour is converted to linear before scaling, as the conversion is not linear and the order
// changes the result. Intensity is doubled: 0.5 gives a scale of 1 and leaves the colour
// unchanged. Alpha is scaled but not converted.
ColorRGBAf LightColourForShaders(const Light& light)
{
    ColorRGBAf colour = light.GetColor();
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        colour.r = GammaToLinearSpace(colour.r);
        colour.g = GammaToLinearSpace(colour.g);
        colour.b = GammaToLinearSpace(colour.b);
    }
    const float scale = light.GetIntensity() * 2.0f;
    return ColorRGBAf{colour.r * scale, colour.g * scale, colour.b * scale, colour.a * scale};
}

} // namespace prepass_lighting

const ChannelBindings& LightVolumeChannelBindings(int renderer)
{
    // Positions feed the volume; the Metal device's programs also take the normals.
    static const ChannelBindings positions = [] {
        ChannelBindings bindings;
        bindings.Bind(kShaderChannelVertex, 1);
        return bindings;
    }();
    static const ChannelBindings positionsAndNormals = [] {
        ChannelBindings bindings;
        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelNormal, 3);
        return bindings;
    }();
    return renderer == kGfxRendererMetal ? positionsAndNormals : positions;
}

namespace prepass_lighting
{
// Channels says whether a pass is active; the volume meshes draw with their own bindings.
void DrawLightVolume(const PassState& state, const CameraLight& cameraLight, const ChannelBindings* channels,
                     bool asQuad)
{
    GfxDevice& device = GetGfxDevice();
    const Camera& camera = state.loop->GetCamera();
    const Light& light = *cameraLight.light;
    if (asQuad || light.GetType() == kDirectionalLight)
    {
        // The orthographic matrices loaded below replace the camera's, which a second pass of the
        // same light or the next light still needs.
        SavedViewProjMatrices saved(device);
        const Rectf& r = cameraLight.screenRect;
        // Slightly beyond the near plane: a near distance of 0.3 gives 0.3003. Each quad corner
        // carries its camera-space point at this depth as texture coordinates, while its vertex
        // position stays in viewport units.
        const float depth = camera.GetProjectionNear() * 1.001f;
        const float corners[4][2] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height},
                                     {r.x + r.width, r.y}};
        Vector3f cameraCorners[4];
        for (int i = 0; i < 4; ++i)
            cameraCorners[i] = camera.ViewportToCameraPoint(corners[i][0], corners[i][1], depth);
        LoadFullScreenOrthoMatrix(true, device, 0.0f, camera.GetProjectionFar());
        device.ImmediateBegin(kPrimitiveQuads);
        for (int i = 0; i < 4; ++i)
        {
            device.ImmediateTexCoordAll(cameraCorners[i].x, cameraCorners[i].y, cameraCorners[i].z);
            device.ImmediateVertex(corners[i][0], corners[i][1], 0.0f);
        }
        device.ImmediateEnd();
        saved.Restore();
        return;
    }
    // Without an active pass there is nothing to draw the mesh with.
    if (channels == nullptr)
        return;
    // Kept between calls as references rather than raw pointers, so a mesh that has been unloaded
    // is noticed and looked up again.
    static PPtr<Mesh> pyramid;
    static PPtr<Mesh> icosphere;
    static PPtr<Mesh> icosahedron;
    Mesh* mesh = nullptr;
    Matrix4x4f matrix;
    const float range = light.GetRange();
    if (light.GetType() == kSpotLight)
    {
        mesh = BuiltinMesh(pyramid, "pyramid.fbx");
        Matrix4x4f toLight = light.GetWorldToLightMatrix();
        Matrix4x4f toWorld;
        toLight.InvertAffine(toWorld);
        // Dividing by the cotangent multiplies by the tangent of the half angle. A 90 degree spot
        // with range 10 has cotangent 1 and gets a side scale of 10; at 60 degrees the cotangent
        // is about 1.73 and the side about 5.8.
        const float side = range / light.GetCotanHalfSpotAngle();
        toWorld.Scale(Vector3f(side, side, range));
        matrix = toWorld;
    }
    else
    {
        // Point lights taller on screen than a quarter of the viewport use the icosphere; at 0.25
        // or less the coarser icosahedron does.
        mesh = cameraLight.screenRect.height > 0.25f ? BuiltinMesh(icosphere, "icosphere.fbx")
                                                      : BuiltinMesh(icosahedron, "icosahedron.fbx");
        matrix.SetTranslate(light.GetWorldPosition());
        matrix.Scale(Vector3f(range, range, range));
    }
    if (mesh == nullptr)
        return;
    DrawMeshWithMatrix(LightVolumeChannelBindings(device.GetRenderer()), *mesh, matrix, -1);
}

// Draws one light in a fixed order: light buffer, light constants, shadow map, stencil mark, then
// one or two lighting passes. The shadow map comes before the mark because it changes target,
// matrices and stencil state. For the main light the shadow texture is returned and the caller
// takes charge of it; otherwise it is released here and the result is null. Null also comes back
// when no light buffer could be had.
RenderTexture* RenderPrePassLight(PassState& state, const CameraLight& cameraLight, bool isMainLight)
{
    GfxDevice& device = GetGfxDevice();
    const Light& light = *cameraLight.light;
    const LightType type = light.GetType();
    const int lightmapping = cameraLight.lightmappingMode;
    const bool dual = state.lightmapMode == kDualLightmapsMode;
    Camera& camera = state.loop->GetCamera();

    if (*state.lightBuffer == nullptr)
    {
        TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
        const int format = state.hdr ? device.GetDefaultHDRRTFormat() : kRTFormatARGB32;
        *state.lightBuffer = pool != nullptr ? pool->GetTemporary(-1, -1, kDepthFormatNone, format, 0,
                                                                  TemporaryRenderTexturePool::kReadWriteDefault, 1)
                                             : nullptr;
        if (*state.lightBuffer == nullptr)
            return nullptr;
        (*state.lightBuffer)->SetFilterMode(kTexFilterPoint);
        if (!(*state.lightBuffer)->IsCreated())
            (*state.lightBuffer)->Create();
        MakeLightBufferCurrent(state, RenderTexture::kActivationDeviceFlag1);
        const float white[4] = {1, 1, 1, 1};
        const float black[4] = {0, 0, 0, 0};
        // Just the colour is cleared, once, when the buffer is created. The depth surface bound
        // with it belongs to the camera target, and its stencil bits decide below which samples
        // are lit.
        device.Clear(kGfxClearColor, state.hdr ? black : white, 1.0f, 0);
    }

    light.ApplyTypeKeyword();
    const ColorRGBAf colour = LightColourForShaders(light);
    const Matrix4x4f lightMatrix = PrePassLightMatrix(type, light.GetWorldToLightMatrix(), light.GetCookieSize(),
                                                      light.GetCotanHalfSpotAngle(), light.GetRange());
    SetBuiltinShadowMatrix(device, "_LightMatrix0", lightMatrix);

    const PropertyIDs& ids = IDs();
    Darev::Material& material = *state.material;
    if (cameraLight.hasCookie || type == kSpotLight)
        if (Texture* cookie = PPtr<Texture>(light.GetLightTextureID()).Get())
            material.SetTexture(ids.lightTexture, cookie);
    if (Texture2D* attenuation = GetLightAttenuationTexture())
        material.SetTexture(ids.attenuation, attenuation);
    ShaderLab::PropertySheet& globals = ShaderLab::GetGlobalPropertySheet();
    // A volume cut by both the near and the far plane has lost part of its front and part of its
    // back faces, so neither set covers all its samples. A quad over the light's screen rectangle
    // is used instead.
    const bool asQuad = (cameraLight.intersectsNear && cameraLight.intersectsFar) || type == kDirectionalLight;
    globals.SetFloat(ids.lightAsQuad, asQuad ? 1.0f : 0.0f);
    const Vector3f position = light.GetWorldPosition();
    const Vector3f forward = light.GetWorldDirection(1.0f);
    const float range = light.GetRange();
    // The w component is the inverse squared range, 0.01 for a range of 10. Multiplying a squared
    // distance by it gives 1 exactly at the edge of the range.
    globals.SetVector(ids.lightPos, position.x, position.y, position.z, 1.0f / (range * range));
    globals.SetVector(ids.lightDir, forward.x, forward.y, forward.z, 0.0f);
    globals.SetVector(ids.lightColor, colour.r, colour.g, colour.b, colour.a);

    // Shadows.
    RenderTexture* shadowTexture = nullptr;
    const float strength = light.GetShadows().m_Strength;
    // Shadows need a shadowed light, at least one receiver and a nonzero quality setting.
    // Otherwise the keywords are turned off, as the previous light may have left them on.
    if (cameraLight.shadowedLight != nullptr && !state.receivers->IsEmpty() && state.qualityShadows != 0)
    {
        // Quality 1 lowers any nonzero type to 1: type 2 becomes 1 there but stays 2 at a higher
        // quality, and type 0 stays 0.
        const int shadowType = state.qualityShadows == 1 && light.GetShadows().m_Type != 0 ? 1 : light.GetShadows().m_Type;
        // Soft shadows are allowed here whatever the screen-space blur can do: the lighting
        // shader filters spot and point maps itself, and a directional light's collection sets
        // its keywords again.
        SetShadowKeywords(type, shadowType, false, true);
        device.SetViewMatrix(camera.GetWorldToCameraMatrix().m_Data);
        // The stencil test of the previous light would otherwise still apply while the shadow map
        // is drawn.
        device.SetStencilState(state.noStencil, 0);
        // The light buffer drawn so far stays while the map is drawn elsewhere.
        device.ResetActiveTargetsContentState();
        Matrix4x4f matrices[4];
        shadowTexture = RenderShadowMap(*state.context, cameraLight, *state.receivers, matrices);
        if (shadowTexture != nullptr)
        {
            // With a strength of 0.8 the first component is 0.2. It is set before the directional
            // collection below and again for each lighting pass.
            SetBuiltinShadowVector(device, "_LightShadowData", 1.0f - strength, 0, 0, 0);
            if (type == kDirectionalLight)
            {
                SetBuiltinShadowMatrix(device, "darev_World2Shadow0", matrices[0]);
                SetCascadeShaderParams(matrices, state.context->splitDistances, state.context->splitSpheres);
                // From here on the variable holds the screen-space result, not the map. The
                // offsets below use its size, and it is the texture that is returned or released.
                // If it is null, the light is drawn without shadows.
                shadowTexture = CollectScreenSpaceShadows(*state.loop, light, shadowType, shadowTexture);
            }
            else if (type == kSpotLight)
                SetBuiltinShadowMatrix(device, "darev_World2Shadow0", matrices[0]);
        }
        if (shadowTexture != nullptr)
        {
            // Half a texel in each direction: a width of 1024 gives about 0.00049. The four
            // offsets reach the corners of a texel, and the lower bound of 1 keeps the division
            // finite.
            const float h = 0.5f / static_cast<float>(std::max(shadowTexture->GetDataWidth(), 1));
            const float v = 0.5f / static_cast<float>(std::max(shadowTexture->GetDataHeight(), 1));
            SetBuiltinShadowVector(device, "_ShadowOffsets0", -h, -v, 0, 0);
            SetBuiltinShadowVector(device, "_ShadowOffsets1", h, -v, 0, 0);
            SetBuiltinShadowVector(device, "_ShadowOffsets2", -h, v, 0, 0);
            SetBuiltinShadowVector(device, "_ShadowOffsets3", h, v, 0, 0);
            material.SetTexture(ids.shadowMap, shadowTexture);
        }
        else
            DisableShadowKeywords();
        // Target and matrices are put back even when no map was made, because the attempt may
        // already have changed them. There is no clear here, so light accumulated so far remains.
        MakeLightBufferCurrent(state, 0);
        device.SetViewMatrix(state.savedView->m_Data);
        device.SetProjectionMatrix(state.savedProjection->m_Data);
        UpdateCameraClipPlaneParams(device);
        device.SetNormalizationBackface(0, false);
    }
    else
        DisableShadowKeywords();

    // Stencil bits of the layers this light must not reach. The lighting passes add them to the
    // read mask but not to the reference, so a sample with any of them set fails the equality
    // test.
    const uint32_t excluded = LightExcludedStencilBits(cameraLight.cullingMask, *state.layers);
    const bool local = type == kSpotLight || type == kPointLight;
    // Marking counts the faces in front of and behind a sample, so it needs a closed volume that
    // neither clip plane cuts. Lights limited to realtime use exactly one lighting pass, which
    // matters because that pass erases the mark.
    const bool marked = local && lightmapping == kLightmappingRealtimeOnly && !cameraLight.intersectsNear &&
                        !cameraLight.intersectsFar;
    if (marked)
    {
        // The samples inside the volume: those where its back faces fail the depth test.
        Darev::Material* defaultMaterial = Darev::Material::GetDefaultMaterial();
        const ChannelBindings* channels = defaultMaterial != nullptr ? defaultMaterial->SetPass(0, 0) : nullptr;
        BlendStateDesc noColour;
        noColour.colorWriteMask = 0;
        device.SetBlendState(device.CreateBlendState(noColour), 0.0f);
        // Front and back faces are both drawn, and each one that fails the depth test flips the
        // mark. For a sample inside the volume just the back face fails, leaving the bit set. In
        // front of the volume both fail and the flips cancel; behind it neither fails.
        RasterStateDesc cullOff;
        cullOff.cullMode = kCullOff;
        device.SetRasterState(device.CreateRasterState(cullOff));
        DepthStateDesc test;
        test.depthWrite = false;
        test.depthFunc = kFuncLEqual;
        device.SetDepthState(device.CreateDepthState(test));
        StencilStateDesc mark;
        mark.stencilEnable = true;
        mark.readMask = 0xFF;
        // Only bit 0x10 may change. The other stencil bits are still needed by the lighting pass
        // and by later lights.
        mark.writeMask = 0x10;
        // With exclusions, samples whose stencil equals exactly 0xC0 plus the excluded bits are
        // skipped. Other excluded samples may be marked, but the lighting pass rejects them
        // through its wider read mask.
        mark.stencilFuncFront = mark.stencilFuncBack = excluded != 0 ? kFuncNotEqual : kFuncAlways;
        mark.stencilZFailOpFront = mark.stencilZFailOpBack = kStencilInvert;
        device.SetStencilState(device.CreateStencilState(mark), static_cast<int>(excluded | 0xC0));
        DrawLightVolume(state, cameraLight, channels, false);
        // The mark was drawn with colour writes off, so they are turned back on before lighting.
        BlendStateDesc allColour;
        device.SetBlendState(device.CreateBlendState(allColour), 0.0f);
    }

    // A sample is lit where its stencil value, masked with readMask, equals reference.
    struct LightPass
    {
        int reference;
        int readMask;
    };
    // By default bit 0x80 alone decides: 0x80, 0xC0 and 0xE0 are all lit.
    LightPass passes[2] = {{0x80, 0x80}, {0, 0}};
    int passCount = 1;
    if (lightmapping == kLightmappingAuto && !dual)
        passes[0] = {0xC0, 0xC0};
    else if (lightmapping == kLightmappingBakedOnly || lightmapping == kLightmappingAuto)
    {
        // Two passes with different shader constants split the samples. The first needs 0x80 and
        // 0x40 set; the second needs 0x80 set with 0x40 and 0x20 clear. So 0xC0 goes to the first,
        // 0x80 to the second and 0xA0 to neither. No sample is lit twice, as 0x40 cannot be both
        // set and clear.
        passes[0] = {0xC0, 0xC0};
        passes[1] = {0x80, 0xE0};
        passCount = 2;
    }
    const Vector4f& fade = state.lightmapFade;
    const ShaderLab::RuntimeShader* runtime = material.GetShader() != nullptr ? material.GetShader()->GetRuntimeShader() : nullptr;
    // High dynamic range uses the material's second pass if it has one and falls back to the
    // first.
    const int lightingPass = state.hdr && material.GetPassCount() >= 2 ? 1 : 0;
    (void)runtime;
    for (int p = 0; p < passCount; ++p)
    {
        if (p == 0)
        {
            // The two passes swap where the last two fade values go: the first puts them in
            // _LightShadowData and zeroes them in darev_LightmapFade, the second does the reverse.
            SetBuiltinShadowVector(device, "darev_LightmapFade", fade.x, fade.y, 0, 0);
            SetBuiltinShadowVector(device, "_LightShadowData", 1.0f - strength, fade.y, fade.z, fade.w);
        }
        else
        {
            SetBuiltinShadowVector(device, "darev_LightmapFade", fade.x, fade.y, fade.z, fade.w);
            SetBuiltinShadowVector(device, "_LightShadowData", 1.0f - strength, fade.y, 0, 0);
        }
        // The cookie is read at its sharpest level: derivatives across a light's quad or volume
        // say nothing of the cookie's footprint.
        if (const ShaderLab::PropertySheet* sheet = material.GetProperties())
            if (TexEnv* cookieSlot = sheet->GetTexEnv(ids.lightTexture))
                cookieSlot->SetMipBias(-8.0f);
        // Textures, mip bias and constants are set before this call, and the stencil, raster and
        // depth states after it, since a ShaderLab pass brings render state of its own that would
        // replace them.
        const ChannelBindings* channels = material.SetPass(lightingPass, 0);
        StencilStateDesc stencil;
        stencil.stencilEnable = true;
        stencil.writeMask = 0xFF;
        // With an excluded bit 0x04 and the default pass, the mask is 0x84 and the reference 0x80:
        // a stencil of 0x80 passes and 0x84 fails.
        stencil.readMask = static_cast<uint8_t>(passes[p].readMask | excluded);
        stencil.stencilFuncFront = stencil.stencilFuncBack = kFuncEqual;
        int reference = passes[p].reference;
        // Requires the mark as well, so mask and reference 0x80 both become 0x90. Every outcome of
        // the test writes zero to bit 0x10 alone, which erases the mark while lighting and leaves
        // the bit clear for the next light.
        if (marked)
        {
            stencil.writeMask = 0x10;
            stencil.readMask |= 0x10;
            reference |= 0x10;
            stencil.stencilPassOpFront = stencil.stencilPassOpBack = kStencilZero;
            stencil.stencilFailOpFront = stencil.stencilFailOpBack = kStencilZero;
            stencil.stencilZFailOpFront = stencil.stencilZFailOpBack = kStencilZero;
        }
        device.SetStencilState(device.CreateStencilState(stencil), reference);
        RasterStateDesc raster;
        DepthStateDesc depth;
        depth.depthWrite = false;
        if (cameraLight.intersectsNear && !cameraLight.intersectsFar && local)
        {
            // The near plane cuts away front faces, and the camera may be inside the volume. Back
            // faces are drawn instead and pass where they lie behind the scene's surface.
            raster.cullMode = kCullFront;
            depth.depthFunc = kFuncGreater;
        }
        else
        {
            // Front faces pass where they lie at or before the surface. This also serves volumes
            // cut by the far plane, which lose back faces, and the quads.
            raster.cullMode = kCullBack;
            depth.depthFunc = kFuncLEqual;
        }
        device.SetRasterState(device.CreateRasterState(raster));
        device.SetDepthState(device.CreateDepthState(depth));
        DrawLightVolume(state, cameraLight, channels, asQuad);
    }

    if (isMainLight)
        return shadowTexture;
    // The lighting passes have finished reading the shadow texture, so the next light can reuse it
    // from the pool.
    if (shadowTexture != nullptr)
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->Release(shadowTexture);
    return nullptr;
}
} // namespace prepass_lighting

// Builds the matrix from world space to the light's cookie coordinates. Point lights, and any
// other type not handled below, get the world-to-light matrix unchanged.
Matrix4x4f PrePassLightMatrix(int lightType, const Matrix4x4f& worldToLight, float cookieSize,
                              float cotanHalfSpotAngle, float range)
{
    Matrix4x4f lightMatrix = worldToLight;
    if (lightType == kDirectionalLight)
    {
        // A cookie size of 0 (stored data may hold it) spreads the cookie over no area: its
        // inverse is taken as 0, as the forward path does, rather than an infinite scale.
        const float inverseSize = cookieSize != 0.0f ? 1.0f / cookieSize : 0.0f;
        Matrix4x4f texture;
        // Centres the cookie on the light's axis: with a size of 10, light-space x from -5 to 5
        // maps to 0 to 1. The zero z scale drops depth, so the cookie repeats along the light's
        // direction.
        texture.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        texture.Scale(Vector3f(inverseSize, inverseSize, 0.0f));
        MultiplyMatrices4x4(texture, worldToLight, lightMatrix);
    }
    else if (lightType == kSpotLight)
    {
        // The product is applied from right to left: world to light, the halving scale, the
        // projection, then this offset. Being a translation of homogeneous coordinates, the offset
        // becomes plus 0.5 after the divide by w, so the order of the products must stay as it is.
        Matrix4x4f offset;
        offset.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        Matrix4x4f projection;
        projection.SetPerspectiveCotan(cotanHalfSpotAngle, 0.0f, range);
        Matrix4x4f scale;
        scale.SetScale(Vector3f(-0.5f, -0.5f, 1.0f));
        Matrix4x4f a;
        MultiplyMatrices4x4(offset, projection, a);
        Matrix4x4f b;
        MultiplyMatrices4x4(a, scale, b);
        MultiplyMatrices4x4(b, worldToLight, lightMatrix);
    }
    return lightMatrix;
}

// Needed before local lights can be drawn as volumes. Meshes already kept by DrawLightVolume are
// not looked up again while their references resolve, so a later change affects just the missing
// ones.
void SetBuiltinMeshLookup(BuiltinMeshLookup lookup)
{
    prepass_lighting::gMeshLookup = lookup;
}

BuiltinMeshLookup GetBuiltinMeshLookup()
{
    return prepass_lighting::gMeshLookup;
}

// Draws the lights into one pooled buffer, the main light last, and returns that buffer. The
// result is null only when the pool gives no texture. Matrices and wireframe mode are restored
// before returning, and mainLightShadows is set just when the main light produced a shadow
// texture.
RenderTexture* RenderPrePassLighting(RenderLoop& loop, const CameraLights& lights, RenderTexture* cameraTarget,
                                     RenderTexture* depthTexture, RenderTexture* normalsTexture,
                                     const Vector4f& lightmapFade, const LayerStencilMap& layers,
                                     MinMaxAABB receiverBounds, RenderTexture*& mainLightShadows)
{
    using namespace prepass_lighting;
    mainLightShadows = nullptr;
    GfxDevice& device = GetGfxDevice();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    Camera& camera = loop.GetCamera();
    ShadowPassContext context;
    context.culling = loop.GetCullResults()->lightCullingContext;
    const LightmapSettings* lightmaps = GetLightmapSettingsPointer();
    const int lightmapMode = lightmaps != nullptr ? lightmaps->GetLightmapsMode() : kSingleLightmapsMode;
    // Padding gives flat receivers some thickness: a ground plane at height 0 becomes 0.02 thick.
    // Empty bounds are left alone so that the per-light test still sees them as empty and skips
    // shadows.
    if (!receiverBounds.IsEmpty())
    {
        receiverBounds.min = receiverBounds.min - Vector3f(0.01f, 0.01f, 0.01f);
        receiverBounds.max = receiverBounds.max + Vector3f(0.01f, 0.01f, 0.01f);
    }

    const PropertyIDs& ids = IDs();
    if (caps.hasStencilInDepthTexture && depthTexture != nullptr)
        depthTexture->SetGlobalShaderProperty(ids.cameraDepth);
    if (normalsTexture != nullptr)
        normalsTexture->SetGlobalShaderProperty(ids.cameraNormals);

    const bool savedWireframe = device.GetWireframe();
    // Quads and volumes must be filled to cover their samples, even when the scene is shown in
    // wireframe.
    device.SetWireframe(false);
    device.SetNormalizationBackface(0, false);
    StencilStateDesc none;
    const StencilStateObject* noStencil = device.CreateStencilState(none);
    SavedViewProjMatrices savedMatrices(device);
    Matrix4x4f savedView;
    // Separate copies of the matrices, which RenderPrePassLight reloads after each shadow map;
    // savedMatrices restores them once at the end.
    savedView.SetFromFloats(device.GetViewMatrix());
    Matrix4x4f savedProjection;
    savedProjection.SetFromFloats(device.GetProjectionMatrix());
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity.m_Data);

    Darev::Material* lighting = GetBuiltinShadowMaterial("Hidden/Internal-PrePassLighting");

    RenderTexture* lightBuffer = nullptr;
    PassState state{&loop,     &context,   GetQualityShadows(), lightmapMode, &lightBuffer,   cameraTarget,
                    noStencil, &receiverBounds, &savedView, &savedProjection, lightmapFade, &layers,
                    lighting,  camera.GetUsingHDR()};
    // Without the lighting material no light is drawn, and the fallback buffer below is returned.
    if (lighting != nullptr)
    {
        for (size_t i = 0; i < lights.lights.size(); ++i)
        {
            const CameraLight& light = lights.lights[i];
            // The main light sits at index 0 and is left for after the loop, so it is not drawn
            // twice.
            if (!light.onScreen || light.light == nullptr || (lights.hasMainLight && i == 0))
                continue;
            RenderPrePassLight(state, light, false);
        }
        if (lights.hasMainLight && !lights.lights.empty() && lights.lights[0].light != nullptr)
            if (RenderTexture* shadows = RenderPrePassLight(state, lights.lights[0], true))
            {
                // The loop is told to keep the texture instead of it going back to the pool here,
                // since it is still to be read through mainLightShadows.
                loop.RetainTemporaryTexture(shadows);
                mainLightShadows = shadows;
            }
    }

    // Keywords, fade constants and stencil state still hold the last light's values, so they are
    // reset for whatever draws next.
    DisableShadowKeywords();
    const bool dual = lightmapMode == kDualLightmapsMode;
    // Outside dual lightmap mode the last two fade components are fixed at 1.
    SetBuiltinShadowVector(device, "darev_LightmapFade", lightmapFade.x, lightmapFade.y, dual ? lightmapFade.z : 1.0f,
                           dual ? lightmapFade.w : 1.0f);
    device.SetStencilState(noStencil, 0);

    if (lightBuffer == nullptr)
    {
        // No light drawn: a small buffer the final pass reads as "no light" (white, or black
        // when the buffer holds the light itself in high dynamic range).
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            lightBuffer = pool->GetTemporary(16, 16, kDepthFormatNone, kRTFormatARGB32, 0,
                                             TemporaryRenderTexturePool::kReadWriteDefault, 1);
        if (lightBuffer != nullptr)
        {
            // One uniform colour reads the same at any coordinate, so 16 by 16 is enough whatever
            // the screen size.
            RenderTexture::SetActive(lightBuffer, 0, -1);
            const float white[4] = {1, 1, 1, 1};
            const float black[4] = {0, 0, 0, 0};
            device.Clear(kGfxClearColor, camera.GetUsingHDR() ? black : white, 1.0f, 0);
            if (cameraTarget != nullptr)
            {
                RenderSurfaceHandle depth = cameraTarget->GetDepthSurfaceHandle();
                device.ResetSurfaceContentState(depth);
            }
        }
    }
    savedMatrices.Restore();
    device.SetWireframe(savedWireframe);
    return lightBuffer;
}
