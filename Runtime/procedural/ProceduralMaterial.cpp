/*
 * Keeps a procedural material's inputs, textures and package reference, and decides when its
 * textures are generated. Loading resolves the references and queues the material, on the loading
 * thread or in AwakeFromLoad, depending on the mode. Input changes take two steps: SetInputValue
 * queues a value, and ApplyInputValue later rounds, clamps and stores it under one mutex shared by
 * all materials. Linked data is shared and counted, so it must be given up through
 * ReleaseLinkedData, which also flags the inputs to be sent again. A clone borrows its source's
 * textures until its first rebuild copies them.
 */
#include "Runtime/procedural/ProceduralMaterial.h"

#include <algorithm>
#include <cmath>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/sync/Mutex.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/procedural/ProceduralLinking.h"
#include "Runtime/procedural/ProceduralPackage.h"
#include "Runtime/procedural/ProceduralQueue.h"
#include "Runtime/procedural/ProceduralTexture.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/textures/Texture2D.h"

namespace
{
constexpr uint32_t kClearedOnReadFlags = 0x1 | kProceduralChangedWhileDeferred;

// Loading does not queue a rebuild for these two behaviours, and CloneTextures flags them as
// queued while deferred.
bool IsDeferredBehavior(int behavior)
{
    return behavior == 0 || behavior == 5;
}

// Add a half and truncate, as the kit rounds its integer inputs.
float RoundForKit(float value)
{
    // 2.6 becomes 3, but -2.6 becomes -2, because the sum -2.1 is cut towards zero. std::round
    // would give -3, so it is no replacement.
    return std::trunc(value + 0.5f);
}
}

template <class TransferFunction>
void ProceduralValue::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    TRANSFER(texture);
}

template <class TransferFunction>
void ProceduralEnumItem::Transfer(TransferFunction& transfer)
{
    TRANSFER(value);
    TRANSFER(text);
}

template <class TransferFunction>
void ProceduralInput::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(label);
    TRANSFER(group);
    TRANSFER(type);
    TRANSFER(value);
    TRANSFER(internalType);
    TRANSFER(internalIndex);
    TRANSFER(internalIdentifier);
    TRANSFER(componentLabels);
    TRANSFER(minimum);
    TRANSFER(maximum);
    TRANSFER(step);
    TRANSFER(flags);
    TRANSFER(alteredTexturesUID);
    TRANSFER(enumValues);
    // Nothing has been sent to a kit handle for a freshly read input, so it is marked for sending
    // whatever flags the data held.
    if constexpr (TransferFunction::IsReading())
        flags = (flags | kProceduralInputResend) & ~kProceduralInputClearedOnRead;
}

template <class TransferFunction>
void ProceduralHash::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]", "bytes[4]",  "bytes[5]",
                                           "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]", "bytes[10]", "bytes[11]",
                                           "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int index = 0; index < 16; ++index)
        transfer.Transfer(bytes[index], kNames[index]);
}

// Types 0 to 3 hold one to four floats, type 4 one integer, and 8 to 10 two to four integers, so
// type 9 gives 3. Types 5 to 7 and values outside the table give 0, which makes the component
// loops in ApplyInputValue do nothing.
int ProceduralComponentCount(int internalType)
{
    static const int kCounts[11] = {1, 2, 3, 4, 1, 0, 0, 0, 2, 3, 4};
    return internalType >= 0 && internalType <= 10 ? kCounts[internalType] : 0;
}

