// The generator kit: packages written and read back, damaged packages and linked binaries
// refused at every length, identifiers renamed on collision, shuffles of compressed formats
// refused, and the generators' pixels.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKit.h"

namespace
{
// The tests repeat these identifiers as literals: output 10 takes its colour from input 20, and
// output 11 is a checker that reads no input. Changing an identifier, the length of the name or
// the order of the outputs upsets expected values and byte offsets further down.
std::vector<ProceduralKitPrototype> SamplePrototypes()
{
    ProceduralKitPrototype tile;
    tile.name = "Tile";
    ProceduralKitOutputDescription colour;
    colour.identifier = 10;
    colour.input = 20;
    ProceduralKitOutputDescription checker;
    checker.identifier = 11;
    checker.generator = kProceduralKitCheckerGenerator;
    checker.colourA[0] = 200;
    checker.colourB[0] = 0;
    checker.colourB[1] = 0;
    checker.colourB[2] = 100;
    checker.cell = 2;
    tile.outputs = {colour, checker};
    ProceduralKitPackageInput tint;
    tint.identifier = 20;
    tint.value[0] = 1.0f;
    tint.value[3] = 1.0f;
    tile.inputs = {tint};
    return {tile};
}

// Owns a linker context and the linker made from it for one test, so an ASSERT that leaves the
// test early still releases both. A copy would hold the same pointers and release them a second
// time.
struct Linked
{
    ProceduralKitLinkerContext* context = nullptr;
    ProceduralKitLinker* linker = nullptr;
    std::vector<uint8_t> binary;

    Linked()
    {
        // EXPECT is used because ASSERT contains a return that a constructor does not allow; after
        // a failure here the test goes on.
        EXPECT_EQ(ProceduralKitCreateLinkerContext(&context, kProceduralKitVersion, 19), 0);
        EXPECT_EQ(ProceduralKitCreateLinker(&linker, context), 0);
    }
    ~Linked()
    {
        ProceduralKitReleaseLinker(linker);
        ProceduralKitReleaseLinkerContext(context);
    }
    void Link()
    {
        const void* data = nullptr;
        size_t size = 0;
        // A failed ASSERT leaves Link alone, not the test that called it, which then carries on
        // with the old contents of binary.
        ASSERT_EQ(ProceduralKitLink(linker, &data, &size), 0);
        binary.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    }
};

// The callback receives no user pointer, so its reports go to a global that a test has to clear
// first. An entry is {kind, {old identifier, new identifier}}.
std::vector<std::pair<int, std::pair<uint32_t, uint32_t>>> gCollisions;
void RecordCollision(int kind, uint32_t oldIdentifier, uint32_t newIdentifier)
{
    gCollisions.push_back({kind, {oldIdentifier, newIdentifier}});
}
}

TEST(ProceduralKit, APackageReadsBackAsWrittenAndEveryDamagedFormIsRefused)
{
    const std::vector<uint8_t> bytes = WriteProceduralKitPackage(SamplePrototypes());
    std::vector<ProceduralKitPrototype> read;
    ASSERT_TRUE(ReadProceduralKitPackage(bytes.data(), bytes.size(), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "Tile");
    ASSERT_EQ(read[0].outputs.size(), 2u);
    EXPECT_EQ(read[0].outputs[1].cell, 2u);
    EXPECT_EQ(read[0].outputs[1].colourA[0], 200);
    ASSERT_EQ(read[0].inputs.size(), 1u);
    EXPECT_EQ(read[0].inputs[0].value[0], 1.0f);

    // Tries every proper prefix, the empty one included. The intact bytes still lie behind the
    // cut, so the reader has to go by the length it is given.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(ReadProceduralKitPackage(bytes.data(), length, read)) << length;
    // A single extra zero byte is enough for refusal: the package has to end exactly at the given
    // size.
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ReadProceduralKitPackage(longer.data(), longer.size(), read));

    // Each case overwrites one 32-bit word of a good package. The offsets depend on the sample:
    // the four letters of "Tile" fill bytes 12 to 15, between the name length at 8 and the output
    // count at 16.
    struct Damage
    {
        size_t offset;
        uint32_t word;
    };
    // Magic, prototype count, name length, output count, generator, cell, kit type.
    const Damage damages[] = {{0, 0x12345678}, {4, 0x7FFFFFFF}, {8, 5000}, {16, 65},
                              {24, 2},         {40, 0},         {76, 11}};
    for (const Damage& damage : damages)
    {
        std::vector<uint8_t> damaged = bytes;
        // The low byte goes first: 5000 is 0x1388 and is stored as 88 13 00 00.
        for (int shift = 0; shift < 4; ++shift)
            damaged[damage.offset + shift] = static_cast<uint8_t>(damage.word >> (8 * shift));
        EXPECT_FALSE(ReadProceduralKitPackage(damaged.data(), damaged.size(), read)) << damage.offset;
    }
    EXPECT_FALSE(ReadProceduralKitPackage(nullptr, 16, read));
}

