// Sounds of the HUD tests: the game's audio manager a test makes, put back when the test ends (its
// pool's objects go with the level's), and the pool's sounds that hold a lease now, so a test can
// tell that a display played its sound.
#pragma once

#include <vector>

#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/PooledAudioSource.h"
#include "Game/Presentation/Audio/Simple2DAudioManagerImpl.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Audio.h"
#include "Tests/Support/KeptScriptObject.h"

namespace hud_sounds
{
class ScopedGameAudio
{
public:
    ScopedGameAudio() : m_Saved(Corvane::Audio::AudioManager::m_impl) { Corvane::Audio::AudioManager::m_impl = nullptr; }
    ~ScopedGameAudio()
    {
        for (::AudioClip* clip : m_Clips)
            DestroySingleObject(clip);
        Corvane::Audio::AudioManager::m_impl = m_Saved;
    }
    ScopedGameAudio(const ScopedGameAudio&) = delete;
    ScopedGameAudio& operator=(const ScopedGameAudio&) = delete;

    // A silent clip of no length.
    RevazErevav::AudioClip* Clip()
    {
        ::AudioClip* clip = CreateObjectOfType<::AudioClip>();
        m_Clips.push_back(clip);
        return ScriptViewAs<RevazErevav::AudioClip>(GetScriptingWrapper(clip));
    }

    // Sounds holding a lease of the game's audio pool.
    static int Leased()
    {
        int leased = 0;
        ScriptArrayOf<Corvane::Audio::PooledAudioSource*>* pool = Corvane::Audio::AudioManager::Impl()->Pool();
        for (int32_t i = 0; i < pool->GetLength(); ++i)
            leased += (*pool)[i]->status == Corvane::Audio::PoolAudioSourceStatus::LEASE_ACTIVE ? 1 : 0;
        return leased;
    }

private:
    KeptScriptObject<Corvane::Audio::Simple2DAudioManagerImpl> m_Saved;
    std::vector<::AudioClip*> m_Clips;
};
}
