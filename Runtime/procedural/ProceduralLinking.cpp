/*
 * Turns a batch of procedural materials into one linked kit binary with one kit handle, and gives
 * the counted record of both to the materials that come through. PackProceduralMaterials drives
 * the work: it resets identifiers, pushes packages into a linker, shuffles channels, selects
 * outputs, links, and looks the inputs up again in the new handle. The linker reports renamed
 * identifiers through OnLinkerUIDCollision, so the resets must come before a push and the shuffle
 * after it. A material that fails a step of its own is flagged broken and dropped, while a failed
 * shared step breaks what is left of the batch.
 */
#include "Runtime/procedural/ProceduralLinking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/procedural/ProceduralMaterial.h"
#include "Runtime/procedural/ProceduralPackage.h"
#include "Runtime/procedural/ProceduralQueue.h"
#include "Runtime/procedural/ProceduralTexture.h"
#include "Runtime/core/math/SaturatingInt.h"

namespace
{
// The linker calls back without a context: the material being packed is kept here, only
// during one PackProceduralMaterials call (on one thread at a time: the worker or the input
// path that relinks under the input mutex).
ProceduralMaterial* gMaterialBeingPacked = nullptr;

constexpr uint32_t kLinkerOptions = 19;
constexpr int kShuffleMode = 2;
// Index 0 is a real input, so a failed lookup needs a value that no search reaches.
constexpr uint32_t kNotFound = 0xFFFFFFFFu;

// PackProceduralMaterials skips a material that carries this flag, so a marked one is not linked
// again while the flag stays set.
void MarkBroken(const std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* material : materials)
        material->SetFlag(kProceduralBroken, true);
}

// There is no destructor: whoever calls Create must call Release on the way out, also when Create
// failed, since it may have made the context before a later step went wrong.
struct LinkerPair
{
    ProceduralKitLinkerContext* context = nullptr;
    ProceduralKitLinker* linker = nullptr;

    bool Create()
    {
        // The chain stops at the first error. The callback is set before the linker exists, so
        // renames are reported from the first push on.
        return ProceduralKitCreateLinkerContext(&context, kProceduralKitVersion, kLinkerOptions) == 0 &&
               ProceduralKitSetLinkerCallback(context, kProceduralKitCollisionCallback, &OnLinkerUIDCollision) == 0 &&
               ProceduralKitCreateLinker(&linker, context) == 0;
    }
    void Release()
    {
        // The linker was created from the context, so it goes first. Clearing both pointers
        // afterwards makes a second Release do nothing.
        if (linker != nullptr)
            ProceduralKitReleaseLinker(linker);
        if (context != nullptr)
            ProceduralKitReleaseLinkerContext(context);
        linker = nullptr;
        context = nullptr;
    }
};

ProceduralKitContext* KitContext()
{
    ProceduralQueue* queue = GetProceduralQueue();
    return queue != nullptr ? queue->GetKitContext() : nullptr;
}

// The identifiers of the package's inputs, learnt from a link of the package alone.
bool LearnInputIdentifiers(ProceduralMaterial& material, ProceduralPackage& package)
{
    // A linker of its own keeps this trial link out of the batch's linker, which must receive the
    // package separately.
    LinkerPair pair;
    const void* binary = nullptr;
    size_t size = 0;
    if (!pair.Create() ||
        ProceduralKitPushPackage(pair.linker, package.GetPackageData(), package.GetPackageSize()) != 0 ||
        ProceduralKitLink(pair.linker, &binary, &size) != 0)
    {
        pair.Release();
        LogError("Failed to initialize procedural linker", material.GetInstanceID());
        return false;
    }
    ProceduralKitHandle* handle = nullptr;
    if (ProceduralKitCreateHandle(&handle, KitContext(), binary, size, nullptr) == 0)
    {
        // At this point internalIndex still counts inputs in the package linked alone, which is
        // what this handle holds. A finished pack overwrites it with the index in the shared
        // binary, so the identifiers have to be learnt before that.
        for (ProceduralInput& input : material.GetInputs())
        {
            ProceduralKitInputDescription description{};
            if (ProceduralKitGetInputDescription(handle, input.internalIndex, &description) == 0)
                input.internalIdentifier = description.identifier;
        }
        ProceduralKitReleaseHandle(handle);
    }
    pair.Release();
    return true;
}

