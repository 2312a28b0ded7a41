// What the crowd steers its agents with: a hashed grid of agents and obstacles for
// neighbour queries, each agent's cache of nearby walls, and the velocity sampler that
// scores candidate velocities against neighbours and walls.
#pragma once

#include <cstdint>

#include "Runtime/navmesh/pathfinding/AgentCorridor.h"

class dtNeighbourGrid
{
public:
    dtNeighbourGrid() = default;
    ~dtNeighbourGrid();
    dtNeighbourGrid(const dtNeighbourGrid&) = delete;
    dtNeighbourGrid& operator=(const dtNeighbourGrid&) = delete;

    // poolSize items (at most 65535); false when memory runs out.
    bool init(int poolSize);
    void release();
    void clear(float cellSizeX, float cellSizeZ);
    // The item goes into every cell the box covers while the pool has room.
    void addItem(uint16_t id, float minx, float minz, float maxx, float maxz);
    // Ids of the box's cells, each once; order bit 0 walks columns down, bit 1 rows down.
    int queryItems(float minx, float minz, float maxx, float maxz, uint16_t* ids, int maxIds, int order) const;
    int getPoolSize() const { return m_poolSize; }

private:
    struct Item
    {
        uint16_t id;
        uint16_t next;
        int16_t x;
        int16_t y;
    };

    int bucketOf(int x, int y) const;

    float m_invCellSizeX = 1.0f;
    float m_invCellSizeZ = 1.0f;
    Item* m_pool = nullptr;
    int m_poolHead = 0;
    int m_poolSize = 0;
    uint16_t* m_buckets = nullptr;
    int m_bucketCount = 0;
    int m_bounds[4] = {};
};

// The walls near an agent, nearest first, kept until the agent moves away from where they
// were gathered.
class dtWallBoundary
{
public:
    static constexpr int kMaxSegments = 8;

    void reset();
    void update(dtPolyRef ref, const float* pos, float range, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void addSegment(float distSqr, const float* segment);

    const float* getCenter() const { return m_center; }
    int getSegmentCount() const { return m_segmentCount; }
    const float* getSegment(int i) const { return m_segments[i].s; }

private:
    struct Segment
    {
        float s[6];
        float d;
    };

    float m_center[3] = {};
    Segment m_segments[kMaxSegments] = {};
    int m_segmentCount = 0;
};

struct dtAvoidanceParams
{
    float velocityBias;
    float desiredVelocityWeight;
    float currentVelocityWeight;
    float sideWeight;
    float impactTimeWeight;
    float horizonTime;
    uint8_t divisions;
    uint8_t rings;
    uint8_t depth;
};

class dtAvoidanceSampler
{
public:
    static constexpr int kMaxCircles = 8;
    static constexpr int kMaxSegments = 8;

    void reset();
    void addCircle(const float* pos, const float* vel, const float* dvel, float radius, float weight);
    void addSegment(const float* p, const float* q);
    // The best velocity by the adaptive pattern; returns the number of samples scored.
    int sampleVelocityAdaptive(const float* pos, const float* vel, const float* dvel, float* nvel,
                               const dtAvoidanceParams* params, float radius, float vmax);
    int getCircleCount() const { return m_circleCount; }
    int getSegmentCount() const { return m_segmentCount; }

private:
    struct Circle
    {
        float p[3], vel[3], dvel[3];
        float radius;
        float weight;
        float dp[3], np[3];
    };
    struct Segment
    {
        float p[3], q[3];
        bool touch;
    };

    void prepare(const float* pos, const float* dvel);
    float penalty(const float* vcand, const float* pos, float radius, const float* vel, const float* dvel) const;

    dtAvoidanceParams m_params = {};
    float m_invHorizonTime = 0.0f;
    float m_invVmax = 0.0f;
    Circle m_circles[kMaxCircles] = {};
    int m_circleCount = 0;
    Segment m_segments[kMaxSegments] = {};
    int m_segmentCount = 0;
};

// The length of the rest of the path: through the corners to the end, or straight to the
// target on a one-polygon corridor; infinity when it is not known.
float dtPathLength(const float* npos, int ncorners, const uint8_t* cornerFlags, const float* cornerVerts,
                   const dtAgentCorridor& corridor);
