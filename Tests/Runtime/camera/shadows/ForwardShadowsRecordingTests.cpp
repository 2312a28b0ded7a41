// The forward loop's shadows on a recording device: additional lights shadow the receivers whose
// additive passes take shadows, a device that collects directional shadows in screen space draws
// the receivers' collector passes (and the blur for soft shadows), and the light pre-pass hands
// its screen-space shadows to the objects it leaves to the forward loop and keeps a spot light's
// soft shadows soft. Each pass setup is recorded with the shadow keywords and the culling it ran
// with; casters cull front, collectors cull off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/shadows/ReplacementRendering.h"
#include "Runtime/camera/shadows/ShadowKeywords.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/materials/Material.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TemporaryRenderTexturePool.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/camera/shadows/ShadowTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace forward_shadows_recording_tests
{
// A pass set up: the keywords its programs were chosen by, the culling it applied and the z
// of "_LightShadowData" (the shadow fade's scale) it saw.
struct PassSetup
{
    // One bit per keyword number, copied when the pass was set up, so later keyword changes do not
    // alter it.
    uint64_t keywords;
    // Also tells the kinds of pass apart, as the test shaders cull front in casters, not at all in
    // collectors, and back in the rest.
    int cull;
    float lightShadowDataZ;
};

// Keeps each pass setup (passes apply their raster state last) and counts the calls that say
// the active targets' contents stay.
class PassRecordingDevice : public RecordingGfxDevice
{
public:
    PassRecordingDevice() : RecordingGfxDevice(kGfxRendererOpenGLES30)
    {
        makeSurfaces = true;
        makesCombiners = true;
    }
    // Called when the rest of a pass is in place, so the keywords and built-in values read here
    // are the ones the pass runs with. Recording them earlier could catch values of the pass
    // before.
    void SetRasterState(const RasterStateObject* state) override
    {
        RecordingGfxDevice::SetRasterState(state);
        // The parameter's index is looked up at the first call and kept, as it is the same for
        // each pass.
        static const int lightShadowData = [] {
            int index = -1;
            IsVectorBuiltinParam("_LightShadowData", index);
            return index;
        }();
        // A null state has no culling mode to read and is not counted as a pass.
        if (state != nullptr)
            passes.push_back({g_ShaderKeywords.GetMask(), state->sourceState.cullMode,
                              GetBuiltinParamValues().GetVector(lightShadowData).z});
    }
    void ResetActiveTargetsContentState() override { ++keptContents; }
    // Also empties the base class's call and argument lists, so that counts made after a render
    // cover that render alone.
    void Forget()
    {
        passes.clear();
        calls.clear();
        arguments.clear();
        keptContents = 0;
    }
    int keptContents = 0;
    std::vector<PassSetup> passes;
};

// The tests count passes by culling mode, so the Cull lines in these two strings matter: a
// receiver pass names no mode and gets back culling by default. Giving a receiver Cull Off would
// count it as a collector.
const char* const kCasterPass = "Pass { Tags { \"LIGHTMODE\"=\"SHADOWCASTER\" } Cull Front Color (1,1,1,1) } ";
const char* const kCollectorPass = "Pass { Tags { \"LIGHTMODE\"=\"SHADOWCOLLECTOR\" } Cull Off Color (1,1,1,1) } ";

class ForwardShadowsRecordingTest : public CullingTest
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        // Notes the materials that exist before the test. The list must be in ascending order,
        // because TearDown looks IDs up in it with a binary search.
        FindObjectsOfClassID(Darev::Material::kClassID, &m_MaterialsBefore, true);
        // A full copy of the capabilities. The tests may change single fields through
        // GetDeviceCapabilities() without undoing it, since TearDown writes this copy back.
        m_SavedCaps = GetDeviceCapabilities();
        m_SavedKeywords = g_ShaderKeywords.GetMask();
        m_Previous = GetGfxDevicePointer();
        m_Device = new PassRecordingDevice();
        SetGfxDevice(m_Device);
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.shaderCaps = 30;
        caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasPrePassRenderLoop = true;
        caps.hasNativeShadowMap = caps.hasNativeDepthTexture = caps.hasStencilInDepthTexture = true;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.supportsRenderTextureFormat[kRTFormatShadowMap] = true;
        caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        caps.maxRenderTextureSize = 4096;
        caps.npotRT = 1;
        caps.videoMemoryMB = 256.0f;
        // Off by default, so lights sample their shadow maps directly; a test that wants shadows
        // collected on screen turns it on before it renders.
        caps.hasScreenSpaceShadows = false;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 64.0f, 64.0f});
        // A pool that already exists is used as it is. The flag remembers who made it, so that
        // TearDown destroys just a pool created here.
        m_OwnsPool = GetTemporaryRenderTexturePool() == nullptr;
        if (m_OwnsPool)
            CreateTemporaryRenderTexturePool();
        // Made once the device and its capabilities are set, and given up in TearDown while that
        // device is still there.
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();

        GameObject& cameraObject = Make("Camera");
        m_Camera = &GameObjectTestClasses::AttachComponent<Camera>(cameraObject);
        m_Camera->Reset();
        m_Camera->SetFar(100.0f);
        // Value 1 is the setting the forward tests run with; the pre-pass tests change it to 2 and
        // then check that the camera really uses it.
        m_Camera->SetRenderingPathSetting(1);
    }

    void TearDown() override
    {
        // The order matters: the camera stops and the scene goes before the meshes it drew, then
        // materials and render textures, and the device at the very end.
        m_Camera->SetEnabled(false);
        ReleaseBuiltinShadowMaterials();
        CullingTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroySingleObject(mesh);
        // Destroys the test's own shaders and materials first, so the search below does not find
        // them and destroy them a second time.
        m_Materials.reset();
        // Pre-pass light volumes mark through the engine's default material, made on first use.
        std::vector<InstanceID> materials;
        // Lists the materials again; the ones not in the list from SetUp were made during the test
        // and are destroyed, the others belong to somebody else.
        FindObjectsOfClassID(Darev::Material::kClassID, &materials, true);
        for (InstanceID material : materials)
            if (!std::binary_search(m_MaterialsBefore.begin(), m_MaterialsBefore.end(), material))
                DestroyObjectByInstanceID(material);
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        {
            // The temporary textures are released while the recording device is still current,
            // even if the pool itself was there before and stays.
            pool->ReleaseAll();
            if (m_OwnsPool)
                DestroyTemporaryRenderTexturePool();
        }
        RenderTexture::SetActive(nullptr);
        GetRenderManager().SetWindowRect(m_SavedWindow);
        // The former device becomes current before this one is deleted, so the global pointer is
        // not left at a freed object.
        SetGfxDevice(m_Previous);
        delete m_Device;
        GetDeviceCapabilities() = m_SavedCaps;
        g_ShaderKeywords.SetMask(m_SavedKeywords);
    }

    // Fallback Off keeps the shader to the passes given here. With a fallback, a missing caster or
    // additive pass could be filled in from another shader and the counts would mean something
    // else.
    Darev::Material& MakeMaterial(const std::string& name, const std::string& passes)
    {
        Shader* shader = m_Materials->Objects().Make("Shader \"" + name + "\" { SubShader { " + passes + "} Fallback Off }");
        // An EXPECT, because the function returns a value and an ASSERT can only leave a void
        // function.
        EXPECT_TRUE(shader->IsSupported()) << name;
        return *m_Materials->Objects().MakeMaterial(shader);
    }

    MeshRenderer& MakeMeshObject(const char* name, Mesh* mesh, Darev::Material& material, const Vector3f& position,
                                 const Vector3f& scale)
    {
        // Takes over the mesh: TearDown destroys it, so a mesh must not be passed in for two
        // objects.
        m_Meshes.push_back(mesh);
        GameObject& object = Make(name);
        Transform& transform = GameObjectTestClasses::TransformOf(object);
        transform.SetPosition(position);
        transform.SetLocalScale(scale);
        static_cast<MeshFilter*>(AddComponentByClassName(&object, "MeshFilter"))->SetSharedMesh(mesh->GetInstanceID());
        auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&object, "MeshRenderer"));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, material.GetInstanceID());
        // Kept so that a test can give the same objects another material without building the
        // scene again.
        m_Renderers.push_back(renderer);
        return *renderer;
    }

    // A wall facing the camera and a cube between them.
    void MakeScene(Darev::Material& material)
    {
        // The wall is at z = 8 and the cube at z = 5, so a light shining along z from the camera's
        // side has a caster in front of a receiver.
        MakeMeshObject("Wall", RenderLoopTestSupport::NewColouredQuad(ColorRGBA32(255, 255, 255, 255)), material,
                       Vector3f(0, 0, 8), Vector3f(8, 8, 1));
        MakeMeshObject("Cube", shadow_test_support::NewCube(), material, Vector3f(0, 0, 5), Vector3f(1, 1, 1));
        Renderer::UpdatePendingRenderers();
    }

    Light& MakeLight(LightType type, const Vector3f& position, const Quaternionf& rotation, int shadowType)
    {
        GameObject& holder = Make("Light");
        GameObjectTestClasses::TransformOf(holder).SetPosition(position);
        GameObjectTestClasses::TransformOf(holder).SetRotation(rotation);
        auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
        light->SetType(type);
        // A range of 30 reaches well past the wall at z = 8. With a spot angle of 90 degrees the
        // cone spreads 45 degrees to each side: from z = 1 it is 4 units in radius at the cube and
        // 7 at the wall.
        light->SetRange(30.0f);
        light->SetSpotAngle(90.0f);
        // The tests pass 1 for hard shadows and 2 for soft ones.
        light->SetShadowType(shadowType);
        return *light;
    }

    // Forgets the last render first, so each count belongs to the latest one.
    void Render()
    {
        m_Device->Forget();
        GetRenderManager().RenderCameras();
    }

    // The 1 is widened to 64 bits before the shift; as a plain int it could not reach the upper
    // keywords.
    static bool Has(const PassSetup& pass, int keyword) { return (pass.keywords & (uint64_t(1) << keyword)) != 0; }
    int CountPasses(int cull) const
    {
        return static_cast<int>(std::count_if(m_Device->passes.begin(), m_Device->passes.end(),
                                              [cull](const PassSetup& p) { return p.cull == cull; }));
    }
    // Receiver passes (culling back) set up with the keyword on.
    int CountReceiverPassesWith(int keyword) const
    {
        return static_cast<int>(std::count_if(m_Device->passes.begin(), m_Device->passes.end(),
                                              [&](const PassSetup& p) { return p.cull == kCullBack && Has(p, keyword); }));
    }
    // Shadow maps are cleared to white with their depth and stencil.
    int CountShadowMapClears() const
    {
        // rfind at position 0 tests whether the text begins with the prefix. The prefix ends after
        // the colour, so any depth and stencil values match; the white colour tells these clears
        // from others.
        return static_cast<int>(std::count_if(m_Device->arguments.begin(), m_Device->arguments.end(), [](const std::string& a) {
            return a.rfind("Clear(7,1.000000,1.000000,1.000000,1.000000,", 0) == 0;
        }));
    }
    // A keyword left on would make the next camera choose shadow variants without a shadow map to
    // go with them, so after a render just the off keyword may remain.
    void ExpectShadowKeywordsOff() const
    {
        const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
        EXPECT_TRUE(g_ShaderKeywords.IsEnabled(ids.off));
        for (int keyword : {ids.depth, ids.screen, ids.cube, ids.soft, ids.splitSpheres, ids.native})
            EXPECT_FALSE(g_ShaderKeywords.IsEnabled(keyword));
    }

    // Owned by the fixture and deleted at the end of TearDown, after the former device is current
    // again.
    PassRecordingDevice* m_Device = nullptr;
    GfxDevice* m_Previous = nullptr;
    DeviceCapabilities m_SavedCaps;
    uint64_t m_SavedKeywords = 0;
    Rectf m_SavedWindow;
    bool m_OwnsPool = false;
    Camera* m_Camera = nullptr;
    std::vector<Mesh*> m_Meshes;
    std::vector<MeshRenderer*> m_Renderers;
    std::vector<InstanceID> m_MaterialsBefore;
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
};

