#include "Runtime/camera/Blit.h"

#include "Runtime/camera/DeviceMatrices.h"
#include "Runtime/camera/RenderLoopMaterials.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/textures/RenderTexture.h"

namespace blit
{
// The lightmap format of textures whose device size differs from their data size.
constexpr int kLightmapFormatPaddedData = 6;

Darev::Material* gBlitCopyMaterial = nullptr;
bool gBlitCopyMaterialLookedUp = false;

void SetBlitTarget(RenderTexture* destination, uint32_t flags)
{
    RenderTexture::SetActive(destination, 0, -1, flags);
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

    const RenderLoopMaterialFunctions& materials = GetRenderLoopMaterialFunctions();
    bool flip = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (source != nullptr)
    {
        materials.setMainTexture(material, source);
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
    const int passCount = materials.getMaterialPassCount(material);
    if (pass == -1)
    {
        for (int i = 0; i < passCount; ++i)
        {
            materials.setMaterialPass(material, i);
            DrawFullScreenQuad(flip, scaleX, scaleY);
        }
    }
    else if (pass >= 0 && pass < passCount)
    {
        materials.setMaterialPass(material, pass);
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
    if (!blit::gBlitCopyMaterialLookedUp)
    {
        blit::gBlitCopyMaterial = GetRenderLoopMaterialFunctions().createHiddenMaterial("Hidden/BlitCopy");
        blit::gBlitCopyMaterialLookedUp = blit::gBlitCopyMaterial != nullptr;
    }
    if (blit::gBlitCopyMaterial == nullptr)
        return;
    Blit(source, destination, blit::gBlitCopyMaterial, -1, true);
}
