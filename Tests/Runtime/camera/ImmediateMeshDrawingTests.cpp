// Drawing a mesh at once: which sub-meshes draw for an index, and the device's view and world
// matrices around the draw, with and without a camera being rendered.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/camera/ImmediateMeshDrawing.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshDrawing.h"
#include "Runtime/camera/mesh/VertexData.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// A quad whose two triangles are two sub-meshes.
class ImmediateMeshDrawing : public testing::Test
{
protected:
    // The two triangles share the edge between vertices 0 and 2. The count is raised to two first,
    // so that sub-mesh 1 exists when its indices are set. Both index lists have three entries, so
    // the sub-meshes differ in where their indices start, which is how the tests tell them apart.
    void SetUp() override
    {
        m_Mesh = MeshTestSupport::NewQuadMesh();
        const uint32_t first[3] = {0, 2, 1};
        const uint32_t second[3] = {0, 3, 2};
        m_Mesh->SetSubMeshCount(2, false);
        m_Mesh->SetTriangles(first, 3, 0);
        m_Mesh->SetTriangles(second, 3, 1);
        m_Channels.Bind(0, 1);
    }
    // Runs before m_Device is destroyed, so the mesh can give back its buffer to a live device.
    void TearDown() override { DestroySingleObject(m_Mesh); }

    // Lists the draws recorded so far, oldest first, by the byte where their indices start. The
    // list grows across draws within a test, and is empty while the mesh has no buffer yet.
    std::vector<uint32_t> DrawnFirstBytes()
    {
        std::vector<uint32_t> bytes;
        if (auto* buffer = static_cast<RecordingVBO*>(m_Mesh->GetVBOIfCreated()))
        {
            for (const RecordingVBO::Draw& draw : buffer->draws)
                bytes.push_back(draw.firstIndexByte);
        }
        return bytes;
    }

    ScopedRecordingGfxDevice m_Device;
    Mesh* m_Mesh = nullptr;
    ChannelBindings m_Channels;
};

TEST_F(ImmediateMeshDrawing, AnIndexPastTheLastOrNegativeDrawsTheLastSubMesh)
{
    const uint32_t secondFirstByte = m_Mesh->GetSubMesh(1).firstByte;
    ASSERT_NE(secondFirstByte, m_Mesh->GetSubMesh(0).firstByte);
    // 5 lies past the end, 1 is the last sub-mesh itself and -2 is negative. -1 is left out
    // because it has a meaning of its own, tested below.
    for (const int index : {5, 1, -2})
    {
        DrawMeshSubMesh(m_Channels, *m_Mesh, index);
        EXPECT_EQ(DrawnFirstBytes().back(), secondFirstByte) << index;
    }
}

TEST_F(ImmediateMeshDrawing, MinusOneDrawsEverySubMeshAndTheMatricesComeBack)
{
    GfxDevice& device = *m_Device;
    Matrix4x4f view;
    view.SetIdentity();
    // View, world and drawn matrix differ from identity in separate elements (12, 13 and 14), so a
    // matrix that was reset or left over from the draw fails the comparison.
    view.m_Data[12] = 3.0f;
    Matrix4x4f world;
    world.SetIdentity();
    world.m_Data[13] = -2.0f;
    device.SetViewMatrix(view.m_Data);
    device.SetWorldMatrix(world.m_Data);

    Matrix4x4f drawn;
    drawn.SetIdentity();
    drawn.m_Data[14] = 7.0f;
    DrawMeshWithMatrix(m_Channels, *m_Mesh, drawn, -1);
    EXPECT_EQ(DrawnFirstBytes(), (std::vector<uint32_t>{m_Mesh->GetSubMesh(0).firstByte,
                                                         m_Mesh->GetSubMesh(1).firstByte}));
    EXPECT_EQ(std::memcmp(device.GetViewMatrix(), view.m_Data, sizeof(view.m_Data)), 0);
    EXPECT_EQ(std::memcmp(device.GetWorldMatrix(), world.m_Data, sizeof(world.m_Data)), 0);

    DrawMeshAtPosition(m_Channels, *m_Mesh, Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), 0);
    // Two draws came from the call with -1, and index 0 adds one more: 2 + 1 = 3.
    EXPECT_EQ(DrawnFirstBytes().size(), 3u);
    EXPECT_EQ(std::memcmp(device.GetWorldMatrix(), world.m_Data, sizeof(world.m_Data)), 0);
}

TEST(CopyVertexStream, CopiesOneStreamFromItsOffsetAndNothingWithoutData)
{
    VertexData data;
    data.Resize(3, kVertexAllChannelsMask, kSkinnedStreamsLayout, kDefaultChannelsLayout);
    // Counting bytes give the streams different contents, so a copy from the wrong offset does not
    // match.
    for (uint32_t i = 0; i < data.GetDataSize(); ++i)
        data.GetDataPtr()[i] = static_cast<uint8_t>(i);
    const StreamInfo& second = data.GetStream(1);
    // Room for three vertices plus one guard byte, which must still be 0xEE afterwards; a copy
    // running past the stream's end would overwrite it.
    std::vector<uint8_t> copied(second.stride * 3u + 1, 0xEE);
    CopyVertexStream(data, copied.data(), 1);
    EXPECT_EQ(std::memcmp(copied.data(), data.GetDataPtr() + second.offset, second.stride * 3u), 0);
    EXPECT_EQ(copied.back(), 0xEE);

    VertexData empty;
    std::vector<uint8_t> untouched(4, 0xEE);
    CopyVertexStream(empty, untouched.data(), 0);
    EXPECT_EQ(untouched, std::vector<uint8_t>(4, 0xEE));
}
} // namespace
