// Agents: their stored fields, crowd parameters (and properties that are not numbers), entering
// the crowd (and the warnings when they cannot), walking to a destination over a tile border and
// arriving, turning, frames that stand time still, the manager's agent list, destination
// requests, asking again for a stale partial path and what transform changes do to the crowd
// agent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/navmesh/NavMeshAgent.h"
#include "Runtime/navmesh/NavMeshObstacle.h"
#include "Runtime/navmesh/OffMeshLink.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Tests/Runtime/navmesh/NavigationTestSupport.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace NavigationTests
{
namespace
{
const char* const kSetDestinationError =
    "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.";

// Four tiles of 5 x 5 unit squares: x and z from 0 to 10.
class NavMeshAgentTest : public NavigationTest
{
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        LoadScene(MakeFloor(2, 2, 5));
    }

    // The object gets its position before the component is added, because adding the agent already
    // tries to place it in the crowd.
    NavMeshAgent& MakeAgent(const char* name, const Vector3f& position)
    {
        return Add<NavMeshAgent>(MakeObject(name, position));
    }
    using NavigationTest::TransformOf;
    // This overload would hide the base fixture's TransformOf(GameObject&), so the using
    // declaration above brings that one back into reach.
    Transform& TransformOf(NavMeshAgent& agent) { return NavigationTest::TransformOf(*agent.GetGameObject()); }
    // Dereferences the crowd's entry for the handle, so call it while the agent is in the crowd.
    dtCrowdAgent& CrowdAgent(NavMeshAgent& agent) { return *Crowd().getAgent(agent.GetCrowdHandle()); }
};

// The radius grows with the larger of the absolute x and z scales, the height with the absolute y
// scale. From 0.5 and 2, a scale of (-2, 0.5, -3) gives 0.5 * 3 = 1.5 and 2 * 0.5 = 1.
TEST_F(NavMeshAgentTest, CrowdParametersFollowTheScaleAndPutPriorityTheCrowdsWay)
{
    NavMeshAgent& agent = MakeAgent("Walker", Vector3f(2, 0, 2));
    ASSERT_TRUE(agent.IsInCrowd());
    struct Case
    {
        Vector3f scale;
        float radius;
        float height;
    };
    for (const Case& c : {Case{Vector3f(2, 1, 3), 1.5f, 2.0f}, Case{Vector3f(-2, 0.5f, -3), 1.5f, 1.0f},
                          Case{Vector3f(1, 1, 1), 0.5f, 2.0f}})
    {
        // A scale change reaches the crowd agent through the transform's message.
        TransformOf(agent).SetLocalScale(c.scale);
        EXPECT_FLOAT_EQ(agent.GetCrowdParams().radius, c.radius);
        EXPECT_FLOAT_EQ(CrowdAgent(agent).params.radius, c.radius);
        EXPECT_FLOAT_EQ(CrowdAgent(agent).params.height, c.height);
    }

    struct PriorityCase
    {
        int32_t requested;
        int32_t stored;
        int32_t crowd;
    };
    // The property is clamped to 0 to 99 and the crowd receives 99 minus it, since the two count
    // importance in opposite directions: 150 is stored as 99 and becomes 0, while 50 becomes 49.
    for (const PriorityCase& c : {PriorityCase{150, 99, 0}, PriorityCase{-5, 0, 99}, PriorityCase{50, 50, 49}})
    {
        agent.SetAvoidancePriority(c.requested);
        EXPECT_EQ(agent.GetAvoidancePriority(), c.stored);
        EXPECT_EQ(CrowdAgent(agent).params.priority, c.crowd);
    }

    // Avoidance type 0 must leave just the two flags compared below, and a negative stopping
    // distance is raised to 0.
    agent.SetObstacleAvoidanceType(0);
    agent.SetStoppingDistance(-1.0f);
    // A copy is enough here because both setters have already run.
    const dtCrowdAgentParams params = CrowdAgent(agent).params;
    EXPECT_EQ(params.updateFlags, DT_CROWD_AUTO_TRAVERSE_OFFMESH | DT_CROWD_AUTO_BRAKING);
    EXPECT_EQ(params.avoidanceType, 0);
    EXPECT_EQ(agent.GetStoppingDistance(), 0.0f);
}

// A NaN fails every ordinary comparison, so a careless clamp would let it through to the crowd and
// from there into positions. Here NaN must end at the lower bound and infinity at the upper one.
TEST_F(NavMeshAgentTest, PropertiesThatAreNotNumbersTakeTheirBoundsAndKeepTheAgentOnTheFloor)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshAgent& agent = MakeAgent("Walker", Vector3f(2, 0, 2));
    agent.SetRadius(nan);
    agent.SetHeight(nan);
    agent.SetSpeed(nan);
    agent.SetBaseOffset(nan);
    // Held by reference so that the check after the second SetSpeed sees the new value without
    // fetching the agent again.
    const dtCrowdAgentParams& params = CrowdAgent(agent).params;
    EXPECT_EQ(params.radius, NavMeshAgent::kMinimumSize);
    EXPECT_EQ(params.height, NavMeshAgent::kMinimumSize);
    EXPECT_EQ(params.maxSpeed, 0.0f);
    agent.SetSpeed(std::numeric_limits<float>::infinity());
    EXPECT_EQ(params.maxSpeed, NavMeshAgent::kMaximumSpeed);

    ASSERT_TRUE(agent.SetDestination(Vector3f(8, 0, 8)));
    RunFrames(5);
    const Vector3f position = TransformOf(agent).GetPosition();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    // Exactly 0 also shows that the NaN base offset added nothing to the floor's height.
    EXPECT_EQ(position.y, 0.0f);
}

