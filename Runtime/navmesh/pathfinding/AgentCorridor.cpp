/*
 * Keeps an agent's polygon path usable while the agent and its target move, by patching it instead
 * of searching anew. A surface move or ray cast yields a list of visited polygons, and the merge
 * functions splice that list into the path at a polygon both share. init comes first, as it
 * allocates the array whose capacity bounds the merges. A failed surface move only clears the
 * valid flag, leaving position and path for the owner to deal with. Corner finding reads the path
 * without changing it.
 */
#include "Runtime/navmesh/pathfinding/AgentCorridor.h"

#include <cstring>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

namespace
{
// Corners closer than this to the position in x-z are already reached.
constexpr float kNavCornerReached = 0.01f;
constexpr int kNavMaxShortcutPolys = 32;
constexpr int kNavMaxTopologyIterations = 8;
constexpr int kNavMaxTopologyPolys = 8;
// Bounds the polygons one surface move can report, and so how many it can splice into the path.
constexpr int kNavMaxMovePolys = 16;

// The path index i and visited index j of the common polygon: path scanned from its end
// (or start), for each path polygon the smallest matching visited index.
bool NavFindCommon(const dtPolyRef* path, int npath, const dtPolyRef* visited, int nvisited, bool fromEnd, int& i,
                   int& j)
{
    // With path A B C and visited A B D, scanning from the end skips C and finds B, so i and j are
    // both 1. On false neither is written.
    for (int k = 0; k < npath; ++k)
    {
        const int p = fromEnd ? npath - 1 - k : k;
        int found = -1;
        // Running backwards and overwriting found leaves the smallest matching index.
        for (int v = nvisited - 1; v >= 0; --v)
        {
            if (path[p] == visited[v])
                found = v;
        }
        if (found >= 0)
        {
            i = p;
            j = found;
            return true;
        }
    }
    return false;
}
}

// The visited list runs from the old first polygon to the new one, so it is laid down reversed.
// Path A B C with visited A D shares A and becomes D A B C; with visited A B it shares B and
// shrinks to B C. Without a shared polygon the path stays as it is.
int dtMergeCorridorStartMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited)
{
    int furthestPath, furthestVisited;
    if (!NavFindCommon(path, npath, visited, nvisited, true, furthestPath, furthestVisited))
        return npath;
    // The visited polygons from the common one back to the start, then the path after it.
    const int required = dtMin(nvisited - furthestVisited, maxPath);
    // When the result would exceed maxPath, the far end of the path is dropped and the agent's end
    // survives: D A B C with room for 3 becomes D A B.
    const int kept = dtMax(0, dtMin(npath - (furthestPath + 1), maxPath - required));
    // The tail must move before the loop writes the front, which may cover where the tail was; the
    // ranges can overlap, hence memmove.
    if (kept > 0)
        std::memmove(path + required, path + furthestPath + 1, sizeof(dtPolyRef) * static_cast<size_t>(kept));
    for (int i = 0; i < required; ++i)
        path[i] = visited[(nvisited - 1) - i];
    return required + kept;
}

// The mirror case: the path is kept up to the shared polygon and the rest of the visited list is
// appended in order. Path A B C with visited C B D shares B and becomes A B D.
int dtMergeCorridorEndMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited)
{
    int furthestPath, furthestVisited;
    if (!NavFindCommon(path, npath, visited, nvisited, false, furthestPath, furthestVisited))
        return npath;
    const int pathPos = furthestPath + 1;
    const int visitedPos = furthestVisited + 1;
    const int count = dtMax(0, dtMin(nvisited - visitedPos, maxPath - pathPos));
    if (count > 0)
        std::memcpy(path + pathPos, visited + visitedPos, sizeof(dtPolyRef) * static_cast<size_t>(count));
    return pathPos + count;
}

// Here the visited list already runs from the agent forward, so it is copied unreversed up to the
// shared polygon, which the path itself supplies. Path A B C D with visited A E D becomes A E D.
int dtMergeCorridorStartShortcut(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited)
{
    int furthestPath, furthestVisited;
    if (!NavFindCommon(path, npath, visited, nvisited, true, furthestPath, furthestVisited))
        return npath;
    const int required = dtMin(furthestVisited, maxPath);
    // The shared polygon is the first visited one, so there is nothing to put in front of it.
    if (required <= 0)
        return npath;
    const int kept = dtMax(0, dtMin(npath - furthestPath, maxPath - required));
    if (kept > 0)
        std::memmove(path + required, path + furthestPath, sizeof(dtPolyRef) * static_cast<size_t>(kept));
    for (int i = 0; i < required; ++i)
        path[i] = visited[i];
    return required + kept;
}

