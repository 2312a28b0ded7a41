// The crowd's per-frame update: move requests and path searches, the neighbour grid, then
// the steering steps, the per-agent ones spread over jobs. Jobs write only the agents of
// their own slice; what they read of other agents comes from snapshots taken before each
// step, so one job and many give the same result.
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/navmesh/pathfinding/Crowd.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"

namespace
{
constexpr int kNavMaxNeighbourIds = 64;
constexpr float kNavCollisionFactor = 0.7f;
constexpr int kNavCollisionIterations = 4;
constexpr float kNavOffMeshTrigger = 2.25f;
constexpr float kNavTopologyInterval = 0.5f;
constexpr int kNavMaxMoveVisited = 16;
// Obstacles count as the most important of all.
constexpr int kNavObstaclePriority = 255;

// How much a neighbour of otherPriority makes the agent give way: equal when equally
// important, more when the agent matters less, nothing when it matters more.
float NavGiveWay(int agentPriority, int otherPriority, float equal, float lower)
{
    if (agentPriority == otherPriority)
        return equal;
    return agentPriority < otherPriority ? lower : 0.0f;
}

// Moves v toward target by at most maxDelta.
void NavApproach(float* v, const float* target, float maxDelta)
{
    float dv[3];
    dtVsub(dv, target, v);
    const float ds = dtVlen(dv);
    if (ds > maxDelta)
        dtVscale(dv, dv, maxDelta / ds);
    dtVadd(v, v, dv);
}

int NavAddNeighbour(int index, float key, dtCrowdNeighbour* neis, int count)
{
    dtCrowdNeighbour* slot = nullptr;
    if (count == 0)
        slot = &neis[0];
    else if (key >= neis[count - 1].key)
    {
        if (count >= DT_CROWDAGENT_MAX_NEIGHBOURS)
            return count;
        slot = &neis[count];
    }
    else
    {
        int i = 0;
        while (i < count && key > neis[i].key)
            i++;
        const int moved = dtMin(count - i, DT_CROWDAGENT_MAX_NEIGHBOURS - (i + 1));
        if (moved > 0)
            std::memmove(&neis[i + 1], &neis[i], sizeof(dtCrowdNeighbour) * static_cast<size_t>(moved));
        slot = &neis[i];
    }
    slot->index = index;
    slot->key = key;
    return dtMin(count + 1, DT_CROWDAGENT_MAX_NEIGHBOURS);
}

// The x-z distance to the goal, at most limit (limit itself when the last corner is not the end).
float NavDistanceToGoal(const dtCrowdAgent& agent, float limit)
{
    if (agent.ncorners > 0)
    {
        if (!(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END))
            return limit;
        return dtMin(dtVdist2D(agent.npos, &agent.cornerVerts[(agent.ncorners - 1) * 3]), limit);
    }
    return dtMin(dtVdist2D(agent.npos, agent.corridor.getTarget()), limit);
}
}

void dtCrowd::update(float dt, dtCrowdProfiler* profiler)
{
    m_activeAgentCount = 0;
    for (int i = 0; i < m_maxAgents; ++i)
    {
        if (m_agents[i].active)
            m_activeAgents[m_activeAgentCount++] = i;
    }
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
    m_occupiedLinkCount = 0;
    for (int i = 0; i < m_activeAgentCount; ++i)
    {
        const dtPolyRef ref = m_offMeshAnims[m_activeAgents[i]].polyRef;
        if (ref != 0)
            markOffMeshConnectionOccupied(ref);
    }

    if (profiler != nullptr)
        profiler->begin(DT_CROWD_PROFILE_PATHS);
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

    takeSnapshot();
    runSteps(stepNeighboursAndCorners, dt);
    triggerOffMeshConnections();
    takeSnapshot();
    runSteps(stepDesiredVelocity, dt);
    takeSnapshot();
    runSteps(stepAvoidanceAndIntegration, dt);
    resolveCollisions();
    traverseOffMeshConnections(dt);
    runSteps(stepCorridorFollowing, dt);
}

