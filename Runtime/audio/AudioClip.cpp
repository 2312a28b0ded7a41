/*
 * Turns a clip's audio data into sounds of the sound kit and gives out a channel for each play.
 * The data comes from serialization, a block of memory or a WWW download; LoadSound drops the old
 * sound, makes a new one through CreateSound and copies back the properties the kit reports.
 * CreateChannel plays the one shared sound, or for streams a remade sound or an idle entry of
 * m_StreamInstances. ReleaseSound undoes either form. Downloaded PCM bytes wait in a queue guarded
 * by its own mutex, apart from the rest of the clip's state.
 */
#include "Runtime/audio/AudioClip.h"

#include <cstring>
#include <type_traits>

#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/handheld/WWW.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/ResourceImage.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Chooses in CalculateMode between the bits 0xA00 and 0x880 for a clip that is compressed in
// memory, or marked as streamed but without a path. A type not listed, such as the undetermined 0,
// gets 0x880.
bool IsCompressedSampleType(int type)
{
    switch (type)
    {
        case 2:
        case SoundKit::kTypeIt:
        case SoundKit::kTypeMod:
        case SoundKit::kTypeMpeg:
        case SoundKit::kTypeS3m:
        case SoundKit::kTypeWav:
        case SoundKit::kTypeXm:
        case 22: return true;
        default: return false;
    }
}

// Tracker modules and MPEG data may carry no exact length up front, so without accurate-time mode
// the kit's lengths and seek positions could be estimates.
bool NeedsAccurateTime(int type)
{
    return type == SoundKit::kTypeIt || type == SoundKit::kTypeMod || type == SoundKit::kTypeMpeg ||
           type == SoundKit::kTypeS3m || type == SoundKit::kTypeXm;
}

// Only A to Z are changed, so the result does not depend on the locale and other bytes pass
// through untouched.
std::string LowerCaseASCII(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The kit can only report into these; a missing manager or system makes nothing.
AudioManager* RunningAudioManager()
{
    AudioManager* manager = GetAudioManagerPointer();
    return manager != nullptr && manager->GetFMODSystem() != nullptr ? manager : nullptr;
}
}  // namespace

// Takes the extension without its dot, in any letter case: "MP3" gives kTypeMpeg, while ".mp3"
// gives 0. Zero means undetermined, and InitStream refuses a request that ends up with it.
int GetAudioTypeFromExtension(const std::string& extension)
{
    const std::string lower = LowerCaseASCII(extension);
    if (lower == "ogg")
        return SoundKit::kTypeOggVorbis;
    if (lower == "mp2" || lower == "mp3")
        return SoundKit::kTypeMpeg;
    if (lower == "wav")
        return SoundKit::kTypeWav;
    if (lower == "it")
        return SoundKit::kTypeIt;
    if (lower == "xm")
        return SoundKit::kTypeXm;
    if (lower == "s3m")
        return SoundKit::kTypeS3m;
    if (lower == "mod")
        return SoundKit::kTypeMod;
    return 0;
}

// Ogg Vorbis has a type but still counts as unsupported, in line with InitStream, which refuses
// it. So "wav" gives true, "ogg" and "txt" false.
bool IsAudioFormatSupported(const std::string& extension)
{
    int type = GetAudioTypeFromExtension(extension);
    return type != 0 && type != SoundKit::kTypeOggVorbis;
}

