// Navigation mesh sets from readable descriptions: per tile, grids of squares and polygons
// of 3 to 6 vertices with their areas, the agent sizes the tile is walkable for, off-mesh
// connections and an optional bounding-volume tree. The builder works out neighbours and
// tile-border edges, detail meshes as fans, the tree in depth-first order with escape
// offsets and the link capacity, and writes the set blob the tiled mesh loads. Used by the
// tests' fixtures and the demo data builder; stands on the path-finding core's tile format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Squares of cellSize side from origin (the corner of cell (0, 0), y its height), columns
// along x and rows along z. cells, when given, holds one string per row from the lowest z:
// '#' leaves the square out, '.' gives it the grid's area, a digit gives it that area.
struct NavMeshGridDescription
{
    std::array<float, 3> origin = {0.0f, 0.0f, 0.0f};
    float cellSize = 1.0f;
    int columns = 0;
    int rows = 0;
    int area = 0;
    std::vector<std::string> cells;
};

// A convex polygon; either winding, it is stored in the tiles' clockwise order.
struct NavMeshPolygonDescription
{
    std::vector<std::array<float, 3>> verts;
    int area = 0;
};

struct NavMeshOffMeshDescription
{
    std::array<float, 3> start = {0.0f, 0.0f, 0.0f};
    std::array<float, 3> end = {0.0f, 0.0f, 0.0f};
    float radius = 0.5f;
    bool bidirectional = false;
    int area = 0;
    uint32_t userId = 0;
    float costOverride = -1.0f;
};

struct NavMeshTileDescription
{
    int x = 0;
    int y = 0;
    int layer = 0;
    std::vector<NavMeshGridDescription> grids;
    std::vector<NavMeshPolygonDescription> polygons;
    std::vector<NavMeshOffMeshDescription> offMeshConnections;
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.5f;
    bool boundsTree = false;
    // Heights come from the scene's height mesh (tile flag bit 0).
    bool heightMesh = false;
    // An unshared edge this close to a side of the tile is a border edge toward that side.
    float borderTolerance = 0.05f;
    // Links beyond the tile's own, for off-mesh connections of other tiles landing here.
    int extraLinks = 8;
};

struct NavMeshDescription
{
    std::array<float, 3> origin = {0.0f, 0.0f, 0.0f};
    float tileWidth = 10.0f;
    float tileHeight = 10.0f;
    // 0 works them out: the tile count, and room for every tile's polygons and 32 run-time links.
    int maxTiles = 0;
    int maxPolys = 0;
    std::vector<NavMeshTileDescription> tiles;
};

// The blob of tile tileIndex of the description; false with a message for a bad description.
bool BuildNavMeshTile(const NavMeshDescription& description, int tileIndex, std::vector<uint8_t>& blob,
                      std::string& error);
// The set blob: its header and one record per tile, record i in tile slot i with salt 1.
bool BuildNavMeshSet(const NavMeshDescription& description, std::vector<uint8_t>& set, std::string& error);
// Reads a description from JSON with the fields above (arrays of 3 numbers for points).
bool ParseNavMeshDescription(const std::string& json, NavMeshDescription& description, std::string& error);