// Expands an object with no fields given, so the type description holds the engine's own full
// list. Joining each name with its type lets one comparison check names, types and order together.
TEST_F(NavMeshAgentTest, TheStoredFieldsComeInTheirFileOrder)
{
    SerializedTools::Json description;
    description["types"] = SerializedTools::Json::array();
    description["objects"] = SerializedTools::Json::array(
        {{{"localID", 1}, {"class", "NavMeshAgent"}, {"fields", SerializedTools::Json::object()}}});
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    std::vector<std::string> names;
    for (const SerializedTools::Json& field : description["types"].at(0)["fields"])
        names.push_back(field["name"].get<std::string>() + ":" + field["type"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_Radius:float",
                                               "m_Speed:float", "m_Acceleration:float", "avoidancePriority:int",
                                               "m_AngularSpeed:float", "m_StoppingDistance:float",
                                               "m_AutoTraverseOffMeshLink:bool", "m_AutoBraking:bool",
                                               "m_AutoRepath:bool", "m_Height:float", "m_BaseOffset:float",
                                               "m_WalkableMask:unsigned int", "m_ObstacleAvoidanceType:int"}));
}

TEST_F(NavMeshAgentTest, AgentsThatCannotBePlacedWarnAndRefuseRequests)
{
    // 50 units above a floor at height 0, so there is a mesh but no polygon within reach.
    NavMeshAgent& far = MakeAgent("Far", Vector3f(2, 50, 2));
    EXPECT_FALSE(far.IsInCrowd());
    EXPECT_EQ(CountInConsole("Failed to create agent because it is not close enough to the NavMesh"), 1);
    EXPECT_EQ(Manager().GetAgentCount(), 1) << "it stays registered for the next mesh";

    EXPECT_FALSE(far.SetDestination(Vector3f(8, 0, 8)));
    EXPECT_EQ(CountInConsole(kSetDestinationError), 1);
    // Infinity stands for "no known distance", so a caller testing for a small remaining distance
    // does not take an unplaced agent for an arrived one.
    EXPECT_EQ(far.GetRemainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CountInConsole("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a "
                             "NavMesh."),
              1);
    EXPECT_FALSE(far.HasPath());
    EXPECT_EQ(far.GetOffMeshConnectionRef(), 0u);

    // Without a mesh.
    LoadScene(nullptr);
    // Here the mesh itself is absent, which has a warning of its own, different from the one for
    // an agent too far away.
    MakeAgent("Lost", Vector3f(2, 0, 2));
    EXPECT_EQ(CountInConsole("Failed to create agent because there is no valid NavMesh"), 1);
}

