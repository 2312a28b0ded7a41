/*
 * Measures ground tiles for the carving tests by reading Detour's tile arrays directly. The area,
 * convexity and lookup helpers work on the x-z outline of a polygon, fetched corner by corner, and
 * the tile-wide ones loop over the header's polygon count and skip what is not ground. A tile can
 * also be reduced to comparable bytes, and a small mesh can be built and loaded without a scene.
 */
#include "Tests/Runtime/navmesh/CarvingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace NavigationTests
{
namespace
{
const float* Corner(const dtMeshTile& tile, const dtPolygon& poly, int k)
{
    // The index wraps, so callers may ask for k + 1 or k + 2 past the end: with 4 corners, k = 5
    // gives corner 1.
    return &tile.verts[poly.verts[k % poly.vertCount] * 3];
}
}

// Sums a fan of triangles around corner 0. dtTriArea2D gives twice the signed area, hence the half
// at the end; the opposite winding would come out negative.
float PolygonArea(const dtMeshTile& tile, const dtPolygon& poly)
{
    float area = 0.0f;
    for (int k = 1; k + 1 < poly.vertCount; ++k)
        area += dtTriArea2D(Corner(tile, poly, 0), Corner(tile, poly, k), Corner(tile, poly, k + 1));
    return 0.5f * area;
}

bool IsConvex(const dtMeshTile& tile, const dtPolygon& poly)
{
    for (int k = 0; k < poly.vertCount; ++k)
    {
        // Written as a negated "greater than", so a straight corner (0) and a NaN both count as
        // not convex.
        if (!(dtTriArea2D(Corner(tile, poly, k), Corner(tile, poly, k + 1), Corner(tile, poly, k + 2)) > 0.0f))
            return false;
    }
    return true;
}

float GroundArea(const dtMeshTile& tile)
{
    float area = 0.0f;
    for (int p = 0; p < tile.header->polyCount; ++p)
    {
        if (tile.polys[p].getType() == DT_POLYTYPE_GROUND)
            area += PolygonArea(tile, tile.polys[p]);
    }
    return area;
}

int GroundPolygonCount(const dtMeshTile& tile)
{
    int count = 0;
    for (int p = 0; p < tile.header->polyCount; ++p)
        count += tile.polys[p].getType() == DT_POLYTYPE_GROUND ? 1 : 0;
    return count;
}

int PolygonAt(const dtMeshTile& tile, float x, float z)
{
    const float point[3] = {x, 0.0f, z};
    for (int p = 0; p < tile.header->polyCount; ++p)
    {
        const dtPolygon& poly = tile.polys[p];
        if (poly.getType() != DT_POLYTYPE_GROUND)
            continue;
        float verts[DT_VERTS_PER_POLYGON * 3];
        for (int k = 0; k < poly.vertCount; ++k)
            dtVcopy(&verts[k * 3], Corner(tile, poly, k));
        if (dtPointInPolygon(point, verts, poly.vertCount))
            return p;
    }
    return -1;
}

std::vector<uint8_t> TileBytes(const dtMeshTile& tile)
{
    // Links are rebuilt whenever a tile is added: only the rest is the tile's own.
    std::vector<uint8_t> bytes(tile.data, tile.data + tile.dataSize);
    for (int p = 0; p < tile.header->polyCount; ++p)
    {
        // The offset is taken from the live pointer, which works because the polygon array lies
        // inside the tile's own data block.
        const size_t offset = reinterpret_cast<const uint8_t*>(&tile.polys[p].firstLink) - tile.data;
        std::fill(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + 4), 0);
    }
    const size_t linksBegin = reinterpret_cast<const uint8_t*>(tile.links) - tile.data;
    const size_t linksEnd = linksBegin + sizeof(dtPolyLink) * static_cast<size_t>(tile.header->maxLinkCount);
    std::fill(bytes.begin() + static_cast<long>(linksBegin), bytes.begin() + static_cast<long>(linksEnd), 0);
    return bytes;
}

StandaloneMesh::StandaloneMesh(const NavMeshDescription& description)
{
    std::string error;
    // EXPECT rather than ASSERT: the fatal form returns from the function, which a constructor
    // does not allow.
    EXPECT_TRUE(BuildNavMeshSet(description, set, error)) << error;
    EXPECT_TRUE(dtStatusSucceed(mesh.initFromSet(set.data(), static_cast<int>(set.size()))));
}
}
