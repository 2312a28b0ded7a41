// The tree renderer and its imposters through camera culling: the squash band between the
// billboard and the full-mesh distance, shadows of mesh trees, far leaves' batch indices, the
// imposter atlas layout, the billboard factors of the view's pitch and the trees' light slots.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/camera/Light.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/terrain/TreeRenderer.h"
#include "Tests/Runtime/terrain/TerrainSceneSupport.h"

namespace tree_renderer_tests
{
using namespace terrain_scene_support;

// Drives a terrain's TreeRenderer through camera frames: MakeForest builds a terrain with one
// two-part prototype and trees at given places, Aim puts the camera, Frame runs the culling, and
// the test reads what the renderer chose. The terrain is 256 units wide and starts at the origin,
// so a normalised x of 20 / 256 is 20 world units. Near trees get mesh renderers, far ones are
// batched by partition leaf. Each test calls TreesOf only after a Frame. The atlas layout test
// needs no scene.
class TreeRendererTest : public TerrainSceneTest
{
protected:
    // A flat 256 x 256 terrain whose one prototype is a unit cube-sized quad pair of two
    // sub-meshes, with the trees at the normalised positions.
    TerrainInstance& MakeForest(const std::vector<Vector3f>& positions)
    {
        Mesh* mesh = CreateObjectOfType<Mesh>();
        m_Objects.push_back(mesh->GetInstanceID());
        const Vector3f vertices[4] = {{-1, 0, 0}, {1, 0, 0}, {-1, 2, 0}, {1, 2, 0}};
        mesh->SetVertices(vertices, 4);
        // One triangle in each sub-mesh, so a tree adds 2 * 3 = 6 indices to a batch and uses two
        // renderers when drawn as a mesh.
        const uint16_t first[3] = {0, 2, 1};
        const uint16_t second[3] = {1, 2, 3};
        mesh->SetSubMeshCount(2, false);
        mesh->SetIndices(first, 3, 0, kPrimitiveTriangles, kIndices16Bit);
        mesh->SetIndices(second, 3, 1, kPrimitiveTriangles, kIndices16Bit);
        mesh->RecalculateBounds();
        Darev::Material* bark = Shaders().MakeMaterial(Shaders().Make(UnlitShader("Test/Bark", "(1,1,1,1)")));
        GameObject& prefab = Track(CreateGameObjectWithComponents("Tree", "Transform", "MeshFilter", "MeshRenderer", nullptr));
        // Inactive, so the prefab is not itself drawn beside its trees.
        prefab.SetActive(false);
        prefab.QueryComponent<MeshFilter>()->SetSharedMesh(mesh->GetInstanceID());
        auto* renderer = prefab.QueryComponent<Renderer>();
        renderer->SetMaterialCount(2);
        renderer->SetMaterial(0, bark->GetInstanceID());
        renderer->SetMaterial(1, bark->GetInstanceID());

        TerrainData& data = MakeTerrainData(4, [](int, int) { return 0; });
        TreePrototype prototype;
        prototype.prefab = PPtr<GameObject>(prefab.GetInstanceID());
        data.GetTreeDatabase().GetTreePrototypes().push_back(prototype);
        data.GetTreeDatabase().RefreshPrototypes();
        for (const Vector3f& position : positions)
        {
            TreeInstance tree;
            tree.position = position;
            tree.widthScale = tree.heightScale = 1.0f;
            tree.color = tree.lightmapColor = ColorRGBA32{255, 255, 255, 255};
            // EXPECT, since ASSERT returns without a value and cannot be used in a function that
            // returns a reference.
            EXPECT_TRUE(data.GetTreeDatabase().AddTree(tree));
        }
        TerrainInstance& terrain = Place(data, Vector3f(0, 0, 0));
        terrain.SetEditorRenderFlags(kTerrainRenderTrees);
        return terrain;
    }

    static TreeRenderer& TreesOf(const TerrainInstance& terrain) { return *EntryOf(terrain)->treeRenderer; }
};

// Reads the first of the tree's renderers. The -1 stands for a property block without the value,
// so a squash that was not set cannot pass for 1, a whole tree.
float SquashOf(const TreeRenderer& trees, int tree)
{
    static const int kSquashAmount = FastPropertyName("_SquashAmount").index;
    const float* squash = trees.GetTreeMeshRenderer(trees.GetTreeRange(tree).first)->GetPropertyBlock().GetFloat(kSquashAmount);
    return squash != nullptr ? *squash : -1.0f;
}
}

using namespace tree_renderer_tests;

