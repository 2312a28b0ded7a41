/*
 * Answers questions about polygons of a mesh: which one passing a filter is nearest to a point,
 * where its closest point and height are, what it costs, and which portal joins two of them. init
 * comes first, since it stores the mesh through which references are resolved and prepares the
 * node pools. Filter, cost and portal lookups try a reference as a tile polygon and then as a
 * run-time off-mesh link. The nearest search gets its candidates from the mesh through a callback,
 * which measures each by closestPointOnPoly and so includes the height of the surface.
 */
#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"

#include <cfloat>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

namespace
{
constexpr int kNavTinyPoolNodes = 64;
constexpr int kNavTinyPoolBuckets = 32;

// The nearest point of the reported polygons that pass the filter, by squared 3D distance.
class NavNearestPolyQuery : public dtQueryCallback
{
public:
    NavNearestPolyQuery(const dtNavMeshQuery* query, const dtQueryFilter* filter, const float* center)
        : m_Query(query), m_Filter(filter), m_Center(center)
    {
    }

    void process(const dtMeshTile*, const dtPolygon** polys, const dtPolyRef* refs, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            if (!m_Filter->passFlags(polys[i]->flags))
                continue;
            float closest[3];
            if (dtStatusFailed(m_Query->closestPointOnPoly(refs[i], m_Center, closest)))
                continue;
            const float d = dtVdistSqr(m_Center, closest);
            if (d < m_NearestDistanceSqr)
            {
                dtVcopy(m_Nearest, closest);
                m_NearestDistanceSqr = d;
                m_NearestRef = refs[i];
            }
        }
    }

    dtPolyRef nearestRef() const { return m_NearestRef; }
    const float* nearestPoint() const { return m_Nearest; }

private:
    const dtNavMeshQuery* m_Query;
    const dtQueryFilter* m_Filter;
    const float* m_Center;
    float m_Nearest[3] = {};
    float m_NearestDistanceSqr = FLT_MAX;
    dtPolyRef m_NearestRef = 0;
};

// The point of a polygon nearest to pos in x-z (an off-mesh connection: its nearer end).
void NavClosestPointInPolygon(const dtMeshTile* tile, const dtPolygon* poly, const float* pos, float* closest)
{
    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        // Nearness to the ends is measured in 3D; on a tie the second vertex is taken.
        dtVcopy(closest, dtVdistSqr(pos, v0) < dtVdistSqr(pos, v1) ? v0 : v1);
        return;
    }
    float verts[DT_VERTS_PER_POLYGON * 3];
    float edgeDist[DT_VERTS_PER_POLYGON];
    float edgeT[DT_VERTS_PER_POLYGON];
    const int count = poly->vertCount;
    for (int i = 0; i < count; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    // A point over the polygon is its own answer, with its y unchanged; a caller that wants the
    // surface height has to look it up.
    if (dtDistancePtPolyEdgesSqr(pos, verts, count, edgeDist, edgeT))
    {
        dtVcopy(closest, pos);
        return;
    }
    int nearest = 0;
    for (int i = 1; i < count; ++i)
    {
        if (edgeDist[i] < edgeDist[nearest])
            nearest = i;
    }
    // Edge i runs from vertex i to the next one, wrapping at the end: with 5 vertices, edge 4 goes
    // from vertex 4 to vertex 0. y is interpolated along the edge.
    dtVlerp(closest, &verts[nearest * 3], &verts[((nearest + 1) % count) * 3], edgeT[nearest]);
}

// The height of the polygon's own fan at pos, for tiles whose heights come from elsewhere.
bool NavFanHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* pos, float& height)
{
    for (int i = 1; i + 1 < poly->vertCount; ++i)
    {
        if (dtClosestHeightPointTriangle(pos, &tile->verts[poly->verts[0] * 3], &tile->verts[poly->verts[i] * 3],
                                         &tile->verts[poly->verts[i + 1] * 3], height))
            return true;
    }
    return false;
}
}

dtQueryFilter::dtQueryFilter() : m_includeFlags(0xffffffff)
{
    for (float& cost : m_areaCost)
        cost = 1.0f;
}

dtNavMeshQuery* dtAllocNavMeshQuery()
{
    return dtNewObject<dtNavMeshQuery>();
}

void dtFreeNavMeshQuery(dtNavMeshQuery* query)
{
    dtDeleteObject(query);
}

