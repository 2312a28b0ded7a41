// libFuzzer entry over navigation mesh sets, as an asset or a downloaded bundle carries them:
// each input is loaded as a tiled mesh; a mesh that loads is searched, ray cast and walked
// over from its polygons, every tile is reloaded from the set, and a small crowd moves on it.
// Whatever a query returns must name polygons of the mesh.
// Seeds: sets the navigation mesh builder makes (two linked tiles with an off-mesh connection,
// with and without bounding-volume trees, a height-mesh tile).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Tools/NavMeshBuilder/NavMeshBuilder.h"

namespace
{
// Caps the polygons gathered over all tiles together, so the rounds of queries in ExerciseQueries
// stay bounded however many polygons an input declares.
constexpr int kPolygonsTried = 24;

// Aborts instead of using assert, so a broken rule still stops the fuzzer in builds that define
// NDEBUG.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The count is checked first because it bounds the loop that reads the array; an empty path
// passes. An entry may also be a link added at run time, which is looked up apart from the
// polygons.
void CheckPath(const dtNavMesh& mesh, const dtPolyRef* path, int count, int maxCount)
{
    Check(count >= 0 && count <= maxCount);
    for (int i = 0; i < count; ++i)
        Check(mesh.isValidPolyRef(path[i]) || mesh.getRuntimeOffMeshLink(path[i]) != nullptr);
}

// Ground polygons of the loaded tiles, each with a point on it.
void CollectPolygons(const dtNavMesh& mesh, std::vector<dtPolyRef>& refs, std::vector<float>& points)
{
    for (int t = 0; t < mesh.getMaxTiles() && static_cast<int>(refs.size()) < kPolygonsTried; ++t)
    {
        const dtMeshTile* tile = mesh.getTile(t);
        // A slot without a header holds no tile, so its polygon count must not be read.
        if (tile->header == nullptr)
            continue;
        for (int p = 0; p < tile->header->polyCount && static_cast<int>(refs.size()) < kPolygonsTried; ++p)
        {
            const dtPolygon& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            // The polygon's index fills the low bits of the tile's base reference, so an OR is
            // enough to name it.
            refs.push_back(mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p));
            float center[3] = {0, 0, 0};
            // Averages the corners: the triangle (4,1,0), (4,1,4), (6,1,2) of the height-mesh seed
            // gives about (4.67, 1, 2). Dividing inside the loop means a polygon without vertices
            // never divides by zero and keeps the origin.
            for (int v = 0; v < poly.vertCount; ++v)
                for (int k = 0; k < 3; ++k)
                    center[k] += tile->verts[poly.verts[v] * 3 + k] / static_cast<float>(poly.vertCount);
            // Three floats go in for each reference, so the point of refs[i] starts at points[i *
            // 3]; callers index by that rule.
            points.insert(points.end(), center, center + 3);
        }
    }
}