TEST(ProceduralKit, PushingAPackageTwiceRenamesTheSecondCopysIdentifiers)
{
    const std::vector<uint8_t> bytes = WriteProceduralKitPackage(SamplePrototypes());
    Linked link;
    gCollisions.clear();
    ASSERT_EQ(ProceduralKitSetLinkerCallback(link.context, kProceduralKitCollisionCallback, &RecordCollision), 0);
    ASSERT_EQ(ProceduralKitPushPackage(link.linker, bytes.data(), bytes.size()), 0);
    EXPECT_TRUE(gCollisions.empty());
    ASSERT_EQ(ProceduralKitPushPackage(link.linker, bytes.data(), bytes.size()), 0);
    // One report for each identifier of the second copy: the input comes first, then the two
    // outputs.
    ASSERT_EQ(gCollisions.size(), 3u);
    EXPECT_EQ(gCollisions[0].first, kProceduralKitCollisionInput);
    EXPECT_EQ(gCollisions[0].second.first, 20u);
    EXPECT_EQ(gCollisions[1].first, kProceduralKitCollisionOutput);
    EXPECT_EQ(gCollisions[1].second.first, 10u);
    EXPECT_NE(gCollisions[1].second.second, gCollisions[2].second.second);

    // The renamed colour output reads the renamed input.
    ASSERT_EQ(ProceduralKitSelectOutputs(link.linker, kProceduralKitSelect, gCollisions[1].second.second), 0);
    EXPECT_NE(ProceduralKitSelectOutputs(link.linker, kProceduralKitSelect, 999), 0);
    link.Link();
    ProceduralKitContext* context = nullptr;
    ASSERT_EQ(ProceduralKitCreateContext(&context), 0);
    ProceduralKitHandle* handle = nullptr;
    ASSERT_EQ(ProceduralKitCreateHandle(&handle, context, link.binary.data(), link.binary.size(), nullptr), 0);
    ProceduralKitInputDescription description{};
    // Index 1 is the second copy's input under its new identifier, and index 2 is already past the
    // end.
    ASSERT_EQ(ProceduralKitGetInputDescription(handle, 1, &description), 0);
    EXPECT_EQ(description.identifier, gCollisions[0].second.second);
    EXPECT_NE(ProceduralKitGetInputDescription(handle, 2, &description), 0);
    // The sample gives component 0 of this input the value 1, so a first byte of 0 in the pixel
    // shows that the value set here replaced the default. A component of 1 is rendered as 255.
    const float green[4] = {0, 1, 0, 1};
    ASSERT_EQ(ProceduralKitSetInput(handle, 1, green), 0);
    uint8_t pixel[4] = {};
    ASSERT_EQ(ProceduralKitRenderOutput(handle, gCollisions[1].second.second, 1, 1, pixel), 0);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[3], 255);
    ProceduralKitReleaseHandle(handle);
    ProceduralKitReleaseContext(context);
}

