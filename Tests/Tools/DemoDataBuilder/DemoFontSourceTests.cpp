#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

using SerializedTools::Json;

namespace
{
CommandResult BuildFonts(const TemporaryFolder& folder, const Json& objects)
{
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/fonts.json") << Json{{"file", "fonts.assets"}, {"objects", objects}}.dump();
    return RunCommand(std::string(DEMO_DATA_BUILDER_TOOL) + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}
}

TEST(DemoFontSources, ADynamicFontStoresTheSystemFontFileAndGetsItsTexture)
{
    TemporaryFolder folder;
    const Json objects = {{{"localID", 5},
                           {"class", "Font"},
                           {"dynamicFont", {{"system", "DejaVuSans.ttf"}, {"size", 16}, {"texture", 6}}},
                           {"fields", {{"m_FontNames", {"Arial"}}}}}};
    const CommandResult build = BuildFonts(folder, objects);
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(std::string(SERIALIZED_DUMP_TOOL) + " '" + (folder / "Data/fonts.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output.substr(0, 400);
    const Json& stored = file["objects"];
    ASSERT_EQ(stored.size(), 2u);

    const Json& font = stored[0]["fields"];
    EXPECT_EQ(stored[0]["class"], "Font");
    EXPECT_EQ(font["m_Name"], "DejaVu Sans");
    EXPECT_EQ(font["m_ConvertCase"], -2);
    EXPECT_EQ(font["m_Kerning"], 1.0);
    EXPECT_EQ(font["m_FontSize"], 16.0);
    // DejaVu Sans: ascender 1901 and line height 2384 of 2048 units, at 16 pixels.
    EXPECT_FLOAT_EQ(font["m_Ascent"].get<float>(), 1901.0f * 16 / 2048);
    EXPECT_FLOAT_EQ(font["m_LineSpacing"].get<float>(), 2384.0f * 16 / 2048);
    EXPECT_EQ(font["m_FontNames"], Json::array({"Arial"}));
    EXPECT_EQ(font["m_Texture"], (Json{{"m_FileID", 0}, {"m_PathID", 6}}));
    EXPECT_GT(font["m_FontData"].get<std::string>().size(), 100000u);

    EXPECT_EQ(stored[1]["localID"], 6);
    const Json& texture = stored[1]["fields"];
    EXPECT_EQ(stored[1]["class"], "Texture2D");
    EXPECT_EQ(texture["m_Width"], 256);
    EXPECT_EQ(texture["m_Height"], 256);
    EXPECT_EQ(texture["m_TextureFormat"], 1);
    EXPECT_EQ(texture["m_TextureSettings"]["m_WrapMode"], 1);
    EXPECT_EQ(texture["image data"], std::string(256 * 256 * 2, '0'));
}

TEST(DemoFontSources, BadDynamicFontsStopTheBuildWithTheReason)
{
    const struct
    {
        const char* name;
        Json font;
        const char* expected;
    } cases[] = {
        {"no texture", {{"system", "DejaVuSans.ttf"}, {"size", 16}},
         "dynamic font 5: needs a \"system\" font file name, a positive integer \"size\" and a \"texture\" id"},
        {"no size", {{"system", "DejaVuSans.ttf"}, {"texture", 6}}, "a positive integer \"size\""},
        {"unknown file", {{"system", "NoSuchFont.ttf"}, {"size", 16}, {"texture", 6}},
         "dynamic font 5: the font file 'NoSuchFont.ttf' is not in the system's font folders"},
        {"a path, not a name", {{"system", "../dejavu/DejaVuSans.ttf"}, {"size", 16}, {"texture", 6}},
         "is not in the system's font folders"},
    };
    for (const auto& entry : cases)
    {
        TemporaryFolder folder;
        const CommandResult build =
            BuildFonts(folder, Json::array({{{"localID", 5}, {"class", "Font"}, {"dynamicFont", entry.font}}}));
        EXPECT_NE(build.status, 0) << entry.name;
        EXPECT_NE(build.output.find(entry.expected), std::string::npos) << entry.name << ": " << build.output;
    }
}
