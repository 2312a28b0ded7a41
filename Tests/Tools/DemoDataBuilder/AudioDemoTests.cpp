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
#include "Tests/Support/TestPaths.h"
#include "Tests/Tools/ToolPrograms.h"

using SerializedTools::Json;

namespace audio_demo_tests
{
// Samples per second that the recorded stream is read at. Both the measured pitch and the length
// of the silence are worked out from it, so it has to match the device's output rate.
constexpr int kOutputRate = 48000;

// Builds a bundle source whose single object is the tone. A further call with the same folder
// overwrites the source, which lets one test build many tones. The result is returned unchecked,
// because some callers expect the build to fail.
CommandResult BuildToneSource(const TemporaryFolder& folder, const Json& tone)
{
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/sounds.json")
        << Json{{"file", "sounds.assets"}, {"objects", Json::array({Json{{"localID", 1}, {"tone", tone}}})}}.dump();
    return RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" + (folder / "Data") +
                      "' 2>&1");
}

// The search goes on one character after each hit, so overlapping occurrences count as well.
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
    // A file that can't be opened yields no samples. Bytes at the end that don't fill a whole
    // float are dropped by the division.
    std::ifstream stream(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// Largest absolute value over samples from up to, but not including, to. The range isn't clamped,
// so the caller must keep to within the vector. An empty range gives 0.
double Peak(const std::vector<float>& samples, size_t from, size_t to)
{
    float peak = 0.0f;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// From the rising zero crossings, interpolated between samples.
double Frequency(const std::vector<float>& samples, double rate = kOutputRate)
{
    // A first of -1 means no crossing has been seen yet. Real positions are never negative, so the
    // value can't be mistaken for one.
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            // The straight line between the two samples gives the fraction. With -1 followed by 3
            // it is -1 / (-1 - 3) = 0.25, a quarter of the way to the next sample.
            const double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            first = first < 0.0 ? at : first;
            last = at;
            ++crossings;
        }
    // n crossings enclose n - 1 whole periods. With fewer than two there is no period to measure,
    // and the result is 0.
    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}
// The built clip's fields, from the dump tool.
Json BuiltClip(const TemporaryFolder& folder)
{
    // Reads the first object of the dump, which is the tone since BuildToneSource writes nothing
    // else. A dump that doesn't parse gives a null value instead of an exception.
    const CommandResult dump = RunCommand(SerializedDumpTool() + " '" + (folder / "Data/sounds.assets") +
                                          "' 2>/dev/null");
    const Json file = Json::parse(dump.output, nullptr, false);
    return file.is_object() ? file["objects"][0]["fields"] : Json();
}

// The 16-bit samples of the clip's WAV, scaled to [-1, 1].
std::vector<float> WavSamples(const Json& clip)
{
    std::vector<float> samples;
    const Json& wav = clip["m_AudioData"];
    // The samples start after the 44 bytes of the WAV header, low byte first. The cast to 16 bits
    // brings back the sign: bytes 255 and 255 make 65535, which becomes -1. An odd byte at the end
    // is ignored.
    for (size_t i = 44; i + 1 < wav.size(); i += 2)
        samples.push_back(static_cast<int16_t>(wav[i].get<int>() | wav[i + 1].get<int>() << 8) / 32767.0f);
    return samples;
}

// The end is cut to the size of the vector, but the start isn't and must not lie beyond it.
std::vector<float> Slice(const std::vector<float>& samples, size_t from, size_t to)
{
    return std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(from),
                              samples.begin() + static_cast<std::ptrdiff_t>(std::min(to, samples.size())));
}

}  // namespace audio_demo_tests

using namespace audio_demo_tests;

