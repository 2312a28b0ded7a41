// Image filters on the OpenGL ES 2.0 device on llvmpipe: scripts with "OnRenderImage" on an
// orthographic camera of size 5 at (0, 0, -10) over a 320 x 240 back buffer (24 pixels a
// unit) chained in component order, a filter inverting what the camera drew, one marked to run
// after the opaque queue (the transparent queue then draws over its result against the opaque
// depth, and the built-in copy takes it to the back buffer), and cameras that cannot use
// render textures or stop before their final stage. On the recording device: the
// intermediate textures' formats.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Runtime/camera/Blit.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/ImageFilters.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/RendererScene.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/CurrentCamera.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/TestPaths.h"

namespace image_filter_tests
{
using Pixel = std::array<uint8_t, 4>;
using namespace RenderLoopTestSupport;
// With an orthographic size of 5 the view is 10 units high, so 240 / 10 = 24 pixels a unit, and
// 320 / 24 gives about 13.3 units of width. The pixel positions the tests read follow from this.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The marker the engine looks for on an "OnRenderImage" method that runs after opaque geometry.
class ImageEffectOpaqueMarker : public System::Attribute
{
    SCRIPT_CLASS(ImageEffectOpaqueMarker, System::Attribute, kEngineAssemblyName, "RevazErevav", "ImageEffectOpaque")
};

// The engine calls the script instances, which hold no reference to the fixture, so their steps go
// to one static list. SetUp clears it, which keeps the entries of one test out of the next.
std::vector<std::string>& FilterLog()
{
    static std::vector<std::string> log;
    return log;
}

// The material the inverting filters draw with (set by the test that uses them).
Darev::Material* gInvertMaterial = nullptr;

// "<component index> -> texture" or "<component index> -> back buffer".
void LogFilterStep(ScriptObject* self, RevazErevav::Object* destination)
{
    // The index counts every component of the game object, with the transform at 0, so a script
    // added right after the camera logs 2. A null destination stands for the back buffer.
    auto* behaviour = ScriptingObjectToObject<::ScriptBehaviour>(self);
    const int index = behaviour->GetGameObject()->GetComponentIndex(behaviour);
    RenderTexture* texture = ScriptingObjectToObject<RenderTexture>(destination);
    FilterLog().push_back(std::to_string(index) + (texture != nullptr ? " -> texture" : " -> back buffer"));
}

// Passes the image on unchanged, so a chain of these must end with exactly the colours the camera
// drew, whatever its length.
class CopyFilter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CopyFilter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ImageFilterTests", "CopyFilter")
public:
    void OnRenderImage(RevazErevav::Object* source, RevazErevav::Object* destination)
    {
        LogFilterStep(this, destination);
        BlitCopy(ScriptingObjectToObject<RenderTexture>(source), ScriptingObjectToObject<RenderTexture>(destination));
    }
};

// Reads gInvertMaterial at the time of the call; the fixture sets it in SetUp before a frame can
// run.
class InvertFilter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(InvertFilter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ImageFilterTests", "InvertFilter")
public:
    void OnRenderImage(RevazErevav::Object* source, RevazErevav::Object* destination)
    {
        LogFilterStep(this, destination);
        Blit(ScriptingObjectToObject<RenderTexture>(source), ScriptingObjectToObject<RenderTexture>(destination),
             gInvertMaterial, -1, true);
    }
};

// Its body equals that of InvertFilter. What differs is the attribute attached to OnRenderImage at
// its registration below, which moves it from the final stage to the one after the opaque queue.
class OpaqueInvertFilter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(OpaqueInvertFilter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ImageFilterTests",
                 "OpaqueInvertFilter")
public:
    void OnRenderImage(RevazErevav::Object* source, RevazErevav::Object* destination)
    {
        LogFilterStep(this, destination);
        Blit(ScriptingObjectToObject<RenderTexture>(source), ScriptingObjectToObject<RenderTexture>(destination),
             gInvertMaterial, -1, true);
    }
};

// Copies on and switches off the filter after it (the component at the next index).
class SwitchesNextFilterOff : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwitchesNextFilterOff, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ImageFilterTests",
                 "SwitchesNextFilterOff")
