/*
 * Exercises the GLES 2 device on a live context and compares the outcome with pixels read back,
 * logged GL calls, cached device state or captured console text. Each test gets its own device
 * from the fixture, draws or uploads through it, and reads the result either through the device or
 * through a separate framebuffer. Some tests change process-wide capabilities or extension entry
 * points to force a path, so the order of override, upload and restore matters. Surfaces and
 * textures are destroyed before their texture IDs are freed, and a test that ends on its own
 * render target switches to the back buffer first.
 */
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"
#include "Tests/Runtime/gfxdevice/ReadbackChecks.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace gfx_device_gles20_tests
{
constexpr int kBackBufferSize = 64;

// A global, because a GL entry point is a bare function pointer with no room for a context
// argument. Tests set it to zero before they count.
int gPretendResolveCount = 0;
// Copies no pixels, so the destination of a resolve holds nothing worth comparing. GL_APIENTRY
// keeps the calling convention equal to that of the entry point it is assigned to.
void GL_APIENTRY PretendResolveMultisampleFramebuffer()
{
    ++gPretendResolveCount;
}

// A device made the way the host makes it: the test host's context, its own framebuffer
// (colour and packed depth-stencil renderbuffers) registered as the back buffer. Every
// process-wide record the creation touches is put back afterwards.
class GfxDeviceGLES20Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // the pointers below without checking them for null.
        ASSERT_TRUE(m_GLES.Create(kBackBufferSize, kBackBufferSize, error)) << error;
        m_Context = m_GLES.Context();
        m_Host = m_GLES.Host();
        m_Device = m_GLES.Device();
    }

    std::vector<uint8_t> Capture(int width, int height)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        // ASSERT macros need a void function, so a failed capture is recorded here and the
        // zero-filled buffer still goes back to the caller.
        EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, width, height, pixels.data()));
        return pixels;
    }

    // Reads one level of a 2D texture through a framebuffer of its own.
    std::vector<uint8_t> ReadTextureLevel(TextureID texture, int level, int width, int height)
    {
        // The caller's binding is saved and put back because the device keeps drawing afterwards
        // and expects its own framebuffer to be bound.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               static_cast<GLuint>(TextureIdMap::Query(texture)), level);
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        // An alignment of 1 rules out row padding, so glReadPixels fills exactly width * height *
        // 4 bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    GLES20TestDevice m_GLES;
    // These three point into m_GLES and are filled by SetUp; nothing here deletes them.
    HeadlessGLContext* m_Context = nullptr;
    GLESTestHost* m_Host = nullptr;
    GfxDeviceGLES20* m_Device = nullptr;
};

// Compares the first channels entries of expected with each pixel, so a 3-channel image ignores
// the fourth value. The buffer length must be a multiple of channels. The ASSERT stops at the
// first wrong byte, which keeps a bad image to one message, but it leaves this helper alone and
// the calling test carries on. An empty buffer passes.
void ExpectEveryPixel(const std::vector<uint8_t>& pixels, int channels, std::array<uint8_t, 4> expected)
{
    for (size_t offset = 0; offset < pixels.size(); offset += channels)
        for (int c = 0; c < channels; ++c)
            ASSERT_EQ(pixels[offset + c], expected[c]) << "byte " << offset + c;
}

TEST_F(GfxDeviceGLES20Test, CreationDetectsTheDriverAndSetsTheDeviceUp)
{
    // The searched line is 37 characters long with its newline, so this requires it to be the very
    // end of the creation text.
    EXPECT_EQ(m_GLES.CreationText().rfind("Creating OpenGLES2.0 graphics device\n"), m_GLES.CreationText().size() - 37)
        << m_GLES.CreationText();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    EXPECT_NE(m_GLES.CreationText().find("Renderer: " + caps.rendererString + "\n"), std::string::npos);
    EXPECT_EQ(m_Device->GetRenderer(), kGfxRendererOpenGLES20);
    EXPECT_TRUE(m_Device->IsThreadable());
    EXPECT_TRUE(m_Device->UsesOpenGLTextureCoords());
    // The three capability checks below describe the driver the test host runs on; another driver
    // may well report other values.
    EXPECT_TRUE(caps.isPowerVR);
    EXPECT_TRUE(caps.useClientVertexArrays);
    EXPECT_TRUE(caps.useClientIndexArrays);
    EXPECT_FALSE(m_Device->IsShaderActive(kShaderVertex));
}

