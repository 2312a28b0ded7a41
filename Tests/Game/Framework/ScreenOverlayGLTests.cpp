// The screen overlay and the camera loading screen over the running engine, drawn on the
// OpenGL ES 2.0 test device with the demo data's overlay shader: where the overlay stands in
// front of a camera, how its fades move the tint and leave it shown or hidden, the cameras it
// follows, its texture and its missing-shader error; the loading screen's own camera and picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/CameraAndTextureLoadingScreen.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ScreenOverlay.h"
#include "Game/Framework/SimpleTextureScreenOverlay.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Support/TestPaths.h"

namespace FrameworkTests
{
namespace
{
namespace SE = RevazErevav;
using Corvane::Anim::Transition;
using Pixel = std::array<uint8_t, 4>;
// The window takes this size too, so pixels map one to one to the view, whose aspect is 64/48 =
// 4/3. The pixel counts in the loading screen test rest on these two numbers.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

std::string OverlayShaderText()
{
    std::ifstream file(ProjectSourceDirectory() / "Assets/Demos/EngineTour/Mobile-Transparent-VertexColor.shader");
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The engine objects of the classes the overlays make that exist now.
std::set<InstanceID> AssetIDs()
{
    // Ids are kept rather than pointers, because the address of a destroyed object can be used
    // again by a new one, which would then pass for an old one.
    std::set<InstanceID> ids;
    for (int classID : {Darev::Material::kClassID, Texture2D::kClassID, Mesh::kClassID})
    {
        std::vector<Object*> found;
        FindObjectPointersOfClassID(classID, &found, false);
        for (Object* object : found)
            ids.insert(object->GetInstanceID());
    }
    return ids;
}

bool SameColor(SE::Color a, SE::Color b)
{
    // Exact comparison with no tolerance, so it suits colours that were set as they stand. Values
    // worked out by a running fade are compared with EXPECT_NEAR instead.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A camera at `position` looking along +z that clears to blue.
SE::Camera* MakeCamera(const char* name, SE::Vector3 position)
{
    // The rotation is left at its default, which gives the view along +z. Blue is the background
    // because the overlay's black adds nothing to that channel, so the blue left in a pixel tells
    // how much the overlay let through.
    auto* eye = ScriptNew<SE::GameObject>(Framework::Text(name));
    eye->get_transform()->set_position(position);
    SE::Camera* camera = eye->AddComponent<SE::Camera>();
    camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(SE::Color(0, 0, 1, 1));
    return camera;
}

// Gives each test a fresh device, shader set and time manager. The overlay keeps its instance and
// settings in statics, and its assets are engine objects that outlive the script objects, so
// TearDown has to undo both.
class ScreenOverlayGLTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetFrameworkGlobals();
        m_Time->ResetTime();
        // Saved before the overlay shader is made from its text, and put back at the end of
        // TearDown, since it is a global shared with other tests.
        m_SavedShaderName = ShaderLab::CurrentShaderName;
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kWidth, kHeight, error, HeadlessGLContext::Target::Pbuffer)) << error;
        // Registered before the shader is made, so that its GLSL programs can be created on the
        // device that now exists. TearDown takes the factory out again after the shaders and the
        // device are gone.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_Shaders.emplace();
        m_Shaders->Make(OverlayShaderText());
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kWidth, kHeight});
        // Taken last, so what SetUp itself made counts as already there, and a material, texture
        // or mesh with an id outside this set at TearDown came from the test body.
        m_AssetsBefore = AssetIDs();
    }

    void TearDown() override
    {
        DestroyFrameworkObjects();
        // The loop runs over a copy of the ids, so destroying objects does not disturb it. Each id
        // is looked up again before use, which skips an object that went away together with an
        // earlier one.
        for (InstanceID id : AssetIDs())
            if (m_AssetsBefore.count(id) == 0)
                if (Object* object = FindObjectInMap(id))
                    DestroySingleObject(object);
        // A static that points at an array made by one test; left set, it would choose the texture
        // of the next test's overlay.
        SimpleTextureScreenOverlay::overlayResourceTextures = nullptr;
        ResetFrameworkGlobals();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        // The shaders go while the device still exists, because their GPU programs belong to it.
        m_Shaders.reset();
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        ShaderLab::CurrentShaderName = m_SavedShaderName;
    }

    static SimpleTextureScreenOverlay* Overlay()
    {
        // The first call in a test makes the overlay, so cameras, shaders and static settings that
        // it should pick up must be in place before. The cast gives null if another kind of
        // overlay is installed.
        return dynamic_cast<SimpleTextureScreenOverlay*>(Corvane::ScreenOverlay::get_impl());
    }

    // One frame of every camera; the pixels from the bottom row up.
    std::vector<uint8_t> Draw()
    {
        // Brings renderers that were moved or switched since the last frame up to date before the
        // cameras draw them.
        Renderer::UpdatePendingRenderers();
        m_GLES.Device()->BeginFrame();
        GetRenderManager().RenderCameras();
        m_GLES.Device()->EndFrame();
        return m_GLES.Context()->ReadPixels(0, 0, kWidth, kHeight);
    }

    // How many pixels differ from `expected` by more than 1 in a colour channel.
    static int PixelsOtherThan(const std::vector<uint8_t>& pixels, Pixel expected)
    {
        // A pixel counts once however many channels differ, hence the break, and alpha is ignored.
        // The bytes are promoted to int before the subtraction, so a negative difference does not
        // wrap. The tolerance of 1 absorbs rounding in the blend.
        int differing = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(pixels[i + channel] - expected[channel]) > 1)
                {
                    ++differing;
                    break;
                }
        return differing;
    }

    static Pixel At(const std::vector<uint8_t>& pixels, int x, int yFromBottom)
    {
        // Four bytes per pixel, rows from the bottom: (32, 24) lies at (24 * 64 + 32) * 4 = 6272.
        // x must be below kWidth and yFromBottom below kHeight.
        const size_t at = (static_cast<size_t>(yFromBottom) * kWidth + x) * 4;
        return Pixel{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // Started before the time manager is made; diagnostics read the engine time.
    struct EngineStarted
    {
        EngineStarted() { StartGameTestEngine(); }
    } m_Engine;
    // Members are constructed in the order they are declared, so this has to stay below m_Engine.
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    GLES20TestDevice m_GLES;
    // Optional, so that TearDown can end the shaders before the device, and a test can swap them
    // for an empty set.
    std::optional<shader_object_test_support::ShaderObjects> m_Shaders;
    std::string m_SavedShaderName;
    Rectf m_SavedWindow;
    std::set<InstanceID> m_AssetsBefore;
};
}

