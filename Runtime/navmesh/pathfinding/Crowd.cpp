/*
 * Manages the agents and obstacles of a crowd in slot arrays that grow on demand, and turns calls
 * on them into corridor changes and stored move requests. init sets up the arrays, then
 * initNavigation supplies the queries; until then no agent can be added. Arrays indexed by agent
 * share one capacity and grow together, with unused slots chained into a free list. Move requests
 * and occupied off-mesh connections sit in separate compact lists tied to agents by slot index or
 * polygon reference. Growing may move the arrays, so pointers to agents or requests must not be
 * kept across an addition.
 */
#include "Runtime/navmesh/pathfinding/Crowd.h"

#include <cstring>
#include <limits>
#include <new>

#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

namespace
{
// The same bound goes to the path queue and to each agent's corridor.
constexpr int kNavCrowdMaxPath = 256;
constexpr int kNavCrowdQueueNodes = 4096;
constexpr int kNavCrowdQueryNodes = 512;
// Agents a job is worth; fewer run on the calling thread.
constexpr int kNavAgentsPerJob = 50;

// Grows an array of records to count, keeping its contents; false leaves it as it was.
template <typename T>
bool NavGrow(T*& array, int count)
{
    // Records are moved as raw bytes and the added ones are not constructed, which is left to the
    // caller.
    T* grown = static_cast<T*>(dtRealloc(array, sizeof(T) * static_cast<size_t>(count)));
    if (grown == nullptr)
        return false;
    array = grown;
    return true;
}

const dtAvoidanceParams kNavDefaultAvoidance = {0.7f, 0.2f, 0.1f, 0.8f, 1.0f, 2.0f, 7, 3, 3};
}

dtCrowd::~dtCrowd()
{
    purge();
}

// Below 50 agents, or without workers, all runs as one job. With 3 workers the bound is 16 jobs,
// but 120 agents fill only 120 / 50 = 2. The division cannot give 0 here, as smaller counts have
// already returned.
int dtCrowd::computeJobCount(int activeAgents, int workers)
{
    if (workers <= 0 || activeAgents < kNavAgentsPerJob)
        return 1;
    return dtMin(dtMin(4 * (workers + 1), DT_CROWD_MAX_JOBS), activeAgents / kNavAgentsPerJob);
}

// Any call ends the use of the program's scheduler, even one that passes null.
void dtCrowd::useJobScheduler(JobScheduler* scheduler)
{
    m_jobScheduler = scheduler;
    m_useProgramScheduler = false;
}

void dtCrowd::releaseJobQueries()
{
    for (dtNavMeshQuery*& query : m_jobQueries)
    {
        dtFreeNavMeshQuery(query);
        // Cleared because setHeightQuery and a later release go through these pointers again.
        query = nullptr;
    }
}

// Returns the crowd to its empty state, from which init can start over. Pointers and counts are
// cleared together, because the growing functions rely on null arrays and zero capacities to begin
// from nothing.
void dtCrowd::purge()
{
    // The agents are plain memory, so freeing their array runs no destructors; each corridor's
    // path has to be freed first.
    for (int i = 0; i < m_maxAgents; ++i)
        m_agents[i].corridor.release();
    dtFree(m_agents);
    dtFree(m_offMeshAnims);
    dtFree(m_filters);
    dtFree(m_activeAgents);
    dtFree(m_moveRequests);
    dtFree(m_occupiedLinks);
    dtFree(m_snapshotPos);
    dtFree(m_snapshotVel);
    dtFree(m_snapshotDvel);
    dtFree(m_obstacles);
    dtFree(m_obstacleUsed);
    dtFree(m_activeObstacles);
    dtFree(m_pathResult);
    m_agents = nullptr;
    m_offMeshAnims = nullptr;
    m_filters = nullptr;
    m_activeAgents = nullptr;
    m_moveRequests = nullptr;
    m_occupiedLinks = nullptr;
    m_snapshotPos = m_snapshotVel = m_snapshotDvel = nullptr;
    m_obstacles = nullptr;
    m_obstacleUsed = nullptr;
    m_activeObstacles = nullptr;
    m_pathResult = nullptr;
    m_maxAgents = m_freeAgent = 0;
    m_obstacleSlots = m_obstacleCount = 0;
    m_activeAgentCount = m_activeObstacleCount = m_moveRequestCount = m_occupiedLinkCount = 0;
    m_pathQueue.purge();
    m_grid.release();
    dtFreeNavMeshQuery(m_navQuery);
    m_navQuery = nullptr;
    m_nav = nullptr;
    releaseJobQueries();
}

