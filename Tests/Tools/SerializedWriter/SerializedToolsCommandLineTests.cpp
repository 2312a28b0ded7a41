/*
 * Runs the write and dump programs through the shell and checks their exit status, output and
 * files. The first test turns a known description into a file, compares the file byte for byte,
 * then dumps it with and without types. The second feeds the programs bad input and looks for the
 * message and a non-zero status. Everything is written inside a TemporaryFolder that belongs to
 * the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tests/Runtime/persistence/SerializedFileTestData.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace
{
void WriteText(const std::string& path, const std::string& text)
{
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a tool is started.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadBytesAsHex(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    return SerializedTools::BytesToHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Keeps spaces and special characters in a path from being read by the shell. The text itself must
// hold no single quote, which would end the quoting.
std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}
}

TEST(SerializedTools, WriteToolBuildsTheFileAndDumpToolPrintsItAsJson)
{
    TemporaryFolder folder;
    const std::string description = folder / "golden.json";
    const std::string file = folder / "golden.assets";
    WriteText(description, SerializedFileTestData::kGoldenFileDescription);

    const CommandResult write = RunCommand(SerializedWriteTool() + " " + Quote(description) + " " + Quote(file));
    ASSERT_EQ(write.status, 0) << write.output;
    EXPECT_EQ(ReadBytesAsHex(file), SerializedFileTestData::kGoldenFileHex);

    // The description doubles as the source of types here. The error stream is dropped so that
    // only JSON reaches the parser.
    const CommandResult dump =
        RunCommand(SerializedDumpTool() + " " + Quote(file) + " --types " + Quote(description) + " 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json printed = Json::parse(dump.output);
    EXPECT_EQ(printed, Json::parse(R"({
      "version": 9, "engineVersion": "4.6.5f1", "targetPlatform": 9, "typeCount": 0, "wideIDs": false,
      "bigEndian": false,
      "externals": [{"path": "b.assets", "guid": "0102030405060708090a0b0c0d0e0f10", "type": 2}],
      "objects": [{"localID": 1, "class": "GoldenHolder", "classID": 200,
                   "fields": {"m_Value": 5, "m_Scale": 1.5}}]
    })"));

    // Without types the object's bytes are shown.
    const CommandResult raw = RunCommand(SerializedDumpTool() + " " + Quote(file));
    ASSERT_EQ(raw.status, 0);
    // The two fields in little-endian order: 05000000 is the int 5, and 0000c03f is 0x3fc00000,
    // the float 1.5.
    EXPECT_EQ(Json::parse(raw.output)["objects"][0]["data"], "050000000000c03f");
}

TEST(SerializedTools, ToolsFailWithStatusOneAndAMessage)
{
    TemporaryFolder folder;
    const std::string description = folder / "bad.json";
    WriteText(description, R"({"objects": [{"localID": 1}]})");
    // The redirection joins the error stream to the output, where the message is searched for.
    const CommandResult write = RunCommand(SerializedWriteTool() + " " + Quote(description) + " " +
                                    Quote(folder / "out.assets") + " 2>&1");
    EXPECT_EQ(write.status, 1);
    EXPECT_NE(write.output.find("object 1: needs a class id"), std::string::npos) << write.output;

    WriteText(folder / "short", std::string(19, '\0'));
    const CommandResult dump = RunCommand(SerializedDumpTool() + " " + Quote(folder / "short") + " 2>&1");
    EXPECT_EQ(dump.status, 1);
    EXPECT_NE(dump.output.find("not a serialized file"), std::string::npos) << dump.output;

    // Missing arguments give status 2, which a script can tell from the 1 of a refused input.
    EXPECT_EQ(RunCommand(SerializedWriteTool() + " 2>/dev/null").status, 2);
}
