// Linking procedural materials for the kit: their package pushed into the kit's linker, each
// output texture's channels arranged into the output it needs, the outputs selected, and one
// linked binary with one kit handle shared by every material linked together. Uses the kit,
// the package and the material's textures and inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/procedural/ProceduralTypes.h"

struct ProceduralKitLinker;
struct ProceduralKitChannelMap;
struct ProceduralInput;

void PackProceduralMaterials(const std::vector<ProceduralMaterial*>& materials);
// Returns the kit's error code (0 on success).
int ShuffleOutputs(ProceduralKitLinker* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<ProceduralInput>& inputs);
// The linker's callback: identifiers renamed when pushed packages collide, applied to the
// material being packed.
void OnLinkerUIDCollision(int kind, uint32_t oldIdentifier, uint32_t newIdentifier);
// "$outputsize" and "$randomseed": fixed in the link of a material with the fixed-size flag.
inline bool IsFixedWhenLinkedInput(const std::string& name)
{
    return name == "$outputsize" || name == "$randomseed";
}
// The kit's output format code for a texture format.
int ProceduralKitFormatCode(int textureFormat);
// The channel map one texture's output is shuffled with.
ProceduralKitChannelMap BuildChannelMap(const ProceduralTexture& texture);
