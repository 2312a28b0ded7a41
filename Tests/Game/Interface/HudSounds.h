// Sounds of the HUD tests: the game's audio manager a test makes, put back when the test ends (its
// pool's objects go with the level's), and the pool's sounds that hold a lease now, so a test can
// tell that a display played its sound.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/PooledAudioSource.h"
#include "Game/Presentation/Audio/Simple2DAudioManagerImpl.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Audio.h"
#include "Tests/Support/KeptScriptObject.h"
#include "Tests/Support/SoundFixtures.h"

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

    // A 440 Hz tone of `seconds`, named `name`. A long one holds a slot of the game's audio pool for
    // longer than a test runs, so the slots playing it count its plays.
    RevazErevav::AudioClip* Tone(const char* name, double seconds)
    {
        constexpr int kRate = 22050;
        ::AudioClip* clip = CreateObjectOfType<::AudioClip>();
        clip->SetName(name);
        const std::vector<uint8_t> wav = SoundFixtures::MakeWav(SoundFixtures::Sine(440, seconds, kRate, 0.5f), kRate, 1);
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, ::AudioClip::kDecompressOnLoad, 20, 0));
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