void dtCrowd::prepareMoveRequests()
{
    for (int r = 0; r < m_moveRequestCount; ++r)
    {
        dtMoveRequest& request = m_moveRequests[r];
        dtCrowdAgent& agent = m_agents[request.agent];
        const dtQueryFilter* filter = &m_filters[request.agent];
        if (!agent.active || !agent.moveRequested)
        {
            request.state = DT_MOVEREQUEST_NONE;
            continue;
        }
        if (request.aref != 0)
        {
            if (request.state == DT_MOVEREQUEST_TARGET_ADJUSTING)
            {
                agent.corridor.moveTargetPosition(request.apos, m_navQuery, filter);
                request.state = DT_MOVEREQUEST_DONE;
            }
            else
            {
                // The search is under way: its target moves along the surface meanwhile.
                float result[3];
                dtPolyRef visited[kNavMaxMoveVisited];
                int nvisited = 0;
                if (dtStatusSucceed(m_navQuery->moveAlongSurface(request.temp[request.ntemp - 1], request.pos,
                                                                 request.apos, filter, result, visited, &nvisited,
                                                                 kNavMaxMoveVisited)))
                {
                    request.ntemp = dtMergeCorridorEndMoved(request.temp, request.ntemp, dtMoveRequest::kMaxTemp,
                                                            visited, nvisited);
                    dtVcopy(request.pos, result);
                }
                request.aref = 0;
                dtVset(request.apos, 0.0f, 0.0f, 0.0f);
            }
        }
        if (request.state == DT_MOVEREQUEST_REQUESTING)
        {
            const dtPolyRef first = agent.corridor.getFirstPoly();
            request.pathqRef = m_pathQueue.request(first, request.ref, agent.corridor.getPos(), request.pos, filter);
            if (request.pathqRef != DT_PATHQ_INVALID)
            {
                float pos[3];
                dtVcopy(pos, agent.corridor.getPos());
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
        if (!dtStatusSucceed(status))
            continue;

        int nresult = 0;
        uint32_t stamp = 0;
        m_pathQueue.getPathResult(request.pathqRef, m_pathResult, &nresult, &stamp, kMaxPathResult);
        request.pathqRef = DT_PATHQ_INVALID;
        agent.corridor.setStamp(stamp);
        if (request.ntemp > 1)
            nresult = dtMergeCorridorEndMoved(m_pathResult, nresult, kMaxPathResult, request.temp, request.ntemp);

        // The agent went on while the search ran: the result must start where its corridor ends.
        bool used = false;
        const int npath = agent.corridor.getPathCount();
        if (nresult > 0 && npath > 0 && m_pathResult[0] == agent.corridor.getLastPoly())
        {
            const int prefix = npath - 1;
            nresult = dtMin(nresult, kMaxPathResult - prefix);
            std::memmove(m_pathResult + prefix, m_pathResult, sizeof(dtPolyRef) * static_cast<size_t>(nresult));
            std::memcpy(m_pathResult, agent.corridor.getPath(), sizeof(dtPolyRef) * static_cast<size_t>(prefix));
            nresult += prefix;

            float target[3];
            dtVcopy(target, request.pos);
            used = m_pathResult[nresult - 1] == request.ref ||
                   dtStatusSucceed(m_navQuery->closestPointOnPoly(m_pathResult[nresult - 1], request.pos, target));
            if (used)
                agent.corridor.setCorridor(target, m_navQuery, m_pathResult, nresult,
                                           dtStatusDetail(status, DT_PARTIAL_RESULT));
        }
        request.state = used ? DT_MOVEREQUEST_DONE : DT_MOVEREQUEST_NONE;
    }

    // Answered requests leave; the later ones move up.
    int kept = 0;
    for (int r = 0; r < m_moveRequestCount; ++r)
    {
        const dtMoveRequest& request = m_moveRequests[r];
        if (request.state == DT_MOVEREQUEST_DONE || request.state == DT_MOVEREQUEST_NONE)
        {
            m_agents[request.agent].moveRequested = 0;
            continue;
        }
        if (kept != r)
            m_moveRequests[kept] = request;
        kept++;
    }
    m_moveRequestCount = kept;
}

void dtCrowd::optimizeTopology(float dt)
{
    int best = -1;
    float bestTime = kNavTopologyInterval;
    for (int i = 0; i < m_activeAgentCount; ++i)
    {
        dtCrowdAgent& agent = m_agents[m_activeAgents[i]];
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
        const float x1 = pos[0] + 2.0f * vel[0], z1 = pos[2] + 2.0f * vel[2];
        m_grid.addItem(static_cast<uint16_t>(id), dtMin(pos[0], x1) - radius, dtMin(pos[2], z1) - radius,
                       dtMax(pos[0], x1) + radius, dtMax(pos[2], z1) + radius);
    };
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
        add(m_activeAgentCount + j, obstacle.pos, obstacle.vel, obstacle.radius);
    }
}

void dtCrowd::takeSnapshot()
{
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
        const int size = (m_activeAgentCount - begin) / (jobs - j);
        JobSlice& slice = m_jobSlices[j];
        slice.crowd = this;
        slice.begin = begin;
        slice.end = begin + size;
        slice.dt = dt;
        slice.query = m_jobQueries[j];
        slice.step = step;
        begin += size;
    }
    if (jobs == 1)
    {
        runJob(&m_jobSlices[0]);
        return;
    }
    const int group = scheduler->BeginGroup(jobs);
    for (int j = 0; j < jobs; ++j)
        scheduler->SubmitJob(group, runJob, &m_jobSlices[j], nullptr);
    scheduler->WaitForGroup(group);
}

