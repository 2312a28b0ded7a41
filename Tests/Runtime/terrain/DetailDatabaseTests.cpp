// The detail database: its defaults, the patch meshes (dithered instance counts, the vertex
// budget, identical rebuilds, checked layer data) and the prototype atlas, built from the
// prototypes or adopted from the loading thread, on a real OpenGL ES device.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/materials/Material.h"
#include "Tests/Runtime/terrain/TerrainTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace detail_database_tests
{
using namespace terrain_test_support;

// The 8 x 8 ordered-dither matrix the placement uses, row by row.
constexpr int kDither[64] = {1,  49, 13, 61, 4,  52, 16, 64, 33, 17, 45, 29, 36, 20, 48, 32, 9,  57, 5,  53, 12, 60,
                             8,  56, 41, 25, 37, 21, 44, 28, 40, 24, 3,  51, 15, 63, 2,  50, 14, 62, 35, 19, 47, 31,
                             34, 18, 46, 30, 11, 59, 7,  55, 10, 58, 6,  54, 43, 27, 39, 23, 42, 26, 38, 22};

// Builds small terrains whose expected counts can be worked out by hand: one patch of 64 cells,
// quads of 4 vertices and 6 indices, and fans of a chosen size. Tests add prototypes first, then
// layers that name them by index, then call BuildPatch.
class DetailDatabaseTest : public TerrainTest
{
protected:
    // A flat 16 x 16 terrain with one patch of 8 x 8 cells.
    TerrainData& MakeDetailTerrain()
    {
        TerrainData& terrain = MakeTerrainData();
        // Equal heights everywhere make the ground's normal point straight up, which the normal
        // check on the waving mesh relies on.
        EXPECT_TRUE(terrain.GetHeightmap().SetHeights(0, Heights(0, [](int, int) { return 1000; })));
        DetailDatabase& details = terrain.GetDetailDatabase();
        details.SetPatchCount(1);
        details.SetPatchSamples(8);
        // The patch list is sized by hand to match the patch count of 1; FillLayer writes to
        // element 0 and needs it to exist.
        details.GetPatches().resize(1);
        return terrain;
    }

    DetailPrototype& AddQuadPrototype(TerrainData& terrain, int renderMode)
    {
        DetailPrototype prototype;
        prototype.prototypeTexture = PPtr<Texture2D>(MakeTexture(2, 2, ColorRGBA32{9, 9, 9, 255}).GetInstanceID());
        prototype.renderMode = renderMode;
        terrain.GetDetailDatabase().GetDetailPrototypes().push_back(prototype);
        // The reference points into the prototype vector, so adding another prototype may move the
        // storage and leave it dangling. Tests with several prototypes look them up by index
        // instead.
        return terrain.GetDetailDatabase().GetDetailPrototypes().back();
    }

    // A prefab of a mesh of `vertices` vertices (a fan of triangles, no colours) and one
    // material per entry of `materials`.
    DetailPrototype& AddMeshPrototype(TerrainData& terrain, int vertices, int renderMode, int materials = 1)
    {
        Mesh* mesh = CreateObjectOfType<Mesh>();
        Own(mesh);
        std::vector<Vector3f> positions;
        std::vector<float> uvs;
        std::vector<uint16_t> triangles;
        for (int i = 0; i < vertices; ++i)
        {
            positions.emplace_back(0.1f * i, 0.05f * i, 0.0f);
            uvs.push_back(0.05f * i);
            uvs.push_back(1.0f - 0.05f * i);
        }
        // A fan around vertex 0 gives vertices - 2 triangles: 20 vertices make 18 triangles, or 54
        // indices.
        for (int i = 1; i + 1 < vertices; ++i)
            triangles.insert(triangles.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
        mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
        mesh->SetUv(0, uvs.data(), static_cast<uint32_t>(positions.size()));
        mesh->SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles,
                         kIndices16Bit);
        GameObject* prefab = CreateGameObjectWithComponents("Fern", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        Own(prefab);
        prefab->QueryComponent<MeshFilter>()->SetSharedMesh(mesh->GetInstanceID());
        auto* renderer = prefab->QueryComponent<Renderer>();
        // The slots must exist before SetMaterial fills them. More than one material makes the
        // prototype unusable, which the atlas test asks for on purpose.
        renderer->SetMaterialCount(materials);
        for (int i = 0; i < materials; ++i)
        {
            Darev::Material* material = Darev::CreateMaterialObject(kAwakeInstantiated);
            Own(material);
            renderer->SetMaterial(i, material->GetInstanceID());
        }
        DetailPrototype prototype;
        prototype.prototype = PPtr<GameObject>(prefab->GetInstanceID());
        prototype.usePrototypeMesh = 1;
        prototype.renderMode = renderMode;
        terrain.GetDetailDatabase().GetDetailPrototypes().push_back(prototype);
        return terrain.GetDetailDatabase().GetDetailPrototypes().back();
    }

    // Every cell of patch 0 wants `count` instances of prototype `prototype`.
    static void FillLayer(TerrainData& terrain, uint8_t prototype, uint8_t count)
    {
        // Counts of successive layers lie end to end, 64 per layer, so layer n starts at n * 64.
        // The index and its counts must be appended together, or later layers would read the wrong
        // cells.
        DetailPatch& patch = terrain.GetDetailDatabase().GetPatches()[0];
        patch.layerIndices.push_back(prototype);
        patch.numberOfObjects.insert(patch.numberOfObjects.end(), 64, count);
    }

    Mesh* BuildPatch(TerrainData& terrain, int renderMode, float density)
    {
        // Prototype geometry is brought up to date first, since the patch mesh is made from it.
        // The result is null when the patch yields no geometry, and several tests expect just
        // that.
        terrain.GetDetailDatabase().UpdateIfDirty();
        Mesh* mesh = terrain.GetDetailDatabase().CreatePatchMesh(0, 0, terrain.GetHeightmap().GetSize(), renderMode,
                                                                 density);
        Own(mesh);
        return mesh;
    }

    // The cells (column, row) holding instances, from each vertex's second texture coordinates.
    static std::set<std::pair<int, int>> CellsOf(const Mesh& mesh)
    {
        std::vector<float> uv1;
        mesh.ExtractTexCoords(1, uv1);
        std::set<std::pair<int, int>> cells;
        // The coordinates run from 0 to 1 across the patch, so times 8 and cut to an integer they
        // name the cell: 0.3 becomes 2.4, cell 2. The vertices of one instance fall together in
        // the set.
        for (size_t i = 0; i < uv1.size(); i += 2)
            cells.emplace(static_cast<int>(uv1[i] * 8.0f), static_cast<int>(uv1[i + 1] * 8.0f));
        return cells;
    }
};
}

using namespace detail_database_tests;

TEST_F(DetailDatabaseTest, ANewDatabaseHasTheStoredDefaults)
{
    DetailDatabase& details = MakeTerrainData().GetDetailDatabase();
    EXPECT_TRUE(details.GetPatches().empty());
    EXPECT_EQ(details.GetPatchCount(), 0);
    // The only non-zero size in an empty database: samples per patch start at 8 even though there
    // are no patches.
    EXPECT_EQ(details.GetPatchSamples(), 8);
    EXPECT_FLOAT_EQ(details.GetWavingGrassTint().r, 0.7f);
    EXPECT_FLOAT_EQ(details.GetWavingGrassTint().b, 0.5f);
    EXPECT_EQ(details.GetWavingGrassTint().a, 0.0f);
    EXPECT_EQ(details.GetWavingGrassStrength(), 0.5f);
    EXPECT_EQ(details.GetWavingGrassAmount(), 0.5f);
    EXPECT_EQ(details.GetWavingGrassSpeed(), 0.5f);
    EXPECT_TRUE(details.IsDirty());
    EXPECT_TRUE(details.IsPatchEmpty(0, 0)) << "no patch there";
}

TEST_F(DetailDatabaseTest, OneWantedInstanceAtHalfDensityStandsExactlyWhereTheDitherReaches33)
{
    TerrainData& terrain = MakeDetailTerrain();
    AddQuadPrototype(terrain, kDetailBillboard);
    FillLayer(terrain, 0, 1);
    Mesh* half = BuildPatch(terrain, kDetailBillboard, 0.5f);
    ASSERT_NE(half, nullptr);
    std::set<std::pair<int, int>> expected;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row)
            if (kDither[column * 8 + row] >= 33)
                expected.emplace(column, row);
    EXPECT_EQ(CellsOf(*half), expected);
    // The values 33 to 64 make 32 cells, each with one quad of 4 vertices.
    EXPECT_EQ(half->GetVertexCount(), 32u * 4u);
    EXPECT_EQ(half->GetHideFlags(), 13u);
    EXPECT_EQ(half->GetAvailableChannels(), kVertexAllChannelsMask) << "billboards carry their corners as tangents";

    Mesh* full = BuildPatch(terrain, kDetailBillboard, 1.0f);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetVertexCount(), 64u * 4u);
    // Billboard vertices stand at their instance's foot; the bounds make room for the quads.
    EXPECT_GT(full->GetBounds().extents.y, 0.5f);

    EXPECT_EQ(BuildPatch(terrain, kDetailWavingMesh, 1.0f), nullptr) << "no layer of that mode";
    // The new counts take effect on the next build without MarkDirty.
    terrain.GetDetailDatabase().GetPatches()[0].numberOfObjects.assign(64, 0);
    EXPECT_EQ(BuildPatch(terrain, kDetailBillboard, 1.0f), nullptr) << "nothing wanted";
}

