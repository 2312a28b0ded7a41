// Labels drawn through panels on the OpenGL ES 2.0 test device with the game's interface shaders,
// read back from a 320 x 240 picture (origin bottom-left) whose camera shows one unit a pixel
// around the origin: the glyph quads land where the pivot and alignment put them, in the label's
// colour, and an outline rings them in the effect colour.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Tests/Kits/InterfaceToolkit/PanelTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace LabelGLCases
{
using Pixel = std::array<uint8_t, 4>;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
const Pixel kClear{51, 102, 153, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kBlack{0, 0, 0, 255};

class UILabelGLTest : public PanelTest
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kWidth, kHeight, error, HeadlessGLContext::Target::Pbuffer)) << error;
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)});
        PanelTest::SetUp();

        SE::GameObject* eye = NewObject("Camera");
        eye->get_transform()->set_position(SE::Vector3(0, 0, -10));
        SE::Camera* camera = eye->AddComponent<SE::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(kHeight / 2.0f);
        camera->set_nearClipPlane(1.0f);
        camera->set_farClipPlane(20.0f);
        camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(SE::Color(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1));
    }
    void TearDown() override
    {
        UILabel::mList = nullptr;
        PanelTest::TearDown();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }
    // A font whose every glyph (10 x 12 below a 2 vader top offset, advance 10) covers its whole
    // white texture, and a red centred label of it, 100 x 40, in a panel.
    UILabel* NewLabel(const char* text)
    {
        UIPanel* panel = NewPanel("Panel");
        UIFont* font = NewObject("Font")->AddComponent<UIFont>();
        font->set_material(NewMaterial("Font"));
        BMFont* table = font->get_bmFont();
        table->set_charSize(20);
        table->set_texWidth(10);
        table->set_texHeight(12);
        for (int32_t ch = 0x20; ch < 0x7F; ++ch)
        {
            BMGlyph* glyph = table->GetGlyph(ch, true);
            glyph->width = 10;
            glyph->height = 12;
            glyph->offsetY = 2;
            glyph->advance = 10;
        }
        UILabel* label = NewObject("Label", panel->get_gameObject())->AddComponent<UILabel>();
        label->set_bitmapFont(font);
        label->set_fontSize(20);
        label->SetDimensions(100, 40);
        label->set_color(SE::Color(1, 0, 0, 1));
        label->set_text(Text(text));
        return label;
    }
    void Draw()
    {
        RunFrame();
        Renderer::UpdatePendingRenderers();
        m_GLES.Device()->BeginFrame();
        GetRenderManager().RenderCameras();
        m_GLES.Device()->EndFrame();
        m_Pixels = m_GLES.Context()->ReadPixels(0, 0, kWidth, kHeight);
    }
    // The pixel whose lower-left corner is world (x, y).
    Pixel At(int x, int y) const
    {
        const size_t at = (static_cast<size_t>(kHeight / 2 + y) * kWidth + static_cast<size_t>(kWidth / 2 + x)) * 4;
        return Pixel{m_Pixels[at], m_Pixels[at + 1], m_Pixels[at + 2], m_Pixels[at + 3]};
    }

    GLES20TestDevice m_GLES;
    Rectf m_SavedWindow;
    std::vector<uint8_t> m_Pixels;
};

// "ab" prints 20 x 20; centred in 100 x 40 its glyphs cover x -10..10 and y -4..8.
TEST_F(UILabelGLTest, GlyphsLandWhereThePivotAndAlignmentPutThem)
{
    NewLabel("ab");
    Draw();
    EXPECT_EQ(At(-9, 0), kRed);
    EXPECT_EQ(At(9, 7), kRed);
    EXPECT_EQ(At(-9, -4), kRed);
    EXPECT_EQ(At(-12, 0), kClear);
    EXPECT_EQ(At(11, 0), kClear);
    EXPECT_EQ(At(0, 9), kClear);
    EXPECT_EQ(At(0, -5), kClear);
}

TEST_F(UILabelGLTest, AnOutlineRingsTheGlyphsInTheEffectColour)
{
    UILabel* label = NewLabel("ab");
    label->set_effectStyle(UILabel::Effect::Outline);
    Draw();
    EXPECT_EQ(At(-9, 0), kRed) << "the text draws over its outline";
    EXPECT_EQ(At(-11, 0), kBlack);
    EXPECT_EQ(At(10, 0), kBlack);
    EXPECT_EQ(At(0, 8), kBlack);
    EXPECT_EQ(At(-12, 0), kClear);
}
}