AudioClip::AudioClip(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

AudioClip::~AudioClip()
{
    // Sounds go before the download, since a streaming one may still be reading from it.
    ReleaseSound();
    if (m_StreamData != nullptr)
    {
        // The request can outlive the clip if someone else holds it, so its pointer back to the
        // clip is cleared before the reference is given up.
        m_StreamData->SetAudioClip(nullptr);
        WWW::Release(m_StreamData);
    }
    m_StreamData = nullptr;
}

void AudioClip::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// The order of the transfers is the stored layout for binary data, so moving a field breaks
// reading of existing files.
template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_3D, "m_3D");
    transfer.Transfer(m_UseHardware, "m_UseHardware");
    // The flags just before are smaller than a word; padding brings m_Stream back onto an aligned
    // position.
    transfer.Align();
    transfer.Transfer(m_Stream, "m_Stream");
    // A clip streamed from a resource file stores (byte size, byte offset) into the file's
    // streamed resource image in place of its bytes, and keeps that range to hand to the kit.
    constexpr bool kBinaryRead = std::is_same_v<TransferFunction, BinaryReadTransfer>;
    constexpr bool kBinaryWrite = std::is_same_v<TransferFunction, BinaryWriteTransfer>;
    if constexpr (kBinaryRead || kBinaryWrite)
    {
        // Without the serialized-file flag even a streamed clip falls through and carries its
        // bytes inline in m_AudioData.
        if (m_Stream == kStreamFromResource && (transfer.GetFlags() & kTransferReadWriteFromSerializedFile) != 0)
        {
            if constexpr (kBinaryRead)
            {
                // The image has to be selected before the transfer, and the stream info read after
                // it, because the info describes the latest transfer.
                transfer.GetCachedReader().SelectResourceImage(kResourceImageStreamed);
                transfer.Transfer(m_AudioData, "m_AudioData");
                // Both were stored as 32-bit words; the kit checks the range against the file.
                const ResourceImageStreamInfo& stream = transfer.GetLastStreamInfo();
                m_StreamPath = stream.path;
                m_StreamOffset = static_cast<uint32_t>(stream.offset);
                m_StreamSize = static_cast<uint32_t>(stream.size);
            }
            else
            {
                transfer.Transfer(m_StreamSize, "size");
                transfer.Transfer(m_StreamOffset, "offset");
            }
            transfer.Align();
            // Leaves early because the size and offset already took the place of m_AudioData in
            // the layout.
            return;
        }
    }
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(AudioClip)

void AudioClip::AwakeFromLoadThreaded()
{
    NamedObject::AwakeFromLoadThreaded();
    LoadSound();
}

void AudioClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeFromLoad(mode);
    // Bit 0x2: the loading thread already made the sound.
    if ((mode & 0x2) == 0)
        LoadSound();
}

// A download or a stream path decides the mode before the load type is looked at. The two bases
// differ only in 0x10 for 3D against 0x08 for 2D. For example, a 3D MPEG clip compressed in memory
// gets 0x4008052 | 0xA00 = 0x4008A52, plus the accurate-time bit.
uint32_t AudioClip::CalculateMode() const
{
    uint32_t base = m_3D ? 0x4008052u : 0x400804Au;
    uint32_t mode;
    if (m_StreamData != nullptr || !m_StreamPath.empty())
        mode = base | SoundKit::kModeCreateStream;
    else if (m_Stream == kCompressedInMemory || m_Stream == kStreamFromResource)
        mode = IsCompressedSampleType(m_Type) ? base | 0xA00u : base | 0x880u;
    else
        mode = base | SoundKit::kModeOpenMemory;
    if (NeedsAccurateTime(m_Type))
        mode |= SoundKit::kModeAccurateTime;
    return mode;
}

SoundKit::CreateSoundInfo AudioClip::BuildCreateInfo() const
{
    SoundKit::CreateSoundInfo info;
    info.size = 216;
    info.suggestedSoundType = m_Type;
    info.format = m_Format;
    info.length = static_cast<unsigned int>(m_AudioData.size());
    info.defaultFrequency = m_Frequency;
    info.numChannels = m_Channels;
    info.userData = const_cast<AudioClip*>(this);
    // The clip's bytes are then a range inside a larger file: size 5000 at offset 8192 has the kit
    // read bytes 8192 to 13191.
    if (!m_StreamPath.empty())
    {
        info.length = m_StreamSize;
        info.fileOffset = m_StreamOffset;
    }
    return info;
}

