// The sound kit's mixer and decoding against plain baselines: 32 voices at mixed pitches mixed by
// the kit against a loop that resamples and sums them with the same gains, and a 10 s Ogg Vorbis
// file decompressed by the kit against the codec library read directly.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Platform/SoundKit/SoundKit.h"
#include "Platform/SoundKit/SoundKitInternal.h"
#include "Tests/Support/SoundFixtures.h"

namespace
{
constexpr int kVoices = 32;
constexpr int kSourceRate = 44100;

float VoicePitch(int voice) { return 0.5f + 1.5f * static_cast<float>(voice) / kVoices; }
float VoicePan(int voice) { return -1.0f + 2.0f * static_cast<float>(voice) / (kVoices - 1); }

void KitMix32Voices(benchmark::State& state)
{
    SoundKit::MemoryCapture capture;
    SoundKit::MemoryCapture::Install(&capture);
    SoundKit::System* kit = nullptr;
    SoundKit::System_Create(&kit);
    kit->init(kVoices, 0, nullptr);
    const auto wav = SoundFixtures::MakeWav(SoundFixtures::Sine(440, 1.0, kSourceRate, 0.5f), kSourceRate, 1);
    SoundKit::CreateSoundInfo info;
    info.length = static_cast<unsigned int>(wav.size());
    SoundKit::Sound* sound = nullptr;
    kit->createSound(reinterpret_cast<const char*>(wav.data()),
                     SoundKit::kModeOpenMemory | SoundKit::kMode2D | SoundKit::kModeLoopNormal, &info, &sound);
    for (int voice = 0; voice < kVoices; ++voice)
    {
        SoundKit::Channel channel;
        kit->playSound(-1, sound, false, &channel);
        channel.setFrequency(kSourceRate * VoicePitch(voice));
        channel.setVolume(0.03f);
        channel.setPan(VoicePan(voice));
    }
    std::vector<float> out(SoundKit::kDefaultDspBufferLength * 2);
    for (auto _ : state)
    {
        kit->m_Impl->MixBlock(out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * SoundKit::kDefaultDspBufferLength);
    kit->release();
    SoundKit::MemoryCapture::Install(nullptr);
}
BENCHMARK(KitMix32Voices);

// The baseline: the same voices resampled linearly and summed with the same gains, nothing else.
void PlainMix32Voices(benchmark::State& state)
{
    const auto source = SoundFixtures::Sine(440, 1.0, kSourceRate, 0.5f);
    std::vector<double> positions(kVoices, 0.0);
    std::vector<float> out(SoundKit::kDefaultDspBufferLength * 2);
    for (auto _ : state)
    {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int voice = 0; voice < kVoices; ++voice)
        {
            const double step = kSourceRate * VoicePitch(voice) / SoundKit::kMixRate;
            const float pan = VoicePan(voice);
            const float left = 0.03f * std::min(1.0f, 1.0f - pan), right = 0.03f * std::min(1.0f, 1.0f + pan);
            double position = positions[voice];
            for (unsigned int n = 0; n < SoundKit::kDefaultDspBufferLength; ++n)
            {
                size_t whole = static_cast<size_t>(position);
                float frac = static_cast<float>(position - static_cast<double>(whole));
                float a = source[whole % source.size()], b = source[(whole + 1) % source.size()];
                float sample = a + (b - a) * frac;
                out[n * 2] += sample * left;
                out[n * 2 + 1] += sample * right;
                position += step;
                if (position >= static_cast<double>(source.size()))
                    position -= static_cast<double>(source.size());
            }
            positions[voice] = position;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * SoundKit::kDefaultDspBufferLength);
}
BENCHMARK(PlainMix32Voices);

const std::vector<uint8_t>& TenSecondOgg()
{
    static const std::vector<uint8_t> ogg =
        SoundFixtures::MakeOggVorbis(SoundFixtures::Sine(440, 10.0, kSourceRate, 0.5f), kSourceRate);
    return ogg;
}

void KitDecompressOgg(benchmark::State& state)
{
    SoundKit::MemoryCapture capture;
    SoundKit::MemoryCapture::Install(&capture);
    SoundKit::System* kit = nullptr;
    SoundKit::System_Create(&kit);
    kit->init(4, 0, nullptr);
    const auto& ogg = TenSecondOgg();
    for (auto _ : state)
    {
        SoundKit::CreateSoundInfo info;
        info.length = static_cast<unsigned int>(ogg.size());
        SoundKit::Sound* sound = nullptr;
        kit->createSound(reinterpret_cast<const char*>(ogg.data()),
                         SoundKit::kModeOpenMemory | SoundKit::kModeCreateSample, &info, &sound);
        benchmark::DoNotOptimize(sound);
        sound->release();
        capture.ClearCalls();
    }
    kit->release();
    SoundKit::MemoryCapture::Install(nullptr);
}
BENCHMARK(KitDecompressOgg)->Unit(benchmark::kMillisecond);

struct OggMemory
{
    const std::vector<uint8_t>* bytes;
    size_t position;
};

size_t ReadOggMemory(void* buffer, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<OggMemory*>(source);
    size_t bytes = std::min(size * count, memory->bytes->size() - memory->position);
    std::memcpy(buffer, memory->bytes->data() + memory->position, bytes);
    memory->position += bytes;
    return size != 0 ? bytes / size : 0;
}

// The baseline: the codec library reading the same bytes into one float buffer.
void VorbisfileDecompressOgg(benchmark::State& state)
{
    const auto& ogg = TenSecondOgg();
    for (auto _ : state)
    {
        OggMemory memory{&ogg, 0};
        OggVorbis_File file;
        ov_callbacks callbacks{&ReadOggMemory, nullptr, nullptr, nullptr};
        ov_open_callbacks(&memory, &file, nullptr, 0, callbacks);
        std::vector<float> pcm;
        for (;;)
        {
            float** channels = nullptr;
            int section = 0;
            long got = ov_read_float(&file, &channels, 4096, &section);
            if (got <= 0)
                break;
            pcm.insert(pcm.end(), channels[0], channels[0] + got);
        }
        benchmark::DoNotOptimize(pcm.data());
        ov_clear(&file);
    }
}
BENCHMARK(VorbisfileDecompressOgg)->Unit(benchmark::kMillisecond);
}  // namespace
