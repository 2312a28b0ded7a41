#include <algorithm>
#include <chrono>
#include <thread>

#include "Classes/Darev/MetalHelper.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Tests/Classes/HostTestFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// At namespace scope because the queue callback set in SetUp is a lambda without captures. It is
// null until a test creates its surface, so the queue must not be asked for before then.
DarevDisplaySurfaceMTL* gSurface = nullptr;

// A Metal display surface of the host over the stand-in, its records made through the recording
// engine side (the engine's own record functions); a recording device hands out texture ids.
class MetalHelperTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        if (IsSkipped())
            return;
        m_WasAvailable = IsMetalFrameworkAvailable();
        SetMetalFrameworkAvailable(true);
        // Cleared here so that the validation errors read in TearDown belong to this test alone.
        ResetMetalStandInCounters();
        ASSERT_TRUE(LoadMetalDevice());
        MakeController();
        m_PreviousDevice = GetGfxDevicePointer();
        // m_Device is a member and dies with the fixture, so TearDown has to put the previous
        // pointer back before that.
        SetGfxDevice(&m_Device);
        // Starts from the callbacks in force, so only the command queue answer changes.
        DarevHostCallbacks callbacks = GetDarevHostCallbacks();
        callbacks.DarevGetMetalCommandQueue = [] { return gSurface->commandQueue; };
        SetDarevHostCallbacks(callbacks);
    }

    void TearDown() override
    {
        // A skipped SetUp returned before it saved or replaced anything, so there is nothing to
        // put back.
        if (!IsSkipped())
        {
            // The engine's back buffer lets go of the surface's textures.
            SetBackBufferSurfacesMetal(RenderSurfaceMetal(), RenderSurfaceMetal());
            // A test may end with a command buffer still open; whoever takes it has to release it.
            if (MTLCommandBuffer* buffer = TakeCommandBufferMetal())
                buffer->release();
            DestroyDisplaySurfaceMTL(gSurface);
            gSurface = nullptr;
            SetGfxDevice(m_PreviousDevice);
        }
        HostTest::TearDown();
        if (!IsSkipped())
        {
            // Unloaded only after the surface and the host are gone. The error count is read after
            // that, so mistakes made during teardown count too, and before the reset wipes it.
            UnloadMetalDevice();
            EXPECT_EQ(GetMetalStandInCounters().validationErrors.load(), 0);
            ResetMetalStandInCounters();
            SetMetalFrameworkAvailable(m_WasAvailable);
        }
    }

    // The surface as recreateSurface builds it, then one frame start.
    DarevDisplaySurfaceMTL* Build(unsigned targetW, unsigned targetH, int samples)
    {
        // The system size is fixed at 64 by 48, so the arguments alone pick the path: 64 by 48
        // renders straight into the drawable, 32 by 24 into a separate target. The create calls
        // take nothing but the surface, so every size must be set before them.
        gSurface = CreateDisplaySurfaceMTL();
        gSurface->systemWidth = 64;
        gSurface->systemHeight = 48;
        gSurface->targetWidth = targetW;
        gSurface->targetHeight = targetH;
        gSurface->sampleCount = samples;
        CreateMTLSystemBuffers(gSurface);
        CreateMTLTargetBuffers(gSurface);
        CreateMTLDepthBuffer(gSurface);
        CreateMTLEngineSurfaces(gSurface);
        StartMTLFrame(gSurface);
        return gSurface;
    }

    // The surface keeps its engine buffers as untyped pointers; the cast is unchecked and fits
    // only Metal records.
    static RenderSurfaceMetal* Record(void* record) { return static_cast<RenderSurfaceMetal*>(record); }

    RecordingGfxDevice m_Device{kGfxRendererMetal};
    GfxDevice* m_PreviousDevice = nullptr;
    bool m_WasAvailable = false;
};

TEST_F(MetalHelperTest, AtTheSystemSizeTheEngineRendersIntoTheDrawable)
{
    DarevDisplaySurfaceMTL* surface = Build(64, 48, 0);
    ASSERT_NE(surface->drawable, nullptr);
    EXPECT_EQ(surface->targetColorTexture, nullptr);
    EXPECT_EQ(surface->systemColorBuffer, nullptr);
    EXPECT_EQ(Record(surface->renderColorBuffer)->texture, surface->drawable->texture());
    EXPECT_EQ(Record(surface->renderDepthBuffer)->texture->vaderFormat(), MTLVaderFormatDepth32Float);
    // Stencil has a texture of its own, kept in the depth record's resolveTexture field.
    EXPECT_EQ(Record(surface->renderDepthBuffer)->resolveTexture->vaderFormat(), MTLVaderFormatStencil8);
    EXPECT_EQ(GetMetalDeviceState().backBufferColor.texture, surface->drawable->texture());
    EXPECT_FALSE(surface->layer->framebufferOnly());
    EndMTLFrame(surface);
    // The drawable belongs to one frame, so its texture must be looked up again after the next
    // start.
    EXPECT_EQ(surface->drawable, nullptr);
    EXPECT_EQ(surface->systemColorTexture, nullptr);
}

