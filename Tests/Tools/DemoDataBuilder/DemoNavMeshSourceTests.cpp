// The demo data builder's navigation mesh source: the NavMesh asset it writes holds the set the
// navigation mesh builder makes of the same description, and a description the builder refuses
// stops the build with the object and the reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/NavMeshBuilder/NavMeshBuilder.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
// Brings the builder's error text into the output, where the refusal at the end of the test looks
// for it.
CommandResult RunNavMeshBuilderCommand(const std::string& command)
{
    return RunCommand(command + " 2>&1");
}

// The asset always gets local id 3, the number the refusal message repeats as "navMesh 3". Writing
// to the same path again replaces the earlier source.
void WriteNavMeshSource(const std::string& path, const Json& navMesh)
{
    std::ofstream(path) << Json{{"file", "navigation.assets"},
                                {"objects", Json::array({Json{{"localID", 3}, {"navMesh", navMesh}}})}}
                               .dump();
}
}

// The expected bytes are not written down here: the test builds them in its own process from the
// same description and compares them with the bytes in the asset. A change to the set's format
// therefore needs no change here as long as both sides use the same builder code.
TEST(DemoNavMeshSource, ANavMeshSourceBecomesAnAssetHoldingTheBuiltSetAndABadOneStopsTheBuild)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    // Two tiles side by side: starting at x = -4 with a width of 4, tile 0 begins at -4 and tile 1
    // at 0, which is where their grids begin too. The second tile sets its own walkable radius, so
    // a value for a single tile is covered as well.
    const Json description = {
        {"origin", {-4, 0, -2}},
        {"tileWidth", 4},
        {"tileHeight", 4},
        {"tiles",
         {{{"x", 0}, {"y", 0}, {"grids", {{{"origin", {-4, 0, -2}}, {"columns", 4}, {"rows", 4}}}}},
          {{"x", 1},
           {"y", 0},
           {"walkableRadius", 0.25},
           {"grids", {{{"origin", {0, 0, -2}}, {"columns", 4}, {"rows", 4}}}}}}}};
    // The name goes only into the copy given to the demo data builder; the description parsed
    // below stays without it.
    Json source = description;
    source["name"] = "Floor";
    WriteNavMeshSource(folder / "Assets/navigation.json", source);
    const std::string build = DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" +
                              (folder / "Data") + "'";
    const CommandResult built = RunNavMeshBuilderCommand(build);
    ASSERT_EQ(built.status, 0) << built.output;
    const CommandResult dump = RunNavMeshBuilderCommand(SerializedDumpTool() + " '" +
                                                        (folder / "Data/navigation.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    ASSERT_EQ(file["objects"].size(), 1u);
    const Json& asset = file["objects"][0];
    EXPECT_EQ(asset["class"], "NavMesh");
    EXPECT_EQ(asset["fields"]["m_Name"], "Floor");
    NavMeshDescription parsed;
    std::vector<uint8_t> set;
    std::string error;
    // Parsing and building are asserted, with their reason printed, because a comparison with a
    // set that was never filled would say nothing.
    ASSERT_TRUE(ParseNavMeshDescription(description.dump(), parsed, error)) << error;
    ASSERT_TRUE(BuildNavMeshSet(parsed, set, error)) << error;
    // The whole set must match, byte for byte and in length.
    EXPECT_EQ(asset["fields"]["m_MeshData"].get<std::vector<uint8_t>>(), set);
    EXPECT_EQ(asset["fields"]["m_Heightmaps"].size(), 0u);

    // A polygon of two vertices: the builder's reason, after the object's id.
    Json bad = source;
    // Adds a polygon list to the first tile only; its one polygon has two vertices, one fewer than
    // the least allowed.
    bad["tiles"][0]["polygons"] = {{{"verts", {{0, 0, 0}, {1, 0, 0}}}}};
    WriteNavMeshSource(folder / "Assets/navigation.json", bad);
    const CommandResult refused = RunNavMeshBuilderCommand(build);
    EXPECT_NE(refused.status, 0);
    // The message leads from the file through the object's kind and id to the reason, so the start
    // of the text is checked together with the builder's own words.
    EXPECT_NE(refused.output.find("navigation.json: navMesh 3: a polygon needs 3 to 6 vertices"), std::string::npos)
        << refused.output;
}
