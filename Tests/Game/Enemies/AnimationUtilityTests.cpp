// The animation utilities in their machine: the legacy-animation play actions (the clip at its
// speed, left running when it already plays, the default clip for a name the copy lacks, a copy
// that stays under its spawn point), a bone of the enemy made a platform the hero can ride, and a
// box collider that follows a named descendant.
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Doodads/MovingPlatformSelfRunner.h"
#include "Game/Enemies/BlinkAndAnimationActions.h"
#include "Game/Enemies/ColliderFollowTransform.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Runtime/animation/AnimationClip.h"
#include "ScriptEngine/AnimationTypes.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace animation_utility_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector3;
namespace SE = RevazErevav;

// Builds legacy animations, prefabs, bones and colliders by hand, then checks how the enemy's
// actions and a follower component act on them. In most tests an action is put in a state through
// StoreActions while EnemySensing builds the enemy, and Enter then starts that state. The outcome
// is read from the state the machine ends in, from the action that Loaded fetches out of the
// machine, or from the scene objects themselves. Durations are counted in frames of a thirtieth of
// a second, so a one-second clip lasts about 30 of them.
class AnimationUtilityTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    // Destroys the clips before the base class takes the scene down, then empties the list so that
    // no pointer to a destroyed clip is left in it.
    void TearDown() override
    {
        for (SE::Object* clip : m_Clips)
            SE::Object::DestroyImmediate(clip);
        m_Clips.clear();
        EnemyActionTest::TearDown();
    }

    // A legacy animation on the object with clips of those names, each a second long; the first
    // is the default one when `withDefault`.
    SE::Animation* LegacyAnimation(SE::GameObject* object, std::initializer_list<const char*> clips, bool withDefault)
    {
        auto* animation = object->AddComponent<SE::Animation>();
        // Without automatic play nothing starts when the component wakes, so a clip seen playing
        // was started by the action or by the test itself.
        animation->set_playAutomatically(false);
        bool first = true;
        for (const char* name : clips)
        {
            auto* clip = ScriptNew<SE::AnimationClip>();
            m_Clips.push_back(clip);
            // The name is set on the native clip behind the script object, before AddClip
            // registers the clip under the same name.
            static_cast<::AnimationClip*>(clip->m_DarevRuntimeReferenceData.cachedPtr)->SetName(name);
            // The curve gives the clip its length: its keys at 0 s and 1 s make it last one
            // second, which the frame counts in the tests are based on.
            clip->SetCurve(Framework::Text(""),
                           static_cast<System::Type*>(ScriptRuntime::TypeGetSystemType(
                               ScriptRuntime::ClassGetType(ScriptClassOf<SE::Transform>()))),
                           Framework::Text("localPosition.x"), SE::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
            animation->AddClip(clip, Framework::Text(name));
            // Only the first clip can become the default. With withDefault false the animation has
            // clips but no default, the case that a play without a name needs.
            if (first && withDefault)
                animation->set_clip(clip);
            first = false;
        }
        return animation;
    }

    // Frames until the enemy's machine is in the state, at most `limit`.
    int FramesUntil(Npc* npc, const char* state, int limit)
    {
        int frames = 0;
        // The state is tested before a frame is run, so a machine already there gives 0. One that
        // never arrives gives `limit`, which callers set well above their upper bound so that a
        // timeout fails the check.
        while (State(npc) != state && frames < limit)
        {
            RunFrame();
            ++frames;
        }
        return frames;
    }

    // The traceable allocator has the garbage collector scan the vector's storage, so the clips
    // listed here stay reachable until TearDown destroys them.
    std::vector<SE::Object*, traceable_allocator<SE::Object*>> m_Clips;
};

// The time taken to reach "opened" shows both the speed and whether the clip was restarted, since
// finishedEvent moves the machine on when the clip ends.
TEST_F(AnimationUtilityTest, APlayedClipRunsAtItsSpeedAndOneAlreadyPlayingIsNotRestarted)
{
    SE::Animation* door = LegacyAnimation(Object("Door"), {"open"}, false);
    auto* play = ScriptNew<PlayAnimationAction>();
    play->animation = door;
    play->clipName = Framework::Text("open");
    play->speed = 2.0f;
    play->finishedEvent = EventNamed("opened");
    Npc* npc = EnemySensing({}, {"opened"}, [&](Fsm* machine) { StoreActions(machine, "getHit", {play}); });
    Enter(npc, "getHit");
    EXPECT_TRUE(door->IsPlaying(Framework::Text("open")));
    // One second of clip at speed 2 takes 0.5 s, or 15 frames. The bounds of 14 and 17 leave room
    // for the frames on which the start and the end are noticed.
    const int doubled = FramesUntil(npc, "opened", 100);
    EXPECT_GE(doubled, 14);
    EXPECT_LE(doubled, 17) << "a one-second clip at twice its speed";

    // The clip is started outside the machine this time and still runs at the doubled speed: 9
    // frames are 0.3 s, which is 0.6 s of clip.
    door->Play(Framework::Text("open"));
    RunFrames(9);
    Enter(npc, "getHit");
    // The 0.4 s of clip left at speed 2 takes 0.2 s, or 6 frames. A restart would need about 15,
    // so a bound of 8 tells the two apart.
    EXPECT_LE(FramesUntil(npc, "opened", 100), 8) << "it goes on from 0.6 s instead of starting again";
}

