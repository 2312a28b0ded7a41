// The enemies' clip, trigger and counter actions in the enemy's own machine: a clip chosen and
// played at its speed unless it already plays, a sequence played clip after clip, a facade played
// on entry or on exit, the animation trigger's tag and bone animation, and the sound played through
// the game's audio manager only for an enemy the camera sees.
#include <algorithm>
#include <limits>
#include <vector>

#include "Game/Enemies/NpcAnimationActions.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Audio.h"
#include "Tests/Game/Enemies/ClipArt.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Game/Interface/HudSounds.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace npc_animation_action_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using Strings = std::vector<std::string>;

Strings Played(const enemy_clip_art::ClipArt* art)
{
    return Strings(art->played.begin(), art->played.end());
}

// Art that keeps playing its clip until the test says it stopped, and keeps the speed it is given.
class PlayingArt : public enemy_clip_art::ClipArt
{
    SCRIPT_CLASS(PlayingArt, enemy_clip_art::ClipArt, kGameAssemblyName, "EnemyTests", "PlayingArt")
public:
    void Play(ScriptString* clip) override
    {
        ClipArt::Play(clip);
        playing = true;
    }
    bool get_isPlaying() override { return playing; }
    bool IsPlaying(ScriptString* clip) override { return playing && current == Framework::Utf8(clip); }
    float get_speed() override { return speed; }
    void set_speed(float value) override { speed = value; }

    bool playing = false;
    float speed = 1.0f;
};
}

SCRIPT_MEMBERS(npc_animation_action_tests::PlayingArt) {}

namespace npc_animation_action_tests
{
class NpcAnimationActionTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    static ScriptArrayOf<FsmString*>* Clips(std::initializer_list<const char*> names)
    {
        auto* clips = ScriptNewArray<FsmString*>(static_cast<int32_t>(names.size()));
        int32_t i = 0;
        for (const char* name : names)
            (*clips)[i++] = FsmString::op_Implicit(Framework::Text(name));
        return clips;
    }
    // An enemy in a level whose "idle" runs the actions, with a state for each event, its art
    // playing until told otherwise; `beforeStart` sees the art before the machine enters "idle".
    Npc* EnemyPlaying(std::initializer_list<FsmStateAction*> idle, std::initializer_list<const char*> events,
                      const std::function<void(PlayingArt*)>& beforeStart = {})
    {
        MakeLevel();
        Npc* npc = MakeEnemy("Beetle(Clone)", true, [&](Fsm* machine) {
            StoreActions(machine, "idle", idle);
            for (const char* name : events)
                AddEventState(machine, name);
        });
        m_Art = npc->animationController->get_gameObject()->AddComponent<PlayingArt>();
        npc->animationController->m_characterAnimation = m_Art;
        if (beforeStart)
            beforeStart(m_Art);
        npc->OnInit(nullptr);
        return npc;
    }
    static ZiruvoZedez::UserTriggerEvent* Trigger(const char* tag)
    {
        auto* trigger = ScriptNew<ZiruvoZedez::UserTriggerEvent>();
        trigger->tag = Framework::Text(tag);
        return trigger;
    }

    PlayingArt* m_Art = nullptr;
};

// The engine's built-in tags (the main camera's among them) for the length of a test.
struct DefaultTags
{
    DefaultTags() { TagManager::ResetDefaults(); }
    ~DefaultTags() { TagManager::ResetDefaults(); }
};

// The clips the game's audio pool plays now, one per leased source.
std::vector<RevazErevav::AudioClip*> PlayingClips()
{
    std::vector<RevazErevav::AudioClip*> clips;
    ScriptArrayOf<Corvane::Audio::PooledAudioSource*>* pool = Corvane::Audio::AudioManager::Impl()->Pool();
    for (int32_t i = 0; i < pool->GetLength(); ++i)
        if ((*pool)[i]->status == Corvane::Audio::PoolAudioSourceStatus::LEASE_ACTIVE)
            clips.push_back((*pool)[i]->audioSource->get_clip());
    return clips;
}

