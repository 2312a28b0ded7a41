/*
 * Runs the OpenGL ES 3.0 graphics device against a live context and checks what reaches GL:
 * detected capabilities, bound framebuffers, resolves, grabs, cached objects and error reports.
 * The fixture makes a fresh 64x64 device for each test, and the tests mostly draw by clearing to a
 * colour and reading single pixels back. Clears and captures act on the targets bound at that
 * moment, so a test binds its surfaces before it clears or captures. Where pixels would not show
 * the difference, tests compare the device's own records with GL queries, counters, or captured
 * console text.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles/GLESRendererInfo.h"
#include "Runtime/gfxdevice/opengles30/GLES30Capabilities.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/gfxdevice/opengles30/RenderSurfaceGLES30.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"
#include "Tests/Runtime/gfxdevice/ReadbackChecks.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace gfx_device_gles30_tests
{
// The pixels and rectangles used below must stay inside this size; the furthest is the 16x16 grab
// from (8, 8), which ends at 24.
constexpr int kBackBufferSize = 64;

class GfxDeviceGLES30Test : public ::testing::Test
{
protected:
    // A failed ASSERT here is fatal for the fixture, so gtest skips the test body and m_Device is
    // not used while still null.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kBackBufferSize, kBackBufferSize, error)) << error;
        m_Device = m_GLES.Device();
    }

    // Reads from the framebuffer that is active at the call. The pixel starts as zeros and a
    // failed capture does not stop the test, so after a failure the caller's comparison sees {0,
    // 0, 0, 0}.
    std::array<uint8_t, 4> CapturePixel(int x, int y)
    {
        std::array<uint8_t, 4> pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, y, 1, 1, pixel.data()));
        return pixel;
    }

    // Asks for the colour buffer alone; the depth and stencil values are passed because Clear
    // takes them.
    void ClearColor(float r, float g, float b, float a)
    {
        const float color[4] = {r, g, b, a};
        m_Device->Clear(kGfxClearColor, color, 1.0f, 0);
    }

    RenderSurfaceHandle BackColor() { return m_Device->GetBackBufferColorSurface(); }
    RenderSurfaceHandle BackDepth() { return m_Device->GetBackBufferDepthSurface(); }

    GLES30TestDevice m_GLES;
    // Borrowed from m_GLES, which must outlive its use; the fixture does not delete it.
    GfxDeviceGLES30* m_Device = nullptr;
};

// The announcement was printed while SetUp created the device, so it is read from the text kept by
// m_GLES. The capabilities come from the shared record that creation filled in.
TEST_F(GfxDeviceGLES30Test, CreationAnnouncesItselfAndDetectsTheCoreFeatures)
{
    EXPECT_NE(m_GLES.CreationText().find("Creating OpenGL ES 3.0 graphics device\n"), std::string::npos);
    EXPECT_EQ(m_Device->GetRenderer(), kGfxRendererOpenGLES30);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    EXPECT_EQ(caps.shaderCaps, 30);
    EXPECT_EQ(caps.maxMRTs, 4);
    EXPECT_EQ(caps.maxVertexAttribs, 11);
    EXPECT_EQ(caps.npot, 2);
    EXPECT_TRUE(caps.has3DTextures);
    EXPECT_TRUE(caps.hasTransformFeedback);
    EXPECT_TRUE(caps.hasMultiSample);
    EXPECT_TRUE(caps.hasUniformBlocks);
    EXPECT_FALSE(caps.useClientVertexArrays);
}

namespace driver_strings
{
// The GL hooks are plain function pointers and cannot capture a test's data, so the current case
// is handed over through these two globals.
const char* gRenderer = "";
const char* gExtensions = "";

// Tells only GL_RENDERER apart; any other name gets the version-like text. The cast matches the
// unsigned bytes that glGetString returns.
const unsigned char* PretendGLString(unsigned name)
{
    const char* text = name == GL_RENDERER ? gRenderer : "OpenGL ES 3.0 Pretend";
    return reinterpret_cast<const unsigned char*>(text);
}

const char* PretendExtensions()
{
    return gExtensions;
}
} // namespace driver_strings

// Runs capability detection again per case with pretend driver strings, into a local record
// instead of the one GetDeviceCapabilities returns.
TEST_F(GfxDeviceGLES30Test, DriverStringsDecideThePerGPUFlagsAndFloatTargets)
{
    struct Case
    {
        const char* renderer;
        const char* extensions;
        bool mapsStreamedBuffers;
        bool bonesInUniformBuffers;
        bool maliEmulator;
        std::vector<int> renderFormats;
        std::vector<int> missingFormats;
    };
    // The lists hold indices into supportsRenderTextureFormat. The half float extension is
    // expected to give 13 and 15 but not 11, 12 or 14; the full float extension gives 9 and 11 to
    // 15, and still not 10. With no extension, 2, 11 and 13 are all missing.
    const Case cases[] = {
        {"Adreno (TM) 540", "", false, false, false, {0, 4, 16}, {2, 11, 13}},
        {"Mali OpenGL ES Emulator", "GL_EXT_color_buffer_half_float", true, true, true, {2, 13, 15}, {11, 12, 14}},
        {"Mesa", "GL_EXT_color_buffer_float", true, true, false, {2, 9, 11, 12, 13, 14, 15}, {10}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.renderer);
        // The strings are set before the hooks go in, since detection reads them through those
        // hooks.
        driver_strings::gRenderer = test.renderer;
        driver_strings::gExtensions = test.extensions;
        SetGLStringFunction(driver_strings::PretendGLString);
        SetGLExtensionStringFunction(driver_strings::PretendExtensions);
        DeviceCapabilities caps;
        {
            ConsoleCapture quiet;
            InitGfxCapsGLES30(caps);
        }
        SetGLStringFunction(nullptr);
        EXPECT_EQ(caps.canMapBuffers, test.mapsStreamedBuffers);
        EXPECT_EQ(caps.boneMatricesInUniformBuffer, test.bonesInUniformBuffers);
        EXPECT_EQ(caps.isMaliEmulator, test.maliEmulator);
        for (int format : test.renderFormats)
            EXPECT_TRUE(caps.supportsRenderTextureFormat[format]) << format;
        for (int format : test.missingFormats)
            EXPECT_FALSE(caps.supportsRenderTextureFormat[format]) << format;
    }
}
// The host may draw into a framebuffer object of its own, so the test compares the name GL reports
// as bound with the context's, instead of assuming 0.
TEST_F(GfxDeviceGLES30Test, TheBackBufferIsTheHostsFramebufferObject)
{
    const RenderSurfaceHandle colors[1] = {BackColor()};
    m_Device->SetRenderTargets(1, colors, BackDepth(), 0, -1);
    ClearColor(0, 0, 1, 1);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), m_GLES.Context()->GetFramebuffer());
    EXPECT_EQ(CapturePixel(10, 10), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    // A frame boundary must leave no GL error behind either.
    m_Device->EndFrame();
    m_Device->BeginFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A negative width and a null destination must both come back as false. The valid read comes last
// to show that an earlier refusal does not spoil the next capture.
TEST_F(GfxDeviceGLES30Test, AScreenReadTheDriverRefusesIsReportedAsAFailure)
{
    uint8_t pixel[4] = {};
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, -1, 1, pixel));
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 1, 1, nullptr));
    EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, 1, 1, pixel));
}

// The id and the size together make the key: 9001 with 64 bytes counts once although declared
// twice, and 9001 with 128 bytes is a second entry, hence before + 2. A negative size is reported
// and adds nothing.
TEST_F(GfxDeviceGLES30Test, ConstantBuffersAreDeclaredOncePerIdAndSize)
{
    UniformBufferSetGLES& buffers = m_Device->GetState30().uniformBuffers;
    // The set may already hold entries, so the test counts from here instead of from zero.
    const size_t before = buffers.GetEntryCount();
    m_Device->SetConstantBufferInfo(9001, 64);
    m_Device->SetConstantBufferInfo(9001, 64);
    m_Device->SetConstantBufferInfo(9001, 128);
    EXPECT_EQ(buffers.GetEntryCount(), before + 2);
    ConsoleCapture console;
    m_Device->SetConstantBufferInfo(9002, -16);
    EXPECT_NE(console.Text().find("constant buffer 9002 of -16 bytes"), std::string::npos);
    EXPECT_EQ(buffers.GetEntryCount(), before + 2);
}

// GL refuses glReadPixels on a multisampled framebuffer, so a screenshot of one has to go through
// another framebuffer. Drawing must afterwards continue in the multisampled one.
TEST_F(GfxDeviceGLES30Test, AMultisampledTargetResolvesIntoATextureAndStaysBoundAfterItsScreenshot)
{
    RenderSurfaceHandle noDepth = m_Device->CreateRenderDepthSurface(0, 16, 16, 1, 2, 0, 0);
    RenderSurfaceHandle multisampled =
        m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 16, 16, 4, 2, 0, 0);
    RenderSurfaceHandle resolved = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 16, 16, 1, 2, 0, 0);
    // Although it was given a texture id, the multisampled colour has to live in a renderbuffer.
    ASSERT_EQ(RenderSurfaceGLES30::FromHandle(multisampled)->kind, kSurfaceRenderbuffer);
    // The four samples asked for are capped by the driver: with a maximum of 2 the surface would
    // hold 2.
    EXPECT_EQ(multisampled.object->samples, std::min(4, GetDeviceCapabilities().maxSamples));

    m_Device->SetRenderTargets(1, &multisampled, noDepth, 0, -1);
    ClearColor(1, 0, 0, 1);
    EXPECT_EQ(CapturePixel(3, 3), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), multisampled);
    // The device's record alone could hide a stale binding, so GL is asked for both. Draw and read
    // must name the same framebuffer again after the capture.
    GLint draw = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    EXPECT_EQ(static_cast<GLuint>(draw), m_Device->GetActiveFramebuffer()->name);
    EXPECT_EQ(read, draw);

    // Nothing has cleared the resolved surface, so the red read from it below must have come
    // through this resolve.
    m_Device->ResolveColorSurface(multisampled, resolved);
    m_Device->SetRenderTargets(1, &resolved, noDepth, 0, -1);
    EXPECT_EQ(CapturePixel(8, 8), (std::array<uint8_t, 4>{255, 0, 0, 255}));

    // Iterating over pointers passes the test's own handles to DestroyRenderSurface, not copies of
    // them.
    for (RenderSurfaceHandle* surface : {&multisampled, &resolved, &noDepth})
        m_Device->DestroyRenderSurface(*surface);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Differs from the other colour surfaces here in one format argument, 2 instead of 0. The capture
// must return false and say why on the console.
TEST_F(GfxDeviceGLES30Test, AHalfFloatTargetRefusesScreenshots)
{
    RenderSurfaceHandle noDepth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 0, 0);
    RenderSurfaceHandle halfFloat = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, 2, 2, 0);
    m_Device->SetRenderTargets(1, &halfFloat, noDepth, 0, -1);
    std::array<uint8_t, 4> pixel{};
    ConsoleCapture console;
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 1, 1, pixel.data()));
    EXPECT_NE(console.Text().find("Active FBO is not compatible with screenshots"), std::string::npos);
    m_Device->DestroyRenderSurface(halfFloat);
    m_Device->DestroyRenderSurface(noDepth);
}

// Counts blits instead of looking at pixels alone, since one copy and two copies leave the same
// picture.
TEST_F(GfxDeviceGLES30Test, GrabsBlitOnceBetweenEqualFormatsFromTheOriginAndTwiceOtherwise)
{
    const RenderSurfaceHandle colors[1] = {BackColor()};
    m_Device->SetRenderTargets(1, colors, BackDepth(), 0, -1);
    ClearColor(0, 1, 0, 1);
    RenderSurfaceHandle noDepth = m_Device->CreateRenderDepthSurface(0, 16, 16, 1, 2, 0, 0);
    RenderSurfaceHandle grabbed = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 16, 16, 1, 2, 0, 0);
    struct Case
    {
        int x, y;
        int blits;
    };
    // A grab from (0, 0) is expected to take one blit, and one from (8, 8) two. The log is made
    // anew in each round, so the counts do not add up.
    for (const Case& test : {Case{0, 0, 1}, Case{8, 8, 2}})
    {
        GLCallLog log;
        m_Device->GrabIntoRenderTexture(grabbed, noDepth, test.x, test.y, 16, 16);
        EXPECT_EQ(log.Count("glBlitFramebuffer"), test.blits) << test.x;
    }
    // A grab must hand drawing back to the back buffer, or later draws would land in the grabbed
    // surface.
    EXPECT_EQ(m_Device->GetActiveFramebuffer(), m_Device->GetDefaultFramebuffer());
    m_Device->SetRenderTargets(1, &grabbed, noDepth, 0, -1);
    EXPECT_EQ(CapturePixel(4, 4), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    m_Device->DestroyRenderSurface(grabbed);
    m_Device->DestroyRenderSurface(noDepth);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Uses a cache of its own, so entries can be made and forgotten without touching the device's. The
// binding found at the start is put back before the device is used again.
TEST_F(GfxDeviceGLES30Test, FramebuffersAreKeptPerAttachmentSetAndForgottenWithoutDeletesOnContextLoss)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    FramebufferCacheGLES30 cache;
    RenderBufferCubeGLES30 cube(GL_RGBA8, 8, 8, 1);
    FramebufferKeyGLES30 key;
    key.count = 1;
    key.colors[0] = &cube;
    key.face = 7;
    // Equal keys return the same entry, and the face is part of the key: changing 7 to 2 alone
    // gives another framebuffer.
    FramebufferGLES30* faceSeven = cache.FindOrCreateFramebuffer(key);
    EXPECT_EQ(cache.FindOrCreateFramebuffer(key), faceSeven);
    key.face = 2;
    EXPECT_NE(cache.FindOrCreateFramebuffer(key), faceSeven);
    // A face past the cube's six attaches the last one, negative z.
    glBindFramebuffer(GL_FRAMEBUFFER, faceSeven->name);
    GLint attached = 0;
    // GL answers for whatever is bound to GL_FRAMEBUFFER, which is why face seven's framebuffer
    // was bound first.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &attached);
    EXPECT_EQ(static_cast<GLuint>(attached), cube.faces[5]->renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    // The host registering a pair that is cached already keeps the first name.
    const GLuint backBufferName = m_Device->GetDefaultFramebuffer()->name;
    // Adding 1000 gives a name that differs from the registered one, so a replaced entry would
    // show in the next comparison.
    RegisterFramebufferGLES30(BackColor().object, BackDepth().object, backBufferName + 1000);
    EXPECT_EQ(m_Device->GetDefaultFramebuffer()->name, backBufferName);

    // After a context loss the names belong to no context: nothing is deleted.
    const GLuint framebuffer = faceSeven->name;
    // Both names are copied out before ForgetAll, because the entries they come from are dropped
    // there.
    const GLuint temporary = cache.FindOrCreateRenderbuffer(GL_RGBA8, 4, 4)->renderbuffer;
    cache.ForgetAll();
    EXPECT_EQ(cache.GetFramebufferCount(), 0u);
    EXPECT_TRUE(glIsFramebuffer(framebuffer));
    EXPECT_TRUE(glIsRenderbuffer(temporary));
    // The context is in fact still alive and the cache no longer knows these two names, so the
    // test deletes them itself.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &temporary);
}

// Follows the frame's change counter: two equal calls in a row add 1, and the same call after a
// state reset adds another.
TEST_F(GfxDeviceGLES30Test, RenderTargetsChangeOnlyWhenTheSetDiffers)
{
    RenderSurfaceHandle noDepth = m_Device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 0, 0);
    RenderSurfaceHandle target = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 1, 2, 0, 0);
    const int before = m_Device->GetLiveFrameStats().renderTargetChanges;
    m_Device->SetRenderTargets(1, &target, noDepth, 0, -1);
    m_Device->SetRenderTargets(1, &target, noDepth, 0, -1);
    EXPECT_EQ(m_Device->GetLiveFrameStats().renderTargetChanges, before + 1);
    // A state reset forgets the bound set, so the same set binds again.
    m_Device->AfterPluginEvent();
    m_Device->SetRenderTargets(1, &target, noDepth, 0, -1);
    EXPECT_EQ(m_Device->GetLiveFrameStats().renderTargetChanges, before + 2);

    // Destroying the surface drawn into leaves the back buffer bound and active.
    m_Device->DestroyRenderSurface(target);
    EXPECT_EQ(m_Device->GetActiveFramebuffer(), m_Device->GetDefaultFramebuffer());
    m_Device->DestroyRenderSurface(noDepth);

    // A depth-only set may name no colour at all.
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(m_Device->CreateTextureID(), 8, 8, 1, 2, 2, 8);
    // With a count of 0 the colour array is not needed and may be null; the active colour surface
    // then reads as null.
    m_Device->SetRenderTargets(0, nullptr, depth, 0, -1);
    EXPECT_EQ(m_Device->GetActiveRenderDepthSurface(), depth);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0).object, nullptr);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(m_Device->GetActiveFramebuffer(), m_Device->GetDefaultFramebuffer());
}

// These surfaces carry the backBuffer flag, asserted first because the rest of the test depends on
// it.
TEST_F(GfxDeviceGLES30Test, TheHostsDisplaySurfacesOutliveADestroyRequest)
{
    const RenderSurfaceHandle colors[1] = {BackColor()};
    m_Device->SetRenderTargets(1, colors, BackDepth(), 0, -1);
    RenderSurfaceHandle hostColor = m_Device->GetActiveRenderColorSurface(0);
    RenderSurfaceHandle hostDepth = m_Device->GetActiveRenderDepthSurface();
    ASSERT_NE(hostColor.object, nullptr);
    ASSERT_TRUE(hostColor.object->backBuffer);
    // Kept from before the destroy requests, so that a framebuffer dropped and made again would be
    // noticed.
    FramebufferGLES30* backBuffer = m_Device->GetDefaultFramebuffer();

    // The host frees its own surfaces: the device leaves them and their framebuffer alone.
    m_Device->DestroyRenderSurface(hostColor);
    m_Device->DestroyRenderSurface(hostDepth);
    EXPECT_NE(hostColor.object, nullptr);
    EXPECT_NE(hostDepth.object, nullptr);
    EXPECT_EQ(m_Device->GetDefaultFramebuffer(), backBuffer);
    EXPECT_EQ(m_Device->GetActiveFramebuffer(), backBuffer);
    // Equal pointers do not prove the target still works, so the test also draws into it and reads
    // the colour back.
    ClearColor(1, 0, 1, 1);
    EXPECT_EQ(CapturePixel(5, 5), (std::array<uint8_t, 4>{255, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxDeviceGLES30Test, ReadbacksWriteOnlyInsideTheImage)
{
    // Puts known red content into the targets the device starts with before the shared readback
    // check runs.
    ClearColor(1, 0, 0, 1);
    ExpectReadbacksWriteOnlyInsideTheImage(*m_Device);
}
} // namespace gfx_device_gles30_tests
