#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Tweens/ActiveAnimation.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Kits/InterfaceToolkit/Tweens/UIPlayAnimation.h"
#include "Kits/InterfaceToolkit/Tweens/UIPlayTween.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;
using AnimationOrTween::Direction;
using AnimationOrTween::DisableCondition;
using AnimationOrTween::EnableCondition;
using AnimationOrTween::Trigger;

// Counts completions.
class ToolkitPlayListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitPlayListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitPlayListener")
public:
    void Finished() { ++s_Finished; }
    static inline int s_Finished = 0;
};

SCRIPT_MEMBERS(ToolkitPlayListener)
{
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
        m_Listener = NewObject("Listener")->AddComponent<ToolkitPlayListener>();
    }
    void TearDown() override
    {
        TweenTest::TearDown();
        for (SE::Object* clip : m_Clips)
            if (SE::Object::op_Implicit(clip))
                SE::Object::DestroyImmediate(clip);
        ActiveAnimation::current = nullptr;
        UIPlayAnimation::current = nullptr;
        UIPlayTween::current = nullptr;
        UICamera::currentTouchID = -1;
        ToolkitPlayListener::s_Finished = 0;
    }
    // An animation whose clip "move" takes x from 0 to 1 in a second.
    SE::Animation* NewAnimation(const char* name)
    {
        SE::GameObject* go = NewObject(name);
        auto* animation = go->AddComponent<SE::Animation>();
        auto* clip = ScriptNew<SE::AnimationClip>();
        clip->SetCurve(Text(""), ScriptSystemTypeOf<SE::Transform>(), Text("localPosition.x"),
                       SE::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        animation->AddClip(clip, Text("move"));
        m_Clips.push_back(clip);
        m_Clips.push_back(animation->get_Item(Text("move"))->get_clip());
        return animation;
    }
    static SE::AnimationState* State(SE::Animation* animation) { return animation->get_Item(Text("move")); }
    // Frames until the player has stopped, at most ten.
    void RunOut(ActiveAnimation* player)
    {
        for (int i = 0; i < 10 && player->get_enabled(); ++i)
            Frame(player);
    }
    EventDelegate* Finished() { return ScriptNew<EventDelegate>(m_Listener, Text("Finished")); }

    ToolkitPlayListener* m_Listener = nullptr;
    std::vector<SE::Object*> m_Clips;
};

TEST_F(PlayAnimationTest, AReversePlayFromTheStartBeginsAtTheEndAndRunsWithTheGameStopped)
{
    SE::Animation* animation = NewAnimation("Door");
    ActiveAnimation* player = ActiveAnimation::Play(animation, Text("move"), Direction::Reverse);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 1.0f);
    EXPECT_FLOAT_EQ(animation->get_transform()->get_localPosition().x, 1.0f);
    EXPECT_FALSE(animation->get_enabled()) << "driven by hand";
    EventDelegate::Add(player->onFinished, Finished());

    Frame(player);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 0.75f) << "time scale 0, real time goes on";
    RunOut(player);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 0.0f);
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 1);
    EXPECT_FALSE(player->get_enabled());

    // Toggle after a reverse play goes forward.
    ActiveAnimation::Play(animation, Text("move"), Direction::Toggle);
    EXPECT_GT(State(animation)->get_speed(), 0.0f);
}

TEST_F(PlayAnimationTest, DisableAfterForwardDeactivatesOnlyAfterAForwardPlay)
{
    SE::Animation* animation = NewAnimation("Panel");
    ActiveAnimation* player = ActiveAnimation::Play(animation, Text("move"), Direction::Forward,
                                                    EnableCondition::DoNothing, DisableCondition::DisableAfterForward);
    RunOut(player);
    EXPECT_FALSE(animation->get_gameObject()->get_activeSelf());

    EXPECT_EQ(ActiveAnimation::Play(animation, Text("move"), Direction::Reverse), nullptr)
        << "an inactive object plays only with EnableThenPlay";
    player = ActiveAnimation::Play(animation, Text("move"), Direction::Reverse, EnableCondition::EnableThenPlay,
                                   DisableCondition::DisableAfterForward);
    ASSERT_NE(player, nullptr);
    RunOut(player);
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
    ActiveAnimation* player = animation->GetComponent<ActiveAnimation>();
    ASSERT_TRUE(SE::Object::op_Implicit(player));
    RunOut(player);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 1.0f);
    play->OnHover(true);
    EXPECT_FALSE(player->get_enabled()) << "a second hover-in does not play again";
    play->OnHover(false);
    EXPECT_TRUE(player->get_enabled());
    EXPECT_LT(State(animation)->get_speed(), 0.0f);

    SE::Animation* other = NewAnimation("Clicked");
    auto* click = other->get_gameObject()->AddComponent<UIPlayAnimation>();
    click->Start();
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
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 1.0f) << "finished at once at Start";

    toggle->OnClick();
    EXPECT_TRUE(player->get_enabled());
    EXPECT_LT(State(animation)->get_speed(), 0.0f) << "off plays backwards";
    RunOut(player);
    EXPECT_FLOAT_EQ(State(animation)->get_time(), 0.0f);
    UIToggle::list = nullptr;
    UIToggle::current = nullptr;
}

class UIPlayTweenTest : public PlayAnimationTest
{
protected:
    TweenScale* NewTween(SE::GameObject* go, float duration, int32_t group)
    {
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
    TweenScale* other = NewTween(target, 0.25f, 1);
    auto* play = NewObject("Button")->AddComponent<UIPlayTween>();
    play->tweenTarget = target;
    EventDelegate::Add(play->onFinished, Finished());
    play->Start();
    play->OnClick();
    EXPECT_TRUE(quick->get_enabled());
    EXPECT_TRUE(slow->get_enabled());
    EXPECT_FALSE(other->get_enabled());

    Frames({quick, slow}, 3);
    EXPECT_FALSE(quick->get_enabled());
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 0);
    Frames({quick, slow}, 2);
    EXPECT_FALSE(slow->get_enabled());
    EXPECT_EQ(ToolkitPlayListener::s_Finished, 1);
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
    play->OnHover(false);
    EXPECT_EQ(tween->get_direction(), Direction::Reverse);
    Frames({tween}, 1);
    play->Update();
    EXPECT_TRUE(target->get_activeSelf()) << "still running";
    play->OnHover(true);
    Frames({tween}, 3);
    play->Update();
    EXPECT_TRUE(target->get_activeSelf()) << "finished forward";
    play->OnHover(false);
    Frames({tween}, 3);
    play->Update();
    EXPECT_FALSE(target->get_activeSelf());
}
}
