/*
 * Exercises mesh vertex layouts, the setters and getters of a mesh, its buffer uploads, sub-mesh
 * boxes and index checks. The mesh tests run on a recording graphics device: data goes in through
 * a setter, and the result is read back from the vertex data, the sub-meshes, a listener's message
 * counts or the upload counters of the buffer. Uploads happen only when a shared buffer is asked
 * for or a draw is made, so each upload check follows such a call. Refused input is checked
 * through the captured console text and often through the old state still being there. The layout,
 * ID and strip tests need no device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshDrawing.h"
#include "Runtime/camera/mesh/MeshUtilities.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

using MeshTestSupport::MeshListener;

namespace
{
class MeshOperations : public testing::Test
{
protected:
    // The body runs before the members are destroyed, so the recording device still exists while
    // the meshes and their buffers go. Objects go in the order they were kept.
    ~MeshOperations() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    // Hands the same pointer back, so an object can be created and registered in one expression.
    // From then on the fixture destroys it. A test that destroys it earlier must first take it out
    // of the list, or it would be destroyed twice.
    template <class T>
    T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    // The cast holds because the fixture's recording device is the one that creates the buffers.
    // Call it after a GetSharedVBO or a draw, since it doesn't create a buffer itself.
    RecordingVBO* Buffer(Mesh& mesh) { return static_cast<RecordingVBO*>(mesh.GetVBOIfCreated()); }

    // Destroyed before the device goes.
    ScopedRecordingGfxDevice m_Device;
    std::vector<Object*> m_Objects;
};

// Lays the points out in rows of seven in the z = 0 plane, so no two are equal: vertex 8 is (1, 1,
// 0) and vertex 299 is (5, 42, 0).
std::vector<Vector3f> GridPositions(uint32_t count)
{
    std::vector<Vector3f> positions(count);
    for (uint32_t i = 0; i < count; ++i)
        positions[i] = Vector3f(static_cast<float>(i % 7), static_cast<float>(i / 7), 0.0f);
    return positions;
}

TEST(VertexDataLayout, StreamsStridesAndSizesFollowTheLayouts)
{
    VertexData positionsOnly;
    positionsOnly.UpdateStreams(kVertexPositionMask, 10, kSingleStreamLayout, kDefaultChannelsLayout);
    // A position is three floats, 12 bytes, so ten vertices in one stream take 120.
    EXPECT_EQ(positionsOnly.GetStream(0).stride, 12);
    EXPECT_EQ(positionsOnly.GetStream(0).offset, 0u);
    EXPECT_EQ(positionsOnly.GetDataSize(), 120u);

    VertexData all;
    all.UpdateStreams(kVertexAllChannelsMask, 1, kSingleStreamLayout, kDefaultChannelsLayout);
    // Position 12, normal 12, colour 4, two uvs of 8 and tangent 16 add up to 60. The offsets
    // below are the running sums in that order, which puts the tangent last.
    EXPECT_EQ(all.GetStream(0).stride, 60);
    const int offsets[kVertexChannelCount] = {0, 12, 24, 28, 36, 44};
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        EXPECT_EQ(all.GetChannel(channel).offset, offsets[channel]) << channel;

    VertexData skinned;
    skinned.UpdateStreams(kVertexAllChannelsMask, 3, kSkinnedStreamsLayout, kDefaultChannelsLayout);
    // The skinned layout splits each vertex: position, normal and tangent (12 + 12 + 16 = 40) go
    // in stream 0, colour and both uvs (4 + 8 + 8 = 20) in stream 1.
    EXPECT_EQ(skinned.GetStream(0).stride, 40);
    EXPECT_EQ(skinned.GetStream(1).stride, 20);
    // Three vertices of 40 bytes end at 120, but the second stream starts at the aligned offset
    // 128. Its 60 bytes end the block at 188, with no padding after the last stream.
    EXPECT_EQ(skinned.GetStream(1).offset, 128u);
    EXPECT_EQ(skinned.GetDataSize(), 188u);
    // Channel offsets count from the start of the channel's own stream, not of the block: the
    // tangent follows position and normal at 24, and the second uv follows colour and first uv at
    // 12.
    EXPECT_EQ(skinned.GetChannel(kVertexChannelTangent).offset, 24);
    EXPECT_EQ(skinned.GetChannel(kVertexChannelTexCoord1).offset, 12);
}

TEST(VertexDataLayout, ResizeKeepsSharedChannelsAndConvertsToFloats)
{
    VertexData data;
    data.Resize(2, kVertexPositionMask | kVertexNormalMask, kSingleStreamLayout, kCompressedAggressiveChannelsLayout);
    StrideIterator<uint8_t> normals = data.GetChannelBegin<uint8_t>(kVertexChannelNormal);
    // Each normal is four bytes here. The fourth has no place in a three-float normal and is
    // dropped by the conversion, whatever it holds.
    const uint8_t bytes[2][4] = {{0, 255, 128, 7}, {255, 0, 0, 0}};
    std::memcpy(&normals[0], bytes[0], 4);
    std::memcpy(&normals[1], bytes[1], 4);
    data.GetChannelBegin<Vector3f>(kVertexChannelPosition)[1] = Vector3f(1, 2, 3);

    // One call adds a vertex, adds a channel and changes the normal's format, so every kept value
    // moves to a new stride, and the normals are converted on the way.
    data.Resize(3, kVertexPositionMask | kVertexNormalMask | kVertexColorMask, kSingleStreamLayout,
                kDefaultChannelsLayout);
    StrideIterator<Vector3f> widened = data.GetChannelBegin<Vector3f>(kVertexChannelNormal);
    // A byte b widens to b / 255 * 2 - 1: 0 gives -1, 255 gives 1, and 128 gives about 0.0039, as
    // no byte maps exactly to zero.
    EXPECT_EQ(widened[0].x, -1.0f);
    EXPECT_EQ(widened[0].y, 1.0f);
    EXPECT_NEAR(widened[0].z, 0.0039f, 1e-4f);
    EXPECT_EQ(widened[1].x, 1.0f);
    EXPECT_EQ(data.GetChannelBegin<Vector3f>(kVertexChannelPosition)[1], Vector3f(1, 2, 3));

    // Half floats: four components into three.
    VertexData halves;
    halves.Resize(1, kVertexNormalMask, kSingleStreamLayout, kCompressedChannelsLayout);
    const uint16_t half[4] = {0x3C00, 0xC000, 0x8000, 0x3800}; // 1, -2, -0, 0.5
    std::memcpy(&halves.GetChannelBegin<uint8_t>(kVertexChannelNormal)[0], half, 8);
    halves.Resize(1, kVertexNormalMask, kSingleStreamLayout, kDefaultChannelsLayout);
    const Vector3f converted = halves.GetChannelBegin<Vector3f>(kVertexChannelNormal)[0];
    // The fourth half, 0.5, is dropped. -0 compares equal to 0, so this line can't tell them
    // apart, and the sign bit is checked on its own below.
    EXPECT_EQ(converted, Vector3f(1, -2, 0));
    EXPECT_TRUE(std::signbit(converted.z));
}

TEST(VertexDataLayout, NarrowingAChannelIsRefusedWithAMessage)
{
    ConsoleCapture console;
    VertexData data;
    data.Resize(1, kVertexNormalMask, kSingleStreamLayout, kDefaultChannelsLayout);
    // Goes from float normals to half floats, the reverse of the conversion the test above allows.
    // Only widening to floats is supported.
    data.Resize(1, kVertexNormalMask, kSingleStreamLayout, kCompressedChannelsLayout);
    EXPECT_NE(console.Text().find("Unsupported conversion of vertex formats"), std::string::npos);
}

TEST_F(MeshOperations, TheKitsFrameSendsItsMessagesAndUploadsOnceAtTheNextDraw)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    MeshListener* listener = Keep(CreateObjectOfType<MeshListener>());
    // Registered before the first change, so the listener's counts start from zero and cover each
    // setter below.
    mesh->AddObjectUser(listener->node);
    // Set before any buffer exists. The first upload then already uses the dynamic mode for both
    // vertices and indices, which is checked further down.
    mesh->MarkDynamic();

    const std::vector<Vector3f> positions = GridPositions(4);
    const float uvs[8] = {};
    const ColorRGBA32 colors[4] = {};
    const uint32_t triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(positions.data(), 4);
    EXPECT_EQ(listener->Count("OnDidModifyMesh"), 1);
    EXPECT_EQ(listener->Count("OnDidModifyMeshBounds"), 1) << "the vertex count changed";
    mesh->SetUv(0, uvs, 4);
    mesh->SetColors32(colors, 4);
    // One message each from the vertices, the uvs and the colours. Only the first changed the
    // vertex count, so the bounds count stays at 1.
    EXPECT_EQ(listener->Count("OnDidModifyMesh"), 3);
    EXPECT_EQ(listener->Count("OnDidModifyMeshBounds"), 1);
    mesh->SetSubMeshCount(1, true);
    ASSERT_TRUE(mesh->SetTriangles(triangles, 6, 0));
    // Setting the sub-mesh count and then the triangles adds one message of each kind between
    // them, not two.
    EXPECT_EQ(listener->Count("OnDidModifyMesh"), 4);
    EXPECT_EQ(listener->Count("OnDidModifyMeshBounds"), 2);

    // The same count again leaves the bounds alone.
    mesh->SetVertices(positions.data(), 4);
    EXPECT_EQ(listener->Count("OnDidModifyMeshBounds"), 2);

    // The setters above only marked the mesh as changed. This call creates the buffer and uploads
    // once for all of them.
    ASSERT_NE(mesh->GetSharedVBO(kVertexPositionMask), nullptr);
    RecordingVBO* buffer = Buffer(*mesh);
    EXPECT_EQ(buffer->vertexUploads, 1);
    EXPECT_EQ(buffer->indexUploads, 1);
    EXPECT_EQ(buffer->uploadedIndexCount, 6u);
    EXPECT_EQ(buffer->streamModes[0], kStreamModeDynamic);
    EXPECT_TRUE(buffer->indicesDynamic);
    mesh->GetSharedVBO(kVertexPositionMask);
    EXPECT_EQ(buffer->vertexUploads, 1) << "nothing changed";
    EXPECT_EQ(buffer->indexUploads, 1);

    // New vertices make only the vertex half stale, so the next request uploads vertices a second
    // time and leaves the index upload count at 1.
    mesh->SetVertices(positions.data(), 4);
    mesh->GetSharedVBO(kVertexPositionMask);
    EXPECT_EQ(buffer->vertexUploads, 2);
    EXPECT_EQ(buffer->indexUploads, 1);

    // A mesh that goes tells its users.
    listener->received.clear();
    // The mesh was kept first, so it is the first entry. It must leave the list before it is
    // destroyed by hand, or the fixture would destroy it again.
    m_Objects.erase(m_Objects.begin());
    DestroySingleObject(mesh);
    // The list was cleared just before, so what is counted here comes from the destruction. At
    // least one message is required, and more are allowed.
    EXPECT_GE(listener->Count("OnDidModifyMeshDelete"), 1);
}

// Float colours become bytes in the interleaved channel: clamped, scaled by 255 and rounded half
// up, NaN as 0; six vertices cover a block of four and a tail.
TEST_F(MeshOperations, FloatColoursConvertIntoTheChannelClampedAndRounded)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    const std::vector<Vector3f> positions = GridPositions(6);
    // The normals share the interleaved stream with the colours. If the colour conversion wrote
    // with a wrong stride or width, it would run into them.
    const Vector3f normals[6] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->SetVertices(positions.data(), 6);
    mesh->SetNormals(normals, 6);
    const float nan = std::nanf("");
    // The values sit on both sides of the rounding points, past the range at both ends, and
    // include NaN and -0.
    const ColorRGBAf colors[6] = {
        {0.0f, 1.0f, 0.5f, 0.25f},     {-0.5f, 2.0f, 1.0f / 255.0f, 0.998f}, {nan, -0.0f, 0.501f, 0.499f},
        {0.1f, 0.2f, 0.3f, 0.4f},      {1.0e30f, -1.0e30f, 0.0019f, 0.0021f}, {0.6f, 0.7f, 0.8f, 0.9f},
    };
    // Worked: 0.5 * 255 = 127.5 rounds up to 128, 0.499 * 255 = 127.2 gives 127, 0.0019 * 255 =
    // 0.48 gives 0 and 0.0021 * 255 = 0.54 gives 1. -0.5 clamps to 0, and 2.0 to 255.
    const ColorRGBA32 expected[6] = {{0, 255, 128, 64},  {0, 255, 1, 254},  {0, 0, 128, 127},
                                     {26, 51, 77, 102}, {255, 0, 0, 1},    {153, 179, 204, 230}};
    mesh->SetColors(colors, 6);
    const VertexData& data = mesh->GetVertexData();
    for (uint32_t v = 0; v < 6; ++v)
    {
        EXPECT_EQ(data.GetChannelBegin<uint32_t>(kVertexChannelColor)[v], expected[v].GetPacked()) << v;
        EXPECT_EQ(data.GetChannelBegin<Vector3f>(kVertexChannelNormal)[v], Vector3f(0, 0, 1)) << "untouched";
    }

    // A wrong count changes nothing; no colours take the channel away.
    mesh->SetColors(colors, 5);
    EXPECT_EQ(data.GetChannelBegin<uint32_t>(kVertexChannelColor)[5], expected[5].GetPacked());
    // A null array removes the channel even though the count matches the vertices, so a null
    // pointer is not taken as a size error.
    mesh->SetColors(nullptr, 6);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelColor));
}

TEST_F(MeshOperations, GrowingGivesNewVerticesDefaultsAndSizeErrorsChangeNothing)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    const std::vector<Vector3f> positions = GridPositions(6);
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    // Ones here, and colours other than white below, so that the defaults given to new vertices
    // can't be mistaken for copies of old ones.
    const float uvs[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    const ColorRGBA32 colors[4] = {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}};
    mesh->SetVertices(positions.data(), 4);
    mesh->SetNormals(normals, 4);
    mesh->SetUv(0, uvs, 4);
    mesh->SetColors32(colors, 4);

    // Growing through the positions alone enlarges every other channel too. Vertices 4 and 5 get
    // white for colour and zero for normal and uv.
    mesh->SetVertices(positions.data(), 6);
    const VertexData& data = mesh->GetVertexData();
    for (uint32_t v = 4; v < 6; ++v)
    {
        EXPECT_EQ(data.GetChannelBegin<uint32_t>(kVertexChannelColor)[v], 0xFFFFFFFFu);
        EXPECT_EQ(data.GetChannelBegin<Vector3f>(kVertexChannelNormal)[v], Vector3f(0, 0, 0));
        EXPECT_EQ(data.GetChannelBegin<float>(kVertexChannelTexCoord0)[v], 0.0f);
    }
    // Vertex 3 is the last of the old ones. It keeps its colour although the block was laid out
    // again for six vertices.
    EXPECT_EQ(data.GetChannelBegin<uint32_t>(kVertexChannelColor)[3], ColorRGBA32(1, 2, 3, 4).GetPacked());

    struct Case
    {
        const char* what;
        std::function<void()> run;
        const char* message;
    };
    // One more than the largest count accepted, which the 65,535 vertices further down show to be
    // the limit.
    std::vector<Vector3f> tooMany(65536);
    const Case cases[] = {
        {"65,536 vertices", [&] { mesh->SetVertices(tooMany.data(), 65536); },
         "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."},
        {"3 normals", [&] { mesh->SetNormals(normals, 3); },
         "Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."},
        {"3 uv2", [&] { mesh->SetUv(1, uvs, 3); },
         "Mesh.uv2 is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case, so a message from an earlier case can't satisfy a later
        // one.
        ConsoleCapture console;
        c.run();
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << c.what << ": " << console.Text();
        EXPECT_EQ(mesh->GetVertexCount(), 6u) << c.what;
        // The message's uv2 is uv set 1, stored in the second texture channel. A refused call must
        // not leave that channel behind, even empty.
        EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelTexCoord1)) << c.what;
    }

    // 65,535 vertices are accepted.
    std::vector<Vector3f> most(65535);
    // With 65,535 vertices the highest index is 65,534, so each vertex can still be named by a
    // 16-bit index.
    mesh->SetVertices(most.data(), 65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);

    // An empty array removes the channel.
    mesh->SetNormals(nullptr, 0);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelNormal));
}

TEST_F(MeshOperations, IndicesMoveFollowingSubMeshesAndReadBackAsTriangles)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    const std::vector<Vector3f> positions = GridPositions(8);
    mesh->SetVertices(positions.data(), 8);
    mesh->SetSubMeshCount(2, true);
    const uint32_t six[6] = {0, 1, 2, 2, 1, 3};
    const uint16_t quad[4] = {4, 5, 6, 7};
    ASSERT_TRUE(mesh->SetTriangles(six, 6, 0));
    ASSERT_TRUE(mesh->SetIndices(quad, 4, 1, kPrimitiveQuads, kIndices16Bit));
    // Indices are stored as 16 bits although the first list came in as 32: six of them take 12
    // bytes, and the second sub-mesh starts right after.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    // The range is taken from the index values 4 to 7, so the first vertex is 4 and the count is 7
    // - 4 + 1 = 4.
    EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 4u);
    EXPECT_EQ(mesh->GetSubMesh(1).vertexCount, 4u);

    // Cutting the first sub-mesh from six indices to three shortens the shared index buffer. The
    // second must slide down from byte 12 to byte 6 with its contents intact, which the read-back
    // below proves.
    ASSERT_TRUE(mesh->SetTriangles(six, 3, 0));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    // The quad 4, 5, 6, 7 reads back as 4, 5, 6 and 4, 6, 7, both starting from its first corner.
    // With the one triangle before it that makes three primitives.
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(mesh->GetPrimitiveCount(), 3u);

    uint32_t triangle[3];
    // Triangle numbers run across sub-meshes: 0 is in the first, 1 and 2 are the quad's halves.
    // Number 3 is one past the end and is refused.
    EXPECT_TRUE(mesh->GetTriangle(2, triangle));
    EXPECT_EQ(triangle[2], 7u);
    EXPECT_FALSE(mesh->GetTriangle(3, triangle));

    // A strip of five reads back as three triangles, the winding alternating.
    const uint16_t strip[5] = {0, 1, 2, 3, 4};
    ASSERT_TRUE(mesh->SetIndices(strip, 5, 0, kPrimitiveTriangleStrip, kIndices16Bit));
    mesh->GetIndices(triangles, 0);
    // The middle triangle 1, 2, 3 sits at an odd position in the strip, so its first two indices
    // swap to 2, 1, 3 to keep the facing.
    EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
}

TEST_F(MeshOperations, RefusedIndicesLeaveTheMeshAsItWas)
{
    Mesh* mesh = Keep(MeshTestSupport::NewQuadMesh());
    // The quad has vertices 0 to 3, so 4 is the first index out of bounds.
    const uint32_t outOfRange[3] = {0, 1, 4};
    const uint32_t four[4] = {0, 1, 2, 3};
    struct Case
    {
        const void* indices;
        uint32_t count;
        uint32_t subMesh;
        int topology;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, 3, 0, kPrimitiveTriangles, "failed setting triangles. triangles is NULL"},
        {four, 3, 1, kPrimitiveTriangles, "Failed setting triangles. Submesh index is out of bounds."},
        {four, 4, 0, kPrimitiveTriangles,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {outOfRange, 3, 0, kPrimitiveTriangles,
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        // A last argument of 0 means 32-bit indices. Each case breaks one rule only, so the
        // message shows which check refused it.
        EXPECT_FALSE(mesh->SetIndices(c.indices, c.count, c.subMesh, c.topology, 0)) << c.message;
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
        EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6u);
    }

    ConsoleCapture console;
    std::vector<uint32_t> ignored;
    mesh->GetIndices(ignored, 4);
    EXPECT_NE(console.Text().find("Failed getting triangles. Submesh index is out of bounds."), std::string::npos);
    const Vector3f two[2] = {};
    // The quad's indices still name vertices up to 3. Cutting the mesh to two vertices would leave
    // them pointing past the end, so the call is refused and all four vertices stay.
    mesh->SetVertices(two, 2);
    EXPECT_NE(console.Text().find("Mesh.vertices is too small."), std::string::npos);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
}

TEST_F(MeshOperations, CuttingSubMeshesUploadsTheShorterBufferAndNoSubMeshDrawsNothing)
{
    Mesh* mesh = Keep(MeshTestSupport::NewQuadMesh());
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 0);
    // Drawing creates the buffer and makes the first index upload, the starting point for the
    // upload count at the end.
    DrawMeshSubMesh(bindings, *mesh, 0);
    RecordingVBO* buffer = Buffer(*mesh);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->indexUploads, 1);

    mesh->SetSubMeshCount(2, false);
    const uint32_t one[3] = {0, 1, 2};
    mesh->SetTriangles(one, 3, 1);
    mesh->GetSharedVBO(kVertexPositionMask);
    // The buffer holds all sub-meshes together: the quad's six indices plus the three just set.
    EXPECT_EQ(buffer->uploadedIndexCount, 9u);
    mesh->SetSubMeshCount(1, false);
    mesh->GetSharedVBO(kVertexPositionMask);
    EXPECT_EQ(buffer->uploadedIndexCount, 6u) << "the cut indices no longer draw";

    mesh->SetSubMeshCount(0, false);
    // The sub-mesh count has just changed, but with no sub-mesh the draw returns before uploading.
    // The three uploads counted below are the first draw and the two buffer requests.
    DrawMeshSubMesh(bindings, *mesh, 0);
    EXPECT_EQ(buffer->indexUploads, 3) << "nothing drawn, nothing uploaded";
    EXPECT_EQ(mesh->GetSharedVBO(kVertexPositionMask), nullptr) << "no indices: no buffer";
}

TEST_F(MeshOperations, VertexBufferDataReadsUv0ForUv1AndAddsWhiteColoursWhenAsked)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    const std::vector<Vector3f> positions = GridPositions(3);
    const float uvs[6] = {0.5f, 0.25f, 0, 0, 1, 1};
    mesh->SetVertices(positions.data(), 3);
    mesh->SetUv(0, uvs, 3);

    VertexBufferData data;
    // Asks for two channels the mesh lacks, a colour and a second uv, which are filled in
    // different ways.
    mesh->GetVertexBufferData(data, kVertexPositionMask | kVertexColorMask | kVertexTexCoord1Mask);
    // The second uv is described by the first one's channel info, byte for byte, so both read the
    // same memory. The stream's mask must name it too, or it would look absent.
    EXPECT_EQ(std::memcmp(&data.channels[kVertexChannelTexCoord1], &data.channels[kVertexChannelTexCoord0],
                          sizeof(ChannelInfo)),
              0);
    EXPECT_NE(data.streams[0].channelMask & kVertexTexCoord1Mask, 0u);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelTexCoord1)) << "no second copy";
    // Colours have nothing to borrow from, so a white channel is really added to the mesh. That
    // lays the block out again, and the last line checks that uv0 survived the move.
    ASSERT_TRUE(mesh->GetVertexData().HasChannel(kVertexChannelColor));
    EXPECT_EQ(mesh->GetVertexData().GetChannelBegin<uint32_t>(kVertexChannelColor)[2], 0xFFFFFFFFu);
    EXPECT_EQ(mesh->GetVertexData().GetChannelBegin<float>(kVertexChannelTexCoord0)[0], 0.5f);
}

TEST_F(MeshOperations, BoneWeightsRenormaliseToTwoBonesAndSwitchToTheSkinnedLayout)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    const std::vector<Vector3f> positions = GridPositions(2);
    mesh->SetVertices(positions.data(), 2);
    BoneInfluence influences[2];
    // Weights come first, then bone indices. The first vertex has its heaviest bone in front,
    // while the second puts its whole weight on the third bone, which a two-bone form drops.
    influences[0] = {{0.5f, 0.25f, 0.25f, 0}, {3, 1, 2, 0}};
    influences[1] = {{0, 0, 1, 0}, {4, 5, 6, 0}};
    ASSERT_TRUE(mesh->SetBoneWeights(influences, 2));
    // The largest index over all influences, here the third bone of the second vertex.
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 6);
    EXPECT_EQ(mesh->GetVertexData().GetStream(0).channelMask, kVertexPositionMask);

    const BoneInfluence2* two = static_cast<const BoneInfluence2*>(mesh->GetBoneWeights(2));
    // The two kept weights are divided by their sum: 0.5 / 0.75 = 2/3 and 0.25 / 0.75 = 1/3.
    EXPECT_NEAR(two[0].weight[0], 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(two[0].weight[1], 1.0f / 3.0f, 1e-6f);
    // Two zero weights give the first bone the whole vertex, not 0/0.
    EXPECT_EQ(two[1].weight[0], 1.0f);
    EXPECT_EQ(two[1].weight[1], 0.0f);
    // The one-bone form is a plain array of one index per vertex. It takes the first bone, 4, even
    // though that bone's weight is zero.
    EXPECT_EQ(static_cast<const int32_t*>(mesh->GetBoneWeights(1))[1], 4);
    // Only one, two and four influences per vertex have a form, so three gives null, and a caller
    // must check for it.
    EXPECT_EQ(mesh->GetBoneWeights(3), nullptr);

    ConsoleCapture console;
    EXPECT_FALSE(mesh->SetBoneWeights(influences, 1));
    EXPECT_NE(console.Text().find("Mesh.boneWeights is out of bounds."), std::string::npos);
}

// A bone index written as -1 (a script's or a file's; the skin holds it unsigned) lies past
// every bone rather than below the others, so the skinning's bone check refuses the mesh
// instead of a kernel reading a matrix from before the first.
TEST_F(MeshOperations, ANegativeBoneIndexIsPastEveryBone)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    const std::vector<Vector3f> positions = GridPositions(2);
    mesh->SetVertices(positions.data(), 2);
    BoneInfluence influences[2];
    influences[0] = {{1, 0, 0, 0}, {3, 0, 0, 0}};
    influences[1] = {{0.5f, 0.5f, 0, 0}, {1, static_cast<uint32_t>(-1), 0, 0}};
    ASSERT_TRUE(mesh->SetBoneWeights(influences, 2));
    // Unsigned, -1 is 4,294,967,295, which doesn't fit an int32_t. The result is capped at the
    // largest one, so it exceeds any bone count and doesn't wrap back to -1.
    EXPECT_EQ(mesh->GetMaxBoneIndex(), std::numeric_limits<int32_t>::max());
}

TEST_F(MeshOperations, NormalsWeighFacesByAreaAndLeaveUnusedVerticesZero)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    // Vertex 0 is shared by a triangle of area 2 facing +z and one of area 1 facing +x.
    const Vector3f positions[6] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, 0, 2}, {5, 5, 5}};
    const uint32_t triangles[6] = {0, 1, 2, 0, 3, 4};
    mesh->SetVertices(positions, 6);
    mesh->SetTriangles(triangles, 6, 0);
    mesh->RecalculateNormals();
    StrideIterator<Vector3f> normals = mesh->GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelNormal);
    // The cross products are (0, 0, 4) and (2, 0, 0), twice the areas 2 and 1. Their sum (2, 0, 4)
    // gives x / z = 0.5, where equal weights for both faces would give 1.
    EXPECT_NEAR(normals[0].x / normals[0].z, 0.5f, 1e-6f);
    // No triangle uses vertex 5, so its sum has length zero. It must stay zero, not become NaN
    // from a division by that length.
    EXPECT_EQ(normals[5], Vector3f(0, 0, 0));
    EXPECT_NEAR(normals[1].z, 1.0f, 1e-6f);
}

TEST_F(MeshOperations, ClearKeepsTheLayoutOnlyWhenAsked)
{
    Mesh* mesh = Keep(MeshTestSupport::NewQuadMesh());
    mesh->Clear(true);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    // With the layout kept, the channels stay in the mask even with no vertices. One empty
    // sub-mesh remains as well.
    EXPECT_NE(mesh->GetAvailableChannels() & kVertexColorMask, 0u);
    EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 0u);
    Mesh* other = Keep(MeshTestSupport::NewQuadMesh());
    other->Clear(false);
    EXPECT_EQ(other->GetAvailableChannels(), 0u);
    EXPECT_EQ(other->GetVertexCount(), 0u);
}

TEST_F(MeshOperations, CopyTransformedMovesPositionsAndTurnsNormals)
{
    Mesh* source = Keep(MeshTestSupport::NewQuadMesh());
    source->RecalculateNormals();
    Mesh* copy = Keep(MeshTestSupport::NewMesh());
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2, 1, 1));
    // Row 0, column 3 holds the x translation. Vertex 1 of the quad at x = 1 therefore lands at 1
    // * 2 + 10 = 12.
    matrix.Get(0, 3) = 10;
    copy->CopyTransformed(*source, matrix);
    ASSERT_EQ(copy->GetVertexCount(), 4u);
    EXPECT_EQ(copy->GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelPosition)[1], Vector3f(12, -1, 0));
    const Vector3f normal = copy->GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelNormal)[1];
    // The translation must not reach the normal, or its length and direction would change. The
    // absolute value is used so that the test doesn't depend on which way the quad faces.
    EXPECT_NEAR(std::fabs(normal.z), 1.0f, 1e-6f);
    EXPECT_EQ(copy->GetTotalIndexCount(), 6u);
    EXPECT_EQ(copy->GetVertexData().GetChannelBegin<uint32_t>(kVertexChannelColor)[0],
              ColorRGBA32(255, 0, 0, 255).GetPacked());
}

TEST(MeshSmallIDs, IdsCountFromOneAndTheLastReleasedIsHandedOutNext)
{
    MeshIDAllocator ids;
    EXPECT_EQ(ids.Allocate(), 1u);
    EXPECT_EQ(ids.Allocate(), 2u);
    EXPECT_EQ(ids.Allocate(), 3u);
    ids.Release(2);
    EXPECT_EQ(ids.Allocate(), 2u);
    // Released IDs come back last in, first out: after 3 and then 1 are released, 1 is handed out
    // before 3. Only when none are waiting does the counter move on to 4.
    ids.Release(3);
    ids.Release(1);
    EXPECT_EQ(ids.Allocate(), 1u);
    EXPECT_EQ(ids.Allocate(), 3u);
    EXPECT_EQ(ids.Allocate(), 4u);
}

// The box of a sub-mesh is the fold of its points in index order with std::min/std::max: NaN
// never taken, the earlier of +0 and -0 kept, indices past the vertices skipped; bit for bit.
TEST_F(MeshOperations, SubMeshBoxesFoldTheirPointsInIndexOrderBitForBit)
{
    const float nan = std::nanf("");
    const std::vector<Vector3f> positions = {
        {0.0f, -0.0f, 3.0f}, {-0.0f, 0.0f, -3.0f}, {nan, 1.0f, 2.0f},  {5.0f, nan, -1.0f},
        {-2.0f, 4.0f, nan},  {0.0f, 0.0f, 0.0f},   {-0.0f, -0.0f, 1.0f}, {7.0f, -8.0f, 9.0f},
    };
    // Short and long lists (the fold runs in four stretches and a tail), NaN first or later,
    // zeros of both signs in either order and in different stretches.
    const std::vector<std::vector<uint32_t>> cases = {
        {0, 1, 5},
        {1, 0, 6},
        {2, 3, 4},
        {3, 2, 0, 4, 1, 5},
        {5, 6, 0, 1, 2, 7},
        {4, 4, 2, 6, 1, 0, 3, 5, 7},
        {2, 2, 2},
        {6, 5, 1, 0, 7, 3},
        {2, 3, 4, 7, 6, 5, 0, 1, 2, 3, 1, 0},
        {4, 2, 3, 5, 7, 7, 6, 1, 3, 0, 2, 4, 6, 5, 1},
        {2, 4, 3, 2, 4, 3, 1, 6, 1, 6, 0, 5, 0, 5, 7, 3, 2, 4, 6, 0, 1},
        {0, 2, 5, 6, 1, 0, 1, 5, 6, 5, 0, 1},
        {6, 1, 2, 0, 5, 1, 6, 0, 5, 2, 1, 0, 6, 5, 2},
    };
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    mesh->SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    // Positions alone end the block with the last one; with uv after them a point is read as
    // sixteen bytes.
    const std::vector<float> uvs(positions.size() * 2, 0.25f);
    for (bool withUv : {false, true})
    {
        if (withUv)
            mesh->SetUv(0, uvs.data(), static_cast<uint32_t>(positions.size()));
        for (const std::vector<uint32_t>& indices : cases)
        {
            for (bool pastTheEnd : {false, true})
            {
                // Set again on every pass, which also undoes the index 40 written by the pass
                // before. The length is cut to whole triangles, since other lengths are refused.
                ASSERT_TRUE(mesh->SetTriangles(indices.data(), static_cast<uint32_t>(indices.size() / 3 * 3), 0));
                std::vector<uint32_t> used(indices.begin(), indices.begin() + indices.size() / 3 * 3);
                // The box SetTriangles made from the indices it checked, then the one folded again.
                const AABB checkedBox = mesh->GetSubMesh(0).localAABB;
                if (pastTheEnd)
                {
                    // As a stored file could hold it: the fold must pass over it.
                    mesh->GetSubMeshIndexDataForWriting(0)[1] = 40;
                    used[1] = 40;
                }
                mesh->RecalculateSubmeshBounds(0);
                float low[3] = {INFINITY, INFINITY, INFINITY};
                float high[3] = {-INFINITY, -INFINITY, -INFINITY};
                for (uint32_t index : used)
                {
                    if (index >= positions.size())
                        continue;
                    const float point[3] = {positions[index].x, positions[index].y, positions[index].z};
                    for (int axis = 0; axis < 3; ++axis)
                    {
                        // The argument order matters. std::min and std::max return their first
                        // argument when neither is smaller, so the running value stays on a NaN
                        // and on a tie between +0 and -0. Swapped, the point would win both.
                        low[axis] = std::min(low[axis], point[axis]);
                        high[axis] = std::max(high[axis], point[axis]);
                    }
                }
                const MinMaxAABB folded{Vector3f(low[0], low[1], low[2]), Vector3f(high[0], high[1], high[2])};
                AABB expected;
                // The list 2, 2, 2 has only NaN for x, so that axis keeps its infinite start
                // values. Adding those would give NaN, so an empty fold leaves the expected box at
                // its default.
                if (!folded.IsEmpty())
                {
                    expected.center = (folded.max + folded.min) * 0.5f;
                    expected.extents = (folded.max - folded.min) * 0.5f;
                }
                const AABB& box = mesh->GetSubMesh(0).localAABB;
                // Compares bytes, because == would treat +0 and -0 as equal and miss a fold done
                // in another order.
                EXPECT_EQ(std::memcmp(&box, &expected, sizeof(AABB)), 0)
                    << indices.size() << " " << indices[0] << indices[1] << pastTheEnd << withUv;
                // The earlier box was made before 40 was written in, so it matches the fold only
                // when the indices were left alone.
                if (!pastTheEnd)
                {
                    EXPECT_EQ(std::memcmp(&checkedBox, &expected, sizeof(AABB)), 0)
                        << indices.size() << " " << indices[0] << indices[1] << withUv;
                }
            }
        }
    }
}

// 32-bit lists are narrowed eight at a time after the check: every length (whole steps and
// tails), values across the 16-bit range read back exactly, and an index at the vertex count
// or one whose low 16 bits would name a real vertex is refused in a step or a tail alike,
// leaving the indices set before.
TEST_F(MeshOperations, ThirtyTwoBitIndicesNarrowExactlyAndStrayOnesAreRefusedAnywhere)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    // 65,535 vertices make 65,534 the highest valid index, which lets the lists below reach almost
    // the whole 16-bit range.
    const std::vector<Vector3f> positions(0xFFFF);
    mesh->SetVertices(positions.data(), 0xFFFF);
    const uint32_t values[] = {0, 1, 32767, 32768, 32769, 65533, 65534, 255, 256, 40000, 7};
    // Length 3 is all tail, 24 is three whole steps of eight, and 33 is four steps and a tail of
    // one.
    for (uint32_t count = 3; count <= 33; count += 3)
    {
        std::vector<uint32_t> list(count);
        for (uint32_t i = 0; i < count; ++i)
            list[i] = values[(i * 5 + count) % std::size(values)];
        ASSERT_TRUE(mesh->SetTriangles(list.data(), count, 0));
        std::vector<uint32_t> readBack;
        mesh->GetIndices(readBack, 0);
        EXPECT_EQ(readBack, list) << count;
        // 0xFFFF equals the vertex count. Cut to 16 bits, 0x10001 would become 1 and 0x1FFFE would
        // become 65,534, both real vertices, so the check has to look at all 32 bits.
        for (uint32_t stray : {0xFFFFu, 0x10001u, 0x1FFFEu})
        {
            for (uint32_t at : {0u, count / 2, count - 1})
            {
                std::vector<uint32_t> faulty = list;
                faulty[at] = stray;
                ConsoleCapture console;
                EXPECT_FALSE(mesh->SetTriangles(faulty.data(), count, 0)) << count << " " << stray << " " << at;
                EXPECT_NE(console.Text().find("Some indices are referencing out of bounds vertices."),
                          std::string::npos);
                // The whole list is compared, so a refusal that had already stored some of the
                // narrowed indices would show up.
                mesh->GetIndices(readBack, 0);
                EXPECT_EQ(readBack, list) << count << " " << stray << " " << at;
            }
        }
    }
}

// The check of every index against the vertices also gives the sub-mesh its vertex range, for
// 16- and 32-bit lists, whichever part of a long list the smallest, largest or a stray index is in.
TEST_F(MeshOperations, IndexChecksFindTheVertexRangeAndRefuseAnyStrayIndex)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    const std::vector<Vector3f> positions = GridPositions(300);
    mesh->SetVertices(positions.data(), 300);
    // The first four lists fit, with the extremes at the ends, in order or at the very tail. The
    // others hide one stray index in the middle, at the end or near the start.
    const std::vector<std::vector<uint32_t>> lists = {
        {5, 6, 7},
        {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51},
        {99, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 7},
        {0, 299, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150},
        {10, 11, 12, 13, 300, 15, 16, 17, 18, 19, 20, 21},
        {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 300},
        {10, 11, 12, 13, 65536, 15, 16, 17, 18, 19, 20, 21},
        {10, 11, 0xFFFFFFFFu, 13, 14, 15, 16, 17, 18, 19, 20, 21},
    };
    for (const std::vector<uint32_t>& list : lists)
    {
        const uint32_t count = static_cast<uint32_t>(list.size());
        const uint32_t smallest = *std::min_element(list.begin(), list.end());
        const uint32_t largest = *std::max_element(list.begin(), list.end());
        const bool fits = largest < 300;
        std::vector<uint16_t> narrow(list.begin(), list.end());
        for (bool sixteenBit : {false, true})
        {
            // A larger value can't be given as 16 bits: 65,536 was cut to 0 in the narrow copy, so
            // it would be accepted and contradict the expected refusal.
            if (sixteenBit && largest > 0xFFFF)
                continue;
            ConsoleCapture console;
            const bool set = sixteenBit ? mesh->SetIndices(narrow.data(), count, 0, kPrimitiveTriangles, kIndices16Bit)
                                        : mesh->SetIndices(list.data(), count, 0, kPrimitiveTriangles, 0);
            EXPECT_EQ(set, fits) << largest;
            if (!fits)
            {
                EXPECT_NE(console.Text().find("Some indices are referencing out of bounds vertices."),
                          std::string::npos);
                // A refused list leaves the sub-mesh with the range of an earlier list, so there
                // is no range to compare here.
                continue;
            }
            EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, smallest) << sixteenBit;
            // Counts both ends: the list from 7 to 99 spans 93 vertices, although it uses only
            // twelve of them.
            EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, largest - smallest + 1) << sixteenBit;
        }
    }
}

TEST(MeshStrips, StripsAndQuadsBecomeTriangleLists)
{
    const uint16_t strip[6] = {0, 1, 2, 2, 3, 4};
    EXPECT_EQ(CountTrianglesInStrip(strip, 6), 2u);
    // The windows 1, 2, 2 and 2, 2, 3 repeat an index and are skipped but still count as
    // positions. The triangle 2, 3, 4 is thus at position 3, which is odd, and comes out as 3, 2,
    // 4.
    std::vector<uint32_t> out;
    AppendStripAsTriangles(strip, 6, out);
    EXPECT_EQ(out, (std::vector<uint32_t>{0, 1, 2, 3, 2, 4}));
    EXPECT_EQ(CountTrianglesInStrip(strip, 2), 0u);
}
}
