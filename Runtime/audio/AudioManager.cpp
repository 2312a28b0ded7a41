/*
 * Owns the kit's sound system: creates and configures it, builds the channel groups, and rebuilds
 * everything when the speaker mode changes. Sources, listeners and reverb zones register in
 * intrusive lists, which Update and FixedUpdate walk; Update then lets the kit process the result.
 * Closing must first make the objects drop their kit units, because the system object itself
 * survives a close and is initialised again. Pause state, volume and the last kit error are kept
 * here and shared by the playback and sound creation methods.
 */
#include "Runtime/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioCustomFilter.h"
#include "Runtime/audio/AudioFilters.h"
#include "Runtime/audio/AudioListener.h"
#include "Runtime/audio/AudioReverbZone.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/audio/SoundDataCallbacks.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/memory/MemLabel.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/process/CommandLine.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/settings/PlayerSettings.h"

namespace
{
// The four audio labels of the kit's memory, by the kit's memory type.
constexpr MemLabel kMemAudioKit = 22;
constexpr MemLabel kMemAudioKitStream = 23;
constexpr MemLabel kMemAudioKitSample = 24;
constexpr MemLabel kMemAudioKitDSPBuffers = 25;

// Only the low 16 bits select the label, so 0x00010004 counts as 4 and gets the sample label. The
// match is exact: a combination such as 3 falls to the general label.
MemLabel AudioKitMemLabel(uint32_t type)
{
    switch (type & 0xFFFF)
    {
        case 1:
        case 2: return kMemAudioKitStream;
        case 4: return kMemAudioKitSample;
        case 8: return kMemAudioKitDSPBuffers;
        default: return kMemAudioKit;
    }
}

// The three callbacks derive the label from the type in the same way, so a block is freed under
// the label it was allocated with as long as the kit passes the same type.
void* FMODMemoryAlloc(unsigned int size, uint32_t type)
{
    return AllocateWithLabel(size, 16, AudioKitMemLabel(type), 0, __FILE__, __LINE__);
}

void* FMODMemoryRealloc(void* pointer, unsigned int size, uint32_t type)
{
    return ReallocateWithLabel(pointer, size, 16, AudioKitMemLabel(type), 0, __FILE__, __LINE__);
}

void FMODMemoryFree(void* pointer, uint32_t type)
{
    FreeWithLabel(pointer, AudioKitMemLabel(type));
}

// The platform's audio-session record handed to the kit's init.
struct AudioSessionDriverData
{
    uint32_t category;
    uint8_t reserved;
    uint8_t allowMixing;
};
// The fields fill 4 + 1 + 1 = 6 bytes; the alignment of category normally pads the record to 8.
static_assert(sizeof(AudioSessionDriverData) >= 6);

const int kMaxChannels = 100;
const uint32_t kProfileFlag = 0x20;
}  // namespace

namespace
{
ScriptArray* NewScriptFloatArray(int32_t length)
{
    return ScriptingArrayNew(GetScriptingManager().GetCommonClasses().floatSingle, sizeof(float), length);
}
}  // namespace

// Members are initialised in the order the class declares them, not in the order written here, so
// each array must be declared before the handle made from it.
AudioScriptBuffers::AudioScriptBuffers(int32_t filterLength)
    : m_Filter(NewScriptFloatArray(filterLength)), m_FilterHandle(ScriptingGCHandleNew(m_Filter)),
      m_PCM(NewScriptFloatArray(4096)), m_PCMHandle(ScriptingGCHandleNew(m_PCM))
{
}

AudioScriptBuffers::~AudioScriptBuffers()
{
    ScriptingGCHandleFree(m_FilterHandle);
    ScriptingGCHandleFree(m_PCMHandle);
}

// Returns the kept array itself when the length fits, otherwise a new one holding as many old
// samples as both can hold. Going from 2048 to 4096 copies 2048 floats, 8192 bytes. The new array
// is not stored here, so a caller that wants to keep it must do so itself.
ScriptArray* AudioScriptBuffers::Get(ScriptArray* kept, int32_t length)
{
    const int32_t keptLength = GetScriptingArrayLength(kept);
    if (keptLength == length)
        return kept;
    ScriptArray* array = NewScriptFloatArray(length);
    std::memcpy(ScriptingArrayElementAddress(array, 0, sizeof(float)), ScriptingArrayElementAddress(kept, 0, sizeof(float)),
                static_cast<size_t>(std::min(keptLength, length)) * sizeof(float));
    return array;
}

