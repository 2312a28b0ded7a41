// The crowd: moves every navigation agent over the mesh each frame. It keeps the agents in
// slots that grow on demand, the dynamic obstacles, a filter and an off-mesh traversal per
// agent, the pending move requests, the path request queue, the neighbour grid and the
// avoidance settings, and runs the per-frame update, spreading the per-agent steps over the
// job scheduler's workers. Used from the main thread only; jobs touch their own agents.
#pragma once

#include <cstdint>

#include "Runtime/navmesh/pathfinding/AgentCorridor.h"
#include "Runtime/navmesh/pathfinding/CrowdSteering.h"
#include "Runtime/navmesh/pathfinding/PathRequestQueue.h"

class JobScheduler;

constexpr int DT_CROWDAGENT_MAX_NEIGHBOURS = 8;
constexpr int DT_CROWDAGENT_MAX_CORNERS = 4;
constexpr int DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS = 5;
// Jobs and their query objects: at most this many per update.
constexpr int DT_CROWD_MAX_JOBS = 16;

// dtCrowdAgentParams::updateFlags.
constexpr uint8_t DT_CROWD_LOCAL_STEERING = 1;
constexpr uint8_t DT_CROWD_AUTO_TRAVERSE_OFFMESH = 2;
constexpr uint8_t DT_CROWD_AUTO_BRAKING = 4;

// dtCrowdAgent::state.
constexpr uint8_t DT_CROWDAGENT_STATE_IDLE = 0;
constexpr uint8_t DT_CROWDAGENT_STATE_WALKING = 1;
constexpr uint8_t DT_CROWDAGENT_STATE_OFFMESH = 2;
constexpr uint8_t DT_CROWDAGENT_STATE_WAITING_OFFMESH = 3;

// dtMoveRequest::state.
constexpr uint8_t DT_MOVEREQUEST_NONE = 0;
constexpr uint8_t DT_MOVEREQUEST_DONE = 1;
constexpr uint8_t DT_MOVEREQUEST_REQUESTING = 2;
constexpr uint8_t DT_MOVEREQUEST_WAITING_FOR_PATH = 3;
constexpr uint8_t DT_MOVEREQUEST_TARGET_ADJUSTING = 4;

// Profiler sections the update times, when a profiler is given.
constexpr int DT_CROWD_PROFILE_GRID = 4;
constexpr int DT_CROWD_PROFILE_PATHS = 6;

struct dtCrowdNeighbour
{
    // Into the grid's ids: active agents first, then active obstacles.
    int32_t index;
    // Time to collision; 0 when touching.
    float key;
};

struct dtCrowdAgentParams
{
    float radius;
    float height;
    float maxAcceleration;
    float maxSpeed;
    // Larger is more important.
    int32_t priority;
    uint8_t updateFlags;
    uint8_t avoidanceType;
    uint32_t walkableMask;
};

struct dtCrowdAgent
{
    dtAgentCorridor corridor;
    dtWallBoundary boundary;
    dtCrowdAgentParams params;
    dtCrowdNeighbour neis[DT_CROWDAGENT_MAX_NEIGHBOURS];
    // Neighbours in use; while the slot is free, the next free slot.
    int32_t nneis;
    dtPolyRef cornerPolys[DT_CROWDAGENT_MAX_CORNERS];
    float cornerVerts[DT_CROWDAGENT_MAX_CORNERS * 3];
    uint8_t cornerFlags[DT_CROWDAGENT_MAX_CORNERS];
    int32_t ncorners;
    float npos[3];
    float disp[3];
    float dvel[3];
    float vel[3];
    float nvel[3];
    // The position before integration, then the position change over dt.
    float measuredVel[3];
    // -1 unknown, infinite while traversing an off-mesh connection.
    float remainingDistance;
    float topologyOptTime;
    float desiredSpeed;
    uint8_t state;
    uint8_t active;
    uint8_t stopped;
    uint8_t braking;
    uint8_t moveRequested;
};

