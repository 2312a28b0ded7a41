/*
 * Checks that a mesh survives being written to bytes and read back, exactly in raw form and within
 * a tolerance when compressed, and that damaged data is reported and dropped. The fixture's tests
 * write and read whole meshes; the compressed-mesh ones call Decompress or Compress directly on
 * packed vectors. Reading and awakening are separate steps: the fixture's helpers read a mesh but
 * don't awaken it, so a test that needs the awake step calls AwakeFromLoad itself. Some tests
 * probe or patch bytes at fixed offsets and so depend on the exact order and size of the stored
 * fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/camera/mesh/CompressedMesh.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
class MeshStoredForm : public testing::Test
{
protected:
    ~MeshStoredForm() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    // Hands the mesh to the fixture, which destroys it at the end of the test. Pass a mesh once
    // only, or it would be destroyed twice.
    Mesh* Keep(Mesh* mesh)
    {
        m_Objects.push_back(mesh);
        return mesh;
    }
    // Written as to a file (no in-memory copy flag) and read into a new mesh, not yet awake.
    Mesh* RoundTrip(Mesh& mesh, uint32_t flags = 0)
    {
        DynamicArray<uint8_t> bytes;
        WriteObjectToMemory(mesh, bytes, flags);
        Mesh* read = Keep(CreateObjectOfType<Mesh>());
        ReadObjectFromMemory(*read, bytes, flags);
        return read;
    }
    std::vector<uint8_t> Bytes(Mesh& mesh, uint32_t flags = 0)
    {
        DynamicArray<uint8_t> bytes;
        WriteObjectToMemory(mesh, bytes, flags);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    // Reads with flags 0, as from a file, whatever flags the bytes were written with.
    Mesh* ReadBytes(const std::vector<uint8_t>& stored)
    {
        DynamicArray<uint8_t> bytes;
        bytes.assign(stored.data(), stored.data() + stored.size());
        Mesh* read = Keep(CreateObjectOfType<Mesh>());
        ReadObjectFromMemory(*read, bytes, 0);
        return read;
    }

    std::vector<Object*> m_Objects;
};

// Copies the value out, since a stored field need not be aligned for T. The caller keeps offset
// plus sizeof(T) within the bytes.
template <class T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The whole vertex block as it lies in memory, so that a comparison covers the layout as well as
// the values.
std::vector<uint8_t> VertexBytes(const Mesh& mesh)
{
    const VertexData& data = mesh.GetVertexData();
    return std::vector<uint8_t>(data.GetDataPtr(), data.GetDataPtr() + data.GetDataSize());
}

TEST_F(MeshStoredForm, RawGeometryReadsBackBitExact)
{
    Mesh* mesh = Keep(MeshTestSupport::NewQuadMesh());
    mesh->RecalculateNormals();
    const Matrix4x4f pose = Matrix4x4f().SetTranslate(Vector3f(1, 2, 3));
    mesh->SetBindposes(&pose, 1);
    mesh->SetName("Quad");
    Mesh* read = RoundTrip(*mesh);
    EXPECT_STREQ(read->GetName(), "Quad");
    EXPECT_EQ(VertexBytes(*read), VertexBytes(*mesh));
    EXPECT_EQ(read->GetIndexBuffer(), mesh->GetIndexBuffer());
    EXPECT_EQ(read->GetAvailableChannels(), mesh->GetAvailableChannels());
    ASSERT_EQ(read->GetSubMeshCount(), 1u);
    EXPECT_EQ(std::memcmp(&read->GetSubMesh(0), &mesh->GetSubMesh(0), sizeof(SubMesh)), 0);
    ASSERT_EQ(read->GetBindposes().size(), 1u);
    EXPECT_EQ(std::memcmp(&read->GetBindposes()[0], &pose, sizeof(pose)), 0);
    EXPECT_EQ(std::memcmp(&read->GetBounds(), &mesh->GetBounds(), sizeof(AABB)), 0);
}

TEST_F(MeshStoredForm, FlagsArePaddedAndMatricesStreamRowByRow)
{
    Mesh* mesh = Keep(MeshTestSupport::NewMesh());
    Matrix4x4f pose;
    // Element (row, column) gets row * 4 + column + 1, so the values run from 1 to 16 along the
    // rows. Stored row by row the first four floats are 1 to 4; stored by columns they would be 1,
    // 5, 9 and 13.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            pose.Get(row, column) = static_cast<float>(row * 4 + column + 1);
    mesh->SetBindposes(&pose, 1);
    mesh->SetIsReadable(true);
    mesh->SetKeepIndices(true);
    const std::vector<uint8_t> bytes = Bytes(*mesh);
    // Name 4, one sub-mesh 4 + 44, four empty blend-shape arrays 16, then the bind poses.
    const size_t poses = 4 + 48 + 16;
    ASSERT_EQ(ReadAt<int32_t>(bytes, poses), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadAt<float>(bytes, poses + 4 + i * 4), static_cast<float>(i + 1));
    // Hashes 4, root hash 4, then the five flags and three zero bytes before the index count.
    const size_t flags = poses + 4 + 64 + 4 + 4;
    EXPECT_EQ(bytes[flags + 2], 1) << "readable";
    EXPECT_EQ(bytes[flags + 4], 1) << "keep indices";
    // The padding brings the five one-byte flags to eight bytes, so the index count at offset 152
    // starts on a multiple of four.
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(bytes[flags + i], 0);
    EXPECT_EQ(ReadAt<int32_t>(bytes, flags + 8), 0) << "no indices";
    // Every one of the 17 fields is there: an empty compressed mesh ends with the bounds and
    // the usage flags.
    const size_t indexAndSkin = 4 + 4;
    const size_t vertexData = 4 + 4 + (4 + 6 * 4) + (4 + 4 * 12) + 4;
    const size_t compressed = 5 * 20 + 6 * 12;
    // In numbers: 152 + 8 + 92 + 172 + 24 + 4 = 452 bytes. A single field added, dropped or
    // resized changes the sum.
    EXPECT_EQ(bytes.size(), flags + 8 + indexAndSkin + vertexData + compressed + 24 + 4);
}

TEST_F(MeshStoredForm, CompressedLevelsDecodeWithinTheirQuantisation)
{
    for (int level = 1; level <= 3; ++level)
    {
        Mesh* mesh = Keep(MeshTestSupport::NewQuadMesh());
        const float uv2[8] = {0, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f};
        mesh->SetUv(1, uv2, 4);
        mesh->RecalculateNormals();
        mesh->SetMeshCompression(static_cast<uint8_t>(level));
        Mesh* read = RoundTrip(*mesh);
        ASSERT_EQ(read->GetVertexCount(), 4u) << level;
        EXPECT_EQ(read->GetIndexBuffer(), mesh->GetIndexBuffer());
        // Slot 0 is a filler so that the level can index the table. The quad spans 2 units in x
        // and y, so at level 3, with 10 bits, one step is 2 / 1023, about 0.002.
        const int positionBits[] = {0, 20, 16, 10};
        const float step = 2.0f / static_cast<float>((1u << positionBits[level]) - 1);
        for (uint32_t v = 0; v < 4; ++v)
        {
            const Vector3f a = mesh->GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelPosition)[v];
            const Vector3f b = read->GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelPosition)[v];
            EXPECT_NEAR(a.x, b.x, step) << level;
            EXPECT_NEAR(a.y, b.y, step) << level;
            // The channel iterator advances by vertex, so reading floats gives the first
            // coordinate of vertex v, which is uv2[v * 2].
            EXPECT_NEAR(read->GetVertexData().GetChannelBegin<float>(kVertexChannelTexCoord1)[v], uv2[v * 2], 0.01f);
            EXPECT_NEAR(read->GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelNormal)[v].z, -1.0f, 0.05f);
        }
        EXPECT_EQ(read->GetVertexData().GetChannelBegin<uint32_t>(kVertexChannelColor)[2],
                  ColorRGBA32(255, 0, 0, 255).GetPacked());
    }
}

TEST_F(MeshStoredForm, ACompressedFileTakesItsGeometryFromTheCompressedMeshAlone)
{
    Mesh* mesh = Keep(MeshTestSupport::NewQuadMesh());
    mesh->SetMeshCompression(2);
    // An in-memory copy writes the raw fields and an empty compressed mesh; read as a file, the
    // raw fields are ignored.
    Mesh* read = ReadBytes(Bytes(*mesh, kTransferSkipObjectLinks));
    EXPECT_EQ(read->GetVertexCount(), 0u);
    EXPECT_TRUE(read->GetIndexBuffer().empty());

    // The owner's instance is a raw, exact copy.
    Mesh* owner = Keep(MeshTestSupport::NewMesh());
    mesh->SetName("Quad");
    Mesh* instance = Keep(InstantiateMeshForOwner(mesh, *owner));
    EXPECT_STREQ(instance->GetName(), "Quad Instance");
    EXPECT_EQ(VertexBytes(*instance), VertexBytes(*mesh));
    // Asking again for the same owner gives the instance back instead of a copy, so it isn't
    // passed to Keep a second time.
    EXPECT_EQ(InstantiateMeshForOwner(instance, *owner), instance);
}

TEST_F(MeshStoredForm, FaultyStoredGeometryIsLoggedAndDropped)
{
    Mesh* mesh = Keep(MeshTestSupport::NewQuadMesh());
    const std::vector<uint8_t> good = Bytes(*mesh);
    // Name 4, sub-mesh count 4: firstByte at 8, indexCount at 12, topology at 16.
    struct Patch
    {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const size_t vertexCountOffset = 4 + 48 + 16 + 4 + 4 + 4 + 8 + 4 + 12 + 4 + 4;
    // The offset, 112, is added up by hand from the fields before it, among them the 12 bytes of
    // six two-byte indices. Finding 4 there confirms it before it is used for patching.
    ASSERT_EQ(ReadAt<uint32_t>(good, vertexCountOffset), 4u);
    // One fault at a time: a start that splits a two-byte index, 7 indices where 6 are stored, a
    // topology of 6, 5 vertices over the data of 4, and a count beyond what two-byte indices can
    // reach.
    const Patch patches[] = {
        {"odd first byte", 8, 1},
        {"range past the buffer", 12, 7},
        {"topology", 16, 6},
        {"more vertices than stored bytes", vertexCountOffset, 5},
        {"vertex count past the limit", vertexCountOffset, 70000},
    };
    for (const Patch& patch : patches)
    {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + patch.offset, &patch.value, 4);
        // Opened before the read, because a fault may be reported there or on awakening.
        ConsoleCapture console;
        Mesh* read = ReadBytes(bytes);
        read->AwakeFromLoad(kAwakeLoadedFromDisk);
        EXPECT_FALSE(console.Text().empty()) << patch.what;
        const bool verticesDropped = read->GetVertexCount() == 0;
        const bool subMeshEmptied = read->GetSubMesh(0).indexCount == 0;
        EXPECT_TRUE(verticesDropped || subMeshEmptied) << patch.what;
        // Drawing what is left reads nothing out of range.
        std::vector<uint32_t> triangles;
        read->GetTriangles(triangles);
        for (uint32_t index : triangles)
            EXPECT_LT(index, read->GetVertexCount()) << patch.what;
    }

    // Blend shapes that name missing vertices go.
    Mesh* shaped = Keep(MeshTestSupport::NewQuadMesh());
    BlendShapeVertex delta;
    // The quad's last vertex is 3, so a delta for vertex 9 has nothing to move.
    delta.index = 9;
    shaped->GetBlendShapeData().vertices.push_back(delta);
    shaped->GetBlendShapeData().shapes.push_back(MeshBlendShape{0, 1, false, false});
    shaped->GetBlendShapeData().fullWeights.push_back(100.0f);
    ConsoleCapture console;
    shaped->AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_NE(console.Text().find("blend shapes"), std::string::npos);
    EXPECT_TRUE(shaped->GetBlendShapeData().vertices.empty());
}

TEST(CompressedMeshes, WeightsAndFaultyVectors)
{
    CompressedMesh compressed;
    // Weights are stored in thirty-firsts. 15 + 16 = 31 completes the first vertex after two. 7 +
    // 7 + 7 = 21 leaves 10 for the second vertex's fourth weight, which is implied and not stored.
    // Hence five weights but six bone indices: 1 and 2, then 3 to 6.
    const uint32_t weights[] = {15, 16, 7, 7, 7};
    compressed.m_Weights.PackInts(weights, 5);
    const uint32_t bones[] = {1, 2, 3, 4, 5, 6};
    compressed.m_BoneIndices.PackInts(bones, 6);
    const float positions[6] = {0, 0, 0, 1, 1, 1};
    compressed.m_Vertices.PackFloats(positions, 3, 12, 2, 16, false);

    Mesh* mesh = MeshTestSupport::NewMesh();
    compressed.Decompress(*mesh);
    ASSERT_EQ(mesh->GetSkin().size(), 2u);
    EXPECT_EQ(mesh->GetSkin()[0].weight[1], 16.0f / 31.0f);
    EXPECT_EQ(mesh->GetSkin()[0].weight[2], 0.0f);
    EXPECT_EQ(mesh->GetSkin()[1].boneIndex[3], 6u);
    EXPECT_EQ(mesh->GetSkin()[1].weight[3], 10.0f / 31.0f);

    // A bit size past 32 or bytes too short for the items are dropped, not read.
    CompressedMesh faulty;
    faulty.m_Vertices = compressed.m_Vertices;
    faulty.m_Vertices.m_BitSize = 40;
    // 100 items of 8 bits need 100 bytes, and none are stored.
    faulty.m_Triangles.m_NumItems = 100;
    faulty.m_Triangles.m_BitSize = 8;
    ConsoleCapture console;
    faulty.Decompress(*mesh);
    EXPECT_NE(console.Text().find("m_Vertices"), std::string::npos);
    EXPECT_NE(console.Text().find("m_Triangles"), std::string::npos);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);

    // A range or start that is no finite number would decode every position as no number.
    for (const float range : {INFINITY, NAN})
    {
        CompressedMesh unquantised;
        unquantised.m_Vertices = compressed.m_Vertices;
        unquantised.m_Vertices.m_Range = range;
        ConsoleCapture rangeConsole;
        unquantised.Decompress(*mesh);
        EXPECT_NE(rangeConsole.Text().find("'m_Vertices' has a range that is no finite number"), std::string::npos)
            << rangeConsole.Text();
        EXPECT_EQ(mesh->GetVertexCount(), 0u) << range;
    }
    DestroySingleObject(mesh);
}

// Items of bit size 0 take no stored bytes: a damaged file can claim billions of them.
TEST(CompressedMeshes, CountsThatNoStoredBytesBoundAreRefused)
{
    struct Case
    {
        const char* name;
        PackedBitVector CompressedMesh::*vector;
        uint32_t count;
    };
    // The name is what the message is expected to quote. Damaged normal signs are reported under
    // m_Normals.
    const Case cases[] = {{"m_BindPoses", &CompressedMesh::m_BindPoses, 0xFFFFFFF0u},
                          {"m_Triangles", &CompressedMesh::m_Triangles, 0xFFFFFFFFu},
                          {"m_Weights", &CompressedMesh::m_Weights, 0x40000000u},
                          {"m_Normals", &CompressedMesh::m_NormalSigns, 0xFFFFFFFFu}};
    const float positions[6] = {0, 0, 0, 1, 1, 1};
    const float pairs[4] = {0, 0, 0, 0};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CompressedMesh compressed;
        // Sound positions and normals for two vertices come first, so the damage made below is the
        // fault under test and the two positions must survive it.
        compressed.m_Vertices.PackFloats(positions, 3, 12, 2, 16, false);
        compressed.m_Normals.PackFloats(pairs, 1, 4, 4, 8, false);
        const uint32_t signs[2] = {1, 1};
        compressed.m_NormalSigns.PackInts(signs, 2);
        // For the weights case the bone index count is raised to match, so that a mismatch between
        // the two isn't what gets refused.
        compressed.m_BoneIndices.m_NumItems = test.vector == &CompressedMesh::m_Weights ? test.count : 0;
        (compressed.*test.vector).m_NumItems = test.count;
        (compressed.*test.vector).m_BitSize = 0;
        (compressed.*test.vector).m_Data.clear();
        Mesh* mesh = MeshTestSupport::NewMesh();
        ConsoleCapture console;
        compressed.Decompress(*mesh);
        EXPECT_NE(console.Text().find(std::string("'") + test.name + "'"), std::string::npos) << console.Text();
        EXPECT_EQ(mesh->GetVertexCount(), 2u);
        EXPECT_TRUE(mesh->GetBindposes().empty());
        DestroySingleObject(mesh);
    }
}

TEST(CompressedMeshes, CompressingWeightsStoresThirtyFirsts)
{
    Mesh* mesh = MeshTestSupport::NewMesh();
    // Zero positions will do: the mesh only needs two vertices for the two influences to match.
    const Vector3f positions[2] = {};
    mesh->SetVertices(positions, 2);
    BoneInfluence influences[2];
    influences[0] = {{0.5f, 0.5f, 0, 0}, {1, 2, 0, 0}};
    influences[1] = {{0.25f, 0.25f, 0.25f, 0.25f}, {3, 4, 5, 6}};
    mesh->SetBoneWeights(influences, 2);
    CompressedMesh compressed;
    compressed.Compress(*mesh, 2);
    std::vector<uint32_t> weights(compressed.m_Weights.m_NumItems);
    compressed.m_Weights.UnpackInts(weights.data());
    // 0.5 * 31 is 15.5, stored as 15 for the first bone and 16 for the second, so the sum is 31.
    // 0.25 * 31 is 7.75, stored as 7 three times; the last weight, 10, follows from the rest.
    EXPECT_EQ(weights, (std::vector<uint32_t>{15, 16, 7, 7, 7}));
    EXPECT_EQ(compressed.m_BoneIndices.m_NumItems, 6u);
    DestroySingleObject(mesh);
}
}

namespace
{
TEST(MeshBlendShapes, ChannelNamesReadBackSharedAndLookUpByNameAndHash)
{
    Mesh* mesh = MeshTestSupport::NewQuadMesh();
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    BlendShapeVertex delta;
    delta.index = 3;
    delta.vertex = Vector3f(0, 0, 1);
    shapes.vertices.push_back(delta);
    shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
    shapes.fullWeights.push_back(100.0f);
    MeshBlendShapeChannel channel;
    channel.name.Assign("TextMesh", kMemGeometry);
    // A number picked by hand: the lookup by hash has to match this stored value, whatever the
    // name would hash to.
    channel.nameHash = 77;
    channel.frameCount = 1;
    shapes.channels.push_back(channel);

    DynamicArray<uint8_t> bytes;
    WriteObjectToMemory(*mesh, bytes, 0);
    Mesh* read = CreateObjectOfType<Mesh>();
    ReadObjectFromMemory(*read, bytes, 0);
    read->AwakeFromLoad(kAwakeLoadedFromDisk);
    const BlendShapeData& readShapes = read->GetBlendShapeData();
    ASSERT_EQ(readShapes.channels.size(), 1u);
    EXPECT_FALSE(readShapes.channels[0].name.IsHeapCopy()) << "a common name is the table's";
    EXPECT_EQ(readShapes.GetChannelIndex("TextMesh"), 0);
    EXPECT_EQ(readShapes.GetChannelIndex("Smile"), -1);
    EXPECT_EQ(readShapes.GetChannelIndexByHash(77), 0);
    // With one channel, index 0 is the sole valid one; past either end the name is an empty
    // string, not null.
    EXPECT_STREQ(readShapes.GetChannelName(1), "");
    EXPECT_STREQ(readShapes.GetChannelName(-1), "");
    // The shapes' deltas widen the bounds and switch the vertices to the skinned streams.
    EXPECT_EQ(read->GetVertexData().GetStream(1).channelMask, kVertexColorMask | kVertexTexCoord0Mask);
    read->RecalculateBounds();
    // The quad lies flat at z = 0 and the delta lifts vertex 3 by 1, so z spans 0 to 1 and the
    // extent is 0.5.
    EXPECT_EQ(read->GetBounds().extents.z, 0.5f);
    DestroySingleObject(read);
    DestroySingleObject(mesh);
}
}
