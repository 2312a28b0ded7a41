// Clipping panels drawn through the OpenGL ES 2.0 test device with the game's interface shaders,
// read back from a 320 x 240 picture (origin bottom-left) whose camera shows one unit a pixel
// around the origin: a soft-clipped panel shows its widgets only inside its region, nested panels
// give each level its parameters, and a mask texture cuts what its alpha hides.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "ScriptEngine/Materials.h"
#include "Tests/Kits/InterfaceToolkit/PanelTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace ClippingGLCases
{
using Pixel = std::array<uint8_t, 4>;
// The pbuffer, the window rectangle, the camera and the arithmetic in At all depend on these two
// constants.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Byte for byte the background colour SetUp gives the camera, so a pixel that no widget reached
// compares equal to it.
const Pixel kClear{51, 102, 153, 255};
const Pixel kRed{255, 0, 0, 255};
const SE::Color kRedColor(1, 0, 0, 1);

class UIPanelClippingGLTest : public PanelTest
{
protected:
    void SetUp() override
    {
        std::string error;
        // The base fixture and the camera come after the device and the GLSL factory, so whatever
        // they create already finds both in place.
        ASSERT_TRUE(m_GLES.Create(kWidth, kHeight, error, HeadlessGLContext::Target::Pbuffer)) << error;
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)});
        PanelTest::SetUp();

        SE::GameObject* eye = NewObject("Camera");
        eye->get_transform()->set_position(SE::Vector3(0, 0, -10));
        SE::Camera* camera = eye->AddComponent<SE::Camera>();
        camera->set_orthographic(true);
        // An orthographic size is half the visible height: 120 units over 120 pixels gives the
        // one-to-one scale that At relies on.
        camera->set_orthographicSize(kHeight / 2.0f);
        camera->set_nearClipPlane(1.0f);
        camera->set_farClipPlane(20.0f);
        camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(SE::Color(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1));
    }
    void TearDown() override
    {
        // The base fixture is torn down while the GL device still exists; the window rectangle and
        // the factory outlive a test, so both are reset here.
        PanelTest::TearDown();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    UIPanel* ClippingPanel(const char* name, SE::GameObject* parent, SE::Vector4 region,
                           UIDrawCall::Clipping clipping = UIDrawCall::Clipping::SoftClip)
    {
        UIPanel* panel = NewPanel(name, parent);
        panel->set_clipping(clipping);
        panel->set_baseClipRegion(region);
        // Zero softness gives the region a hard edge, so pixels near it are either the full widget
        // colour or the background and can be compared exactly.
        panel->set_clipSoftness(SE::Vector2(0, 0));
        return panel;
    }

    // One frame through the player loop, then the picture drawn again and read back.
    void Draw()
    {
        RunFrame();
        Renderer::UpdatePendingRenderers();
        m_GLES.Device()->BeginFrame();
        GetRenderManager().RenderCameras();
        m_GLES.Device()->EndFrame();
        m_Pixels = m_GLES.Context()->ReadPixels(0, 0, kWidth, kHeight);
    }
    // The pixel at world (x, y).
    Pixel At(int x, int y) const
    {
        // Rows run from the bottom, four bytes a pixel: At(25, -25) reads row 95, column 185, so
        // byte 122340. There is no bounds check: x must lie in -160 to 159 and y in -120 to 119.
        const size_t at = (static_cast<size_t>(kHeight / 2 + y) * kWidth + static_cast<size_t>(kWidth / 2 + x)) * 4;
        return Pixel{m_Pixels[at], m_Pixels[at + 1], m_Pixels[at + 2], m_Pixels[at + 3]};
    }
    static SE::Color Property(UIDrawCall* dc, const std::string& name)
    {
        // Vector parameters come back through the colour getter, so r, g, b, a stand for x, y, z,
        // w.
        return dc->get_dynamicMaterial()->GetColor(Text(name.c_str()));
    }

    GLES20TestDevice m_GLES;
    Rectf m_SavedWindow;
    std::vector<uint8_t> m_Pixels;
};


