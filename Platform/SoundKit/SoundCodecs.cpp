// The compressed formats, over the system's codec libraries: Ogg Vorbis (vorbisfile), MPEG
// layers 2 and 3 (mpg123) and the tracker formats IT, XM, MOD and S3M (openmpt). Each reads only
// through its SoundBytes, so none reads past the sound's bytes.
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "Platform/SoundKit/SoundCodecs.h"

namespace SoundKit
{
namespace
{
// ---- Ogg Vorbis ----

class VorbisDecoder : public SoundDecoder
{
public:
    explicit VorbisDecoder(std::unique_ptr<SoundBytes> bytes) : m_Bytes(std::move(bytes)) {}
    ~VorbisDecoder() override
    {
        // The library state is cleared only after a successful open. No close callback is set, so
        // this doesn't touch m_Bytes, which TakeBytes may already have emptied.
        if (m_Open)
            ov_clear(&m_File);
    }

    // A sample decoded once at creation opens unseekable: the library then skips the scan of the
    // whole file for its length, which costs as much again as decoding a short sound.
    int Open(bool seekable)
    {
        ov_callbacks callbacks{};
        callbacks.read_func = &VorbisDecoder::Read;
        // Without seek and tell callbacks vorbisfile treats the source as a pure stream, so the
        // total below is unavailable and SeekFrame fails.
        callbacks.seek_func = seekable ? &VorbisDecoder::Seek : nullptr;
        callbacks.tell_func = seekable ? &VorbisDecoder::Tell : nullptr;
        callbacks.close_func = nullptr;
        m_Bytes->Seek(0);
        m_Position = 0;
        if (ov_open_callbacks(this, &m_File, nullptr, 0, callbacks) != 0)
            return kErrFormat;
        m_Open = true;
        vorbis_info* info = ov_info(&m_File, -1);
        if (info == nullptr || info->channels < 1 || info->channels > 16)
            return kErrFormat;
        m_Format.type = kTypeOggVorbis;
        // The reported sample format is 16-bit PCM, although ReadFrames delivers floats.
        m_Format.format = kFormatPcm16;
        m_Format.bits = 16;
        m_Format.channels = info->channels;
        m_Format.frequency = static_cast<int>(info->rate);
        ogg_int64_t total = ov_pcm_total(&m_File, -1);
        // A negative total is an error code and is stored as 0, which ReadFrames takes to mean an
        // unknown length.
        m_Format.lengthFrames = total > 0 ? static_cast<uint64_t>(total) : 0;
        return kOk;
    }

    // Can return kOk with fewer frames than asked for; the caller tells a pause from the end
    // through Ended.
    int ReadFrames(float* out, unsigned int frames, unsigned int* read) override
    {
        *read = 0;
        // One library call may return far fewer frames than requested, so the loop goes on until
        // the buffer is full or nothing more comes.
        while (*read < frames && !m_Ended)
        {
            float** channels = nullptr;
            int section = 0;
            long got = ov_read_float(&m_File, &channels, static_cast<int>(frames - *read), &section);
            // A hole reports a gap in the data, not the end; decoding resumes after it.
            if (got == OV_HOLE)
                continue;
            if (got <= 0)
            {
                // End of the stream, or bytes that have not arrived: tell the two apart by the length.
                if (got == 0 && (m_Format.lengthFrames == 0 || m_Frame >= m_Format.lengthFrames))
                    m_Ended = true;
                else if (got < 0)
                    m_Ended = true;
                break;
            }
            // The library gives one array per channel and the output is interleaved. In stereo,
            // with 10 frames already read, i = 2 and c = 1 write to index 25.
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < m_Format.channels; ++c)
                    out[(*read + i) * m_Format.channels + c] = channels[c][i];
            *read += static_cast<unsigned int>(got);
            // The frame count has to keep step with the output, because the end test above
            // compares it with the length.
            m_Frame += static_cast<uint64_t>(got);
        }
        return kOk;
    }

