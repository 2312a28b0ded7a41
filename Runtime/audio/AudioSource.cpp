/*
 * Plays a clip, a script filter or overlapping one-shots for a game object, and keeps their kit
 * channels in line with the source's settings. Channels play into a dry group, which feeds a wet
 * group carrying the filter units, which feeds one of the manager's groups; bypassing effects
 * links the dry group past the wet one. Setters store a value and push it to the main channel and,
 * where it applies, the one-shots. Play hands its offset to the manager, which comes back through
 * StartPending. Updates place the channels and reap finished one-shots, and filters are detached
 * once nothing plays. Channel user data leads the rolloff callback back to the source.
 */
#include "Runtime/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioCustomFilter.h"
#include "Runtime/audio/AudioListener.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/serialize/AnimationCurveTransfer.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Mixer-clock ticks of a start delay: its whole part, none for a negative delay, and for one past
// what 64 bits hold (or no number) the clock's end, so that the start never comes early.
uint64_t MixerClockTicks(double ticks)
{
    // 18446744073709551616 is 2 to the 64th, the first value that does not fit. The negated test
    // also catches NaN, and it must come before the cast, which is undefined for values out of
    // range.
    if (!(ticks < 18446744073709551616.0))
        return std::numeric_limits<uint64_t>::max();
    // 100.9 ticks give 100, and -5 gives 0.
    return ticks > 0.0 ? static_cast<uint64_t>(ticks) : 0;
}

// A start later than the clock can reach stays at its end rather than wrapping to now.
uint64_t LaterOnMixerClock(uint64_t start, uint64_t ticks)
{
    // Compares against the room left instead of adding first, as the sum could already have
    // wrapped. A start of 1000 plus 500 gives 1500; a start 10 below the end plus 20 gives the
    // end.
    return ticks > std::numeric_limits<uint64_t>::max() - start ? std::numeric_limits<uint64_t>::max()
                                                                 : start + ticks;
}

// Null without a manager or without its kit system; callers that need the system test this one
// result.
AudioManager* RunningSourceManager()
{
    AudioManager* manager = GetAudioManagerPointer();
    return manager != nullptr && manager->GetFMODSystem() != nullptr ? manager : nullptr;
}

// A value that is no number would reach every channel as one: it is refused as a pitch is.
bool RefusedAsNaN(float value, const char* property, const char* setter)
{
    if (!std::isnan(value))
        return false;
    LogError(FormatString("Attempt to set %s to NaN value in AudioSource::%s ignored!", property, setter));
    return true;
}

// A stored value that is no number takes the field's default.
void HoldStoredNaN(float& value, float fallback, const char* field, int instanceID)
{
    if (!std::isnan(value))
        return;
    LogError(FormatString("AudioSource: \"%s\" is NaN; set to %g", field, static_cast<double>(fallback)), instanceID);
    value = fallback;
}

// Reports a failure and carries on: callers run their next kit call whatever the result was.
void LogSourceKitFailure(int result)
{
    if (result != SoundKit::kOk)
        LogError(SoundKit::ResultText(result));
}

SoundKit::Vector ToKitVector(const Vector3f& v)
{
    return SoundKit::Vector{v.x, v.y, v.z};
}

// One key: its value; else the curve at t clamped to the key range.
float EvaluateDistanceCurve(const AnimationCurve<float>& curve, float t)
{
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    // An empty curve has no key range to clamp to, so it is answered here with 0.
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    // Clamping keeps the curve's behaviour outside its keys out of play: with keys from 0 to 1, a
    // t of 1.4 reads the value at 1.
    const std::pair<float, float> range = curve.GetRange();
    return curve.EvaluateWithoutCache(std::clamp(t, range.first, range.second));
}

void RepairSourceCurve(AnimationCurve<float>& curve, std::initializer_list<std::pair<float, float>> defaults)
{
    if (curve.GetKeyCount() == 0)
    {
        for (const auto& key : defaults)
            curve.AddKey(Keyframe<float>(key.first, key.second));
    }
    else if (curve.GetKeyCount() == 1)
    {
        curve.m_Curve[0].value = std::clamp(curve.m_Curve[0].value, 0.0f, 1.0f);
        // The key was written directly into the curve's storage, so cached evaluation data must be
        // dropped by hand.
        curve.InvalidateCache();
    }
}

SoundKit::DSP* ScriptFilterUnit(AudioDSPUnit* unit)
{
    return reinterpret_cast<SoundKit::DSP*>(unit);
}

// Both a source and a one-shot can be a channel's user data. The lowest address bit tells them
// apart, which works because alignment keeps that bit 0 in a real pointer.
static_assert(alignof(AudioSource::OneShot) >= 2, "a one-shot's address leaves its lowest bit free");