bool IsProceduralIntegerType(int internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

ProceduralMaterial::ProceduralMaterial(MemLabel label, ObjectCreationMode mode) : Darev::Material(label, mode)
{
    if (ProceduralQueue* queue = GetProceduralQueue())
        m_LevelStamp = queue->GetLevelCounter();
}

// Must be entered with the object map locked, as it unlocks the map and locks it again. The queue
// is told first, so the linked data is not released while the worker may still be using it.
ProceduralMaterial::~ProceduralMaterial()
{
    if (ProceduralQueue* queue = GetProceduralQueue())
    {
        // The worker may need the object map to finish the record this waits for.
        UnlockObjectMap();
        queue->NotifyDestruction(this);
        LockObjectMap();
    }
    ReleaseLinkedData();
    m_ImageInputs.clear();
}

// The object is given its ID and defaults before it wakes, because waking may queue it. Returns
// null when the object cannot be produced.
ProceduralMaterial* ProceduralMaterial::Create(AwakeFromLoadMode mode)
{
    auto* material =
        static_cast<ProceduralMaterial*>(ProduceObject<ProceduralMaterial>(kMemBaseObject, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    Object::AllocateAndAssignInstanceID(material);
    material->Reset();
    material->AwakeFromLoad(mode);
    return material;
}

Mutex& ProceduralMaterial::GetInputMutex()
{
    static Mutex mutex;
    return mutex;
}

template <class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Width);
    TRANSFER(m_Height);
    TRANSFER(m_GenerateMipmaps);
    transfer.Align();
    TRANSFER(m_Textures);
    TRANSFER(m_Flags);
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    TRANSFER(m_ProceduralPackage);
    TRANSFER(m_Inputs);
    TRANSFER(m_PrototypeName);
    TRANSFER(m_AnimationUpdateRate);
    TRANSFER(m_Hash);
    // A material read from data starts with no deferred change pending, even if the bit was set
    // when it was written.
    if constexpr (TransferFunction::IsReading())
        m_Flags &= ~kClearedOnReadFlags;
    else
        m_Flags &= ~kProceduralChangedWhileDeferred;
}

IMPLEMENT_OBJECT_SERIALIZE(ProceduralMaterial)

void ProceduralMaterial::SetPackage(ProceduralPackage* package)
{
    // The reference and the resolved pointer are set together, so linking sees the new package
    // without another ResolveReferences.
    m_ProceduralPackage = PPtr<ProceduralPackage>(package);
    m_Package = package;
}

// Can be called again after the references change, as Clone and CloneTextures do. It sets the
// broken flag but does not clear it.
void ProceduralMaterial::ResolveReferences(bool threaded)
{
    if (m_Textures.empty())
        SetFlag(kProceduralBroken, true);

    m_Package = m_ProceduralPackage.Get();
    if (m_Package == nullptr)
    {
        if (threaded)
            m_ProceduralPackage = PPtr<ProceduralPackage>();
        if (m_LoadingBehavior != 3)
            SetFlag(kProceduralBroken, true);
    }

    size_t imageIndex = 0;
    // Image inputs are paired with m_ImageInputs by order, other types not counted: the second
    // image input uses entry 1 wherever it stands in m_Inputs. The list only grows here, so
    // existing entries are reused.
    for (ProceduralInput& input : m_Inputs)
    {
        if (input.internalType != kProceduralKitTypeImage)
            continue;
        if (imageIndex >= m_ImageInputs.size())
            m_ImageInputs.emplace_back();
        Texture2D* texture = input.value.texture.Get();
        if (texture == nullptr && threaded)
            input.value.texture = PPtr<Texture2D>();
        m_ImageInputs[imageIndex++].texture = texture;
    }

    m_ResolvedTextures.resize(m_Textures.size(), nullptr);
    for (size_t index = 0; index < m_Textures.size(); ++index)
    {
        ProceduralTexture* texture = m_Textures[index].Get();
        m_ResolvedTextures[index] = texture;
        // One missing texture breaks the material and ends the walk. Slots after it keep what they
        // held, null on a first resolve, which is why code walking this list checks for null.
        if (texture == nullptr)
        {
            SetFlag(kProceduralBroken, true);
            return;
        }
        texture->SetOwnerMaterial(this);
    }
}

// Needs the resolved textures, so it runs after ResolveReferences. A UID whose upper half is
// already filled is left alone, which makes repeated calls harmless.
void ProceduralMaterial::UpdateAlphaSourceUIDs()
{
    for (ProceduralTexture* texture : m_ResolvedTextures)
    {
        if (texture == nullptr || texture->GetAlphaSource() == 0 || (texture->GetAlphaSourceUID() >> 32) != 0)
            continue;
        for (ProceduralTexture* source : m_ResolvedTextures)
        {
            if (source != nullptr && source->GetType() == texture->GetAlphaSource())
            {
                // The upper half comes from the source texture and the lower half stays. A source
                // UID of 0x0000000700000021 and an alpha UID of 0x15 give 0x0000000700000015.
                const uint64_t upper = source->GetTextureUID() & ~0xFFFFFFFFull;
                texture->SetAlphaSourceUID(upper | (texture->GetAlphaSourceUID() & 0xFFFFFFFFull));
                break;
            }
        }
    }
}

void ProceduralMaterial::AwakeFromLoadThreaded()
{
    Darev::Material::AwakeFromLoadThreaded();
    // Named before it is queued: the worker links by prototype name from then on.
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    ResolveReferences(true);
    UpdateAlphaSourceUIDs();
    // Queued last, once the references and alpha UIDs are in place, since the worker may pick the
    // material up at once.
    if (m_LoadingBehavior == 1 || m_LoadingBehavior == 4)
    {
        if (ProceduralQueue* queue = GetProceduralQueue())
            queue->QueueLoading(this);
    }
}

void ProceduralMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Darev::Material::AwakeFromLoad(mode);
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    ProceduralQueue* queue = GetProceduralQueue();
    // Read on the loading thread (bit 2): its threaded awake resolved and queued it.
    if ((mode & 2) == 0)
    {
        ResolveReferences(false);
        UpdateAlphaSourceUIDs();
        if (!IsDeferredBehavior(m_LoadingBehavior) && queue != nullptr)
            queue->QueueRebuild(this);
    }
    if (queue != nullptr)
        queue->RegisterAnimated(this);
}