TEST_F(GfxDeviceGLES20Test, ClearReachesTheHostFramebuffer)
{
    const float red[4] = {1, 0, 0, 1};
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    ExpectEveryPixel(Capture(4, 4), 4, {255, 0, 0, 255});
    // The pixels are in the host's framebuffer, not in EGL's framebuffer 0.
    GLint framebuffer = -1;
    // Queried after the capture, so it also shows that reading the screen left the host's
    // framebuffer bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    EXPECT_EQ(framebuffer, static_cast<GLint>(m_Context->GetFramebuffer()));
    // Its packed depth-stencil buffer reads as 24-bit depth.
    EXPECT_EQ(m_Device->GetFramebufferDepthFormat(), 2);
}

TEST_F(GfxDeviceGLES20Test, AFailedScreenReadIsReportedAsAFailure)
{
    uint8_t pixel[4] = {};
    // A negative width is an error for glReadPixels. The valid read that follows shows that the
    // failure does not stick to later calls.
    EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, -1, 1, pixel));
    EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, 1, 1, pixel));
}

TEST_F(GfxDeviceGLES20Test, FramesPresentThroughTheHostAndStartCleared)
{
    const float red[4] = {1, 0, 0, 1};
    m_Device->BeginFrame();
    EXPECT_TRUE(m_Device->IsInsideFrame());
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    m_Device->EndFrame();
    EXPECT_FALSE(m_Device->IsInsideFrame());
    // Presenting comes after EndFrame, outside the frame, and the host's counter shows that the
    // device went through the host to do it.
    m_Device->PresentFrame();
    EXPECT_EQ(m_Host->GetPresentCount(), 1);

    // A new frame's back buffer is cleared instead of reloaded, on its first use.
    m_Device->BeginFrame();
    // The previous frame left red behind, so opaque black proves that its content was dropped. The
    // capture itself is the first use, as no Clear is called in this frame.
    ExpectEveryPixel(Capture(4, 4), 4, {0, 0, 0, 255});
    m_Device->EndFrame();

    // Thread ownership hands the host's context over.
    m_Device->ReleaseThreadOwnership();
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    // The context has to be current on this thread again before any further GL work, teardown
    // included.
    m_Device->AcquireThreadOwnership();
    EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

TEST_F(GfxDeviceGLES20Test, RenderTextureTargetsAndTheirDestruction)
{
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(texture, 64, 64, 1, 2, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 64, 64, 1, 2, 2, 0);
    ASSERT_TRUE(color.IsValid());
    ASSERT_TRUE(depth.IsValid());

    const int changesBefore = m_Device->GetLiveFrameStats().renderTargetChanges;
    m_Device->SetRenderTargets(1, &color, depth, 0, 0);
    // Setting the same targets again must not count as a change, hence the expected increase of
    // one for two calls.
    m_Device->SetRenderTargets(1, &color, depth, 0, 0);
    EXPECT_EQ(m_Device->GetLiveFrameStats().renderTargetChanges, changesBefore + 1);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), color);

    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, green, 1.0f, 0);
    // Filled with 7, which is neither 0 nor 255, so a byte the readback misses shows up in the
    // comparison.
    std::vector<uint8_t> rgb(64 * 64 * 3, 7);
    ImageReference image;
    image.format = kTexFormatRGB24;
    image.width = 64;
    image.height = 64;
    image.rowBytes = 64 * 3;
    image.data = rgb.data();
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, 64, 64, 0, 0));
    ExpectEveryPixel(rgb, 3, {0, 255, 0, 0});

    {
        ConsoleCapture console;
        // The surface is still the current target here. Destroying it has to warn, move the device
        // to the back buffer, invalidate the handle passed in and drop the GL texture from the ID
        // map.
        m_Device->DestroyRenderSurface(color);
        EXPECT_NE(console.Text().find(
                      "RenderTexture warning: Destroying active render texture. Switching to main context."),
                  std::string::npos)
            << console.Text();
    }
    EXPECT_FALSE(color.IsValid());
    EXPECT_EQ(TextureIdMap::Query(texture), 0u);
    const float blue[4] = {0, 0, 1, 1};
    // No target is set by hand after the destruction, so blue in the capture shows that the device
    // really draws to the back buffer again.
    m_Device->Clear(kGfxClearColor, blue, 1.0f, 0);
    ExpectEveryPixel(Capture(2, 2), 4, {0, 0, 255, 255});
    m_Device->DestroyRenderSurface(depth);
    m_Device->FreeTextureID(texture);
}

