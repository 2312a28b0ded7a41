// Box queries over the ground polygons of tiles, through the bounding-volume tree when a
// tile has one, and the nearest polygon of a tile.
#include <cfloat>

#include "Runtime/navmesh/pathfinding/NavMesh.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"

namespace
{
constexpr int kNavQueryBatch = 32;

// Gathers reported polygons and hands them on in full batches.
class NavPolygonBatch
{
public:
    NavPolygonBatch(const dtMeshTile* tile, dtQueryCallback* callback) : m_Tile(tile), m_Callback(callback) {}
    // Hands on the last, partly filled batch when the query's scope ends, also on its early
    // return; the callback must still be alive then.
    ~NavPolygonBatch() { flush(); }

    void add(const dtPolygon* poly, dtPolyRef ref)
    {
        // The batch is emptied only when another polygon needs room, so the 33rd triggers the
        // first call with 32.
        if (m_Count == kNavQueryBatch)
            flush();
        m_Polys[m_Count] = poly;
        m_Refs[m_Count] = ref;
        m_Count++;
    }

    void flush()
    {
        if (m_Count > 0)
            m_Callback->process(m_Tile, m_Polys, m_Refs, m_Count);
        m_Count = 0;
    }

private:
    const dtMeshTile* m_Tile;
    dtQueryCallback* m_Callback;
    const dtPolygon* m_Polys[kNavQueryBatch];
    dtPolyRef m_Refs[kNavQueryBatch];
    int m_Count = 0;
};

// The nearest point of the reported polygons, by squared 3D distance; ties keep the earlier.
class NavNearestInTileQuery : public dtQueryCallback
{
public:
    NavNearestInTileQuery(const dtNavMesh* mesh, const float* center) : m_Mesh(mesh), m_Center(center) {}

    void process(const dtMeshTile* tile, const dtPolygon** polys, const dtPolyRef* refs, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float closest[3];
            const float d = m_Mesh->closestPointOnPolyInTile(tile, polys[i], m_Center, closest);
            // A polygon without triangles reports FLT_MAX and so cannot become the nearest.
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
    const dtNavMesh* m_Mesh;
    const float* m_Center;
    float m_Nearest[3] = {};
    float m_NearestDistanceSqr = FLT_MAX;
    dtPolyRef m_NearestRef = 0;
};

// Quantizes a position relative to the tile's minimum into tree units.
int NavQuantize(float offset, float factor)
{
    return dtClampToInt(factor * offset, 0, 0xffff);
}
}

void dtNavMesh::queryPolygonsInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    dtQueryCallback* callback) const
{
    if (tile == nullptr || tile->header == nullptr)
        return;
    float qmin[3], qmax[3];
    dtVsub(qmin, center, extents);
    dtVadd(qmax, center, extents);
    const dtTileHeader* header = tile->header;
    const dtPolyRef base = getPolyRefBase(tile);
    NavPolygonBatch batch(tile, callback);

    if (tile->bvTree != nullptr)
    {
        uint16_t bmin[3], bmax[3];
        for (int axis = 0; axis < 3; ++axis)
        {
            // Clamped to the tile's bounds first, so that the offsets are not negative and the
            // part outside the tile is dropped.
            const float low = dtClamp(qmin[axis], header->bmin[axis], header->bmax[axis]) - header->bmin[axis];
            const float high = dtClamp(qmax[axis], header->bmin[axis], header->bmax[axis]) - header->bmin[axis];
            // The lower bound is rounded down to even and the upper one up to odd, so this step
            // can widen the box but not shrink it: a quantized low of 25 becomes 24, a high of 32
            // becomes 33.
            bmin[axis] = static_cast<uint16_t>(NavQuantize(low, header->bvQuantFactor) & 0xfffe);
            bmax[axis] = static_cast<uint16_t>(dtClampToInt(header->bvQuantFactor * high + 1.0f, 0, 0xffff) | 1);
        }
        const dtBoundsNode* node = tile->bvTree;
        const dtBoundsNode* end = tile->bvTree + header->bvNodeCount;
        // The tree lies depth first in one array. A leaf has its polygon's index in i; an inner
        // node has a negative i whose size is the number of nodes to the end of its subtree. At
        // node 3 with i = -5, a miss jumps to node 8 and a hit goes on to node 4.
        while (node < end)
        {
            const bool overlap = dtOverlapQuantBounds(bmin, bmax, node->bmin, node->bmax);
            const bool leaf = node->i >= 0;
            if (leaf && overlap && tile->polys[node->i].getType() == DT_POLYTYPE_GROUND)
                batch.add(&tile->polys[node->i], base | static_cast<dtPolyRef>(node->i));
            if (overlap || leaf)
                node++;
            else
                node += -node->i;
        }
        return;
    }

    // Without a tree, the bounds of each polygon are built from its vertices and compared
    // unquantized.
    for (int i = 0; i < header->polyCount; ++i)
    {
        const dtPolygon* poly = &tile->polys[i];
        if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            continue;
        float bmin[3], bmax[3];
        dtVcopy(bmin, &tile->verts[poly->verts[0] * 3]);
        dtVcopy(bmax, bmin);
        for (int j = 1; j < poly->vertCount; ++j)
        {
            const float* v = &tile->verts[poly->verts[j] * 3];
            for (int axis = 0; axis < 3; ++axis)
            {
                bmin[axis] = dtMin(bmin[axis], v[axis]);
                bmax[axis] = dtMax(bmax[axis], v[axis]);
            }
        }
        if (dtOverlapBounds(qmin, qmax, bmin, bmax))
            batch.add(poly, base | static_cast<dtPolyRef>(i));
    }
}

