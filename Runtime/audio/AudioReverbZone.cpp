/*
 * Keeps one kit reverb in step with a zone's serialized fields and its game object's position. A
 * preset picks either a row of the preset table or the zone's own fields, and GetReverbProperties
 * turns that choice into the record the kit takes. Enabling the zone makes or reactivates the
 * reverb and lists the zone with the audio manager, whose updates then move it. Disabling silences
 * the reverb but keeps it for the next enable; the destructor releases it. While no kit reverb
 * exists, the methods that push values return without effect.
 */
#include "Runtime/audio/AudioReverbZone.h"

#include <algorithm>
#include <limits>

#include "Runtime/audio/AudioFilters.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The meta flags every zone field carries.
constexpr uint32_t kReverbZoneFieldMetaFlags = 4;
// The flags of a record built from the fields.
constexpr unsigned int kUserReverbFlags = 831;

// A clamp that gives a value that is no number the lower bound, as it gives one below it:
// std::clamp would keep it, and the kit's reverb would then be given none.
float ClampZoneField(float value, float lower, float upper)
{
    // A comparison with NaN is false, so NaN ends at the lower bound. With the decay time's bounds
    // of 0.1 and 20, NaN gives 0.1, 25 gives 20 and 3 stays 3.
    return value > lower ? std::min(value, upper) : lower;
}
}  // namespace

// The fields start out holding the record of the default preset 1, not the plain initial values of
// the header.
AudioReverbZone::AudioReverbZone(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    ApplyPreset();
}

// Releases the kit reverb and unlinks the node; a node left in the manager's list would point to a
// deleted zone at the next update.
AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
    m_Node.RemoveFromList();
}

void AudioReverbZone::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// The quoted names identify the fields in stored data, so renaming one would cut it off from
// values already saved. The preset is stored beside the fields it fills, and AwakeFromLoad decides
// which of the two counts.
template <class TransferFunction>
void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_Room, "m_Room", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_RoomHF, "m_RoomHF", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_DecayTime, "m_DecayTime", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_Reflections, "m_Reflections", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_Reverb, "m_Reverb", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_HFReference, "m_HFReference", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_Diffusion, "m_Diffusion", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_Density, "m_Density", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_LFReference, "m_LFReference", kReverbZoneFieldMetaFlags);
    transfer.Transfer(m_RoomLF, "m_RoomLF", kReverbZoneFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioReverbZone)

