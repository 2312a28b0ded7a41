/*
 * Builds font sources with the demo data builder and checks the stored objects through the dump
 * tool. Dynamic fonts keep the font file and get an empty texture, while bitmap fonts are drawn
 * into a sprite of an atlas and list their glyphs in a prefab. BuildFonts runs the tool for each
 * test; BitmapFontObjects and Font16 make a complete working bitmap source that the failing cases
 * change in one place. The tests need DejaVuSans.ttf in the system's font folders, and the
 * expected metrics, kerning and texels depend on that face.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
// The tool's messages are joined to its output, where the failing cases look for the reason. The
// source stream is a temporary, so the file is closed before the tool starts.
CommandResult BuildFonts(const TemporaryFolder& folder, const Json& objects)
{
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/fonts.json") << Json{{"file", "fonts.assets"}, {"objects", objects}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}
}

TEST(DemoFontSources, ADynamicFontStoresTheSystemFontFileAndGetsItsTexture)
{
    TemporaryFolder folder;
    // "texture" is the id to give to a texture that the builder makes itself; the source lists no
    // object 6. "fields" sets further fields of the font directly.
    const Json objects = {{{"localID", 5},
                           {"class", "Font"},
                           {"dynamicFont", {{"system", "DejaVuSans.ttf"}, {"size", 16}, {"texture", 6}}},
                           {"fields", {{"m_FontNames", {"Arial"}}}}}};
    const CommandResult build = BuildFonts(folder, objects);
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/fonts.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    // The dump carries the whole font file as text, so only its start is shown on failure.
    ASSERT_TRUE(file.is_object()) << dump.output.substr(0, 400);
    const Json& stored = file["objects"];
    ASSERT_EQ(stored.size(), 2u);

    const Json& font = stored[0]["fields"];
    EXPECT_EQ(stored[0]["class"], "Font");
    // The source gives no m_Name, and the stored one is the family name rather than the file name.
    EXPECT_EQ(font["m_Name"], "DejaVu Sans");
    EXPECT_EQ(font["m_ConvertCase"], -2);
    EXPECT_EQ(font["m_Kerning"], 1.0);
    EXPECT_EQ(font["m_FontSize"], 16.0);
    // DejaVu Sans: ascender 1901 and line height 2384 of 2048 units, at 16 pixels.
    EXPECT_FLOAT_EQ(font["m_Ascent"].get<float>(), 1901.0f * 16 / 2048);
    EXPECT_FLOAT_EQ(font["m_LineSpacing"].get<float>(), 2384.0f * 16 / 2048);
    EXPECT_EQ(font["m_FontNames"], Json::array({"Arial"}));
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(font["m_Texture"], (Json{{"m_FileID", 0}, {"m_PathID", 6}}));
    EXPECT_GT(font["m_FontData"].get<std::string>().size(), 100000u);

    EXPECT_EQ(stored[1]["localID"], 6);
    const Json& texture = stored[1]["fields"];
    EXPECT_EQ(stored[1]["class"], "Texture2D");
    EXPECT_EQ(texture["m_Width"], 256);
    EXPECT_EQ(texture["m_Height"], 256);
    EXPECT_EQ(texture["m_TextureFormat"], 1);
    EXPECT_EQ(texture["m_TextureSettings"]["m_WrapMode"], 1);
    // The image is dumped as hexadecimal text, two digits to a byte. One byte for each of the 256
    // x 256 texels gives 131072 digits, and all of them are zero because no glyph is drawn yet.
    EXPECT_EQ(texture["image data"], std::string(256 * 256 * 2, '0'));
}

TEST(DemoFontSources, BadDynamicFontsStopTheBuildWithTheReason)
{
    const struct
    {
        const char* name;
        Json font;
        // Looked up as a part of the output, so a case may give just the piece of the message that
        // matters to it.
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

namespace
{
// The source lists ids 1, 2, 3, 10 and 20; the atlas also claims 11 to 14 and the font 21 and 22
// for the objects made from them. An id added here must avoid all of these.
Json BitmapFontObjects(const Json& font)
{
    const Json script = {{"localID", 2},
                         {"class", "ScriptAsset"},
                         {"fields",
                          {{"m_Name", "UIAtlas"}, {"m_ClassName", "UIAtlas"}, {"m_Namespace", ""},
                           {"m_AssemblyName", "InterfaceToolkit.dll"}}}};
    const Json fontScript = {{"localID", 3},
                             {"class", "ScriptAsset"},
                             {"fields",
                              {{"m_Name", "UIFont"}, {"m_ClassName", "UIFont"}, {"m_Namespace", ""},
                               {"m_AssemblyName", "InterfaceToolkit.dll"}}}};
    // The texture is object 11 and the atlas component object 14, which the glyph test reads back.
    // "Dot" takes the 4 x 4 texels in the corner at (0, 0), away from the font's region, and the
    // font's symbol refers to it by name.
    const Json atlas = {{"localID", 10},
                        {"uiAtlas",
                         {{"name", "Letters"}, {"width", 128}, {"height", 128}, {"texture", 11}, {"material", 12},
                          {"transform", 13}, {"component", 14},
                          {"shader", {{"m_FileID", 0}, {"m_PathID", 1}}},
                          {"script", {{"m_FileID", 0}, {"m_PathID", 2}}},
                          {"sprites", Json::array({{{"name", "Dot"}, {"rect", {0, 0, 4, 4}}, {"color", {0, 0, 255, 255}}}})}}}};
    return Json::array({{{"localID", 1}, {"class", "Shader"}, {"fields", {{"m_Name", "Unlit/Transparent Colored"}}}},
                        script, fontScript, atlas, {{"localID", 20}, {"bitmapFont", font}}});
}

// Characters 65 to 86 are "A" to "V", 22 glyphs. The region's y counts from the bottom of the
// atlas: 64 + 64 reaches the top edge at 128, so the sprite is stored with y = 0 from the top.
Json Font16(Json extra)
{
    Json font = {{"name", "Font16"}, {"face", "DejaVuSans.ttf"}, {"size", 16}, {"first", 65}, {"last", 86},
                 {"atlas", 10}, {"rect", {0, 64, 128, 64}}, {"transform", 21}, {"component", 22},
                 {"script", {{"m_FileID", 0}, {"m_PathID", 3}}},
                 {"symbols", Json::array({{{"sequence", "(D)"}, {"spriteName", "Dot"}}})}};
    // update replaces whole top-level entries and does not merge into them, so a new "rect" must
    // give all four numbers. A null value stays in the object as null, which is how the "no size"
    // case takes the size away.
    font.update(extra);
    return font;
}
}

// The glyphs land in a sprite of the atlas as white coverage, and the font prefab lists them in
// the sprite with the face's metrics, kerning and the symbols.
TEST(DemoFontSources, ABitmapFontRendersIntoItsAtlasSpriteAndListsItsGlyphs)
{
    TemporaryFolder folder;
    const CommandResult build = BuildFonts(folder, BitmapFontObjects(Font16(Json::object())));
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/fonts.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object());

    // These start as null and stay so if an object is missing, which the type checks after the
    // loop catch.
    Json atlas, font, image, gameObject;
    for (const Json& object : file["objects"])
    {
        const int id = object["localID"].get<int>();
        // The script components 14 and 22 are dumped as raw bytes under "data", unlike the engine
        // classes with their named "fields", so they are searched as hexadecimal text.
        if (id == 14)
            atlas = object["data"];
        if (id == 22)
            font = object["data"];
        if (id == 11)
            image = object["fields"]["image data"];
        if (id == 20)
            gameObject = object["fields"];
    }
    ASSERT_TRUE(atlas.is_string() && font.is_string() && image.is_string() && gameObject.is_object());
    EXPECT_EQ(gameObject["m_Name"], "Font16");
    // Little-endian words; strings are a length and their bytes padded to four.
    const std::string font16 = "06000000" "466f6e743136" "0000";
    // The sprite "Font16" at the atlas's top left, 128 x 64.
    EXPECT_NE(atlas.get<std::string>().find(font16 + "00000000" "00000000" "80000000" "40000000"), std::string::npos);
    // The font: size 16, base 15 (the face's ascent at 16 pixels), the sprite's 128 x 64 and name,
    // 22 glyphs, "A" first at the sprite's top left.
    const std::string data = font.get<std::string>();
    // In little-endian words 16 is 10000000, 15 is 0f000000 and the count of 22 is 16000000. The
    // ascent of about 14.85 pixels is stored as 15. The six bytes of "Font16" take two zero bytes
    // to reach eight, and 41000000 is 65, the code of "A", followed by its x and y of 0.
    EXPECT_NE(data.find("10000000" "0f000000" "80000000" "40000000" + font16 + "16000000" "41000000" "00000000" "00000000"),
              std::string::npos)
        << data.substr(0, 400);
    // The face kerns "AV": a pair behind "A" pulls the next letter a pixel in.
    EXPECT_NE(data.find("41000000" "ffffffff"), std::string::npos);
    // The symbol "(D)" drawn by the sprite "Dot".
    EXPECT_NE(data.find("03000000" "284429" "00" "03000000" "446f74" "00"), std::string::npos);

    // "A"'s texels are white, partly or wholly covered.
    const std::string texels = image.get<std::string>();
    bool covered = false;
    // The 12 x 11 texels looked at are the corner where "A" is drawn.
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 11; ++column)
        {
            // The image is stored bottom row first, so row 0 from the top is stored row 127. A
            // texel is four bytes or eight digits, which puts the top left one at 127 * 128 * 8 =
            // 130048.
            const std::string texel = texels.substr(static_cast<size_t>(((127 - row) * 128 + column) * 8), 8);
            if (texel != "00000000")
            {
                // The first six digits are the colour, which stays white even at partly covered
                // edges; the last two hold the coverage.
                EXPECT_EQ(texel.substr(0, 6), "ffffff");
                covered = covered || texel == "ffffffff";
            }
        }
    // At least one texel must be fully covered, or a glyph of nothing but faint edges, or none at
    // all, would pass.
    EXPECT_TRUE(covered);
}

TEST(DemoFontSources, BadBitmapFontsStopTheBuildWithTheReason)
{
    // Each extra replaces entries of the working font. No object has the id 99, a region of 16 x 8
    // texels cannot hold 22 glyphs of size 16, and 90 to 65 runs backwards.
    const struct
    {
        const char* name;
        Json extra;
        const char* expected;
    } cases[] = {
        {"no size", {{"size", nullptr}}, "bitmap font 20: a bitmap font needs a \"name\", a \"face\", a positive \"size\""},
        {"not an atlas", {{"atlas", 99}}, "bitmap font 20: the \"atlas\" is not a UI atlas of this file"},
        {"unknown face", {{"face", "NoSuchFont.ttf"}}, "the font file 'NoSuchFont.ttf' is not in the system's font folders"},
        {"too small a region", {{"rect", {0, 120, 16, 8}}}, "'DejaVuSans.ttf': the glyphs do not fit in the region"},
        {"characters out of order", {{"first", 90}, {"last", 65}}, "\"first\" and \"last\" must be characters in order"},
    };
    for (const auto& entry : cases)
    {
        // A new folder for each case keeps files of an earlier build out of the next one.
        TemporaryFolder folder;
        const CommandResult build = BuildFonts(folder, BitmapFontObjects(Font16(entry.extra)));
        EXPECT_NE(build.status, 0) << entry.name;
        EXPECT_NE(build.output.find(entry.expected), std::string::npos) << entry.name << ": " << build.output;
    }
}
