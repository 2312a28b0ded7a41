/*
 * Edits a dtAgentCorridor, a list of polygons with a position in front and a target at the back,
 * and checks that the list is patched rather than searched anew. One test feeds the merge
 * functions plain numbers. The others load a two-tile mesh, lay a corridor on it with
 * CorridorOnMesh, change it by moves, shortcuts or off-mesh steps, and compare what is left with
 * polygons looked up by square centre. The mesh is declared before the corridor helper, which
 * keeps a reference to it and so must go first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/navmesh/pathfinding/AgentCorridor.h"
#include "Tests/Runtime/navmesh/pathfinding/NavMeshFixtures.h"

namespace
{
using Path = std::vector<dtPolyRef>;

// A corridor on the loaded mesh from start along the given squares (x, z of their centres).
class CorridorOnMesh
{
public:
    explicit CorridorOnMesh(LoadedNavMesh& loaded) : m_Loaded(loaded) { EXPECT_TRUE(corridor.init(&loaded.mesh, 256)); }
    ~CorridorOnMesh() { corridor.release(); }

    // reset puts the position on the first polygon, then setCorridor supplies the whole path and
    // the target; it takes no position, so the order matters. squares must hold at least one
    // entry, since front() of an empty path is undefined.
    void set(const float* start, const std::vector<std::pair<float, float>>& squares, const float* target)
    {
        Path path;
        for (const auto& [x, z] : squares)
            path.push_back(m_Loaded.polyAt(x, z));
        corridor.reset(path.front(), start);
        corridor.setCorridor(target, &m_Loaded.query, path.data(), static_cast<int>(path.size()), false);
    }

    // Returns a copy, so a test can keep the path from before a change and compare it afterwards.
    Path path() const { return Path(corridor.getPath(), corridor.getPath() + corridor.getPathCount()); }

    dtAgentCorridor corridor;

private:
    LoadedNavMesh& m_Loaded;
};
}

TEST(AgentCorridor, MergesReplaceTheCommonPartOfThePath)
{
    struct Case
    {
        const char* name;
        // The arguments are the path, its length, its capacity, the visited polygons and their
        // count; the result is the new length.
        int (*merge)(dtPolyRef*, int, int, const dtPolyRef*, int);
        Path path;
        Path visited;
        // The capacity told to the merge, which may be less than the buffer really has.
        int maxPath;
        Path expected;
    };
    // A start move keeps the path from the shared polygon on and puts the rest of visited,
    // reversed, in front: {2, 1} on {2, 3, 4} gives {1, 2, 3, 4}, and a capacity of 3 drops the 4.
    // An end move keeps the path up to the shared polygon and appends what follows it in visited.
    // A shortcut replaces the path as far as the polygon where both meet again, here 4. With
    // nothing shared, the path stays as it was.
    const Case cases[] = {
        {"start moved", dtMergeCorridorStartMoved, {1, 2, 3, 4}, {1, 5, 2}, 8, {2, 3, 4}},
        {"start moved back", dtMergeCorridorStartMoved, {2, 3, 4}, {2, 1}, 8, {1, 2, 3, 4}},
        {"start moved, nothing shared", dtMergeCorridorStartMoved, {1, 2}, {7, 8}, 8, {1, 2}},
        {"start moved, cut", dtMergeCorridorStartMoved, {2, 3, 4}, {2, 1}, 3, {1, 2, 3}},
        {"end moved", dtMergeCorridorEndMoved, {1, 2, 3}, {3, 6, 7}, 8, {1, 2, 3, 6, 7}},
        {"end moved back", dtMergeCorridorEndMoved, {1, 2, 3}, {3, 2}, 8, {1, 2}},
        {"end moved, cut", dtMergeCorridorEndMoved, {1, 2, 3}, {3, 6, 7}, 4, {1, 2, 3, 6}},
        {"shortcut", dtMergeCorridorStartShortcut, {1, 2, 3, 4, 5}, {1, 9, 4}, 8, {1, 9, 4, 5}},
        {"shortcut to the start", dtMergeCorridorStartShortcut, {1, 2, 3}, {1}, 8, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        Path path = c.path;
        // The merge writes in place and may lengthen the path, so the buffer needs room for the
        // largest maxPath in the table, 8. The real length is still passed from c.path.
        path.resize(8);
        const int count = c.merge(path.data(), static_cast<int>(c.path.size()), c.maxPath, c.visited.data(),
                                  static_cast<int>(c.visited.size()));
        EXPECT_EQ(Path(path.begin(), path.begin() + count), c.expected) << c.name;
    }
}

TEST(AgentCorridor, SetCorridorNeedsAPolygonAndLiftsTheTargetOntoIt)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    CorridorOnMesh on(loaded);
    const float start[3] = {-5.5f, 0.0f, 5.5f};
    // The target hangs 3 above the floor; the height of 0 expected below shows that it is moved
    // onto the last polygon.
    const float target[3] = {-3.5f, 3.0f, 5.5f};
    on.set(start, {{-5.5f, 5.5f}, {-4.5f, 5.5f}, {-3.5f, 5.5f}}, target);
    EXPECT_TRUE(on.corridor.isValid());
    EXPECT_EQ(on.corridor.getPathCount(), 3);
    EXPECT_FLOAT_EQ(on.corridor.getTarget()[1], 0.0f);

    // An empty path makes the corridor invalid but leaves the old three polygons in place, so the
    // path count alone does not tell whether a corridor can be used.
    on.corridor.setCorridor(target, &loaded.query, nullptr, 0, false);
    EXPECT_FALSE(on.corridor.isValid());
    EXPECT_EQ(on.corridor.getPathCount(), 3);
}

TEST(AgentCorridor, StandingOnTheFirstCornerGivesTheNextOnes)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    CorridorOnMesh on(loaded);
    // Round the corner of the wall at (7, 7).
    const float start[3] = {6.5f, 0.0f, 9.5f};
    const float target[3] = {9.5f, 0.0f, 6.5f};
    // The path runs down the column at x = 6.5 and then along the row at z = 6.5. A straight line
    // between the ends would cut through the wall, so the walk has to bend at (7, 7).
    on.set(start, {{6.5f, 9.5f}, {6.5f, 8.5f}, {6.5f, 7.5f}, {6.5f, 6.5f}, {7.5f, 6.5f}, {8.5f, 6.5f}, {9.5f, 6.5f}},
           target);
    // Room for four corners of three floats, matching the limit of 4 passed to findCorners.
    float verts[12];
    uint8_t flags[4];
    dtPolyRef polys[4];
    int count = 0;
    ASSERT_EQ(on.corridor.findCorners(verts, flags, polys, &count, 4, &loaded.query), DT_SUCCESS);
    ASSERT_EQ(count, 2);
    EXPECT_FLOAT_EQ(verts[0], 7.0f);
    EXPECT_FLOAT_EQ(verts[2], 7.0f);
    EXPECT_EQ(flags[1], DT_STRAIGHTPATH_END);

    // About 0.007 from the wall corner in the plane, near enough for findCorners to leave that
    // corner out. An agent would otherwise steer at a point it already stands on. The target moves
    // up to index 0.
    const float onCorner[3] = {7.0f - 0.005f, 0.0f, 7.0f + 0.005f};
    on.corridor.movePosition(onCorner, &loaded.query, &loaded.filter);
    ASSERT_EQ(on.corridor.findCorners(verts, flags, polys, &count, 4, &loaded.query), DT_SUCCESS);
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(verts[0], 9.5f);
    EXPECT_EQ(flags[0], DT_STRAIGHTPATH_END);
}

TEST(AgentCorridor, SurfaceMovesTrimAndExtendThePath)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    CorridorOnMesh on(loaded);
    const float start[3] = {-5.5f, 0.0f, 5.5f};
    const float target[3] = {-2.5f, 0.0f, 5.5f};
    on.set(start, {{-5.5f, 5.5f}, {-4.5f, 5.5f}, {-3.5f, 5.5f}, {-2.5f, 5.5f}}, target);

    // Straight above: nothing happens.
    const float above[3] = {-5.5f, 3.0f, 5.5f};
    on.corridor.movePosition(above, &loaded.query, &loaded.filter);
    EXPECT_FLOAT_EQ(on.corridor.getPos()[1], 0.0f);
    EXPECT_EQ(on.corridor.getPathCount(), 4);

    // x = -4.2 lies in the second square, so the first one is dropped from the path, and the
    // height of 0.5 is brought back to the floor.
    const float ahead[3] = {-4.2f, 0.5f, 5.5f};
    on.corridor.movePosition(ahead, &loaded.query, &loaded.filter);
    EXPECT_FLOAT_EQ(on.corridor.getPos()[0], -4.2f);
    EXPECT_FLOAT_EQ(on.corridor.getPos()[1], 0.0f);
    EXPECT_EQ(on.path(), (Path{loaded.polyAt(-4.5f, 5.5f), loaded.polyAt(-3.5f, 5.5f), loaded.polyAt(-2.5f, 5.5f)}));

    // The target goes from the square at -2.5 to the one at -0.5, which appends two polygons to
    // the three that are left.
    const float further[3] = {-0.5f, 0.0f, 5.5f};
    on.corridor.moveTargetPosition(further, &loaded.query, &loaded.filter);
    EXPECT_FLOAT_EQ(on.corridor.getTarget()[0], -0.5f);
    EXPECT_EQ(on.corridor.getLastPoly(), loaded.polyAt(-0.5f, 5.5f));
    EXPECT_EQ(on.corridor.getPathCount(), 5);

    // Only the last polygon remains and the position jumps to the target, so the corridor now
    // stands at -0.5.
    on.corridor.collapseToEnd();
    EXPECT_EQ(on.corridor.getPathCount(), 1);
    EXPECT_FLOAT_EQ(on.corridor.getPos()[0], -0.5f);

    // A move from a polygon that is gone leaves the corridor invalid.
    ASSERT_EQ(loaded.mesh.removeTile(loaded.mesh.getTileRef(loaded.mesh.getTile(0)), nullptr, nullptr), DT_SUCCESS);
    on.corridor.movePosition(start, &loaded.query, &loaded.filter);
    EXPECT_FALSE(on.corridor.isValid());
}

TEST(AgentCorridor, ShortcutsMergeOnlyWhatTheyFound)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    CorridorOnMesh on(loaded);
    const float start[3] = {-9.5f, 0.0f, 0.5f};

    // A detour up a row and back: a search of two iterations finds the direct step.
    const float near[3] = {-8.5f, 0.0f, 0.5f};
    // The second and third squares are the detour; the two ends are neighbours, so the path
    // shrinks from four polygons to two.
    on.set(start, {{-9.5f, 0.5f}, {-9.5f, 1.5f}, {-8.5f, 1.5f}, {-8.5f, 0.5f}}, near);
    EXPECT_TRUE(on.corridor.optimizePathTopology(&loaded.query, &loaded.filter));
    EXPECT_EQ(on.path(), (Path{loaded.polyAt(-9.5f, 0.5f), loaded.polyAt(-8.5f, 0.5f)}));

    // Twenty squares away: the search needs more than its eight iterations and nothing changes.
    const float far[3] = {9.5f, 0.0f, 0.5f};
    // The same detour, followed by nineteen squares from -8.5 to 9.5, gives 22 polygons.
    std::vector<std::pair<float, float>> squares = {{-9.5f, 0.5f}, {-9.5f, 1.5f}, {-8.5f, 1.5f}};
    for (float x = -8.5f; x < 10.0f; x += 1.0f)
        squares.push_back({x, 0.5f});
    on.set(start, squares, far);
    const Path before = on.path();
    EXPECT_FALSE(on.corridor.optimizePathTopology(&loaded.query, &loaded.filter));
    EXPECT_EQ(on.path(), before);

    // In sight: the ray cast replaces the detour.
    EXPECT_TRUE(on.corridor.optimizePathVisibility(near, &loaded.query, &loaded.filter));
    // The failed search above left the detour in the path, so it is still there to be cut. Only
    // the part up to near is replaced, which takes out the two detour squares and leaves 20
    // polygons.
    EXPECT_EQ(on.path().size(), before.size() - 2);
    EXPECT_EQ(on.path()[1], loaded.polyAt(-8.5f, 0.5f));
}

TEST(AgentCorridor, SteppingOverAnOffMeshConnection)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    CorridorOnMesh on(loaded);
    const dtPolyRef conRef = loaded.mesh.getOffMeshConnectionRef(0, 0);
    const float start[3] = {-2.5f, 0.0f, 8.5f};
    const float target[3] = {9.0f, 0.0f, 9.0f};
    float from[3], to[3];

    // The connection as the last polygon: refused, nothing changes.
    on.set(start, {{-2.5f, 8.5f}, {-1.5f, 8.5f}}, target);
    // The step needs a polygon behind the connection to land on, and this path has none.
    Path path = {loaded.polyAt(-2.5f, 8.5f), loaded.polyAt(-1.5f, 8.5f), conRef};
    on.corridor.setCorridor(target, &loaded.query, path.data(), 3, false);
    EXPECT_FALSE(on.corridor.moveOverOffMeshConnection(conRef, from, to, &loaded.query));
    EXPECT_EQ(on.path(), path);
    // Also when it is the only polygon.
    on.corridor.setCorridor(target, &loaded.query, &conRef, 1, false);
    const float before = on.corridor.getPos()[0];
    EXPECT_FALSE(on.corridor.moveOverOffMeshConnection(conRef, from, to, &loaded.query));
    EXPECT_EQ(on.path(), (Path{conRef}));
    EXPECT_EQ(on.corridor.getPos()[0], before);

    // With a landing polygon the same call succeeds. It drops everything up to and including the
    // connection, reports both ends, and sets the position to the far one.
    path.push_back(loaded.polyAt(8.5f, 8.5f));
    on.corridor.setCorridor(target, &loaded.query, path.data(), 4, false);
    ASSERT_TRUE(on.corridor.moveOverOffMeshConnection(conRef, from, to, &loaded.query));
    EXPECT_FLOAT_EQ(from[0], -1.5f);
    EXPECT_FLOAT_EQ(to[0], 8.5f);
    EXPECT_FLOAT_EQ(on.corridor.getPos()[0], 8.5f);
    EXPECT_EQ(on.path(), (Path{loaded.polyAt(8.5f, 8.5f)}));
}

TEST(AgentCorridor, AnOffMeshChangeMakesTheCorridorStale)
{
    LoadedNavMesh loaded(MakeTwoTileDescription());
    CorridorOnMesh on(loaded);
    const float start[3] = {-5.5f, 0.0f, 5.5f};
    on.corridor.reset(loaded.polyAt(-5.5f, 5.5f), start);
    EXPECT_FALSE(on.corridor.isStale());
    // The corridor holds one polygon and not the connection, yet it turns stale, so staleness does
    // not depend on whether the path uses what has changed.
    loaded.mesh.setOffMeshConnectionActive(loaded.mesh.getOffMeshConnectionRef(0, 0), false);
    EXPECT_TRUE(on.corridor.isStale());
    on.corridor.markStale(false);
    EXPECT_FALSE(on.corridor.isStale());
    // Marking it stale sets the stamp to 0, and markStale(false) is what brings the corridor up to
    // date again.
    on.corridor.markStale(true);
    EXPECT_EQ(on.corridor.getStamp(), 0u);
    EXPECT_TRUE(on.corridor.isStale());
}
