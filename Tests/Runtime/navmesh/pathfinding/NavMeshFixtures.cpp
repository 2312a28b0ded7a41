/*
 * Makes the descriptions, byte sets and loaded meshes that the path-finding tests share. A
 * description is assembled from grid tiles, built into a set by BuildSetOrFail and loaded by
 * LoadedNavMesh, whose polyAt then turns coordinates into polygon references.
 */
#include "Tests/Runtime/navmesh/pathfinding/NavMeshFixtures.h"

#include <gtest/gtest.h>

// Each string in cells is one row, with rows advancing along z and letters along x. An empty list
// leaves the grid full.
NavMeshTileDescription MakeGridTile(int x, int y, float originX, float originZ, int columns, int rows,
                                    std::vector<std::string> cells)
{
    NavMeshTileDescription tile;
    tile.x = x;
    tile.y = y;
    NavMeshGridDescription grid;
    grid.origin = {originX, 0.0f, originZ};
    grid.columns = columns;
    grid.rows = rows;
    grid.cells = std::move(cells);
    tile.grids.push_back(grid);
    return tile;
}

NavMeshDescription MakeTwoTileDescription()
{
    NavMeshDescription description;
    description.origin = {-10.0f, 0.0f, 0.0f};
    description.maxTiles = 4;
    description.maxPolys = 256;
    description.tiles.push_back(MakeGridTile(0, 0, -10.0f, 0.0f, 10, 10));
    // Row 7 lacks columns 7 to 9 and rows 8 and 9 lack column 7, which cuts off the island.
    const std::string open = "..........";
    description.tiles.push_back(MakeGridTile(1, 0, 0.0f, 0.0f, 10, 10,
                                             {open, open, open, open, open, open, open, ".......###",
                                              ".......#..", ".......#.."}));
    NavMeshOffMeshDescription con;
    con.start = {-1.5f, 0.0f, 8.5f};
    con.end = {8.5f, 0.0f, 8.5f};
    con.radius = 0.5f;
    con.bidirectional = true;
    con.userId = 7;
    description.tiles[0].offMeshConnections.push_back(con);
    return description;
}

std::vector<uint8_t> BuildSetOrFail(const NavMeshDescription& description)
{
    std::vector<uint8_t> set;
    std::string error;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a failure the caller still receives whatever the set holds.
    EXPECT_TRUE(BuildNavMeshSet(description, set, error)) << error;
    return set;
}

std::vector<uint8_t> BuildTileOrFail(const NavMeshDescription& description, int tileIndex)
{
    std::vector<uint8_t> blob;
    std::string error;
    EXPECT_TRUE(BuildNavMeshTile(description, tileIndex, blob, error)) << error;
    return blob;
}

LoadedNavMesh::LoadedNavMesh(const NavMeshDescription& description)
{
    const std::vector<uint8_t> set = BuildSetOrFail(description);
    // The load result is only stored, so a test has to check status itself. The query is set up
    // either way.
    status = mesh.initFromSet(set.data(), static_cast<int>(set.size()));
    query.init(&mesh, 2048);
}

dtPolyRef LoadedNavMesh::polyAt(float x, float z, float y)
{
    const float center[3] = {x, y, z};
    // The box is narrow in x and z so that it touches a single square, which means points should
    // keep more than 0.01 from an edge. It reaches 1 up and down, so y must be within that of the
    // surface.
    const float extents[3] = {0.01f, 1.0f, 0.01f};
    dtPolyRef ref = 0;
    float nearest[3];
    query.findNearestPoly(center, extents, &filter, &ref, nearest);
    return ref;
}