TEST_F(ForwardShadowsRecordingTest, AnAdditionalSpotLightShadowsOnlyReceiversWhoseAdditivePassesTakeShadows)
{
    // The first value is the shadow quality, here hard shadows, and the last the number of
    // cascades; the screen-space test below varies the same two.
    shadow_test_support::ScopedShadowQuality quality({1, 40.0f, 0, 0, 1});
    const std::string base = "Pass { Tags { \"LIGHTMODE\"=\"FORWARDBASE\" } Color (1,1,1,1) } ";
    struct Case
    {
        const char* name;
        const char* additiveTags;
        bool shadowed;
    };
    const Case cases[] = {
        {"Test/Takes Shadows", "\"LIGHTMODE\"=\"FORWARDADD\" \"SHADOWSUPPORT\"=\"true\"", true},
        {"Test/No Shadows", "\"LIGHTMODE\"=\"FORWARDADD\"", false},
    };
    // The scene's one light is a spot light, so it is drawn by additive passes and the base passes
    // have no shadow to take.
    MakeLight(kSpotLight, Vector3f(0, 0, 1), Quaternionf::Identity(), 1);
    const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Darev::Material& material =
            MakeMaterial(c.name, base + "Pass { Tags { " + c.additiveTags + " } Blend One One Color (1,1,1,1) } " +
                                     kCasterPass);
        // The scene is built with the first case's material. The second case keeps the objects and
        // just swaps the material, so the additive pass's tag is what differs between the two
        // renders.
        if (m_Meshes.empty())
            MakeScene(material);
        for (MeshRenderer* renderer : m_Renderers)
            renderer->SetMaterial(0, material.GetInstanceID());
        Render();
        // The spot light's map (its casters), then the additive passes sampling it.
        EXPECT_EQ(CountPasses(kCullFront) > 0, c.shadowed);
        // Both materials have a caster pass, so without a receiver that takes shadows the map must
        // be left out altogether, not rendered and then ignored.
        EXPECT_EQ(CountReceiverPassesWith(ids.depth) > 0, c.shadowed);
        // The device has native shadow maps, so the passes with the depth keyword are expected to
        // have the native one too. The counts agree at 0 in the second case.
        EXPECT_EQ(CountReceiverPassesWith(ids.native), CountReceiverPassesWith(ids.depth));
        EXPECT_EQ(CountReceiverPassesWith(ids.screen), 0);
        EXPECT_GT(CountReceiverPassesWith(ids.off), 0);
        // The transparent queue draws over what the opaque one left without clearing.
        EXPECT_GT(m_Device->keptContents, 0);
        ExpectShadowKeywordsOff();
    }
}

