/*
 * Runs the demo data builder as a separate program on a terrain described in JSON, then checks
 * what it wrote. Data passes between the steps as files: the source goes into Assets, the builder
 * writes Data/terrain.assets, and the dump tool turns that back into JSON whose fields are
 * compared. The same folder is then built again from a source with too many layers to check the
 * refusal.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
CommandResult RunTerrainBuilderCommand(const std::string& command)
{
    // Errors are joined to standard output because the refusal check searches the returned text
    // for the builder's message.
    return RunCommand(command + " 2>&1");
}

void WriteTerrainSource(const std::string& path, const Json& terrain)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the builder reads the file. An existing file is replaced, which lets the test write a second
    // source to the same path.
    std::ofstream(path) << Json{{"file", "terrain.assets"},
                                {"objects", Json::array({Json{{"localID", 1}, {"terrain", terrain}}})}}
                               .dump();
}

// Returns a pointer into file, valid only while that document lives, or null when no object has
// the id.
const Json* FindObject(const Json& file, int localID)
{
    for (const Json& object : file["objects"])
        if (object["localID"] == localID)
            return &object;
    return nullptr;
}
}

TEST(DemoTerrainSource, ATerrainSourceBecomesATerrainAssetAndTheTexturesItNames)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    // 17 x 17 samples: raw 100 x, hills from row 8 on.
    const Json terrain = {
        {"name", "Small"},
        {"levels", 0},
        {"scale", {2, 32.766, 2}},
        {"heights", {{"slopeX", 100}, {"hillHeight", 1000}, {"hillPeriod", 8}, {"hillsFromZ", 8}}},
        {"layers", {{{"localID", 2}, {"color", {0, 160, 0}}, {"tileSize", {8, 8}}},
                    {{"localID", 3}, {"color", {128, 128, 128}}, {"tileSize", {8, 8}}}}},
        {"alphamap", {{"localID", 4}, {"resolution", 4}, {"layerFromColumn", {0, 2}}}},
        {"baseMapResolution", 16},
        {"treePrototypes", {{{"prefab", 9}, {"bendFactor", 1}}}},
        {"trees", {{{"x", 16}, {"z", 4}, {"prototype", 0}, {"widthScale", 4}, {"heightScale", 1}}}},
        {"detailPrototypes", {{{"localID", 5}, {"color", {60, 170, 40}}, {"renderMode", 0}}}},
        {"details", {{"patchCount", 2}, {"patchSamples", 2}, {"count", 3}}}};
    WriteTerrainSource(folder / "Assets/terrain.json", terrain);
    const std::string build = DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" +
                              (folder / "Data") + "'";
    const CommandResult built = RunTerrainBuilderCommand(build);
    ASSERT_EQ(built.status, 0) << built.output;
    const CommandResult dump = RunTerrainBuilderCommand(SerializedDumpTool() + " '" +
                                                        (folder / "Data/terrain.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    // Parsing without exceptions turns malformed output into a discarded value, so the next check
    // fails and prints the dump instead of the test ending in a throw.
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;
    const Json* asset = FindObject(file, 1);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ((*asset)["class"], "TerrainData");
    const Json& fields = (*asset)["fields"];
    EXPECT_EQ(fields["m_Name"], "Small");
    const Json& heightmap = fields["m_Heightmap"];
    EXPECT_EQ(heightmap["m_Width"], 17);
    // Heights are stored x first, at index x * 17 + z. At x 3 the slope gives 3 * 100 = 300; at x
    // 4 it gives 400, and z 12 is past row 8, where the hill adds its full 1000.
    EXPECT_EQ(heightmap["m_Heights"][3 * 17 + 2], 300) << "sample (3, 2): 100 x, no hills below row 8";
    EXPECT_EQ(heightmap["m_Heights"][4 * 17 + 12], 400 + 1000) << "a hill top at (4, 12)";
    EXPECT_EQ(heightmap["m_PrecomputedError"].size(), 1u);
    // A tree at x 16 of 32 on ground of raw 800 (0.8 of 32.766 units high).
    const Json& tree = fields["m_DetailDatabase"]["m_TreeInstances"][0];
    // Tree positions are fractions of the terrain's size. At 2 units per sample, x 16 is sample 8
    // and z 4 is row 2, so no hill adds to the slope.
    EXPECT_EQ(tree["position"]["x"], 0.5);
    EXPECT_NEAR(tree["position"]["y"].get<double>(), 800.0 / 32766.0, 1e-6);
    EXPECT_EQ(tree["widthScale"], 4.0);
    // A patchCount of 2 means 2 x 2 patches, and patchSamples of 2 means 2 x 2 counts within a
    // patch.
    EXPECT_EQ(fields["m_DetailDatabase"]["m_Patches"].size(), 4u);
    EXPECT_EQ(fields["m_DetailDatabase"]["m_Patches"][0]["numberOfObjects"], Json(std::vector<int>(4, 3)));
    EXPECT_EQ(fields["m_SplatDatabase"]["m_AlphaTextures"][0]["m_PathID"], 4);
    // Ids 2 and 3 come from the layers, 4 from the alphamap and 5 from the detail prototype.
    for (int localID : {2, 3, 4, 5})
    {
        const Json* texture = FindObject(file, localID);
        ASSERT_NE(texture, nullptr) << localID;
        EXPECT_EQ((*texture)["class"], "Texture2D");
    }

    // Five layers would need a second alphamap: refused with the reason.
    Json tooMany = terrain;
    for (int i = 0; i < 3; ++i)
        tooMany["layers"].push_back(terrain["layers"][0]);
    WriteTerrainSource(folder / "Assets/terrain.json", tooMany);
    const CommandResult refused = RunTerrainBuilderCommand(build);
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("terrain 1: \"layers\" must list one to four layers"), std::string::npos)
        << refused.output;
}
