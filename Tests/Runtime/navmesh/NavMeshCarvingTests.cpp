// Carving obstacles through the player loop: when an obstacle is cut again (turns and moves
// against its threshold, adding up), tiles restored when it moves or goes, the cut order fixed by
// position, tiles that only touch an obstacle left alone, switching carving off, the stored
// fields, and sizes that are not numbers.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/navmesh/NavMeshCarving.h"
#include "Runtime/navmesh/NavMeshObstacle.h"
#include "Tests/Runtime/navmesh/CarvingTestSupport.h"
#include "Tests/Runtime/navmesh/NavigationTestSupport.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace NavigationTests
{
namespace
{
// Two tiles of 5 x 5 unit squares, x 0 to 10, z 0 to 5, for agents of radius 0.5.
class NavMeshCarvingTest : public NavigationTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it empties the scene's settings slot, which
        // LoadScene then fills. The other way round, the settings just loaded would be taken out
        // of the slot again.
        NavigationTest::SetUp();
        LoadScene(MakeFloor(2, 1, 5));
    }

    // Sets sizes and carving first and wakes the obstacle last. The mesh itself is cut by a later
    // frame, so callers run one before they look at the floor.
    NavMeshObstacle& MakeCarver(const char* name, const Vector3f& position, float radius = 0.5f, float height = 2.0f)
    {
        NavMeshObstacle& obstacle = Add<NavMeshObstacle>(MakeObject(name, position));
        obstacle.SetRadius(radius);
        obstacle.SetHeight(height);
        obstacle.SetCarving(true);
        obstacle.AwakeFromLoad(kAwakeDefault);
        return obstacle;
    }
    // This overload hides the base class's one, which takes a GameObject, so the call inside has
    // to be qualified.
    Transform& TransformOf(NavMeshObstacle& obstacle) { return NavigationTest::TransformOf(*obstacle.GetGameObject()); }
    const dtMeshTile& Tile(int index) { return *NavMeshSettings::GetSceneNavMesh()->getTile(index); }
    // Finds the tile under the point, then looks for a polygon there; a negative index means a
    // hole. The tile pointer is used unchecked, so the point must lie on the floor, here x 0 to 10
    // and z 0 to 5.
    bool WalkableAt(float x, float z)
    {
        const dtNavMesh& mesh = *NavMeshSettings::GetSceneNavMesh();
        int tx, ty;
        const float point[3] = {x, 0.0f, z};
        mesh.calcTileLoc(point, &tx, &ty);
        return PolygonAt(*mesh.getTileAt(tx, ty, 0), x, z) >= 0;
    }
};

TEST_F(NavMeshCarvingTest, AnObstacleIsCutAgainOnlyOnceItTurnsPastItsThreshold)
{
    // Extents (1, 1, 1) at scale 1: a turn of a is a^2 * 3 * 3 against the threshold squared.
    NavMeshObstacle& obstacle = MakeCarver("Box", Vector3f(2.5f, 0, 2.5f), 1.0f, 1.0f);
    obstacle.SetMoveThreshold(0.15f);
    RunFrames(1);
    ASSERT_EQ(obstacle.GetChangeFlags(), 0);

    // 0.04^2 * 9 = 0.0144 against 0.15^2 = 0.0225.
    TransformOf(obstacle).SetRotation(EulerToQuaternion(Vector3f(0, 0.04f, 0)));
    EXPECT_EQ(obstacle.GetChangeFlags(), NavMeshObstacle::kRotated);
    EXPECT_FALSE(obstacle.NeedsCarveUpdate()) << "0.0144 is under 0.0225";
    // A frame that does not cut leaves the flag set, so the pending turn is still known to later
    // frames.
    RunFrames(1);
    EXPECT_EQ(obstacle.GetChangeFlags(), NavMeshObstacle::kRotated);

    // The rotation is absolute, so the obstacle now stands 0.1 from the pose it was cut in: 0.1^2
    // * 9 = 0.09.
    TransformOf(obstacle).SetRotation(EulerToQuaternion(Vector3f(0, 0.1f, 0)));
    EXPECT_TRUE(obstacle.NeedsCarveUpdate()) << "0.09 is over 0.0225";
    RunFrames(1);
    EXPECT_EQ(obstacle.GetChangeFlags(), 0);
}

