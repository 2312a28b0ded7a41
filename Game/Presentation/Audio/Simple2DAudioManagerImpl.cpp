/*
 * Plays short clips on a fixed pool of audio sources built on first use. PlayOneShot turns away
 * replays that come too soon, RequestLease picks a slot and gives it a new handle, and PlayOnSlot
 * starts the clip there. UpdateFrame, hooked to a frame service on the pool's root object, then
 * reports the end of the sound and later ends the lease. Volume, the disabled flag and the pause
 * state are kept here and applied to sounds already leased as well as to later ones. When the root
 * is destroyed, PoolDestroyed drops the pool and the next play builds another.
 */
#include "Game/Presentation/Audio/Simple2DAudioManagerImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvDestroyEventProbe.h"
#include "Game/Framework/Engine/DarevFrameService.h"
#include "Game/Framework/Engine/FrameService.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Audio
{
namespace
{
// Real time since start-up at which each clip was last started.
InsertionOrderedMap<RevazErevav::AudioClip*, float>& ClipTimestamps()
{
    // A function-local static, so the replay times are shared by all managers and outlive any one
    // pool.
    static InsertionOrderedMap<RevazErevav::AudioClip*, float> timestamps;
    return timestamps;
}

float RealTime()
{
    return RevazErevav::Time::get_realtimeSinceStartup();
}

void OnUpdateFrame(const CvCallback& callback, Corvane::Engine::FrameService* service)
{
    static_cast<Simple2DAudioManagerImpl*>(callback.target)->UpdateFrame(service->get_deltaTime());
}

void OnPoolDestroyed(const CvCallback& callback)
{
    static_cast<Simple2DAudioManagerImpl*>(callback.target)->PoolDestroyed();
}

// Unloads a resource clip once the play that used it has ended.
class UnloadTracker : public ScriptObject
{
    SCRIPT_CLASS(UnloadTracker, ScriptObject, kGameAssemblyName, "Corvane.Audio", "UnloadTracker")
public:
    static void Track(MyManagedAudioSource* handle, SimpleAudioResources* resources, ScriptString* clipName)
    {
        auto* tracker = ScriptNew<UnloadTracker>();
        tracker->m_managedAudioSource = handle;
        // Keeps the resources object the clip was loaded from, because the manager may drop its
        // own and create another before the play ends.
        tracker->m_audioResources = resources;
        tracker->m_clipName = clipName;
        handle->add_DonePlaying(CvCallback::Make(&Done, tracker));
    }

    MyManagedAudioSource* m_managedAudioSource = nullptr;
    SimpleAudioResources* m_audioResources = nullptr;
    ScriptString* m_clipName = nullptr;

private:
    static void Done(const CvCallback& callback)
    {
        auto* tracker = static_cast<UnloadTracker*>(callback.target);
        // Unhooks itself with a callback made from the same function and target as in Track, so
        // the clip is unloaded once for this play.
        tracker->m_managedAudioSource->remove_DonePlaying(CvCallback::Make(&Done, tracker));
        tracker->m_audioResources->UnloadClip(tracker->m_clipName);
    }
};
}

Simple2DAudioManagerImpl::Simple2DAudioManagerImpl()
{
    m_poolSize = DEFAULT_POOL_SIZE;
    // A stored 1 disables audio and other values leave it enabled; the setter writes the result
    // back as 1 or 0.
    set_audioDisabled(RevazErevav::PlayerPrefs::GetInt(Framework::Text(PREF_AUDIO_DISABLED), 0) == 1);
    // A stored volume that is no number (a damaged file's "nan") reads as the default: kept, it
    // would silence every effect and no move of the volume bar could change it.
    const float stored = RevazErevav::PlayerPrefs::GetFloat(Framework::Text(_volumeKey), 1.0f);
    set_volume(std::isnan(stored) ? 1.0f : stored);
}

void Simple2DAudioManagerImpl::set_audioDisabled(bool value)
{
    RevazErevav::PlayerPrefs::SetInt(Framework::Text(PREF_AUDIO_DISABLED), value ? 1 : 0);
    const bool changed = value != m_audioDisabled;
    // Set before the leases end, so a DonePlaying callback that starts another sound already finds
    // audio disabled.
    m_audioDisabled = value;
    if (value && m_pool != nullptr)
        for (int32_t i = 0; i < m_pool->GetLength(); ++i)
            (*m_pool)[i]->EndLease();
    // The preference is written on each call, but listeners hear only of a real change.
    if (changed)
        RaiseEvent(AudioToggled);
}

void Simple2DAudioManagerImpl::set_volume(float value)
{
    // NaN equals nothing, so it passes this test and is caught by the next one.
    if (value == m_volume)
        return;
    // No clamp makes a number of NaN: stored, it would silence every effect for good.
    if (std::isnan(value))
    {
        Framework::LogError("Simple2DAudioManagerImpl.volume cannot be set to a value that is not a number; it keeps "
                            "its value");
        return;
    }
    // A value of 1.4 is stored as 1.0. The loop below then gives each source the shared volume,
    // replacing whatever a handle had set on its own.
    m_volume = std::clamp(value, 0.0f, 1.0f);
    if (m_pool != nullptr)
        for (int32_t i = 0; i < m_pool->GetLength(); ++i)
            if (RevazErevav::AudioSource* source = (*m_pool)[i]->audioSource; source->get_volume() != m_volume)
                source->set_volume(m_volume);
    RevazErevav::PlayerPrefs::SetFloat(Framework::Text(_volumeKey), m_volume);
    RaiseEvent(VolumeChanged, m_volume);
}

ScriptArrayOf<PooledAudioSource*>* Simple2DAudioManagerImpl::Pool()
{
    // Null before the first play and again after PoolDestroyed, so the pool must be fetched here
    // when a slot is needed.
    if (m_pool == nullptr)
        InitPool();
    return m_pool;
}

void Simple2DAudioManagerImpl::InitPool()
{
    const std::string rootName = "Simple2DAudioManagerImpl";
    auto* root = ScriptNew<RevazErevav::GameObject>(Framework::Text(rootName));
    // The probe tells the manager when the root goes away, for instance with its scene; without it
    // m_pool would keep slots whose sources are destroyed.
    root->AddComponent<CvDestroyEventProbe>()->Destroyed.push_back(CvCallback::Make(&OnPoolDestroyed, this));
    if (auto* listener = RevazErevav::Object::FindObjectOfType<RevazErevav::AudioListener>())
    {
        // Sitting at the listener's position keeps the sources at no distance from it. As a child,
        // the root is also destroyed along with the listener's object.
        root->get_transform()->set_parent(listener->get_transform());
        root->get_transform()->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    }
    else
        Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                              " Corvane.Audio.Simple2DAudioManagerImpl::InitPool no AudioListener found!");
    auto* pool = ScriptNewArray<PooledAudioSource*>(m_poolSize);
    for (int32_t i = 0; i < m_poolSize; ++i)
    {
        char number[16];
        // Slot 7 gets the name "Simple2DAudioManagerImpl-audio-007".
        std::snprintf(number, sizeof(number), "%03d", i);
        auto* child = ScriptNew<RevazErevav::GameObject>(Framework::Text(rootName + "-audio-" + number));
        auto* source = child->AddComponent<RevazErevav::AudioSource>();
        source->set_playOnAwake(false);
        child->get_transform()->set_parent(root->get_transform());
        child->get_transform()->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
        auto* slot = ScriptNew<PooledAudioSource>();
        slot->audioSource = source;
        slot->manager = this;
        (*pool)[i] = slot;
    }
    // Stored once all slots are filled, so the loops over m_pool meet no null slot.
    m_pool = pool;
    root->AddComponent<DarevFrameService>()->add_UpdateFrame(CvCallback::Make(&OnUpdateFrame, this));
}

