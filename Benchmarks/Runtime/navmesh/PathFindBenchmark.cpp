// 1,000 path searches across a grid mesh of 32 x 32 tiles (4 x 4 squares each, some left
// out): the sliced search run to completion (init, update, finalize) against a plain A* over
// the same polygons with a std::priority_queue and a hash map, entering each polygon at the
// same portal point (the parent's position projected onto the portal, kept 5% off its ends),
// with the same costs (unit area costs, the distance to the end polygon's point added) and
// the same heuristic (0.999 of the distance from the end point to the polygon).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/navmesh/pathfinding/NavMeshMath.h"
#include "Runtime/navmesh/pathfinding/NavMeshQuery.h"
#include "Tools/NavMeshBuilder/NavMeshBuilder.h"

namespace
{
// One static PathBenchMesh builds the navigation mesh, copies it into a plain polygon graph and
// picks a fixed list of searches, so both benchmarks answer the same questions. The sliced
// benchmark runs init, update and finalize on the shared query object. The plain one calls
// PlainAStar, which works from the copied outlines and portals and builds its node map and queue
// anew for each search. Both add up the polygons in the returned paths, which keeps the results in
// use. Mesh building and search picking take place before the timed loops.
constexpr int kPathBenchTiles = 32;
constexpr int kPathBenchCells = 4;
constexpr int kPathBenchSearches = 1000;

// One start and end pair with the polygons found for them; pickSearches keeps only pairs whose two
// references are non-zero.
struct PathBenchSearch
{
    dtPolyRef startRef, endRef;
    float start[3], end[3];
};

// The plain search's copy of the mesh: per polygon its outline and its neighbours with portals.
struct PlainPolygon
{
    // Flat x, y, z triples. portals holds six floats per neighbour, left point then right point,
    // so neighbour k owns portals[k * 6] to portals[k * 6 + 5].
    std::vector<float> verts;
    std::vector<dtPolyRef> neighbours;
    std::vector<float> portals;
};

// Owns the mesh bytes, the mesh, the query and the plain copy. The steps of the constructor depend
// on each other: the query needs the mesh, and both the graph and the searches need the query.
class PathBenchMesh
{
public:
    PathBenchMesh()
    {
        StartEngineForBenchmarks();
        NavMeshDescription description;
        description.tileWidth = description.tileHeight = static_cast<float>(kPathBenchCells);
        description.maxTiles = kPathBenchTiles * kPathBenchTiles;
        description.maxPolys = 64;
        for (int y = 0; y < kPathBenchTiles; ++y)
        {
            for (int x = 0; x < kPathBenchTiles; ++x)
            {
                NavMeshTileDescription& tile = description.tiles.emplace_back();
                tile.x = x;
                tile.y = y;
                NavMeshGridDescription grid;
                // Tiles touch without gaps: tile (2, 1) starts at x 8 and z 4, as a tile is 4
                // units wide.
                grid.origin = {static_cast<float>(x * kPathBenchCells), 0.0f, static_cast<float>(y * kPathBenchCells)};
                grid.columns = grid.rows = kPathBenchCells;
                for (int row = 0; row < kPathBenchCells; ++row)
                {
                    std::string cells;
                    for (int column = 0; column < kPathBenchCells; ++column)
                    {
                        const int gx = x * kPathBenchCells + column, gz = y * kPathBenchCells + row;
                        // A square is left out when the sum divides by 11, except in the first
                        // column of a tile. Square (2, 4) gives 14 + 52 = 66 and is left out;
                        // square (0, 0) gives 0 but is kept. The kept columns leave straight lanes
                        // running along z through the whole mesh.
                        cells += (gx * 7 + gz * 13) % 11 == 0 && gx % 4 != 0 ? '#' : '.';
                    }
                    grid.cells.push_back(cells);
                }
                tile.grids.push_back(grid);
            }
        }
        std::string error;
        BuildNavMeshSet(description, m_set, error);
        // m_set is a member declared before m_mesh, so the bytes stay alive for as long as the
        // mesh does.
        m_mesh.initFromSet(m_set.data(), static_cast<int>(m_set.size()));
        query.init(&m_mesh, 0xffff);
        buildPlainGraph();
        pickSearches();
    }

