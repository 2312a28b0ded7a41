/*
 * Checks the way from triangle lists to strips and back. Lists go through Stripify or
 * BuildSingleStrip and are compared with exact strips, or expanded again with
 * AppendStripAsTriangles and compared as triangles with their winding. The radix sort and the
 * strip expanders are tested on their own with small worked inputs. Lists that can't become one
 * strip must be refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/camera/mesh/MeshUtilities.h"
#include "Runtime/camera/mesh/Stripifier.h"

namespace
{
TEST(Stripifier, TrianglesBecomeOneStripWithTheirWinding)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> triangles;
        std::vector<uint32_t> strip;
    };
    // In 3, 2, 1, 0 the second window 2, 1, 0 is odd and flips to 1, 2, 0, a rotation of the first
    // triangle. The disjoint pair is joined by repeated indices, with one extra 5 so that 5, 3, 4
    // starts at the even position 6 and isn't flipped.
    const Case cases[] = {
        {"one triangle", {0, 1, 2}, {2, 0, 1}},
        {"two sharing an edge", {0, 1, 2, 2, 1, 3}, {3, 2, 1, 0}},
        {"two disjoint", {0, 1, 2, 3, 4, 5}, {2, 0, 1, 1, 5, 5, 5, 3, 4}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint32_t> strip;
        ASSERT_TRUE(Stripify(c.triangles.data(), static_cast<uint32_t>(c.triangles.size()), strip)) << c.what;
        EXPECT_EQ(strip, c.strip) << c.what;
    }
}

TEST(Stripifier, AStripDrawsEveryTriangleOfAGridOnce)
{
    // A 4 x 3 grid of quads, two triangles each, wound alike.
    std::vector<uint32_t> triangles;
    for (uint32_t y = 0; y < 3; ++y)
    {
        for (uint32_t x = 0; x < 4; ++x)
        {
            // Corners of one quad in rows of five vertices: a and b on one row, c and d on the
            // next.
            const uint32_t a = y * 5 + x, b = a + 1, c = a + 5, d = a + 6;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    std::vector<uint32_t> strip;
    ASSERT_TRUE(Stripify(triangles.data(), static_cast<uint32_t>(triangles.size()), strip));
    // The grid has 20 vertices, so no index is lost by narrowing to 16 bits.
    std::vector<uint16_t> strip16(strip.begin(), strip.end());
    std::vector<uint32_t> back;
    AppendStripAsTriangles(strip16.data(), static_cast<uint32_t>(strip16.size()), back);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the length of
    // the first.
    ASSERT_EQ(back.size(), triangles.size());
    // Each drawn triangle is one of the list's, as a rotation of it (same winding).
    auto canonical = [](uint32_t a, uint32_t b, uint32_t c) {
        // Rotates until the smallest index is in front: 5, 3, 4 becomes 3, 4, 5. Sorting the three
        // would hide a flipped triangle.
        while (a > b || a > c)
        {
            const uint32_t t = a;
            a = b;
            b = c;
            c = t;
        }
        return std::vector<uint32_t>{a, b, c};
    };
    std::vector<std::vector<uint32_t>> expected, drawn;
    for (size_t i = 0; i < triangles.size(); i += 3)
    {
        expected.push_back(canonical(triangles[i], triangles[i + 1], triangles[i + 2]));
        drawn.push_back(canonical(back[i], back[i + 1], back[i + 2]));
    }
    // The strip draws in its own order, so both lists are sorted. Equality then means that none is
    // missing, doubled or flipped.
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected);
}

TEST(Stripifier, AnEdgeOfThreeTrianglesFailsTheBuild)
{
    // All three triangles use the edge between 0 and 1, while an edge can join two at most.
    const uint32_t triangles[9] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    std::vector<uint32_t> strip;
    EXPECT_FALSE(Stripify(triangles, 9, strip));
    Stripifier stripifier;
    StripifierResult result;
    // Nothing was given to this one, so it has nothing to compute and fails, whereas Stripify
    // accepts an empty list.
    EXPECT_FALSE(stripifier.Compute(result));
}

TEST(RadixSort, ChainedSortsOrderByTheLastKeyThenTheEarlierOnes)
{
    const uint32_t first[5] = {3, 1, 2, 0, 4};
    const uint32_t second[5] = {1, 0, 1, 0, static_cast<uint32_t>(-1)};
    RadixSort sorter;
    sorter.Sort(first, 5, true);
    const uint32_t* ranks = sorter.Sort(second, 5, true);
    // The second sort is signed, so -1 puts entry 4 first. Ties keep the first sort's order: 3
    // before 1 for key 0, and 2 before 0 for key 1.
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 5), (std::vector<uint32_t>{4, 3, 1, 2, 0}));
}
}

namespace
{
TEST(MeshStrips, StripsWriteSixteenAndThirtyTwoBitTrianglesWithAlternatingWinding)
{
    struct Case
    {
        std::vector<uint16_t> strip;
        std::vector<uint32_t> triangles;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        // Positions 1 and 2 are degenerate; position 3 is odd, so its first two swap.
        {{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {{0, 1}, {}},
    };
    for (const Case& c : cases)
    {
        const uint32_t count = static_cast<uint32_t>(c.strip.size());
        // Both writers fill a plain array and are told no capacity, so the counted triangles must
        // match the arrays' size before they run.
        ASSERT_EQ(CountTrianglesInStrip(c.strip.data(), count) * 3, c.triangles.size());
        std::vector<uint16_t> list16(c.triangles.size());
        std::vector<uint32_t> list32(c.triangles.size());
        StripToTriangleList(c.strip.data(), count, list16.data());
        StripToTriangleList32(c.strip.data(), count, list32.data());
        EXPECT_EQ(std::vector<uint32_t>(list16.begin(), list16.end()), c.triangles);
        EXPECT_EQ(list32, c.triangles);
        // Starts with one element, because the appended triangles must go after what is already
        // there.
        std::vector<uint32_t> appended{9};
        AppendStripAsTriangles(c.strip.data(), count, appended);
        EXPECT_EQ(std::vector<uint32_t>(appended.begin() + 1, appended.end()), c.triangles);
    }
}

TEST(MeshStrips, ASingleStripIsRefusedForNoTrianglesOrAListThatNeedsMoreStrips)
{
    // Filled beforehand, so that the empty result below shows that a refusal clears the output.
    std::vector<uint32_t> strip{1, 2, 3};
    const uint32_t branching[9] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    EXPECT_FALSE(BuildSingleStrip(branching, 9, strip));
    EXPECT_TRUE(strip.empty());
    strip = {1, 2, 3};
    EXPECT_FALSE(BuildSingleStrip(branching, 0, strip));
    EXPECT_TRUE(strip.empty());
    const uint32_t pair[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(BuildSingleStrip(pair, 6, strip));
    EXPECT_EQ(strip, (std::vector<uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(strip.capacity(), strip.size());
}
}
