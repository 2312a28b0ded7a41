// The audio actions in stored machines over the engine's audio manager, mixing into memory by
// each frame's length after the frame: the end of a played sound, also when another action stops
// it, the volume held while it plays, the one-shot sounds' missing clip and weights past the
// clips, the listener's volume, and the source's settings and pause.
#include <string>
#include <vector>

#include "Kits/StateActions/Audio/AudioActions.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/SoundKit/MemoryCapture.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tests/Support/SoundFixtures.h"
// After the kit's headers: the engine's assertion macro would rename the kit log's Assert.
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
// The tones are both computed and labelled with this rate. If the two differed, a clip's length in
// seconds would no longer be the one asked for, and the frame counts below would be off.
constexpr int kSampleRate = 22050;
}

// Runs the audio actions against a real audio manager whose output goes to memory. Time passes for
// a sound only when a test renders it, so playback advances in step with the frames and a sound's
// end can be counted in frames. The fixture puts its own manager into the context slot for each
// test and restores the previous one afterwards.
class AudioActionsTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        m_PreviousManager = GetManagerPointerFromContext(kAudioManagerSlot);
        // Installed before the manager wakes, so that its output goes to the capture from the
        // start.
        SoundKit::MemoryCapture::Install(&m_Capture);
        m_Manager = static_cast<AudioManager*>(
            CreateObjectOfClass(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Set before AwakeFromLoad, so the manager wakes with this buffer size.
        m_Manager->m_DSPBufferSize = 512;
        SetManagerInContext(kAudioManagerSlot, m_Manager);
        m_Manager->AwakeFromLoad(kAwakeDefault);
    }
    void TearDown() override
    {
        // The base goes first, so the test's objects and their sources are cleaned up while the
        // manager they play through still exists. The capture is removed last, because the manager
        // may use it until it is destroyed.
        StateActionsTest::TearDown();
        SetManagerInContext(kAudioManagerSlot, m_PreviousManager);
        DestroySingleObject(m_Manager);
        SoundKit::MemoryCapture::Install(nullptr);
    }

    // A frame, then the mixing of its 0.02 s.
    void RunMixedFrame()
    {
        // The order matters: a sound started in this frame's update is mixed for the first time
        // right after it, and a sound that ends in the mixing is noticed by the actions only in
        // the next frame's update.
        RunFrame();
        m_Capture.RenderSeconds(0.02);
    }
    // A 2D 440 Hz tone of the length, named for descriptions.
    SE::AudioClip* Tone(const char* name, double seconds)
    {
        auto* clip =
            static_cast<AudioClip*>(CreateObjectOfClass(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The stored actions refer to a clip by this name, as in "@Tone", so a test may call the
        // helper for the name alone and ignore the result.
        clip->SetName(name);
        const std::vector<uint8_t> wav =
            SoundFixtures::MakeWav(SoundFixtures::Sine(440, seconds, kSampleRate, 0.5f), kSampleRate, 1);
        // An expectation and not an assertion, since an assertion cannot return from a function
        // that gives back a value.
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, AudioClip::kDecompressOnLoad, 20, 0));
        auto* script = ScriptViewAs<SE::AudioClip>(GetScriptingWrapper(clip));
        Keep(script);
        return script;
    }
    // An object with a source holding the clip, not playing on awake.
    SE::AudioSource* Speaker(const char* name, SE::AudioClip* clip)
    {
        SE::AudioSource* source = NewGameObject(name)->AddComponent<SE::AudioSource>();
        // Switched off before the clip is set, so nothing but an action or a direct Play can start
        // the sound.
        source->set_playOnAwake(false);
        source->set_clip(clip);
        return source;
    }
    // Counts the sources playing through this test's manager, including those the one-shot actions
    // make, for which a test holds no pointer.
    int ActiveSources() const { return m_Manager->GetActiveSourceCount(); }

    SoundKit::MemoryCapture m_Capture;

private:
    AudioManager* m_Manager = nullptr;
    ::Object* m_PreviousManager = nullptr;
};

