// The game's sound effects over the engine's audio, mixed into memory: leases per channel and the
// take-over of the slot nearest its end, the replay guard, volume and switch preferences, pausing
// by channel, and the pool rebuilt after its listener went away.
#include <gtest/gtest.h>

#include <gc/gc_allocator.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/actions/CharacterSoundActions.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Engine/DarevFrameService.h"
#include "Game/Framework/FrameworkGameFunctions.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Input/IInputSource.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Audio/AudioActions.h"
#include "Game/Presentation/Audio/AudioChannel.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonData.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Presentation/Audio/AudioVolumeBar.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/Presentation/Audio/MusicServiceRegistration.h"
#include "Game/Presentation/Audio/MusicVolumeBar.h"
#include "Game/Presentation/Audio/MyManagedAudioSource.h"
#include "Game/Presentation/Audio/PlayAudioClipOnEnable.h"
#include "Game/Presentation/Audio/PooledAudioSource.h"
#include "Game/Presentation/Audio/ResourceAudioClip.h"
#include "Game/Presentation/Audio/Simple2DAudioManagerImpl.h"
#include "Game/Presentation/Audio/SimpleAudioResources.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Kits/StateKit/Fsm.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/ResourceManager.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Game/Framework/UITestControls.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/KeptScriptObject.h"
#include "Tests/Support/SoundFixtures.h"

namespace game_audio_tests
{
namespace SE = RevazErevav;
using Corvane::Audio::AudioChannel;
using Corvane::Audio::AudioManager;
using Corvane::Audio::MyManagedAudioSource;
using Corvane::Audio::Simple2DAudioManagerImpl;

// The sine and the wave header take the same rate; were they to differ, a clip would last longer
// or shorter than the seconds asked of Tone.
constexpr int kSampleRate = 22050;

// A count of ended plays. It is global because CountDone is a plain function with no state of its
// own; SetUp puts it back to 0, so a test counts its own sounds only.
int g_Done = 0;
void CountDone(const CvCallback&)
{
    ++g_Done;
}

// The volumes announced by the manager, in the order of the announcements. SetUp empties it.
std::vector<float> g_Volumes;
void RecordVolume(const CvCallback&, float volume)
{
    g_Volumes.push_back(volume);
}

// Global because the folder function handed to the engine is a lambda without captures, which can
// reach a global but not a member of the fixture.
std::string g_PrefsFolder;

// Counts matches that may overlap, since the search goes on one character after each hit: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Swaps the engine's time, delayed-call and audio managers, its clock, its preferences folder and
// the game's audio manager for ones of the test's own, and puts the previous ones back afterwards.
// Time moves only when a test moves it, and sound is mixed into m_Capture only when a test asks
// for it, so lengths, fades and the replay guard can be checked to the frame.
class GameAudioTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameTestEngine(); }

    void SetUp() override
    {
        // The clock stands still at 50 s until a test adds to s_Now. Two plays in a row therefore
        // happen at the very same time, however slow the machine is.
        s_Now = 50.0;
        SetTimeSinceStartupFunction([] { return s_Now; });
        // The process id and the test's name keep the folder apart from that of another test
        // process running at the same time.
        g_PrefsFolder = (std::filesystem::temp_directory_path() /
                         ("game-audio-prefs-" + std::to_string(getpid()) + "-" +
                          testing::UnitTest::GetInstance()->current_test_info()->name()))
                            .string();
        std::filesystem::create_directories(g_PrefsFolder);
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        // The redirection has to come before the DeleteAll that follows, or the wipe would hit the
        // preferences in the folder used until now.
        SetPlayerPrefsFolderFunction([] { return g_PrefsFolder; });
        ::PlayerPrefs::DeleteAll();

        // The previous managers are read before their slots are overwritten; TearDown needs them
        // to put the context back.
        m_PreviousTime = GetManagerFromContext(kTimeManagerSlot);
        m_PreviousCalls = GetManagerFromContext(kDelayedCallManagerSlot);
        m_PreviousAudio = GetManagerPointerFromContext(kAudioManagerSlot);
        m_Time = CreateObjectOfType<TimeManager>(kMemManager);
        m_Calls = CreateObjectOfType<DelayedCallManager>(kMemManager);
        SetManagerInContext(kTimeManagerSlot, m_Time);
        SetManagerInContext(kDelayedCallManagerSlot, m_Calls);
        // A fixed step: each Update of the time manager counts as 0.02 s whatever the real time
        // between two calls, which lets the tests predict volumes frame by frame.
        m_Time->SetFrameTimeStep(0.02f);
        m_Time->Update();
        // Installed before the audio manager is created and woken, so that the manager finds the
        // capture in place when it starts. TearDown goes the other way round: first the manager,
        // then the capture.
        SoundKit::MemoryCapture::Install(&m_Capture);
        m_Audio = static_cast<::AudioManager*>(
            CreateObjectOfClass(::AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Set while the manager is still asleep, so the value is there when AwakeFromLoad runs.
        m_Audio->m_DSPBufferSize = 512;
        SetManagerInContext(kAudioManagerSlot, m_Audio);
        m_Audio->AwakeFromLoad(kAwakeDefault);

        // With no implementation set, the first call to the game's AudioManager in a test builds a
        // new one, which reads the preferences just emptied. The old one is kept for TearDown.
        m_PreviousImpl = AudioManager::m_impl;
        AudioManager::m_impl = nullptr;
        g_Done = 0;
        g_Volumes.clear();
    }

    void TearDown() override
    {
        // Looked up by name and not through m_impl, which a test may have cleared or replaced. A
        // test that built no pool has no such root.
        if (SE::GameObject* root = SE::GameObject::Find(Framework::Text("Simple2DAudioManagerImpl")))
            SE::Object::DestroyImmediate(root);
        // Some tests destroy one of these objects themselves, such as the listener or the sound
        // table; the check passes over what is already gone.
        for (SE::Object* made : m_Made)
            if (Framework::IsAlive(made))
                SE::Object::DestroyImmediate(made);
        m_Made.clear();
        AudioManager::m_impl = m_PreviousImpl;
        // Calls still waiting, such as one left by a music fade, are dropped while their manager
        // exists and before the rest is taken apart.
        m_Calls->ClearAll();
        // The slot gets its old manager back before the test's manager is destroyed, so the
        // context does not point at a deleted object in between. The time and delayed-call
        // managers below follow the same order.
        SetManagerInContext(kAudioManagerSlot, m_PreviousAudio);
        DestroySingleObject(m_Audio);
        SoundKit::MemoryCapture::Install(nullptr);
        SetManagerInContext(kTimeManagerSlot, m_PreviousTime);
        SetManagerInContext(kDelayedCallManagerSlot, m_PreviousCalls);
        DestroySingleObject(m_Time);
        DestroySingleObject(m_Calls);
        ::PlayerPrefs::DeleteAll();
        // Only after DeleteAll has run against the test's folder; one step earlier, the wipe would
        // reach the restored folder.
        SetPlayerPrefsFolderFunction(m_PreviousPrefs);
        // The form of remove_all that takes an error code reports a failure there instead of
        // throwing, so a folder that cannot be removed does not break the tear-down.
        std::error_code ignored;
        std::filesystem::remove_all(g_PrefsFolder, ignored);
        SetTimeSinceStartupFunction(nullptr);
    }

    // Makes a mono 440 Hz sine as a wave file in memory, loads it into an engine clip and returns
    // the script object that wraps it. Each call makes a new clip, even for a name used before, so
    // the replay guard does not link two tones. The clip goes into m_Made and is destroyed in
    // TearDown.
    SE::AudioClip* Tone(const char* name, double seconds)
    {
        auto* clip =
            static_cast<::AudioClip*>(CreateObjectOfClass(::AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetName(name);
        const std::vector<uint8_t> wav =
            SoundFixtures::MakeWav(SoundFixtures::Sine(440, seconds, kSampleRate, 0.5f), kSampleRate, 1);
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns a clip. After a failed load the test goes on with the failure
        // recorded.
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, ::AudioClip::kDecompressOnLoad, 20, 0));
        auto* script = ScriptViewAs<SE::AudioClip>(GetScriptingWrapper(clip));
        m_Made.push_back(script);
        return script;
    }

    // Puts a listener into the scene before the first sound. Without one the pool is still built,
    // but InitPool logs that it found none, as the rebuild test below shows. The object is
    // returned for tests that destroy it themselves.
    SE::GameObject* Listener()
    {
        auto* object = ScriptNew<SE::GameObject>(Framework::Text("Listener"));
        object->AddComponent<SE::AudioListener>();
        m_Made.push_back(object);
        return object;
    }

    // A frame of 0.02 s: the clock, the pool's frame service, the mixing.
    void Frame()
    {
        // The clock moves first, so that the pool's update and whatever the test plays after the
        // frame see the new time.
        s_Now += 0.02;
        m_Time->Update();
        // The root may be missing, since a test can run a frame before a sound has built the pool.
        if (SE::GameObject* root = SE::GameObject::Find(Framework::Text("Simple2DAudioManagerImpl")))
            root->GetComponent<DarevFrameService>()->Update();
        // Mixing comes last, so the frame service sees a sound that ran out in this stretch only
        // on the next call of Frame.
        m_Capture.RenderSeconds(0.02);
    }

    // Sounds holding a lease now.
    static int Leased()
    {
        // Counts leases, not audible sounds. It also works before the first sound: the pool then
        // has no active lease and the result is 0.
        int leased = 0;
        ScriptArrayOf<Corvane::Audio::PooledAudioSource*>* pool = AudioManager::Impl()->Pool();
        for (int32_t i = 0; i < pool->GetLength(); ++i)
            leased += (*pool)[i]->status == Corvane::Audio::PoolAudioSourceStatus::LEASE_ACTIVE ? 1 : 0;
        return leased;
    }

    // Static, because the time function is a lambda without captures and can reach it without a
    // fixture object.
    static inline double s_Now = 0.0;
    SoundKit::MemoryCapture m_Capture;
    // The allocator lets the garbage collector scan the vector's storage. An ordinary vector keeps
    // its elements in memory the collector does not look at, so an object referred to from here
    // alone could be collected in mid-test.
    std::vector<SE::Object*, traceable_allocator<SE::Object*>> m_Made;
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;

private:
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
    Object* m_PreviousTime = nullptr;
    Object* m_PreviousCalls = nullptr;
    ::Object* m_PreviousAudio = nullptr;
    ::AudioManager* m_Audio = nullptr;
    // Kept in a holder and not as a raw pointer, since m_impl no longer refers to the object while
    // the test runs.
    KeptScriptObject<Simple2DAudioManagerImpl> m_PreviousImpl;
};

TEST_F(GameAudioTest, AClipIsRefusedWithinAHundredthOfASecondAndTakesNoSlot)
{
    Listener();
    SE::AudioClip* clip = Tone("Jump", 0.2);
    MyManagedAudioSource* first = nullptr;
    MyManagedAudioSource* second = nullptr;
    EXPECT_TRUE(AudioManager::PlayOneShot(clip, AudioChannel::DEFAULT(), first));
    // Both plays fall at clock 50.00, so 0 s lie between them. The Frame below moves the clock to
    // 50.02, past the hundredth of a second, and the same clip is accepted.
    EXPECT_FALSE(AudioManager::PlayOneShot(clip, AudioChannel::DEFAULT(), second));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Leased(), 1) << "the refused play holds no slot";
    Frame();
    EXPECT_TRUE(AudioManager::PlayOneShot(clip)) << "0.02 s later";
    // No clip gives a plain false; this has nothing to do with the guard.
    EXPECT_FALSE(AudioManager::PlayOneShot(nullptr));
}