    int SeekFrame(uint64_t frame) override
    {
        if (ov_pcm_seek(&m_File, static_cast<ogg_int64_t>(frame)) != 0)
            return kErrFileCouldNotSeek;
        // Updated only after a successful seek, so a failed one leaves the frame count and the end
        // state as they were.
        m_Frame = frame;
        m_Ended = false;
        return kOk;
    }

    bool Ended() const override { return m_Ended; }
    // Hands the bytes back after a failed Open. The decoder has no source left afterwards and is
    // fit only to be destroyed.
    std::unique_ptr<SoundBytes> TakeBytes() { return std::move(m_Bytes); }

private:
    // Follows the fread contract: the result counts whole items of `size` bytes, and 0 means that
    // no more came.
    static size_t Read(void* buffer, size_t size, size_t count, void* self)
    {
        auto* decoder = static_cast<VorbisDecoder*>(self);
        unsigned int read = 0;
        // The request is capped so that it fits the unsigned int that SoundBytes takes.
        decoder->m_Bytes->Read(buffer, static_cast<unsigned int>(std::min<size_t>(size * count, 0x7FFFFFFF)), &read);
        decoder->m_Position += read;
        return size != 0 ? read / size : 0;
    }
    // Follows fseek: 0 on success and -1 on failure. An offset of -100 from the end of 1000 bytes
    // gives target 900.
    static int Seek(void* self, ogg_int64_t offset, int whence)
    {
        auto* decoder = static_cast<VorbisDecoder*>(self);
        int64_t target = offset;
        if (whence == SEEK_CUR)
            target += decoder->m_Position;
        else if (whence == SEEK_END)
            target += decoder->m_Bytes->Size();
        // The range is checked in 64 bits before the cast, so a negative target can't turn into a
        // large unsigned one.
        if (target < 0 || target > decoder->m_Bytes->Size() || decoder->m_Bytes->Seek(static_cast<unsigned int>(target)) != kOk)
            return -1;
        decoder->m_Position = static_cast<unsigned int>(target);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<VorbisDecoder*>(self)->m_Position); }

    std::unique_ptr<SoundBytes> m_Bytes;
    OggVorbis_File m_File{};
    bool m_Open = false;
    bool m_Ended = false;
    // Byte position in m_Bytes, kept in step by Open, Read and Seek; Tell and relative seeks
    // depend on it.
    unsigned int m_Position = 0;
    // Next frame to be delivered, counted in frames and not bytes.
    uint64_t m_Frame = 0;
};

// ---- MPEG ----