void dtCrowd::stepNeighboursAndCorners(JobSlice& slice, int activeIndex)
{
    dtCrowd& crowd = *slice.crowd;
    const int index = crowd.m_activeAgents[activeIndex];
    dtCrowdAgent& agent = crowd.m_agents[index];
    const dtQueryFilter* filter = &crowd.m_filters[index];
    dtNavMeshQuery* query = slice.query;
    const bool steering = agent.state != DT_CROWDAGENT_STATE_OFFMESH &&
                          (agent.params.updateFlags & DT_CROWD_LOCAL_STEERING);

    // Neighbours by time to collision within the next two seconds.
    agent.nneis = 0;
    if (steering)
    {
        const float* pos = agent.npos;
        const float* vel = agent.vel;
        const float radius = agent.params.radius;
        const float x1 = pos[0] + 2.0f * vel[0], z1 = pos[2] + 2.0f * vel[2];
        uint16_t ids[kNavMaxNeighbourIds];
        const int order = (vel[0] < 0.0f ? 1 : 0) | (vel[2] < 0.0f ? 2 : 0);
        const int count = crowd.m_grid.queryItems(dtMin(pos[0], x1) - radius, dtMin(pos[2], z1) - radius,
                                                  dtMax(pos[0], x1) + radius, dtMax(pos[2], z1) + radius, ids,
                                                  kNavMaxNeighbourIds, order);
        for (int k = 0; k < count; ++k)
        {
            const int id = ids[k];
            const float* otherPos;
            const float* otherVel;
            float otherRadius, otherHeight;
            if (id < crowd.m_activeAgentCount)
            {
                const dtCrowdAgent& other = crowd.m_agents[crowd.m_activeAgents[id]];
                if (id == activeIndex || other.params.priority < agent.params.priority)
                    continue;
                otherPos = &crowd.m_snapshotPos[id * 3];
                otherVel = &crowd.m_snapshotVel[id * 3];
                otherRadius = other.params.radius;
                otherHeight = other.params.height;
            }
            else
            {
                const dtCrowdObstacle& obstacle =
                    crowd.m_obstacles[crowd.m_activeObstacles[id - crowd.m_activeAgentCount]];
                otherPos = obstacle.pos;
                otherVel = obstacle.vel;
                otherRadius = obstacle.radius;
                otherHeight = obstacle.height;
            }
            if (pos[1] + agent.params.height < otherPos[1] || otherPos[1] + otherHeight < pos[1])
                continue;
            const float distance = dtVdist2D(pos, otherPos);
            const float gap = distance - (radius + otherRadius);
            float key = 0.0f;
            if (gap > 0.00001f)
            {
                const float closing = (vel[0] - otherVel[0]) * (otherPos[0] - pos[0]) +
                                      (vel[2] - otherVel[2]) * (otherPos[2] - pos[2]);
                key = distance * gap / closing;
                if (!(key >= 0.0f && key <= 2.0f))
                    continue;
            }
            agent.nneis = NavAddNeighbour(id, key, agent.neis, agent.nneis);
        }
    }

    // Walls, gathered again once the agent has moved a quarter of their range.
    if (steering)
    {
        const dtAgentCorridor& corridor = agent.corridor;
        const int npath = corridor.getPathCount();
        if (npath == 0 || corridor.getFirstPoly() == corridor.getLastPoly() ||
            (agent.ncorners > 0 &&
             (agent.cornerFlags[0] & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION))))
            agent.boundary.reset();
        else
        {
            const float range = agent.params.radius + 2.0f * dtVlen(agent.vel);
            if (dtVdist2D(agent.boundary.getCenter(), agent.npos) >= range * 0.25f)
                agent.boundary.update(corridor.getFirstPoly(), agent.npos, range, query, filter);
        }
    }

    // Corners, and shortcuts toward them where the surface allows.
    if (agent.state == DT_CROWDAGENT_STATE_WALKING)
    {
        dtAgentCorridor& corridor = agent.corridor;
        const dtStatus status =
            corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys, &agent.ncorners, 3, query);
        const float reachedSqr = dtSqr(0.01f);
        if (agent.ncorners == 1)
        {
            if (dtStatusDetail(status, DT_PARTIAL_RESULT))
                corridor.setValid(false);
            else if (dtVdist2DSqr(corridor.getPos(), &agent.cornerVerts[0]) > reachedSqr)
                corridor.optimizePathVisibility(&agent.cornerVerts[0], query, filter);
        }
        else if (agent.ncorners >= 2 && dtVdist2DSqr(corridor.getPos(), &agent.cornerVerts[3]) > reachedSqr)
        {
            // Straight to the second corner, when that costs less than by the first.
            float t = 0.0f, direct = 0.0f, toFirst = 0.0f, onward = 0.0f;
            uint32_t mask = 0;
            query->raycastWithCost(corridor.getFirstPoly(), corridor.getPos(), &agent.cornerVerts[3], filter, &t,
                                   nullptr, &mask, &direct, nullptr);
            if (t == 1.0f)
            {
                float t0, t1;
                query->raycastWithCost(corridor.getFirstPoly(), corridor.getPos(), &agent.cornerVerts[0], filter, &t0,
                                       nullptr, &mask, &toFirst, nullptr);
                query->raycastWithCost(agent.cornerPolys[0], &agent.cornerVerts[0], &agent.cornerVerts[3], filter,
                                       &t1, nullptr, &mask, &onward, nullptr);
                if (direct < toFirst + onward)
                    corridor.optimizePathVisibility(&agent.cornerVerts[3], query, filter);
            }
        }
    }

    // The corridor stays valid while its polygons pass the filter up to where the agent steers.
    dtAgentCorridor& corridor = agent.corridor;
    if (corridor.isValid())
    {
        const int npath = corridor.getPathCount();
        const dtPolyRef* path = corridor.getPath();
        dtPolyRef steer = 0;
        if (agent.ncorners > 0)
            steer = agent.cornerPolys[0];
        else if (npath > 0)
            steer = npath > 1 ? path[1] : path[0];
        for (int i = 0; steer != 0 && i < npath; ++i)
        {
            if (!query->passFilter(path[i], filter))
            {
                corridor.setValid(false);
                break;
            }
            if (path[i] == steer)
            {
                if (i >= 1 && !crowd.m_nav->isRuntimeLinked(path[i - 1], steer))
                    corridor.setValid(false);
                break;
            }
        }
    }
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
        const float trigger = kNavOffMeshTrigger * agent.params.radius;
        const bool near = last >= 0 && (agent.cornerFlags[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
                          dtVdist2DSqr(&agent.cornerVerts[last * 3], agent.npos) < dtSqr(trigger);
        if (!near)
        {
            if (agent.state == DT_CROWDAGENT_STATE_WAITING_OFFMESH)
                agent.state = DT_CROWDAGENT_STATE_WALKING;
            continue;
        }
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
        markOffMeshConnectionOccupied(ref);
        dtVcopy(anim.initPos, agent.npos);
        anim.polyRef = ref;
        anim.t = 0.0f;
        anim.tmax = dtVdist2D(anim.startPos, anim.endPos);
        agent.state = DT_CROWDAGENT_STATE_OFFMESH;
        agent.ncorners = 0;
        agent.nneis = 0;
    }
}