// Drops everything held before, the navigation queries included, so initNavigation has to be
// called again afterwards. Avoidance settings go back to the defaults at every level.
bool dtCrowd::init(int maxAgents, int maxIterations)
{
    purge();
    m_maxIterations = maxIterations;
    for (dtAvoidanceParams& params : m_avoidanceParams)
        params = kNavDefaultAvoidance;
    m_pathResult = dtAllocArray<dtPolyRef>(kMaxPathResult);
    return m_pathResult != nullptr && growAgents(maxAgents) && growObstacles(maxAgents);
}

bool dtCrowd::initNavigation(const dtNavMesh* nav, float maxAgentRadius)
{
    if (!m_pathQueue.init(kNavCrowdMaxPath, kNavCrowdQueueNodes, nav))
        return false;
    dtFreeNavMeshQuery(m_navQuery);
    m_navQuery = dtAllocNavMeshQuery();
    if (m_navQuery == nullptr || dtStatusFailed(m_navQuery->init(nav, kNavCrowdQueryNodes)))
        return false;
    // Frees the queries of an earlier call before their pointers are overwritten.
    releaseJobQueries();
    for (dtNavMeshQuery*& query : m_jobQueries)
    {
        query = dtAllocNavMeshQuery();
        // These are set up with 0 search nodes, unlike the main query, which gets 512.
        if (query == nullptr || dtStatusFailed(query->init(nav, 0)))
            return false;
    }
    m_nav = nav;
    // The box used to find the nearest polygon scales with the agent radius: 0.5 gives 1, 0.75 and
    // 1.
    dtVset(m_queryExtents, 2.0f * maxAgentRadius, 1.5f * maxAgentRadius, 2.0f * maxAgentRadius);
    return true;
}

// Reaches only queries that exist now. initNavigation creates new ones, so the height query has to
// be set after it.
void dtCrowd::setHeightQuery(const dtHeightQuery* heightQuery)
{
    if (m_navQuery != nullptr)
        m_navQuery->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* query : m_jobQueries)
    {
        if (query != nullptr)
            query->setHeightQuery(heightQuery);
    }
    m_pathQueue.setHeightQuery(heightQuery);
}

bool dtCrowd::resizeGrid()
{
    // Four grid items per slot, so 100 agents and 100 obstacles ask for 800. The cap takes effect
    // from 16384 slots on, and an empty crowd still asks for 1.
    const int items = dtMin((m_maxAgents + m_obstacleSlots) * 4, 0xffff);
    return m_grid.init(dtMax(items, 1));
}

// Never shrinks. If one array cannot grow, those already grown stay larger but m_maxAgents keeps
// its old value, so the spare room is not used and a later call can try again.
bool dtCrowd::growAgents(int count)
{
    if (count <= m_maxAgents)
        return true;
    if (!NavGrow(m_agents, count) || !NavGrow(m_offMeshAnims, count) || !NavGrow(m_filters, count) ||
        !NavGrow(m_activeAgents, count) || !NavGrow(m_moveRequests, count) || !NavGrow(m_occupiedLinks, count) ||
        !NavGrow(m_snapshotPos, count * 3) || !NavGrow(m_snapshotVel, count * 3) ||
        !NavGrow(m_snapshotDvel, count * 3))
        return false;
    // New slots join the free list in index order; none were free before.
    for (int i = m_maxAgents; i < count; ++i)
    {
        new (&m_agents[i]) dtCrowdAgent();
        // In a free slot nneis holds the index of the next free one. Growing from 2 to 4 links
        // slot 2 to 3 and slot 3 to 4, and an index equal to the capacity ends the list.
        m_agents[i].nneis = i + 1;
        new (&m_offMeshAnims[i]) dtOffMeshAnimation();
        new (&m_filters[i]) dtQueryFilter();
    }
    // Replaces the head of the list outright, so this may run only when no slot is free.
    m_freeAgent = m_maxAgents;
    m_maxAgents = count;
    return resizeGrid();
}