TEST_F(DetailDatabaseTest, APatchHoldsAtMost50000VerticesAndComesOutTheSameEveryTime)
{
    // 3000 instances of a 20-vertex mesh wanted: 2500 fit.
    TerrainData& terrain = MakeDetailTerrain();
    AddMeshPrototype(terrain, 20, kDetailWavingMesh);
    FillLayer(terrain, 0, 50);
    std::vector<uint8_t>& counts = terrain.GetDetailDatabase().GetPatches()[0].numberOfObjects;
    // Leaves 60 cells of 50 instances, 3000 in all. At 20 vertices each they would need 60000
    // vertices, so the limit of 50000 cuts them to 2500.
    std::fill(counts.begin() + 60, counts.end(), 0);
    Mesh* first = BuildPatch(terrain, kDetailWavingMesh, 1.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetVertexCount(), 2500u * 20u);
    EXPECT_EQ(first->GetAvailableChannels(), 31u);

    // A mesh without colours takes the instance's colour; the waving mesh the ground's normal.
    std::vector<Vector3f> positions;
    first->ExtractVertexPositions(positions);
    const auto colors = first->GetVertexData().GetChannelBegin<ColorRGBA32>(kVertexChannelColor);
    const auto normals = first->GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelNormal);
    for (uint32_t v = 0; v < first->GetVertexCount(); ++v)
    {
        // v - v % 20 is the first vertex of the instance that holds v, for example 40 for v = 45,
        // so the check demands one colour per instance.
        EXPECT_EQ(colors[v].GetPacked(), colors[v - v % 20].GetPacked()) << v;
        EXPECT_EQ(colors[v].a, 255);
        EXPECT_EQ(normals[v].y, 1.0f);
    }

    // Nothing changes between the two builds, so any variation in the placement has to repeat
    // itself. Positions are compared without tolerance, and equal index buffers show that the
    // order matches too.
    Mesh* second = BuildPatch(terrain, kDetailWavingMesh, 1.0f);
    ASSERT_NE(second, nullptr);
    std::vector<Vector3f> again;
    second->ExtractVertexPositions(again);
    EXPECT_EQ(again.size(), positions.size());
    EXPECT_TRUE(std::equal(positions.begin(), positions.end(), again.begin(),
                           [](const Vector3f& a, const Vector3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }));
    EXPECT_EQ(first->GetIndexBuffer(), second->GetIndexBuffer());
}