TEST_F(GameAudioTest, AnEleventhSoundTakesTheSlotNearestItsEndAndTellsTheOldHandle)
{
    Listener();
    // Static, because the constructor registers the id and alias and throws when either is taken;
    // running the test twice in one process must not build the channel again. The cap is the
    // largest 32-bit int, so it does not limit anything here.
    static const AudioChannel effects(9001, "TestEffects", 2147483647);
    std::vector<MyManagedAudioSource*, traceable_allocator<MyManagedAudioSource*>> handles;
    // Fills the ten slots. Only the fifth sound is short and sits on the other channel: after the
    // frame below it has about 0.28 s left and the others about 0.98 s. It is neither the oldest
    // nor the newest, so only the time left can single it out.
    for (int i = 0; i < 10; ++i)
    {
        MyManagedAudioSource* handle = nullptr;
        const std::string name = "Tone" + std::to_string(i);
        // An ASSERT, since the handle is used on the next line. The clock stands still during the
        // loop, but every tone is a clip of its own and the guard lets all ten through.
        ASSERT_TRUE(AudioManager::PlayOneShot(Tone(name.c_str(), i == 4 ? 0.3 : 1.0), i == 4 ? effects : AudioChannel::DEFAULT(), handle));
        handle->add_DonePlaying(CvCallback::Make(&CountDone));
        handles.push_back(handle);
    }
    Frame();
    MyManagedAudioSource* eleventh = nullptr;
    ASSERT_TRUE(AudioManager::PlayOneShot(Tone("Eleventh", 1.0), AudioChannel::DEFAULT(), eleventh));
    // The take-over crosses channels: a sound on the default channel gets the slot that the
    // effects channel held.
    EXPECT_EQ(eleventh->pooledAudio, (*AudioManager::Impl()->Pool())[4]);
    EXPECT_EQ(g_Done, 1) << "the taken-over sound reports its end";
    // The old handle is cut off from its slot and answers false and 0. Were it still attached, its
    // owner would read or stop the eleventh sound. The neighbour's handle keeps its volume of 1.
    EXPECT_EQ(handles[4]->pooledAudio, nullptr);
    EXPECT_FALSE(handles[4]->get_isPlaying());
    EXPECT_EQ(handles[4]->get_volume(), 0.0f);
    EXPECT_EQ(handles[3]->get_volume(), 1.0f);
}

TEST_F(GameAudioTest, AChannelCapRefusesUntilItsLeaseEnds)
{
    Listener();
    // Static for the same reason as above; the cap of 1 allows one lease on this channel at a
    // time.
    static const AudioChannel voice(9002, "TestVoice", 1);
    // Aliases are compared without regard to case, which is why "testVoice" below clashes with
    // "TestVoice" although its id is new. An id taken already and a look-up of an unknown id throw
    // as well.
    EXPECT_EQ(AudioChannel::GetByAlias("TESTVOICE").id, 9002);
    EXPECT_THROW(AudioChannel(9002, "other", 1), ScriptThrownException);
    EXPECT_THROW(AudioChannel(9003, "testVoice", 1), ScriptThrownException);
    EXPECT_THROW(AudioChannel::GetById(9999), ScriptThrownException);

    MyManagedAudioSource* first = nullptr;
    MyManagedAudioSource* second = nullptr;
    ASSERT_TRUE(AudioManager::PlayOneShot(Tone("Line1", 1.0), voice, first));
    first->add_DonePlaying(CvCallback::Make(&CountDone));
    // Nine slots are free and the clip is new, so neither the pool nor the guard stands in the
    // way: the refusal comes from the channel's cap alone.
    EXPECT_FALSE(AudioManager::PlayOneShot(Tone("Line2", 1.0), voice, second));
    // Stop ends the lease and calls the listeners before it returns, with no frame in between. The
    // second Stop finds nothing to end, and so the count stays at 1.
    first->Stop();
    EXPECT_EQ(g_Done, 1);
    first->Stop();
    EXPECT_EQ(g_Done, 1) << "once per play";
    EXPECT_TRUE(AudioManager::PlayOneShot(Tone("Line3", 1.0), voice, second));
}

