/*
 * Pins the binary serialization format byte by byte and checks how reading copes with damaged
 * data. Most tests go through ExpectGolden, which writes a value, compares it with bytes worked
 * out by hand, reads those back and writes the result again. Small structs with their own Transfer
 * method show alignment, typeless runs and arrays kept in a separate resource image. Further tests
 * walk object references with RemapPPtrTransfer, which passes each one to a functor instead of
 * producing bytes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Tests/Runtime/serialize/SerializeTestUtilities.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Takes 12 bytes in the stream: four for id, one for flag, three of padding and four for weight.
struct Sample
{
    int32_t id = 0;
    uint8_t flag = 0;
    float weight = 0.0f;

    DECLARE_SERIALIZE(Sample)
    bool operator==(const Sample& other) const
    {
        return id == other.id && flag == other.flag && weight == other.weight;
    }
};

template <class TransferFunction>
void Sample::Transfer(TransferFunction& transfer)
{
    TRANSFER(id);
    TRANSFER(flag);
    // Without this, weight would start at offset 5 instead of 8, and the golden bytes below would
    // no longer match.
    transfer.Align();
    TRANSFER(weight);
}

struct FlagThenNumber
{
    bool enabled = false;
    int32_t number = 0;

    DECLARE_SERIALIZE(FlagThenNumber)
};

template <class TransferFunction>
void FlagThenNumber::Transfer(TransferFunction& transfer)
{
    TRANSFER(enabled);
    transfer.Align();
    TRANSFER(number);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Gives the bytes of a single value, so that Concat can build golden data from typed pieces.
template <class T>
Bytes Le(T value)
{
    Bytes bytes;
    AppendValue(bytes, value);
    return bytes;
}

// Golden bytes worked out by hand: writing gives exactly these bytes, and reading them back
// gives the value again with the reader at the end of the data.
template <class T>
void ExpectGolden(T value, const Bytes& golden)
{
    EXPECT_EQ(WriteValue(value), golden);
    T readBack{};
    const ReadResult result = ReadValue(golden, readBack);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.endPosition, golden.size());
    // Comparing rewritten bytes rather than values lets this helper take types without an
    // operator==, such as FlagThenNumber.
    EXPECT_EQ(WriteValue(readBack), golden);
}

TEST(BinaryTransferTests, StringIsCountBytesAndPadding)
{
    // Four count bytes and three characters make 7, so one byte of padding follows. With four
    // characters the total is already 8, and an empty string is its count alone.
    ExpectGolden(std::string("abc"), Bytes{3, 0, 0, 0, 'a', 'b', 'c', 0});
    ExpectGolden(std::string("abcd"), Bytes{4, 0, 0, 0, 'a', 'b', 'c', 'd'});
    ExpectGolden(std::string(), Bytes{0, 0, 0, 0});
}

TEST(BinaryTransferTests, BoolThenAlignmentPadsToFourBytes)
{
    ExpectGolden(FlagThenNumber{true, 0x01020304}, Bytes{1, 0, 0, 0, 4, 3, 2, 1});

    // Any nonzero byte reads as true.
    FlagThenNumber read;
    // The flag byte is 7 here, while writing true gives 1.
    EXPECT_FALSE(ReadValue(Bytes{7, 0, 0, 0, 0, 0, 0, 0}, read).failed);
    EXPECT_TRUE(read.enabled);
}

TEST(BinaryTransferTests, MatrixIsWrittenRowByRowOverColumnMajorMemory)
{
    Matrix4x4f matrix;
    for (int i = 0; i < 16; ++i)
        matrix.GetPtr()[i] = static_cast<float>(i);
    // e00 e01 e02 e03 is the first row: memory elements 0, 4, 8, 12.
    Bytes golden;
    // Row r, column c sits at memory element r + 4c, so the second row is 1, 5, 9, 13.
    for (float element : {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15})
        AppendValue(golden, element);
    EXPECT_EQ(WriteValue(matrix), golden);

    Matrix4x4f readBack;
    EXPECT_FALSE(ReadValue(golden, readBack).failed);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(readBack.GetPtr()[i], static_cast<float>(i));
}

TEST(BinaryTransferTests, ArrayOfStructsIsCountThenEachElement)
{
    std::vector<Sample> samples{{1, 2, 0.5f}, {-3, 0, 1.0f}};
    // The first element is id 1, flag 2 with three padding bytes, then 0.5f, whose bit pattern
    // 0x3F000000 ends in 0x3F when stored low byte first.
    const Bytes golden = Concat({Le<int32_t>(2), Le<int32_t>(1), Bytes{2, 0, 0, 0}, Bytes{0, 0, 0, 0x3F},
                                 Le<int32_t>(-3), Bytes{0, 0, 0, 0}, Bytes{0, 0, 0x80, 0x3F}});
    ExpectGolden(samples, golden);
}

TEST(BinaryTransferTests, SmallElementArraysAlignAfterTheirData)
{
    // Padding comes once, after the whole array: 4 + 3 bytes need one more, and a single uint16_t
    // after its count needs two. Floats need none.
    ExpectGolden(std::vector<uint8_t>{7, 8, 9}, Bytes{3, 0, 0, 0, 7, 8, 9, 0});
    ExpectGolden(std::vector<uint16_t>{0x0102}, Bytes{1, 0, 0, 0, 2, 1, 0, 0});
    ExpectGolden(std::vector<float>{1.0f}, Bytes{1, 0, 0, 0, 0, 0, 0x80, 0x3F});
    // Strings inside an array keep their own padding: "a" takes 4 + 1 + 3 bytes and the empty
    // string only its four count bytes.
    ExpectGolden(std::vector<std::string>{"a", ""}, Bytes{2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0});
}

TEST(BinaryTransferTests, ColourGradientAndVectorsRoundTrip)
{
    ExpectGolden(ColorRGBA32(1, 2, 3, 4), Bytes{1, 2, 3, 4});
    ExpectGolden(Vector3f(1, 2, 3), Concat({Le(1.0f), Le(2.0f), Le(3.0f)}));
    ExpectGolden(Quaternionf(0, 0, 0, 1), Concat({Le(0.0f), Le(0.0f), Le(0.0f), Le(1.0f)}));

    GradientNEW gradient;
    gradient.m_Keys[1] = ColorRGBA32(10, 20, 30, 40);
    gradient.m_ColorTimes[1] = 30000;
    const Bytes bytes = WriteValue(gradient);
    ASSERT_EQ(bytes.size(), 68u); // 8 x 4 + 16 x 2 + 2, aligned
    GradientNEW readBack;
    // Starts from a wrong count, so the 2 checked below must have come from the data.
    readBack.m_NumColorKeys = 5;
    EXPECT_FALSE(ReadValue(bytes, readBack).failed);
    EXPECT_EQ(readBack.m_Keys[1], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(readBack.m_ColorTimes[1], 30000);
    EXPECT_EQ(readBack.m_NumColorKeys, 2);
}

TEST(BinaryTransferTests, GradientKeyCountsFromDataAreRepaired)
{
    GradientNEW gradient;
    // Counts of 0 and 1 are both below the smallest a gradient is left with after reading, so each
    // comes back as 2.
    gradient.m_NumColorKeys = 0;
    gradient.m_NumAlphaKeys = 1;
    GradientNEW readBack;
    ReadValue(WriteValue(gradient), readBack);
    EXPECT_EQ(readBack.m_NumColorKeys, 2);
    EXPECT_EQ(readBack.m_NumAlphaKeys, 2);
    EXPECT_EQ(readBack.m_ColorTimes[1], 65535);
}

TEST(BinaryTransferTests, MapsAndSetsRoundTripInKeyOrder)
{
    // Listed out of order on purpose: std::map iterates by ascending key, so key 1 and its string
    // are written before key 2. The set likewise writes 3 before 5, then pads its two bytes to
    // four.
    std::map<int32_t, std::string> map{{2, "two"}, {1, "one"}};
    const Bytes golden = Concat({Le<int32_t>(2), Le<int32_t>(1), Le<int32_t>(3), Bytes{'o', 'n', 'e', 0},
                                 Le<int32_t>(2), Le<int32_t>(3), Bytes{'t', 'w', 'o', 0}});
    ExpectGolden(map, golden);
    ExpectGolden(std::set<uint8_t>{5, 3}, Bytes{2, 0, 0, 0, 3, 5, 0, 0});
}

TEST(BinaryTransferTests, ReferencesWithoutFileConversionAreInstanceIDAndZero)
{
    PPtr<Object> reference(-12);
    ExpectGolden(reference, Concat({Le<int32_t>(-12), Le<int32_t>(0)}));
    // The second number is dropped when reading.
    PPtr<Object> read;
    ReadValue(Concat({Le<int32_t>(-14), Le<int32_t>(99)}), read);
    EXPECT_EQ(read.GetInstanceID(), -14);
}

struct TypelessRun
{
    bool flag = true;
    std::vector<uint8_t> bytes;
    int32_t after = 0x11223344;

    DECLARE_SERIALIZE(TypelessRun)
};

template <class TransferFunction>
void TypelessRun::Transfer(TransferFunction& transfer)
{
    TRANSFER(flag);
    uint32_t count = static_cast<uint32_t>(bytes.size());
    transfer.TransferTypelessSize(count, "bytes");
    // The vector must grow between the two calls: the count is known only after the first, and the
    // second writes straight into data(). When writing, the count already matches.
    if constexpr (TransferFunction::IsReading())
        bytes.resize(count);
    transfer.TransferTypelessBytes(count, bytes.data());
    TRANSFER(after);
}

TEST(BinaryTransferTests, TypelessRunsAreCountBytesAndAlignment)
{
    struct Case
    {
        std::vector<uint8_t> data;
        Bytes golden;
    };
    // Each run starts after the one-byte flag, so even an empty run is followed by padding.
    const Case cases[] = {
        {{}, Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}},
        {{9, 8}, Bytes{1, 2, 0, 0, 0, 9, 8, 0, 0x44, 0x33, 0x22, 0x11}},
    };
    for (const Case& c : cases)
    {
        TypelessRun run;
        run.bytes = c.data;
        EXPECT_EQ(WriteValue(run), c.golden);
        TypelessRun readBack;
        // The member's default equals the expected value, so it is cleared first; otherwise the
        // check would pass even if nothing were read.
        readBack.after = 0;
        EXPECT_FALSE(ReadValue(c.golden, readBack).failed);
        EXPECT_EQ(readBack.bytes, c.data);
        EXPECT_EQ(readBack.after, 0x11223344);
    }
}

TEST(BinaryTransferTests, AlignedEmptyTypelessRunIsTheCountAlone)
{
    // Drives the transfer by hand so that the count sits at offset 0. The run then ends at 4,
    // which is already aligned, and no padding follows. A null pointer is accepted because there
    // are no bytes to copy.
    DynamicArray<uint8_t> array;
    MemoryCacheWriter cacher(array);
    BinaryWriteTransfer writer;
    writer.GetCachedWriter().InitWrite(cacher);
    uint32_t count = 0;
    writer.TransferTypelessSize(count);
    writer.TransferTypelessBytes(0, nullptr);
    writer.GetCachedWriter().Finish();
    EXPECT_EQ(ToBytes(array), (Bytes{0, 0, 0, 0}));

    MemoryCacheReader source(array);
    BinaryReadTransfer reader;
    reader.GetCachedReader().InitRead(source, 0, array.size());
    reader.TransferTypelessSize(count);
    reader.TransferTypelessBytes(count, nullptr);
    EXPECT_EQ(reader.GetCachedReader().End(), 4u);
}

TEST(BinaryTransferTests, TruncatedDataFailsCleanly)
{
    std::vector<int32_t> numbers{1, 2, 3};
    Bytes bytes = WriteValue(numbers);
    // The full data is a count and three 4-byte numbers, 16 bytes. Cut to 10, the array's claimed
    // end of 16 lies out of bounds, which is the "16 > 10" in the message.
    bytes.resize(10);

    ConsoleCapture console;
    // The old element shows that a failed read empties the vector instead of leaving stale
    // content.
    std::vector<int32_t> read{5};
    const ReadResult result = ReadValue(bytes, read);
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(read.empty());
    EXPECT_NE(console.Text().find("The file 'MemoryStream' is corrupted! Remove it and launch darev again!\n"
                                  "[Position out of bounds! 16 > 10]"),
              std::string::npos)
        << console.Text();
}

TEST(BinaryTransferTests, CountsBeyondTheRemainingDataAllocateNothing)
{
    struct Case
    {
        const char* label;
        Bytes bytes;
    };
    // Four bytes follow each count. Two numbers would need eight, and so would two strings, since
    // even an empty one takes four bytes for its count.
    const Case cases[] = {
        {"huge", Concat({Le<int32_t>(0x7fffffff), Bytes{1, 2, 3, 4}})},
        {"negative", Concat({Le<int32_t>(-1), Bytes{1, 2, 3, 4}})},
        {"one too many", Concat({Le<int32_t>(2), Bytes{1, 2, 3, 4}})},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        std::vector<std::string> strings{"kept?"};
        EXPECT_TRUE(ReadValue(c.bytes, strings).failed) << c.label;
        EXPECT_TRUE(strings.empty()) << c.label;
        std::vector<int32_t> numbers{1};
        EXPECT_TRUE(ReadValue(c.bytes, numbers).failed) << c.label;
        EXPECT_TRUE(numbers.empty()) << c.label;
        EXPECT_NE(console.Text().find("is corrupted!"), std::string::npos) << c.label;
    }
}

TEST(BinaryTransferTests, ReaderThatFailedYieldsZeros)
{
    Sample sample{5, 1, 2.0f};
    Bytes bytes = WriteValue(sample);
    // Six bytes cover id and flag, while weight would start at 8. So id is still read as 5, and
    // weight becomes 0 rather than keeping its initial 9.
    bytes.resize(6);
    ConsoleCapture console;
    Sample read{9, 9, 9.0f};
    EXPECT_TRUE(ReadValue(bytes, read).failed);
    EXPECT_EQ(read.id, 5);
    EXPECT_EQ(read.weight, 0.0f);
}

// A class selects the resource image; the array is then stored as (count, offset).
struct ImageBacked
{
    // Not part of the stream: a test sets it before reading to choose the image.
    int imageIndex = -1;
    std::vector<uint16_t> values;

    DECLARE_SERIALIZE(ImageBacked)
};

template <class TransferFunction>
void ImageBacked::Transfer(TransferFunction& transfer)
{
    // The selection must come before the array, because it decides whether the following bytes are
    // taken as elements or as a count and an offset. Only a reader has it.
    if constexpr (TransferFunction::IsReading())
        transfer.GetCachedReader().SelectResourceImage(imageIndex);
    TRANSFER(values);
}

class ResourceImageFixture : public testing::Test
{
protected:
    // The images must be set before the transfer starts, since Transfer selects one of them. The
    // stream info is copied into the fixture because the reader ends with this call.
    ReadResult ReadWithImages(const Bytes& bytes, ImageBacked& value, ResourceImage* images[3])
    {
        DynamicArray<uint8_t> array = ToArray(bytes);
        MemoryCacheReader cacher(array);
        BinaryReadTransfer reader;
        reader.GetCachedReader().InitRead(cacher, 0, array.size());
        reader.GetCachedReader().SetResourceImages(images);
        reader.Transfer(value, "value");
        m_StreamInfo = reader.GetLastStreamInfo();
        // The array uses up the selection, so a later array in the same stream would be read
        // inline again.
        EXPECT_FALSE(reader.GetCachedReader().HasSelectedResourceImage());
        const size_t end = reader.GetCachedReader().End();
        return ReadResult{reader.HasFailed(), end};
    }
    ResourceImageStreamInfo m_StreamInfo;
};
}

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Runtime/core/files/FileUtility.h"

namespace
{
TEST_F(ResourceImageFixture, ArraysResolveIntoTheSelectedImageWithinItsRange)
{
    TemporaryFolder folder;
    // Four leading zeros make the offset matter: reading from 0 instead of 4 would give zeros.
    const Bytes imageBytes{0, 0, 0, 0, 0x34, 0x12, 0x78, 0x56};
    ASSERT_TRUE(WriteBytesToFile(imageBytes.data(), 8, folder / "data.res"));
    ResourceImage image(folder / "data.res", false);
    // This test never writes data.resS, so the streamed case below has to succeed without loading
    // its contents.
    ResourceImage streamed(folder / "data.resS", true);
    ResourceImage* images[3] = {nullptr, &image, &streamed};

    ImageBacked value;
    value.imageIndex = kResourceImageDefault;
    ReadResult result = ReadWithImages(Concat({Le<int32_t>(2), Le<uint32_t>(4)}), value, images);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.endPosition, 8u);
    // Two elements from offset 4 are the bytes 34 12 and 78 56, low byte first.
    EXPECT_EQ(value.values, (std::vector<uint16_t>{0x1234, 0x5678}));

    // Offsets and sizes past the image are refused, also when their sum would wrap.
    for (const Bytes& outside : {Concat({Le<int32_t>(3), Le<uint32_t>(4)}),
                                 Concat({Le<int32_t>(0x7fffffff), Le<uint32_t>(0xfffffffe)})})
    {
        // Three 2-byte elements from offset 4 would end at 10 in an 8-byte image. The second case
        // asks for 0xfffffffe bytes starting at offset 0xfffffffe.
        ConsoleCapture console;
        ImageBacked refused;
        refused.imageIndex = kResourceImageDefault;
        EXPECT_TRUE(ReadWithImages(outside, refused, images).failed);
        EXPECT_TRUE(refused.values.empty());
        EXPECT_NE(console.Text().find("Resource image for 'MemoryStream' couldn't be loaded!"), std::string::npos);
    }

    ImageBacked inStream;
    inStream.imageIndex = kResourceImageStreamed;
    EXPECT_FALSE(ReadWithImages(Concat({Le<int32_t>(3), Le<uint32_t>(64)}), inStream, images).failed);
    // For the streamed image the elements stay unread and only their location is reported: offset
    // 64 and 3 x 2 = 6 bytes.
    EXPECT_TRUE(inStream.values.empty());
    EXPECT_EQ(m_StreamInfo.offset, 64u);
    EXPECT_EQ(m_StreamInfo.size, 6u);
    EXPECT_EQ(m_StreamInfo.path, folder / "data.resS");
}

TEST_F(ResourceImageFixture, MissingImageIsLogged)
{
    ConsoleCapture console;
    ResourceImage* images[3] = {nullptr, nullptr, nullptr};
    ImageBacked value;
    value.imageIndex = kResourceImageDefault;
    ReadWithImages(Concat({Le<int32_t>(1), Le<uint32_t>(0)}), value, images);
    EXPECT_TRUE(value.values.empty());
    EXPECT_NE(console.Text().find("Resource image for 'MemoryStream' couldn't be loaded!"), std::string::npos);
}

// Records every reference the remapping walk passes, with its meta flags.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    InstanceID RemapID(InstanceID instanceID, uint32_t metaFlags) override
    {
        visits.push_back({instanceID, metaFlags});
        // Null references stay null and others move by 100, so a value that was written back is
        // easy to tell from an untouched one: -12 becomes -112.
        return instanceID == 0 ? 0 : instanceID - 100;
    }
    std::vector<std::pair<InstanceID, uint32_t>> visits;
};

struct References
{
    PPtr<Object> first;
    std::vector<PPtr<Object>> group;
    std::map<int32_t, PPtr<Object>> byKey;
    std::string name = "not walked";

    DECLARE_SERIALIZE(References)
};

template <class TransferFunction>
void References::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    // Flags passed here hold for this call only; the byKey reference visited afterwards carries
    // 0x2 alone.
    transfer.Transfer(group, "group", kFollowReferenceMetaFlag);
    // A pushed flag stays in force until it is popped, so the pair must enclose just the map. The
    // test checks that no flags remain at the end.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        transfer.PushMetaFlag(0x2);
    TRANSFER(byKey);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        transfer.PopMetaFlag();
    // A string holds no reference, so the walk adds no visit for it.
    TRANSFER(name);
}

TEST(RemapPPtrTransferTests, VisitsEveryReferenceWithTheFlagsInForce)
{
    References references;
    references.first = PPtr<Object>(-12);
    references.group = {PPtr<Object>(-14), PPtr<Object>(0)};
    references.byKey = {{1, PPtr<Object>(-16)}};

    // Both rounds must visit the same references in the same order; writeBack only decides whether
    // the functor's results are stored.
    for (bool writeBack : {false, true})
    {
        // A fresh copy for each round keeps changes written back in one from reaching the other.
        References walked = references;
        RecordingFunctor functor;
        RemapPPtrTransfer remap(0, writeBack);
        remap.SetGenerateIDFunctor(&functor);
        remap.Transfer(walked, "references", 0);
        const std::vector<std::pair<InstanceID, uint32_t>> expected{
            {-12, 0}, {-14, kFollowReferenceMetaFlag}, {0, kFollowReferenceMetaFlag}, {-16, 0x2}};
        EXPECT_EQ(functor.visits, expected);
        EXPECT_EQ(walked.first.GetInstanceID(), writeBack ? -112 : -12);
        EXPECT_EQ(walked.group[1].GetInstanceID(), 0);
        EXPECT_EQ(walked.byKey[1].GetInstanceID(), writeBack ? -116 : -16);
        EXPECT_EQ(remap.GetCurrentMetaFlags(), 0u);
    }
}
}

namespace
{
// The one-byte underlying type is what makes the golden data below a single byte.
enum class Shade : uint8_t
{
    Light = 1,
    Dark = 2,
};

TEST(BinaryTransferTests, EnumsAndEngineArraysTravelLikeTheirUnderlyingTypes)
{
    ExpectGolden(Shade::Dark, Bytes{2});
    DynamicArray<uint16_t> array;
    array.push_back(0x0102);
    // The same bytes as a std::vector<uint16_t> holding 0x0102: the count, the element low byte
    // first, and two bytes of padding.
    const Bytes golden{1, 0, 0, 0, 2, 1, 0, 0};
    EXPECT_EQ(WriteValue(array), golden);
    DynamicArray<uint16_t> readBack;
    EXPECT_FALSE(ReadValue(golden, readBack).failed);
    ASSERT_EQ(readBack.size(), 1u);
    EXPECT_EQ(readBack[0], 0x0102);
}
}