// A pending clone must get its own textures first, or the rebuild would write into those of its
// source. CloneTextures queues the work itself, hence the return.
void ProceduralMaterial::RebuildTextures()
{
    if (HasFlag(kProceduralClonePending))
    {
        CloneTextures();
        return;
    }
    if (IsPlayModeActive() && m_LoadingBehavior == 3)
        return;
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->QueueRebuild(this);
}

void ProceduralMaterial::CloneTextures()
{
    // Cleared before the early return too, so in play mode a clone with loading behaviour 3 goes
    // on using its source's textures.
    SetFlag(kProceduralClonePending, false);
    if (IsPlayModeActive() && m_LoadingBehavior == 3)
        return;
    // A missing source or a failed copy leaves an empty reference, and ResolveReferences below
    // then marks the material broken.
    for (PPtr<ProceduralTexture>& reference : m_Textures)
    {
        ProceduralTexture* source = reference.Get();
        ProceduralTexture* clone = source != nullptr ? ProceduralTexture::Clone(*source, *this) : nullptr;
        reference = PPtr<ProceduralTexture>(clone);
    }
    // The inputs were copied from the source along with their flags, but none of their values has
    // reached a handle of this material.
    for (ProceduralInput& input : m_Inputs)
        input.flags |= kProceduralInputResend;
    ResolveReferences(false);
    if (IsDeferredBehavior(m_LoadingBehavior))
        SetFlag(kProceduralQueuedWhileDeferred, true);
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->QueueLoading(this);
}

