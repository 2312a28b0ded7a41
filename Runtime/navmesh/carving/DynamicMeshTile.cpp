// Writing a carved DynamicMesh as a tile blob in the tiles' stored form: the welded vertices,
// the ground polygons with their neighbours and border portals, detail meshes (fans for carved
// polygons, copies for the rest), the tile's off-mesh connections carried over, no tree.
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/navmesh/carving/DynamicMesh.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"

namespace
{
// Edges this close to a side of the tile become portals toward the neighbour there.
constexpr float kPortalTolerance = 0.01f;

// The difference is tested in both directions and the bound is inclusive: against 10, a value of
// 10.005 counts as near and 10.02 does not.
bool Near(float a, float b)
{
    return a - b <= kPortalTolerance && b - a <= kPortalTolerance;
}

// Returns the portal code for the edge from va to vb, or 0 if it lies on no side of the tile. Both
// ends must be near the side and the edge must run the way that side requires, so an edge on the
// border running backwards, or with no extent along it, gets no portal. With bmax x at 10, an edge
// from z 5 to z 2 at x 10 gives DT_EXT_LINK | 0. The sides are tried in turn and the first match
// wins.
uint16_t BorderPortal(const float* va, const float* vb, const dtTileHeader& header)
{
    if (vb[2] < va[2] && Near(va[0], header.bmax[0]) && Near(vb[0], header.bmax[0]))
        return DT_EXT_LINK | 0;
    if (vb[0] > va[0] && Near(va[2], header.bmax[2]) && Near(vb[2], header.bmax[2]))
        return DT_EXT_LINK | 2;
    if (vb[2] > va[2] && Near(va[0], header.bmin[0]) && Near(vb[0], header.bmin[0]))
        return DT_EXT_LINK | 4;
    if (vb[0] < va[0] && Near(va[2], header.bmin[2]) && Near(vb[2], header.bmin[2]))
        return DT_EXT_LINK | 6;
    return 0;
}

// The detail mesh of a tile polygon, none past the tile's detail meshes.
dtDetailMesh SourceDetail(const dtMeshTile& tile, int polygon)
{
    if (polygon < tile.header->detailMeshCount)
        return tile.detailMeshes[polygon];
    // Zero counts add nothing to the totals and make the copying below do nothing for this
    // polygon.
    return dtDetailMesh{0, 0, 0, 0};
}

// Hands out the next array of the blob and moves the cursor past it. No padding is added, so the
// calls must follow the stored order of the sections exactly; a count of 0 leaves the cursor where
// it was.
template <typename T>
T* Section(unsigned char*& cursor, int64_t count)
{
    T* section = reinterpret_cast<T*>(cursor);
    cursor += sizeof(T) * static_cast<size_t>(count);
    return section;
}
}

