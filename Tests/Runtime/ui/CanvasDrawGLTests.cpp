// Canvases drawn through the OpenGL ES 2.0 device (llvmpipe, packed depth-stencil) with the
// built-in "UI/Default" shader, read back from a 320 x 240 back buffer (origin bottom-left):
// overlay canvases over the picture with their sorting, masks through the stencil, group
// alphas, a camera canvas whose camera went, and world and camera canvases the cameras draw.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/ui/CanvasManager.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/ui/UITestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/TestPaths.h"

namespace canvas_draw_gl_tests
{
using namespace ui_test_support;
using Pixel = std::array<uint8_t, 4>;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kWhite{255, 255, 255, 255};
const Pixel kYellow{255, 255, 0, 255};

class CanvasDrawGLTest : public UITest
{
protected:
    // The order matters: the program factory and the device have to be there before the shader is
    // made, as its programs are built through them.
    void SetUp() override
    {
        UITest::SetUp();
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kWidth, kHeight, error)) << error;
        // The render manager outlives the test, so its window rectangle is kept here and put back
        // in TearDown.
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0, 0, kWidth, kHeight});
        SetScreenSize(kWidth, kHeight);
        m_Objects = std::make_unique<shader_object_test_support::ShaderObjects>();
        m_Shader = m_Objects->Make(DemoAssetText("UI-Default.shader"));
        ASSERT_TRUE(m_Shader->IsSupported());

        // A plain white texture leaves the quad's own colour unchanged, so the vaders read back
        // can be compared with the vertex colours.
        m_White = CreateObjectOfType<Texture2D>();
        m_White->InitTexture(2, 2, kTexFormatRGBA32, 0);
        const ColorRGBAf white[4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
        m_White->SetPixels(0, 0, 2, 2, 4, white);
        m_White->Apply(false, false);
        // Handed to m_Objects, which lets it go with the shader and materials while the device is
        // still up.
        m_Objects->Own(m_White);
    }
    // Canvases go first, then the renderers they queued in the scene, then shaders, materials and
    // texture. The device is destroyed only after what was made on it, and the factory is taken
    // out last.
    void TearDown() override
    {
        UITest::TearDown();
        GetRendererScene().ClearIntermediateRenderers();
        m_Objects.reset();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    Darev::Material* UIMaterial(float stencil = 0.0f, float stencilCompare = 8.0f)
    {
        // A new material for each call: two quads share a batch only if the test passes the same
        // material to both. The default stencil values let a quad draw without a mask.
        Darev::Material* material = m_Objects->MakeMaterial(m_Shader);
        material->SetFloat(InternPropertyName("_Stencil"), stencil);
        material->SetFloat(InternPropertyName("_StencilComp"), stencilCompare);
        return material;
    }
    // A child of the parent at its pivot with one quad in its own space.
    UI::CanvasRenderer& MakeQuad(const char* name, GameObject& parent, const Rectf& rect, ColorRGBA32 color,
                                 Darev::Material* material = nullptr)
    {
        UI::CanvasRenderer& renderer = AddRenderer(MakeRect(name, &parent));
        const std::vector<UI::UIVertex> quad = Quad(rect.x, rect.y, rect.GetRight(), rect.GetTop(), color);
        renderer.SetVertices(quad.data(), 4);
        // Without a given material the quad gets one of its own and so cannot join another quad's
        // batch.
        renderer.SetMaterial(material != nullptr ? material : UIMaterial(), m_White);
        return renderer;
    }
    // An overlay canvas: its pivot at the screen's centre, one canvas unit a vader.
    GameObject& MakeOverlay(const char* name)
    {
        GameObject& gameObject = MakeRect(name);
        AddCanvas(gameObject, UI::kScreenSpaceOverlay);
        // The canvas has to be laid out before quads are placed, since Vaders() counts on its
        // pivot being at the screen's centre.
        UI::GetCanvasManager().UpdateCanvasRectTransforms();
        return gameObject;
    }
    // Vaders counted from the screen's lower-left corner to the overlay's canvas units.
    static Rectf Vaders(float x0, float y0, float x1, float y1)
    {
        // The screen's centre is (160, 120), so the corner (40, 50) becomes (-120, -70), and 40 to
        // 120 across becomes a width of 80.
        return Rectf{x0 - kWidth / 2.0f, y0 - kHeight / 2.0f, x1 - x0, y1 - y0};
    }
    // Overlay canvases are drawn without a camera that would clear for them, so a test calls this
    // before drawing and reading back.
    void ClearScreen()
    {
        GfxDevice& device = GetGfxDevice();
        device.SetViewport(0, 0, kWidth, kHeight);
        const float black[4] = {0, 0, 0, 1};
        device.Clear(7, black, 1.0f, 0);
    }
    // Counts from the lower-left corner as Vaders() does, so a test uses the same numbers to place
    // a quad and to read it.
    Pixel At(int x, int y) { return m_GLES.Context()->ReadPixel(x, y); }

    GLES20TestDevice m_GLES;
    Rectf m_SavedWindow;
    std::unique_ptr<shader_object_test_support::ShaderObjects> m_Objects;
    Shader* m_Shader = nullptr;
    Texture2D* m_White = nullptr;
};

