// One audio update with 100 playing 3D sources on moving game objects and a listener: through
// AudioManager::Update (pending starts, the listener, each source's channel placement with its
// curves, the kit's update) against a loop making the same kit calls with values computed
// beforehand. Both sides move the same game objects each iteration; the kit mixes on SDL's
// dummy device.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioListener.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"

namespace
{
// Times two routes to the same audio frame, each over an AudioBenchScene of its own. The scene's
// constructor puts a new AudioManager in the context, makes one looping clip and starts the
// sources; its destructor puts the earlier manager back. Both loops call Move with a rising step
// before their audio work, so the cost of moving the transforms is in both figures. The baseline
// takes the channels from the sources once, after the scene's first Update, and from then on calls
// the kit directly.
constexpr int kAudioBenchSources = 100;

// Returns one second of mono 16-bit PCM: a 44-byte header and 44100 frames of 2 bytes, 88200 bytes
// of samples.
std::vector<uint8_t> AudioBenchSineWav()
{
    const int rate = 44100;
    std::vector<uint8_t> bytes;
    // Writes the low byte first, as RIFF requires, whatever the host's byte order: 44100 is 0xAC44
    // and goes out as 44 AC 00 00.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { bytes.push_back(static_cast<uint8_t>(v)); bytes.push_back(static_cast<uint8_t>(v >> 8)); };
    const uint32_t frames = rate;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36 header bytes plus
    // 88200 gives 88236.
    put32(36 + frames * 2);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put32(frames * 2);
    // A second holds 440 whole periods, so the looping clip wraps without a jump. The peak of
    // 10000 fits 16 bits, and negative samples pass through int16_t first because converting a
    // negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < frames; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(10000.0 * std::sin(6.283185307179586 * 440.0 * i / rate))));
    return bytes;
}

// The manager on the dummy device, a listener and the playing sources, for one benchmark run.
class AudioBenchScene
{
public:
    AudioBenchScene()
    {
        StartEngineForBenchmarks();
        // SDL chooses its driver when its audio subsystem starts, so the variable has to be set
        // before that. The 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The slot is filled before the manager awakes and before the listener and sources are
        // made, so a lookup from any of them finds this manager.
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
        clip = static_cast<AudioClip*>(
            CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const std::vector<uint8_t> wav = AudioBenchSineWav();
        clip->InitFromMemory(wav.data(), wav.size(), true, false, AudioClip::kDecompressOnLoad, 20, 0);
        std::string error;
        ears = CreateGameObjectWithHideFlags("Ears", true, 0, "Transform", nullptr);
        AddComponent(*ears, AudioListener::kClassID, nullptr, &error);
        for (int i = 0; i < kAudioBenchSources; ++i)
        {
            GameObject* speaker = CreateGameObjectWithHideFlags("Speaker", true, 0, "Transform", nullptr);
            auto* source = static_cast<AudioSource*>(AddComponent(*speaker, AudioSource::kClassID, nullptr, &error));
            source->SetPlayOnAwake(false);
            source->SetClip(clip);
            source->SetLoop(true);
            // Pitches run from 0.5 for source 0 to 1.49 for source 99, so no two sources play at
            // the same rate.
            source->SetPitch(0.5f + 0.01f * static_cast<float>(i));
            source->Play();
            speakers.push_back(speaker);
            sources.push_back(source);
        }
        // Runs the pending starts outside the timed loop, and before the baseline asks each source
        // for its channel.
        manager->Update();
    }
    ~AudioBenchScene()
    {
        // The game objects go while this manager still fills the slot. The slot is then restored
        // before the manager is destroyed, so it never points at a dead object.
        for (GameObject* speaker : speakers)
            DestroyGameObjectHierarchy(*speaker);
        DestroyGameObjectHierarchy(*ears);
        DestroySingleObject(clip);
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
    }
    // Every speaker one step further along its circle.
    void Move(int step)
    {
        for (int i = 0; i < kAudioBenchSources; ++i)
        {
            // Neighbours stand 0.07 radians apart on a circle of radius 10, and a step turns them
            // all by 0.01: source 3 at step 1 is at 0.01 * (1 + 21) = 0.22.
            const float angle = 0.01f * static_cast<float>(step + i * 7);
            static_cast<Transform*>(speakers[i]->GetTransformComponent())
                ->SetPosition(Vector3f(10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)));
        }
    }

    AudioManager* manager = nullptr;
    AudioClip* clip = nullptr;
    GameObject* ears = nullptr;
    std::vector<GameObject*> speakers;
    std::vector<AudioSource*> sources;

private:
    Object* m_PreviousManager = nullptr;
};

void BM_AudioManagerUpdate100MovingSources(benchmark::State& state)
{
    AudioBenchScene scene;
    int step = 0;
    for (auto _ : state)
    {
        scene.Move(++step);
        scene.manager->Update();
    }
}
BENCHMARK(BM_AudioManagerUpdate100MovingSources)->Unit(benchmark::kMicrosecond);

void BM_KitCalls100PrecomputedSources(benchmark::State& state)
{
    AudioBenchScene scene;
    SoundKit::System* system = scene.manager->GetFMODSystem();
    std::vector<SoundKit::Channel> channels;
    for (AudioSource* source : scene.sources)
        channels.push_back(source->GetMainChannel());
    const SoundKit::Vector listenerPosition, listenerVelocity, up{0, 1, 0}, forward{0, 0, 1};
    std::vector<SoundKit::Vector> positions(kAudioBenchSources), velocities(kAudioBenchSources);
    int step = 0;
    for (auto _ : state)
    {
        scene.Move(++step);
        for (int i = 0; i < kAudioBenchSources; ++i)
        {
            // The same formula as in Move; a change to one needs the same change in the other, or
            // the channels leave the speakers' positions.
            const float angle = 0.01f * static_cast<float>(step + i * 7);
            positions[i] = {10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)};
        }
        system->set3DListenerAttributes(0, &listenerPosition, &listenerVelocity, &forward, &up);
        for (int i = 0; i < kAudioBenchSources; ++i)
        {
            // The two answers are not used afterwards; the queries count only for the time they
            // take.
            bool paused = false, playing = false;
            channels[i].getPaused(&paused);
            channels[i].isPlaying(&playing);
            channels[i].set3DAttributes(&positions[i], &velocities[i]);
            channels[i].set3DPanLevel(1.0f);
            channels[i].set3DSpread(0.0f);
        }
        system->update();
    }
}
BENCHMARK(BM_KitCalls100PrecomputedSources)->Unit(benchmark::kMicrosecond);
}  // namespace