    const dtNavMesh& mesh() const { return m_mesh; }

    dtNavMeshQuery query;
    dtQueryFilter filter;
    std::vector<PathBenchSearch> searches;
    std::unordered_map<dtPolyRef, PlainPolygon> plain;

private:
    void buildPlainGraph()
    {
        for (int t = 0; t < m_mesh.getMaxTiles(); ++t)
        {
            const dtMeshTile* tile = m_mesh.getTile(t);
            // A tile slot without a header is empty and is passed over.
            for (int p = 0; tile->header != nullptr && p < tile->header->polyCount; ++p)
            {
                const dtPolygon& poly = tile->polys[p];
                // A polygon reference is the tile's base reference with the polygon index in its
                // low bits, the same value that the links store, so plain can be looked up by
                // either.
                const dtPolyRef ref = m_mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p);
                PlainPolygon& plainPoly = plain[ref];
                for (int v = 0; v < poly.vertCount; ++v)
                    plainPoly.verts.insert(plainPoly.verts.end(), &tile->verts[poly.verts[v] * 3],
                                           &tile->verts[poly.verts[v] * 3] + 3);
                // Links form a chain through the tile's link array that ends at DT_NULL_LINK. One
                // neighbour and one portal are appended per link, which keeps the two vectors in
                // step.
                for (uint32_t i = poly.firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
                {
                    float left[3], right[3];
                    uint8_t fromType, toType;
                    // Portal points are worked out here once, so the plain search does not pay for
                    // them while it is timed.
                    query.getPortalPoints(ref, tile->links[i].ref, left, right, &fromType, &toType);
                    plainPoly.neighbours.push_back(tile->links[i].ref);
                    plainPoly.portals.insert(plainPoly.portals.end(), left, left + 3);
                    plainPoly.portals.insert(plainPoly.portals.end(), right, right + 3);
                }
            }
        }
    }

    void pickSearches()
    {
        // A fixed seed gives the same searches on each run, so timings can be compared.
        uint32_t seed = 12345;
        const auto next = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after short periods, so the lowest eight are
            // dropped.
            return seed >> 8;
        };
        const float size = static_cast<float>(kPathBenchTiles * kPathBenchCells);
        const float extents[3] = {0.4f, 1.0f, 0.4f};
        while (static_cast<int>(searches.size()) < kPathBenchSearches)
        {
            PathBenchSearch search;
            float nearest[3];
            // Coordinates run from 0 to just under 128 in steps of 0.128; a draw of 500 gives 64.
            dtVset(search.start, static_cast<float>(next() % 1000) / 1000.0f * size, 0.0f,
                   static_cast<float>(next() % 1000) / 1000.0f * size);
            dtVset(search.end, static_cast<float>(next() % 1000) / 1000.0f * size, 0.0f,
                   static_cast<float>(next() % 1000) / 1000.0f * size);
            query.findNearestPoly(search.start, extents, &filter, &search.startRef, nearest);
            query.findNearestPoly(search.end, extents, &filter, &search.endRef, nearest);
            // Points with no polygon within the extents, such as those deep in a left-out square,
            // are dropped and new ones drawn until the list is full. The points stay as drawn; the
            // nearest points found are not used.
            if (search.startRef != 0 && search.endRef != 0)
                searches.push_back(search);
        }
    }

    std::vector<uint8_t> m_set;
    dtNavMesh m_mesh;
};

PathBenchMesh& BenchMesh()
{
    // Built on first use and shared, so the second benchmark does not pay for it again.
    static PathBenchMesh mesh;
    return mesh;
}