// Works in two passes: the first counts detail vertices, triangles and edges to size the blob, the
// second fills it, and both must choose between fan and copy by the same test. On failure it
// returns null with dataSize 0; on success the caller owns a block from dtAlloc.
unsigned char* DynamicMesh::BuildTileData(const dtMeshTile& tile, const float* centre, int& dataSize) const
{
    dataSize = 0;
    const dtTileHeader& old = *tile.header;
    const int polygonCount = static_cast<int>(m_Polygons.size());
    if (polygonCount > kMaxPolygons)
    {
        LogError(FormatString("NavMesh carving failed. Too many polygons created (%i where maximum is %i)",
                              polygonCount, kMaxPolygons));
        return nullptr;
    }
    const bool heightMesh = (old.flags & DT_TILE_HEIGHT_MESH) != 0;
    const int g = static_cast<int>(m_Vertices.size());
    const int c = old.offMeshConCount;

    int64_t edgeCount = 0;
    int64_t detailVertCount = 0;
    int64_t detailTriCount = 0;
    for (int p = 0; p < polygonCount; ++p)
    {
        const Polygon& polygon = m_Polygons[static_cast<size_t>(p)];
        edgeCount += polygon.vertCount;
        // A fan needs no detail vertices of its own and two triangles fewer than corners: 5
        // corners add 3 triangles.
        if (!heightMesh && polygon.carved)
        {
            detailTriCount += polygon.vertCount - 2;
            continue;
        }
        // Counted per piece, so with a height mesh three pieces of one source polygon store its
        // detail three times.
        const dtDetailMesh source = SourceDetail(tile, m_PolygonSources[static_cast<size_t>(p)]);
        detailVertCount += source.vertCount;
        detailTriCount += source.triCount;
    }

    // Starting from the old header carries over the fields not set below, such as the bounds and
    // flags.
    dtTileHeader header = old;
    header.polyCount = polygonCount + c;
    header.vertCount = g + 2 * c;
    // One link slot per polygon edge and four per connection: two quads and one connection give 8
    // + 4 = 12.
    header.maxLinkCount = static_cast<int32_t>(edgeCount + 4 * c);
    header.detailMeshCount = polygonCount;
    header.detailVertCount = static_cast<int32_t>(detailVertCount);
    header.detailTriCount = static_cast<int32_t>(detailTriCount);
    header.bvNodeCount = 0;
    header.offMeshConCount = c;
    header.offMeshBase = polygonCount;
    const int64_t size = dtTileDataSize(header);
    // The size goes back to the caller as an int, so a larger blob is refused before anything is
    // allocated.
    if (size <= 0 || size > INT32_MAX)
        return nullptr;
    unsigned char* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size)));
    if (data == nullptr)
        return nullptr;
    // Whatever is not written below, such as the links and the unused corner slots of a polygon,
    // reads as zero.
    std::memset(data, 0, static_cast<size_t>(size));

    unsigned char* cursor = data;
    std::memcpy(Section<dtTileHeader>(cursor, 1), &header, sizeof(header));
    float* verts = Section<float>(cursor, 3 * static_cast<int64_t>(header.vertCount));
    dtPolygon* polys = Section<dtPolygon>(cursor, header.polyCount);
    // The links stay zeroed, but the cursor still has to pass them or the later sections would
    // start too early.
    Section<dtPolyLink>(cursor, header.maxLinkCount);
    dtDetailMesh* detailMeshes = Section<dtDetailMesh>(cursor, header.detailMeshCount);
    float* detailVerts = Section<float>(cursor, 3 * static_cast<int64_t>(header.detailVertCount));
    dtDetailTriangle* detailTris = Section<dtDetailTriangle>(cursor, header.detailTriCount);
    dtOffMeshConnection* offMeshCons = Section<dtOffMeshConnection>(cursor, c);

    for (int v = 0; v < g; ++v)
    {
        const Vector3f& vertex = m_Vertices[static_cast<size_t>(v)];
        // The mesh keeps its vertices relative to centre. They must be moved back before the
        // polygon loop, which compares them with the tile's bounds.
        for (int axis = 0; axis < 3; ++axis)
            verts[v * 3 + axis] = vertex[axis] + centre[axis];
    }

    int vertBase = 0;
    int triBase = 0;
    for (int p = 0; p < polygonCount; ++p)
    {
        const Polygon& polygon = m_Polygons[static_cast<size_t>(p)];
        const int sourceIndex = m_PolygonSources[static_cast<size_t>(p)];
        const dtPolygon& source = tile.polys[sourceIndex];
        dtPolygon& poly = polys[p];
        poly.vertCount = polygon.vertCount;
        poly.setArea(source.getArea());
        poly.setType(DT_POLYTYPE_GROUND);
        // The flags are the single bit of the area: area 3 gives 8.
        poly.flags = 1u << source.getArea();
        for (int k = 0; k < polygon.vertCount; ++k)
        {
            poly.verts[k] = polygon.verts[k];
            poly.neis[k] = polygon.neighbours[k];
            // Only an edge without a neighbour inside the mesh can be a portal. The modulo closes
            // the polygon: in a quad, edge 3 runs from corner 3 to corner 0.
            if (poly.neis[k] == 0)
                poly.neis[k] = BorderPortal(&verts[polygon.verts[k] * 3],
                                            &verts[polygon.verts[(k + 1) % polygon.vertCount] * 3], old);
        }

        dtDetailMesh& detail = detailMeshes[p];
        if (!heightMesh && polygon.carved)
        {
            // A fan over the polygon's own corners; the fourth value marks the polygon's edges.
            detail = dtDetailMesh{0, static_cast<uint32_t>(triBase), 0, static_cast<uint16_t>(polygon.vertCount - 2)};
            for (int k = 0; k + 2 < polygon.vertCount; ++k)
            {
                // The side between corners k + 1 and k + 2 is always a polygon edge (4), while the
                // sides touching corner 0 are so only in the first (1) and last (16) triangle. A
                // quad gives 5 and 20, a lone triangle 21.
                const uint16_t edges = static_cast<uint16_t>(4 | (k == 0 ? 1 : 0) | (k == polygon.vertCount - 3 ? 16 : 0));
                detailTris[triBase++] = dtDetailTriangle{
                    {0, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 2)}, edges};
            }
            continue;
        }
        const dtDetailMesh sourceDetail = SourceDetail(tile, sourceIndex);
        detail = dtDetailMesh{static_cast<uint32_t>(vertBase), static_cast<uint32_t>(triBase), sourceDetail.vertCount,
                              sourceDetail.triCount};
        std::memcpy(&detailVerts[vertBase * 3], &tile.detailVerts[sourceDetail.vertBase * 3],
                    sizeof(float) * 3 * sourceDetail.vertCount);
        vertBase += sourceDetail.vertCount;
        // With a height mesh the triangles index the detail vertices, which now follow the
        // piece's own corners.
        const int shift = heightMesh ? polygon.vertCount - source.vertCount : 0;
        for (int t = 0; t < sourceDetail.triCount; ++t)
        {
            // A source of 4 corners cut to a piece of 6 gives a shift of 2, so index 4 becomes 6.
            dtDetailTriangle tri = tile.detailTris[sourceDetail.triBase + t];
            if (heightMesh)
            {
                for (uint16_t& index : tri.verts)
                    index = static_cast<uint16_t>(index + shift);
                tri.unused = 0;
            }
            detailTris[triBase++] = tri;
        }
    }

    // The tile's off-mesh connections follow the ground polygons, their end points the vertices.
    for (int i = 0; i < c; ++i)
    {
        dtOffMeshConnection con = tile.offMeshCons[i];
        const dtPolygon& oldPoly = tile.polys[con.poly];
        dtPolygon& poly = polys[polygonCount + i];
        poly = oldPoly;
        // The copied link index belongs to the old tile's links, and the new blob has none yet.
        poly.firstLink = 0;
        for (int end = 0; end < 2; ++end)
        {
            // Taken from the tile itself, these points are already in its coordinates and must not
            // have centre added. With g at 100, connection 1 gets vertices 102 and 103.
            std::memcpy(&verts[(g + 2 * i + end) * 3], &tile.verts[oldPoly.verts[end] * 3], sizeof(float) * 3);
            poly.verts[end] = static_cast<uint16_t>(g + 2 * i + end);
        }
        con.poly = static_cast<uint16_t>(polygonCount + i);
        offMeshCons[i] = con;
    }

    // Set last, so that a size other than 0 comes only with a finished blob.
    dataSize = static_cast<int>(size);
    return data;
}
