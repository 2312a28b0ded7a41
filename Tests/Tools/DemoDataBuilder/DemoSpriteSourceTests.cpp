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
CommandResult BuildSprites(TemporaryFolder& folder, const Json& objects)
{
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/sprites.json") << Json{{"file", "sprites.assets"}, {"objects", objects}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

Json Dumped(TemporaryFolder& folder)
{
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/sprites.assets") + "' 2>/dev/null");
    EXPECT_EQ(dump.status, 0);
    return Json::parse(dump.output, nullptr, false);
}

const Json kTileMapDataScript = {
    {"localID", 1}, {"class", "ScriptAsset"},
    {"fields", {{"m_Name", "sk2dTileMapData"}, {"m_ClassName", "sk2dTileMapData"}, {"m_Namespace", ""},
                {"m_AssemblyName", "Sk2d.dll"}}}};

// An atlas is painted region by region, bottom row first, and transparent elsewhere; a kit
// object is stored with its script class's own layout, the fields it leaves out empty.
TEST(DemoSpriteSource, AtlasesArePaintedAndKitObjectsTakeTheirClassesLayout)
{
    TemporaryFolder folder;
    const Json atlas = {{"localID", 3},
                        {"atlas", {{"name", "A"}, {"width", 2}, {"height", 2}, {"filterMode", 0},
                                   {"regions", {{{"rect", {1, 0, 1, 1}}, {"color", {10, 20, 30, 40}}},
                                                {{"rect", {0, 1, 2, 1}}, {"color", {255, 0, 0, 255}}}}}}}};
    const Json settings = {{"localID", 2},
                           {"script", {{"assembly", "Sk2d.dll"}, {"namespace", ""}, {"class", "sk2dTileMapData"}}},
                           {"fields", {{"m_Script", {{"m_FileID", 0}, {"m_PathID", 1}}}, {"m_Name", "Room"},
                                       {"tileSize", {{"x", 2}, {"y", 3}, {"z", 0}}}}}};
    const CommandResult build = BuildSprites(folder, {kTileMapDataScript, settings, atlas});
    ASSERT_EQ(build.status, 0) << build.output;
    const Json file = Dumped(folder);
    ASSERT_TRUE(file.is_object());
    bool sawAtlas = false;
    bool sawSettings = false;
    for (const Json& object : file["objects"])
    {
        if (object["localID"] == 3)
        {
            sawAtlas = true;
            EXPECT_EQ(object["fields"]["image data"], "000000000a141e28ff0000ffff0000ff");
            EXPECT_EQ(object["fields"]["m_TextureSettings"]["m_FilterMode"], 0);
        }
        if (object["localID"] == 2)
        {
            sawSettings = true;
            EXPECT_EQ(object["classID"], 114);
            // The name, then tileSize (2, 3, 0) as the class's first field.
            EXPECT_NE(object["data"].get<std::string>().find("526f6f6d000000400000404000000000"),
                      std::string::npos)
                << object["data"];
        }
    }
    EXPECT_TRUE(sawAtlas);
    EXPECT_TRUE(sawSettings);
}

TEST(DemoSpriteSource, SourcesItCannotWriteAreRefused)
{
    struct Case
    {
        Json object;
        const char* message;
    };
    const Case cases[] = {
        {{{"localID", 3}, {"atlas", {{"name", "A"}, {"width", 2}, {"height", 2},
                                     {"regions", {{{"rect", {1, 1, 2, 1}}, {"color", {0, 0, 0, 0}}}}}}}},
         "atlas 3: an atlas region needs a \"rect\""},
        {{{"localID", 3}, {"atlas", {{"name", "A"}, {"width", 0}, {"height", 2}}}}, "atlas 3: an atlas must be"},
        {{{"localID", 2}, {"script", {{"assembly", "Sk2d.dll"}, {"namespace", ""}, {"class", "sk2dNothing"}}}},
         "object 2: no script class sk2dNothing in Sk2d.dll"},
    };
    for (const Case& c : cases)
    {
        TemporaryFolder folder;
        const CommandResult build = BuildSprites(folder, {kTileMapDataScript, c.object});
        EXPECT_NE(build.status, 0) << c.message;
        EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
    }
}
}
