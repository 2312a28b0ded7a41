/*
 * Exercises the renderer scene's node array: how slots are filled, freed and reordered, how
 * removals wait while the scene is locked, and how occlusion data puts a static range in front of
 * the dynamic nodes. The tests make renderers through the fixture, change the scene, then compare
 * the node order with the handles the renderers hold, since a handle is the index of its node.
 * Waiting removals are carried out by EndCameraRender, and occlusion data is in use after
 * AwakeFromLoad and BeginCameraRender, so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/camera/culling/SceneSettings.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/culling/ScriptedOcclusionKit.h"

using CullingTestClasses::BoxRenderer;

namespace
{
using RendererSceneTests = CullingTest;

// Reads the renderers in slot order, so one comparison covers both node count and order. An empty
// static slot shows up as nullptr.
std::vector<BaseRenderer*> NodeRenderers()
{
    std::vector<BaseRenderer*> renderers;
    for (int i = 0; i < GetRendererScene().GetNodeCount(); ++i)
        renderers.push_back(GetRendererScene().GetNode(i).renderer);
    return renderers;
}

// A frame's visibility as culling reports it: these dynamic handles seen.
void SeeDynamic(const std::vector<int32_t>& handles)
{
    CullResults results;
    results.visible[kDynamicSceneNodes].indices.resize_uninitialized(handles.size());
    for (size_t i = 0; i < handles.size(); ++i)
        results.visible[kDynamicSceneNodes].indices[i] = handles[i];
    // The length of the list is count, not the size of indices, so both have to be set.
    results.visible[kDynamicSceneNodes].count = static_cast<int32_t>(handles.size());
    GetRendererScene().NotifyBecameVisible(results);
}
}

TEST_F(RendererSceneTests, RemovalMovesTheLastNodeIntoTheFreedSlot)
{
    BoxRenderer& a = MakeRenderer("a", Vector3f(0, 0, 5));
    BoxRenderer& b = MakeRenderer("b", Vector3f(0, 0, 6));
    BoxRenderer& c = MakeRenderer("c", Vector3f(0, 0, 7));
    a.RemoveFromScene();
    EXPECT_EQ(NodeRenderers(), (std::vector<BaseRenderer*>{&c, &b}));
    EXPECT_EQ(c.GetSceneHandle(), 0);
    EXPECT_EQ(b.GetSceneHandle(), 1);
    // Bounds sit in an array parallel to the nodes. If only the node moved, slot 0 would still
    // hold a's centre at z 5 and c would be culled by it.
    EXPECT_EQ(Scene().GetBounds()[0].center, Vector3f(0, 0, 7));

    // The last node only shrinks the arrays.
    b.RemoveFromScene();
    EXPECT_EQ(NodeRenderers(), (std::vector<BaseRenderer*>{&c}));
    EXPECT_EQ(c.GetSceneHandle(), 0);
}

TEST_F(RendererSceneTests, LockedRemovalsWaitAndGoHighestFirst)
{
    std::vector<BoxRenderer*> renderers;
    for (int i = 0; i < 5; ++i)
        renderers.push_back(&MakeRenderer(("r" + std::to_string(i)).c_str(), Vector3f(0, 0, 5.0f + i)));
    Scene().SetLocked(true);
    // Under the lock this only marks the node; the indices of the other nodes stay valid for
    // whoever is walking the array.
    renderers[1]->RemoveFromScene();
    renderers[3]->RemoveFromScene();
    EXPECT_EQ(Scene().GetNodeCount(), 5) << "nodes stay while the scene is locked";
    EXPECT_TRUE(Scene().GetNode(1).removalPending && Scene().GetNode(3).removalPending);
    // Additions are refused meanwhile; the renderer tries again at its next sync.
    BoxRenderer& late = MakeRenderer("late", Vector3f(0, 0, 20));
    EXPECT_FALSE(late.IsInScene());
    Scene().SetLocked(false);

    // Working from the highest slot down keeps the lower waiting indices valid, because a removal
    // moves only the last node.
    Scene().EndCameraRender();
    // 3 goes first (r4 takes its slot), then 1 (r4 moves again): r0, r4, r2.
    EXPECT_EQ(NodeRenderers(), (std::vector<BaseRenderer*>{renderers[0], renderers[4], renderers[2]}));
    EXPECT_EQ(renderers[4]->GetSceneHandle(), 1);
    // The refused renderer was not queued anywhere. It joins by its own sync, behind the three
    // nodes left, hence handle 3.
    late.SyncSceneNode();
    EXPECT_EQ(late.GetSceneHandle(), 3);
}

TEST_F(RendererSceneTests, ARemovalWaitingForItsTurnFollowsItsNodeWhenTheNodeMoves)
{
    BoxRenderer& a = MakeRenderer("a", Vector3f(0, 0, 5));
    BoxRenderer& b = MakeRenderer("b", Vector3f(0, 0, 6));
    MakeRenderer("c", Vector3f(0, 0, 7));
    Scene().SetLocked(true);
    // A script destroys c's game object while the scene is locked: its node must go later.
    GameObject* doomed = Scene().GetNode(2).renderer == nullptr
                             ? nullptr
                             : static_cast<Renderer*>(Scene().GetNode(2).renderer)->GetGameObject();
    ASSERT_NE(doomed, nullptr);
    doomed->Deactivate(kNormalDeactivate);
    Scene().SetLocked(false);
    // An ordinary removal moves the waiting node from 2 into slot 0.
    a.RemoveFromScene();
    // After a's removal the order is c, b. The waiting entry must now say 0: with the old index 2
    // it would point past the two remaining nodes, and c would stay.
    Scene().EndCameraRender();
    EXPECT_EQ(NodeRenderers(), (std::vector<BaseRenderer*>{&b}));
    EXPECT_EQ(b.GetSceneHandle(), 0);
}

TEST_F(RendererSceneTests, OneBecameVisiblePerTransitionAndInvisibleTheFrameAfter)
{
    MakeRenderer("seen", Vector3f(0, 0, 5));
    for (int frame = 0; frame < 3; ++frame)
    {
        // Starts a frame. It judges by what the frame before saw, so it has to run before this
        // frame's cameras report.
        Scene().NotifyBecameInvisible();
        SeeDynamic({0});
        SeeDynamic({0}); // a second camera in the same frame
    }
    EXPECT_EQ(Messages(), (std::vector<std::string>{"visible:seen"}));
    Scene().NotifyBecameInvisible();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"visible:seen"})) << "seen last frame: not yet invisible";
    // No camera has reported since the call before, so the message goes out here, one frame after
    // the renderer was last seen. The third call finds no transition left to report.
    Scene().NotifyBecameInvisible();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"visible:seen", "invisible:seen"}));
    Scene().NotifyBecameInvisible();
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(RendererSceneTests, AnInvalidHandleIsAnErrorAndChangesNothing)
{
    MakeRenderer("only", Vector3f(0, 0, 5));
    // With one node only handle 0 is valid, so this tries the first index past the end and then a
    // negative one.
    EXPECT_EQ(Scene().RemoveRenderer(1), nullptr);
    EXPECT_EQ(Scene().RemoveRenderer(-1), nullptr);
    EXPECT_TRUE(Logged("Invalid SceneHandle"));
    EXPECT_EQ(Scene().GetNodeCount(), 1);
}

TEST_F(RendererSceneTests, OcclusionDataPutsItsObjectsFirstWithEmptySlotsForMissingRenderers)
{
    ScriptedOcclusionKit kit;
    kit.objectUserIndices = {0, 1, 2};
    ScopedOcclusionKit installed(kit);
    // Creation order gives dynamic, second and first the handles 0, 1 and 2. Occlusion data must
    // reorder them and rewrite the handles to 3, 2 and 0.
    BoxRenderer& dynamic = MakeRenderer("dynamic", Vector3f(0, 0, 5));
    BoxRenderer& second = MakeRenderer("second", Vector3f(0, 0, 6));
    BoxRenderer& first = MakeRenderer("first", Vector3f(0, 0, 7));

    ScopedSceneSettings settings;
    // Object 1 names no loaded renderer.
    settings->SetPVSObjects({PPtr<Renderer>(&first), PPtr<Renderer>(), PPtr<Renderer>(&second)});
    const uint8_t bytes[] = {1, 2, 3};
    settings->SetPVSData(bytes, sizeof(bytes));
    settings->AwakeFromLoad(kAwakeDefault);
    Scene().BeginCameraRender();

    ASSERT_TRUE(Scene().IsUsingOcclusion());
    EXPECT_EQ(Scene().GetStaticCount(), 3);
    EXPECT_EQ(NodeRenderers(), (std::vector<BaseRenderer*>{&first, nullptr, &second, &dynamic}));
    EXPECT_EQ(first.GetSceneHandle(), 0);
    EXPECT_EQ(second.GetSceneHandle(), 2);
    EXPECT_EQ(dynamic.GetSceneHandle(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Scene().GetNode(i).occlusionIndex, i);

    // Removing a static renderer empties its slot; the slot stays.
    first.RemoveFromScene();
    EXPECT_EQ(NodeRenderers(), (std::vector<BaseRenderer*>{nullptr, nullptr, &second, &dynamic}));

    // Without the data the empty slots go.
    Scene().ClearOcclusionState();
    // Of the four slots two are empty and are dropped. The renderer second survives and counts as
    // dynamic from here on.
    EXPECT_EQ(Scene().GetStaticCount(), 0);
    EXPECT_EQ(Scene().GetNodeCount(), 2);
}

TEST_F(RendererSceneTests, SceneSettingsWriteTheOcclusionBytesBackAsRead)
{
    // The null kit keeps the bytes and has no objects: occlusion is in use with no static slots.
    ScopedSceneSettings source;
    const uint8_t bytes[] = {9, 8, 7, 6, 5};
    source->SetPVSData(bytes, sizeof(bytes));
    MakeRenderer("listed", Vector3f(0, 0, 5));
    source->SetPVSObjects({PPtr<Renderer>(static_cast<Renderer*>(Scene().GetNode(0).renderer))});
    SceneSettings* copy = CreateObjectOfType<SceneSettings>(kMemManager);
    // Passes the state through serialization, so the copy has to build its own occlusion data from
    // the bytes.
    CopySerializedState(*source, *copy);
    ASSERT_NE(copy->GetOcclusionData(), nullptr);
    std::vector<uint8_t> written;
    OcclusionKit::GetKit().SerializeData(*copy->GetOcclusionData(), written);
    EXPECT_EQ(written, std::vector<uint8_t>(bytes, bytes + sizeof(bytes)));
    ASSERT_EQ(copy->GetPVSObjects().size(), 1u);
    EXPECT_EQ(copy->GetPVSObjects()[0].GetInstanceID(), source->GetPVSObjects()[0].GetInstanceID());
    // No scoped holder owns the copy, so it is destroyed by hand.
    DestroySingleObject(copy);

    source->AwakeFromLoad(kAwakeDefault);
    Scene().BeginCameraRender();
    EXPECT_TRUE(Scene().IsUsingOcclusion());
    EXPECT_EQ(Scene().GetStaticCount(), 0);
    // The listed renderer stays dynamic: static slots come from the kit's objects, not from the
    // length of the PVS object list.
    EXPECT_EQ(Scene().GetDynamicCount(), 1);
}

TEST_F(RendererSceneTests, DeprecatedOcclusionDataIsRefusedWithAWarning)
{
    ScriptedOcclusionKit kit;
    kit.reportDeprecated = true;
    // The kit has to be installed before SetPVSData, which already consults it about the bytes.
    ScopedOcclusionKit installed(kit);
    ScopedSceneSettings settings;
    const uint8_t bytes[] = {1};
    settings->SetPVSData(bytes, sizeof(bytes));
    EXPECT_EQ(settings->GetOcclusionData(), nullptr);
    EXPECT_TRUE(Logged("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling "
                       "data."));
}