public:
    void OnRenderImage(RevazErevav::Object* source, RevazErevav::Object* destination)
    {
        LogFilterStep(this, destination);
        auto* behaviour = ScriptingObjectToObject<::ScriptBehaviour>(this);
        GameObject& gameObject = *behaviour->GetGameObject();
        // The cast is unchecked: the component at the next index must exist and be a Behaviour.
        // The test using this class adds a CopyFilter directly after it. By this point the
        // destination has already been chosen and logged.
        static_cast<::Behaviour*>(gameObject.GetComponentAtIndex(gameObject.GetComponentIndex(behaviour) + 1))
            ->SetEnabled(false);
        BlitCopy(ScriptingObjectToObject<RenderTexture>(source), ScriptingObjectToObject<RenderTexture>(destination));
    }
};

// Switches its game object's camera off from "OnPostRender", before the final filter stage.
class SwitchesCameraOff : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SwitchesCameraOff, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ImageFilterTests",
                 "SwitchesCameraOff")
public:
    void OnPostRender()
    {
        auto* behaviour = ScriptingObjectToObject<::ScriptBehaviour>(this);
        behaviour->GetGameObject()->QueryComponent<Camera>()->SetEnabled(false);
    }
    // Draws nothing and merely logs, so an entry from this class would show that the final stage
    // ran although the camera was off.
    void OnRenderImage(RevazErevav::Object*, RevazErevav::Object* destination) { LogFilterStep(this, destination); }
};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" to "aa" turns "aba" into "aabaa". The pattern must not be empty,
    // since an empty one matches at every position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Sets up the real device, the window size, the texture pool and the two blit shaders, with a
