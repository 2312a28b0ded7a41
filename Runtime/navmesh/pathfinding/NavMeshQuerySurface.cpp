// Local questions on the surface: moving along it, ray casts (with the polygons visited, or
// with the cost of the areas crossed), the polygons around a point and their wall segments.
#include <cfloat>
#include <cstring>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"

namespace
{
// Local searches keep their frontier on a small stack, their nodes in the small pool.
constexpr int kNavLocalStack = 48;
// Neighbours collected per edge by the surface move.
constexpr int kNavEdgeNeighbours = 8;
// Intervals of one tile-border edge, sentinels included.
constexpr int kNavMaxIntervals = 16;
// Rays stop after this many polygons, whatever a damaged mesh's links say.
constexpr int kNavMaxRaySteps = 1 << 16;

// Inside every edge's half-plane (vertices in the tiles' clockwise order).
bool NavInsidePolygon(const float* p, const float* verts, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if ((vi[2] - vj[2]) * (p[0] - vj[0]) < (vi[0] - vj[0]) * (p[2] - vj[2]))
            return false;
    }
    return true;
}

struct NavSegmentInterval
{
    dtPolyRef ref;
    int16_t tmin;
    int16_t tmax;
};

// Inserted in order of start; a full list drops the newcomer.
void NavInsertInterval(NavSegmentInterval* intervals, int& count, int16_t tmin, int16_t tmax, dtPolyRef ref)
{
    if (count + 1 > kNavMaxIntervals)
        return;
    int index = 0;
    while (index < count && intervals[index].tmin <= tmin)
        index++;
    if (count - index > 0)
        std::memmove(intervals + index + 1, intervals + index, sizeof(NavSegmentInterval) * (count - index));
    intervals[index] = {ref, tmin, tmax};
    count++;
}

bool NavLinkCoversCrossing(const dtPolyLink& link, const float* left, const float* right, const float* crossing)
{
    if (link.side == 0xff || (link.bmin == 0 && link.bmax == 255))
        return true;
    const int axis = link.side == 0 || link.side == 4 ? 2 : (link.side == 2 || link.side == 6 ? 0 : -1);
    if (axis < 0)
        return false;
    const float scale = 1.0f / 255.0f;
    float lmin = left[axis] + (right[axis] - left[axis]) * (link.bmin * scale);
    float lmax = left[axis] + (right[axis] - left[axis]) * (link.bmax * scale);
    if (lmin > lmax)
    {
        const float swap = lmin;
        lmin = lmax;
        lmax = swap;
    }
    return crossing[axis] >= lmin && crossing[axis] <= lmax;
}
}

