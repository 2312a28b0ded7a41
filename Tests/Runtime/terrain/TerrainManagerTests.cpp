// The terrain instance and the manager: the settings' defaults and rules, the active terrains,
// the per-camera renderers and their collection after 100 unused frames, changes of the asset,
// heights, and the detail renderer's wave values as the camera's culling queues them.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/renderers/IntermediateRenderer.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/terrain/DetailPatchRenderer.h"
#include "Runtime/terrain/TerrainRenderer.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/terrain/TerrainSceneSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace terrain_manager_tests
{
using namespace terrain_scene_support;

// Drives terrain instances and their manager through real cameras and checks what each step leaves
// behind: the active list, one renderer entry per camera, pending changes and queued detail
// patches. Tests place terrains through the scene fixture, aim a camera, then either draw a whole
// frame or run the terrain culling alone. Renderer entries appear only once a camera has culled
// the terrain, so a test draws or culls before it reads one. The grass helper builds an asset
// whose detail patches are the same in every cell, which makes patch counts predictable.
class TerrainManagerTest : public TerrainSceneTest
{
protected:
    // A flat 64 x 64 terrain with patches x patches detail patches of quads of the render mode in
    // every cell.
    TerrainData& MakeGrassyTerrain(int renderMode, int patches = 1)
    {
        TerrainData& data = MakeTerrainData(2, [](int, int) { return 0; });
        DetailDatabase& details = data.GetDetailDatabase();
        details.SetPatchCount(patches);
        details.SetPatchSamples(8);
        // The patch array is sized by hand to the square of the patch count, 3 giving 9, and each
        // element is then filled in place.
        details.GetPatches().resize(static_cast<size_t>(patches * patches));
        Texture2D* texture = CreateObjectOfType<Texture2D>(kMemTexture);
        texture->Reset();
        texture->InitTexture(2, 2, kTexFormatRGBA32, 0);
        // The fixture destroys this list from back to front, so an id put at the front goes last.
        // The texture thus outlives the terrain data whose prototype points to it.
        m_Objects.insert(m_Objects.begin(), texture->GetInstanceID());
        DetailPrototype prototype;
        prototype.prototypeTexture = PPtr<Texture2D>(texture->GetInstanceID());
        prototype.renderMode = renderMode;
        details.GetDetailPrototypes().push_back(prototype);
        for (DetailPatch& patch : details.GetPatches())
        {
            // Layer 0 is the single prototype pushed above. The 64 counts are the 8 x 8 samples of
            // a patch, one object in each; changing the sample count means changing this number
            // too.
            patch.layerIndices.push_back(0);
            patch.numberOfObjects.insert(patch.numberOfObjects.end(), 64, 1);
        }
        details.MarkDirty();
        return data;
    }

    // The camera's culling of every terrain alone; the queued renderers stay to be read.
    IntermediateRendererList& CullForCamera()
    {
        // The cull call is handed just a culling mask, so the current camera has to be set
        // beforehand.
        GetRenderManager().SetCurrentCamera(m_Camera);
        GetTerrainManager()->CullAllTerrains(m_Camera->GetCullingMask());
        // Nothing is drawn here, so nothing uses up the list. A caller must clear it once it has
        // read the renderers.
        return m_Camera->GetRenderLoop().GetIntermediateRenderers();
    }
};
}

using namespace terrain_manager_tests;

TEST_F(TerrainManagerTest, ANewInstanceHasTheDefaultsAndItsSettersKeepTheirRules)
{
    // Built without a game object and never enabled, so these values come from the constructor
    // alone.
    TerrainInstance terrain(nullptr);
    EXPECT_EQ(terrain.GetHeightmapVaderError(), 5.0f);
    EXPECT_EQ(terrain.GetBasemapDistance(), 1000.0f);
    EXPECT_EQ(terrain.GetTreeDistance(), 5000.0f);
    EXPECT_EQ(terrain.GetTreeBillboardDistance(), 50.0f);
    EXPECT_EQ(terrain.GetTreeCrossFadeLength(), 5.0f);
    EXPECT_EQ(terrain.GetTreeMaximumFullLODCount(), 50);
    EXPECT_EQ(terrain.GetDetailObjectDistance(), 80.0f);
    EXPECT_EQ(terrain.GetDetailObjectDensity(), 1.0f);
    EXPECT_EQ(terrain.GetLightmapIndex(), -1);
    EXPECT_EQ(terrain.GetLightmapSize(), 1024);
    EXPECT_EQ(terrain.GetEditorRenderFlags(), 7);
    EXPECT_EQ(terrain.GetHeightmapMaximumLOD(), 0);
    EXPECT_TRUE(terrain.GetCastShadows() && terrain.GetDrawTreesAndFoliage() && terrain.GetCollectDetailPatches());

    struct Case
    {
        float set, read;
    };
    // Density is clamped to 0..1: 1.5 reads back as 1, -2 as 0, and 0.25 passes through unchanged.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.25f, 0.25f}})
    {
        terrain.SetDetailObjectDensity(c.set);
        EXPECT_EQ(terrain.GetDetailObjectDensity(), c.read) << c.set;
    }
    // A size of 512 is ignored: the getter still answers 1024.
    terrain.SetLightmapSize(512);
    EXPECT_EQ(terrain.GetLightmapSize(), 1024);
}

