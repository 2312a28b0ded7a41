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
}
