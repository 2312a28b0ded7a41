// RenderShadowMap of a directional light on a recording device, with the capabilities of a device
// that collects shadows in screen space (none of this player's does), so that two and four
// cascades are laid out: the map's size and the cells the cascades draw into.
#include <gtest/gtest.h>

#include <array>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/shadows/ShadowMap.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/materials/Material.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/camera/shadows/ShadowTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace shadow_map_recording_tests
{
// Keeps the viewports set on it.
class ViewportRecordingDevice : public RecordingGfxDevice
{
public:
    ViewportRecordingDevice() : RecordingGfxDevice(kGfxRendererOpenGLES30) { makeSurfaces = true; }
    void SetViewport(int x, int y, int width, int height) override
    {
        RecordingGfxDevice::SetViewport(x, y, width, height);
        viewports.push_back({x, y, width, height});
    }
    std::vector<std::array<int, 4>> viewports;
};

class ShadowMapRecordingTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        m_SavedCaps = GetDeviceCapabilities();
        m_Previous = GetGfxDevicePointer();
        m_Device = new ViewportRecordingDevice();
        m_Device->makesCombiners = true;
        SetGfxDevice(m_Device);
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
        caps.hasNativeShadowMap = caps.hasNativeDepthTexture = true;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.supportsRenderTextureFormat[kRTFormatShadowMap] = true;
        caps.maxRenderTextureSize = 4096;
        caps.npotRT = 1;
        caps.videoMemoryMB = 1024.0f;
        caps.hasScreenSpaceShadows = true;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1000.0f, 600.0f});
        m_OwnsPool = GetTemporaryRenderTexturePool() == nullptr;
        if (m_OwnsPool)
            CreateTemporaryRenderTexturePool();
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
    }

    void TearDown() override
    {
        if (m_Camera != nullptr)
            m_Camera->SetEnabled(false);
        CullingTest::TearDown();
        m_Materials.reset();
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        {
            pool->ReleaseAll();
            if (m_OwnsPool)
                DestroyTemporaryRenderTexturePool();
        }
        RenderTexture::SetActive(nullptr);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        SetGfxDevice(m_Previous);
        delete m_Device;
        GetDeviceCapabilities() = m_SavedCaps;
    }

    ViewportRecordingDevice* m_Device = nullptr;
    GfxDevice* m_Previous = nullptr;
    DeviceCapabilities m_SavedCaps;
    Rectf m_SavedWindow;
    bool m_OwnsPool = false;
    Camera* m_Camera = nullptr;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
};

TEST_F(ShadowMapRecordingTest, CascadesShareOneMapInCellsSideBySide)
{
    Shader* shader = m_Materials->Objects().Make(
        "Shader \"Test/Caster\" { SubShader { Pass { Color (1,1,1,1) } "
        "Pass { Tags { \"LIGHTMODE\"=\"SHADOWCASTER\" } Color (1,1,1,1) } } Fallback Off }");
    Darev::Material* material = m_Materials->Objects().MakeMaterial(shader);
    CullingTestClasses::BoxRenderer& box = MakeRenderer("Caster", Vector3f(0, 0, 8));
    box.SetMaterialCount(1);
    box.SetMaterial(0, material->GetInstanceID());
    box.SetCastShadows(true);

    GameObject& cameraObject = Make("Camera");
    m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(cameraObject);
    m_Camera->Reset();
    m_Camera->SetFar(100.0f);
    GameObject& lightObject = Make("Light");
    GameObjectTestClasses::TransformOf(lightObject).SetRotation(EulerToQuaternion(Vector3f(0.9f, 0.2f, 0.0f)));
    auto* light = static_cast<Light*>(AddComponentByClassName(&lightObject, "Light"));
    light->SetType(kDirectionalLight);
    light->SetShadowType(1);

    struct Case
    {
        int cascades;
        int width, height;
        std::vector<std::array<int, 4>> cells;
    };
    const Case cases[] = {
        {1, 4096, 4096, {{1, 1, 4094, 4094}}},
        {2, 4096, 2048, {{0, 0, 2048, 2048}, {2048, 0, 2048, 2048}}},
        {4, 4096, 4096, {{0, 0, 2048, 2048}, {2048, 0, 2048, 2048}, {0, 2048, 2048, 2048}, {2048, 2048, 2048, 2048}}},
    };
    for (const Case& c : cases)
    {
        // Resolution 3: no shift, so the map follows the 1000 x 600 screen to 4096.
        shadow_test_support::ScopedShadowQuality quality({1, 40.0f, 1, 3, c.cascades});
        CullResults results;
        m_Camera->Cull(results);
        ASSERT_TRUE(results.lights.hasMainLight);
        ShadowPassContext context;
        context.culling = results.lightCullingContext;
        MinMaxAABB receivers = MinMaxAABB::Empty();
        receivers.Encapsulate(Vector3f(-5, -1, 5));
        receivers.Encapsulate(Vector3f(5, 1, 30));
        Matrix4x4f matrices[4];
        m_Device->viewports.clear();
        RenderTexture* map = RenderShadowMap(context, results.lights.lights[0], receivers, matrices);
        ASSERT_NE(map, nullptr) << c.cascades << " cascades";
        EXPECT_EQ(context.splitCount, c.cascades);
        EXPECT_EQ(map->GetDataWidth(), c.width);
        EXPECT_EQ(map->GetDataHeight(), c.height);
        for (const auto& cell : c.cells)
            EXPECT_NE(std::find(m_Device->viewports.begin(), m_Device->viewports.end(), cell), m_Device->viewports.end())
                << c.cascades << " cascades: no viewport " << cell[0] << " " << cell[1] << " " << cell[2] << " "
                << cell[3];
        GetTemporaryRenderTexturePool()->Release(map);
    }

    // Without a receiver nothing is shadowed.
    CullResults results;
    m_Camera->Cull(results);
    ShadowPassContext context;
    context.culling = results.lightCullingContext;
    Matrix4x4f matrices[4];
    shadow_test_support::ScopedShadowQuality quality({1, 40.0f, 1, 3, 1});
    EXPECT_EQ(RenderShadowMap(context, results.lights.lights[0], MinMaxAABB::Empty(), matrices), nullptr);
}
}
