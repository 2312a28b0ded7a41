// Which renderers cast a light's shadows: the casts-shadows flag, the light's layers, the
// skipped lightmapped ones, and only materials whose shader has a shadow-caster pass.
#include <gtest/gtest.h>

#include "Runtime/camera/Light.h"
#include "Runtime/camera/culling/SceneCulling.h"
#include "Runtime/camera/shadows/ShadowCasterCulling.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/materials/Material.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Runtime/camera/culling/ScriptedOcclusionKit.h"

namespace shadow_caster_tests
{
// Follows the choice of shadow casters through three stages: the test of a single renderer, the
// splitting of listed renderers into material parts, and the whole query for a directional light.
// The first two tests fill in nodes, bounds and index lists by hand, so no scene culling has to
// run before them. The third culls a real scene first, because the light's context points at the
// camera's culling parameters and results. The fixture adds test materials to the base's recording
// device for the shaders the second test compiles.
class ShadowCasterTest : public CamerasOnRecordingDeviceTest<CullingTest>
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the next line writes through m_Device.
        CamerasOnRecordingDeviceTest::SetUp();
        m_Device->makesCombiners = true; // the test materials are fixed function
        m_Materials = std::make_unique<RenderLoopTestSupport::ScopedTestMaterials>();
    }
    void TearDown() override
    {
        // The base is taken down while the test materials still exist, so renderers made by a test
        // do not lose their materials before that.
        CamerasOnRecordingDeviceTest::TearDown();
        m_Materials.reset();
    }
    std::unique_ptr<RenderLoopTestSupport::ScopedTestMaterials> m_Materials;
};

TEST_F(ShadowCasterTest, CandidatesCastShadowsInTheLightsLayersAndAreNotSkippedForLightmaps)
{
    LightCullingContext culling;
    CullingTestClasses::BoxRenderer& renderer = MakeRenderer("Box", Vector3f(0, 0, 5), 3);
    SceneNode node;
    // The node is filled by hand, so its layer has to repeat the 3 given to MakeRenderer; the
    // layer mask and the layer distance below both work on layer 3.
    node.renderer = &renderer;
    node.layer = 3;
    const AABB bounds{Vector3f(0, 0, 5), Vector3f(0.5f, 0.5f, 0.5f)};
    struct Case
    {
        bool castShadows;
        int lightmapIndex;
        bool skipLightmapped;
        uint32_t layerMask;
        bool candidate;
    };
    // The rows in order: a plain caster passes; one with the flag off fails; one whose layer 3 is
    // missing from the mask fails; lightmap 2 fails when lightmapped renderers are skipped and
    // passes when they are not. Index -1 means no lightmap, so the first row passes although
    // skipping is on.
    const Case cases[] = {
        {true, -1, true, 0xFFFFFFFFu, true},   {false, -1, false, 0xFFFFFFFFu, false},
        {true, -1, false, ~(1u << 3), false},  {true, 2, true, 0xFFFFFFFFu, false},
        {true, 2, false, 0xFFFFFFFFu, true},
    };
    for (const Case& c : cases)
    {
        renderer.SetCastShadows(c.castShadows);
        renderer.SetLightmapIndex(c.lightmapIndex);
        const ShadowCasterContext context{&culling, c.skipLightmapped, c.layerMask};
        EXPECT_EQ(IsShadowCasterCandidate(context, node, bounds), c.candidate)
            << c.castShadows << " " << c.lightmapIndex << " " << c.skipLightmapped << " " << std::hex << c.layerMask;
    }
    // A per-layer distance keeps casters near the eye only.
    culling.layerCullSpherical = true;
    // The box's centre is 5 from the origin and its near face 4.5, so a limit of 4 drops it and
    // the 6 below keeps it. The flag and lightmap index are reset first so that only the distance
    // can decide.
    culling.layerCullDistances[3] = 4.0f;
    renderer.SetCastShadows(true);
    renderer.SetLightmapIndex(-1);
    EXPECT_FALSE(IsShadowCasterCandidate({&culling, false, 0xFFFFFFFFu}, node, bounds));
    culling.layerCullDistances[3] = 6.0f;
    EXPECT_TRUE(IsShadowCasterCandidate({&culling, false, 0xFFFFFFFFu}, node, bounds));
}