// Sets the bit that marks a one-shot: an address ending in hex 40 is stored as 41. GetChannelOwner
// clears it again before using the pointer.
uintptr_t OneShotUserData(AudioSource::OneShot* oneShot)
{
    return reinterpret_cast<uintptr_t>(oneShot) | 1u;
}
}  // namespace

// The curves are filled first, so a source that is never loaded still has a rolloff falling from 1
// to 0, a pan level of 1 and a spread of 0.
AudioSource::AudioSource(MemLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode)
{
    RepairSourceCurve(m_RolloffCustomCurve, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    RepairSourceCurve(m_PanLevelCustomCurve, {{0.0f, 1.0f}});
    RepairSourceCurve(m_SpreadCustomCurve, {{0.0f, 0.0f}});
    if (RunningSourceManager() != nullptr)
        ApplyParameters();
}

AudioSource::~AudioSource()
{
    // The game object's other components may be deleted already in the same batch: their filter
    // units leave with them, so only the source's own channels stop here.
    StopChannels(true);
    if (AudioManager* manager = GetAudioManagerPointer())
        manager->RemoveSource(*this);
    // The nodes unlink themselves as well, which covers destruction while no manager is loaded.
    // The groups go last, after the channels in them have stopped.
    m_Node.RemoveFromList();
    m_PendingNode.RemoveFromList();
    ReleaseGroups();
}

void AudioSource::RegisterClassCallbacks()
{
    AudioBehaviour::RegisterClassCallbacks();
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

// When a component is added to the game object, the filter units are collected again, so a filter
// added during play joins the wet group without a restart.
void AudioSource::InitializeClass()
{
    RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData&) { static_cast<AudioSource*>(receiver)->AttachFilterDSPs(); },
        kOnDidAddComponent.parameterType);
}

// Align closes each run of bools before wider values follow. The order of the calls and the quoted
// names describe the stored data, and several names differ from their members, such as "Loop" and
// "Pan2D"; changing either would break reading of saved sources.
template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake");
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

IMPLEMENT_OBJECT_SERIALIZE(AudioSource)

void AudioSource::CheckConsistency()
{
    AudioBehaviour::CheckConsistency();
    // NaN must be replaced before the clamps below, because std::clamp and std::max would let it
    // through.
    HoldStoredNaN(m_Volume, 1.0f, "m_Volume", GetInstanceID());
    HoldStoredNaN(m_Pitch, 1.0f, "m_Pitch", GetInstanceID());
    HoldStoredNaN(m_DopplerLevel, 1.0f, "DopplerLevel", GetInstanceID());
    HoldStoredNaN(m_MinDistance, 1.0f, "MinDistance", GetInstanceID());
    HoldStoredNaN(m_MaxDistance, 500.0f, "MaxDistance", GetInstanceID());
    HoldStoredNaN(m_Pan, 0.0f, "Pan2D", GetInstanceID());
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    // Depends on the minimum being repaired already: a minimum of 10 with a maximum of 4 gives a
    // maximum of about 10.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 0.000001f);
    RepairSourceCurve(m_RolloffCustomCurve, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    RepairSourceCurve(m_PanLevelCustomCurve, {{0.0f, 1.0f}});
    RepairSourceCurve(m_SpreadCustomCurve, {{0.0f, 0.0f}});
}

void AudioSource::Reset()
{
    AudioBehaviour::Reset();
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = false;
    m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    // The curves are emptied on purpose: CheckConsistency at the end finds them without keys and
    // adds the default ones.
    m_RolloffCustomCurve = AnimationCurve<float>();
    m_PanLevelCustomCurve = AnimationCurve<float>();
    m_SpreadCustomCurve = AnimationCurve<float>();
    CheckConsistency();
}

void AudioSource::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (IsActive())
        SetupGroups();
    ApplyParameters();
    // Seeds the position that velocity is measured from. Without it, a source appearing 100 units
    // from its old place would get 5000 units per second at 50 updates a second, heard as a
    // doppler jump.
    if (IsActive() && (mode & (kAwakeLoadedFromDisk | kAwakeInstantiated | kAwakeActivation)) != 0)
        m_LastPosition = GetWorldPosition();
    AudioBehaviour::AwakeFromLoad(mode);
}

// Operation 1 returns before anything is stopped or released. For the others the base class
// deactivates first and the groups go afterwards; the next SetupGroups makes new ones.
void AudioSource::Deactivate(DeactivateOperation operation)
{
    if (operation == static_cast<DeactivateOperation>(1))
        return;
    AudioBehaviour::Deactivate(operation);
    ReleaseGroups();
}

// Starts sources marked to play on awake, unless a sound is already going, which a second Play
// would restart.
void AudioSource::AddToManager()
{
    if (m_PlayOnAwake && !IsPlaying())
        Play(0.0);
}

