// The crowd's per-frame update: move requests and path searches, the neighbour grid, then
// the steering steps, the per-agent ones spread over jobs. Jobs write only the agents of
// their own slice; what they read of other agents comes from snapshots taken before each
// step, so one job and many give the same result.
#include <cmath>
#include <cstring>

#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/navmesh/pathfinding/Crowd.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"

namespace
{
// Drives one crowd update from start to end. It first packs the active agents and obstacles into
// dense lists, whose places serve as ids in the grid, the snapshots and the neighbour lists. Move
// requests then go through the path queue into the corridors, the grid is built from predicted
// movement, and the steering steps run in slices. Work that touches several agents or shared
// state, such as taking connections, resolving collisions and crossing connections, runs between
// the sliced steps on the calling thread, once their jobs have finished.
constexpr float kNavCollisionFactor = 0.7f;
constexpr int kNavCollisionIterations = 4;
// Measured in agent radii.
constexpr float kNavOffMeshTrigger = 2.25f;
// An agent must have gone longer than this since its last topology pass, in the unit of dt, to be
// picked.
constexpr float kNavTopologyInterval = 0.5f;
constexpr int kNavMaxMoveVisited = 16;
// Obstacles count as the most important of all.
constexpr int kNavObstaclePriority = 255;
}

void dtCrowd::update(float dt, dtCrowdProfiler* profiler)
{
    // The lists are filled in slot order, so the same agents get the same active indices in each
    // update as long as none is added or removed.
    m_activeAgentCount = 0;
    for (int i = 0; i < m_maxAgents; ++i)
    {
        if (m_agents[i].active)
            m_activeAgents[m_activeAgentCount++] = i;
    }
    // With nobody active the update ends before the path queue, so searches do not advance either.
    if (m_activeAgentCount == 0)
    {
        m_lastJobCount = 0;
        return;
    }
    m_activeObstacleCount = 0;
    for (int i = 0; i < m_obstacleSlots; ++i)
    {
        if (m_obstacleUsed[i])
            m_activeObstacles[m_activeObstacleCount++] = i;
    }
    // Occupied connections are collected afresh from the agents still crossing, so a connection
    // becomes free once no animation refers to it.
    m_occupiedLinkCount = 0;
    for (int i = 0; i < m_activeAgentCount; ++i)
    {
        const dtPolyRef ref = m_offMeshAnims[m_activeAgents[i]].polyRef;
        if (ref != 0)
            markOffMeshConnectionOccupied(ref);
    }

    if (profiler != nullptr)
        profiler->begin(DT_CROWD_PROFILE_PATHS);
    // Requests are queued before the queue runs and collected after it, so a short search can be
    // asked for and answered within one update.
    prepareMoveRequests();
    m_pathQueue.update(m_maxIterations);
    finishMoveRequests();
    optimizeTopology(dt);
    if (profiler != nullptr)
    {
        profiler->end(DT_CROWD_PROFILE_PATHS);
        profiler->begin(DT_CROWD_PROFILE_GRID);
    }
    buildGrid();
    if (profiler != nullptr)
        profiler->end(DT_CROWD_PROFILE_GRID);

    // Agents read one another's position, velocity and desired velocity from here. Steps change
    // these, so the copy is taken anew before each step that reads it.
    takeSnapshot();
    runSteps(stepNeighboursAndCorners, dt);
    // Between the steps, because it needs the fresh corners and must settle who is crossing before
    // desired velocities are made.
    triggerOffMeshConnections();
    takeSnapshot();
    runSteps(stepDesiredVelocity, dt);
    takeSnapshot();
    runSteps(stepAvoidanceAndIntegration, dt);
    // Collisions act on the moved positions, and the corridors follow only afterwards, so pushes
    // are included in what they follow.
    resolveCollisions();
    traverseOffMeshConnections(dt);
    // No snapshot is needed here, as this step reads no agent but its own.
    runSteps(stepCorridorFollowing, dt);
}

