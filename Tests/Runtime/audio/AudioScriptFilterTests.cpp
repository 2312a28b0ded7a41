// Scripts with "OnAudioFilterRead" as filters: on a source's chain, played as a source's sound
// without a clip, throwing, and destroyed while the mixer runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioBindings.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioCustomFilter.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/audio/SoundDataCallbacks.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ClassIDs.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ComponentQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/scripting/bindings/ObjectBindings.h"
#include "Runtime/scripting/bindings/TimeBindings.h"
#include "Runtime/scripting/bindings/TransformBindings.h"
#include "ScriptEngine/Audio.h"
#include "Tests/Runtime/scripting/ScriptBehaviourTestClasses.h"
#include "Tests/Support/ScriptExceptionText.h"
#include "Tests/Support/SoundFixtures.h"

namespace audio_script_filter_tests
{
// What the filters saw in their last call.
std::atomic<int> gLastLength{0};
std::atomic<int> gLastChannels{0};
// Counts calls of HalvingFilter alone; the other filters leave these three values untouched. They
// are atomic because the device fixture runs filters on the mixer's thread while the test reads
// them.
std::atomic<int> gCalls{0};

// Changes the block in place: the array carries the input in and the result out.
class HalvingFilter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HalvingFilter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AudioTests", "HalvingFilter")
public:
    void OnAudioFilterRead(ScriptArrayOf<float>* data, int32_t channels)
    {
        gLastLength = data->GetLength();
        gLastChannels = channels;
        ++gCalls;
        for (float& sample : *data)
            sample *= 0.5f;
    }
};

// A 500 Hz sine of amplitude 0.25 on every channel.
class SineFilter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SineFilter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AudioTests", "SineFilter")
public:
    // Ignores what comes in and overwrites it. The loop condition admits whole frames only, so a
    // remainder shorter than one frame is not written. At 48000 frames a second one period of 500
    // Hz takes 96 frames.
    void OnAudioFilterRead(ScriptArrayOf<float>* data, int32_t channels)
    {
        for (int32_t i = 0; i + channels <= data->GetLength(); i += channels)
        {
            const float value = 0.25f * static_cast<float>(std::sin(6.283185307179586 * 500.0 * m_Frame++ / 48000.0));
            for (int32_t c = 0; c < channels; ++c)
                (*data)[i + c] = value;
        }
    }
    // Kept across calls so that the wave goes on where the last block ended; starting from 0 in
    // each block would break the tone at the block borders.
    int64_t m_Frame = 0;
};

// Spoils the first sample before raising, so a test can tell whether a half-finished block gets
// out: a 123 among samples of at most 0.5 would show at once in the level.
class ThrowingFilter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ThrowingFilter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AudioTests", "ThrowingFilter")
public:
    void OnAudioFilterRead(ScriptArrayOf<float>* data, int32_t)
    {
        (*data)[0] = 123.0f;
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "no filtering");
    }
};

// Has no OnAudioFilterRead, for the case where a script must not get a filter unit.
class SilentScript : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SilentScript, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AudioTests", "SilentScript")
};

// The reader and position callbacks of a clip fed by script code.
std::atomic<int> gPosition{-1};
// Its methods are static, so the delegates built from them take a null target. gPosition starts at
// -1, a value no test seeks to.
class PcmFeeder : public ScriptObject
{
    SCRIPT_CLASS(PcmFeeder, ScriptObject, kGameAssemblyName, "AudioTests", "PcmFeeder")
public:
    static void Fill(ScriptArrayOf<float>* data)
    {
        for (float& sample : *data)
            sample = 0.25f;
    }
    // Writes 7 before raising, so a block that took over the script's array despite the exception
    // would be noticed.
    static void Fail(ScriptArrayOf<float>* data)
    {
        (*data)[0] = 7.0f;
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "no samples");
    }
    static void Seek(int32_t position) { gPosition = position; }
};

