// The render loop drawing scenes through the OpenGL ES 2.0 device on llvmpipe: an
// orthographic camera of size 5 at (0, 0, -10) over a 320 x 240 back buffer (24 pixels a
// unit), mesh renderers with coloured quads, the interim fixed-function pass and stand-in
// materials for queues and blending.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/camera/BackBufferBlit.h"
#include "Runtime/camera/Blit.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/renderers/SpriteRenderer.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/textures/LowerResBlitTexture.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/TestPaths.h"

namespace render_loop_gles20_tests
{
using Pixel = std::array<uint8_t, 4>;
using namespace RenderLoopTestSupport;
// The height sets the scale: 240 pixels over 2 * 5 units is 24 a unit. A world point (x, y)
// therefore falls at column 160 + 24x and at row 120 - 24y from the top, which is how the expected
// pixels below are worked out.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Tests make their quads, call Frame once and then read single pixels back. The fixture owns the
// meshes, textures and materials it hands out, so a test keeps plain references and deletes none
// of them.
class RenderLoopGLES20Test : public CullingTest
{
protected:
    // The order matters: the device exists before the materials, whose scope changes the device
    // capabilities, and the old window rect is read before it is replaced, so that TearDown can
    // restore it.
    void SetUp() override
    {
        CullingTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kWidth, kHeight, error)) << error;
        m_Device = m_GLES.Device();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kWidth, kHeight});
        m_Materials = std::make_unique<ScopedTestMaterials>();

        GameObject& holder = Make("Main Camera");
        GameObjectTestClasses::TransformOf(holder).SetPosition(Vector3f(0, 0, -10));
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(holder);
        m_Camera->Reset();
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(5.0f);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf{0.2f, 0.4f, 0.6f, 1.0f});
        // The aspect follows the window the camera sees.
        m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    }

    // The base teardown runs while meshes, materials and textures still exist, so the scene's
    // components do not outlive what they draw with. Materials then go before the textures they
    // refer to.
    void TearDown() override
    {
        m_Camera->SetEnabled(false);
        CullingTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        m_Materials.reset();
        for (Object* texture : m_Textures)
            DestroySingleObject(texture);
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }

    // The mesh stays owned by m_Meshes until TearDown. The reference stays good when later quads
    // make the vector grow, since the vector holds pointers.
    Mesh& Quad(const ColorRGBA32& colour, bool withUv = false)
    {
        m_Meshes.push_back(NewColouredQuad(colour, withUv));
        return *m_Meshes.back();
    }

    // The demo's material: its own shader (one fixed-function stage, texture times vertex
    // colour) with a 2x2 point-filtered checker, bottom row red, green, top row blue, white.
    Texture2D& CheckerTexture()
    {
        Texture2D* texture = CreateObjectOfType<Texture2D>();
        m_Textures.push_back(texture);
        texture->InitTexture(2, 2, kTexFormatRGBA32, 0);
        const ColorRGBAf colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
        texture->SetPixels(0, 0, 2, 2, 4, colours);
        // Point filtering and clamping keep the four texels unmixed right up to their edges, so
        // tests can compare exact colours even at a quad's corner pixels.
        texture->SetFilterMode(kTexFilterPoint);
        texture->SetWrapMode(kTexWrapClamp);
        texture->Apply(false, false);
        return *texture;
    }

    // The shader and material belong to m_Materials and the texture to m_Textures; the fixture
    // frees them in that order. Each call makes a new shader, material and texture.
    InstanceID CheckerMaterial()
    {
        Shader* shader = m_Materials->Objects().Make(
            "Shader \"Test/Checker\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
            "SubShader { Pass { ColorMaterial AmbientAndDiffuse SetTexture [_MainTex] { combine texture * primary } } } Fallback Off }");
        Darev::Material* material = m_Materials->Objects().MakeMaterial(shader);
        material->SetTexture(FastPropertyName("_MainTex").index, &CheckerTexture());
        return material->GetInstanceID();
    }

    // A game object at the position with a filter of the mesh and a renderer of the material
    // (0: a slot whose material does not resolve).
    MeshRenderer& MakeQuad(const char* name, Mesh& mesh, const Vector3f& position, const Vector3f& scale,
                           InstanceID material = 0)
    {
        GameObject& gameObject = Make(name);
        Transform& transform = GameObjectTestClasses::TransformOf(gameObject);
        transform.SetPosition(position);
        transform.SetLocalScale(scale);
        auto* filter = static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"));
        filter->SetSharedMesh(mesh.GetInstanceID());
        auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, material);
        // Comes last, so that the renderer enters the scene with its transform, mesh and material
        // already set.
        Renderer::UpdatePendingRenderers();
        return *renderer;
    }

    // Draws through the render manager, as a running player does, so the camera must be enabled.
    // Pixels are read after this returns.
    void Frame()
    {
        m_Device->BeginFrame();
        GetRenderManager().RenderCameras();
        m_Device->EndFrame();
    }

    // (x, y) counted from the top row, as screenshots are read.
    Pixel ReadPixel(int x, int yFromTop)
    {
        // The capture counts rows from the bottom: row 0 from the top is y = 239. A failed capture
        // is recorded as a test failure, but the test goes on with the zeroed pixel.
        Pixel pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, kHeight - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    GLES20TestDevice m_GLES;
    // Borrowed from m_GLES, which owns the device.
    GfxDeviceGLES20* m_Device = nullptr;
    Rectf m_SavedWindow;
    Camera* m_Camera = nullptr;
    std::vector<Mesh*> m_Meshes;
    std::unique_ptr<ScopedTestMaterials> m_Materials;
    // Held as Object because the sprite test puts its sprite here as well as textures.
    std::vector<Object*> m_Textures;
};