TEST_F(ScreenOverlayGLTest, TheOverlayStandsJustBeyondTheNearPlaneScaledToAnOrthographicView)
{
    SE::Camera* camera = MakeCamera("Eye", SE::Vector3(1, 2, -10));
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    camera->set_aspect(1.5f);
    camera->set_nearClipPlane(0.4f);
    camera->get_gameObject()->set_layer(8);
    // Nothing hands this camera to the overlay; the tag lets it be found when Overlay() makes the
    // overlay, so it must be set first. Tags are set on the engine object, which is reached
    // through the instance id.
    static_cast<GameObject*>(FindObjectInMap(camera->get_gameObject()->GetInstanceID()))->SetTag(kMainCameraTag);

    SimpleTextureScreenOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Framework::Utf8(overlay->get_gameObject()->get_name()), "ScreenOverlay");
    EXPECT_TRUE(overlay->m_serviceStarted);
    // The overlay stands 5% beyond the near plane so that it is not clipped: 0.4 * 1.05 = 0.42 in
    // front of the camera, at z = -9.58.
    EXPECT_EQ(overlay->get_transform()->get_position(), SE::Vector3(1, 2, -10 + 0.4f * 1.05f));
    // The orthographic size is half the view's height, so the scale is half extents: 5 high and 5
    // * 1.5 = 7.5 wide, for a quad 2 units across.
    EXPECT_EQ(overlay->get_transform()->get_localScale(), SE::Vector3(7.5f, 5, 1));
    EXPECT_EQ(overlay->m_screenOverlay->get_gameObject()->get_layer(), 8);
    EXPECT_FALSE(overlay->get_isHidden()) << "a new overlay is shown";
    EXPECT_TRUE(SameColor(overlay->get_tintColor(), SE::Color(0.5f, 0.5f, 0.5f, 1.0f)));
    auto* texture = ScriptViewAs<SE::Texture>(overlay->m_screenOverlay->get_sharedMaterial()->get_mainTexture());
    ASSERT_NE(texture, nullptr);
    // No resource textures are named here, so this is the small one-colour texture the overlay
    // makes for itself.
    EXPECT_EQ(texture->get_width(), 4);
    EXPECT_EQ(texture->get_height(), 4);

    // A perspective camera moves the overlay but keeps its scale.
    SE::Camera* wide = MakeCamera("Wide", SE::Vector3(0, 0, -3));
    wide->get_gameObject()->set_layer(9);
    // The camera travels as the notification's argument. The overlay listens since its service was
    // started, and takes over both the position and the layer of the new camera.
    Corvane::App::NotificationBus::Send(Framework::Text("becometopcamera"), wide);
    EXPECT_EQ(overlay->get_transform()->get_position(), SE::Vector3(0, 0, -3 + wide->get_nearClipPlane() * 1.05f));
    EXPECT_EQ(overlay->get_transform()->get_localScale(), SE::Vector3(7.5f, 5, 1));
    EXPECT_EQ(overlay->m_screenOverlay->get_gameObject()->get_layer(), 9);

    // A second start changes nothing; once stopped the overlay follows no camera.
    SE::MeshRenderer* quad = overlay->m_screenOverlay;
    // Starting a running service must not build a second quad, so the renderer pointer stays the
    // same.
    overlay->StartService();
    EXPECT_EQ(overlay->m_screenOverlay, quad);
    overlay->StopService();
    Corvane::App::NotificationBus::Send(Framework::Text("becometopcamera"), camera);
    EXPECT_EQ(overlay->get_transform()->get_position().z, -3 + wide->get_nearClipPlane() * 1.05f);
    // Starting again after a stop does not take up the following: the overlay stays in front of
    // Wide, where a move to the first camera would have given z = -9.58.
    overlay->StartService();
    Corvane::App::NotificationBus::Send(Framework::Text("becometopcamera"), camera);
    EXPECT_EQ(overlay->get_transform()->get_position().z, -3 + wide->get_nearClipPlane() * 1.05f);

    ConsoleCapture console;
    overlay->SetupForCamera(nullptr);
    EXPECT_NE(console.Text().find("] SimpleTextureScreenOverlay::SetupForCamera has no camera to cover"),
              std::string::npos)
        << console.Text();
}

