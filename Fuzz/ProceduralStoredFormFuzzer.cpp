// libFuzzer entry over the stored forms of the procedural classes: the first byte picks the
// class (package, material, texture), the rest is read into a fresh object by the binary read
// transfer as a file's data would be. A material then has every input set through the value
// rules (enumerations, clamps, integer rounding) and its references resolved; a texture
// derives its format and, with baked data, checks it against its parameters. The classes are
// registered for the process, the player leaves them out.
// Seeds: objects of each class written by the engine's own write transfer.
#include <cstdint>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/procedural/ProceduralMaterial.h"
#include "Runtime/procedural/ProceduralPackage.h"
#include "Runtime/procedural/ProceduralSetup.h"
#include "Runtime/procedural/ProceduralTexture.h"
#include "Runtime/serialize/CopySerializedState.h"

namespace
{
const ClassID kStoredClasses[3] = {kProceduralPackageClassID, kProceduralMaterialClassID, kProceduralTextureClassID};

void StartProcedural()
{
    static const bool started = [] {
        StartEngineForFuzzing();
        RegisterProceduralClasses();
        return true;
    }();
    (void)started;
}

std::vector<uint8_t> StoredSeed(uint8_t selector, Object& object)
{
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToMemory(object, bytes, 0);
    std::vector<uint8_t> seed{selector};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return seed;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    StartProcedural();
    auto* package = CreateObjectOfType<ProceduralPackage>();
    package->SetPackageData({1, 2, 3, 4, 5});
    seeds.Add("package", StoredSeed(0, *package));

    auto* material = CreateObjectOfType<ProceduralMaterial>();
    ProceduralInput enumeration;
    enumeration.name = "pattern";
    enumeration.type = kProceduralInputEnumeration;
    enumeration.internalType = 4;
    enumeration.enumValues = {{2, "two"}, {4, "four"}};
    ProceduralInput clamped;
    clamped.name = "$outputsize";
    clamped.internalType = 8;
    clamped.maximum = 10;
    clamped.flags = kProceduralInputClamp;
    clamped.alteredTexturesUID = {1, 2};
    clamped.componentLabels = {"x", "y"};
    material->GetInputs() = {enumeration, clamped};
    seeds.Add("material", StoredSeed(1, *material));

    auto* texture = CreateObjectOfType<ProceduralTexture>();
    texture->SetFormat(1);
    texture->SetBakedData(std::vector<uint8_t>(64, 7), TextureParameters{4, 4, 1, 4});
    seeds.Add("texture", StoredSeed(2, *texture));
    DestroySingleObject(texture);
    DestroySingleObject(material);
    DestroySingleObject(package);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartProcedural();
    if (size == 0)
        return 0;
    Object* object = CreateObjectOfClass(kStoredClasses[data[0] % 3], 0, kMemBaseObject, kCreateObjectDefault);
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data + 1, data + size);
    ReadObjectFromMemory(*object, bytes, 0);
    if (object->GetClassID() == kProceduralMaterialClassID)
    {
        auto* material = static_cast<ProceduralMaterial*>(object);
        ProceduralInputValue value;
        value.value[0] = 3.7f;
        value.value[1] = -12.5f;
        value.value[2] = 1e9f;
        for (size_t index = 0; index < material->GetInputs().size(); ++index)
            material->ApplyInputValue(material->GetInputs()[index].name, value);
        material->ResolveReferences(true);
        material->UpdateAlphaSourceUIDs();
    }
    else if (object->GetClassID() == kProceduralTextureClassID)
    {
        auto* texture = static_cast<ProceduralTexture*>(object);
        texture->AwakeFromLoadThreaded();
        texture->UploadToGfxDevice();
    }
    DestroySingleObject(object);
    return 0;
}