void InitializeMpegLibrary()
{
    // Runs the library's initialisation once per process, even when several threads open their
    // first MPEG sound together.
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

class MpegDecoder : public SoundDecoder
{
public:
    explicit MpegDecoder(std::unique_ptr<SoundBytes> bytes) : m_Bytes(std::move(bytes)) {}
    ~MpegDecoder() override
    {
        // The handle is null when Open was never called or mpg123_new failed.
        if (m_Handle != nullptr)
        {
            mpg123_close(m_Handle);
            mpg123_delete(m_Handle);
        }
    }

    int Open(bool accurateLength)
    {
        InitializeMpegLibrary();
        int error = 0;
        m_Handle = mpg123_new(nullptr, &error);
        if (m_Handle == nullptr)
            return kErrMemory;
        // Forces float output, which ReadFrames relies on when it writes straight into the
        // caller's float buffer.
        mpg123_param(m_Handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
        // Limits how many bytes the library searches for the next valid frame header, so data that
        // isn't MPEG fails early.
        mpg123_param(m_Handle, MPG123_RESYNC_LIMIT, 2048, 0.0);
        // The callbacks must be in place before mpg123_open_handle, which then hands `this` to
        // each of them. No cleanup callback is given, since the decoder owns the bytes.
        mpg123_replace_reader_handle(m_Handle, &MpegDecoder::Read, &MpegDecoder::Seek, nullptr);
        m_Bytes->Seek(0);
        m_Position = 0;
        if (mpg123_open_handle(m_Handle, this) != MPG123_OK)
            return kErrFormat;
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(m_Handle, &rate, &channels, &encoding) != MPG123_OK || channels < 1 || rate <= 0)
            return kErrFormat;
        // Drops all output formats and allows just the one found, so the decoded data keeps the
        // rate and channel count reported in m_Format.
        mpg123_format_none(m_Handle);
        mpg123_format(m_Handle, rate, channels, MPG123_ENC_FLOAT_32);
        m_Format.type = kTypeMpeg;
        m_Format.format = kFormatPcm16;
        m_Format.bits = 16;
        m_Format.channels = channels;
        m_Format.frequency = static_cast<int>(rate);
        // A scan walks the whole file to find the exact length. Without it the length may be an
        // estimate.
        if (accurateLength)
            mpg123_scan(m_Handle);
        off_t length = mpg123_length(m_Handle);
        // An error or unknown length is negative and becomes 0.
        m_Format.lengthFrames = length > 0 ? static_cast<uint64_t>(length) : 0;
        return kOk;
    }

    int ReadFrames(float* out, unsigned int frames, unsigned int* read) override
    {
        // mpg123 counts in bytes, so the loop does too: 512 stereo frames of 4-byte floats are
        // 4096 bytes, divided back into frames at the end.
        const size_t frameBytes = sizeof(float) * static_cast<size_t>(m_Format.channels);
        size_t done = 0;
        while (done < frames * frameBytes && !m_Ended)
        {
            size_t got = 0;
            int result = mpg123_read(m_Handle, reinterpret_cast<unsigned char*>(out) + done,
                                     frames * frameBytes - done, &got);
            // Added before the result is examined, because samples can arrive together with an end
            // or error code.
            done += got;
            // Announces the output format and is no failure; the next call goes on with the data.
            if (result == MPG123_NEW_FORMAT)
                continue;
            if (result == MPG123_DONE)
                m_Ended = true;
            else if (result != MPG123_OK)
            {
                // Out of bytes before the reported end: wait for more; otherwise it is the end.
                if (m_Bytes->Size() <= m_Position || result != MPG123_NEED_MORE)
                    m_Ended = true;
                break;
            }
            // A successful call without data would otherwise repeat forever.
            if (got == 0)
                break;
        }
        *read = static_cast<unsigned int>(done / frameBytes);
        return kOk;
    }

    int SeekFrame(uint64_t frame) override
    {
        if (mpg123_seek(m_Handle, static_cast<off_t>(frame), SEEK_SET) < 0)
            return kErrFileCouldNotSeek;
        m_Ended = false;
        return kOk;
    }

    bool Ended() const override { return m_Ended; }
    std::unique_ptr<SoundBytes> TakeBytes() { return std::move(m_Bytes); }

private:
    // Returns the bytes read, where 0 tells the library that the source has ended.
    static ssize_t Read(void* self, void* buffer, size_t size)
    {
        auto* decoder = static_cast<MpegDecoder*>(self);
        unsigned int read = 0;
        decoder->m_Bytes->Read(buffer, static_cast<unsigned int>(std::min<size_t>(size, 0x7FFFFFFF)), &read);
        decoder->m_Position += read;
        return static_cast<ssize_t>(read);
    }
    // Same range rules as the Vorbis callback, but the result is the new position, as with lseek.
    static off_t Seek(void* self, off_t offset, int whence)
    {
        auto* decoder = static_cast<MpegDecoder*>(self);
        int64_t target = offset;
        if (whence == SEEK_CUR)
            target += decoder->m_Position;
        else if (whence == SEEK_END)
            target += decoder->m_Bytes->Size();
        if (target < 0 || target > decoder->m_Bytes->Size() || decoder->m_Bytes->Seek(static_cast<unsigned int>(target)) != kOk)
            return -1;
        decoder->m_Position = static_cast<unsigned int>(target);
        return static_cast<off_t>(target);
    }

    std::unique_ptr<SoundBytes> m_Bytes;
    mpg123_handle* m_Handle = nullptr;
    unsigned int m_Position = 0;
    bool m_Ended = false;
};

// ---- Trackers ----

// Trackers are whole-file formats: the module is read completely, then rendered at the mix rate.
class TrackerDecoder : public SoundDecoder
{
public:
    ~TrackerDecoder() override
    {
        // The module is null if Open failed before or while creating it.
        if (m_Module != nullptr)
            openmpt_module_destroy(m_Module);
    }

    // Borrows the bytes without taking ownership. The module keeps what it needs of the data, so
    // the local copy can go when this returns.
    int Open(SoundBytes& bytes, int suggestedType)
    {
        std::vector<uint8_t> all(bytes.Size());
        unsigned int read = 0;
        bytes.Seek(0);
        bytes.Read(all.data(), static_cast<unsigned int>(all.size()), &read);
        // A short read leaves a zero-filled tail, which is cut off so that the loader sees only
        // real data.
        all.resize(read);
        if (all.empty())
            return kErrFormat;
        m_Module = openmpt_module_create_from_memory2(all.data(), all.size(), &openmpt_log_func_silent, nullptr, nullptr, nullptr,
                                                      nullptr, nullptr, nullptr);
        if (m_Module == nullptr)
            return kErrFormat;
        m_Format.type = TypeOf(openmpt_module_get_metadata(m_Module, "type"), suggestedType);
        m_Format.format = kFormatPcm16;
        m_Format.bits = 16;
        m_Format.channels = 2;
        // The library renders at any rate, so the mix rate and stereo are chosen here whatever the
        // module holds.
        m_Format.frequency = kMixRate;
        double seconds = openmpt_module_get_duration_seconds(m_Module);
        // Seconds are turned into frames at the mix rate; a module lasting 2.5 seconds has 2.5
        // times kMixRate frames.
        m_Format.lengthFrames = seconds > 0 ? static_cast<uint64_t>(seconds * kMixRate) : 0;
        return kOk;
    }

    int ReadFrames(float* out, unsigned int frames, unsigned int* read) override
    {
        size_t got = openmpt_module_read_interleaved_float_stereo(m_Module, kMixRate, frames, out);
        *read = static_cast<unsigned int>(got);
        // The module is completely in memory, so a short count means the end and never a wait for
        // data.
        if (got < frames)
            m_Ended = true;
        return kOk;
    }

    int SeekFrame(uint64_t frame) override
    {
        // The library positions by time, so the frame is divided by the mix rate that ReadFrames
        // renders at.
        openmpt_module_set_position_seconds(m_Module, static_cast<double>(frame) / kMixRate);
        m_Ended = false;
        return kOk;
    }

    bool Ended() const override { return m_Ended; }

private:
    // Takes over the library's string: it is copied first and then freed, so the caller must not
    // use `name` afterwards.
    static int TypeOf(const char* name, int suggested)
    {
        std::string type = name != nullptr ? name : "";
        openmpt_free_string(name);
        if (type == "it")
            return kTypeIt;
        if (type == "xm")
            return kTypeXm;
        if (type == "s3m")
            return kTypeS3m;
        if (type == "mod")
            return kTypeMod;
        // For a format without a constant here the caller's type is kept, or MOD if that is
        // unknown too.
        return suggested != kTypeUnknown ? suggested : kTypeMod;
    }

    openmpt_module* m_Module = nullptr;
    bool m_Ended = false;
};

bool IsTrackerType(int type)
{
    return type == kTypeIt || type == kTypeMod || type == kTypeS3m || type == kTypeXm;
}

// Accepts an ID3 tag or a bare frame header. FF FB has layer bits 01, layer 3, and FF FD has 10,
// layer 2. FF FF, with bits 11, is refused, as is FF F1 with bits 00.
bool LooksLikeMpeg(const uint8_t* head, unsigned int length)
{
    if (length >= 3 && std::memcmp(head, "ID3", 3) == 0)
        return true;
    // A frame sync and a layer 2 or 3 header (layer bits 10 and 01).
    const int layer = length >= 2 ? (head[1] >> 1) & 3 : 0;
    return length >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (layer == 1 || layer == 2);
}
// Only a header the tracker library recognises counts: its loaders also take plain data for the
// oldest module layout, which has no signature.
bool LooksLikeTracker(SoundBytes& bytes)
{
    std::vector<uint8_t> head(openmpt_probe_file_header_get_recommended_size());
    unsigned int read = 0;
    bytes.Seek(0);
    bytes.Read(head.data(), static_cast<unsigned int>(head.size()), &read);
    // Rewinds so that whoever reads next starts at the first byte.
    bytes.Seek(0);
    // Gets both the bytes actually read and the full size, as the head may be only a part of the
    // file.
    int result = openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_MODULES, head.data(), read, bytes.Size(),
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // An answer that more data is needed counts as not recognised.
    return result == OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS;
}
}  // namespace

