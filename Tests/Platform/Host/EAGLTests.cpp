#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <memory>
#include <string>

#include "Platform/Host/EAGL.h"
#include "Platform/Host/HostEGL.h"

namespace
{
// A headless EGL target for the test's length; skips when the machine has no EGL.
class HeadlessEGLTargetScope
{
public:
    bool Init(int width, int height) { return InitHeadlessEGLTarget(width, height, error); }
    ~HeadlessEGLTargetScope() { ShutdownEGLTarget(); }
    std::string error;
};

std::array<uint8_t, 4> ReadEAGLPixel(int x, int y)
{
    std::array<uint8_t, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}
} // namespace

TEST(EAGLContext, SharegroupSharesObjectsAndPresentCopiesTheLayerRenderbuffer)
{
    HeadlessEGLTargetScope target;
    if (!target.Init(30, 20))
        GTEST_SKIP() << target.error;

    std::unique_ptr<EAGLContext> parent(EAGLContext::Create(GetEGLTarget().glesVersion, nullptr));
    ASSERT_NE(parent, nullptr);
    std::unique_ptr<EAGLContext> child(EAGLContext::Create(parent->GetAPI(), parent.get()));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(EAGLContext::Create(4, nullptr), nullptr);

    ASSERT_TRUE(EAGLContext::SetCurrentContext(parent.get()));
    EXPECT_EQ(EAGLContext::GetCurrentContext(), parent.get());
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    EAGLLayer layer;
    layer.pixelWidth = 30;
    layer.pixelHeight = 20;
    ASSERT_TRUE(parent->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
    EXPECT_EQ(GetEGLTarget().width, 30);

    // The child sees the parent's renderbuffer: one sharegroup.
    ASSERT_TRUE(EAGLContext::SetCurrentContext(child.get()));
    EXPECT_TRUE(glIsRenderbuffer(renderbuffer));
    EXPECT_EQ(EAGLContext::GetCurrentContext(), child.get());

    ASSERT_TRUE(EAGLContext::SetCurrentContext(parent.get()));
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(parent->PresentRenderbuffer(GL_RENDERBUFFER));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);

    // The pbuffer received the picture (ES 2 drivers without a framebuffer blit present nothing).
    if (parent->GetAPI() >= 3)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(ReadEAGLPixel(0, 0), (std::array<uint8_t, 4>{0, 255, 0, 255}));
        EXPECT_EQ(ReadEAGLPixel(29, 19), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    }
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    EAGLContext::SetCurrentContext(nullptr);
    EXPECT_EQ(EAGLContext::GetCurrentContext(), nullptr);
}

// A discarded frame leaves every pixel as it was and presents nothing; an OpenGL ES 2 context cannot
// discard, says so and draws as always.
TEST(EAGLContext, DiscardedDrawingLeavesThePixelsAndPresentsNothing)
{
    HeadlessEGLTargetScope target;
    if (!target.Init(8, 8))
        GTEST_SKIP() << target.error;
    std::unique_ptr<EAGLContext> context(EAGLContext::Create(GetEGLTarget().glesVersion, nullptr));
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(EAGLContext::SetCurrentContext(context.get()));
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    EAGLLayer layer;
    layer.pixelWidth = 8;
    layer.pixelHeight = 8;
    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    const auto clear = [](float r, float g, float b)
    {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    const std::array<uint8_t, 4> green{0, 255, 0, 255};
    const std::array<uint8_t, 4> blue{0, 0, 255, 255};
    const std::array<uint8_t, 4> red{255, 0, 0, 255};

    if (context->GetAPI() < 3)
    {
        EXPECT_FALSE(context->SetDrawingDiscarded(true));
        EXPECT_FALSE(context->IsDrawingDiscarded());
        clear(1, 0, 0);
        EXPECT_EQ(ReadEAGLPixel(3, 3), red);
    }
    else
    {
        clear(0, 1, 0);
        ASSERT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
        clear(0, 0, 1);
        ASSERT_TRUE(context->SetDrawingDiscarded(true));
        EXPECT_TRUE(context->IsDrawingDiscarded());
        clear(1, 0, 0);
        EXPECT_EQ(ReadEAGLPixel(3, 3), blue);
        // The pbuffer keeps the last presented picture, not the renderbuffer's blue.
        EXPECT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(ReadEAGLPixel(3, 3), green);

        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        ASSERT_TRUE(context->SetDrawingDiscarded(false));
        EXPECT_FALSE(context->IsDrawingDiscarded());
        clear(1, 0, 0);
        EXPECT_EQ(ReadEAGLPixel(3, 3), red);
    }
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    EAGLContext::SetCurrentContext(nullptr);
}