// Methods are listed here so that they can be found by name, as the clip test does with
// ScriptingFindMethod.
SCRIPT_MEMBERS(PcmFeeder)
{
    SCRIPT_METHOD(Fill);
    SCRIPT_METHOD(Fail);
    SCRIPT_METHOD(Seek);
}

SCRIPT_MEMBERS(HalvingFilter)
{
    SCRIPT_METHOD(OnAudioFilterRead);
}
SCRIPT_MEMBERS(SineFilter)
{
    SCRIPT_METHOD(OnAudioFilterRead);
}
SCRIPT_MEMBERS(ThrowingFilter)
{
    SCRIPT_METHOD(OnAudioFilterRead);
}
// The empty list is the point: with no method to find, the behaviour gets no filter.
SCRIPT_MEMBERS(SilentScript) {}

class AudioScriptFilterTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    // The base fixture comes first, since the script side has to stand before audio is added to
    // it. The capture and the block size must be in place before AwakeFromLoad brings up the sound
    // system.
    void SetUp() override
    {
        BehaviourTests::ScriptBehaviourTest::SetUp();
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        SoundKit::MemoryCapture::Install(&capture);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->m_DSPBufferSize = 512;
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
        // The counter is global and would otherwise carry calls over from an earlier test.
        gCalls = 0;
    }
    // The base fixture clears up while the clips and the manager still exist, because its objects
    // may hold sources and filters that use them. The capture is removed last, after the manager
    // that renders into it.
    void TearDown() override
    {
        BehaviourTests::ScriptBehaviourTest::TearDown();
        for (Object* clip : m_Clips)
            DestroySingleObject(clip);
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
        SoundKit::MemoryCapture::Install(nullptr);
    }
    // A null clip is allowed and gives a source that can only play a script filter. Play on awake
    // is off so that the test decides when sound starts.
    AudioSource& AddSource(GameObject& gameObject, AudioClip* clip)
    {
        std::string error;
        auto* source = static_cast<AudioSource*>(AddComponent(gameObject, AudioSource::kClassID, nullptr, &error));
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
        return *source;
    }
    // Exactly one second long, which the one-shot tests rely on when they work out the delay
    // before destruction. The fixture owns the clip through m_Clips.
    AudioClip& MakeSineClip()
    {
        auto* clip = static_cast<AudioClip*>(
            CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Clips.push_back(clip);
        const auto wav = SoundFixtures::MakeWav(SoundFixtures::Sine(440, 1.0, 48000, 0.5f), 48000, 1);
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, 20, 0));
        return *clip;
    }
    // Tests count filter calls and log entries against these 20 blocks, so changing the number
    // means changing their expected 20 and 40 too. At 512 frames a block this renders 10240
    // frames.
    double RenderedRms()
    {
        capture.ClearSamples();
        capture.RenderBlocks(20);
        return SoundFixtures::Rms(SoundFixtures::LeftChannel(capture.Samples(), 1024));
    }

    SoundKit::MemoryCapture capture;
    AudioManager* manager = nullptr;
    std::vector<Object*> m_Clips;
    Object* m_PreviousManager = nullptr;
};