TEST_F(NavMeshCarvingTest, SmallMovesAddUpUntilTheThresholdAndTheOldHoleIsRestored)
{
    NavMeshObstacle& obstacle = MakeCarver("Hole", Vector3f(2.5f, 0, 2.5f));
    obstacle.SetMoveThreshold(0.5f);
    RunFrames(1);
    ASSERT_FALSE(WalkableAt(2.5f, 2.5f));
    // The hole reaches about 1 from its centre, the obstacle's 0.5 plus the agents' 0.5, so it
    // spans z 1.5 to 3.5 and leaves 4.6 free.
    ASSERT_TRUE(WalkableAt(2.5f, 4.6f));

    TransformOf(obstacle).SetPosition(Vector3f(2.5f, 0, 2.2f));
    RunFrames(1);
    EXPECT_NE(obstacle.GetChangeFlags(), 0) << "0.3 is under the threshold: not cut again";
    // Each step is 0.3, under the threshold of 0.5. Only the distance from the place of the last
    // cut, 2.5 - 1.9 = 0.6, passes it; measured from frame to frame, the obstacle would never be
    // cut again.
    TransformOf(obstacle).SetPosition(Vector3f(2.5f, 0, 1.9f));
    RunFrames(1);
    EXPECT_EQ(obstacle.GetChangeFlags(), 0) << "0.6 in all";
    EXPECT_FALSE(WalkableAt(2.5f, 1.9f));
    // The new hole spans about z 0.9 to 2.9, so 3.3 lies in the old hole only.
    EXPECT_TRUE(WalkableAt(2.5f, 3.3f)) << "the old hole's far side is floor again";
}

TEST_F(NavMeshCarvingTest, RemovingAnObstacleRestoresItsTilesAsBaked)
{
    // Copies of the bytes, taken before the first cut, to compare with after the tiles have been
    // replaced.
    const std::vector<uint8_t> baked[2] = {TileBytes(Tile(0)), TileBytes(Tile(1))};
    // Across the border: both tiles are cut.
    NavMeshObstacle& obstacle = MakeCarver("Hole", Vector3f(5.0f, 0, 2.5f));
    // This hole spans about x 7 to 9 and so stays within tile 1.
    NavMeshObstacle& other = MakeCarver("Other", Vector3f(8.0f, 0, 2.5f));
    RunFrames(1);
    ASSERT_NE(TileBytes(Tile(0)), baked[0]);
    ASSERT_FALSE(WalkableAt(5.2f, 2.5f));

    DestroyObjectImmediate(obstacle.GetGameObject(), true);
    RunFrames(1);
    // No obstacle reaches tile 0 any more, so it must match byte for byte. Tile 1 is still cut by
    // the other obstacle and is checked by points instead.
    EXPECT_EQ(TileBytes(Tile(0)), baked[0]);
    EXPECT_TRUE(WalkableAt(5.2f, 2.5f));
    EXPECT_FALSE(WalkableAt(8.0f, 2.5f)) << "the obstacle still there is cut again";
    EXPECT_EQ(Manager().GetCarving()->GetRecordCount(), 1);
    (void)other;
}

