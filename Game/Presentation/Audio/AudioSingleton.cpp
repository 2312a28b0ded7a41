/*
 * Plays shared sounds by looking up an id in a table of rows and handing the clips to AudioManager
 * on the default channel. Awake makes the first live object the instance and keeps it across scene
 * loads; later copies destroy themselves. PlaySound has two guards against piling up: a real-time
 * throttle shared by all repeating sounds, and for the others a check whether the last started
 * source is still playing the same clip. PlaySoundLoop uses neither and returns the source to its
 * caller. Missing rows and clips are mostly logged or skipped, so a bad table does not stop the
 * game.
 */
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/AudioSingletonData.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"

#include <string>

#include "Game/Presentation/Audio/AudioChannel.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/MyManagedAudioSource.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
std::string IdName(AudioSingletonEnum id)
{
    switch (id)
    {
    case AudioSingletonEnum::Death: return "Death";
    case AudioSingletonEnum::GhostAppear: return "GhostAppear";
    case AudioSingletonEnum::TreasureOpen: return "TreasureOpen";
    case AudioSingletonEnum::ButtonClick: return "ButtonClick";
    case AudioSingletonEnum::TypewriterBeep: return "TypewriterBeep";
    case AudioSingletonEnum::HiddenAreaReveal: return "HiddenAreaReveal";
    case AudioSingletonEnum::WarpOut: return "WarpOut";
    case AudioSingletonEnum::SlimeBossGetHit: return "SlimeBossGetHit";
    case AudioSingletonEnum::TobbinBatProjectile: return "TobbinBatProjectile";
    case AudioSingletonEnum::WaterSplash: return "WaterSplash";
    }
    // Reached by a value outside the enum, such as a stored id with no matching name: 5 is written
    // as "5".
    return std::to_string(static_cast<int32_t>(id));
}

const char* const kTypeName = "Corvane.Speck.AudioSingleton";
}

void AudioSingleton::Awake()
{
    // Tests for a live object, not just a non-null pointer, so a destroyed instance can be
    // replaced. The early return keeps a duplicate from taking over the instance.
    if (Framework::IsAlive(s_instance))
    {
        RevazErevav::Object::Destroy(get_gameObject());
        return;
    }
    s_instance = this;
    RevazErevav::Object::DontDestroyOnLoad(get_gameObject());
}

void AudioSingleton::OnDestroy()
{
    // A duplicate destroyed by Awake also ends up here, and must not clear the pointer to the
    // surviving instance.
    if (s_instance == this)
        s_instance = nullptr;
}

void AudioSingleton::OnApplicationPause(bool paused)
{
    isPaused = paused;
    if (paused)
    {
        // An empty exclusion list, so no channel is spared from the pause.
        const std::vector<Corvane::Audio::AudioChannel> none;
        Corvane::Audio::AudioManager::PauseAudio(&none);
    }
    else
        Corvane::Audio::AudioManager::UnpauseAudio();
}

void AudioSingleton::PlaySoundAtMostEvery(AudioSingletonEnum whichOne, float now, float interval, float& lastPlayed)
{
    // With lastPlayed at 10.0 and an interval of 0.5, a call at 10.3 is dropped and one at 10.5
    // goes through.
    if (now - lastPlayed < interval)
        return;
    // Stamped before the instance is looked up, so the interval is used up even when there is no
    // instance or PlaySound's own throttle drops the sound.
    lastPlayed = now;
    if (AudioSingleton* sounds = get_instance())
        sounds->PlaySound(whichOne, true);
}