TEST_F(TerrainManagerTest, TheLastEnabledTerrainIsActiveAndUsersAndNeighboursFollowTheInstances)
{
    TerrainManager& manager = *GetTerrainManager();
    // Zero levels make 17 samples a side and so a terrain 16 units wide; the second one, placed at
    // x = 16, touches the first.
    TerrainData& data = MakeTerrainData(0, [](int, int) { return 0; });
    TerrainInstance& first = Place(data, Vector3f(0, 0, 0));
    EXPECT_EQ(manager.GetActiveTerrain(), &first);
    TerrainInstance& second = Place(data, Vector3f(16, 0, 0));
    EXPECT_EQ(manager.GetActiveTerrain(), &second);
    EXPECT_EQ(manager.GetActiveTerrains(), (std::vector<TerrainInstance*>{&first, &second}));
    EXPECT_TRUE(data.HasUser(second.GetGameObject()));

    // Disabling the active terrain leaves none active. The first is not promoted, although it is
    // still enabled and listed.
    second.OnDisable();
    EXPECT_EQ(manager.GetActiveTerrain(), nullptr);
    EXPECT_EQ(manager.GetActiveTerrains(), (std::vector<TerrainInstance*>{&first}));
    EXPECT_FALSE(data.HasUser(second.GetGameObject()));

    // An enabled terrain given other data becomes that data's user, and draws it.
    TerrainData& other = MakeTerrainData(0, [](int, int) { return 0; });
    LookDown(Vector3f(8, 40, 8), 8);
    Frame();
    // Without an entry at this point, the null check after the change of data would pass even if
    // nothing had been dropped.
    ASSERT_NE(EntryOf(first), nullptr);
    first.SetTerrainData(other.GetInstanceID());
    EXPECT_FALSE(data.HasUser(first.GetGameObject()));
    EXPECT_TRUE(other.HasUser(first.GetGameObject()));
    EXPECT_EQ(EntryOf(first), nullptr) << "the old data's renderers went";

    // An instance that goes is no one's neighbour any more.
    auto* neighbour = new TerrainInstance(nullptr);
    // One instance fills both the left and the top slot, so its destructor has to clear every slot
    // that names it, not just the first match. It is not in the fixture's list, which is why the
    // test deletes it itself.
    first.SetNeighbors(neighbour, neighbour, nullptr, nullptr);
    delete neighbour;
    EXPECT_EQ(first.GetLeftNeighbor(), nullptr);
    EXPECT_EQ(first.GetTopNeighbor(), nullptr);
}

TEST_F(TerrainManagerTest, TheClassInitialisationRunAgainKeepsTheManagerAndItsTerrains)
{
    TerrainInstance& terrain = Place(MakeTerrainData(0, [](int, int) { return 0; }), Vector3f(0, 0, 0));
    TerrainManager* manager = GetTerrainManager();
    // A second call must not replace the manager, or the terrain enabled above would vanish from
    // the active list and both pointers would change.
    CreateTerrainManager();
    EXPECT_EQ(GetTerrainManager(), manager);
    EXPECT_EQ(GetITerrainManager(), manager);
    EXPECT_EQ(manager->GetActiveTerrain(), &terrain);
}