dtStatus dtNavMesh::queryPolygons(const float* center, const float* extents, dtQueryCallback* callback) const
{
    float qmin[3], qmax[3];
    dtVsub(qmin, center, extents);
    dtVadd(qmax, center, extents);
    int minx, miny, maxx, maxy;
    calcTileLoc(qmin, &minx, &miny);
    calcTileLoc(qmax, &maxx, &maxy);
    // Cut to the mesh's range of tile columns, so a huge box does not walk the space beyond it. A
    // box wholly outside leaves a minimum above its maximum and succeeds without a callback.
    minx = dtMax(minx, m_minTileX);
    miny = dtMax(miny, m_minTileY);
    maxx = dtMin(maxx, m_maxTileX);
    maxy = dtMin(maxy, m_maxTileY);

    if (minx > maxx || miny > maxy)
        return DT_SUCCESS;

    const dtMeshTile* tiles[DT_MAX_TILES_PER_COLUMN];
    // 64-bit, because the product of two wide ranges can overflow 32 bits. With 10 tiles, up to
    // 104 columns are walked one by one; more than that take the scan below.
    const int64_t columns = (static_cast<int64_t>(maxx) - minx + 1) * (static_cast<int64_t>(maxy) - miny + 1);
    if (columns <= 4 * static_cast<int64_t>(m_tileCount) + 64)
    {
        for (int y = miny; y <= maxy; ++y)
        {
            for (int x = minx; x <= maxx; ++x)
            {
                const int count = getTilesAt(x, y, tiles, DT_MAX_TILES_PER_COLUMN);
                for (int i = 0; i < count; ++i)
                    queryPolygonsInTile(tiles[i], center, extents, callback);
            }
        }
        return DT_SUCCESS;
    }

    // Few tiles spread far apart (tile positions come from the blobs): visit the loaded
    // columns in the same row-by-row order instead of every empty column between them.
    bool started = false;
    int64_t lastKey = 0;
    for (;;)
    {
        bool found = false;
        int64_t nextKey = 0;
        // Each round picks the smallest key above the last one, so columns come in rising order,
        // and one holding several layers is still visited once, since its tiles share a key.
        for (int i = 0; i < m_maxTiles; ++i)
        {
            const dtTileHeader* header = m_tiles[i].header;
            if (header == nullptr || header->x < minx || header->x > maxx || header->y < miny || header->y > maxy)
                continue;
            // y fills the high half and x, shifted to start from 0, the low half, so keys sort by
            // row and then by column. For y = 2 and x = -1 the low half is 2147483647. y is
            // multiplied, not shifted, as it may be negative.
            const int64_t key = static_cast<int64_t>(header->y) * (int64_t(1) << 32) + (int64_t(header->x) - INT32_MIN);
            if ((!started || key > lastKey) && (!found || key < nextKey))
            {
                nextKey = key;
                found = true;
            }
        }
        if (!found)
            break;
        started = true;
        lastKey = nextKey;
        // The low half adds no borrow from y, so the shift gives back a negative y as well.
        const int y = static_cast<int>(nextKey >> 32);
        const int x = static_cast<int>((nextKey & 0xffffffff) + INT32_MIN);
        const int count = getTilesAt(x, y, tiles, DT_MAX_TILES_PER_COLUMN);
        for (int i = 0; i < count; ++i)
            queryPolygonsInTile(tiles[i], center, extents, callback);
    }
    return DT_SUCCESS;
}

