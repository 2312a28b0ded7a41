// A slot of the sound effects' pool of engine audio sources: leased for a clip's length to one
// managed source, on a channel.
#pragma once

#include "Game/Presentation/Audio/AudioChannel.h"
#include "Game/Presentation/Audio/MyManagedAudioSource.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Audio
{
class Simple2DAudioManagerImpl;

enum class PoolAudioSourceStatus : int32_t
{
    AVAILABLE = 0,
    LEASE_ACTIVE = 1,
    LEASE_EXPIRED = 2
};

class PooledAudioSource : public ScriptObject
{
    SCRIPT_CLASS(PooledAudioSource, ScriptObject, kGameAssemblyName, "Corvane.Audio", "PooledAudioSource")
public:
    void Lease(const AudioChannel& channel, float length);
    // Reports the leasee's end, detaches it and resets the engine source.
    void EndLease();
    void Invalidate();

    MyManagedAudioSource* m_leasee = nullptr;
    PoolAudioSourceStatus status = PoolAudioSourceStatus::AVAILABLE;
    RevazErevav::AudioSource* audioSource = nullptr;
    // The id of the channel of the current or last lease.
    int32_t audioChannelId = 0;
    float leaseTimer = 0.0f;
    Simple2DAudioManagerImpl* manager = nullptr;
    // The manager's pause stopped this source (or held a sound started during it).
    bool pausedByManager = false;
};
}
