// Where a sound's bytes come from (memory, a range of a file, or the caller's file callbacks) and
// the decoders that turn them into float frames. A decoder may read short of what was asked when
// its source has not received the bytes yet; the mixer then plays silence and asks again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Platform/SoundKit/SoundKit.h"

namespace SoundKit
{
class SoundBytes
{
public:
    virtual ~SoundBytes() = default;
    // Reads up to length bytes; fewer when the source has not got them (yet) or ended.
    virtual int Read(void* buffer, unsigned int length, unsigned int* read) = 0;
    virtual int Seek(unsigned int position) = 0;
    unsigned int Size() const { return m_Size; }

protected:
    unsigned int m_Size = 0;
};

// A private copy of the data.
std::unique_ptr<SoundBytes> MakeMemoryBytes(std::shared_ptr<const std::vector<uint8_t>> bytes);
// Bytes [offset, offset + length) of a file; length 0 reads to the end. A range beyond the file fails.
int OpenFileBytes(const char* path, unsigned int offset, unsigned int length, std::unique_ptr<SoundBytes>* bytes);
// The caller's four file callbacks; the open callback gets the name and reports the size.
int OpenCallbackBytes(const char* name, const CreateSoundInfo& info, std::unique_ptr<SoundBytes>* bytes);

struct SoundFormatInfo
{
    int type = kTypeUnknown;
    int format = kFormatNone;
    int channels = 0;
    int bits = 0;
    int frequency = 0;
    uint64_t lengthFrames = 0;  // 0 unknown
};

class SoundDecoder
{
public:
    virtual ~SoundDecoder() = default;
    // Decodes up to frames interleaved float frames; *read below frames means starved or ended
    // (Ended tells which).
    virtual int ReadFrames(float* out, unsigned int frames, unsigned int* read) = 0;
    virtual int SeekFrame(uint64_t frame) = 0;
    virtual bool Ended() const = 0;
    const SoundFormatInfo& Format() const { return m_Format; }

protected:
    SoundFormatInfo m_Format;
};

// Picks the decoder: the suggested type first, then by content. Unknown data and the platform's
// audio-queue type answer kErrFormat.
int OpenDecoder(std::unique_ptr<SoundBytes> bytes, uint32_t mode, const CreateSoundInfo& info,
                std::unique_ptr<SoundDecoder>* decoder);
// A sound whose PCM comes from the caller's read callback, in the info's format.
std::unique_ptr<SoundDecoder> MakePcmCallbackDecoder(Sound* sound, const CreateSoundInfo& info);

// Conversions between the PCM formats and float.
int BytesPerSample(int format);
void PcmToFloat(const uint8_t* in, int format, size_t samples, float* out);
void FloatToPcm(const float* in, int format, size_t samples, uint8_t* out);
}  // namespace SoundKit