void ExerciseQueries(dtNavMesh& mesh)
{
    dtNavMeshQuery query;
    if (dtStatusFailed(query.init(&mesh, 256)))
        return;
    dtQueryFilter filter;
    std::vector<dtPolyRef> refs;
    std::vector<float> points;
    CollectPolygons(mesh, refs, points);

    const float extents[3] = {2.0f, 4.0f, 2.0f};
    // The sizes of these buffers must match the limits passed below: 64 path entries, 16 corners
    // of three floats, 18 segments of six floats (two end points).
    dtPolyRef path[64];
    float straight[16 * 3];
    uint8_t flags[16];
    dtPolyRef straightRefs[16];
    float segments[18 * 6];
    dtPolyRef segmentRefs[18];
    for (size_t i = 0; i < refs.size(); ++i)
    {
        const float* point = &points[i * 3];
        // Picks a partner that varies with i: of 24 polygons, 0 goes with 3, 1 with 10 and 3 with
        // 0. With one or three polygons each is paired with itself, so trivial searches run too.
        const float* other = &points[((i * 7 + 3) % refs.size()) * 3];
        const dtPolyRef otherRef = refs[(i * 7 + 3) % refs.size()];
        dtPolyRef nearest = 0;
        float nearestPoint[3], closest[3], height;
        query.findNearestPoly(point, extents, &filter, &nearest, nearestPoint);
        // Zero means that nothing was found within the extents, which is a valid answer.
        Check(nearest == 0 || mesh.isValidPolyRef(nearest));
        query.closestPointOnPoly(refs[i], other, closest);
        query.closestPointOnPolyBoundary(refs[i], other, closest);
        query.getPolyHeight(refs[i], point, &height);

        int count = 0;
        query.getPolyWallSegments(refs[i], &filter, segments, segmentRefs, &count, 18);
        Check(count >= 0 && count <= 18);
        query.getPolyWallSegments(refs[i], &filter, segments, nullptr, &count, 18);
        query.findLocalNeighbourhood(refs[i], point, 3.0f, &filter, path, nullptr, &count, 64);
        // The queries share path and count, so each result has to be checked before the next call
        // overwrites it.
        CheckPath(mesh, path, count, 64);

        dtStatus status = query.initSlicedFindPath(refs[i], otherRef, point, other, &filter);
        // At most 16 slices of 32 iterations, 512 in all. A search still in progress then is
        // finalized anyway, which exercises partial paths.
        for (int slice = 0; slice < 16 && dtStatusInProgress(status); ++slice)
            status = query.updateSlicedFindPath(32, nullptr);
        query.finalizeSlicedFindPath(path, &count, 64);
        CheckPath(mesh, path, count, 64);
        if (count > 0)
        {
            int corners = 0;
            query.findStraightPath(point, other, path, count, straight, flags, straightRefs, &corners, 16);
            Check(corners >= 0 && corners <= 16);
        }

        float result[3], t, hit[3], normal[3], cost;
        uint32_t mask;
        query.moveAlongSurface(refs[i], point, other, &filter, result, path, &count, 64);
        CheckPath(mesh, path, count, 64);
        query.raycast(refs[i], point, other, &filter, &t, hit, normal, path, &count, 64);
        CheckPath(mesh, path, count, 64);
        query.raycastWithCost(refs[i], point, other, &filter, &t, normal, &mask, &cost, &height);
    }

    // Off-mesh state, baked and added at run time.
    for (int t = 0; t < mesh.getMaxTiles(); ++t)
    {
        const dtMeshTile* tile = mesh.getTile(t);
        // The header test sits in the loop condition, so an empty slot ends the loop before its
        // connection count is read.
        for (int c = 0; tile->header != nullptr && c < tile->header->offMeshConCount; ++c)
        {
            const dtPolyRef con = mesh.getOffMeshConnectionRef(t, c);
            // Connections with an even index are switched on and odd ones off. The change stays in
            // the mesh after this function returns, so the crowd meets it as well.
            mesh.setOffMeshConnectionActive(con, c % 2 == 0);
            mesh.setOffMeshConnectionCostOverride(con, 2.0f);
        }
    }
    // Six floats mean at least two polygons, so the link joins points of different polygons and
    // refs is not empty.
    if (points.size() >= 6)
    {
        const dtPolyRef link = mesh.addRuntimeOffMeshLink(&points[0], &points[points.size() - 3], 1, true, 3);
        if (link != 0)
        {
            int count = 0;
            dtStatus status = query.initSlicedFindPath(refs.front(), refs.back(), &points[0], &points[points.size() - 3],
                                                       &filter);
            // This search has no limit on its slices and runs until it reports an end.
            while (dtStatusInProgress(status))
                status = query.updateSlicedFindPath(64, nullptr);
            query.finalizeSlicedFindPath(path, &count, 64);
            CheckPath(mesh, path, count, 64);
            // Removed only after the check, since CheckPath must still be able to look up the link
            // if the path crosses it.
            mesh.removeRuntimeOffMeshLink(link);
        }
    }
}