TEST_F(CanvasDrawGLTest, OverlayQuadsDrawInHierarchyOrderWithFewDraws)
{
    GameObject& canvas = MakeOverlay("Canvas");
    // Two materials for three quads: A and B share one, so they can be batched, and T has to be
    // drawn apart.
    Darev::Material* image = UIMaterial();
    Darev::Material* text = UIMaterial();
    MakeQuad("A", canvas, Vaders(40, 50, 120, 110), {255, 0, 0, 255}, image);
    MakeQuad("T", canvas, Vaders(80, 70, 160, 130), {0, 255, 0, 255}, text);
    MakeQuad("B", canvas, Vaders(200, 50, 280, 110), {0, 0, 255, 255}, image);
    ClearScreen();
    UI::GetCanvasManager().DrawOverlayCanvases();
    // The first point is in A alone, the second where T (from x 80) covers A (up to x 120). The
    // black one is in the gap between T's end at 160 and B's start at 200.
    EXPECT_EQ(At(60, 80), kRed);
    EXPECT_EQ(At(100, 90), kGreen) << "the text over the image";
    EXPECT_EQ(At(240, 80), kBlue);
    EXPECT_EQ(At(180, 80), kBlack);
    // T overlaps A and has to come after it. B overlaps nothing and is drawn ahead of T with A,
    // although it follows T in the hierarchy.
    EXPECT_EQ(UI::CanvasOf(canvas)->GetBatchCount(), 2) << "A and B in one batch";
}

TEST_F(CanvasDrawGLTest, AMaskClipsItsSubtreeAndItsUnmaskLetsGoOfTheStencil)
{
    GameObject& canvas = MakeOverlay("Canvas");
    // The mask spans x 60 to 180 and its child x 120 to 240, so the child should show only between
    // 120 and 180.
    UI::CanvasRenderer& mask = MakeQuad("Mask", canvas, Vaders(60, 170, 180, 230), {255, 255, 255, 255});
    mask.SetIsMask(true);
    // With these values the child draws only where the mask has marked the stencil with 1.
    Darev::Material* inside = UIMaterial(1.0f, 3.0f);
    MakeQuad("Child", *mask.GetGameObject(), Vaders(120, 185, 240, 215), {255, 255, 0, 255}, inside);
    // After the mask's subtree the same stencil test passes nowhere: the unmask cleared it.
    MakeQuad("Later", canvas, Vaders(0, 160, 320, 240), {0, 0, 255, 255}, UIMaterial(1.0f, 3.0f));
    ClearScreen();
    UI::GetCanvasManager().DrawOverlayCanvases();
    // Only the mask covers this point. It draws its own white as well as marking the stencil, and
    // the blue quad added last does not paint over it.
    EXPECT_EQ(At(80, 200), kWhite);
    EXPECT_EQ(At(150, 200), kYellow);
    EXPECT_EQ(At(210, 200), kBlack) << "the child outside its mask";
    // Only the last quad covers this point, and the mask never marked it, so the background stays.
    EXPECT_EQ(At(20, 200), kBlack);
}

TEST_F(CanvasDrawGLTest, AGroupsAlphaFadesItsElements)
{
    GameObject& canvas = MakeOverlay("Canvas");
    GameObject& group = MakeRect("Group", &canvas);
    // The group sits on an object between canvas and quad, so its alpha goes into the element and
    // not into the canvas's own alpha.
    AddGroup(group, 0.5f);
    MakeQuad("Faded", group, Vaders(260, 170, 320, 230), {255, 255, 255, 255});
    ClearScreen();
    UI::GetCanvasManager().DrawOverlayCanvases();
    const Pixel faded = At(290, 200);
    // White at alpha 128 over black gives 255 x 128 / 255 = 128; the tolerance of 1 allows for
    // rounding in the blend.
    EXPECT_NEAR(faded[0], 128, 1);
    EXPECT_NEAR(faded[1], 128, 1);
}