TEST_F(ForwardShadowsRecordingTest, ScreenSpaceShadowsAreCollectedByTheReceiversAndBlurredWhenSoft)
{
    // Has to be set before the render. TearDown restores the capabilities, so it does not reach
    // the other tests.
    GetDeviceCapabilities().hasScreenSpaceShadows = true;
    // Registers a one-pass shader under the built-in blur's name, which lets the soft case run
    // without the demo data.
    m_Materials->Objects().Make("Shader \"Hidden/Shadow-ScreenBlur\" { SubShader { Pass { Cull Off Color (1,1,1,1) } } "
                                "Fallback Off }");
    Darev::Material& material = MakeMaterial(
        "Test/Collected", std::string("Pass { Tags { \"LIGHTMODE\"=\"FORWARDBASE\" } Color (1,1,1,1) } ") +
                              kCasterPass + kCollectorPass);
    MakeScene(material);
    Light& light = MakeLight(kDirectionalLight, Vector3f(0, 0, 0), EulerToQuaternion(Vector3f(0.5f, 0.0f, 0.0f)), 1);
    const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
    struct Case
    {
        int cascades;
        int qualityShadows;
        int lightShadows;
        int blurs;
    };
    // A blur needs both sides to be soft: quality 2 with light 2 gives one, while a soft light at
    // quality 1 is drawn hard and gives none. The first three cases vary the cascades with hard
    // shadows.
    const Case cases[] = {{1, 1, 1, 0}, {2, 1, 1, 0}, {4, 1, 1, 0}, {1, 2, 2, 1}, {1, 1, 2, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cascades << " cascades, quality " << c.qualityShadows << ", light "
                                        << c.lightShadows);
        shadow_test_support::ScopedShadowQuality quality({c.qualityShadows, 40.0f, 0, 0, c.cascades});
        light.SetShadowType(c.lightShadows);
        Render();
        EXPECT_GT(CountPasses(kCullFront), 0);
        EXPECT_GT(CountPasses(kCullOff), 0);
        // The base pass samples the collected texture: screen-space shadows, no native sampling.
        EXPECT_GT(CountReceiverPassesWith(ids.screen), 0);
        // These counts look at passes that cull back, so the collector passes, which cull off, do
        // not enter into them.
        EXPECT_EQ(CountReceiverPassesWith(ids.native), 0);
        EXPECT_EQ(CountReceiverPassesWith(ids.depth), 0);
        // The blur is the drawing here that goes through immediate mode, so the number of finished
        // immediate draws equals the number of blurs.
        EXPECT_EQ(std::count(m_Device->calls.begin(), m_Device->calls.end(), "ImmediateEnd"), c.blurs);
        ExpectShadowKeywordsOff();
    }
}