TEST_F(GameAudioTest, VolumeAndSwitchLiveInThePreferences)
{
    Listener();
    AudioManager::add_VolumeChanged(CvCallback::Make(&RecordVolume));
    EXPECT_EQ(AudioManager::get_volume(), 1.0f);
    AudioManager::set_volume(1.0f);
    EXPECT_TRUE(g_Volumes.empty()) << "an unchanged volume raises nothing";
    // What is announced is the volume after clamping to 1: the two calls ask for 0.25 and 1.5, and
    // the listener hears 0.25 and 1.0.
    AudioManager::set_volume(0.25f);
    AudioManager::set_volume(1.5f);
    EXPECT_EQ(g_Volumes, (std::vector<float>{0.25f, 1.0f}));
    AudioManager::set_volume(0.5f);
    EXPECT_EQ(SE::PlayerPrefs::GetFloat(Framework::Text("__Simple2DAudioManagerImpl-volume"), 0.0f), 0.5f);
    {
        // The block limits the capture to this one message.
        ConsoleCapture console;
        // A NaN needs a check of its own, since it compares false with every number and slips
        // through a test for "too small", "too large" or "equal". Refused, it changes neither the
        // volume nor the preference, and the listener's count stays at three: 0.25, 1.0 and 0.5.
        AudioManager::set_volume(std::nanf(""));
        EXPECT_NE(console.Text().find("cannot be set to a value that is not a number"), std::string::npos);
    }
    EXPECT_EQ(AudioManager::get_volume(), 0.5f) << "a volume that is no number is refused";
    EXPECT_EQ(SE::PlayerPrefs::GetFloat(Framework::Text("__Simple2DAudioManagerImpl-volume"), 0.0f), 0.5f);
    EXPECT_EQ(g_Volumes.size(), 3u);

    MyManagedAudioSource* handle = nullptr;
    ASSERT_TRUE(AudioManager::PlayOneShot(Tone("Hum", 1.0), AudioChannel::DEFAULT(), handle));
    EXPECT_EQ(handle->get_volume(), 0.5f);
    AudioManager::set_audioDisabled(true);
    EXPECT_EQ(SE::PlayerPrefs::GetInt(Framework::Text("__Simple2DAudioManagerImpl-pref-audiodisabled"), 0), 1);
    EXPECT_FALSE(handle->get_isPlaying()) << "disabling ends every sound";
    MyManagedAudioSource* silent = nullptr;
    // While audio is disabled a play still returns true and hands out a handle, so callers need no
    // special case; true does not mean that something can be heard.
    EXPECT_TRUE(AudioManager::PlayOneShot(Tone("Silent", 1.0), AudioChannel::DEFAULT(), silent));
    EXPECT_FALSE(silent->get_isPlaying());

    // A fresh manager reads both back.
    AudioManager::m_impl = nullptr;
    // Nothing was written since the old manager was dropped, so 0.5 and the switch can come from
    // the preferences only.
    EXPECT_EQ(AudioManager::get_volume(), 0.5f);
    EXPECT_TRUE(AudioManager::get_audioDisabled());
    AudioManager::set_audioDisabled(false);

    // A stored volume that is no number reads as the default.
    SE::PlayerPrefs::SetFloat(Framework::Text("__Simple2DAudioManagerImpl-volume"), std::nanf(""));
    // The bad value was written past the manager, so a new one has to be built to read it.
    AudioManager::m_impl = nullptr;
    EXPECT_EQ(AudioManager::get_volume(), 1.0f);
}

TEST_F(GameAudioTest, PausingKeepsExcludedChannelsAndResumesOnlyWhatItHeld)
{
    Listener();
    // A channel of its own, so that the pause can leave it out while the default channel is held.
    static const AudioChannel music(9004, "TestMusicBed", 2147483647);
    MyManagedAudioSource* effect = nullptr;
    MyManagedAudioSource* bed = nullptr;
    ASSERT_TRUE(AudioManager::PlayOneShot(Tone("Effect", 1.0), AudioChannel::DEFAULT(), effect));
    ASSERT_TRUE(AudioManager::PlayOneShot(Tone("Bed", 0.1), music, bed));
    // The list names the channels that keep playing; every sound on another channel is held.
    const std::vector<AudioChannel> keep{music};
    AudioManager::PauseAudio(&keep);
    EXPECT_FALSE(effect->get_isPlaying());
    EXPECT_TRUE(bed->get_isPlaying());
    MyManagedAudioSource* late = nullptr;
    // The play is accepted and gets a handle although the pause is on; only its sound is put off.
    ASSERT_TRUE(AudioManager::PlayOneShot(Tone("Late", 1.0), AudioChannel::DEFAULT(), late));
    EXPECT_FALSE(late->get_isPlaying()) << "a sound started in a pause waits for its end";
    effect->add_DonePlaying(CvCallback::Make(&CountDone));
    bed->add_DonePlaying(CvCallback::Make(&CountDone));
    // Ten frames are 0.2 s, twice the length of the bed, which leaves the pool time to notice the
    // end and report it.
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_FALSE(bed->get_isPlaying()) << "the bed played to its end during the pause";
    // A held sound is not playing either, so the pool must tell "held" from "ended". If it went by
    // isPlaying alone, the effect would be reported too and the count would be 2.
    EXPECT_EQ(g_Done, 1) << "the bed's end only: the held effect is not done";
    AudioManager::UnpauseAudio();
    EXPECT_TRUE(effect->get_isPlaying());
    EXPECT_TRUE(late->get_isPlaying());
    EXPECT_FALSE(bed->get_isPlaying()) << "an excluded sound that ended is not started again";
}

TEST_F(GameAudioTest, ThePoolIsRebuiltAfterItsListenerIsDestroyed)
{
    SE::GameObject* listener = Listener();
    MyManagedAudioSource* handle = nullptr;
    ASSERT_TRUE(AudioManager::PlayOneShot(Tone("Splash", 1.0), AudioChannel::DEFAULT(), handle));
    handle->add_DonePlaying(CvCallback::Make(&CountDone));
    // Destroying the listener takes the pool with it. The running sound still reports its end, and
    // its handle is cut off, so its owner is not left waiting or holding a dead slot.
    SE::Object::DestroyImmediate(listener);
    EXPECT_EQ(g_Done, 1);
    EXPECT_EQ(handle->pooledAudio, nullptr);

    // Opened after the first pool was built, so the message found below belongs to the rebuilding.
    ConsoleCapture console;
    // The scene has no listener now; the play builds a new pool and still succeeds.
    ASSERT_TRUE(AudioManager::PlayOneShot(Tone("Splash2", 1.0)));
    EXPECT_NE(console.Text().find("] Corvane.Audio.Simple2DAudioManagerImpl::InitPool no AudioListener found!"),
              std::string::npos);
    SE::GameObject* root = SE::GameObject::Find(Framework::Text("Simple2DAudioManagerImpl"));
    ASSERT_NE(root, nullptr);
    // An ASSERT, since the lines below fetch child 9. The ten slots are numbered from 000 to 009
    // with three digits.
    ASSERT_EQ(root->get_transform()->get_childCount(), 10);
    EXPECT_EQ(Framework::Utf8(root->get_transform()->GetChild(0)->get_name()), "Simple2DAudioManagerImpl-audio-000");
    EXPECT_EQ(Framework::Utf8(root->get_transform()->GetChild(9)->get_name()), "Simple2DAudioManagerImpl-audio-009");
}

