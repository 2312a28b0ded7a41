// Off-mesh state of the mesh: baked connections switched on and off, re-costed and named,
// and off-mesh links added and removed at run time with their own link pools per tile slot.
// Every change bumps the timestamp that path corridors compare.
#include "Runtime/navmesh/pathfinding/NavMesh.h"

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

namespace
{
constexpr int32_t kNavFirstPoolCapacity = 4;

// Pool indices end a chain with a negative value, while dtPolyLink keeps an unsigned next ended by
// DT_NULL_LINK. The unlinking loops below read next in place as int32_t, so they rely on
// DT_NULL_LINK being negative in that reading.
int32_t NavLinkNext(const dtPolyLink& link)
{
    return link.next == DT_NULL_LINK ? -1 : static_cast<int32_t>(link.next);
}

void NavSetLinkNext(dtPolyLink& link, int32_t next)
{
    link.next = next < 0 ? DT_NULL_LINK : static_cast<uint32_t>(next);
}

int32_t NavRecordNext(const dtPolyLink& link)
{
    return NavLinkNext(link);
}

int32_t NavRecordNext(const dtRuntimeOffMeshLink& link)
{
    return link.next;
}

void NavSetRecordNext(dtPolyLink& link, int32_t next)
{
    NavSetLinkNext(link, next);
}

void NavSetRecordNext(dtRuntimeOffMeshLink& link, int32_t next)
{
    link.next = next;
}

// Every record of the pool free again, chained in index order.
template <typename Record>
void NavChainPool(dtRuntimePool<Record>& pool, int32_t first, int32_t tail)
{
    // Growth from 4 to 8 passes first = 4, so only records 4 to 7 are chained and those already in
    // use keep their next.
    for (int32_t i = first; i < pool.capacity; ++i)
        NavSetRecordNext(pool.records[i], i + 1 < pool.capacity ? i + 1 : tail);
    pool.freeHead = first < pool.capacity ? first : tail;
}

// A free record, the pool growing (to 4, then doubling) when none is left; -1 when it cannot.
template <typename Record>
int32_t NavAllocRecord(dtRuntimePool<Record>& pool)
{
    if (pool.freeHead < 0)
    {
        const int32_t capacity = pool.capacity == 0 ? kNavFirstPoolCapacity : pool.capacity * 2;
        // A failed resize leaves the old block valid, so the pool is written only after the null
        // test. A successful one may move the records, which makes earlier pointers into the pool
        // stale.
        Record* records = static_cast<Record*>(dtRealloc(pool.records, sizeof(Record) * static_cast<size_t>(capacity)));
        if (records == nullptr)
            return -1;
        const int32_t first = pool.capacity;
        pool.records = records;
        pool.capacity = capacity;
        // The pool grows only once its free list is empty, so ending the new chain in -1 loses no
        // free record.
        NavChainPool(pool, first, -1);
    }
    const int32_t index = pool.freeHead;
    pool.freeHead = NavRecordNext(pool.records[index]);
    return index;
}

template <typename Record>
void NavFreeRecord(dtRuntimePool<Record>& pool, int32_t index)
{
    // Overwrites the record's next, so a caller walking a list must take the successor before
    // freeing.
    NavSetRecordNext(pool.records[index], pool.freeHead);
    pool.freeHead = index;
}

// The direction of the neighbouring column a point beyond the tile's x-z bounds lies toward.
int NavDirectionBeyond(const dtTileHeader* header, const float* point)
{
    // Upper bounds count as beyond, lower ones as inside. Table rows go by dx and columns by dz:
    // past bmax in x alone reads [2][1], direction 0; past both maxima reads [2][2], direction 1;
    // inside reads [1][1], which is -1.
    const int dx = point[0] >= header->bmax[0] ? 1 : (point[0] < header->bmin[0] ? -1 : 0);
    const int dz = point[2] >= header->bmax[2] ? 1 : (point[2] < header->bmin[2] ? -1 : 0);
    static const int kDirections[3][3] = {{5, 4, 3}, {6, -1, 2}, {7, 0, 1}};
    return kDirections[dx + 1][dz + 1];
}

// The nearest ground polygon of a run-time link's end, close enough to the requested point.
dtPolyRef NavAttachEnd(const dtNavMesh& mesh, const dtMeshTile* tile, const dtTileHeader* startHeader,
                       const float* point, float* nearest)
{
    // The box only picks candidates, so the result is measured again as a circle plus a height
    // limit. With a radius of 0.5, a point 0.4 off in both x and z lies in the box, yet 0.16 +
    // 0.16 = 0.32 exceeds 0.25 and is refused.
    const float extents[3] = {startHeader->walkableRadius, startHeader->walkableClimb, startHeader->walkableRadius};
    const dtPolyRef ref = mesh.findNearestPolyInTile(tile, point, extents, nearest);
    // ref is tested first because nearest is not written when no polygon was found.
    if (ref == 0 || dtVdist2DSqr(point, nearest) > dtSqr(startHeader->walkableRadius) ||
        std::fabs(point[1] - nearest[1]) > startHeader->walkableClimb)
        return 0;
    return ref;
}
}