TEST_F(AudioScriptFilterTest, PlayClipAtPointDestroysItsObjectAfterTheClipLengthTimesTheTimeScale)
{
    // PlayClipAtPoint is script code that reaches the engine through internal calls, so the groups
    // it uses are registered before it is called.
    for (std::span<const InternalCallGroup> groups : {GetAudioBindingGroups(), GetObjectBindingGroups(),
                                                      GetComponentQueryBindingGroups(), GetTransformBindingGroups(),
                                                      GetTimeBindingGroups()})
        RegisterInternalCallGroups(groups);
    // Set before the call, since the scale at that moment goes into the delay: 1 second of clip
    // times 2 gives 2 seconds of game time.
    m_Time->SetTimeScale(2.0f);
    AudioClip& clip = MakeSineClip();
    auto* scriptClip = ScriptViewAs<RevazErevav::AudioClip>(GetScriptingWrapper(&clip));
    RevazErevav::AudioSource::PlayClipAtPoint(scriptClip, RevazErevav::Vector3{1, 2, 3}, 0.5f);

    std::vector<Object*> gameObjects;
    FindObjectPointersOfClassID(ClassIDs::kGameObject, &gameObjects, false);
    GameObject* oneShot = nullptr;
    // The test has no handle to the object the call made, so it is looked up by its fixed name.
    for (Object* object : gameObjects)
        if (std::string(object->GetName()) == "One shot audio")
            oneShot = static_cast<GameObject*>(object);
    ASSERT_NE(oneShot, nullptr);
    // The ID outlives the object, so the map can be asked for it after the destruction, when the
    // pointer is no longer valid.
    const InstanceID id = oneShot->GetInstanceID();
    m_Made.push_back(id);
    auto* source = oneShot->QueryComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(static_cast<Transform*>(oneShot->GetTransformComponent())->GetPosition().y, 2.0f);

    // Destroyed once the game time passes twice the clip's second.
    while (m_Time->GetCurTime() < 1.9)
        Frame();
    EXPECT_NE(FindObjectInMap(id), nullptr);
    // The checks at 1.9 and 2.1 bracket the expected 2 seconds, which leaves room for the length
    // of a frame.
    while (m_Time->GetCurTime() < 2.1)
        Frame();
    EXPECT_EQ(FindObjectInMap(id), nullptr);
    m_Time->SetTimeScale(1.0f);
}

