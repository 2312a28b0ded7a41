#include <gtest/gtest.h>

#include "Runtime/core/math/VertexWelding.h"

namespace
{
// A unit cube with four vertices per face, as a render mesh with face normals has.
void MakeSplitCube(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices)
{
    const int faces[6][4][3] = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
    };
    for (int f = 0; f < 6; ++f)
    {
        const uint16_t base = static_cast<uint16_t>(positions.size());
        for (const auto& corner : faces[f])
            positions.emplace_back(float(corner[0]), float(corner[1]), float(corner[2]));
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(base + i));
    }
}
} // namespace

TEST(VertexWelding, SplitCubeWeldsToEightCorners)
{
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices, remap;
    MakeSplitCube(positions, indices);
    const std::vector<Vector3f> original = positions;
    const std::vector<uint16_t> originalIndices = indices;

    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 8u);
    ASSERT_EQ(indices.size(), 36u);
    ASSERT_EQ(remap.size(), 24u);
    for (size_t i = 0; i < indices.size(); ++i)
    {
        ASSERT_LT(indices[i], 8);
        // Every triangle corner still sits where it was.
        EXPECT_EQ(positions[indices[i]], original[originalIndices[i]]);
    }
    for (size_t i = 0; i < remap.size(); ++i)
        EXPECT_EQ(positions[remap[i]], original[i]);
    // Unique positions keep the order of their first occurrence.
    EXPECT_EQ(positions[0], original[0]);
    EXPECT_EQ(positions[1], original[1]);
}

TEST(VertexWelding, NothingToMerge)
{
    std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<uint16_t> indices = {0, 1, 2}, remap;
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(remap, (std::vector<uint16_t>{0, 1, 2}));

    std::vector<Vector3f> empty;
    std::vector<uint16_t> noIndices;
    EXPECT_FALSE(WeldVertices(empty, noIndices, remap));
    EXPECT_TRUE(remap.empty());
}

TEST(VertexWelding, PositiveAndNegativeZeroWeld)
{
    // They compare equal as floats, and the hash drops bit 31 of every term, which is
    // the only bit in which they differ, so they always share a bucket.
    std::vector<Vector3f> positions = {{0.0f, 1, -0.0f}, {-0.0f, 1, 0.0f}, {0.0f, 2, 0.0f}};
    std::vector<uint16_t> indices = {2, 1, 0}, remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(remap, (std::vector<uint16_t>{0, 0, 1}));
    EXPECT_EQ(indices, (std::vector<uint16_t>{1, 0, 0}));
}
