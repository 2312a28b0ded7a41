// Stitching tiles together: the links inside a tile, the links of its off-mesh connections,
// the links across tile borders and toward off-mesh connections of neighbouring tiles, and
// their removal when a tile leaves.
#include "Runtime/navmesh/pathfinding/NavMesh.h"

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"

namespace
{
// Border edges closer than this in their border coordinate lie on the same border.
constexpr float kNavBorderTolerance = 0.01f;
// Edges of one border that only touch at their ends are not linked.
constexpr float kNavSlabShrink = 0.01f;
// A border edge links to at most this many polygons of the neighbouring tile.
constexpr int kNavMaxBorderLinks = 4;

// Takes the head of the tile's free list, which is threaded through the links' own next fields.
// DT_NULL_LINK means the pool is used up, and the callers then leave that link out and carry on.
// The entry keeps its old values until NavPushLink fills it.
uint32_t NavAllocLink(dtMeshTile* tile)
{
    if (tile->linksFreeList == DT_NULL_LINK)
        return DT_NULL_LINK;
    const uint32_t link = tile->linksFreeList;
    tile->linksFreeList = tile->links[link].next;
    return link;
}

// Overwrites the link's next, so a caller walking a polygon's list must read next and unhook the
// link before calling this.
void NavFreeLink(dtMeshTile* tile, uint32_t link)
{
    tile->links[link].next = tile->linksFreeList;
    tile->linksFreeList = link;
}

// Fills an allocated link and makes it the head of the polygon's list. The index must come from
// NavAllocLink on the same tile, because the lists are indices into that tile's links. Side 0xff
// marks a link that stays within the tile, and unconnectExtLinks relies on it to leave such links
// alone.
void NavPushLink(dtMeshTile* tile, dtPolygon* poly, uint32_t index, dtPolyRef ref, uint8_t edge, uint8_t side)
{
    dtPolyLink& link = tile->links[index];
    link.ref = ref;
    link.edge = edge;
    link.side = side;
    link.bmin = 0;
    link.bmax = 0;
    link.next = poly->firstLink;
    poly->firstLink = index;
}

// The coordinate that is constant along a border of the given direction.
float NavSlabCoordinate(const float* v, int side)
{
    return side == 0 || side == 4 ? v[0] : v[2];
}

// An edge as (coordinate along the border, height) from its lower to its higher end.
void NavSlabEndPoints(const float* va, const float* vb, float* bmin, float* bmax, int side)
{
    const int along = side == 0 || side == 4 ? 2 : 0;
    // Sorting makes edges comparable whatever way they run. On side 0, an edge from z 7 to z 3
    // gives bmin (3, its height there) and bmax (7, its height there).
    const float* low = va[along] < vb[along] ? va : vb;
    const float* high = va[along] < vb[along] ? vb : va;
    bmin[0] = low[along];
    bmin[1] = low[1];
    bmax[0] = high[along];
    bmax[1] = high[1];
}

// Treats both edges as straight height lines over the border coordinate and compares them where
// they run side by side.
bool NavOverlapSlabs(const float* amin, const float* amax, const float* bmin, const float* bmax, float shrink,
                  float climb)
{
    // Edges spanning 0..5 and 5..8 with a shrink of 0.01 give minx 5.01 and maxx 4.99 and are
    // rejected. A positive shrink also rejects an edge of no length here, before the slopes divide
    // by that length.
    const float minx = dtMax(amin[0] + shrink, bmin[0] + shrink);
    const float maxx = dtMin(amax[0] - shrink, bmax[0] - shrink);
    if (minx > maxx)
        return false;

    // The heights of both edges at the ends of the common interval.
    const float ad = (amax[1] - amin[1]) / (amax[0] - amin[0]);
    const float ak = amin[1] - ad * amin[0];
    const float bd = (bmax[1] - bmin[1]) / (bmax[0] - bmin[0]);
    const float bk = bmin[1] - bd * bmin[0];
    const float dmin = (bd * minx + bk) - (ad * minx + ak);
    const float dmax = (bd * maxx + bk) - (ad * maxx + ak);
    // Crossing edges always overlap; otherwise an end must be within a step of the other.
    if (dmin * dmax < 0.0f)
        return true;
    // The allowed gap is twice climb, compared as squares so that its sign does not matter: a
    // climb of 0.5 accepts gaps up to 1.0.
    const float threshold = dtSqr(climb * 2.0f);
    return dmin * dmin <= threshold || dmax * dmax <= threshold;
}

// The link's share of its edge, as 0..255 along x (directions 2, 6) or z (0, 4).
void NavSetLinkInterval(dtPolyLink& link, const float* va, const float* vb, const float* interval, int dir)
{
    const int along = dir == 0 || dir == 4 ? 2 : 0;
    float tmin = (interval[0] - va[along]) / (vb[along] - va[along]);
    float tmax = (interval[1] - va[along]) / (vb[along] - va[along]);
    // An edge running against the axis yields the fractions in reverse. From z 10 to z 0, the
    // interval 2.5..5 gives 0.75 and 0.5, which are swapped and stored as 127 and 191.
    if (tmin > tmax)
    {
        const float swap = tmin;
        tmin = tmax;
        tmax = swap;
    }
    // Clamping comes before the cast so that the value fits a byte. The cast drops the fraction:
    // 0.5 becomes 127.
    link.bmin = static_cast<uint8_t>(dtClampUnit(tmin) * 255.0f);
    link.bmax = static_cast<uint8_t>(dtClampUnit(tmax) * 255.0f);
}
}

