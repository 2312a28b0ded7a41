// The clippable mesh view over the running engine: the quad's size for its texture under the
// render camera, its corners and texture coordinates when clipped, the renderer switched off
// while nothing is left, and what the OpenGL ES 2.0 test device draws of it: one texel per
// pixel, the clipped part showing the clear colour.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/ClippableMeshView.h"
#include "Game/Framework/UI/LLClippableMeshViewPlacement.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/Materials.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/ShaderObjectTestSupport.h"

namespace FrameworkTests::ClippableViewCases
{
namespace
{
namespace SE = RevazErevav;
using Pixel = std::array<uint8_t, 4>;
constexpr int kSide = 100;

// The texture as it is, unlit.
constexpr const char* kUnlitTextureShader = R"(Shader "Test/Unlit Texture" {
Properties { _MainTex ("Base", 2D) = "white" {} }
SubShader { Pass { Lighting Off SetTexture [_MainTex] { combine texture } } }
})";

std::set<InstanceID> AssetIDs()
{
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

// A texture `width` x `height`, its left half red and its right half blue, sampled by point.
SE::Texture2D* HalvesTexture(int32_t width, int32_t height)
{
    auto* texture = ScriptNew<SE::Texture2D>(width, height, SE::TextureFormat::ARGB32, false);
    auto* colors = ScriptNewArray<SE::Color>(width * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            (*colors)[y * width + x] = x < width / 2 ? SE::Color(1, 0, 0, 1) : SE::Color(0, 0, 1, 1);
    texture->SetPixels(colors);
    texture->Apply(false, false);
    texture->set_filterMode(SE::FilterMode::Point);
    return texture;
}

class ClippableMeshViewGLTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetFrameworkGlobals();
        m_Time->ResetTime();
        m_SavedShaderName = ShaderLab::CurrentShaderName;
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kSide, kSide, error, HeadlessGLContext::Target::Pbuffer)) << error;
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        m_Shaders.emplace();
        m_Shaders->Make(kUnlitTextureShader);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        m_AssetsBefore = AssetIDs();
    }

    void TearDown() override
    {
        DestroyFrameworkObjects();
        for (InstanceID id : AssetIDs())
            if (m_AssetsBefore.count(id) == 0)
                if (Object* object = FindObjectInMap(id))
                    DestroySingleObject(object);
        ResetFrameworkGlobals();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        m_Shaders.reset();
        m_GLES.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
        ShaderLab::CurrentShaderName = m_SavedShaderName;
    }

    // The main camera at (0, 0, -10) looking along +z, orthographic size 5, over a screen
    // `pixels` square; it clears to green.
    static SE::Camera* MainCamera(float pixels)
    {
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, pixels, pixels});
        auto* eye = ScriptNew<SE::GameObject>(Framework::Text("Eye"));
        eye->get_transform()->set_position(SE::Vector3(0, 0, -10));
        SE::Camera* camera = eye->AddComponent<SE::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(5.0f);
        camera->set_clearFlags(SE::CameraClearFlags::SolidColor);
        camera->set_backgroundColor(SE::Color(0, 1, 0, 1));
        static_cast<GameObject*>(FindObjectInMap(eye->GetInstanceID()))->SetTag(kMainCameraTag);
        return camera;
    }

    // A view at the origin showing `texture` through the unlit shader.
    static ClippableMeshView* MakeView(SE::Texture* texture)
    {
        auto* object = ScriptNew<SE::GameObject>(Framework::Text("View"));
        object->AddComponent<SE::MeshFilter>();
        auto* renderer = object->AddComponent<SE::MeshRenderer>();
        auto* material = ScriptNew<SE::Material>(SE::Shader::Find(Framework::Text("Test/Unlit Texture")));
        material->set_mainTexture(texture);
        renderer->set_sharedMaterial(material);
        return object->AddComponent<ClippableMeshView>();
    }

    static Corvane::Util::Rect3D WorldRect(float xMin, float yMin, float xMax, float yMax)
    {
        return Corvane::Util::Rect3D::FromRectangle(SE::Rect::MinMaxRect(xMin, yMin, xMax, yMax));
    }

    static std::vector<SE::Vector2> UVs(ClippableMeshView* view)
    {
        auto* mesh = static_cast<Mesh*>(FindObjectInMap(view->m_mesh->GetInstanceID()));
        std::vector<SE::Vector2> uvs;
        const VertexData& data = mesh->GetVertexData();
        auto it = data.GetChannelBegin<Vector2f>(kShaderChannelTexCoord0);
        for (uint32_t i = 0; i < mesh->GetVertexCount(); ++i, ++it)
            uvs.emplace_back((*it).x, (*it).y);
        return uvs;
    }

    static std::vector<SE::Vector3> Vertices(ClippableMeshView* view)
    {
        ScriptArrayOf<SE::Vector3>* vertices = view->m_mesh->get_vertices();
        return std::vector<SE::Vector3>(&(*vertices)[0], &(*vertices)[0] + vertices->GetLength());
    }

    std::vector<uint8_t> Draw()
    {
        Renderer::UpdatePendingRenderers();
        m_GLES.Device()->BeginFrame();
        GetRenderManager().RenderCameras();
        m_GLES.Device()->EndFrame();
        return m_GLES.Context()->ReadPixels(0, 0, kSide, kSide);
    }

    static Pixel At(const std::vector<uint8_t>& pixels, int x, int yFromBottom)
    {
        const size_t at = (static_cast<size_t>(yFromBottom) * kSide + x) * 4;
        return Pixel{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // The pixels of `colour` (within 1 per channel), and their bounding box.
    struct Area
    {
        int count = 0;
        int left = kSide, right = -1, bottom = kSide, top = -1;
    };
    static Area AreaOf(const std::vector<uint8_t>& pixels, Pixel colour)
    {
        Area area;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
            {
                const Pixel p = At(pixels, x, y);
                bool same = true;
                for (int c = 0; c < 3; ++c)
                    same = same && std::abs(p[c] - colour[c]) <= 1;
                if (!same)
                    continue;
                ++area.count;
                area.left = std::min(area.left, x);
                area.right = std::max(area.right, x);
                area.bottom = std::min(area.bottom, y);
                area.top = std::max(area.top, y);
            }
        return area;
    }

    struct EngineStarted
    {
        EngineStarted() { StartGameTestEngine(); }
    } m_Engine;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    // Placements start, so their start is queued.
    ScopedManager<DelayedCallManager> m_Calls{kDelayedCallManagerSlot};
    GLES20TestDevice m_GLES;
    std::optional<shader_object_test_support::ShaderObjects> m_Shaders;
    std::string m_SavedShaderName;
    Rectf m_SavedWindow;
    std::set<InstanceID> m_AssetsBefore;
};

// Orthographic size 5 over 1000 pixels: a hundredth of a unit per pixel.
TEST_F(ClippableMeshViewGLTest, TheQuadShowsOneTexelPerPixelAndClipsWithoutStretching)
{
    MainCamera(1000.0f);
    ClippableMeshView* view = MakeView(HalvesTexture(200, 100));
    EXPECT_TRUE(view->get_IsActive());
    EXPECT_TRUE(view->m_meshRenderer->get_enabled());
    EXPECT_FLOAT_EQ(view->m_width, 2.0f);
    EXPECT_FLOAT_EQ(view->m_height, 1.0f);
    EXPECT_EQ(Vertices(view), (std::vector<SE::Vector3>{{-1, 0.5f, 0}, {-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}}));
    EXPECT_EQ(UVs(view), (std::vector<SE::Vector2>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));

    // A rectangle holding the whole quad cuts nothing.
    view->set_ClippingRect(WorldRect(-3, -3, 3, 3));
    EXPECT_EQ(UVs(view), (std::vector<SE::Vector2>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));

    // The right half: the left edge moves to 0 and the texture starts half way.
    view->set_ClippingRect(WorldRect(0, -3, 3, 3));
    EXPECT_EQ(Vertices(view), (std::vector<SE::Vector3>{{0, 0.5f, 0}, {0, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}}));
    EXPECT_EQ(UVs(view), (std::vector<SE::Vector2>{{0.5f, 1}, {0.5f, 0}, {1, 0}, {1, 1}}));
    // A top quarter: the bottom edge moves up.
    view->set_ClippingRect(WorldRect(-3, 0.25f, 3, 3));
    EXPECT_EQ(Vertices(view),
              (std::vector<SE::Vector3>{{-1, 0.5f, 0}, {-1, 0.25f, 0}, {1, 0.25f, 0}, {1, 0.5f, 0}}));
    EXPECT_EQ(UVs(view), (std::vector<SE::Vector2>{{0, 1}, {0, 0.75f}, {1, 0.75f}, {1, 1}}));

    // Entirely to the right: nothing left, the renderer off and the mesh as it was.
    view->set_ClippingRect(WorldRect(1.5f, -3, 3, 3));
    EXPECT_TRUE(view->m_clipped100Pct);
    EXPECT_FALSE(view->m_meshRenderer->get_enabled());
    EXPECT_EQ(Vertices(view)[1], SE::Vector3(-1, 0.25f, 0));
    view->Hide(false);
    EXPECT_FALSE(view->m_meshRenderer->get_enabled()) << "clipped away stays off";
    view->Unclip();
    EXPECT_TRUE(view->m_meshRenderer->get_enabled());
    EXPECT_EQ(Vertices(view), (std::vector<SE::Vector3>{{-1, 0.5f, 0}, {-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}}));
    EXPECT_EQ(view->get_ClippingRect().get_topLeft(), SE::Vector3(1.5f, 3, 0)) << "the last rectangle is kept";

    // A new texture keeps the size; the reset brings the first back.
    SE::Texture2D* small = HalvesTexture(4, 4);
    view->UpdateTexture(small);
    EXPECT_EQ(view->GetTexture(), small);
    EXPECT_FLOAT_EQ(view->m_width, 2.0f);
    view->set_ClippingRect(WorldRect(0, -3, 3, 3));
    view->ResetTexture();
    EXPECT_EQ(view->GetTexture(), view->m_initTexture);
    EXPECT_EQ(UVs(view)[0], SE::Vector2(0, 1));
}

// A render camera whose view has no height gives no size per vader: the view reports it and
// makes no quad, instead of one with corners at infinity.
TEST_F(ClippableMeshViewGLTest, ACameraWithoutHeightGivesNoQuadAndAnError)
{
    SE::Camera* camera = MainCamera(1000.0f);
    camera->set_rect(SE::Rect(0.0f, 0.0f, 1.0f, 0.0f));
    ConsoleCapture console;
    ClippableMeshView* view = MakeView(HalvesTexture(200, 100));
    EXPECT_NE(console.Text().find("] View ClippableMeshView::SizeFor the render camera gives no finite size per "
                                  "vader (orthographic size 5, vader height 0): the quad keeps its size"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(view->m_width, 0.0f);
    EXPECT_EQ(view->m_height, 0.0f);
    EXPECT_EQ(view->m_mesh->get_vertices()->GetLength(), 0);
}

TEST_F(ClippableMeshViewGLTest, AViewIsHiddenUntilItAwakesAndWhileHidden)
{
    MainCamera(1000.0f);
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("View"));
    object->SetActive(false);
    object->AddComponent<SE::MeshFilter>();
    auto* renderer = object->AddComponent<SE::MeshRenderer>();
    auto* material = ScriptNew<SE::Material>(SE::Shader::Find(Framework::Text("Test/Unlit Texture")));
    material->set_mainTexture(HalvesTexture(200, 100));
    renderer->set_sharedMaterial(material);
    auto* view = object->AddComponent<ClippableMeshView>();
    view->Hide(false);
    EXPECT_FALSE(renderer->get_enabled()) << "not awake yet";
    object->SetActive(true);
    EXPECT_TRUE(renderer->get_enabled());
    view->Hide(true);
    EXPECT_FALSE(renderer->get_enabled());
    view->set_IsActive(false);
    EXPECT_FALSE(renderer->get_enabled());
    view->set_IsActive(true);
    EXPECT_TRUE(renderer->get_enabled());
}

// Copies of a view made by its placement start afresh: a mesh of their own, sized again.
TEST_F(ClippableMeshViewGLTest, APlacedCopyOfAViewMakesItsOwnMesh)
{
    MainCamera(1000.0f);
    ClippableMeshView* prefab = MakeView(HalvesTexture(200, 100));
    prefab->set_ClippingRect(WorldRect(0, -3, 3, 3));
    auto* placement = ScriptNew<SE::GameObject>(Framework::Text("Slot"))->AddComponent<LLClippableMeshViewPlacement>();
    placement->m_prefab = prefab;
    ClippableMeshView* copy = placement->TypedManagedObject();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, prefab);
    EXPECT_NE(copy->m_mesh, prefab->m_mesh);
    EXPECT_EQ(copy->m_meshFilter->get_sharedMesh(), copy->m_mesh);
    EXPECT_EQ(prefab->m_meshFilter->get_sharedMesh(), prefab->m_mesh);
    EXPECT_TRUE(copy->m_meshRenderer->get_enabled());
    EXPECT_EQ(Vertices(copy)[0], SE::Vector3(-1, 0.5f, 0));
    EXPECT_EQ(Vertices(prefab)[0], SE::Vector3(0, 0.5f, 0));
}

// A 20 x 10 texture over a 100-pixel view of size 5: 20 x 10 pixels in the middle, red on the
// left, blue on the right; clipped to its right half, the left columns show the clear colour.
TEST_F(ClippableMeshViewGLTest, TheDeviceDrawsTheQuadTexelForPixelAndNothingOfTheClippedPart)
{
    MainCamera(kSide);
    ClippableMeshView* view = MakeView(HalvesTexture(20, 10));
    const std::vector<uint8_t> whole = Draw();
    const Area red = AreaOf(whole, Pixel{255, 0, 0});
    const Area blue = AreaOf(whole, Pixel{0, 0, 255});
    EXPECT_EQ(red.count, 100);
    EXPECT_EQ(blue.count, 100);
    EXPECT_EQ((std::array<int, 4>{red.left, red.right, red.bottom, red.top}), (std::array<int, 4>{40, 49, 45, 54}));
    EXPECT_EQ((std::array<int, 4>{blue.left, blue.right, blue.bottom, blue.top}),
              (std::array<int, 4>{50, 59, 45, 54}));
    EXPECT_EQ(AreaOf(whole, Pixel{0, 255, 0}).count, kSide * kSide - 200);

    view->set_ClippingRect(WorldRect(0, -5, 5, 5));
    const std::vector<uint8_t> clipped = Draw();
    EXPECT_EQ(AreaOf(clipped, Pixel{255, 0, 0}).count, 0);
    const Area right = AreaOf(clipped, Pixel{0, 0, 255});
    EXPECT_EQ(right.count, 100);
    EXPECT_EQ((std::array<int, 2>{right.left, right.right}), (std::array<int, 2>{50, 59}));
    for (int x = 40; x < 50; ++x)
        EXPECT_EQ(At(clipped, x, 50), (Pixel{0, 255, 0, 255})) << x;
}
}
}
