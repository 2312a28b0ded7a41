// The tiled navigation mesh: a fixed pool of tile slots holding tile blobs in place, salted
// polygon references, a grid hash of tile positions, the links that stitch tiles together,
// box and nearest-polygon queries over the tiles, and the run-time state of off-mesh
// connections (baked ones switched on and off and re-costed, extra ones added at run time)
// with a timestamp that path corridors compare. Not locked: changed on the main thread only,
// read by any number of query objects while it does not change.
#pragma once

#include <cstdint>

#include "Runtime/navmesh/pathfinding/NavMeshStatus.h"
#include "Runtime/navmesh/pathfinding/NavMeshTileFormat.h"

// dtMeshTile::flags bit: the mesh frees the tile blob when the tile is removed.
constexpr int DT_TILE_FREE_DATA = 1;
// Tiles of one column the linking and the box queries look at.
constexpr int DT_MAX_TILES_PER_COLUMN = 32;

struct dtMeshTile
{
    uint32_t salt;
    uint32_t linksFreeList;
    dtTileHeader* header;
    dtPolygon* polys;
    float* verts;
    dtPolyLink* links;
    dtDetailMesh* detailMeshes;
    float* detailVerts;
    dtDetailTriangle* detailTris;
    // Null when the tile has no bounding-volume tree.
    dtBoundsNode* bvTree;
    dtOffMeshConnection* offMeshCons;
    unsigned char* data;
    int dataSize;
    int flags;
    // The next tile of the hash bucket, or of the free list.
    dtMeshTile* next;
};

// An off-mesh link added at run time between two ground polygons. Its reference names its
// start tile with a polygon index past the tile's polygons.
struct dtRuntimeOffMeshLink
{
    // The requested start and end points.
    float pos[6];
    float rad;
    float costOverride;
    uint16_t poly;
    uint8_t flags;
    uint8_t side;
    uint32_t userId;
    // Head of its own links (to the start and end polygons) in the start tile's link pool.
    int32_t firstLink;
    float startPoint[3];
    float endPoint[3];
    uint32_t areaMask;
    int32_t area;
    // The next live link, or the next free record.
    int32_t next;
};

// Records that grow on demand: 4, then doubling; free ones are chained through their next.
template <typename Record>
struct dtRuntimePool
{
    int32_t freeHead = -1;
    int32_t capacity = 0;
    Record* records = nullptr;
};

// The run-time links of one tile slot: polygon links into run-time off-mesh links, and the
// run-time off-mesh links that start in the tile. Their memory outlives tile replacement.
struct dtTileRuntimeLinks
{
    uint32_t polyCount = 0;
    int32_t* polyFirstLink = nullptr;
    dtRuntimePool<dtPolyLink> linkPool;
    dtRuntimePool<dtRuntimeOffMeshLink> offMeshPool;
    int32_t firstOffMesh = -1;
};

// Receives the polygons of a box query, in batches of at most 32.
class dtQueryCallback
{
public:
    virtual ~dtQueryCallback() = default;
    virtual void process(const dtMeshTile* tile, const dtPolygon** polys, const dtPolyRef* refs, int count) = 0;
};

class dtNavMesh
{
public:
    dtNavMesh() = default;
    ~dtNavMesh();
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;

    // maxTiles slots; the reference layout comes from params (its maxTiles and maxPolys).
    dtStatus init(const dtNavMeshParams* params, int maxTiles);
    // Loads a whole set blob, one slot per record, copying each tile blob.
    dtStatus initFromSet(const unsigned char* data, int dataSize);
    // Puts record index of the set back into slot index (carving restores a baked tile so).
    dtStatus reloadTileFromSet(const unsigned char* data, int dataSize, int index);
    const dtNavMeshParams* getParams() const { return &m_params; }

    // The blob is used in place and must stay alive (and 4-byte aligned) while the tile is
    // loaded; with DT_TILE_FREE_DATA the mesh frees it. lastRef asks for a slot and salt.
    dtStatus addTile(unsigned char* data, int dataSize, int flags, dtTileRef lastRef, dtTileRef* result);
    // Hands a blob the mesh does not own back through data and dataSize (null and 0 otherwise).
    dtStatus removeTile(dtTileRef ref, unsigned char** data, int* dataSize);