// Null means the length differs from the kept array's; nothing is allocated or resized here.
float* AudioScriptBuffers::GetKeptFilterSamples(int32_t length) const
{
    if (GetScriptingArrayLength(m_Filter) != length)
        return nullptr;
    return static_cast<float*>(ScriptingArrayElementAddress(m_Filter, 0, sizeof(float)));
}

AudioManager::AudioManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

AudioScriptBuffers& AudioManager::GetScriptBuffers()
{
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished buffers. Once they are made, callers take no lock.
    if (AudioScriptBuffers* made = m_ScriptBuffersMade.load(std::memory_order_acquire))
        return *made;
    // The kit is asked outside the cache's lock: the mixer thread asks for the cache while it
    // holds the kit's lock.
    unsigned int bufferLength = SoundKit::kDefaultDspBufferLength;
    // These defaults serve when there is no system yet.
    int buffers = 0, outputChannels = 2, inputChannels = 2;
    if (m_FMODSystem != nullptr)
    {
        m_FMODSystem->getDSPBufferSize(&bufferLength, &buffers);
        m_FMODSystem->getSoftwareFormat(nullptr, nullptr, &outputChannels, &inputChannels);
    }
    std::lock_guard<std::mutex> lock(m_ScriptBuffersMutex);
    // Checked again under the lock, since another thread may have made the buffers while this one
    // was asking the kit.
    if (m_ScriptBuffers == nullptr)
    {
        // One float per frame and channel, for the wider of input and output: 1024 frames with 6
        // outputs and 2 inputs give 6144.
        m_ScriptBuffers = std::make_unique<AudioScriptBuffers>(static_cast<int32_t>(bufferLength) *
                                                               std::max(outputChannels, inputChannels));
        m_ScriptBuffersMade.store(m_ScriptBuffers.get(), std::memory_order_release);
    }
    return *m_ScriptBuffers;
}

AudioManager::~AudioManager()
{
    // Closing comes first because the objects still release units and sounds through the living
    // system; release then destroys the system itself.
    CloseSoundSystem();
    if (m_FMODSystem != nullptr)
        m_FMODSystem->release();
    m_FMODSystem = nullptr;
}

void AudioManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The stored "m_Volume" is the default volume, not the member m_Volume, which holds the
    // current volume and is not stored. The strings name stored fields, so their mixed spelling
    // has to stay as it is.
    transfer.Transfer(m_DefaultVolume, "m_Volume");
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
}

IMPLEMENT_OBJECT_SERIALIZE(AudioManager)

AudioManager* GetAudioManagerPointer()
{
    // Callers such as AudioListener test this result for null; the reference form below leaves no
    // such test.
    return static_cast<AudioManager*>(GetManagerPointerFromContext(kAudioManagerSlot));
}

AudioManager& GetAudioManager()
{
    return *static_cast<AudioManager*>(GetManagerFromContext(kAudioManagerSlot));
}

// Turns a kit result into a bool, logging and remembering a failure. A success does not clear the
// remembered error. The message is joined directly to the kit's text, so it should end in a
// separator.
bool AudioManager::CheckFMODResult(int result, const char* message)
{
    if (result == SoundKit::kOk)
        return true;
    m_LastErrorString = SoundKit::ResultText(result);
    m_LastFMODErrorResult = result;
    LogError(std::string(message) + m_LastErrorString);
    return false;
}