TEST_F(GameAudioTest, TheSoundTableThrottlesRepeatingSoundsAcrossIds)
{
    Listener();
    using Corvane::Speck::AudioSingleton;
    using Corvane::Speck::AudioSingletonData;
    using Corvane::Speck::AudioSingletonEnum;
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("Sounds"));
    m_Made.push_back(object);
    auto* table = object->AddComponent<AudioSingleton>();
    // The table makes itself the instance as soon as it is added to an active object.
    ASSERT_EQ(AudioSingleton::get_instance(), table);
    const struct
    {
        AudioSingletonEnum id;
        const char* clip;
    } rows[] = {{AudioSingletonEnum::WaterSplash, "SplashA"},
                {AudioSingletonEnum::WaterSplash, "SplashB"},
                {AudioSingletonEnum::Death, "Death"},
                {AudioSingletonEnum::GhostAppear, "Ghost"}};
    table->m_audioList = ScriptNewArray<AudioSingletonData*>(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        auto* row = ScriptNew<AudioSingletonData>();
        row->m_id = rows[i].id;
        row->m_clip = Tone(rows[i].clip, 0.5);
        (*table->m_audioList)[i] = row;
    }

    // With true as second argument the request is throttled: SplashA plays and SplashB, reached at
    // the same clock time, is left out.
    table->PlaySound(AudioSingletonEnum::WaterSplash, true);
    EXPECT_EQ(Leased(), 1) << "the second row falls inside the throttle";
    Frame();
    Frame();
    // Two frames, 0.04 s, have passed since the splash. That is still too soon, even for another
    // id; with the third frame it is 0.06 s and a sound gets through.
    table->PlaySound(AudioSingletonEnum::GhostAppear, true);
    EXPECT_EQ(Leased(), 1) << "the throttle is shared by every id";
    Frame();
    table->PlaySound(AudioSingletonEnum::WaterSplash, true);
    EXPECT_EQ(Leased(), 2) << "0.06 s after the first";

    // The two requests together add one lease, from 2 to 3.
    table->PlaySound(AudioSingletonEnum::Death, false);
    table->PlaySound(AudioSingletonEnum::Death, false);
    EXPECT_EQ(Leased(), 3) << "the table's last sound still plays that clip";
    Frame();
    // Both splash rows play this time, which takes the count from 3 to 5.
    table->PlaySound(AudioSingletonEnum::WaterSplash, false);
    EXPECT_EQ(Leased(), 5) << "a request that does not repeat plays every row";

    // The loop form hands back the sound's handle; the sound itself does not loop.
    MyManagedAudioSource* loop = table->PlaySoundLoop(AudioSingletonEnum::GhostAppear);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->get_isPlaying());
    EXPECT_FALSE(loop->pooledAudio->audioSource->get_loop());

    ConsoleCapture console;
    // An id without a row plays nothing and is logged by its name; it does not throw.
    table->PlaySound(AudioSingletonEnum::WarpOut, false);
    EXPECT_NE(console.Text().find(" - Corvane.Speck.AudioSingleton::PlaySound() - Did not find resource with id - WarpOut"),
              std::string::npos);

    // The duplicate check names each row of a repeated id and passes over a missing row.
    console.Clear();
    (*table->m_audioList)[2] = nullptr;
    // The rows are now SplashA, SplashB, a missing one and Ghost. The message has to appear twice
    // for WaterSplash and twice in all; the second count would show a report for another id.
    table->CheckDuplicates();
    const std::string duplicate =
        " - Corvane.Speck.AudioSingleton::Start() - AudioSingletonData list contains a duplicate entry for - ";
    EXPECT_EQ(Count(console.Text(), duplicate + "WaterSplash"), 2u) << console.Text();
    EXPECT_EQ(Count(console.Text(), duplicate), 2u) << "the single ghost row is no duplicate";

    // A second table removes itself; the first stays the instance.
    auto* other = ScriptNew<SE::GameObject>(Framework::Text("MoreSounds"));
    m_Made.push_back(other);
    other->AddComponent<AudioSingleton>();
    EXPECT_EQ(AudioSingleton::get_instance(), table);
    // The second table does not take over when the first goes, as it has removed itself: the
    // instance is null.
    SE::Object::DestroyImmediate(object);
    EXPECT_EQ(AudioSingleton::get_instance(), nullptr);
}

// The volume a new music service starts from: a float as written, or a whole number put in the
// preferences by hand or by a seeded file.
TEST_F(GameAudioTest, TheStoredMusicVolumeReadsAsAFloatOrAWholeNumber)
{
    using Corvane::Audio::MusicService;
    using Store = void (*)(ScriptString*);
    // One way of filling the preference and the volume a new service must read from it. The writer
    // is a plain function pointer, so the key is handed in.
    struct Case
    {
        const char* stored;
        Store store;
        float volume;
    };
    // The default is 1, which makes "int 0" the telling row: a whole number missed on reading
    // would come out as 1. The text "0" is not converted and counts as nothing stored.
    const Case cases[] = {
        {"int 0", [](ScriptString* key) { SE::PlayerPrefs::SetInt(key, 0); }, 0.0f},
        {"float 0", [](ScriptString* key) { SE::PlayerPrefs::SetFloat(key, 0.0f); }, 0.0f},
        {"int 1", [](ScriptString* key) { SE::PlayerPrefs::SetInt(key, 1); }, 1.0f},
        {"float 0.4", [](ScriptString* key) { SE::PlayerPrefs::SetFloat(key, 0.4f); }, 0.4f},
        {"text", [](ScriptString* key) { SE::PlayerPrefs::SetString(key, Framework::Text("0")); }, 1.0f},
        {"nothing", [](ScriptString* key) { SE::PlayerPrefs::DeleteKey(key); }, 1.0f},
        // A damaged file's "nan": the default, or the music would never sound or fade again.
        {"no number", [](ScriptString* key) { SE::PlayerPrefs::SetFloat(key, std::nanf("")); }, 1.0f},
    };
    // All cases use the same key, and each service writes its value back, so a case must replace
    // or delete what the one before it left. The service reads the preference when it is added,
    // hence a new object for each case.
    for (const Case& c : cases)
    {
        ScriptString* key = Framework::Text(MusicService::_musicVolumeKey);
        c.store(key);
        auto* object = ScriptNew<SE::GameObject>(Framework::Text("Music"));
        m_Made.push_back(object);
        EXPECT_EQ(object->AddComponent<MusicService>()->get_volume(), c.volume) << c.stored;
        // The fallback of -1 is no possible volume, so a missing or differently typed entry cannot
        // pass for the expected value.
        EXPECT_EQ(SE::PlayerPrefs::GetFloat(key, -1.0f), c.volume) << c.stored << ": written back as a float";
    }
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("Music"));
    m_Made.push_back(object);
    MusicService* music = object->AddComponent<MusicService>();
    music->set_volume(0.6f);
    ConsoleCapture console;
    music->set_volume(std::nanf(""));
    EXPECT_NE(console.Text().find("MusicService.volume cannot be set to a value that is not a number"),
              std::string::npos);
    EXPECT_EQ(music->get_volume(), 0.6f) << "a volume that is no number is refused";
    // The refused value did not reach the preference either.
    EXPECT_EQ(SE::PlayerPrefs::GetFloat(Framework::Text(MusicService::_musicVolumeKey), -1.0f), 0.6f);
}

