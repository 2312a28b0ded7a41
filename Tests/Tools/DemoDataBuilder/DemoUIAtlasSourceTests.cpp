/*
 * Runs the demo data builder program on a small UI atlas source and checks the texture, material
 * and component it writes, or the reason it gives for refusing. Atlas makes the source object,
 * BuildAtlas writes it to disk with the shader and script it refers to and runs the builder, and
 * the dump tool's JSON supplies the values to compare. The texture is 8 x 8 texels, a size that
 * Texel relies on.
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
CommandResult BuildAtlas(TemporaryFolder& folder, const Json& objects)
{
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/atlas.json") << Json{{"file", "atlas.assets"}, {"objects", objects}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

// The atlas source refers to ids 1 and 2 as its shader and script, so both objects have to go into
// the same file.
const Json kShader = {{"localID", 1}, {"class", "Shader"}, {"fields", {{"m_Name", "Unlit/Transparent Colored"}}}};
const Json kAtlasScript = {{"localID", 2},
                      {"class", "ScriptAsset"},
                      {"fields",
                       {{"m_Name", "UIAtlas"}, {"m_ClassName", "UIAtlas"}, {"m_Namespace", ""},
                        {"m_AssemblyName", "InterfaceToolkit.dll"}}}};

// The source has id 10, and the texture, material, transform and component are written under 11 to
// 14. A null vaderSize leaves the key out altogether, while Json(0) is a value and is written.
Json Atlas(const Json& sprites, const Json& vaderSize = Json())
{
    Json atlas = {{"localID", 10},
                  {"uiAtlas",
                   {{"name", "Tiny"}, {"width", 8}, {"height", 8}, {"texture", 11}, {"material", 12}, {"transform", 13},
                    {"component", 14}, {"shader", {{"m_FileID", 0}, {"m_PathID", 1}}},
                    {"script", {{"m_FileID", 0}, {"m_PathID", 2}}}, {"sprites", sprites}}}};
    if (!vaderSize.is_null())
        atlas["uiAtlas"]["vaderSize"] = vaderSize;
    return atlas;
}

std::string Texel(const std::string& image, int x, int y)
{
    // The dump gives the image as hex text with eight digits for a texel's four bytes. The inner 8
    // is the texture's width, the outer one the digits: (4, 0) starts at 32 and (0, 7) at 56 * 8 =
    // 448.
    return image.substr(static_cast<size_t>((y * 8 + x) * 8), 8);
}

// Solid, edged and letter-drawn sprites are painted into one texture; the atlas lists them with
// their rows counted from the top, borders and padding as given, and draws a texel as its
// "vaderSize" of interface pixels.
TEST(DemoUIAtlasSource, SpritesArePaintedAndListedFromTheTop)
{
    TemporaryFolder folder;
    // A rect is x, y, width and height, with y counted from the bottom. Letter rows are given from
    // the top, so in "C" the row "RG" lands at y 1 and "B." at y 0.
    const Json sprites = {
        {{"name", "A"}, {"rect", {0, 4, 4, 4}}, {"color", {255, 0, 0, 255}}},
        {{"name", "B"}, {"rect", {4, 0, 4, 4}}, {"color", {255, 255, 255, 255}}, {"edge", 1},
         {"edgeColor", {64, 64, 64, 255}}, {"border", {1, 2, 3, 4}}, {"padding", {5, 6, 7, 8}}},
        {{"name", "C"}, {"rect", {0, 0, 2, 2}}, {"rows", {"RG", "B."}},
         {"palette", {{"R", {255, 0, 0, 255}}, {"G", {0, 255, 0, 255}}, {"B", {0, 0, 255, 255}}, {".", {0, 0, 0, 0}}}}},
    };
    const CommandResult build = BuildAtlas(folder, {kShader, kAtlasScript, Atlas(sprites, 2)});
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/atlas.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object());

    // The checks stand behind id comparisons, so a missing object would go unnoticed without this
    // count of the texture, material and component.
    int seen = 0;
    for (const Json& object : file["objects"])
    {
        const int id = object["localID"].get<int>();
        if (id == 11)
        {
            ++seen;
            const std::string image = object["fields"]["image data"].get<std::string>();
            EXPECT_EQ(object["fields"]["m_TextureSettings"]["m_FilterMode"], 0);
            // "A" covers y 4 to 7. Texel (4, 0) is a corner of "B" and shows the edge colour, 64
            // being 40 in hex, while (5, 1) lies just inside the edge of 1.
            EXPECT_EQ(Texel(image, 0, 7), "ff0000ff");
            EXPECT_EQ(Texel(image, 4, 0), "404040ff");
            EXPECT_EQ(Texel(image, 5, 1), "ffffffff");
            EXPECT_EQ(Texel(image, 0, 1), "ff0000ff");
            EXPECT_EQ(Texel(image, 1, 1), "00ff00ff");
            EXPECT_EQ(Texel(image, 0, 0), "0000ffff");
            EXPECT_EQ(Texel(image, 1, 0), "00000000");
        }
        if (id == 12)
        {
            ++seen;
            EXPECT_EQ(object["fields"]["m_SavedProperties"]["m_TexEnvs"][0]["second"]["m_Texture"]["m_PathID"], 11);
        }
        if (id == 14)
        {
            ++seen;
            // The component is dumped as raw bytes, so sprites are looked up as hex text, four
            // bytes to a number with the lowest first. Rows from the top are height - y - sprite
            // height: 8 - 0 - 4 = 4 for "B" and 8 - 0 - 2 = 6 for "C". The source gives borders as
            // left, bottom, right, top, but they are stored as left, right, top, bottom, so 1, 2,
            // 3, 4 becomes 1, 3, 4, 2.
            EXPECT_EQ(object["classID"], 114);
            // "B": x 4, y 4 from the top, 4 x 4, borders left 1, right 3, top 4, bottom 2, padding
            // left 5, right 7, top 8, bottom 6.
            EXPECT_NE(object["data"].get<std::string>().find("0100000042000000"
                                                             "04000000040000000400000004000000"
                                                             "01000000030000000400000002000000"
                                                             "05000000070000000800000006000000"),
                      std::string::npos)
                << object["data"];
            // The last sprite "C" (x 0, y 6 from the top, 2 x 2, no borders or padding), then the
            // vader size 2.0.
            EXPECT_NE(object["data"].get<std::string>().find("0100000043000000"
                                                             "00000000060000000200000002000000"
                                                             "00000000000000000000000000000000"
                                                             "00000000000000000000000000000000"
                                                             "00000040"),
                      std::string::npos)
                << object["data"];
        }
    }
    EXPECT_EQ(seen, 3);
}

TEST(DemoUIAtlasSource, SpritesItCannotDrawAreRefused)
{
    struct Case
    {
        Json sprite;
        const char* message;
    };
    // "Out" ends at 6 + 4 = 10 in a texture of 8. "Wide" has an edge of 2, which is exactly half
    // of 4 and so not narrower. "Ink" uses a letter its palette lacks, and "Pad" gives two numbers
    // where four are needed.
    const Case cases[] = {
        {{{"name", "Out"}, {"rect", {6, 6, 4, 4}}, {"color", {0, 0, 0, 255}}},
         "UI atlas 10: sprite \"Out\" needs a \"rect\""},
        {{{"name", "Wide"}, {"rect", {0, 0, 4, 4}}, {"color", {0, 0, 0, 255}}, {"edge", 2},
          {"edgeColor", {1, 1, 1, 255}}},
         "sprite \"Wide\" needs an \"edge\" narrower than half"},
        {{{"name", "Ink"}, {"rect", {0, 0, 1, 1}}, {"rows", {"X"}}, {"palette", {{"Y", {0, 0, 0, 255}}}}},
         "the letter 'X' has no colour"},
        {{{"name", "Pad"}, {"rect", {0, 0, 1, 1}}, {"color", {0, 0, 0, 255}}, {"padding", {1, 2}}},
         "\"border\" and \"padding\" are four texel counts"},
    };
    for (const Case& c : cases)
    {
        TemporaryFolder folder;
        // Json::array keeps the single sprite as a list of one.
        const CommandResult build = BuildAtlas(folder, {kShader, kAtlasScript, Atlas(Json::array({c.sprite}))});
        EXPECT_NE(build.status, 0) << c.message;
        EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
    }
    // This sprite can be drawn, so in the loop below only the vader size can stop the build.
    const Json solid = {{"name", "Solid"}, {"rect", {0, 0, 1, 1}}, {"color", {0, 0, 0, 255}}};
    // Zero is refused as well as a fraction and a number written as a string.
    for (const Json& vaderSize : {Json(0), Json(1.5), Json("2")})
    {
        TemporaryFolder folder;
        const CommandResult build = BuildAtlas(folder, {kShader, kAtlasScript, Atlas(Json::array({solid}), vaderSize)});
        EXPECT_NE(build.status, 0) << vaderSize;
        EXPECT_NE(build.output.find("UI atlas 10: a UI atlas's \"vaderSize\" is a whole number"), std::string::npos)
            << build.output;
    }
}
}