// camera object that has no camera yet. Tests attach the camera themselves because its place among
// the components decides the indices in the log. TearDown undoes the global changes while the
// device, a member, still exists.
class ImageFilterGLES20Test : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        ScriptBehaviourTest::SetUp();
        FilterLog().clear();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kWidth, kHeight, error)) << error;
        m_Device = m_GLES.Device();
        // Registered before the shaders below are made, since their GLSL programs are created
        // through this factory. TearDown sets it back to null.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kWidth, kHeight});
        // UnusableMessageLogged hands out a reference to state that outlives the test, so its
        // value is saved here and written back in TearDown.
        m_SavedMessageLogged = ImageFilters::UnusableMessageLogged();
        // A pool that already exists is used and left in place; m_OwnsPool makes TearDown destroy
        // just a pool created here.
        if (GetTemporaryRenderTexturePool() == nullptr)
        {
            CreateTemporaryRenderTexturePool();
            m_OwnsPool = true;
        }
        m_Materials = std::make_unique<ScopedTestMaterials>();
        // The copy the filters and the final stage use, found by its name.
        std::string copy = DemoAssetText("Internal-BlitCopy.shader");
        ASSERT_TRUE(m_Materials->Objects().Make(copy)->IsSupported());
        // The inverting shader is the copy shader with two edits. It needs a name of its own
        // because the copy is looked up by name, and two shaders called "Hidden/BlitCopy" would
        // make that ambiguous. ReplaceAll does nothing if the text is not found, in which case the
        // second shader would merely copy and the tests of inverted colours would fail.
        ReplaceAll(copy, "Hidden/BlitCopy", "Test/Invert");
        ReplaceAll(copy, "gl_FragData[0] = texture2D (_MainTex, xlv_TEXCOORD0);",
                   "gl_FragData[0] = vec4(1.0 - texture2D (_MainTex, xlv_TEXCOORD0).rgb, 1.0);");
        Shader* invert = m_Materials->Objects().Make(copy);
        ASSERT_TRUE(invert->IsSupported());
        gInvertMaterial = m_Materials->Objects().MakeMaterial(invert);

        m_CameraObject = &MakeGameObject("Main Camera");
        // At z = -10 the camera has the quads at z = 0 and z = 1 in front of it, at distances 10
        // and 11.
        GameObjectTestClasses::TransformOf(*m_CameraObject).SetPosition(Vector3f(0, 0, -10));
    }

    void TearDown() override
    {
        // The camera may be null, as SetUp does not attach one. It is switched off before the base
        // fixture takes its game objects down.
        if (m_Camera != nullptr)
            m_Camera->SetEnabled(false);
        ScriptBehaviourTest::TearDown();
        Renderer::UpdatePendingRenderers();
        GetRendererScene().EndCameraRender();
        GetRendererScene().NotifyBecameInvisible();
        GetRendererScene().NotifyBecameInvisible();
        // The meshes were made by MakeQuad and belong to this fixture. They go after the renderers
        // that refer to them have left the scene.
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        gInvertMaterial = nullptr;
        // The cached copy material is let go before m_Materials destroys the shader it was built
        // from.
        ReleaseBlitCopyMaterial();
        m_Materials.reset();
        // A pooled texture may still be the active one, so it is deselected before the pool
        // releases its textures.
        RenderTexture::SetActive(nullptr);
        // Pooled textures live on this test's device: none may outlast it.
        GetTemporaryRenderTexturePool()->ReleaseAll();
        if (m_OwnsPool)
            DestroyTemporaryRenderTexturePool();
        ImageFilters::UnusableMessageLogged() = m_SavedMessageLogged;
        GetRenderManager().SetWindowRect(m_SavedWindow);
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    // The camera takes the next free component index: 1 on the bare object, 2 if a script was
    // added first. Reset puts in the defaults, so the settings that matter to the pixel checks
    // come after it.
    Camera& AttachCamera()
    {
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(*m_CameraObject);
        m_Camera->Reset();
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(5.0f);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf{0.2f, 0.4f, 0.6f, 1.0f});
        m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
        return *m_Camera;
    }

    // A quad of the colour at the position, side `size`, drawn with a test material of the queue.
    void MakeQuad(const ColorRGBA32& colour, const Vector3f& position, float size, int queue)
    {
        // Kept in m_Meshes so that TearDown can destroy it; the MeshFilter gets just its instance
        // ID.
        m_Meshes.push_back(NewColouredQuad(colour));
        GameObject& gameObject = MakeGameObject("quad");
        Transform& transform = GameObjectTestClasses::TransformOf(gameObject);
        transform.SetPosition(position);
        transform.SetLocalScale(Vector3f(size, size, 1));
        static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"))
            ->SetSharedMesh(m_Meshes.back()->GetInstanceID());
        auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, m_Materials->Add({queue}));
        // Enters the new renderer into the scene now, so that the next Frame draws it.
        Renderer::UpdatePendingRenderers();
    }

    void Frame()
    {
        m_Device->BeginFrame();
        GetRenderManager().RenderCameras();
        m_Device->EndFrame();
    }

    // (x, y) counted from the top row, as screenshots are read.
    Pixel ReadPixel(int x, int yFromTop)
    {
        // The device counts rows from the bottom, so row 5 from the top is read at 240 - 1 - 5 =
        // 234. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        Pixel pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, kHeight - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    // Declared before m_Materials: members are destroyed in reverse order, so the device is still
    // there when the materials go, even without the reset in TearDown.
    GLES20TestDevice m_GLES;
    GfxDeviceGLES20* m_Device = nullptr;
    Rectf m_SavedWindow;
    bool m_SavedMessageLogged = false;
    bool m_OwnsPool = false;
    std::unique_ptr<ScopedTestMaterials> m_Materials;
    std::vector<Mesh*> m_Meshes;
    GameObject* m_CameraObject = nullptr;
    Camera* m_Camera = nullptr;
};

// The camera's background as bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153. The inverting
// shader computes 1 - c for a colour channel and writes alpha 1, which gives 204, 153 and 102, and
// turns red (255, 0, 0) into (0, 255, 255).
const Pixel kBackground{51, 102, 153, 255};
const Pixel kInvertedBackground{204, 153, 102, 255};
const Pixel kInvertedRed{0, 255, 255, 255};
const Pixel kGreen{0, 255, 0, 255};

