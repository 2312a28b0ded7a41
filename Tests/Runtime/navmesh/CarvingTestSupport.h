// What the carving tests read of tiles: the x-z area and convexity of ground polygons, the
// polygon under a point, a tile's stored bytes, and meshes loaded straight from a description.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Tools/NavMeshBuilder/NavMeshBuilder.h"

namespace NavigationTests
{
float PolygonArea(const dtMeshTile& tile, const dtPolygon& poly);
// Every corner turns the tiles' way (by more than the merge's minimum).
bool IsConvex(const dtMeshTile& tile, const dtPolygon& poly);
float GroundArea(const dtMeshTile& tile);
int GroundPolygonCount(const dtMeshTile& tile);
// The ground polygon of the tile whose x-z outline holds the point, or -1.
int PolygonAt(const dtMeshTile& tile, float x, float z);
std::vector<uint8_t> TileBytes(const dtMeshTile& tile);

// A mesh loaded from a description's set, outside any scene.
class StandaloneMesh
{
public:
    explicit StandaloneMesh(const NavMeshDescription& description);

    const dtMeshTile& Tile(int index) const { return *mesh.getTile(index); }

    std::vector<uint8_t> set;
    dtNavMesh mesh;
};
}