// Obstacle slots have no free list; the used marks tell which are taken, so new ones must start at
// 0.
bool dtCrowd::growObstacles(int count)
{
    if (count <= m_obstacleSlots)
        return true;
    if (!NavGrow(m_obstacles, count) || !NavGrow(m_obstacleUsed, count) || !NavGrow(m_activeObstacles, count))
        return false;
    for (int i = m_obstacleSlots; i < count; ++i)
    {
        new (&m_obstacles[i]) dtCrowdObstacle();
        m_obstacleUsed[i] = 0;
    }
    m_obstacleSlots = count;
    return resizeGrid();
}

// Places the agent on the nearest polygon its mask allows. index is -1 on each failure, and a
// position with no polygon within the query box is one.
bool dtCrowd::addAgent(const float* pos, const dtCrowdAgentParams* params, int& index)
{
    index = -1;
    if (m_navQuery == nullptr)
        return false;
    // A head at or past the capacity means the free list is empty. Doubling keeps regrowth rare:
    // 1, 2, 4, 8.
    if (m_freeAgent >= m_maxAgents && !growAgents(m_maxAgents == 0 ? 1 : m_maxAgents * 2))
        return false;

    const int slot = m_freeAgent;
    dtQueryFilter filter;
    filter.setIncludeFlags(params->walkableMask);
    dtPolyRef ref = 0;
    float nearest[3];
    m_navQuery->findNearestPoly(pos, m_queryExtents, &filter, &ref, nearest);
    dtCrowdAgent& agent = m_agents[slot];
    // The slot is still on the free list here, so a failure has nothing to undo.
    if (ref == 0 || !agent.corridor.init(m_nav, kNavCrowdMaxPath))
        return false;

    // Must be read before nneis is cleared below, where it goes back to being the agent's
    // neighbour count.
    m_freeAgent = agent.nneis;
    agent.corridor.reset(ref, nearest);
    agent.boundary.reset();
    agent.params = *params;
    agent.nneis = 0;
    agent.ncorners = 0;
    dtVcopy(agent.npos, nearest);
    dtVset(agent.disp, 0.0f, 0.0f, 0.0f);
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.nvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.measuredVel, 0.0f, 0.0f, 0.0f);
    // A negative value means no distance is stored, and getRemainingDistance then works it out.
    agent.remainingDistance = -1.0f;
    agent.topologyOptTime = 0.0f;
    agent.desiredSpeed = 0.0f;
    agent.state = DT_CROWDAGENT_STATE_IDLE;
    agent.active = 1;
    agent.stopped = 0;
    agent.braking = 0;
    agent.moveRequested = 0;
    // A reused slot starts with the default costs, not its last agent's.
    m_filters[slot] = filter;
    m_offMeshAnims[slot] = dtOffMeshAnimation();
    index = slot;
    return true;
}

// Sets the caller's index to -1 whether or not it named an agent, so a second call with it does
// nothing.
void dtCrowd::removeAgent(int& index)
{
    if (isValidAgent(index))
    {
        // Done while the agent is still active, because it ignores inactive ones and the
        // connection would stay occupied.
        completeOffMeshTraversal(index);
        dtCrowdAgent& agent = m_agents[index];
        agent.active = 0;
        agent.corridor.release();
        // The slot becomes the head of the free list and is the next one handed out.
        agent.nneis = m_freeAgent;
        m_freeAgent = index;
    }
    index = -1;
}

dtMoveRequest* dtCrowd::findMoveRequest(int index)
{
    for (int i = 0; i < m_moveRequestCount; ++i)
    {
        if (m_moveRequests[i].agent == index)
            return &m_moveRequests[i];
    }
    return nullptr;
}

// Keeps at most one request per agent. The array has m_maxAgents entries, which is why the count
// is checked before adding. A new request is all zero apart from its agent.
dtMoveRequest* dtCrowd::getOrAddMoveRequest(int index)
{
    if (dtMoveRequest* request = findMoveRequest(index))
        return request;
    if (m_moveRequestCount >= m_maxAgents)
        return nullptr;
    dtMoveRequest* request = &m_moveRequests[m_moveRequestCount++];
    std::memset(request, 0, sizeof(*request));
    request->agent = index;
    return request;
}

