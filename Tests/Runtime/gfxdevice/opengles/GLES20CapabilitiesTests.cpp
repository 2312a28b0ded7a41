/*
 * Runs the OpenGL ES 2.0 capability detection against a real headless context and checks what it
 * fills in. The fixture creates the context, copies the process-wide extension tables, points the
 * extension query at the context's own string and prepares a fresh DeviceCapabilities. The tests
 * then either run the whole detection or use the render texture probe directly. Since drivers
 * differ, the general test checks ranges and relations, and exact figures are kept for one known
 * renderer.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles20/GLES20Capabilities.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/HeadlessGLContext.h"

namespace gles20_capabilities_tests
{
// glGetString needs a current context, so this may be installed only after the context has been
// created.
const char* FetchContextExtensions()
{
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

// A real OpenGL ES 2 context with the extension string fetched from it; the extension
// tables the detection fills are put back afterwards.
class GLES20CapabilitiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_Context = HeadlessGLContext::Create(2, HeadlessGLContext::Target::Surfaceless, 8, 8, error);
        ASSERT_NE(m_Context, nullptr) << error;
        // These are copies by value, taken before detection writes to the shared tables.
        m_SavedTable = GetGLES2ExtensionTable();
        m_SavedExtra = GetGLES2ExtraEntryPoints();
        SetGLExtensionStringFunction(FetchContextExtensions);
        InitDeviceCapabilities(m_Caps);
    }

    void TearDown() override
    {
        SetGLExtensionStringFunction(nullptr);
        GetGLES2ExtensionTable() = m_SavedTable;
        GetGLES2ExtraEntryPoints() = m_SavedExtra;
    }

    std::unique_ptr<HeadlessGLContext> m_Context;
    DeviceCapabilities m_Caps;
    GLESExtensionTable m_SavedTable;
    GLES2ExtraEntryPoints m_SavedExtra;
};

TEST_F(GLES20CapabilitiesTest, DetectsTheDriverAndItsWorkarounds)
{
    // Captures the console output, so the logged renderer, vendor and version lines can be
    // compared with the fields they report.
    ConsoleCapture console;
    InitGfxCapsGLES20(m_Caps);

    const std::string& text = console.Text();
    EXPECT_NE(text.find("Renderer: " + m_Caps.rendererString + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Vendor:   " + m_Caps.vendorString + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Version:  " + m_Caps.driverVersionString + "\n"), std::string::npos) << text;
    EXPECT_EQ(m_Caps.fixedVersionString, m_Caps.driverVersionString);
    EXPECT_NE(m_Caps.driverLibraryString, "n/a") << m_Caps.driverVersionString;

    // The tile-based path is taken whatever the renderer.
    EXPECT_TRUE(m_Caps.isPowerVR);
    EXPECT_TRUE(m_Caps.clearInsteadOfReload);
    EXPECT_TRUE(m_Caps.dropNearZeroAlphaTest);
    EXPECT_TRUE(m_Caps.useClientVertexArrays);
    EXPECT_TRUE(m_Caps.useClientIndexArrays);
    EXPECT_FALSE(m_Caps.partialColorMaskWorkaround);

    EXPECT_EQ(m_Caps.shaderCaps, 30);
    EXPECT_EQ(m_Caps.maxLights, 4);
    // The unit count must lie between 1 and 32, and the texture coordinate and image unit counts
    // must repeat it.
    EXPECT_GE(m_Caps.maxTexUnits, 1);
    EXPECT_LE(m_Caps.maxTexUnits, 32);
    EXPECT_EQ(m_Caps.maxTexCoords, m_Caps.maxTexUnits);
    EXPECT_EQ(m_Caps.maxTexImageUnits, m_Caps.maxTexUnits);
    // OpenGL ES 2.0 guarantees at least 8 vertex attributes, so this holds on any conforming
    // driver.
    EXPECT_GE(m_Caps.maxVertexAttribs, 8);
    EXPECT_GT(m_Caps.maxTextureSize, 0);
    EXPECT_EQ(m_Caps.halfFloatTypeEnum, 0x8D61u);
    EXPECT_TRUE(m_Caps.supportsRenderTextureFormat[0]);
    EXPECT_FALSE(m_Caps.supportsTextureFormat[5]);
    EXPECT_FALSE(m_Caps.supportsTextureFormat[2]);
    // The expected values come from the other flags or from the extension string, so these checks
    // hold whether or not the driver has the feature.
    EXPECT_EQ(m_Caps.hasMultiSample, m_Caps.hasAppleMSAA || m_Caps.hasMultisampledRenderToTextureExt);
    EXPECT_EQ(m_Caps.hasDiscardFramebuffer, QueryGLExtension("GL_EXT_discard_framebuffer"));
    EXPECT_EQ(m_Caps.hasStencil, QueryGLExtension("GL_OES_packed_depth_stencil"));
    EXPECT_GE(m_Caps.maxMRTs, 1);
    EXPECT_LE(m_Caps.maxMRTs, 4);
}

// What the development machine's software renderer answers.
TEST_F(GLES20CapabilitiesTest, SoftwareRendererFigures)
{
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The exact figures below belong to llvmpipe. The skip leaves the test body, so no detection
    // runs on other renderers.
    if (renderer.find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "renderer is " << renderer;
    ConsoleCapture console;
    InitGfxCapsGLES20(m_Caps);
    EXPECT_TRUE(m_Caps.hasDiscardFramebuffer);
    EXPECT_FALSE(m_Caps.hasMultiSample);
    // The 32 units and the 4 render targets are the upper ends of the ranges accepted by the
    // general test.
    EXPECT_EQ(m_Caps.maxTexUnits, 32);
    EXPECT_EQ(m_Caps.maxMRTs, 4);
    EXPECT_TRUE(m_Caps.supportsRenderTextureFormat[4]);
}

TEST_F(GLES20CapabilitiesTest, ProbeLeavesTheBindingsItFound)
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    // Binding a real renderbuffer makes the expected binding non-zero. With nothing bound, a probe
    // that merely reset the binding to 0 would pass unnoticed.
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    {
        // The inner scope destroys the probe before the bindings are read, so its cleanup is part
        // of what is checked.
        RenderTextureFormatProbe probe;
        EXPECT_TRUE(TestRenderTextureFormat(probe, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE));
        // A luminance texture is never a colour attachment.
        EXPECT_FALSE(TestRenderTextureFormat(probe, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE));
    }
    // No binding is reported as -1, so a query that wrote nothing would fail the comparison.
    GLint after = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, framebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &after);
    EXPECT_EQ(after, static_cast<GLint>(renderbuffer));
    glDeleteRenderbuffers(1, &renderbuffer);
}
} // namespace gles20_capabilities_tests