// Tries the download, then the resource file, then the bytes in memory, and gives null if the
// chosen source cannot make a sound now. It does not store the sound: the caller owns it and must
// release it or put it where ReleaseSound finds it.
SoundKit::Sound* AudioClip::CreateSound()
{
    AudioManager* manager = RunningAudioManager();
    if (manager == nullptr)
        return nullptr;
    if (m_StreamData != nullptr)
    {
        // Without streaming the whole download has to be there first; ReadyToPlay can try again
        // later.
        if (!m_WWWStreaming && !WWW::IsDone(m_StreamData))
            return nullptr;
        return manager->CreateWWWSound(m_StreamData, m_3D, m_Type, m_Format, m_Frequency, m_Channels,
                                       m_WWWStreaming, m_WWWCompressed);
    }
    SoundKit::CreateSoundInfo info = BuildCreateInfo();
    uint32_t mode = CalculateMode();
    // The first argument is a path here and a pointer to the bytes below; the mode tells the kit
    // which one it gets.
    if (!m_StreamPath.empty())
        return manager->CreateSound(m_StreamPath.c_str(), info, mode, m_UseHardware, this);
    if (m_AudioData.empty())
        return nullptr;
    SoundKit::Sound* sound =
        manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), info, mode, m_UseHardware, this);
    // The kit holds its own decoded or compressed copy.
    if (sound != nullptr && (mode & SoundKit::kModeCreateStream) == 0)
    {
        // Swapping with an empty vector gives the memory back, which clear() would not. The flag
        // tells Reload that the bytes must be read from disk again.
        std::vector<uint8_t>().swap(m_AudioData);
        m_AudioDataFreed = true;
    }
    return sound;
}

bool AudioClip::LoadSound()
{
    ReleaseSound();
    SoundKit::Sound* sound = CreateSound();
    if (sound == nullptr)
        return false;
    m_Sound = sound;
    m_LoadState = 0;
    // The new sound becomes the first stream instance, with an empty channel, so the first play
    // finds it idle and uses it. m_Sound and the list then share one pointer, which ReleaseSound
    // must release only once.
    if (IsStreamMode() && !m_UseHardware && !(m_StreamData != nullptr && m_WWWStreaming))
        m_StreamInstances.emplace_back(sound, SoundKit::Channel());
    int type = 0, format = 0;
    sound->getFormat(&type, &format, &m_Channels, &m_BitsPerSample);
    // A type or format that was given is kept and only 0 is filled in. Channels, bits per sample,
    // frequency and the 3D flag are taken from the sound each time.
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    float frequency = 0.0f;
    sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = static_cast<int>(frequency);
    uint32_t mode = 0;
    sound->getMode(&mode);
    m_3D = (mode & SoundKit::kMode3D) != 0;
    // A hardware stream is opened here only to learn its properties; CreateChannel makes a fresh
    // sound for each play.
    if (IsStreamMode() && m_UseHardware)
    {
        sound->release();
        m_Sound = nullptr;
    }
    return true;
}

void AudioClip::ReleaseSound()
{
    // When the list has entries it owns the sounds, m_Sound's among them, so m_Sound is released
    // directly only if the list is empty. Channels are stopped before the sound they play goes
    // away.
    if (m_StreamInstances.empty())
    {
        if (m_Sound != nullptr)
            m_Sound->release();
    }
    else
    {
        for (auto& instance : m_StreamInstances)
        {
            instance.second.stop();
            instance.first->release();
        }
        m_StreamInstances.clear();
    }
    m_Sound = nullptr;
}

void AudioClip::Reload()
{
    // The sound can be remade at once while the bytes are still held or lie in a resource file.
    // Otherwise they were freed after loading, and the whole object is read from disk again.
    if (!m_AudioDataFreed || !m_StreamPath.empty())
    {
        LoadSound();
        return;
    }
    if (PersistentManager* persistent = GetPersistentManagerPtr())
        persistent->ReloadFromDisk(this);
}