TEST_F(AudioActionsTest, AudioPlaySendsItsEventInTheFirstUpdateInWhichTheSourceNoLongerPlays)
{
    // At 0.02 s a frame, 0.25 s lasts 12.5 frames, so the sound should fall silent in the mixing
    // of about the 13th.
    SE::AudioSource* source = Speaker("Speaker", Tone("Tone", 0.25));
    StateKitFSM* component = AddMachine(
        source->get_gameObject(),
        Machine("speaker",
                {State("Play", Json{{"type", "AudioPlay"}, {"gameObject", OwnerTarget()}, {"finishedEvent", "done"}},
                       Transition("done", "Done")),
                 State("Done", Json::array())}));
    // Stays negative while the sound plays, then holds the frame whose mixing ended it.
    int silentAfter = -1;
    for (int frame = 1; frame <= 30 && ActiveState(component) == "Play"; ++frame)
    {
        RunMixedFrame();
        // Reached only after the silent frame. If the machine changes state on time, the loop ends
        // with this pass; if it is late, another pass follows with frame at silentAfter + 2 and
        // the expectation fails.
        if (silentAfter > 0)
            EXPECT_EQ(frame, silentAfter + 1) << "the update after the sound's end";
        else if (!source->get_isPlaying())
        {
            // The sound ended after this frame's update, so the machine must still be in its first
            // state here.
            silentAfter = frame;
            EXPECT_EQ(ActiveState(component), "Play");
        }
    }
    // 0.25 s of 0.02 s frames.
    EXPECT_GE(silentAfter, 12);
    // Allows one frame either side of 13, as the mixing need not end on a frame's edge.
    EXPECT_LE(silentAfter, 14);
    EXPECT_EQ(ActiveState(component), "Done");
}

TEST_F(AudioActionsTest, AudioPlayAlsoFinishesWhenAnotherActionStopsTheSound)
{
    // The loop below covers at most 20 frames, or 0.4 s, so a tone of 5 s cannot end by itself and
    // only the stop can finish the action.
    SE::AudioSource* source = Speaker("Speaker", Tone("Long", 5.0));
    StateKitFSM* player = AddMachine(
        source->get_gameObject(),
        Machine("player",
                {State("Play", Json{{"type", "AudioPlay"}, {"gameObject", OwnerTarget()}, {"finishedEvent", "done"}},
                       Transition("done", "Done")),
                 State("Done", Json::array())}));
    // A second machine on another object stops the sound after 0.1 s, about five frames, so the
    // player gets no notice other than its source falling silent.
    StateKitFSM* stopper = AddMachine(
        NewGameObject("Stopper"),
        Machine("stopper", {State("Wait", Json{{"type", "Wait"}, {"time", 0.1}, {"finishEvent", "stop"}},
                                  Transition("stop", "Stop")),
                            State("Stop", Json{{"type", "AudioStop"}, {"gameObject", TargetNamed("Speaker")}})}));
    int stoppedAt = -1;
    for (int frame = 1; frame <= 20 && ActiveState(player) == "Play"; ++frame)
    {
        RunMixedFrame();
        if (stoppedAt < 0 && ActiveState(stopper) == "Stop")
            stoppedAt = frame;
    }
    // Fails if the player left its state before the stopper acted, since the loop would then have
    // ended with no frame noted.
    ASSERT_GT(stoppedAt, 0);
    EXPECT_EQ(ActiveState(player), "Done");
    EXPECT_FALSE(source->get_isPlaying());
}

TEST_F(AudioActionsTest, AudioPlayHoldsItsVolumeWhileTheSoundPlaysAndNoneKeepsTheSources)
{
    SE::AudioSource* held = Speaker("Held", Tone("Tone", 1.0));
    SE::AudioSource* kept = Speaker("Kept", Tone("Other", 1.0));
    // A volume other than the action's 0.4, so a value wrongly written to this source would show.
    kept->set_volume(0.7f);
    AddMachine(held->get_gameObject(),
               Machine("held", State("Play", Json{{"type", "AudioPlay"}, {"gameObject", OwnerTarget()}, {"volume", 0.4}})));
    AddMachine(kept->get_gameObject(), Machine("kept", State("Play", Json{{"type", "AudioPlay"},
                                                                         {"gameObject", OwnerTarget()},
                                                                         {"volume", NoneValue()}})));
    RunMixedFrame();
    EXPECT_FLOAT_EQ(held->get_volume(), 0.4f);
    EXPECT_FLOAT_EQ(kept->get_volume(), 0.7f);
    // Changes the volume behind the action's back. The next update must write 0.4 again, which a
    // volume set only on entry would not do.
    held->set_volume(1.0f);
    RunMixedFrame();
    EXPECT_FLOAT_EQ(held->get_volume(), 0.4f) << "forced back while it plays";
    EXPECT_TRUE(held->get_isPlaying());
}