struct dtOffMeshAnimation
{
    float initPos[3];
    float startPos[3];
    float endPos[3];
    // The connection; 0 when not traversing.
    dtPolyRef polyRef;
    float t;
    float tmax;
};

struct dtCrowdObstacle
{
    float pos[3];
    float vel[3];
    float radius;
    float height;
};

struct dtMoveRequest
{
    static constexpr int kMaxTemp = 32;

    uint8_t state;
    int32_t agent;
    dtPolyRef ref;
    float pos[3];
    dtPathQueueRef pathqRef;
    dtPolyRef aref;
    float apos[3];
    // The path toward the adjusted target, temp[0] the requested polygon.
    dtPolyRef temp[kMaxTemp];
    int32_t ntemp;
};

// Times sections of the update; its begin and end are passed through as given.
class dtCrowdProfiler
{
public:
    virtual ~dtCrowdProfiler() = default;
    virtual void begin(int section) = 0;
    virtual void end(int section) = 0;
};

class dtCrowd
{
public:
    static constexpr int kMaxPathResult = 256;

    dtCrowd() = default;
    ~dtCrowd();
    dtCrowd(const dtCrowd&) = delete;
    dtCrowd& operator=(const dtCrowd&) = delete;

    bool init(int maxAgents, int maxIterations);
    bool initNavigation(const dtNavMesh* nav, float maxAgentRadius);
    void setHeightQuery(const dtHeightQuery* heightQuery);
    void purge();
    // The scheduler the update spreads its jobs over: the program's unless another (or none,
    // for everything on the calling thread) is given.
    void useJobScheduler(JobScheduler* scheduler);

    bool addAgent(const float* pos, const dtCrowdAgentParams* params, int& index);
    void removeAgent(int& index);
    void updateAgentParameters(int index, const dtCrowdAgentParams* params);
    void setAgentAreaCosts(int index, const float* costs, int count);
    dtCrowdAgent* getAgent(int index);
    const dtCrowdAgent* getAgent(int index) const;
    const dtQueryFilter* getFilter(int index) const;
    const dtOffMeshAnimation* getOffMeshTraversal(int index) const;
    void setOffMeshTraversalRef(int index, dtPolyRef ref);
    void setAgentStopped(int index, bool stopped);
    bool requestMoveTarget(int index, dtPolyRef ref, const float* pos);
    bool adjustMoveTarget(int index, dtPolyRef ref, const float* pos);
    void resetMoveTarget(int index);
    bool relocateAgent(int index);
    void moveAgent(int index, const float* pos);
    float getRemainingDistance(int index);
    void completeOffMeshTraversal(int index);
    bool isOffMeshConnectionOccupied(dtPolyRef ref) const;
    void markOffMeshConnectionOccupied(dtPolyRef ref);

    bool addObstacle(int& index);
    void removeObstacle(int& index);
    void setObstaclePosition(int index, const float* pos);
    void setObstacleVelocity(int index, const float* vel);
    void setObstacleSize(int index, float radius, float height);

    void setObstacleAvoidanceParams(int level, const dtAvoidanceParams* params);
    const dtAvoidanceParams* getObstacleAvoidanceParams(int level) const;

    // One frame of dt seconds (not 0).
    void update(float dt, dtCrowdProfiler* profiler);

    int getAgentCount() const { return m_maxAgents; }
    int getObstacleSlotCount() const { return m_obstacleSlots; }
    // Obstacle slots in use.
    int getObstacleCount() const { return m_obstacleCount; }
    int getActiveAgentCount() const { return m_activeAgentCount; }
    int getMoveRequestCount() const { return m_moveRequestCount; }
    const dtMoveRequest* getMoveRequest(int index) const { return &m_moveRequests[index]; }
    const float* getQueryExtents() const { return m_queryExtents; }
    const dtNavMeshQuery* getNavMeshQuery() const { return m_navQuery; }
    const dtPathRequestQueue* getPathQueue() const { return &m_pathQueue; }
    const dtNeighbourGrid* getGrid() const { return &m_grid; }
    // The jobs the last update's steering ran as.
    int getLastJobCount() const { return m_lastJobCount; }

