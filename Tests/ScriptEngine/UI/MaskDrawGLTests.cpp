// Script-side masking drawn through the OpenGL ES 2.0 device with the built-in "UI/Default"
// shader: the canvas steps the player runs each frame (rect transforms, the will-render event
// that runs the rebuild queues, the overlay draw), read back from a 320 x 240 back buffer.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/ui/Canvas.h"
#include "Runtime/ui/CanvasManager.h"
#include "ScriptEngine/UI/Image.h"
#include "ScriptEngine/UI/Mask.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/TestPaths.h"

namespace ScriptEngineTests::UIMaskDraw
{
namespace
{
namespace SE = RevazErevav;
using Pixel = std::array<uint8_t, 4>;
// Renders a masked image with a child image and compares single pixels, so stencil, material and
// canvas order are tested together. SetUp builds the device, screen size, shader, material and
// white texture that the images need, and TearDown gives back the shared state it replaced. A test
// places images in top-left screen coordinates, draws a frame and reads pixels in the same
// coordinates. Back buffer, screen state and window share one size, which keeps one canvas unit on
// one pixel.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

class MaskDrawGLTest : public UIScriptSideTest
{
protected:
    void SetUp() override
    {
        // The GLSL program factory and the device have to be in place before the shader is made
        // further down.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kWidth, kHeight, error)) << error;
        // Remembers who made the screen manager, so that TearDown releases it only if this fixture
        // created it.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = kWidth;
        GetScreenState().currentHeight = kHeight;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0, 0, kWidth, kHeight});
        m_Shaders = std::make_unique<shader_object_test_support::ShaderObjects>();
        m_Shaders->Make(DemoAssetText("UI-Default.shader"));
        // The shader is looked up by name, so it has to be made from its source text first.
        m_Material = ScriptNew<SE::Material>(SE::Shader::Find(Text("UI/Default")));
        m_Material->set_name(Text("UI"));
        // The white texture graphics draw with; the test program has no built-in one.
        m_White = CreateObjectOfType<::Texture2D>();
        m_White->InitTexture(2, 2, kTexFormatRGBA32, 0);
        // White leaves the image's own colour unchanged when the shader multiplies the two, which
        // lets the tests compare exact colours.
        const ColorRGBAf white[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        m_White->SetPixels(0, 0, 2, 2, 4, white);
        m_White->Apply(false, false);
        // This static is shared by all graphics, so the old value is kept to be put back.
        m_SavedWhite = SE::UI::Graphic::s_WhiteTexture;
        SE::UI::Graphic::s_WhiteTexture = static_cast<SE::Texture2D*>(GetScriptingWrapper(m_White));
    }
    void TearDown() override
    {
        // The base cleans up first, while the material and the texture its graphics use still
        // exist.
        UIScriptSideTest::TearDown();
        // Restored before the texture is destroyed, so the static does not point at a dead object.
        SE::UI::Graphic::s_WhiteTexture = m_SavedWhite;
        DestroySingleObject(m_White);
        SE::Object::DestroyImmediate(m_Material);
        m_Shaders.reset();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        // The device goes after the shaders and the texture, which may hold resources on it.
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    // An image at vaders (x0, y0)-(x1, y1) from the screen's top-left, in its parent's top-left.
    SE::UI::Image* MakeImage(const char* name, SE::Transform* parent, float x0, float y0, float x1, float y1,
                             SE::Color color, Pixel origin = {0, 0, 0, 0})
    {
        SE::RectTransform* rect = MakeRect(name, parent, SE::Vector2(x1 - x0, y1 - y0));
        rect->set_anchorMin(SE::Vector2(0, 1));
        rect->set_anchorMax(SE::Vector2(0, 1));
        rect->set_pivot(SE::Vector2(0, 1));
        // Anchors and pivot sit at the top-left, and y grows upwards in a rect transform, hence
        // the minus. For Inside, (100, 70) under an origin of (40, 60) becomes (60, -10). The
        // origin is a Pixel, so its parts are bytes and cannot exceed 255; only the first two are
        // read.
        rect->set_anchoredPosition(SE::Vector2(x0 - origin[0], -(y0 - origin[1])));
        rect->get_gameObject()->AddComponent<SE::CanvasRenderer>();
        auto* image = rect->get_gameObject()->AddComponent<SE::UI::Image>();
        image->set_color(color);
        image->set_material(m_Material);
        return image;
    }
    // The frame's canvas steps, as the player takes them.
    void DrawFrame()
    {
        GfxDevice& device = GetGfxDevice();
        device.SetViewport(0, 0, kWidth, kHeight);
        const float black[4] = {0, 0, 0, 1};
        // Each frame starts from opaque black, so a black pixel means nothing was drawn there and
        // nothing of the frame before remains.
        device.Clear(7, black, 1.0f, 0);
        ::UI::GetCanvasManager().UpdateCanvasRectTransforms();
        ::UI::GetCanvasManager().SendWillRenderCanvases();
        ::UI::GetCanvasManager().DrawOverlayCanvases();
    }
    // Rows are read from the bottom up, so row 85 from the top is 240 - 1 - 85 = 154.
    Pixel AtFromTop(int x, int y) { return m_GLES.Context()->ReadPixel(x, kHeight - 1 - y); }

    GLES20TestDevice m_GLES;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen{};
    Rectf m_SavedWindow;
    std::unique_ptr<shader_object_test_support::ShaderObjects> m_Shaders;
    SE::Material* m_Material = nullptr;
    ::Texture2D* m_White = nullptr;
    SE::Texture2D* m_SavedWhite = nullptr;
};

TEST_F(MaskDrawGLTest, AMaskWithItsGraphicHiddenClipsItsChildToItsRect)
{
    SE::RectTransform* canvasRect = MakeRect("Canvas");
    SE::Canvas* canvas = canvasRect->get_gameObject()->AddComponent<SE::Canvas>();
    ScriptingObjectToObject<::UI::Canvas>(canvas)->SetRenderMode(::UI::kScreenSpaceOverlay);
    ::UI::GetCanvasManager().UpdateCanvasRectTransforms();

    SE::UI::Image* holder = MakeImage("Holder", canvasRect, 40, 60, 160, 110, SE::Color(1, 1, 1, 1));
    SE::UI::Mask* mask = Add<SE::UI::Mask>(holder);
    mask->set_showMaskGraphic(false);
    // Inside spans x 100 to 220 and its holder 40 to 160, so they share only 100 to 160. Along row
    // 85, x = 120 lies in both, 190 in the child alone and 50 in the holder alone.
    MakeImage("Inside", holder->get_transform(), 100, 70, 220, 100, SE::Color(1, 0, 1, 1), {40, 60, 0, 0});
    DrawFrame();
    const Pixel magenta{255, 0, 255, 255};
    const Pixel black{0, 0, 0, 255};
    EXPECT_EQ(AtFromTop(120, 85), magenta);
    EXPECT_EQ(AtFromTop(190, 85), black) << "the child outside its mask";
    EXPECT_EQ(AtFromTop(50, 85), black) << "the mask's own graphic writes no colour";

    mask->set_showMaskGraphic(true);
    DrawFrame();
    // With its graphic shown the holder paints white where the child does not cover it, and the
    // child still draws on top at x = 120.
    EXPECT_EQ(AtFromTop(50, 85), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(AtFromTop(120, 85), magenta);
    mask->set_enabled(false);
    DrawFrame();
    EXPECT_EQ(AtFromTop(190, 85), magenta) << "without the mask the child draws whole";
}
}
}