TEST_F(TreeRendererTest, TreesInTheCrossFadeBandSquashAndOnlyFullMeshesCastShadows)
{
    // The camera at (0, 2, 0): the trees at horizontal distances 20, 52.5 and 54.9 of 256.
    TerrainInstance& terrain =
        MakeForest({Vector3f(20 / 256.0f, 0, 0), Vector3f(52.5f / 256.0f, 0, 0), Vector3f(54.9f / 256.0f, 0, 0)});
    Aim(Vector3f(0, 2, 0), Vector3f(0, 90, 0));
    Frame();
    TreeRenderer& trees = TreesOf(terrain);
    // Mesh distance 50 plus cross-fade 5. Distances are horizontal: with the camera's height of 2
    // counted, the tree at 52.5 would be at about 52.54 and miss the squash expected below.
    EXPECT_FLOAT_EQ(trees.GetFullMeshDistanceSquared(), 55.0f * 55.0f);
    EXPECT_EQ(trees.GetMeshTrees(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(trees.GetTreeRange(1).second, 2) << "one renderer per sub-mesh";
    EXPECT_FLOAT_EQ(SquashOf(trees, 0), 1.0f);
    EXPECT_NEAR(SquashOf(trees, 1), 0.52f, 1e-5f) << "f = 0.5, weight 0.5";
    EXPECT_TRUE(trees.GetTreeMeshRenderer(trees.GetTreeRange(0).first)->GetCastShadows());
    EXPECT_FALSE(trees.GetTreeMeshRenderer(trees.GetTreeRange(1).first)->GetCastShadows());

    // A negative cross-fade is none: every mesh tree is whole and casts shadows.
    terrain.SetTreeCrossFadeLength(-3);
    Frame();
    // The negative length is taken as 0, not subtracted: 50 stays 50 instead of becoming 47, and
    // the trees at 52.5 and 54.9 leave the mesh list.
    EXPECT_EQ(trees.GetFullMeshDistanceSquared(), 50.0f * 50.0f);
    EXPECT_EQ(trees.GetMeshTrees(), (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(SquashOf(trees, 0), 1.0f);
    EXPECT_TRUE(trees.GetTreeMeshRenderer(trees.GetTreeRange(0).first)->GetCastShadows());
}

TEST_F(TreeRendererTest, AFarLeafRebuildsItsBatchIndicesOnlyWhenTheCameraChangesRegion)
{
    // Four trees near (200, 200) of the 256 terrain; the camera far to the south-west.
    TerrainInstance& terrain = MakeForest({Vector3f(0.78f, 0, 0.78f), Vector3f(0.8f, 0, 0.8f),
                                           Vector3f(0.79f, 0, 0.77f), Vector3f(0.77f, 0, 0.8f)});
    Aim(Vector3f(10, 20, 10), Vector3f(10, 45, 0));
    Frame();
    TreeRenderer& trees = TreesOf(terrain);
    ASSERT_EQ(trees.GetVisibleBatches().size(), 1u);
    TreePartition& leaf = *trees.GetVisibleBatches().front();
    // Regions are numbered column + 3 * row around the leaf: 0 + 3 * 2 = 6. Later the camera's x =
    // 200 lies between the leaf's trees, which stand at about 197 to 205, so column 1 gives 7.
    EXPECT_EQ(leaf.sortOrder, 6) << "south-west: column 0, row 2";
    ASSERT_NE(leaf.batchMesh, nullptr);
    std::vector<uint32_t> indices;
    leaf.batchMesh->GetIndices(indices, 0);
    EXPECT_EQ(indices.size(), 24u);

    // Marked by emptying them: a move inside the region keeps them so, a move across rebuilds.
    const uint16_t none[3] = {0, 0, 0};
    // The three zeros are a marker: they last until the renderer writes the indices again, so a
    // count of 3 means kept and 24, four trees of 6, means rebuilt.
    leaf.batchMesh->SetIndices(none, 3, 0, kPrimitiveTriangles, kIndices16Bit | kIndicesWholeMesh);
    Aim(Vector3f(30, 20, 5), Vector3f(10, 45, 0));
    Frame();
    leaf.batchMesh->GetIndices(indices, 0);
    EXPECT_EQ(indices.size(), 3u) << "same region";
    Aim(Vector3f(200, 20, 10), Vector3f(10, 0, 0));
    Frame();
    ASSERT_EQ(trees.GetVisibleBatches().size(), 1u);
    EXPECT_EQ(trees.GetVisibleBatches().front()->sortOrder, 7);
    trees.GetVisibleBatches().front()->batchMesh->GetIndices(indices, 0);
    EXPECT_EQ(indices.size(), 24u) << "another region";
}

TEST(TreeImposterAtlasTest, StripsShareAPowerOfTwoWidthNearestTheirSumUpTo2048)
{
    std::vector<Rectf> areas;
    // Each strip is 256 texels times its aspect ratio, plus 1, so three take 3 * 257 = 771. The
    // gap up to 1024 is 253, the gap down to 512 is 259.
    EXPECT_EQ(TreeImposterAtlas::LayOut({1, 1, 1}, areas), 1024) << "771: 1024 - 771 < 771 - 512";
    ASSERT_EQ(areas.size(), 3u);
    // Strips get their share of the sum, whatever the atlas width, less one texel at each side:
    // 256 / 771 - 2 / 1024.
    EXPECT_FLOAT_EQ(areas[1].width, 256.0f / 771 - 2.0f / 1024);
    EXPECT_FLOAT_EQ(areas[1].x, 257.0f / 771 + 1.0f / 1024 - 1.0f / 771);
    EXPECT_EQ(TreeImposterAtlas::LayOut({1, 1}, areas), 512) << "514";
    // Without the limit, 3 would ask for 769 + 257 = 1026 and give 1024.
    EXPECT_EQ(TreeImposterAtlas::LayOut({3, 1}, areas), 512) << "above 1 counts as 1";
    // 12 * 257 = 3084 is nearer to 4096 (1012 away) than to 2048 (1036 away), so here the upper
    // limit decides.
    EXPECT_EQ(TreeImposterAtlas::LayOut(std::vector<float>(12, 1.0f), areas), 2048);
    EXPECT_FLOAT_EQ(areas[0].width, 256.0f / (12 * 257) - 2.0f / 2048) << "narrower strips";
}

TEST_F(TreeRendererTest, TheBillboardFactorsFollowTheViewsPitch)
{
    TerrainInstance& terrain = MakeForest({Vector3f(0.5f, 0, 0.5f)});
    struct Case
    {
        float pitch, offset, fade;
    };
    // The offset is 1 minus the cosine of the pitch, 0.017453292 turning degrees into radians:
    // about 0.134 at 30 and 0.577 at 65. The fade is still 0.1 at 30 degrees and reaches 1 looking
    // straight down.
    for (const Case& c : {Case{0, 0, 0.1f}, Case{30, 1 - std::cos(30 * 0.017453292f), 0.1f},
                          Case{65, 1 - std::cos(65 * 0.017453292f), 0.5f}, Case{90, 1, 1}})
    {
        Aim(Vector3f(128, 100, 0), Vector3f(c.pitch, 0, 0));
        Frame();
        const TreeImposterAtlas& atlas = *TreesOf(terrain).GetAtlas();
        float offset = 0;
        float fade = 0;
        atlas.GetBillboardFactors(offset, fade);
        EXPECT_NEAR(offset, c.offset, 1e-4f) << c.pitch;
        EXPECT_NEAR(fade, c.fade, 1e-4f) << c.pitch;
    }
}

TEST_F(TreeRendererTest, TheFirstFourLightsLightTheTreesAndTheSlotsBeyondGoDark)
{
    static const int kColors[4] = {
        FastPropertyName("_TerrainTreeLightColors0").index, FastPropertyName("_TerrainTreeLightColors1").index,
        FastPropertyName("_TerrainTreeLightColors2").index, FastPropertyName("_TerrainTreeLightColors3").index};
    TerrainInstance& terrain = MakeForest({Vector3f(0.1f, 0, 0.1f)});
    Aim(Vector3f(0, 2, 0), Vector3f(0, 45, 0));
    Frame();
    TreeRenderer& trees = TreesOf(terrain);
    std::vector<Light*> lights;
    for (int j = 0; j < 6; ++j)
    {
        auto& light = GameObjectTestClasses::AttachComponent<Light>(Make("Sun"));
        // Red differs by light, so a slot holding the wrong one shows: light j gives 0.1 * (j + 1)
        // * 2, which is 0.8 for slot 3. The alpha of 1 times the intensity gives the 2 checked in
        // colour[3].
        light.SetColor(ColorRGBAf{0.1f * static_cast<float>(j + 1), 0, 0, 1});
        light.SetIntensity(2);
        lights.push_back(&light);
    }
    const ShaderLab::PropertySheet& globals = ShaderLab::GetGlobalPropertySheet();
    // The counts go down because the global sheet keeps its values between calls: slots 2 and 3,
    // lit by the first pass, go dark only if Render writes the unused ones too.
    for (size_t count : {size_t{6}, size_t{2}, size_t{0}})
    {
        const std::vector<Light*> used(lights.begin(), lights.begin() + static_cast<std::ptrdiff_t>(count));
        trees.Render(*m_Camera, used, 0, 50, 5000, 5);
        for (size_t j = 0; j < 4; ++j)
        {
            const float* colour = globals.GetVectorPtr(kColors[j]);
            ASSERT_NE(colour, nullptr);
            const float red = j < count ? 0.2f * static_cast<float>(j + 1) : 0.0f;
            EXPECT_FLOAT_EQ(colour[0], red) << count << " lights, slot " << j;
            EXPECT_FLOAT_EQ(colour[3], j < count ? 2.0f : 0.0f) << count << " lights, slot " << j;
        }
    }
    // Render ran outside a Frame, so renderers it queued may still be in the render loop; they are
    // dropped before the teardown destroys what they draw.
    m_Camera->GetRenderLoop().GetIntermediateRenderers().Clear();
}
