// The kits' frame through the RevazErevav.Mesh internal calls.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/MeshCalls.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshBindings.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
namespace MeshCalls = InternalCalls::Mesh;

// Builds a script array of the named engine struct and copies the records over byte for byte, so
// Record has to match the script struct's layout and size: the element size given to the array is
// sizeof(Record).
template <class Record>
ScriptArray* ScriptRecordArray(const char* className, const std::vector<Record>& values)
{
    ScriptArray* array = ScriptingArrayNew(ScriptingFindEngineClass(className), sizeof(Record),
                                           static_cast<int32_t>(values.size()));
    // An empty vector may hand out a null data pointer, which memcpy must not be given even for
    // zero bytes.
    if (!values.empty())
        std::memcpy(array->GetData(), values.data(), values.size() * sizeof(Record));
    return array;
}

ScriptArray* ScriptIntArray(const std::vector<int32_t>& values)
{
    ScriptArrayOf<int32_t>* array = ScriptNewArray<int32_t>(static_cast<int32_t>(values.size()));
    std::memcpy(array->AsArray()->GetData(), values.data(), values.size() * 4);
    return array->AsArray();
}

// Pairs a script mesh with the engine mesh behind it, so a test can call through the script object
// and check the result on the native one. A listener records the messages that the engine mesh
// sends.
class MeshBindings : public testing::Test
{
protected:
    // Scripting has to be up before a script object can be made, and the call groups registered
    // before the tests use them. The function-local static runs its initialiser for the first
    // fixture made; later ones skip it.
    MeshBindings()
    {
        BridgeTests::SetUpScripting();
        // Registered once for the program, as the player registers them at start-up.
        static const bool registered = [] {
            RegisterInternalCallGroups(GetMeshBindingGroups());
            return true;
        }();
        (void)registered;
        // The script constructor makes the engine mesh.
        m_ScriptMesh = ScriptNew<RevazErevav::Mesh>();
        m_Mesh = &ScriptingObjectToObjectOrThrow<Mesh>(m_ScriptMesh);
        m_Listener = CreateObjectOfType<MeshTestSupport::MeshListener>();
        // As a user of the mesh the listener receives its messages. It joins after the mesh
        // exists, so the counts start with the test's own calls.
        m_Mesh->AddObjectUser(m_Listener->node);
    }
    ~MeshBindings() override
    {
        // The mesh goes before its listener, so a message sent while it is destroyed still finds a
        // live receiver.
        DestroySingleObject(m_Mesh);
        DestroySingleObject(m_Listener);
    }

    // A member is built before the constructor body runs and destroyed after the destructor body,
    // so the mesh lives wholly within the recording device's lifetime.
    ScopedRecordingGfxDevice m_Device;
    RevazErevav::Mesh* m_ScriptMesh = nullptr;
    Mesh* m_Mesh = nullptr;
    MeshTestSupport::MeshListener* m_Listener = nullptr;
};

