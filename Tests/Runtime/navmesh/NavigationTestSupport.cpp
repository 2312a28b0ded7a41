/*
 * Turns floor descriptions into navigation mesh sets and runs the life of a test around them.
 * SetUp sets the scene's settings aside, LoadScene puts settings naming the test's mesh into the
 * empty slot, and RunFrames drives everything through the real player loop. Assets, settings and
 * game objects made here are noted by instance ID in one list. TearDown destroys what is left of
 * them, checks that the navigation manager is empty, and only then puts the earlier settings back.
 */
#include "Tests/Runtime/navmesh/NavigationTestSupport.h"

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/player/PlayerLoop.h"

namespace NavigationTests
{
NavMeshDescription MakeFloor(int tilesX, int tilesZ, int tileSize, std::vector<std::string> rows,
                             float walkableRadius)
{
    NavMeshDescription description;
    description.tileWidth = static_cast<float>(tileSize);
    description.tileHeight = static_cast<float>(tileSize);
    for (int z = 0; z < tilesZ; ++z)
    {
        for (int x = 0; x < tilesX; ++x)
        {
            NavMeshTileDescription tile;
            tile.x = x;
            tile.y = z;
            tile.walkableRadius = walkableRadius;
            NavMeshGridDescription grid;
            grid.origin = {static_cast<float>(x * tileSize), 0.0f, static_cast<float>(z * tileSize)};
            grid.columns = tileSize;
            grid.rows = tileSize;
            // The rows describe the whole floor and each tile cuts out its own part. With tiles of
            // 5, tile (1, 0) takes characters 5 to 9 of rows 0 to 4, so "....##...." gives it
            // "#....". If given, there must be tilesZ * tileSize rows of at least tilesX *
            // tileSize characters.
            for (int row = 0; row < tileSize && !rows.empty(); ++row)
                grid.cells.push_back(rows[static_cast<size_t>(z * tileSize + row)].substr(
                    static_cast<size_t>(x * tileSize), static_cast<size_t>(tileSize)));
            tile.grids.push_back(grid);
            description.tiles.push_back(tile);
        }
    }
    return description;
}

std::vector<uint8_t> BuildSet(const NavMeshDescription& description)
{
    std::vector<uint8_t> set;
    std::string error;
    EXPECT_TRUE(BuildNavMeshSet(description, set, error)) << error;
    return set;
}

void NavigationTest::SetUp()
{
    ASSERT_NE(GetNavMeshManager(), nullptr);
    m_Layers->Reset();
    m_Time->SetFixedTimestep(0.02f);
    m_Time->ResetTime();
    // Remembered and taken out, so that LoadScene makes settings of its own instead of changing
    // these.
    m_PreviousSettings = GetManagerFromContext(kNavMeshSettingsSlot);
    SetManagerInContext(kNavMeshSettingsSlot, nullptr);
}

void NavigationTest::TearDown()
{
    m_Time->SetFrameTimeStep(0.0f);
    // IDs are kept rather than pointers because a test may already have destroyed an object; its
    // ID is then no longer found and is skipped.
    for (InstanceID instanceID : m_Made)
    {
        if (Object* object = FindObjectInMap(instanceID))
            DestroyObjectImmediate(object, true);
    }
    // The settings leave their slot when destroyed: the scene's crowd goes with them.
    EXPECT_EQ(Manager().GetAgentCount(), 0);
    EXPECT_EQ(Manager().GetObstacleCount(), 0);
    EXPECT_EQ(Manager().GetOffMeshLinkCount(), 0);
    EXPECT_EQ(Manager().GetCrowd(), nullptr);
    // Must follow the destruction above, which clears the slot.
    SetManagerInContext(kNavMeshSettingsSlot, m_PreviousSettings);
}

NavMesh& NavigationTest::MakeNavMeshAsset(const NavMeshDescription& description)
{
    NavMesh* asset = CreateObjectOfType<NavMesh>();
    m_Made.push_back(asset->GetInstanceID());
    const std::vector<uint8_t> set = BuildSet(description);
    asset->SetMeshData(set.data(), set.size());
    return *asset;
}

NavMeshSettings& NavigationTest::LoadScene(NavMesh* asset)
{
    NavMeshSettings* settings = static_cast<NavMeshSettings*>(GetManagerFromContext(kNavMeshSettingsSlot));
    // A second load in the same test reuses the settings in the slot and only exchanges their
    // mesh.
    if (settings == nullptr)
    {
        settings = CreateObjectOfType<NavMeshSettings>();
        m_Made.push_back(settings->GetInstanceID());
        SetManagerInContext(kNavMeshSettingsSlot, settings);
    }
    // The mesh is named before the settings wake, so they wake with it in place.
    settings->SetNavMesh(asset);
    settings->AwakeFromLoad(kAwakeLoadedFromDisk);
    return *settings;
}

GameObject& NavigationTest::MakeObject(const char* name, const Vector3f& position, bool active)
{
    GameObject* gameObject = CreateGameObjectWithHideFlags(name, false, 0, "Transform", nullptr);
    m_Made.push_back(gameObject->GetInstanceID());
    // Placed before it is activated, and before callers add components to it.
    TransformOf(*gameObject).SetPosition(position);
    if (active)
        gameObject->Activate();
    return *gameObject;
}

Transform& NavigationTest::TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.GetTransformComponent());
}

Component* NavigationTest::AddEngineComponent(GameObject& gameObject, ClassID classID)
{
    std::string error;
    Component* component = AddComponent(gameObject, classID, nullptr, &error);
    EXPECT_EQ(error, "");
    return component;
}

void NavigationTest::RunFrames(int count, float seconds)
{
    // For 0 seconds each frame still steps the clock by 1, but the scale of 0 keeps game time
    // still.
    m_Time->SetTimeScale(seconds == 0.0f ? 0.0f : 1.0f);
    m_Time->SetFrameTimeStep(seconds == 0.0f ? 1.0f : seconds);
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(PlayerLoop());
}

int NavigationTest::CountInConsole(const std::string& text) const
{
    int count = 0;
    const std::string& console = m_Console.Text();
    // The search goes on behind each match, so overlapping ones count once: "aa" is found once in
    // "aaa". The text must not be empty, or the search would never advance.
    for (size_t at = console.find(text); at != std::string::npos; at = console.find(text, at + text.size()))
        ++count;
    return count;
}
}