void ExerciseCrowd(const dtNavMesh& mesh)
{
    std::vector<dtPolyRef> refs;
    std::vector<float> points;
    CollectPolygons(mesh, refs, points);
    if (refs.size() < 2)
        return;
    dtCrowd crowd;
    if (!crowd.init(4, 100) || !crowd.initNavigation(&mesh, 2.0f))
        return;
    crowd.useJobScheduler(nullptr);
    dtCrowdAgentParams params = {0.3f, 2.0f, 8.0f, 2.0f, 50, 7, 0, 0xffffffff};
    for (size_t i = 0; i < 3 && i < refs.size(); ++i)
    {
        int index = -1;
        // The index is used only when the agent was added. Agent i heads for the polygon at the
        // same distance from the end of the list: of five, 0 goes to 4 and 1 to 3.
        if (crowd.addAgent(&points[i * 3], &params, index))
            crowd.requestMoveTarget(index, refs[refs.size() - 1 - i], &points[(refs.size() - 1 - i) * 3]);
    }
    for (int step = 0; step < 8; ++step)
        crowd.update(0.1f, nullptr);
}

void AddSeed(FuzzSeeds& seeds, const std::string& name, const NavMeshDescription& description)
{
    std::vector<uint8_t> set;
    std::string error;
    // A refused description is reported under its seed's name, so a seed cannot drop out
    // unnoticed.
    if (!BuildNavMeshSet(description, set, error))
        seeds.Fail(name + ": " + error);
    else
        seeds.Add(name, set);
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    NavMeshDescription twoTiles;
    twoTiles.origin = {-4.0f, 0.0f, 0.0f};
    twoTiles.tileWidth = twoTiles.tileHeight = 4.0f;
    for (int x = 0; x < 2; ++x)
    {
        NavMeshTileDescription& tile = twoTiles.tiles.emplace_back();
        tile.x = x;
        NavMeshGridDescription grid;
        // The grid moves by one tile width per tile, starting at x = -4 and then at 0, so the two
        // tiles meet at x = 0.
        grid.origin = {-4.0f + 4.0f * static_cast<float>(x), 0.0f, 0.0f};
        grid.columns = grid.rows = 4;
        grid.cells = {"....", ".1..", "..#.", "...."};
        tile.grids.push_back(grid);
    }
    NavMeshOffMeshDescription con;
    // Starts in the first tile and ends in the second, so the connection has to be resolved across
    // the tile border.
    con.start = {-3.5f, 0.0f, 3.5f};
    con.end = {3.5f, 0.0f, 0.5f};
    con.bidirectional = true;
    twoTiles.tiles[0].offMeshConnections.push_back(con);
    AddSeed(seeds, "two-tiles", twoTiles);

    // Copied once the connection is in place, so this set differs from the first only in its
    // trees.
    NavMeshDescription trees = twoTiles;
    for (NavMeshTileDescription& tile : trees.tiles)
        tile.boundsTree = true;
    AddSeed(seeds, "two-tiles-trees", trees);

    NavMeshDescription slope;
    NavMeshTileDescription& tile = slope.tiles.emplace_back();
    tile.heightMesh = true;
    // A slope rising from 0 to 1, then a flat triangle. They share the edge at x = 4, listed in
    // opposite directions so that both wind the same way.
    tile.polygons.push_back({{{0, 0, 0}, {0, 0, 4}, {4, 1, 4}, {4, 1, 0}}, 0});
    tile.polygons.push_back({{{4, 1, 0}, {4, 1, 4}, {6, 1, 2}}, 5});
    AddSeed(seeds, "height-mesh", slope);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs above 1,048,576 bytes are skipped, which also keeps the casts of the size to int in
    // range.
    if (size > (1u << 20))
        return 0;
    dtNavMesh mesh;
    if (dtStatusFailed(mesh.initFromSet(data, static_cast<int>(size))))
        return 0;
    ExerciseQueries(mesh);
    ExerciseCrowd(mesh);
    // Reloads from the same bytes the mesh was made from. The queries then run again and collect
    // their references afresh, so none from before the reload is reused.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        mesh.reloadTileFromSet(data, static_cast<int>(size), i);
    ExerciseQueries(mesh);
    return 0;
}