dtStatus dtNavMeshQuery::init(const dtNavMesh* nav, int maxNodes)
{
    if (maxNodes < 0 || maxNodes > 0xffff)
        return DT_FAILURE | DT_INVALID_PARAM;
    m_nav = nav;
    m_query = SlicedSearch();
    if (m_tinyNodePool.getMaxNodes() == 0 && !m_tinyNodePool.init(kNavTinyPoolNodes, kNavTinyPoolBuckets))
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    // Stays 0 until the pool and the open list are both ready, so a failed init reports no nodes.
    // With maxNodes 0 neither is prepared and the call succeeds.
    m_maxNodes = 0;
    if (maxNodes > 0)
    {
        // About one bucket for four nodes, as a power of two: 100 nodes give 25, then 32. Below 4
        // nodes the quotient is 0, and dtMax keeps one bucket.
        const int hashSize = dtMax(1, static_cast<int>(dtNextPow2(static_cast<uint32_t>(maxNodes / 4))));
        if (!m_nodePool.init(maxNodes, hashSize) || !m_openList.init(maxNodes))
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        m_maxNodes = maxNodes;
    }
    return DT_SUCCESS;
}

bool dtNavMeshQuery::passFilter(dtPolyRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusSucceed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return filter->passFlags(poly->flags);
    // A removed run-time link has firstLink -1 and is refused even if its area matches.
    if (const dtRuntimeOffMeshLink* link = m_nav->getRuntimeOffMeshLink(ref))
        return filter->passFlags(link->areaMask) && link->firstLink != -1;
    return false;
}

float dtNavMeshQuery::getCost(dtPolyRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusSucceed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
    {
        if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
        {
            const dtOffMeshConnection* con = m_nav->getOffMeshConnectionByRef(ref);
            // The exact comparison works because setOffMeshConnectionCostOverride stores -1.0f for
            // any negative cost.
            if (con != nullptr && con->costOverride != -1.0f)
                return con->costOverride;
        }
        return filter->getAreaCost(poly->getArea());
    }
    if (const dtRuntimeOffMeshLink* link = m_nav->getRuntimeOffMeshLink(ref))
        return link->costOverride != -1.0f ? link->costOverride : filter->getAreaCost(link->area);
    // An unresolved reference gets the highest cost, as there is no status to return.
    return FLT_MAX;
}

int dtNavMeshQuery::ringVertices(const dtMeshTile* tile, const dtPolygon* poly, float* verts) const
{
    for (int i = 0; i < poly->vertCount; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    return poly->vertCount;
}

// Finding nothing can still be a success: the reference is then 0 and the point the origin, so
// callers must test the reference as well as the status.
dtStatus dtNavMeshQuery::findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                                         dtPolyRef* nearestRef, float* nearestPt) const
{
    NavNearestPolyQuery query(this, filter, center);
    const dtStatus status = m_nav->queryPolygons(center, extents, &query);
    if (nearestRef != nullptr)
        *nearestRef = query.nearestRef();
    if (nearestPt != nullptr)
        dtVcopy(nearestPt, query.nearestPoint());
    return status;
}

// A point inside the polygon comes back as it is, not moved to an edge, and no height is looked
// up.
dtStatus dtNavMeshQuery::closestPointOnPolyBoundary(dtPolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    NavClosestPointInPolygon(tile, poly, pos, closest);
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    // x and z are settled first, and the height is then taken at the point found, not at pos.
    NavClosestPointInPolygon(tile, poly, pos, closest);
    float height = 0.0f;
    // In a tile with a height mesh and no height query set, getPolyHeight fails for ground
    // polygons and their own fan stands in. If that fails too, y stays as NavClosestPointInPolygon
    // left it and the call still succeeds.
    if (dtStatusSucceed(getPolyHeight(ref, closest, &height)))
        closest[1] = height;
    else if ((tile->header->flags & DT_TILE_HEIGHT_MESH) && NavFanHeight(tile, poly, closest, height))
        closest[1] = height;
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::getPolyHeight(dtPolyRef ref, const float* pos, float* height) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;

    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* a = &tile->verts[poly->verts[0] * 3];
        const float* b = &tile->verts[poly->verts[1] * 3];
        // The height is blended by the distances to both ends: with heights 2 and 6 and distances
        // 1 and 3, u is 0.25 and the height 3.
        const float d0 = dtVdist(pos, a);
        const float d1 = dtVdist(pos, b);
        // Both ends in one place give that place's height, not a division by zero.
        const float u = d0 + d1 > 0.0f ? d0 / (d0 + d1) : 0.0f;
        *height = a[1] + (b[1] - a[1]) * u;
        return DT_SUCCESS;
    }
    // A height query, once set, answers for ground polygons ahead of the detail triangles.
    if (m_heightQuery != nullptr)
        return m_heightQuery->getHeight(tile, poly, pos, height);
    if (tile->header->flags & DT_TILE_HEIGHT_MESH)
        return DT_FAILURE;

    const int polyIndex = static_cast<int>(poly - tile->polys);
    if (polyIndex >= tile->header->detailMeshCount || tile->detailMeshes[polyIndex].triCount == 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtDetailMesh& detail = tile->detailMeshes[polyIndex];
    // The first triangle that yields a height at pos decides. If none does, the call fails and
    // *height is not written.
    for (int j = 0; j < detail.triCount; ++j)
    {
        const dtDetailTriangle& tri = tile->detailTris[detail.triBase + j];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
        {
            const int vertex = tri.verts[k];
            v[k] = vertex < poly->vertCount ? &tile->verts[poly->verts[vertex] * 3]
                                            : &tile->detailVerts[(detail.vertBase + (vertex - poly->vertCount)) * 3];
        }
        float h;
        if (dtClosestHeightPointTriangle(pos, v[0], v[1], v[2], h))
        {
            *height = h;
            return DT_SUCCESS;
        }
    }
    return DT_FAILURE | DT_INVALID_PARAM;
}

