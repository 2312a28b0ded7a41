// Records the procedural pipeline passes between its material, textures, linking and queue:
// input values, generated images, queue records and the linked data materials share, with the
// material flag bits and the class ids. Nothing here is stored in data files.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/objects/Object.h"

struct ProceduralKitHandle;
class ProceduralMaterial;
class ProceduralTexture;

// The "Substance" label: kit binaries, generated pixels and linked-data records.
constexpr MemLabel kMemProcedural = 66;

constexpr ClassID kProceduralPackageClassID = 184;
constexpr ClassID kProceduralMaterialClassID = 185;
constexpr ClassID kProceduralTextureClassID = 186;

// ProceduralMaterial::m_Flags.
enum ProceduralMaterialFlags : uint32_t
{
    kProceduralAnimated = 0x4,
    kProceduralClonePending = 0x8,
    kProceduralFixedOutputSize = 0x20,
    kProceduralQueuedWhileDeferred = 0x40,
    kProceduralSharedLinkedData = 0x80,
    kProceduralBroken = 0x800,
    kProceduralBakeOutputs = 0x1000,
    kProceduralRemovedFromQueue = 0x4000,
    kProceduralChangedWhileDeferred = 0x10000,
};

// ProceduralInput::flags.
enum ProceduralInputFlags : uint32_t
{
    kProceduralInputChanged = 0x2,
    kProceduralInputClearedOnRead = 0x4,
    kProceduralInputResend = 0x8,
    kProceduralInputClamp = 0x10,
};

// One value handed to an input: four floats and a texture (instance id) for image inputs.
struct ProceduralInputValue
{
    float value[4] = {0, 0, 0, 0};
    InstanceID texture = 0;
};

// Pixels the worker made for one output texture; a mip count of 0 means the full chain.
struct ProceduralGeneratedImage
{
    uint8_t* pixels = nullptr; // kMemProcedural
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t mipCount = 0;
};

// One material's work: inputs to apply (by name), then the images made from them.
struct ProceduralQueueRecord
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, ProceduralInputValue> inputs;
    std::map<ProceduralTexture*, ProceduralGeneratedImage> images;
};

// What every material linked together shares: the linked binary and the kit handle over it.
struct ProceduralLinkedData
{
    uint8_t* binary = nullptr; // owned unless the package keeps it
    size_t size = 0;
    ProceduralKitHandle* handle = nullptr;
    int referenceCount = 0;
    // The package keeps the binary (a prototype's shared link): never freed with the record.
    bool packageOwnsBinary = false;
};

// Frees a record's images (their pixels) and the record.
void DeleteProceduralQueueRecord(ProceduralQueueRecord* record);