void AudioReverbZone::CheckConsistency()
{
    Behaviour::CheckConsistency();
    // An infinite upper bound leaves the distance open above; just negative values and NaN are
    // changed, both to 0.
    m_MinDistance = ClampZoneField(m_MinDistance, 0.0f, std::numeric_limits<float>::infinity());
    // Uses the minimum as its lower bound, so the minimum must be repaired first. A minimum of 10
    // with a maximum of 4 gives a maximum of 10, and a NaN maximum also becomes 10.
    m_MaxDistance = ClampZoneField(m_MaxDistance, m_MinDistance, std::numeric_limits<float>::infinity());
    // The whole-number fields can use std::clamp directly, since an integer cannot be NaN.
    m_Room = std::clamp(m_Room, -10000, 0);
    m_RoomHF = std::clamp(m_RoomHF, -10000, 0);
    m_DecayTime = ClampZoneField(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = ClampZoneField(m_DecayHFRatio, 0.1f, 2.0f);
    m_Reflections = std::clamp(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = ClampZoneField(m_ReflectionsDelay, 0.0f, 0.3f);
    m_Reverb = std::clamp(m_Reverb, -10000, 2000);
    m_ReverbDelay = ClampZoneField(m_ReverbDelay, 0.0f, 0.1f);
    m_HFReference = ClampZoneField(m_HFReference, 1000.0f, 20000.0f);
    m_RoomRolloffFactor = ClampZoneField(m_RoomRolloffFactor, 0.0f, 10.0f);
    m_Diffusion = ClampZoneField(m_Diffusion, 0.0f, 100.0f);
    m_Density = ClampZoneField(m_Density, 0.0f, 100.0f);
    m_LFReference = ClampZoneField(m_LFReference, 20.0f, 1000.0f);
    m_RoomLF = std::clamp(m_RoomLF, -10000, 0);
}

// Sets the distances and the preset by hand and lets ApplyPreset fill the remaining fields, so the
// two cannot disagree after a reset.
void AudioReverbZone::Reset()
{
    Behaviour::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    ApplyPreset();
}

// Asks the preset table first; when it has no row for the number, the record is built from the
// zone's fields. The zone itself is not changed, so ApplyPreset can copy the result back into
// those same fields.
SoundKit::ReverbProperties AudioReverbZone::GetReverbProperties(int preset) const
{
    SoundKit::ReverbProperties record;
    if (const ReverbPresetProperties* row = GetReverbPreset(preset))
    {
        record.environment = row->environment;
        record.environmentDiffusion = row->environmentDiffusion;
        record.room = row->room;
        record.roomHF = row->roomHF;
        record.roomLF = row->roomLF;
        record.decayTime = row->decayTime;
        record.decayHFRatio = row->decayHFRatio;
        record.decayLFRatio = row->decayLFRatio;
        record.reflections = row->reflections;
        record.reflectionsDelay = row->reflectionsDelay;
        record.reverb = row->reverb;
        record.reverbDelay = row->reverbDelay;
        record.modulationTime = row->modulationTime;
        record.modulationDepth = row->modulationDepth;
        record.hfReference = row->hfReference;
        record.lfReference = row->lfReference;
        record.diffusion = row->diffusion;
        record.density = row->density;
        record.flags = row->flags;
        return record;
    }
    // The environment, its diffusion, the low-frequency decay ratio, the modulation and the flags
    // have no field in the zone, so a record built from the fields takes fixed values for them.
    record.environment = -1;
    record.environmentDiffusion = 1.0f;
    record.room = m_Room;
    record.roomHF = m_RoomHF;
    record.roomLF = m_RoomLF;
    record.decayTime = m_DecayTime;
    record.decayHFRatio = m_DecayHFRatio;
    record.decayLFRatio = 1.0f;
    record.reflections = m_Reflections;
    record.reflectionsDelay = m_ReflectionsDelay;
    record.reverb = m_Reverb;
    record.reverbDelay = m_ReverbDelay;
    record.modulationTime = 0.25f;
    record.modulationDepth = 0.0f;
    record.hfReference = m_HFReference;
    record.lfReference = m_LFReference;
    record.diffusion = m_Diffusion;
    record.density = m_Density;
    record.flags = kUserReverbFlags;
    return record;
}

// For a table preset this overwrites the fields with the row. For a preset without a row the
// record came from the fields, so they are copied onto themselves and user values survive; the
// room rolloff becomes 0 in both cases.
void AudioReverbZone::ApplyPreset()
{
    const SoundKit::ReverbProperties record = GetReverbProperties(m_ReverbPreset);
    m_Room = record.room;
    m_RoomHF = record.roomHF;
    m_RoomLF = record.roomLF;
    m_DecayTime = record.decayTime;
    m_DecayHFRatio = record.decayHFRatio;
    m_Reflections = record.reflections;
    m_ReflectionsDelay = record.reflectionsDelay;
    m_Reverb = record.reverb;
    m_ReverbDelay = record.reverbDelay;
    m_HFReference = record.hfReference;
    m_LFReference = record.lfReference;
    m_Diffusion = record.diffusion;
    m_Density = record.density;
    m_RoomRolloffFactor = 0.0f;
}

// A zone without a game object or transform gets the default vector instead of failing.
SoundKit::Vector AudioReverbZone::GetWorldPosition()
{
    GameObject* gameObject = GetGameObject();
    Component* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return SoundKit::Vector();
    const Vector3f position = static_cast<Transform*>(transform)->GetPosition();
    return SoundKit::Vector{position.x, position.y, position.z};
}

// Loaded field values count just for a preset without a table row; otherwise ApplyPreset replaces
// them. The push to the kit does nothing until SetupReverb has made the reverb.
void AudioReverbZone::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    ApplyPreset();
    ApplyToReverb();
}

// Sends placement and properties together. Update sends the placement alone, so a changed preset
// or reverb field reaches the kit through this method.
void AudioReverbZone::ApplyToReverb()
{
    if (m_KitReverb == nullptr)
        return;
    const SoundKit::Vector position = GetWorldPosition();
    m_KitReverb->set3DAttributes(&position, m_MinDistance, m_MaxDistance);
    const SoundKit::ReverbProperties record = GetReverbProperties(m_ReverbPreset);
    m_KitReverb->setProperties(&record);
}

void AudioReverbZone::Update()
{
    if (m_KitReverb == nullptr)
        return;
    const SoundKit::Vector position = GetWorldPosition();
    m_KitReverb->set3DAttributes(&position, m_MinDistance, m_MaxDistance);
}

// Can be called again at any time: an existing reverb is reused, and with no kit system the call
// leaves m_KitReverb null so that a later call can still make it.
void AudioReverbZone::SetupReverb()
{
    AudioManager* manager = GetAudioManagerPointer();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return;
    SoundKit::System* system = manager->GetFMODSystem();
    if (m_KitReverb == nullptr)
    {
        const int result = system->createReverb(&m_KitReverb);
        if (result != SoundKit::kOk)
        {
            LogError(SoundKit::ResultText(result));
            // Null after a failure, so that Update and ReleaseReverb skip it and the next
            // SetupReverb tries again.
            m_KitReverb = nullptr;
            return;
        }
    }
    // Needed for a reused reverb as well, since RemoveFromManager switched it off.
    m_KitReverb->setActive(true);
    ApplyToReverb();
    // Updates the kit at once, so the new reverb does not wait for the manager's next update.
    system->update();
}

// The zone is listed even if its reverb could not be made; its Update then returns at the null
// check.
void AudioReverbZone::AddToManager()
{
    SetupReverb();
    if (AudioManager* manager = GetAudioManagerPointer())
        manager->AddReverbZone(*this);
}

// Switches the reverb off without releasing it, so enabling the zone again finds it in
// SetupReverb. Unlinking the node ends the manager's per-frame calls.
void AudioReverbZone::RemoveFromManager()
{
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(false);
    m_Node.RemoveFromList();
}

// Clearing the pointer makes a second release harmless and lets SetupReverb build a new reverb.
void AudioReverbZone::ReleaseReverb()
{
    if (m_KitReverb != nullptr)
        m_KitReverb->release();
    m_KitReverb = nullptr;
}
