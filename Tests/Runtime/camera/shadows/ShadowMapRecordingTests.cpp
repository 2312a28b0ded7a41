// RenderShadowMap on a recording device: a directional light with the capabilities of a device
// that collects shadows in screen space (none of this player's does), so that two and four
// cascades are laid out (the map's size and the cells the cascades draw into); a spot light's
// perspective map and a point light's six cube faces.
#include <gtest/gtest.h>

#include <array>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/culling/CullingParameters.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/camera/shadows/ShadowMap.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/shaders/PropertySheet.h"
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
// Keeps the viewports set on it and the faces its targets are set to.
class ViewportRecordingDevice : public RecordingGfxDevice
{
public:
    ViewportRecordingDevice() : RecordingGfxDevice(kGfxRendererOpenGLES30) { makeSurfaces = true; }
    // The base still records the call; the rectangle is then added in call order, repeats
    // included, so a test can look for a cell or take the last one.
    void SetViewport(int x, int y, int width, int height) override
    {
        RecordingGfxDevice::SetViewport(x, y, width, height);
        viewports.push_back({x, y, width, height});
    }
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int face) override
    {
        RecordingGfxDevice::SetRenderTargets(count, colors, depth, mipLevel, face);
        // A flat target is recorded as -1 and a cube map's faces as 0 to 5, which is how the spot
        // and point light test tells them apart.
        faces.push_back(face);
    }
    std::vector<std::array<int, 4>> viewports;
    std::vector<int> faces;
};

// Swaps in the recording device and a fixed set of capabilities for each test, then puts the
// global state back. Map sizes depend on the window, the largest texture size and the video
// memory, so all three are set here and not taken from the machine.
class ShadowMapRecordingTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        // Copied before the device is swapped and the capabilities are edited, so that TearDown
        // can restore the whole set at once.
        m_SavedCaps = GetDeviceCapabilities();
        m_Previous = GetGfxDevicePointer();
        m_Device = new ViewportRecordingDevice();
        m_Device->makesCombiners = true;
        SetGfxDevice(m_Device);
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
        caps.hasNativeShadowMap = caps.hasNativeDepthTexture = true;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.supportsRenderTextureFormat[kRTFormatShadowMap] = true;
        // This limit shows in the expected sizes: the cascade maps below are 4096 wide.
        caps.maxRenderTextureSize = 4096;
        caps.npotRT = 1;
        caps.videoMemoryMB = 1024.0f;
        caps.hasScreenSpaceShadows = true;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1000.0f, 600.0f});
        // The pool is global and may already exist. Remembering who made it keeps TearDown from
        // destroying a pool that was there before the test.
        m_OwnsPool = GetTemporaryRenderTexturePool() == nullptr;
        if (m_OwnsPool)
            CreateTemporaryRenderTexturePool();
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
    }

    void TearDown() override
    {
        // The camera is switched off while it still exists, before the base tear-down; a test that
        // failed before making one leaves the pointer null.
        if (m_Camera != nullptr)
            m_Camera->SetEnabled(false);
        CullingTest::TearDown();
        m_Materials.reset();
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        {
            // Pooled textures are released while the recording device is still the current one,
            // because their surfaces were made on it.
            pool->ReleaseAll();
            if (m_OwnsPool)
                DestroyTemporaryRenderTexturePool();
        }
        RenderTexture::SetActive(nullptr);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        // The previous device becomes current before the recording one is deleted, so the global
        // pointer does not point at a freed device.
        SetGfxDevice(m_Previous);
        delete m_Device;
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // A shadow-casting box 8 ahead of a camera at the origin that sees 100 far.
    void MakeCasterAndCamera()
    {
        // The box needs a shader with a caster pass: a material without one gives no parts, and
        // the map would have nothing to draw.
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
        // The far plane lies beyond the shadow distance of 40 that the tests set, so the shadow
        // distance ends the cascades and not the camera's view.
        m_Camera->SetFar(100.0f);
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
    MakeCasterAndCamera();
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
    // One cascade leaves a border of one texel on each side: it starts at 1 and is 4096 - 2 = 4094
    // wide. Two cascades take two 2048 squares side by side, so the map is half as high. Four fill
    // a 2 x 2 grid, row by row from the origin.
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
        // The main light is read as lights[0] below, so the test must stop if culling found none.
        ASSERT_TRUE(results.lights.hasMainLight);
        ShadowPassContext context;
        context.culling = results.lightCullingContext;
        MinMaxAABB receivers = MinMaxAABB::Empty();
        // The receivers span 5 to 30 ahead of the camera, inside the shadow distance of 40.
        receivers.Encapsulate(Vector3f(-5, -1, 5));
        receivers.Encapsulate(Vector3f(5, 1, 30));
        Matrix4x4f matrices[4];
        // Cleared just before the call, so a cell drawn for an earlier case cannot satisfy this
        // one.
        m_Device->viewports.clear();
        RenderTexture* map = RenderShadowMap(context, results.lights.lights[0], receivers, matrices);
        ASSERT_NE(map, nullptr) << c.cascades << " cascades";
        // The number of cascades comes back through the context, which the call changes.
        EXPECT_EQ(context.splitCount, c.cascades);
        EXPECT_EQ(map->GetDataWidth(), c.width);
        EXPECT_EQ(map->GetDataHeight(), c.height);
        // Each cell only has to appear somewhere among the viewports; their order and any further
        // viewports are left open.
        for (const auto& cell : c.cells)
            EXPECT_NE(std::find(m_Device->viewports.begin(), m_Device->viewports.end(), cell), m_Device->viewports.end())
                << c.cascades << " cascades: no viewport " << cell[0] << " " << cell[1] << " " << cell[2] << " "
                << cell[3];
        // The map comes from the temporary pool and belongs to the caller until it is released
        // here, once per case.
        GetTemporaryRenderTexturePool()->Release(map);
    }

    // Without a receiver nothing is shadowed.
    CullResults results;
    m_Camera->Cull(results);
    ShadowPassContext context;
    context.culling = results.lightCullingContext;
    Matrix4x4f matrices[4];
    shadow_test_support::ScopedShadowQuality quality({1, 40.0f, 1, 3, 1});
    // An empty receiver box gives null instead of a map, so there is nothing to release.
    EXPECT_EQ(RenderShadowMap(context, results.lights.lights[0], MinMaxAABB::Empty(), matrices), nullptr);
}