// Run-time links are numbered after the polygons of their tile: with 100 polygons and a pool of 4,
// indices 100 to 103 stand for records 0 to 3. A tile polygon gives null, which callers use to
// tell the two kinds apart. The pointer holds only until the pool grows.
dtRuntimeOffMeshLink* dtNavMesh::runtimeOffMeshLinkOf(dtPolyRef ref, const dtMeshTile** tile) const
{
    const dtMeshTile* found = getTileByRef(ref);
    if (found == nullptr || found->header == nullptr)
        return nullptr;
    const uint32_t polyIndex = decodePolyIdPoly(ref);
    const uint32_t polyCount = static_cast<uint32_t>(found->header->polyCount);
    dtTileRuntimeLinks& store = runtimeLinksOf(found);
    if (polyIndex < polyCount || polyIndex - polyCount >= static_cast<uint32_t>(store.offMeshPool.capacity))
        return nullptr;
    if (tile != nullptr)
        *tile = found;
    return &store.offMeshPool.records[polyIndex - polyCount];
}

const dtRuntimeOffMeshLink* dtNavMesh::getRuntimeOffMeshLink(dtPolyRef ref) const
{
    return runtimeOffMeshLinkOf(ref, nullptr);
}

// Two kinds of lists share the tile's link pool: one per polygon, naming the run-time links that
// can be entered from it, and one per run-time link, naming the polygons at its ends. tile must be
// the one ref belongs to.
const dtPolyLink* dtNavMesh::firstRuntimeLink(const dtMeshTile* tile, dtPolyRef ref) const
{
    if (tile == nullptr || tile->header == nullptr)
        return nullptr;
    const dtTileRuntimeLinks& store = runtimeLinksOf(tile);
    const uint32_t polyIndex = decodePolyIdPoly(ref);
    int32_t first = -1;
    if (polyIndex < store.polyCount)
        first = store.polyFirstLink[polyIndex];
    else if (const dtRuntimeOffMeshLink* link = runtimeOffMeshLinkOf(ref, nullptr))
        first = link->firstLink;
    return first < 0 ? nullptr : &store.linkPool.records[first];
}

const dtPolyLink* dtNavMesh::nextRuntimeLink(const dtMeshTile* tile, const dtPolyLink* link) const
{
    const int32_t next = NavLinkNext(*link);
    return next < 0 ? nullptr : &runtimeLinksOf(tile).linkPool.records[next];
}

// Judges only the step from a tile polygon onto a run-time link; other pairs count as linked. The
// end polygon of a one-way link holds no record of it, so the answer there is false.
bool dtNavMesh::isRuntimeLinked(dtPolyRef polyRef, dtPolyRef linkRef) const
{
    if (runtimeOffMeshLinkOf(linkRef, nullptr) == nullptr || runtimeOffMeshLinkOf(polyRef, nullptr) != nullptr)
        return true;
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusFailed(getTileAndPolyByRef(polyRef, &tile, &poly)))
        return false;
    for (const dtPolyLink* link = firstRuntimeLink(tile, polyRef); link != nullptr; link = nextRuntimeLink(tile, link))
    {
        if (link->ref == linkRef)
            return true;
    }
    return false;
}

// Empties the lists but keeps the pools' memory for reuse. polyFirstLink must already have room
// for polyCount entries.
void dtNavMesh::resetRuntimeStore(dtTileRuntimeLinks& store, uint32_t polyCount)
{
    store.polyCount = polyCount;
    for (uint32_t i = 0; i < polyCount; ++i)
        store.polyFirstLink[i] = -1;
    NavChainPool(store.linkPool, 0, -1);
    NavChainPool(store.offMeshPool, 0, -1);
    store.firstOffMesh = -1;
}

int32_t dtNavMesh::allocRuntimeLink(dtTileRuntimeLinks& store)
{
    return NavAllocRecord(store.linkPool);
}

int32_t dtNavMesh::allocRuntimeOffMeshLink(dtTileRuntimeLinks& store)
{
    return NavAllocRecord(store.offMeshPool);
}

