// The overlay's shader from the demo data, parsed and drawn on the OpenGL ES 2.0 test device: a
// grey tint at half alpha over black gives a quarter grey, the scene showing through.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/TestPaths.h"

namespace
{
// Draws one tinted quad over a black background through a shader read from the project's assets,
// then checks a pixel in the middle. The device comes first, then the shader, texture and material
// made from it, and last the pass whose channel bindings DrawOverlayQuad needs. The process-wide
// program factory and current shader name are put back at the end.
std::string OverlayShaderText()
{
    std::ifstream file(ProjectSourceDirectory() / "Assets/Demos/EngineTour/Mobile-Transparent-VertexColor.shader");
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The whole viewport as one quad with white vertex colours: position, colour and uv.
void DrawOverlayQuad(const ChannelBindings* channels)
{
    // A failed fatal check returns from this helper only; the calling test goes on to read its
    // pixel.
    ASSERT_NE(channels, nullptr);
    struct Vertex
    {
        // Copied as raw bytes, 12 for the position, 4 for the colour and 8 for the uv, so the
        // field order must match the channels asked of GetChunk.
        float x, y, z;
        uint8_t color[4];
        float u, v;
    };
    const Vertex quad[4] = {{-1, -1, 0, {255, 255, 255, 255}, 0, 0},
                            {-1, 1, 0, {255, 255, 255, 255}, 0, 1},
                            {1, 1, 0, {255, 255, 255, 255}, 1, 1},
                            {1, -1, 0, {255, 255, 255, 255}, 1, 0}};
    DynamicVBO& buffer = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(buffer.GetChunk(0b1101, 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices));
    std::memcpy(vertices, quad, sizeof(quad));
    // The chunk is released with the number of vertices really written before it is drawn; there
    // are no indices, as the quad mode needs none.
    buffer.ReleaseChunk(4, 0);
    buffer.DrawChunk(*channels);
}
}

TEST(OverlayShaderGL, TheTintedOverlayBlendsOverTheSceneByItsAlpha)
{
    StartGameTestEngine();
    // Has to be in place before the shader is parsed.
    RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
    const std::string savedName = ShaderLab::CurrentShaderName;
    GLES20TestDevice gles;
    std::string error;
    ASSERT_TRUE(gles.Create(64, 48, error)) << error;
    {
        // The inner scope destroys the shader, texture and material before the device they live
        // on.
        shader_object_test_support::ShaderObjects objects;
        GfxDevice& device = GetGfxDevice();
        device.SetViewport(0, 0, 64, 48);
        // With identity matrices the quad's corners at -1 and 1 are already the edges of the
        // viewport.
        const Matrix4x4f identity = kIdentityMatrix4x4f;
        device.SetWorldMatrix(identity.m_Data);
        device.SetViewMatrix(identity.m_Data);
        device.SetProjectionMatrix(identity.m_Data);
        const float black[4] = {0, 0, 0, 1};
        device.Clear(7, black, 1.0f, 0);

        std::string console;
        Shader* shader = objects.Make(OverlayShaderText(), &console);
        EXPECT_EQ(console, "");
        ASSERT_TRUE(shader->IsSupported());
        EXPECT_EQ(objects.Mapper().FindShader("Mobile/Transparent/Vertex Color"), shader);

        Texture2D* white = CreateObjectOfType<Texture2D>();
        objects.Own(white);
        white->InitTexture(2, 2, kTexFormatRGBA32, 0);
        const ColorRGBAf colors[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        white->SetPixels(0, 0, 2, 2, 4, colors);
        white->Apply(false, false);
        Darev::Material* material = objects.MakeMaterial(shader);
        material->SetTexture(FastPropertyName("_MainTex").index, white);
        // White texture and white vertices leave only the tint: 0.5 * 0.5 + 0 * 0.5 = 0.25, and
        // 0.25 * 255 is about 64.
        material->SetColor(FastPropertyName("_Color").index, ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
        DrawOverlayQuad(material->SetPass(0, 0));
        const std::array<uint8_t, 4> pixel = gles.Context()->ReadPixel(32, 24);
        // Only the colour channels are compared, with room for rounding.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixel[channel], 64, 2) << channel;
    }
    gles.DestroyDevice();
    RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    ShaderLab::CurrentShaderName = savedName;
}