TEST_F(GameAudioTest, MusicFadesOutAndInOverASecondEachAndGlidesToItsVolume)
{
    using Corvane::Audio::MusicService;
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("Music"));
    m_Made.push_back(object);
    auto* music = object->AddComponent<MusicService>();
    EXPECT_EQ(music->get_volume(), 1.0f) << "the preference's default";
    SE::AudioClip* first = Tone("TitleTheme", 5.0);
    SE::AudioClip* second = Tone("MapTheme", 5.0);
    // The second argument is the loop, the third the fade. Without a fade the clip starts within
    // the call.
    music->PlayMusic(first, true, false);
    EXPECT_TRUE(music->IsPlaying(first));

    // The glide: 4 a second, so 1.0 to 0.3 in 0.175 s.
    m_Time->SetFrameTimeStep(0.025f);
    music->set_volume(0.3f);
    // The preference takes the new volume at once, while the sounding volume still glides towards
    // it.
    EXPECT_EQ(SE::PlayerPrefs::GetFloat(Framework::Text("musicPlayerPrefVolume"), 0.0f), 0.3f);
    // At 4 a second, a frame of 0.025 s moves the volume by 0.1: it stands at 0.4 after six frames
    // and reaches 0.3 with the seventh. Frame is not used here because it moves the clock by 0.02
    // s.
    for (int frame = 1; frame <= 7; ++frame)
    {
        s_Now += 0.025;
        m_Time->Update();
        music->Update();
        if (frame == 6)
        {
            EXPECT_GT(music->get_PlayingMusic()->get_volume(), 0.3f);
        }
    }
    EXPECT_FLOAT_EQ(music->get_PlayingMusic()->get_volume(), 0.3f);

    // At 0.8 a fade takes a second down and a second up.
    m_Time->SetFrameTimeStep(0.02f);
    music->set_volume(0.8f);
    // From 0.3 to 0.8 the glide needs 0.125 s, under seven frames of 0.02 s. Ten frames make sure
    // that the fade below starts from 0.8 exactly and not from a volume still on the move.
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame();
        music->Update();
    }
    ASSERT_EQ(music->get_PlayingMusic()->get_volume(), 0.8f);
    music->PlayMusic(second, true, true);
    // A queued clip already counts as playing, although the first is still heard.
    EXPECT_TRUE(music->IsPlaying(second)) << "queued";
    // The same request again, while the clip is queued. The times checked below must come out as
    // for a single request.
    music->PlayMusic(second, true, true);
    int switched = -1;
    int arrived = -1;
    // The limit of 110 frames, 2.2 s, ends the loop even if the fade does not finish; arrived then
    // stays at -1 and the check below fails.
    for (int frame = 1; frame <= 110 && arrived < 0; ++frame)
    {
        Frame();
        music->Update();
        // The end-of-frame calls have to be run by hand after the update; the change of clip
        // depends on them.
        m_Calls->Update(kEndOfFrame);
        const float volume = music->get_PlayingMusic()->get_volume();
        // The first frame in which the second clip is the one playing. The volume must be close to
        // 0 there, or the change would be heard as a jump.
        if (switched < 0 && music->get_PlayingMusic()->get_clip() == second)
        {
            switched = frame;
            EXPECT_LT(volume, 0.02f);
        }
        if (switched > 0 && !music->m_fading)
            arrived = frame;
    }
    // A second is 50 frames of 0.02 s, so the switch is due near frame 50 and the arrival near
    // frame 100. The margins allow for rounding and for the frame in which the delayed call runs.
    EXPECT_GE(switched, 49);
    EXPECT_LE(switched, 51);
    EXPECT_GE(arrived, 99);
    EXPECT_LE(arrived, 102);
    EXPECT_EQ(music->get_PlayingMusic()->get_volume(), 0.8f);

    // With the music volume at 0 the fade cannot fade by it: the sound is cut and the switch follows.
    music->set_volume(0.0f);
    music->PlayMusic(first, true, true);
    EXPECT_EQ(music->get_PlayingMusic()->get_volume(), 0.0f);
    Frame();
    // One end-of-frame run is enough to change the clip here, where the fade above took about a
    // hundred frames.
    m_Calls->Update(kEndOfFrame);
    EXPECT_EQ(music->get_PlayingMusic()->get_clip(), first);
    EXPECT_FALSE(music->m_fading);

    // Stopping by clip acts only if that clip is the current one, so a caller cannot end music
    // that someone else has started since.
    music->StopMusic(second);
    EXPECT_TRUE(music->IsPlaying()) << "another clip plays";
    music->StopMusic(first);
    EXPECT_FALSE(music->IsPlaying());
    music->PlayMusic(second, true, false);
    music->StopMusic(second);
    EXPECT_FALSE(music->IsPlaying());
}

// Back from the application's pause the music resumes only into a game that is not paused itself.
TEST_F(GameAudioTest, TheMusicPausesWithTheApplicationAndStaysPausedWithTheGame)
{
    using Corvane::Audio::MusicService;
    using Corvane::Speck::GameplayManager;
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("Music"));
    m_Made.push_back(object);
    auto* music = object->AddComponent<MusicService>();
    music->PlayMusic(Tone("Theme", 5.0), true, false);
    ASSERT_TRUE(music->IsPlaying());

    music->OnApplicationPause(true);
    EXPECT_FALSE(music->IsPlaying());
    music->OnApplicationPause(false);
    EXPECT_TRUE(music->IsPlaying()) << "no level is running";

    auto* level = ScriptNew<SE::GameObject>(Framework::Text("Level"));
    m_Made.push_back(level);
    // The level stays inactive and its manager only holds the pause data; that is why the instance
    // is set by hand.
    level->SetActive(false);
    auto* manager = level->AddComponent<GameplayManager>();
    GameplayManager::set_instance(manager);
    manager->set_pauseData(ScriptNew<PauseEvent>(true, true));
    music->OnApplicationPause(true);
    // The application is back but the game's own pause still holds, so the music stays silent.
    music->OnApplicationPause(false);
    EXPECT_FALSE(music->IsPlaying()) << "the game is paused";
    manager->set_pauseData(ScriptNew<PauseEvent>(false, false));
    // A further call with false, with no pause before it, is enough to start the held music once
    // the game runs again.
    music->OnApplicationPause(false);
    EXPECT_TRUE(music->IsPlaying());
    // The level is destroyed in TearDown, and the instance must not point at it after that.
    GameplayManager::set_instance(nullptr);

    music->Pause(true);
    EXPECT_FALSE(music->IsPlaying());
    music->Pause(false);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(GameAudioTest, SceneSourcesFollowTheEffectsVolumeAndTheHeroPause)
{
    Listener();
    auto* object = ScriptNew<SE::GameObject>(Framework::Text("Waterfall"));
    m_Made.push_back(object);
    // The object is switched off while it is put together, so its components wake with the volume
    // and clip already set. playOnAwake is off so that only Play starts the sound.
    object->SetActive(false);
    auto* engineSource = object->AddComponent<SE::AudioSource>();
    engineSource->set_playOnAwake(false);
    engineSource->set_volume(0.5f);
    engineSource->set_clip(Tone("Rush", 5.0));
    auto* source = object->AddComponent<Corvane::Audio::CvAudioSource>();
    object->SetActive(true);
    source->Start();
    AudioManager::set_volume(0.5f);
    // The source's own 0.5 is multiplied by the effects volume of 0.5, giving 0.25.
    EXPECT_FLOAT_EQ(engineSource->get_volume(), 0.25f);

    source->Play();
    // The first flag pauses the game, the second the hero. The source stops only when both are set
    // and starts again only when both are clear; the two mixed events leave it as it is.
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, false));
    EXPECT_TRUE(source->get_isPlaying()) << "the hero keeps running";
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, true));
    EXPECT_FALSE(source->get_isPlaying());
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, true));
    EXPECT_FALSE(source->get_isPlaying()) << "only a full resume restarts it";
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
    EXPECT_TRUE(source->get_isPlaying());
    SE::Object::DestroyImmediate(object);
    // No entry at all is left for the event, so the destroyed source has given up its subscription
    // and later pauses do not reach it.
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<PauseEvent>()));
    AudioManager::set_volume(1.0f) /* the destroyed source heard nothing */;

    auto* onEnable = ScriptNew<SE::GameObject>(Framework::Text("Chime"));
    m_Made.push_back(onEnable);
    onEnable->SetActive(false);
    // The clip is set while the object is off; the component plays it when the object is switched
    // on, which takes one lease.
    onEnable->AddComponent<Corvane::Audio::PlayAudioClipOnEnable>()->m_clip = Tone("Chime", 0.2);
    onEnable->SetActive(true);
    EXPECT_EQ(Leased(), 1);

    ConsoleCapture console;
    // Without a clip name the play returns false and logs the reason.
    EXPECT_FALSE(ScriptNew<Corvane::Audio::ResourceAudioClip>()->PlayOneShot(false));
    EXPECT_NE(console.Text().find("Property 'clipName' is unset"), std::string::npos);
}