// Disabling stops the main channel and the one-shots alike.
void AudioSource::RemoveFromManager()
{
    Stop(true);
}

// A source without a game object or transform counts as being at the origin.
Vector3f AudioSource::GetWorldPosition()
{
    GameObject* gameObject = GetGameObject();
    Component* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    return transform != nullptr ? static_cast<Transform*>(transform)->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

AudioClip* AudioSource::GetClip() const
{
    return m_AudioClip.Get();
}

void AudioSource::ReleaseGroups()
{
    // Loops over the addresses of the two members, so the null is written back into them and
    // SetupGroups can tell that new groups are needed.
    for (SoundKit::ChannelGroup** group : {&m_DryGroup, &m_WetGroup})
    {
        if (*group != nullptr)
            LogSourceKitFailure((*group)->release());
        *group = nullptr;
    }
}

// Builds or rewires the chain of groups and can be repeated freely: existing groups are kept and
// their links set again. That is why the bypass setters simply store their flag and call it. If
// either group cannot be made, the links are left alone.
void AudioSource::SetupGroups()
{
    AudioManager* manager = RunningSourceManager();
    if (manager == nullptr)
        return;
    SoundKit::System* system = manager->GetFMODSystem();
    if (m_DryGroup == nullptr)
        LogSourceKitFailure(system->createChannelGroup("Dry Group", &m_DryGroup));
    if (m_WetGroup == nullptr)
        LogSourceKitFailure(system->createChannelGroup("Wet Group", &m_WetGroup));
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    // Both choices are UseVol groups, so the listener volume applies whether or not the listener's
    // effects are bypassed.
    SoundKit::ChannelGroup* target = m_BypassListenerEffects ? manager->GetChannelGroupNoFXUseVolume()
                                                             : manager->GetChannelGroupFXUseVolume();
    // Linking the dry group straight to the target leaves the wet group, and the filters on it,
    // out of the signal path.
    if (m_BypassEffects)
        LogSourceKitFailure(target->addGroup(m_DryGroup));
    else
    {
        LogSourceKitFailure(m_WetGroup->addGroup(m_DryGroup));
        LogSourceKitFailure(target->addGroup(m_WetGroup));
    }
    if (GameObject* gameObject = GetGameObject())
    {
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Component* component = gameObject->GetComponentAtIndex(i);
            if (component == nullptr || !IsDerivedFrom(component->GetClassID(), AudioFilter::kClassID))
                continue;
            // Built-in filter units are also switched off during a bypass, and on again when it
            // ends. A missing unit is made here.
            if (SoundKit::DSP* unit = static_cast<AudioFilter*>(component)->GetOrCreateDSP())
                unit->setActive(!m_BypassEffects);
        }
    }
    // The reverb send: none while the source bypasses the reverb zones.
    const float room = m_BypassReverbZones ? -10000.0f : 0.0f;
    if (m_Channel)
        m_Channel.setReverbLevel(room);
    for (OneShot* oneShot : m_OneShots)
        oneShot->channel.setReverbLevel(room);
}

// Gathers the units of built-in filters and script filters in component order. With create set,
// missing units are made; without it, just existing ones are returned, so that stopping a sound
// does not make filters merely to detach them.
std::vector<SoundKit::DSP*> AudioSource::CollectFilterDSPs(bool create)
{
    std::vector<SoundKit::DSP*> units;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return units;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        SoundKit::DSP* unit = nullptr;
        if (IsDerivedFrom(component->GetClassID(), AudioFilter::kClassID))
        {
            auto* filter = static_cast<AudioFilter*>(component);
            unit = create ? filter->GetOrCreateDSP() : filter->GetDSP();
        }
        else if (ScriptBehaviour* behaviour = DynamicCastScriptBehaviour(component))
            unit = ScriptFilterUnit(create ? behaviour->GetAudioCustomFilterDSP()
                                           : behaviour->GetExistingAudioFilterDSP());
        if (unit != nullptr)
            units.push_back(unit);
    }
    return units;
}

void AudioSource::AttachFilterDSPs()
{
    if (m_WetGroup == nullptr)
        return;
    for (SoundKit::DSP* unit : CollectFilterDSPs(true))
    {
        // A script filter that is itself the sound feeds the channel; moving it into the wet group
        // would take it away from there.
        if (unit == m_PlayedUnit)
            continue;
        // Each unit is detached from wherever it sits before being added, so repeated calls do not
        // insert it twice.
        LogSourceKitFailure(unit->remove());
        LogSourceKitFailure(m_WetGroup->addDSP(unit));
    }
}

// Takes a plain function pointer, so the lambdas passed in cannot capture and receive the source
// as an argument. The main channel gets a scale of 1, a one-shot its own volume scale.
void AudioSource::ForEachChannel(void (*apply)(AudioSource& source, SoundKit::Channel channel, float scale))
{
    if (m_Channel)
        apply(*this, m_Channel, 1.0f);
    for (OneShot* oneShot : m_OneShots)
        apply(*this, oneShot->channel, oneShot->volumeScale);
}