void dtCrowd::updateAgentParameters(int index, const dtCrowdAgentParams* params)
{
    if (!isValidAgent(index))
        return;
    dtCrowdAgent& agent = m_agents[index];
    // Stored before the mask is compared, so the other parameters change even when the mask is the
    // same.
    agent.params = *params;
    dtQueryFilter& filter = m_filters[index];
    if (params->walkableMask == filter.getIncludeFlags())
        return;
    // Another walkable mask: the paths found so far may cross what it leaves out.
    filter.setIncludeFlags(params->walkableMask);
    // An agent with no corners and a complete path of one polygon has no route to doubt and is
    // left alone.
    if (agent.ncorners > 0 || agent.corridor.getPathCount() > 1 || agent.corridor.isPartial())
        agent.corridor.markStale(true);
    const dtMoveRequest* request = findMoveRequest(index);
    // A search still in the queue is marked too, as it was requested with the old mask.
    if (request != nullptr && request->state == DT_MOVEREQUEST_WAITING_FOR_PATH)
        m_pathQueue.markStale(request->pathqRef);
}

// Areas from count on keep their costs, and entries past DT_MAX_AREAS are ignored. Unlike a mask
// change, this does not mark the current path stale.
void dtCrowd::setAgentAreaCosts(int index, const float* costs, int count)
{
    if (!isValidAgent(index))
        return;
    for (int i = 0; i < dtMin(count, DT_MAX_AREAS); ++i)
        m_filters[index].setAreaCost(i, costs[i]);
}

// Checks only the range, so a free slot is returned as well; its active field tells them apart.
dtCrowdAgent* dtCrowd::getAgent(int index)
{
    return index >= 0 && index < m_maxAgents ? &m_agents[index] : nullptr;
}

const dtCrowdAgent* dtCrowd::getAgent(int index) const
{
    return index >= 0 && index < m_maxAgents ? &m_agents[index] : nullptr;
}

const dtQueryFilter* dtCrowd::getFilter(int index) const
{
    return index >= 0 && index < m_maxAgents ? &m_filters[index] : nullptr;
}

const dtOffMeshAnimation* dtCrowd::getOffMeshTraversal(int index) const
{
    return index >= 0 && index < m_maxAgents ? &m_offMeshAnims[index] : nullptr;
}

void dtCrowd::setOffMeshTraversalRef(int index, dtPolyRef ref)
{
    if (index >= 0 && index < m_maxAgents)
        m_offMeshAnims[index].polyRef = ref;
}

void dtCrowd::setAgentStopped(int index, bool stopped)
{
    if (isValidAgent(index))
        m_agents[index].stopped = stopped ? 1 : 0;
}

// Records the target only; no search is made here. An earlier request of the agent is reused, and
// its queue reference is dropped so that a path found for the old target is not taken for the new
// one.
bool dtCrowd::requestMoveTarget(int index, dtPolyRef ref, const float* pos)
{
    if (!isValidAgent(index))
        return false;
    dtMoveRequest* request = getOrAddMoveRequest(index);
    if (request == nullptr)
        return false;
    request->ref = ref;
    dtVcopy(request->pos, pos);
    request->pathqRef = DT_PATHQ_INVALID;
    request->state = DT_MOVEREQUEST_REQUESTING;
    request->temp[0] = ref;
    request->ntemp = 1;
    dtCrowdAgent& agent = m_agents[index];
    // An agent crossing a connection keeps that state, on which completeOffMeshTraversal depends
    // to free the connection.
    if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
        agent.state = DT_CROWDAGENT_STATE_WALKING;
    agent.moveRequested = 1;
    return true;
}

bool dtCrowd::adjustMoveTarget(int index, dtPolyRef ref, const float* pos)
{
    if (!isValidAgent(index))
        return false;
    // Must be asked before getOrAddMoveRequest, which would create the request and make the answer
    // true every time.
    const bool existing = findMoveRequest(index) != nullptr;
    dtMoveRequest* request = getOrAddMoveRequest(index);
    if (request == nullptr)
        return false;
    // A request already under way keeps its state and merely receives the adjusted target in aref
    // and apos.
    if (!existing)
        request->state = DT_MOVEREQUEST_TARGET_ADJUSTING;
    request->aref = ref;
    dtVcopy(request->apos, pos);
    dtCrowdAgent& agent = m_agents[index];
    if (agent.state != DT_CROWDAGENT_STATE_OFFMESH)
        agent.state = DT_CROWDAGENT_STATE_WALKING;
    agent.moveRequested = 1;
    return true;
}