// Four of the five calls change geometry and account for the four messages; MarkDynamic, a usage
// hint, adds none.
TEST_F(MeshBindings, TheKitsFrameThroughTheCallsSendsAMessagePerCallAndUploadsOnce)
{
    const std::vector<ScriptRecords::Vector3> quad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    MeshCalls::set_vertices::Call(m_ScriptMesh, ScriptRecordArray("Vector3", quad));
    MeshCalls::set_uv::Call(m_ScriptMesh, ScriptRecordArray("Vector2", std::vector<ScriptRecords::Vector2>(4)));
    MeshCalls::set_colors32::Call(m_ScriptMesh, ScriptRecordArray("Color32", std::vector<ScriptRecords::Color32>(4)));
    MeshCalls::set_triangles::Call(m_ScriptMesh, ScriptIntArray({0, 1, 2, 0, 2, 3}));
    MeshCalls::MarkDynamic::Call(m_ScriptMesh);
    EXPECT_EQ(m_Listener->Count("OnDidModifyMesh"), 4);
    // The vertex count changed, the sub-mesh count was set and the triangles gave their box.
    EXPECT_EQ(m_Listener->Count("OnDidModifyMeshBounds"), 2);
    EXPECT_EQ(MeshCalls::get_vertexCount::Call(m_ScriptMesh), 4);

    RecordingVBO* buffer = static_cast<RecordingVBO*>(m_Mesh->GetSharedVBO(kVertexPositionMask));
    ASSERT_NE(buffer, nullptr);
    // Asking again with nothing changed must reuse the uploaded data, so the upload counts below
    // stay at one.
    m_Mesh->GetSharedVBO(kVertexPositionMask);
    EXPECT_EQ(buffer->vertexUploads, 1);
    EXPECT_EQ(buffer->indexUploads, 1);

    ScriptArray* read = MeshCalls::get_vertices::Call(m_ScriptMesh);
    ASSERT_EQ(GetScriptingArrayLength(read), 4);
    EXPECT_EQ(static_cast<ScriptRecords::Vector3*>(read->GetData())[2].y, 1.0f);

    ScriptRecords::Bounds bounds{};
    MeshCalls::INTERNAL_get_bounds::Call(m_ScriptMesh, bounds);
    // The quad spans 0 to 1 in x, and extents are half the size: 0.5.
    EXPECT_EQ(bounds.m_Extents.x, 0.5f);
}

// Positions read back alike whether they are all the vertex holds (one copy) or interleaved
// with other channels (sixteen vertices a block, four at a store, while another vertex follows
// the block, and the rest one by one), bit for bit, each read a new array.
TEST_F(MeshBindings, VerticesReadBackFromPositionsAloneAndFromInterleavedData)
{
    // Two values that ordinary float comparison can't check: a NaN is unequal to itself, and
    // negative zero equals positive zero. Building them from bit patterns and comparing with
    // memcmp catches a changed payload or sign.
    uint32_t quietNaNWithPayload = 0x7fc12345u;
    uint32_t negativeZero = 0x80000000u;
    float oddValues[2];
    std::memcpy(&oddValues[0], &quietNaNWithPayload, 4);
    std::memcpy(&oddValues[1], &negativeZero, 4);
    // The counts lie below one block (3), on its edge (16), just past an edge (17 and 33) and
    // further on: 37 is two blocks and 5, 100 is six and 4.
    for (int count : {3, 16, 17, 33, 37, 100})
    {
        std::vector<ScriptRecords::Vector3> points;
        for (int v = 0; v < count; ++v)
            points.push_back({static_cast<float>(v), -2.5f * static_cast<float>(v), 0.25f + static_cast<float>(v)});
        // Lanes at each place of a four-vertex group.
        points[1].z = oddValues[0];
        // For a count of 3 this index and the next one are both 1, but the three odd values go
        // into z, x and y, so none overwrites another.
        points[count - 2].x = oddValues[1];
        points[count / 2].y = oddValues[0];
        // Clearing drops the texture coordinates the previous count ended with, so each count
        // starts with positions alone.
        MeshCalls::Clear::Call(m_ScriptMesh, false);
        MeshCalls::set_vertices::Call(m_ScriptMesh, ScriptRecordArray("Vector3", points));
        for (bool interleaved : {false, true})
        {
            if (interleaved)
                MeshCalls::set_uv::Call(m_ScriptMesh,
                                        ScriptRecordArray("Vector2", std::vector<ScriptRecords::Vector2>(points.size())));
            // Three floats take 12 bytes; the two of the texture coordinate bring the stride to
            // 20.
            EXPECT_EQ(m_Mesh->GetVertexData().GetChannelStride(kVertexChannelPosition), interleaved ? 20u : 12u);
            ScriptArray* read = MeshCalls::get_vertices::Call(m_ScriptMesh);
            ASSERT_EQ(GetScriptingArrayLength(read), count);
            EXPECT_EQ(std::memcmp(read->GetData(), points.data(), sizeof(ScriptRecords::Vector3) * points.size()), 0)
                << count << (interleaved ? " interleaved" : "");
            // The first array is still held here, so a different pointer shows that the getter
            // didn't hand out a cached one.
            EXPECT_NE(MeshCalls::get_vertices::Call(m_ScriptMesh), read);
        }
    }
}

