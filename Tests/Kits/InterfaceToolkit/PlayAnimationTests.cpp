/*
 * Checks that animations, animator states and tweens started by the toolkit's play components run
 * the right way, stop at the right time and report their end the right number of times. The
 * fixtures build small scenes, and the tests call Start, OnClick, OnHover and Update themselves,
 * then step time with Frame, RunOut or Frames. Completions arrive at one listener whose static
 * counters the tests read. Those counters and the toolkit's static "current" fields are shared
 * between tests, so they are cleared around each one.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Tweens/ActiveAnimation.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Kits/InterfaceToolkit/Tweens/UIPlayAnimation.h"
#include "Kits/InterfaceToolkit/Tweens/UIPlayTween.h"
#include "Runtime/animator/Animator.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;
using AnimationOrTween::Direction;
using AnimationOrTween::DisableCondition;
using AnimationOrTween::EnableCondition;
using AnimationOrTween::Trigger;

// Counts completions and notes the play-animation component reporting each.
class ToolkitPlayListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitPlayListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitPlayListener")
public:
    void Finished()
    {
        // UIPlayAnimation::current is read during the callback because it names the reporter only
        // for that long; a test below finds it null again once the play has ended.
        ++s_Finished;
        s_Reporter = UIPlayAnimation::current.Get();
    }
    // Being static, the counters outlive the listener object, so SetUp has to zero them for each
    // test.
    static inline int s_Finished = 0;
    static inline UIPlayAnimation* s_Reporter = nullptr;
};

SCRIPT_MEMBERS(ToolkitPlayListener)
{
    // The delegates and messages below name this method by text, so it has to be registered under
    // that name.
    SCRIPT_METHOD(Finished);
}

namespace
{
// Animations and tweens on real time in quarter-second frames, the game's time stopped.
class PlayAnimationTest : public TweenTest
{
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        ToolkitPlayListener::s_Finished = 0;
        ToolkitPlayListener::s_Reporter = nullptr;
        m_Listener = NewObject("Listener")->AddComponent<ToolkitPlayListener>();
    }
    void TearDown() override
    {
        TweenTest::TearDown();
        // The check skips clips that are already destroyed. That matters because NewAnimation may
        // list one clip twice, if the animation's state holds the very clip that was added.
        for (SE::Object* clip : m_Clips)
            if (SE::Object::op_Implicit(clip))
                SE::Object::DestroyImmediate(clip);
        // Controllers are engine objects rather than scripting ones, so they are kept by ID and
        // looked up before being destroyed.
        for (InstanceID id : m_Controllers)
            if (::Object* controller = FindObjectInMap(id))
                DestroySingleObject(controller);
        // A test that stops early may leave any of these statics set, and a leftover "current"
        // would silence the reports of the next test. The touch ID returns to -1, the value with
        // which a click plays.
        ActiveAnimation::current = nullptr;
        UIPlayAnimation::current = nullptr;
        UIPlayTween::current = nullptr;
        UICamera::currentTouchID = -1;
        ToolkitPlayListener::s_Finished = 0;
        ToolkitPlayListener::s_Reporter = nullptr;
    }
    // An animation whose clip "move" takes x from 0 to 1 in a second.
    SE::Animation* NewAnimation(const char* name)
    {
        SE::GameObject* go = NewObject(name);
        auto* animation = go->AddComponent<SE::Animation>();
        auto* clip = ScriptNew<SE::AnimationClip>();
        // The curve is linear from (0, 0) to (1, 1), so x equals the clip's time in seconds: at
        // 0.75 s, x is 0.75. Tests can therefore check the pose and the time against the same
        // number.
        clip->SetCurve(Text(""), ScriptSystemTypeOf<SE::Transform>(), Text("localPosition.x"),
                       SE::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        animation->AddClip(clip, Text("move"));
        m_Clips.push_back(clip);
        // The state's clip is listed as well, so that it is cleaned up even if the animation holds
        // a clip other than the one passed in.
        m_Clips.push_back(animation->get_Item(Text("move"))->get_clip());
        return animation;
    }
    static SE::AnimationState* State(SE::Animation* animation) { return animation->get_Item(Text("move")); }
    // An animator whose controller holds the states "Idle" (the default) and "Open", each a
    // second long, ready to be played.
    SE::Animator* NewAnimator(const char* name)
    {
        const std::string json = R"({"parameters": [], "layers": [{"name": "Base", "stateMachine": 0}],
            "stateMachines": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Open"}]}]})";
        AnimatorController* controller = CreateObjectOfType<AnimatorController>();
        // Noted before the build is checked, so TearDown destroys the controller even when the
        // build fails.
        m_Controllers.push_back(controller->GetInstanceID());
        std::vector<std::string> clips;
        std::string error;
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(animator_data::BuildControllerConstant(json, controller->GetConstantOwner(), clips, error)) << error;
        controller->AwakeFromLoad(kAwakeDefault);
        auto* animator = NewObject(name)->AddComponent<SE::Animator>();
        auto* engine = static_cast<Animator*>(ScriptingObjectToEngineObject(animator));
        engine->SetRuntimeAnimatorController(controller);
        EXPECT_TRUE(engine->PrepareForUpdate());
        return animator;
    }
    static bool InState(SE::Animator* animator, const char* state)
    {
        // Layer 0 is "Base", the only layer NewAnimator defines.
        return animator->GetCurrentAnimatorStateInfo(0).IsName(Text(state));
    }
    // Frames until the player has stopped, at most ten.
    void RunOut(ActiveAnimation* player)
    {
        // Ten quarter-second frames make 2.5 s, ample for the one-second plays here. The limit
        // turns a player that does not stop into a failed check instead of an endless loop.
        for (int i = 0; i < 10 && player->get_enabled(); ++i)
            Frame(player);
    }
    EventDelegate* Finished() { return ScriptNew<EventDelegate>(m_Listener, Text("Finished")); }

    ToolkitPlayListener* m_Listener = nullptr;
    std::vector<SE::Object*> m_Clips;
    std::vector<InstanceID> m_Controllers;
};

TEST_F(PlayAnimationTest, AReversePlayFromTheStartBeginsAtTheEndAndRunsWithTheGameStopped)
{
    SE::Animation* animation = NewAnimation("Door");
    ActiveAnimation* player = ActiveAnimation::Play(animation, Text("move"), Direction::Reverse);
    ASSERT_NE(player, nullptr);
    // Time 0 is already the end of a reverse play, so Play jumps to 1 s first. The next check
    // shows that the pose follows at once, before any frame has run.
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 1.0f);
    EXPECT_FLOAT_EQ(animation->get_transform()->get_localPosition().x, 1.0f);
    EXPECT_FALSE(animation->get_enabled()) << "driven by hand";
    EventDelegate::Add(player->onFinished, Finished());

    Frame(player);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 0.75f) << "time scale 0, real time goes on";
    // From 0.75 s, three more quarter-second frames (0.5, 0.25, 0) reach the start, well within
    // RunOut's limit.
    RunOut(player);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 0.0f);
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 1);
    EXPECT_FALSE(player->get_enabled());

    // Toggle after a reverse play goes forward.
    ActiveAnimation::Play(animation, Text("move"), Direction::Toggle);
    // The sign of the speed gives the direction: positive is forward, negative is reverse.
    EXPECT_GT(State(animation)->get_speed(), 0.0f);
}

TEST_F(PlayAnimationTest, DisableAfterForwardDeactivatesOnlyAfterAForwardPlay)
{
    SE::Animation* animation = NewAnimation("Panel");
    ActiveAnimation* player = ActiveAnimation::Play(animation, Text("move"), Direction::Forward,
                                                    EnableCondition::DoNothing, DisableCondition::DisableAfterForward);
    RunOut(player);
    // The forward play has ended and its condition matches, so the object is now inactive, which
    // is the state the next two calls need.
    EXPECT_FALSE(animation->get_gameObject()->get_activeSelf());

    EXPECT_EQ(ActiveAnimation::Play(animation, Text("move"), Direction::Reverse), nullptr)
        << "an inactive object plays only with EnableThenPlay";
    player = ActiveAnimation::Play(animation, Text("move"), Direction::Reverse, EnableCondition::EnableThenPlay,
                                   DisableCondition::DisableAfterForward);
    ASSERT_NE(player, nullptr);
    RunOut(player);
    // The same DisableAfterForward was passed, but this play ran in reverse, so the object stays
    // active.
    EXPECT_TRUE(animation->get_gameObject()->get_activeSelf());
}

TEST_F(PlayAnimationTest, HoverPlaysOncePerDirectionAndARightClickPlaysNothing)
{
    SE::Animation* animation = NewAnimation("Button");
    auto* play = animation->get_gameObject()->AddComponent<UIPlayAnimation>();
    play->trigger = Trigger::OnHover;
    play->clipName = Text("move");
    play->Start();
    play->OnHover(true);
    // OnHover returns nothing, so the player is fetched as the component the play has added to the
    // animation's object.
    ActiveAnimation* player = animation->GetComponent<ActiveAnimation>();
    ASSERT_TRUE(SE::Object::op_Implicit(player));
    RunOut(player);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 1.0f);
    // The hover state has not changed since the last call, so nothing starts. Only the change to
    // false below starts the player again, this time backwards.
    play->OnHover(true);
    EXPECT_FALSE(player->get_enabled()) << "a second hover-in does not play again";
    play->OnHover(false);
    EXPECT_TRUE(player->get_enabled());
    EXPECT_LT(State(animation)->get_speed(), 0.0f);

    // A fresh object is needed here: "Button" already has an ActiveAnimation, so a missing one
    // would prove nothing there.
    SE::Animation* other = NewAnimation("Clicked");
    auto* click = other->get_gameObject()->AddComponent<UIPlayAnimation>();
    click->Start();
    // OnClick takes the button from this static, so it has to be set before the call. The same
    // click adds no player with -2 and adds one with -1.
    UICamera::currentTouchID = -2;
    click->OnClick();
    EXPECT_FALSE(SE::Object::op_Implicit(other->GetComponent<ActiveAnimation>()));
    UICamera::currentTouchID = -1;
    click->OnClick();
    EXPECT_TRUE(SE::Object::op_Implicit(other->GetComponent<ActiveAnimation>()));
}

TEST_F(PlayAnimationTest, AToggleFinishesItsAnimationAtStartAndPlaysItOnAClick)
{
    SE::Animation* animation = NewAnimation("Check");
    // The toggle plays the default clip.
    animation->set_clip(State(animation)->get_clip());
    UIToggle* toggle = animation->get_gameObject()->AddComponent<UIToggle>();
    toggle->activeAnimation = animation;
    toggle->startsActive = true;
    toggle->Start();
    ActiveAnimation* player = animation->GetComponent<ActiveAnimation>();
    ASSERT_TRUE(SE::Object::op_Implicit(player));
    // No frame has run yet, so the time of 1 s can only come from Start itself.
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 1.0f) << "finished at once at Start";

    // The toggle started on, so this click turns it off and the clip runs from 1 s back to 0.
    toggle->OnClick();
    EXPECT_TRUE(player->get_enabled());
    EXPECT_LT(State(animation)->get_speed(), 0.0f) << "off plays backwards";
    RunOut(player);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 0.0f);
    // The fixture's TearDown does not clear the toggle's statics, so this test does it itself.
    UIToggle::list = nullptr;
    UIToggle::current = nullptr;
}

TEST_F(PlayAnimationTest, AnAnimatorStatePlaysOnRealTimeEitherWayAndReportsOnceAtItsEnd)
{
    SE::Animator* animator = NewAnimator("Lid");
    SE::GameObject* lid = animator->get_gameObject();
    ActiveAnimation* player = ActiveAnimation::Play(animator, Text("Open"), Direction::Forward,
                                                    EnableCondition::DoNothing, DisableCondition::DisableAfterReverse);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(InState(animator, "Open"));
    // The state lasts one second, so each quarter-second frame moves the playback time by 0.25.
    EXPECT_FLOAT_EQ(player->get_playbackTime(), 0.0f);
    Frame(player);
    EXPECT_FLOAT_EQ(player->get_playbackTime(), 0.25f) << "time scale 0, real time goes on";
    EXPECT_TRUE(player->get_isPlaying());

    // The same state asked for again while it plays only turns it round: no restart from the end.
    player = ActiveAnimation::Play(animator, Text("Open"), Direction::Reverse, EnableCondition::DoNothing,
                                   DisableCondition::DisableAfterReverse);
    // Added after the second Play, so the completion counted below is that of the reverse run.
    EventDelegate::Add(player->onFinished, Finished());
    EXPECT_FLOAT_EQ(player->get_playbackTime(), 0.25f);
    // One frame takes 0.25 back to 0, which ends the play. A restart from the end would have left
    // it at 0.75, still running.
    Frame(player);
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 1) << "at the start again after a quarter of a second";
    EXPECT_FALSE(player->get_enabled());
    EXPECT_FALSE(animator->get_enabled()) << "the animator is switched off at the end";
    EXPECT_FALSE(lid->get_activeSelf()) << "deactivated after the reverse play";

    // Inactive: only EnableThenPlay and IgnoreDisabledState play, the latter leaving it inactive.
    EXPECT_EQ(ActiveAnimation::Play(animator, Text("Open"), Direction::Forward, EnableCondition::DoNothing,
                                    DisableCondition::DoNotDisable),
              nullptr);
    // Comparing with player also shows that the component already on the object is used again, so
    // the pointer stays good for the rest of the test.
    ASSERT_EQ(ActiveAnimation::Play(animator, Text("Open"), Direction::Forward, EnableCondition::IgnoreDisabledState,
                                    DisableCondition::DoNotDisable),
              player);
    EXPECT_FALSE(lid->get_activeSelf());
    ASSERT_EQ(ActiveAnimation::Play(animator, Text("Open"), Direction::Forward, EnableCondition::EnableThenPlay,
                                    DisableCondition::DoNotDisable),
              player);
    EXPECT_TRUE(lid->get_activeSelf());

    // Reset goes back to the start of the direction, Finish to its end.
    Frame(player);
    // The frame before this moved the time off the start. Reading 0.25 after one more frame shows
    // that Reset went back to 0.
    player->Reset();
    Frame(player);
    EXPECT_FLOAT_EQ(player->get_playbackTime(), 0.25f);
    EventDelegate::Add(player->onFinished, Finished());
    // The play is far from its end, so the jump to 1.0 comes from Finish and not from the frames.
    // The count reaches 2: one for the earlier reverse run and one for this.
    player->Finish();
    Frame(player);
    EXPECT_FLOAT_EQ(player->get_playbackTime(), 1.0f);
    EXPECT_FALSE(player->get_enabled());
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 2);
    EXPECT_TRUE(lid->get_activeSelf()) << "DoNotDisable";
}

TEST_F(PlayAnimationTest, APlayAnimationReportsEachEndUnderItsOwnNameAndSendsItsMessageOnlyOnce)
{
    SE::Animator* animator = NewAnimator("Chest");
    auto* play = animator->get_gameObject()->AddComponent<UIPlayAnimation>();
    play->clipName = Text("Open");
    EventDelegate::Add(play->onFinished, Finished());
    // The message goes to the same method as the delegate, so a play that sends both adds 2 to the
    // count.
    play->eventReceiver = m_Listener->get_gameObject();
    play->callWhenFinished = Text("Finished");
    play->Start();
    EXPECT_EQ(play->animator.Get(), animator) << "found on its own object";
    EXPECT_FALSE(animator->get_enabled()) << "driven by hand from now on";

    // Each click is run to its end, so the counts read afterwards include its reports. The player
    // is fetched each time because OnClick does not return it.
    const auto click = [&] {
        play->OnClick();
        ActiveAnimation* player = animator->GetComponent<ActiveAnimation>();
        EXPECT_TRUE(SE::Object::op_Implicit(player));
        RunOut(player);
    };
    click();
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 2) << "the callback, then the message";
    EXPECT_EQ(ToolkitPlayListener::s_Reporter, play);
    EXPECT_EQ(UIPlayAnimation::current.Get(), nullptr);
    // The receiver is cleared once the message has gone out. That is why the next click adds only
    // the delegate's 1, taking the count from 2 to 3.
    EXPECT_FALSE(play->eventReceiver);
    click();
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 3) << "the message goes out once in the component's life";

    // While another play-animation reports, this one reports nothing.
    UIPlayAnimation* other = NewObject("Other")->AddComponent<UIPlayAnimation>();
    // A "current" that is already set makes this component's own report stand back, so the count
    // stays at 3 although the animation runs to its end.
    UIPlayAnimation::current = other;
    click();
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 3);
    // Cleared before the next part; otherwise the silence expected there could come from this
    // leftover and not from the empty callback list.
    UIPlayAnimation::current = nullptr;

    // Without callbacks the handler is never registered, so the message is not sent either.
    SE::Animator* silentAnimator = NewAnimator("Silent");
    auto* silent = silentAnimator->get_gameObject()->AddComponent<UIPlayAnimation>();
    silent->clipName = Text("Open");
    silent->eventReceiver = m_Listener->get_gameObject();
    silent->callWhenFinished = Text("Finished");
    silent->Start();
    silent->OnClick();
    RunOut(silentAnimator->GetComponent<ActiveAnimation>());
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 3);
}

class UIPlayTweenTest : public PlayAnimationTest
{
protected:
    TweenScale* NewTween(SE::GameObject* go, float duration, int32_t group)
    {
        // The tween is left switched off, so that only the component under test can start it. Its
        // starting scale keeps the default value.
        TweenScale* tween = go->AddComponent<TweenScale>();
        tween->duration = duration;
        tween->tweenGroup = group;
        tween->to = SE::Vector3(2.0f, 2.0f, 2.0f);
        tween->set_enabled(false);
        return tween;
    }
    void Frames(const std::vector<TweenScale*>& tweens, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Time moves once per round for all the tweens together, so they stay in step. The
            // enabled check is made anew each round, so a tween that has ended gets no further
            // updates.
            NextFrame();
            for (TweenScale* tween : tweens)
                if (tween->get_enabled())
                    tween->Update();
        }
    }
};

TEST_F(UIPlayTweenTest, AClickPlaysItsGroupAndReportsOnceAfterTheSlowestTween)
{
    SE::GameObject* target = NewObject("Target");
    TweenScale* quick = NewTween(target, 0.5f, 0);
    TweenScale* slow = NewTween(target, 1.0f, 0);
    // This tween is in group 1, while the play component keeps its default group, which matches
    // the 0 of the other two. The click must leave it off.
    TweenScale* other = NewTween(target, 0.25f, 1);
    auto* play = NewObject("Button")->AddComponent<UIPlayTween>();
    play->tweenTarget = target;
    EventDelegate::Add(play->onFinished, Finished());
    play->Start();
    play->OnClick();
    EXPECT_TRUE(quick->get_enabled());
    EXPECT_TRUE(slow->get_enabled());
    EXPECT_FALSE(other->get_enabled());

    // Three frames make 0.75 s, past the quick tween's 0.5 s but short of the slow one's 1 s, so
    // nothing may be reported yet. Two more make 1.25 s and end the slow one.
    Frames({quick, slow}, 3);
    EXPECT_FALSE(quick->get_enabled());
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 0);
    Frames({quick, slow}, 2);
    EXPECT_FALSE(slow->get_enabled());
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 1);
}

TEST_F(UIPlayTweenTest, TweensOfNoDurationEndingInsideTheClickReportOnceAfterTheLast)
{
    SE::GameObject* target = NewObject("Target");
    TweenScale* first = NewTween(target, 0.0f, 0);
    TweenScale* second = NewTween(target, 0.0f, 0);
    auto* play = NewObject("Button")->AddComponent<UIPlayTween>();
    play->tweenTarget = target;
    EventDelegate::Add(play->onFinished, Finished());
    play->Start();
    play->OnClick();
    // No frame has run since the click, so the full scale of 2 shows that the tweens ended inside
    // OnClick.
    EXPECT_EQ(target->get_transform()->get_localScale().x, 2.0f);
    EXPECT_FALSE(first->get_enabled());
    EXPECT_FALSE(second->get_enabled());
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 1) << "not once per tween: the first had not closed the play";
}

TEST_F(UIPlayTweenTest, ToggleReversesTheTweensAtEachClickAndReverseDeactivatesWhenAsked)
{
    SE::GameObject* target = NewObject("Target");
    TweenScale* tween = NewTween(target, 0.5f, 0);
    auto* play = NewObject("Button")->AddComponent<UIPlayTween>();
    play->tweenTarget = target;
    play->playDirection = Direction::Toggle;
    play->Start();
    play->OnClick();
    EXPECT_EQ(tween->get_direction(), Direction::Forward);
    // Three frames make 0.75 s, more than the 0.5 s the tween lasts, so each run has ended before
    // the next click turns it round.
    Frames({tween}, 3);
    play->OnClick();
    EXPECT_EQ(tween->get_direction(), Direction::Reverse);
    Frames({tween}, 3);
    play->OnClick();
    EXPECT_EQ(tween->get_direction(), Direction::Forward);
    Frames({tween}, 3);

    play->playDirection = Direction::Forward;
    play->trigger = Trigger::OnHover;
    play->disableWhenFinished = DisableCondition::DisableAfterReverse;
    // With playDirection set to Forward, hovering in plays forward and hovering out plays in
    // reverse. The tween stands at its forward end here, so it has the whole way back to go.
    play->OnHover(false);
    EXPECT_EQ(tween->get_direction(), Direction::Reverse);
    Frames({tween}, 1);
    // Frames updates only the tweens, so the component's own check for finished tweens is called
    // by hand. After 0.25 s of 0.5 s the reverse run is not over and the target must stay active.
    play->Update();
    EXPECT_TRUE(target->get_activeSelf()) << "still running";
    play->OnHover(true);
    Frames({tween}, 3);
    // All tweens have ended, but in the forward direction, which DisableAfterReverse does not
    // match.
    play->Update();
    EXPECT_TRUE(target->get_activeSelf()) << "finished forward";
    play->OnHover(false);
    Frames({tween}, 3);
    // This time the run ended in reverse, so both conditions hold and the target is deactivated.
    play->Update();
    EXPECT_FALSE(target->get_activeSelf());
}
}

