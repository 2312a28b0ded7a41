/*
 * Checks how a navigation mesh loads, refuses, links, queries and removes tiles, using binary
 * blobs that the fixtures build from a description. The refusal tests build an intact blob,
 * overwrite a field through its section offset and compare the whole status value, detail bits
 * included. The linking tests load two grid tiles, tile 0 west of x 0 and tile 1 east of it, and
 * walk a polygon's link list to see what was joined. A reference carries the salt of its tile
 * slot, so tests that remove a tile also check that older references stop resolving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "Tests/Runtime/navmesh/pathfinding/NavMeshFixtures.h"

namespace
{
// Where each section of a built tile blob starts.
struct TileSections
{
    // Byte offsets from the start of the blob, in the order in which the sections lie.
    size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons;
};

// Each offset is the previous one plus the size of the section between them, so one wrong count
// shifts all the later ones. A vertex is three floats, hence the 12 bytes.
TileSections SectionsOf(const std::vector<uint8_t>& blob)
{
    // The offsets must come from an intact header: a negative count would turn into a huge size_t
    // in the casts below.
    dtTileHeader header;
    std::memcpy(&header, blob.data(), sizeof(header));
    TileSections s;
    s.verts = sizeof(dtTileHeader);
    s.polys = s.verts + 12 * static_cast<size_t>(header.vertCount);
    s.links = s.polys + sizeof(dtPolygon) * static_cast<size_t>(header.polyCount);
    s.detailMeshes = s.links + sizeof(dtPolyLink) * static_cast<size_t>(header.maxLinkCount);
    s.detailVerts = s.detailMeshes + sizeof(dtDetailMesh) * static_cast<size_t>(header.detailMeshCount);
    s.detailTris = s.detailVerts + 12 * static_cast<size_t>(header.detailVertCount);
    s.bvTree = s.detailTris + sizeof(dtDetailTriangle) * static_cast<size_t>(header.detailTriCount);
    s.offMeshCons = s.bvTree + sizeof(dtBoundsNode) * static_cast<size_t>(header.bvNodeCount);
    return s;
}

// Points into the blob itself, so a write through it changes the bytes the mesh will read.
// Resizing the vector may move them and leave the pointer dangling, which is why callers use it at
// once and don't keep it.
template <typename T>
T* RecordAt(std::vector<uint8_t>& blob, size_t offset)
{
    return reinterpret_cast<T*>(blob.data() + offset);
}

dtTileHeader* HeaderOf(std::vector<uint8_t>& blob)
{
    return RecordAt<dtTileHeader>(blob, 0);
}

// A mesh with the standard fixture's layout and no tiles yet.
void InitEmpty(dtNavMesh& mesh, int maxTiles = 4)
{
    // The origin puts tile (0, 0) at x -10 to 0 and tile (1, 0) at x 0 to 10. Four tiles and 256
    // polygons take 2 and 8 bits of a reference, which leaves 22 for the salt.
    dtNavMeshParams params = {};
    params.origin[0] = -10.0f;
    params.tileWidth = 10.0f;
    params.tileHeight = 10.0f;
    params.maxTiles = 4;
    params.maxPolys = 256;
    // The argument is the number of slots, while params.maxTiles sets the tile bits. A fatal
    // assertion in a helper returns from the helper alone, and the calling test goes on.
    ASSERT_EQ(mesh.init(&params, maxTiles), DT_SUCCESS);
}

// A copy kept alive beside the mesh that uses it in place.
struct TileBlob
{
    // Must not be resized or destroyed while a tile built on it is loaded.
    std::vector<uint8_t> bytes;
    unsigned char* data() { return bytes.data(); }
    int size() const { return static_cast<int>(bytes.size()); }
};

// Walks the polygon's link list and counts the links that leave through one edge towards one side.
// Side 0 is the neighbour tile in +x, and 0xff marks a link within the same tile. A reference that
// does not resolve gives -1, which cannot be taken for a polygon without links.
int LinksOnEdge(const dtNavMesh& mesh, dtPolyRef ref, int edge, int side)
{
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)))
        return -1;
    int count = 0;
    for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        count += tile->links[i].edge == edge && tile->links[i].side == side;
    return count;
}

// Gathers what a box query reports. The mesh calls process once per batch, so refs_ gets one entry
// per polygon but tiles_ one per batch, and a tile with many polygons appears there several times.
class CollectPolygons : public dtQueryCallback
{
public:
    void process(const dtMeshTile* tile, const dtPolygon**, const dtPolyRef* refs, int count) override
    {
        for (int i = 0; i < count; ++i)
            refs_.push_back(refs[i]);
        tiles_.push_back(tile);
    }
    std::vector<dtPolyRef> refs_;
    std::vector<const dtMeshTile*> tiles_;
};
}

// With 2 tile bits and 8 polygon bits, salt 1, tile 1 and polygon 5 pack as 1 << 10 | 1 << 8 | 5 =
// 1024 + 256 + 5 = 1285. The three widths add up to the 32 bits of a reference.
TEST(NavMesh, ReferencesPackSaltTileAndPolygon)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    ASSERT_EQ(loaded.status, DT_SUCCESS);
    EXPECT_EQ(loaded.mesh.getTileBits(), 2u);
    EXPECT_EQ(loaded.mesh.getPolyBits(), 8u);
    EXPECT_EQ(loaded.mesh.getSaltBits(), 22u);
    // The point lies in column 5 of the first row of tile 1, and polygons are numbered along the
    // row.
    EXPECT_EQ(loaded.polyAt(5.5f, 0.5f), 1285u);
    EXPECT_EQ(loaded.mesh.encodePolyId(1, 1, 5), 1285u);
    EXPECT_EQ(loaded.mesh.decodePolyIdSalt(1285), 1u);
    EXPECT_EQ(loaded.mesh.decodePolyIdTile(1285), 1u);
    EXPECT_EQ(loaded.mesh.decodePolyIdPoly(1285), 5u);
    EXPECT_EQ(loaded.mesh.getTileCount(), 2);
}

TEST(NavMesh, InitNeedsTenSaltBitsAndSlotsTheTileBitsCanName)
{
    dtNavMesh mesh;
    dtNavMeshParams params = {};
    params.tileWidth = params.tileHeight = 1.0f;
    // 12 tile bits and 12 polygon bits leave 32 - 24 = 8 for the salt, two short of ten.
    params.maxTiles = 1 << 12;
    params.maxPolys = 1 << 12;
    EXPECT_EQ(mesh.init(&params, 4), 0x80000008u);
    // Now 2 + 12 bits leave 18 for the salt, but 2 tile bits name just slots 0 to 3, so a fifth
    // slot is refused. The last call shows that a refused init does not bar a later one on the
    // same mesh.
    params.maxTiles = 4;
    EXPECT_EQ(mesh.init(&params, 5), DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(mesh.init(&params, 4), DT_SUCCESS);
}

// Magic and version each have a status bit of their own, apart from the invalid parameter bit that
// other malformed blobs give.
TEST(NavMesh, WrongMagicAndVersionAreRefused)
{
    const NavMeshDescription description = MakeTwoTileDescription();
    struct Case
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        dtStatus expected;
    };
    const Case tileCases[] = {
        {"magic DNAX", [](std::vector<uint8_t>& b) { HeaderOf(b)->magic = 'D' << 24 | 'N' << 16 | 'A' << 8 | 'X'; },
         0x80000001u},
        {"version 12", [](std::vector<uint8_t>& b) { HeaderOf(b)->version = 12; }, 0x80000002u},
    };
    for (const Case& c : tileCases)
    {
        dtNavMesh mesh;
        InitEmpty(mesh);
        TileBlob blob{BuildTileOrFail(description, 0)};
        c.damage(blob.bytes);
        // Flags 0 leave the blob with the caller, and reference 0 asks for no particular slot.
        EXPECT_EQ(mesh.addTile(blob.data(), blob.size(), 0, 0, nullptr), c.expected) << c.name;
        // A refused tile must not stay behind in a slot.
        EXPECT_EQ(mesh.getTileCount(), 0) << c.name;
    }

    std::vector<uint8_t> set = BuildSetOrFail(description);
    dtNavMesh mesh;
    RecordAt<dtTileSetHeader>(set, 0)->magic = 0x4d534554 + 1;
    EXPECT_EQ(mesh.initFromSet(set.data(), static_cast<int>(set.size())), 0x80000001u);
    // The right magic goes back first, or the set would still be refused for that and not for its
    // version.
    RecordAt<dtTileSetHeader>(set, 0)->magic = DT_NAVMESH_SET_MAGIC;
    RecordAt<dtTileSetHeader>(set, 0)->version = 2;
    EXPECT_EQ(mesh.initFromSet(set.data(), static_cast<int>(set.size())), 0x80000002u);
}

// Each case starts from a fresh intact blob and breaks one thing in it, so the refusal can be laid
// to that thing.
TEST(NavMesh, TileBlobsWhoseCountsOrIndicesDoNotHoldAreRefused)
{
    NavMeshDescription description = MakeTwoTileDescription();
    // Without a tree there would be no nodes for the tree cases to damage.
    description.tiles[0].boundsTree = true;
    using Blob = std::vector<uint8_t>;
    // The values are chosen against tile 0, which has ground polygons 0 to 99 and an off-mesh
    // polygon at 100. So polygon 3 cannot belong to a connection, and an offMeshBase of 101 is one
    // too high. In 0x8009 the top bit marks a border edge, and 9 lies past the eight directions 0
    // to 7, as side 8 does. A tree node with a negative index is an escape offset; otherwise it is
    // a leaf that names a polygon.
    const struct
    {
        const char* name;
        std::function<void(Blob&, const TileSections&)> damage;
    } cases[] = {
        {"shorter than a header", [](Blob& b, const TileSections&) { b.resize(100); }},
        {"sections past the end", [](Blob& b, const TileSections&) { HeaderOf(b)->detailTriCount += 1; }},
        {"negative count", [](Blob& b, const TileSections&) { HeaderOf(b)->maxLinkCount = -1; }},
        {"more polygons than the polygon bits",
         [](Blob& b, const TileSections&) {
             // 101 + 300 = 401 polygons, more than the 256 that 8 bits can number.
             HeaderOf(b)->polyCount += 300;
             // The blob grows by the same 300 records, so the sections still fit its size and a
             // length check alone would not refuse it.
             b.resize(b.size() + 300 * sizeof(dtPolygon));
         }},
        {"vertex index", [](Blob& b, const TileSections& s) { RecordAt<dtPolygon>(b, s.polys)->verts[2] = 999; }},
        {"neighbour index", [](Blob& b, const TileSections& s) { RecordAt<dtPolygon>(b, s.polys)->neis[1] = 500; }},
        {"border direction", [](Blob& b, const TileSections& s) { RecordAt<dtPolygon>(b, s.polys)->neis[0] = 0x8009; }},
        {"area 32", [](Blob& b, const TileSections& s) { RecordAt<dtPolygon>(b, s.polys)->setArea(32); }},
        {"ground polygon of 2 vertices",
         [](Blob& b, const TileSections& s) { RecordAt<dtPolygon>(b, s.polys)->vertCount = 2; }},
        {"detail triangle vertex",
         [](Blob& b, const TileSections& s) { RecordAt<dtDetailTriangle>(b, s.detailTris)->verts[1] = 40; }},
        {"detail triangles past the section",
         [](Blob& b, const TileSections& s) { RecordAt<dtDetailMesh>(b, s.detailMeshes)->triBase = 1000; }},
        {"tree leaf", [](Blob& b, const TileSections& s) { RecordAt<dtBoundsNode>(b, s.bvTree)[1].i = 4000; }},
        {"tree escape past the end",
         [](Blob& b, const TileSections& s) { RecordAt<dtBoundsNode>(b, s.bvTree)[0].i = -100000; }},
        {"off-mesh polygon", [](Blob& b, const TileSections& s) { RecordAt<dtOffMeshConnection>(b, s.offMeshCons)->poly = 3; }},
        {"off-mesh side", [](Blob& b, const TileSections& s) { RecordAt<dtOffMeshConnection>(b, s.offMeshCons)->side = 8; }},
        {"off-mesh base", [](Blob& b, const TileSections&) { HeaderOf(b)->offMeshBase = 100 + 1; }},
        {"vertex not finite",
         [](Blob& b, const TileSections& s) { RecordAt<float>(b, s.verts)[4] = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const auto& c : cases)
    {
        TileBlob blob{BuildTileOrFail(description, 0)};
        // Measured before the damage, because a changed count would move the offsets.
        const TileSections sections = SectionsOf(blob.bytes);
        c.damage(blob.bytes, sections);
        dtNavMesh mesh;
        InitEmpty(mesh);
        EXPECT_EQ(mesh.addTile(blob.data(), blob.size(), 0, 0, nullptr), DT_FAILURE | DT_INVALID_PARAM) << c.name;
        EXPECT_EQ(mesh.getTileCount(), 0) << c.name;
    }
    // The undamaged blob loads.
    TileBlob blob{BuildTileOrFail(description, 0)};
    dtNavMesh mesh;
    InitEmpty(mesh);
    // This shows that the refusals above come from the damage and not from the fixture or the mesh
    // parameters.
    EXPECT_EQ(mesh.addTile(blob.data(), blob.size(), 0, 0, nullptr), DT_SUCCESS);
}

TEST(NavMesh, SetRecordsAreReadInTurnAndCheckedAgainstTheSet)
{
    const NavMeshDescription description = MakeTwoTileDescription();
    const std::vector<uint8_t> set = BuildSetOrFail(description);
    // Each record is followed by dataSize bytes of tile blob, so the second one lies behind the
    // set header, the first record and its data. The first record is read at byte 40, where the
    // set header ends.
    const size_t secondRecord = sizeof(dtTileSetHeader) + sizeof(dtTileSetRecord) +
                                static_cast<size_t>(reinterpret_cast<const dtTileSetRecord*>(set.data() + 40)->dataSize);

    {
        // An empty record (tileRef 0) is skipped; the next one is still found.
        std::vector<uint8_t> copy = set;
        // The record keeps its dataSize, so the distance to the next record is still known.
        RecordAt<dtTileSetRecord>(copy, sizeof(dtTileSetHeader))->tileRef = 0;
        dtNavMesh mesh;
        ASSERT_EQ(mesh.initFromSet(copy.data(), static_cast<int>(copy.size())), DT_SUCCESS);
        EXPECT_EQ(mesh.getTileCount(), 1);
        // Tile (1, 0) comes from the second record, so reading did not stop at the empty one.
        EXPECT_NE(mesh.getTileAt(1, 0, 0), nullptr);
    }
    {
        std::vector<uint8_t> copy = set;
        // The second record is the last one, so a single extra byte runs past the end of the set.
        RecordAt<dtTileSetRecord>(copy, secondRecord)->dataSize += 1;
        dtNavMesh mesh;
        EXPECT_EQ(mesh.initFromSet(copy.data(), static_cast<int>(copy.size())), DT_FAILURE | DT_INVALID_PARAM);
        // A negative size is smaller than the bytes left, so a check against the end alone would
        // let it through and lead backwards.
        RecordAt<dtTileSetRecord>(copy, secondRecord)->dataSize = -8;
        EXPECT_EQ(mesh.initFromSet(copy.data(), static_cast<int>(copy.size())), DT_FAILURE | DT_INVALID_PARAM);
    }
    {
        // More records than the bytes could hold, or than the tile bits name.
        std::vector<uint8_t> copy = set;
        // About a million records cannot fit in the bytes of a two-tile set.
        RecordAt<dtTileSetHeader>(copy, 0)->tileCount = 1 << 20;
        dtNavMesh mesh;
        EXPECT_EQ(mesh.initFromSet(copy.data(), static_cast<int>(copy.size())), DT_FAILURE | DT_INVALID_PARAM);
        RecordAt<dtTileSetHeader>(copy, 0)->tileCount = 3;
        // Two tiles need one tile bit, which names slots 0 and 1 and leaves no number for a third
        // record.
        RecordAt<dtTileSetHeader>(copy, 0)->params.maxTiles = 2;
        EXPECT_EQ(mesh.initFromSet(copy.data(), static_cast<int>(copy.size())), DT_FAILURE | DT_INVALID_PARAM);
    }
    {
        // No tiles: an empty mesh with no slots.
        NavMeshDescription empty = description;
        empty.tiles.clear();
        const std::vector<uint8_t> emptySet = BuildSetOrFail(empty);
        dtNavMesh mesh;
        ASSERT_EQ(mesh.initFromSet(emptySet.data(), static_cast<int>(emptySet.size())), DT_SUCCESS);
        EXPECT_EQ(mesh.getMaxTiles(), 0);
        const float center[3] = {0, 0, 0}, extents[3] = {100, 100, 100};
        CollectPolygons collect;
        // With no slot to look in, the query still succeeds and reports nothing.
        EXPECT_EQ(mesh.queryPolygons(center, extents, &collect), DT_SUCCESS);
        EXPECT_TRUE(collect.refs_.empty());
    }
}

TEST(NavMesh, RemovingATileMakesItsReferencesStaleAndAReloadPutsItBack)
{
    const NavMeshDescription description = MakeTwoTileDescription();
    const std::vector<uint8_t> set = BuildSetOrFail(description);
    dtNavMesh mesh;
    ASSERT_EQ(mesh.initFromSet(set.data(), static_cast<int>(set.size())), DT_SUCCESS);
    const dtPolyRef old = 1285;
    // A square in the easternmost column of tile 0, whose edge 2 faces tile 1 across x 0.
    const dtPolyRef border = mesh.encodePolyId(1, 0, GridPolygon(9, 5));
    ASSERT_TRUE(mesh.isValidPolyRef(old));
    ASSERT_EQ(LinksOnEdge(mesh, border, 2, 0), 1);

    // Freeing the slot raises its salt from 1 to 2, so references packed with salt 1 no longer
    // match it.
    ASSERT_EQ(mesh.removeTile(mesh.getTileRef(mesh.getTile(1)), nullptr, nullptr), DT_SUCCESS);
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    EXPECT_EQ(mesh.getTileAndPolyByRef(old, &tile, &poly), DT_FAILURE | DT_INVALID_PARAM);
    // The null reference gets a bare DT_FAILURE, without the invalid parameter bit that a stale
    // one gives.
    EXPECT_EQ(mesh.getTileAndPolyByRef(0, &tile, &poly), DT_FAILURE);
    // The neighbour's border links into the removed tile are gone.
    EXPECT_EQ(LinksOnEdge(mesh, border, 2, 0), 0);
    // This names the same slot with the old salt, so the tile cannot be removed twice.
    EXPECT_EQ(mesh.removeTile(mesh.encodePolyId(1, 1, 0), nullptr, nullptr), DT_FAILURE | DT_INVALID_PARAM);

    // The tile returns to slot 1 but under its current salt 2. Old references stay dead, and
    // whoever holds one must look the polygon up again.
    ASSERT_EQ(mesh.reloadTileFromSet(set.data(), static_cast<int>(set.size()), 1), DT_SUCCESS);
    EXPECT_FALSE(mesh.isValidPolyRef(old));
    EXPECT_TRUE(mesh.isValidPolyRef(mesh.encodePolyId(2, 1, 5)));
    EXPECT_EQ(LinksOnEdge(mesh, border, 2, 0), 1);
    // The set holds two tiles, so there is no tile 4 to load.
    EXPECT_EQ(mesh.reloadTileFromSet(set.data(), static_cast<int>(set.size()), 4), DT_FAILURE);
}

TEST(NavMesh, ASaltThatWouldWrapToZeroBecomesOne)
{
    const NavMeshDescription description = MakeTwoTileDescription();
    // Declared before the mesh, so that it is destroyed after the mesh that reads it.
    TileBlob blob{BuildTileOrFail(description, 0)};
    dtNavMesh mesh;
    InitEmpty(mesh);
    // The largest value of 22 salt bits, 4194303. One more is 1 << 22, which those bits would cut
    // to 0.
    const uint32_t lastSalt = (1u << 22) - 1;
    dtTileRef ref = 0;
    // The reference passed in asks for slot 2 and gives the salt the slot is to have.
    ASSERT_EQ(mesh.addTile(blob.data(), blob.size(), 0, mesh.encodePolyId(lastSalt, 2, 0), &ref), DT_SUCCESS);
    EXPECT_EQ(mesh.decodePolyIdSalt(ref), lastSalt);
    EXPECT_EQ(mesh.decodePolyIdTile(ref), 2u);
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_EQ(mesh.removeTile(ref, &data, &size), DT_SUCCESS);
    // A blob the mesh does not own is handed back.
    EXPECT_EQ(data, blob.data());
    EXPECT_EQ(size, blob.size());
    // With salt 0, polygon 0 of slot 0 would pack to 0, which is the null reference.
    EXPECT_EQ(mesh.getTile(2)->salt, 1u);
    // A requested slot must be free, and salt 0 is no salt.
    ASSERT_EQ(mesh.addTile(blob.data(), blob.size(), 0, mesh.encodePolyId(1, 2, 0), &ref), DT_SUCCESS);
    TileBlob other{BuildTileOrFail(description, 1)};
    // Other slots are free, yet a request for the taken slot 2 fails instead of being moved to one
    // of them.
    EXPECT_EQ(mesh.addTile(other.data(), other.size(), 0, mesh.encodePolyId(1, 2, 0), nullptr),
              DT_FAILURE | DT_OUT_OF_MEMORY);
    EXPECT_EQ(mesh.addTile(other.data(), other.size(), 0, mesh.encodePolyId(0, 3, 0), nullptr),
              DT_FAILURE | DT_INVALID_PARAM);
    // The same position and layer twice is refused.
    TileBlob again{BuildTileOrFail(description, 0)};
    // This refusal is a bare DT_FAILURE, unlike the two above, which add a detail bit.
    EXPECT_EQ(mesh.addTile(again.data(), again.size(), 0, 0, nullptr), DT_FAILURE);
}

TEST(NavMesh, TimestampSkipsZero)
{
    // 0xffffffff + 1 wraps to 0 and is moved on to 1. A path search marked stale carries stamp 0,
    // so the stamp of a live mesh has to differ from it.
    EXPECT_EQ(dtNavMesh::nextTimestamp(0xffffffffu), 1u);
    EXPECT_EQ(dtNavMesh::nextTimestamp(1u), 2u);
}

TEST(NavMesh, TileLocationsOfFarPointsAreClamped)
{
    dtNavMesh mesh;
    InitEmpty(mesh);
    // 1e30 / 10 is far outside the range of int, where converting a float is undefined, so the
    // value is limited to 2^24 = 16777216 either way. Up to that size a float holds every whole
    // number exactly.
    const float far[3] = {1e30f, 0.0f, -1e30f};
    int tx = 0, ty = 0;
    mesh.calcTileLoc(far, &tx, &ty);
    EXPECT_EQ(tx, 16777216);
    EXPECT_EQ(ty, -16777216);
    // From the origin at x -10, x gives (-0.5 + 10) / 10 = 0.95 and z gives 25 / 10 = 2.5, which
    // round down to tile (0, 2).
    const float near[3] = {-0.5f, 0.0f, 25.0f};
    mesh.calcTileLoc(near, &tx, &ty);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 2);
}

TEST(NavMesh, BorderEdgesLinkWhenTheirBorderCoordinatesLieWithinAHundredth)
{
    // The two values lie on either side of the limit: a gap of 0.01 still links, one of 0.011 does
    // not.
    for (const float offset : {0.01f, 0.011f})
    {
        NavMeshDescription description = MakeTwoTileDescription();
        // Shifts the whole grid of tile 1 in x, which opens a gap of this size to the border of
        // tile 0 at x 0.
        description.tiles[1] = MakeGridTile(1, 0, offset, 0.0f, 10, 10);
        LoadedNavMesh loaded(description);
        ASSERT_EQ(loaded.status, DT_SUCCESS);
        const dtPolyRef east = loaded.mesh.encodePolyId(1, 0, GridPolygon(9, 4));
        // The exact comparison holds because offset is a copy of the same float constant.
        EXPECT_EQ(LinksOnEdge(loaded.mesh, east, 2, 0), offset == 0.01f ? 1 : 0) << offset;
    }
}

TEST(NavMesh, BorderLinksCoverTheSharedPartOfTheirEdge)
{
    // Tile 1 squares of 2 units from z 1: the lowest overlaps the tile 0 square z 1..2 whole.
    NavMeshDescription description = MakeTwoTileDescription();
    // The grid starts at z 1.5, so with cells of 2 units its lowest square spans z 1.5 to 3.5. It
    // meets the tile 0 square of z 1 to 2 along half of that square's edge.
    description.tiles[1] = MakeGridTile(1, 0, 0.0f, 1.5f, 5, 4);
    description.tiles[1].grids[0].cellSize = 2.0f;
    LoadedNavMesh loaded(description);
    ASSERT_EQ(loaded.status, DT_SUCCESS);
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    ASSERT_EQ(loaded.mesh.getTileAndPolyByRef(loaded.mesh.encodePolyId(1, 0, GridPolygon(9, 1)), &tile, &poly),
              DT_SUCCESS);
    const dtPolyLink* border = nullptr;
    // Side 0 tells the link across the border from the links to neighbours inside the tile.
    for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        border = tile->links[i].side == 0 ? &tile->links[i] : border;
    ASSERT_NE(border, nullptr);
    // The edge runs from z 2 to z 1; the shared part is z 1.5 to 2.
    EXPECT_EQ(border->bmin, 0);
    // The limits count in 255ths of the edge, from its first vertex. Half the edge is 0.5 * 255 =
    // 127.5, cut to 127.
    EXPECT_EQ(border->bmax, 127);
    float left[3], right[3];
    uint8_t fromType, toType;
    ASSERT_EQ(loaded.query.getPortalPoints(loaded.mesh.encodePolyId(1, 0, GridPolygon(9, 1)), border->ref, left,
                                           right, &fromType, &toType),
              DT_SUCCESS);
    EXPECT_FLOAT_EQ(left[2], 2.0f);
    // Storing the limit in a byte costs some accuracy: 2 - 127 / 255 is about 1.502, hence the
    // tolerance.
    EXPECT_NEAR(right[2], 1.5f, 0.01f);
}

TEST(NavMesh, OffMeshConnectionEndsMoveOntoThePolygonsTheyAttachTo)
{
    struct Case
    {
        std::array<float, 3> start;
        bool attached;
        std::array<float, 3> vertex;
    };
    // The first start floats 0.3 above the ground and is pulled down to y 0. The second lies 0.7
    // beyond the last row of tile 0, which ends at z 10.
    const Case cases[] = {
        {{-5.5f, 0.3f, 5.5f}, true, {-5.5f, 0.0f, 5.5f}},
        // Beyond its radius from every polygon: no start link, the baked vertex stays.
        {{-5.5f, 0.0f, 10.7f}, false, {-5.5f, 0.0f, 10.7f}},
    };
    for (const Case& c : cases)
    {
        NavMeshDescription description = MakeTwoTileDescription();
        description.tiles[0].offMeshConnections[0].start = c.start;
        LoadedNavMesh loaded(description);
        ASSERT_EQ(loaded.status, DT_SUCCESS);
        const dtPolyRef conRef = loaded.mesh.getOffMeshConnectionRef(0, 0);
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        ASSERT_EQ(loaded.mesh.getTileAndPolyByRef(conRef, &tile, &poly), DT_SUCCESS);
        EXPECT_EQ(poly->getType(), DT_POLYTYPE_OFFMESH_CONNECTION);
        // Vertex 0 is the start of the connection. Attaching rewrites it in the tile's own vertex
        // data, so it is read from there and not from the description.
        const float* v = &tile->verts[poly->verts[0] * 3];
        EXPECT_FLOAT_EQ(v[0], c.vertex[0]);
        EXPECT_FLOAT_EQ(v[1], c.vertex[1]);
        EXPECT_FLOAT_EQ(v[2], c.vertex[2]);
        // The start joins a polygon of its own tile, so its link has side 0xff.
        EXPECT_EQ(LinksOnEdge(loaded.mesh, conRef, 0, 0xff), c.attached ? 1 : 0);
        // The end lies in tile 1 and is linked when the tiles meet.
        EXPECT_EQ(LinksOnEdge(loaded.mesh, conRef, 1, 0), 1);
    }
}

TEST(NavMesh, OffMeshConnectionStateChangesBumpTheTimestamp)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    dtNavMesh& mesh = loaded.mesh;
    const dtPolyRef conRef = mesh.getOffMeshConnectionRef(0, 0);
    ASSERT_NE(conRef, 0u);
    EXPECT_EQ(mesh.getOffMeshConnectionIndex(conRef), 0);
    // Tile 0 has a single connection, so index 1 gives the null reference.
    EXPECT_EQ(mesh.getOffMeshConnectionRef(0, 1), 0u);
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    mesh.getTileAndPolyByRef(conRef, &tile, &poly);

    // Four accepted changes follow, two switches and two costs, and each adds one to this stamp.
    const uint32_t stamp = mesh.getTimestamp();
    EXPECT_EQ(mesh.setOffMeshConnectionActive(conRef, false), DT_SUCCESS);
    // A polygon without flags matches no include mask of a query filter, so searches pass it by.
    // Switching it on puts flag 1 back.
    EXPECT_EQ(poly->flags, 0u);
    EXPECT_EQ(mesh.setOffMeshConnectionActive(conRef, true), DT_SUCCESS);
    EXPECT_EQ(poly->flags, 1u);
    // A negative cost is accepted but stored as -1, and it still counts as a change.
    EXPECT_EQ(mesh.setOffMeshConnectionCostOverride(conRef, -5.0f), DT_SUCCESS);
    EXPECT_EQ(mesh.getOffMeshConnectionByRef(conRef)->costOverride, -1.0f);
    EXPECT_EQ(mesh.setOffMeshConnectionCostOverride(conRef, 2.5f), DT_SUCCESS);
    EXPECT_EQ(mesh.getOffMeshConnectionByRef(conRef)->costOverride, 2.5f);
    EXPECT_EQ(mesh.getTimestamp(), stamp + 4);

    uint32_t userId = 0;
    EXPECT_EQ(mesh.getOffMeshConnectionUserId(conRef, &userId), DT_SUCCESS);
    EXPECT_EQ(userId, 7u);
    EXPECT_EQ(mesh.setOffMeshConnectionUserId(conRef, 9), DT_SUCCESS);
    mesh.getOffMeshConnectionUserId(conRef, &userId);
    EXPECT_EQ(userId, 9u);

    // A ground polygon is no connection.
    const dtPolyRef ground = loaded.polyAt(-5.5f, 5.5f);
    EXPECT_EQ(mesh.setOffMeshConnectionActive(ground, true), DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(mesh.setOffMeshConnectionCostOverride(ground, 1.0f), DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(mesh.getOffMeshConnectionUserId(ground, &userId), DT_FAILURE | DT_INVALID_PARAM);
    // Neither the new user id nor the refused calls on the ground polygon moved the stamp.
    EXPECT_EQ(mesh.getTimestamp(), stamp + 4);

    // Crossed from its end, the connection's points come the other way round.
    float start[3], end[3];
    const dtPolyRef startPoly = loaded.polyAt(-1.5f, 8.5f);
    const dtPolyRef islandPoly = loaded.polyAt(8.5f, 8.5f);
    ASSERT_EQ(mesh.getOffMeshConnectionPolyEndPoints(startPoly, conRef, start, end), DT_SUCCESS);
    EXPECT_FLOAT_EQ(start[0], -1.5f);
    EXPECT_FLOAT_EQ(end[0], 8.5f);
    ASSERT_EQ(mesh.getOffMeshConnectionPolyEndPoints(islandPoly, conRef, start, end), DT_SUCCESS);
    EXPECT_FLOAT_EQ(start[0], 8.5f);
    EXPECT_FLOAT_EQ(end[0], -1.5f);
    // The reference resolves to a polygon, but one that has no end points to give.
    EXPECT_EQ(mesh.getOffMeshConnectionPolyEndPoints(startPoly, ground, start, end), DT_FAILURE);
}

TEST(NavMesh, RuntimeOffMeshLinksJoinTwoPolygonsUntilRemoved)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    dtNavMesh& mesh = loaded.mesh;
    const float start[3] = {-5.5f, 0.0f, 2.5f};
    const float end[3] = {5.5f, 0.2f, 2.5f};
    const dtPolyRef startPoly = loaded.polyAt(-5.5f, 2.5f);
    const dtPolyRef endPoly = loaded.polyAt(5.5f, 2.5f);
    const dtPolyRef elsewhere = loaded.polyAt(-5.5f, 3.5f);

    const uint32_t stamp = mesh.getTimestamp();
    // After the two points come the user id, whether the link runs both ways, and the area.
    const dtPolyRef link = mesh.addRuntimeOffMeshLink(start, end, 42, true, 3);
    ASSERT_NE(link, 0u);
    EXPECT_EQ(mesh.getTimestamp(), stamp + 1);
    // Past the start tile's 101 polygons.
    EXPECT_EQ(mesh.decodePolyIdPoly(link), 101u);
    EXPECT_EQ(mesh.decodePolyIdTile(link), 0u);
    // No polygon in the tile stands behind this number, so code that meets such a reference has to
    // use the runtime link functions.
    EXPECT_FALSE(mesh.isValidPolyRef(link));
    const dtRuntimeOffMeshLink* record = mesh.getRuntimeOffMeshLink(link);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->side, 0);
    // The area is kept as a bit: 1 << 3 = 8.
    EXPECT_EQ(record->areaMask, 8u);
    // The end was given at y 0.2 and has been moved down onto its polygon.
    EXPECT_FLOAT_EQ(record->endPoint[1], 0.0f);

    EXPECT_TRUE(mesh.isRuntimeLinked(startPoly, link));
    EXPECT_TRUE(mesh.isRuntimeLinked(endPoly, link));
    EXPECT_FALSE(mesh.isRuntimeLinked(elsewhere, link));
    // endPoly is an ordinary polygon, so there is no runtime link to deny and the answer is true,
    // although the two polygons do not touch.
    EXPECT_TRUE(mesh.isRuntimeLinked(elsewhere, endPoly));

    uint32_t userId = 0;
    EXPECT_EQ(mesh.getOffMeshConnectionUserId(link, &userId), DT_SUCCESS);
    EXPECT_EQ(userId, 42u);
    float a[3], b[3];
    ASSERT_EQ(mesh.getOffMeshConnectionPolyEndPoints(endPoly, link, a, b), DT_SUCCESS);
    EXPECT_FLOAT_EQ(a[0], 5.5f);
    EXPECT_FLOAT_EQ(b[0], -5.5f);

    // Five links grow the pools past their first four records.
    std::vector<dtPolyRef> more;
    for (int i = 0; i < 5; ++i)
        more.push_back(mesh.addRuntimeOffMeshLink(start, end, 0, false, 0));
    for (dtPolyRef ref : more)
        EXPECT_TRUE(ref != 0 && mesh.isRuntimeLinked(startPoly, ref));
    // A one-way link is listed at its start polygon and not at its end.
    EXPECT_FALSE(mesh.isRuntimeLinked(endPoly, more[0]));

    EXPECT_EQ(mesh.removeRuntimeOffMeshLink(link), DT_SUCCESS);
    EXPECT_FALSE(mesh.isRuntimeLinked(startPoly, link));
    EXPECT_FALSE(mesh.isRuntimeLinked(endPoly, link));
    // The record can still be looked up after removal, with -1 showing that it joins nothing. It
    // is fetched again because the growing pools may have moved what the earlier pointer named.
    EXPECT_EQ(mesh.getRuntimeOffMeshLink(link)->firstLink, -1);
    EXPECT_TRUE(mesh.isRuntimeLinked(startPoly, more[4]));

    // Removing the start tile releases the end tile's links into it.
    const dtPolyRef back = mesh.addRuntimeOffMeshLink(start, end, 0, true, 0);
    ASSERT_TRUE(mesh.isRuntimeLinked(endPoly, back));
    // By now back is the one link listed at endPoly: link was removed, and those in more run one
    // way. Its entry has to go with the start tile, or it would lead into an empty slot.
    ASSERT_EQ(mesh.removeTile(mesh.getTileRef(mesh.getTile(0)), nullptr, nullptr), DT_SUCCESS);
    const dtMeshTile* endTile = mesh.getTileByRef(endPoly);
    EXPECT_EQ(mesh.firstRuntimeLink(endTile, endPoly), nullptr);
}

TEST(NavMesh, RuntimeOffMeshLinksNeedATileAndPolygonsCloseToBothEnds)
{
    // The start tile's agent radius decides how close the polygons must be.
    NavMeshDescription description = MakeTwoTileDescription();
    description.tiles[0].walkableRadius = 0.2f;
    LoadedNavMesh loaded(description);
    const float inside[3] = {-5.5f, 0.0f, 5.5f};
    // x -15 gives (-15 + 10) / 10 = -0.5, which rounds down to tile column -1, where nothing is
    // loaded.
    const float outside[3] = {-15.0f, 0.0f, 5.5f};
    // The middle of a missing square in tile 1, so the nearest polygon is at least 0.5 away,
    // beyond the radius of 0.2.
    const float hole[3] = {7.5f, 0.0f, 8.5f};
    // Right above a polygon, but 3 units up and so out of reach in height.
    const float high[3] = {-4.5f, 3.0f, 5.5f};
    EXPECT_EQ(loaded.mesh.addRuntimeOffMeshLink(outside, inside, 0, false, 0), 0u);
    EXPECT_EQ(loaded.mesh.addRuntimeOffMeshLink(inside, outside, 0, false, 0), 0u);
    EXPECT_EQ(loaded.mesh.addRuntimeOffMeshLink(inside, hole, 0, false, 0), 0u);
    EXPECT_EQ(loaded.mesh.addRuntimeOffMeshLink(inside, high, 0, false, 0), 0u);
    // The area becomes one bit of a 32-bit mask, so 31 is the last that fits. The accepted call
    // below also shows that both ends may lie on the same polygon.
    EXPECT_EQ(loaded.mesh.addRuntimeOffMeshLink(inside, inside, 0, false, 32), 0u);
    EXPECT_NE(loaded.mesh.addRuntimeOffMeshLink(inside, inside, 0, false, 31), 0u);
    loaded.mesh.clearRuntimeOffMeshLinks();
    EXPECT_EQ(loaded.mesh.firstRuntimeLink(loaded.mesh.getTile(0), loaded.polyAt(-5.5f, 5.5f)), nullptr);
}

TEST(NavMesh, BoxQueriesFindTheSamePolygonsWithAndWithoutTheTree)
{
    NavMeshDescription plain = MakeTwoTileDescription();
    NavMeshDescription tree = plain;
    for (NavMeshTileDescription& tile : tree.tiles)
        tile.boundsTree = true;
    LoadedNavMesh a(plain), b(tree);
    ASSERT_NE(b.mesh.getTile(0)->bvTree, nullptr);
    ASSERT_EQ(a.mesh.getTile(0)->bvTree, nullptr);
    // Each box is a centre and its half sizes. The second straddles the border at x 0, the fourth
    // covers both tiles, and the fifth misses them.
    const float boxes[][6] = {{-5.0f, 0.0f, 5.0f, 0.2f, 1.0f, 0.2f},
                              {0.0f, 0.0f, 5.0f, 1.5f, 0.1f, 0.5f},
                              {9.0f, 0.0f, 9.0f, 0.4f, 0.1f, 0.4f},
                              {-20.0f, 0.0f, 5.0f, 50.0f, 5.0f, 50.0f},
                              {30.0f, 0.0f, 5.0f, 1.0f, 1.0f, 1.0f}};
    for (const auto& box : boxes)
    {
        CollectPolygons fromPlain, fromTree;
        a.mesh.queryPolygons(&box[0], &box[3], &fromPlain);
        b.mesh.queryPolygons(&box[0], &box[3], &fromTree);
        // The tree may report polygons in another order than the plain scan, and just the set of
        // them has to agree.
        std::sort(fromPlain.refs_.begin(), fromPlain.refs_.end());
        std::sort(fromTree.refs_.begin(), fromTree.refs_.end());
        EXPECT_EQ(fromPlain.refs_, fromTree.refs_) << box[0];
    }
    // The whole mesh comes in batches of at most 32 per tile: 4 of tile 0's 100, 3 of tile 1's 95.
    CollectPolygons all;
    const float center[3] = {0, 0, 5}, extents[3] = {20, 1, 10};
    a.mesh.queryPolygons(center, extents, &all);
    // Tile 0 also holds an off-mesh polygon, which a box query leaves out. The batches are 32 + 32
    // + 32 + 4 and 32 + 32 + 31.
    EXPECT_EQ(all.refs_.size(), 195u);
    EXPECT_EQ(all.tiles_.size(), 7u);
}

TEST(NavMesh, FarApartTilesAreQueriedColumnByColumnInRowOrder)
{
    NavMeshDescription description;
    description.tileWidth = description.tileHeight = 1.0f;
    // Added with the larger x first, so that the expected order cannot come from the order of
    // loading.
    description.tiles.push_back(MakeGridTile(1000, 0, 1000.0f, 0.0f, 1, 1));
    description.tiles.push_back(MakeGridTile(-1000, 0, -1000.0f, 0.0f, 1, 1));
    description.tiles.push_back(MakeGridTile(0, 5, 0.0f, 5.0f, 1, 1));
    LoadedNavMesh loaded(description);
    ASSERT_EQ(loaded.status, DT_SUCCESS);
    CollectPolygons collect;
    // With tiles of 1 unit, the box spans about 4000 by 4000 tile positions, of which three are
    // filled.
    const float center[3] = {0, 0, 0}, extents[3] = {2000, 10, 2000};
    loaded.mesh.queryPolygons(center, extents, &collect);
    // One square per tile makes one batch per tile, so tiles_ shows the order in which the tiles
    // were visited.
    ASSERT_EQ(collect.tiles_.size(), 3u);
    EXPECT_EQ(collect.tiles_[0]->header->x, -1000);
    EXPECT_EQ(collect.tiles_[1]->header->x, 1000);
    EXPECT_EQ(collect.tiles_[2]->header->y, 5);
}