// Picks the decoder by type, or by the first bytes when the type is unknown. On success a Vorbis
// or MPEG decoder owns `bytes` and leaves it empty, while a tracker leaves it with the caller. On
// failure the caller has it back and `decoder` is untouched.
int OpenCodecDecoder(int type, std::unique_ptr<SoundBytes>& bytes, uint32_t mode,
                     std::unique_ptr<SoundDecoder>* decoder)
{
    if (type == kTypeUnknown)
    {
        uint8_t head[16] = {};
        unsigned int read = 0;
        bytes->Seek(0);
        bytes->Read(head, sizeof(head), &read);
        bytes->Seek(0);
        // The plain signature tests come first; the tracker probe, which reads a larger header,
        // runs only when they fail.
        if (read >= 4 && std::memcmp(head, "OggS", 4) == 0)
            type = kTypeOggVorbis;
        else if (LooksLikeMpeg(head, read))
            type = kTypeMpeg;
        else if (LooksLikeTracker(*bytes))
            type = kTypeMod;  // the tracker library tells its formats apart itself
        else
            return kErrFormat;
    }
    if (type == kTypeOggVorbis)
    {
        auto vorbis = std::make_unique<VorbisDecoder>(std::move(bytes));
        // Streams and samples kept compressed need seeking and a length; other modes open without
        // them.
        const bool seekable = (mode & (kModeCreateStream | kModeCreateCompressedSample)) != 0;
        int result = vorbis->Open(seekable);
        if (result != kOk)
        {
            // The bytes were moved into the decoder, so they must be taken back before it is
            // destroyed, or the caller would lose them.
            bytes = vorbis->TakeBytes();
            return result;
        }
        *decoder = std::move(vorbis);
        return kOk;
    }
    if (type == kTypeMpeg)
    {
        auto mpeg = std::make_unique<MpegDecoder>(std::move(bytes));
        int result = mpeg->Open((mode & kModeAccurateTime) != 0);
        if (result != kOk)
        {
            bytes = mpeg->TakeBytes();
            return result;
        }
        *decoder = std::move(mpeg);
        return kOk;
    }
    if (IsTrackerType(type))
    {
        auto tracker = std::make_unique<TrackerDecoder>();
        // `type` is passed as the fallback for a module whose format name has no constant.
        int result = tracker->Open(*bytes, type);
        if (result != kOk)
            return result;
        *decoder = std::move(tracker);
        return kOk;
    }
    // Reached when the caller names a type that none of the decoders handles.
    return kErrFormat;
}
}  // namespace SoundKit