dtStatus dtNavMeshQuery::moveAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                                          const dtQueryFilter* filter, float* resultPos, dtPolyRef* visited,
                                          int* visitedCount, int maxVisited)
{
    *visitedCount = 0;
    if (!m_nav->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    if (!passFilter(startRef, filter))
        return DT_FAILURE;

    dtSearchNode* stack[kNavLocalStack];
    int stackSize = 0;
    m_tinyNodePool.clear();
    dtSearchNode* start = m_tinyNodePool.getNode(startRef);
    start->parentAndState = DT_NODE_CLOSED;
    start->cost = 0.0f;
    start->total = 0.0f;
    stack[stackSize++] = start;

    float bestPos[3];
    dtVcopy(bestPos, startPos);
    float bestDist = FLT_MAX;
    dtSearchNode* bestNode = nullptr;

    // Only polygons whose edges meet the circle around the move are searched.
    float searchPos[3];
    dtVlerp(searchPos, startPos, endPos, 0.5f);
    const float searchRadSqr = dtSqr(dtVdist(startPos, endPos) / 2.0f + 0.001f);

    float verts[DT_VERTS_PER_POLYGON * 3];
    while (stackSize > 0)
    {
        dtSearchNode* current = stack[0];
        std::memmove(stack, stack + 1, sizeof(stack[0]) * static_cast<size_t>(stackSize - 1));
        stackSize--;

        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        m_nav->getTileAndPolyByRefUnsafe(current->id, &tile, &poly);
        const int count = ringVertices(tile, poly, verts);
        if (NavInsidePolygon(endPos, verts, count))
        {
            bestNode = current;
            dtVcopy(bestPos, endPos);
            break;
        }

        for (int i = 0, j = count - 1; i < count; j = i++)
        {
            dtPolyRef neighbours[kNavEdgeNeighbours];
            int neighbourCount = 0;
            if (poly->neis[j] & DT_EXT_LINK)
            {
                for (uint32_t k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
                {
                    const dtPolyLink& link = tile->links[k];
                    if (link.edge == j && link.ref != 0 && passFilter(link.ref, filter) &&
                        neighbourCount < kNavEdgeNeighbours)
                        neighbours[neighbourCount++] = link.ref;
                }
            }
            else if (poly->neis[j] != 0)
            {
                const dtPolyRef ref = m_nav->getPolyRefBase(tile) | static_cast<dtPolyRef>(poly->neis[j] - 1);
                if (passFilter(ref, filter))
                    neighbours[neighbourCount++] = ref;
            }

            // Every edge, wall or portal, may hold the nearest reachable point.
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float tseg;
            const float distSqr = dtDistancePtSegSqr2D(endPos, vj, vi, tseg);
            if (distSqr < bestDist)
            {
                dtVlerp(bestPos, vj, vi, tseg);
                bestDist = distSqr;
                bestNode = current;
            }

            for (int k = 0; k < neighbourCount; ++k)
            {
                dtSearchNode* neighbour = m_tinyNodePool.getNode(neighbours[k]);
                if (neighbour == nullptr || neighbour->isClosed())
                    continue;
                if (dtDistancePtSegSqr2D(searchPos, vj, vi, tseg) > searchRadSqr || stackSize >= kNavLocalStack)
                    continue;
                neighbour->setParent(m_tinyNodePool.getNodeIdx(current));
                neighbour->parentAndState |= DT_NODE_CLOSED;
                stack[stackSize++] = neighbour;
            }
        }
    }

    dtStatus status = DT_SUCCESS;
    if (bestNode != nullptr)
    {
        dtSearchNode* previous = nullptr;
        dtSearchNode* node = bestNode;
        while (node != nullptr)
        {
            dtSearchNode* next = m_tinyNodePool.getNodeAtIdx(node->parent());
            node->setParent(m_tinyNodePool.getNodeIdx(previous));
            previous = node;
            node = next;
        }
        int count = 0;
        for (node = previous; node != nullptr; node = m_tinyNodePool.getNodeAtIdx(node->parent()))
        {
            if (count >= maxVisited)
            {
                status |= DT_BUFFER_TOO_SMALL;
                break;
            }
            visited[count++] = node->id;
        }
        *visitedCount = count;
    }
    dtVcopy(resultPos, bestPos);
    return status;
}

dtStatus dtNavMeshQuery::raycast(dtPolyRef startRef, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal,
                                 dtPolyRef* path, int* pathCount, int maxPath) const
{
    *t = 0.0f;
    if (pathCount != nullptr)
        *pathCount = 0;
    dtVset(hitNormal, 0.0f, 0.0f, 0.0f);
    if (!m_nav->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;

    dtStatus status = DT_SUCCESS;
    int count = 0;
    const auto finish = [&]() {
        if (pathCount != nullptr)
            *pathCount = count;
        return status;
    };

    float verts[DT_VERTS_PER_POLYGON * 3];
    dtPolyRef current = startRef;
    for (int step = 0; current != 0 && step < kNavMaxRaySteps; ++step)
    {
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        m_nav->getTileAndPolyByRefUnsafe(current, &tile, &poly);
        const int vertCount = ringVertices(tile, poly, verts);

        float tmin, tmax;
        int segMin, segMax;
        if (!dtIntersectSegmentPoly2D(startPos, endPos, verts, vertCount, tmin, tmax, segMin, segMax))
            return finish();
        if (tmax > *t)
            *t = tmax;
        if (count < maxPath)
            path[count++] = current;
        else
            status |= DT_BUFFER_TOO_SMALL;
        if (segMax == -1)
        {
            // The end lies inside this polygon.
            *t = FLT_MAX;
            return finish();
        }

        float crossing[3];
        dtVlerp(crossing, startPos, endPos, tmax);
        const float* left = &tile->verts[poly->verts[segMax] * 3];
        const float* right = &tile->verts[poly->verts[(segMax + 1) % poly->vertCount] * 3];
        dtPolyRef next = 0;
        for (uint32_t i = poly->firstLink; i != DT_NULL_LINK && next == 0; i = tile->links[i].next)
        {
            const dtPolyLink& link = tile->links[i];
            if (link.edge != segMax)
                continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPolygon* nextPoly = nullptr;
            if (dtStatusFailed(m_nav->getTileAndPolyByRef(link.ref, &nextTile, &nextPoly)) ||
                nextPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !filter->passFlags(nextPoly->flags))
                continue;
            if (NavLinkCoversCrossing(link, left, right, crossing))
                next = link.ref;
        }

        if (next == 0)
        {
            // A wall: its normal, and the hit point at the wall's height.
            const float* va = &verts[segMax * 3];
            const float* vb = &verts[((segMax + 1) % vertCount) * 3];
            dtVset(hitNormal, vb[2] - va[2], 0.0f, -(vb[0] - va[0]));
            dtVnormalize(hitNormal);
            dtVlerp(hitPos, startPos, endPos, *t);
            const float ex = vb[0] - va[0], ez = vb[2] - va[2];
            const float lengthSqr = ex * ex + ez * ez;
            const float s = lengthSqr > 0.0f ? ((hitPos[0] - va[0]) * ex + (hitPos[2] - va[2]) * ez) / lengthSqr : 0.0f;
            hitPos[1] = va[1] + (vb[1] - va[1]) * s;
            return finish();
        }
        current = next;
    }
    return finish();
}

dtStatus dtNavMeshQuery::raycastWithCost(dtPolyRef startRef, const float* startPos, const float* endPos,
                                         const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* hitMask,
                                         float* cost, float* hitHeight) const
{
    if (!m_nav->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;

    const float dir[3] = {endPos[0] - startPos[0], 0.0f, endPos[2] - startPos[2]};
    const float lengthSqr = dtVdot2D(dir, dir);
    const float length = std::sqrt(lengthSqr);
    float tPrevious = 0.0f;
    float totalCost = 0.0f;
    float edgeStart[3] = {}, edgeEnd[3] = {};
    bool haveEdge = false;
    dtPolyRef current = startRef;
    dtPolyRef lastCrossed = startRef;
    *t = 0.0f;
    *hitMask = 0;

    for (int step = 0;; ++step)
    {
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        // A link to a polygon that is gone ends the cast like a wall.
        if (step == kNavMaxRaySteps || dtStatusFailed(m_nav->getTileAndPolyByRef(current, &tile, &poly)))
        {
            *t = tPrevious;
            *hitMask = 0;
            break;
        }
        if (!filter->passFlags(poly->flags))
        {
            *t = tPrevious;
            totalCost = FLT_MAX;
            *hitMask = poly->flags;
            break;
        }
        lastCrossed = current;

        // The edge the line leaves by: vertices relative to the start, sides by the line's normal.
        float exitU = FLT_MAX;
        int exitEdge = -1;
        dtPolyRef neighbour = 0;
        for (int i = 0, j = poly->vertCount - 1; i < poly->vertCount; j = i++)
        {
            float p[3], c[3];
            dtVsub(p, &tile->verts[poly->verts[j] * 3], startPos);
            dtVsub(c, &tile->verts[poly->verts[i] * 3], startPos);
            const float sp = dir[0] * p[2] - dir[2] * p[0];
            const float sc = dir[0] * c[2] - dir[2] * c[0];
            if (!((sp > 0.0001f && sc <= 0.0f) || (sp >= 0.0f && sc < -0.0001f)))
                continue;
            const float u = (sp * dtVdot2D(dir, c) - sc * dtVdot2D(dir, p)) / (sp - sc) / lengthSqr;
            if (!(u < exitU || (u == exitU && neighbour == 0)))
                continue;
            exitU = u;
            exitEdge = j;
            neighbour = 0;
            for (uint32_t k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
            {
                if (tile->links[k].edge == j)
                {
                    neighbour = tile->links[k].ref;
                    break;
                }
            }
            dtVcopy(edgeStart, p);
            dtVcopy(edgeEnd, c);
        }

        const float area = filter->getAreaCost(poly->getArea());
        if (exitEdge < 0)
        {
            totalCost += length * (1.0f - tPrevious) * area;
            *t = 1.0f;
            *hitMask = poly->flags;
            haveEdge = false;
            break;
        }
        haveEdge = true;
        totalCost += length * (exitU - tPrevious) * area;
        if (exitU > 0.9999f)
        {
            *t = 1.0f;
            *hitMask = poly->flags;
            break;
        }
        tPrevious = dtMax(exitU, 0.0f);
        if (neighbour == 0)
        {
            *t = tPrevious;
            *hitMask = 0;
            break;
        }
        current = neighbour;
    }

    if (hitNormal != nullptr)
    {
        if (*t == 1.0f || !haveEdge)
            dtVset(hitNormal, 0.0f, 0.0f, 0.0f);
        else
        {
            dtVset(hitNormal, edgeEnd[2] - edgeStart[2], 0.0f, edgeStart[0] - edgeEnd[0]);
            dtVnormalize(hitNormal);
        }
    }
    if (cost != nullptr)
        *cost = totalCost;
    if (hitHeight != nullptr)
    {
        float point[3];
        dtVlerp(point, startPos, endPos, *t);
        float height = point[1];
        *hitHeight = dtStatusSucceed(getPolyHeight(lastCrossed, point, &height)) ? height : point[1];
    }
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::findLocalNeighbourhood(dtPolyRef startRef, const float* centerPos, float radius,
                                                const dtQueryFilter* filter, dtPolyRef* resultRef,
                                                dtPolyRef* resultParent, int* resultCount, int maxResult)
{
    *resultCount = 0;
    if (!m_nav->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;

    dtSearchNode* stack[kNavLocalStack];
    int stackSize = 0;
    m_tinyNodePool.clear();
    dtSearchNode* start = m_tinyNodePool.getNode(startRef);
    start->parentAndState = DT_NODE_CLOSED;
    stack[stackSize++] = start;

    const float radiusSqr = dtSqr(radius);
    dtStatus status = DT_SUCCESS;
    int count = 0;
    if (maxResult > 0)
    {
        resultRef[count] = startRef;
        if (resultParent != nullptr)
            resultParent[count] = 0;
        count++;
    }
    else
        status |= DT_BUFFER_TOO_SMALL;

    float polyA[DT_VERTS_PER_POLYGON * 3];
    float polyB[DT_VERTS_PER_POLYGON * 3];
    while (stackSize > 0)
    {
        dtSearchNode* current = stack[0];
        std::memmove(stack, stack + 1, sizeof(stack[0]) * static_cast<size_t>(stackSize - 1));
        stackSize--;

        const dtPolyRef currentRef = current->id;
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        m_nav->getTileAndPolyByRefUnsafe(currentRef, &tile, &poly);

        for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        {
            const dtPolyRef neighbourRef = tile->links[i].ref;
            if (neighbourRef == 0)
                continue;
            dtSearchNode* neighbour = m_tinyNodePool.getNode(neighbourRef);
            if (neighbour == nullptr || neighbour->isClosed())
                continue;
            const dtMeshTile* neighbourTile = nullptr;
            const dtPolygon* neighbourPoly = nullptr;
            if (dtStatusFailed(m_nav->getTileAndPolyByRef(neighbourRef, &neighbourTile, &neighbourPoly)) ||
                neighbourPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION ||
                !filter->passFlags(neighbourPoly->flags))
                continue;
            float va[3], vb[3];
            uint8_t fromType, toType;
            if (dtStatusFailed(getPortalPoints(currentRef, neighbourRef, va, vb, &fromType, &toType)))
                continue;
            float tseg;
            if (dtDistancePtSegSqr2D(centerPos, va, vb, tseg) > radiusSqr)
                continue;

            // Closed before the overlap test, so a polygon that fails it is not tried again.
            neighbour->parentAndState |= DT_NODE_CLOSED;
            neighbour->setParent(m_tinyNodePool.getNodeIdx(current));

            const int countA = ringVertices(neighbourTile, neighbourPoly, polyA);
            bool overlap = false;
            for (int j = 0; j < count && !overlap; ++j)
            {
                const dtPolyRef pastRef = resultRef[j];
                // Polygons linked to the current one do not overlap it.
                bool connected = false;
                for (uint32_t k = poly->firstLink; k != DT_NULL_LINK && !connected; k = tile->links[k].next)
                    connected = tile->links[k].ref == pastRef;
                if (connected)
                    continue;
                const dtMeshTile* pastTile = nullptr;
                const dtPolygon* pastPoly = nullptr;
                m_nav->getTileAndPolyByRefUnsafe(pastRef, &pastTile, &pastPoly);
                const int countB = ringVertices(pastTile, pastPoly, polyB);
                overlap = dtOverlapPolyPoly2D(polyA, countA, polyB, countB);
            }
            if (overlap)
                continue;

            if (count < maxResult)
            {
                resultRef[count] = neighbourRef;
                if (resultParent != nullptr)
                    resultParent[count] = currentRef;
                count++;
            }
            else
                status |= DT_BUFFER_TOO_SMALL;
            if (stackSize < kNavLocalStack)
                stack[stackSize++] = neighbour;
        }
    }
    *resultCount = count;
    return status;
}

dtStatus dtNavMeshQuery::getPolyWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                             dtPolyRef* segmentRefs, int* segmentCount, int maxSegments) const
{
    *segmentCount = 0;
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;

    dtStatus status = DT_SUCCESS;
    int count = 0;
    const bool storePortals = segmentRefs != nullptr;
    const auto write = [&](const float* vj, const float* vi, float tmin, float tmax, dtPolyRef segmentRef) {
        if (count >= maxSegments)
        {
            status |= DT_BUFFER_TOO_SMALL;
            return;
        }
        float* segment = &segmentVerts[count * 6];
        dtVlerp(segment + 0, vj, vi, tmin);
        dtVlerp(segment + 3, vj, vi, tmax);
        if (segmentRefs != nullptr)
            segmentRefs[count] = segmentRef;
        count++;
    };

    for (int i = 0, j = poly->vertCount - 1; i < poly->vertCount; j = i++)
    {
        const float* vj = &tile->verts[poly->verts[j] * 3];
        const float* vi = &tile->verts[poly->verts[i] * 3];
        if (!(poly->neis[j] & DT_EXT_LINK))
        {
            dtPolyRef neighbourRef = 0;
            if (poly->neis[j] != 0)
                neighbourRef = m_nav->getPolyRefBase(tile) | static_cast<dtPolyRef>(poly->neis[j] - 1);
            // Without refs only walls are asked for; with them every edge comes with its neighbour.
            if (!storePortals && neighbourRef != 0 && passFilter(neighbourRef, filter))
                continue;
            write(vj, vi, 0.0f, 1.0f, neighbourRef);
            continue;
        }

        NavSegmentInterval intervals[kNavMaxIntervals];
        int intervalCount = 0;
        for (uint32_t k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
        {
            const dtPolyLink& link = tile->links[k];
            if (link.edge == j && link.ref != 0 && passFilter(link.ref, filter))
                NavInsertInterval(intervals, intervalCount, link.bmin, link.bmax, link.ref);
        }
        NavInsertInterval(intervals, intervalCount, -1, 0, 0);
        NavInsertInterval(intervals, intervalCount, 255, 256, 0);

        const float scale = 1.0f / 255.0f;
        for (int k = 1; k < intervalCount; ++k)
        {
            if (storePortals && intervals[k].ref != 0)
                write(vj, vi, intervals[k].tmin * scale, intervals[k].tmax * scale, intervals[k].ref);
            const int gapStart = intervals[k - 1].tmax;
            const int gapEnd = intervals[k].tmin;
            if (gapStart < gapEnd)
                write(vj, vi, gapStart * scale, gapEnd * scale, 0);
        }
    }
    *segmentCount = count;
    return status;
}
