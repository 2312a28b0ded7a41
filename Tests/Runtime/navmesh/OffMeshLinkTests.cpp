// Off-mesh links: run-time links made between their transforms (never on "Not Walkable"), made
// again when an end moves by the link radius, made once their game object is active, removed
// with their component; baked links' activation; and agents crossing a link through a carve of
// its tile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/navmesh/NavMeshAgent.h"
#include "Runtime/navmesh/NavMeshObstacle.h"
#include "Runtime/navmesh/OffMeshLink.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Tests/Runtime/navmesh/NavigationTestSupport.h"

namespace NavigationTests
{
namespace
{
// Two islands of unit squares, x 0 to 4 and 6 to 10, z 0 to 5, in two tiles; the baked form has a
// two-way connection from (3.5, 2.5) to (6.5, 2.5).
NavMeshDescription Islands(bool bakedConnection)
{
    const std::string row = "....##....";
    NavMeshDescription description = MakeFloor(2, 1, 5, std::vector<std::string>(5, row));
    if (bakedConnection)
    {
        NavMeshOffMeshDescription con;
        con.start = {3.5f, 0.0f, 2.5f};
        con.end = {6.5f, 0.0f, 2.5f};
        con.bidirectional = true;
        description.tiles[0].offMeshConnections.push_back(con);
    }
    return description;
}

class OffMeshLinkTest : public NavigationTest
{
protected:
    // A link whose ends are game objects of their own, woken as a scene load wakes it.
    OffMeshLink& MakeLink(const Vector3f& start, const Vector3f& end, uint32_t layer = 0, bool active = true)
    {
        m_Start = &TransformOf(MakeObject("Start", start));
        m_End = &TransformOf(MakeObject("End", end));
        GameObject& owner = MakeObject("Link", start, active);
        OffMeshLink& link = Add<OffMeshLink>(owner);
        link.SetStart(m_Start);
        link.SetEnd(m_End);
        link.SetNavMeshLayer(layer);
        link.AwakeFromLoad(kAwakeLoadedFromDisk);
        return link;
    }
    const dtRuntimeOffMeshLink* RuntimeLink(const OffMeshLink& link)
    {
        return NavMeshSettings::GetSceneNavMesh()->getRuntimeOffMeshLink(link.GetRuntimeLinkRef());
    }