float dtNavMesh::closestPointOnPolyInTile(const dtMeshTile* tile, const dtPolygon* poly, const float* pos,
                                          float* closest) const
{
    // poly must point into this tile's array, as its index comes from the pointer difference.
    const int polyIndex = static_cast<int>(poly - tile->polys);
    const dtDetailMesh* detail =
        polyIndex < tile->header->detailMeshCount ? &tile->detailMeshes[polyIndex] : nullptr;
    // Tiles whose heights come from the height mesh, and polygons without detail triangles,
    // are measured on the polygon's own fan.
    const bool useFan = (tile->header->flags & DT_TILE_HEIGHT_MESH) || detail == nullptr || detail->triCount == 0;
    // A fan over n vertices has n - 2 triangles, all sharing vertex 0: six vertices give (0,1,2),
    // (0,2,3), (0,3,4) and (0,4,5).
    const int triCount = useFan ? poly->vertCount - 2 : detail->triCount;

    float closestDistSqr = FLT_MAX;
    // With no triangle to measure, the result is pos itself at distance FLT_MAX.
    dtVcopy(closest, pos);
    for (int j = 0; j < triCount; ++j)
    {
        const float* v[3];
        if (useFan)
        {
            v[0] = &tile->verts[poly->verts[0] * 3];
            v[1] = &tile->verts[poly->verts[j + 1] * 3];
            v[2] = &tile->verts[poly->verts[j + 2] * 3];
        }
        else
        {
            const dtDetailTriangle& tri = tile->detailTris[detail->triBase + j];
            for (int k = 0; k < 3; ++k)
            {
                // Numbers below vertCount are the polygon's own corners, and the rest count on
                // into the detail vertices: with 5 corners and vertBase 20, number 7 is detail
                // vertex 22.
                const int vertex = tri.verts[k];
                v[k] = vertex < poly->vertCount
                           ? &tile->verts[poly->verts[vertex] * 3]
                           : &tile->detailVerts[(detail->vertBase + (vertex - poly->vertCount)) * 3];
            }
        }
        float point[3];
        dtClosestPtPointTriangle(point, pos, v[0], v[1], v[2]);
        const float d = dtVdistSqr(pos, point);
        if (d < closestDistSqr)
        {
            dtVcopy(closest, point);
            closestDistSqr = d;
        }
    }
    return closestDistSqr;
}

// extents choose polygons by their bounds and do not limit the distance, so the point may lie
// outside the box and a caller needing a limit must test it. nearest is left unwritten when the
// result is 0.
dtPolyRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                           float* nearest) const
{
    NavNearestInTileQuery query(this, center);
    queryPolygonsInTile(tile, center, extents, &query);
    if (query.nearestRef() != 0 && nearest != nullptr)
        dtVcopy(nearest, query.nearestPoint());
    return query.nearestRef();
}