TEST_F(NavMeshCarvingTest, ObstaclesAreCutInTheOrderOfTheirPositionsNotOfTheirRegistration)
{
    const Vector3f positions[2] = {Vector3f(2.0f, 0, 2.5f), Vector3f(2.8f, 0, 2.0f)};
    std::vector<uint8_t> results[2];
    // Both passes use the same two places with the order of creation swapped. The holes overlap,
    // so the order of the cuts can show in the resulting polygons, and equal bytes mean an equal
    // order.
    for (int order = 0; order < 2; ++order)
    {
        NavMeshObstacle& first = MakeCarver("First", positions[order]);
        NavMeshObstacle& second = MakeCarver("Second", positions[1 - order]);
        RunFrames(1);
        results[order] = TileBytes(Tile(0));
        DestroyObjectImmediate(first.GetGameObject(), true);
        DestroyObjectImmediate(second.GetGameObject(), true);
        // This frame restores the tile, so that the second pass starts from the same floor as the
        // first.
        RunFrames(1);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(NavMeshCarvingTest, ATileThatOnlyTouchesAnObstacleIsNeitherRestoredNorCut)
{
    // Tile 1's box starts at x 4.5 (its bounds grown by the radius); the box ends there.
    const dtTileRef before[2] = {NavMeshSettings::GetSceneNavMesh()->getTileRef(&Tile(0)),
                                 NavMeshSettings::GetSceneNavMesh()->getTileRef(&Tile(1))};
    // The box ends at x 4.0 + 0.5 = 4.5, exactly where tile 1's begins.
    MakeCarver("Edge", Vector3f(4.0f, 0, 2.5f), 0.5f);
    RunFrames(1);
    // The reference tells more than the bytes: a tile taken out and put back gets a new one even
    // if its content is the same.
    EXPECT_NE(NavMeshSettings::GetSceneNavMesh()->getTileRef(&Tile(0)), before[0]);
    EXPECT_EQ(NavMeshSettings::GetSceneNavMesh()->getTileRef(&Tile(1)), before[1]);
}

TEST_F(NavMeshCarvingTest, AnObstacleGoneJustBeforeAnotherMeshLoadsLeavesThatMeshAsBaked)
{
    NavMeshObstacle& obstacle = MakeCarver("Hole", Vector3f(8.0f, 0, 2.5f));
    RunFrames(1);
    // No frame runs between this and the load, so the restoring of tile 1 is still pending when
    // the mesh is exchanged.
    DestroyObjectImmediate(obstacle.GetGameObject(), true);
    LoadScene(MakeFloor(2, 1, 5));
    // Taken after the load and before the frame. Both floors are built alike, so only the
    // reference can show that the tile was replaced.
    const dtTileRef loaded = NavMeshSettings::GetSceneNavMesh()->getTileRef(&Tile(1));
    RunFrames(1);
    EXPECT_EQ(NavMeshSettings::GetSceneNavMesh()->getTileRef(&Tile(1)), loaded) << "nothing of the old mesh is restored";
}

TEST_F(NavMeshCarvingTest, SwitchingCarvingOffRestoresTheAreaAndMakesACrowdObstacle)
{
    NavMeshObstacle& obstacle = MakeCarver("Hole", Vector3f(2.5f, 0, 2.5f));
    EXPECT_EQ(obstacle.GetCrowdHandle(), -1);
    RunFrames(1);
    ASSERT_FALSE(WalkableAt(2.5f, 2.5f));

    obstacle.SetCarving(false);
    obstacle.AwakeFromLoad(kAwakeDefault);
    // The obstacle leaves carving as soon as it wakes, but its hole stays in the mesh until the
    // next frame.
    EXPECT_FALSE(obstacle.IsInCarving());
    EXPECT_NE(obstacle.GetCrowdHandle(), -1);
    RunFrames(1);
    EXPECT_TRUE(WalkableAt(2.5f, 2.5f));
    EXPECT_EQ(Crowd().getObstacleCount(), 1);
}
TEST_F(NavMeshCarvingTest, TheStoredFieldsComeInTheirFileOrder)
{
    SerializedTools::Json description;
    // Left empty: the expansion fills in the type whose fields are read below.
    description["types"] = SerializedTools::Json::array();
    description["objects"] = SerializedTools::Json::array(
        {{{"localID", 1}, {"class", "NavMeshObstacle"}, {"fields", SerializedTools::Json::object()}}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    std::vector<std::string> names;
    for (const SerializedTools::Json& field : description["types"].at(0)["fields"])
        names.push_back(field["name"].get<std::string>() + ":" + field["type"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_Radius:float",
                                               "m_Height:float", "m_MoveThreshold:float", "m_Carve:bool"}));
}

TEST_F(NavMeshCarvingTest, SizesThatAreNotNumbersTakeTheSmallestSize)
{
    // NaN compares false with everything, so a plain "less than the minimum" test would let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshObstacle& carver = MakeCarver("Hole", Vector3f(2.5f, 0, 2.5f), nan, nan);
    EXPECT_EQ(carver.GetRadius(), NavMeshObstacle::kMinimumSize);
    EXPECT_EQ(carver.GetHeight(), NavMeshObstacle::kMinimumSize);
    RunFrames(1);
    EXPECT_FALSE(WalkableAt(2.5f, 2.5f)) << "cut as a thin post, grown by the agents' radius";
    // This point is 1.5 from the post, whose hole reaches little more than 0.5. It and the one in
    // the other tile show that the rest of the floor survives.
    EXPECT_TRUE(WalkableAt(1.0f, 2.5f));
    EXPECT_TRUE(WalkableAt(7.5f, 2.5f));
}
}
}
