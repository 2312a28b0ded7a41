// Rebuilding a carved tile: the hulls of obstacle boxes, polygons cut into convex pieces that
// keep the rest of their area, detail meshes, border portals and off-mesh connections of the new
// tile, the grid of very wide tiles, and the limits of 4096 polygons and 65535 vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/navmesh/carving/CarveTile.h"
#include "Runtime/navmesh/carving/DynamicMesh.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"
#include "Tests/Runtime/navmesh/CarvingTestSupport.h"
#include "Tests/Runtime/navmesh/NavigationTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace NavigationTests
{
namespace
{
// A box at the position, turned by the Euler angles (radians), with its world bounds.
CarveShape Box(const Vector3f& position, const Vector3f& extents, const Vector3f& euler = Vector3f::Zero())
{
    CarveShape shape;
    shape.matrix.SetTR(position, EulerToQuaternion(euler));
    shape.extents = extents;
    // The bounds start inside out, the minimum far above the maximum, so the first corner sets
    // both of them on each axis.
    shape.boundsMin = Vector3f(1e9f, 1e9f, 1e9f);
    shape.boundsMax = -shape.boundsMin;
    for (int corner = 0; corner < 8; ++corner)
    {
        // Each bit of the corner number picks the sign on one axis. Corner 5 has bits 0 and 2 set
        // and lies at +x, -y, +z.
        const Vector3f local((corner & 1) ? extents.x : -extents.x, (corner & 2) ? extents.y : -extents.y,
                             (corner & 4) ? extents.z : -extents.z);
        const Vector3f world = shape.matrix.MultiplyPoint3(local);
        for (int axis = 0; axis < 3; ++axis)
        {
            shape.boundsMin[axis] = std::min(shape.boundsMin[axis], world[axis]);
            shape.boundsMax[axis] = std::max(shape.boundsMax[axis], world[axis]);
        }
    }
    return shape;
}

// One tile (or a row of them) of squares of the cell size, walkable for a small agent.
NavMeshDescription Squares(int tiles, int cellsPerTile, float cellSize, float walkableRadius = 0.25f)
{
    // The tiles lie in a row along x. With two tiles of 2 x 2 cells of size 2, the tiles are 4
    // wide and the second one starts at x = 4.
    NavMeshDescription description;
    description.tileWidth = description.tileHeight = cellsPerTile * cellSize;
    for (int t = 0; t < tiles; ++t)
    {
        NavMeshTileDescription tile;
        tile.x = t;
        tile.walkableRadius = walkableRadius;
        NavMeshGridDescription grid;
        grid.origin = {t * cellsPerTile * cellSize, 0.0f, 0.0f};
        grid.cellSize = cellSize;
        grid.columns = grid.rows = cellsPerTile;
        tile.grids.push_back(grid);
        description.tiles.push_back(tile);
    }
    return description;
}

TEST(CarveHull, FacesArePushedOutByTheAgentAndBevelsFollowTurnedAxes)
{
    const float centre[3] = {0.0f, 0.0f, 0.0f};
    CarveHull hull;
    // The box reaches from x = 0 to 2. With the radius the +x face moves to 2.25, and as a plane
    // holds the points where normal times position plus distance is zero, its distance is -2.25.
    // Likewise the -y face moves from -1 to -3.
    ASSERT_TRUE(BuildCarveHull(Box(Vector3f(1, 0, 2), Vector3f(1, 1, 1)), centre, 0.25f, 2.0f, hull));
    ASSERT_EQ(hull.planeCount, 6) << "an axis-aligned box needs no bevel";
    // The +x face sideways by the radius, the -y face down by the height.
    EXPECT_FLOAT_EQ(hull.planes[1][0], 1.0f);
    EXPECT_FLOAT_EQ(hull.planes[1][3], -(2.0f + 0.25f));
    EXPECT_FLOAT_EQ(hull.planes[2][1], -1.0f);
    EXPECT_FLOAT_EQ(hull.planes[2][3], -(1.0f + 2.0f));

    struct Case
    {
        Vector3f euler;
        int planes;
    };
    // The turns are in radians. 0.1 about y still gets the six faces alone, an eighth of a full
    // turn adds four bevels, and tilting the box as well adds two more.
    for (const Case& c : {Case{Vector3f(0, 0.1f, 0), 6}, Case{Vector3f(0, 0.785398f, 0), 10},
                          Case{Vector3f(0.5f, 0.785398f, 0), 12}})
    {
        ASSERT_TRUE(BuildCarveHull(Box(Vector3f::Zero(), Vector3f(1, 1, 1), c.euler), centre, 0.25f, 2.0f, hull));
        EXPECT_EQ(hull.planeCount, c.planes) << c.euler.x << ", " << c.euler.y;
    }

    CarveShape flat = Box(Vector3f::Zero(), Vector3f(1, 1, 1));
    // The box is not turned, so this element is all there is of its y axis. Setting it to zero
    // leaves the axis without a direction and the hull cannot be built.
    flat.matrix.Get(1, 1) = 0.0f;
    EXPECT_FALSE(BuildCarveHull(flat, centre, 0.25f, 2.0f, hull)) << "a box with a vanishing axis";
}

TEST(CarveTile, APolygonCutOnOneSideBecomesConvexPiecesKeepingTheRestOfItsArea)
{
    // Two 4 x 4 squares; the box eats into the first from its right edge (x 2.75 to 4 with the
    // radius, z 0.75 to 3.25) and the second from its left edge (x 4 to 5.25).
    StandaloneMesh loaded(Squares(1, 2, 4.0f));
    // The reference is to the place of the tile in the mesh, so after the carve it shows the new
    // data.
    const dtMeshTile& tile = loaded.Tile(0);
    const CarveShape shape = Box(Vector3f(4, 0, 2), Vector3f(1, 1, 1));
    CarveTile(loaded.mesh, tile, &shape, 1);

    // Four squares of 16 make 64. The hole takes 1.25 x 2.5 from each of two squares, 6.25 in all,
    // which leaves 57.75.
    EXPECT_NEAR(GroundArea(tile), 4 * 16.0f - 2 * 1.25f * 2.5f, 0.01f);
    EXPECT_GT(GroundPolygonCount(tile), 4);
    for (int p = 0; p < tile.header->polyCount; ++p)
    {
        EXPECT_LE(tile.polys[p].vertCount, 6);
        EXPECT_TRUE(IsConvex(tile, tile.polys[p])) << p;
    }
    EXPECT_EQ(PolygonAt(tile, 3.5f, 2.0f), -1) << "inside the hole";
    EXPECT_NE(PolygonAt(tile, 3.5f, 0.5f), -1);

    // The untouched squares (z 4 to 8) keep their detail meshes as baked; the pieces get fans of
    // their own corners, which mark the polygon's edges.
    int untouched = 0;
    for (int p = 0; p < tile.header->polyCount; ++p)
    {
        const dtPolygon& poly = tile.polys[p];
        const dtDetailMesh& detail = tile.detailMeshes[p];
        EXPECT_EQ(detail.vertCount, 0);
        // A fan over n corners has n - 2 triangles and needs no vertices beyond those of the
        // polygon. This holds for the baked squares too.
        ASSERT_EQ(detail.triCount, poly.vertCount - 2) << p;
        const dtDetailTriangle& first = tile.detailTris[detail.triBase];
        EXPECT_EQ(first.verts[0], 0);
        EXPECT_EQ(first.verts[1], 1);
        // An untouched square has an area of 16. A square that was cut keeps 16 - 3.125 = 12.875
        // at most, so the limit separates the two kinds even if a piece is as large as it can be.
        const bool cut = PolygonArea(tile, poly) < 15.9f;
        // The mask picks the first two edges of the first triangle, from corner 0 to 1 and from 1
        // to 2, which are edges of the polygon in every fan. The third edge is one only when the
        // piece is a triangle, so it is left out.
        EXPECT_EQ(first.unused & 5, cut ? 5 : 0) << p;
        untouched += cut ? 0 : 1;
    }
    EXPECT_EQ(untouched, 2);
    // Neighbours are mutual.
    for (int p = 0; p < tile.header->polyCount; ++p)
    {
        const dtPolygon& poly = tile.polys[p];
        for (int k = 0; k < poly.vertCount; ++k)
        {
            // A neighbour is stored as its index plus one, and 0 means none. If polygon 0 stores
            // 2, its neighbour is polygon 1, which must store 1 in turn. Border links hold a
            // direction instead of an index and are skipped.
            const uint16_t nei = poly.neis[k];
            if (nei == 0 || (nei & DT_EXT_LINK) != 0)
                continue;
            const dtPolygon& other = tile.polys[nei - 1];
            bool back = false;
            for (int j = 0; j < other.vertCount; ++j)
                back = back || other.neis[j] == p + 1;
            EXPECT_TRUE(back) << p << " -> " << nei - 1;
        }
    }
}

TEST(CarveTile, AnObstacleThatMeetsNoPolygonLeavesTheTileAsItIs)
{
    StandaloneMesh loaded(Squares(1, 2, 4.0f));
    // A carve that changes something gives the tile a new data block, so an equal pointer means
    // that nothing was rebuilt.
    const unsigned char* before = loaded.Tile(0).data;
    // The bottom of the box is at y = 9. Even pushed down by the height of the agent it does not
    // reach the ground at 0.
    const CarveShape above = Box(Vector3f(4, 10, 4), Vector3f(1, 1, 1));
    CarveTile(loaded.mesh, loaded.Tile(0), &above, 1);
    EXPECT_EQ(loaded.Tile(0).data, before);
}

TEST(CarveTile, ATileWiderThanItsGridStepsIsCutOnAUnitGrid)
{
    // 20000 units across: fewer than one of the tile's 16384 grid steps per unit.
    StandaloneMesh loaded(Squares(1, 2, 10000.0f));
    const float before = GroundArea(loaded.Tile(0));
    const CarveShape post = Box(Vector3f(5000, 0, 5000), Vector3f(100, 1, 100));
    CarveTile(loaded.mesh, loaded.Tile(0), &post, 1);
    const dtMeshTile& tile = loaded.Tile(0);
    // A grid step that came out as zero or infinite would show up here as a vertex that is not a
    // number or not finite.
    for (int v = 0; v < tile.header->vertCount * 3; ++v)
        ASSERT_TRUE(std::isfinite(tile.verts[v])) << v;
    EXPECT_EQ(PolygonAt(tile, 5000, 5000), -1);
    // The hole begins at x = 4899.75, so this point lies outside it and has to be on a polygon
    // still.
    EXPECT_GE(PolygonAt(tile, 4800, 5000), 0);
    // The sides of the hole are 2 x (100 + 0.25) = 200.5. The tolerance is wide because corners
    // move to whole units and a float near 400 million can only change in steps of 32.
    EXPECT_NEAR(GroundArea(tile), before - 200.5f * 200.5f, 2000.0f);
}

TEST(CarveTile, CutEdgesOnTheBorderArePortalsAgainAndPathsStillCross)
{
    StandaloneMesh loaded(Squares(2, 2, 2.0f));
    const CarveShape hole = Box(Vector3f(4, 0, 2), Vector3f(0.5f, 1, 0.5f));
    // The hole reaches from x = 3.25 to 4.75 over the border at 4, so both tiles have to be carved
    // with it for the cut edges to fit each other.
    for (int t = 0; t < 2; ++t)
        CarveTile(loaded.mesh, loaded.Tile(t), &hole, 1);

    for (int t = 0; t < 2; ++t)
    {
        const dtMeshTile& tile = loaded.Tile(t);
        const float border = 4.0f;
        int portals = 0;
        for (int p = 0; p < tile.header->polyCount; ++p)
        {
            const dtPolygon& poly = tile.polys[p];
            for (int k = 0; k < poly.vertCount; ++k)
            {
                const float* a = &tile.verts[poly.verts[k] * 3];
                const float* b = &tile.verts[poly.verts[(k + 1) % poly.vertCount] * 3];
                // Only an edge with both ends on the border can be a portal. One that merely
                // touches it with a corner is passed over.
                if (std::fabs(a[0] - border) > 0.001f || std::fabs(b[0] - border) > 0.001f)
                    continue;
                // The low bits hold the side on which the other tile lies: 0 is towards +x, as
                // seen from the first tile, and 4 is towards -x, as seen from the second.
                EXPECT_EQ(poly.neis[k], DT_EXT_LINK | (t == 0 ? 0 : 4)) << t << " polygon " << p;
                ++portals;
            }
        }
        // The hole covers z = 1.25 to 2.75 of the border, so each tile keeps at least one portal
        // below it and one above it.
        EXPECT_GE(portals, 2) << "the border beside the hole, on both sides";
    }

    dtNavMeshQuery query;
    ASSERT_TRUE(dtStatusSucceed(query.init(&loaded.mesh, 512)));
    dtQueryFilter filter;
    const float extents[3] = {0.5f, 1.0f, 0.5f};
    const float start[3] = {1.0f, 0.0f, 2.0f};
    const float end[3] = {7.0f, 0.0f, 2.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float nearest[3];
    query.findNearestPoly(start, extents, &filter, &startRef, nearest);
    query.findNearestPoly(end, extents, &filter, &endRef, nearest);
    ASSERT_TRUE(startRef != 0 && endRef != 0);
    dtStatus status = query.initSlicedFindPath(startRef, endRef, start, end, &filter);
    // The search runs in slices of at most 1000 steps and has to be finished before the path can
    // be taken.
    while (dtStatusInProgress(status))
        status = query.updateSlicedFindPath(1000, nullptr);
    dtPolyRef path[64];
    int count = 0;
    status = query.finalizeSlicedFindPath(path, &count, 64);
    EXPECT_TRUE(dtStatusSucceed(status));
    // A path that stops short also counts as a success, so the partial flag has to be checked
    // separately.
    EXPECT_FALSE(dtStatusDetail(status, DT_PARTIAL_RESULT)) << "around the hole into the other tile";
    EXPECT_EQ(path[count - 1], endRef);
}

TEST(CarveTile, OffMeshConnectionsFollowTheCarvedPolygonsWithTheirEndPoints)
{
    NavMeshDescription description = Squares(1, 2, 4.0f);
    // The connections run along x at z = 1, 3 and 5, and their end points stay clear of the hole
    // around (4, 4).
    for (int i = 0; i < 3; ++i)
    {
        NavMeshOffMeshDescription con;
        con.start = {1.0f, 0.0f, 1.0f + 2.0f * i};
        con.end = {7.0f, 0.0f, 1.0f + 2.0f * i};
        description.tiles[0].offMeshConnections.push_back(con);
    }
    StandaloneMesh loaded(description);
    const CarveShape hole = Box(Vector3f(4, 0, 4), Vector3f(0.5f, 1, 0.5f));
    CarveTile(loaded.mesh, loaded.Tile(0), &hole, 1);

    const dtMeshTile& tile = loaded.Tile(0);
    const dtTileHeader& header = *tile.header;
    ASSERT_EQ(header.offMeshConCount, 3);
    const int ground = GroundPolygonCount(tile);
    // The polygons of the connections come after all ground polygons. The carve changes the number
    // of those, so the base index has to move with it.
    EXPECT_EQ(header.offMeshBase, ground);
    EXPECT_EQ(header.polyCount, ground + 3);
    EXPECT_EQ(header.bvNodeCount, 0);
    // The three connections have two end points each, and these six vertices are the last ones of
    // the tile.
    const int g = header.vertCount - 6;
    for (int i = 0; i < 3; ++i)
    {
        // For i = 1 this is polygon ground + 1 with the vertices g + 2 and g + 3. The checks below
        // read z of the start, which is 3, and x of the end, which is 7.
        const dtPolygon& poly = tile.polys[ground + i];
        EXPECT_EQ(poly.getType(), DT_POLYTYPE_OFFMESH_CONNECTION);
        EXPECT_EQ(poly.verts[0], g + 2 * i);
        EXPECT_EQ(poly.verts[1], g + 2 * i + 1);
        EXPECT_EQ(tile.offMeshCons[i].poly, ground + i);
        EXPECT_FLOAT_EQ(tile.verts[(g + 2 * i) * 3 + 2], 1.0f + 2.0f * i);
        EXPECT_FLOAT_EQ(tile.verts[(g + 2 * i + 1) * 3], 7.0f);
        EXPECT_NE(loaded.mesh.getOffMeshConnectionRef(0, i), 0u);
    }
}

// A 64 x 64 tile of unit squares, less `missing` of them, with a small hole in one square.
int CarvedPolygonCount(int missing, bool& carved)
{
    NavMeshDescription description = Squares(1, 64, 1.0f, 0.05f);
    // Gives the mesh room for more polygons than the carve allows, so that the limit of the carve
    // is the one that is met.
    description.maxPolys = 8192;
    std::vector<std::string>& cells = description.tiles[0].grids[0].cells;
    cells.assign(64, std::string(64, '.'));
    // Squares are left out from the last row backwards: i = 64 is the first square of row 62. The
    // hole lies in row 10, far from the gap for the small counts used here.
    for (int i = 0; i < missing; ++i)
        cells[63 - i / 64][static_cast<size_t>(i % 64)] = '#';
    StandaloneMesh loaded(description);
    const unsigned char* before = loaded.Tile(0).data;
    const CarveShape hole = Box(Vector3f(10.5f, 0, 10.5f), Vector3f(0.1f, 1, 0.1f));
    CarveTile(loaded.mesh, loaded.Tile(0), &hole, 1);
    carved = loaded.Tile(0).data != before;
    return loaded.Tile(0).header->polyCount;
}

TEST(CarveTile, AboveFourThousandNinetySixPolygonsTheCarveStopsAndTheTileStaysWhole)
{
    // A hole inside one square replaces it by `pieces` polygons: with one row of squares left
    // out the carve fits.
    bool carved = false;
    // Without one row there are 4032 squares. The hole replaces one of them, so 4031 stay whole
    // and the rest of the count are the pieces.
    const int pieces = CarvedPolygonCount(64, carved) - (4096 - 64 - 1);
    ASSERT_TRUE(carved);
    ASSERT_GE(pieces, 2);

    ConsoleCapture console;
    // Leaving out pieces - 1 squares gives 4096 - (pieces - 1) - 1 + pieces = 4096, exactly the
    // limit, which is still allowed.
    EXPECT_EQ(CarvedPolygonCount(pieces - 1, carved), 4096);
    EXPECT_TRUE(carved);
    EXPECT_EQ(console.Text().find("carving failed"), std::string::npos);

    // One more square than before makes 4097, the first count that is too high.
    const int missing = pieces - 2;
    EXPECT_EQ(CarvedPolygonCount(missing, carved), 4096 - missing) << "as baked";
    EXPECT_FALSE(carved);
    EXPECT_NE(console.Text().find("NavMesh carving failed. Too many polygons created (4097 where maximum is 4096)"),
              std::string::npos);
}

TEST(DynamicMesh, VerticesWeldOnTheGridUpToTheSixteenBitIndexRange)
{
    DynamicMesh mesh(0.5f);
    const float a[3] = {1.1f, 0.0f, 2.0f};
    // On a grid of 0.5 both points round to (1, 0, 2): 1.1 and 0.9 go to 1, 0.2 goes to 0 and 2.2
    // goes to 2.
    const float sameCell[3] = {0.9f, 0.2f, 2.2f};
    ASSERT_TRUE(mesh.AddVertex(a));
    EXPECT_EQ(mesh.AddOrFindVertex(sameCell), 0);
    EXPECT_FLOAT_EQ(mesh.GetVertex(0).x, 1.0f);

    ConsoleCapture console;
    for (int i = 1; i < DynamicMesh::kMaxVertices; ++i)
    {
        // The numbers are spread over rows of 256 along x, starting at z = 10, so no two of these
        // vertices share a grid cell. Vertex 256 lies at x = 0, z = 11.
        const float v[3] = {static_cast<float>(i % 256), 0.0f, 10.0f + static_cast<float>(i / 256)};
        ASSERT_TRUE(mesh.AddVertex(v)) << i;
    }
    EXPECT_EQ(mesh.GetVertexCount(), 65535);
    EXPECT_EQ(mesh.AddOrFindVertex(sameCell), 0) << "existing vertices are still found";
    const float extra[3] = {1000.0f, 0.0f, 1000.0f};
    // The mesh is full, so a point that matches no vertex gives -1 and leaves the mesh marked as
    // failed.
    EXPECT_EQ(mesh.AddOrFindVertex(extra), -1);
    EXPECT_TRUE(mesh.HasFailed());
    EXPECT_NE(console.Text().find("NavMesh carving failed. Too many vertices created (65536 where maximum is 65535)"),
              std::string::npos);
}

TEST(DynamicMesh, ACarveThatNeedsMoreVerticesThanTheIndicesHoldFails)
{
    DynamicMesh mesh(1.0f / 256.0f);
    // Leaves room for exactly four vertices. The filling starts at x = 100, away from the square
    // that is cut.
    for (int i = 0; i < DynamicMesh::kMaxVertices - 4; ++i)
    {
        const float v[3] = {100.0f + static_cast<float>(i % 256), 0.0f, static_cast<float>(i / 256)};
        ASSERT_TRUE(mesh.AddVertex(v));
    }
    const float square[4][3] = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}};
    uint16_t verts[4];
    for (int k = 0; k < 4; ++k)
    {
        ASSERT_TRUE(mesh.AddVertex(square[k]));
        // AddVertex only tells whether it worked, so the index of the new vertex is taken from the
        // count. The largest is 65534, which fits sixteen bits.
        verts[k] = static_cast<uint16_t>(mesh.GetVertexCount() - 1);
    }
    mesh.AddPolygon(verts, 4, 0);
    const float centre[3] = {0.0f, 0.0f, 0.0f};
    CarveHull hull;
    // The hull lies inside the square, so cutting around it needs new corners, and the mesh has no
    // room left for even one.
    ASSERT_TRUE(BuildCarveHull(Box(Vector3f(2, 0, 2), Vector3f(0.5f, 1, 0.5f)), centre, 0.1f, 2.0f, hull));
    ConsoleCapture console;
    EXPECT_FALSE(mesh.ClipPolygons(&hull, 1));
    EXPECT_TRUE(mesh.HasFailed());
    EXPECT_NE(console.Text().find("Too many vertices created (65536 where maximum is 65535)"), std::string::npos);
}
}
}
