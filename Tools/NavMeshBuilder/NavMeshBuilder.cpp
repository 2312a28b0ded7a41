/*
 * Turns a description of navigation tiles into binary tile data, singly or as a set. For each
 * tile, grids and loose polygons are first gathered into one welded, consistently wound
 * TileGeometry. Shared vertex indices then reveal which polygons touch, and coordinates reveal
 * which edges lie on the tile's border. Off-mesh connections, detail triangles and an optional
 * bounds tree are added, and everything is appended to a byte vector in a fixed order.
 * BuildNavMeshSet puts a set header in front and a record with a reference and size before each
 * tile. Failures travel up as false with a message in the caller's error string.
 */
#include "Tools/NavMeshBuilder/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshTileFormat.h"

namespace
{
using Point = std::array<float, 3>;

// Indices into TileGeometry::verts, in the winding AddPolygon enforces. Edge matching relies on
// both the shared indices and the common winding.
struct GroundPolygon
{
    std::vector<uint16_t> verts;
    int area = 0;
};

// Ground geometry of one tile with its vertices welded.
struct TileGeometry
{
    // In order of first use. Entries are never moved or removed, so an index handed out earlier
    // stays valid as polygons are added.
    std::vector<Point> verts;
    std::vector<GroundPolygon> polygons;
    std::map<std::tuple<long, long, long>, uint16_t> weld;

    // Gives the index of an existing vertex with the same rounded position, or stores a new one.
    // For example x = 0.99998 and x = 1.00002 both round to 10000 and share a vertex if y and z
    // agree too; the position stored first is the one kept. Returns false only when a new vertex
    // is needed and the tile is full.
    bool addVertex(const Point& p, uint16_t& index)
    {
        // Positions within a ten-thousandth weld into one vertex.
        const auto key = std::make_tuple(std::lround(p[0] * 1e4), std::lround(p[1] * 1e4), std::lround(p[2] * 1e4));
        const auto found = weld.find(key);
        if (found != weld.end())
        {
            index = found->second;
            return true;
        }
        // Stops at 65535 vertices, so the highest index is 0xfffe and the cast to 16 bits below
        // cannot wrap.
        if (verts.size() >= 0xffff)
            return false;
        index = static_cast<uint16_t>(verts.size());
        verts.push_back(p);
        weld.emplace(key, index);
        return true;
    }
};

// Always returns false, so a caller can set the message and leave in one statement.
bool Fail(std::string& error, const std::string& message)
{
    error = message;
    return false;
}

// Twice the signed x-z area; negative for the tiles' clockwise order.
float WindingArea(const std::vector<Point>& verts)
{
    // Sums the cross product of each edge, with the modulo closing the loop from last vertex to
    // first. The unit square (0,0), (0,1), (1,1), (1,0) in x-z gives 0 - 1 - 1 + 0 = -2, so it is
    // already in tile order.
    float area = 0.0f;
    for (size_t i = 0; i < verts.size(); ++i)
    {
        const Point& a = verts[i];
        const Point& b = verts[(i + 1) % verts.size()];
        area += a[0] * b[2] - b[0] * a[2];
    }
    return area;
}

// Checks one polygon, brings it to tile winding and welds its vertices into the geometry. The
// vertices are taken by value because they may be reversed here. On failure, vertices already
// welded stay behind, so the geometry should be dropped, as BuildNavMeshTile does.
bool AddPolygon(TileGeometry& geometry, std::vector<Point> verts, int area, std::string& error)
{
    if (verts.size() < 3 || verts.size() > static_cast<size_t>(DT_VERTS_PER_POLYGON))
        return Fail(error, "a polygon needs 3 to 6 vertices");
    if (area < 0 || area >= DT_MAX_AREAS)
        return Fail(error, "areas run from 0 to 31");
    // Callers may list vertices in either direction. With one common winding, two neighbours run
    // along their shared edge in opposite directions, which the edge lookup in BuildNavMeshTile
    // depends on.
    if (WindingArea(verts) > 0.0f)
        std::reverse(verts.begin(), verts.end());
    GroundPolygon polygon;
    polygon.area = area;
    for (const Point& p : verts)
    {
        uint16_t index;
        if (!geometry.addVertex(p, index))
            return Fail(error, "too many vertices in one tile");
        polygon.verts.push_back(index);
    }
    geometry.polygons.push_back(std::move(polygon));
    return true;
}

// Adds one square polygon per open cell, with row 0 at the origin and rows advancing along +z,
// columns along +x. Without cell strings every cell is open and takes the grid's own area.
bool AddGrid(TileGeometry& geometry, const NavMeshGridDescription& grid, std::string& error)
{
    if (!grid.cells.empty() && static_cast<int>(grid.cells.size()) != grid.rows)
        return Fail(error, "a grid's cells need one string per row");
    for (int row = 0; row < grid.rows; ++row)
    {
        for (int column = 0; column < grid.columns; ++column)
        {
            int area = grid.area;
            if (!grid.cells.empty())
            {
                const std::string& cells = grid.cells[static_cast<size_t>(row)];
                // A row string shorter than the grid is padded with holes; characters past the
                // last column are not looked at.
                const char cell = column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : '#';
                if (cell == '#')
                    continue;
                // A digit overrides the area for that cell, so '3' gives area 3, while '.' keeps
                // the grid's area. Areas above 9 can therefore come only from the grid as a whole.
                if (cell >= '0' && cell <= '9')
                    area = cell - '0';
                else if (cell != '.')
                    return Fail(error, std::string("unknown grid cell '") + cell + "'");
            }
            const float x0 = grid.origin[0] + static_cast<float>(column) * grid.cellSize;
            const float z0 = grid.origin[2] + static_cast<float>(row) * grid.cellSize;
            // A cell's far side is computed differently from the next cell's near side, so the two
            // floats can differ in their last bits. Welding is what makes adjacent cells share
            // vertices.
            const float x1 = x0 + grid.cellSize;
            const float z1 = z0 + grid.cellSize;
            const float y = grid.origin[1];
            if (!AddPolygon(geometry, {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}}, area, error))
                return false;
        }
    }
    return true;
}