TEST_F(DetailDatabaseTest, ThePlacementNeverWritesMoreThanTheCountFoundRoomFor)
{
    // At half density a full first layer's placement stops short of the budget its count took,
    // which leaves the second layer's placement more room than its count gave it.
    TerrainData& terrain = MakeDetailTerrain();
    AddMeshPrototype(terrain, 20, kDetailWavingMesh);
    AddQuadPrototype(terrain, kDetailWavingMesh);
    FillLayer(terrain, 0, 255);
    FillLayer(terrain, 1, 255);
    int vertices = 0;
    int indices = 0;
    terrain.GetDetailDatabase().UpdateIfDirty();
    terrain.GetDetailDatabase().CountPatchGeometry(terrain.GetDetailDatabase().GetPatches()[0], kDetailWavingMesh,
                                                   0.5f, vertices, indices);
    // The first layer alone wants 255 * 64 / 2 = 8160 instances, or 163200 vertices, so the count
    // is stopped by the budget rather than by the layers.
    EXPECT_EQ(vertices, 50000);
    Mesh* mesh = BuildPatch(terrain, kDetailWavingMesh, 0.5f);
    ASSERT_NE(mesh, nullptr);
    // Upper bounds rather than equality, because the placement may end below the count but must
    // not pass it.
    EXPECT_LE(mesh->GetVertexCount(), static_cast<uint32_t>(vertices));
    EXPECT_LE(mesh->GetTotalIndexCount(), static_cast<uint32_t>(indices));
}