TEST_F(ScreenOverlayGLTest, FadesMoveTheTintAlphaAndAFadeInEndsShownAFadeOutHidden)
{
    SimpleTextureScreenOverlay* overlay = Overlay();
    // Both halfway values mean a progress of 0.75 at half the time, not 0.5, as an ease-out of 1 -
    // (1 - t)^2 gives: 1 - 0.5 * 0.5 = 0.75. The fade in reads it directly, the fade out as 1 -
    // 0.75 = 0.25.
    const struct
    {
        bool fadeIn;
        float alphaHalfway;
        bool hiddenAtEnd;
    } rows[] = {{true, 0.75f, false}, {false, 0.25f, true}};
    for (const auto& row : rows)
    {
        // Each row starts from a hidden overlay, so that the fade's own showing of it can be seen
        // as a change.
        overlay->Hide(true);
        EXPECT_TRUE(overlay->get_isHidden());
        Transition* fade = row.fadeIn ? Corvane::ScreenOverlay::PrepareFadeIn(1.0f)
                                      : Corvane::ScreenOverlay::PrepareFadeOut(1.0f);
        EXPECT_TRUE(overlay->get_isHidden()) << "prepared, not started";
        // The first argument is a clock time, not an offset. Started at 10 with a duration of 1,
        // the fade is halfway at 10.5 and done at 11.
        fade->StartTransition(10.0f, false);
        EXPECT_FALSE(overlay->get_isHidden()) << "a fade shows the overlay at its start";
        fade->UpdateTransition(10.5f, 0.5f);
        const SE::Color halfway = overlay->get_tintColor();
        EXPECT_NEAR(halfway.a, row.alphaHalfway, 1e-5f) << row.fadeIn;
        // The fade works on alpha alone; the grey of the tint stays.
        EXPECT_EQ(halfway.r, 0.5f);
        fade->UpdateTransition(11.0f, 0.5f);
        EXPECT_TRUE(fade->get_isTransitionComplete());
        // Compared exactly, since the last update must land on the end value and not merely near
        // it.
        EXPECT_EQ(overlay->get_tintColor().a, row.fadeIn ? 1.0f : 0.0f);
        EXPECT_EQ(overlay->get_isHidden(), row.hiddenAtEnd) << row.fadeIn;
    }
}