    void calcTileLoc(const float* pos, int* tx, int* ty) const;
    const dtMeshTile* getTileAt(int x, int y, int layer) const;
    int getTilesAt(int x, int y, const dtMeshTile** tiles, int maxTiles) const;
    int getNeighbourTilesAt(int x, int y, int side, const dtMeshTile** tiles, int maxTiles) const;
    dtTileRef getTileRef(const dtMeshTile* tile) const;
    const dtMeshTile* getTile(int index) const;
    int getMaxTiles() const { return m_maxTiles; }
    int getTileCount() const { return m_tileCount; }
    const dtMeshTile* getTileByRef(dtTileRef ref) const;
    const dtTileRuntimeLinks* getRuntimeLinks(const dtMeshTile* tile) const;

    // Failure for reference 0, failure | invalid parameter for any other bad reference.
    dtStatus getTileAndPolyByRef(dtPolyRef ref, const dtMeshTile** tile, const dtPolygon** poly) const;
    // Only for references known to be valid.
    void getTileAndPolyByRefUnsafe(dtPolyRef ref, const dtMeshTile** tile, const dtPolygon** poly) const;
    // False for run-time off-mesh links, which are not polygons.
    bool isValidPolyRef(dtPolyRef ref) const;
    dtPolyRef getPolyRefBase(const dtMeshTile* tile) const;

    dtPolyRef encodePolyId(uint32_t salt, uint32_t tileIndex, uint32_t polyIndex) const
    {
        return (salt << (m_polyBits + m_tileBits)) | (tileIndex << m_polyBits) | polyIndex;
    }
    uint32_t decodePolyIdSalt(dtPolyRef ref) const
    {
        return (ref >> (m_polyBits + m_tileBits)) & ((1u << m_saltBits) - 1);
    }
    uint32_t decodePolyIdTile(dtPolyRef ref) const { return (ref >> m_polyBits) & ((1u << m_tileBits) - 1); }
    uint32_t decodePolyIdPoly(dtPolyRef ref) const { return ref & ((1u << m_polyBits) - 1); }
    uint32_t getSaltBits() const { return m_saltBits; }
    uint32_t getTileBits() const { return m_tileBits; }
    uint32_t getPolyBits() const { return m_polyBits; }

    // The ground polygons of a tile, or of every tile, whose bounds meet center +- extents.
    void queryPolygonsInTile(const dtMeshTile* tile, const float* center, const float* extents,
                             dtQueryCallback* callback) const;
    dtStatus queryPolygons(const float* center, const float* extents, dtQueryCallback* callback) const;
    // The ground polygon nearest to center within the box (no filter), or 0.
    dtPolyRef findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    float* nearest) const;
    // The point of the polygon's surface nearest to pos; returns its squared distance.
    float closestPointOnPolyInTile(const dtMeshTile* tile, const dtPolygon* poly, const float* pos,
                                   float* closest) const;

    uint32_t getTimestamp() const { return m_timestamp; }

    // Baked off-mesh connections. The end points come in the order of crossing from prevRef.
    dtStatus getOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, dtPolyRef polyRef, float* startPos,
                                               float* endPos) const;
    const dtOffMeshConnection* getOffMeshConnectionByRef(dtPolyRef ref) const;
    int getOffMeshConnectionIndex(dtPolyRef ref) const;
    dtPolyRef getOffMeshConnectionRef(int tileIndex, int index) const;
    dtStatus setOffMeshConnectionActive(dtPolyRef ref, bool active);
    dtStatus setOffMeshConnectionCostOverride(dtPolyRef ref, float cost);
    dtStatus setOffMeshConnectionUserId(dtPolyRef ref, uint32_t userId);
    dtStatus getOffMeshConnectionUserId(dtPolyRef ref, uint32_t* userId) const;

    // Run-time off-mesh links: the new link's reference, or 0 when it cannot be placed.
    dtPolyRef addRuntimeOffMeshLink(const float* start, const float* end, uint32_t userId, bool bidirectional,
                                    int area);
    dtStatus removeRuntimeOffMeshLink(dtPolyRef ref);
    const dtRuntimeOffMeshLink* getRuntimeOffMeshLink(dtPolyRef ref) const;
    // True unless linkRef is a run-time link that polyRef (a polygon) has no link to.
    bool isRuntimeLinked(dtPolyRef polyRef, dtPolyRef linkRef) const;
    void clearRuntimeOffMeshLinks();
    // The run-time links of a polygon, or the own links of a run-time off-mesh link, of tile.
    const dtPolyLink* firstRuntimeLink(const dtMeshTile* tile, dtPolyRef ref) const;
    const dtPolyLink* nextRuntimeLink(const dtMeshTile* tile, const dtPolyLink* link) const;

    // Marks an off-mesh change; the timestamp goes from 0xffffffff to 1, never to 0.
    void bumpTimestamp() { m_timestamp = nextTimestamp(m_timestamp); }
    static uint32_t nextTimestamp(uint32_t timestamp) { return timestamp == 0xffffffff ? 1 : timestamp + 1; }