// Runs the stored values through their own setters, which pushes them to the current channels. A
// new channel must therefore be in m_Channel or m_OneShots before this is called. The minimum
// distance goes before the maximum, which is bounded by it.
void AudioSource::ApplyParameters()
{
    SetupGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    AudioClip* clip = GetClip();
    if (clip != nullptr && m_Channel)
        m_Channel.setMode(clip->Is3D() ? SoundKit::kMode3D : SoundKit::kMode2D);
}

void AudioSource::SetVolume(float volume)
{
    if (RefusedAsNaN(volume, "volume", "SetVolume"))
        return;
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    // The one-shot's scale multiplies the source volume: 0.5 with a scale of 0.8 gives 0.4.
    ForEachChannel([](AudioSource& source, SoundKit::Channel channel, float scale) {
        channel.setVolume(source.m_Volume * scale);
    });
}

// Pitch multiplies the sound's default frequency: 44100 at pitch 2 plays at 88200, and a negative
// pitch gives a negative frequency. A channel without a readable sound keeps the frequency it has.
void AudioSource::ApplyPitch(SoundKit::Channel channel)
{
    SoundKit::Sound* sound = nullptr;
    float frequency = 0.0f;
    if (channel.getCurrentSound(&sound) == SoundKit::kOk && sound != nullptr &&
        sound->getDefaults(&frequency, nullptr, nullptr, nullptr) == SoundKit::kOk)
        channel.setFrequency(m_Pitch * frequency);
}

// Infinity and NaN are refused and the old pitch stays. A finite pitch is stored as given; the
// range of -3 to 3 belongs to CheckConsistency.
void AudioSource::SetPitch(float pitch)
{
    if (std::isinf(pitch))
    {
        LogError("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!");
        return;
    }
    if (std::isnan(pitch))
    {
        LogError("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!");
        return;
    }
    m_Pitch = pitch;
    if (m_Channel && GetClip() != nullptr)
        ApplyPitch(m_Channel);
    for (OneShot* oneShot : m_OneShots)
        ApplyPitch(oneShot->channel);
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([](AudioSource& source, SoundKit::Channel channel, float) { channel.setPriority(source.m_Priority); });
}

void AudioSource::SetMinDistance(float distance)
{
    if (RefusedAsNaN(distance, "minimum distance", "SetMinDistance"))
        return;
    m_MinDistance = std::max(distance, 0.0f);
    // The kit takes both distances in one call, so either setter sends the pair.
    ForEachChannel([](AudioSource& source, SoundKit::Channel channel, float) {
        channel.set3DMinMaxDistance(source.m_MinDistance, source.m_MaxDistance);
    });
}

void AudioSource::SetMaxDistance(float distance)
{
    if (RefusedAsNaN(distance, "maximum distance", "SetMaxDistance"))
        return;
    // A maximum below the minimum is raised to it: with a minimum of 5, a request for 3 stores 5.
    // The two may be equal, which CalculateRolloff allows for.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([](AudioSource& source, SoundKit::Channel channel, float) {
        channel.set3DMinMaxDistance(source.m_MinDistance, source.m_MaxDistance);
    });
}

void AudioSource::SetPan(float pan)
{
    if (RefusedAsNaN(pan, "pan", "SetPan"))
        return;
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([](AudioSource& source, SoundKit::Channel channel, float) { channel.setPan(source.m_Pan); });
}

void AudioSource::SetDopplerLevel(float level)
{
    if (RefusedAsNaN(level, "doppler level", "SetDopplerLevel"))
        return;
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([](AudioSource& source, SoundKit::Channel channel, float) {
        channel.set3DDopplerLevel(source.m_DopplerLevel);
    });
}

// The flag concerns the main channel. One-shots are set not to loop whatever its value, since a
// looping one would never finish and be reaped in UpdateChannels.
void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (m_Channel)
        m_Channel.setMode(loop ? SoundKit::kModeLoopNormal : SoundKit::kModeLoopOff);
    for (OneShot* oneShot : m_OneShots)
        oneShot->channel.setMode(SoundKit::kModeLoopOff);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([](AudioSource& source, SoundKit::Channel channel, float) { channel.setMute(source.m_Mute); });
}

void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    SetupGroups();
}

void AudioSource::SetBypassListenerEffects(bool bypass)
{
    m_BypassListenerEffects = bypass;
    SetupGroups();
}

void AudioSource::SetBypassReverbZones(bool bypass)
{
    m_BypassReverbZones = bypass;
    SetupGroups();
}