// Can be called again, since the earlier path is freed first. The mesh must not be null, as its
// timestamp is read even when the allocation fails; in that case the capacity is 0 and reset
// stores no polygon.
bool dtAgentCorridor::init(const dtNavMesh* nav, int maxPath)
{
    dtFree(m_path);
    m_nav = nav;
    m_path = dtAllocArray<dtPolyRef>(static_cast<size_t>(dtMax(maxPath, 0)));
    m_maxPath = m_path != nullptr ? maxPath : 0;
    m_npath = 0;
    m_flags = DT_CORRIDOR_VALID;
    m_stamp = nav->getTimestamp();
    return m_path != nullptr;
}

// Shrinks the path to one polygon with the target at the position, and takes the current
// timestamp, so the corridor is no longer stale.
void dtAgentCorridor::reset(dtPolyRef ref, const float* pos)
{
    dtVcopy(m_pos, pos);
    dtVcopy(m_target, pos);
    m_npath = 0;
    if (m_maxPath > 0)
        m_path[m_npath++] = ref;
    m_flags = DT_CORRIDOR_VALID;
    m_stamp = m_nav->getTimestamp();
}

void dtAgentCorridor::release()
{
    dtFree(m_path);
    m_path = nullptr;
    m_npath = 0;
    m_maxPath = 0;
}

// Replaces path, flags and target but neither position nor stamp, so a stale corridor stays stale
// until its stamp is set.
void dtAgentCorridor::setCorridor(const float* target, const dtNavMeshQuery* query, const dtPolyRef* path, int npath,
                                  bool partial)
{
    if (npath < 1 || m_maxPath < 1)
    {
        setValid(false);
        return;
    }
    m_npath = dtMin(npath, m_maxPath);
    // memmove also allows a path that points into the corridor's own array.
    std::memmove(m_path, path, sizeof(dtPolyRef) * static_cast<size_t>(m_npath));
    m_flags = static_cast<uint8_t>(DT_CORRIDOR_VALID | (partial ? DT_CORRIDOR_PARTIAL : 0));
    dtVcopy(m_target, target);
    float height;
    if (dtStatusSucceed(query->getPolyHeight(m_path[m_npath - 1], m_target, &height)))
        m_target[1] = height;
}

void dtAgentCorridor::collapseToEnd()
{
    if (m_npath == 0)
        return;
    dtVcopy(m_pos, m_target);
    m_path[0] = m_path[m_npath - 1];
    m_npath = 1;
}

// The three output arrays need room for maxCorners entries, with three floats per corner in
// cornerVerts. A failed search shows as a count of 0, since the status returned is success with at
// most the partial bit added.
dtStatus dtAgentCorridor::findCorners(float* cornerVerts, uint8_t* cornerFlags, dtPolyRef* cornerPolys, int* ncorners,
                                      int maxCorners, const dtNavMeshQuery* query) const
{
    *ncorners = 0;
    const dtStatus status = query->findStraightPath(m_pos, m_target, m_path, m_npath, cornerVerts, cornerFlags,
                                                    cornerPolys, ncorners, maxCorners);
    if (dtStatusFailed(status))
        *ncorners = 0;
    int count = *ncorners;

    // Corners already reached go, unless they are off-mesh connections.
    while (count > 0)
    {
        // Squared lengths are compared, and height plays no part.
        if ((cornerFlags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) ||
            dtVdist2DSqr(&cornerVerts[0], m_pos) > dtSqr(kNavCornerReached))
            break;
        count--;
        if (count > 0)
        {
            // The arrays run in parallel and must shift together.
            std::memmove(cornerFlags, cornerFlags + 1, sizeof(uint8_t) * static_cast<size_t>(count));
            std::memmove(cornerPolys, cornerPolys + 1, sizeof(dtPolyRef) * static_cast<size_t>(count));
            std::memmove(cornerVerts, cornerVerts + 3, sizeof(float) * 3 * static_cast<size_t>(count));
        }
    }
    // Nothing past an off-mesh connection: the agent steps over it first.
    for (int i = 0; i < count; ++i)
    {
        if (cornerFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)
        {
            // With the connection at index 1 of 5 corners, 2 remain.
            count = i + 1;
            break;
        }
    }
    *ncorners = count;
    return DT_SUCCESS | (status & DT_PARTIAL_RESULT);
}