TEST_F(MetalHelperTest, MultisamplingResolvesIntoTheDrawable)
{
    DarevDisplaySurfaceMTL* surface = Build(64, 48, 4);
    ASSERT_NE(surface->targetAAColorTexture, nullptr);
    EXPECT_EQ(surface->targetAAColorTexture->label(), "targetAAColorRT");
    EXPECT_EQ(surface->targetAAColorTexture->sampleCount(), 4u);
    // A drawable's texture has one sample per pixel, so the engine draws into the 4-sample texture
    // and the drawable becomes the resolve destination.
    EXPECT_EQ(Record(surface->renderColorBuffer)->texture, surface->targetAAColorTexture);
    EXPECT_EQ(Record(surface->renderColorBuffer)->resolveTexture, surface->drawable->texture());
    EXPECT_EQ(Record(surface->renderColorBuffer)->samples, 4);
}

TEST_F(MetalHelperTest, AnotherResolutionRendersIntoTheTarget)
{
    DarevDisplaySurfaceMTL* surface = Build(32, 24, 0);
    ASSERT_NE(surface->targetColorTexture, nullptr);
    EXPECT_EQ(surface->targetColorTexture->label(), "targetColorRT");
    EXPECT_EQ(Record(surface->renderColorBuffer)->texture, surface->targetColorTexture);
    EXPECT_EQ(Record(surface->renderDepthBuffer)->width, 32);
    ASSERT_NE(surface->systemColorBuffer, nullptr);
    EXPECT_EQ(Record(surface->systemColorBuffer)->texture, surface->drawable->texture());
    EXPECT_EQ(Record(surface->systemDepthBuffer)->flags, kSurfaceNoStorage);

    // The present copies the target onto the drawable through the engine's blit.
    recording.calls.clear();
    PreparePresentMTL(surface);
    EXPECT_NE(std::find(recording.calls.begin(), recording.calls.end(), "BlitToSystemMTL"), recording.calls.end());
}

TEST_F(MetalHelperTest, AskingForTheTextureCacheMakesATargetEvenAtTheSystemSize)
{
    // Set up by hand instead of through Build, because useTextureCache has to be set before the
    // target is created. With equal sizes, that request is the only reason for a target here.
    gSurface = CreateDisplaySurfaceMTL();
    gSurface->systemWidth = gSurface->targetWidth = 64;
    gSurface->systemHeight = gSurface->targetHeight = 48;
    gSurface->useTextureCache = 1;
    CreateMTLTargetBuffers(gSurface);
    // There is no texture cache here: the target is an ordinary texture.
    EXPECT_EQ(gSurface->textureCache, nullptr);
    ASSERT_NE(gSurface->targetColorTexture, nullptr);
    EXPECT_EQ(gSurface->targetColorTexture->label(), "targetColorRT");
    EXPECT_EQ(gSurface->targetColorTexture->width(), 64u);
    DestroyMTLTargetBuffers(gSurface);
    EXPECT_EQ(gSurface->targetColorTexture, nullptr);
}

TEST_F(MetalHelperTest, TheCompletionReportsTheFrameCountedAtCommit)
{
    Build(64, 48, 0);
    const int32_t saved = GetMetalDeviceState().completedFrame.load();
    // No frame is numbered -1, so any other value shows that the completion ran.
    GetMetalDeviceState().completedFrame.store(-1);
    AcquireCommandBufferMetal();
    ASSERT_NE(CurrentCommandBufferMetal(), nullptr);
    CommitMetalFrame();
    EXPECT_EQ(CurrentCommandBufferMetal(), nullptr) << "the host took it";
    // Polls because the completion may arrive on another thread. The wait is bounded at 2000
    // sleeps of 1 ms, about two seconds; after that the value is still -1 and the next check
    // fails.
    for (int i = 0; i < 2000 && GetMetalDeviceState().completedFrame.load() == -1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(GetMetalDeviceState().completedFrame.load(), GetMetalFrameCounter());
    GetMetalDeviceState().completedFrame.store(saved);
}
} // namespace
