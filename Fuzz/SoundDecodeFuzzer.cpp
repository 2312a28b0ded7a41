// libFuzzer entry over the sound kit's sound creation from arbitrary bytes: the first byte picks
// the suggested type and the load mode, the rest is the file. Every sound that is made is played
// and mixed for two blocks on a memory capture (no device, no thread), then released.
// Seeds: a short WAV and raw PCM, written here.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Platform/SoundKit/MemoryCapture.h"
#include "Platform/SoundKit/SoundKit.h"

namespace
{
const int kSuggestedTypes[] = {SoundKit::kTypeUnknown, SoundKit::kTypeWav,  SoundKit::kTypeOggVorbis,
                               SoundKit::kTypeMpeg,    SoundKit::kTypeIt,   SoundKit::kTypeMod,
                               SoundKit::kTypeS3m,     SoundKit::kTypeXm,   SoundKit::kTypeRaw,
                               SoundKit::kTypeAudioQueue};
const uint32_t kLoadModes[] = {SoundKit::kModeCreateSample, SoundKit::kModeCreateCompressedSample,
                               SoundKit::kModeCreateStream};

std::vector<uint8_t> ShortWav()
{
    std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                  16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0,
                                  'd', 'a', 't', 'a', 200, 0, 0, 0};
    for (int i = 0; i < 100; ++i)
    {
        auto sample = static_cast<int16_t>(10000.0 * std::sin(i * 0.3));
        bytes.push_back(static_cast<uint8_t>(sample));
        bytes.push_back(static_cast<uint8_t>(sample >> 8));
    }
    bytes[4] = static_cast<uint8_t>(bytes.size() - 8);
    return bytes;
}
}  // namespace

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    std::vector<uint8_t> wav = ShortWav();
    wav.insert(wav.begin(), 1);  // suggested WAV, sample
    seeds.Add("wav-sample", wav);
    std::vector<uint8_t> raw(1 + 256);
    raw[0] = 8 + 10 * 2;  // raw PCM, stream
    for (size_t i = 1; i < raw.size(); ++i)
        raw[i] = static_cast<uint8_t>(i * 13);
    seeds.Add("raw-stream", raw);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SoundKit::MemoryCapture capture;
    static SoundKit::System* const kit = [] {
        StartEngineForFuzzing();
        SoundKit::MemoryCapture::Install(&capture);
        SoundKit::System* system = nullptr;
        SoundKit::System_Create(&system);
        system->setDSPBufferSize(256, 4);
        system->init(4, 0, nullptr);
        return system;
    }();
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    SoundKit::CreateSoundInfo info;
    info.length = static_cast<unsigned int>(size - 1);
    info.suggestedSoundType = kSuggestedTypes[choice % 10];
    info.numChannels = 1 + (choice >> 6);
    info.defaultFrequency = 22050;
    info.format = SoundKit::kFormatPcm16;
    const uint32_t mode = kLoadModes[(choice / 10) % 3] | SoundKit::kModeOpenMemory | SoundKit::kMode2D |
                          SoundKit::kModeLoopNormal;
    SoundKit::Sound* sound = nullptr;
    // Empty data still names a buffer, never a path.
    static const uint8_t kEmpty = 0;
    const char* bytes = reinterpret_cast<const char*>(size > 1 ? data + 1 : &kEmpty);
    if (kit->createSound(bytes, mode, &info, &sound) != SoundKit::kOk)
        return 0;
    unsigned int length = 0;
    sound->getLength(&length, SoundKit::kTimeUnitPcm);
    SoundKit::Channel channel;
    if (kit->playSound(-1, sound, false, &channel) == SoundKit::kOk)
    {
        channel.setFrequency(static_cast<float>(1000 + choice * 300));
        capture.RenderBlocks(2);
        capture.ClearSamples();
    }
    sound->release();
    capture.ClearCalls();
    return 0;
}
