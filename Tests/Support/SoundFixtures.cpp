/*
 * Builds whole sound files in memory and measures rendered samples. Sine gives mono floats that
 * the WAV, Ogg Vorbis and MP3 makers take as input, while the MOD maker computes its own wave,
 * because its sample rate follows from the note it plays. LeftChannel reduces interleaved stereo
 * to one channel, the form in which the level and frequency measurements expect their samples. No
 * function keeps state between calls.
 */
#include "Tests/Support/SoundFixtures.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace SoundFixtures
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;

// libogg keeps a page's header and body in two separate buffers owned by the stream, so both are
// copied out, header first, before the next call on that stream can reuse them.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<float> Sine(double frequency, double seconds, int rate, float amplitude)
{
    // The cast drops a fraction of a sample: 0.5 seconds at 44100 gives 22050 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(kTwoPi * frequency * static_cast<double>(i) / rate));
    return samples;
}

// Samples must stay within -1 to 1, which map to -32767 to 32767. The shifts write little-endian
// bytes whatever the host's byte order is.
std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int rate, int channels)
{
    std::vector<uint8_t> bytes;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    // The vector already counts the values of both channels, so the channel count does not enter
    // here.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. With 100 samples it is 236, in a file of 244 bytes.
    put32(36 + dataBytes);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (float s : samples)
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    return bytes;
}

std::vector<uint8_t> MakeOggVorbis(const std::vector<float>& mono, int rate)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushed rather than paged out, since Vorbis audio has to begin on a fresh page after the
    // three headers.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);
    size_t done = 0;
    bool ended = false;
    while (!ended)
    {
        // 2500 samples go in as 1024, 1024, 452 and then 0; the zero round is what ends the
        // stream.
        size_t count = std::min<size_t>(1024, mono.size() - done);
        // Writing zero samples tells the encoder that the input is over, so it can mark its last
        // packet.
        if (count == 0)
            vorbis_analysis_wrote(&dsp, 0);
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::memcpy(buffer[0], mono.data() + done, count * sizeof(float));
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        }
        // One write can yield no block or several, so blocks, packets and pages are each drained
        // before more input goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    AppendPage(out, page);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        // Pushes out a partly filled last page, and ends the loop even if no page carried the end
        // mark.
        if (count == 0)
        {
            while (ogg_stream_flush(&stream, &page) != 0)
                AppendPage(out, page);
            ended = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    // The encoder state refers to the info, so the info is cleared after it.
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<uint8_t> MakeMp3(const std::vector<float>& mono, int rate)
{
    lame_global_flags* flags = lame_init();
    lame_set_in_samplerate(flags, rate);
    lame_set_out_samplerate(flags, rate);
    lame_set_num_channels(flags, 1);
    lame_set_mode(flags, MONO);
    lame_set_brate(flags, 128);
    // The tag would take up a first frame that has to be filled in after encoding.
    lame_set_bWriteVbrTag(flags, 0);
    lame_init_params(flags);
    std::vector<short> pcm(mono.size());
    for (size_t i = 0; i < mono.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(mono[i] * 32767.0f));
    // LAME's worst case of 1.25 bytes a sample plus 7200, and another 7200 for the flush: 1152
    // samples reserve 15840 bytes.
    std::vector<uint8_t> out(mono.size() * 5 / 4 + 7200 + 7200);
    int written = lame_encode_buffer(flags, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                                     static_cast<int>(out.size()));
    int flushed = lame_encode_flush(flags, out.data() + written, static_cast<int>(out.size()) - written);
    out.resize(static_cast<size_t>(written + flushed));
    lame_close(flags);
    return out;
}

std::vector<uint8_t> MakeOneSampleMod(double frequency)
{
    // Period 428 (C-2) plays a sample at the PAL clock's 3546895 / 428 samples a second.
    const double playbackRate = 3546895.0 / 428.0;
    const size_t sampleLength = 8288;  // even: lengths are in words
    // 20 bytes of title, 31 sample headers of 30, 2 single bytes, 128 positions and the 4-byte tag
    // make 1084.
    std::vector<uint8_t> mod(1084, 0);
    std::memcpy(mod.data(), "sine", 4);
    uint8_t* header = mod.data() + 20;  // the first of 31 sample headers
    std::memcpy(header, "sine", 4);
    // Lengths are big-endian words: 8288 bytes are 4144 words, stored as 16 and 48.
    header[22] = static_cast<uint8_t>((sampleLength / 2) >> 8);
    header[23] = static_cast<uint8_t>((sampleLength / 2) & 0xFF);
    header[24] = 0;   // finetune
    header[25] = 64;  // volume
    header[26] = 0;
    header[27] = 0;  // repeat from the start
    // The loop spans the whole sample, just over one second at this rate, so a whole-number
    // frequency joins almost in phase.
    header[28] = static_cast<uint8_t>((sampleLength / 2) >> 8);
    header[29] = static_cast<uint8_t>((sampleLength / 2) & 0xFF);
    mod[950] = 1;    // one position
    mod[951] = 127;
    mod[952] = 0;    // playing pattern 0
    std::memcpy(mod.data() + 1080, "M.K.", 4);
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    // Row 0, channel 0: sample 1 at period 428.
    pattern[0] = static_cast<uint8_t>((428 >> 8) & 0x0F);
    // 428 is 0x1AC, split into 0x01 and 0xAC; the sample number's low four bits sit in the top
    // half of the third byte.
    pattern[1] = static_cast<uint8_t>(428 & 0xFF);
    pattern[2] = 0x10;
    mod.insert(mod.end(), pattern.begin(), pattern.end());
    for (size_t i = 0; i < sampleLength; ++i)
        mod.push_back(static_cast<uint8_t>(static_cast<int8_t>(
            std::lround(100.0 * std::sin(kTwoPi * frequency * static_cast<double>(i) / playbackRate)))));
    return mod;
}

// A start at or past the last frame gives an empty vector.
std::vector<float> LeftChannel(const std::vector<float>& stereo, size_t fromFrame)
{
    std::vector<float> left;
    for (size_t i = fromFrame; i < stereo.size() / 2; ++i)
        left.push_back(stereo[i * 2]);
    return left;
}

double Rms(const std::vector<float>& samples)
{
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

double ZeroCrossingFrequency(const std::vector<float>& samples, int rate)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
        {
            // Straight-line interpolation: values -0.25 and 0.75 put the crossing 0.25 past the
            // earlier sample. The divisor cannot be zero, as one value is below zero and the other
            // is not.
            double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    // N crossings span N - 1 periods: 45 crossings over 4410 samples at 44100 give 440.
    return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

// Summing against both cosine and sine makes the result independent of phase, and 2 / N scales it
// to the amplitude. It is most exact over whole periods, and needs at least one sample.
double ToneLevel(const std::vector<float>& samples, double frequency, int rate)
{
    double re = 0, im = 0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        re += samples[i] * std::cos(kTwoPi * frequency * static_cast<double>(i) / rate);
        im += samples[i] * std::sin(kTwoPi * frequency * static_cast<double>(i) / rate);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(samples.size());
}
}  // namespace SoundFixtures