TEST(DemoToneSource, ATonesWavIsStoredByTheClipsOwnTransfer)
{
    TemporaryFolder folder;
    const CommandResult built =
        BuildToneSource(folder, {{"name", "Beep"}, {"frequency", 440}, {"seconds", 0.5}, {"peak", 0.5}, {"sampleRate", 22050}});
    ASSERT_EQ(built.status, 0) << built.output;
    const CommandResult dump = RunCommand(SerializedDumpTool() + " '" + (folder / "Data/sounds.assets") +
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
    // Half a second at 22050 samples a second is 11025 samples of two bytes each, after the 44
    // bytes of the header.
    ASSERT_EQ(wav.size(), 44u + 11025u * 2u);
    EXPECT_EQ(wav[0], 'R');
    EXPECT_EQ(wav[8], 'W');
    // The sample rate, little-endian at byte 24, and the first period's top near 0.5 (the sine's
    // top falls between samples: 50.1 to the period).
    EXPECT_EQ(wav[24].get<int>() | wav[25].get<int>() << 8, 22050);
    // Fifty samples are about one period of 440 Hz at this rate, so the highest of them is near
    // the sine's top. Half of the 16-bit maximum 32767 is about 16384.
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
        // The folder is the one already used for the good build, so its output may still be there.
        // A refusal is judged by the exit status and the message alone.
        const CommandResult result = BuildToneSource(folder, c.tone);
        EXPECT_NE(result.status, 0) << c.tone.dump();
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(DemoToneSource, NotesFollowOneAnotherAtTheTempoWithTheirPitchesAndRests)
{
    TemporaryFolder folder;
    // At 120 beats a minute: A4 for 0.5 s, a rest of 0.25 s, A5 for 0.25 s; played twice.
    const CommandResult built = BuildToneSource(folder, {{"name", "Tune"}, {"notes", "A4:1 R:0.5 A5:0.5"},
                                                         {"repeat", 2}, {"peak", 0.5}, {"sampleRate", 8000}});
    ASSERT_EQ(built.status, 0) << built.output;
    const std::vector<float> samples = WavSamples(BuiltClip(folder));
    // A phrase has 1 + 0.5 + 0.5 = 2 beats, and at 120 a minute that is one second or 8000
    // samples. Played twice, it makes 16000.
    ASSERT_EQ(samples.size(), 16000u);
    for (size_t phrase : {0u, 8000u})
    {
        // Inside a phrase A4 takes samples 0 to 4000, the rest 4000 to 6000 and A5 the last 2000.
        // The same offsets are tested from the start of the repeat at 8000.
        EXPECT_NEAR(Frequency(Slice(samples, phrase, phrase + 4000), 8000), 440.0, 1.0) << phrase;
        EXPECT_NEAR(Peak(samples, phrase, phrase + 4000), 0.5, 0.01) << phrase;
        // A rest has to be exact zeros, so no tolerance is given here.
        EXPECT_EQ(Peak(samples, phrase + 4000, phrase + 6000), 0.0) << "the rest sounds at " << phrase;
        EXPECT_NEAR(Frequency(Slice(samples, phrase + 6000, phrase + 8000), 8000), 880.0, 2.0) << phrase;
    }

    // Half steps and octaves from A4 = 440 Hz, at another tempo.
    ASSERT_EQ(BuildToneSource(folder, {{"name", "Steps"}, {"notes", "C4:1 F#5:1 Bb2:1"}, {"tempo", 60},
                                       {"peak", 0.5}, {"sampleRate", 8000}})
                  .status,
              0);
    const std::vector<float> steps = WavSamples(BuiltClip(folder));
    // At 60 beats a minute each of the three notes lasts a full second, which is 8000 samples.
    ASSERT_EQ(steps.size(), 24000u);
    // C4 lies nine half steps below A4: 440 x 2^(-9/12) = 261.63. F#5 is nine above it, 739.99,
    // and Bb2 is 23 below, 116.54.
    EXPECT_NEAR(Frequency(Slice(steps, 0, 8000), 8000), 261.63, 0.5);
    EXPECT_NEAR(Frequency(Slice(steps, 8000, 16000), 8000), 739.99, 1.0);
    EXPECT_NEAR(Frequency(Slice(steps, 16000, 24000), 8000), 116.54, 0.5);
}

TEST(DemoToneSource, WavesEnvelopesAndGlidesShapeTheSound)
{
    TemporaryFolder folder;
    // A square at the peak's two levels only.
    ASSERT_EQ(BuildToneSource(folder, {{"name", "Sq"}, {"frequency", 100}, {"seconds", 0.1}, {"peak", 0.25},
                                       {"wave", "square"}, {"sampleRate", 8000}})
                  .status,
              0);
    // Each sample must sit at plus or minus the peak. A ramp between the levels, or a zero at the
    // start, would fail.
    for (float sample : WavSamples(BuiltClip(folder)))
        ASSERT_NEAR(std::fabs(sample), 0.25, 0.001);

    // The envelope: half level halfway up the 0.1 s attack, the 0.5 sustain after the decay, and
    // the release ending in silence; each note of a sequence starts its own.
    ASSERT_EQ(BuildToneSource(folder, {{"name", "Env"}, {"notes", "A4:1 A4:1"}, {"peak", 1},
                                       {"envelope", {{"attack", 0.1}, {"decay", 0.1}, {"sustain", 0.5}, {"release", 0.1}}},
                                       {"sampleRate", 8000}})
                  .status,
              0);
    const std::vector<float> shaped = WavSamples(BuiltClip(folder));
    ASSERT_EQ(shaped.size(), 8000u);
    for (size_t note : {0u, 4000u})
    {
        // Sample 400 is 0.05 s into the note, the middle of the attack. The 20 samples around it
        // cover more than one period of 440 Hz, about 18 samples at this rate, so a top of the
        // wave falls inside.
        EXPECT_NEAR(Peak(shaped, note + 390, note + 410), 0.5, 0.02) << note;    // 0.049 to 0.051 s
        // The decay ends 0.2 s into the note at sample 1600, and the release begins 0.1 s before
        // the end at sample 3200. This window lies between the two.
        EXPECT_NEAR(Peak(shaped, note + 1600, note + 2400), 0.5, 0.01) << note;  // sustained
        // In a straight fall from 0.5 over 800 samples, the last 10 stay at or under 0.5 x 10 /
        // 800 = 0.00625.
        EXPECT_LT(Peak(shaped, note + 3990, note + 4000), 0.01) << note;         // released
    }

    // A triangle gliding from 200 Hz to 600 Hz: near each end's pitch in its first and last tenth.
    ASSERT_EQ(BuildToneSource(folder, {{"name", "Up"}, {"frequency", 200}, {"sweepTo", 600}, {"seconds", 1},
                                       {"peak", 0.5}, {"wave", "triangle"}, {"sampleRate", 8000}})
                  .status,
              0);
    const std::vector<float> glide = WavSamples(BuiltClip(folder));
    // The pitch rises by 400 Hz over the second, so a tenth spans 40 Hz and measures as its
    // middle: 200 + 20 at the start and 600 - 20 at the end.
    EXPECT_NEAR(Frequency(Slice(glide, 0, 800), 8000), 220.0, 10.0);
    EXPECT_NEAR(Frequency(Slice(glide, 7200, 8000), 8000), 580.0, 10.0);

    // Noise: within the peak, varied, centred, and the same on every build.
    const Json noise = {{"name", "Hiss"}, {"frequency", 2000}, {"seconds", 0.5}, {"peak", 0.5}, {"wave", "noise"},
                        {"sampleRate", 8000}};
    ASSERT_EQ(BuildToneSource(folder, noise).status, 0);
    const std::vector<float> hiss = WavSamples(BuiltClip(folder));
    double sum = 0.0;
    for (float sample : hiss)
        sum += sample;
    // The small excess over 0.5 leaves room for rounding to 16-bit steps. The lower bound on the
    // next check makes sure that the noise isn't merely quiet.
    EXPECT_LE(Peak(hiss, 0, hiss.size()), 0.5001);
    EXPECT_GT(Peak(hiss, 0, hiss.size()), 0.4);
    EXPECT_NEAR(sum / static_cast<double>(hiss.size()), 0.0, 0.05);
    // Built again from the same description, the samples must be equal bit for bit, so the noise
    // can't depend on the time or on a seed that changes.
    ASSERT_EQ(BuildToneSource(folder, noise).status, 0);
    EXPECT_EQ(WavSamples(BuiltClip(folder)), hiss);
}

TEST(DemoToneSource, ASequenceThatDoesNotFitStopsTheBuildNamingTheTone)
{
    TemporaryFolder folder;
    // Valid settings common to the cases. It has neither notes nor a frequency, so each case adds
    // those and with them its one mistake.
    const Json base = {{"name", "Bad"}, {"peak", 0.5}, {"sampleRate", 8000}};
    // The sample rate of 8000 puts the limit at 4000 Hz, which C8 at about 4186 Hz and the sweep
    // to 5000 both pass. Sixty-four beats at half a second, played twice, come to the 64 seconds
    // that are refused.
    const struct
    {
        Json fields;
        const char* message;
    } refused[] = {
        {{{"notes", "C4:1 H4:1"}}, "\"notes\": \"H4:1\" (note 2) is not a pitch"},
        {{{"notes", "C4"}}, "\"notes\": \"C4\" (note 1) is not a pitch"},
        {{{"notes", "C4:0"}}, "\"notes\": \"C4:0\" (note 1) needs a length in beats"},
        {{{"notes", "C4:1x"}}, "needs a length in beats"},
        {{{"notes", "C8:1"}}, "\"notes\": \"C8:1\" (note 1) is not below half the sample rate"},
        {{{"notes", "  "}}, "\"notes\" must be a text of notes"},
        {{{"notes", 3}}, "\"notes\" must be a text of notes"},
        {{{"notes", "C4:1"}, {"frequency", 440}}, "either \"frequency\" and \"seconds\" or \"notes\""},
        {{{"notes", "C4:1"}, {"tempo", 10}}, "\"tempo\" must be a number"},
        {{{"notes", "C4:1"}, {"repeat", 0}}, "\"repeat\" must be a whole number from 1 to 64"},
        {{{"notes", "C4:1"}, {"repeat", 1.5}}, "\"repeat\" must be a whole number"},
        {{{"notes", "C4:64"}, {"repeat", 2}}, "the tone lasts 64.000000 seconds; at most 60"},
        {{{"notes", "C4:1"}, {"wave", "pulse"}}, "\"wave\" must be one of"},
        {{{"notes", "C4:1"}, {"envelope", {{"hold", 1}}}}, "\"envelope\" must be an object of"},
        {{{"notes", "C4:1"}, {"envelope", {{"sustain", 2}}}}, "\"sustain\" must be a number"},
        {{{"frequency", 440}, {"seconds", 1}, {"sweepTo", 5000}}, "\"sweepTo\" must be"},
    };
    for (const auto& c : refused)
    {
        Json tone = base;
        // The case's fields are merged into a copy, so the base stays the same for the next case.
        tone.update(c.fields);
        const CommandResult result = BuildToneSource(folder, tone);
        EXPECT_NE(result.status, 0) << tone.dump();
        // The message must lead to the place of the mistake: the source file, the tone's number
        // and its name come before the reason.
        EXPECT_NE(result.output.find("sounds.json: tone 1 \"Bad\": "), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(GameSoundTable, ItsRowsOfIdAndClipAreStoredWithTheTable)
{
    TemporaryFolder folder;
    const Json script = {{"localID", 1},
                         {"class", "ScriptAsset"},
                         {"fields", {{"m_Name", "AudioSingleton"}, {"m_ClassName", "AudioSingleton"},
                                     {"m_Namespace", "Corvane.Speck"}, {"m_AssemblyName", "Assembly-CSharp.dll"}}}};
    // Both rows of the table refer to this one clip, so only their ids, 15 and 48, tell them
    // apart.
    const Json tone = {{"localID", 3}, {"tone", {{"name", "Ding"}, {"frequency", 440}, {"seconds", 0.1}, {"peak", 0.5}}}};
    const Json table = {
        {"localID", 4},
        {"script", {{"assembly", "Assembly-CSharp.dll"}, {"namespace", "Corvane.Speck"}, {"class", "AudioSingleton"}}},
        {"fields",
         {{"m_Enabled", true},
          {"m_Script", {{"m_FileID", 0}, {"m_PathID", 1}}},
          {"m_audioList",
           Json::array({{{"m_id", 15}, {"m_clip", {{"m_FileID", 0}, {"m_PathID", 3}}}},
                        {{"m_id", 48}, {"m_clip", {{"m_FileID", 0}, {"m_PathID", 3}}}}})}}}};
    std::filesystem::create_directories(folder / "Assets");
    std::ofstream(folder / "Assets/sounds.json")
        << Json{{"file", "sounds.assets"}, {"objects", Json::array({script, tone, table})}}.dump();
    const CommandResult built = RunCommand(DemoDataBuilderTool() + " '" + (folder / "Assets") + "' '" +
                                           (folder / "Data") + "' 2>&1");
    ASSERT_EQ(built.status, 0) << built.output;
    const CommandResult dump = RunCommand(SerializedDumpTool() + " '" + (folder / "Data/sounds.assets") +
                                          "' 2>/dev/null");
    const Json file = Json::parse(dump.output, nullptr, false);
    ASSERT_TRUE(file.is_object());
    // The table is checked in the dump's raw hex data, as little-endian 32-bit numbers: the count
    // 02000000 is 2, 0f000000 is 15 and 30000000 is 48. If object 4 is absent or has no data, the
    // string stays empty and the search below fails.
    std::string data;
    for (const Json& object : file["objects"])
        if (object["localID"] == 4)
            data = object.value("data", "");
    // Two rows, each its id then its clip (file 0, object 3).
    EXPECT_NE(data.find("02000000" "0f000000" "00000000" "03000000" "30000000" "00000000" "03000000"),
              std::string::npos)
        << data;
}

TEST(AudioDemoRun, TheDelayedToneStartsAfterASecondOfSilenceAt440HzAndARolloffOfOneHalf)
{
    TemporaryFolder folder;
    const std::string raw = folder / "tone.raw";
    // The disk driver writes the sound to the raw file instead of a device. The run ends after 180
    // frames, and the timeout stops it after 60 seconds should it hang.
    const CommandResult run =
        RunCommand("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw + "' EGL_PLATFORM=surfaceless timeout 60 '" +
                   BrambletonProgram() + "' --bundle '" + BuildDirectory().string() +
                   "/Demos/audio' --headless --frames 180 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    // The demo starts its tone through the deprecated argument, and the warning for that must be
    // logged exactly once.
    EXPECT_EQ(CountOf(run.output, "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed "
                                  "instead!"),
              1u)
        << run.output;

    const std::vector<float> stereo = ReadFloats(raw);
    const size_t frames = stereo.size() / 2;
    size_t onset = 0;
    // Counts the frames in which both sides stay under 1e-4. The bound is tested first, so a file
    // of pure silence ends the loop at its last frame without reading past the end.
    while (onset < frames && std::fabs(stereo[onset * 2]) < 1e-4f && std::fabs(stereo[onset * 2 + 1]) < 1e-4f)
        ++onset;
    // One second is 48000 frames at the output rate. A later start is accepted here, but the next
    // assertion still asks for a full second of sound after it.
    EXPECT_GE(onset, static_cast<size_t>(kOutputRate)) << "the tone began before a second had passed";
    // The run's frames outlast the delay by more than a second of tone.
    ASSERT_GE(frames, onset + kOutputRate) << "frames " << frames << ", onset " << onset;

    // A 2-unit distance with a minimum of 1 halves the clip's 0.5, on both sides, in every tenth of
    // a second of the tone the file holds.
    for (int side = 0; side < 2; ++side)
    {
        // The two sides are interleaved, so one side is every second value. Starting at the onset
        // keeps the silence out of the pitch and peak measurements.
        std::vector<float> channel;
        for (size_t i = onset; i < frames; ++i)
            channel.push_back(stereo[i * 2 + side]);
        EXPECT_NEAR(Frequency(channel), 440.0, 1.0) << "side " << side;
        // A tenth of a second is 4800 frames and holds 44 periods of 440 Hz, so each full window
        // contains tops of the wave. A shorter remainder at the end is left out.
        const size_t window = kOutputRate / 10;
        for (size_t from = 0; from + window <= channel.size(); from += window)
            EXPECT_NEAR(Peak(channel, from, from + window), 0.25, 0.0025)
                << "side " << side << ", from " << (onset + from) << " of " << frames;
    }
}
