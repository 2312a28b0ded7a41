#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

using SerializedTools::Json;

namespace
{
CommandResult RunMeshBuilderCommand(const std::string& command)
{
    return RunCommand(command + " 2>&1");
}

void WriteMeshSource(const std::string& path, const Json& mesh)
{
    std::ofstream(path) << Json{{"file", "meshes.assets"}, {"objects", Json::array({Json{{"localID", 1}, {"mesh", mesh}}})}}.dump();
}

TEST(DemoMeshSource, AReadableMeshSourceIsStoredByTheMeshsOwnTransfer)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    const Json quad = {{"name", "Quad"},
                       {"vertices", {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
                       {"colors32", {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}}},
                       {"uv", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                       {"triangles", {0, 2, 1, 0, 3, 2}}};
    WriteMeshSource(folder / "Assets/meshes.json", quad);
    const CommandResult build = RunMeshBuilderCommand(std::string(DEMO_DATA_BUILDER_TOOL) + " '" +
                                                      (folder / "Assets") + "' '" + (folder / "Data") + "'");
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunMeshBuilderCommand(std::string(SERIALIZED_DUMP_TOOL) + " '" + (folder / "Data/meshes.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    const Json& mesh = file["objects"][0];
    EXPECT_EQ(mesh["class"], "Mesh");
    EXPECT_EQ(mesh["fields"]["m_Name"], "Quad");
    EXPECT_EQ(mesh["fields"]["m_SubMeshes"][0]["indexCount"], 6);
    EXPECT_EQ(mesh["fields"]["m_VertexData"]["m_VertexCount"], 4);
    EXPECT_EQ(mesh["fields"]["m_VertexData"]["m_CurrentChannels"], 0x01 | 0x04 | 0x08);
    EXPECT_EQ(mesh["fields"]["m_LocalAABB"]["m_Extent"]["x"], 1.0);

    // A triangle naming a missing vertex stops the build with a message.
    Json broken = quad;
    broken["triangles"] = {0, 1, 4};
    WriteMeshSource(folder / "Assets/meshes.json", broken);
    const CommandResult refused = RunMeshBuilderCommand(std::string(DEMO_DATA_BUILDER_TOOL) + " '" +
                                                        (folder / "Assets") + "' '" + (folder / "Data") + "'");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("\"triangles\" must name vertices of the mesh"), std::string::npos) << refused.output;
}

TEST(DemoMeshSource, SkinBindPosesAndBlendShapesAreStoredWithTheMesh)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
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
    const std::string build = std::string(DEMO_DATA_BUILDER_TOOL) + " '" + (folder / "Assets") + "' '" +
                              (folder / "Data") + "'";
    const CommandResult built = RunMeshBuilderCommand(build);
    ASSERT_EQ(built.status, 0) << built.output;
    const CommandResult dump =
        RunMeshBuilderCommand(std::string(SERIALIZED_DUMP_TOOL) + " '" + (folder / "Data/meshes.assets") + "' 2>/dev/null");
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    const Json& fields = file["objects"][0]["fields"];
    EXPECT_EQ(fields["m_Skin"].size(), 3u);
    EXPECT_EQ(fields["m_BindPose"].size(), 2u);
    EXPECT_EQ(fields["m_BoneNameHashes"], Json({11, 12}));
    EXPECT_EQ(fields["m_RootBoneNameHash"], 11);
    ASSERT_EQ(fields["m_Shapes"]["channels"].size(), 1u);
    EXPECT_EQ(fields["m_Shapes"]["channels"][0]["name"], "smile");
    // The channel's hash is the CRC-32 of its name, as animation binds it.
    EXPECT_EQ(fields["m_Shapes"]["channels"][0]["nameHash"], 42599183u);
    EXPECT_EQ(fields["m_Shapes"]["channels"][0]["frameCount"], 2);
    EXPECT_EQ(fields["m_Shapes"]["fullWeights"], Json({50.0, 100.0}));
    EXPECT_EQ(fields["m_Shapes"]["vertices"].size(), 2u);

    struct Refusal
    {
        const char* key;
        Json value;
        const char* message;
    };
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
        Json broken = skinned;
        broken[refusal.key] = refusal.value;
        WriteMeshSource(folder / "Assets/meshes.json", broken);
        const CommandResult refused = RunMeshBuilderCommand(build);
        EXPECT_NE(refused.status, 0);
        EXPECT_NE(refused.output.find(refusal.message), std::string::npos) << refused.output;
    }
}
}
