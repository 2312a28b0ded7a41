/*
 * Checks the archive header parser and the two streams that turn an archive's payload into a file
 * list, one for LZMA data and one for stored data. Archives are built from known files, fed in
 * various pieces and read back entry by entry. A stored stream has to be told its total size
 * before the first Feed, while a compressed one reads it from the LZMA header, which the first
 * Feed must hold whole. Finish comes after the last Feed and before the final error and file list
 * are checked. The 8 MiB LZMA dictionary is shared by the process, so the dictionary tests depend
 * on earlier streams having given it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/serialize/CompressedFileStream.h"
#include "Runtime/serialize/UncompressedFileStream.h"
#include "Runtime/serialize/WebArchiveHeader.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace web_archive_stream_tests
{
using WebArchiveTools::ContainedFile;

// Blocks of 512 bytes alternate: bytes 0 to 511 are random, 512 to 1023 are all 1, the next block
// is random again and 1536 to 2047 are all 3. The same count and seed give the same bytes each
// time.
std::vector<uint8_t> PatternBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    std::mt19937 random(seed);
    // Half noise, half runs, so the compressed payload is neither trivial nor incompressible.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = (i / 512) % 2 == 0 ? uint8_t(random()) : uint8_t(i / 512);
    return bytes;
}

// The last file has no bytes, so the tests also cover an entry whose offset and end are equal.
std::vector<ContainedFile> SampleFiles()
{
    return {{"CAB-test", PatternBytes(250000, 1)}, {"CAB-test.resS", PatternBytes(3000, 2)}, {"empty", {}}};
}

// The archive body and its payload as a stream takes it (the header removed).
struct SamplePayload
{
    std::vector<uint8_t> body;
    std::vector<uint8_t> payload;
};

// The body is kept beside the payload because a stream's sizes count decoded bytes; for a stored
// archive the two are equal. A failed compression is reported, but the sample is returned all the
// same.
SamplePayload MakePayload(bool compressed, const std::vector<ContainedFile>& files)
{
    SamplePayload sample;
    sample.body = WebArchiveTools::BuildArchiveBody(files);
    std::string error;
    if (compressed)
        EXPECT_TRUE(WebArchiveTools::CompressLzma(sample.body, sample.payload, error)) << error;
    else
        sample.payload = sample.body;
    return sample;
}

// The total is used for the stored stream only. The compressed stream takes its size from the LZMA
// header, so the argument is ignored there.
std::unique_ptr<FileStream> MakeStream(bool compressed, uint64_t storedTotal)
{
    if (compressed)
        return std::make_unique<CompressedFileStreamMemory>();
    auto stream = std::make_unique<UncompressedFileStream>();
    stream->SetTotalSize(storedTotal);
    return stream;
}

// Feeds the payload in pieces of the given sizes (cycled), the rest in one.
void FeedInPieces(FileStream& stream, const std::vector<uint8_t>& payload, const std::vector<size_t>& pieces)
{
    size_t position = 0;
    // Sizes {13, 7, 100000} give pieces of 13, 7, 100000, 13 and so on, with the last one cut to
    // what is left. The list must not be empty, and at least one size must be above 0, or the loop
    // never ends.
    for (size_t i = 0; position < payload.size(); ++i)
    {
        const size_t piece = std::min(pieces[i % pieces.size()], payload.size() - position);
        stream.Feed(payload.data() + position, piece);
        position += piece;
    }
}

std::vector<uint8_t> ReadEntry(const ArchiveFileEntry& entry)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(entry.end - entry.offset));
    // An entry without bytes is not read, so its blocks are not touched.
    if (!bytes.empty())
        entry.blocks->Read(entry.offset, bytes.data(), bytes.size());
    return bytes;
}
} // namespace web_archive_stream_tests

using namespace web_archive_stream_tests;

TEST(WebArchiveHeader, ParsesEveryFieldAndWantsTheWholeHeader)
{
    WebArchiveTools::ArchiveFields fields;
    fields.text1 = "one";
    fields.text2 = "two";
    fields.word = 77;
    fields.marks = {{5, 100}, {6, 200}};
    // One of the two marks is a ready mark; the count must not exceed the number of marks in the
    // header.
    fields.readyMarkCount = 1;
    const std::vector<uint8_t> header = WebArchiveTools::BuildArchiveHeader(fields, 200, 300);

    WebArchiveHeader parsed;
    ASSERT_EQ(ParseWebArchiveHeader(parsed, header.data(), header.data() + header.size()), kWebArchiveHeaderParsed);
    EXPECT_TRUE(parsed.valid);
    EXPECT_TRUE(parsed.compressed);
    EXPECT_EQ(parsed.formatVersion, 3u);
    EXPECT_EQ(parsed.text1, "one");
    EXPECT_EQ(parsed.text2, "two");
    EXPECT_EQ(parsed.word, 77u);
    EXPECT_EQ(parsed.headerSize, header.size());
    // The complete size is the header plus the 300 bytes given as the last argument, not the 200
    // given before it.
    EXPECT_EQ(parsed.completeFileSize, header.size() + 300);
    EXPECT_EQ(parsed.readyMarkCount, 1u);
    ASSERT_EQ(parsed.marks.size(), 2u);
    EXPECT_EQ(parsed.marks[1].first, 6u);
    EXPECT_EQ(parsed.marks[1].processedEnd, 200u);

    // Each prefix from 0 bytes to one byte short must be reported as incomplete, not as a wrong
    // file, since a download hands over its header bit by bit. A new header each round keeps
    // values of an earlier parse out.
    for (size_t cut = 0; cut < header.size(); ++cut)
    {
        WebArchiveHeader partial;
        EXPECT_EQ(ParseWebArchiveHeader(partial, header.data(), header.data() + cut), kWebArchiveHeaderIncomplete)
            << "cut at " << cut;
    }
}

TEST(WebArchiveHeader, RejectsOtherSignaturesAndTooManyReadyMarks)
{
    // The length is given because the text holds a zero byte: without it the string would end
    // after 8 characters and lose the terminator and the 4 behind it.
    const std::string notArchive("DarevWex\0rest", 13);
    WebArchiveHeader header;
    EXPECT_EQ(ParseWebArchiveHeader(header, reinterpret_cast<const uint8_t*>(notArchive.data()),
                                    reinterpret_cast<const uint8_t*>(notArchive.data()) + notArchive.size()),
              kWebArchiveHeaderNotAnArchive);
    // Known at the first byte that differs, terminator or not.
    const std::string plain(1 << 20, 'x');
    // One wrong byte is enough for a refusal. An "incomplete" here would make a caller wait for
    // more of a file that can never become an archive.
    EXPECT_EQ(ParseWebArchiveHeader(header, reinterpret_cast<const uint8_t*>(plain.data()),
                                    reinterpret_cast<const uint8_t*>(plain.data()) + 1),
              kWebArchiveHeaderNotAnArchive);
    // A megabyte without any terminator must be refused as well, not taken for a text that has yet
    // to end.
    EXPECT_EQ(ParseWebArchiveHeader(header, reinterpret_cast<const uint8_t*>(plain.data()),
                                    reinterpret_cast<const uint8_t*>(plain.data()) + plain.size()),
              kWebArchiveHeaderNotAnArchive);

    WebArchiveTools::ArchiveFields fields;
    fields.compressed = false;
    // The signature is good this time; the count of ready marks is what gets the header refused.
    fields.readyMarkCount = 2;
    const std::vector<uint8_t> bytes = WebArchiveTools::BuildArchiveHeader(fields, 10, 10);
    EXPECT_EQ(ParseWebArchiveHeader(header, bytes.data(), bytes.data() + bytes.size()), kWebArchiveHeaderNotAnArchive);
}

TEST(WebArchiveHeader, OlderFormatsCarryFewerTrailingFields)
{
    // (format, header bytes beyond format 1's, complete size read)
    const struct
    {
        uint32_t format;
        size_t extra;
        bool hasCompleteSize;
    } cases[] = {{1, 0, false}, {2, 4, true}, {3, 8, true}};
    WebArchiveTools::ArchiveFields fields;
    fields.formatVersion = 1;
    // Format 1 is the shortest header, and the table's extra bytes are counted from it: 4 more for
    // format 2, 8 more for format 3.
    const size_t baseSize = WebArchiveTools::BuildArchiveHeader(fields, 10, 20).size();
    for (const auto& c : cases)
    {
        fields.formatVersion = c.format;
        const std::vector<uint8_t> bytes = WebArchiveTools::BuildArchiveHeader(fields, 10, 20);
        EXPECT_EQ(bytes.size(), baseSize + c.extra);
        WebArchiveHeader header;
        // Set to a value no case expects. Format 1 has no such field, and the 0 expected for it
        // shows that the parser resets the value instead of leaving the 99.
        header.completeFileSize = 99;
        ASSERT_EQ(ParseWebArchiveHeader(header, bytes.data(), bytes.data() + bytes.size()), kWebArchiveHeaderParsed);
        EXPECT_EQ(header.completeFileSize, c.hasCompleteSize ? bytes.size() + 20 : 0u) << c.format;
    }
}

TEST(WebArchiveStreams, FedInAnyPiecesGiveTheSameFilesAndCrc)
{
    const std::vector<ContainedFile> files = SampleFiles();
    const uint32_t crc = WebArchiveTools::ComputeArchiveCrc(files);
    // The first piece of a compressed payload must hold the whole LZMA header.
    const std::vector<std::vector<size_t>> pieceSizes = {{1u << 30}, {13, 1}, {13, 7, 100000}, {4096}, {20, 131072}};
    for (bool compressed : {true, false})
    {
        const SamplePayload sample = MakePayload(compressed, files);
        for (const std::vector<size_t>& pieces : pieceSizes)
        {
            // The second size is looked at only when the first is 13, and both lists that begin
            // with 13 have one. For {4096} the test stops before it would read past the end.
            if (!compressed && pieces[0] == 13 && pieces[1] == 1)
                continue; // byte by byte through 250 KB of stored body proves nothing more than 4096
            std::unique_ptr<FileStream> stream = MakeStream(compressed, sample.body.size());
            stream->SetExpectedCrc(crc);
            FeedInPieces(*stream, sample.payload, pieces);
            // Checked before Finish: the feeding alone must have decoded the whole body, whatever
            // the pieces were.
            EXPECT_EQ(stream->GetTotalSize(), sample.body.size());
            EXPECT_EQ(stream->GetProcessedSize(), sample.body.size());
            // Ends the input. The expected CRC and the directory are judged by now, so the error
            // and the file list are read after this call.
            stream->Finish();
            ASSERT_EQ(stream->GetError(), "") << compressed << " piece " << pieces[0];
            ASSERT_EQ(stream->GetFileList().size(), files.size());
            for (size_t i = 0; i < files.size(); ++i)
            {
                // Entries come in the order in which the files were given to the builder, so the
                // index matches both lists.
                const ArchiveFileEntry& entry = stream->GetFileList()[i];
                EXPECT_EQ(entry.name, files[i].name);
                ASSERT_NE(entry.blocks, nullptr);
                EXPECT_EQ(ReadEntry(entry), files[i].bytes) << entry.name;
            }
            EXPECT_EQ(stream->GetKind(), compressed ? kCompressedMemoryStream : kStoredMemoryStream);
        }
    }
}

TEST(WebArchiveStreams, FilesShowOnlyOnceCompleteAndQuietReadsSetNoError)
{
    const std::vector<ContainedFile> files = SampleFiles();
    const SamplePayload sample = MakePayload(false, files);
    UncompressedFileStream stream;
    stream.SetTotalSize(sample.body.size());
    EXPECT_TRUE(stream.ReadDirectoryFromBlocks(true)); // no block yet: nothing to read

    // Directory cut in the middle: the quiet read fails without an error text.
    stream.Feed(sample.payload.data(), 10);
    EXPECT_FALSE(stream.ReadDirectoryFromBlocks(true));
    EXPECT_EQ(stream.GetError(), "");

    // The directory and half of the first file: no file is complete.
    stream.Feed(sample.payload.data() + 10, 125000);
    // 125010 bytes are in by now. The directory can be read, but the first file alone has 250000
    // bytes, so the list stays empty and the read still succeeds.
    ASSERT_TRUE(stream.ReadDirectoryFromBlocks(true));
    EXPECT_TRUE(stream.GetFileList().empty());

    // Feeds everything except the last 3000 bytes, which are those of the second file. The first
    // file is complete now; the empty one, listed last, does not show yet either.
    stream.Feed(sample.payload.data() + 125010, sample.payload.size() - 125010 - 3000);
    ASSERT_TRUE(stream.ReadDirectoryFromBlocks(true));
    ASSERT_EQ(stream.GetFileList().size(), 1u);
    EXPECT_EQ(stream.GetFileList()[0].name, "CAB-test");

    // With the last bytes in, Finish lists all three files without another call to read the
    // directory.
    stream.Feed(sample.payload.data() + sample.payload.size() - 3000, 3000);
    stream.Finish();
    EXPECT_EQ(stream.GetFileList().size(), 3u);
}

TEST(WebArchiveStreams, ErrorTexts)
{
    const std::vector<ContainedFile> files = SampleFiles();
    const SamplePayload sample = MakePayload(true, files);

    CompressedFileStreamMemory shortHeader;
    // The LZMA header has 13 bytes: one property byte, four for the dictionary size and eight for
    // the decoded size. A first piece of 12 is an error at once; the stream does not wait for the
    // missing byte.
    shortHeader.Feed(sample.payload.data(), 12);
    EXPECT_EQ(shortHeader.GetError(), "Invalid Darev Web File (LZMA header to short, got 12, needed 13).");
    // The first error stays and further input is ignored.
    shortHeader.Feed(sample.payload.data(), sample.payload.size());
    EXPECT_EQ(shortHeader.GetProcessedSize(), 0u);

    // Property bytes past lc/lp/pb's range are the decoder's "unsupported" (4), whatever
    // liblzma calls them.
    for (auto [propertyByte, expected] :
         {std::pair<uint8_t, const char*>{0xe1, "Error 4, props: e100008000"}, {0xff, "Error 4, props: ff00008000"}})
    {
        // The byte packs lc, lp and pb into one number below 9 * 5 * 5 = 225, so 0xe1 (225) is the
        // first one out of range. The message prints it with the four dictionary bytes, 00 00 80
        // 00, which are 8 MiB in little-endian order.
        std::vector<uint8_t> badProperties = sample.payload;
        badProperties[0] = propertyByte;
        CompressedFileStreamMemory badHeader;
        badHeader.Feed(badProperties.data(), badProperties.size());
        EXPECT_EQ(badHeader.GetError(),
                  std::string("Invalid Darev Web File (Couldn't Decode LZMA Header, ") + expected + ")");
    }

    std::vector<uint8_t> corrupt = sample.payload;
    // Spares the 13 header bytes, so the decoder is set up normally and the failure comes from the
    // data.
    std::fill(corrupt.begin() + 13, corrupt.begin() + 200, uint8_t(0xff));
    CompressedFileStreamMemory badData;
    badData.Feed(corrupt.data(), corrupt.size());
    EXPECT_EQ(badData.GetError(), "Invalid Darev Web File (Decompression Failure).");

    // A directory that claims more entries than the body holds.
    std::vector<uint8_t> body = {0, 0, 0, 9, 'a', 0, 0, 0, 0, 0};
    UncompressedFileStream badDirectory;
    badDirectory.SetTotalSize(body.size());
    badDirectory.Feed(body.data(), body.size());
    // Finish turns the unreadable directory into an error text, while a quiet read during the
    // download leaves the error empty.
    badDirectory.Finish();
    EXPECT_EQ(badDirectory.GetError(), "Invalid Darev Web File (Can't read Directory).");
}

TEST(WebArchiveStreams, CrcIsCheckedOnlyWhenGiven)
{
    const std::vector<ContainedFile> files = SampleFiles();
    const uint32_t crc = WebArchiveTools::ComputeArchiveCrc(files);
    const SamplePayload sample = MakePayload(true, files);
    char computed[16];
    // Printed as lower-case hex without leading zeros, the way the stream's message shows it.
    std::snprintf(computed, sizeof(computed), "%x", crc);
    // An expected CRC of 0 means that none was given, so the same payload passes with 0 and with
    // its own CRC and fails with another value.
    const struct
    {
        uint32_t expected;
        std::string error;
    } cases[] = {{0, ""},
                 {crc, ""},
                 {0x1234abcd, std::string("CRC Mismatch. Provided 1234abcd, calculated ") +
                                  computed +
                                  " from downloaded data. Will not load AssetBundle"}};
    for (const auto& c : cases)
    {
        CompressedFileStreamMemory stream;
        stream.SetExpectedCrc(c.expected);
        stream.Feed(sample.payload.data(), sample.payload.size());
        stream.Finish();
        EXPECT_EQ(stream.GetError(), c.error);
    }
}

TEST(WebArchiveStreams, SizeAbove4GiBUsesItsLow32BitsAndOutputStopsAtTheTotal)
{
    const std::vector<ContainedFile> files = SampleFiles();
    SamplePayload sample = MakePayload(true, files);
    // The decoded size is a little-endian 64-bit number at offset 5, so offset 9 is the lowest
    // byte of its upper half. Setting it claims far more than 4 GiB, yet the stream must work with
    // the unchanged lower 32 bits.
    sample.payload[5 + 4] = 0x7f;
    CompressedFileStreamMemory stream;
    stream.Feed(sample.payload.data(), sample.payload.size());
    EXPECT_EQ(stream.GetTotalSize(), sample.body.size());
    EXPECT_EQ(stream.GetProcessedSize(), sample.body.size());

    // A size field smaller than the body cuts the output there.
    sample.payload[5 + 4] = 0;
    // The size now reads 100, with its other bytes zero. Decoding stops there, and the input left
    // over is not an error.
    sample.payload[5] = 100;
    sample.payload[6] = sample.payload[7] = sample.payload[8] = 0;
    CompressedFileStreamMemory cut;
    cut.Feed(sample.payload.data(), sample.payload.size());
    EXPECT_EQ(cut.GetError(), "");
    EXPECT_EQ(cut.GetProcessedSize(), 100u);
}

TEST(WebArchiveStreams, StoredStreamLogsBytesPastItsTotal)
{
    const std::vector<uint8_t> body = WebArchiveTools::BuildArchiveBody({{"a", {1, 2, 3}}});
    UncompressedFileStream stream;
    // The body has 19 bytes and the stream expects 18, which gives the two numbers in the message.
    stream.SetTotalSize(body.size() - 1);
    ConsoleCapture console;
    stream.Feed(body.data(), body.size());
    EXPECT_NE(console.Text().find("Processing more than expected, 19 < 18"), std::string::npos) << console.Text();
    // The surplus is logged but still processed, so the count goes one past the total.
    EXPECT_EQ(stream.GetProcessedSize(), body.size());
}

TEST(WebArchiveStreams, EightMiBDictionaryIsKeptAndSharedOneAtATime)
{
    const SamplePayload sample = MakePayload(true, SampleFiles());
    {
        CompressedFileStreamMemory first;
        // The 13 header bytes are enough to set up the decoder, and with it the first stream takes
        // the shared dictionary before it has any data.
        first.Feed(sample.payload.data(), 13);
        EXPECT_TRUE(IsLzmaDictionaryBufferInUse());
        // A second decoder at the same time gets its own dictionary and decodes all the same.
        CompressedFileStreamMemory second;
        second.Feed(sample.payload.data(), sample.payload.size());
        second.Finish();
        EXPECT_EQ(second.GetError(), "");
        // The second stream has finished, yet the shared buffer is still in use, because it
        // belongs to the first. Only the first one's Abort gives it back.
        EXPECT_TRUE(IsLzmaDictionaryBufferInUse());
        first.Abort();
        EXPECT_FALSE(IsLzmaDictionaryBufferInUse());
    }
    // Giving the buffer back does not free it: it is kept for the next decoder until it is
    // released explicitly.
    EXPECT_TRUE(HasLzmaDictionaryBuffer());
    ReleaseLzmaDictionaryBuffer();
    EXPECT_FALSE(HasLzmaDictionaryBuffer());
}

TEST(WebArchiveStreams, AHugeDictionaryIsCutToTheBodyOrRefused)
{
    const std::vector<ContainedFile> files = SampleFiles();
    const SamplePayload sample = MakePayload(true, files);
    // The header asks for a 2 GiB dictionary: a small body needs no more than the kept 8 MiB one,
    // and decodes the same.
    std::vector<uint8_t> huge = sample.payload;
    huge[1] = huge[2] = huge[3] = 0;
    // Bytes 1 to 4 are the dictionary size in little-endian order, so 00 00 00 80 is 0x80000000,
    // which is 2 GiB.
    huge[4] = 0x80;
    {
        CompressedFileStreamMemory stream;
        // Only the header goes in first, so the use of the shared buffer can be seen while the
        // stream is still decoding.
        stream.Feed(huge.data(), 13);
        EXPECT_TRUE(IsLzmaDictionaryBufferInUse());
        stream.Feed(huge.data() + 13, huge.size() - 13);
        stream.Finish();
        EXPECT_EQ(stream.GetError(), "");
        ASSERT_EQ(stream.GetFileList().size(), files.size());
        EXPECT_EQ(web_archive_stream_tests::ReadEntry(stream.GetFileList()[0]), files[0].bytes);
    }
    // A body claimed as large as the dictionary does not make the decoder allocate it: the
    // decoder's memory refusal.
    huge[5] = huge[6] = huge[7] = 0;
    // Bytes 5 to 8 are the low half of the decoded size, now 2 GiB like the dictionary. The body
    // no longer gives a reason to cut the dictionary, so the header is refused and nothing is
    // decoded.
    huge[8] = 0x80;
    CompressedFileStreamMemory refused;
    refused.Feed(huge.data(), huge.size());
    EXPECT_EQ(refused.GetError(),
              "Invalid Darev Web File (Couldn't Decode LZMA Header, Error 2, props: 5d00000080)");
    EXPECT_EQ(refused.GetProcessedSize(), 0u);
}