// Close fit: a cascade whose slice of the view holds no receiver is invalid, keeps the identity
// matrix and draws nothing; the cascades that reach the receivers are fitted and drawn.
TEST_F(ShadowMapRecordingTest, ACloseFitCascadeMissingEveryReceiverKeepsTheIdentity)
{
    MakeCasterAndCamera();
    GameObject& lightObject = Make("Light");
    GameObjectTestClasses::TransformOf(lightObject).SetRotation(EulerToQuaternion(Vector3f(0.9f, 0.2f, 0.0f)));
    auto* light = static_cast<Light*>(AddComponentByClassName(&lightObject, "Light"));
    light->SetType(kDirectionalLight);
    light->SetShadowType(1);
    // The third value is 0 here, against 1 in the cascade test above, and selects the close fit.
    // Four cascades share the distance of 40.
    shadow_test_support::ScopedShadowQuality quality({1, 40.0f, 0, 3, 4});
    CullResults results;
    m_Camera->Cull(results);
    ASSERT_TRUE(results.lights.hasMainLight);
    ShadowPassContext context;
    context.culling = results.lightCullingContext;
    // Receivers only from 20 on: the first three cascades end at about 3, 8.3 and 18.8.
    MinMaxAABB receivers = MinMaxAABB::Empty();
    // The slices double in depth, at about 2.65, 5.3, 10.6 and 21.2. A box from 20 to 30 starts
    // past the third end at 18.8 and lies wholly within the fourth slice, which ends at 40.
    receivers.Encapsulate(Vector3f(-2, -1, 20));
    receivers.Encapsulate(Vector3f(2, 1, 30));
    Matrix4x4f matrices[4];
    m_Device->viewports.clear();
    RenderTexture* map = RenderShadowMap(context, results.lights.lights[0], receivers, matrices);
    ASSERT_NE(map, nullptr);
    // Empty cascades still count: the split count stays at 4, so the last cascade keeps its own
    // index and cell and does not move up to the first.
    ASSERT_EQ(context.splitCount, 4);
    // The comparison is exact, with no tolerance, because a skipped cascade's matrix is set to the
    // identity and not computed.
    const auto isIdentity = [](const Matrix4x4f& m) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (m.Get(r, c) != (r == c ? 1.0f : 0.0f))
                    return false;
        return true;
    };
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(isIdentity(matrices[k])) << "cascade " << k;
    EXPECT_FALSE(isIdentity(matrices[3]));
    // Only the last cascade's cell is drawn into.
    const std::array<int, 4> last{2048, 2048, 2048, 2048};
    // The fourth cell of the 2 x 2 layout starts at (2048, 2048). Finding it, and missing the one
    // at (0, 0), shows that drawing follows the cascade's index.
    EXPECT_NE(std::find(m_Device->viewports.begin(), m_Device->viewports.end(), last), m_Device->viewports.end());
    const std::array<int, 4> first{0, 0, 2048, 2048};
    EXPECT_EQ(std::find(m_Device->viewports.begin(), m_Device->viewports.end(), first), m_Device->viewports.end());
    GetTemporaryRenderTexturePool()->Release(map);
}