// The camera's clear colour in bytes: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153.
const Pixel kBackground{51, 102, 153, 255};
const Pixel kWhite{255, 255, 255, 255};

TEST_F(RenderLoopGLES20Test, TheDemoQuadDrawsItsCheckerWhereTheCameraSeesIt)
{
    // The demo's quad: at (-2, 0, 0), scale (2, 2, 1): x 88-135 and y 96-143 of the image.
    MakeQuad("Quad", Quad({255, 255, 255, 255}, true), Vector3f(-2, 0, 0), Vector3f(2, 2, 1), CheckerMaterial());
    Frame();
    struct Case
    {
        int x, y;
        Pixel expected;
    };
    const Pixel red{255, 0, 0, 255};
    const Pixel green{0, 255, 0, 255};
    const Pixel blue{0, 0, 255, 255};
    // The quad spans x -3 to -1, columns 160 - 72 = 88 up to but not including 160 - 24 = 136, and
    // its texels meet at column 112, row 120. The first two points are opposite corner pixels
    // inside it; 87, 136, 95 and 144 lie one pixel beyond its four edges, so a shift by a single
    // pixel fails.
    const Case cases[] = {{88, 96, blue},          {135, 143, green},        {100, 132, red},
                          {124, 132, green},       {100, 108, blue},         {124, 108, kWhite},
                          {87, 120, kBackground},  {136, 120, kBackground},  {110, 95, kBackground},
                          {110, 144, kBackground}, {200, 120, kBackground}, {5, 5, kBackground}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadPixel(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(RenderLoopGLES20Test, TransparentQuadsDrawFarToNear)
{
    // Blue is nearer and half transparent; were it drawn first, the red behind would cover it.
    const InstanceID transparent = m_Materials->Add({3000, 1, {0, 0, 0, 0}, true});
    // Blue stands 10 units from the camera and red 11. Blue is made first, so drawing in creation
    // order would give the wrong picture; only sorting by distance passes.
    MakeQuad("blue", Quad({0, 0, 255, 128}), Vector3f(0, 0, 0), Vector3f(4, 4, 1), transparent);
    MakeQuad("red", Quad({255, 0, 0, 255}), Vector3f(0, 0, 1), Vector3f(4, 4, 1), transparent);
    Frame();
    const Pixel mixed = ReadPixel(160, 120);
    // Blue's alpha is 128 / 255, about 0.502: red keeps 255 * 0.498 = 127 and blue adds 255 *
    // 0.502 = 128. The tolerance of 1 leaves room for rounding in the blend.
    EXPECT_NEAR(mixed[0], 127, 1);
    EXPECT_EQ(mixed[1], 0);
    EXPECT_NEAR(mixed[2], 128, 1);
}

TEST_F(RenderLoopGLES20Test, FiftyQuadsOfOneMaterialAreOneBatchedDrawCall)
{
    const InstanceID material = m_Materials->Add({});
    Mesh& mesh = Quad({0, 255, 0, 255});
    // Ten columns by five rows, one unit apart and half a unit wide, so no two quads overlap. They
    // share mesh and material and differ just in position, which is what lets them merge.
    for (int i = 0; i < 50; ++i)
        MakeQuad("quad", mesh, Vector3f(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 2.5f, 0),
                 Vector3f(0.5f, 0.5f, 1), material);
    // The counters have to enclose the whole frame; the stats are read once they are closed.
    m_Device->BeginFrameStats();
    Frame();
    m_Device->EndFrameStats();
    const GfxDeviceStats& stats = m_Device->GetFrameStats();
    EXPECT_EQ(stats.drawCalls, 1);
    // The two counters differ in what they count: drawCalls the one merged draw, batchedDrawCalls
    // the 50 objects that went into it.
    EXPECT_EQ(stats.batchedDrawCalls, 50);
    // The centre of the first quad, at (-5, -2.5): column 160 - 120 = 40, row 120 + 60 = 180. It
    // shows that the merged vertices were moved to their own places.
    EXPECT_EQ(ReadPixel(160 - 5 * 24, 120 + int(2.5f * 24)), (Pixel{0, 255, 0, 255}));
}

TEST_F(RenderLoopGLES20Test, TheFramesScreenGrabsGoBackToThePoolAfterTheCameras)
{
    // The pool is global and may exist already; the test destroys it at the end only if it made it
    // here.
    const bool ownsPool = GetTemporaryRenderTexturePool() == nullptr;
    if (ownsPool)
        CreateTemporaryRenderTexturePool();
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    Shader* shader = m_Materials->Objects().Make(
        "Shader \"Test/Grabs\" { SubShader { GrabPass { \"_FrameGrab\" } Pass { ColorMaterial AmbientAndDiffuse } } "
        "Fallback Off }");
    MakeQuad("grabs", Quad({0, 255, 0, 255}), Vector3f(0, 0, 0), Vector3f(4, 4, 1),
             m_Materials->Objects().MakeMaterial(shader)->GetInstanceID());
    // Counted before the frame because an existing pool may already hold free textures; the check
    // below looks at the difference.
    const size_t freeBefore = pool.GetFreeCount();
    Frame();
    EXPECT_EQ(ReadPixel(160, 120), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pool.GetInUseCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore + 1) << "the grab's texture waits for the next frame's grab";

    // No render texture may still be the active target when the pool lets go of its textures.
    RenderTexture::SetActive(nullptr);
    pool.ReleaseAll();
    if (ownsPool)
        DestroyTemporaryRenderTexturePool();
}

// The built-in shaders are GLSL programs: the device's program factory makes them.
struct GlslFactoryScope
{
    // Must be in place before a GLSL shader is made. The destructor clears the entry and does not
    // bring back an earlier factory, so an inner scope would leave an outer one without its
    // factory. As a local of the test body it ends before TearDown destroys the shaders.
    GlslFactoryScope() { RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES); }
    ~GlslFactoryScope() { RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr); }
};

TEST_F(RenderLoopGLES20Test, TheBuiltInCopyShaderCopiesATextureOverTheWholeTarget)
{
    GlslFactoryScope factory;
    // BlitCopy takes no shader argument, so the shader has to be made first, which lists it among
    // the test's objects.
    ASSERT_TRUE(m_Materials->Objects().Make(DemoAssetText("Internal-BlitCopy.shader"))->IsSupported());
    Texture2D& checker = CheckerTexture();
    m_Device->BeginFrame();
    // The null destination stands for the back buffer, which ReadPixel reads.
    BlitCopy(&checker, nullptr);
    m_Device->EndFrame();
    // Lets go of the blit's material while the test's shader still exists; TearDown destroys the
    // shader later.
    ReleaseBlitCopyMaterial();
    // Quarters of the target, rows from the top: blue, white above red, green.
    EXPECT_EQ(ReadPixel(kWidth / 4, kHeight / 4), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(ReadPixel(kWidth * 3 / 4, kHeight / 4), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(ReadPixel(kWidth / 4, kHeight * 3 / 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(kWidth * 3 / 4, kHeight * 3 / 4), (Pixel{0, 255, 0, 255}));
}

TEST_F(RenderLoopGLES20Test, ALowerResolutionTargetIsStretchedOverTheBackBuffer)
{
    GlslFactoryScope factory;
    ASSERT_TRUE(m_Materials->Objects().Make(DemoAssetText("Internal-BlitCopy.shader"))->IsSupported());
    // A 32 x 24 target: left half red, right half green.
    std::vector<uint8_t> pixels;
    // Rows run in the outer loop, giving the tightly packed layout glTexImage2D reads: 32 * 24 * 4
    // = 3072 bytes. Columns 0 to 15 are red, 16 to 31 green.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.insert(pixels.end(), {uint8_t(x < 16 ? 255 : 0), uint8_t(x < 16 ? 0 : 255), 0, 255});
    GLuint target = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    // OpenGL's default minification filter needs mip levels. This texture has only level 0, so
    // under that filter it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 24, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The calls above changed the texture binding behind the device's back; its cached state must
    // be dropped, or it could skip a bind it believes is already made.
    m_Device->InvalidateState();
    // As with the pool, a screen manager is released at the end only if it was made here.
    const bool madeScreenManager = GetScreenManagerPtr() == nullptr;
    if (madeScreenManager)
        CreateScreenManager();

    m_Device->BeginFrame();
    BlitTextureToBackBuffer(target, 32, 24, 64, 48);
    m_Device->EndFrame();
    // The blit draws to a smaller area, yet the render manager's window must still be the full one
    // afterwards.
    const Rectf window = GetRenderManager().GetWindowRect();
    EXPECT_EQ(window.width, kWidth);
    EXPECT_EQ(window.height, kHeight);
    // Onto 64 x 48 at the bottom left of the back buffer, rows counted from the top.
    EXPECT_EQ(ReadPixel(8, kHeight - 1 - 24), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(ReadPixel(56, kHeight - 1 - 24), (Pixel{0, 255, 0, 255}));

    LowerResBlitTexture* blitTexture = GetScreenManager().GetLowerResBlitTexture();
    ASSERT_NE(blitTexture, nullptr);
    EXPECT_EQ(blitTexture->GetDataWidth(), 32);
    // The blit's wrapper object and the GL texture have separate owners: the wrapper's id is
    // unregistered and the wrapper destroyed here, while the test deletes the GL texture itself as
    // its last step.
    TextureIdMap::Unregister(static_cast<int64_t>(blitTexture->GetTextureID()));
    DestroySingleObject(blitTexture);
    if (madeScreenManager)
        ReleaseScreenManager();
    ReleaseBlitCopyMaterial();
    glDeleteTextures(1, &target);
}

TEST_F(RenderLoopGLES20Test, SpritesDrawTheirTextureTintedAndTwoOfOneMaterialBatch)
{
    GlslFactoryScope factory;
    Shader* shader = m_Materials->Objects().Make(DemoAssetText("Sprites-Default.shader"));
    ASSERT_TRUE(shader->IsSupported());
    const InstanceID material = m_Materials->Objects().MakeMaterial(shader)->GetInstanceID();
    // A unit sprite showing the whole checker: 24 x 24 pixels.
    Sprite* sprite = CreateObjectOfType<Sprite>();
    // Added before CheckerTexture adds the texture, so TearDown destroys the sprite ahead of the
    // texture it points to.
    m_Textures.push_back(sprite);
    SpriteRenderData& data = sprite->GetRenderData();
    // Corners run bottom left, bottom right, top left, top right, with uv equal to position plus
    // one half, so the checker appears upright.
    data.vertices = {{{-0.5f, -0.5f, 0}, {0, 0}}, {{0.5f, -0.5f, 0}, {1, 0}}, {{-0.5f, 0.5f, 0}, {0, 1}},
                     {{0.5f, 0.5f, 0}, {1, 1}}};
    data.indices = {0, 2, 3, 0, 3, 1};
    data.texture = PPtr<Texture2D>(&CheckerTexture());
    for (float x : {-2.0f, 2.0f})
    {
        GameObject& gameObject = Make("sprite");
        GameObjectTestClasses::TransformOf(gameObject).SetPosition(Vector3f(x, 0, 0));
        auto* renderer = static_cast<SpriteRenderer*>(AddComponentByClassName(&gameObject, "SpriteRenderer"));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, material);
        renderer->SetSprite(sprite->GetInstanceID());
        // The tint halves green alone: 255 * 0.5 = 127.5, read back as 128. White thus becomes
        // (255, 128, 255) and green (0, 128, 0), while red and blue texels stay as they are.
        renderer->SetColor(ColorRGBAf{1.0f, 0.5f, 1.0f, 1.0f});
    }
    Renderer::UpdatePendingRenderers();
    m_Device->BeginFrameStats();
    Frame();
    m_Device->EndFrameStats();
    EXPECT_EQ(m_Device->GetFrameStats().batchedDrawCalls, 2);
    // Each sprite's quarters, rows from the top: blue, white above red, green, times the tint.
    for (int centre : {160 - 48, 160 + 48})
    {
        // Sprites at x -2 and 2 are centred on columns 112 and 208 and reach 12 pixels each way,
        // so 6 pixels off centre is the middle of a texel.
        EXPECT_EQ(ReadPixel(centre - 6, 114), (Pixel{0, 0, 255, 255}));
        EXPECT_EQ(ReadPixel(centre + 6, 114), (Pixel{255, 128, 255, 255}));
        EXPECT_EQ(ReadPixel(centre - 6, 126), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(ReadPixel(centre + 6, 126), (Pixel{0, 128, 0, 255}));
        // The sprite's last column is centre + 11, so this one is just outside it.
        EXPECT_EQ(ReadPixel(centre + 13, 120), kBackground);
    }
}
}

namespace render_loop_gles20_tests
{
// Renderers drawing sub-meshes of one combined mesh (a red square at x -3..-1, a green one at
// 1..3) placed by static batch roots: one draw of both index ranges when they share the
// transform type, one draw each when a root's (uniform) scale gives the second another type.
class StaticBatchGLES20Test : public RenderLoopGLES20Test
{
protected:
    // The expected result of one root scale. The first root keeps its default transform, so only
    // the green square's place changes between cases.
    struct Case
    {
        Vector3f secondRootScale;
        int drawCalls;
        int batchedDrawCalls;
        int greenX;   // a column through the green square
        int greenTop; // its top row, counted from the top of the image
    };

    // Builds the whole scene, draws one frame and checks both the counters and the picture, so
    // that merging draws cannot pass by putting a square in the wrong place.
    void DrawCase(const Case& c)
    {
        Mesh* combined = CreateObjectOfType<Mesh>();
        m_Meshes.push_back(combined);
        combined->AwakeFromLoad(kAwakeDefault);
        // Vertices 0 to 3 are the red square and 4 to 7 the green one. Each sub-mesh below uses
        // just its own four, so a pixel's colour tells which index range was drawn.
        const Vector3f positions[8] = {{-3, -1, 0}, {-1, -1, 0}, {-3, 1, 0}, {-1, 1, 0},
                                       {1, -1, 0},  {3, -1, 0},  {1, 1, 0},  {3, 1, 0}};
        const ColorRGBA32 red{255, 0, 0, 255};
        const ColorRGBA32 green{0, 255, 0, 255};
        const ColorRGBA32 colours[8] = {red, red, red, red, green, green, green, green};
        combined->SetVertices(positions, 8);
        combined->SetColors32(colours, 8);
        // Both sub-meshes must exist before triangles are set on index 1.
        combined->SetSubMeshCount(2, false);
        const uint32_t left[6] = {0, 2, 3, 0, 3, 1};
        const uint32_t right[6] = {4, 6, 7, 4, 7, 5};
        ASSERT_TRUE(combined->SetTriangles(left, 6, 0));
        ASSERT_TRUE(combined->SetTriangles(right, 6, 1));
        const InstanceID material = m_Materials->Add({});

        GameObject& firstRoot = Make("first root");
        GameObject& secondRoot = Make("second root");
        GameObjectTestClasses::TransformOf(secondRoot).SetLocalScale(c.secondRootScale);
        // Placed by their roots before they enter the scene, as a loaded combined scene has them.
        const auto part = [&](const char* name, GameObject& root, int subMesh) -> MeshRenderer& {
            GameObject& gameObject = Make(name);
            static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"))
                ->SetSharedMesh(combined->GetInstanceID());
            auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(0, material);
            // The root's transform places the geometry: the scaled case expects the green square
            // to move with its root. The part's own transform is left alone.
            renderer->SetStaticBatchRoot(GameObjectTestClasses::TransformOf(root).GetInstanceID());
            // Slot 0 draws this sub-mesh instead of the one matching the slot number; without it
            // the two parts could not each draw their own square.
            renderer->SetSubsetIndex(0, subMesh);
            return *renderer;
        };
        MeshRenderer& redPart = part("red part", firstRoot, 0);
        MeshRenderer& greenPart = part("green part", secondRoot, 1);
        Renderer::UpdatePendingRenderers();
        // Both parts must report the same batch first. Otherwise two draws in the scaled case
        // could come from the parts not being grouped at all, not from the transform type.
        ASSERT_EQ(redPart.GetStaticBatchIndex(), combined->GetInstanceID());
        ASSERT_EQ(greenPart.GetStaticBatchIndex(), combined->GetInstanceID());

        m_Device->BeginFrameStats();
        Frame();
        m_Device->EndFrameStats();
        const GfxDeviceStats& stats = m_Device->GetFrameStats();
        EXPECT_EQ(stats.drawCalls, c.drawCalls);
        EXPECT_EQ(stats.batchedDrawCalls, c.batchedDrawCalls);
        EXPECT_EQ(ReadPixel(160 - 48, 120), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(ReadPixel(c.greenX, 120), (Pixel{0, 255, 0, 255}));
        EXPECT_EQ(ReadPixel(c.greenX, c.greenTop), (Pixel{0, 255, 0, 255}));
        // Two rows above the square's top must be clear, so the pair of checks pins its height:
        // rows 96 and 94 unscaled, 72 and 70 at scale 2.
        EXPECT_EQ(ReadPixel(c.greenX, c.greenTop - 2), kBackground);
        EXPECT_EQ(ReadPixel(160, 120), kBackground);
    }
};

TEST_F(StaticBatchGLES20Test, RenderersOfOneCombinedMeshAndTransformTypeAreOneDraw)
{
    // Green spans x 1 to 3 and y -1 to 1: its middle column is 160 + 2 * 24 = 208 and its top row
    // 120 - 24 = 96. One draw call carries both parts.
    DrawCase({Vector3f(1, 1, 1), 1, 2, 160 + 48, 96});
}

TEST_F(StaticBatchGLES20Test, RenderersOfOneCombinedMeshWithTwoTransformTypesAreTwoDraws)
{
    // Scale 2 about the origin moves green to x 2 to 6 and y -2 to 2: middle column 160 + 4 * 24 =
    // 256, top row 120 - 48 = 72. Neither draw is merged, so the batched count is 0.
    DrawCase({Vector3f(2, 2, 2), 2, 0, 160 + 96, 72});
}

// A standalone render with a replacement shader and tag draws the objects whose shader has
// a value of the tag with the replacement's sub-shader of that value, and leaves the others.
TEST_F(RenderLoopGLES20Test, AReplacementShaderDrawsTaggedObjectsWithItsMatchingSubShader)
{
    shader_object_test_support::ShaderObjects& objects = m_Materials->Objects();
    // The tags go into the shader text as written; an empty string gives a sub-shader without a
    // RenderType. Both shaders draw white, a colour the replacement never produces.
    const auto material = [&](const char* name, const char* tags) {
        Shader* shader = objects.Make(std::string("Shader \"Test/") + name + "\" { SubShader { Tags { " + tags +
                                      " } Pass { Color (1,1,1,1) } } Fallback Off }");
        return objects.MakeMaterial(shader)->GetInstanceID();
    };
    MakeQuad("opaque", Quad({255, 255, 255, 255}), Vector3f(-2, 0, 0), Vector3f(2, 2, 1),
             material("Opaque", "\"RenderType\"=\"Opaque\""));
    MakeQuad("untagged", Quad({255, 255, 255, 255}), Vector3f(2, 0, 0), Vector3f(2, 2, 1), material("Untagged", ""));
    // The matching sub-shader stands second on purpose of the check: taking the first one
    // regardless would draw blue, not yellow.
    Shader* replacement = objects.Make(
        "Shader \"Test/Replacement\" { "
        "SubShader { Tags { \"RenderType\"=\"Cutout\" } Pass { Color (0,0,1,1) } } "
        "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { Color (1,1,0,1) } } Fallback Off }");
    // The camera is rendered by hand below instead of through Frame, which makes the standalone
    // render the only source of the pixels.
    m_Camera->SetEnabled(false);
    m_Device->BeginFrame();
    m_Camera->StandaloneRender(0, replacement, "RenderType");
    m_Device->EndFrame();
    EXPECT_EQ(ReadPixel(160 - 48, 120), (Pixel{255, 255, 0, 255}));
    // White here would mean the untagged quad was drawn with its own shader, blue or yellow that
    // it was drawn with the replacement.
    EXPECT_EQ(ReadPixel(160 + 48, 120), kBackground);
}
}