TEST_F(ImageFilterGLES20Test, FiltersRunInTheOrderOfTheirComponentsNotOfTheirAdding)
{
    // Components: the transform, a filter (1), the camera (2), a filter (3). Filters join when
    // they are enabled on a game object with a camera: the one at 3 first, then the one at 1.
    ::ScriptBehaviour* atOne = AddScript(*m_CameraObject, ScriptClassOf<CopyFilter>());
    Camera& camera = AttachCamera();
    ::ScriptBehaviour* atThree = AddScript(*m_CameraObject, ScriptClassOf<CopyFilter>());
    ASSERT_NE(atOne, nullptr);
    ASSERT_NE(atThree, nullptr);
    // The script was enabled before the object had a camera, so it has not joined the filters yet.
    // Switching it off and on makes it join now, after the one at 3.
    atOne->SetEnabled(false);
    atOne->SetEnabled(true);
    const ImageFilters& filters = camera.GetRenderLoop().GetImageFilters();
    ASSERT_EQ(filters.GetFinalFilters().size(), 2u);
    // It joined last and still stands first, so the list is ordered by component index.
    EXPECT_EQ(filters.GetFinalFilters()[0].behaviour, atOne);

    Frame();
    // The first writes into a temporary texture that the second reads and copies on.
    EXPECT_EQ(FilterLog(), (std::vector<std::string>{"1 -> texture", "3 -> back buffer"}));
    // Two plain copies must leave the background colour as the camera cleared it.
    EXPECT_EQ(ReadPixel(160, 120), kBackground);
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u) << "every texture of the chain went back";
}

TEST_F(ImageFilterGLES20Test, AFilterSwitchedOffByAnEarlierOneIsNotCalled)
{
    AttachCamera();
    ASSERT_NE(AddScript(*m_CameraObject, ScriptClassOf<SwitchesNextFilterOff>()), nullptr);
    ASSERT_NE(AddScript(*m_CameraObject, ScriptClassOf<CopyFilter>()), nullptr);
    Frame();
    // The first filter still writes to a texture because its destination was settled while the
    // CopyFilter was enabled. The missing "3 -> back buffer" shows that the second one was skipped
    // within the same frame.
    EXPECT_EQ(FilterLog(), std::vector<std::string>{"2 -> texture"});
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
}

TEST_F(ImageFilterGLES20Test, AnInvertingFilterInvertsWhatTheCameraDrew)
{
    AttachCamera();
    ASSERT_NE(AddScript(*m_CameraObject, ScriptClassOf<InvertFilter>()), nullptr);
    MakeQuad({255, 0, 0, 255}, Vector3f(0, 0, 0), 4.0f, 2000);
    Frame();
    EXPECT_EQ(FilterLog(), std::vector<std::string>{"2 -> back buffer"});
    // The quad of side 4 is 4 * 24 = 96 pixels wide around the centre, x from 112 to 208 and y
    // from 72 to 168. Pixel (160, 120) lies on it, while (5, 5) shows the background.
    EXPECT_EQ(ReadPixel(160, 120), kInvertedRed);
    EXPECT_EQ(ReadPixel(5, 5), kInvertedBackground);
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
}

TEST_F(ImageFilterGLES20Test, AnAfterOpaqueFilterReachesTheTargetThroughTheCopy)
{
    Camera& camera = AttachCamera();
    ASSERT_NE(AddScript(*m_CameraObject, ScriptClassOf<OpaqueInvertFilter>()), nullptr);
    const ImageFilters& filters = camera.GetRenderLoop().GetImageFilters();
    // The script must land in the after-opaque list alone; in the final list it would write the
    // back buffer itself and the copy would go untested.
    ASSERT_TRUE(filters.HasAfterOpaqueFilters());
    ASSERT_FALSE(filters.HasFinalFilters());
    // Red opaque in front; a larger green one of the transparent queue behind it.
    MakeQuad({255, 0, 0, 255}, Vector3f(0, 0, 0), 4.0f, 2000);
    // Side 8 covers 192 pixels, x from 64 to 256, so (80, 120) sees green with no red in front of
    // it. At the centre the green quad is at distance 11 behind the red one at 10, and fails the
    // depth test there. Green drawn before the filter would have come out as (255, 0, 255).
    MakeQuad({0, 255, 0, 255}, Vector3f(0, 0, 1), 8.0f, 3000);
    Frame();
    // The filter wrote into an intermediate texture; only the copy of the final stage
    // brought it to the back buffer.
    EXPECT_EQ(FilterLog(), std::vector<std::string>{"2 -> texture"});
    EXPECT_EQ(ReadPixel(5, 5), kInvertedBackground);
    EXPECT_EQ(ReadPixel(80, 120), kGreen) << "the transparent queue draws after the filter";
    EXPECT_EQ(ReadPixel(160, 120), kInvertedRed) << "and is depth-tested against the opaque queue";
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
}