TEST_F(GfxDeviceGLES20Test, GrabCopiesTheCurrentTargetIntoATexture)
{
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle grabbed = m_Device->CreateRenderColorSurface(texture, 16, 16, 1, 2, 0, 0);
    ASSERT_TRUE(grabbed.IsValid());
    const float yellow[4] = {1, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, yellow, 1.0f, 0);
    // The source is whatever target is current, here the yellow back buffer; the grabbed surface
    // is never bound as a target by the test.
    m_Device->GrabIntoRenderTexture(grabbed, {}, 0, 0, 16, 16);
    ExpectEveryPixel(ReadTextureLevel(texture, 0, 16, 16), 4, {255, 255, 0, 255});
    m_Device->DestroyRenderSurface(grabbed);
    m_Device->FreeTextureID(texture);
}

// The driver has no multisample resolve: a pretend one stands in, so the path is checked
// by what it calls, not by pixels.
TEST_F(GfxDeviceGLES20Test, ResolveNeedsColorSurfacesWithStorage)
{
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle multisampled = m_Device->CreateRenderColorSurface(0, 16, 16, 4, 2, 0, 0);
    RenderSurfaceHandle resolved = m_Device->CreateRenderColorSurface(texture, 16, 16, 1, 2, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(0, 16, 16, 1, 2, 2, 0);
    ASSERT_TRUE(multisampled.IsValid());
    ASSERT_TRUE(resolved.IsValid());
    ASSERT_TRUE(depth.IsValid());

    // The flag and the entry point are set together: one announces the resolve, the other gives
    // the device something to call.
    GetDeviceCapabilities().hasAppleMSAA = true;
    GetGLES2ExtraEntryPoints().resolveMultisampleFramebufferAPPLE = PretendResolveMultisampleFramebuffer;
    gPretendResolveCount = 0;
    {
        ConsoleCapture console;
        m_Device->ResolveColorSurface(multisampled, depth);
        EXPECT_NE(console.Text().find("RenderTexture: Resolving non-color surfaces."), std::string::npos);
        console.Clear();
        // A single-sampled colour surface as its own source passes the colour check and is stopped
        // by the buffer check, which has a different message.
        m_Device->ResolveColorSurface(resolved, resolved);
        EXPECT_NE(console.Text().find("RenderTexture: Resolving NULL buffers."), std::string::npos);
    }
    // Both refusals must come before the resolve call, not after it.
    EXPECT_EQ(gPretendResolveCount, 0);
    m_Device->SetRenderTargets(1, &multisampled, {}, 0, 0);
    m_Device->ResolveColorSurface(multisampled, resolved);
    EXPECT_EQ(gPretendResolveCount, 1);
    // The resolve did no work, so the driver may have flagged an error along the way; reading the
    // flag clears it for whatever runs next.
    glGetError();

    // Going back to the back buffer first keeps the loop below from destroying an active target,
    // which would print a warning and switch targets by itself.
    RenderSurfaceHandle backColor = m_Device->GetBackBufferColorSurface();
    m_Device->SetRenderTargets(1, &backColor, m_Device->GetBackBufferDepthSurface(), 0, 0);

    // Iterates over pointers because DestroyRenderSurface resets the handle it is given, and a
    // copy would leave the original looking valid.
    for (RenderSurfaceHandle* surface : {&multisampled, &resolved, &depth})
        m_Device->DestroyRenderSurface(*surface);
    m_Device->FreeTextureID(texture);
}

TEST_F(GfxDeviceGLES20Test, GrabsAndReadsOfAMultisampledTargetGoThroughAResolvedCopy)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    // Raised to at least 4 so that the 4-sample request below is not cut down to a plain surface;
    // a larger driver limit is kept.
    caps.maxSamples = std::max(caps.maxSamples, 4);
    caps.hasAppleMSAA = true;
    GetGLES2ExtraEntryPoints().resolveMultisampleFramebufferAPPLE = PretendResolveMultisampleFramebuffer;
    RenderSurfaceHandle multisampled = m_Device->CreateRenderColorSurface(0, 16, 16, 4, 2, 0, 0);
    ASSERT_TRUE(multisampled.IsValid());
    ASSERT_GE(multisampled.object->samples, 2);
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle grabbed = m_Device->CreateRenderColorSurface(texture, 16, 16, 1, 2, 0, 0);
    m_Device->SetRenderTargets(1, &multisampled, {}, 0, 0);
    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, green, 1.0f, 0);
    GLint target = 0;
    // Taken after the clear, when the multisampled target is sure to be bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // A temporary copy that is not released would show up as growth of this map.
    const size_t texturesBefore = TextureIdMap::Size();

    // One copy out of the multisampled target: grab selects GrabIntoRenderTexture, otherwise the
    // region is read back into memory.
    struct Case
    {
        int x, y, width, height;
        bool grab;
    };
    // The whole target resolves straight into the grab's destination; a part of it, or a
    // read, resolves into a temporary copy that is gone afterwards.
    for (const Case& test : {Case{0, 0, 16, 16, true}, Case{4, 4, 8, 8, true}, Case{0, 0, 4, 4, false}})
    {
        gPretendResolveCount = 0;
        if (test.grab)
            m_Device->GrabIntoRenderTexture(grabbed, {}, test.x, test.y, test.width, test.height);
        else
        {
            std::vector<uint8_t> pixels(4 * 4 * 4);
            ImageReference image{kTexFormatRGBA32, 4, 4, 16, pixels.data()};
            EXPECT_TRUE(m_Device->ReadbackImage(image, test.x, test.y, test.width, test.height, 0, 0));
        }
        // Exactly one resolve is expected on each route, so a second, needless resolve fails as
        // surely as a missing one.
        EXPECT_EQ(gPretendResolveCount, 1) << test.x << " " << test.grab;
        EXPECT_EQ(TextureIdMap::Size(), texturesBefore) << test.x << " " << test.grab;
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        // The copy binds other framebuffers on its way; unless the target is bound again, later
        // draws would land in the wrong place.
        EXPECT_EQ(bound, target) << test.x << " " << test.grab;
    }
    glGetError();

    RenderSurfaceHandle backColor = m_Device->GetBackBufferColorSurface();
    m_Device->SetRenderTargets(1, &backColor, m_Device->GetBackBufferDepthSurface(), 0, 0);
    m_Device->DestroyRenderSurface(multisampled);
    m_Device->DestroyRenderSurface(grabbed);
    m_Device->FreeTextureID(texture);
}