void dtCrowd::prepareMoveRequests()
{
    for (int r = 0; r < m_moveRequestCount; ++r)
    {
        dtMoveRequest& request = m_moveRequests[r];
        dtCrowdAgent& agent = m_agents[request.agent];
        const dtQueryFilter* filter = &m_filters[request.agent];
        // A request whose agent was removed or no longer wants to move is marked here and dropped
        // by finishMoveRequests.
        if (!agent.active || !agent.moveRequested)
        {
            request.state = DT_MOVEREQUEST_NONE;
            continue;
        }
        // A nonzero aref says that a new target position is waiting in apos.
        if (request.aref != 0)
        {
            if (request.state == DT_MOVEREQUEST_TARGET_ADJUSTING)
            {
                // No search is needed for a small adjustment: the corridor moves its own end, and
                // the request is finished.
                agent.corridor.moveTargetPosition(request.apos, m_navQuery, filter);
                request.state = DT_MOVEREQUEST_DONE;
            }
            else
            {
                // The search is under way: its target moves along the surface meanwhile.
                float result[3];
                dtPolyRef visited[kNavMaxMoveVisited];
                int nvisited = 0;
                // The walk starts at the last polygon of temp, where the moving target stands now.
                // The polygons it crosses are merged into temp, which later joins the search's end
                // to the target's new place.
                if (dtStatusSucceed(m_navQuery->moveAlongSurface(request.temp[request.ntemp - 1], request.pos,
                                                                 request.apos, filter, result, visited, &nvisited,
                                                                 kNavMaxMoveVisited)))
                {
                    request.ntemp = dtMergeCorridorEndMoved(request.temp, request.ntemp, dtMoveRequest::kMaxTemp,
                                                            visited, nvisited);
                    dtVcopy(request.pos, result);
                }
                // Used up even when the walk failed; the target then stays where it was.
                request.aref = 0;
                dtVset(request.apos, 0.0f, 0.0f, 0.0f);
            }
        }
        if (request.state == DT_MOVEREQUEST_REQUESTING)
        {
            const dtPolyRef first = agent.corridor.getFirstPoly();
            // When the queue gives no reference, the state stays as it is and the request is tried
            // again in the next update.
            request.pathqRef = m_pathQueue.request(first, request.ref, agent.corridor.getPos(), request.pos, filter);
            if (request.pathqRef != DT_PATHQ_INVALID)
            {
                float pos[3];
                dtVcopy(pos, agent.corridor.getPos());
                // The corridor shrinks to the polygon the search starts from, so the agent does
                // not follow its old path and the result can be joined on. The position is copied
                // out before the corridor it came from is set.
                agent.corridor.setCorridor(pos, m_navQuery, &first, 1, false);
                request.state = DT_MOVEREQUEST_WAITING_FOR_PATH;
            }
        }
    }
}

