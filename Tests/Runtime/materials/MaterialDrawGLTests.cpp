// Materials drawing on the OpenGL ES 2.0 and 3.0 devices (llvmpipe) into a 64x64 render
// texture, read back with glReadPixels (origin bottom-left): a textured unlit shader through
// SetPass and the dynamic vertex buffer, the built-in error shader for materials that cannot
// draw, and a partial viewport cleared with the built-in clear shader.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "Runtime/camera/ClearViewport.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/GLES30TestDevice.h"
#include "Tests/Support/TestPaths.h"

namespace material_draw_gl_tests
{
using Darev::Material;

// One program text under both platforms' sub-program names.
std::string BothPlatforms(const std::string& program)
{
    // Puts the same source in two sub-programs that differ in name and header, "!!GLES" or
    // "!!GLES3". Each device finds one meant for it, so a test needs no separate text per API
    // version. The spaces after gles and gles3 are part of the names.
    return "SubProgram \"gles \" { \"!!GLES\n" + program + "\" } SubProgram \"gles3 \" { \"!!GLES3\n" + program + "\" }";
}

// Both stages share one text, divided by the VERTEX and FRAGMENT macros. The colour is multiplied
// in the fragment stage, so a white _Color leaves the texels unchanged.
const char* const kUnlitProgram = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main () { gl_Position = glstate_matrix_mvp * _glesVertex; xlv_TEXCOORD0 = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
void main () { gl_FragData[0] = texture2D (_MainTex, xlv_TEXCOORD0) * _Color; }
#endif
)";

// The "fp" block holds headers alone because the fragment source already sits in the "vp" text.
// BothPlatforms runs here during dynamic initialisation, and that works because kUnlitProgram is a
// constant pointer set before it.
const std::string kUnlitShader = R"(Shader "Test/Unlit" {
Properties { _MainTex ("Base", 2D) = "white" {} _Color ("Color", Color) = (1,1,1,1) }
SubShader { Pass {
 Program "vp" { )" + BothPlatforms(kUnlitProgram) + R"( }
 Program "fp" { SubProgram "gles " { "!!GLES" } SubProgram "gles3 " { "!!GLES3" } }
} }
Fallback Off
})";

// Well formed for the shader parser, but the vertex stage uses a name it never declares. The
// refusal therefore comes from the GLSL compiler, not from the parse.
const char* const kRefusedProgram = R"(#ifdef VERTEX
void main () { gl_Position = undeclared_name; }
#endif
#ifdef FRAGMENT
void main () { gl_FragData[0] = vec4(1.0); }
#endif
)";

using Pixel = std::array<uint8_t, 4>;

