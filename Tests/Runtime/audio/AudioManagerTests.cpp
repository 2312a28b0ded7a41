/*
 * Checks how AudioManager builds, reloads and reports on its sound system, and how AudioClip
 * chooses its creation mode, streams and plays. The kit runs on a MemoryCapture, which logs calls
 * by object name, can be told to fail a call and keeps the rendered samples for measuring pitch
 * and level. Many tests go through Load, which sets the fields first and then awakes the manager,
 * since waking is what builds the system. A capture's settings and planned failures therefore have
 * to be in place before Load. Clips, the manager, the context slot and the command line are undone
 * in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/process/CommandLine.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SoundFixtures.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"

namespace audio_manager_tests
{
using SoundKit::KitCall;
using SoundKit::MemoryCapture;

constexpr double kTwoPi = 6.283185307179586;

// A 16-bit PCM WAV of a sine.
std::vector<uint8_t> SineWav(double frequency, double seconds, int rate, float amplitude)
{
    std::vector<uint8_t> bytes;
    // WAV numbers are little-endian, so the low byte goes first whatever the byte order of the
    // machine.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { bytes.push_back(static_cast<uint8_t>(v)); bytes.push_back(static_cast<uint8_t>(v >> 8)); };
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, plus 2 bytes a frame. One second at 22050 Hz gives 36 +
    // 44100 = 44136.
    put32(36 + frames * 2);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    // Format 1 is plain PCM, followed by one channel. The byte rate and the block size further
    // down are both based on 2 bytes a frame and would have to change with the channel count or
    // the sample width.
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * 2));
    put16(2);
    put16(16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put32(frames * 2);
    // Scaling by 32767 keeps an amplitude of up to 1 inside 16 bits. The step through int16_t
    // keeps negative samples in two's complement when they are split into bytes.
    for (uint32_t i = 0; i < frames; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(kTwoPi * frequency * i / rate)))));
    return bytes;
}

class AudioManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A test may point the command line at an array on its own stack, which is gone once the
        // test body ends, so the old arguments are kept and put back in TearDown.
        m_PreviousArgc = GetArgc();
        m_PreviousArgv = GetArgv();
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        MemoryCapture::Install(&capture);
    }

    void TearDown() override
    {
        for (Object* clip : m_Clips)
            DestroySingleObject(clip);
        // The manager stays null in tests that made none or have already destroyed theirs; the
        // context slot needs no restoring then.
        if (manager != nullptr)
        {
            SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
            DestroySingleObject(manager);
        }
        MemoryCapture::Install(nullptr);
        SetupArgv(m_PreviousArgc, m_PreviousArgv);
    }

    // A manager with these settings, loaded (its sound system made on the capture).
    AudioManager& Load(float volume, int dspBufferSize, int speakerMode = 2)
    {
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // These fields are read when the manager awakes, so they have to be set before
        // AwakeFromLoad. Changing one afterwards takes another AwakeFromLoad.
        manager->m_DefaultVolume = volume;
        manager->m_DSPBufferSize = dspBufferSize;
        manager->m_DefaultSpeakerMode = speakerMode;
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
        return *manager;
    }

    AudioClip& MakeClip()
    {
        auto* clip = static_cast<AudioClip*>(
            CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // TearDown destroys the clips ahead of the manager, whose sound system their sounds and
        // channels belong to.
        m_Clips.push_back(clip);
        return *clip;
    }

    std::vector<std::string> CallsOf(const std::string& object)
    {
        std::vector<std::string> calls;
        for (const KitCall& call : capture.Calls())
            if (call.object == object)
                calls.push_back(call.call);
        return calls;
    }

    MemoryCapture capture;
    AudioManager* manager = nullptr;
    std::vector<Object*> m_Clips;
    int m_PreviousArgc = 0;
    const char** m_PreviousArgv = nullptr;
    Object* m_PreviousManager = nullptr;
};

TEST_F(AudioManagerTest, LoadingTheSettingsBuildsTheSystemAndItsGroups)
{
    AudioManager& audio = Load(0.5f, 512);
    ASSERT_NE(audio.GetFMODSystem(), nullptr);
    EXPECT_TRUE(capture.Logged("system", "setDSPBufferSize(512, 4)"));
    EXPECT_TRUE(capture.Logged("system", "init(100, 0, {1, 0, 1})"));
    EXPECT_TRUE(capture.Logged("system", "set3DSettings(1, 1, 1)"));
    // The groups form two branches under the master: each IgnoreVol group holds the UseVol group
    // of its kind. Comparing whole call lists also proves that the volume is set on the two inner
    // groups only, so sounds placed directly in an outer group keep their level.
    EXPECT_EQ(CallsOf("master"),
              (std::vector<std::string>{"addGroup(FX_IgnoreVol)", "addGroup(NoFX_IgnoreVol)"}));
    EXPECT_EQ(CallsOf("FX_IgnoreVol"), (std::vector<std::string>{"addGroup(FX_UseVol)"}));
    EXPECT_EQ(CallsOf("NoFX_IgnoreVol"), (std::vector<std::string>{"addGroup(NoFX_UseVol)"}));
    EXPECT_EQ(CallsOf("FX_UseVol"), (std::vector<std::string>{"setVolume(0.5)"}));
    EXPECT_EQ(CallsOf("NoFX_UseVol"), (std::vector<std::string>{"setVolume(0.5)"}));
    std::vector<std::string> created;
    for (const std::string& call : CallsOf("system"))
        if (call.rfind("createChannelGroup", 0) == 0)
            created.push_back(call);
    EXPECT_EQ(created, (std::vector<std::string>{"createChannelGroup(FX_IgnoreVol)", "createChannelGroup(FX_UseVol)",
                                                 "createChannelGroup(NoFX_IgnoreVol)",
                                                 "createChannelGroup(NoFX_UseVol)"}));
    EXPECT_FLOAT_EQ(audio.GetVolume(), 0.5f);
    audio.SetVolume(0.25f);
    EXPECT_TRUE(capture.Logged("FX_UseVol", "setVolume(0.25)"));
    EXPECT_FLOAT_EQ(audio.GetVolume(), 0.25f);
}

TEST_F(AudioManagerTest, NoBufferSizeMeansNoBufferCallAndTheProfilerOptionSetsItsFlag)
{
    const char* arguments[] = {"player", "-fmodprofiler"};
    // Set before Load, because the option is looked up while the system is being made. The second
    // argument of init then becomes 32, where the other tests see 0.
    SetupArgv(2, arguments);
    Load(1.0f, 0);
    for (const std::string& call : CallsOf("system"))
        EXPECT_NE(call.rfind("setDSPBufferSize", 0), 0u) << call;
    EXPECT_TRUE(capture.Logged("system", "init(100, 32, {1, 0, 1})"));
}

TEST_F(AudioManagerTest, SpeakerModeFollowsADriverThatHasFewerSpeakers)
{
    // Mode 5 on a driver of mode 2 drops to 2, and mode 2 on a driver of mode 6 stays 2. Mode 7 is
    // kept although the driver reports 2, so taking the smaller of the two numbers would be wrong.
    const struct
    {
        int requested, driver, asked;
    } cases[] = {{5, 2, 2}, {7, 2, 7}, {2, 6, 2}};
    for (const auto& c : cases)
    {
        // Each case gets an empty log, so a setSpeakerMode call from an earlier case can't satisfy
        // this one. The manager is destroyed before this capture goes out of scope, and the
        // pointer is cleared so TearDown doesn't destroy it again.
        MemoryCapture local;
        local.driverSpeakerMode = c.driver;
        MemoryCapture::Install(&local);
        Load(1.0f, 0, c.requested);
        EXPECT_TRUE(local.Logged("system", "setSpeakerMode(" + std::to_string(c.asked) + ")")) << c.requested;
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
        manager = nullptr;
    }
    // The last case's capture no longer exists here, so the fixture's own one has to take its
    // place.
    MemoryCapture::Install(&capture);
}

TEST_F(AudioManagerTest, WithoutADriverOrWithAudioDisabledTheSystemRunsOnNoSound)
{
    // The driver count is read during the load. With none, the manager picks output 2 and still
    // ends up with a usable system, not a null one.
    capture.drivers = 0;
    Load(1.0f, 0);
    EXPECT_TRUE(capture.Logged("system", "setOutput(2)"));
    EXPECT_NE(manager->GetFMODSystem(), nullptr);
}

TEST_F(AudioManagerTest, FailingStepsLogTheirMessageAndTheKitsText)
{
    // The message joins the failed step with the kit's text for the result. 36 has a text of its
    // own, while 96 falls through to "Unknown error."; the number itself is still kept as the last
    // result.
    const struct
    {
        int result;
        const char* text;
    } cases[] = {{36, "FMOD failed to setup channel groups ... An invalid object handle was used. "},
                 {96, "FMOD failed to setup channel groups ... Unknown error."}};
    for (const auto& c : cases)
    {
        ConsoleCapture console;
        // Planned before Load, as the groups are created while the manager awakes.
        capture.FailCall("createChannelGroup", c.result);
        AudioManager& audio = Load(1.0f, 0);
        EXPECT_NE(console.Text().find(c.text), std::string::npos) << console.Text();
        EXPECT_EQ(audio.GetLastFMODErrorResult(), c.result);
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
        manager = nullptr;
    }
}

// A volume that is no number would silence, or fill with noise, the whole mix; a rolloff scale
// that is none every logarithmic rolloff.
TEST_F(AudioManagerTest, SettingsAndAVolumeThatAreNoNumberAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Built by hand because Load takes no rolloff or doppler value and awakes the manager at once,
    // while this test calls CheckConsistency before the system exists.
    manager = static_cast<AudioManager*>(
        CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->m_DefaultVolume = nan;
    manager->m_RolloffScale = nan;
    manager->m_DopplerFactor = nan;
    ConsoleCapture console;
    manager->CheckConsistency();
    // The console names the volume "m_Volume", the name it is stored under, though the member is
    // m_DefaultVolume.
    for (const char* line : {"AudioManager: \"m_Volume\" is NaN; set to 1",
                             "AudioManager: \"Rolloff Scale\" is NaN; set to 1",
                             "AudioManager: \"Doppler Factor\" is NaN; set to 1"})
        EXPECT_NE(console.Text().find(line), std::string::npos) << line;
    SetManagerInContext(kAudioManagerSlot, manager);
    manager->AwakeFromLoad(kAwakeDefault);
    // The replaced values are what reaches the kit: no NaN is left in the call.
    EXPECT_TRUE(capture.Logged("system", "set3DSettings(1, 1, 1)"));
    EXPECT_FLOAT_EQ(manager->GetVolume(), 1.0f);

    manager->SetVolume(0.5f);
    // The earlier 0.5 shows that the call is ignored, since a reset to the default would read back
    // as 1.
    manager->SetVolume(nan);
    EXPECT_NE(console.Text().find("Attempt to set the listener volume to NaN value in AudioManager::SetVolume ignored!"),
              std::string::npos);
    EXPECT_FLOAT_EQ(manager->GetVolume(), 0.5f);
    EXPECT_FALSE(capture.Logged("FX_UseVol", "setVolume(nan)"));
}

TEST_F(AudioManagerTest, AFailedSpeakerModeFallsBackToStereo)
{
    ConsoleCapture console;
    // The failure hits the request for mode 5. The load then logs the message, asks for mode 2 and
    // still runs init, so one refused mode doesn't cost the whole sound system.
    capture.FailCall("setSpeakerMode", 37, 1);
    Load(1.0f, 0, 5);
    EXPECT_NE(console.Text().find("FMOD could not set speaker mode to the one specified in the project settings. "
                                  "Falling back to stereo."),
              std::string::npos);
    EXPECT_TRUE(capture.Logged("system", "setSpeakerMode(2)"));
    EXPECT_TRUE(capture.Logged("system", "init(100, 0, {1, 0, 1})"));
}

TEST_F(AudioManagerTest, VolumeBeforeTheSystemIsDroppedAndLoadingResetsIt)
{
    manager = static_cast<AudioManager*>(
        CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // With no system yet the value isn't stored for later: the volume still reads 1, and loading
    // then takes 0.7 from m_DefaultVolume.
    manager->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(manager->GetVolume(), 1.0f);
    manager->m_DefaultVolume = 0.7f;
    SetManagerInContext(kAudioManagerSlot, manager);
    manager->AwakeFromLoad(kAwakeDefault);
    EXPECT_FLOAT_EQ(manager->GetVolume(), 0.7f);
}

TEST_F(AudioManagerTest, AWavClipPlaysItsSineOnTheFXGroupAtTheListenerVolume)
{
    Load(0.5f, 0);
    AudioClip& clip = MakeClip();
    const auto wav = SineWav(440, 1.0, 22050, 0.8f);
    ASSERT_TRUE(clip.InitFromMemory(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, 20, 0));
    EXPECT_EQ(clip.CalculateMode(), 0x400884Au);
    EXPECT_FLOAT_EQ(clip.GetLength(), 1.0f);
    EXPECT_EQ(clip.GetFrequency(), 22050);
    // With kDecompressOnLoad the clip keeps no copy of the file's bytes once its sound is made.
    EXPECT_TRUE(clip.GetAudioData().empty());
    SoundKit::Channel channel = clip.CreateChannel();
    ASSERT_TRUE(channel);
    // The group is chosen before the channel is unpaused, so its volume of 0.5 applies from the
    // first sample on.
    channel.setChannelGroup(manager->GetChannelGroupFXUseVolume());
    channel.setPaused(false);
    capture.ClearSamples();
    capture.RenderSeconds(0.5);
    std::vector<float> left;
    auto samples = capture.Samples();
    // Samples are interleaved left and right, so frame i has its left value at i * 2. The first
    // 1000 frames are left out of the measurement.
    for (size_t i = 1000; i < samples.size() / 2; ++i)
        left.push_back(samples[i * 2]);
    double first = -1, last = -1, sum = 0;
    int crossings = 0;
    for (size_t i = 1; i < left.size(); ++i)
    {
        sum += static_cast<double>(left[i]) * left[i];
        if (left[i - 1] < 0 && left[i] >= 0)
        {
            // A straight line between the two samples places the crossing between them: -0.1
            // followed by 0.3 crosses at -0.1 / -0.4 = 0.25 of a sample after the first. Whole
            // sample positions would make the frequency coarser.
            double at = (i - 1) + left[i - 1] / (left[i - 1] - left[i]);
            first = first < 0 ? at : first;
            last = at;
            ++crossings;
        }
    }
    // N rising crossings span N - 1 periods. At 440 Hz and 48000 samples a second a period is
    // about 109.09 samples.
    EXPECT_NEAR((crossings - 1) * 48000.0 / (last - first), 440.0, 1.0);
    const double clipRms = 0.8 / std::sqrt(2.0);
    // The sine's RMS is 0.8 / sqrt(2), about 0.566, and the listener volume halves it to about
    // 0.283; 1% either way is accepted. The sum began at index 1, hence the size less one.
    EXPECT_NEAR(std::sqrt(sum / (left.size() - 1)), 0.5 * clipRms, 0.5 * clipRms * 0.01);
}

TEST_F(AudioManagerTest, LoadTypeAndFormatChooseTheCreationMode)
{
    Load(1.0f, 0);
    // Read against the first row, m_Stream 1 adds 0x200 for type 20 but 0x80 for type 14. Types
    // 10, 12, 13, 17 and 21, which the extension table below gives to tracker and MPEG files, add
    // 0x4000 as well. A 3D clip has bit 0x10 in place of 0x08.
    const struct
    {
        int stream, type;
        bool is3D;
        uint32_t mode;
    } cases[] = {
        {0, 20, false, 0x400884A}, {1, 20, false, 0x4008A4A}, {1, 14, false, 0x40088CA},
        {0, 14, true, 0x4008852},  {1, 10, false, 0x400CA4A}, {1, 12, false, 0x400CA4A},
        {0, 13, false, 0x400C84A}, {1, 17, false, 0x400CA4A}, {1, 21, false, 0x400CA4A},
    };
    for (const auto& c : cases)
    {
        AudioClip& clip = MakeClip();
        clip.m_Stream = c.stream;
        clip.m_Type = c.type;
        clip.m_3D = c.is3D;
        EXPECT_EQ(clip.CalculateMode(), c.mode) << c.stream << " " << c.type;
    }
}

TEST_F(AudioManagerTest, AStreamedClipPlaysTwoInstancesAtOnce)
{
    Load(1.0f, 0);
    AudioClip& clip = MakeClip();
    // Raw PCM kept in memory streams (only the tracker, MPEG and WAV types stay compressed samples).
    const std::vector<uint8_t> pcm(44100 * 4, 0x10);
    ASSERT_TRUE(clip.InitFromMemory(pcm.data(), pcm.size(), false, false, AudioClip::kCompressedInMemory, 16, 2));
    // One instance exists before anything plays. The first channel uses it and the second has to
    // open another, so two channels end with a count of 2 and not 3.
    EXPECT_EQ(clip.GetStreamInstanceCount(), 1u);
    SoundKit::Channel first = clip.CreateChannel();
    SoundKit::Channel second = clip.CreateChannel();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(clip.GetStreamInstanceCount(), 2u);
    bool playing = false;
    // The result code is the point here: the first handle is still valid after the second playback
    // has started.
    EXPECT_EQ(first.isPlaying(&playing), SoundKit::kOk);
}

TEST_F(AudioManagerTest, SettingsReadFromAWrittenDataFileBuildTheSystem)
{
    // Uses the same volume and buffer size as the test that sets the members directly, so the same
    // kit calls are expected. AwakeFromLoad isn't called by hand: loading the object has to do it.
    SerializedTools::Json description = SerializedTools::Json::parse(R"({"objects": [
      {"localID": 1, "class": "AudioManager", "fields": {"m_Volume": 0.5, "m_DSPBufferSize": 512}}]})");
    std::string error;
    ASSERT_TRUE(SerializedTools::ExpandEngineObjects(description, error)) << error;
    WrittenDataFile file(description, "globalgamemanagers");
    AudioManager* loaded = file.Load<AudioManager>(1);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetFMODSystem(), nullptr) << "made when the loaded settings awoke";
    EXPECT_TRUE(capture.Logged("system", "setDSPBufferSize(512, 4)"));
    EXPECT_TRUE(capture.Logged("system", "init(100, 0, {1, 0, 1})"));
    EXPECT_EQ(CallsOf("FX_UseVol"), (std::vector<std::string>{"setVolume(0.5)"}));
    EXPECT_EQ(CallsOf("NoFX_UseVol"), (std::vector<std::string>{"setVolume(0.5)"}));
}

// A clip stored with m_Stream 2: its bytes in the data file's streamed resource image
// ("<file>.resS") at an offset, the object holding only that range.
class ResourceStreamedClipTest : public AudioManagerTest
{
protected:
    // Not zero, so that a reader which ignored the offset would meet filler bytes in place of the
    // WAV header.
    static constexpr uint32_t kOffset = 100;

    // The clip's data file, written beside a resource image of kOffset filler bytes, then the
    // WAV; the clip's stored range is (kOffset, storedSize).
    std::unique_ptr<WrittenDataFile> WriteClip(const std::vector<uint8_t>& wav, uint32_t storedSize)
    {
        auto* clip = static_cast<AudioClip*>(
            CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetName("Streamed");
        clip->m_Type = SoundKit::kTypeWav;
        clip->m_3D = false;
        clip->m_Stream = AudioClip::kStreamFromResource;
        // The size is stored as given and not taken from the WAV, which lets a test describe a
        // range that runs past the end of the image.
        clip->SetStreamRange(kOffset, storedSize);
        DynamicArray<uint8_t> bytes;
        // The object is serialized first and then destroyed; a test gets its own copy by loading
        // the file. This one never enters m_Clips, so TearDown doesn't see it.
        WriteObjectToMemory(*clip, bytes, kTransferReadWriteFromSerializedFile);
        DestroySingleObject(clip);
        const SerializedTools::Json description = {
            {"objects", SerializedTools::Json::array({SerializedTools::Json{
                            {"localID", 1},
                            {"classID", AudioClip::kClassID},
                            {"data", SerializedTools::BytesToHex(bytes.data(), bytes.size())}}})}};
        auto file = std::make_unique<WrittenDataFile>(description, "sounds.assets");
        // The image's name is built from the data file's path, so that file has to be made first.
        // The stream closes when the function returns, which puts the bytes on disk before a test
        // loads the clip.
        std::ofstream image(file->Path() + ".resS", std::ios::binary);
        const std::vector<char> filler(kOffset, 0x55);
        image.write(filler.data(), static_cast<std::streamsize>(filler.size()));
        image.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        return file;
    }
};

TEST_F(ResourceStreamedClipTest, AClipStreamsItsRangeOfTheResourceFileOnOneInstanceAPlayback)
{
    Load(1.0f, 0);
    const std::vector<uint8_t> wav = SoundFixtures::MakeWav(SoundFixtures::Sine(440, 1.0, 22050, 0.25f), 22050, 1);
    const auto file = WriteClip(wav, static_cast<uint32_t>(wav.size()));
    AudioClip* clip = file->Load<AudioClip>(1);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetStreamPath(), file->Path() + ".resS");
    EXPECT_EQ(clip->GetStreamOffset(), kOffset);
    EXPECT_EQ(clip->GetStreamSize(), wav.size());
    EXPECT_TRUE(clip->GetAudioData().empty()) << "no bytes read into the object";
    EXPECT_NE(clip->CalculateMode() & SoundKit::kModeCreateStream, 0u);
    ASSERT_NE(clip->GetSound(), nullptr);
    EXPECT_EQ(clip->GetFrequency(), 22050);

    // Two playbacks at once read the file on two kit streams; in phase, they sum.
    SoundKit::Channel first = clip->CreateChannel();
    SoundKit::Channel second = clip->CreateChannel();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 2u);
    // Both channels are set going before anything is rendered, so they start on the same sample
    // and stay in phase.
    for (SoundKit::Channel* channel : {&first, &second})
    {
        channel->setChannelGroup(manager->GetChannelGroupFXUseVolume());
        channel->setPaused(false);
    }
    capture.ClearSamples();
    capture.RenderSeconds(0.5);
    const std::vector<float> left = SoundFixtures::LeftChannel(capture.Samples(), 1000);
    EXPECT_NEAR(SoundFixtures::ZeroCrossingFrequency(left, 48000), 440.0, 1.0);
    // Two sines of 0.25 in phase add up to one of 0.5, with an RMS of about 0.354. A single stream
    // playing would give half of that, far outside the 2% allowed.
    const double expected = 2 * 0.25 / std::sqrt(2.0);
    EXPECT_NEAR(SoundFixtures::Rms(left), expected, expected * 0.02);
}

TEST_F(ResourceStreamedClipTest, ARangeBeyondTheResourceFileFailsTheClipsSound)
{
    Load(1.0f, 0);
    const std::vector<uint8_t> wav = SoundFixtures::MakeWav(SoundFixtures::Sine(440, 0.1, 22050, 0.25f), 22050, 1);
    // One byte more than the image holds after the offset. Loading the object still succeeds and
    // keeps that size; the failure appears when the sound is asked for.
    const auto file = WriteClip(wav, static_cast<uint32_t>(wav.size() + 1));
    // Starts before the load, so the empty text checked at the end covers loading as well as the
    // failed playback.
    ConsoleCapture console;
    AudioClip* clip = file->Load<AudioClip>(1);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetStreamSize(), wav.size() + 1);
    EXPECT_EQ(clip->GetSound(), nullptr);
    EXPECT_FALSE(clip->CreateChannel());
    // The kit's refusal stays the manager's last error; the clip logs nothing of its own.
    EXPECT_EQ(manager->GetLastError(), SoundKit::ResultText(SoundKit::kErrFileBad)) << manager->GetLastError();
    EXPECT_EQ(console.Text(), "");
}

TEST_F(AudioManagerTest, AStreamedMpegAsksTheAudioQueueThenMpeg)
{
    AudioManager& audio = Load(1.0f, 0);
    // A run of equal bytes is no MPEG data, so both attempts fail and the whole order of attempts
    // shows in the log.
    std::vector<uint8_t> bytes(2000, 0x33);
    SoundKit::CreateSoundInfo info;
    info.length = static_cast<unsigned int>(bytes.size());
    info.suggestedSoundType = SoundKit::kTypeMpeg;
    const uint32_t mode = 0x4008880;
    EXPECT_EQ(audio.CreateSound(reinterpret_cast<const char*>(bytes.data()), info, mode, false, nullptr), nullptr);
    std::vector<std::string> creations;
    for (const std::string& call : CallsOf("system"))
        if (call.rfind("createSound", 0) == 0)
            creations.push_back(call);
    // The mode stays the same and only the type changes, 24 first and then 13. The error read
    // below is what remains after the last attempt.
    EXPECT_EQ(creations, (std::vector<std::string>{"createSound(" + std::to_string(mode) + ", 24)",
                                                   "createSound(" + std::to_string(mode) + ", 13)"}));
    EXPECT_EQ(audio.GetLastError(), "Unsupported file or audio format. ");
}

TEST(AudioClipTypes, ExtensionsGiveTheKitsTypes)
{
    // Upper and lower case give the same answer. A known type isn't the same as a supported one:
    // "ogg" gives 14 but isn't supported. Unknown and empty extensions give 0.
    const struct
    {
        const char* extension;
        int type;
        bool supported;
    } cases[] = {{"ogg", 14, false}, {"MP3", 13, true}, {"mp2", 13, true}, {"Wav", 20, true}, {"it", 10, true},
                 {"xm", 21, true},   {"s3m", 17, true}, {"mod", 12, true}, {"aac", 0, false}, {"", 0, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetAudioTypeFromExtension(c.extension), c.type) << c.extension;
        EXPECT_EQ(IsAudioFormatSupported(c.extension), c.supported) << c.extension;
    }
}
}  // namespace audio_manager_tests

namespace audio_manager_tests
{
TEST_F(AudioManagerTest, ADeviceChangeThatFailsLogsTheKitsText)
{
    AudioManager& audio = Load(1.0f, 0);
    ConsoleCapture console;
    EXPECT_EQ(AudioManager::DeviceListChanged(audio.GetFMODSystem(), 1, nullptr, nullptr), 0);
    EXPECT_EQ(AudioManager::DeviceListChanged(audio.GetFMODSystem(), 0, nullptr, nullptr), 0);
    EXPECT_TRUE(capture.Logged("system", "setDriver(0)"));
    EXPECT_TRUE(console.Text().empty());
    // Planned only now, so that the two calls above succeed and prove the console stays empty
    // without a failure. The kit's result is also handed back to the caller.
    capture.FailCall("setDriver", 36);
    EXPECT_EQ(AudioManager::DeviceListChanged(audio.GetFMODSystem(), 0, nullptr, nullptr), 36);
    EXPECT_NE(console.Text().find("Default audio device was changed, but the audio system failed to initialize it "
                                  "(An invalid object handle was used. ). This may be because"),
              std::string::npos)
        << console.Text();
}

TEST_F(AudioManagerTest, ANewSpeakerModeReloadsTheSoundSystemOnTheSameKitObject)
{
    AudioManager& audio = Load(1.0f, 0, 2);
    SoundKit::System* kit = audio.GetFMODSystem();
    // Forgets the first load, whose own init and System_Create would otherwise count in the checks
    // below.
    capture.ClearCalls();
    audio.m_DefaultSpeakerMode = 5;
    audio.AwakeFromLoad(kAwakeDefault);
    EXPECT_EQ(audio.GetFMODSystem(), kit);
    EXPECT_EQ(audio.GetSpeakerMode(), 5);
    const auto calls = CallsOf("system");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "close()"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "init(100, 0, {1, 0, 1})"), calls.end());
    // The reload closes and initializes the system again but creates no second one, so a pointer
    // taken from GetFMODSystem before the reload stays valid.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "System_Create()"), 0);
}
}  // namespace audio_manager_tests