void dtCrowd::finishMoveRequests()
{
    for (int r = 0; r < m_moveRequestCount; ++r)
    {
        dtMoveRequest& request = m_moveRequests[r];
        if (request.state != DT_MOVEREQUEST_WAITING_FOR_PATH)
            continue;
        dtCrowdAgent& agent = m_agents[request.agent];
        const dtStatus status = m_pathQueue.getRequestStatus(request.pathqRef);
        if (dtStatusFailed(status))
        {
            request.pathqRef = DT_PATHQ_INVALID;
            request.state = DT_MOVEREQUEST_NONE;
            agent.corridor.setValid(false);
            continue;
        }
        // Neither failed nor succeeded means still searching; the request waits for a later
        // update.
        if (!dtStatusSucceed(status))
            continue;

        int nresult = 0;
        uint32_t stamp = 0;
        m_pathQueue.getPathResult(request.pathqRef, m_pathResult, &nresult, &stamp, kMaxPathResult);
        request.pathqRef = DT_PATHQ_INVALID;
        agent.corridor.setStamp(stamp);
        // More than one polygon in temp means that the target moved during the search, so the
        // result is led on to where it is now.
        if (request.ntemp > 1)
            nresult = dtMergeCorridorEndMoved(m_pathResult, nresult, kMaxPathResult, request.temp, request.ntemp);

        // The agent went on while the search ran: the result must start where its corridor ends.
        bool used = false;
        const int npath = agent.corridor.getPathCount();
        // A result that starts anywhere else cannot be joined without a gap.
        if (nresult > 0 && npath > 0 && m_pathResult[0] == agent.corridor.getLastPoly())
        {
            // The polygon shared by both is kept once, from the result. A corridor A, B, C and a
            // result C, D, E give a prefix of 2: the result moves to places 2 to 4, A and B go in
            // front, and the path is A, B, C, D, E.
            const int prefix = npath - 1;
            // When both do not fit, the far end of the result is cut, as the part near the agent
            // is needed first.
            nresult = dtMin(nresult, kMaxPathResult - prefix);
            // Source and target overlap in the same buffer, which memcpy does not allow.
            std::memmove(m_pathResult + prefix, m_pathResult, sizeof(dtPolyRef) * static_cast<size_t>(nresult));
            std::memcpy(m_pathResult, agent.corridor.getPath(), sizeof(dtPolyRef) * static_cast<size_t>(prefix));
            nresult += prefix;

            float target[3];
            dtVcopy(target, request.pos);
            // A path that ends on another polygon than the requested one, because it is partial or
            // was cut, gets the nearest point on its last polygon as target.
            used = m_pathResult[nresult - 1] == request.ref ||
                   dtStatusSucceed(m_navQuery->closestPointOnPoly(m_pathResult[nresult - 1], request.pos, target));
            if (used)
                agent.corridor.setCorridor(target, m_navQuery, m_pathResult, nresult,
                                           dtStatusDetail(status, DT_PARTIAL_RESULT));
        }
        // An unused result leaves the corridor as it is; the request is dropped either way.
        request.state = used ? DT_MOVEREQUEST_DONE : DT_MOVEREQUEST_NONE;
    }

    // Answered requests leave; the later ones move up.
    int kept = 0;
    for (int r = 0; r < m_moveRequestCount; ++r)
    {
        const dtMoveRequest& request = m_moveRequests[r];
        if (request.state == DT_MOVEREQUEST_DONE || request.state == DT_MOVEREQUEST_NONE)
        {
            // Cleared for answered and dropped requests alike, so that the flag agrees with the
            // list.
            m_agents[request.agent].moveRequested = 0;
            continue;
        }
        // Requests done, waiting, none, waiting leave the second and fourth in places 0 and 1, in
        // their old order, with a count of 2.
        if (kept != r)
            m_moveRequests[kept] = request;
        kept++;
    }
    m_moveRequestCount = kept;
}

// At most one agent is optimised per update, which bounds the cost. The one waiting longest wins
// and starts again from zero, while the others keep their time: with 0.6 and 0.9 the second goes
// now and the first keeps its 0.6.
void dtCrowd::optimizeTopology(float dt)
{
    int best = -1;
    float bestTime = kNavTopologyInterval;
    for (int i = 0; i < m_activeAgentCount; ++i)
    {
        dtCrowdAgent& agent = m_agents[m_activeAgents[i]];
        // A corridor of one or two polygons has nothing to reroute, and its timer stands still
        // meanwhile.
        if (agent.state != DT_CROWDAGENT_STATE_WALKING || agent.corridor.getPathCount() <= 2)
            continue;
        agent.topologyOptTime += dt;
        if (agent.topologyOptTime > bestTime)
        {
            bestTime = agent.topologyOptTime;
            best = m_activeAgents[i];
        }
    }
    if (best >= 0)
    {
        m_agents[best].corridor.optimizePathTopology(m_navQuery, &m_filters[best]);
        m_agents[best].topologyOptTime = 0.0f;
    }
}

