/*
 * Checks the reader for serialized file headers, layouts and metadata against a golden file and
 * against blocks built by the metadata writer or spelled out in hex. Control follows the order of
 * loading: the header is parsed, a layout is computed from it, and the metadata block is read with
 * a context carrying the format, the data range, options and a file name. The helpers supply a
 * valid block and a matching context, so a test can change one thing and tie the outcome to it.
 * Where a failure has a message, the captured console text is compared exactly; damaged input is
 * expected to fail without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/persistence/SerializedFileMetadata.h"
#include "Tests/Runtime/persistence/SerializedFileTestData.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
using SerializedFileTestData::FromHex;
using SerializedFileTestData::kGoldenFileHex;

// The console text is compared whole, so this frame must match the logger's output to the
// character, including the lone space on the second line and the two spaces after "Filename:".
std::string ErrorEntry(const std::string& message)
{
    return message + "\n \n(Filename:  Line: 0)\n\n";
}

// The metadata block of the golden file: bytes 20 to 99.
std::vector<uint8_t> GoldenMetadata()
{
    const std::vector<uint8_t> file = FromHex(kGoldenFileHex);
    // The end iterator is exclusive: byte 99 is the first one left out, which gives 99 - 20 = 79
    // bytes, the metadata size stored in the golden header.
    return std::vector<uint8_t>(file.begin() + 20, file.begin() + 99);
}

SerializedFileMetadataContext GoldenContext()
{
    // Format 9, data from 112 up to 120, no options. These agree with the layout computed from the
    // golden header and must change along with the golden file.
    return {9, 112, 120, 0, "golden.assets"};
}

// A format 9 metadata block with one object entry of the given fields.
std::vector<uint8_t> MetadataWithEntry(const std::string& engineVersion, int32_t byteStart, int32_t byteSize,
                                       int32_t classID, int32_t typeCount = 0)
{
    SerializedFileWriteSettings settings;
    settings.engineVersion = engineVersion;
    settings.typeCount = typeCount;
    // The start is relative to the data offset, so 0 reads back as 112 under the golden context.
    // The class number fills both the type field and the 16-bit class field, so it has to fit in
    // an int16_t.
    ObjectEntry entry = {7, byteStart, byteSize, classID, static_cast<int16_t>(classID), 0};
    std::vector<uint8_t> bytes;
    WriteSerializedFileMetadata(settings, {entry}, ExternalReferenceList(), bytes);
    return bytes;
}

// With swapped left false the block is taken to be in the machine's own byte order, which is why
// tests can patch numbers into it with a plain memcpy. The golden bytes are little-endian, so
// these tests expect a little-endian machine.
bool Read(const std::vector<uint8_t>& bytes, const SerializedFileMetadataContext& context,
          SerializedFileMetadata& metadata, bool swapped = false)
{
    return ReadSerializedFileMetadata(bytes.data(), bytes.size(), swapped, context, metadata);
}
}

TEST(SerializedFileMetadata, GoldenHeaderAndMetadataReadAsTheTablesSay)
{
    const std::vector<uint8_t> file = FromHex(kGoldenFileHex);
    const SerializedFileHeader header = ParseSerializedFileHeader(file.data());
    EXPECT_EQ(header.metadataSize, 79u);
    EXPECT_EQ(header.fileSize, 120u);
    EXPECT_EQ(header.version, 9u);
    EXPECT_EQ(header.dataOffset, 112u);
    EXPECT_EQ(header.endianness, 0);

    SerializedFileLayout layout;
    ASSERT_TRUE(ComputeSerializedFileLayout(header, file.size(), 0, layout));
    EXPECT_EQ(layout.metadataOffset, 20u);
    EXPECT_EQ(layout.metadataSize, 79u);
    EXPECT_EQ(layout.endiannessOffset, 16u);
    EXPECT_EQ(layout.dataOffset, 112u);
    EXPECT_EQ(layout.dataEnd, 120u);

    SerializedFileMetadata metadata;
    ConsoleCapture console;
    ASSERT_TRUE(Read(GoldenMetadata(), GoldenContext(), metadata));
    EXPECT_EQ(console.Text(), "");
    EXPECT_EQ(metadata.engineVersion, "4.6.5f1");
    EXPECT_EQ(metadata.targetPlatform, 9);
    EXPECT_FALSE(metadata.wideIDs);
    // An assertion rather than an expectation, because the next line indexes the vector and must
    // not run if it is empty.
    ASSERT_EQ(metadata.objects.size(), 1u);
    const ObjectEntry& entry = metadata.objects[0];
    EXPECT_EQ(entry.localID, 1);
    EXPECT_EQ(entry.byteStart, 112);  // made absolute
    EXPECT_EQ(entry.byteSize, 8);
    EXPECT_EQ(entry.typeID, 200);
    EXPECT_EQ(entry.classID, 200);
    EXPECT_EQ(entry.destroyed, 0);
    ASSERT_EQ(metadata.externals.size(), 1u);
    EXPECT_EQ(metadata.externals[0].pathName, "b.assets");
    EXPECT_EQ(metadata.externals[0].type, 2);
    const uint32_t guid[4] = {0x01020304, 0x05060708, 0x090a0b0c, 0x0d0e0f10};
    // Copying the four words into vectors makes the comparison go by content; two bare arrays
    // would be compared by address.
    EXPECT_EQ(std::vector<uint32_t>(metadata.externals[0].guid.data, metadata.externals[0].guid.data + 4),
              std::vector<uint32_t>(guid, guid + 4));
}

TEST(SerializedFileMetadata, EveryTruncationFailsSilently)
{
    const std::vector<uint8_t> metadata = GoldenMetadata();
    ConsoleCapture console;
    // Lengths 0 to 78 are tried, so the loop cuts inside strings and numbers as well as between
    // fields. Even losing just the final byte has to fail.
    for (size_t length = 0; length < metadata.size(); ++length)
    {
        SerializedFileMetadata read;
        EXPECT_FALSE(ReadSerializedFileMetadata(metadata.data(), length, false, GoldenContext(), read)) << length;
    }
    EXPECT_EQ(console.Text(), "");
}

TEST(SerializedFileMetadata, ObjectRangesMustLieInTheData)
{
    // Data offset 112 and data end 120: eight bytes of data.
    struct Case
    {
        int32_t byteStart;
        int32_t byteSize;
        // The start is added to the data offset of 112 before the range is judged. {1, 8} ends at
        // 112 + 1 + 8 = 121, past 120, while {8, 0} ends exactly at 120. -113 gives -1, and
        // 0x7FFFFFFF + 112 exceeds a signed 32-bit integer, so the sum needs a wider type.
        bool accepted;
    } cases[] = {
        {0, 8, true},           // exactly the data
        {8, 0, true},           // empty at the end
        {1, 8, false},          // one byte past the data end
        {0, -1, false},         // negative size
        {-113, 1, false},       // before the stream
        {0x7FFFFFFF, 1, false}, // would wrap in 32 bits
    };
    for (const Case& test : cases)
    {
        SerializedFileMetadata read;
        EXPECT_EQ(Read(MetadataWithEntry("4.6.5f1", test.byteStart, test.byteSize, 200), GoldenContext(), read),
                  test.accepted)
            << test.byteStart << " " << test.byteSize;
    }
}

TEST(SerializedFileMetadata, CountsLargerThanTheRestFailBeforeAnythingIsReserved)
{
    std::vector<uint8_t> bytes = MetadataWithEntry("4.6.5f1", 0, 8, 200);
    // The object count sits after the version string (8), platform, type count and wide flag.
    const size_t countOffset = 8 + 12;
    // A count of 2 is the smallest lie: one 20-byte entry and a short tail follow, too little for
    // a second entry. The last two values are negative as signed 32-bit numbers and would slip
    // past a signed "larger than the rest" comparison.
    for (uint32_t count : {2u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
    {
        std::memcpy(bytes.data() + countOffset, &count, 4);
        SerializedFileMetadata read;
        EXPECT_FALSE(Read(bytes, GoldenContext(), read)) << count;
        // Capacity shows what size would hide: a reader that reserved room for the claimed count
        // and then failed would still report a size of 0.
        EXPECT_EQ(read.objects.capacity(), 0u) << count;
    }

    std::vector<uint8_t> externals = GoldenMetadata();
    // The object count is at 20 and takes 4 bytes. The single entry takes 20: four 32-bit fields
    // and two 16-bit ones, as the ids are narrow here. 20 + 4 + 20 = 44.
    const size_t externalCountOffset = 44;
    const uint32_t huge = 0x10000000;
    std::memcpy(externals.data() + externalCountOffset, &huge, 4);
    SerializedFileMetadata read;
    EXPECT_FALSE(Read(externals, GoldenContext(), read));
    EXPECT_EQ(read.externals.size(), 0u);
}

TEST(SerializedFileMetadata, PlatformOtherThanThisOneIsRefusedWithItsNumber)
{
    std::vector<uint8_t> bytes = GoldenMetadata();
    // The version string with its terminator fills bytes 0 to 7, so byte 8 is the low byte of the
    // little-endian platform number, turning 9 into 5.
    bytes[8] = 5;
    ConsoleCapture console;
    SerializedFileMetadata read;
    EXPECT_FALSE(Read(bytes, GoldenContext(), read));
    // The platform is stored before the read is refused, so a failed read can leave the output
    // partly filled.
    EXPECT_EQ(read.targetPlatform, 5);
    EXPECT_EQ(console.Text(),
              ErrorEntry("The file can not be loaded because it was created for another build target that is not "
                         "compatible with this platform.\nPlease make sure to build asset bundles using the build "
                         "target platform that it is used by.\nFile's Build target is: 5\n"));
}

TEST(SerializedFileMetadata, EngineVersionCheck)
{
    struct Case
    {
        const char* version;
        bool accepted;
    } cases[] = {
        {"4.6.5f1", true},
        {"anything\n1", true},
        {"\n1", true},
        {"4.6.5f1\n2", false},
        {"4.6.5f1\n1\n", false},
        {"4.6.5f2", false},
        {"", false},
    };
    for (const Case& test : cases)
    {
        // A fresh capture for each case keeps one case's message out of the next comparison.
        ConsoleCapture console;
        SerializedFileMetadata read;
        EXPECT_EQ(Read(MetadataWithEntry(test.version, 0, 8, 200), GoldenContext(), read), test.accepted)
            << test.version;
        const std::string expected = test.accepted ? std::string()
                                                   : ErrorEntry(std::string("Invalid serialized file version. File: "
                                                                            "\"golden.assets\". Expected version: "
                                                                            "4.6.5f1. Actual version: ") +
                                                                test.version + ".");
        EXPECT_EQ(console.Text(), expected);
    }

    // No version check without objects, or for the built-in resource files.
    SerializedFileWriteSettings settings;
    settings.engineVersion = "3.0";
    std::vector<uint8_t> empty;
    WriteSerializedFileMetadata(settings, {}, ExternalReferenceList(), empty);
    SerializedFileMetadata read;
    EXPECT_TRUE(Read(empty, GoldenContext(), read));
    SerializedFileMetadataContext builtin = GoldenContext();
    // "3.0" with one object and no type records would be refused under the plain golden context,
    // so acceptance here rests on this option alone.
    builtin.options = kSerializedFileOptionBuiltinResources;
    EXPECT_TRUE(Read(MetadataWithEntry("3.0", 0, 8, 200), builtin, read));
}

TEST(SerializedFileMetadata, TypeRecordsAreAnnouncedAndReadingGoesOn)
{
    ConsoleCapture console;
    SerializedFileMetadata read;
    // With type records the version is not checked either.
    EXPECT_TRUE(Read(MetadataWithEntry("3.0", 0, 8, 200, 4), GoldenContext(), read));
    EXPECT_EQ(read.typeCount, 4);
    // The entry comes after the type count in the block, so finding it shows that the message is
    // only a warning and parsing carried on.
    EXPECT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(console.Text(),
              ErrorEntry("Serialized file contains typetrees but the target can't use them. Will ignore typetrees."));
}

TEST(SerializedFileMetadata, ClassAndTypeID1012ReadAs1011)
{
    SerializedFileMetadata read;
    // The helper writes 1012 into both the type and the class field, so both have to be mapped on
    // reading.
    ASSERT_TRUE(Read(MetadataWithEntry("4.6.5f1", 0, 8, 1012), GoldenContext(), read));
    EXPECT_EQ(read.objects[0].classID, 1011);
    EXPECT_EQ(read.objects[0].typeID, 1011);
}

TEST(SerializedFileMetadata, WideIDsKeepTheLowWord)
{
    // Version string, platform, type count 0, wide flag 1, one entry with id high 1 low 5.
    const std::vector<uint8_t> little = FromHex("342e362e35663100"
                                                "09000000"
                                                "00000000"
                                                "01000000"
                                                "01000000"
                                                "0500000001000000"
                                                "00000000"
                                                "08000000"
                                                "c8000000"
                                                "c800"
                                                "0000"
                                                "00000000"
                                                "00");
    SerializedFileMetadata read;
    ASSERT_TRUE(Read(little, GoldenContext(), read));
    EXPECT_TRUE(read.wideIDs);
    // The stored id is 0x100000005; the high word 1 is dropped without failing the read.
    EXPECT_EQ(read.objects[0].localID, 5);

    // The same block in big-endian order. The id must be swapped as one 8-byte number: swapping
    // its halves separately and taking the first as the low word would give 1 instead of 5. The
    // version string is plain bytes and stays as it was.
    const std::vector<uint8_t> big = FromHex("342e362e35663100"
                                             "00000009"
                                             "00000000"
                                             "00000001"
                                             "00000001"
                                             "0000000100000005"
                                             "00000000"
                                             "00000008"
                                             "000000c8"
                                             "00c8"
                                             "0000"
                                             "00000000"
                                             "00");
    SerializedFileMetadata swapped;
    ASSERT_TRUE(Read(big, GoldenContext(), swapped, true));
    EXPECT_EQ(swapped.objects[0].localID, 5);
    EXPECT_EQ(swapped.objects[0].classID, 200);
}

TEST(SerializedFileLayout, HeaderChecks)
{
    struct Case
    {
        const char* what;
        SerializedFileHeader header;
        uint64_t streamLength;
        bool accepted;
    } cases[] = {
        {"current format", {79, 120, 9, 112, 0}, 120, true},
        {"format 1", {79, 120, 1, 112, 0}, 120, false},
        {"format 10", {79, 120, 10, 112, 0}, 120, false},
        {"metadata size of all ones", {0xFFFFFFFF, 120, 9, 112, 0}, 120, false},
        {"file longer than the stream", {79, 121, 9, 112, 0}, 120, false},
        {"data offset past the file", {79, 120, 9, 121, 0}, 120, false},
        {"metadata past the file", {101, 120, 9, 112, 0}, 120, false},
        {"older format", {30, 120, 8, 0, 0}, 120, true},
        {"older format without metadata", {0, 120, 8, 0, 0}, 120, false},
        {"older metadata longer than the file", {121, 120, 8, 0, 0}, 200, false},
    };
    for (const Case& test : cases)
    {
        SerializedFileLayout layout;
        EXPECT_EQ(ComputeSerializedFileLayout(test.header, test.streamLength, 0, layout), test.accepted) << test.what;
    }

    // The older layout: the byte order mark opens the metadata at the end of the file.
    SerializedFileLayout layout;
    // The metadata takes the last 30 of 120 bytes, so it opens at 90. The byte order mark uses one
    // of them, leaving 29 from offset 91, and the data runs from 0 up to the mark.
    ASSERT_TRUE(ComputeSerializedFileLayout({30, 120, 5, 0, 0}, 120, 0, layout));
    EXPECT_EQ(layout.endiannessOffset, 90u);
    EXPECT_EQ(layout.metadataOffset, 91u);
    EXPECT_EQ(layout.metadataSize, 29u);
    EXPECT_EQ(layout.dataOffset, 0u);
    EXPECT_EQ(layout.dataEnd, 90u);

    // A file inside a larger stream must end inside it.
    EXPECT_TRUE(ComputeSerializedFileLayout({79, 120, 9, 112, 0}, 1120, 1000, layout));
    EXPECT_FALSE(ComputeSerializedFileLayout({79, 120, 9, 112, 0}, 1119, 1000, layout));
}