void dtCrowd::resetMoveTarget(int index)
{
    if (!isValidAgent(index))
        return;
    // Has to come first: it may put npos at the connection's end point, and the corridor is reset
    // to npos below.
    completeOffMeshTraversal(index);
    dtCrowdAgent& agent = m_agents[index];
    agent.ncorners = 0;
    agent.moveRequested = 0;
    agent.corridor.reset(agent.corridor.getFirstPoly(), agent.npos);
    agent.state = DT_CROWDAGENT_STATE_IDLE;
    agent.remainingDistance = -1.0f;
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
}

// Puts the agent back on the mesh near its corridor position and, if it had corners, gives it a
// provisional straight path toward the first one. False means no polygon was near; the agent is
// then idle with an invalid corridor.
bool dtCrowd::relocateAgent(int index)
{
    if (!isValidAgent(index))
        return false;
    dtCrowdAgent& agent = m_agents[index];
    dtPolyRef ref = 0;
    float nearest[3];
    m_navQuery->findNearestPoly(agent.corridor.getPos(), m_queryExtents, &m_filters[index], &ref, nearest);
    if (ref == 0)
    {
        resetMoveTarget(index);
        agent.corridor.setValid(false);
        agent.ncorners = 0;
        return false;
    }

    const bool hadCorners = agent.ncorners > 0;
    float oldCorner[3];
    // Copied because cornerVerts is overwritten further down.
    dtVcopy(oldCorner, agent.cornerVerts);
    dtVcopy(agent.npos, nearest);
    agent.corridor.reset(ref, nearest);
    // Both marks must follow reset, which sets a current stamp and clears the partial flag.
    agent.corridor.markStale(true);
    agent.corridor.setPartial(true);
    if (!hadCorners)
        return true;

    // Head again for the old first corner, as far as the surface reaches straight toward it.
    float t, hitPos[3], normal[3];
    dtPolyRef visited[32];
    int nvisited = 0;
    m_navQuery->raycast(ref, nearest, oldCorner, &m_filters[index], &t, hitPos, normal, visited, &nvisited, 32);
    agent.ncorners = 1;
    agent.cornerFlags[0] = DT_STRAIGHTPATH_END;
    // The ray reported no polygon, so the agent's own place serves as the only corner.
    if (nvisited == 0)
    {
        dtVcopy(agent.cornerVerts, nearest);
        agent.cornerPolys[0] = ref;
        return true;
    }
    float target[3];
    dtVsub(target, oldCorner, nearest);
    // The target is the point the ray reached: from x 2 toward x 10 with t at 0.25 it is x 4. The
    // cap at 1 keeps it from passing the old corner.
    dtVmad(target, nearest, target, dtMin(t, 1.0f));
    agent.corridor.setCorridor(target, m_navQuery, visited, nvisited, true);
    // Read back from the corridor, which may have put the target at the polygon's height.
    dtVcopy(agent.cornerVerts, agent.corridor.getTarget());
    agent.cornerPolys[0] = visited[nvisited - 1];
    return true;
}

// For an agent that is not idle only npos changes and the corridor is left as it is. An idle agent
// takes its corridor along and ends where the surface move stopped, which may be short of pos.
void dtCrowd::moveAgent(int index, const float* pos)
{
    if (!isValidAgent(index))
        return;
    dtCrowdAgent& agent = m_agents[index];
    dtVcopy(agent.npos, pos);
    agent.remainingDistance = -1.0f;
    if (agent.state != DT_CROWDAGENT_STATE_IDLE)
        return;
    agent.corridor.movePosition(pos, m_navQuery, &m_filters[index]);
    // movePosition leaves the target behind; the reset brings it to the new position, so the idle
    // agent has nowhere left to go.
    agent.corridor.reset(agent.corridor.getFirstPoly(), agent.corridor.getPos());
    dtVcopy(agent.npos, agent.corridor.getPos());
    agent.ncorners = 0;
}

// Gives -1 for an invalid agent and infinity while it crosses a connection. A stored distance is
// returned as it is; one worked out here is not stored, so each such call searches for the corners
// again.
float dtCrowd::getRemainingDistance(int index)
{
    if (!isValidAgent(index))
        return -1.0f;
    dtCrowdAgent& agent = m_agents[index];
    if (agent.remainingDistance >= 0.0f)
        return agent.remainingDistance;
    if (agent.state == DT_CROWDAGENT_STATE_OFFMESH)
        return std::numeric_limits<float>::infinity();
    float verts[DT_CROWDAGENT_MAX_CORNERS * 3];
    uint8_t flags[DT_CROWDAGENT_MAX_CORNERS];
    dtPolyRef polys[DT_CROWDAGENT_MAX_CORNERS];
    int count = 0;
    agent.corridor.findCorners(verts, flags, polys, &count, DT_CROWDAGENT_MAX_CORNERS, m_navQuery);
    return dtPathLength(agent.npos, count, flags, verts, agent.corridor);
}

