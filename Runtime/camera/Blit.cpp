#include "Runtime/camera/Blit.h"

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/ImageFilters.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/materials/Material.h"
#include "Runtime/materials/ScriptMapper.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/textures/RenderTexture.h"

namespace blit
{
// The lightmap format of textures whose device size differs from their data size.
constexpr int kLightmapFormatPaddedData = 6;

// Hidden, not saved, not editable: the engine's own material of a built-in shader.
constexpr uint32_t kBlitMaterialHideFlags = 13;

// Made on first use and kept; a reference, so a material destroyed meanwhile is made again.
PPtr<Darev::Material> gBlitCopyMaterial;

// Inside an image filter the destination may draw with its source's depth (GetTargetSurfaces).
void SetBlitTarget(RenderTexture* destination, uint32_t flags)
{
    RenderSurfaceHandle color;
    RenderSurfaceHandle depth;
    GetTargetSurfaces(destination, color, depth);
    // A texture whose surfaces could not be made leaves the blit on the back buffer.
    if (destination != nullptr && !destination->IsCreated())
    {
        destination = nullptr;
        GetTargetSurfaces(nullptr, color, depth);
    }
    RenderTexture::SetActiveSurfaces(1, &color, depth, destination, 0, -1, flags);
    const bool srgb = GetActiveColorSpace() == kLinearColorSpace &&
                      (destination == nullptr || destination->GetSRGBReadWrite());
    GetGfxDevice().SetSRGBWrite(srgb);
}
}

void DrawFullScreenQuad(bool flip, float scaleX, float scaleY)
{
    GfxDevice& device = GetGfxDevice();
    const float a = flip ? scaleY : 0.0f;
    const float b = flip ? 0.0f : scaleY;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, a, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, b, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(scaleX, b, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(scaleX, a, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}

void Blit(Texture* source, RenderTexture* destination, Darev::Material* material, int pass, bool setTarget)
{
    GfxDevice& device = GetGfxDevice();
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();

    RenderTexture* bound = RenderTexture::GetActive();
    if (bound != nullptr && bound->GetAntiAliasing() > 1)
        blit::SetBlitTarget(destination, 2);
    else if (setTarget)
        blit::SetBlitTarget(destination, 0);

    bool flip = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (source != nullptr)
    {
        static const int mainTexture = FastPropertyName("_MainTex").index;
        if (material != nullptr && material->HasProperty(mainTexture))
            material->SetTexture(mainTexture, source);
        flip = source->GetTexelSizeY() < 0.0f;
        if (source->GetLightmapFormat() == blit::kLightmapFormatPaddedData && source->GetGLWidth() > 0 &&
            source->GetGLHeight() > 0)
        {
            scaleX = static_cast<float>(source->GetDataWidth()) / static_cast<float>(source->GetGLWidth());
            scaleY = static_cast<float>(source->GetDataHeight()) / static_cast<float>(source->GetGLHeight());
        }
    }

    SavedDeviceMatrices saved(device);
    LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
    const int passCount = material != nullptr ? material->GetPassCount() : 0;
    if (pass == -1)
    {
        for (int i = 0; i < passCount; ++i)
        {
            material->SetPass(i, material->GetShader()->GetActiveSubShaderIndex());
            DrawFullScreenQuad(flip, scaleX, scaleY);
        }
    }
    else if (pass >= 0 && pass < passCount)
    {
        material->SetPass(pass, material->GetShader()->GetActiveSubShaderIndex());
        DrawFullScreenQuad(flip, scaleX, scaleY);
    }
    else
        LogError("Invalid pass number for Graphics.Blit");
    saved.Restore();

    if (beganFrame)
        device.EndFrame();
}

void BlitCopy(Texture* source, RenderTexture* destination)
{
    Darev::Material* material = blit::gBlitCopyMaterial.Get();
    if (material == nullptr)
    {
        const ScriptMapper* mapper = GetScriptMapperPtr();
        Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/BlitCopy") : nullptr;
        if (shader == nullptr)
            return;
        material = Darev::Material::CreateMaterial(*shader, blit::kBlitMaterialHideFlags);
        blit::gBlitCopyMaterial = PPtr<Darev::Material>(material);
    }
    Blit(source, destination, material, -1, true);
}

void ReleaseBlitCopyMaterial()
{
    if (Darev::Material* material = blit::gBlitCopyMaterial.Get())
        DestroySingleObject(material);
    blit::gBlitCopyMaterial = PPtr<Darev::Material>();
}