TEST_F(AudioActionsTest, PlaySoundWithoutAClipWarnsAndWeightsPastTheClipsPlayNothing)
{
    // Both are found by name from the stored actions, the clip as "@Tone" and the object as the
    // target "Here".
    Tone("Tone", 1.0);
    NewGameObject("Here");
    auto random = [](Json weights) {
        return Json{{"type", "PlayRandomSound"}, {"gameObject", TargetNamed("Here")}, {"audioClips", {"@Tone"}},
                    {"weights", std::move(weights)}};
    };
    StateKitFSM* missing = AddMachine(
        NewGameObject("Missing"),
        Machine("missing", State("Play", Json{{"type", "PlaySound"}, {"gameObject", TargetNamed("Here")}})));
    // There is one clip but three weights, with all the weight on the third. The draw therefore
    // lands on index 2, past the only clip, and no sound may start.
    AddMachine(NewGameObject("Past"), Machine("past", State("Play", random({0, 0, 1}))));
    // Turned on before the frame that enters the states, because the warning is logged there.
    EnableMachineLogs();
    RunMixedFrame();
    EXPECT_EQ(MachineWarnings(missing), std::vector<std::string>({"PlaySound : Missing Audio Clip!"}));
    EXPECT_EQ(ActiveSources(), 0) << "the weight past the clips plays nothing";

    // All the weight is on index 0, so the random draw can only give the one clip and the result
    // is fixed.
    AddMachine(NewGameObject("Within"), Machine("within", State("Play", random({1, 0}))));
    AddMachine(NewGameObject("Sound"),
               Machine("sound", State("Play", Json{{"type", "PlaySound"}, {"position", {1, 2, 3}}, {"clip", "@Tone"}})));
    RunMixedFrame();
    // One sound from the random action and one from the positioned one; the two machines added
    // earlier contribute none.
    EXPECT_EQ(ActiveSources(), 2);
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>());

    // The two one-shot objects would go once their clip has played; the test ends before.
    for (int i = 0; i < 2; ++i)
    {
        // Both objects have the same name and Find returns one at a time. Destroying it
        // immediately lets the second pass find the other; a delayed destruction could return the
        // same object twice.
        SE::GameObject* oneShot = SE::GameObject::Find(Text("One shot audio"));
        ASSERT_NE(oneShot, nullptr);
        SE::Object::DestroyImmediate(oneShot);
    }
}

TEST_F(AudioActionsTest, PlayRandomSoundWithAMissingWeightRaisesANullReferenceError)
{
    Tone("Tone", 1.0);
    NewGameObject("Here");
    // Two clips with two weights, so the weight taken away below lies inside the range the action
    // goes through. It is removed before the first frame, while the state has not yet run.
    StateKitFSM* component = AddMachine(NewGameObject("Holed"),
                                        Machine("holed", State("Play", Json{{"type", "PlayRandomSound"},
                                                                            {"gameObject", TargetNamed("Here")},
                                                                            {"audioClips", {"@Tone", "@Tone"}},
                                                                            {"weights", {1, 1}}})));
    // Stored data always gives every weight; a script may take one away before the state runs.
    (*ActionOf<Actions::PlayRandomSound>(component, "Play", 0)->weights)[1] = nullptr;
    RunMixedFrame();
    // The first clip and its weight are intact, yet the error comes before any sound is started.
    EXPECT_EQ(ActiveSources(), 0);
    const std::vector<std::string> errors = ConsoleTexts('E');
    // Guards the front() calls below, which need at least one entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("NullReferenceException"), std::string::npos) << errors.front();
}