void dtCrowd::releaseOffMeshConnection(dtPolyRef ref)
{
    for (int i = 0; i < m_occupiedLinkCount; ++i)
    {
        if (m_occupiedLinks[i] == ref)
        {
            // The last entry fills the gap, so the order of the list is not kept. Stopping at the
            // first match is enough, since a connection is not entered twice.
            m_occupiedLinks[i] = m_occupiedLinks[--m_occupiedLinkCount];
            return;
        }
    }
}

// Ends a crossing early by placing the agent at the far end; in any other state it does nothing.
void dtCrowd::completeOffMeshTraversal(int index)
{
    if (!isValidAgent(index) || m_agents[index].state != DT_CROWDAGENT_STATE_OFFMESH)
        return;
    dtOffMeshAnimation& anim = m_offMeshAnims[index];
    // The reference is needed to find the list entry, so it is cleared only afterwards.
    releaseOffMeshConnection(anim.polyRef);
    anim.polyRef = 0;
    dtCrowdAgent& agent = m_agents[index];
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(agent.npos, anim.endPos);
}

bool dtCrowd::isOffMeshConnectionOccupied(dtPolyRef ref) const
{
    for (int i = 0; i < m_occupiedLinkCount; ++i)
    {
        if (m_occupiedLinks[i] == ref)
            return true;
    }
    return false;
}

void dtCrowd::markOffMeshConnectionOccupied(dtPolyRef ref)
{
    // The list has room for m_maxAgents entries; once it is full a further connection is not
    // recorded.
    if (!isOffMeshConnectionOccupied(ref) && m_occupiedLinkCount < m_maxAgents)
        m_occupiedLinks[m_occupiedLinkCount++] = ref;
}

// Takes the lowest unused slot, or grows the arrays when there is none.
bool dtCrowd::addObstacle(int& index)
{
    index = -1;
    for (int i = 0; i < m_obstacleSlots; ++i)
    {
        if (!m_obstacleUsed[i])
        {
            index = i;
            break;
        }
    }
    if (index < 0)
    {
        // Remembered because growing changes m_obstacleSlots: from 4 slots to 8, the new obstacle
        // gets index 4.
        const int first = m_obstacleSlots;
        if (!growObstacles(m_obstacleSlots == 0 ? 1 : m_obstacleSlots * 2))
            return false;
        index = first;
    }
    // A reused slot must not keep the position, velocity or size of its last obstacle.
    m_obstacles[index] = dtCrowdObstacle();
    m_obstacleUsed[index] = 1;
    m_obstacleCount++;
    return true;
}

void dtCrowd::removeObstacle(int& index)
{
    // Testing the used mark keeps a repeated removal from lowering the count twice.
    if (index >= 0 && index < m_obstacleSlots && m_obstacleUsed[index])
    {
        m_obstacleUsed[index] = 0;
        m_obstacleCount--;
    }
    index = -1;
}

void dtCrowd::setObstaclePosition(int index, const float* pos)
{
    // An unused slot can be written too, but addObstacle resets it before handing it out.
    if (index >= 0 && index < m_obstacleSlots)
        dtVcopy(m_obstacles[index].pos, pos);
}

void dtCrowd::setObstacleVelocity(int index, const float* vel)
{
    if (index >= 0 && index < m_obstacleSlots)
        dtVcopy(m_obstacles[index].vel, vel);
}

void dtCrowd::setObstacleSize(int index, float radius, float height)
{
    if (index >= 0 && index < m_obstacleSlots)
    {
        m_obstacles[index].radius = radius;
        m_obstacles[index].height = height;
    }
}

// init puts the defaults back at every level, so settings have to be made after it. A level out of
// range is ignored.
void dtCrowd::setObstacleAvoidanceParams(int level, const dtAvoidanceParams* params)
{
    if (level >= 0 && level < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS)
        m_avoidanceParams[level] = *params;
}

const dtAvoidanceParams* dtCrowd::getObstacleAvoidanceParams(int level) const
{
    return level >= 0 && level < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS ? &m_avoidanceParams[level] : nullptr;
}
