/*
 * Steps a dtCrowd by 0.1 at a time on small generated meshes and checks paths, steering,
 * collisions, off-mesh crossings and the split into jobs. CrowdOnMesh owns the mesh and the crowd;
 * a test adds agents, requests targets, calls update, and reads the results straight from the
 * agent slots. A request starts no movement by itself, since the path search and the steering
 * happen in the updates that follow. Two checks need no mesh: the job count formula and the
 * velocity sampler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/navmesh/pathfinding/Crowd.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Tests/Runtime/navmesh/pathfinding/NavMeshFixtures.h"

namespace
{
// The braces zero the fields not set here. Equal priorities make two agents share a push evenly,
// and a mask with all bits set shuts no polygon out. Tests change single fields where they need
// other behaviour.
dtCrowdAgentParams AgentParams(float radius = 0.3f, float maxSpeed = 2.0f)
{
    dtCrowdAgentParams params = {};
    params.radius = radius;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = maxSpeed;
    params.priority = 50;
    params.updateFlags = DT_CROWD_LOCAL_STEERING | DT_CROWD_AUTO_TRAVERSE_OFFMESH | DT_CROWD_AUTO_BRAKING;
    params.avoidanceType = 0;
    params.walkableMask = 0xffffffff;
    return params;
}

// A crowd of 4 slots on a loaded mesh, its steering on the calling thread unless told otherwise.
class CrowdOnMesh
{
public:
    explicit CrowdOnMesh(const NavMeshDescription& description) : loaded(description)
    {
        EXPECT_EQ(loaded.status, DT_SUCCESS);
        EXPECT_TRUE(crowd.init(4, 100));
        EXPECT_TRUE(crowd.initNavigation(&loaded.mesh, 5.0f));
        crowd.useJobScheduler(nullptr);
    }

    // The slot index comes back through the reference; after a failed add the result is -1, and
    // the expectation names the place.
    int add(float x, float z, const dtCrowdAgentParams& params = AgentParams())
    {
        const float pos[3] = {x, 0.0f, z};
        int index = -1;
        EXPECT_TRUE(crowd.addAgent(pos, &params, index)) << x << " " << z;
        return index;
    }

    // The polygon is looked up from the same x and z as the point, so both agree. The call only
    // files the request, and a later update works on it.
    void moveTo(int index, float x, float z)
    {
        const float pos[3] = {x, 0.0f, z};
        EXPECT_TRUE(crowd.requestMoveTarget(index, loaded.polyAt(x, z), pos));
    }

    // Points into the agent itself, so the values change with the next update.
    const float* pos(int index) { return crowd.getAgent(index)->npos; }

    // Declared before the crowd, so the mesh is built first and destroyed last; the crowd is given
    // its address.
    LoadedNavMesh loaded;
    dtCrowd crowd;
};

NavMeshDescription RoomDescription()
{
    NavMeshDescription description;
    description.tiles.push_back(MakeGridTile(0, 0, 0.0f, 0.0f, 10, 10));
    return description;
}

// Puts begin and end in one list, an end as the negative section number, so order and nesting can
// be compared in a single check. Section 0 could not be told apart this way.
class RecordingProfiler : public dtCrowdProfiler
{
public:
    void begin(int section) override { calls.push_back(section); }
    void end(int section) override { calls.push_back(-section); }
    std::vector<int> calls;
};
}

TEST(Crowd, JobsComeInFiftiesUpToSixteenOrFourPerThread)
{
    struct Case
    {
        int agents, workers, jobs;
    };
    // One job per full fifty agents, at least one: 160 gives 3. The calling thread counts beside
    // the workers, so with one worker the limit is 4 * 2 = 8 and cuts the 10 jobs of 500 agents
    // down. 10000 agents would make 200 jobs and stop at 16. Without workers there is one job
    // whatever the number of agents.
    const Case cases[] = {{49, 3, 1}, {100, 3, 2}, {10000, 3, 16}, {200, 3, 4}, {500, 0, 1}, {500, 1, 8}, {160, 2, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(dtCrowd::computeJobCount(c.agents, c.workers), c.jobs) << c.agents << " " << c.workers;

    // On a real scheduler of three workers: 49 agents on the calling thread, 100 in two jobs of 50.
    JobScheduler scheduler(3, 16, -1);
    CrowdOnMesh on(MakeTwoTileDescription());
    on.crowd.useJobScheduler(&scheduler);
    for (int i = 0; i < 100; ++i)
    {
        // Twenty agents to a row, one unit apart, in five rows.
        on.add(-9.5f + static_cast<float>(i % 20), 0.5f + static_cast<float>(i / 20));
        if (i == 48)
        {
            on.crowd.update(0.1f, nullptr);
            EXPECT_EQ(on.crowd.getLastJobCount(), 1);
        }
    }
    on.crowd.update(0.1f, nullptr);
    ASSERT_EQ(on.crowd.getLastJobCount(), 2);
    // The ranges are half open and join without a gap. They end at 100 although doubling from 4
    // has made 128 slots, so the jobs divide the agents and not the slots.
    EXPECT_EQ(on.crowd.getJobSlice(0).begin, 0);
    EXPECT_EQ(on.crowd.getJobSlice(0).end, 50);
    EXPECT_EQ(on.crowd.getJobSlice(1).end, 100);
}

TEST(Crowd, SlotsGrowByDoublingAndAFailedAddKeepsItsSlot)
{
    CrowdOnMesh on(MakeTwoTileDescription());
    // The count is that of slots, not of agents: it is 4 before the first add and stays 4 until a
    // fifth agent needs room.
    EXPECT_EQ(on.crowd.getAgentCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(on.add(-5.5f + static_cast<float>(i), 5.5f), i);
    EXPECT_EQ(on.crowd.getAgentCount(), 4);
    EXPECT_EQ(on.add(-1.5f, 5.5f), 4);
    EXPECT_EQ(on.crowd.getAgentCount(), 8);

    // Far off the mesh: refused, and the next agent takes the same slot.
    const float away[3] = {60.0f, 0.0f, 60.0f};
    const dtCrowdAgentParams params = AgentParams();
    // Starts as a valid index, so the -1 below can only come from the failed call.
    int index = 3;
    EXPECT_FALSE(on.crowd.addAgent(away, &params, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(on.add(-5.5f, 2.5f), 5);

    // removeAgent takes the index by reference and sets it to -1, which keeps the caller from
    // using the slot again by mistake. The freed slot 2 is then handed out ahead of 6 and 7, which
    // were never used.
    int removed = 2;
    on.crowd.removeAgent(removed);
    EXPECT_EQ(removed, -1);
    EXPECT_FALSE(on.crowd.getAgent(2)->active);
    EXPECT_EQ(on.add(-5.5f, 1.5f), 2);
}

TEST(Crowd, AreaCostsAndWalkableMasks)
{
    CrowdOnMesh on(MakeTwoTileDescription());
    const int index = on.add(-5.5f, 5.5f);
    float costs[40];
    for (int i = 0; i < 40; ++i)
        costs[i] = static_cast<float>(i + 1);
    on.crowd.setAgentAreaCosts(index, costs, 40);
    EXPECT_EQ(on.crowd.getFilter(index)->getAreaCost(31), 32.0f);
    EXPECT_EQ(on.crowd.getFilter(index)->getAreaCost(0), 1.0f);

    // A new agent in a reused slot starts with the default costs.
    int removed = index;
    on.crowd.removeAgent(removed);
    const int again = on.add(-5.5f, 5.5f);
    ASSERT_EQ(again, index);
    EXPECT_EQ(on.crowd.getFilter(again)->getAreaCost(31), 1.0f);

    // With a path: an unchanged mask marks nothing stale, a new one does.
    on.moveTo(again, 5.5f, 5.5f);
    // Three updates are enough to find the path and its corners. The two assertions make sure
    // there is a fresh corridor, without which the stale checks would prove nothing.
    for (int i = 0; i < 3; ++i)
        on.crowd.update(0.1f, nullptr);
    ASSERT_GT(on.crowd.getAgent(again)->ncorners, 0);
    ASSERT_FALSE(on.crowd.getAgent(again)->corridor.isStale());
    dtCrowdAgentParams params = AgentParams();
    on.crowd.updateAgentParameters(again, &params);
    EXPECT_FALSE(on.crowd.getAgent(again)->corridor.isStale());
    // The narrower mask has to do two things: reach the agent's filter and mark the corridor
    // stale, because the old path may cross polygons that are now shut.
    params.walkableMask = 1;
    on.crowd.updateAgentParameters(again, &params);
    EXPECT_TRUE(on.crowd.getAgent(again)->corridor.isStale());
    EXPECT_EQ(on.crowd.getFilter(again)->getIncludeFlags(), 1u);
}

TEST(Crowd, ARequestWhileEightSearchesRunWaitsForTheNextUpdate)
{
    CrowdOnMesh on(MakeTwoTileDescription());
    std::vector<int> agents;
    for (int i = 0; i < 9; ++i)
        agents.push_back(on.add(-9.5f, 0.5f + static_cast<float>(i)));
    // The targets lie on the far side, so the searches are long, and no two are the same: agent 7
    // goes to (8.5, 0.5) and agent 8 to (9.5, 1.5).
    for (int i = 0; i < 9; ++i)
        on.moveTo(agents[static_cast<size_t>(i)], 9.5f - static_cast<float>(i % 2), 0.5f + static_cast<float>(i % 7));

    // Looks requests up by agent, since a place in the list says nothing about whose request it
    // is. Finished requests leave the list, so null means that the agent has none pending.
    const auto requestOf = [&](int agent) -> const dtMoveRequest* {
        for (int r = 0; r < on.crowd.getMoveRequestCount(); ++r)
        {
            if (on.crowd.getMoveRequest(r)->agent == agent)
                return on.crowd.getMoveRequest(r);
        }
        return nullptr;
    };
    on.crowd.update(0.1f, nullptr);
    // The ninth agent found no free search. Its request must survive in the first state, with
    // moveRequested still set, so that the next update can try again.
    ASSERT_NE(requestOf(agents[8]), nullptr);
    EXPECT_EQ(requestOf(agents[8])->state, DT_MOVEREQUEST_REQUESTING);
    EXPECT_TRUE(on.crowd.getAgent(agents[8])->moveRequested);
    on.crowd.update(0.1f, nullptr);
    const dtMoveRequest* retried = requestOf(agents[8]);
    // Null is accepted too, because the search may already have ended within this update.
    EXPECT_TRUE(retried == nullptr || retried->state == DT_MOVEREQUEST_WAITING_FOR_PATH);

    // A search of twenty squares takes about fifty iterations: two or so per update of 100.
    for (int i = 0; i < 20 && on.crowd.getMoveRequestCount() > 0; ++i)
        on.crowd.update(0.1f, nullptr);
    EXPECT_EQ(on.crowd.getMoveRequestCount(), 0);
    for (int agent : agents)
    {
        EXPECT_EQ(on.crowd.getAgent(agent)->state, DT_CROWDAGENT_STATE_WALKING);
        EXPECT_TRUE(on.crowd.getAgent(agent)->corridor.isValid());
        // More than ten polygons means that the agent got a path across the mesh and not just a
        // short beginning of one.
        EXPECT_GT(on.crowd.getAgent(agent)->corridor.getPathCount(), 10);
    }
}

TEST(Crowd, TouchingAgentsArePushedApartBySeventyPercentOfHalfTheirOverlap)
{
    CrowdOnMesh on(MakeTwoTileDescription());
    const int a = on.add(-5.4f, 5.5f, AgentParams(0.5f));
    const int b = on.add(-4.6f, 5.5f, AgentParams(0.5f));
    on.crowd.update(0.1f, nullptr);
    ASSERT_EQ(on.crowd.getAgent(a)->nneis, 1);
    // 0.8 apart with radii 0.5: each moves 0.8 * 0.2 * 0.5 * 0.7 / 0.8 = 0.07 in the first of the
    // four iterations, and each iteration leaves 0.3 of the overlap.
    const float moved = 0.07f * (1.0f + 0.3f + 0.09f + 0.027f);
    // The four pushes are 0.07, 0.021, 0.0063 and 0.00189, together about 0.0992, so the agents
    // end near -5.499 and -4.501, almost 1.0 apart. Both stand on the same z, so that coordinate
    // must not change.
    EXPECT_NEAR(on.pos(a)[0], -5.4f - moved, 1e-5f);
    EXPECT_NEAR(on.pos(b)[0], -4.6f + moved, 1e-5f);
    EXPECT_FLOAT_EQ(on.pos(a)[2], 5.5f);

    // An obstacle (priority 255) pushes with the full weight and is not pushed.
    CrowdOnMesh withObstacle(MakeTwoTileDescription());
    const int agent = withObstacle.add(-5.4f, 5.5f, AgentParams(0.5f));
    int obstacle = -1;
    ASSERT_TRUE(withObstacle.crowd.addObstacle(obstacle));
    const float obstaclePos[3] = {-4.6f, 0.0f, 5.5f};
    // Position and size are set separately and both must be in place before the update, which then
    // treats the obstacle as a neighbour.
    withObstacle.crowd.setObstaclePosition(obstacle, obstaclePos);
    withObstacle.crowd.setObstacleSize(obstacle, 0.5f, 2.0f);
    withObstacle.crowd.update(0.1f, nullptr);
    const float pushed = 0.14f * (1.0f + 0.3f + 0.09f + 0.027f);
    // The agent takes the whole overlap alone, so its first push is 0.14, twice that of the pair
    // above, and the sum is about 0.198.
    EXPECT_NEAR(withObstacle.pos(agent)[0], -5.4f - pushed, 1e-5f);
    withObstacle.crowd.removeObstacle(obstacle);
    EXPECT_EQ(obstacle, -1);
    EXPECT_EQ(withObstacle.crowd.getObstacleCount(), 0);
}

TEST(Crowd, AnAgentAStepFromItsEndArrivesAndStops)
{
    CrowdOnMesh on(MakeTwoTileDescription());
    dtCrowdAgentParams params = AgentParams(0.5f, 4.0f);
    // Allows a change in speed of 100 in one step of 0.1, so the agent is at its top speed of 4
    // after the first update and acceleration plays no part.
    params.maxAcceleration = 1000.0f;
    const int index = on.add(-5.2f, 5.5f, params);
    on.moveTo(index, -4.9f, 5.5f);
    on.crowd.update(0.1f, nullptr);
    EXPECT_NEAR(on.crowd.getAgent(index)->vel[0], 4.0f, 1e-4f);
    EXPECT_NEAR(on.crowd.getAgent(index)->remainingDistance, 0.3f, 1e-4f);
    // 0.3 from the end at speed 4: the step of 0.4 reaches it.
    on.crowd.update(0.1f, nullptr);
    // No agent is added from here on, and the pointer is read again after another update, where it
    // shows the new position.
    const dtCrowdAgent* agent = on.crowd.getAgent(index);
    EXPECT_NEAR(agent->npos[0], -4.9f, 1e-5f);
    EXPECT_EQ(agent->vel[0], 0.0f);
    EXPECT_TRUE(agent->braking);
    // The walk crossed from the square at -5.5 into the one at -4.5, and the polygon behind was
    // trimmed.
    EXPECT_EQ(agent->corridor.getPathCount(), 1);
    // One more update shows that the agent rests at its end and does not drift or swing back.
    on.crowd.update(0.1f, nullptr);
    EXPECT_NEAR(agent->npos[0], -4.9f, 1e-5f);
}

TEST(Crowd, TheSamplerKeepsTheWishOfALoneAgentAndSamplesItsPattern)
{
    dtAvoidanceSampler sampler;
    dtAvoidanceParams params = {0.7f, 0.2f, 0.1f, 0.8f, 1.0f, 2.0f, 0, 0, 1};
    const float pos[3] = {0, 0, 0}, vel[3] = {1, 0, 0}, dvel[3] = {2, 0, 0};
    float nvel[3];
    sampler.reset();
    // With no circle or wall to avoid, the wish is returned as it is and no sample is counted.
    EXPECT_EQ(sampler.sampleVelocityAdaptive(pos, vel, dvel, nvel, &params, 0.5f, 2.0f), 0);
    EXPECT_EQ(nvel[0], 2.0f);

    // Divisions 0 and rings 0: the centre and one point.
    const float far[3] = {10, 0, 10}, still[3] = {0, 0, 0};
    // The circle is far away and stands still; it is there only because a neighbour is what makes
    // the sampler try its pattern.
    sampler.addCircle(far, still, still, 0.5f, 0.5f);
    EXPECT_EQ(sampler.sampleVelocityAdaptive(pos, vel, dvel, nvel, &params, 0.5f, 2.0f), 2);
    // The point at full speed along the wish wins over the centre at seventy percent.
    EXPECT_NEAR(nvel[0], 2.0f, 1e-5f);
    // 22 points a level, those beyond the top speed left out.
    params.divisions = 7;
    params.rings = 3;
    params.depth = 3;
    const int samples = sampler.sampleVelocityAdaptive(pos, vel, dvel, nvel, &params, 0.5f, 2.0f);
    // 7 * 3 + 1 = 22 points a level and three levels give at most 66. More than 22 means that a
    // second level was sampled.
    EXPECT_GT(samples, 22);
    EXPECT_LE(samples, 66);
    EXPECT_LE(dtVlen(nvel), 2.001f);
    // At a top speed of 0 the result is zero, not the wish of 2, even though a circle is still
    // set.
    EXPECT_EQ(sampler.sampleVelocityAdaptive(pos, vel, dvel, nvel, &params, 0.5f, 0.0f), 0);
    EXPECT_EQ(nvel[0], 0.0f);
}

TEST(Crowd, TwentyAgentsCrossARoomWithoutOverlapping)
{
    // Ten on each side of the room swap sides, each pair meeting head on in its lane.
    CrowdOnMesh on(RoomDescription());
    std::vector<int> agents;
    std::vector<std::array<float, 2>> targets;
    for (int i = 0; i < 10; ++i)
    {
        // Lanes are 1.0 apart and agents 0.6 wide, so neighbours in a row start without touching.
        const float z = 0.5f + static_cast<float>(i);
        agents.push_back(on.add(0.5f, z));
        targets.push_back({9.5f, z});
        agents.push_back(on.add(9.5f, z));
        targets.push_back({0.5f, z});
    }
    for (size_t i = 0; i < agents.size(); ++i)
        on.moveTo(agents[i], targets[i][0], targets[i][1]);

    float worstOverlap = 0.0f;
    bool arrived = false;
    // Crossing 9 units at speed 2 takes 4.5, or 45 steps; 200 leave plenty for giving way, and the
    // limit ends the loop if agents get stuck.
    for (int step = 0; step < 200 && !arrived; ++step)
    {
        on.crowd.update(0.1f, nullptr);
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                worstOverlap = std::max(worstOverlap, 0.6f - dtVdist2D(on.pos(agents[i]), on.pos(agents[j])));
        arrived = true;
        for (size_t i = 0; i < agents.size(); ++i)
        {
            const float* p = on.pos(agents[i]);
            // The flag is set anew in each step, so all twenty agents have to be at their targets
            // at the same time.
            arrived = arrived && std::hypot(p[0] - targets[i][0], p[2] - targets[i][1]) < 0.1f;
        }
    }
    EXPECT_TRUE(arrived);
    EXPECT_LE(worstOverlap, 0.1f);
}

TEST(Crowd, ManyJobsAndOneGiveTheSamePositions)
{
    JobScheduler scheduler(3, 16, -1);
    const NavMeshDescription description = MakeTwoTileDescription();
    CrowdOnMesh threaded(description), single(description);
    threaded.crowd.useJobScheduler(&scheduler);
    // Both crowds are filled in the same order, so slot i holds the same agent in each and can be
    // compared directly.
    for (CrowdOnMesh* on : {&threaded, &single})
    {
        for (int i = 0; i < 200; ++i)
        {
            const float x = -9.5f + static_cast<float>(i % 20), z = 0.5f + static_cast<float>(i / 20);
            const int index = on->add(x, z);
            // Rows in turn three squares east and west, through each other.
            const float shift = (i / 20) % 2 == 0 ? 3.0f : -3.0f;
            // The clamp keeps targets on the mesh: from x = 8.5, three squares east would be 11.5
            // and becomes 9.5.
            on->moveTo(index, std::clamp(x + shift, -9.5f, 9.5f), z);
        }
    }
    for (int step = 0; step < 40; ++step)
    {
        threaded.crowd.update(0.1f, nullptr);
        single.crowd.update(0.1f, nullptr);
    }
    // 200 agents in fifties make four jobs, which proves that the work really was divided.
    EXPECT_EQ(threaded.crowd.getLastJobCount(), 4);
    EXPECT_EQ(single.crowd.getLastJobCount(), 1);
    int moved = 0;
    for (int i = 0; i < 200; ++i)
    {
        const dtCrowdAgent* a = threaded.crowd.getAgent(i);
        const dtCrowdAgent* b = single.crowd.getAgent(i);
        // Compared exactly, without a tolerance. A result that depended on which job ran first, or
        // on a neighbour already updated in the same pass, would show here.
        ASSERT_EQ(a->npos[0], b->npos[0]) << i;
        ASSERT_EQ(a->npos[2], b->npos[2]) << i;
        ASSERT_EQ(a->vel[0], b->vel[0]) << i;
        moved += std::fabs(a->npos[0] - (-9.5f + static_cast<float>(i % 20))) > 0.5f;
    }
    // Guards against two crowds that agree only because nobody moved.
    EXPECT_GT(moved, 100);
}

TEST(Crowd, AgentsCrossOffMeshConnectionsOneAtATime)
{
    CrowdOnMesh on(MakeTwoTileDescription());
    // The connection starts at x = -1.5, so the first agent has 2.0 to walk and the second 3.5.
    // They arrive one after the other, and the second finds it taken.
    const int first = on.add(-3.5f, 8.5f);
    const int second = on.add(-5.0f, 8.5f);
    on.moveTo(first, 9.5f, 9.5f);
    on.moveTo(second, 8.5f, 9.5f);

    bool sawTraversal = false, sawWaiting = false;
    for (int step = 0; step < 150; ++step)
    {
        on.crowd.update(0.1f, nullptr);
        const uint8_t a = on.crowd.getAgent(first)->state, b = on.crowd.getAgent(second)->state;
        sawTraversal = sawTraversal || a == DT_CROWDAGENT_STATE_OFFMESH || b == DT_CROWDAGENT_STATE_OFFMESH;
        // Holds in each step, whichever of the two agents crosses first.
        EXPECT_FALSE(a == DT_CROWDAGENT_STATE_OFFMESH && b == DT_CROWDAGENT_STATE_OFFMESH) << step;
        if (a == DT_CROWDAGENT_STATE_OFFMESH && b == DT_CROWDAGENT_STATE_WAITING_OFFMESH)
        {
            sawWaiting = true;
            // It stops short of the connection by 2.25 radii at most.
            const float* p = on.pos(second);
            // 2.25 * 0.3 = 0.675, plus 0.05 of slack.
            EXPECT_LT(std::hypot(p[0] + 1.5f, p[2] - 8.5f), 2.25f * 0.3f + 0.05f);
            EXPECT_TRUE(on.crowd.isOffMeshConnectionOccupied(on.loaded.mesh.getOffMeshConnectionRef(0, 0)));
        }
    }
    // Without these two flags the checks inside the loop could pass simply because no agent ever
    // crossed or waited.
    EXPECT_TRUE(sawTraversal);
    EXPECT_TRUE(sawWaiting);
    EXPECT_NEAR(on.pos(first)[0], 9.5f, 0.1f);
    EXPECT_NEAR(on.pos(second)[0], 8.5f, 0.1f);
    EXPECT_GT(on.pos(second)[2], 8.0f);
    EXPECT_EQ(on.crowd.getAgent(first)->state, DT_CROWDAGENT_STATE_WALKING);
}

TEST(Crowd, AConnectionStraightDownIsCrossedInOneStep)
{
    // An upper floor over part of a lower one, and a drop between them.
    NavMeshDescription description;
    NavMeshTileDescription tile;
    NavMeshGridDescription upper;
    // The upper floor starts at x = 0 and the lower one at x = 3. The drop at x = 4.5 joins them
    // where they lie above each other, so its two ends differ only in height.
    upper.origin = {0.0f, 2.0f, 0.0f};
    upper.columns = 5;
    upper.rows = 1;
    NavMeshGridDescription lower;
    lower.origin = {3.0f, 0.0f, 0.0f};
    lower.columns = 7;
    lower.rows = 1;
    tile.grids = {upper, lower};
    NavMeshOffMeshDescription drop;
    drop.start = {4.5f, 2.0f, 0.5f};
    drop.end = {4.5f, 0.0f, 0.5f};
    drop.radius = 0.5f;
    tile.offMeshConnections.push_back(drop);
    description.tiles.push_back(tile);

    CrowdOnMesh on(description);
    const float start[3] = {1.5f, 2.0f, 0.5f};
    const dtCrowdAgentParams params = AgentParams();
    int index = -1;
    // Calls addAgent directly because add() places agents at height 0, and this one has to start
    // on the upper floor.
    ASSERT_TRUE(on.crowd.addAgent(start, &params, index));
    on.moveTo(index, 8.5f, 0.5f);
    // The traversal of no length ends in the update that starts it, at the connection's foot.
    for (int step = 0; step < 100; ++step)
    {
        on.crowd.update(0.1f, nullptr);
        const float* p = on.pos(index);
        // A length of zero between the two ends must not lead to a division that leaves a NaN in
        // the position.
        ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) << step;
        // Exact heights: no update may end with the agent partway down the drop.
        ASSERT_TRUE(p[1] == 2.0f || p[1] == 0.0f) << step;
    }
    EXPECT_NEAR(on.pos(index)[0], 8.5f, 0.1f);
    EXPECT_NEAR(on.pos(index)[1], 0.0f, 1e-4f);
}

TEST(Crowd, TheProfilerTimesThePathsAndTheGrid)
{
    CrowdOnMesh on(MakeTwoTileDescription());
    RecordingProfiler profiler;
    // With no agents the update opens no section at all.
    on.crowd.update(0.1f, &profiler);
    EXPECT_TRUE(profiler.calls.empty());
    on.add(-5.5f, 5.5f);
    on.crowd.update(0.1f, &profiler);
    // Section 6 is closed before section 4 opens, so the two times do not overlap.
    EXPECT_EQ(profiler.calls, (std::vector<int>{6, -6, 4, -4}));
}

TEST(Crowd, ResetRelocateAndMoveAgents)
{
    CrowdOnMesh on(MakeTwoTileDescription());
    const int index = on.add(0.5f, 5.5f);
    on.moveTo(index, 5.5f, 5.5f);
    for (int i = 0; i < 3; ++i)
        on.crowd.update(0.1f, nullptr);
    EXPECT_GT(on.pos(index)[0], 0.5f);

    // Its tile gone, it moves to the nearest polygon left and heads on toward its old corner.
    ASSERT_EQ(on.loaded.mesh.removeTile(on.loaded.mesh.getTileRef(on.loaded.mesh.getTile(1)), nullptr, nullptr),
              DT_SUCCESS);
    // Must come after the removal, as the polygon the agent stood on no longer exists. With the
    // tile at positive x gone, the nearest place left has x at or below 0.
    EXPECT_TRUE(on.crowd.relocateAgent(index));
    const dtCrowdAgent* agent = on.crowd.getAgent(index);
    EXPECT_LE(agent->npos[0], 0.0f);
    EXPECT_TRUE(agent->corridor.isStale());
    // The old target cannot be reached now, so the corridor is partial, and its single corner
    // carries the end flag.
    EXPECT_TRUE(agent->corridor.isPartial());
    EXPECT_EQ(agent->ncorners, 1);
    EXPECT_EQ(agent->cornerFlags[0], DT_STRAIGHTPATH_END);

    on.crowd.resetMoveTarget(index);
    EXPECT_EQ(agent->state, DT_CROWDAGENT_STATE_IDLE);
    // -1 means that the agent has no target, as opposed to 0 for having arrived.
    EXPECT_EQ(agent->remainingDistance, -1.0f);
    const float there[3] = {-3.5f, 0.0f, 2.5f};
    // Sets the agent down elsewhere without walking; the corridor has to start from the polygon
    // there, with no distance left to go.
    on.crowd.moveAgent(index, there);
    EXPECT_FLOAT_EQ(agent->npos[0], -3.5f);
    EXPECT_EQ(agent->corridor.getFirstPoly(), on.loaded.polyAt(-3.5f, 2.5f));
    EXPECT_FLOAT_EQ(on.crowd.getRemainingDistance(index), 0.0f);

    ASSERT_EQ(on.loaded.mesh.removeTile(on.loaded.mesh.getTileRef(on.loaded.mesh.getTile(0)), nullptr, nullptr),
              DT_SUCCESS);
    // With both tiles removed there is no polygon to move to, so the call fails and leaves the
    // corridor invalid.
    EXPECT_FALSE(on.crowd.relocateAgent(index));
    EXPECT_FALSE(agent->corridor.isValid());
}
