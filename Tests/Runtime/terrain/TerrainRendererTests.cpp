// The heightmap renderer through camera culling on the OpenGL ES 2.0 device: the level of
// detail chosen per patch, the neighbour constraint across linked terrains, the splat passes
// near and the base map far, read back as pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Runtime/terrain/TerrainRenderer.h"
#include "Tests/Runtime/terrain/TerrainSceneSupport.h"

namespace terrain_renderer_tests
{
using namespace terrain_scene_support;

// Rough ground: every patch has an error above zero.
int Rough(int x, int y)
{
    return ((x * 7919 + y * 104729) % 1000) * 20;
}

int DrawnCount(const TerrainRenderer& renderer)
{
    int count = 0;
    for (const QuadTreeNode& node : renderer.GetNodes())
        count += node.mode == kPatchDrawn ? 1 : 0;
    return count;
}

// The level of the drawn patch covering sample (x, z), -1 when none does.
int DrawnLevelAt(const TerrainRenderer& renderer, int x, int z)
{
    for (const QuadTreeNode& node : renderer.GetNodes())
    {
        const int side = 16 << node.level;
        if (node.mode == kPatchDrawn && x >= node.x * side && x < (node.x + 1) * side && z >= node.y * side &&
            z < (node.y + 1) * side)
            return node.level;
    }
    return -1;
}

// The largest level difference of the drawn patches on the two sides of the border between
// a terrain (its x = 128 edge) and its right neighbour (x = 0).
int LargestBorderStep(const TerrainRenderer& left, const TerrainRenderer& right)
{
    int largest = 0;
    for (int z = 0; z < 128; ++z)
        largest = std::max(largest, std::abs(DrawnLevelAt(left, 127, z) - DrawnLevelAt(right, 0, z)));
    return largest;
}

class TerrainRendererTest : public TerrainSceneTest
{
};
}

using namespace terrain_renderer_tests;

TEST_F(TerrainRendererTest, AFarHighCameraDrawsTheRootWithTheBaseMapAndANearOneTheSplatPasses)
{
    TerrainInstance& terrain = Place(MakeTerrainData(2, Rough), Vector3f(0, 0, 0));
    LookDown(Vector3f(32, 3000, 32), 32);
    m_Camera->SetFar(5000);
    Frame();
    const TerrainCameraRenderers* entry = EntryOf(terrain);
    ASSERT_NE(entry, nullptr);
    const TerrainRenderer& renderer = *entry->terrainRenderer;
    EXPECT_EQ(renderer.GetNodes().back().mode, kPatchDrawn);
    EXPECT_EQ(DrawnCount(renderer), 1);
    EXPECT_EQ(renderer.GetNodes().back().flags & kPatchNear, 0) << "beyond the basemap distance of 1000";
    EXPECT_EQ(ReadPixel(32, 32), (Pixel{0, 0, 255, 255})) << "the base map's material";

    LookDown(Vector3f(32, 40, 32), 32);
    Frame();
    EXPECT_GT(DrawnCount(renderer), 1) << "near patches refine";
    EXPECT_EQ(ReadPixel(32, 32), (Pixel{255, 0, 0, 255})) << "the first splat pass";
    EXPECT_EQ(ReadPixel(2, 61), (Pixel{255, 0, 0, 255}));
}

TEST_F(TerrainRendererTest, MaximumLODAboveTheLevelsDrawsTheRootOnlyAndACameraInsideAPatchRefinesItToTheFinest)
{
    TerrainData& data = MakeTerrainData(2, Rough);
    TerrainInstance& terrain = Place(data, Vector3f(0, 0, 0));
    // Inside patch (1, 2) of the finest level: its distance is 0.
    const AABB inside = data.GetHeightmap().GetPatchBounds(1, 2, 0);
    Aim(inside.center, Vector3f(0, 0, 0));
    struct Case
    {
        int maximumLOD;
        int drawnLevel; // of the patch around the camera
    };
    for (const Case& c : {Case{5, 2}, Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{-3, 0}})
    {
        terrain.SetHeightmapMaximumLOD(c.maximumLOD);
        Frame();
        const TerrainRenderer& renderer = *EntryOf(terrain)->terrainRenderer;
        EXPECT_EQ(renderer.GetMaximumDrawnLevel(), c.drawnLevel) << c.maximumLOD;
        EXPECT_EQ(DrawnLevelAt(renderer, 24, 40), c.drawnLevel) << c.maximumLOD;
        if (c.drawnLevel == 2)
        {
            EXPECT_EQ(DrawnCount(renderer), 1) << c.maximumLOD;
        }
    }
}

