/*
 * Plays the host's part for a Metal device under test. The constructor saves the process-wide
 * state, makes the Metal objects and installs callbacks that hand them to the engine; CreateDevice
 * then makes the engine's device and the main colour and depth records. A frame runs from
 * StartFrame, through the callbacks, to EndFrame, whose completion handler reports to
 * WaitForCompletion. The destructor takes everything down in dependency order and checks the
 * validation counter.
 */
#include "Tests/Support/MetalTestHost.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Runtime/gfxdevice/metal/RenderSurfaceMetal.h"
#include "Tests/Support/ConsoleCapture.h"

// The callbacks capture nothing and find their host through this pointer, so one host at a time
// may live.
MetalTestHost* MetalTestHost::s_Current = nullptr;

MetalTestHost::MetalTestHost(int width, int height) : m_Width(width), m_Height(height)
{
    s_Current = this;
    m_WasAvailable = IsMetalFrameworkAvailable();
    // Turned on before the bundle and the system device are asked for below; the earlier value is
    // put back at the end.
    SetMetalFrameworkAvailable(true);
    ResetMetalStandInCounters();
    m_SavedCaps = GetDeviceCapabilities();
    m_SavedCallbacks = GetDarevHostCallbacks();
    m_PreviousDevice = GetGfxDevicePointer();
    m_Bundle = LoadMetalFrameworkBundle("/System/Library/Frameworks/Metal.framework");
    m_MetalDevice = MTLCreateSystemDefaultDevice();
    m_Queue = m_MetalDevice->newCommandQueue();
    m_Layer = new CAMetalLayer();
    m_Layer->setDevice(m_MetalDevice);
    m_Layer->setFramebufferOnly(false);
    m_Layer->setDrawableSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));

    DarevHostCallbacks callbacks = m_SavedCallbacks;
    callbacks.DarevGetMetalBundle = [] { return s_Current->m_Bundle; };
    callbacks.HostMetalDevice = [] { return s_Current->m_MetalDevice; };
    callbacks.DarevGetMetalCommandQueue = [] { return s_Current->m_Queue; };
    callbacks.DarevInitMainScreenRendering = [](int* w, int* h)
    {
        *w = s_Current->m_Width;
        *h = s_Current->m_Height;
    };
    // Uses both main records, so it may run only after CreateDevice has made them. The drawable of
    // the previous frame is let go before the next is taken, and the colour record then points at
    // the new one's texture.
    callbacks.DarevStartFrameRendering = []
    {
        MetalTestHost& host = *s_Current;
        ++host.m_FrameRenderingStarts;
        MTLClear(host.m_Drawable);
        host.m_Drawable = host.m_Layer->nextDrawable();
        MTLAssign(host.m_Color->texture, host.m_Drawable->texture());
        SetBackBufferSurfacesMetal(*host.m_Color, *host.m_Depth);
    };
    callbacks.DarevPresentCallback = [](const DarevFrameStats&)
    {
        MetalTestHost& host = *s_Current;
        if (MTLCommandBuffer* buffer = CurrentCommandBufferMetal(); buffer != nullptr && host.m_Drawable != nullptr)
            buffer->presentDrawable(host.m_Drawable);
    };
    SetDarevHostCallbacks(callbacks);
}

bool MetalTestHost::CreateDevice()
{
    {
        // The capture lives only in this block, so it covers the creation and nothing after it;
        // its text is copied out before it ends.
        ConsoleCapture console;
        m_Device = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
        m_CreationText = console.Text();
    }
    if (m_Device == nullptr)
        return false;
    // Reached only with a device: after a failed creation the previous one stays current, the
    // records stay null, and the destructor skips its device part.
    SetGfxDevice(m_Device);
    const MetalSurfaceDescription description{m_Width, m_Height, 1, 1};
    MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(
        MTLTextureDescriptor::texture2DDescriptorWithVaderFormat(MTLVaderFormatDepth32Float, m_Width, m_Height, false));
    m_DepthTexture = m_MetalDevice->newTextureWithDescriptor(desc.get());
    // The descriptor is used twice: the first texture is already made, so changing the format here
    // affects only the second, which gets the same size.
    desc->vaderFormat = MTLVaderFormatStencil8;
    m_StencilTexture = m_MetalDevice->newTextureWithDescriptor(desc.get());
    // The colour record gets the drawable's texture at each frame start.
    m_Color = InitRenderSurfaceMetal(nullptr, true, 2, 0, description, 0);
    m_Depth = InitRenderSurfaceMetal(nullptr, false, 2, GetOrCreateMetalTextureID(nullptr, m_DepthTexture),
                                     description, 0);
    MTLAssign(m_Depth->texture, m_DepthTexture);
    MTLAssign(m_Depth->resolveTexture, m_StencilTexture);
    return true;
}

