/*
 * Runs the demo data builder on readable mesh sources and checks the stored meshes through the
 * dump tool. Each test writes a JSON source into a temporary Assets folder, builds it into Data
 * and compares the dumped fields with numbers worked out from the source. The refusal checks then
 * write a broken copy of a good mesh over the same source and expect a failing exit status with
 * the matching message. The generated shapes are checked more deeply: their vertex and index bytes
 * are decoded from the dump, and every triangle that has an area must face out of the shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/core/math/Vector3.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
// Merges standard error into the captured output, where the refusal checks look for the builder's
// message.
CommandResult RunMeshBuilderCommand(const std::string& command)
{
    return RunCommand(command + " 2>&1");
}

// Writes a source with a single mesh as object 1. Opening the stream empties an existing file, so
// a test can call this again with the same path to replace its mesh, and the file is closed before
// the function returns.
void WriteMeshSource(const std::string& path, const Json& mesh)
{
    std::ofstream(path) << Json{{"file", "meshes.assets"}, {"objects", Json::array({Json{{"localID", 1}, {"mesh", mesh}}})}}.dump();
}

// Covers a mesh whose data is all given by hand: positions, colours and uvs, but no normals. The
// same quad with one bad index then has to be refused.
TEST(DemoMeshSource, AReadableMeshSourceIsStoredByTheMeshsOwnTransfer)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    // Four corners from -1 to 1 in x and y, shared by two triangles. That gives the numbers
    // checked below: 4 vertices, 6 indices and a half size of 1.
    const Json quad = {{"name", "Quad"},
                       {"vertices", {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
                       {"colors32", {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}}},
                       {"uv", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                       {"triangles", {0, 2, 1, 0, 3, 2}}};
    WriteMeshSource(folder / "Assets/meshes.json", quad);
    const CommandResult build = RunMeshBuilderCommand(DemoDataBuilderTool() + " '" +
                                                      (folder / "Assets") + "' '" + (folder / "Data") + "'");
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunMeshBuilderCommand(SerializedDumpTool() + " '" + (folder / "Data/meshes.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    const Json& mesh = file["objects"][0];
    EXPECT_EQ(mesh["class"], "Mesh");
    EXPECT_EQ(mesh["fields"]["m_Name"], "Quad");
    EXPECT_EQ(mesh["fields"]["m_SubMeshes"][0]["indexCount"], 6);
    EXPECT_EQ(mesh["fields"]["m_VertexData"]["m_VertexCount"], 4);
    // One bit for each kind of vertex data present: 0x01 positions, 0x04 colours, 0x08 uvs. The
    // bit 0x02 for normals must be absent, because the source gives none.
    EXPECT_EQ(mesh["fields"]["m_VertexData"]["m_CurrentChannels"], 0x01 | 0x04 | 0x08);
    // The extent is half the box's size: x runs from -1 to 1, so 2 / 2 = 1.
    EXPECT_EQ(mesh["fields"]["m_LocalAABB"]["m_Extent"]["x"], 1.0);

    // A triangle naming a missing vertex stops the build with a message.
    Json broken = quad;
    // The quad's vertices are 0 to 3, so 4 is the first index past the end.
    broken["triangles"] = {0, 1, 4};
    WriteMeshSource(folder / "Assets/meshes.json", broken);
    const CommandResult refused = RunMeshBuilderCommand(DemoDataBuilderTool() + " '" +
                                                        (folder / "Assets") + "' '" + (folder / "Data") + "'");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("\"triangles\" must name vertices of the mesh"), std::string::npos) << refused.output;
}

// Checks the parts an animated mesh adds. Their sizes depend on each other: one set of weights per
// vertex, one name hash per bind pose, and deltas that name existing vertices. The refusals at the
// end break these rules one at a time.
TEST(DemoMeshSource, SkinBindPosesAndBlendShapesAreStoredWithTheMesh)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    // Each "boneWeights" row is four weights followed by the four bone numbers they belong to; the
    // third vertex is split half and half between bones 0 and 1. A bind pose has its translation
    // in elements 12 to 14, so the second one moves x by -1. Both frames of "smile" move only
    // vertex 2, by 1 in x at weight 50 and by 2 at weight 100.
    Json skinned = {{"name", "Skinned"},
                    {"vertices", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
                    {"normals", {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
                    {"triangles", {0, 2, 1}},
                    {"boneWeights", {{1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0}, {0.5, 0.5, 0, 0, 0, 1, 0, 0}}},
                    {"bindposes", {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                                   {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1}}},
                    {"boneNameHashes", {11, 12}},
                    {"rootBoneNameHash", 11},
                    {"blendShapes", {{{"name", "smile"},
                                      {"frames", {{{"weight", 50}, {"deltas", {{2, 0, 1, 0}}}},
                                                  {{"weight", 100}, {"deltas", {{2, 0, 2, 0}}}}}}}}}};
    WriteMeshSource(folder / "Assets/meshes.json", skinned);
    // The command is kept because the refusals below run it again on the same folders.
    const std::string build = DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" +
                              (folder / "Data") + "'";
    const CommandResult built = RunMeshBuilderCommand(build);
    ASSERT_EQ(built.status, 0) << built.output;
    const CommandResult dump =
        RunMeshBuilderCommand(SerializedDumpTool() + " '" + (folder / "Data/meshes.assets") + "' 2>/dev/null");
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    const Json& fields = file["objects"][0]["fields"];
    EXPECT_EQ(fields["m_Skin"].size(), 3u);
    EXPECT_EQ(fields["m_BindPose"].size(), 2u);
    EXPECT_EQ(fields["m_BoneNameHashes"], Json({11, 12}));
    EXPECT_EQ(fields["m_RootBoneNameHash"], 11);
    // A wrong count has to stop the test before element 0 is read.
    ASSERT_EQ(fields["m_Shapes"]["channels"].size(), 1u);
    EXPECT_EQ(fields["m_Shapes"]["channels"][0]["name"], "smile");
    // The channel's hash is the CRC-32 of its name, as animation binds it.
    EXPECT_EQ(fields["m_Shapes"]["channels"][0]["nameHash"], 42599183u);
    EXPECT_EQ(fields["m_Shapes"]["channels"][0]["frameCount"], 2);
    // The frames' weights are kept in a list of their own, in frame order.
    EXPECT_EQ(fields["m_Shapes"]["fullWeights"], Json({50.0, 100.0}));
    // The shape vertices of the frames are stored one after another: one delta in each of two
    // frames makes 2.
    EXPECT_EQ(fields["m_Shapes"]["vertices"].size(), 2u);

    // One broken mesh: the key to overwrite in the good mesh, the value to put there and the
    // message the builder must give.
    struct Refusal
    {
        const char* key;
        Json value;
        const char* message;
    };
    // Each value goes just past its limit. There are two bind poses, so bone 2 does not exist and
    // a single name hash is one too few; there are three vertices, so a delta for vertex 3 has
    // nothing to move.
    const Refusal refusals[] = {
        {"boneWeights", Json{{1, 0, 0, 0, 2, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
         "\"boneWeights\" must name bones of \"bindposes\""},
        {"boneNameHashes", Json{11}, "\"boneNameHashes\" needs one entry per bind pose"},
        {"blendShapes", Json::array({Json{{"name", "far"}, {"frames", {{{"deltas", {{3, 0, 1, 0}}}}}}}}),
         "a blend-shape delta is [vertex, dx, dy, dz] with a vertex of the mesh"},
    };
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.key);
        // Each round starts from the good mesh again, so the message can come only from the key
        // changed in this round.
        Json broken = skinned;
        broken[refusal.key] = refusal.value;
        WriteMeshSource(folder / "Assets/meshes.json", broken);
        const CommandResult refused = RunMeshBuilderCommand(build);
        EXPECT_NE(refused.status, 0);
        EXPECT_NE(refused.output.find(refusal.message), std::string::npos) << refused.output;
    }
}
}

namespace
{
// A stored mesh's positions, normals and triangles, read from its dump by the layout it stores.
struct StoredMesh
{
    // Positions and normals run in parallel: the same index gives both for one vertex.
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    // Three indices into the lists above for each triangle.
    std::vector<uint32_t> triangles;
};

// Rebuilds the geometry from the dump. It expects the vertex data as hex text with positions and
// normals as three floats each in the first stream, and an index buffer listed byte by byte with
// 16-bit indices.
StoredMesh ReadStoredMesh(const Json& fields)
{
    StoredMesh mesh;
    const Json& vertexData = fields["m_VertexData"];
    // Despite its name, this field carries the vertex bytes themselves as hex text; two digits
    // make one byte, so "ff" becomes 255.
    const std::string hex = vertexData["m_DataSize"].get<std::string>();
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    const size_t stride = vertexData["m_Streams"][0]["stride"].get<size_t>();
    // Collects one channel over all vertices. Vertex v begins at v * stride, and the channel lies
    // at its own offset inside it: with a stride of 32 and an offset of 12, the value of vertex 2
    // would start at byte 2 * 32 + 12 = 76.
    auto channel = [&](int index, std::vector<Vector3f>& out) {
        const size_t offset = vertexData["m_Channels"][index]["offset"].get<size_t>();
        for (int v = 0; v < vertexData["m_VertexCount"].get<int>(); ++v)
        {
            float xyz[3];
            // Copied with memcpy because a position in a byte array need not be aligned for a
            // float.
            std::memcpy(xyz, bytes.data() + v * stride + offset, sizeof xyz);
            out.push_back(Vector3f(xyz[0], xyz[1], xyz[2]));
        }
    };
    // Channel 0 holds positions and channel 1 normals, the same order as the bits 0x01 and 0x02 in
    // the channel mask.
    channel(0, mesh.positions);
    channel(1, mesh.normals);
    const Json& indices = fields["m_IndexBuffer"];
    // Joins two bytes to one index, low byte first: 44 and 1 give 44 + 1 * 256 = 300.
    for (size_t i = 0; i + 1 < indices.size(); i += 2)
        mesh.triangles.push_back(indices[i].get<uint32_t>() | (indices[i + 1].get<uint32_t>() << 8));
    return mesh;
}

// The shapes made by name: their size, positions, normals and uvs, and every face turned out of
// the solid (the engine's front side) with the vertex normals on the same side.
TEST(DemoMeshSource, GeneratedShapesHaveTheirSizeAndFaceOutward)
{
    // Says how the outward direction of a face is found. A closed shape around the origin can use
    // the face's own position; a flat one cannot, so its direction is fixed.
    enum Facing
    {
        kOutOfTheCentre,
        kUp,
        kTowardMinusZ,
    };
    const struct
    {
        const char* shape;
        // Half the size on each axis: the capsule is 2 high and 1 wide, the plane 10 by 10 with no
        // height.
        Vector3f extent;
        Facing facing;
    } cases[] = {
        {"cube", Vector3f(0.5f, 0.5f, 0.5f), kOutOfTheCentre},   {"sphere", Vector3f(0.5f, 0.5f, 0.5f), kOutOfTheCentre},
        {"capsule", Vector3f(0.5f, 1.0f, 0.5f), kOutOfTheCentre}, {"cylinder", Vector3f(0.5f, 1.0f, 0.5f), kOutOfTheCentre},
        {"plane", Vector3f(5.0f, 0.0f, 5.0f), kUp},              {"quad", Vector3f(0.5f, 0.5f, 0.0f), kTowardMinusZ},
    };
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    Json objects = Json::array();
    // Local ids start at 1, and the objects are written in the order of the cases. The checks
    // below rely on that order when they pair object i with case i.
    for (size_t i = 0; i < std::size(cases); ++i)
        objects.push_back(Json{{"localID", i + 1}, {"mesh", {{"name", cases[i].shape}, {"generated", cases[i].shape}}}});
    std::ofstream(folder / "Assets/meshes.json") << Json{{"file", "meshes.assets"}, {"objects", objects}}.dump();
    const CommandResult build = RunMeshBuilderCommand(DemoDataBuilderTool() + " '" +
                                                      (folder / "Assets") + "' '" + (folder / "Data") + "'");
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunMeshBuilderCommand(SerializedDumpTool() + " '" + (folder / "Data/meshes.assets") + "' 2>/dev/null");
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    // Guards the indexing below: fewer objects than cases would make file["objects"][i] read past
    // the end.
    ASSERT_EQ(file["objects"].size(), std::size(cases));

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].shape);
        const Json& fields = file["objects"][i]["fields"];
        const Json& extent = fields["m_LocalAABB"]["m_Extent"];
        EXPECT_NEAR(extent["x"].get<float>(), cases[i].extent.x, 1e-5f);
        EXPECT_NEAR(extent["y"].get<float>(), cases[i].extent.y, 1e-5f);
        EXPECT_NEAR(extent["z"].get<float>(), cases[i].extent.z, 1e-5f);
        EXPECT_EQ(fields["m_VertexData"]["m_CurrentChannels"], 0x01 | 0x02 | 0x08) << "positions, normals, uvs";
        const StoredMesh mesh = ReadStoredMesh(fields);
        ASSERT_FALSE(mesh.triangles.empty());
        // Counts the triangles really checked, so that a shape made only of triangles without area
        // cannot pass.
        int faces = 0;
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        {
            const Vector3f& a = mesh.positions[mesh.triangles[t]];
            const Vector3f& b = mesh.positions[mesh.triangles[t + 1]];
            const Vector3f& c = mesh.positions[mesh.triangles[t + 2]];
            // The winding decides the direction, and the length is twice the triangle's area. For
            // the indices 0, 2, 1 of the quad in the first test, the edges (2, 2, 0) and (2, 0, 0)
            // give (0, 0, -4): it faces minus z and has the area 2.
            const Vector3f cross = Cross(b - a, c - a);
            // The rings at the poles and the caps' centres close up in triangles without area.
            if (Magnitude(cross) < 1e-6f)
                continue;
            ++faces;
            const Vector3f face = Normalize(cross);
            // For a closed shape the middle of the triangle serves as a direction from the centre
            // at the origin. On the plane and the quad that point lies in the surface itself, so
            // its dot product with the face would be 0 and the check would fail.
            const Vector3f outward = cases[i].facing == kUp             ? Vector3f(0, 1, 0)
                                     : cases[i].facing == kTowardMinusZ ? Vector3f(0, 0, -1)
                                                                        : (a + b + c) / 3.0f;
            EXPECT_GT(Dot(face, outward), 0.0f) << "triangle " << t / 3;
            // The normals need only lie on the face's side, not equal it, since a rounded shape's
            // vertex normals lean away from each flat triangle.
            for (size_t k = 0; k < 3; ++k)
                EXPECT_GT(Dot(mesh.normals[mesh.triangles[t + k]], face), 0.0f) << "triangle " << t / 3 << " corner " << k;
        }
        EXPECT_GT(faces, 0);
    }
}
}