TEST_F(TerrainRendererTest, LinkedTerrainsNeverDrawAPatchBesideOneTwoLevelsCoarser)
{
    // Rough ground refines to the finest level next to the camera; the flat neighbour alone
    // would stay a single root patch.
    TerrainInstance& rough = Place(MakeTerrainData(3, Rough), Vector3f(0, 0, 0));
    TerrainInstance& flat = Place(MakeTerrainData(3, [](int, int) { return 0; }), Vector3f(128, 0, 0));
    Aim(Vector3f(126, 12, 4), Vector3f(20, 0, 0));
    Frame();
    const TerrainRenderer* left = EntryOf(rough)->terrainRenderer.get();
    const TerrainRenderer* right = EntryOf(flat)->terrainRenderer.get();
    EXPECT_EQ(DrawnLevelAt(*left, 127, 0), 0);
    EXPECT_EQ(DrawnCount(*right), 1);
    EXPECT_EQ(LargestBorderStep(*left, *right), 3) << "unlinked";

    rough.SetNeighbors(nullptr, nullptr, &flat, nullptr);
    flat.SetNeighbors(&rough, nullptr, nullptr, nullptr);
    for (const Vector3f& camera : {Vector3f(126, 12, 4), Vector3f(127, 6, 64), Vector3f(100, 30, 120)})
    {
        Aim(camera, Vector3f(20, 0, 0));
        Frame();
        EXPECT_EQ(left->GetNeighbor(kPatchRight), right);
        EXPECT_EQ(right->GetNeighbor(kPatchLeft), left);
        EXPECT_LE(LargestBorderStep(*left, *right), 1) << camera.x << " " << camera.y << " " << camera.z;
        EXPECT_GT(DrawnCount(*right), 1) << "split along the border";
    }

    // A neighbour that goes out of the active list loses its link at the next cull.
    flat.OnDisable();
    Frame();
    EXPECT_EQ(left->GetNeighbor(kPatchRight), nullptr);
}

TEST_F(TerrainRendererTest, ANeighbourWithoutHeightsCountsAsNoneEvenWhenLinkedInALoop)
{
    TerrainData& ground = MakeTerrainData(0, [](int, int) { return 16000; });
    TerrainData& empty = *CreateObjectOfType<TerrainData>();
    m_Objects.push_back(empty.GetInstanceID());
    TerrainRenderer groundRenderer(ground.GetInstanceID(), Vector3f(0, 0, 0), -1);
    TerrainRenderer first(empty.GetInstanceID(), Vector3f(-16, 0, 0), -1);
    TerrainRenderer second(empty.GetInstanceID(), Vector3f(-32, 0, 0), -1);
    groundRenderer.SetNeighbors(nullptr, nullptr, nullptr, &first);
    const Heightmap& heightmap = ground.GetHeightmap();
    const auto expectClamped = [&](const char* what) {
        EXPECT_EQ(heightmap.GetHeightAcrossNeighbors(-1, 8, &groundRenderer), heightmap.GetHeight(0, 8)) << what;
        const Vector3f normal = heightmap.GetNormalAcrossNeighbors(0, 8, &groundRenderer);
        EXPECT_EQ(normal.x, 0.0f) << what;
        EXPECT_EQ(normal.y, 1.0f) << what;
    };
    expectClamped("one empty neighbour");
    // Empty terrains that name each other as their left neighbours.
    first.SetNeighbors(nullptr, nullptr, nullptr, &second);
    second.SetNeighbors(nullptr, nullptr, nullptr, &first);
    expectClamped("empty neighbours in a loop");
}

TEST_F(TerrainRendererTest, UnloadedPatchesRebuildWhenNextDrawnAndUnmeasuredHeightsRefineUntilErrorsReload)
{
    TerrainInstance& terrain = Place(MakeTerrainData(2, Rough), Vector3f(0, 0, 0));
    LookDown(Vector3f(32, 40, 32), 32);
    Frame();
    TerrainRenderer& renderer = *EntryOf(terrain)->terrainRenderer;
    ASSERT_EQ(ReadPixel(32, 32), (Pixel{255, 0, 0, 255}));
    renderer.UnloadFromGfxDevice();
    EXPECT_EQ(renderer.GetFreeBufferCount(), 0u);
    for (const QuadTreeNode& node : renderer.GetNodes())
        EXPECT_EQ(node.vertexBuffer, nullptr);
    Frame();
    EXPECT_EQ(ReadPixel(32, 32), (Pixel{255, 0, 0, 255})) << "every drawn patch rebuilt on new buffers";
    EXPECT_EQ(ReadPixel(2, 61), (Pixel{255, 0, 0, 255}));

    // Far above, the measured ground is one root patch; the buffers of the patches that stop
    // being drawn wait on the free list.
    LookDown(Vector3f(32, 3000, 32), 32);
    m_Camera->SetFar(5000);
    Frame();
    EXPECT_EQ(DrawnCount(renderer), 1);
    EXPECT_GT(renderer.GetFreeBufferCount(), 0u);

    // Heights set anew are unmeasured (+infinity): drawn at the finest level until reloaded.
    TerrainData& changed = *renderer.GetTerrainData();
    ASSERT_TRUE(changed.GetHeightmap().SetHeights(2, terrain_test_support::Heights(2, Rough)));
    renderer.ReloadPrecomputedError();
    Frame();
    EXPECT_EQ(DrawnCount(renderer), 16);
    EXPECT_EQ(ReadPixel(32, 32), (Pixel{0, 0, 255, 255})) << "still the base map, far away";
    std::vector<int> recomputed;
    changed.GetHeightmap().RecomputeDirtyPatches(recomputed);
    renderer.ReloadPrecomputedError();
    Frame();
    EXPECT_EQ(DrawnCount(renderer), 1);
}