bool dtAgentCorridor::optimizePathVisibility(const float* next, const dtNavMeshQuery* query,
                                             const dtQueryFilter* filter)
{
    if (m_npath == 0)
        return false;
    float t, hitPos[3], normal[3];
    dtPolyRef visited[kNavMaxShortcutPolys];
    int nvisited = 0;
    query->raycast(m_path[0], m_pos, next, filter, &t, hitPos, normal, visited, &nvisited, kNavMaxShortcutPolys);
    // A ray that stays in the first polygon has nothing to shorten, and one stopped before 0.99 of
    // the way did not see next. Testing nvisited first also keeps t unread when the ray reported
    // no polygons.
    if (nvisited > 1 && t > 0.99f)
    {
        m_npath = dtMergeCorridorStartShortcut(m_path, m_npath, m_maxPath, visited, nvisited);
        return true;
    }
    return false;
}

bool dtAgentCorridor::optimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // Fewer than three polygons leave none between the ends to replace.
    if (m_npath < 3)
        return false;
    query->initSlicedFindPath(m_path[0], m_path[m_npath - 1], m_pos, m_target, filter);
    // Only a search finished within its few iterations is worth merging.
    if (!dtStatusSucceed(query->updateSlicedFindPath(kNavMaxTopologyIterations, nullptr)))
        return false;
    dtPolyRef result[kNavMaxTopologyPolys];
    int nresult = 0;
    const dtStatus status =
        query->finalizeSlicedFindPathPartial(m_path, m_npath, result, &nresult, kNavMaxTopologyPolys);
    if (!dtStatusSucceed(status) || nresult == 0)
        return false;
    m_npath = dtMergeCorridorStartShortcut(m_path, m_npath, m_maxPath, result, nresult);
    return true;
}

bool dtAgentCorridor::moveOverOffMeshConnection(dtPolyRef offMeshRef, float* startPos, float* endPos,
                                                const dtNavMeshQuery* query)
{
    if (m_npath == 0)
        return false;
    // The connection's place k in the path; everything up to and including it is left behind.
    dtPolyRef previous = 0;
    // previous ends as the polygon just before the connection, which tells the mesh from which end
    // it is entered.
    int k = 0;
    while (k < m_npath && m_path[k] != offMeshRef)
    {
        previous = m_path[k];
        k++;
    }
    // Found only as the last polygon (the only one included): there is no ground beyond it.
    if (k >= m_npath - 1)
        return false;
    // The end points are fetched before the path is touched, so a failure leaves the corridor
    // unchanged.
    if (dtStatusFailed(query->getAttachedNavMesh()->getOffMeshConnectionPolyEndPoints(previous, offMeshRef, startPos,
                                                                                      endPos)))
        return false;
    const int removed = k == 0 ? 0 : k + 1;
    std::memmove(m_path, m_path + removed, sizeof(dtPolyRef) * static_cast<size_t>(m_npath - removed));
    m_npath -= removed;
    dtVcopy(m_pos, endPos);
    return true;
}

void dtAgentCorridor::movePosition(const float* npos, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // Height is ignored, so a purely vertical move does nothing.
    if (npos[0] == m_pos[0] && npos[2] == m_pos[2])
        return;
    float result[3];
    dtPolyRef visited[kNavMaxMovePolys];
    int nvisited = 0;
    if (m_npath == 0 || dtStatusFailed(query->moveAlongSurface(m_path[0], m_pos, npos, filter, result, visited,
                                                               &nvisited, kNavMaxMovePolys)))
    {
        setValid(false);
        return;
    }
    // Merged before the height lookup, because only then is the first polygon the one under the
    // new position.
    m_npath = dtMergeCorridorStartMoved(m_path, m_npath, m_maxPath, visited, nvisited);
    float height;
    // Without a height from the polygon the old one is kept.
    result[1] = dtStatusSucceed(query->getPolyHeight(m_path[0], result, &height)) ? height : m_pos[1];
    dtVcopy(m_pos, result);
}

void dtAgentCorridor::moveTargetPosition(const float* npos, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    float result[3];
    dtPolyRef visited[kNavMaxMovePolys];
    int nvisited = 0;
    // The same move made from the last polygon, so the path grows or shrinks at its far end.
    if (m_npath == 0 || dtStatusFailed(query->moveAlongSurface(m_path[m_npath - 1], m_target, npos, filter, result,
                                                               visited, &nvisited, kNavMaxMovePolys)))
    {
        setValid(false);
        return;
    }
    m_npath = dtMergeCorridorEndMoved(m_path, m_npath, m_maxPath, visited, nvisited);
    float height;
    result[1] = dtStatusSucceed(query->getPolyHeight(m_path[m_npath - 1], result, &height)) ? height : m_target[1];
    dtVcopy(m_target, result);
}
