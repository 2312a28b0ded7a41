/*
 * Binds a renderer's baked lightmaps and draws the sky by writing straight into the device's
 * built-in parameter values, its matrices and the global shader keywords. SetupLightmaps leaves
 * exactly one keyword of each on/off pair enabled, whichever way it returns, so nothing carries
 * over from the renderer drawn before. RenderCameraSkybox fetches the material from the render
 * settings and hands it to RenderSkybox, which replaces the world and projection matrices for the
 * draw and puts the saved ones back at the end.
 */
#include "Runtime/camera/Lightmaps.h"

#include <cstring>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/LightingQualitySettings.h"
#include "Runtime/camera/RenderSettings.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/Texture2D.h"

namespace lightmaps
{
// The first four are keyword ids and are set in the initialiser. The others are parameter slots,
// where -1 means not resolved.
struct LightmapIndices
{
    int lightmapOff, lightmapOn, dirLightmapOff, dirLightmapOn;
    int lightmap = -1, lightmapInd = -1, lightmapThird = -1;
    int scaleOffset = -1, matrix = -1;
};

const LightmapIndices& Indices()
{
    // Resolved on the first call and kept for the life of the program. The names are initialised
    // before the lookups that search them.
    static const LightmapIndices indices = [] {
        InitializeBuiltinShaderParamNames();
        LightmapIndices result{GetOrCreateShaderKeyword("LIGHTMAP_OFF"), GetOrCreateShaderKeyword("LIGHTMAP_ON"),
                               GetOrCreateShaderKeyword("DIRLIGHTMAP_OFF"), GetOrCreateShaderKeyword("DIRLIGHTMAP_ON")};
        IsTexEnvBuiltinParam("darev_Lightmap", result.lightmap);
        IsTexEnvBuiltinParam("darev_LightmapInd", result.lightmapInd);
        IsTexEnvBuiltinParam("darev_LightmapThird", result.lightmapThird);
        IsVectorBuiltinParam("darev_LightmapST", result.scaleOffset);
        IsMatrixBuiltinParam("darev_LightmapMatrix", result.matrix);
        return result;
    }();
    return indices;
}

void BindBuiltinTexture(int slot, Texture* texture)
{
    if (slot < 0 || texture == nullptr)
        return;
    GetGfxDevice().GetBuiltinParamValues().textures[slot].SetBuiltinTexture(texture, nullptr, -1);
}

// The skybox cube: six faces of four corners, texture coordinates (0, 1), (1, 1), (1, 0), (0, 0).
const float kSkyboxFaces[6][4][3] = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}},     {{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}},
    {{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}},     {{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}},
    {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},     {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}};
const float kSkyboxUVs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
}

LightmapSettings* GetLightmapSettingsPointer()
{
    return static_cast<LightmapSettings*>(GetManagerFromContext(kLightmapSettingsSlot));
}

bool HasLightmapTexture(const LightmapSettings* settings, int lightmapIndex)
{
    return settings != nullptr && lightmapIndex >= 0 && lightmapIndex < settings->GetLightmapCount() &&
           settings->GetLightmaps()[static_cast<size_t>(lightmapIndex)].m_Lightmap.Get() != nullptr;
}

bool SetupLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& tilingOffset, bool setMatrix)
{
    const lightmaps::LightmapIndices& indices = lightmaps::Indices();
    // Also covers null settings and an index out of range, which is why the code below can use
    // both unchecked.
    if (!HasLightmapTexture(settings, lightmapIndex))
    {
        g_ShaderKeywords.Enable(indices.lightmapOff);
        g_ShaderKeywords.Enable(indices.dirLightmapOff);
        g_ShaderKeywords.Disable(indices.lightmapOn);
        g_ShaderKeywords.Disable(indices.dirLightmapOn);
        return false;
    }
    g_ShaderKeywords.Enable(indices.lightmapOn);
    g_ShaderKeywords.Disable(indices.lightmapOff);
    const bool directional = settings->GetLightmapsMode() == kDirectionalLightmapsMode;
    g_ShaderKeywords.Enable(directional ? indices.dirLightmapOn : indices.dirLightmapOff);
    g_ShaderKeywords.Disable(directional ? indices.dirLightmapOff : indices.dirLightmapOn);

    const LightmapData& data = settings->GetLightmaps()[static_cast<size_t>(lightmapIndex)];
    // Either may be missing. Black is bound in its place, since skipping the slot would leave
    // another renderer's lightmap there.
    Texture2D* second = data.m_IndirectLightmap.Get();
    Texture2D* third = data.m_ThirdLightmap.Get();
    lightmaps::BindBuiltinTexture(indices.lightmap, data.m_Lightmap.Get());
    lightmaps::BindBuiltinTexture(indices.lightmapInd, second != nullptr ? second : GetBlackTexture());
    lightmaps::BindBuiltinTexture(indices.lightmapThird, third != nullptr ? third : GetBlackTexture());
    BuiltinParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    values.SetVector(indices.scaleOffset, tilingOffset.x, tilingOffset.y, tilingOffset.z, tilingOffset.w);
    if (setMatrix && indices.matrix >= 0)
    {
        // The same tiling and offset as a texture matrix: scale on the diagonal, offset in the
        // last column. With (0.5, 0.5, 0.25, 0) the coordinate (1, 1) becomes (0.75, 0.5).
        Matrix4x4f matrix;
        matrix.SetIdentity();
        matrix.Get(0, 0) = tilingOffset.x;
        matrix.Get(1, 1) = tilingOffset.y;
        matrix.Get(0, 3) = tilingOffset.z;
        matrix.Get(1, 3) = tilingOffset.w;
        std::memcpy(values.GetMatrix(indices.matrix), matrix.m_Data, sizeof(matrix.m_Data));
    }
    return true;
}