// Collected shadows fade out by distance unless dual lightmaps serve forward rendering, whose
// near lightmap takes over where the real-time shadows end.
TEST_F(ForwardShadowsRecordingTest, CollectedShadowsFadeUnlessDualLightmapsServeForward)
{
    GetDeviceCapabilities().hasScreenSpaceShadows = true;
    Darev::Material& material = MakeMaterial(
        "Test/CollectedFade", std::string("Pass { Tags { \"LIGHTMODE\"=\"FORWARDBASE\" } Color (1,1,1,1) } ") +
                                  kCasterPass + kCollectorPass);
    MakeScene(material);
    MakeLight(kDirectionalLight, Vector3f(0, 0, 0), EulerToQuaternion(Vector3f(0.5f, 0.0f, 0.0f)), 1);
    shadow_test_support::ScopedShadowQuality quality({1, 40.0f, 0, 0, 1});
    // The manager in the slot is kept and put back at the end, before the test's settings are
    // destroyed, so the context does not point at a freed object.
    Object* const previous = GetManagerFromContext(kLightmapSettingsSlot);
    LightmapSettings* lightmaps = CreateObjectOfType<LightmapSettings>();
    lightmaps->SetLightmapsMode(kDualLightmapsMode);
    SetManagerInContext(kLightmapSettingsSlot, lightmaps);
    // The scene, light and quality stay the same in both rounds; the flag alone decides whether
    // the fade's scale is zero.
    for (const bool dualInForward : {false, true})
    {
        lightmaps->SetUseDualLightmapsInForward(dualInForward);
        Render();
        int collectors = 0;
        for (const PassSetup& pass : m_Device->passes)
        {
            // Just the collectors matter: the fade is applied while the shadows are collected, so
            // other passes may have another value in z.
            if (pass.cull != kCullOff)
                continue;
            ++collectors;
            if (dualInForward)
                EXPECT_EQ(pass.lightShadowDataZ, 0.0f) << "dual lightmaps in forward: no fade in the collection";
            else
                EXPECT_GT(pass.lightShadowDataZ, 0.0f) << "dual lightmaps not in forward: the collection fades";
        }
        // Without this count the loop above would pass when no collector was drawn and nothing had
        // been compared.
        EXPECT_GT(collectors, 0) << dualInForward;
    }
    SetManagerInContext(kLightmapSettingsSlot, previous);
    DestroySingleObject(lightmaps);
}