TEST_F(GfxDeviceGLES20Test, RepeatedStateReachesNoGLCall)
{
    BlendStateDesc blendDesc;
    blendDesc.srcBlend = kBlendSrcAlpha;
    blendDesc.dstBlend = kBlendOneMinusSrcAlpha;
    const BlendStateObject* blend = m_Device->CreateBlendState(blendDesc);
    // Equal descriptions must give the same object, so callers may compare state objects by
    // pointer.
    EXPECT_EQ(m_Device->CreateBlendState(blendDesc), blend);
    DepthStateDesc depthDesc;
    const DepthStateObject* depthState = m_Device->CreateDepthState(depthDesc);
    RasterStateDesc rasterDesc;
    const RasterStateObject* raster = m_Device->CreateRasterState(rasterDesc);
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->SetTextureParams(texture, 2, 1, 0, 1, false, 0);

    // This first round fills the device's cached state. The log is opened after it, so it records
    // just the repeats.
    m_Device->SetBlendState(blend, 0.5f);
    m_Device->SetDepthState(depthState);
    m_Device->SetRasterState(raster);
    m_Device->SetTexture(kShaderFragment, 0, 0, texture, 2, 0.0f);
    UseProgramGLES(m_Device->GetState(), 0);
    {
        GLCallLog log;
        m_Device->SetBlendState(blend, 0.5f);
        m_Device->SetDepthState(depthState);
        m_Device->SetRasterState(raster);
        m_Device->SetTexture(kShaderFragment, 0, 0, texture, 2, 0.0f);
        UseProgramGLES(m_Device->GetState(), 0);
        EXPECT_TRUE(log.Calls().empty()) << ::testing::PrintToString(log.Calls());

        // Another reference re-runs the blend state, but its cached values stop every call.
        m_Device->SetBlendState(blend, 0.25f);
        EXPECT_TRUE(log.Calls().empty()) << ::testing::PrintToString(log.Calls());
    }
    m_Device->DeleteTexture(texture);
    m_Device->FreeTextureID(texture);
}

