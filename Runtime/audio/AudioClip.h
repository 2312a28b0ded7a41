// AudioClip (class 83): encoded audio from the data files, turned into the sound kit's sounds
// and handed to players as paused channels. Chooses the kit's creation mode from the clip's
// load type and format, learns the format back from the kit, and keeps one kit stream per
// simultaneous playback of a streamed clip. Uses the audio manager and the sound kit.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/SoundKit/SoundKit.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/serialize/SerializeMacros.h"

// The kit's sound type of a file extension ("ogg", "mp2", "mp3", "wav", "it", "xm", "s3m",
// "mod", compared without regard to ASCII case); 0 for anything else.
int GetAudioTypeFromExtension(const std::string& extension);
// Known and not Ogg Vorbis.
bool IsAudioFormatSupported(const std::string& extension);

class WWW;

class AudioClip : public NamedObject
{
    DECLARE_OBJECT_CLASS(AudioClip, NamedObject, 83, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Load types of m_Stream.
    enum LoadType : int32_t
    {
        kDecompressOnLoad = 0,
        kCompressedInMemory = 1,
        kStreamFromResource = 2,
    };

    AudioClip(MemLabel label, ObjectCreationMode mode);
    ~AudioClip() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;

    bool LoadSound();
    void ReleaseSound();
    void Reload();
    bool ReadyToPlay();
    // A new paused channel playing the clip, or a null handle.
    SoundKit::Channel CreateChannel();

    float GetLength() const;
    int GetFrequency() const { return m_Frequency; }
    int GetChannelCount() const { return m_Channels; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    bool Is3D() const { return m_3D; }
    void Set3D(bool is3D);
    uint32_t CalculateMode() const;
    SoundKit::CreateSoundInfo BuildCreateInfo() const;

    // A clip read from a download, streamed while it arrives or made once it is done. Refuses (and
    // logs) a URL without a known type, streamed trackers and Ogg Vorbis.
    bool InitStream(WWW* request, bool streaming, bool compressed, int type);
    bool IsWWWClip() const { return m_StreamData != nullptr; }

    // The PCM byte queue the queued-PCM callback reads.
    void QueuePCM(const void* bytes, size_t length);
    // Takes exactly length bytes from the front, or nothing when fewer are queued.
    bool TakeQueuedPCM(void* buffer, size_t length);
    size_t GetQueuedPCMSize();

    bool InitFromMemory(const uint8_t* bytes, size_t length, bool is3D, bool useHardware, int loadType, int type,
                        int format);

    SoundKit::Sound* GetSound() const { return m_Sound; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    const std::vector<uint8_t>& GetAudioData() const { return m_AudioData; }
    // The range of a resource file the clip streams from (m_Stream 2): empty path when none. The
    // setter gives a clip to be written its stored range (the path comes from the file read).
    const std::string& GetStreamPath() const { return m_StreamPath; }
    uint32_t GetStreamOffset() const { return m_StreamOffset; }
    uint32_t GetStreamSize() const { return m_StreamSize; }
    void SetStreamRange(uint32_t offset, uint32_t size)
    {
        m_StreamOffset = offset;
        m_StreamSize = size;
    }

    // Serialized fields.
    int32_t m_Format = 0;
    int32_t m_Type = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int32_t m_Stream = kDecompressOnLoad;
    std::vector<uint8_t> m_AudioData;

private:
    SoundKit::Sound* CreateSound();
    bool IsStreamMode() const { return (CalculateMode() & SoundKit::kModeCreateStream) != 0; }

    int m_Frequency = 0;
    int m_Channels = 0;
    int m_BitsPerSample = 0;
    // A range of a resource file the clip streams from (empty path when none).
    std::string m_StreamPath;
    uint32_t m_StreamOffset = 0;
    uint32_t m_StreamSize = 0;
    SoundKit::Sound* m_Sound = nullptr;
    int m_LoadState = 3;
    std::vector<std::pair<SoundKit::Sound*, SoundKit::Channel>> m_StreamInstances;
    // The bytes were given to the kit and freed: a reload reads the clip again.
    bool m_AudioDataFreed = false;
    WWW* m_StreamData = nullptr;  // the download, one reference held
    bool m_WWWStreaming = false;
    bool m_WWWCompressed = false;
    std::mutex m_PCMQueueMutex;
    std::vector<uint8_t> m_PCMQueue;
};
