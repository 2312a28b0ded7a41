#include "Runtime/navmesh/carving/CarveTile.h"

#include <algorithm>
#include <cmath>

#include "Runtime/navmesh/carving/DynamicMesh.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"

namespace
{
// Squared axis lengths below this make a box too thin to carve.
constexpr float kMinimumAxisLengthSquared = 9.999999e-9f;
// cos 10 degrees: an axis closer than this to a world axis needs no bevel along it.
constexpr float kBevelCosine = 0.9848077f;
// Quantization steps across a tile's width.
constexpr float kStepsPerTile = 16384.0f;

float SignOf(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}

void AddPlane(CarveHull& hull, const Vector3f& normal, const Vector3f& point)
{
    float* plane = hull.planes[hull.planeCount++];
    plane[0] = normal.x;
    plane[1] = normal.y;
    plane[2] = normal.z;
    plane[3] = -Dot(normal, point);
}

void AddAxisPlane(CarveHull& hull, int axis, float sign, float coordinate)
{
    Vector3f normal = Vector3f::Zero();
    normal[axis] = sign;
    Vector3f point = Vector3f::Zero();
    point[axis] = coordinate;
    AddPlane(hull, normal, point);
}
}

bool BuildCarveHull(const CarveShape& shape, const float* tileCentre, float walkableRadius, float walkableHeight,
                    CarveHull& hull)
{
    const Vector3f axes[3] = {shape.matrix.GetAxisX(), shape.matrix.GetAxisY(), shape.matrix.GetAxisZ()};
    for (const Vector3f& axis : axes)
    {
        if (SqrMagnitude(axis) < kMinimumAxisLengthSquared)
            return false;
    }
    const Vector3f centre(tileCentre[0], tileCentre[1], tileCentre[2]);
    const Vector3f translation = shape.matrix.GetPosition() - centre;
    hull.planeCount = 0;

    Vector3f directions[3];
    for (int a = 0; a < 3; ++a)
    {
        directions[a] = Normalize(axes[a]);
        const Vector3f offset = axes[a] * shape.extents[a];
        for (float side : {-1.0f, 1.0f})
        {
            const Vector3f normal = directions[a] * side;
            const Vector3f push(walkableRadius * SignOf(normal.x), normal.y < 0.0f ? -walkableHeight : 0.0f,
                                walkableRadius * SignOf(normal.z));
            AddPlane(hull, normal, translation + offset * side + push);
        }
    }

    const Vector3f boundsMin = shape.boundsMin - centre;
    const Vector3f boundsMax = shape.boundsMax - centre;
    const float grow[3] = {walkableRadius, 0.0f, walkableRadius};
    for (int world = 0; world < 3; ++world)
    {
        bool aligned = false;
        for (const Vector3f& direction : directions)
            aligned = aligned || std::fabs(direction[world]) > kBevelCosine;
        if (aligned)
            continue;
        // Downward the bevel is pushed by the walkable height, upward not at all.
        const float below = world == 1 ? walkableHeight : grow[world];
        AddAxisPlane(hull, world, -1.0f, boundsMin[world] - below);
        AddAxisPlane(hull, world, 1.0f, boundsMax[world] + grow[world]);
    }
    return true;
}

void CarveTile(dtNavMesh& mesh, const dtMeshTile& tile, const CarveShape* shapes, int shapeCount)
{
    const dtTileHeader* header = tile.header;
    if (shapeCount <= 0 || header == nullptr)
        return;
    float centre[3];
    for (int k = 0; k < 3; ++k)
        centre[k] = (header->bmin[k] + header->bmax[k]) * 0.5f;

    DynamicArray<CarveHull> hulls(kMemNavigation);
    for (int i = 0; i < shapeCount; ++i)
    {
        CarveHull hull;
        if (BuildCarveHull(shapes[i], centre, header->walkableRadius, header->walkableHeight, hull))
            hulls.push_back(hull);
    }
    if (hulls.empty())
        return;

    const float width = (header->bmax[0] - header->bmin[0]) / kStepsPerTile;
    // A tile without width has nothing to cut. The step is the reciprocal of the whole steps per
    // unit; a tile wider than 16384 units has no whole step per unit and would weld every vertex
    // into one point, so it takes unit steps.
    if (!(width > 0.0f))
        return;
    DynamicMesh dynamicMesh(1.0f / std::max(std::trunc(1.0f / width), 1.0f));
    for (int v = 0; v < header->vertCount; ++v)
    {
        const float* world = &tile.verts[v * 3];
        const float relative[3] = {world[0] - centre[0], world[1] - centre[1], world[2] - centre[2]};
        if (!dynamicMesh.AddVertex(relative))
            return;
    }
    for (int p = 0; p < header->polyCount; ++p)
    {
        const dtPolygon& poly = tile.polys[p];
        if (poly.getType() == DT_POLYTYPE_GROUND)
            dynamicMesh.AddPolygon(poly.verts, poly.vertCount, p);
    }

    if (!dynamicMesh.ClipPolygons(hulls.data(), static_cast<int>(hulls.size())))
        return;
    dynamicMesh.FinalizeMesh();
    int dataSize = 0;
    unsigned char* data = dynamicMesh.BuildTileData(tile, centre, dataSize);
    if (data == nullptr)
        return;
    // Removed and added under the same reference: the same slot, the same salt.
    const dtTileRef ref = mesh.getTileRef(&tile);
    mesh.removeTile(ref, nullptr, nullptr);
    if (dtStatusFailed(mesh.addTile(data, dataSize, DT_TILE_FREE_DATA, ref, nullptr)))
        dtFree(data);
}