// The device on a 64x64 context; every draw goes into a 64x64 render texture made active for
// the test, whose framebuffer the reads see.
template <class TestDevice>
class MaterialDrawGL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(64, 64, error)) << error;
        // Held by pointer, not as a plain member, so that it is made after the device exists and
        // can be destroyed in TearDown before the device is.
        m_Objects = std::make_unique<shader_object_test_support::ShaderObjects>();
        m_Target = CreateObjectOfType<RenderTexture>();
        this->m_Target->SetWidth(64);
        this->m_Target->SetHeight(64);
        // Made active before the viewport, the matrices and the clear are set, so that all of them
        // apply to this target and not to the context's own framebuffer.
        ASSERT_TRUE(RenderTexture::SetActive(m_Target));
        ASSERT_EQ(RenderTexture::GetActive(), m_Target);
        GfxDevice& device = GetGfxDevice();
        device.SetViewport(0, 0, 64, 64);
        // With three identity matrices a vertex position is already its clip position, so a quad
        // from -1 to 1 covers all 64x64 pixels.
        const Matrix4x4f identity = kIdentityMatrix4x4f;
        device.SetWorldMatrix(identity.m_Data);
        device.SetViewMatrix(identity.m_Data);
        device.SetProjectionMatrix(identity.m_Data);
        const float black[4] = {0, 0, 0, 1};
        // Gives every test an opaque black start: a draw that writes nothing reads back as 0, 0,
        // 0, 255, not as leftover memory.
        device.Clear(7, black, 1.0f, 0);
    }
    void TearDown() override
    {
        // Shaders and materials go first, then textures, then the target, and the device last,
        // since they all hold resources on it.
        m_Objects.reset();
        for (Object* object : m_Textures)
            DestroySingleObject(object);
        // TearDown runs even when an assertion stopped SetUp early, so the target may not have
        // been created.
        if (m_Target != nullptr)
        {
            // Deactivated before it is destroyed, so the device is not left with a deleted render
            // target as the active one.
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Target);
        }
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        ShaderLab::CurrentShaderName = m_SavedName;
    }

    // The whole viewport as one quad: position, colour and uv (mask 0b1101, 24 bytes a vertex).
    static void DrawFullQuad(const ChannelBindings* channels)
    {
        // The bindings come straight from SetPass, and null means no pass was applied. The
        // assertion leaves only this helper, so the caller's pixel checks still run and fail too.
        ASSERT_NE(channels, nullptr);
        struct Vertex
        {
            float x, y, z;
            uint8_t color[4];
            float u, v;
        };
        // 12 bytes of position, 4 of colour and 8 of uv make 24. The memcpy below relies on there
        // being no padding between them.
        static_assert(sizeof(Vertex) == 24);
        // Clockwise as seen, the winding the device draws as front-facing.
        const Vertex quad[4] = {{-1, -1, 0, {255, 255, 255, 255}, 0, 0},
                                {-1, 1, 0, {255, 255, 255, 255}, 0, 1},
                                {1, 1, 0, {255, 255, 255, 255}, 1, 1},
                                {1, -1, 0, {255, 255, 255, 255}, 1, 0}};
        DynamicVBO& buffer = GetGfxDevice().GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        // Asks for four vertices and no indices, since the quad mode needs none. The sequence is
        // fixed: get the chunk, fill it, release it with the counts really written, then draw it.
        ASSERT_TRUE(buffer.GetChunk(0b1101, 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices));
        std::memcpy(vertices, quad, sizeof(quad));
        buffer.ReleaseChunk(4, 0);
        buffer.DrawChunk(*channels);
    }

    // glReadPixels on the framebuffer bound now: the render texture's.
    Pixel At(int x, int y) { return m_GLES.Context()->ReadPixel(x, y); }

    Texture2D* MakeChecker()
    {
        Texture2D* texture = CreateObjectOfType<Texture2D>();
        m_Textures.push_back(texture);
        texture->InitTexture(2, 2, kTexFormatRGBA32, 0);
        // Rows run upwards from v = 0: red and green at the bottom, blue and white at the top.
        // With uv 0,0 at the quad's lower left corner, red lands in the lower left quarter of the
        // target.
        const ColorRGBAf colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
        texture->SetPixels(0, 0, 2, 2, 4, colors);
        // Keeps each quarter one exact colour. Pixel 16 samples at u = 16.5 / 64 = 0.258, a little
        // past the texel centre at 0.25, so bilinear filtering would mix in some of the neighbour
        // and miss 255.
        texture->SetFilterMode(kTexFilterPoint);
        texture->Apply(false, false);
        return texture;
    }

    std::string m_SavedName = ShaderLab::CurrentShaderName;
    TestDevice m_GLES;
    std::unique_ptr<shader_object_test_support::ShaderObjects> m_Objects;
    // Stays null until SetUp creates it, which is how TearDown knows whether there is anything to
    // destroy.
    RenderTexture* m_Target = nullptr;
    std::vector<Object*> m_Textures;
};

using TestDevices = ::testing::Types<GLES20TestDevice, GLES30TestDevice>;
// Gives the typed suites readable names in test output and filters instead of the indices 0 and 1.
struct TestDeviceNames
{
    template <class TestDevice>
    static std::string GetName(int)
    {
        return std::is_same_v<TestDevice, GLES20TestDevice> ? "GLES20" : "GLES30";
    }
};
TYPED_TEST_SUITE(MaterialDrawGL, TestDevices, TestDeviceNames);