// The x-z nearest point of a convex polygon (the grid is flat).
void PlainClosestPoint(const std::vector<float>& verts, const float* pos, float* closest)
{
    // Walks the edges from vertex j to vertex i, keeping the nearest edge point and testing the
    // side. In the square (0,0), (0,1), (1,1), (1,0), given as x and z, the point (2, 0.5) fails
    // on the edge from (1,1) to (1,0), as -1 < 0, and yields (1, 0.5). The test expects this
    // winding; with the opposite one an inner point would count as outside.
    const int count = static_cast<int>(verts.size() / 3);
    bool inside = true;
    float best = FLT_MAX;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vj = &verts[j * 3];
        const float* vi = &verts[i * 3];
        if ((vi[2] - vj[2]) * (pos[0] - vj[0]) < (vi[0] - vj[0]) * (pos[2] - vj[2]))
            inside = false;
        float t;
        const float d = dtDistancePtSegSqr2D(pos, vj, vi, t);
        if (d < best)
        {
            best = d;
            dtVlerp(closest, vj, vi, t);
        }
    }
    // An inner point is its own nearest point and replaces the edge point found above.
    if (inside)
        dtVcopy(closest, pos);
}

// Search state of one polygon: where the path enters it, the cost so far, that cost plus the
// heuristic, and the polygon it was reached from. A parent of 0 marks the start.
struct PlainNode
{
    float pos[3];
    float cost;
    float total;
    dtPolyRef parent;
    bool closed;
};

int PlainAStar(const PathBenchMesh& mesh, const PathBenchSearch& search, dtPolyRef* path, int maxPath)
{
    std::unordered_map<dtPolyRef, PlainNode> nodes;
    using Entry = std::pair<float, dtPolyRef>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    float closest[3];
    PlainClosestPoint(mesh.plain.at(search.startRef).verts, search.end, closest);
    PlainNode& start = nodes[search.startRef];
    dtVcopy(start.pos, search.start);
    start.cost = 0.0f;
    // Scaled just below the true distance, so the estimate stays under the cost that is really
    // left.
    start.total = dtVdist(search.end, closest) * DT_HEURISTIC_SCALE;
    start.parent = 0;
    start.closed = false;
    open.push({start.total, search.startRef});
    dtPolyRef best = search.startRef;
    float bestHeuristic = start.total;

    while (!open.empty())
    {
        // Taken by value, because pop destroys the top entry.
        const auto [total, ref] = open.top();
        open.pop();
        PlainNode& node = nodes[ref];
        // The queue cannot lower an entry, so a cheaper route pushes a second one and the old one
        // is skipped here. If a polygon is pushed with 12 and then 10, the 10 is popped first and
        // closes it, and the 12 is dropped.
        if (node.closed || total > node.total)
            continue;
        node.closed = true;
        if (ref == search.endRef)
        {
            best = ref;
            break;
        }
        const PlainPolygon& poly = mesh.plain.at(ref);
        const PlainNode current = node;
        for (size_t k = 0; k < poly.neighbours.size(); ++k)
        {
            const dtPolyRef neighbourRef = poly.neighbours[k];
            // Going straight back to the polygon just left cannot shorten the path.
            if (neighbourRef == current.parent)
                continue;
            const auto found = nodes.find(neighbourRef);
            const bool visited = found != nodes.end();
            float pos[3];
            // A polygon keeps the entry point of its first visit, so a later route is compared at
            // that same point.
            if (visited)
                dtVcopy(pos, found->second.pos);
            else
            {
                const float* left = &poly.portals[k * 6];
                const float* right = left + 3;
                float edge[3], offset[3];
                dtVsub(edge, right, left);
                dtVsub(offset, current.pos, left);
                // t is the parent position projected onto the portal, as a fraction of its length.
                // On a portal from x 0 to 1, a parent at x 1.3 gives 1.3 and is held to 0.95, away
                // from the corner.
                const float t = dtClamp(dtVdot(offset, edge) / dtVlenSqr(edge), 0.05f, 0.95f);
                dtVmad(pos, left, edge, t);
            }
            float cost = current.cost + dtVdist(pos, current.pos);
            float heuristic = 0.0f;
            // For the end polygon the last stretch to the end point is a real cost and the
            // heuristic stays 0, so its total is the full length of the route.
            if (neighbourRef == search.endRef)
                cost += dtVdist(search.end, pos);
            else
            {
                PlainClosestPoint(mesh.plain.at(neighbourRef).verts, search.end, closest);
                heuristic = dtVdist(search.end, closest) * DT_HEURISTIC_SCALE;
            }
            // Remembers the polygon closest to the end. If the queue runs dry without reaching the
            // end, the path leads there instead.
            if (heuristic < bestHeuristic)
            {
                bestHeuristic = heuristic;
                best = neighbourRef;
            }
            const float newTotal = cost + heuristic;
            // Only a strictly smaller total replaces an earlier one. A closed polygon that
            // improves is opened again below.
            if (visited && !(newTotal < found->second.total))
                continue;
            PlainNode& neighbour = visited ? found->second : nodes[neighbourRef];
            dtVcopy(neighbour.pos, pos);
            neighbour.cost = cost;
            neighbour.total = newTotal;
            neighbour.parent = ref;
            neighbour.closed = false;
            open.push({newTotal, neighbourRef});
        }
    }

    // The parent chain, written from the start.
    int count = 0;
    // The chain runs from the end back to the start, so it is counted first and then stored from
    // the back. With 5 polygons and room for 3, indices 4 and 3 are passed over and 2, 1 and 0 are
    // written, which keeps the part nearest the start.
    for (dtPolyRef ref = best; ref != 0; ref = nodes[ref].parent)
        count++;
    int written = std::min(count, maxPath);
    int index = count;
    for (dtPolyRef ref = best; ref != 0; ref = nodes[ref].parent)
    {
        if (--index < written)
            path[index] = ref;
    }
    return written;
}
}