TEST_F(ShadowCasterTest, OnlyMaterialsWithAShadowCasterPassMakeParts)
{
    // The second pass carries the tag that makes this shader a caster. Fallback Off matters in
    // both shaders: a fallback could lend a caster pass to the plain one and spoil the comparison.
    Shader* caster = m_Materials->Objects().Make(
        "Shader \"Test/Caster\" { SubShader { Pass { Color (1,1,1,1) } "
        "Pass { Tags { \"LIGHTMODE\"=\"SHADOWCASTER\" } Color (1,1,1,1) } } Fallback Off }");
    Shader* plain = m_Materials->Objects().Make("Shader \"Test/Plain\" { SubShader { Pass { Color (1,1,1,1) } } "
                                               "Fallback Off }");
    Darev::Material* casting = m_Materials->Objects().MakeMaterial(caster);
    Darev::Material* notCasting = m_Materials->Objects().MakeMaterial(plain);

    CullingTestClasses::BoxRenderer& both = MakeRenderer("Both", Vector3f(0, 0, 5));
    // Three slots: a material without the pass, an empty slot and one with the pass. The single
    // part expected has subset 2, so a part keeps its slot number even when earlier slots are
    // passed over.
    both.SetMaterialCount(3);
    both.SetMaterial(0, notCasting->GetInstanceID());
    both.SetMaterial(1, 0); // an empty slot
    both.SetMaterial(2, casting->GetInstanceID());
    CullingTestClasses::BoxRenderer& none = MakeRenderer("None", Vector3f(0, 0, 6));
    none.SetMaterialCount(1);
    none.SetMaterial(0, notCasting->GetInstanceID());

    GameObject& holder = Make("Light");
    auto* light = static_cast<Light*>(AddComponentByClassName(&holder, "Light"));
    light->SetType(kPointLight);
    SceneNode nodes[2];
    nodes[0].renderer = &both;
    nodes[1].renderer = &none;
    const AABB bounds[2] = {{Vector3f(0, 0, 5), Vector3f(0.5f, 0.5f, 0.5f)},
                            {Vector3f(0, 0, 6), Vector3f(0.5f, 0.5f, 0.5f)}};
    RendererCullData renderers[kCullingSourceCount];
    renderers[kDynamicSceneNodes] = {bounds, nodes, 2};
    VisibleIndexList lists[kCullingSourceCount];
    // The lists stand in for the result of culling and name both nodes. The count is set apart
    // from the array's size, as the number of entries in use.
    lists[kDynamicSceneNodes].indices.resize_initialized(2);
    lists[kDynamicSceneNodes].indices[0] = 0;
    lists[kDynamicSceneNodes].indices[1] = 1;
    lists[kDynamicSceneNodes].count = 2;

    LightCullingContext culling;
    // Starting from an empty box lets the last check tell whether a caster's bounds were added.
    MinMaxAABB casterBounds = MinMaxAABB::Empty();
    std::vector<ShadowCasterPart> parts;
    std::vector<ShadowCaster> casters;
    CollectShadowCasterParts(*light, culling, lists, renderers, casterBounds, parts, casters);
    // The renderer with only the plain material leaves neither a part nor a caster entry, although
    // it was in the list.
    ASSERT_EQ(casters.size(), 1u);
    EXPECT_EQ(casters[0].node, &nodes[0]);
    EXPECT_EQ(casters[0].cascadeMask, 1);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].material, casting);
    EXPECT_EQ(parts[0].subsetIndex, 2);
    // Casters of lights other than directional ones leave the caster box alone.
    EXPECT_TRUE(casterBounds.IsEmpty());
}