TEST_F(CanvasDrawGLTest, ACameraCanvasWhoseCameraWentDrawsAsAnOverlay)
{
    GameObject* cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
    // Roots are kept by instance ID and not by pointer, so destroying the camera below leaves no
    // stale pointer in the list.
    m_Roots.push_back(cameraObject->GetInstanceID());
    GameObject& gameObject = MakeRect("CameraCanvas");
    UI::Canvas& canvas = AddCanvas(gameObject, UI::kWorldSpace);
    // The canvas is off while its camera and mode change, so enabling it takes up both together.
    canvas.SetEnabled(false);
    canvas.GetCameraReference() = PPtr<Camera>(static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID)));
    canvas.SetRenderMode(UI::kScreenSpaceCamera);
    canvas.SetEnabled(true);
    DestroyObjectImmediate(cameraObject, true);
    // Laid out again now that the camera is gone: the quad below is placed with Vaders(), which
    // needs the overlay's scale and centred pivot.
    UI::GetCanvasManager().UpdateCanvasRectTransforms();
    MakeQuad("Quad", gameObject, Vaders(10, 10, 50, 50), {255, 0, 0, 255});
    ClearScreen();
    UI::GetCanvasManager().QueueCameraCanvases();
    // Without its camera the canvas puts nothing into the scene; the overlay pass below picks it
    // up instead.
    EXPECT_EQ(GetRendererScene().GetIntermediateRenderers().GetCount(), 0);
    UI::GetCanvasManager().DrawOverlayCanvases();
    EXPECT_EQ(At(30, 30), kRed);
}

TEST_F(CanvasDrawGLTest, WorldAndCameraCanvasesAreDrawnByTheCameras)
{
    GameObject* cameraObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
    m_Roots.push_back(cameraObject->GetInstanceID());
    auto* camera = static_cast<Camera*>(cameraObject->QueryComponentExactClassID(Camera::kClassID));
    GetHierarchyTransform(*cameraObject)->SetPosition(Vector3f(0, 0, -10));
    camera->SetOrthographic(true);
    // The size is half the view's height: 10 units over 240 vaders make 24 vaders a unit, with the
    // origin at (160, 120).
    camera->SetOrthographicSize(5.0f);
    camera->SetClearFlags(kCameraClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf{0, 0, 0, 1});

    // A world canvas at the origin: 24 vaders a unit.
    GameObject& world = MakeRect("World");
    AddCanvas(world, UI::kWorldSpace);
    // One unit high below the origin: it covers x 136 to 184 and y 96 to 120 on the screen.
    MakeQuad("WorldQuad", world, Rectf{-1, -1, 2, 1}, {255, 0, 255, 255});
    // A camera canvas 5 units in front: one canvas unit a vader, its pivot at the centre.
    GameObject& onCamera = MakeRect("OnCamera");
    UI::Canvas& cameraCanvas = AddCanvas(onCamera, UI::kWorldSpace);
    cameraCanvas.SetEnabled(false);
    cameraCanvas.GetCameraReference() = PPtr<Camera>(camera);
    cameraCanvas.SetPlaneDistance(5.0f);
    cameraCanvas.SetRenderMode(UI::kScreenSpaceCamera);
    cameraCanvas.SetEnabled(true);
    // The canvas has to be fitted to its camera before Vaders() can place a quad on it.
    cameraCanvas.UpdateCanvasRectTransform(true);
    MakeQuad("CameraQuad", onCamera, Vaders(0, 200, 40, 240), {0, 255, 255, 255});

    UI::CanvasManager& manager = UI::GetCanvasManager();
    manager.QueueWorldCanvases();
    manager.QueueCameraCanvases();
    // Only the world canvas adds to the scene's renderers here; the camera canvas shows up in the
    // picture without having added one.
    EXPECT_EQ(GetRendererScene().GetIntermediateRenderers().GetCount(), 1) << "the world canvas's batch";
    m_GLES.Device()->BeginFrame();
    GetRenderManager().RenderCameras();
    m_GLES.Device()->EndFrame();
    // (150, 110) lies in the world quad, while (150, 130) is just above its upper edge at 120.
    EXPECT_EQ(At(150, 110), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(At(150, 130), kBlack);
    EXPECT_EQ(At(20, 220), (Pixel{0, 255, 255, 255}));
    camera->SetEnabled(false);
}

TEST_F(CanvasDrawGLTest, TheDefaultMaterialsUseTheBuiltInShadersByName)
{
    // Has to be made before the default text material is asked for, since that one finds its
    // shader by name. The plain UI shader was made in SetUp.
    Shader* font = m_Objects->Make(DemoAssetText("UI-DefaultFont.shader"));
    ASSERT_TRUE(font->IsSupported());
    // The defaults are not made through m_Objects, so the test has to destroy them itself at the
    // end.
    Darev::Material* material = UI::Canvas::GetDefaultCanvasMaterial();
    Darev::Material* textMaterial = UI::Canvas::GetDefaultCanvasTextMaterial();
    EXPECT_EQ(material->GetShader(), m_Shader);
    EXPECT_STREQ(material->GetName(), "Default UI Material");
    EXPECT_EQ(material->GetHideFlags(), 13u);
    EXPECT_EQ(textMaterial->GetShader(), font);
    EXPECT_STREQ(textMaterial->GetName(), "Default Text Material");
    EXPECT_EQ(UI::Canvas::GetDefaultCanvasMaterial(), material) << "kept";
    // Made again after they went; they go with the test.
    DestroySingleObject(material);
    DestroySingleObject(textMaterial);
}
} // namespace canvas_draw_gl_tests
