// Particles drawn by the camera through the OpenGL ES 3.0 device: an orthographic camera of size 5
// at (0, 0, -10) over a 64 x 64 back buffer (6.4 pixels a unit), an unlit vertex-colour material.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/particles/ParticleSystemRenderer.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace particle_renderer_gles30_tests
{
using Pixel = std::array<uint8_t, 4>;
// The back buffer and the window rectangle both take this side. The pixel numbers in the tests are
// worked out for 64, where the view's height of 10 units gives 6.4 pixels a unit, so another value
// would mean working them out again.
constexpr int kSize = 64;

// Covers the path from a particle written by hand into a store, through the camera's render loop
// and the device, to the pixels read back. A test calls MakeParticle, changes what it needs on the
// system, then calls Frame and last ReadPixel.
class ParticleRendererGLES30Test : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kSize, kSize, error)) << error;
        m_Device = m_GLES.Device();
        // The render manager outlives the fixture, so its window rectangle is kept here for
        // TearDown to put back.
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kSize, kSize});
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
        GameObject& holder = Make("Main Camera");
        GameObjectTestClasses::TransformOf(holder).SetPosition(Vector3f(0, 0, -10));
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(holder);
        // Reset comes ahead of the settings below, so that it cannot overwrite them.
        m_Camera->Reset();
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(5.0f);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf{0, 0, 1, 1});
        m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    }

    void TearDown() override
    {
        m_Camera->SetEnabled(false);
        CullingTest::TearDown();
        // The materials go before the sheet, because the sheet's material refers to that texture.
        // m_Sheet stays null in a test that does not call SheetMaterial.
        m_Materials.reset();
        if (m_Sheet != nullptr)
            DestroySingleObject(m_Sheet);
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }

    // A 4 x 4 sheet of one texel a tile, point-filtered: tile 8 (column 0, row 2 from the top)
    // green, every other tile red; its material multiplies the texture by the vertex colour.
    InstanceID SheetMaterial()
    {
        m_Sheet = CreateObjectOfType<Texture2D>();
        m_Sheet->InitTexture(4, 4, kTexFormatRGBA32, 0);
        ColorRGBAf texels[16];
        for (ColorRGBAf& texel : texels)
            texel = ColorRGBAf{1, 0, 0, 1};
        // Texel rows count from the bottom and tile rows from the top: tile 8 is in row 8 / 4 = 2
        // from the top, which is row 3 - 2 = 1 from the bottom, so the index is 1 * 4 + 0 = 4.
        texels[4] = ColorRGBAf{0, 1, 0, 1};  // the second row from the bottom, first column
        m_Sheet->SetPixels(0, 0, 4, 4, 16, texels);
        // Blending between texels would let the red neighbours into the green one, and the tests
        // compare colours exactly.
        m_Sheet->SetFilterMode(kTexFilterPoint);
        m_Sheet->SetWrapMode(kTexWrapClamp);
        m_Sheet->Apply(false, false);
        Shader* shader = m_Materials->Objects().Make(
            "Shader \"Test/Sheet\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
            "SubShader { Pass { ColorMaterial AmbientAndDiffuse SetTexture [_MainTex] { combine texture * primary } } } "
            "Fallback Off }");
        Darev::Material* material = m_Materials->Objects().MakeMaterial(shader);
        material->SetTexture(FastPropertyName("_MainTex").index, m_Sheet);
        return material->GetInstanceID();
    }

    // A system of one particle at the origin, drawn by a renderer of the vertex-colour material.
    ParticleSystemRenderer& MakeParticle(float size, ColorRGBA32 color, InstanceID material = 0)
    {
        GameObject& object = Make("Particle");
        auto* system = static_cast<ParticleSystem*>(AddComponentByClassName(&object, "ParticleSystem"));
        system->Stop();
        // The renderer the system brought along.
        ParticleSystemRenderer* renderer = GetRendererOf(*system);
        renderer->SetMaterialCount(1);
        // A material id of 0 stands for the plain vertex-colour material; SheetMaterial's id
        // replaces it.
        renderer->SetMaterial(0, material != 0 ? material : m_Materials->Add({3000, 1, {0, 0, 0, 0}, true}));
        ParticleSystemParticles& store = system->particles;
        store.resize(1);
        store.position[0] = Vector3f(0, 0, 0);
        store.velocity[0] = Vector3f(0, 0, 0);
        store.animatedVelocity[0] = Vector3f(0, 0, 0);
        store.rotation[0] = 0.0f;
        store.size[0] = size;
        store.color[0] = color;
        store.randomSeed[0] = 1;
        // The lifetime left equals the start lifetime, so the particle's age is 0.
        store.lifetime[0] = 5.0f;
        store.startLifetime[0] = 5.0f;
        // It is a system's update that hands bounds to its renderer, and none runs here, so they
        // are set by hand. The pending renderers are then processed to bring this one into the
        // scene before the first Frame.
        renderer->SetLocalAABB(AABB{Vector3f(0, 0, 0), Vector3f(size, size, size)});
        Renderer::UpdatePendingRenderers();
        return *renderer;
    }

    void Frame()
    {
        m_Device->BeginFrame();
        GetRenderManager().RenderCameras();
        m_Device->EndFrame();
    }

    // Takes y from the top, while the capture counts rows from the bottom: row 37 is asked for as
    // 64 - 1 - 37 = 26.
    Pixel ReadPixel(int x, int yFromTop)
    {
        Pixel pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, kSize - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    // Declared ahead of the other members and so destroyed after them; m_Device is only borrowed
    // from it.
    GLES30TestDevice m_GLES;
    GfxDeviceGLES30* m_Device = nullptr;
    Rectf m_SavedWindow;
    Camera* m_Camera = nullptr;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
    Texture2D* m_Sheet = nullptr;
};