// Restarts the link list of every polygon without returning old links to the free list, so it has
// to run before the other functions here add links to the tile.
void dtNavMesh::connectIntLinks(dtMeshTile* tile)
{
    const dtPolyRef base = getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPolygon* poly = &tile->polys[i];
        poly->firstLink = DT_NULL_LINK;
        if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            continue;
        // Pushed from the last edge to the first, so the list runs in edge order.
        for (int j = poly->vertCount - 1; j >= 0; --j)
        {
            const uint16_t nei = poly->neis[j];
            // A neighbour entry is 0 for none, a border direction flagged with DT_EXT_LINK, or a
            // polygon index plus one: 5 means polygon 4.
            if (nei == 0 || (nei & DT_EXT_LINK))
                continue;
            const uint32_t index = NavAllocLink(tile);
            if (index != DT_NULL_LINK)
                NavPushLink(tile, poly, index, base | static_cast<dtPolyRef>(nei - 1), static_cast<uint8_t>(j), 0xff);
        }
    }
}

// Ties each connection end that lies in this tile to the nearest ground polygon. It appends to
// lists that connectIntLinks has already reset.
void dtNavMesh::baseOffMeshLinks(dtMeshTile* tile)
{
    const dtPolyRef base = getPolyRefBase(tile);
    for (int i = 0; i < tile->header->offMeshConCount; ++i)
    {
        const dtOffMeshConnection* con = &tile->offMeshCons[i];
        dtPolygon* poly = &tile->polys[con->poly];
        const float extents[3] = {con->rad, tile->header->walkableClimb, con->rad};
        for (int end = 0; end < 2; ++end)
        {
            // An end in another tile is linked when that tile meets this one.
            if (end == 1 && con->side != 0xff)
                break;
            const float* point = &con->pos[end * 3];
            float nearest[3];
            const dtPolyRef ref = findNearestPolyInTile(tile, point, extents, nearest);
            // The search extents form a box, whose corners lie beyond the radius, so the
            // horizontal distance is tested too. With rad 1, an offset of 0.8 in both x and z
            // gives 1.28 and is refused.
            if (ref == 0 || dtSqr(nearest[0] - point[0]) + dtSqr(nearest[2] - point[2]) > dtSqr(con->rad))
                continue;
            // Moves the connection polygon's vertex onto the ground found; con->pos keeps the
            // authored point.
            dtVcopy(&tile->verts[poly->verts[end] * 3], nearest);

            const uint32_t index = NavAllocLink(tile);
            if (index == DT_NULL_LINK)
                continue;
            NavPushLink(tile, poly, index, ref, static_cast<uint8_t>(end), 0xff);
            // The start gets a link back from the ground so that the connection can be entered
            // there. The far end gets one only when the connection works both ways.
            if (end == 1 && !(con->flags & DT_OFFMESH_CON_BIDIR))
                continue;
            const uint32_t back = NavAllocLink(tile);
            if (back != DT_NULL_LINK)
                NavPushLink(tile, &tile->polys[decodePolyIdPoly(ref)], back, base | con->poly, 0xff, 0xff);
        }
    }
}

// Side is the direction as seen from the searched tile. The caller provides maxcon entries in con
// and twice as many in conarea; matches beyond that are dropped.
int dtNavMesh::findConnectingPolys(const float* va, const float* vb, const dtMeshTile* tile, int side, dtPolyRef* con,
                                   float* conarea, int maxcon) const
{
    float amin[2], amax[2];
    NavSlabEndPoints(va, vb, amin, amax, side);
    const float apos = NavSlabCoordinate(va, side);
    const uint16_t wanted = static_cast<uint16_t>(DT_EXT_LINK | side);
    const dtPolyRef base = getPolyRefBase(tile);
    int count = 0;
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        const dtPolygon* poly = &tile->polys[i];
        if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            continue;
        for (int j = 0; j < poly->vertCount; ++j)
        {
            if (poly->neis[j] != wanted)
                continue;
            const float* vc = &tile->verts[poly->verts[j] * 3];
            const float* vd = &tile->verts[poly->verts[(j + 1) % poly->vertCount] * 3];
            // One vertex is enough, since this coordinate is constant along a border edge.
            if (std::fabs(apos - NavSlabCoordinate(vc, side)) > kNavBorderTolerance)
                continue;
            float bmin[2], bmax[2];
            NavSlabEndPoints(vc, vd, bmin, bmax, side);
            if (!NavOverlapSlabs(amin, amax, bmin, bmax, kNavSlabShrink, tile->header->walkableClimb))
                continue;
            if (count < maxcon)
            {
                // Stores the common stretch without the shrink: edges 0..6 and 4..9 give 4..6.
                conarea[count * 2 + 0] = dtMax(amin[0], bmin[0]);
                conarea[count * 2 + 1] = dtMin(amax[0], bmax[0]);
                con[count] = base | static_cast<dtPolyRef>(i);
                count++;
            }
            // A polygon is reported at most once, by its first matching edge.
            break;
        }
    }
    return count;
}

