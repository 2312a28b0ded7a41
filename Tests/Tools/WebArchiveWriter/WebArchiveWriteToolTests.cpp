/*
 * Runs the web archive writer on small JSON descriptions and checks the archives it leaves. The
 * stored archive is compared with bytes worked out by hand, which pins the layout without using
 * the engine's reader. The compressed one goes the other way: the engine's header parser and
 * CompressedFileStreamMemory have to read it back. Descriptions and archives go to the system's
 * temporary directory under fixed names and are removed at the end of a test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/WebArchiveHeader.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"
#include "Tests/Tools/ToolPrograms.h"

namespace web_archive_write_tests
{
std::filesystem::path WriteDescription(const std::string& name, const std::string& json)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    // The temporary stream closes at the end of the statement, so the description is complete
    // before the tool opens it.
    std::ofstream(path) << json;
    return path;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes exactly as they are on platforms that translate line ends.
    std::ifstream input(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}
} // namespace web_archive_write_tests

using namespace web_archive_write_tests;

TEST(WebArchiveWriteTool, StoredArchiveMatchesItsBytesByHand)
{
    const std::filesystem::path description = WriteDescription(
        "web_archive_stored.json",
        R"({"compressed": false, "formatVersion": 3, "text1": "a", "text2": "b", "word": 7,
            "files": [{"name": "x", "hex": "0102"}]})");
    const std::filesystem::path output = std::filesystem::temp_directory_path() / "web_archive_stored.darev3d";
    const CommandResult result =
        RunCommand(WebArchiveWriteTool() + " '" + description.string() + "' '" + output.string() + "'");
    ASSERT_EQ(result.status, 0) << result.output;

    // Body: 1 file, "x" at offset 16 (the directory's 14 bytes padded to 16) for 2 bytes: 18 bytes.
    const std::vector<uint8_t> body = {0, 0, 0, 1, 'x', 0, 0, 0, 0, 16, 0, 0, 0, 2, 0, 0, 1, 2};
    // The header adds up to the 49 it states: 9 signature, 4 format, 4 texts, 4 word, 4 header
    // size, 8 mark counts, 8 for the mark, 4 file size and 4 for the last word. With the body's 18
    // bytes the file has 67.
    std::vector<uint8_t> expected = {'D', 'a', 'r', 'e', 'v', 'R', 'a', 'w', 0, // signature
                                     0, 0, 0, 3,                                // format
                                     'a', 0, 'b', 0,                            // texts
                                     0, 0, 0, 7,                                // word
                                     0, 0, 0, 49,                               // header size
                                     0, 0, 0, 1, 0, 0, 0, 1,                    // ready marks, marks
                                     0, 0, 0, 1, 0, 0, 0, 18,                   // the one mark: the body's end
                                     0, 0, 0, 67,                               // complete file size
                                     0, 0, 0, 0};                               // format 3's word
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(ReadAll(output), expected);

    // Eight hex digits, a line end and the closing zero need 10 of the 16 bytes.
    char crc[16];
    std::snprintf(crc, sizeof(crc), "%08x\n", WebArchiveTools::ComputeArchiveCrc({{"x", {1, 2}}}));
    // The checksum must be all that the tool prints. It is computed here from the file names and
    // contents, not from the archive's bytes.
    EXPECT_EQ(result.output, crc);
    std::filesystem::remove(description);
    std::filesystem::remove(output);
}

TEST(WebArchiveWriteTool, CompressedArchiveDecodesToTheDescribedFiles)
{
    // The description leaves out "compressed", and the header check below shows that compression
    // is then the default.
    const std::filesystem::path description = WriteDescription(
        "web_archive_lzma.json", R"({"files": [{"name": "one", "hex": "00112233"}, {"name": "two", "hex": "ff"}]})");
    const std::filesystem::path output = std::filesystem::temp_directory_path() / "web_archive_lzma.darev3d";
    ASSERT_EQ(RunCommand(WebArchiveWriteTool() + " '" + description.string() + "' '" +
                         output.string() + "'")
                  .status,
              0);
    const std::vector<uint8_t> archive = ReadAll(output);
    WebArchiveHeader header;
    ASSERT_EQ(ParseWebArchiveHeader(header, archive.data(), archive.data() + archive.size()), kWebArchiveHeaderParsed);
    EXPECT_TRUE(header.compressed);
    EXPECT_EQ(header.completeFileSize, archive.size());

    CompressedFileStreamMemory stream;
    // The stream gets only what follows the header; the header's own size says where that starts.
    stream.Feed(archive.data() + header.headerSize, archive.size() - header.headerSize);
    stream.Finish();
    // The error is read after Finish, when the stream knows that no more data will come.
    ASSERT_EQ(stream.GetError(), "");
    ASSERT_EQ(stream.GetFileList().size(), 2u);
    EXPECT_EQ(stream.GetFileList()[1].name, "two");
    // The mark counts unpacked bytes, so it is compared with the size of the decoded stream and
    // not with that of the archive.
    EXPECT_EQ(header.marks.at(0).processedEnd, stream.GetTotalSize());

    // A single digit is half a byte, so this hex text cannot be decoded.
    const std::filesystem::path badHex =
        WriteDescription("web_archive_bad.json", R"({"files": [{"name": "z", "hex": "0"}]})");
    const CommandResult refused = RunCommand(WebArchiveWriteTool() + " '" + badHex.string() + "' '" +
                                             output.string() + "' 2>&1");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("bad hex"), std::string::npos) << refused.output;
    std::filesystem::remove(description);
    std::filesystem::remove(output);
    std::filesystem::remove(badHex);
}
