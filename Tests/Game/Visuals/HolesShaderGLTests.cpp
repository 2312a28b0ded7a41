// The darkness overlay's shader on the OpenGL ES 2.0 and 3.0 devices (llvmpipe), drawn over white
// into a 64x64 render texture as one full quad and read back: "_Alpha" of black everywhere but within
// 0.1 view heights of a hole (clear inside, dark past a soft edge of 0.02), an empty slot at
// (-1, -1) cutting nothing, and the picture's alpha kept.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/textures/RenderTexture.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/GLES30TestDevice.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/TestPaths.h"

namespace holes_shader_gl_tests
{
using Pixel = std::array<uint8_t, 4>;
// The device, the render texture, the viewport and "_ScreenParams" all take this side, so one view
// height is 64 pixels: the hole's 0.1 reaches 6.4 pixels and the soft edge of 0.02 ends by about
// 7.7. The sampled pixels in the test are chosen for that size and must move if it changes.
constexpr int kSide = 64;

std::string HolesShaderText()
{
    // Read from the source tree at run time, so the test follows edits to the asset. A file that
    // cannot be opened gives an empty text here, not an error.
    std::ifstream file(ProjectSourceDirectory() / "Assets/Demos/Game/Shaders/Corvane-Holes.shader");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

template <class TestDevice>
class HolesShaderGL : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    void SetUp() override
    {
        // Registered before the device and the shader exist, since GLSL programs are made through
        // this factory; TearDown takes it out again.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kSide, kSide, error)) << error;
        m_Objects = std::make_unique<shader_object_test_support::ShaderObjects>();
        m_Target = CreateObjectOfType<RenderTexture>();
        m_Target->SetWidth(kSide);
        m_Target->SetHeight(kSide);
        ASSERT_TRUE(RenderTexture::SetActive(m_Target));
        GfxDevice& device = GetGfxDevice();
        device.SetViewport(0, 0, kSide, kSide);
        // With all three matrices the identity, the quad's corners are clip-space positions
        // already, and -1 to 1 covers the viewport.
        const Matrix4x4f identity = kIdentityMatrix4x4f;
        device.SetWorldMatrix(identity.m_Data);
        device.SetViewMatrix(identity.m_Data);
        device.SetProjectionMatrix(identity.m_Data);
        int screen = -1;
        ASSERT_TRUE(IsVectorBuiltinParam("_ScreenParams", screen));
        // The third and fourth components are 1 + 1/width and 1 + 1/height, here 1.015625.
        device.GetBuiltinParamValues().SetVector(screen, kSide, kSide, 1.0f + 1.0f / kSide, 1.0f + 1.0f / kSide);
        const float white[4] = {1, 1, 1, 1};
        device.Clear(7, white, 1.0f, 0);
    }
    void TearDown() override
    {
        m_Objects.reset();
        // TearDown runs even when an assertion ended SetUp early, so the target may never have
        // been made. A live one is first taken off as the active target, then destroyed, both
        // while the device still stands.
        if (m_Target != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Target);
        }
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        ShaderLab::CurrentShaderName = m_SavedName;
    }

    // The whole viewport as one quad (position only).
    static void DrawFullQuad(const ChannelBindings* channels)
    {
        ASSERT_NE(channels, nullptr);
        // The corners go round the square, as a quad needs; a zigzag order would fold it over
        // itself.
        const float quad[4][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        DynamicVBO& buffer = GetGfxDevice().GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        // Position is the one channel asked for, so a vertex is three floats and the 48 bytes of
        // the array can be copied as they are.
        ASSERT_TRUE(buffer.GetChunk(0b1, 4, 0, DynamicVBO::kDrawQuads, &vertices, &indices));
        std::memcpy(vertices, quad, sizeof(quad));
        buffer.ReleaseChunk(4, 0);
        buffer.DrawChunk(*channels);
    }

    Pixel At(int x, int y) { return m_GLES.Context()->ReadPixel(x, y); }

    // Captured when the fixture is built, before SetUp makes any shader, so TearDown can put back
    // the name from before the test.
    std::string m_SavedName = ShaderLab::CurrentShaderName;
    TestDevice m_GLES;
    std::unique_ptr<shader_object_test_support::ShaderObjects> m_Objects;
    RenderTexture* m_Target = nullptr;
};

using TestDevices = ::testing::Types<GLES20TestDevice, GLES30TestDevice>;
struct TestDeviceNames
{
    template <class TestDevice>
    static std::string GetName(int)
    {
        // Any type other than the ES 2.0 device is named "GLES30", so a third device in the list
        // needs its own branch.
        return std::is_same_v<TestDevice, GLES20TestDevice> ? "GLES20" : "GLES30";
    }
};
TYPED_TEST_SUITE(HolesShaderGL, TestDevices, TestDeviceNames);

TYPED_TEST(HolesShaderGL, TheDarknessClearsRoundTheHoleAndKeepsThePicturesAlpha)
{
    Shader* shader = this->m_Objects->Make(HolesShaderText());
    ASSERT_TRUE(shader->IsSupported());
    EXPECT_EQ(shader->GetShaderName(), "Corvane/Holes");
    Darev::Material* material = this->m_Objects->MakeMaterial(shader);
    material->SetFloat(FastPropertyName("_Alpha").index, 0.8f);
    material->SetFloat(FastPropertyName("_Aspect").index, 1.0f);
    // All ten slots are written. The hole sits in slot 3, not the first, so a shader that read
    // slot 0 alone would fail; (0.5, 0.5) is the middle of the target, pixel corner (32, 32).
    for (int slot = 0; slot < 10; ++slot)
        material->SetColor(FastPropertyName(("_HolePosition" + std::to_string(slot)).c_str()).index,
                           slot == 3 ? ColorRGBAf{0.5f, 0.5f, 0.0f, 0.0f} : ColorRGBAf{-1.0f, -1.0f, 0.0f, 0.0f});
    this->DrawFullQuad(material->SetPass(0, 0));

    // Pixel centres from the hole at (32, 32): 0.5, 5.5 and 8.5 pixels, of 64 for a view height.
    EXPECT_EQ(this->At(32, 32), (Pixel{255, 255, 255, 255})) << "clear inside the hole";
    EXPECT_EQ(this->At(37, 32), (Pixel{255, 255, 255, 255}));
    // Black at 0.8 over white leaves 255 x (1 - 0.8) = 51. Blending alpha by the same factors
    // would give 0.8 x 0.8 + 0.2 = 0.84, about 214, so 255 shows that the target's alpha was left
    // alone.
    EXPECT_EQ(this->At(32, 40), (Pixel{51, 51, 51, 255})) << "dark past the soft edge";
    EXPECT_EQ(this->At(2, 60), (Pixel{51, 51, 51, 255})) << "empty slots cut nothing; alpha kept";
}
} // namespace holes_shader_gl_tests