// Finds the slot with the least lease time left among those whose current or last lease was on the
// channel, whatever their status. The first wins a tie, and null means no slot carries the
// channel's id.
PooledAudioSource* Simple2DAudioManagerImpl::GetNextToExpire(const AudioChannel& channel)
{
    PooledAudioSource* next = nullptr;
    ScriptArrayOf<PooledAudioSource*>* pool = Pool();
    for (int32_t i = 0; i < pool->GetLength(); ++i)
        if (PooledAudioSource* slot = (*pool)[i];
            slot->audioChannelId == channel.id && (next == nullptr || slot->leaseTimer < next->leaseTimer))
            next = slot;
    return next;
}

PooledAudioSource* Simple2DAudioManagerImpl::RequestLease(float length, const AudioChannel& channel)
{
    ScriptArrayOf<PooledAudioSource*>* pool = Pool();
    // A limit of the pool size or more cannot be exceeded, so counting is skipped. With a limit of
    // 2 and two active leases on the channel the request gets null, even if other slots are free.
    if (channel.maxInstances < m_poolSize)
    {
        int32_t active = 0;
        for (int32_t i = 0; i < pool->GetLength(); ++i)
            if ((*pool)[i]->status == PoolAudioSourceStatus::LEASE_ACTIVE && (*pool)[i]->audioChannelId == channel.id)
                ++active;
        if (active >= channel.maxInstances)
            return nullptr;
    }
    // The first free slot, else the one nearest its end (the first on ties), whatever its channel.
    PooledAudioSource* chosen = nullptr;
    for (int32_t i = 0; i < pool->GetLength() && chosen == nullptr; ++i)
        if ((*pool)[i]->status == PoolAudioSourceStatus::AVAILABLE)
            chosen = (*pool)[i];
    // Expired slots are not AVAILABLE but have a timer of 0, so they are taken ahead of running
    // ones. If all are running with 2.0, 0.5 and 0.5 seconds left, the second slot is taken and
    // its earlier handle is told of the end.
    if (chosen == nullptr)
        for (int32_t i = 0; i < pool->GetLength(); ++i)
            if (PooledAudioSource* slot = (*pool)[i]; chosen == nullptr || slot->leaseTimer < chosen->leaseTimer)
                chosen = slot;
    chosen->Lease(channel, length);
    return chosen;
}