TEST_F(ScreenOverlayGLTest, AFadedInOverlayCoversTheViewInBlackAndAFadedOutOneLeavesItAlone)
{
    SE::Camera* camera = MakeCamera("Eye", SE::Vector3(0, 0, -10));
    camera->set_orthographic(true);
    camera->set_orthographicSize(3.0f);
    // The camera's aspect is not set, so it follows the 64 by 48 window. Counting zero other
    // pixels below then also shows that the scaled quad reaches all the edges of the view.
    Corvane::ScreenOverlay::SetupForCamera(camera);

    Transition* fadeIn = Corvane::ScreenOverlay::PrepareFadeIn(1.0f);
    fadeIn->StartTransition(0.0f, false);
    fadeIn->UpdateTransition(0.5f, 0.5f);
    const std::vector<uint8_t> halfway = Draw();
    // Black at alpha 0.75 leaves a quarter of the blue: 255 * 0.25 = 63.75, which rounds to 64.
    EXPECT_EQ(PixelsOtherThan(halfway, Pixel{0, 0, 64}), 0) << "alpha 0.75 over blue";
    fadeIn->UpdateTransition(1.0f, 0.5f);
    const std::vector<uint8_t> covered = Draw();
    EXPECT_EQ(PixelsOtherThan(covered, Pixel{0, 0, 0}), 0);

    Transition* fadeOut = Corvane::ScreenOverlay::PrepareFadeOut(1.0f);
    fadeOut->StartTransition(2.0f, false);
    // One update takes the fade from start to end. The renderer is then off, so the frame shows
    // the plain clear colour.
    fadeOut->UpdateTransition(3.0f, 1.0f);
    const std::vector<uint8_t> uncovered = Draw();
    EXPECT_EQ(PixelsOtherThan(uncovered, Pixel{0, 0, 255}), 0);
}

TEST_F(ScreenOverlayGLTest, TheOverlayTextureIsTheFirstResourceFoundElseOneOfTheOverlayColour)
{
    // None of the three entries yields a texture, the first being null, so the search must pass
    // over them and fall back to a texture filled with overlayColor.
    auto* names = ScriptNewArray<ScriptString*>(3);
    (*names)[0] = nullptr;
    (*names)[1] = Framework::Text("");
    (*names)[2] = Framework::Text("NoSuchTexture");
    SimpleTextureScreenOverlay::overlayResourceTextures = names;
    SimpleTextureScreenOverlay::set_overlayColor(SE::Color(1, 0, 0, 1));
    SE::Camera* camera = MakeCamera("Eye", SE::Vector3(0, 0, -10));
    camera->set_orthographic(true);
    Corvane::ScreenOverlay::SetupForCamera(camera);
    // The overlay has already made its texture, so putting the static colour back does not change
    // the picture. The tint of 0.5 turns a red of 255 into 127.5, drawn as 128, and its alpha of 1
    // hides the blue.
    SimpleTextureScreenOverlay::set_overlayColor(SE::Color(0, 0, 0, 1));
    // Red texels at the full grey tint: half red over nothing.
    EXPECT_EQ(PixelsOtherThan(Draw(), Pixel{128, 0, 0}), 0);
}

