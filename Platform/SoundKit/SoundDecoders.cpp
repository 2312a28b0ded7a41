/*
 * Opening a sound goes in two steps: one of the byte sources is made first, then OpenDecoder takes
 * ownership of it and chooses who reads it, plain PCM for raw and WAV data or OpenCodecDecoder for
 * the rest. ReadFrames then pulls bytes from the source, gathers whole frames and turns them into
 * floats with PcmToFloat. Source and decoder share one read position: PlainPcmDecoder does not
 * seek when built, so its source must already stand at the first data byte. PcmCallbackDecoder has
 * no source and asks the caller's callback for each block instead.
 */
#include "Platform/SoundKit/SoundDecoders.h"

#include "Platform/SoundKit/SoundCodecs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SoundKit
{
namespace
{
// Shares ownership of a vector it cannot change, so the data lives at least as long as the source.
// m_Position never exceeds m_Size, because Read advances by at most what is left and Seek refuses
// anything larger; that keeps the subtraction in Read from wrapping.
class MemorySoundBytes : public SoundBytes
{
public:
    explicit MemorySoundBytes(std::shared_ptr<const std::vector<uint8_t>> bytes) : m_Bytes(std::move(bytes))
    {
        m_Size = static_cast<unsigned int>(m_Bytes->size());
    }
    int Read(void* buffer, unsigned int length, unsigned int* read) override
    {
        unsigned int count = std::min(length, m_Size - m_Position);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (count != 0)
            std::memcpy(buffer, m_Bytes->data() + m_Position, count);
        m_Position += count;
        *read = count;
        // End of file is reported on a short read, not on reaching the end. With 5 bytes left,
        // asking for 5 gives kOk, while asking for 10 gives 5 bytes and kErrFileEof.
        return count < length ? kErrFileEof : kOk;
    }
    int Seek(unsigned int position) override
    {
        if (position > m_Size)
            return kErrFileCouldNotSeek;
        m_Position = position;
        return kOk;
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> m_Bytes;
    unsigned int m_Position = 0;
};

class FileSoundBytes : public SoundBytes
{
public:
    // Takes over the open file and closes it on destruction. The file must already stand at
    // offset, since the first Read does not seek.
    FileSoundBytes(FILE* file, unsigned int offset, unsigned int length) : m_File(file), m_Offset(offset)
    {
        m_Size = length;
    }
    ~FileSoundBytes() override { std::fclose(m_File); }
    int Read(void* buffer, unsigned int length, unsigned int* read) override
    {
        unsigned int count = std::min(length, m_Size - m_Position);
        size_t got = count != 0 ? std::fread(buffer, 1, count, m_File) : 0;
        // Advances by what fread delivered, not by what was asked, to stay in step with the file.
        m_Position += static_cast<unsigned int>(got);
        *read = static_cast<unsigned int>(got);
        return got < length ? kErrFileEof : kOk;
    }
    int Seek(unsigned int position) override
    {
        // Positions count from the start of the range: with offset 1000, position 20 is byte 1020
        // of the file. Position m_Size is allowed, and the next Read then gives no bytes.
        if (position > m_Size || std::fseek(m_File, static_cast<long>(m_Offset) + position, SEEK_SET) != 0)
            return kErrFileCouldNotSeek;
        m_Position = position;
        return kOk;
    }

private:
    FILE* m_File;
    unsigned int m_Offset;
    unsigned int m_Position = 0;
};

// Forwards to the caller's callbacks, which keep the read position themselves. Only the close and
// seek callbacks may be null: OpenCallbackBytes insists on open and read before it builds one.
class CallbackSoundBytes : public SoundBytes
{
public:
    CallbackSoundBytes(const CreateSoundInfo& info, void* handle, void* userData, unsigned int size)
        : m_Info(info), m_Handle(handle), m_UserData(userData)
    {
        m_Size = size;
    }
    ~CallbackSoundBytes() override
    {
        if (m_Info.userClose != nullptr)
            m_Info.userClose(m_Handle, m_UserData);
    }
    int Read(void* buffer, unsigned int length, unsigned int* read) override
    {
        *read = 0;
        // The count is zeroed before the call and clamped after it, so a callback that leaves it
        // alone counts as no data, and one that reports too much cannot make a decoder run past
        // its buffer.
        int result = m_Info.userRead(m_Handle, buffer, length, read, m_UserData);
        *read = std::min(*read, length);
        return result;
    }
    int Seek(unsigned int position) override
    {
        // Without a seek callback a WAV does not open, because OpenWavDecoder begins with a seek
        // to 0. Raw PCM still plays forward, as opening it needs no seek.
        return m_Info.userSeek != nullptr ? m_Info.userSeek(m_Handle, position, m_UserData) : kErrFileCouldNotSeek;
    }

private:
    // A full copy, so the caller's struct may go away after opening.
    CreateSoundInfo m_Info;
    void* m_Handle;
    void* m_UserData;
};

uint32_t ReadLittle32(const uint8_t* p)
{
    // The top byte is widened to unsigned first, because shifting it by 24 as an int could reach
    // the sign bit. Building the value from bytes also makes it independent of host byte order and
    // alignment.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadLittle16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads exactly length bytes or reports the shortfall.
bool ReadAll(SoundBytes& bytes, void* buffer, unsigned int length)
{
    unsigned int read = 0;
    bytes.Read(buffer, length, &read);
    return read == length;
}

// PCM frames stored plainly from a start byte: the body of WAV and raw sounds. Bytes of a frame
// that arrived only in part wait for the rest.
class PlainPcmDecoder : public SoundDecoder
{
public:
    // The format must have at least one channel, as m_FrameBytes is a divisor here and in
    // ReadFrames. For 16-bit stereo a frame is 4 bytes, so 1003 bytes of data give 250 frames and
    // the last 3 bytes are left out.
    PlainPcmDecoder(std::unique_ptr<SoundBytes> bytes, const SoundFormatInfo& format, unsigned int dataStart,
                    unsigned int dataLength)
        : m_Bytes(std::move(bytes)), m_DataStart(dataStart)
    {
        m_Format = format;
        m_FrameBytes = static_cast<unsigned int>(BytesPerSample(format.format) * format.channels);
        m_Format.lengthFrames = dataLength / m_FrameBytes;  // a partial last frame is never played
    }
    int ReadFrames(float* out, unsigned int frames, unsigned int* read) override
    {
        *read = 0;
        unsigned int left = static_cast<unsigned int>(m_Format.lengthFrames - m_Frame);
        frames = std::min(frames, left);
        unsigned int wanted = frames * m_FrameBytes;
        // The buffer only grows, and resize keeps its contents, so the partial frame saved at the
        // front by the previous call survives.
        if (m_Raw.size() < wanted)
            m_Raw.resize(wanted);
        unsigned int have = m_PartialBytes;
        if (have < wanted)
        {
            unsigned int got = 0;
            m_Bytes->Read(m_Raw.data() + have, wanted - have, &got);
            have += got;
        }
        // Example with 4-byte frames: 10 frames are wanted (40 bytes) and 18 bytes arrive. Four
        // frames go out and 2 bytes are kept; the next call for 10 frames reads 38 bytes in behind
        // them.
        unsigned int whole = have / m_FrameBytes;
        PcmToFloat(m_Raw.data(), m_Format.format, static_cast<size_t>(whole) * m_Format.channels, out);
        m_PartialBytes = have - whole * m_FrameBytes;
        // Must follow PcmToFloat, which still reads the front of the buffer. When no frame was
        // complete, source and target are the same address, which memmove permits.
        if (m_PartialBytes != 0)
            std::memmove(m_Raw.data(), m_Raw.data() + whole * m_FrameBytes, m_PartialBytes);
        m_Frame += whole;
        *read = whole;
        return kOk;
    }
    int SeekFrame(uint64_t frame) override
    {
        frame = std::min<uint64_t>(frame, m_Format.lengthFrames);
        // The clamp above keeps this product within the data length, so the narrowing cast loses
        // nothing.
        int result = m_Bytes->Seek(m_DataStart + static_cast<unsigned int>(frame) * m_FrameBytes);
        if (result != kOk)
            return result;
        m_Frame = frame;
        // Saved bytes belong to the old position and would shift every later sample if kept. They
        // are dropped only after the seek succeeded.
        m_PartialBytes = 0;
        return kOk;
    }
    // Depends on frames delivered alone, so a starved source with frames still due does not count
    // as ended.
    bool Ended() const override { return m_Frame >= m_Format.lengthFrames; }

private:
    std::unique_ptr<SoundBytes> m_Bytes;
    unsigned int m_DataStart;
    unsigned int m_FrameBytes = 1;
    uint64_t m_Frame = 0;
    std::vector<uint8_t> m_Raw;
    unsigned int m_PartialBytes = 0;
};

bool LooksLikeWav(const uint8_t* head, unsigned int length)
{
    return length >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

// Tag 1 is integer PCM and tag 3 is IEEE float, taken only at 32 bits. Any other pairing gives
// kFormatNone, which makes OpenWavDecoder refuse the file.
int FormatFromWav(int tag, int bits)
{
    if (tag == 3 && bits == 32)
        return kFormatPcmFloat;
    if (tag != 1)
        return kFormatNone;
    switch (bits)
    {
        case 8: return kFormatPcm8;
        case 16: return kFormatPcm16;
        case 24: return kFormatPcm24;
        case 32: return kFormatPcm32;
        default: return kFormatNone;
    }
}

// Walks the RIFF chunks to "fmt " and "data"; the data's length is cut to what the source holds.
int OpenWavDecoder(std::unique_ptr<SoundBytes> bytes, std::unique_ptr<SoundDecoder>* decoder)
{
    uint8_t head[12];
    if (bytes->Seek(0) != kOk || !ReadAll(*bytes, head, 12) || !LooksLikeWav(head, 12))
        return kErrFormat;
    SoundFormatInfo format;
    format.type = kTypeWav;
    // Tracks the source's offset by hand, since SoundBytes cannot report it; it must be advanced
    // for every header and body passed.
    unsigned int position = 12;
    bool haveFormat = false;
    for (;;)
    {
        uint8_t chunk[8];
        if (!ReadAll(*bytes, chunk, 8))
            return kErrFormat;
        uint32_t size = ReadLittle32(chunk + 4);
        position += 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            // The fields read below need 16 bytes, and the upper limit is the size of body.
            if (size < 16 || size > 256)
                return kErrFormat;
            uint8_t body[256];
            if (!ReadAll(*bytes, body, size))
                return kErrFormat;
            int tag = ReadLittle16(body);
            // The extensible header keeps the real tag in the first two bytes of its subformat
            // GUID, at byte 24, hence the need for 26 bytes.
            if (tag == 0xFFFE && size >= 26)
                tag = ReadLittle16(body + 24);
            format.channels = ReadLittle16(body + 2);
            format.frequency = static_cast<int>(ReadLittle32(body + 4));
            format.bits = ReadLittle16(body + 14);
            format.format = FormatFromWav(tag, format.bits);
            if (format.format == kFormatNone || format.channels < 1 || format.channels > 16 ||
                format.frequency < 1 || format.frequency > 768000)
                return kErrFormat;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                return kErrFormat;
            // A data size larger than the source is cut, not refused: with 1000 claimed and 600
            // left after the header, 600 are played. The source now stands at the first sample,
            // where the decoder starts.
            unsigned int available = bytes->Size() > position ? bytes->Size() - position : 0;
            unsigned int length = std::min(size, available);
            *decoder = std::make_unique<PlainPcmDecoder>(std::move(bytes), format, position, length);
            return kOk;
        }
        // Taking the minimum first stops the subtraction from wrapping when position is past the
        // end.
        if (size > bytes->Size() - std::min(bytes->Size(), position))
            return kErrFormat;
        // RIFF chunks are padded to even length, so a 25-byte body at 40 puts the next header at
        // 66. After "fmt " this seek also skips any padding byte its read left behind.
        position += size + (size & 1);
        if (bytes->Seek(position) != kOk)
            return kErrFormat;
    }
}

// Endless source: each read delivers every frame asked for, seeks succeed without effect, and
// Ended stays false. The length in its format is therefore only informative.
class PcmCallbackDecoder : public SoundDecoder
{
public:
    PcmCallbackDecoder(Sound* sound, const CreateSoundInfo& info) : m_Sound(sound), m_Callback(info.pcmReadCallback)
    {
        m_Format.type = kTypeUnknown;
        m_Format.format = info.format != kFormatNone ? info.format : kFormatPcm16;
        m_Format.channels = std::max(1, info.numChannels);
        m_Format.bits = BytesPerSample(m_Format.format) * 8;
        m_Format.frequency = info.defaultFrequency > 0 ? info.defaultFrequency : kMixRate;
        m_Format.lengthFrames = info.length / static_cast<unsigned int>(BytesPerSample(m_Format.format) *
                                                                       m_Format.channels);
    }
    int ReadFrames(float* out, unsigned int frames, unsigned int* read) override
    {
        size_t samples = static_cast<size_t>(frames) * m_Format.channels;
        // The callback gets a zeroed buffer, so one that fails or writes nothing gives silence.
        m_Raw.assign(samples * BytesPerSample(m_Format.format), 0);
        if (m_Callback != nullptr)
            m_Callback(m_Sound, m_Raw.data(), static_cast<unsigned int>(m_Raw.size()));
        PcmToFloat(m_Raw.data(), m_Format.format, samples, out);
        *read = frames;
        return kOk;
    }
    int SeekFrame(uint64_t) override { return kOk; }
    bool Ended() const override { return false; }

private:
    Sound* m_Sound;
    PcmReadCallback m_Callback;
    std::vector<uint8_t> m_Raw;
};
}  // namespace

std::unique_ptr<SoundBytes> MakeMemoryBytes(std::shared_ptr<const std::vector<uint8_t>> bytes)
{
    return std::make_unique<MemorySoundBytes>(std::move(bytes));
}

int OpenFileBytes(const char* path, unsigned int offset, unsigned int length, std::unique_ptr<SoundBytes>* bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return kErrFileNotFound;
    std::fseek(file, 0, SEEK_END);
    long fileSize = std::ftell(file);
    // Added in 64 bits, so a large offset plus length cannot wrap round and pass the range check.
    uint64_t end = static_cast<uint64_t>(offset) + length;
    if (fileSize < 0 || offset > static_cast<uint64_t>(fileSize) || end > static_cast<uint64_t>(fileSize))
    {
        std::fclose(file);
        return kErrFileBad;
    }
    if (length == 0)
        length = static_cast<unsigned int>(fileSize - offset);
    std::fseek(file, static_cast<long>(offset), SEEK_SET);
    *bytes = std::make_unique<FileSoundBytes>(file, offset, length);
    return kOk;
}

int OpenCallbackBytes(const char* name, const CreateSoundInfo& info, std::unique_ptr<SoundBytes>* bytes)
{
    if (info.userOpen == nullptr || info.userRead == nullptr)
        return kErrInvalidParam;
    unsigned int size = 0;
    void* handle = nullptr;
    // The open callback gets the address of this copy and may replace it; later callbacks receive
    // whatever it left there.
    void* userData = info.userData;
    int result = info.userOpen(name, 0, &size, &handle, &userData);
    if (result != kOk)
        return result;
    *bytes = std::make_unique<CallbackSoundBytes>(info, handle, userData, size);
    return kOk;
}

int OpenDecoder(std::unique_ptr<SoundBytes> bytes, uint32_t mode, const CreateSoundInfo& info,
                std::unique_ptr<SoundDecoder>* decoder)
{
    if (info.suggestedSoundType == kTypeAudioQueue)
        return kErrFormat;
    // Raw data has no header to check, so this comes before any look at the content, and missing
    // fields fall back to 16-bit, stereo, 44100 Hz.
    if ((mode & kModeOpenRaw) != 0 || info.suggestedSoundType == kTypeRaw)
    {
        SoundFormatInfo format;
        format.type = kTypeRaw;
        format.format = info.format != kFormatNone ? info.format : kFormatPcm16;
        format.channels = info.numChannels > 0 ? info.numChannels : 2;
        format.bits = BytesPerSample(format.format) * 8;
        format.frequency = info.defaultFrequency > 0 ? info.defaultFrequency : 44100;
        if (format.channels > 16)
            return kErrFormat;
        unsigned int size = bytes->Size();
        *decoder = std::make_unique<PlainPcmDecoder>(std::move(bytes), format, 0, size);
        return kOk;
    }
    // The suggested type first, then the content.
    const int suggested = info.suggestedSoundType;
    // A WAV suggestion is not forced: it goes to the content check below, so mislabelled data can
    // still reach a codec.
    if (suggested != kTypeUnknown && suggested != kTypeWav)
    {
        if (OpenCodecDecoder(suggested, bytes, mode, decoder) == kOk)
            return kOk;
        if (!bytes)
            return kErrFormat;
    }
    uint8_t head[12] = {};
    unsigned int read = 0;
    // A failed codec attempt may have moved the read position, so the check starts again from 0.
    bytes->Seek(0);
    bytes->Read(head, sizeof(head), &read);
    if (LooksLikeWav(head, read))
        return OpenWavDecoder(std::move(bytes), decoder);
    return OpenCodecDecoder(kTypeUnknown, bytes, mode, decoder);
}

std::unique_ptr<SoundDecoder> MakePcmCallbackDecoder(Sound* sound, const CreateSoundInfo& info)
{
    return std::make_unique<PcmCallbackDecoder>(sound, info);
}

int BytesPerSample(int format)
{
    switch (format)
    {
        case kFormatPcm8: return 1;
        case kFormatPcm16: return 2;
        case kFormatPcm24: return 3;
        // Covers 32-bit integers, floats and unknown values. The result is never 0, which callers
        // that divide by it rely on.
        default: return 4;
    }
}

void PcmToFloat(const uint8_t* in, int format, size_t samples, float* out)
{
    for (size_t i = 0; i < samples; ++i)
    {
        switch (format)
        {
            // 8-bit PCM is unsigned with silence at 128: byte 0 gives -1, 128 gives 0 and 255
            // about 0.992.
            case kFormatPcm8: out[i] = (static_cast<int>(in[i]) - 128) / 128.0f; break;
            case kFormatPcm16:
                out[i] = static_cast<int16_t>(ReadLittle16(in + i * 2)) / 32768.0f;
                break;
            case kFormatPcm24:
            {
                const uint8_t* p = in + i * 3;
                // The three bytes go into the top of a 32-bit integer so that the sample's sign
                // bit becomes the integer's, hence the 32-bit divisor.
                int32_t value = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24));
                out[i] = static_cast<float>(value / 2147483648.0);
                break;
            }
            case kFormatPcm32:
                out[i] = static_cast<float>(static_cast<int32_t>(ReadLittle32(in + i * 4)) / 2147483648.0);
                break;
            default: std::memcpy(out + i, in + i * 4, 4); break;
        }
    }
}

// The one place a float sample becomes an integer one. A NaN passes the clamp and its cast is
// undefined (in practice a full-scale sample), so it is written as silence.
void FloatToPcm(const float* in, int format, size_t samples, uint8_t* out)
{
    for (size_t i = 0; i < samples; ++i)
    {
        const float value = std::isnan(in[i]) ? 0.0f : std::clamp(in[i], -1.0f, 1.0f);
        switch (format)
        {
            // Maps -1 to 1, 0 to 128 and 1 to 255.
            case kFormatPcm8: out[i] = static_cast<uint8_t>(value * 127.0f + 128.0f); break;
            case kFormatPcm16:
            {
                // Scales by 32767 so that 1.0 fits, while PcmToFloat divides by 32768. A round
                // trip is thus not exact: 16384 reads as 0.5, becomes 16383.5 and is cut to 16383.
                auto sample = static_cast<int16_t>(value * 32767.0f);
                std::memcpy(out + i * 2, &sample, 2);
                break;
            }
            case kFormatPcm24:
            {
                auto sample = static_cast<int32_t>(value * 8388607.0f);
                out[i * 3] = static_cast<uint8_t>(sample);
                out[i * 3 + 1] = static_cast<uint8_t>(sample >> 8);
                out[i * 3 + 2] = static_cast<uint8_t>(sample >> 16);
                break;
            }
            case kFormatPcm32:
            {
                // The double constant matters: as a float it would round up to 2147483648, and 1.0
                // would overflow the cast.
                auto sample = static_cast<int32_t>(value * 2147483647.0);
                std::memcpy(out + i * 4, &sample, 4);
                break;
            }
            // Copies the input sample, not the clamped value, so float output keeps peaks beyond
            // 1.
            default: std::memcpy(out + i * 4, &in[i], 4); break;
        }
    }
}
}  // namespace SoundKit