// The action has a live animation with a clip in it, but neither a clipName nor a default to fall
// back on. It must still send finishedEvent, or the machine would stay in "getHit".
TEST_F(AnimationUtilityTest, WithoutANameOrADefaultClipThePlayEndsAtOnce)
{
    auto* play = ScriptNew<PlayAnimationAction>();
    play->animation = LegacyAnimation(Object("Door"), {"open"}, false);
    play->finishedEvent = EventNamed("opened");
    Npc* npc = EnemySensing({}, {"opened"}, [&](Fsm* machine) { StoreActions(machine, "getHit", {play}); });
    Enter(npc, "getHit");
    EXPECT_EQ(State(npc), "opened");
}

// Two actions share one prefab and one spawn point: one asks for a clip the prefab lacks and does
// not wait, the other asks for "fizz" and does.
TEST_F(AnimationUtilityTest, APrefabCopyPlaysItsDefaultForAnUnknownNameAndStaysUnderItsSpawnPoint)
{
    SE::GameObject* prefab = Object("Puff");
    // "pop" comes first and so becomes the default, which makes the fallback distinguishable from
    // "fizz".
    LegacyAnimation(prefab, {"pop", "fizz"}, true);
    SE::Transform* spawn = Object("Spout")->get_transform();
    // The spawn point is moved away from the origin so that a copy's zero local position shows it
    // was placed relative to its parent.
    spawn->set_position(Vector3(5.0f, 5.0f, 0.0f));
    auto* forget = ScriptNew<PlayPrefabAnimationAction>();
    forget->animationPrefab = prefab->GetComponent<SE::Animation>();
    forget->spawnPoint = spawn;
    forget->clipName = Framework::Text("boom");
    forget->fireAndForget = true;
    auto* wait = ScriptNew<PlayPrefabAnimationAction>();
    wait->animationPrefab = prefab->GetComponent<SE::Animation>();
    wait->spawnPoint = spawn;
    wait->clipName = Framework::Text("fizz");
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {forget});
        StoreActions(machine, "dead", {wait});
    });

    Enter(npc, "getHit");
    // The action is fetched from the machine's state, and its instance is the copy it made there;
    // the prefab itself is not what is checked.
    auto* forgotten = Loaded<PlayPrefabAnimationAction>(npc, "getHit");
    EXPECT_TRUE(forgotten->get_Finished()) << "fire and forget";
    SE::Animation* copy = forgotten->get_instance();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsPlaying(Framework::Text("pop"))) << "the default clip for a name it lacks";
    EXPECT_EQ(copy->get_transform()->get_parent(), spawn);
    EXPECT_EQ(copy->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));

    Enter(npc, "dead");
    auto* waiting = Loaded<PlayPrefabAnimationAction>(npc, "dead");
    EXPECT_TRUE(waiting->get_instance()->IsPlaying(Framework::Text("fizz")));
    // 25 frames are about 0.83 s, short of the one-second clip; the 10 that follow bring it to
    // about 1.17 s, past its end.
    RunFrames(25);
    EXPECT_FALSE(waiting->get_Finished());
    RunFrames(10);
    EXPECT_TRUE(waiting->get_Finished()) << "once its copy stops playing";
    EXPECT_TRUE(Framework::IsAlive(copy)) << "the copies stay";
    // One child for each action: neither finishing at once nor finishing after the clip removes
    // the copy.
    EXPECT_EQ(spawn->get_childCount(), 2);
}

// A missing prefab must not stall the machine: the action logs which field is empty and on what
// object, then sends its event all the same.
TEST_F(AnimationUtilityTest, APrefabPlayWithoutItsPrefabSaysSoAndEnds)
{
    auto* play = ScriptNew<PlayPrefabAnimationAction>();
    play->finishedEvent = EventNamed("played");
    Npc* npc = EnemySensing({}, {"played"}, [&](Fsm* machine) { StoreActions(machine, "getHit", {play}); });
    // The capture is made after the enemy is built and before the state is entered, so it is in
    // place when the action reports.
    ConsoleCapture console;
    Enter(npc, "getHit");
    EXPECT_NE(console.Text().find("} PlayPrefabAnimationAction on Movement has no animationPrefab."), std::string::npos)
        << console.Text();
    EXPECT_EQ(State(npc), "played");
}