void dtCrowd::stepDesiredVelocity(JobSlice& slice, int activeIndex)
{
    dtCrowd& crowd = *slice.crowd;
    dtCrowdAgent& agent = crowd.m_agents[crowd.m_activeAgents[activeIndex]];
    agent.braking = 0;
    if (agent.state == DT_CROWDAGENT_STATE_IDLE || agent.state == DT_CROWDAGENT_STATE_OFFMESH)
    {
        agent.desiredSpeed = 0.0f;
        dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
        return;
    }

    float dir[3] = {0.0f, 0.0f, 0.0f};
    if (agent.state == DT_CROWDAGENT_STATE_WALKING)
    {
        const float* toward = nullptr;
        if (agent.ncorners > 0)
            toward = &agent.cornerVerts[0];
        else if (agent.corridor.getPathCount() > 0)
            toward = agent.corridor.getTarget();
        if (toward != nullptr)
        {
            dtVset(dir, toward[0] - agent.npos[0], 0.0f, toward[2] - agent.npos[2]);
            dtVnormalize(dir);
        }
    }
    const bool holds = agent.stopped || agent.state == DT_CROWDAGENT_STATE_WAITING_OFFMESH;
    agent.desiredSpeed = holds ? 0.0f : agent.params.maxSpeed;

    if (agent.params.updateFlags & DT_CROWD_AUTO_BRAKING)
    {
        const float range = 2.0f * agent.params.radius;
        const float speed = dtVlen(agent.vel);
        const float step = speed * slice.dt;
        const float toGoal = NavDistanceToGoal(agent, range);
        if ((toGoal < step + 0.0001f && toGoal < range) || (range < step && NavDistanceToGoal(agent, step) < step))
        {
            // Arrives within this step: onto the target, stopped.
            agent.desiredSpeed = 0.0f;
            agent.corridor.collapseToEnd();
            dtVcopy(agent.npos, agent.corridor.getPos());
            dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
            agent.boundary.reset();
            agent.braking = 1;
        }
        else if (toGoal < range && toGoal * agent.params.maxSpeed < range * speed)
        {
            agent.desiredSpeed = speed - speed * speed * slice.dt / (2.0f * toGoal);
            agent.boundary.reset();
            agent.braking = 1;
        }
    }
    dtVscale(agent.dvel, dir, agent.desiredSpeed);

    // Separation from the neighbours it gives way to.
    const float separation = 2.5f * agent.params.radius;
    float disp[3] = {0.0f, 0.0f, 0.0f};
    float count = 0.0f;
    for (int k = 0; k < agent.nneis; ++k)
    {
        const int other = agent.neis[k].index;
        if (other >= crowd.m_activeAgentCount)
            continue;
        const float* otherPos = &crowd.m_snapshotPos[other * 3];
        float d[3] = {agent.npos[0] - otherPos[0], 0.0f, agent.npos[2] - otherPos[2]};
        const float distSqr = dtVlenSqr(d);
        if (distSqr < 0.00001f || distSqr > dtSqr(separation))
            continue;
        const float distance = std::sqrt(distSqr);
        const int otherPriority = crowd.m_agents[crowd.m_activeAgents[other]].params.priority;
        const float weight = 0.7f * (1.0f - dtSqr(distance / separation)) *
                             NavGiveWay(agent.params.priority, otherPriority, 1.0f, 2.0f);
        dtVmad(disp, disp, d, weight / distance);
        count += 1.0f;
    }
    if (count > 0.0001f)
    {
        dtVmad(agent.dvel, agent.dvel, disp, 1.0f / count);
        const float speedSqr = dtVlenSqr(agent.dvel);
        const float desiredSqr = dtSqr(agent.desiredSpeed);
        if (speedSqr > desiredSqr)
            dtVscale(agent.dvel, agent.dvel, desiredSqr / speedSqr);
    }
}

