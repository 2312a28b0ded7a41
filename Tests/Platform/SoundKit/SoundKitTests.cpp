/*
 * Drives the sound kit through its public calls and checks the mixed output against levels worked
 * out from the test's own input. The fixture installs a memory capture and opens a system on it; a
 * test then creates a sound, plays it on a channel, renders a stretch and measures the interleaved
 * stereo samples. Clearing the capture before rendering keeps one measurement apart from the last.
 * The output tests run without a capture, against outputs that advance by themselves, and restore
 * the process-wide capture, environment and hint they replace.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Platform/SoundKit/SoundDecoders.h"
#include "Platform/SoundKit/SoundKit.h"
#include "Tests/Support/SoundFixtures.h"

namespace sound_kit_tests
{
using SoundKit::Channel;
using SoundKit::ChannelGroup;
using SoundKit::CreateSoundInfo;
using SoundKit::DSP;
using SoundKit::DspDescription;
using SoundKit::DspState;
using SoundKit::MemoryCapture;
using SoundKit::ResultText;
using SoundKit::Sound;
using SoundKit::System;
using namespace SoundKit;  // the kit's result, mode and type constants
using SoundFixtures::MakeWav;
using SoundFixtures::Rms;
using SoundFixtures::Sine;
using SoundFixtures::ToneLevel;
using SoundFixtures::ZeroCrossingFrequency;

// Takes the left sample of each stereo pair. Both from and count are in frames, not floats: at 48
// kHz, from = 2400 skips 4800 floats, or 50 ms. Starting past the end gives an empty result.
std::vector<float> Channel0(const std::vector<float>& stereo, size_t from = 0, size_t count = SIZE_MAX)
{
    std::vector<float> left;
    for (size_t i = from; i < stereo.size() / 2 && left.size() < count; ++i)
        left.push_back(stereo[i * 2]);
    return left;
}

// A system on a memory capture, installed for the test and removed after.
class SoundKitCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the system is created and opened, so the system finds the capture in
        // place of a device.
        MemoryCapture::Install(&capture);
        ASSERT_EQ(System_Create(&kit), kOk);
        // Eight channels: the channel-stealing test fills exactly this many, and no test here may
        // count on more sounding together.
        ASSERT_EQ(kit->init(8, 0, nullptr), kOk);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp stopped at a failed assertion, so the system
        // may be null. It is released before the capture it renders into is taken away.
        if (kit != nullptr)
            kit->release();
        MemoryCapture::Install(nullptr);
    }
    // Callers pass temporary vectors that die with the calling statement, so the sounds made here
    // must not depend on the caller's bytes once createSound has returned. When an error is
    // expected, the null set beforehand is what comes back if the kit leaves the pointer alone.
    Sound* CreateFromBytes(const std::vector<uint8_t>& bytes, uint32_t mode, int expected = kOk)
    {
        CreateSoundInfo info;
        // In memory mode the name argument points at the bytes and says nothing of their number,
        // so the length has to come from here.
        info.length = static_cast<unsigned int>(bytes.size());
        Sound* sound = nullptr;
        EXPECT_EQ(kit->createSound(reinterpret_cast<const char*>(bytes.data()), mode | kModeOpenMemory, &info,
                                      &sound),
                  expected);
        return sound;
    }

    MemoryCapture capture;
    System* kit = nullptr;
};

TEST(SoundKitResultText, KnownCodesAndTheUnknown)
{
    EXPECT_STREQ(ResultText(0), "No errors.");
    EXPECT_STREQ(ResultText(36), "An invalid object handle was used. ");
    EXPECT_STREQ(ResultText(25), "Unsupported file or audio format. ");
    EXPECT_STREQ(ResultText(96), "Unknown error.");
    EXPECT_STREQ(ResultText(-1), "Unknown error.");
    // The texts for 1 to 95 end in a space, which sets them apart from the one for unknown codes,
    // ending in a full stop. So the loop also proves that no code in the range falls through to
    // the unknown text; 96 and -1 lie just outside it.
    for (int code = 1; code <= 95; ++code)
    {
        std::string text = ResultText(code);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), ' ') << code;
    }
}

TEST_F(SoundKitCapture, PlaysA22050HzMonoSineAt440HzWithTheRightLevelInEveryLoadMode)
{
    // One second at 22050 Hz, which is why the length reads 1000 ms. The mixer runs at another
    // rate, so a pitch of 440 Hz also proves the resampling.
    const auto wav = MakeWav(Sine(440, 1.0, 22050, 0.8f), 22050, 1);
    for (uint32_t mode : {0x800u, 0xA00u, 0x880u})
    {
        SCOPED_TRACE(mode);
        Sound* sound = CreateFromBytes(wav, mode | kMode2D | kModeLoopOff);
        ASSERT_NE(sound, nullptr);
        unsigned int length = 0;
        sound->getLength(&length, kTimeUnitMs);
        EXPECT_EQ(length, 1000u);
        int type = 0, format = 0, channels = 0, bits = 0;
        sound->getFormat(&type, &format, &channels, &bits);
        EXPECT_EQ(type, kTypeWav);
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(bits, 16);
        Channel channel;
        ASSERT_EQ(kit->playSound(-1, sound, false, &channel), kOk);
        channel.setVolume(0.5f);
        capture.ClearSamples();
        capture.RenderSeconds(0.5);
        // Leaves out the first 2400 frames (50 ms), so that the start of the sound does not
        // disturb the measurement.
        auto left = Channel0(capture.Samples(), 2400);
        EXPECT_NEAR(ZeroCrossingFrequency(left, kMixRate), 440.0, 1.0);
        // The RMS of a sine is its amplitude over the square root of two: 0.5 * 0.8 / 1.414 is
        // about 0.283, allowed to be one percent off.
        EXPECT_NEAR(Rms(left), 0.5 * 0.8 / std::sqrt(2.0), 0.5 * 0.8 / std::sqrt(2.0) * 0.01);
        sound->release();
    }
}

TEST_F(SoundKitCapture, PanSendsAMonoSourceToOneSide)
{
    Sound* sound = CreateFromBytes(MakeWav(Sine(1000, 0.5, 48000, 0.5f), 48000, 1), kMode2D);
    // Panning lowers the far side and leaves the near one at full level, so the centre is full on
    // both sides. At 0.5 the left drops to 1 - 0.5 while the right stays at 1.
    const struct
    {
        float pan, left, right;
    } cases[] = {{0.0f, 1, 1}, {-1.0f, 1, 0}, {1.0f, 0, 1}, {0.5f, 0.5f, 1}};
    for (const auto& c : cases)
    {
        Channel channel;
        kit->playSound(-1, sound, false, &channel);
        channel.setPan(c.pan);
        capture.ClearSamples();
        capture.RenderBlocks(4);
        auto samples = capture.Samples();
        std::vector<float> left, right;
        for (size_t i = 0; i < samples.size() / 2; ++i)
        {
            left.push_back(samples[i * 2]);
            right.push_back(samples[i * 2 + 1]);
        }
        // Full level for a sine of amplitude 0.5, about 0.354.
        const double full = 0.5 / std::sqrt(2.0);
        EXPECT_NEAR(Rms(left), full * c.left, 0.01) << c.pan;
        EXPECT_NEAR(Rms(right), full * c.right, 0.01) << c.pan;
        // The sound may still be running, and would be heard in the next case.
        channel.stop();
    }
}

TEST_F(SoundKitCapture, DelayedStartIsExactToTheSampleAndAnEndedChannelAnswersInvalidHandle)
{
    // The level is constant and never zero, so counting nonzero output samples counts the frames
    // played: 480, or 10 ms.
    Sound* sound = CreateFromBytes(MakeWav(std::vector<float>(480, 0.5f), 48000, 1), kMode2D | kModeLoopOff);
    Channel channel;
    // Starts paused so that no frame is mixed before the delay is in place.
    ASSERT_EQ(kit->playSound(-1, sound, true, &channel), kOk);
    unsigned int high = 0, low = 0;
    kit->getDSPClock(&high, &low);
    // The start time is an absolute clock value in mixer samples. Adding to the low half without a
    // carry works because the clock has barely begun. The sound then covers 1500 to 1980, which
    // the three blocks rendered below must include.
    ASSERT_EQ(channel.setDelay(1, high, low + 1500), kOk);
    channel.setPaused(false);
    capture.RenderBlocks(3);
    auto left = Channel0(capture.Samples());
    size_t first = 0;
    while (first < left.size() && left[first] == 0.0f)
        ++first;
    EXPECT_EQ(first, 1500u);
    size_t heard = 0;
    for (float s : left)
        heard += s != 0.0f;
    EXPECT_EQ(heard, 480u);
    bool playing = true;
    // The handle goes stale once the sound has ended. isPlaying still writes false beside the
    // error, so a caller who ignores the result is not told that it plays.
    EXPECT_EQ(channel.isPlaying(&playing), kErrInvalidHandle);
    EXPECT_FALSE(playing);
    EXPECT_EQ(channel.setVolume(1.0f), kErrInvalidHandle);
}

TEST_F(SoundKitCapture, AFullSystemStealsTheLowestPriorityChannel)
{
    Sound* sound = CreateFromBytes(MakeWav(Sine(440, 1.0, 22050, 0.5f), 22050, 1), kMode2D);
    std::vector<Channel> channels(8);
    for (size_t i = 0; i < channels.size(); ++i)
    {
        kit->playSound(-1, sound, false, &channels[i]);
        // A larger number means less important: channel 5 with 200 gives way, while the others at
        // 10 stay.
        channels[i].setPriority(i == 5 ? 200 : 10);
    }
    Channel extra;
    // All eight channels are taken, so this succeeds by ending one of them.
    ASSERT_EQ(kit->playSound(-1, sound, false, &extra), kOk);
    bool playing = false;
    EXPECT_EQ(channels[5].isPlaying(&playing), kErrInvalidHandle);
    EXPECT_EQ(channels[4].isPlaying(&playing), kOk);
    EXPECT_EQ(extra.isPlaying(&playing), kOk);
}

TEST_F(SoundKitCapture, GroupsMultiplyVolumesAndBypassedOrCustomUnitsPassTheirInput)
{
    Sound* sound = CreateFromBytes(MakeWav(std::vector<float>(48000, 0.5f), 48000, 1), kMode2D);
    ChannelGroup *master = nullptr, *outer = nullptr, *inner = nullptr;
    kit->getMasterChannelGroup(&master);
    kit->createChannelGroup("outer", &outer);
    kit->createChannelGroup("inner", &inner);
    // The channel feeds inner, inner feeds outer, and each group applies its own volume on the
    // way.
    outer->addGroup(inner);
    outer->setVolume(0.5f);
    inner->setVolume(0.5f);
    DSP* clip = nullptr;
    kit->createDSPByType(kDspDistortion, &clip);
    clip->setParameter(0, 0.9f);
    clip->setBypass(true);
    inner->addDSP(clip);
    DspDescription description;
    // Reports success without writing any output; the mix is expected to come through such a unit
    // unchanged.
    description.read = [](DspState*, float*, float*, unsigned int, int, int) { return 0; };
    DSP* custom = nullptr;
    kit->createDSP(&description, &custom);
    outer->addDSP(custom);
    Channel channel;
    kit->playSound(-1, sound, false, &channel);
    channel.setChannelGroup(inner);
    capture.RenderBlocks(1);
    // 0.5 from the source, halved by inner and again by outer, is 0.125. Index 100 is the left
    // sample of frame 50.
    EXPECT_NEAR(capture.Samples()[100], 0.125f, 1e-4f);
    clip->setBypass(false);
    capture.ClearSamples();
    capture.RenderBlocks(1);
    // With the bypass off, the distortion lifts the same signal well above 0.125, which shows that
    // the unit was really in the chain before.
    EXPECT_GT(capture.Samples()[100], 0.2f);
}

// Channels of a constant level mixed together: the output passes a mix up to 0.8 of full scale
// unchanged and bends a louder one below full scale, keeping its order and its sign.
TEST_F(SoundKitCapture, TheOutputNeverPassesFullScaleAndLeavesQuieterMixesAlone)
{
    // The levels of a row add up, and low and high bound the output. 0.4 + 0.4 = 0.8 comes out as
    // it is, 0.5 + 0.35 = 0.85 is bent slightly, and a sum of 2 stays at or below 1.
    const struct
    {
        const char* name;
        std::vector<float> levels;
        float low, high;
    } cases[] = {
        {"one quiet channel", {0.3f}, 0.3f, 0.3f},
        {"two up to the knee", {0.4f, 0.4f}, 0.8f, 0.8f},
        {"negative, up to the knee", {-0.5f, -0.3f}, -0.8f, -0.8f},
        {"just past the knee", {0.5f, 0.35f}, 0.84f, 0.85f},
        {"full scale", {0.5f, 0.5f}, 0.95f, 0.97f},
        {"twice full scale", {0.5f, 0.5f, 0.5f, 0.5f}, 0.99f, 1.0f},
        {"negative, four times full scale", {-1.0f, -1.0f, -1.0f, -1.0f}, -1.0f, -0.999f},
    };
    // Starts below anything the output can give, so the first row passes. The rows with positive
    // levels must stay sorted from quiet to loud, because each is compared with the one before it.
    float louder = -2.0f;
    for (const auto& c : cases)
    {
        std::vector<Channel> channels;
        std::vector<Sound*> sounds;
        for (float level : c.levels)
        {
            sounds.push_back(CreateFromBytes(MakeWav(std::vector<float>(4800, level), 48000, 1), kMode2D));
            channels.emplace_back();
            kit->playSound(-1, sounds.back(), false, &channels.back());
        }
        capture.ClearSamples();
        capture.RenderBlocks(1);
        const float left = capture.Samples()[100], right = capture.Samples()[101];
        EXPECT_GE(left, c.low - 1e-4f) << c.name;
        EXPECT_LE(left, c.high + 1e-4f) << c.name;
        EXPECT_EQ(left, right) << c.name;
        EXPECT_LE(std::fabs(left), 1.0f) << c.name;
        // The sign of the first level stands for the whole row; negative rows take no part in the
        // ordering.
        if (c.levels[0] > 0.0f)
        {
            EXPECT_GT(left, louder) << c.name << ": a louder mix stays louder";
            louder = left;
        }
        // Stops this row's channels before the next one starts, as their levels would otherwise
        // add to its sum.
        for (Channel& channel : channels)
            channel.stop();
        for (Sound* sound : sounds)
            sound->release();
    }
}

// A unit filtering in memory of its own: the memory all of them share, what it does to a sample,
// and whether it then fails (after scribbling over the block).
struct InPlaceUnit
{
    float scale = 1.0f;
    float offset = 0.0f;
    bool fails = false;
};
// One block serves as input and output of all the units, so each unit's result has to be taken out
// before the next unit's input is put in.
float gInPlaceMemory[4096];

TEST_F(SoundKitCapture, UnitsFilteringInTheirOwnMemoryPassTheBlockOnOrLeaveItAsItWasWhenTheyFail)
{
    Sound* sound = CreateFromBytes(MakeWav(std::vector<float>(48000, 0.25f), 48000, 1), kMode2D);
    DspDescription description;
    // Refuses a block larger than the array by answering null, and needs the userData given at
    // creation.
    description.inputBuffer = [](DspState* state, unsigned int samples) -> float* {
        return state->userData != nullptr && samples <= 4096 ? gInPlaceMemory : nullptr;
    };
    description.read = [](DspState* state, float* in, float* out, unsigned int length, int, int) -> int {
        const auto& unit = *static_cast<const InPlaceUnit*>(state->userData);
        // The kit must hand back the very memory that inputBuffer named, for reading and for
        // writing alike.
        EXPECT_EQ(in, gInPlaceMemory);
        EXPECT_EQ(out, gInPlaceMemory);
        // The length counts frames and each has two floats, hence the doubling. A failing unit
        // fills the block with 9.0, so any of it leaking into the output would be obvious.
        for (unsigned int i = 0; i < length * 2; ++i)
            out[i] = unit.fails ? 9.0f : in[i] * unit.scale + unit.offset;
        return unit.fails ? kErrNotReady : kOk;
    };
    // Doubled, a failure that passes the doubled block, then a quarter added: 0.75 from 0.25 (below
    // the output's soft limit), on a channel's chain and on a group's (whose volume then halves it).
    InPlaceUnit units[] = {{2.0f, 0.0f, false}, {1.0f, 0.0f, true}, {1.0f, 0.25f, false}};
    ChannelGroup* group = nullptr;
    kit->createChannelGroup("filtered", &group);
    group->setVolume(0.5f);
    Channel channel;
    kit->playSound(-1, sound, false, &channel);
    std::vector<DSP*> made;
    for (InPlaceUnit& unit : units)
    {
        // One description is reused for all three units, so each DSP must keep the userData it was
        // created with. The units array has to outlive the DSPs, which are released at the end of
        // the test.
        description.userData = &unit;
        DSP* dsp = nullptr;
        ASSERT_EQ(kit->createDSP(&description, &dsp), kOk);
        channel.addDSP(dsp);
        made.push_back(dsp);
    }
    capture.RenderBlocks(1);
    // 0.25 doubled is 0.5, the failing unit leaves it at 0.5, and the last adds 0.25.
    EXPECT_NEAR(capture.Samples()[100], 0.75f, 1e-6f);
    EXPECT_NEAR(capture.Samples()[101], 0.75f, 1e-6f);
    // Adding a DSP to the group has to take it off the channel. If the units ran in both places,
    // 0.75 would go through them again and give about 0.875 after the group's volume, not 0.375.
    for (DSP* dsp : made)
        group->addDSP(dsp);
    channel.setChannelGroup(group);
    capture.ClearSamples();
    capture.RenderBlocks(1);
    // On the group the channel's mix comes first: (0.25 * 2 + 0.25) * 0.5.
    EXPECT_NEAR(capture.Samples()[100], 0.375f, 1e-6f);
    for (DSP* dsp : made)
        dsp->release();
}

TEST_F(SoundKitCapture, CallsAreLoggedAndAChosenCallFails)
{
    // The failure must be set up before the call it is meant for.
    capture.FailCall("createChannelGroup", kErrInvalidHandle);
    ChannelGroup* group = nullptr;
    EXPECT_EQ(kit->createChannelGroup("FX_IgnoreVol", &group), kErrInvalidHandle);
    EXPECT_TRUE(capture.Logged("system", "init(8, 0, null)"));
    // A call made to fail is logged like one that succeeds, and calls by other names go on
    // working.
    EXPECT_TRUE(capture.Logged("system", "createChannelGroup(FX_IgnoreVol)"));
    EXPECT_EQ(kit->set3DSettings(1, 1, 1), kOk);
    EXPECT_TRUE(capture.Logged("system", "set3DSettings(1, 1, 1)"));
}

TEST_F(SoundKitCapture, RefusesUnknownDataTheAudioQueueTypeAndAFileRangeBeyondTheFile)
{
    // One byte repeated a thousand times has no header that a decoder could recognise.
    std::vector<uint8_t> noise(1000, 0x5A);
    EXPECT_EQ(CreateFromBytes(noise, kModeCreateSample, kErrFormat), nullptr);
    CreateSoundInfo info;
    auto wav = MakeWav(Sine(440, 0.1, 22050, 0.5f), 22050, 1);
    info.length = static_cast<unsigned int>(wav.size());
    // The WAV data itself is valid; naming this type is what makes the kit refuse it.
    info.suggestedSoundType = kTypeAudioQueue;
    Sound* sound = nullptr;
    EXPECT_EQ(kit->createSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kModeCreateStream,
                                  &info, &sound),
              kErrFormat);

    std::string path = ::testing::TempDir() + "sound_kit_range.wav";
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(wav.data(), 1, wav.size(), file);
    std::fclose(file);
    CreateSoundInfo inside;
    inside.length = static_cast<unsigned int>(wav.size());
    EXPECT_EQ(kit->createSound(path.c_str(), kModeCreateStream, &inside, &sound), kOk);
    CreateSoundInfo beyond;
    // The length is that of the whole file, so starting at byte 10 would end ten bytes past it.
    // The same length from the start, just before, is accepted.
    beyond.fileOffset = 10;
    beyond.length = static_cast<unsigned int>(wav.size());
    EXPECT_EQ(kit->createSound(path.c_str(), kModeCreateStream, &beyond, &sound), kErrFileBad);
    std::remove(path.c_str());
}

// A download whose bytes arrive later than the kit asks for them.
struct ArrivingBytes
{
    std::vector<uint8_t> all;
    // How many bytes, counted from the start of all, can be read so far; position must not pass
    // it, or the subtraction in the read callback would wrap round.
    size_t arrived = 0;
    size_t position = 0;
};

TEST_F(SoundKitCapture, AStreamReadShortOfItsSizeStarvesAndGoesOnWhenTheRestArrives)
{
    // Static because the stream is not released here: the kit can still hold this address when the
    // fixture tears it down, after the test body's locals are gone. The assignment below resets it
    // if the test is repeated.
    static ArrivingBytes download;
    download = {MakeWav(std::vector<float>(48000, 0.5f), 48000, 1), 0, 0};
    // The 44-byte WAV header and 24000 mono frames of two bytes each: half of the one-second
    // sound.
    download.arrived = 44 + 24000 * 2;
    CreateSoundInfo info;
    info.userData = &download;
    // Reports the full size although half has arrived, so the kit knows that more is to come. The
    // handle is simply the download itself.
    info.userOpen = [](const char*, int, unsigned int* size, void** handle, void** user) {
        *size = static_cast<unsigned int>(static_cast<ArrivingBytes*>(*user)->all.size());
        *handle = *user;
        return 0;
    };
    info.userClose = [](void*, void*) { return 0; };
    info.userRead = [](void* handle, void* buffer, unsigned int size, unsigned int* read, void*) {
        auto* bytes = static_cast<ArrivingBytes*>(handle);
        *read = static_cast<unsigned int>(std::min<size_t>(size, bytes->arrived - bytes->position));
        std::memcpy(buffer, bytes->all.data() + bytes->position, *read);
        bytes->position += *read;
        // A short read delivers the bytes it has and returns a nonzero result as well; the stream
        // must use those bytes and not take the shortage for its end.
        return *read < size ? 22 : 0;
    };
    info.userSeek = [](void* handle, unsigned int position, void*) {
        static_cast<ArrivingBytes*>(handle)->position = position;
        return 0;
    };
    Sound* sound = nullptr;
    ASSERT_EQ(kit->createSound("download", kModeCreateStream | kMode2D | kModeLoopOff, &info, &sound), kOk);
    Channel channel;
    kit->playSound(-1, sound, false, &channel);
    capture.RenderSeconds(1.0);
    auto first = Channel0(capture.Samples());
    size_t heard = 0;
    for (float s : first)
        heard += std::fabs(s - 0.5f) < 1e-3f;
    // Half a second of sound comes out although a whole second was rendered; the rest is silence.
    EXPECT_NEAR(static_cast<double>(heard), 24000.0, 2.0);
    bool playing = false;
    // Starving is not ending: the handle stays valid, so the channel can go on without being
    // played again.
    EXPECT_EQ(channel.isPlaying(&playing), kOk);
    download.arrived = download.all.size();
    capture.ClearSamples();
    capture.RenderSeconds(1.0);
    heard = 0;
    for (float s : Channel0(capture.Samples()))
        heard += std::fabs(s - 0.5f) < 1e-3f;
    // The other 24000 frames follow, so the silent stretch used up none of the sound.
    EXPECT_NEAR(static_cast<double>(heard), 24000.0, 2.0);
}

class SoundKitUnits : public SoundKitCapture
{
protected:
    // Plays samples at the mixer rate through one unit and returns the left channel.
    std::vector<float> Through(DSP* unit, const std::vector<float>& samples, double seconds)
    {
        // The source is already at the mixer's rate, so the unit receives the samples without
        // resampling and an output index matches an input index.
        Sound* sound = CreateFromBytes(MakeWav(samples, kMixRate, 1), kMode2D | kModeLoopOff);
        Channel channel;
        kit->playSound(-1, sound, false, &channel);
        // Added before anything is rendered, so the unit filters from the first sample. The
        // channel is not stopped afterwards, and a sound longer than the rendered stretch is still
        // playing at the next call.
        channel.addDSP(unit);
        capture.ClearSamples();
        capture.RenderSeconds(seconds);
        return Channel0(capture.Samples());
    }
};

TEST_F(SoundKitUnits, LowPassAt1000HzKeeps200HzAndCuts5kHz)
{
    DSP* unit = nullptr;
    kit->createDSPByType(kDspLowPass, &unit);
    unit->setParameter(0, 1000.0f);
    unit->setParameter(1, 1.0f);
    auto low = Through(unit, Sine(200, 1.0, kMixRate, 0.5f), 0.5);
    // Drops the first 4800 frames (100 ms), in which the filter is still settling.
    std::vector<float> lowTail(low.begin() + 4800, low.end());
    EXPECT_NEAR(20 * std::log10(ToneLevel(lowTail, 200, kMixRate) / 0.5), 0.0, 0.5);
    // A fresh unit, free of the state the first one built up. The first sine has half a second
    // left and sounds along with the second, which is why the level is measured at 5000 Hz alone.
    DSP* second = nullptr;
    kit->createDSPByType(kDspLowPass, &second);
    second->setParameter(0, 1000.0f);
    auto high = Through(second, Sine(5000, 1.0, kMixRate, 0.5f), 0.5);
    std::vector<float> highTail(high.begin() + 4800, high.end());
    // -20 dB is a tenth of the input amplitude, so at most 0.05 may remain of 0.5.
    EXPECT_LE(20 * std::log10(ToneLevel(highTail, 5000, kMixRate) / 0.5), -20.0);
}

TEST_F(SoundKitUnits, EchoRepeatsAClickAtTheWetLevelThenTimesTheDecay)
{
    DSP* unit = nullptr;
    kit->createDSPByType(kDspEcho, &unit);
    // A delay of 500 ms is 24000 frames at 48 kHz, and each further repeat is half as loud as the
    // one before.
    unit->setParameter(0, 500.0f);
    unit->setParameter(1, 0.5f);
    std::vector<float> click(kMixRate * 2, 0.0f);
    // The output passes levels up to 0.8 unbent, so the click can be compared exactly.
    click[0] = 0.8f;
    auto out = Through(unit, click, 1.2);
    EXPECT_NEAR(out[0], 0.8f, 1e-3f);
    EXPECT_NEAR(out[24000], 0.8f, 1e-3f);
    // The second repeat, one decay step down: 0.8 * 0.5 = 0.4. The first came back at the full
    // 0.8, and halfway between two repeats there is silence.
    EXPECT_NEAR(out[48000], 0.4f, 1e-3f);
    EXPECT_NEAR(out[12000], 0.0f, 1e-6f);
}

TEST_F(SoundKitUnits, ReverbTailFalls60dBInItsDecayTime)
{
    DSP* unit = nullptr;
    kit->createDSPByType(kDspReverb, &unit);
    unit->setParameter(0, -10000.0f);  // wet only
    unit->setParameter(1, 0.0f);
    unit->setParameter(3, 2.91f);
    auto burst = Sine(500, 0.2, kMixRate, 0.5f);
    // Silence is appended up to five seconds so that the channel keeps running, and the reverb
    // keeps being heard, after the 0.2 s burst.
    burst.resize(kMixRate * 5, 0.0f);
    auto out = Through(unit, burst, 4.5);
    // The level over a window of 4800 frames, 0.1 s from the given time. The window has to lie
    // inside the 4.5 s rendered.
    auto levelAt = [&](double seconds) {
        size_t start = static_cast<size_t>(seconds * kMixRate);
        return Rms(std::vector<float>(out.begin() + start, out.begin() + start + 4800));
    };
    // Both windows begin after the burst has ended, so they hold the tail alone. They are one
    // second apart, which makes the difference in dB a rate per second.
    double start = levelAt(0.4), later = levelAt(1.4);
    double fall = 20 * std::log10(start / later);  // dB per second
    // A tail that loses 60 dB in 2.91 s falls by about 20.6 dB per second; the measured time may
    // be 15 percent off.
    EXPECT_NEAR(60.0 / fall, 2.91, 2.91 * 0.15);
}
}  // namespace sound_kit_tests

namespace sound_kit_output_tests
{
// An environment variable set (or, with null, removed) for a test and put back after it.
class ScopedEnvironment
{
public:
    // The old value is copied before the variable changes, because the pointer from getenv may not
    // survive setenv. Whether there was one is kept apart, so that an empty variable and a missing
    // one are each put back as they were.
    ScopedEnvironment(const char* name, const char* value) : m_Name(name)
    {
        const char* previous = std::getenv(name);
        m_HadValue = previous != nullptr;
        m_Previous = m_HadValue ? previous : "";
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_HadValue)
            setenv(m_Name.c_str(), m_Previous.c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }
    // A copy would restore the variable a second time, perhaps after another change to it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_Name;
    std::string m_Previous;
    bool m_HadValue = false;
};

// The real-time outputs advance the mixer clock on their own; the driver the user names opens.
TEST(SoundKitOutputs, NoSoundAndTheDummyDeviceMixInRealTime)
{
    SoundKit::MemoryCapture* installed = SoundKit::MemoryCapture::Installed();
    // With no capture installed, the system uses the output chosen below. The previous capture is
    // put back at the end.
    SoundKit::MemoryCapture::Install(nullptr);
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    for (int output : {SoundKit::kOutputNoSound, SoundKit::kOutputAutoDetect})
    {
        SCOPED_TRACE(output);
        SoundKit::System* kit = nullptr;
        ASSERT_EQ(SoundKit::System_Create(&kit), SoundKit::kOk);
        kit->setOutput(output);
        int drivers = -1;
        kit->getNumDrivers(&drivers);
        // The silent output lists no drivers; SDL's dummy driver counts as one.
        EXPECT_EQ(drivers, output == SoundKit::kOutputNoSound ? 0 : 1);
        ASSERT_EQ(kit->init(16, 0, nullptr), SoundKit::kOk);
        unsigned int high = 0, low = 0;
        // Waits for up to two seconds (200 times 10 ms) but leaves as soon as the clock has moved,
        // since nothing in this test renders blocks itself.
        for (int wait = 0; wait < 200 && low == 0; ++wait)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            kit->getDSPClock(&high, &low);
        }
        EXPECT_GT(low, 0u);
        kit->release();
    }
    SoundKit::MemoryCapture::Install(installed);
}

// A machine without a sound device, made here of ALSA with an empty configuration (no card, no
// device) while the user names no driver: the kit finds no device, says so once and plays
// silently, and nothing tries to open a device (which would make the sound library complain).
TEST(SoundKitOutputs, WithoutASoundDeviceTheOutputIsOffAndSaysSoOnce)
{
    SoundKit::MemoryCapture* installed = SoundKit::MemoryCapture::Installed();
    SoundKit::MemoryCapture::Install(nullptr);
    // A writable array, because mkstemp replaces the Xs in place. It also creates the file, empty,
    // which is all that is needed, so the descriptor is closed at once.
    char configPath[] = "/tmp/sound-kit-no-device-XXXXXX";
    const int config = mkstemp(configPath);
    ASSERT_NE(config, -1);
    close(config);
    {
        // Cleared before the hint is set, because in SDL an environment variable takes precedence
        // over a hint of normal priority. The inner scope puts both variables back before the file
        // is removed.
        ScopedEnvironment noUserDriver("SDL_AUDIODRIVER", nullptr);
        ScopedEnvironment emptyConfiguration("ALSA_CONFIG_PATH", configPath);
        const char* previousHint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        // Copied, since the string behind the hint may be freed when the hint is set again.
        const std::string previousDriver = previousHint != nullptr ? previousHint : "";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
        SoundKit::System* kit = nullptr;
        ASSERT_EQ(SoundKit::System_Create(&kit), SoundKit::kOk);
        // Capturing starts before the first driver query, which may already print the message.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int drivers = -1;
        kit->getNumDrivers(&drivers);
        EXPECT_EQ(drivers, 0);
        // Asked again on purpose: neither this query nor init may print the message a second time.
        kit->getNumDrivers(&drivers);
        EXPECT_EQ(kit->init(16, 0, nullptr), SoundKit::kOk);
        int output = -1;
        kit->getOutput(&output);
        // init succeeds without a device, and the system reports that it switched to the silent
        // output.
        EXPECT_EQ(output, SoundKit::kOutputNoSound);
        kit->release();
        // Read after the release, so anything printed while closing down counts too.
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string complaints = testing::internal::GetCapturedStderr();
        // Null clears the hint if there was none before, which is not the same as setting an empty
        // one.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, previousHint != nullptr ? previousDriver.c_str() : nullptr);
        EXPECT_EQ(printed, "Sound output is off: no audio device\n");
        EXPECT_EQ(complaints.find("ALSA lib"), std::string::npos) << complaints;
    }
    std::remove(configPath);
    SoundKit::MemoryCapture::Install(installed);
}
}  // namespace sound_kit_output_tests

namespace sound_kit_tests
{
// Ogg Vorbis, MPEG and a tracker module decode to the sine they hold, in every load mode.
TEST_F(SoundKitCapture, CompressedFormatsPlayTheirSine)
{
    const auto sine = SoundFixtures::Sine(440, 1.0, 44100, 0.5f);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int type;
    } cases[] = {{"ogg", SoundFixtures::MakeOggVorbis(sine, 44100), SoundKit::kTypeOggVorbis},
                 {"mp3", SoundFixtures::MakeMp3(sine, 44100), SoundKit::kTypeMpeg},
                 {"mod", SoundFixtures::MakeOneSampleMod(440), SoundKit::kTypeMod}};
    // Each format is loaded with its type named and with 0, where the kit has to recognise the
    // data by itself.
    for (const auto& c : cases)
        for (uint32_t mode : {0x800u, 0xA00u, 0x880u})
            for (int suggested : {c.type, 0})
            {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(mode) + " " + std::to_string(suggested));
                SoundKit::CreateSoundInfo info;
                info.length = static_cast<unsigned int>(c.bytes.size());
                info.suggestedSoundType = suggested;
                SoundKit::Sound* sound = nullptr;
                ASSERT_EQ(kit->createSound(reinterpret_cast<const char*>(c.bytes.data()),
                                           mode | SoundKit::kMode2D | SoundKit::kModeLoopOff, &info, &sound),
                          SoundKit::kOk);
                int type = 0;
                sound->getFormat(&type, nullptr, nullptr, nullptr);
                EXPECT_EQ(type, c.type);
                SoundKit::Channel channel;
                ASSERT_EQ(kit->playSound(-1, sound, false, &channel), SoundKit::kOk);
                capture.ClearSamples();
                capture.RenderSeconds(0.6);
                auto left = SoundFixtures::LeftChannel(capture.Samples(), 4800);
                EXPECT_NEAR(SoundFixtures::ZeroCrossingFrequency(left, SoundKit::kMixRate), 440.0, 2.0);
                // A loose bound that just proves the sound is audible: lossy coding and the
                // module's own mixing do not keep the level exactly.
                EXPECT_GT(SoundFixtures::Rms(left), 0.05);
                sound->release();
            }
}
}  // namespace sound_kit_tests

namespace sound_kit_tests
{
// A PCM reader gets a zeroed buffer, so one that fails without writing (a script reader that threw)
// plays silence rather than stale memory; one that writes is heard.
TEST_F(SoundKitCapture, APcmReaderThatWritesNothingPlaysSilence)
{
    // Static so that the callback, a lambda without captures, can read it.
    static bool writes = false;
    SoundKit::CreateSoundInfo info;
    info.numChannels = 1;
    info.defaultFrequency = 48000;
    info.format = SoundKit::kFormatPcmFloat;
    // The length is in bytes: 48000 mono frames of four-byte floats, one second.
    info.length = 48000 * 4;
    info.pcmReadCallback = [](SoundKit::Sound*, void* data, unsigned int length) {
        if (!writes)
            return 37;
        auto* samples = static_cast<float*>(data);
        // The callback's length is in bytes as well, hence the division by four.
        std::fill(samples, samples + length / 4, 0.25f);
        return 0;
    };
    for (bool write : {false, true})
    {
        writes = write;
        SoundKit::Sound* sound = nullptr;
        ASSERT_EQ(kit->createSound(nullptr, SoundKit::kModeOpenUser | SoundKit::kModeCreateStream | SoundKit::kMode2D,
                                   &info, &sound),
                  SoundKit::kOk);
        SoundKit::Channel channel;
        kit->playSound(-1, sound, false, &channel);
        capture.ClearSamples();
        capture.RenderBlocks(2);
        // A constant signal's RMS is its level, 0.25, on both sides of the stereo output.
        EXPECT_NEAR(SoundFixtures::Rms(capture.Samples()), write ? 0.25 : 0.0, 1e-6) << write;
        sound->release();
    }
}
}  // namespace sound_kit_tests

namespace sound_kit_tests
{
// update() places 3D channels: the rolloff callback runs there, on the caller, and the pan comes
// from the side of the listener (its right vector) the source is on, blended by the pan level.
TEST_F(SoundKitCapture, UpdatePlacesA3DChannelByTheListenersRightVector)
{
    static int rolloffCalls = 0;
    // The static keeps its value when the test is repeated, so it starts from zero here.
    rolloffCalls = 0;
    // Full level up to a distance of 5 and a quarter beyond, so the source at 10 is attenuated and
    // the ones at 2 are not.
    kit->set3DRolloffCallback([](SoundKit::Channel, float distance) {
        ++rolloffCalls;
        return distance > 5.0f ? 0.25f : 1.0f;
    });
    Sound* sound = CreateFromBytes(MakeWav(std::vector<float>(48000, 0.5f), 48000, 1),
                                   kMode3D | kModeCustomRolloff3D | kModeLoopNormal);
    // Facing along +z with +y up, this listener has +x on the right, as the first two cases
    // expect.
    const SoundKit::Vector origin{0, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
    kit->set3DListenerAttributes(0, &origin, &origin, &forward, &up);
    const struct
    {
        SoundKit::Vector position;
        float panLevel, left, right;
    } cases[] = {
        {{10, 0, 0}, 1.0f, 0.0f, 0.25f},   // far to the right, fully panned
        {{-2, 0, 0}, 1.0f, 1.0f, 0.0f},    // near, to the left
        {{0, 0, 2}, 1.0f, 1.0f, 1.0f},     // ahead: centred
        {{10, 0, 0}, 0.0f, 1.0f, 1.0f},    // pan level 0: plain 2D
    };
    for (const auto& c : cases)
    {
        Channel channel;
        kit->playSound(-1, sound, false, &channel);
        channel.set3DAttributes(&c.position, nullptr);
        channel.set3DPanLevel(c.panLevel);
        // Compared with the count before update, to show that update itself runs the callback. It
        // does so at pan level 0 too, although the expected output then ignores both the distance
        // and the side.
        const int before = rolloffCalls;
        ASSERT_EQ(kit->update(), kOk);
        EXPECT_GT(rolloffCalls, before);
        capture.ClearSamples();
        capture.RenderBlocks(1);
        const auto samples = capture.Samples();
        // Samples 200 and 201 are the two sides of frame 100. Dividing by the source level of 0.5
        // leaves the gain.
        EXPECT_NEAR(samples[200] / 0.5f, c.left, 1e-3f) << c.position.x << " " << c.panLevel;
        EXPECT_NEAR(samples[201] / 0.5f, c.right, 1e-3f) << c.position.x << " " << c.panLevel;
        channel.stop();
    }
}
}  // namespace sound_kit_tests

namespace sound_kit_tests
{
// A looping stream without a whole frame (five bytes of four-channel 16-bit raw PCM) ends instead
// of restarting forever.
TEST_F(SoundKitCapture, ALoopingSampleShorterThanOneStepKeepsWrappingInsideIt)
{
    // One frame at 96 kHz: each mixer step (48 kHz) covers the whole sound twice over.
    const std::vector<uint8_t> bytes = {0x00, 0x40};
    CreateSoundInfo info;
    info.length = static_cast<unsigned int>(bytes.size());
    // Raw data has no header, so channels, rate and sample format all have to be given.
    info.suggestedSoundType = kTypeRaw;
    info.numChannels = 1;
    info.defaultFrequency = 96000;
    info.format = kFormatPcm16;
    Sound* sound = nullptr;
    ASSERT_EQ(kit->createSound(reinterpret_cast<const char*>(bytes.data()),
                               kModeCreateSample | kModeOpenMemory | kMode2D | kModeLoopNormal, &info, &sound),
              kOk);
    Channel channel;
    ASSERT_EQ(kit->playSound(-1, sound, false, &channel), kOk);
    capture.RenderBlocks(2);
    const std::vector<float> left = Channel0(capture.Samples());
    ASSERT_FALSE(left.empty());
    // Each output frame advances two source frames in a sound one frame long, so a single step
    // passes the end more than once. Taking the length off just once would leave the position
    // outside the sound.
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_FLOAT_EQ(left[i], 0.5f) << i;
    sound->release();
}

TEST_F(SoundKitCapture, ALoopingStreamWithoutFramesEnds)
{
    // A frame of four 16-bit channels takes eight bytes, so these five hold no whole frame. A loop
    // that rewinds whenever it runs out of data would never finish the block.
    const std::vector<uint8_t> bytes = {0x30, 0x49, 0x46, 0x05, 0x2D};
    for (uint32_t load : {0x80u, 0x200u, 0x100u})
    {
        CreateSoundInfo info;
        info.length = static_cast<unsigned int>(bytes.size());
        info.suggestedSoundType = kTypeRaw;
        info.numChannels = 4;
        info.defaultFrequency = 22050;
        info.format = kFormatPcm16;
        Sound* sound = nullptr;
        ASSERT_EQ(kit->createSound(reinterpret_cast<const char*>(bytes.data()),
                                   load | kModeOpenMemory | kMode2D | kModeLoopNormal, &info, &sound),
                  kOk);
        Channel channel;
        ASSERT_EQ(kit->playSound(-1, sound, false, &channel), kOk);
        capture.RenderBlocks(2);
        bool playing = true;
        // Creating and playing both succeed; the channel ends while rendering, despite its loop
        // mode.
        EXPECT_EQ(channel.isPlaying(&playing), kErrInvalidHandle) << load;
        sound->release();
    }
}
// A sample read out as integers: a NaN (a damaged compressed file can decode to one) is silence,
// not a full-scale click, and everything past full scale is held at it.
TEST(SoundKitSamples, ANaNBecomesSilenceInEveryIntegerFormat)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float in[] = {nan, 1e30f, -std::numeric_limits<float>::infinity(), 0.0f};
    const struct
    {
        int format;
        int64_t silence, top;
    } formats[] = {{kFormatPcm8, 128, 255},
                   {kFormatPcm16, 0, 32767},
                   {kFormatPcm24, 0, 8388607},
                   {kFormatPcm32, 0, 2147483647}};
    for (const auto& f : formats)
    {
        const int size = BytesPerSample(f.format);
        // Filled with a pattern beforehand, so that bytes the conversion fails to write show up as
        // wrong samples.
        std::vector<uint8_t> out(4 * static_cast<size_t>(size), 0xAB);
        FloatToPcm(in, f.format, 4, out.data());
        std::vector<int64_t> samples;
        for (int i = 0; i < 4; ++i)
        {
            // Puts the little-endian bytes together from the highest down to the lowest.
            uint64_t bits = 0;
            for (int b = size - 1; b >= 0; --b)
                bits = (bits << 8) | out[static_cast<size_t>(i * size + b)];
            // Signed formats extend their top bit; the 8-bit one is unsigned around 128.
            const int shift = 64 - size * 8;
            // Moving the sample's top bit up to bit 63 and shifting back spreads the sign; a
            // 16-bit sample moves by 48.
            samples.push_back(f.format == kFormatPcm8 ? static_cast<int64_t>(bits)
                                                      : static_cast<int64_t>(bits << shift) >> shift);
        }
        // The negative limit mirrors the top around silence: 2 * 128 - 255 = 1 for 8 bits and
        // -32767 for 16, so the lowest code of each format is not used.
        const int64_t bottom = 2 * f.silence - f.top;
        EXPECT_EQ(samples, (std::vector<int64_t>{f.silence, f.top, bottom, f.silence})) << "format " << f.format;
    }
}
}  // namespace sound_kit_tests
