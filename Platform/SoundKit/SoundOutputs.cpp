// The real-time outputs: the device through SDL's audio (a driver per device; its dummy and disk
// drivers run without sound hardware) and no sound, a thread that mixes at the real rate and
// drops the result so clocks, streams and callbacks advance as they would with a device. A
// machine without a sound device gets no sound, said once, rather than a device that fails to
// open (and whose sound library prints its own complaints); a driver the user names in
// SDL_AUDIODRIVER is opened as it is.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Platform/SoundKit/SoundKitInternal.h"

namespace SoundKit
{
namespace
{
void RunNoSoundMixer(SystemImpl* system)
{
    std::vector<float> block(static_cast<size_t>(system->dspBufferLength) * kMixChannels);
    const auto period = std::chrono::duration<double>(static_cast<double>(system->dspBufferLength) / kMixRate);
    auto next = std::chrono::steady_clock::now();
    while (!system->stopMixing)
    {
        system->MixBlock(block.data());
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(next);
    }
}

void FillDeviceBuffer(void* user, Uint8* stream, int length)
{
    auto* system = static_cast<SystemImpl*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    size_t samples = static_cast<size_t>(length) / sizeof(float);
    size_t blockSamples = static_cast<size_t>(system->dspBufferLength) * kMixChannels;
    for (size_t done = 0; done + blockSamples <= samples; done += blockSamples)
        system->MixBlock(out + done);
}

int OpenDevice(SystemImpl& system)
{
    if (!StartDeviceAudio(system))
        return kErrUnsupported;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixChannels;
    wanted.samples = static_cast<Uint16>(system.dspBufferLength);
    wanted.callback = FillDeviceBuffer;
    wanted.userdata = &system;
    SDL_AudioSpec obtained{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
        return kErrUnsupported;
    system.deviceId = device;
    SDL_PauseAudioDevice(device, 0);
    return kOk;
}

bool DriverChosenByUser()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver != nullptr && driver[0] != '\0';
}
}  // namespace

bool StartDeviceAudio(SystemImpl& system)
{
    if (!system.deviceAudioStarted)
        system.deviceAudioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return system.deviceAudioStarted;
}

void StopDeviceAudio(SystemImpl& system)
{
    if (system.deviceAudioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    system.deviceAudioStarted = false;
}

int CountDevices(SystemImpl& system)
{
    const bool started = StartDeviceAudio(system);
    const int listed = started ? SDL_GetNumAudioDevices(0) : 0;
    // The user's driver opens its default device whatever it lists; one that cannot list its
    // devices (a negative count) may still open its default one.
    if (started && (DriverChosenByUser() || listed != 0))
        return std::max(1, listed);
    if (!system.noDeviceReported)
    {
        std::fputs("Sound output is off: no audio device\n", stdout);
        std::fflush(stdout);
        system.noDeviceReported = true;
    }
    return 0;
}

int StartOutput(SystemImpl& system)
{
    system.stopMixing = false;
    if (system.output != kOutputNoSound && CountDevices(system) != 0 && OpenDevice(system) == kOk)
        return kOk;
    system.output = kOutputNoSound;
    system.mixThread = std::thread(RunNoSoundMixer, &system);
    return kOk;
}

void StopOutput(SystemImpl& system)
{
    if (system.deviceId != 0)
    {
        SDL_CloseAudioDevice(system.deviceId);
        system.deviceId = 0;
    }
    system.stopMixing = true;
    if (system.mixThread.joinable())
        system.mixThread.join();
}
}  // namespace SoundKit
