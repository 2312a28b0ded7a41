// Navigation meshes for the path-finding tests, described in a few lines and built by the
// navigation mesh builder. The standard fixture: two tiles of 10 x 10 unit squares side by
// side (tile 0 from x -10 to 0, tile 1 from 0 to 10, z 0 to 10), tile 1 with a 2 x 2 island
// in its far corner (x 8..10, z 8..10) walled off by an L of missing squares, and one
// bidirectional off-mesh connection from tile 0 at (-1.5, 0, 8.5) onto the island at
// (8.5, 0, 8.5). Tile slots 4 and 256 polygons: 2 tile bits, 8 polygon bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"
#include "Tools/NavMeshBuilder/NavMeshBuilder.h"

NavMeshTileDescription MakeGridTile(int x, int y, float originX, float originZ, int columns, int rows,
                                    std::vector<std::string> cells = {});
NavMeshDescription MakeTwoTileDescription();
std::vector<uint8_t> BuildSetOrFail(const NavMeshDescription& description);
std::vector<uint8_t> BuildTileOrFail(const NavMeshDescription& description, int tileIndex);

// A mesh loaded from a description's set, with a query of 2048 nodes on it.
class LoadedNavMesh
{
public:
    explicit LoadedNavMesh(const NavMeshDescription& description);

    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    dtStatus status = 0;

    // The polygon under (x, z), or 0.
    dtPolyRef polyAt(float x, float z, float y = 0.0f);
};

// Polygon index of the square (column, row) of a full 10-column grid tile.
inline uint32_t GridPolygon(int column, int row)
{
    return static_cast<uint32_t>(row * 10 + column);
}