    Transform* m_Start = nullptr;
    Transform* m_End = nullptr;
};

TEST_F(OffMeshLinkTest, ALinkJoinsTheIslandsAtRunTimeButNeverOnTheNotWalkableLayer)
{
    LoadScene(Islands(false));
    OffMeshLink& link = MakeLink(Vector3f(3.5f, 0, 2.5f), Vector3f(6.5f, 0, 2.5f));
    OffMeshLink& blocked = MakeLink(Vector3f(3.5f, 0, 1.5f), Vector3f(6.5f, 0, 1.5f), NavMeshLayers::kNotWalkableLayer);
    EXPECT_TRUE(link.NeedsUpdate());
    RunFrames(1);
    ASSERT_NE(RuntimeLink(link), nullptr);
    EXPECT_EQ(RuntimeLink(link)->userId, static_cast<uint32_t>(link.GetInstanceID()));
    EXPECT_FALSE(link.NeedsUpdate());
    EXPECT_EQ(blocked.GetRuntimeLinkRef(), 0u);
    RunFrames(3);
    EXPECT_EQ(blocked.GetRuntimeLinkRef(), 0u);

    // Destroying the component takes its link off the mesh: nothing leads over it any more.
    const dtNavMesh& mesh = *NavMeshSettings::GetSceneNavMesh();
    const dtPolyRef ref = link.GetRuntimeLinkRef();
    ASSERT_NE(mesh.firstRuntimeLink(mesh.getTileByRef(ref), ref), nullptr);
    DestroyObjectImmediate(link.GetGameObject(), true);
    EXPECT_EQ(mesh.firstRuntimeLink(mesh.getTileByRef(ref), ref), nullptr);
    EXPECT_EQ(Manager().GetOffMeshLinkCount(), 1);
}

TEST_F(OffMeshLinkTest, AnAutoUpdatingLinkIsMadeAgainOnceAnEndMovesByItsRadius)
{
    LoadScene(Islands(false));
    OffMeshLink& link = MakeLink(Vector3f(3.5f, 0, 2.5f), Vector3f(6.5f, 0, 2.5f));
    link.SetAutoUpdatePositions(true);
    RunFrames(1);
    ASSERT_NE(RuntimeLink(link), nullptr);
    const float radius = RuntimeLink(link)->rad;
    EXPECT_EQ(radius, 0.5f);

    m_End->SetPosition(Vector3f(6.5f + 0.9f * radius, 0, 2.5f));
    RunFrames(1);
    EXPECT_EQ(RuntimeLink(link)->pos[3], 6.5f) << "within the radius nothing changes";
    m_End->SetPosition(Vector3f(6.5f + radius, 0, 2.5f));
    RunFrames(1);
    ASSERT_NE(RuntimeLink(link), nullptr);
    EXPECT_EQ(RuntimeLink(link)->pos[3], 6.5f + radius);
}

TEST_F(OffMeshLinkTest, ALinkOfAnInactiveGameObjectIsMadeOnTheFirstFrameAfterActivation)
{
    LoadScene(Islands(false));
    OffMeshLink& link = MakeLink(Vector3f(3.5f, 0, 2.5f), Vector3f(6.5f, 0, 2.5f), 0, false);
    EXPECT_TRUE(link.IsRegistered()) << "a following link registers when it wakes";
    RunFrames(2);
    EXPECT_EQ(link.GetRuntimeLinkRef(), 0u);
    EXPECT_TRUE(link.NeedsUpdate());
    link.GetGameObject()->Activate();
    RunFrames(1);
    EXPECT_NE(link.GetRuntimeLinkRef(), 0u);
}

TEST_F(OffMeshLinkTest, ABakedLinkSetsItsConnectionAndDisablingItLeavesTheActivationAsStored)
{
    LoadScene(Islands(true));
    dtNavMesh& mesh = *NavMeshSettings::GetSceneNavMesh();
    const dtPolyRef connection = mesh.getOffMeshConnectionRef(0, 0);
    ASSERT_NE(connection, 0u);
    GameObject& owner = MakeObject("Baked", Vector3f(3.5f, 0, 2.5f));
    OffMeshLink& link = Add<OffMeshLink>(owner);
    link.SetBakedPolyRef(connection);
    link.SetCostOverride(7.0f);
    link.AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_FALSE(link.IsRegistered());
    EXPECT_EQ(mesh.getOffMeshConnectionByRef(connection)->userId, static_cast<uint32_t>(link.GetInstanceID()));
    EXPECT_EQ(mesh.getOffMeshConnectionByRef(connection)->costOverride, 7.0f);

    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    owner.Deactivate(kNormalDeactivate);
    mesh.getTileAndPolyByRefUnsafe(connection, &tile, &poly);
    EXPECT_NE(poly->flags, 0u) << "still active";
    owner.Activate();
    link.SetActivated(false);
    link.AwakeFromLoad(kAwakeLoadedFromDisk);
    mesh.getTileAndPolyByRefUnsafe(connection, &tile, &poly);
    EXPECT_EQ(poly->flags, 0u);
}

// An agent halfway over a connection when its tile is carved keeps crossing it: the rebuilt
// connection's reference is handed to it before the crowd moves.
TEST_F(OffMeshLinkTest, AnAgentCrossingALinkKeepsItThroughACarveOfItsTile)
{
    for (const bool baked : {true, false})
    {
        SCOPED_TRACE(baked ? "baked connection" : "run-time link");
        LoadScene(Islands(baked));
        OffMeshLink* link = baked ? nullptr : &MakeLink(Vector3f(3.5f, 0, 2.5f), Vector3f(6.5f, 0, 2.5f));
        RunFrames(1);
        GameObject& walker = MakeObject("Walker", Vector3f(1, 0, 2.5f));
        NavMeshAgent& agent = Add<NavMeshAgent>(walker);
        ASSERT_TRUE(agent.SetDestination(Vector3f(9, 0, 2.5f)));
        for (int frame = 0; frame < 200 && !agent.IsOnOffMeshLink(); ++frame)
            RunFrames(1);
        ASSERT_TRUE(agent.IsOnOffMeshLink());

        // A carving obstacle far from the link's ends, in the link's tile.
        GameObject& hole = MakeObject("Hole", Vector3f(1.5f, 0, 0.8f));
        NavMeshObstacle& obstacle = Add<NavMeshObstacle>(hole);
        obstacle.SetCarving(true);
        obstacle.AwakeFromLoad(kAwakeDefault);
        RunFrames(1);
        EXPECT_EQ(obstacle.GetChangeFlags(), 0) << "carved";
        ASSERT_TRUE(agent.IsOnOffMeshLink());
        const dtNavMesh& mesh = *NavMeshSettings::GetSceneNavMesh();
        const dtPolyRef expected = baked ? mesh.getOffMeshConnectionRef(0, 0) : link->GetRuntimeLinkRef();
        EXPECT_NE(expected, 0u);
        EXPECT_EQ(agent.GetOffMeshConnectionRef(), expected);

        for (int frame = 0; frame < 200 && walker.GetComponentCount() > 0 &&
                            NavigationTest::TransformOf(walker).GetPosition().x < 8.5f;
             ++frame)
            RunFrames(1);
        EXPECT_GT(NavigationTest::TransformOf(walker).GetPosition().x, 8.5f) << "it reached the far island";
        DestroyObjectImmediate(&hole, true);
        DestroyObjectImmediate(&walker, true);
    }
}
}
}
