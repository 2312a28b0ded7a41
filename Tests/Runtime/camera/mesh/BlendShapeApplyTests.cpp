// Applying blend shapes to a vertex buffer: frame weights between and past full weights, the
// member kernels a layout and a frame choose, and deltas naming vertices past the count.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/camera/mesh/BlendShapeApply.h"
#include "Runtime/camera/mesh/BlendShapeData.h"

namespace blend_shape_apply_tests
{
// Vertices of position, normal and tangent (40 bytes).
struct Vertex
{
    // InputFor gives the offsets of these members as plain numbers: three floats put the normal at
    // 12, three more the tangent at 24. Moving or resizing a member means changing them there too.
    float position[3];
    float normal[3];
    float tangent[4];
};

// A normal or tangent left out is a zero delta. The tangent delta has three components, so it
// carries no handedness.
BlendShapeVertex Delta(uint32_t index, Vector3f position, Vector3f normal = {}, Vector3f tangent = {})
{
    BlendShapeVertex delta;
    delta.index = index;
    delta.vertex = position;
    delta.normal = normal;
    delta.tangent = tangent;
    return delta;
}

// One channel "smile" of the given frames, each moving vertex 0 by its delta.
BlendShapeData Channel(const std::vector<std::pair<float, BlendShapeVertex>>& frames, bool normals = true)
{
    BlendShapeData data;
    for (const auto& [fullWeight, delta] : frames)
    {
        MeshBlendShape shape;
        // Taken before the delta is appended, so it is that delta's own index: 0 for the first
        // frame, 1 for the second.
        shape.firstVertex = static_cast<uint32_t>(data.vertices.size());
        shape.vertexCount = 1;
        // One flag covers normals and tangents. With it off, the deltas still hold their values
        // but the frame declares that it has none.
        shape.hasNormals = normals;
        shape.hasTangents = normals;
        data.vertices.push_back(delta);
        data.shapes.push_back(shape);
        // Runs parallel to the shapes: entry i is the weight at which shape i applies fully.
        data.fullWeights.push_back(fullWeight);
    }
    MeshBlendShapeChannel channel;
    channel.name.Assign("smile", kMemGeometry);
    channel.frameIndex = 0;
    channel.frameCount = static_cast<int32_t>(frames.size());
    data.channels.push_back(channel);
    return data;
}

// The input only points at the source, the shapes and the weights, so all three must outlive it.
// The weights need one float, as there is one channel.
BlendShapeSkinInput InputFor(const std::vector<Vertex>& source, const BlendShapeData& data, const float* weights,
                             bool normals = true)
{
    BlendShapeSkinInput input;
    input.sourceVertices = source.data();
    input.stride = sizeof(Vertex);
    input.vertexCount = static_cast<int32_t>(source.size());
    input.normalOffset = 12;
    input.tangentOffset = 24;
    input.hasNormals = normals;
    input.hasTangents = normals;
    input.weights = weights;
    input.weightCount = 1;
    input.shapes = &data;
    return input;
}

TEST(BlendShapeApplyTest, WeightsBlendBetweenFramesAndPastTheLastFrameApplyItFully)
{
    const BlendShapeData twoFrames = Channel({{50.0f, Delta(0, {0, 1, 0})}, {100.0f, Delta(0, {0, 2, 0})}});
    const BlendShapeData oneFrame = Channel({{100.0f, Delta(0, {0, 2, 0})}});
    struct Case
    {
        const BlendShapeData* data;
        float weight;
        float movedY;
    };
    // Weight 75 lies halfway from 50 to 100: 1 + 0.5 x (2 - 1) = 1.5. Weight 25 is half of the
    // first frame, 0.5, and 150 stays at the last frame's 2. Weight 0.0001 would move y by
    // 0.000002, more than EXPECT_FLOAT_EQ forgives near 2, so the expected 0 means that such a
    // tiny weight is skipped.
    const Case cases[] = {
        {&twoFrames, 75.0f, 1.5f},  {&twoFrames, 25.0f, 0.5f},  {&twoFrames, 150.0f, 2.0f},
        {&twoFrames, 100.0f, 2.0f}, {&twoFrames, 0.0001f, 0.0f}, {&oneFrame, 50.0f, 1.0f},
        {&oneFrame, 150.0f, 2.0f},
    };
    const std::vector<Vertex> source{{{1, 2, 3}, {0, 0, 1}, {1, 0, 0, -1}}, {{5, 5, 5}, {0, 1, 0}, {0, 0, 1, 1}}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.weight);
        // Starts out zeroed, so the values of the source can only get here by being copied.
        std::vector<Vertex> output(source.size());
        ApplyBlendShapes(InputFor(source, *test.data, &test.weight), output.data());
        EXPECT_FLOAT_EQ(output[0].position[0], 1.0f);
        EXPECT_FLOAT_EQ(output[0].position[1], 2.0f + test.movedY);
        // Untouched vertices are the copied source.
        EXPECT_EQ(std::memcmp(&output[1], &source[1], sizeof(Vertex)), 0);
    }
}

TEST(BlendShapeApplyTest, TheLayoutAndTheFrameChooseWhichMembersMove)
{
    const std::vector<Vertex> source{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0, -1}}};
    const float weight = 100.0f;
    struct Case
    {
        bool layoutNormals;
        bool frameNormals;
        bool normalMoves;
    };
    // The normal and tangent move only where both the vertex layout and the frame have them;
    // either one missing is enough to hold them still. The position moves in every case.
    for (const Case test : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}})
    {
        SCOPED_TRACE(testing::Message() << test.layoutNormals << test.frameNormals);
        const BlendShapeData data = Channel({{100.0f, Delta(0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1})}}, test.frameNormals);
        std::vector<Vertex> output(1);
        ApplyBlendShapes(InputFor(source, data, &weight, test.layoutNormals), output.data());
        EXPECT_FLOAT_EQ(output[0].position[0], 1.0f);
        // The sum is not normalised: (0, 0, 1) + (0, 1, 0) has y = 1, where a unit vector would
        // have about 0.707.
        EXPECT_FLOAT_EQ(output[0].normal[1], test.normalMoves ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(output[0].tangent[2], test.normalMoves ? 1.0f : 0.0f);
        // The handedness is never blended.
        EXPECT_FLOAT_EQ(output[0].tangent[3], -1.0f);
    }
}

TEST(BlendShapeApplyTest, DeltasPastTheVertexCountBlendNothing)
{
    // Stored for four vertices; the mesh has shrunk to one since.
    BlendShapeData data = Channel({{100.0f, Delta(0, {0, 1, 0})}});
    data.vertices.push_back(Delta(3, {0, 9, 0}));
    // Channel made the shape one vertex long; it has to span the appended delta as well, or index
    // 3 would never be looked at.
    data.shapes[0].vertexCount = 2;
    const std::vector<Vertex> source{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0, 1}}};
    const float weight = 100.0f;
    // One spare vertex behind the output shows that nothing was written past it.
    std::vector<Vertex> output(4, Vertex{{7, 7, 7}, {7, 7, 7}, {7, 7, 7, 7}});
    ApplyBlendShapes(InputFor(source, data, &weight), output.data());
    EXPECT_FLOAT_EQ(output[0].position[1], 1.0f);
    // Index 3 would land exactly here. The filler 7 is still in place, where adding the delta
    // would have left 16. Four output vertices keep even such a stray write inside the vector.
    EXPECT_FLOAT_EQ(output[3].position[1], 7.0f);
    // Read from the stored deltas alone, whatever vertex count the mesh has now.
    EXPECT_EQ(GetLargestBlendShapeVertexIndex(data), 3);
}
}