// Runs each setup step in turn and stops at the first failure, keeping whatever was made so far.
// It serves both the first start and a reload.
bool AudioManager::InitSoundSystem()
{
    std::string debugLevel = GetFirstValueForArgument("fmoddebuglevel");
    // Text that does not begin with a number becomes level 0 through atoi, the same as no
    // argument.
    SoundKit::Debug_SetLevel(debugLevel.empty() ? 0 : std::atoi(debugLevel.c_str()));

    // After a reload the system object still exists, so only the first run creates it. The memory
    // callbacks must be set before the kit makes its first allocation.
    if (m_FMODSystem == nullptr)
    {
        SoundKit::Memory_Initialize(nullptr, 0, &FMODMemoryAlloc, &FMODMemoryRealloc, &FMODMemoryFree, 0xFFFFFFFF);
        if (!CheckFMODResult(SoundKit::System_Create(&m_FMODSystem), "FMOD failed to initialize ... "))
            return false;
    }
    // This also initialises the kit, so the groups below can only be made after it.
    if (!InitOutputDevice())
        return false;
    if (!CheckFMODResult(m_FMODSystem->setStreamBufferSize(64000, SoundKit::kTimeUnitRawBytes),
                         "FMOD failed to initialize ... "))
        return false;
    if (!CheckFMODResult(m_FMODSystem->setCallback(&AudioManager::DeviceListChanged),
                         "FMOD failed to setup system callbacks ... "))
        return false;
    if (!CheckFMODResult(m_FMODSystem->set3DRolloffCallback(&AudioSource::RolloffCallback),
                         "FMOD failed to setup channel callbacks ... "))
        return false;

    const char* groupMessage = "FMOD failed to setup channel groups ... ";
    // Builds two branches under the master: FX_IgnoreVol holds FX_UseVol, and NoFX_IgnoreVol holds
    // NoFX_UseVol. Filters on FX_IgnoreVol therefore also cover FX_UseVol, while a volume set on a
    // UseVol group leaves sounds placed directly in its parent untouched. The chain of || stops at
    // the first failing call.
    if (!CheckFMODResult(m_FMODSystem->getMasterChannelGroup(&m_ChannelGroupMaster), groupMessage) ||
        !CheckFMODResult(m_FMODSystem->createChannelGroup("FX_IgnoreVol", &m_ChannelGroupFXIgnoreVolume),
                         groupMessage) ||
        !CheckFMODResult(m_FMODSystem->createChannelGroup("FX_UseVol", &m_ChannelGroupFXUseVolume), groupMessage) ||
        !CheckFMODResult(m_FMODSystem->createChannelGroup("NoFX_IgnoreVol", &m_ChannelGroupNoFXIgnoreVolume),
                         groupMessage) ||
        !CheckFMODResult(m_FMODSystem->createChannelGroup("NoFX_UseVol", &m_ChannelGroupNoFXUseVolume),
                         groupMessage) ||
        !CheckFMODResult(m_ChannelGroupMaster->addGroup(m_ChannelGroupFXIgnoreVolume), groupMessage) ||
        !CheckFMODResult(m_ChannelGroupFXIgnoreVolume->addGroup(m_ChannelGroupFXUseVolume), groupMessage) ||
        !CheckFMODResult(m_ChannelGroupMaster->addGroup(m_ChannelGroupNoFXIgnoreVolume), groupMessage) ||
        !CheckFMODResult(m_ChannelGroupNoFXIgnoreVolume->addGroup(m_ChannelGroupNoFXUseVolume), groupMessage))
        return false;
    // Records the mode asked for, not the one the driver could give. AwakeFromLoad compares
    // against it, so a driver that forces a lower mode does not cause a reload on every load.
    m_SpeakerMode = m_DefaultSpeakerMode;
    return true;
}