void dtCrowd::buildGrid()
{
    float cellX = 0.0f, cellZ = 0.0f;
    for (int i = 0; i < m_activeAgentCount; ++i)
    {
        const dtCrowdAgent& agent = m_agents[m_activeAgents[i]];
        // Cells are as wide as the widest box added below, so a box spans at most two cells along
        // an axis. A radius of 0.5 with an x velocity of 3 needs 1 + 6 = 7.
        cellX = dtMax(cellX, 2.0f * agent.params.radius + 2.0f * std::fabs(agent.vel[0]));
        cellZ = dtMax(cellZ, 2.0f * agent.params.radius + 2.0f * std::fabs(agent.vel[2]));
    }
    for (int i = 0; i < m_activeObstacleCount; ++i)
    {
        const dtCrowdObstacle& obstacle = m_obstacles[m_activeObstacles[i]];
        cellX = dtMax(cellX, 2.0f * obstacle.radius + 2.0f * std::fabs(obstacle.vel[0]));
        cellZ = dtMax(cellZ, 2.0f * obstacle.radius + 2.0f * std::fabs(obstacle.vel[2]));
    }
    m_grid.clear(cellX, cellZ);

    const auto add = [this](int id, const float* pos, const float* vel, float radius) {
        // The same two seconds as in stepNeighboursAndCorners; the two must agree, or agents that
        // will meet could miss each other in the grid.
        const float x1 = pos[0] + 2.0f * vel[0], z1 = pos[2] + 2.0f * vel[2];
        m_grid.addItem(static_cast<uint16_t>(id), dtMin(pos[0], x1) - radius, dtMin(pos[2], z1) - radius,
                       dtMax(pos[0], x1) + radius, dtMax(pos[2], z1) + radius);
    };
    // Ids are 16 bits wide, so agents and obstacles together are limited to 65535, with agents
    // served first.
    const int agents = dtMin(m_activeAgentCount, 0xffff);
    for (int i = 0; i < agents; ++i)
    {
        const dtCrowdAgent& agent = m_agents[m_activeAgents[i]];
        add(i, agent.npos, agent.vel, agent.params.radius);
    }
    const int obstacles = dtMin(m_activeObstacleCount, 0xffff - agents);
    for (int j = 0; j < obstacles; ++j)
    {
        const dtCrowdObstacle& obstacle = m_obstacles[m_activeObstacles[j]];
        // Obstacle ids follow on from the agents; readers subtract the active agent count to get
        // back to j.
        add(m_activeAgentCount + j, obstacle.pos, obstacle.vel, obstacle.radius);
    }
}

void dtCrowd::takeSnapshot()
{
    // Indexed by place in the active list, not by agent slot, with three floats per agent.
    for (int i = 0; i < m_activeAgentCount; ++i)
    {
        const dtCrowdAgent& agent = m_agents[m_activeAgents[i]];
        dtVcopy(&m_snapshotPos[i * 3], agent.npos);
        dtVcopy(&m_snapshotVel[i * 3], agent.vel);
        dtVcopy(&m_snapshotDvel[i * 3], agent.dvel);
    }
}

void* dtCrowd::runJob(void* data)
{
    JobSlice& slice = *static_cast<JobSlice*>(data);
    // One after another, so the slice's query and sampler serve a single agent at a time.
    for (int i = slice.begin; i < slice.end; ++i)
        slice.step(slice, i);
    return nullptr;
}