TEST_F(GameAudioTest, ClipsByNameComeFromTheAudioFolderOncePerLowerCasedName)
{
    Listener();
    ::Object* previous = GetManagerFromContext(kResourceManagerSlot);
    // A resource manager of the test's own, holding a single entry, so the look-ups do not depend
    // on the game's resources.
    ResourceManager* table = CreateObjectOfType<ResourceManager>();
    SetManagerInContext(kResourceManagerSlot, table);
    SE::AudioClip* jump = Tone("Jump", 0.2);
    table->AddResource("audio/jump", jump->GetInstanceID());

    Corvane::Audio::SimpleAudioResources* resources = AudioManager::get_audioResources();
    // Both spellings lead to the path "audio/jump" and the same clip. The cache holds one entry
    // afterwards, which shows that its key is the lower-cased name.
    EXPECT_EQ(resources->GetClip(Framework::Text("Jump")), jump);
    EXPECT_EQ(resources->GetClip(Framework::Text("jump")), jump);
    EXPECT_EQ(resources->m_clipsByName.Count(), 1);
    EXPECT_TRUE(AudioManager::PlayResourceOneShot(Framework::Text("Jump"), false));
    EXPECT_FALSE(AudioManager::PlayResourceOneShot(Framework::Text("Jump"), false)) << "the replay guard";

    ConsoleCapture console;
    EXPECT_FALSE(AudioManager::PlayResourceOneShot(Framework::Text("Nope"), false));
    EXPECT_NE(console.Text().find("Unable to load audio resource for clip name 'Nope'"), std::string::npos);
    EXPECT_EQ(resources->GetClip(Framework::Text("")), nullptr);
    EXPECT_NE(console.Text().find("Clip name is null or empty"), std::string::npos);

    // The slot is restored before the test's table is destroyed, so the context does not refer to
    // a deleted manager.
    SetManagerInContext(kResourceManagerSlot, previous);
    DestroySingleObject(table);
}

// An input source with one button: it reports Right for as long as the test leaves held set.
struct HeldRight : Corvane::Speck::IInputSource
{
    bool held = false;
    Corvane::Speck::ButtonCode GetButtons() override
    {
        return held ? Corvane::Speck::ButtonCode::Right : Corvane::Speck::ButtonCode::None;
    }
};

TEST_F(GameAudioTest, AMenuMoveByADirectionPlaysTheLeftButtonsSoundOnce)
{
    using Corvane::Speck::ButtonInput;
    using Corvane::Speck::CvUIButtonKeys;
    Listener();
    // Selection, input codes and frame numbers are static and outlive the test. They are saved
    // here, set to a known start and put back at the end.
    auto previousLoadingState = ButtonInput::get_loadingState();
    ButtonInput::SetLoadingState(ButtonInput::LoadingState::Idle);
    HeldRight pad;
    ButtonInput::RegisterInputSource(&pad);
    CvUIButtonKeys* previousSelection = CvUIButtonKeys::m_selectedObject;
    const int32_t previousMove = CvUIButtonKeys::lastFrameInputReceived;
    const int32_t previousMerge = ButtonInput::m_lastFrameUpdated;
    // The fixture's time manager is new, so a frame number recorded under another one has no
    // meaning here.
    ButtonInput::m_lastFrameUpdated = 0;
    const auto previousCodes = std::pair(ButtonInput::m_currentButtonCodes, ButtonInput::m_previousButtonCodes);
    // Both sets start empty, so Right counts as newly pressed when the pad reports it.
    ButtonInput::m_currentButtonCodes = Corvane::Speck::ButtonCode::None;
    ButtonInput::m_previousButtonCodes = Corvane::Speck::ButtonCode::None;

    auto* left = ScriptNew<SE::GameObject>(Framework::Text("Left"));
    auto* right = ScriptNew<SE::GameObject>(Framework::Text("Right"));
    m_Made.push_back(left);
    m_Made.push_back(right);
    CvUIButtonKeys* from = left->AddComponent<CvUIButtonKeys>();
    CvUIButtonKeys* to = right->AddComponent<CvUIButtonKeys>();
    // The two buttons point at each other, so a move to the right could be followed by one back to
    // the left.
    from->m_selectOnRight = to;
    to->m_selectOnLeft = from;
    from->m_selectedSfx = Tone("Move", 0.2);
    to->m_selectedSfx = Tone("Back", 0.2);
    CvUIButtonKeys::set_selectedObject(from);

    // One frame with nothing held, then one with Right held, so that the press is a change between
    // frames.
    Frame();
    pad.held = true;
    Frame();
    from->Update();
    // This button was selected a moment ago and is updated in the same frame with Right still
    // down. It must not treat the press as its own: the selection stays and only one sound is
    // leased.
    to->Update();
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), to);
    EXPECT_EQ(Leased(), 1);
    Frame();
    from->Update();
    to->Update();
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), to) << "held";

    // The pad lives on this function's stack, so it has to be unregistered before the function
    // returns.
    ButtonInput::UnregisterInputSource(&pad);
    ButtonInput::SetLoadingState(previousLoadingState);
    CvUIButtonKeys::m_selectedObject = previousSelection;
    CvUIButtonKeys::lastFrameInputReceived = previousMove;
    ButtonInput::m_lastFrameUpdated = previousMerge;
    ButtonInput::m_currentButtonCodes = previousCodes.first;
    ButtonInput::m_previousButtonCodes = previousCodes.second;
}

// The framework's controls reach the game's audio and navigation through the table the game's
// start-up installs.
TEST_F(GameAudioTest, TheFrameworksControlsReachTheGamesAudioAndNavigation)
{
    using Corvane::Speck::CvUIButtonKeys;
    Listener();
    SE::AudioClip* click = Tone("Click", 0.2);
    // The lease counted next shows that the framework's call ended up in the game's own pool.
    EXPECT_TRUE(FrameworkGame::PlayOneShot(click));
    EXPECT_EQ(Leased(), 1);
    EXPECT_FALSE(FrameworkGame::PlayOneShot(click)) << "the replay guard answers for the framework too";
    EXPECT_FALSE(FrameworkGame::AudioDisabled());
    AudioManager::set_audioDisabled(true);
    EXPECT_TRUE(FrameworkGame::AudioDisabled());

    CvUIButtonKeys* previousSelection = CvUIButtonKeys::m_selectedObject;
    auto* menu = ScriptNew<SE::GameObject>(Framework::Text("Menu"));
    auto* plain = ScriptNew<SE::GameObject>(Framework::Text("Plain"));
    m_Made.push_back(menu);
    m_Made.push_back(plain);
    CvUIButtonKeys* keys = menu->AddComponent<CvUIButtonKeys>();
    // An object without the component gives null and no error, as the plain object on the next
    // line shows.
    EXPECT_EQ(FrameworkGame::ButtonKeysOf(menu), keys);
    EXPECT_EQ(FrameworkGame::ButtonKeysOf(plain), nullptr);
    FrameworkGame::SelectButtonKeys(keys);
    EXPECT_EQ(CvUIButtonKeys::get_selectedObject(), keys);
    // The field is put back directly, since the menu it refers to is destroyed in TearDown.
    CvUIButtonKeys::m_selectedObject = previousSelection;
}

