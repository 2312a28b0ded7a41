/*
 * Checks which renderers a camera or a shadow-casting light gets to see, from the test of a single
 * node up to a whole scene. CullBoxView follows the camera's steps: set the view, refresh dirty
 * bounds, let PrepareSceneCullingParameters settle lights, LOD and occlusion, then have CullScene
 * fill the index lists and the visible nodes and send the visibility messages. The node, shadow
 * caster and LOD tests skip the scene and feed hand-made data to the functions below it. The
 * occlusion kit, the culling hooks and the lightmap settings are global state, so tests that
 * replace them put the former ones back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/camera/culling/CullRendererLists.h"
#include "Runtime/camera/culling/LODGroupManager.h"
#include "Runtime/camera/culling/SceneCulling.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/textures/LightmapSettings.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/culling/ScriptedOcclusionKit.h"

using CullingTestClasses::BoxRenderer;

namespace
{
using SceneCullingTests = CullingTest;

// Takes only the first count entries, because count and not the size of indices is the length of
// the list.
std::vector<int32_t> VisibleIndices(const CullResults& results, int source)
{
    const VisibleIndexList& list = results.visible[source];
    return std::vector<int32_t>(list.indices.begin(), list.indices.begin() + list.count);
}

// One camera's culling the way the camera does it, over the box view.
void CullBoxView(CullResults& results, uint32_t requestFlags = kCullWantsLights, uint32_t cullingMask = 0xFFFFFFFF)
{
    SetBoxView(results.sceneCullParameters);
    results.sceneCullParameters.cullingMask = cullingMask;
    CullRequest request;
    request.flags = requestFlags;
    // Has to come before the culling, which reads the scene's bounds array: a renderer whose
    // transform moved would otherwise be judged at its old place.
    GetRendererScene().UpdateDirtyBounds();
    PrepareSceneCullingParameters(request, kRenderPathForward, results);
    CullScene(results.sceneCullParameters, results);
}
}

TEST(NodeVisibility, LayersPresenceLODAndLayerDistances)
{
    SceneCullingParameters parameters;
    SetBoxView(parameters);
    // The node test only asks whether there is a renderer, so any non-null value will do. No
    // object lives at 16, and a dereference would crash.
    BaseRenderer* present = reinterpret_cast<BaseRenderer*>(uintptr_t(16));
    // Indexed by LOD group. Entry 0 belongs to nodes without a group, entry 1 says that level 1
    // (bit value 2) is the one to draw.
    const uint8_t lodMasks[] = {0, 2};
    parameters.lodMasks = lodMasks;
    parameters.lodMaskCount = 2;
    // The centres lie at 9 and 11, on either side of the limit of 10 used in the distance cases.
    const AABB near{Vector3f(0, 0, 9), Vector3f(0.5f, 0.5f, 0.5f)};
    const AABB far{Vector3f(0, 0, 11), Vector3f(0.5f, 0.5f, 0.5f)};

    struct Case
    {
        const char* what;
        int layer;
        uint32_t mask;
        bool removalPending;
        uint32_t lodMask;
        int layerCull;
        float distance;
        const AABB* bounds;
        bool visible;
    };
    // Mask 0xFFFFFEFF clears bit 8 alone, so layer 8 drops out and layer 7 stays. For LOD, 6 & 2
    // is 2 and the node is kept, while 1 & 2 is 0 and it is culled. A distance of 0 switches the
    // spherical limit off but is a real limit in planar mode.
    const Case cases[] = {
        {"layer 8 outside mask 0xFFFFFEFF", 8, 0xFFFFFEFF, false, 0, kLayerCullNone, 0, &near, false},
        {"layer 7 inside it", 7, 0xFFFFFEFF, false, 0, kLayerCullNone, 0, &near, true},
        {"removal pending", 0, 0xFFFFFFFF, true, 0, kLayerCullNone, 0, &near, false},
        {"LOD mask meets the group's", 0, 0xFFFFFFFF, false, 6, kLayerCullNone, 0, &near, true},
        {"LOD mask misses the group's", 0, 0xFFFFFFFF, false, 1, kLayerCullNone, 0, &near, false},
        {"spherical 10 keeps 9", 0, 0xFFFFFFFF, false, 0, kLayerCullSpherical, 10, &near, true},
        {"spherical 10 culls 11", 0, 0xFFFFFFFF, false, 0, kLayerCullSpherical, 10, &far, false},
        {"spherical 0 is unlimited", 0, 0xFFFFFFFF, false, 0, kLayerCullSpherical, 0, &far, true},
        {"planar constant 10 culls 11", 0, 0xFFFFFFFF, false, 0, kLayerCullPlanar, 10, &far, false},
        {"planar constant 0 applies too", 0, 0xFFFFFFFF, false, 0, kLayerCullPlanar, 0, &near, false},
    };
    for (const Case& c : cases)
    {
        SceneNode node;
        node.renderer = present;
        node.layer = c.layer;
        node.removalPending = c.removalPending;
        // A case without a LOD mask gets group 0, for which the LOD test does not hide the node.
        node.lodGroup = c.lodMask != 0 ? 1 : 0;
        node.lodMask = c.lodMask;
        parameters.cullingMask = c.mask;
        parameters.layerCull = c.layerCull;
        // Distances from earlier cases stay in the array, which does no harm: each case that uses
        // layer distances writes its own layer's entry first.
        parameters.layerFarCullDistances[c.layer] = c.distance;
        EXPECT_EQ(IsNodeVisibleForCamera(node, *c.bounds, parameters), c.visible) << c.what;
    }
    SceneNode empty;
    // The last case left planar culling with distance 0, which would hide the near box by itself.
    // With it off, only the missing renderer can be the reason.
    parameters.layerCull = kLayerCullNone;
    EXPECT_FALSE(IsNodeVisibleForCamera(empty, near, parameters)) << "an empty slot";
}

// Five lists of hand-made nodes (3 static, 2 dynamic, 1 scene intermediate, none of the camera,
// 2 terrain) in the box view, as the shadow caster culling of a directional light gets them.
struct ShadowCasterLists
{
    ShadowCasterLists()
    {
        SetBoxView(parameters);
        const int counts[kCullingSourceCount] = {3, 2, 1, 0, 2};
        for (int source = 0; source < kCullingSourceCount; ++source)
        {
            for (int i = 0; i < counts[source]; ++i)
            {
                SceneNode node;
                node.renderer = reinterpret_cast<BaseRenderer*>(uintptr_t(16));
                nodes[source].push_back(node);
                // The centre encodes the origin of the box: x is the list, y the position in it.
                // The second terrain piece, for example, starts at (4, 1, 5).
                bounds[source].push_back(AABB{Vector3f(float(source), float(i), 5), Vector3f(0.5f, 0.5f, 0.5f)});
            }
            // Stores raw pointers into the vectors, so it runs once a list is complete; a later
            // push_back could move the storage. The changes below are made in place and are seen
            // through these pointers.
            parameters.renderers[source] = {bounds[source].data(), nodes[source].data(), counts[source]};
        }
        // A dynamic renderer in a layer the camera does not draw, a terrain piece outside the planes.
        nodes[kDynamicSceneNodes][0].layer = 8;
        parameters.cullingMask = ~(1u << 8);
        bounds[kTerrainRenderers][1].center.x = 30;
        // Together these three put the parameters in the state an occlusion query leaves behind,
        // so the shadow code may turn to the kit.
        parameters.occlusionData = &data;
        parameters.occlusionQuery = query;
        parameters.useOcclusionCulling = true;
    }

    std::vector<int32_t> Visible(int source) const
    {
        return std::vector<int32_t>(lists[source].indices.begin(), lists[source].indices.begin() + lists[source].count);
    }

    SceneCullingParameters parameters;
    std::vector<SceneNode> nodes[kCullingSourceCount];
    std::vector<AABB> bounds[kCullingSourceCount];
    OcclusionKit::Data data;
    char query[16] = {};
    OcclusionVisibilityOutput visibility;
    VisibleIndexList lists[kCullingSourceCount];
};

TEST(ShadowCasterOcclusion, EachCasterTheKitNamesGoesBackToItsOwnListAndPassesTheNodeTest)
{
    ScriptedOcclusionKit kit;
    ScopedOcclusionKit installed(kit);
    kit.hasShadowQuery = true;
    // 7 is no static object; boxes 0-1 are the dynamic list, 2 the scene intermediate one, 3-4
    // terrain: 9 is no box, and box 2 named twice cannot take its list past its one entry.
    kit.shadowStatics = {2, 0, 7};
    kit.shadowDynamics = {2, 2, 9, 4, 1};
    ShadowCasterLists scene;
    CullShadowCastersWithOcclusion(scene.parameters, Vector3f(0, 0, -1), &scene.visibility, scene.lists);
    // The kit's order is kept. Index 7 is dropped because the static list has three entries.
    EXPECT_EQ(scene.Visible(kStaticSceneNodes), (std::vector<int32_t>{2, 0}));
    // Box numbers run on through the non-static lists, starting at 0 for dynamic, 2 for scene
    // intermediate and 3 for terrain. Box 1 is thus dynamic 1, box 2 is intermediate 0, and box 4
    // is terrain 4 - 3 = 1.
    EXPECT_EQ(scene.Visible(kDynamicSceneNodes), (std::vector<int32_t>{1}));
    EXPECT_EQ(scene.Visible(kSceneIntermediateRenderers), (std::vector<int32_t>{0}));
    EXPECT_EQ(scene.Visible(kCameraIntermediateRenderers), (std::vector<int32_t>{}));
    EXPECT_EQ(scene.Visible(kTerrainRenderers), (std::vector<int32_t>{1})) << "the kit, not the planes, decides";
    // The kit is handed the boxes unfiltered, including the renderer in the masked layer and the
    // terrain piece outside the planes.
    EXPECT_EQ(kit.preparedIndices, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // A box takes six floats, minimum then maximum, so box 2 starts at 12. Its centre (2, 0, 5)
    // with half size 0.5 runs from (1.5, -0.5, 4.5) to (2.5, 0.5, 5.5).
    const std::vector<float> sceneIntermediateBox(kit.preparedBoxes.begin() + 12, kit.preparedBoxes.begin() + 18);
    EXPECT_EQ(sceneIntermediateBox, (std::vector<float>{1.5f, -0.5f, 4.5f, 2.5f, 0.5f, 5.5f}));
    EXPECT_EQ(kit.preparedDirection[2], -1.0f);

    // A kit without the shadow query, or no visibility result: what the planes give.
    ShadowCasterLists planes;
    CullRendererListsByPlanes(planes.parameters, planes.lists);
    // Each round takes away one of the two things the kit path needs: first the kit's shadow
    // query, then the visibility output.
    for (const bool withQuery : {false, true})
    {
        kit.hasShadowQuery = withQuery;
        ShadowCasterLists fallback;
        OcclusionVisibilityOutput* visibility = withQuery ? nullptr : &fallback.visibility;
        CullShadowCastersWithOcclusion(fallback.parameters, Vector3f(0, 0, -1), visibility, fallback.lists);
        for (int source = 0; source < kCullingSourceCount; ++source)
            EXPECT_EQ(fallback.Visible(source), planes.Visible(source)) << withQuery << " " << source;
    }
    // The opposite of the kit's answer for terrain, which proves that the fallback really went
    // through the planes: the piece at x 30 is gone and the other one is back.
    EXPECT_EQ(planes.Visible(kTerrainRenderers), (std::vector<int32_t>{0}));
}

TEST(LODSelection, LevelsByDistanceFadeAndMaximumLevel)
{
    LODGroupManager manager;
    LODGroupData group;
    group.thresholds[0] = 10;
    group.thresholds[1] = 20;
    group.lodCount = 2;
    // 100 squared, far above the sizes used here, so it is the last threshold that ends the
    // visible range.
    group.squaredCullSize = 10000;
    const uint32_t index = manager.AddLODGroup(group);
    // Index 0 stands for "no group", so the first group gets 1 and the output arrays need one
    // entry more than there are groups.
    ASSERT_EQ(index, 1u);
    SceneCullingParameters parameters;
    parameters.fieldOfView = 60;

    struct Case
    {
        float distance;
        float fadeWidth;
        int maximumLevel;
        uint8_t mask;
        float fade;
    };
    // fov 60: factor 1.1547, so 5 units look like 5.77, 9 like 10.39, 18 like 20.8.
    const Case cases[] = {{5, 0, 0, 1, 1.0f}, {9, 0, 0, 2, 1.0f}, {18, 0, 0, 0, 0.0f}, {5, 0, 1, 2, 1.0f},
                          {9.0f / 1.1547005f, 2, 0, 3, 0.5f}};
    // The factor is 2 * tan(30°). 5.77 is below 10 and gives level 0, mask 1; 10.39 gives level 1,
    // mask 2; 20.8 is past the last threshold and gives 0. A maximum level of 1 lifts the first
    // result to mask 2. The last case looks like 9, halfway through the fade band from 8 to 10, so
    // both levels are drawn (1 | 2 = 3) with fade 0.5.
    for (const Case& c : cases)
    {
        manager.GetGroup(index).fadeWidth = c.fadeWidth;
        manager.SetMaximumLODLevel(c.maximumLevel);
        manager.GetGroup(index).worldReferencePoint = Vector3f(0, 0, c.distance);
        // 9 is no expected result, so an entry that was not written would show, entry 0 included.
        uint8_t masks[2] = {9, 9};
        float fades[2] = {9, 9};
        manager.CalculateLODMasks(parameters, masks, fades);
        EXPECT_EQ(masks[0], 0);
        EXPECT_EQ(masks[1], c.mask) << c.distance;
        EXPECT_NEAR(fades[1], c.fade, 1e-4f) << c.distance;
    }

    // A forced mask wins; orthographic compares the size itself.
    manager.GetGroup(index).forcedMask = 4;
    uint8_t masks[2];
    float fades[2];
    manager.CalculateLODMasks(parameters, masks, fades);
    EXPECT_EQ(masks[1], 4);
    // Clears the forced mask, which would hide the size comparison, and below it the fade width
    // left over from the last case.
    manager.GetGroup(index).forcedMask = 0;
    manager.SetMaximumLODLevel(0);
    manager.GetGroup(index).fadeWidth = 0;
    parameters.isOrthographic = true;
    parameters.orthoSize = 6; // size 12: level 1
    manager.CalculateLODMasks(parameters, masks, fades);
    EXPECT_EQ(masks[1], 2);
}

// The three culled renderers each fail for a different reason: behind the camera, outside a side
// plane, beyond the far plane.
TEST_F(SceneCullingTests, PlanesKeepWhatIsInViewInSceneOrder)
{
    MakeRenderer("ahead", Vector3f(0, 0, 5));
    MakeRenderer("behind", Vector3f(0, 0, -5));
    MakeRenderer("left", Vector3f(-30, 0, 5));
    MakeRenderer("far", Vector3f(0, 0, 150));
    MakeRenderer("edge", Vector3f(10.3f, 0, 50)); // overlaps the right plane
    CullResults results;
    CullBoxView(results);
    EXPECT_EQ(VisibleIndices(results, kDynamicSceneNodes), (std::vector<int32_t>{0, 4}));
    // The node list is built from the index lists and holds one entry per visible renderer, so
    // entry 1 here is scene index 4.
    ASSERT_EQ(results.nodes.size(), 2u);
    EXPECT_EQ(results.nodes[0].transformInfo.worldAABB.center, Vector3f(0, 0, 5));
    EXPECT_EQ(results.nodes[1].lodFade, 0.0f);
    EXPECT_EQ(results.occlusionVisibility, nullptr) << "no occlusion data: no kit objects";
}

TEST_F(SceneCullingTests, MaskedLayerIsNeverVisibleAndNeverNotified)
{
    MakeRenderer("hidden", Vector3f(0, 0, 5), 8);
    MakeRenderer("shown", Vector3f(0, 0, 6), 7);
    // Two frames, so that both a late message for the masked renderer and a repeated one for the
    // visible renderer would be noticed.
    for (int frame = 0; frame < 2; ++frame)
    {
        Scene().NotifyBecameInvisible();
        CullResults results;
        CullBoxView(results, kCullWantsLights, 0xFFFFFEFF);
        EXPECT_EQ(VisibleIndices(results, kDynamicSceneNodes), (std::vector<int32_t>{1}));
    }
    EXPECT_EQ(Messages(), (std::vector<std::string>{"visible:shown"}));
}

TEST_F(SceneCullingTests, VisibilityMessagesFollowTransitions)
{
    BoxRenderer& moving = MakeRenderer("moving", Vector3f(0, 0, 5));
    // The invisible notice comes first because it looks back at the frame before; after the
    // culling it would already see this frame's result.
    auto frame = [&] {
        Scene().NotifyBecameInvisible();
        CullResults results;
        CullBoxView(results);
    };
    frame();
    frame();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"visible:moving"}));
    GameObjectTestClasses::TransformOf(*moving.GetGameObject()).SetPosition(Vector3f(0, 0, -50));
    // The notice at the start of this frame still finds the renderer seen in the second frame, and
    // only then does the culling miss it. The next frame's notice is the one that sends the
    // message.
    frame();
    EXPECT_EQ(Messages().size(), 1u) << "invisible only in the frame after it was last seen";
    frame();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"visible:moving", "invisible:moving"}));
}

TEST_F(SceneCullingTests, WillRenderObjectRunsLockedAndADestroyedRendererLeavesTheResults)
{
    BoxRenderer& first = MakeRenderer("first", Vector3f(0, 0, 5), 0, true);
    MakeRenderer("second", Vector3f(0, 0, 6), 0, true);
    ASSERT_TRUE(Scene().GetNode(first.GetSceneHandle()).needsOnWillRenderObject);
    GameObject* secondObject = static_cast<Renderer*>(Scene().GetNode(1).renderer)->GetGameObject();
    // The first one's script destroys the second renderer's game object.
    static_cast<CullingTestClasses::VisibilityRecorder*>(
        first.GetGameObject()->QueryComponentExactClassID(CullingTestClasses::VisibilityRecorder::kClassID))
        ->onWillRenderObject = [&] {
        // Scripts run under the lock so that the node array keeps its order while culling is
        // walking it. The destruction therefore only marks the second node.
        EXPECT_TRUE(Scene().IsLocked());
        DestroyObjectImmediate(secondObject, false);
    };

    CullResults results;
    CullBoxView(results);
    // Visible messages go out for all renderers before the first will-render call. The second
    // renderer dies inside that call, so it gets its invisible message and no will-render of its
    // own.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"visible:first", "visible:second", "will-render:first", "invisible:second"}));
    ASSERT_EQ(results.nodes.size(), 1u);
    EXPECT_EQ(results.nodes[0].renderer, &first);
    EXPECT_EQ(VisibleIndices(results, kDynamicSceneNodes), (std::vector<int32_t>{0}));
    EXPECT_EQ(Scene().GetNodeCount(), 2) << "the node waits for the end of the camera";
    // Until then nothing reads the freed renderer: another camera's culling, a frame's notices.
    first.GetGameObject()->QueryComponent<CullingTestClasses::VisibilityRecorder>()->onWillRenderObject = nullptr;
    CullResults again;
    CullBoxView(again);
    ASSERT_EQ(again.nodes.size(), 1u);
    EXPECT_EQ(again.nodes[0].renderer, &first);
    // Called twice because an invisible message needs a second call to become due; the waiting
    // node has to be passed over in both.
    Scene().NotifyBecameInvisible();
    Scene().NotifyBecameInvisible();
    Scene().EndCameraRender();
    EXPECT_EQ(Scene().GetNodeCount(), 1);
}

// A renderer destroyed while the scene is locked keeps its node until the camera ends; another
// camera's deferred culling meanwhile asks only the living renderers whether they need forward.
TEST_F(SceneCullingTests, DeferredCullingNeverAsksARendererWhoseRemovalIsPending)
{
    // The hooks are global, so the former set is kept and put back at the end.
    const SceneCullingHooks previous = GetSceneCullingHooks();
    // The hook lambda captures nothing, so what it records lives in a static. That is also why it
    // is cleared before use: a repeated run would find the old entries.
    static std::vector<const BaseRenderer*> s_Asked;
    s_Asked.clear();
    SceneCullingHooks hooks = previous;
    hooks.needsForwardRendering = [](BaseRenderer& renderer) {
        s_Asked.push_back(&renderer);
        return false;
    };
    SetSceneCullingHooks(hooks);
    BoxRenderer& kept = MakeRenderer("kept", Vector3f(0, 0, 5));
    BoxRenderer& destroyed = MakeRenderer("destroyed", Vector3f(0, 0, 6));
    // Taken while the renderer is alive and later only compared, not followed.
    const BaseRenderer* destroyedAddress = &destroyed;
    Scene().SetLocked(true);
    DestroyObjectImmediate(destroyed.GetGameObject(), false);
    // Unlocking alone does not carry out the waiting removal, so the culling below meets a node
    // whose renderer is gone.
    Scene().SetLocked(false);
    ASSERT_EQ(Scene().GetNodeCount(), 2) << "the node waits for the end of the camera";

    CullResults results;
    SetBoxView(results.sceneCullParameters);
    PrepareSceneCullingParameters(CullRequest(), kRenderPathDeferred, results);
    EXPECT_EQ(s_Asked, (std::vector<const BaseRenderer*>{&kept}));
    EXPECT_EQ(std::count(s_Asked.begin(), s_Asked.end(), destroyedAddress), 0);
    Scene().EndCameraRender();
    EXPECT_EQ(Scene().GetNodeCount(), 1);
    SetSceneCullingHooks(previous);
}

TEST_F(SceneCullingTests, OcclusionQueryGivesTheStaticListAndAFailureGivesThePlaneResult)
{
    ScriptedOcclusionKit kit;
    kit.objectUserIndices = {0, 1, 2};
    // Leaves out b, which is in view, and names c, which is not, so the result shows whether the
    // kit or the planes decided.
    kit.visibleStatics = {2, 0};
    // Splits the two dynamic renderers: the one at x 2 is open, the one at x 6 is hidden.
    kit.hiddenFromX = 5;
    ScopedOcclusionKit installed(kit);
    BoxRenderer& a = MakeRenderer("a", Vector3f(0, 0, 5));
    BoxRenderer& b = MakeRenderer("b", Vector3f(1, 0, 5));
    BoxRenderer& c = MakeRenderer("c", Vector3f(30, 0, 5)); // outside the side planes
    MakeRenderer("open", Vector3f(2, 0, 5));
    MakeRenderer("occluded", Vector3f(6, 0, 5));
    {
        ScopedSceneSettings settings;
        settings->SetPVSObjects({PPtr<Renderer>(&a), PPtr<Renderer>(&b), PPtr<Renderer>(&c)});
        const uint8_t bytes[] = {7};
        settings->SetPVSData(bytes, sizeof(bytes));
        settings->AwakeFromLoad(kAwakeDefault);
        Scene().BeginCameraRender();
        ASSERT_EQ(Scene().GetStaticCount(), 3);

        {
            CullResults results;
            CullBoxView(results, kCullWantsLights | kCullWantsOcclusion);
            EXPECT_EQ(kit.queries, 1);
            EXPECT_EQ(kit.lastQueryFlags & 2u, 2u);
            EXPECT_TRUE(results.sceneCullParameters.useOcclusionCulling);
            // The kit's order, filtered by the node test only (c lies outside the side planes
            // but the kit says it is seen); the other lists through the occlusion buffer.
            EXPECT_EQ(VisibleIndices(results, kStaticSceneNodes), (std::vector<int32_t>{2, 0}));
            EXPECT_EQ(results.occlusionVisibility->objects.count, 2);
            // Indices count within their own list: "open" is dynamic index 0 although its scene
            // handle is 3, behind the three static slots.
            EXPECT_EQ(VisibleIndices(results, kDynamicSceneNodes), (std::vector<int32_t>{0}));
            EXPECT_EQ(kit.buffersAlive, 1);
        }
        // The occlusion buffer belongs to the results and goes with them, hence the inner scope.
        EXPECT_EQ(kit.buffersAlive, 0);

        kit.failQueries = true;
        CullResults failed;
        CullBoxView(failed, kCullWantsLights | kCullWantsOcclusion);
        CullResults planes;
        // This request does not ask for occlusion, so it adds no query. The count of 2 below is
        // one successful culling and one failed one.
        CullBoxView(planes);
        EXPECT_FALSE(failed.sceneCullParameters.useOcclusionCulling);
        EXPECT_EQ(kit.queries, 2) << "the kit is not asked again in that culling";
        EXPECT_EQ(VisibleIndices(failed, kStaticSceneNodes), VisibleIndices(planes, kStaticSceneNodes));
        // By the planes alone b is back and c at x 30 is out. In the dynamic list the occluded
        // renderer returns as well.
        EXPECT_EQ(VisibleIndices(failed, kStaticSceneNodes), (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(VisibleIndices(failed, kDynamicSceneNodes), VisibleIndices(planes, kDynamicSceneNodes));
        EXPECT_EQ(VisibleIndices(failed, kDynamicSceneNodes), (std::vector<int32_t>{0, 1}));
    }
}

TEST_F(SceneCullingTests, WithoutOcclusionDataNoKitObjectIsMadeEvenWhenAsked)
{
    ScriptedOcclusionKit kit;
    ScopedOcclusionKit installed(kit);
    MakeRenderer("plain", Vector3f(0, 0, 5));
    CullResults results;
    // Asking for occlusion is not enough: the scene must have occlusion data too, otherwise the
    // culling uses the planes.
    CullBoxView(results, kCullWantsLights | kCullWantsOcclusion);
    EXPECT_FALSE(results.sceneCullParameters.useOcclusionCulling);
    EXPECT_EQ(results.occlusionVisibility, nullptr);
    EXPECT_EQ(kit.buffersAlive, 0);
    EXPECT_EQ(kit.queries, 0);
    EXPECT_EQ(VisibleIndices(results, kDynamicSceneNodes), (std::vector<int32_t>{0}));
}

TEST_F(SceneCullingTests, RenderingPathDecidesPerObjectLightsAndTheHooksAreOptional)
{
    const SceneCullingHooks previous = GetSceneCullingHooks();
    BoxRenderer& forwardOnly = MakeRenderer("forward-only", Vector3f(0, 0, 5));
    MakeRenderer("deferred", Vector3f(0, 0, 6));
    // Statics again, because the hook lambdas capture nothing. The counter is reset for repeated
    // runs.
    static BaseRenderer* s_NeedsForward = nullptr;
    static int s_LightCullings = 0;
    s_LightCullings = 0;
    auto prepare = [](int path, CullResults& results, uint32_t flags) {
        SetBoxView(results.sceneCullParameters);
        CullRequest request;
        request.flags = flags;
        PrepareSceneCullingParameters(request, path, results);
        CullScene(results.sceneCullParameters, results);
    };

    // Without hooks: no per-object lights in the deferred path, the light lists stay empty.
    CullResults plain;
    prepare(kRenderPathDeferred, plain, kCullWantsLights);
    EXPECT_FALSE(plain.sceneCullParameters.needsPerObjectLights);
    EXPECT_TRUE(plain.forwardLightOffsets.empty());

    SceneCullingHooks hooks;
    hooks.needsForwardRendering = [](BaseRenderer& renderer) { return &renderer == s_NeedsForward; };
    hooks.cullLights = [](CullResults&) { ++s_LightCullings; };
    SetSceneCullingHooks(hooks);
    CullResults allDeferred;
    // s_NeedsForward is still null, so no renderer matches and the deferred path gets by without
    // per-object lights.
    prepare(kRenderPathDeferred, allDeferred, kCullWantsLights);
    EXPECT_FALSE(allDeferred.sceneCullParameters.needsPerObjectLights);
    s_NeedsForward = &forwardOnly;
    CullResults oneForward;
    prepare(kRenderPathDeferred, oneForward, kCullWantsLights);
    // A single renderer that needs forward is enough to turn per-object lights on for the whole
    // culling.
    EXPECT_TRUE(oneForward.sceneCullParameters.needsPerObjectLights);
    EXPECT_FALSE(oneForward.sceneCullParameters.skipLightmappedShadowCasters);
    CullResults forward, vertexLit, noLights;
    prepare(kRenderPathForward, forward, kCullWantsLights);
    prepare(kRenderPathVertexLit, vertexLit, kCullWantsLights);
    prepare(kRenderPathForward, noLights, 0);
    EXPECT_TRUE(forward.sceneCullParameters.needsPerObjectLights);
    EXPECT_TRUE(forward.sceneCullParameters.skipLightmappedShadowCasters);
    EXPECT_TRUE(vertexLit.sceneCullParameters.needsPerObjectLights);
    // Counted are allDeferred, oneForward, forward and vertexLit. The plain culling ran before the
    // hook was set, and noLights passed no flags.
    EXPECT_EQ(s_LightCullings, 4) << "light culling only when the request asks for it";
    s_NeedsForward = nullptr;
    SetSceneCullingHooks(previous);
}

TEST_F(SceneCullingTests, ForwardSkipsLightmappedShadowCastersUnlessDualLightmapsServeForward)
{
    Object* const previous = GetManagerFromContext(kLightmapSettingsSlot);
    LightmapSettings* settings = CreateObjectOfType<LightmapSettings>();
    struct Case
    {
        bool present;
        int mode;
        bool dualInForward;
        bool skips;
    };
    // Only one combination keeps lightmapped casters: settings present, dual mode, and dual
    // lightmaps used in forward. Each other row changes one of these three.
    const Case cases[] = {
        {false, kDualLightmapsMode, true, true},
        {true, kDualLightmapsMode, true, false},
        {true, kDualLightmapsMode, false, true},
        {true, kSingleLightmapsMode, true, true},
    };
    for (const Case& entry : cases)
    {
        settings->SetLightmapsMode(entry.mode);
        settings->SetUseDualLightmapsInForward(entry.dualInForward);
        // In the first row the object still carries the values that would prevent skipping, so the
        // result shows that only the manager in the context counts.
        SetManagerInContext(kLightmapSettingsSlot, entry.present ? settings : nullptr);
        CullResults results;
        SetBoxView(results.sceneCullParameters);
        PrepareSceneCullingParameters(CullRequest(), kRenderPathForward, results);
        EXPECT_EQ(results.sceneCullParameters.skipLightmappedShadowCasters, entry.skips)
            << "present " << entry.present << ", mode " << entry.mode << ", dual in forward " << entry.dualInForward;
    }
    // Put back before the settings are destroyed, so that the context is not left pointing at a
    // dead object.
    SetManagerInContext(kLightmapSettingsSlot, previous);
    DestroySingleObject(settings);
}
