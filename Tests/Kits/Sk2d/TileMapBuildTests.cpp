/*
 * Checks what building a tile map produces: chunk objects, render meshes, vertex colours,
 * colliders and prefab instances, and which of them a later build redoes. Tests typically build
 * once to create the layers and colour channel, write tiles, then build again to turn the changed
 * chunks into objects. Dirty flags on the chunks and the sprite collection's build key decide what
 * that second build visits. The collider helpers that weld points and drop duplicate faces and
 * edges are also tested directly, without a map. Results are read partly from script fields and
 * partly from the engine's own mesh and collider objects.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Kits/Sk2d/TileMap.h"
#include "Kits/Sk2d/TileMap/BuilderUtil.h"
#include "Kits/Sk2d/TileMap/ColliderBuilder3D.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/physics2d/EdgeCollider2D.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace
{
// Holds the sprite collection of the map made last: a test that calls NewMap in a loop gets a new
// collection each time, and m_Collection follows it.
class TileMapBuildTest : public Sk2dTest
{
protected:
    // A collection of unit box tiles (sprite i a quad over the cell) and a map of it.
    sk2dTileMap* NewMap(int32_t width, int32_t height, int32_t division, int32_t layerCount = 1,
                        PhysicsEngine physics = PhysicsEngine::Physics3D)
    {
        m_Collection = NewCollection(4);
        // The whole definition is overwritten by a unit quad that keeps its name, so the material
        // and the collider settings have to be assigned after the copy.
        for (sk2dSpriteDefinition* definition : *m_Collection->spriteDefinitions)
        {
            *definition = *QuadDefinition(Sk2d::UTF8(definition->name).c_str(), 0.0f, 0.0f, 1.0f, 1.0f);
            definition->material = (*m_Collection->materials)[0];
            definition->physicsEngine = physics;
            definition->colliderType = ColliderType::Box;
            // A box is stored as two vectors, its centre and its half size: 0.5 plus and minus 0.5
            // covers the cell from 0 to 1, and z runs from -0.5 to 0.5.
            definition->colliderVertices = ScriptNewArray<SE::Vector3>(2);
            (*definition->colliderVertices)[0] = SE::Vector3(0.5f, 0.5f, 0.0f);
            (*definition->colliderVertices)[1] = SE::Vector3(0.5f, 0.5f, 0.5f);
        }
        SE::GameObject* holder = NewGameObject("Map");
        // Inactive, so the map does not wake while its fields are still being filled in. Tests of
        // waking switch the object on themselves; the others call Build directly.
        holder->SetActive(false);
        sk2dTileMap* map = holder->AddComponent<sk2dTileMap>();
        map->width = width;
        map->height = height;
        map->partitionSizeX = division;
        map->partitionSizeY = division;
        map->spriteCollection = m_Collection;
        auto* settings = SE::ScriptableObject::CreateInstance<sk2dTileMapData>();
        // The settings asset hangs on no game object, so its ID is recorded separately with the
        // fixture's objects.
        m_ObjectIDs.push_back(settings->GetInstanceID());
        settings->tileSize = SE::Vector3(1.0f, 1.0f, 0.0f);
        for (int32_t i = 0; i < layerCount; ++i)
        {
            auto* info = ScriptNew<LayerInfo>();
            info->name = Text(("Layer " + std::to_string(i)).c_str());
            info->hash = 100 + i;
            settings->tileMapLayers->Add(info);
        }
        map->data = settings;
        return map;
    }

    // Call this after a build, which is what creates the render data; before that there is nothing
    // to record and the call does nothing.
    void TrackRenderData(sk2dTileMap* map)
    {
        if (map->renderData)
            m_ObjectIDs.push_back(map->renderData->GetInstanceID());
    }

    // Goes from the script mesh to the engine's mesh through the instance ID. The result of the
    // cast is used unchecked, so the mesh must exist.
    static std::vector<uint32_t> Triangles(SE::Mesh* mesh)
    {
        std::vector<uint32_t> triangles;
        dynamic_cast<::Mesh*>(FindObjectInMap(mesh->GetInstanceID()))->GetTriangles(triangles);
        return triangles;
    }

    // The vertex colours of a chunk's mesh as the engine holds them.
    static std::vector<ColorRGBA32> Colours(SE::Mesh* mesh)
    {
        const VertexData& vertices = dynamic_cast<::Mesh*>(FindObjectInMap(mesh->GetInstanceID()))->GetVertexData();
        std::vector<ColorRGBA32> colours;
        auto it = vertices.GetChannelBegin<ColorRGBA32>(kShaderChannelColor);
        for (uint32_t i = 0; i < vertices.GetVertexCount(); ++i, ++it)
            colours.push_back(*it);
        return colours;
    }

    // Takes the column before the row, while the chunk objects' names give the row first.
    static SpriteChunk* Chunk(sk2dTileMap* map, int32_t layer, int32_t cx, int32_t cy)
    {
        return (*map->layers)[layer]->GetChunk(cx, cy);
    }

    sk2dSpriteCollectionData* m_Collection = nullptr;
};

TEST_F(TileMapBuildTest, ChunksAreNamedByRowAndColumnAndStepTowardTheViewer)
{
    sk2dTileMap* map = NewMap(64, 64, 32);
    map->Build();
    // With 32 cells to a chunk, 0 falls in chunk 0 and 40 in chunk 1, so the four tiles touch all
    // four chunks.
    for (int32_t x : {0, 40})
        for (int32_t y : {0, 40})
            map->SetTile(x, y, 0, 1);
    map->Build();
    TrackRenderData(map);
    EXPECT_EQ(UTF8(map->renderData->get_name()), "Map Render Data");
    Layer* layer = (*map->layers)[0];
    EXPECT_EQ(UTF8(layer->gameObject->get_name()), "Layer 0");
    const char* names[] = {"Chunk 0 0", "Chunk 0 1", "Chunk 1 0", "Chunk 1 1"};
    for (int32_t i = 0; i < 4; ++i)
    {
        // i runs along a row first: i = 1 is column 1 of row 0, named "Chunk 0 1", and sits at x
        // 32 and z -0.000001.
        SpriteChunk* chunk = Chunk(map, 0, i % 2, i / 2);
        ASSERT_TRUE(chunk->gameObject) << i;
        EXPECT_EQ(UTF8(chunk->gameObject->get_name()), names[i]);
        EXPECT_EQ(chunk->gameObject->get_transform()->get_parent(), layer->gameObject->get_transform());
        const SE::Vector3 position = chunk->gameObject->get_transform()->get_localPosition();
        EXPECT_FLOAT_EQ(position.z, -0.000001f * static_cast<float>(i)) << names[i];
        EXPECT_EQ(position.x, 32.0f * static_cast<float>(i % 2));
        EXPECT_EQ(position.y, 32.0f * static_cast<float>(i / 2));
        EXPECT_TRUE(chunk->meshCollider) << names[i];
    }
}

TEST_F(TileMapBuildTest, LayersStepBackByTheirDepthOrSitAtItWhenFixed)
{
    for (bool fixed : {false, true})
    {
        sk2dTileMap* map = NewMap(4, 4, 4, 3);
        map->data->layersFixedZ = fixed;
        map->Build();
        for (int32_t i = 0; i < 3; ++i)
            map->SetTile(0, 0, i, 0);
        map->Build();
        TrackRenderData(map);
        // The layers keep their default depth. When stepping, the first layer stays at 0 and each
        // later one adds its own 0.1 toward negative z; when fixed, each sits at -0.1 whatever its
        // position in the list.
        const float expected[2][3] = {{0.0f, -0.1f, -0.2f}, {-0.1f, -0.1f, -0.1f}};
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ((*map->layers)[i]->gameObject->get_transform()->get_localPosition().z,
                            expected[fixed ? 1 : 0][i])
                << "layer " << i << (fixed ? " fixed" : "");
    }
}

TEST_F(TileMapBuildTest, ExactlyOneMirrorReversesATilesTriangles)
{
    struct Case
    {
        sk2dTileFlags flags;
        std::vector<uint32_t> triangles;
    };
    // A single mirror turns a quad's winding round, so the index list is written backwards to keep
    // it facing the viewer: 0 3 1 2 3 0 becomes 0 3 2 1 3 0. Two mirrors together amount to a half
    // turn and, like a quarter turn, leave the winding alone.
    const std::vector<Case> cases = {
        {sk2dTileFlags::None, {0, 3, 1, 2, 3, 0}},
        {sk2dTileFlags::FlipX, {0, 3, 2, 1, 3, 0}},
        {static_cast<sk2dTileFlags>(0x03000000), {0, 3, 1, 2, 3, 0}},
        {sk2dTileFlags::Rot90, {0, 3, 1, 2, 3, 0}},
    };
    for (const Case& c : cases)
    {
        sk2dTileMap* map = NewMap(4, 4, 4);
        map->Build();
        map->SetTile(1, 1, 0, 2);
        map->SetTileFlags(1, 1, 0, c.flags);
        map->Build();
        TrackRenderData(map);
        EXPECT_EQ(Triangles(Chunk(map, 0, 0, 0)->mesh.Get()), c.triangles) << static_cast<int32_t>(c.flags);
    }
}

TEST_F(TileMapBuildTest, LaterBuildsRedoOnlyTheChangedChunksUntilTheBuildKeyChanges)
{
    sk2dTileMap* map = NewMap(64, 64, 32);
    map->Build();
    for (int32_t x : {0, 40})
        for (int32_t y : {0, 40})
            map->SetTile(x, y, 0, 1);
    map->Build();
    TrackRenderData(map);
    // A rebuilt chunk gets a new collider mesh, so comparing instance IDs shows which chunks a
    // build has redone.
    auto colliderMeshes = [&] {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < 4; ++i)
            ids.push_back(Chunk(map, 0, i % 2, i / 2)->colliderMesh->GetInstanceID());
        return ids;
    };
    const std::vector<int32_t> first = colliderMeshes();
    const int32_t chunkObject = Chunk(map, 0, 1, 0)->gameObject->GetInstanceID();

    // Cell (41, 1) lies in column 41 / 32 = 1 of row 0, which is index 1 in the list of IDs; the
    // other three chunks must keep their meshes.
    map->SetTile(41, 1, 0, 2);
    map->Build();
    const std::vector<int32_t> second = colliderMeshes();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(second[i] == first[i], i != 1) << "chunk " << i;
    EXPECT_EQ(Chunk(map, 0, 1, 0)->gameObject->GetInstanceID(), chunkObject) << "the chunk object is kept";

    // With no change since the last build, no chunk is redone.
    map->Build();
    EXPECT_EQ(colliderMeshes(), second);

    // No tile changes here: a build key that differs from the one the map has stored is enough to
    // redo every chunk, and the map then stores the new key.
    m_Collection->buildKey = 42;
    map->Build();
    const std::vector<int32_t> third = colliderMeshes();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NE(third[i], second[i]) << "chunk " << i;
    EXPECT_EQ(map->spriteCollectionKey, 42);
}

TEST_F(TileMapBuildTest, AnEmptiedChunkLosesItsObjectsAndADeactivatedLayerStaysOff)
{
    sk2dTileMap* map = NewMap(8, 4, 4);
    map->Build();
    // Eight columns in chunks of four give two chunks, with one tile in each; the second chunk is
    // the one emptied below.
    map->SetTile(0, 0, 0, 0);
    map->SetTile(5, 0, 0, 0);
    map->Build();
    TrackRenderData(map);
    ASSERT_TRUE(Chunk(map, 0, 1, 0)->gameObject);
    map->ClearTile(5, 0, 0);
    (*map->layers)[0]->Optimize();
    (*map->layers)[0]->gameObject->SetActive(false);
    // This build has to do two things: remove the objects of the emptied chunk, and leave the
    // layer inactive instead of switching it back on.
    map->Build();
    EXPECT_FALSE(Chunk(map, 0, 1, 0)->gameObject);
    EXPECT_FALSE(Chunk(map, 0, 1, 0)->get_HasGameData());
    EXPECT_TRUE(Chunk(map, 0, 0, 0)->gameObject);
    EXPECT_FALSE((*map->layers)[0]->gameObject->get_activeSelf());
}

TEST_F(TileMapBuildTest, PrefabTilesArePlacedAndABuildVisitingNoChunkEmptiesTheList)
{
    sk2dTileMap* map = NewMap(4, 4, 4);
    SE::GameObject* prefab = NewGameObject("Torch");
    // This build comes before the prefab is assigned because NewMap does not fill tilePrefabs, and
    // slot 3 must exist to be written.
    map->Build();
    (*map->data->tilePrefabs)[3] = prefab;
    map->SetTile(2, 1, 0, 3);
    map->SetTile(0, 0, 0, 0);
    map->Build();
    TrackRenderData(map);
    // An assertion that stops the test, because item 0 is read next.
    ASSERT_EQ(map->GetTilePrefabsListCount(), 1);
    int32_t x = 0, y = 0, layer = 0;
    SE::GameObject* instance = nullptr;
    map->GetTilePrefabsListItem(0, &x, &y, &layer, &instance);
    EXPECT_EQ(std::make_tuple(x, y, layer), std::make_tuple(2, 1, 0));
    EXPECT_EQ(UTF8(instance->get_name()), "Torch 1");
    EXPECT_EQ(instance->get_transform()->get_localPosition(), SE::Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(instance->get_transform()->get_parent(), Chunk(map, 0, 0, 0)->gameObject->get_transform());
    // The chunk holds two tiles, but only the one without a prefab is drawn: two triangles, six
    // indices.
    EXPECT_EQ(Triangles(Chunk(map, 0, 0, 0)->mesh.Get()).size(), 6u) << "the prefab tile is not drawn";

    // Nothing is dirty, so no chunk is visited. The list covers the prefabs placed by the latest
    // build, not those present in the scene, and so it ends up empty while the instance lives on.
    map->Build();
    EXPECT_EQ(map->GetTilePrefabsListCount(), 0);
    EXPECT_TRUE(SE::Object::op_Implicit(instance)) << "the untouched chunk's instance stays";
}

TEST_F(TileMapBuildTest, BoxTilesIn2DChainIntoOneOutline)
{
    struct Case
    {
        int32_t tiles;
        std::vector<SE::Vector2> chain;
    };
    // Edges shared by neighbouring boxes cancel, and points along a straight side are dropped: for
    // two tiles neither (1, 0) nor (1, 1) remains. The chain repeats its first point at the end to
    // close the outline.
    const std::vector<Case> cases = {
        {1, {{0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {2, {{0, 1}, {0, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {3, {{0, 1}, {0, 0}, {3, 0}, {3, 1}, {0, 1}}},
    };
    for (const Case& c : cases)
    {
        sk2dTileMap* map = NewMap(4, 4, 4, 1, PhysicsEngine::Physics2D);
        map->Build();
        for (int32_t x = 0; x < c.tiles; ++x)
            map->SetTile(x, 0, 0, 0);
        map->Build();
        TrackRenderData(map);
        SpriteChunk* chunk = Chunk(map, 0, 0, 0);
        ASSERT_EQ(chunk->edgeColliders->Count(), 1) << c.tiles;
        EXPECT_FALSE(chunk->meshCollider);
        // The points are read from the engine's collider behind the script object, so the test
        // sees what physics was given.
        const auto* collider =
            static_cast<::EdgeCollider2D*>((*chunk->edgeColliders)[0]->m_DarevRuntimeReferenceData.cachedPtr);
        std::vector<SE::Vector2> points;
        for (const Vector2f& point : collider->GetPoints())
            points.emplace_back(point.x, point.y);
        EXPECT_EQ(points, c.chain) << c.tiles;
    }
}

TEST_F(TileMapBuildTest, WeldingJoinsPointsWithinAHundredthOnEveryAxis)
{
    std::vector<int32_t> indices = {0, 1, 1, 2};
    const std::vector<SE::Vector2> welded = ColliderBuilder2D::WeldVertices(
        {SE::Vector2(0.0f, 0.0f), SE::Vector2(0.005f, 0.005f), SE::Vector2(0.011f, 0.0f)}, indices);
    // The second point welds to the first. The third is only 0.006 from the second in x but 0.011
    // from the first, and it stays separate: welding does not creep along a row of close points.
    EXPECT_EQ(welded.size(), 2u);
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 0, 0, 1}));

    // x 0, 0.008 and 0.016 are each equal to the next but not to the one after: the sort still
    // brings a point's copy next to it, so the two weld.
    struct Case
    {
        // The count is the number of points left after welding, and the indices are the chain
        // rewritten to refer to them.
        std::vector<SE::Vector2> points;
        size_t count;
        std::vector<int32_t> indices;
    } cases[] = {
        {{SE::Vector2(0.016f, 1.0f), SE::Vector2(0.008f, 2.0f), SE::Vector2(0.0f, 3.0f), SE::Vector2(0.016f, 1.0f)},
         3,
         {0, 1, 2, 0}},
        {{SE::Vector2(0.0f, 3.0f), SE::Vector2(0.016f, 1.0f), SE::Vector2(0.008f, 2.0f), SE::Vector2(0.016f, 1.0f)},
         3,
         {2, 0, 1, 0}},
        // NaN welds with NaN only, after every number.
        {{SE::Vector2(NAN, 0.0f), SE::Vector2(1.0f, 0.0f), SE::Vector2(NAN, 0.0f)}, 2, {1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        std::vector<int32_t> chain = {0, 1, 2, 3};
        // Cuts the chain to the number of points, so the three-point case holds no index past its
        // end.
        chain.resize(c.points.size());
        EXPECT_EQ(ColliderBuilder2D::WeldVertices(c.points, chain).size(), c.count);
        // New numbers follow the sorted order, not the input order: in the second case inputs 1
        // and 3 become 0, and input 0 becomes 2.
        EXPECT_EQ(chain, c.indices);
    }
    std::vector<int32_t> box = {0, 1, 2, 3};
    EXPECT_EQ(ColliderBuilder3D::WeldVertices({SE::Vector3(0.016f, 0.0f, 1.0f), SE::Vector3(0.008f, 0.0f, 2.0f),
                                               SE::Vector3(0.0f, 0.0f, 3.0f), SE::Vector3(0.016f, 0.0f, 1.0f)},
                                              box)
                  .size(),
              3u);
    EXPECT_EQ(box, (std::vector<int32_t>{0, 1, 2, 0}));
    // The three faces are rotations of one triangle, so a single copy is left, here the last one
    // given.
    EXPECT_EQ(ColliderBuilder3D::RemoveDuplicateFaces({0, 1, 2, 2, 0, 1, 1, 2, 0}), (std::vector<int32_t>{1, 2, 0}));
    // Edges cancel instead: 0-1 and its reverse 1-0 both go, leaving 1-2. This is what removes the
    // wall between two adjacent boxes.
    EXPECT_EQ(ColliderBuilder2D::RemoveDuplicateEdges({0, 1, 1, 0, 1, 2}), (std::vector<int32_t>{1, 2}));
}

TEST_F(TileMapBuildTest, ABuildThatFailsKeepsItsDirtyFlagsAndRetries)
{
    sk2dTileMap* map = NewMap(4, 4, 4);
    map->Build();
    map->SetTile(0, 0, 0, 0);
    sk2dSpriteDefinition* broken = (*m_Collection->spriteDefinitions)[0];
    ScriptArrayOf<SE::Vector3>* box = broken->colliderVertices;
    // A box needs two vectors; with one, reading the half size raises in the middle of the build.
    broken->colliderVertices = ScriptNewArray<SE::Vector3>(1);
    m_Collection->buildKey = 7;
    EXPECT_EQ(Raised([&] { map->Build(); }), "IndexOutOfRangeException: Array index is out of range.");
    // Done although the build raised, since it may already have created the render data.
    TrackRenderData(map);
    EXPECT_TRUE(Chunk(map, 0, 0, 0)->dirty);
    // The key is stored only once a build has succeeded. Stored earlier, it would make the next
    // build believe that the chunks match the collection.
    EXPECT_NE(map->spriteCollectionKey, 7);
    broken->colliderVertices = box;
    // No tile is touched after the repair, so this build finds its work through the state the
    // failed one left behind.
    map->Build();
    EXPECT_FALSE(Chunk(map, 0, 0, 0)->dirty);
    EXPECT_TRUE(Chunk(map, 0, 0, 0)->meshCollider);
    EXPECT_EQ(map->spriteCollectionKey, 7);
}
}

namespace
{
TEST_F(TileMapBuildTest, AChunkUnderColouredCornersIsMeshedAtItsPlaceWithTheCollectionsMaterial)
{
    sk2dTileMap* map = NewMap(6, 3, 4);
    map->Build();
    for (int32_t x = 0; x < 6; ++x)
        map->SetTile(x, 0, 0, 1);
    // These are the four corners of cell (5, 0). Corners run one past the cells, so x = 6 is valid
    // on a map six cells wide.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 0}, {6, 0}, {5, 1}, {6, 1}})
        map->colorChannel->SetColor(x, y, SE::Color(0.5f, 0.5f, 0.5f, 1.0f));
    map->Build();
    TrackRenderData(map);
    SpriteChunk* chunk = Chunk(map, 0, 1, 0);
    ASSERT_TRUE(chunk->gameObject);
    // The second chunk holds the remaining columns 4 and 5: two tiles of six indices each.
    EXPECT_EQ(Triangles(chunk->mesh.Get()).size(), 12u);
    EXPECT_EQ(chunk->gameObject->get_transform()->get_position(), SE::Vector3(4.0f, 0.0f, -0.000001f));
    auto* renderer = chunk->gameObject->GetComponent<SE::Renderer>();
    EXPECT_EQ(renderer->get_sharedMaterials()->GetLength(), 1);
    EXPECT_TRUE(renderer->get_enabled());
}

TEST_F(TileMapBuildTest, AMapWokenInEditModeSaysSoAndBuildsInFull)
{
    sk2dTileMap* map = NewMap(4, 4, 4);
    // Creates the layers without building, so the map has tiles but no render data when it wakes.
    BuilderUtil::InitDataStore(map);
    map->SetTile(1, 1, 0, 0);
    map->_inEditMode = true;
    // Activating the object wakes the map, which reports the leftover edit mode, clears the flag
    // and builds.
    map->get_gameObject()->SetActive(true);
    TrackRenderData(map);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Tilemap Map is still in edit mode. Please fix.Building overhead will be significant."});
    EXPECT_FALSE(map->_inEditMode);
    ASSERT_TRUE(map->renderData);
    EXPECT_TRUE(Chunk(map, 0, 0, 0)->meshCollider) << "outside edit mode the build makes colliders";
    EXPECT_FALSE(map->prefabsRoot);
}

TEST_F(TileMapBuildTest, AStoredMapWithItsRenderDataIsNotRebuiltWhenWoken)
{
    sk2dTileMap* map = NewMap(4, 4, 4);
    map->Build();
    map->SetTile(1, 1, 0, 0);
    map->Build();
    TrackRenderData(map);
    // Taken before waking; the same ID afterwards shows that the stored collider mesh was kept and
    // not made again.
    const int32_t mesh = Chunk(map, 0, 0, 0)->colliderMesh->GetInstanceID();
    map->get_gameObject()->SetActive(true);
    EXPECT_EQ(Chunk(map, 0, 0, 0)->colliderMesh->GetInstanceID(), mesh);
}
}

namespace
{
// Each vertex takes the colours of its cell's four corners, mixed by where the vertex lies in the
// cell: a mirrored tile's vertices keep the corners they are moved to, and a sprite inside its
// cell mixes all four.
TEST_F(TileMapBuildTest, VertexColoursMixTheCellsCornerColoursAtEachVertex)
{
    sk2dTileMap* map = NewMap(6, 3, 4);
    // Sprite 3 covers the middle of its cell, a quarter tile in from each side.
    sk2dSpriteDefinition* inner = (*m_Collection->spriteDefinitions)[3];
    const float corners[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    // The order matches the unit quad's vertices: bottom left, bottom right, top left, top right.
    // The expected colours below rely on it.
    for (int i = 0; i < 4; ++i)
        (*inner->positions)[i] = SE::Vector3(corners[i][0], corners[i][1], 0.0f);
    map->Build();
    map->SetTile(4, 0, 0, 1);
    map->SetTileFlags(4, 0, 0, sk2dTileFlags::FlipX);
    map->SetTile(5, 0, 0, 3);
    const SE::Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), black(0, 0, 0, 1), white(1, 1, 1, 1);
    // Corners not set here, such as (4, 1) and (6, 1), stay white.
    map->colorChannel->SetColor(4, 0, red);
    map->colorChannel->SetColor(5, 0, green);
    map->colorChannel->SetColor(6, 0, blue);
    map->colorChannel->SetColor(5, 1, black);
    map->Build();
    TrackRenderData(map);

    // Mixes along x on the bottom and top edges, then between the two along y. For the inner
    // sprite's first vertex, at (0.25, 0.25), the bottom is (0, 0.75, 0.25) and the top 0.25 in
    // each channel, giving (0.0625, 0.625, 0.25).
    auto mix = [](const SE::Color& c00, const SE::Color& c10, const SE::Color& c01, const SE::Color& c11, float tx,
                  float ty) {
        return SE::Color32(SE::Color::Lerp(SE::Color::Lerp(c00, c10, tx), SE::Color::Lerp(c01, c11, tx), ty));
    };
    // Cell (4, 0) has corners red, green (bottom) and white, black (top); mirrored, its vertices
    // (0, 0), (1, 0), (0, 1), (1, 1) stand at (1, 0), (0, 0), (1, 1), (0, 1).
    // Cell (5, 0) has green, blue and black, white; the inner sprite mixes them at its corners.
    const std::vector<SE::Color32> expected = {
        mix(red, green, white, black, 1, 0),          mix(red, green, white, black, 0, 0),
        mix(red, green, white, black, 1, 1),          mix(red, green, white, black, 0, 1),
        mix(green, blue, black, white, 0.25f, 0.25f), mix(green, blue, black, white, 0.75f, 0.25f),
        mix(green, blue, black, white, 0.25f, 0.75f), mix(green, blue, black, white, 0.75f, 0.75f),
    };
    // Columns 4 and 5 form the second chunk, so its mesh holds the mirrored tile's four vertices
    // and then the inner sprite's four.
    const std::vector<ColorRGBA32> colours = Colours(Chunk(map, 0, 1, 0)->mesh.Get());
    ASSERT_EQ(colours.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(int(colours[i].r), int(expected[i].r)) << "vertex " << i;
        EXPECT_EQ(int(colours[i].g), int(expected[i].g)) << "vertex " << i;
        EXPECT_EQ(int(colours[i].b), int(expected[i].b)) << "vertex " << i;
        EXPECT_EQ(int(colours[i].a), int(expected[i].a)) << "vertex " << i;
    }
    EXPECT_EQ(int(colours[0].g), 255) << "the mirrored tile's first vertex stands on the green corner";
}
}