// At time scale 0 the one-shot object goes with the next delayed destruction; without a clip it
// is made and left in the scene, playing nothing, and the missing clip raises.
TEST_F(AudioScriptFilterTest, PlayClipAtPointAtTimeScaleZeroGoesAtOnceAndWithoutAClipRaisesAndStays)
{
    for (std::span<const InternalCallGroup> groups : {GetAudioBindingGroups(), GetObjectBindingGroups(),
                                                      GetComponentQueryBindingGroups(), GetTransformBindingGroups(),
                                                      GetTimeBindingGroups()})
        RegisterInternalCallGroups(groups);
    // Searches anew on each call, so the result reflects what exists at that moment.
    const auto oneShots = [] {
        std::vector<Object*> gameObjects;
        FindObjectPointersOfClassID(ClassIDs::kGameObject, &gameObjects, false);
        std::vector<GameObject*> found;
        for (Object* object : gameObjects)
            if (std::string(object->GetName()) == "One shot audio")
                found.push_back(static_cast<GameObject*>(object));
        return found;
    };
    // A leftover from another test would upset the counts below.
    ASSERT_TRUE(oneShots().empty());

    m_Time->SetTimeScale(0.0f);
    AudioClip& clip = MakeSineClip();
    RevazErevav::AudioSource::PlayClipAtPoint(ScriptViewAs<RevazErevav::AudioClip>(GetScriptingWrapper(&clip)),
                                              RevazErevav::Vector3{0, 0, 0}, 1.0f);
    ASSERT_EQ(oneShots().size(), 1u);
    const InstanceID quick = oneShots()[0]->GetInstanceID();
    m_Made.push_back(quick);
    // Time runs again before the frame. The delay was fixed as 1 second times 0 when the clip was
    // played, so the object still goes in this very frame.
    m_Time->SetTimeScale(1.0f);
    Frame();
    EXPECT_EQ(FindObjectInMap(quick), nullptr) << "a delay of 0 seconds";

    EXPECT_EQ(RaisedBy([] { RevazErevav::AudioSource::PlayClipAtPoint(nullptr, RevazErevav::Vector3{0, 0, 0}, 1.0f); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    // One object again, as the first is gone: the script creates the object before it trips over
    // the missing clip, and the exception does not undo that.
    ASSERT_EQ(oneShots().size(), 1u);
    GameObject* left = oneShots()[0];
    m_Made.push_back(left->GetInstanceID());
    auto* source = left->QueryComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->IsPlaying());
    // A single frame was enough to remove the object with a delay of 0, so surviving one shows
    // that no destruction was queued.
    Frame();
    EXPECT_NE(FindObjectInMap(left->GetInstanceID()), nullptr) << "nothing destroys it";
}

// Calls the two stream callbacks directly instead of playing the sound, so the contents of a block
// can be compared exactly.
TEST_F(AudioScriptFilterTest, AClipFedByScriptReadsItsReaderAndIsToldItsPosition)
{
    using Reader = RevazErevav::AudioClip::PCMReaderCallback;
    using Position = RevazErevav::AudioClip::PCMSetPositionCallback;
    AudioClip& clip = MakeSineClip();
    auto* scriptClip = ScriptViewAs<RevazErevav::AudioClip>(GetScriptingWrapper(&clip));
    // The delegates sit on the clip's script wrapper, and the callbacks get there from the sound
    // through its user data.
    scriptClip->m_PCMReaderCallback =
        ScriptDelegateCreate<Reader>(nullptr, ScriptingFindMethod(ScriptClassOf<PcmFeeder>(), "Fill", 1, 0).method);
    scriptClip->m_PCMSetPositionCallback =
        ScriptDelegateCreate<Position>(nullptr, ScriptingFindMethod(ScriptClassOf<PcmFeeder>(), "Seek", 1, 0).method);
    SoundKit::CreateSoundInfo info;
    info.numChannels = 1;
    info.defaultFrequency = 48000;
    info.format = SoundKit::kFormatPcmFloat;
    // The length is in bytes: 48000 mono frames of 4-byte floats make one second.
    info.length = 48000 * 4;
    // This is the link from the kit's sound back to the clip; the callbacks are plain functions
    // and get nothing but the sound.
    info.userData = &clip;
    info.pcmReadCallback = &ScriptPCMReadCallback;
    info.pcmSetPosCallback = &ScriptPCMSetPositionCallback;
    SoundKit::Sound* sound = nullptr;
    ASSERT_EQ(manager->GetFMODSystem()->createSound(nullptr, SoundKit::kModeOpenUser | SoundKit::kModeCreateStream,
                                                    &info, &sound),
              0);
    // Filled with 9, which the reader never writes, so a sample left alone would stand out. The
    // 512 floats are the 2048 bytes asked for below.
    std::vector<float> block(512, 9.0f);
    EXPECT_EQ(ScriptPCMReadCallback(sound, block.data(), 2048), 0);
    EXPECT_EQ(block, std::vector<float>(512, 0.25f));
    EXPECT_EQ(ScriptPCMSetPositionCallback(sound, 0, 777, SoundKit::kTimeUnitPcm), 0);
    EXPECT_EQ(gPosition, 777);

    // A throwing reader is logged and leaves the block as it was.
    scriptClip->m_PCMReaderCallback =
        ScriptDelegateCreate<Reader>(nullptr, ScriptingFindMethod(ScriptClassOf<PcmFeeder>(), "Fail", 1, 0).method);
    m_Console.Clear();
    // Three outcomes can be told apart: 9 means the block was left alone, 7 that the failed
    // script's array was copied, and 0.25 that the old reader still ran.
    std::fill(block.begin(), block.end(), 9.0f);
    EXPECT_EQ(ScriptPCMReadCallback(sound, block.data(), 2048), 0);
    EXPECT_EQ(block, std::vector<float>(512, 9.0f));
    EXPECT_EQ(CountInConsole("no samples"), 1);
    // The test created this sound, so it releases it here, before TearDown destroys the clip named
    // in its user data and the system it came from.
    sound->release();
}

// The same source is rendered twice, first without the filter for a reference level, then with it.
// The length of 1024 is 512 frames of 2 channels, although the clip is mono: the filter sees the
// mixer's layout, not the clip's.
TEST_F(AudioScriptFilterTest, AFilterGetsTheStereoBlockAndHalvingItHalvesTheOutput)
{
    GameObject& speaker = MakeGameObject("Speaker");
    AudioSource& source = AddSource(speaker, &MakeSineClip());
    source.SetLoop(true);
    source.Play();
    manager->Update();
    const double plain = RenderedRms();
    source.Stop(true);
    ASSERT_NE(AddScript(speaker, ScriptClassOf<HalvingFilter>()), nullptr);
    source.Play();
    manager->Update();
    const double halved = RenderedRms();
    EXPECT_EQ(gLastLength, 1024);
    EXPECT_EQ(gLastChannels, 2);
    EXPECT_NEAR(halved, plain * 0.5, plain * 0.01);
}

TEST_F(AudioScriptFilterTest, BlocksOfOtherChannelCountsCopyTheSharedChannelsAndSilenceTheRest)
{
    GameObject& speaker = MakeGameObject("Speaker");
    ::ScriptBehaviour* filter = AddScript(speaker, ScriptClassOf<HalvingFilter>());
    ASSERT_NE(filter, nullptr);
    SoundKit::DspState state;
    // Only the instance is filled in, which is enough for the read callback to find its filter
    // without a mixer.
    state.instance = reinterpret_cast<SoundKit::DSP*>(filter->GetAudioCustomFilterDSP());
    ASSERT_NE(state.instance, nullptr);
    // Each case has 3 frames. Mono 0.2 is halved to 0.1 and followed by a 0 for the second
    // channel; in the stereo case the 0.8 of the second channel is halved too but has nowhere to
    // go.
    const struct
    {
        int inChannels, outChannels;
        std::vector<float> in, expected;
    } cases[] = {
        // Mono into stereo: the script's one channel, then silence where the input had none.
        {1, 2, {0.2f, 0.4f, 0.6f}, {0.1f, 0.0f, 0.2f, 0.0f, 0.3f, 0.0f}},
        // Stereo into mono: only the first channel of each frame.
        {2, 1, {0.2f, 0.8f, 0.4f, 0.8f, 0.6f, 0.8f}, {0.1f, 0.2f, 0.3f}},
    };
    for (const auto& c : cases)
    {
        std::vector<float> in = c.in;
        // Starts at 9 so that a sample the callback fails to write, such as one it should silence,
        // does not pass as 0.
        std::vector<float> out(c.expected.size(), 9.0f);
        EXPECT_EQ(AudioCustomFilter::ReadCallback(&state, in.data(), out.data(), 3, c.inChannels, c.outChannels),
                  SoundKit::kOk);
        // The script is given the input's layout, so the length is 3 for mono and 6 for stereo,
        // whatever the output has.
        EXPECT_EQ(gLastLength, 3 * c.inChannels);
        EXPECT_EQ(gLastChannels, c.inChannels);
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_FLOAT_EQ(out[i], c.expected[i]) << c.inChannels << " into " << c.outChannels << ", sample " << i;
    }
}

TEST_F(AudioScriptFilterTest, AScriptWithoutTheMethodGetsNoFilterAndADisabledOneStaysBypassed)
{
    GameObject& speaker = MakeGameObject("Speaker");
    ::ScriptBehaviour* silent = AddScript(speaker, ScriptClassOf<SilentScript>());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->GetAudioCustomFilterDSP(), nullptr);

    ::ScriptBehaviour* filter = AddScript(speaker, ScriptClassOf<HalvingFilter>());
    ASSERT_NE(filter, nullptr);
    // Disabled before the unit is first asked for: the unit must exist all the same, with bypass
    // on, and enabling the script later switches that same unit back in.
    filter->SetEnabled(false);
    auto* unit = reinterpret_cast<SoundKit::DSP*>(filter->GetAudioCustomFilterDSP());
    ASSERT_NE(unit, nullptr);
    bool bypass = false;
    unit->getBypass(&bypass);
    EXPECT_TRUE(bypass);
    filter->SetEnabled(true);
    unit->getBypass(&bypass);
    EXPECT_FALSE(bypass);
}

TEST_F(AudioScriptFilterTest, AThrowingFilterLogsOncePerBlockAndPassesTheBlock)
{
    GameObject& speaker = MakeGameObject("Speaker");
    AudioSource& source = AddSource(speaker, &MakeSineClip());
    source.SetLoop(true);
    source.Play();
    manager->Update();
    const double plain = RenderedRms();
    source.Stop(true);
    ASSERT_NE(AddScript(speaker, ScriptClassOf<ThrowingFilter>()), nullptr);
    source.Play();
    manager->Update();
    // Cleared right before the render so that the count covers its 20 blocks and nothing logged
    // earlier.
    m_Console.Clear();
    // The level matches the plain one, so neither silence nor the 123 written before the exception
    // reached the output.
    EXPECT_NEAR(RenderedRms(), plain, plain * 0.01);
    EXPECT_EQ(CountInConsole("no filtering"), 20);
}

TEST_F(AudioScriptFilterTest, FiltersChainedOnOneSourceEachGetTheBlockTheOneBeforeLeft)
{
    // The filters share one script array: a throwing one between two halving ones passes the
    // halved block on, not what it wrote before throwing.
    GameObject& speaker = MakeGameObject("Speaker");
    AudioSource& source = AddSource(speaker, &MakeSineClip());
    source.SetLoop(true);
    source.Play();
    manager->Update();
    const double plain = RenderedRms();
    source.Stop(true);
    // Both halving filters work and the throwing one passes its input on, so the level is 0.5
    // times 0.5, a quarter of the plain one.
    ASSERT_NE(AddScript(speaker, ScriptClassOf<HalvingFilter>()), nullptr);
    ASSERT_NE(AddScript(speaker, ScriptClassOf<ThrowingFilter>()), nullptr);
    ASSERT_NE(AddScript(speaker, ScriptClassOf<HalvingFilter>()), nullptr);
    source.Play();
    manager->Update();
    m_Console.Clear();
    EXPECT_NEAR(RenderedRms(), plain * 0.25, plain * 0.01);
    // Two halving filters over 20 blocks make 40 calls. The plain render adds none, as no filter
    // was attached yet, and the exception in the middle must not keep the last filter from
    // running.
    EXPECT_EQ(gCalls, 40);
    EXPECT_EQ(CountInConsole("no filtering"), 20);
}

// With no clip, the script's unit itself becomes the sound the source plays, so GetPlayedUnit is
// set while it plays and null after Stop.
TEST_F(AudioScriptFilterTest, ASourceWithoutAClipPlaysItsScriptFilter)
{
    GameObject& speaker = MakeGameObject("Speaker");
    AudioSource& source = AddSource(speaker, nullptr);
    ASSERT_NE(AddScript(speaker, ScriptClassOf<SineFilter>()), nullptr);
    source.Play();
    manager->Update();
    ASSERT_NE(source.GetPlayedUnit(), nullptr);
    capture.ClearSamples();
    capture.RenderBlocks(20);
    const auto left = SoundFixtures::LeftChannel(capture.Samples(), 1024);
    // The tone has to arrive at the filter's own 0.25, which also shows that the phase carries
    // over from block to block.
    EXPECT_NEAR(SoundFixtures::ToneLevel(left, 500, 48000), 0.25, 0.01);
    source.Stop(true);
    EXPECT_EQ(source.GetPlayedUnit(), nullptr);
}

// The source must let go of the unit before the unit is destroyed, or its channel would go on
// playing something that no longer exists.
TEST_F(AudioScriptFilterTest, DestroyingAFilterBeingPlayedStopsItsSourceFirst)
{
    GameObject& speaker = MakeGameObject("Speaker");
    AudioSource& source = AddSource(speaker, nullptr);
    ::ScriptBehaviour* filter = AddScript(speaker, ScriptClassOf<SineFilter>());
    ASSERT_NE(filter, nullptr);
    source.Play();
    ASSERT_TRUE(source.GetMainChannel());
    DestroyObjectImmediate(filter, false);
    EXPECT_FALSE(source.GetMainChannel());
    EXPECT_EQ(source.GetPlayedUnit(), nullptr);
    // Mixes past the destruction, so that a unit still wired into the mixer would be run here.
    capture.RenderBlocks(2);
}
}  // namespace audio_script_filter_tests

