// The OpenGL ES display surface on real contexts (EGL, read back): the multisample buffers, their
// resolve before the screenshot and the copy to the screen, and the buffers a context without
// the multisample and packed depth-stencil extensions gets.
#include <gtest/gtest.h>
#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "Classes/Darev/DisplayManager.h"
#include "Classes/Darev/GlesHelper.h"
#include "Platform/Host/EAGL.h"
#include "Tests/Classes/HostTestFixture.h"

namespace gles_helper_tests
{
constexpr GLenum kRenderbufferSamples = 0x8CAB;
const std::vector<int> kRed = {255, 0, 0, 255};

class GlesSurfaceTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_SavedCapabilities = GetGLESCapabilities();
    }

    void TearDown() override
    {
        HostTest::TearDown();
        GetGLESCapabilities() = m_SavedCapabilities;
    }

    // Starts the host with its OpenGL ES errors caught; the text they printed.
    std::string StartHostCatchingErrors()
    {
        testing::internal::CaptureStdout();
        StartHost();
        return testing::internal::GetCapturedStdout();
    }

    static std::vector<int> PixelOf(unsigned framebuffer, int x, int y)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return std::vector<int>(pixel, pixel + 4);
    }

    static GLint RenderbufferParameter(unsigned renderbuffer, GLenum name)
    {
        GLint value = -1;
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, name, &value);
        return value;
    }

    static GLint AttachmentParameter(unsigned framebuffer, GLenum attachment, GLenum name)
    {
        GLint value = -1;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &value);
        return value;
    }

    GLESCapabilities m_SavedCapabilities;
};

// OpenGL ES 3 with four samples at 640 x 960 on a 750 x 1334 screen: the engine draws into the
// multisample buffer; the present resolves it into the target, the screenshot reads the
// resolved target, and the copy stretches it onto the screen; no call of the resolve or the
// discards fails.
TEST_F(GlesSurfaceTest, MultisampledFramesAreResolvedBeforeTheScreenshotAndTheCopyToTheScreen)
{
    recording.antiAliasingLevel = 4;
    recording.targetResolution = 6; // 640 x 960
    recording.screenshotRequested = true;
    const std::string errors = StartHostCatchingErrors();
    DarevDisplaySurfaceGLES* surface = controller->mainDisplay()->surfaceGLES();
    ASSERT_NE(surface, nullptr);
    if (surface->context->GetAPI() < 3)
        GTEST_SKIP() << "no OpenGL ES 3 context here";
    EXPECT_EQ(errors.find("OpenGLES error"), std::string::npos) << errors;

    EXPECT_EQ(surface->sampleCount, 4);
    ASSERT_NE(surface->msaaFramebuffer, 0u);
    ASSERT_NE(surface->msaaColorRenderbuffer, 0u);
    ASSERT_NE(surface->targetFramebuffer, 0u);
    const auto* render = static_cast<RecordedSurfaceGLES*>(surface->renderColorBuffer);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->renderbuffer, surface->msaaColorRenderbuffer);
    EXPECT_EQ(render->framebuffer, surface->msaaFramebuffer);
    EXPECT_EQ(render->samples, 4);
    EXPECT_NE(surface->systemColorBuffer, nullptr);

    EAGLContextSetCurrentAutoRestore current(surface->context);
    EXPECT_GE(RenderbufferParameter(surface->msaaColorRenderbuffer, kRenderbufferSamples), 2);
    EXPECT_GE(RenderbufferParameter(surface->depthRenderbuffer, kRenderbufferSamples), 2);
    for (GLenum attachment : {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT})
        EXPECT_EQ(AttachmentParameter(surface->msaaFramebuffer, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
                  static_cast<GLint>(surface->depthRenderbuffer));

    // Only the resolve carries the engine's red from the multisample buffer onward.
    EXPECT_EQ(recording.screenshotPixel, kRed);
    EXPECT_EQ(PixelOf(surface->targetFramebuffer, 639, 959), kRed);
    for (const auto& corner : {std::vector<int>{0, 0}, std::vector<int>{749, 1333}})
        EXPECT_EQ(PixelOf(surface->systemFramebuffer, corner[0], corner[1]), kRed) << corner[0] << "," << corner[1];
}

// OpenGL ES 2 without the multisample and packed depth-stencil extensions: four samples asked
// for give none (the record keeps 0), and 24-bit depth is a depth-only renderbuffer with no
// stencil attachment; the frame still reaches the screen.
TEST_F(GlesSurfaceTest, OpenGLES2WithoutTheExtensionsHasNoSamplesAndADepthOnlyBuffer)
{
    recording.targetIOSGraphics = 2;
    recording.antiAliasingLevel = 4;
    recording.use24bitDepthBuffer = true;
    recording.refusedExtensions = {"GL_APPLE_framebuffer_multisample", "GL_OES_packed_depth_stencil"};
    const std::string errors = StartHostCatchingErrors();
    DarevDisplaySurfaceGLES* surface = controller->mainDisplay()->surfaceGLES();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->context->GetAPI(), 2);
    EXPECT_EQ(errors.find("OpenGLES error"), std::string::npos) << errors;

    EXPECT_FALSE(GetGLESCapabilities().msaaSupported);
    EXPECT_FALSE(GetGLESCapabilities().packedDepthStencilSupported);
    EXPECT_EQ(surface->sampleCount, 0);
    EXPECT_EQ(surface->msaaFramebuffer, 0u);
    EXPECT_EQ(surface->msaaColorRenderbuffer, 0u);
    const auto* render = static_cast<RecordedSurfaceGLES*>(surface->renderColorBuffer);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->samples, 0);
    EXPECT_EQ(render->framebuffer, surface->systemFramebuffer);
    EXPECT_EQ(surface->depthFormat, 0x81A6u);

    EAGLContextSetCurrentAutoRestore current(surface->context);
    EXPECT_EQ(RenderbufferParameter(surface->depthRenderbuffer, GL_RENDERBUFFER_INTERNAL_FORMAT), 0x81A6);
    EXPECT_EQ(AttachmentParameter(surface->systemFramebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              static_cast<GLint>(surface->depthRenderbuffer));
    EXPECT_EQ(AttachmentParameter(surface->systemFramebuffer, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE),
              GL_NONE);
    EXPECT_EQ(PixelOf(surface->systemFramebuffer, 374, 667), kRed);
}
}