// Goes through the whole table instead of stopping at the first match, so an id with several rows
// can start several clips at once when repeats is false.
void AudioSingleton::PlaySound(AudioSingletonEnum whichOne, bool repeats)
{
    bool found = false;
    for (int32_t i = 0; m_audioList != nullptr && i < m_audioList->GetLength(); ++i)
    {
        AudioSingletonData* row = (*m_audioList)[i];
        if (row == nullptr || row->m_id != whichOne)
            continue;
        // Set before the clip is checked, so a row without a clip logs its error but not the "did
        // not find" warning too.
        found = true;
        if (!Framework::IsAlive(row->m_clip))
        {
            Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) + " - " +
                                kTypeName + "::PlaySound() - AudioSingletonData hs a null reference - " +
                                IdName(whichOne));
            continue;
        }
        if (repeats)
        {
            const float now = RevazErevav::Time::get_realtimeSinceStartup();
            // The stamp is shared by all ids. With the default gap of 0.05, a play at 12.00 blocks
            // others up to and including 12.05. It also blocks further rows of the same id within
            // this call, so a repeating sound normally starts only its first usable row.
            if (now <= m_timeOfLastRepeatedSfx + m_timeBetweenRepeatingSfx)
                continue;
            m_timeOfLastRepeatedSfx = now;
        }
        else if (m_myAudio != nullptr && Framework::ObjectEquals(m_myAudio->get_clip(), row->m_clip) &&
                 m_myAudio->get_isPlaying())
            continue;
        // Passing m_myAudio lets the manager replace the handle that the check above reads next
        // time.
        Corvane::Audio::AudioManager::PlayOneShot(row->m_clip, Corvane::Audio::AudioChannel::DEFAULT(), m_myAudio);
    }
    if (!found)
        Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) + " - " + kTypeName +
                              "::PlaySound() - Did not find resource with id - " + IdName(whichOne));
}

Corvane::Audio::MyManagedAudioSource* AudioSingleton::PlaySoundLoop(AudioSingletonEnum whichOne)
{
    // Disabled audio is an expected state, so it returns without the warning below.
    if (Corvane::Audio::AudioManager::get_audioDisabled())
        return nullptr;
    for (int32_t i = 0; m_audioList != nullptr && i < m_audioList->GetLength(); ++i)
    {
        AudioSingletonData* row = (*m_audioList)[i];
        if (row == nullptr || row->m_id != whichOne || !Framework::IsAlive(row->m_clip))
            continue;
        // A local handle leaves m_myAudio alone, so PlaySound's still-playing check is not
        // affected.
        Corvane::Audio::MyManagedAudioSource* handle = nullptr;
        // If the manager refuses a row, the next row of the id is tried; the warning below
        // therefore also covers rows that exist but did not start.
        if (Corvane::Audio::AudioManager::PlayOneShot(row->m_clip, Corvane::Audio::AudioChannel::DEFAULT(), handle))
            return handle;
    }
    Framework::LogWarning(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) + " - " + kTypeName +
                          "::PlaySound() - Did not find resource with id - " + IdName(whichOne));
    return nullptr;
}

void AudioSingleton::CheckDuplicates()
{
    // A missing row has no id: it is passed over here as PlaySound passes over it.
    for (int32_t i = 0; m_audioList != nullptr && i < m_audioList->GetLength(); ++i)
    {
        const AudioSingletonData* row = (*m_audioList)[i];
        if (row == nullptr)
            continue;
        int32_t count = 0;
        for (int32_t j = 0; j < m_audioList->GetLength(); ++j)
            if (const AudioSingletonData* other = (*m_audioList)[j]; other != nullptr && other->m_id == row->m_id)
                ++count;
        // Each row counts itself, so a unique id gives 1. Two rows with the same id each reach 2
        // and are logged once apiece.
        if (count >= 2)
            Framework::LogError(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) + " - " +
                                kTypeName + "::Start() - AudioSingletonData list contains a duplicate entry for - " +
                                IdName(row->m_id));
    }
}

const Corvane::Audio::AudioChannel& ZorAudioChannel::COINS()
{
    // Allows one sound at a time. The channel is registered on the first call here, so looking up
    // id 1 or "coins" before that raises an error.
    static const Corvane::Audio::AudioChannel channel(1, "coins", 1);
    return channel;
}
}

SCRIPT_MEMBERS(Corvane::Speck::AudioSingleton)
{
    SCRIPT_FIELD(m_audioList);
    SCRIPT_FIELD(m_timeBetweenRepeatingSfx);
    // The handle, throttle time and pause flag describe the running game only, so they are not
    // saved with the table.
    SCRIPT_FIELD(m_myAudio).Private().NotSerialized();
    SCRIPT_FIELD(m_timeOfLastRepeatedSfx).Private().NotSerialized();
    SCRIPT_FIELD(isPaused).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnApplicationPause);
    SCRIPT_METHOD(get_isPaused);
}