    // Jobs for activeAgents agents on workers worker threads.
    static int computeJobCount(int activeAgents, int workers);

    // One slice of the active agents and what its job works with (CrowdUpdate.cpp).
    struct JobSlice
    {
        dtCrowd* crowd;
        int begin;
        int end;
        float dt;
        dtNavMeshQuery* query;
        dtAvoidanceSampler sampler;
        void (*step)(JobSlice& slice, int activeIndex);
    };
    // The last update's slice of a job (begin and end are indices into the active agents).
    const JobSlice& getJobSlice(int job) const { return m_jobSlices[job]; }

private:
    bool growAgents(int count);
    bool growObstacles(int count);
    bool resizeGrid();
    dtMoveRequest* findMoveRequest(int index);
    dtMoveRequest* getOrAddMoveRequest(int index);
    void releaseOffMeshConnection(dtPolyRef ref);
    bool isValidAgent(int index) const { return index >= 0 && index < m_maxAgents && m_agents[index].active; }

    // The update's stages (CrowdUpdate.cpp).
    void prepareMoveRequests();
    void finishMoveRequests();
    void optimizeTopology(float dt);
    void buildGrid();
    void takeSnapshot();
    void runSteps(void (*step)(JobSlice&, int), float dt);
    void triggerOffMeshConnections();
    void resolveCollisions();
    void traverseOffMeshConnections(float dt);
    static void stepNeighboursAndCorners(JobSlice& slice, int activeIndex);
    static void stepDesiredVelocity(JobSlice& slice, int activeIndex);
    static void stepAvoidanceAndIntegration(JobSlice& slice, int activeIndex);
    static void stepCorridorFollowing(JobSlice& slice, int activeIndex);
    static void* runJob(void* slice);
    // How much a neighbour of otherPriority makes an agent give way: equal when equally
    // important, lower when the agent matters less, nothing when it matters more.
    static float giveWay(int agentPriority, int otherPriority, float equal, float lower)
    {
        if (agentPriority == otherPriority)
            return equal;
        return agentPriority < otherPriority ? lower : 0.0f;
    }
    void releaseJobQueries();

    int m_maxAgents = 0;
    int m_freeAgent = 0;
    int m_maxIterations = 0;
    dtCrowdAgent* m_agents = nullptr;
    dtOffMeshAnimation* m_offMeshAnims = nullptr;
    dtQueryFilter* m_filters = nullptr;
    dtPathRequestQueue m_pathQueue;
    dtAvoidanceParams m_avoidanceParams[DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS] = {};
    dtNeighbourGrid m_grid;
    dtPolyRef* m_pathResult = nullptr;
    dtPolyRef* m_occupiedLinks = nullptr;
    int m_occupiedLinkCount = 0;
    int* m_activeAgents = nullptr;
    int m_activeAgentCount = 0;
    int* m_activeObstacles = nullptr;
    int m_activeObstacleCount = 0;
    uint8_t* m_obstacleUsed = nullptr;
    int m_obstacleSlots = 0;
    int m_obstacleCount = 0;
    dtCrowdObstacle* m_obstacles = nullptr;
    float m_queryExtents[3] = {};
    dtMoveRequest* m_moveRequests = nullptr;
    int m_moveRequestCount = 0;
    dtNavMeshQuery* m_navQuery = nullptr;
    const dtNavMesh* m_nav = nullptr;
    // Positions, velocities and desired velocities of the active agents as each step began:
    // what a step reads of other agents, so that the order of its jobs does not matter.
    float* m_snapshotPos = nullptr;
    float* m_snapshotVel = nullptr;
    float* m_snapshotDvel = nullptr;
    dtNavMeshQuery* m_jobQueries[DT_CROWD_MAX_JOBS] = {};
    JobSlice m_jobSlices[DT_CROWD_MAX_JOBS] = {};
    JobScheduler* m_jobScheduler = nullptr;
    bool m_useProgramScheduler = true;
    int m_lastJobCount = 0;
};
