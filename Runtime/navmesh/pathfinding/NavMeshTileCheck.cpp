// The checks a tile blob passes before a mesh uses it in place. Blobs come from asset files
// and downloaded bundles, so every count, size and index that the mesh and its queries read
// without further checks is checked here once.
#include <cmath>
#include <cstring>

#include "Runtime/core/math/Finite.h"
#include "Runtime/navmesh/pathfinding/NavMesh.h"

namespace
{
// Gathers the header's separate float fields into one array so that a single call tests them. Only
// finiteness is tested, not sign or whether bmin lies below bmax. A float added to the header has
// to be added to this list to be covered.
bool NavCheckHeaderFloats(const dtTileHeader& header)
{
    const float values[] = {header.walkableHeight, header.walkableRadius, header.walkableClimb,
                            header.bmin[0],        header.bmin[1],        header.bmin[2],
                            header.bmax[0],        header.bmax[1],        header.bmax[2],
                            header.bvQuantFactor};
    return AllFinite(values, sizeof(values) / sizeof(values[0]));
}

// Relies on counts already known to be non-negative. The detail mesh and off-mesh checks later
// trust the vertex count and type accepted here.
bool NavCheckPolygon(const dtTileHeader& header, const dtPolygon& poly)
{
    const int type = poly.getType();
    // The type is two bits and the area six, so 2 and 3 or areas 32 to 63 can be stored but are
    // refused. For example, 0x45 is type 1 with area 5 and passes.
    if (type > DT_POLYTYPE_OFFMESH_CONNECTION || poly.getArea() >= DT_MAX_AREAS)
        return false;
    const int vertCount = poly.vertCount;
    if (type == DT_POLYTYPE_OFFMESH_CONNECTION ? vertCount != 2 : (vertCount < 3 || vertCount > DT_VERTS_PER_POLYGON))
        return false;
    for (int j = 0; j < vertCount; ++j)
    {
        if (poly.verts[j] >= header.vertCount)
            return false;
    }
    if (type == DT_POLYTYPE_OFFMESH_CONNECTION)
        return true;
    for (int j = 0; j < vertCount; ++j)
    {
        // A neighbour inside the tile is stored plus one, since 0 means a wall. With 10 polygons,
        // 10 names polygon 9 and passes, while 11 fails. A border edge such as 0x8003 carries
        // direction 3 instead and is held to 0..7.
        const uint16_t nei = poly.neis[j];
        if (nei & DT_EXT_LINK)
        {
            if ((nei & 0xff) > 7)
                return false;
        }
        else if (nei != 0 && nei - 1 >= header.polyCount)
            return false;
    }
    return true;
}

bool NavCheckDetailMesh(const dtTileHeader& header, const dtPolygon& poly, const dtDetailMesh& mesh,
                     const dtDetailTriangle* tris)
{
    // The sums are done in 64 bits because the bases are unsigned 32-bit values: 0xffffffff + 2
    // would otherwise wrap to 1 and pass.
    if (static_cast<int64_t>(mesh.vertBase) + mesh.vertCount > header.detailVertCount ||
        static_cast<int64_t>(mesh.triBase) + mesh.triCount > header.detailTriCount)
        return false;
    // Triangle indices run over the polygon's own vertices first, then its detail vertices. With 5
    // and 3 of them, 0..4 are polygon vertices, 5..7 detail vertices, and 8 is refused.
    const int limit = poly.vertCount + mesh.vertCount;
    for (int t = 0; t < mesh.triCount; ++t)
    {
        const dtDetailTriangle& tri = tris[mesh.triBase + t];
        for (int k = 0; k < 3; ++k)
        {
            if (tri.verts[k] >= limit)
                return false;
        }
    }
    return true;
}

bool NavCheckBoundsTree(const dtTileHeader& header, const dtBoundsNode* nodes)
{
    for (int n = 0; n < header.bvNodeCount; ++n)
    {
        // Zero counts as a leaf, for polygon 0. A negative value skips forward from this node:
        // among 7 nodes, -3 at node 4 lands on 7, the end, and passes, while -4 would land on 8
        // and fails.
        const int32_t i = nodes[n].i;
        if (i >= 0)
        {
            if (i >= header.polyCount)
                return false;
        }
        // An escape must move on and may end the walk, but not jump past it.
        else if (i == INT32_MIN || static_cast<int64_t>(n) - i > header.bvNodeCount)
            return false;
    }
    return true;
}

bool NavCheckOffMeshConnections(const dtTileHeader& header, const dtPolygon* polys, const dtOffMeshConnection* cons)
{
    // The tile's off-mesh polygons form one run starting at offMeshBase, which must lie wholly
    // within the polygon array.
    if (header.offMeshBase < 0 || static_cast<int64_t>(header.offMeshBase) + header.offMeshConCount > header.polyCount)
        return false;
    for (int i = 0; i < header.offMeshConCount; ++i)
    {
        const dtOffMeshConnection& con = cons[i];
        // The range test must come first, as it guards the array read beside it. The type match
        // also guarantees two vertices, because NavCheckPolygon has already passed every polygon.
        if (con.poly >= header.polyCount || polys[con.poly].getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
            return false;
        if (con.side != 0xff && con.side > 7)
            return false;
        if (!AllFinite(con.pos, 6) || !std::isfinite(con.rad) || !std::isfinite(con.costOverride))
            return false;
    }
    return true;
}
}

// Negative counts are refused first, so one cannot cancel out another section's size. The products
// are 64-bit and cannot overflow even with every count at its maximum. A tile with 4 vertices, 1
// polygon and nothing else needs 104 + 48 + 36 = 188 bytes.
int64_t dtTileDataSize(const dtTileHeader& header)
{
    const int32_t counts[] = {header.vertCount,       header.polyCount,      header.maxLinkCount,
                              header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                              header.bvNodeCount,     header.offMeshConCount};
    for (int32_t count : counts)
    {
        if (count < 0)
            return -1;
    }
    return static_cast<int64_t>(sizeof(dtTileHeader)) + 12 * static_cast<int64_t>(header.vertCount) +
           static_cast<int64_t>(sizeof(dtPolygon)) * header.polyCount +
           static_cast<int64_t>(sizeof(dtPolyLink)) * header.maxLinkCount +
           static_cast<int64_t>(sizeof(dtDetailMesh)) * header.detailMeshCount +
           12 * static_cast<int64_t>(header.detailVertCount) +
           static_cast<int64_t>(sizeof(dtDetailTriangle)) * header.detailTriCount +
           static_cast<int64_t>(sizeof(dtBoundsNode)) * header.bvNodeCount +
           static_cast<int64_t>(sizeof(dtOffMeshConnection)) * header.offMeshConCount;
}

// Reads the blob in place without changing it and stops at the first failure. The data must be
// aligned for the 32-bit fields it is cast to. The polygon count may equal polyIndexLimit but not
// exceed it.
dtStatus dtCheckTileData(const unsigned char* data, int dataSize, uint32_t polyIndexLimit)
{
    // The cast to int keeps the comparison signed; against a plain sizeof, a negative dataSize
    // would become a huge unsigned value and pass.
    if (data == nullptr || dataSize < static_cast<int>(sizeof(dtTileHeader)))
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtTileHeader& header = *reinterpret_cast<const dtTileHeader*>(data);
    if (header.magic != DT_NAVMESH_MAGIC)
        return DT_FAILURE | DT_WRONG_MAGIC;
    if (header.version != DT_NAVMESH_VERSION)
        return DT_FAILURE | DT_WRONG_VERSION;
    // This must precede every section access: it proves that the counts are non-negative and that
    // all sections fit in dataSize. Extra bytes after the last section are accepted.
    const int64_t size = dtTileDataSize(header);
    if (size < 0 || size > dataSize)
        return DT_FAILURE | DT_INVALID_PARAM;
    // Polygon indices must fit the references' polygon bits; detail meshes belong to polygons.
    if (static_cast<uint64_t>(header.polyCount) > polyIndexLimit || header.detailMeshCount > header.polyCount ||
        !NavCheckHeaderFloats(header))
        return DT_FAILURE | DT_INVALID_PARAM;

    // The cursor steps through the sections in stored order. A section added or resized here must
    // change in dtTileDataSize too, or the bounds proved above no longer hold.
    const unsigned char* cursor = data + sizeof(dtTileHeader);
    const float* verts = reinterpret_cast<const float*>(cursor);
    cursor += 12 * static_cast<size_t>(header.vertCount);
    const dtPolygon* polys = reinterpret_cast<const dtPolygon*>(cursor);
    cursor += sizeof(dtPolygon) * static_cast<size_t>(header.polyCount);
    // The link section is stepped over and its contents are not examined.
    cursor += sizeof(dtPolyLink) * static_cast<size_t>(header.maxLinkCount);
    const dtDetailMesh* detailMeshes = reinterpret_cast<const dtDetailMesh*>(cursor);
    cursor += sizeof(dtDetailMesh) * static_cast<size_t>(header.detailMeshCount);
    const float* detailVerts = reinterpret_cast<const float*>(cursor);
    cursor += 12 * static_cast<size_t>(header.detailVertCount);
    const dtDetailTriangle* detailTris = reinterpret_cast<const dtDetailTriangle*>(cursor);
    cursor += sizeof(dtDetailTriangle) * static_cast<size_t>(header.detailTriCount);
    const dtBoundsNode* nodes = reinterpret_cast<const dtBoundsNode*>(cursor);
    cursor += sizeof(dtBoundsNode) * static_cast<size_t>(header.bvNodeCount);
    const dtOffMeshConnection* cons = reinterpret_cast<const dtOffMeshConnection*>(cursor);

    if (!AllFinite(verts, 3 * static_cast<size_t>(header.vertCount)) ||
        !AllFinite(detailVerts, 3 * static_cast<size_t>(header.detailVertCount)))
        return DT_FAILURE | DT_INVALID_PARAM;
    for (int i = 0; i < header.polyCount; ++i)
    {
        if (!NavCheckPolygon(header, polys[i]))
            return DT_FAILURE | DT_INVALID_PARAM;
    }
    // Detail mesh i belongs to polygon i, and the earlier count comparison keeps polys[i] in
    // range. Entries for off-mesh polygons are not examined.
    for (int i = 0; i < header.detailMeshCount; ++i)
    {
        if (polys[i].getType() == DT_POLYTYPE_GROUND && !NavCheckDetailMesh(header, polys[i], detailMeshes[i], detailTris))
            return DT_FAILURE | DT_INVALID_PARAM;
    }
    if (!NavCheckBoundsTree(header, nodes) || !NavCheckOffMeshConnections(header, polys, cons))
        return DT_FAILURE | DT_INVALID_PARAM;
    return DT_SUCCESS;
}
