/*
 * Checks the navigation mesh builder from three sides: a JSON description must give the same bytes
 * as one made in code, impossible descriptions must be refused with a message, and hand-written
 * polygons must come out welded and linked. The descriptions go through BuildNavMeshSet, either
 * directly or by way of the shared fixtures. The last test also loads its set into a mesh and
 * casts a ray, so that the links are both counted and used.
 */
#include <gtest/gtest.h>

#include "Tests/Runtime/navmesh/pathfinding/NavMeshFixtures.h"

TEST(NavMeshBuilder, AJsonDescriptionBuildsTheSameSetAsOneInCode)
{
    const char* json = R"({
        "origin": [-10, 0, 0], "maxTiles": 4, "maxPolys": 256,
        "tiles": [
            {"x": 0, "grids": [{"origin": [-10, 0, 0], "columns": 10, "rows": 10}],
             "offMeshConnections": [{"start": [-1.5, 0, 8.5], "end": [8.5, 0, 8.5], "radius": 0.5,
                                     "bidirectional": true, "userId": 7}]},
            {"x": 1, "grids": [{"columns": 10, "rows": 10,
                                "cells": ["..........", "..........", "..........", "..........", "..........",
                                          "..........", "..........", ".......###", ".......#..", ".......#.."]}]}
        ]})";
    NavMeshDescription parsed;
    std::string error;
    ASSERT_TRUE(ParseNavMeshDescription(json, parsed, error)) << error;
    // The sets are compared byte for byte. The JSON leaves out "y" and the second grid's origin,
    // so a match also needs the parser's defaults to agree with the zeros that
    // MakeTwoTileDescription passes.
    EXPECT_EQ(BuildSetOrFail(parsed), BuildSetOrFail(MakeTwoTileDescription()));

    // An origin of two numbers is well-formed JSON of the wrong shape, while the lone brace is not
    // JSON at all. Both must fail.
    EXPECT_FALSE(ParseNavMeshDescription(R"({"origin": [1, 2]})", parsed, error));
    EXPECT_FALSE(ParseNavMeshDescription("{", parsed, error));
}

TEST(NavMeshBuilder, DescriptionsThatCannotBeTilesAreRefused)
{
    // A refusal counts only if the build returns false and also leaves a message, so a silent
    // failure does not pass.
    const auto refused = [](const NavMeshDescription& description) {
        std::vector<uint8_t> set;
        std::string error;
        const bool built = BuildNavMeshSet(description, set, error);
        return !built && !error.empty();
    };
    NavMeshDescription twoVertices;
    twoVertices.tiles.emplace_back().polygons.push_back({{{0, 0, 0}, {1, 0, 0}}, 0});
    EXPECT_TRUE(refused(twoVertices));
    NavMeshDescription badArea;
    badArea.tiles.push_back(MakeGridTile(0, 0, 0.0f, 0.0f, 1, 1));
    // Areas map to flag bits (area 2 becomes flag 4 further down), so 32 is the first index past a
    // 32-bit mask.
    badArea.tiles[0].grids[0].area = 32;
    EXPECT_TRUE(refused(badArea));
    NavMeshDescription badCell = badArea;
    // The copy still carries area 32. Without this reset the tile would be refused for its area
    // and the unknown cell letter would go untested.
    badCell.tiles[0].grids[0].area = 0;
    badCell.tiles[0].grids[0].cells = {"x"};
    EXPECT_TRUE(refused(badCell));
    NavMeshDescription tooManyBits;
    // 4096 tiles need 12 bits and 4096 polygons another 12, and these 24 bits are more than the
    // builder accepts.
    tooManyBits.maxTiles = 1 << 12;
    tooManyBits.maxPolys = 1 << 12;
    EXPECT_TRUE(refused(tooManyBits));
}

TEST(NavMeshBuilder, PolygonsOfEitherWindingShareTheirEdges)
{
    // Two triangles of a square, one given counter-clockwise, and a quad beside them.
    NavMeshDescription description;
    NavMeshTileDescription& tile = description.tiles.emplace_back();
    tile.polygons.push_back({{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, 0});
    tile.polygons.push_back({{{0, 0, 0}, {1, 0, 1}, {1, 0, 0}}, 2});
    tile.polygons.push_back({{{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}}, 0});
    LoadedNavMesh loaded(description);
    ASSERT_EQ(loaded.status, DT_SUCCESS);
    const dtMeshTile* meshTile = loaded.mesh.getTile(0);
    ASSERT_EQ(meshTile->header->polyCount, 3);
    // The polygons list 3 + 3 + 4 = 10 corners, which weld to 6 distinct points.
    EXPECT_EQ(meshTile->header->vertCount, 6);
    EXPECT_EQ(meshTile->polys[1].getArea(), 2);
    // The flag is one bit chosen by the area: 1 << 2 = 4.
    EXPECT_EQ(meshTile->polys[1].flags, 4u);
    int links = 0;
    for (int p = 0; p < 3; ++p)
        for (uint32_t i = meshTile->polys[p].firstLink; i != DT_NULL_LINK; i = meshTile->links[i].next)
            links++;
    // Two edges are shared, the square's diagonal and the side at x 1, and each is linked from
    // both of its polygons.
    EXPECT_EQ(links, 4);
    // Walkable from one end to the other.
    const float start[3] = {0.2f, 0.0f, 0.8f}, end[3] = {1.8f, 0.0f, 0.5f};
    float t, hit[3], normal[3];
    dtPolyRef path[4];
    int count = 0;
    ASSERT_EQ(loaded.query.raycast(loaded.polyAt(0.2f, 0.8f), start, end, &loaded.filter, &t, hit, normal, path,
                                   &count, 4),
              DT_SUCCESS);
    // The ray starts above the diagonal, crosses it near x 0.7 into the second triangle, and
    // enters the quad at x 1.
    EXPECT_EQ(count, 3);
}