TEST_F(DetailDatabaseTest, LayersNamingNoPrototypeOrShortOfCountsAreSkipped)
{
    TerrainData& terrain = MakeDetailTerrain();
    AddQuadPrototype(terrain, kDetailBillboard);
    DetailPatch& patch = terrain.GetDetailDatabase().GetPatches()[0];
    // Index 9 names no prototype, since there is only one, yet that layer still takes up its 64
    // counts. The second layer therefore reads entries 64 to 127, and the third would need 128 to
    // 191 where only 10 remain.
    patch.layerIndices = {9, 0, 0};
    patch.numberOfObjects.assign(64 * 2 + 10, 1); // the third layer's counts are cut short
    Mesh* mesh = BuildPatch(terrain, kDetailBillboard, 1.0f);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 64u * 4u) << "the second layer alone";
    // With a patch count of 1 the only valid coordinates are 0, 0; an index past the end gives
    // null, and so does the negative one further down.
    EXPECT_EQ(terrain.GetDetailDatabase().CreatePatchMesh(1, 0, Vector3f(16, 1, 16), kDetailBillboard, 1.0f),
              nullptr);
    // Samples a patch's counts cannot hold, however many.
    terrain.GetDetailDatabase().SetPatchSamples(2000000000);
    EXPECT_EQ(BuildPatch(terrain, kDetailBillboard, 1.0f), nullptr);
    // Put back so that the builds below see 8 x 8 cells again.
    terrain.GetDetailDatabase().SetPatchSamples(8);

    // A noise spread far beyond the noise's range and colours that are no numbers, from data,
    // still colour every instance.
    terrain.GetDetailDatabase().GetDetailPrototypes()[0].noiseSpread = 1e30f;
    terrain.GetDetailDatabase().GetDetailPrototypes()[0].healthyColor.g = std::nanf("");
    Mesh* spread = BuildPatch(terrain, kDetailBillboard, 1.0f);
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->GetVertexCount(), 64u * 4u);
    EXPECT_EQ(terrain.GetDetailDatabase().CreatePatchMesh(-1, 0, Vector3f(16, 1, 16), kDetailBillboard, 1.0f),
              nullptr);
}

namespace detail_database_tests
{
class DetailAtlasTest : public DetailDatabaseTest
{
protected:
    void SetUp() override
    {
        std::string error;
        // The atlas tests upload textures, so the device is created before the test body. A fatal
        // failure here makes the test framework skip the body.
        ASSERT_TRUE(m_Device.Create(16, 16, error)) << error;
    }

    GLES20TestDevice m_Device;
};
}