// The options screen's bars change a volume only for a move past a tenth (the effects bar with a
// preview), and the sound actions play and finish on the frame they enter.
// A character whose art is a stub (on screen) or the stub that reports itself off screen, found
// by a machine's actions through the movement controller beside it.
class OffScreenArt : public Corvane::Speck::CvStubAnim::StubAnim
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(OffScreenArt, Corvane::Speck::CvStubAnim::StubAnim, kGameAssemblyName,
                                   "AudioTests", "OffScreenArt")
public:
    explicit OffScreenArt(SE::Transform* transform) : StubAnim(transform) {}
    OffScreenArt() = default;
    // The camera is not looked at; the answer is the same for all of them. The on-screen half of
    // the test uses the base class as it is.
    bool OnCamera(SE::Camera*) override { return false; }
};

// A character with nothing but art: its other parts are null and its actions do nothing, so a
// sound action can decide by the art alone.
class ArtCharacter : public Corvane::Speck::BaseCharacter
{
    SCRIPT_CLASS(ArtCharacter, Corvane::Speck::BaseCharacter, kGameAssemblyName, "AudioTests", "ArtCharacter")
public:
    Corvane::Speck::MovementController* get_movementController() override { return nullptr; }
    Corvane::Speck::CharacterSheet* get_characterSheet() override { return nullptr; }
    Corvane::Speck::HealthController* get_healthController() override { return nullptr; }
    Corvane::Speck::HitBox* get_hitBox() override { return nullptr; }
    Corvane::Speck::CharacterVFX* get_characterVfx() override { return nullptr; }
    Corvane::Speck::Anim* get_characterAnimation() override { return art; }
    void TakeDamage(Corvane::Speck::IDoodad*, float) override {}
    void StartDeath() override {}
    void DeathComplete() override {}
    void Exit() override {}

    Corvane::Speck::Anim* art = nullptr;
};

// The link from an owner object to its character. It has no controller and ignores hits; the test
// fills in the character.
class ArtMover : public Corvane::Speck::MovementController
{
    SCRIPT_CLASS(ArtMover, Corvane::Speck::MovementController, kGameAssemblyName, "AudioTests", "ArtMover")
public:
    Corvane::Speck::ICharacter* get_character() override { return character; }
    Corvane::Speck::BaseController* get_controller() const override { return nullptr; }
    void HitTaken(SE::Vector2) override {}

    ArtCharacter* character = nullptr;
};

// The visible sound plays only while its character's art is on the main camera; a clip played
// within the last hundredth of a second is refused, which tells whether the action played it.
TEST_F(GameAudioTest, AVisibleSoundPlaysOnlyWhileItsCharacterIsOnScreen)
{
    using Corvane::Speck::PlayVisibleSfxAction;
    Listener();
    auto* owner = ScriptNew<SE::GameObject>(Framework::Text("Critter"));
    m_Made.push_back(owner);
    auto* character = owner->AddComponent<ArtCharacter>();
    owner->AddComponent<ArtMover>()->character = character;
    for (const bool onScreen : {false, true})
    {
        if (onScreen)
            character->art = ScriptNew<Corvane::Speck::CvStubAnim::StubAnim>(owner->get_transform());
        else
            character->art = ScriptNew<OffScreenArt>(owner->get_transform());
        // A new clip for each round. The clock does not move in this test, so with one clip for
        // both rounds the guard would refuse on account of the round before.
        SE::AudioClip* clip = Tone(onScreen ? "Seen" : "Unseen", 0.2);
        auto* action = ScriptNew<PlayVisibleSfxAction>();
        // The action is put together by hand, without a running machine: it gets its machine and
        // owner before Awake, and its clip before OnEnter.
        action->fsm = ScriptNew<StateWorks::StateKit::Fsm>();
        action->owner = owner;
        action->Awake();
        action->m_audioClip = ScriptNew<StateWorks::StateKit::FsmObject>();
        action->m_audioClip->set_Value(clip);
        action->OnEnter();
        EXPECT_TRUE(action->get_Finished());
        // The play serves as a probe at the same clock time as OnEnter. On screen the action has
        // just played the clip, so the probe gives false; off screen it gives true.
        EXPECT_EQ(AudioManager::PlayOneShot(clip), !onScreen)
            << (onScreen ? "played by the action: the replay is refused" : "not played: this is its first play");
    }
    EXPECT_EQ(Framework::Utf8(ScriptNew<PlayVisibleSfxAction>()->m_description),
              "This action will only play a sound if the attached NPC or Tobbin is visible on screen.");
}

