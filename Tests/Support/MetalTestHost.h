// The Metal device made the way the host makes it, over the Metal stand-in: a device, a queue,
// a bundle and a layer of size x size drawables, the host's callbacks (rendering size, frame
// start taking a drawable per frame, present), the frame counter and the completions. Every
// process-wide record it touches (capabilities, callbacks, the current device, the stand-in's
// counters and availability) is put back when it goes; validation errors fail the test.
#pragma once

#include <atomic>
#include <string>

#include "Platform/Host/HostCallbacks.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"

class MetalTestHost
{
public:
    MetalTestHost(int width, int height);
    ~MetalTestHost();
    MetalTestHost(const MetalTestHost&) = delete;
    MetalTestHost& operator=(const MetalTestHost&) = delete;

    // Makes the device; its console text is kept in CreationText. False when none was made.
    bool CreateDevice();
    GfxDeviceMetal* Device() const { return m_Device; }
    const std::string& CreationText() const { return m_CreationText; }

    // One host frame: counter up and StartFrameMetal with the main records; the engine's
    // BeginFrame then takes a drawable through the host. EndFrame presents, takes the command
    // buffer and commits it with a completion report.
    void StartFrame();
    void EndFrame();
    // Waits (bounded) until the frame's completion handler has run.
    bool WaitForCompletion(int frame);
    int FrameCounter() const { return m_FrameCounter.load(); }
    int CompletedFrames() const { return m_Completed.load(); }
    // How often the device asked the host to start frame rendering.
    int FrameRenderingStarts() const { return m_FrameRenderingStarts; }

    MTLDevice* MetalDevice() const { return m_MetalDevice; }
    CAMetalLayer* Layer() const { return m_Layer; }
    RenderSurfaceMetal* ColorRecord() const { return m_Color; }
    RenderSurfaceMetal* DepthRecord() const { return m_Depth; }
    // The stand-in's validation errors since the host was made; the destructor fails the test
    // when any remain unexpected.
    int ValidationErrors() const;
    void ExpectValidationErrors(int count) { m_ExpectedErrors = count; }

private:
    static MetalTestHost* s_Current;

    int m_Width;
    int m_Height;
    bool m_WasAvailable = false;
    DeviceCapabilities m_SavedCaps;
    DarevHostCallbacks m_SavedCallbacks;
    GfxDevice* m_PreviousDevice = nullptr;
    MTLBundle* m_Bundle = nullptr;
    MTLDevice* m_MetalDevice = nullptr;
    MTLCommandQueue* m_Queue = nullptr;
    CAMetalLayer* m_Layer = nullptr;
    MTLTexture* m_DepthTexture = nullptr;
    MTLTexture* m_StencilTexture = nullptr;
    CAMetalDrawable* m_Drawable = nullptr;
    RenderSurfaceMetal* m_Color = nullptr;
    RenderSurfaceMetal* m_Depth = nullptr;
    GfxDeviceMetal* m_Device = nullptr;
    std::string m_CreationText;
    std::atomic<int> m_FrameCounter{0};
    std::atomic<int> m_Completed{0};
    std::atomic<int> m_LastCompleted{0};
    int m_ExpectedErrors = 0;
    int m_FrameRenderingStarts = 0;
};
