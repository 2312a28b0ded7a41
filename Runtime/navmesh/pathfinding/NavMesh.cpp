/*
 * Manages a fixed pool of tile slots. A slot sits either on the free list or in a hash bucket
 * chosen by its tile coordinates, and one next field serves both chains. Loading a set sizes the
 * pool by its record count, copies the stored blobs and passes them to addTile, which points the
 * slot into the blob and links the tile with its neighbours. removeTile undoes this and changes
 * the slot's salt, so references handed out earlier stop resolving. init or initFromSet has to
 * succeed before tiles can be added, and lookups by position find nothing until then.
 */
#include "Runtime/navmesh/pathfinding/NavMesh.h"

#include <cmath>
#include <cstring>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"

namespace
{
// Salts below this would let references come back too soon after a slot is reused.
constexpr int kNavMinimumSaltBits = 10;
// Far-away positions keep their tile coordinates inside the integer range.
constexpr float kNavTileLocationLimit = 16777216.0f;

// Unsigned arithmetic lets negative coordinates wrap instead of overflowing. The mask must be a
// power of two minus one: with mask 31, (1, 0) gives bucket 3 and (-1, 0) gives bucket 29.
// Different positions can share a bucket, so callers still compare coordinates.
int NavComputeTileHash(int x, int y, int mask)
{
    const uint32_t h1 = 0x8da6b343u;
    const uint32_t h2 = 0xd8163841u;
    const uint32_t n = h1 * static_cast<uint32_t>(x) + h2 * static_cast<uint32_t>(y);
    return static_cast<int>(n & static_cast<uint32_t>(mask));
}

// Returns the section at the cursor and steps past it, so calls must follow the order of the
// sections in the blob. A count of 0 returns the address where the next section starts, not null.
template <typename T>
T* NavSectionAt(unsigned char*& cursor, int count)
{
    T* section = reinterpret_cast<T*>(cursor);
    cursor += sizeof(T) * static_cast<size_t>(count);
    return section;
}

// Floor, unlike a plain cast, keeps negative positions apart from tile 0: offset -5 with size 10
// gives -0.5 and so tile -1.
float NavTileLocation(float offset, float size)
{
    const float q = offset / size;
    // Only NaN differs from itself, as 0 / 0 would give; it maps to tile 0. Infinities pass this
    // test and are clamped below, because converting an out-of-range float to int is undefined.
    if (!(q == q))
        return 0.0f;
    return std::floor(dtClamp(q, -kNavTileLocationLimit, kNavTileLocationLimit));
}

// Writes status only on failure, so callers start with DT_SUCCESS and return status when this is
// false. The size test comes first: it makes the copy legal and keeps the subtraction in the count
// check from going negative.
bool NavReadSetHeader(const unsigned char* data, int dataSize, dtTileSetHeader& header, dtStatus& status)
{
    if (data == nullptr || dataSize < static_cast<int>(sizeof(dtTileSetHeader)))
    {
        status = DT_FAILURE | DT_INVALID_PARAM;
        return false;
    }
    // Copied out rather than cast, so the set needs no particular alignment.
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != DT_NAVMESH_SET_MAGIC)
        status = DT_FAILURE | DT_WRONG_MAGIC;
    else if (header.version != DT_NAVMESH_SET_VERSION)
        status = DT_FAILURE | DT_WRONG_VERSION;
    // Every record needs at least its own 8 bytes.
    else if (header.tileCount < 0 ||
             header.tileCount > (dataSize - static_cast<int>(sizeof(dtTileSetHeader))) /
                                    static_cast<int>(sizeof(dtTileSetRecord)))
        status = DT_FAILURE | DT_INVALID_PARAM;
    else
        return true;
    return false;
}

// The record at offset, checked to lie inside the set; offset moves on to the next one.
bool NavReadSetRecord(const unsigned char* data, int dataSize, int64_t& offset, dtTileSetRecord& record)
{
    // The sums are 64-bit so that a large stored size cannot wrap past the bounds check.
    if (offset + static_cast<int64_t>(sizeof(record)) > dataSize)
        return false;
    std::memcpy(&record, data + offset, sizeof(record));
    if (record.dataSize < 0 || offset + static_cast<int64_t>(sizeof(record)) + record.dataSize > dataSize)
        return false;
    // With 8-byte records, offset 100 and a blob of 50 bytes, the blob starts at 108 and the next
    // record at 158. A failed read leaves offset where it was.
    offset += static_cast<int64_t>(sizeof(record)) + record.dataSize;
    return true;
}

