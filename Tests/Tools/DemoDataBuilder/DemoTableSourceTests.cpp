/*
 * Checks how the demo data builder turns CSV tables into the records of a script object's list
 * field. BuildTable writes one or two CSV files and a JSON source that names them, then runs the
 * builder; the tests read the result through the dump tool and look for the expected bytes as hex,
 * or look for the reason in the output of a refused build. The header row decides which field a
 * column fills and how its cells are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
const Json kLevelDatabase = {{"assembly", "Assembly-CSharp.dll"}, {"namespace", "Corvane.Speck"}, {"class", "LevelDatabase"}};

// The level table from `csv`, and when `more` is given, from a second file after it.
CommandResult BuildTable(const TemporaryFolder& folder, const std::string& csv, const std::string& more = "")
{
    std::filesystem::create_directories(folder / "Assets/Tables");
    std::ofstream(folder / "Assets/Tables/levels.csv") << csv;
    // A single table is named by a plain string and several by an array; both forms are accepted
    // for a field in "tables".
    Json files = "Tables/levels.csv";
    if (!more.empty())
    {
        std::ofstream(folder / "Assets/Tables/more.csv") << more;
        files = Json::array({"Tables/levels.csv", "Tables/more.csv"});
    }
    // The id 7 and the field m_levelData together form the start of the messages checked below,
    // "tables of 7, m_levelData: ".
    const Json objects = {{{"localID", 7},
                           {"script", kLevelDatabase},
                           {"tables", {{"m_levelData", files}}},
                           {"fields", {{"m_Name", "Levels"}}}}};
    std::ofstream(folder / "Assets/tables.json") << Json{{"file", "tables.assets"}, {"objects", objects}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

// A column is a field name with an optional kind; without one the cell is text. An enum stores the
// position in its list, counted from 0, so village is 1 and forest is 2. The closing newline makes
// the first record row 2.
constexpr const char* kHeader =
    "m_title,m_nameId,m_world:enum(debug|village|forest),m_level:int,m_startPosition:vector2,startFacingLeft:bool\n";
}

TEST(DemoTableSources, EachRowBecomesARecordOfTheListedField)
{
    TemporaryFolder folder;
    // The empty line must yield no record, as the count checked below is 2. The quotes keep the
    // comma inside the title, which would otherwise split it into two cells.
    const CommandResult build = BuildTable(folder, std::string(kHeader) +
                                                       "Brambleton,LevelNameTown,village,0,2.5 -1,false\n"
                                                       "\n"
                                                       "\"Forest, 1-1\",,forest,1,0 0,true\n");
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/tables.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output.substr(0, 400);
    // The stored bytes in the class's layout: the name, the count of records, then each record's
    // fields in order (texts with their length, the enum's index, the vector's floats, the flag).
    auto text = [](const std::string& value) {
        // Going through unsigned char keeps bytes above 7f at two digits, which with the
        // terminator is what `byte` has room for.
        std::string hex;
        char byte[3];
        for (unsigned char c : value)
        {
            std::snprintf(byte, sizeof(byte), "%02x", c);
            hex += byte;
        }
        return hex;
    };
    const std::string data = file["objects"][0]["data"].get<std::string>();
    // Numbers have their low byte first and texts are filled up to a multiple of four.
    // "Brambleton" has 10 letters, so 0a000000 and two zero bytes; "LevelNameTown" has 13, so
    // 0d000000 and three. Then come village as 1, level 0, 2.5 as 00002040, -1 as 000080bf and the
    // flag 00.
    const std::string first = "0a000000" + text("Brambleton") + "0000" + "0d000000" + text("LevelNameTown") + "000000" +
                              "01000000" + "00000000" + "00002040" + "000080bf" + "00";
    EXPECT_NE(data.find("06000000" + text("Levels") + "0000" + "02000000" + first), std::string::npos) << data;
    // "Forest, 1-1" has 11 characters and one byte of filling; the empty key is just its length 0.
    EXPECT_NE(data.find("0b000000" + text("Forest, 1-1") + "00" + "00000000" + "02000000" + "01000000"),
              std::string::npos)
        << "the quoted title, an empty name key, forest and level 1: " << data;
}

TEST(DemoTableSources, BadTablesStopTheBuildWithTheReason)
{
    // Rows are counted with the header as row 1. A ref is two whole numbers joined by a colon, so
    // "12", "1:x" and "0:1.5" all fail, each in its own way.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(kHeader) + "Brambleton,,village,zero,0 0,false\n", "row 2: \"zero\" is no int for m_level"},
        {std::string(kHeader) + "Brambleton,,meadow,0,0 0,false\n", "row 2: \"meadow\" is no enum for m_world"},
        {std::string(kHeader) + "Brambleton,,village,0,0 0\n", "row 2 has 5 cells, not 6"},
        {std::string(kHeader) + "\"Brambleton,,village,0,0 0,false\n", "a quoted cell opened on line 2 is never closed"},
        {"m_title:colour\nRed\n", "column \"m_title:colour\" is no field name with a known kind"},
        {"m_title:ref\n1:x\n", "row 2: \"1:x\" is no ref for m_title"},
        {"m_title:ref\n12\n", "row 2: \"12\" is no ref for m_title"},
        {"m_title:ref\n0:1.5\n", "row 2: \"0:1.5\" is no ref for m_title"},
        // Whole numbers no 64-bit id holds are refused rather than cast.
        {"m_title:ref\n1e30:1\n", "row 2: \"1e30:1\" is no ref for m_title"},
        {"m_title:ref\n1:inf\n", "row 2: \"1:inf\" is no ref for m_title"},
        {"m_level:int\n1e300\n", "row 2: \"1e300\" is no int for m_level"},
        {"m_level:int\nnan\n", "row 2: \"nan\" is no int for m_level"},
    };
    for (const auto& [csv, expected] : cases)
    {
        TemporaryFolder folder;
        const CommandResult build = BuildTable(folder, csv);
        EXPECT_NE(build.status, 0) << expected;
        // The reason must follow the prefix directly, so object and field are checked along with
        // it.
        EXPECT_NE(build.output.find(std::string("tables of 7, m_levelData: ") + expected), std::string::npos)
            << build.output;
    }
}

TEST(DemoTableSources, AListOfFilesAppendsTheRecordsOfEachUnderItsOwnHeader)
{
    TemporaryFolder folder;
    // The second table has its columns in another order and leaves four out, which shows that the
    // first header is not carried over.
    const CommandResult build = BuildTable(folder, std::string(kHeader) + "Brambleton,LevelNameTown,village,0,0 0,false\n",
                                           "m_level:int,m_title\n7,Bramble Wood\n");
    ASSERT_EQ(build.status, 0) << build.output;
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " '" + (folder / "Data/tables.assets") + "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output.substr(0, 400);
    const std::string data = file["objects"][0]["data"].get<std::string>();
    // Two records; the second has its title, an empty name key, the first world and its level.
    EXPECT_NE(data.find("06000000" + std::string("4c6576656c73") + "0000" + "02000000"), std::string::npos) << data;
    // "Bramble Wood" has 12 characters, 0c000000, and needs no filling. The two zero numbers are
    // the empty key and the world that was not given, and 07000000 is the level.
    EXPECT_NE(data.find("0c000000" + std::string("4272616d626c6520576f6f64") + "00000000" + "00000000" + "07000000"),
              std::string::npos)
        << data;

    // The first table is only a header here, so the fault must come from the second. It is
    // reported as row 2, which shows that rows are counted anew in each file.
    TemporaryFolder broken;
    const CommandResult refused = BuildTable(broken, std::string(kHeader), "m_level:int\nseven\n");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("tables of 7, m_levelData: row 2: \"seven\" is no int for m_level"),
              std::string::npos)
        << refused.output;
}
