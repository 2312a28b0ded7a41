// The kit's inner records: the system with its channel slots, groups, sounds and units, all
// guarded by the system's one recursive lock (callbacks run under it and may call the kit back).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/SoundKit/SoundDecoders.h"
#include "Platform/SoundKit/SoundKit.h"
#include "Platform/SoundKit/SoundUnits.h"

namespace SoundKit
{
class MemoryCapture;

struct DspData
{
    SystemImpl* system = nullptr;
    DSP handle;
    int type = 0;
    DspDescription description;
    std::unique_ptr<DspProcessor> processor;
    float parameters[kMaxDspParameters] = {};
    bool bypass = false;
    bool active = true;
    void* userData = nullptr;
    GroupData* group = nullptr;  // the chain holding it, a group's or a channel's
    int channelIndex = -1;
    std::vector<float> input;
};

struct GroupData
{
    SystemImpl* system = nullptr;
    ChannelGroup handle;
    std::string name;
    GroupData* parent = nullptr;
    std::vector<GroupData*> children;
    std::vector<DspData*> units;
    float volume = 1.0f;
    bool paused = false;
    bool mute = false;
    std::vector<float> buffer;
};

struct SoundData
{
    SystemImpl* system = nullptr;
    Sound handle;
    uint32_t mode = 0;
    SoundFormatInfo format;
    void* userData = nullptr;
    // A sample's decoded frames (interleaved floats).
    std::vector<float> pcm;
    // A compressed sample's bytes: each channel decodes its own copy.
    std::shared_ptr<const std::vector<uint8_t>> compressed;
    CreateSoundInfo info;
    // A stream's one decoder, used by the one channel that plays it.
    std::unique_ptr<SoundDecoder> stream;
    bool userPcm = false;
    uint64_t readFrame = 0;  // readData's position in a sample
};

struct ChannelSlot
{
    uint32_t generation = 1;
    bool active = false;
    SoundData* sound = nullptr;
    // A unit played as the channel's sound (no sound then): it fills each block from silence.
    DspData* generator = nullptr;
    SoundDecoder* decoder = nullptr;          // the stream's, or ownDecoder
    std::unique_ptr<SoundDecoder> ownDecoder;  // a compressed sample's
    // Decoded frames [windowStart, windowStart + window.size() / channels) in the logical frame
    // numbering, where a loop goes on counting past the sound's end.
    std::vector<float> window;
    uint64_t windowStart = 0;
    bool decoderEnded = false;
    double position = 0.0;  // logical frame
    float frequency = 0.0f;
    float volume = 1.0f;
    float pan = 0.0f;
    bool paused = false;
    bool mute = false;
    int priority = 128;
    uint32_t mode = 0;
    int loopCount = -1;
    bool delayed = false;
    uint64_t delayStart = 0;
    GroupData* group = nullptr;
    void* userData = nullptr;
    Vector position3D, velocity3D;
    float minDistance = 1.0f, maxDistance = 10000.0f;
    float panLevel = 1.0f, spread = 0.0f, dopplerLevel = 1.0f, reverbLevel = 0.0f;
    std::vector<DspData*> units;
    // Computed by update() for 3D channels.
    float gain3D = 1.0f, pan3D = 0.0f, pitch3D = 1.0f;
    float audibility = 1.0f;
};

struct ReverbData
{
    SystemImpl* system = nullptr;
    Reverb handle;
    bool active = true;
    Vector position;
    float minDistance = 0.0f, maxDistance = 0.0f;
    ReverbProperties properties;
    std::unique_ptr<DspProcessor> processor;
    std::vector<float> buffer;
};

struct SystemImpl
{
    System handle;
    std::recursive_mutex mutex;
    MemoryCapture* capture = nullptr;
    int output = kOutputAutoDetect;
    int driver = 0;
    int speakerMode = 2;
    unsigned int dspBufferLength = kDefaultDspBufferLength;
    int dspBufferCount = 4;
    bool initialized = false;
    SystemCallback systemCallback = nullptr;
    RolloffCallback rolloffCallback = nullptr;
    float dopplerScale = 1.0f, distanceFactor = 1.0f, rolloffScale = 1.0f;
    Vector listenerPosition, listenerVelocity, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};
    uint64_t clock = 0;
    std::vector<ChannelSlot> channels;
    GroupData* master = nullptr;
    std::vector<std::unique_ptr<GroupData>> groups;
    std::vector<std::unique_ptr<SoundData>> sounds;
    std::vector<std::unique_ptr<DspData>> units;
    std::vector<std::unique_ptr<ReverbData>> reverbs;
    std::vector<float> scratch;
    // Every channel's send to the active 3D reverbs in the current block.
    std::vector<float> reverbSend;
    // A real-time output's thread (no sound, or the device's callback).
    std::thread mixThread;
    std::atomic<bool> stopMixing{false};
    void* device = nullptr;
    uint32_t deviceId = 0;
    bool deviceAudioStarted = false;
    // "Sound output is off: no audio device" is printed once per system.
    bool noDeviceReported = false;

    int Trace(const std::string& object, const char* name, const std::string& arguments);
    void MixBlock(float* out);
    void MixReverbs(float* out, unsigned int length);
    // Adds the channel's block (in the scratch buffer, or where its last unit left it) to its
    // target and its reverb send.
    void AddChannelBlock(const ChannelSlot& slot, const float* block, unsigned int start, unsigned int length,
                         float gainLeft, float gainRight, bool sending, float* target);
};

// Starts and stops the real-time output chosen at init (the device or no sound).
int StartOutput(SystemImpl& system);
void StopOutput(SystemImpl& system);
// The device layer's audio, started at the first question about devices and stopped at release.
bool StartDeviceAudio(SystemImpl& system);
void StopDeviceAudio(SystemImpl& system);
// The devices SDL's audio can open: 0, said once, when it finds none and the user named no
// driver in SDL_AUDIODRIVER.
int CountDevices(SystemImpl& system);

std::string FormatFloat(float value);
// Ends a channel: its handle goes stale and its units leave its chain.
void StopChannelSlot(ChannelSlot& slot);
// Takes a unit out of whichever chain holds it.
void DetachUnit(SystemImpl& system, DspData& unit);
}  // namespace SoundKit