// Returns null when the allocation fails, which the caller treats as a failed batch. The caller
// owns the copy and frees it with the same label.
uint8_t* CopyAligned(const void* binary, size_t size)
{
    auto* copy = static_cast<uint8_t*>(AllocateWithLabel(size, 32, kMemProcedural, 0, __FILE__, __LINE__));
    if (copy != nullptr && size != 0)
        std::memcpy(copy, binary, size);
    return copy;
}
}

// Both PVRTC formats share one code, and a format without a case goes out as RGBA. That includes
// ARGB32, whose different byte order is handled by BuildChannelMap instead.
int ProceduralKitFormatCode(int textureFormat)
{
    switch (textureFormat)
    {
    case kTexFormatDXT1:
        return kProceduralKitFormatDXT1;
    case kTexFormatDXT5:
        return kProceduralKitFormatDXT5;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return kProceduralKitFormatPVRTC;
    case kTexFormatETC_RGB4:
        return kProceduralKitFormatETC;
    default:
        return kProceduralKitFormatRGBA;
    }
}

// Works from the texture's current identifier, so it must run after the push has settled renames
// and before the shuffle replaces that identifier.
ProceduralKitChannelMap BuildChannelMap(const ProceduralTexture& texture)
{
    const uint32_t u = texture.GetCurrentIdentifier();
    ProceduralKitChannelMap map{};
    // In red, green, blue, alpha order.
    ProceduralKitChannel channels[4];
    switch (texture.GetLightmapFormat())
    {
    case 3:
        channels[0] = {u, 1, 1.0f, 0.0f};
        channels[1] = {u, 1, 1.0f, 0.0f};
        channels[2] = {u, 1, 1.0f, 0.0f};
        channels[3] = {u, 0, 0.0f, 1.0f};
        map.useScaleAndBias = 1;
        break;
    case 4:
        channels[0] = {u, 0, 0.0f, 1.0f};
        channels[1] = {u, 1, 1.0f, 0.0f};
        channels[2] = {u, 2, 0.0f, 1.0f};
        channels[3] = {u, 3, 0.0f, 1.0f};
        map.useScaleAndBias = 1;
        break;
    default:
    {
        // The grayscale choice is the alpha source's: an output that is its own alpha source
        // keeps its alpha channel (channel 0 would make every plain output's alpha its red).
        const uint32_t lower = static_cast<uint32_t>(texture.GetAlphaSourceUID());
        // Only the low 32 bits of the UID name an output to the linker. A UID of
        // 0x0000000500000012 gives 0x12, and a low half of zero falls back to the texture's own
        // alpha.
        const bool otherSource = texture.GetAlphaSource() != 0 && lower != 0;
        channels[0] = {u, 0, 0.0f, 0.0f};
        channels[1] = {u, 1, 0.0f, 0.0f};
        channels[2] = {u, 2, 0.0f, 0.0f};
        // With another source 0x12, a grayscale one supplies its channel 0 and a coloured one its
        // channel 3. Without another source this is the output's own channel 3.
        channels[3] = {otherSource ? lower : u, otherSource && texture.IsAlphaSourceGrayscale() ? 0u : 3u, 0.0f, 0.0f};
        map.useScaleAndBias = 0;
        break;
    }
    }
    // The channels were built in red, green, blue, alpha order, and this format wants alpha first,
    // so everything moves up one place: map channel 0 takes entry 3, and map channel 1 takes entry
    // 0.
    if (texture.GetTextureFormat() == kTexFormatARGB32)
    {
        map.channels[0] = channels[3];
        map.channels[1] = channels[0];
        map.channels[2] = channels[1];
        map.channels[3] = channels[2];
    }
    else
    {
        std::memcpy(map.channels, channels, sizeof(channels));
    }
    return map;
}

// Stops at the first kit error, leaving later textures unshuffled; the caller then drops the whole
// material, so a half-shuffled one is never selected.
int ShuffleOutputs(ProceduralKitLinker* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<ProceduralInput>& inputs)
{
    for (ProceduralTexture* texture : textures)
    {
        if (texture == nullptr)
            continue;
        // The shuffle gives the output a new identifier. The one from before it is kept here,
        // because the later selection asks for the output by that value.
        texture->SetSelectedOutput(texture->GetCurrentIdentifier());
        const ProceduralKitChannelMap map = BuildChannelMap(*texture);
        uint32_t newIdentifier = 0;
        const int result =
            ProceduralKitShuffleOutput(linker, &newIdentifier, ProceduralKitFormatCode(texture->GetTextureFormat()),
                                       texture->GetMipmaps(), kShuffleMode, &map);
        if (result != 0)
            return result;
        texture->SetCurrentIdentifier(newIdentifier);
        // An input that changes the alpha source now changes this texture too. If an input lists A
        // and texture B takes its alpha from A, B is added to the list. Package identifiers are
        // compared because they stay the same from one link to the next.
        if (texture->GetAlphaSource() != 0)
        {
            const uint32_t alphaSource = texture->GetAlphaSourcePackageIdentifier();
            for (ProceduralInput& input : inputs)
            {
                if (input.alteredTexturesUID.count(alphaSource) != 0)
                    input.alteredTexturesUID.insert(texture->GetPackageIdentifier());
            }
        }
    }
    return 0;
}