// The record's blob in an allocation of its own, which the mesh then owns.
unsigned char* NavCopyTileBlob(const unsigned char* data, int64_t blobOffset, int size)
{
    unsigned char* copy = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size)));
    if (copy != nullptr)
        std::memcpy(copy, data + blobOffset, static_cast<size_t>(size));
    return copy;
}
}

dtNavMesh* dtAllocNavMesh()
{
    return dtNewObject<dtNavMesh>();
}

void dtFreeNavMesh(dtNavMesh* mesh)
{
    dtDeleteObject(mesh);
}

dtNavMesh::~dtNavMesh()
{
    releaseAll();
}

// Leaves the object as an empty mesh that init can fill again. m_maxTiles drives the loop and ends
// at 0, so a second call has no slots to walk.
void dtNavMesh::releaseAll()
{
    for (int i = 0; i < m_maxTiles; ++i)
    {
        dtTileRuntimeLinks& store = m_runtimeLinks[i];
        dtFree(store.polyFirstLink);
        dtFree(store.linkPool.records);
        dtFree(store.offMeshPool.records);
        // Blobs added without this flag belong to the caller and are left alone here.
        if (m_tiles[i].flags & DT_TILE_FREE_DATA)
            dtFree(m_tiles[i].data);
    }
    dtFree(m_runtimeLinks);
    dtFree(m_posLookup);
    dtFree(m_tiles);
    m_runtimeLinks = nullptr;
    m_posLookup = nullptr;
    m_tiles = nullptr;
    m_nextFree = nullptr;
    m_maxTiles = 0;
    m_tileCount = 0;
}