TEST_F(GfxDeviceGLES20Test, MaterialShininessIsClampedToOneThenScaledTo128)
{
    const float white[4] = {1, 1, 1, 1};
    // The clamp comes before the scale: 1.7 becomes 1 and then 128, not 217.6. NaN compares false
    // with every number, so a clamp has to be written with care to turn it into 0 instead of
    // letting it through. Exact comparison works because scaling by 128 is exact for these values.
    const struct
    {
        float given;
        float stored;
    } cases[] = {{1.7f, 128.0f}, {0.5f, 64.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}, {-INFINITY, 0.0f}};
    for (const auto& c : cases)
    {
        m_Device->SetMaterial(white, white, white, white, c.given);
        EXPECT_EQ(m_Device->GetState().shininess, c.stored) << c.given;
    }
}

TEST_F(GfxDeviceGLES20Test, StateRulesGiveTheirGLCalls)
{
    BlendStateDesc alphaTested;
    alphaTested.alphaTest = kFuncGreater;
    const BlendStateObject* blend = m_Device->CreateBlendState(alphaTested);
    // The reference value is passed apart from the state object, so one object gives both
    // outcomes: a greater-than test against 0.01 is switched off as pointless, while 0.02 keeps
    // it. The cut-off lies between the two.
    m_Device->SetBlendState(blend, 0.01f);
    EXPECT_EQ(m_Device->GetState().alphaFunc, kFuncDisabled);
    m_Device->SetBlendState(blend, 0.02f);
    EXPECT_EQ(m_Device->GetState().alphaFunc, kFuncGreater);

    RasterStateDesc biased;
    biased.depthBias = 2;
    RasterStateDesc unbiased;
    GLCallLog log;
    m_Device->SetRasterState(m_Device->CreateRasterState(biased));
    EXPECT_EQ(log.Count("glPolygonOffset"), 1);
    // The log writes enum arguments as decimal numbers, so the expected strings need them in that
    // form. The bias of 2 arrives as the second argument, the units, with a factor of 0.
    EXPECT_NE(std::find(log.Calls().begin(), log.Calls().end(), "glPolygonOffset(0, 2)"), log.Calls().end());
    EXPECT_NE(std::find(log.Calls().begin(), log.Calls().end(), "glEnable(32823)"), log.Calls().end());
    // Emptied so that the search below sees nothing but the calls of the second state.
    log.Clear();
    // GL keeps the polygon offset enabled until told otherwise, so a state without bias must
    // switch it off explicitly.
    m_Device->SetRasterState(m_Device->CreateRasterState(unbiased));
    EXPECT_NE(std::find(log.Calls().begin(), log.Calls().end(), "glDisable(32823)"), log.Calls().end());

    // Trilinear filtering without mipmaps falls back to bilinear for both filters.
    const TextureID texture = m_Device->CreateTextureID();
    log.Clear();
    // A filter that reads mipmaps would make a texture without them incomplete, and GL samples an
    // incomplete texture as black.
    m_Device->SetTextureParams(texture, 2, 2, 1, 1, false, 0);
    EXPECT_NE(std::find(log.Calls().begin(), log.Calls().end(), "glTexParameteri(3553, 10240, 9729)"),
              log.Calls().end());
    EXPECT_NE(std::find(log.Calls().begin(), log.Calls().end(), "glTexParameteri(3553, 10241, 9729)"),
              log.Calls().end());
    EXPECT_NE(std::find(log.Calls().begin(), log.Calls().end(), "glTexParameteri(3553, 10242, 33071)"),
              log.Calls().end());
    // Unit 0 ends with no texture bound.
    EXPECT_EQ(log.Calls().back(), "glBindTexture(3553, 0)");
    m_Device->DeleteTexture(texture);
    m_Device->FreeTextureID(texture);
}