// The direction of the tile border the edge a-b lies on, or -1.
int BorderDirection(const Point& a, const Point& b, const float* tileMin, const float* tileMax, float tolerance)
{
    // Both ends must lie near the same border line; an edge that merely touches the border with
    // one end does not count.
    const auto on = [tolerance](float u, float v, float line) {
        return std::fabs(u - line) <= tolerance && std::fabs(v - line) <= tolerance;
    };
    if (on(a[0], b[0], tileMax[0]))
        return 0;
    if (on(a[2], b[2], tileMax[2]))
        return 2;
    if (on(a[0], b[0], tileMin[0]))
        return 4;
    if (on(a[2], b[2], tileMin[2]))
        return 6;
    return -1;
}

// Direction in which a point lies outside the tile, or -1 when inside. It uses BorderDirection's
// numbering, 0 for +x, 2 for +z, 4 for -x and 6 for -z, with odd numbers for the corners between.
// A point past both maxima has dx = dz = 1 and yields 1. The minimum sides belong to the tile and
// the maximum sides do not, so a point exactly on tileMax counts as beyond.
int DirectionBeyond(const Point& p, const float* tileMin, const float* tileMax)
{
    const int dx = p[0] >= tileMax[0] ? 1 : (p[0] < tileMin[0] ? -1 : 0);
    const int dz = p[2] >= tileMax[2] ? 1 : (p[2] < tileMin[2] ? -1 : 0);
    static const int kDirections[3][3] = {{5, 4, 3}, {6, -1, 2}, {7, 0, 1}};
    return kDirections[dx + 1][dz + 1];
}

// A polygon's box in quantized units relative to the tile's minimum corner, with the polygon's
// index, which survives the sorting in Subdivide.
struct BoundsItem
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int polygon;
};