TEST_F(GameAudioTest, VolumeBarsFollowMovesPastATenthAndSoundActionsFinishOnEntry)
{
    using Corvane::Audio::MusicService;
    using FrameworkTests::StoredProgBar;
    Listener();
    AudioManager::set_volume(0.5f);
    auto* effects = ScriptNew<SE::GameObject>(Framework::Text("EffectsBar"));
    m_Made.push_back(effects);
    // Switched off until the fill bar and the preview clip are in place.
    effects->SetActive(false);
    auto* effectsFill = effects->AddComponent<StoredProgBar>();
    auto* effectsBar = effects->AddComponent<Corvane::Speck::AudioVolumeBar>();
    effectsBar->m_volumeTestSfx = Tone("Preview", 0.2);
    effects->SetActive(true);
    effectsBar->Start();
    // Start sets the bar to the stored volume, so opening the screen does not itself count as a
    // move.
    EXPECT_EQ(effectsFill->get_pctFull(), 0.5f);
    // 0.55 is only 0.05 away from the volume and is ignored: no change, no preview. 0.65 is 0.15
    // away; it is taken over as it stands and the preview sounds.
    effectsFill->set_pctFull(0.55f);
    effectsBar->Update();
    EXPECT_EQ(AudioManager::get_volume(), 0.5f);
    EXPECT_EQ(Leased(), 0);
    effectsFill->set_pctFull(0.65f);
    effectsBar->Update();
    EXPECT_EQ(AudioManager::get_volume(), 0.65f);
    EXPECT_EQ(Leased(), 1) << "the preview";

    auto* musicObject = ScriptNew<SE::GameObject>(Framework::Text("Music"));
    auto* locatorObject = ScriptNew<SE::GameObject>(Framework::Text("Services"));
    m_Made.push_back(musicObject);
    m_Made.push_back(locatorObject);
    auto* music = musicObject->AddComponent<MusicService>();
    auto* registration = musicObject->AddComponent<Corvane::Audio::MusicServiceRegistration>();
    // Registers the music with the locator, through which the music bar and the music action below
    // find it.
    registration->RegisterService(locatorObject->AddComponent<ServiceLocator>());
    auto* musicBarObject = ScriptNew<SE::GameObject>(Framework::Text("MusicBar"));
    m_Made.push_back(musicBarObject);
    musicBarObject->SetActive(false);
    auto* musicFill = musicBarObject->AddComponent<StoredProgBar>();
    auto* musicBar = musicBarObject->AddComponent<Corvane::Audio::MusicVolumeBar>();
    musicBarObject->SetActive(true);
    musicBar->Start();
    EXPECT_EQ(musicFill->get_pctFull(), 1.0f);
    // The same rule as for the effects: 0.95 is 0.05 from 1.0 and ignored, 0.8 is 0.2 away and
    // taken.
    musicFill->set_pctFull(0.95f);
    musicBar->Update();
    EXPECT_EQ(music->get_volume(), 1.0f);
    musicFill->set_pctFull(0.8f);
    musicBar->Update();
    EXPECT_EQ(music->get_volume(), 0.8f);

    SE::AudioClip* theme = Tone("Theme", 2.0);
    auto* playMusic = ScriptNew<Corvane::Speck::PlayCvMusicAction>();
    playMusic->Reset();
    // Reset turns both loop and fade on. The test switches the fade off again, so that the theme
    // plays as soon as the action is entered.
    EXPECT_TRUE(playMusic->loop && playMusic->fade);
    playMusic->music = theme;
    playMusic->fade = false;
    playMusic->OnEnter();
    EXPECT_TRUE(music->IsPlaying(theme));
    EXPECT_TRUE(music->get_PlayingMusic()->get_loop());
    EXPECT_TRUE(playMusic->get_Finished());

    auto* oneShot = ScriptNew<Corvane::Speck::PlayOneShotAction>();
    oneShot->m_audioClip = ScriptNew<StateWorks::StateKit::FsmObject>();
    oneShot->m_audioClip->set_Value(Tone("Coin", 0.2));
    oneShot->OnEnter();
    // The preview and the coin.
    EXPECT_EQ(Leased(), 2);
    EXPECT_TRUE(oneShot->get_Finished());
    ConsoleCapture console;
    // The variable now holds a game object and not a clip. The action logs this and takes no
    // lease.
    oneShot->m_audioClip->set_Value(musicObject);
    oneShot->OnEnter();
    EXPECT_NE(console.Text().find("Unable to play one shot audio clip."), std::string::npos);
    EXPECT_EQ(Leased(), 2);

    auto* random = ScriptNew<Corvane::Speck::RandomOneShotAction>();
    random->m_audioClips = ScriptNewArray<StateWorks::StateKit::FsmObject*>(0);
    random->OnEnter();
    EXPECT_TRUE(random->get_Finished()) << "an empty list plays nothing";
    // With a single clip in the list the random choice has one outcome, and the count can be
    // exact: preview, coin and chime.
    random->m_audioClips = ScriptNewArray<StateWorks::StateKit::FsmObject*>(1);
    (*random->m_audioClips)[0] = ScriptNew<StateWorks::StateKit::FsmObject>();
    (*random->m_audioClips)[0]->set_Value(Tone("Chime", 0.2));
    random->OnEnter();
    EXPECT_EQ(Leased(), 3);

    auto* sceneObject = ScriptNew<SE::GameObject>(Framework::Text("Waterfall"));
    m_Made.push_back(sceneObject);
    sceneObject->AddComponent<SE::AudioSource>()->set_clip(Tone("Rush", 1.0));
    auto* scene = sceneObject->AddComponent<Corvane::Audio::CvAudioSource>();
    auto* playSource = ScriptNew<Corvane::Speck::PlayCvAudioSourceAction>();
    playSource->audioSource = scene;
    // The action passes its loop setting on to the source. The stop action below ends the sound
    // and clears the loop as well.
    playSource->loop = true;
    playSource->OnEnter();
    EXPECT_TRUE(scene->get_isPlaying());
    EXPECT_TRUE(scene->get_loop());
    auto* stopSource = ScriptNew<Corvane::Speck::StopCvAudioSourceAction>();
    stopSource->audioSource = scene;
    stopSource->OnEnter();
    EXPECT_FALSE(scene->get_isPlaying());
    EXPECT_FALSE(scene->get_loop());
}

TEST_F(GameAudioTest, TheMusicActionWithoutTheMusicsRegistrationFinishesAndPlaysNothing)
{
    // The locator's instance is static; it is put back at the end because the test's own locator
    // is destroyed in TearDown.
    ServiceLocator* previous = ServiceLocator::INSTANCE;
    auto* playMusic = ScriptNew<Corvane::Speck::PlayCvMusicAction>();
    playMusic->Reset();
    playMusic->music = Tone("Theme", 2.0);

    ServiceLocator::INSTANCE = nullptr;
    playMusic->OnEnter();
    EXPECT_TRUE(playMusic->get_Finished()) << "no locator at all";

    auto* locatorObject = ScriptNew<SE::GameObject>(Framework::Text("Services"));
    m_Made.push_back(locatorObject);
    locatorObject->AddComponent<ServiceLocator>();
    ConsoleCapture console;
    // A locator exists this time but knows no music service. The look-up logs that, and the action
    // goes on without music.
    playMusic->OnEnter();
    EXPECT_TRUE(playMusic->get_Finished()) << "a locator without the music's registration";
    EXPECT_NE(console.Text().find("No service registration for type: 'MusicService"), std::string::npos);
    EXPECT_EQ(Leased(), 0);
    ServiceLocator::INSTANCE = previous;
}

TEST_F(GameAudioTest, ALevelRequirementPlaysItsClipsOnlyWithinItsLevels)
{
    using Corvane::Speck::Tobbin;
    using StateWorks::StateKit::FsmInt;
    using StateWorks::StateKit::FsmObject;
    Listener();
    Tobbin* previousHero = Tobbin::m_instance;
    auto* heroObject = ScriptNew<SE::GameObject>(Framework::Text("Tobbin"));
    m_Made.push_back(heroObject);
    auto* hero = heroObject->AddComponent<Tobbin>();
    // The stats are assigned by hand, and the hero is made the current one, because the action
    // reads the level from there.
    hero->m_tobbinStats = heroObject->AddComponent<Corvane::Speck::TobbinStats>();
    Tobbin::m_instance = hero;

    auto* action = ScriptNew<Corvane::Speck::LevelRequiredPlayOneShot>();
    action->m_audioClip = ScriptNewArray<FsmObject*>(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        (*action->m_audioClip)[i] = ScriptNew<FsmObject>();
        (*action->m_audioClip)[i]->set_Value(Tone(i == 0 ? "Evolve" : "Sparkle", 0.2));
    }
    action->m_minLevelRequirement = ScriptNew<FsmInt>();
    action->m_maxLevelRequirement = ScriptNew<FsmInt>();
    // With both limits at 2 the test shows that they are inclusive: 1 is below, 3 is above and
    // only 2 passes.
    action->m_minLevelRequirement->set_Value(2);
    action->m_maxLevelRequirement->set_Value(2);
    // Level 2 comes last on purpose of the counts: no frame runs in this loop, so the leases it
    // takes would still be there for a level tried after it.
    for (const int32_t level : {1, 3, 2})
    {
        hero->m_tobbinStats->set_level(level);
        action->OnEnter();
        EXPECT_TRUE(action->get_Finished());
        // Both clips of the list play at the matching level, hence two leases and not one.
        EXPECT_EQ(Leased(), level == 2 ? 2 : 0) << "level " << level;
    }
    // The upper limit is missing now, while the level is still the matching 2.
    action->m_maxLevelRequirement = nullptr;
    action->OnEnter();
    EXPECT_TRUE(action->get_Finished()) << "an unset variable plays nothing and finishes";
    Tobbin::m_instance = previousHero;
}
}

// The lists stand outside the test namespace and so use qualified names; they are empty for all
// three test classes.
SCRIPT_MEMBERS(game_audio_tests::OffScreenArt)
{
}

SCRIPT_MEMBERS(game_audio_tests::ArtCharacter)
{
}

SCRIPT_MEMBERS(game_audio_tests::ArtMover)
{
}
