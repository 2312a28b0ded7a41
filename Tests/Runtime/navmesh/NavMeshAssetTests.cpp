// The mesh asset and the scene's settings: building the run-time objects from the stored blob
// (and refusing a bad one), when a height query is made, the height lookup over detail triangles
// and terrains (through a test terrain manager), the heightmap list's resource-image form, the
// stored form through the serialized-file writer, and what a second awake of the settings
// releases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/modules/ITerrainManager.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/navmesh/NavMeshAgent.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/MemoryCacher.h"
#include "Runtime/serialize/ResourceImage.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/navmesh/NavigationTestSupport.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace NavigationTests
{
namespace
{
// Answers a flat height over the unit square at the terrain position, for one data object.
class TestTerrainManager : public ITerrainManager
{
public:
    TestTerrainManager(const Object* data, float height) : m_Data(data), m_Height(height)
    {
        m_Previous = GetITerrainManager();
        SetITerrainManager(this);
    }
    ~TestTerrainManager() override { SetITerrainManager(m_Previous); }

    bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& position, const Vector3f& point,
                               float& height) override
    {
        const float u = point.x - position.x;
        const float v = point.z - position.z;
        if (terrainData != m_Data || u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f)
            return false;
        height = position.y + m_Height;
        return true;
    }
    // Heights alone: nothing else of the terrain exists here.
    void* GetHeightField(Heightmap&) override { return nullptr; }
    int GetPhysicMaterialIndex(const Heightmap&) override { return 0; }
    Vector3f GetTerrainSize(const Heightmap&) override { return Vector3f(0.0f, 0.0f, 0.0f); }
    void CullAllTerrains(uint32_t) override {}
    void SetLightmapIndexOnAllTerrains(int) override {}
    void AddTerrainAndSetActive(TerrainInstance*) override {}
    void RemoveTerrain(TerrainInstance*) override {}
    TerrainInstance* GetActiveTerrain() override { return nullptr; }
    const std::vector<TerrainInstance*>& GetActiveTerrains() override { return m_NoTerrains; }
    void UnloadTerrainsFromGfxDevice() override {}
    void ReloadTerrainsToGfxDevice() override {}
    void CollectTreeRenderers(DynamicArray<SceneNode>&, DynamicArray<AABB>&) override {}

private:
    std::vector<TerrainInstance*> m_NoTerrains;
    const Object* m_Data;
    float m_Height;
    ITerrainManager* m_Previous = nullptr;
};

// One 2 x 2 tile of unit squares at height y.
NavMeshDescription RaisedTile(float y, bool heightMesh = false)
{
    NavMeshDescription description = MakeFloor(1, 1, 2);
    description.tiles[0].grids[0].origin[1] = y;
    description.tiles[0].walkableClimb = 0.0f;
    description.tiles[0].heightMesh = heightMesh;
    return description;
}

class NavMeshAssetTest : public NavigationTest
{
protected:
    const dtMeshTile& FirstTile(NavMesh& asset) { return *asset.GetNavMesh()->getTile(0); }
};

TEST_F(NavMeshAssetTest, ABlobThatDoesNotLoadLogsAndLeavesNoMesh)
{
    NavMesh& asset = MakeNavMeshAsset(MakeFloor(1, 1, 2));
    std::vector<uint8_t> wrongVersion(asset.GetMeshData().begin(), asset.GetMeshData().end());
    wrongVersion[4] = 9;
    const std::vector<uint8_t> garbage(64, 0x5a);
    const std::vector<uint8_t>* blobs[] = {&wrongVersion, &garbage};
    for (const std::vector<uint8_t>* blob : blobs)
    {
        m_Console.Clear();
        asset.SetMeshData(blob->data(), blob->size());
        asset.Create();
        EXPECT_EQ(asset.GetNavMesh(), nullptr);
        EXPECT_EQ(asset.GetNavMeshQuery(), nullptr);
        EXPECT_EQ(CountInConsole("Creating NavMesh failed"), 1);
    }

    // No data, or a set without tiles: no mesh, and nothing to say about it.
    m_Console.Clear();
    NavMeshDescription empty;
    const std::vector<uint8_t> noTiles = BuildSet(empty);
    for (const std::vector<uint8_t>& blob : {std::vector<uint8_t>(), noTiles})
    {
        asset.SetMeshData(blob.data(), blob.size());
        asset.Create();
        EXPECT_EQ(asset.GetNavMesh(), nullptr);
    }
    EXPECT_EQ(m_Console.Text(), "");
}

TEST_F(NavMeshAssetTest, AHeightQueryIsMadeOnlyForAHeightMeshTileOrHeightmaps)
{
    NavMesh& plain = MakeNavMeshAsset(RaisedTile(0.0f));
    plain.Create();
    ASSERT_NE(plain.GetNavMesh(), nullptr);
    ASSERT_NE(plain.GetNavMeshQuery(), nullptr);
    EXPECT_EQ(plain.GetHeightMeshQuery(), nullptr);

    NavMeshDescription climbing = RaisedTile(0.0f, true);
    climbing.tiles[0].walkableClimb = 0.4f;
    NavMesh& heightMesh = MakeNavMeshAsset(climbing);
    heightMesh.Create();
    ASSERT_NE(heightMesh.GetHeightMeshQuery(), nullptr);
    EXPECT_FLOAT_EQ(heightMesh.GetHeightMeshQuery()->GetVerticalOffset(), 0.4f * 1.05f);

    const HeightmapData heightmap{Vector3f::Zero(), PPtr<Object>()};
    plain.SetHeightmaps(&heightmap, 1);
    plain.Create();
    EXPECT_NE(plain.GetHeightMeshQuery(), nullptr);
}

TEST_F(NavMeshAssetTest, HeightsComeFromTheCloserOfDetailTriangleAndTerrainAndTheTerrainWinsATie)
{
    NavMesh& terrainData = MakeNavMeshAsset(RaisedTile(0.0f));
    NavMesh& asset = MakeNavMeshAsset(RaisedTile(1.0f));
    const HeightmapData heightmap{Vector3f(0.0f, 0.0f, 0.0f), PPtr<Object>(terrainData.GetInstanceID())};
    asset.SetHeightmaps(&heightmap, 1);
    asset.Create();
    const HeightMeshQuery* query = asset.GetHeightMeshQuery();
    ASSERT_NE(query, nullptr);
    const dtMeshTile& tile = FirstTile(asset);
    // The square (0, 0) holds the point (0.5, 0.5); the terrain covers x and z 0 to 1.
    const dtPolygon& square = tile.polys[0];
    const float point[3] = {0.5f, 1.1f, 0.5f};
    float height = 0.0f;

    // No terrain manager: the detail triangle.
    EXPECT_TRUE(dtStatusSucceed(query->getHeight(&tile, &square, point, &height)));
    EXPECT_FLOAT_EQ(height, 1.0f);

    struct Case
    {
        float terrainHeight;
        float expected;
    };
    for (const Case& c : {Case{1.2f, 1.2f}, Case{1.25f, 1.0f}, Case{1.15f, 1.15f}})
    {
        TestTerrainManager terrains(&terrainData, c.terrainHeight);
        ASSERT_TRUE(dtStatusSucceed(query->getHeight(&tile, &square, point, &height)));
        EXPECT_FLOAT_EQ(height, c.expected) << c.terrainHeight;
    }

    // Outside the terrain and every triangle of the polygon: the point's own height, a failure.
    TestTerrainManager terrains(&terrainData, 1.2f);
    const float away[3] = {1.7f, 3.0f, 1.7f};
    EXPECT_TRUE(dtStatusFailed(query->getHeight(&tile, &square, away, &height)));
    EXPECT_FLOAT_EQ(height, 3.0f);
}

TEST_F(NavMeshAssetTest, TheHeightmapListOfAResourceImageIsViewedOnlyWithinTheImage)
{
    TemporaryFolder folder;
    // Two records after 16 bytes of something else, and 4 more bytes.
    std::vector<uint8_t> imageBytes(16 + 2 * sizeof(HeightmapData) + 4, 0);
    const HeightmapData records[2] = {{Vector3f(1, 2, 3), PPtr<Object>(5)}, {Vector3f(4, 5, 6), PPtr<Object>(7)}};
    std::memcpy(imageBytes.data() + 16, records, sizeof(records));
    ASSERT_TRUE(WriteBytesToFile(imageBytes.data(), static_cast<int>(imageBytes.size()), folder / "image.res"));
    ResourceImage image(folder / "image.res", false);
    ResourceImage* images[3] = {&image, nullptr, nullptr};

    struct Case
    {
        int32_t count;
        uint32_t offset;
        size_t expected;
    };
    const Case cases[] = {
        {2, 16, 2},
        {3, 16, 0},           // one record past the end
        {2, 17, 0},           // misaligned
        {1, 0xfffffff0u, 0},  // offset past the end, size wrapping
        {0x7fffffff, 16, 0},  // a count whose size overflows 32 bits
        {-1, 16, 0},
    };
    for (const Case& c : cases)
    {
        DynamicArray<uint8_t> stored(kMemTempAlloc);
        stored.resize_uninitialized(8);
        std::memcpy(stored.data(), &c.count, 4);
        std::memcpy(stored.data() + 4, &c.offset, 4);
        MemoryCacheReader cacher(stored);
        BinaryReadTransfer reader;
        reader.GetCachedReader().InitRead(cacher, 0, stored.size());
        reader.GetCachedReader().SetResourceImages(images);
        reader.GetCachedReader().SelectResourceImage(0);
        DynamicArray<HeightmapData> heightmaps(kMemNavigation);
        ReadHeightmaps(heightmaps, reader);
        EXPECT_FALSE(reader.GetCachedReader().HasSelectedResourceImage());
        ASSERT_EQ(heightmaps.size(), c.expected) << c.count << " at " << c.offset;
        if (c.expected != 0)
        {
            EXPECT_FALSE(heightmaps.OwnsData());
            EXPECT_EQ(heightmaps[1].position.z, 6.0f);
            EXPECT_EQ(heightmaps[1].terrainData.GetInstanceID(), 7);
        }
    }
}

TEST_F(NavMeshAssetTest, TheWrittenAssetAndSettingsLoadAndPutAnAgentOnTheMesh)
{
    const std::vector<uint8_t> set = BuildSet(MakeFloor(2, 1, 5));
    SerializedTools::Json description;
    description["objects"] = SerializedTools::Json::array(
        {{{"localID", 1}, {"class", "NavMeshSettings"}, {"fields", {{"m_NavMesh", {{"m_FileID", 0}, {"m_PathID", 2}}}}}},
         {{"localID", 2}, {"class", "NavMesh"}, {"fields", {{"m_Name", "Floor"}, {"m_MeshData", set}}}}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    WrittenDataFile file(description, "navigation");
    NavMeshSettings* settings = file.Load<NavMeshSettings>(1);
    ASSERT_NE(settings, nullptr);
    SetManagerInContext(kNavMeshSettingsSlot, settings);
    settings->AwakeFromLoad(kAwakeLoadedFromDisk);
    NavMesh* asset = NavMeshSettings::GetSceneNavMeshAsset();
    ASSERT_NE(asset, nullptr);
    EXPECT_STREQ(asset->GetName(), "Floor");
    EXPECT_EQ(asset->GetMeshData().size(), set.size());
    EXPECT_EQ(Manager().GetInternalNavMesh(), asset->GetNavMesh());

    GameObject& walker = MakeObject("Walker", Vector3f(2, 0, 2));
    NavMeshAgent& agent = Add<NavMeshAgent>(walker);
    EXPECT_TRUE(agent.IsInCrowd());
    DestroyObjectImmediate(&walker, true);
    // The file's objects go with it; the crowd goes with the settings.
    SetManagerInContext(kNavMeshSettingsSlot, nullptr);
}

TEST_F(NavMeshAssetTest, AnAssetWokenAfterItsSettingsHandsTheCrowdItsNewMesh)
{
    NavMesh& asset = MakeNavMeshAsset(MakeFloor(2, 1, 5));
    LoadScene(&asset);
    const dtNavMesh* first = asset.GetNavMesh();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager().GetInternalNavMesh(), first);
    // A scene wakes its managers before its assets: the asset builds again.
    asset.AwakeFromLoad(kAwakeLoadedFromDisk);
    ASSERT_NE(asset.GetNavMesh(), nullptr);
    EXPECT_EQ(Manager().GetInternalNavMesh(), asset.GetNavMesh());
    GameObject& walker = MakeObject("Walker", Vector3f(2, 0, 2));
    EXPECT_TRUE(Add<NavMeshAgent>(walker).IsInCrowd());
}

TEST_F(NavMeshAssetTest, AwakingTheSettingsAgainReleasesTheFirstMeshAfterTheCrowdLetsGo)
{
    NavMesh& asset = MakeNavMeshAsset(MakeFloor(2, 1, 5));
    NavMeshSettings& settings = LoadScene(&asset);
    GameObject& walker = MakeObject("Walker", Vector3f(2, 0, 2));
    NavMeshAgent& agent = Add<NavMeshAgent>(walker);
    ASSERT_TRUE(agent.IsInCrowd());

    settings.AwakeFromLoad(kAwakeLoadedFromDisk);
    // The crowd was cleaned and made again on the second mesh, with the agent back on it.
    EXPECT_EQ(Manager().GetInternalNavMesh(), asset.GetNavMesh());
    EXPECT_NE(Manager().GetCrowd(), nullptr);
    EXPECT_TRUE(agent.IsInCrowd());
    EXPECT_EQ(Crowd().getAgent(agent.GetCrowdHandle())->active, 1);

    // A scene without a mesh: everything leaves and the crowd goes.
    settings.SetNavMesh(nullptr);
    settings.AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_EQ(Manager().GetCrowd(), nullptr);
    EXPECT_FALSE(agent.IsInCrowd());
    EXPECT_EQ(Manager().GetAgentCount(), 1);
}

TEST_F(NavMeshAssetTest, ASettingsSwitchToAnotherAssetLeavesNothingOnTheFirstMesh)
{
    NavMesh& first = MakeNavMeshAsset(MakeFloor(2, 1, 5));
    NavMesh& second = MakeNavMeshAsset(MakeFloor(2, 1, 5));
    NavMeshSettings& settings = LoadScene(&first);
    GameObject& walker = MakeObject("Walker", Vector3f(2, 0, 2));
    NavMeshAgent& agent = Add<NavMeshAgent>(walker);
    ASSERT_TRUE(agent.IsInCrowd());

    settings.SetNavMesh(&second);
    settings.AwakeFromLoad(kAwakeLoadedFromDisk);
    ASSERT_EQ(Manager().GetInternalNavMesh(), second.GetNavMesh());
    // The first mesh goes while the agent walks on the second: nothing may point into it.
    DestroySingleObject(&first);
    ASSERT_TRUE(agent.SetDestination(Vector3f(8, 0, 3)));
    RunFrames(30);
    EXPECT_TRUE(agent.IsInCrowd());
    EXPECT_GT(TransformOf(walker).GetPosition().x, 3.0f);
}
}
}