// left and right become the segment to cross between the two polygons, or one point twice when
// either is an off-mesh connection. The types are written once both references resolve, even if no
// link is then found.
dtStatus dtNavMeshQuery::getPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right, uint8_t* fromType,
                                         uint8_t* toType) const
{
    const dtMeshTile* fromTile = nullptr;
    const dtPolygon* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtPolygon* toPoly = nullptr;
    const bool fromIsPoly = dtStatusSucceed(m_nav->getTileAndPolyByRef(from, &fromTile, &fromPoly));
    const bool toIsPoly = dtStatusSucceed(m_nav->getTileAndPolyByRef(to, &toTile, &toPoly));
    const dtRuntimeOffMeshLink* fromLink = fromIsPoly ? nullptr : m_nav->getRuntimeOffMeshLink(from);
    const dtRuntimeOffMeshLink* toLink = toIsPoly ? nullptr : m_nav->getRuntimeOffMeshLink(to);
    if ((!fromIsPoly && fromLink == nullptr) || (!toIsPoly && toLink == nullptr))
        return DT_FAILURE | DT_INVALID_PARAM;
    *fromType = fromIsPoly ? fromPoly->getType() : DT_POLYTYPE_OFFMESH_CONNECTION;
    *toType = toIsPoly ? toPoly->getType() : DT_POLYTYPE_OFFMESH_CONNECTION;

    if (fromLink != nullptr || toLink != nullptr)
    {
        // Both ends of the portal are the requested point of the run-time link's side.
        const dtMeshTile* tile = m_nav->getTileByRef(from);
        // Only the list of from is searched, so the step must be linked in that direction: from
        // the end polygon of a one-way link there is no record and the call fails.
        for (const dtPolyLink* link = m_nav->firstRuntimeLink(tile, from); link != nullptr;
             link = m_nav->nextRuntimeLink(tile, link))
        {
            if (link->ref != to)
                continue;
            const dtRuntimeOffMeshLink* record = fromLink != nullptr ? fromLink : toLink;
            // Polygon lists and link lists both use edge for the end of the link, so one test
            // serves for stepping on and off.
            const float* point = link->edge == 0 ? &record->pos[0] : &record->pos[3];
            dtVcopy(left, point);
            dtVcopy(right, point);
            return DT_SUCCESS;
        }
        return DT_FAILURE;
    }

    const dtPolyLink* link = nullptr;
    for (uint32_t i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next)
    {
        if (fromTile->links[i].ref == to)
        {
            link = &fromTile->links[i];
            break;
        }
    }
    if (link == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;

    if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        // The connection's own link says through which of its two vertices it is left; & 1 keeps
        // the index to 0 or 1.
        const float* v = &fromTile->verts[fromPoly->verts[link->edge & 1] * 3];
        dtVcopy(left, v);
        dtVcopy(right, v);
        return DT_SUCCESS;
    }
    if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        // The link found above carries an edge of the ground polygon, so the connection's link
        // back to from is looked up for the vertex.
        for (uint32_t i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next)
        {
            if (toTile->links[i].ref != from)
                continue;
            const float* v = &toTile->verts[toPoly->verts[toTile->links[i].edge & 1] * 3];
            dtVcopy(left, v);
            dtVcopy(right, v);
            return DT_SUCCESS;
        }
        return DT_FAILURE | DT_INVALID_PARAM;
    }

    const float* v0 = &fromTile->verts[fromPoly->verts[link->edge] * 3];
    const float* v1 = &fromTile->verts[fromPoly->verts[(link->edge + 1) % fromPoly->vertCount] * 3];
    dtVcopy(left, v0);
    dtVcopy(right, v1);
    // A tile-border link may cover only part of its edge.
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255))
    {
        // bmin and bmax are fractions of the edge in 255ths: 51 and 204 leave the part from 0.2 to
        // 0.8, so on an edge 10 long the portal runs from 2 to 8.
        const float scale = 1.0f / 255.0f;
        dtVlerp(left, v0, v1, dtMax(link->bmin * scale, 0.0f));
        dtVlerp(right, v0, v1, dtMin(link->bmax * scale, 1.0f));
    }
    return DT_SUCCESS;
}