TEST_F(ShadowCasterTest, ADirectionalLightOfACameraCullingWithOcclusionTakesItsCastersFromTheKit)
{
    // The kit answers with fixed lists, so the test controls which objects are visible and which
    // cast. It is declared before the scope that installs it and therefore outlives it.
    ScriptedOcclusionKit kit;
    kit.objectUserIndices = {0};
    kit.visibleStatics = {0};
    kit.hasShadowQuery = true;
    kit.shadowStatics = {0};
    kit.shadowDynamics = {1}; // of the two dynamic boxes, the second
    ScopedOcclusionKit installed(kit);
    CullingTestClasses::BoxRenderer& wall = MakeRenderer("wall", Vector3f(0, 0, 5));
    CullingTestClasses::BoxRenderer& nearer = MakeRenderer("nearer", Vector3f(1, 0, 5));
    CullingTestClasses::BoxRenderer& farther = MakeRenderer("farther", Vector3f(2, 0, 5));
    for (CullingTestClasses::BoxRenderer* renderer : {&wall, &nearer, &farther})
        renderer->SetCastShadows(true);
    auto* light = static_cast<Light*>(AddComponentByClassName(&Make("Light"), "Light"));
    light->SetType(kDirectionalLight);

    ScopedSceneSettings settings;
    // The wall is the one renderer listed here, so it comes back as static index 0, while the
    // other two boxes are dynamic 0 and 1.
    settings->SetPVSObjects({PPtr<Renderer>(&wall)});
    const uint8_t bytes[] = {7};
    settings->SetPVSData(bytes, sizeof(bytes));
    settings->AwakeFromLoad(kAwakeDefault);
    Scene().BeginCameraRender();
    CullResults results;
    SetBoxView(results.sceneCullParameters);
    CullRequest request;
    request.flags = kCullWantsLights | kCullWantsOcclusion;
    // Bounds are brought up to date before the culling reads them, as the boxes were only just
    // made.
    GetRendererScene().UpdateDirtyBounds();
    PrepareSceneCullingParameters(request, kRenderPathForward, results);
    CullScene(results.sceneCullParameters, results);
    // Without occlusion culling in the camera's results the light would have no reason to ask the
    // kit, so the test stops here instead of checking lists from another path.
    ASSERT_TRUE(results.sceneCullParameters.useOcclusionCulling);

    LightCullingContext context;
    context.sceneCulling = &results.sceneCullParameters;
    context.cullResults = &results;
    // The light reuses the camera's six planes as its shadow frustum.
    for (int i = 0; i < 6; ++i)
        context.shadowFrustumPlanes[i] = results.sceneCullParameters.cullingPlanes[i];
    context.cullClipToWorld.SetIdentity();
    context.shadowDistanceOverFar = 1.0f;
    VisibleIndexList lists[kCullingSourceCount];
    CullShadowCasters(*light, context, false, lists);
    // Both dynamic boxes are offered to the kit, which then picks the second; the result below is
    // therefore {1} and not {0, 1}.
    EXPECT_EQ(kit.preparedIndices, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(kit.preparedDirection[2], -1.0f) << "the light shines down its -z";
    EXPECT_EQ(std::vector<int32_t>(lists[kStaticSceneNodes].indices.begin(),
                                   lists[kStaticSceneNodes].indices.begin() + lists[kStaticSceneNodes].count),
              (std::vector<int32_t>{0}));
    // Only the first count entries are compared, since the index array may be longer than its used
    // part.
    EXPECT_EQ(std::vector<int32_t>(lists[kDynamicSceneNodes].indices.begin(),
                                   lists[kDynamicSceneNodes].indices.begin() + lists[kDynamicSceneNodes].count),
              (std::vector<int32_t>{1}));
}
}
