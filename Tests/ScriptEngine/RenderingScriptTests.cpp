// Cameras, renderers, meshes, textures, materials and shaders as script code uses them over the
// running engine: a scene made entirely by script drawn through the OpenGL ES 2.0 device on
// llvmpipe, and the rules and messages of each type at its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/particles/effects/TextMesh.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ScriptExceptionText.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using Pixel = std::array<uint8_t, 4>;
// Side of the square render target in pixels; the expected centre of 32 and the corner pixels at 0
// and 63 follow from it.
constexpr int kTargetSide = 64;

// A textured shader sampling _MainTex, and the fixed-function error shader, in a script mapper
// of the test's own; the capabilities it changes come back.
class ScopedScriptShaders
{
public:
    // The values are saved in the initialiser list, before the body changes the capability and
    // parses shaders.
    ScopedScriptShaders() : m_SavedFixedFunction(GetDeviceCapabilities().hasFixedFunction),
                            m_SavedShaderName(ShaderLab::CurrentShaderName)
    {
        // Has to be set before the two shaders are made, since both are written as fixed-function
        // passes without programs.
        GetDeviceCapabilities().hasFixedFunction = true;
        m_Objects.LoadErrorShader(shader_object_test_support::kFixedFunctionErrorShader);
        // The name is what Shader::Find is given in the tests. Fallback Off keeps the shader from
        // depending on another one that the test has not made.
        m_Objects.Make("Shader \"Test/Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                       "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } Fallback Off }");
    }
    ~ScopedScriptShaders()
    {
        GetDeviceCapabilities().hasFixedFunction = m_SavedFixedFunction;
        ShaderLab::CurrentShaderName = m_SavedShaderName;
    }

private:
    bool m_SavedFixedFunction;
    std::string m_SavedShaderName;
    // Declared last and so built after the saved values; it is destroyed after the destructor body
    // has put them back.
    shader_object_test_support::ShaderObjects m_Objects;
};

// The order is bottom left, bottom right, top left, top right. The uv values and the indices in
// ScriptQuad rely on it.
ScriptArrayOf<SE::Vector3>* QuadVertices()
{
    auto* vertices = ScriptNewArray<SE::Vector3>(4);
    (*vertices)[0] = SE::Vector3(-0.5f, -0.5f, 0.0f);
    (*vertices)[1] = SE::Vector3(0.5f, -0.5f, 0.0f);
    (*vertices)[2] = SE::Vector3(-0.5f, 0.5f, 0.0f);
    (*vertices)[3] = SE::Vector3(0.5f, 0.5f, 0.0f);
    return vertices;
}

// A unit quad facing a camera that looks along +z, uv (0, 0) at the bottom left.
SE::Mesh* ScriptQuad()
{
    SE::Mesh* mesh = ScriptNew<SE::Mesh>();
    // Vertices go in first, because the uv array is matched to their count and the triangles index
    // into them.
    mesh->set_vertices(QuadVertices());
    auto* uv = ScriptNewArray<SE::Vector2>(4);
    (*uv)[0] = SE::Vector2(0, 0);
    (*uv)[1] = SE::Vector2(1, 0);
    (*uv)[2] = SE::Vector2(0, 1);
    (*uv)[3] = SE::Vector2(1, 1);
    mesh->set_uv(uv);
    auto* triangles = ScriptNewArray<int32_t>(6);
    // Both triangles, 0-2-3 and 0-3-1, run clockwise as seen from negative z, which is the side
    // the camera looks from. Reversing one would turn that half of the quad away from it.
    const int32_t indices[6] = {0, 2, 3, 0, 3, 1};
    for (int i = 0; i < 6; ++i)
        (*triangles)[i] = indices[i];
    mesh->set_triangles(triangles);
    return mesh;
}

// Owns what a test makes by script: objects passed through Keep() are destroyed together, by the
// test itself or at the latest by the destructor.
class RenderingScriptTest : public testing::Test
{
protected:
    // By the time this runs the locals of the test are gone, so tests with a local device or
    // shaders call DestroyMade() themselves first. The repeated call then finds an empty list.
    ~RenderingScriptTest() override { DestroyMade(); }