// The comparison is against the package's identifiers, not the current ones, so a rename is
// matched to what the package originally called the output or input.
void OnLinkerUIDCollision(int kind, uint32_t oldIdentifier, uint32_t newIdentifier)
{
    ProceduralMaterial* material = gMaterialBeingPacked;
    // Without a material being packed there is nothing to rename, so the report is dropped.
    if (material == nullptr)
        return;
    if (kind == kProceduralKitCollisionOutput)
    {
        // No early exit here: one output can be a texture of its own and also the alpha source of
        // several others, and each of those references must follow the rename.
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            if (texture == nullptr)
                continue;
            if (texture->GetPackageIdentifier() == oldIdentifier)
                texture->SetCurrentIdentifier(newIdentifier);
            if (texture->GetAlphaSourcePackageIdentifier() == oldIdentifier)
                texture->SetAlphaSourceCurrentIdentifier(newIdentifier);
        }
    }
    else if (kind == kProceduralKitCollisionInput)
    {
        for (ProceduralInput& input : material->GetInputs())
        {
            if (input.internalIdentifier == oldIdentifier)
            {
                input.linkedIdentifier = newIdentifier;
                break;
            }
        }
    }
}

// Broken materials in the list are passed over, and an empty list does nothing. Results are
// reported through the broken flag and the linked data set on each material, as there is no return
// value.
void PackProceduralMaterials(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    // The worker links materials it loads while an input change may relink one on the main
    // thread: the packages' pushed state and the material being packed are one call's.
    static Mutex linkMutex;
    // ApplyInputValue arrives here already holding the input mutex, so the lock order is input
    // first, then link. Taking the input mutex inside this function from another thread could
    // deadlock against it.
    ScopedLock<Mutex> linkLock(linkMutex);
    LinkerPair pair;
    if (!pair.Create())
    {
        pair.Release();
        LogError("Failed to initialize procedural linker");
        MarkBroken(materials);
        return;
    }

    std::vector<ProceduralMaterial*> packed;
    std::vector<std::string> prototypesPacked;
    for (ProceduralMaterial* material : materials)
    {
        if (material->HasFlag(kProceduralBroken))
            continue;
        ProceduralPackage* package = material->GetPackage();
        if (package == nullptr)
        {
            // Loading behaviour 3 accepts a missing package when resolving; there is nothing
            // to link it from.
            LogError("Failed to pack procedural material (no package)", material->GetInstanceID());
            material->SetFlag(kProceduralBroken, true);
            continue;
        }
        // Set before the trial link and the push, since the callback can fire during both.
        gMaterialBeingPacked = material;
        // Start again from the package's names: a relinked texture still carries the shuffled
        // identifier of its last link, and the push only reports names that collide.
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            if (texture != nullptr)
                texture->SetCurrentIdentifier(texture->GetPackageIdentifier());
        }
        std::vector<ProceduralInput>& inputs = material->GetInputs();
        // The first input stands for the rest: an identifier of zero there means they have not
        // been learnt yet. Later links skip the trial link.
        if (!inputs.empty() && inputs.front().internalIdentifier == 0 && !LearnInputIdentifiers(*material, *package))
        {
            material->SetFlag(kProceduralBroken, true);
            continue;
        }
        // The default for inputs that do not collide. It must precede the push, or it would wipe
        // out the renames the callback writes.
        for (ProceduralInput& input : inputs)
            input.linkedIdentifier = input.internalIdentifier;
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            if (texture != nullptr)
                texture->SetAlphaSourceCurrentIdentifier(texture->GetAlphaSourcePackageIdentifier());
        }

        // A second material of one prototype needs its own instance of the graph.
        const bool samePrototypeEarlier = std::find(prototypesPacked.begin(), prototypesPacked.end(),
                                                    material->GetPrototypeName()) != prototypesPacked.end();
        // Materials of different prototypes can share one push of a package. With prototypes P, Q
        // and P on one package, the first P pushes, Q reuses that push, and the second P pushes
        // again.
        if (!package->m_Pushed || samePrototypeEarlier)
        {
            if (ProceduralKitPushPackage(pair.linker, package->GetPackageData(), package->GetPackageSize()) != 0)
            {
                LogError("Failed to pack procedural material (LinkerPushPackage)", material->GetInstanceID());
                material->SetFlag(kProceduralBroken, true);
                continue;
            }
        }
        package->m_Pushed = true;
        package->m_PushedPrototypes.insert(material->GetPrototypeName());
        prototypesPacked.push_back(material->GetPrototypeName());

        // A failure from here on leaves the package in the linker. The material is not added to
        // the packed list, so its outputs are not selected.
        const int shuffled = ShuffleOutputs(pair.linker, material->GetResolvedTextures(), inputs);
        if (shuffled != 0)
        {
            LogError(FormatString("Failed to pack procedural material (ShuffleOutputs, %d)", shuffled));
            material->SetFlag(kProceduralBroken, true);
            continue;
        }
        // These inputs become constants of the linked binary, so they can be missing from the
        // handle's inputs later. ApplyInputValue clears the flag and relinks when one of them has
        // to change.
        if (material->HasFlag(kProceduralFixedOutputSize))
        {
            for (ProceduralInput& input : inputs)
            {
                if (!IsFixedWhenLinkedInput(input.name))
                    continue;
                int32_t values[4];
                // The values are stored as floats, and a plain cast of a float outside the int
                // range is undefined, hence the saturating conversion.
                for (int component = 0; component < 4; ++component)
                    values[component] = SaturatingInt32(input.value.scalar[component]);
                if (ProceduralKitSetConstantInput(pair.linker, input.linkedIdentifier, values) != 0)
                    break;
            }
        }
        packed.push_back(material);
    }
    // The pushes are over, so a later callback must not touch the last material.
    gMaterialBeingPacked = nullptr;

    if (!packed.empty())
    {
        // Begin with nothing selected, so that the binary is built for the outputs asked for below
        // and not for whatever else the pushed packages contain.
        if (ProceduralKitSelectOutputs(pair.linker, kProceduralKitUnselectAll, 0) != 0)
        {
            LogError("Failed to pack procedural materials (LinkerSelectOutputs)");
            MarkBroken(packed);
            packed.clear();
        }
        else
        {
            // Walking backwards lets a failed material be erased on the spot: the entries that
            // shift down have already been visited.
            for (size_t index = packed.size(); index-- > 0;)
            {
                ProceduralMaterial* material = packed[index];
                for (ProceduralTexture* texture : material->GetResolvedTextures())
                {
                    if (texture == nullptr)
                        continue;
                    const int result =
                        ProceduralKitSelectOutputs(pair.linker, kProceduralKitSelect, texture->GetSelectedOutput());
                    if (result != 0)
                    {
                        LogError(FormatString("Failed to pack procedural material (LinkerSelect, %d)", result),
                                 material->GetInstanceID());
                        material->SetFlag(kProceduralBroken, true);
                        packed.erase(packed.begin() + static_cast<std::ptrdiff_t>(index));
                        break;
                    }
                }
            }
        }
    }

    // Covers the whole input list, broken materials included, because a package may have been
    // pushed before its material failed. A push mark left behind would make the next call skip a
    // push that its new linker needs.
    auto releaseLinking = [&]() {
        for (ProceduralMaterial* material : materials)
        {
            if (ProceduralPackage* package = material->GetPackage())
            {
                package->m_Pushed = false;
                package->m_PushedPrototypes.clear();
            }
        }
        pair.Release();
    };
    if (packed.empty())
    {
        releaseLinking();
        return;
    }

    // Raw memory with the object constructed in place, so the record is released with
    // FreeWithLabel and not with delete.
    auto* record = static_cast<ProceduralLinkedData*>(
        AllocateWithLabel(sizeof(ProceduralLinkedData), alignof(ProceduralLinkedData), kMemProcedural, 0, __FILE__,
                          __LINE__));
    if (record == nullptr)
    {
        LogError("Could not allocate memory for procedural data (PackProceduralMaterials)");
        MarkBroken(packed);
        releaseLinking();
        return;
    }
    new (record) ProceduralLinkedData();

    // The count is of the materials still packed, not of those passed in. A binary joining several
    // materials belongs to no single prototype and is not stored in a package.
    ProceduralMaterial* single = packed.size() == 1 ? packed.front() : nullptr;
    const bool sharedThroughPackage = single != nullptr && single->HasFlag(kProceduralSharedLinkedData);
    ProceduralPackage* singlePackage = single != nullptr ? single->GetPackage() : nullptr;
    // A stored binary saves the link, but the push and shuffle above have still run, and they set
    // the identifiers that the input lookup and the textures use.
    const bool reuseStored = sharedThroughPackage && singlePackage->HasLinkedData(single->GetPrototypeName());

    const void* binary = nullptr;
    size_t size = 0;
    if (!reuseStored && ProceduralKitLink(pair.linker, &binary, &size) != 0)
    {
        LogError("Failed to pack procedural materials (LinkerLink)");
        MarkBroken(packed);
        FreeWithLabel(record, kMemProcedural);
        releaseLinking();
        return;
    }

    bool packageOwnsBinary = false;
    if (sharedThroughPackage)
    {
        const std::string& prototype = single->GetPrototypeName();
        // Failing to store is not fatal: the record gets a private copy instead, and since
        // packageOwnsBinary stays false, the last release frees it.
        if (!reuseStored && !singlePackage->StoreLinkedData(prototype, static_cast<const uint8_t*>(binary), size))
        {
            LogWarning(FormatString("Failed to save linked binary data for material %s", single->GetName()));
            record->binary = CopyAligned(binary, size);
            record->size = size;
        }
        else
        {
            // The package keeps ownership here. The const is cast away only to fit the record's
            // field, and the ownership flag keeps the release code from freeing it.
            record->binary = const_cast<uint8_t*>(singlePackage->GetLinkedData(prototype, &record->size));
            packageOwnsBinary = true;
        }
    }
    else
    {
        record->binary = CopyAligned(binary, size);
        record->size = size;
    }
    if (record->binary == nullptr)
    {
        LogError("Could not allocate memory for procedural linked data");
        MarkBroken(packed);
        FreeWithLabel(record, kMemProcedural);
        releaseLinking();
        return;
    }
    record->packageOwnsBinary = packageOwnsBinary;
    // The linker can go now because the record no longer relies on its output buffer. The handle
    // below is created from record->binary.
    releaseLinking();

    if (ProceduralKitCreateHandle(&record->handle, KitContext(), record->binary, record->size, nullptr) != 0)
    {
        LogError("Failed to pack procedural materials (HandleInit)");
        MarkBroken(packed);
        if (!packageOwnsBinary)
            FreeWithLabel(record->binary, kMemProcedural);
        FreeWithLabel(record, kMemProcedural);
        return;
    }

    // Positions in the joined binary differ from those in a package alone, so every input is
    // looked up again by its linked identifier.
    for (ProceduralMaterial* material : packed)
    {
        bool linked = true;
        for (ProceduralInput& input : material->GetInputs())
        {
            input.internalIndex = kNotFound;
            // The number of inputs is not asked for: the index climbs until the kit returns an
            // error, which ends the search with kNotFound still in place.
            for (uint32_t index = 0;; ++index)
            {
                ProceduralKitInputDescription description{};
                if (ProceduralKitGetInputDescription(record->handle, index, &description) != 0)
                    break;
                if (description.identifier == input.linkedIdentifier)
                {
                    input.internalIndex = index;
                    break;
                }
            }
            // An input linked as a constant may be absent, and its index then stays kNotFound. A
            // missing input of another kind breaks the material.
            const bool fixed = material->HasFlag(kProceduralFixedOutputSize) && IsFixedWhenLinkedInput(input.name);
            if (input.internalIndex == kNotFound && !fixed)
            {
                LogError("Failed to pack procedural materials (InputDescription)", material->GetInstanceID());
                material->SetFlag(kProceduralBroken, true);
                linked = false;
                break;
            }
        }
        if (linked)
        {
            // One reference for each material that takes the record, matched by the decrement in
            // ReleaseLinkedData. A material that failed its lookup holds none.
            ++record->referenceCount;
            material->SetLinkedData(record);
        }
    }
    // Nobody took the record, so no later ReleaseLinkedData would free it. The handle goes before
    // the binary it was created from.
    if (record->referenceCount == 0)
    {
        ProceduralKitReleaseHandle(record->handle);
        if (!packageOwnsBinary)
            FreeWithLabel(record->binary, kMemProcedural);
        FreeWithLabel(record, kMemProcedural);
    }
}