// Everything that must be settled before the kit's init happens here, in order: output, speaker
// mode, buffer size, then init itself.
bool AudioManager::InitOutputDevice()
{
    int drivers = 0;
    if (!CheckFMODResult(m_FMODSystem->getNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    // With no device, or with audio disabled, the kit still runs on its silent output, so the
    // other code has a working system to call.
    if (drivers == 0 || m_DisableAudio)
    {
        if (!CheckFMODResult(m_FMODSystem->setOutput(SoundKit::kOutputNoSound),
                             "FMOD failed to initialize nosound device ... "))
            return false;
    }
    int driver = 0;
    m_FMODSystem->getDriver(&driver);
    if (!CheckFMODResult(m_FMODSystem->getDriverCaps(driver, nullptr, nullptr, &m_DriverSpeakerMode),
                         "FMOD failed to get driver capabilities ... "))
        return false;

    int speakerMode = m_DefaultSpeakerMode;
    // Takes the smaller of the wanted and driver modes: wanted 5 with driver 3 gives 3, wanted 2
    // with driver 5 gives 2. Mode 7 is exempt and is requested whatever the driver reports.
    if (m_DriverSpeakerMode < m_DefaultSpeakerMode && m_DefaultSpeakerMode != 7)
        speakerMode = m_DriverSpeakerMode;
    int result = m_FMODSystem->setSpeakerMode(speakerMode);
    if (result != SoundKit::kOk)
    {
        LogError("FMOD could not set speaker mode to the one specified in the project settings. Falling back to "
                 "stereo.");
        // The second result replaces the first, so startup fails only if stereo is refused too.
        result = m_FMODSystem->setSpeakerMode(2);
    }
    if (!CheckFMODResult(result, "FMOD failed to set speaker mode ... "))
        return false;

    AudioSessionDriverData driverData{1, 0, 1};
    if (const PlayerSettings* settings = GetPlayerSettingsPtr())
    {
        // Recording wins over the music override for the category, but mixing follows the override
        // alone. With both set, the category is 4 and mixing is off.
        if (settings->prepareIOSForRecording)
            driverData.category = 4;
        else if (settings->overrideIPodMusic)
            driverData.category = 2;
        driverData.allowMixing = settings->overrideIPodMusic ? 0 : 1;
    }

    // Zero leaves the kit's own buffer size in place. A size must be set before init to take
    // effect.
    if (m_DSPBufferSize != 0 &&
        !CheckFMODResult(m_FMODSystem->setDSPBufferSize(static_cast<unsigned int>(m_DSPBufferSize), 4),
                         "FMOD failed to set DSP Buffer size ... "))
        return false;
    uint32_t flags = HasArgument("fmodprofiler") ? kProfileFlag : 0;
    return CheckFMODResult(m_FMODSystem->init(kMaxChannels, flags, &driverData), "FMOD failed to initialize ... ");
}

// Called by the kit, hence static, and works only on the system it is handed. Other event types
// are accepted without action. When no device remains the current driver is kept; otherwise output
// moves to driver 0.
int AudioManager::DeviceListChanged(SoundKit::System* system, int type, void*, void*)
{
    if (type != 0)
        return SoundKit::kOk;
    int drivers = 0;
    int result = system->getNumDrivers(&drivers);
    if (result != SoundKit::kOk)
        return result;
    if (drivers == 0)
        return SoundKit::kOk;
    result = system->setDriver(0);
    if (result != SoundKit::kOk)
    {
        LogError(std::string("Default audio device was changed, but the audio system failed to initialize it (") +
                 SoundKit::ResultText(result) +
                 "). This may be because the audio device that Darev was started on and the device switched to have "
                 "different sampling rates or speaker configurations. To get sound back you can either adjust the "
                 "sampling rate on the new device (on Windows using the control panel, on Mac via the Audio MIDI "
                 "Setup application), switch back to the old device or restart Darev.");
    }
    return result;
}

void AudioManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    // Pairs each member's address with its stored name, so that the repair writes to the member
    // itself. A NaN would otherwise reach the group volumes and the 3D settings, which
    // AwakeFromLoad hands to the kit.
    for (auto [value, name] : {std::pair<float*, const char*>{&m_DefaultVolume, "m_Volume"},
                               {&m_RolloffScale, "Rolloff Scale"},
                               {&m_DopplerFactor, "Doppler Factor"}})
    {
        if (!std::isnan(*value))
            continue;
        LogError(FormatString("AudioManager: \"%s\" is NaN; set to 1", name), GetInstanceID());
        *value = 1.0f;
    }
}

void AudioManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    // The first load creates the system. A complete init sets m_SpeakerMode to the default mode,
    // so the reload below is then skipped.
    if (m_FMODSystem == nullptr)
    {
        InitSoundSystem();
        m_IsPaused = false;
        if (m_FMODSystem == nullptr)
            return;
    }
    if (m_DefaultSpeakerMode != m_SpeakerMode)
    {
        ReloadSoundSystem();
        if (m_FMODSystem == nullptr)
            return;
    }
    // Loading resets the current volume to the stored default, dropping a value set through
    // SetVolume. The groups are tested for null because a setup that stopped early leaves them
    // unmade.
    m_Volume = m_DefaultVolume;
    if (m_ChannelGroupFXUseVolume != nullptr)
        m_ChannelGroupFXUseVolume->setVolume(m_Volume);
    if (m_ChannelGroupNoFXUseVolume != nullptr)
        m_ChannelGroupNoFXUseVolume->setVolume(m_Volume);
    m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

// Tears down in order of dependence: users of units first, then groups, then clip sounds, then the
// kit itself. The system pointer stays set, so InitSoundSystem can use the same object again.
void AudioManager::CloseSoundSystem()
{
    if (m_FMODSystem != nullptr)
    {
        // Closing frees every unit and group of the kit: the sources, listeners and filters
        // forget theirs first and make them again on their next use.
        std::vector<Object*> sources;
        FindObjectPointersOfClassID(AudioSource::kClassID, &sources, false);
        for (Object* source : sources)
            static_cast<AudioSource*>(source)->Cleanup();
        std::vector<Object*> listeners;
        FindObjectPointersOfClassID(AudioListener::kClassID, &listeners, false);
        for (Object* listener : listeners)
            static_cast<AudioListener*>(listener)->ReleaseFilters();
        std::vector<Object*> zones;
        FindObjectPointersOfClassID(AudioReverbZone::kClassID, &zones, false);
        for (Object* zone : zones)
            static_cast<AudioReverbZone*>(zone)->ReleaseReverb();
        // Script filters anywhere (not only beside a source) forget their units too.
        std::vector<Object*> behaviours;
        FindObjectPointersOfClassID(ScriptBehaviour::kClassID, &behaviours, false);
        for (Object* object : behaviours)
        {
            auto* unit = reinterpret_cast<SoundKit::DSP*>(
                static_cast<ScriptBehaviour*>(object)->GetExistingAudioFilterDSP());
            if (AudioCustomFilter* filter = GetAudioCustomFilterOfUnit(unit))
                filter->ReleaseDSP();
        }
        std::vector<Object*> filters;
        FindObjectPointersOfClassID(AudioFilter::kClassID, &filters, false);
        for (Object* filter : filters)
            static_cast<AudioFilter*>(filter)->ReleaseDSP();
        // Holds the addresses of the members, so the loop can null each one after its release and
        // later null checks see that it is gone.
        SoundKit::ChannelGroup** groups[] = {&m_ChannelGroupFXIgnoreVolume, &m_ChannelGroupNoFXIgnoreVolume,
                                             &m_ChannelGroupFXUseVolume, &m_ChannelGroupNoFXUseVolume};
        for (SoundKit::ChannelGroup** group : groups)
        {
            if (*group != nullptr)
                (*group)->release();
            *group = nullptr;
        }
        // The master group was obtained from the system, not created here, so it is only
        // forgotten.
        m_ChannelGroupMaster = nullptr;
        std::vector<Object*> clips;
        FindObjectPointersOfClassID(AudioClip::kClassID, &clips, false);
        for (Object* clip : clips)
            static_cast<AudioClip*>(clip)->ReleaseSound();
        m_FMODSystem->close();
    }
    std::lock_guard<std::mutex> lock(m_ScriptBuffersMutex);
    // The shared pointer is withdrawn before the buffers are destroyed, so later lookups make a
    // new set. A reference from GetScriptBuffers must not be kept across this call.
    m_ScriptBuffersMade.store(nullptr, std::memory_order_release);
    m_ScriptBuffers.reset();
}

// Objects return in order of need: clips get their sounds before the sources that play them wake,
// and filters go on once the new groups exist. AwakeFromLoad sets volumes and 3D settings after
// this returns.
void AudioManager::ReloadSoundSystem()
{
    CloseSoundSystem();
    InitSoundSystem();
    std::vector<Object*> clips;
    FindObjectPointersOfClassID(AudioClip::kClassID, &clips, false);
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->Reload();
    std::vector<Object*> behaviours;
    FindObjectPointersOfClassID(ScriptBehaviour::kClassID, &behaviours, false);
    for (Object* object : behaviours)
    {
        auto* behaviour = static_cast<ScriptBehaviour*>(object);
        // Asking for the unit may make a new one, so the bypass is set again from the enabled
        // state: a disabled behaviour gets setBypass(true).
        if (auto* unit = reinterpret_cast<SoundKit::DSP*>(behaviour->GetAudioCustomFilterDSP()))
            unit->setBypass(!behaviour->GetEnabled());
    }
    std::vector<Object*> sources;
    FindObjectPointersOfClassID(AudioSource::kClassID, &sources, false);
    for (Object* source : sources)
        source->AwakeFromLoad(kAwakeDefault);
    m_Listeners.ForEach([](AudioListener& listener) { listener.ApplyFilters(); });
    m_ReverbZones.ForEach([](AudioReverbZone& zone) { zone.SetupReverb(); });
}

void AudioManager::Update()
{
    if (m_FMODSystem == nullptr)
        return;
    // Pending starts come first, so a source begun now is part of this frame. The kit's own update
    // comes last, to take in all positions and settings sent by the walks.
    StartPendingSources();
    m_Listeners.ForEach([](AudioListener& listener) { listener.Update(); });
    m_Sources.ForEach([](AudioSource& source) { source.Update(); });
    m_ReverbZones.ForEach([](AudioReverbZone& zone) { zone.Update(); });
    m_FMODSystem->update();
}

void AudioManager::FixedUpdate()
{
    if (m_FMODSystem == nullptr)
        return;
    // Only sends attributes; the kit processes them at its next update, in Update.
    m_Listeners.ForEach([](AudioListener& listener) { listener.FixedUpdate(); });
    m_Sources.ForEach([](AudioSource& source) { source.FixedUpdate(); });
}

void AudioManager::StartPendingSources()
{
    // The clock is read once, so sources started in the same pass are all scheduled from the same
    // instant.
    const uint64_t now = GetDSPClock();
    while (AudioListNode<AudioSource>* node = m_PendingSources.Front())
    {
        // Unlinked before starting, so the loop moves on and the source may be scheduled again.
        // One scheduled during this pass is also started in it, since the loop runs until the list
        // is empty.
        node->RemoveFromList();
        AudioSource& source = *node->GetOwner();
        source.StartPending(source.m_PendingOffset, now);
    }
}

// Both lists use the same link, so a source is in at most one of them and adding it to one takes
// it out of the other.
void AudioManager::AddSource(AudioSource& source, bool paused)
{
    (paused ? m_PausedSources : m_Sources).PushBack(source.m_Node);
}

void AudioManager::RemoveSource(AudioSource& source)
{
    source.m_Node.RemoveFromList();
}

void AudioManager::ScheduleSource(AudioSource& source, double offset)
{
    // The pending list has its own link, so a source can wait here while also in the playing or
    // paused list. Scheduling twice keeps one entry, with the newer offset, at the back.
    source.m_PendingOffset = offset;
    m_PendingSources.PushBack(source.m_PendingNode);
}

void AudioManager::AddListener(AudioListener& listener)
{
    m_Listeners.PushBack(listener.m_Node);
}

void AudioManager::RemoveListener(AudioListener& listener)
{
    listener.m_Node.RemoveFromList();
}

void AudioManager::AddReverbZone(AudioReverbZone& zone)
{
    m_ReverbZones.PushBack(zone.m_Node);
}

void AudioManager::RemoveReverbZone(AudioReverbZone& zone)
{
    zone.m_Node.RemoveFromList();
}

AudioListener* AudioManager::GetListener() const
{
    // The front is the listener that has been linked longest; adding a listener again moves it to
    // the back.
    return m_Listeners.Empty() ? nullptr : m_Listeners.Front()->GetOwner();
}

// Walks from the object up through its parents: 1 if one of them carries a rigidbody, otherwise 2.
// A camera without a body, parented to a moving body, gets 1. A null object gets 2, and 0 is never
// returned, so callers can use it for undecided.
int AudioManager::GetAutomaticVelocityMode(GameObject* gameObject)
{
    Transform* transform =
        gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    for (; transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObject();
        if (owner != nullptr && owner->QueryComponentDerivedFrom(ClassIDs::kRigidbody) != nullptr)
            return 1;
    }
    return 2;
}

uint64_t AudioManager::GetDSPClock() const
{
    unsigned int high = 0, low = 0;
    if (m_FMODSystem != nullptr)
        m_FMODSystem->getDSPClock(&high, &low);
    // Joins the two halves into one tick count: high 1 and low 5 give 4294967301. The cast comes
    // before the shift because shifting a 32-bit value by 32 is undefined. Without a system the
    // clock reads 0.
    return (static_cast<uint64_t>(high) << 32) | low;
}

void AudioManager::SetPause(bool pause)
{
    // Pauses do not nest: after two calls with true, a single false resumes.
    if (m_IsPaused == pause)
        return;
    // Set before any source is touched, because PlaySound reads it: sounds started while resuming
    // must not be held back.
    m_IsPaused = pause;
    const uint64_t now = GetDSPClock();
    if (pause)
    {
        m_PauseStartTicks = now;
        m_Sources.ForEach([this](AudioSource& source) {
            if (source.IsPlaying())
            {
                source.Pause();
                // Moves the source out of the list being walked, which works because ForEach
                // fetched the next link beforehand. Sources that were not playing stay in
                // m_Sources, so the resume does not start them.
                m_PausedSources.PushBack(source.m_Node);
            }
            source.PauseOneShots();
        });
        return;
    }
    // Scheduled starts are fixed in clock ticks, and the clock may run on during a pause. Paused
    // at 48000 and resumed at 144000, they move back by 96000 ticks.
    const uint64_t pausedTicks = now - m_PauseStartTicks;
    m_PausedSources.ForEach([pausedTicks](AudioSource& source) {
        source.Play(0.0);
        source.DelayScheduledStart(pausedTicks);
    });
    m_Sources.ForEach([](AudioSource& source) { source.UnpauseOneShots(); });
}

// Changes the current volume only; the stored default is untouched. Without a system, or for NaN,
// nothing changes, not even m_Volume.
void AudioManager::SetVolume(float volume)
{
    if (m_FMODSystem == nullptr)
        return;
    if (std::isnan(volume))
    {
        LogError("Attempt to set the listener volume to NaN value in AudioManager::SetVolume ignored!");
        return;
    }
    if (m_ChannelGroupFXUseVolume != nullptr)
        m_ChannelGroupFXUseVolume->setVolume(volume);
    if (m_ChannelGroupNoFXUseVolume != nullptr)
        m_ChannelGroupNoFXUseVolume->setVolume(volume);
    m_Volume = volume;
}

void AudioManager::SetListenerAttributes(const SoundKit::Vector& position, const SoundKit::Vector& velocity,
                                         const SoundKit::Vector& up, const SoundKit::Vector& forward)
{
    if (m_FMODSystem != nullptr)
        m_FMODSystem->set3DListenerAttributes(0, &position, &velocity, &forward, &up);
}

SoundKit::Sound* AudioManager::CreateSound(const char* nameOrData, SoundKit::CreateSoundInfo& info, uint32_t mode,
                                           bool useHardware, AudioClip*)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    // Declared outside the block because nameOrData may point into it until the last createSound
    // call has returned.
    std::vector<uint8_t> unicodeName;
    const uint32_t namedByData =
        SoundKit::kModeOpenMemoryPoint | SoundKit::kModeUnicode | SoundKit::kModeOpenMemory | SoundKit::kModeOpenUser;
    // Only a real path is converted. With any of these flags the pointer is memory, user data or
    // already wide text, and must pass through unchanged.
    if ((mode & namedByData) == 0 && nameOrData != nullptr)
    {
        // A file path: UTF-16, ended by two zero units.
        std::u16string wide;
        const auto* p = reinterpret_cast<const unsigned char*>(nameOrData);
        while (*p != 0)
        {
            uint32_t code = *p++;
            // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For
            // 0xC3 0xA9, one follows: 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9.
            int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
            code &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
            // Stops at the first byte that is not a continuation. The ending zero is not one
            // either, so a cut-off sequence cannot read past the end of the string.
            for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i)
                code = (code << 6) | (*p++ & 0x3F);
            if (code >= 0x10000)
            {
                // Code points above 16 bits become a surrogate pair: 0x1F600 leaves 0xF600, which
                // gives 0xD83D and 0xDE00.
                code -= 0x10000;
                wide += static_cast<char16_t>(0xD800 + (code >> 10));
                wide += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            }
            else
                wide += static_cast<char16_t>(code);
        }
        for (char16_t unit : wide)
        {
            // Low byte first, so 0x00E9 is stored as E9 00.
            unicodeName.push_back(static_cast<uint8_t>(unit));
            unicodeName.push_back(static_cast<uint8_t>(unit >> 8));
        }
        unicodeName.insert(unicodeName.end(), 4, 0);
        nameOrData = reinterpret_cast<const char*>(unicodeName.data());
        mode |= SoundKit::kModeUnicode;
    }
    if ((mode & SoundKit::kModeCreateStream) != 0)
    {
        // Streamed MPEG is redirected to the audio queue type, and useHardware selects its policy.
        // The caller's info is changed in place.
        if (info.suggestedSoundType == SoundKit::kTypeMpeg)
            info.suggestedSoundType = SoundKit::kTypeAudioQueue;
        info.audioQueuePolicy = useHardware ? 0 : 1;
    }
    SoundKit::Sound* sound = nullptr;
    int result = m_FMODSystem->createSound(nameOrData, mode, &info, &sound);
    // A format refusal gets one more try as MPEG, which also covers a stream that was redirected
    // to the audio queue above.
    if (result == SoundKit::kErrFormat)
    {
        info.suggestedSoundType = SoundKit::kTypeMpeg;
        result = m_FMODSystem->createSound(nameOrData, mode, &info, &sound);
    }
    if (result != SoundKit::kOk)
    {
        // The error is remembered but not logged, unlike in CheckFMODResult, so the caller has to
        // act on the null result.
        m_LastErrorString = SoundKit::ResultText(result);
        m_LastFMODErrorResult = result;
        return nullptr;
    }
    sound->setMode(SoundKit::kModeLoopOff);
    return sound;
}