void SetWorldMatrixAndType(const float matrix[16], int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(matrix, transformType);
}

bool GetSoftVegetation()
{
    return GetQualitySoftVegetation();
}

// Passes that cannot be looked up (no runtime shader, index out of range) are allowed, so only a
// pass with requirement bits can be refused here.
bool IsPassAllowedBySoftVegetation(int passIndex, const Darev::Material& material)
{
    const Shader* shader = material.GetShader();
    const ShaderLab::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return true;
    const ShaderLab::SubShader& subShader = runtime->GetActiveSubShader();
    if (passIndex < 0 || passIndex >= subShader.GetValidPassCount())
        return true;
    const uint32_t requirements = subShader.GetPass(passIndex)->GetLightModeWord() & 0xFFFFu;
    // Soft vegetation satisfies bit 0 and nothing else. A requirement of 0x0001 is allowed with
    // the setting on and refused with it off; 0x0002 is refused either way.
    const uint32_t mask = GetSoftVegetation() ? 0xFFFEu : 0xFFFFu;
    return (requirements & mask) == 0;
}

void RenderSkybox(Darev::Material* material, Camera& camera)
{
    if (material == nullptr)
        return;
    Shader* shader = material->GetShader();
    const ShaderLab::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    // Copies, not pointers: the set calls below change the device's matrices before these are
    // restored.
    float savedWorld[16], savedView[16], savedProjection[16];
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));
    std::memcpy(savedView, device.GetViewMatrix(), sizeof(savedView));
    std::memcpy(savedProjection, device.GetProjectionMatrix(), sizeof(savedProjection));

    // A cube ten times the far distance around the camera, under a projection whose far plane
    // is at infinity, so the cube never clips.
    const float nearPlane = camera.GetNear();
    const float farPlane = camera.GetFar();
    Matrix4x4f world;
    world.SetTranslate(camera.GetPosition());
    world.Scale(Vector3f(10.0f * farPlane, 10.0f * farPlane, 10.0f * farPlane));
    Matrix4x4f projection;
    // The orthographic case starts from the identity but still gets the perspective row below, so
    // its w is 1 plus the distance and the sky is seen at about 90 degrees rather than as a flat
    // slice.
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        projection = camera.CalculateProjectionMatrixNearFar(0.01f * nearPlane, farPlane);
    // These entries make w the distance d and depth 0.999999 d minus a small near term, so depth
    // stays below w at any distance. With near 0.3 and d = 10000, depth is about 9999.984 against
    // 10000, which is just inside the far plane.
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.999999f * 0.01f * nearPlane;
    if (camera.GetOrthographic())
        projection.Get(3, 3) = 1.0f;
    device.SetProjectionMatrix(projection.m_Data);
    device.SetWorldMatrix(world.m_Data);

    const int subShaderIndex = runtime->GetActiveSubShaderIndex();
    const int passCount = runtime->GetActiveSubShader().GetValidPassCount();
    DynamicVBO& vbo = device.GetDynamicVBO();
    // Six passes mean one flat texture per face: pass n draws face n alone, so the order of
    // kSkyboxFaces has to match the order of the shader's passes.
    if (passCount == 6)
    {
        const uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
        for (int face = 0; face < 6; ++face)
        {
            void* vertices = nullptr;
            void* indices = nullptr;
            if (!vbo.GetChunk(channels, 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices))
                continue;
            // Five floats per vertex, position then texture coordinate, as the channel mask asks.
            // Changing the mask means changing this stride.
            auto* out = static_cast<float*>(vertices);
            for (int corner = 0; corner < 4; ++corner)
            {
                std::memcpy(out, lightmaps::kSkyboxFaces[face][corner], 3 * sizeof(float));
                out[3] = lightmaps::kSkyboxUVs[corner][0];
                out[4] = lightmaps::kSkyboxUVs[corner][1];
                out += 5;
            }
            vbo.ReleaseChunk(4, 0);
            const ChannelBindings* bindings = material->SetPassWithShader(face, shader, subShaderIndex);
            if (bindings != nullptr)
                vbo.DrawChunk(*bindings);
        }
    }
    else
    {
        // With any other pass count each pass draws the whole cube. The corner itself is the
        // texture coordinate, a direction from the centre as a cube map lookup needs.
        for (int pass = 0; pass < passCount; ++pass)
        {
            material->SetPassWithShader(pass, shader, subShaderIndex);
            device.ImmediateBegin(kPrimitiveQuads);
            for (const auto& face : lightmaps::kSkyboxFaces)
                for (const auto& corner : face)
                {
                    device.ImmediateTexCoordAll(corner[0], corner[1], corner[2]);
                    device.ImmediateVertex(corner[0], corner[1], corner[2]);
                }
            device.ImmediateEnd();
        }
    }
    device.SetWorldMatrix(savedWorld);
    device.SetViewMatrix(savedView);
    device.SetProjectionMatrix(savedProjection);
}

void RenderCameraSkybox(Camera& camera)
{
    const RenderSettings* settings = GetRenderSettingsPointer();
    if (settings == nullptr)
        return;
    // A null material is caught by RenderSkybox's first check.
    RenderSkybox(DereferencePPtr<Darev::Material>(settings->GetSkyboxMaterial()), camera);
}