TEST_F(ParticleRendererGLES30Test, AParticleTooLargeForTheViewIsDrawnAtItsLargestShare)
{
    // Size 8 under m_MaxParticleSize 0.5 of a view 10 units wide: 5 units, 32 pixels, not 51.
    ParticleSystemRenderer& renderer = MakeParticle(8.0f, ColorRGBA32(255, 0, 0, 255));
    ASSERT_TRUE(renderer.IsInScene());
    Frame();
    const Pixel red{255, 0, 0, 255};
    const Pixel blue{0, 0, 255, 255};
    // The 32 pixels are centred on 32, so they fill columns and rows 16 to 47. The reads take the
    // outermost red pixels and the blue ones right beside them, which pins the width to the pixel.
    EXPECT_EQ(ReadPixel(16, 32), red);
    EXPECT_EQ(ReadPixel(47, 32), red);
    EXPECT_EQ(ReadPixel(32, 16), red);
    EXPECT_EQ(ReadPixel(15, 32), blue);
    EXPECT_EQ(ReadPixel(48, 32), blue);
    // Unlimited, the quad would be 8 * 6.4 = 51.2 pixels wide and start at 6.4, just left of this
    // pixel's centre at 6.5.
    EXPECT_EQ(ReadPixel(6, 32), blue) << "a quad of size 8 would reach here";
}

TEST_F(ParticleRendererGLES30Test, HalfWayThroughAFourByFourSheetShowsTileEight)
{
    ParticleSystemRenderer& renderer = MakeParticle(2.0f, ColorRGBA32(255, 255, 255, 255), SheetMaterial());
    ParticleSystem& system = *renderer.GetGameObject()->QueryComponent<ParticleSystem>();
    system.uvModule->enabled = true;
    system.uvModule->tilesX = 4;
    system.uvModule->tilesY = 4;
    // With 4 * 4 = 16 tiles, a frame value of 0.5 is tile 8, the green one.
    system.uvModule->frameOverTime.scalar = 0.5f;
    system.uvModule->CheckConsistency();
    Frame();
    EXPECT_EQ(ReadPixel(32, 32), (Pixel{0, 255, 0, 255}));
    // A quad of size 2 spans 12.8 pixels, from 25.6 to 38.4, so this pixel lies near its lower
    // left corner. Red here would mean that a neighbouring tile shows in the quad.
    EXPECT_EQ(ReadPixel(27, 37), (Pixel{0, 255, 0, 255}));
}

TEST_F(ParticleRendererGLES30Test, HalfWayThroughASheetOfMoreTilesThanThirtyTwoBitsCountShowsItsMiddleRow)
{
    // 65536 x 65536 tiles: frame 0.5 is the first tile of row 32768, just below the middle of
    // the texture, in the green texel's row and column.
    ParticleSystemRenderer& renderer = MakeParticle(2.0f, ColorRGBA32(255, 255, 255, 255), SheetMaterial());
    ParticleSystem& system = *renderer.GetGameObject()->QueryComponent<ParticleSystem>();
    system.uvModule->enabled = true;
    // The product is 2^32, which wraps to 0 in 32 bits. Counted in full, half of it is tile 2^31,
    // and 2^31 / 65536 gives row 32768 with nothing left over for the column.
    system.uvModule->tilesX = 65536;
    system.uvModule->tilesY = 65536;
    system.uvModule->frameOverTime.scalar = 0.5f;
    system.uvModule->CheckConsistency();
    Frame();
    EXPECT_EQ(ReadPixel(32, 32), (Pixel{0, 255, 0, 255}));
}
}