TEST_F(ImageFilterGLES20Test, ACameraSwitchedOffWhileItRendersGivesItsIntermediateTexturesBack)
{
    AttachCamera();
    ASSERT_NE(AddScript(*m_CameraObject, ScriptClassOf<SwitchesCameraOff>()), nullptr);
    // OnPostRender disables the camera in the middle of its own frame, after drawing and before
    // the final stage. The count below shows that leaving early still returns the textures to the
    // pool.
    Frame();
    EXPECT_TRUE(FilterLog().empty()) << "a disabled camera runs no final stage";
    EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
}

TEST_F(ImageFilterGLES20Test, WithoutRenderTexturesTheCameraDrawsStraightIntoItsTargetAndSaysSoOnce)
{
    AttachCamera();
    ASSERT_NE(AddScript(*m_CameraObject, ScriptClassOf<InvertFilter>()), nullptr);
    // An earlier test may already have caused the message, which would suppress it here; clearing
    // the flag makes this test independent of the order of tests.
    ImageFilters::UnusableMessageLogged() = false;
    ConsoleCapture console; // the device's creation ended the fixture's capture
    const bool enabled = RenderTexture::IsEnabled(); // the device renders to textures: the switch alone
    RenderTexture::SetEnabled(false);
    // Two frames are needed: a message repeated each frame would appear twice in the captured
    // text.
    Frame();
    Frame();
    RenderTexture::SetEnabled(enabled);
    EXPECT_TRUE(FilterLog().empty());
    EXPECT_EQ(ReadPixel(5, 5), kBackground);
    const std::string message = "can't use image filters (npot-RT are not supported or RT are disabled completely)";
    const std::string& text = console.Text();
    const size_t first = text.find(message);
    // If the message is missing, first is npos and first + 1 wraps to 0. The second search then
    // covers the whole text and finds nothing either, so just this check fails.
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(text.find(message, first + 1), std::string::npos) << "once, not once a frame";
}

// Stands in for a camera being rendered: code that asks for the current camera gets a 64 x 32
// rectangle without a Camera object. The info is reset first, so fields not set here keep their
// defaults.
bool SixtyFourByThirtyTwoCamera(CurrentCameraInfo& info)
{
    info = CurrentCameraInfo();
    info.vaderRect = Rectf{0, 0, 64, 32};
    info.renderRectangle = RectInt{0, 0, 64, 32};
    return true;
}