// Depth-first: a node, then its two halves; an inner node stores the negated node count of
// its subtree, which the walk skips when the query box misses it.
void Subdivide(std::vector<BoundsItem>& items, int begin, int end, std::vector<dtBoundsNode>& nodes)
{
    // The slot is reserved now so that the parent precedes its children, and filled by index at
    // the end, because the recursive calls grow the vector and could invalidate a reference to it.
    // The range must hold at least one item: an empty one would split into itself without end.
    const int current = static_cast<int>(nodes.size());
    nodes.push_back({});
    dtBoundsNode node = {};
    if (end - begin == 1)
    {
        std::memcpy(node.bmin, items[static_cast<size_t>(begin)].bmin, sizeof(node.bmin));
        std::memcpy(node.bmax, items[static_cast<size_t>(begin)].bmax, sizeof(node.bmax));
        // Leaves hold a polygon index, zero or more, which tells them apart from the negative
        // values of inner nodes.
        node.i = items[static_cast<size_t>(begin)].polygon;
        nodes[static_cast<size_t>(current)] = node;
        return;
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        node.bmin[axis] = 0xffff;
        node.bmax[axis] = 0;
    }
    for (int i = begin; i < end; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            node.bmin[axis] = std::min(node.bmin[axis], items[static_cast<size_t>(i)].bmin[axis]);
            node.bmax[axis] = std::max(node.bmax[axis], items[static_cast<size_t>(i)].bmax[axis]);
        }
    }
    // Splits along the longest side of the box; on a tie the lower axis stays chosen.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
    {
        if (node.bmax[a] - node.bmin[a] > node.bmax[axis] - node.bmin[axis])
            axis = a;
    }
    std::sort(items.begin() + begin, items.begin() + end,
              [axis](const BoundsItem& l, const BoundsItem& r) { return l.bmin[axis] < r.bmin[axis]; });
    // Halving by count leaves both sides non-empty for two or more items and keeps the depth
    // logarithmic, even when boxes coincide.
    const int split = begin + (end - begin) / 2;
    Subdivide(items, begin, split, nodes);
    Subdivide(items, split, end, nodes);
    // For two polygons the nodes are the root and two leaves, so the root stores -3. In general n
    // polygons give 2n - 1 nodes.
    node.i = -(static_cast<int>(nodes.size()) - current);
    nodes[static_cast<size_t>(current)] = node;
}

// Copies records byte for byte, so T must be trivially copyable and its memory layout is the
// stored layout.
template <typename T>
void Append(std::vector<uint8_t>& out, const T* records, size_t count)
{
    const size_t size = sizeof(T) * count;
    const size_t at = out.size();
    out.resize(at + size);
    // An empty vector may hand over a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size > 0)
        std::memcpy(out.data() + at, records, size);
}

// Upper bound on the polygons of the fullest tile. Grid cells are counted as columns times rows,
// holes included, so the true count can be lower.
int RequiredPolyCount(const NavMeshDescription& description)
{
    int most = 0;
    for (const NavMeshTileDescription& tile : description.tiles)
    {
        int count = static_cast<int>(tile.polygons.size() + tile.offMeshConnections.size());
        for (const NavMeshGridDescription& grid : tile.grids)
            count += grid.columns * grid.rows;
        most = std::max(most, count);
    }
    return most;
}
}