    // Objects go before the device and shaders they were made with.
    void DestroyMade()
    {
        // Objects go in the order in which they were kept, so a holder made first goes with its
        // components before the meshes and materials they use.
        for (SE::Object* object : m_Made)
            SE::Object::DestroyImmediate(object, true);
        m_Made.clear();
    }

    // Returns its argument so that it can wrap the expression that creates the object. Something a
    // test destroys by itself should not be kept, or it would be destroyed twice.
    template <class T>
    T* Keep(T* object)
    {
        m_Made.push_back(object);
        return object;
    }

    // Components added to the holder are destroyed along with it and need no Keep() of their own.
    SE::GameObject* Holder(const char* name) { return Keep(ScriptNew<SE::GameObject>(Text(name))); }

    std::vector<SE::Object*> m_Made;
};

// Adds a real OpenGL ES 2.0 device with a small target, so that tests can compare drawn pixels.
class ScriptSceneGLTest : public RenderingScriptTest
{
protected:
    void SetUp() override
    {
        std::string error;
        // The assertion ends SetUp when no device can be made, and the test body is then not run.
        ASSERT_TRUE(m_GLES.Create(kTargetSide, kTargetSide, error)) << error;
        m_Shaders.emplace();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        // The window takes the size of the target, so the screen coordinates of a camera are
        // pixels of the image read back.
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kTargetSide, kTargetSide});
    }
    void TearDown() override
    {
        // Script objects go first, then the shaders they use, both while the device is still
        // alive; m_GLES ends later, with the fixture.
        DestroyMade();
        m_Shaders.reset();
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }

    Pixel ReadPixel(int x, int yFromTop)
    {
        Pixel pixel{};
        // The device counts rows from the bottom and the tests count from the top, so row 0 is
        // read as 63 and row 63 as 0.
        EXPECT_TRUE(m_GLES.Device()->CaptureScreenshot(x, kTargetSide - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    // Declared before the shaders, so it is destroyed after them even if TearDown did not reset
    // them.
    GLES20TestDevice m_GLES;
    // Parsed for the device, so made once it exists.
    std::optional<ScopedScriptShaders> m_Shaders;
    Rectf m_SavedWindow;
};

TEST_F(ScriptSceneGLTest, AScriptMadeSceneDrawsItsTexturedQuadOverTheClearColour)
{
    SE::GameObject* eye = Holder("Eye");
    // Ten units in front of the quad at the origin, which is the depth that WorldToScreenPoint
    // reports below.
    eye->get_transform()->set_position(SE::Vector3(0, 0, -10));
    SE::Camera* camera = eye->AddComponent<SE::Camera>();
    camera->set_orthographic(true);
    // The size is half the visible height: 10 units over 64 pixels make 6.4 pixels a unit. The
    // unit quad so covers about 28.8 to 35.2 on both axes, with pixel 32 inside it and the corners
    // well outside.
    camera->set_orthographicSize(5.0f);
    camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(SE::Color(1, 0, 0, 1));
    camera->set_rect(SE::Rect(0, 0, 1, 1));

    SE::Texture2D* texture = Keep(ScriptNew<SE::Texture2D>(4, 4));
    EXPECT_EQ(texture->get_format(), SE::TextureFormat::ARGB32);
    // Point sampling returns a texel as it is, which suits the exact byte comparison at the end.
    texture->set_filterMode(SE::FilterMode::Point);
    auto* colors = ScriptNewArray<SE::Color>(16);
    for (SE::Color& color : *colors)
        color = SE::Color(0, 1, 0, 1);
    texture->SetPixels(colors);
    // SetPixels changes the texture's own pixel data; Apply hands it to the device and so comes
    // before the frame is drawn.
    texture->Apply();

    SE::Shader* shader = SE::Shader::Find(Text("Test/Textured"));
    ASSERT_NE(shader, nullptr);
    // An unknown name gives null, not the error shader, even though that one is loaded here.
    EXPECT_EQ(SE::Shader::Find(Text("Test/Missing")), nullptr);
    SE::Material* material = Keep(ScriptNew<SE::Material>(shader));
    material->set_mainTexture(texture);
    EXPECT_EQ(material->get_mainTexture(), texture);

    SE::GameObject* quad = Holder("Quad");
    SE::Mesh* mesh = Keep(ScriptQuad());
    // The renderer takes its geometry from the mesh filter on the same game object, so both
    // components are needed.
    quad->AddComponent<SE::MeshFilter>()->set_sharedMesh(mesh);
    SE::MeshRenderer* renderer = quad->AddComponent<SE::MeshRenderer>();
    renderer->set_sharedMaterial(material);
    // No player loop runs in this test, so the pending renderer changes are brought up to date by
    // hand before the cameras draw.
    Renderer::UpdatePendingRenderers();

    // x and y are pixels, with the middle of a 64 pixel target at 32; z is the distance from the
    // camera in world units.
    const SE::Vector3 centre = camera->WorldToScreenPoint(SE::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(centre.x, 32.0f);
    EXPECT_FLOAT_EQ(centre.y, 32.0f);
    EXPECT_FLOAT_EQ(centre.z, 10.0f);

    // Cameras draw between the start and end of a device frame, and the pixels are read once it
    // has ended.
    m_GLES.Device()->BeginFrame();
    GetRenderManager().RenderCameras();
    m_GLES.Device()->EndFrame();
    EXPECT_EQ(ReadPixel(32, 32), (Pixel{0, 255, 0, 255}));
    // Two opposite corners show the red background, so the green pixel comes from the quad and not
    // from a full-screen fill.
    EXPECT_EQ(ReadPixel(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(63, 63), (Pixel{255, 0, 0, 255}));
}

TEST_F(RenderingScriptTest, TexturesRefuseBadSizesAndRoundTripPNG)
{
    {
        ConsoleCapture console;
        // 10001 is past the width limit. The refusal shows twice: as a console message with the
        // reason and as an exception with a general text.
        EXPECT_EQ(RaisedBy([] { ScriptNew<SE::Texture2D>(10001, 4); }),
                  "RevazErevav.DarevException: Failed to create texture because of invalid parameters.");
        EXPECT_NE(console.Text().find("Texture has out of range width / height"), std::string::npos);
    }

    // Two pixels, red and half-transparent blue, as the engine's PNG writer makes them.
    uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::vector<uint8_t> png;
    // The stride is 8 bytes, two pixels of four bytes each.
    ASSERT_TRUE(EncodeImageToPNG(ImageView(2, 1, 8, kTexFormatRGBA32, pixels), png));
    auto* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(png.size()));
    std::copy(png.begin(), png.end(), bytes->begin());
    // Starts at 8 x 8 so that the 2 x 1 read afterwards can only come from the loaded image.
    SE::Texture2D* texture = Keep(ScriptNew<SE::Texture2D>(8, 8));
    {
        ConsoleCapture decoderNotes;
        ASSERT_TRUE(texture->LoadImage(bytes));
    }
    ASSERT_EQ(texture->get_width(), 2);
    ASSERT_EQ(texture->get_height(), 1);
    ScriptArrayOf<SE::Color>* read = texture->GetPixels();
    ASSERT_EQ(read->GetLength(), 2);
    EXPECT_EQ((*read)[0].r, 1.0f);
    // Blue stays at full strength beside an alpha of about 0.5, so loading does not multiply the
    // colour by its alpha.
    EXPECT_EQ((*read)[1].b, 1.0f);
    EXPECT_NEAR((*read)[1].a, 128.0f / 255.0f, 1e-6f);

    // A block too large for one array, or of a negative side, is refused before allocating.
    for (const std::array<int32_t, 2>& size : {std::array<int32_t, 2>{-1, 4}, std::array<int32_t, 2>{65536, 65536}})
    {
        // A fresh capture for each size keeps the first message from satisfying the second check.
        // 65536 x 65536 is 2^32, which would wrap to 0 in 32 bits and look like an empty block.
        ConsoleCapture console;
        // The refusal is an empty array, not null, so a script can still ask for its length.
        EXPECT_EQ(texture->GetPixels(0, 0, size[0], size[1], 0)->GetLength(), 0);
        EXPECT_NE(console.Text().find("GetPixels called with an invalid block size"), std::string::npos);
    }
}

TEST_F(RenderingScriptTest, RenderersKeepSixteenBitSortingAndHandOutMaterialCopies)
{
    ScopedRecordingGfxDevice device;
    ConsoleCapture quiet;
    ScopedScriptShaders shaders;
    SE::GameObject* holder = Holder("Sorted");
    SE::MeshRenderer* renderer = holder->AddComponent<SE::MeshRenderer>();
    renderer->set_sortingOrder(40000);
    // Only the low sixteen bits are kept, as a signed number: 40000 - 65536 = -25536. The value
    // wraps and is not clamped.
    EXPECT_EQ(renderer->get_sortingOrder(), -25536);

    EXPECT_EQ(renderer->get_sharedMaterial(), nullptr);
    SE::Material* shared = Keep(ScriptNew<SE::Material>(SE::Shader::Find(Text("Test/Textured"))));
    renderer->set_sharedMaterial(shared);
    // The first read of the material property makes a copy and puts it in the renderer in place of
    // the shared one. The copy is a separate object, so it is kept for destruction like the
    // original.
    SE::Material* own = Keep(renderer->get_material());
    EXPECT_NE(own, shared);
    EXPECT_EQ(UTF8(own->get_name()), "Test/Textured (Instance)");
    // A second read returns the same copy; otherwise every access would leave another material
    // behind.
    EXPECT_EQ(renderer->get_material(), own);
    ASSERT_EQ(renderer->get_sharedMaterials()->GetLength(), 1);
    // The shared list now holds the copy as well, which shows that the renderer no longer points
    // to the original.
    EXPECT_EQ((*renderer->get_sharedMaterials())[0], own);

    SE::Material* copy = Keep(ScriptNew<SE::Material>(shared));
    EXPECT_EQ(copy->get_shader(), shared->get_shader());
    copy->set_renderQueue(2450);
    EXPECT_EQ(copy->get_renderQueue(), 2450);
    copy->set_renderQueue(-1);
    // -1 is not stored as a queue: it removes the override of 2450, and the shader's own queue of
    // 2000 answers again.
    EXPECT_EQ(copy->get_renderQueue(), 2000);
    copy->SetFloat(Text("_Mode"), 2.5f);
    copy->EnableKeyword(Text("FANCY"));
    // One keyword after one enable, so the copied material began with none.
    EXPECT_EQ(copy->get_shaderKeywords()->GetLength(), 1);

    // Opened only now, so that the text searched below holds nothing from the earlier steps.
    ConsoleCapture console;
    // A null source is reported on the console and raises nothing.
    copy->CopyPropertiesFromMaterial(nullptr);
    EXPECT_NE(console.Text().find("Trying to copy properties from null material."), std::string::npos);
    // The device and shaders are locals that end before the fixture's destructor runs, so the
    // objects made with them have to go here.
    DestroyMade();
}

// Lines, trails and text meshes through their internal calls; a destroyed one raises.
TEST_F(RenderingScriptTest, LinesTrailsAndTextMeshesAnswerScripts)
{
    ScopedRecordingGfxDevice device;
    SE::GameObject* holder = Holder("Effects");
    SE::LineRenderer* line = holder->AddComponent<SE::LineRenderer>();
    ASSERT_NE(line, nullptr);
    {
        ConsoleCapture console;
        line->SetVertexCount(-3);
        // After the refused count there is no position to set, so even index 0 is out of bounds.
        line->SetPosition(0, SE::Vector3(1, 2, 3));
        EXPECT_NE(console.Text().find("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!"),
                  std::string::npos);
        EXPECT_NE(console.Text().find("LineRenderer.SetPosition index out of bounds!"), std::string::npos);
    }
    SE::GameObject* trailHolder = Holder("Trail");
    SE::TrailRenderer* trail = trailHolder->AddComponent<SE::TrailRenderer>();
    EXPECT_EQ(trail->get_time(), 5.0f);
    trail->set_time(-1.0f);
    // The trail time is stored as given; a negative value is not clamped.
    EXPECT_EQ(trail->get_time(), -1.0f);

    SE::GameObject* textHolder = Holder("Text");
    SE::TextMesh* text = textHolder->AddComponent<SE::TextMesh>();
    ConsoleCapture quiet;
    text->set_text(Text("Hi"));
    EXPECT_EQ(UTF8(text->get_text()), "Hi");
    text->set_text(nullptr);
    // Null text is read back as an empty string, not as null.
    EXPECT_EQ(UTF8(text->get_text()), "");
    // A NUL inside the text does not end it: the string is made of all its UTF-8 bytes.
    const std::string withNul("A\0B\xC3\xA9", 5);
    // Set on the engine object with a string that carries its own length, so that the NUL reaches
    // the component and only the getter's conversion is tested.
    ScriptingObjectToObjectOrThrow<::TextMesh>(text).SetText(withNul);
    ScriptString* read = text->get_text();
    // Five bytes make four characters, as C3 A9 is a single one. Stopping at the NUL would give 1.
    EXPECT_EQ(ScriptRuntime::StringLength(read), 4);
    EXPECT_EQ(UTF8(read), withNul);
    text->set_color(SE::Color(1.2f, 0.5f, -1.0f, 1.0f));
    const SE::Color color = text->get_color();
    EXPECT_EQ(color.r, 1.0f);
    // The text colour takes the same route through bytes as the particle start colour: 0.5 is
    // stored as 128.
    EXPECT_EQ(color.g, 128.0f / 255.0f);
    EXPECT_EQ(color.b, 0.0f);
    // The trail was not kept itself, only its holder, so destroying it here does not clash with
    // DestroyMade() below. The script object remains and its calls raise with an empty message.
    SE::Object::DestroyImmediate(trail, true);
    EXPECT_EQ(RaisedBy([&] { trail->get_time(); }), "System.NullReferenceException: ");
    DestroyMade();
}

TEST_F(RenderingScriptTest, UnreadableMeshesRefuseTheirChannelsByName)
{
    SE::Mesh* mesh = Keep(ScriptNew<SE::Mesh>());
    // A mesh without vertices answers with an empty array, not with null.
    EXPECT_EQ(mesh->get_vertices()->GetLength(), 0);
    mesh->set_vertices(QuadVertices());
    ::Mesh& engineMesh = ScriptingObjectToObjectOrThrow<::Mesh>(mesh);
    engineMesh.SetName("Rock");
    // Switched off only after the vertices are in. From here on channel access is refused with a
    // message naming the channel and the mesh.
    engineMesh.SetIsReadable(false);
    ConsoleCapture console;
    mesh->set_uv(ScriptNewArray<SE::Vector2>(4));
    EXPECT_NE(console.Text().find("Not allowed to access uv on mesh 'Rock'"), std::string::npos);
    // The vertex count is not channel data and still answers on an unreadable mesh.
    EXPECT_EQ(mesh->get_vertexCount(), 4);
}

TEST_F(RenderingScriptTest, CameraArraysAreCheckedBeforeTheyAreFilled)
{
    Holder("Eye")->AddComponent<SE::Camera>();
    const int32_t count = SE::Camera::get_allCamerasCount();
    // Other cameras may exist in the process, so the test needs at least its own and sizes its
    // arrays relative to the count.
    ASSERT_GE(count, 1);
    // One slot too few is refused as a whole, with an exception in place of a partly filled array.
    // With a single camera this array has length 0.
    EXPECT_EQ(RaisedBy([&] { SE::Camera::GetAllCameras(ScriptNewArray<SE::Camera*>(count - 1)); }),
              "System.ArgumentException: Passed in array to fill with cameras is to small to hold the number of "
              "cameras. Use Camera.allCamerasCount to get the needed size.");
    ScriptArrayOf<SE::Camera*>* longer = ScriptNewArray<SE::Camera*>(count + 1);
    EXPECT_EQ(SE::Camera::GetAllCameras(longer), count);
    EXPECT_NE((*longer)[count - 1], nullptr);
    // The slot past the returned count stays null, so a caller has to go by the count and not by
    // the array's length.
    EXPECT_EQ((*longer)[count], nullptr);
}

// The camera's members as scripts reach them: the two orthographic getters answer alike, the
// getters that fill a local hand back what the engine wrote, and the conversions between spaces
// undo one another.
TEST_F(RenderingScriptTest, CameraMembersAnswerWhatTheEngineCameraHolds)
{
    SE::GameObject* eye = Holder("Eye");
    eye->get_transform()->set_position(SE::Vector3(0, 0, -10));
    SE::Camera* camera = eye->AddComponent<SE::Camera>();
    // The order matters: the loop ends with false, so the conversions below run with a perspective
    // camera.
    for (bool orthographic : {true, false})
    {
        camera->set_orthographic(orthographic);
        EXPECT_EQ(camera->get_orthographic(), orthographic);
        EXPECT_EQ(camera->get_isOrthoGraphic(), orthographic);
    }
    camera->set_transparencySortMode(SE::TransparencySortMode::Orthographic);
    EXPECT_EQ(camera->get_transparencySortMode(), SE::TransparencySortMode::Orthographic);
    EXPECT_EQ(camera->get_targetTexture(), nullptr);

    camera->set_rect(SE::Rect(0.25f, 0.0f, 0.5f, 1.0f));
    const SE::Rect rect = camera->get_rect();
    EXPECT_EQ(rect.get_x(), 0.25f);
    EXPECT_EQ(rect.get_width(), 0.5f);
    EXPECT_EQ(rect.get_height(), 1.0f);
    // This fixture does not set a window size, so the expected rectangle is worked out from
    // whatever the manager holds.
    const Rectf window = GetRenderManager().GetWindowRect();
    const SE::Rect vader = camera->get_vaderRect();
    // The normalised rectangle is scaled by the window: x is a quarter of its width past its left
    // edge, and the width is half of it.
    EXPECT_FLOAT_EQ(vader.get_x(), window.x + 0.25f * window.width);
    EXPECT_FLOAT_EQ(vader.get_width(), 0.5f * window.width);
    EXPECT_FLOAT_EQ(vader.get_height(), window.height);
    EXPECT_FLOAT_EQ(camera->get_vaderWidth(), vader.get_width());

    // World, viewport and screen: each conversion undoes its partner; the screen ray runs
    // from the camera towards the point.
    const SE::Vector3 point(1.0f, 2.0f, 3.0f);
    const SE::Vector3 viewport = camera->WorldToViewportPoint(point);
    // The viewport z is the depth along the view, 3 - (-10) = 13. The way back needs it to find
    // the point again.
    EXPECT_NEAR(viewport.z, 13.0f, 1e-4f);
    const SE::Vector3 back = camera->ViewportToWorldPoint(viewport);
    EXPECT_NEAR(back.x, point.x, 1e-4f);
    EXPECT_NEAR(back.y, point.y, 1e-4f);
    EXPECT_NEAR(back.z, point.z, 1e-4f);
    const SE::Vector3 screen = camera->WorldToScreenPoint(point);
    const SE::Vector3 viewportAgain = camera->ScreenToViewportPoint(screen);
    EXPECT_NEAR(viewportAgain.x, viewport.x, 1e-5f);
    EXPECT_NEAR(viewportAgain.y, viewport.y, 1e-5f);
    const SE::Vector3 world = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(world.y, point.y, 1e-4f);
    const SE::Ray ray = camera->ScreenPointToRay(screen);
    const SE::Vector3 towards = ray.get_direction();
    // From the camera at (0, 0, -10) the point lies along (1, 2, 13). Dividing by z removes the
    // length of the direction, leaving 1/13 and 2/13.
    EXPECT_NEAR(towards.x / towards.z, point.x / 13.0f, 1e-4f);
    EXPECT_NEAR(towards.y / towards.z, point.y / 13.0f, 1e-4f);

    // A matrix set by script reads back as it was until the reset hands projection back to the
    // camera's own settings.
    const SE::Matrix4x4 computed = camera->get_projectionMatrix();
    SE::Matrix4x4 custom = SE::Matrix4x4::get_identity();
    custom.m00 = 3.0f;
    camera->set_projectionMatrix(custom);
    EXPECT_EQ(camera->get_projectionMatrix().m00, 3.0f);
    // The rest of the custom matrix is the identity, so 1 here shows that the whole matrix was
    // taken and not just the changed element.
    EXPECT_EQ(camera->get_projectionMatrix().m11, 1.0f);
    camera->ResetProjectionMatrix();
    EXPECT_EQ(camera->get_projectionMatrix().m00, computed.m00);
    EXPECT_EQ(camera->get_projectionMatrix().m11, computed.m11);

    // The missing array raises with the text "(null)", while the destroyed camera below raises
    // with an empty message.
    EXPECT_EQ(RaisedBy([] { SE::Camera::GetAllCameras(nullptr); }), "System.NullReferenceException: (null)");
    SE::Object::DestroyImmediate(camera, true);
    EXPECT_EQ(RaisedBy([&] { camera->get_rect(); }), "System.NullReferenceException: ");
}

// Clear() keeps the vertex layout as Clear(true) does, Clear(false) drops it; the bounds travel
// through the calls under the property, which scripts may also call by themselves.
TEST_F(RenderingScriptTest, MeshesClearToTheirLayoutAndCarryBoundsThroughTheirOwnCalls)
{
    SE::Mesh* mesh = Keep(ScriptQuad());
    const ::Mesh& engineMesh = ScriptingObjectToObjectOrThrow<::Mesh>(mesh);
    // The exact set of channels expected: positions and the first uv set, with no normals or
    // colours added.
    const uint32_t layout = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    ASSERT_EQ(engineMesh.GetAvailableChannels(), layout);
    mesh->Clear();
    EXPECT_EQ(mesh->get_vertexCount(), 0);
    mesh->set_vertices(QuadVertices());
    // Setting only vertices brings back both channels, because the layout outlived the data.
    EXPECT_EQ(engineMesh.GetAvailableChannels(), layout) << "the uv channel stays after Clear()";
    mesh->Clear(false);
    mesh->set_vertices(QuadVertices());
    // With the layout dropped, the mesh holds just the channel that was set afterwards.
    EXPECT_EQ(engineMesh.GetAvailableChannels(), 1u << kShaderChannelVertex);

    // Built from a centre and a full size; the extents are half the size, so 4, 6, 8 read back as
    // 2, 3, 4.
    SE::Bounds box(SE::Vector3(1, 2, 3), SE::Vector3(4, 6, 8));
    mesh->INTERNAL_set_bounds(box);
    EXPECT_EQ(mesh->get_bounds().get_extents().y, 3.0f);
    // Starts zeroed, so the values checked below can only have been written by the call.
    SE::Bounds read{};
    mesh->INTERNAL_get_bounds(read);
    EXPECT_EQ(read.get_center().z, 3.0f);
    EXPECT_EQ(read.get_extents().x, 2.0f);
    mesh->set_bounds(SE::Bounds(SE::Vector3(0, 0, 0), SE::Vector3(2, 2, 2)));
    mesh->INTERNAL_get_bounds(read);
    // Half of the new size of 2, read through the internal call after the property wrote it, so
    // both reach the same bounds.
    EXPECT_EQ(read.get_extents().z, 1.0f);
}

// The managed shortcuts of textures and materials: whole-mip pixel access takes the level's
// side (at least 1), Apply() keeps the texture readable, SetInt stores a float and the main
// texture's offset is the "_MainTex" offset.
TEST_F(RenderingScriptTest, TextureAndMaterialShortcutsCallTheFullFormsWithTheirDefaults)
{
    ScopedRecordingGfxDevice device;
    ConsoleCapture quiet;
    ScopedScriptShaders shaders;
    SE::Texture2D* texture = Keep(ScriptNew<SE::Texture2D>(16, 4));
    const ::Texture2D& engineTexture = ScriptingObjectToObjectOrThrow<::Texture2D>(texture);
    EXPECT_TRUE(engineTexture.HasMipMap());
    // Level 3 of 16 x 4 is 2 x 1: 4 >> 3 is 0, raised to 1.
    auto* block = ScriptNewArray<SE::Color>(2);
    (*block)[0] = SE::Color(1, 0, 0, 1);
    (*block)[1] = SE::Color(0, 0, 1, 1);
    // The block must fill the level exactly, here 2 x 1 = 2 colours.
    texture->SetPixels(block, 3);
    ScriptArrayOf<SE::Color>* level = texture->GetPixels(3);
    ASSERT_EQ(level->GetLength(), 2);
    EXPECT_EQ((*level)[1].b, 1.0f);
    // Without a level the largest one is read: 16 x 4 = 64 colours.
    EXPECT_EQ(texture->GetPixels()->GetLength(), 64);
    texture->Apply();
    EXPECT_TRUE(engineTexture.IsReadable());
    EXPECT_EQ(texture->GetPixels(3)->GetLength(), 2) << "still readable";

    SE::Shader* shader = SE::Shader::Find(Text("Test/Textured"));
    ASSERT_NE(shader, nullptr);
    SE::Material* material = Keep(ScriptNew<SE::Material>(shader));
    material->SetInt(Text("_Mode"), 2);
    EXPECT_EQ(material->GetFloat(Text("_Mode")), 2.0f);
    // A null name gives -1 and raises nothing.
    EXPECT_EQ(SE::Shader::PropertyToID(nullptr), -1);

    // The second material gets the same values by property name, so any difference would lie in
    // the shortcuts of the first.
    SE::Material* byName = Keep(ScriptNew<SE::Material>(shader));
    material->set_mainTextureOffset(SE::Vector2(0.25f, 0.5f));
    byName->SetTextureOffset(Text("_MainTex"), SE::Vector2(0.25f, 0.5f));
    material->set_mainTextureScale(SE::Vector2(2.0f, 3.0f));
    byName->SetTextureScale(Text("_MainTex"), SE::Vector2(2.0f, 3.0f));
    // Scale and offset share one vector: r and g hold the scale 2 and 3, b and a the offset 0.25
    // and 0.5.
    const SE::Color placed = material->GetColor(Text("_MainTex_ST"));
    const SE::Color placedByName = byName->GetColor(Text("_MainTex_ST"));
    EXPECT_EQ(placed.r, 2.0f);
    EXPECT_EQ(placed.a, 0.5f);
    EXPECT_EQ(placed, placedByName);
    DestroyMade();
}

TEST(BoneWeightScriptTest, EqualityToleratesTinyWeightDifferencesThatEqualsDoesNot)
{
    SE::BoneWeight a{};
    // All fields are zero, so nothing contributes to the hash.
    EXPECT_EQ(a.GetHashCode(), 0);
    a.set_boneIndex1(3);
    a.set_weight0(0.5f);
    SE::BoneWeight b = a;
    // Floats near 0.5 are about 6e-8 apart, so this sum really is a different number, yet close
    // enough for the operator's tolerance.
    b.set_weight0(0.5f + 1e-7f);
    EXPECT_TRUE(SE::BoneWeight::op_Equality(a, b));
    // Equals compares the boxed weights exactly and so tells apart what the operator above calls
    // equal.
    EXPECT_FALSE(a.Equals(ScriptRuntime::BoxValue(ScriptClassOf<SE::BoneWeight>(), &b)));
    EXPECT_TRUE(a.Equals(ScriptRuntime::BoxValue(ScriptClassOf<SE::BoneWeight>(), &a)));
    // An object of another class is simply unequal; it does not raise.
    EXPECT_FALSE(a.Equals(Text("not a weight")));
    // Copied afresh so that the bone index is the only difference; indices get no tolerance.
    b = a;
    b.set_boneIndex2(1);
    EXPECT_TRUE(SE::BoneWeight::op_Inequality(a, b));
    // Only index 1 and weight 0 are set. 3 << 2 is 12, and the bits of 0.5, 0x3F000000, shifted by
    // 5 keep 0xE0000000 in 32 bits, giving 0xE000000C. The shifts are unsigned so that the lost
    // high bits are well defined.
    EXPECT_EQ(a.GetHashCode(), static_cast<int32_t>((3u << 2) ^ (std::bit_cast<uint32_t>(0.5f) << 5)));

    SE::CombineInstance entry{};
    // A value other than 0 to begin with, so that the 0 below shows that setting a null mesh
    // clears the id.
    entry.m_MeshInstanceID = 7;
    entry.set_mesh(nullptr);
    EXPECT_EQ(entry.m_MeshInstanceID, 0);
}
}
}
