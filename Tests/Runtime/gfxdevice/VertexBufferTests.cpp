/*
 * Checks the memory copy that a buffered vertex buffer keeps of its streams, and the tables that
 * tie shader channels to vertex targets. The buffer tests describe streams inside one source
 * block, hand them to a recording device's buffer, then read back offsets, sizes, pointers and
 * mapping. A stream maps when its mode is dynamic and a copy exists, so the tests set the mode
 * before they buffer. The binding and name tests need no device at all.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

TEST(BufferedVBO, StreamsPackOn16ByteBoundaries)
{
    uint8_t source[400];
    for (int i = 0; i < 400; ++i)
        source[i] = static_cast<uint8_t>(i);
    VertexBufferData data;
    data.vertexCount = 10;
    data.buffer = source;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.channels[kShaderChannelTexCoord0] = {1, 0, 0, 2};
    data.streams[0] = {1u << kShaderChannelVertex, 0, 0, 12, 0};
    data.streams[1] = {1u << kShaderChannelTexCoord0, 200, 0, 8, 0};

    RecordingVBO vbo;
    vbo.SetVertexStreamMode(0, kStreamModeDynamic);
    vbo.BufferVertexData(data);
    // Ten vertices of 12 bytes take 120 bytes, so stream 1 starts at the next multiple of 16,
    // which is 128. Its 10 * 8 = 80 bytes end the data at 208. The allocation is 16 bytes larger,
    // and the runtime size reports the allocation, not the data.
    EXPECT_EQ(vbo.packedStreams[0].offset, 0u);
    EXPECT_EQ(vbo.packedStreams[1].offset, 128u);
    EXPECT_EQ(vbo.dataSize, 208u);
    EXPECT_EQ(vbo.allocatedSize, 224u);
    EXPECT_EQ(vbo.GetRuntimeMemorySize(), 224);
    EXPECT_EQ(std::memcmp(vbo.GetStreamData(1), source + 200, 80), 0);

    uint32_t stride = 0;
    EXPECT_EQ(vbo.GetChannelDataAndStride(kShaderChannelTexCoord0, stride), vbo.data + 128);
    EXPECT_EQ(stride, 8u);
    EXPECT_EQ(vbo.GetChannelDataAndStride(kShaderChannelNormal, stride), nullptr);
    EXPECT_EQ(stride, 0u);

    MappedVertexStream mapped;
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 1)); // mode 0
    EXPECT_FALSE(vbo.IsVertexStreamMapped(1));
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 0));
    EXPECT_EQ(mapped.stride, 12u);
    EXPECT_EQ(mapped.vertexCount, 10u);
    EXPECT_TRUE(vbo.IsVertexStreamMapped(0));
    vbo.UnmapVertexStream(0);
    EXPECT_FALSE(vbo.IsVertexStreamMapped(0));

    // The same size keeps the copy; none frees it.
    uint8_t* const copy = vbo.data;
    vbo.BufferVertexData(data);
    EXPECT_EQ(vbo.data, copy);
    vbo.UnloadSourceData();
    EXPECT_EQ(vbo.data, nullptr);
    EXPECT_EQ(vbo.allocatedSize, 0u);
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 0));
}

// A vertex count whose packed size passes 32 bits, or a negative one, is refused with an
// error and leaves an empty copy, never a small allocation that the copy runs past.
TEST(BufferedVBO, VertexCountsBeyondTheSizeFieldAreRefused)
{
    uint8_t source[64] = {};
    VertexBufferData data;
    data.buffer = source;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0] = {1u << kShaderChannelVertex, 0, 0, 64, 0};
    RecordingVBO vbo;
    vbo.SetVertexStreamMode(0, kStreamModeDynamic);
    // (1 << 27) vertices of 64 bytes are 2^33 bytes, whose low 32 bits are 0, so a size cut to 32
    // bits would look like nothing to copy.
    for (int32_t count : {1 << 27, -1})
    {
        // One vertex is buffered first, so the null pointer and zero sizes below prove that a
        // refusal drops the copy already held.
        data.vertexCount = 1;
        vbo.BufferVertexData(data);
        ASSERT_NE(vbo.data, nullptr);
        data.vertexCount = count;
        ConsoleCapture console;
        vbo.BufferVertexData(data);
        EXPECT_NE(console.Text().find("cannot be buffered"), std::string::npos) << count;
        EXPECT_EQ(vbo.data, nullptr) << count;
        EXPECT_EQ(vbo.dataSize, 0u) << count;
        EXPECT_EQ(vbo.vertexCount, 0u) << count;
        MappedVertexStream mapped;
        EXPECT_FALSE(vbo.MapVertexStream(mapped, 0)) << count;
    }
}

TEST(ChannelBindings, DirectWiringFollowsDefaultPairs)
{
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    EXPECT_TRUE(bindings.isDirectlyWired);
    bindings.Bind(kShaderChannelNormal, 5);
    EXPECT_FALSE(bindings.isDirectlyWired);
    // Unbind takes the target, not the channel. It clears the target's source and mask bit, while
    // the normal's bit stays in sourceMask.
    bindings.Unbind(5);
    EXPECT_TRUE(bindings.isDirectlyWired);
    EXPECT_EQ(bindings.sourceForTarget[5], -1);
    EXPECT_NE(bindings.sourceMask & (1u << kShaderChannelNormal), 0u);
    EXPECT_EQ(bindings.targetMask, (1u << 1) | (1u << 2));
}

TEST(ChannelBindings, ChannelNamesAreMatchedUpperCased)
{
    struct Case
    {
        const char* name;
        int channel;
    };
    const Case cases[] = {{"TexCoord", 3}, {"texcoord", 3}, {"TexCoord1", 4}, {"TexCoord2", -1}, {"", -1},
                          {"vertex", 0},   {"Tangent", 5},  {"COLOR", 2},     {"NORMALS", -1}};
    // The whole name has to match: a trailing letter as in NORMALS, or a texture coordinate past
    // the second, gives -1.
    for (const Case& c : cases)
        EXPECT_EQ(ShaderChannelFromName(c.name), c.channel) << c.name;
    EXPECT_EQ(GetDefaultChannelByteSize(kShaderChannelTangent), 16);
    EXPECT_EQ(GetDefaultChannelFormat(kShaderChannelColor), 2);
    EXPECT_EQ(GetDefaultChannelDimension(kShaderChannelTexCoord1), 2);
}
