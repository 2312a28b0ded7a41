// The built-in GUI skin source: the skin, its script asset and its solid textures at the
// built-in table's ids; a solid image of a bad colour is refused.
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
const Json* FindSkinObject(const Json& file, int localID)
{
    for (const Json& object : file["objects"])
        if (object["localID"] == localID)
            return &object;
    return nullptr;
}

void WriteSkinSource(const std::string& path, const Json& objects)
{
    std::ofstream(path) << Json{{"file", "skin.assets"}, {"objects", objects}}.dump();
}
}

TEST(DemoGUISkinSource, TheSkinSourceBecomesTheSkinItsScriptAndItsSolidTextures)
{
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Assets");
    WriteSkinSource(folder / "Assets/skin.json", Json::array({Json{{"guiSkin", "GameSkin"}}}));
    const std::string build = DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" +
                              (folder / "Data") + "' 2>&1";
    const CommandResult built = RunCommand(build);
    ASSERT_EQ(built.status, 0) << built.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/skin.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output;

    const Json* script = FindSkinObject(file, 12001);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ((*script)["fields"]["m_ClassName"], "GUISkin");
    for (int localID : {11001, 11002, 11003, 11006, 11016, 11022, 11023})
    {
        const Json* texture = FindSkinObject(file, localID);
        ASSERT_NE(texture, nullptr) << localID;
        EXPECT_EQ((*texture)["class"], "Texture2D");
    }
    // The skin's styles are checked by what the GUI demo draws with them; the dump has no layout
    // for a script object.
    const Json* skin = FindSkinObject(file, 11000);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ((*skin)["class"], "ScriptBehaviour");
    const Json* button = FindSkinObject(file, 11006);
    EXPECT_EQ((*button)["fields"]["m_Name"], "GameSkin/button.png");
    EXPECT_EQ((*button)["fields"]["m_Width"], 4);

    WriteSkinSource(folder / "Assets/skin.json",
                    Json::array({Json{{"localID", 5}, {"image", Json{{"name", "Bad"}, {"solid", {300, 0, 0, 255}}}}}}));
    const CommandResult refused = RunCommand(build);
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("image 5: a solid image's channels are whole numbers from 0 to 255"), std::string::npos)
        << refused.output;
}