void dtNavMesh::clearRuntimeOffMeshLinks()
{
    for (int i = 0; i < m_maxTiles; ++i)
    {
        if (m_tiles[i].header != nullptr)
            resetRuntimeStore(m_runtimeLinks[i], m_runtimeLinks[i].polyCount);
    }
}

void dtNavMesh::freeRuntimeLinksTo(const dtMeshTile* tile, dtPolyRef polyRef, dtPolyRef linkRef)
{
    dtTileRuntimeLinks& store = runtimeLinksOf(tile);
    const uint32_t polyIndex = decodePolyIdPoly(polyRef);
    if (polyIndex >= store.polyCount)
        return;
    // link points at the field holding the current index: first the polygon's head, later some
    // record's next. Removal is then one write with no previous record kept. From 5, 2, 7,
    // dropping 2 writes 7 into the next of record 5, and the loop goes on from that same field.
    int32_t* link = &store.polyFirstLink[polyIndex];
    while (*link >= 0)
    {
        dtPolyLink& record = store.linkPool.records[*link];
        if (record.ref == linkRef)
        {
            const int32_t freed = *link;
            *link = NavLinkNext(record);
            NavFreeRecord(store.linkPool, freed);
        }
        else
            link = reinterpret_cast<int32_t*>(&record.next);
    }
}

// Drops the polygon records that lead to the neighbour on one side. A link across a tile border
// sets such a side only in its end tile, and only when bidirectional; its records in the start
// tile carry 0xff and stay.
void dtNavMesh::releaseRuntimeLinksToward(dtMeshTile* tile, int side)
{
    dtTileRuntimeLinks& store = runtimeLinksOf(tile);
    for (uint32_t i = 0; i < store.polyCount; ++i)
    {
        int32_t* link = &store.polyFirstLink[i];
        while (*link >= 0)
        {
            dtPolyLink& record = store.linkPool.records[*link];
            if (record.side == side)
            {
                const int32_t freed = *link;
                *link = NavLinkNext(record);
                NavFreeRecord(store.linkPool, freed);
            }
            else
                link = reinterpret_cast<int32_t*>(&record.next);
        }
    }
}

