/*
 * Runs the demo data builder as a separate program on a small sprite sheet and checks the pixels
 * of the built textures, or the message when the source is faulty. A test composes JSON objects
 * with Frame and AtlasOf, BuildWithSheet writes them beside the sheet and runs the builder, and
 * Images reads the result back through the dump tool. A TemporaryFolder carries the files from one
 * step to the next, so Images must get a folder that BuildWithSheet has already built in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
// Three frames: a 2 x 2 picture (red over green and a clear pixel), a 1 x 1 blue one and a 1 x 2
// bar (red over blue).
const char* const kSheet = "color R 255 0 0\n"
                           "color G 0 255 0\n"
                           "color B 0 0 255 128\n"
                           "frame square\n"
                           "R.\n"
                           "GG\n"
                           "frame dot\n"
                           "B\n"
                           "frame bar\n"
                           "R\n"
                           "B\n";

CommandResult BuildWithSheet(TemporaryFolder& folder, const Json& objects, const std::string& sheet = kSheet)
{
    std::filesystem::create_directories(folder / "Assets/Art");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the builder starts.
    std::ofstream(folder / "Assets/Art/test.txt") << sheet;
    std::ofstream(folder / "Assets/art.json") << Json{{"file", "art.assets"}, {"objects", objects}}.dump();
    // Error output is joined to normal output because the fault test searches `output` for the
    // message. The quotes keep a path with spaces a single shell argument.
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

// The path is relative to Assets and names the file BuildWithSheet writes. Callers add what their
// kind of picture needs: a "rect", a "name" or both.
Json Frame(const char* name)
{
    return {{"spriteSheet", "Art/test.txt"}, {"frame", name}};
}

// The id 3 reappears in the expected messages as "object 3" and "atlas 3". A region must fit 3 x 2
// pixels, which leaves one column free beside the square frame.
Json AtlasOf(const Json& regions)
{
    return {{"localID", 3}, {"atlas", {{"name", "A"}, {"width", 3}, {"height", 2}, {"filterMode", 0}, {"regions", regions}}}};
}

// The texture's image data by texture name, rows from the bottom.
std::map<std::string, std::string> Images(TemporaryFolder& folder)
{
    // Here error output is thrown away instead, since a stray line in it would spoil the JSON.
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/art.assets") + "' 2>/dev/null");
    EXPECT_EQ(dump.status, 0);
    // With exceptions off, bad JSON gives a value that is no object. The map then stays empty and
    // the caller's comparisons fail rather than the test program stopping.
    const Json file = Json::parse(dump.output, nullptr, false);
    std::map<std::string, std::string> images;
    if (file.is_object())
        for (const Json& object : file["objects"])
            if (object.contains("fields") && object["fields"].contains("image data"))
                images[object["fields"]["m_Name"].get<std::string>()] = object["fields"]["image data"].get<std::string>();
    return images;
}

// A pixel is eight hex digits: red, green, blue, alpha. The sheet's B has alpha 128, hence 80;
// colours given without an alpha are opaque, ff.
const std::string kRed = "ff0000ff", kGreen = "00ff00ff", kBlue = "0000ff80", kClear = "00000000";
}

// An atlas region, an interface atlas sprite and a bone character's cell each draw a frame of the
// sheet: its top row lands on the picture's top, '.' stays clear.
TEST(DemoSpriteSheetSource, EveryPaintedPictureMayDrawASheetsFrame)
{
    TemporaryFolder folder;
    Json square = Frame("square");
    square["rect"] = {0, 0, 2, 2};
    Json dot = Frame("dot");
    dot["rect"] = {2, 1, 1, 1};
    const Json atlas = AtlasOf({square, dot});

    // The references below reach these two objects by id: m_PathID 1 is the shader and m_PathID 2
    // the script.
    const Json shader = {{"localID", 1}, {"class", "Shader"}, {"fields", {{"m_Name", "S"}}}};
    const Json script = {{"localID", 2},
                         {"class", "ScriptAsset"},
                         {"fields", {{"m_Name", "UIAtlas"}, {"m_ClassName", "UIAtlas"}, {"m_Namespace", ""},
                                     {"m_AssemblyName", "InterfaceToolkit.dll"}}}};
    Json sprite = Frame("square");
    sprite["name"] = "Square";
    sprite["rect"] = {1, 0, 2, 2};
    const Json interfaceAtlas = {{"localID", 10},
                                 {"uiAtlas",
                                  {{"name", "UI"}, {"width", 3}, {"height", 2}, {"texture", 11}, {"material", 12},
                                   {"transform", 13}, {"component", 14}, {"shader", {{"m_FileID", 0}, {"m_PathID", 1}}},
                                   {"script", {{"m_FileID", 0}, {"m_PathID", 2}}}, {"sprites", {sprite}}}}};

    // A cell has a name but no "rect": the atlas places its cells itself, and the bone picks one
    // by that name.
    Json cell = Frame("square");
    cell["name"] = "drawn";
    const Json character = {
        {"localID", 40},
        {"boneCharacter",
         {{"name", "Imp"}, {"shader", {{"m_FileID", 0}, {"m_PathID", 1}}},
          {"atlas", {{"name", "ImpAtlas"}, {"cellSize", 2}, {"cells", {{{"name", "solid"}, {"color", {0, 0, 255, 255}}}, cell}}}},
          {"bones", {{{"name", "Root"}, {"cell", "drawn"}, {"size", {1, 1}}}}}}}};

    // Cells of another shape than a square.
    Json bar = Frame("bar");
    bar["name"] = "bar";
    const Json tall = {
        {"localID", 60},
        {"boneCharacter",
         {{"name", "Tall"}, {"shader", {{"m_FileID", 0}, {"m_PathID", 1}}},
          {"atlas", {{"name", "TallAtlas"}, {"cellSize", {1, 2}}, {"cells", {{{"name", "solid"}, {"color", {0, 255, 0, 255}}}, bar}}}},
          {"bones", {{{"name", "Root"}, {"cell", "bar"}, {"size", {1, 2}}}}}}}};

    const CommandResult build = BuildWithSheet(folder, {shader, script, atlas, interfaceAtlas, character, tall});
    ASSERT_EQ(build.status, 0) << build.output;
    std::map<std::string, std::string> images = Images(folder);
    // The bottom row is the square's GG and the free pixel; the top row is its "R." and then the
    // dot at x 2, y 1.
    EXPECT_EQ(images["A"], kGreen + kGreen + kClear + kRed + kClear + kBlue);
    // The same square moved one pixel right, so column 0 is the clear one.
    EXPECT_EQ(images["UI"], kClear + kGreen + kGreen + kClear + kRed + kClear);
    // Two cells of 2 x 2 side by side make a row of four pixels: two of the solid blue, then two
    // of the square.
    EXPECT_EQ(images["ImpAtlas"], "0000ffff0000ffff" + kGreen + kGreen + "0000ffff0000ffff" + kRed + kClear);
    // Cells 1 wide and 2 high give rows of two pixels. The bar is blue at the bottom and red on
    // top, beside solid green.
    EXPECT_EQ(images["TallAtlas"], kGreen + kBlue + kGreen + kRed);
}

// A region of twice the frame's size with "scale" 2 paints each of its pixels as a 2 x 2 block.
TEST(DemoSpriteSheetSource, AScaledRegionPaintsEachPixelAsABlock)
{
    TemporaryFolder folder;
    Json square = Frame("square");
    square["rect"] = {0, 0, 4, 4};
    square["scale"] = 2;
    // Json::array keeps a list of one element an array; plain braces around a single value may
    // just copy that value, depending on the compiler.
    const Json atlas = {{"localID", 3},
                        {"atlas", {{"name", "A"}, {"width", 4}, {"height", 4}, {"filterMode", 0},
                                   {"regions", Json::array({square})}}}};
    const CommandResult build = BuildWithSheet(folder, Json::array({atlas}));
    ASSERT_EQ(build.status, 0) << build.output;
    // The frame's bottom row GG becomes four green pixels and "R." becomes two red and two clear
    // ones; each row is then stored twice.
    const std::string green = kGreen + kGreen + kGreen + kGreen;
    const std::string top = kRed + kRed + kClear + kClear;
    EXPECT_EQ(Images(folder)["A"], green + green + top + top);
}

TEST(DemoSpriteSheetSource, FaultsNameTheSheetAndWhatIsWrong)
{
    struct Case
    {
        Json region;
        std::string sheet;
        const char* message;
    };
    Json square = Frame("square");
    square["rect"] = {0, 0, 2, 2};
    Json missing = Frame("circle");
    missing["rect"] = {0, 0, 2, 2};
    // Three pixels fit the atlas, so the fault is the mismatch with the frame's two, not the
    // atlas's bounds.
    Json wide = Frame("square");
    wide["rect"] = {0, 0, 3, 2};
    // A width of 3 cannot be divided by a scale of 2.
    Json badScale = Frame("square");
    badScale["rect"] = {0, 0, 3, 2};
    badScale["scale"] = 2;
    Json nameless = {{"spriteSheet", "Art/test.txt"}, {"rect", {0, 0, 2, 2}}};
    Json outside = {{"spriteSheet", "../test.txt"}, {"frame", "square"}, {"rect", {0, 0, 2, 2}}};
    Json absent = {{"spriteSheet", "Art/none.txt"}, {"frame", "square"}, {"rect", {0, 0, 2, 2}}};
    const Case cases[] = {
        {square, "color R 1 2 3\nframe square\nRR\nR\n", "object 3: Art/test.txt:4: this row is 1 pixels wide"},
        {square, "frame square\nRR\n", "object 3: Art/test.txt:2: 'R' (column 1) is not in the palette"},
        {missing, kSheet, "object 3: Art/test.txt: no frame \"circle\""},
        {wide, kSheet,
         "atlas 3: the atlas region at [0,0,3,2] every row must be 3 pixels wide, as wide as the picture (the frame at "
         "Art/test.txt:4)"},
        {badScale, kSheet, "atlas 3: the atlas region at [0,0,3,2] needs a \"scale\" from 1 to 16 that divides"},
        {nameless, kSheet, "object 3: the picture from Art/test.txt needs the name of its \"frame\""},
        {outside, kSheet, "object 3: \"spriteSheet\" must name a file in the source's folder"},
        {absent, kSheet, "object 3: cannot read the spriteSheet file 'Art/none.txt'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        TemporaryFolder folder;
        const CommandResult build = BuildWithSheet(folder, Json::array({AtlasOf(Json::array({c.region}))}), c.sheet);
        EXPECT_NE(build.status, 0);
        EXPECT_NE(build.output.find(c.message), std::string::npos) << build.output;
    }
}