TEST_F(GfxDeviceGLES20Test, CubeFacesGetTheirOwnData)
{
    const TextureID texture = m_Device->CreateTextureID();
    const int kFaceBytes = 2 * 2 * 4;
    std::vector<uint8_t> faces;
    // Red is the face number times 40, at most 200, so each face is distinct and fits a byte.
    // Faces lie one after another, 16 bytes each.
    for (uint8_t face = 0; face < 6; ++face)
        for (int i = 0; i < 4; ++i)
            faces.insert(faces.end(), {static_cast<uint8_t>(face * 40), 0, 0, 255});
    m_Device->UploadTextureCube(texture, faces.data(), static_cast<int>(faces.size()), kFaceBytes, 2,
                                kTexFormatRGBA32, 1, 0, 0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (int face = 0; face < 6; ++face)
    {
        // The six face targets are consecutive GL constants starting at positive X, so adding the
        // index walks them in the order of the uploaded data.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                               static_cast<GLuint>(TextureIdMap::Query(texture)), 0);
        EXPECT_EQ(m_Context->ReadPixel(1, 1)[0], face * 40) << "face " << face;
    }
    // Bound again before the deletion, because deleting a bound framebuffer makes GL fall back to
    // framebuffer 0, which is not the host's back buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Context->GetFramebuffer());
    glDeleteFramebuffers(1, &framebuffer);
    m_Device->DeleteTexture(texture);
    m_Device->FreeTextureID(texture);
}

TEST_F(GfxDeviceGLES20Test, TextureCombinersNeedAnAttributePerUnit)
{
    const int attributes = GetDeviceCapabilities().maxVertexAttribs;
    std::vector<TextureCombinerDesc> descs(static_cast<size_t>(attributes));
    // Four attributes must remain beyond one per unit. With 16 attributes, 13 units are refused
    // and 12 are accepted.
    EXPECT_EQ(m_Device->CreateTextureCombiners(attributes - 3, descs.data(), nullptr, 0), nullptr);
    TextureCombiners* combiners = m_Device->CreateTextureCombiners(attributes - 4, descs.data(), nullptr, 0);
    ASSERT_NE(combiners, nullptr);
    EXPECT_EQ(combiners->count, attributes - 4);
    // Takes the pointer by reference and sets it to null, which the next check relies on.
    m_Device->DeleteTextureCombiners(combiners);
    EXPECT_EQ(combiners, nullptr);
}

TEST_F(GfxDeviceGLES20Test, UploadsConvertSkipAndDecode)
{
    const TextureID texture = m_Device->CreateTextureID();

    // ARGB32 has no GL layout: it goes up as RGBA32.
    std::vector<uint8_t> argb;
    // Bytes in memory order: alpha 10, red 20, green 30, blue 40. After conversion the alpha moves
    // to the end, giving 20, 30, 40, 10.
    for (int i = 0; i < 16; ++i)
        argb.insert(argb.end(), {10, 20, 30, 40});
    m_Device->UploadTexture2D(texture, 2, argb.data(), static_cast<int>(argb.size()), 4, 4, kTexFormatARGB32, 1, 0,
                              0, 0, 0, 0);
    ExpectEveryPixel(ReadTextureLevel(texture, 0, 4, 4), 4, {20, 30, 40, 10});

    // A master limit of 2 on a 4-level chain sends source levels 2 and 3 as GL levels 0 and 1.
    std::vector<uint8_t> chain;
    int size = 8;
    // Levels of 8, 4, 2 and 1 pixels a side, 85 pixels or 340 bytes in all. Red is 0, 60, 120 and
    // 180 by level, so a pixel tells which source level it came from.
    for (uint8_t level = 0; level < 4; ++level, size /= 2)
        for (int i = 0; i < size * size; ++i)
            chain.insert(chain.end(), {static_cast<uint8_t>(level * 60), 1, 2, 255});
    m_Device->UploadTexture2D(texture, 2, chain.data(), static_cast<int>(chain.size()), 8, 8, kTexFormatRGBA32, 4,
                              0, 2, 0, 0, 0);
    ExpectEveryPixel(ReadTextureLevel(texture, 0, 2, 2), 4, {120, 1, 2, 255});
    ExpectEveryPixel(ReadTextureLevel(texture, 1, 1, 1), 4, {180, 1, 2, 255});
    // A negative limit skips nothing.
    m_Device->UploadTexture2D(texture, 2, chain.data(), static_cast<int>(chain.size()), 8, 8, kTexFormatRGBA32, 4,
                              0, -1, 0, 0, 0);
    ExpectEveryPixel(ReadTextureLevel(texture, 0, 8, 8), 4, {0, 1, 2, 255});
    ExpectEveryPixel(ReadTextureLevel(texture, 3, 1, 1), 4, {180, 1, 2, 255});

    // A level larger than the device allows is dropped; the next one becomes GL level 0.
    GetDeviceCapabilities().maxTextureSize = 4;
    m_Device->UploadTexture2D(texture, 2, chain.data(), static_cast<int>(chain.size()), 8, 8, kTexFormatRGBA32, 4,
                              0, 0, 0, 0, 0);
    ExpectEveryPixel(ReadTextureLevel(texture, 0, 4, 4), 4, {60, 1, 2, 255});
    ExpectEveryPixel(ReadTextureLevel(texture, 2, 1, 1), 4, {180, 1, 2, 255});
    // Restored at once, since the 8x8 uploads that follow would otherwise lose their top level.
    GetDeviceCapabilities().maxTextureSize = m_GLES.SavedCapabilities().maxTextureSize;

    // A sub-image in ARGB32 is converted like a whole level.
    m_Device->UploadTexture2D(texture, 2, chain.data(), 8 * 8 * 4, 8, 8, kTexFormatRGBA32, 1, 0, 0, 0, 0, 0);
    // Patches a 2x2 block at (2, 2), 16 bytes of ARGB32. Pixel (2, 2) starts at byte (2 * 8 + 2) *
    // 4 = 72 and must hold the new red, (3, 3) the new alpha in its last byte, and (1, 1) just
    // outside keeps its old red of 0.
    m_Device->UploadTextureSubData2D(texture, argb.data(), 16, 0, 2, 2, 2, 2, kTexFormatARGB32, 0);
    const std::vector<uint8_t> patched = ReadTextureLevel(texture, 0, 8, 8);
    EXPECT_EQ(patched[(2 * 8 + 2) * 4 + 0], 20);
    EXPECT_EQ(patched[(3 * 8 + 3) * 4 + 3], 10);
    EXPECT_EQ(patched[(1 * 8 + 1) * 4 + 0], 0);

    // ETC2 is decoded on the CPU; levels narrower than the decoder's 4-vader pitch keep
    // their own pixels. Each block is one colour: base nibbles times 17, plus 2.
    const uint8_t etc2Chain[16] = {0xAA, 0x55, 0x33, 0, 0, 0, 0, 0, 0x36, 0x9C, 0xF0, 0, 0, 0, 0, 0};
    // Sixteen bytes cover two levels because a compressed level smaller than 4x4 still takes a
    // whole 8-byte block.
    m_Device->UploadTexture2D(texture, 2, etc2Chain, 16, 2, 2, kTexFormatETC2_RGB, 2, 0, 0, 0, 0, 0);
    ExpectEveryPixel(ReadTextureLevel(texture, 0, 2, 2), 4, {172, 87, 53, 255});
    // By the rule above 53 is 3 * 17 + 2 and 155 is 9 * 17 + 2, while 15 * 17 + 2 = 257 is held at
    // 255.
    ExpectEveryPixel(ReadTextureLevel(texture, 1, 1, 1), 4, {53, 155, 255, 255});

    // The decoder knows no ATC: the level goes up cleared, and the failure is reported.
    std::vector<uint8_t> atc(8, 0xAB);
    {
        ConsoleCapture console;
        m_Device->UploadTexture2D(texture, 2, atc.data(), 8, 4, 4, kTexFormatATC_RGB4, 1, 0, 0, 0, 0, 0);
        EXPECT_NE(console.Text().find("WARNING: ATC texture format is not supported, decompressing texture\n"),
                  std::string::npos);
        EXPECT_NE(console.Text().find("Decompressing level 0 failed!"), std::string::npos) << console.Text();
    }
    // Zero in all four channels, alpha included, shows that cleared data was sent and not
    // leftovers of the ETC2 upload.
    ExpectEveryPixel(ReadTextureLevel(texture, 0, 4, 4), 4, {0, 0, 0, 0});

    {
        ConsoleCapture console;
        // Eight bytes are far fewer than the 64 that 4x4 RGBA32 needs, so the dimension has to be
        // rejected before any pixel is read.
        m_Device->UploadTexture2D(texture, 3, atc.data(), 8, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0, 0);
        EXPECT_NE(console.Text().find("Incorrect texture dimension! (dimension = 3)"), std::string::npos);
    }
    m_Device->DeleteTexture(texture);
    // Deleting the texture removes its GL name from the map; the ID itself stays reserved until it
    // is freed below.
    EXPECT_EQ(TextureIdMap::Query(texture), 0u);
    m_Device->FreeTextureID(texture);
}

TEST_F(GfxDeviceGLES20Test, FormatsTheDeviceDoesNotTakeAsTheyAreGoUpConverted)
{
    const TextureID texture = m_Device->CreateTextureID();
    // ARGB4444 holds alpha in its top nibble, where GL's 4-4-4-4 layout reads red.
    const uint16_t argb4444 = 0x4123;
    std::vector<uint8_t> argb(16 * 2);
    for (size_t offset = 0; offset < argb.size(); offset += 2)
        std::memcpy(&argb[offset], &argb4444, 2);
    std::vector<uint8_t> bgra;
    for (int i = 0; i < 16; ++i)
        bgra.insert(bgra.end(), {51, 34, 17, 68});
    // Switched off so that BGRA32 is converted even on a driver that accepts it directly.
    GetDeviceCapabilities().supportsTextureFormat[kTexFormatBGRA32] = false;
    for (const auto& [format, pixels] : {std::pair{kTexFormatARGB4444, &argb}, std::pair{kTexFormatBGRA32, &bgra}})
    {
        m_Device->UploadTexture2D(texture, 2, pixels->data(), static_cast<int>(pixels->size()), 4, 4, format, 1, 0, 0,
                                  0, 0, 0);
        // Red 1, green 2, blue 3, alpha 4 in the top nibble of each channel, however the
        // conversion widens the nibbles.
        std::vector<uint8_t> nibbles = ReadTextureLevel(texture, 0, 4, 4);
        for (uint8_t& value : nibbles)
            value = static_cast<uint8_t>(value >> 4);
        ExpectEveryPixel(nibbles, 4, {1, 2, 3, 4});
    }
    GetDeviceCapabilities().supportsTextureFormat[kTexFormatBGRA32] =
        m_GLES.SavedCapabilities().supportsTextureFormat[kTexFormatBGRA32];
    m_Device->DeleteTexture(texture);
    m_Device->FreeTextureID(texture);
}

TEST_F(GfxDeviceGLES20Test, ReadbacksWriteOnlyInsideTheImage)
{
    const float red[4] = {1, 0, 0, 1};
    // Gives the shared readback checks a target with known content before they run against this
    // device.
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    ExpectReadbacksWriteOnlyInsideTheImage(*m_Device);
}
} // namespace gfx_device_gles20_tests