// Only a clip with a download can be unready. State 0 means a sound was made; a failed try sets 3,
// so the next call tries again.
bool AudioClip::ReadyToPlay()
{
    if (m_StreamData == nullptr || m_LoadState == 0)
        return true;
    if (LoadSound())
    {
        m_LoadState = 0;
        return true;
    }
    m_LoadState = 3;
    return false;
}

SoundKit::Channel AudioClip::CreateChannel()
{
    AudioManager* manager = RunningAudioManager();
    if (manager == nullptr)
        return SoundKit::Channel();
    SoundKit::Channel channel;
    // One sound in memory can play on several channels at once. A stream has a single read
    // position, so plays that overlap need a sound each.
    if (!IsStreamMode())
        channel = manager->PlaySound(m_Sound, true);
    else if (m_StreamData != nullptr && m_WWWStreaming)
    {
        // Each play reads the download from its start.
        ReleaseSound();
        m_Sound = CreateSound();
        if (m_Sound != nullptr)
            channel = manager->PlaySound(m_Sound, true);
    }
    else if (m_UseHardware)
    {
        // Releasing the previous play's sound first means this branch holds at most one at a time.
        ReleaseSound();
        m_Sound = CreateSound();
        channel = manager->PlaySound(m_Sound, true);
    }
    else
    {
        bool reused = false;
        // Takes the first instance that is neither playing nor paused. With one playing, one
        // paused and one stopped, the third is reused; if all are busy, a new one is added below.
        for (auto& instance : m_StreamInstances)
        {
            bool busy = false;
            if (instance.second)
            {
                bool playing = false, paused = false;
                // A query that fails counts as not busy, so a handle the kit no longer honours
                // does not block its instance.
                busy = instance.second.isPlaying(&playing) == SoundKit::kOk && playing;
                busy = busy || (instance.second.getPaused(&paused) == SoundKit::kOk && paused);
            }
            if (busy)
                continue;
            // A source still holding the idle channel lets it go first.
            if (AudioSource* owner = AudioSource::GetChannelOwner(instance.second))
                owner->ForgetChannel(instance.second);
            // Index -1 lets the kit pick a free channel, and true starts it paused. The new handle
            // replaces the old one in the list, so the next search tests the right channel.
            manager->GetFMODSystem()->playSound(-1, instance.first, true, &channel);
            instance.second = channel;
            reused = true;
            break;
        }
        if (!reused)
        {
            SoundKit::Sound* sound = CreateSound();
            if (sound != nullptr)
            {
                channel = manager->PlaySound(sound, true);
                m_StreamInstances.emplace_back(sound, channel);
            }
        }
    }
    // Set3D changes the channels of stream instances but not their sounds, so a new channel has to
    // be given the current mode here.
    if (channel)
        channel.setMode(m_3D ? SoundKit::kMode3D : SoundKit::kMode2D);
    return channel;
}

// Converts milliseconds to seconds: 2500 gives 2.5. The result is 0 without a sound, as for a
// hardware stream that has loaded but not yet played.
float AudioClip::GetLength() const
{
    SoundKit::Sound* sound = m_Sound != nullptr ? m_Sound
                                                : (!m_StreamInstances.empty() ? m_StreamInstances[0].first : nullptr);
    if (sound == nullptr)
        return 0.0f;
    unsigned int length = 0;
    sound->getLength(&length, SoundKit::kTimeUnitMs);
    return static_cast<float>(length) / 1000.0f;
}

// The shared sound takes the mode for later plays, the stream channels take it at once, and m_3D
// carries it into sounds made afterwards.
void AudioClip::Set3D(bool is3D)
{
    m_3D = is3D;
    uint32_t mode = is3D ? SoundKit::kMode3D : SoundKit::kMode2D;
    if (m_Sound != nullptr)
        m_Sound->setMode(mode);
    for (auto& instance : m_StreamInstances)
        instance.second.setMode(mode);
}