TEST_F(AnimationUtilityTest, ANamedBoneBecomesARideablePlatformAndAnUnknownOneChangesNothing)
{
    auto* back = ScriptNew<SMAddMovingPlatformAction>();
    back->m_targetBoneName = FsmString::op_Implicit(Framework::Text("back"));
    auto* tail = ScriptNew<SMAddMovingPlatformAction>();
    tail->m_targetBoneName = FsmString::op_Implicit(Framework::Text("tail"));
    Npc* npc = EnemySensing({}, {}, [&](Fsm* machine) {
        StoreActions(machine, "getHit", {back});
        StoreActions(machine, "dead", {tail});
    });
    SE::GameObject* art = npc->animationController->get_gameObject();
    // The bones are added after the machine was built but before either state is entered, so the
    // actions have to look the bone up on entry.
    auto* bones = art->AddComponent<ZiruvoZedez::BoneAnimation>();
    // The bone source must be filled before GetBoneTransform is asked for "back" further down.
    bones->mBoneSource = ScriptNewArray<ZiruvoZedez::AnimationBone*>(2);
    const char* names[] = {"body", "back"};
    for (int32_t i = 0; i < 2; ++i)
        (*bones->mBoneSource)[i] = ScriptNew<ZiruvoZedez::AnimationBone>(bones, i, i, Framework::Text(names[i]),
                                                                        art->get_transform(), 0, true, nullptr);
    SE::GameObject* backBone = bones->GetBoneTransform(Framework::Text("back"))->get_gameObject();
    backBone->AddComponent<SE::BoxCollider>();
    backBone->AddComponent<MovingPlatform>();

    // The unknown bone goes first because its check counts the runners in the whole scene; after
    // "back" has been given one, a count of 0 could no longer be expected.
    Enter(npc, "dead");
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "dead")->get_Finished());
    EXPECT_EQ(RevazErevav::Object::FindObjectsOfType<MovingPlatformSelfRunner>()->GetLength(), 0) << "no such bone";
    Enter(npc, "getHit");
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "getHit")->get_Finished());
    EXPECT_NE(backBone->GetComponent<MovingPlatformSelfRunner>(), nullptr);
    // The sibling bone "body" must stay without a runner, which shows that the bone was picked by
    // name.
    EXPECT_EQ(bones->GetBoneTransform(Framework::Text("body"))->GetComponent<MovingPlatformSelfRunner>(), nullptr);
}

// The collider's centre is the world offset to the first "Hand" found depth first, not turned or
// scaled with the object.
TEST_F(AnimationUtilityTest, ABoxColliderFollowsTheFirstNamedDescendantUnrotatedAndUnscaled)
{
    SE::GameObject* golem = Object("Golem");
    golem->get_transform()->set_position(Vector3(10.0f, 0.0f, 0.0f));
    golem->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    // With the scale of 2 and the quarter turn, a centre given in the golem's own space would
    // differ from the world offset. The hand's (1, 1) under the golem doubles to (2, 2) and turns
    // to (-2, 2).
    golem->get_transform()->set_rotation(SE::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto* box = golem->AddComponent<SE::BoxCollider>();
    SE::Transform* arm = Object("Arm")->get_transform();
    arm->SetParent(golem->get_transform(), false);
    arm->set_localPosition(Vector3(0.0f, 1.0f, 0.0f));
    SE::Transform* hand = Object("Hand")->get_transform();
    hand->SetParent(arm, false);
    hand->set_localPosition(Vector3(1.0f, 0.0f, 0.0f));
    // This second "Hand" sits directly under the golem but after the arm. A breadth-first search
    // would find it first; a depth-first one goes down the arm and finds the other.
    SE::Transform* later = Object("Hand")->get_transform();
    later->SetParent(golem->get_transform(), false);
    auto* follow = golem->AddComponent<ColliderFollowTransform>();
    // The name is assigned after AddComponent, so the component must not look it up before the
    // first frame.
    follow->transformName = Framework::Text("Hand");

    // The statue has no descendants. A "Hand" exists elsewhere in the scene, so an unchanged
    // centre also shows that the search stays below the component's own object.
    SE::GameObject* statue = Object("Statue");
    auto* still = statue->AddComponent<SE::BoxCollider>();
    still->set_center(Vector3(0.5f, 0.5f, 0.0f));
    statue->AddComponent<ColliderFollowTransform>()->transformName = Framework::Text("Hand");

    RunFrame();
    const Vector3 offset = hand->get_position() - golem->get_transform()->get_position();
    EXPECT_NEAR(Vector3::Distance(box->get_center(), offset), 0.0f, 1e-5f);
    EXPECT_NEAR(offset.x, -2.0f, 1e-5f) << "the hand is two units left of the turned, doubled golem";
    // Moving the hand to (13, 4) with the golem at (10, 0) must give (3, 4), so the offset is
    // taken anew after the first frame.
    hand->set_position(Vector3(13.0f, 4.0f, 0.0f));
    RunFrame();
    EXPECT_NEAR(Vector3::Distance(box->get_center(), Vector3(3.0f, 4.0f, 0.0f)), 0.0f, 1e-5f) << "it follows";
    EXPECT_EQ(still->get_center(), Vector3(0.5f, 0.5f, 0.0f)) << "nothing to follow";
}
}
