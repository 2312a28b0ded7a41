// Full path searches for the crowd's agents: up to eight requests, run as sliced searches
// on one shared query object with a fixed number of iterations per update. A finished
// result that nobody reads within two further updates is dropped.
#pragma once

#include <cstdint>

#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"

using dtPathQueueRef = uint32_t;
constexpr dtPathQueueRef DT_PATHQ_INVALID = 0;

class dtPathRequestQueue
{
public:
    static constexpr int kMaxQueue = 8;

    dtPathRequestQueue() = default;
    ~dtPathRequestQueue();
    dtPathRequestQueue(const dtPathRequestQueue&) = delete;
    dtPathRequestQueue& operator=(const dtPathRequestQueue&) = delete;

    bool init(int maxPathSize, int maxSearchNodes, const dtNavMesh* nav);
    void purge();
    void setHeightQuery(const dtHeightQuery* heightQuery);

    // A handle, or DT_PATHQ_INVALID when all eight slots are busy.
    dtPathQueueRef request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                           const dtQueryFilter* filter);
    void update(int maxIters);
    // 0 while waiting; failure for an unknown handle.
    dtStatus getRequestStatus(dtPathQueueRef handle) const;
    // Copies the result and frees the slot.
    dtStatus getPathResult(dtPathQueueRef handle, dtPolyRef* path, int* pathSize, uint32_t* stamp, int maxPath);
    // A search still running gets stamp 0: its result will be stale.
    void markStale(dtPathQueueRef handle);

    const dtNavMeshQuery* getNavQuery() const { return m_navQuery; }

private:
    struct PathQuery
    {
        dtPathQueueRef handle = DT_PATHQ_INVALID;
        float startPos[3] = {};
        float endPos[3] = {};
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        dtPolyRef* path = nullptr;
        int npath = 0;
        dtStatus status = 0;
        int keepAlive = 0;
        uint32_t stamp = 0;
        dtQueryFilter filter;
    };

    PathQuery* findQuery(dtPathQueueRef handle);
    const PathQuery* findQuery(dtPathQueueRef handle) const;

    PathQuery m_queue[kMaxQueue];
    dtPathQueueRef m_nextHandle = 1;
    int m_maxPathSize = 0;
    int m_queueHead = 0;
    const dtNavMesh* m_nav = nullptr;
    dtNavMeshQuery* m_navQuery = nullptr;
};
