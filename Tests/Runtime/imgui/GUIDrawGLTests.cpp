// GUI drawing on the OpenGL ES 2.0 device into a 64x64 render texture, through the clip stack's
// repaint projection, the blend material of the demo's Internal-GUITextureClip shader and the
// clip texture: a button's background lands on its rectangle and nothing shows outside the clip.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/gui/GUIClipState.h"
#include "Runtime/imgui/gui/GUIContent.h"
#include "Runtime/imgui/gui/GUIControls.h"
#include "Runtime/imgui/gui/GUIMaterials.h"
#include "Runtime/imgui/gui/GUIState.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/TestPaths.h"

namespace gui_draw_gl_tests
{
using Pixel = std::array<uint8_t, 4>;

Shader* gClipShader = nullptr;

class GUIDrawGL : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(64, 64, error)) << error;
        m_Objects = std::make_unique<shader_object_test_support::ShaderObjects>();
        gClipShader = m_Objects->Make(DemoAssetText("Internal-GUITextureClip.shader"));
        ASSERT_TRUE(gClipShader->IsSupported());
        // Asked for by name as the built-in resources serve it.
        SetBuiltinShaderLookup([](const char* name) {
            return std::strcmp(name, "Internal-GUITextureClip.shader") == 0 ? gClipShader : nullptr;
        });
        m_Target = CreateObjectOfType<RenderTexture>();
        m_Target->SetWidth(64);
        m_Target->SetHeight(64);
        ASSERT_TRUE(RenderTexture::SetActive(m_Target));
        const float black[4] = {0, 0, 0, 1};
        GetGfxDevice().SetViewport(0, 0, 64, 64);
        GetGfxDevice().Clear(7, black, 1.0f, 0);

        m_Red = CreateObjectOfType<Texture2D>();
        m_Red->InitTexture(4, 4, kTexFormatRGBA32, 0);
        const ColorRGBAf red[16] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1},
                                    {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1},
                                    {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
        m_Red->SetPixels(0, 0, 4, 4, 16, red);
        m_Red->Apply(false, false);

        ASSERT_EQ(GetGUIStatePointer(), nullptr);
        CreateGUIState();
    }
    void TearDown() override
    {
        DestroyGUIState();
        // The GUI's material and clip texture are made again by the next user.
        if (Darev::Material* material = GetGUIBlendMaterial())
            DestroySingleObject(material);
        if (Texture2D* clip = GetGUIClipTexture())
        {
            ShaderLab::GetGlobalPropertySheet().SetTexture(FastPropertyName("_GUIClipTexture").index, nullptr);
            DestroySingleObject(clip);
        }
        // The sheet's texel-size links point into this test's device, which goes next.
        ShaderLab::GetGlobalPropertySheet().Clear();
        if (m_Red != nullptr)
            DestroySingleObject(m_Red);
        if (m_Target != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            DestroySingleObject(m_Target);
        }
        m_Objects.reset();
        gClipShader = nullptr;
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    // The pixel at GUI coordinates (y down from the top).
    Pixel At(int x, int y) { return m_GLES.Context()->ReadPixel(x, 63 - y); }

    GLES20TestDevice m_GLES;
    std::unique_ptr<shader_object_test_support::ShaderObjects> m_Objects;
    RenderTexture* m_Target = nullptr;
    Texture2D* m_Red = nullptr;
};

TEST_F(GUIDrawGL, AButtonDrawsItsBackgroundOnItsRectangleAndNothingOutsideTheClip)
{
    GUIState& state = GetGUIState();
    InputEvent& event = state.GetCurrentEvent();
    event.type = InputEvent::kRepaint;
    event.mousePosition = Vector2f{60, 60};
    GUIStyle style;
    style.m_Normal.m_Background = PPtr<Texture2D>(m_Red);
    GUIContent content;

    state.GetClipState().Begin(event);
    GUIDoButton(Rectf{10, 10, 100, 30}, content, style);
    EXPECT_EQ(At(15, 15), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(48, 38), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(5, 15), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(15, 45), (Pixel{0, 0, 0, 255}));

    // Inside a group that ends at x 30, the second button is cut at the group's edge.
    state.GetClipState().Push(event, Rectf{0, 42, 30, 20}, Vector2f{0, 0}, false, Vector2f{0, 0});
    GUIDoButton(Rectf{10, 2, 40, 10}, content, style);
    EXPECT_EQ(At(20, 48), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(40, 48), (Pixel{0, 0, 0, 255}));
    state.GetClipState().Pop(event);
    state.GetClipState().End(event);
}

// A position that is not a number has no pixels: the style draws nothing there and says so.
TEST_F(GUIDrawGL, APositionThatIsNotANumberDrawsNothingAndSaysSo)
{
    GUIState& state = GetGUIState();
    InputEvent& event = state.GetCurrentEvent();
    event.type = InputEvent::kRepaint;
    GUIStyle style;
    style.m_Normal.m_Background = PPtr<Texture2D>(m_Red);
    GUIContent content;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    state.GetClipState().Begin(event);
    for (const Rectf& position : {Rectf{10, 10, nan, 30}, Rectf{nan, 10, 40, 30}, Rectf{10, 10, 40, infinity}})
    {
        ConsoleCapture console;
        style.Draw(position, content, false, false, false, false);
        EXPECT_NE(console.Text().find("GUIStyle drawn at a position that is not a finite number; nothing is drawn."),
                  std::string::npos);
        EXPECT_EQ(At(15, 15), (Pixel{0, 0, 0, 255}));
        EXPECT_EQ(At(40, 35), (Pixel{0, 0, 0, 255}));
    }
    state.GetClipState().End(event);
}
}
