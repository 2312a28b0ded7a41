// The audio demo: tone sources written as WAV clips by the builder, and the program on the audio
// bundle with SDL's disk driver (no real device): its delayed tone starts after a second of
// silence and holds 440 Hz at the rolloff's peak on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/CommandRun.h"
#include "Tools/SerializedWriter/SerializedTypeNode.h"

using SerializedTools::Json;

namespace audio_demo_tests
{
constexpr int kOutputRate = 48000;

CommandResult BuildToneSource(const TemporaryFolder& folder, const Json& tone)
{
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/sounds.json")
        << Json{{"file", "sounds.assets"}, {"objects", Json::array({Json{{"localID", 1}, {"tone", tone}}})}}.dump();
    return RunCommand(std::string(DEMO_DATA_BUILDER_TOOL) + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Interleaved stereo float32, as SDL's disk driver writes the device's stream.
std::vector<float> ReadFloats(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

double Peak(const std::vector<float>& samples, size_t from, size_t to)
{
    float peak = 0.0f;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// From the rising zero crossings, interpolated between samples.
double Frequency(const std::vector<float>& samples)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            first = first < 0.0 ? at : first;
            last = at;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * kOutputRate / (last - first) : 0.0;
}
}  // namespace audio_demo_tests

using namespace audio_demo_tests;

TEST(DemoToneSource, ATonesWavIsStoredByTheClipsOwnTransfer)
{
    TemporaryFolder folder;
    const CommandResult built =
        BuildToneSource(folder, {{"name", "Beep"}, {"frequency", 440}, {"seconds", 0.5}, {"peak", 0.5}, {"sampleRate", 22050}});
    ASSERT_EQ(built.status, 0) << built.output;
    const CommandResult dump = RunCommand(std::string(SERIALIZED_DUMP_TOOL) + " '" + (folder / "Data/sounds.assets") +
                                          "' 2>/dev/null");
    ASSERT_EQ(dump.status, 0);
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object()) << dump.output.substr(0, 500);
    const Json& clip = file["objects"][0];
    EXPECT_EQ(clip["class"], "AudioClip");
    EXPECT_EQ(clip["fields"]["m_Name"], "Beep");
    EXPECT_EQ(clip["fields"]["m_Type"], 20);
    EXPECT_EQ(clip["fields"]["m_3D"], true);
    EXPECT_EQ(clip["fields"]["m_Stream"], 0);
    const Json& wav = clip["fields"]["m_AudioData"];
    ASSERT_EQ(wav.size(), 44u + 11025u * 2u);
    EXPECT_EQ(wav[0], 'R');
    EXPECT_EQ(wav[8], 'W');
    // The sample rate, little-endian at byte 24, and the first period's top near 0.5 (the sine's
    // top falls between samples: 50.1 to the period).
    EXPECT_EQ(wav[24].get<int>() | wav[25].get<int>() << 8, 22050);
    int top = 0;
    for (int i = 0; i < 50; ++i)
        top = std::max<int>(top, static_cast<int16_t>(wav[44 + 2 * i].get<int>() | wav[45 + 2 * i].get<int>() << 8));
    EXPECT_NEAR(top, 16384, 50);

    const struct
    {
        Json tone;
        const char* message;
    } refused[] = {
        {{{"frequency", 440}, {"seconds", 1}, {"peak", 0.5}}, "a tone source needs a \"name\""},
        {{{"name", "T"}, {"frequency", 440}, {"seconds", 1}, {"peak", 2}}, "\"peak\" must be a number"},
        {{{"name", "T"}, {"frequency", 30000}, {"seconds", 1}, {"peak", 0.5}}, "\"frequency\" must be"},
        {{{"name", "T"}, {"frequency", 440}, {"seconds", 0}, {"peak", 0.5}}, "\"seconds\" must be a number"},
        {{{"name", "T"}, {"frequency", 440}, {"seconds", 1}, {"peak", 0.5}, {"sampleRate", 4000}},
         "\"sampleRate\" must be"},
    };
    for (const auto& c : refused)
    {
        const CommandResult result = BuildToneSource(folder, c.tone);
        EXPECT_NE(result.status, 0) << c.tone.dump();
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(AudioDemoRun, TheDelayedToneStartsAfterASecondOfSilenceAt440HzAndARolloffOfOneHalf)
{
    TemporaryFolder folder;
    const std::string raw = folder / "tone.raw";
    const CommandResult run =
        RunCommand("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw + "' EGL_PLATFORM=surfaceless timeout 60 '" +
                   std::string(BRAMBLETON_PROGRAM) + "' --bundle '" + std::string(BRAMBLETON_BUILD_DIR) +
                   "/Demos/audio' --headless --frames 180 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(CountOf(run.output, "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed "
                                  "instead!"),
              1u)
        << run.output;

    const std::vector<float> stereo = ReadFloats(raw);
    const size_t frames = stereo.size() / 2;
    size_t onset = 0;
    while (onset < frames && std::fabs(stereo[onset * 2]) < 1e-4f && std::fabs(stereo[onset * 2 + 1]) < 1e-4f)
        ++onset;
    EXPECT_GE(onset, static_cast<size_t>(kOutputRate)) << "the tone began before a second had passed";
    // The run's frames outlast the delay by more than a second of tone.
    ASSERT_GE(frames, onset + kOutputRate) << "frames " << frames << ", onset " << onset;

    // A 2-unit distance with a minimum of 1 halves the clip's 0.5, on both sides, in every tenth of
    // a second of the tone the file holds.
    for (int side = 0; side < 2; ++side)
    {
        std::vector<float> channel;
        for (size_t i = onset; i < frames; ++i)
            channel.push_back(stereo[i * 2 + side]);
        EXPECT_NEAR(Frequency(channel), 440.0, 1.0) << "side " << side;
        const size_t window = kOutputRate / 10;
        for (size_t from = 0; from + window <= channel.size(); from += window)
            EXPECT_NEAR(Peak(channel, from, from + window), 0.25, 0.0025)
                << "side " << side << ", from " << (onset + from) << " of " << frames;
    }
}
