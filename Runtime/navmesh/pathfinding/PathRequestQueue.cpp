/*
 * Runs path searches one after another and spreads their cost over several updates. A request
 * fills a free slot, update walks the slots as a ring from m_queueHead and moves the search it
 * finds there forward, and getPathResult copies the path out and frees the slot. A slot's status
 * carries its stage: 0 while waiting, then in progress, then succeeded or failed. The one query
 * object holds the state of the running search, so the head stays on an unfinished search while
 * later slots wait.
 */
#include "Runtime/navmesh/pathfinding/PathRequestQueue.h"

#include <cstring>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

namespace
{
// Updates a finished result waits to be read before its slot is freed.
constexpr int kNavMaxKeepAlive = 2;
}

dtPathRequestQueue::~dtPathRequestQueue()
{
    purge();
}

void dtPathRequestQueue::purge()
{
    dtFreeNavMeshQuery(m_navQuery);
    m_navQuery = nullptr;
    for (PathQuery& query : m_queue)
    {
        dtFree(query.path);
        // The path buffer has to be freed before this assignment, which sets path to null and the
        // handle to invalid.
        query = PathQuery();
    }
    m_maxPathSize = 0;
    m_nav = nullptr;
}

bool dtPathRequestQueue::init(int maxPathSize, int maxSearchNodes, const dtNavMesh* nav)
{
    purge();
    m_navQuery = dtAllocNavMeshQuery();
    if (m_navQuery == nullptr || dtStatusFailed(m_navQuery->init(nav, maxSearchNodes)))
        return false;
    for (PathQuery& query : m_queue)
    {
        // At least one element is allocated, so a maxPathSize of 0 still gives every slot a
        // buffer.
        query.path = dtAllocArray<dtPolyRef>(static_cast<size_t>(dtMax(maxPathSize, 1)));
        if (query.path == nullptr)
            return false;
    }
    m_nav = nav;
    m_maxPathSize = maxPathSize;
    m_queueHead = 0;
    return true;
}

void dtPathRequestQueue::setHeightQuery(const dtHeightQuery* heightQuery)
{
    if (m_navQuery != nullptr)
        m_navQuery->setHeightQuery(heightQuery);
}

dtPathRequestQueue::PathQuery* dtPathRequestQueue::findQuery(dtPathQueueRef handle)
{
    if (handle == DT_PATHQ_INVALID)
        return nullptr;
    for (PathQuery& query : m_queue)
    {
        if (query.handle == handle)
            return &query;
    }
    return nullptr;
}

const dtPathRequestQueue::PathQuery* dtPathRequestQueue::findQuery(dtPathQueueRef handle) const
{
    return const_cast<dtPathRequestQueue*>(this)->findQuery(handle);
}

dtPathQueueRef dtPathRequestQueue::request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                           const float* endPos, const dtQueryFilter* filter)
{
    if (m_navQuery == nullptr)
        return DT_PATHQ_INVALID;
    for (PathQuery& query : m_queue)
    {
        if (query.handle != DT_PATHQ_INVALID)
            continue;
        query.handle = m_nextHandle;
        // Handle 0 marks a free slot, so the counter goes from 0xffffffff to 1. Purging leaves the
        // counter alone, so new handles continue from the old ones.
        m_nextHandle = m_nextHandle == 0xffffffff ? 1 : m_nextHandle + 1;
        dtVcopy(query.startPos, startPos);
        dtVcopy(query.endPos, endPos);
        query.startRef = startRef;
        query.endRef = endRef;
        query.filter = *filter;
        query.status = 0;
        query.npath = 0;
        query.keepAlive = 0;
        query.stamp = 0;
        return query.handle;
    }
    return DT_PATHQ_INVALID;
}

void dtPathRequestQueue::update(int maxIters)
{
    if (m_navQuery == nullptr)
        return;
    int iterations = maxIters;
    for (int i = 0; i < kMaxQueue; ++i)
    {
        PathQuery& query = m_queue[m_queueHead % kMaxQueue];
        if (query.handle == DT_PATHQ_INVALID)
        {
            m_queueHead++;
            continue;
        }
        if (dtStatusSucceed(query.status) || dtStatusFailed(query.status))
        {
            query.keepAlive++;
            // The first two visits after the search has ended leave the result readable; on the
            // third keepAlive is 3 and the slot is freed.
            if (query.keepAlive > kNavMaxKeepAlive)
            {
                query.handle = DT_PATHQ_INVALID;
                query.status = 0;
            }
            m_queueHead++;
            continue;
        }

        if (query.status == 0)
        {
            // Taken as the search starts, so the stamp belongs to the mesh state the search began
            // on.
            query.stamp = m_nav->getTimestamp();
            query.status =
                m_navQuery->initSlicedFindPath(query.startRef, query.endRef, query.startPos, query.endPos, &query.filter);
        }
        if (dtStatusInProgress(query.status))
        {
            int done = 0;
            query.status = m_navQuery->updateSlicedFindPath(iterations, &done);
            iterations -= done;
        }
        if (dtStatusSucceed(query.status))
            query.status = m_navQuery->finalizeSlicedFindPath(query.path, &query.npath, m_maxPathSize);

        // With the budget spent the head stays here, so the next update resumes this search before
        // another slot can start its own on the shared query.
        if (iterations <= 0)
            break;
        m_queueHead++;
    }
}

dtStatus dtPathRequestQueue::getRequestStatus(dtPathQueueRef handle) const
{
    const PathQuery* query = findQuery(handle);
    return query == nullptr ? DT_FAILURE : query->status;
}

dtStatus dtPathRequestQueue::getPathResult(dtPathQueueRef handle, dtPolyRef* path, int* pathSize, uint32_t* stamp,
                                           int maxPath)
{
    PathQuery* query = findQuery(handle);
    if (query == nullptr)
        return DT_FAILURE;
    // A path of 40 polygons read with a maxPath of 32 gives the first 32.
    const int count = dtMax(0, dtMin(query->npath, maxPath));
    std::memcpy(path, query->path, sizeof(dtPolyRef) * static_cast<size_t>(count));
    *pathSize = count;
    *stamp = query->stamp;
    query->handle = DT_PATHQ_INVALID;
    query->status = 0;
    return DT_SUCCESS;
}

void dtPathRequestQueue::markStale(dtPathQueueRef handle)
{
    PathQuery* query = findQuery(handle);
    // A request that still waits has status 0 and is passed over, because update stamps it when
    // its search starts.
    if (query != nullptr && dtStatusInProgress(query->status))
        query->stamp = 0;
}