TEST(ProceduralKit, ShufflesOfCompressedFormatsAndDamagedLinkedBinariesAreRefused)
{
    const std::vector<uint8_t> bytes = WriteProceduralKitPackage(SamplePrototypes());
    Linked link;
    ASSERT_EQ(ProceduralKitPushPackage(link.linker, bytes.data(), bytes.size()), 0);
    ProceduralKitChannelMap map{};
    for (uint32_t channel = 0; channel < 4; ++channel)
        map.channels[channel] = ProceduralKitChannel{11, channel, 0, 0};
    uint32_t shuffled = 0;
    // The same map is accepted for RGBA below, so the format alone accounts for these refusals.
    for (int format : {kProceduralKitFormatDXT1, kProceduralKitFormatPVRTC, kProceduralKitFormatETC,
                       kProceduralKitFormatDXT5})
        EXPECT_NE(ProceduralKitShuffleOutput(link.linker, &shuffled, format, 0, 2, &map), 0) << format;
    // One channel naming an output that does not exist spoils the whole map; it is put back to 11
    // before the call that has to succeed.
    map.channels[3].output = 12;
    EXPECT_NE(ProceduralKitShuffleOutput(link.linker, &shuffled, kProceduralKitFormatRGBA, 0, 2, &map), 0);
    map.channels[3].output = 11;
    ASSERT_EQ(ProceduralKitShuffleOutput(link.linker, &shuffled, kProceduralKitFormatRGBA, 0, 2, &map), 0);
    ASSERT_EQ(ProceduralKitSelectOutputs(link.linker, kProceduralKitSelect, 11), 0);
    const int32_t fixed[4] = {3, 0, 0, 0};
    ASSERT_EQ(ProceduralKitSetConstantInput(link.linker, 20, fixed), 0);
    EXPECT_NE(ProceduralKitSetConstantInput(link.linker, 21, fixed), 0);
    link.Link();

    ProceduralKitContext* context = nullptr;
    ASSERT_EQ(ProceduralKitCreateContext(&context), 0);
    ProceduralKitHandle* handle = nullptr;
    // The handle starts as null and has to be null after each failure, so there is nothing to
    // release inside the loop.
    for (size_t length = 0; length < link.binary.size(); ++length)
    {
        EXPECT_NE(ProceduralKitCreateHandle(&handle, context, link.binary.data(), length, nullptr), 0) << length;
        EXPECT_EQ(handle, nullptr);
    }
    ASSERT_EQ(ProceduralKitCreateHandle(&handle, context, link.binary.data(), link.binary.size(), nullptr), 0);
    // The fixed input is not described; the shuffle of the selected checker came along.
    ProceduralKitInputDescription description{};
    EXPECT_NE(ProceduralKitGetInputDescription(handle, 0, &description), 0);
    uint32_t outputs = 0;
    ASSERT_EQ(ProceduralKitGetOutputCount(handle, &outputs), 0);
    EXPECT_EQ(outputs, 2u);

    // The checker: 2 x 2 cells of colour A then B.
    std::vector<uint8_t> pixels(4 * 4 * 4);
    ASSERT_EQ(ProceduralKitRenderOutput(handle, shuffled, 4, 4, pixels.data()), 0);
    EXPECT_EQ(pixels[0], 200);
    // The byte index is (y * width + x) * 4 + channel. Pixel (2, 0) starts at byte 8 and lies in
    // the second cell of its row, hence colour B.
    EXPECT_EQ(pixels[(0 * 4 + 2) * 4 + 0], 0);
    EXPECT_EQ(pixels[(0 * 4 + 2) * 4 + 2], 100);
    // Pixel (2, 2) starts at byte 40; one cell across and one cell down lead back to colour A.
    EXPECT_EQ(pixels[(2 * 4 + 2) * 4 + 0], 200);
    EXPECT_NE(ProceduralKitRenderOutput(handle, shuffled, 0, 4, pixels.data()), 0);
    EXPECT_NE(ProceduralKitRenderOutput(handle, 12345, 4, 4, pixels.data()), 0);
    ProceduralKitReleaseHandle(handle);
    ProceduralKitReleaseContext(context);
}