// The reference layout follows params, while the number of slots follows maxTiles, which may be
// smaller. Parameters are checked before releaseAll, so a rejected call leaves a loaded mesh as it
// was; running out of memory later leaves it empty.
dtStatus dtNavMesh::init(const dtNavMeshParams* params, int maxTiles)
{
    if (params == nullptr || maxTiles < 0 || params->maxTiles < 0 || params->maxPolys < 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    // A reference has 32 bits, and salt gets what the tile and polygon indices leave. 1024 tiles
    // and 4096 polygons take 10 + 12 bits and leave 10 for salt, which just passes; 2048 tiles
    // would leave 9 and be refused.
    const uint32_t tileBits = dtIlog2(dtNextPow2(static_cast<uint32_t>(params->maxTiles)));
    const uint32_t polyBits = dtIlog2(dtNextPow2(static_cast<uint32_t>(params->maxPolys)));
    // The cap of 31 keeps 1u << m_saltBits a legal shift when both other fields have 0 bits.
    const int saltBits = dtMin(31, 32 - static_cast<int>(tileBits) - static_cast<int>(polyBits));
    // A slot past the tile bits would spill into the salt of its references.
    if (saltBits < kNavMinimumSaltBits || static_cast<uint32_t>(maxTiles) > (1u << tileBits))
        return DT_FAILURE | DT_INVALID_PARAM;

    releaseAll();
    m_params = *params;
    dtVcopy(m_origin, params->origin);
    m_tileWidth = params->tileWidth;
    m_tileHeight = params->tileHeight;
    m_tileBits = tileBits;
    m_polyBits = polyBits;
    m_saltBits = static_cast<uint32_t>(saltBits);
    m_timestamp = 1;
    // Inverted extremes, so the first tile added sets both ends of the range.
    m_minTileX = m_minTileY = INT32_MAX;
    m_maxTileX = m_maxTileY = INT32_MIN;

    // About one bucket per four slots, rounded up to a power of two so the mask works: 100 slots
    // give 25, then 32 buckets and mask 31. Small pools still get one bucket.
    const int lutSize = static_cast<int>(dtNextPow2(static_cast<uint32_t>(maxTiles / 4)));
    m_tileLutSize = lutSize < 1 ? 1 : lutSize;
    m_tileLutMask = m_tileLutSize - 1;
    m_tiles = dtAllocArray<dtMeshTile>(static_cast<size_t>(maxTiles));
    m_runtimeLinks = dtAllocArray<dtTileRuntimeLinks>(static_cast<size_t>(maxTiles));
    m_posLookup = dtAllocArray<dtMeshTile*>(static_cast<size_t>(m_tileLutSize));
    if ((maxTiles > 0 && (m_tiles == nullptr || m_runtimeLinks == nullptr)) || m_posLookup == nullptr)
    {
        // m_maxTiles is still 0 from releaseAll, so the destructor will not index the arrays given
        // up here.
        dtFree(m_tiles);
        dtFree(m_runtimeLinks);
        dtFree(m_posLookup);
        m_tiles = nullptr;
        m_runtimeLinks = nullptr;
        m_posLookup = nullptr;
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    // Set only once the three arrays exist, because releaseAll indexes m_tiles and m_runtimeLinks
    // up to this count.
    m_maxTiles = maxTiles;
    std::memset(m_posLookup, 0, sizeof(dtMeshTile*) * static_cast<size_t>(m_tileLutSize));
    if (maxTiles > 0)
        std::memset(m_tiles, 0, sizeof(dtMeshTile) * static_cast<size_t>(maxTiles));
    m_nextFree = nullptr;
    // Runs backwards so that slot 0 ends up at the head and tiles added without a wanted reference
    // fill slots 0, 1, 2 and so on.
    for (int i = maxTiles - 1; i >= 0; --i)
    {
        // Constructed in place because its empty list heads are -1, which zeroed memory would not
        // give.
        new (&m_runtimeLinks[i]) dtTileRuntimeLinks();
        // Starting at 1 keeps the reference of slot 0, polygon 0 different from 0, which means
        // none.
        m_tiles[i].salt = 1;
        m_tiles[i].next = m_nextFree;
        m_nextFree = &m_tiles[i];
    }
    return DT_SUCCESS;
}

// Tiles go to the slots their stored references name, not to the record's position in the set. If
// a record fails, loading stops there and the tiles already added stay in the mesh.
dtStatus dtNavMesh::initFromSet(const unsigned char* data, int dataSize)
{
    dtTileSetHeader header;
    dtStatus status = DT_SUCCESS;
    if (!NavReadSetHeader(data, dataSize, header, status))
        return status;
    // An empty set is valid: the mesh keeps the parameters but has no slots or lookup table, which
    // the position lookups treat as no tiles.
    if (header.tileCount == 0)
    {
        releaseAll();
        m_params = header.params;
        return DT_SUCCESS;
    }
    // The records, as many as there are slots, must fit the reference layout's tile bits.
    if (header.tileCount > header.params.maxTiles)
        return DT_FAILURE | DT_INVALID_PARAM;
    status = init(&header.params, header.tileCount);
    if (dtStatusFailed(status))
        return status;

    int64_t offset = sizeof(dtTileSetHeader);
    for (int i = 0; i < header.tileCount; ++i)
    {
        dtTileSetRecord record;
        // Taken before the read, which moves offset on to the next record.
        const int64_t blobOffset = offset + static_cast<int64_t>(sizeof(record));
        if (!NavReadSetRecord(data, dataSize, offset, record))
            return DT_FAILURE | DT_INVALID_PARAM;
        // An empty record adds no tile; offset has already moved past it, so the loop can go on.
        if (record.tileRef == 0 || record.dataSize == 0)
            continue;
        unsigned char* copy = NavCopyTileBlob(data, blobOffset, record.dataSize);
        if (copy == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        status = addTile(copy, record.dataSize, DT_TILE_FREE_DATA, record.tileRef, nullptr);
        if (dtStatusFailed(status))
        {
            // addTile takes the blob over only when it succeeds, so the copy is still ours to
            // free.
            dtFree(copy);
            return status;
        }
    }
    return DT_SUCCESS;
}

// The slot is emptied before the records are read, so a failure further down leaves it without a
// tile. The stored reference only tells whether the record holds a tile; placement follows index.
dtStatus dtNavMesh::reloadTileFromSet(const unsigned char* data, int dataSize, int index)
{
    dtTileSetHeader header;
    dtStatus status = DT_SUCCESS;
    if (!NavReadSetHeader(data, dataSize, header, status))
        return status;
    if (index < 0 || index >= m_maxTiles)
        return DT_FAILURE;

    const dtMeshTile* slot = tileAt(index);
    if (slot->header != nullptr)
    {
        status = removeTile(getTileRef(slot), nullptr, nullptr);
        if (dtStatusFailed(status))
            return status;
    }
    // A slot beyond the set's records has nothing to restore, so emptying it is the whole job.
    if (index >= header.tileCount)
        return DT_SUCCESS;

    int64_t offset = sizeof(dtTileSetHeader);
    dtTileSetRecord record = {};
    // Records vary in length and have no index table, so reaching one means reading those before
    // it.
    for (int i = 0; i <= index; ++i)
    {
        if (!NavReadSetRecord(data, dataSize, offset, record))
            return DT_FAILURE | DT_INVALID_PARAM;
    }
    if (record.tileRef == 0 || record.dataSize <= 0)
        return DT_FAILURE;
    // offset already points past the blob, so its start is found by stepping back over its size.
    unsigned char* copy = NavCopyTileBlob(data, offset - record.dataSize, record.dataSize);
    if (copy == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    // The slot's own reference puts the tile back exactly there, with the slot's new salt.
    status = addTile(copy, record.dataSize, DT_TILE_FREE_DATA, getTileRef(slot), nullptr);
    if (dtStatusFailed(status))
        dtFree(copy);
    return status;
}

// Works in two phases: the checks, the choice of slot and the allocation come first and may fail,
// then the mesh is changed with no failing return left. On failure data therefore still belongs to
// the caller.
dtStatus dtNavMesh::addTile(unsigned char* data, int dataSize, int flags, dtTileRef lastRef, dtTileRef* result)
{
    // Record fields are at most 4 bytes wide and every section is a multiple of 4 long.
    if (reinterpret_cast<uintptr_t>(data) % 4 != 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    // The limit keeps polygon indices within the polygon bits; a larger index would run into the
    // tile field of a reference.
    const dtStatus check = dtCheckTileData(data, dataSize, 1u << m_polyBits);
    if (dtStatusFailed(check))
        return check;
    dtTileHeader* header = reinterpret_cast<dtTileHeader*>(data);
    // A position and layer hold one tile at a time; remove the old one before adding its
    // replacement.
    if (getTileAt(header->x, header->y, header->layer) != nullptr)
        return DT_FAILURE;

    dtMeshTile* tile = nullptr;
    if (lastRef == 0)
    {
        tile = m_nextFree;
        if (tile == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }
    else
    {
        // A slot outside the pool gives the same status as an occupied one: the requested place is
        // not available.
        const uint32_t index = decodePolyIdTile(lastRef);
        if (index >= static_cast<uint32_t>(m_maxTiles))
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        // Salt 0 would give polygon 0 of slot 0 the reference that means none.
        if (decodePolyIdSalt(lastRef) == 0)
            return DT_FAILURE | DT_INVALID_PARAM;
        tile = tileAt(static_cast<int>(index));
        // An occupied slot also uses next, for its hash bucket, so the field alone cannot show
        // that a slot is free. Walking the list does.
        bool onFreeList = false;
        for (dtMeshTile* t = m_nextFree; t != nullptr; t = t->next)
            onFreeList = onFreeList || t == tile;
        if (!onFreeList)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }

    // The run-time heads come first: nothing has changed yet when they cannot be had.
    dtTileRuntimeLinks& store = runtimeLinksOf(tile);
    int32_t* heads = nullptr;
    if (header->polyCount > 0)
    {
        heads = dtAllocArray<int32_t>(static_cast<size_t>(header->polyCount));
        if (heads == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
    }

    // Unlink the slot from the free list.
    dtMeshTile** link = &m_nextFree;
    // Needs no null test: the slot was either taken from the head or found on this list above.
    while (*link != tile)
        link = &(*link)->next;
    *link = tile->next;
    tile->next = nullptr;
    // Without lastRef the slot keeps the salt that init or removeTile left in it.
    if (lastRef != 0)
        tile->salt = decodePolyIdSalt(lastRef);

    // Reuses next, so this must come after the slot has left the free list. New tiles go to the
    // front of the bucket.
    const int bucket = NavComputeTileHash(header->x, header->y, m_tileLutMask);
    tile->next = m_posLookup[bucket];
    m_posLookup[bucket] = tile;

    unsigned char* cursor = data + sizeof(dtTileHeader);
    tile->header = header;
    tile->verts = NavSectionAt<float>(cursor, header->vertCount * 3);
    tile->polys = NavSectionAt<dtPolygon>(cursor, header->polyCount);
    tile->links = NavSectionAt<dtPolyLink>(cursor, header->maxLinkCount);
    tile->detailMeshes = NavSectionAt<dtDetailMesh>(cursor, header->detailMeshCount);
    tile->detailVerts = NavSectionAt<float>(cursor, header->detailVertCount * 3);
    tile->detailTris = NavSectionAt<dtDetailTriangle>(cursor, header->detailTriCount);
    tile->bvTree = NavSectionAt<dtBoundsNode>(cursor, header->bvNodeCount);
    tile->offMeshCons = NavSectionAt<dtOffMeshConnection>(cursor, header->offMeshConCount);
    // An empty section would still yield a non-null pointer, and users of the tree test for null.
    if (header->bvNodeCount == 0)
        tile->bvTree = nullptr;

    // The stored links carry nothing: they all go on the free list and are rebuilt.
    tile->linksFreeList = header->maxLinkCount > 0 ? 0 : DT_NULL_LINK;
    // Three links chain as 0, 1, 2 and then DT_NULL_LINK. This must precede the connect calls,
    // which take their links from here.
    for (int i = 0; i < header->maxLinkCount; ++i)
        tile->links[i].next = i + 1 < header->maxLinkCount ? static_cast<uint32_t>(i + 1) : DT_NULL_LINK;
    for (int i = 0; i < header->polyCount; ++i)
        tile->polys[i].firstLink = DT_NULL_LINK;

    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;

    connectIntLinks(tile);
    baseOffMeshLinks(tile);

    // Other layers of the same column, marked by side -1. The tile is already in its bucket and
    // finds itself here, so it is skipped. Links are stored per tile, hence one call in each
    // direction.
    const dtMeshTile* neighbours[DT_MAX_TILES_PER_COLUMN];
    int count = getTilesAt(header->x, header->y, neighbours, DT_MAX_TILES_PER_COLUMN);
    for (int j = 0; j < count; ++j)
    {
        dtMeshTile* other = const_cast<dtMeshTile*>(neighbours[j]);
        if (other == tile)
            continue;
        connectExtLinks(tile, other, -1);
        connectExtLinks(other, tile, -1);
    }
    // Across a border the two tiles see each other from opposite sides: what is side 0 for this
    // tile is side 4 for the other.
    for (int side = 0; side < 8; ++side)
    {
        count = getNeighbourTilesAt(header->x, header->y, side, neighbours, DT_MAX_TILES_PER_COLUMN);
        for (int j = 0; j < count; ++j)
        {
            dtMeshTile* other = const_cast<dtMeshTile*>(neighbours[j]);
            connectExtLinks(tile, other, side);
            connectExtLinks(other, tile, dtOppositeTile(side));
            connectExtOffMeshLinks(tile, other, side);
            connectExtOffMeshLinks(other, tile, dtOppositeTile(side));
        }
    }

    if (result != nullptr)
        *result = getTileRef(tile);

    // Swaps in the heads allocated earlier, sized for this tile's polygons. The store belongs to
    // the slot, so its link pools carry over from the previous tile.
    dtFree(store.polyFirstLink);
    store.polyFirstLink = heads;
    resetRuntimeStore(store, static_cast<uint32_t>(header->polyCount));

    m_tileCount++;
    // The range only widens as tiles come in; removeTile does not shrink it.
    m_minTileX = dtMin(m_minTileX, header->x);
    m_minTileY = dtMin(m_minTileY, header->y);
    m_maxTileX = dtMax(m_maxTileX, header->x);
    m_maxTileY = dtMax(m_maxTileY, header->y);
    return DT_SUCCESS;
}

// The order matters: links are undone while the header and polygons can still be read, then the
// blob is released, and last the slot gets its new salt and joins the free list.
dtStatus dtNavMesh::removeTile(dtTileRef ref, unsigned char** data, int* dataSize)
{
    if (ref == 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    const uint32_t index = decodePolyIdTile(ref);
    if (index >= static_cast<uint32_t>(m_maxTiles))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtMeshTile* tile = tileAt(static_cast<int>(index));
    // The salt test refuses references from before a removal. The header test refuses a free slot,
    // whose current salt a reference may well match.
    if (tile->salt != decodePolyIdSalt(ref) || tile->header == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    // Points into the blob, so its coordinates must not be read after the blob is freed below.
    const dtTileHeader* header = tile->header;

    // Run-time links of the neighbouring columns that lead into this tile's run-time links.
    const dtMeshTile* neighbours[DT_MAX_TILES_PER_COLUMN];
    for (int side = 0; side < 8; ++side)
    {
        const int count = getNeighbourTilesAt(header->x, header->y, side, neighbours, DT_MAX_TILES_PER_COLUMN);
        for (int j = 0; j < count; ++j)
            releaseRuntimeLinksToward(const_cast<dtMeshTile*>(neighbours[j]), dtOppositeTile(side));
    }
    dtTileRuntimeLinks& store = runtimeLinksOf(tile);
    dtFree(store.polyFirstLink);
    store.polyFirstLink = nullptr;
    store.polyCount = 0;
    store.firstOffMesh = -1;

    // With the tile out of its bucket, the lookups below no longer return it.
    const int bucket = NavComputeTileHash(header->x, header->y, m_tileLutMask);
    dtMeshTile** link = &m_posLookup[bucket];
    while (*link != nullptr && *link != tile)
        link = &(*link)->next;
    if (*link == tile)
        *link = tile->next;

    int count = getTilesAt(header->x, header->y, neighbours, DT_MAX_TILES_PER_COLUMN);
    for (int j = 0; j < count; ++j)
    {
        if (neighbours[j] != tile)
            unconnectExtLinks(const_cast<dtMeshTile*>(neighbours[j]), tile);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = getNeighbourTilesAt(header->x, header->y, side, neighbours, DT_MAX_TILES_PER_COLUMN);
        for (int j = 0; j < count; ++j)
            unconnectExtLinks(const_cast<dtMeshTile*>(neighbours[j]), tile);
    }

    if (tile->flags & DT_TILE_FREE_DATA)
    {
        dtFree(tile->data);
        if (data != nullptr)
            *data = nullptr;
        if (dataSize != nullptr)
            *dataSize = 0;
    }
    else
    {
        if (data != nullptr)
            *data = tile->data;
        if (dataSize != nullptr)
            *dataSize = tile->dataSize;
    }

    // A null header is what marks a slot as empty for the lookups and the reference checks.
    tile->header = nullptr;
    tile->flags = 0;
    tile->linksFreeList = 0;
    tile->polys = nullptr;
    tile->verts = nullptr;
    tile->links = nullptr;
    tile->detailMeshes = nullptr;
    tile->detailVerts = nullptr;
    tile->detailTris = nullptr;
    tile->bvTree = nullptr;
    tile->offMeshCons = nullptr;
    tile->data = nullptr;
    tile->dataSize = 0;

    // A new salt, never 0, makes the old references fail.
    tile->salt = (tile->salt + 1) & ((1u << m_saltBits) - 1);
    // With 10 salt bits, 1023 + 1 masks to 0 and becomes 1. Salts thus repeat after 1023 removals
    // of the same slot.
    if (tile->salt == 0)
        tile->salt++;
    // Goes to the head of the list, so the next tile added without lastRef reuses this slot first.
    tile->next = m_nextFree;
    m_nextFree = tile;
    m_tileCount--;
    return DT_SUCCESS;
}

// Uses the first and third components; height plays no part in the grid. With origin 0 and tile
// width 32, x = -1 lies in tile -1 and x = 40 in tile 1.
void dtNavMesh::calcTileLoc(const float* pos, int* tx, int* ty) const
{
    *tx = static_cast<int>(NavTileLocation(pos[0] - m_origin[0], m_tileWidth));
    *ty = static_cast<int>(NavTileLocation(pos[2] - m_origin[2], m_tileHeight));
}

const dtMeshTile* dtNavMesh::getTileAt(int x, int y, int layer) const
{
    if (m_posLookup == nullptr)
        return nullptr;
    for (const dtMeshTile* tile = m_posLookup[NavComputeTileHash(x, y, m_tileLutMask)]; tile != nullptr;
         tile = tile->next)
    {
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && tile->header->layer == layer)
            return tile;
    }
    return nullptr;
}

// Returns the layers of one column, latest added first. Tiles beyond maxTiles are left out without
// notice, so a result equal to maxTiles may be incomplete.
int dtNavMesh::getTilesAt(int x, int y, const dtMeshTile** tiles, int maxTiles) const
{
    if (m_posLookup == nullptr)
        return 0;
    int count = 0;
    for (const dtMeshTile* tile = m_posLookup[NavComputeTileHash(x, y, m_tileLutMask)]; tile != nullptr;
         tile = tile->next)
    {
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && count < maxTiles)
            tiles[count++] = tile;
    }
    return count;
}

// Sides run around the tile from +x: 0 is +x, 2 is +y, 4 is -x, 6 is -y, and odd numbers are the
// diagonals. Adding 4 modulo 8 gives the opposite side. Other values of side find nothing.
int dtNavMesh::getNeighbourTilesAt(int x, int y, int side, const dtMeshTile** tiles, int maxTiles) const
{
    static const int kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kStepY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    if (side < 0 || side > 7)
        return 0;
    // Tile coordinates come from blobs: step with wrapping arithmetic.
    const int nx = static_cast<int>(static_cast<uint32_t>(x) + static_cast<uint32_t>(kStepX[side]));
    const int ny = static_cast<int>(static_cast<uint32_t>(y) + static_cast<uint32_t>(kStepY[side]));
    return getTilesAt(nx, ny, tiles, maxTiles);
}

// The polygon field is 0, so this is also the reference of the tile's polygon 0. With 7 tile bits
// and 12 polygon bits, salt 1 and slot 3 give (1 << 19) | (3 << 12) = 536576.
dtTileRef dtNavMesh::getTileRef(const dtMeshTile* tile) const
{
    if (tile == nullptr)
        return 0;
    return encodePolyId(tile->salt, static_cast<uint32_t>(tileIndex(tile)), 0);
}

// An empty slot is returned too, so callers looping over slots must check the header for null.
const dtMeshTile* dtNavMesh::getTile(int index) const
{
    if (index < 0 || index >= m_maxTiles)
        return nullptr;
    return tileAt(index);
}

// Compares the salt but not the header, so a free slot can be returned when the reference carries
// its current salt.
const dtMeshTile* dtNavMesh::getTileByRef(dtTileRef ref) const
{
    if (ref == 0)
        return nullptr;
    const uint32_t index = decodePolyIdTile(ref);
    if (index >= static_cast<uint32_t>(m_maxTiles))
        return nullptr;
    const dtMeshTile* tile = tileAt(static_cast<int>(index));
    if (tile->salt != decodePolyIdSalt(ref))
        return nullptr;
    return tile;
}

// The index comes from pointer subtraction, so tile must be one of this mesh's own slots or null.
const dtTileRuntimeLinks* dtNavMesh::getRuntimeLinks(const dtMeshTile* tile) const
{
    return tile == nullptr ? nullptr : &runtimeLinksOf(tile);
}

// Adds the header and polygon range checks that getTileByRef leaves out. The outputs are written
// only on success.
dtStatus dtNavMesh::getTileAndPolyByRef(dtPolyRef ref, const dtMeshTile** tile, const dtPolygon** poly) const
{
    if (ref == 0)
        return DT_FAILURE;
    const dtMeshTile* found = getTileByRef(ref);
    if (found == nullptr || found->header == nullptr ||
        decodePolyIdPoly(ref) >= static_cast<uint32_t>(found->header->polyCount))
        return DT_FAILURE | DT_INVALID_PARAM;
    *tile = found;
    *poly = &found->polys[decodePolyIdPoly(ref)];
    return DT_SUCCESS;
}

// Skips the salt, so an outdated reference would silently yield whatever tile now fills the slot;
// an empty slot has no polygons to point into.
void dtNavMesh::getTileAndPolyByRefUnsafe(dtPolyRef ref, const dtMeshTile** tile, const dtPolygon** poly) const
{
    *tile = tileAt(static_cast<int>(decodePolyIdTile(ref)));
    *poly = &(*tile)->polys[decodePolyIdPoly(ref)];
}

// Run-time links fail here because their polygon index lies past the tile's polyCount.
bool dtNavMesh::isValidPolyRef(dtPolyRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    return dtStatusSucceed(getTileAndPolyByRef(ref, &tile, &poly));
}

// Combine the result with a polygon index by OR to get that polygon's reference, which spares
// encoding salt and slot again in a loop over one tile.
dtPolyRef dtNavMesh::getPolyRefBase(const dtMeshTile* tile) const
{
    return getTileRef(tile);
}