// Both agents cross the floor diagonally, about 11.3 units, over the tile borders at x = 5 and z =
// 5. They differ in their stopping distance: 0.5 for one, the default for the other.
TEST_F(NavMeshAgentTest, AnAgentWalksOverATileBorderAndStopsWithinItsStoppingDistance)
{
    NavMeshAgent& walker = MakeAgent("Walker", Vector3f(1, 0, 1));
    NavMeshAgent& endless = MakeAgent("Endless", Vector3f(1, 0, 9));
    walker.SetStoppingDistance(0.5f);
    ASSERT_TRUE(walker.SetDestination(Vector3f(9, 0, 9)));
    ASSERT_TRUE(endless.SetDestination(Vector3f(9, 0, 1)));

    // Arrived (and held by the crowd) once the rest of the way is under the stopping distance,
    // while the crowd agent still heads for its last corner.
    int frame = 0;
    // Latched over all frames, so even a single frame in which the second agent counted as arrived
    // would fail the test.
    bool endlessArrived = false;
    for (; frame < 200 && !walker.HasArrived(); ++frame)
    {
        RunFrames(1);
        endlessArrived = endlessArrived || endless.HasArrived();
    }
    ASSERT_TRUE(walker.HasArrived());
    EXPECT_LT(walker.GetRemainingDistance(), 0.5f);
    EXPECT_EQ(CrowdAgent(walker).stopped, 1);
    // Continues with the same counter, so the second agent gets 200 frames in total however early
    // the first one arrived.
    for (; frame < 200; ++frame)
    {
        RunFrames(1);
        endlessArrived = endlessArrived || endless.HasArrived();
    }
    EXPECT_FALSE(endlessArrived) << "a stopping distance of 0 is never reached";
    EXPECT_EQ(CrowdAgent(endless).stopped, 0);

    const Vector3f reached = TransformOf(walker).GetPosition();
    EXPECT_LT(Magnitude(reached - Vector3f(9, 0, 9)), 0.5f);
    RunFrames(10);
    EXPECT_LT(Magnitude(TransformOf(walker).GetPosition() - reached), 0.05f) << "an arrived agent stays";
    // It does get to its destination; it just never counts as arrived, because no remaining
    // distance is less than 0.
    EXPECT_LT(Magnitude(TransformOf(endless).GetPosition() - Vector3f(9, 0, 1)), 0.1f);
}

// Calls UpdateTransform directly with a velocity written by hand, so no crowd step replaces that
// velocity between the checks.
TEST_F(NavMeshAgentTest, TurningNeverOvershootsAndSlowAgentsKeepTheirHeading)
{
    NavMeshAgent& agent = MakeAgent("Turner", Vector3f(2, 0, 2));
    // Facing +z (yaw 0); the velocity points almost straight back.
    float* velocity = CrowdAgent(agent).vel;
    dtVset(velocity, 0.01f, 0.0f, -1.0f);
    // Yaw is measured from +z towards +x, so this is about 179.4 degrees. The small x part settles
    // which way round to turn; straight back would leave both ways equally long.
    const float heading = std::atan2(0.01f, -1.0f);
    agent.UpdateTransform(1.0f);
    // One second at 120 degrees per second. About 59.4 degrees remain, less than a full step, so
    // the next call has to stop at the heading instead of passing it.
    EXPECT_NEAR(agent.GetYaw(), 120.0f * 3.14159265f / 180.0f, 1e-4f);
    agent.UpdateTransform(1.0f);
    EXPECT_NEAR(agent.GetYaw(), heading, 1e-4f) << "the second step takes only what is left";

    // Below the turning speed the heading stays, but the rotation is written again.
    dtVset(velocity, 0.01f, 0.0f, 0.01f);
    // Changes the transform behind the agent's back: without the notification the stored yaw
    // survives, so the update has to restore the old rotation. Following the slow velocity would
    // have given 45 degrees instead.
    TransformOf(agent).SetRotationWithoutNotification(Quaternionf::Identity());
    agent.UpdateTransform(1.0f);
    EXPECT_NEAR(agent.GetYaw(), heading, 1e-4f);
    EXPECT_NEAR(QuaternionToEuler(TransformOf(agent).GetRotation()).y, heading, 1e-3f);

    // Rotating the transform by hand: the heading is taken from it again.
    TransformOf(agent).SetRotation(EulerToQuaternion(Vector3f(0, 1.0f, 0)));
    // Infinity marks the stored yaw as unknown. Unlike the silent write above, SetRotation
    // notifies the agent, which then drops its own heading.
    EXPECT_EQ(agent.GetYaw(), std::numeric_limits<float>::infinity());
}