void dtCrowd::stepAvoidanceAndIntegration(JobSlice& slice, int activeIndex)
{
    dtCrowd& crowd = *slice.crowd;
    dtCrowdAgent& agent = crowd.m_agents[crowd.m_activeAgents[activeIndex]];
    const bool traversing = agent.state == DT_CROWDAGENT_STATE_OFFMESH;
    if (!traversing)
    {
        if (!(agent.params.updateFlags & DT_CROWD_LOCAL_STEERING))
            dtVcopy(agent.nvel, agent.dvel);
        else
        {
            dtAvoidanceSampler& sampler = slice.sampler;
            sampler.reset();
            for (int k = 0; k < agent.nneis; ++k)
            {
                const int other = agent.neis[k].index;
                if (other < crowd.m_activeAgentCount)
                {
                    const dtCrowdAgent& neighbour = crowd.m_agents[crowd.m_activeAgents[other]];
                    sampler.addCircle(&crowd.m_snapshotPos[other * 3], &crowd.m_snapshotVel[other * 3],
                                      &crowd.m_snapshotDvel[other * 3], neighbour.params.radius,
                                      NavGiveWay(agent.params.priority, neighbour.params.priority, 0.5f, 1.0f));
                }
                else
                {
                    const dtCrowdObstacle& obstacle =
                        crowd.m_obstacles[crowd.m_activeObstacles[other - crowd.m_activeAgentCount]];
                    sampler.addCircle(obstacle.pos, obstacle.vel, obstacle.vel, obstacle.radius, 1.0f);
                }
            }
            for (int k = 0; k < agent.boundary.getSegmentCount(); ++k)
            {
                const float* segment = agent.boundary.getSegment(k);
                if (dtTriArea2D(agent.npos, segment, segment + 3) >= 0.0f)
                    sampler.addSegment(segment, segment + 3);
            }
            const int type = dtMin<int>(agent.params.avoidanceType, DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1);
            sampler.sampleVelocityAdaptive(agent.npos, agent.vel, agent.dvel, agent.nvel,
                                           &crowd.m_avoidanceParams[type], agent.params.radius, agent.desiredSpeed);
        }
    }

    dtVcopy(agent.measuredVel, agent.npos);
    if (traversing)
        return;
    dtVmad(agent.npos, agent.npos, agent.vel, slice.dt);
    const float maxDelta = agent.params.maxAcceleration * slice.dt;
    if (agent.braking)
    {
        if (dtVlenSqr(agent.dvel) > dtVlenSqr(agent.vel))
            NavApproach(agent.vel, agent.dvel, maxDelta);
        else
            dtVcopy(agent.vel, agent.dvel);
        dtVcopy(agent.dvel, agent.vel);
        dtVcopy(agent.nvel, agent.vel);
    }
    else
        NavApproach(agent.vel, agent.nvel, maxDelta);
}

