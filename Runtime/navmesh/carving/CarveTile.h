// Carving a tile: the obstacles' boxes, pushed out by the agents' size, become convex hulls of
// planes; the tile's ground polygons are clipped by them in a DynamicMesh and the result is
// written as a new tile blob, which takes the old tile's slot and reference. Stands on the
// path-finding core's tile format; the carving registry (NavMeshCarving.h) decides which tiles
// and which obstacles.
#pragma once

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector3.h"

class dtNavMesh;
struct dtMeshTile;

// An obstacle's box as carved: centred on the matrix's origin with the extents, and the world
// bounds of its eight corners.
struct CarveShape
{
    Matrix4x4f matrix;
    Vector3f extents;
    Vector3f boundsMin;
    Vector3f boundsMax;
};

// A convex volume: points p with normal . p + d <= 0 for every plane lie inside.
struct CarveHull
{
    static constexpr int kMaxPlanes = 12;

    int planeCount = 0;
    float planes[kMaxPlanes][4];
};

// The hull of a shape relative to the tile centre, its faces pushed out horizontally by the
// walkable radius and downward by the walkable height, with bevel planes along the world axes
// its own axes lie more than 10 degrees away from. False for a box with a vanishing axis.
bool BuildCarveHull(const CarveShape& shape, const float* tileCentre, float walkableRadius, float walkableHeight,
                    CarveHull& hull);

// Cuts the shapes, in the order given, out of the tile's ground polygons and replaces the tile;
// a tile nothing cuts, or whose rebuild fails, stays as it is.
void CarveTile(dtNavMesh& mesh, const dtMeshTile& tile, const CarveShape* shapes, int shapeCount);