TEST_F(NpcAnimationActionTest, AChosenClipPlaysAtTheActionsSpeedAndEndsAtOnceUnlessItAlreadyPlays)
{
    auto play = [] {
        auto* action = ScriptNew<NpcPlayAnimation>();
        action->m_clipName = Clips({"walk"});
        action->speed = 2.5f;
        action->finishedEvent = EventNamed("played");
        return action;
    };
    Npc* fresh = EnemyPlaying({play()}, {"played"});
    EXPECT_EQ(Played(m_Art), (Strings{"walk"}));
    EXPECT_EQ(m_Art->speed, 2.5f);
    EXPECT_EQ(State(fresh), "played") << "the action does not wait for the clip";

    Npc* already = EnemyPlaying({play()}, {"played"}, [](PlayingArt* art) {
        art->current = "walk";
        art->playing = true;
    });
    EXPECT_TRUE(m_Art->played.empty()) << "not restarted";
    EXPECT_EQ(m_Art->speed, 1.0f) << "nor sped up";
    EXPECT_EQ(State(already), "played");
}

TEST_F(NpcAnimationActionTest, ASequencePlaysItsClipsInOrderAndEndsInTheFrameAfterTheLastStops)
{
    auto* sequence = ScriptNew<PlaySequencedAnimationAction>();
    sequence->m_clipNames = Clips({"rise", "swing", "settle"});
    sequence->finishedEvent = EventNamed("sequenced");
    Npc* npc = EnemyPlaying({sequence}, {"sequenced"});
    RunFrames(3);
    EXPECT_EQ(Played(m_Art), (Strings{"rise"})) << "the first plays until it stops";
    for (const char* next : {"swing", "settle"})
    {
        m_Art->playing = false;
        RunFrame();
        EXPECT_EQ(m_Art->Last(), next);
        EXPECT_EQ(State(npc), "idle");
    }
    m_Art->playing = false;
    RunFrame();
    EXPECT_EQ(State(npc), "sequenced");
    EXPECT_EQ(Played(m_Art), (Strings{"rise", "swing", "settle"}));
}

TEST_F(NpcAnimationActionTest, AFacadePlaysOnEntryOrStopsOnExitAndTheCountersStepTheirVariable)
{
    auto* onExit = ScriptNew<PlayCvAnim>();
    onExit->play = false;
    onExit->executeOnExit = true;
    Npc* npc = EnemyPlaying({ScriptNew<PlayCvAnim>(), onExit, ScriptNew<IncrementIntValue>(),
                             ScriptNew<IncrementIntValue>(), ScriptNew<DecrementIntValue>()},
                            {"leave"});
    // The loaded copies take the facade and the machine integer for the next visit.
    Loaded<PlayCvAnim>(npc, "idle", 0)->animation = m_Art;
    Loaded<PlayCvAnim>(npc, "idle", 1)->animation = m_Art;
    FsmInt* count = ScriptNew<FsmInt>(Framework::Text("count"));
    for (int32_t index : {2, 3})
        Loaded<IncrementIntValue>(npc, "idle", index)->intVariable = count;
    Loaded<DecrementIntValue>(npc, "idle", 4)->intVariable = count;
    Enter(npc, "leave");
    EXPECT_EQ(Played(m_Art), (Strings{"stop"})) << "stopped on leaving";
    Enter(npc, "idle");
    EXPECT_EQ(Played(m_Art), (Strings{"stop", "default"})) << "played on entry";
    EXPECT_EQ(count->get_Value(), 1);
    // Both finish on entry; the exit's stop comes all the same.
    EXPECT_FALSE(Active(Loaded<PlayCvAnim>(npc, "idle", 0)));
    EXPECT_FALSE(Active(Loaded<PlayCvAnim>(npc, "idle", 1)));
    Enter(npc, "leave");
    EXPECT_EQ(m_Art->Last(), "stop");
}

TEST_F(NpcAnimationActionTest, CountersWrapAtTheEndsOfTheRangeAndOneWithoutItsVariableOnlyFinishes)
{
    Npc* npc = EnemyPlaying({ScriptNew<IncrementIntValue>(), ScriptNew<DecrementIntValue>()}, {"leave"});
    auto* up = Loaded<IncrementIntValue>(npc, "idle", 0);
    auto* down = Loaded<DecrementIntValue>(npc, "idle", 1);
    FsmInt* high = ScriptNew<FsmInt>(Framework::Text("high"));
    high->set_Value(std::numeric_limits<int32_t>::max());
    up->intVariable = high;
    down->intVariable = nullptr;
    Enter(npc, "leave");
    ConsoleCapture console;
    Enter(npc, "idle");
    EXPECT_EQ(high->get_Value(), std::numeric_limits<int32_t>::min());
    EXPECT_NE(console.Text().find("} DecrementIntValue on Movement has no intVariable."), std::string::npos)
        << console.Text();
    EXPECT_FALSE(Active(up));
    EXPECT_FALSE(Active(down));
}

