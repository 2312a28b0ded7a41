// The light pre-pass path on a recording device: the light buffer when no light is drawn, and
// the states a point light's volume draws with, around the camera or in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/materials/Material.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/camera/shadows/ShadowTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace prepass_recording_tests
{
// Keeps the raster, depth and stencil states set on it and the sides of the colour surfaces made.
class StateRecordingDevice : public RecordingGfxDevice
{
public:
    StateRecordingDevice() : RecordingGfxDevice(kGfxRendererOpenGLES30) { makeSurfaces = true; }
    void SetRasterState(const RasterStateObject* state) override
    {
        RecordingGfxDevice::SetRasterState(state);
        if (state != nullptr)
            raster.push_back(state->sourceState);
    }
    void SetDepthState(const DepthStateObject* state) override
    {
        RecordingGfxDevice::SetDepthState(state);
        if (state != nullptr)
            depth.push_back(state->sourceState);
    }
    void SetStencilState(const StencilStateObject* state, int reference) override
    {
        RecordingGfxDevice::SetStencilState(state, reference);
        if (state != nullptr)
            stencil.push_back(state->sourceState);
    }
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int format, uint32_t flags) override
    {
        colorSurfaces.push_back({width, height});
        return RecordingGfxDevice::CreateRenderColorSurface(texture, width, height, samples, dimension, format, flags);
    }
    void Forget()
    {
        raster.clear();
        depth.clear();
        stencil.clear();
        colorSurfaces.clear();
    }
    std::vector<RasterStateDesc> raster;
    std::vector<DepthStateDesc> depth;
    std::vector<StencilStateDesc> stencil;
    std::vector<std::array<int, 2>> colorSurfaces;
};

class PrePassRecordingTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        FindObjectsOfClassID(Darev::Material::kClassID, &m_MaterialsBefore, true);
        m_SavedCaps = GetDeviceCapabilities();
        m_Previous = GetGfxDevicePointer();
        m_Device = new StateRecordingDevice();
        m_Device->makesCombiners = true;
        SetGfxDevice(m_Device);
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasPrePassRenderLoop = true;
        caps.hasNativeShadowMap = caps.hasNativeDepthTexture = caps.hasStencilInDepthTexture = true;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        caps.maxRenderTextureSize = 4096;
        caps.npotRT = 1;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 64.0f, 64.0f});
        m_OwnsPool = GetTemporaryRenderTexturePool() == nullptr;
        if (m_OwnsPool)
            CreateTemporaryRenderTexturePool();
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
        m_Materials->Objects().Make("Shader \"Hidden/Internal-PrePassLighting\" { SubShader { Pass { Color (1,1,1,1) } "
                                    "Pass { Color (1,1,1,1) } } Fallback Off }");
        Shader* shader = m_Materials->Objects().Make(
            "Shader \"Test/PrePass\" { SubShader { Pass { Tags { \"LIGHTMODE\"=\"PREPASSBASE\" } Color (1,1,1,1) } "
            "Pass { Tags { \"LIGHTMODE\"=\"PREPASSFINAL\" } Color (1,1,1,1) } } Fallback Off }");
        Darev::Material* material = m_Materials->Objects().MakeMaterial(shader);
        CullingTestClasses::BoxRenderer& box = MakeRenderer("Box", Vector3f(0, 0, 5));
        box.SetMaterialCount(1);
        box.SetMaterial(0, material->GetInstanceID());

        GameObject& cameraObject = Make("Camera");
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(cameraObject);
        m_Camera->Reset();
        m_Camera->SetFar(100.0f);
        m_Camera->SetRenderingPathSetting(2);
    }

    void TearDown() override
    {
        m_Camera->SetEnabled(false);
        ReleaseBuiltinShadowMaterials();
        CullingTest::TearDown();
        m_Materials.reset();
        // Light volumes mark through the engine's default material, made on first use.
        std::vector<InstanceID> materials;
        FindObjectsOfClassID(Darev::Material::kClassID, &materials, true);
        for (InstanceID material : materials)
        {
            if (!std::binary_search(m_MaterialsBefore.begin(), m_MaterialsBefore.end(), material))
                DestroyObjectByInstanceID(material);
        }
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

    void Render()
    {
        m_Device->Forget();
        ASSERT_EQ(m_Camera->GetRenderingPath(), 2);
        GetRenderManager().RenderCameras();
    }

    Light& MakePointLight(const Vector3f& position, float range)
    {
        GameObject& holder = Make("Point");
        GameObjectTestClasses::TransformOf(holder).SetPosition(position);
        auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
        light->SetType(kPointLight);
        light->SetRange(range);
        light->SetLightmapping(kLightmappingRealtimeOnly, false);
        return *light;
    }

    bool Marked() const
    {
        return std::any_of(m_Device->stencil.begin(), m_Device->stencil.end(), [](const StencilStateDesc& s) {
            return s.stencilEnable && s.writeMask == 0x10 && s.stencilZFailOpFront == kStencilInvert;
        });
    }
    bool DrewWith(int cull, int depthFunc) const
    {
        const bool culled = std::any_of(m_Device->raster.begin(), m_Device->raster.end(),
                                        [cull](const RasterStateDesc& r) { return r.cullMode == cull; });
        const bool tested = std::any_of(m_Device->depth.begin(), m_Device->depth.end(), [depthFunc](const DepthStateDesc& d) {
            return d.depthFunc == depthFunc && !d.depthWrite;
        });
        return culled && tested;
    }

    StateRecordingDevice* m_Device = nullptr;
    GfxDevice* m_Previous = nullptr;
    DeviceCapabilities m_SavedCaps;
    Rectf m_SavedWindow;
    bool m_OwnsPool = false;
    Camera* m_Camera = nullptr;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
    std::vector<InstanceID> m_MaterialsBefore;
};

TEST_F(PrePassRecordingTest, WithoutLightsTheLightBufferIsASixteenSquareTexture)
{
    Render();
    const auto& sides = m_Device->colorSurfaces;
    EXPECT_NE(std::find(sides.begin(), sides.end(), std::array<int, 2>{16, 16}), sides.end());
}

TEST_F(PrePassRecordingTest, APointLightAroundTheCameraDrawsItsBackFacesWithoutMarking)
{
    Light& light = MakePointLight(Vector3f(0, 0, 0), 3.0f);
    Render();
    EXPECT_TRUE(DrewWith(kCullFront, kFuncGreater));
    EXPECT_FALSE(Marked());

    // In front of the camera the volume first marks what it holds, then draws its front faces.
    GameObjectTestClasses::TransformOf(*light.GetGameObject()).SetPosition(Vector3f(0, 0, 6));
    Render();
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(DrewWith(kCullBack, kFuncLEqual));
    EXPECT_FALSE(DrewWith(kCullFront, kFuncGreater));
}
}
