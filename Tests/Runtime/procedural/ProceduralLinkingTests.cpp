// Linking: packages pushed once per prototype group, clones that reuse the binary the package
// keeps, materials without inputs, channel maps by lightmap format, and compressed outputs the
// kit refuses.
#include <cmath>
#include <vector>

#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/procedural/ProceduralLinking.h"
#include "Tests/Runtime/procedural/ProceduralTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace ProceduralTests
{
namespace
{
// Asks for descriptions at rising indices until the kit returns an error, so the result is the
// number of inputs left open in the linked binary; inputs fixed by the link don't count.
uint32_t CountDescribedInputs(ProceduralKitHandle* handle)
{
    uint32_t count = 0;
    ProceduralKitInputDescription description{};
    while (ProceduralKitGetInputDescription(handle, count, &description) == 0)
        ++count;
    return count;
}

// Prototypes "Stone" (output 30, input 40) and "Moss" (output 31, input 41) in one package.
std::vector<ProceduralKitPrototype> TwoPrototypes()
{
    // The output of a prototype refers to its own input, and the identifiers don't overlap between
    // the two, so both can be linked together without renaming.
    std::vector<ProceduralKitPrototype> prototypes(2);
    for (uint32_t index = 0; index < 2; ++index)
    {
        prototypes[index].name = index == 0 ? "Stone" : "Moss";
        ProceduralKitOutputDescription output;
        output.identifier = 30 + index;
        output.input = 40 + index;
        prototypes[index].outputs.push_back(output);
        ProceduralKitPackageInput input;
        input.identifier = 40 + index;
        prototypes[index].inputs.push_back(input);
    }
    return prototypes;
}
}

class ProceduralLinkingTest : public ProceduralTest
{
protected:
    ScopedRecordingGfxDevice m_Device;

    // Makes a material with a single output texture. Packing is left to the test, because which
    // materials are packed together decides what they share.
    ProceduralMaterial* MaterialOf(ProceduralPackage* package, const std::string& prototype, uint32_t output,
                                   const std::vector<ProceduralInput>& inputs, uint32_t flags = 0)
    {
        MaterialSetup setup;
        setup.package = package;
        setup.prototype = prototype;
        setup.textures = {MakeTexture(output)};
        setup.inputs = inputs;
        setup.flags = flags;
        return MakeMaterial(setup);
    }
};

// Two materials on one prototype need two instances of its graph, while two different prototypes
// fit into a single push. The difference shows in the identifiers after linking: renamed in the
// first case, unchanged in the second.
TEST_F(ProceduralLinkingTest, OnePrototypeTwicePushesThePackageTwiceTwoPrototypesOnce)
{
    MakeQueue(false);
    ProceduralPackage* tiles = MakePackage(TilePrototypes());
    ProceduralMaterial* first = MaterialOf(tiles, "Tile", kDiffuseOutput, {TintInput(1, 0, 0, 1)});
    ProceduralMaterial* second = MaterialOf(tiles, "Tile", kDiffuseOutput, {TintInput(0, 1, 0, 1)});
    PackProceduralMaterials({first, second});
    ASSERT_NE(first->GetKitHandle(), nullptr);
    // Materials packed in one call share one linked record, and its reference count equals the
    // number of materials holding it.
    EXPECT_EQ(first->GetLinkedData(), second->GetLinkedData());
    EXPECT_EQ(first->GetLinkedData()->referenceCount, 2);
    // Two instances of the graph: two tints, told apart by the renamed identifier.
    EXPECT_EQ(CountDescribedInputs(first->GetKitHandle()), 2u);
    EXPECT_NE(first->FindInput("tint")->linkedIdentifier, second->FindInput("tint")->linkedIdentifier);
    EXPECT_NE(first->FindInput("tint")->internalIndex, second->FindInput("tint")->internalIndex);
    // Outputs are renamed like inputs; with equal identifiers both materials would render the same
    // output.
    EXPECT_NE(first->GetResolvedTextures()[0]->GetCurrentIdentifier(),
              second->GetResolvedTextures()[0]->GetCurrentIdentifier());

    ProceduralPackage* both = MakePackage(TwoPrototypes());
    ProceduralInput stoneInput = TintInput(1, 1, 1, 1);
    ProceduralInput mossInput = TintInput(1, 1, 1, 1);
    // The indices follow the order of the prototypes in the package, Stone before Moss.
    stoneInput.internalIndex = 0;
    mossInput.internalIndex = 1;
    ProceduralMaterial* stone = MaterialOf(both, "Stone", 30, {stoneInput});
    ProceduralMaterial* moss = MaterialOf(both, "Moss", 31, {mossInput});
    PackProceduralMaterials({stone, moss});
    ASSERT_NE(stone->GetKitHandle(), nullptr);
    EXPECT_EQ(stone->GetLinkedData(), moss->GetLinkedData());
    EXPECT_EQ(CountDescribedInputs(stone->GetKitHandle()), 2u);
    // With a single push nothing collides, so the identifiers 40 and 41 come through the link as
    // the package declared them.
    EXPECT_EQ(stone->FindInput("tint")->linkedIdentifier, 40u);
    EXPECT_EQ(moss->FindInput("tint")->linkedIdentifier, 41u);
    // The push state belongs to one packing run and must be cleared by its end, so that the next
    // run starts from an unpushed package.
    EXPECT_FALSE(both->m_Pushed);
    EXPECT_TRUE(both->m_PushedPrototypes.empty());
}

TEST_F(ProceduralLinkingTest, ASharedPrototypesBinaryIsKeptByThePackageAndReusedByItsClones)
{
    MakeQueue(false);
    ProceduralPackage* tiles = MakePackage(TilePrototypes());
    // The shared flag is what this test adds to the setup: packing then leaves the linked binary
    // with the package under the prototype's name.
    ProceduralMaterial* prototype =
        MaterialOf(tiles, "Tile", kDiffuseOutput, {TintInput(1, 0, 0, 1)}, kProceduralSharedLinkedData);
    PackProceduralMaterials({prototype});
    ASSERT_TRUE(tiles->HasLinkedData("Tile"));
    size_t size = 0;
    const uint8_t* stored = tiles->GetLinkedData("Tile", &size);
    // Compares addresses: the record points at the package's binary and holds no copy.
    EXPECT_EQ(prototype->GetLinkedData()->binary, stored);

    ProceduralMaterial* clone =
        MaterialOf(tiles, "Tile", kDiffuseOutput, {TintInput(0, 1, 0, 1)}, kProceduralSharedLinkedData);
    PackProceduralMaterials({clone});
    ASSERT_NE(clone->GetKitHandle(), nullptr);
    // The clone was packed in a later call and has a record of its own; what it shares with the
    // first material is the binary behind it.
    EXPECT_NE(clone->GetLinkedData(), prototype->GetLinkedData());
    EXPECT_EQ(clone->GetLinkedData()->binary, stored);
    EXPECT_EQ(clone->GetLinkedData()->size, size);
    // Releasing both leaves the package's binary in place.
    prototype->ReleaseLinkedData();
    clone->ReleaseLinkedData();
    // The same address as before: the package owns this memory, and releasing a material's record
    // must not free it.
    EXPECT_EQ(tiles->GetLinkedData("Tile"), stored);

    ConsoleCapture console;
    // A second store under the same name is refused and logged, since replacing the binary would
    // pull it from under records that point at it.
    EXPECT_FALSE(tiles->StoreLinkedData("Tile", stored, size));
    EXPECT_NE(console.Text().find("Trying to save linked procedural data to a package that already has it"),
              std::string::npos);
}

TEST_F(ProceduralLinkingTest, AMaterialWithoutInputsTakesTheSharedRecord)
{
    MakeQueue(false);
    ProceduralKitPrototype plain;
    plain.name = "Plain";
    ProceduralKitOutputDescription checker;
    checker.identifier = 5;
    // The checker pattern is generated without an input, so the prototype needs none and the
    // linked binary describes none.
    checker.generator = kProceduralKitCheckerGenerator;
    plain.outputs.push_back(checker);
    ProceduralMaterial* material = MaterialOf(MakePackage({plain}), "Plain", 5, {});
    PackProceduralMaterials({material});
    ASSERT_NE(material->GetLinkedData(), nullptr);
    EXPECT_EQ(material->GetLinkedData()->referenceCount, 1);
    EXPECT_EQ(CountDescribedInputs(material->GetKitHandle()), 0u);
}

TEST_F(ProceduralLinkingTest, ChannelMapsFollowTheLightmapFormat)
{
    ProceduralTexture* texture = MakeTexture(kDiffuseOutput);
    // A recognisable identifier, to show that the map refers to the texture's current one.
    texture->SetCurrentIdentifier(77);
    // What one target channel reads: a source channel, then a factor and an offset. Scale 1 with
    // bias 0 passes the source through; scale 0 with bias 1 gives a constant one.
    struct Entry
    {
        uint32_t channel;
        float scale;
        float bias;
    };
    struct Case
    {
        int lightmapFormat;
        Entry entries[4];
        uint32_t flag;
    };
    // Format 3 spreads green over red, green and blue and sets alpha to one. Format 4 leaves green
    // in its place and sets the other three to one. Format 0 maps the channels straight through
    // with the flag off, so its zero scales are not applied.
    const Case cases[] = {
        {3, {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {0, 0, 1}}, 1},
        {4, {{0, 0, 1}, {1, 1, 0}, {2, 0, 1}, {3, 0, 1}}, 1},
        // Its own alpha, whatever the grayscale choice.
        {0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        texture->SetLightmapFormat(c.lightmapFormat);
        const ProceduralKitChannelMap map = BuildChannelMap(*texture);
        EXPECT_EQ(map.useScaleAndBias, c.flag) << c.lightmapFormat;
        for (int channel = 0; channel < 4; ++channel)
        {
            EXPECT_EQ(map.channels[channel].output, 77u);
            EXPECT_EQ(map.channels[channel].channel, c.entries[channel].channel) << c.lightmapFormat << channel;
            EXPECT_EQ(map.channels[channel].scale, c.entries[channel].scale) << c.lightmapFormat << channel;
            EXPECT_EQ(map.channels[channel].bias, c.entries[channel].bias) << c.lightmapFormat << channel;
        }
    }
    // Alpha from another output: its identifier after linking, channel 0 when grayscale, else 3.
    texture->SetLightmapFormat(0);
    texture->SetAlphaSource(2);
    // The map takes the low 32 bits: the 9 in the upper half is dropped and 88 is left as the
    // output identifier.
    texture->SetAlphaSourceUID(uint64_t{9} << 32 | 88);
    for (bool grayscale : {true, false})
    {
        texture->SetAlphaSourceIsGrayscale(grayscale);
        const ProceduralKitChannelMap map = BuildChannelMap(*texture);
        EXPECT_EQ(map.channels[3].output, 88u);
        EXPECT_EQ(map.channels[3].channel, grayscale ? 0u : 3u);
    }
}

TEST_F(ProceduralLinkingTest, AShuffledOutputCarriesItsChannelMapIntoThePixels)
{
    MakeQueue(false);
    // Lightmap format 3 reads as 4: green kept, red, blue and alpha at one.
    ProceduralPackage* tiles = MakePackage(TilePrototypes());
    MaterialSetup setup;
    setup.package = tiles;
    setup.textures = {MakeTexture(kDiffuseOutput, 1, 3)};
    // Blue and alpha are 0 here and must still come out at one, which tells the shuffled output
    // from a plain copy of the tint.
    setup.inputs = {TintInput(1, 0.5f, 0, 0)};
    ProceduralMaterial* material = MakeMaterial(setup);
    PackProceduralMaterials({material});
    ASSERT_NE(material->GetKitHandle(), nullptr);
    // The test renders through the kit directly, so it has to hand over the tint's value itself.
    ProceduralKitSetInput(material->GetKitHandle(), 0, material->FindInput("tint")->value.scalar);
    uint8_t pixel[4] = {};
    ASSERT_EQ(ProceduralKitRenderOutput(material->GetKitHandle(),
                                        material->GetResolvedTextures()[0]->GetCurrentIdentifier(), 1, 1, pixel),
              0);
    EXPECT_EQ(pixel[0], 255);
    // Green is the channel that passes through: 0.5 * 255 is 127.5, which rounds to 128.
    EXPECT_EQ(pixel[1], 128);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(pixel[3], 255);
}

// Converting a float outside the int range, or a NaN, to int is undefined in C++, so such values
// have to be brought into range before they are fixed in the link.
TEST_F(ProceduralLinkingTest, FixedInputsPastTheIntRangeSaturateIntoTheLink)
{
    MakeQueue(false);
    // The tint stands as the seed, so its fixed value shows in the pixels.
    ProceduralInput seed = TintInput(1e10f, NAN, -1e10f, 1);
    seed.name = "$randomseed";
    MaterialSetup setup;
    setup.package = MakePackage(TilePrototypes());
    setup.textures = {MakeTexture(kDiffuseOutput)};
    setup.inputs = {seed};
    // Linking fixes the seed as a constant under this flag, which is why the kit describes no
    // input below.
    setup.flags = kProceduralFixedOutputSize;
    ProceduralMaterial* material = MakeMaterial(setup);
    PackProceduralMaterials({material});
    ASSERT_NE(material->GetKitHandle(), nullptr);
    EXPECT_EQ(CountDescribedInputs(material->GetKitHandle()), 0u) << "fixed in the link";
    uint8_t pixel[4] = {};
    ASSERT_EQ(ProceduralKitRenderOutput(material->GetKitHandle(),
                                        material->GetResolvedTextures()[0]->GetCurrentIdentifier(), 1, 1, pixel),
              0);
    // 1e10 lies above the largest int, 2147483647, and shows as 255. The NaN and -1e10 both show
    // as 0, and the alpha of 1 as 255.
    EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(ProceduralLinkingTest, ACompressedOutputFailsTheShuffleAndBreaksTheMaterial)
{
    MakeQueue(false);
    MaterialSetup setup;
    setup.package = MakePackage(TilePrototypes());
    setup.textures = {MakeTexture(kDiffuseOutput, 0)};
    setup.inputs = {TintInput(1, 0, 0, 1)};
    ProceduralMaterial* material = MakeMaterial(setup);
    // A precondition: the refusal tested below depends on the texture really having the compressed
    // format.
    ASSERT_EQ(material->GetResolvedTextures()[0]->GetTextureFormat(), kTexFormatPVRTC_RGBA4);
    EXPECT_EQ(ProceduralKitFormatCode(kTexFormatPVRTC_RGBA4), kProceduralKitFormatPVRTC);
    ConsoleCapture console;
    PackProceduralMaterials({material});
    EXPECT_TRUE(material->HasFlag(kProceduralBroken));
    // A failed pack leaves no linked record behind, so the broken flag and the null record go
    // together.
    EXPECT_EQ(material->GetLinkedData(), nullptr);
    EXPECT_NE(console.Text().find("Failed to pack procedural material (ShuffleOutputs, 4)"), std::string::npos);
    // Broken stays broken: the queue takes it no more.
    const size_t queued = m_Queue->CountToLoad();
    // Would normally ask for the textures to be generated again; for a broken material the number
    // waiting must not change.
    material->RebuildTextures();
    EXPECT_EQ(m_Queue->CountToLoad(), queued);
}
}