TEST_F(DetailAtlasTest, ThePrototypesTexturesArePackedAndTheirUVsMovedIntoTheirRectangles)
{
    TerrainData& terrain = MakeDetailTerrain();
    AddQuadPrototype(terrain, kDetailBillboard);
    AddMeshPrototype(terrain, 4, kDetailVertexLit, 2); // two materials: unusable
    DetailDatabase& details = terrain.GetDetailDatabase();
    details.RebuildPrototypesAndAtlas();
    // The rebuild clears the dirty flag, so a following UpdateIfDirty has nothing to do.
    EXPECT_FALSE(details.IsDirty());
    Texture2D* atlas = details.GetAtlasTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetInstanceID(), 0);
    EXPECT_EQ(atlas->GetHideFlags(), 13u);
    // Clamping keeps filtering at the atlas's border from fetching texels from the opposite side.
    EXPECT_EQ(atlas->GetSettings().m_WrapMode, kTexWrapClamp);
    EXPECT_TRUE(atlas->IsUploaded());
    const DetailPrototype& quad = details.GetDetailPrototypes()[0];
    ASSERT_EQ(quad.uvs.size(), 4u);
    EXPECT_EQ(quad.normals[0].y, 1.0f) << "quads stand upright";
    EXPECT_LE(quad.uvs[2].x, 1.0f);
    EXPECT_GT(quad.uvs[2].x, 0.0f);
    const DetailPrototype& unusable = details.GetDetailPrototypes()[1];
    // An unusable prototype keeps its place in the list with empty geometry, so the indices stored
    // in patch layers still name the right prototypes.
    EXPECT_TRUE(unusable.vertices.empty());
    EXPECT_TRUE(unusable.uvs.empty());
}

TEST_F(DetailAtlasTest, AStoredAtlasPackedOnTheLoadingThreadIsAdoptedOnce)
{
    TerrainData& terrain = MakeDetailTerrain();
    AddQuadPrototype(terrain, kDetailBillboard);
    AddQuadPrototype(terrain, kDetailBillboard);
    DetailDatabase& details = terrain.GetDetailDatabase();
    // One texture per prototype, in the same order, because rectangle i is later applied to
    // prototype i.
    details.GetPreloadTextureAtlasData() = {details.GetDetailPrototypes()[0].prototypeTexture,
                                            details.GetDetailPrototypes()[1].prototypeTexture};
    details.PackStoredAtlasTextures();
    Texture2D* atlas = details.GetAtlasTexture();
    ASSERT_NE(atlas, nullptr);
    // At this stage the atlas has neither an instance id nor device storage; the rebuild below
    // supplies both.
    EXPECT_EQ(atlas->GetInstanceID(), 0) << "made without an id, away from the device";
    EXPECT_FALSE(atlas->IsUploaded());
    ASSERT_EQ(details.GetAtlasRects().size(), 2u);
    // Copied by value, so the rectangle can still be compared after the rebuild has run.
    const Rectf rect = details.GetAtlasRects()[1];
    EXPECT_GT(rect.width, 0.0f);

    details.RebuildPrototypesAndAtlas();
    // The same pointer shows that the packed atlas was taken over and not packed anew.
    EXPECT_EQ(details.GetAtlasTexture(), atlas);
    EXPECT_NE(atlas->GetInstanceID(), 0);
    EXPECT_EQ(atlas->GetHideFlags(), 13u);
    EXPECT_TRUE(atlas->IsUploaded());
    const DetailPrototype& moved = details.GetDetailPrototypes()[1];
    // Corner 2 of a quad is (1, 1) before the move, so it lands on the far corner of the
    // rectangle: x + 1 * width and y + 1 * height.
    EXPECT_FLOAT_EQ(moved.uvs[2].x, rect.x + rect.width);
    EXPECT_FLOAT_EQ(moved.uvs[2].y, rect.y + rect.height);

    // A stored list that is not one texture per prototype is not used.
    TerrainData& other = MakeDetailTerrain();
    DetailPrototype& only = AddQuadPrototype(other, kDetailBillboard);
    // Two textures for a single prototype: the lengths differ, so nothing is packed and the atlas
    // stays null.
    other.GetDetailDatabase().GetPreloadTextureAtlasData() = {only.prototypeTexture, only.prototypeTexture};
    other.GetDetailDatabase().PackStoredAtlasTextures();
    EXPECT_EQ(other.GetDetailDatabase().GetAtlasTexture(), nullptr);
}