// Pooled textures made on the recording device for a 64 x 32 camera.
class ImageFiltersTest : public ::testing::Test
{
protected:
    // The capabilities and the camera function are global. Both are copied in the initializer
    // list, before the body changes them, and the destructor puts them back.
    ImageFiltersTest() : m_SavedCaps(GetDeviceCapabilities()), m_SavedCamera(GetCurrentCameraFunction())
    {
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = true;
        caps.npotRT = 1;
        caps.maxRenderTextureSize = 2048;
        caps.supportsRenderTextureFormat[0] = true;
        caps.supportsRenderTextureFormat[2] = true;
        m_Device->makeSurfaces = true;
        m_SavedEnabled = RenderTexture::IsEnabled();
        RenderTexture::SetEnabled(true);
        if (GetTemporaryRenderTexturePool() == nullptr)
        {
            CreateTemporaryRenderTexturePool();
            m_OwnsPool = true;
        }
        SetCurrentCameraFunction(&SixtyFourByThirtyTwoCamera);
    }
    ~ImageFiltersTest() override
    {
        RenderTexture::SetActive(nullptr);
        // The destructor body runs before the members are destroyed, so the pooled textures are
        // released while the recording device still exists.
        GetTemporaryRenderTexturePool()->ReleaseAll();
        if (m_OwnsPool)
            DestroyTemporaryRenderTexturePool();
        SetCurrentCameraFunction(m_SavedCamera);
        RenderTexture::SetEnabled(m_SavedEnabled);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // The order of the members matters: they are initialized as declared, so the capabilities are
    // saved before the recording device is constructed.
    DeviceCapabilities m_SavedCaps;
    CurrentCameraFunction m_SavedCamera;
    ScopedRecordingGfxDevice m_Device;
    bool m_SavedEnabled = false;
    bool m_OwnsPool = false;
};

// Nothing is rendered in the test below, so this body has no work to do; its address, together
// with a null behaviour, identifies the filter when it is removed.
void NoFilter(Behaviour*, Object*, Object*) {}

TEST_F(ImageFiltersTest, AnAfterOpaqueFilterEndingHDRMakesTheSecondIntermediateTextureLowRange)
{
    const int hdrFormat = m_Device->GetDefaultHDRRTFormat();
    const int ldrFormat = m_Device->GetDefaultRTFormat();
    // With equal formats the two cases below could not be told apart.
    ASSERT_NE(hdrFormat, ldrFormat);
    struct Case
    {
        bool transformsToLDR;
        int secondFormat;
    };
    // The first target is expected in the HDR format both times. The second follows the flag:
    // false keeps HDR, true gives the low-range format, because the filter's output is what the
    // second texture holds.
    for (const Case& c : {Case{false, hdrFormat}, Case{true, ldrFormat}})
    {
        ImageFilters filters;
        filters.Add(ImageFilter{nullptr, &NoFilter, c.transformsToLDR, true});
        filters.Prepare(true, true, 1);
        ASSERT_NE(filters.GetFirstTarget(), nullptr);
        ASSERT_NE(filters.GetSecondTarget(), nullptr);
        EXPECT_EQ(filters.GetFirstTarget()->GetColorFormat(), hdrFormat);
        EXPECT_EQ(filters.GetFirstTarget()->GetDepthFormat(), 2) << "the camera draws with depth into the first";
        EXPECT_EQ(filters.GetSecondTarget()->GetDepthFormat(), 0);
        EXPECT_EQ(filters.GetSecondTarget()->GetColorFormat(), c.secondFormat) << c.transformsToLDR;
        EXPECT_EQ(filters.GetFirstTarget()->GetDataWidth(), 64) << "the camera's size";

        // The filter is removed while both textures are still held, so the release that follows
        // must work with an empty filter list.
        filters.Remove(nullptr, &NoFilter);
        EXPECT_FALSE(filters.HasFilters());
        filters.ReleaseIntermediateTextures();
        EXPECT_EQ(GetTemporaryRenderTexturePool()->GetInUseCount(), 0u);
    }
}
}

SCRIPT_MEMBERS(image_filter_tests::ImageEffectOpaqueMarker) {}

// Registers the method under its name, by which the engine finds it on the script class; a method
// left out here would not be called.
SCRIPT_MEMBERS(image_filter_tests::CopyFilter)
{
    SCRIPT_METHOD(OnRenderImage);
}

SCRIPT_MEMBERS(image_filter_tests::InvertFilter)
{
    SCRIPT_METHOD(OnRenderImage);
}

SCRIPT_MEMBERS(image_filter_tests::SwitchesNextFilterOff)
{
    SCRIPT_METHOD(OnRenderImage);
}

SCRIPT_MEMBERS(image_filter_tests::SwitchesCameraOff)
{
    SCRIPT_METHOD(OnPostRender);
    SCRIPT_METHOD(OnRenderImage);
}

SCRIPT_MEMBERS(image_filter_tests::OpaqueInvertFilter)
{
    // The marker belongs to the method, not to the class, and is the one difference in
    // registration from InvertFilter.
    SCRIPT_METHOD(OnRenderImage).Attribute<image_filter_tests::ImageEffectOpaqueMarker>();
}