namespace audio_script_filter_tests
{
// The same filters on SDL's dummy device, whose own thread mixes in real time.
class AudioScriptFilterDeviceTest : public BehaviourTests::ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        BehaviourTests::ScriptBehaviourTest::SetUp();
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because the text getenv returns may change or go away once setenv
        // replaces the variable.
        m_PreviousDriver = driver != nullptr ? std::optional<std::string>(driver) : std::nullopt;
        // Has to come before AwakeFromLoad, which opens the device. No memory capture is installed
        // here, so mixing is driven by the device and not by the test.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->m_DSPBufferSize = 256;
        SetManagerInContext(kAudioManagerSlot, manager);
        manager->AwakeFromLoad(kAwakeDefault);
    }
    // Scripts and sources go first, then the manager. The environment is put back last, and a
    // variable that was unset before is removed again instead of being left empty.
    void TearDown() override
    {
        BehaviourTests::ScriptBehaviourTest::TearDown();
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(manager);
        if (m_PreviousDriver)
            setenv("SDL_AUDIODRIVER", m_PreviousDriver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    AudioManager* manager = nullptr;
    Object* m_PreviousManager = nullptr;
    // Empty when the variable was not set at all, which differs from being set to an empty text.
    std::optional<std::string> m_PreviousDriver;
};

// One source is kept through 20 rounds while two filters are added, played and destroyed under the
// running mixer, so anything left over from one round would meet the next.
TEST_F(AudioScriptFilterDeviceTest, BehavioursDestroyedWhileTheMixerRunsThemLeaveNothingBehind)
{
    ASSERT_NE(manager->GetFMODSystem(), nullptr);
    GameObject& speaker = MakeGameObject("Speaker");
    std::string error;
    auto* source = static_cast<AudioSource*>(AddComponent(speaker, AudioSource::kClassID, nullptr, &error));
    source->SetPlayOnAwake(false);
    gCalls = 0;
    for (int round = 0; round < 20; ++round)
    {
        ::ScriptBehaviour* sine = AddScript(speaker, ScriptClassOf<SineFilter>());
        ::ScriptBehaviour* halving = AddScript(speaker, ScriptClassOf<HalvingFilter>());
        ASSERT_NE(sine, nullptr);
        ASSERT_NE(halving, nullptr);
        source->Play();
        manager->Update();
        // Destroyed once the mixer is running them, however busy the machine is.
        const int before = gCalls.load();
        // The counter rises only when HalvingFilter runs, so a change proves that the mixer has
        // reached the new filters. The 10 seconds merely keep a stalled mixer from hanging the
        // test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (gCalls.load() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_GT(gCalls.load(), before) << "round " << round;
        // Even rounds destroy the sine first and odd rounds the halving filter, so both orders are
        // met ten times.
        DestroyObjectImmediate(round % 2 == 0 ? sine : halving, false);
        DestroyObjectImmediate(round % 2 == 0 ? halving : sine, false);
        // With both filters gone the source has nothing left to play, and it must have dropped the
        // unit in either order.
        EXPECT_EQ(source->GetPlayedUnit(), nullptr);
    }
}
}  // namespace audio_script_filter_tests