static void BM_SlicedFindPath1000(benchmark::State& state)
{
    PathBenchMesh& mesh = BenchMesh();
    // Allocated once outside the loop and the same size in both benchmarks, so both cut long paths
    // at the same length.
    std::vector<dtPolyRef> path(1024);
    int64_t polygons = 0;
    for (auto _ : state)
    {
        for (const PathBenchSearch& search : mesh.searches)
        {
            dtStatus status =
                mesh.query.initSlicedFindPath(search.startRef, search.endRef, search.start, search.end, &mesh.filter);
            // The update is repeated for as long as the status says in progress; finalize then
            // turns the finished search into a path.
            while (dtStatusInProgress(status))
                status = mesh.query.updateSlicedFindPath(0xffff, nullptr);
            int count = 0;
            mesh.query.finalizeSlicedFindPath(path.data(), &count, static_cast<int>(path.size()));
            polygons += count;
        }
    }
    benchmark::DoNotOptimize(polygons);
}
BENCHMARK(BM_SlicedFindPath1000)->Unit(benchmark::kMillisecond);

static void BM_PlainAStar1000(benchmark::State& state)
{
    PathBenchMesh& mesh = BenchMesh();
    std::vector<dtPolyRef> path(1024);
    int64_t polygons = 0;
    for (auto _ : state)
    {
        // Searches run in the same order as in the sliced benchmark, and one iteration covers the
        // whole list, so the reported time is for 1,000 searches.
        for (const PathBenchSearch& search : mesh.searches)
            polygons += PlainAStar(mesh, search, path.data(), static_cast<int>(path.size()));
    }
    benchmark::DoNotOptimize(polygons);
}
BENCHMARK(BM_PlainAStar1000)->Unit(benchmark::kMillisecond);