// Reads a built-in shader vector back from the device: the name is first turned into an index,
// which then picks the value from the device's parameters. A name that is not a built-in vector
// fails the test by name.
BuiltinVector BuiltinShadowVector(GfxDevice& device, const char* name)
{
    int index = -1;
    EXPECT_TRUE(IsVectorBuiltinParam(name, index)) << name;
    return device.GetBuiltinParamValues().GetVector(index);
}

TEST_F(ShadowMapRecordingTest, SpotLightsDrawOnePerspectiveMapAndPointLightsSixCubeFaces)
{
    MakeCasterAndCamera();
    GameObject& lightObject = Make("Light");
    // The light stands at z = 2, which the later checks rely on: for the point on the spot's axis
    // and for the position passed to the shader.
    GameObjectTestClasses::TransformOf(lightObject).SetPosition(Vector3f(0, 0, 2));
    auto* light = static_cast<Light*>(AddComponentByClassName(&lightObject, "Light"));
    light->SetRange(20.0f);
    light->SetSpotAngle(60.0f);
    shadow_test_support::ScopedShadowQuality quality({2, 40.0f, 1, 3, 1});

    // A device that samples shadow maps itself: soft shadows filter the map, hard ones do not.
    GetDeviceCapabilities().hasScreenSpaceShadows = false;
    // The point light's map is expected in this format, so the device has to report it as
    // supported.
    GetDeviceCapabilities().supportsRenderTextureFormat[kRTFormatARGB32] = true;
    struct Case
    {
        LightType type;
        int shadowType;
        int dimension;
        int format;
        int filter;
        std::vector<int> faces;
    };
    // Dimension 2 is a flat texture and 4 a cube map. A spot light sets its target once, with face
    // -1; the point light sets it six times, one face after another.
    const Case cases[] = {
        {kSpotLight, 2, 2, kRTFormatShadowMap, kTexFilterBilinear, {-1}},
        {kSpotLight, 1, 2, kRTFormatShadowMap, kTexFilterPoint, {-1}},
        {kPointLight, 1, 4, kRTFormatARGB32, kTexFilterPoint, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type == kSpotLight ? c.shadowType == 2 ? "soft spot" : "hard spot" : "point");
        light->SetType(c.type);
        light->SetShadowType(c.shadowType);
        CullResults results;
        // Culling runs again for each case, since the type and shadow type have just changed and
        // the camera's light list must reflect them.
        m_Camera->Cull(results);
        const CameraLight* cameraLight = nullptr;
        for (const CameraLight& candidate : results.lights.lights)
            if (candidate.light == light)
                cameraLight = &candidate;
        ASSERT_NE(cameraLight, nullptr);
        ShadowPassContext context;
        context.culling = results.lightCullingContext;
        MinMaxAABB receivers = MinMaxAABB::Empty();
        receivers.Encapsulate(Vector3f(-5, -1, 5));
        receivers.Encapsulate(Vector3f(5, 1, 30));
        Matrix4x4f matrices[4];
        // A mark in the first matrix: a 7 that survives the call proves nothing was written there,
        // which a default matrix could not show.
        matrices[0].SetScale(Vector3f(7, 7, 7));
        m_Device->viewports.clear();
        m_Device->faces.clear();
        RenderTexture* map = RenderShadowMap(context, *cameraLight, receivers, matrices);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetDimension(), c.dimension);
        EXPECT_EQ(map->GetColorFormat(), c.format);
        EXPECT_EQ(map->GetSettings().m_FilterMode, c.filter);
        const int size = map->GetDataWidth();
        EXPECT_EQ(map->GetDataHeight(), size);
        // The expected size comes from the same function the pass is meant to use, fed with this
        // camera's viewport and the light's own rectangle on the screen, so the test holds no
        // fixed number.
        EXPECT_EQ(size, CalculateShadowMapSize(c.type, context.culling.viewportWidth, context.culling.viewportHeight,
                                               cameraLight->screenRect, 0, GetDeviceCapabilities()));
        // The whole list is compared, so an additional target change, a missing face or another
        // order would fail.
        EXPECT_EQ(m_Device->faces, c.faces);
        // The last viewport covers the full map, without the one-texel border that a single
        // directional cascade leaves.
        EXPECT_EQ(m_Device->viewports.back(), (std::array<int, 4>{0, 0, size, size}));
        const float* projection = ShaderLab::GetGlobalPropertySheet().GetVectorPtr(
            GetShadowKeywordIDs().shadowProjectionParams);
        ASSERT_NE(projection, nullptr);
        if (c.type == kSpotLight)
        {
            // The light's axis falls on the map's centre; near and far are 4% of the range and the range.
            const Matrix4x4f& m = matrices[0];
            // Projects the world point (0, 0, 12), which is 10 along the axis from the light. With
            // x and y at 0 only the third and fourth columns count. The last row gives the
            // divisor, and the centre of the 0 to 1 map is 0.5.
            const float onAxis[3] = {m.Get(0, 2) * 12 + m.Get(0, 3), m.Get(1, 2) * 12 + m.Get(1, 3),
                                     m.Get(3, 2) * 12 + m.Get(3, 3)};
            EXPECT_NEAR(onAxis[0] / onAxis[2], 0.5f, 1e-5f);
            EXPECT_NEAR(onAxis[1] / onAxis[2], 0.5f, 1e-5f);
            // With a range of 20, near is 0.04 x 20 = 0.8 and far is 20.
            EXPECT_FLOAT_EQ(projection[1], 0.8f);
            EXPECT_FLOAT_EQ(projection[2], 20.0f);
            EXPECT_FLOAT_EQ(BuiltinShadowVector(*m_Device, "darev_LightShadowBias").x, light->GetShadows().m_Bias);
        }
        else
        {
            EXPECT_EQ(matrices[0].Get(0, 0), 7.0f) << "a point light writes no matrix";
            const BuiltinVector positionRange = BuiltinShadowVector(*m_Device, "_LightPositionRange");
            // The light's z position, and in w the inverse of its range, 1 / 20 = 0.05.
            EXPECT_EQ(positionRange.z, 2.0f);
            EXPECT_FLOAT_EQ(positionRange.w, 1.0f / 20.0f);
            // The point light's planes differ from the spot's: near is 0.01 here and far is 1%
            // past the range, 20 x 1.01 = 20.2.
            EXPECT_FLOAT_EQ(projection[1], 0.01f);
            EXPECT_FLOAT_EQ(projection[2], 20.2f);
        }
        // With a single map the other three matrices are cleared. The corner element tells this
        // from an identity, which would have 1 there, as the skipped close-fit cascades do.
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(matrices[i].Get(3, 3), 0.0f) << "cascade " << i << " zeroed";
        // The map may still be the active target, so it is unset before going back to the pool,
        // where the next case could be given it again.
        RenderTexture::SetActive(nullptr);
        GetTemporaryRenderTexturePool()->Release(map);
    }
}
}
