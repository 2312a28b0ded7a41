/*
 * Forwards playback queries and settings to the pool slot that the handle is attached to. Handle
 * and slot point at each other until Stop or Invalidate separates them, and
 * isDonePlayingEventPending makes a play report its end once.
 */
#include "Game/Presentation/Audio/MyManagedAudioSource.h"

#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Audio/PooledAudioSource.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Audio
{
bool MyManagedAudioSource::get_isPlaying()
{
    return pooledAudio != nullptr && pooledAudio->audioSource->get_isPlaying();
}

RevazErevav::AudioClip* MyManagedAudioSource::get_clip()
{
    return pooledAudio != nullptr ? pooledAudio->audioSource->get_clip() : nullptr;
}

float MyManagedAudioSource::get_volume()
{
    return pooledAudio != nullptr ? pooledAudio->audioSource->get_volume() : 0.0f;
}

void MyManagedAudioSource::set_volume(float value)
{
    if (pooledAudio != nullptr)
        pooledAudio->audioSource->set_volume(value);
}

float MyManagedAudioSource::get_pitch()
{
    return pooledAudio != nullptr ? pooledAudio->audioSource->get_pitch() : 0.0f;
}

void MyManagedAudioSource::set_pitch(float value)
{
    if (pooledAudio != nullptr)
        pooledAudio->audioSource->set_pitch(value);
}

void MyManagedAudioSource::ReportDone()
{
    if (!isDonePlayingEventPending)
        return;
    // Cleared before the event is raised, so a callback that calls Stop or Invalidate does not
    // raise it again.
    isDonePlayingEventPending = false;
    RaiseEvent(DonePlaying);
}

void MyManagedAudioSource::Stop()
{
    ReportDone();
    // Tested after the report, since a callback may already have detached the handle. EndLease
    // comes back through Invalidate, which clears pooledAudio.
    if (pooledAudio != nullptr)
        pooledAudio->EndLease();
}

void MyManagedAudioSource::Invalidate()
{
    ReportDone();
    // The slot is released only if it still names this handle; a newer leasee stays in place.
    if (pooledAudio != nullptr && pooledAudio->m_leasee == this)
        pooledAudio->m_leasee = nullptr;
    pooledAudio = nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Audio::MyManagedAudioSource)
{
    SCRIPT_FIELD(pooledAudio);
    SCRIPT_FIELD(isDonePlayingEventPending);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(Invalidate);
}
