// libFuzzer entry over the generator kit's package reader: each input is a package, read as
// the kit reads it and, when it is whole, pushed twice into a linker (renaming the second
// copy's identifiers), every output shuffled and selected, linked, and rendered at 2 x 2 from a
// kit handle over the result. Nothing of the engine is started.
// Seeds: packages written by the kit's own writer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Platform/ProceduralKit/ProceduralKit.h"

namespace
{
std::vector<ProceduralKitPrototype> SeedPrototypes(int prototypes, uint32_t generator)
{
    std::vector<ProceduralKitPrototype> result;
    for (int index = 0; index < prototypes; ++index)
    {
        ProceduralKitPrototype prototype;
        prototype.name = "Prototype" + std::to_string(index);
        ProceduralKitOutputDescription output;
        output.identifier = 10 + index;
        output.generator = generator;
        output.input = 20 + index;
        output.cell = 3;
        prototype.outputs.push_back(output);
        ProceduralKitPackageInput input;
        input.identifier = 20 + index;
        input.value[0] = 0.5f;
        prototype.inputs.push_back(input);
        result.push_back(prototype);
    }
    return result;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("colour", WriteProceduralKitPackage(SeedPrototypes(1, kProceduralKitColourGenerator)));
    seeds.Add("checkers", WriteProceduralKitPackage(SeedPrototypes(3, kProceduralKitCheckerGenerator)));
    seeds.Add("empty", WriteProceduralKitPackage({}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ProceduralKitPrototype> prototypes;
    if (!ReadProceduralKitPackage(data, size, prototypes))
        return 0;
    ProceduralKitLinkerContext* context = nullptr;
    ProceduralKitLinker* linker = nullptr;
    if (ProceduralKitCreateLinkerContext(&context, kProceduralKitVersion, 19) != 0)
        std::abort();
    ProceduralKitCreateLinker(&linker, context);
    ProceduralKitPushPackage(linker, data, size);
    ProceduralKitPushPackage(linker, data, size);
    std::vector<uint32_t> outputs;
    for (const ProceduralKitPrototype& prototype : prototypes)
    {
        for (const ProceduralKitOutputDescription& output : prototype.outputs)
        {
            ProceduralKitChannelMap map{};
            for (uint32_t channel = 0; channel < 4; ++channel)
                map.channels[channel] = ProceduralKitChannel{output.identifier, 3 - channel, 0.5f, 0.25f};
            map.useScaleAndBias = output.cell & 1;
            uint32_t shuffled = 0;
            if (ProceduralKitShuffleOutput(linker, &shuffled, kProceduralKitFormatRGBA, 0, 2, &map) == 0)
                outputs.push_back(shuffled);
            ProceduralKitSelectOutputs(linker, kProceduralKitSelect, output.identifier);
        }
    }
    const void* binary = nullptr;
    size_t binarySize = 0;
    if (ProceduralKitLink(linker, &binary, &binarySize) == 0)
    {
        ProceduralKitContext* kitContext = nullptr;
        ProceduralKitCreateContext(&kitContext);
        ProceduralKitHandle* handle = nullptr;
        if (ProceduralKitCreateHandle(&handle, kitContext, binary, binarySize, nullptr) == 0)
        {
            uint8_t pixels[16];
            for (uint32_t output : outputs)
                ProceduralKitRenderOutput(handle, output, 2, 2, pixels);
            ProceduralKitReleaseHandle(handle);
        }
        ProceduralKitReleaseContext(kitContext);
    }
    ProceduralKitReleaseLinker(linker);
    ProceduralKitReleaseLinkerContext(context);
    return 0;
}