TEST_F(TerrainManagerTest, InterpolatedHeightsHoldOnTheFarEdgeAndFailJustBeyond)
{
    TerrainManager& manager = *GetTerrainManager();
    // Raw heights rise by 100 per sample and 32766 stands for the full height. At x = 32 the raw
    // value is 3200, or about 0.977 of the 10 units.
    TerrainData& data = MakeTerrainData(2, [](int x, int) { return x * 100; }); // 64 wide, 10 high
    const Vector3f position(100, 5, -20);
    struct Case
    {
        Vector3f point;
        bool found;
        float height;
    };
    // Points are in world space: x = 132 is 32 units into a terrain placed at 100, and the result
    // includes the terrain's own y of 5. The far edge at 64 units still counts as inside, while
    // 0.01 beyond either edge fails and leaves the caller's height at -1.
    const Case cases[] = {
        {{132, 0, 0}, true, 5 + 10.0f * 3200 / 32766},
        {{164, 0, 44}, true, 5 + 10.0f * 6400 / 32766}, // u = v = 1
        {{100, 0, -20}, true, 5},
        {{164.01f, 0, 0}, false, -1},
        {{132, 0, 44.01f}, false, -1},
        {{99.99f, 0, 0}, false, -1},
        {{132, 0, -20.01f}, false, -1},
    };
    for (const Case& c : cases)
    {
        float height = -1;
        EXPECT_EQ(manager.GetInterpolatedHeight(&data, position, c.point, height), c.found) << c.point.x;
        EXPECT_NEAR(height, c.height, 1e-4f) << c.point.x;
    }
    float untouched = -1;
    // An object that is not terrain data is refused in the same way, with the output left alone.
    EXPECT_FALSE(manager.GetInterpolatedHeight(m_Camera, position, Vector3f(132, 0, 0), untouched));
    EXPECT_EQ(untouched, -1);
}

TEST_F(TerrainManagerTest, ACameraUnusedFor101FramesLosesItsRenderersAt100TheyStay)
{
    // A clock of the test's own, whose frames it counts.
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    TerrainInstance& terrain = Place(MakeTerrainData(2, [](int, int) { return 0; }), Vector3f(0, 0, 0));
    LookDown(Vector3f(32, 40, 32), 32);
    Frame();
    ASSERT_EQ(terrain.GetRenderers().size(), 1u);

    // A second camera keeps culling the terrain while the first rests.
    GameObject& holder = Make("Second Camera");
    Camera& second = GameObjectTestClasses::AttachComponent<Camera>(holder);
    second.Reset();
    GameObjectTestClasses::TransformOf(holder).SetPosition(Vector3f(32, 40, 0));
    // A disabled camera no longer culls, so its entry stops being refreshed and starts to age.
    m_Camera->SetEnabled(false);
    // Drawing a frame does not advance this clock; only the updates do. After 100 of them the
    // first camera's entry is exactly 100 frames old and must survive, and the single update
    // further down takes it past the limit.
    for (int frame = 0; frame < 100; ++frame)
        time->Update();
    Frame();
    EXPECT_EQ(terrain.GetRenderers().size(), 2u) << "100 frames behind";
    time->Update();
    Frame();
    ASSERT_EQ(terrain.GetRenderers().size(), 1u) << "101 frames behind";
    EXPECT_EQ(terrain.GetRenderers()[0].camera, second.GetInstanceID());
    // The fixture's teardown disables just its own camera, so this one is switched off here.
    second.SetEnabled(false);
}

TEST_F(TerrainManagerTest, MovingATerrainOrFlushingAtOnceRebuildsItsRenderersAndPendingChangesWaitForTheCull)
{
    TerrainData& data = MakeTerrainData(2, [](int, int) { return 0; });
    TerrainInstance& terrain = Place(data, Vector3f(0, 0, 0));
    LookDown(Vector3f(32, 40, 32), 32);
    Frame();
    const TerrainRenderer* first = EntryOf(terrain)->terrainRenderer.get();
    Frame();
    EXPECT_EQ(EntryOf(terrain)->terrainRenderer.get(), first) << "kept from frame to frame";

    // The old pointer is not compared after the move: a rebuilt renderer could land at the freed
    // address. The recorded position shows that the cull noticed the move.
    GameObjectTestClasses::TransformOf(*terrain.GetGameObject()).SetPosition(Vector3f(0.5f, 0, 0));
    Frame();
    EXPECT_EQ(terrain.GetLastPosition().x, 0.5f);
    EXPECT_NE(EntryOf(terrain), nullptr);

    // The immediate flag makes the call itself drop the renderers, so the heightmap bit beside it
    // does not stay pending.
    terrain.OnTerrainChanged(kTerrainChangedFlushEverythingImmediately | kTerrainChangedHeightmap);
    EXPECT_TRUE(terrain.GetRenderers().empty());
    EXPECT_EQ(terrain.GetPendingChanges(), 0u);

    // Without that flag the change is only stored as a bit; the cull in the next frame applies and
    // clears it.
    terrain.OnTerrainChanged(kTerrainChangedTreeInstances);
    EXPECT_EQ(terrain.GetPendingChanges(), static_cast<uint32_t>(kTerrainChangedTreeInstances));
    Frame();
    EXPECT_EQ(terrain.GetPendingChanges(), 0u);

    // A terrain data that goes flushes at once: nothing keeps its tree database.
    terrain.OnTerrainChanged(kTerrainChangedWillBeDestroyed);
    EXPECT_TRUE(terrain.GetRenderers().empty());
    EXPECT_EQ(terrain.GetPendingChanges(), 0u);
}