bool AudioClip::InitFromMemory(const uint8_t* bytes, size_t length, bool is3D, bool useHardware, int loadType,
                               int type, int format)
{
    m_3D = is3D;
    m_UseHardware = useHardware;
    m_Stream = loadType;
    m_Type = type;
    m_Format = format;
    // The bytes are copied, so the caller may free its buffer on return. The freed flag is cleared
    // before LoadSound, which may set it again.
    m_AudioData.assign(bytes, bytes + length);
    m_AudioDataFreed = false;
    return LoadSound();
}

bool AudioClip::InitStream(WWW* request, bool streaming, bool compressed, int type)
{
    // Lower-cased: the refusal names the extension as the type table reads it.
    const std::string extension = LowerCaseASCII(GetPathNameExtension(request->GetUrl()));
    // A type from the caller wins over the URL's extension. The refusals below come before the
    // request is retained, so false leaves no reference to give back, though m_Type has already
    // changed.
    m_Type = type != 0 ? type : GetAudioTypeFromExtension(extension);
    if (m_Type == 0)
    {
        LogError("Unable to determine the audio type from the URL (" + request->GetUrl() +
                     ") . Please specify the type.",
                 GetInstanceID());
        return false;
    }
    if (streaming && (m_Type == SoundKit::kTypeIt || m_Type == SoundKit::kTypeMod || m_Type == SoundKit::kTypeS3m ||
                      m_Type == SoundKit::kTypeXm))
    {
        LogError("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before "
                 "they can play.",
                 GetInstanceID());
        return false;
    }
    if (m_Type == SoundKit::kTypeOggVorbis)
    {
        LogError("Streaming of '" + extension + "' on this platform is not supported", GetInstanceID());
        return false;
    }
    // Paired with the release in the destructor. The request and both flags must be set before
    // LoadSound, since CreateSound reads them.
    WWW::Retain(request);
    m_StreamData = request;
    request->SetAudioClip(this);
    m_WWWStreaming = streaming;
    m_WWWCompressed = compressed;
    {
        // Reserving can move the storage, so it takes the lock like the queue's other users. The
        // room made up front spares repeated growth as small pieces arrive.
        std::lock_guard<std::mutex> lock(m_PCMQueueMutex);
        m_PCMQueue.reserve(65536);
    }
    // The result is not passed on: true means the request was accepted, not that a sound exists
    // yet.
    LoadSound();
    return true;
}

void AudioClip::QueuePCM(const void* bytes, size_t length)
{
    std::lock_guard<std::mutex> lock(m_PCMQueueMutex);
    const auto* begin = static_cast<const uint8_t*>(bytes);
    m_PCMQueue.insert(m_PCMQueue.end(), begin, begin + length);
}

// All or nothing: with 1000 bytes queued and 4096 wanted it returns false and leaves queue and
// buffer alone. With 5000 queued it hands over the oldest 4096, and the other 904 move to the
// front.
bool AudioClip::TakeQueuedPCM(void* buffer, size_t length)
{
    std::lock_guard<std::mutex> lock(m_PCMQueueMutex);
    if (m_PCMQueue.size() < length)
        return false;
    std::memcpy(buffer, m_PCMQueue.data(), length);
    m_PCMQueue.erase(m_PCMQueue.begin(), m_PCMQueue.begin() + static_cast<std::ptrdiff_t>(length));
    return true;
}

// The size may be out of date once the lock is released, so a reader should go by the result of
// TakeQueuedPCM, which checks and takes under one lock.
size_t AudioClip::GetQueuedPCMSize()
{
    std::lock_guard<std::mutex> lock(m_PCMQueueMutex);
    return m_PCMQueue.size();
}