TEST_F(AudioActionsTest, SetGameVolumeSetsTheListenersVolumeOnceOrInEveryUpdate)
{
    // The listener's volume is a static value shared by all tests, so it is saved here and written
    // back at the end.
    const float before = SE::AudioListener::get_volume();
    StateKitFSM* component = RunInState(Json{{"type", "SetGameVolume"}, {"volume", Bound("level")}, {"everyFrame", true}},
                                        {Var("level", "float", 0.5)});
    EXPECT_FLOAT_EQ(SE::AudioListener::get_volume(), 0.5f);
    // Changes the bound variable between two frames. With everyFrame set, the action reads it
    // again and the listener follows from 0.5 to 0.25.
    static_cast<FsmFloat*>(Variable(component, "level"))->value = 0.25f;
    RunMixedFrame();
    EXPECT_FLOAT_EQ(SE::AudioListener::get_volume(), 0.25f);
    SE::AudioListener::set_volume(before);
}

TEST_F(AudioActionsTest, TheSourceActionsSetItsClipLoopPitchAndVolumeAndPauseIt)
{
    SE::AudioSource* set = Speaker("Set", Tone("Tone", 1.0));
    SE::AudioClip* other = Tone("Other", 0.5);
    SE::AudioSource* paused = Speaker("Paused", Tone("Third", 1.0));
    SE::AudioSource* unchanged = Speaker("Unchanged", nullptr);
    // Differs from the usual pitch of 1, so a default written in place of the empty value would
    // show.
    unchanged->set_pitch(0.5f);
    // The source has to be playing before the pause, otherwise the last check would also pass for
    // a sound that never started.
    paused->Play();
    RunMixedFrame();
    ASSERT_TRUE(paused->get_isPlaying());
    // Adds the type and the target to an action's own fields. The fields are taken by value, so
    // each call builds a separate action.
    auto on = [](const char* target, const char* type, Json fields) {
        fields["type"] = type;
        fields["gameObject"] = TargetNamed(target);
        return fields;
    };
    // All six actions share one state and work on different sources or properties, so none hides
    // the result of another.
    RunInState({on("Set", "SetAudioClip", {{"audioClip", "@Other"}}), on("Set", "SetAudioLoop", {{"loop", true}}),
                on("Set", "SetAudioPitch", {{"pitch", 1.5}}), on("Set", "SetAudioVolume", {{"volume", 0.3}}),
                on("Unchanged", "SetAudioPitch", {{"pitch", NoneValue()}}), on("Paused", "AudioPause", Json::object())},
               Json::array());
    // RunInState does not render into the capture, so one frame's length is mixed here before the
    // source's state is read.
    m_Capture.RenderSeconds(0.02);
    EXPECT_EQ(set->get_clip(), other);
    EXPECT_TRUE(set->get_loop());
    EXPECT_FLOAT_EQ(set->get_pitch(), 1.5f);
    EXPECT_FLOAT_EQ(set->get_volume(), 0.3f);
    EXPECT_FLOAT_EQ(unchanged->get_pitch(), 0.5f);
    EXPECT_FALSE(paused->get_isPlaying());
}
}

namespace StateActionsTests
{
TEST_F(AudioActionsTest, PlaySoundWithoutAPositionPlaysWhereTheTargetWasAtEntryAndDoesNotFollowIt)
{
    Tone("Tone", 1.0);
    SE::GameObject* here = NewGameObject("Here");
    // The object starts at x = 5 and moves to x = -5 after the sound has begun. The sound's object
    // must still be at 5; had it followed the target, it would read -5.
    here->get_transform()->set_position(SE::Vector3(5, 0, 0));
    AddMachine(here, Machine("here", State("Play", Json{{"type", "PlaySound"}, {"gameObject", OwnerTarget()},
                                                        {"position", NoneValue()}, {"clip", "@Tone"}})));
    RunMixedFrame();
    here->get_transform()->set_position(SE::Vector3(-5, 0, 0));
    RunMixedFrame();
    SE::GameObject* oneShot = SE::GameObject::Find(Text("One shot audio"));
    // Two frames mix only 0.04 s of the 1 s clip, so the one-shot object must still exist. The
    // test stops here if it does not, as its transform is read next.
    ASSERT_NE(oneShot, nullptr);
    const SE::Vector3 at = oneShot->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 5.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    // Removed by hand, since the action made this object and would leave it until the clip has
    // played.
    SE::Object::DestroyImmediate(oneShot);
}
}