// Builds one tile's data. The blob is cleared only after the last check has passed, so a failed
// call leaves its former contents in place.
bool BuildNavMeshTile(const NavMeshDescription& description, int tileIndex, std::vector<uint8_t>& blob,
                      std::string& error)
{
    if (tileIndex < 0 || tileIndex >= static_cast<int>(description.tiles.size()))
        return Fail(error, "no such tile");
    const NavMeshTileDescription& tile = description.tiles[static_cast<size_t>(tileIndex)];

    TileGeometry geometry;
    for (const NavMeshGridDescription& grid : tile.grids)
    {
        if (!AddGrid(geometry, grid, error))
            return false;
    }
    for (const NavMeshPolygonDescription& polygon : tile.polygons)
    {
        if (!AddPolygon(geometry, {polygon.verts.begin(), polygon.verts.end()}, polygon.area, error))
            return false;
    }
    const int groundCount = static_cast<int>(geometry.polygons.size());
    const int offMeshCount = static_cast<int>(tile.offMeshConnections.size());
    // Keeps a polygon index plus one within 15 bits, so that neighbour values stay apart from
    // those marked with DT_EXT_LINK.
    if (groundCount + offMeshCount > 0x7fff)
        return Fail(error, "too many polygons in one tile");

    // The horizontal bounds come from the tile's place in the layout, not from its geometry. The
    // vertical bounds follow the ground vertices, or the origin's height when there are none;
    // off-mesh end points do not widen them.
    float tileMin[3], tileMax[3];
    tileMin[0] = description.origin[0] + static_cast<float>(tile.x) * description.tileWidth;
    tileMin[2] = description.origin[2] + static_cast<float>(tile.y) * description.tileHeight;
    tileMax[0] = tileMin[0] + description.tileWidth;
    tileMax[2] = tileMin[2] + description.tileHeight;
    tileMin[1] = tileMax[1] = description.origin[1];
    for (size_t i = 0; i < geometry.verts.size(); ++i)
    {
        tileMin[1] = i == 0 ? geometry.verts[i][1] : std::min(tileMin[1], geometry.verts[i][1]);
        tileMax[1] = i == 0 ? geometry.verts[i][1] : std::max(tileMax[1], geometry.verts[i][1]);
    }

    // Neighbours by shared edge (b -> a in the other polygon), border edges by tile side.
    std::map<std::pair<uint16_t, uint16_t>, int> edgeOwner;
    for (int p = 0; p < groundCount; ++p)
    {
        const std::vector<uint16_t>& v = geometry.polygons[static_cast<size_t>(p)].verts;
        // Edges are keyed with their direction. If two polygons claim the same directed edge, the
        // later one replaces the earlier.
        for (size_t j = 0; j < v.size(); ++j)
            edgeOwner[{v[j], v[(j + 1) % v.size()]}] = p;
    }
    std::vector<dtPolygon> polys(static_cast<size_t>(groundCount + offMeshCount));
    int edgeCount = 0;
    int borderCount = 0;
    for (int p = 0; p < groundCount; ++p)
    {
        const GroundPolygon& ground = geometry.polygons[static_cast<size_t>(p)];
        dtPolygon& poly = polys[static_cast<size_t>(p)];
        poly = {};
        poly.vertCount = static_cast<uint8_t>(ground.verts.size());
        poly.setArea(static_cast<uint8_t>(ground.area));
        poly.setType(DT_POLYTYPE_GROUND);
        poly.flags = 1u << ground.area;
        for (size_t j = 0; j < ground.verts.size(); ++j)
        {
            const uint16_t a = ground.verts[j];
            const uint16_t b = ground.verts[(j + 1) % ground.verts.size()];
            poly.verts[j] = a;
            const auto other = edgeOwner.find({b, a});
            if (other != edgeOwner.end())
            {
                // Stored plus one because 0 means no neighbour: if polygons 0 and 1 touch, polygon
                // 0 stores 2 and polygon 1 stores 1. Each side counts its own half, so a shared
                // edge adds two to edgeCount.
                poly.neis[j] = static_cast<uint16_t>(other->second + 1);
                edgeCount++;
                continue;
            }
            // Reached only for edges without a neighbour inside the tile. An edge that is not on
            // the border either keeps 0 and stays a closed side.
            const int dir = BorderDirection(geometry.verts[a], geometry.verts[b], tileMin, tileMax,
                                            tile.borderTolerance);
            if (dir >= 0)
            {
                poly.neis[j] = static_cast<uint16_t>(DT_EXT_LINK | dir);
                borderCount++;
            }
        }
    }

    // Off-mesh connections: two vertices each after the ground vertices, polygons after the ground ones.
    std::vector<Point> verts = geometry.verts;
    std::vector<dtOffMeshConnection> cons(static_cast<size_t>(offMeshCount));
    for (int k = 0; k < offMeshCount; ++k)
    {
        const NavMeshOffMeshDescription& source = tile.offMeshConnections[static_cast<size_t>(k)];
        if (source.area < 0 || source.area >= DT_MAX_AREAS)
            return Fail(error, "areas run from 0 to 31");
        if (verts.size() + 2 > 0xffff)
            return Fail(error, "too many vertices in one tile");
        dtPolygon& poly = polys[static_cast<size_t>(groundCount + k)];
        poly = {};
        poly.vertCount = 2;
        // End points are appended without welding, so each connection owns its two vertices even
        // where they coincide with ground ones. With 100 ground vertices the second connection
        // uses 102 and 103.
        poly.verts[0] = static_cast<uint16_t>(verts.size());
        poly.verts[1] = static_cast<uint16_t>(verts.size() + 1);
        poly.setArea(static_cast<uint8_t>(source.area));
        poly.setType(DT_POLYTYPE_OFFMESH_CONNECTION);
        poly.flags = 1u << source.area;
        verts.push_back(source.start);
        verts.push_back(source.end);

        dtOffMeshConnection& con = cons[static_cast<size_t>(k)];
        con = {};
        std::memcpy(&con.pos[0], source.start.data(), sizeof(float) * 3);
        std::memcpy(&con.pos[3], source.end.data(), sizeof(float) * 3);
        con.rad = source.radius;
        con.costOverride = source.costOverride;
        // Must match the polygon slot filled above; header.offMeshBase records the same
        // groundCount as the start of this range.
        con.poly = static_cast<uint16_t>(groundCount + k);
        con.flags = source.bidirectional ? DT_OFFMESH_CON_BIDIR : 0;
        const int dir = DirectionBeyond(source.end, tileMin, tileMax);
        // 0xff marks a connection ending within this tile; otherwise the side tells in which
        // direction the end lies.
        con.side = dir < 0 ? 0xff : static_cast<uint8_t>(dir);
        con.userId = source.userId;
    }

    // Detail meshes as fans of the polygons' own vertices.
    std::vector<dtDetailMesh> detailMeshes(static_cast<size_t>(groundCount));
    std::vector<dtDetailTriangle> detailTris;
    for (int p = 0; p < groundCount; ++p)
    {
        const int count = polys[static_cast<size_t>(p)].vertCount;
        dtDetailMesh& mesh = detailMeshes[static_cast<size_t>(p)];
        mesh = {};
        mesh.triBase = static_cast<uint32_t>(detailTris.size());
        mesh.triCount = static_cast<uint16_t>(count - 2);
        // Every triangle starts at the polygon's first vertex, so a quad gives (0, 1, 2) and (0,
        // 2, 3), matching the triCount of count - 2. No extra detail vertices are needed, hence
        // detailVertCount is 0.
        for (int i = 1; i + 1 < count; ++i)
            detailTris.push_back({{0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)}, 0});
    }

    float quantFactor = 0.0f;
    std::vector<dtBoundsNode> nodes;
    if (tile.boundsTree && groundCount > 0)
    {
        const float extent = std::max({tileMax[0] - tileMin[0], tileMax[1] - tileMin[1], tileMax[2] - tileMin[2], 1.0f});
        // Up to an extent of 600 the factor is 100 steps per unit; beyond that it shrinks so the
        // longest side spans 60000 steps and fits 16 bits. An extent of 1000 gives 60. The floor
        // of 1 on the extent avoids dividing by zero.
        quantFactor = std::min(100.0f, 60000.0f / extent);
        std::vector<BoundsItem> items(static_cast<size_t>(groundCount));
        for (int p = 0; p < groundCount; ++p)
        {
            BoundsItem& item = items[static_cast<size_t>(p)];
            item.polygon = p;
            for (int axis = 0; axis < 3; ++axis)
            {
                float low = 1e30f, high = -1e30f;
                for (uint16_t v : geometry.polygons[static_cast<size_t>(p)].verts)
                {
                    low = std::min(low, geometry.verts[v][static_cast<size_t>(axis)]);
                    high = std::max(high, geometry.verts[v][static_cast<size_t>(axis)]);
                }
                // The minimum rounds down and the maximum up, so quantizing does not shrink a box
                // within the range: at factor 100 an offset of 1.234 becomes 123 as a minimum and
                // 124 as a maximum.
                item.bmin[axis] = static_cast<uint16_t>(
                    dtClampToInt(std::floor((low - tileMin[axis]) * quantFactor), 0, 0xffff));
                item.bmax[axis] = static_cast<uint16_t>(
                    dtClampToInt(std::ceil((high - tileMin[axis]) * quantFactor), 0, 0xffff));
            }
        }
        Subdivide(items, 0, groundCount, nodes);
    }

    dtTileHeader header = {};
    header.magic = DT_NAVMESH_MAGIC;
    header.version = DT_NAVMESH_VERSION;
    header.x = tile.x;
    header.y = tile.y;
    header.layer = tile.layer;
    header.polyCount = groundCount + offMeshCount;
    header.vertCount = static_cast<int32_t>(verts.size());
    // Every edge link, four per border edge, and both ends of every off-mesh connection with
    // their way back.
    header.maxLinkCount = edgeCount + borderCount * 4 + offMeshCount * 4 + tile.extraLinks;
    header.detailMeshCount = groundCount;
    header.detailVertCount = 0;
    header.detailTriCount = static_cast<int32_t>(detailTris.size());
    header.bvNodeCount = static_cast<int32_t>(nodes.size());
    header.offMeshConCount = offMeshCount;
    header.offMeshBase = groundCount;
    header.flags = tile.heightMesh ? DT_TILE_HEIGHT_MESH : 0;
    header.walkableHeight = tile.walkableHeight;
    header.walkableRadius = tile.walkableRadius;
    header.walkableClimb = tile.walkableClimb;
    std::memcpy(header.bmin, tileMin, sizeof(tileMin));
    std::memcpy(header.bmax, tileMax, sizeof(tileMax));
    header.bvQuantFactor = quantFactor;

    // The sections follow each other without offsets or separators, so a reader finds them from
    // the header's counts alone. Changing this order or a count breaks each section after it.
    blob.clear();
    Append(blob, &header, 1);
    for (const Point& p : verts)
        Append(blob, p.data(), 3);
    Append(blob, polys.data(), polys.size());
    // Zeroed records that only reserve the room promised by maxLinkCount; no links are worked out
    // here.
    const std::vector<dtPolyLink> links(static_cast<size_t>(header.maxLinkCount), dtPolyLink{});
    Append(blob, links.data(), links.size());
    Append(blob, detailMeshes.data(), detailMeshes.size());
    Append(blob, detailTris.data(), detailTris.size());
    Append(blob, nodes.data(), nodes.size());
    Append(blob, cons.data(), cons.size());
    return true;
}