// Resumes a paused channel, or else stops a running one and starts over with a new channel. A
// disabled or inactive source is refused with a warning, and a clip that is not ready makes the
// call return without a later retry from here.
void AudioSource::Play(double offset)
{
    AudioManager* manager = RunningSourceManager();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!GetEnabled() || !IsActive())
    {
        LogWarning("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    SetupGroups();
    AudioClip* clip = GetClip();
    if (clip != nullptr && !clip->ReadyToPlay())
        return;

    // Under a global pause the sound is still set up, but its channel stays paused and the source
    // goes onto the manager's paused list.
    const bool managerPaused = manager->GetPause();
    if (m_Channel)
    {
        // SetupGroups may just have made a new dry group, so the existing channel is put into the
        // current one.
        m_Channel.setChannelGroup(m_DryGroup);
        bool paused = false;
        if (m_Channel.getPaused(&paused) == SoundKit::kOk && paused)
        {
            // A resume: the channel goes on where it stopped.
            ApplyParameters();
            m_Channel.setPaused(managerPaused);
            if (clip != nullptr)
                m_Channel.setMode(clip->Is3D() ? SoundKit::kMode3D : SoundKit::kMode2D);
            manager->AddSource(*this, managerPaused);
            return;
        }
        // Stops the main channel alone; one-shots already sounding play on through the restart.
        Stop(false);
    }

    if (clip != nullptr)
        m_Channel = clip->CreateChannel();
    else
    {
        // Without a clip the first script filter is the sound; a built-in filter cannot be.
        const std::vector<SoundKit::DSP*> units = CollectFilterDSPs(true);
        if (units.empty())
            return;
        if (AudioCustomFilter* filter = GetAudioCustomFilterOfUnit(units[0]))
        {
            // The filter and the source point at each other while the filter is the sound;
            // ReleasePlayedUnit undoes both links.
            filter->m_PlayingSource = this;
            m_PlayedUnit = units[0];
            // The unit may still sit in the wet group from an earlier attach, so it is detached
            // before being played as a sound. It starts paused, and the end of this method decides
            // whether it runs.
            LogSourceKitFailure(m_PlayedUnit->remove());
            int result = manager->GetFMODSystem()->playDSP(-1, m_PlayedUnit, true, &m_Channel);
            if (result == SoundKit::kOk)
                result = m_Channel.setMode(SoundKit::kMode3D);
            LogSourceKitFailure(result);
        }
        else
        {
            GameObject* gameObject = GetGameObject();
            LogWarning(std::string("Only custom filters can be played. Please add a custom filter or an audioclip to "
                                   "the audiosource (") +
                           (gameObject != nullptr ? gameObject->GetName() : "") + ").",
                       GetInstanceID());
        }
    }
    if (!m_Channel)
        return;

    m_Channel.setChannelGroup(m_DryGroup);
    AttachFilterDSPs();
    // The plain source address, with its lowest bit 0, marks this as the main channel for
    // GetChannelOwner.
    m_Channel.setUserData(this);
    ApplyParameters();
    // Places the channel before it is released from pause, so the first audible moment already has
    // the right position, pan and spread.
    UpdateChannel3D(m_Channel, nullptr);
    m_Channel.setPosition(0, SoundKit::kTimeUnitPcm);
    // The offset is not applied here: the manager keeps it and passes it to StartPending with the
    // mixer clock. The pending list has its own node, so the source can be on it and on an active
    // or paused list at once.
    manager->ScheduleSource(*this, offset);
    m_Paused = false;
    m_Channel.setPaused(managerPaused);
    manager->AddSource(*this, managerPaused);
}

// Plays a clip beside whatever the source is playing, on a channel of its own. The OneShot record
// belongs to the source, which deletes it when the sound ends, is stopped or is forgotten.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* manager = RunningSourceManager();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!GetEnabled() || !IsActive())
    {
        LogWarning("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    if (RefusedAsNaN(volumeScale, "a one-shot's volume scale", "PlayOneShot"))
        return;
    SetupGroups();
    auto* oneShot = new OneShot;
    oneShot->channel = clip.CreateChannel();
    AttachFilterDSPs();
    if (!oneShot->channel)
    {
        delete oneShot;
        return;
    }
    oneShot->channel.setUserData(reinterpret_cast<void*>(OneShotUserData(oneShot)));
    oneShot->clip = &clip;
    oneShot->volumeScale = volumeScale;
    oneShot->source = this;
    if (m_DryGroup != nullptr)
        oneShot->channel.setChannelGroup(m_DryGroup);
    const SoundKit::Vector position = ToKitVector(GetWorldPosition());
    // Starts with no velocity of its own; UpdateChannels supplies one from the next update on.
    const SoundKit::Vector still;
    oneShot->channel.set3DAttributes(&position, &still);
    // Must come before ApplyParameters, which reaches the new channel through this list and gives
    // it volume, pitch, distances and the other settings.
    m_OneShots.push_back(oneShot);
    ApplyParameters();
    oneShot->channel.setPaused(manager->GetPause());
    manager->AddSource(*this, manager->GetPause());
}

// Detaches the played unit without releasing it, as it belongs to its script filter, and clears
// the filter's link so that it no longer names this source.
void AudioSource::ReleasePlayedUnit()
{
    if (m_PlayedUnit == nullptr)
        return;
    SoundKit::DSP* unit = m_PlayedUnit;
    m_PlayedUnit = nullptr;
    LogSourceKitFailure(unit->remove());
    if (AudioCustomFilter* filter = GetAudioCustomFilterOfUnit(unit))
        filter->m_PlayingSource = nullptr;
}

// The filters on the wet group serve the main channel and the one-shots together, so they are
// detached only when neither is left. The source then also leaves the manager's lists.
void AudioSource::RemoveFiltersWhenIdle()
{
    if (!m_OneShots.empty() || m_Channel)
        return;
    for (SoundKit::DSP* unit : CollectFilterDSPs(false))
        LogSourceKitFailure(unit->remove());
    if (AudioManager* manager = GetAudioManagerPointer())
        manager->RemoveSource(*this);
}

void AudioSource::Stop(bool stopOneShots)
{
    StopChannels(stopOneShots);
    RemoveFiltersWhenIdle();
}

// Touches no other component, which is why the destructor uses it in place of Stop. With
// stopOneShots false, the one-shots and their records stay.
void AudioSource::StopChannels(bool stopOneShots)
{
    m_StartScheduled = false;
    if (m_Channel)
        m_Channel.stop();
    // An empty handle is what the other methods take as having no main channel.
    m_Channel = SoundKit::Channel();
    if (stopOneShots)
    {
        for (OneShot* oneShot : m_OneShots)
        {
            oneShot->channel.stop();
            delete oneShot;
        }
        m_OneShots.clear();
    }
    ReleasePlayedUnit();
}

// Affects the main channel; one-shots have PauseOneShots. The flag is set even without a channel,
// and StartPending reads it, so a start still waiting stays paused.
void AudioSource::Pause()
{
    m_Paused = true;
    if (m_Channel)
        m_Channel.setPaused(true);
}

// Without an own pause, a channel with a readable state counts as playing, so a source held by the
// global pause still reports true. After Pause the kit is asked, so it reports false until the
// channel runs again.
bool AudioSource::IsPlaying()
{
    if (!m_Channel)
        return false;
    bool playing = false, paused = false;
    m_Channel.isPlaying(&playing);
    if (m_Channel.getPaused(&paused) != SoundKit::kOk)
        return false;
    if (!m_Paused)
        return true;
    return playing && !paused;
}

void AudioSource::SetClip(AudioClip* clip)
{
    // Compares instance IDs, with 0 standing for no clip. Setting the clip already in use returns
    // here and does not interrupt its sound.
    if (m_AudioClip.GetInstanceID() == (clip != nullptr ? clip->GetInstanceID() : 0))
        return;
    Stop(true);
    m_AudioClip = PPtr<AudioClip>(clip);
}

// Drops one channel given by its handle, whether it is the main one or a one-shot. A handle that
// matches neither changes no channel, and the idle check at the end still runs.
void AudioSource::ForgetChannel(SoundKit::Channel channel)
{
    if (m_Channel && channel == m_Channel)
    {
        m_StartScheduled = false;
        m_Channel.stop();
        m_Channel = SoundKit::Channel();
        ReleasePlayedUnit();
    }
    else
    {
        for (auto it = m_OneShots.begin(); it != m_OneShots.end(); ++it)
        {
            if ((*it)->channel == channel)
            {
                OneShot* oneShot = *it;
                m_OneShots.erase(it);
                oneShot->channel.stop();
                delete oneShot;
                // The erase has invalidated the iterator, so the loop must end here.
                break;
            }
        }
    }
    RemoveFiltersWhenIdle();
}

void AudioSource::PauseOneShots()
{
    for (OneShot* oneShot : m_OneShots)
        oneShot->channel.setPaused(true);
}

// Under a global pause the one-shots stay paused.
void AudioSource::UnpauseOneShots()
{
    AudioManager* manager = GetAudioManagerPointer();
    const bool paused = manager != nullptr && manager->GetPause();
    for (OneShot* oneShot : m_OneShots)
        oneShot->channel.setPaused(paused);
}

// Moves a start that StartPending has set on the mixer clock further back by the given ticks.
// Sources without such a start are skipped, as they have no start time to move.
void AudioSource::DelayScheduledStart(uint64_t ticks)
{
    if (!m_StartScheduled || !m_Channel)
        return;
    unsigned int high = 0, low = 0;
    m_Channel.getDelay(1, &high, &low);
    // The kit holds the 64-bit clock as two 32-bit halves: a high of 1 and a low of 5 mean
    // 4294967301. The halves are joined for the addition and split again for setDelay.
    const uint64_t start = LaterOnMixerClock((static_cast<uint64_t>(high) << 32) | low, ticks);
    m_Channel.setDelay(1, static_cast<unsigned int>(start >> 32), static_cast<unsigned int>(start));
}

void AudioSource::StartPending(double offset, uint64_t now)
{
    AudioManager* manager = RunningSourceManager();
    if (manager == nullptr)
        return;
    if (offset != 0.0 && m_Channel)
    {
        int rate = 0;
        manager->GetFMODSystem()->getSoftwareFormat(&rate, nullptr, nullptr, nullptr);
        // A negative offset is a delay in seconds, turned into ticks by the output rate: -0.5 at
        // 48000 starts 24000 ticks after now. A positive offset gives negative ticks, which become
        // 0, so the sound starts at once.
        const uint64_t start = LaterOnMixerClock(now, MixerClockTicks(-offset * rate));
        m_Channel.setDelay(1, static_cast<unsigned int>(start >> 32), static_cast<unsigned int>(start));
        m_StartScheduled = true;
    }
    // Either the source's own pause or the global one holds the channel; the same answer picks the
    // manager's list.
    const bool paused = m_Paused || manager->GetPause();
    if (m_Channel)
        m_Channel.setPaused(paused);
    manager->AddSource(*this, paused);
}

// Takes down all kit objects tied to this source in dependency order: channels first, then the
// filter units of its game object, then the groups. The components stay, and a later Play can make
// units and groups again.
void AudioSource::Cleanup()
{
    Stop(true);
    if (GameObject* gameObject = GetGameObject())
    {
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Component* component = gameObject->GetComponentAtIndex(i);
            if (component == nullptr)
                continue;
            if (IsDerivedFrom(component->GetClassID(), AudioFilter::kClassID))
                static_cast<AudioFilter*>(component)->ReleaseDSP();
            else if (ScriptBehaviour* behaviour = DynamicCastScriptBehaviour(component))
            {
                if (AudioCustomFilter* filter =
                        GetAudioCustomFilterOfUnit(ScriptFilterUnit(behaviour->GetExistingAudioFilterDSP())))
                    filter->ReleaseDSP();
            }
        }
    }
    ReleaseGroups();
}

// ---- 3D placement and attenuation ----

void AudioSource::Update()
{
    // Mode 0 means undecided. The first update of either kind settles it, and from then on just
    // one of Update (2) and FixedUpdate (1) moves the channels.
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityMode(GetGameObject());
    if (m_VelocityUpdateMode == 2)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticVelocityMode(GetGameObject());
    if (m_VelocityUpdateMode == 1)
        UpdateChannels();
}

void AudioSource::UpdateChannels()
{
    if (!GetEnabled() || !IsActive())
        return;
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        OneShot* oneShot = *it;
        bool playing = false;
        if (oneShot->channel.isPlaying(&playing) != SoundKit::kOk)
            playing = false;
        // A one-shot that has ended, or whose handle the kit no longer knows, falls through to be
        // stopped, deleted and erased; erase returns the next element, so the loop does not
        // advance twice.
        if (playing && UpdateChannel3D(oneShot->channel, oneShot))
        {
            ++it;
            continue;
        }
        oneShot->channel.stop();
        delete oneShot;
        it = m_OneShots.erase(it);
    }
    if (m_Channel)
    {
        bool paused = false;
        const int result = m_Channel.getPaused(&paused);
        if (result == SoundKit::kErrInvalidHandle)
        {
            // The kit ended the channel: nothing is left to stop.
            m_StartScheduled = false;
            m_Channel = SoundKit::Channel();
        }
        else if (!paused)
            UpdateChannel3D(m_Channel, nullptr);
    }
}

