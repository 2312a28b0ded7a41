// The sound kit: a software mixer (float32, 48000 Hz, stereo, in DSP-buffer-length blocks) with
// channels that play sounds through a tree of channel groups and chains of DSP units, our own WAV
// and raw PCM decoders, and outputs that pull mixed blocks (a device, no sound on a real-time
// thread, or an in-memory capture that tests drive block by block). Every operation answers a
// result code (0 success) whose text ResultText gives. Uses nothing of the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace SoundKit
{
// Result codes the callers rely on; the rest of the 0-95 table is the kit's own.
enum Result : int
{
    kOk = 0,
    kErrFileEof = 22,
    kErrFileCouldNotSeek = 20,
    kErrFileBad = 19,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialized = 29,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrUninitialized = 77,
    kErrUnsupported = 78,
};

// The result's text: "No errors." for 0, the kit's table up to 95, "Unknown error." above.
const char* ResultText(int result);

// Sound modes (bit flags).
enum Mode : uint32_t
{
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kModeLoopBidi = 0x4,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenRaw = 0x1000,
    kModeOpenOnly = 0x2000,
    kModeAccurateTime = 0x4000,
    kModeMpegSearch = 0x8000,
    kModeUnicode = 0x1000000,
    kModeIgnoreTags = 0x2000000,
    kModeCustomRolloff3D = 0x4000000,
    kModeOpenMemoryPoint = 0x10000000,
};

// Sound types (the numbering the callers pass as a suggestion and read back).
enum SoundType : int
{
    kTypeUnknown = 0,
    kTypeIt = 10,
    kTypeMod = 12,
    kTypeMpeg = 13,
    kTypeOggVorbis = 14,
    kTypeRaw = 16,
    kTypeS3m = 17,
    kTypeWav = 20,
    kTypeXm = 21,
    kTypeAudioQueue = 24,
};

// Sample formats.
enum SoundFormat : int
{
    kFormatNone = 0,
    kFormatPcm8 = 1,
    kFormatPcm16 = 2,
    kFormatPcm24 = 3,
    kFormatPcm32 = 4,
    kFormatPcmFloat = 5,
};

enum TimeUnit : uint32_t
{
    kTimeUnitMs = 1,
    kTimeUnitPcm = 2,
    kTimeUnitPcmBytes = 4,
    kTimeUnitRawBytes = 8,
};

enum OutputType : int
{
    kOutputAutoDetect = 0,
    kOutputNoSound = 2,
    kOutputDevice = 3,
};

enum InitFlags : uint32_t
{
    kInitProfileEnable = 0x20,  // accepted; the kit opens no profiler connection
};

// DSP types for createDSPByType and their parameter indices.
enum DspType : int
{
    kDspLowPass = 3,
    kDspHighPass = 5,
    kDspEcho = 6,
    kDspDistortion = 8,
    kDspChorus = 12,
    kDspReverb = 17,
};

struct Vector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

class System;
class Sound;
class ChannelGroup;
class DSP;
class Channel;
class Reverb;

// A 3D reverb's properties: levels in millibels, times in seconds.
struct ReverbProperties
{
    int instance = 0;
    int environment = -1;
    float environmentDiffusion = 1.0f;
    int room = -10000, roomHF = 0, roomLF = 0;
    float decayTime = 1.0f, decayHFRatio = 0.5f, decayLFRatio = 1.0f;
    int reflections = -10000;
    float reflectionsDelay = 0.02f;
    int reverb = 0;
    float reverbDelay = 0.04f;
    float modulationTime = 0.25f, modulationDepth = 0.0f;
    float hfReference = 5000.0f, lfReference = 250.0f;
    float diffusion = 100.0f, density = 100.0f;
    unsigned int flags = 0;
};

using FileOpenCallback = int (*)(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
using FileCloseCallback = int (*)(void* handle, void* userData);
using FileReadCallback = int (*)(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData);
using FileSeekCallback = int (*)(void* handle, unsigned int position, void* userData);
// Fills dataLength bytes of PCM at the sound's format; the buffer arrives zeroed.
using PcmReadCallback = int (*)(Sound* sound, void* data, unsigned int dataLength);
using PcmSetPosCallback = int (*)(Sound* sound, int subSound, unsigned int position, TimeUnit unit);
using SystemCallback = int (*)(System* system, int type, void* data1, void* data2);
using RolloffCallback = float (*)(Channel channel, float distance);

struct CreateSoundInfo
{
    int size = 216;
    unsigned int length = 0;         // bytes of memory data or of the file range; PCM bytes for user sounds
    unsigned int fileOffset = 0;     // start of the data in a file
    int numChannels = 0;
    int defaultFrequency = 0;
    int format = kFormatNone;
    unsigned int decodeBufferSize = 0;
    int suggestedSoundType = kTypeUnknown;
    int audioQueuePolicy = 0;
    PcmReadCallback pcmReadCallback = nullptr;
    PcmSetPosCallback pcmSetPosCallback = nullptr;
    FileOpenCallback userOpen = nullptr;
    FileCloseCallback userClose = nullptr;
    FileReadCallback userRead = nullptr;
    FileSeekCallback userSeek = nullptr;
    void* userData = nullptr;
};

// A DSP unit from a description: the read callback gets the block with the output already holding
// the input, so a callback that writes nothing passes it through. The input is the unit's own copy
// of the block, which the callback may change in place.
struct DspState
{
    DSP* instance = nullptr;
    // The unit's user data as the mixer read it, so the callback need not ask the unit (and take
    // the kit's lock) for it; null from a caller that fills only the instance.
    void* userData = nullptr;
};
using DspReadCallback = int (*)(DspState* state, float* inBuffer, float* outBuffer, unsigned int length, int inChannels,
                                int outChannels);
// Memory of the unit's own for the block, at least `samples` floats valid until the block is mixed,
// or null for the usual call. Given it, the mixer copies the block there and calls read with that
// memory as both input and output; on kOk the chain goes on from there (the next unit, the group's
// volume or the channel's mix read it without a copy back), on any other result the block passes
// as it was. A callback that must hand the block to code that reads its own memory thus needs no
// copy in or out.
using DspInputBufferCallback = float* (*)(DspState* state, unsigned int samples);
struct DspDescription
{
    char name[32] = {};
    int channels = 0;
    DspReadCallback read = nullptr;
    DspInputBufferCallback inputBuffer = nullptr;  // optional
    void* userData = nullptr;
};

// A playing voice, named by a handle that stays safe after the voice ends: every call on an ended,
// stolen or stopped channel answers kErrInvalidHandle.
class Channel
{
public:
    Channel() = default;
    Channel(System* system, uint32_t index, uint32_t generation)
        : m_System(system), m_Index(index), m_Generation(generation) {}
    explicit operator bool() const { return m_System != nullptr; }
    bool operator==(const Channel& other) const = default;

    int stop();
    int setPaused(bool paused);
    int getPaused(bool* paused);
    int isPlaying(bool* playing);
    int setVolume(float volume);
    int getVolume(float* volume);
    int setFrequency(float frequency);
    int getFrequency(float* frequency);
    int setPan(float pan);
    int setMute(bool mute);
    int setPriority(int priority);
    int setMode(uint32_t mode);
    int setLoopCount(int count);
    int setPosition(unsigned int position, TimeUnit unit);
    int getPosition(unsigned int* position, TimeUnit unit);
    // Type 1: start on the mixer clock (high and low words of the output sample).
    int setDelay(int type, unsigned int high, unsigned int low);
    int getDelay(int type, unsigned int* high, unsigned int* low);
    int setChannelGroup(ChannelGroup* group);
    int getCurrentSound(Sound** sound);
    int setUserData(void* data);
    int getUserData(void** data);
    int set3DAttributes(const Vector* position, const Vector* velocity);
    int get3DAttributes(Vector* position, Vector* velocity);
    int set3DMinMaxDistance(float minDistance, float maxDistance);
    int set3DPanLevel(float level);
    int set3DSpread(float angle);
    int set3DDopplerLevel(float level);
    // The channel's send to the 3D reverbs in millibels (-10000: none).
    int setReverbLevel(float level);
    int addDSP(DSP* unit);
    int getAudibility(float* audibility);

    System* m_System = nullptr;
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;
};

struct SystemImpl;
struct SoundData;
struct GroupData;
struct DspData;

class Sound
{
public:
    int release();
    int getLength(unsigned int* length, TimeUnit unit);
    int getFormat(int* type, int* format, int* channels, int* bits);
    int getDefaults(float* frequency, float* volume, float* pan, int* priority);
    int getMode(uint32_t* mode);
    int setMode(uint32_t mode);
    int getUserData(void** data);
    int setUserData(void* data);
    // Decodes into buffer from the read position (a sample reads its decoded data).
    int readData(void* buffer, unsigned int length, unsigned int* read);
    int seekData(unsigned int pcm);

    SoundData* m_Data = nullptr;
};

class ChannelGroup
{
public:
    int release();
    int addGroup(ChannelGroup* child);
    int setVolume(float volume);
    int getVolume(float* volume);
    int setPaused(bool paused);
    int setMute(bool mute);
    int addDSP(DSP* unit);
    int getName(char* name, int length);
    int getNumChannels(int* count);

    GroupData* m_Data = nullptr;
};

class DSP
{
public:
    int release();
    int remove();
    int setParameter(int index, float value);
    int getParameter(int index, float* value);
    int setBypass(bool bypass);
    int getBypass(bool* bypass);
    int setActive(bool active);
    int getActive(bool* active);
    int getUserData(void** data);
    int setUserData(void* data);
    int getType(int* type);

    DspData* m_Data = nullptr;
};

struct ReverbData;

// A reverb placed in space: while active, it takes every channel's reverb send, weighted by the
// listener's distance from it (1 inside the minimum distance, 0 beyond the maximum, linear
// between), and adds its wet tail to the output.
class Reverb
{
public:
    int release();
    int setActive(bool active);
    int getActive(bool* active);
    int set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    int get3DAttributes(Vector* position, float* minDistance, float* maxDistance);
    int setProperties(const ReverbProperties* properties);
    int getProperties(ReverbProperties* properties);

    ReverbData* m_Data = nullptr;
};

using MemoryAllocCallback = void* (*)(unsigned int size, uint32_t type);
using MemoryReallocCallback = void* (*)(void* pointer, unsigned int size, uint32_t type);
using MemoryFreeCallback = void (*)(void* pointer, uint32_t type);

// Process-wide settings, before any system exists. The debug level is kept for the kit's own
// diagnostics; the memory callbacks are accepted and remembered, while the kit's buffers come
// from the C++ heap (so a buffer never outlives the allocator that made it).
int Debug_SetLevel(int level);
int Memory_Initialize(void* pool, int length, MemoryAllocCallback allocate, MemoryReallocCallback reallocate,
                      MemoryFreeCallback free, uint32_t types);

int System_Create(System** system);

class System
{
public:
    int release();
    int setOutput(int output);
    int getOutput(int* output);
    int getNumDrivers(int* count);
    int getDriver(int* driver);
    int setDriver(int driver);
    // caps and output rate may be null.
    int getDriverCaps(int driver, unsigned int* caps, int* outputRate, int* speakerMode);
    int setSpeakerMode(int mode);
    int getSpeakerMode(int* mode);
    int setDSPBufferSize(unsigned int length, int count);
    int getDSPBufferSize(unsigned int* length, int* count);
    int setStreamBufferSize(unsigned int size, TimeUnit unit);
    int setCallback(SystemCallback callback);
    int set3DRolloffCallback(RolloffCallback callback);
    // extraDriverData: three values (a 32-bit category, then two bytes) or null.
    int init(int maxChannels, uint32_t flags, const void* extraDriverData);
    int close();
    int update();
    int set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    int set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity, const Vector* forward,
                                const Vector* up);
    int getDSPClock(unsigned int* high, unsigned int* low);
    int getSoftwareFormat(int* sampleRate, int* format, int* outputChannels, int* maxInputChannels);
    int getMasterChannelGroup(ChannelGroup** group);
    int createChannelGroup(const char* name, ChannelGroup** group);
    int createSound(const char* nameOrData, uint32_t mode, CreateSoundInfo* info, Sound** sound);
    // Channel index -1 takes a free channel, stealing the lowest priority one when all are busy.
    int playSound(int channelIndex, Sound* sound, bool paused, Channel* channel);
    // A channel whose sound is the unit: it runs on silence every block, never ends, and stops
    // when the unit is released or removed.
    int playDSP(int channelIndex, DSP* unit, bool paused, Channel* channel);
    int createDSPByType(int type, DSP** unit);
    int createDSP(const DspDescription* description, DSP** unit);
    // A new reverb is active, at the origin, with both distances 0 and no room level.
    int createReverb(Reverb** reverb);
    int getChannelsPlaying(int* count);

    SystemImpl* m_Impl = nullptr;
};

// Output sample rate and channel count of the mixer.
constexpr int kMixRate = 48000;
constexpr int kMixChannels = 2;
constexpr unsigned int kDefaultDspBufferLength = 1024;
}  // namespace SoundKit
