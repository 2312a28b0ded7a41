#include "Runtime/camera/BackBufferBlit.h"

#include <cstdint>

#include "Runtime/camera/Blit.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/textures/LowerResBlitTexture.h"

void BlitLowerResTextureToBackBuffer(int targetWidth, int targetHeight, int systemWidth, int systemHeight,
                                     void (*bind)(LowerResBlitTexture& texture, void* target), void* target)
{
    RenderManager& renderManager = GetRenderManager();
    const Rectf savedWindow = renderManager.GetWindowRect();
    renderManager.SetWindowRect(
        Rectf{0.0f, 0.0f, static_cast<float>(systemWidth), static_cast<float>(systemHeight)});

    LowerResBlitTexture* texture = GetScreenManager().GetLowerResBlitTexture();
    if (texture != nullptr)
    {
        texture->SetSize(targetWidth, targetHeight);
        bind(*texture, target);

        GfxDevice& device = GetGfxDevice();
        const float clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        device.Clear(kGfxClearColor, clearColor, 1.0f, 0);
        DepthStateDesc noDepth;
        noDepth.depthWrite = false;
        noDepth.depthFunc = kFuncAlways;
        device.SetDepthState(device.CreateDepthState(noDepth));
        BlitCopy(texture, nullptr);
    }
    renderManager.SetWindowRect(savedWindow);
}

void BlitTextureToBackBuffer(unsigned nativeTexture, int targetWidth, int targetHeight, int systemWidth,
                             int systemHeight)
{
    BlitLowerResTextureToBackBuffer(
        targetWidth, targetHeight, systemWidth, systemHeight,
        [](LowerResBlitTexture& texture, void* target) {
            TextureIdMap::Register(static_cast<int64_t>(texture.GetTextureID()),
                                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(target)));
        },
        reinterpret_cast<void*>(static_cast<uintptr_t>(nativeTexture)));
}