// Returns false for an empty or ended channel, which tells UpdateChannels to drop a one-shot.
// Without a listener, position and velocity are still sent, but the distance curves are not
// evaluated.
bool AudioSource::UpdateChannel3D(SoundKit::Channel channel, OneShot*)
{
    bool playing = false;
    if (!channel || channel.isPlaying(&playing) == SoundKit::kErrInvalidHandle)
        return false;
    const Vector3f position = GetWorldPosition();
    Vector3f velocity(0.0f, 0.0f, 0.0f);
    GameObject* gameObject = GetGameObject();
    Component* rigidbody = gameObject != nullptr ? gameObject->QueryComponentDerivedFrom(ClassIDs::kRigidbody) : nullptr;
    // A rigid body's velocity comes from the physics module. Otherwise it is the distance moved
    // since the last update times the inverse frame time: 0.5 units at 50 per second gives 25
    // units per second.
    if (rigidbody != nullptr && GetIPhysics() != nullptr)
        velocity = GetIPhysics()->GetRigidbodyVelocity(*rigidbody);
    else if (TimeManager* time = GetTimeManagerPointer())
        velocity = (position - m_LastPosition) * time->GetInvDeltaTime();
    const SoundKit::Vector kitPosition = ToKitVector(position);
    const SoundKit::Vector kitVelocity = ToKitVector(velocity);
    channel.set3DAttributes(&kitPosition, &kitVelocity);

    AudioManager* manager = GetAudioManagerPointer();
    if (AudioListener* listener = manager != nullptr ? manager->GetListener() : nullptr)
    {
        const float distance = Magnitude(position - listener->GetLastPosition());
        // At the listener a source is at its curves' near end, even with no distance range (0 / 0).
        const float t = distance > 0.0f ? distance / m_MaxDistance : 0.0f;
        channel.set3DPanLevel(EvaluateDistanceCurve(m_PanLevelCustomCurve, t));
        // The spread curve's 0 to 1 becomes degrees, so 0.25 gives 90.
        if (GetClip() != nullptr)
            channel.set3DSpread(EvaluateDistanceCurve(m_SpreadCustomCurve, t) * 360.0f);
        auto* lowPass = gameObject != nullptr ? gameObject->QueryComponent<AudioLowPassFilter>() : nullptr;
        // A curve with one key or none leaves the filter's cutoff frequency as it was set.
        if (lowPass != nullptr && lowPass->GetCustomLowpassLevelCurve().GetKeyCount() > 1)
        {
            const AnimationCurve<float>& curve = lowPass->GetCustomLowpassLevelCurve();
            const std::pair<float, float> range = curve.GetRange();
            // A curve value of 0 gives a cutoff of 22000, 0.5 gives 11005 and 1 gives 10, so a
            // higher value muffles the sound more.
            lowPass->m_CutoffFrequency =
                22000.0f - 21990.0f * curve.EvaluateWithoutCache(std::clamp(t, range.first, range.second));
            lowPass->Update();
        }
    }
    m_LastPosition = position;
    return true;
}