// The objects the pre-pass leaves to the forward loop sample the main light's screen-space
// shadows the lighting pass collected, where the device collects in screen space; otherwise the
// forward loop renders the map again for them.
TEST_F(ForwardShadowsRecordingTest, ThePrePassHandsItsScreenSpaceShadowsToTheForwardObjects)
{
    shadow_test_support::ScopedShadowQuality quality({1, 40.0f, 0, 0, 1});
    m_Camera->SetRenderingPathSetting(2);
    m_Materials->Objects().Make("Shader \"Hidden/Internal-PrePassLighting\" { SubShader { Pass { Color (1,1,1,1) } } "
                                "Fallback Off }");
    m_Materials->Objects().Make("Shader \"Hidden/Internal-PrePassCollectShadows\" { SubShader { Pass { "
                                "Color (1,1,1,1) } } Fallback Off }");
    // The wall's material has pre-pass passes and no forward one, while the cube's has a forward
    // base pass alone. That splits the scene between the two loops, and both materials cast
    // shadows.
    Darev::Material& prePass = MakeMaterial(
        "Test/PrePass", std::string("Pass { Tags { \"LIGHTMODE\"=\"PREPASSBASE\" } Color (1,1,1,1) } "
                                    "Pass { Tags { \"LIGHTMODE\"=\"PREPASSFINAL\" } Color (1,1,1,1) } ") +
                            kCasterPass);
    Darev::Material& forward = MakeMaterial(
        "Test/Forward", std::string("Pass { Tags { \"LIGHTMODE\"=\"FORWARDBASE\" } Color (1,1,1,1) } ") + kCasterPass);
    MakeMeshObject("Wall", RenderLoopTestSupport::NewColouredQuad(ColorRGBA32(255, 255, 255, 255)), prePass,
                   Vector3f(0, 0, 8), Vector3f(8, 8, 1));
    MakeMeshObject("Cube", shadow_test_support::NewCube(), forward, Vector3f(0, 0, 5), Vector3f(1, 1, 1));
    Renderer::UpdatePendingRenderers();
    MakeLight(kDirectionalLight, Vector3f(0, 0, 0), EulerToQuaternion(Vector3f(0.5f, 0.0f, 0.0f)), 1);
    // Had the camera fallen back to another path, the counts below would say nothing about the
    // pre-pass.
    ASSERT_EQ(m_Camera->GetRenderingPath(), 2);

    const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
    for (const bool screenSpace : {true, false})
    {
        SCOPED_TRACE(screenSpace ? "collects in screen space" : "samples maps");
        GetDeviceCapabilities().hasScreenSpaceShadows = screenSpace;
        Render();
        // One clear means the map was rendered once, for the lighting pass, and its collected
        // result was used again. Two mean the forward loop made its own map for the cube.
        EXPECT_EQ(CountShadowMapClears(), screenSpace ? 1 : 2);
        // Holds in both rounds, so it is the number of map clears that tells them apart.
        EXPECT_GT(CountReceiverPassesWith(ids.screen), 0);
        ExpectShadowKeywordsOff();
    }
}