void MetalTestHost::StartFrame()
{
    // fetch_add returns the old value, so the first frame is number 1, above the 0 that
    // m_LastCompleted starts from.
    const int frame = m_FrameCounter.fetch_add(1) + 1;
    StartFrameMetal(*m_Color, *m_Depth, frame);
}

void MetalTestHost::EndFrame()
{
    MTLClear(m_Drawable);
    MTLCommandBuffer* buffer = TakeCommandBufferMetal();
    // Without a command buffer nothing is committed, and this frame gets no completion report.
    if (buffer == nullptr)
        return;
    const int frame = m_FrameCounter.load();
    // Added before the commit, as Metal requires. The frame number is captured by value because
    // the counter may have moved on when the handler runs; the host is captured by pointer and
    // must still be alive then. The engine is told first, so whoever waits for this frame finds
    // that step done.
    buffer->addCompletedHandler(
        [this, frame](MTLCommandBuffer*)
        {
            FrameCompletedMetal(frame);
            m_LastCompleted.store(frame);
            m_Completed.fetch_add(1);
        });
    buffer->commit();
    buffer->release();
}

bool MetalTestHost::WaitForCompletion(int frame)
{
    // Up to 2000 sleeps of at least a millisecond, so roughly two seconds or more before giving
    // up. A later frame's completion also satisfies the wait.
    for (int i = 0; i < 2000 && m_LastCompleted.load() < frame; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_LastCompleted.load() >= frame;
}

int MetalTestHost::ValidationErrors() const
{
    return GetMetalStandInCounters().validationErrors.load();
}

MetalTestHost::~MetalTestHost()
{
    if (m_Device != nullptr)
    {
        // Work still queued finishes before the records it touches go.
        EndEncoderForReadbackMetal();
        GetMetalDeviceState().encoderState = kMetalEncoderNeedsPass;
        // An encoder has to be ended before its buffer is committed, hence the call above; the
        // wait then covers the work in this buffer.
        if (MTLCommandBuffer* buffer = TakeCommandBufferMetal())
        {
            buffer->commit();
            buffer->waitUntilCompleted();
            buffer->release();
        }
        DestroyRenderSurfaceMetal(m_Depth);
        MTLClear(m_Color->texture);
        FreeRenderSurfaceMetal(m_Color);
        // The previous device becomes current before this one is deleted, so the global pointer
        // does not refer to a deleted object.
        SetGfxDevice(m_PreviousDevice);
        delete m_Device;
    }
    MTLClear(m_Drawable);
    MTLClear(m_DepthTexture);
    MTLClear(m_StencilTexture);
    MTLClear(m_Layer);
    MTLClear(m_Queue);
    // Read before the Metal device goes, since its release may add errors for objects still alive.
    // With 2 before and 5 after, 3 are reported as leaks. The textures, layer and queue are let go
    // earlier so that they are not counted.
    const int errors = ValidationErrors();
    {
        // The device's closing line names the totals; tests read the counter instead.
        const MetalLogFunction previous = GetMetalLogFunction();
        SetMetalLogFunction([](const char*) {});
        MTLClear(m_MetalDevice);
        SetMetalLogFunction(previous);
    }
    const int leaks = ValidationErrors() - errors;
    MTLClear(m_Bundle);
    // The match is exact: fewer errors than a test announced fail it as well.
    EXPECT_EQ(errors, m_ExpectedErrors) << "Metal validation errors";
    EXPECT_EQ(leaks, 0) << "Metal objects leaked";
    SetDarevHostCallbacks(m_SavedCallbacks);
    GetDeviceCapabilities() = m_SavedCaps;
    ResetMetalStandInCounters();
    SetMetalFrameworkAvailable(m_WasAvailable);
    // Cleared after the saved callbacks are back, because the host's own callbacks follow this
    // pointer.
    s_Current = nullptr;
}
