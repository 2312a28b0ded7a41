// Shared by the terrain drawing tests: the OpenGL ES 2.0 device over a small back buffer, the
// terrain engine's shaders as unlit colours (first pass red, add pass green, "Diffuse" (the base
// map) blue, the details and billboards white), a camera, terrain assets and their engine
// instances placed on game objects, and a frame drawn through every camera's culling.
// Everything a test made goes with the fixture.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/terrain/TerrainData.h"
#include "Runtime/terrain/TerrainInstance.h"
#include "Runtime/terrain/TerrainManager.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Runtime/terrain/TerrainTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace terrain_scene_support
{
using Pixel = std::array<uint8_t, 4>;
constexpr int kBackBufferSize = 64;

inline std::string UnlitShader(const std::string& name, const char* colour, const char* extra = "")
{
    return "Shader \"" + name +
           "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Control (\"Control\", 2D) = \"red\" {} } "
           "SubShader { Tags { \"SplatCount\"=\"4\" } Pass { Lighting Off Color " +
           colour + " } } " + extra + " Fallback Off }";
}

class TerrainSceneTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        std::string error;
        ASSERT_TRUE(m_GLES.Create(kBackBufferSize, kBackBufferSize, error)) << error;
        m_Device = m_GLES.Device();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, kBackBufferSize, kBackBufferSize});
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
        Shaders().Make(UnlitShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "(1,0,0,1)"));
        Shaders().Make(UnlitShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "(0,1,0,1)"));
        Shaders().Make(UnlitShader("Diffuse", "(0,0,1,1)"));
        for (const char* name : {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                 "Hidden/TerrainEngine/Details/Vertexlit", "Hidden/TerrainEngine/Details/WavingDoublePass",
                                 "Hidden/TerrainEngine/BillboardTree"})
            Shaders().Make(UnlitShader(name, "(1,1,1,1)"));

        GameObject& holder = Make("Camera");
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(holder);
        m_Camera->Reset();
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf{0.0f, 0.0f, 0.0f, 1.0f});
        m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    }

    void TearDown() override
    {
        for (TerrainInstance* terrain : m_Terrains)
        {
            if (terrain->IsEnabled())
                terrain->OnDisable();
            delete terrain;
        }
        m_Terrains.clear();
        m_Camera->SetEnabled(false);
        GameObjectTest::TearDown();
        for (auto id = m_Objects.rbegin(); id != m_Objects.rend(); ++id)
        {
            if (Object* object = FindObjectInMap(*id))
                DestroySingleObject(object);
        }
        m_Objects.clear();
        m_Materials.reset();
        GetRenderManager().SetWindowRect(m_SavedWindow);
    }

    shader_object_test_support::ShaderObjects& Shaders() { return m_Materials->Objects(); }

    // A terrain asset of 16 * 2^levels + 1 samples a side, raw heights from the formula, one
    // world unit per sample and the given full height; its patch errors computed.
    TerrainData& MakeTerrainData(int levels, const std::function<int(int, int)>& height, float fullHeight = 10.0f)
    {
        TerrainData* terrain = CreateObjectOfType<TerrainData>();
        terrain->SetName("Terrain");
        m_Objects.push_back(terrain->GetInstanceID());
        EXPECT_TRUE(terrain->GetHeightmap().SetHeights(levels, terrain_test_support::Heights(levels, height)));
        terrain->GetHeightmap().SetScale(Vector3f(1.0f, fullHeight, 1.0f));
        std::vector<int> recomputed;
        terrain->GetHeightmap().RecomputeDirtyPatches(recomputed);
        return *terrain;
    }

    // An enabled engine terrain of the asset on its own game object at the position.
    TerrainInstance& Place(TerrainData& data, const Vector3f& position)
    {
        GameObject& gameObject = Make("Terrain");
        GameObjectTestClasses::TransformOf(gameObject).SetPosition(position);
        auto* terrain = new TerrainInstance(&gameObject);
        m_Terrains.push_back(terrain);
        terrain->SetTerrainData(data.GetInstanceID());
        terrain->OnEnable();
        return *terrain;
    }

    // The camera at the position, turned by the Euler angles (degrees).
    void Aim(const Vector3f& position, const Vector3f& degrees)
    {
        Transform& transform = GameObjectTestClasses::TransformOf(*m_Camera->GetGameObject());
        transform.SetPosition(position);
        transform.SetRotation(EulerToQuaternion(degrees * (3.14159265f / 180.0f)));
    }

    // Straight down from above the point, orthographic over a square of the half size.
    void LookDown(const Vector3f& position, float halfSize)
    {
        Aim(position, Vector3f(90.0f, 0.0f, 0.0f));
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(halfSize);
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
        Pixel pixel{};
        EXPECT_TRUE(m_Device->CaptureScreenshot(x, kBackBufferSize - 1 - yFromTop, 1, 1, pixel.data()));
        return pixel;
    }

    // The camera's renderers of the terrain (none before its first frame).
    static const TerrainCameraRenderers* EntryOf(const TerrainInstance& terrain)
    {
        return terrain.GetRenderers().empty() ? nullptr : &terrain.GetRenderers().front();
    }

    GLES20TestDevice m_GLES;
    GfxDeviceGLES20* m_Device = nullptr;
    Rectf m_SavedWindow;
    Camera* m_Camera = nullptr;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
    std::vector<TerrainInstance*> m_Terrains;
    std::vector<InstanceID> m_Objects;
};
}