void dtCrowd::resolveCollisions()
{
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
                    const float weight = NavGiveWay(agent.params.priority, otherPriority, 0.5f, 1.0f);
                    dtVmad(agent.disp, agent.disp, d, (radiusSum - distance) * weight * kNavCollisionFactor / distance);
                }
                pushes += 1.0f;
            }
            if (pushes > 0.0001f)
                dtVscale(agent.disp, agent.disp, 1.0f / pushes);
        }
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
        if (agent.stopped || agent.state != DT_CROWDAGENT_STATE_OFFMESH ||
            !(agent.params.updateFlags & DT_CROWD_AUTO_TRAVERSE_OFFMESH))
            continue;
        dtOffMeshAnimation& anim = m_offMeshAnims[index];
        anim.t += 2.0f * agent.params.maxSpeed * dt;
        if (anim.t > anim.tmax)
            completeOffMeshTraversal(index);

        // Onto the connection's start first, then along it.
        const float ta = dtMin(kNavOffMeshTrigger * agent.params.radius, 0.15f * anim.tmax);
        float heading[3];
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
        dtVscale(agent.vel, heading, agent.params.maxSpeed);
        agent.vel[1] = 0.0f;
    }
}

void dtCrowd::stepCorridorFollowing(JobSlice& slice, int activeIndex)
{
    dtCrowd& crowd = *slice.crowd;
    const int index = crowd.m_activeAgents[activeIndex];
    dtCrowdAgent& agent = crowd.m_agents[index];
    for (int k = 0; k < 3; ++k)
        agent.measuredVel[k] = (agent.npos[k] - agent.measuredVel[k]) / slice.dt;
    if (agent.state == DT_CROWDAGENT_STATE_OFFMESH)
    {
        agent.remainingDistance = std::numeric_limits<float>::infinity();
        return;
    }
    agent.corridor.movePosition(agent.npos, slice.query, &crowd.m_filters[index]);
    dtVcopy(agent.npos, agent.corridor.getPos());
    agent.corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys, &agent.ncorners,
                               DT_CROWDAGENT_MAX_CORNERS, slice.query);
    agent.remainingDistance =
        dtPathLength(agent.npos, agent.ncorners, agent.cornerFlags, agent.cornerVerts, agent.corridor);
}