TEST_F(NpcAnimationActionTest, TheTriggerListenerHearsOnlyItsTagOnTheArtsBonesAndSaysWhenThereAreNone)
{
    auto listener = [](const char* event) {
        auto* listen = ScriptNew<NpcListenToAnimationUserTrigger>();
        listen->eventTag = Framework::Text("stomp");
        listen->onTriggerEvent = event != nullptr ? EnemyActionTest::EventNamed(event) : nullptr;
        return listen;
    };
    ZiruvoZedez::BoneAnimation* artBones = nullptr;
    Npc* npc = EnemyPlaying({listener("stomped")}, {"stomped"}, [&](PlayingArt* art) {
        artBones = art->get_gameObject()->AddComponent<ZiruvoZedez::BoneAnimation>();
        // Bones elsewhere under the enemy come second to the art's own.
        RevazErevav::GameObject* other = Object("OtherBones");
        other->get_transform()->SetParent(art->get_transform()->get_parent(), false);
        other->AddComponent<ZiruvoZedez::BoneAnimation>();
    });
    auto* listen = Loaded<NpcListenToAnimationUserTrigger>(npc, "idle");
    EXPECT_EQ(listen->npcBoneAnimation, artBones);
    listen->HandleUserTrigger(Trigger("Stomp"));
    listen->HandleUserTrigger(Trigger("land"));
    EXPECT_EQ(State(npc), "idle") << "other tags, and the tag in another case, are ignored";
    listen->HandleUserTrigger(Trigger("stomp"));
    EXPECT_EQ(State(npc), "stomped");

    // Without an event the trigger finishes the action; without bones the error is all it does.
    Npc* silent = EnemyPlaying({listener(nullptr)}, {}, [](PlayingArt* art) {
        art->get_gameObject()->AddComponent<ZiruvoZedez::BoneAnimation>();
    });
    auto* quiet = Loaded<NpcListenToAnimationUserTrigger>(silent, "idle");
    quiet->HandleUserTrigger(Trigger("stomp"));
    EXPECT_FALSE(Active(quiet));
    ConsoleCapture console;
    Npc* boneless = EnemyPlaying({listener("stomped")}, {"stomped"});
    EXPECT_NE(console.Text().find("Can't find bone animation."), std::string::npos) << console.Text();
    EXPECT_EQ(Loaded<NpcListenToAnimationUserTrigger>(boneless, "idle")->npcBoneAnimation, nullptr);
    EXPECT_EQ(State(boneless), "idle");
}

// The sound waits for the camera, then plays once through the game's audio manager for an enemy
// whose body only overlaps the camera's edge, and not at all for one wholly outside; both finish.
TEST_F(NpcAnimationActionTest, TheOnScreenSoundPlaysForAnEnemyOnTheCamerasEdgeAndNotForOneWhollyOutside)
{
    DefaultTags tags;
    // The rig's camera draws each frame.
    ScopedRecordingGfxDevice device;
    hud_sounds::ScopedGameAudio audio;
    struct Case
    {
        float x; // the centre of the enemy's 1-unit body; the view ends at 8
        bool plays;
    };
    bool cameraMade = false;
    for (const Case& c : {Case{8.6f, false}, Case{8.4f, true}})
    {
        RevazErevav::AudioClip* clip = audio.Clip();
        auto* sound = ScriptNew<NpcPlaySoundIfOnScreen>();
        sound->m_clipToPlay = clip;
        Npc* npc = EnemySensing({sound}, {});
        npc->get_transform()->set_position(RevazErevav::Vector3(c.x, 0.0f, 0.0f));
        GiveController(npc);
        auto* loaded = Loaded<NpcPlaySoundIfOnScreen>(npc, "idle");
        ASSERT_EQ(loaded->m_clipToPlay, clip) << "the clip is stored with the machine's actions";
        if (!cameraMade)
        {
            RunFrames(2);
            EXPECT_FALSE(loaded->get_Finished()) << "it waits for the camera";
            MakeCameraRig()->get_gameObject()->AddComponent<RevazErevav::AudioListener>();
            cameraMade = true;
        }
        RunFrame();
        EXPECT_TRUE(loaded->get_Finished()) << c.x;
        const std::vector<RevazErevav::AudioClip*> played = PlayingClips();
        EXPECT_EQ(std::count(played.begin(), played.end(), clip), c.plays ? 1 : 0) << c.x;
    }
}
}