TEST_F(UIPanelClippingGLTest, ASoftClippedPanelShowsItsWidgetsOnlyInsideItsRegion)
{
    // The region covers -30 to 30 on both axes while the quad covers -50 to 50, which leaves a
    // ring where only clipping explains a background pixel.
    UIPanel* panel = ClippingPanel("Clip", nullptr, SE::Vector4(0, 0, 60, 60));
    NewQuad("Red", panel->get_gameObject(), NewMaterial(), kRedColor, 0.0f, 0.0f, 0);
    Draw();

    ASSERT_EQ(DrawCalls(panel).size(), 1u);
    UIDrawCall* dc = DrawCalls(panel)[0];
    EXPECT_TRUE(dc->get_isClipped());
    EXPECT_EQ(ScriptRuntime::StringToUTF8(dc->get_dynamicMaterial()->get_shader()->get_name()),
              "Hidden/Unlit/Transparent Colored 1");
    EXPECT_EQ(ScriptRuntime::StringToUTF8(dc->get_shader()->get_name()), "Unlit/Transparent Colored")
        << "the shader asked for stays apart from the variant";
    // The range holds minus the centre over the half size, then one over the half size: a side of
    // 60 gives 1/30.
    const SE::Color range = Property(dc, "_ClipRange0");
    EXPECT_FLOAT_EQ(range.r, 0.0f);
    EXPECT_FLOAT_EQ(range.g, 0.0f);
    EXPECT_FLOAT_EQ(range.b, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(range.a, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(Property(dc, "_ClipArgs0").r, 1000.0f) << "no softness: a hard edge";

    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(25, -25), kRed);
    EXPECT_EQ(At(35, 0), kClear) << "inside the quad, outside the region";
    EXPECT_EQ(At(-45, 45), kClear);
}

TEST_F(UIPanelClippingGLTest, NestedClippingPanelsGiveEveryLevelItsParameters)
{
    UIPanel* outer = ClippingPanel("Level0", nullptr, SE::Vector4(0, 0, 200, 200));
    UIPanel* inner = outer;
    for (const char* name : {"Level1", "Level2", "Level3"})
        inner = ClippingPanel(name, inner->get_gameObject(), SE::Vector4(0, 0, 200, 200));
    // The innermost region now spans x -10 to 30, off centre so that its parameters differ from
    // those of the three levels around it.
    inner->set_baseClipRegion(SE::Vector4(10, 0, 40, 40));
    NewQuad("Red", inner->get_gameObject(), NewMaterial(), kRedColor, 0.0f, 0.0f, 0);
    Draw();

    EXPECT_EQ(inner->get_clipCount(), 4);
    ASSERT_EQ(DrawCalls(inner).size(), 1u);
    UIDrawCall* dc = DrawCalls(inner)[0];
    EXPECT_EQ(ScriptRuntime::StringToUTF8(dc->get_dynamicMaterial()->get_shader()->get_name()),
              "Hidden/Unlit/Transparent Colored 4");
    // Level 0 is the draw call's own panel, the outer ones follow.
    EXPECT_FLOAT_EQ(Property(dc, "_ClipRange0").r, -10.0f / 20.0f);
    for (int level = 1; level < 4; ++level)
        EXPECT_FLOAT_EQ(Property(dc, "_ClipRange" + std::to_string(level)).b, 1.0f / 100.0f) << level;
    EXPECT_EQ(At(25, 0), kRed);
    // x -15 lies within the quad and the three outer regions, so only the innermost one can have
    // cut it.
    EXPECT_EQ(At(-15, 0), kClear) << "the innermost region";
}

TEST_F(UIPanelClippingGLTest, AMaskTextureHidesWhatItsAlphaHides)
{
    auto* mask = ScriptNew<SE::Texture2D>(2, 1, SE::TextureFormat::ARGB32, false);
    m_ObjectIDs.push_back(mask->GetInstanceID());
    auto* texels = ScriptNewArray<SE::Color>(2);
    (*texels)[0] = SE::Color(1, 1, 1, 1);
    (*texels)[1] = SE::Color(1, 1, 1, 0);
    mask->SetPixels(texels);
    mask->Apply(false, false);
    // Stretched over 100 units, the two texels have their centres at x -25 and 25; point filtering
    // gives each half one alpha, with no blend to spoil the exact colour comparison.
    mask->set_filterMode(SE::FilterMode::Point);

    UIPanel* panel = ClippingPanel("Mask", nullptr, SE::Vector4(0, 0, 100, 100), UIDrawCall::Clipping::TextureMask);
    panel->set_clipTexture(mask);
    NewQuad("Red", panel->get_gameObject(), NewMaterial(), kRedColor, 0.0f, 0.0f, 0);
    Draw();

    ASSERT_EQ(DrawCalls(panel).size(), 1u);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(DrawCalls(panel)[0]->get_dynamicMaterial()->get_shader()->get_name()),
              "Hidden/Unlit/Transparent Colored (TextureClip)");
    EXPECT_EQ(At(-25, 0), kRed);
    EXPECT_EQ(At(25, 0), kClear);
}
}