// A set lowest bit means the data is a one-shot, whose record names the source; otherwise the data
// is the source itself. Channels without user data have no owner and give null.
AudioSource* AudioSource::GetChannelOwner(SoundKit::Channel channel)
{
    void* data = nullptr;
    if (channel.getUserData(&data) != SoundKit::kOk || data == nullptr)
        return nullptr;
    const auto bits = reinterpret_cast<uintptr_t>(data);
    if ((bits & 1u) != 0)
        return reinterpret_cast<OneShot*>(bits & ~static_cast<uintptr_t>(1))->source;
    return static_cast<AudioSource*>(data);
}

// A channel whose owner cannot be found gets a gain of 0.
float AudioSource::RolloffCallback(SoundKit::Channel channel, float distance)
{
    AudioSource* source = GetChannelOwner(channel);
    return source != nullptr ? CalculateRolloff(*source, distance) : 0.0f;
}

float AudioSource::CalculateRolloff(const AudioSource& source, float distance)
{
    const float minDistance = source.m_MinDistance;
    const float maxDistance = source.m_MaxDistance;
    float gain = 1.0f;
    switch (source.m_RolloffMode)
    {
        case kRolloffLogarithmic:
        {
            AudioManager* manager = GetAudioManagerPointer();
            const float scale = manager != nullptr ? manager->GetRolloffScale() : 1.0f;
            // The global scale stretches just the part beyond the minimum distance. With a minimum
            // of 1, a distance of 11 and a scale of 2, the distance counts as 21 and the gain is
            // 1/21, about 0.048.
            if (minDistance < distance && scale != 1.0f)
                distance = minDistance + scale * (distance - minDistance);
            // The small floor prevents a division by zero at the listener; inside the minimum
            // distance the quotient exceeds 1 and the final clamp brings it back to 1.
            gain = minDistance / std::max(distance, 0.000001f);
            break;
        }
        case kRolloffLinear:
            // With a minimum of 10 and a maximum of 110, a distance of 60 gives 0.5. When the two
            // are equal there is no slope to divide by, and the gain is 1.
            gain = maxDistance - minDistance > 0.0f ? (maxDistance - distance) / (maxDistance - minDistance) : 1.0f;
            break;
        case kRolloffCustom:
            gain = maxDistance > 0.0f ? source.m_RolloffCustomCurve.EvaluateWithoutCache(distance / maxDistance) : 1.0f;
            break;
        default: break;
    }
    // Holds the result for all modes: a linear rolloff past the maximum would be negative and
    // becomes 0. An unknown mode keeps the initial gain of 1.
    return std::clamp(gain, 0.0f, 1.0f);
}
