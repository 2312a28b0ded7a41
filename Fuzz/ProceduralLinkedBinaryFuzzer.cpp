// libFuzzer entry over the generator kit's linked-binary reader: each input is a linked binary
// handed to kit handle creation; a handle it accepts has every input described and set and
// every output rendered at 3 x 2. Nothing of the engine is started.
// Seeds: binaries linked by the kit from packages written by its own writer.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Platform/ProceduralKit/ProceduralKit.h"

namespace
{
std::vector<uint8_t> LinkedSeed(bool shuffle, bool fixInput)
{
    ProceduralKitPrototype prototype;
    prototype.name = "Tile";
    ProceduralKitOutputDescription colour;
    colour.identifier = 10;
    colour.input = 20;
    ProceduralKitOutputDescription checker;
    checker.identifier = 11;
    checker.generator = kProceduralKitCheckerGenerator;
    checker.cell = 2;
    prototype.outputs = {colour, checker};
    ProceduralKitPackageInput tint;
    tint.identifier = 20;
    ProceduralKitPackageInput outputSize;
    outputSize.identifier = 21;
    outputSize.kitType = 8;
    prototype.inputs = {tint, outputSize};
    const std::vector<uint8_t> package = WriteProceduralKitPackage({prototype});

    ProceduralKitLinkerContext* context = nullptr;
    ProceduralKitLinker* linker = nullptr;
    ProceduralKitCreateLinkerContext(&context, kProceduralKitVersion, 19);
    ProceduralKitCreateLinker(&linker, context);
    ProceduralKitPushPackage(linker, package.data(), package.size());
    if (shuffle)
    {
        ProceduralKitChannelMap map{};
        for (uint32_t channel = 0; channel < 4; ++channel)
            map.channels[channel] = ProceduralKitChannel{channel < 2 ? 10u : 11u, channel, 1.0f, 0.0f};
        map.useScaleAndBias = 1;
        uint32_t shuffled = 0;
        ProceduralKitShuffleOutput(linker, &shuffled, kProceduralKitFormatRGBA, 0, 2, &map);
    }
    if (fixInput)
    {
        const int32_t values[4] = {8, 8, 0, 0};
        ProceduralKitSetConstantInput(linker, 21, values);
    }
    ProceduralKitSelectOutputs(linker, kProceduralKitSelect, 10);
    ProceduralKitSelectOutputs(linker, kProceduralKitSelect, 11);
    const void* binary = nullptr;
    size_t size = 0;
    std::vector<uint8_t> bytes;
    if (ProceduralKitLink(linker, &binary, &size) == 0)
        bytes.assign(static_cast<const uint8_t*>(binary), static_cast<const uint8_t*>(binary) + size);
    ProceduralKitReleaseLinker(linker);
    ProceduralKitReleaseLinkerContext(context);
    return bytes;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("plain", LinkedSeed(false, false));
    seeds.Add("shuffled-fixed", LinkedSeed(true, true));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ProceduralKitContext* context = [] {
        ProceduralKitContext* made = nullptr;
        if (ProceduralKitCreateContext(&made) != 0)
            std::abort();
        return made;
    }();
    ProceduralKitHandle* handle = nullptr;
    if (ProceduralKitCreateHandle(&handle, context, data, size, nullptr) != 0)
        return 0;
    const float value[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    ProceduralKitInputDescription description{};
    for (uint32_t index = 0; ProceduralKitGetInputDescription(handle, index, &description) == 0; ++index)
        ProceduralKitSetInput(handle, index, value);
    // Every identifier the binary's outputs carry is rendered: the first words of its records.
    uint32_t outputs = 0;
    ProceduralKitGetOutputCount(handle, &outputs);
    uint8_t pixels[3 * 2 * 4];
    for (uint32_t identifier = 0; identifier < 64; ++identifier)
        ProceduralKitRenderOutput(handle, identifier, 3, 2, pixels);
    ProceduralKitReleaseHandle(handle);
    return 0;
}
