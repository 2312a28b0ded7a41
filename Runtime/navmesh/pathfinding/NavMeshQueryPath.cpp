// Path searches: an A* over polygons and run-time off-mesh links run in slices, and the
// funnel that turns a polygon path into its corner points.
#include <cfloat>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"

namespace
{
// Portal points are kept off the portal's very ends.
constexpr float kNavPortalMargin = 0.05f;

// Where a search enters a neighbour: best's position projected onto the portal.
void NavPortalEntry(const float* from, const float* left, const float* right, float* entry)
{
    float edge[3], offset[3];
    dtVsub(edge, right, left);
    const float lengthSqr = dtVlenSqr(edge);
    if (!(lengthSqr > 0.0001f))
    {
        dtVcopy(entry, left);
        return;
    }
    dtVsub(offset, from, left);
    const float t = dtClamp(dtVdot(offset, edge) / lengthSqr, kNavPortalMargin, 1.0f - kNavPortalMargin);
    dtVmad(entry, left, edge, t);
}
}

dtStatus dtNavMeshQuery::initSlicedFindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                            const float* endPos, const dtQueryFilter* filter)
{
    m_query = SlicedSearch();
    m_query.status = DT_FAILURE;
    m_query.startRef = startRef;
    m_query.endRef = endRef;
    dtVcopy(m_query.startPos, startPos);
    dtVcopy(m_query.endPos, endPos);
    m_query.filter = *filter;

    if (startRef == 0 || endRef == 0 || !m_nav->isValidPolyRef(startRef) || !m_nav->isValidPolyRef(endRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    if (!passFilter(startRef, filter))
        return DT_FAILURE;
    if (startRef == endRef)
    {
        m_query.status = DT_SUCCESS;
        return DT_SUCCESS;
    }
    if (m_maxNodes == 0)
        return DT_FAILURE | DT_OUT_OF_NODES;

    m_nodePool.clear();
    m_openList.clear();
    float closest[3];
    closestPointOnPoly(startRef, endPos, closest);
    dtSearchNode* start = m_nodePool.getNode(startRef);
    dtVcopy(start->pos, startPos);
    start->cost = 0.0f;
    start->total = dtVdist(endPos, closest) * DT_HEURISTIC_SCALE;
    start->parentAndState = DT_NODE_OPEN;
    m_openList.push(start);

    m_query.lastBestNode = start;
    m_query.lastBestNodeCost = start->total;
    m_query.status = DT_IN_PROGRESS;
    return m_query.status;
}

bool dtNavMeshQuery::expandToNeighbour(const dtSearchNode* best, dtPolyRef parentRef, dtPolyRef neighbourRef)
{
    if (neighbourRef == 0 || neighbourRef == parentRef || !passFilter(neighbourRef, &m_query.filter))
        return true;
    dtSearchNode* neighbour = m_nodePool.getNode(neighbourRef);
    if (neighbour == nullptr)
    {
        m_query.status |= DT_OUT_OF_NODES;
        return true;
    }

    if (!neighbour->isOpen() && !neighbour->isClosed())
    {
        float left[3], right[3];
        uint8_t fromType, toType;
        if (dtStatusFailed(getPortalPoints(best->id, neighbourRef, left, right, &fromType, &toType)))
            return true;
        NavPortalEntry(best->pos, left, right, neighbour->pos);
    }

    float cost = best->cost + dtVdist(neighbour->pos, best->pos) * getCost(best->id, &m_query.filter);
    float heuristic = 0.0f;
    float closest[3];
    if (neighbourRef == m_query.endRef)
        cost += dtVdist(m_query.endPos, neighbour->pos) * getCost(neighbourRef, &m_query.filter);
    else if (dtStatusSucceed(closestPointOnPoly(neighbourRef, m_query.endPos, closest)))
        heuristic = dtVdist(m_query.endPos, closest) * DT_HEURISTIC_SCALE;
    else if (const dtRuntimeOffMeshLink* link = m_nav->getRuntimeOffMeshLink(neighbourRef))
        heuristic = dtMin(dtVdist(m_query.endPos, &link->pos[0]), dtVdist(m_query.endPos, &link->pos[3]));

    if (heuristic < m_query.lastBestNodeCost)
    {
        m_query.lastBestNodeCost = heuristic;
        m_query.lastBestNode = neighbour;
    }

    const float total = cost + heuristic;
    if ((neighbour->isOpen() || neighbour->isClosed()) && !(total < neighbour->total))
        return true;

    neighbour->setParent(m_nodePool.getNodeIdx(best));
    neighbour->cost = cost;
    neighbour->total = total;
    neighbour->parentAndState &= ~DT_NODE_CLOSED;
    if (neighbour->isOpen())
        m_openList.modify(neighbour);
    else
    {
        neighbour->parentAndState |= DT_NODE_OPEN;
        m_openList.push(neighbour);
    }
    return true;
}

dtStatus dtNavMeshQuery::updateSlicedFindPath(int maxIter, int* doneIters)
{
    if (!dtStatusInProgress(m_query.status))
        return m_query.status;
    if (!m_nav->isValidPolyRef(m_query.startRef) || !m_nav->isValidPolyRef(m_query.endRef))
    {
        m_query.status = DT_FAILURE;
        return m_query.status;
    }

    int iterations = 0;
    while (iterations < maxIter && !m_openList.empty())
    {
        dtSearchNode* best = m_openList.pop();
        best->parentAndState = (best->parentAndState & ~DT_NODE_OPEN) | DT_NODE_CLOSED;
        iterations++;

        const dtPolyRef bestRef = best->id;
        if (bestRef == m_query.endRef)
        {
            m_query.lastBestNode = best;
            m_query.status = DT_SUCCESS | (m_query.status & DT_STATUS_DETAIL_MASK);
            if (doneIters != nullptr)
                *doneIters = iterations;
            return m_query.status;
        }

        // A polygon resolves to its tile and polygon; a run-time link to its tile only.
        const dtMeshTile* bestTile = nullptr;
        const dtPolygon* bestPoly = nullptr;
        if (dtStatusFailed(m_nav->getTileAndPolyByRef(bestRef, &bestTile, &bestPoly)))
        {
            bestPoly = nullptr;
            bestTile = m_nav->getRuntimeOffMeshLink(bestRef) != nullptr ? m_nav->getTileByRef(bestRef) : nullptr;
        }
        if (bestTile == nullptr)
        {
            m_query.status = DT_FAILURE;
            break;
        }

        dtPolyRef parentRef = 0;
        if (const dtSearchNode* parent = m_nodePool.getNodeAtIdx(best->parent()))
        {
            parentRef = parent->id;
            const bool parentIsLink = m_nav->getRuntimeOffMeshLink(parentRef) != nullptr;
            if (m_nav->getTileByRef(parentRef) == nullptr || (!parentIsLink && !m_nav->isValidPolyRef(parentRef)))
            {
                m_query.status = DT_FAILURE;
                break;
            }
        }

        for (const dtPolyLink* link = m_nav->firstRuntimeLink(bestTile, bestRef); link != nullptr;
             link = m_nav->nextRuntimeLink(bestTile, link))
            expandToNeighbour(best, parentRef, link->ref);
        if (bestPoly != nullptr)
        {
            for (uint32_t i = bestPoly->firstLink; i != DT_NULL_LINK; i = bestTile->links[i].next)
                expandToNeighbour(best, parentRef, bestTile->links[i].ref);
        }
    }

    // An exhausted open list ends the search with what it reached.
    if (m_openList.empty() && dtStatusInProgress(m_query.status))
        m_query.status = DT_SUCCESS | (m_query.status & DT_STATUS_DETAIL_MASK);
    if (doneIters != nullptr)
        *doneIters = iterations;
    return m_query.status;
}

int dtNavMeshQuery::writePathFromNode(dtSearchNode* node, dtPolyRef* path, int maxPath, dtStatus& status)
{
    // Reverse the parent chain in place, then walk it from the start.
    dtSearchNode* previous = nullptr;
    while (node != nullptr)
    {
        dtSearchNode* next = m_nodePool.getNodeAtIdx(node->parent());
        node->setParent(m_nodePool.getNodeIdx(previous));
        previous = node;
        node = next;
    }
    int count = 0;
    for (node = previous; node != nullptr; node = m_nodePool.getNodeAtIdx(node->parent()))
    {
        if (count >= maxPath)
        {
            status |= DT_BUFFER_TOO_SMALL;
            break;
        }
        path[count++] = node->id;
    }
    return count;
}

dtStatus dtNavMeshQuery::finalizeSlicedFindPath(dtPolyRef* path, int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (dtStatusFailed(m_query.status) || m_query.status == 0)
    {
        m_query = SlicedSearch();
        return DT_FAILURE;
    }

    dtStatus status = m_query.status;
    int count = 0;
    if (m_query.startRef == m_query.endRef)
    {
        if (maxPath > 0)
            path[count++] = m_query.startRef;
        else
            status |= DT_BUFFER_TOO_SMALL;
    }
    else
    {
        if (m_query.lastBestNode->id != m_query.endRef)
            status |= DT_PARTIAL_RESULT;
        count = writePathFromNode(m_query.lastBestNode, path, maxPath, status);
    }
    m_query = SlicedSearch();
    *pathCount = count;
    return DT_SUCCESS | (status & DT_STATUS_DETAIL_MASK);
}

dtStatus dtNavMeshQuery::finalizeSlicedFindPathPartial(const dtPolyRef* existing, int existingSize, dtPolyRef* path,
                                                       int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (existingSize <= 0)
        return DT_FAILURE;
    if (dtStatusFailed(m_query.status) || m_query.status == 0)
    {
        m_query = SlicedSearch();
        return DT_FAILURE;
    }

    dtStatus status = m_query.status;
    int count = 0;
    if (m_query.startRef == m_query.endRef)
    {
        if (maxPath > 0)
            path[count++] = m_query.startRef;
        else
            status |= DT_BUFFER_TOO_SMALL;
    }
    else
    {
        dtSearchNode* node = nullptr;
        for (int i = existingSize - 1; i >= 0 && node == nullptr; --i)
            node = m_nodePool.findNode(existing[i]);
        if (node == nullptr)
            return DT_FAILURE;
        count = writePathFromNode(node, path, maxPath, status);
    }
    m_query = SlicedSearch();
    *pathCount = count;
    return DT_SUCCESS | (status & DT_STATUS_DETAIL_MASK);
}

dtStatus dtNavMeshQuery::findStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path,
                                          int pathSize, float* straightPath, uint8_t* straightPathFlags,
                                          dtPolyRef* straightPathRefs, int* straightPathCount,
                                          int maxStraightPath) const
{
    *straightPathCount = 0;
    // The start point is always written: a buffer without room for it is refused.
    if (maxStraightPath < 1 || pathSize < 1 || path[0] == 0)
        return DT_FAILURE | DT_INVALID_PARAM;

    int count = 0;
    const auto append = [&](const float* pos, uint8_t flags, dtPolyRef ref) {
        dtVcopy(&straightPath[count * 3], pos);
        if (straightPathFlags != nullptr)
            straightPathFlags[count] = flags;
        if (straightPathRefs != nullptr)
            straightPathRefs[count] = ref;
        count++;
    };
    const auto full = [&](dtStatus status) {
        *straightPathCount = count;
        return status | (count >= maxStraightPath ? DT_BUFFER_TOO_SMALL : 0);
    };

    append(startPos, DT_STRAIGHTPATH_START, path[0]);
    if (count >= maxStraightPath)
        return full(DT_SUCCESS);

    if (pathSize > 1)
    {
        float apex[3], portalLeft[3], portalRight[3];
        dtVcopy(apex, startPos);
        dtVcopy(portalLeft, apex);
        dtVcopy(portalRight, apex);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        uint8_t leftType = DT_POLYTYPE_GROUND, rightType = DT_POLYTYPE_GROUND;
        dtPolyRef leftRef = path[0], rightRef = path[0];

        // Moves the apex onto one side of the funnel; true when the path is complete.
        const auto newApex = [&](const float* point, dtPolyRef ref, uint8_t type, int index, int& i) {
            dtVcopy(apex, point);
            apexIndex = index;
            uint8_t flags = 0;
            if (ref == 0)
                flags = DT_STRAIGHTPATH_END;
            else if (type == DT_POLYTYPE_OFFMESH_CONNECTION)
                flags = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
            if (dtVequal(&straightPath[(count - 1) * 3], apex))
            {
                if (straightPathFlags != nullptr)
                    straightPathFlags[count - 1] = flags;
                if (straightPathRefs != nullptr)
                    straightPathRefs[count - 1] = ref;
            }
            else
            {
                append(apex, flags, ref);
                if (flags == DT_STRAIGHTPATH_END || count >= maxStraightPath)
                    return true;
            }
            dtVcopy(portalLeft, apex);
            dtVcopy(portalRight, apex);
            leftIndex = rightIndex = apexIndex;
            i = apexIndex;
            return false;
        };

        for (int i = 0; i < pathSize; ++i)
        {
            float left[3], right[3];
            uint8_t fromType = DT_POLYTYPE_GROUND, toType = DT_POLYTYPE_GROUND;
            if (i + 1 < pathSize)
            {
                if (dtStatusFailed(getPortalPoints(path[i], path[i + 1], left, right, &fromType, &toType)))
                {
                    // The path breaks here: end it on the boundary of the last good polygon.
                    float closest[3];
                    if (dtStatusFailed(closestPointOnPolyBoundary(path[i], endPos, closest)))
                        return DT_FAILURE | DT_INVALID_PARAM;
                    append(closest, 0, path[i]);
                    return full(DT_SUCCESS | DT_PARTIAL_RESULT);
                }
                // Starting right on the first portal: move on to the next.
                if (i == 0)
                {
                    float t;
                    if (dtDistancePtSegSqr2D(apex, left, right, t) < dtSqr(0.001f))
                        continue;
                }
            }
            else
            {
                dtVcopy(left, endPos);
                dtVcopy(right, endPos);
            }

            if (dtTriArea2D(apex, portalRight, right) <= 0.0f)
            {
                if (dtVequal(apex, portalRight) || dtTriArea2D(apex, portalLeft, right) > 0.0f)
                {
                    dtVcopy(portalRight, right);
                    rightRef = i + 1 < pathSize ? path[i + 1] : 0;
                    rightType = toType;
                    rightIndex = i;
                }
                else
                {
                    if (newApex(portalLeft, leftRef, leftType, leftIndex, i))
                        return full(DT_SUCCESS);
                    continue;
                }
            }

            if (dtTriArea2D(apex, portalLeft, left) >= 0.0f)
            {
                if (dtVequal(apex, portalLeft) || dtTriArea2D(apex, portalRight, left) < 0.0f)
                {
                    dtVcopy(portalLeft, left);
                    leftRef = i + 1 < pathSize ? path[i + 1] : 0;
                    leftType = toType;
                    leftIndex = i;
                }
                else
                {
                    if (newApex(portalRight, rightRef, rightType, rightIndex, i))
                        return full(DT_SUCCESS);
                    continue;
                }
            }
        }
    }

    // The end point replaces a last corner that already stands on it.
    if (count > 0 && dtVequal(&straightPath[(count - 1) * 3], endPos))
        count--;
    if (count < maxStraightPath)
        append(endPos, DT_STRAIGHTPATH_END, 0);
    return full(DT_SUCCESS);
}
