/*
 * Exercises the navigation mesh queries on small meshes whose answers can be worked out by hand:
 * nearest polygon, sliced path search, straight paths, raycasts, surface moves, neighbourhoods,
 * wall segments and heights. Most tests load the two-tile fixture, find polygon references with
 * polyAt and compare statuses, counts and coordinates exactly or within a small tolerance. Path
 * tests run FindPath for the polygon corridor, then Corners to pull it into bend points, and
 * ExpectCorners to compare those. A sliced search keeps its state in the query between calls, so
 * init, update and finalize have to follow one another on the same query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Tests/Runtime/navmesh/pathfinding/NavMeshFixtures.h"

namespace
{
// The status is the one finalize returns, so it carries detail such as a partial result and not
// just the end of the update loop.
struct SearchResult
{
    dtStatus status = 0;
    std::vector<dtPolyRef> path;
};

// The ends are located with the mesh's own filter, while the search runs with the filter passed
// in. If init fails or finishes at once, the loop is skipped and finalize reports the outcome.
SearchResult FindPath(LoadedNavMesh& loaded, const float* start, const float* end, const dtQueryFilter& filter)
{
    SearchResult result;
    const dtPolyRef startRef = loaded.polyAt(start[0], start[2]);
    const dtPolyRef endRef = loaded.polyAt(end[0], end[2]);
    dtStatus status = loaded.query.initSlicedFindPath(startRef, endRef, start, end, &filter);
    while (dtStatusInProgress(status))
        status = loaded.query.updateSlicedFindPath(64, nullptr);
    // The buffer is opened to 256 entries for finalize to fill and is then cut to the number it
    // wrote.
    result.path.resize(256);
    int count = 0;
    result.status = loaded.query.finalizeSlicedFindPath(result.path.data(), &count, 256);
    result.path.resize(static_cast<size_t>(count));
    return result;
}

struct Corner
{
    float x, z;
    uint8_t flags;
};

// Heights are dropped, as the tests compare corners in x and z only. At most 16 corners fit, and
// the status check accepts success with detail bits added.
std::vector<Corner> Corners(LoadedNavMesh& loaded, const float* start, const float* end,
                            const std::vector<dtPolyRef>& path)
{
    float points[16 * 3];
    uint8_t flags[16];
    dtPolyRef refs[16];
    int count = 0;
    EXPECT_TRUE(dtStatusSucceed(loaded.query.findStraightPath(start, end, path.data(), static_cast<int>(path.size()),
                                                              points, flags, refs, &count, 16)));
    std::vector<Corner> corners;
    for (int i = 0; i < count; ++i)
        corners.push_back({points[i * 3], points[i * 3 + 2], flags[i]});
    return corners;
}

void ExpectCorners(const std::vector<Corner>& actual, const std::vector<Corner>& expected)
{
    // A fatal assertion leaves only this helper, not the test that called it. It has to come
    // first, because the loop indexes actual by the size of expected.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4f) << i;
        EXPECT_EQ(actual[i].flags, expected[i].flags) << i;
    }
}

// Heights from elsewhere: every point stands at 42.
class FlatHeightQuery : public dtHeightQuery
{
public:
    dtStatus getHeight(const dtMeshTile*, const dtPolygon*, const float*, float* height) const override
    {
        *height = 42.0f;
        return DT_SUCCESS;
    }
};
}

// Finding nothing is a success with reference 0 and a zeroed point, not a failure, so callers have
// to check the reference.
TEST(NavMeshQuery, NearestPolyOfABoxTouchingNothingIsNone)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    const float center[3] = {50.0f, 3.0f, 50.0f};
    const float extents[3] = {1.0f, 1.0f, 1.0f};
    // The reference and the point start out non-zero so that the checks below prove the call
    // cleared them.
    dtPolyRef ref = 99;
    float nearest[3] = {1, 2, 3};
    EXPECT_EQ(loaded.query.findNearestPoly(center, extents, &loaded.filter, &ref, nearest), DT_SUCCESS);
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(nearest[0], 0.0f);
    EXPECT_EQ(nearest[1], 0.0f);
    EXPECT_EQ(nearest[2], 0.0f);
    // A point above a polygon lands on it.
    const float above[3] = {-5.3f, 0.6f, 2.2f};
    // The box reaches 1 down from y 0.6 and so includes the floor at 0. It also overlaps
    // neighbouring squares, but the one directly below is nearest.
    EXPECT_EQ(loaded.query.findNearestPoly(above, extents, &loaded.filter, &ref, nearest), DT_SUCCESS);
    EXPECT_EQ(ref, loaded.polyAt(-5.3f, 2.2f));
    EXPECT_FLOAT_EQ(nearest[1], 0.0f);
}

// The direct line would be at z 7.02 on reaching x 7, just inside the missing squares that begin
// at z 7. The path therefore has to bend round the wall's corner at (7, 7).
TEST(NavMeshQuery, APathAcrossTheTileBorderBendsAtThePortalEnds)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    const float start[3] = {-5.0f, 0.0f, 9.5f};
    const float end[3] = {9.5f, 0.0f, 6.5f};
    const SearchResult result = FindPath(loaded, start, end, loaded.filter);
    ASSERT_EQ(result.status, DT_SUCCESS);
    ASSERT_GE(result.path.size(), 2u);
    EXPECT_EQ(result.path.front(), loaded.polyAt(-5.0f, 9.5f));
    EXPECT_EQ(result.path.back(), loaded.polyAt(9.5f, 6.5f));
    int crossings = 0;
    // Counts steps from tile 0 into tile 1. The path begins in tile 0 and ends in tile 1, so a
    // detour back over the border would make the count 2.
    for (size_t i = 1; i < result.path.size(); ++i)
        crossings += loaded.mesh.decodePolyIdTile(result.path[i - 1]) == 0 && loaded.mesh.decodePolyIdTile(result.path[i]) == 1;
    EXPECT_EQ(crossings, 1);
    // Every corner between the ends is a portal end (a grid vertex), the last one the wall's corner.
    const std::vector<Corner> corners = Corners(loaded, start, end, result.path);
    // With three corners or more, the entry before the last is distinct from the start. The exact
    // number is left open, since the corridor may add bends before the wall.
    ASSERT_GE(corners.size(), 3u);
    ExpectCorners({corners.front(), corners[corners.size() - 2], corners.back()},
                  {{-5.0f, 9.5f, DT_STRAIGHTPATH_START}, {7.0f, 7.0f, 0}, {9.5f, 6.5f, DT_STRAIGHTPATH_END}});
    for (size_t i = 1; i + 1 < corners.size(); ++i)
    {
        // Grid vertices lie on whole numbers here, so a portal end equals its own rounding.
        EXPECT_EQ(corners[i].x, std::round(corners[i].x)) << i;
        EXPECT_EQ(corners[i].z, std::round(corners[i].z)) << i;
        EXPECT_EQ(corners[i].flags, 0) << i;
    }
}

// The island can be reached only through the connection, so its reference must appear in the path.
// The take-off point carries the connection flag, and the landing point follows as a plain corner.
TEST(NavMeshQuery, AnOffMeshConnectionIsACornerFlaggedAtItsStart)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    const float start[3] = {-5.0f, 0.0f, 8.5f};
    const float end[3] = {9.5f, 0.0f, 9.5f};
    const SearchResult result = FindPath(loaded, start, end, loaded.filter);
    ASSERT_EQ(result.status, DT_SUCCESS);
    // Tile 0, connection 0: the one connection that the fixture adds.
    const dtPolyRef conRef = loaded.mesh.getOffMeshConnectionRef(0, 0);
    EXPECT_NE(std::find(result.path.begin(), result.path.end(), conRef), result.path.end());
    ExpectCorners(Corners(loaded, start, end, result.path), {{-5.0f, 8.5f, DT_STRAIGHTPATH_START},
                                                             {-1.5f, 8.5f, DT_STRAIGHTPATH_OFFMESH_CONNECTION},
                                                             {8.5f, 8.5f, 0},
                                                             {9.5f, 9.5f, DT_STRAIGHTPATH_END}});
}

TEST(NavMeshQuery, ARuntimeOffMeshLinkIsSearchedAndCrossedLikeABakedOne)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    // With the baked connection switched off, the link added below is the only way onto the
    // island.
    ASSERT_EQ(loaded.mesh.setOffMeshConnectionActive(loaded.mesh.getOffMeshConnectionRef(0, 0), false), DT_SUCCESS);
    const float linkStart[3] = {5.5f, 0.0f, 9.5f};
    const float linkEnd[3] = {9.5f, 0.0f, 9.5f};
    const dtPolyRef link = loaded.mesh.addRuntimeOffMeshLink(linkStart, linkEnd, 0, false, 0);
    ASSERT_NE(link, 0u);

    const float start[3] = {5.5f, 0.0f, 5.5f};
    // The goal lies one unit back from the landing point at x 9.5. The path has to land first and
    // then walk back, which keeps the landing visible as a corner of its own.
    const float end[3] = {8.5f, 0.0f, 9.5f};
    const SearchResult result = FindPath(loaded, start, end, loaded.filter);
    ASSERT_EQ(result.status, DT_SUCCESS);
    EXPECT_NE(std::find(result.path.begin(), result.path.end(), link), result.path.end());
    ExpectCorners(Corners(loaded, start, end, result.path), {{5.5f, 5.5f, DT_STRAIGHTPATH_START},
                                                             {5.5f, 9.5f, DT_STRAIGHTPATH_OFFMESH_CONNECTION},
                                                             {9.5f, 9.5f, 0},
                                                             {8.5f, 9.5f, DT_STRAIGHTPATH_END}});
    // Cost is per unit length: a dearer link is still the only way.
    EXPECT_FLOAT_EQ(loaded.query.getCost(link, &loaded.filter), 1.0f);
    // The override takes the place of the cost of 1 that the default filter gives.
    loaded.mesh.setOffMeshConnectionCostOverride(link, 4.0f);
    EXPECT_FLOAT_EQ(loaded.query.getCost(link, &loaded.filter), 4.0f);
    EXPECT_TRUE(loaded.query.passFilter(link, &loaded.filter));
    loaded.mesh.removeRuntimeOffMeshLink(link);
    // Once the link is removed, the reference still held here no longer passes the filter that
    // accepted it before.
    EXPECT_FALSE(loaded.query.passFilter(link, &loaded.filter));
}

// Two tiles that touch only at a corner: (0, 0) over x -10..0, z 0..10 and (1, 1) over x 0..10,
// z 10..20. No border edge joins them, so every path between them takes a connection.
NavMeshDescription CornerTilesDescription()
{
    NavMeshDescription description;
    description.origin = {-10.0f, 0.0f, 0.0f};
    description.maxTiles = 4;
    description.maxPolys = 256;
    description.tiles.push_back(MakeGridTile(0, 0, -10.0f, 0.0f, 10, 10));
    // Grid origins are world coordinates, so the tile indices do not shift them. This tile starts
    // at (0, 10), exactly where the first one ends.
    description.tiles.push_back(MakeGridTile(1, 1, 0.0f, 10.0f, 10, 10));
    return description;
}

TEST(NavMeshQuery, TilesMeetingAtACornerAreJoinedByConnectionsAcrossTheDiagonal)
{
    NavMeshDescription description = CornerTilesDescription();
    NavMeshOffMeshDescription con;
    // The connection spans the shared corner at (0, 10), with each end 1.5 from it along both
    // axes.
    con.start = {-1.5f, 0.0f, 8.5f};
    con.end = {1.5f, 0.0f, 11.5f};
    con.bidirectional = true;
    description.tiles[0].offMeshConnections.push_back(con);
    LoadedNavMesh baked(description);
    ASSERT_EQ(baked.status, DT_SUCCESS);
    const dtPolyRef conRef = baked.mesh.getOffMeshConnectionRef(0, 0);
    const float near[3] = {-5.5f, 0.0f, 5.5f};
    const float far[3] = {5.5f, 0.0f, 15.5f};
    // One bidirectional connection has to serve both directions, and the same reference is
    // expected in the path each time.
    for (bool outward : {true, false})
    {
        const SearchResult result = FindPath(baked, outward ? near : far, outward ? far : near, baked.filter);
        ASSERT_EQ(result.status, DT_SUCCESS) << outward;
        EXPECT_EQ(result.path.back(), baked.polyAt(outward ? far[0] : near[0], outward ? far[2] : near[2])) << outward;
        EXPECT_NE(std::find(result.path.begin(), result.path.end(), conRef), result.path.end()) << outward;
    }

    // The same join made at run time, each way: the far tile lies beyond both bounds.
    LoadedNavMesh live(CornerTilesDescription());
    const float ends[2][3] = {{-1.5f, 0.0f, 8.5f}, {1.5f, 0.0f, 11.5f}};
    // Each entry names the end the link starts from and the side expected on it. Detour numbers
    // eight sides around a tile, with opposite ones 4 apart, so the way out is 1 and the way back
    // 5.
    const struct
    {
        int from;
        uint8_t side;
    } ways[] = {{0, 1}, {1, 5}};
    for (const auto& way : ways)
    {
        const float* from = ends[way.from];
        const float* to = ends[1 - way.from];
        // Links are added one direction at a time and removed before the next pass, so the return
        // path cannot lean on the outward link.
        const dtPolyRef link = live.mesh.addRuntimeOffMeshLink(from, to, 0, false, 0);
        ASSERT_NE(link, 0u) << way.from;
        EXPECT_EQ(live.mesh.getRuntimeOffMeshLink(link)->side, way.side) << way.from;
        const float* start = way.from == 0 ? near : far;
        const float* end = way.from == 0 ? far : near;
        const SearchResult result = FindPath(live, start, end, live.filter);
        ASSERT_EQ(result.status, DT_SUCCESS) << way.from;
        EXPECT_EQ(result.path.back(), live.polyAt(end[0], end[2])) << way.from;
        EXPECT_NE(std::find(result.path.begin(), result.path.end(), link), result.path.end()) << way.from;
        live.mesh.removeRuntimeOffMeshLink(link);
        // Without a link the search still yields a partial path inside the starting tile, so there
        // is a last polygon to read, but it is not the goal.
        EXPECT_NE(FindPath(live, start, end, live.filter).path.back(), live.polyAt(end[0], end[2]))
            << "without the link the far tile is out of reach";
    }
}

// With the connection off, the island is cut off. The search still succeeds, ending at the polygon
// it reached that lies nearest to the goal.
TEST(NavMeshQuery, AnUnreachableEndGivesAPartialPathToTheNearestPolygon)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    ASSERT_EQ(loaded.mesh.setOffMeshConnectionActive(loaded.mesh.getOffMeshConnectionRef(0, 0), false), DT_SUCCESS);
    const float start[3] = {-5.0f, 0.0f, 5.5f};
    const float end[3] = {9.5f, 0.0f, 8.5f};
    const SearchResult result = FindPath(loaded, start, end, loaded.filter);
    // The success bit together with Detour's partial-result bit, written as a number so that the
    // raw value is checked too.
    EXPECT_EQ(result.status, 0x40000040u);
    ASSERT_FALSE(result.path.empty());
    EXPECT_EQ(result.path.front(), loaded.polyAt(-5.0f, 5.5f));
    // The goal is in row 8 and row 7 is missing in that column, so the closest square that can be
    // reached is the one in row 6.
    EXPECT_EQ(result.path.back(), loaded.polyAt(9.5f, 6.5f));
}

TEST(NavMeshQuery, SearchesCheckTheirEndsAndRunInSlices)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    const float start[3] = {-9.5f, 0.0f, 0.5f};
    const float end[3] = {6.5f, 0.0f, 0.5f};
    const dtPolyRef startRef = loaded.polyAt(-9.5f, 0.5f);
    const dtPolyRef endRef = loaded.polyAt(6.5f, 0.5f);

    dtQueryFilter excluding;
    // The squares have area 0 and thus flag 1, so a filter that includes only flag 2 shuts out
    // both ends. That is a plain failure, whereas a bad reference below also sets the
    // invalid-parameter bit.
    excluding.setIncludeFlags(2);
    EXPECT_EQ(loaded.query.initSlicedFindPath(startRef, endRef, start, end, &excluding), DT_FAILURE);
    EXPECT_EQ(loaded.query.initSlicedFindPath(0, endRef, start, end, &loaded.filter), DT_FAILURE | DT_INVALID_PARAM);
    // The start is polygon 0 of tile 0. With 8 polygon bits, adding 400 = 256 + 144 carries into
    // the tile bits and names polygon 144 of tile 1, which has only 95 squares.
    EXPECT_EQ(loaded.query.initSlicedFindPath(startRef, startRef + 400, start, end, &loaded.filter),
              DT_FAILURE | DT_INVALID_PARAM);
    dtPolyRef path[4];
    int count = 7;
    // The last init failed, so there is no search to finish. The count is still reset from 7 to 0.
    EXPECT_EQ(loaded.query.finalizeSlicedFindPath(path, &count, 4), DT_FAILURE);
    EXPECT_EQ(count, 0);

    // Two iterations at a time: still searching; then the path, cut to the buffer.
    ASSERT_EQ(loaded.query.initSlicedFindPath(startRef, endRef, start, end, &loaded.filter), DT_IN_PROGRESS);
    int done = 0;
    EXPECT_EQ(loaded.query.updateSlicedFindPath(2, &done), DT_IN_PROGRESS);
    EXPECT_EQ(done, 2);
    dtStatus status = DT_IN_PROGRESS;
    while (dtStatusInProgress(status))
        status = loaded.query.updateSlicedFindPath(2, &done);
    EXPECT_EQ(status, DT_SUCCESS);
    // The route needs at least 17 squares, from x -9.5 to 6.5, but the buffer takes 4. The part
    // next to the start is kept, and the status says it was cut.
    EXPECT_EQ(loaded.query.finalizeSlicedFindPath(path, &count, 4), DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(path[0], startRef);

    // The same polygon at both ends is found at once.
    EXPECT_EQ(loaded.query.initSlicedFindPath(startRef, startRef, start, start, &loaded.filter), DT_SUCCESS);
    EXPECT_EQ(loaded.query.finalizeSlicedFindPath(path, &count, 4), DT_SUCCESS);
    EXPECT_EQ(count, 1);

    // A partial finalize ends at the last polygon of an existing path that the search reached.
    ASSERT_EQ(loaded.query.initSlicedFindPath(startRef, endRef, start, end, &loaded.filter), DT_IN_PROGRESS);
    // Three iterations are enough to reach the next square but not the one at x 2.5, which is 12
    // steps away.
    loaded.query.updateSlicedFindPath(3, nullptr);
    const dtPolyRef existing[] = {startRef, loaded.polyAt(-8.5f, 0.5f), loaded.polyAt(2.5f, 0.5f)};
    // An empty existing path is refused, yet the search stays usable for the call that follows.
    EXPECT_EQ(loaded.query.finalizeSlicedFindPathPartial(existing, 0, path, &count, 4), DT_FAILURE);
    EXPECT_EQ(loaded.query.finalizeSlicedFindPathPartial(existing, 3, path, &count, 4), DT_SUCCESS);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(path[1], existing[1]);
}

// Covers the limits of findStraightPath: no room at all, an invalid first polygon, room for just
// the start, and a corridor whose polygons do not touch. Flags and references are optional outputs
// and are passed as null throughout.
TEST(NavMeshQuery, StraightPathsNeedRoomForTheStart)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    const float start[3] = {-5.5f, 0.0f, 5.5f};
    const float end[3] = {-4.5f, 0.0f, 5.5f};
    const dtPolyRef path[] = {loaded.polyAt(-5.5f, 5.5f), loaded.polyAt(-4.5f, 5.5f)};
    float points[9];
    int count = 5;
    EXPECT_EQ(loaded.query.findStraightPath(start, end, path, 2, points, nullptr, nullptr, &count, 0),
              DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(count, 0);
    const dtPolyRef none[] = {0};
    EXPECT_EQ(loaded.query.findStraightPath(start, end, none, 1, points, nullptr, nullptr, &count, 3),
              DT_FAILURE | DT_INVALID_PARAM);
    // Room for one point is accepted: the start is written and the status reports that the rest
    // did not fit.
    EXPECT_EQ(loaded.query.findStraightPath(start, end, path, 2, points, nullptr, nullptr, &count, 1),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 1);
    // A path that breaks off ends on the boundary of its last good polygon.
    const dtPolyRef broken[] = {path[0], loaded.polyAt(5.5f, 5.5f)};
    EXPECT_EQ(loaded.query.findStraightPath(start, end, broken, 2, points, nullptr, nullptr, &count, 3),
              DT_SUCCESS | DT_PARTIAL_RESULT);
    ASSERT_EQ(count, 2);
    // The second square is in the other tile and does not adjoin the first, so the end at x -4.5
    // is pulled back to the first square's edge at x -5. Index 3 is the x of the second point.
    EXPECT_FLOAT_EQ(points[3], -5.0f);
}

TEST(NavMeshQuery, RaycastWithCostAddsTheAreaCostOfEachStretch)
{
    NavMeshDescription description;
    // A digit in a cell sets its area: x 0 to 5 has area 0, and x 5 to 10 has area 1.
    description.tiles.push_back(MakeGridTile(0, 0, 0.0f, 0.0f, 10, 1, {"0000011111"}));
    LoadedNavMesh loaded(description);
    ASSERT_EQ(loaded.status, DT_SUCCESS);
    dtQueryFilter filter;
    filter.setAreaCost(1, 3.0f);
    const float start[3] = {0.0f, 0.0f, 0.5f};
    const float end[3] = {10.0f, 0.0f, 0.5f};
    // Height and normal start at 1 so that the zeros expected below show they were written.
    float t = 0, cost = 0, height = 1, normal[3] = {1, 1, 1};
    uint32_t mask = 0;
    ASSERT_EQ(loaded.query.raycastWithCost(loaded.polyAt(0.5f, 0.5f), start, end, &filter, &t, normal, &mask, &cost,
                                           &height),
              DT_SUCCESS);
    // A ray that reaches its end without a hit gives t = 1 here, even though the end lies on the
    // strip's outer edge.
    EXPECT_EQ(t, 1.0f);
    // Five units at cost 1 and five at cost 3: 5 + 15 = 20.
    EXPECT_NEAR(cost, 20.0f, 1e-4f);
    // Only the flag of area 1, where the ray ends. Flags gathered along the way would have given
    // 3.
    EXPECT_EQ(mask, 2u);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_FLOAT_EQ(height, 0.0f);

    // A polygon outside the filter stops the cast at an infinite cost.
    filter.setIncludeFlags(1);
    ASSERT_EQ(loaded.query.raycastWithCost(loaded.polyAt(0.5f, 0.5f), start, end, &filter, &t, nullptr, &mask, &cost,
                                           nullptr),
              DT_SUCCESS);
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_EQ(cost, FLT_MAX);
    EXPECT_EQ(mask, 2u);

    // Past the strip's end: a wall at x 10, facing back.
    const float beyond[3] = {20.0f, 0.0f, 0.5f};
    // The filter admits both areas again, leaving the strip's end at x 10 as the only obstacle.
    // That is half of the 20 units, and with no polygon behind the edge the mask is 0.
    filter.setIncludeFlags(0xffffffff);
    ASSERT_EQ(loaded.query.raycastWithCost(loaded.polyAt(0.5f, 0.5f), start, beyond, &filter, &t, normal, &mask, &cost,
                                           nullptr),
              DT_SUCCESS);
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_EQ(mask, 0u);
    EXPECT_FLOAT_EQ(normal[0], -1.0f);
    EXPECT_EQ(loaded.query.raycastWithCost(0, start, end, &filter, &t, nullptr, &mask, &cost, nullptr),
              DT_FAILURE | DT_INVALID_PARAM);
}

// Unlike raycastWithCost, this cast reports an unobstructed ray as t = FLT_MAX rather than 1, so t
// has to be tested before it is used to scale the ray.
TEST(NavMeshQuery, RaycastsReportTheirPolygonsAndWalls)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    float t = 0, hit[3] = {}, normal[3] = {};
    dtPolyRef path[8];
    int count = 0;

    const float inside[3] = {-5.5f, 0.0f, 5.5f};
    const float insideEnd[3] = {-5.2f, 0.0f, 5.8f};
    ASSERT_EQ(loaded.query.raycast(loaded.polyAt(-5.5f, 5.5f), inside, insideEnd, &loaded.filter, &t, hit, normal,
                                   path, &count, 8),
              DT_SUCCESS);
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_EQ(count, 1);

    const float across[3] = {-0.5f, 0.0f, 5.5f};
    const float acrossEnd[3] = {3.5f, 0.0f, 5.5f};
    ASSERT_EQ(loaded.query.raycast(loaded.polyAt(-0.5f, 5.5f), across, acrossEnd, &loaded.filter, &t, hit, normal,
                                   path, &count, 8),
              DT_SUCCESS);
    EXPECT_EQ(t, FLT_MAX);
    // From x -0.5 to 3.5 the ray touches five unit squares, one in tile 0 and four in tile 1.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(path[1], loaded.polyAt(0.5f, 5.5f));

    const float wallStart[3] = {6.5f, 0.0f, 7.5f};
    const float wallEnd[3] = {9.5f, 0.0f, 7.5f};
    ASSERT_EQ(loaded.query.raycast(loaded.polyAt(6.5f, 7.5f), wallStart, wallEnd, &loaded.filter, &t, hit, normal,
                                   path, &count, 8),
              DT_SUCCESS);
    // The wall at x 7 is 0.5 away on a ray 3 long, which gives 1/6.
    EXPECT_NEAR(t, 1.0f / 6.0f, 1e-5f);
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(normal[0], -1.0f);
    EXPECT_FLOAT_EQ(hit[0], 7.0f);
    // A buffer too small still follows the ray.
    ASSERT_EQ(loaded.query.raycast(loaded.polyAt(-0.5f, 5.5f), across, acrossEnd, &loaded.filter, &t, hit, normal,
                                   path, &count, 2),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    // Only the list of polygons is cut short. The ray still runs to its end and finds no wall.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(t, FLT_MAX);
}

// A move yields the final position and the polygons passed on the way, start included. Being
// stopped by a wall still counts as success, so callers have to compare the result with the
// target.
TEST(NavMeshQuery, SurfaceMovesFollowPortalsAndStopAtWalls)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    float result[3];
    dtPolyRef visited[16];
    int count = 0;

    const float start[3] = {-0.5f, 0.0f, 5.5f};
    const float end[3] = {1.5f, 0.0f, 5.2f};
    ASSERT_EQ(loaded.query.moveAlongSurface(loaded.polyAt(-0.5f, 5.5f), start, end, &loaded.filter, result, visited,
                                            &count, 16),
              DT_SUCCESS);
    EXPECT_FLOAT_EQ(result[0], 1.5f);
    EXPECT_FLOAT_EQ(result[2], 5.2f);
    // One square in tile 0 and two in tile 1, so the move crosses the tile border like any other
    // edge.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(visited[0], loaded.polyAt(-0.5f, 5.5f));
    EXPECT_EQ(visited[2], loaded.polyAt(1.5f, 5.5f));

    // Into the wall: stopped on it, in the polygon before it.
    const float wallStart[3] = {6.5f, 0.0f, 7.5f};
    const float wallEnd[3] = {7.3f, 0.0f, 7.5f};
    ASSERT_EQ(loaded.query.moveAlongSurface(loaded.polyAt(6.5f, 7.5f), wallStart, wallEnd, &loaded.filter, result,
                                            visited, &count, 16),
              DT_SUCCESS);
    // The target at x 7.3 lies in a missing square. The position is held at the edge x 7 and keeps
    // its z.
    EXPECT_FLOAT_EQ(result[0], 7.0f);
    EXPECT_FLOAT_EQ(result[2], 7.5f);
    EXPECT_EQ(count, 1);

    // A start outside the filter does not move.
    dtQueryFilter excluding;
    // The squares carry flag 1, so the start polygon fails this filter: a plain failure, unlike
    // the invalid reference 0 below.
    excluding.setIncludeFlags(2);
    EXPECT_EQ(loaded.query.moveAlongSurface(loaded.polyAt(6.5f, 7.5f), wallStart, wallEnd, &excluding, result, visited,
                                            &count, 16),
              DT_FAILURE);
    EXPECT_EQ(loaded.query.moveAlongSurface(0, wallStart, wallEnd, &loaded.filter, result, visited, &count, 16),
              DT_FAILURE | DT_INVALID_PARAM);
}

TEST(NavMeshQuery, TheNeighbourhoodGathersPolygonsWhosePortalsLieWithinTheRadius)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    const float center[3] = {-5.5f, 0.0f, 5.5f};
    dtPolyRef refs[16], parents[16];
    int count = 0;
    const dtPolyRef start = loaded.polyAt(-5.5f, 5.5f);
    ASSERT_EQ(loaded.query.findLocalNeighbourhood(start, center, 1.2f, &loaded.filter, refs, parents, &count, 16),
              DT_SUCCESS);
    // The square itself, its four side neighbours and the four diagonal ones.
    EXPECT_EQ(count, 9);
    EXPECT_EQ(refs[0], start);
    EXPECT_EQ(parents[0], 0u);
    // A parent has to stand earlier in the list than its child, so the results can be walked in
    // order. The start has parent 0 and is left out.
    for (int i = 1; i < count; ++i)
        EXPECT_NE(std::find(refs, refs + i, parents[i]), refs + i) << i;

    EXPECT_EQ(loaded.query.findLocalNeighbourhood(start, center, 1.2f, &loaded.filter, refs, nullptr, &count, 4),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 4);
    // Even a buffer of size 0 is accepted: nothing is written, and the status says that results
    // were dropped.
    EXPECT_EQ(loaded.query.findLocalNeighbourhood(start, center, 1.2f, &loaded.filter, refs, nullptr, &count, 0),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 0);
}

TEST(NavMeshQuery, WallSegmentsComeWithTheirPortalsWhenAskedFor)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    // A segment takes six floats, the x, y and z of each of its two ends.
    float segments[18 * 6];
    dtPolyRef refs[18];
    int count = 0;
    struct Case
    {
        float x, z;
        int walls, withPortals;
    };
    // An open square; one at the tile border; one beside the wall.
    const Case cases[] = {{-5.5f, 5.5f, 0, 4}, {-0.5f, 5.5f, 0, 4}, {6.5f, 7.5f, 1, 4}};
    for (const Case& c : cases)
    {
        const dtPolyRef ref = loaded.polyAt(c.x, c.z);
        // Passing null for the references asks for walls only. With an array, the edges open to
        // neighbours are returned as well, so both counts are checked per square.
        ASSERT_EQ(loaded.query.getPolyWallSegments(ref, &loaded.filter, segments, nullptr, &count, 18), DT_SUCCESS);
        EXPECT_EQ(count, c.walls) << c.x;
        ASSERT_EQ(loaded.query.getPolyWallSegments(ref, &loaded.filter, segments, refs, &count, 18), DT_SUCCESS);
        EXPECT_EQ(count, c.withPortals) << c.x;
    }
    const dtPolyRef besideWall = loaded.polyAt(6.5f, 7.5f);
    ASSERT_EQ(loaded.query.getPolyWallSegments(besideWall, &loaded.filter, segments, nullptr, &count, 18), DT_SUCCESS);
    // Indices 0 and 3 are the x of the two ends, so the segment runs along the wall at x 7.
    EXPECT_FLOAT_EQ(segments[0], 7.0f);
    EXPECT_FLOAT_EQ(segments[3], 7.0f);
    EXPECT_EQ(loaded.query.getPolyWallSegments(besideWall, &loaded.filter, segments, refs, &count, 2),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 2);

    // Part of a border edge shared: the rest is a wall.
    NavMeshDescription shifted = MakeTwoTileDescription();
    // The new tile starts at z 1.5 with squares of 2 units, so its border meets only the upper
    // half of the tile 0 square that covers z 1 to 2.
    shifted.tiles[1] = MakeGridTile(1, 0, 0.0f, 1.5f, 5, 4);
    shifted.tiles[1].grids[0].cellSize = 2.0f;
    LoadedNavMesh partial(shifted);
    ASSERT_EQ(partial.query.getPolyWallSegments(partial.polyAt(-0.5f, 1.5f), &partial.filter, segments, nullptr,
                                                &count, 18),
              DT_SUCCESS);
    ASSERT_EQ(count, 1);
    // Link bounds are stored in steps of 1/255 of the edge. Measured from z 2, half the edge is
    // 127.5 steps and is kept as 127, so the wall starts near z 1.502 instead of 1.5 and runs to z
    // 1.
    EXPECT_NEAR(segments[2], 2.0f - 127.0f / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(segments[5], 1.0f);
}

TEST(NavMeshQuery, HeightsComeFromTheDetailTrianglesOrTheHeightProvider)
{
    NavMeshDescription description;
    NavMeshTileDescription tile;
    NavMeshPolygonDescription slope;
    // The surface rises with x by half a unit per unit, from height 0 at x 0 to 2 at x 4.
    slope.verts = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, {4.0f, 2.0f, 4.0f}, {4.0f, 2.0f, 0.0f}};
    tile.polygons.push_back(slope);
    description.tiles.push_back(tile);
    description.tiles.push_back(tile);
    description.tiles[1].x = 1;
    description.tiles[1].heightMesh = true;
    // The second tile is a copy moved 10 along x, so x 11 there matches x 1 here.
    for (NavMeshPolygonDescription& polygon : description.tiles[1].polygons)
        for (auto& v : polygon.verts)
            v[0] += 10.0f;
    LoadedNavMesh loaded(description);
    ASSERT_EQ(loaded.status, DT_SUCCESS);

    const float pos[3] = {1.0f, 5.0f, 2.0f};
    // The search height is 1 because the surface is at 0.5 here and polyAt looks 1 up and down.
    const dtPolyRef ref = loaded.polyAt(1.0f, 2.0f, 1.0f);
    float height = 0.0f, closest[3];
    ASSERT_EQ(loaded.query.getPolyHeight(ref, pos, &height), DT_SUCCESS);
    // Half of x 1. The 5 in pos.y plays no part in the result.
    EXPECT_FLOAT_EQ(height, 0.5f);
    // Outside in x-z: the nearest edge point, on the surface.
    const float outside[3] = {6.0f, 0.0f, 2.0f};
    ASSERT_EQ(loaded.query.closestPointOnPoly(ref, outside, closest), DT_SUCCESS);
    // From x 6 the point is brought back to the edge at x 4, where the slope is 2 high.
    EXPECT_FLOAT_EQ(closest[0], 4.0f);
    EXPECT_FLOAT_EQ(closest[1], 2.0f);

    // A height-mesh tile has no heights of its own; the polygon's fan still places points.
    const float far[3] = {11.0f, 5.0f, 2.0f};
    const dtPolyRef meshRef = loaded.polyAt(11.0f, 2.0f, 1.0f);
    EXPECT_EQ(loaded.query.getPolyHeight(meshRef, far, &height), DT_FAILURE);
    ASSERT_EQ(loaded.query.closestPointOnPoly(meshRef, far, closest), DT_SUCCESS);
    EXPECT_FLOAT_EQ(closest[1], 0.5f);
    FlatHeightQuery provider;
    // The query is handed the address of a local object, which has to outlive the height calls
    // made through it.
    loaded.query.setHeightQuery(&provider);
    ASSERT_EQ(loaded.query.getPolyHeight(meshRef, far, &height), DT_SUCCESS);
    // The value is 42 and not the fan's 0.5, so the provider supplied it.
    EXPECT_FLOAT_EQ(height, 42.0f);
    // An invalid reference is still refused when a provider is set.
    EXPECT_EQ(loaded.query.getPolyHeight(0, far, &height), DT_FAILURE | DT_INVALID_PARAM);
}