// Soft shadows of a spot light are filtered by the lighting shader itself, so they stay soft on a
// device that cannot blur shadows on screen.
TEST_F(ForwardShadowsRecordingTest, APrePassSpotLightKeepsItsSoftShadowsWithoutTheScreenBlur)
{
    shadow_test_support::ScopedShadowQuality quality({2, 40.0f, 0, 0, 1});
    GetDeviceCapabilities().noScreenSpaceShadowBlur = true;
    // Quality is set to 2, yet soft shadows count as disabled because the blur is missing. A soft
    // keyword seen later therefore cannot come from this general switch.
    ASSERT_FALSE(SoftShadowsEnabled());
    m_Camera->SetRenderingPathSetting(2);
    m_Materials->Objects().Make("Shader \"Hidden/Internal-PrePassLighting\" { SubShader { Pass { Color (1,1,1,1) } } "
                                "Fallback Off }");
    Darev::Material& prePass = MakeMaterial(
        "Test/PrePass", std::string("Pass { Tags { \"LIGHTMODE\"=\"PREPASSBASE\" } Color (1,1,1,1) } "
                                    "Pass { Tags { \"LIGHTMODE\"=\"PREPASSFINAL\" } Color (1,1,1,1) } ") +
                            kCasterPass);
    MakeScene(prePass);
    // Shadow type 2 asks for soft shadows; with type 1 the check for the soft keyword would have
    // nothing to find.
    MakeLight(kSpotLight, Vector3f(0, 0, 1), Quaternionf::Identity(), 2);
    ASSERT_EQ(m_Camera->GetRenderingPath(), 2);

    Render();
    const ShadowKeywordIDs& ids = GetShadowKeywordIDs();
    EXPECT_GT(CountPasses(kCullFront), 0) << "the spot light's map";
    // The spot light's lighting passes sample its map directly, so they carry the depth keyword,
    // and the soft one must come with it.
    EXPECT_GT(CountReceiverPassesWith(ids.depth), 0);
    EXPECT_GT(CountReceiverPassesWith(ids.soft), 0);
    ExpectShadowKeywordsOff();
}
}