// The obstacle and the link lie at z = 8 and 9, away from the agent's way along z = 1, so neither
// explains why it stands still.
TEST_F(NavMeshAgentTest, AFrameWithoutTimeRunsLinksAndCarvingButMovesNothing)
{
    NavMeshAgent& agent = MakeAgent("Walker", Vector3f(1, 0, 1));
    ASSERT_TRUE(agent.SetDestination(Vector3f(9, 0, 1)));
    GameObject& hole = MakeObject("Hole", Vector3f(5, 0, 8));
    NavMeshObstacle& obstacle = Add<NavMeshObstacle>(hole);
    obstacle.SetCarving(true);
    // Awakened by hand after the setters, so the obstacle starts from the carving setting just
    // made.
    obstacle.AwakeFromLoad(kAwakeDefault);
    GameObject& linkObject = MakeObject("Link", Vector3f(1, 0, 9));
    OffMeshLink& link = Add<OffMeshLink>(linkObject);
    link.SetStart(&TransformOf(MakeObject("LinkStart", Vector3f(1, 0, 9))));
    link.SetEnd(&TransformOf(MakeObject("LinkEnd", Vector3f(3, 0, 9))));
    link.AwakeFromLoad(kAwakeDefault);

    // The second argument is the time step. Change flags back at 0 and a link reference other than
    // 0 show that the work was done in spite of it.
    RunFrames(3, 0.0f);
    EXPECT_EQ(obstacle.GetChangeFlags(), 0) << "carved";
    EXPECT_NE(link.GetRuntimeLinkRef(), 0u) << "made";
    EXPECT_EQ(TransformOf(agent).GetPosition(), Vector3f(1, 0, 1));
    EXPECT_EQ(TransformOf(agent).GetRotation(), Quaternionf::Identity());

    // The same request now moves the agent, so the frames without time delayed the walk and did
    // not cancel it.
    RunFrames(3);
    EXPECT_GT(TransformOf(agent).GetPosition().x, 1.0f);
}

// Removal does not keep the order: [first, middle, last] becomes [first, last]. An agent that is
// enabled again joins at the end, so an index is not a lasting name for an agent.
TEST_F(NavMeshAgentTest, LeavingTheListMovesTheLastAgentIntoTheFreedPlace)
{
    NavMeshAgent& first = MakeAgent("First", Vector3f(1, 0, 1));
    NavMeshAgent& middle = MakeAgent("Middle", Vector3f(2, 0, 1));
    NavMeshAgent& last = MakeAgent("Last", Vector3f(3, 0, 1));
    ASSERT_EQ(Manager().GetAgentCount(), 3);
    middle.SetEnabled(false);
    ASSERT_EQ(Manager().GetAgentCount(), 2);
    EXPECT_EQ(Manager().GetAgent(0), &first);
    EXPECT_EQ(Manager().GetAgent(1), &last);
    EXPECT_FALSE(middle.IsInCrowd());
    // Empties place 1 again, so that the returning agent has to appear there.
    last.SetEnabled(false);
    ASSERT_EQ(Manager().GetAgentCount(), 1);
    middle.SetEnabled(true);
    EXPECT_EQ(Manager().GetAgent(1), &middle);
    EXPECT_TRUE(middle.IsInCrowd());
}

TEST_F(NavMeshAgentTest, DestinationsOnTheSamePolygonAdjustTheTargetOthersAskForAPath)
{
    NavMeshAgent& agent = MakeAgent("Walker", Vector3f(1, 0, 1));
    ASSERT_TRUE(agent.SetDestination(Vector3f(8.5f, 0, 8.5f)));
    EXPECT_EQ(agent.GetDestination(), Vector3f(8.5f, 0, 8.5f));
    // Lets the crowd work off the first request; the count of 0 below makes each later count of 1
    // the doing of the call just before it.
    RunFrames(3);
    ASSERT_TRUE(agent.HasPath());
    ASSERT_EQ(Crowd().getMoveRequestCount(), 0);

    // (8.7, 8.6) lies in the same unit square as (8.5, 8.5), so the path's last polygon stays and
    // just the end point moves. (6.5, 8.5) is two squares away and needs a new search.
    ASSERT_TRUE(agent.SetDestination(Vector3f(8.7f, 0, 8.6f)));
    ASSERT_EQ(Crowd().getMoveRequestCount(), 1);
    EXPECT_EQ(Crowd().getMoveRequest(0)->state, DT_MOVEREQUEST_TARGET_ADJUSTING);
    RunFrames(1);
    ASSERT_TRUE(agent.SetDestination(Vector3f(6.5f, 0, 8.5f)));
    ASSERT_EQ(Crowd().getMoveRequestCount(), 1);
    EXPECT_EQ(Crowd().getMoveRequest(0)->state, DT_MOVEREQUEST_REQUESTING);

    // No polygon near: refused, but the request is remembered for a later repath.
    EXPECT_FALSE(agent.SetDestination(Vector3f(40, 0, 40)));
    // The two getters part ways after a refusal: one gives what was asked for, the other the last
    // destination that was accepted.
    EXPECT_EQ(agent.GetRequestedDestination(), Vector3f(40, 0, 40));
    EXPECT_EQ(agent.GetDestination(), Vector3f(6.5f, 0, 8.5f));
}