SoundKit::Sound* AudioManager::CreateWWWSound(WWW* request, bool is3D, int type, int format, int frequency,
                                              int channels, bool streaming, bool compressed)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    SoundKit::CreateSoundInfo info;
    info.size = 216;
    info.decodeBufferSize = 16384;
    info.suggestedSoundType = type;
    info.defaultFrequency = frequency;
    info.format = format;
    info.numChannels = channels;
    // The request travels both as user data and as the name argument of createSound, each time as
    // a raw pointer that does not keep it alive.
    info.userData = request;
    info.userOpen = &SoundDataOpenCallback;
    info.userClose = &SoundDataCloseCallback;
    info.userRead = &SoundDataReadCallback;
    info.userSeek = &SoundDataSeekCallback;
    uint32_t mode = SoundKit::kModeSoftware | (is3D ? SoundKit::kMode3D : SoundKit::kMode2D);
    mode |= SoundKit::kModeLoopNormal | SoundKit::kModeCustomRolloff3D;
    if (type == SoundKit::kTypeRaw)
        mode |= SoundKit::kModeOpenRaw;
    mode |= type == SoundKit::kTypeMpeg ? SoundKit::kModeMpegSearch : SoundKit::kModeIgnoreTags;
    // Exactly one creation mode is chosen, and streaming wins over compressed when both are asked
    // for.
    if (streaming)
        mode |= SoundKit::kModeCreateStream;
    else if (compressed)
        mode |= SoundKit::kModeCreateCompressedSample;
    else
        mode |= SoundKit::kModeCreateSample;
    // An exact length requires scanning the MPEG data, so it is requested only for sounds that are
    // not streamed.
    if (!streaming && type == SoundKit::kTypeMpeg)
        mode |= SoundKit::kModeAccurateTime;
    SoundKit::Sound* sound = nullptr;
    int result = m_FMODSystem->createSound(reinterpret_cast<const char*>(request), mode, &info, &sound);
    if (result != SoundKit::kOk)
    {
        m_LastErrorString = SoundKit::ResultText(result);
        m_LastFMODErrorResult = result;
        return nullptr;
    }
    // Replaces the loop flag used at creation, so the new sound plays once unless looping is
    // turned on later.
    sound->setMode(SoundKit::kModeLoopOff);
    return sound;
}

SoundKit::Channel AudioManager::PlaySound(SoundKit::Sound* sound, bool paused)
{
    SoundKit::Channel channel;
    if (m_FMODSystem == nullptr)
        return channel;
    // -1 lets the kit pick a free channel. While the manager is paused, the sound starts paused
    // whatever the caller asked.
    int result = m_FMODSystem->playSound(-1, sound, paused || m_IsPaused, &channel);
    if (result != SoundKit::kOk)
    {
        m_LastErrorString = SoundKit::ResultText(result);
        m_LastFMODErrorResult = result;
        // Returns a fresh empty channel, so nothing the failed call may have written reaches the
        // caller.
        return SoundKit::Channel();
    }
    return channel;
}