dtPolyRef dtNavMesh::addRuntimeOffMeshLink(const float* start, const float* end, uint32_t userId, bool bidirectional,
                                           int area)
{
    if (m_tileCount == 0 || area < 0 || area >= DT_MAX_AREAS)
        return 0;
    int tx, ty;
    calcTileLoc(start, &tx, &ty);
    const dtMeshTile* startTile = getTileAt(tx, ty, 0);
    if (startTile == nullptr)
        return 0;
    const dtTileHeader* startHeader = startTile->header;

    const dtMeshTile* endTile = startTile;
    // The end may lie in the start tile or one of its eight neighbours. A point further off still
    // maps to a neighbour, where NavAttachEnd has to find ground close to it or the call returns
    // 0.
    const int direction = NavDirectionBeyond(startHeader, end);
    if (direction >= 0)
    {
        const dtMeshTile* column[DT_MAX_TILES_PER_COLUMN];
        const int count =
            getNeighbourTilesAt(startHeader->x, startHeader->y, direction, column, DT_MAX_TILES_PER_COLUMN);
        endTile = nullptr;
        for (int i = 0; i < count && endTile == nullptr; ++i)
        {
            if (column[i]->header->layer == 0)
                endTile = column[i];
        }
        if (endTile == nullptr)
            return 0;
    }

    float startPoint[3], endPoint[3];
    // Both ends are attached before a record is taken, so a miss leaves nothing to undo.
    const dtPolyRef startPoly = NavAttachEnd(*this, startTile, startHeader, start, startPoint);
    const dtPolyRef endPoly = NavAttachEnd(*this, endTile, startHeader, end, endPoint);
    if (startPoly == 0 || endPoly == 0)
        return 0;

    dtTileRuntimeLinks& store = runtimeLinksOf(startTile);
    const int32_t index = allocRuntimeOffMeshLink(store);
    if (index < 0)
        return 0;
    // The link's reference must fit the polygon bits past the tile's polygons.
    if (static_cast<uint64_t>(store.polyCount) + static_cast<uint64_t>(index) >= (uint64_t(1) << m_polyBits))
    {
        // With 7 polygon bits there are 128 indices: after 126 polygons, slots 0 and 1 fit, while
        // slot 2 would give 128 and run into the bits above.
        NavFreeRecord(store.offMeshPool, index);
        return 0;
    }
    const dtPolyRef ref = getPolyRefBase(startTile) | (store.polyCount + static_cast<uint32_t>(index));

    dtRuntimeOffMeshLink& link = store.offMeshPool.records[index];
    // pos keeps the points as requested, startPoint and endPoint the ground points found for them.
    // getPortalPoints reads the former, getOffMeshConnectionPolyEndPoints the latter.
    dtVcopy(&link.pos[0], start);
    dtVcopy(&link.pos[3], end);
    link.rad = startHeader->walkableRadius;
    link.costOverride = -1.0f;
    link.poly = 0;
    link.flags = bidirectional ? DT_OFFMESH_CON_BIDIR : 0;
    link.side = direction >= 0 ? static_cast<uint8_t>(direction) : 0xff;
    link.userId = userId;
    link.firstLink = -1;
    dtVcopy(link.startPoint, startPoint);
    dtVcopy(link.endPoint, endPoint);
    link.areaMask = 1u << area;
    link.area = area;
    link.next = store.firstOffMesh;
    store.firstOffMesh = index;

    // Puts a record at the front of a list. edge names the end of the link it stands for, 0 the
    // start and 1 the end. Allocation comes before the record is addressed because it may move the
    // pool.
    const auto push = [this](dtTileRuntimeLinks& owner, int32_t* head, dtPolyRef to, uint8_t edge, uint8_t side) {
        const int32_t linkIndex = allocRuntimeLink(owner);
        if (linkIndex < 0)
            return;
        dtPolyLink& record = owner.linkPool.records[linkIndex];
        record.ref = to;
        record.edge = edge;
        record.side = side;
        record.bmin = 0;
        record.bmax = 0;
        NavSetLinkNext(record, *head);
        *head = linkIndex;
    };
    // The heads live outside the link pools, which may move while they grow.
    push(store, &store.offMeshPool.records[index].firstLink, startPoly, 0, 0xff);
    push(store, &store.offMeshPool.records[index].firstLink, endPoly, 1, 0xff);
    // The link's own list says where it leads; this record is what lets a walk step onto it from
    // the start polygon.
    push(store, &store.polyFirstLink[decodePolyIdPoly(startPoly)], ref, 0, 0xff);
    if (bidirectional)
    {
        dtTileRuntimeLinks& endStore = runtimeLinksOf(endTile);
        push(endStore, &endStore.polyFirstLink[decodePolyIdPoly(endPoly)], ref, 1,
             direction >= 0 ? static_cast<uint8_t>(dtOppositeTile(direction)) : 0xff);
    }
    bumpTimestamp();
    return ref;
}