// Position flows both ways: a moved transform carries the crowd agent along, and the crowd agent's
// position plus the base offset is written back to the transform.
TEST_F(NavMeshAgentTest, MovingTheTransformMovesTheCrowdAgentAndTheBaseOffsetLiftsTheTransform)
{
    NavMeshAgent& agent = MakeAgent("Walker", Vector3f(1, 0, 1));
    TransformOf(agent).SetPosition(Vector3f(4, 0, 6));
    EXPECT_NEAR(CrowdAgent(agent).npos[0], 4.0f, 1e-4f);
    EXPECT_NEAR(CrowdAgent(agent).npos[2], 6.0f, 1e-4f);

    agent.SetBaseOffset(1.0f);
    EXPECT_NEAR(TransformOf(agent).GetPosition().y, 1.0f, 1e-5f);
    // Frames must not add the offset a second time: the height stays at 1 and does not climb to 2.
    RunFrames(2);
    EXPECT_NEAR(TransformOf(agent).GetPosition().y, 1.0f, 1e-4f) << "the feet stay on the floor";

    // Without position updates the transform stays where it is put; switching them on again
    // brings the crowd agent to it.
    agent.SetUpdatePosition(false);
    ASSERT_TRUE(agent.SetDestination(Vector3f(9, 0, 9)));
    // The crowd agent walks off during these frames while the transform stays at x = 4, so the
    // check after switching updates on again proves a real jump back.
    RunFrames(10);
    EXPECT_NEAR(TransformOf(agent).GetPosition().x, 4.0f, 1e-5f);
    agent.SetUpdatePosition(true);
    EXPECT_NEAR(CrowdAgent(agent).npos[0], 4.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, APartialPathMadeStaleIsAskedForAgainOnlyWithinTheRadiusOfItsEnd)
{
    // x 0 to 10, z 0 to 5, with a strip of layer 3 (x 5 to 6) the agents may not walk on: the way
    // to (9, 0, 2.5) is partial and ends at the strip. A link made across the strip changes the
    // mesh, so the path goes stale.
    std::vector<std::string> rows(5, "..........");
    // Column 5 of every row, so the strip spans the full depth of the floor and there is no way
    // round it.
    for (std::string& row : rows)
        row[5] = '3';
    LoadScene(MakeFloor(2, 1, 5, rows));
    struct Case
    {
        const char* name;
        bool autoRepath;
        // Frames walked before the link is made: 55 reach the strip, 3 leave the agent 3.9 away.
        int framesBeforeLink;
        bool staleAfterTheLink;
        float endX;
    };
    // The end positions tell the outcomes apart: x = 5 is the near edge of the strip, where an
    // agent without repath stays, and x = 9 is the destination, reached over the link.
    for (const Case& c : {Case{"AtTheEnd", true, 55, false, 9.0f}, Case{"WithoutRepath", false, 55, true, 5.0f},
                          Case{"FarFromTheEnd", true, 3, true, 9.0f}})
    {
        NavMeshAgent& agent = MakeAgent(c.name, Vector3f(1, 0, 2.5f));
        agent.SetAutoRepath(c.autoRepath);
        // Clears bit 3, the strip's layer, before the destination is set, so that the first search
        // already stops at the strip.
        agent.SetWalkableMask(~(1u << 3));
        ASSERT_TRUE(agent.SetDestination(Vector3f(9, 0, 2.5f)));
        RunFrames(c.framesBeforeLink);
        ASSERT_TRUE(agent.IsPathPartial()) << c.name;
        ASSERT_FALSE(agent.IsPathStale()) << c.name;

        GameObject& linkObject = MakeObject("Bridge", Vector3f(5.5f, 0, 2.5f));
        OffMeshLink& link = Add<OffMeshLink>(linkObject);
        // The ends sit in the squares just before and just after the strip, both walkable for the
        // agent.
        link.SetStart(&TransformOf(MakeObject("BridgeStart", Vector3f(4.5f, 0, 2.5f))));
        link.SetEnd(&TransformOf(MakeObject("BridgeEnd", Vector3f(6.5f, 0, 2.5f))));
        link.AwakeFromLoad(kAwakeDefault);
        // The link is made in the first frame, the new path (over it) arrives in the second.
        RunFrames(2);
        EXPECT_EQ(agent.IsPathStale(), c.staleAfterTheLink) << c.name;
        // Far from its end an agent walks on to it first, and asks there.
        RunFrames(80);
        EXPECT_NEAR(TransformOf(agent).GetPosition().x, c.endX, 0.05f) << c.name;
        // The link has to go before the next case, or that agent would find a complete path at
        // once and never hold a partial one.
        DestroyObjectImmediate(&linkObject, true);
        DestroyObjectImmediate(agent.GetGameObject(), true);
    }
}
}
}