bool Simple2DAudioManagerImpl::PauseAppliesTo(int32_t channelId) const
{
    // While paused with channel 3 excluded, this is false for 3 and true for 5; when not paused it
    // is false for both.
    return paused && std::find(pauseExcludeChannels.begin(), pauseExcludeChannels.end(), channelId) ==
                         pauseExcludeChannels.end();
}

void Simple2DAudioManagerImpl::PlayOnSlot(PooledAudioSource* slot, RevazErevav::AudioClip* clip)
{
    // The slot stays leased with nothing playing, and the next UpdateFrame reports its end, so a
    // caller waiting for DonePlaying is still answered.
    if (m_audioDisabled)
        return;
    slot->audioSource->set_clip(clip);
    slot->audioSource->set_loop(false);
    slot->audioSource->Play();
    // A sound begun during a pause is started and held at once, so that UnpauseAudio can resume it
    // like the others.
    if (PauseAppliesTo(slot->audioChannelId))
    {
        slot->audioSource->Pause();
        slot->pausedByManager = true;
    }
}

bool Simple2DAudioManagerImpl::PlayOneShot(RevazErevav::AudioClip* clip, const AudioChannel& channel,
                                           MyManagedAudioSource*& handle)
{
    handle = nullptr;
    Framework::Required(clip);
    // A refused replay takes no slot.
    if (float* last = ClipTimestamps().Find(clip); last != nullptr && *last > RealTime() - _minTimeBetweenReplays)
        return false;
    // The lease outlasts the clip by the replay gap, so the sound can end and be reported before
    // the slot is taken back.
    PooledAudioSource* slot = RequestLease(clip->get_length() + _minTimeBetweenReplays, channel);
    if (slot == nullptr)
        return false;
    handle = slot->m_leasee;
    handle->set_volume(m_volume);
    // Set before the start, so that even a play that makes no sound has an end to report.
    handle->isDonePlayingEventPending = true;
    PlayOnSlot(slot, clip);
    // Recorded only after a slot was found; a play refused by the channel limit does not delay the
    // next attempt.
    ClipTimestamps().Set(clip, RealTime());
    return true;
}

bool Simple2DAudioManagerImpl::PlayResourceOneShot(ScriptString* clipName, const AudioChannel& channel,
                                                   MyManagedAudioSource*& handle, bool unloadOnDone)
{
    handle = nullptr;
    SimpleAudioResources* resources = get_audioResources();
    RevazErevav::AudioClip* clip = resources->GetClip(clipName);
    if (clip == nullptr)
    {
        Framework::LogWarning("Unable to load audio resource for clip name '" +
                              (clipName == nullptr ? std::string() : Framework::Utf8(clipName)) + "'");
        return false;
    }
    const bool played = PlayOneShot(clip, channel, handle);
    if (!unloadOnDone)
        return played;
    // Unloading waits for DonePlaying only when the handle reads as playing; otherwise the clip is
    // unloaded before returning.
    if (played && handle->get_isPlaying())
    {
        UnloadTracker::Track(handle, resources, clipName);
        return true;
    }
    resources->UnloadClip(clipName);
    return played;
}