void dtCrowd::runSteps(void (*step)(JobSlice&, int), float dt)
{
    JobScheduler* scheduler = m_useProgramScheduler ? GetJobScheduler() : m_jobScheduler;
    const int workers = scheduler != nullptr ? scheduler->GetThreadCount() : 0;
    const int jobs = computeJobCount(m_activeAgentCount, workers);
    m_lastJobCount = jobs;

    // Consecutive slices; each takes what is left over the slices left, the last ones the remainder.
    int begin = 0;
    for (int j = 0; j < jobs; ++j)
    {
        // For 10 agents in 4 jobs the sizes are 10/4 = 2, 8/3 = 2, 6/2 = 3 and 3/1 = 3. The last
        // division is by one, so no agent is left over.
        const int size = (m_activeAgentCount - begin) / (jobs - j);
        JobSlice& slice = m_jobSlices[j];
        slice.crowd = this;
        slice.begin = begin;
        slice.end = begin + size;
        slice.dt = dt;
        // Each job gets a query of its own, since jobs run their searches at the same time.
        slice.query = m_jobQueries[j];
        slice.step = step;
        begin += size;
    }
    // A single slice runs on the calling thread, without going through a scheduler.
    if (jobs == 1)
    {
        runJob(&m_jobSlices[0]);
        return;
    }
    const int group = scheduler->BeginGroup(jobs);
    for (int j = 0; j < jobs; ++j)
        scheduler->SubmitJob(group, runJob, &m_jobSlices[j], nullptr);
    // The caller goes on to change agents and refill the same slices, so all the jobs must have
    // ended first.
    scheduler->WaitForGroup(group);
}
void dtCrowd::triggerOffMeshConnections()
{
    for (int i = 0; i < m_activeAgentCount; ++i)
    {
        const int index = m_activeAgents[i];
        dtCrowdAgent& agent = m_agents[index];
        if (agent.state == DT_CROWDAGENT_STATE_OFFMESH)
            continue;
        const int last = agent.ncorners - 1;
        // A radius of 0.5 triggers within 1.125 of the connection's corner.
        const float trigger = kNavOffMeshTrigger * agent.params.radius;
        const bool near = last >= 0 && (agent.cornerFlags[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
                          dtVdist2DSqr(&agent.cornerVerts[last * 3], agent.npos) < dtSqr(trigger);
        if (!near)
        {
            // An agent that was pushed away, or whose corners changed, walks on instead of waiting
            // for good.
            if (agent.state == DT_CROWDAGENT_STATE_WAITING_OFFMESH)
                agent.state = DT_CROWDAGENT_STATE_WALKING;
            continue;
        }
        // Set before the occupancy test, so an agent that finds the connection taken stands still
        // and asks again in the next update.
        agent.state = DT_CROWDAGENT_STATE_WAITING_OFFMESH;
        const dtPolyRef ref = agent.cornerPolys[last];
        if (isOffMeshConnectionOccupied(ref))
            continue;
        dtOffMeshAnimation& anim = m_offMeshAnims[index];
        if (!agent.corridor.moveOverOffMeshConnection(ref, anim.startPos, anim.endPos, m_navQuery))
        {
            agent.corridor.setValid(false);
            continue;
        }
        // Marked at once, so an agent later in this loop already finds the connection taken; the
        // lower active index wins.
        markOffMeshConnectionOccupied(ref);
        dtVcopy(anim.initPos, agent.npos);
        anim.polyRef = ref;
        anim.t = 0.0f;
        // The animation's clock is a distance, the x-z length of the connection, and
        // traverseOffMeshConnections advances it by a speed times dt.
        anim.tmax = dtVdist2D(anim.startPos, anim.endPos);
        agent.state = DT_CROWDAGENT_STATE_OFFMESH;
        // Corners and neighbours were gathered for walking and do not apply during the crossing.
        agent.ncorners = 0;
        agent.nneis = 0;
    }
}

void dtCrowd::resolveCollisions()
{
    // Pushing one pair apart can press another together, so small corrections are repeated.
    for (int iteration = 0; iteration < kNavCollisionIterations; ++iteration)
    {
        for (int i = 0; i < m_activeAgentCount; ++i)
        {
            dtCrowdAgent& agent = m_agents[m_activeAgents[i]];
            dtVset(agent.disp, 0.0f, 0.0f, 0.0f);
            if (agent.state == DT_CROWDAGENT_STATE_OFFMESH)
                continue;
            float pushes = 0.0f;
            for (int k = 0; k < agent.nneis; ++k)
            {
                const int other = agent.neis[k].index;
                const float* otherPos;
                float otherRadius;
                int otherPriority;
                int otherOrder;
                if (other < m_activeAgentCount)
                {
                    const dtCrowdAgent& neighbour = m_agents[m_activeAgents[other]];
                    // Live positions, moved by earlier iterations. They hold still within this
                    // loop, because the pushes are added in a second pass.
                    otherPos = neighbour.npos;
                    otherRadius = neighbour.params.radius;
                    otherPriority = neighbour.params.priority;
                    otherOrder = other;
                }
                else
                {
                    const dtCrowdObstacle& obstacle = m_obstacles[m_activeObstacles[other - m_activeAgentCount]];
                    otherPos = obstacle.pos;
                    otherRadius = obstacle.radius;
                    otherPriority = kNavObstaclePriority;
                    // Above any agent's index, so an agent on top of an obstacle takes the second
                    // side below.
                    otherOrder = m_activeAgentCount;
                }
                float d[3] = {agent.npos[0] - otherPos[0], 0.0f, agent.npos[2] - otherPos[2]};
                const float distSqr = dtVlenSqr(d);
                const float radiusSum = agent.params.radius + otherRadius;
                if (distSqr > dtSqr(radiusSum))
                    continue;
                const float distance = std::sqrt(distSqr);
                if (distance < 0.0001f)
                {
                    // On top of each other: diverge to either side of the way it wants to go.
                    if (otherOrder < i)
                        dtVset(d, -agent.dvel[2], 0.0f, agent.dvel[0]);
                    else
                        dtVset(d, agent.dvel[2], 0.0f, -agent.dvel[0]);
                    dtVmad(agent.disp, agent.disp, d, 0.01f);
                }
                else
                {
                    const float weight = giveWay(agent.params.priority, otherPriority, 0.5f, 1.0f);
                    // Dividing by distance makes d a unit vector. With radii of 0.5, a distance of
                    // 0.8 and a weight of 0.5, the push is 0.2 * 0.5 * 0.7 = 0.07.
                    dtVmad(agent.disp, agent.disp, d, (radiusSum - distance) * weight * kNavCollisionFactor / distance);
                }
                pushes += 1.0f;
            }
            if (pushes > 0.0001f)
                dtVscale(agent.disp, agent.disp, 1.0f / pushes);
        }
        // Applied only after all pushes are known, so the result does not depend on which agent
        // came first.
        for (int i = 0; i < m_activeAgentCount; ++i)
        {
            dtCrowdAgent& agent = m_agents[m_activeAgents[i]];
            if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
                dtVadd(agent.npos, agent.npos, agent.disp);
        }
    }
}

void dtCrowd::traverseOffMeshConnections(float dt)
{
    for (int i = 0; i < m_activeAgentCount; ++i)
    {
        const int index = m_activeAgents[i];
        dtCrowdAgent& agent = m_agents[index];
        // A stopped agent pauses in the middle of its crossing, as its clock does not advance.
        if (agent.stopped || agent.state != DT_CROWDAGENT_STATE_OFFMESH ||
            !(agent.params.updateFlags & DT_CROWD_AUTO_TRAVERSE_OFFMESH))
            continue;
        dtOffMeshAnimation& anim = m_offMeshAnims[index];
        // The clock runs at twice the maximum speed: 3.5 and a dt of 0.1 add 0.7.
        anim.t += 2.0f * agent.params.maxSpeed * dt;
        if (anim.t > anim.tmax)
            completeOffMeshTraversal(index);

        // Onto the connection's start first, then along it.
        const float ta = dtMin(kNavOffMeshTrigger * agent.params.radius, 0.15f * anim.tmax);
        float heading[3];
        // Being below ta also means that ta is above zero, so the division is defined.
        if (anim.t < ta)
        {
            dtVlerp(agent.npos, anim.initPos, anim.startPos, anim.t / ta);
            dtVsub(heading, anim.startPos, anim.initPos);
        }
        else
        {
            // A connection with both ends in one place (a drop) is crossed at once.
            const float u = anim.tmax > ta ? (anim.t - ta) / (anim.tmax - ta) : 1.0f;
            dtVlerp(agent.npos, anim.startPos, anim.endPos, u);
            dtVsub(heading, anim.endPos, anim.startPos);
        }
        heading[1] = 0.0f;
        dtVnormalize(heading);
        // The position comes from the interpolation; this velocity only tells neighbours, and the
        // steps after the crossing, which way the agent is heading.
        dtVscale(agent.vel, heading, agent.params.maxSpeed);
        agent.vel[1] = 0.0f;
    }
}