TEST_F(TerrainManagerTest, DetailsWaveExceptInTheVertexLitModeAndTheSameDensityKeepsTheirPatches)
{
    static const int kWaveAndDistance = FastPropertyName("_WaveAndDistance").index;
    static const int kMaxDistanceSqr = FastPropertyName("_maxDistanceSqr").index;
    struct Case
    {
        int renderMode;
        float waveAmount;
    };
    for (const Case& c : {Case{0, 6 * 0.5f}, Case{1, 0.0f}, Case{2, 6 * 0.5f}})
    {
        TerrainData& data = MakeGrassyTerrain(c.renderMode);
        TerrainInstance& terrain = Place(data, Vector3f(0, 0, 0));
        // With details as the only part drawn, the queue holds detail patches alone. The count of
        // 1 and the cast of the first node below depend on this.
        terrain.SetEditorRenderFlags(kTerrainRenderDetails);
        Aim(Vector3f(32, 10, -10), Vector3f(20, 0, 0));
        IntermediateRendererList& queued = CullForCamera();
        ASSERT_EQ(queued.GetCount(), 1) << c.renderMode;
        auto* patch = static_cast<MeshIntermediateRenderer*>(queued.GetNodes()[0].renderer);
        const float* wave = patch->GetPropertyBlock().GetVector(kWaveAndDistance);
        ASSERT_NE(wave, nullptr);
        EXPECT_FLOAT_EQ(wave[2], c.waveAmount) << c.renderMode;
        // The fourth component is the squared detail distance, 80 * 80 = 6400 at the default, and
        // must agree with the separate property checked next.
        EXPECT_FLOAT_EQ(wave[3], 80.0f * 80.0f);
        EXPECT_FLOAT_EQ(*patch->GetPropertyBlock().GetFloat(kMaxDistanceSqr), 80.0f * 80.0f);
        queued.Clear();

        const DetailPatchRenderer& details = *EntryOf(terrain)->detailRenderer;
        ASSERT_EQ(details.GetPatches(c.renderMode).size(), 1u);
        terrain.SetDetailObjectDensity(1.0f);
        EXPECT_EQ(details.GetPatches(c.renderMode).size(), 1u) << "the same density drops nothing";
        {
            ConsoleCapture console;
            // NaN compares unequal to everything and false in every ordering, so neither a test
            // for an unchanged value nor a clamp by comparisons would stop it. It needs a check of
            // its own, before any patch is dropped.
            terrain.SetDetailObjectDensity(std::nanf(""));
            EXPECT_NE(console.Text().find("The terrain's detail object density must be a number; it stays at the "
                                          "value it had."),
                      std::string::npos)
                << console.Text();
        }
        EXPECT_EQ(terrain.GetDetailObjectDensity(), 1.0f);
        EXPECT_EQ(details.GetPatches(c.renderMode).size(), 1u) << "no number drops nothing";
        // A density that really differs empties the patches at once, without waiting for a cull,
        // while the detail renderer itself stays, so the reference is still good.
        terrain.SetDetailObjectDensity(0.5f);
        EXPECT_TRUE(details.GetPatches(c.renderMode).empty());
        // Each case places a new terrain at the same spot. Left enabled, this one would be culled
        // too and the next case would queue more than one renderer.
        terrain.OnDisable();
    }
}

TEST_F(TerrainManagerTest, AnInfiniteDetailDistanceBuildsEveryPatchOfTheTerrain)
{
    TerrainData& data = MakeGrassyTerrain(kDetailVertexLit, 3);
    TerrainInstance& terrain = Place(data, Vector3f(0, 0, 0));
    terrain.SetEditorRenderFlags(kTerrainRenderDetails);
    // Infinity has no integer value, so a patch range worked out from this distance has to be
    // limited to the terrain's 3 x 3 patches before it is converted. All 9 are then expected.
    terrain.SetDetailObjectDistance(INFINITY);
    Aim(Vector3f(32, 10, -10), Vector3f(20, 0, 0));
    CullForCamera().Clear();
    EXPECT_EQ(EntryOf(terrain)->detailRenderer->GetPatches(kDetailVertexLit).size(), 9u);
    terrain.OnDisable();
}