// No textures are copied here: the references still point at the source's, and the pending flag
// makes the first RebuildTextures copy them. Linked data is not carried over either.
ProceduralMaterial* ProceduralMaterial::Clone(ProceduralMaterial& source)
{
    ProceduralMaterial* material = Create(kAwakeInstantiated);
    if (material == nullptr)
        return nullptr;
    material->m_ProceduralPackage = source.m_ProceduralPackage;
    material->m_PrototypeName = source.m_PrototypeName;
    material->m_Width = source.m_Width;
    material->m_Height = source.m_Height;
    material->m_Textures = source.m_Textures;
    material->m_AnimationUpdateRate = source.m_AnimationUpdateRate;
    material->m_Inputs = source.m_Inputs;
    material->m_LoadingBehavior = source.m_LoadingBehavior;
    // Assigning the flags whole also drops the broken flag that waking without textures can set.
    // The fixed-size flag is not inherited, so the clone's size and seed inputs stay changeable
    // without a relink.
    material->m_Flags = (source.m_Flags & ~(kProceduralClonePending | kProceduralFixedOutputSize |
                                            kProceduralSharedLinkedData)) |
                        kProceduralClonePending | kProceduralSharedLinkedData;
    material->ResolveReferences(false);
    return material;
}

// Returns the first match, or null. The pointer goes into m_Inputs, so it is good only until that
// vector changes.
ProceduralInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (ProceduralInput& input : m_Inputs)
    {
        if (input.name == name)
            return &input;
    }
    return nullptr;
}

// The stored value does not change here; the queue gets the request. A name the material does not
// have is ignored.
void ProceduralMaterial::SetInputValue(const std::string& name, const ProceduralInputValue& value)
{
    ScopedLock<Mutex> lock(GetInputMutex());
    if (FindInput(name) == nullptr)
        return;
    if (ProceduralQueue* queue = GetProceduralQueue())
        queue->QueueInput(this, name, value);
}

// The name is looked up afresh, because the inputs may have changed since the value was queued.
// Adjustments are made on a copy, and the input is written only at the end.
void ProceduralMaterial::ApplyInputValue(const std::string& name, const ProceduralInputValue& given)
{
    ScopedLock<Mutex> lock(GetInputMutex());
    ProceduralInput* input = FindInput(name);
    if (input == nullptr)
        return;
    ProceduralInputValue value = given;
    const int count = ProceduralComponentCount(input->internalType);
    if (input->type == kProceduralInputEnumeration && !input->enumValues.empty())
    {
        // Compared as doubles, which hold every item exactly: a NaN or a value past the int range
        // is no item, where a cast to int would be undefined and could meet the lowest item.
        const double integer = std::trunc(static_cast<double>(value.value[0]));
        const bool isItem =
            std::any_of(input->enumValues.begin(), input->enumValues.end(),
                        [integer](const ProceduralEnumItem& item) { return static_cast<double>(item.value) == integer; });
        // With items 1, 2 and 5, a value of 3 matches none and becomes 1, the first item.
        if (!isItem)
            value.value[0] = static_cast<float>(input->enumValues.front().value);
    }
    else
    {
        const bool integer = IsProceduralIntegerType(input->internalType);
        for (int component = 0; component < count; ++component)
        {
            float& v = value.value[component];
            if ((input->flags & kProceduralInputClamp) != 0)
            {
                // Whole-number bounds keep the result whole: with a maximum of 4.9, a value of 7.2
                // rounds to 7 and is held to 4. A NaN ends up at the minimum, since comparisons
                // with it are false.
                const float low = integer ? std::trunc(input->minimum) : input->minimum;
                const float high = integer ? std::trunc(input->maximum) : input->maximum;
                if (integer)
                    v = RoundForKit(v);
                // The minimum wins when the bounds cross.
                v = std::max(low, std::min(v, high));
            }
            else if (integer)
            {
                v = RoundForKit(v);
            }
        }
    }

    bool changed = false;
    if (input->type == kProceduralInputTexture)
    {
        // Textures are not compared with the old one, so setting the same texture again also
        // counts as a change.
        input->value.texture = PPtr<Texture2D>(value.texture);
        changed = true;
    }
    else
    {
        for (int component = 0; component < count; ++component)
        {
            if (input->value.scalar[component] != value.value[component])
                changed = true;
        }
        if (changed)
            std::copy(value.value, value.value + count, input->value.scalar);
    }
    if (changed)
    {
        input->flags |= kProceduralInputChanged;
        if (m_LoadingBehavior == 4 || m_LoadingBehavior == 5)
            SetFlag(kProceduralChangedWhileDeferred, true);
    }

    // The linked binary holds this input as a constant, so a new value needs a new link. Clearing
    // the flag first keeps it an ordinary input this time, and later changes skip the relink. The
    // old data is released before packing sets the new record, and that release also marks the
    // inputs for sending.
    if (HasFlag(kProceduralFixedOutputSize) && IsFixedWhenLinkedInput(name))
    {
        SetFlag(kProceduralFixedOutputSize, false);
        ReleaseLinkedData();
        std::vector<ProceduralMaterial*> materials{this};
        PackProceduralMaterials(materials);
    }
}

