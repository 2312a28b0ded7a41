// The patch index strips: the triangle list of every edge mask (counts, winding, the stitched
// edges using only their even vertices) and the single strip each becomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "Runtime/terrain/PatchIndexStrips.h"

namespace patch_index_strip_tests
{
using Triangle = std::array<uint32_t, 3>;

// The triangle started at its smallest index, so that the same winding compares equal.
Triangle Canonical(uint32_t a, uint32_t b, uint32_t c)
{
    if (b < a && b < c)
        return {b, c, a};
    if (c < a && c < b)
        return {c, a, b};
    return {a, b, c};
}

int SignedArea(const Triangle& t)
{
    const auto x = [](uint32_t v) { return static_cast<int>(v / 17); };
    const auto z = [](uint32_t v) { return static_cast<int>(v % 17); };
    return (x(t[1]) - x(t[0])) * (z(t[2]) - z(t[0])) - (z(t[1]) - z(t[0])) * (x(t[2]) - x(t[0]));
}

std::multiset<Triangle> ListTriangles(int mask)
{
    std::vector<uint32_t> list;
    BuildPatchTriangleList(mask, list);
    std::multiset<Triangle> triangles;
    for (size_t k = 0; k + 2 < list.size(); k += 3)
        triangles.insert(Canonical(list[k], list[k + 1], list[k + 2]));
    return triangles;
}

// The real triangles of a strip: every other one reversed, degenerate ones dropped.
std::multiset<Triangle> StripTriangles(const PatchIndexStrip& strip)
{
    std::multiset<Triangle> triangles;
    for (int k = 0; k + 2 < strip.count; ++k)
    {
        uint32_t a = strip.indices[k];
        uint32_t b = strip.indices[k + 1];
        const uint32_t c = strip.indices[k + 2];
        if (a == b || b == c || a == c)
            continue;
        if (k % 2 == 1)
            std::swap(a, b);
        triangles.insert(Canonical(a, b, c));
    }
    return triangles;
}

int StitchedEdges(int mask)
{
    return 4 - __builtin_popcount(static_cast<unsigned>(mask));
}
}

using namespace patch_index_strip_tests;

TEST(PatchIndexStripTest, EveryMaskCoversThePatchOnceWoundLikeTheInteriorAndBecomesOneStrip)
{
    for (int mask = 0; mask < kPatchEdgeMaskCount; ++mask)
    {
        const std::multiset<Triangle> listed = ListTriangles(mask);
        EXPECT_EQ(listed.size(), 512u - 8u * static_cast<size_t>(StitchedEdges(mask))) << mask;
        EXPECT_EQ(std::set<Triangle>(listed.begin(), listed.end()).size(), listed.size()) << mask;
        // Wound alike, and together exactly the 16 x 16 cells (twice the area of each triangle).
        int doubledArea = 0;
        for (const Triangle& triangle : listed)
        {
            ASSERT_LT(SignedArea(triangle), 0) << mask;
            doubledArea -= SignedArea(triangle);
        }
        EXPECT_EQ(doubledArea, 2 * 256) << mask;

        const PatchIndexStrip& strip = GetPatchIndexStrip(mask);
        ASSERT_GT(strip.count, 0) << mask;
        EXPECT_EQ(StripTriangles(strip), listed) << mask;
        // Built once, then shared.
        EXPECT_EQ(GetPatchIndexStrip(mask).indices, strip.indices);
    }
    EXPECT_EQ(ListTriangles(15).size(), 512u);
    EXPECT_EQ(ListTriangles(0).size(), 480u);
}

TEST(PatchIndexStripTest, AStitchedEdgeUsesOnlyItsEvenVertices)
{
    // Left edge stitched: vertices (0, odd j) are in no triangle; the right edge keeps all.
    std::vector<uint32_t> list;
    BuildPatchTriangleList(15 & ~1, list);
    for (int j = 1; j < 16; j += 2)
    {
        EXPECT_EQ(std::count(list.begin(), list.end(), static_cast<uint32_t>(j)), 0) << j;
        EXPECT_GT(std::count(list.begin(), list.end(), static_cast<uint32_t>(16 * 17 + j)), 0) << j;
    }
}

TEST(PatchIndexStripTest, AnEdgeMaskOutsideTheTableHasNoStrip)
{
    EXPECT_EQ(GetPatchIndexStrip(16).count, 0);
    EXPECT_EQ(GetPatchIndexStrip(-1).indices, nullptr);
}