TEST_F(ScreenOverlayGLTest, AMissingShaderIsReportedAndLeavesTheOverlayWithoutMaterial)
{
    // Replaces the shaders from SetUp with an empty set. This must come before Overlay(), because
    // the shader is looked up while the overlay is made.
    m_Shaders.reset();
    m_Shaders.emplace();
    // Capturing starts before Overlay(), which reports the error as it builds the overlay.
    ConsoleCapture console;
    SimpleTextureScreenOverlay* overlay = Overlay();
    EXPECT_NE(console.Text().find("] SimpleTextureScreenOverlay::CreateOverlay failed to load shader for name "
                                  "'Mobile/Transparent/Vertex Color'"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(overlay->m_screenOverlay->get_sharedMaterial(), nullptr);
    // Its fades still run and switch the renderer.
    Transition* fade = overlay->PrepareFadeOut(1.0f);
    fade->StartTransition(0.0f, false);
    fade->UpdateTransition(1.0f, 1.0f);
    EXPECT_TRUE(overlay->get_isHidden());
    // Without a material there is nowhere to keep a tint, so the getter answers with the clear
    // colour.
    EXPECT_TRUE(SameColor(overlay->get_tintColor(), SE::Color::get_clear()));
}

TEST_F(ScreenOverlayGLTest, TheLoadingScreenDrawsItsPictureWithItsOwnCameraOverEverything)
{
    MakeCamera("Scene", SE::Vector3(0, 0, -10))->set_orthographic(true);
    auto* holder = ScriptNew<SE::GameObject>(Framework::Text("LoadingScreen"));
    auto* screen = holder->AddComponent<CameraAndTextureLoadingScreenSpiImpl>();
    ASSERT_TRUE(screen->m_created);
    // The scene camera's default mask includes layer 31, so it is this distance that keeps the
    // picture out of its view.
    EXPECT_EQ(screen->get_transform()->get_position(), SE::Vector3(1000000, 100000, 100000));
    SE::Camera* own = screen->m_overlayCamera;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->get_nearClipPlane(), 0.0f);
    EXPECT_EQ(own->get_farClipPlane(), 0.1f);
    EXPECT_TRUE(own->get_orthographic());
    EXPECT_EQ(own->get_orthographicSize(), 1.0f);
    // The highest depth makes this camera draw last. Clearing depth but not colour lets its
    // picture cover the scene while the scene's pixels stay around it.
    EXPECT_EQ(own->get_depth(), std::numeric_limits<float>::max());
    EXPECT_EQ(own->get_clearFlags(), SE::CameraClearFlags::Depth);
    // The mask holds just the bit of layer 31. The shift is done unsigned because that bit is the
    // sign bit of an int32_t.
    EXPECT_EQ(own->get_cullingMask(), static_cast<int32_t>(1u << 31));
    EXPECT_EQ(holder->get_layer(), 31);
    SE::GameObject* picture = screen->m_screenOverlay->get_gameObject();
    EXPECT_EQ(Framework::Utf8(picture->get_name()), "LoadingScreenImg");
    EXPECT_EQ(picture->get_layer(), 31);
    EXPECT_EQ(picture->get_transform()->get_localScale(), SE::Vector3(1, 1, 1));

    // The picture, 2 units square in a view 2 units high and 64/48 of that wide, covers the
    // middle in black; the scene camera's blue shows at the sides.
    const std::vector<uint8_t> shown = Draw();
    EXPECT_EQ(At(shown, 32, 24), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(shown, 1, 24), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(shown, 62, 24), (Pixel{0, 0, 255, 255}));

    // The fade out comes first because the screen starts out shown; the fade in then has to bring
    // back what the first row switched off.
    const struct
    {
        bool fadeIn;
        float alphaHalfway;
        bool shownAtEnd;
    } rows[] = {{false, 0.25f, false}, {true, 0.75f, true}};
    for (const auto& row : rows)
    {
        Transition* fade = row.fadeIn ? screen->PrepareFadeIn(0.5f) : screen->PrepareFadeOut(0.5f);
        fade->StartTransition(4.0f, false);
        EXPECT_TRUE(screen->m_screenOverlay->get_enabled());
        EXPECT_TRUE(own->get_enabled());
        // With a duration of 0.5, 4.25 is halfway and gives the same eased alphas as the screen
        // overlay: 0.25 going out and 0.75 coming in.
        fade->UpdateTransition(4.25f, 0.25f);
        EXPECT_NEAR(screen->get_tintColor().a, row.alphaHalfway, 1e-5f) << row.fadeIn;
        fade->UpdateTransition(4.5f, 0.25f);
        EXPECT_EQ(screen->get_tintColor().a, row.fadeIn ? 1.0f : 0.0f);
        EXPECT_EQ(screen->m_screenOverlay->get_enabled(), row.shownAtEnd) << row.fadeIn;
        EXPECT_EQ(own->get_enabled(), row.shownAtEnd) << row.fadeIn;
        // The view is 2 units high on 48 pixels, so the picture is 48 pixels wide and leaves (64 -
        // 48) / 2 = 8 blue columns on each side: 2 * 8 * 48 = 768 pixels that are not black.
        // Hidden, the whole frame is blue.
        EXPECT_EQ(PixelsOtherThan(Draw(), row.shownAtEnd ? Pixel{0, 0, 0} : Pixel{0, 0, 255}),
                  row.shownAtEnd ? 2 * 8 * kHeight : 0)
            << row.fadeIn;
    }
}

TEST_F(ScreenOverlayGLTest, ALoadingScreenOnLayerZeroKeepsTheDefaultCullingMask)
{
    // The layer is a static read while the component is being added, so it is changed just around
    // AddComponent and put back before the checks can end the test.
    const int32_t savedLayer = CameraAndTextureLoadingScreenSpiImpl::overlayLayer;
    CameraAndTextureLoadingScreenSpiImpl::overlayLayer = 0;
    auto* holder = ScriptNew<SE::GameObject>(Framework::Text("LoadingScreen"));
    auto* screen = holder->AddComponent<CameraAndTextureLoadingScreenSpiImpl>();
    CameraAndTextureLoadingScreenSpiImpl::overlayLayer = savedLayer;
    // -1 has all bits set, so the camera sees every layer. A mask built from layer 0 would have
    // been 1 << 0 = 1.
    EXPECT_EQ(screen->m_overlayCamera->get_cullingMask(), -1);
    EXPECT_EQ(screen->m_screenOverlay->get_gameObject()->get_layer(), 0);
}
}
