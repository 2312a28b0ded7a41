// The stored form of a navigation mesh: a set header with one record per tile, each record
// carrying a tile blob whose header is followed by its sections back to back. The tiled mesh
// keeps the blobs and reads and writes their records in place, so these structures are the
// bytes on disk (little-endian, no padding); their sizes are part of the format.
#pragma once

#include <cstdint>

using dtPolyRef = uint32_t;
using dtTileRef = uint32_t;

constexpr uint32_t DT_NAVMESH_SET_MAGIC = 'M' << 24 | 'S' << 16 | 'E' << 8 | 'T';
constexpr int DT_NAVMESH_SET_VERSION = 1;
constexpr uint32_t DT_NAVMESH_MAGIC = 'D' << 24 | 'N' << 16 | 'A' << 8 | 'V';
constexpr int DT_NAVMESH_VERSION = 13;

constexpr int DT_VERTS_PER_POLYGON = 6;
// Areas index the 32 costs of a query filter.
constexpr int DT_MAX_AREAS = 32;
// A neighbour value with this bit is a tile-border edge; its low 8 bits give the direction.
constexpr uint16_t DT_EXT_LINK = 0x8000;
constexpr uint32_t DT_NULL_LINK = 0xffffffff;
// Off-mesh connection flag: it may be crossed from its end as well.
constexpr uint8_t DT_OFFMESH_CON_BIDIR = 1;
// Tile header flag: heights come from the scene's height mesh, not the detail triangles.
constexpr uint32_t DT_TILE_HEIGHT_MESH = 1;

// Polygon types.
constexpr uint8_t DT_POLYTYPE_GROUND = 0;
constexpr uint8_t DT_POLYTYPE_OFFMESH_CONNECTION = 1;

struct dtNavMeshParams
{
    float origin[3];
    float tileWidth;
    float tileHeight;
    int32_t maxTiles;
    int32_t maxPolys;
};

struct dtTileSetHeader
{
    uint32_t magic;
    int32_t version;
    int32_t tileCount;
    dtNavMeshParams params;
};

// Precedes each tile blob in a set.
struct dtTileSetRecord
{
    dtTileRef tileRef;
    int32_t dataSize;
};

struct dtTileHeader
{
    uint32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t userId;
    int32_t polyCount;
    int32_t vertCount;
    int32_t maxLinkCount;
    int32_t detailMeshCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t bvNodeCount;
    int32_t offMeshConCount;
    int32_t offMeshBase;
    uint32_t flags;
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float bmin[3];
    float bmax[3];
    float bvQuantFactor;
};

struct dtPolygon
{
    // Head of the polygon's link list; rebuilt when the tile is added.
    uint32_t firstLink;
    uint16_t verts[DT_VERTS_PER_POLYGON];
    // Per edge: 0 wall, 1..0x7fff index + 1 of the neighbour in the tile, DT_EXT_LINK | direction.
    uint16_t neis[DT_VERTS_PER_POLYGON];
    uint32_t flags;
    uint8_t vertCount;
    // Area in the low 6 bits, type in the top 2.
    uint8_t areaAndType;
    uint8_t padding[2];

    uint8_t getArea() const { return areaAndType & 0x3f; }
    uint8_t getType() const { return areaAndType >> 6; }
    void setArea(uint8_t area) { areaAndType = static_cast<uint8_t>((areaAndType & 0xc0) | (area & 0x3f)); }
    void setType(uint8_t type) { areaAndType = static_cast<uint8_t>((areaAndType & 0x3f) | (type << 6)); }
};

struct dtPolyLink
{
    dtPolyRef ref;
    uint32_t next;
    uint8_t edge;
    // 0xff inside the tile, else the direction of the tile reached.
    uint8_t side;
    uint8_t bmin;
    uint8_t bmax;
};

struct dtDetailMesh
{
    uint32_t vertBase;
    uint32_t triBase;
    uint16_t vertCount;
    uint16_t triCount;
};

// Three vertex indices (below the polygon's vertex count a polygon vertex, else a detail
// vertex) and one unused word.
struct dtDetailTriangle
{
    uint16_t verts[3];
    uint16_t unused;
};

struct dtBoundsNode
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    // A leaf's polygon, or the negated number of nodes to skip when the box misses this node.
    int32_t i;
};

struct dtOffMeshConnection
{
    float pos[6];
    float rad;
    // Cost per unit length instead of the area cost; -1 for none.
    float costOverride;
    uint16_t poly;
    uint8_t flags;
    // Direction of the tile holding the end point; 0xff when it lies in this tile.
    uint8_t side;
    uint32_t userId;
};

static_assert(sizeof(dtTileSetHeader) == 40);
static_assert(sizeof(dtTileSetRecord) == 8);
static_assert(sizeof(dtTileHeader) == 104);
static_assert(sizeof(dtPolygon) == 36);
static_assert(sizeof(dtPolyLink) == 12);
static_assert(sizeof(dtDetailMesh) == 12);
static_assert(sizeof(dtDetailTriangle) == 8);
static_assert(sizeof(dtBoundsNode) == 16);
static_assert(sizeof(dtOffMeshConnection) == 40);

// Directions of neighbouring tiles: 0 is x+1, counting on counter-clockwise to 7 (x+1, y-1).
inline int dtOppositeTile(int side)
{
    return (side + 4) & 0x7;
}

// The size the header's counts ask for, or -1 when a count is negative.
int64_t dtTileDataSize(const dtTileHeader& header);