dtStatus dtNavMesh::removeRuntimeOffMeshLink(dtPolyRef ref)
{
    const dtMeshTile* tile = nullptr;
    dtRuntimeOffMeshLink* link = runtimeOffMeshLinkOf(ref, &tile);
    if (link == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    dtTileRuntimeLinks& store = runtimeLinksOf(tile);
    const int32_t index = static_cast<int32_t>(link - store.offMeshPool.records);

    int32_t own = link->firstLink;
    while (own >= 0)
    {
        // A copy, since freeing the record rewrites the next that is needed to go on.
        const dtPolyLink record = store.linkPool.records[own];
        const dtMeshTile* polyTile = nullptr;
        const dtPolygon* poly = nullptr;
        if (dtStatusSucceed(getTileAndPolyByRef(record.ref, &polyTile, &poly)))
            freeRuntimeLinksTo(polyTile, record.ref, ref);
        NavFreeRecord(store.linkPool, own);
        own = NavLinkNext(record);
    }
    // passFilter refuses a link whose firstLink is -1, so a reference kept after removal stops
    // passing until the slot is reused.
    link->firstLink = -1;

    // Finds the field that holds this index, to cut the link out of the live list. If the link was
    // already removed, no entry matches and the slot is not freed again.
    for (int32_t* live = &store.firstOffMesh; *live >= 0; live = &store.offMeshPool.records[*live].next)
    {
        if (*live == index)
        {
            *live = link->next;
            NavFreeRecord(store.offMeshPool, index);
            break;
        }
    }
    bumpTimestamp();
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, dtPolyRef polyRef, float* startPos,
                                                      float* endPos) const
{
    const dtMeshTile* tile = nullptr;
    if (const dtRuntimeOffMeshLink* link = runtimeOffMeshLinkOf(polyRef, &tile))
    {
        // Coming from the start polygon matches edge 0 and keeps the order; from the end polygon,
        // edge 1 swaps it. A prevRef at neither end fails.
        for (const dtPolyLink* own = firstRuntimeLink(tile, polyRef); own != nullptr; own = nextRuntimeLink(tile, own))
        {
            if (own->ref != prevRef)
                continue;
            if (own->edge > 1)
                return DT_FAILURE;
            dtVcopy(startPos, own->edge == 0 ? link->startPoint : link->endPoint);
            dtVcopy(endPos, own->edge == 0 ? link->endPoint : link->startPoint);
            return DT_SUCCESS;
        }
        return DT_FAILURE;
    }

    const dtPolygon* poly = nullptr;
    if (dtStatusFailed(getTileAndPolyByRef(polyRef, &tile, &poly)) || poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return DT_FAILURE;
    // Crossed from its end when the start's link leads elsewhere than prevRef.
    int first = 0, second = 1;
    // Unlike the run-time case, a prevRef at neither end is no error: it reads as a crossing from
    // the end. Without a start record the stored order stands.
    for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
    {
        if (tile->links[i].edge == 0)
        {
            if (tile->links[i].ref != prevRef)
            {
                first = 1;
                second = 0;
            }
            break;
        }
    }
    dtVcopy(startPos, &tile->verts[poly->verts[first] * 3]);
    dtVcopy(endPos, &tile->verts[poly->verts[second] * 3]);
    return DT_SUCCESS;
}

const dtOffMeshConnection* dtNavMesh::getOffMeshConnectionByRef(dtPolyRef ref) const
{
    const int index = getOffMeshConnectionIndex(ref);
    if (index < 0)
        return nullptr;
    return &getTileByRef(ref)->offMeshCons[index];
}

int dtNavMesh::getOffMeshConnectionIndex(dtPolyRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusFailed(getTileAndPolyByRef(ref, &tile, &poly)) || poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return -1;
    // Connection polygons sit together from offMeshBase on, in the order of offMeshCons. With a
    // base of 40 and 3 connections, polygons 40 to 42 give 0 to 2, and 43 gives -1.
    const int index = static_cast<int>(decodePolyIdPoly(ref)) - tile->header->offMeshBase;
    return index >= 0 && index < tile->header->offMeshConCount ? index : -1;
}

dtPolyRef dtNavMesh::getOffMeshConnectionRef(int tileIndex, int index) const
{
    const dtMeshTile* tile = getTile(tileIndex);
    if (tile == nullptr || tile->header == nullptr || index < 0 || index >= tile->header->offMeshConCount)
        return 0;
    return encodePolyId(tile->salt, static_cast<uint32_t>(tileIndex),
                        static_cast<uint32_t>(tile->header->offMeshBase + index));
}

dtStatus dtNavMesh::setOffMeshConnectionActive(dtPolyRef ref, bool active)
{
    if (getOffMeshConnectionIndex(ref) < 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    getTileAndPolyByRef(ref, &tile, &poly);
    // Flags hold one bit for the area: area 5 gives 32, and area 33 wraps to bit 1, giving 2.
    // Switching off clears the bit but keeps the area, from which switching on rebuilds it.
    const_cast<dtPolygon*>(poly)->flags = active ? 1u << (poly->getArea() % 32) : 0u;
    bumpTimestamp();
    return DT_SUCCESS;
}

dtStatus dtNavMesh::setOffMeshConnectionCostOverride(dtPolyRef ref, float cost)
{
    // Negative costs, and NaN, become exactly -1, which getCost takes as no override; -3 stored as
    // it is would be charged as a cost. Zero is a valid override.
    const float stored = cost >= 0.0f ? cost : -1.0f;
    if (dtRuntimeOffMeshLink* link = runtimeOffMeshLinkOf(ref, nullptr))
        link->costOverride = stored;
    else if (const dtOffMeshConnection* con = getOffMeshConnectionByRef(ref))
        const_cast<dtOffMeshConnection*>(con)->costOverride = stored;
    else
        return DT_FAILURE | DT_INVALID_PARAM;
    bumpTimestamp();
    return DT_SUCCESS;
}

dtStatus dtNavMesh::setOffMeshConnectionUserId(dtPolyRef ref, uint32_t userId)
{
    const dtOffMeshConnection* con = getOffMeshConnectionByRef(ref);
    if (con == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    const_cast<dtOffMeshConnection*>(con)->userId = userId;
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getOffMeshConnectionUserId(dtPolyRef ref, uint32_t* userId) const
{
    if (const dtRuntimeOffMeshLink* link = runtimeOffMeshLinkOf(ref, nullptr))
        *userId = link->userId;
    else if (const dtOffMeshConnection* con = getOffMeshConnectionByRef(ref))
        *userId = con->userId;
    else
        return DT_FAILURE | DT_INVALID_PARAM;
    return DT_SUCCESS;
}