TYPED_TEST(MaterialDrawGL, AnUnlitTexturedMaterialDrawsItsTexelsAndItsColour)
{
    // The fixture is a template, so its members depend on the type parameter and are found only
    // through this->.
    Shader* shader = this->m_Objects->Make(kUnlitShader);
    ASSERT_TRUE(shader->IsSupported());
    Material* material = this->m_Objects->MakeMaterial(shader);
    material->SetTexture(FastPropertyName("_MainTex").index, this->MakeChecker());
    material->EnableKeyword("CHECKER");
    // Taken after the material's own keyword is enabled. The comparison after SetPass shows that
    // the pass leaves nothing of the material's set in the global one.
    const ShaderKeywordSet keywords = g_ShaderKeywords;

    this->DrawFullQuad(material->SetPass(0, 0));
    EXPECT_EQ(g_ShaderKeywords, keywords);
    // The quad's quarters meet at pixel 32, so 16 and 48 lie in the middle of each and one read
    // per quarter covers all four texels.
    EXPECT_EQ(this->At(16, 16), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(this->At(48, 16), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(this->At(16, 48), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(this->At(48, 48), (Pixel{255, 255, 255, 255}));

    material->SetColor(FastPropertyName("_Color").index, ColorRGBAf{0.5f, 0.5f, 0.5f, 1.0f});
    this->DrawFullQuad(material->SetPass(0, 0));
    const Pixel red = this->At(16, 16);
    // 0.5 of 255 is 127.5, which may be rounded either way, hence the tolerance of one. Green
    // stays exactly 0 because the red texel has none to scale.
    EXPECT_NEAR(red[0], 128, 1);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[3], 255);

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Guards the reads above: had the draws gone to the context's framebuffer, which is also
    // 64x64, the same pixels could have matched there.
    EXPECT_NE(static_cast<unsigned>(bound), this->m_GLES.Context()->GetFramebuffer())
        << "the draws went into the render texture, not the context's framebuffer";
}

TYPED_TEST(MaterialDrawGL, MaterialsThatCannotDrawUseTheErrorShadersMagenta)
{
    // Has to be loaded before the broken shader is made, because that shader is switched to the
    // default runtime shader as soon as its text fails.
    ASSERT_NE(this->m_Objects->LoadErrorShader(DemoAssetText("Internal-ErrorShader.shader")), nullptr);
    ASSERT_NE(Shader::GetDefaultRuntimeShader(), nullptr);
    std::string console;
    // "Colour" is not a state the shader language knows, so the parse itself fails and no program
    // ever reaches the driver.
    Shader* broken = this->m_Objects->Make("Shader \"Test/Broken\" { SubShader { Pass { Colour } } }", &console);
    EXPECT_EQ(console, "WARNING: Shader Unsupported: 'Test/Broken' - Setting to default shader.\n");
    EXPECT_FALSE(broken->IsSupported());

    for (Material* material : {this->m_Objects->MakeMaterial(nullptr), this->m_Objects->MakeMaterial(broken)})
    {
        const float black[4] = {0, 0, 0, 1};
        // Back to black before each draw. Without it the second material could pass on the magenta
        // the first one left behind.
        GetGfxDevice().Clear(1, black, 1.0f, 0);
        this->DrawFullQuad(material->SetPass(0, 0));
        EXPECT_EQ(this->At(32, 32), (Pixel{255, 0, 255, 255}));
    }
}

TYPED_TEST(MaterialDrawGL, AProgramTheDriverRefusesEndsOnTheErrorShaderWithEveryMessage)
{
    this->m_Objects->LoadErrorShader(DemoAssetText("Internal-ErrorShader.shader"));
    // Set before Make, because the passes are judged while the shader is being built: the messages
    // about them are already in the text Make hands back.
    GetDeviceCapabilities().hasFixedFunction = false;
    std::string console;
    Shader* bad = this->m_Objects->Make("Shader \"Test/Bad\" { SubShader { Pass { Name \"P\" Program \"vp\" { " +
                                            BothPlatforms(kRefusedProgram) +
                                            " } Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } "
                                            "SubProgram \"gles3 \" { \"!!GLES3\" } } } } }",
                                        &console);
    EXPECT_FALSE(bad->IsSupported());
    const std::string header = "WARNING: Shader Unsupported: 'Test/Bad' - ";
    size_t at = 0;
    for (const std::string& line :
         {header + "Pass 'P' removed.\n", header + "All passes removed\n", header + "Setting to default shader.\n"})
    {
        // Each search starts where the last match began, so the lines have to appear in this
        // order. The three differ, so one line cannot be matched twice.
        at = console.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "in:\n" << console;
    }
    // The console carries the whole sequence, while the shader object keeps a single summarising
    // error.
    ASSERT_EQ(bad->GetErrors().size(), 1u);
    EXPECT_EQ(bad->GetErrors()[0].message, "No subshaders can run on this graphics card");
}

TYPED_TEST(MaterialDrawGL, APartialViewportIsClearedWithTheClearShadersQuad)
{
    this->m_Objects->SetClearShader(DemoAssetText("Internal-Clear.shader"));
    ASSERT_NE(Shader::GetClearShader(), nullptr);
    ASSERT_TRUE(Shader::GetClearShader()->IsSupported());
    // Tells the clear code that the device cannot limit a clear to the viewport, which sends
    // ClearCurrentViewport to the quad drawn with the clear shader.
    GetDeviceCapabilities().hasViewportClear = false;
    const float green[4] = {0, 1, 0, 1};
    // Fills the whole target while the viewport still covers it, so the right half has a known
    // colour to keep.
    GetGfxDevice().Clear(7, green, 1.0f, 0);

    // Only columns 0 to 31 are in the viewport: x = 16 must turn red and x = 48 stay green. A bare
    // glClear ignores the viewport and would have reddened both.
    GetGfxDevice().SetViewport(0, 0, 32, 64);
    const float red[4] = {1, 0, 0, 1};
    ClearCurrentViewport(1, red, 1.0f, 0);
    EXPECT_EQ(this->At(16, 32), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(this->At(48, 32), (Pixel{0, 255, 0, 255}));
}
} // namespace material_draw_gl_tests