// Writes the set header, then a record and a data block per tile in description order. If a tile
// fails, the set keeps what was written before it, so its contents count only when true is
// returned.
bool BuildNavMeshSet(const NavMeshDescription& description, std::vector<uint8_t>& set, std::string& error)
{
    const int tileCount = static_cast<int>(description.tiles.size());
    dtTileSetHeader header = {};
    header.magic = DT_NAVMESH_SET_MAGIC;
    header.version = DT_NAVMESH_SET_VERSION;
    header.tileCount = tileCount;
    std::memcpy(header.params.origin, description.origin.data(), sizeof(header.params.origin));
    header.params.tileWidth = description.tileWidth;
    header.params.tileHeight = description.tileHeight;
    header.params.maxTiles = description.maxTiles > 0 ? description.maxTiles : std::max(tileCount, 1);
    // Without an explicit limit, the fullest tile's count plus 32 spare polygons is used.
    header.params.maxPolys = description.maxPolys > 0 ? description.maxPolys : RequiredPolyCount(description) + 32;

    const uint32_t tileBits = dtIlog2(dtNextPow2(static_cast<uint32_t>(header.params.maxTiles)));
    const uint32_t polyBits = dtIlog2(dtNextPow2(static_cast<uint32_t>(header.params.maxPolys)));
    // Tile and polygon numbers share a 32-bit reference with the salt, so at most 22 bits for them
    // leaves at least 10 for the salt.
    if (tileBits + polyBits > 22)
        return Fail(error, "maxTiles and maxPolys leave too few salt bits");

    set.clear();
    Append(set, &header, 1);
    for (int i = 0; i < tileCount; ++i)
    {
        std::vector<uint8_t> blob;
        if (!BuildNavMeshTile(description, i, blob, error))
            return false;
        dtTileSetRecord record;
        // Salt 1 above the tile index, with the polygon bits zero. With 4 tiles and 132 polygons
        // there are 2 tile bits and 8 polygon bits, so tile 3 gets 1024 + 768 = 1792. The salt
        // keeps even tile 0's reference from being 0.
        record.tileRef = (1u << (tileBits + polyBits)) | (static_cast<uint32_t>(i) << polyBits);
        record.dataSize = static_cast<int32_t>(blob.size());
        Append(set, &record, 1);
        Append(set, blob.data(), blob.size());
    }
    return true;
}
