/*
 * Moves a pool slot between free and leased, replacing its handle with each lease. Lease fills in
 * the bookkeeping only; the manager sets the clip and starts the source afterwards.
 */
#include "Game/Presentation/Audio/PooledAudioSource.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/Audio/Simple2DAudioManagerImpl.h"

namespace Corvane::Audio
{
void PooledAudioSource::Lease(const AudioChannel& channel, float length)
{
    // A slot taken over from a running sound: its earlier handle hears of the end first.
    Invalidate();
    audioChannelId = channel.id;
    leaseTimer = length;
    status = PoolAudioSourceStatus::LEASE_ACTIVE;
    pausedByManager = false;
    m_leasee = ScriptNew<MyManagedAudioSource>();
    m_leasee->pooledAudio = this;
}

void PooledAudioSource::Invalidate()
{
    if (m_leasee != nullptr)
        m_leasee->Invalidate();
    m_leasee = nullptr;
}

void PooledAudioSource::EndLease()
{
    // Comes before the reset, so DonePlaying callbacks can still read the clip and volume through
    // the handle.
    Invalidate();
    // The engine object may be gone before the slot is; the slot's own state is reset either way.
    if (Framework::IsAlive(audioSource))
    {
        if (audioSource->get_isPlaying())
            audioSource->Stop();
        audioSource->set_clip(nullptr);
        audioSource->set_volume(1.0f);
        audioSource->set_pitch(1.0f);
    }
    pausedByManager = false;
    status = PoolAudioSourceStatus::AVAILABLE;
}
}

SCRIPT_MEMBERS(Corvane::Audio::PooledAudioSource)
{
    SCRIPT_FIELD(m_leasee);
    SCRIPT_FIELD(audioSource);
    SCRIPT_FIELD(leaseTimer);
    SCRIPT_FIELD(manager);
}