// The rate is in milliseconds, and a rate below 1 turns animation off. With a rate of 40 and a
// last update at 2.0, a time of 2.03 is skipped and 2.05 goes through. A time before the last one
// also goes through, so a clock set back does not stall the animation.
void ProceduralMaterial::UpdateAnimation(float time)
{
    if (m_AnimationUpdateRate < 1)
        return;
    const float next = m_LastAnimationTime + static_cast<float>(m_AnimationUpdateRate) / 1000.0f;
    if (!(time < m_LastAnimationTime || time > next))
        return;
    m_LastAnimationTime = time;
    ProceduralInputValue value;
    value.value[0] = time;
    // Queued before the rebuild, so that the rebuild finds the new time.
    SetInputValue("$time", value);
    RebuildTextures();
}

// Does nothing without linked data, so it can be called freely. The last user frees the record,
// handle first, because the handle was created from the binary.
void ProceduralMaterial::ReleaseLinkedData()
{
    if (m_LinkedData == nullptr)
        return;
    if (--m_LinkedData->referenceCount <= 0)
    {
        if (m_LinkedData->handle != nullptr)
            ProceduralKitReleaseHandle(m_LinkedData->handle);
        // The flag alone would leak a private copy made when the package could not keep one.
        if (!m_LinkedData->packageOwnsBinary)
            FreeWithLabel(m_LinkedData->binary, kMemProcedural);
        FreeWithLabel(m_LinkedData, kMemProcedural);
    }
    m_LinkedData = nullptr;
    // The values went to the handle just given up, so the next one must receive all of them again.
    for (ProceduralInput& input : m_Inputs)
        input.flags |= kProceduralInputResend;
}

void ReloadProceduralTextures(bool unload, bool reload)
{
    ProceduralQueue* queue = GetProceduralQueue();
    if (queue == nullptr)
        return;
    std::vector<InstanceID> materials;
    FindObjectsOfClassID(kProceduralMaterialClassID, &materials, false);
    if (materials.empty())
        return;
    // Lets queued work finish first, so the textures below are not changed while the worker is
    // filling them.
    queue->WaitForLevel(nullptr);
    for (InstanceID id : materials)
    {
        // IDs were collected, not pointers, so an object that has gone since is simply skipped.
        Object* object = FindObjectInMap(id);
        if (object == nullptr || object->GetClassID() != kProceduralMaterialClassID)
            continue;
        auto* material = static_cast<ProceduralMaterial*>(object);
        bool rebuild = false;
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            if (texture == nullptr)
                continue;
            const int state = texture->GetUploadState();
            if (state == kProceduralBakedUploaded || state == kProceduralGeneratedUploaded)
            {
                texture->ResetDeviceParameters();
                rebuild = rebuild || reload;
            }
            // Loading behaviour 3 is unloaded and uploaded directly, because RebuildTextures does
            // not regenerate it in play mode. For other behaviours this branch needs reload to be
            // false, so they are only unloaded here and come back through the rebuild.
            if (material->GetLoadingBehavior() == 3 || (unload && !reload))
            {
                if (unload)
                    texture->UnloadFromGfxDevice(false);
                if (reload)
                    texture->UploadToGfxDevice();
            }
        }
        if (rebuild)
            material->RebuildTextures();
    }
    // Waits again, so the rebuilds queued above are not left pending when the caller continues.
    queue->WaitForLevel(nullptr);
}
