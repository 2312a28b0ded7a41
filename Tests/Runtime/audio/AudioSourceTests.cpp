/*
 * Tests audio sources against a real audio manager whose sound output is captured in memory, so
 * that a test can read back both the kit calls made and the samples mixed. The fixture puts its
 * own manager into the global context for each test and takes it out again afterwards. A typical
 * test builds a clip and a source, starts it, calls the manager's Update to bring scheduling and
 * distance effects to the channel, renders some time, then checks channel state, call log or
 * signal level. The mixer clock advances as a test renders, so the order of Play, Update and
 * Render decides the results. A derived fixture adds the scripting bridge and drives the same
 * sources through their script objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/AudioSourceCalls.h"
#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioBindings.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioFilters.h"
#include "Runtime/audio/AudioListener.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/IAudio.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/InternalCalls.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SoundFixtures.h"

namespace audio_source_tests
{
using SoundKit::MemoryCapture;

// Owns the manager, the capture and whatever the Make helpers create. Tests get references and
// must not destroy these objects themselves, since TearDown destroys each recorded pointer once.
class AudioSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that TearDown can put back whatever manager the rest of the test program was
        // using.
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        // Installed before the manager awakes, so the capture is in place by the time the manager
        // starts up.
        MemoryCapture::Install(&capture);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Fixes the mixer block at 512 samples. The expected clock values depend on it: rendering
        // 0.5 s at 48 kHz advances the clock by 47 whole blocks, 24064 samples, and not by 24000.
        manager->m_DSPBufferSize = 512;
        SetManagerInContext(kAudioManagerSlot, manager);
        // Comes last, when the buffer size is set and the context slot already answers with this
        // manager.
        manager->AwakeFromLoad(kAwakeDefault);
    }

    void TearDown() override
    {
        // Users go before what they use: the sources on these game objects first, then the clips
        // they refer to, then the manager, and the capture at the very end.
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        for (Object* clip : m_Clips)
            DestroySingleObject(clip);
        // The slot is restored before the manager is destroyed, so the context never holds a
        // pointer to a destroyed manager.
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
        MemoryCapture::Install(nullptr);
    }

    // Makes a game object at the given position and records it for TearDown. Two objects may share
    // a name, as two sources made by MakeSource do.
    GameObject& MakeObject(const char* name, const Vector3f& position)
    {
        GameObject& gameObject = GameObjectTestClasses::MakeGameObject(name);
        static_cast<Transform*>(gameObject.GetTransformComponent())->SetPosition(position);
        m_GameObjects.push_back(&gameObject);
        return gameObject;
    }

    // Adds a component through the same AddComponent path the engine uses, with T::kClassID
    // choosing the class, so T must be the type registered under that id for the cast to hold.
    template <class T>
    T& Add(GameObject& gameObject)
    {
        std::string error;
        auto* component = static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, &error));
        // An EXPECT rather than an ASSERT, because gtest's fatal assertions return without a value
        // and so cannot be used in a function that returns one.
        EXPECT_EQ(error, "");
        return *component;
    }

    // A 2D or 3D clip of a mono 16-bit sine.
    AudioClip& MakeClip(double frequency, double seconds, int rate, float amplitude, bool is3D = true)
    {
        auto* clip = static_cast<AudioClip*>(
            CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Recorded before the sound is loaded, so the clip is still destroyed in TearDown when
        // loading fails.
        m_Clips.push_back(clip);
        // The rate is given twice, to generate the sine and to label the WAV. Both must agree, or
        // the tone would play at another frequency and length than asked for.
        const auto wav = SoundFixtures::MakeWav(SoundFixtures::Sine(frequency, seconds, rate, amplitude), rate, 1);
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), is3D, false, AudioClip::kDecompressOnLoad, 20, 0));
        return *clip;
    }

    // A source on its own game object, not playing on awake.
    AudioSource& MakeSource(const Vector3f& position, AudioClip* clip)
    {
        AudioSource& source = Add<AudioSource>(MakeObject("Speaker", position));
        // With play on awake off, a test decides by its own Play call when the first channel
        // appears. The clip may be null, for tests that need no sound.
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        return source;
    }

    // Returns the logged calls made on channels, in order, each as text with its arguments, such
    // as "setReverbLevel(-10000)". Channels are not told apart, so a test with several sources
    // cannot see from this which one was called.
    std::vector<std::string> ChannelCalls()
    {
        std::vector<std::string> calls;
        for (const SoundKit::KitCall& call : capture.Calls())
            if (call.object == "channel")
                calls.push_back(call.call);
        return calls;
    }

    // Advances the mixer by the given time and returns just the samples of that stretch, left and
    // right interleaved. Earlier samples are dropped, but playback positions and the mixer clock
    // carry on from the previous call.
    std::vector<float> Render(double seconds)
    {
        capture.ClearSamples();
        capture.RenderSeconds(seconds);
        return capture.Samples();
    }

    // Declared as a member so that it outlives TearDown, which uninstalls it as its last step.
    MemoryCapture capture;
    AudioManager* manager = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<Object*> m_Clips;
    Object* m_PreviousManager = nullptr;
};

// Checks the gain formula directly, with no channel involved. Logarithmic gain is min / (min +
// scale * (distance - min)): at distance 2 with scale 2 that is 1 / (1 + 2 * 1) = 1/3. Linear gain
// falls from 1 at the minimum to 0 at the maximum: at 250.5 it is 1 - 249.5 / 499 = 0.5. Nearer
// than the minimum the gain stays 1, and a linear range of no width (4 to 4) also gives 1 and no
// division by zero. A mode outside the known ones, here 3, leaves the sound at full gain.
TEST_F(AudioSourceTest, RolloffFollowsTheSourcesMode)
{
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), nullptr);
    const struct
    {
        int mode;
        float minDistance, maxDistance, rolloffScale, distance, gain;
    } cases[] = {
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 0.5f, 1.0f},
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 1, 1.0f},
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 2, 0.5f},
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 10, 0.1f},
        {AudioSource::kRolloffLogarithmic, 1, 500, 2, 2, 1.0f / 3.0f},
        {AudioSource::kRolloffLinear, 1, 500, 1, 250.5f, 0.5f},
        {AudioSource::kRolloffLinear, 1, 500, 1, 600, 0.0f},
        {AudioSource::kRolloffLinear, 4, 4, 1, 100, 1.0f},
        {AudioSource::kRolloffCustom, 1, 500, 1, 250, 0.5f},
        {3, 1, 500, 1, 400, 1.0f},
    };
    for (const auto& c : cases)
    {
        // The fields are written directly, past the setters, so that even the unknown mode 3
        // reaches the calculation as it stands.
        source.m_RolloffMode = c.mode;
        source.m_MinDistance = c.minDistance;
        source.m_MaxDistance = c.maxDistance;
        manager->m_RolloffScale = c.rolloffScale;
        EXPECT_NEAR(AudioSource::CalculateRolloff(source, c.distance), c.gain, 1e-6f)
            << "mode " << c.mode << " at " << c.distance << " scale " << c.rolloffScale;
    }
    manager->m_RolloffScale = 1.0f;
}

// The kit's rolloff callback finds the source behind a channel, its main channel or a one-shot
// (the marked record), and answers that source's rolloff at the distance; a mode set since is
// the one used; a channel without an owner is silent.
TEST_F(AudioSourceTest, TheRolloffCallbackAnswersTheGainOfTheChannelsSource)
{
    AudioClip& clip = MakeClip(440, 1.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    source.m_MinDistance = 1.0f;
    source.m_MaxDistance = 500.0f;
    source.SetRolloffMode(AudioSource::kRolloffLinear);
    // Looping keeps the main channel alive, and nothing is rendered here, so both channels stay
    // valid throughout the cases.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(clip, 1.0f);
    // An ASSERT, since the one-shot list is indexed just below and an empty list would be read out
    // of bounds.
    ASSERT_EQ(source.GetOneShots().size(), 1u);
    const SoundKit::Channel main = source.GetMainChannel();
    const SoundKit::Channel oneShot = source.GetOneShots()[0]->channel;
    const struct
    {
        int mode;
        float distance;
        float gain;
    } cases[] = {
        {AudioSource::kRolloffLinear, 250.5f, 0.5f},
        {AudioSource::kRolloffLinear, 600.0f, 0.0f},
        {AudioSource::kRolloffLogarithmic, 4.0f, 0.25f},
        {AudioSource::kRolloffLogarithmic, 0.5f, 1.0f},
    };
    for (const auto& c : cases)
    {
        // The mode changes while both channels play, and the same channel handles are asked again.
        // This shows that the callback reads the mode from the source on each call and keeps no
        // copy from when the channel started.
        source.SetRolloffMode(c.mode);
        EXPECT_NEAR(AudioSource::RolloffCallback(main, c.distance), c.gain, 1e-6f) << "main at " << c.distance;
        EXPECT_NEAR(AudioSource::RolloffCallback(oneShot, c.distance), c.gain, 1e-6f) << "one-shot at " << c.distance;
    }
    EXPECT_EQ(AudioSource::RolloffCallback(SoundKit::Channel(), 2.0f), 0.0f);
}

// Expects the product of volume and rolloff in the mixed samples: 0.8 * (1 / 10) = 0.08 with the
// default logarithmic curve and minimum distance 1. Straight ahead, neither ear may be favoured,
// so left and right must both reach that level.
TEST_F(AudioSourceTest, ASourceTenUnitsAheadIsHeardAtItsRolloffOnBothSides)
{
    Add<AudioListener>(MakeObject("Ears", Vector3f(0, 0, 0)));
    AudioClip& clip = MakeClip(440, 1.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 10), &clip);
    source.SetVolume(0.8f);
    source.SetLoop(true);
    source.Play();
    manager->Update();
    const auto samples = Render(0.5);
    const double left = SoundFixtures::Rms(SoundFixtures::LeftChannel(samples, 1024));
    std::vector<float> right;
    // Starts at frame 1024 so that the beginning of the sound does not count toward the level. In
    // interleaved stereo the right sample of frame i is at i * 2 + 1.
    for (size_t i = 1024; i < samples.size() / 2; ++i)
        right.push_back(samples[i * 2 + 1]);
    // The RMS of a sine is its amplitude divided by the square root of 2. The checks below allow 2
    // percent around the expected level.
    const double clipRms = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(left, 0.08 * clipRms, 0.08 * clipRms * 0.02);
    EXPECT_NEAR(SoundFixtures::Rms(right), 0.08 * clipRms, 0.08 * clipRms * 0.02);
}

// Source settings must reach channels that are already playing. A one-shot's volume is the source
// volume times its own scale, 0.8 * 0.5 = 0.4, and it follows later volume changes. Pitch scales
// the clip's own rate, 22050 * 2 = 44100.
TEST_F(AudioSourceTest, ChannelsTakeTheSourcesParameters)
{
    AudioClip& clip = MakeClip(440, 1.0, 22050, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    source.SetVolume(0.8f);
    source.PlayOneShot(clip, 0.5f);
    ASSERT_EQ(source.GetOneShots().size(), 1u);
    SoundKit::Channel oneShot = source.GetOneShots()[0]->channel;
    float volume = 0.0f;
    oneShot.getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.4f);
    // With the source at full volume the one-shot's own scale is left, 1.0 * 0.5 = 0.5, so the
    // scale must be remembered for as long as the one-shot plays.
    source.SetVolume(1.0f);
    oneShot.getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.5f);

    source.Play();
    float frequency = 0.0f;
    source.SetPitch(2.0f);
    source.GetMainChannel().getFrequency(&frequency);
    EXPECT_FLOAT_EQ(frequency, 44100.0f);
    ConsoleCapture console;
    source.SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(console.Text().find("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"),
              std::string::npos);
    // A refused value leaves the pitch set before it, not the default of 1.
    EXPECT_FLOAT_EQ(source.GetPitch(), 2.0f);

    // Play on a playing source restarts its main channel and keeps the one-shots; a clip change
    // stops everything.
    source.Play();
    EXPECT_EQ(source.GetOneShots().size(), 1u);
    source.SetClip(nullptr);
    EXPECT_TRUE(source.GetOneShots().empty());
    EXPECT_FALSE(source.GetMainChannel());
    // Once the clip change has stopped the last channel, the source must also leave the manager's
    // list of active sources.
    EXPECT_EQ(manager->GetActiveSourceCount(), 0);
}

// Values that are no number would reach every channel as such: a setter refuses one as SetPitch
// does, and one read from a file takes the field's default.
TEST_F(AudioSourceTest, ValuesThatAreNoNumberAreRefusedBySettersAndHeldAtTheirDefaultsWhenRead)
{
    AudioClip& clip = MakeClip(440, 1.0, 22050, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    // The values set here differ from the defaults checked at the end, so a setter that fell back
    // to a default on NaN would not pass for one that refused it.
    source.SetVolume(0.5f);
    source.SetMinDistance(2.0f);
    source.SetMaxDistance(20.0f);
    source.SetPan(0.25f);
    source.SetDopplerLevel(2.0f);
    source.Play();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ConsoleCapture console;
    source.SetVolume(nan);
    source.SetMinDistance(nan);
    source.SetMaxDistance(nan);
    source.SetPan(nan);
    source.SetDopplerLevel(nan);
    // A one-shot has no earlier volume scale to fall back on, so a NaN scale starts no one-shot at
    // all.
    source.PlayOneShot(clip, nan);
    EXPECT_TRUE(source.GetOneShots().empty());
    for (const char* line : {"Attempt to set a one-shot's volume scale to NaN value in AudioSource::PlayOneShot ignored!",
                             "Attempt to set volume to NaN value in AudioSource::SetVolume ignored!",
                             "Attempt to set minimum distance to NaN value in AudioSource::SetMinDistance ignored!",
                             "Attempt to set maximum distance to NaN value in AudioSource::SetMaxDistance ignored!",
                             "Attempt to set pan to NaN value in AudioSource::SetPan ignored!",
                             "Attempt to set doppler level to NaN value in AudioSource::SetDopplerLevel ignored!"})
        EXPECT_NE(console.Text().find(line), std::string::npos) << line;
    EXPECT_EQ(source.m_Volume, 0.5f);
    EXPECT_EQ(source.m_MinDistance, 2.0f);
    EXPECT_EQ(source.m_MaxDistance, 20.0f);
    EXPECT_EQ(source.m_Pan, 0.25f);
    EXPECT_EQ(source.m_DopplerLevel, 2.0f);
    // The channel is asked too, since an unchanged field alone would not show that NaN was kept
    // from the mixer.
    float volume = 0.0f;
    source.GetMainChannel().getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.5f);

    console.Clear();
    // Writes NaN past the setters, the way values arrive from a file, and then runs the
    // CheckConsistency pass that repairs them.
    for (float* field : {&source.m_Volume, &source.m_Pitch, &source.m_DopplerLevel, &source.m_MinDistance,
                         &source.m_MaxDistance, &source.m_Pan})
        *field = nan;
    source.CheckConsistency();
    EXPECT_NE(console.Text().find("AudioSource: \"MaxDistance\" is NaN; set to 500"), std::string::npos)
        << console.Text();
    EXPECT_EQ(source.m_Volume, 1.0f);
    EXPECT_EQ(source.m_Pitch, 1.0f);
    EXPECT_EQ(source.m_DopplerLevel, 1.0f);
    EXPECT_EQ(source.m_MinDistance, 1.0f);
    EXPECT_EQ(source.m_MaxDistance, 500.0f);
    EXPECT_EQ(source.m_Pan, 0.0f);
}

// Pausing keeps the channel and its position. Play then continues on it, in contrast to Play on a
// source that is already playing, which restarts the main channel.
TEST_F(AudioSourceTest, PauseThenPlayResumesWhereItStopped)
{
    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    source.Play();
    manager->Update();
    Render(0.25);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    unsigned int paused = 0, resumed = 0;
    source.GetMainChannel().getPosition(&paused, SoundKit::kTimeUnitPcm);
    // Renders another quarter second while paused. If the channel kept running, the position read
    // after Play would be ahead of the one noted before.
    Render(0.25);
    const SoundKit::Channel channel = source.GetMainChannel();
    source.Play();
    // The same channel handle shows a resume; a restart on a new channel could report a position
    // of its own.
    EXPECT_EQ(source.GetMainChannel(), channel);
    source.GetMainChannel().getPosition(&resumed, SoundKit::kTimeUnitPcm);
    EXPECT_EQ(resumed, paused);
    EXPECT_TRUE(source.IsPlaying());
}

// A 0.05 s clip ends by itself within the 0.2 s rendered. IsPlaying must notice this before any
// further Update, while the main channel is let go by the next Update.
TEST_F(AudioSourceTest, AnEndedClipStopsPlayingWithoutACallFromTheSource)
{
    AudioClip& clip = MakeClip(440, 0.05, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    source.Play();
    manager->Update();
    Render(0.2);
    // Clears the log so that the loop below judges just what IsPlaying and Update do after the
    // end. Neither may stop a channel that has already finished.
    capture.ClearCalls();
    EXPECT_FALSE(source.IsPlaying());
    manager->Update();
    EXPECT_FALSE(source.GetMainChannel());
    for (const std::string& call : ChannelCalls())
        EXPECT_NE(call, "stop()");
}

// Both ways of starting a sound are refused, and each logs its own warning, which is why the text
// is searched a second time past the first hit.
TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlay)
{
    AudioClip& clip = MakeClip(440, 1.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    source.SetEnabled(false);
    ConsoleCapture console;
    source.Play();
    source.PlayOneShot(clip, 1.0f);
    EXPECT_FALSE(source.GetMainChannel());
    EXPECT_TRUE(source.GetOneShots().empty());
    const std::string text = console.Text();
    const size_t first = text.find("Can not play a disabled audio source");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("Can not play a disabled audio source", first + 1), std::string::npos);
}

TEST_F(AudioSourceTest, AStartOffsetStartsOnTheMixerClockAfterTheNextUpdate)
{
    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    // A negative argument is a delay in seconds, so -1.0 asks for a start one second later. Play
    // does not fix the start time; the next Update does, counting from the mixer clock at that
    // moment.
    source.Play(-1.0);
    // Moves the clock on between Play and Update. A start counted from Play would then come out
    // earlier than the expected value.
    Render(0.1);
    unsigned int high = 0, low = 0;
    manager->GetFMODSystem()->getDSPClock(&high, &low);
    // The kit hands out its 64-bit sample clock in two 32-bit halves. The cast comes before the
    // shift, since shifting a 32-bit value by 32 is undefined.
    const uint64_t now = (static_cast<uint64_t>(high) << 32) | low;
    manager->Update();
    EXPECT_TRUE(source.IsStartScheduled());
    source.GetMainChannel().getDelay(1, &high, &low);
    // One second at the mixer's 48 kHz is 48000 clock samples.
    EXPECT_EQ((static_cast<uint64_t>(high) << 32) | low, now + 48000);

    // The global pause silences; resuming moves the scheduled start later by the pause.
    manager->SetPause(true);
    EXPECT_EQ(manager->GetPausedSourceCount(), 1);
    const auto silent = Render(0.5);
    EXPECT_EQ(SoundFixtures::Rms(silent), 0.0);
    manager->SetPause(false);
    source.GetMainChannel().getDelay(1, &high, &low);
    // The pause lasted 0.5 s, or 24000 samples, but the clock moves in blocks of 512: 24000 / 512
    // = 46.875, rounded up to 47 blocks, is 24064. The start moves by what the clock really
    // counted, so the full delay still remains.
    EXPECT_EQ((static_cast<uint64_t>(high) << 32) | low, now + 48000 + 24064);
    EXPECT_EQ(manager->GetActiveSourceCount(), 1);
}

// The end of a global pause must resume just the sources that the global pause itself stopped.
// Were each paused source resumed, a game pausing and unpausing would restart sounds the player
// had paused on purpose.
TEST_F(AudioSourceTest, ASourcePausedOnItsOwnStaysPausedAfterTheGlobalPause)
{
    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    AudioSource& mine = MakeSource(Vector3f(0, 0, 0), &clip);
    AudioSource& other = MakeSource(Vector3f(0, 0, 0), &clip);
    mine.Play();
    other.Play();
    manager->Update();
    mine.Pause();
    manager->SetPause(true);
    manager->SetPause(false);
    EXPECT_FALSE(mine.IsPlaying());
    EXPECT_TRUE(other.IsPlaying());
    // Asks the channel as well, so that a source that calls itself playing over a channel still
    // paused would fail.
    bool paused = false;
    other.GetMainChannel().getPaused(&paused);
    EXPECT_FALSE(paused);
}

// Velocity is the distance moved since the last update times the inverse time step. Here 0.5 units
// in a step of 0.02 s give 0.5 * 50 = 25 units per second.
TEST_F(AudioSourceTest, AMovingSourceReportsItsDisplacementTimesTheInverseStep)
{
    Object* previousTime = GetManagerPointerFromContext(kTimeManagerSlot);
    auto* time = CreateObjectOfType<TimeManager>(kMemManager);
    SetManagerInContext(kTimeManagerSlot, time);
    time->ResetTime();
    time->SetFixedTimestep(0.02f);
    // Takes one fixed step, so that the 0.02 s step is the current one when velocities are worked
    // out.
    ASSERT_TRUE(time->StepFixedTime());

    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    GameObject& speaker = MakeObject("Speaker", Vector3f(1, 0, 0));
    AudioSource& source = Add<AudioSource>(speaker);
    source.SetPlayOnAwake(false);
    source.SetClip(&clip);
    source.AwakeFromLoad(kAwakeLoadedFromDisk);
    source.Play();
    // Starts at 9 so that the 0 expected next must have been written by the call and cannot be a
    // leftover.
    SoundKit::Vector position, velocity{9, 9, 9};
    source.GetMainChannel().get3DAttributes(&position, &velocity);
    // The source begins at x = 1 and still reports no speed. Measured from the origin, its first
    // position would count as a move of 1 unit and give 50.
    EXPECT_FLOAT_EQ(velocity.x, 0.0f);
    static_cast<Transform*>(speaker.GetTransformComponent())->SetPosition(Vector3f(1.5f, 0, 0));
    manager->Update();
    source.GetMainChannel().get3DAttributes(&position, &velocity);
    EXPECT_FLOAT_EQ(position.x, 1.5f);
    EXPECT_FLOAT_EQ(velocity.x, 0.5f * 50.0f);

    // Puts the former time manager back before destroying this one, so the context is not left
    // pointing at a destroyed object.
    SetManagerInContext(kTimeManagerSlot, previousTime);
    DestroySingleObject(time);
}

// The curve is read at distance divided by maximum distance, and a higher value means a lower
// cutoff. At the listener it gives 0 and a cutoff of 22000; at 50 of 50 units it gives 1 and a
// cutoff of 10.
TEST_F(AudioSourceTest, ALowPassCurveDrivesTheCutoffByDistance)
{
    Add<AudioListener>(MakeObject("Ears", Vector3f(0, 0, 0)));
    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    auto& lowPass = Add<AudioLowPassFilter>(*source.GetGameObject());
    // Replaces the default curve with an empty one first, so the two keys added here are the whole
    // curve.
    lowPass.GetCustomLowpassLevelCurve() = AnimationCurve<float>();
    lowPass.GetCustomLowpassLevelCurve().AddKey(Keyframe<float>(0.0f, 0.0f));
    lowPass.GetCustomLowpassLevelCurve().AddKey(Keyframe<float>(1.0f, 1.0f));
    source.SetMaxDistance(50.0f);
    source.Play();
    manager->Update();
    EXPECT_FLOAT_EQ(lowPass.m_CutoffFrequency, 22000.0f);
    static_cast<Transform*>(source.GetGameObject()->GetTransformComponent())->SetPosition(Vector3f(0, 0, 50));
    manager->Update();
    EXPECT_NEAR(lowPass.m_CutoffFrequency, 10.0f, 1e-3f);
}

// Minimum and maximum distance 0 leave no range to place the source in: at the listener it is at
// the near end of its curves, not at no number.
TEST_F(AudioSourceTest, ASourceWithoutADistanceRangeAtTheListenerIsAtTheNearEndOfItsCurves)
{
    Add<AudioListener>(MakeObject("Ears", Vector3f(0, 0, 0)));
    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    auto& lowPass = Add<AudioLowPassFilter>(*source.GetGameObject());
    lowPass.GetCustomLowpassLevelCurve() = AnimationCurve<float>();
    lowPass.GetCustomLowpassLevelCurve().AddKey(Keyframe<float>(0.0f, 0.0f));
    lowPass.GetCustomLowpassLevelCurve().AddKey(Keyframe<float>(1.0f, 1.0f));
    // The pan curve differs at its two ends, 0.25 near and 1 far, and so does the low-pass curve.
    // Each check therefore tells the near end from the far end, and 0 / 0 as a curve position
    // would give neither.
    source.GetCustomPanLevelCurve() = AnimationCurve<float>();
    source.GetCustomPanLevelCurve().AddKey(Keyframe<float>(0.0f, 0.25f));
    source.GetCustomPanLevelCurve().AddKey(Keyframe<float>(1.0f, 1.0f));
    source.SetMinDistance(0.0f);
    source.SetMaxDistance(0.0f);
    source.Play();
    // Forgets what Play sent, so the pan level found below must come from Update.
    capture.ClearCalls();
    manager->Update();
    EXPECT_FLOAT_EQ(lowPass.m_CutoffFrequency, 22000.0f);
    const std::vector<std::string> calls = ChannelCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "set3DPanLevel(0.25)"), calls.end()) << ::testing::PrintToString(calls);
}

// Plays a 5000 Hz tone against a 1000 Hz low-pass on the listener. Through the filter less than a
// tenth of the tone may remain; with the bypass on it must come out at the clip's full amplitude
// of 0.5.
TEST_F(AudioSourceTest, TheListenersLowPassSkipsASourceThatBypassesListenerEffects)
{
    GameObject& ears = MakeObject("Ears", Vector3f(0, 0, 0));
    Add<AudioListener>(ears);
    auto& lowPass = Add<AudioLowPassFilter>(ears);
    lowPass.m_CutoffFrequency = 1000.0f;
    // The cutoff was written straight to the field, so Update is called to pass it on before
    // anything is rendered.
    lowPass.Update();
    // A 2D clip, so that distance and panning do not change the level and the filter alone
    // accounts for the difference.
    AudioClip& clip = MakeClip(5000, 1.0, 48000, 0.5f, false);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    source.SetLoop(true);
    source.Play();
    manager->Update();
    const double filtered = SoundFixtures::ToneLevel(SoundFixtures::LeftChannel(Render(0.3), 4096), 5000, 48000);
    // Set while the source plays, with no manager Update before the next render: the switch has to
    // take effect on the running channel.
    source.SetBypassListenerEffects(true);
    const double bypassed = SoundFixtures::ToneLevel(SoundFixtures::LeftChannel(Render(0.3), 4096), 5000, 48000);
    EXPECT_NEAR(bypassed, 0.5, 0.01);
    EXPECT_LT(filtered, bypassed * 0.1);
}

TEST_F(AudioSourceTest, AFilterAddedToTheListenersGameObjectGoesOverTheEffectsBranchAtOnce)
{
    GameObject& ears = MakeObject("Ears", Vector3f(0, 0, 0));
    Add<AudioListener>(ears);
    // Clears the log after the listener is added, so the addDSP call found below belongs to the
    // echo filter. No Update runs in between, which is what "at once" means here.
    capture.ClearCalls();
    auto& echo = Add<AudioEchoFilter>(ears);
    ASSERT_NE(echo.GetDSP(), nullptr);
    EXPECT_TRUE(capture.Logged("FX_IgnoreVol", "addDSP()"));
    EXPECT_EQ(manager->GetListener(), ears.QueryComponent<AudioListener>());
}

TEST_F(AudioSourceTest, BypassingReverbZonesMutesTheReverbSend)
{
    AudioClip& clip = MakeClip(440, 1.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    // Playing first gives the source a channel, since the setting is checked by the call that the
    // channel receives.
    source.Play();
    capture.ClearCalls();
    source.SetBypassReverbZones(true);
    const auto calls = ChannelCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setReverbLevel(-10000)"), calls.end());
}

// Goes through the module interface in place of the manager pointer, then checks the result on the
// fixture's manager. This shows that the module works on the manager installed in the context.
TEST_F(AudioSourceTest, ThePlayersAudioStepsReachTheManagerThroughTheModule)
{
    ASSERT_NE(GetIAudio(), nullptr);
    EXPECT_TRUE(GetIAudio()->IsAudioFormatSupported("wav"));
    EXPECT_FALSE(GetIAudio()->IsAudioFormatSupported("ogg"));
    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    AudioSource& source = MakeSource(Vector3f(0, 0, 0), &clip);
    // Asks for a start half a second later. It becomes scheduled when the module's Update reaches
    // the manager.
    source.Play(-0.5);
    GetIAudio()->Update();
    EXPECT_TRUE(source.IsStartScheduled());
    GetIAudio()->SetPause(true);
    EXPECT_TRUE(manager->GetPause());
    EXPECT_EQ(manager->GetPausedSourceCount(), 1);
    GetIAudio()->SetPause(false);
    EXPECT_EQ(manager->GetActiveSourceCount(), 1);
}

// The script members, called the way script code calls them.
class AudioScriptTest : public AudioSourceTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the audio manager is in place before scripting and the
        // audio bindings are set up.
        AudioSourceTest::SetUp();
        BridgeTests::SetUpScripting();
        RegisterInternalCallGroups(GetAudioBindingGroups());
    }
    // The engine source and its script object.
    std::pair<AudioSource*, RevazErevav::AudioSource*> MakeScriptSource(AudioClip* clip)
    {
        // Both pointers of the pair stand for the same source, so a test can act through the
        // script object and check the engine side. The game object owns the source, and TearDown
        // destroys it.
        AudioSource& source = MakeSource(Vector3f(0, 0, 0), clip);
        return {&source, ScriptViewAs<RevazErevav::AudioSource>(GetScriptingWrapper(&source))};
    }
};

// The script argument is a delay counted in samples at 44100 per second, whatever the clip's rate.
// 44100 is thus one second, or 48000 samples of the mixer clock, although this clip itself runs at
// 48000.
TEST_F(AudioScriptTest, PlayWithADelayWarnsAndStartsASecondAfterTheNextUpdate)
{
    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    auto [source, script] = MakeScriptSource(&clip);
    ConsoleCapture console;
    script->Play();
    // Play without an argument must not give the deprecation warning.
    EXPECT_EQ(console.Text(), "");
    manager->Update();
    EXPECT_FALSE(source->IsStartScheduled());

    script->Play(44100);
    EXPECT_NE(console.Text().find("Delayed playback via the optional argument of Play is deprecated. Use "
                                  "PlayDelayed instead!"),
              std::string::npos);
    unsigned int high = 0, low = 0;
    manager->GetFMODSystem()->getDSPClock(&high, &low);
    const uint64_t now = (static_cast<uint64_t>(high) << 32) | low;
    manager->Update();
    source->GetMainChannel().getDelay(1, &high, &low);
    EXPECT_EQ((static_cast<uint64_t>(high) << 32) | low, now + 48000);
}

// A delay of more samples than the mixer clock can count stays silent: it neither wraps to a start
// now, nor comes back round when a pause moves it later.
TEST_F(AudioScriptTest, PlayWithTheLargestDelayNeverStarts)
{
    AudioClip& clip = MakeClip(440, 2.0, 48000, 0.5f);
    auto [source, script] = MakeScriptSource(&clip);
    // Converting this delay to the 48 kHz mixer clock multiplies it by 48000 / 44100, which no
    // longer fits in 64 bits. The start is held at the largest clock value instead of wrapping to
    // a small one.
    script->Play(std::numeric_limits<uint64_t>::max());
    manager->Update();
    ASSERT_TRUE(source->IsStartScheduled());
    unsigned int high = 0, low = 0;
    source->GetMainChannel().getDelay(1, &high, &low);
    EXPECT_EQ((static_cast<uint64_t>(high) << 32) | low, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(SoundFixtures::Rms(Render(0.25)), 0.0);

    // Ending a pause adds the paused time to a scheduled start. Added to the largest value it
    // would wrap to a start already past, and the sound would begin at once, so the value has to
    // stay where it is.
    manager->SetPause(true);
    Render(0.25);
    manager->SetPause(false);
    source->GetMainChannel().getDelay(1, &high, &low);
    EXPECT_EQ((static_cast<uint64_t>(high) << 32) | low, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(SoundFixtures::Rms(Render(0.25)), 0.0);
}

// The script side does its own checks before the engine source is reached: infinite pitch is
// refused as well as NaN, with messages that name the script as the origin.
TEST_F(AudioScriptTest, PitchClipAndOneShotGuards)
{
    AudioClip& clip = MakeClip(440, 1.0, 22050, 0.5f);
    auto [source, script] = MakeScriptSource(&clip);
    script->set_pitch(1.5f);
    ConsoleCapture console;
    script->set_pitch(std::numeric_limits<float>::infinity());
    EXPECT_NE(console.Text().find("Attempt to set pitch to infinite value from script ignored!"), std::string::npos);
    script->set_pitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(console.Text().find("Attempt to set pitch to NaN value from script ignored!"), std::string::npos);
    // Both refused values leave the last valid pitch in force.
    EXPECT_FLOAT_EQ(script->get_pitch(), 1.5f);

    console.Clear();
    script->PlayOneShot(nullptr);
    EXPECT_TRUE(source->GetOneShots().empty());
    EXPECT_EQ(console.Text(), "") << "a one-shot without a clip is silent";
    EXPECT_NE(script->get_clip(), nullptr);
    // Clearing the clip from script must show on both sides, as null to the script and as null on
    // the engine source.
    script->set_clip(nullptr);
    EXPECT_EQ(script->get_clip(), nullptr);
    EXPECT_EQ(source->GetClip(), nullptr);
}
}  // namespace audio_source_tests