private:
    dtMeshTile* tileAt(int index) const { return &m_tiles[index]; }
    int tileIndex(const dtMeshTile* tile) const { return static_cast<int>(tile - m_tiles); }
    dtTileRuntimeLinks& runtimeLinksOf(const dtMeshTile* tile) const { return m_runtimeLinks[tileIndex(tile)]; }
    dtRuntimeOffMeshLink* runtimeOffMeshLinkOf(dtPolyRef ref, const dtMeshTile** tile) const;
    void releaseAll();

    // Tile stitching (NavMeshLinks.cpp).
    void connectIntLinks(dtMeshTile* tile);
    void baseOffMeshLinks(dtMeshTile* tile);
    void connectExtLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    void connectExtOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    void unconnectExtLinks(dtMeshTile* tile, dtMeshTile* target);
    int findConnectingPolys(const float* va, const float* vb, const dtMeshTile* tile, int side, dtPolyRef* con,
                            float* conarea, int maxcon) const;
    void releaseRuntimeLinksToward(dtMeshTile* tile, int side);

    // Run-time records (NavMeshRuntimeLinks.cpp).
    int32_t allocRuntimeLink(dtTileRuntimeLinks& store);
    int32_t allocRuntimeOffMeshLink(dtTileRuntimeLinks& store);
    void resetRuntimeStore(dtTileRuntimeLinks& store, uint32_t polyCount);
    void freeRuntimeLinksTo(const dtMeshTile* tile, dtPolyRef polyRef, dtPolyRef linkRef);

    dtNavMeshParams m_params = {};
    float m_origin[3] = {};
    float m_tileWidth = 0.0f;
    float m_tileHeight = 0.0f;
    int m_maxTiles = 0;
    int m_tileLutSize = 0;
    int m_tileLutMask = 0;
    dtMeshTile** m_posLookup = nullptr;
    dtMeshTile* m_nextFree = nullptr;
    dtMeshTile* m_tiles = nullptr;
    dtTileRuntimeLinks* m_runtimeLinks = nullptr;
    int m_tileCount = 0;
    uint32_t m_saltBits = 0;
    uint32_t m_tileBits = 0;
    uint32_t m_polyBits = 0;
    uint32_t m_timestamp = 1;
    int m_minTileX = INT32_MAX;
    int m_minTileY = INT32_MAX;
    int m_maxTileX = INT32_MIN;
    int m_maxTileY = INT32_MIN;
};

// Mesh objects in navigation memory.
dtNavMesh* dtAllocNavMesh();
void dtFreeNavMesh(dtNavMesh* mesh);

// Checks a tile blob before a mesh trusts it: header, sizes, counts and every index it
// holds. polyIndexLimit bounds the polygon count (the mesh's reference layout).
dtStatus dtCheckTileData(const unsigned char* data, int dataSize, uint32_t polyIndexLimit);