// Side -1 handles the borders of all directions, any other value just that one. Links are written
// to tile only, so the way back needs a second call with the tiles swapped.
void dtNavMesh::connectExtLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPolygon* poly = &tile->polys[i];
        if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            continue;
        for (int j = 0; j < poly->vertCount; ++j)
        {
            if (!(poly->neis[j] & DT_EXT_LINK))
                continue;
            const int dir = poly->neis[j] & 0xff;
            // Tile borders run along x and z only.
            if ((side != -1 && dir != side) || (dir & 1))
                continue;
            const float* va = &tile->verts[poly->verts[j] * 3];
            const float* vb = &tile->verts[poly->verts[(j + 1) % poly->vertCount] * 3];
            dtPolyRef found[kNavMaxBorderLinks];
            float intervals[kNavMaxBorderLinks * 2];
            // The neighbour's matching edges carry the opposite direction, hence the flip.
            const int count = findConnectingPolys(va, vb, target, dtOppositeTile(dir), found, intervals,
                                                  kNavMaxBorderLinks);
            for (int k = 0; k < count; ++k)
            {
                const uint32_t index = NavAllocLink(tile);
                if (index == DT_NULL_LINK)
                    break;
                NavPushLink(tile, poly, index, found[k], static_cast<uint8_t>(j), static_cast<uint8_t>(dir));
                // Must follow NavPushLink, which sets bmin and bmax to 0.
                NavSetLinkInterval(tile->links[index], va, vb, &intervals[k * 2], dir);
            }
        }
    }
}

// The connection belongs to target and the ground polygon to tile. The link out therefore comes
// from target's pool and the link back from tile's, and either can fail alone.
void dtNavMesh::connectExtOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    // Connections of target whose end lies in tile, across the given direction.
    const uint8_t oppositeSide = static_cast<uint8_t>(dtOppositeTile(side));
    const dtPolyRef targetBase = getPolyRefBase(target);
    for (int i = 0; i < target->header->offMeshConCount; ++i)
    {
        const dtOffMeshConnection* con = &target->offMeshCons[i];
        if (con->side != oppositeSide)
            continue;
        dtPolygon* conPoly = &target->polys[con->poly];
        const float extents[3] = {con->rad, target->header->walkableClimb, con->rad};
        const float* point = &con->pos[3];
        float nearest[3];
        const dtPolyRef ref = findNearestPolyInTile(tile, point, extents, nearest);
        if (ref == 0 || dtSqr(nearest[0] - point[0]) + dtSqr(nearest[2] - point[2]) > dtSqr(con->rad))
            continue;
        dtVcopy(&target->verts[conPoly->verts[1] * 3], nearest);

        const uint32_t index = NavAllocLink(target);
        // Edge 1 names the connection's far end. A real direction as side, rather than 0xff, lets
        // unconnectExtLinks find the link later.
        if (index != DT_NULL_LINK)
            NavPushLink(target, conPoly, index, ref, 1, oppositeSide);
        if (con->flags & DT_OFFMESH_CON_BIDIR)
        {
            const uint32_t back = NavAllocLink(tile);
            if (back != DT_NULL_LINK)
                NavPushLink(tile, &tile->polys[decodePolyIdPoly(ref)], back, targetBase | con->poly, 0xff,
                         static_cast<uint8_t>(side));
        }
    }
}

// Removes the links in tile that lead into target, matched by tile index. Links from target back
// into tile are left as they are.
void dtNavMesh::unconnectExtLinks(dtMeshTile* tile, dtMeshTile* target)
{
    const uint32_t targetIndex = static_cast<uint32_t>(tileIndex(target));
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPolygon* poly = &tile->polys[i];
        uint32_t previous = DT_NULL_LINK;
        uint32_t j = poly->firstLink;
        while (j != DT_NULL_LINK)
        {
            // Read before NavFreeLink reuses the field for the free list.
            const uint32_t next = tile->links[j].next;
            if (tile->links[j].side != 0xff && decodePolyIdTile(tile->links[j].ref) == targetIndex)
            {
                if (previous == DT_NULL_LINK)
                    poly->firstLink = next;
                else
                    tile->links[previous].next = next;
                NavFreeLink(tile, j);
            }
            else
                previous = j;
            // After a removal, previous still names the last link kept, so several matches in a
            // row unhook correctly.
            j = next;
        }
    }
}