TEST_F(DetailDatabaseTest, ADensityOutsideZeroToOneIsHeldToThatRange)
{
    // A script's density that is no number, negative or huge places what 0 or 1 would.
    TerrainData& terrain = MakeDetailTerrain();
    AddQuadPrototype(terrain, kDetailBillboard);
    FillLayer(terrain, 0, 5);
    struct Case
    {
        float density;
        uint32_t vertices; // 0: no mesh
    };
    // NaN needs a case of its own because its comparisons are false, and a plain clamp may let it
    // through. At full density 64 cells of 5 quads give 1280 vertices.
    for (const Case& c : {Case{std::nanf(""), 0}, Case{-1.0f, 0}, Case{-INFINITY, 0}, Case{1e30f, 64 * 5 * 4},
                          Case{INFINITY, 64 * 5 * 4}})
    {
        // Started at -1 so that an expected 0 proves the count wrote its results.
        int vertices = -1;
        int indices = -1;
        terrain.GetDetailDatabase().UpdateIfDirty();
        terrain.GetDetailDatabase().CountPatchGeometry(terrain.GetDetailDatabase().GetPatches()[0], kDetailBillboard,
                                                       c.density, vertices, indices);
        EXPECT_EQ(vertices, static_cast<int>(c.vertices)) << c.density;
        // A quad has 6 indices for 4 vertices, so 1280 vertices go with 1280 / 4 * 6 = 1920
        // indices.
        EXPECT_EQ(indices, static_cast<int>(c.vertices / 4 * 6)) << c.density;
        Mesh* mesh = BuildPatch(terrain, kDetailBillboard, c.density);
        // A missing mesh counts as 0 vertices, so the same line covers densities that place
        // nothing.
        EXPECT_EQ(mesh != nullptr ? mesh->GetVertexCount() : 0u, c.vertices) << c.density;
    }
}

TEST_F(DetailDatabaseTest, APrototypeSizedByNoNumberIsReportedAndPlacesNothing)
{
    TerrainData& terrain = MakeDetailTerrain();
    AddQuadPrototype(terrain, kDetailBillboard);
    AddMeshPrototype(terrain, 4, kDetailWavingMesh);
    FillLayer(terrain, 0, 1);
    FillLayer(terrain, 1, 1);
    std::vector<DetailPrototype>& prototypes = terrain.GetDetailDatabase().GetDetailPrototypes();
    // Walks the four size fields by pointer to member. Both values are set back to 1 at the end of
    // each round, so a round tests one field alone, with NaN on the quad and infinity on the mesh.
    for (float DetailPrototype::*size : {&DetailPrototype::minWidth, &DetailPrototype::maxWidth,
                                         &DetailPrototype::minHeight, &DetailPrototype::maxHeight})
    {
        prototypes[0].*size = std::nanf("");
        prototypes[1].*size = INFINITY;
        ConsoleCapture console;
        // Writing through the vector does not tell the database of the change. Marked dirty, it
        // loads the prototypes again in the next BuildPatch, inside the console capture.
        terrain.GetDetailDatabase().MarkDirty();
        EXPECT_EQ(BuildPatch(terrain, kDetailBillboard, 1.0f), nullptr);
        EXPECT_EQ(BuildPatch(terrain, kDetailWavingMesh, 1.0f), nullptr);
        for (int index : {0, 1})
            EXPECT_NE(console.Text().find("The detail prototype " + std::to_string(index) +
                                          " of the terrain data 'Terrain' has a width or height that is not a finite "
                                          "number; it is not drawn."),
                      std::string::npos)
                << console.Text();
        EXPECT_TRUE(prototypes[0].vertices.empty());
        prototypes[0].*size = 1.0f;
        prototypes[1].*size = 1.0f;
    }
    // The last round restored the sizes after its builds, so the prototypes must be loaded once
    // more before they can be drawn.
    terrain.GetDetailDatabase().MarkDirty();
    Mesh* mesh = BuildPatch(terrain, kDetailWavingMesh, 1.0f);
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector3f> positions;
    mesh->ExtractVertexPositions(positions);
    // One test covers the three coordinates: a NaN or infinity in any of them leaves the sum not
    // finite, even when opposite infinities meet, as that gives NaN.
    EXPECT_TRUE(std::all_of(positions.begin(), positions.end(),
                            [](const Vector3f& p) { return std::isfinite(p.x + p.y + p.z); }));
}