// What the kits rely on when they rebuild a mesh: a new mesh reads no vertices, a null array takes
// its channel away, the triangles setter leaves one sub-mesh whatever there were, and Optimize
// changes nothing.
TEST_F(MeshBindings, NullArraysRemoveChannelsAndTrianglesLeaveOneSubMesh)
{
    EXPECT_EQ(GetScriptingArrayLength(MeshCalls::get_vertices::Call(m_ScriptMesh)), 0);
    MeshCalls::set_vertices::Call(m_ScriptMesh, ScriptRecordArray("Vector3", std::vector<ScriptRecords::Vector3>(4)));
    MeshCalls::set_uv::Call(m_ScriptMesh, ScriptRecordArray("Vector2", std::vector<ScriptRecords::Vector2>(4)));
    ASSERT_TRUE(m_Mesh->GetVertexData().HasChannel(kVertexChannelTexCoord0));
    MeshCalls::set_uv::Call(m_ScriptMesh, nullptr);
    EXPECT_FALSE(m_Mesh->GetVertexData().HasChannel(kVertexChannelTexCoord0));
    EXPECT_EQ(m_Mesh->GetVertexCount(), 4u);

    MeshCalls::set_subMeshCount::Call(m_ScriptMesh, 3);
    MeshCalls::set_triangles::Call(m_ScriptMesh, ScriptIntArray({0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(m_Mesh->GetSubMeshCount(), 1u);
    EXPECT_EQ(m_Mesh->GetSubMesh(0).indexCount, 6u);

    m_Listener->received.clear();
    MeshCalls::Optimize::Call(m_ScriptMesh);
    EXPECT_TRUE(m_Listener->received.empty());
    EXPECT_EQ(m_Mesh->GetSubMesh(0).indexCount, 6u);
}

TEST_F(MeshBindings, ANonReadableMeshRefusesGeometryCallsByName)
{
    m_Mesh->SetName("Locked");
    m_Mesh->SetIsReadable(false);
    struct Case
    {
        std::function<void()> call;
        const char* message;
    };
    // Properties are worded as access, methods as calls. Colours set through colors32 are reported
    // under the name colors. Null arrays will do, since the refusal is what counts.
    const Case cases[] = {
        {[&] { MeshCalls::set_vertices::Call(m_ScriptMesh, nullptr); }, "Not allowed to access vertices on mesh 'Locked'"},
        {[&] { MeshCalls::set_uv2::Call(m_ScriptMesh, nullptr); }, "Not allowed to access uv2 on mesh 'Locked'"},
        {[&] { MeshCalls::set_colors32::Call(m_ScriptMesh, nullptr); }, "Not allowed to access colors on mesh 'Locked'"},
        {[&] { MeshCalls::RecalculateNormals::Call(m_ScriptMesh); },
         "Not allowed to call RecalculateNormals() on mesh 'Locked'"},
        {[&] { MeshCalls::SetTriangles::Call(m_ScriptMesh, nullptr, 0); },
         "Not allowed to call SetTriangles() on mesh 'Locked'"},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        c.call();
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
    }
    EXPECT_TRUE(m_Listener->received.empty());
    {
        ConsoleCapture console;
        MeshCalls::MarkDynamic::Call(m_ScriptMesh);
        EXPECT_FALSE(m_Mesh->IsDynamic());
        EXPECT_EQ(console.Text(), "") << "the hint is refused without a word";
    }

    // The mesh is still unreadable here, yet a negative count gets its own message and leaves the
    // one sub-mesh in place.
    ConsoleCapture console;
    MeshCalls::set_subMeshCount::Call(m_ScriptMesh, -1);
    EXPECT_NE(console.Text().find("subMeshCount can't be set to negative value"), std::string::npos);
    EXPECT_EQ(m_Mesh->GetSubMeshCount(), 1u);
}

TEST_F(MeshBindings, BoneWeightsCrossInPlaceAndAWrongLengthIsRefused)
{
    MeshCalls::set_vertices::Call(m_ScriptMesh, ScriptRecordArray("Vector3", std::vector<ScriptRecords::Vector3>(2)));
    // Four weights come first, then the four bone indices they belong to: vertex 0 is split evenly
    // between bones 3 and 7, vertex 1 follows bone 2.
    const std::vector<ScriptRecords::BoneWeight> weights = {{0.5f, 0.5f, 0, 0, 3, 7, 0, 0}, {1, 0, 0, 0, 2, 0, 0, 0}};
    MeshCalls::set_boneWeights::Call(m_ScriptMesh, ScriptRecordArray("BoneWeight", weights));
    ASSERT_EQ(m_Mesh->GetSkin().size(), 2u);
    EXPECT_EQ(m_Mesh->GetSkin()[0].weight[1], 0.5f);
    EXPECT_EQ(m_Mesh->GetSkin()[0].boneIndex[1], 7u);
    EXPECT_EQ(m_Mesh->GetSkin()[1].boneIndex[0], 2u);

    ConsoleCapture console;
    // Three weights for two vertices: the whole array is refused and the two weights set before
    // stay.
    MeshCalls::set_boneWeights::Call(m_ScriptMesh, ScriptRecordArray("BoneWeight", std::vector<ScriptRecords::BoneWeight>(3)));
    EXPECT_NE(console.Text().find("Mesh.boneWeights is out of bounds."), std::string::npos) << console.Text();
    EXPECT_EQ(m_Mesh->GetSkin().size(), 2u);
    MeshCalls::set_boneWeights::Call(m_ScriptMesh, nullptr);
    EXPECT_TRUE(m_Mesh->GetSkin().empty()) << "a null array removes the weights";
}

TEST_F(MeshBindings, CombineResolvesEachInstanceIDAndPlacesItsMesh)
{
    Mesh* quad = MeshTestSupport::NewQuadMesh();
    ScriptRecords::Matrix4x4 shifted{};
    shifted.m00 = shifted.m11 = shifted.m22 = shifted.m33 = 1.0f;
    // m03 is the x translation, so the quad's first corner moves from x = -1 to 9.
    shifted.m03 = 10.0f;
    // Instance ID 0 names no mesh. That entry is reported by its position in the array, 1, and
    // skipped, while the quad's four vertices still go in.
    const std::vector<ScriptRecords::CombineInstance> combine = {
        {quad->GetInstanceID(), 0, shifted},
        {0, 0, shifted},
    };
    ConsoleCapture console;
    MeshCalls::CombineMeshes::Call(m_ScriptMesh, ScriptRecordArray("CombineInstance", combine), true, true);
    EXPECT_NE(console.Text().find("Combine mesh instance 1 is null."), std::string::npos) << console.Text();
    ASSERT_EQ(m_Mesh->GetVertexCount(), 4u);
    EXPECT_EQ(m_Mesh->GetVertexData().GetChannelBegin<Vector3f>(kVertexChannelPosition)[0].x, 9.0f);
    EXPECT_EQ(m_Mesh->GetSubMesh(0).indexCount, 6u);

    MeshCalls::CombineMeshes::Call(m_ScriptMesh, nullptr, false, true);
    EXPECT_EQ(m_Mesh->GetVertexCount(), 0u) << "a null array combines nothing";
    EXPECT_EQ(m_Mesh->GetSubMeshCount(), 0u);
    DestroySingleObject(quad);
}
}