void Simple2DAudioManagerImpl::PauseAudio(const std::vector<AudioChannel>* excludeChannels)
{
    // A second pause is ignored, so the channels excluded by the first stay in force until
    // UnpauseAudio.
    if (paused)
        return;
    // Must precede the loop below, since PauseAppliesTo answers false until it is set.
    paused = true;
    pauseExcludeChannels.clear();
    if (excludeChannels != nullptr)
        for (const AudioChannel& channel : *excludeChannels)
            pauseExcludeChannels.push_back(channel.id);
    // With no pool there is nothing to hold yet; sounds started later are held by PlayOnSlot.
    if (m_pool == nullptr)
        return;
    for (int32_t i = 0; i < m_pool->GetLength(); ++i)
        if (PooledAudioSource* slot = (*m_pool)[i];
            slot->audioSource->get_isPlaying() && PauseAppliesTo(slot->audioChannelId))
        {
            slot->audioSource->Pause();
            slot->pausedByManager = true;
        }
}

void Simple2DAudioManagerImpl::UnpauseAudio()
{
    if (!paused)
        return;
    paused = false;
    pauseExcludeChannels.clear();
    if (m_pool == nullptr)
        return;
    // Only what the pause held resumes: sounds of excluded channels went on by themselves.
    for (int32_t i = 0; i < m_pool->GetLength(); ++i)
        if (PooledAudioSource* slot = (*m_pool)[i]; slot->pausedByManager)
        {
            // A slot whose lease ended or was renewed meanwhile had the mark cleared there, so an
            // old pause does not restart it.
            slot->pausedByManager = false;
            if (slot->audioSource->get_clip() != nullptr)
                slot->audioSource->Play();
        }
}

SimpleAudioResources* Simple2DAudioManagerImpl::get_audioResources()
{
    // Made on first use, and again after PoolDestroyed has let go of the previous one.
    if (m_audioResources == nullptr)
    {
        m_audioResources = ScriptNew<SimpleAudioResources>();
        m_audioResources->resourceRoot = Framework::Text(AUDIO_RESOURCE_ROOT);
    }
    return m_audioResources;
}

void Simple2DAudioManagerImpl::UpdateFrame(float deltaTime)
{
    if (m_pool == nullptr)
        return;
    for (int32_t i = 0; i < m_pool->GetLength(); ++i)
    {
        PooledAudioSource* slot = (*m_pool)[i];
        if (slot->status != PoolAudioSourceStatus::LEASE_ACTIVE)
            continue;
        // A source held by the pause also reads as not playing, so the mark keeps it from being
        // reported as finished. After the report the lease runs on, and the slot still counts
        // against its channel's limit.
        if (slot->m_leasee != nullptr && slot->m_leasee->isDonePlayingEventPending && !slot->pausedByManager &&
            !slot->audioSource->get_isPlaying())
            slot->m_leasee->ReportDone();
        if (slot->leaseTimer > 0.0f)
        {
            // With 0.02 seconds left and a frame of 0.05 the result is clamped from -0.03 to
            // exactly 0, which the test below relies on.
            slot->leaseTimer = std::clamp(slot->leaseTimer - deltaTime, 0.0f, slot->leaseTimer);
            if (slot->leaseTimer == 0.0f)
            {
                slot->EndLease();
                // Has to follow EndLease, which sets AVAILABLE. Marked expired, the slot is passed
                // over while RequestLease still finds an available one.
                slot->status = PoolAudioSourceStatus::LEASE_EXPIRED;
            }
        }
    }
}

void Simple2DAudioManagerImpl::PoolDestroyed()
{
    if (m_pool != nullptr)
        for (int32_t i = 0; i < m_pool->GetLength(); ++i)
            (*m_pool)[i]->Invalidate();
    m_pool = nullptr;
    if (m_audioResources != nullptr)
    {
        // Unloads what the resources still hold; the reference is then cleared so that
        // get_audioResources starts anew.
        m_audioResources->UnloadAll();
        m_audioResources = nullptr;
    }
}
}

SCRIPT_MEMBERS(Corvane::Audio::UnloadTracker)
{
    SCRIPT_FIELD(m_managedAudioSource);
    SCRIPT_FIELD(m_audioResources);
    SCRIPT_FIELD(m_clipName);
}

SCRIPT_MEMBERS(Corvane::Audio::Simple2DAudioManagerImpl)
{
    SCRIPT_FIELD(m_volume);
    SCRIPT_FIELD(m_audioDisabled);
    SCRIPT_FIELD(m_pool);
    SCRIPT_FIELD(m_poolSize);
    SCRIPT_FIELD(m_audioResources);
    SCRIPT_FIELD(paused);
    SCRIPT_METHOD(get_audioDisabled);
    SCRIPT_METHOD(set_audioDisabled);
    SCRIPT_METHOD(get_volume);
    SCRIPT_METHOD(set_volume);
    SCRIPT_METHOD(UnpauseAudio);
}
